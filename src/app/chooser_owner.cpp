/*
 * Bridges the common-dialog state to the platform Ui facade. QtFileFilter turns the "|"-separated
 * filter into Qt's form, ShowOpen copies the state into a file request and writes the answer back
 * into FileName and FilterIndex, and ShowColor packs the chosen colour into one integer.
 */
#include "app/chooser_owner.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/ui.h"

namespace Module1 {

QString QtFileFilter(const QString& commonDialogFilter) {
  const QStringList parts = commonDialogFilter.split(QLatin1Char('|'));
  QStringList entries;
  // Entries come as description and patterns pairs, so i steps by two. A last description without
  // patterns gets "*". For example, "Images|*.jpg;*.png" gives "Images (*.jpg *.png)".
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts.at(i).trimmed();
    const QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QString();
    QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : list) p = p.trimmed();
    list.removeAll(QString());
    // The trailing "|" some filters end with leaves an empty pair behind.
    if (description.isEmpty() && list.isEmpty()) continue;
    if (list.isEmpty()) list << QStringLiteral("*");
    entries << description + QStringLiteral(" (") + list.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

bool CommonDialogState::ShowOpen() {
  platform::FileRequest request;
  request.title = DialogTitle;
  request.filter = QtFileFilter(Filter);
  request.filterIndex = FilterIndex;
  request.initDir = InitDir;
  request.fileName = FileName;
  request.multiple = (Flags & cdlOFNAllowMultiselect) != 0;
  request.owner = Owner;
  const platform::FileResult result = platform::Ui::file(request);
  if (!result.accepted || result.files.isEmpty()) return false;
  FilterIndex = result.filterIndex;
  if (result.files.size() == 1) {
    FileName = result.files.first();
    return true;
  }
  // Several files come back as the old dialog gave them: the folder, then
  // each name, separated by NUL characters.
  const QString folder = QFileInfo(result.files.first()).absolutePath();
  const QDir dir(folder);
  QStringList pieces{folder};
  // Each entry is relative to the first file's folder, so files in that folder come out as bare
  // names.
  for (const QString& f : result.files) pieces << dir.relativeFilePath(f);
  FileName = pieces.join(QChar(0));
  return true;
}

bool CommonDialogState::ShowColor() {
  const platform::Ui::AskingWindow asking(Owner);
  const std::optional<QColor> c = platform::Ui::color(QColor());
  if (!c || !c->isValid()) return false;
  // For example, red 1, green 2 and blue 3 give 1 + 512 + 196608 = 197121.
  Color = c->red() + c->green() * 256 + c->blue() * 65536;
  return true;
}

}  // namespace Module1
