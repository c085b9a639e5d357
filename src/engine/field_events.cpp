// The routing of the field controls' events to the generic handlers, and the
// handlers of text boxes, combo boxes, check boxes and dates.
//
// The old controls raised Change for every write of their value and Click
// for every item made current, by the user or by the program; the Qt
// signals below do the same. Some of them (a multi-line box rewritten with
// its own text, a combo's item made current with the text it had) fire
// without a new value, so every field control keeps the value the handlers
// saw last, and only a value that differs from it counts as an edit.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "engine/date_picker.h"
#include "engine/dictionary_combo.h"
#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "engine/page_geometry.h"
#include "platform/grid/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/line_edit_menu.h"
#include "platform/text_box.h"

namespace engine {
namespace {

// Dynamic properties kept on each field control.
constexpr char kRoutedProperty[] = "FieldEventsRouted";  // its events are connected
constexpr char kSeenValueProperty[] = "SeenValue";       // the value the handlers saw last
constexpr char kSeenIndexProperty[] = "SeenIndex";       // a combo's current item then

const QString kBrowseKind = QStringLiteral("Обзор");
const QString kGroupField = QStringLiteral("СОГруппа");
const QString kGroupsTable = QStringLiteral("ГОГруппы");
const QString kWidthsSetting = QStringLiteral("МПШиринаГраф");
const QString kOneFolderSetting = QStringLiteral("МПВсеФайлыОдинПуть");

// The steps of the reaction to an edit.
enum Step : unsigned {
  kMarkModified = 1,  // NoSave := True
  kCaption = 2,       // the caption shows the modified mark
  kXmlParams = 4,     // the XML file-name parameters are taken again
  kAllSteps = kMarkModified | kCaption | kXmlParams,
};

void react(FormEngine& e, unsigned steps) {
  if (steps & kMarkModified) e.host().SetNoSave(true);
  if (steps & kCaption) e.host().ЗаголовокОкна();
  if (steps & kXmlParams) e.host().запомнитьПараметрыXML();
}

QVariant valueOf(const QWidget* w) {
  if (auto* c = qobject_cast<const QLineEdit*>(w)) return c->text();
  if (auto* c = qobject_cast<const QPlainTextEdit*>(w)) return platform::BoxText(c);
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* c = qobject_cast<const QDateTimeEdit*>(w)) return c->dateTime();
  if (auto* c = qobject_cast<const QCheckBox*>(w)) return c->isChecked();
  return {};
}

void rememberValue(QWidget* w) {
  w->setProperty(kSeenValueProperty, valueOf(w));
  if (auto* c = qobject_cast<QComboBox*>(w)) c->setProperty(kSeenIndexProperty, c->currentIndex());
}

// Whether the control's value differs from the one seen last; remembers it.
// The search item of a combo is no value and is never taken.
bool takeValue(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->currentText() == Module1::kSearchItem) return false;
  const QVariant now = valueOf(w);
  const bool changed = w->property(kSeenValueProperty) != now;
  rememberValue(w);
  return changed;
}

int seenIndex(const QComboBox* c) {
  const QVariant v = c->property(kSeenIndexProperty);
  return v.isValid() ? v.toInt() : -1;
}

// Puts back the value and item the handlers saw last, raising nothing.
void restoreSeenValue(QComboBox* c) {
  const QSignalBlocker quiet(c);
  const int index = seenIndex(c);
  c->setCurrentIndex(index < c->count() ? index : -1);
  c->setEditText(c->property(kSeenValueProperty).toString());
}

// Cleans the text of a text box or combo box and writes it back when it
// changed; the write raises the control's Change handler.
void cleanText(QWidget* w) {
  if (auto* c = qobject_cast<QLineEdit*>(w)) {
    const QString clean = Module1::CleanCellText(c->text(), false);
    if (clean != c->text()) c->setText(clean);
  } else if (auto* c = qobject_cast<QPlainTextEdit*>(w)) {
    const QString text = platform::BoxText(c);
    const QString clean = Module1::CleanCellText(text, false);
    if (clean != text) c->setPlainText(clean);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    const QString clean = Module1::CleanCellText(c->currentText(), false);
    if (clean != c->currentText()) c->setEditText(clean);
  }
}

// Enter moves to the next field whatever the shift state (Shift+Enter and
// Ctrl+Enter too).
bool enterKey(int keyCode, int shift) {
  (void)shift;
  return keyCode == platform::vbkey::Return;
}

