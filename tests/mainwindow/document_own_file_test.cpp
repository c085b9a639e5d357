// A document knows the file it was opened from or saved to: every way in
// (the open dialog, a recent document, the command line) and every save
// (Ctrl+S, save as, the automatic save) writes that file, whatever its name
// holds. A name the user gives is written as given: another file, even one
// whose name differs only in letter case, is replaced only after a question.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "common/scripted_ui.h"
#include "common/typing.h"
#include "document/recent_documents.h"
#include "mainwindow/auto_save.h"
#include "mainwindow/document_paths.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/settings_store.h"

namespace {

using platform::MsgAnswer;

QLineEdit* Box(Form1& w, const char* key) {
  engine::FormEngine& e = w.Engine();
  return qobject_cast<QLineEdit*>(
      e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QString::fromUtf8(key))), engine::kRoleValue));
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
