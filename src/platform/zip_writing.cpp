#include "platform/zip_writing.h"

#include <QFile>

namespace platform {
namespace {

// libzip's reason in Russian where it is the system's, met writing the file
// at path; otherwise libzip's own text.
QString zipErrorText(zip_error_t* error, const QString& path) {
  const int code = zip_error_code_zip(error);
  const bool writing = code == ZIP_ER_WRITE || code == ZIP_ER_CLOSE || code == ZIP_ER_TMPOPEN ||
                       code == ZIP_ER_RENAME || code == ZIP_ER_SEEK || code == ZIP_ER_TELL;
  if (writing && zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
    return writeErrorText(zip_error_code_system(error), path,
                          code == ZIP_ER_TMPOPEN || code == ZIP_ER_RENAME);
  return QString::fromLocal8Bit(zip_error_strerror(error));
}

}  // namespace

FileWriteResult writeZipWhole(const QString& path, const std::function<zip_int64_t(zip_t*)>& add) {
  return writeFileWholeBy(path, [&](const QString& temporaryPath) -> QString {
    const QByteArray name = QFile::encodeName(temporaryPath);
    int code = 0;
    zip_t* za = zip_open(name.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
      zip_error_t e;
      zip_error_init_with_code(&e, code);
      const QString text = zipErrorText(&e, path);
      zip_error_fini(&e);
      return text;
    }
    const zip_int64_t added = add(za);
    if (added < 0 || zip_close(za) != 0) {
      const QString text = zipErrorText(zip_get_error(za), path);
      zip_discard(za);
      return text;
    }
    // libzip writes a file of its own and renames it: what lies there now
    // must be the whole archive.
    zip_t* check = zip_open(name.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    const bool whole = check && zip_get_num_entries(check, 0) == added;
    if (check) zip_discard(check);
    return whole ? QString() : QStringLiteral("Записанный архив не читается целиком");
  });
}

}  // namespace platform
