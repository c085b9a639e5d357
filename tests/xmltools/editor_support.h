#pragma once
// An XML editor loaded as the export opens it, a text's bytes, a file's bytes
// and xmllint's reading of a file, for the editor's tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringEncoder>

#include "xmltools/frm_editor.h"

inline std::unique_ptr<frmEditor> NewEditor(const QString& text = QString()) {
  auto e = std::make_unique<frmEditor>();
  e->txt = text;
  e->sd = QStringLiteral("/дом");
  e->sfl = QStringLiteral("a.xml");
  e->sEncode = true;
  e->Form_Load();
  return e;
}

// The text's bytes in an encoding, without a byte-order mark.
inline QByteArray Encoded(QStringConverter::Encoding encoding, const QString& text) {
  QStringEncoder enc(encoding);
  return enc.encode(text);
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The line xmllint names in its first complaint about the file; 0 when it
// has none, -1 without xmllint.
inline int XmllintLine(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (tool.isEmpty()) return -1;
  QProcess p;
  p.start(tool, {QStringLiteral("--noout"), path});
  // The bound is only against a hung tool, as for the export's check; output
  // read before the end would give a wrong line.
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "xmllint did not finish";
    return -1;
  }
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral(":(\\d+):")).match(QString::fromUtf8(p.readAllStandardError()));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// What xmllint reads as the string value of an XPath in the file, in UTF-8;
// nothing without xmllint.
inline std::optional<QString> XmllintString(const QString& path, const QString& xpath) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (tool.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(tool, {QStringLiteral("--xpath"), QStringLiteral("string(") + xpath + QStringLiteral(")"), path});
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "xmllint did not finish";
    return std::nullopt;
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
