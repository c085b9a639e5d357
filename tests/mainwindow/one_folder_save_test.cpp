// The one-folder setting ("Сохранять все формируемые файлы в одной папке"):
// every save that gives the document a new file makes the plan path the
// folder of that file, in the window and in the file written, so that later
// saves, clearing the setting and the printouts follow the document's own
// file. A new document's first save makes it a folder of its own under the
// folder for new documents, or under "Реестры ТРВ".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/module1_globals.h"
#include "common/scripted_ui.h"
#include "common/test_chooser_owner.h"
#include "mainwindow/auto_save.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "recordeditor/frm_md_multi.h"
#include "window_files.h"
#include "../office/stub_office.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;
using window_files::Box;
using window_files::Bytes;

const QString kSaved = QStringLiteral("Файл успешно сохранен.");

void WriteDocument(const QString& path, const QString& value) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(platform::encodeAnsi(QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n\"x\",\"1\",\"XMLВложПапка\",\"") +
                               value + QStringLiteral("\"\r\n")));
}

// Whether the file records the field's value.
bool Records(const QString& path, const char* key, const QString& value) {
  return platform::decodeAnsi(Bytes(path))
      .contains(u'"' + QString::fromUtf8(key) + QStringLiteral("\",\"") + value + QStringLiteral("\"\r\n"));
}

void PressCtrl(Form1& w, Qt::Key key) {
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, key, Qt::ControlModifier);
}

QCheckBox* OneFolder(engine::FormEngine& e) {
  return qobject_cast<QCheckBox*>(
      e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("МПВсеФайлыОдинПуть"))), engine::kRoleValue));
}

// "Настройки программы": the one-folder setting and the folder for new
// documents set in the settings window, and OK.
void SetProgramSettings(Form1& w, bool oneFolder, const QString& newPlans) {
  bool done = false;
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<recordeditor::frmMDMulti*>(QApplication::activeModalWidget());
    if (!editor) return;
    engine::FormEngine& e = editor->Engine();
    if (QCheckBox* box = OneFolder(e); box && box->isChecked() != oneFolder) box->click();
    auto* plans = qobject_cast<QLineEdit*>(
        e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("МППутьНовыхПланов"))), engine::kRoleValue));
    if (plans) plans->setText(newPlans);
    editor->OKButton()->click();
    done = true;
  });
  w.Toolbar1()->findChild<QAction*>(QStringLiteral("keyParameters"))->trigger();
  ASSERT_TRUE(done);
  ASSERT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МППутьНовыхПланов")), newPlans);
}

// The settings go back to none when the test ends: the next window's new
// document takes them.
struct SettingsBack {
  ~SettingsBack() {
    for (const char* key : {"МПВсеФайлыОдинПуть", "МППутьНовыхПланов"})
      SettingsStore::remove(SettingsStore::kSettings, QString::fromUtf8(key));
  }
};

