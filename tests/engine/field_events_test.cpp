// The field handlers through the real engine offscreen: values written into
// the field controls, focus moves and keys reach them as the user's would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QLabel>
#include <QTabBar>
#include <QWheelEvent>
#include <functional>

#include "common/scripted_ui.h"
#include "engine/dictionary_combo.h"
#include "engine/form_engine.h"
#include "engine_test_support.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"

namespace {

using engine::FormEngine;
using engine::kRoleBrowse;
using engine::kRoleCaption;
using engine::kRoleValue;
using platform::SettingsStore;

class Host : public engine::FormHost {
 public:
  bool noSave = false;
  int marks = 0;      // NoSave set
  int captions = 0;   // caption redrawn
  int xmlParams = 0;  // XML file-name parameters taken
  bool NoSave() const override { return noSave; }
  void SetNoSave(bool modified) override {
    noSave = modified;
    if (modified) ++marks;
  }
  void ЗаголовокОкна() override { ++captions; }
  void запомнитьПараметрыXML() override { ++xmlParams; }
  void Clear() {
    noSave = false;
    marks = captions = xmlParams = 0;
  }
};

class FieldEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entering a tab of an absent section asks nothing.
    SettingsStore::set(SettingsStore::kUser, QStringLiteral("QNewPart"), QStringLiteral("0"));
    area.resize(1000, 700);
    e.BuildDescriptors();
    e.CreatePageWidgets(&area);
    e.CreateCellEditors(&area);
    e.СоздатьФайл();
    host.Clear();
  }
  void TearDown() override { Module1::SetClassifierOpener({}); }

  // Element of the field of key in instance 1 (its field row).
  int element(const char* key) { return e.НомерЗакладки(QString::fromUtf8(key)); }
  template <class W>
  W* field(const char* key) {
    auto* w = qobject_cast<W*>(e.Элемент(element(key), kRoleValue));
    EXPECT_NE(w, nullptr) << key;
    return w;
  }
  void ShowPage() {
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  }
  static void Leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
  }
  static void Enter(QWidget* w) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
  }
  void SelectTab(const char* key) { e.SelectTab(e.LastTabOf(QString::fromUtf8(key))); }

  testing_ui::ScriptedUi ui;
  Host host;
  QWidget area;
  FormEngine e{engine::MainWindowProfile(), &host};
};

// What one event runs: how often NoSave was set, the caption redrawn and
// the XML file-name parameters taken.
struct Reactions {
  int marks;
  int captions;
  int xmlParams;
  bool operator==(const Reactions&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Reactions& r) {
  return os << "{" << r.marks << ", " << r.captions << ", " << r.xmlParams << "}";
}

TEST_F(FieldEvents, LoadingFlagSuppressesPartOfTheReaction) {
  struct Case {
    const char* event;
    std::function<void(int round)> act;  // a new value each round
    Reactions idle;
    Reactions loading;
  };
  const QDate today = QDate::currentDate();
  const std::vector<Case> cases = {
      {"Text Change", [&](int i) { field<QLineEdit>("ТЛДокУстанНомер")->setText(QString::number(i)); },
       {1, 1, 1}, {1, 1, 0}},
      {"TextM Change", [&](int i) { field<QPlainTextEdit>("СОМодель")->setPlainText(QString::number(i)); },
       {1, 1, 1}, {1, 1, 0}},
      {"Cm Change", [&](int i) { field<QComboBox>("ТЛОКод")->setEditText(QString::number(i)); },
       {1, 1, 1}, {0, 0, 0}},
      {"Cm Click", [&](int i) { field<QComboBox>("ТЛПКод")->setCurrentIndex(1 + i); },
       {1, 1, 1}, {1, 1, 1}},
      {"DT Change", [&](int i) { field<QDateEdit>("ТЛОДатаВыгрузки")->setDate(today.addDays(i + 1)); },
       {1, 1, 0}, {1, 1, 0}},
      {"Ch Click", [&](int) { field<QCheckBox>("XMLПодписьВключать")->toggle(); },
       {1, 1, 1}, {0, 0, 0}},
      {"Cm LostFocus, with a maximum length", [&](int) { Leave(field<QComboBox>("ТЛОКод")); },
       {0, 0, 1}, {0, 0, 1}},
      {"Cm LostFocus, without one", [&](int) { Leave(field<QComboBox>("ТЛПКод")); },
       {0, 0, 0}, {0, 0, 0}},
      {"Text LostFocus, clean text", [&](int) { Leave(field<QLineEdit>("ТЛДокУстанНомер")); },
       {0, 0, 0}, {0, 0, 0}},
  };
  int round = 0;
  for (const Case& c : cases) {
    for (const bool loading : {false, true}) {
      SCOPED_TRACE(std::string(c.event) + (loading ? ", loading" : ""));
      host.Clear();
      e.bLoading = loading;
      c.act(++round);
      e.bLoading = false;
      EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), loading ? c.loading : c.idle);
    }
  }
}

