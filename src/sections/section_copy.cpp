/*
 * Copies a field, or all fields, of the tab shown from another copy of the same multiple section,
 * which the user picks through chooser_. CopyFrom decides between one element and the whole tab
 * and lists the source tabs. It then passes each field row to copyRow, which sends grids to
 * copyGrid and plain fields to copyValue. Grids whose column 1 holds row numbers of a parent grid
 * stay consistent through state shared for one run: shifts_ carries how far parent rows moved, and
 * askNested asks about nested grids ahead of time, storing answers in asked_ and refusals in
 * refused_. ControlValue and SetControlValue convert between widgets and text.
 */
#include "sections/section_copy.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <algorithm>
#include <utility>

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "sections/active_control.h"
#include "sections/style_columns.h"

namespace sections {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::Ui;

const QString kChooseField = QStringLiteral("Сначала выберите показатель для копирования.");
const QString kSingle = QStringLiteral("Копирование не предусмотрено, так как раздел не является множественным.");
const QString kCancelled = QStringLiteral("Копирование отменено.");
const QString kNoRows = QStringLiteral("Нет строк для копирования!");
const QString kNotCopied = QStringLiteral("К сожалению, копирование данного реквизита не предусмотрено.");
const QString kAskSingle = QStringLiteral("Поле уже заполнено. \"Да\" - очистить поле, \"Нет\" - не выполнять копирование.");
const QString kAskExtend = QStringLiteral(
    "Поле уже заполнено. \"Да\" - очистить поле, \"Нет\" - дозаписать поле, \"Отмена\" - не выполнять копирование.");
const QString kAskFields = QStringLiteral(
    "Выберите действие для уже заполненных полей: \"Да\" - очищать поля, \"Нет\" - дозаписывать поля, \"Отмена\" - "
    "не выполнять копирование полей.");

const QString kGrid = QStringLiteral("Таблица");

// Grid fields copy row by row. Cleaned values pass through CleanCellText, Raw ones are taken as
// they are, and None kinds cannot be copied.
enum class Group { Grid, Cleaned, Raw, None };

Group groupOf(const QString& kind) {
  if (kind == kGrid) return Group::Grid;
  if (kind == QStringLiteral("Текст") || kind == QStringLiteral("ТекстДата") || kind == QStringLiteral("Комбо") ||
      kind == QStringLiteral("Дата"))
    return Group::Cleaned;
  if (kind == QStringLiteral("Обзор") || kind == QStringLiteral("Исправить")) return Group::Raw;
  return Group::None;
}

bool isDisabledText(const engine::FieldDescriptor& f) {
  return f.sE == QStringLiteral("Текст") && f.red == QStringLiteral("1");
}

// A filled target of these kinds is replaced, never extended.
bool isSingleValue(const engine::FieldDescriptor& f) {
  return f.sE == QStringLiteral("Дата") || f.sE == QStringLiteral("Исправить") || isDisabledText(f);
}

QString valueOf(const QWidget* control, Group group) {
  const QString raw = ControlValue(control);
  // Only Cleaned kinds are cleaned, so both the filled test and the copied value of "Обзор" and
  // "Исправить" fields use their raw text.
  return group == Group::Cleaned ? Module1::CleanCellText(raw, true) : raw;
}

// The questions about a filled target: "Нет" (extend, append) has the
// focus, so that Enter never clears what the user has already entered.
MsgAnswer askFilled(const QString& text) {
  platform::MessageRequest r;
  r.text = text;
  r.icon = MsgIcon::Question;
  r.buttons = MsgButtons::YesNoCancel;
  r.defaultAnswer = MsgAnswer::No;
  return Ui::message(std::move(r));
}

// The question about a filled grid, named by its caption.
MsgAnswer askGrid(const engine::FieldDescriptor& f) {
  return askFilled(QStringLiteral("Таблица \"") + f.sC +
                   QStringLiteral("\" уже заполнена. \"Да\" - очистить таблицу, \"Нет\" - добавить строки в "
                                  "конец таблицы, \"Отмена\" - не выполнять копирование."));
}

// A row number grown by shift; a text that names no row stays as it is.
QString shifted(const QString& number, int shift) {
  const int n = engine::NestedRowNumber(number);
  // "3" with shift 5 gives "8"; when NestedRowNumber gives 0 or less, the text is kept unchanged.
  return n > 0 ? QString::number(n + shift) : number;
}

SectionCopy::Answer toAnswer(MsgAnswer a) {
  using A = SectionCopy::Answer;
  // Any answer other than Yes or No counts as Cancel.
  return a == MsgAnswer::Yes ? A::Yes : a == MsgAnswer::No ? A::No : A::Cancel;
}

}  // namespace

