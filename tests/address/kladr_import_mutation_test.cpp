// Damaged classifier files: a fixed seed, a few thousand mutations of small
// DBF files, each imported; no crash, no hang, and a damaged file is either
// refused with a message or read as far as it is sound.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "address/kladr_import.h"
#include "address/kladr_store.h"
#include "kladr_fixture.h"

using namespace address;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

TEST(KladrImportMutation, DamagedFilesNeverCrashTheImport) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/dbf";
  kladr_fixture::WriteSample(folder);
  const KladrDbfFiles files = FindKladrDbfFiles(folder);
  const QString names[] = {files.kladr, files.street, files.doma};
  QByteArray originals[3];
  for (int i = 0; i < 3; ++i) {
    originals[i] = ReadAll(names[i]);
    ASSERT_GT(originals[i].size(), 64) << names[i].toStdString();
  }

  std::mt19937 random(20261214);
  int done = 0, failed = 0;
  for (int round = 0; round < 2000; ++round) {
    const int which = static_cast<int>(random() % 3);
    QByteArray bytes = originals[which];
    switch (random() % 4) {
      case 0:  // a few bytes anywhere, the header most often
      case 1: {
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c) {
          const int limit = random() % 2 ? std::min<int>(64, static_cast<int>(bytes.size())) : static_cast<int>(bytes.size());
          bytes[static_cast<int>(random() % limit)] = static_cast<char>(random() % 256);
        }
        break;
      }
      case 2:  // cut short
        bytes.truncate(static_cast<int>(random() % bytes.size()));  // never empty before
        break;
      default:  // extreme header values
        if (bytes.size() >= 12) {
          const int at = 4 + static_cast<int>(random() % 8);
          bytes[at] = static_cast<char>(random() % 2 ? 0xFF : 0x00);
        }
        break;
    }
    for (int i = 0; i < 3; ++i) WriteAll(names[i], i == which ? bytes : originals[i]);
    const QString store = dir.path() + "/kladr.sqlite";
    const KladrImportResult result = ImportKladrDbf(FindKladrDbfFiles(folder), store);
    ASSERT_NE(result.outcome, KladrImportResult::Cancelled);
    if (result.outcome == KladrImportResult::Failed) {
      ++failed;
      EXPECT_FALSE(result.message.isEmpty());
      continue;
    }
    ++done;
    KladrStore opened;
    ASSERT_TRUE(opened.Open(store).ok());
    EXPECT_TRUE(opened.Regions().has_value());
    EXPECT_TRUE(opened.Streets("71", "000", "001", "000").has_value());
  }
  // Both kinds of outcome occur, so the mutations reach the reader.
  EXPECT_GT(done, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
