// Damaged classifier files: a fixed seed, a few thousand mutations of small
// DBF files, each imported; no crash, no hang, and a damaged file is either
// refused with a message or read as far as it is sound. A changed code-page
// mark or record count is read only when the file still agrees with it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <random>

#include "address/kladr_import.h"
#include "address/kladr_store.h"
#include "kladr_fixture.h"

using namespace address;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

TEST(KladrImportMutation, DamagedFilesNeverCrashTheImport) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/dbf";
  kladr_fixture::WriteSample(folder);
  const KladrDbfFiles files = FindKladrDbfFiles(folder);
  const QString names[] = {files.kladr, files.street, files.doma};
  QByteArray originals[3];
  for (int i = 0; i < 3; ++i) {
    originals[i] = kladr_fixture::ReadAll(names[i]);
    ASSERT_GT(originals[i].size(), 64) << names[i].toStdString();
  }

  std::mt19937 random(20261214);
  int done = 0, failed = 0;
  for (int round = 0; round < 2000; ++round) {
    const int which = static_cast<int>(random() % 3);
    QByteArray bytes = originals[which];
    // What the mutation alone decides: std::nullopt when it may go either way.
    std::optional<bool> readable;
    switch (random() % 6) {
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
      case 3: {  // the code-page mark: only 866 and 1251 marks are read
        const auto mark = static_cast<unsigned char>(random() % 256);
        bytes[29] = static_cast<char>(mark);
        readable = mark == 0x00 || mark == 0x26 || mark == 0x65 || mark == 0x57 || mark == 0xC9;
        break;
      }
      case 4: {  // the record count off by a few: never read
        const int delta = 1 + static_cast<int>(random() % 3);
        bytes[4] = static_cast<char>(static_cast<unsigned char>(bytes[4]) + (random() % 2 ? delta : -delta));
        readable = false;
        break;
      }
      default:  // extreme header values
        if (bytes.size() >= 12) {
          const int at = 4 + static_cast<int>(random() % 8);
          bytes[at] = static_cast<char>(random() % 2 ? 0xFF : 0x00);
        }
        break;
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(kladr_fixture::WriteAll(names[i], i == which ? bytes : originals[i]));
    const QString store = dir.path() + "/kladr.sqlite";
    const KladrImportResult result = ImportKladrDbf(FindKladrDbfFiles(folder), store);
    ASSERT_NE(result.outcome, KladrImportResult::Cancelled);
    if (readable) {
      EXPECT_EQ(result.outcome == KladrImportResult::Done, *readable) << "round " << round << ": " << S(result.message);
    }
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
