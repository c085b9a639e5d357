#pragma once
// Matching a house against the house lists of a street as the classifier
// writes them ("1,3,5А,Ч(2-40),Н(41-99),влд5"): the house, korpus and
// building texts of the dialog become one designation ("12к1стр2"), and a
// list element admits it exactly or, for a range, by its leading number.
#include <QString>
#include <QStringList>

namespace address {

// The designation of trimmed house, korpus and building texts: "12", "1" and
// "2 строение" give "12к1стр2"; "5 вл" gives "влд5".
QString HouseDesignation(const QString& house, const QString& korpus, const QString& building);

// Whether one element of a house list admits the designation. A range
// ("Ч(2-40)", "Н", "10-12") compares the leading number and the parity; any
// other element the whole designation, letter case ignored.
bool HouseElementMatches(const QString& element, const QString& designation);

// Whether a house list (NAME of a house row, blanks removed) holds the designation.
bool HouseListMatches(const QString& list, const QString& designation);

}  // namespace address
