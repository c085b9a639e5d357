// The signing commands through the document's settings: which files each
// kind signs, the certificate and its password from the settings, the
// question before an old signature is replaced, and the protocol.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/protocol.h"
#include "common/scripted_ui.h"
#include "edoc/certificate_password.h"
#include "edoc/sign_command.h"
#include "edoc/signature_check.h"
#include "edoc_test_support.h"
#include "platform/settings_store.h"
#include "platform/value_cipher.h"

namespace {

using namespace edoc_test;
using export_test::Doc;
using platform::MsgAnswer;
using platform::SettingsStore;

// The key file and the stored setting share this password; it mixes Cyrillic with a space, and the
// tests search the protocol and the settings file for it to show it is never written out.
const QString kPassword = QStringLiteral("секрет 42");

// Each test gets a temporary folder with six files, a GOST PKCS#12 key protected by kPassword,
// settings naming that key and its encrypted password, and a document whose fields list the files
// to sign.
class SignCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder "скан" must exist before its two files can be written.
    QDir(tmp.path()).mkpath("скан");
    // Each file's contents carry its own name, so no two files hold the same bytes.
    for (const char* name : {"COST_1.xml", "GKO_1.xml", "GKO_2.xml", "отчет.pdf", "скан/1.jpg", "скан/2.tif"})
      ASSERT_TRUE(WriteFile(Path(name), QByteArray("данные ") + name));
    ASSERT_TRUE(WritePkcs12(Path("ключ.p12"), kPassword));
    // These settings live in the shared settings store rather than in the temporary folder, so
    // TearDown removes them.
    SettingsStore::set(SettingsStore::kSettings, "МПСертификат", Path("ключ.p12"));
    SettingsStore::set(SettingsStore::kSettings, "МППарольСертификата", ModuleEDS::EncryptValue(kPassword).value);
    doc.Set("XMLПутьКФайлу", Path("COST_1.xml")).Set("XMLПутьКФайлуНов", Path("GKO_2.xml"));
    doc.Rows("XMLДопФайлы", {{Path("отчет.pdf")}, {Path("скан")}});
    doc.Rows("XMLДопФайлыНов", {{Path("отчет.pdf")}});
  }
  void TearDown() override {
    SettingsStore::remove(SettingsStore::kSettings, "МПСертификат");
    SettingsStore::remove(SettingsStore::kSettings, "МППарольСертификата");
    // Without this, a password typed in one test would stay in memory and change what the next
    // test is asked.
    edoc::ForgetSessionPassword();
  }
  QString Path(const QString& name) const { return tmp.filePath(name); }
  // Results come in the fixed order of this list, so expected lists must follow the same order.
  QStringList Signed() const {
    QStringList out;
    for (const char* f : {"COST_1.xml", "GKO_1.xml", "GKO_2.xml", "отчет.pdf", "скан/1.jpg", "скан/2.tif"})
      if (QFileInfo::exists(Path(f) + ".sig")) out << QString::fromUtf8(f);
    return out;
  }
  QStringList Protocol() const {
    return ProtocolLines(Module1::ProtocolFilePath(Module1::kProtocolSignature, -1));
  }
  QTemporaryDir tmp;
  Doc doc;
  // GKO_1.xml is named only here, so the documents case shows that the last export's files are
  // signed along with both document fields.
  const QStringList lastExport{Path("GKO_1.xml"), Path("GKO_2.xml")};
};