TEST_F(FieldEvents, OnlyAChangedValueMarksTheDocumentModified) {
  ShowPage();
  auto* text = field<QLineEdit>("XMLВложПапка");
  auto* combo = field<QComboBox>("ТЛОКод");
  auto* date = field<QDateEdit>("ТЛОДатаВыгрузки");
  auto* check = field<QCheckBox>("XMLПодписьВключать");
  text->setText(QStringLiteral("Images"));
  combo->addItems({QStringLiteral("К1"), QStringLiteral("К2")});
  combo->setCurrentIndex(1);
  host.Clear();

  // Focusing each field and moving the caret about.
  for (QWidget* w : std::initializer_list<QWidget*>{text, combo, date, check}) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_End);
  }
  QTest::keyClick(date, Qt::Key_Left);
  // (Leaving the code field takes the XML file-name parameters again.)
  EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), (Reactions{0, 0, 1}));
  EXPECT_FALSE(host.noSave);

  // A value written again: the typed text chosen as an item, a box
  // rewritten with its own text.
  combo->setEditText(QStringLiteral("К1"));
  EXPECT_EQ(host.marks, 1);
  combo->setCurrentIndex(0);
  EXPECT_EQ(combo->currentText(), QStringLiteral("К1"));
  EXPECT_EQ(host.marks, 1);
  auto* model = field<QPlainTextEdit>("СОМодель");
  model->setPlainText(QStringLiteral("модель"));
  host.Clear();
  model->setPlainText(QStringLiteral("модель"));
  EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), (Reactions{0, 0, 0}));

  // A typed character does.
  text->setFocus();
  QTest::keyClick(text, Qt::Key_S);
  EXPECT_EQ(text->text(), QStringLiteral("Imagess"));
  EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), (Reactions{1, 1, 1}));
  EXPECT_TRUE(host.noSave);
}

