#pragma once
// The files of the electronic documents as the document's settings name
// them: the XML files of the last export and the files to attach.
#include <QString>
#include <QStringList>

namespace engine {
class FormEngine;
}

namespace edoc {

// The XML files of the electronic documents: `XMLПутьКФайлу`,
// `XMLПутьКФайлуНов` and every file the last export of this session wrote;
// each once, in that order; empty settings skipped.
QStringList ElectronicDocuments(engine::FormEngine& e, const QStringList& lastExport);

// What the fields "Имя файла электронного документа" tell when the mouse
// rests on them: the files that signing and the ZIP archive take next, one a
// line, each that is not there marked; or that there is none yet.
QString ElectronicDocumentsTip(engine::FormEngine& e, const QStringList& lastExport);

// The entries of an attachment table (`XMLДопФайлы`, `XMLДопФайлыНов`):
// one path of a file or folder per row, empty rows skipped. A relative path
// is taken from the program folder.
QStringList AttachmentEntries(engine::FormEngine& e, const QString& tableKey);

// The files of an attached folder that the commands leave out, each named to
// the user: hidden files (their names begin with "."), and the files of its
// subfolders, which the archive's one flat attachment folder cannot hold (a
// subfolder is attached by a row of its own). Signature files go with their
// files and are not named.
struct LeftOutFiles {
  QStringList hidden;
  QStringList inSubfolders;
};

// The files of the entries: a file itself, a folder its files (signature
// files left out), in name order. Entries that exist as neither go to missing;
// the files of a folder left out go to leftOut, except those that another
// entry attaches.
QStringList ExpandAttachments(const QStringList& entries, QStringList* missing, LeftOutFiles* leftOut = nullptr);

// The protocol's warnings of the left-out files, one line each, beginning in
// lower case; notTaken says what did not happen to them ("не вложен в
// архив", "не подписан").
QStringList LeftOutWarnings(const LeftOutFiles& leftOut, const QString& notTaken);

// Both attachment tables, folders expanded, each file once.
QStringList AllAttachments(engine::FormEngine& e, QStringList* missing, LeftOutFiles* leftOut = nullptr);

// Whether the XML file is a document by FD_GKO.xsd (its root element).
bool IsFdGkoDocument(const QString& xmlPath);

}  // namespace edoc