// Leaving a field or entering it: a popup of the control itself, a menu or
// another window taking the activation is neither.
bool fieldFocusMove(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

// Passes the focus and key events of the field controls to the handlers.
class FieldEventRouter final : public QObject {
 public:
  explicit FieldEventRouter(FormEngine& engine) : engine_(engine) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Wheel) return wheelTurnsPage(watched, static_cast<QWheelEvent*>(event));
    if (type != QEvent::FocusOut && type != QEvent::FocusIn && type != QEvent::KeyPress) return false;
    const int n = ControlRegistry::ElementIndexOf(watched);
    if (n < 0) return false;
    if (type == QEvent::KeyPress && tabKey(static_cast<const QKeyEvent*>(event))) {
      // A multi-line box and a date take Tab themselves (a tab character, the
      // next part of the date); here it goes to the next field, as elsewhere.
      bool moved = false;
      const auto* key = static_cast<const QKeyEvent*>(event);
      const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
      Guarded([&] { moved = engine_.TabToField(n, forward); });
      return moved;
    }
    Guarded([&] {
      if (type == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const int code = platform::vbKeyCode(key->key());
        const int shift = platform::vbShift(key->modifiers());
        if (qobject_cast<QLineEdit*>(watched)) engine_.OnTextKeyDown(n, code, shift);
        else if (qobject_cast<QComboBox*>(watched)) engine_.OnCmKeyDown(n, code, shift);
        else if (qobject_cast<QCheckBox*>(watched)) engine_.OnChKeyDown(n, code, shift);
        else if (qobject_cast<QDateTimeEdit*>(watched)) engine_.OnDTKeyDown(n, code, shift);
        return;
      }
      if (!fieldFocusMove(event)) return;
      if (type == QEvent::FocusIn) {
        if (qobject_cast<QComboBox*>(watched)) engine_.OnCmGotFocus(n);
        return;
      }
      if (qobject_cast<QLineEdit*>(watched)) engine_.OnTextLostFocus(n);
      else if (qobject_cast<QPlainTextEdit*>(watched)) engine_.OnTextMLostFocus(n);
      else if (qobject_cast<QComboBox*>(watched)) engine_.OnCmLostFocus(n);
    });
    return false;  // the control handles every event as usual
  }

 private:
  static bool tabKey(const QKeyEvent* key) {
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    return tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  }

  // The wheel over a field, a caption or a hint turns the page; a combo box
  // or a date does not change its value under it. A multi-line box scrolls
  // its own text first (the page when it cannot), and a grid is no routed
  // control; an open list is a window of its own and scrolls as usual.
  bool wheelTurnsPage(QObject* watched, QWheelEvent* event) {
    if (qobject_cast<QPlainTextEdit*>(watched) || ControlRegistry::ElementIndexOf(watched) < 0) return false;
    bool taken = false;
    Guarded([&] { taken = page::TurnPageByWheel(engine_, event); });
    return taken;
  }

  FormEngine& engine_;
};

}  // namespace

// ------------------------------------------------------------- routing

