// Inserting a special symbol: at the caret of a field, into a block of grid
// cells after asking, and refusals that say so.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>

#include "app/grid_helpers.h"
#include "common/scripted_ui.h"
#include "engine/address_twin.h"
#include "sections/symbol_insertion.h"
#include "sections_test_support.h"

namespace {

using platform::MsgAnswer;
using sections_test::Document;
using sections_test::Fill;
using sections_test::Rows;
using testing_ui::ScriptedUi;

const QString kDone = QStringLiteral("Вставка успешно выполнена.");
const QString kNotDone = QStringLiteral("Вставка не выполнена.");
const QString kAsk = QStringLiteral("Вставить символ в выделенные ячейки?");
// This is the status written after an address cell has taken plain text. Its count is the number
// of address cells that lost their codes, which is 3 in the last block of the address test.
const QString kOneAsText =
    QStringLiteral("Вставка успешно выполнена. Адресов принято как текст без кодов: 1 - откройте их в окне адреса.");

// d is declared before symbols, so the engine exists when SymbolInsertion is built from *d.e.
// Swapping the two members would bind symbols to a null engine.
class Symbols : public ::testing::Test {
 protected:
  Document d;
  sections::SymbolInsertion symbols{*d.e};
};

TEST_F(Symbols, AtTheCaretOfATextField) {
  struct Case {
    int start, length;
    const char* expected;
    int caret;
  };
  // With no selection the symbol goes in at the caret: inserted at position 11, the caret ends at
  // 11+3=14. With the three characters "100" selected from position 8, they are replaced and the
  // caret ends at 8+3=11.
  const Case cases[] = {{11, 0, "Площадь 100<2> м", 14}, {8, 3, "Площадь <2> м", 11}};
  QLineEdit* box = d.text(QStringLiteral("XMLВложПапка"));
  ASSERT_NE(box, nullptr);
  for (const Case& c : cases) {
    box->setText(QStringLiteral("Площадь 100 м"));
    if (c.length)
      box->setSelection(c.start, c.length);
    else
      box->setCursorPosition(c.start);
    symbols.ВставитьСИМВ(QStringLiteral("<2>"), box);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(box->cursorPosition(), c.caret);
  }
  // The host records only non-empty texts, so each insertion must write exactly one kDone.
  EXPECT_EQ(d.host.statuses, (QStringList{kDone, kDone}));
}

// RememberComboSelection keeps the selection (start 1, length 2) from before the dialog. The
// insert then replaces "bc" with "±" even though the caret was moved to 6 in the meantime.
TEST_F(Symbols, ComboUsesThePositionRememberedBeforeTheDialog) {
  QComboBox* combo = d.combo(QStringLiteral("ТЛОФИО"));
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->isEditable());
  combo->setEditText(QStringLiteral("abcdef"));
  combo->lineEdit()->setSelection(1, 2);
  symbols.RememberComboSelection(combo);
  combo->lineEdit()->setCursorPosition(6);  // the dialog has moved it
  symbols.ВставитьСИМВ(QStringLiteral("±"), combo);
  EXPECT_EQ(combo->currentText(), QStringLiteral("a±def"));
}

