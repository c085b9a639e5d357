#include "dialogs/vib_uch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "app/dialog_protocol.h"
#include "app/module1_text.h"
#include "app/openers.h"
#include "dialogs/import_exchange.h"
#include "dialogs/paged_check_dialog.h"
#include "engine/event_guard.h"
#include "dialogs/placing.h"
#include "platform/twips.h"
#include "platform/ui.h"

namespace {

using platform::twipsToPixels;

// Lists start with this separator; the piece before the first one is skipped by the loop starting
// at 1.
const QString kSeparator = QStringLiteral("/*/");
const QString kSingleLandUse = QStringLiteral("(ЕЗП)");
// Room of the caption bar and the borders: the heights below are of the whole window.
constexpr int kFrameAllowance = 405;

// Keeps the widget's left edge and sets only its top, given in twips.
void moveTop(QWidget* w, int top) { w->move(w->x(), twipsToPixels(top)); }

// The whole number a text begins with, blanks ignored, a half to the even neighbour.
long long wholeNumber(const QString& text) {
  // A value that is not finite or lies beyond 9e15 in magnitude falls back to 0.
  const double v = std::nearbyint(Module1::LeadingNumber(text));
  return std::isfinite(v) && std::fabs(v) < 9e15 ? static_cast<long long>(v) : 0;
}

}  // namespace

