/*
 * Tops up an existing list file with the default items its text lacks, reporting read or write
 * failures in the status bar.
 */
#include "xmlexport/default_lists.h"

#include <QFileInfo>

#include "app/status_sink.h"
#include "platform/ansi_text.h"

namespace xmlexport {

const QStringList& BuiltInDefaultItems() {
  static const QStringList items;
  return items;
}

void заполнитьList(const QString& path, const QStringList& items) {
  if (!QFileInfo::exists(path) || items.isEmpty()) return;
  for (const QString& item : items) {
    // The file is reread for each item, so an item appended earlier counts as present; the test is
    // a substring search over the lines joined with CRLF.
    const platform::AnsiReadResult read = platform::readAnsiLines(path);
    if (!read.ok) {
      Module1::ReportStatus(QStringLiteral("Невозможно открыть файл \"") + path + QStringLiteral("\" для чтения."));
      return;
    }
    if (read.lines.join(QStringLiteral("\r\n")).contains(item)) continue;
    if (!platform::appendAnsiLines(path, {item}, false).ok) {
      Module1::ReportStatus(QStringLiteral("Невозможно открыть файл \"") + path + QStringLiteral("\" для записи."));
      return;
    }
  }
}

}  // namespace xmlexport
