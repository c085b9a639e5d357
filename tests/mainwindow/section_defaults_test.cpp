// "Сохранить значения раздела для новых документов...": the fields of the
// section shown and its grids become what every new document starts with.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>

#include "common/scripted_ui.h"
#include "engine/loading_guard.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;

QWidget* Value(Form1& w, const QString& key) {
  engine::FormEngine& e = w.Engine();
  return e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(key)), engine::kRoleValue);
}

QString TablPath(const QString& name = QStringLiteral("tabl.txt")) {
  return platform::joinPath(platform::programFolder(), name);
}

void SelectSection(Form1& w, const QString& key) {
  engine::FormEngine& e = w.Engine();
  for (int t = 0; t < e.TS1->count(); ++t)
    if (e.TabKey(t) == key) e.TS1->setCurrentIndex(t);
}

void SaveDefaults(Form1& w) { w.Toolbar1_ButtonMenuClick("Save", "keySaveDefaults", 3, QString()); }

TEST(SectionDefaultsCommand, TheSectionsValuesAndGridsComeBackInANewDocument) {
  for (const char* k : {"XMLВложПапка", "ТЛОФИО"}) SettingsStore::remove(SettingsStore::kSettings, QString::fromUtf8(k));
  // Another section's default rows stay; this section's old rows go.
  const QString before = QStringLiteral("\r\n|ЧужаяТаблица\r\n//x//y\r\n|XMLДопФайлы\r\n//старый.pdf");
  ASSERT_TRUE(platform::writeAnsiText(TablPath(), before).ok);
  Form1 w;
  SelectSection(w, QStringLiteral("Титульный"));
  qobject_cast<QLineEdit*>(Value(w, QStringLiteral("XMLВложПапка")))->setText(QStringLiteral("Вложения"));
  qobject_cast<QComboBox*>(Value(w, QStringLiteral("ТЛОФИО")))->setEditText(QStringLiteral("Иванов И. И."));
  auto* grid = qobject_cast<platform::FlexGrid*>(Value(w, QStringLiteral("XMLДопФайлы")));
  ASSERT_NE(grid, nullptr);
  grid->setTextMatrix(1, 1, QStringLiteral("/дела/план*1.pdf"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Сохранить значения полей раздела \"Титульный лист\""), MsgAnswer::Yes);
    SaveDefaults(w);
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела сохранены для новых документов."));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("ТЛОФИО")), QStringLiteral("Иванов И. И."));
  const platform::AnsiReadResult bak = platform::readAnsiLines(TablPath(QStringLiteral("tabl_bak.txt")));
  EXPECT_EQ(bak.lines.join(QStringLiteral("\r\n")), before);
  const platform::AnsiReadResult now = platform::readAnsiLines(TablPath());
  const QString text = now.lines.join(QStringLiteral("\r\n"));
  EXPECT_TRUE(text.contains(QStringLiteral("|ЧужаяТаблица\r\n//x//y"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("старый")));

  w.SetNoSave(false);
  {
    engine::LoadingGuard loading(w.Engine());
    w.СоздатьФайл();
  }
  EXPECT_EQ(qobject_cast<QLineEdit*>(Value(w, QStringLiteral("XMLВложПапка")))->text(), QStringLiteral("Вложения"));
  EXPECT_EQ(qobject_cast<QComboBox*>(Value(w, QStringLiteral("ТЛОФИО")))->currentText(), QStringLiteral("Иванов И. И."));
  grid = qobject_cast<platform::FlexGrid*>(Value(w, QStringLiteral("XMLДопФайлы")));
  ASSERT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("/дела/план*1.pdf"));
  for (const char* k : {"XMLВложПапка", "ТЛОФИО"}) SettingsStore::remove(SettingsStore::kSettings, QString::fromUtf8(k));
  QFile::remove(TablPath());
}

TEST(SectionDefaultsCommand, NoStoresNothingAndASectionNewDocumentsDoNotTakeIsRefused) {
  SettingsStore::remove(SettingsStore::kSettings, QStringLiteral("ТЛОФИО"));
  Form1 w;
  SelectSection(w, QStringLiteral("Титульный"));
  qobject_cast<QComboBox*>(Value(w, QStringLiteral("ТЛОФИО")))->setEditText(QStringLiteral("Петров"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Сохранить значения полей раздела"), MsgAnswer::No);
    SaveDefaults(w);
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела не сохранены."));
  EXPECT_FALSE(SettingsStore::contains(SettingsStore::kSettings, QStringLiteral("ТЛОФИО")));
  EXPECT_FALSE(QFile::exists(TablPath()));

  SelectSection(w, QStringLiteral("Параметры"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("не используются при создании новых документов"));
    SaveDefaults(w);
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела не сохранены."));
}

}  // namespace
