// The print path through a real LibreOffice: filled template to .odt, the
// Word variant, joining and PDF. Labelled "libreoffice"; each test skips
// itself when soffice is not installed.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "office/office_runner.h"
#include "office/odf_package.h"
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
  ASSERT_TRUE(runner.Join({a, b}, joined, error)) << error.toStdString();
  ASSERT_TRUE(runner.Convert(joined, "pdf", dir.path(), output, error)) << error.toStdString();
  QFile pdf(output);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // Kept for a look at the pages when TRV_KEEP_PDF names a folder.
  if (!qEnvironmentVariableIsEmpty("TRV_KEEP_PDF")) QFile::copy(output, qEnvironmentVariable("TRV_KEEP_PDF") + "/joined.pdf");
}

}  // namespace
