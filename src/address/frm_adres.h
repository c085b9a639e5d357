#pragma once
// The modal dialog "Адрес": one postal address entered element by element,
// helped by the KLADR classifier, exchanged with its opener through an
// AddressExchange.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "address/address_exchange.h"
#include "address/coded_address.h"
#include "address/kladr_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace engine {
class FormEngine;
}

namespace address {

struct KladrSource;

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

  // "Очистить" and Заполнить "Иное".
  void clear_Click();
  void PasteOther_Click();

  // ---- level lists (region 0, district 1, city 2, locality 5, street 6) ----
  // A query of one level list; an empty one empties the list.
  using LevelQuery = std::function<std::optional<KladrRows>()>;
  // Fills the list of Com(level) from the query, keeping the typed text.
  void ZapCombo(int level, const LevelQuery& query);
  // Chooses and runs the query of a level when its combo gets the focus.
  void FillLevelCombo(int level);
  // Completes the text of Com(index) to the first item that begins with it.
  void Autozap(int index);
  // An item picked in Com(index): shows its postal index, KLADR and OKATO code.
  void Com_Click(int index);
  // The focus leaves Com(index): takes the level's code part, then resolves.
  void Com_Validate(int index);
  // The postal index, OKATO and KLADR code of the address chosen so far, with
  // the street's house lists matched against house, korpus and building.
  void ResolveCodes();

  // The dialog's record of the chosen code parts ("00"... = nothing chosen).
  QString sKodReg, sKodRn, sKodGor, sKodNp, sKodUl, sKodDom, sKodPrev;
  bool bBaseOpen() const { return bBaseOpen_; }
  // The codes of one item of a level list.
  struct ListItem {
    QString kod, index, okato;
  };
  const std::vector<ListItem>& Items(int level) const { return cache_[static_cast<size_t>(level)]; }
  // The ListKey a list combo was last filled for ("" before the first fill).
  QString Tag(int level) const { return tag_[static_cast<size_t>(level)]; }
  QString ListKey() const;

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
  QLabel* Label2() const { return label2_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // The start: finds and opens the classifier, fills the region list, shows the input.
  void Start();
  // Opens the store the setting or the standard places give; false: manual entry.
  bool OpenStore();
  // Imports DBF files into the default store with a progress dialog that can be cancelled.
  bool ImportDbf(const KladrSource& source);
  QString Setting(const QString& key) const;
  // Enter in a box: the next box by the mode.
  bool MoveOnEnter(QWidget* from);
  // Label2 shown or hidden: the frame, the buttons and the dialog follow its height.
  void ApplyHintLayout();
  int LevelOf(const QObject* watched) const;
  void CloseWithoutResult();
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
  QWidget* frame1_ = nullptr;
  double scale_ = 1.0;  // of the twips layout, for the screen font
  bool closing_ = false;
  bool completing_ = false;

  KladrStore store_;
  bool bBaseOpen_ = false;
  // aKod, aIndex and aOkato of each level list by item position; they grow with the list.
  std::array<std::vector<ListItem>, 7> cache_{};
  std::array<QString, 11> tag_{};
};

}  // namespace address
