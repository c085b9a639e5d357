/*
 * Runs the signing commands. It gathers the files for a kind, starts the signature protocol, and
 * logs missing and left-out files. It then obtains a signer, signs each file, and returns a status
 * text. The protocol is started before the signer is opened so that a failure to open it is
 * recorded there too. Verify checks one chosen .sig file and shows the report.
 */
#include "edoc/sign_command.h"

#include <QFileInfo>

#include "app/protocol.h"
#include "app/protocol_writer.h"
#include "edoc/archive_folder.h"
#include "edoc/certificate_password.h"
#include "edoc/pkcs12_signer.h"
#include "edoc/signature_check.h"
#include "platform/ui.h"

namespace edoc {
namespace {

using platform::MsgAnswer;
using platform::Ui;

// This is a function-local static that stays empty until SetSignerSource; while it is empty, Sign
// opens the signer from the settings.
SignCommand::SignerSource& InstalledSource() {
  static SignCommand::SignerSource source;
  return source;
}

// Returned when the user cancels a dialog; the protocol is not shown in that case.
const QString kCancelled = QStringLiteral("Подпись отменена.");

}  // namespace

SignCommand::SignCommand(engine::FormEngine& e, const QString& documentName) : e_(e), documentName_(documentName) {}

void SignCommand::SetSignerSource(SignerSource source) { InstalledSource() = std::move(source); }

std::unique_ptr<Signer> SignCommand::SettingsSigner(QString& error, bool& cancelled) {
  cancelled = false;
  const QString file = CertificateFile();
  if (file.isEmpty()) {
    error = QStringLiteral("Не указан сертификат электронной подписи. Укажите файл сертификата (PKCS#12) в настройках "
                           "программы.");
    return nullptr;
  }
  // A missing value with an empty error means the user cancelled the password prompt; with a
  // non-empty error it means a failure.
  const std::optional<QString> password = CertificatePassword(error);
  if (!password) {
    cancelled = error.isEmpty();
    return nullptr;
  }
  // Whatever reason Open refuses with comes back through error.
  std::unique_ptr<Signer> signer = Pkcs12Signer::Open(file, *password, error);
  // A wrong password typed this session is asked again next time.
  if (!signer && Pkcs12Signer::IsWrongPassword(error) && PasswordIsAsked()) ForgetSessionPassword();
  return signer;
}

QStringList SignCommand::FilesOfKind(int kind, const QStringList& lastExport, QStringList* missing,
                                     LeftOutFiles* leftOut) const {
  QStringList files;
  // Kinds 1 and 4 take only electronic documents that exist; the rest go to missing.
  if (kind == kSignDocuments || kind == kSignAll)
    for (const QString& path : ElectronicDocuments(e_, lastExport)) {
      if (QFileInfo(path).isFile()) files << path;
      else if (missing) *missing << path;
    }
  // Attachments come after the documents, and a file that is already among the documents is not
  // added twice.
  if (kind == kSignAttachments || kind == kSignAll)
    for (const QString& path : AllAttachments(e_, missing, leftOut))
      if (!files.contains(path)) files << path;
  return files;
}

QString SignCommand::Sign(int kind, const QStringList& lastExport, const QString& file) {
  QStringList files;
  QStringList missing;
  LeftOutFiles leftOut;
  // Kind 0 ignores the tables and signs only the given or chosen file.
  if (kind == kSignFile) {
    QString chosen = file;
    if (chosen.isEmpty()) {
      platform::FileRequest request;
      request.title = QStringLiteral("Выберите файл для подписи");
      request.filter = QStringLiteral("Все файлы (*)");
      const platform::FileResult r = Ui::file(request);
      if (!r.accepted || r.files.isEmpty()) return kCancelled;
      chosen = r.files.first();
    }
    files << chosen;
  } else {
    files = FilesOfKind(kind, lastExport, &missing, &leftOut);
    // If nothing was found and nothing is missing, the user gets a message without a protocol; if
    // only missing files exist, signing continues so the protocol names them.
    if (files.isEmpty() && missing.isEmpty()) {
      const QString text = kind == kSignAttachments
                               ? QStringLiteral("Нет файлов для подписи: таблицы вложенных файлов пусты.")
                               : QStringLiteral("Нет файлов для подписи: сначала выгрузите электронный документ в XML.");
      Ui::error(text);
      return text;
    }
  }

  Module1::ProtocolWriter protocol(Module1::kProtocolSignature, documentName_);
  protocol.Start();
  for (const QString& path : missing) protocol.Error(QStringLiteral("Файл ") + ShownName(path) + QStringLiteral(" не найден, не подписан."));
  for (QString line : LeftOutWarnings(leftOut, QStringLiteral("не подписан"))) {
    // LeftOutWarnings lines begin in lower case, so the first letter is raised and a period added
    // for the protocol.
    line[0] = line[0].toUpper();
    protocol.Warning(line + u'.');
  }

  QString error;
  bool cancelled = false;
  std::unique_ptr<Signer> signer;
  // An installed source cannot report a cancel, so cancelled stays false for it.
  if (InstalledSource()) signer = InstalledSource()(error);
  else signer = SettingsSigner(error, cancelled);
  if (!signer) {
    if (cancelled) return kCancelled;
    // The reasons of other libraries may quote a path as it is.
    protocol.Error(QStringLiteral("Подпись не выполнена. ") + VisibleText(error));
    // The dialog shows the raw reason, while the protocol line above uses VisibleText.
    Ui::error(QStringLiteral("Подпись не выполнена. ") + error);
    return QStringLiteral("Подпись не выполнена. ") + error;
  }

  int signedCount = 0;
  for (const QString& path : files) {
    // The check is repeated here because the kind 0 file was never checked and a file may vanish
    // before it is signed.
    if (!QFileInfo(path).isFile()) {
      protocol.Error(QStringLiteral("Файл ") + ShownName(path) + QStringLiteral(" не найден, не подписан."));
      continue;
    }
    const QString sig = SignaturePath(path);
    // An existing signature is replaced only on Yes; any other answer leaves it and records a
    // warning.
    if (QFileInfo::exists(sig) &&
        Ui::question(QStringLiteral("Файл подписи ") + ShownName(sig) + QStringLiteral(" уже существует. Заменить?")) !=
            MsgAnswer::Yes) {
      protocol.Warning(QStringLiteral("Файл ") + ShownName(path) +
                       QStringLiteral(" не подписан заново: оставлена прежняя подпись ") + ShownName(sig) + QStringLiteral("."));
      continue;
    }
    // error is reused across files, and each failure overwrites the last reason.
    if (!SignFileDetached(*signer, path, error)) {
      protocol.Error(QStringLiteral("Файл ") + ShownName(path) + QStringLiteral(" не подписан. ") + VisibleText(error));
      continue;
    }
    ++signedCount;
    protocol.Note(QStringLiteral("Файл ") + ShownName(path) + QStringLiteral(" подписан, подпись в файле ") +
                  ShownName(sig) + QStringLiteral("."));
  }

  const int errors = protocol.Errors();
  const int warnings = protocol.Warnings();
  // The total includes missing files: for example, 3 found, 1 missing and 2 signed gives "2 из 4".
  const int total = static_cast<int>(files.size() + missing.size());
  // A run with no findings returns at once, without showing the protocol.
  if (errors == 0 && warnings == 0) return QStringLiteral("Готово. Подписано файлов: %1.").arg(signedCount);
  protocol.Show();
  const QString status = QStringLiteral("Подписано файлов: %1 из %2. Ошибок: %3, предупреждений: %4")
                             .arg(signedCount)
                             .arg(total)
                             .arg(errors)
                             .arg(warnings) +
                         protocol.StatusNote();
  // Findings that are in no file are shown here, warnings too.
  if (errors > 0 || !Module1::ProtocolFailure().isEmpty()) Ui::error(protocol.MessageText(status));
  return status;
}

QString SignCommand::Verify() {
  platform::FileRequest request;
  request.title = QStringLiteral("Выберите файл электронной подписи");
  request.filter = QStringLiteral("Файлы подписи (*.sig);;Все файлы (*)");
  const platform::FileResult r = Ui::file(request);
  // A cancelled dialog returns an empty status.
  if (!r.accepted || r.files.isEmpty()) return QString();
  const SignatureCheck check = CheckSignatureFile(r.files.first());
  const QString text = check.Text();
  // ok() decides whether the report appears as information or as an error.
  if (check.ok()) Ui::info(text);
  else Ui::error(text);
  // The status follows the same precedence as Text(): first an error, then a missing signer
  // certificate, then whether the data is intact.
  if (!check.error.isEmpty()) return QStringLiteral("Подпись не проверена.");
  if (check.signerCertificateMissing) return QStringLiteral("Подпись не проверена: не найден сертификат подписанта.");
  return check.intact ? QStringLiteral("Подпись верна.") : QStringLiteral("Подпись неверна: файл изменен после подписания.");
}

}  // namespace edoc
