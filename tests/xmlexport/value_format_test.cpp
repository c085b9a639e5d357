// The forms in which values reach the XML document: number masks and
// rounding, maximum lengths, dates in elements, and the object-type windows.
#include <gtest/gtest.h>

#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "platform/grid/flex_grid.h"
#include "platform/xml.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/value_format.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

std::unique_ptr<engine::FormEngine> Engine() {
  auto e = std::make_unique<engine::FormEngine>(engine::MainWindowProfile());
  e->BuildDescriptors();
  return e;
}

// A column row of the main window's table with the given format and length.
int ColumnWith(engine::FormEngine& e, const QString& format, const QString& maxLength) {
  e.columns.push_back({});
  e.columns.back().iNm = format;
  e.columns.back().kolSimvT = maxLength;
  return static_cast<int>(e.columns.size()) - 1;
}

// An engine with a column and a field of the number format "0000", 20 long.
struct NumberPlaces {
  std::unique_ptr<engine::FormEngine> e = Engine();
  int column = ColumnWith(*e, QStringLiteral("0000"), QStringLiteral("20"));
  int field = [this] {
    e->fields.push_back({});
    e->fields.back().sOkr = QStringLiteral("0000");
    e->fields.back().kolSimv = QStringLiteral("20");
    return static_cast<int>(e->fields.size()) - 1;
  }();
};

TEST(NormalizeCellValue, FormatsAndLengths) {
  struct Case {
    const char* format;
    const char* maxLength;
    const char* text;
    const char* expected;
    bool tooLong;
  };
  const Case cases[] = {
      {"00", "", "12,5", "12.50", false},
      {"00", "", "-3", "-3.00", false},
      {"00", "", "1 234,567", "1234.57", false},
      {"0000", "", "1\u00A0234\u202F567,5", "1234567.5000", false},  // no-break spaces as blanks
      {"00", "", "0,125", "0.13", false},      // a half away from zero, as the window rounds
      {"00", "", "0,135", "0.14", false},
      {"00", "", "0,1251", "0.13", false},     // more than a half
      {"00", "", "55 кв.м", "55.00", false},   // what follows the number goes, as in the window
      {"00", "", "12abc", "12.00", false},
      {"0000", "", "12,5", "12.5000", false},
      {"0000", "", "12345678901234567,12345", "12345678901234567.1235", false},  // beyond double precision
      {"0000", "20", "123456789012345,6789", "123456789012345.6789", false},
      {"0000", "20", "9999999999999999,9999", "9999999999999999.9999", false},  // 20 digits
      {"0000", "20", "99999999999999999,9999", "99999999999999999.9999", true},  // 21 digits
      {"0000", "20", "-99999999999999999,0000", "-99999999999999999.0000", false},  // zeros after the point are no digits
      {"0000", "", "\u22125", "-5.0000", false},  // a minus as Word writes it
      {"0000", "", "\u20135", "-5.0000", false},  // an en dash before the digits
      {"0000", "", "1e5", "100000.0000", false},     // read as the window reads it
      {"0000", "", "7 ,5", "7.5000", false},
      {"0000", "", "1,234,567.89", "1.2340", false},  // the second decimal sign ends the number
      {"0", "3", "1,25", "1.3", false},
      {"0", "3", "1234,5", "1234.5", true},    // never cut into another number
      {"", "20", "1234567890123456789012345", "12345678901234567890", false},
      {"-2", "", "12,5", "13", false},
      {"-2", "", "12,4", "12", false},
      {"-1", "", "12,345", "12.345", false},
      {"00", "", "-", "-", false},
      {"00", "", "", "", false},
      {"", "", "-", "-", false},
  };
  auto e = Engine();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " / " + c.text);
    const int k = ColumnWith(*e, QString::fromUtf8(c.format), QString::fromUtf8(c.maxLength));
    bool tooLong = false;
    EXPECT_EQ(xmlexport::NormalizeCellValue(*e, k, QString::fromUtf8(c.text), true, &tooLong), QString::fromUtf8(c.expected));
    EXPECT_EQ(tooLong, c.tooLong);
  }
}

// A text a number column cannot read as a number gives nothing to write,
// and the caller names it.
TEST(NormalizeCellValue, TextsBeginningWithNoNumberAreNotWritten) {
  auto e = Engine();
  const int k = ColumnWith(*e, QStringLiteral("0000"), QStringLiteral("20"));
  for (const char* text : {"abc", "кв.м 15", ".", "\u2212", "e5", "1e99999"}) {
    SCOPED_TRACE(text);
    bool tooLong = true;
    bool unreadable = false;
    EXPECT_EQ(xmlexport::NormalizeCellValue(*e, k, QString::fromUtf8(text), true, &tooLong, nullptr, &unreadable), QString());
    EXPECT_TRUE(unreadable);
    EXPECT_FALSE(tooLong);
  }
  bool unreadable = true;
  EXPECT_EQ(xmlexport::NormalizeCellValue(*e, k, QStringLiteral("0"), true, nullptr, nullptr, &unreadable),
            QStringLiteral("0.0000"));
  EXPECT_FALSE(unreadable);
}

