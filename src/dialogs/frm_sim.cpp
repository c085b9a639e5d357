#include "dialogs/frm_sim.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_protocol.h"
#include "platform/ui.h"

const QStringList& frmSim::Names() {
  static const QStringList names = {
      QStringLiteral("Корень"), QStringLiteral("Дельта"), QStringLiteral("Плюс-минус"), QStringLiteral("Квадрат"),
      QStringLiteral("Альфа"),  QStringLiteral("Бета"),   QStringLiteral("Ро"),         QStringLiteral("Сигма"),
      QStringLiteral("Пи"),     QStringLiteral("Сумма (сигма)")};
  return names;
}

const QStringList& frmSim::Texts() {
  static const QStringList texts = {
      QStringLiteral("<sqrt>"), QStringLiteral("<delta>"), QString(QChar(0x00B1)), QStringLiteral("<2>"),
      QStringLiteral("<alpha>"), QStringLiteral("<beta>"), QStringLiteral("<rho>"), QStringLiteral("<sigma>"),
      QStringLiteral("<pi>"),    QStringLiteral("<summa>")};
  return texts;
}

frmSim::frmSim(int iVybSimv, QWidget* parent) : QDialog(parent), position_(iVybSimv) {
  setObjectName(QStringLiteral("frmSim"));
  setWindowTitle(QStringLiteral("Вставка символа"));
  Module1::Dial().bDialOK = 0;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  list_->addItems(Names());
  if (iVybSimv >= 0 && iVybSimv < list_->count()) list_->setCurrentRow(iVybSimv);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(ok, &QPushButton::clicked, this, &frmSim::OKButton_Click);
  connect(cancel, &QPushButton::clicked, this, &frmSim::CancelButton_Click);
  connect(list_, &QListWidget::itemDoubleClicked, this, &frmSim::OKButton_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
}

std::optional<QString> frmSim::Choose(int& iVybSimv) {
  frmSim dialog(iVybSimv, platform::Ui::parentWidget());
  dialog.exec();
  if (dialog.sVybSimv()) iVybSimv = dialog.iVybSimv();
  return dialog.sVybSimv();
}

void frmSim::OKButton_Click() {
  result_.reset();
  const int row = list_->currentRow();
  if (row < 0 || row >= Texts().size() || !list_->currentItem()->isSelected()) {
    Module1::Dial().bDialOK = 0;
    reject();
    return;
  }
  result_ = Texts().at(row);
  position_ = row;
  Module1::Dial().bDialOK = -1;
  accept();
}

void frmSim::CancelButton_Click() {
  result_.reset();
  Module1::Dial().bDialOK = 0;
  reject();
}