TEST_F(FieldEvents, LeavingAFieldCleansItsText) {
  struct Case {
    const char* key;
    QString typed;
    QString left;
    int marks;
  };
  const std::vector<Case> cases = {
      {"ТЛДокУстанНомер", QStringLiteral("  два   слова  "), QStringLiteral("два слова"), 1},
      {"ТЛДокУстанНомер", QStringLiteral("два слова"), QStringLiteral("два слова"), 0},
      {"ТЛДокУстанНомер", QStringLiteral("- -"), QStringLiteral("-"), 1},
      {"ТЛДокУстанНомер", QStringLiteral("-"), QStringLiteral("-"), 0},
      // A browse field keeps its path as chosen.
      {"ШБТитульный", QStringLiteral("  шаблон.ott"), QStringLiteral("  шаблон.ott"), 0},
      // A line break at the end goes; those inside stay.
      {"СОМодель", QStringLiteral("строка 1\nстрока 2\n"), QStringLiteral("строка 1\nстрока 2"), 1},
      {"ТЛОФИО", QStringLiteral(" Иванов  И.И. "), QStringLiteral("Иванов И.И."), 1},
      // A combo's maximum length limits typing only: a longer text the
      // program set stays whole, for the export to cut and name.
      {"ТЛОКод", QStringLiteral("123456789012345"), QStringLiteral("123456789012345"), 0},
      {"ТЛОКод", QStringLiteral("123456789012"), QStringLiteral("123456789012"), 0},
      {"ТЛОКод", QStringLiteral("    "), QString(), 1},
      {"ТЛПКод", QString(300, u'ж'), QString(300, u'ж'), 0},
      // Cleaned, not cut: one write.
      {"СОГруппа", QStringLiteral(" Группа-номер-12345"), QStringLiteral("Группа-номер-12345"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " '" + c.typed.toStdString() + "'");
    QWidget* w = e.Элемент(element(c.key), kRoleValue);
    ASSERT_NE(w, nullptr);
    if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(c.typed);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(c.typed);
    else if (auto* t = qobject_cast<QComboBox*>(w)) t->setEditText(c.typed);
    host.Clear();
    Leave(w);
    EXPECT_EQ(e.ElementText(element(c.key)), c.left);
    EXPECT_EQ(host.marks, c.marks);
  }
}

TEST_F(FieldEvents, EnterMovesToTheNextFieldSkippingHeadings) {
  ShowPage();
  struct Case {
    const char* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* to;  // nullptr: the focus stays
  };
  const std::vector<Case> cases = {
      // Two headings between them.
      {"XMLПутьКФайлу", Qt::Key_Return, Qt::NoModifier, "ТЛОКод"},
      {"ТЛОКод", Qt::Key_Enter, Qt::ShiftModifier, "ТЛОНаименование"},
      {"ТЛОНаименование", Qt::Key_Return, Qt::NoModifier, "ТЛОДатаВыгрузки"},
      {"ТЛОДатаВыгрузки", Qt::Key_Return, Qt::ControlModifier, "ТЛОДолжность"},
      {"XMLПодписьВключать", Qt::Key_Return, Qt::NoModifier, "XMLПапкаДляАрхива"},
      {"ТЛОДолжность", Qt::Key_Down, Qt::NoModifier, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    QWidget* from = e.Элемент(element(c.from), kRoleValue);
    ASSERT_TRUE(from && from->isVisible());
    from->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(from->hasFocus());
    QTest::keyClick(from, c.key, c.modifiers);
    QWidget* to = c.to ? e.Элемент(element(c.to), kRoleValue) : from;
    EXPECT_TRUE(to->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                 : std::string("no focus"));
  }
  EXPECT_EQ(e.VS1->value(), 0);
}

TEST_F(FieldEvents, EnterBelowThePageScrollsUntilTheNextFieldIsInView) {
  ShowPage();
  ASSERT_GT(e.VS1->maximum(), 0);
  const int last = e.iLastElem;
  // The field that follows the last row shown, headings passed over.
  int next = last + 1;
  while (e.fields[static_cast<size_t>(next)].sE == QStringLiteral("Разделитель")) ++next;
  QWidget* target = e.Элемент(next, kRoleValue);
  ASSERT_FALSE(target->isVisible());

  e.FocusNextField(last);
  EXPECT_GT(e.VS1->value(), 0);
  EXPECT_GE(e.iLastElem, next);
  EXPECT_TRUE(target->isVisible());
  EXPECT_TRUE(target->hasFocus());
}

TEST_F(FieldEvents, EnterInTheLastFieldOfAPageAtItsEndKeepsTheFocus) {
  ShowPage();
  e.VS1->setValue(e.VS1->maximum());
  auto* last = field<QLineEdit>("ТитулДопИнформация");
  ASSERT_EQ(e.iLastElem, element("ТитулДопИнформация"));
  last->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const int before = e.VS1->value();
  QTest::keyClick(last, Qt::Key_Return);
  EXPECT_TRUE(last->hasFocus());
  EXPECT_EQ(e.VS1->value(), before);
}

// A long dictionary offers "Найти..." first; the classifier search decides.
class ClassifierSearch : public FieldEvents {
 protected:
  void SetUp() override {
    FieldEvents::SetUp();
    combo = field<QComboBox>("ТЛПКод");
    ASSERT_EQ(combo->itemText(0), Module1::kSearchItem);
  }
  // Opens the search as the user does: by choosing its item.
  void ChooseSearch(std::optional<QString> answer) {
    Module1::SetClassifierOpener([this, answer](const Module1::ClassifierRequest& r) {
      requests.push_back(r);
      loadingDuringSearch = e.bLoading;
      return answer;
    });
    // As the list does: the item made current, then the choice reported.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
  }
  QComboBox* combo = nullptr;
  std::vector<Module1::ClassifierRequest> requests;
  bool loadingDuringSearch = false;
};

TEST_F(ClassifierSearch, CancelledSearchKeepsThePreviousValue) {
  combo->setCurrentIndex(5);
  const QString before = combo->currentText();
  host.Clear();
  ChooseSearch(std::nullopt);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].caption, QStringLiteral("Найти: ") + e.fields[static_cast<size_t>(element("ТЛПКод"))].sC);
  EXPECT_EQ(requests[0].sDialRez, QStringLiteral("dRegions"));
  EXPECT_EQ(combo->currentText(), before);
  EXPECT_EQ(combo->currentIndex(), 5);
  EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), (Reactions{0, 0, 0}));
  EXPECT_FALSE(e.bLoading);

  // A typed value that is no item is kept as well.
  combo->setEditText(QStringLiteral("свой текст"));
  host.Clear();
  ChooseSearch(std::nullopt);
  EXPECT_EQ(combo->currentText(), QStringLiteral("свой текст"));
  EXPECT_EQ(host.marks, 0);
}

