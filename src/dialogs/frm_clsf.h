#pragma once
// The classifier search dialog "Найти: ...": the entries of one dictionary as
// a tree by the hierarchy of their codes, narrowed 500 ms after the user
// stops typing words of a code or text. The opener's exchange (Dial()) gives
// the dictionary id in sDialRez and the code prefix in sKodFiltr; a choice
// sets bDialOK to -1 and sDialRez to the chosen node's text.
#include <QDialog>
#include <optional>
#include <vector>

#include "dialogs/classifier_tree.h"
#include "engine/dictionary_combo.h"

class QAction;
class QComboBox;
class QPushButton;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmClsf : public QDialog {
  Q_OBJECT
 public:
  // Loads the dialog over the dictionary table of the window that opens it.
  explicit frmClsf(const std::vector<engine::DictionaryEntry>& dictionary, QWidget* parent = nullptr);

  // The opener of a dictionary combo's "Найти...": sets the exchange, shows
  // the dialog modally and gives the chosen node's text, or nothing.
  static std::optional<QString> Run(const Module1::ClassifierRequest& request);

  // Delay of the search after the last change of the search box.
  static constexpr int kSearchDelayMs = 500;

  // Handlers, public so that tests drive them as the user would.
  void cmFind_Change();   // also a click in the history list
  void Timer1_Timer();    // the delayed search
  void bPrint_Click();    // "Выбрать" (Enter; a double click on a node without children)
  void bCancel_Click();   // "Отмена" (Esc)
  void Toolbar1_ButtonClick(const QString& key);

  // Rebuilds the tree of the working rows that match s (trimmed by the caller).
  void BuildTree(const QString& s);
  // Restores the table order, keeps the two sort buttons exclusive, sorts and rebuilds.
  void ApplySort(bool fromCodeButton);
  void ExpandAll(bool expand);
  // Selects the entry the value names, in any form a list shows it; nothing
  // changes when none does.
  void SelectValue(const QString& value);

  QComboBox* cmFind() const { return cmFind_; }
  QTreeWidget* trV() const { return trV_; }
  QTimer* Timer1() const { return timer_; }
  QAction* Button(const QString& key) const;

 protected:
  void done(int r) override;
  void reject() override;

 private:
  void LoadHistory();
  QString selectedText() const;
  // Selects the first node, then the first whose text equals text.
  void selectNode(const QString& text);
  void nodeExpandedOrCollapsed(QTreeWidgetItem* item);

  QString dictionaryId_;
  std::vector<dialogs::ClassifierRow> base_;     // filtered rows in table order
  std::vector<dialogs::ClassifierRow> working_;  // in the current sort order
  QString lastSearched_;
  QString historyPath_;
  bool unloaded_ = false;

  QToolBar* toolbar_ = nullptr;
  QComboBox* cmFind_ = nullptr;
  QTreeWidget* trV_ = nullptr;
  QTimer* timer_ = nullptr;
  QPushButton* bPrint_ = nullptr;
};