// SetGridSelection is given the corners as row 2, column 3 down to row 1, column 1. The block is
// normalised so that (1,1) becomes current, with RowSel 2 and ColSel 3. Answering No inserts only
// in front of the current cell's text. Answering Yes replaces every cell of the 2×3 block and
// clears the picture at (2,3).
TEST_F(Symbols, BlockOfGridCellsByAnswer) {
  platform::FlexGrid* grid = d.grid(QStringLiteral("XMLДопФайлы"));
  ASSERT_NE(grid, nullptr);
  grid->setCols(4);
  // FGIndex tells the insertion which grid holds the block that it may ask about.
  d.e->FGIndex = d.e->ЭлементНомер(grid);
  Fill(grid, {QStringLiteral("a;b;c"), QStringLiteral("d;e;f")});
  grid->setCellPicture(2, 3, QPixmap(4, 4));
  {
    ScriptedUi ui;
    ui.expectMessage(kAsk, MsgAnswer::No);
    Module1::SetGridSelection(grid, 2, 3, 1, 1);
    symbols.ВставитьСИМВ(QStringLiteral("<pi>"), grid);
  }
  EXPECT_EQ(Rows(grid), (QStringList{QStringLiteral("<pi>a;b;c"), QStringLiteral("d;e;f")}))
      << "No puts the symbol in front of the current cell, the block's first";
  {
    ScriptedUi ui;
    ui.expectMessage(kAsk, MsgAnswer::Yes);
    Module1::SetGridSelection(grid, 2, 3, 1, 1);
    symbols.ВставитьСИМВ(QStringLiteral("<pi>"), grid);
  }
  EXPECT_EQ(Rows(grid), (QStringList{QStringLiteral("<pi>;<pi>;<pi>"), QStringLiteral("<pi>;<pi>;<pi>")}));
  EXPECT_TRUE(grid->CellPicture(2, 3).isNull());
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->RowSel(), 2);
  EXPECT_EQ(grid->ColSel(), 3);
}

// While the grid's two-cell block sits on the shown tab, a text box as target still leads to kAsk.
// Answering Yes writes into the block and leaves the box empty.
TEST_F(Symbols, TextFieldAndABlockOnTheTabShownOrAnother) {
  platform::FlexGrid* grid = d.grid(QStringLiteral("XMLДопФайлы"));
  Fill(grid, {QStringLiteral("a"), QStringLiteral("b")});
  d.e->FGIndex = d.e->ЭлементНомер(grid);
  Module1::SetGridSelection(grid, 1, 1, 2, 1);
  QLineEdit* box = d.text(QStringLiteral("XMLВложПапка"));
  box->clear();
  {
    ScriptedUi ui;
    ui.expectMessage(kAsk, MsgAnswer::Yes);
    symbols.ВставитьСИМВ(QStringLiteral("<pi>"), box);
  }
  // Only column 1 is compared, because the block covers that column alone.
  EXPECT_EQ(Rows(grid, 1), (QStringList{QStringLiteral("<pi>"), QStringLiteral("<pi>")}));
  EXPECT_EQ(box->text(), QString());

  // The same block left on a tab that is not shown does not take the symbol.
  d.select(QStringLiteral("Настройки"));
  QLineEdit* other = d.text(QStringLiteral("ПутьККладр"));
  other->clear();
  Module1::SetGridSelection(grid, 1, 1, 2, 1);
  // After switching to "Настройки", the same block is ignored. The symbol goes into the box, with
  // no question asked and no ScriptedUi in place.
  symbols.ВставитьСИМВ(QStringLiteral("<pi>"), other);
  EXPECT_EQ(other->text(), QStringLiteral("<pi>"));
  EXPECT_EQ(Rows(grid, 1), (QStringList{QStringLiteral("<pi>"), QStringLiteral("<pi>")}));
}