void FormEngine::ConnectFieldEvents() {
  if (!fieldEvents_) fieldEvents_ = std::make_unique<FieldEventRouter>(*this);
  QObject* router = fieldEvents_.get();
  // Every connection lives as long as the router, so that no event reaches
  // an engine that is gone.
  const auto route = [this, router](auto* control, auto signal, void (FormEngine::*handler)(int), int n) {
    QObject::connect(control, signal, router, [this, handler, n] { Guarded([&] { (this->*handler)(n); }); });
  };
  // Captions, hints, lines and browse buttons only turn the page under the wheel.
  for (const ControlFamily family :
       {ControlFamily::Label, ControlFamily::LabelH, ControlFamily::Line, ControlFamily::Cmd}) {
    for (const auto& [n, w] : controls.Members(family)) {
      if (w->property(kRoutedProperty).toBool()) continue;
      w->setProperty(kRoutedProperty, true);
      w->installEventFilter(router);
    }
  }
  for (const ControlFamily family :
       {ControlFamily::Text, ControlFamily::TextM, ControlFamily::Cm, ControlFamily::DT, ControlFamily::Ch}) {
    for (const auto& [n, w] : controls.Members(family)) {
      if (w->property(kRoutedProperty).toBool()) continue;
      w->setProperty(kRoutedProperty, true);
      rememberValue(w);
      w->installEventFilter(router);
      if (auto* c = qobject_cast<QLineEdit*>(w)) {
        route(c, &QLineEdit::textChanged, &FormEngine::OnTextChange, n);
        // The menu's paste is the window's, as Ctrl+V: its lines go as one line.
        c->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(c, &QWidget::customContextMenuRequested, router, [this, c](const QPoint& at) {
          Guarded([&] {
            platform::PopupMenuPastingBy(c, at, [this, c] {
              Guarded([&] {
                if (!host().FieldMenuPaste(*this, c)) c->paste();
              });
            });
          });
        });
      } else if (auto* c = qobject_cast<QPlainTextEdit*>(w)) {
        route(c, &QPlainTextEdit::textChanged, &FormEngine::OnTextMChange, n);
      } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Making an item current changes the text first, then the item. The
        // user's choice of the item that is current already changes no
        // item, and yet "Найти..." must open the search.
        route(c, &QComboBox::editTextChanged, &FormEngine::OnCmChange, n);
        route(c, &QComboBox::currentIndexChanged, &FormEngine::OnCmClick, n);
        route(c, &QComboBox::activated, &FormEngine::OnCmClick, n);
      } else if (auto* c = qobject_cast<QDateTimeEdit*>(w)) {
        route(c, &QDateTimeEdit::dateTimeChanged, &FormEngine::OnDTChange, n);
        if (auto* p = qobject_cast<DatePicker*>(c)) {
          QObject::connect(p, &DatePicker::NotADate, router, [this, n](const QString& typed, const QDate& kept) {
            Guarded([&] {
              const FieldDescriptor* f = fieldAt(ElementRow(n));
              host().ShowStatus(QStringLiteral("Дата ") + Module1::Quoted(typed) + QStringLiteral(" поля ") +
                                Module1::Quoted(f ? f->sC : QString()) +
                                QStringLiteral(" не прочитана, в поле осталась дата ") +
                                kept.toString(QStringLiteral("dd.MM.yyyy")) + u'.');
            });
          });
          // The menu's paste is the window's, as Ctrl+V, and tells as it does.
          QObject::connect(p, &DatePicker::MenuPaste, router, [this, p] {
            Guarded([&] {
              if (!host().FieldMenuPaste(*this, p)) p->PasteDate(QGuiApplication::clipboard()->text());
            });
          });
        }
      } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        route(c, &QCheckBox::toggled, &FormEngine::OnChClick, n);
      }
    }
  }
  // The grids' events go to the grid editing, read when each event comes, so
  // that the window may install it after the grids exist.
  for (const auto& [n, w] : controls.Members(ControlFamily::FG)) {
    auto* grid = qobject_cast<platform::FlexGrid*>(w);
    if (!grid || grid->property(kRoutedProperty).toBool()) continue;
    grid->setProperty(kRoutedProperty, true);
    const auto to = [this, router, grid, n = n](auto signal, void (GridEvents::*handler)(int)) {
      QObject::connect(grid, signal, router, [this, handler, n] {
        Guarded([&] {
          if (gridEvents) (gridEvents->*handler)(n);
        });
      });
    };
    to(&platform::FlexGrid::Click, &GridEvents::FG_Click);
    to(&platform::FlexGrid::EnterCell, &GridEvents::FG_EnterCell);
    to(&platform::FlexGrid::LeaveCell, &GridEvents::FinishCellEdit);
    to(&platform::FlexGrid::RowColChange, &GridEvents::MarkModifiedOnGridMove);
    to(&platform::FlexGrid::SelChange, &GridEvents::MarkModifiedOnGridSelect);
    to(&platform::FlexGrid::Scroll, &GridEvents::HideEditorOnGridScroll);
    QObject::connect(grid, &platform::FlexGrid::TypedKey, router, [this, n = n](QWidget*& editor) {
      Guarded([&] {
        if (gridEvents) gridEvents->EditorForTypedKey(n, editor);
      });
    });
    QObject::connect(grid, &platform::FlexGrid::KeyDown, router, [this, n = n](int& keyCode, int shift) {
      Guarded([&] {
        if (gridEvents) gridEvents->HandleGridKey(n, keyCode, shift);
      });
    });
  }
}

// ---------------------------------------------------------- text fields

void FormEngine::OnTextChange(int n) {
  QWidget* w = Элемент(n, kRoleValue);
  if (!w || !takeValue(w)) return;
  react(*this, bLoading ? kMarkModified | kCaption : kAllSteps);
}

void FormEngine::OnTextMChange(int n) { OnTextChange(n); }

void FormEngine::OnTextLostFocus(int n) {
  const FieldDescriptor* f = fieldAt(ElementRow(n));
  // The path of a browse field is kept as chosen, blanks included; so is a
  // password, whose blanks are part of it.
  if (!f || f->sE == kBrowseKind || profile().passwordKinds.contains(f->sE)) return;
  if (QWidget* w = Элемент(n, kRoleValue)) cleanText(w);
}

void FormEngine::OnTextMLostFocus(int n) {
  if (QWidget* w = Элемент(n, kRoleValue)) cleanText(w);
}

void FormEngine::OnTextKeyDown(int n, int keyCode, int shift) {
  // A multi-line box takes Enter as a new line.
  if (enterKey(keyCode, shift) && qobject_cast<QLineEdit*>(Элемент(n, kRoleValue))) FocusNextField(n);
  else host().TextKeyDown(*this, n, keyCode, shift);
}

// --------------------------------------------------------- combo fields

