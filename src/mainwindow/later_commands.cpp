// The XML export and the commands on its files: signing, the check of a
// signature and the ZIP archive of the electronic document.
#include <QLineEdit>

#include "edoc/document_files.h"
#include "edoc/sign_command.h"
#include "edoc/zip_archiver.h"
#include "mainwindow/form1.h"

#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/export_command.h"
#include "xmlexport/file_names.h"

namespace {
QString DocumentName(Form1& w) { return w.TextFile() ? w.TextFile()->text() : QString(); }
}  // namespace

void Form1::ExportXml(int mode) {
  xmlexport::XmlExportCommand command(Engine());
  command.ExportXml(mode, bExpFD, bExpSTD);
  // The files belong to the document, which keeps them in its file: a set
  // that changed is a change to save.
  if (command.written.isEmpty() || command.written == documentFile_.LastExport()) return;
  documentFile_.SetLastExport(command.written);
  SetNoSave(true);
  ЗаголовокОкна();
}

void Form1::запомнитьПараметрыXML() {
  xmlexport::запомнитьПараметрыXML(Engine(), xmlexport::DictionaryLookup(Engine()));
}

void Form1::Sign(int kind) {
  SetStatus(edoc::SignCommand(Engine(), DocumentName(*this)).Sign(kind, documentFile_.LastExport()));
}

void Form1::VerifySignature() { SetStatus(edoc::SignCommand::Verify()); }

void Form1::АрхивироватьXMLНов(bool) {
  const QStringList documents = edoc::ElectronicDocuments(Engine(), documentFile_.LastExport());
  SetStatus(edoc::ZipArchiver(Engine(), DocumentName(*this)).Archive(documents));
}

QString Form1::SignXmlFile(const QString& path) {
  SetStatus(edoc::SignCommand(Engine(), DocumentName(*this)).Sign(edoc::kSignFile, {}, path));
  return StatusText();
}

QString Form1::ArchiveXmlFile(const QString& path) {
  SetStatus(edoc::ZipArchiver(Engine(), DocumentName(*this)).Archive({path}));
  return StatusText();
}