TEST_F(SignCommand, EachKindSignsItsFilesWithOneProtocolLineEach) {
  struct Case {
    int kind;
    QStringList files;
  };
  const Case cases[] = {
      {edoc::kSignDocuments, {"COST_1.xml", "GKO_1.xml", "GKO_2.xml"}},
      {edoc::kSignAttachments, {"отчет.pdf", "скан/1.jpg", "скан/2.tif"}},
      {edoc::kSignAll, {"COST_1.xml", "GKO_1.xml", "GKO_2.xml", "отчет.pdf", "скан/1.jpg", "скан/2.tif"}},
  };
  for (const Case& c : cases) {
    // Removes the previous case's signatures, so Signed() reports only this case's files.
    for (const QString& f : Signed()) QFile::remove(Path(f) + ".sig");
    testing_ui::ScriptedUi ui;
    const QString status = edoc::SignCommand(doc.engine(), "Реестр 5.trv").Sign(c.kind, lastExport);
    // For kSignAll, six files give "Готово. Подписано файлов: 6.".
    EXPECT_EQ(status, QStringLiteral("Готово. Подписано файлов: %1.").arg(c.files.size())) << c.kind;
    EXPECT_EQ(Signed(), c.files) << c.kind;
    for (const QString& f : c.files) EXPECT_TRUE(edoc::CheckSignatureFile(Path(f) + ".sig").ok()) << f.toStdString();
    const QStringList lines = Protocol();
    // Three heading lines, then one line per file: kSignAll gives 3 + 6 = 9. отчет.pdf appears in
    // both attachment tables but gets only one line.
    ASSERT_EQ(lines.size(), 3 + c.files.size()) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "Протокол электронной подписи ");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], QStringLiteral("1. Файл \"%1\" подписан, подпись в файле \"%1.sig\".").arg(Path(c.files[0])));
    // The password is never written in the clear.
    EXPECT_FALSE(lines.join('\n').contains(kPassword));
  }
}

TEST_F(SignCommand, ChosenFileAndTheQuestionBeforeReplacingASignature) {
  testing_ui::ScriptedUi ui;
  ui.expectFile({true, {Path("отчет.pdf")}, 1});
  edoc::SignCommand command(doc.engine(), "Реестр");
  // With no path given, kSignFile takes the file from the scripted file dialog.
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}), "Готово. Подписано файлов: 1.");
  const QByteArray first = ReadFile(Path("отчет.pdf.sig"));
  // Answered No: the old signature stays and the protocol says so.
  ui.expectMessage("уже существует. Заменить?", MsgAnswer::No);
  // With the path given, no dialog is shown; the existing .sig raises the question, and answering
  // No counts as one warning and 0 of 1 signed.
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}, Path("отчет.pdf")),
            "Подписано файлов: 0 из 1. Ошибок: 0, предупреждений: 1 (см. протокол).");
  // Byte-for-byte equality shows the old signature was left untouched.
  EXPECT_EQ(ReadFile(Path("отчет.pdf.sig")), first);
  EXPECT_TRUE(Protocol().value(3).startsWith("1. Файл")) << Protocol().value(3).toStdString();
  EXPECT_TRUE(Protocol().value(3).contains("оставлена прежняя подпись"));
  // Answered Yes: a new signature (its signing time differs).
  ui.expectMessage("уже существует. Заменить?", MsgAnswer::Yes);
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}, Path("отчет.pdf")), "Готово. Подписано файлов: 1.");
  EXPECT_TRUE(edoc::CheckSignatureFile(Path("отчет.pdf.sig")).ok());
  // A cancelled dialog signs nothing and starts no protocol.
  ui.expectFile({});
  // A default FileResult is not accepted, so the dialog counts as cancelled.
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}), "Подпись отменена.");
}

TEST_F(SignCommand, MissingFilesAreErrorsAndTheRestIsSigned) {
  // One attachment is missing, and at 511 the new attachments table is emptied, so the candidates
  // are the missing file plus the two scans: 2 of 3 signed, 1 error.
  doc.Rows("XMLДопФайлы", {{Path("нет.pdf")}, {Path("скан")}});
  testing_ui::ScriptedUi ui;
  // The same summary is shown as a message and returned as the status.
  ui.expectMessage("Подписано файлов: 2 из 3. Ошибок: 1, предупреждений: 0 (см. протокол).");
  doc.Rows("XMLДопФайлыНов", {});
  EXPECT_EQ(edoc::SignCommand(doc.engine(), "Реестр").Sign(edoc::kSignAttachments, {}),
            "Подписано файлов: 2 из 3. Ошибок: 1, предупреждений: 0 (см. протокол).");
  EXPECT_EQ(Signed(), (QStringList{"скан/1.jpg", "скан/2.tif"}));
  EXPECT_EQ(Protocol().value(3), QStringLiteral("1. Файл \"%1\" не найден, не подписан.").arg(Path("нет.pdf")));
}

