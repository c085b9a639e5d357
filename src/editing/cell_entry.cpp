// Entering and leaving grid cells, the text cell editor, the grid keys and
// the rounding of numeric columns.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/module1_text.h"
#include "app/number_text.h"
#include "app/style_lists.h"
#include "editing/grid_editing.h"
#include "editing/grid_text.h"
#include "engine/date_picker.h"
#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "engine/page_geometry.h"
#include "platform/grid/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/text_box.h"
#include "platform/ui.h"

namespace editing {
namespace {

using platform::vbkey::Down;
using platform::vbkey::Escape;
using platform::vbkey::Left;
using platform::vbkey::Return;
using platform::vbkey::Right;
using platform::vbkey::Up;

constexpr int kAltMask = 4;  // the Alt bit of a key's shift state
constexpr int kDictionaryKind = 10;
constexpr int kNestedRecordKind = 20;
constexpr int kDateKind = 30;
const QString kCellDateFormat = QStringLiteral("dd.MM.yyyy");
// The colour of the cells of nested records that open by a double click.
const QColor kNestedRecordColour(0xFF, 0xC0, 0x80);
constexpr char kRoutedProperty[] = "GridEditingRouted";

// Cells whose text is a path or a file name keep their blanks.
bool KeepsItsText(const QString& text, const QString& caption) {
  const QString cap = caption.toLower();
  return text.toLower().contains(QStringLiteral("appliedfile")) || cap.contains(QStringLiteral("имя pdf-файла")) ||
         cap.contains(QStringLiteral("имя файла")) || cap.contains(QStringLiteral("путь к файлу"));
}

// Passes the editors' signals, keys and focus and the edited grid's resizes
// to the editing.
class EditorEvents final : public QObject {
 public:
  explicit EditorEvents(GridEditing& editing) : editing_(editing) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    bool consumed = false;
    engine::Guarded([&] { consumed = handle(watched, event); });
    return consumed;
  }

 private:
  bool handle(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::LayoutRequest) {
      editing_.HideEditorOnGridScroll(-1);  // follows its cell
      return false;
    }
    const QString name = w->objectName();
    const int index = w->property("Index").toInt();
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && name == QStringLiteral("CmT")) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The list's own popup takes the focus and gives it back around a
      // choice: the user neither leaves the cell nor comes into it, and the
      // list chosen from must stay as it is.
      if (reason == Qt::PopupFocusReason) return false;
      if (type == QEvent::FocusIn) editing_.CmTGotFocus(index);
      else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::MenuBarFocusReason) editing_.CmTLostFocus(index);
      return false;
    }
    if (type == QEvent::Wheel && (qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w))) {
      editing_.WheelOverCellEditor(static_cast<QWheelEvent*>(event));
      return true;  // a list or date cell never changes its value under the wheel
    }
    if (type == QEvent::MouseButtonDblClick && name == QStringLiteral("txtEdit")) {
      editing_.TxtEditDblClick();
      return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int code = platform::vbKeyCode(key->key());
    const int shift = platform::vbShift(key->modifiers());
    if (code == Escape && shift == 0 && GridEditing::IsCellEditor(w)) {
      editing_.TakeEditBack(w);
      return true;
    }
    if (name == QStringLiteral("DTEdit")) return false;  // the picker takes its other keys itself
    // Alt+Down and Alt+Up open a list editor's own list, as F4 does; they never move to another row.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && (shift & kAltMask) && (code == Down || code == Up)) {
      combo->showPopup();
      return true;
    }
    if (name == QStringLiteral("txtEdit")) editing_.TxtEditKeyDown(code, shift);
    else if (name == QStringLiteral("CmT")) editing_.CmTKeyDown(index, code, shift);
    else if (name == QStringLiteral("ICm1")) editing_.ICm1KeyDown(index, code, shift);
    else if (name == QStringLiteral("CmU2")) editing_.CmU2KeyDown(code, shift);
    // Enter never reaches an editor as a character.
    return code == 0 || code == Return;
  }

  GridEditing& editing_;
};

}  // namespace

