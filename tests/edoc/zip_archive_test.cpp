// The ZIP archive of an electronic document, read back with libzip and
// unzip: the entries and their folder and modes, the signatures by the
// setting and only while they match their files, the warnings and errors of
// the protocol, and an old archive that survives a failure.
#include <gtest/gtest.h>
#include <openssl/cms.h>
#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "app/protocol.h"
#include "common/scripted_ui.h"
#include "edoc/zip_archiver.h"
#include "edoc_test_support.h"
#include "platform/program_folder.h"

namespace {

using namespace edoc_test;
using export_test::Doc;

// The entry names (raw bytes read as UTF-8) and the bytes of each entry.
std::vector<std::pair<QString, QByteArray>> ReadZip(const QString& path) {
  // Returns an empty list when the archive cannot be opened, so a test comparing entry names then
  // fails on its expected list.
  std::vector<std::pair<QString, QByteArray>> out;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (!za) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    // ZIP_FL_ENC_RAW returns the name bytes as stored, with no conversion by libzip. Decoding them
    // as UTF-8 checks that the archiver wrote the names in UTF-8.
    const QString name = QString::fromUtf8(zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    QByteArray bytes;
    zip_stat_t st;
    // Folder entries and empty files have size 0 and keep empty bytes. The result of zip_fread is
    // not checked.
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) == 0 && st.size > 0) {
      bytes.resize(static_cast<qsizetype>(st.size));
      zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
      zip_fread(f, bytes.data(), st.size);
      zip_fclose(f);
    }
    out.emplace_back(name, bytes);
  }
  zip_close(za);
  return out;
}

// Entry names in the archive's own order.
QStringList Names(const std::vector<std::pair<QString, QByteArray>>& entries) {
  QStringList names;
  for (const auto& e : entries) names << e.first;
  return names;
}

// The electronic document names two attachments in the folder "Сканы". отчет.pdf is attached in
// the fixture; план.pdf exists nowhere, which produces the "not attached" warning.
const char* const kFdXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><FD_State_Cadastral_Valuation><Package><Applied_Documents>"
    "<Applied_File File=\"Сканы\" Name=\"отчет.pdf\"/><Applied_File File=\"Сканы\" Name=\"план.pdf\"/>"
    "</Applied_Documents></Package></FD_State_Cadastral_Valuation>";

// Builds a document with attachments in a temporary folder and starts the ZIP protocol. Tests that
// loop over cases call SetUp again at the start of each case, so every case sees the original
// files, fresh signatures and a new protocol.
class ZipArchive : public ::testing::Test {
 protected:
  // The folders are made before files are written into them.
  void SetUp() override {
    QDir(tmp.path()).mkpath("скан");
    QDir(tmp.path()).mkpath("другие");
    ASSERT_TRUE(WriteFile(Path("GKO_1.xml"), kFdXml));
    ASSERT_TRUE(WriteFile(Path("COST_1.xml"), "<LandValuation/>"));
    for (const char* name : {"отчет.pdf", "скан/1.jpg", "скан/2.tif", "скан/заметка.docx", "другие/отчет.pdf"})
      ASSERT_TRUE(WriteFile(Path(name), QByteArray("байты ") + name));
    // Only these three files get signatures. 2.tif and заметка.docx stay unsigned and so raise
    // missing-signature warnings when signatures are packed.
    ASSERT_TRUE(SignWithTestKey({Path("GKO_1.xml"), Path("отчет.pdf"), Path("скан/1.jpg")}));
    // Starts the ZIP protocol whose first line then carries the title "Реестр 5".
    Module1::WriteProtocol(true, QString(), 0, 0, true, false, "Реестр 5", false, false, false, -1,
                           Module1::kProtocolZip);
  }
  QString Path(const QString& name) const { return tmp.filePath(name); }
  // The attachments are отчет.pdf and the folder скан, both packed under "Сканы" in the archive.
  // The archive goes to the folder "архив".
  edoc::ArchiveOptions Options(bool withSignatures) const {
    return {{Path("отчет.pdf"), Path("скан")}, "Сканы", withSignatures, Path("архив"), {}};
  }
  // Reads the ZIP protocol back as a list of lines.
  QStringList Protocol() const { return ProtocolLines(Module1::ProtocolFilePath(Module1::kProtocolZip, -1)); }
  QTemporaryDir tmp;
};

