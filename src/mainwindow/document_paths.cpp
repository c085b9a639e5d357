/*
 * Works out document paths by handing names to document::DocumentPathFromName.
 */
#include "mainwindow/document_paths.h"

#include <QFileInfo>

#include "app/module1_globals.h"
#include "document/recent_documents.h"

namespace mainwindow {

QString DefaultDocumentPath() {
  const QString path = document::DocumentPathFromName(Module1::sNameReestr + QStringLiteral(" 1"));
  // Only an existing regular file counts; a folder by that name gives "".
  return QFileInfo(path).isFile() ? path : QString();
}

QString RecentDocumentPath(const QString& caption) { return document::DocumentPathFromName(caption); }

QString CommandLineDocument(const QStringList& arguments) {
  // value(1) gives an empty string when only the program is named.
  const QString name = arguments.value(1).trimmed();
  if (name.isEmpty()) return {};
  return document::DocumentPathFromName(QFileInfo(name).absoluteFilePath());
}

}  // namespace mainwindow