TEST_F(ClassifierSearch, ChosenEntryBecomesTheValue) {
  const auto entry = std::find_if(e.dictionary.begin(), e.dictionary.end(), [](const engine::DictionaryEntry& d) {
    return d.sIdSpr == QStringLiteral("dRegions") && d.sTSpr.contains(QStringLiteral("Бурятия"));
  });
  ASSERT_NE(entry, e.dictionary.end());
  ChooseSearch(Module1::ClassifierNodeText(*entry, QStringLiteral("dRegions")));
  EXPECT_TRUE(loadingDuringSearch);
  EXPECT_FALSE(e.bLoading);
  EXPECT_EQ(combo->currentText(), Module1::ComboItemText(*entry, QStringLiteral("dRegions")));
  EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), (Reactions{1, 1, 1}));
}

TEST_F(FieldEvents, CheckBoxActsAsItselfNotAsTheFocusedField) {
  ShowPage();
  auto* oneFolder = field<QCheckBox>("МПВсеФайлыОдинПуть");
  auto* separate = field<QLineEdit>("МППутьФайлМП");
  auto* plan = field<QLineEdit>("МППутьПлана");
  ASSERT_FALSE(oneFolder->isChecked());
  // Another field has the focus while the program ticks the box.
  auto* focused = field<QLineEdit>("XMLВложПапка");
  focused->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(focused->hasFocus());

  oneFolder->setChecked(true);
  EXPECT_TRUE(separate->isReadOnly());
  EXPECT_FALSE(e.Элемент(element("МППутьФайлМП"), kRoleBrowse)->isEnabled());
  EXPECT_FALSE(plan->isReadOnly());
  EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), (Reactions{1, 1, 1}));

  // While loading the folder setting is still applied, nothing is marked.
  host.Clear();
  e.bLoading = true;
  oneFolder->setChecked(false);
  e.bLoading = false;
  EXPECT_FALSE(separate->isReadOnly());
  EXPECT_TRUE(plan->isReadOnly());
  EXPECT_EQ(host.marks, 0);
}

TEST_F(FieldEvents, ColumnWidthSettingRestoresDefaultOrSavedWidths) {
  auto* keepWidths = field<QCheckBox>("МПШиринаГраф");
  ASSERT_TRUE(keepWidths->isChecked());
  const auto column =
      std::find_if(e.columns.begin(), e.columns.end(), [](const engine::ColumnDescriptor& c) { return c.iWt > 0; });
  ASSERT_NE(column, e.columns.end());
  column->iWt = column->iWtStart + 7;  // as a resize leaves it

  // While loading nothing happens.
  e.bLoading = true;
  keepWidths->setChecked(false);
  e.bLoading = false;
  EXPECT_EQ(column->iWt, column->iWtStart + 7);

  keepWidths->setChecked(true);
  column->iWt = column->iWtStart + 7;
  keepWidths->setChecked(false);
  EXPECT_EQ(column->iWt, column->iWtStart);

  const engine_test::LayoutFile layout({{column->sZt, column->sRt, column->sIt, QStringLiteral("37")}});
  ASSERT_TRUE(layout.ok());
  keepWidths->setChecked(true);
  EXPECT_EQ(column->iWt, 37);
  EXPECT_TRUE(host.noSave);
}

