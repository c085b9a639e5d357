#include "address/kladr_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "address/kladr_store.h"
#include "app/folder_choosing.h"
#include "platform/program_folder.h"

namespace address {

namespace {

const QString kStoreName = QStringLiteral("kladr.sqlite");
const QString kFolderName = QStringLiteral("Verizad ФИАС");

bool IsSqliteFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// DBF files give the default store when it was built from these very files
// (the same paths, sizes and times). Other files, perhaps older ones from
// another folder, and a store that does not say what it was built from are
// offered for import.
KladrSource FromDbf(const KladrDbfFiles& files, const QString& folder) {
  const QString store = DefaultKladrStorePath();
  const std::optional<KladrSourceFiles> built = KladrStore::SourceFilesOf(store);
  if (built && *built == SourceFilesNow(files)) return {KladrSource::Store, store, {}};
  return {KladrSource::DbfFiles, folder, files};
}

}  // namespace

QString DefaultKladrStorePath() { return platform::programFolder() + u'/' + kStoreName; }

KladrSource FindKladrSource(const QString& setting) {
  const QString named = setting.trimmed();
  const QFileInfo info(named);
  if (!named.isEmpty() && info.isFile()) {
    if (IsSqliteFile(named)) return {KladrSource::Store, named, {}};
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("dbf")) {
      const KladrDbfFiles files = FindKladrDbfFiles(info.absolutePath());
      if (files.found()) return FromDbf(files, info.absolutePath());
    }
    if (suffix == QLatin1String("mdb")) return {KladrSource::JetFile, named, {}};
    return {KladrSource::Store, named, {}};  // opening says what is wrong with it
  }
  if (!named.isEmpty() && info.isDir()) {
    const KladrDbfFiles files = FindKladrDbfFiles(named);
    if (files.found()) return FromDbf(files, named);
    if (QFileInfo(named + u'/' + kStoreName).isFile()) return {KladrSource::Store, named + u'/' + kStoreName, {}};
  }
  const QString programFiles = qEnvironmentVariable("ProgramFiles");
  if (!programFiles.isEmpty()) {
    const QString path = programFiles + u'/' + kFolderName + u'/' + kStoreName;
    if (QFileInfo(path).isFile()) return {KladrSource::Store, path, {}};
  }
  const QString documents = Module1::GetSpecialFolderPath(Module1::CSIDL_PERSONAL);
  if (!documents.isEmpty()) {
    const QString path = documents + u'/' + kFolderName + u'/' + kStoreName;
    if (QFileInfo(path).isFile()) return {KladrSource::Store, path, {}};
  }
  return {KladrSource::Store, DefaultKladrStorePath(), {}};
}

}  // namespace address
