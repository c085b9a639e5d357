#pragma once
// The symbol picker "Вставка символа": ten special symbols by name; the text
// of the chosen one is what the symbol command inserts.
#include <QDialog>
#include <optional>

class QListWidget;

class frmSim : public QDialog {
  Q_OBJECT
 public:
  // iVybSimv: the position (from 0) to select, when it lies within the list.
  explicit frmSim(int iVybSimv, QWidget* parent = nullptr);

  // Shows the picker modally; the chosen symbol's text, with its position in
  // iVybSimv, or nothing when it was cancelled or no symbol was selected.
  static std::optional<QString> Choose(int& iVybSimv);

  void OKButton_Click();
  void CancelButton_Click();

  std::optional<QString> sVybSimv() const { return result_; }
  int iVybSimv() const { return position_; }
  QListWidget* List1() const { return list_; }

  // The names and the texts of the symbols, in list order.
  static const QStringList& Names();
  static const QStringList& Texts();

 private:
  QListWidget* list_ = nullptr;
  std::optional<QString> result_;
  int position_ = 0;
};