TEST_F(FieldEvents, EnteringTheGroupFieldOffersTheGroupsQuietly) {
  auto* groups = field<platform::FlexGrid>("ГОГруппы");
  auto* group = field<QComboBox>("СОГруппа");
  ASSERT_GE(groups->Cols(), 2);
  const QStringList ids = {QStringLiteral("Г1"), QStringLiteral("-"), QString(), QStringLiteral("Г2"),
                           QStringLiteral("Г1")};
  groups->setRows(static_cast<int>(ids.size()) + 1);
  for (int r = 0; r < ids.size(); ++r) groups->setTextMatrix(r + 1, 1, ids[r]);

  struct Case {
    QString text;
    int current;
  };
  for (const Case& c : {Case{QStringLiteral("Г2"), 1}, Case{QStringLiteral("Другая"), -1}, Case{QString(), -1}}) {
    SCOPED_TRACE(c.text.toStdString());
    group->setEditText(c.text);
    host.Clear();
    Enter(group);
    QStringList items;
    for (int i = 0; i < group->count(); ++i) items << group->itemText(i);
    EXPECT_EQ(items, QStringList({"Г1", "Г2", "Г1"}));
    EXPECT_EQ(group->currentIndex(), c.current);
    EXPECT_EQ(group->currentText(), c.text);
    EXPECT_EQ(host.marks, 0);
  }

  // No identifier at all: the list stays empty, the text as it was.
  groups->setRows(2);
  groups->setTextMatrix(1, 1, QStringLiteral("-"));
  group->setEditText(QStringLiteral("Г9"));
  Enter(group);
  EXPECT_EQ(group->count(), 0);
  EXPECT_EQ(group->currentText(), QStringLiteral("Г9"));

  // Any other combo keeps its list.
  auto* other = field<QComboBox>("ТЛПКод");
  const int count = other->count();
  Enter(other);
  EXPECT_EQ(other->count(), count);
}

TEST_F(FieldEvents, ControlsOfAnAddedInstanceAreRoutedOnce) {
  QString key = QStringLiteral("Район");
  e.ДобавитьРаздел(key, true);
  e.ДобавитьРаздел(key, true);
  const int row = element("Рокруг");
  auto* second = qobject_cast<QComboBox*>(e.Элемент(engine::ElementIndex(2, row), kRoleValue));
  ASSERT_NE(second, nullptr);
  auto* first = qobject_cast<QComboBox*>(e.Элемент(row, kRoleValue));
  host.Clear();
  second->setEditText(QStringLiteral("округ 2"));
  first->setEditText(QStringLiteral("округ 1"));
  EXPECT_EQ((Reactions{host.marks, host.captions, host.xmlParams}), (Reactions{2, 2, 2}));
}

// ---- Tab, the wheel and the focus after a tab switch ----

std::string FocusName() {
  QWidget* f = QApplication::focusWidget();
  return f ? f->objectName().toStdString() : std::string("no focus");
}
// One notch of the wheel (down with a negative delta) over w.
void Wheel(QWidget* w, int delta) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &event);
}

