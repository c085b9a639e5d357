#pragma once
// The XML address element Location built from a coded address, and the
// two-digit region codes found from a region's name.
#include <QString>

namespace address {

// The two-digit code of a region: the first pair of the region table whose
// code equals the lower-cased name, or whose stem occurs in it; "" when none
// does. Asks nothing.
QString FindRegionCode(const QString& region);

// The region code without questions: "99" for "" and "-", "98" for a name
// that matches no pair, else FindRegionCode.
QString RegionCodeOrDefault(const QString& region);

// The region code with questions: lower-cases the caller's region; for an
// empty region (or "-") asks whether to keep "99", for an unknown one whether
// to keep "98"; "Error!" when the user refuses.
QString RegionCod(QString& region);

// The Location element of a coded address as XML text (the element alone),
// its parts split into names and types, checked against the types allowed in
// the element and the region written as its code. "" when no child is left;
// "Error!" when the user refused a default (no later question is asked).
QString BuildLocationXml(const QString& codedAddress);

}  // namespace address
