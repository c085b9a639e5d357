#pragma once
// A new document of the main window's tables in a plain window, offscreen,
// with a host that records the status texts, the modified flag and the
// caption refreshes.
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <memory>

#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"

namespace sections_test {

class RecordingHost : public engine::FormHost {
 public:
  QStringList statuses;  // the texts written, in order (clearing writes none)
  bool noSave = false;
  int captions = 0;
  void ShowStatus(const QString& text) override {
    if (!text.isEmpty()) statuses.append(text);
  }
  bool NoSave() const override { return noSave; }
  void SetNoSave(bool modified) override { noSave = modified; }
  void ЗаголовокОкна() override { ++captions; }
};

struct Document {
  QWidget window;
  RecordingHost host;
  std::unique_ptr<engine::FormEngine> e;

  Document() {
    // The offer to add an absent section is not what these tests are about.
    platform::SettingsStore::set(platform::SettingsStore::kUser, QStringLiteral("QNewPart"), QStringLiteral("0"));
    window.resize(900, 500);
    e = std::make_unique<engine::FormEngine>(engine::MainWindowProfile(), &host);
    e->BuildDescriptors();
    e->CreatePageWidgets(&window);
    e->CreateCellEditors(&window);
    e->СоздатьФайл();
    host.statuses.clear();
    host.noSave = false;
    host.captions = 0;
  }
  ~Document() { platform::SettingsStore::remove(platform::SettingsStore::kUser, QStringLiteral("QNewPart")); }

  int row(const QString& field) { return e->НомерЗакладки(field); }
  QWidget* control(const QString& field, int n = 1, int role = engine::kRoleValue) {
    return e->Элемент(engine::ElementIndex(n, row(field)), role);
  }
  platform::FlexGrid* grid(const QString& field, int n = 1) { return qobject_cast<platform::FlexGrid*>(control(field, n)); }
  QLineEdit* text(const QString& field, int n = 1) { return qobject_cast<QLineEdit*>(control(field, n)); }
  QComboBox* combo(const QString& field, int n = 1) { return qobject_cast<QComboBox*>(control(field, n)); }
  // Adds an instance of the section without messages and shows its tab.
  void add(const QString& section) {
    QString key = section;
    e->ДобавитьРаздел(key, true);
  }
  // Selects the tab with that caption.
  void select(const QString& caption) {
    for (int t = 0; t < e->TS1->count(); ++t)
      if (e->TS1->tabText(t) == caption) e->SelectTab(t);
  }
};

// The data rows of a grid, cells joined by ";".
inline QStringList Rows(const platform::FlexGrid* g, int cols = -1) {
  QStringList out;
  if (!g) return out;
  const int last = cols < 0 ? g->Cols() - 1 : cols;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList cells;
    for (int c = 1; c <= last; ++c) cells.append(g->TextMatrix(r, c));
    out.append(cells.join(u';'));
  }
  return out;
}

// Writes rows into a grid from row 1, cells separated by ";", growing it.
inline void Fill(platform::FlexGrid* g, const QStringList& rows) {
  g->setRows(static_cast<int>(rows.size()) + 1);
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells = rows[r].split(u';');
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(r + 1, c + 1, cells[c]);
  }
}

}  // namespace sections_test