TEST_F(ZipArchive, EntriesAndSignaturesBySetting) {
  struct Case {
    bool withSignatures;
    QStringList entries;
    QStringList findings;  // the protocol's lines after its title
  };
  const QString doc = QStringLiteral("Архив документа \"GKO_1.xml\": ");
  const QString docx = doc + QStringLiteral("расширение вложенного файла \"%1\" не допускается (допустимы jpg, dwg, "
                                            "tif, tiff, pdf).")
                                 .arg(Path("скан/заметка.docx"));
  const QString notAttached = doc + QStringLiteral("файл \"план.pdf\", названный в электронном документе, не вложен в архив.");
  // With signatures, each file is followed by its .sig where one exists, and missing signatures
  // are warned about. The docx warning comes before its missing-signature warning. Without
  // signatures those warnings vanish and the numbering closes up: the docx warning becomes 1 and
  // "not attached" becomes 2.
  const Case cases[] = {
      {true,
       {"GKO_1.xml", "GKO_1.xml.sig", "Сканы/", "Сканы/отчет.pdf", "Сканы/отчет.pdf.sig", "Сканы/1.jpg",
        "Сканы/1.jpg.sig", "Сканы/2.tif", "Сканы/заметка.docx"},
       {"Предупреждение: 1. " + doc + QStringLiteral("нет файла электронной подписи \"%1\".").arg(Path("скан/2.tif.sig")),
        "Предупреждение: 2. " + docx,
        "Предупреждение: 3. " + doc + QStringLiteral("нет файла электронной подписи \"%1\".").arg(Path("скан/заметка.docx.sig")),
        "Предупреждение: 4. " + notAttached}},
      {false,
       {"GKO_1.xml", "Сканы/", "Сканы/отчет.pdf", "Сканы/1.jpg", "Сканы/2.tif", "Сканы/заметка.docx"},
       {"Предупреждение: 1. " + docx, "Предупреждение: 2. " + notAttached}},
  };
  for (const Case& c : cases) {
    // Restarts from the original files and a fresh protocol, so the findings of one case do not
    // carry into the next.
    SetUp();
    QString archive;
    ASSERT_TRUE(edoc::ZipArchiver::WriteArchive(Path("GKO_1.xml"), Options(c.withSignatures), archive));
    // The archive is named after the XML file and placed in the archive folder.
    EXPECT_EQ(archive, Path("архив/GKO_1.zip"));
    const auto entries = ReadZip(archive);
    EXPECT_EQ(Names(entries), c.entries);
    for (const auto& [name, bytes] : entries) {
      if (name.endsWith('/')) continue;
      // Maps each entry back to the file it came from. mid(6) drops the six characters of
      // "Сканы/". For example, "Сканы/отчет.pdf" comes from the root of the temporary folder,
      // while "Сканы/1.jpg.sig" comes from "скан/1.jpg.sig".
      const QString source = name == "GKO_1.xml" || name == "GKO_1.xml.sig" ? Path(name)
                             : name.startsWith("Сканы/отчет") ? Path(name.mid(6))
                                                               : Path("скан/" + name.mid(6));
      EXPECT_EQ(bytes, ReadFile(source)) << name.toStdString();
    }
    const QStringList lines = Protocol();
    EXPECT_EQ(lines.value(0), "Протокол формирования ZIP-архива \"Реестр 5\"");
    // mid(3) skips the title and the two lines after it, leaving only the findings.
    EXPECT_EQ(lines.mid(3), c.findings);
  }
}

