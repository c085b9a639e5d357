// The two dialogs of an XML import of parcels, driven directly.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/dialog_protocol.h"
#include "common/scripted_ui.h"
#include "dialogs/frm_xml_dial.h"
#include "dialogs/import_exchange.h"
#include "dialogs/vib_uch.h"
#include "platform/twips.h"

namespace {

using dialogs::Imp;
using Module1::Dial;

// The refusal message that ScriptedUi expects whenever ticking would push the tab count past 255.
// It is shared by the parcels-mode and parts-mode tests.
const QString kTooMany =
    QStringLiteral("Невозможно добавить разделы, т.к. это превысит максимально допустимое количество разделов: 255.");

QString parcels(int n, const QString& marked = QString(), int markedAt = -1) {
  QString list;
  for (int i = 0; i < n; ++i)
    list += QStringLiteral("/*/") + (i == markedAt ? marked : QStringLiteral("ЗУ%1").arg(i + 1)) + QStringLiteral("--") +
            QString::number(i + 1);
  return list;
}

// Resets the whole exchange first so that outputs from an earlier test cannot leak in. The flags
// use -1 for true and 0 for false, as the dialogs do.
void setParcels(const QString& list, bool hasParts = true, bool oneTab = false) {
  Imp() = dialogs::ImportExchange{};
  Imp().sSpisokZU = list;
  Imp().bEstChasti = hasParts ? -1 : 0;
  Imp().bOdnaVkladka = oneTab ? -1 : 0;
}

// isVisibleTo(&d) is used instead of isVisible() so that the check works on a dialog that was
// never shown.
std::vector<int> visibleItems(VibUch& d) {
  std::vector<int> v;
  for (int i = 0; i < d.itemCount(); ++i)
    if (d.Ch1(i)->isVisibleTo(&d)) v.push_back(i);
  return v;
}

std::vector<bool> ticks(VibUch& d) {
  std::vector<bool> v;
  for (int i = 0; i < d.itemCount(); ++i) v.push_back(d.Ch1(i)->isChecked());
  return v;
}

// The dialog is 4125 twips wide below 15 parcels and 5610 once the page buttons are enabled. At
// most 30 boxes (two columns of 15) show at a time.
TEST(VibUch, PagesShowTwoColumnsOf15AndStepByOneColumn) {
  struct Case {
    int n;
    bool pageButtons;
    bool wide;
    int firstAfterNext;  // first item shown after ">"
    int shownAfterNext;
  };
  // For 31 parcels, the first view holds 0..29, and ">" moves one column, so 15..30 show (16
  // boxes). For 46 parcels, ">" gives 15..44 (30 boxes). With 14 parcels the buttons stay disabled
  // and ">" leaves item 0 first.
  const Case cases[] = {{14, false, false, 0, 14}, {15, true, true, 0, 15}, {30, true, true, 0, 30},
                        {31, true, true, 15, 16}, {46, true, true, 15, 30}};
  for (const Case& c : cases) {
    setParcels(parcels(c.n));
    VibUch d(1);
    EXPECT_EQ(d.Cmd1(1)->isEnabled(), c.pageButtons) << c.n;
    EXPECT_EQ(d.width(), platform::twipsToPixels(c.wide ? 5610 : 4125)) << c.n;
    EXPECT_EQ(visibleItems(d).size(), static_cast<size_t>(std::min(c.n, 30))) << c.n;
    d.Cmd1_Click(1);
    const std::vector<int> after = visibleItems(d);
    ASSERT_EQ(after.size(), static_cast<size_t>(c.shownAfterNext)) << c.n;
    EXPECT_EQ(after.front(), c.firstAfterNext) << c.n;
    d.Cmd1_Click(0);
    EXPECT_EQ(visibleItems(d).front(), 0) << c.n;
  }
}

TEST(VibUch, ParcelsModeReturnsTheTickedParcelsAndOptions) {
  setParcels(QStringLiteral("/*/ЗУ1--1/*/ЗУ2-- 2.5/*/Без номера/*/ЗУ4--4"), false, true);
  Dial().bDialOK = -1;
  VibUch d(10);
  EXPECT_EQ(Dial().bDialOK, 0) << "its load clears the flag";
  EXPECT_EQ(d.Ch1(2)->text(), QStringLiteral("Без номера"));
  // With bEstChasti at 0, Option1(2) starts chosen and Option1(0) is disabled. With bOdnaVkladka
  // at -1, Check1 starts cleared and Check2 ticked.
  EXPECT_TRUE(d.Option1(2)->isChecked());
  EXPECT_FALSE(d.Option1(0)->isEnabled());
  EXPECT_FALSE(d.Check1()->isChecked());
  EXPECT_TRUE(d.Check2()->isChecked());
  d.Ch1(3)->click();
  d.Check2()->click();
  d.OKButton_Click();
  EXPECT_EQ(Dial().bDialOK, -1);
  EXPECT_EQ(Imp().sSpisokZU, QStringLiteral("/*/1/*/2/*/0"));
  EXPECT_EQ(Imp().bRaznyeVkladki, 0);
  EXPECT_EQ(Imp().iChastiZU, 2);
  EXPECT_EQ(Imp().bKoordZU, 0);

  // Here the defaults are used: bEstChasti is -1 and bOdnaVkladka is 0, so OK returns Check1 as
  // ticked (bRaznyeVkladki -1) and iChastiZU follows Option1(1).
  setParcels(parcels(2));
  VibUch all(10);
  all.Option1(1)->click();
  all.MarkAllParcels(0);
  all.OKButton_Click();
  EXPECT_EQ(Imp().sSpisokZU, QString()) << "nothing ticked still returns a result";
  EXPECT_EQ(Dial().bDialOK, -1);
  EXPECT_EQ(Imp().iChastiZU, 1);
  EXPECT_EQ(Imp().bRaznyeVkladki, -1);
}

TEST(VibUch, ASingleLandUseParcelIsImportedAlone) {
  // The second caption carries the "(ЕЗП)" suffix. It starts unticked, and MarkAllParcels(1) skips
  // it. Ticking it clears every other box, and ticking any other box clears it, so it is never
  // ticked together with others.
  setParcels(parcels(4, QStringLiteral("ЗУ2 (ЕЗП)"), 1));
  VibUch d(1);
  EXPECT_EQ(ticks(d), (std::vector<bool>{true, false, true, true}));
  d.MarkAllParcels(1);
  EXPECT_EQ(ticks(d), (std::vector<bool>{true, false, true, true}));
  d.Ch1(1)->click();
  EXPECT_EQ(ticks(d), (std::vector<bool>{false, true, false, false}));
  d.Ch1(1)->click();
  EXPECT_EQ(ticks(d), (std::vector<bool>{false, true, false, false})) << "clicking it again leaves it ticked";
  d.Ch1(3)->click();
  EXPECT_EQ(ticks(d), (std::vector<bool>{false, false, false, true}));
  d.Ch1(0)->click();
  EXPECT_EQ(ticks(d), (std::vector<bool>{true, false, false, true}));
}

TEST(VibUch, RefusesAChoiceBeyond255Tabs) {
  struct Case {
    const char* name;
    int tabs;
    int ticked;
    bool separateTabs;
    bool refused;
  };
  const Case cases[] = {
      {"exactly 255", 250, 4, true, false},
      {"256", 250, 5, true, true},
      {"one tab for all", 254, 30, false, false},
  };
  for (const Case& c : cases) {
    setParcels(parcels(c.ticked));
    Dial().bDialOK = 0;
    // Boundary with separate tabs and 250 tabs passed in: 4 ticked parcels pass and 5 are refused.
    // With Check1 cleared, 30 parcels pass even at 254, because the tab count is not exceeded that
    // way.
    VibUch d(c.tabs);
    d.Check1()->setChecked(c.separateTabs);
    testing_ui::ScriptedUi ui;
    if (c.refused) ui.expectMessage(kTooMany);
    d.OKButton_Click();
    EXPECT_EQ(Dial().bDialOK, c.refused ? 0 : -1) << c.name;
    // The list is written before the 255 check, so a refused OK has already replaced
    // Imp().sSpisokZU.
    EXPECT_TRUE(Imp().sSpisokZU.startsWith(QStringLiteral("/*/1/*/2"))) << c.name << ": the list is written first";
  }
}

// Setting bVyborChZU to -1 switches the dialog to parts mode. The frame title embeds sImyaZU, the
// parts options are hidden, and every part starts ticked.
TEST(VibUch, PartsModeReturnsPositions) {
  Imp() = dialogs::ImportExchange{};
  Imp().bVyborChZU = -1;
  Imp().sSpisokChZU = QStringLiteral("/*/чзу1/*/чзу2/*/чзу3");
  Imp().sImyaZU = QStringLiteral("50:01:02");
  Imp().bRaznyeVkladki = -1;
  Imp().bChastiNaVkladki = -1;
  Imp().iChastiZU = 7;
  VibUch d(253);
  EXPECT_EQ(d.ItemFrame()->title(), QStringLiteral("Выбор ЧЗУ (50:01:02):"));
  EXPECT_FALSE(d.PartsFrame()->isVisibleTo(&d));
  EXPECT_EQ(ticks(d), (std::vector<bool>{true, true, true}));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(kTooMany);
    d.OKButton_Click();
  }
  d.Ch1(1)->click();
  d.OKButton_Click();
  EXPECT_EQ(Dial().bDialOK, -1);
  EXPECT_EQ(Imp().sSpisokChZU, QStringLiteral("/*/0/*/2"));
  EXPECT_EQ(Imp().iChastiZU, 7) << "the parcels' outputs stay";

