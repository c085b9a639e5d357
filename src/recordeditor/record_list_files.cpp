#include "recordeditor/record_list_files.h"

#include <QComboBox>
#include <QFile>
#include <QSet>

#include "app/module1_text.h"
#include "document/layout_file.h"
#include "document/list_files.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"

namespace recordeditor {
namespace {

// The file's lines, each once, in order, and the new ones after them. A file
// that cannot be read now, or that the engine could not read whole, is left
// as it is: what it holds would be lost.
class ListWriter {
 public:
  ListWriter(engine::FormEngine& e, const QString& stem) : path_(document::FileBesideProgram(stem)) {
    kept_ = e.UnreadFile(path_);
    if (kept_ || !QFile::exists(path_)) return;
    const platform::AnsiReadResult r = platform::readAnsiLines(path_);
    kept_ = !r.ok;
    // The header is written anew, a damaged one too; the items after it stay.
    for (qsizetype i = 1; i < r.lines.size(); ++i) add(r.lines.at(i));
  }
  void add(const QString& line) {
    if (line.isEmpty() || seen_.contains(line)) return;
    seen_.insert(line);
    lines_ << line;
  }
  QString write() {
    if (kept_) return QString();
    return document::WriteListFile(path_, QStringList{document::ListsFileHeader()} + lines_);
  }

 private:
  QString path_;
  bool kept_ = false;  // the file stays as it is
  QStringList lines_;
  QSet<QString> seen_;
};

}  // namespace

QString СохранитьСписки(engine::FormEngine& e) {
  ListWriter w(e, e.profile().listFileStem);
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
    if (f.sE.compare(QStringLiteral("Комбо"), Qt::CaseInsensitive) != 0 || !f.idCS.isEmpty()) continue;
    if (auto* combo = qobject_cast<QComboBox*>(e.Элемент(row, engine::kRoleValue)))
      for (int i = 0; i < combo->count(); ++i) {
        const QString t = combo->itemText(i).trimmed();
        if (!Module1::IsEmptyOrDash(t)) w.add(document::ListItemLine({f.sR, f.sI}, t));
      }
    const int s = e.НомерРаздела(f.sR);
    for (int c = 1; s >= 0 && c <= e.state.iVklKol(s); ++c) {
      if (!e.state.bVklEst(c, s)) continue;
      const QString t = e.ElementText(engine::ElementIndex(c, row)).trimmed();
      if (!Module1::IsEmptyOrDash(t)) w.add(document::ListItemLine({f.sR, f.sI}, t));
    }
  }
  return w.write();
}

QString СохранитьСпискиТаблиц(engine::FormEngine& e) {
  ListWriter w(e, e.profile().tableListFileStem);
  for (int k = 0; k < static_cast<int>(e.columns.size()); ++k) {
    const engine::ColumnDescriptor& col = e.columns[static_cast<size_t>(k)];
    if (engine::WholeNumber(col.ICm) != 10 || !col.idCST.isEmpty()) continue;
    if (QComboBox* combo = e.CmT(k))
      for (int i = 0; i < combo->count(); ++i) w.add(document::ListItemLine({col.sZt, col.sRt, col.sIt}, combo->itemText(i)));
  }
  return w.write();
}

}  // namespace recordeditor
