// A document knows the file it was opened from or saved to: every way in
// (the open dialog, a recent document, the command line) and every save
// (Ctrl+S, save as, the automatic save) writes that file, whatever its name
// holds. A name the user gives is written as given: another file, even one
// whose name differs only in letter case, is replaced only after a question.
// A file another program changed meanwhile is replaced only when the user
// says so; a list file the window could not read is not written over.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <QToolBar>

#include "common/scripted_ui.h"
#include "common/typing.h"
#include "document/recent_documents.h"
#include "mainwindow/auto_save.h"
#include "mainwindow/document_paths.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "window_files.h"

namespace {

using window_files::Box;
using window_files::Bytes;

using platform::MsgAnswer;

// A document whose field "XMLВложПапка" holds value, saved automatically
// every minute.
QByteArray Document(const QString& value) {
  return platform::encodeAnsi(QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n\"x\",\"1\",\"МПАвтоФайл\",\"1\"\r\n"
                                             "\"x\",\"1\",\"XMLВложПапка\",\"") +
                              value + QStringLiteral("\"\r\n"));
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

bool Holds(const QString& path, const QString& value) {
  return platform::decodeAnsi(Bytes(path)).contains(QStringLiteral("\"XMLВложПапка\",\"") + value + u'"');
}

platform::FileResult Chosen(const QString& path) {
  platform::FileResult r;
  r.accepted = true;
  r.files << path;
  return r;
}

void PressCtrlS(Form1& w) { QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier); }

// The name box clicked, its text selected and name typed over it.
void TypeName(Form1& w, const QString& name) {
  QLineEdit* box = w.TextFile();
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  for (const QChar ch : name)
    QTest::sendKeyEvent(QTest::Click, box, testing_keys::KeyOf(ch), QString(ch),
                        testing_keys::NeedsShift(ch) ? Qt::ShiftModifier : Qt::NoModifier);
  ASSERT_EQ(box->text(), name);
}

enum class Open { Dialog, Recent, CommandLine };
enum class Save { CtrlS, Automatic };

TEST(DocumentOwnFile, EveryWayInSavesTheFileThatWasOpened) {
  struct Case {
    const char* file;   // the document opened
    const char* other;  // a file beside it that its name box also seems to name
    Open open;
    Save save;
  };
  const Case cases[] = {
      {"Реестр.trv.trv", "Реестр.trv", Open::Dialog, Save::CtrlS},
      {"Реестр.trv.trv", "Реестр.trv", Open::Recent, Save::Automatic},
      {"Реестр.trv.trv", "Реестр.trv", Open::CommandLine, Save::CtrlS},
      {"Архив.trv/Реестр 1.trv", "Архив.trv/Реестр 1", Open::Dialog, Save::Automatic},
      {"Архив.trv/Реестр 1.trv", "Архив.trv/Реестр 1", Open::Recent, Save::CtrlS},
      {"Архив.trv/Реестр 1.trv", "Архив.trv/Реестр 1", Open::CommandLine, Save::Automatic},
  };
  for (const Case& c : cases) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8(c.file));
    const QString other = folder.filePath(QString::fromUtf8(c.other));
    WriteBytes(path, Document(QStringLiteral("этот")));
    WriteBytes(other, Document(QStringLiteral("другой")));
    const QString what = QString::fromUtf8(c.file) + u' ' + QString::number(int(c.open)) + QString::number(int(c.save));
    SCOPED_TRACE(what.toStdString());

    testing_ui::ScriptedUi ui;
    Form1 w;
    w.AutoSaver()->StopTimer();
    switch (c.open) {
      case Open::Dialog:
        ui.expectFile(Chosen(path));
        w.Toolbar1_ButtonClick(QStringLiteral("Open"));
        break;
      case Open::Recent: {
        document::PushRecentDocument(path);
        w.FillRecentFiles();
        QAction* item = nullptr;
        for (QAction* a : w.Toolbar1()->findChild<QAction*>(QStringLiteral("Open"))->menu()->actions())
          if (a->text() == path) item = a;
        ASSERT_NE(item, nullptr);
        item->trigger();
        break;
      }
      case Open::CommandLine:
        w.SetStartupDocument(mainwindow::CommandLineDocument({QStringLiteral("verizad"), path}));
        w.Form_Activate();
        break;
    }
    ASSERT_TRUE(Holds(path, QStringLiteral("этот")) && Box(w, "XMLВложПапка")->text() == QStringLiteral("этот"));
    // The name box shows the file without its extension.
    EXPECT_EQ(w.TextFile()->text(), path.chopped(4));

    Box(w, "XMLВложПапка")->setText(QStringLiteral("правка"));
    if (c.save == Save::CtrlS) {
      PressCtrlS(w);
      EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    } else {
      w.AutoSaver()->Tick();  // the document's setting seen: a minute from now
      w.AutoSaver()->Tick();
      EXPECT_EQ(w.StatusText(), QStringLiteral("Файл сохранен автоматически."));
    }
    EXPECT_TRUE(Holds(path, QStringLiteral("правка")));
    EXPECT_EQ(Bytes(other), Document(QStringLiteral("другой")));
    EXPECT_FALSE(w.NoSave());
    EXPECT_EQ(platform::SettingsStore::get(platform::SettingsStore::kUser, QStringLiteral("LastFiles0")), path);
  }
}

