#include "recordeditor/layout_store.h"

#include <QFile>
#include <cmath>
#include <cstdlib>

#include "app/module1_text.h"
#include "document/layout_file.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"

namespace recordeditor {
namespace {

const QString kHeightWord = QStringLiteral("Размер");
const QString kGridKind = QStringLiteral("Таблица");

// The grid measured for field row i: that of the first present copy, else copy 1.
platform::FlexGrid* measuredGrid(engine::FormEngine& e, int i) {
  const int s = e.НомерРаздела(e.fields[static_cast<size_t>(i)].sR);
  int copy = 1;
  if (s >= 0) {
    const int count = std::max(e.state.iVklKol(s), 1);
    for (int c = 1; c <= count; ++c) {
      if (e.state.bVklEst(c, s)) {
        copy = c;
        break;
      }
    }
  }
  return qobject_cast<platform::FlexGrid*>(e.Элемент(engine::ElementIndex(copy, i), engine::kRoleValue));
}

// Whether an old line speaks of a field or table of this window, so that
// this window's own lines replace it.
bool ownedBy(engine::FormEngine& e, const QStringList& v) {
  if (v.isEmpty()) return false;
  if (v.at(0) == kHeightWord) return v.size() >= 2 && e.НомерЗакладки(v.at(1)) >= 0;
  return v.size() >= 2 && e.НомерНачальныйТаблицы(v.at(1), false).has_value();
}

}  // namespace

QStringList LayoutLines(engine::FormEngine& e) {
  QStringList lines;
  for (const engine::FieldDescriptor& f : e.fields)
    if (f.iH != f.iHr) lines << Module1::JoinQuotedValues({kHeightWord, f.sI, QString::number(f.iH)});

  for (int i = 0; i < static_cast<int>(e.fields.size()); ++i) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(i)];
    if (f.sE != kGridKind) continue;
    platform::FlexGrid* grid = measuredGrid(e, i);
    const std::optional<int> start = e.НомерНачальныйТаблицы(f.sI, false);
    if (!grid || !start) continue;
    const double width = static_cast<float>(grid->Width());
    int j = 0;
    for (size_t k = static_cast<size_t>(*start); k < e.columns.size() && e.columns[k].sRt == f.sI; ++k) {
      ++j;
      const engine::ColumnDescriptor& c = e.columns[k];
      if (c.iWtStart == -1 || j >= grid->Cols() || width <= 0) continue;
      const double p = std::nearbyint(static_cast<double>(grid->ColWidth(j)) * 100.0 / width);
      if (std::abs(c.iWtStart - p) > 3 && p < 100)
        lines << Module1::JoinQuotedValues({f.sR, f.sI, c.sIt, QString::number(static_cast<int>(p))});
    }
  }
  return lines;
}

void СохранитьНастройки(engine::FormEngine& e) {
  const QString name = e.profile().layoutFileName;
  if (name.isEmpty()) return;
  QString path = e.LayoutFilePath();
  if (path.isEmpty()) path = platform::joinPath(platform::programFolder(), name);

  // The lines of other record kinds survive; an empty line ended the old
  // file for its readers, so what followed it is not carried over.
  QStringList keptHeights, keptWidths;
  if (e.UnreadFile(path)) return;
  if (QFile::exists(path)) {
    const platform::AnsiReadResult old = platform::readAnsiLines(path);
    // The lines it holds could not be carried over: the file stays as it is.
    if (!old.ok) return;
    for (const QString& line : old.lines) {
      if (line.isEmpty()) break;
      const QStringList v = Module1::SplitQuotedValues(line);
      if (ownedBy(e, v)) continue;
      (!v.isEmpty() && v.at(0) == kHeightWord ? keptHeights : keptWidths) << line;
    }
  }
  document::KeepBackup(path);

  QStringList own = LayoutLines(e);
  QStringList ownHeights, ownWidths;
  for (const QString& line : own)
    (line.startsWith(QLatin1Char('"') + kHeightWord + QLatin1Char('"')) ? ownHeights : ownWidths) << line;
  platform::writeAnsiLines(path, keptHeights + ownHeights + keptWidths + ownWidths);
}

}  // namespace recordeditor
