// The tab switch and the section commands: adding, deleting and clearing an
// instance of a section.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

#include "app/grid_helpers.h"
#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

namespace engine {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::Ui;

constexpr int kMaxTabs = 255;

const QString kNotAdded = QStringLiteral("Невозможно добавить раздел.");
const QString kNotDeleted = QStringLiteral("Раздел не был удален.");
const QString kTabLimit =
    QStringLiteral("Невозможно добавить раздел, т.к. это превысит максимально допустимое количество разделов: 255.");
const QString kSingleInstance = QStringLiteral(
    "Невозможно добавить раздел, т.к. в документе этот раздел может быть только в одном экземпляре.");
const QString kInstanceLimit =
    QStringLiteral("Невозможно добавить раздел, т.к. это превысит максимально допустимое количество экземпляров раздела: ");
const QString kOnlyAdd = QStringLiteral("Этот раздел можно только добавить, но нельзя удалить.");
const QString kAskDelete = QStringLiteral("Удалить текущий раздел?");
const QString kMandatory = QStringLiteral("Этот раздел нельзя удалить, так как он является обязательным.");
const QString kOfferAdd = QStringLiteral(
    "Этот раздел не является обязательным в документе и заполняется по мере необходимости. Раздел необходимо "
    "сначала добавить кнопкой \"Добавить раздел\" в панели кнопок, а затем вводить его содержимое. Добавить раздел "
    "сейчас? Да/Нет, Отмена - не выводить больше это сообщение.");
const QString kQNewPart = QStringLiteral("QNewPart");

// Restores a flag of the section state when a command leaves, also early.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), kept_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = kept_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool kept_;
};

void clearValue(QWidget* w, const QString& kind) {
  if (kind == QStringLiteral("Дата")) {
    if (auto* d = qobject_cast<QDateEdit*>(w)) d->setDate(QDate::currentDate());
    return;
  }
  // Captions, separators and check boxes keep their state; a time picker
  // cannot be empty and keeps its value.
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->clear();
  else if (auto* e = qobject_cast<QTextEdit*>(w)) e->clear();
  else if (auto* e = qobject_cast<QComboBox*>(w)) {
    if (e->isEditable()) e->setEditText(QString());
    else e->setCurrentIndex(-1);
  }
}

}  // namespace

// ------------------------------------------------------------- the tabs

QString FormEngine::TabKey(int index) const {
  if (!TS1 || index < 0 || index >= TS1->count()) return QString();
  return TS1->tabData(index).toString();
}

int FormEngine::TabInstanceAt(int index) const {
  if (!TS1 || index < 0 || index >= TS1->count()) return 1;
  return SectionState::TabInstance(TS1->tabText(index));
}

int FormEngine::LastTabOf(const QString& key) const {
  if (!TS1) return -1;
  for (int i = TS1->count() - 1; i >= 0; --i)
    if (TS1->tabData(i).toString() == key) return i;
  return -1;
}

void FormEngine::ConnectTabStrip() {
  if (!TS1 || tabStripConnection_) return;
  tabStripConnection_ = QObject::connect(TS1, &QTabBar::currentChanged, TS1, [this](int index) {
    if (index < 0) return;
    Guarded([this] {
      TS1_BeforeClick();
      TS1_Click();
    });
  });
}

void FormEngine::SelectTab(int index) {
  if (!TS1 || index < 0 || index >= TS1->count()) return;
  TS1_BeforeClick();
  {
    // The switch runs below once, whether or not the selection changes.
    const QSignalBlocker block(TS1);
    TS1->setCurrentIndex(index);
  }
  TS1_Click();
}

void FormEngine::TS1_BeforeClick() {
  // The tab left is the one entered last: after the tabs were rebuilt the
  // strip's own selection may stand on another tab than the page shows.
  if (!VS1 || tabEnteredKey_.isEmpty()) return;
  const int s = НомерРаздела(tabEnteredKey_);
  const int n = std::max(tabEnteredInstance_, 1);
  if (s >= 0 && s < kSectionSlots && n <= kMaxInstances) state.SetVklVS(n, s, VS1->value());
}

