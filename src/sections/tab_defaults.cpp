/*
 * Saves one section's field values as defaults. СохранитьЛист first checks that some tab holds an
 * instance of the section. It then walks the field table from firstKey to lastKey, writing check
 * boxes and value controls of instance 1 to the settings store in one batch, and appends each
 * non-empty table to the caller's sTabl text.
 */
#include "sections/tab_defaults.h"

#include <QCheckBox>
#include <QTabBar>

#include "app/grid_helpers.h"
#include "document/table_defaults.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"
#include "sections/active_control.h"
#include "sections/section_copy.h"

namespace sections {

// A function-local static gives one buffer that is created on first use and lives for the rest of
// the run.
QString& sTabl() {
  static QString buffer;
  return buffer;
}

bool СохранитьЛист(engine::FormEngine& e, const QString& sectionKey, const QString& firstKey, const QString& lastKey,
                   QString& sTabl) {
  // No tab bar, a section not present, or keys not found all return true: having nothing to save
  // does not count as a failure.
  if (!e.TS1) return true;
  bool present = false;
  for (int t = 0; t < e.TS1->count() && !present; ++t) {
    if (e.TabKey(t) != sectionKey) continue;
    const int s = e.НомерРаздела(sectionKey);
    present = s >= 0 && e.state.bVklEst(e.TabInstanceAt(t), s);
  }
  if (!present) return true;

  const int first = e.НомерЗакладки(firstKey);
  // "-1" as lastKey means up to the last field. Otherwise the walk also stops at the first field
  // of the section whose key equals lastKey, ignoring case.
  const bool toEnd = lastKey == QStringLiteral("-1");
  const int last = toEnd ? static_cast<int>(e.fields.size()) - 1 : e.НомерЗакладки(lastKey);
  if (first < 0 || last < 0) return true;
  // The section's values in one write of the settings file.
  platform::SettingsStore::Batch batch;
  for (int i = first; i <= last && i < static_cast<int>(e.fields.size()); ++i) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(i)];
    if (f.sR == sectionKey && !f.sI.isEmpty()) {
      // Values are always read from instance 1, whichever tab instance was found above.
      QWidget* control = e.Элемент(engine::ElementIndex(1, i), engine::kRoleValue);
      if (f.sE == QStringLiteral("Таблица")) {
        const auto* grid = qobject_cast<platform::FlexGrid*>(control);
        if (grid && !Module1::IsGridEmpty(grid)) sTabl += document::TableDefaultsRecord(f.sI, *grid);
      } else if (!document::OwnDocumentField(f.sI) && control && !e.profile().passwordKinds.contains(f.sE)) {
        // Only controls that hold a value: a separator line or a caption has none.
        const auto* box = qobject_cast<QCheckBox*>(control);
        // Check boxes are stored as "1" or "0". Other controls are stored only when HoldsValue
        // accepts them, as text from ControlValue.
        if (box)
          platform::SettingsStore::set(platform::SettingsStore::kSettings, f.sI, box->isChecked() ? "1" : "0");
        else if (HoldsValue(control))
          platform::SettingsStore::set(platform::SettingsStore::kSettings, f.sI, ControlValue(control));
      }
    }
    if (!toEnd && f.sR == sectionKey && f.sI.compare(lastKey, Qt::CaseInsensitive) == 0) break;
  }
  // The result is the outcome of writing the batch.
  return batch.commit();
}

}  // namespace sections
