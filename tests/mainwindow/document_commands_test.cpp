// The document commands of the main window on real .trv files: save, open,
// save as, the open dialog, the question before a document goes, the
// recent documents and the document named on the command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include "app/openers.h"
#include "common/scripted_ui.h"
#include "engine/form_engine.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;

QString Reestr() { return platform::programFolder() + "/Реестры ТРВ"; }

void ClearRecent() {
  for (int i = 0; i <= 9; ++i) SettingsStore::remove(SettingsStore::kUser, "LastFiles" + QString::number(i));
}

QLineEdit* Box(Form1& w, const QString& key, int instance = 1) {
  engine::FormEngine& e = w.Engine();
  return qobject_cast<QLineEdit*>(e.Элемент(engine::ElementIndex(instance, e.НомерЗакладки(key)), engine::kRoleValue));
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A text file as the program writes it: windows-1251.
void Write(const QString& path, const QString& text) { WriteBytes(path, platform::encodeAnsi(text)); }

platform::FileResult Chosen(const QString& path) {
  platform::FileResult r;
  r.accepted = !path.isEmpty();
  if (r.accepted) r.files << path;
  return r;
}

TEST(DocumentCommands, SavedDocumentOpensAgainAsItWas) {
  ClearRecent();
  QDir(Reestr()).removeRecursively();
  const QString path = Reestr() + "/Реестр 1.trv";
  {
    Form1 w;
    Box(w, "XMLВложПапка")->setText(QStringLiteral("Папка \"1\""));
    ASSERT_TRUE(w.NoSave());
    w.Toolbar1_ButtonClick("Save");
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_FALSE(w.NoSave());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "LastFiles0"), path);
  }
  Form1 w;
  w.Открыть(path, false);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно открыт."));
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("Реестр 1"));
  EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("Папка \"1\""));
  EXPECT_FALSE(w.NoSave());
  // Saved again unchanged, the file keeps its bytes.
  const QByteArray before = Bytes(path);
  w.SaveDocument();
  EXPECT_EQ(Bytes(path), before);
}

// A file the window refuses leaves the document and its name as they were.
TEST(DocumentCommands, RefusedFilesLeaveTheDocument) {
  const QString app = platform::programFolder();
  WriteBytes(app + "/двоичный.trv", QByteArray("\"Verizad:DezuduraverOraziv\"\r\n\0x", 30));
  Write(app + "/текст.trv", "просто текст\r\n");
  Write(app + "/другой.txt", "\"Verizad:DezuduraverOraziv\"\r\n");
  struct Case {
    QString path;
    QString message;
  };
  const Case cases[] = {
      {app + "/нет такого.trv", "Файл не существует. " + app + "/нет такого.trv"},
      {app + "/другой.txt", "Расширение файла не соответствует необходимому расширению *.trv."},
      {app + "/двоичный.trv", "не является текстовым файлом документа"},
      {app + "/текст.trv", "не является документом программы"},
  };
  for (const Case& c : cases) {
    Form1 w;
    Box(w, "XMLВложПапка")->setText(QStringLiteral("моё"));
    w.TextFile()->setText(QStringLiteral("Мой"));
    testing_ui::ScriptedUi ui;
    ui.expectMessage(c.message);
    w.Открыть(c.path, false);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не открыт.")) << c.path.toStdString();
    EXPECT_EQ(w.TextFile()->text(), QStringLiteral("Мой"));
    EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("моё"));
  }
}

TEST(DocumentCommands, APartlyReadFileIsReported) {
  const QString path = platform::programFolder() + "/часть.trv";
  Write(path, "\"Verizad:DezuduraverOraziv\"\r\n\"x\",\"1\",\"XMLВложПапка\",\"А\"\r\n\"x\",\"1\",\"Чужое\",\"Б\"\r\n");
  Form1 w;
  testing_ui::ScriptedUi ui;
  ui.expectMessage("строк, которые не удалось прочитать: 1 (первая из них - строка 3)");
  w.Открыть(path, false);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл открыт не полностью."));
  EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("А"));
  EXPECT_EQ(w.TextFile()->text(), platform::programFolder() + "/часть");
}