// tabCount_ is the number of tabs that already exist; exceedsTabs adds the new ones to it.
VibUch::VibUch(int tabCount, QWidget* parent) : QDialog(parent), tabCount_(tabCount) {
  setObjectName(QStringLiteral("VibUch"));
  setWindowTitle(QStringLiteral("Параметры импорта"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  itemFrame_ = new QGroupBox(QStringLiteral("Выбор ЗУ"), this);
  dialogs::Place(itemFrame_, 0, 0, 3900, 5775);
  prev_ = new QPushButton(QStringLiteral("<"), this);
  dialogs::Place(prev_, 0, 5880, 375, 375);
  next_ = new QPushButton(QStringLiteral(">"), this);
  dialogs::Place(next_, 3480, 5880, 375, 375);
  markAll_ = new QPushButton(QStringLiteral("+"), this);
  markAll_->setToolTip(QStringLiteral("Отметить все"));
  dialogs::Place(markAll_, 490, 5880, 375, 375);
  unmarkAll_ = new QPushButton(QStringLiteral("--"), this);
  dialogs::Place(unmarkAll_, 960, 5880, 375, 375);
  partsFrame_ = new QGroupBox(QStringLiteral("Импорт частей ЗУ"), this);
  dialogs::Place(partsFrame_, 0, 6360, 3900, 975);
  options_[0] = new QRadioButton(QStringLiteral("Все части ЗУ"), partsFrame_);
  dialogs::Place(options_[0], 240, 240, 1455, 255);
  options_[1] = new QRadioButton(QStringLiteral("Выбрать части ЗУ"), partsFrame_);
  dialogs::Place(options_[1], 1800, 240, 1815, 255);
  options_[2] = new QRadioButton(QStringLiteral("Импорт без частей ЗУ"), partsFrame_);
  dialogs::Place(options_[2], 240, 600, 2295, 255);
  check1_ = new QCheckBox(QStringLiteral("Импорт ЗУ на разные вкладки"), this);
  dialogs::Place(check1_, 120, 7440, 3760, 255);
  check2_ = new QCheckBox(QStringLiteral("Импорт координат участка"), this);
  dialogs::Place(check2_, 120, 7750, 3495, 255);
  // Ticked by default; it is read back only in parcels mode.
  check2_->setChecked(true);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  dialogs::Place(ok_, 120, 8400, 1215, 315);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
  dialogs::Place(cancel_, 1400, 8400, 1215, 315);
  cancel_->setAutoDefault(false);
  help_ = new QPushButton(QStringLiteral("Помощь"), this);
  dialogs::Place(help_, 2640, 8040, 1215, 315);
  help_->setAutoDefault(false);
  // Only OK is the default button, so Enter accepts the dialog.
  for (QPushButton* b : {prev_, next_, markAll_, unmarkAll_}) b->setAutoDefault(false);

  connect(prev_, &QPushButton::clicked, this, [this] { Cmd1_Click(0); });
  connect(next_, &QPushButton::clicked, this, [this] { Cmd1_Click(1); });
  connect(markAll_, &QPushButton::clicked, this, [this] { MarkAllParcels(1); });
  connect(unmarkAll_, &QPushButton::clicked, this, [this] { MarkAllParcels(0); });
  connect(ok_, &QPushButton::clicked, this, [this] { engine::Guarded([&] { OKButton_Click(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
  connect(help_, &QPushButton::clicked, this, [] { engine::Guarded([] { Module1::OpenUserGuide(); }); });

  // Opening.
  Module1::Dial().bDialOK = 0;
  // Ch1_Click ignores clicks while suppress_ is set; it is cleared at the end of the opening.
  suppress_ = true;
  const dialogs::ImportExchange& imp = dialogs::Imp();
  parts_ = imp.bVyborChZU != 0;
  const QStringList pieces = (parts_ ? imp.sSpisokChZU : imp.sSpisokZU).split(kSeparator);
  for (qsizetype k = 1; k < pieces.size(); ++k) {
    const QString& piece = pieces.at(k);
    Item item;
    QString caption = piece;
    if (parts_) {
      // Parts are numbered by position from 1; OK subtracts 1, so the returned positions start at
      // 0.
      item.number = QString::number(k);
    } else {
      // Splits at the first "--". A piece without it keeps its whole text as the caption and gets
      // an empty number.
      const qsizetype dash = piece.indexOf(QStringLiteral("--"));
      if (dash >= 0) {
        caption = piece.left(dash);
        item.number = piece.mid(dash + 2);
      }
    }
    item.box = new QCheckBox(caption, itemFrame_);
    item.box->resize(twipsToPixels(2535), twipsToPixels(375));
    // In parcels mode, "(ЕЗП)" parcels start unticked; in parts mode every item starts ticked.
    item.box->setChecked(parts_ || !piece.contains(kSingleLandUse));
    const int index = static_cast<int>(items_.size());
    connect(item.box, &QCheckBox::clicked, this, [this, index] { Ch1_Click(index); });
    items_.push_back(item);
  }
  int height = 0;
  int buttonsTop = 0;
  if (parts_) {
    itemFrame_->setTitle(imp.bSostavZU ? QStringLiteral("Выбор ЗУ, входящих в состав ") + imp.sImyaZU + QStringLiteral(":")
                                       : QStringLiteral("Выбор ЧЗУ (") + imp.sImyaZU + QStringLiteral("):"));
    partsFrame_->hide();
    check1_->hide();
    // Heights are of the whole window in twips; kFrameAllowance is taken off below.
    height = 7320;
    buttonsTop = 6480;
  } else {
    if (imp.bEstChasti) {
      options_[0]->setChecked(true);
    } else {
      options_[2]->setChecked(true);
      // Without parts, "no parts" is forced and the other two options are disabled.
      options_[0]->setEnabled(false);
      options_[1]->setEnabled(false);
    }
    // A preset of one tab for all parcels leaves the separate-tabs box unticked.
    check1_->setChecked(!imp.bOdnaVkladka);
    height = 8790;
    buttonsTop = 8040;
  }
  for (QPushButton* b : {ok_, cancel_, help_}) moveTop(b, buttonsTop);
  // 14 or fewer items fit in the first column, so both page buttons are disabled.
  if (itemCount() <= 14) {
    prev_->setEnabled(false);
    next_->setEnabled(false);
  }
  layoutPage();
  setWidths();
  setFixedHeight(twipsToPixels(height - kFrameAllowance));
  suppress_ = false;
}

void VibUch::setWidths() {
  // Uses the same 15-item threshold as PagedCheckDialog::Finish for the wide layout.
  const bool wide = itemCount() >= 15;
  const int frameWidth = wide ? 5460 : 3975;
  const int windowWidth = wide ? 5610 : 4125;
  itemFrame_->resize(twipsToPixels(frameWidth), itemFrame_->height());
  partsFrame_->resize(twipsToPixels(frameWidth), partsFrame_->height());
  setFixedWidth(twipsToPixels(windowWidth));
  // Keeps ">" 75 twips inside the frame's right edge.
  next_->move(itemFrame_->x() + itemFrame_->width() - next_->width() - twipsToPixels(75), next_->y());
}

void VibUch::layoutPage() {
  std::vector<QCheckBox*> boxes;
  for (const Item& item : items_) boxes.push_back(item.box);
  // The second column starts 2880 twips from the left.
  dialogs::LayOutPage(boxes, page_, 2880);
}

void VibUch::Cmd1_Click(int index) {
  page_ = dialogs::TurnedPage(page_, index, itemCount());
  layoutPage();
}

void VibUch::Ch1_Click(int index) {
  // Ignored while bulk changes run and for an index outside the items.
  if (suppress_ || index < 0 || index >= itemCount()) return;
  // Single is set when the clicked box or any ticked box is an "(ЕЗП)" parcel. For example,
  // ticking an ordinary parcel while an "(ЕЗП)" one is ticked leaves only the clicked box ticked.
  bool single = items_[index].box->text().contains(kSingleLandUse);
  for (const Item& item : items_)
    if (item.box->isChecked() && item.box->text().contains(kSingleLandUse)) single = true;
  if (!single) return;  // the box toggled itself
  // A single-land-use parcel is imported alone.
  suppress_ = true;
  for (const Item& item : items_) item.box->setChecked(false);
  items_[index].box->setChecked(true);
  suppress_ = false;
}

void VibUch::MarkAllParcels(int index) {
  suppress_ = true;
  for (const Item& item : items_)
    item.box->setChecked(index == 1 && !item.box->text().contains(kSingleLandUse));
  suppress_ = false;
}

// When the limit would be passed, shows the message and returns true; the caller then returns and
// the dialog stays open.
bool VibUch::exceedsTabs(int need) const {
  if (tabCount_ + need <= kMaxTabs) return false;
  platform::Ui::error(QStringLiteral(
      "Невозможно добавить разделы, т.к. это превысит максимально допустимое количество разделов: 255."));
  return true;
}

void VibUch::OKButton_Click() {
  dialogs::ImportExchange& imp = dialogs::Imp();
  QString list;
  int ticked = 0;
  for (const Item& item : items_) {
    if (!item.box->isChecked()) continue;
    ++ticked;
    const long long number = parts_ ? item.number.toLongLong() - 1 : wholeNumber(item.number);
    list += kSeparator + QString::number(number);
  }
  if (parts_) {
    imp.sSpisokChZU = list;
    // The list is already stored in Imp() when the tab check fails and the dialog stays open.
    if (imp.bRaznyeVkladki && imp.bChastiNaVkladki == -1 && exceedsTabs(ticked)) return;
  } else {
    imp.sSpisokZU = list;
    // Separate tabs need ticked + 1 tabs in the check.
    if (check1_->isChecked() && exceedsTabs(ticked + 1)) return;
    imp.bRaznyeVkladki = check1_->isChecked() ? -1 : 0;
    // Maps the radio buttons to 0 (all parts), 1 (choose parts) or 2 (no parts).
    imp.iChastiZU = options_[1]->isChecked() ? 1 : options_[2]->isChecked() ? 2 : 0;
    imp.bKoordZU = check2_->isChecked() ? -1 : 0;
  }
  // Reached only after the tab check has passed.
  Module1::Dial().bDialOK = -1;
  accept();
}

void VibUch::CancelButton_Click() {
  Module1::Dial().bDialOK = 0;
  // Calls QDialog::reject directly, since the reject override routes back here.
  QDialog::reject();
}

// Escape and the close button also leave bDialOK at 0.
void VibUch::reject() { CancelButton_Click(); }
