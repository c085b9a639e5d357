#pragma once
// What a record keeps inside it as text: the address element of an address field.
#include <QString>

namespace engine {
class FormEngine;
}

namespace recordeditor {

// The coded address (sixteen parts joined by apostrophes) that the address
// dialog starts from, read from a stored "Location" element; "" for an empty
// text, "-", a text that does not parse or another element. The region's
// code is turned into its name through the dictionary "dRegionsRF" of
// regions (nullptr: the region part stays empty).
QString ParseAddressXml(const QString& text, const engine::FormEngine* regions);
// The element a short-form address field ("Адрес05") keeps: the address
// element of the coded address named "Address", as its save check reads it;
// "Error!" when the user refused a default, "" when nothing is left.
QString ShortAddressXml(const QString& codedAddress);

}  // namespace recordeditor
