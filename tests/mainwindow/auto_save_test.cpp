// The setting "Автоматическое сохранение файла (*.trv) через указанное здесь
// количество минут" saves a modified document by time; the test passes the
// minutes by hand, with the window's own timer stopped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "common/scripted_ui.h"
#include "common/typing.h"
#include "mainwindow/auto_save.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "window_files.h"

namespace {

using window_files::Box;
using window_files::Bytes;

QString FileText(const QString& path) { return platform::readAnsiLines(path).lines.join(u'\n'); }

struct Window {
  QTemporaryDir folder;
  Form1 w;
  // The window with the setting "МПАвтоФайл" at minutes, seen by the first
  // minute's check: the interval starts.
  explicit Window(const char* minutes) {
    w.show();
    w.AutoSaver()->StopTimer();
    Box(w, "МПАвтоФайл")->setText(QString::fromUtf8(minutes));
    w.AutoSaver()->Tick();
  }
  // Saves the document under name in the folder; the path of its file.
  QString saveAs(const QString& name) {
    w.TextFile()->setText(folder.filePath(name));
    EXPECT_TRUE(w.SaveDocument());
    return folder.filePath(name + QStringLiteral(".trv"));
  }
  void minutesPass(int n) {
    for (int i = 0; i < n; ++i) w.AutoSaver()->Tick();
  }
};

TEST(AutoSave, AModifiedDocumentIsSavedWhenTheIntervalIsOverUnlessTheUserIsEditing) {
  testing_ui::ScriptedUi ui;
  Window t("2");
  const QString path = t.saveAs(QStringLiteral("Реестр авто"));
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
  ASSERT_TRUE(t.w.NoSave());
  t.minutesPass(1);
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("Вложения")));
  // A cell being edited puts the save off by a minute.
  t.w.Engine().txtEdit->show();
  t.minutesPass(1);
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("Вложения")));
  EXPECT_TRUE(t.w.NoSave());
  t.w.Engine().txtEdit->hide();
  t.minutesPass(1);
  EXPECT_TRUE(FileText(path).contains(QStringLiteral("Вложения")));
  EXPECT_FALSE(t.w.NoSave());
  EXPECT_EQ(t.w.StatusText(), QStringLiteral("Файл сохранен автоматически."));

  // The setting is read again: 0 switches the saves off.
  Box(t.w, "МПАвтоФайл")->setText(QStringLiteral("0"));
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Другая"));
  t.minutesPass(30);
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("Другая")));
  EXPECT_TRUE(t.w.NoSave());
}

TEST(AutoSave, ADocumentWithoutItsOwnFileWaitsForTheUser) {
  testing_ui::ScriptedUi ui;
  Window t("1");
  // A name typed over the saved one names a file the document never was.
  const QString saved = t.saveAs(QStringLiteral("Свой"));
  t.w.TextFile()->setText(t.folder.filePath(QStringLiteral("Чужой")));
  ASSERT_TRUE(platform::writeAnsiText(t.folder.filePath(QStringLiteral("Чужой.trv")), QStringLiteral("чужой")).ok);
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
  t.minutesPass(5);
  EXPECT_EQ(FileText(t.folder.filePath(QStringLiteral("Чужой.trv"))), QStringLiteral("чужой"));
  EXPECT_FALSE(FileText(saved).contains(QStringLiteral("Вложения")));
  EXPECT_TRUE(t.w.NoSave());
}

TEST(AutoSave, AFailedSaveIsSaidOnceAndNotRetried) {
  testing_ui::ScriptedUi ui;
  Window t("1");
  // The document's file is a folder now: it cannot be replaced.
  const QString path = t.saveAs(QStringLiteral("Папка"));
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir().mkpath(path));
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
  ui.expectMessage(QStringLiteral("Не удалось сохранить файл"));
  t.minutesPass(1);
  EXPECT_EQ(ui.messages.size(), 1u);
  t.minutesPass(2);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(t.w.StatusText(), QStringLiteral("Файл не сохранен."));
  EXPECT_TRUE(t.w.NoSave());
}