// Folders 0755 and files 0644 as Info-ZIP's own reader lists them, whatever
// the mode of the file on disk.
TEST_F(ZipArchive, UnzipListsFoldersAs0755AndFilesAs0644) {
  const QString unzip = QStandardPaths::findExecutable("unzip");
  if (unzip.isEmpty()) GTEST_SKIP() << "no unzip command";
  // 1.jpg gets mode 0757 (7 owner, 5 group, 7 other) and отчет.pdf gets 0400. The listing must
  // still show 0644 for both.
  QFile::setPermissions(Path("скан/1.jpg"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther | QFile::WriteOther);
  QFile::setPermissions(Path("отчет.pdf"), QFile::ReadOwner);
  QString archive;
  ASSERT_TRUE(edoc::ZipArchiver::WriteArchive(Path("GKO_1.xml"), Options(true), archive));
  QProcess p;
  // unzip -Z runs in zipinfo mode: one line per entry with its mode, version, host system, size,
  // type, method, date, time and name.
  p.start(unzip, {"-Z", archive});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // "drwxr-xr-x  3.0 unx        0 bx stor 26-Dec-14 19:00 Сканы/"
  QStringList modes;
  for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    // Keeps only entry lines, which start with 'd' or '-' and have at least nine words. Header and
    // total lines are skipped.
    if (words.size() < 9 || !QStringList{"d", "-"}.contains(words[0].left(1))) continue;
    // "unx" means the entry is marked as made on Unix, so the mode is read from its external
    // attributes.
    EXPECT_EQ(words[2], "unx") << line.toStdString();
    modes << words[0];
  }
  // Nine entries in archive order: GKO_1.xml and its .sig, the folder Сканы/, then six attachment
  // files and signatures.
  EXPECT_EQ(modes, (QStringList{"-rw-r--r--", "-rw-r--r--", "drwxr-xr-x", "-rw-r--r--", "-rw-r--r--", "-rw-r--r--",
                                "-rw-r--r--", "-rw-r--r--", "-rw-r--r--"}));
}