GridEditing::GridEditing(engine::FormEngine& engine, EditingHost* host)
    : e_(engine), host_(host ? *host : defaultHost_), events_(std::make_unique<EditorEvents>(*this)) {}

GridEditing::~GridEditing() {
  if (e_.gridEvents == this) e_.gridEvents = nullptr;
}

// ------------------------------------------------------------ lookups

platform::FlexGrid* GridEditing::GridOf(int n) const {
  if (n < 0) return nullptr;
  return qobject_cast<platform::FlexGrid*>(e_.controls.Find(engine::ControlFamily::FG, n));
}

bool GridEditing::IsCellEditor(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (name == QStringLiteral("txtEdit") || name == QStringLiteral("CmU2") || name == QStringLiteral("ICm1") ||
        name == QStringLiteral("CmT") || name == QStringLiteral("DTEdit"))
      return true;
    if (qobject_cast<const platform::FlexGrid*>(w)) return false;
  }
  return false;
}

QWidget* GridEditing::focusControl() const {
  QWidget* w = host_.ActiveControl();
  return w ? w : QApplication::focusWidget();
}

platform::FlexGrid* GridEditing::ActiveGrid() const {
  QWidget* focus = focusControl();
  if (!focus) return nullptr;
  if (IsCellEditor(focus)) return GridOf(e_.FGIndex);
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (auto* grid = qobject_cast<platform::FlexGrid*>(w)) return grid;
  return nullptr;
}

int GridEditing::columnRow(int n, int col) const {
  if (n < 0 || col < 1) return -1;
  return e_.GetTableColumn(engine::ElementRow(n), col);
}

const engine::ColumnDescriptor* GridEditing::column(int c) const {
  return c >= 0 && c < static_cast<int>(e_.columns.size()) ? &e_.columns[static_cast<size_t>(c)] : nullptr;
}

void GridEditing::status(const QString& text) { e_.host().ShowStatus(text); }

void GridEditing::markModified() {
  e_.host().SetNoSave(true);
  e_.host().ЗаголовокОкна();
}

bool GridEditing::writeCell(platform::FlexGrid* grid, int r, int c, const QString& text) {
  if (!grid || !grid->gridModel()->contains(r, c) || grid->TextMatrix(r, c) == text) return false;
  grid->setTextMatrix(r, c, text);
  changed_ = true;
  return true;
}

// ------------------------------------------------------ the editors