QString ControlValue(const QWidget* control) {
  if (auto* t = qobject_cast<const QLineEdit*>(control)) return t->text();
  if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
  if (auto* m = qobject_cast<const QPlainTextEdit*>(control)) return platform::BoxText(m);
  // Dates come out as dd.MM.yyyy. Any other widget, or nullptr, gives an empty text.
  if (auto* d = qobject_cast<const QDateEdit*>(control)) return d->date().toString(QStringLiteral("dd.MM.yyyy"));
  return {};
}

bool HoldsValue(const QWidget* control) {
  return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
         qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QDateEdit*>(control);
}

void SetControlValue(QWidget* control, const QString& value) {
  if (auto* t = qobject_cast<QLineEdit*>(control)) {
    t->setText(value);
  } else if (auto* c = qobject_cast<QComboBox*>(control)) {
    if (c->isEditable()) {
      c->setEditText(value);
    } else if (const int i = c->findText(value); i >= 0 || value.isEmpty()) {
      c->setCurrentIndex(i);
    }
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(control)) {
    m->setPlainText(value);
  } else if (auto* d = qobject_cast<QDateEdit*>(control)) {
    // A text that DateOfText cannot read leaves the date unchanged.
    if (const QDate date = Module1::DateOfText(value); date.isValid())
      d->setDate(date);
  }
}

void SectionCopy::CopyFrom(bool focusedFieldOnly, QWidget* focus) {
  if (!e_.TS1 || e_.TS1->currentIndex() < 0) return;
  QWidget* active = ActiveControl(focus);
  int element = engine::kNoElement;
  bool all = false;
  // With no focus, the grid edited last (e_.FGIndex) is taken. With none either, the run covers
  // all fields unless only the focused field was asked for.
  if (!active) {
    element = e_.FGIndex;
    all = element < 0 && !focusedFieldOnly;
  } else if (IsFloatingEditor(active)) {
    element = e_.FGIndex;
  } else if (active == e_.TS1 && !focusedFieldOnly) {
    all = true;
  } else {
    element = e_.ЭлементНомер(active);
    all = element < 0 && !focusedFieldOnly;
  }
  if (!all && element < 0) {
    Ui::message(kChooseField, MsgIcon::Exclamation);
    return;
  }

  const int tab = e_.TS1->currentIndex();
  const QString tabKey = e_.TabKey(tab);
  const QString tabCaption = e_.TS1->tabText(tab);
  const int s = e_.НомерРаздела(tabKey);
  if (s < 0) return;
  if (!e_.sections[static_cast<size_t>(s)].bRazdMnog) {
    Ui::message(kSingle, MsgIcon::Exclamation);
    return;
  }

  std::vector<SourceItem> items;
  // Sources are the other tabs of the same section key; a tab with the same caption as the shown
  // one is left out.
  for (int t = 0; t < e_.TS1->count(); ++t)
    if (e_.TabKey(t) == tabKey && e_.TS1->tabText(t) != tabCaption) items.emplace_back(e_.TS1->tabText(t), e_.TabInstanceAt(t));
  if (items.empty()) {
    Ui::message(QStringLiteral("Копирование не выполнено, так как не найдены другие вкладки раздела \"") +
                    e_.sections[static_cast<size_t>(s)].sRazdT + QStringLiteral("\"."),
                MsgIcon::Exclamation);
    return;
  }
  const QString caption =
      QStringLiteral("Копировать") + (all ? QStringLiteral(" все поля") : QString()) + QStringLiteral(" из раздела...");
  // Without a chooser_ nothing is chosen, and the run ends as cancelled.
  const std::optional<int> chosen = chooser_ ? chooser_(caption, QStringLiteral("Выберите раздел из списка:"), items)
                                             : std::nullopt;
  if (!chosen) {
    e_.host().ShowStatus(kCancelled);
    return;
  }
  const int source = *chosen;
  // The target is always the tab shown: a field or grid of another instance
  // (the grid edited last on another tab) is not copied into, so the source
  // never changes.
  const int target = e_.TabInstanceAt(tab);
  if (source == target) return;

  std::vector<int> rows;
  // All mode copies every field row of this section key, in descriptor order.
  if (all) {
    for (int r = 0; r < static_cast<int>(e_.fields.size()); ++r)
      if (e_.fields[static_cast<size_t>(r)].sR == tabKey) rows.push_back(r);
  } else {
    const int row = engine::ElementRow(element);
    // A single field outside the shown section gives no row, so nothing is copied.
    if (row < static_cast<int>(e_.fields.size()) && e_.fields[static_cast<size_t>(row)].sR == tabKey)
      rows.push_back(row);
  }

  // The question about filled fields comes before any field is written, so
  // that Cancel leaves every plain field as it was.
  Answer fieldsAnswer = Answer::Unset;
  if (all && anyFilledExtendable(rows, target))
    fieldsAnswer = toAnswer(askFilled(kAskFields));

  // The state that links nested grids is rebuilt for each run. parents_ maps a nested grid's row
  // to its parent's row, runRows_ holds the rows being copied, and shifts_, asked_ and refused_
  // collect what earlier rows of the run decided.
  parents_ = engine::NestedGridParents(e_.fields);
  runRows_ = std::set<int>(rows.begin(), rows.end());
  shifts_.clear();
  asked_.clear();
  refused_.clear();
  for (int row : rows) {
    e_.УбратьКомбо();
    // A false from copyRow ends the run; rows already copied stay.
    if (!copyRow(row, source, target, all, fieldsAnswer)) break;
  }
  e_.УбратьКомбо();
}

