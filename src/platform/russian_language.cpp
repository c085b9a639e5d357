/*
 * A proxy over QFileSystemModel that gives the size, type and date columns and the header titles
 * in Russian. Also the startup step that makes Russian the default locale and loads Qt's base
 * translation. Name cells and every role other than display text pass through unchanged. With any
 * source model other than QFileSystemModel, the proxy passes everything through.
 */
#include "platform/russian_language.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {
namespace {

// The columns of QFileSystemModel.
enum FileColumn { kName = 0, kSize = 1, kType = 2, kDate = 3 };

class RussianFileModel : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == kName)
      return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    switch (index.column()) {
      case kSize:
        // Folders show no size. Files are counted in powers of 1024 with one decimal digit,
        // written by the Russian locale.
        if (info.isDir()) return QString();
        return russian.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
      case kType:
        if (info.isDir()) return QStringLiteral("Папка");
        if (info.suffix().isEmpty()) return QStringLiteral("Файл");
        // Example: "report.pdf" gives "Файл PDF".
        return QStringLiteral("Файл ") + info.suffix().toUpper();
      // A fixed pattern, so the date reads the same whatever the machine's locale.
      case kDate: return info.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
      default: return QIdentityProxyModel::data(index, role);
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      switch (section) {
        case kName: return QStringLiteral("Имя");
        case kSize: return QStringLiteral("Размер");
        case kType: return QStringLiteral("Тип");
        case kDate: return QStringLiteral("Дата изменения");
        default: break;
      }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
  }
};

}  // namespace

QAbstractProxyModel* RussianFileColumns(QObject* parent) { return new RussianFileModel(parent); }

QTranslator* UseRussianLanguage() {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  // The default locale is set before the early return, so it holds even when there is no
  // application object yet.
  QLocale::setDefault(russian);
  auto* app = QCoreApplication::instance();
  if (!app) return nullptr;
  auto* translator = new QTranslator(app);
  // QTranslator::load tries the locale's language names appended to "qtbase" with the "_" prefix.
  // A missing file or a failed installation deletes the translator, so no unused translator stays
  // with the application.
  if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace platform
