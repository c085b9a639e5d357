// A nearly full disk under the document and the program folder (a small
// tmpfs, where the machine lets the test mount one): every file the window
// writes keeps its old bytes, no temporary file is left, the reason is said,
// and nothing claims a success that did not happen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/openers.h"
#include "app/protocol.h"
#include "common/scripted_ui.h"
#include "common/small_disk.h"
#include "common/typing.h"
#include "document/layout_file.h"
#include "mainwindow/auto_save.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "xmlexport/export_command.h"
#include "window_files.h"

namespace {

using window_files::Box;
using window_files::Bytes;

using platform::MsgAnswer;
using testing_disk::Entries;
using testing_disk::ProgramFolderAt;
using testing_disk::SmallDisk;

const QString kNoSpace = QStringLiteral("Недостаточно места на диске");

void PressCtrlS(Form1& w) { QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier); }

// The disk with the program folder on it; the window is made there.
struct FullDisk {
  SmallDisk disk;
  std::optional<ProgramFolderAt> home;
  FullDisk() {
    if (disk.Mounted()) home.emplace(disk.Path());
  }
};

#define SKIP_WITHOUT_DISK(t) \
  if (!(t).disk.Mounted()) GTEST_SKIP() << (t).disk.Why().toStdString()

enum class Save { CtrlS, Automatic };

// The document of about `bytes` bytes is saved, changed, and saved again
// with `free` bytes left on the disk: below Qt's buffer and above it.
TEST(FullDisk, TheSaveKeepsTheOldFileAndSaysWhy) {
  struct Case {
    Save save;
    int bytes;
    qint64 free;
  };
  for (const Case c : {Case{Save::CtrlS, 10'000, 4096}, Case{Save::Automatic, 10'000, 4096},
                       Case{Save::CtrlS, 30'000, 16'384}, Case{Save::Automatic, 30'000, 16'384}}) {
    SCOPED_TRACE(QStringLiteral("%1 bytes, %2").arg(c.bytes).arg(c.save == Save::CtrlS ? "Ctrl+S" : "automatic").toStdString());
    FullDisk t;
    SKIP_WITHOUT_DISK(t);
    testing_ui::ScriptedUi ui;
    Form1 w;
    w.AutoSaver()->StopTimer();
    const QString path = t.disk.FilePath(QStringLiteral("Реестр.trv"));
    w.TextFile()->setText(path.chopped(4));
    Box(w, "МПАвтоФайл")->setText(QStringLiteral("1"));
    Box(w, "XMLВложПапка")->setText(QString(c.bytes, QChar(u'д')));
    ASSERT_TRUE(w.SaveDocument());
    const QByteArray old = Bytes(path);
    const QStringList entries = Entries(t.disk.Path());
    ASSERT_TRUE(t.disk.LeaveFree(c.free));

    Box(w, "XMLВложПапка")->setText(QString(c.bytes, QChar(u'е')));
    ui.expectMessage(kNoSpace);
    if (c.save == Save::CtrlS) {
      PressCtrlS(w);
    } else {
      w.AutoSaver()->Tick();  // the setting seen: a minute from now
      w.AutoSaver()->Tick();
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Не удалось сохранить файл \"") + path + QStringLiteral("\": ") +
                                       kNoSpace + QStringLiteral(". Прежнее содержимое файла осталось без изменений."));
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не сохранен."));
    EXPECT_TRUE(w.NoSave());
    EXPECT_TRUE(w.windowTitle().contains(u'*')) << w.windowTitle().toStdString();
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(Entries(t.disk.Path()), entries);
  }
}

