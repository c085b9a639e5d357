// Files are written whole or not at all: on a full or read-only disk, in a
// missing folder or under a name too long, the old file keeps every byte,
// no temporary file is left and the reason is said in Russian; a name as
// long as a name may be is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "common/small_disk.h"
#include "platform/ansi_text.h"
#include "platform/whole_file.h"
#include "platform/zip_writing.h"

namespace {

using testing_disk::Entries;
using testing_disk::SmallDisk;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Bytes no compression makes smaller.
QByteArray Noise(qsizetype n) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator random(7);
  for (char& c : b) c = static_cast<char>(random.bounded(256));
  return b;
}

mode_t Mode(const QString& path) {
  struct stat s {};
  return ::lstat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_mode : 0;
}

// Under Qt's buffer of 16 KB and above it, written at once or streamed in
// blocks: each was cut or lost by QSaveFile while it said all went well.
TEST(WholeFile, AFullDiskLeavesTheOldFileAndSaysWhy) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  const QString path = disk.FilePath(QStringLiteral("Реестр.trv"));
  const QByteArray old(5708, 'o');
  struct Case {
    qsizetype size;
    bool streamed;
  };
  for (const Case c : {Case{10'000, false}, Case{40'000, false}, Case{10'000, true}, Case{100'000, true}}) {
    SCOPED_TRACE(c.size);
    Put(path, old);
    ASSERT_TRUE(disk.LeaveFree(4096));
    const QByteArray bytes(c.size, 'n');
    const platform::FileWriteResult r =
        c.streamed ? platform::writeFileWhole(path,
                                              [&](QIODevice& out) {
                                                for (qsizetype at = 0; at < bytes.size(); at += 1000)
                                                  if (out.write(bytes.mid(at, 1000)) != 1000) return false;
                                                return true;
                                              })
                   : platform::writeFileWhole(path, bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Недостаточно места на диске"));
    EXPECT_TRUE(r.hadFile);
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(Entries(disk.Path()), QStringList{QStringLiteral("Реестр.trv")});
    disk.Empty();
  }
  // A new file that does not fit is not made at all.
  ASSERT_TRUE(disk.LeaveFree(4096));
  const QString fresh = disk.FilePath(QStringLiteral("Новый.trv"));
  const platform::FileWriteResult r = platform::writeFileWhole(fresh, QByteArray(10'000, 'n'));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.hadFile);
  EXPECT_FALSE(QFileInfo::exists(fresh));
  EXPECT_EQ(Entries(disk.Path()), QStringList{QStringLiteral("Реестр.trv")});
}

TEST(WholeFile, AReadOnlyDiskIsSaidSo) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  const QString path = disk.FilePath(QStringLiteral("tabl.txt"));
  Put(path, "old");
  ASSERT_TRUE(disk.SetReadOnly(true));
  const platform::FileWriteResult r = platform::writeFileWhole(path, QByteArray("new"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("Диск доступен только для чтения"));
  EXPECT_EQ(Bytes(path), QByteArray("old"));
  ASSERT_TRUE(disk.SetReadOnly(false));
}

// The temporary file's name does not grow with the target's: a name of 255
// bytes, the most a name may have, is written; one byte more is refused as
// too long, with nothing left behind.
TEST(WholeFile, NamesUpToTheLongestAreWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString stem(125, QChar(u'Р'));  // 250 bytes
  Put(dir.filePath(QStringLiteral("x")), "");
  struct Case {
    QString name;
    bool written;
  };
  for (const Case& c : {Case{stem + QStringLiteral(".trv"), true}, Case{stem + QStringLiteral("1.trv"), true},
                        Case{stem + QStringLiteral("12.trv"), false}}) {
    SCOPED_TRACE(QFile::encodeName(c.name).size());
    const QString path = dir.filePath(c.name);
    const platform::FileWriteResult r = platform::writeFileWhole(path, QByteArray("\"Verizad\"\r\n"));
    EXPECT_EQ(r.ok, c.written) << r.error.toStdString();
    if (c.written) EXPECT_EQ(Bytes(path), QByteArray("\"Verizad\"\r\n"));
    else EXPECT_EQ(r.error, QStringLiteral("Слишком длинное имя файла или путь к нему"));
    QStringList expected{QStringLiteral("x")};
    if (c.written) expected << c.name;
    QStringList entries = Entries(dir.path());
    entries.sort();
    expected.sort();
    EXPECT_EQ(entries, expected);
    QFile::remove(path);
  }
}

TEST(WholeFile, AMissingFolderIsNamed) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("Реестры ТРВ"));
  const platform::FileWriteResult r = platform::writeFileWhole(folder + QStringLiteral("/Реестр 1.trv"), QByteArray("x"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("Папка \"") + folder + QStringLiteral("\" не существует"));
}

// As QSaveFile did: a replaced file keeps its permissions, a new one gets
// the usual ones, and a symbolic link stays a link to the new content.
TEST(WholeFile, PermissionsAndLinksStay) {
  QTemporaryDir dir;
  const QString kept = dir.filePath(QStringLiteral("свой.txt"));
  Put(kept, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
  ASSERT_TRUE(platform::writeFileWhole(kept, QByteArray("new")).ok);
  EXPECT_EQ(Mode(kept) & 07777, 0640u);

  const QString plain = dir.filePath(QStringLiteral("как QFile.txt"));
  Put(plain, "");
  const QString fresh = dir.filePath(QStringLiteral("новый.txt"));
  ASSERT_TRUE(platform::writeFileWhole(fresh, QByteArray("new")).ok);
  EXPECT_EQ(Mode(fresh) & 07777, Mode(plain) & 07777);

  const QString link = dir.filePath(QStringLiteral("ссылка.txt"));
  ASSERT_TRUE(QFile::link(kept, link));
  ASSERT_TRUE(platform::writeFileWhole(link, QByteArray("через ссылку")).ok);
  EXPECT_TRUE(S_ISLNK(Mode(link)));
  EXPECT_EQ(Bytes(kept), QByteArray("через ссылку"));
}

// A writer that gives up half way leaves the earlier file, and no part of
// the new one lies beside it.
TEST(WholeFile, AWriterThatGivesUpLeavesTheEarlierFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("COST_0001.xml"));
  for (const bool succeeds : {false, true}) {
    Put(path, "<old/>");
    const platform::FileWriteResult r =
        platform::writeFileWhole(path, [&](QIODevice& out) { return out.write("<new/>") == 6 && succeeds; });
    EXPECT_EQ(r.ok, succeeds);
    EXPECT_EQ(Bytes(path), succeeds ? QByteArray("<new/>") : QByteArray("<old/>"));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("COST_0001.xml")});
  }
}