  // Once bSostavZU is set, the same parts list is offered under a different title.
  Imp().bSostavZU = -1;
  VibUch whole(1);
  EXPECT_EQ(whole.ItemFrame()->title(), QStringLiteral("Выбор ЗУ, входящих в состав 50:01:02:"));
}

TEST(VibUch, CancelAndCloseGiveNoResult) {
  setParcels(parcels(3));
  Dial().bDialOK = -1;
  VibUch d(1);
  // The constructor sets bDialOK to 0, and neither the close box nor Cancel sets it again or
  // touches the list.
  d.show();
  d.close();
  EXPECT_EQ(Dial().bDialOK, 0);
  EXPECT_EQ(Imp().sSpisokZU, parcels(3));
  Dial().bDialOK = -1;
  VibUch c(1);
  c.Ch1(0)->click();
  c.CancelButton_Click();
  EXPECT_EQ(Dial().bDialOK, 0);
  EXPECT_EQ(Imp().sSpisokZU, parcels(3));
}

// ---- frmXMLDial ----

void setDefaults(const QString& point, const QString& pointColour, const QString& line, const QString& lineColour) {
  Imp().sTipTochki = point;
  Imp().sCvetTochki = pointColour;
  Imp().sStilLinii = line;
  Imp().sCvetLinii = lineColour;
}

