// The grids of the record editor, through the real window offscreen: which
// cell editor each in-cell kind gets and what it writes, the nested records
// kept in a grid row, and the tables of row, clipboard and symbol cases that
// the main window's grids pass too (one table, two hosts).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/context_menu.h"
#include "common/scripted_ui.h"
#include "editing/editing_test_support.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "sections/symbol_insertion.h"

namespace {

using platform::MsgAnswer;
using recordeditor::frmMDMulti;

// Status texts that the hosts' status line is compared with after a successful paste, a copy, and
// a copy that had nothing to copy. kExtend is the question a paste asks; every PasteIntoGrid call
// below is preceded by answering it.
const QString kPasteDone = QStringLiteral("Вставка успешно выполнена.");
const QString kCopyDone = QStringLiteral("Копирование в буфер обмена выполнено.");
const QString kCopyNotDone = QStringLiteral("Копирование в буфер обмена не выполнено.");
const QString kExtend = QStringLiteral("Расширить выделенную область?");

// A record editor of the customers' record, its grid of persons shown:
// family name, first name, patronymic, the identity record's summary (kind
// 20) and the hidden column that keeps that record.
struct Clients {
  // Members are initialised in declaration order, so w must come first: e and grids are references
  // taken from the window.
  frmMDMulti w{record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики"))};
  engine::FormEngine& e = w.Engine();
  editing::GridEditing& grids = w.Commands()->Grids();
  // n is the grid's element index and stays -1 until the constructor finds it. grid stays null if
  // that element is not a FlexGrid, which the tests assert before using it.
  int n = -1;
  platform::FlexGrid* grid = nullptr;

  Clients() {
    // The window is shown at a fixed size because shownEditor judges editors by isVisible, which
    // is false for every widget of a hidden window.
    w.resize(1000, 700);
    w.show();
    // The grid is found through the bookmark number of the Clients/Person field, passed with 1 to
    // ElementIndex.
    n = engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("Clients/Person")));
    grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
  }
  // Makes (r, c) the current cell and then calls FG_Click as a user's click would, which places
  // the matching cell editor over that cell. Focus is given to the grid first, as a real click
  // gives it.
  void click(int r, int c) {
    grid->setFocus();
    grid->setRow(r);
    grid->setCol(c);
    grids.FG_Click(n);
  }
  // Maps a table column of this grid to the index of its descriptor in e.columns, through the
  // grid's element row.
  int column(int col) const { return e.GetTableColumn(engine::ElementRow(n), col); }
  // Gathers the candidate cell editors: the text box, the date edit, CmU2, ICm1 entries 1 to 3 and
  // each combo in cmT_. It returns the one that is visible, or null if none is, and fails the test
  // if two are visible at once.
  QWidget* shownEditor() const {
    std::vector<QWidget*> all = {e.txtEdit, e.DTEdit, e.CmU2};
    for (int i = 1; i <= 3; ++i) all.push_back(e.ICm1[static_cast<size_t>(i)]);
    for (const auto& [c, combo] : e.cmT_) all.push_back(combo);
    QWidget* shown = nullptr;
    for (QWidget* ed : all)
      if (ed && ed->isVisible()) {
        EXPECT_EQ(shown, nullptr) << "one editor at a time";
        shown = ed;
      }
    return shown;
  }
};

// ---------------------------------------------------------- in-cell kinds

TEST(RecordCellKinds, EachKindGetsItsEditor) {
  // ScriptedUi is declared before the window so that it is destroyed after it and still answers
  // any message the window shows while closing.
  testing_ui::ScriptedUi ui;
  Clients d;
  ASSERT_NE(d.grid, nullptr);
  // Six columns at least: column 0 holds the row numbers, then come the five described above.
  ASSERT_GE(d.grid->Cols(), 6);
  struct Case {
    const char* kind;
    const char* recordKind;  // the column's idCST
    const char* editor;
    bool readOnly;
  };
  // Each case sets column 1's ICm kind and idCST and names the editor that must appear. Empty and
  // 0 get the text box, 30 the date edit, 1 to 3 ICm1, 4, 5 and 7 CmU2, and 10 CmT. Kind 20 gets a
  // text box that is read-only only when a record kind is set, so {"20","GroupSnils"} is read-only
  // and {"20",""} is writable.
  const Case cases[] = {
      {"", "", "txtEdit", false},       {"0", "", "txtEdit", false},   {"20", "GroupSnils", "txtEdit", true},
      {"20", "", "txtEdit", false},     {"30", "", "DTEdit", false},   {"1", "", "ICm1", false},
      {"2", "", "ICm1", false},         {"3", "", "ICm1", false},      {"4", "", "CmU2", false},
      {"5", "", "CmU2", false},         {"10", "", "CmT", false},      {"7", "", "CmU2", false},
  };
  // col is a reference into e.columns, so each case changes the live descriptor. CreateCellCombos
  // is then rerun so that the combo editors match the new kind.
  engine::ColumnDescriptor& col = d.e.columns[static_cast<size_t>(d.column(1))];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    col.ICm = QString::fromLatin1(c.kind);
    col.idCST = QString::fromLatin1(c.recordKind);
    d.e.CreateCellCombos();
    // Clicking another cell and then (1,1) makes FG_Click choose the editor afresh for the changed
    // column, instead of leaving the previous case's editor in place.
    d.click(2, 2);
    d.click(1, 1);
    QWidget* ed = d.shownEditor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->objectName(), QString::fromLatin1(c.editor));
    // The read-only flag is checked only when the shown editor is a QLineEdit; for the combo and
    // date editors the case's flag is ignored.
    if (auto* t = qobject_cast<QLineEdit*>(ed)) {
      EXPECT_EQ(t->isReadOnly(), c.readOnly);
    }
  }
}