TEST_F(ZipArchive, ErrorsLeaveTheOldArchiveAsItWas) {
  struct Case {
    const char* what;
    QStringList attachments;
    QString error;
    QString made{};  // a file made for the case
  };
  // A file of an attached folder whose name Windows cannot hold, or which an
  // extractor there takes for a path out of the archive's folder.
  // shown: the name as the protocol writes it, when it differs.
  const auto badName = [this](const char* folder, const QString& name, const char* reason,
                              const QString& shown = {}) -> Case {
    // The bad file sits alone in its own folder, and that folder is the only attachment. The
    // expected error quotes the path as written on disk, or with the shown name when one is given.
    const QString made = Path(QString::fromUtf8(folder) + '/' + name);
    return {folder, {Path(QString::fromUtf8(folder))},
            QStringLiteral("Ошибка: 1. Архив документа \"GKO_1.xml\": недопустимое имя вложенного файла \"%1\": %2. "
                           "Переименуйте файл.")
                .arg(shown.isEmpty() ? made : Path(QString::fromUtf8(folder) + '/' + shown), QString::fromUtf8(reason)),
            made};
  };
  // The names with backslashes, ':' or '*' are valid file names on this file system. They are
  // refused only because of how Windows and its extractors read them.
  const Case cases[] = {
      {"missing attachment", {Path("нет.pdf")},
       QStringLiteral("Ошибка: 1. Архив документа \"GKO_1.xml\": не найден вложенный файл или папка \"%1\".").arg(Path("нет.pdf"))},
      {"two files of one name", {Path("отчет.pdf"), Path("другие")},
       QStringLiteral("Ошибка: 1. Архив документа \"GKO_1.xml\": два вложенных файла с одним именем \"отчет.pdf\": \"%1\" и \"%2\".")
           .arg(Path("отчет.pdf"), Path("другие/отчет.pdf"))},
      badName("назад", "a\\..\\..\\..\\план2.jpg", "знак \"\\\" не допускается"),
      badName("папка", "a\\b.jpg", "знак \"\\\" не допускается"),
      badName("диск", "C:план.jpg", "знак \":\" не допускается"),
      badName("управляющий", "план\x01.jpg", "управляющие знаки не допускаются", "план<01>.jpg"),
      // A line feed in the name is shown, not written raw, so the line stays whole.
      badName("перевод строки", "план\nвторой.jpg", "управляющие знаки не допускаются", "план<0A>второй.jpg"),
      badName("звезда", "план*.jpg", "знак \"*\" не допускается"),
      badName("устройство", "Con.jpg", "имя \"Con\" в Windows занято устройством"),
      badName("точка", "план.jpg.", "имя не может оканчиваться точкой или пробелом"),
  };
  for (const Case& c : cases) {
    SetUp();
    // Only the bad-name cases make a file, and its folder is created first.
    if (!c.made.isEmpty()) {
      QDir().mkpath(QFileInfo(c.made).path());
      ASSERT_TRUE(WriteFile(c.made, "скан")) << c.what;
    }
    // An old archive with known content is put in place before each attempt, so the test can see
    // that a failed attempt leaves it byte for byte as it was.
    QDir().mkpath(Path("архив"));
    ASSERT_TRUE(WriteFile(Path("архив/GKO_1.zip"), "старый архив"));
    edoc::ArchiveOptions options = Options(false);
    options.attachments = c.attachments;
    QString archive;
    EXPECT_FALSE(edoc::ZipArchiver::WriteArchive(Path("GKO_1.xml"), options, archive)) << c.what;
    EXPECT_EQ(ReadFile(Path("архив/GKO_1.zip")), "старый архив") << c.what;
    // No partial or temporary file may remain beside the old archive.
    EXPECT_EQ(QDir(Path("архив")).entryList(QDir::Files), QStringList{"GKO_1.zip"}) << c.what;
    const QStringList lines = Protocol();
    EXPECT_TRUE(lines.contains(c.error)) << c.what << "\n" << lines.join('\n').toStdString();
    // After the one finding, the summary comes as error 2.
    EXPECT_EQ(lines.last(), "Ошибка: 2. ZIP-архив документа \"GKO_1.xml\" не создан из-за ошибок.") << c.what;
  }
  // A missing XML file.
  SetUp();
  QString archive;
  // The document itself is missing, which is reported as the first and last error.
  EXPECT_FALSE(edoc::ZipArchiver::WriteArchive(Path("нет.xml"), Options(false), archive));
  EXPECT_EQ(Protocol().last(), QStringLiteral("Ошибка: 1. Не найден файл электронного документа \"%1\".").arg(Path("нет.xml")));
}

// A hidden file of an attached folder is not packed, and the protocol says so.
TEST_F(ZipArchive, AHiddenFileOfAFolderIsLeftOutWithAWarning) {
  ASSERT_TRUE(WriteFile(Path("скан/.заметки.jpg"), "скрытый"));
  QString archive;
  ASSERT_TRUE(edoc::ZipArchiver::WriteArchive(Path("GKO_1.xml"), Options(false), archive));
  // Joining the names with '|' searches them all at once.
  EXPECT_FALSE(Names(ReadZip(archive)).join('|').contains(".заметки"));
  EXPECT_EQ(Protocol().value(3),
            QStringLiteral("Предупреждение: 1. Архив документа \"GKO_1.xml\": скрытый файл \"%1\" (имя начинается с "
                           "точки) не вложен в архив.")
                .arg(Path("скан/.заметки.jpg")));
}