void FormEngine::TS1_Click() {
  if (!TS1 || !VS1) return;
  const int index = TS1->currentIndex();
  if (index < 0) return;
  QString key = TabKey(index);
  int n = TabInstanceAt(index);
  const int s = НомерРаздела(key);

  УбратьКомбо();
  HideBrowseButtons();
  state.bRelayout = false;
  state.bLayoutAbsent = true;

  // Hide the tab left from the top, so that no row of it stays on the page.
  if (VS1->value() != 0) {
    state.bRelayout = true;
    LayoutPage(state.sRazdCur, state.iVklCur);
    VS1->setValue(0);
    state.bRelayout = false;
  }
  if (!state.sRazdCur.isEmpty() && key != state.sRazdCur) {
    LayoutPage(state.sRazdCur, state.iVklCur);
  } else if (key == state.sRazdCur && state.iVklCur != n) {
    state.bRelayout = true;
    LayoutPage(state.sRazdCur, state.iVklCur);
    state.bRelayout = false;
  }

  // Any remembered value must be settable; the layout sets the real range.
  VS1->setMinimum(0);
  VS1->setMaximum(static_cast<int>(fields.size()));

  const int remembered = state.iVklVS(n, s);
  if (key != state.sRazdCur || remembered == 0) {
    VS1->setValue(remembered);
    if (auto* frame = qobject_cast<QGroupBox*>(Frame1); frame && s >= 0 && s < static_cast<int>(sections.size()))
      frame->setTitle(sections[static_cast<size_t>(s)].sRazdC);
    LayoutPage(key, n);
    state.sRazdCur = key;
    state.iVklCur = n;
  } else {
    state.sRazdCur = key;
    state.iVklCur = n;
    const int before = VS1->value();
    VS1->setValue(remembered);  // its change handler lays the tab out
    if (VS1->value() == before) LayoutPage(state.sRazdCur, state.iVklCur);
  }
  tabEnteredKey_ = key;
  tabEnteredInstance_ = n;

  state.bLayoutAbsent = true;
  if (!state.bVklEst(n, s) && !state.bAddRazd) {
    int section = s;
    OfferToAddSection(section, n);
  }
  // Hiding the tab left has moved the focus off the page.
  FocusFirstField();
}

// ------------------------------------------------------------ commands

void FormEngine::ДобавитьРаздел(QString& key, bool silent) {
  if (!TS1) return;
  // The outcome of an earlier command must not stand for this one's.
  host().ShowStatus(QString());
  if (TS1->count() >= kMaxTabs) {
    if (!silent) Ui::message(kTabLimit, MsgIcon::Exclamation);
    return;
  }
  if (key.isEmpty()) key = TabKey(TS1->currentIndex());
  {
    const FlagScope noOffer(state.bAddRazd, true);
    SelectTab(LastTabOf(key));
  }

  const int s = sectionOfKey(key);
  if (s < 0) return;
  const SectionDescriptor& section = sections[static_cast<size_t>(s)];

  if (!section.bRazdMnog && state.bVklEst(1, s)) {
    host().ShowStatus(kNotAdded);
    Ui::message(kSingleInstance, MsgIcon::Exclamation);
    return;
  }
  if (state.iVklKol(s) >= kMaxInstances) {
    host().ShowStatus(kNotAdded);
    Ui::message(kInstanceLimit + QString::number(kMaxInstances) + u'.', MsgIcon::Exclamation);
    return;
  }

  const bool found = state.AnotherPresent(s, 0);
  if (state.iVklKol(s) == 0 || found) state.SetVklKol(s, section.bRazdMnog ? state.iVklKol(s) + 1 : 1);
  // With an instance present the new one takes the next slot; else the
  // instance whose tab is on the screen becomes present.
  const int n = found ? state.iVklKol(s) : TabInstanceAt(TS1->currentIndex());
  state.SetVklEst(n, s, true);

  if (found && state.iVklKol(s) >= 2) {
    state.bRelayout = true;
    LayoutPage(state.sRazdCur, state.iVklCur);
    state.bRelayout = false;
    BuildPage(true, s);
  } else {
    // The controls exist already (built for the tab); their combos get the
    // user's list items, those they hold already not twice.
    ОткрытьСписки(true, s, n);
  }

  // The instance made present becomes the current one, also when its tab
  // showed another number than the highest slot.
  state.iVklCur = n;
  LayoutPage(state.sRazdCur, state.iVklCur);

  host().SetNoSave(true);
  host().ЗаголовокОкна();
  host().ShowStatus(QStringLiteral("Раздел был добавлен."));

  const FlagScope noOffer(state.bAddRazd, true);
  SelectTab(LastTabOf(key));
}

