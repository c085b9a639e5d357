// The record editor's list files: rewritten whole, each line once, other
// kinds' lines kept, a damaged header replaced; a file the editor could not
// read is left as it is.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>

#include "common/scripted_ui.h"
#include "engine/control_registry.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_list_files.h"

namespace {

TEST(RecordListFiles, SavingTwiceWritesEachItemOnceAndKeepsOtherLines) {
  recordeditor::frmMDMulti w(record_test::SettingsParameters());
  ASSERT_TRUE(w.Loaded());
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("listMtrv.txt"));
  const QString other = QStringLiteral("\"Document\",\"Document/Kind\",\"чужой\"");
  for (const char* header : {"\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.0\"", "испорчено"}) {
    SCOPED_TRACE(header);
    platform::writeAnsiLines(path, {QString::fromUtf8(header), other, QString(), other});
    auto* combo = qobject_cast<QComboBox*>(w.Engine().Элемент(w.Engine().НомерЗакладки(QStringLiteral("МПXMLПрефикс")),
                                                              engine::kRoleValue));
    ASSERT_NE(combo, nullptr);
    combo->setEditText(QStringLiteral(" a,\"b\" "));
    recordeditor::СохранитьСписки(w.Engine());
    recordeditor::СохранитьСписки(w.Engine());
    const QStringList lines = platform::readAnsiLines(path).lines;
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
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
  combo->setEditText(QStringLiteral("новый"));
  recordeditor::СохранитьСписки(w.Engine());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes);
  EXPECT_FALSE(QFile::exists(backup));
  QFile::remove(path);
}

}  // namespace
