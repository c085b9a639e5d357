#pragma once
// Small ODF packages built in the tests, and reading them back.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "office/odf_package.h"

namespace office_test {

// A text template whose office:text holds body (ODF elements, prefixes text
// and table declared).
inline QByteArray Content(const QString& body) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body><office:text>%1"
             "</office:text></office:body></office:document-content>")
      .arg(body)
      .toUtf8();
}

inline bool WriteTemplate(const QString& path, const QString& body) {
  office::OdfPackage p;
  p.set("content.xml", Content(body));
  p.set("META-INF/manifest.xml",
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text-template\"/></manifest:manifest>");
  p.set("mimetype", "application/vnd.oasis.opendocument.text-template");  // deliberately not first
  QString error;
  return office::WriteOdfPackage(path, p, error);
}

// The office:text part of a package's content.xml, as serialised.
inline QString Body(const QString& path) {
  office::OdfPackage p;
  QString error;
  if (!office::ReadOdfPackage(path, p, error)) return "ERROR " + error;
  const QString xml = QString::fromUtf8(*p.find("content.xml"));
  const qsizetype a = xml.indexOf("<office:text>");
  const qsizetype b = xml.indexOf("</office:text>");
  return a < 0 || b < 0 ? xml : xml.mid(a + 13, b - a - 13);
}

// What xmllint says of xml: "" when it is well-formed, and without xmllint.
inline QString XmllintErrors(const QByteArray& xml) {
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty()) return QString();
  QProcess lint;
  lint.start(xmllint, {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("-")});
  lint.write(xml);
  lint.closeWriteChannel();
  if (!lint.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
  return lint.exitCode() == 0 ? QString() : QString::fromUtf8(lint.readAllStandardError());
}

}  // namespace office_test

// Readable QString values in test failures.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
