#pragma once
// The XML address element Location filled from the parts of a coded address.
#include <QString>
#include <QStringList>

#include "platform/xml.h"

namespace xmlexport {

class NodeBin;

// Fills the children of location, by position, from the parts of a coded
// address (at least 15) and removes the children the address has nothing
// for. True when a child is left, and also when the emptied element was
// removed together with its parent (dropIfEmpty); false when it was left empty.
bool FillLocationElement(platform::xml::Node location, const QStringList& parts, bool dropIfEmpty, NodeBin& bin);

// The two-digit region code of a region's name: "99" for "" and "-", "98"
// for a name that holds no known stem.
QString RegionCod(const QString& name);

}  // namespace xmlexport
