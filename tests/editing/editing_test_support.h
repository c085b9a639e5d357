#pragma once
// A document of the form engine with its grid editing, offscreen: the main
// window's tables or a small table of the test's own.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>
#include <memory>

#include "common/scripted_ui.h"
#include "editing/grid_editing.h"
#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "platform/grid/flex_grid.h"

namespace editing_test {

// Keeps what the editing tells its window.
struct Host : engine::FormHost, editing::EditingHost {
  bool noSave = false;
  QString status;
  std::function<bool(editing::AddressExchange&)> addressDialog;
  bool NoSave() const override { return noSave; }
  void SetNoSave(bool modified) override { noSave = modified; }
  void ShowStatus(const QString& text) override { status = text; }
  bool ShowAddressDialog(editing::AddressExchange& x) override { return addressDialog ? addressDialog(x) : false; }
};

struct Document {
  testing_ui::ScriptedUi ui;  // fails on any question the test does not expect
  Host host;
  std::unique_ptr<QWidget> area = std::make_unique<QWidget>();
  std::unique_ptr<engine::FormEngine> engine;
  std::unique_ptr<editing::GridEditing> editing;

  explicit Document(engine::HostProfile profile) {
    engine = std::make_unique<engine::FormEngine>(std::move(profile), &host);
    editing = std::make_unique<editing::GridEditing>(*engine, &host);
    engine->gridEvents = editing.get();
    engine->BuildDescriptors();
    area->resize(1200, 800);
    engine->CreatePageWidgets(area.get());
    engine->CreateCellEditors(area.get());
    engine->СоздатьФайл();
    area->show();
    host.noSave = false;
  }
  ~Document() {
    editing.reset();
    engine.reset();
  }
  // Shows the tab of section key and returns the grid of field key there.
  platform::FlexGrid* Grid(const QString& section, const QString& field) {
    QString key = section;
    const int s = engine->НомерРаздела(section);
    if (s >= 0 && !engine->state.bVklEst(1, s)) engine->ДобавитьРаздел(key, true);  // a section the new document lacks
    for (int i = 0; i < engine->TS1->count(); ++i)
      if (engine->TabKey(i) == section) engine->SelectTab(i);
    QApplication::processEvents();
    n = engine->НомерЗакладки(field);
    grid = qobject_cast<platform::FlexGrid*>(engine->Элемент(n, 0));
    return grid;
  }
  // Puts the grid's data cells: rows of tab-separated texts from row 1.
  void Fill(const QStringList& rows) {
    grid->setRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
      const QStringList cells = rows[r].split(u'\t');
      for (int c = 0; c < cells.size(); ++c) grid->setTextMatrix(r + 1, c + 1, cells[c]);
    }
    int index = -1;
    engine->ПронумероватьСтроки(grid, index);
    host.noSave = false;
  }
  QStringList Texts() const {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) {
      QStringList cells;
      for (int c = 1; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
      out << cells.join(u'\t');
    }
    return out;
  }
  QStringList Numbers() const {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, 0);
    return out;
  }
  // Clicks a cell: the grid takes the focus, the cell becomes current.
  void Click(int r, int c) {
    grid->setFocus();
    grid->setRow(r);
    grid->setCol(c);
    editing->FG_Click(n);
  }
  // Selects a block with its current cell at (r1, c1).
  void Select(int r1, int c1, int r2, int c2) {
    grid->setFocus();
    grid->setRow(r1);
    grid->setCol(c1);
    grid->setRowSel(r2);
    grid->setColSel(c2);
  }

  int n = -1;
  platform::FlexGrid* grid = nullptr;
};

// A section "Т" with one grid "Табл": a text column of at most 5 characters,
// an address pair, a number column with two decimals and a dictionary
// column of at most 5 characters.
inline engine::HostProfile SmallProfile() {
  engine::HostProfile p = engine::MainWindowProfile();
  engine::SectionDescriptor s;
  s.sRazd = QStringLiteral("Т");
  s.sRazdC = QStringLiteral("Раздел Т");
  s.sRazdT = QStringLiteral("Т");
  s.bRazdObyaz = true;
  p.sections = {s};
  const auto row = [](QStringList cells, int count) {
    while (cells.size() < count) cells.append(QString());
    return cells.join(u'\'') + u'\'';
  };
  p.fieldText = row({"Т", "Табл", "Таблица", "", "Таблица", "8"}, 15);
  p.columnText = row({"Т", "Табл", "ТТекст", "Текст", "20", "", "", "5"}, 11) +
                 row({"Т", "Табл", "ТАдресОН", "Адрес", "20", "10", "", "", "dAddress"}, 11) +
                 row({"Т", "Табл", "ТАдресXML", "Адрес", "0", "10", "", "", "dAddress"}, 11) +
                 row({"Т", "Табл", "ТЧисло", "Число", "20", "", "00"}, 11) +
                 row({"Т", "Табл", "ТЕдиница", "Единица", "20", "10", "", "5", "dU"}, 11);
  p.dictionaryText = row({"dAddress", "1", "Ввести адрес…", ""}, 4) + row({"dU", "1", "метр", ""}, 4) +
                     row({"dU", "2", "километр", ""}, 4);
  p.layoutFileName = QStringLiteral("initest.txt");
  p.autoSaveFieldKey.clear();
  return p;
}

}  // namespace editing_test