void FormEngine::OnCmChange(int n) {
  auto* combo = qobject_cast<QComboBox*>(Элемент(n, kRoleValue));
  if (!combo) return;
  // An item being made current raises Click right after; that takes it.
  if (combo->currentIndex() >= 0 && combo->currentIndex() != seenIndex(combo)) return;
  if (!takeValue(combo) || bLoading) return;
  react(*this, kAllSteps);
}

void FormEngine::OnCmClick(int n) {
  auto* combo = qobject_cast<QComboBox*>(Элемент(n, kRoleValue));
  const FieldDescriptor* f = fieldAt(ElementRow(n));
  if (!combo || !f) return;
  const bool itemChosen = combo->currentIndex() >= 0;
  if (!f->idCS.isEmpty() && combo->currentText() == Module1::kSearchItem) {
    // The search writes its choice quietly; the reaction follows here once.
    {
      const bool wasLoading = bLoading;
      bLoading = true;
      const QSignalBlocker quiet(combo);
      const QString before = combo->property(kSeenValueProperty).toString();
      Guarded([&] { Module1::SearchClassifierForCombo(combo, f->sC, f->idCS, QString(), dictionary, before); });
      bLoading = wasLoading;
    }
    // Cancelled, or an entry the list does not show: the field keeps its value.
    if (combo->currentIndex() < 0 || combo->currentText() == Module1::kSearchItem) {
      restoreSeenValue(combo);
      return;
    }
  }
  if (!takeValue(combo)) return;
  // No item current: the text was emptied with the list, a change like typing.
  if (!itemChosen && bLoading) return;
  react(*this, kAllSteps);
}

void FormEngine::OnCmKeyDown(int n, int keyCode, int shift) {
  if (enterKey(keyCode, shift)) FocusNextField(n);
}

void FormEngine::OnCmLostFocus(int n) {
  auto* combo = qobject_cast<QComboBox*>(Элемент(n, kRoleValue));
  if (!combo) return;
  cleanText(combo);
  const QVariant tag = combo->property(page::kTagProperty);
  const int most = tag.isValid() ? tag.toInt() : -1;
  if (most < 0) return;
  // A text longer than the field is kept: typing cannot make one, and one
  // from the file or a paste is cut by the export, which names the cut.
  react(*this, kXmlParams);
}

void FormEngine::OnCmGotFocus(int n) {
  const FieldDescriptor* f = fieldAt(ElementRow(n));
  auto* combo = qobject_cast<QComboBox*>(Элемент(n, kRoleValue));
  if (!f || !combo || f->sI != kGroupField) return;
  const int row = НомерЗакладки(kGroupsTable);
  auto* groups = row < 0 ? nullptr : qobject_cast<platform::FlexGrid*>(Элемент(row, kRoleValue));
  if (!groups) return;
  // Entering the field only offers the groups: its value stays, and the
  // document is not marked modified.
  const QString text = combo->currentText();
  {
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (!Module1::IsGridEmptyOrDash(groups)) {
      for (int r = 1; r < groups->Rows(); ++r) {
        const QString id = groups->TextMatrix(r, 1);
        if (!id.isEmpty() && id != QStringLiteral("-")) combo->addItem(id);
      }
    }
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (combo->currentIndex() < 0) combo->setEditText(text);
  }
  rememberValue(combo);
}

// ------------------------------------------------- check boxes and dates

void FormEngine::OnChClick(int n) {
  auto* box = qobject_cast<QCheckBox*>(Элемент(n, kRoleValue));
  const FieldDescriptor* f = fieldAt(ElementRow(n));
  if (!box || !f || !takeValue(box)) return;
  if (bLoading) {
    if (f->sI == kOneFolderSetting) {
      bool refresh = false;
      ApplyOneFolderSetting(refresh);
    }
    return;
  }
  react(*this, kAllSteps);
  host().CheckBoxClicked(*this, n);
  if (f->sI == kWidthsSetting) {
    // Ticked: the widths saved in the layout file; cleared: the defaults.
    bool force = true;
    bool keepSaved = box->isChecked();
    if (keepSaved) ЗагрузитьНастройкиТаблиц();
    FitGridColumnWidths(-1, force, keepSaved);
  } else if (f->sI == kOneFolderSetting) {
    bool refresh = true;
    ApplyOneFolderSetting(refresh);
  }
}

void FormEngine::OnChKeyDown(int n, int keyCode, int shift) {
  if (enterKey(keyCode, shift)) FocusNextField(n);
}

void FormEngine::OnDTKeyDown(int n, int keyCode, int shift) {
  if (enterKey(keyCode, shift)) FocusNextField(n);
}

void FormEngine::OnDTChange(int n) {
  QWidget* w = Элемент(n, kRoleValue);
  if (!w || !takeValue(w)) return;
  react(*this, kMarkModified | kCaption);
}

}  // namespace engine
