#pragma once
// Address elements written as a name followed by a type word ("Ленина улица",
// "5 д") brought into the form name, blank, type abbreviation by the tables of
// address element types. Levels: 1 district, 2 city, 3 urban district,
// 4 village council, 5 locality, 6 street, 7 house, 8 block, 9 building,
// 10 apartment; level 0 (the region) has no types.
#include <QString>

namespace Module1 {

// The flag that callers hand to MoveAddressTypeFirst; cleared before use.
extern bool bUbratTip;

// The level's name in questions ("Улица"); "" for level 0 and unknown levels.
QString AddressLevelName(int level);

// The question asked before a default type is kept: for a text of one word
// (oneWord) or for one whose type word is missing or unknown.
QString DefaultTypeQuestion(bool oneWord, int level, const QString& defaultType);

// The abbreviation of a type word at a level of aTipAO: an abbreviation comes
// back as given (its own letter case), a full name as its abbreviation; ""
// when the level has no such word. Letter case is ignored.
QString ShortAddressType(const QString& word, int level);
// The same on the table of the types allowed in the Location element.
QString ShortAddressTypeXml(const QString& word, int level);

// The element text ending in an abbreviation of aTipAO: a trailing type word
// (up to three words for levels up to 6, one for the house levels) written out
// in full becomes its abbreviation in its place; a text without a known type
// word gets a blank and the level's default type. An empty or all-blank text,
// and any text at level 0, comes back unchanged.
QString NormalizeAddressElement(const QString& text, int level);

// The same on the types of the Location element; where the default type would
// be appended the user is asked first, and "Error!" is the answer to No.
QString NormalizeAddressElementXml(const QString& text, int level);

// The last word (the type) moved in front of the name, or cut off when cut is
// set; a text without a blank comes back unchanged. The result may end in a
// blank; callers trim it.
QString MoveAddressTypeFirst(const QString& text, bool cut);

}  // namespace Module1
