#pragma once
// What a file was when the program last read or wrote it: its size and
// modification time. A file whose stamp differs now was changed by another
// program (another copy of this one) meanwhile.
#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace platform {

struct FileStamp {
  qint64 size = -1;    // -1: no file there
  QDateTime modified;

  static FileStamp Of(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    return {info.size(), info.lastModified()};
  }
  bool operator==(const FileStamp& other) const = default;
};

}  // namespace platform