TEST(RecordCellKinds, EnteringAndCommittingWriteTheCell) {
  testing_ui::ScriptedUi ui;
  Clients d;
  // Column 2 is made a date column so that moving to (1,2) shows DTEdit.
  engine::ColumnDescriptor& second = d.e.columns[static_cast<size_t>(d.column(2))];
  second.ICm = QStringLiteral("30");
  d.grid->setTextMatrix(1, 1, QStringLiteral("Иванов"));

  d.click(1, 1);  // text: the cell's text, all selected; typing writes through
  EXPECT_EQ(d.e.txtEdit->text(), QStringLiteral("Иванов"));
  EXPECT_EQ(d.e.txtEdit->selectedText(), QStringLiteral("Иванов"));
  // insert replaces the selected text, so the cell at once holds the new name with its two
  // trailing blanks. The write marks the record unsaved and adds " *" to the title.
  d.e.txtEdit->insert(QStringLiteral("Петров  "));  // typing over the selection
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("Петров  "));
  EXPECT_TRUE(d.w.NoSave());
  EXPECT_TRUE(d.w.windowTitle().endsWith(QStringLiteral(" *")));

  d.click(1, 2);  // leaving cleaned the text; an empty date cell stays empty until changed
  // The trailing blanks were trimmed on leaving: "Петров  " became "Петров".
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("Петров"));
  EXPECT_EQ(d.shownEditor(), d.e.DTEdit.data());
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QString());
  // A date chosen in DTEdit reaches the cell only when the editor is left. It is written with a
  // two-digit day and month and a four-digit year.
  d.e.DTEdit->setDate(QDate(2021, 2, 1));
  d.click(1, 3);
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QStringLiteral("01.02.2021"));
  d.click(1, 2);  // a date cell opens on its date
  EXPECT_EQ(d.e.DTEdit->date(), QDate(2021, 2, 1));
}

// Escape is the record editor's close key: in a cell editor it first takes
// an edit back, and closes only when there is none.
TEST(RecordCellKinds, EscapeTakesACellsEditBackBeforeItCloses) {
  testing_ui::ScriptedUi ui;
  Clients d;
  QApplication::setActiveWindow(&d.w);
  d.grid->setTextMatrix(1, 1, QStringLiteral("Иванов"));
  d.click(1, 1);
  // Typing Z over the selected text writes it through to the cell. The first Escape restores the
  // original text in both the cell and the editor, and the window stays open.
  QTest::keyClicks(d.e.txtEdit, QStringLiteral("Z"));
  QTest::keyClick(d.e.txtEdit, Qt::Key_Escape);
  EXPECT_TRUE(d.w.isVisible());
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("Иванов"));
  EXPECT_EQ(d.e.txtEdit->text(), QStringLiteral("Иванов"));
  // The second Escape has no edit left to take back, so it takes the close path, which asks to
  // save. Cancel keeps the window open and the cell as it was.
  ui.expectMessage(QStringLiteral("Сведения не были сохранены. Сохранить?"), MsgAnswer::Cancel);
  QTest::keyClick(d.e.txtEdit, Qt::Key_Escape);
  EXPECT_TRUE(d.w.isVisible());
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("Иванов"));
}

// ------------------------------------------------------- nested records

TEST(RecordNestedRows, DeleteClearsTheSummaryAndTheKeptRecordTogether) {
  testing_ui::ScriptedUi ui;
  Clients d;
  // Column 4 holds the shown summary and column 5 its hidden twin, which holds the kept record's
  // XML.
  d.grid->setTextMatrix(1, 1, QStringLiteral("Иванов"));
  d.grid->setTextMatrix(1, 4, QStringLiteral("СНИЛС 123"));
  d.grid->setTextMatrix(1, 5, QStringLiteral("<GroupSnils/>"));
  d.click(1, 4);
  ASSERT_TRUE(d.e.txtEdit->isVisible());
  EXPECT_TRUE(d.e.txtEdit->isReadOnly());
  const QString ask = QStringLiteral("Очистить сведения для печатного и электронного документа в данной строке?");
  // Delete asks before it clears anything, and No leaves both columns untouched. Backspace asks
  // the same question; Yes clears the summary and its twin together, leaves the family name in
  // column 1, and marks the record unsaved.
  ui.expectMessage(ask, MsgAnswer::No);
  QTest::keyClick(d.e.txtEdit, Qt::Key_Delete);
  EXPECT_EQ(d.grid->TextMatrix(1, 4), QStringLiteral("СНИЛС 123"));
  EXPECT_EQ(d.grid->TextMatrix(1, 5), QStringLiteral("<GroupSnils/>"));
  ui.expectMessage(ask, MsgAnswer::Yes);
  QTest::keyClick(d.e.txtEdit, Qt::Key_Backspace);
  EXPECT_EQ(d.grid->TextMatrix(1, 4), QString());
  EXPECT_EQ(d.grid->TextMatrix(1, 5), QString());
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("Иванов"));
  EXPECT_TRUE(d.w.NoSave());
}

