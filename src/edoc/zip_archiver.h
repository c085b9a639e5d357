#pragma once
// The ZIP archive of an electronic document, as the registry accepts it: the
// XML file at the root (with its signature when the settings say so) and
// the attached files under the attachment folder (each with its signature
// by the same setting). One archive per document, named after its XML file.
#include <QString>
#include <QStringList>

namespace engine {
class FormEngine;
}

namespace edoc {

struct ArchiveOptions {
  QStringList attachments;  // entries of the attachment table: files or folders
  QString folder;           // the attachment folder inside the archive, as the setting gives it
  bool withSignatures = true;
  QString archiveFolder;    // where the archive is written
  QString folderField;      // the folder's setting: its caption and section, for messages
};

class ZipArchiver {
 public:
  ZipArchiver(engine::FormEngine& e, const QString& documentName);

  // The settings of the document of either schema.
  ArchiveOptions OptionsFor(bool fd) const;

  // One archive per XML file; the findings go into one ZIP protocol, shown
  // when it holds any. Returns the status text.
  QString Archive(const QStringList& xmlPaths);

  // Builds the archive of one document; errors and warnings go into the
  // started protocol. archivePath receives the archive's path. False when no
  // archive was written (an existing one is left as it was): among the
  // reasons an attachment folder that would lead out of the archive's own
  // folder, and a signature that no longer matches its file.
  static bool WriteArchive(const QString& xmlPath, const ArchiveOptions& options, QString& archivePath);

 private:
  engine::FormEngine& e_;
  QString documentName_;
};

}  // namespace edoc