// The archive keeps its one flat attachment folder: each file of a subfolder
// of an attached folder is named by a warning that the status counts, until
// the subfolder gets a row of its own. unzip lists what was packed.
TEST_F(ZipArchive, FilesOfASubfolderAreNamedUntilTheSubfolderHasItsOwnRow) {
  const QString unzip = QStandardPaths::findExecutable("unzip");
  if (unzip.isEmpty()) GTEST_SKIP() << "no unzip command";
  // att5 holds one file directly and a subfolder sub with a file and its signature.
  QDir(tmp.path()).mkpath("att5/sub");
  // doc.xml carries the same root element as COST_1.xml. The attachments are plain text named as
  // images.
  for (const char* name : {"doc.xml", "att5/ok5.jpg", "att5/sub/inner.jpg", "att5/sub/inner.jpg.sig"})
    ASSERT_TRUE(WriteFile(Path(name), name == QByteArray("doc.xml") ? "<LandValuation/>" : "скан"));
  struct Case {
    std::vector<QStringList> rows;
    QStringList entries;
    QString counted;        // the status's count of findings
    QStringList findings;   // the protocol's lines after its title
  };
  const Case cases[] = {
      {{{Path("att5")}},
       {"doc.xml", "Images/", "Images/ok5.jpg"},
       " Ошибок: 0, предупреждений: 1 (см. протокол).",
       {QStringLiteral("Предупреждение: 1. Архив документа \"doc.xml\": файл вложенной папки \"%1\" не вложен в "
                       "архив: укажите эту папку отдельной строкой.")
            .arg(Path("att5/sub/inner.jpg"))}},
      {{{Path("att5")}, {Path("att5/sub")}}, {"doc.xml", "Images/", "Images/ok5.jpg", "Images/inner.jpg"}, "", {}},
  };
  for (const Case& c : cases) {
    SetUp();
    Doc doc;
    // Signatures are off, and archives go to "архивы". The attachment folder setting is empty, and
    // entries are expected under "Images/".
    doc.Set("XMLВложПапка", "").Set("XMLПодписьВключать", "0").Set("XMLПапкаДляАрхива", Path("архивы"));
    // The first case lists only att5, so inner.jpg is left out and warned about. The second case
    // also lists att5/sub as its own row, so inner.jpg is packed flat into Images/ and nothing is
    // reported.
    doc.Rows("XMLДопФайлы", c.rows);
    testing_ui::ScriptedUi ui;
    // Archive returns the status text. The count of findings is appended only when there are any.
    EXPECT_EQ(edoc::ZipArchiver(doc.engine(), "Реестр 5.trv").Archive({Path("doc.xml")}),
              QStringLiteral("Создано ZIP-архивов: 1 из 1: %1.").arg(Path("архивы/doc.zip")) + c.counted);
    QProcess p;
    // unzip -Z1 lists only the entry names, one per line.
    p.start(unzip, {"-Z1", Path("архивы/doc.zip")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), c.entries);
    EXPECT_EQ(Protocol().mid(3), c.findings);
  }
}

// A detached signature of the file without the signer's certificate, as
// other programs may make it, written to "<file>.sig".
bool SignWithoutCertificate(const QString& path) {
  // A new GOST key with a self-signed certificate. That certificate is placed nowhere, so the
  // checker cannot find it.
  edoc::PkeyPtr key = MakeKey(KeyKind::Gost256);
  edoc::X509Ptr cert = key ? MakeCertificate(key.get(), {}) : edoc::X509Ptr();
  const QByteArray bytes = ReadFile(path);  // outlives the BIO over it
  edoc::BioPtr data = edoc::MemoryBio(bytes);
  if (!cert || !data) return false;
  // CMS_NOCERTS leaves the signer's certificate out of the signature. CMS_DETACHED keeps the data
  // out, and CMS_BINARY signs the bytes untranslated.
  edoc::CmsPtr cms(CMS_sign(cert.get(), key.get(), nullptr, data.get(), CMS_DETACHED | CMS_BINARY | CMS_NOCERTS));
  edoc::BioPtr out(BIO_new(BIO_s_mem()));
  // i2d_CMS_bio returns 1 on success.
  if (!cms || !out || i2d_CMS_bio(out.get(), cms.get()) != 1) return false;
  char* der = nullptr;
  // der points into the memory BIO's buffer, which stays valid until out is freed at return, after
  // the bytes are copied.
  const long size = BIO_get_mem_data(out.get(), &der);
  return WriteFile(path + ".sig", QByteArray(der, static_cast<qsizetype>(size)));
}