// A symbol written over an address text leaves its coded twin describing
// that text, without the codes of the address it replaced, and the status
// counts it as a paste does.
TEST_F(Symbols, OverAnAddressTheOldCodesGo) {
  const QString tula = QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 12, 1, 5а");
  const QString tulaCoded =
      QStringLiteral("7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12'1'5а''''''");
  d.add(QStringLiteral("Статистическая"));
  platform::FlexGrid* grid = d.grid(QStringLiteral("СООбъекты"));
  ASSERT_NE(grid, nullptr);
  d.e->FGIndex = d.e->ЭлементНомер(grid);
  grid->setRows(4);
  for (int r = 1; r <= 3; ++r) {
    grid->setTextMatrix(r, 12, tula);
    grid->setTextMatrix(r, 13, tulaCoded);
  }
  // Joining the text in column 12 with its twin in column 13 lets one comparison check both.
  const auto row = [&](int r) { return grid->TextMatrix(r, 12) + u'|' + grid->TextMatrix(r, 13); };
  const QString symbol = QStringLiteral("№");
  // The block runs from column 11 either to the address or over its twin in column 13. In both
  // cases the twin becomes AddressWithoutCodes of the new text, not the symbol itself.
  for (const auto& [r, right] : {std::pair{1, 12}, std::pair{2, 13}}) {
    // A block that ends at the address, and one that covers its hidden twin.
    ScriptedUi ui;
    ui.expectMessage(kAsk, MsgAnswer::Yes);
    Module1::SetGridSelection(grid, r, 11, r, right);
    symbols.ВставитьСИМВ(symbol, grid);
    EXPECT_EQ(row(r), symbol + u'|' + engine::AddressWithoutCodes(symbol)) << right;
    EXPECT_EQ(d.host.statuses.back(), kOneAsText) << right;
  }
  // The grid in focus: the symbol goes in front of the address text.
  Module1::SetGridSelection(grid, 3, 12, 3, 12);
  symbols.ВставитьСИМВ(symbol, grid);
  EXPECT_EQ(row(3), symbol + tula + u'|' + engine::AddressWithoutCodes(symbol + tula));
  EXPECT_EQ(d.host.statuses.back(), kOneAsText);
  // Every address of a block is counted.
  for (int r = 1; r <= 3; ++r) {
    grid->setTextMatrix(r, 12, tula);
    grid->setTextMatrix(r, 13, tulaCoded);
  }
  ScriptedUi ui;
  ui.expectMessage(kAsk, MsgAnswer::Yes);
  Module1::SetGridSelection(grid, 1, 11, 3, 12);
  symbols.ВставитьСИМВ(symbol, grid);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(row(r), symbol + u'|' + engine::AddressWithoutCodes(symbol)) << r;
  EXPECT_EQ(d.host.statuses.back(), QStringLiteral("Вставка успешно выполнена. Адресов принято как текст без кодов: "
                                                   "3 - откройте их в окне адреса."));
}

// These controls are made outside the document. "<pi>" is not a date, so the QDateEdit keeps its
// date and kNotDone is written, and the check box refuses it the same way. "01.02.2021" is read
// day first and becomes 1 February 2021 with kDone.
TEST_F(Symbols, ControlsThatTakeNoSymbol) {
  QDateEdit date;
  date.setObjectName(QStringLiteral("DT1"));
  date.setDate(QDate(2020, 5, 1));
  QCheckBox check;
  check.setObjectName(QStringLiteral("Ch1"));
  symbols.ВставитьСИМВ(QStringLiteral("<pi>"), &date);
  EXPECT_EQ(date.date(), QDate(2020, 5, 1));
  symbols.ВставитьСИМВ(QStringLiteral("<pi>"), &check);
  symbols.ВставитьСИМВ(QStringLiteral("01.02.2021"), &date);
  EXPECT_EQ(date.date(), QDate(2021, 2, 1));
  EXPECT_EQ(d.host.statuses, (QStringList{kNotDone, kNotDone, kDone}))
      << "a symbol that is no date is not reported as inserted";
}

// InsertSymbol gets the symbol from the chooser it is given. An empty optional leaves the text
// unchanged and writes no status. A chosen symbol goes in at the caret, 1, giving "a±b". A
// read-only box takes nothing and writes kNotDone.
TEST_F(Symbols, TheCommandInsertsWhatTheDialogChoseAndNothingWhenCancelled) {
  QLineEdit* box = d.text(QStringLiteral("XMLВложПапка"));
  ASSERT_NE(box, nullptr);
  box->setText(QStringLiteral("ab"));
  box->setCursorPosition(1);
  symbols.InsertSymbol(box, [] { return std::optional<QString>(); });
  EXPECT_EQ(box->text(), QStringLiteral("ab"));
  EXPECT_TRUE(d.host.statuses.isEmpty()) << "a cancelled dialog says nothing";
  symbols.InsertSymbol(box, [] { return std::optional<QString>(QStringLiteral("±")); });
  EXPECT_EQ(box->text(), QStringLiteral("a±b"));
  box->setReadOnly(true);
  symbols.InsertSymbol(box, [] { return std::optional<QString>(QStringLiteral("<pi>")); });
  EXPECT_EQ(box->text(), QStringLiteral("a±b"));
  EXPECT_EQ(d.host.statuses, (QStringList{kDone, kNotDone})) << "a locked box takes nothing and says so";
}

}  // namespace