// The document's file, or its folder, went away (moved or deleted by the
// user): the saves write nothing anywhere and say once why they wait.
TEST(AutoSave, AFileOrFolderThatWentAwayIsSaidOnce) {
  struct Case {
    bool folderToo;
    const char* said;  // %1: the file, or its folder
  };
  const Case cases[] = {
      {false, "Автосохранение отложено: файл документа \"%1\" не найден, сохраните документ сами."},
      {true, "Автосохранение отложено: папка документа \"%1\" не найдена, сохраните документ командой \"Сохранить "
             "как\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderToo);
    testing_ui::ScriptedUi ui;
    Window t("1");
    const QString folder = t.folder.filePath(QStringLiteral("Оценка"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = t.saveAs(QStringLiteral("Оценка/Реестр"));
    Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
    if (c.folderToo) ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(" старая")));
    else ASSERT_TRUE(QFile::remove(path));
    t.minutesPass(1);
    EXPECT_EQ(t.w.StatusText(), QString::fromUtf8(c.said).arg(c.folderToo ? folder : path));
    EXPECT_FALSE(QFileInfo::exists(path));
    t.w.SetStatus({});
    t.minutesPass(3);
    EXPECT_EQ(t.w.StatusText(), QString());  // said once
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(t.w.NoSave());
    EXPECT_TRUE(ui.messages.empty());
  }
}

// What could not be read of a file would be lost by a save over it: the
// automatic save leaves that to the user, whom the open warned, says once
// that it waits, and goes on once the user's save has made the file whole.
TEST(AutoSave, AFileReadInPartWaitsForTheUsersOwnSave) {
  testing_ui::ScriptedUi ui;
  Window t("1");
  const QString path = t.folder.filePath(QStringLiteral("Часть.trv"));
  const QByteArray bytes = platform::encodeAnsi(QStringLiteral(
      "\"Verizad:DezuduraverOraziv\"\r\n\"x\",\"1\",\"МПАвтоФайл\",\"1\"\r\n"
      "\"x\",\"1\",\"XMLВложПапка\",\"А\"\r\n\"x\",\"1\",\"Чужое\",\"Б\"\r\n"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  platform::FileResult chosen;
  chosen.accepted = true;
  chosen.files << path;
  ui.expectMessage(QStringLiteral("Сохранить изменения"), platform::MsgAnswer::No);  // the setting typed above
  ui.expectFile(chosen);
  ui.expectMessage(QStringLiteral("если сохранить документ в этот же файл, они будут потеряны"));
  t.w.Toolbar1_ButtonClick(QStringLiteral("Open"));
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
  t.minutesPass(1);
  EXPECT_EQ(Bytes(path), bytes);
  EXPECT_EQ(t.w.StatusText(),
            QStringLiteral("Автосохранение отложено: документ прочитан не полностью, сохраните его сами."));
  t.w.SetStatus({});
  t.minutesPass(3);
  EXPECT_EQ(Bytes(path), bytes);
  EXPECT_EQ(t.w.StatusText(), QString());  // said once
  EXPECT_TRUE(t.w.NoSave());

  QTest::keyClick(t.w.focusWidget() ? t.w.focusWidget() : &t.w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(FileText(path).contains(QStringLiteral("Вложения")));
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("Чужое")));
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Другая"));
  t.minutesPass(1);
  EXPECT_TRUE(FileText(path).contains(QStringLiteral("Другая")));
  EXPECT_EQ(t.w.StatusText(), QStringLiteral("Файл сохранен автоматически."));
}

// A date being typed is no date yet: the save waits until its typing ends,
// as it waits for an open cell editor, and writes the date the picker keeps.
TEST(AutoSave, TheSaveWaitsWhileADateIsTyped) {
  testing_ui::ScriptedUi ui;
  Window t("1");
  const QString path = t.saveAs(QStringLiteral("Дата"));
  // The date's row scrolled to the top of the page, where it is shown.
  engine::FormEngine& e = t.w.Engine();
  const int row = e.НомерЗакладки(QStringLiteral("ТЛОДатаВыгрузки"));
  e.VS1->setValue(row - e.iRazdStart[static_cast<size_t>(e.НомерРаздела(e.fields[static_cast<size_t>(row)].sR))]);
  auto* picker = qobject_cast<QDateEdit*>(e.Элемент(engine::ElementIndex(1, row), engine::kRoleValue));
  ASSERT_NE(picker, nullptr);
  picker->setDate(QDate(2010, 10, 10));
  ASSERT_TRUE(t.w.NoSave());
  QApplication::setActiveWindow(&t.w);
  picker->setFocus();
  ASSERT_TRUE(picker->hasFocus());
  testing_keys::Type(QStringLiteral("20.04.2026"));
  t.minutesPass(3);
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("20.04.2026")));
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("10.10.2010")));
  EXPECT_TRUE(t.w.NoSave());
  // Escape takes the typing back: the file gets the date the picker keeps.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  t.minutesPass(1);
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("20.04.2026")));
  EXPECT_TRUE(FileText(path).contains(QStringLiteral("\"ТЛОДатаВыгрузки\",\"10.10.2010\"")));
  EXPECT_FALSE(t.w.NoSave());
}

}  // namespace