// A protocol line that does not fit is not appended in part, and the reason is said.
TEST(WholeFile, AnAppendThatDoesNotFitTakesItsLineBack) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  const QString path = disk.FilePath(QStringLiteral("Протокол ошибок.txt"));
  Put(path, QByteArray(4000, 'p'));
  ASSERT_TRUE(disk.LeaveFree(4096));
  const platform::AnsiWriteResult r = platform::appendAnsiLines(path, {QString(9000, QChar(u'Ш'))}, false);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("Недостаточно места на диске"));
  EXPECT_EQ(Bytes(path), QByteArray(4000, 'p'));
}

// The archive libzip writes replaces the old one only when complete; unzip
// reads the one written.
TEST(WholeFile, AnArchiveIsWrittenWholeOrNotAtAll) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  const QString path = disk.FilePath(QStringLiteral("COST_0001.zip"));
  const auto archive = [&](const QByteArray& entry) {
    return platform::writeZipWhole(path, [&](zip_t* za) -> zip_int64_t {
      zip_source_t* src = zip_source_buffer(za, entry.constData(), static_cast<zip_uint64_t>(entry.size()), 0);
      if (!src || zip_file_add(za, "COST_0001.xml", src, ZIP_FL_ENC_UTF_8) < 0) return -1;
      return 1;
    });
  };
  ASSERT_TRUE(archive(QByteArray("<old/>")).ok);
  const QByteArray old = Bytes(path);
  ASSERT_TRUE(disk.LeaveFree(8192));
  const platform::FileWriteResult r = archive(Noise(40'000));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("Недостаточно места на диске"));
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(Entries(disk.Path()), QStringList{QStringLiteral("COST_0001.zip")});

  disk.Empty();
  ASSERT_TRUE(archive(QByteArray("<new/>")).ok);
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (unzip.isEmpty()) GTEST_SKIP() << "no unzip command";
  QProcess p;
  p.start(unzip, {QStringLiteral("-p"), path});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(p.readAllStandardOutput(), QByteArray("<new/>"));
}

}  // namespace
