/*
 * Implements the print chooser on PagedCheckDialog. The constructor lists each present instance
 * (bVklEst) of every section except "Настройки" and "Параметры", each box ticked from its print
 * mark, and clears the print marks of those two sections. OK reads every box back: the tag gives
 * the section and the digits of the caption give the instance number.
 */
#include "dialogs/frm_ur_dial.h"

#include <QCheckBox>

#include "app/dialog_protocol.h"
#include "app/module1_text.h"
#include "engine/form_engine.h"

namespace {

const dialogs::PagedCheckDialog::Geometry kGeometry{3735, 2295, 2880, 3735, 4050, 5310, 5640};

// Sections with these names are never offered for printing.
bool NotPrinted(const QString& key) {
  return key == QStringLiteral("Настройки") || key == QStringLiteral("Параметры");
}

}  // namespace

int& FrmUrDial::Page() {
  static int page = 0;
  return page;
}

FrmUrDial::FrmUrDial(engine::FormEngine& engine, QWidget* parent)
    : PagedCheckDialog(QStringLiteral("Выберите разделы для печати"), kGeometry, Page(), parent), e_(engine) {
  setObjectName(QStringLiteral("frmUrDial"));
  for (int s = 0; s < static_cast<int>(e_.sections.size()); ++s) {
    const engine::SectionDescriptor& d = e_.sections[s];
    for (int n = 1; n <= e_.state.iVklKol(s); ++n) {
      if (!e_.state.bVklEst(n, s)) continue;
      if (NotPrinted(d.sRazd)) {
        // The print mark is cleared so these instances never print, whatever they were marked
        // before.
        e_.state.SetVklPech(n, s, false);
        continue;
      }
      AddBox(engine::SectionState::TabCaption(d.sRazdT, n), QString::number(s), e_.state.bVklPech(n, s));
    }
  }
  Finish(QStringLiteral("В документе нет разделов, которые можно распечатать."));
}

void FrmUrDial::OKButton_Click() {
  for (int i = 0; i < count(); ++i) {
    QCheckBox* b = Ch1(i);
    bool ok = false;
    const int s = b->property("Tag").toString().toInt(&ok);
    // The instance number is recovered from the digits of the caption built by TabCaption. A
    // caption without digits gives 0, which is taken as instance 1.
    int n = static_cast<int>(Module1::GetNumberFromDigits(b->text()));
    if (n == 0) n = 1;
    e_.state.SetVklPech(n, ok ? s : 0, b->isChecked());  // out-of-range writes are ignored there
  }
  // Set even when every box is unticked; OK always counts as a confirmed choice here.
  Module1::Dial().bDialOK = -1;
  accept();
}