void GridEditing::routeEditors() {
  QObject* router = events_.get();
  const auto once = [](QWidget* w) {
    if (!w || w->property(kRoutedProperty).toBool()) return false;
    w->setProperty(kRoutedProperty, true);
    return true;
  };
  const auto guarded = [](auto f) { return [f] { engine::Guarded(f); }; };
  const auto ownMenu = [this, router](QLineEdit* edit) {
    if (!edit) return;
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, router, [this, edit](const QPoint& at) {
      engine::Guarded([&] { showEditorMenu(edit, at); });
    });
  };
  if (QLineEdit* t = e_.txtEdit; once(t)) {
    t->installEventFilter(router);
    QObject::connect(t, &QLineEdit::textChanged, router, guarded([this] { TxtEditChange(); }));
    ownMenu(t);
  }
  if (QComboBox* u = e_.CmU2; once(u)) {
    u->installEventFilter(router);
    ownMenu(u->lineEdit());
  }
  if (QDateEdit* d = e_.DTEdit; once(d)) {
    d->installEventFilter(router);
    QObject::connect(d, &QDateEdit::dateChanged, router, guarded([this] { DateEditChange(); }));
    if (auto* p = qobject_cast<engine::DatePicker*>(d)) {
      QObject::connect(p, &engine::DatePicker::NotADate, router, [this](const QString& typed) {
        engine::Guarded([&] { cellDateNotRead(typed); });
      });
      // A date typed is written even when the picker showed it already (today, over an empty cell).
      QObject::connect(p, &engine::DatePicker::DateTyped, router, guarded([this] { DateEditChange(); }));
      // The menu's paste is the paste of Ctrl+V, and tells as it does.
      QObject::connect(p, &engine::DatePicker::MenuPaste, router, [this, p] {
        engine::Guarded([&] { PasteIntoCellEditor(p); });
      });
    }
  }
  for (int i = 1; i <= 3; ++i) {
    QComboBox* p = e_.ICm1[static_cast<size_t>(i)];
    if (!once(p)) continue;
    p->installEventFilter(router);
    QObject::connect(p, &QComboBox::activated, router, guarded([this, i] { ICm1Click(i); }));
  }
  for (const auto& [c, combo] : e_.cmT_) {
    QComboBox* m = combo;
    if (!once(m)) continue;
    m->installEventFilter(router);
    ownMenu(m->lineEdit());
    const int index = c;
    QObject::connect(m, &QComboBox::editTextChanged, router, guarded([this, index] { CmTChange(index); }));
    QObject::connect(m, &QComboBox::activated, router, guarded([this, index] {
                       // The address exchange already ran for the text this choice put in.
                       if (addressDone_) {
                         addressDone_ = false;
                         return;
                       }
                       CmTClick(index);
                     }));
  }
}

void GridEditing::placeEditor() {
  QWidget* ed = shownEditor_;
  platform::FlexGrid* grid = shownIn_;
  if (!ed || !grid || !ed->isVisibleTo(grid)) return;
  const QRect cell = grid->cellRect();
  const QRect view = grid->viewport()->rect();
  if (!view.isEmpty() && (!view.intersects(cell) || cell.isEmpty())) {
    e_.УбратьКомбо();
    return;
  }
  if (qobject_cast<QLineEdit*>(ed)) {
    ed->setGeometry(cell.adjusted(0, 0, -1, -1));
  } else {
    const int h = std::max(ed->sizeHint().height(), cell.height());
    ed->setGeometry(cell.x(), cell.y(), std::max(1, cell.width() - 1), h);
  }
}

// ------------------------------------------------- entering a cell

void GridEditing::FG_Click(int n) { FG_EnterCell(n); }

void GridEditing::EditorForTypedKey(int n, QWidget*& editor) {
  platform::FlexGrid* grid = GridOf(n);
  if (!grid || bBusy) return;
  if (!(shownEditor_ && shownEditor_->isVisible() && shownIn_ == grid)) FG_EnterCell(n);
  if (shownEditor_ && shownEditor_->isVisible() && shownIn_ == grid) editor = shownEditor_;
}

