// The classifier search dialog and the font chooser.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QListWidget>
#include <QTreeWidget>

#include "common/scripted_ui.h"
#include "dialogs/frm_clsf.h"
#include "dialogs/frm_font.h"
#include "platform/settings_store.h"

namespace {

using engine::DictionaryEntry;

const std::vector<DictionaryEntry> kTable = {
    {"dRealty", "002001001000", "Земельный участок", ""},
    {"dRealty", "002001002000", "Здание", ""},
    {"dRealty", "002002000000", "Сооружение", ""},
    {"dConstructions", "1", "Мост", ""},
    {"dCategories", "003001000000", "Земли", ""},
};

QStringList nodes(const frmClsf& d) {
  QStringList list;
  for (int i = 0; i < d.TreeView1()->topLevelItemCount(); ++i) list << d.TreeView1()->topLevelItem(i)->text(0);
  return list;
}

TEST(frmClsf, ListsTheDictionaryFilteredByCodePrefix) {
  struct Case {
    QString id;
    QString prefix;
    QStringList nodes;
  };
  const Case cases[] = {
      {"dRealty", "", {"002001001000 Земельный участок", "002001002000 Здание", "002002000000 Сооружение"}},
      {"dRealty", "002001", {"002001001000 Земельный участок", "002001002000 Здание"}},
      {"dConstructions", "", {"Мост"}},
      {"dНет", "", {}},
  };
  for (const Case& c : cases) {
    frmClsf d({QStringLiteral("Найти: Вид"), c.id, c.prefix, &kTable});
    EXPECT_EQ(nodes(d), c.nodes) << c.id.toStdString();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Найти: Вид"));
  }
}

TEST(frmClsf, SelectNeedsAChosenNode) {
  testing_ui::ScriptedUi ui;
  frmClsf d({QStringLiteral("Найти: Вид"), QStringLiteral("dRealty"), QString(), &kTable});
  d.show();
  ui.expectMessage(QStringLiteral("Сначала выберите строку!"));
  d.cmdSelect_Click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.sDialRez());

  d.TreeView1()->setCurrentItem(d.TreeView1()->topLevelItem(1));
  d.cmdSelect_Click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.sDialRez(), QStringLiteral("002001002000 Здание"));
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Its placement is kept, always in the normal state.
  EXPECT_EQ(platform::SettingsStore::get(platform::SettingsStore::kSettings, QStringLiteral("frmClsfState")),
            QStringLiteral("0"));
}

TEST(frmClsf, CancelGivesNothing) {
  frmClsf d({QStringLiteral("Найти: Вид"), QStringLiteral("dRealty"), QString(), &kTable});
  d.show();
  d.TreeView1()->setCurrentItem(d.TreeView1()->topLevelItem(0));
  d.cmdCancel_Click();
  EXPECT_FALSE(d.sDialRez());
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(frmFont, SelectsTheCurrentFontWithoutRegardToCase) {
  const QStringList families = QFontDatabase::families();
  if (families.isEmpty()) GTEST_SKIP() << "no fonts installed";
  const QString family = families.first();
  frmFont d(family.toUpper());
  ASSERT_NE(d.List1()->currentItem(), nullptr);
  EXPECT_EQ(d.List1()->currentItem()->text(), family);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Выбор шрифта"));
  d.OKButton_Click();
  EXPECT_EQ(d.sVybShrift(), family);

  frmFont none(QStringLiteral("Нет такого шрифта"));
  none.List1()->setCurrentRow(-1);
  none.OKButton_Click();
  EXPECT_FALSE(none.sVybShrift());

  frmFont cancelled(family);
  cancelled.CancelButton_Click();
  EXPECT_FALSE(cancelled.sVybShrift());
}

}  // namespace