TEST_F(FieldEvents, TabAndShiftTabFollowTheFieldTableWithinThePage) {
  ShowPage();
  struct Case {
    const char* from;
    bool back;       // Shift+Tab
    const char* to;
  };
  const std::vector<Case> cases = {
      {"XMLДопФайлы", false, "XMLВложПапка"},  // out of a grid
      {"XMLВложПапка", true, "XMLДопФайлы"},
      {"XMLПодписьВключать", false, "XMLПапкаДляАрхива"},  // a check box
      {"XMLПутьКФайлу", false, "ТЛОКод"},                 // two headings passed over
      {"ТЛОКод", true, "XMLПутьКФайлу"},
      {"ТЛОДатаВыгрузки", false, "ТЛОДолжность"},  // a date takes Tab for its parts no more
      {"ТЛОДолжность", true, "ТЛОДатаВыгрузки"},   // out of a combo box
      // The page wraps, scrolling to the other end.
      {"ТитулДопИнформация", false, "XMLДопФайлы"},
      {"XMLДопФайлы", true, "ТитулДопИнформация"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    QWidget* from = field<QWidget>(c.from);
    QWidget* to = field<QWidget>(c.to);
    ASSERT_TRUE(from && to);
    if (!from->isVisible()) e.VS1->setValue(e.VS1->maximum());  // the last field, brought into view
    from->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(from->hasFocus()) << FocusName();
    QTest::keyClick(from, c.back ? Qt::Key_Backtab : Qt::Key_Tab, c.back ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_TRUE(to->hasFocus()) << FocusName();
    EXPECT_TRUE(to->isVisible());
  }
  EXPECT_GT(e.VS1->value(), 0) << "the last wrap scrolled to the end";
}

TEST_F(FieldEvents, WheelOverThePageTurnsItsScrollBar) {
  ShowPage();
  ASSERT_GT(e.VS1->maximum(), 3);
  // As VS1 turns under the wheel itself: its rows a notch, within a page.
  const int notch = std::min({QApplication::wheelScrollLines(), e.VS1->pageStep(), e.VS1->maximum()});
  auto* caption = e.Элемент(element("XMLВложПапка"), kRoleCaption);
  ASSERT_TRUE(caption && caption->isVisible());
  Wheel(caption, -120);
  EXPECT_EQ(e.VS1->value(), notch);

  // Over a combo box the page turns and the value stays.
  auto* combo = field<QComboBox>("ТЛОДолжность");
  ASSERT_TRUE(combo && combo->isVisible());
  combo->addItems({QStringLiteral("первый"), QStringLiteral("второй")});
  combo->setCurrentIndex(0);
  const QString kept = combo->currentText();
  Wheel(combo, 120);
  EXPECT_EQ(e.VS1->value(), 0);
  EXPECT_EQ(combo->currentText(), kept);
}

TEST_F(FieldEvents, WheelOverAGridScrollsTheGrid) {
  ShowPage();
  auto* grid = field<platform::FlexGrid>("XMLДопФайлы");
  ASSERT_TRUE(grid && grid->isVisible());
  grid->setRows(40);
  QApplication::processEvents();  // the grid's scroll range follows its rows
  Wheel(grid->viewport(), -120);
  EXPECT_GT(grid->TopRow(), 1);
  EXPECT_EQ(e.VS1->value(), 0);
}

TEST_F(FieldEvents, FocusAfterATabSwitchIsOnThePage) {
  ShowPage();
  QWidget* outside = new QLineEdit(&area);  // as the toolbar's name box
  outside->show();
  field<QWidget>("ТЛОКод")->setFocus();
  e.SelectTab(1);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_NE(focus, outside);
  EXPECT_TRUE(e.Frame1->isAncestorOf(focus)) << FocusName();

  // A page whose fields cannot take the focus leaves it on the tab strip.
  e.SelectTab(e.LastTabOf(QStringLiteral("Район")));  // absent: its fields are disabled
  EXPECT_TRUE(e.TS1->hasFocus()) << FocusName();
}

TEST_F(FieldEvents, ACheckBoxInFocusShowsIt) {
  ShowPage();
  auto* box = field<QCheckBox>("XMLПодписьВключать");
  ASSERT_TRUE(box->isVisible());
  field<QWidget>("XMLВложПапка")->setFocus();
  const QImage without = box->grab().toImage();
  box->setFocus(Qt::OtherFocusReason);  // as Enter gives it, no Tab pressed in the window
  ASSERT_TRUE(box->hasFocus());
  EXPECT_NE(box->grab().toImage(), without);
}

}  // namespace
