#pragma once
// The document paths the main window works out by itself: the document opened
// on the first activation, the path behind a recent-document menu item and
// the document named on the command line. Each is the document name's path
// of document::DocumentPathFromName, for reading.
#include <QString>
#include <QStringList>

namespace mainwindow {

// "Реестры ТРВ/Реестр 1.trv" beside the program, both names found without
// regard to case; "" when there is no such file.
QString DefaultDocumentPath();

// The path of a recent-document item's caption; "" for a blank caption.
QString RecentDocumentPath(const QString& caption);

// The document the program's arguments name (the first after the program),
// a relative name taken from the current folder; "" when there is none.
QString CommandLineDocument(const QStringList& arguments);

}  // namespace mainwindow
