#pragma once
// What a file was when the program last read or wrote it: its size, its
// modification time to the nanosecond and its inode. A file whose stamp
// differs now was changed by another program (another copy of this one)
// meanwhile. The inode tells a file written whole (a new file renamed into
// place) even when size and time come out the same.
#include <sys/stat.h>

#include <QFile>
#include <QString>

namespace platform {

struct FileStamp {
  qint64 size = -1;  // -1: no file there
  qint64 seconds = 0;
  qint64 nanoseconds = 0;
  quint64 device = 0;
  quint64 inode = 0;

  static FileStamp Of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec),
            static_cast<qint64>(st.st_mtim.tv_nsec), static_cast<quint64>(st.st_dev),
            static_cast<quint64>(st.st_ino)};
  }
  bool operator==(const FileStamp& other) const = default;
};

}  // namespace platform
