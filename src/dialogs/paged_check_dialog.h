#pragma once
// The frame of check boxes shown in pages of two columns of 15, with the
// page buttons "<" ">", OK, "Отмена" and the tick-all buttons "+" "--",
// shared by the print and the join choosers. A page that can show no check
// box says so in the frame instead of staying empty.
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace dialogs {

// Check boxes in pages of two columns of 15, as the choosers and the import
// parameters show them. A page is the number of the first column shown.
inline constexpr int kBoxesPerColumn = 15;
// The page after the button "<" (index 0) or ">" (1): one column back or on,
// never before the first column nor past the last two (count boxes in all).
int TurnedPage(int page, int index, int count);
// Hides every box, then shows those of the page: the first column at left
// 240, the second at secondLeft, from top 240 one box every 360 twips.
// Returns how many it shows.
int LayOutPage(const std::vector<QCheckBox*>& boxes, int page, int secondLeft);

class PagedCheckDialog : public QDialog {
  Q_OBJECT
 public:
  // Sizes in twips: the frame's width at first, the check box width, the left
  // of the second column, the frame and outer window widths for fewer than 15
  // and for 15 or more boxes.
  struct Geometry {
    int frameWidth, boxWidth, secondColumnLeft;
    int narrowFrame, narrowWindow, wideFrame, wideWindow;
  };

  void Cmd1_Click(int index);   // 0 "<", 1 ">"
  void Отметить_Click(int index);  // 0 untick all, 1 tick all
  virtual void OKButton_Click() = 0;
  void CancelButton_Click();

  int count() const { return static_cast<int>(boxes_.size()); }
  QCheckBox* Ch1(int i) const { return boxes_.at(i); }
  QPushButton* Cmd1(int i) const { return i == 0 ? prev_ : next_; }
  QGroupBox* Frame() const { return frame_; }
  // The note shown instead of an empty page ("" when hidden).
  QString EmptyPageNote() const;

 protected:
  // page: the dialog's page, kept by the derived class from one opening to the next.
  PagedCheckDialog(const QString& frameCaption, const Geometry& geometry, int& page, QWidget* parent);
  QCheckBox* AddBox(const QString& caption, const QString& tag, bool ticked);
  // Lays out the kept page and sets the widths; call after the boxes are added.
  void Finish(const QString& noneNote);
  void reject() override;

 private:
  void layoutPage();

  Geometry g_;
  int& page_;
  QString noneNote_;
  std::vector<QCheckBox*> boxes_;
  QGroupBox* frame_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* prev_ = nullptr;
  QPushButton* next_ = nullptr;
};

}  // namespace dialogs