// Reads the four lists in order: point type, point colour, line style and line colour.
QStringList texts(frmXMLDial& d) {
  QStringList out;
  for (int i = 0; i < 4; ++i) out << d.ICm1(i)->currentText();
  return out;
}

// This follows a user's order: the focus handler runs first, then a new index is set, then the
// click handler reacts to it.
void chooseLast(frmXMLDial& d, int list) {
  d.ICm1_GotFocus(list);
  d.ICm1(list)->setCurrentIndex(d.ICm1(list)->count() - 1);
  d.ICm1_Click(list);
}

TEST(frmXMLDial, PresetsTheListsOrTheirFirstItems) {
  struct Case {
    QStringList defaults;
    QStringList shown;
  };
  // Defaults matching no list item, including a numeric colour such as "255", leave each list on
  // its first item. The point list always ends with a "radius..." entry.
  const Case cases[] = {
      {{"окружн.", "черный", "сплошная", "черный"}, {"окружн.", "черный", "сплошная", "черный"}},
      {{"точка", "красный", "двойная", "синий"}, {"точка", "красный", "двойная", "синий"}},
      {{"ТОЧКА", "255", "1,5", ""}, {"нет", "черный", "нет", "черный"}},
  };
  for (const Case& c : cases) {
    setDefaults(c.defaults[0], c.defaults[1], c.defaults[2], c.defaults[3]);
    QString thickness = QStringLiteral("0,5");
    frmXMLDial d(thickness);
    EXPECT_EQ(texts(d), c.shown) << c.defaults.join(',').toStdString();
    EXPECT_EQ(d.ICm1(0)->itemText(d.ICm1(0)->count() - 1), QStringLiteral("радиус..."));
  }
}

