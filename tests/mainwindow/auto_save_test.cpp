// The setting "Автоматическое сохранение файла (*.trv) через указанное здесь
// количество минут" saves a modified document by time, on a clock the test
// turns by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "common/scripted_ui.h"
#include "document/recent_documents.h"
#include "engine/loading_guard.h"
#include "mainwindow/auto_save.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"

namespace {

constexpr qint64 kMinute = 60 * 1000;

QLineEdit* Box(Form1& w, const char* key) {
  engine::FormEngine& e = w.Engine();
  return qobject_cast<QLineEdit*>(
      e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QString::fromUtf8(key))), engine::kRoleValue));
}

QString FileText(const QString& path) { return platform::readAnsiLines(path).lines.join(u'\n'); }

struct Window {
  QTemporaryDir folder;
  Form1 w;
  qint64 now = 0;
  // The window with the setting "МПАвтоФайл" at minutes.
  explicit Window(const char* minutes) {
    w.show();
    w.AutoSaver()->SetClock([this] { return now; });
    Box(w, "МПАвтоФайл")->setText(QString::fromUtf8(minutes));
  }
  // Saves the document under name in the folder; the path of its file.
  QString saveAs(const QString& name) {
    w.TextFile()->setText(folder.filePath(name));
    EXPECT_TRUE(w.SaveDocument());
    return folder.filePath(name + QStringLiteral(".trv"));
  }
  void tickAt(qint64 minutes) {
    now = minutes * kMinute;
    w.AutoSaver()->Tick();
  }
};

TEST(AutoSave, AModifiedDocumentIsSavedWhenTheIntervalIsOverUnlessTheUserIsEditing) {
  testing_ui::ScriptedUi ui;
  Window t("2");
  const QString path = t.saveAs(QStringLiteral("Реестр авто"));
  t.tickAt(0);
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
  ASSERT_TRUE(t.w.NoSave());
  t.tickAt(1);
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("Вложения")));
  // A cell being edited puts the save off by a minute.
  t.w.Engine().txtEdit->show();
  t.tickAt(2);
  EXPECT_FALSE(FileText(path).contains(QStringLiteral("Вложения")));
  EXPECT_TRUE(t.w.NoSave());
  t.w.Engine().txtEdit->hide();
  t.tickAt(3);
  EXPECT_TRUE(FileText(path).contains(QStringLiteral("Вложения")));
  EXPECT_FALSE(t.w.NoSave());
  EXPECT_EQ(t.w.StatusText(), QStringLiteral("Файл сохранен автоматически."));

  // The setting is read again: 0 switches the saves off.
  Box(t.w, "МПАвтоФайл")->setText(QStringLiteral("0"));
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Другая"));
  t.tickAt(4);
  t.tickAt(30);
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
  t.tickAt(0);
  t.tickAt(5);
  EXPECT_EQ(FileText(t.folder.filePath(QStringLiteral("Чужой.trv"))), QStringLiteral("чужой"));
  EXPECT_FALSE(FileText(saved).contains(QStringLiteral("Вложения")));
  EXPECT_TRUE(t.w.NoSave());
}

TEST(AutoSave, AFailedSaveIsSaidOnceAndNotRetried) {
  testing_ui::ScriptedUi ui;
  Window t("1");
  // The document's file is a folder now: it cannot be replaced.
  const QString path = t.folder.filePath(QStringLiteral("Папка.trv"));
  ASSERT_TRUE(QDir().mkpath(path));
  t.w.TextFile()->setText(t.folder.filePath(QStringLiteral("Папка")));
  document::PushRecentDocument(path);
  Box(t.w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
  t.tickAt(0);
  ui.expectMessage(QStringLiteral("Не удалось сохранить файл"));
  t.tickAt(1);
  EXPECT_EQ(ui.messages.size(), 1u);
  t.tickAt(2);
  t.tickAt(3);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(t.w.StatusText(), QStringLiteral("Файл не сохранен."));
  EXPECT_TRUE(t.w.NoSave());
}

}  // namespace
