/*
 * Turns what the form engine's controls show for one section instance into the texts a print
 * template is filled with. PrintedText swaps symbol tags for their characters. CollectPrintValues
 * walks the section's descriptor rows. It reads grids cell by cell and other controls by their
 * widget type, and every text passes through PrintedText except grid cells printed as dashes.
 */
#include "office/print_values.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>

#include "app/module1_globals.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"

namespace office {
namespace {

// The characters of the symbol tags, in the order of Module1::sSymName.
const QString kSymbolChars = QStringLiteral("√Δ²ραβσπΣ");

}  // namespace

QString PrintedText(const QString& value) {
  QString t = value;
  const QStringList& names = Module1::sSymName();
  // The loop stops at the shorter of the tag list and kSymbolChars, so a tag with no character
  // here stays in the text as written.
  for (int i = 0; i < names.size() && i < kSymbolChars.size(); ++i)
    t.replace(u'<' + names.at(i) + u'>', QString(kSymbolChars.at(i)));
  return t;
}

PrintValues CollectPrintValues(engine::FormEngine& e, int s, int n, bool dashes) {
  PrintValues v;
  // An out-of-range section, or one with no following start entry to end it, yields empty values.
  if (s < 0 || s + 1 >= static_cast<int>(e.iRazdStart.size()) || s >= static_cast<int>(e.sections.size())) return v;
  const int first = e.iRazdStart[s];
  // The section's rows run from its own start to the next section's start, clipped to the size of
  // the field table.
  const int last = std::min(e.iRazdStart[s + 1], static_cast<int>(e.fields.size()));
  for (int row = first; row < last; ++row) {
    const QString key = e.fields[row].sI;
    if (key.isEmpty()) continue;
    const int el = engine::ElementIndex(n, row);
    const auto family = e.ControlFamilyOf(el, engine::kRoleValue);
    QWidget* w = e.Элемент(el, engine::kRoleValue);
    if (family == engine::ControlFamily::FG) {
      auto* grid = qobject_cast<platform::FlexGrid*>(w);
      PrintGrid g;
      std::vector<int> cols;
      for (int c = 1;; ++c) {
        const int colRow = e.GetTableColumn(row, c);
        if (colRow < 0) break;
        g.columnKeys << e.columns[colRow].sIt;
        cols.push_back(c);
      }
      if (grid) {
        // Trailing rows without any text are the grid's empty entry rows.
        int lastData = 0;
        // Data rows start at 1. For example, text only in rows 1 and 3 of five gives lastData 3:
        // rows 4 and 5 are dropped, while the empty row 2 is kept.
        for (int r = 1; r < grid->Rows(); ++r)
          for (int c : cols)
            if (c < grid->Cols() && !grid->TextMatrix(r, c).trimmed().isEmpty()) lastData = r;
        for (int r = 1; r <= lastData; ++r) {
          QStringList cells;
          for (int c : cols) {
            const QString t = c < grid->Cols() ? grid->TextMatrix(r, c) : QString();
            cells << (t.trimmed().isEmpty() && dashes ? QStringLiteral("-") : PrintedText(t));
          }
          g.rows.push_back(cells);
        }
      }
      v.grids.insert(key, g);
      continue;
    }
    QString text;
    if (auto* ch = qobject_cast<QCheckBox*>(w)) {
      text = ch->isChecked() ? QStringLiteral("да") : QStringLiteral("нет");
    } else if (auto* t = qobject_cast<QTimeEdit*>(w)) {
      text = t->time().toString(QStringLiteral("HH:mm"));
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
      text = d->date().isValid() ? d->date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    } else {
      text = e.ElementText(el);
    }
    // When two rows share a key, the first row's text is the one kept.
    if (!v.fields.contains(key)) v.fields.insert(key, PrintedText(text));
  }
  return v;
}

}  // namespace office
