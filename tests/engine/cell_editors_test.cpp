// The floating cell editors, the column moves over the coded-address column,
// the small value operations and the window caption.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "common/scripted_ui.h"
#include "engine/form_engine.h"
#include "engine/value_ops.h"
#include "engine/window_caption.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_info.h"
#include "platform/text_box.h"

namespace {

using engine::FormEngine;

// Fixture with one engine on the main window profile. SetUp builds the descriptors before creating
// the editors on the fixture's window and the cell combos, because columnRow and CmT look columns
// up in e.columns.
class CellEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    e.BuildDescriptors();
    e.CreateCellEditors(&window);
    e.CreateCellCombos();
  }
  // Returns the index of the first column whose sIt equals the key by a linear scan, or -1 when no
  // column has it.
  int columnRow(const QString& key) const {
    for (int c = 0; c < static_cast<int>(e.columns.size()); ++c)
      if (e.columns[static_cast<size_t>(c)].sIt == key) return c;
    return -1;
  }
  QWidget window;
  FormEngine e{engine::MainWindowProfile()};
};

// УбратьКомбо must hide each shown editor: the text box, CmU2, the three ICm1 combos, CmT(0) and
// the unit column's CmT. It must also reset every restriction on the text box.
TEST_F(CellEditors, УбратьКомбоHidesEveryEditorAndFreesTheTextBox) {
  window.show();
  std::vector<QWidget*> editors = {e.txtEdit.data(), e.CmU2.data(), e.ICm1[1].data(), e.ICm1[2].data(),
                                   e.ICm1[3].data(), e.CmT(0)};
  const int p = columnRow(QStringLiteral("РОЕдиница"));
  ASSERT_NE(e.CmT(p), nullptr);
  editors.push_back(e.CmT(p));
  for (QWidget* w : editors) {
    ASSERT_NE(w, nullptr);
    w->show();
  }
  // Each restriction differs from the reset state, so the later checks show that УбратьКомбо
  // really put it back.
  e.txtEdit->setMaxLength(5);
  e.txtEdit->setEnabled(false);
  e.txtEdit->setReadOnly(true);
  e.УбратьКомбо();
  for (QWidget* w : editors) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(e.txtEdit->maxLength(), platform::kWholeText);
  EXPECT_TRUE(e.txtEdit->isEnabled());
  EXPECT_FALSE(e.txtEdit->isReadOnly());
}

// Kind 10 gives the column's own CmT combo. Kinds 1 and 3 give the matching ICm1 entry whatever
// the column. Kinds 4, 5, 7 and 0 fall back to CmU2, and so does kind 10 with column 9999, which
// has no CmT. No case yields null.
TEST_F(CellEditors, GetCellComboIsAlwaysACombo) {
  const int p = columnRow(QStringLiteral("РОЕдиница"));
  ASSERT_GE(p, 0);
  const struct {
    int kind;
    int c;
    QComboBox* expected;
  } cases[] = {
      {10, p, e.CmT(p)},       {1, 7, e.ICm1[1]},     {3, 0, e.ICm1[3]},  {4, p, e.CmU2},
      {5, 0, e.CmU2},          {7, p, e.CmU2},        {0, 0, e.CmU2},     {10, 9999, e.CmU2},
  };
  for (const auto& c : cases) EXPECT_EQ(e.GetCellCombo(c.kind, c.c), c.expected) << c.kind << " " << c.c;
}

// On a 4×5 grid, Cells clamps the row into 1..3 and the column into 1..4, so (0,0) becomes (1,1),
// (9,9) becomes (3,4) and (-5,4) becomes (1,4). GetCellIndex counts row × columns + column, so
// (2,3) gives 2·5+3 = 13.
TEST_F(CellEditors, CellsStaysWithinTheDataCells) {
  platform::FlexGrid grid;
  grid.setRows(4);
  grid.setCols(5);
  const struct {
    int row, col, wantRow, wantCol;
  } cases[] = {{0, 0, 1, 1}, {9, 9, 3, 4}, {2, 3, 2, 3}, {-5, 4, 1, 4}};
  for (const auto& c : cases) {
    FormEngine::Cells(&grid, c.row, c.col);
    EXPECT_EQ(grid.Row(), c.wantRow) << c.row;
    EXPECT_EQ(grid.Col(), c.wantCol) << c.col;
  }
  EXPECT_EQ(FormEngine::GetCellIndex(&grid, 2, 3), 13);
}