bool SectionCopy::anyFilledExtendable(const std::vector<int>& rows, int target) {
  for (int row : rows) {
    const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
    const Group group = groupOf(f.sE);
    // Only plain fields that would be asked about count. Grid and None kinds are left out, and
    // single-value kinds are replaced without the shared question.
    if (group != Group::Cleaned && group != Group::Raw) continue;
    if (isSingleValue(f)) continue;
    const QWidget* w = e_.Элемент(engine::ElementIndex(target, row), engine::kRoleValue);
    if (w && !valueOf(w, group).isEmpty()) return true;
  }
  return false;
}

bool SectionCopy::copyRow(int row, int source, int target, bool all, Answer& fieldsAnswer) {
  const Group group = groupOf(e_.fields[static_cast<size_t>(row)].sE);
  if (group == Group::Grid) return copyGrid(row, source, target, all);
  if (group == Group::None) {
    // In all mode an uncopyable kind is passed over silently.
    if (all) return true;
    Ui::message(kNotCopied, MsgIcon::Exclamation);
    return false;
  }
  return copyValue(row, source, target, all, fieldsAnswer);
}

bool SectionCopy::copyGrid(int row, int source, int target, bool all) {
  auto* from = GridOf(e_, engine::ElementIndex(source, row));
  auto* to = GridOf(e_, engine::ElementIndex(target, row));
  // A missing grid, or a target with fewer than two rows (header only), is passed over without a
  // message.
  if (!from || !to || to->Rows() < 2) return true;
  if (Module1::IsGridEmptyOrDash(from)) {
    if (all) return true;
    Ui::message(kNoRows, MsgIcon::Exclamation);
    return false;
  }
  // A nested grid that askNested refused earlier in the run is left as it is.
  if (refused_.count(row)) return true;
  // Rows that name rows of the grid above by number keep naming the same
  // objects: shifted as those rows were, or left when the tab holds them
  // under the same numbers already.
  int shift = 0;
  if (const auto parent = parents_.find(row); parent != parents_.end()) {
    if (const auto placed = shifts_.find(parent->second); placed != shifts_.end()) {
      shift = placed->second;
    } else if (!sameObjects(GridOf(e_, engine::ElementIndex(source, row)), parent->second, source, target)) {
      Ui::message(QStringLiteral("Таблица \"") + e_.fields[static_cast<size_t>(row)].sC +
                      QStringLiteral("\" не скопирована: ее строки ссылаются на номера строк таблицы \"") +
                      e_.fields[static_cast<size_t>(parent->second)].sC +
                      QStringLiteral("\", а в этой вкладке под этими номерами другие объекты. Скопируйте обе "
                                     "таблицы вместе."),
                  MsgIcon::Exclamation);
      return all;
    }
  }
  MsgAnswer answer = MsgAnswer::Ok;  // no question: the target holds no data
  if (!Module1::IsGridEmptyOrDash(to)) {
    const auto early = asked_.find(row);
    // A nested grid whose question askNested already put, while its parent was copied, reuses that
    // answer instead of asking twice.
    answer = early != asked_.end() ? early->second : askGrid(e_.fields[static_cast<size_t>(row)]);
    if (answer == MsgAnswer::Cancel) {
      if (all) return true;
      e_.host().ShowStatus(kCancelled);
      return false;
    }
  }
  // A refusal by askNested leaves this grid untouched but lets the run go on.
  if (!askNested(row, source, target, answer)) return true;
  if (answer == MsgAnswer::Yes) e_.ОчиститьТаблицу(to);
  const bool append = answer == MsgAnswer::No;
  const int cols = std::min(from->Cols(), to->Cols());
  int first = 1;
  to->setRedraw(false);
  for (int r = 1; r < from->Rows(); ++r) {
    // Unless appending, the first source row goes into the target's last row and each further row
    // adds one; appending adds a row for every source row. Example: appending 3 rows to a grid of
    // 4 rows (header and 3) puts them in rows 4 to 6.
    if (append || r > 1) to->setRows(to->Rows() + 1);
    const int t = to->Rows() - 1;
    if (r == 1) first = t;
    for (int c = 1; c < cols; ++c) {
      // Only column 1, the parent row number that a nested grid holds, is shifted.
      to->setTextMatrix(t, c, c == 1 && shift ? shifted(from->TextMatrix(r, c), shift) : from->TextMatrix(r, c));
      if (IsStyleCaption(to->TextMatrix(0, c))) ПокраситьЯчейку(to, t, c);
    }
  }
  to->setRedraw(true);
  // Recorded for nested grids copied later. In the example first is 4, so shift 3 makes a nested
  // row naming source row 2 name row 5, where that row now lies.
  shifts_[row] = first - 1;
  int element = engine::kNoElement;
  e_.ПронумероватьСтроки(to, element);
  e_.host().SetNoSave(true);
  e_.host().ЗаголовокОкна();
  return true;
}