// Another name typed into the name box, or a new document, leaves the file
// that was opened: the next save writes the typed name, and asks before it
// replaces a file that is there.
TEST(DocumentOwnFile, ATypedNameOrANewDocumentLeavesTheOpenedFile) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Реестр.trv.trv"));
  const QString other = folder.filePath(QStringLiteral("Реестр.trv"));
  WriteBytes(path, Document(QStringLiteral("этот")));
  WriteBytes(other, Document(QStringLiteral("другой")));
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.Открыть(path, false);

  TypeName(w, folder.filePath(QStringLiteral("Копия")));
  Box(w, "XMLВложПапка")->setText(QStringLiteral("копия"));
  PressCtrlS(w);
  EXPECT_TRUE(Holds(folder.filePath(QStringLiteral("Копия.trv")), QStringLiteral("копия")));
  EXPECT_EQ(Bytes(path), Document(QStringLiteral("этот")));

  // A new document named as the opened one was shown: "Реестр.trv" is a
  // name that ends with the extension, the file of that name is there.
  w.Открыть(path, false);
  w.Toolbar1_ButtonClick(QStringLiteral("New"));
  TypeName(w, folder.filePath(QStringLiteral("Реестр.trv")));
  Box(w, "XMLВложПапка")->setText(QStringLiteral("новый"));
  ui.expectMessage(QStringLiteral("Файл \"") + other + QStringLiteral("\" уже существует. Заменить?"), MsgAnswer::No);
  PressCtrlS(w);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не сохранен."));
  EXPECT_TRUE(w.NoSave());
  EXPECT_EQ(Bytes(other), Document(QStringLiteral("другой")));
  EXPECT_EQ(Bytes(path), Document(QStringLiteral("этот")));
  ui.expectMessage(QStringLiteral("уже существует"), MsgAnswer::Yes);
  PressCtrlS(w);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  EXPECT_TRUE(Holds(other, QStringLiteral("новый")));
  EXPECT_EQ(Bytes(path), Document(QStringLiteral("этот")));
  // Now it is the document's own file: saved again without a question.
  Box(w, "XMLВложПапка")->setText(QStringLiteral("ещё"));
  PressCtrlS(w);
  EXPECT_TRUE(Holds(other, QStringLiteral("ещё")));
}

