#pragma once
// A small document page for the plan operations: its own sections and
// fields, built offscreen, with helpers to fill grids by instance.
#include <QTabBar>

#include "engine/page_test_support.h"
#include "platform/grid/flex_grid.h"

namespace plan_test {

struct PlanPage {
  explicit PlanPage(const std::vector<engine::SectionDescriptor>& sections, const QStringList& fieldRows,
                    const QString& columnText, const std::vector<std::pair<int, int>>& extraInstances = {}) {
    engine::HostProfile p = engine::MainWindowProfile();
    p.sections = sections;
    p.fieldText = fieldRows.join(QString());
    p.columnText = columnText;
    p.dictionaryText = QString();
    p.layoutFileName = QString();
    p.autoSaveFieldKey = QString();
    page = std::make_unique<page_test::Page>(std::move(p));
    page->area->resize(1000, 700);
    engine::FormEngine& e = *page->engine;
    e.state.ResetForNewDocument(e.sections);
    // (section, instance) pairs made present besides the mandatory first ones.
    for (const auto& [s, n] : extraInstances) {
      e.state.SetVklEst(n, s, true);
      e.state.SetVklKol(s, std::max(e.state.iVklKol(s), n));
    }
    e.BuildPage(false, 0);
  }
  engine::FormEngine& engine() { return *page->engine; }
  platform::FlexGrid* Grid(int instance, const QString& key) {
    return qobject_cast<platform::FlexGrid*>(
        engine().Элемент(engine::ElementIndex(instance, engine().НомерЗакладки(key)), 0));
  }
  // Sets the data rows of a grid: one list of cell texts (columns 1..) per row.
  void Fill(int instance, const QString& key, const std::vector<QStringList>& rows, int cols = 4) {
    platform::FlexGrid* g = Grid(instance, key);
    ASSERT_NE(g, nullptr) << key.toStdString() << " " << instance;
    g->setCols(cols);
    g->setRows(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    for (int r = 1; r < g->Rows(); ++r)
      for (int c = 1; c < cols; ++c) g->setTextMatrix(r, c, QString());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < rows[r].size(); ++c) g->setTextMatrix(r + 1, c + 1, rows[r][c]);
  }
  std::unique_ptr<page_test::Page> page;
};

}  // namespace plan_test