TEST(RecordNestedRows, TypingOrADoubleClickOpensTheRowsRecord) {
  testing_ui::ScriptedUi ui;
  Clients d;
  d.w.RenumberAllGrids();  // colours the nested records' cells
  QStringList titles;
  // Queues a look at the modal window for when the event loop next runs. Its title, sRVers,
  // rowMain and whether kMain equals this grid's n are joined with '|' and recorded, then the
  // window is closed. Queuing is needed because the modal editor blocks the key or click that
  // opens it until it is closed. If no modal window is open, nothing is recorded.
  const auto closeNested = [&] {
    QTimer::singleShot(0, [&] {
      auto* opened = qobject_cast<frmMDMulti*>(QApplication::activeModalWidget());
      if (!opened) return;
      titles << opened->windowTitle() + u'|' + opened->Parameters().sRVers + u'|' +
                    QString::number(opened->Parameters().rowMain) + u'|' +
                    QString::number(opened->Parameters().kMain == d.n);
      opened->close();
    });
  };
  d.click(1, 4);
  closeNested();
  // A letter typed into the read-only summary opens the row's record instead of writing the letter
  // into the cell.
  QTest::keyClick(d.e.txtEdit, Qt::Key_A);
  EXPECT_EQ(d.grid->TextMatrix(1, 4), QString()) << "the summary is not typed into";
  d.click(1, 4);
  closeNested();
  QTest::mouseDClick(d.e.txtEdit, Qt::LeftButton);
  d.click(1, 4);
  QTest::keyClick(d.e.txtEdit, Qt::Key_C, Qt::ControlModifier);  // copying opens nothing
  d.click(1, 1);
  QTest::mouseDClick(d.e.txtEdit, Qt::LeftButton);  // an ordinary cell: nothing
  // The expected entry joins the window title, ending in column 4's caption, with GroupSnils, row
  // 1, and a kMain that matches. Exactly two entries are expected, from the typing and from the
  // first double click, so Ctrl+C and the double click in column 1 opened nothing.
  const QString row = QStringLiteral("Заказчики - Физические лица - строка 1 - ") + d.grid->TextMatrix(0, 4) +
                      QStringLiteral("|GroupSnils|1|1");
  EXPECT_EQ(titles, (QStringList{row, row}));
}

TEST(RecordNestedRows, RowsAddedByAPasteGetTheNestedRecordsColour) {
  testing_ui::ScriptedUi ui;
  Clients d;
  d.click(1, 1);
  d.grid->setFocus();
  ui.expectMessage(kExtend, MsgAnswer::Yes);
  // Three lines pasted at row 1, with Yes to extending, fill rows 1 to 3 of column 1, so the grid
  // grows to 4 rows counting the header.
  d.grids.PasteIntoGrid(d.grid, d.grid, QStringLiteral("a\r\nb\r\nc"));
  ASSERT_EQ(d.grid->Rows(), 4);
  // Row 3, added by the paste, gets the nested-record colour in column 4. An ordinary column has
  // no colour of its own, which reads as an invalid QColor.
  EXPECT_EQ(d.grid->CellBackColor(3, 4), QColor(0xFF, 0xC0, 0x80));
  EXPECT_FALSE(d.grid->CellBackColor(3, 1).isValid());
}