// "Сохранить как" writes the name chosen in the dialog. A file whose name
// differs only in letter case is another file; a file the dialog did not
// see (the extension added after it) is replaced only after a question.
TEST(DocumentOwnFile, SaveAsWritesTheChosenNameAsItIsSpelt) {
  struct Case {
    const char* existing;
    const char* chosen;
    const char* written;
  };
  const Case cases[] = {
      {"Отчет.trv", "ОТЧЕТ.trv", "ОТЧЕТ.trv"},
      {"Report.trv", "report", "report.trv"},
      {"Реестр 7.trv", "реестр 7.TRV", "реестр 7.TRV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const QTemporaryDir folder;
    const QString existing = folder.filePath(QString::fromUtf8(c.existing));
    const QString written = folder.filePath(QString::fromUtf8(c.written));
    WriteBytes(existing, Document(QStringLiteral("другой")));
    testing_ui::ScriptedUi ui;
    Form1 w;
    Box(w, "XMLВложПапка")->setText(QStringLiteral("как"));
    ui.expectFile(Chosen(folder.filePath(QString::fromUtf8(c.chosen))));
    w.Toolbar1_ButtonMenuClick(QStringLiteral("Save"), QStringLiteral("SaveAs"), 2, QStringLiteral("Сохранить как..."));
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_EQ(Bytes(existing), Document(QStringLiteral("другой")));
    EXPECT_TRUE(Holds(written, QStringLiteral("как")));
    EXPECT_EQ(w.TextFile()->text(), written.chopped(4));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
  }

  const QTemporaryDir folder;
  const QString existing = folder.filePath(QStringLiteral("Отчет.trv"));
  WriteBytes(existing, Document(QStringLiteral("другой")));
  testing_ui::ScriptedUi ui;
  Form1 w;
  const QString name = w.TextFile()->text();
  Box(w, "XMLВложПапка")->setText(QStringLiteral("как"));
  for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    ui.expectFile(Chosen(folder.filePath(QStringLiteral("Отчет"))));
    ui.expectMessage(QStringLiteral("Файл \"") + existing + QStringLiteral("\" уже существует. Заменить?"), answer);
    w.Toolbar1_ButtonMenuClick(QStringLiteral("Save"), QStringLiteral("SaveAs"), 2, QStringLiteral("Сохранить как..."));
  }
  EXPECT_TRUE(Holds(existing, QStringLiteral("как")));
  EXPECT_EQ(w.TextFile()->text(), folder.filePath(QStringLiteral("Отчет")));
  EXPECT_NE(w.TextFile()->text(), name);
  EXPECT_EQ(ui.messages.size(), 2u);
}

// A name in another letter case finds a file to read (a document the
// Windows program wrote as "Реестр 5.TRV"), and that file is the one saved.
TEST(DocumentOwnFile, ANameInAnotherCaseFindsTheFileToRead) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Реестр 5.TRV"));
  WriteBytes(path, Document(QStringLiteral("этот")));
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.SetStartupDocument(mainwindow::CommandLineDocument({QStringLiteral("verizad"), folder.filePath("реестр 5")}));
  w.Form_Activate();
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно открыт."));
  Box(w, "XMLВложПапка")->setText(QStringLiteral("правка"));
  PressCtrlS(w);
  EXPECT_TRUE(Holds(path, QStringLiteral("правка")));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Реестр 5.TRV")});
}

// Two copies of the program open one document and each edits a field of its
// own. The second save finds the file changed since it read it: it asks, and
// "Нет", which has the focus, writes nothing and keeps the document
// modified; "Да" replaces the file. The automatic save never writes over the
// other copy's work: it says once that it waits for the user.
TEST(DocumentOwnFile, AFileAnotherCopyChangedIsReplacedOnlyWhenTheUserSays) {
  for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    SCOPED_TRACE(answer == MsgAnswer::Yes ? "Да" : "Нет");
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Общий.trv"));
    WriteBytes(path, Document(QStringLiteral("исходный")));
    testing_ui::ScriptedUi ui;
    Form1 a;
    Form1 b;
    a.AutoSaver()->StopTimer();
    b.AutoSaver()->StopTimer();
    a.Открыть(path, false);
    b.Открыть(path, false);
    b.AutoSaver()->Tick();  // the document's setting seen: a minute from now
    Box(a, "XMLВложПапка")->setText(QStringLiteral("AAA"));
    Box(b, "МППутьДокументы")->setText(QStringLiteral("BBB"));
    PressCtrlS(a);
    ASSERT_TRUE(Holds(path, QStringLiteral("AAA")));
    const QByteArray byA = Bytes(path);

    b.AutoSaver()->Tick();
    EXPECT_EQ(b.StatusText(), QStringLiteral("Автосохранение отложено: файл документа \"") + path +
                                  QStringLiteral("\" изменен другой программой, сохраните документ сами."));
    b.SetStatus({});
    b.AutoSaver()->Tick();
    EXPECT_EQ(b.StatusText(), QString());  // said once
    EXPECT_EQ(Bytes(path), byA);

    ui.expectMessage(QStringLiteral("Файл \"") + path +
                         QStringLiteral("\" был изменен другой программой после открытия или сохранения. Заменить его?"),
                     answer);
    PressCtrlS(b);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().defaultAnswer, MsgAnswer::No);
    if (answer == MsgAnswer::No) {
      EXPECT_EQ(Bytes(path), byA);
      EXPECT_EQ(b.StatusText(), QStringLiteral("Файл не сохранен."));
      EXPECT_TRUE(b.NoSave());
      continue;
    }
    EXPECT_EQ(b.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_TRUE(platform::decodeAnsi(Bytes(path)).contains(QStringLiteral("BBB")));
    EXPECT_FALSE(Holds(path, QStringLiteral("AAA")));
    EXPECT_FALSE(b.NoSave());
    // Its own write is no change by another program: the next saves ask nothing.
    Box(b, "XMLВложПапка")->setText(QStringLiteral("ещё"));
    PressCtrlS(b);
    Box(b, "XMLВложПапка")->setText(QStringLiteral("и ещё"));
    b.AutoSaver()->Tick();
    EXPECT_EQ(b.StatusText(), QStringLiteral("Файл сохранен автоматически."));
    EXPECT_TRUE(Holds(path, QStringLiteral("и ещё")));
    EXPECT_EQ(ui.messages.size(), 1u);
  }
}

