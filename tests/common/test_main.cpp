// Every test executable runs offscreen, with the program folder, the settings
// store and the user's data folder in a fresh temporary folder, so no test
// touches the real user's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir tmp;
  const QByteArray root = tmp.path().toLocal8Bit();
  qputenv("TRV_HOME", root + "/home");
  qputenv("XDG_CONFIG_HOME", root + "/config");
  qputenv("XDG_DATA_HOME", root + "/data");
  QDir().mkpath(tmp.path() + "/home");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
