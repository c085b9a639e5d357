// Typing into every kind of control of the main window and the record
// editor: each character arrives as typed, whatever key code it has; none is
// taken for a command key (Insert, Delete, the arrows, F12 ...).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "common/scripted_ui.h"
#include "common/typing.h"
#include "editing/grid_editing.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_test_support.h"

namespace {

using engine::ElementIndex;
using engine::FormEngine;
using recordeditor::frmMDMulti;

// The sample in pieces short enough for every control's limit.
QStringList Pieces() {
  // The printable ASCII sample followed by the Cyrillic one, cut into ten-character pieces; mid()
  // past the end returns what remains, so a 25-character sample would give pieces of 10, 10 and 5.
  const QString all = testing_keys::PrintableAscii() + testing_keys::kCyrillic;
  QStringList out;
  for (qsizetype i = 0; i < all.size(); i += 10) out << all.mid(i, 10);
  return out;
}

void Activate(QWidget& window) {
  // An active window is left as is; otherwise the wait's result is ignored, so a window that does
  // not activate is not a failure here.
  if (window.isActiveWindow()) return;
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window);
}

// Empties a text box or an editable combo before a piece is typed into it.
void Empty(QWidget* w) {
  // Widgets other than a combo or a line edit, such as the date edit, are left unchanged.
  if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setEditText({});
  else if (auto* line = qobject_cast<QLineEdit*>(w)) line->clear();
}

QString TextOf(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  return {};
}

// A grid of the window with three rows, the cell (2, col) entered by a click.
struct GridCell {
  platform::FlexGrid* grid = nullptr;
  int col = 1;
  QString first;  // row 1's text, which typing must never touch
};

// A widget that is not a FlexGrid gives a cell with no grid, which TypeEverywhere treats as a
// plain control. Otherwise rows 1 to 3 get r1, r2, r3, and the current cell is set to (2, col)
// before FG_Click so that it opens that cell.
GridCell EnterCell(FormEngine& e, editing::GridEditing& grids, const QString& gridKey, int col) {
  GridCell c;
  const int n = ElementIndex(1, e.НомерЗакладки(gridKey));
  c.grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
  if (!c.grid) return c;
  c.col = col;
  c.grid->setRows(4);
  for (int r = 1; r <= 3; ++r) c.grid->setTextMatrix(r, col, QStringLiteral("r%1").arg(r));
  c.first = c.grid->TextMatrix(1, col);
  c.grid->setFocus();
  c.grid->setRow(2);
  c.grid->setCol(col);
  grids.FG_Click(n);
  return c;
}

// One control to type into: enter() gives it the focus (and clears it);
// text() is what the user sees there afterwards (nothing to compare for a date).
struct Target {
  const char* name;
  std::function<void()> enter;
  std::function<QString()> text;
  // Written by a grid target's enter(); the default null grid skips the grid checks.
  GridCell cell{};
};

// Types each piece into the target and checks what the user would see.
void TypeEverywhere(std::vector<Target>& targets, const std::function<void(const char*)>& nothingElse) {
  for (Target& t : targets) {
    for (const QString& piece : Pieces()) {
      SCOPED_TRACE(std::string(t.name) + ": " + piece.toStdString());
      // enter() runs again for every piece, so each piece goes into an emptied control; the focus
      // is read only after it.
      t.enter();
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      const int row = t.cell.grid ? t.cell.grid->Row() : 0;
      testing_keys::Type(piece);
      // A character taken as a command key, such as one moving to another control, would change
      // the focus widget.
      EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays";
      if (t.text) {
        EXPECT_EQ(t.text(), piece) << focus->objectName().toStdString() << " in "
                                   << focus->window()->windowTitle().toStdString();
      }
      if (t.cell.grid) {
        // The current cell stays put, row 2 holds exactly the piece, row 1 is untouched and the
        // row count stays 4, so no keystroke inserted, deleted or moved a row.
        EXPECT_EQ(t.cell.grid->Row(), row);
        EXPECT_EQ(t.cell.grid->Col(), t.cell.col);
        EXPECT_EQ(t.cell.grid->TextMatrix(2, t.cell.col), piece);
        EXPECT_EQ(t.cell.grid->TextMatrix(1, t.cell.col), t.cell.first);
        EXPECT_EQ(t.cell.grid->Rows(), 4);
      }
      nothingElse(t.name);
    }
  }
}