// Open A/small.trv, tick the setting, save; "Сохранить как..." D/copyD.trv.
TEST(OneFolderSave, SaveAsMovesTheOneFolderToTheNewFile) {
  const QTemporaryDir folder;
  const QString a = folder.filePath(QStringLiteral("A"));
  const QString d = folder.filePath(QStringLiteral("D"));
  const QString small = a + QStringLiteral("/small.trv");
  const QString copy = d + QStringLiteral("/copyD.trv");
  WriteDocument(small, QStringLiteral("исходный"));
  QDir().mkpath(d);
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.AutoSaver()->StopTimer();
  w.Открыть(small, false);
  ASSERT_NE(OneFolder(w.Engine()), nullptr);
  OneFolder(w.Engine())->click();
  ASSERT_EQ(Box(w, "МППутьПлана")->text(), a);
  ASSERT_EQ(w.TextFile()->text(), QStringLiteral("small"));
  PressCtrl(w, Qt::Key_S);
  ASSERT_EQ(w.StatusText(), kSaved);
  const QByteArray smallBytes = Bytes(small);

  Box(w, "XMLВложПапка")->setText(QStringLiteral("копия"));
  ui.expectFile(testing_ui::Chosen({copy}));
  w.Toolbar1_ButtonMenuClick(QStringLiteral("Save"), QStringLiteral("SaveAs"), 2, QStringLiteral("Сохранить как..."));
  EXPECT_EQ(w.StatusText(), kSaved);
  EXPECT_EQ(Box(w, "МППутьПлана")->text(), d);
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("copyD"));
  EXPECT_TRUE(Records(copy, "МППутьПлана", d));
  EXPECT_TRUE(Records(copy, "XMLВложПапка", QStringLiteral("копия")));
  EXPECT_EQ(Bytes(small), smallBytes);

  // A printout goes into the new folder.
  {
    office_test::StubOffice stub;
    QFile plugin(stub.folder() + QStringLiteral("/libvclplug_genlo.so"));
    ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
    w.Engine().SelectTab(w.Engine().LastTabOf(QStringLiteral("Титульный")));
    ui.expectMessage(QStringLiteral("Печатать текущий раздел в Writer (OpenOffice.org)?"), MsgAnswer::Yes);
    w.Toolbar1_ButtonMenuClick(QStringLiteral("Print"), QStringLiteral("PrintOneOO"), 5,
                               QStringLiteral("Печать текущего раздела в Writer"));
    EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("/copyD Титульный.odt"))) << w.StatusText().toStdString();
    EXPECT_EQ(QDir(a).entryList(QDir::Files), QStringList{QStringLiteral("small.trv")});
  }

  // The setting cleared: the name box names the file saved as, and the save
  // writes it.
  OneFolder(w.Engine())->click();
  EXPECT_EQ(w.TextFile()->text(), d + QStringLiteral("/copyD"));
  Box(w, "XMLВложПапка")->setText(QStringLiteral("правка"));
  PressCtrl(w, Qt::Key_S);
  EXPECT_EQ(w.StatusText(), kSaved);
  EXPECT_TRUE(Records(copy, "XMLВложПапка", QStringLiteral("правка")));
  EXPECT_FALSE(QFileInfo::exists(a + QStringLiteral("/copyD.trv")));
  EXPECT_EQ(Bytes(small), smallBytes);
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("LastFiles0")), copy);
  EXPECT_EQ(ui.messages.size(), 1u);
}

// A name typed with a folder into the name box is a first save too: the
// plan path becomes that folder.
TEST(OneFolderSave, ATypedNameWithAFolderBecomesTheOneFolder) {
  const QTemporaryDir folder;
  const QString a = folder.filePath(QStringLiteral("A"));
  const QString e = folder.filePath(QStringLiteral("E"));
  WriteDocument(a + QStringLiteral("/small.trv"), QStringLiteral("исходный"));
  QDir().mkpath(e);
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.AutoSaver()->StopTimer();
  w.Открыть(a + QStringLiteral("/small.trv"), false);
  OneFolder(w.Engine())->click();
  w.TextFile()->setText(e + QStringLiteral("/другой"));
  PressCtrl(w, Qt::Key_S);
  EXPECT_EQ(w.StatusText(), kSaved);
  EXPECT_EQ(Box(w, "МППутьПлана")->text(), e);
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("другой"));
  EXPECT_TRUE(Records(e + QStringLiteral("/другой.trv"), "МППутьПлана", e));
}