// The one-folder setting moves only the folder of the name box: the document
// opened from "Реестр.trv.trv" stays that file's document, with the setting
// ticked after the open, cleared again, or ticked in the document itself
// with a plan folder that is not the file's.
TEST(DocumentOwnFile, TheOneFolderSettingKeepsTheFileTheBoxNames) {
  const QTemporaryDir folder;
  const QString docs = folder.filePath(QStringLiteral("docs"));
  const QString path = docs + QStringLiteral("/Реестр.trv.trv");
  const QString other = docs + QStringLiteral("/Реестр.trv");
  WriteBytes(other, Document(QStringLiteral("другой")));
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.AutoSaver()->StopTimer();
  const auto saved = [&](const char* value) {
    Box(w, "XMLВложПапка")->setText(QString::fromUtf8(value));
    PressCtrlS(w);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_TRUE(Holds(path, QString::fromUtf8(value)));
    EXPECT_EQ(Bytes(other), Document(QStringLiteral("другой")));
    EXPECT_TRUE(ui.messages.empty());
  };
  // The page of an opened document is built anew: its check box too.
  const auto oneFolder = [&w] {
    engine::FormEngine& e = w.Engine();
    return qobject_cast<QCheckBox*>(
        e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("МПВсеФайлыОдинПуть"))), engine::kRoleValue));
  };

  WriteBytes(path, Document(QStringLiteral("этот")));
  w.Открыть(path, false);
  ASSERT_NE(oneFolder(), nullptr);
  oneFolder()->click();
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("Реестр.trv"));
  EXPECT_EQ(Box(w, "МППутьПлана")->text(), docs);
  saved("отмечена");
  oneFolder()->click();
  EXPECT_EQ(w.TextFile()->text(), docs + QStringLiteral("/Реестр.trv"));
  saved("снята");

  WriteBytes(path, Document(QStringLiteral("этот")) +
                       platform::encodeAnsi(QStringLiteral("\"x\",\"1\",\"МПВсеФайлыОдинПуть\",\"Да\"\r\n\"x\",\"1\","
                                                           "\"МППутьПлана\",\"") +
                                            folder.filePath(QStringLiteral("план")) + QStringLiteral("\"\r\n")));
  w.Открыть(path, false);
  ASSERT_TRUE(oneFolder()->isChecked());
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("Реестр.trv"));
  EXPECT_EQ(Box(w, "МППутьПлана")->text(), docs);
  EXPECT_FALSE(w.NoSave());
  saved("в документе");
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("план"))));
}

