/*
 * Builds one ZIP archive per exported XML document. OptionsFor reads the engine's settings for the
 * document's schema, WriteArchive gathers and checks the entries of one document, and Archive runs
 * WriteArchive over every XML path inside one ZIP protocol. WriteArchive puts the XML file at the
 * root, then a folder entry and each attached file under the attachment folder, each followed by
 * its .sig when signatures are wanted and the signature still fits. Every problem goes to the
 * protocol, and WriteZip is reached only when the shared error count did not grow while this
 * document was handled.
 */
#include "edoc/zip_archiver.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <utility>
#include <vector>

#include "app/attachment_files.h"
#include "app/module1_text.h"
#include "app/protocol.h"
#include "app/protocol_writer.h"
#include "edoc/archive_folder.h"
#include "edoc/document_files.h"
#include "edoc/signature_check.h"
#include "edoc/signer.h"
#include "engine/form_engine.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "platform/zip_writing.h"
#include "xmlexport/field_values.h"

namespace edoc {
namespace {

// WriteZip turns an entry with an empty source into a folder entry and adds any other from the
// file at source.
struct Entry {
  QString name;    // inside the archive, "/" separated
  QString source;  // the file on disk; "" for the attachment folder itself
};

// The file names that the document's attached-file elements give.
void NamedFiles(const platform::xml::Node& node, QStringList& names) {
  // Recurses through every element, so Applied_File elements at any depth count; names of blanks
  // only are skipped and the rest are kept trimmed.
  for (const platform::xml::Node& child : node.childElements()) {
    if (child.localName() == QStringLiteral("Applied_File")) {
      for (const auto& [attr, value] : child.attributesLocal())
        if (attr == QStringLiteral("Name") && !value.trimmed().isEmpty()) names << value.trimmed();
    }
    NamedFiles(child, names);
  }
}

// Whether the signature may go into the archive: the registry checks it
// against its file, and a file changed after signing (saved in the editor,
// exported again under its name) fails there. A signature without its
// signer's certificate cannot be checked here and goes in with a warning.
bool SignatureFits(const QString& sig, const QString& doc, const Module1::ProtocolWriter& protocol) {
  // Three outcomes: the check could not run (error, signature left out), the signer's certificate
  // is missing (warning, signature kept), or intact decides.
  const SignatureCheck check = CheckSignatureFile(sig);
  const QString lead = QStringLiteral("Архив документа ") + doc + QStringLiteral(": подпись ") + ShownName(sig);
  if (!check.error.isEmpty()) {
    QString error = check.error;
    // The check's message is fitted into the middle of a sentence: "No file." becomes "no file".
    // The isEmpty test keeps error[0] from indexing a string that the chop left empty.
    if (error.endsWith(u'.')) error.chop(1);
    if (!error.isEmpty()) error[0] = error[0].toLower();
    protocol.Error(lead + QStringLiteral(" не проверена: ") + VisibleText(error));
    return false;
  }
  if (check.signerCertificateMissing) {
    protocol.Warning(lead + QStringLiteral(" не проверена: не найден сертификат подписанта (папка \"Сертификаты\")"));
    return true;
  }
  // An error here also stops the whole archive, since WriteArchive compares the error count before
  // and after.
  if (!check.intact)
    protocol.Error(lead + QStringLiteral(" не соответствует файлу ") + ShownName(check.dataPath) +
                   QStringLiteral(": файл изменен после подписания или подпись повреждена; подпишите файл заново"));
  return check.intact;
}

// Unix modes of the entries, as Info-ZIP writes them: folders 0755 with the
// MS-DOS folder bit, files 0644 (libzip would give 0777 and 0666).
constexpr zip_uint32_t kFolderAttributes = (040755u << 16) | 0x10u;
// The Unix mode sits in the high 16 bits of the external attributes, which ZIP_OPSYS_UNIX tells
// readers to expect.
constexpr zip_uint32_t kFileAttributes = 0100644u << 16;

// Writes the entries into a new archive at path, whole or not at all: an
// old archive there stays until the new one is complete.
bool WriteZip(const QString& path, const std::vector<Entry>& entries, QString& error) {
  // The callback adds the entries in their order and returns -1 on the first failure; on success
  // it returns the entry count.
  const platform::FileWriteResult written = platform::writeZipWhole(path, [&](zip_t* za) -> zip_int64_t {
    for (const Entry& entry : entries) {
      if (entry.source.isEmpty()) {
        // The folder name already ends in "/" as the caller built it.
        const zip_int64_t index = zip_dir_add(za, entry.name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                          kFolderAttributes) != 0)
          return -1;
        continue;
      }
      zip_source_t* src = zip_source_file(za, QFile::encodeName(entry.source).constData(), 0, 0);
      if (!src) return -1;
      const zip_int64_t index = zip_file_add(za, entry.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
      if (index < 0) {
        // zip_file_add did not take the source, so it is freed here; once added, libzip owns it,
        // which is why the attribute failure below returns without freeing.
        zip_source_free(src);
        return -1;
      }
      if (zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                           kFileAttributes) != 0)
        return -1;
    }
    return static_cast<zip_int64_t>(entries.size());
  });
  if (!written.ok) error = written.error;
  return written.ok;
}

}  // namespace

