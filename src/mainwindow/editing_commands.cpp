// The editing commands of the main window: copy and paste of field values;
// the grids' copy, paste, rows and symbols are the grid editing's.
//
// The old window saw each key before its control and the character of
// Ctrl+C or Ctrl+V reached the control afterwards, which then copied or
// pasted by itself. Qt sends one key event and no character after it, so the
// window takes the key and does the work once: Ctrl+C copies here, Ctrl+V
// prepares the clipboard here and then runs the control's own paste.
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextCursor>

#include "address/address_exchange.h"
#include "address/frm_adres.h"
#include "app/dialog_protocol.h"
#include "app/grid_helpers.h"
#include "dialogs/frm_sim.h"
#include "app/module1_text.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"

namespace {

const QString kCopyDone = QStringLiteral("Копирование в буфер обмена выполнено.");
const QString kCopyNotDone = QStringLiteral("Копирование в буфер обмена не выполнено.");
const QString kPasteDone = QStringLiteral("Вставка успешно выполнена.");
const QString kPasteNotDone = QStringLiteral("Вставка не выполнена.");
const QString kClipboardEmpty = QStringLiteral("Буфер обмена пуст. Вставка не выполнена.");

bool IsCellEditor(const QWidget* w) { return editing::GridEditing::IsCellEditor(w); }

// The field kinds whose value is the text of a text box or combo box. A
// browse field's box is a text box like any other: its path is copied and
// pasted as the user sees it.
bool IsTextKind(const QString& kind) {
  return kind == QStringLiteral("Текст") || kind == QStringLiteral("ТекстДата") || kind == QStringLiteral("Обзор") ||
         kind == QStringLiteral("Комбо");
}

QLineEdit* LineEditOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
  return Module1::GetComboEditHandle(qobject_cast<QComboBox*>(w));
}

QString SelectedText(QWidget* w) {
  if (QLineEdit* e = LineEditOf(w)) return e->selectedText();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w))
    return t->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
  return {};
}

// One line: every line break, whichever system wrote it, becomes one blank.
QString OneLine(const QString& text) {
  return Module1::NormalizeLineBreaks(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

// Puts the paste text at the caret of target, replacing its selection; a box
// the user may not write into keeps its text.
void InsertAtCaret(QWidget* target, const QString& text) {
  if (QLineEdit* e = LineEditOf(target)) {
    if (!e->isReadOnly() && e->isEnabled()) e->insert(text);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(target)) {
    if (!t->isReadOnly() && t->isEnabled()) {
      QString lines = text;
      lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      t->textCursor().insertText(lines);
    }
  }
  if (target) target->setFocus();
}

}  // namespace

Form1::FieldInFocus Form1::FieldOf(QWidget* control) {
  const int n = formEngine_.ЭлементНомер(control);
  const int row = n < 0 ? -1 : engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(formEngine_.fields.size())) return {};
  return {formEngine_.fields[static_cast<size_t>(row)].sE, formEngine_.Элемент(n, engine::kRoleValue)};
}

platform::FlexGrid* Form1::FocusedGrid() const {
  QWidget* focus = focusWidget();
  if (IsCellEditor(focus)) return qobject_cast<platform::FlexGrid*>(formEngine_.controls.Find(engine::ControlFamily::FG, formEngine_.FGIndex));
  for (QWidget* w = focus; w && w != this; w = w->parentWidget())
    if (auto* grid = qobject_cast<platform::FlexGrid*>(w)) return grid;
  return nullptr;
}

