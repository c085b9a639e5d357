// The date cells of both windows, through the real windows: a date pasted
// into a date cell, whether its picker is open or the grid itself has the
// focus, is read as a typed date, and a text that is no date leaves the cell
// and is named; a paste over a date being typed takes the typing's place; a
// command that ends the typing keeps the unread date's sentence before its
// own status; the wheel over the cell's picker never changes a date.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "common/context_menu.h"
#include "common/scripted_ui.h"
#include "common/typing.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_test_support.h"
#include "shown_grids.h"

namespace {

using shown_grids::ClickCell;
using shown_grids::Wheel;

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// ------------------------------------------------------------ the windows

// A date cell of either window: its grid and column, the window's picker of
// date cells, its toolbar and status.
struct DateCell {
  engine::FormEngine* e = nullptr;
  testing_ui::ScriptedUi* ui = nullptr;
  QWidget* window = nullptr;
  platform::FlexGrid* grid = nullptr;
  int col = 1;
  QToolBar* toolbar = nullptr;
  std::function<QString()> status;
  std::function<void(const QString&)> setStatus;
  std::function<bool()> modified;
  std::function<void()> unmark;
  std::function<void()> expectSaveQuestions;  // the window's questions before its save ends

  QDateEdit* picker() const { return e->DTEdit; }
  QString caption() const { return grid->TextMatrix(0, col); }
  QString NotRead(const QString& typed, const QString& kept) const {
    return QStringLiteral("Дата \"%1\" графы \"%2\" не прочитана, ").arg(typed, caption()) +
           (kept.isEmpty() ? QStringLiteral("ячейка осталась пустой.")
                           : QStringLiteral("в ячейке осталась дата %1.").arg(kept));
  }
  void toolbarClick(const char* key) const {
    QWidget* button = toolbar->widgetForAction(toolbar->findChild<QAction*>(QString::fromLatin1(key)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The column becomes a date column, as a descriptor table can make it.
  void makeDateColumn(int gridRow) {
    e->columns[static_cast<size_t>(e->GetTableColumn(gridRow, col))].ICm = QStringLiteral("30");
  }
};

// The main window on a document of its own folder, the objects' grid of
// Статистическая brought into view, its date of valuation a date column.
struct MainWindowDates : shown_grids::OpenedDocument {
  DateCell cell;

  explicit MainWindowDates(int rows = 4)
      : OpenedDocument(QStringLiteral("\"Раздел\",\"Статистическая\",\"1\",\"1\",\"1\"\r\n"
                                      "\"Статистическая\",\"1\",\"СООбъекты\",\"1\",\"СОДатаОпределения\",\"05.11.2027\"\r\n"),
                       QStringLiteral("Статистическая")) {
    const QString key = QStringLiteral("СООбъекты");
    cell = DateCell{&e, &ui, &w, GridInView(QStringLiteral("Статистическая"), key),
                    e.НомерГрафы(key, QStringLiteral("СОДатаОпределения")), w.Toolbar1(), [this] { return w.StatusText(); }, [this](const QString& t) { w.SetStatus(t); },
                    [this] { return w.NoSave(); }, [this] { w.SetNoSave(false); }, [] {}};
    if (!cell.grid) return;
    cell.makeDateColumn(e.НомерЗакладки(key));
    cell.grid->setRows(rows + 1);
    int index = -1;
    e.ПронумероватьСтроки(cell.grid, index);
    QApplication::processEvents();
  }
};

// The record editor of the customers, the first name of its persons made a date column.
struct RecordEditorDates {
  testing_ui::ScriptedUi ui;
  recordeditor::frmMDMulti w{record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики"))};
  engine::FormEngine& e = w.Engine();
  DateCell cell;

  explicit RecordEditorDates(int rows = 4) {
    const QString key = QStringLiteral("Clients/Person");
    cell = DateCell{&e, &ui, &w, shown_grids::RecordEditorGrid(w, key), 2, w.Toolbar1(),
                    [this] { return w.StatusText(); }, [this](const QString& t) { w.SetStatus(t); },
                    [this] { return w.NoSave(); }, [this] { w.SetNoSave(false); }, [this] {
                      // An empty customer's record is refused; the refusal is the save's status.
                      ui.expectMessage(QStringLiteral("обнаружены критические ошибки"), platform::MsgAnswer::Cancel);
                    }};
    if (!cell.grid) return;
    cell.makeDateColumn(e.НомерЗакладки(key));
    cell.grid->setRows(rows + 1);
    w.RenumberAllGrids();
    QApplication::processEvents();
  }
};

// Runs check on a date cell of each window.
void OnBothWindows(const std::function<void(DateCell&)>& check, int rows = 4) {
  {
    SCOPED_TRACE("main window");
    MainWindowDates d(rows);
    ASSERT_NE(d.cell.grid, nullptr);
    check(d.cell);
  }
  {
    SCOPED_TRACE("record editor");
    RecordEditorDates d(rows);
    ASSERT_NE(d.cell.grid, nullptr);
    check(d.cell);
  }
}

// ------------------------------------------------------------ pastes

enum class Way { CtrlV, ShiftInsert, Button, Menu, CtrlVOverTyping, GridCtrlV, GridButton };

const char* WayName(Way way) {
  switch (way) {
    case Way::CtrlV: return "Ctrl+V";
    case Way::ShiftInsert: return "Shift+Insert";
    case Way::Button: return "the toolbar's button";
    case Way::Menu: return "the picker's menu";
    case Way::CtrlVOverTyping: return "Ctrl+V over a date being typed";
    case Way::GridCtrlV: return "Ctrl+V, the grid in focus";
    case Way::GridButton: return "the toolbar's button, the grid in focus";
  }
  return "";
}

TEST(DateCells, APasteIsReadAsATypedDateOrNamed) {
  // An empty cell's picker shows today already: the date pasted is written all the same.
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const struct {
    QString clipboard;
    QString before;
    QString after;  // "" when the text is no date: the cell keeps before
  } texts[] = {
      {QStringLiteral("15062025"), QStringLiteral("05.11.2027"), QStringLiteral("15.06.2025")},
      {QStringLiteral("150625"), QString(), QStringLiteral("15.06.2025")},
      {QStringLiteral(" 1/4/2026 "), QStringLiteral("05.11.2027"), QStringLiteral("01.04.2026")},
      {QStringLiteral("2025-06-16"), QStringLiteral("05.11.2027"), QStringLiteral("16.06.2025")},
      {QStringLiteral("31.02.2026"), QStringLiteral("05.11.2027"), QString()},
      {QStringLiteral("завтра"), QString(), QString()},
      {today, QString(), today},
  };
  OnBothWindows([&](DateCell& d) {
    for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::Button, Way::Menu, Way::CtrlVOverTyping, Way::GridCtrlV,
                          Way::GridButton}) {
      for (const auto& c : texts) {
        SCOPED_TRACE(WayName(way) + (u' ' + c.clipboard).toStdString());
        const int r = 2;
        d.grid->setTextMatrix(r, d.col, c.before);
        d.unmark();
        d.setStatus(QString());
        ClickCell(d.grid, r, d.col);
        ASSERT_TRUE(d.picker()->isVisible());
        ASSERT_TRUE(d.picker()->hasFocus());
        if (way == Way::GridCtrlV || way == Way::GridButton) {
          // The editor put away, as a scroll or a row command leaves the grid.
          d.e->УбратьКомбо();
          d.grid->setFocus();
        }
        if (way == Way::CtrlVOverTyping) testing_keys::Type(QStringLiteral("20.0"));
        QGuiApplication::clipboard()->setText(c.clipboard);
        switch (way) {
          case Way::CtrlV:
          case Way::CtrlVOverTyping:
          case Way::GridCtrlV: Key(Qt::Key_V, Qt::ControlModifier); break;
          case Way::ShiftInsert: Key(Qt::Key_Insert, Qt::ShiftModifier); break;
          case Way::Button:
          case Way::GridButton: d.toolbarClick("Paste"); break;
          case Way::Menu:
            ASSERT_TRUE(testing_menu::ChooseFromContextMenu(d.picker()->findChild<QLineEdit*>(),
                                                            testing_menu::PasteItem()));
            QApplication::setActiveWindow(d.window);
            break;
        }
        const QString kept = c.after.isEmpty() ? c.before : c.after;
        const QString said = c.after.isEmpty() ? d.NotRead(c.clipboard.trimmed(), c.before)
                                               : QStringLiteral("Вставка успешно выполнена.");
        EXPECT_EQ(d.status().toStdString(), said.toStdString());
        EXPECT_EQ(d.grid->TextMatrix(r, d.col).toStdString(), kept.toStdString());
        EXPECT_EQ(d.modified(), kept != c.before);
        ClickCell(d.grid, 1, 1);  // the cell left
        EXPECT_EQ(d.grid->TextMatrix(r, d.col).toStdString(), kept.toStdString());
        EXPECT_EQ(d.status().toStdString(), said.toStdString()) << "leaving reads nothing more";
      }
    }
  });
}

// A date typed into an empty cell is written, today's too, which its picker
// showed already; typing the date a cell holds changes nothing.
TEST(DateCells, ADateTypedIntoAnEmptyCellIsWritten) {
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const struct {
    QString before, typed, written;
  } cases[] = {
      {QString(), today, today},
      {QString(), today.left(2) + today.mid(3, 2) + today.mid(6), today},  // digits alone
      {QString(), QStringLiteral("15.06.2025"), QStringLiteral("15.06.2025")},
      {QStringLiteral("05.11.2027"), QStringLiteral("05.11.2027"), QStringLiteral("05.11.2027")},
  };
  OnBothWindows([&](DateCell& d) {
    for (const bool enter : {true, false}) {
      for (const auto& c : cases) {
        SCOPED_TRACE((c.typed + (enter ? QStringLiteral(" Enter") : QStringLiteral(" the cell left"))).toStdString());
        const int r = 2;
        d.grid->setTextMatrix(r, d.col, c.before);
        d.unmark();
        ClickCell(d.grid, r, d.col);
        ASSERT_TRUE(d.picker()->hasFocus());
        testing_keys::Type(c.typed);
        if (enter) Key(Qt::Key_Return);
        else ClickCell(d.grid, 1, 1);
        EXPECT_EQ(d.grid->TextMatrix(r, d.col).toStdString(), c.written.toStdString());
        EXPECT_EQ(d.modified(), c.written != c.before);
      }
    }
  });
}

// A block of a spreadsheet writes its texts as they are, into date cells too,
// unread (the export and the record's check are left to name a text that is
// no date).
TEST(DateCells, ABlockPasteWritesItsTextsAsTheyAre) {
  OnBothWindows([](DateCell& d) {
    ClickCell(d.grid, 1, d.col);
    d.e->УбратьКомбо();
    d.grid->setFocus();
    d.grid->setRowSel(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("15062025\r\nзавтра\r\n"));
    d.ui->expectMessage(QStringLiteral("Вставить данные в выделенную область?"), platform::MsgAnswer::Yes);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.grid->TextMatrix(1, d.col), QStringLiteral("15062025"));
    EXPECT_EQ(d.grid->TextMatrix(2, d.col), QStringLiteral("завтра"));
  });
}

// ------------------------------------------------------------ commands

// A command that ends the typing of a text that is no date keeps the
// sentence naming it before its own status, in both windows.
TEST(DateCells, ATextThatIsNoDateStaysNamedBesideTheCommand) {
  OnBothWindows([](DateCell& d) {
    for (const bool button : {false, true}) {
      SCOPED_TRACE(button ? "the button Сохранить" : "Ctrl+S");
      d.grid->setTextMatrix(2, d.col, QStringLiteral("05.11.2027"));
      ClickCell(d.grid, 2, d.col);
      ASSERT_TRUE(d.picker()->hasFocus());
      testing_keys::Type(QStringLiteral("31.02.2026"));
      d.expectSaveQuestions();
      if (button) d.toolbarClick("Save");
      else Key(Qt::Key_S, Qt::ControlModifier);
      const QString note = d.NotRead(QStringLiteral("31.02.2026"), QStringLiteral("05.11.2027"));
      EXPECT_TRUE(d.status().startsWith(note + u' ')) << d.status().toStdString();
      EXPECT_GT(d.status().size(), note.size() + 1) << "the save's own status follows";
      EXPECT_EQ(d.grid->TextMatrix(2, d.col), QStringLiteral("05.11.2027"));
    }
  });
}

// ------------------------------------------------------------ the wheel

// The wheel over a date cell's picker is the wheel over its grid: a long
// grid scrolls and no date changes; Up and Down still step the date.
TEST(DateCells, TheWheelNeverChangesADateCell) {
  OnBothWindows(
      [](DateCell& d) {
        d.grid->setTextMatrix(1, d.col, QStringLiteral("05.11.2027"));
        d.grid->setTextMatrix(2, d.col, QStringLiteral("05.11.2027"));
        d.unmark();
        // A wheel over the picker's text reaches the picker itself, as Qt
        // passes the user's wheel on to the parent of a box that takes none.
        ClickCell(d.grid, 1, d.col);
        QDateEdit* picker = d.picker();
        ASSERT_TRUE(picker->isVisible());
        Wheel(picker, -1);
        EXPECT_GT(d.grid->TopRow(), 1) << "the grid scrolled";
        EXPECT_EQ(picker->date(), QDate(2027, 11, 5));
        EXPECT_EQ(d.grid->TextMatrix(1, d.col), QStringLiteral("05.11.2027"));
        Wheel(picker, 1);
        EXPECT_EQ(d.grid->TextMatrix(1, d.col), QStringLiteral("05.11.2027"));
        EXPECT_FALSE(d.modified());
        d.grid->setTopRow(1);
        ClickCell(d.grid, 2, d.col);
        ASSERT_TRUE(d.picker()->hasFocus());
        Key(Qt::Key_Up);
        EXPECT_EQ(d.grid->TextMatrix(2, d.col), QStringLiteral("06.11.2027")) << "Up steps the date";
        EXPECT_TRUE(d.modified());
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        EXPECT_EQ(d.grid->TextMatrix(2, d.col), QStringLiteral("04.11.2027"));
      },
      60);
}

// Where the grid cannot scroll, the wheel over its date cell turns the page.
TEST(DateCells, TheWheelOverADateCellOfAShortGridTurnsThePage) {
  MainWindowDates d;
  ASSERT_NE(d.cell.grid, nullptr);
  const int page = d.e.VS1->value();
  ASSERT_GT(page, 0);
  ClickCell(d.cell.grid, 1, d.cell.col);
  ASSERT_TRUE(d.cell.picker()->isVisible());
  Wheel(d.cell.picker(), 1);
  EXPECT_LT(d.e.VS1->value(), page);
  EXPECT_EQ(d.cell.grid->TextMatrix(1, d.cell.col), QStringLiteral("05.11.2027"));
  EXPECT_FALSE(d.w.NoSave());
}

}  // namespace
