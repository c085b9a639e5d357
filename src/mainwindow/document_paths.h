#pragma once
// The document paths the main window works out by itself: the document opened
// on the first activation and the path behind a recent-document menu item.
#include <QString>

namespace mainwindow {

// "Реестры ТРВ/Реестр 1.TRV" beside the program, both names found without
// regard to case; "" when there is no such file.
QString DefaultDocumentPath();

// The path of a recent-document item's caption: trimmed; ".trv" appended when
// it holds no ".TRV" in any case; a bare file name placed in "Реестры ТРВ"
// beside the program. "" for a blank caption.
QString RecentDocumentPath(const QString& caption);

}  // namespace mainwindow