TEST(Typing, EveryCharacterArrivesInTheMainWindow) {
  const QString reestr = platform::programFolder() + QStringLiteral("/Реестры ТРВ");
  // Emptied first so that any file appearing there during typing shows that a keystroke saved the
  // document.
  QDir(reestr).removeRecursively();
  testing_ui::ScriptedUi ui;  // no question may open
  Form1 w;
  w.resize(1100, 800);
  w.show();
  QApplication::setActiveWindow(&w);
  FormEngine& e = w.Engine();
  // Compared after each piece: typing must leave this text as it was.
  const QString name = w.TextFile()->text();

  // Adds the section only when it exists and bVklEst reports it absent, then selects its tab and
  // scrolls the field onto the page. The scroll value is the field's row minus the section's first
  // row, so a field on row 43 of a section starting at row 40 gives 3.
  const auto showSection = [&](const QString& section, const QString& field) {
    QString key = section;
    const int s = e.НомерРаздела(section);
    if (s >= 0 && !e.state.bVklEst(1, s)) e.ДобавитьРаздел(key, true);
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == section) e.SelectTab(i);
    const int row = e.НомерЗакладки(field);
    e.VS1->setValue(row - e.iRazdStart[static_cast<size_t>(e.НомерРаздела(section))]);
    return e.Элемент(ElementIndex(1, row), engine::kRoleValue);
  };
  const auto field = [&](const char* key) {
    return [&, key] {
      QWidget* box = showSection(QStringLiteral("Титульный"), QString::fromUtf8(key));
      ASSERT_NE(box, nullptr);
      Empty(box);
      box->setFocus();
    };
  };
  // Reads the widget again at each check, so the text compared is the one shown after typing.
  const auto fieldText = [&](const char* key) {
    return [&, key] { return TextOf(e.Элемент(ElementIndex(1, e.НомерЗакладки(QString::fromUtf8(key))), 0)); };
  };
  std::vector<Target> targets;
  const auto focusText = [] { return TextOf(QApplication::focusWidget()); };
  targets.push_back({"grid text", nullptr, focusText});
  // enter is set after push_back so that it can capture its own index; an index stays valid when
  // later push_backs reallocate the vector, where a reference would not.
  targets.back().enter = [&, i = targets.size() - 1] {
    showSection(QStringLiteral("Район"), QStringLiteral("Робъекты"));
    targets[i].cell = EnterCell(e, w.GridEditor(), QStringLiteral("Робъекты"), 1);
    // The grid's text editor is emptied after the cell is entered, so afterwards it shows only the
    // piece.
    e.txtEdit->clear();
  };
  targets.push_back({"grid combo", nullptr, focusText});
  targets.back().enter = [&, i = targets.size() - 1] {
    showSection(QStringLiteral("Район"), QStringLiteral("Робъекты"));
    targets[i].cell = EnterCell(e, w.GridEditor(), QStringLiteral("Робъекты"), 3);
    Empty(QApplication::focusWidget());
  };
  targets.push_back({"text field", field("ТЛДокУстанНаим"), fieldText("ТЛДокУстанНаим")});
  targets.push_back({"combo field", field("ТЛОФИО"), fieldText("ТЛОФИО")});
  // A date field has no text to compare; only the focus and window checks apply.
  targets.push_back({"date field", field("ТЛОДатаВыгрузки"), nullptr});

  TypeEverywhere(targets, [&](const char* where) {
    EXPECT_EQ(w.TextFile()->text(), name) << where;
    // Passes while the folder is missing or empty.
    EXPECT_FALSE(QDir(reestr).exists() && !QDir(reestr).isEmpty()) << where << ": nothing is saved";
  });
}

TEST(Typing, EveryCharacterArrivesInTheRecordEditor) {
  testing_ui::ScriptedUi ui;  // no question may open
  // Two record editors are shown together; each target's enter() activates the one it needs before
  // each piece.
  frmMDMulti clients(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  clients.resize(1000, 700);
  clients.show();
  FormEngine& c = clients.Engine();
  frmMDMulti settings(record_test::SettingsParameters());
  settings.resize(1000, 700);
  settings.show();
  FormEngine& s = settings.Engine();

  const auto grid = [&](const char* key, int col, GridCell& cell) {
    Activate(clients);
    cell = EnterCell(c, clients.Commands()->Grids(), QString::fromUtf8(key), col);
    Empty(QApplication::focusWidget());
  };
  const auto field = [&](const char* key) {
    return [&, key] {
      Activate(settings);
      const int row = s.НомерЗакладки(QString::fromUtf8(key));
      // The field's section comes from its sR, so the page can be scrolled to the field as in the
      // main-window test.
      const int section = s.НомерРаздела(s.fields[static_cast<size_t>(row)].sR);
      s.VS1->setValue(row - s.iRazdStart[static_cast<size_t>(section)]);  // the field shown on the page
      QWidget* box = s.Элемент(ElementIndex(1, row), engine::kRoleValue);
      ASSERT_NE(box, nullptr);
      Empty(box);
      box->setFocus();
    };
  };
  const auto fieldText = [&](const char* key) {
    return [&, key] { return TextOf(s.Элемент(ElementIndex(1, s.НомерЗакладки(QString::fromUtf8(key))), 0)); };
  };
  const auto focusText = [] { return TextOf(QApplication::focusWidget()); };
  std::vector<Target> targets;
  targets.push_back({"grid text", nullptr, focusText});
  targets.back().enter = [&, i = targets.size() - 1] { grid("Clients/Person", 1, targets[i].cell); };
  targets.push_back({"grid combo", nullptr, focusText});
  targets.back().enter = [&, i = targets.size() - 1] { grid("Clients/Organization", 1, targets[i].cell); };
  targets.push_back({"text field", field("МПXMLКадастровыйНомер"), fieldText("МПXMLКадастровыйНомер")});
  targets.push_back({"combo field", field("МПXMLПрефикс"), fieldText("МПXMLПрефикс")});
  targets.push_back({"certificate path", field("МПСертификат"), fieldText("МПСертификат")});

  // Both editors must still be open after each piece: no keystroke closed either.
  TypeEverywhere(targets, [&](const char* where) {
    EXPECT_TRUE(clients.isVisible()) << where;
    EXPECT_TRUE(settings.isVisible()) << where;
  });
}

}  // namespace
