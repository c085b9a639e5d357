// Emptying the window for a new or opened document, and the new document.
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

#include "engine/form_engine.h"

namespace engine {
namespace {

constexpr ControlFamily kFamilies[] = {ControlFamily::Text, ControlFamily::TextM, ControlFamily::Cm,
                                       ControlFamily::DT,   ControlFamily::Ch,    ControlFamily::Cmd,
                                       ControlFamily::FG,   ControlFamily::Label, ControlFamily::LabelH,
                                       ControlFamily::Line};

}  // namespace

void FormEngine::ResetDocument() {
  // A floating editor may sit in a grid's viewport; it must not go down with the grid.
  УбратьКомбо();
  if (cellEditorHome_) {
    std::vector<QWidget*> editors = {txtEdit.data(), CmU2.data()};
    for (const QPointer<QComboBox>& c : ICm1) editors.push_back(c.data());
    for (const auto& [c, combo] : cmT_) editors.push_back(combo.data());
    for (QWidget* w : editors)
      if (w && w->parentWidget() != cellEditorHome_) w->setParent(cellEditorHome_);
  }

  // The field controls of the document go; the page builder creates them anew.
  std::vector<QWidget*> doomed;
  for (const ControlFamily family : kFamilies)
    for (const auto& [n, w] : controls.Members(family)) doomed.push_back(w);
  controls.Clear();
  for (QWidget* w : doomed) delete w;
  raschet_.clear();

  for (auto it = cmT_.begin(); it != cmT_.end();) {
    if (it->first == 0) {
      if (it->second) it->second->clear();
      ++it;
    } else {
      delete it->second.data();
      it = cmT_.erase(it);
    }
  }

  state.ResetForNewDocument(sections);
  УбратьКомбо();
  HideBrowseButtons();

  ConnectTabStrip();
  // One tab per section: a new document shows instance 1 of each.
  rebuildTabs();
  // The scroll values of the old document's tabs are gone with it.
  tabEnteredKey_.clear();
  tabEnteredInstance_ = 0;
  // So is the grid being edited: its index would name a grid of the new document.
  FGIndex = -1;

  ЗагрузитьНастройкиТаблиц();
}

void FormEngine::СоздатьФайл() {
  ResetDocument();
  BuildPage(false, 0);
  // Every tab laid out once to hide its rows; the first one is shown below.
  LayoutEveryTab();
  host().NewDocumentDefaults(*this);
  SelectTab(0);
}

}  // namespace engine
