// Choosing files into a file cell of the main window: the list's action item
// is never written into the cell, the overwrite question is asked only for a
// row that held a file, and the chosen files land in the rows they belong in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QTimer>
#include <QScopeGuard>
#include <QTest>

#include "common/typing.h"

#include "common/scripted_ui.h"
#include "editing/grid_editing.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"

namespace {

using engine::ElementIndex;
using platform::MsgAnswer;

const QString kChooseFile = QStringLiteral("Выбрать файл…");

struct FileCell {
  Form1 w;
  engine::FormEngine& e = w.Engine();
  platform::FlexGrid* grid = nullptr;
  int n = -1;
  QString dir = platform::programFolder() + QStringLiteral("/сканы");

  FileCell(const QString& section, const QString& table) {
    w.resize(1100, 800);
    w.show();
    // The window's first activation (which opens "Реестр 1.trv" when one is
    // there) comes now, as at the program's start, not when a dialog closes.
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    QString key = section;
    const int s = e.НомерРаздела(section);
    if (s >= 0 && !e.state.bVklEst(1, s)) e.ДобавитьРаздел(key, true);
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == section) e.SelectTab(i);
    n = ElementIndex(1, e.НомерЗакладки(table));
    grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
    QDir().mkpath(dir);
    for (const char* name : {"a.pdf", "b.pdf"}) {
      QFile f(dir + u'/' + QString::fromLatin1(name));
      if (f.open(QIODevice::WriteOnly)) f.write("%PDF");
    }
  }
  // Enters the cell and picks the action item from its list, as a click does.
  void Choose(int r, int c) {
    grid->setFocus();
    grid->setRow(r);
    grid->setCol(c);
    w.GridEditor().FG_Click(n);
    QComboBox* combo = nullptr;
    for (const auto& [c, shown] : e.cmT_)
      if (shown && shown->isVisible()) combo = shown;
    ASSERT_NE(combo, nullptr);
    const int item = combo->findText(kChooseFile);
    ASSERT_GE(item, 0);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
  }
  platform::FileResult Files(const QStringList& names) const {
    platform::FileResult r;
    for (const QString& name : names) r.files << dir + u'/' + name;
    r.accepted = !r.files.isEmpty();
    return r;
  }
  QStringList Column(int c) const {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, c);
    return out;
  }
};

