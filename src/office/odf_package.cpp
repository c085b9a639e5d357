/*
 * Loads an ODF package's ZIP entries into memory and writes them back through libzip.
 * ReadOdfPackage fills entries in archive order and rejects any entry that cannot be stat'ed, is
 * too large or reads short. find and set edit the entries by name. WriteOdfPackage builds an
 * archive from the entries with mimetype moved to the front and stored uncompressed.
 */
#include "office/odf_package.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "platform/zip_writing.h"

namespace office {
namespace {

// An entry above this size is taken for a damaged or hostile package.
constexpr zip_uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;
const QString kMimetype = QStringLiteral("mimetype");

// The archive is opened read-only, so closing it by discard leaves the file untouched and frees
// the handle on every return path.
struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

QString ZipMessage(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&e));
  zip_error_fini(&e);
  return text;
}

}  // namespace

// The search is linear, by exact name; the returned pointer stays valid only until entries grows,
// since emplace_back may reallocate.
QByteArray* OdfPackage::find(const QString& name) {
  for (auto& [n, bytes] : entries)
    if (n == name) return &bytes;
  return nullptr;
}

void OdfPackage::set(const QString& name, const QByteArray& bytes) {
  if (QByteArray* b = find(name)) {
    *b = bytes;
    return;
  }
  entries.emplace_back(name, bytes);
}

bool ReadOdfPackage(const QString& path, OdfPackage& package, QString& error) {
  package.entries.clear();
  int code = 0;
  std::unique_ptr<zip_t, ArchiveCloser> z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
  if (!z) {
    error = QStringLiteral("Не удалось открыть файл \"%1\" как документ ODF: %2").arg(path, ZipMessage(code));
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
      error = QStringLiteral("Файл \"%1\" поврежден: не читается элемент %2.").arg(path).arg(i + 1);
      return false;
    }
    // The limit is 256 MiB (268435456 bytes); the size is checked before the buffer below is
    // allocated to it.
    if (st.size > kMaxEntryBytes) {
      error = QStringLiteral("Файл \"%1\" поврежден: элемент \"%2\" слишком велик.")
                  .arg(path, QString::fromUtf8(st.name));
      return false;
    }
    QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen_index(z.get(), i, 0);
    zip_int64_t got = -1;
    if (f) {
      // An empty entry is not read; any read shorter than the stated size counts as damage below.
      got = st.size == 0 ? 0 : zip_fread(f, bytes.data(), st.size);
      zip_fclose(f);
    }
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
      error = QStringLiteral("Файл \"%1\" поврежден: не читается элемент \"%2\".")
                  .arg(path, QString::fromUtf8(st.name));
      return false;
    }
    package.entries.emplace_back(QString::fromUtf8(st.name), bytes);
  }
  return true;
}

bool WriteOdfPackage(const QString& path, const OdfPackage& package, QString& error) {
  // mimetype first and stored; then the rest in their order.
  std::vector<const std::pair<QString, QByteArray>*> order;
  for (const auto& e : package.entries)
    if (e.first == kMimetype) order.insert(order.begin(), &e);
    else order.push_back(&e);
  const platform::FileWriteResult written = platform::writeZipWhole(path, [&](zip_t* z) -> zip_int64_t {
    for (const auto* e : order) {
      // A last argument of 0 means libzip does not take over the bytes and reads them from package
      // when the archive is written, so package must outlive this call.
      zip_source_t* src = zip_source_buffer(z, e->second.constData(), static_cast<zip_uint64_t>(e->second.size()), 0);
      if (!src) return -1;
      const zip_int64_t index =
          zip_file_add(z, e->first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      // On failure libzip has not taken the source, so it is freed here.
      if (index < 0) {
        zip_source_free(src);
        return -1;
      }
      zip_set_file_compression(z, static_cast<zip_uint64_t>(index),
                               e->first == kMimetype ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    return zip_get_num_entries(z, 0);
  });
  if (!written.ok) error = QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, written.error);
  return written.ok;
}

}  // namespace office
