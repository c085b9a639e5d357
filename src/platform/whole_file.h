#pragma once
// Every file written for the user is written whole or not at all: into a
// temporary file with a short name in the target's folder, every byte
// checked, flushed and synced to the disk, and only then renamed over the
// target. On a failure the temporary file goes, the old file stays as it
// was and the reason is said in Russian. (QSaveFile is not enough: on a
// full disk it can put a cut file in place of the old one and report success.)
#include <QByteArrayView>
#include <QString>
#include <functional>

class QIODevice;

namespace platform {

struct FileWriteResult {
  bool ok = false;
  int code = 0;          // the system's error code of the failed step; 0 when ok or not a system error
  QString error;         // why the file was not written, in Russian; "" when ok
  bool hadFile = false;  // a file stood at the path before; on a failure it is left as it was
};

// Fills the device with the file's bytes; false when it could not (a
// failed write of the device is told by the device itself).
using FileFiller = std::function<bool(QIODevice&)>;

// Writes the bytes as the file at path.
FileWriteResult writeFileWhole(const QString& path, QByteArrayView bytes);
// Writes what fill puts into the device, streamed: the file is never held
// whole in memory.
FileWriteResult writeFileWhole(const QString& path, const FileFiller& fill);
// Copies the file source to target, block by block.
FileWriteResult copyFileWhole(const QString& source, const QString& target);
// For a library that writes a file by its name (libzip): make writes the
// file at the temporary path it is given (an empty file is there already)
// and returns "" or why it could not, in Russian. The file then replaces
// the one at path as above.
FileWriteResult writeFileWholeBy(const QString& path, const std::function<QString(const QString& temporaryPath)>& make);

// The Russian text of a system error (errno) met writing the file at path:
// by its cause, never "unknown". folderStep: the error came from creating or
// renaming a file in the folder, so that a refusal names the folder.
QString writeErrorText(int code, const QString& path, bool folderStep);

}  // namespace platform
