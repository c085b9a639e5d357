#pragma once
// Putting one value into the XML document, bringing a cell or field text to
// the form the document carries, and which columns of an object table apply
// to the object type of a row.
#include <QString>

#include "platform/xml.h"

namespace engine {
class FormEngine;
}
namespace platform {
class FlexGrid;
}

namespace xmlexport {

class DictionaryLookup;

// Sets the attribute `attributeName` of element to text, or (name "") the
// element's text; a ten-character date such as 01.02.2015 goes into an
// element's text as 2015-02-01. "" and "-" remove the attribute and leave an
// element alone unless writeAll is set. With copy set the element is first
// deep-copied (before it, or as its parent's last child) and element refers
// to the copy afterwards.
void EditNode(platform::xml::Node& element, const QString& text, bool copy, const QString& attributeName,
              bool before, bool writeAll);

// The text of a grid column (column true: a row of the column table) or of a
// field, brought to its maximum length and number format. A column with a
// number format reads its number as the window's rounding does
// (Module1::ReadNumberText) and writes it with "."; for a mask of zeros
// rounded to as many decimals as the mask has zeros, a half away from zero
// as the window rounds; "-2" rounds to a whole number. A text that begins with no
// number, or reads as 0 but holds more (Module1::ZeroHoldsMore), is not
// written: unreadable is set and "" returned. A number's
// length is the count of its digits (Module1::NumberDigitCount), and one
// too long is never cut into another number: tooLong is then set and the
// formatted text returned. Other texts are cut to the maximum length, and
// cutShort is set when that left something out. readInPart is set when the
// number written is read from only the start of the text
// (Module1::ReadInPart: "1,234,567.89" gives 1.2340).
QString NormalizeCellValue(const engine::FormEngine& e, int row, const QString& text, bool column,
                           bool* tooLong = nullptr, bool* cutShort = nullptr, bool* unreadable = nullptr,
                           bool* readInPart = nullptr);

// The grid column that holds the object type in every object table.
inline constexpr int kObjectTypeColumn = 2;

// The object types of object tables, by their dRealty code.
struct ObjectType {
  const char* code;
  const char* name;     // the dRealty text, quoted in the export check's messages
  unsigned windowMask;  // bit k-1 set: window column p + k applies
};
// The sixteen known types; nullptr for any other code.
const ObjectType* FindObjectType(const QString& code);

// The area column of the table of a grid field (the first column whose key
// contains "Площадь", searched from column `from`), or 0 when there is none
// among the first `maxColumn` columns.
int AreaColumn(const engine::FormEngine& e, int fieldRow, int from, int maxColumn);

// Whether grid column `column` of row `row` is written: false for a row
// whose type (grid column 2) is none of the sixteen; else true outside the
// eight columns after the area column, and inside them when the type's window
// lists the column. A grid without an area column applies every column to a
// known type.
bool IsColumnForObjectType(const engine::FormEngine& e, const DictionaryLookup& lookup, int fieldRow,
                           const platform::FlexGrid& grid, int column, int row);

}  // namespace xmlexport
