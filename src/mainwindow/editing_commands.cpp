// The editing commands of the main window: copy and paste of field values,
// and the entries of the grid operations.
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

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"

namespace {

const QString kCopyDone = QStringLiteral("Копирование в буфер обмена выполнено.");
const QString kCopyNotDone = QStringLiteral("Копирование в буфер обмена не выполнено.");
const QString kPasteDone = QStringLiteral("Вставка успешно выполнена.");
const QString kPasteNotDone = QStringLiteral("Вставка не выполнена.");
const QString kClipboardEmpty = QStringLiteral("Буфер обмена пуст. Вставка не выполнена.");

// The floating editors that the grid editing places over a cell.
bool IsCellEditor(const QWidget* w) {
  if (!w) return false;
  const QString name = w->objectName();
  return name == QStringLiteral("txtEdit") || name == QStringLiteral("CmU2") || name == QStringLiteral("ICm1") ||
         name == QStringLiteral("CmT");
}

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
    CopyClipboard(FocusedGrid());
    return;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (focus && focus == formEngine_.TS1) {
    clipboard->setText(formEngine_.TS1->tabText(formEngine_.TS1->currentIndex()));
    SetStatus(kCopyDone);
    return;
  }
  if (focus && focus == textFile_) {
    clipboard->setText(textFile_->selectedText());
    SetStatus(kCopyDone);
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
    CopyClipboard(qobject_cast<platform::FlexGrid*>(value));
    return;
  }
  if (IsTextKind(kind)) {
    clipboard->setText(SelectedText(value));
  } else if (kind == QStringLiteral("Дата")) {
    if (auto* d = qobject_cast<QDateEdit*>(value); d && d->date().isValid())
      clipboard->setText(d->date().toString(QStringLiteral("dd.MM.yyyy")));
  }
  // Other kinds (check boxes ...) have no text to copy.
  SetStatus(kCopyDone);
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
    PasteIntoGrid(FocusedGrid());
    return;
  }
  // Into a one-line box the clipboard's lines go as one line; the clipboard
  // keeps that text, so that the control's own paste inserts it too.
  const auto oneLine = [&clip, &text] {
    const QString line = OneLine(clip);
    if (line != clip) QGuiApplication::clipboard()->setText(line);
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
    PasteIntoGrid(qobject_cast<platform::FlexGrid*>(value));
    return;
  }
  if (IsTextKind(kind)) {
    if (LineEditOf(value)) oneLine();
    if (insert) InsertAtCaret(value, text);
  } else if (kind == QStringLiteral("Дата")) {
    // A text that is no date leaves the date as it was.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (auto* d = qobject_cast<QDateEdit*>(value); d && date.isValid()) d->setDate(date);
  }
  SetStatus(kPasteDone);
}

void Form1::ControlOwnPaste(QWidget* focus) {
  // An empty clipboard pastes nothing (a text box would lose its selection),
  // and a grid's paste is the grid editor's.
  if (!focus || ClipboardText().isEmpty() || FocusedGrid()) return;
  if (QLineEdit* e = LineEditOf(focus)) {
    if (!e->isReadOnly()) e->paste();
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(focus)) {
    if (!t->isReadOnly()) t->paste();
  }
}

// ---- Grid operations: they come with the grid editor ----

void Form1::CopyClipboard(platform::FlexGrid* grid) {
  (void)grid;
  SetStatus(mainwindow::kNotYetAvailable);
}

void Form1::PasteIntoGrid(platform::FlexGrid* grid) {
  (void)grid;
  SetStatus(mainwindow::kNotYetAvailable);
}

bool Form1::УдалитьСтроку(bool fromKey) {
  // Delete on a single cell leaves it alone, and the key goes on to the
  // control; only a block is the row deletion's.
  if (fromKey) {
    const platform::FlexGrid* grid = FocusedGrid();
    if (!grid || (grid->Row() == grid->RowSel() && grid->Col() == grid->ColSel())) return false;
  }
  SetStatus(mainwindow::kNotYetAvailable);
  return false;
}

void Form1::ВставитьСтроку(bool fromKey, platform::FlexGrid* grid) {
  (void)fromKey;
  (void)grid;
  SetStatus(mainwindow::kNotYetAvailable);
}

void Form1::InsertSymbol() { SetStatus(mainwindow::kNotYetAvailable); }
