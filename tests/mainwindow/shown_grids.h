#pragma once
// The two windows that edit grids, shown and active offscreen, and a grid of
// each: the main window on a tab of a section, the record editor of a kind.
#include <QApplication>
#include <QString>

#include "engine/form_engine.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"

namespace shown_grids {

inline platform::FlexGrid* GridOf(engine::FormEngine& e, const QString& key) {
  return qobject_cast<platform::FlexGrid*>(
      e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(key)), engine::kRoleValue));
}

// Shows and activates w, adds the first instance of section and shows its
// tab; the grid of field key there.
inline platform::FlexGrid* MainWindowGrid(Form1& w, const QString& section, const QString& key) {
  w.resize(1100, 800);
  w.show();
  QApplication::setActiveWindow(&w);
  engine::FormEngine& e = w.Engine();
  QString added = section;
  e.ДобавитьРаздел(added, true);
  for (int i = 0; i < e.TS1->count(); ++i)
    if (e.TabKey(i) == section) e.SelectTab(i);
  return GridOf(e, key);
}

// Shows and activates the record editor w; the grid of field key.
inline platform::FlexGrid* RecordEditorGrid(recordeditor::frmMDMulti& w, const QString& key) {
  w.resize(1000, 700);
  w.show();
  QApplication::setActiveWindow(&w);
  return GridOf(w.Engine(), key);
}

}  // namespace shown_grids
