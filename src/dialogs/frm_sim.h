#pragma once
// The symbol chooser "Вставка символа": ten special symbols, the one chosen
// last preselected. Its load clears bDialOK and sVybSimv; OK with a row sets
// sVybSimv to the row's text, iVybSimv to the row and bDialOK to -1.
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

class QListWidget;

class frmSim : public QDialog {
  Q_OBJECT
 public:
  struct Symbol {
    QString name;  // as the list shows it
    QString text;  // what is inserted
  };
  // The table of symbols, in list order.
  static const std::vector<Symbol>& Symbols();

  explicit frmSim(QWidget* parent = nullptr);

  // Shows the chooser modally over the program's window; the result is in
  // the exchange (Module1::Dial()).
  static void Show();
  // Shows the chooser; the chosen symbol's text, nothing when cancelled.
  static std::optional<QString> Choose();

  void OKButton_Click();
  void CancelButton_Click();
  QListWidget* List1() const { return list_; }

 private:
  QListWidget* list_ = nullptr;
};