// A text that reads as 0 but holds more (a further number, a hexadecimal
// number) is no number, in a column as in a field; a zero, also with a unit
// after it, is 0.
TEST(NormalizeCellValue, AZeroThatHoldsMoreIsNoNumber) {
  const struct {
    const char* text;
    const char* expected;  // "" when it is no number
  } cases[] = {
      {"0 руб. 50 коп.", ""}, {"0x10", ""},        {"0xFF", ""},         {"0 - 5", ""},
      {"0.0.5", ""},          {"0", "0.0000"},     {"0,00", "0.0000"},   {"0 руб.", "0.0000"},
      {"-0", "0.0000"},       {"0 руб/м2", "0.0000"}, {"0e5", "0.0000"}, {"&H0", "0.0000"},
      {"55 кв.м", "55.0000"}, {"5 руб. 50 коп.", "5.0000"},  // another number reads as before
  };
  const NumberPlaces p;
  for (const auto& c : cases) {
    for (const bool isColumn : {true, false}) {
      SCOPED_TRACE(std::string(c.text) + (isColumn ? " in a column" : " in a field"));
      bool unreadable = false;
      EXPECT_EQ(xmlexport::NormalizeCellValue(*p.e, isColumn ? p.column : p.field, QString::fromUtf8(c.text), isColumn,
                                              nullptr, nullptr, &unreadable),
                QString::fromUtf8(c.expected));
      EXPECT_EQ(unreadable, *c.expected == 0);
    }
  }
}

// A number read from only the start of its text (grouping of another
// locale, a unit, a further number) is told, in a column as in a field, with
// the number written; a text read whole, its spaces aside, is not. A "-1"
// format writes the text itself and tells nothing.
TEST(NormalizeCellValue, ANumberReadInPartIsTold) {
  const struct {
    const char* text;
    const char* expected;
    bool inPart;
  } cases[] = {
      {"1,234,567.89", "1.2340", true},        {"1.234.567,89", "1.2340", true},
      {"15 руб. 50 коп.", "15.0000", true},    {"12 345,5 р", "12345.5000", true},
      {"0 руб.", "0.0000", true},              {"1 234 567,89", "1234567.8900", false},
      {"7 ,5", "7.5000", false},               {"100", "100.0000", false},
      {" 100\t", "100.0000", false},           {"1e3", "1000.0000", false},
      {"abc", "", false},                      {"-", "-", false},
  };
  const NumberPlaces p;
  const int textColumn = ColumnWith(*p.e, QStringLiteral("-1"), QStringLiteral("20"));
  for (const auto& c : cases) {
    for (const bool isColumn : {true, false}) {
      SCOPED_TRACE(std::string(c.text) + (isColumn ? " in a column" : " in a field"));
      bool inPart = !c.inPart;
      EXPECT_EQ(xmlexport::NormalizeCellValue(*p.e, isColumn ? p.column : p.field, QString::fromUtf8(c.text), isColumn,
                                              nullptr, nullptr, nullptr, &inPart),
                QString::fromUtf8(c.expected));
      EXPECT_EQ(inPart, c.inPart);
    }
    bool inPart = true;
    xmlexport::NormalizeCellValue(*p.e, textColumn, QString::fromUtf8(c.text), true, nullptr, nullptr, nullptr, &inPart);
    EXPECT_FALSE(inPart) << c.text;
  }
}

