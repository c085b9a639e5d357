#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QStatusBar>

#include "app/status_sink.h"
#include "mainwindow/form1.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace {

using platform::SettingsStore;

TEST(Form1, TitleStatusBarAndWorkingFolders) {
  Form1 w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Verizad: Dezuduraver oraziv 1.0.54"));
  auto* sb = w.findChild<QStatusBar*>("SB1");
  ASSERT_NE(sb, nullptr);
  w.SetStatus(QStringLiteral("Готово."));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Готово."));
  // Texts of the shared helpers reach the first panel.
  Module1::ReportStatus(QStringLiteral("Не удалось записать протокол: x"));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Не удалось записать протокол: x"));
  for (const char* f : {"Реестры ТРВ", "Растры", "Документы ТРВ", "Импорт", "Экспорт", "Архив"})
    EXPECT_TRUE(QDir(platform::joinPath(platform::programFolder(), QString::fromUtf8(f))).exists()) << f;
}

TEST(Form1, PlacementAndFoldersAreSavedOnCloseAndRestored) {
  for (const char* k : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "MainState"})
    SettingsStore::remove(SettingsStore::kSettings, k);
  QRect outer;
  {
    Form1 w;
    w.show();
    w.move(45, 30);
    w.resize(600, 450);
    w.sOpenXMLPath = QStringLiteral("/данные/xml");
    outer = w.frameGeometry();
    w.close();
  }
  // The outer size is stored, in twips.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainLeft"), QString::number(outer.x() * 15));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainWidth"), QString::number(outer.width() * 15));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainState"), QStringLiteral("0"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "sOpenXMLPath"), QStringLiteral("/данные/xml"));
  Form1 again;
  again.show();
  // Reopened at the same place and size: the frame does not make it grow.
  EXPECT_EQ(again.pos(), QPoint(45, 30));
  EXPECT_EQ(again.size(), QSize(600, 450));
  EXPECT_EQ(again.sOpenXMLPath, QStringLiteral("/данные/xml"));
}

}  // namespace
