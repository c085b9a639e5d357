// The page builder through the real engine offscreen: which instances get
// tabs and controls, and the fixed set-up of the controls and grid columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "engine/page_geometry.h"
#include "engine_test_support.h"
#include "page_test_support.h"
#include "platform/grid/flex_grid.h"

namespace {

using engine::ControlFamily;
using engine::ElementIndex;
using engine::kRoleBrowse;
using engine::kRoleCaption;
using engine::kRoleValue;
using page_test::MainPage;

// These helpers resolve keys through the engine and return -1 when a key is missing.
int row(page_test::Page& p, const char* key) { return p.engine->НомерЗакладки(QString::fromUtf8(key)); }
int section(page_test::Page& p, const char* key) { return p.engine->НомерРаздела(QString::fromUtf8(key)); }

// One scenario for section Район: how many instances it declares, which are present, and the tabs
// and built instances expected.
struct ShownCase {
  const char* name;
  int count;                 // iVklKol of "Район"
  std::vector<int> present;  // present instances of "Район"
  QStringList tabs;          // the tabs of "Район"
  std::vector<int> built;    // instances with controls
};

TEST(PageBuilder, ShownInstancesGetTabsAndControls) {
  // Even with no instance present, one tab and instance 1 are built. Instances after the first get
  // a " (n)" suffix, and when only instance 2 is present, only it gets a tab and controls.
  const std::vector<ShownCase> cases = {
      {"none present", 0, {}, {QStringLiteral("Район")}, {1}},
      {"1 and 3 present", 3, {1, 3}, {QStringLiteral("Район"), QStringLiteral("Район (3)")}, {1, 3}},
      {"only 2 present", 2, {2}, {QStringLiteral("Район (2)")}, {2}},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = MainPage();
    const int s = section(*p, "Район");
    // The state is reset before the count and the presence flags are set, so nothing from the
    // profile's defaults carries into the case.
    p->engine->state.ResetForNewDocument(p->engine->sections);
    p->engine->state.SetVklKol(s, c.count);
    for (int n : c.present) p->engine->state.SetVklEst(n, s, true);
    p->engine->BuildPage(false, 0);

    // Tabs are picked by their data, the section key, because their text carries the instance
    // suffix.
    QStringList tabs;
    for (int i = 0; i < p->engine->TS1->count(); ++i) {
      if (p->engine->TS1->tabData(i).toString() == QStringLiteral("Район")) tabs << p->engine->TS1->tabText(i);
    }
    EXPECT_EQ(tabs, c.tabs);
    // iRazdStart gives the section's first row, and a caption exists for that row only in built
    // instances.
    const int first = p->engine->iRazdStart[static_cast<size_t>(s)];
    for (int n = 1; n <= 3; ++n) {
      const bool built = std::find(c.built.begin(), c.built.end(), n) != c.built.end();
      EXPECT_EQ(p->At(n, first, kRoleCaption) != nullptr, built) << "instance " << n;
    }
  }
}

TEST(PageBuilder, TabsFollowSectionOrderWithTheirKeys) {
  auto p = MainPage();
  p->BuildNew();
  // One tab per section, in section order: the text comes from sRazdT and the data from sRazd.
  ASSERT_EQ(p->engine->TS1->count(), 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(p->engine->TS1->tabText(i), p->engine->sections[static_cast<size_t>(i)].sRazdT);
    EXPECT_EQ(p->engine->TS1->tabData(i).toString(), p->engine->sections[static_cast<size_t>(i)].sRazd);
  }
  // The tabs alone: no control is created.
  const size_t labels = p->engine->controls.Members(ControlFamily::Label).size();
  const int s = section(*p, "Район");
  p->engine->state.SetVklKol(s, 2);
  p->engine->state.SetVklEst(1, s, true);
  p->engine->state.SetVklEst(2, s, true);
  // With true and section -1, only the tabs are refreshed. The label count stays the same while
  // the new instance's tab appears.
  p->engine->BuildPage(true, -1);
  EXPECT_EQ(p->engine->controls.Members(ControlFamily::Label).size(), labels);
  EXPECT_TRUE(p->TabCaptions().contains(QStringLiteral("Район (2)")));
}

TEST(PageBuilder, FieldSetUp) {
  auto p = MainPage();
  // A browse field marked disabled: its button is greyed, its text box is not.
  p->engine->fields[static_cast<size_t>(row(*p, "XMLПапкаДляАрхива"))].red = QStringLiteral("1");
  p->BuildNew();

  EXPECT_FALSE(p->At(1, row(*p, "XMLПапкаДляАрхива"), kRoleBrowse)->isEnabled());
  EXPECT_TRUE(p->At(1, row(*p, "XMLПапкаДляАрхива"), kRoleValue)->isEnabled());
  auto* kladrButton = qobject_cast<QPushButton*>(p->At(1, row(*p, "ПутьККладр"), kRoleBrowse));
  ASSERT_NE(kladrButton, nullptr);
  EXPECT_TRUE(kladrButton->isEnabled());  // browse kind "12" is no disabled flag
  EXPECT_EQ(kladrButton->text(), QStringLiteral("Обзор..."));
  // Highlighted field: light yellow.
  EXPECT_EQ(p->At(1, row(*p, "ПутьККладр"), kRoleValue)->palette().color(QPalette::Base), QColor(255, 255, 192));

  // The maximum length of a combo in its tag, -1 for none.
  const struct {
    const char* key;
    int tag;
  } combos[] = {{"ТЛОКод", 12}, {"ТЛОНаименование", 255}, {"МПXMLПрефикс", -1}};
  // Each combo's tag property holds its maximum length, or -1 when it has none.
  for (const auto& c : combos) {
    QWidget* combo = p->At(1, row(*p, c.key), kRoleValue);
    ASSERT_NE(qobject_cast<QComboBox*>(combo), nullptr) << c.key;
    EXPECT_EQ(combo->property(engine::page::kTagProperty).toInt(), c.tag) << c.key;
  }

  // Check boxes and dates before any document value.
  EXPECT_TRUE(qobject_cast<QCheckBox*>(p->At(1, row(*p, "МПШиринаГраф"), kRoleValue))->isChecked());
  EXPECT_FALSE(qobject_cast<QCheckBox*>(p->At(1, row(*p, "МПВсеФайлыОдинПуть"), kRoleValue))->isChecked());
  EXPECT_EQ(qobject_cast<QDateEdit*>(p->At(1, row(*p, "ТЛОДатаВыгрузки"), kRoleValue))->date(), QDate::currentDate());
  // The mandatory mark stays part of the caption.
  EXPECT_EQ(qobject_cast<QLabel*>(p->At(1, row(*p, "ТЛОНаименование"), kRoleCaption))->text(),
            QStringLiteral("! Наименование организации отправителя"));
  // Every control starts hidden.
  for (const auto& [n, w] : p->engine->controls.Members(ControlFamily::Text)) ASSERT_TRUE(w->isHidden()) << n;
}

TEST(PageBuilder, GridColumnsTakeTheirSharesOfTheWidthBasis) {
  auto p = MainPage();
  // Basis 9000 twips: the area is 9000 + 975 twips wide.
  p->area->resize((9000 + 975) / 15, 700);
  // A column never shown gets no grid column.
  const std::optional<int> first = p->engine->НомерНачальныйТаблицы(QStringLiteral("XMLДопФайлыНов"), true);
  ASSERT_TRUE(first);
  p->BuildNew();
  auto* grid = qobject_cast<platform::FlexGrid*>(p->At(1, row(*p, "XMLДопФайлы"), kRoleValue));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->Cols(), 2);
  EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Путь к файлу или папке с файлами"));
  EXPECT_EQ(grid->ColWidth(1), 85 * 90);
  EXPECT_EQ(grid->ColWidth(0), 900);
  EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("1"));

  auto q = MainPage();
  // An iWt of -1 marks a column that is never shown, so that grid keeps only its fixed column.
  q->engine->columns[static_cast<size_t>(*first)].iWt = -1;
  q->BuildNew();
  auto* hidden = qobject_cast<platform::FlexGrid*>(q->At(1, row(*q, "XMLДопФайлыНов"), kRoleValue));
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->Cols(), 1);
}

