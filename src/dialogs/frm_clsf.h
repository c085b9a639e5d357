#pragma once
// The classifier search dialog: lists the entries of one dictionary, those
// whose code begins with the filter when one is given, and gives back the
// node the user chose.
#include <QDialog>
#include <optional>

#include "engine/dictionary_combo.h"

class QPushButton;
class QTreeWidget;

class frmClsf : public QDialog {
  Q_OBJECT
 public:
  explicit frmClsf(const Module1::ClassifierRequest& request, QWidget* parent = nullptr);

  // Shows the dialog modally; the chosen node's text, or nothing after "Отмена".
  static std::optional<QString> Run(const Module1::ClassifierRequest& request);

  // "Выбрать": takes the chosen node, or asks to choose one first.
  void cmdSelect_Click();
  // "Отмена".
  void cmdCancel_Click();

  // The chosen node's text once the dialog closed with "Выбрать".
  std::optional<QString> sDialRez() const { return result_; }
  QTreeWidget* TreeView1() const { return tree_; }

 protected:
  void done(int r) override;

 private:
  QTreeWidget* tree_ = nullptr;
  std::optional<QString> result_;
  bool placementSaved_ = false;
};
