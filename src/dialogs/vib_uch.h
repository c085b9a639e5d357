#pragma once
// "Параметры импорта": which parcels of an XML import, or which parts of one
// parcel, are imported, and how. Inputs and outputs go through Imp() and
// Dial().bDialOK. A choice that would take the document past 255 tabs is
// refused and the dialog stays open.
#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class VibUch : public QDialog {
  Q_OBJECT
 public:
  // tabCount: the number of tabs of the main window now.
  explicit VibUch(int tabCount, QWidget* parent = nullptr);

  static constexpr int kMaxTabs = 255;

  void Cmd1_Click(int index);            // 0 "<", 1 ">"
  void Ch1_Click(int index);             // after the check box toggled itself
  void MarkAllParcels(int index);        // 0 "--" untick all, 1 "+" tick all but the single-land-use ones
  void OKButton_Click();
  void CancelButton_Click();

  int itemCount() const { return static_cast<int>(items_.size()); }
  QCheckBox* Ch1(int i) const { return items_.at(i).box; }
  int page() const { return page_; }
  QPushButton* Cmd1(int i) const { return i == 0 ? prev_ : next_; }
  QRadioButton* Option1(int i) const { return options_[i]; }
  QCheckBox* Check1() const { return check1_; }
  QCheckBox* Check2() const { return check2_; }
  QGroupBox* ItemFrame() const { return itemFrame_; }
  QGroupBox* PartsFrame() const { return partsFrame_; }

 protected:
  void reject() override;

 private:
  struct Item {
    QCheckBox* box = nullptr;
    QString number;  // parcels: the text after "--"; parts: the position from 1
  };
  void layoutPage();
  void setWidths();
  bool exceedsTabs(int need) const;

  bool parts_ = false;
  int tabCount_ = 0;
  int page_ = 0;
  bool suppress_ = false;
  std::vector<Item> items_;
  QGroupBox* itemFrame_ = nullptr;
  QGroupBox* partsFrame_ = nullptr;
  QPushButton* prev_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* markAll_ = nullptr;
  QPushButton* unmarkAll_ = nullptr;
  QRadioButton* options_[3] = {};
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};