// СОАдресXML sits right after СОАдресОН. A right move from the readable column therefore lands two
// columns on, and a left move that stopped on the coded column goes back one more.
TEST_F(CellEditors, ColumnMovesStepOverTheCodedAddress) {
  const QString table = QStringLiteral("СООбъекты");
  const int row = e.НомерЗакладки(table);
  const int readable = e.НомерГрафы(table, QStringLiteral("СОАдресОН"));
  ASSERT_GT(readable, 0);
  ASSERT_EQ(e.НомерГрафы(table, QStringLiteral("СОАдресXML")), readable + 1);
  int columnsOfTable = 0;
  for (const auto& c : e.columns) columnsOfTable += c.sRt == table;
  platform::FlexGrid grid;
  // One column more than the table has, so the last column of the table can be reached.
  grid.setCols(columnsOfTable + 1);
  grid.setRows(3);
  const int n = engine::ElementIndex(2, row);  // a grid of instance 2

  grid.setCol(readable);
  e.СдвигВправоАдрес(&grid, n);
  EXPECT_EQ(grid.Col(), readable + 2);
  grid.setCol(readable + 1);  // the caller moved one left onto the hidden column
  e.СдвигВлевоАдрес(&grid, n);
  EXPECT_EQ(grid.Col(), readable);
  e.СдвигВлевоАдрес(&grid, n);  // not on the hidden column: no move
  EXPECT_EQ(grid.Col(), readable);

  // Away from the address pair, a right move goes to the next column only.
  grid.setCol(1);
  e.СдвигВправоАдрес(&grid, n);
  EXPECT_EQ(grid.Col(), 2);
  // From the last column, a right move leaves the column where it is.
  grid.setCol(grid.Cols() - 1);
  e.СдвигВправоАдрес(&grid, n);
  EXPECT_EQ(grid.Col(), grid.Cols() - 1) << "beyond the last column the grid refuses";
}

// UndoEdit takes back "abc" typed into the combo's line edit, leaving the text empty. It accepts
// null.
TEST_F(CellEditors, UndoTakesBackTheTypingOfTheActiveCombo) {
  QComboBox combo(&window);
  combo.setEditable(true);
  combo.lineEdit()->insert(QStringLiteral("abc"));
  FormEngine::UndoEdit(&combo);
  EXPECT_EQ(combo.currentText(), QString());
  FormEngine::UndoEdit(nullptr);  // nothing active: nothing happens
}

// ScriptedUi expects exactly this message. The text shown must also contain the chosen file's
// name.
TEST_F(CellEditors, ChoosingAnXmlDocumentSaysItIsNotAvailable) {
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Загрузка документа из файла XML пока не поддерживается"));
  FormEngine::ImportXMLFile(QStringLiteral("/tmp/реестр.xml"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("реестр.xml")));
}

// СкобкиУбрать strips only when '<' and '>' are the very first and last characters, so text with
// surrounding blanks comes back unchanged. ЕстьСкобки still reports brackets there, so it looks
// past blanks, tabs and line ends.
TEST(ValueOps, Brackets) {
  EXPECT_EQ(engine::СкобкиДобавить(QStringLiteral("a")), QStringLiteral("<a>"));
  const struct {
    const char* v;
    const char* removed;
    bool has;
  } cases[] = {{"<a>", "a", true}, {"<>", "", true}, {" <a>", " <a>", true}, {" <a> ", " <a> ", true},
               {"<", "<", false},  {"a>", "a>", false}, {"\t<a>\r\n", "\t<a>\r\n", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::СкобкиУбрать(QString::fromUtf8(c.v)), QString::fromUtf8(c.removed)) << c.v;
    EXPECT_EQ(engine::ЕстьСкобки(QString::fromUtf8(c.v)), c.has) << c.v;
  }
}

