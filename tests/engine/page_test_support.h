#pragma once
// A page of the form engine inside a plain central area, offscreen, built
// from the main window's tables or from a small table of the test's own.
#include <QLabel>
#include <QTabBar>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "engine/form_engine.h"
#include "engine/host_profile.h"

namespace page_test {

// One field row of 15 cells.
inline QString FieldRow(const QString& section, const QString& key, const QString& caption, const QString& hint,
                        const QString& kind, int lines, const QString& highlight = {}, const QString& red = {}) {
  QStringList cells = {section, key, caption, hint, kind, QString::number(lines), highlight, red};
  while (cells.size() < 15) cells.append(QString());
  return cells.join(QLatin1Char('\'')) + QLatin1Char('\'');
}

inline engine::SectionDescriptor Section(const QString& key, bool mandatory) {
  engine::SectionDescriptor d;
  d.sRazd = key;
  d.sRazdC = QStringLiteral("Раздел ") + key;
  d.sRazdT = key;
  d.bRazdObyaz = mandatory;
  d.bRazdMnog = true;
  return d;
}

struct Page {
  std::unique_ptr<QWidget> area = std::make_unique<QWidget>();
  std::unique_ptr<engine::FormEngine> engine;

  explicit Page(engine::HostProfile profile) {
    engine = std::make_unique<engine::FormEngine>(std::move(profile));
    engine->BuildDescriptors();
    engine->CreatePageWidgets(area.get());
    engine->CreateCellEditors(area.get());
  }
  // Sizes the central area so that the page frame is w x h pixels.
  void SetFramePixels(int w, int h) { area->resize(w + 52, h + 45); }
  // A new document's instance state, then the full build.
  void BuildNew() {
    engine->state.ResetForNewDocument(engine->sections);
    engine->BuildPage(false, 0);
  }
  QWidget* At(int instance, int row, int role) { return engine->Элемент(engine::ElementIndex(instance, row), role); }
  QStringList TabCaptions() const;
};

inline QStringList Page::TabCaptions() const {
  QStringList out;
  for (int i = 0; i < engine->TS1->count(); ++i) out << engine->TS1->tabText(i);
  return out;
}

// The main window's tables, the page area 1000 x 700 pixels.
inline std::unique_ptr<Page> MainPage() {
  auto p = std::make_unique<Page>(engine::MainWindowProfile());
  p->area->resize(1000, 700);
  return p;
}

}  // namespace page_test
