/*
 * Routes the record editor window's keys, toolbar buttons and menu items to commands on its form
 * engine, grid editing, clipboard and symbol helpers. The constructor installs the grid editing as
 * the engine's grid event handler, and the destructor removes it only if it is still installed.
 * CreateToolbar must run first: it adds every button hidden, along with the declarant type menu,
 * and ShowToolbarButtons reveals them later; until then button and the declarant methods return
 * early. Every toolbar and menu click runs inside engine::Guarded. Every button, and each key in
 * kCommandKeys, holds a TypedDateCommand around its command. The declarant type is whichever menu
 * item is checked.
 */
#include "recordeditor/record_commands.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "app/module1_text.h"
#include "app/openers.h"
#include "app/toolbar_icons.h"
#include "dialogs/frm_sim.h"
#include "document/table_defaults.h"
#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "engine/loading_guard.h"
#include "engine/typed_date_command.h"
#include "platform/grid/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/ui.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_page.h"
#include "sections/tab_defaults.h"

namespace recordeditor {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

// One toolbar entry: a null tip makes it a separator that still carries the key as its name, and
// separatorAfter adds an unnamed separator after the entry.
struct ButtonRow {
  const char* key;
  const char* tip;
  const char* icon;  // freedesktop icon name
  bool separatorAfter;
};

// The toolbar's buttons, in their order.
constexpr ButtonRow kButtons[] = {
    {"New", "Создать (Ctrl+N)", "document-new", false},
    {"Clear", "Очистить все поля", "edit-clear", false},
    {"Save", "Сохранить (Ctrl+S)", "document-save", false},
    {"SaveClose", "Сохранить и закрыть", "document-save-as", false},
    {"keySepDecl", nullptr, nullptr, false},
    {"keyDeclarant", "Вид заявителя", "avatar-default", true},
    {"Copy", "Копировать (Ctrl+C)", "edit-copy", false},
    {"Paste", "Вставить (Ctrl+V)", "edit-paste", false},
    {"Undo", "Отменить (Ctrl+Z)", "edit-undo", true},
    {"RAdd", "Добавить раздел", "tab-new", false},
    {"RDel", "Удалить раздел", "edit-delete", true},
    {"RowAdd", "Вставить строку", "list-add", false},
    {"RowDel", "Удалить строку", "list-remove", true},
    {"Calculate", "Рассчитать / заполнить (F9)", "accessories-calculator", false},
    {"keyCopyXML", "Копировать из...", "emblem-documents", false},
    {"keySim", "Вставить символ", "accessories-character-map", false},
    {"keyRed", "Редактировать", "document-properties", true},
    {"Help", "Руководство пользователя (F1)", "help-contents", false},
    {"keyPod", "Вкл/выкл. панель информации", "dialog-information", false},
};

// The declarant types, in the order of their menu items.
// The types the record builds for them: Person, Organization, Governance, ForeignOrganization.
const char* const kDeclarantKinds[] = {"Физическое лицо", "Юридическое лицо",
                                       "Орган государственной власти (местного самоуправления)",
                                       "Иностранное юридическое лицо"};

bool IsCellEditor(const QWidget* w) { return editing::GridEditing::IsCellEditor(w); }

// The keys of Form_KeyDown's commands, which work on a date being typed
// (TypedDateCommand); Escape, BackSpace, Delete and Insert alone edit a grid
// or a field, or close the window.
struct CommandKey {
  // The key code, with letters given as their upper-case character; shift must equal the modifier
  // mask exactly (1 Shift, 2 Ctrl); paste is handed to TypedDateCommand.
  int code;
  int shift;
  bool paste;
};
// Ctrl+Insert and Ctrl+C copy, Ctrl+V and Shift+Insert paste (paste true), and Ctrl+S and
// Shift+F12 save; F9 and F1 need no modifier.
constexpr CommandKey kCommandKeys[] = {
    {platform::vbkey::F1 + 8, 0, false},  // F9
    {platform::vbkey::F1, 0, false},
    {platform::vbkey::Insert, 2, false},
    {'C', 2, false},
    {'V', 2, true},
    {'S', 2, false},
    {platform::vbkey::Insert, 1, true},
    {platform::vbkey::F1 + 11, 1, false},  // Shift+F12
};

// Linear search with an exact modifier match, so Ctrl+Shift+C (mask 3) finds nothing.
const CommandKey* FindCommandKey(int code, int shift) {
  for (const CommandKey& k : kCommandKeys)
    if (k.code == code && k.shift == shift) return &k;
  return nullptr;
}

}  // namespace

