// Numbers with spaces of every kind between their digits, as spreadsheets
// copy them ("1 234,5" with a no-break space), typed or pasted into a
// numeric grid column of the main window: left, the cell holds the whole
// number rounded to the column's format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "common/context_menu.h"
#include "common/scripted_ui.h"
#include "common/typing.h"
#include "editing/grid_editing.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "app/xml_paths.h"
#include "platform/xml.h"
#include "xmlexport/export_driver.h"

namespace {

using engine::ElementIndex;

struct NumberSpaces : ::testing::Test {
  testing_ui::ScriptedUi ui;  // no question may open
  Form1 w;
  platform::FlexGrid* grid = nullptr;
  int n = -1;

  void SetUp() override {
    w.resize(1100, 800);
    w.show();
    QApplication::setActiveWindow(&w);
    engine::FormEngine& e = w.Engine();
    const QString section = QStringLiteral("Квартал");
    QString key = section;
    const int s = e.НомерРаздела(section);
    if (!e.state.bVklEst(1, s)) e.ДобавитьРаздел(key, true);
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == section) e.SelectTab(i);
    n = ElementIndex(1, e.НомерЗакладки(QStringLiteral("Кобъекты")));
    grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->TextMatrix(0, 2), QStringLiteral("! Значение удельного показателя кадастровой стоимости (руб/м2)"));
    ASSERT_EQ(grid->TextMatrix(0, 4), QStringLiteral("! Кадастровая стоимость"));  // both "0000"
  }
  // A click on the cell: it becomes current and its text editor takes the focus.
  void Click(int r, int c) {
    grid->setFocus();
    grid->setRow(r);
    grid->setCol(c);
    w.GridEditor().FG_Click(n);
    ASSERT_TRUE(w.Engine().txtEdit->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), w.Engine().txtEdit);
  }
};

// The cost of grid row r in the STD document.
QString ExportedCost(const platform::xml::Document& doc, int r) {
  return Module1::FindXmlNodeByPath(doc.root(),
                                    QStringLiteral("LandValuation/Package/Federal/Cadastral_Regions/Cadastral_Region/"
                                                   "Cadastral_Districts/Cadastral_District/Cadastral_Blocks/"
                                                   "Cadastral_Block/Parcels/Parcel/Ground_Payments/CadastralCost"),
                                    r - 1)
      .attribute(QStringLiteral("Value"));
}

TEST_F(NumberSpaces, TypedOrPastedTheNumberKeepsItsValue) {
  const struct {
    const char* what;
    QString text;
    QString want;
  } cases[] = {
      {"no-break space", QStringLiteral("1\u00A0234,5"), QStringLiteral("1234.5000")},
      {"figure space", QStringLiteral("1\u2007234,5"), QStringLiteral("1234.5000")},
      {"narrow no-break space", QStringLiteral("1\u202F234,5"), QStringLiteral("1234.5000")},
      {"mixed", QStringLiteral("-1\u00A0234\u202F567 890,5"), QStringLiteral("-1234567890.5000")},
      {"no number", QStringLiteral("abc"), QStringLiteral("abc")},
      {"a zero with more after it", QStringLiteral("0 руб. 50 коп."), QStringLiteral("0 руб. 50 коп.")},
      {"plain", QStringLiteral("1234,5"), QStringLiteral("1234.5000")},
  };
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Typed key by key into the cell, which Enter leaves.
    Click(1, 2);
    testing_keys::Type(c.text);
    EXPECT_EQ(grid->TextMatrix(1, 2), c.text);
    QTest::keyClick(w.Engine().txtEdit, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 2), c.want);

    // Copied from a spreadsheet (a line break after the cell), pasted with
    // Ctrl+V and left by a click on another cell.
    Click(1, 4);
    clipboard->setText(c.text + QStringLiteral("\r\n"));
    ui.expectMessage(QStringLiteral("Вставить данные в выделенную область?"), platform::MsgAnswer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена."));
    EXPECT_EQ(grid->TextMatrix(1, 4), c.text);
    Click(1, 1);
    EXPECT_EQ(grid->TextMatrix(1, 4), c.want);

    // The same text alone on the clipboard goes in at the editor's caret.
    Click(1, 4);
    w.Engine().txtEdit->clear();
    clipboard->setText(c.text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->TextMatrix(1, 4), c.text);
    Click(1, 1);
    EXPECT_EQ(grid->TextMatrix(1, 4), c.want);
  }
}