// Signing takes an attached folder's own files as the archive does, and
// names the files it leaves out: a hidden one and each file of a subfolder.
TEST_F(SignCommand, FilesLeftOutOfAnAttachedFolderAreNamed) {
  // A hidden file and a file in a nested folder are both left out. Each adds a warning, and
  // neither counts toward the total, hence "3 из 3" with 2 warnings.
  QDir(tmp.path()).mkpath("скан/вложенная");
  ASSERT_TRUE(WriteFile(Path("скан/.скрытый.jpg"), "скрытый"));
  ASSERT_TRUE(WriteFile(Path("скан/вложенная/3.jpg"), "вложенный"));
  doc.Rows("XMLДопФайлыНов", {});
  testing_ui::ScriptedUi ui;
  EXPECT_EQ(edoc::SignCommand(doc.engine(), "Реестр").Sign(edoc::kSignAttachments, {}),
            "Подписано файлов: 3 из 3. Ошибок: 0, предупреждений: 2 (см. протокол).");
  EXPECT_EQ(Signed(), (QStringList{"отчет.pdf", "скан/1.jpg", "скан/2.tif"}));
  EXPECT_FALSE(QFileInfo::exists(Path("скан/.скрытый.jpg.sig")));
  EXPECT_FALSE(QFileInfo::exists(Path("скан/вложенная/3.jpg.sig")));
  EXPECT_EQ(Protocol().mid(3, 2),
            (QStringList{QStringLiteral("1. Скрытый файл \"%1\" (имя начинается с точки) не подписан.")
                             .arg(Path("скан/.скрытый.jpg")),
                         QStringLiteral("2. Файл вложенной папки \"%1\" не подписан: укажите эту "
                                        "папку отдельной строкой.")
                             .arg(Path("скан/вложенная/3.jpg"))}));
}

// A line feed in a file's name is shown in the protocol, which keeps one line per file.
TEST_F(SignCommand, ANameWithALineFeedStaysOnOneProtocolLine) {
  ASSERT_TRUE(WriteFile(Path("акт\nвторой.pdf"), "акт"));
  testing_ui::ScriptedUi ui;
  EXPECT_EQ(edoc::SignCommand(doc.engine(), "Реестр").Sign(edoc::kSignFile, {}, Path("акт\nвторой.pdf")),
            "Готово. Подписано файлов: 1.");
  // The line feed shows up as <0A>, so the entry stays on the one protocol line.
  EXPECT_EQ(Protocol().mid(3), QStringList{QStringLiteral("1. Файл \"%1\" подписан, подпись в файле \"%1.sig\".")
                                               .arg(Path("акт<0A>второй.pdf"))});
}