void GridEditing::FG_EnterCell(int n) {
  e_.FGIndex = n;
  if (bBusy) return;
  sEditValue.clear();
  pictureText_.reset();
  editTwin_.reset();
  platform::FlexGrid* grid = GridOf(n);
  if (!grid || grid->Row() == 0) return;
  // A hidden column (the coded address) is edited through the one to its left.
  if (grid->Col() > 1 && grid->ColWidth(grid->Col()) == 0) {
    grid->setCol(grid->Col() - 1);  // raises EnterCell for that column
    return;
  }
  e_.УбратьКомбо();
  routeEditors();
  const int r = columnRow(n, grid->Col());
  const engine::ColumnDescriptor* col = column(r);
  QWidget* viewport = grid->viewport();
  const auto show = [&](QWidget* ed) {
    if (ed->parentWidget() != viewport) ed->setParent(viewport);
    shownEditor_ = ed;
    shownIn_ = grid;
    if (viewport->property(kRoutedProperty).toBool() == false) {
      viewport->setProperty(kRoutedProperty, true);
      viewport->installEventFilter(events_.get());
      QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, events_.get(),
                       [this] { engine::Guarded([this] { placeEditor(); }); });
    }
    ed->show();
    placeEditor();
    ed->raise();
    ed->setFocus(Qt::OtherFocusReason);
  };
  if (col) {
    const int kind = engine::WholeNumber(col->ICm);
    if (kind < 1 || kind == kNestedRecordKind) {
      QLineEdit* t = e_.txtEdit;
      if (t) {
        t->setText(grid->Text());  // its change writes the same text back
        limitText(t, grid);
        t->setSelection(0, static_cast<int>(t->text().size()));
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, grid->BackColor());
        t->setPalette(pal);
        t->setEnabled(col->iWt != 0);
        // A nested record's text is its summary: it is changed only by opening the record.
        t->setReadOnly(kind == kNestedRecordKind && !col->idCST.isEmpty());
        show(t);
      }
    } else if (kind == kDateKind) {
      if (QDateEdit* d = e_.DTEdit) {
        showCellDate(d, grid->Text());
        show(d);
      }
    } else if (QComboBox* combo = e_.GetCellCombo(kind, r)) {
      const QString text = grid->Text();
      if (combo == e_.CmU2) host_.FillCmU2(combo, r);
      show(combo);
      if (kind == kDictionaryKind && combo->objectName() == QStringLiteral("CmT")) {
        bComboFill = true;
        combo->setEditText(text);
        bComboFill = false;
        if (!text.isEmpty()) {
          const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
          if (item >= 0) {
            {
              const QSignalBlocker quiet(combo);
              combo->setCurrentIndex(item);
            }
            CmTClick(r);  // as a choice by the user
          }
        }
      } else {
        // Picture combos and the plain combo show the cell's value quietly.
        ShowQuietly(combo, text);
      }
      // The whole text selected: the first key typed replaces it, as in a text cell.
      if (QLineEdit* edit = combo->lineEdit(); edit && combo->isVisible()) edit->selectAll();
    }
  }
  sEditValue = grid->Text();
  const int c = grid->Col();
  if (c + 1 < grid->Cols() && grid->ColWidth(c + 1) == 0) editTwin_ = grid->TextMatrix(grid->Row(), c + 1);
}

// ------------------------------------------------- leaving a cell

void GridEditing::FinishCellEdit(int n) {
  (void)n;  // the cell left is the one of the grid being edited
  if (bBusy) return;
  const int row = e_.FGIndex < 0 ? -1 : engine::ElementRow(e_.FGIndex);
  if (row < 0 || row >= static_cast<int>(e_.fields.size())) return;
  if (e_.fields[static_cast<size_t>(row)].sE.toUpper() != QStringLiteral("ТАБЛИЦА")) return;
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!grid || grid->Row() == 0) return;
  finishCell(grid, e_.FGIndex);
}

