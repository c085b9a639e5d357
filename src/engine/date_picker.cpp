#include "engine/date_picker.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSignalBlocker>

#include "app/module1_text.h"

namespace engine {
namespace {

// The separators the file's dates take, and a text far longer than any date:
// what is typed beyond it is refused.
const QString kSeparators = QStringLiteral("./-, ");
constexpr int kLongest = 32;

bool plainKey(const QKeyEvent* event) {
  return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Shift, Ctrl, Alt ... pressed alone: the start of a key, not one.
bool modifierKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return true;
    default: return false;
  }
}

bool digitKey(const QKeyEvent* event) {
  const QString text = event->text();
  return plainKey(event) && text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
}

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  // The program's own setDate during the typing ends it: the picker shows
  // the date set, not the text typed before.
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (!typing_) return;
    end();
    setDateTime(dateTime());
  });
}

QDate DatePicker::TypedDate(const QString& text) {
  QString t = text.trimmed();
  static const QRegularExpression digitsAlone(QStringLiteral("^([0-9]{6}|[0-9]{8})$"));
  if (digitsAlone.match(t).hasMatch()) t = t.left(2) + u'.' + t.mid(2, 2) + u'.' + t.mid(4);
  return Module1::DateOfText(t);
}

void DatePicker::begin(bool anew) {
  typing_ = true;
  before_ = date();
  // Qt's picker would read the typed text part by part as it changes.
  lineEdit()->blockSignals(true);
  if (anew) lineEdit()->clear();
}

void DatePicker::end() {
  typing_ = false;
  lineEdit()->blockSignals(false);
}

QDate DatePicker::DateOf(const QString& text) const {
  const QDate date = TypedDate(text);
  return date.isValid() && date >= minimumDate() && date <= maximumDate() ? date : QDate();
}

void DatePicker::FinishTyping() {
  if (!typing_) return;
  const QString text = lineEdit()->text().trimmed();
  const QDate typed = DateOf(lineEdit()->text());
  end();
  {
    // Back to the date of before, quietly: the date typed changes it only when it differs.
    const QSignalBlocker quiet(this);
    setDate(before_);
  }
  setDate(typed.isValid() ? typed : before_);  // shows the date kept, as the picker writes dates
  if (typed.isValid()) emit DateTyped(typed);
  else if (!text.isEmpty()) emit NotADate(text, before_);
}

void DatePicker::CancelTyping() {
  if (!typing_) return;
  end();
  const QSignalBlocker quiet(this);  // nobody heard of the date typed
  setDate(before_);
}

void DatePicker::FinishTypingIn(QWidget* focus) {
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (auto* picker = qobject_cast<DatePicker*>(w)) picker->FinishTyping();
}

bool DatePicker::TypingIn(QWidget* focus) {
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (auto* picker = qobject_cast<DatePicker*>(w); picker && picker->Typing()) return true;
  return false;
}

void DatePicker::takeWholeDate() {
  static const QRegularExpression whole(QStringLiteral("(^|[./, -])[0-9]{4}$|^[0-9]{8}$"));
  const QDate typed = DateOf(lineEdit()->text());
  if (!whole.match(lineEdit()->text().trimmed()).hasMatch() || !typed.isValid()) return;
  // Quietly: the date counts as changed when the typing ends, not before.
  const QSignalBlocker quiet(this);
  setDate(typed);  // the text typed stays shown: textFromDateTime gives it
}

bool DatePicker::typedKey(QKeyEvent* event) {
  if (!typing_) {
    // A digit starts a new date; BackSpace and Delete edit the date shown as text.
    const bool erase = plainKey(event) && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete);
    if (isReadOnly() || !(digitKey(event) || erase)) return false;
    begin(!erase);
  }
  QLineEdit* edit = lineEdit();
  const QString text = event->text();
  const bool mark = event->modifiers() & Qt::ShiftModifier;
  if (modifierKey(event)) return true;  // the typing goes on with the key it starts
  if (!plainKey(event)) return false;
  if (digitKey(event) || (text.size() == 1 && kSeparators.contains(text[0]))) {
    if (edit->text().size() - edit->selectedText().size() < kLongest) edit->insert(text);
  } else if (event->key() == Qt::Key_Backspace) {
    edit->backspace();
  } else if (event->key() == Qt::Key_Delete) {
    edit->del();
  } else if (event->key() == Qt::Key_Home) {
    edit->home(mark);
  } else if (event->key() == Qt::Key_End) {
    edit->end(mark);
  } else if (event->key() == Qt::Key_Left) {
    edit->cursorBackward(mark);
  } else if (event->key() == Qt::Key_Right) {
    edit->cursorForward(mark);
  } else if (event->key() == Qt::Key_Escape) {
    CancelTyping();
    return true;
  } else if (text.isEmpty() || !text[0].isPrint()) {
    return false;  // Enter, Tab, Up, Down ... end the typing and do as ever
  }
  // A letter is no part of a date: it is refused.
  takeWholeDate();
  return true;
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
  if (typedKey(event)) {
    event->accept();
    return;
  }
  FinishTyping();
  QDateEdit::keyPressEvent(event);
}