ZipArchiver::ZipArchiver(engine::FormEngine& e, const QString& documentName) : e_(e), documentName_(documentName) {}

// fd selects the settings keys ending in "Нов", the others otherwise; the signature setting counts
// as ticked when it is not set.
ArchiveOptions ZipArchiver::OptionsFor(bool fd) const {
  ArchiveOptions o;
  o.attachments = AttachmentEntries(e_, fd ? QStringLiteral("XMLДопФайлыНов") : QStringLiteral("XMLДопФайлы"));
  const QString key = fd ? QStringLiteral("XMLВложПапкаНов") : QStringLiteral("XMLВложПапка");
  o.folder = xmlexport::AttachmentFolderName(e_, fd);
  // When the folder setting's field is found, its caption and, if its section is found, the
  // section title are quoted for messages; otherwise folderField stays empty and messages leave it
  // out.
  const int row = e_.НомерЗакладки(key);
  if (row >= 0) {
    const engine::FieldDescriptor& field = e_.fields[static_cast<size_t>(row)];
    const int section = e_.НомерРаздела(field.sR);
    o.folderField = Module1::Quoted(field.sC);
    if (section >= 0)
      o.folderField += QStringLiteral(" в разделе ") + Module1::Quoted(e_.sections[static_cast<size_t>(section)].sRazdT);
  }
  o.withSignatures = xmlexport::SettingTicked(
      e_, fd ? QStringLiteral("XMLПодписьВключатьНов") : QStringLiteral("XMLПодписьВключать"), true);
  o.archiveFolder = xmlexport::SettingText(e_, QStringLiteral("XMLПапкаДляАрхива"));
  // With no archive folder set, an existing "Архив" folder beside the program is used whatever its
  // letter case, else that folder's path, which ensureFolder creates later.
  if (o.archiveFolder.isEmpty()) {
    const QString home = platform::programFolder();
    const QString found = platform::findCaseInsensitive(home, QStringLiteral("Архив"));
    o.archiveFolder = found.isEmpty() ? platform::joinPath(home, QStringLiteral("Архив")) : found;
  }
  return o;
}