void GridEditing::finishCell(platform::FlexGrid* grid, int n) {
  changed_ = false;
  const int r = grid->Row(), c = grid->Col();
  // The picture combos and the plain combo hand their value to the cell.
  for (int i = 1; i <= 3; ++i) {
    QComboBox* p = e_.ICm1[static_cast<size_t>(i)];
    if (!p || !p->isVisible()) continue;
    const struct Forget {
      std::optional<QString>& value;
      ~Forget() { value.reset(); }
    } forget{pictureText_};
    writeCell(grid, r, c, pictureText_.value_or(p->currentText()));
    grid->setCellPicture(r, c, QPixmap());
    if (i == 1 || i == 2) {
      for (int k = 0; k < p->count(); ++k) {
        if (p->itemText(k) != grid->TextMatrix(r, c) || p->itemIcon(k).isNull()) continue;
        grid->setCellPicture(r, c, p->itemIcon(k).pixmap(16, 16));
        grid->setCellPictureAlignment(r, c, 7);
      }
    } else {
      Module1::PaintColourCell(grid, r, c);
    }
    grid->setFocus();
    p->hide();
  }
  if (QComboBox* u = e_.CmU2; u && u->isVisible()) {
    QString value;
    if (u->currentIndex() >= 0 && u->currentText() == u->itemText(u->currentIndex())) {
      value = u->currentText();
    } else if (!u->currentText().isEmpty()) {
      const int item = u->findText(u->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (item >= 0) value = u->itemText(item);
    }
    writeCell(grid, r, c, value);
    grid->setFocus();
    u->hide();
  }
  // An address is entered in the address window: a text typed stays in its
  // editor only, and the user hears that it goes.
  QString addressNote;
  for (const auto& [k, combo] : e_.cmT_) {
    if (!combo || !combo->isVisible()) continue;
    addressNote = addressTextNotKept(k, combo, grid->TextMatrix(r, c));
    grid->setFocus();
    combo->hide();
  }
  if (QDateEdit* d = e_.DTEdit; d && d->isVisible()) {
    grid->setFocus();
    d->hide();
  }
  if (QLineEdit* t = e_.txtEdit; t && t->isVisible()) {
    grid->setFocus();
    t->hide();
    t->setMaxLength(platform::kWholeText);
  }
  const QString text = grid->TextMatrix(r, c);
  if (!KeepsItsText(text, grid->TextMatrix(0, c)) && grid->ColWidth(c) != 0)
    writeCell(grid, r, c, Module1::CleanCellText(text, false));
  const bool cleaned = changed_;
  bBusy = true;
  округлениеТаблиц(n);
  bBusy = false;
  if (cleaned || changed_) markModified();
  changed_ = false;
  if (!addressNote.isEmpty()) status(addressNote);
}

// ------------------------------------------------------- rounding

void GridEditing::округлениеТаблиц(int n) {
  platform::FlexGrid* grid = GridOf(n);
  if (!grid) return;
  const bool redraw = grid->Redraw();
  grid->setRedraw(false);
  const int rows = grid->Rows(), cols = grid->Cols();
  for (int i = 1; i < cols; ++i) {
    const engine::ColumnDescriptor* col = column(columnRow(n, i));
    if (!col || col->iNm.isEmpty()) continue;
    const int decimals = static_cast<int>(col->iNm.size());
    for (int k = 1; k < rows; ++k) writeCell(grid, k, i, RoundedCellText(grid->TextMatrix(k, i), decimals));
  }
  // A cell of dashes and blanks only is a lone dash in any column.
  for (int i = 1; i < cols; ++i) {
    for (int k = 1; k < rows; ++k) {
      const QString& t = grid->TextMatrix(k, i);
      if (t.isEmpty() || t == QStringLiteral("-") || !t.contains(u'-')) continue;
      if (Module1::CleanCellText(t, false) == QStringLiteral("-")) writeCell(grid, k, i, QStringLiteral("-"));
    }
  }
  grid->setRedraw(redraw);
}

// ------------------------------------------------------- text editor

void GridEditing::limitText(QLineEdit* t, platform::FlexGrid* grid) {
  const engine::ColumnDescriptor* col = column(columnRow(e_.FGIndex, grid->Col()));
  // A text longer than the column allows stays as it was; only typing more is refused.
  const int most = col && !col->kolSimvT.isEmpty() ? engine::WholeNumber(col->kolSimvT) : platform::kWholeText;
  const int size = static_cast<int>(t->text().size());
  if (most > 0 && col && !col->iNm.isEmpty()) {
    // A number's limit counts its digits, as the schema does: grouping
    // blanks, the sign and the decimal sign take none of it.
    const qint64 room = std::max(0, most - Module1::NumberDigitCount(t->text()));
    SetMaxLength(t, static_cast<int>(std::min<qint64>(size + room, platform::kWholeText)));
    return;
  }
  SetMaxLength(t, std::max(most > 0 ? most : platform::kWholeText, size));
}

void GridEditing::SetMaxLength(QLineEdit* t, int most) {
  // Qt sets the text anew for a new limit, which puts the caret at the end
  // and drops the selection: the next key would go there, not where the user types.
  if (t->maxLength() == most) return;
  const int start = t->selectionStart();
  const int length = static_cast<int>(t->selectedText().size());
  const int caret = t->cursorPosition();
  t->setMaxLength(most);
  if (start < 0 || length == 0) t->setCursorPosition(caret);
  else if (caret == start) t->setSelection(start + length, -length);  // selected leftwards
  else t->setSelection(start, length);
}

void GridEditing::TxtEditChange() {
  QLineEdit* t = e_.txtEdit;
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!t || !grid) return;
  limitText(t, grid);
  // Only the editor over the current cell writes into it.
  if (grid->Row() < 1 || !t->isVisible() || t->parentWidget() != grid->viewport()) return;
  changed_ = false;
  if (writeCell(grid, grid->Row(), grid->Col(), t->text())) markModified();
  changed_ = false;
}

