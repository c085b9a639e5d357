// The section commands of the main window: calculation (F9), copying from
// another tab, the special symbols, and the one-folder setting's move of the
// document folder. The work is done by the section operations over the
// engine; the window gives them its focus, its dialogs and its name box.
#include <QComboBox>
#include <QGroupBox>

#include "app/dialog_protocol.h"
#include "dialogs/frm_input.h"
#include "dialogs/frm_sim.h"
#include "mainwindow/form1.h"
#include "sections/section_fields.h"
#include "platform/focus_keeper.h"

void Form1::Расчет() { calculation_.Расчет(focusWidget()); }

void Form1::CopyFrom(bool focusedFieldOnly) { sectionCopy_.CopyFrom(focusedFieldOnly, focusWidget()); }

std::optional<int> Form1::ChooseCopySource(const QString& caption, const QString& frameCaption,
                                           const std::vector<sections::SourceItem>& items) {
  frmInput chooser(this);
  chooser.iRejimDial = 2;
  chooser.bDialOK = false;
  chooser.help = [this] { Toolbar1_ButtonClick(QStringLiteral("Help")); };
  chooser.Form_Load();
  chooser.setWindowTitle(caption);
  chooser.Frame6()->setTitle(frameCaption);
  for (const auto& [text, instance] : items) chooser.Est()->addItem(text, instance);
  chooser.Est()->setCurrentIndex(items.empty() ? -1 : 0);
  {
    const platform::FocusKeeper keep;
    chooser.exec();
  }
  if (!chooser.bDialOK) return std::nullopt;
  return chooser.iRejimDial;
}

void Form1::InsertSymbol() { symbols_.InsertSymbol(focusWidget(), &frmSim::Choose); }

void Form1::MoveDocumentFolder(bool oneFolder) { sections::RefreshOneFolderPaths(formEngine_, textFile_, oneFolder); }
