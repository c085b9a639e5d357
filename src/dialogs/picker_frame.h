#pragma once
// What the two small pickers (font and symbol) share: OK and Cancel one above
// the other at the right of the list, and a fixed window without minimise
// and maximise buttons, centred on the screen.
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

// OK (the default button, Enter) and "Отмена" (Esc) in a column; the caller
// puts the returned layout beside its list.
template <class Dialog>
QVBoxLayout* AddPickerButtons(Dialog* dialog, void (Dialog::*ok)(), void (Dialog::*cancel)()) {
  auto* okButton = new QPushButton(QStringLiteral("OK"), dialog);
  okButton->setObjectName(QStringLiteral("OKButton"));
  okButton->setDefault(true);
  okButton->setAutoDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("Отмена"), dialog);
  cancelButton->setObjectName(QStringLiteral("CancelButton"));
  cancelButton->setAutoDefault(false);
  QObject::connect(okButton, &QPushButton::clicked, dialog, ok);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, cancel);
  auto* column = new QVBoxLayout;
  column->addWidget(okButton);
  column->addWidget(cancelButton);
  column->addStretch(1);
  return column;
}

// A fixed size in pixels, no minimise or maximise button, centred.
void MakePickerFrame(QDialog* dialog, int width, int height);

}  // namespace dialogs