TEST(FileCell, TwoColumnGrid) {
  struct Case {
    const char* name;
    QString before;  // the cell's file as it was entered
    QStringList chosen;
    std::optional<MsgAnswer> overwrite;  // the question, when it is asked
    QStringList after;
  };
  const QString a = QStringLiteral("/сканы/a.pdf"), b = QStringLiteral("/сканы/b.pdf");
  const QString home = platform::programFolder();
  const Case cases[] = {
      {"empty cell, two files: no question", {}, {"a.pdf", "b.pdf"}, std::nullopt, {home + a, home + b}},
      {"empty cell, nothing chosen", {}, {}, std::nullopt, {QString()}},
      {"a dash is no file, two files: no question", "-", {"a.pdf", "b.pdf"}, std::nullopt, {home + a, home + b}},
      {"a file, two more, keep it", "old.pdf", {"a.pdf", "b.pdf"}, MsgAnswer::No, {"old.pdf", home + a, home + b}},
      {"a file, two more, overwrite it", "old.pdf", {"a.pdf", "b.pdf"}, MsgAnswer::Yes, {home + a, home + b}},
      {"a file, two more, cancelled", "old.pdf", {"a.pdf", "b.pdf"}, MsgAnswer::Cancel, {"old.pdf"}},
      {"a file, nothing chosen", "old.pdf", {}, std::nullopt, {"old.pdf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileCell d(QStringLiteral("Титульный"), QStringLiteral("XMLДопФайлы"));
    ASSERT_NE(d.grid, nullptr);
    d.grid->setRows(2);
    d.grid->setTextMatrix(1, 1, c.before);
    testing_ui::ScriptedUi ui;
    ui.expectFile(d.Files(c.chosen));
    if (c.overwrite) ui.expectMessage(QStringLiteral("В эту строку уже был добавлен файл"), *c.overwrite);
    d.Choose(1, 1);
    EXPECT_EQ(d.Column(1), c.after);
  }
}

TEST(FileCell, AppliedDocumentsKeepTheirFile) {
  FileCell d(QStringLiteral("Индивидуальная"), QStringLiteral("ИОДокументы"));
  ASSERT_NE(d.grid, nullptr);
  d.grid->setRows(2);
  d.grid->setTextMatrix(1, 1, QStringLiteral("/документы"));
  d.grid->setTextMatrix(1, 2, QStringLiteral("plan.pdf"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectFile(d.Files({}));
    d.Choose(1, 2);
  }
  EXPECT_EQ(d.Column(2), QStringList{"plan.pdf"});
  EXPECT_EQ(d.Column(1), QStringList{"/документы"});
  {
    testing_ui::ScriptedUi ui;  // several files: the first one joins the row after asking
    ui.expectFile(d.Files({"a.pdf", "b.pdf"}));
    ui.expectMessage(QStringLiteral("В эту строку уже был добавлен файл"), MsgAnswer::No);
    d.Choose(1, 2);
  }
  EXPECT_EQ(d.Column(2), (QStringList{"plan.pdf", "a.pdf", "b.pdf"}));
  EXPECT_EQ(d.Column(1), (QStringList{"/документы", d.dir, d.dir}));
  {
    testing_ui::ScriptedUi ui;  // one file, the row's own kept: nothing changes, and the status says so
    ui.expectFile(d.Files({"a.pdf"}));
    ui.expectMessage(QStringLiteral("В эту строку уже был добавлен файл. Перезаписать?"), MsgAnswer::No);
    d.Choose(1, 2);
  }
  EXPECT_EQ(d.Column(2), (QStringList{"plan.pdf", "a.pdf", "b.pdf"}));
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Файл не выбран."));
}

// A second row that holds a file, two files chosen: the question for several
// files with its three answers, and a word in the status whatever the answer.
TEST(FileCell, SeveralFilesForAFilledRow) {
  struct Case {
    MsgAnswer answer;
    QStringList names;  // the file-name column afterwards
    QString status;
    bool modified;
  };
  const Case cases[] = {
      {MsgAnswer::Yes, {"plan.pdf", "a.pdf", "b.pdf"}, "Файлы успешно выбраны.", true},
      {MsgAnswer::No, {"plan.pdf", "скан.pdf", "a.pdf", "b.pdf"}, "Файлы успешно выбраны.", true},
      {MsgAnswer::Cancel, {"plan.pdf", "скан.pdf"}, "Файл не выбран.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    FileCell d(QStringLiteral("Индивидуальная"), QStringLiteral("ИОДокументы"));
    ASSERT_NE(d.grid, nullptr);
    d.grid->setRows(3);
    for (int r : {1, 2}) d.grid->setTextMatrix(r, 1, QStringLiteral("/документы"));
    d.grid->setTextMatrix(1, 2, QStringLiteral("plan.pdf"));
    d.grid->setTextMatrix(2, 2, QStringLiteral("скан.pdf"));
    d.w.SetNoSave(false);
    testing_ui::ScriptedUi ui;
    ui.expectFile(d.Files({"a.pdf", "b.pdf"}));
    ui.expectMessage(QStringLiteral("В эту строку уже был добавлен файл. Перезаписать? \"Да\" - перезаписать, "
                                    "\"Нет\" - добавить строку."),
                     c.answer);
    d.Choose(2, 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(d.Column(2), c.names);
    QStringList folders(c.names.size(), d.dir);
    folders[0] = QStringLiteral("/документы");
    if (c.answer != MsgAnswer::Yes) folders[1] = QStringLiteral("/документы");
    EXPECT_EQ(d.Column(1), folders);
    EXPECT_EQ(d.w.StatusText(), c.status);
    EXPECT_EQ(d.w.NoSave(), c.modified);
  }
}

}  // namespace

namespace {

// The program's own file dialog, the rest scripted.
class RealFileDialog : public testing_ui::ScriptedUi {
 public:
  platform::FileResult file(const platform::FileRequest& request) override {
    return platform::QtUiBackend().file(request);
  }
};

// "Приложенные документы", a row holding a file: names typed into the name
// box of the program's own file dialog, as users list several files, are the
// files chosen, as a selection with the mouse is; a name that is no file is
// named, and the others are taken. The dialog itself says nothing of its own.
TEST(FileCell, NamesTypedIntoTheDialogAreTheFilesChosen) {
  struct Case {
    const char* typed;
    const char* missing;  // what is said of a name that is no file; nullptr: nothing
    bool taken;           // files come into the row, after the several-files question
    QStringList names;    // the file-name column afterwards
    const char* status;
  };
  const Case cases[] = {
      {"\"d4.pdf\" \"отчет.pdf\"", nullptr, true, {"d4.pdf", "отчет.pdf"}, "Файлы успешно выбраны."},
      {"\"d4.pdf\" \"нет.pdf\"", "Файл нет.pdf не найден.", true, {"d4.pdf"}, "Файлы успешно выбраны."},
      {"нет.pdf", "Файл не существует.", false, {"план.jpg"}, "Файл не выбран."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FileCell d(QStringLiteral("Индивидуальная"), QStringLiteral("ИОДокументы"));
    ASSERT_NE(d.grid, nullptr);
    const QString folder = platform::programFolder() + QStringLiteral("/Растры");
    QDir().mkpath(folder);
    for (const char* name : {"d4.pdf", "отчет.pdf"}) {
      QFile f(folder + u'/' + QString::fromUtf8(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("%PDF");
    }
    d.grid->setRows(2);
    d.grid->setTextMatrix(1, 1, QStringLiteral("/документы"));
    d.grid->setTextMatrix(1, 2, QStringLiteral("план.jpg"));
    RealFileDialog ui;
    if (c.missing) ui.expectMessage(QString::fromUtf8(c.missing));
    if (c.taken) ui.expectMessage(QStringLiteral("В эту строку уже был добавлен файл"), MsgAnswer::Yes);
    QString told;  // a message of the dialog's own
    // The user at the dialog once it is up: types the names and clicks
    // "Открыть"; a dialog still open after that is cancelled.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      QFileDialog* dialog = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<QFileDialog*>(top); f && f->isVisible()) dialog = f;
      if (!dialog || !dialog->isActiveWindow()) return;
      user.stop();
      const auto done = qScopeGuard([dialog] {
        if (dialog->isVisible()) dialog->reject();
      });
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setFocus();
      ASSERT_TRUE(name->hasFocus());
      testing_keys::Type(QString::fromUtf8(c.typed));
      ASSERT_EQ(name->text(), QString::fromUtf8(c.typed));
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
            told = box->text();
            box->close();
          }
      });
      watch.start(10);
      auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    user.start(20);
    d.Choose(1, 2);
    EXPECT_EQ(told, QString());
    EXPECT_EQ(d.Column(2), c.names);
    if (c.taken) EXPECT_EQ(d.Column(1), QStringList(c.names.size(), folder));
    EXPECT_EQ(d.w.StatusText().toStdString(), c.status);
  }
}

// Files the dialog gives back that are not there (gone meanwhile) are named
// one by one and left out; the others are taken.
TEST(FileCell, ChosenFilesThatAreNotThereAreNamed) {
  FileCell d(QStringLiteral("Индивидуальная"), QStringLiteral("ИОДокументы"));
  ASSERT_NE(d.grid, nullptr);
  d.grid->setRows(2);
  testing_ui::ScriptedUi ui;
  ui.expectFile(d.Files({"a.pdf", "нет.pdf", "b.pdf"}));
  ui.expectMessage(QStringLiteral("Файл нет.pdf не найден."));
  d.Choose(1, 2);
  EXPECT_EQ(d.Column(2), (QStringList{"a.pdf", "b.pdf"}));
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Файлы успешно выбраны."));

  ui.expectFile(d.Files({"нет.pdf", "нет2.pdf"}));
  ui.expectMessage(QStringLiteral("Файл нет.pdf не найден."));
  ui.expectMessage(QStringLiteral("Файл нет2.pdf не найден."));
  d.Choose(2, 2);
  EXPECT_EQ(d.Column(2), (QStringList{"a.pdf", "b.pdf"}));
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Файл не выбран."));
}

}  // namespace
