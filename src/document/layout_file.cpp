#include "document/layout_file.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdlib>

#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "engine/column_shares.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/whole_file.h"

namespace document {

QString FileBesideProgram(const QString& stem) {
  const QString name = stem + Module1::sExt.toLower() + QStringLiteral(".txt");
  const QString found = platform::findCaseInsensitive(platform::programFolder(), name);
  return found.isEmpty() ? platform::joinPath(platform::programFolder(), name) : found;
}

void KeepBackup(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  const QFileInfo info(path);
  const QString backup = platform::joinPath(info.absolutePath(), info.completeBaseName() + QStringLiteral("_bak.txt"));
  // Written whole: a copy that does not fit leaves the earlier backup.
  platform::copyFileWhole(path, backup);
}

platform::AnsiWriteResult LayoutFile::СохранитьНастройки() {
  const QString path = FileBesideProgram(QStringLiteral("ini"));
  if (e_.UnreadFile(path)) {
    platform::AnsiWriteResult kept;  // nothing written: the file holds what the window lacks
    kept.ok = true;
    return kept;
  }
  KeepBackup(path);
  QStringList lines;
  for (const engine::FieldDescriptor& f : e_.fields)
    if (f.iH != f.iHr && !f.sI.isEmpty())
      lines << Module1::JoinQuotedValues({QStringLiteral("Размер"), f.sI, QString::number(f.iH)});

  for (int row = 0; row < static_cast<int>(e_.fields.size()); ++row) {
    const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
    if (f.sE != QStringLiteral("Таблица") || f.iIt < 0) continue;
    // The grid of the first present instance of its section, else of instance 1.
    const int s = e_.НомерРаздела(f.sR);
    int instance = 1;
    for (int n = 1; s >= 0 && n <= std::max(1, e_.state.iVklKol(s)); ++n)
      if (e_.state.bVklEst(n, s)) {
        instance = n;
        break;
      }
    auto* grid = qobject_cast<platform::FlexGrid*>(e_.Элемент(engine::ElementIndex(instance, row), engine::kRoleValue));
    if (!grid || grid->Width() <= 0) continue;
    QStringList gridLines;
    std::vector<int> shares, defaults;
    for (int p = f.iIt, c = 1; p < static_cast<int>(e_.columns.size()) && e_.columns[static_cast<size_t>(p)].sRt == f.sI;
         ++p, ++c) {
      const engine::ColumnDescriptor& col = e_.columns[static_cast<size_t>(p)];
      if (col.iWtStart == -1 || c >= grid->Cols()) continue;
      // Halves go to the even neighbour, as the old rounding did.
      const int w = static_cast<int>(std::nearbyint(grid->ColWidth(c) * 100.0 / grid->Width()));
      const bool written = std::abs(w - col.iWtStart) > 3 && w < 100;
      if (written) gridLines << Module1::JoinQuotedValues({f.sR, f.sI, col.sIt, QString::number(w)});
      // What the next start reads: the width written, else the default.
      shares.push_back(written ? w : col.iWtStart);
      defaults.push_back(col.iWtStart);
    }
    // Widths laid out for another grid width are no shares the user meant.
    if (engine::ColumnSharesFit(shares, defaults)) lines << gridLines;
  }
  return platform::writeAnsiLines(path, lines);
}

}  // namespace document