TEST(RecordNestedRows, ARowsRecordIsFilledSavedIntoTheRowAndReadBack) {
  testing_ui::ScriptedUi ui;
  Clients d;
  d.grid->setTextMatrix(1, 1, QStringLiteral("Иванов"));
  // Queues act to run on the modal record editor once the event loop turns. The keyRed button that
  // opens that editor does not return until it closes, so the action must be queued before the
  // click.
  const auto inNested = [](std::function<void(frmMDMulti&)> act) {
    QTimer::singleShot(0, [act] {
      if (auto* opened = qobject_cast<frmMDMulti*>(QApplication::activeModalWidget())) act(*opened);
    });
  };
  // Finds the SNILS line edit in the nested editor through the bookmark number of
  // GroupSnils/SNILS.
  const auto snils = [](frmMDMulti& w) {
    return qobject_cast<QLineEdit*>(
        w.Engine().Элемент(engine::ElementIndex(1, w.Engine().НомерЗакладки("GroupSnils/SNILS")), engine::kRoleValue));
  };
  d.click(1, 4);
  inNested([&](frmMDMulti& w) {
    snils(w)->setText(QStringLiteral("11223344595"));
    // SaveAndClose(true) writes the nested record back into the row: the summary goes to column 4
    // and the XML to column 5.
    w.SaveAndClose(true);
  });
  // keyRed opens the current row's record modally, and the queued action runs inside it.
  d.w.Commands()->Toolbar1_ButtonClick(QStringLiteral("keyRed"));
  EXPECT_FALSE(d.grid->TextMatrix(1, 4).isEmpty()) << "the row shows the record's one-line summary";
  EXPECT_FALSE(d.grid->TextMatrix(1, 4).contains(u'\n'));
  EXPECT_TRUE(d.grid->TextMatrix(1, 5).contains(QStringLiteral("11223344595"))) << "the hidden twin keeps the XML";
  EXPECT_TRUE(d.w.NoSave());

  QString reread;
  // A second open must read the record back from the row's hidden twin; the editor is closed
  // without saving.
  d.click(1, 4);
  inNested([&](frmMDMulti& w) {
    reread = snils(w)->text();
    w.close();
  });
  d.w.Commands()->Toolbar1_ButtonClick(QStringLiteral("keyRed"));
  EXPECT_EQ(reread, QStringLiteral("11223344595"));
}

TEST(RecordNestedRows, ATableWithoutAKeptRecordRefuses) {
  testing_ui::ScriptedUi ui;
  Clients d;
  // With column 5's idCST cleared, the row's record kind is gone, so EditGridRecord shows its
  // refusal message instead of opening a record.
  d.e.columns[static_cast<size_t>(d.column(5))].idCST.clear();
  d.click(1, 1);
  ui.expectMessage(QStringLiteral("Извините, но для данного показателя редактирование не предусмотрено."));
  d.w.Commands()->EditGridRecord();
}

// ------------------------------------------------ one table, two hosts

// A grid of either window with what the cases need of it: two adjacent
// plain text columns from c1, and a shown column whose hidden twin follows it.
struct GridUnderTest {
  // The pointers belong to the host test, which must keep the engine, the editing and the symbol
  // objects alive while a case runs.
  engine::FormEngine* e = nullptr;
  editing::GridEditing* editing = nullptr;
  sections::SymbolInsertion* symbols = nullptr;
  platform::FlexGrid* grid = nullptr;
  int n = -1;
  // c1 is the first of two adjacent plain text columns; pair is the shown column, and its twin
  // sits at pair + 1.
  int c1 = 1;
  int pair = 0;
  // Host-specific accessors: the status text, the unsaved flag, and clearing that flag.
  std::function<QString()> status;
  std::function<bool()> modified;
  std::function<void()> unmark;

  // Rows of "plain|plain|shown|twin"; every other cell empty.
  void fill(const QStringList& rows) {
    // One header row plus one row per entry; kThreeRows gives 4 rows. Each entry must split into
    // at least four '|' parts. Every cell from column 1 on is blanked first, so nothing from an
    // earlier fill or case remains.
    grid->setRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
      for (int c = 1; c < grid->Cols(); ++c) grid->setTextMatrix(r + 1, c, QString());
      const QStringList cells = rows[r].split(u'|');
      const int at[] = {c1, c1 + 1, pair, pair + 1};
      for (int k = 0; k < 4; ++k) grid->setTextMatrix(r + 1, at[k], cells[k]);
    }
    // Column 0 is renumbered by the engine, so row numbers match the new row count.
    int index = -1;
    e->ПронумероватьСтроки(grid, index);
  }
  // Reads rows 1 onward back in the same four-part form that fill takes. An empty row reads "|||".
  QStringList texts() const {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
      out << QStringList{grid->TextMatrix(r, c1), grid->TextMatrix(r, c1 + 1), grid->TextMatrix(r, pair),
                         grid->TextMatrix(r, pair + 1)}
                 .join(u'|');
    return out;
  }
  // Sets the current cell (r1,c1) and extends the selection to (r2,c2) without calling FG_Click,
  // so no cell editor is placed. The parameter c1 hides the member c1 inside this method.
  void select(int r1, int c1, int r2, int c2) {
    grid->setFocus();
    grid->setRow(r1);
    grid->setCol(c1);
    grid->setRowSel(r2);
    grid->setColSel(c2);
  }
  // Same as Clients::click: the cell is made current, then FG_Click places its editor.
  void click(int r, int c) {
    grid->setFocus();
    grid->setRow(r);
    grid->setCol(c);
    editing->FG_Click(n);
  }
};

// name is shown through SCOPED_TRACE. run gets a grid filled with kThreeRows and marked
// unmodified, together with the host's scripted UI.
struct GridCase {
  const char* name;
  std::function<void(GridUnderTest&, testing_ui::ScriptedUi&)> run;
};

