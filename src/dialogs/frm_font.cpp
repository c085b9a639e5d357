#include "dialogs/frm_font.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialog_protocol.h"
#include "platform/ui.h"

frmFont::frmFont(const QString& sVybShrift, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFont"));
  setWindowTitle(QStringLiteral("Выбор шрифта"));
  // The chooser's load clears the result flag.
  Module1::Dial().bDialOK = 0;
  const QString wanted = sVybShrift.isEmpty() ? QStringLiteral("Times New Roman") : sVybShrift;
  QStringList families = QFontDatabase::families();
  std::sort(families.begin(), families.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  list_->addItems(families);
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
      list_->setCurrentRow(i);
      break;
    }
  }
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(ok, &QPushButton::clicked, this, &frmFont::OKButton_Click);
  connect(cancel, &QPushButton::clicked, this, &frmFont::CancelButton_Click);
  connect(list_, &QListWidget::itemDoubleClicked, this, &frmFont::OKButton_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
}

std::optional<QString> frmFont::Choose(const QString& sVybShrift) {
  Module1::Dial().sVybShrift = sVybShrift;
  frmFont dialog(sVybShrift, platform::Ui::parentWidget());
  dialog.exec();
  return dialog.sVybShrift();
}

void frmFont::OKButton_Click() {
  result_.reset();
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