TEST(frmXMLDial, APaletteColourIsStoredAsItsNumber) {
  setDefaults("окружн.", "черный", "сплошная", "желтый");
  QString thickness = QStringLiteral("0,5");
  Dial().bDialOK = -1;
  frmXMLDial d(thickness);
  testing_ui::ScriptedUi ui;
  // The palette answer is stored as R + G*256 + B*65536. Here that is 16 + 32*256 + 48*65536 =
  // 3153936, shown as the last item's text.
  ui.expectColor(QColor(0x10, 0x20, 0x30));
  chooseLast(d, 1);
  EXPECT_EQ(d.ICm1(1)->currentText(), QStringLiteral("3153936"));
  EXPECT_EQ(d.ICm1(1)->currentIndex(), d.ICm1(1)->count() - 1);
  ui.expectColor(std::nullopt);
  chooseLast(d, 3);
  EXPECT_EQ(d.ICm1(3)->currentText(), QStringLiteral("желтый")) << "a cancelled palette puts the item back";
  d.OKButton_Click();
  // This dialog reports through bDialOK2 and leaves bDialOK at whatever value it had.
  EXPECT_EQ(Dial().bDialOK2, -1);
  EXPECT_EQ(Dial().bDialOK, -1) << "bDialOK is not this dialog's flag";
  EXPECT_EQ(Imp().sCvetTochki, QStringLiteral("3153936"));
  EXPECT_EQ(Imp().sCvetLinii, QStringLiteral("желтый"));
}

TEST(frmXMLDial, TheLineThicknessAnswer) {
  setDefaults("окружн.", "черный", "сплошная", "черный");
  QString thickness = QStringLiteral("0,5");
  {
    // The thickness string is passed by reference. An accepted answer is written to it at once, so
    // even Cancel does not restore it.
    frmXMLDial d(thickness);
    testing_ui::ScriptedUi ui;
    ui.expectInput(QStringLiteral("1,2"));
    chooseLast(d, 2);
    EXPECT_EQ(d.ICm1(2)->currentText(), QStringLiteral("1,2"));
    EXPECT_EQ(thickness, QStringLiteral("1,2"));
    d.CancelButton_Click();
    EXPECT_EQ(Dial().bDialOK2, 0);
    EXPECT_EQ(Imp().sStilLinii, QStringLiteral("сплошная")) << "Cancel keeps the defaults, the answer stays";
    EXPECT_EQ(thickness, QStringLiteral("1,2"));
  }
  frmXMLDial d(thickness);
  testing_ui::ScriptedUi ui;
  // If the thickness question is cancelled, the "other..." item stays chosen, and OK stores that
  // item's text as the line style.
  ui.expectInput(std::nullopt);
  chooseLast(d, 2);
  EXPECT_EQ(thickness, QStringLiteral("1,2")) << "a cancelled question keeps the thickness";
  EXPECT_EQ(d.ICm1(2)->currentText(), QStringLiteral("другая..."));
  d.OKButton_Click();
  EXPECT_EQ(Imp().sStilLinii, QStringLiteral("другая..."));
}

TEST(frmXMLDial, TheCloseBoxLeavesTheFlagClearedByItsLoad) {
  Dial().bDialOK2 = -1;
  QString thickness;
  frmXMLDial d(thickness);
  d.show();
  d.close();
  EXPECT_EQ(Dial().bDialOK2, 0);
}

}  // namespace