// A document never saved: nothing was there, so nothing "stays".
TEST(FullDisk, ANewDocumentIsNotWrittenInPart) {
  FullDisk t;
  SKIP_WITHOUT_DISK(t);
  testing_ui::ScriptedUi ui;
  Form1 w;
  const QString path = t.disk.FilePath(QStringLiteral("Новый.trv"));
  w.TextFile()->setText(path.chopped(4));
  Box(w, "XMLВложПапка")->setText(QString(10'000, QChar(u'д')));
  ASSERT_TRUE(t.disk.LeaveFree(4096));
  ui.expectMessage(kNoSpace);
  PressCtrlS(w);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(ui.messages[0].text.contains(QStringLiteral("Прежнее содержимое")));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл не сохранен."));
}

// "Сохранить значения раздела для новых документов" with tabl.txt beside
// the program on the full disk.
TEST(FullDisk, TheSectionDefaultsKeepTablTxt) {
  FullDisk t;
  SKIP_WITHOUT_DISK(t);
  const QString tabl = platform::joinPath(platform::programFolder(), QStringLiteral("tabl.txt"));
  QString rows;
  for (int i = 0; rows.size() < 5700; ++i) rows += QStringLiteral("//строка %1//значение\r\n").arg(i);
  ASSERT_TRUE(platform::writeAnsiText(tabl, QStringLiteral("\r\n|ЧужаяТаблица\r\n") + rows).ok);
  const QByteArray old = Bytes(tabl);
  testing_ui::ScriptedUi ui;
  Form1 w;
  for (int i = 0; i < w.Engine().TS1->count(); ++i)
    if (w.Engine().TabKey(i) == QStringLiteral("Титульный")) w.Engine().TS1->setCurrentIndex(i);
  Box(w, "XMLВложПапка")->setText(QStringLiteral("Вложения"));
  const QStringList entries = Entries(platform::programFolder());
  ASSERT_TRUE(t.disk.LeaveFree(4096));
  ui.expectMessage(QStringLiteral("Сохранить значения полей раздела"), MsgAnswer::Yes);
  ui.expectMessage(QStringLiteral("не удалось записать файл tabl.txt: ") + kNoSpace);
  w.Toolbar1_ButtonMenuClick("Save", "keySaveDefaults", 3, QString());
  EXPECT_EQ(w.StatusText(), QStringLiteral("Сохранено с ошибками."));
  EXPECT_EQ(Bytes(tabl), old);
  EXPECT_EQ(Entries(platform::programFolder()), entries);
}

// The XML export on the full disk: no file is written and the status counts
// it. The protocol beside the program, on the same disk, is pointed to only
// where it holds every finding (the room its first page took was enough);
// without that room its findings are shown instead.
TEST(FullDisk, TheExportSaysWhatItDidNotWrite) {
  for (const bool protocolFits : {true, false}) {
    SCOPED_TRACE(protocolFits);
    FullDisk t;
    SKIP_WITHOUT_DISK(t);
    testing_ui::ScriptedUi ui;
    Form1 w;
    QStringList shown;
    Module1::SetXmlEditorOpener([&](const Module1::XmlEditorRequest& r) { shown << r.sfl; });
    const QString exportFolder = platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"));
    const QString protocol = Module1::ProtocolFilePath(Module1::kProtocolXmlExport, -1);
    const QStringList entries = Entries(exportFolder);
    ASSERT_TRUE(t.disk.LeaveFree(protocolFits ? 4096 : 0));
    ui.expectMessage(QStringLiteral("Не удалось записать XML-файл"));
    if (!protocolFits) ui.expectMessage(QStringLiteral("Протокол \"") + protocol + QStringLiteral("\" не записан: ") + kNoSpace);
    w.bExpSTD = true;
    w.ExportXml(1);
    EXPECT_TRUE(ui.messages.at(0).text.contains(kNoSpace)) << ui.messages.at(0).text.toStdString();
    const QString status = w.StatusText();
    EXPECT_TRUE(status.contains(QStringLiteral("не записано файлов: 1"))) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("Готово.")));
    EXPECT_EQ(Entries(exportFolder), entries);
    if (protocolFits) {
      EXPECT_TRUE(status.endsWith(QStringLiteral("(см. протокол \"") + protocol + QStringLiteral("\")."))) << status.toStdString();
      EXPECT_TRUE(platform::readAnsiLines(protocol).lines.join(u'\n').contains(kNoSpace));
      EXPECT_EQ(shown, QStringList{QFileInfo(protocol).fileName()});
    } else {
      EXPECT_TRUE(status.endsWith(QStringLiteral("не записан: ") + kNoSpace + u'.')) << status.toStdString();
      EXPECT_FALSE(status.contains(QStringLiteral("см. протокол")));
      // The findings are in the box, as the protocol has lost them; that it
      // was not written is said once.
      ASSERT_EQ(ui.messages.size(), 2u);
      EXPECT_EQ(ui.messages[1].text.count(QStringLiteral("\" не записан: ")), 1) << ui.messages[1].text.toStdString();
      EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral("Замечания, которых нет в протоколе:")));
      EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral("Не удалось записать XML-файл")));
      EXPECT_EQ(shown, QStringList{});
    }
    Module1::SetXmlEditorOpener({});
  }
}

