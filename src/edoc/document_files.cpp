/*
 * Collects the file paths that signing and the ZIP archive work on. It gathers the exported XML
 * files named by the settings or by the last export, and the rows of the two attachment tables,
 * with folders expanded into their direct files. Every list is built through AddOnce, so paths are
 * cleaned and kept once, in the order they first arrive. Expanding a folder also records the files
 * it leaves out: hidden files and files in deeper subfolders. LeftOutWarnings turns those into
 * protocol lines. AllAttachments is the usual entry point: it reads both tables and then calls
 * ExpandAttachments.
 */
#include "edoc/document_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "edoc/archive_folder.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/xml.h"
#include "xmlexport/field_values.h"

namespace edoc {
namespace {

// Empty paths are dropped, and the rest are compared after QDir::cleanPath, so "a/./b.xml" and
// "a/b.xml" count as one entry; each path keeps the place where it first arrived.
void AddOnce(QStringList& list, const QString& path) {
  if (path.isEmpty()) return;
  const QString clean = QDir::cleanPath(path);
  if (!list.contains(clean)) list << clean;
}

QString Absolute(const QString& path) {
  // A relative table entry such as "Docs/a.pdf" is joined to the program folder; an absolute path
  // passes through unchanged.
  return QFileInfo(path).isRelative() ? platform::joinPath(platform::programFolder(), path) : path;
}

// The comparison ignores case, so "x.SIG" is also treated as a signature and skipped.
bool IsSignatureFile(const QFileInfo& f) { return f.suffix().compare(QStringLiteral("sig"), Qt::CaseInsensitive) == 0; }

// The files in the folder's subfolders, at any depth, in path order.
QStringList SubfolderFiles(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f = it.nextFileInfo();
    // Files directly in the folder are skipped here because ExpandAttachments lists them itself;
    // this works only when folder is in the same cleaned absolute form that QFileInfo reports.
    // QDir::Hidden makes dot-files in subfolders count as well.
    if (f.absolutePath() != folder && !IsSignatureFile(f)) found << QDir::cleanPath(f.absoluteFilePath());
  }
  // Sorting gives path order whatever order the iterator used.
  found.sort();
  return found;
}

}  // namespace

QStringList ElectronicDocuments(engine::FormEngine& e, const QStringList& lastExport) {
  QStringList documents;
  // The settings come first, then the last export, so a file that is both named and exported keeps
  // its settings position.
  AddOnce(documents, xmlexport::SettingText(e, QStringLiteral("XMLПутьКФайлу")));
  AddOnce(documents, xmlexport::SettingText(e, QStringLiteral("XMLПутьКФайлуНов")));
  for (const QString& path : lastExport) AddOnce(documents, path);
  return documents;
}

QString ElectronicDocumentsTip(engine::FormEngine& e, const QStringList& lastExport) {
  const QString commands =
      QStringLiteral("Команды \"Подписать электронные документы (XML)\" и \"Создать ZIP-архив...\" ");
  const QStringList files = ElectronicDocuments(e, lastExport);
  // With no files, the tip says that nothing will be taken yet instead of showing an empty list.
  if (files.isEmpty())
    return commands + QStringLiteral("пока не возьмут ни одного файла: сначала выгрузите электронный документ в XML.");
  QString tip = commands + QStringLiteral("возьмут файлы:");
  for (const QString& path : files)
    tip += u'\n' + path + (QFileInfo(path).isFile() ? QString() : QStringLiteral(" (файл не найден)"));
  return tip;
}

QStringList AttachmentEntries(engine::FormEngine& e, const QString& tableKey) {
  QStringList entries;
  // A negative tab number means the table is not on the form, and an empty list is returned.
  const int row = e.НомерЗакладки(tableKey);
  auto* grid = row < 0 ? nullptr
                       : qobject_cast<platform::FlexGrid*>(e.Элемент(engine::ElementIndex(1, row), engine::kRoleValue));
  // Paths are read from column 1, so a grid with fewer than two columns yields nothing; the fixed
  // header rows are skipped.
  if (!grid || grid->Cols() < 2) return entries;
  for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
    const QString text = grid->TextMatrix(r, 1).trimmed();
    if (!text.isEmpty()) AddOnce(entries, Absolute(text));
  }
  return entries;
}

QStringList ExpandAttachments(const QStringList& entries, QStringList* missing, LeftOutFiles* leftOut) {
  QStringList files;
  LeftOutFiles left;
  for (const QString& entry : entries) {
    const QFileInfo info(entry);
    if (info.isFile()) {
      AddOnce(files, info.absoluteFilePath());
    } else if (info.isDir()) {
      // Only the folder's direct files are listed, in name order; hidden files are included so
      // they can be reported rather than silently lost.
      for (const QFileInfo& f : QDir(entry).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (IsSignatureFile(f)) continue;
        // Files whose names begin with a dot go to the hidden list instead of the result.
        AddOnce(f.fileName().startsWith(u'.') ? left.hidden : files, f.absoluteFilePath());
      }
      // Files at any depth below the folder are only recorded as left out.
      for (const QString& f : SubfolderFiles(QDir::cleanPath(info.absoluteFilePath()))) AddOnce(left.inSubfolders, f);
    } else if (missing) {
      *missing << entry;
    }
  }
  // A subfolder given a row of its own is attached after all.
  if (leftOut) {
    // A file left out of one folder is not warned about if another entry attaches it, for example
    // a row that names its subfolder.
    for (const QString& f : left.hidden)
      if (!files.contains(f)) AddOnce(leftOut->hidden, f);
    for (const QString& f : left.inSubfolders)
      if (!files.contains(f) && !left.hidden.contains(f)) AddOnce(leftOut->inSubfolders, f);
  }
  return files;
}

// Hidden files come first, then subfolder files, each as a lower-case line that ends with
// notTaken.
QStringList LeftOutWarnings(const LeftOutFiles& leftOut, const QString& notTaken) {
  QStringList lines;
  for (const QString& f : leftOut.hidden)
    lines << QStringLiteral("скрытый файл ") + ShownName(f) + QStringLiteral(" (имя начинается с точки) ") + notTaken;
  for (const QString& f : leftOut.inSubfolders)
    lines << QStringLiteral("файл вложенной папки ") + ShownName(f) + u' ' + notTaken +
                 QStringLiteral(": укажите эту папку отдельной строкой");
  return lines;
}

QStringList AllAttachments(engine::FormEngine& e, QStringList* missing, LeftOutFiles* leftOut) {
  QStringList entries = AttachmentEntries(e, QStringLiteral("XMLДопФайлы"));
  // The second table is appended through AddOnce, so a path listed in both tables is expanded only
  // once.
  for (const QString& entry : AttachmentEntries(e, QStringLiteral("XMLДопФайлыНов"))) AddOnce(entries, entry);
  return ExpandAttachments(entries, missing, leftOut);
}

bool IsFdGkoDocument(const QString& xmlPath) {
  const platform::xml::Document doc = platform::xml::Document::load(xmlPath);
  // Only the root element's local name is compared, so a namespace prefix does not matter; a file
  // that does not load gives false.
  return !doc.isNull() && doc.root().localName() == QStringLiteral("FD_State_Cadastral_Valuation");
}

}  // namespace edoc
