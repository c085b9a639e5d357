/*
 * Checks startup pieces. File-type registration writes a MIME file and a desktop entry for the
 * user under XDG_DATA_HOME, and rewrites them only when their content changes. The splash dialog
 * shows its labels and accepts either on a key or by itself after about a second. The fixed global
 * names and tables keep their sizes and entries.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/file_type_registration.h"
#include "app/module1_globals.h"
#include "app/splash.h"

namespace {

// An unreadable file gives an empty string, so the contains checks fail instead of erroring.
QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Both written files must lie under XDG_DATA_HOME. The open command is written as given, followed
// by %f. A second identical call reports no change. A new command path rewrites the entry, and an
// empty command drops the Exec line altogether.
TEST(FileType, RegisteredPerUserAndRewrittenOnlyWhenChanged) {
  const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
  auto r = mRegistry::RegisterFileType(".trv", "trv", "Verizad: Dezuduraver oraziv", 0, "\"/opt/v/verizad\"");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.mimeFile.startsWith(data)) << r.mimeFile.toStdString();
  EXPECT_TRUE(r.desktopFile.startsWith(data));
  const QString desktop = readText(r.desktopFile);
  EXPECT_TRUE(desktop.contains("Exec=\"/opt/v/verizad\" %f\n"));
  EXPECT_TRUE(desktop.contains("MimeType=application/x-trv;"));
  EXPECT_TRUE(readText(r.mimeFile).contains("<glob pattern=\"*.trv\"/>"));
  EXPECT_TRUE(readText(r.mimeFile).contains("<comment>Verizad: Dezuduraver oraziv</comment>"));

  // The same program again: nothing to write.
  EXPECT_FALSE(mRegistry::RegisterFileType(".trv", "trv", "Verizad: Dezuduraver oraziv", 0, "\"/opt/v/verizad\"").changed);
  // A moved program rewrites the entry.
  r = mRegistry::RegisterFileType(".trv", "trv", "Verizad: Dezuduraver oraziv", 0, "\"/srv/x/verizad\"");
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(readText(r.desktopFile).contains("Exec=\"/srv/x/verizad\" %f\n"));
  // An empty command leaves the open command out.
  r = mRegistry::RegisterFileType(".trv", "trv", "Verizad: Dezuduraver oraziv", 0, "");
  EXPECT_FALSE(readText(r.desktopFile).contains("Exec="));
}

TEST(FileType, UnwritableDataFolderIsIgnored) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  // Nothing can be created under /proc, so registration must report ok as false rather than fail
  // in another way. The variable is restored afterwards so later tests write to the real data
  // folder.
  qputenv("XDG_DATA_HOME", "/proc/verizad-no-such-place");
  const auto r = mRegistry::RegisterFileType(".trv", "trv", "d", 0, "\"x\"");
  EXPECT_FALSE(r.ok);
  qputenv("XDG_DATA_HOME", saved);
}

TEST(Splash, ShowsVersionAndClosesOnAKey) {
  frmSplash s;
  auto* ver = s.findChild<QLabel*>("lblVersion");
  ASSERT_NE(ver, nullptr);
  EXPECT_EQ(ver->text(), QStringLiteral("Версия 1.0.54"));
  EXPECT_EQ(s.findChild<QLabel*>("lblLicenseTo")->text(),
            QStringLiteral("Программа для создания XML-файлов сведений о кадастровой стоимости"));
  EXPECT_EQ(s.findChild<QLabel*>("Метка1")->text(), QStringLiteral("Программа для сотрудников органов власти"));
  // With its own clock stopped only the key can accept it; a late fallback rejects.
  s.findChild<QTimer*>()->stop();
  QTimer::singleShot(50, &s, [&s] { QTest::keyClick(&s, Qt::Key_A); });
  QTimer::singleShot(10000, &s, &QDialog::reject);
  EXPECT_EQ(s.exec(), QDialog::Accepted);
}

TEST(Splash, ClosesByItselfAfterOneSecond) {
  frmSplash s;
  // Accepted by itself within the 10-second fallback. The bound of 950 ms rather than 1000 allows
  // for timer slack.
  QTimer::singleShot(10000, &s, &QDialog::reject);
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(s.exec(), QDialog::Accepted);
  EXPECT_GE(t.elapsed(), 950);
}

TEST(Globals, FixedNamesAndTables) {
  // Only the sizes of these tables, entry 13 of the point marks and the quoted list sign are
  // checked.
  EXPECT_EQ(Module1::sSymName().size(), 9);
  EXPECT_EQ(Module1::sPointMark().size(), 16);
  EXPECT_EQ(Module1::sPointMark().at(13), QStringLiteral("треуг. 3 мм с точкой"));
  EXPECT_EQ(Module1::sListSign, QStringLiteral("\"Verizad:DezuduraverOraziv\""));
  EXPECT_EQ(Module1::WorkingFolders(),
            (QStringList{"Реестры ТРВ", "Растры", "Документы ТРВ", "Импорт", "Экспорт", "Архив"}));
}

}  // namespace