bool SectionCopy::askNested(int row, int source, int target, MsgAnswer answer) {
  // Checks every nested grid of this grid before it is written, so a refusal leaves both grids as
  // they were.
  for (const auto& [nested, parent] : parents_) {
    if (parent != row) continue;
    auto* from = GridOf(e_, engine::ElementIndex(source, nested));
    auto* to = GridOf(e_, engine::ElementIndex(target, nested));
    // An empty nested target holds no numbers to keep in step.
    if (!to || Module1::IsGridEmptyOrDash(to)) continue;
    if (!runRows_.count(nested) || !from || Module1::IsGridEmptyOrDash(from)) {
      // Not copied: its rows stay and name the rows of grid row by number,
      // which a clearing fills with the source's objects.
      if (answer != MsgAnswer::Yes || sameObjects(to, row, source, target)) continue;
      const QString& caption = e_.fields[static_cast<size_t>(row)].sC;
      const QString& nestedCaption = e_.fields[static_cast<size_t>(nested)].sC;
      Ui::message(QStringLiteral("Таблица \"") + caption + QStringLiteral("\" не скопирована: строки таблицы \"") +
                      nestedCaption +
                      QStringLiteral("\" ссылаются на номера ее строк, а после очистки под этими номерами будут "
                                     "другие объекты, поэтому таблицу \"") +
                      caption + QStringLiteral("\" нужно либо дополнить (\"Нет\"), либо очистить вместе с таблицей \"") +
                      nestedCaption + QStringLiteral("\"."),
                  MsgIcon::Exclamation);
      return false;
    }
    const MsgAnswer own = askGrid(e_.fields[static_cast<size_t>(nested)]);
    // Stored so that copyGrid reuses this answer when the nested grid's own row comes.
    asked_[nested] = own;
    // Rows kept beside objects replaced, or cleared beside objects kept,
    // would name other objects than their own.
    if ((answer == MsgAnswer::Yes && own != MsgAnswer::Yes) || (answer == MsgAnswer::No && own == MsgAnswer::Yes)) {
      // The nested grid is marked refused, so its own row is passed over later.
      refused_.insert(nested);
      Ui::message(QStringLiteral("Таблицы \"") + e_.fields[static_cast<size_t>(row)].sC + QStringLiteral("\" и \"") +
                      e_.fields[static_cast<size_t>(nested)].sC +
                      QStringLiteral("\" не скопированы: строки второй таблицы ссылаются на номера строк первой, "
                                     "поэтому обе таблицы нужно либо очистить (\"Да\"), либо дополнить (\"Нет\")."),
                  MsgIcon::Exclamation);
      return false;
    }
  }
  return true;
}

