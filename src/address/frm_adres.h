#pragma once
// The modal dialog "Адрес": one postal address entered element by element,
// helped by the KLADR classifier, exchanged with its opener through an
// AddressExchange.
#include <QDialog>
#include <array>

#include "address/address_exchange.h"
#include "address/coded_address.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace engine {
class FormEngine;
}

namespace address {

class frmAdres : public QDialog {
  Q_OBJECT
 public:
  // mainEngine is the main window's engine: it holds the setting
  // "ПутьККладр", and its window's caption is what isOwner is compared with.
  frmAdres(engine::FormEngine& mainEngine, AddressExchange& exchange, QWidget* parent = nullptr);
  ~frmAdres() override;

  // Opens the dialog modally over owner for the exchange's input and mode and
  // leaves its results in the exchange (OK: the coded and readable address
  // and bDialOK -1; Cancel: bDialOK 0; Esc: nothing). bDialOK is cleared
  // before the dialog opens, so only OK gives -1.
  static void Show(engine::FormEngine& mainEngine, AddressExchange& exchange, QWidget* owner);

  // The Location element of the last coded address (sAdresRez of the
  // program-wide exchange); see address::BuildLocationXml.
  static QString BuildLocationXml();
  // The region code of a name, asking for "99" or "98"; see address::RegionCod.
  static QString RegionCod(QString& region);

  // "ОК" and "Отмена".
  void Command1_Click();
  void Command2_Click();

  // The texts of the boxes as OK reads them.
  AddressBoxes Boxes() const;
  // Fills the boxes (the start of the dialog does it from sAdresIn).
  void SetBoxes(const AddressBoxes& boxes);

  QComboBox* Com(int level) const { return com_[static_cast<size_t>(level)]; }
  QLineEdit* Txt1() const { return txt1_; }
  QLineEdit* Txt2() const { return txt2_; }
  QLineEdit* Index1() const { return index1_; }
  QPlainTextEdit* Note() const { return note_; }
  QPlainTextEdit* Other() const { return other_; }
  QPlainTextEdit* Name_Cons() const { return nameCons_; }
  QLineEdit* txt3() const { return txt3_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  // The caption of the main window, "" when it has none.
  QString MainCaption() const;

  engine::FormEngine& mainEngine_;
  AddressExchange& exchange_;
  std::array<QComboBox*, 11> com_{};
  QLineEdit* index1_ = nullptr;
  QLineEdit* txt1_ = nullptr;
  QLineEdit* txt2_ = nullptr;
  QLineEdit* txt3_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QPlainTextEdit* other_ = nullptr;
  QPlainTextEdit* nameCons_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* pasteOther_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  bool closing_ = false;
};

}  // namespace address
