#include "edoc/document_files.h"

#include <QDir>
#include <QFileInfo>

#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/xml.h"
#include "xmlexport/field_values.h"

namespace edoc {
namespace {

void AddOnce(QStringList& list, const QString& path) {
  if (path.isEmpty()) return;
  const QString clean = QDir::cleanPath(path);
  if (!list.contains(clean)) list << clean;
}

QString Absolute(const QString& path) {
  return QFileInfo(path).isRelative() ? platform::joinPath(platform::programFolder(), path) : path;
}

}  // namespace

QStringList ElectronicDocuments(engine::FormEngine& e, const QStringList& lastExport) {
  QStringList documents;
  AddOnce(documents, xmlexport::SettingText(e, QStringLiteral("XMLПутьКФайлу")));
  AddOnce(documents, xmlexport::SettingText(e, QStringLiteral("XMLПутьКФайлуНов")));
  for (const QString& path : lastExport) AddOnce(documents, path);
  return documents;
}

QStringList AttachmentEntries(engine::FormEngine& e, const QString& tableKey) {
  QStringList entries;
  const int row = e.НомерЗакладки(tableKey);
  auto* grid = row < 0 ? nullptr
                       : qobject_cast<platform::FlexGrid*>(e.Элемент(engine::ElementIndex(1, row), engine::kRoleValue));
  if (!grid || grid->Cols() < 2) return entries;
  for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
    const QString text = grid->TextMatrix(r, 1).trimmed();
    if (!text.isEmpty()) AddOnce(entries, Absolute(text));
  }
  return entries;
}

QStringList ExpandAttachments(const QStringList& entries, QStringList* missing, QStringList* hidden) {
  QStringList files;
  for (const QString& entry : entries) {
    const QFileInfo info(entry);
    if (info.isFile()) {
      AddOnce(files, info.absoluteFilePath());
    } else if (info.isDir()) {
      for (const QFileInfo& f : QDir(entry).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (f.suffix().compare(QStringLiteral("sig"), Qt::CaseInsensitive) == 0) continue;
        if (!f.fileName().startsWith(u'.')) AddOnce(files, f.absoluteFilePath());
        else if (hidden) AddOnce(*hidden, f.absoluteFilePath());
      }
    } else if (missing) {
      *missing << entry;
    }
  }
  return files;
}

QStringList AllAttachments(engine::FormEngine& e, QStringList* missing) {
  QStringList entries = AttachmentEntries(e, QStringLiteral("XMLДопФайлы"));
  for (const QString& entry : AttachmentEntries(e, QStringLiteral("XMLДопФайлыНов"))) AddOnce(entries, entry);
  return ExpandAttachments(entries, missing);
}

bool IsFdGkoDocument(const QString& xmlPath) {
  const platform::xml::Document doc = platform::xml::Document::load(xmlPath);
  return !doc.isNull() && doc.root().localName() == QStringLiteral("FD_State_Cadastral_Valuation");
}

}  // namespace edoc