// Plain, plain, shown, hidden twin.
const QStringList kThreeRows = {"a|b|P1|X1", "c|d|P2|X2", "e|f|P3|X3"};

// Built on the first call and shared by both host tests, so each case runs once on the main
// window's grid and once on the record editor's grid.
const std::vector<GridCase>& gridCases() {
  static const std::vector<GridCase> cases = {
      {"inserting a row",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // Inserting at row 2 pushes the old rows 2 and 3 down and leaves an empty row.
         // Renumbering then makes row 4 read 4.
         g.select(2, g.c1, 2, g.c1);
         ui.expectMessage(QStringLiteral("Вставить одну строку"), MsgAnswer::Yes);
         g.editing->ВставитьСтроку(false, nullptr);
         EXPECT_EQ(g.texts(), (QStringList{"a|b|P1|X1", "|||", "c|d|P2|X2", "e|f|P3|X3"}));
         EXPECT_EQ(g.grid->TextMatrix(4, 0), QStringLiteral("4"));
         EXPECT_TRUE(g.modified());
       }},
      {"deleting the shown cell pulls its twin up with it",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // Answering No to the one-row question deletes within the column instead. The shown cell
         // and its twin shift up together, the last row's pair empties, and the plain columns stay
         // as they were.
         g.select(1, g.pair, 1, g.pair);
         ui.expectMessage(QStringLiteral("Удалить одну строку"), MsgAnswer::No);
         EXPECT_TRUE(g.editing->УдалитьСтроку(false));
         EXPECT_EQ(g.texts(), (QStringList{"a|b|P2|X2", "c|d|P3|X3", "e|f||"}));
       }},
      {"deleting two whole rows",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // A selection from column 1 to the last column, across rows 1 and 2, counts as whole
         // rows. Only "e|f|P3|X3" is left, renumbered 1.
         g.select(1, 1, 2, g.grid->Cols() - 1);
         ui.expectMessage(QStringLiteral("Удалить строки - нажмите \"Ok\""), MsgAnswer::Ok);
         EXPECT_TRUE(g.editing->УдалитьСтроку(false));
         EXPECT_EQ(g.texts(), QStringList{"e|f|P3|X3"});
         EXPECT_EQ(g.grid->TextMatrix(1, 0), QStringLiteral("1"));
       }},
      {"pasting a block at the current cell",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // Tabs separate columns and CR LF separates rows, so the 2-by-2 block overwrites rows 2
         // and 3 of the two plain columns and leaves the pair untouched.
         g.select(2, g.c1, 2, g.c1);
         ui.expectMessage(kExtend, MsgAnswer::Yes);
         g.editing->PasteIntoGrid(g.grid, g.grid, QStringLiteral("p\tq\r\nr\ts"));
         EXPECT_EQ(g.texts(), (QStringList{"a|b|P1|X1", "p|q|P2|X2", "r|s|P3|X3"}));
         EXPECT_EQ(g.status(), kPasteDone);
       }},
      {"a block ending with a line break adds no row and blanks nothing",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // With both a CR LF and a lone LF ending, the trailing break is not read as a further
         // empty row. Row 3 gets p|q, no fourth row appears, and no cell is blanked.
         for (const char* text : {"p\tq\r\n", "p\tq\n"}) {
           g.fill(kThreeRows);
           g.select(3, g.c1, 3, g.c1);
           ui.expectMessage(kExtend, MsgAnswer::Yes);
           g.editing->PasteIntoGrid(g.grid, g.grid, QString::fromLatin1(text));
           EXPECT_EQ(g.texts(), (QStringList{"a|b|P1|X1", "c|d|P2|X2", "p|q|P3|X3"})) << text;
         }
         g.fill(kThreeRows);
         g.select(1, g.c1, 1, g.c1);
         ui.expectMessage(kExtend, MsgAnswer::Yes);
         g.editing->PasteIntoGrid(g.grid, g.grid, QStringLiteral("p\tq\nr\ts"));  // LF alone separates rows
         EXPECT_EQ(g.texts(), (QStringList{"p|q|P1|X1", "r|s|P2|X2", "e|f|P3|X3"}));
       }},
      {"a line break inside a pasted cell is one blank, as the save keeps it",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // A quoted cell follows tab-separated quoting: doubled quotes become one quote, and a
         // line break inside the quotes becomes a blank.
         g.select(1, g.c1, 1, g.c1);
         ui.expectMessage(kExtend, MsgAnswer::Yes);
         g.editing->PasteIntoGrid(g.grid, g.grid,
                                  QStringLiteral("G1\t\"Жилые \"\"дома\"\"\nмногоэтажные\"\r\n"));
         EXPECT_EQ(g.texts().front(), QStringLiteral("G1|Жилые \"дома\" многоэтажные|P1|X1"));
         g.select(2, g.c1, 2, g.c1);
         ui.expectMessage(kExtend, MsgAnswer::Yes);
         // Each break inside quotes becomes one blank, whether CR LF or a lone CR: two CR LFs in
         // "a..b" give "a  b" with two blanks.
         g.editing->PasteIntoGrid(g.grid, g.grid, QStringLiteral("\"a\r\n\r\nb\"\t\"c\rd\""));
         EXPECT_EQ(g.texts().at(1), QStringLiteral("a  b|c d|P2|X2"));
         EXPECT_EQ(g.status(), kPasteDone);
       }},
      {"copying a block and one cell",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // A confirmed block copies as tab-separated columns and CR LF rows, with no trailing
         // break. A single current cell is copied without asking. An empty cell copies nothing:
         // the clipboard keeps the earlier text and the status reports the copy as not done.
         g.select(1, g.c1, 2, g.c1 + 1);
         ui.expectMessage(QStringLiteral("Скопировать все выделенные ячейки"), MsgAnswer::Yes);
         g.editing->CopyClipboard(g.grid, g.grid);
         EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\r\nc\td"));
         g.select(3, g.c1 + 1, 3, g.c1 + 1);  // the grid in focus, no editor: the cell itself
         g.editing->CopyClipboard(g.grid, g.grid);
         EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("f"));
         EXPECT_EQ(g.status(), kCopyDone);
         g.grid->setTextMatrix(3, g.c1 + 1, QString());
         g.editing->CopyClipboard(g.grid, g.grid);
         EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("f")) << "nothing copied, nothing lost";
         EXPECT_EQ(g.status(), kCopyNotDone);
       }},
      {"a right click in the cell editor and its paste: as Ctrl+V does there",
       [](GridUnderTest& g, testing_ui::ScriptedUi&) {
         // The context menu's paste puts the clipboard at the caret, as Ctrl+V does. With the
         // caret after "e", the cell becomes "eZ".
         QGuiApplication::clipboard()->setText(QStringLiteral("Z"));
         QApplication::processEvents();  // the window is laid out before the user clicks in it
         g.click(3, g.c1);
         g.e->txtEdit->setCursorPosition(1);
         ASSERT_TRUE(testing_menu::ChooseFromContextMenu(g.e->txtEdit, testing_menu::PasteItem()));
         EXPECT_EQ(g.grid->TextMatrix(3, g.c1), QStringLiteral("eZ"));
         EXPECT_EQ(g.status(), kPasteDone);
         EXPECT_TRUE(g.modified());
       }},
      {"a pasted text longer than its column stays whole, for the column's check to name",
       [](GridUnderTest& g, testing_ui::ScriptedUi&) {
         // Column 1 is a text column with a length in both windows.
         const engine::ColumnDescriptor& col =
             g.e->columns[static_cast<size_t>(g.e->GetTableColumn(engine::ElementRow(g.n), 1))];
         // An empty iNm and a positive kolSimvT show that column 1 is a text column with a length
         // limit.
         ASSERT_TRUE(col.iNm.isEmpty());
         const int most = col.kolSimvT.toInt();
         ASSERT_GT(most, 0);
         // The 23-character phrase repeats most/10+1 times, so the text always exceeds the limit.
         // For example, with most 50 it repeats 6 times, giving 138 characters plus the 7 of the
         // ending.
         const QString text =
             QStringLiteral("Жилой дом № 5, кв. 12; ").repeated(most / 10 + 1) + QStringLiteral("«конец»");
         ASSERT_GT(text.size(), most);
         QGuiApplication::clipboard()->setText(text);
         QApplication::processEvents();  // the window is laid out before the user clicks in it
         g.grid->setTextMatrix(3, 1, QString());
         g.click(3, 1);
         ASSERT_TRUE(testing_menu::ChooseFromContextMenu(g.e->txtEdit, testing_menu::PasteItem()));
         EXPECT_EQ(g.grid->TextMatrix(3, 1), text);
         EXPECT_EQ(g.status(), kPasteDone);
         // Typing more is refused as before; leaving keeps the paste.
         g.e->txtEdit->end(false);
         QTest::keyClicks(g.e->txtEdit, QStringLiteral("!"));
         g.click(1, 1);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), text);
       }},
      {"a cell longer than a line box's usual 32767 characters is edited whole",
       [](GridUnderTest& g, testing_ui::ScriptedUi&) {
         // 4 + 39990 + 6 = 40000 characters, more than QLineEdit's default maxLength of 32767. The
         // editor must hold all of it, and a Backspace at the end must shorten the cell by exactly
         // one.
         const QString text = QStringLiteral("Док ") + QString(39990, u'д') + QStringLiteral(" КОНЕЦ");
         g.grid->setTextMatrix(3, g.c1, text);
         g.click(3, g.c1);
         EXPECT_EQ(g.e->txtEdit->text().size(), text.size());
         QTest::keyClick(g.e->txtEdit, Qt::Key_End);
         QTest::keyClick(g.e->txtEdit, Qt::Key_Backspace);
         g.click(1, g.c1);
         EXPECT_EQ(g.grid->TextMatrix(3, g.c1).size(), text.size() - 1);
         EXPECT_TRUE(g.grid->TextMatrix(3, g.c1) == text.chopped(1));
       }},
      {"Escape gives back a text longer than its column, whole, in the cell and the editor",
       [](GridUnderTest& g, testing_ui::ScriptedUi&) {
         // The cell holds most + 5 characters. Typing Z replaces the selected text in the cell.
         // Escape must restore the over-long text whole, in the cell and in the editor, selected
         // again, and leaving must keep it.
         const int most = g.e->columns[static_cast<size_t>(g.e->GetTableColumn(engine::ElementRow(g.n), 1))].kolSimvT.toInt();
         ASSERT_GT(most, 0);
         const QString text = QString(most, u'Ж') + QStringLiteral("XXXXX");
         g.grid->setTextMatrix(3, 1, text);
         g.click(3, 1);
         QTest::keyClicks(g.e->txtEdit, QStringLiteral("Z"));
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("Z"));
         QTest::keyClick(g.e->txtEdit, Qt::Key_Escape);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), text);
         EXPECT_EQ(g.e->txtEdit->text(), text);
         EXPECT_EQ(g.e->txtEdit->selectedText(), text);
         g.click(1, 1);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), text);
       }},
      {"a date typed into a date cell is kept whole; one that is no date is named; Escape gives the cell back",
       [](GridUnderTest& g, testing_ui::ScriptedUi&) {
         // Column 1 is switched to kind 30 for this case only, so DTEdit appears there. Each case
         // starts from a fresh host, so the change does not carry over.
         g.e->columns[static_cast<size_t>(g.e->GetTableColumn(engine::ElementRow(g.n), 1))].ICm = QStringLiteral("30");
         QDateEdit* picker = g.e->DTEdit;
         ASSERT_NE(picker, nullptr);
         const QString caption = g.grid->TextMatrix(0, 1);
         const auto typeInto = [&](int row, const QString& keys) {
           g.click(row, 1);
           ASSERT_TRUE(picker->isVisible());
           QTest::keyClicks(picker, keys);
         };
         g.grid->setTextMatrix(3, 1, QString());
         typeInto(3, QStringLiteral("20.04.2026"));
         g.click(1, 1);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("20.04.2026"));
         EXPECT_TRUE(g.modified());
         // A one-digit day and a two-digit year are widened on leaving, to a two-digit day and a
         // four-digit year.
         typeInto(3, QStringLiteral("5.11.27"));
         g.click(1, 1);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("05.11.2027"));
         // A day the month does not have is refused. The cell keeps its previous date, and the
         // status names the typed text, column 1's caption and the date that was kept.
         typeInto(3, QStringLiteral("31.02.2026"));
         g.click(1, 1);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("05.11.2027"));
         EXPECT_EQ(g.status(), QStringLiteral("Дата \"31.02.2026\" графы \"") + caption +
                                   QStringLiteral("\" не прочитана, в ячейке осталась дата 05.11.2027."));
         typeInto(3, QStringLiteral("15.06.2025"));
         // Escape after typing gives back both the cell and the picker's text.
         QTest::keyClick(picker, Qt::Key_Escape);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("05.11.2027"));
         EXPECT_EQ(picker->text(), QStringLiteral("05.11.2027"));
         g.click(1, 1);
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("05.11.2027"));
         // An empty cell stays empty after Escape, and after a text that is no date.
         g.grid->setTextMatrix(2, 1, QString());
         typeInto(2, QStringLiteral("2"));
         QTest::keyClick(picker, Qt::Key_Escape);
         g.click(1, 1);
         // A year alone is no date, so an empty cell stays empty, and the status says so instead
         // of naming a kept date.
         typeInto(2, QStringLiteral("2026"));
         g.click(1, 1);
         EXPECT_EQ(g.grid->TextMatrix(2, 1), QString());
         EXPECT_EQ(g.status(), QStringLiteral("Дата \"2026\" графы \"") + caption +
                                   QStringLiteral("\" не прочитана, ячейка осталась пустой."));
       }},
      {"the date cell's own menu pastes a date whole and names a text that is no date",
       [](GridUnderTest& g, testing_ui::ScriptedUi&) {
         g.e->columns[static_cast<size_t>(g.e->GetTableColumn(engine::ElementRow(g.n), 1))].ICm = QStringLiteral("30");
         QDateEdit* picker = g.e->DTEdit;
         ASSERT_NE(picker, nullptr);
         g.grid->setTextMatrix(3, 1, QStringLiteral("05.11.2027"));
         QApplication::processEvents();  // the window is laid out before the user clicks in it
         const auto paste = [&](const QString& text) {
           g.click(3, 1);
           ASSERT_TRUE(picker->isVisible());
           QGuiApplication::clipboard()->setText(text);
           // The paste item of the picker's inner QLineEdit is used, since that child is where
           // QDateEdit's text is edited.
           ASSERT_TRUE(testing_menu::ChooseFromContextMenu(picker->findChild<QLineEdit*>(), testing_menu::PasteItem()));
           g.click(1, 1);
         };
         // A two-digit year in a pasted date is widened as when typed. An impossible date is
         // refused with the same status form, naming the date still in the cell.
         paste(QStringLiteral("15.06.25"));
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("15.06.2025"));
         EXPECT_TRUE(g.modified());
         paste(QStringLiteral("31.02.2026"));
         EXPECT_EQ(g.grid->TextMatrix(3, 1), QStringLiteral("15.06.2025"));
         EXPECT_EQ(g.status(), QStringLiteral("Дата \"31.02.2026\" графы \"") + g.grid->TextMatrix(0, 1) +
                                   QStringLiteral("\" не прочитана, в ячейке осталась дата 15.06.2025."));
       }},
      {"a symbol into the selected cells and at the cell editor's caret",
       [](GridUnderTest& g, testing_ui::ScriptedUi& ui) {
         // Inserting a symbol into a 2-by-2 selection asks first. It then replaces each selected
         // cell's text with the symbol and keeps the selection ending at row 2.
         g.select(1, g.c1, 2, g.c1 + 1);
         ui.expectMessage(QStringLiteral("Вставить символ в выделенные ячейки?"), MsgAnswer::Yes);
         g.symbols->ВставитьСИМВ(QStringLiteral("<pi>"), g.grid);
         EXPECT_EQ(g.texts(), (QStringList{"<pi>|<pi>|P1|X1", "<pi>|<pi>|P2|X2", "e|f|P3|X3"}));
         EXPECT_EQ(g.grid->RowSel(), 2);
         EXPECT_TRUE(g.modified()) << "the block";
         // The unsaved flag is cleared here so that the next check shows the caret insert setting
         // it again.
         g.unmark();
         g.click(3, g.c1);
         g.e->txtEdit->setCursorPosition(1);
         // In the cell editor the symbol goes at the caret, after "e", and the status reports a
         // paste.
         g.symbols->ВставитьСИМВ(QStringLiteral("±"), g.e->txtEdit);
         EXPECT_EQ(g.grid->TextMatrix(3, g.c1), QStringLiteral("e±"));
         EXPECT_EQ(g.status(), kPasteDone);
         EXPECT_TRUE(g.modified()) << "the cell editor";
       }},
      {"a symbol into the current cell of a grid without its editor",
       [](GridUnderTest& g, testing_ui::ScriptedUi&) {
         // With no editor shown and one selected cell, the symbol goes in front of the cell's text
         // without asking: "d" becomes "§d".
         g.select(2, g.c1 + 1, 2, g.c1 + 1);
         g.symbols->ВставитьСИМВ(QStringLiteral("§"), g.grid);
         EXPECT_EQ(g.grid->TextMatrix(2, g.c1 + 1), QStringLiteral("§d"));
         EXPECT_TRUE(g.modified());
       }},
  };
  return cases;
}