// The extension is cut at the last dot ("a.b.c" gives "a.b"), but a trailing dot stays. The name
// from the path is the text after the last backslash or slash. It is empty when there is no
// separator or when the path ends with one.
TEST(ValueOps, FileNames) {
  const struct {
    const char* t;
    const char* withoutExtension;
    const char* fromPath;
  } cases[] = {{"C:\\Папка\\док.txt", "C:\\Папка\\док", "док.txt"},
               {"док.", "док.", ""},
               {"док", "док", ""},
               {"док.txt", "док", ""},
               {"C:\\Папка\\", "C:\\Папка\\", ""},
               {"/home/u/a.b.c", "/home/u/a.b", "a.b.c"}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::GetFileNameWithoutExtension(QString::fromUtf8(c.t)), QString::fromUtf8(c.withoutExtension)) << c.t;
    EXPECT_EQ(engine::GetFileNameFromPath(QString::fromUtf8(c.t)), QString::fromUtf8(c.fromPath)) << c.t;
  }
}

// ReplaceMarkers rewrites only the lower-case <sqrt>, and it changes the string passed in as well
// as returning it.
TEST(ValueOps, MarkersAndFileNameCheck) {
  QString t = QStringLiteral("x<sqrt>y<SQRT>");
  EXPECT_EQ(engine::ReplaceMarkers(t), QStringLiteral("x{sqrt}y<SQRT>"));
  EXPECT_EQ(t, QStringLiteral("x{sqrt}y<SQRT>"));

  // found starts non-empty to show that each call overwrites it.
  QString found = QStringLiteral("old");
  // The forbidden characters < > | ; * and " are all removed. found reports '<' here and '"'
  // below, while ';' and '*' alone leave it empty.
  EXPECT_EQ(engine::editПроверкаИмениФайла(QStringLiteral("a<b>c|d;e"), found), QStringLiteral("abcde"));
  EXPECT_EQ(found, QStringLiteral("<"));
  EXPECT_EQ(engine::editПроверкаИмениФайла(QStringLiteral("отчет;"), found), QStringLiteral("отчет"));
  EXPECT_EQ(found, QString());
  EXPECT_EQ(engine::editПроверкаИмениФайла(QStringLiteral("a*b\"c"), found), QStringLiteral("abc"));
  EXPECT_EQ(found, QStringLiteral("\""));
}

// Values sit in columns 1 and 5 of row 1. With the short flag the row counts as empty because
// those columns are not read. A row equal to the row count is reported as not empty, and a null
// grid as empty.
TEST(ValueOps, EmptyRow) {
  platform::FlexGrid grid;
  grid.setRows(3);
  grid.setCols(7);
  grid.setTextMatrix(1, 5, QStringLiteral("x"));
  grid.setTextMatrix(1, 1, QStringLiteral("y"));
  EXPECT_TRUE(engine::Пустая(&grid, 1, true)) << "columns 1 and 5 are not read with the short flag";
  EXPECT_FALSE(engine::Пустая(&grid, 1, false));
  EXPECT_FALSE(engine::Пустая(&grid, 3, true)) << "a row equal to the row count";
  EXPECT_TRUE(engine::Пустая(nullptr, 1, true));
}

// The caption takes the name after the last backslash or slash, trimmed, adds '*' when modified,
// then " - " and the program title and version. A blank or empty name gives just the title and
// version, even when modified.
TEST(WindowCaption, NameAndModifiedMark) {
  const QString tail = platform::programTitle() + u' ' + platform::versionText();
  const struct {
    const char* name;
    bool modified;
    const char* head;
  } cases[] = {{"D:\\Оценка\\Реестр 1", false, "Реестр 1 - "},
               {"D:\\Оценка\\Реестр 1", true, "Реестр 1* - "},
               {"/home/u/Реестр 2", false, "Реестр 2 - "},
               {"  Реестр.trv ", false, "Реестр.trv - "},
               {"   ", true, ""},
               {"", false, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(engine::WindowCaptionText(QString::fromUtf8(c.name), c.modified), QString::fromUtf8(c.head) + tail)
        << c.name;
}

}  // namespace
