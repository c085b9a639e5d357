#include "xmlexport/value_format.h"

#include <cstring>

#include "app/module1_text.h"
#include "app/number_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/text_length.h"

namespace xmlexport {

namespace {

// A ten-character date with two equal separators, as the element text takes it.
QString TenCharacterDate(const QString& text) {
  if (text.size() != 10) return QString();
  return Module1::FormatXmlDate(text);
}

int MaxLength(const QString& cell) {
  bool ok = false;
  const int n = cell.trimmed().toInt(&ok);
  return ok && n >= 0 ? n : -1;
}

constexpr ObjectType kObjectTypes[] = {
    {"002001000000", "Объекты учета и регистрации", 0},
    {"002001001000", "Земельный участок", 0b11100000},
    {"002001002000", "Здание", 0b00000011},
    {"002001003000", "Помещение", 0b00001100},
    {"002001004000", "Сооружение", 0b00010000},
    {"002001005000", "Объект незавершенного строительства", 0b00010000},
    {"002001006000", "Предприятие как имущественный комплекс (ПИК)", 0},
    {"002001007000", "Участки недр", 0},
    {"002002000000", "Границы", 0},
    {"002002001000", "Государственная граница Российской Федерации", 0},
    {"002002002000", "Граница между субъектами Российской Федерации", 0},
    {"002002003000", "Граница муниципального образования", 0},
    {"002002004000", "Граница населенного пункта", 0},
    {"002003000000", "Зоны", 0},
    {"002003001000", "Зона с особыми условиями использования территорий", 0},
    {"002003002000", "Территориальная зона", 0},
};

}  // namespace

void EditNode(platform::xml::Node& element, const QString& text, bool copy, const QString& attributeName,
              bool before, bool writeAll) {
  if (!element) return;
  if (copy) {
    platform::xml::Node parent = element.parent();
    platform::xml::Node c = element.clone(true);
    platform::xml::Node placed = before ? parent.insertBefore(c, element) : parent.appendChild(c);
    if (!placed) {
      c.freeUnlinked();  // the copy found no place: nothing else holds it
      return;
    }
    element = placed;
  }
  const bool empty = Module1::IsEmptyOrDash(text);
  if (!attributeName.isEmpty()) {
    if (!empty || writeAll)
      element.setAttribute(attributeName, text);
    else
      element.removeAttribute(attributeName);
    return;
  }
  if (empty && !writeAll) return;
  const QString date = TenCharacterDate(text);
  element.setText(date.isEmpty() ? text : date);
}

QString NormalizeCellValue(const engine::FormEngine& e, int row, const QString& text, bool column, bool* tooLong,
                           bool* cutShort, bool* unreadable, bool* readInPart) {
  if (tooLong) *tooLong = false;
  if (cutShort) *cutShort = false;
  if (unreadable) *unreadable = false;
  if (readInPart) *readInPart = false;
  if (Module1::IsEmptyOrDash(text)) return text;
  QString maxCell;
  QString format;
  if (column) {
    if (row < 0 || row >= static_cast<int>(e.columns.size())) return text;
    maxCell = e.columns[static_cast<size_t>(row)].kolSimvT;
    format = e.columns[static_cast<size_t>(row)].iNm;
  } else {
    if (row < 0 || row >= static_cast<int>(e.fields.size())) return text;
    maxCell = e.fields[static_cast<size_t>(row)].kolSimv;
    format = e.fields[static_cast<size_t>(row)].sOkr;
  }
  const int maxLength = MaxLength(maxCell);
  if (format.isEmpty()) {
    // Cut by characters as the schema counts them, never inside one.
    const bool longer = maxLength >= 0 && SchemaLength(text) > maxLength;
    if (cutShort) *cutShort = longer;
    return longer ? SchemaLeft(text, maxLength) : text;
  }

  // A number is read as the window's rounding reads it, so that the file
  // carries the number the cell shows once it is left.
  // A zero that holds more is no number either: written as 0 it would lose the rest.
  const std::optional<Module1::DecimalNumber> number = Module1::ReadNumberText(text);
  if (!number || (number->isZero() && Module1::ZeroHoldsMore(text))) {
    if (unreadable) *unreadable = true;
    return QString();
  }
  QString out;
  if (format == QStringLiteral("-1")) {
    out = text;
    out.replace(u',', u'.');
  } else {
    out = Module1::FormatNumberText(*number, format == QStringLiteral("-2") ? 0 : static_cast<int>(format.size()));
    // The rest of the text is not in the file: the caller names it.
    if (readInPart) *readInPart = Module1::ReadInPart(text);
  }
  // A number's length is the count of its digits, as the schema counts them.
  if (maxLength >= 0 && Module1::NumberDigitCount(out) > maxLength && tooLong) *tooLong = true;
  return out;
}

const ObjectType* FindObjectType(const QString& code) {
  for (const ObjectType& t : kObjectTypes)
    if (code == QLatin1String(t.code)) return &t;
  return nullptr;
}

int AreaColumn(const engine::FormEngine& e, int fieldRow, int from, int maxColumn) {
  for (int n = from; n <= maxColumn; ++n) {
    const int k = e.GetTableColumn(fieldRow, n);
    if (k < 0) return 0;
    if (e.columns[static_cast<size_t>(k)].sIt.contains(QStringLiteral("Площадь"))) return n;
  }
  return 0;
}

bool IsColumnForObjectType(const engine::FormEngine& e, const DictionaryLookup& lookup, int fieldRow,
                           const platform::FlexGrid& grid, int column, int row) {
  const ObjectType* type =
      FindObjectType(lookup.НайтиВКлассификаторе(grid.TextMatrix(row, kObjectTypeColumn), QStringLiteral("dRealty")));
  if (!type) return false;
  const int p = AreaColumn(e, fieldRow, 1, grid.Cols() - 1);
  if (p == 0 || column <= p || column > p + 8) return true;
  return (type->windowMask >> (column - p - 1)) & 1u;
}

}  // namespace xmlexport
