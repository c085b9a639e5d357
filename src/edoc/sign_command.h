#pragma once
// The signing commands: a chosen file (kind 0), the electronic documents
// (kind 1), the attached files (kind 3), everything (kind 4); and the check
// of a signature. Each file gets a detached signature "<file>.sig" and one
// line in the signature protocol.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "edoc/document_files.h"
#include "edoc/signer.h"

namespace engine {
class FormEngine;
}

namespace edoc {

enum SignKind : int { kSignFile = 0, kSignDocuments = 1, kSignAttachments = 3, kSignAll = 4 };

class SignCommand {
 public:
  // documentName: the document's name as the name box shows it (for the protocol's title).
  SignCommand(engine::FormEngine& e, const QString& documentName);

  // The files a kind signs (not kind 0); missing receives the named entries
  // that do not exist, leftOut the files of attached folders left out.
  QStringList FilesOfKind(int kind, const QStringList& lastExport, QStringList* missing,
                          LeftOutFiles* leftOut = nullptr) const;

  // Signs the files of the kind; kind 0 signs file, or asks for one when it
  // is empty. Returns the status text, which says plainly whether every file
  // was signed.
  QString Sign(int kind, const QStringList& lastExport, const QString& file = QString());

  // Asks for a signature file, checks it and shows the result. Returns the status text.
  static QString Verify();

  // Where the signer comes from; the default opens the PKCS#12 file of the
  // settings with its password. Tests and a later token signer replace it.
  using SignerSource = std::function<std::unique_ptr<Signer>(QString& error)>;
  static void SetSignerSource(SignerSource source);
  static std::unique_ptr<Signer> SettingsSigner(QString& error, bool& cancelled);

 private:
  engine::FormEngine& e_;
  QString documentName_;
};

}  // namespace edoc