void Form1::CopyToClipboard() {
  QWidget* focus = focusWidget();
  if (IsCellEditor(focus)) {
    gridEditing_.CopyClipboard(FocusedGrid(), focus);
    return;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Nothing selected leaves the clipboard as it was.
  const auto copy = [this, clipboard](const QString& text) {
    if (text.isEmpty()) {
      SetStatus(kCopyNotDone);
      return;
    }
    clipboard->setText(text);
    SetStatus(kCopyDone);
  };
  if (focus && focus == formEngine_.TS1) {
    copy(formEngine_.TS1->tabText(formEngine_.TS1->currentIndex()));
    return;
  }
  if (focus && focus == textFile_) {
    copy(textFile_->selectedText());
    return;
  }
  const FieldInFocus field = FieldOf(focus);
  const QString& kind = field.kind;
  QWidget* value = field.value;
  if (kind.isEmpty()) {
    SetStatus(kCopyNotDone);
    return;
  }
  if (kind == QStringLiteral("Таблица")) {
    gridEditing_.CopyClipboard(qobject_cast<platform::FlexGrid*>(value), focus);
    return;
  }
  if (IsTextKind(kind)) {
    copy(SelectedText(value));
  } else if (kind == QStringLiteral("Дата")) {
    auto* d = qobject_cast<QDateEdit*>(value);
    copy(d && d->date().isValid() ? d->date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
  } else {
    // Other kinds (check boxes ...) have no text to copy.
    SetStatus(kCopyNotDone);
  }
}

void Form1::Вставить(bool insert) {
  const QString clip = ClipboardText();
  if (clip.isEmpty()) {
    SetStatus(kClipboardEmpty);
    return;
  }
  QString text = clip;
  text.remove(QChar(30));
  QWidget* focus = focusWidget();
  if (IsCellEditor(focus)) {
    gridEditing_.PasteIntoGrid(FocusedGrid(), focus, text);
    return;
  }
  // Into a one-line box the clipboard's lines go as one line. The button and
  // Shift+Insert leave that line on the clipboard; Ctrl+V, whose paste the
  // control does, leaves the clipboard alone.
  const auto oneLine = [&clip, &text, insert] {
    const QString line = OneLine(clip);
    if (insert && line != clip) QGuiApplication::clipboard()->setText(line);
    text = OneLine(text);
  };
  if (focus && focus == textFile_) {
    oneLine();
    if (insert) InsertAtCaret(textFile_, text);
    SetStatus(kPasteDone);
    return;
  }
  const FieldInFocus field = FieldOf(focus);
  const QString& kind = field.kind;
  QWidget* value = field.value;
  if (kind.isEmpty()) {
    SetStatus(kPasteNotDone);
    return;
  }
  if (kind == QStringLiteral("Таблица")) {
    gridEditing_.PasteIntoGrid(qobject_cast<platform::FlexGrid*>(value), value, text);
    return;
  }
  if (IsTextKind(kind)) {
    if (LineEditOf(value)) oneLine();
    if (insert) InsertAtCaret(value, text);
  } else if (kind == QStringLiteral("Дата")) {
    // A text that is no date leaves the date as it was, and the user hears why.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    auto* d = qobject_cast<QDateEdit*>(value);
    if (!d || !date.isValid()) {
      platform::Ui::message(QStringLiteral("Текст в буфере обмена не является датой (ДД.ММ.ГГГГ)."),
                            platform::MsgIcon::Exclamation);
      SetStatus(kPasteNotDone);
      return;
    }
    d->setDate(date);
  }
  SetStatus(kPasteDone);
}

void Form1::ControlOwnPaste(QWidget* focus) {
  // An empty clipboard pastes nothing (a text box would lose its selection),
  // and a grid's paste is the grid editing's.
  const QString clip = ClipboardText();
  if (!focus || clip.isEmpty() || FocusedGrid()) return;
  QString text = clip;
  text.remove(QChar(30));
  if (QLineEdit* e = LineEditOf(focus)) {
    // A one-line box takes the lines as one line; the clipboard stays as it is.
    if (!e->isReadOnly()) e->insert(OneLine(text));
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(focus)) {
    if (!t->isReadOnly()) t->paste();
  }
}

// ---- Grid operations: the grid editing's ----

bool Form1::УдалитьСтроку(bool fromKey) { return gridEditing_.УдалитьСтроку(fromKey); }

void Form1::ВставитьСтроку(bool fromKey, platform::FlexGrid* grid) {
  gridEditing_.ВставитьСтроку(fromKey && grid, grid);
}


std::optional<QString> Form1::ChooseSymbol(int& position) {
  // The one symbol chooser, through the dialog exchange.
  Module1::Dial().iVybSimv = position;
  frmSim::Show();
  if (Module1::Dial().bDialOK != -1) return std::nullopt;
  position = Module1::Dial().iVybSimv;
  return Module1::Dial().sVybSimv;
}

bool Form1::ShowAddressDialog(editing::AddressExchange& exchange) {
  // The dialog talks through the program-wide exchange; only OK hands back.
  address::AddressExchange& g = address::AddressExchangeGlobals();
  g.iRejimDial = exchange.iRejimDial;
  g.sAdresIn = exchange.sAdresIn;
  g.sAdresKod = exchange.sAdresKod;
  g.sAdresTxt = exchange.sAdresTxt;
  g.qAdres = exchange.qAdres;
  g.kAdres = exchange.kAdres;
  g.isOwner = exchange.isOwner;
  address::frmAdres::Show(formEngine_, g, this);
  if (g.bDialOK != -1) return false;
  exchange.sAdresKod = g.sAdresKod;
  exchange.sAdresTxt = g.sAdresTxt;
  return true;
}
