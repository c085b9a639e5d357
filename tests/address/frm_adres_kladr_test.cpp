// The address dialog over a small classifier store, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "address/frm_adres.h"
#include "address/kladr_source.h"
#include "common/scripted_ui.h"
#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "kladr_fixture.h"

using namespace address;
using platform::MsgAnswer;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

// Copies the item texts in list order, so a whole list can be compared at once.
QStringList ListOf(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// The default store beside the program holds the sample classifier.
class AddressDialogTest : public ::testing::Test {
 protected:
  // Each test starts with the sample classifier freshly imported from DBF files in the temporary
  // folder into the default store, replacing any store left over from before.
  void SetUp() override {
    QFile::remove(DefaultKladrStorePath());
    ASSERT_TRUE(kladr_fixture::ImportSample(dbf.path(), DefaultKladrStorePath()));
  }
  // Removes the store so that the next test, or the start-failure tests, do not find it.
  void TearDown() override { QFile::remove(DefaultKladrStorePath()); }

  // Types a text into a combo as the user would, then leaves it.
  static void Pick(frmAdres& d, int level, const QString& text) {
    // Focus is given and pending events processed before the text is set, as happens when a user
    // clicks into the box and types. Com_Validate then does what leaving the box does.
    d.Com(level)->setFocus();
    QApplication::processEvents();
    d.Com(level)->setEditText(text);
    d.Com_Validate(level);
  }

  // The temporary folder holding the sample DBF files. It is removed together with the fixture.
  QTemporaryDir dbf;
  // The dialog is built over a main-window engine. The setting tests below rely on this to read
  // the path setting.
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  // The exchange the dialog reads its input from and writes its result to. It is fresh for every
  // test.
  AddressExchange x;
};

TEST_F(AddressDialogTest, LevelByLevelToTheHouse) {
  frmAdres d(mainEngine, x);
  d.show();
  // The window is shown and made active so that focus and key events reach its widgets even on the
  // offscreen platform.
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(d.bBaseOpen());
  EXPECT_EQ(S(d.windowTitle()), "Адрес");
  EXPECT_EQ(ListOf(d.Com(0)), QStringList({"Рязанская обл", "Тульская обл"}));

  // Typing completes to the first item in any letter case, the rest selected.
  d.Com(0)->setFocus();
  // The completion fills in "Тульская обл" and selects what follows the typed "тул", so the next
  // typed letter replaces the selection.
  d.Com(0)->setEditText("тул");
  EXPECT_EQ(S(d.Com(0)->currentText()), "Тульская обл");
  EXPECT_EQ(S(d.Com(0)->lineEdit()->selectedText()), "ьская обл");
  // Backspace takes the completed rest and the last typed letter; the rest completes anew.
  QTest::keyClick(d.Com(0)->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(S(d.Com(0)->currentText()), "Тульская обл");
  EXPECT_EQ(S(d.Com(0)->lineEdit()->selectedText()), "льская обл");

  // Leaving the region takes its code "71" and shows the region's own 13-character row, together
  // with its OKATO.
  d.Com_Validate(0);
  EXPECT_EQ(S(d.sKodReg), "71");
  EXPECT_EQ(S(d.Txt2()->text()), "7100000000000");  // the region's own row
  EXPECT_EQ(S(d.Txt1()->text()), "70000000000");

  // An empty text at level 1 still fills the district list of the chosen region.
  Pick(d, 1, QString());
  EXPECT_EQ(ListOf(d.Com(1)), QStringList({"Алексинский р-н", "Белевский р-н"}));
  Pick(d, 2, "Тула г");
  EXPECT_EQ(ListOf(d.Com(2)), QStringList({"Тула г"}));
  EXPECT_EQ(S(d.sKodGor), "001");
  EXPECT_EQ(S(d.Index1()->text()), "300000");

  Pick(d, 6, "Ленина пр-кт");
  // "авиаторов ул" comes before "Ленина пр-кт", so the list is ordered without regard to case.
  EXPECT_EQ(ListOf(d.Com(6)), QStringList({"авиаторов ул", "Ленина пр-кт", "Советская ул"}));
  EXPECT_EQ(S(d.sKodUl), "0001");
  // The street code grows to 17 characters: the city's 13 characters plus the street number 0001,
  // and the street has its own index.
  EXPECT_EQ(S(d.Txt2()->text()), "71000001000000100");
  EXPECT_EQ(S(d.Index1()->text()), "300041");

  // House 12, korpus 1: "12к1" of the third house list; the hint shows the list.
  d.Com(7)->setEditText("12");
  d.Com(8)->setEditText("1");
  d.Com_Validate(8);
  EXPECT_EQ(S(d.Index1()->text()), "300043");
  EXPECT_EQ(S(d.Txt2()->text()), "7100000100000010003");
  EXPECT_EQ(S(d.sKodDom), "0003");
  EXPECT_TRUE(d.Label2()->isVisible());
  EXPECT_EQ(S(d.Label2()->text()), "Дом в кладр (для сведения): 12к1,влд5");
  // Showing the hint makes the dialog taller. The height is recorded to check that the dialog
  // shrinks when the hint is hidden.
  const int grown = d.height();
  // House 14 without korpus: the even range of the second list.
  d.Com(7)->setEditText("14 д");
  d.Com(8)->setEditText("");
  d.Com_Validate(7);
  EXPECT_EQ(S(d.Txt2()->text()), "7100000100000010002");
  // A house no list holds keeps the street's codes and hides the hint.
  d.Com(7)->setEditText("7");
  d.Com_Validate(7);
  EXPECT_EQ(S(d.Txt2()->text()), "71000001000000100");
  EXPECT_FALSE(d.Label2()->isVisible());
  EXPECT_LT(d.height(), grown);

  // A street text that differs from the item clears the codes.
  d.Com(6)->setEditText("Ленина  пр-кт");  // another spacing: no item begins with it
  d.Com_Validate(6);
  EXPECT_EQ(S(d.sKodUl), "0000");
  // Validating the city again, with the street code cleared, gives back the city's 13-character
  // row.
  d.Com(2)->setEditText("Тула г");
  d.Com_Validate(2);
  EXPECT_EQ(S(d.Txt2()->text()), "7100000100000");  // the city's row again

  // "Command1" is the OK button. The result keeps the city's code and the typed house "7".
  d.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(x.bDialOK, -1);
  const CodedAddress result = CodedAddress::Parse(x.sAdresRez);
  EXPECT_EQ(S(result[kPartKladrCode]), "7100000100000");
  EXPECT_EQ(S(result[kPartRegion]), "Тульская обл");
  EXPECT_EQ(S(result[kPartHouse]), "7");
}

// The district's codes are shown even though a deeper level holds typed text.
TEST_F(AddressDialogTest, ClickShowsTheCodesOfThePickedItemOfItsOwnLevel) {
  frmAdres d(mainEngine, x);
  d.Com(0)->setEditText("Тульская обл");
  d.Com_Validate(0);
  d.FillLevelCombo(1);
  d.Com(2)->setEditText("Тула г");  // a deeper level holds a typed text
  // Item 1 is the second district in the sorted list.
  d.Com(1)->setCurrentIndex(1);      // Белевский р-н
  d.Com_Click(1);
  EXPECT_EQ(S(d.Txt2()->text()), "7100200000000");
  EXPECT_EQ(S(d.Index1()->text()), "301530");
  EXPECT_EQ(S(d.Txt1()->text()), "70204000000");
}

TEST_F(AddressDialogTest, StartsFromTheGivenCodeAndRefillsListsOnlyWhenTheKeyChanged) {
  // The input carries the codes of house 12, korpus 1, with the region written in lower case and
  // without its type.
  x.sAdresIn = "7100000100000010003'70401380003'300043'тульская''Тула г''Ленина пр-кт'12'1''''''''";
  frmAdres d(mainEngine, x);
  // The region of the input is completed against the region list.
  EXPECT_EQ(S(d.Com(0)->currentText()), "Тульская обл");
  // The house code of the input is not taken over. The six codes give the city's 15 digits, the
  // street 0001 and the house 0000.
  EXPECT_EQ(S(d.sKodReg + d.sKodRn + d.sKodGor + d.sKodNp + d.sKodUl + d.sKodDom), "710000010000001" "0000");  // 19 characters: no house block
  // Tag holds the key the level's list was filled for. It stays empty until the first fill, and a
  // later fill with the same key leaves the list alone.
  EXPECT_EQ(S(d.Tag(6)), "");
  d.FillLevelCombo(6);
  EXPECT_EQ(d.Com(6)->count(), 3);
  EXPECT_EQ(S(d.Tag(6)), S(d.ListKey()));
  // Filling the list keeps the street text taken from the input.
  EXPECT_EQ(S(d.Com(6)->currentText()), "Ленина пр-кт");  // the text is kept
  // The city list of the region.
  d.FillLevelCombo(2);
  EXPECT_EQ(ListOf(d.Com(2)), QStringList({"Тула г"}));
  // With no upper text the locality and street lists empty, text included.
  d.clear_Click();
  d.FillLevelCombo(5);
  d.FillLevelCombo(6);
  EXPECT_EQ(d.Com(6)->count(), 0);
  EXPECT_EQ(S(d.Com(6)->currentText()), "");
}

TEST_F(AddressDialogTest, EnterMovesByModeAndEscClosesWithoutResult) {
  // The short form without a street, with bDialOK preset to 5, so the test can see that Esc leaves
  // it untouched.
  x.iRejimDial = kModeShortWithoutStreet;
  x.bDialOK = 5;
  frmAdres d(mainEngine, x);
  d.show();
  QApplication::setActiveWindow(&d);
  d.Com(5)->setFocus();
  // In this mode Enter skips the house boxes: it goes from the locality to the OKATO box, then to
  // the code box, then to the OKTMO box, and finally to the OK button.
  QTest::keyClick(d.Com(5)->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.Txt1());
  QTest::keyClick(d.Txt1(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.Txt2());
  QTest::keyClick(d.Txt2(), Qt::Key_Return);  // the short forms show the OKTMO box
  EXPECT_EQ(QApplication::focusWidget(), d.txt3());
  QTest::keyClick(d.txt3(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.findChild<QPushButton*>("Command1"));
  // Esc is ignored in the multi-line "Иное" box, but closes the dialog from the note without
  // writing a result.
  QTest::keyClick(d.Other(), Qt::Key_Escape);  // no effect in "Иное"
  EXPECT_TRUE(d.isVisible());
  QTest::keyClick(d.Note(), Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(x.bDialOK, 5);
}

TEST_F(AddressDialogTest, EnterFromTheCodesOfTheFullFormGoesToTheAssociationName) {
  frmAdres d(mainEngine, x);
  d.show();
  QApplication::setActiveWindow(&d);
  // The full form hides the OKTMO box. Enter from the flat goes to "Иное", and Enter from the
  // codes goes to the association name.
  EXPECT_FALSE(d.txt3()->isVisible());
  d.Com(10)->setFocus();
  QTest::keyClick(d.Com(10)->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.Other());
  d.Txt2()->setFocus();
  QTest::keyClick(d.Txt2(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d.Name_Cons());
}

TEST_F(AddressDialogTest, PasteOtherMovesTheElementsIntoOther) {
  testing_ui::ScriptedUi ui;
  // The first question is answered No and the second Yes, in this order.
  ui.expectMessage("Перенести введенный адрес в реквизит \"Иное\"?", MsgAnswer::No)
      .expectMessage("Перенести введенный адрес в реквизит \"Иное\"?", MsgAnswer::Yes);
  x.sAdresIn = "'45'300000'Тульская обл''Тула г''Ленина ул'5 д''''''''";
  frmAdres d(mainEngine, x);
  // After No, nothing moves and the city is still shown.
  d.PasteOther_Click();
  EXPECT_EQ(S(d.Com(2)->currentText()), "Тула г");
  // An element of "-" is left out of the joined text. After Yes, every element and the OKATO box
  // are emptied, but the index stays.
  d.Com(1)->setEditText("-");
  d.PasteOther_Click();
  EXPECT_EQ(S(d.Other()->toPlainText()), "Тульская обл, Тула г, Ленина ул, 5 д");
  for (int level = 0; level <= 10; ++level) EXPECT_EQ(S(d.Com(level)->currentText()), "") << level;
  EXPECT_EQ(S(d.Txt1()->text()), "");
  EXPECT_EQ(S(d.Index1()->text()), "300000");
}

TEST_F(AddressDialogTest, HouseCombosOfferTheirTemplates) {
  frmAdres d(mainEngine, x);
  // The house combos start with type templates for the level and an empty text.
  EXPECT_EQ(ListOf(d.Com(7)).first(), "_ д");
  EXPECT_EQ(ListOf(d.Com(10)), QStringList({"_ кв", "_ бокс", "_ к", "_ пом"}));
  EXPECT_EQ(S(d.Com(7)->currentText()), "");
}

// ---- the failure kinds at the start ----

TEST(AddressDialogStart, WithoutAClassifierTheGivenAddressIsStillEdited) {
  // Without a store file the dialog opens without lists, the given address is still shown, and OK
  // writes it.
  QFile::remove(DefaultKladrStorePath());
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  AddressExchange x;
  x.sAdresIn = x.sAdresKod = "'''Москва''''Тверская ул'1 д";
  frmAdres d(mainEngine, x);
  EXPECT_FALSE(d.bBaseOpen());
  EXPECT_EQ(S(d.windowTitle()), "Адрес (классификатор не найден)");
  EXPECT_EQ(d.Com(0)->count(), 0);
  EXPECT_EQ(S(d.Com(6)->currentText()), "Тверская ул");
  d.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(S(CodedAddress::Parse(x.sAdresKod)[kPartStreet]), "Тверская ул");
}

TEST(AddressDialogStart, ADamagedStoreIsReportedAndOkKeepsTheGivenAddress) {
  // A file of 4096 'x' bytes stands in the store's place, so opening it fails and the message is
  // expected.
  QFile file(DefaultKladrStorePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Не удалось открыть адресный классификатор");
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  AddressExchange x;
  x.sAdresIn = x.sAdresKod = "'''Москва''''Тверская ул'1 д''''''''";
  {
    frmAdres d(mainEngine, x);
    EXPECT_FALSE(d.bBaseOpen());
    d.findChild<QPushButton*>("Command1")->click();
  }
  EXPECT_EQ(S(x.sAdresKod), "'''Москва''''Тверская ул'1 д''''''''");
  QFile::remove(DefaultKladrStorePath());
}

TEST(AddressDialogStart, AStoreInUseSaysSo) {
  QTemporaryDir dbf;
  ASSERT_TRUE(kladr_fixture::ImportSample(dbf.path(), DefaultKladrStorePath()));
  {
    // A second connection takes an exclusive lock and keeps it, so the dialog finds the store busy
    // and its title says so.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "dialog-locker");
    other.setDatabaseName(DefaultKladrStorePath());
    ASSERT_TRUE(other.open());
    QSqlQuery q(other);
    q.exec("PRAGMA locking_mode = EXCLUSIVE");
    ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
    engine::FormEngine mainEngine{engine::MainWindowProfile()};
    AddressExchange x;
    frmAdres d(mainEngine, x);
    EXPECT_EQ(S(d.windowTitle()), "Адрес (классификатор занят другой программой)");
    q.exec("ROLLBACK");
    // The query is reset and the connection closed before removeDatabase, so that no query or open
    // handle still uses the connection when it is removed.
    q = QSqlQuery();
    other.close();
  }
  QSqlDatabase::removeDatabase("dialog-locker");
  QFile::remove(DefaultKladrStorePath());
}

}  // namespace

namespace {

// The path setting of the main window names where the classifier is.
class AddressDialogSettingTest : public ::testing::Test {
 protected:
  // Descriptors must be built before the page number of "ПутьККладр" can be looked up. The
  // QLineEdit registered under that number then stands for the main window's path setting.
  void SetUp() override {
    QFile::remove(DefaultKladrStorePath());
    mainEngine.BuildDescriptors();
    const int n = mainEngine.НомерЗакладки("ПутьККладр");
    ASSERT_GE(n, 0);
    setting = new QLineEdit(&page);
    mainEngine.controls.Register(engine::ControlFamily::Text, n, setting);
  }
  void TearDown() override { QFile::remove(DefaultKladrStorePath()); }

  QTemporaryDir dir;
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  QWidget page;
  QLineEdit* setting = nullptr;
  AddressExchange x;
};

// The setting names a folder holding sample DBF files. With Yes they are imported, and the regions
// appear.
TEST_F(AddressDialogSettingTest, DbfFilesAreImportedWhenTheUserAgrees) {
  kladr_fixture::WriteSample(dir.path());
  setting->setText(dir.path());
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("найдены файлы адресного классификатора КЛАДР (DBF). Загрузить их", MsgAnswer::Yes);
    frmAdres d(mainEngine, x);
    EXPECT_TRUE(d.bBaseOpen());
    EXPECT_EQ(ListOf(d.Com(0)), QStringList({"Рязанская обл", "Тульская обл"}));
  }
  // Imported once, the store is taken without asking again.
  frmAdres again(mainEngine, x);
  EXPECT_TRUE(again.bBaseOpen());
}

// An unpacked release keeps its files' dates, older than the store: the
// setting naming its folder still brings its regions, after the import.
TEST_F(AddressDialogSettingTest, AnotherFolderOfOlderFilesIsOfferedForImport) {
  const QString first = dir.path() + "/first", second = dir.path() + "/second";
  kladr_fixture::WriteSample(first);
  setting->setText(first);
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("В папке \"" + first + "\" найдены файлы адресного классификатора КЛАДР (DBF)", MsgAnswer::Yes);
    frmAdres d(mainEngine, x);
    EXPECT_EQ(ListOf(d.Com(0)), QStringList({"Рязанская обл", "Тульская обл"}));
  }
  QDir().mkpath(second);
  ASSERT_TRUE(kladr_fixture::WriteDbf(second + "/KLADR.DBF", kladr_fixture::KladrFields(),
                                      {kladr_fixture::KladrRow("Калужская", "обл", "4000000000000")}));
  QFile release(second + "/KLADR.DBF");
  ASSERT_TRUE(release.open(QIODevice::ReadWrite));
  // Dating the release a year back makes it older than the store that was just built. Even so,
  // naming its folder is offered for import, and the store then holds only its one region.
  ASSERT_TRUE(release.setFileTime(QDateTime::currentDateTime().addYears(-1), QFileDevice::FileModificationTime));
  release.close();
  setting->setText(second);
  testing_ui::ScriptedUi ui;
  ui.expectMessage("В папке \"" + second + "\" найдены файлы адресного классификатора КЛАДР (DBF)", MsgAnswer::Yes);
  frmAdres d(mainEngine, x);
  EXPECT_TRUE(d.bBaseOpen());
  EXPECT_EQ(ListOf(d.Com(0)), QStringList({"Калужская обл"}));
}

TEST_F(AddressDialogSettingTest, RefusedImportMeansManualEntry) {
  kladr_fixture::WriteSample(dir.path());
  // The setting may also name the DBF file itself. After No, no store is created and the dialog
  // opens for manual entry.
  setting->setText(dir.path() + "/KLADR.DBF");
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Загрузить их в адресную базу программы", MsgAnswer::No);
  frmAdres d(mainEngine, x);
  EXPECT_FALSE(d.bBaseOpen());
  EXPECT_EQ(S(d.windowTitle()), "Адрес (классификатор не найден)");
  EXPECT_FALSE(QFile::exists(DefaultKladrStorePath()));
}

TEST_F(AddressDialogSettingTest, AJetFileIsNamedAsUnreadable) {
  QFile mdb(dir.path() + "/kladr.mdb");
  ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
  // A file beginning with this signature text is recognized by its contents, and the message names
  // it as a database the program does not read.
  mdb.write("Standard Jet DB");
  mdb.close();
  setting->setText(mdb.fileName());
  testing_ui::ScriptedUi ui;
  ui.expectMessage("база данных Microsoft Jet (.mdb), ее программа не читает");
  frmAdres d(mainEngine, x);
  EXPECT_FALSE(d.bBaseOpen());
}

}  // namespace