TEST(GridCasesOnBothHosts, MainWindow) {
  for (const GridCase& c : gridCases()) {
    SCOPED_TRACE(c.name);
    // Each case gets a new document, so no case sees another's changes.
    editing_test::Document d{editing_test::SmallProfile()};
    sections::SymbolInsertion symbols{*d.engine};
    // Text, readable address and its coded twin, number, unit: the plain
    // pair is number and unit.
    GridUnderTest g{d.engine.get(), d.editing.get(), &symbols, d.Grid(QStringLiteral("Т"), QStringLiteral("Табл")),
                    d.n, 4, 2, {}, {}, {}};
    ASSERT_NE(g.grid, nullptr);
    g.status = [&d] { return d.host.status; };
    g.modified = [&d] { return d.host.noSave; };
    g.unmark = [&d] { d.host.noSave = false; };
    g.fill(kThreeRows);
    // fill's writes may leave the document marked modified, so the flag is cleared after it.
    // modified() then reflects only the case's own edits.
    d.host.noSave = false;
    c.run(g, d.ui);
  }
}

TEST(GridCasesOnBothHosts, RecordEditor) {
  for (const GridCase& c : gridCases()) {
    SCOPED_TRACE(c.name);
    testing_ui::ScriptedUi ui;
    Clients d;
    // The record editor supplies its own SymbolInsertion; the main window test builds one over the
    // document's engine.
    sections::SymbolInsertion& symbols = d.w.Commands()->Symbols();
    // Family name, first name, patronymic, the identity's summary and its record.
    GridUnderTest g{&d.e, &d.grids, &symbols, d.grid, d.n, 1, 4, {}, {}, {}};
    g.status = [&d] { return d.w.StatusText(); };
    g.modified = [&d] { return d.w.NoSave(); };
    g.unmark = [&d] { d.w.SetNoSave(false); };
    g.fill(kThreeRows);
    // Cleared after fill for the same reason as on the main window.
    g.unmark();
    c.run(g, ui);
  }
}

}  // namespace
