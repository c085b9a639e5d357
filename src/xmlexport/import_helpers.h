#pragma once
// Helpers for reading a STD_Cadastral_Cost.xsd document back into the
// window: one text out of the document, and the district or quarter tab
// whose numbers equal those of a Parcels branch (added when there is none).
#include <QString>

#include "platform/xml.h"

namespace engine {
class FormEngine;
}

namespace xmlexport {

// The text of the item number index (from 0) of the nodes that the XPath
// expression selects below node; "" when there is none or the expression fails.
QString GetNodeText(const platform::xml::Node& node, const QString& xpath, int index);

// The instance of "Район" (path without "Block") or "Квартал" whose numbers
// equal the CadastralNumber attributes of the ancestors of parcels: the first
// present tab that matches, else the number after the last present tab, which
// is added (without asking) and given the numbers.
int SelectDistrictBlockTab(engine::FormEngine& e, const QString& path, const platform::xml::Node& parcels);

}  // namespace xmlexport