TEST(PageBuilder, AbsentInstanceGridCaptionsAreGreyed) {
  auto p = MainPage();
  p->BuildNew();
  // "Район" has no present instance: its grid captions use the shadow colour.
  const int s = section(*p, "Район");
  const int first = p->engine->iRazdStart[static_cast<size_t>(s)];
  const int last = p->engine->iRazdStart[static_cast<size_t>(s) + 1];
  platform::FlexGrid* grid = nullptr;
  for (int r = first; r < last && !grid; ++r) grid = qobject_cast<platform::FlexGrid*>(p->At(1, r, kRoleValue));
  ASSERT_NE(grid, nullptr);
  // When no instance of the section is present, the fixed cells' text uses the palette's Dark
  // colour.
  EXPECT_EQ(grid->ForeColorFixed(), QApplication::palette().color(QPalette::Dark));
}

TEST(PageBuilder, NewInstanceTakesThePreviousInstancesColumnShares) {
  auto p = MainPage();
  p->BuildNew();
  const int s = section(*p, "Факторы");
  const int r = row(*p, "ФКачественный");
  auto* grid1 = qobject_cast<platform::FlexGrid*>(p->At(1, r, kRoleValue));
  ASSERT_NE(grid1, nullptr);
  // 600 pixels is 9000 twips, so a 1800-twip column is 20 percent. Building instance 2 writes that
  // share back into iWt and gives the new grid the same column count.
  grid1->resize(600, 100);       // 9000 twips
  grid1->setColWidth(1, 1800);   // a fifth of it
  p->engine->state.SetVklKol(s, 2);
  p->engine->state.SetVklEst(2, s, true);
  p->engine->BuildPage(true, s);

  const int c = *p->engine->НомерНачальныйТаблицы(QStringLiteral("ФКачественный"), true);
  EXPECT_EQ(p->engine->columns[static_cast<size_t>(c)].iWt, 20);
  auto* grid2 = qobject_cast<platform::FlexGrid*>(p->At(2, r, kRoleValue));
  ASSERT_NE(grid2, nullptr);
  EXPECT_EQ(grid2->Cols(), grid1->Cols());
  EXPECT_TRUE(p->TabCaptions().contains(QStringLiteral("Факторы (2)")));
}

}  // namespace
