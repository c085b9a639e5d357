#pragma once
// "Печатная форма": the section instances to print. Lists every present
// instance of a printable section, ticked by its print mark; OK writes the
// ticks back into the print marks. Result through Dial().bDialOK.
#include "dialogs/paged_check_dialog.h"

namespace engine {
class FormEngine;
}

class FrmUrDial : public dialogs::PagedCheckDialog {
  Q_OBJECT
 public:
  explicit FrmUrDial(engine::FormEngine& engine, QWidget* parent = nullptr);
  void OKButton_Click() override;
  // The page kept from one opening to the next.
  static int& Page();

 private:
  engine::FormEngine& e_;
};