bool DatePicker::event(QEvent* event) {
  if (typing_ && event->type() == QEvent::ShortcutOverride) {
    // A shortcut (Ctrl+S, F9 ...) works on the date typed.
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!modifierKey(key) && (!plainKey(key) || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)))
      FinishTyping();
  }
  return QDateEdit::event(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
  FinishTyping();
  QDateEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
  FinishTyping();  // the calendar opens on the date typed
  QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event) {
  FinishTyping();
  QDateEdit::wheelEvent(event);
}

void DatePicker::contextMenuEvent(QContextMenuEvent* event) {
  // Qt's menu edits the text as Qt's picker reads it part by part: its paste
  // goes in at the caret, and a day past the month's end becomes its last day.
  FinishTyping();  // the menu works on the date kept
  event->accept();
  QLineEdit* edit = lineEdit();
  QMenu* menu = edit->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // An edit of the text is typing: the text is read whole when the typing ends.
  const auto typed = [this, edit](void (QLineEdit::*change)()) {
    return [this, edit, change] {
      if (isReadOnly()) return;
      begin(false);
      (edit->*change)();
      takeWholeDate();
    };
  };
  // The line box's items are known by their texts, without the shortcut.
  for (QAction* a : menu->actions()) {
    const QString item = a->text().section(u'\t', 0, 0);
    const auto take = [&](auto slot) {
      a->disconnect(edit);
      connect(a, &QAction::triggered, this, slot);
    };
    if (item == QLineEdit::tr("&Paste")) take([this] { menuPaste(); });
    else if (item == QLineEdit::tr("&Undo")) take(typed(&QLineEdit::undo));
    else if (item == QLineEdit::tr("&Redo")) take(typed(&QLineEdit::redo));
    else if (item == QLineEdit::tr("Cu&t")) take(typed(&QLineEdit::cut));
    else if (item == QLineEdit::tr("Delete")) take(typed(&QLineEdit::del));
    else if (item == QLineEdit::tr("Select All")) a->setText(QAbstractSpinBox::tr("&Select All"));
  }
  // The step items of Qt's picker.
  menu->addSeparator();
  const StepEnabled steps = stepEnabled();
  QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"), this, [this] { stepBy(1); });
  up->setEnabled(steps & StepUpEnabled);
  QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"), this, [this] { stepBy(-1); });
  down->setEnabled(steps & StepDownEnabled);
  menu->popup(event->globalPos());
}

void DatePicker::menuPaste() {
  if (isSignalConnected(QMetaMethod::fromSignal(&DatePicker::MenuPaste))) emit MenuPaste();
  else PasteDate(QGuiApplication::clipboard()->text());
}

bool DatePicker::PasteDate(const QString& text) {
  if (isReadOnly()) return false;
  CancelTyping();
  if (const QDate pasted = DateOf(text); pasted.isValid()) {
    setDate(pasted);
    return true;
  }
  emit NotADate(Module1::OneLine(text).trimmed(), date());
  return false;
}

bool DatePicker::focusNextPrevChild(bool next) {
  // Qt's picker takes Tab to its next part; after a typed date it goes on.
  if (!typing_) return QDateEdit::focusNextPrevChild(next);
  FinishTyping();
  return QWidget::focusNextPrevChild(next);
}

QValidator::State DatePicker::validate(QString& input, int& pos) const {
  if (typing_) return QValidator::Intermediate;  // read whole when the typing ends
  return QDateEdit::validate(input, pos);
}

void DatePicker::fixup(QString& input) const {
  if (!typing_) QDateEdit::fixup(input);
}

QString DatePicker::textFromDateTime(const QDateTime& dateTime) const {
  if (typing_ && dateTime == this->dateTime()) return lineEdit()->text();
  return QDateEdit::textFromDateTime(dateTime);
}

void DatePicker::setVisible(bool visible) {
  // A hidden cell editor hands its date to the cell while it is still shown.
  if (!visible) FinishTyping();
  QDateEdit::setVisible(visible);
}

}  // namespace engine