TEST(DocumentCommands, OpenDialog) {
  const QString path = platform::programFolder() + "/Другой.TRV";
  Write(path, "\"x\",\"1\",\"XMLВложПапка\",\"из файла\"\r\n");
  Form1 w;
  {
    // Cancelled: the status says so, nothing else happens.
    testing_ui::ScriptedUi ui;
    ui.expectFile(Chosen({}));
    w.Toolbar1_ButtonClick("Open");
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не был выбран."));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, QStringLiteral("Открыть"));
  }
  {
    testing_ui::ScriptedUi ui;
    ui.expectFile(Chosen(platform::programFolder() + "/выгрузка.XmL"));
    ui.expectMessage("XML");
    w.Toolbar1_ButtonClick("Open");
  }
  {
    testing_ui::ScriptedUi ui;
    ui.expectFile(Chosen(" " + path + " "));
    w.Toolbar1_ButtonClick("Open");
  }
  EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("из файла"));
  EXPECT_EQ(w.sOpenPath, platform::programFolder());
  EXPECT_FALSE(w.Engine().bLoading);
  {
    // Modified: the question comes first; Cancel shows no dialog.
    Box(w, "XMLВложПапка")->setText(QStringLiteral("правка"));
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Сохранить изменения", MsgAnswer::Cancel);
    w.Toolbar1_ButtonClick("Open");
    EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("правка"));
  }
}

TEST(DocumentCommands, SaveAsNamesTheDocumentAfterTheFile) {
  const QString folder = platform::programFolder() + "/Мои";
  QDir(folder).removeRecursively();  // a file there would be asked about first
  QDir().mkpath(folder);
  Form1 w;
  Box(w, "XMLВложПапка")->setText(QStringLiteral("как"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectFile(Chosen(folder + "/Копия"));
    w.Toolbar1_ButtonMenuClick("Save", "SaveAs", 2, "Сохранить как...");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests[0].save);
  }
  EXPECT_TRUE(QFile::exists(folder + "/Копия.trv"));
  EXPECT_EQ(w.TextFile()->text(), folder + "/Копия");
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  // A folder that does not exist: the save says it failed, the name stays.
  {
    testing_ui::ScriptedUi ui;
    ui.expectFile(Chosen(folder + "/нет/Копия.trv"));
    ui.expectMessage("Не удалось сохранить файл");
    w.Toolbar1_ButtonMenuClick("Save", "SaveAs", 2, "Сохранить как...");
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не сохранен."));
  EXPECT_EQ(w.TextFile()->text(), folder + "/Копия");
}

TEST(DocumentCommands, AskToSaveOnCloseWritesTheFile) {
  QDir(Reestr()).removeRecursively();
  Form1 w;
  w.show();
  Box(w, "XMLВложПапка")->setText(QStringLiteral("при закрытии"));
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Сохранить изменения в документе \"Реестр 1\"?", MsgAnswer::Yes);
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(platform::decodeAnsi(Bytes(Reestr() + "/Реестр 1.trv"))
                  .contains(QStringLiteral("\"XMLВложПапка\",\"при закрытии\"")));
}

TEST(DocumentCommands, RecentDocumentsAndTheCommandLine) {
  ClearRecent();
  const QString other = platform::programFolder() + "/Аргумент.trv";
  Write(other, "\"x\",\"1\",\"XMLВложПапка\",\"с командной строки\"\r\n");
  Write(Reestr() + "/Реестр 1.trv", "\"x\",\"1\",\"XMLВложПапка\",\"по умолчанию\"\r\n");
  {
    Form1 w;
    w.SetStartupDocument(other);
    w.Form_Activate();
    EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("с командной строки"));
    EXPECT_EQ(w.TextFile()->text(), platform::programFolder() + "/Аргумент");
  }
  Form1 w;
  w.Form_Activate();
  EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("по умолчанию"));
  // Both are under the Open menu, the newest first; choosing one opens it.
  QStringList items;
  for (QAction* a : w.Toolbar1()->findChild<QAction*>("Open")->menu()->actions()) items << a->text();
  EXPECT_EQ(items.mid(3), (QStringList{QString(), Reestr() + "/Реестр 1.trv", other}));
  w.Toolbar1_ButtonMenuClick("Open", {}, 6, other);
  EXPECT_EQ(Box(w, "XMLВложПапка")->text(), QStringLiteral("с командной строки"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "LastFiles0"), other);
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "LastFiles1"), Reestr() + "/Реестр 1.trv");
  QFile::remove(Reestr() + "/Реестр 1.trv");
}

// A second copy of the program, run by the test below as a process of its
// own on the same settings file: it saves the document it is given.
TEST(DocumentCommands, DISABLED_OtherCopySaves) {
  const QByteArray config = qgetenv("TRV_OTHER_COPY_CONFIG");
  const QString document = QString::fromUtf8(qgetenv("TRV_OTHER_COPY_DOCUMENT"));
  if (config.isEmpty() || document.isEmpty()) GTEST_SKIP() << "run by TwoCopiesSavingInTurnKeepBothInTheRecentList";
  qputenv("XDG_CONFIG_HOME", config);
  Form1 w;
  w.TextFile()->setText(document);
  w.Toolbar1_ButtonClick("Save");
  ASSERT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
}

