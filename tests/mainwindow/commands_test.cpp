/*
 * Checks how toolbar button keys, menu item keys and key codes with modifiers map to Command
 * values, then drives a real Form1 window through those commands. ScriptedUi objects are created
 * before an action and queue the messages and file dialogs it must meet, with the answer to give.
 * The window tests check the toolbar layout, the recent files under Open, each button and menu
 * item reaching its command, and which keys the window keeps from the focused control. Tests that
 * depend on stored settings or the program's "Реестры ТРВ" folder clear them first, so nothing
 * left by another run changes the result.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include "common/scripted_ui.h"
#include "common/test_chooser_owner.h"
#include "mainwindow/commands.h"
#include "mainwindow/form1.h"
#include "mainwindow/shown_grids.h"
#include "xmlexport/export_command.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace {

using mainwindow::Command;
using platform::SettingsStore;

// A key string and the Command it must map to.
struct KeyCase {
  const char* key;
  Command command;
};

// Button keys are matched exactly: "new" differs only in case and still gives None. "keyRed" is a
// toolbar key with no command, and "PrintOne" is a menu key, not a button key.
TEST(Commands, ButtonKeys) {
  const KeyCase cases[] = {
      {"New", Command::New},         {"Open", Command::Open},
      {"Save", Command::Save},       {"keyV", Command::ExportAll},
      {"keyEDS1", Command::SignAll}, {"keyZip", Command::Zip},
      {"Print", Command::PrintCurrent}, {"Undo", Command::Undo},
      {"RAdd", Command::AddSection}, {"RDel", Command::DeleteSection},
      {"Calculate", Command::Calculate}, {"keyCopyFrom", Command::CopyFrom},
      {"Help", Command::Help},       {"Copy", Command::Copy},
      {"Paste", Command::Paste},     {"RowAdd", Command::RowAdd},
      {"RowDel", Command::RowDel},   {"keySim", Command::Symbol},
      {"keyParameters", Command::Parameters},
      {"keyRed", Command::None},     {"new", Command::None},  // exact comparison
      {"", Command::None},           {"PrintOne", Command::None},
  };
  for (const auto& c : cases) EXPECT_EQ(mainwindow::ButtonCommand(QString::fromUtf8(c.key)), c.command) << c.key;
}

TEST(Commands, MenuItemKeys) {
  // Several menu keys share a command (all_InXML and keyVAll, keyEDS and keyEDSF). "Print" means
  // PrintWord here though the button of that name means PrintCurrent. The button key "RAdd" gives
  // None.
  const KeyCase cases[] = {
      {"Open", Command::Open},           {"OpenEdit", Command::OpenXmlEditor},
      {"keyXCD", Command::ShowXsd},      {"Save", Command::Save},
      {"SaveAs", Command::SaveAs},       {"all_InXML", Command::ExportAll},
      {"keySaveDefaults", Command::SaveSectionDefaults},
      {"keyVAll", Command::ExportAll},   {"keyVSTD", Command::ExportStd},
      {"keyVFD", Command::ExportFd},     {"keyEDS", Command::SignFile},
      {"keyEDSF", Command::SignFile},    {"keyEDSMP", Command::SignDocuments},
      {"keyEDSApp", Command::SignAttachments}, {"keyEDSAll", Command::SignAll},
      {"keyREDS", Command::VerifySignature},   {"keyZip", Command::Zip},
      {"PrintOne", Command::PrintCurrent}, {"Print", Command::PrintWord},
      {"wStick", Command::JoinWord},     {"PrintOneOO", Command::PrintCurrentWriter},
      {"PrintOO", Command::PrintWriter}, {"wStickOO", Command::JoinWriter},
      {"keyOpenTmp", Command::OpenTemplate}, {"keyPDF", Command::ToPdf},
      {"keyVAllRazd", Command::None},    {"", Command::None},
      {"RAdd", Command::None},
  };
  for (const auto& c : cases) EXPECT_EQ(mainwindow::MenuItemCommand(QString::fromUtf8(c.key)), c.command) << c.key;
}

TEST(Commands, ShortcutKeys) {
  struct Case {
    int shift;
    int code;
    Command command;
  };
  // shift is a modifier mask, 1 for Shift, 2 for Ctrl, 4 for Alt. Codes are Windows virtual-key
  // numbers: 112 F1, 116 F5, 120 F9, 123 F12, 45 Insert, 46 Delete. A command needs its exact
  // mask, so Ctrl+Shift+S (3) and Ctrl+Alt+C (6) give None.
  const Case cases[] = {
      {0, 120, Command::Calculate}, {0, 112, Command::Help},    {0, 116, Command::Swallow},
      {0, 46, Command::DeleteKey},  {0, 45, Command::InsertKey}, {2, 45, Command::Copy},
      {2, 'C', Command::Copy},      {2, 'V', Command::PasteByControl},    {2, 'P', Command::PrintCurrent},
      {2, 'N', Command::New},       {2, 'O', Command::Open},     {2, 'S', Command::Save},
      {1, 45, Command::Paste},      {1, 123, Command::Save},
      // With another modifier, or another key, nothing.
      {1, 120, Command::None},      {2, 112, Command::None},     {1, 116, Command::None},
      {3, 'S', Command::None},      {6, 'C', Command::None},     {2, 'Z', Command::None},
      {2, 'X', Command::None},      {0, 123, Command::None},     {0, 'N', Command::None},
  };
  for (const auto& c : cases) EXPECT_EQ(mainwindow::KeyCommand(c.code, c.shift), c.command) << c.shift << " " << c.code;
}

TEST(Commands, ToolbarAsTheUserSeesIt) {
  Form1 w;
  QToolBar* tb = w.Toolbar1();
  ASSERT_NE(tb, nullptr);
  QStringList keys;
  // Separators are written as "|", so the expected string shows the groups as well as the order of
  // the keys.
  for (QAction* a : tb->actions()) keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
  EXPECT_EQ(keys.join(' '),
            QStringLiteral("New Open Save keyParameters | keyV keyEDS1 keyZip | Print | Copy Paste Undo | RAdd RDel | RowAdd RowDel | "
                           "Calculate keyCopyFrom keySim keyRed | Help keyPod FrameFile"));
  auto* print = tb->findChild<QAction*>("Print");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->toolTip(), QStringLiteral("Печать текущего раздела (Ctrl+P)"));
  EXPECT_FALSE(print->icon().isNull());
  // keyRed and keyPod are on the toolbar but hidden; keyPod is also unchecked.
  EXPECT_FALSE(tb->findChild<QAction*>("keyRed")->isVisible());
  EXPECT_FALSE(tb->findChild<QAction*>("keyPod")->isVisible());
  EXPECT_FALSE(tb->findChild<QAction*>("keyPod")->isChecked());
  QStringList items;
  for (QAction* a : tb->findChild<QAction*>("keyV")->menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"Выгрузить в XML все...", "-", "Выгрузить в XML по схеме STD_Cadastral_Cost.xsd...",
                                "Выгрузить в XML по схеме FD_GKO.xsd..."}));
}

// The texts of the Open button's dropdown in order, with "-" for a separator.
QStringList OpenMenuTexts(Form1& w) {
  QStringList t;
  for (QAction* a : w.Toolbar1()->findChild<QAction*>("Open")->menu()->actions())
    t << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return t;
}

TEST(Commands, RecentFilesUnderTheOpenMenu) {
  // LastFiles0..9 are cleared so no stored recent file shows in the first window.
  for (int i = 0; i <= 9; ++i) SettingsStore::remove(SettingsStore::kUser, "LastFiles" + QString::number(i));
  const QStringList fixed{"Открыть...", "Открыть редактор XML...", "Открыть XSD-схему"};
  {
    Form1 w;
    EXPECT_EQ(OpenMenuTexts(w), fixed);  // no recent documents: no separator either
  }
  // A blank entry (LastFiles1) is skipped, and the gap at LastFiles2 does not end the list, so
  // LastFiles3 still appears.
  SettingsStore::set(SettingsStore::kUser, "LastFiles0", "/док/последний.trv");
  SettingsStore::set(SettingsStore::kUser, "LastFiles1", "  ");
  SettingsStore::set(SettingsStore::kUser, "LastFiles3", "старый.trv");
  Form1 w;
  EXPECT_EQ(OpenMenuTexts(w), (fixed + QStringList{"-", "/док/последний.trv", "старый.trv"}));
  // Filled again, the list is not doubled.
  w.FillRecentFiles();
  // Three fixed items, a separator and two recent files.
  EXPECT_EQ(OpenMenuTexts(w).size(), 6);

  // A recent item is read by the document reader; a fixed item or the
  // separator never opens a document.
  w.SetStatus({});
  // Menu indexes here count from 1: 2 is the XML editor, 4 the separator and 6 the second recent
  // file.
  w.Toolbar1_ButtonMenuClick("Open", {}, 4, "-");
  EXPECT_EQ(w.StatusText(), QString());
  {
    // The XML editor's question, answered Cancel: nothing opens, nothing is said.
    SettingsStore::remove(SettingsStore::kUser, "LastFileXML");
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Нажмите для открытия редактора электронных документов: "),
                     platform::MsgAnswer::Cancel);
    w.Toolbar1_ButtonMenuClick("Open", "OpenEdit", 2, "Открыть редактор XML...");
    EXPECT_EQ(w.StatusText(), QString());
  }
  {
    testing_ui::ScriptedUi ui;
    // A bare file name is looked for in the "Реестры ТРВ" folder under the program folder. Since
    // it is missing, only the message and the status "Файл не открыт." follow.
    ui.expectMessage("Файл не существует. " + platform::programFolder() + "/Реестры ТРВ/старый.trv");
    w.Toolbar1_ButtonMenuClick("Open", {}, 6, "старый.trv");
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не открыт."));
  for (int i = 0; i <= 9; ++i) SettingsStore::remove(SettingsStore::kUser, "LastFiles" + QString::number(i));
}

TEST(Commands, EveryButtonReachesItsCommand) {
  // Removing the folder makes sure the file checked after Save was written by this Save and not
  // left by an earlier run.
  QDir(platform::programFolder() + "/Реестры ТРВ").removeRecursively();
  Form1 w;
  {
    // The archive needs an exported document first.
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Нет электронного документа для ZIP-архива");
    w.Toolbar1_ButtonClick("keyZip");
    // Zip before any export: one message, and a status that says to export first.
    EXPECT_EQ(w.StatusText(), "Нет электронного документа для ZIP-архива: сначала выгрузите документ в XML.");
  }
  w.Toolbar1_ButtonClick("Save");
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  EXPECT_TRUE(QFile::exists(platform::programFolder() + "/Реестры ТРВ/Реестр 1.trv"));
  {
    testing_ui::ScriptedUi ui;  // the open dialog, cancelled
    ui.expectFile({});
    w.Toolbar1_ButtonClick("Open");
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не был выбран."));
  // A key without a command does nothing and shows nothing.
  w.SetStatus({});
  w.Toolbar1_ButtonClick("keyRed");
  // Neither key maps to a command, so the status set to empty just before stays empty.
  w.Toolbar1_ButtonMenuClick("keyV", "keyVAllRazd", 2, "-");
  EXPECT_EQ(w.StatusText(), QString());
}

TEST(Commands, EveryMenuItemReachesItsCommand) {
  // With no recent files, Open's dropdown holds only its three fixed items, which the item count
  // at the end relies on.
  for (int i = 0; i <= 9; ++i) SettingsStore::remove(SettingsStore::kUser, "LastFiles" + QString::number(i));
  SettingsStore::remove(SettingsStore::kUser, "LastFileXML");
  QDir(platform::programFolder() + "/Реестры ТРВ").removeRecursively();
  Form1 w;
  // The export asks for the kinds of valuation: the first one is chosen.
  xmlexport::SetKindChooser([](xmlexport::KindFlags& kinds) {
    kinds = {true, false, false, false, false};
    return true;
  });
  int items = 0;
  // The print menu has its own tests (print_commands_test.cpp).
  for (const char* owner : {"Open", "Save", "keyV", "keyEDS1"}) {
    for (QAction* a : w.Toolbar1()->findChild<QAction*>(owner)->menu()->actions()) {
      if (a->isSeparator()) continue;
      ++items;
      w.SetStatus({});
      // The XML tools ask first which document or schema to open; Cancel opens none.
      const QString item = a->objectName();
      const bool xmlTool = item == QStringLiteral("OpenEdit") || item == QStringLiteral("keyXCD");
      // Signing a file and the check ask for the file; Cancel does nothing.
      const bool choosesFile = item == QStringLiteral("keyEDS") || item == QStringLiteral("keyEDSF") ||
                               item == QStringLiteral("keyREDS");
      // Open and Save As ask for the file; Cancel opens or writes nothing.
      const bool opensOrSavesAs = item == QStringLiteral("Open") || item == QStringLiteral("SaveAs");
      // Signing the exported documents needs a certificate in the settings.
      const bool needsCertificate = item == QStringLiteral("keyEDSMP") || item == QStringLiteral("keyEDSAll");
      {
        testing_ui::ScriptedUi ui;
        if (xmlTool) ui.expectMessage(QString(), platform::MsgAnswer::Cancel);
        if (choosesFile || opensOrSavesAs) ui.expectFile({});
        if (needsCertificate) ui.expectMessage("Подпись не выполнена. Не указан сертификат электронной подписи.");
        if (item == QStringLiteral("keyEDSApp")) ui.expectMessage("Нет файлов для подписи: таблицы вложенных файлов пусты.");
        if (item == QStringLiteral("keySaveDefaults"))
          ui.expectMessage("Сохранить значения полей раздела", platform::MsgAnswer::No);
        // The ScriptedUi goes out of scope right after the trigger, so every queued dialog must
        // have been met by this one item.
        a->trigger();
      }
      const QString status = w.StatusText();
      // The conditions are tried in order. The two XML tools and keyREDS must leave the status
      // empty; any other keyEDS item must end in a cancelled, failed or nothing-to-sign status.
      // The rest are Zip, the section defaults, Open/SaveAs and Save; any item not named here must
      // report a finished export.
      const bool expected =
          xmlTool || item == QStringLiteral("keyREDS") ? status.isEmpty()
          : item.startsWith(QStringLiteral("keyEDS"))  ? status.startsWith(QStringLiteral("Подпись отменена.")) ||
                                                            status.startsWith(QStringLiteral("Подпись не выполнена.")) ||
                                                            status.startsWith(QStringLiteral("Нет файлов для подписи"))
          // The new document has no statistical section: its kind gives no file, the STD document does.
          : item == QStringLiteral("keyZip")           ? status.startsWith(QStringLiteral("Создано ZIP-архивов: 1 из 1"))
          : item == QStringLiteral("keySaveDefaults")  ? status == QStringLiteral("Значения раздела не сохранены.")
          : item == QStringLiteral("Open") || item == QStringLiteral("SaveAs") ? status == QStringLiteral("Файл не был выбран.")
          : item == QStringLiteral("Save")             ? status == QStringLiteral("Файл успешно сохранен.")
                                                       : status.startsWith(QStringLiteral("Выгрузка в XML завершена."));
      EXPECT_TRUE(expected) << owner << " " << item.toStdString() << ": " << status.toStdString();
      // The export switches are down again after the call.
      EXPECT_FALSE(w.bExpFD || w.bExpSTD) << a->objectName().toStdString();
    }
  }
  // 17 items: 3 under Open, 7 under Save, 3 under keyV and 4 under keyEDS1.
  EXPECT_EQ(items, 3 + 7 + 3 + 4);
}

// Counts the keys that reach it, the modifier keys left out.
class Probe : public QWidget {
 public:
  using QWidget::QWidget;
  // Reset before each case; a key that reaches the control adds one.
  int keys = 0;

 protected:
  // Modifier keys are not counted, because QTest::keyClick also presses the modifiers it is given,
  // and those presses would add to the count.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() != Qt::Key_Shift && e->key() != Qt::Key_Control && e->key() != Qt::Key_Alt) ++keys;
  }
};

TEST(Commands, WindowKeysNeverReachTheControl) {
  QDir(platform::programFolder() + "/Реестры ТРВ").removeRecursively();
  Form1 w;
  w.show();
  // A plain widget that is not a form field holds the focus, so every key starts at a control with
  // no field behind it.
  auto* probe = new Probe(w.centralWidget());
  probe->show();
  probe->setFocusPolicy(Qt::StrongFocus);
  probe->setFocus();
  ASSERT_EQ(w.focusWidget(), probe);
  // The clipboard has text, so a failed Ctrl+V comes from the control being no field, not from an
  // empty clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("текст"));
  // F9 on a control that is no field asks for a field first; Ctrl+P asks
  // whether to print the title page, and the answer is No.
  testing_ui::ScriptedUi ui;
  // The expected dialogs are queued in the order the cases below raise them: the F9 message, the
  // Ctrl+P question, then the Ctrl+O file dialog.
  ui.expectMessage("Сначала выберите показатель для расчета.", platform::MsgAnswer::Ok);
  ui.expectMessage("Печатать текущий раздел?", platform::MsgAnswer::No);
  ui.expectFile({});  // Ctrl+O: the open dialog, cancelled
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    bool reaches;
    QString status;
  };
  // Keys the window handles never reach the control, including Shift+F12, which saves like Ctrl+S.
  // Keys with no window command, or a modifier that changes the command to None (Shift+F5,
  // Ctrl+F9, Ctrl+Z, Ctrl+X), are passed on.
  const Case cases[] = {
      {Qt::Key_F5, Qt::NoModifier, false, {}},  {Qt::Key_F5, Qt::ShiftModifier, true, {}},
      {Qt::Key_F9, Qt::NoModifier, false, QStringLiteral("Расчет не выполнен.")},   {Qt::Key_F9, Qt::ControlModifier, true, {}},
      {Qt::Key_S, Qt::ControlModifier, false, QStringLiteral("Файл успешно сохранен.")},
      {Qt::Key_F12, Qt::ShiftModifier, false, QStringLiteral("Файл успешно сохранен.")},
      {Qt::Key_P, Qt::ControlModifier, false, {}},
      {Qt::Key_O, Qt::ControlModifier, false, QStringLiteral("Файл не был выбран.")},
      {Qt::Key_Z, Qt::ControlModifier, true, {}}, {Qt::Key_X, Qt::ControlModifier, true, {}},
      {Qt::Key_A, Qt::NoModifier, true, {}},
      // Outside the grids Delete and Insert stay with the control.
      {Qt::Key_Delete, Qt::NoModifier, true, {}}, {Qt::Key_Insert, Qt::NoModifier, true, {}},
      // Copy and paste are the window's; this control is no field.
      {Qt::Key_C, Qt::ControlModifier, false, QStringLiteral("Копирование в буфер обмена не выполнено.")},
      {Qt::Key_V, Qt::ControlModifier, false, QStringLiteral("Вставка не выполнена.")},
  };
  for (const auto& c : cases) {
    // Both the counter and the status are cleared, so each case is judged only by its own key.
    probe->keys = 0;
    w.SetStatus({});
    QTest::keyClick(probe, static_cast<Qt::Key>(c.key), c.mods);
    EXPECT_EQ(probe->keys, c.reaches ? 1 : 0) << c.key;
    EXPECT_EQ(w.StatusText(), c.status) << c.key;
  }
}

// F9 in "Вложить файлы в ZIP-архив" gathers the applied documents' files;
// two names that differ only in letter case are two files here, and both go in.
TEST(Commands, F9GathersFilesOfNamesInOtherCase) {
  const QString scan = platform::programFolder() + QStringLiteral("/scan");
  // The two names differ only in letter case; the test expects both as separate files.
  QDir().mkpath(scan);
  for (const QString& name : {QStringLiteral("a.pdf"), QStringLiteral("A.PDF")}) testing_ui::TouchFile(scan + u'/' + name);
  Form1 w;
  platform::FlexGrid* source = shown_grids::MainWindowGrid(w, QStringLiteral("Индивидуальная"), QStringLiteral("ИОДокументы"));
  ASSERT_NE(source, nullptr);
  // Rows 1 and 2 of the source table each hold the folder in column 1 and a file name in column 2.
  source->setRows(3);
  for (int r : {1, 2}) source->setTextMatrix(r, 1, scan);
  source->setTextMatrix(1, 2, QStringLiteral("a.pdf"));
  source->setTextMatrix(2, 2, QStringLiteral("A.PDF"));
  engine::FormEngine& e = w.Engine();
  // The target table is on the "Параметры" tab, which must be selected before the grid can take
  // the focus.
  for (int i = 0; i < e.TS1->count(); ++i)
    if (e.TabKey(i) == QStringLiteral("Параметры")) e.SelectTab(i);
  platform::FlexGrid* target = shown_grids::GridOf(e, QStringLiteral("XMLДопФайлыНов"));
  ASSERT_NE(target, nullptr);
  target->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), target);
  // No expectations are queued, so any question shown here would not be expected.
  testing_ui::ScriptedUi ui;  // an empty table is filled without a question
  QTest::keyClick(target, Qt::Key_F9);
  QStringList paths;
  // Column 1 of the filled table gets the full path of each file, in source row order.
  for (int r = 1; r < target->Rows(); ++r) paths << target->TextMatrix(r, 1);
  EXPECT_EQ(paths, (QStringList{scan + QStringLiteral("/a.pdf"), scan + QStringLiteral("/A.PDF")}));
}

TEST(Commands, HelpOpensTheUserGuide) {
  Form1 w;
  testing_ui::ScriptedUi ui;
  // F1 from the focused widget, or the window itself if nothing has focus, must show a message
  // containing "Руководство пользователя".
  ui.expectMessage("Руководство пользователя");
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_F1);
}

}  // namespace
