#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString quoted(const QString& text) { return u'"' + text + u'"'; }

// The device the writers fill: every write goes to the disk whole, or the
// device keeps the system's reason and refuses all that follows.
class DescriptorDevice final : public QIODevice {
 public:
  explicit DescriptorDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  int failure() const { return failure_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failure_ != 0) return -1;
    // A write may take fewer bytes than asked (a disk filling up): the
    // rest is written again until the system says why it cannot.
    for (qint64 done = 0; done < size;) {
      const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = n < 0 ? errno : EIO;
        return -1;
      }
      done += n;
    }
    return size;
  }

 private:
  int fd_;
  int failure_ = 0;
};

// The file a write replaces: a symbolic link is followed to its file, so
// that the link stays.
QString targetOf(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.isSymLink() ? path : info.filePath();
}

// Creates an empty file of a short unused name in folder. The name does not
// grow with the target's: a target whose name is as long as a name may be
// can still be written.
int createTemporary(const QByteArray& folder, mode_t mode, QByteArray& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/.~vz";
    for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(36)];
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Makes the folder's entry of the renamed file last too; where a folder
// cannot be synced the rename stands all the same.
void syncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What writing the temporary file came to: a system error code, or a
// failure of the writer's own told by a text.
struct Step {
  int code = 0;
  QString error;
  bool failed() const { return code != 0 || !error.isEmpty(); }
};

// Syncs the written file to the disk and closes it; a disk that reports a
// lost write only here (a network file system) is heard too.
Step finish(int fd) {
  Step s;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) s.code = errno;
  if (::close(fd) != 0 && s.code == 0 && errno != EINTR) s.code = errno;
  return s;
}

// The one way a file is written: write fills the temporary file (its
// descriptor is open for writing) and finishes it; then it replaces the target.
FileWriteResult replaceWith(const QString& path, const std::function<Step(int fd, const QByteArray& temp)>& write) {
  FileWriteResult r;
  const QString target = targetOf(path);
  const QFileInfo info(target);
  r.hadFile = info.exists() && !info.isDir();
  const auto fail = [&](int code, bool folderStep, const QString& own = {}) {
    r.code = code;
    r.error = own.isEmpty() ? writeErrorText(code, target, folderStep) : own;
    return r;
  };
  if (info.isDir()) return fail(EISDIR, false);
  const QByteArray targetName = QFile::encodeName(target);
  // A file the user may not change is not replaced behind its back.
  if (r.hadFile && ::access(targetName.constData(), W_OK) != 0) return fail(errno, false);
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  struct stat old {};
  const bool keepMode = r.hadFile && ::stat(targetName.constData(), &old) == 0;
  QByteArray temp;
  // A new file gets the usual permissions; a replaced one keeps its own.
  const int fd = createTemporary(folder, keepMode ? 0600 : 0666, temp);
  if (fd < 0) return fail(errno, true);
  if (keepMode) ::fchmod(fd, old.st_mode & 0777);
  const Step written = write(fd, temp);
  if (written.failed()) {
    ::unlink(temp.constData());
    return fail(written.code, false, written.error);
  }
  if (::rename(temp.constData(), targetName.constData()) != 0) {
    const int code = errno;
    ::unlink(temp.constData());
    return fail(code, true);
  }
  syncFolder(folder);
  r.ok = true;
  return r;
}

}  // namespace

FileWriteResult writeFileWhole(const QString& path, QByteArrayView bytes) {
  return writeFileWhole(path, [bytes](QIODevice& out) { return out.write(bytes.data(), bytes.size()) == bytes.size(); });
}

FileWriteResult writeFileWhole(const QString& path, const FileFiller& fill) {
  return replaceWith(path, [&fill](int fd, const QByteArray&) {
    DescriptorDevice out(fd);
    const bool filled = fill(out);
    Step s;
    s.code = out.failure();
    if (s.code == 0 && !filled) s.error = QStringLiteral("Не удалось сформировать содержимое файла");
    if (s.failed()) {
      ::close(fd);
      return s;
    }
    return finish(fd);
  });
}

FileWriteResult copyFileWhole(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    FileWriteResult r;
    r.error = QStringLiteral("Не удалось прочитать файл ") + quoted(source);
    return r;
  }
  FileWriteResult r = writeFileWhole(target, [&in](QIODevice& out) {
    for (QByteArray block; !(block = in.read(1 << 20)).isEmpty();)
      if (out.write(block) != block.size()) return false;
    return in.error() == QFileDevice::NoError;
  });
  if (!r.ok && r.code == 0) r.error = QStringLiteral("Не удалось прочитать файл ") + quoted(source);
  return r;
}

FileWriteResult writeFileWholeBy(const QString& path, const std::function<QString(const QString& temporaryPath)>& make) {
  return replaceWith(path, [&make](int fd, const QByteArray& temp) {
    // The library may put a file of its own in the temporary file's place:
    // what is synced is the file found there afterwards.
    struct stat before {};
    const bool hasMode = ::fstat(fd, &before) == 0;
    ::close(fd);
    Step s;
    s.error = make(QFile::decodeName(temp));
    if (s.failed()) return s;
    const int written = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    if (written < 0) {
      s.code = errno;
      return s;
    }
    if (hasMode) ::fchmod(written, before.st_mode & 0777);
    return finish(written);
  });
}

QString writeErrorText(int code, const QString& path, bool folderStep) {
  const QString folder = QFileInfo(path).absolutePath();
  switch (code) {
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("Недостаточно места на диске");
    case EACCES:
    case EPERM:
      return folderStep ? QStringLiteral("Нет доступа на запись в папку ") + quoted(folder)
                        : QStringLiteral("Нет доступа на запись к файлу ") + quoted(path);
    case EROFS:
      return QStringLiteral("Диск доступен только для чтения");
    case ENAMETOOLONG:
      return QStringLiteral("Слишком длинное имя файла или путь к нему");
    case ENOENT:
    case ENOTDIR:
      // Opening a file that ought to be there (a protocol to append to).
      if (!folderStep && QFileInfo(folder).isDir())
        return QStringLiteral("Файл ") + quoted(path) + QStringLiteral(" не существует");
      return QStringLiteral("Папка ") + quoted(folder) + QStringLiteral(" не существует");
    case EISDIR:
      return QStringLiteral("Под именем ") + quoted(path) + QStringLiteral(" уже есть папка");
    case EIO:
      return QStringLiteral("Ошибка ввода-вывода при записи на диск");
    case EFBIG:
      return QStringLiteral("Файл слишком велик для этого диска");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Открыто слишком много файлов");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("Файл занят другой программой");
    case ELOOP:
      return QStringLiteral("Слишком много символических ссылок в пути ") + quoted(path);
    default:
      return QStringLiteral("Системная ошибка %1 (%2)").arg(code).arg(QString::fromLocal8Bit(std::strerror(code)));
  }
}

}  // namespace platform