// Two copies of the program open at once, each on its own document: one
// saves "первый", the other then "второй". The list keeps both, and what it
// held before: each save reads the list as stored, not as its copy read it
// at its start.
TEST(DocumentCommands, TwoCopiesSavingInTurnKeepBothInTheRecentList) {
  ClearRecent();
  const QString before = platform::programFolder() + "/прежний.trv";
  SettingsStore::set(SettingsStore::kUser, "LastFiles0", before);
  const QString first = platform::programFolder() + "/первый";
  const QString second = platform::programFolder() + "/второй";
  Form1 w;  // this copy read the list at its start
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "LastFiles0"), before);

  QProcess other;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TRV_OTHER_COPY_CONFIG", qgetenv("XDG_CONFIG_HOME"));
  env.insert("TRV_OTHER_COPY_DOCUMENT", first);
  other.setProcessEnvironment(env);
  other.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=DocumentCommands.DISABLED_OtherCopySaves", "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(other.waitForFinished(120000));
  ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardOutput().toStdString();
  ASSERT_TRUE(QFile::exists(first + ".trv"));

  w.TextFile()->setText(second);
  w.Toolbar1_ButtonClick("Save");
  ASSERT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  const QStringList list{second + ".trv", first + ".trv", before};
  QSettings stored(SettingsStore::filePath(), QSettings::IniFormat);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(stored.value("User/LastFiles" + QString::number(i)).toString(), list.at(i)) << i;
  QStringList items;
  for (QAction* a : w.Toolbar1()->findChild<QAction*>("Open")->menu()->actions()) items << a->text();
  EXPECT_EQ(items.mid(4), list);
  ClearRecent();
}

}  // namespace

namespace {

// What the user types into a combo field is what the file gets.
TEST(DocumentCommands, TypedComboTextIsSaved) {
  QDir(Reestr()).removeRecursively();
  Form1 w;
  w.resize(1000, 700);
  w.show();
  engine::FormEngine& e = w.Engine();
  auto* combo = qobject_cast<QComboBox*>(e.Элемент(e.НомерЗакладки("ТЛОКод"), engine::kRoleValue));
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  for (const QChar c : QStringLiteral("ООО \"Тест\"")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(combo->lineEdit(), &press);
  }
  ASSERT_EQ(combo->currentText(), QStringLiteral("ООО \"Тест\""));
  w.SaveDocument();
  EXPECT_TRUE(platform::decodeAnsi(Bytes(Reestr() + "/Реестр 1.trv"))
                  .contains(QStringLiteral("\"ТЛОКод\",\"ООО \"\"\"\"Тест\"\"\"\"\"")));
}

}  // namespace

// The files of an export belong to the document exported: once another
// document is opened or a new one made, the archive knows none of them.
TEST(DocumentCommands, AnotherDocumentForgetsTheLastExport) {
  QDir(Reestr()).removeRecursively();
  Module1::SetXmlEditorOpener([](const Module1::XmlEditorRequest&) {});
  const QString other = Reestr() + "/Оценка 2026.trv";
  {
    Form1 w;
    w.TextFile()->setText(QStringLiteral("Оценка 2026"));
    w.Toolbar1_ButtonClick("Save");
    ASSERT_TRUE(QFile::exists(other));
  }
  for (const char* next : {"open", "new"}) {
    SCOPED_TRACE(next);
    Form1 w;
    w.TextFile()->setText(QStringLiteral("day2"));
    w.bExpSTD = true;
    w.ExportXml(0);
    w.bExpSTD = false;
    {
      testing_ui::ScriptedUi ui;
      w.Toolbar1_ButtonClick("keyZip");
      EXPECT_TRUE(w.StatusText().startsWith(QStringLiteral("Создано ZIP-архивов: 1 из 1"))) << w.StatusText().toStdString();
    }
    testing_ui::ScriptedUi ui;
    w.SetNoSave(false);  // no question to save first
    if (QByteArray(next) == "open")
      w.Открыть(other, false);
    else
      w.Toolbar1_ButtonClick("New");
    ui.expectMessage(QStringLiteral("Нет электронного документа для ZIP-архива"));
    w.Toolbar1_ButtonClick("keyZip");
    EXPECT_EQ(w.StatusText(), "Нет электронного документа для ZIP-архива: сначала выгрузите документ в XML.");
  }
  Module1::SetXmlEditorOpener({});
}
