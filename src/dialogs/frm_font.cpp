/*
 * Font chooser over the exchange (Dial()). The constructor clears bDialOK, puts the wanted font
 * into sVybShrift, lists the installed families sorted without regard to case, and selects the
 * wanted one or else the first. A change of row redraws the sample. OK stores the selected family
 * in result_ and the exchange; Choose returns result_, which stays empty when the chooser is
 * cancelled or closed.
 */
#include "dialogs/frm_font.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialog_protocol.h"
#include "dialogs/picker_frame.h"
#include "platform/ui.h"

frmFont::frmFont(const QString& sVybShrift, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFont"));
  setWindowTitle(QStringLiteral("Выбор шрифта"));
  // The chooser's load clears the result flag; an empty font stands for the
  // usual one, which Cancel then leaves in the exchange.
  Module1::Dial().bDialOK = 0;
  const QString wanted = sVybShrift.isEmpty() ? QStringLiteral("Times New Roman") : sVybShrift;
  Module1::Dial().sVybShrift = wanted;
  // The families are sorted regardless of case, so "arial" and "Arial" sort side by side.
  QStringList families = QFontDatabase::families();
  std::sort(families.begin(), families.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  list_->addItems(families);
  sample_ = new QLabel(this);
  sample_->setObjectName(QStringLiteral("Label1"));
  sample_->setFrameShape(QFrame::Box);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumHeight(65);
  connect(list_, &QListWidget::currentRowChanged, this, &frmFont::showSample);
  // An empty font list leaves row -1, so nothing is selected and the sample stays blank.
  int row = list_->count() > 0 ? 0 : -1;
  for (int i = 0; i < list_->count(); ++i) {
    // The wanted name is matched without regard to case; no match keeps row 0.
    if (list_->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
      row = i;
      break;
    }
  }
  list_->setCurrentRow(row);
  showSample();

  QVBoxLayout* buttons = dialogs::AddPickerButtons(this, &frmFont::OKButton_Click, &frmFont::CancelButton_Click);
  connect(list_, &QListWidget::itemDoubleClicked, this, &frmFont::OKButton_Click);
  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(sample_);
  dialogs::MakePickerFrame(this, 330, 290);
}

void frmFont::showSample() {
  QListWidgetItem* item = list_->currentItem();
  if (!item) {
    sample_->clear();
    return;
  }
  // The sample keeps the label's size of 12 points, in the chosen family.
  QFont font(item->text());
  font.setPointSize(12);
  sample_->setFont(font);
  sample_->setText(item->text() + QStringLiteral("\nОбразец шрифта"));
}

std::optional<QString> frmFont::Choose(const QString& sVybShrift) {
  frmFont dialog(sVybShrift, platform::Ui::parentWidget());
  dialog.exec();
  return dialog.sVybShrift();
}

void frmFont::OKButton_Click() {
  result_.reset();
  Module1::Dial().sVybShrift.clear();
  // The item must be selected, not only current; without one result_ stays empty and the window
  // closes as cancelled, with the exchange's font cleared.
  if (QListWidgetItem* item = list_->currentItem(); item && item->isSelected()) result_ = item->text();
  if (!result_) {
    reject();
    return;
  }
  Module1::Dial().bDialOK = -1;
  Module1::Dial().sVybShrift = *result_;
  accept();
}

void frmFont::CancelButton_Click() {
  result_.reset();
  Module1::Dial().bDialOK = 0;
  reject();
}