// Members initialise in declaration order (e_, grids_, clipboard_), so e_ is bound before grids_
// uses it and grids_ exists before clipboard_ takes it.
RecordCommands::RecordCommands(frmMDMulti& window)
    : w_(window), e_(window.Engine()), grids_(e_, this), clipboard_(e_, grids_), symbols_(e_) {
  e_.gridEvents = &grids_;
}

RecordCommands::~RecordCommands() {
  // Clears the engine's pointer only while it still points here, so a handler another owner
  // installed afterwards stays in place.
  if (e_.gridEvents == &grids_) e_.gridEvents = nullptr;
}

// Separators carry names too, so a separator key also returns its action; returns null before
// CreateToolbar or once the toolbar is gone, because toolbar_ is a QPointer.
QAction* RecordCommands::button(const QString& key) const {
  if (!toolbar_) return nullptr;
  for (QAction* a : toolbar_->actions())
    if (a->objectName() == key) return a;
  return nullptr;
}

void RecordCommands::CreateToolbar(QToolBar* toolbar) {
  toolbar_ = toolbar;
  // The menu is parented to the toolbar and dies with it, after which the QPointer opf_ reads
  // null.
  opf_ = new QMenu(toolbar);
  opf_->setObjectName(QStringLiteral("ОПФ"));
  // The item index is the declarant type, and the first item (a person) starts out checked.
  for (int i = 0; i < 4; ++i) {
    QAction* item = opf_->addAction(QString::fromUtf8(kDeclarantKinds[i]));
    item->setObjectName(QStringLiteral("ОПФ1_%1").arg(i));
    item->setCheckable(true);
    item->setChecked(i == 0);
    QObject::connect(item, &QAction::triggered, opf_, [this, i, item] {
      engine::Guarded([&] {
        // Example: clicking an unchecked item makes Qt check it, this line unchecks it again, and
        // SetDeclarantKind checks it. Clicking the checked item makes Qt uncheck it, this line
        // rechecks it, and SetDeclarantKind returns at once, so the tick never vanishes.
        item->setChecked(!item->isChecked());  // Qt has toggled it already: the command decides
        SetDeclarantKind(i);
      });
    });
  }
  for (const ButtonRow& row : kButtons) {
    const QString key = QString::fromUtf8(row.key);
    QAction* a = nullptr;
    // A row without a tip becomes a separator; it gets the row key as its name below, so
    // ShowToolbarButtons can hide "keySepDecl".
    if (!row.tip) {
      a = toolbar->addSeparator();
    } else {
      const QString tip = QString::fromUtf8(row.tip);
      a = toolbar->addAction(Module1::ButtonIcon(key, QString::fromLatin1(row.icon)), tip);
      a->setToolTip(tip);
      // key is captured by value, so the lambda keeps it after the loop variable is gone.
      QObject::connect(a, &QAction::triggered, toolbar, [this, key] { engine::Guarded([&] { Toolbar1_ButtonClick(key); }); });
    }
    a->setObjectName(key);
    if (key == QStringLiteral("keyPod")) a->setCheckable(true);
    // Clicking the button itself clears all fields through Toolbar1_ButtonClick; the three menu
    // items go to Toolbar1_ButtonMenuClick instead.
    if (key == QStringLiteral("Clear")) {
      auto* menu = new QMenu(toolbar);
      const auto item = [&](const char* itemKey, const char* caption) {
        QAction* m = menu->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(itemKey);
        m->setObjectName(k);
        QObject::connect(m, &QAction::triggered, menu, [this, k] { engine::Guarded([&] { Toolbar1_ButtonMenuClick(k); }); });
      };
      item("keyClear", "Очистить все поля");
      menu->addSeparator();
      item("keyClearPrint", "Очистить поля для печатного документа");
      item("keyClearXML", "Очистить поля для XML-документа");
      a->setMenu(menu);
      // MenuButtonPopup keeps the main part of the button clickable, and only its arrow opens the
      // menu.
      if (auto* b = qobject_cast<QToolButton*>(toolbar->widgetForAction(a)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (row.separatorAfter) toolbar->addSeparator();
    // This hides only the row's own action; the trailing separator added just above stays visible.
    a->setVisible(false);
  }
}

void RecordCommands::ShowToolbarButtons(bool keyRed, bool declarant, bool fourDeclarantKinds) {
  if (!toolbar_) return;
  // Kept for ShowDeclarantKind and SetDeclarantKind, which limit the valid type index to 3 or to 1
  // by it.
  fourKinds_ = fourDeclarantKinds;
  for (QAction* a : toolbar_->actions()) {
    const QString key = a->objectName();
    // Every other action is shown, including the unnamed trailing separators, whose key is empty.
    bool shown = true;
    if (key == QStringLiteral("keyRed")) shown = keyRed;
    else if (key == QStringLiteral("keySepDecl") || key == QStringLiteral("keyDeclarant")) shown = declarant;
    // The copy from another record is not part of the record editor: its button would do nothing.
    else if (key == QStringLiteral("keyCopyXML")) shown = false;
    a->setVisible(shown);
  }
  if (opf_) {
    const QList<QAction*> items = opf_->actions();
    // Items 2 and 3 appear only in a four-type record; a two-type record offers items 0 and 1.
    for (int i = 2; i < items.size(); ++i) items[i]->setVisible(fourKinds_);
  }
}

// ---------------------------------------------------------------- keys

void RecordCommands::certificateKey(int& keyCode) {
  QWidget* focus = ActiveControl();
  auto* box = qobject_cast<QLineEdit*>(focus);
  // Negative when the focused widget is not an engine element; only then is the row lookup
  // skipped.
  const int n = e_.ЭлементНомер(focus);
  const int row = n < 0 ? -1 : engine::ElementRow(n);
  // Acts only on a non-empty line edit whose field key is "МПСертификат"; any other key goes on to
  // the control.
  if (!box || row < 0 || row >= static_cast<int>(e_.fields.size()) ||
      e_.fields[static_cast<size_t>(row)].sI != QStringLiteral("МПСертификат") || box->text().isEmpty())
    return;
  // Either answer takes the key: "Нет" must not delete a character after all.
  keyCode = 0;
  // Yes clears the whole text at once, not a single character.
  if (platform::Ui::message(&w_, QStringLiteral("Удалить сертификат?"), MsgIcon::Question, MsgButtons::YesNo) ==
      MsgAnswer::Yes)
    box->clear();
}

// The same table Form_KeyDown uses to decide whether to open a TypedDateCommand.
bool RecordCommands::IsCommandKey(int keyCode, int shift) { return FindCommandKey(keyCode, shift) != nullptr; }

void RecordCommands::Form_KeyDown(int& keyCode, int shift) {
  using namespace platform::vbkey;
  const bool gridActive = grids_.ActiveGrid() != nullptr;
  // Modifiers are compared exactly, so Alt and any combined mask reach none of the branches and
  // the key goes on to the control.
  constexpr int kNone = 0, kShift = 1, kCtrl = 2;
  const int code = keyCode;
  const auto take = [&] { keyCode = 0; };
  // It is built only for command keys and is held until the function returns, so it spans the
  // whole command.
  std::optional<engine::TypedDateCommand> typed;
  if (const CommandKey* k = FindCommandKey(code, shift)) typed.emplace(w_, ActiveControl(), k->paste);
  if (shift == kNone) {
    switch (code) {
      case Escape:
        // An edit in a cell editor is taken back first; the next Escape closes.
        take();
        // TakeEditBack returns true when it undid a cell edit; otherwise this Escape closes the
        // window.
        if (!grids_.TakeEditBack(ActiveControl())) w_.close();
        return;
      case F1 + 8:  // F9
        // In settings mode F9 is not taken and passes on to the control.
        if (w_.SettingsMode()) return;
        take();
        Расчет();
        return;
      case F1: take(); Module1::OpenUserGuide(); return;
      case Back: certificateKey(keyCode); return;
      // In a grid the key is taken only when the row delete changed the grid or asked the user,
      // while bDelKey is set either way.
      case Delete:
        if (gridActive) {
          if (УдалитьСтроку(true)) take();
          grids_.bDelKey = true;
          return;
        }
        certificateKey(keyCode);
        return;
      // Outside a grid Insert is left to the control.
      case Insert:
        if (!gridActive) return;
        take();
        ВставитьСтроку();
        return;
      default: return;
    }
  }
  if (shift == kCtrl) {
    switch (code) {
      // Ctrl+Insert falls through to the Ctrl+C copy.
      case Insert:
      case 'C': take(); CopyToClipboard(); return;
      case 'V':
        take();
        // Ctrl+V pastes with insert false, whereas Shift+Insert and the Paste button use true.
        Вставить(false);
        // Qt sends no character after a taken key: the control's own paste runs here.
        clipboard_.ControlOwnPaste(ActiveControl());
        return;
      case 'S': take(); w_.SaveAndClose(false); return;
      default: return;
    }
  }
  // Any other Shift key goes on to the control.
  if (shift == kShift) {
    if (code == Insert) {
      take();
      Вставить(true);
    } else if (code == F1 + 11) {  // F12
      take();
      w_.SaveAndClose(false);
    }
  }
}

// ------------------------------------------------------------- buttons

void RecordCommands::Toolbar1_ButtonClick(const QString& key) {
  // Unlike keys, every button opens a TypedDateCommand; only "Paste" opens it as a paste.
  const engine::TypedDateCommand typed(w_, ActiveControl(), key == QStringLiteral("Paste"));
  if (key == QStringLiteral("New")) {
    // The record's edits are wiped only after the ask-to-save.
    if (w_.СохранитьСпросить() == kAnswerCancel) return;
    // The loading guard is held until the branch ends, so it covers the whole new-file build.
    engine::LoadingGuard loading(e_);
    recordeditor::СоздатьФайл(w_);
  } else if (key == QStringLiteral("Clear")) {
    ClearFields(w_, kClearAll);
  } else if (key == QStringLiteral("Save")) {
    w_.SaveAndClose(false);
  } else if (key == QStringLiteral("SaveClose")) {
    w_.SaveAndClose(true);
  } else if (key == QStringLiteral("keyDeclarant")) {
    QAction* a = button(key);
    QWidget* b = a && toolbar_ ? toolbar_->widgetForAction(a) : nullptr;
    // Opens the menu at the button's bottom-left corner, mapped to screen coordinates.
    if (opf_ && b) opf_->popup(b->mapToGlobal(QPoint(0, b->height())));
  } else if (key == QStringLiteral("Copy")) {
    CopyToClipboard();
  } else if (key == QStringLiteral("Paste")) {
    Вставить(true);
  } else if (key == QStringLiteral("Undo")) {
    engine::FormEngine::UndoEdit(ActiveControl());
  } else if (key == QStringLiteral("RAdd")) {
    QString section;
    e_.ДобавитьРаздел(section, false);
  } else if (key == QStringLiteral("RDel")) {
    QString section;
    e_.DeleteSection(section);
  } else if (key == QStringLiteral("RowAdd")) {
    ВставитьСтроку();
  } else if (key == QStringLiteral("RowDel")) {
    УдалитьСтроку(false);
  } else if (key == QStringLiteral("Calculate")) {
    Расчет();
  } else if (key == QStringLiteral("keyCopyXML")) {
    CopyFrom();
  } else if (key == QStringLiteral("keySim")) {
    InsertSymbol();
  } else if (key == QStringLiteral("keyRed")) {
    // In a grid cell editor this opens the row's nested record and then removes the combo;
    // anywhere else the window edits the record in focus.
    if (IsCellEditor(ActiveControl())) {
      EditGridRecord();
      e_.УбратьКомбо();
    } else {
      w_.EditFocusedRecord();
    }
  } else if (key == QStringLiteral("Help")) {
    Module1::OpenUserGuide();
  } else if (key == QStringLiteral("keyPod")) {
    // Qt has already toggled the button's check state when the layout is rerun here.
    e_.Form_Resize();
  }
}

void RecordCommands::Toolbar1_ButtonMenuClick(const QString& key) {
  // Any other key does nothing.
  if (key == QStringLiteral("keyClear")) ClearFields(w_, kClearAll);
  else if (key == QStringLiteral("keyClearPrint")) ClearFields(w_, kClearPrinted);
  else if (key == QStringLiteral("keyClearXML")) ClearFields(w_, kClearElectronic);
}

// ------------------------------------------------------------ commands

void RecordCommands::CopyToClipboard() { clipboard_.CopyToClipboard(ActiveControl()); }

void RecordCommands::Вставить(bool insert) { clipboard_.Вставить(ActiveControl(), insert); }

// asked is set when grids_ prompted the user, so a refused deletion still counts as taking the
// key.
bool RecordCommands::УдалитьСтроку(bool fromKey) {
  bool asked = false;
  const bool changed = grids_.УдалитьСтроку(fromKey, &asked);
  return changed || asked;
}

void RecordCommands::ВставитьСтроку() { grids_.ВставитьСтроку(false, nullptr); }

void RecordCommands::InsertSymbol() { symbols_.InsertSymbol(ActiveControl(), &frmSim::Choose); }

// Nothing happens when the focus is a cell editor or an engine element; otherwise the user is
// asked to choose a field first.
void RecordCommands::CopyFrom() {
  QWidget* focus = ActiveControl();
  if (IsCellEditor(focus) || e_.ЭлементНомер(focus) >= 0) return;
  platform::Ui::message(QStringLiteral("Сначала выберите показатель для копирования."), MsgIcon::Exclamation);
}

// Returns 0 when there is no menu or nothing is ticked, so an unticked menu reads as a person.
int RecordCommands::DeclarantKind() const {
  if (!opf_) return 0;
  const QList<QAction*> items = opf_->actions();
  for (int i = 0; i < items.size(); ++i)
    if (items[i]->isChecked()) return i;
  return 0;
}

void RecordCommands::ShowDeclarantKind(int index) {
  if (!opf_) return;
  const QList<QAction*> items = opf_->actions();
  // An index above the record's range ticks nothing: in a two-type record index 2 leaves all four
  // unticked, and so does -1.
  for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i == index && i <= (fourKinds_ ? 3 : 1));
  // The tooltip names the item even when the tick was refused for range; an index outside the menu
  // clears it.
  if (QAction* b = button(QStringLiteral("keyDeclarant")))
    b->setToolTip(index >= 0 && index < items.size() ? QStringLiteral("Вид заявителя: ") + items[index]->text() : QString());
}

void RecordCommands::SetDeclarantKind(int index) {
  if (!opf_) return;
  const QList<QAction*> items = opf_->actions();
  // Choosing the type already ticked does nothing, so the record is not told again and the page is
  // not laid out again.
  if (index >= 0 && index < items.size() && items[index]->isChecked()) return;
  const int last = fourKinds_ ? 3 : 1;
  // Out-of-range choices fall back to a person; for example, index 3 in a two-type record becomes
  // 0.
  if (index < 1 || index > last) index = 0;
  ShowDeclarantKind(index);
  if (RecordIo* io = w_.Io()) io->SetDeclarantType(w_, index);
  // The page shows the fields of the chosen type from its top.
  e_.iLastElem = 0;
  // The scroll bar is optional; when it exists it returns to the top along with iLastElem.
  if (e_.VS1) e_.VS1->setValue(0);
  QString key = e_.state.sRazdCur;
  int copy = e_.state.iVklCur;
  // LayoutPage gets local copies of the current section key and copy number.
  e_.LayoutPage(key, copy);
}

void RecordCommands::СохранитьЛист(const QString& sectionKey, const QString& firstKey, const QString& lastKey) {
  sections::СохранитьЛист(e_, sectionKey, firstKey, lastKey, sections::sTabl());
}

void RecordCommands::ЗагрузитьЛист(const QString& sectionKey, const QString& firstKey, const QString& lastKey) {
  document::ЗагрузитьЛист(e_, sectionKey, firstKey, lastKey);
}

// ---------------------------------------------------------- EditingHost

QString RecordCommands::RememberedLineWidth() const { return w_.sTxtLineW; }
void RecordCommands::RememberLineWidth(const QString& text) { w_.sTxtLineW = text; }
// The window's focus widget, which may be null; every caller here copes with null through
// qobject_cast or the element lookup.
QWidget* RecordCommands::ActiveControl() const { return w_.focusWidget(); }
QString RecordCommands::WindowCaption() const { return w_.windowTitle(); }

void RecordCommands::FillCmU2(QComboBox* combo, int c) {
  if (!combo || c < 0 || c >= static_cast<int>(e_.columns.size())) return;
  // Only columns of kind 5 are filled; for any other kind the list stays as it is.
  if (engine::WholeNumber(e_.columns[static_cast<size_t>(c)].ICm) != 5) return;
  // q is the field row of the grid being edited; its key must be "ОУСведенияОЧастях".
  const int q = e_.FGIndex < 0 ? -1 : engine::ElementRow(e_.FGIndex);
  if (q < 0 || q >= static_cast<int>(e_.fields.size()) ||
      e_.fields[static_cast<size_t>(q)].sI != QStringLiteral("ОУСведенияОЧастях"))
    return;
  // The number field and the boundaries table of the same copy.
  const int copyBase = e_.FGIndex - q;
  const int numberRow = e_.НомерЗакладки(QStringLiteral("ОУНомерЗемУч"));
  const int boundsRow = e_.НомерЗакладки(QStringLiteral("ОУГраницыЗемУч"));
  auto* bounds = qobject_cast<platform::FlexGrid*>(e_.Элемент(copyBase + boundsRow, engine::kRoleValue));
  // Row 0 of the boundaries grid is its header, so the grid needs at least one data row.
  if (numberRow < 0 || boundsRow < 0 || !bounds || bounds->Rows() < 2) return;
  int contours = 0;
  for (int r = 1; r < bounds->Rows(); ++r)
    if (bounds->TextMatrix(r, 3).trimmed().startsWith(QStringLiteral("Контур"))) ++contours;
  const QString number = e_.ElementText(copyBase + numberRow);
  combo->clear();
  // At least one item is added. Example: number "12" with 2 contours gives "12/чзу1" and
  // "12/чзу2"; with no contours it gives only "12/чзу1".
  for (int i = 1; i <= std::max(contours, 1); ++i)
    combo->addItem((number + QStringLiteral("/чзу") + QString::number(i)).trimmed());
}

}  // namespace recordeditor
