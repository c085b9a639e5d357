/*
 * Chooser with two lists, laid out in twips, both lists hidden at first. The opener sets the
 * public fields, calls Form_Load to show the right list for the mode, then exec(). showEvent
 * widens a visible list to its longest item, and bPrint_Click writes the answer back into the
 * public fields for the opener to read. ChooseReportKinds runs the report-kind mode in one call.
 */
#include "dialogs/frm_input.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/twips.h"
#include "platform/ui.h"

namespace {

using platform::twipsToPixels;

// Positions and sizes are given in twips and converted to pixels here.
void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Item k stands for bVid[k] and carries k as its data; "Все" carries 5.
const char* const kKindItems[] = {
    "Статистическая оценка (разделы \"Статистическая\")",
    "Установление стоимости (разделы \"Установление\")",
    "Индивидуальная оценка (разделы \"Индивидуальная\")",
    "Иное определение стоимости (разделы \"Иное\")",
    "Индивидуальная оценка - вариант II",
};

}  // namespace

frmInput::frmInput(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInput"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  listFrame_ = new QGroupBox(this);
  Place(listFrame_, 0, 120, 4575, 975);
  cm1_ = new QComboBox(listFrame_);
  cm1_->setObjectName(QStringLiteral("Cm1"));
  cm1_->setEditable(true);
  cm1_->setInsertPolicy(QComboBox::NoInsert);
  Place(cm1_, 1200, 360, 2295, 315);
  listFrame_->hide();
  sourceFrame_ = new QGroupBox(this);
  sourceFrame_->setObjectName(QStringLiteral("Frame6"));
  Place(sourceFrame_, 0, 0, 4575, 975);
  est_ = new QComboBox(sourceFrame_);
  est_->setObjectName(QStringLiteral("Est"));
  Place(est_, 240, 360, 4095, 315);
  sourceFrame_->hide();
  bPrint_ = new QPushButton(QStringLiteral("Печать"), this);
  bPrint_->setObjectName(QStringLiteral("bPrint"));
  bPrint_->setDefault(true);
  Place(bPrint_, 0, 1320, 1215, 315);
  bCancel_ = new QPushButton(QStringLiteral("Отмена"), this);
  bCancel_->setObjectName(QStringLiteral("bCancel"));
  Place(bCancel_, 1320, 1320, 1215, 315);
  help_ = new QPushButton(QStringLiteral("Помощь"), this);
  help_->setObjectName(QStringLiteral("Комманда2"));
  Place(help_, 3360, 1320, 1215, 315);
  setFixedSize(twipsToPixels(4635), twipsToPixels(1695));
  connect(bPrint_, &QPushButton::clicked, this, &frmInput::bPrint_Click);
  connect(bCancel_, &QPushButton::clicked, this, &frmInput::bCancel_Click);
  connect(help_, &QPushButton::clicked, this, &frmInput::Комманда2_Click);
}

void frmInput::Form_Load() {
  const auto stackButtons = [this](QGroupBox* frame) {
    // The buttons go 50 twips below the shown frame's bottom edge, computed in twips and converted
    // back.
    const int top = twipsToPixels(platform::pixelsToTwips(frame->y() + frame->height()) + 50);
    for (QPushButton* b : {bPrint_, bCancel_, help_}) b->move(b->x(), top);
    setFixedHeight(frame->height() + bPrint_->height() + twipsToPixels(500));
  };
  if (bVygrXML) {
    listFrame_->setTitle(QStringLiteral("Выберите вид отчета для выгрузки в XML файл:"));
    listFrame_->show();
    setWindowTitle(QStringLiteral("Выгрузка в XML..."));
    cm1_->clear();
    // Only the kinds whose flag is set are offered; "Все" always comes last and is selected at
    // first.
    for (int k = 0; k < 5; ++k)
      if (bVid[static_cast<size_t>(k)]) cm1_->addItem(QString::fromUtf8(kKindItems[k]), k);
    cm1_->addItem(QStringLiteral("Все"), 5);
    cm1_->setCurrentIndex(cm1_->count() - 1);
    bPrint_->setText(QStringLiteral("ОК"));
    listFrame_->move(listFrame_->x() + twipsToPixels(35), 0);
    stackButtons(listFrame_);
    // The list moves 1125 twips left and grows 2150 twips wider inside its frame.
    cm1_->setGeometry(cm1_->x() - twipsToPixels(1125), cm1_->y(), cm1_->width() + twipsToPixels(2150), cm1_->height());
  } else if (iRejimDial == 1) {
    listFrame_->setTitle(QStringLiteral("Выберите участок:"));
  } else if (iRejimDial == 99) {
    listFrame_->setTitle(QStringLiteral("Выберите раздел, из которого копировать:"));
    listFrame_->show();
    setWindowTitle(QStringLiteral("Декларация: копирование"));
    bPrint_->setText(QStringLiteral("OK"));
  } else if (iRejimDial == 2 || iRejimDial == 5) {
    // Modes 2 and 5 start unconfirmed, whatever the opener set.
    bDialOK = false;
    sourceFrame_->show();
    bPrint_->setText(QStringLiteral("ОК"));
    sourceFrame_->move(sourceFrame_->x() + twipsToPixels(35), sourceFrame_->y());
    stackButtons(sourceFrame_);
  }
}

