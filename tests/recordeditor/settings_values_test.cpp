// What the settings window says it saved is what the next start finds:
// passwords exactly as typed, and a settings file that cannot be written
// reported as an error with the window kept open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "address/address_types.h"
#include "address/location_element.h"
#include "app/placement.h"
#include "common/scripted_ui.h"
#include "document/recent_documents.h"
#include "engine/control_registry.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/record_commands.h"
#include "platform/settings_store.h"
#include "platform/value_cipher.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_exchange.h"
#include "recordeditor/record_nested.h"

namespace {

using platform::SettingsStore;
using recordeditor::frmMDMulti;

const QString kPassword = QStringLiteral("МППарольСертификата");

QWidget* valueOf(frmMDMulti& w, const QString& key) {
  const int row = w.Engine().НомерЗакладки(key);
  return row < 0 ? nullptr : w.Engine().Элемент(engine::ElementIndex(1, row), engine::kRoleValue);
}

// The settings file as the next start of the program reads it.
QString storedOnDisk(const QString& key) {
  QSettings disk(SettingsStore::filePath(), QSettings::IniFormat);
  return disk.value(SettingsStore::kSettings + u'/' + key).toString();
}

// Types text as key events; a Cyrillic letter comes with the key code a
// keyboard gives it (its capital's code point).
void Type(QWidget* w, const QString& text) {
  for (const QChar ch : text)
    QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

TEST(SettingsPassword, IsStoredExactlyAsTypedWhateverLeavingTheBoxDoes) {
  const struct Case {
    const char* stored;  // "" : no password stored yet
    const char* typed;
    bool leaveByTab;
  } cases[] = {
      {"old", "new  pass", false}, {"old", "new  pass", true},   {"old", " ведущий", true},
      {"old", "хвост ", false},    {"", "a  b", false},           {"", "  ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.leaveByTab ? " / Tab" : " / click"));
    SettingsStore::remove(SettingsStore::kSettings, kPassword);
    if (*c.stored)
      SettingsStore::set(SettingsStore::kSettings, kPassword, ModuleEDS::EncryptValue(QString::fromUtf8(c.stored)).value);
    testing_ui::ScriptedUi ui;
    frmMDMulti w(record_test::SettingsParameters());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The page turned so that the password is its first row.
    w.Engine().VS1->setValue(w.Engine().НомерЗакладки(kPassword));
    auto* box = qobject_cast<QLineEdit*>(valueOf(w, kPassword));
    ASSERT_TRUE(box && box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());
    Type(box, QString::fromUtf8(c.typed));
    // Tab leaves for the next field, a click on OK leaves and saves.
    if (c.leaveByTab) {
      QTest::keyClick(box, Qt::Key_Tab);
      ASSERT_FALSE(box->hasFocus());
      EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
      w.OKButton()->click();
    } else {
      QTest::mouseClick(w.OKButton(), Qt::LeftButton);
    }
    EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
    EXPECT_FALSE(w.isVisible()) << w.StatusText().toStdString();
    EXPECT_EQ(ModuleEDS::DecryptValue(storedOnDisk(kPassword)).value, QString::fromUtf8(c.typed));
  }
}

// A configuration folder that is a file: nothing can be written below it
// (whatever the user's rights, root's included).
struct BlockedSettings {
  QTemporaryDir home;
  QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  BlockedSettings() {
    const QString blocked = home.filePath(QStringLiteral("config"));
    QFile f(blocked);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    qputenv("XDG_CONFIG_HOME", blocked.toLocal8Bit());
  }
  ~BlockedSettings() { qputenv("XDG_CONFIG_HOME", previous); }
};

// A settings file that cannot be written: the save is an error, the window
// stays open with the values, and nothing claims success.
TEST(SettingsStoreFailure, SettingsWindowReportsItAndStaysOpen) {
  BlockedSettings blocked;
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("При сохранении данных произошла ошибка"));
    frmMDMulti w(record_test::SettingsParameters());
    w.show();
    auto* minutes = qobject_cast<QLineEdit*>(valueOf(w, QStringLiteral("МПАвтоФайл")));
    minutes->setText(QStringLiteral("15"));
    w.OKButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.StatusText(), QStringLiteral("Сохранено с ошибками."));
    EXPECT_EQ(minutes->text(), QStringLiteral("15"));
    EXPECT_TRUE(w.NoSave());
    EXPECT_EQ(w.bDialOK, 0);
    // What the store reads is what the file holds: not the value that failed.
    EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МПАвтоФайл")), QString());
    // Closing without saving; the window's placement cannot be kept either,
    // which is said once.
    ui.expectMessage(QStringLiteral("Сведения не были сохранены"), platform::MsgAnswer::No)
        .expectMessage(QStringLiteral("Не удалось сохранить настройки программы: файл настроек"));
    w.close();
    EXPECT_FALSE(w.isVisible());
  }
}

