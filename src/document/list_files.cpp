/*
 * Writes the two list files beside the program from the combo lists and values the window holds.
 * ListsFileHeader opens each file, ListItemLine forms each item line, and WriteListFile keeps the
 * backup, writes the lines whole and returns a sentence for the user when the write fails. Both
 * save methods return "" without writing when the engine could not read the file before, and
 * StatusWithListNotes appends the sentences of failed writes to a save's status.
 */
#include "document/list_files.h"

#include <QComboBox>
#include <QSet>

#include "app/module1_text.h"
#include "document/document_file.h"
#include "document/layout_file.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_info.h"

namespace document {
namespace {

// A null combo, as from a failed cast, gives an empty list rather than a failure.
QStringList comboItems(const QComboBox* combo) {
  QStringList items;
  if (combo)
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

}  // namespace

QString ListItemLine(const QStringList& keys, const QString& item) {
  QString line;
  // Keys go in unencoded, each closed by a quote and a comma; only the item passes through
  // EscapeListValue.
  for (const QString& k : keys) line += u'"' + k + QStringLiteral("\",");
  return line + u'"' + Module1::EscapeListValue(item) + u'"';
}

QString ListsFileHeader() {
  return Module1::JoinQuotedValues({kHeaderWord, QStringLiteral("54"), platform::versionText()});
}

QString WriteListFile(const QString& path, const QStringList& lines) {
  KeepBackup(path);
  const platform::AnsiWriteResult written = platform::writeAnsiLines(path, lines);
  if (written.ok) return QString();
  return QStringLiteral("Список ") + Module1::Quoted(path) + QStringLiteral(" не записан: ") + written.error + u'.';
}

QString StatusWithListNotes(const QString& status, const QStringList& notes) {
  QString text = status;
  for (const QString& note : notes)
    if (!note.isEmpty()) text += u' ' + note;
  return text;
}

QString ListFiles::СохранитьСписки() {
  const QString path = FileBesideProgram(e_.profile().listFileStem);
  if (e_.UnreadFile(path)) return QString();
  QStringList lines{ListsFileHeader()};
  QSet<QString> written;
  // A line already written is passed over, so an item that is both in the combo list and typed
  // into an instance is written once.
  const auto write = [&](const QString& line) {
    if (written.contains(line)) return;
    written.insert(line);
    lines << line;
  };
  for (int row = 0; row < static_cast<int>(e_.fields.size()); ++row) {
    const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
    // Only combo fields, in any letter case, whose idCS is empty take part.
    if (f.sE.compare(QStringLiteral("Комбо"), Qt::CaseInsensitive) != 0 || !f.idCS.isEmpty()) continue;
    QStringList listed;
    for (const QString& item : comboItems(qobject_cast<QComboBox*>(e_.Элемент(row, engine::kRoleValue)))) {
      const QString t = item.trimmed();
      // Every trimmed item goes into listed, blank ones too, so an instance value already in the
      // list is not written again.
      listed << t;
      if (!Module1::IsEmptyOrDash(t)) write(ListItemLine({f.sR, f.sI}, t));
    }
    const int s = e_.НомерРаздела(f.sR);
    // A section that is not found gives -1 and skips the loop; absent instances are passed over.
    for (int n = 1; s >= 0 && n <= e_.state.iVklKol(s); ++n) {
      if (!e_.state.bVklEst(n, s)) continue;
      const QString t = e_.ElementText(engine::ElementIndex(n, row)).trimmed();
      if (!Module1::IsEmptyOrDash(t) && !listed.contains(t)) write(ListItemLine({f.sR, f.sI}, t));
    }
  }
  return WriteListFile(path, lines);
}

QString ListFiles::СохранитьСпискиТаблиц() {
  const QString path = FileBesideProgram(e_.profile().tableListFileStem);
  if (e_.UnreadFile(path)) return QString();
  QStringList lines{ListsFileHeader()};
  for (int p = 0; p < static_cast<int>(e_.columns.size()); ++p) {
    const engine::ColumnDescriptor& col = e_.columns[static_cast<size_t>(p)];
    // Only columns whose trimmed ICm is "10" and whose idCST is empty are written.
    if (col.ICm.trimmed() != QStringLiteral("10") || !col.idCST.isEmpty()) continue;
    QComboBox* combo = e_.CmT(p);
    if (!combo) continue;
    const QStringList keys{col.sZt, col.sRt, col.sIt};
    // The combo's own items are written without the blank and duplicate check the fields get.
    for (const QString& item : comboItems(combo)) lines << ListItemLine(keys, item);
    const int row = e_.НомерЗакладки(col.sRt);
    const int s = e_.НомерРаздела(col.sZt);
    const std::optional<int> first = e_.НомерНачальныйТаблицы(col.sRt, false);
    if (row < 0 || s < 0 || !first) continue;
    // The grid column, from 1, of this table column: with the table's first column at 12 and p at
    // 14, c is 3.
    const int c = p - *first + 1;
    for (int g = 1; g <= e_.state.iVklKol(s); ++g) {
      if (!e_.state.bVklEst(g, s)) continue;
      auto* grid = qobject_cast<platform::FlexGrid*>(e_.Элемент(engine::ElementIndex(g, row), engine::kRoleValue));
      if (!grid || c < 1 || c >= grid->Cols()) continue;
      // Row 0 is the header, so data rows start at 1.
      for (int r = 1; r < grid->Rows(); ++r) {
        const QString t = grid->TextMatrix(r, c).trimmed();
        if (t.isEmpty() || combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) continue;
        // The text joins the combo before its line is written, so the same text in other cells or
        // instances is found and not written twice.
        combo->addItem(t);
        lines << ListItemLine(keys, t);
      }
    }
  }
  return WriteListFile(path, lines);
}

}  // namespace document