// Costs up to the schema's 20 digits, typed key by key into the cost cell
// and left: every digit stays in the cell, in the saved document and in the
// export; a minus as Word writes it stays a minus; grouping blanks typed take
// none of the cell's 20 digits.
TEST_F(NumberSpaces, LongCostsKeepEveryDigit) {
  const struct {
    QString typed;
    QString cell;  // once left
  } cases[] = {
      {QStringLiteral("123456789012345,6789"), QStringLiteral("123456789012345.6789")},
      {QStringLiteral("99999999999999,9999"), QStringLiteral("99999999999999.9999")},
      {QStringLiteral("12345678901234,5678"), QStringLiteral("12345678901234.5678")},
      {QStringLiteral("1234567890123,4567"), QStringLiteral("1234567890123.4567")},
      {QStringLiteral("9999999999999999,9999"), QStringLiteral("9999999999999999.9999")},
      {QStringLiteral("12 345 678 901 234,56"), QStringLiteral("12345678901234.5600")},
      {QStringLiteral("\u22125"), QStringLiteral("-5.0000")},
      {QStringLiteral("\u20135"), QStringLiteral("-5.0000")},
  };
  grid->setRows(static_cast<int>(std::size(cases)) + 1);
  int r = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    Click(++r, 4);
    testing_keys::Type(c.typed);
    EXPECT_EQ(grid->TextMatrix(r, 4), c.typed);  // no key refused
    QTest::keyClick(w.Engine().txtEdit, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(r, 4), c.cell);
  }
  QTemporaryDir folder;
  w.TextFile()->setText(folder.filePath(QStringLiteral("Стоимости")));
  ASSERT_TRUE(w.SaveDocument());
  Form1 again;
  again.Открыть(folder.filePath(QStringLiteral("Стоимости.trv")), false);
  engine::FormEngine& e = again.Engine();
  const auto* opened = qobject_cast<platform::FlexGrid*>(
      e.Элемент(ElementIndex(1, e.НомерЗакладки(QStringLiteral("Кобъекты"))), engine::kRoleValue));
  ASSERT_NE(opened, nullptr);

  xmlexport::XmlExportDriver driver(w.Engine());
  const platform::xml::Document doc = driver.BuildStd();
  r = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(opened->TextMatrix(++r, 4), c.cell);
    EXPECT_EQ(ExportedCost(doc, r), c.cell);
  }
}

// Costs of the schema's 20 digits pasted into the open editor of the cost
// cell, empty or over a value typed there and selected, by each of the three
// ways of pasting: the grouping blanks and the decimal comma take none of the
// digits, so every digit stays in the cell once it is left and in the export.
TEST_F(NumberSpaces, PastedCostsKeepEveryDigit) {
  const struct {
    const char* way;
    std::function<void(NumberSpaces&)> paste;
  } ways[] = {
      {"Ctrl+V", [](NumberSpaces&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert",
       [](NumberSpaces&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier); }},
      {"the editor's menu",
       [](NumberSpaces& t) {
         ASSERT_TRUE(testing_menu::ChooseFromContextMenu(t.w.Engine().txtEdit, testing_menu::PasteItem()));
         QApplication::setActiveWindow(&t.w);  // as the closed menu gives the window back
       }},
  };
  const struct {
    QString pasted;
    QString cell;  // once left
  } costs[] = {
      {QStringLiteral("9999999999999999,9999"), QStringLiteral("9999999999999999.9999")},
      {QStringLiteral("12 345 678 901 234,56"), QStringLiteral("12345678901234.5600")},
  };
  QStringList want;
  grid->setRows(static_cast<int>(std::size(ways) * std::size(costs)) * 2 + 1);
  QApplication::processEvents();  // the window is laid out before the user clicks in it
  int r = 0;
  for (const auto& way : ways) {
    for (const auto& cost : costs) {
      for (const QString& before : {QString(), QStringLiteral("7")}) {
        SCOPED_TRACE(std::string(way.way) + " / " + cost.pasted.toStdString() + " over \"" + before.toStdString() +
                     "\"");
        Click(++r, 4);
        if (!before.isEmpty()) {
          testing_keys::Type(before);
          w.Engine().txtEdit->selectAll();
        }
        QGuiApplication::clipboard()->setText(cost.pasted);
        way.paste(*this);
        EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена."));
        EXPECT_EQ(grid->TextMatrix(r, 4), cost.pasted);
        Click(r, 1);
        EXPECT_EQ(grid->TextMatrix(r, 4), cost.cell);
        want << cost.cell;
      }
    }
  }
  xmlexport::XmlExportDriver driver(w.Engine());
  const platform::xml::Document doc = driver.BuildStd();
  for (r = 1; r <= want.size(); ++r) EXPECT_EQ(ExportedCost(doc, r), want.at(r - 1)) << "row " << r;
}

}  // namespace