// A signature goes into the archive only while it matches its file: a file
// changed after signing, a signature of another file or a damaged one stops
// the archive. One that cannot be checked here for want of its signer's
// certificate goes in with a warning.
TEST_F(ZipArchive, SignatureThatNoLongerMatchesItsFileStopsTheArchive) {
  // %1 is the signature's path. mismatch adds %2, the file's path, and both are filled by a single
  // arg call.
  const QString doc = QStringLiteral("Ошибка: 1. Архив документа \"GKO_1.xml\": подпись \"%1\" ");
  const QString mismatch =
      doc + QStringLiteral("не соответствует файлу \"%2\": файл изменен после подписания или подпись повреждена; "
                           "подпишите файл заново.");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString line;  // the protocol's finding
    bool archived;
  };
  // Each arrange step runs after the fixture has signed the files. A valid signature of отчет.pdf
  // copied over 1.jpg.sig fails just as a changed file does. Only the signature without any
  // certificate lets the archive through, with a warning.
  const Case cases[] = {
      {"document changed after signing",
       [this] { ASSERT_TRUE(WriteFile(Path("GKO_1.xml"), QByteArray(kFdXml) + "\n<!-- правка -->")); },
       mismatch.arg(Path("GKO_1.xml.sig"), Path("GKO_1.xml")), false},
      {"attachment changed after signing", [this] { ASSERT_TRUE(WriteFile(Path("скан/1.jpg"), "другой скан")); },
       mismatch.arg(Path("скан/1.jpg.sig"), Path("скан/1.jpg")), false},
      {"signature of another file",
       [this] { ASSERT_TRUE(WriteFile(Path("скан/1.jpg.sig"), ReadFile(Path("отчет.pdf.sig")))); },
       mismatch.arg(Path("скан/1.jpg.sig"), Path("скан/1.jpg")), false},
      {"not a signature", [this] { ASSERT_TRUE(WriteFile(Path("отчет.pdf.sig"), "подпись")); },
       doc.arg(Path("отчет.pdf.sig")) + QStringLiteral("не проверена: файл не содержит электронной подписи или поврежден."),
       false},
      {"no signer's certificate anywhere", [this] { ASSERT_TRUE(SignWithoutCertificate(Path("отчет.pdf"))); },
       QStringLiteral("Предупреждение: 1. Архив документа \"GKO_1.xml\": подпись \"%1\" не проверена: не найден "
                      "сертификат подписанта (папка \"Сертификаты\").")
           .arg(Path("отчет.pdf.sig")),
       true},
  };
  for (const Case& c : cases) {
    SetUp();
    // Removes any earlier archive, so the existence check reflects only this case.
    QDir(Path("архив")).removeRecursively();
    c.arrange();
    QString archive;
    // WriteArchive succeeds only when the archive is made.
    EXPECT_EQ(edoc::ZipArchiver::WriteArchive(Path("GKO_1.xml"), Options(true), archive), c.archived) << c.what;
    const QStringList lines = Protocol();
    EXPECT_TRUE(lines.contains(c.line)) << c.what << "\n" << lines.join('\n').toStdString();
    // A case that stops the archive must leave no archive file behind.
    EXPECT_EQ(QFileInfo::exists(Path("архив/GKO_1.zip")), c.archived) << c.what;
    if (c.archived) EXPECT_TRUE(Names(ReadZip(archive)).contains("Сканы/отчет.pdf.sig")) << c.what;
    else EXPECT_EQ(lines.last(), "Ошибка: 2. ZIP-архив документа \"GKO_1.xml\" не создан из-за ошибок.") << c.what;
  }
}