void GridEditing::DateEditChange() {
  QDateEdit* d = e_.DTEdit;
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (bComboFill || !d || !grid || grid->Row() < 1 || !d->isVisible() || d->parentWidget() != grid->viewport()) return;
  changed_ = false;
  if (writeCell(grid, grid->Row(), grid->Col(), d->date().toString(kCellDateFormat))) markModified();
  changed_ = false;
}

void GridEditing::showCellDate(QDateEdit* d, const QString& cell) {
  // An empty cell or a text that is no date shows today, written only when the user changes it.
  const QDate date = Module1::DateOfText(cell);
  bComboFill = true;
  d->setDate(date.isValid() ? date : QDate::currentDate());
  bComboFill = false;
}

void GridEditing::ShowQuietly(QComboBox* combo, const QString& text) {
  const QSignalBlocker quiet(combo);
  const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  combo->setCurrentIndex(item);
  // Also over an item already current, whose text the user may have edited.
  if (combo->isEditable()) combo->setEditText(text);
}

void GridEditing::cellDateNotRead(const QString& typed) {
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!grid || grid->Row() < 1) return;
  const QString cell = grid->Text();
  status(QStringLiteral("Дата ") + Module1::Quoted(typed) + QStringLiteral(" графы ") +
         Module1::Quoted(grid->TextMatrix(0, grid->Col())) + QStringLiteral(" не прочитана, ") +
         (cell.isEmpty() ? QStringLiteral("ячейка осталась пустой.")
                         : QStringLiteral("в ячейке осталась дата ") + cell + u'.'));
}

std::optional<bool> GridEditing::pasteIntoDateCell(platform::FlexGrid* grid, QWidget* target, const QString& text) {
  const int r = grid->Row(), c = grid->Col();
  const engine::ColumnDescriptor* col = column(columnRow(e_.ЭлементНомер(grid), c));
  if (r < 1 || !col || engine::WholeNumber(col->ICm) != kDateKind) return std::nullopt;
  auto* picker = qobject_cast<engine::DatePicker*>(e_.DTEdit.data());
  changed_ = false;
  if (picker && IsCellEditor(target) && shownEditor_ == picker && picker->isVisible() && shownIn_ == grid) {
    // The picker names a text that is no date (cellDateNotRead).
    if (!picker->PasteDate(text)) return false;
    // Also the date an empty cell's picker showed already, which changed nothing there.
    writeCell(grid, r, c, picker->date().toString(kCellDateFormat));
  } else {
    const QDate date = engine::DatePicker::TypedDate(text);
    if (!date.isValid()) {
      cellDateNotRead(Module1::OneLine(text).trimmed());
      return false;
    }
    bBusy = true;
    writeCell(grid, r, c, date.toString(kCellDateFormat));
    paintCell(grid, r, c);
    bBusy = false;
  }
  if (changed_) markModified();
  changed_ = false;
  return true;
}