TEST_F(SignCommand, RefusalsSignNothingAndSaySo) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;
  };
  // Each arrange breaks exactly one thing in an otherwise working setup.
  const Case cases[] = {
      {"no certificate", [] { SettingsStore::set(SettingsStore::kSettings, "МПСертификат", ""); },
       "Не указан сертификат электронной подписи."},
      {"expired", [this] { WritePkcs12(Path("ключ.p12"), kPassword, {KeyKind::Gost256, -30, -1}); },
       "Срок действия сертификата истек"},
      {"RSA", [this] { WritePkcs12(Path("ключ.p12"), kPassword, {KeyKind::Rsa}); }, "Ключ сертификата не является ключом ГОСТ"},
      {"stored password damaged",
       [] { SettingsStore::set(SettingsStore::kSettings, "МППарольСертификата", "trvenc1:AAAA"); },
       "Не удалось расшифровать пароль сертификата"},
      {"stored password wrong",
       [] {
         // A correctly encrypted password that does not open the key.
         SettingsStore::set(SettingsStore::kSettings, "МППарольСертификата", ModuleEDS::EncryptValue("другой").value);
       },
       "Неверный пароль сертификата."},
  };
  for (const Case& c : cases) {
    // SetUp runs again to restore a good key and settings before the next break; the temporary
    // folder is the same one. No case signs anything, so no .sig files build up.
    SetUp();
    c.arrange();
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Подпись не выполнена. ") + QString::fromUtf8(c.message));
    const QString status = edoc::SignCommand(doc.engine(), "Реестр").Sign(edoc::kSignAll, lastExport);
    EXPECT_TRUE(status.startsWith(QStringLiteral("Подпись не выполнена. ") + QString::fromUtf8(c.message)))
        << c.what << ": " << status.toStdString();
    EXPECT_EQ(Signed(), QStringList()) << c.what;
    // Even a refusal writes a protocol, with the refusal as its first entry.
    EXPECT_TRUE(Protocol().value(3).startsWith("1. Подпись не выполнена.")) << c.what;
  }
}

TEST_F(SignCommand, WithoutAStoredPasswordTheUserIsAskedOncePerSession) {
  // An empty stored password makes signing ask the user.
  SettingsStore::set(SettingsStore::kSettings, "МППарольСертификата", "");
  testing_ui::ScriptedUi ui;
  // A wrong answer is told and forgotten, so the next signing asks again.
  ui.expectInput(QStringLiteral("не тот"));
  ui.expectMessage("Неверный пароль сертификата.");
  ui.expectInput(kPassword);
  edoc::SignCommand command(doc.engine(), "Реестр");
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}, Path("GKO_1.xml")),
            "Подпись не выполнена. Неверный пароль сертификата.");
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}, Path("GKO_1.xml")), "Готово. Подписано файлов: 1.");
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}, Path("GKO_2.xml")), "Готово. Подписано файлов: 1.");
  ASSERT_EQ(ui.inputRequests.size(), 2u);
  EXPECT_TRUE(ui.inputRequests[0].password);
  EXPECT_EQ(ui.inputRequests[0].prompt, "Введите пароль сертификата:");
  // Kept in memory only: not in the settings store, not in the protocol.
  QFile store(SettingsStore::filePath());
  // The raw settings file is read to prove the typed password was never saved there.
  ASSERT_TRUE(store.open(QIODevice::ReadOnly));
  EXPECT_FALSE(QString::fromUtf8(store.readAll()).contains(kPassword));
  EXPECT_FALSE(Protocol().join('\n').contains(kPassword));
  // Cancelled: nothing signed.
  edoc::ForgetSessionPassword();
  ui.expectInput(std::nullopt);
  EXPECT_EQ(command.Sign(edoc::kSignFile, {}, Path("COST_1.xml")), "Подпись отменена.");
}

TEST_F(SignCommand, NothingToSignIsTold) {
  // With every field and table empty, each kind reports its own reason, both as a message and as
  // the status.
  doc.Set("XMLПутьКФайлу", "").Set("XMLПутьКФайлуНов", "");
  doc.Rows("XMLДопФайлы", {}).Rows("XMLДопФайлыНов", {});
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Нет файлов для подписи: сначала выгрузите электронный документ в XML.");
  ui.expectMessage("Нет файлов для подписи: таблицы вложенных файлов пусты.");
  edoc::SignCommand command(doc.engine(), "Реестр");
  EXPECT_EQ(command.Sign(edoc::kSignDocuments, {}), "Нет файлов для подписи: сначала выгрузите электронный документ в XML.");
  EXPECT_EQ(command.Sign(edoc::kSignAttachments, {}), "Нет файлов для подписи: таблицы вложенных файлов пусты.");
}

}  // namespace