// The field heights written into initrv.txt when the window closes.
TEST(FullDisk, TheLayoutAtCloseKeepsInitrvTxt) {
  FullDisk t;
  SKIP_WITHOUT_DISK(t);
  const QString path = document::FileBesideProgram(QStringLiteral("ini"));
  ASSERT_TRUE(platform::writeAnsiLines(path, {QStringLiteral("\"Размер\",\"Нет такого поля\",\"7\"")}).ok);
  const QByteArray old = Bytes(path);
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.show();
  // The user made the fields a line higher.
  for (engine::FieldDescriptor& f : w.Engine().fields) f.iH = f.iHr + 1;
  w.SetNoSave(false);
  const QStringList entries = Entries(platform::programFolder());
  ASSERT_TRUE(t.disk.LeaveFree(0));
  ui.expectMessage(QStringLiteral("в файл \"") + path + QStringLiteral("\": ") + kNoSpace +
                   QStringLiteral(". Прежнее содержимое файла осталось без изменений."));
  w.close();
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(Entries(platform::programFolder()), entries);
}

// The document on a disk with room, the program folder's disk full: the save
// stands and says so, and names the list files it could not write, which
// keep their old bytes; the name typed into a free list is not kept there.
TEST(FullDisk, TheSaveNamesTheListFilesItCouldNotWrite) {
  for (const Save save : {Save::CtrlS, Save::Automatic}) {
    SCOPED_TRACE(save == Save::CtrlS ? "Ctrl+S" : "automatic");
    FullDisk t;
    SKIP_WITHOUT_DISK(t);
    QTemporaryDir docs;
    testing_ui::ScriptedUi ui;
    Form1 w;
    w.AutoSaver()->StopTimer();
    const QString path = docs.filePath(QStringLiteral("Реестр.trv"));
    w.TextFile()->setText(path.chopped(4));
    Box(w, "МПАвтоФайл")->setText(QStringLiteral("1"));
    ASSERT_TRUE(w.SaveDocument());
    const QString list = document::FileBesideProgram(QStringLiteral("list"));
    const QString tableList = document::FileBesideProgram(QStringLiteral("listt"));
    const QByteArray old = Bytes(list);
    ASSERT_FALSE(old.isEmpty());
    engine::FormEngine& e = w.Engine();
    auto* sender = qobject_cast<QComboBox*>(e.Элемент(e.НомерЗакладки(QStringLiteral("ТЛОФИО")), engine::kRoleValue));
    ASSERT_TRUE(sender && sender->lineEdit());
    w.resize(1000, 700);
    w.show();
    e.SelectTab(e.LastTabOf(QStringLiteral("Титульный")));
    const int row = e.НомерЗакладки(QStringLiteral("ТЛОФИО"));
    e.VS1->setValue(row - e.iRazdStart[static_cast<size_t>(e.НомерРаздела(QStringLiteral("Титульный")))]);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    sender->setFocus();
    testing_keys::Type(QStringLiteral("Иванов И.И., инженер"));
    ASSERT_EQ(sender->currentText(), QStringLiteral("Иванов И.И., инженер"));
    ASSERT_TRUE(t.disk.LeaveFree(0));
    if (save == Save::CtrlS) {
      PressCtrlS(w);
    } else {
      w.AutoSaver()->Tick();
      w.AutoSaver()->Tick();
    }
    const QString notWritten = QStringLiteral("\" не записан: ") + kNoSpace + u'.';
    EXPECT_EQ(w.StatusText(), (save == Save::CtrlS ? QStringLiteral("Файл успешно сохранен.")
                                                   : QStringLiteral("Файл сохранен автоматически.")) +
                                  QStringLiteral(" Список \"") + list + notWritten + QStringLiteral(" Список \"") +
                                  tableList + notWritten);
    EXPECT_FALSE(w.NoSave());
    EXPECT_TRUE(Bytes(path).contains(platform::encodeAnsi(QStringLiteral("Иванов И.И., инженер"))));
    EXPECT_EQ(Bytes(list), old);
  }
}

}  // namespace