bool GridEditing::TakeEditBack(QWidget* editor) {
  while (editor && editor != shownEditor_) editor = editor->parentWidget();
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!grid || grid->Row() < 1 || !editor || !editor->isVisible() || shownIn_ != grid) return false;
  const int r = grid->Row(), c = grid->Col();
  auto* picker = qobject_cast<engine::DatePicker*>(editor);
  auto* combo = qobject_cast<QComboBox*>(editor);
  const QString shown = editor == e_.txtEdit ? e_.txtEdit->text() : combo ? combo->currentText() : sEditValue;
  const bool edited = grid->TextMatrix(r, c) != sEditValue || shown != sEditValue || (picker && picker->Typing()) ||
                      (editTwin_ && grid->TextMatrix(r, c + 1) != *editTwin_);
  // The editor shows the text first, quietly: its change reaction would cut
  // a text longer than the column, or write a date into an empty cell.
  if (editor == e_.txtEdit) {
    QLineEdit* t = e_.txtEdit;
    const QSignalBlocker quiet(t);
    t->setMaxLength(platform::kWholeText);
    t->setText(sEditValue);
    limitText(t, grid);
    t->selectAll();
  } else if (picker) {
    picker->CancelTyping();
    showCellDate(picker, sEditValue);
  } else if (combo) {
    pictureText_.reset();
    ShowQuietly(combo, sEditValue);
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
  }
  changed_ = false;
  writeCell(grid, r, c, sEditValue);
  if (editTwin_) writeCell(grid, r, c + 1, *editTwin_);
  if (changed_) markModified();
  changed_ = false;
  return edited;
}

bool GridEditing::IsNestedRecordColumn(int c) const {
  const engine::ColumnDescriptor* col = column(c);
  return col && (engine::WholeNumber(col->ICm) == kNestedRecordKind || col->idCST.contains(QStringLiteral("NotXML_")));
}

