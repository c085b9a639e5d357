// The record editor's list files: rewritten whole, each line once, other
// kinds' lines kept, a damaged header replaced; a file the editor could not
// read is left as it is.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "common/scripted_ui.h"
#include "common/small_disk.h"
#include "common/typing.h"
#include "engine/control_registry.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_list_files.h"

namespace {

TEST(RecordListFiles, SavingTwiceWritesEachItemOnceAndKeepsOtherLines) {
  // The list file is named listMtrv.txt in the program folder and is written by СохранитьСписки
  // from the engine's fields.
  recordeditor::frmMDMulti w(record_test::SettingsParameters());
  ASSERT_TRUE(w.Loaded());
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("listMtrv.txt"));
  const QString other = QStringLiteral("\"Document\",\"Document/Kind\",\"чужой\"");
  // Runs once with a well-formed header and once with a damaged one; in both runs the first line
  // after the save must start with the program's header fields.
  for (const char* header : {"\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.0\"", "испорчено"}) {
    SCOPED_TRACE(header);
    // The file holds the header, a line of another kind, an empty line and that same line again.
    // After the save the duplicate and the empty line are gone, leaving three lines.
    platform::writeAnsiLines(path, {QString::fromUtf8(header), other, QString(), other});
    auto* combo = qobject_cast<QComboBox*>(w.Engine().Элемент(w.Engine().НомерЗакладки(QStringLiteral("МПXMLПрефикс")),
                                                              engine::kRoleValue));
    ASSERT_NE(combo, nullptr);
    // In the written line the surrounding blanks are trimmed and the inner quotes doubled, as the
    // expected third line shows.
    combo->setEditText(QStringLiteral(" a,\"b\" "));
    recordeditor::СохранитьСписки(w.Engine());
    // A second save must not add the combo's line again.
    recordeditor::СохранитьСписки(w.Engine());
    const QStringList lines = platform::readAnsiLines(path).lines;
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    // Only the first two header fields are checked; the third is whatever the save writes.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("\"Verizad:DezuduraverOraziv\",\"54\",")));
    EXPECT_EQ(lines.at(1), other);
    EXPECT_EQ(lines.at(2), QStringLiteral("\"Настройки\",\"МПXMLПрефикс\",\"a,\"\"b\"\"\""));
  }
}

// A list file the editor could not read when it built its page (a first line
// that is not the program's) is told about, and the save leaves it as it is.
TEST(RecordListFiles, AFileTheEditorCouldNotReadIsNotWrittenOver) {
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("listMtrv.txt"));
  const QString backup = platform::joinPath(platform::programFolder(), QStringLiteral("listMtrv_bak.txt"));
  QFile::remove(backup);
  // A header with only two fields makes the editor refuse the file while building its page, and it
  // shows the message expected below.
  const QByteArray bytes =
      platform::encodeAnsi(QStringLiteral("\"Verizad\",\"54\"\r\n\"Настройки\",\"МПXMLПрефикс\",\"свой\"\r\n"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Некорректная структура файла списков. Файл \"") + path +
                   QStringLiteral("\" не прочитан"));
  recordeditor::frmMDMulti w(record_test::SettingsParameters());
  ASSERT_TRUE(w.Loaded());
  auto* combo = qobject_cast<QComboBox*>(
      w.Engine().Элемент(w.Engine().НомерЗакладки(QStringLiteral("МПXMLПрефикс")), engine::kRoleValue));
  ASSERT_NE(combo, nullptr);
  // Because the read was refused, an edit must not reach the file: its bytes stay the same and no
  // backup is made.
  combo->setEditText(QStringLiteral("новый"));
  recordeditor::СохранитьСписки(w.Engine());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes);
  EXPECT_FALSE(QFile::exists(backup));
  QFile::remove(path);
}

// The program folder's disk full: the record is saved and says so, and the
// status names the list file it could not write, which keeps its bytes.
TEST(RecordListFiles, ASaveNamesTheListFileItCouldNotWrite) {
  testing_disk::SmallDisk disk;
  // SmallDisk needs a small volume that can be mounted; where none can be, the test is skipped
  // with the reason.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  // For the rest of the test the program folder is on the small disk, so the list file is written
  // there.
  const testing_disk::ProgramFolderAt home(disk.Path());
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("listMtrv.txt"));
  ASSERT_TRUE(platform::writeAnsiLines(path, {QStringLiteral("\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.0\"")}).ok);
  const auto bytes = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray old = bytes();
  testing_ui::ScriptedUi ui;
  recordeditor::frmMDMulti w(record_test::SettingsParameters());
  ASSERT_TRUE(w.Loaded());
  auto* combo = qobject_cast<QComboBox*>(
      w.Engine().Элемент(w.Engine().НомерЗакладки(QStringLiteral("МПXMLПрефикс")), engine::kRoleValue));
  ASSERT_TRUE(combo && combo->lineEdit());
  w.resize(1000, 700);
  w.show();
  const int row = w.Engine().НомерЗакладки(QStringLiteral("МПXMLПрефикс"));
  const int section = w.Engine().НомерРаздела(w.Engine().fields[static_cast<size_t>(row)].sR);
  // The vertical bar is scrolled to the field's row, counted from its section's start, so the
  // combo is on screen and can be typed into as a user would.
  w.Engine().VS1->setValue(row - w.Engine().iRazdStart[static_cast<size_t>(section)]);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  combo->setFocus();
  testing_keys::Type(QStringLiteral("ГКО-2"));
  ASSERT_EQ(combo->currentText(), QStringLiteral("ГКО-2"));
  // With no free space left, the record itself is still saved and SaveRecord succeeds. The status
  // adds that the list file was not written and why, and the file keeps its old bytes.
  ASSERT_TRUE(disk.LeaveFree(0));
  EXPECT_TRUE(w.SaveRecord());
  EXPECT_TRUE(w.StatusText().startsWith(QStringLiteral("Сохранено успешно. Список \"") + path +
                                        QStringLiteral("\" не записан: Недостаточно места на диске.")))
      << w.StatusText().toStdString();
  EXPECT_EQ(bytes(), old);
}

}  // namespace
