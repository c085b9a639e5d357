#include "dialogs/frm_clsf.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/placement.h"
#include "platform/ui.h"

namespace {
const QString kPlacementKey = QStringLiteral("frmClsf");
}

frmClsf::frmClsf(const Module1::ClassifierRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmClsf"));
  setWindowTitle(request.caption);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  if (request.dictionary) {
    for (const engine::DictionaryEntry& e : *request.dictionary) {
      if (e.sIdSpr != request.sDialRez) continue;
      if (!request.sKodFiltr.isEmpty() && !e.sKodXML.startsWith(request.sKodFiltr)) continue;
      tree_->addTopLevelItem(new QTreeWidgetItem(QStringList{Module1::ClassifierNodeText(e, request.sDialRez)}));
    }
  }
  auto* select = new QPushButton(QStringLiteral("Выбрать"), this);
  select->setObjectName(QStringLiteral("cmdSelect"));
  select->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(select, &QPushButton::clicked, this, &frmClsf::cmdSelect_Click);
  connect(cancel, &QPushButton::clicked, this, &frmClsf::cmdCancel_Click);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, &frmClsf::cmdSelect_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addLayout(buttons);
  resize(600, 450);
  Модуль5::RestoreFormPlacement(this, kPlacementKey);
}

std::optional<QString> frmClsf::Run(const Module1::ClassifierRequest& request) {
  frmClsf dialog(request, platform::Ui::parentWidget());
  dialog.exec();
  return dialog.sDialRez();
}

void frmClsf::cmdSelect_Click() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item || !item->isSelected()) {
    platform::Ui::error(QStringLiteral("Сначала выберите строку!"));
    return;
  }
  result_ = item->text(0);
  accept();
}

void frmClsf::cmdCancel_Click() {
  result_.reset();
  reject();
}

void frmClsf::done(int r) {
  if (r != QDialog::Accepted) result_.reset();
  // The dialog always reopens in the normal state.
  if (!placementSaved_) {
    placementSaved_ = true;
    Модуль5::SaveFormPlacement(this, kPlacementKey, true);
  }
  QDialog::done(r);
}
