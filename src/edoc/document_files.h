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

// The entries of an attachment table (`XMLДопФайлы`, `XMLДопФайлыНов`):
// one path of a file or folder per row, empty rows skipped. A relative path
// is taken from the program folder.
QStringList AttachmentEntries(engine::FormEngine& e, const QString& tableKey);

// The files of the entries: a file itself, a folder its files (signature
// files left out), in name order. Entries that exist as neither go to missing;
// the files of a folder whose names begin with "." (hidden files), which are
// left out too, go to hidden.
QStringList ExpandAttachments(const QStringList& entries, QStringList* missing, QStringList* hidden = nullptr);

// Both attachment tables, folders expanded, each file once.
QStringList AllAttachments(engine::FormEngine& e, QStringList* missing);

// Whether the XML file is a document by FD_GKO.xsd (its root element).
bool IsFdGkoDocument(const QString& xmlPath);

}  // namespace edoc