bool GridEditing::ClearNestedRecord(platform::FlexGrid* grid) {
  if (!grid || grid->Row() < 1) return false;
  if (platform::Ui::message(QStringLiteral("Очистить сведения для печатного и электронного документа в данной строке?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
    return false;
  changed_ = false;
  // The shown summary and the record kept beside it go together.
  for (int col = 1; col < grid->Cols(); ++col)
    if (IsNestedRecordColumn(columnRow(e_.FGIndex, col))) writeCell(grid, grid->Row(), col, QString());
  e_.УбратьКомбо();
  if (changed_) markModified();
  changed_ = false;
  return true;
}

void GridEditing::TxtEditDblClick() {
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (grid && grid->Row() >= 1 && grid->CellBackColor(grid->Row(), grid->Col()) == kNestedRecordColour)
    host_.EditCellRecord();
}

void GridEditing::moveOn(platform::FlexGrid* grid, bool enter) {
  // Enter or Right: the next column, after the last one column 1 of the next row.
  const int lastCol = grid->Cols() - 1, lastRow = grid->Rows() - 1;
  if (grid->Col() >= lastCol) {
    if (enter && grid->Row() >= lastRow) {
      AppendGridRow();
      return;
    }
    grid->setCol(1);
    grid->setRow(grid->Row() + 1);
  } else {
    e_.СдвигВправоАдрес(grid, e_.FGIndex);
  }
}

bool GridEditing::moveByKey(platform::FlexGrid* grid, int keyCode, bool atStart, bool atEnd) {
  const int lastCol = grid->Cols() - 1, lastRow = grid->Rows() - 1;
  bool move = false;
  switch (keyCode) {
    case Return: move = true; break;
    case Right: move = atEnd && !(grid->Col() >= lastCol && grid->Row() >= lastRow); break;
    case Left: move = atStart && !(grid->Col() <= 1 && grid->Row() <= 1); break;
    case Up: move = grid->Row() > grid->FixedRows(); break;
    case Down: move = grid->Row() < lastRow; break;
    default: break;
  }
  if (!move) return false;
  // The grid takes the focus first; its cell events then move the editor.
  if (grid->isVisible()) grid->setFocus();
  switch (keyCode) {
    case Return:
    case Right: moveOn(grid, keyCode == Return); break;
    case Left:
      if (grid->Col() <= 1) {
        grid->setCol(lastCol);
        grid->setRow(grid->Row() - 1);
      } else {
        grid->setCol(grid->Col() - 1);
      }
      e_.СдвигВлевоАдрес(grid, e_.FGIndex);
      break;
    case Up: grid->setRow(grid->Row() - 1); break;
    case Down: grid->setRow(grid->Row() + 1); break;
    default: break;
  }
  return true;
}

void GridEditing::TxtEditKeyDown(int& keyCode, int shift) {
  (void)shift;
  QLineEdit* t = e_.txtEdit;
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!t || !grid) return;
  const bool atStart = t->cursorPosition() == 0 && !t->hasSelectedText();
  const bool atEnd = t->cursorPosition() == t->text().size() && !t->hasSelectedText();
  // Leaving the text by an arrow lifts the column's limit until the next change.
  if ((keyCode == Right && atEnd) || (keyCode == Left && atStart)) SetMaxLength(t, platform::kWholeText);
  if (moveByKey(grid, keyCode, atStart, atEnd)) {
    keyCode = 0;
    return;
  }
  if (!IsNestedRecordColumn(columnRow(e_.FGIndex, grid->Col()))) return;
  if (keyCode == platform::vbkey::Delete || keyCode == platform::vbkey::Back) {
    // Consumed also when declined: the locked summary is never edited by the key.
    ClearNestedRecord(grid);
    keyCode = 0;
    return;
  }
  // Typing into a nested record's cell opens the record; the moving keys do not.
  if (!platform::OpensNestedRecord(keyCode, shift) || keyCode == Left || keyCode == Right || keyCode == Up ||
      keyCode == Down || keyCode == platform::vbkey::Tab)
    return;
  keyCode = 0;
  host_.EditCellRecord();
}

// ------------------------------------------------------- grid events

void GridEditing::HandleGridKey(int n, int& keyCode, int shift) {
  platform::FlexGrid* grid = GridOf(n);
  if (!grid) return;
  const int lastCol = grid->Cols() - 1;
  if (keyCode == Return) {
    if (grid->Col() >= lastCol && grid->Row() >= grid->Rows() - 1) {
      AppendGridRow();
    } else if (grid->Col() >= lastCol) {
      grid->setCol(1);
      grid->setRow(grid->Row() + 1);
    } else {
      grid->setCol(grid->Col() + 1);
    }
    return;
  }
  if (keyCode == platform::vbkey::Delete) {
    if (grid->Row() != grid->RowSel() || grid->Col() != grid->ColSel()) {
      keyCode = 0;
      УдалитьСтроку(true);
    }
    if (keyCode == platform::vbkey::Delete && shift == 1) {
      keyCode = 0;
      УдалитьСтроку(false);
    }
    return;
  }
  if (keyCode == platform::vbkey::Insert) {
    keyCode = 0;
    ВставитьСтроку(false, nullptr);
  }
}

void GridEditing::MarkModifiedOnGridMove(int n) { (void)n; }

void GridEditing::MarkModifiedOnGridSelect(int n) { (void)n; }

void GridEditing::HideEditorOnGridScroll(int n) {
  (void)n;
  placeEditor();
}

void GridEditing::WheelOverCellEditor(const QWheelEvent* event) {
  if (platform::FlexGrid* grid = shownIn_) {
    QWidget* viewport = grid->viewport();
    QWheelEvent copy(viewport->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->pixelDelta(),
                     event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                     Qt::MouseEventNotSynthesized, event->pointingDevice());
    QCoreApplication::sendEvent(viewport, &copy);
    if (copy.isAccepted()) return;
  }
  engine::page::TurnPageByWheel(e_, event);
}

}  // namespace editing