// A list file the window could not read (its first line is not the
// program's) is told about in a message box, which no status text hides, and
// the saves leave it as it is: its items are in no list of the window.
TEST(DocumentOwnFile, AListFileTheWindowCouldNotReadIsNotWrittenOver) {
  const QString list = platform::joinPath(platform::programFolder(), QStringLiteral("listtrv.txt"));
  const QString backup = platform::joinPath(platform::programFolder(), QStringLiteral("listtrv_bak.txt"));
  const QByteArray items =
      platform::encodeAnsi(QStringLiteral("\"Verizad\",\"54\"\r\n\"Титульный\",\"ТЛОФИО\",\"Иванов\"\r\n"));
  WriteBytes(list, items);
  QFile::remove(backup);
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Реестр.trv"));
  WriteBytes(path, Document(QStringLiteral("этот")));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Некорректная структура файла списков. Файл \"") + list +
                     QStringLiteral("\" не прочитан"));
    Form1 w;
    w.AutoSaver()->StopTimer();
    w.Открыть(path, false);
    Box(w, "XMLВложПапка")->setText(QStringLiteral("правка"));
    PressCtrlS(w);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_TRUE(Holds(path, QStringLiteral("правка")));
    w.close();
    EXPECT_EQ(ui.messages.size(), 1u);
  }
  EXPECT_EQ(Bytes(list), items);
  EXPECT_FALSE(QFile::exists(backup));
  QFile::remove(list);
}

// One command writes the settings file once, however many values it changes
// (the ten recent documents; the window's placement and remembered folders).
TEST(DocumentOwnFile, OneCommandWritesTheSettingsFileOnce) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Реестр.trv"));
  WriteBytes(path, Document(QStringLiteral("этот")));
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.AutoSaver()->StopTimer();
  const auto writes = [](const std::function<void()>& command) {
    const int before = platform::SettingsStore::fileWrites();
    command();
    return platform::SettingsStore::fileWrites() - before;
  };
  ui.expectFile(Chosen(path));
  EXPECT_EQ(writes([&] { w.Toolbar1_ButtonClick(QStringLiteral("Open")); }), 1);
  Box(w, "XMLВложПапка")->setText(QStringLiteral("правка"));
  EXPECT_EQ(writes([&] { PressCtrlS(w); }), 1);
  EXPECT_TRUE(Holds(path, QStringLiteral("правка")));
  EXPECT_EQ(writes([&] { w.close(); }), 1);
}

// A name as long as a name may be (255 bytes) and a path longer than the
// name box once held (300 characters): each opens and saves to its own file,
// and nothing is written anywhere else.
TEST(DocumentOwnFile, LongNamesAndPathsSaveToTheirOwnFile) {
  const QTemporaryDir folder;
  const QString longName = folder.filePath(QString(125, QChar(u'Р')) + QStringLiteral("1.trv"));
  ASSERT_EQ(QFile::encodeName(QFileInfo(longName).fileName()).size(), 255);
  QString deep = folder.path();
  while (deep.size() < 240) deep += u'/' + QString(50, QChar(u'п'));
  const QString longPath = deep + u'/' + QString(300 - deep.size() - 5, QChar(u'Д')) + QStringLiteral(".trv");
  ASSERT_EQ(longPath.size(), 300);
  for (const QString& path : {longName, longPath}) {
    WriteBytes(path, Document(QStringLiteral("этот")));
    testing_ui::ScriptedUi ui;
    Form1 w;
    w.AutoSaver()->StopTimer();
    ui.expectFile(Chosen(path));
    w.Toolbar1_ButtonClick(QStringLiteral("Open"));
    EXPECT_EQ(w.TextFile()->text(), path.chopped(4));
    Box(w, "XMLВложПапка")->setText(QStringLiteral("правка"));
    PressCtrlS(w);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_TRUE(Holds(path, QStringLiteral("правка")));
  }
  QStringList files;
  for (QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    files << it.next();
  files.sort();
  QStringList expected{longName, longPath};
  expected.sort();
  EXPECT_EQ(files, expected);
}

// The name box limits typing to 250 characters, and only typing: a longer
// name the program put there can still be shortened.
TEST(DocumentOwnFile, TheNameBoxLimitsTypingOnly) {
  testing_ui::ScriptedUi ui;
  Form1 w;
  QLineEdit* box = w.TextFile();
  box->setFocus(Qt::MouseFocusReason);
  box->clear();
  for (int i = 0; i < 260; ++i) QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(box->text(), QString(250, u'a'));
  const QString longName = QString(280, QChar(u'б'));
  box->setText(longName);
  EXPECT_EQ(box->text(), longName);
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), longName.chopped(1));
  QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(box->text(), longName.chopped(1));
}

}  // namespace