// The writers that run on their own say it once, and never drop it silently.
TEST(SettingsStoreFailure, PlacementAndRecentDocumentsSayItOnce) {
  BlockedSettings blocked;
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Не удалось сохранить настройки программы"));
  document::PushRecentDocument(QStringLiteral("/tmp/Реестр 1.trv"));
  QWidget window;
  Модуль5::SaveFormPlacement(&window, QStringLiteral("Main"));
  document::PushRecentDocument(QStringLiteral("/tmp/Реестр 2.trv"));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(document::PushRecentDocument(QString()).isEmpty());
}

}  // namespace

namespace {

// A stored record put in the place of an element whose path has a second
// alternative that names no element: the replaced element is never touched
// again (run under AddressSanitizer this reads no freed memory).
TEST(RecordBuild, AFragmentReplacedElementIsNotUsedByTheNextAlternative) {
  testing_ui::ScriptedUi ui;
  frmMDMulti w(record_test::Parameters(QStringLiteral("Document"), QStringLiteral("Документ")));
  ASSERT_TRUE(w.Loaded());
  engine::FormEngine& e = w.Engine();
  const int row = e.НомерЗакладки(QStringLiteral("Document/Name"));
  ASSERT_GE(row, 0);
  engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
  f.sE = QStringLiteral("Исправить");
  f.idCS = QStringLiteral("Document");
  f.sI = QStringLiteral("Document/Name&Other");
  qobject_cast<QLineEdit*>(e.Элемент(row, engine::kRoleValue))->setText(QStringLiteral("<Kept>1</Kept>"));
  const recordeditor::BuiltRecord built =
      recordeditor::BuildRecord(e, {false, QStringLiteral("Document"), 0, false, nullptr, {}});
  EXPECT_TRUE(built.errors.isEmpty()) << built.errors.join(u'\n').toStdString();
  EXPECT_TRUE(built.xml.contains(QStringLiteral("<Kept>1</Kept>"))) << built.xml.toStdString();
  EXPECT_FALSE(built.xml.contains(QStringLiteral("<Name")));
}

}  // namespace

namespace {

// A short-form address field keeps the element its save check reads
// ("Address"), and the address dialog starts again from it.
TEST(RecordAddress, AShortFormFieldKeepsTheElementItsCheckAccepts) {
  address::BuildAddressTypeTables();
  testing_ui::ScriptedUi ui;
  const QString coded = QStringLiteral("'''Москва''''Тверская ул'1 д''");
  const QString xml = recordeditor::ShortAddressXml(coded);
  EXPECT_EQ(xml, QStringLiteral("<Address><Region>77</Region><Street Name=\"Тверская\" Type=\"ул\"/>"
                                "<Level1 Type=\"д\" Value=\"1\"/></Address>"));
  EXPECT_EQ(recordeditor::ParseAddressXml(xml, nullptr),
            recordeditor::ParseAddressXml(address::BuildLocationXml(coded), nullptr));
  EXPECT_FALSE(recordeditor::ParseAddressXml(xml, nullptr).isEmpty());
}

}  // namespace

namespace {

// Keeping a section's values never writes a password in clear: the stored
// (encrypted) one stays.
TEST(SettingsPassword, KeepingTheSectionsValuesLeavesTheStoredPassword) {
  const QString stored = ModuleEDS::EncryptValue(QStringLiteral("old")).value;
  SettingsStore::set(SettingsStore::kSettings, kPassword, stored);
  testing_ui::ScriptedUi ui;
  frmMDMulti w(record_test::SettingsParameters());
  auto* box = qobject_cast<QLineEdit*>(valueOf(w, kPassword));
  box->insert(QStringLiteral("в открытую"));
  w.Commands()->СохранитьЛист(QStringLiteral("Настройки"), QStringLiteral("МППечататьПрочерки"), QStringLiteral("-1"));
  EXPECT_EQ(storedOnDisk(kPassword), stored);
}

// "New" and "Clear" rebuild the tabs; each keeps its section's long caption
// as its tooltip.
TEST(RecordWindowTabs, KeepTheirTooltipsAfterNewAndClear) {
  testing_ui::ScriptedUi ui;
  frmMDMulti w(record_test::Parameters(QStringLiteral("Document"), QStringLiteral("Документ")));
  w.show();
  QTabBar* tabs = w.Engine().TS1;
  ASSERT_EQ(tabs->tabToolTip(0), QStringLiteral("Реквизиты документа"));
  w.Commands()->Toolbar1_ButtonClick(QStringLiteral("New"));
  EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Реквизиты документа"));
  ui.expectMessage(QStringLiteral("Очистить поля?"), platform::MsgAnswer::Yes);
  w.Commands()->Toolbar1_ButtonClick(QStringLiteral("Clear"));
  EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Реквизиты документа"));
}

// The fourth declarant type builds a foreign organisation; its menu item says so.
TEST(RecordDeclarantMenu, CaptionsNameTheTypesTheRecordBuilds) {
  testing_ui::ScriptedUi ui;
  frmMDMulti w(record_test::Parameters(QStringLiteral("Declarant03"), QStringLiteral("Заявитель")));
  const QList<QAction*> items = w.Commands()->DeclarantMenu()->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Физическое лицо"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Юридическое лицо"));
  EXPECT_EQ(items[3]->text(), QStringLiteral("Иностранное юридическое лицо"));
}

}  // namespace
