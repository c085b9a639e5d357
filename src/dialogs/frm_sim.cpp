/*
 * Implements the symbol chooser. A fixed table of ten name/text pairs fills the list, and the
 * choice passes through Module1::Dial(). The constructor clears bDialOK and sVybSimv and
 * preselects row iVybSimv. OKButton_Click, also bound to a double click, fills sVybSimv and
 * iVybSimv and sets bDialOK to -1; Cancel sets it to 0. Choose wraps Show and turns bDialOK back
 * into an optional.
 */
#include "dialogs/frm_sim.h"

#include <QHBoxLayout>
#include <QListWidget>

#include "app/dialog_protocol.h"
#include "dialogs/picker_frame.h"
#include "platform/ui.h"

// The table is built once on the first call. List rows and vector indices coincide, which
// OKButton_Click relies on.
const std::vector<frmSim::Symbol>& frmSim::Symbols() {
  // The tags name the program's text symbols; the plus-minus sign is itself.
  static const std::vector<Symbol> symbols = {
      {QStringLiteral("Корень"), QStringLiteral("<sqrt>")},
      {QStringLiteral("Дельта"), QStringLiteral("<delta>")},
      {QStringLiteral("Плюс-минус"), QStringLiteral("±")},
      {QStringLiteral("Квадрат"), QStringLiteral("<2>")},
      {QStringLiteral("Альфа"), QStringLiteral("<alpha>")},
      {QStringLiteral("Бета"), QStringLiteral("<beta>")},
      {QStringLiteral("Ро"), QStringLiteral("<rho>")},
      {QStringLiteral("Сигма"), QStringLiteral("<sigma>")},
      {QStringLiteral("Пи"), QStringLiteral("<pi>")},
      {QStringLiteral("Сумма (сигма)"), QStringLiteral("<summa>")},
  };
  return symbols;
}

frmSim::frmSim(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSim"));
  setWindowTitle(QStringLiteral("Вставка символа"));
  Module1::DialogExchange& dial = Module1::Dial();
  dial.bDialOK = 0;
  dial.sVybSimv.clear();
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  for (const Symbol& s : Symbols()) list_->addItem(s.name);
  // A row beyond the table, or below it, selects nothing.
  const int row = dial.iVybSimv >= 0 && dial.iVybSimv < list_->count() ? dial.iVybSimv : -1;
  list_->setCurrentRow(row);
  QVBoxLayout* buttons = dialogs::AddPickerButtons(this, &frmSim::OKButton_Click, &frmSim::CancelButton_Click);
  connect(list_, &QListWidget::itemDoubleClicked, this, &frmSim::OKButton_Click);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  // Fixed at 290 by 220 pixels and centred on the primary screen.
  dialogs::MakePickerFrame(this, 290, 220);
}

void frmSim::Show() {
  frmSim dialog(platform::Ui::parentWidget());
  dialog.exec();
}

std::optional<QString> frmSim::Choose() {
  // Cleared before showing so that a -1 left from an earlier choice cannot be read as this one.
  Module1::Dial().bDialOK = 0;
  Show();
  // The exchange is read only after the modal loop in Show has returned.
  if (Module1::Dial().bDialOK == 0) return std::nullopt;
  return Module1::Dial().sVybSimv;
}

void frmSim::OKButton_Click() {
  Module1::DialogExchange& dial = Module1::Dial();
  dial.sVybSimv.clear();
  const int row = list_->currentRow();
  QListWidgetItem* item = list_->currentItem();
  // A current row that is not selected counts as no choice. OK then acts like cancel, and iVybSimv
  // keeps its earlier value.
  if (!item || !item->isSelected() || row < 0 || row >= static_cast<int>(Symbols().size())) {
    dial.bDialOK = 0;
    reject();
    return;
  }
  dial.sVybSimv = Symbols()[static_cast<size_t>(row)].text;
  // Remembered so that the next opening preselects this row.
  dial.iVybSimv = row;
  dial.bDialOK = -1;
  accept();
}

void frmSim::CancelButton_Click() {
  Module1::Dial().bDialOK = 0;
  reject();
}
