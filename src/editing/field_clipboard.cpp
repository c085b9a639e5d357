#include "editing/field_clipboard.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextCursor>

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "editing/grid_editing.h"
#include "engine/date_picker.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"

namespace editing {
namespace {

const QString kCopyDone = QStringLiteral("Копирование в буфер обмена выполнено.");
const QString kCopyNotDone = QStringLiteral("Копирование в буфер обмена не выполнено.");
const QString kPasteDone = QStringLiteral("Вставка успешно выполнена.");
const QString kPasteNotDone = QStringLiteral("Вставка не выполнена.");
const QString kClipboardEmpty = QStringLiteral("Буфер обмена пуст. Вставка не выполнена.");

// The field kinds whose value is the text of a text box or combo box. A
// browse field's box is a text box like any other: its path is copied and
// pasted as the user sees it.
bool IsTextKind(const QString& kind) {
  return kind == QStringLiteral("Текст") || kind == QStringLiteral("ТекстДата") || kind == QStringLiteral("Обзор") ||
         kind == QStringLiteral("Комбо") || kind == QStringLiteral("Выбор");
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

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

// Puts the paste text at the caret of target, replacing its selection; false
// when it is a box the user may not write into, which keeps its text.
bool InsertAtCaret(QWidget* target, const QString& text) {
  bool inserted = false;
  if (QLineEdit* e = LineEditOf(target)) {
    if ((inserted = !e->isReadOnly() && e->isEnabled())) e->insert(text);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(target)) {
    if ((inserted = !t->isReadOnly() && t->isEnabled())) {
      QString lines = text;
      lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      t->textCursor().insertText(lines);
    }
  }
  if (target) target->setFocus();
  return inserted;
}

struct FieldInFocus {
  QString kind;  // its editor kind; empty for a control that shows no field
  QWidget* value = nullptr;
};

FieldInFocus FieldOf(engine::FormEngine& e, QWidget* control) {
  const int n = e.ЭлементНомер(control);
  const int row = n < 0 ? -1 : engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(e.fields.size())) return {};
  return {e.fields[static_cast<size_t>(row)].sE, e.Элемент(n, engine::kRoleValue)};
}

}  // namespace

void FieldClipboard::CopyText(const QString& text) {
  // Nothing selected leaves the clipboard as it was.
  if (text.isEmpty()) {
    e_.host().ShowStatus(kCopyNotDone);
    return;
  }
  QGuiApplication::clipboard()->setText(text);
  e_.host().ShowStatus(kCopyDone);
}

void FieldClipboard::CopyToClipboard(QWidget* focus) {
  if (GridEditing::IsCellEditor(focus)) {
    grids_.CopyClipboard(grids_.GridOf(e_.FGIndex), focus);
    return;
  }
  if (focus && focus == e_.TS1) {
    CopyText(e_.TS1->tabText(e_.TS1->currentIndex()));
    return;
  }
  const FieldInFocus field = FieldOf(e_, focus);
  if (field.kind == QStringLiteral("Таблица")) {
    grids_.CopyClipboard(qobject_cast<platform::FlexGrid*>(field.value), focus);
  } else if (IsTextKind(field.kind)) {
    CopyText(SelectedText(field.value));
  } else if (field.kind == QStringLiteral("Дата")) {
    auto* d = qobject_cast<QDateEdit*>(field.value);
    CopyText(d && d->date().isValid() ? d->date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
  } else {
    // No field, or a kind without text to copy (check boxes, passwords ...).
    e_.host().ShowStatus(kCopyNotDone);
  }
}

void FieldClipboard::PasteIntoBox(QLineEdit* box, bool insert) {
  const QString clip = ClipboardText();
  if (clip.isEmpty()) {
    e_.host().ShowStatus(kClipboardEmpty);
    return;
  }
  // The button and Shift+Insert leave the one line on the clipboard; Ctrl+V,
  // whose paste the control does, leaves the clipboard alone.
  const QString line = Module1::OneLine(QString(clip).remove(QChar(30)));
  if (insert && line != clip) QGuiApplication::clipboard()->setText(Module1::OneLine(clip));
  const bool done = !insert || InsertAtCaret(box, line);
  e_.host().ShowStatus(done ? kPasteDone : kPasteNotDone);
}

void FieldClipboard::Вставить(QWidget* focus, bool insert) {
  if (GridEditing::IsCellEditor(focus)) {
    grids_.PasteIntoCellEditor(focus);
    return;
  }
  const QString clip = ClipboardText();
  if (clip.isEmpty()) {
    e_.host().ShowStatus(kClipboardEmpty);
    return;
  }
  QString text = clip;
  text.remove(QChar(30));
  const FieldInFocus field = FieldOf(e_, focus);
  const QString& kind = field.kind;
  QWidget* value = field.value;
  if (kind.isEmpty()) {
    e_.host().ShowStatus(kPasteNotDone);
    return;
  }
  if (kind == QStringLiteral("Таблица")) {
    grids_.PasteIntoGrid(qobject_cast<platform::FlexGrid*>(value), value, text);
    return;
  }
  bool done = true;
  if (IsTextKind(kind)) {
    // Into a one-line box the clipboard's lines go as one line.
    if (LineEditOf(value)) {
      const QString line = Module1::OneLine(clip);
      if (insert && line != clip) QGuiApplication::clipboard()->setText(line);
      text = Module1::OneLine(text);
    }
    if (insert) done = InsertAtCaret(value, text);
  } else if (kind == QStringLiteral("Дата")) {
    // The paste takes the place of a date being typed, whose text is not
    // read; the pasted text is read as a typed one. A text that is no date
    // leaves the date as it was, and the user hears why.
    auto* d = qobject_cast<QDateEdit*>(value);
    auto* picker = qobject_cast<engine::DatePicker*>(d);
    if (picker) picker->CancelTyping();
    const QDate date = picker ? picker->DateOf(text) : engine::DatePicker::TypedDate(text);
    if (!d || !date.isValid()) {
      platform::Ui::message(QStringLiteral("Текст в буфере обмена не является датой (ДД.ММ.ГГГГ)."),
                            platform::MsgIcon::Exclamation);
      e_.host().ShowStatus(kPasteNotDone);
      return;
    }
    d->setDate(date);
  } else {
    done = false;  // a check box or a password takes no pasted text
  }
  e_.host().ShowStatus(done ? kPasteDone : kPasteNotDone);
}

void FieldClipboard::ControlOwnPaste(QWidget* focus) {
  // A grid's paste is the grid editing's.
  if (!grids_.ActiveGrid()) pasteIntoControl(focus);
}

void FieldClipboard::MenuPaste(QWidget* field) {
  Вставить(field, false);
  pasteIntoControl(field);
}

void FieldClipboard::pasteIntoControl(QWidget* focus) {
  // An empty clipboard pastes nothing (a text box would lose its selection).
  const QString clip = ClipboardText();
  if (!focus || clip.isEmpty()) return;
  QString text = clip;
  text.remove(QChar(30));
  if (QLineEdit* e = LineEditOf(focus)) {
    // A one-line box takes the lines as one line; the clipboard stays as it is.
    if (!e->isReadOnly()) e->insert(Module1::OneLine(text));
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(focus)) {
    if (!t->isReadOnly()) t->paste();
  }
}

}  // namespace editing