// Ctrl+N and Ctrl+S with the setting: the new document is saved in a folder
// of its own, under the folder for new documents or, that being empty,
// under "Реестры ТРВ"; a second new document takes the next name.
TEST(OneFolderSave, ANewDocumentGetsAFolderOfItsOwn) {
  const QTemporaryDir folder;
  const QString reestr = platform::joinPath(platform::programFolder(), Module1::sDirReestr);
  for (const QString& parent : {folder.filePath(QStringLiteral("NEW")), QString()}) {
    SCOPED_TRACE(parent.toStdString());
    const SettingsBack back;
    const QString under = parent.isEmpty() ? reestr : parent;
    QDir().mkpath(under);
    const QStringList before = QDir(under).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    testing_ui::ScriptedUi ui;
    Form1 w;
    w.AutoSaver()->StopTimer();
    SetProgramSettings(w, true, parent);
    PressCtrl(w, Qt::Key_N);
    ASSERT_TRUE(OneFolder(w.Engine())->isChecked());
    const QString name = w.TextFile()->text();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Реестр "))) << name.toStdString();
    if (!parent.isEmpty()) EXPECT_EQ(name, QStringLiteral("Реестр 1"));
    EXPECT_EQ(Box(w, "МППутьПлана")->text(), QString());
    Box(w, "XMLВложПапка")->setText(QStringLiteral("новый"));
    PressCtrl(w, Qt::Key_S);
    EXPECT_EQ(w.StatusText(), kSaved);
    const QString own = under + u'/' + name;
    const QString file = own + u'/' + name + QStringLiteral(".trv");
    EXPECT_TRUE(Records(file, "МППутьПлана", own));
    EXPECT_TRUE(Records(file, "XMLВложПапка", QStringLiteral("новый")));
    EXPECT_EQ(Box(w, "МППутьПлана")->text(), own);
    EXPECT_EQ(w.TextFile()->text(), name);
    const QStringList after = QDir(under).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(after.size() == before.size() + 1 && after.contains(name)) << after.join(u' ').toStdString();
    // Saved again: the same file, nothing new.
    Box(w, "XMLВложПапка")->setText(QStringLiteral("снова"));
    PressCtrl(w, Qt::Key_S);
    EXPECT_TRUE(Records(file, "XMLВложПапка", QStringLiteral("снова")));
    EXPECT_EQ(QDir(own).entryList(QDir::Files), QStringList{name + QStringLiteral(".trv")});

    // The next new document is not given the name whose folder is there.
    PressCtrl(w, Qt::Key_N);
    const QString next = w.TextFile()->text();
    EXPECT_NE(next, name);
    PressCtrl(w, Qt::Key_S);
    EXPECT_TRUE(QFileInfo::exists(under + u'/' + next + u'/' + next + QStringLiteral(".trv")));
    EXPECT_TRUE(ui.messages.empty());
    for (const QString& made : {name, next}) QDir(under + u'/' + made).removeRecursively();
  }
}

// A folder for new documents that is not there: the save says why it made
// no folder, writes nothing and keeps the document as it was; once the
// folder is there the save goes through.
TEST(OneFolderSave, AFolderThatCannotBeMadeIsSaid) {
  const QTemporaryDir folder;
  const QString parent = folder.filePath(QStringLiteral("нет такой"));
  const SettingsBack back;
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.AutoSaver()->StopTimer();
  SetProgramSettings(w, true, parent);
  PressCtrl(w, Qt::Key_N);
  const QString name = w.TextFile()->text();
  Box(w, "XMLВложПапка")->setText(QStringLiteral("новый"));
  ui.expectMessage(QStringLiteral("Не удалось создать папку \"") + parent + u'/' + name +
                   QStringLiteral("\" для документа: Папка \"") + parent +
                   QStringLiteral("\" не существует. Файл не сохранен."));
  PressCtrl(w, Qt::Key_S);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не сохранен."));
  EXPECT_TRUE(w.NoSave());
  EXPECT_EQ(w.TextFile()->text(), name);
  EXPECT_EQ(Box(w, "МППутьПлана")->text(), QString());
  EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("новый"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});

  QDir().mkpath(parent);
  PressCtrl(w, Qt::Key_S);
  EXPECT_EQ(w.StatusText(), kSaved);
  EXPECT_TRUE(Records(parent + u'/' + name + u'/' + name + QStringLiteral(".trv"), "XMLВложПапка",
                      QStringLiteral("новый")));
}

}  // namespace