bool ZipArchiver::WriteArchive(const QString& xmlPath, const ArchiveOptions& options, QString& archivePath) {
  // Only errors added while this document is handled count: the global counter is sampled here and
  // compared before writing.
  const Module1::ProtocolWriter protocol(Module1::kProtocolZip, QString());
  const int errorsBefore = Module1::iErrCount;
  const QString doc = ShownName(QFileInfo(xmlPath).fileName());
  if (!QFileInfo(xmlPath).isFile()) {
    protocol.Error(QStringLiteral("Не найден файл электронного документа ") + ShownName(xmlPath));
    return false;
  }
  std::vector<Entry> entries;
  // Adds an entry and, when signatures are wanted, its .sig right after it under the entry's name;
  // a missing .sig is only a warning, and one that fails SignatureFits is left out.
  auto withSignature = [&](const QString& name, const QString& source) {
    entries.push_back({name, source});
    if (!options.withSignatures) return;
    const QString sig = SignaturePath(source);
    if (!QFileInfo(sig).isFile()) protocol.Warning(QStringLiteral("Архив документа ") + doc + QStringLiteral(": нет файла электронной подписи ") + ShownName(sig));
    else if (SignatureFits(sig, doc, protocol)) entries.push_back({SignaturePath(name), sig});
  };
  // The XML document sits at the archive root under its bare file name.
  withSignature(QFileInfo(xmlPath).fileName(), xmlPath);

  QStringList missing;
  LeftOutFiles leftOut;
  // missing collects attachments that do not exist and leftOut those ExpandAttachments did not
  // take; both are only reported, and the other files go on.
  const QStringList files = ExpandAttachments(options.attachments, &missing, &leftOut);
  for (const QString& m : missing)
    protocol.Error(QStringLiteral("Архив документа ") + doc + QStringLiteral(": не найден вложенный файл или папка ") + ShownName(m));
  for (const QString& line : LeftOutWarnings(leftOut, QStringLiteral("не вложен в архив")))
    protocol.Warning(QStringLiteral("Архив документа ") + doc + QStringLiteral(": ") + line);
  // The archive's names use "/" whatever the user typed; a folder that leads
  // out of the archive is refused before any entry takes it.
  QString reason;
  // The folder name is worked out only when there is something to put in it, so a bad folder
  // setting with no attachments raises no error.
  const QString folder = files.isEmpty() ? QString() : ArchiveFolderName(options.folder, reason);
  if (!reason.isEmpty())
    protocol.Error(QStringLiteral("Архив документа ") + doc + QStringLiteral(": недопустимое имя вложенной папки ") +
                   ShownName(options.folder) +
                   (options.folderField.isEmpty() ? QString() : QStringLiteral(" (поле ") + options.folderField + u')') +
                   QStringLiteral(": ") + reason + QStringLiteral(". Укажите одно или несколько имен папок через \"\\\", например Images"));
  // Names are compared as the registry's (Windows) readers will: without regard to case.
  QHash<QString, QString> byName;
  QStringList attachedNames;
  // The folder entry precedes its files; its empty source makes WriteZip add it as a folder.
  if (!files.isEmpty()) entries.push_back({folder + u'/', QString()});
  for (const QString& file : files) {
    const QString name = QFileInfo(file).fileName();
    // An extractor on Windows would take "a\..\b.jpg" for a path out of the folder.
    if (const QString fault = ArchiveNameFault(name); !fault.isEmpty()) {
      protocol.Error(QStringLiteral("Архив документа ") + doc + QStringLiteral(": недопустимое имя вложенного файла ") +
                     ShownName(file) + QStringLiteral(": ") + fault + QStringLiteral(". Переименуйте файл"));
      continue;
    }
    // Example: "Plan.JPG" and "plan.jpg" share the key "plan.jpg", so the second is reported and
    // skipped, and the error then stops the archive.
    const QString key = name.toLower();
    if (byName.contains(key)) {
      protocol.Error(QStringLiteral("Архив документа ") + doc + QStringLiteral(": два вложенных файла с одним именем ") +
                     ShownName(name) + QStringLiteral(": ") + ShownName(byName.value(key)) +
                     QStringLiteral(" и ") + ShownName(file));
      continue;
    }
    byName.insert(key, file);
    // attachedNames holds the lowered names that the XML's named files are matched against below.
    attachedNames << key;
    // A disallowed extension is only a warning; the file still goes in.
    if (!Module1::IsAllowedAttachmentExt(name, 0))
      protocol.Warning(QStringLiteral("Архив документа ") + doc + QStringLiteral(": расширение вложенного файла ") +
                       ShownName(file) + QStringLiteral(" не допускается (допустимы jpg, dwg, tif, tiff, pdf)"));
    withSignature(folder + u'/' + name, file);
  }
  QStringList named;
  // An XML file that does not load names no files, so no warnings about files left out follow.
  const platform::xml::Document xml = platform::xml::Document::load(xmlPath);
  if (!xml.isNull()) NamedFiles(xml.documentNode(), named);
  for (const QString& name : named)
    if (!attachedNames.contains(QFileInfo(name).fileName().toLower()))
      protocol.Warning(QStringLiteral("Архив документа ") + doc + QStringLiteral(": файл ") + ShownName(name) +
                       QStringLiteral(", названный в электронном документе, не вложен в архив"));
  // Any error of this document, signature errors included, stops here, before the folder is
  // created or an old archive replaced.
  if (Module1::iErrCount > errorsBefore) {
    protocol.Error(QStringLiteral("ZIP-архив документа ") + doc + QStringLiteral(" не создан из-за ошибок"));
    return false;
  }
  if (!platform::ensureFolder(options.archiveFolder)) {
    protocol.Error(QStringLiteral("Не удалось создать папку для ZIP-архива ") + ShownName(options.archiveFolder));
    return false;
  }
  // The archive takes the XML file's name without its last suffix: "doc.v2.xml" gives
  // "doc.v2.zip".
  archivePath = platform::joinPath(options.archiveFolder, QFileInfo(xmlPath).completeBaseName() + QStringLiteral(".zip"));
  QString error;
  if (!WriteZip(archivePath, entries, error)) {
    protocol.Error(QStringLiteral("ZIP-архив ") + ShownName(archivePath) + QStringLiteral(" не записан: ") + VisibleText(error));
    return false;
  }
  return true;
}

QString ZipArchiver::Archive(const QStringList& xmlPaths) {
  // An empty list is shown and returned at once, with no protocol started.
  if (xmlPaths.isEmpty()) {
    const QString text = QStringLiteral("Нет электронного документа для ZIP-архива: сначала выгрузите документ в XML.");
    platform::Ui::error(text);
    return text;
  }
  // One started protocol collects the findings of all documents; the protocols WriteArchive makes
  // report into it.
  Module1::ProtocolWriter protocol(Module1::kProtocolZip, documentName_);
  protocol.Start();
  QStringList written;
  for (const QString& xml : xmlPaths) {
    QString archive;
    // Each document's schema decides which settings its archive uses.
    if (WriteArchive(xml, OptionsFor(IsFdGkoDocument(xml)), archive)) written << archive;
  }
  const int errors = protocol.Errors();
  const int warnings = protocol.Warnings();
  if (errors + warnings > 0) protocol.Show();
  QString status = written.isEmpty() ? QStringLiteral("ZIP-архив не создан.")
                                     : QStringLiteral("Создано ZIP-архивов: %1 из %2: %3.")
                                           .arg(written.size())
                                           .arg(xmlPaths.size())
                                           .arg(written.join(QStringLiteral(", ")));
  if (errors + warnings > 0)
    status += QStringLiteral(" Ошибок: %1, предупреждений: %2").arg(errors).arg(warnings) + protocol.StatusNote();
  // Findings that are in no file are shown here, warnings too.
  if (errors > 0 || (errors + warnings > 0 && !Module1::ProtocolFailure().isEmpty()))
    platform::Ui::error(protocol.MessageText(status));
  return status;
}

}  // namespace edoc
