// The record editor's keys and toolbar, section copies, calculation, copy and
// paste of fields, the copy check, the declarant type menu, the image
// chooser and the stored address, through the real window offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>

#include "common/scripted_ui.h"
#include "platform/grid/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/program_folder.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_nested.h"
#include "platform/settings_store.h"
#include "sections/tab_defaults.h"

namespace {

using platform::MsgAnswer;
using recordeditor::EditorOpenParameters;
using recordeditor::frmMDMulti;
namespace vbkey = platform::vbkey;

// Members are built in the order they are declared, so ui exists before the window is built and is
// destroyed after it. e and commands bind to w only after w has been built.
struct Window {
  testing_ui::ScriptedUi ui;
  frmMDMulti w;
  engine::FormEngine& e = w.Engine();
  recordeditor::RecordCommands& commands = *w.Commands();

  // The window is shown at a fixed size so that visibility, focus and geometry checks have real
  // widgets to work with.
  explicit Window(const EditorOpenParameters& p) : w(p) {
    w.resize(1000, 700);
    w.show();
  }
  // A field's element index in the first copy of its section; the helpers below find its value
  // widget from it.
  int element(const QString& key) const { return engine::ElementIndex(1, e.НомерЗакладки(key)); }
  QWidget* value(const QString& key) const { return e.Элемент(element(key), engine::kRoleValue); }
  // Returns null when the field's value widget is not a line edit; the grid helper behaves the
  // same way for grids.
  QLineEdit* text(const QString& key) const { return qobject_cast<QLineEdit*>(value(key)); }
  platform::FlexGrid* grid(const QString& key) const { return qobject_cast<platform::FlexGrid*>(value(key)); }
  // Presses a key as the window sees it first; the code left afterwards.
  int key(int code, int shift = 0) {
    commands.Form_KeyDown(code, shift);
    return code;
  }
};

// ---------------------------------------------------------------- keys

TEST(RecordKeys, TakenOrPassedByShiftStateAndWindow) {
  // The third parameter -1 opens the settings record; there the F1 + 8 key comes back unchanged.
  Window settings(record_test::Parameters(QStringLiteral("Настройки"), QStringLiteral("Настройки"), -1));
  EXPECT_EQ(settings.key(vbkey::F1 + 8), vbkey::F1 + 8) << "no calculation in the settings";
  Window record(record_test::Parameters(QStringLiteral("Document"), QStringLiteral("Документ")));
  // The tab strip has focus, so no field is chosen. Calculation asks for a field first, still
  // takes the key, and reports that nothing was calculated.
  record.e.TS1->setFocus();
  record.ui.expectMessage(QStringLiteral("Сначала выберите показатель для расчета."));
  EXPECT_EQ(record.key(vbkey::F1 + 8), 0);
  EXPECT_EQ(record.w.StatusText(), QStringLiteral("Расчет не выполнен."));
  // Per the message, shift 3 is Ctrl+Shift, which is not taken as Ctrl+S; Q with shift 2 also
  // passes through.
  EXPECT_EQ(record.key('S', 3), 'S') << "Ctrl+Shift+S is not Ctrl+S";
  EXPECT_EQ(record.key('Q', 2), 'Q');
}

TEST(RecordKeys, TheCertificateIsDeletedOnlyWhenTheUserAgrees) {
  Window d(record_test::Parameters(QStringLiteral("Настройки"), QStringLiteral("Настройки"), -1));
  QLineEdit* box = d.text(QStringLiteral("МПСертификат"));
  ASSERT_NE(box, nullptr);
  // The field is off the first screen, and focus needs a shown widget.
  box->show();  // below the page's first screen
  box->setText(QStringLiteral("ключ.p12"));
  box->setFocus();
  // Backspace and Delete both ask first. After No the key is still taken, so the text keeps every
  // character.
  for (const int code : {vbkey::Back, vbkey::Delete}) {
    d.ui.expectMessage(QStringLiteral("Удалить сертификат?"), MsgAnswer::No);
    EXPECT_EQ(d.key(code), 0) << "the key does not delete a character after No";
    EXPECT_EQ(box->text(), QStringLiteral("ключ.p12"));
  }
  d.ui.expectMessage(QStringLiteral("Удалить сертификат?"), MsgAnswer::Yes);
  d.key(vbkey::Delete);
  EXPECT_EQ(box->text(), QString());
  // Once the box is empty no question is asked, and the key passes on.
  EXPECT_EQ(d.key(vbkey::Delete), vbkey::Delete) << "an empty box is not asked about";
}

TEST(RecordKeys, EscClosesAndAGridTakesInsert) {
  Window d(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  platform::FlexGrid* grid = d.grid(QStringLiteral("Clients/Person"));
  grid->setFocus();
  grid->setRow(1);
  grid->setCol(1);
  // With the grid holding one cell, Delete is declined and passed on. Insert asks its question,
  // and Cancel still takes the key.
  EXPECT_EQ(d.key(vbkey::Delete), vbkey::Delete) << "one cell: the row command declines";
  d.ui.expectMessage(QStringLiteral("Вставить одну строку"), MsgAnswer::Cancel);
  EXPECT_EQ(d.key(vbkey::Insert), 0);
  // Escape is taken and closes the window.
  EXPECT_EQ(d.key(vbkey::Escape), 0);
  EXPECT_FALSE(d.w.isVisible());
}

// ------------------------------------------------------------- toolbar

TEST(RecordToolbar, ButtonsInOrderTheCopyButtonHidden) {
  Window d(record_test::Parameters(QStringLiteral("Declarant"), QStringLiteral("Заявитель")));
  QStringList shown;
  for (QAction* a : d.w.Toolbar1()->actions())
    if (a->isVisible() && !a->isSeparator()) shown << a->objectName();
  EXPECT_EQ(shown, (QStringList{"New", "Clear", "Save", "SaveClose", "keyDeclarant", "Copy", "Paste", "Undo", "RAdd",
                                "RDel", "RowAdd", "RowDel", "Calculate", "keySim", "Help", "keyPod"}));
}

TEST(RecordToolbar, NewWipesTheEditsOnlyAfterTheQuestion) {
  Window d(record_test::Parameters(QStringLiteral("Document"), QStringLiteral("Документ")));
  QLineEdit* name = d.text(QStringLiteral("Document/Name"));
  ASSERT_NE(name, nullptr);
  name->setText(QStringLiteral("Договор"));
  // NoSave() is true once a field has been edited, which is what makes New ask about saving.
  ASSERT_TRUE(d.w.NoSave());
  d.ui.expectMessage(QStringLiteral("Сведения не были сохранены. Сохранить?"), MsgAnswer::Cancel);
  d.commands.Toolbar1_ButtonClick(QStringLiteral("New"));
  EXPECT_EQ(d.text(QStringLiteral("Document/Name"))->text(), QStringLiteral("Договор"));
  d.ui.expectMessage(QStringLiteral("Сведения не были сохранены. Сохранить?"), MsgAnswer::No);
  d.commands.Toolbar1_ButtonClick(QStringLiteral("New"));
  EXPECT_EQ(d.text(QStringLiteral("Document/Name"))->text(), QString());

  d.text(QStringLiteral("Document/Name"))->setText(QStringLiteral("Договор"));
  d.ui.expectMessage(QStringLiteral("Очистить поля?"), MsgAnswer::No);
  // The keyClearXML menu item and the Clear button ask the same question. Only Yes empties the
  // fields, and after that the window counts as changed.
  d.commands.Toolbar1_ButtonMenuClick(QStringLiteral("keyClearXML"));
  EXPECT_EQ(d.text(QStringLiteral("Document/Name"))->text(), QStringLiteral("Договор"));
  d.ui.expectMessage(QStringLiteral("Очистить поля?"), MsgAnswer::Yes);
  d.commands.Toolbar1_ButtonClick(QStringLiteral("Clear"));
  EXPECT_EQ(d.text(QStringLiteral("Document/Name"))->text(), QString());
  EXPECT_TRUE(d.w.NoSave());
}

// ------------------------------------------------------ section copies

TEST(RecordSections, AddingDeletingAndClearingACopy) {
  Window d(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  d.ui.expectMessage(QStringLiteral("может быть только в одном экземпляре"));
  // A single-instance section refuses a second copy, keeps one tab, and does not mark the window
  // changed.
  d.commands.Toolbar1_ButtonClick(QStringLiteral("RAdd"));
  EXPECT_EQ(d.e.TS1->count(), 1);
  EXPECT_FALSE(d.w.NoSave());

  // Allowing the section to repeat lets RAdd add copy 2. The new tab is named with "(2)" and
  // selected, and the title gets an asterisk.
  d.e.sections[0].bRazdMnog = true;  // a kind whose section may repeat
  d.commands.Toolbar1_ButtonClick(QStringLiteral("RAdd"));
  ASSERT_EQ(d.e.TS1->count(), 2);
  EXPECT_EQ(d.e.TS1->tabText(1), QStringLiteral("Заказчики (2)"));
  EXPECT_EQ(d.e.TS1->currentIndex(), 1);
  EXPECT_EQ(d.w.windowTitle(), QStringLiteral("Заказчики *"));
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Раздел был добавлен."));

  platform::FlexGrid* second =
      qobject_cast<platform::FlexGrid*>(d.e.Элемент(engine::ElementIndex(2, d.e.НомерЗакладки("Clients/Person")), 0));
  ASSERT_NE(second, nullptr);
  second->setTextMatrix(1, 1, QStringLiteral("Иванов"));
  d.e.очиститьВкладку(QStringLiteral("Clients"), 2);
  EXPECT_EQ(second->TextMatrix(1, 1), QString());

  d.ui.expectMessage(QStringLiteral("Удалить текущий раздел?"), MsgAnswer::Yes);
  d.commands.Toolbar1_ButtonClick(QStringLiteral("RDel"));
  EXPECT_EQ(d.e.TS1->count(), 1);
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Раздел удален."));

  // The last copy of a mandatory section is refused before any question.
  d.ui.expectMessage(QStringLiteral("Этот раздел нельзя удалить, так как он является обязательным."));
  // With one copy left, a mandatory section refuses deletion before any question.
  d.commands.Toolbar1_ButtonClick(QStringLiteral("RDel"));
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Раздел не был удален."));
}

// --------------------------------------------------------- calculation

TEST(RecordCalculation, SummaryOfTheRecordsValues) {
  Window d(record_test::Parameters(QStringLiteral("Document"), QStringLiteral("Документ")));
  const int row = d.e.НомерЗакладки(QStringLiteral("Document/Name"));
  QLineEdit* name = d.text(QStringLiteral("Document/Name"));
  platform::FlexGrid* files = d.grid(QStringLiteral("Document/AppliedFiles"));
  ASSERT_TRUE(name && files);
  // With no calculation set for the field, a message is shown and the field stays empty.
  d.e.fields[static_cast<size_t>(row)].iCc.clear();
  name->setFocus();
  d.ui.expectMessage(QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен."));
  d.commands.Расчет();
  EXPECT_EQ(name->text(), QString());

  // With a calculation set, the non-empty grid cells are joined row by row with ", ". Cells a, b /
  // c, - give "a, b, c", so the "-" cell is left out.
  d.e.fields[static_cast<size_t>(row)].iCc = QStringLiteral("1");
  files->setRows(3);
  files->setTextMatrix(1, 1, QStringLiteral("a"));
  files->setTextMatrix(1, 2, QStringLiteral("b"));
  files->setTextMatrix(2, 1, QStringLiteral("c"));
  files->setTextMatrix(2, 2, QStringLiteral("-"));
  d.commands.Расчет();
  EXPECT_EQ(name->text(), QStringLiteral("a, b, c"));
  EXPECT_TRUE(d.w.NoSave());

  files->setTextMatrix(2, 2, QStringLiteral("d"));
  // The field is now filled, so calculation asks first, and Cancel keeps the old text.
  d.ui.expectMessage(QStringLiteral("Поле уже заполнено. Продолжить?"), MsgAnswer::Cancel);
  d.commands.Расчет();
  EXPECT_EQ(name->text(), QStringLiteral("a, b, c"));
}

// ------------------------------------------------ copy, paste, checks

TEST(RecordClipboard, FieldsTheTabStripAndRefusals) {
  Window d(record_test::Parameters(QStringLiteral("Document"), QStringLiteral("Документ")));
  QClipboard* clipboard = QGuiApplication::clipboard();
  d.e.TS1->setFocus();
  // With the tab strip focused, copy takes the tab's caption, and paste has nothing to paste into.
  d.commands.CopyToClipboard();
  EXPECT_EQ(clipboard->text(), QStringLiteral("Документ"));
  d.commands.Вставить(true);
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Вставка не выполнена.")) << "the paste's own wording";

  QLineEdit* name = d.text(QStringLiteral("Document/Name"));
  name->setText(QStringLiteral("abcdef"));
  // Selecting "de" in "abcdef" and pasting "x\r\ny" puts "x y" in its place. The line break
  // becomes a space, giving "abcx yf", with the cursor at 6 right after the pasted text.
  name->setSelection(3, 2);
  name->setFocus();
  clipboard->setText(QStringLiteral("x\r\ny"));
  d.commands.Вставить(true);
  EXPECT_EQ(name->text(), QStringLiteral("abcx yf"));
  EXPECT_EQ(name->cursorPosition(), 6);
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Вставка успешно выполнена."));
  // Into a read-only box the paste changes nothing, and that counts as failure.
  name->setReadOnly(true);
  d.commands.Вставить(true);
  EXPECT_EQ(name->text(), QStringLiteral("abcx yf"));
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Вставка не выполнена.")) << "a paste that changed nothing";
  // An empty clipboard has its own status text.
  clipboard->clear();
  d.commands.Вставить(true);
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Буфер обмена пуст. Вставка не выполнена."));
}

TEST(RecordChecks, CopyCheckAndDeclarantTypes) {
  Window d(record_test::Parameters(QStringLiteral("Declarant"), QStringLiteral("Заявитель")));
  d.text(QStringLiteral("Declarant/Name"))->setFocus();
  // CopyFrom says nothing while a field has focus and asks for a field while the tab strip has
  // focus.
  d.commands.CopyFrom();  // a field is chosen: nothing to say
  d.e.TS1->setFocus();
  d.ui.expectMessage(QStringLiteral("Сначала выберите показатель для копирования."));
  d.commands.CopyFrom();

  QMenu* menu = d.commands.DeclarantMenu();
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> items = menu->actions();
  // The menu always has four items, and any type this record lacks is hidden.
  ASSERT_EQ(items.size(), 4);
  EXPECT_FALSE(items[2]->isVisible()) << "two types in this record";
  EXPECT_EQ(d.commands.DeclarantKind(), 0);
  d.e.VS1->setMaximum(10);
  d.e.VS1->setValue(5);
  items[1]->trigger();
  EXPECT_EQ(d.commands.DeclarantKind(), 1);
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_EQ(d.e.VS1->value(), 0) << "the page starts again from its top";
  // Choosing the type that is already marked keeps it marked and changes nothing.
  items[1]->trigger();  // the marked type again changes nothing
  EXPECT_TRUE(items[1]->isChecked());
  // A type this record does not have falls back to kind 0.
  d.commands.SetDeclarantKind(3);  // no such type here: a person
  EXPECT_EQ(d.commands.DeclarantKind(), 0);

  // Declarant03 has a fourth type, so item 3 shows and can be chosen.
  Window four(record_test::Parameters(QStringLiteral("Declarant03"), QStringLiteral("Заявитель")));
  EXPECT_TRUE(four.commands.DeclarantMenu()->actions()[3]->isVisible());
  four.commands.SetDeclarantKind(3);
  EXPECT_EQ(four.commands.DeclarantKind(), 3);
}

// ------------------------------------------------------- image chooser

TEST(RecordImages, APdfIsNamedAsSuchAndCopiedUnderAFreeName) {
  Window d(record_test::Parameters(QStringLiteral("Document"), QStringLiteral("Документ")));
  const QString rasters = platform::joinPath(platform::programFolder(), QStringLiteral("Растры"));
  QDir().mkpath(rasters);
  QFile::remove(platform::joinPath(rasters, QStringLiteral("план.pdf")));
  QFile::remove(platform::joinPath(rasters, QStringLiteral("план (1).pdf")));
  {
    // A file with the chosen name already in Растры, so the copy has to take the next free name,
    // "план (1).pdf".
    QFile taken(platform::joinPath(rasters, QStringLiteral("план.pdf")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  }
  const QString outside = QDir::temp().filePath(QStringLiteral("план.pdf"));
  {
    QFile source(outside);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("%PDF");
  }
  const int n = d.element(QStringLiteral("Document/Name"));
  d.ui.expectFile({true, {outside}, 2}).expectMessage(QStringLiteral("Копировать файл PDF в папку: \""), MsgAnswer::Yes);
  d.commands.InsertImage(n, QStringLiteral("pdf"));
  ASSERT_EQ(d.ui.fileRequests.size(), 1U);
  EXPECT_TRUE(d.ui.fileRequests[0].filter.contains(QStringLiteral("PDF"))) << d.ui.fileRequests[0].filter.toStdString();
  EXPECT_EQ(d.ui.fileRequests[0].filterIndex, 2);
  EXPECT_EQ(d.e.ElementText(n), QStringLiteral("план (1).pdf"));
  EXPECT_TRUE(QFile::exists(platform::joinPath(rasters, QStringLiteral("план (1).pdf"))));
  EXPECT_EQ(d.w.StatusText(), QStringLiteral("Файл PDF успешно выбран."));

  d.ui.expectMessage(QStringLiteral("Файл уже приложен."), MsgAnswer::No);
  // The field already holds a file, so it asks first, and No keeps the current name.
  d.commands.InsertImage(n, QString());
  EXPECT_EQ(d.e.ElementText(n), QStringLiteral("план (1).pdf"));
  QFile::remove(outside);
}

// -------------------------------------------------------------- address

TEST(RecordAddress, StoredLocationBecomesTheDialogsCodedAddress) {
  struct Case {
    const char* stored;
    const char* coded;
  };
  // Only a Location or Address root gives a coded address; empty, "-", another root and broken XML
  // all give "". Each value sits at its own place between apostrophes, with Name and Type joined
  // by a space, as in "Ленина ул" or "5 д".
  const Case cases[] = {
      {"", ""},
      {"-", ""},
      {"<Declarant><Street Name=\"Ленина\"/></Declarant>", ""},
      // The element of a short-form address field.
      {"<Address><Street Name=\"Ленина\"/></Address>", "'''''''Ленина''''''''"},
      {"<Location", ""},
      {"<Location><Street Name=\"Ленина\" Type=\"ул\"/></Location>", "'''''''Ленина ул''''''''"},
      {"<Location><Postal_Code>300000</Postal_Code><Level1 Type=\"д\" Value=\"5\"/></Location>",
       "''300000''''''5 д'''''''"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(recordeditor::ParseAddressXml(QString::fromUtf8(c.stored), nullptr), QString::fromUtf8(c.coded))
        << c.stored;
}

// ------------------------------------------------------------ tab values

TEST(RecordTabValues, ARangeStoredFromTheFirstCopyAndLoadedBack) {
  using platform::SettingsStore;
  Window d(record_test::Parameters(QStringLiteral("Настройки"), QStringLiteral("Настройки"), -1));
  const QString keys[] = {QStringLiteral("МПАвтоФайл"), QStringLiteral("МППутьНовыхПланов"),
                          QStringLiteral("МППутьФайлМП")};
  for (const QString& k : keys) SettingsStore::remove(SettingsStore::kSettings, k);
  d.text(keys[0])->setText(QStringLiteral("7"));
  d.text(keys[1])->setText(QStringLiteral("/планы"));
  d.text(keys[2])->setText(QStringLiteral("/не в диапазоне"));
  // Fields from keys[0] through keys[1] are stored; keys[2] lies outside that range and stays
  // unset.
  d.commands.СохранитьЛист(QStringLiteral("Настройки"), keys[0], keys[1]);
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, keys[0]), QStringLiteral("7"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, keys[1]), QStringLiteral("/планы"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, keys[2]), QString()) << "after the last key";

  for (const QString& k : keys) d.text(k)->setText(QStringLiteral("x"));
  SettingsStore::set(SettingsStore::kSettings, keys[2], QStringLiteral("/после"));
  // Loading covers the same range, so keys[2] keeps "x" even though the store now has a value for
  // it.
  d.commands.ЗагрузитьЛист(QStringLiteral("Настройки"), keys[0], keys[1]);
  EXPECT_EQ(d.text(keys[0])->text(), QStringLiteral("7"));
  EXPECT_EQ(d.text(keys[1])->text(), QStringLiteral("/планы"));
  EXPECT_EQ(d.text(keys[2])->text(), QStringLiteral("x"));
  for (const QString& k : keys) SettingsStore::remove(SettingsStore::kSettings, k);

  Window clients(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  const QString before = sections::sTabl();
  // Saving the grid range appends to sections::sTabl() only when a grid holds a value; an empty
  // grid leaves the text unchanged.
  clients.commands.СохранитьЛист(QStringLiteral("Clients"), QStringLiteral("Clients/Person"), QStringLiteral("-1"));
  EXPECT_EQ(sections::sTabl(), before) << "empty grids add nothing";
  clients.grid(QStringLiteral("Clients/Person"))->setTextMatrix(1, 2, QStringLiteral("Иван"));
  clients.commands.СохранитьЛист(QStringLiteral("Clients"), QStringLiteral("Clients/Person"), QStringLiteral("-1"));
  EXPECT_TRUE(sections::sTabl().startsWith(before));
  // The appended text follows what was there before and names the table, then holds its row with
  // the value "Иван".
  EXPECT_TRUE(sections::sTabl().mid(before.size()).contains(QStringLiteral("|Clients/Person\r\n////Иван")))
      << sections::sTabl().mid(before.size()).toStdString();
}

}  // namespace