// Every signature packed verifies, by openssl, against its file as unzip
// extracts both.
TEST_F(ZipArchive, PackedSignaturesVerifyWithOpenssl) {
  const QString unzip = QStandardPaths::findExecutable("unzip");
  if (unzip.isEmpty()) GTEST_SKIP() << "no unzip command";
  QString archive;
  ASSERT_TRUE(edoc::ZipArchiver::WriteArchive(Path("GKO_1.xml"), Options(true), archive));
  QProcess p;
  // Extracts into "распаковано", so each signature is verified against the bytes unzip actually
  // produces.
  p.start(unzip, {"-q", archive, "-d", Path("распаковано")});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  int checked = 0;
  for (const QString& name : Names(ReadZip(archive))) {
    if (!name.endsWith(".sig")) continue;
    const QString sig = Path("распаковано/" + name);
    // chopped(4) drops ".sig" to name the signed file. nullopt means no openssl with the GOST
    // engine, and the test is skipped.
    const std::optional<bool> verified = OpensslVerifies(sig, sig.chopped(4));
    if (!verified) GTEST_SKIP() << "no openssl command with the GOST engine";
    EXPECT_TRUE(*verified) << name.toStdString();
    ++checked;
  }
  // Three signatures: GKO_1.xml, отчет.pdf and 1.jpg, the files signed in SetUp.
  EXPECT_EQ(checked, 3);
}

// Settings with the "Нов" suffix and without it disagree on purpose. The expected archives show
// that COST_1.xml follows the settings without the suffix (folder Images/, signatures on,
// attachment 1.jpg), while GKO_1.xml follows those with "Нов" (folder Сканы, no signatures,
// attachment отчет.pdf).
TEST_F(ZipArchive, OneArchivePerDocumentBySettingsOfItsSchema) {
  Doc doc;
  doc.Set("XMLВложПапкаНов", "Сканы").Set("XMLПодписьВключатьНов", "0").Set("XMLВложПапка", "");
  doc.Set("XMLПодписьВключать", "1");
  doc.Rows("XMLДопФайлы", {{Path("скан/1.jpg")}}).Rows("XMLДопФайлыНов", {{Path("отчет.pdf")}});
  edoc::ZipArchiver zipper(doc.engine(), "Реестр 5.trv");
  // The archive folder beside the program when the setting is empty.
  const QString beside = platform::joinPath(platform::programFolder(), "Архив");
  // XMLПапкаДляАрхива is not yet set here, so the folder is "Архив" beside the program.
  EXPECT_EQ(zipper.OptionsFor(false).archiveFolder, beside);
  doc.Set("XMLПапкаДляАрхива", Path("архивы"));
  // SetUp signed only GKO_1.xml and two attachments, and COST_1.xml needs its own signature
  // because its settings pack signatures.
  ASSERT_TRUE(SignWithTestKey({Path("COST_1.xml")}));
  testing_ui::ScriptedUi ui;  // warnings only: no message
  const QString status = zipper.Archive({Path("COST_1.xml"), Path("GKO_1.xml")});
  // The one warning is GKO_1.xml's "план.pdf not attached". COST_1.xml has every file signed.
  EXPECT_EQ(status, QStringLiteral("Создано ZIP-архивов: 2 из 2: %1, %2. Ошибок: 0, предупреждений: 1 (см. протокол).")
                        .arg(Path("архивы/COST_1.zip"), Path("архивы/GKO_1.zip")));
  EXPECT_EQ(Names(ReadZip(Path("архивы/COST_1.zip"))), (QStringList{"COST_1.xml", "COST_1.xml.sig", "Images/", "Images/1.jpg",
                                                                     "Images/1.jpg.sig"}));
  EXPECT_EQ(Names(ReadZip(Path("архивы/GKO_1.zip"))), (QStringList{"GKO_1.xml", "Сканы/", "Сканы/отчет.pdf"}));
  EXPECT_EQ(Protocol().value(0), "Протокол формирования ZIP-архива \"Реестр 5\"");
  // An error: no archive, a message and a status that says so.
  ui.expectMessage("ZIP-архив не создан. Ошибок: 1, предупреждений: 0 (см. протокол).");
  EXPECT_EQ(zipper.Archive({Path("нет.xml")}), "ZIP-архив не создан. Ошибок: 1, предупреждений: 0 (см. протокол).");
  ui.expectMessage("Нет электронного документа для ZIP-архива");
  // An empty list of documents gets its own message and status.
  EXPECT_EQ(zipper.Archive({}), "Нет электронного документа для ZIP-архива: сначала выгрузите документ в XML.");
}

}  // namespace
