// "Выбрать файл…" in a file column of a record: each chosen file takes a row,
// several for a row that holds a file after the question for several files,
// never the item's caption; the saved record holds what the grid shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>

#include "common/scripted_ui.h"
#include "common/test_chooser_owner.h"
#include "editing/grid_editing.h"
#include "platform/grid/flex_grid.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"

namespace {

using platform::MsgAnswer;
using recordeditor::frmMDMulti;

// The grid of a record's file table and its file column, shown.
struct FileTable {
  frmMDMulti& w;
  engine::FormEngine& e = w.Engine();
  int n = -1;
  platform::FlexGrid* grid = nullptr;
  int col = -1;  // the grid column of the file names
  int d = -1;    // its column row

  FileTable(frmMDMulti& window, const char* table, const char* column) : w(window) {
    w.resize(1000, 700);
    w.show();
    const int row = e.НомерЗакладки(QString::fromUtf8(table));
    n = engine::ElementIndex(1, row);
    grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
    for (int k = 1; grid && k < grid->Cols(); ++k) {
      const int c = e.GetTableColumn(row, k);
      if (c >= 0 && e.columns[static_cast<size_t>(c)].sIt == QString::fromUtf8(column)) col = k, d = c;
    }
  }
  // Enters row r of the file column and picks the chooser item, as a click does.
  void Choose(int r) {
    grid->setFocus();
    grid->setRow(r);
    grid->setCol(col);
    w.Commands()->Grids().FG_Click(n);
    QComboBox* combo = e.CmT(d);
    ASSERT_TRUE(combo && combo->isVisible());
    const int item = combo->findText(QStringLiteral("Выбрать файл"), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
  }
  QStringList Column(int c) const {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, c);
    return out;
  }
};

// Empty files to choose, in a folder of their own.
struct ChosenFiles {
  QTemporaryDir folder;
  ChosenFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) testing_ui::TouchFile(path(name));
  }
  QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
};

TEST(RecordFileChoice, EveryAttachmentGridTakesTheChosenFiles) {
  const struct Case {
    const char* kind;
    const char* table;
    const char* column;
    const char* filterPart;
  } cases[] = {
      {"Document", "Document/AppliedFiles", "Document/AppliedFiles/AppliedFile/@Name", "*.tif"},
      {"Applied_Document", "Applied_Document/Images", "Applied_Document/Images/Image/@Name", "*.tif"},
      {"Applied_Document", "Applied_Document/AppliedFiles", "Applied_Document/AppliedFiles/AppliedFile/@name", "*.tif"},
      {"PositionInObject", "PositionInObject/Position/Plans", "PositionInObject/Position/Plans/Plan/@Name", "*.jpg"},
  };
  const ChosenFiles files{"план 1.jpg", "план 2.jpg"};
  const QString first = files.path("план 1.jpg"), second = files.path("план 2.jpg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    testing_ui::ScriptedUi ui;
    ui.expectFile({true, {first, second}, 1});
    frmMDMulti w(record_test::Parameters(QString::fromUtf8(c.kind), QStringLiteral("Документ")));
    ASSERT_TRUE(w.Loaded());
    FileTable t(w, c.table, c.column);
    ASSERT_NE(t.grid, nullptr);
    ASSERT_GT(t.col, 0);
    t.Choose(1);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests.front().filter.contains(QString::fromUtf8(c.filterPart)))
        << ui.fileRequests.front().filter.toStdString();
    EXPECT_EQ(t.Column(t.col), (QStringList{first, second}));
    EXPECT_EQ(t.grid->TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_TRUE(w.NoSave());
  }
}

// A document's second file row holds a file: two files chosen for it get the
// question for several files and go where its answer puts them; one file
// refused for it leaves the row and says so. The saved record follows the grid.
TEST(RecordFileChoice, FilesForARowThatHoldsAFile) {
  const ChosenFiles files{"a.pdf", "b.pdf"};
  const QString a = files.path("a.pdf"), b = files.path("b.pdf");
  const QString several = QStringLiteral("В эту строку уже был добавлен файл. Перезаписать? \"Да\" - перезаписать, "
                                         "\"Нет\" - добавить строку.");
  const QString one = QStringLiteral("В эту строку уже был добавлен файл. Перезаписать?");
  const struct Case {
    const char* name;
    QStringList chosen;
    MsgAnswer answer;
    QStringList names;  // the file column afterwards
    QString status;
    bool modified;
  } cases[] = {
      {"several, overwrite", {a, b}, MsgAnswer::Yes, {"план.pdf", a, b}, "Файлы успешно выбраны.", true},
      {"several, add rows", {a, b}, MsgAnswer::No, {"план.pdf", "скан.pdf", a, b}, "Файлы успешно выбраны.", true},
      {"several, cancelled", {a, b}, MsgAnswer::Cancel, {"план.pdf", "скан.pdf"}, "Файл не выбран.", false},
      {"one, kept out", {a}, MsgAnswer::No, {"план.pdf", "скан.pdf"}, "Файл не выбран.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record_test::SettingsOwner owner;
    ASSERT_NE(owner.box, nullptr);
    owner.box->clear();
    testing_ui::ScriptedUi ui;
    frmMDMulti w(owner.nested(QStringLiteral("Document")), &owner.window);
    ASSERT_TRUE(w.Loaded());
    FileTable t(w, "Document/AppliedFiles", "Document/AppliedFiles/AppliedFile/@Name");
    ASSERT_GT(t.col, 1);
    const engine::ColumnDescriptor& kindColumn = t.e.columns[static_cast<size_t>(t.d - 1)];
    t.e.dictionary.push_back({kindColumn.idCST, QStringLiteral("1"), QStringLiteral("Скан"), QString()});
    t.e.SetElementText(t.e.НомерЗакладки(QStringLiteral("Document/Name")), QStringLiteral("Договор"));
    t.grid->setRows(3);
    t.grid->setTextMatrix(1, t.col, QStringLiteral("план.pdf"));
    t.grid->setTextMatrix(2, t.col, QStringLiteral("скан.pdf"));
    w.SetNoSave(false);

    ui.expectFile({true, c.chosen, 1});
    ui.expectMessage(c.chosen.size() > 1 ? several : one, c.answer);
    t.Choose(2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().text, c.chosen.size() > 1 ? several : one);
    EXPECT_EQ(ui.messages.front().buttons,
              c.chosen.size() > 1 ? platform::MsgButtons::YesNoCancel : platform::MsgButtons::YesNo);
    EXPECT_EQ(t.Column(t.col), c.names);
    EXPECT_EQ(t.grid->TextMatrix(t.grid->Rows() - 1, 0), QString::number(c.names.size()));
    EXPECT_EQ(w.StatusText(), c.status);
    EXPECT_EQ(w.NoSave(), c.modified);

    for (int r = 1; r < t.grid->Rows(); ++r) t.grid->setTextMatrix(r, t.col - 1, QStringLiteral("Скан"));
    ASSERT_TRUE(w.SaveRecord()) << w.StatusText().toStdString();
    QString files;
    for (const QString& name : c.names) files += QStringLiteral("<AppliedFile Kind=\"1\" Name=\"%1\"/>").arg(name);
    EXPECT_TRUE(owner.box->text().contains(QStringLiteral("<AppliedFiles>") + files + QStringLiteral("</AppliedFiles>")))
        << owner.box->text().toStdString();
  }
}

}  // namespace
