/*
 * Tests that the descriptor build splits apostrophe-separated text into field, column and
 * dictionary rows. They also check the section start table, the link from each grid field to its
 * first column, and the host hooks called during the build. The layout file's height and width
 * lines are tested too: each LayoutFile is created before BuiltMainEngine so that the build reads
 * it. An AnyMessageUi collects the messages raised for values that were not taken. The expected
 * counts and indices pin down the main window's compiled tables.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/scripted_ui.h"
#include "engine_test_support.h"

namespace {

using engine::FormEngine;
using engine_test::BuiltMainEngine;
using engine_test::LayoutFile;

constexpr int kRowТЛОФИО = 14;   // a combo field of height 1
constexpr int kRowРобъекты = 58;  // a grid of 10 rows
constexpr int kColРОНомер = 2;    // first column of Робъекты, width 25

// iSprMax is the last dictionary index, 542 − 1 = 541. iAvtoFailRow is the field row of
// МПАвтоФайл.
TEST(DescriptorBuild, MainTablesHaveTheirRowCounts) {
  const auto e = BuiltMainEngine();
  EXPECT_EQ(e->sections.size(), 13u);
  EXPECT_EQ(e->fields.size(), 180u);
  EXPECT_EQ(e->columns.size(), 149u);
  EXPECT_EQ(e->dictionary.size(), 542u);
  EXPECT_EQ(e->iSprMax, 541);
  EXPECT_EQ(e->iAvtoFailRow, 35);
  EXPECT_EQ(e->fields[35].sI, QStringLiteral("МПАвтоФайл"));
}

// The 13 sections fill 14 entries. Section s runs from iRazdStart[s] to iRazdStart[s+1]−1, and the
// final entry 180 equals the field count. Every later entry up to kRazdStartSize stays 0.
TEST(DescriptorBuild, SectionStartsOfTheMainTable) {
  const auto e = BuiltMainEngine();
  const int expected[] = {0, 30, 55, 61, 68, 99, 115, 119, 130, 145, 151, 163, 169, 180};
  for (int s = 0; s < 14; ++s) EXPECT_EQ(e->iRazdStart[s], expected[s]) << "section " << s;
  for (int s = 14; s < engine::kRazdStartSize; ++s) EXPECT_EQ(e->iRazdStart[s], 0) << "entry " << s;
  // The last section's rows end at row 179 and belong to it.
  EXPECT_EQ(e->fields[179].sR, QStringLiteral("Отчет"));
  EXPECT_EQ(e->fields[169].sR, QStringLiteral("Отчет"));
  EXPECT_EQ(e->fields[168].sR, QStringLiteral("Иное"));
}

// iIt holds the index of a grid field's first column. Exactly the 21 rows listed are grids, and
// every other field row has -1.
TEST(DescriptorBuild, EveryGridFieldLinksToItsFirstColumn) {
  const auto e = BuiltMainEngine();
  const std::map<int, int> firstColumn = {
      {2, 0},     {101, 1},   {58, 2},    {65, 7},    {69, 12},   {94, 13},   {116, 17},
      {125, 19},  {134, 21},  {136, 37},  {138, 42},  {140, 59},  {142, 62},  {148, 65},
      {155, 83},  {158, 87},  {160, 105}, {166, 107}, {173, 125}, {175, 129}, {177, 147}};
  for (int row = 0; row < static_cast<int>(e->fields.size()); ++row) {
    const auto it = firstColumn.find(row);
    EXPECT_EQ(e->fields[row].iIt, it == firstColumn.end() ? -1 : it->second) << "row " << row;
  }
}

// Field 11 shows where each cell of a main window row lands. With no layout file, the objects
// grid's iH equals its table height iHr.
TEST(DescriptorBuild, CellsLandInTheirMembers) {
  const auto e = BuiltMainEngine();
  const engine::FieldDescriptor& f = e->fields[11];  // ТЛОНаименование
  EXPECT_EQ(f.sR, QStringLiteral("Титульный"));
  EXPECT_EQ(f.sI, QStringLiteral("ТЛОНаименование"));
  EXPECT_EQ(f.sC, QStringLiteral("! Наименование организации отправителя"));
  EXPECT_EQ(f.sh, QStringLiteral("(обязательно заполняется)"));
  EXPECT_EQ(f.sE, QStringLiteral("Комбо"));
  EXPECT_EQ(f.sXML, QStringLiteral("LandValuation/eDocument/Sender/@Name"));
  EXPECT_EQ(f.sXMLO, QStringLiteral("1"));
  EXPECT_EQ(f.kolSimv, QStringLiteral("255"));
  EXPECT_EQ(e->fields[5].red, QStringLiteral("5"));
  EXPECT_EQ(e->fields[kRowРобъекты].iH, 10);
  EXPECT_EQ(e->fields[kRowРобъекты].iHr, 10);

  const engine::ColumnDescriptor& c = e->columns[0];
  EXPECT_EQ(c.sZt, QStringLiteral("Титульный"));
  EXPECT_EQ(c.sRt, QStringLiteral("XMLДопФайлы"));
  EXPECT_EQ(c.sIt, QStringLiteral("XMLФайлик"));
  EXPECT_EQ(c.iWt, 85);
  EXPECT_EQ(c.iWtStart, 85);
  EXPECT_EQ(c.ICm, QStringLiteral("10"));
  EXPECT_EQ(c.idCST, QStringLiteral("dFXMLVibrat"));
  EXPECT_EQ(e->columns[3].iNm, QStringLiteral("0000"));
  EXPECT_EQ(e->columns[3].sXMLOT, QStringLiteral("1"));

  EXPECT_EQ(e->dictionary[82].sIdSpr, QStringLiteral("dFXMLVibrat"));
  EXPECT_EQ(e->dictionary[82].sKodXML, QStringLiteral("1"));
  EXPECT_EQ(e->dictionary[541].sIdSpr, QStringLiteral("dVibrat"));
}

// The line feed before "c" is dropped and does not start an empty cell. The empty strings come
// from two apostrophes in a row and from the text after the last one.
TEST(DescriptorBuild, SplitKeepsEmptyCellsAndDropsLineFeeds) {
  const QStringList cells = engine::SplitDescriptorText(QStringLiteral("a''b'\nc'"));
  EXPECT_EQ(cells, (QStringList{"a", "", "b", "c", ""}));

  // A row whose last cells are empty still has all its cells; the empty cell
  // after the final apostrophe belongs to no row.
  const QString row = QStringLiteral("Р'Ключ'Подпись''Текст'1''''''''''");
  // Fifteen apostrophes close fifteen cells, one main window row. The doubled text gives 31 cells:
  // two full rows plus the leftover empty cell.
  ASSERT_EQ(row.count(u'\''), 15);
  const auto rows = engine::FieldRowsFromCells(engine::SplitDescriptorText(row + "\n" + row),
                                               engine::FieldCells::MainWindow());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].sI, QStringLiteral("Ключ"));
  EXPECT_EQ(rows[1].sE, QStringLiteral("Текст"));
  EXPECT_EQ(rows[1].iH, 1);
}

// Only text whose value is one sets the flag, so "1.0" counts but "12", "0" and "x" do not.
TEST(DescriptorBuild, DescriptorFlagIsOnOnlyForOne) {
  const struct {
    const char* cell;
    bool on;
  } cases[] = {{"", false}, {"1", true}, {"0", false}, {"12", false}, {"5", false}, {"1.0", true}, {"x", false}};
  for (const auto& c : cases) EXPECT_EQ(engine::DescriptorFlag(QString::fromUtf8(c.cell)), c.on) << c.cell;
}

// The row a nested grid's row names: read as a number from the start of the
// cell, blanks aside; anything that names no row of a grid is 0.
TEST(DescriptorBuild, NestedRowNumberIsTheRowNamedOrNone) {
  const struct {
    const char* cell;
    int row;
  } cases[] = {{"3", 3},  {" 2 ", 2}, {"2,0", 2}, {"12 (Авито)", 12}, {"", 0},
               {"-", 0},  {"0", 0},   {"-1", 0},  {"Журнал", 0},      {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(engine::NestedRowNumber(QString::fromUtf8(c.cell)), c.row) << c.cell;
}

// A small host of three sections, the middle one without rows.
engine::HostProfile ThreeSectionProfile() {
  engine::HostProfile p;
  for (const char* key : {"А", "Б", "В"}) {
    engine::SectionDescriptor s;
    s.sRazd = QString::fromUtf8(key);
    p.sections.push_back(s);
  }
  const auto row = [](const QString& section, const QString& key) {
    return section + "'" + key + "'''Текст'1''''''''''";
  };
  p.fieldText = row("А", "а1") + row("А", "а2") + row("В", "в1");
  p.textKinds = {QStringLiteral("Текст")};
  return p;
}

// Б has no rows, so its start equals the next section's start, and its range 2..1 is empty. There
// is no МПАвтоФайл row, so iAvtoFailRow is -1.
TEST(DescriptorBuild, SectionWithoutRowsGetsAnEmptyRange) {
  FormEngine e(ThreeSectionProfile());
  e.BuildDescriptors();
  EXPECT_EQ(e.iRazdStart[0], 0);
  EXPECT_EQ(e.iRazdStart[1], 2);  // Б: empty range 2..1
  EXPECT_EQ(e.iRazdStart[2], 2);
  EXPECT_EQ(e.iRazdStart[3], 3);  // the number of field rows
  EXPECT_EQ(e.iSprMax, -1);
  EXPECT_EQ(e.iAvtoFailRow, -1);
}

TEST(DescriptorBuild, RecordEditorRowsOfSeventeenCellsAndItsSectionFilter) {
  // The record editor's field rows carry 17 cells, its column rows use cells
  // 9 and 10 for the mandatory flag and the check kind, and only the rows of
  // its own sections are kept.
  engine::HostProfile p;
  engine::SectionDescriptor s;
  s.sRazd = QStringLiteral("Настройки");
  p.sections = {s};
  p.fieldCells = engine::FieldCells::RecordEditor();
  p.columnCells = engine::ColumnCells::RecordEditor();
  p.keepListedSectionsOnly = true;
  // Cells in order: section, key, caption, hint, kind, height, two unchecked cells, XML path, ior,
  // one unchecked cell, length, dictionary, VXML, sFCadN, filter, rounding. The "Другой" rows are
  // dropped because that section is not listed.
  p.fieldText = QStringLiteral(
      "Настройки'Ключ'Подпись'Подсказка'Таблица'4'1''заметка'1'1'20'dX'v'2'ф'0.00'\n"
      "Другой'Чужой'''Текст'1''''''''''''\n");
  p.columnText = QStringLiteral(
      "Настройки'Ключ'Графа'Заголовок'30'10''255'dY'1'3'\n"
      "Другой'Чужой'Графа2''10'''''''\n");
  engine::FormEngine e(p);
  e.BuildDescriptors();

  ASSERT_EQ(e.fields.size(), 1u);
  const engine::FieldDescriptor& f = e.fields[0];
  EXPECT_EQ(f.sE, QStringLiteral("Таблица"));
  EXPECT_EQ(f.iH, 4);
  EXPECT_EQ(f.sXML, QStringLiteral("заметка"));
  EXPECT_EQ(f.ior, QStringLiteral("1"));
  EXPECT_EQ(f.kolSimv, QStringLiteral("20"));
  EXPECT_EQ(f.idCS, QStringLiteral("dX"));
  EXPECT_EQ(f.VXML, QStringLiteral("v"));
  EXPECT_EQ(f.sFCadN, QStringLiteral("2"));
  EXPECT_EQ(f.sFiltr, QStringLiteral("ф"));
  EXPECT_EQ(f.sOkr, QStringLiteral("0.00"));
  // The table field links to column 0, the only column kept.
  EXPECT_EQ(f.iIt, 0);

  // sXMLT stays empty; cells 9 and 10 land in sXMLOT and sFCadNT.
  ASSERT_EQ(e.columns.size(), 1u);
  EXPECT_EQ(e.columns[0].sXMLT, QString());
  EXPECT_EQ(e.columns[0].sXMLOT, QStringLiteral("1"));
  EXPECT_EQ(e.columns[0].sFCadNT, QStringLiteral("3"));
  EXPECT_EQ(e.iRazdStart[0], 0);
  EXPECT_EQ(e.iRazdStart[1], 1);
}

// The only column row names the table "Другая" in its second cell, so it does not match the grid
// key "Сетка". The grid gets no first column.
TEST(DescriptorBuild, GridWithoutColumnsHasNoFirstColumn) {
  engine::HostProfile p = ThreeSectionProfile();
  p.fieldText += QStringLiteral("В'Сетка'''Таблица'3''''''''''");
  p.columnText = QStringLiteral("В'Другая'Графа''10'''''''");
  FormEngine e(p);
  e.BuildDescriptors();
  EXPECT_EQ(e.fields.back().iIt, -1);
}

// FieldRowsBuilt runs before the section starts are computed, so the inserted front row shifts
// them by one: В now starts at 3, the count becomes 4 and "а1" moves to row 1. ColumnRowsBuilt
// sees 0 columns because the profile has no column text.
TEST(DescriptorBuild, HostHooksRunBetweenTheSteps) {
  // A host may change the dealt rows before the section starts are computed.
  struct PrependingHost : engine::FormHost {
    void FieldRowsBuilt(FormEngine& e) override {
      engine::FieldDescriptor extra;
      extra.sR = QStringLiteral("А");
      extra.sE = QStringLiteral("Разделитель");
      e.fields.insert(e.fields.begin(), extra);
    }
    void ColumnRowsBuilt(FormEngine& e) override { columnsSeen = static_cast<int>(e.columns.size()); }
    int columnsSeen = -1;
  } host;
  FormEngine e(ThreeSectionProfile(), &host);
  e.BuildDescriptors();
  EXPECT_EQ(e.fields.size(), 4u);
  EXPECT_EQ(e.iRazdStart[2], 3);
  EXPECT_EQ(e.iRazdStart[3], 4);
  EXPECT_EQ(e.НомерЗакладки(QStringLiteral("а1")), 1);
  EXPECT_EQ(host.columnsSeen, 0);
}

// ---- The layout file ----

TEST(LayoutHeights, WithoutLayoutFileEveryHeightIsTheTables) {
  // Without a layout file, each height equals its table value iHr and each width equals iWtStart.
  const auto e = BuiltMainEngine();
  for (const auto& f : e->fields) EXPECT_EQ(f.iH, f.iHr) << f.sI.toStdString();
  for (const auto& c : e->columns) EXPECT_EQ(c.iWt, c.iWtStart) << c.sIt.toStdString();
}

// A height line needs the exact word "Размер" and three fields, and its key is compared without
// case. The value is read as a leading number, rounded half to even (2.5 → 2, 3.5 → 4, 2.6 → 3),
// and the last line wins. A value below 1 or not a number gives 1, and one above MostLayoutHeight
// is held to it. Both cases raise one message.
TEST(LayoutHeights, HeightLines) {
  const QString s = QStringLiteral("Размер");
  constexpr int kMost = -1;
  const struct Case {
    const char* what;
    std::vector<QStringList> lines;
    int row;
    int height;          // kMost: the most the page takes
    bool told = false;   // the value is named as not taken
  } cases[] = {
      {"key as written", {{s, "ТЛОФИО", "3"}}, kRowТЛОФИО, 3},
      {"key in lower case", {{s, "тлофио", "3"}}, kRowТЛОФИО, 3},
      {"first field in lower case", {{"размер", "ТЛОФИО", "3"}}, kRowТЛОФИО, 1},
      {"unknown key", {{s, "НетТакогоПоля", "3"}}, kRowТЛОФИО, 1},
      {"only two fields", {{s, "ТЛОФИО"}}, kRowТЛОФИО, 1},
      {"half goes to even", {{s, "ТЛОФИО", "2.5"}}, kRowТЛОФИО, 2},
      {"half goes to even, upwards", {{s, "ТЛОФИО", "3.5"}}, kRowТЛОФИО, 4},
      {"fraction rounds", {{s, "ТЛОФИО", "2.6"}}, kRowТЛОФИО, 3},
      {"leading number", {{s, "ТЛОФИО", "4строки"}}, kRowТЛОФИО, 4},
      {"last line wins", {{s, "ТЛОФИО", "3"}, {s, "ТЛОФИО", "6"}}, kRowТЛОФИО, 6},
      // A damaged file cannot break the page: heights stay within bounds.
      {"no number gives the least height", {{s, "ТЛОФИО", "нет"}}, kRowТЛОФИО, 1, true},
      {"zero gives the least height", {{s, "ТЛОФИО", "0"}}, kRowТЛОФИО, 1, true},
      {"negative gives the least height", {{s, "ТЛОФИО", "-7"}}, kRowТЛОФИО, 1, true},
      {"field height held to the page", {{s, "ТЛОФИО", "10000"}}, kRowТЛОФИО, kMost, true},
      {"huge number held", {{s, "ТЛОФИО", "1e300"}}, kRowТЛОФИО, kMost, true},
      {"grid height held to the page", {{s, "Робъекты", "10000"}}, kRowРобъекты, kMost, true},
      {"grid height taken", {{s, "Робъекты", "7"}}, kRowРобъекты, 7},
      {"grid height zero", {{s, "Робъекты", "0"}}, kRowРобъекты, 1, true},
  };
  for (const Case& c : cases) {
    LayoutFile file(c.lines);
    ASSERT_TRUE(file.ok());
    testing_ui::AnyMessageUi ui;
    const auto e = BuiltMainEngine();
    const engine::FieldDescriptor& f = e->fields[c.row];
    const int most = engine::MostLayoutHeight(f);
    EXPECT_EQ(f.iH, c.height == kMost ? most : c.height) << c.what;
    // Never more than a grid's 25 rows or a field's 50 lines.
    EXPECT_LE(most, c.row == kRowРобъекты ? 25 : 50) << c.what;
    ASSERT_EQ(ui.messages.size(), c.told ? 1u : 0u) << c.what;
    if (c.told)
      EXPECT_EQ(ui.messages[0].text, "Файл \"" + e->LayoutFilePath() + "\": высота поля \"" + c.lines.back().at(1) +
                                         "\" " + c.lines.back().at(2) + " не принята, взята " +
                                         QString::number(f.iH) + ".")
          << c.what;
    // iHr keeps the table's height whatever the file says.
    EXPECT_EQ(e->fields[c.row].iHr, c.row == kRowРобъекты ? 10 : 1) << c.what;
  }
}

// A width line has four fields; its first field is not compared unless it is "Размер". The table
// and column keys must match in case, and the column must belong to that table. Negative values,
// text, a decimal comma or 250 leave the table's 25; 0 is taken, and 30.5 rounds half to even to
// 30.
TEST(LayoutWidths, WidthLines) {
  const QString район = QStringLiteral("Район");
  const QString table = QStringLiteral("Робъекты");
  const QString column = QStringLiteral("РОНомер");
  const struct Case {
    const char* what;
    std::vector<QStringList> lines;
    int width;
  } cases[] = {
      {"width line", {{район, table, column, "30"}}, 30},
      {"section key is not compared", {{"Иное", table, column, "30"}}, 30},
      {"table key in another case", {{район, "робъекты", column, "30"}}, 25},
      {"column key in another case", {{район, table, "роНомер", "30"}}, 25},
      {"column of another table", {{район, table, "КОНомер", "30"}}, 25},
      {"unknown table", {{район, "НетТакой", column, "30"}}, 25},
      {"height word is never a width line", {{"Размер", table, column, "30"}}, 25},
      {"three fields", {{район, table, column}}, 25},
      {"second line wins", {{район, table, column, "30"}, {район, table, column, "40"}}, 40},
      {"hidden column width", {{район, table, column, "0"}}, 0},
      // Damaged widths leave the column as it is.
      {"not a number", {{район, table, column, "широко"}}, 25},
      {"negative", {{район, table, column, "-1"}}, 25},
      {"beyond the grid", {{район, table, column, "250"}}, 25},
      {"decimal comma", {{район, table, column, "2,5"}}, 25},
      {"fraction rounds half to even", {{район, table, column, "30.5"}}, 30},
  };
  for (const Case& c : cases) {
    LayoutFile file(c.lines);
    ASSERT_TRUE(file.ok());
    // A height line of four values names its height as not taken.
    testing_ui::AnyMessageUi ui;
    const auto e = BuiltMainEngine();
    EXPECT_EQ(e->columns[kColРОНомер].iWt, c.width) << c.what;
    // iWtStart keeps the table width, so a later load can compare against it.
    EXPECT_EQ(e->columns[kColРОНомер].iWtStart, 25) << c.what;
  }
}

// A column set to -1 keeps that marker when ЗагрузитьНастройкиТаблиц reads a width line for it.
TEST(LayoutWidths, FixedColumnKeepsItsMarker) {
  LayoutFile file({{QStringLiteral("Район"), QStringLiteral("Робъекты"), QStringLiteral("РОНомер"), "30"}});
  const auto e = BuiltMainEngine();
  e->columns[kColРОНомер].iWt = -1;
  e->ЗагрузитьНастройкиТаблиц();
  EXPECT_EQ(e->columns[kColРОНомер].iWt, -1);
}

// The upper-case file name is still read, so the lookup of the layout file ignores case.
TEST(LayoutWidths, FileNameIsFoundWithoutRegardToCase) {
  LayoutFile file({{QStringLiteral("Размер"), QStringLiteral("ТЛОФИО"), "3"}}, QStringLiteral("INITRV.TXT"));
  const auto e = BuiltMainEngine();
  EXPECT_EQ(e->fields[kRowТЛОФИО].iH, 3);
}

// TrimDictionaries drops the rows added after the build, back to the 542 compiled rows. A second
// call changes nothing.
TEST(Dictionaries, TrimCutsBackToTheCompiledRows) {
  const auto e = BuiltMainEngine();
  e->dictionary.push_back({"dFactor", "Ф1", "Ф1", ""});
  e->dictionary.push_back({"dFactor", "Ф2", "Ф2", ""});
  e->TrimDictionaries();
  ASSERT_EQ(e->dictionary.size(), 542u);
  EXPECT_EQ(e->dictionary.back().sIdSpr, QStringLiteral("dVibrat"));
  e->TrimDictionaries();
  EXPECT_EQ(e->dictionary.size(), 542u);
}

}  // namespace