// Every nonempty row of rows that names parent row n needs row n to exist in both parent grids, to
// be filled in the source's parent, and to be equal in each shared column. A row naming 2 fails
// when row 2 differs in any shared column.
bool SectionCopy::sameObjects(const platform::FlexGrid* rows, int parent, int source, int target) {
  const auto* from = GridOf(e_, engine::ElementIndex(source, parent));
  const auto* to = GridOf(e_, engine::ElementIndex(target, parent));
  if (!rows || !from || !to) return false;
  const int cols = std::min(from->Cols(), to->Cols());
  for (int r = 1; r < rows->Rows(); ++r) {
    if (Module1::IsGridRowEmpty(rows, r)) continue;
    const int n = engine::NestedRowNumber(rows->TextMatrix(r, 1));
    if (n == 0) continue;  // names no row here or there
    if (n >= from->Rows() || n >= to->Rows() || Module1::IsGridRowEmpty(from, n)) return false;
    for (int c = 1; c < cols; ++c)
      if (from->TextMatrix(n, c) != to->TextMatrix(n, c)) return false;
  }
  return true;
}

bool SectionCopy::copyValue(int row, int source, int target, bool all, Answer& fieldsAnswer) {
  const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
  const Group group = groupOf(f.sE);
  const int toIndex = engine::ElementIndex(target, row);
  QWidget* to = e_.Элемент(toIndex, engine::kRoleValue);
  const QWidget* from = e_.Элемент(engine::ElementIndex(source, row), engine::kRoleValue);
  if (!to || !from) return true;

  QString current = valueOf(to, group);
  bool extend = false;
  if (!current.isEmpty()) {
    if (isSingleValue(f)) {
      // A single-value field is replaced without asking in all mode. On its own it is asked with
      // Yes or No, and No cancels.
      if (!all && Ui::message(kAskSingle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        e_.host().ShowStatus(kCancelled);
        return false;
      }
    } else if (all) {
      // Asked here only when the question was not put before the run.
      if (fieldsAnswer == Answer::Unset)
        fieldsAnswer = toAnswer(askFilled(kAskFields));
      extend = fieldsAnswer == Answer::No;
    } else {
      const Answer answer = toAnswer(askFilled(kAskExtend));
      if (answer == Answer::Cancel) {
        e_.host().ShowStatus(kCancelled);
        return false;
      }
      extend = answer == Answer::No;
    }
  }
  // After Cancel to the fields question no plain field of the run changes.
  if (all && fieldsAnswer == Answer::Cancel) return true;

  const QString value = valueOf(from, group);
  if (extend) {
    current = current.trimmed();
    // Extending joins with ", " unless the kept text already ends with a comma: "a, b " and "c"
    // give "a, b, c". An empty source value leaves the trimmed text.
    if (!value.isEmpty() && !current.endsWith(u',')) current += QStringLiteral(", ");
  } else {
    current.clear();
  }
  SetControlValue(to, current + value);
  // The paired field of a "Исправить" or disabled "Текст" field is copied along, without a
  // question.
  copyCompanion(row, source, target);
  e_.host().SetNoSave(true);
  e_.host().ЗаголовокОкна();
  return true;
}

void SectionCopy::copyCompanion(int row, int source, int target) {
  const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
  int companion = -1;
  if (isDisabledText(f)) {
    // A disabled text pairs with the nearest "Исправить" row above it, and a "Исправить" row with
    // the nearest disabled text below it.
    for (int r = row - 1; r >= 0 && companion < 0; --r)
      if (e_.fields[static_cast<size_t>(r)].sE == QStringLiteral("Исправить")) companion = r;
  } else if (f.sE == QStringLiteral("Исправить")) {
    for (int r = row + 1; r < static_cast<int>(e_.fields.size()) && companion < 0; ++r)
      if (isDisabledText(e_.fields[static_cast<size_t>(r)])) companion = r;
  }
  if (companion < 0) return;
  const QWidget* from = e_.Элемент(engine::ElementIndex(source, companion), engine::kRoleValue);
  QWidget* to = e_.Элемент(engine::ElementIndex(target, companion), engine::kRoleValue);
  // The companion takes the source's raw value, replacing what it held.
  if (from && to) SetControlValue(to, ControlValue(from));
}

}  // namespace sections
