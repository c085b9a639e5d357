// The empty record page with its default rows, and clearing its fields.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/scripted_ui.h"
#include "engine/control_registry.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_page.h"

namespace {

using recordeditor::frmMDMulti;

// Looks up the field's row number from its key, then that row's value widget. The result is null
// when that widget is not a FlexGrid, which is what the callers' null checks catch.
platform::FlexGrid* gridOf(frmMDMulti& w, const char* key) {
  return qobject_cast<platform::FlexGrid*>(
      w.Engine().Элемент(w.Engine().НомерЗакладки(QString::fromUtf8(key)), engine::kRoleValue));
}

TEST(RecordPage, NewPageTakesTheDefaultRowsOfTablM) {
  // The list file is written before the editor opens. It holds two blocks keyed by a header line
  // ending in a field key. The checks below expect the first block's values as two data rows, with
  // "Иванов" in row 1 and "Пётр" at row 2, column 2. The second block's key differs from the
  // grid's key only in letter case.
  platform::writeAnsiText(platform::joinPath(platform::programFolder(), QStringLiteral("tablM.txt")),
                          QStringLiteral("не запись|Clients/Person\r\n//Иванов//Иван*//Петров//Пётр//лишнее\r\n"
                                         "|clients/person\r\n//другой регистр\r\n"));
  frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Клиенты")));
  ASSERT_TRUE(w.Loaded());
  auto* grid = gridOf(w, "Clients/Person");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->TextMatrix(1, 1), QString());  // an opened record takes no default rows
  // The grid is looked up again after the new page is made instead of reusing the pointer taken
  // before it.
  recordeditor::СоздатьФайл(w);
  grid = gridOf(w, "Clients/Person");
  // Three rows are the header row plus the two default rows. Column 0 carries the row number, as
  // the check on (2, 0) shows.
  ASSERT_EQ(grid->Rows(), 3);
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Иванов"));
  EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("Пётр"));
  EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("2"));
  // Filling default rows into a new page does not set the unsaved flag.
  EXPECT_FALSE(w.NoSave());
}

// ClearFields asks once per call. Answering No changes nothing. Clearing the printed part leaves
// this grid alone, while clearing the electronic part empties it and marks the window modified.
TEST(RecordPage, ClearingAsksAndEmptiesTheChosenPart) {
  frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Клиенты")));
  auto* grid = gridOf(w, "Clients/Person");
  grid->setTextMatrix(1, 1, QStringLiteral("Иванов"));
  {
    // The block ends this scripted interface before the next one is made, so each interface sees
    // only its own expected questions, in order.
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Очистить поля?"), platform::MsgAnswer::No);
    recordeditor::ClearFields(w, recordeditor::kClearElectronic);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Иванов"));
    EXPECT_FALSE(w.NoSave());
  }
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Очистить поля?"), platform::MsgAnswer::Yes)
      .expectMessage(QStringLiteral("Очистить поля?"), platform::MsgAnswer::Yes);
  recordeditor::ClearFields(w, recordeditor::kClearPrinted);
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Иванов"));
  recordeditor::ClearFields(w, recordeditor::kClearElectronic);
  EXPECT_EQ(grid->TextMatrix(1, 1), QString());
  EXPECT_EQ(w.StatusText(), QStringLiteral("Поля успешно очищены."));
  EXPECT_TRUE(w.NoSave());
  EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" *")));
}

}  // namespace
