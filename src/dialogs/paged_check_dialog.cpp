/*
 * Provides shared paging and layout for the check-box choosers. Derived constructors add boxes
 * with AddBox and then call Finish, which lays out the kept page and picks narrow or wide widths.
 * Page turns go through TurnedPage and LayOutPage. The page is held by reference to the derived
 * class's static, so it persists between openings. OK is left to the derived class and runs
 * guarded; Cancel, Escape and close all set bDialOK to 0.
 */
#include "dialogs/paged_check_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/dialog_protocol.h"
#include "dialogs/placing.h"
#include "engine/event_guard.h"
#include "platform/twips.h"

namespace dialogs {

using platform::twipsToPixels;

// For example, count 40 gives last = 39 / 15 - 1 = 1, so ">" from page 1 stays at 1, showing boxes
// 15..39. Count 10 gives last 0.
int TurnedPage(int page, int index, int count) {
  if (index == 0) return std::max(0, page - 1);
  // Any count of 30 or fewer gives last 0: both columns fit on the first page.
  const int last = std::max(0, (count - 1) / kBoxesPerColumn - 1);
  return std::min(page + 1, last);
}

int LayOutPage(const std::vector<QCheckBox*>& boxes, int page, int secondLeft) {
  for (QCheckBox* b : boxes) b->hide();
  // A page counts columns, so page 1 starts at box 15.
  const int first = page * kBoxesPerColumn;
  const int count = static_cast<int>(boxes.size());
  int shown = 0;
  // Shows at most 30 boxes and fewer at the end. For example, 20 boxes on page 1 show boxes
  // 15..19, all in the left column.
  for (int k = 0; k < 2 * kBoxesPerColumn && first + k < count; ++k, ++shown) {
    QCheckBox* b = boxes[first + k];
    b->move(twipsToPixels(k < kBoxesPerColumn ? 240 : secondLeft),
            twipsToPixels(240 + (k % kBoxesPerColumn) * 360));
    b->show();
  }
  return shown;
}

PagedCheckDialog::PagedCheckDialog(const QString& frameCaption, const Geometry& geometry, int& page, QWidget* parent)
    : QDialog(parent), g_(geometry), page_(page) {
  setWindowTitle(QStringLiteral("Печатная форма"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  frame_ = new QGroupBox(frameCaption, this);
  // The frame height is fixed; only its width changes in Finish.
  Place(frame_, 120, 120, g_.frameWidth, 5775);
  note_ = new QLabel(frame_);
  note_->setWordWrap(true);
  Place(note_, 240, 240, g_.boxWidth, 1200);
  note_->hide();
  prev_ = new QPushButton(QStringLiteral("<"), this);
  Place(prev_, 120, 6000, 375, 375);
  next_ = new QPushButton(QStringLiteral(">"), this);
  Place(next_, 120 + g_.frameWidth - 375, 6000, 375, 375);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  Place(ok, 120, 6480, 1215, 315);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
  Place(cancel, 1440, 6480, 1215, 315);
  auto* all = new QPushButton(QStringLiteral("+"), this);
  all->setToolTip(QStringLiteral("Отметить все"));
  Place(all, 2760, 6480, 375, 315);
  auto* none = new QPushButton(QStringLiteral("--"), this);
  Place(none, 3240, 6480, 375, 315);
  for (QPushButton* b : {prev_, next_, cancel, all, none}) b->setAutoDefault(false);
  connect(prev_, &QPushButton::clicked, this, [this] { Cmd1_Click(0); });
  connect(next_, &QPushButton::clicked, this, [this] { Cmd1_Click(1); });
  connect(all, &QPushButton::clicked, this, [this] { Отметить_Click(1); });
  connect(none, &QPushButton::clicked, this, [this] { Отметить_Click(0); });
  connect(ok, &QPushButton::clicked, this, [this] { engine::Guarded([&] { OKButton_Click(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
  // Starts at 0 so that only a derived OK can set it to -1.
  Module1::Dial().bDialOK = 0;
}

QCheckBox* PagedCheckDialog::AddBox(const QString& caption, const QString& tag, bool ticked) {
  auto* box = new QCheckBox(caption, frame_);
  box->setProperty("Tag", tag);
  // Every box is 375 twips high and as wide as the geometry says.
  box->resize(twipsToPixels(g_.boxWidth), twipsToPixels(375));
  box->setChecked(ticked);
  // Boxes stay hidden until layoutPage shows the ones on the current page.
  box->hide();
  boxes_.push_back(box);
  return box;
}

void PagedCheckDialog::Finish(const QString& noneNote) {
  noneNote_ = noneNote;
  layoutPage();
  // 15 or more boxes need the second column, hence the wide frame and window.
  const bool wide = count() >= kBoxesPerColumn;
  frame_->resize(twipsToPixels(wide ? g_.wideFrame : g_.narrowFrame), frame_->height());
  // Keeps ">" flush with the frame's right edge after the resize.
  next_->move(frame_->x() + frame_->width() - next_->width(), next_->y());
  // The outer width of the old window includes its borders (about 90 twips).
  setFixedSize(twipsToPixels((wide ? g_.wideWindow : g_.narrowWindow) - 90), twipsToPixels(6840));
}

void PagedCheckDialog::layoutPage() {
  // Zero boxes shown means either there are no boxes or the kept page lies beyond them, as can
  // happen after an opening with more boxes.
  if (LayOutPage(boxes_, page_, g_.secondColumnLeft) > 0) {
    note_->hide();
    note_->clear();
  } else {
    note_->setText(count() == 0 ? noneNote_
                                : QStringLiteral("На этой странице нет разделов. Нажмите кнопку \"<\" или \">\"."));
    note_->show();
  }
}

// Returns an empty string whenever the note is hidden.
QString PagedCheckDialog::EmptyPageNote() const { return note_->isHidden() ? QString() : note_->text(); }

void PagedCheckDialog::Cmd1_Click(int index) {
  page_ = TurnedPage(page_, index, count());
  layoutPage();
}

void PagedCheckDialog::Отметить_Click(int index) {
  // Ticks or unticks every box, including those on pages not shown.
  for (QCheckBox* b : boxes_) b->setChecked(index == 1);
}

void PagedCheckDialog::CancelButton_Click() {
  Module1::Dial().bDialOK = 0;
  done(QDialog::Rejected);
}

// Escape and the close button take the same path as "Отмена".
void PagedCheckDialog::reject() { CancelButton_Click(); }

}  // namespace dialogs
