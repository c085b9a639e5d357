// The print path through a real LibreOffice: filled template to .odt, the
// Word variant, joining and PDF. Labelled "libreoffice"; each test skips
// itself when soffice is not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>

#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "office/office_runner.h"
#include "office/odf_package.h"
#include "office/print_run.h"
#include "office/standard_templates.h"
#include "office/template_filler.h"

namespace {

QByteArray Content(const QString& body) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\"><office:body><office:text>%1"
             "</office:text></office:body></office:document-content>")
      .arg(body)
      .toUtf8();
}

class RealOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    if (!runner.Available(why)) GTEST_SKIP() << "LibreOffice is not installed";
    // A profile of the test's own: tests run in parallel do not wait for each
    // other's office (runs on one profile take turns).
    savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toLocal8Bit());
  }
  void TearDown() override {
    if (savedCache.isEmpty()) qunsetenv("XDG_CACHE_HOME");
    else qputenv("XDG_CACHE_HOME", savedCache);
  }
  // A Word document made by LibreOffice from a filled template, at path.
  QString Word(const QString& path, const QString& value) {
    QTemporaryDir tmp;
    const QString odt = Filled("источник " + QFileInfo(path).completeBaseName() + ".odt", value);
    QString made, error;
    EXPECT_TRUE(runner.Convert(odt, "doc", tmp.path(), made, error)) << error.toStdString();
    QFile::remove(odt);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(QFile::rename(made, path));
    return path;
  }
  static QByteArray Head(const QString& path, int size) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(size) : QByteArray();
  }
  static QString ContentOf(const QString& path) {
    office::OdfPackage p;
    QString error;
    if (!office::ReadOdfPackage(path, p, error) || !p.find("content.xml")) return "ERROR " + error;
    return QString::fromUtf8(*p.find("content.xml"));
  }
  QString Filled(const QString& name, const QString& value) {
    office::OdfPackage p;
    p.set("mimetype", "application/vnd.oasis.opendocument.text-template");
    p.set("content.xml", Content("<text:p>Раздел: {{Ключ}}</text:p>"));
    p.set("META-INF/manifest.xml",
          "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
          "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text-template\"/>"
          "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>");
    QString error;
    const QString tpl = dir.filePath("t.ott");
    EXPECT_TRUE(office::WriteOdfPackage(tpl, p, error));
    office::PrintValues v;
    v.fields.insert("Ключ", value);
    office::FillReport report;
    const QString out = dir.filePath(name);
    EXPECT_TRUE(office::FillTemplate(tpl, out, v, report, error)) << error.toStdString();
    return out;
  }
  office::OfficeRunner runner;
  QTemporaryDir dir;
  QByteArray savedCache;
};

TEST_F(RealOffice, WordVariantJoinAndPdf) {
  const QString a = Filled("Реестр 1 Титульный.odt", "титульный лист");
  const QString b = Filled("Реестр 1 Район.odt", "район");
  QString output, error;
  ASSERT_TRUE(runner.Convert(a, "doc", dir.path(), output, error)) << error.toStdString();
  QFile doc(output);
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  EXPECT_TRUE(doc.read(8).startsWith("\xD0\xCF\x11\xE0"));  // an OLE compound file
  const QString joined = dir.filePath("Реестр 1 Все разделы.odt");
  const bool joinedOk = runner.Join({a, b}, joined, error);
  if (!joinedOk && error.contains(QStringLiteral("python3-uno")))
    GTEST_SKIP() << "python3-uno is not installed: " << error.toStdString();
  ASSERT_TRUE(joinedOk) << error.toStdString();
  ASSERT_TRUE(runner.Convert(joined, "pdf", dir.path(), output, error)) << error.toStdString();
  QFile pdf(output);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // Kept for a look at the pages when TRV_KEEP_PDF names a folder.
  if (!qEnvironmentVariableIsEmpty("TRV_KEEP_PDF")) QFile::copy(output, qEnvironmentVariable("TRV_KEEP_PDF") + "/joined.pdf");
}

// A value with a form feed (text pasted from a PDF) makes a document that
// LibreOffice reads: it converts to PDF.
TEST_F(RealOffice, AValueWithAFormFeedMakesADocumentTheOfficeReads) {
  const QString odt = Filled("Реестр 1 Район.odt", "стр. 1\fстр. 2");
  QString output, error;
  ASSERT_TRUE(runner.Convert(odt, "pdf", dir.path(), output, error)) << error.toStdString();
  EXPECT_EQ(Head(output, 4), "%PDF");
}

// The Writer and the Word printing of one section converted together: two PDFs.
TEST_F(RealOffice, PdfOfTwoDocumentsOfOneStem) {
  const QString odt = Filled("Реестр 1 Титульный.odt", "титульный лист");
  const QString doc = Word(dir.filePath("Реестр 1 Титульный.doc"), "титульный лист");
  engine::FormEngine e(engine::MainWindowProfile());
  office::PrintRun run(e, runner, "Реестр 1");
  EXPECT_EQ(run.ConvertToPdf({odt, doc}), 2);
  for (const char* pdf : {"Реестр 1 Титульный.pdf", "Реестр 1 Титульный.odt.pdf"})
    EXPECT_EQ(Head(dir.filePath(QString::fromUtf8(pdf)), 4), "%PDF") << pdf;
}

// Word templates of one name in two folders: each converted copy is its own.
TEST_F(RealOffice, WordTemplatesOfOneNameAreConvertedEachToItsOwnCopy) {
  const QString a = Word(dir.filePath("А/Район.doc"), "шаблон А");
  const QString b = Word(dir.filePath("Б/Район.doc"), "шаблон Б");
  engine::FormEngine e(engine::MainWindowProfile());
  office::PrintRun run(e, runner, "Реестр 1");
  QString error;
  const QString copyA = run.UsableTemplate(a, error);
  const QString copyB = run.UsableTemplate(b, error);
  ASSERT_FALSE(copyA.isEmpty() || copyB.isEmpty()) << error.toStdString();
  EXPECT_TRUE(ContentOf(copyA).contains("шаблон А"));
  EXPECT_TRUE(ContentOf(copyB).contains("шаблон Б"));
  QDir(office::TemplatesFolder()).removeRecursively();
}

// Two conversions at once on the one private profile both finish: a second
// office started on a profile in use would hand its job over and end at once.
TEST_F(RealOffice, ConversionsAtOnceBothFinish) {
  const QString a = Filled("а.odt", "первый");
  const QString b = Filled("б.odt", "второй");
  QString errorA, errorB, outA, outB;
  bool okA = false, okB = false;
  std::thread other([&] {
    office::OfficeRunner second;
    okB = second.Convert(b, "pdf", dir.path(), outB, errorB);
  });
  okA = runner.Convert(a, "pdf", dir.path(), outA, errorA);
  other.join();
  EXPECT_TRUE(okA) << errorA.toStdString();
  EXPECT_TRUE(okB) << errorB.toStdString();
  EXPECT_EQ(Head(outA, 4), "%PDF");
  EXPECT_EQ(Head(outB, 4), "%PDF");
}

}  // namespace
