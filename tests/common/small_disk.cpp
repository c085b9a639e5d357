/*
 * Implements SmallDisk on a tmpfs mounted over a QTemporaryDir, sized by the mount's size= option.
 * When mounting fails, the reason goes to why_ so the test can skip itself. LeaveFree fills the
 * disk through a hidden filler file, Empty deletes that file, and Entries leaves it out of folder
 * listings. ProgramFolderAt sets TRV_HOME and puts the old value back when it is destroyed.
 */
#include "common/small_disk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace testing_disk {

namespace {
const QString kFiller = QStringLiteral(".filler");
}

SmallDisk::SmallDisk(qint64 bytes) : bytes_(bytes) {
  if (!dir_.isValid()) {
    why_ = QStringLiteral("no temporary folder");
    return;
  }
  // The size is given in bytes; the default 600*1024 gives "size=614400".
  const QByteArray options = "size=" + QByteArray::number(bytes);
  if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
    why_ = QStringLiteral("a small tmpfs cannot be mounted here (") + QString::fromLocal8Bit(std::strerror(errno)) +
           QStringLiteral("); the full-disk test needs root");
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH detaches the mount even if files on it are still open.
  if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::Free() const {
  struct statvfs s {};
  if (::statvfs(QFile::encodeName(dir_.path()).constData(), &s) != 0) return -1;
  // Free space is the available blocks times the fragment size, or -1 when statvfs fails.
  return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
}

bool SmallDisk::LeaveFree(qint64 bytes) {
  if (!mounted_) return false;
  QFile filler(dir_.filePath(kFiller));
  // Unbuffered makes each write reach the file system at once, so Free() sees it at the next loop
  // check.
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
  const QByteArray page(4096, 'x');
  // A page is written only while one more page still leaves at least `bytes` free. For example,
  // with 20480 free and bytes 8192, three pages are written and 8192 stays free.
  while (Free() - page.size() >= bytes)
    if (filler.write(page) != page.size()) return false;
  filler.close();
  return Free() <= bytes + page.size() && Free() >= bytes;
}

void SmallDisk::Empty() { QFile::remove(dir_.filePath(kFiller)); }

bool SmallDisk::SetReadOnly(bool readOnly) {
  if (!mounted_) return false;
  const QByteArray options = "size=" + QByteArray::number(bytes_);
  // The remount passes the same size option along with the read-only flag.
  return ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                 MS_REMOUNT | (readOnly ? MS_RDONLY : 0), options.constData()) == 0;
}

ProgramFolderAt::ProgramFolderAt(const QString& folder) : old_(qgetenv("TRV_HOME")) {
  qputenv("TRV_HOME", QFile::encodeName(folder));
}

ProgramFolderAt::~ProgramFolderAt() { qputenv("TRV_HOME", old_); }

QStringList Entries(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.removeAll(kFiller);
  return names;
}

}  // namespace testing_disk
