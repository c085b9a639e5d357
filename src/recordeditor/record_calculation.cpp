// The record editor's calculation (F9): the field in focus gets a one-line
// summary of the record's other values, joined by ", ".
#include "app/module1_text.h"
#include "editing/grid_editing.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"

namespace recordeditor {
namespace {

const QString kRequisites = QStringLiteral("NotXML_ИДДРеквДокумента");
const QString kDocumentName = QStringLiteral("NotXML_ИДДНаимДокумента");

// A value as the summary takes it: cleaned, a lone dash counting as nothing.
QString Cleaned(const QString& text) {
  const QString v = Module1::CleanCellText(text, false);
  return v == QStringLiteral("-") ? QString() : v;
}

QString OneLine(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' '); }

void Append(QString& summary, const QString& value) {
  if (value.isEmpty()) return;
  summary = summary.isEmpty() ? value : summary.trimmed() + QStringLiteral(", ") + value;
}

}  // namespace

void RecordCommands::Расчет() {
  QWidget* focus = ActiveControl();
  // With no focused widget, or with focus in a grid's cell editor, the target is the engine's
  // FGIndex element; otherwise it is the element of the focused widget.
  const int n = !focus || editing::GridEditing::IsCellEditor(focus) ? e_.FGIndex : e_.ЭлементНомер(focus);
  if (n < 0) {
    w_.SetStatus(QStringLiteral("Расчет не выполнен."));
    platform::Ui::message(QStringLiteral("Сначала выберите показатель для расчета."), platform::MsgIcon::Exclamation);
    return;
  }
  const int r = engine::ElementRow(n);
  e_.УбратьКомбо();
  // The combo is removed before any check, and an element whose row lies past the field table ends
  // here without a message.
  if (r >= static_cast<int>(e_.fields.size())) return;
  const QString target = e_.fields[static_cast<size_t>(r)].sI;
  const bool document = target == kRequisites || target == kDocumentName;
  // The two document fields always take a summary; any other field takes one only when the whole
  // number of its iCc is 1.
  if (!document && engine::WholeNumber(e_.fields[static_cast<size_t>(r)].iCc) != 1) {
    platform::Ui::message(QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен."),
                          platform::MsgIcon::Exclamation);
    e_.УбратьКомбо();
    return;
  }
  // A field that already holds a value (a lone dash counts as empty) is overwritten only after the
  // user answers OK.
  if (!Cleaned(e_.ElementText(n)).isEmpty() &&
      platform::Ui::message(QStringLiteral("Поле уже заполнено. Продолжить?"), platform::MsgIcon::Question,
                            platform::MsgButtons::OkCancel) != platform::MsgAnswer::Ok)
    return;
  QString summary;
  for (int i = 0; i < static_cast<int>(e_.fields.size()); ++i) {
    const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(i)];
    // Fields with no id or with a "NotXML_" id never join the summary, so a target with such an
    // id, like the document fields, never summarises itself.
    if (f.sI.isEmpty() || f.sI.startsWith(QStringLiteral("NotXML_"))) continue;
    const bool noValue = f.sE == QStringLiteral("Исправить") || f.sE == QStringLiteral("Пароль");
    if (document) {
      // The requisites leave out the name, the name leaves out the issuer.
      if (target == kRequisites && (f.sI == QStringLiteral("Input_Data/Documents/Document/Name") ||
                                    f.sI == QStringLiteral("InputData/Documents/Document/Name")))
        continue;
      if (target == kDocumentName && f.sI == QStringLiteral("Document/IssueOrgan&Document/DocI3:IssueOrgan")) continue;
      // In the document case, tables and fields of kind "Исправить" or "Пароль" are skipped, and
      // values are not flattened to one line.
      if (noValue || f.sE == QStringLiteral("Таблица")) continue;
      Append(summary, Cleaned(e_.ElementText(i)));
      continue;
    }
    if (noValue) continue;
    if (f.sE == QStringLiteral("Таблица")) {
      auto* grid = qobject_cast<platform::FlexGrid*>(e_.Элемент(i, engine::kRoleValue));
      if (!grid) continue;
      // Rows and columns start at 1, so the grid's header row and first column stay out; cells are
      // taken row by row, left to right.
      for (int row = 1; row < grid->Rows(); ++row)
        for (int col = 1; col < grid->Cols(); ++col) {
          // A grid column that maps to no column descriptor, or to one whose idCST starts with
          // "NotXML_", adds nothing.
          const int c = e_.GetTableColumn(i, col);
          if (c < 0 || e_.columns[static_cast<size_t>(c)].idCST.startsWith(QStringLiteral("NotXML_"))) continue;
          Append(summary, OneLine(Cleaned(grid->TextMatrix(row, col))));
        }
      continue;
    }
    Append(summary, OneLine(Cleaned(e_.ElementText(i))));
  }
  // Writing the summary marks the record as modified and refreshes the caption so that it shows "
  // *".
  e_.SetElementText(n, summary);
  w_.SetNoSave(true);
  w_.ЗаголовокОкна();
  e_.УбратьКомбо();
}

}  // namespace recordeditor