void FormEngine::DeleteSection(QString& key) {
  if (!TS1) return;
  host().ShowStatus(QString());
  const bool asking = key.isEmpty();
  if (!asking) SelectTab(LastTabOf(key));

  const int index = TS1->currentIndex();
  const QString tabKey = TabKey(index);
  const int s = НомерРаздела(tabKey);
  const int n = TabInstanceAt(index);
  if (s < 0 || !state.bVklEst(n, s)) {
    if (asking) Ui::message(kOnlyAdd, MsgIcon::Exclamation);
    host().ShowStatus(kNotDeleted);
    return;
  }
  const SectionDescriptor& section = sections[static_cast<size_t>(s)];
  const bool another = state.AnotherPresent(s, n);

  // A section that cannot go is refused before the user is asked to confirm.
  if (section.bRazdObyaz && !another) {
    if (asking) Ui::message(kMandatory, MsgIcon::Exclamation);
    host().ShowStatus(kNotDeleted);
    return;
  }
  if (asking && Ui::message(kAskDelete, MsgIcon::Exclamation, MsgButtons::YesNo) != MsgAnswer::Yes) return;
  state.bLayoutAbsent = false;

  if (section.bRazdMnog && !another) {
    // The sole instance of a repeatable section keeps its tab, emptied and
    // shown disabled, so that it can be added again in place.
    state.SetVklEst(n, s, false);
    очиститьВкладку(tabKey, n);
    state.bLayoutAbsent = true;
    LayoutPage(state.sRazdCur, state.iVklCur);
    state.bLayoutAbsent = false;
    host().SetNoSave(true);
    host().ЗаголовокОкна();
    host().ShowStatus(QStringLiteral("Раздел удален."));
    FocusFirstField();
    return;
  }

  state.bRelayout = true;
  очиститьВкладку(tabKey, n);
  LayoutPage(state.sRazdCur, state.iVklCur);
  state.bRelayout = false;
  state.SetVklEst(n, s, false);
  BuildPage(true, -1);
  state.iVklCur -= 1;
  LayoutPage(state.sRazdCur, state.iVklCur);
  host().SetNoSave(true);
  host().ЗаголовокОкна();
  host().ShowStatus(QStringLiteral("Раздел удален."));
  SelectTab(LastTabOf(state.sRazdCur));
}

void FormEngine::очиститьВкладку(const QString& key, int n) {
  if (n < 1) return;
  for (const FieldDescriptor& f : fields) {
    if (f.sR != key) continue;
    const int row = НомерЗакладки(f.sI);
    if (row < 0) continue;
    const int element = ElementIndex(n, row);
    const QString& kind = fields[static_cast<size_t>(row)].sE;
    QWidget* w = Элемент(element, kRoleValue);
    if (!w) continue;
    if (kind == QStringLiteral("Таблица")) {
      auto* grid = qobject_cast<platform::FlexGrid*>(w);
      if (grid && !Module1::IsGridEmpty(grid)) ОчиститьТаблицу(grid);
      continue;
    }
    if (kind == QStringLiteral("Надпись") || kind == QStringLiteral("Разделитель") ||
        kind == QStringLiteral("ГалочкаДа") || kind == QStringLiteral("ГалочкаНет"))
      continue;
    clearValue(w, kind);
  }
}

void FormEngine::ОчиститьТаблицу(platform::FlexGrid* grid) {
  if (!grid) return;
  if (grid->Rows() > 2) grid->removeRowsAt(2, grid->Rows() - 2);
  {
    // Moving over the cells must not start the editing handlers.
    const QSignalBlocker quiet(grid);
    for (int c = 1; c < grid->Cols(); ++c) {
      grid->setTextMatrix(1, c, QString());
      grid->setCellPicture(1, c, QPixmap());
    }
    if (grid->Rows() > 1 && grid->Cols() > 1) {
      grid->setRow(1);
      grid->setCol(grid->Cols() - 1);
    }
  }
  int element = kNoElement;
  ПронумероватьСтроки(grid, element);
}

void FormEngine::OfferToAddSection(int& s, int& n) {
  if (n <= 0) n = 1;
  if (state.bVklEst(n, s)) return;
  using platform::SettingsStore;
  if (SettingsStore::get(SettingsStore::kUser, kQNewPart, QStringLiteral("1")) != QStringLiteral("1")) return;
  const MsgAnswer answer = Ui::message(kOfferAdd, MsgIcon::Information, MsgButtons::YesNoCancel);
  if (answer == MsgAnswer::Yes) {
    QString key;
    ДобавитьРаздел(key, false);
  } else {
    // Declined: no outcome of an earlier command stays in the status bar.
    host().ShowStatus(QString());
    if (answer == MsgAnswer::Cancel && !SettingsStore::set(SettingsStore::kUser, kQNewPart, QStringLiteral("0")))
      SettingsStore::ReportWriteFailure();
  }
}

}  // namespace engine