void frmInput::showEvent(QShowEvent* event) {
  for (QComboBox* combo : {cm1_, est_}) {
    if (!combo->isVisibleTo(this)) continue;
    // The width the combo needs for its longest item, within the screen.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    int grow = combo->sizeHint().width() - combo->width();
    if (const QScreen* screen = this->screen())
      grow = std::min(grow, screen->availableGeometry().width() * 9 / 10 - width());
    if (grow <= 0) continue;
    combo->resize(combo->width() + grow, combo->height());
    if (QWidget* frame = combo->parentWidget(); frame && frame != this)
      frame->resize(frame->width() + grow, frame->height());
    help_->move(help_->x() + grow, help_->y());
    setFixedWidth(width() + grow);
  }
  QDialog::showEvent(event);
}

void frmInput::bPrint_Click() {
  if (bVygrXML) {
    // Typed text instead of a choice chooses nothing.
    const bool chosen = cm1_->currentIndex() >= 0 && cm1_->currentText() == cm1_->itemText(cm1_->currentIndex());
    const int data = chosen ? cm1_->currentData().toInt() : -1;
    // "Все" keeps every flag; one kind keeps only its own; no choice (-1) clears all five, yet OK
    // still confirms.
    if (data != 5)
      for (int k = 0; k < 5; ++k)
        if (k != data) bVid[static_cast<size_t>(k)] = false;
    bDialOK = true;
    accept();
    return;
  }
  if (iRejimDial == 1 || iRejimDial == 99) {
    const bool chosen = cm1_->currentIndex() >= 0 && cm1_->currentText() == cm1_->itemText(cm1_->currentIndex());
    // In mode 1 no choice leaves iVybor as it was; mode 99 reports -1.
    if (chosen)
      iVybor = cm1_->currentData().toInt();
    else if (iRejimDial == 99)
      iVybor = -1;
    bDialOK = true;
    accept();
    return;
  }
  if (iRejimDial == 2 || iRejimDial == 5) {
    // Without a selection the window stays open and the focus goes to the list.
    if (est_->currentIndex() < 0) {
      platform::Ui::error(QStringLiteral("Выберите значение из списка!"));
      est_->setFocus();
      return;
    }
    // The result replaces the mode in iRejimDial.
    iRejimDial = est_->currentData().toInt();
    bDialOK = true;
    accept();
  }
}

void frmInput::bCancel_Click() {
  // Cancel in report-kind mode clears every kind flag.
  if (bVygrXML) bVid.fill(false);
  reject();
}

void frmInput::keyPressEvent(QKeyEvent* event) {
  // Esc without modifiers goes through the Cancel button, so the flags are cleared as on a click;
  // the close box only rejects.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    bCancel_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmInput::Комманда2_Click() {
  if (help) help();
}

bool frmInput::ChooseReportKinds(std::array<bool, 5>& kinds, std::function<void()> help) {
  frmInput dialog(platform::Ui::parentWidget());
  dialog.bVygrXML = true;
  dialog.bVid = kinds;
  dialog.bDialOK = false;
  dialog.help = std::move(help);
  dialog.Form_Load();
  dialog.exec();
  // The flags are copied back whether the dialog was confirmed or not.
  kinds = dialog.bVid;
  return dialog.bDialOK;
}
