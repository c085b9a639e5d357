#include "xmlexport/location_element.h"

#include "xmlexport/node_bin.h"

namespace xmlexport {

// Filled in once the coded address of the address entry is available.
bool FillLocationElement(platform::xml::Node location, const QStringList&, bool, NodeBin&) {
  return location.hasChildNodes();
}

QString RegionCod(const QString& name) { return name.isEmpty() ? QStringLiteral("99") : QStringLiteral("98"); }

}  // namespace xmlexport