TEST(EditNode, AttributesTextsAndDates) {
  struct Case {
    const char* attribute;
    const char* text;
    bool writeAll;
    const char* expected;  // the element after the call
  };
  const Case cases[] = {
      {"", "01.02.2015", false, "<E A=\"x\">2015-02-01</E>"},
      {"A", "01.02.2015", false, "<E A=\"01.02.2015\">old</E>"},
      {"", "1.2.2015", false, "<E A=\"x\">1.2.2015</E>"},
      {"", "32.01.2015", false, "<E A=\"x\">32.01.2015</E>"},
      {"", "-", false, "<E A=\"x\">old</E>"},
      {"", "-", true, "<E A=\"x\">-</E>"},
      {"A", "-", false, "<E>old</E>"},
      {"B", "", false, "<E A=\"x\">old</E>"},
      {"", "a & <b>", false, "<E A=\"x\">a &amp; &lt;b&gt;</E>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Document doc;
    Node e = doc.createRoot(QStringLiteral("R")).appendElement(QStringLiteral("E"));
    e.setAttribute(QStringLiteral("A"), QStringLiteral("x"));
    e.setText(QStringLiteral("old"));
    xmlexport::EditNode(e, QString::fromUtf8(c.text), false, QString::fromUtf8(c.attribute), false, c.writeAll);
    EXPECT_EQ(e.toXml(), QString::fromUtf8(c.expected));
  }
}

TEST(EditNode, CopiesBeforeTheTemplateInCallOrder) {
  Document doc;
  Node root = doc.createRoot(QStringLiteral("R"));
  Node tmpl = root.appendElement(QStringLiteral("E"));
  for (const char* v : {"1", "2", "3"}) {
    Node e = tmpl;
    xmlexport::EditNode(e, QString::fromUtf8(v), true, QString(), true, false);
  }
  EXPECT_EQ(root.toXml(), QStringLiteral("<R><E>1</E><E>2</E><E>3</E><E/></R>"));
}

// A copy that finds no place (the element hangs nowhere) is freed, and the
// element keeps its text; a leak check (LeakSanitizer) sees the copy otherwise.
TEST(EditNode, ACopyWithoutAPlaceIsFreed) {
  Document doc;
  doc.createRoot(QStringLiteral("R"));
  Node loose = doc.createElement(QStringLiteral("E"));
  loose.setText(QStringLiteral("old"));
  for (const bool before : {true, false}) {
    Node e = loose;
    xmlexport::EditNode(e, QStringLiteral("new"), true, QString(), before, false);
    EXPECT_EQ(e, loose);
  }
  EXPECT_EQ(loose.toXml(), QStringLiteral("<E>old</E>"));
  Node copy = loose.clone(true);
  copy.freeUnlinked();
  EXPECT_TRUE(copy.isNull());
  loose.freeUnlinked();  // the loose element itself, freed by its owner here
}

TEST(IsColumnForObjectType, WindowsOfTheTypes) {
  auto e = Engine();
  const int field = e->НомерЗакладки(QStringLiteral("УСОбъекты"));
  platform::FlexGrid grid;
  grid.setCols(19);
  grid.setRows(2);
  xmlexport::DictionaryLookup lookup(*e);
  struct Case {
    const char* type;
    std::vector<int> applying;  // of columns 1..18
  };
  std::vector<int> outside = {1, 2, 3, 4, 5, 14, 15, 16, 17, 18};
  auto with = [&](std::vector<int> extra) {
    extra.insert(extra.end(), outside.begin(), outside.end());
    std::sort(extra.begin(), extra.end());
    return extra;
  };
  const Case cases[] = {
      {"Здание", with({6, 7})},
      {"002001003000", with({8, 9})},
      {"002001004000 - Сооружение", with({10})},
      {"Объект незавершенного строительства (002001005000)", with({10})},
      {"Земельный участок", with({11, 12, 13})},
      {"Зоны", with({})},
      {"", {}},
      {"Дворец", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    grid.setTextMatrix(1, 2, QString::fromUtf8(c.type));
    std::vector<int> applying;
    for (int col = 1; col <= 18; ++col)
      if (xmlexport::IsColumnForObjectType(*e, lookup, field, grid, col, 1)) applying.push_back(col);
    EXPECT_EQ(applying, c.applying);
  }
}

TEST(DictionaryLookup, FormsOfAnEntry) {
  auto e = Engine();
  xmlexport::DictionaryLookup lookup(*e);
  struct Case {
    const char* value;
    const char* id;
    const char* code;
  };
  const Case cases[] = {
      {"109", "dUnit", "109"},
      {"  109 ", "dUnit", "109"},
      {"109 - Ар (100 м2)", "dUnit", "109"},
      {"Ар (100 м2)", "dUnit", "109"},
      {"ар (100 м2) (109)", "dUnit", "109"},
      {"АР (100 М2) (109)", "dUnit", "109"},
      {"АР (100 М2)", "dUnit", ""},
      {"109", "dRealty", ""},
      {"", "dUnit", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(lookup.НайтиВКлассификаторе(QString::fromUtf8(c.value), QString::fromUtf8(c.id)), QString::fromUtf8(c.code));
  }
  EXPECT_EQ(lookup.НайтиВКлассификаторе(QStringLiteral("109"), QStringLiteral("dUnit"), true), QStringLiteral("Ар (100 м2)"));
  EXPECT_EQ(lookup.НайтиВКлассификатореТекст(QStringLiteral(" 109 "), QStringLiteral(" dUnit ")), QStringLiteral("Ар (100 м2)"));
  EXPECT_GE(lookup.НайтиИдентификаторСправочника(QStringLiteral("сооффактор")), 0);
  EXPECT_EQ(lookup.НайтиИдентификаторСправочника(QStringLiteral("СОКадастровыйНомер")), -1);
  EXPECT_EQ(lookup.найтиПодсказку(QStringLiteral("ТЛОКод")), QString());
}

}  // namespace
