/*
 * Implements the import default-styles dialog with four editable combo boxes. They are filled by
 * the Module1 fill functions, preset from Imp(), and written back to Imp() only on OK. Each combo
 * remembers its text and index when it gains focus and after each choice, so a cancelled colour
 * dialog can restore the earlier state. Choosing the last item of a colour list opens a colour
 * dialog and shows the colour as a number. Choosing the last item of the line-style list asks for
 * a thickness, kept in the opener's sTxtLineW. bDialOK2 starts at 0 and becomes -1 only on OK.
 */
#include "dialogs/frm_xml_dial.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/dialog_protocol.h"
#include "app/module1_globals.h"
#include "app/style_lists.h"
#include "dialogs/import_exchange.h"
#include "engine/event_guard.h"
#include "dialogs/placing.h"
#include "platform/twips.h"
#include "platform/ui.h"

namespace {

using platform::twipsToPixels;

// Index constants into lists_; index 0 is the point symbol list.
constexpr int kPointColour = 1;
constexpr int kLineStyle = 2;
constexpr int kLineColour = 3;

// A colour of the colour dialog as the program stores it: red in the lowest byte.
int colourValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

frmXMLDial::frmXMLDial(QString& sTxtLineW, QWidget* parent) : QDialog(parent), sTxtLineW_(sTxtLineW) {
  setObjectName(QStringLiteral("frmXMLDial"));
  setWindowTitle(QStringLiteral("Импорт сведений"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The size is designed in twips and converted to pixels.
  setFixedSize(twipsToPixels(3825), twipsToPixels(2460));

  auto* frame = new QGroupBox(QStringLiteral("Типы по умолчанию"), this);
  dialogs::Place(frame, 0, 0, 2415, 2415);
  dialogs::Place(new QLabel(QStringLiteral("Точки:"), frame), 240, 240, 1815, 255);
  dialogs::Place(new QLabel(QStringLiteral("Линии:"), frame), 240, 1320, 1815, 255);
  const int tops[4] = {480, 840, 1560, 1920};
  for (int i = 0; i < 4; ++i) {
    auto* combo = new QComboBox(frame);
    combo->setObjectName(QStringLiteral("ICm1_%1").arg(i));
    // Editable: a palette colour or a typed thickness is shown as the list's text.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setIconSize(QSize(16, 16));
    dialogs::Place(combo, 240, tops[i], 1935, 330);
    // The filter routes each FocusIn on a combo to ICm1_GotFocus.
    combo->installEventFilter(this);
    lists_[i] = combo;
    // activated fires only on a user choice, not on the setCurrentIndex calls of the opening. The
    // handler runs inside engine::Guarded.
    connect(combo, &QComboBox::activated, this, [this, i] { engine::Guarded([&] { ICm1_Click(i); }); });
  }
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  dialogs::Place(ok, 2520, 1560, 1215, 375);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
  dialogs::Place(cancel, 2520, 2040, 1215, 375);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

  // Opening.
  Module1::Dial().bDialOK2 = 0;
  Module1::FillPointMarkCombo(lists_[0]);
  Module1::FillColorCombo(lists_[kPointColour]);
  Module1::FillLineStyleCombo(lists_[kLineStyle]);
  Module1::FillColorCombo(lists_[kLineColour]);
  const dialogs::ImportExchange& imp = dialogs::Imp();
  // The presets are ordered to match the lists_ indices 0 to 3.
  const QString presets[4] = {imp.sTipTochki, imp.sCvetTochki, imp.sStilLinii, imp.sCvetLinii};
  for (int i = 0; i < 4; ++i) {
    // Remembering right after the preset means a cancelled colour dialog on the first choice
    // restores the preset.
    ВыбратьСтроку(lists_[i], presets[i]);
    remember(i);
  }
  // Centres the dialog on the screen it is on.
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// With text absent, for example a preset not among the items, index stays 0 and the first item is
// shown.
void frmXMLDial::ВыбратьСтроку(QComboBox* combo, const QString& text) {
  // An empty or missing combo is left untouched.
  if (!combo || combo->count() == 0) return;
  int index = 0;
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemText(i) == text) {
      index = i;
      break;
    }
  }
  combo->setCurrentIndex(index);
  combo->setEditText(combo->itemText(index));
}

bool frmXMLDial::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (int i = 0; i < 4; ++i)
      if (watched == lists_[i]) ICm1_GotFocus(i);
  }
  // The filter never consumes an event; it only observes focus.
  return QDialog::eventFilter(watched, event);
}

void frmXMLDial::remember(int index) {
  lastText_[index] = lists_[index]->currentText();
  lastIndex_[index] = lists_[index]->currentIndex();
}

void frmXMLDial::ICm1_GotFocus(int index) { remember(index); }

void frmXMLDial::ICm1_Click(int index) {
  QComboBox* combo = lists_[index];
  // The final item acts as the entry that opens a further question. For example, with 9 items,
  // index 8 triggers it.
  const bool lastItem = combo->currentIndex() == combo->count() - 1;
  if ((index == kPointColour || index == kLineColour) && lastItem) {
    // The colour dialog starts at black; it returns nothing when cancelled.
    const std::optional<QColor> colour = platform::Ui::color(QColor(Qt::black));
    if (!colour) {
      // Restores the state remembered at focus or after the previous choice.
      combo->setCurrentIndex(lastIndex_[index]);
      combo->setEditText(lastText_[index]);
      return;
    }
    // The edit text, not any item, now holds the colour number, and currentText in OK passes it on
    // unchanged.
    combo->setEditText(QString::number(colourValue(*colour)));
  } else if (index == kLineStyle && lastItem) {
    const std::optional<QString> answer = platform::Ui::input(QStringLiteral("Введите толщину линии в миллиметрах:"),
                                                              sTxtLineW_, Module1::ProgramTitle());
    // A cancelled question keeps the thickness the user gave before.
    if (answer && !answer->trimmed().isEmpty()) {
      // A blank answer is ignored as well. The opener's variable keeps the new thickness as the
      // default for the next question.
      sTxtLineW_ = *answer;
      combo->setEditText(*answer);
    }
  }
  // Runs after every path except the cancelled colour dialog, so the next restore goes back to
  // this state.
  remember(index);
}

void frmXMLDial::OKButton_Click() {
  dialogs::ImportExchange& imp = dialogs::Imp();
  // currentText is the edit text, so a colour number or a typed thickness is stored exactly as
  // shown.
  imp.sTipTochki = lists_[0]->currentText();
  imp.sCvetTochki = lists_[kPointColour]->currentText();
  imp.sStilLinii = lists_[kLineStyle]->currentText();
  imp.sCvetLinii = lists_[kLineColour]->currentText();
  Module1::Dial().bDialOK2 = -1;
  accept();
}

void frmXMLDial::CancelButton_Click() {
  Module1::Dial().bDialOK2 = 0;
  // Calls QDialog::reject directly; going through the reject override here would call back into
  // this method without end.
  QDialog::reject();
}

// Escape and the window's close button come here, so they also leave bDialOK2 at 0.
void frmXMLDial::reject() { CancelButton_Click(); }
