/*
 * Carries out the page-wide clearing commands of a record editor. ClearFields asks for
 * confirmation, then either rebuilds an empty page through the editor's RecordExchange (kClearAll)
 * or empties values with ClearFieldValues, and it always ends by marking the window modified and
 * refreshing its caption. ClearFieldValues walks the tab strip, so only copies that have a tab and
 * are present get cleared.
 */
#include "recordeditor/record_page.h"

#include <QTabBar>

#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_exchange.h"
#include "recordeditor/record_values.h"

namespace recordeditor {

void СоздатьФайл(frmMDMulti& w) {
  // An editor whose Io is not a RecordExchange gets no new page, and nothing else happens.
  if (auto* exchange = dynamic_cast<RecordExchange*>(w.Io())) exchange->NewPage(w);
}

void ClearFieldValues(frmMDMulti& w, int mode) {
  // Any mode other than 0 or 1, kClearAll included, does nothing here.
  if (!w.Loaded() || (mode != kClearPrinted && mode != kClearElectronic)) return;
  engine::FormEngine& e = w.Engine();
  if (!e.TS1) return;
  static const QStringList emptied{"Текст", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить", "ТекстН", "Комбо"};
  for (int t = 0; t < e.TS1->count(); ++t) {
    const QString key = e.TabKey(t);
    const int s = e.НомерРаздела(key);
    // A tab without an instance number counts as copy 1.
    const int c = std::max(1, e.TabInstanceAt(t));
    if (s < 0 || !e.state.bVklEst(c, s)) continue;
    for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
      const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
      if (f.sR != key) continue;
      const bool printed = f.sI.startsWith(QStringLiteral("NotXML_"));
      // Printed fields are those whose id starts with "NotXML_": mode 0 touches only them, and
      // mode 1 skips them.
      if (printed != (mode == kClearPrinted)) continue;
      const int n = engine::ElementIndex(c, row);
      if (emptied.contains(f.sE))
        SetElementValue(e, n, QString());
      else if (f.sE == QStringLiteral("Таблица"))
        e.ОчиститьТаблицу(qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue)));
    }
  }
}

void ClearFields(frmMDMulti& w, int mode) {
  if (platform::Ui::message(QStringLiteral("Данное действие невозможно отменить. Очистить поля?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
    return;
  w.SetStatus(QStringLiteral("Идет удаление сведений..."));
  if (mode == kClearAll)
    СоздатьФайл(w);
  else
    ClearFieldValues(w, mode);
  w.SetStatus(QStringLiteral("Поля успешно очищены."));
  // Also runs after a new page, so a cleared record always counts as modified.
  w.SetNoSave(true);
  w.ЗаголовокОкна();
}

}  // namespace recordeditor
