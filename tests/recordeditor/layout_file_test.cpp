/*
 * Checks the layout file that СохранитьНастройки writes in the program folder and the record
 * windows read back. A save replaces only its own kind's lines and keeps the other kinds' lines
 * and the settings record's lines. It copies the previous file to a backup first. LayoutLines
 * gives the width lines without writing anything. A height from the file that is too big is cut to
 * the page with one message and saved at the cut value. The fixture deletes both files around each
 * test, so every test starts with no file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "app/module1_text.h"
#include "common/scripted_ui.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/layout_store.h"

namespace {

using record_test::Nested;
using record_test::RecordTables;

// The program folder is shared, so every test and every record kind here uses this one file, and
// the fixture has to clear it.
QString layoutPath() { return platform::joinPath(platform::programFolder(), QStringLiteral("iniMtrv.txt")); }
// The expectations show that this file holds the layout file as it was just before the most recent
// save.
QString backupPath() { return platform::joinPath(platform::programFolder(), QStringLiteral("iniMtrv_bak.txt")); }

QStringList fileLines(const QString& path) { return platform::readAnsiLines(path).lines; }

// Joins the quoted values "Размер", the field key and the height; heightLine("Documents", 5) joins
// "Размер", "Documents" and "5".
QString heightLine(const QString& key, int h) {
  return Module1::JoinQuotedValues({QStringLiteral("Размер"), key, QString::number(h)});
}

// The key must name a field of this engine, because its index from НомерЗакладки is used directly.
void setHeight(engine::FormEngine& e, const QString& key, int h) {
  e.fields[static_cast<size_t>(e.НомерЗакладки(key))].iH = h;
}

class LayoutFileTest : public ::testing::Test {
 protected:
  // Removing both files gives an empty start, and TearDown does the same so no file is left for
  // later tests.
  void SetUp() override {
    QFile::remove(layoutPath());
    QFile::remove(backupPath());
  }
  void TearDown() override { SetUp(); }
};

// Saving one record kind keeps what the others and the settings record saved.
TEST_F(LayoutFileTest, TwoKindsSavedOneAfterTheOtherKeepBoth) {
  // This line belongs to no kind saved here, so both saves must carry it over unchanged.
  const QString foreign = Module1::JoinQuotedValues({"Район", "Робъекты", "РОНомер", "40"});
  platform::writeAnsiLines(layoutPath(), {heightLine("МПАвтоФайл", 3), foreign});
  {
    RecordTables clients(Nested(QStringLiteral("Clients")));
    setHeight(*clients.engine, "Clients/Person", 7);
    recordeditor::СохранитьНастройки(*clients.engine);
  }
  {
    RecordTables documents(Nested(QStringLiteral("Documents")));
    setHeight(*documents.engine, "Documents", 5);
    recordeditor::СохранитьНастройки(*documents.engine);
  }
  // The height lines come before the other line, in the order they were saved, and nothing is
  // repeated.
  EXPECT_EQ(fileLines(layoutPath()), (QStringList{heightLine("МПАвтоФайл", 3), heightLine("Clients/Person", 7),
                                                  heightLine("Documents", 5), foreign}));
  // The file before the last save.
  EXPECT_EQ(fileLines(backupPath()),
            (QStringList{heightLine("МПАвтоФайл", 3), heightLine("Clients/Person", 7), foreign}));
  // Each kind reads its own height back.
  RecordTables again(Nested(QStringLiteral("Clients")));
  // Opening Clients again reads its 7 from the file, even though Documents saved later.
  EXPECT_EQ(again.engine->fields[static_cast<size_t>(again.engine->НомерЗакладки("Clients/Person"))].iH, 7);
  // The settings record still reads the 3 it was given at the start, after two saves by other
  // kinds.
  RecordTables settings(record_test::Settings());
  EXPECT_EQ(settings.engine->fields[static_cast<size_t>(settings.engine->НомерЗакладки("МПАвтоФайл"))].iH, 3);
}

// A kind's own lines are replaced: a height back at its default leaves the file.
TEST_F(LayoutFileTest, OwnLinesAreReplacedNotRepeated) {
  RecordTables settings(record_test::Settings());
  setHeight(*settings.engine, "МПАвтоФайл", 4);
  recordeditor::СохранитьНастройки(*settings.engine);
  setHeight(*settings.engine, "МПАвтоФайл", 2);
  // The second save must overwrite the line with 4, not add a line with 2 beside it.
  recordeditor::СохранитьНастройки(*settings.engine);
  EXPECT_EQ(fileLines(layoutPath()), QStringList{heightLine("МПАвтоФайл", 2)});
  setHeight(*settings.engine, "МПАвтоФайл", 1);
  // A height of 1 writes no line, so the file ends up with no lines at all.
  recordeditor::СохранитьНастройки(*settings.engine);
  EXPECT_TRUE(fileLines(layoutPath()).isEmpty());
  // The backup still holds the file from before the save that emptied it.
  EXPECT_EQ(fileLines(backupPath()), QStringList{heightLine("МПАвтоФайл", 2)});
}

// Width lines: the measured share of a column, written only when it has moved
// more than 3 points from the table's width and is below 100.
TEST_F(LayoutFileTest, WidthLinesOfAMovedColumn) {
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  ASSERT_TRUE(w.Loaded());
  engine::FormEngine& e = w.Engine();
  // The grid of Clients/Person in the first copy of its section, whose columns are measured.
  auto* grid = qobject_cast<platform::FlexGrid*>(
      e.Элемент(engine::ElementIndex(1, e.НомерЗакладки("Clients/Person")), engine::kRoleValue));
  ASSERT_NE(grid, nullptr);
  // With zero width every share would be 0, and no case could be told apart.
  ASSERT_GT(grid->Width(), 0);
  const struct {
    int percent;
    bool written;
  } cases[] = {{20, false}, {23, false}, {24, true}, {50, true}, {100, false}};
  for (const auto& c : cases) {
    // Integer division, so a grid 800 wide at 24 percent gives column 1 a width of 192.
    grid->setColWidth(1, grid->Width() * c.percent / 100);
    // Only lines are built and nothing is saved, so each case is judged on its own width.
    const QStringList lines = recordeditor::LayoutLines(e);
    const QString line =
        Module1::JoinQuotedValues({"Clients", "Clients/Person", "Clients/Person/FamilyName", QString::number(c.percent)});
    EXPECT_EQ(lines.contains(line), c.written) << c.percent;
  }
}

// A height beyond the page ("100000"): held to the page and named once, the
// field shown on the page; the save writes the height taken.
TEST_F(LayoutFileTest, AHeightBeyondThePageIsHeldNamedAndSavedAsShown) {
  platform::writeAnsiLines(layoutPath(), {heightLine("Declarant/Name", 100000)});
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Файл \"" + layoutPath() + "\": высота поля \"Declarant/Name\" 100000 не принята, взята ");
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Declarant"), QStringLiteral("Заявитель")));
  ASSERT_TRUE(w.Loaded());
  w.resize(800, 500);
  w.show();
  // Showing the window and running events lays the page out, so the field gets a real size and
  // position.
  QApplication::processEvents();
  engine::FormEngine& e = w.Engine();
  const int row = e.НомерЗакладки("Declarant/Name");
  ASSERT_GE(row, 0);
  const int taken = e.fields[static_cast<size_t>(row)].iH;
  // The loaded height is replaced by the largest height the layout allows for this field.
  EXPECT_EQ(taken, engine::MostLayoutHeight(e.fields[static_cast<size_t>(row)]));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].text.endsWith(" взята " + QString::number(taken) + ".")) << ui.messages[0].text.toStdString();
  // The field is on the page, within it.
  QWidget* value = e.Элемент(engine::ElementIndex(1, row), engine::kRoleValue);
  ASSERT_NE(value, nullptr);
  EXPECT_TRUE(value->isVisible());
  EXPECT_GT(value->height(), 0);
  EXPECT_TRUE(e.Frame1->rect().contains(value->geometry())) << value->geometry().height();
  recordeditor::СохранитьНастройки(e);
  // The save writes the height that was taken, not the 100000 read from the file.
  EXPECT_EQ(fileLines(layoutPath()), QStringList{heightLine("Declarant/Name", taken)});
}

}  // namespace
