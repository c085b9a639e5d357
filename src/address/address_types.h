#pragma once
// The address element type tables: for each address level the known type
// words as pairs of an abbreviation and its full name.
//
// Levels: 0 region (no list), 1 district, 2 city, 3 urban district,
// 4 village council, 5 locality, 6 street, 7 house, 8 block, 9 building,
// 10 apartment. The first abbreviation of a level is its default type.
// Some abbreviations repeat with other full names; a lookup by abbreviation
// finds the first of them. Letter case of every text is part of the data.
#include <array>

#include <QList>
#include <QString>

namespace address {

// One type word of an address level.
struct AddressType {
  QString abbreviation;  // "ул"
  QString fullName;      // "Улица"
};

// The types of one level in stored order.
using AddressTypeList = QList<AddressType>;

// Levels 0 to 10; level 0 stays empty.
inline constexpr int kAddressLevels = 11;
using AddressTypeTable = std::array<AddressTypeList, kAddressLevels>;

// The full table of address element types (197 pairs), read by the address
// element routines and by ПолныйТипАО.
const AddressTypeTable& aTipAO();
// The table of the types allowed in the XML Location element (196 pairs).
const AddressTypeTable& aTipAOXML();

// Builds both tables (aTipAOXML first). The main window calls it once while it
// loads; the tables are constant afterwards. Calling it again does nothing, and
// a reader that comes first builds them itself.
void BuildAddressTypeTables();

// The list of a level; an empty list for level 0 or a level outside 0 to 10.
const AddressTypeList& TypesOfLevel(const AddressTypeTable& table, int level);

// The level's default type (its first abbreviation); "" when the level has no list.
QString DefaultAddressType(const AddressTypeTable& table, int level);

// The full name of a type abbreviation at a level of aTipAO: the first pair
// whose abbreviation equals the argument regardless of letter case (whole
// texts, not trimmed). "-" for "", "-", an abbreviation the level does not
// hold, or a level without a list.
QString ПолныйТипАО(const QString& abbreviation, int level);

}  // namespace address
