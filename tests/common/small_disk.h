#pragma once
// A small file system of its own (tmpfs) for the tests of a full disk:
// mounted in a temporary folder, filled by a file of its own until only a
// few bytes are free, unmounted at the end. Mounting needs root; where it
// cannot be done, the test skips itself:
//   SmallDisk disk;
//   if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_disk {

class SmallDisk {
 public:
  explicit SmallDisk(qint64 bytes = 600 * 1024);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  // Why it is not mounted.
  QString Why() const { return why_; }
  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  // Fills the disk until about `bytes` stay free (the disk counts in pages
  // of 4 KB); false when it could not.
  bool LeaveFree(qint64 bytes);
  // Gives back the room the filler took.
  void Empty();
  // Makes the disk read-only (or writable again).
  bool SetReadOnly(bool readOnly);
  qint64 Free() const;

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
  QString why_;
  qint64 bytes_;
};

// Points the program folder ($TRV_HOME) at a folder for the life of the
// object, as the program's settings put it beside the program.
class ProgramFolderAt {
 public:
  explicit ProgramFolderAt(const QString& folder);
  ~ProgramFolderAt();

 private:
  QByteArray old_;
};

// Every entry of the folder, the hidden ones (a temporary file) too.
QStringList Entries(const QString& folder);

}  // namespace testing_disk
