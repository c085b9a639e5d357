// The XML editor's signing and packing reach the main window's commands, on
// the file the editor shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolBar>

#include "common/scripted_ui.h"
#include "mainwindow/form1.h"
#include "platform/program_folder.h"
#include "xmltools/frm_editor.h"

namespace {

void Trigger(frmEditor& editor, const char* key) {
  editor.Toolbar1()->findChild<QAction*>(QString::fromLatin1(key))->trigger();
}

bool WriteSmallDocument(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) &&
         f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandValuation/>\n") > 0;
}

TEST(XmlToolsCommands, EditorSignAndZipRunTheMainWindowCommandsOnItsFile) {
  Form1 w;
  QTemporaryDir tmp;
  const QString path = tmp.filePath("COST_7.xml");
  ASSERT_TRUE(WriteSmallDocument(path));
  frmEditor editor;
  editor.ОткрытьФайл(path);
  testing_ui::ScriptedUi ui;
  // Signing the file shown: without a certificate in the settings it says so.
  ui.expectMessage("Подпись не выполнена. Не указан сертификат электронной подписи.");
  Trigger(editor, "keySign");
  EXPECT_TRUE(editor.StatusText().startsWith("Подпись не выполнена.")) << editor.StatusText().toStdString();
  EXPECT_EQ(w.StatusText(), editor.StatusText());
  // The archive of the file shown, beside the program; its missing signature is a warning.
  Trigger(editor, "keyZip");
  const QString archive = platform::joinPath(platform::programFolder(), "Архив/COST_7.zip");
  EXPECT_TRUE(editor.StatusText().startsWith("Создано ZIP-архивов: 1 из 1: " + archive))
      << editor.StatusText().toStdString();
  EXPECT_TRUE(QFile::exists(archive));
  // A changed text is saved first when the user wants; Cancel runs nothing.
  editor.Text1()->appendPlainText("<!-- -->");
  ui.expectMessage("Электронный документ не был сохранен. Сохранить?", platform::MsgAnswer::Cancel);
  editor.SetStatus({});
  Trigger(editor, "keyZip");
  EXPECT_EQ(editor.StatusText(), "Готово.");
}

TEST(XmlToolsCommands, UnsavedEditorTextIsNotSigned) {
  Form1 w;
  frmEditor editor;
  editor.txt = QStringLiteral("<LandValuation/>");
  editor.Form_Load();
  Trigger(editor, "keySign");
  EXPECT_EQ(editor.StatusText(), "Сначала сохраните электронный документ в файл.");
}

TEST(XmlToolsCommands, ClosingTheMainWindowAsksForEachChangedEditorFirst) {
  Form1 w;
  w.show();
  frmEditor editor;
  editor.txt = QStringLiteral("<LandValuation/>");
  editor.Form_Load();
  editor.show();
  editor.Text1()->appendPlainText("<!-- typed -->");
  testing_ui::ScriptedUi ui;
  // "Отмена": the editor keeps its text and the program stays open.
  ui.expectMessage("Электронный документ не был сохранен. Сохранить?", platform::MsgAnswer::Cancel);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(editor.Text1()->toPlainText().contains("typed"));
  // "Нет": the editor goes without saving, then the main window.
  ui.expectMessage("Электронный документ не был сохранен. Сохранить?", platform::MsgAnswer::No);
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(editor.isVisible());
}

TEST(XmlToolsCommands, WithSeveralEditorsEachQuestionNamesItsDocument) {
  Form1 w;
  w.show();
  QTemporaryDir tmp;
  const QString path = tmp.filePath("COST_1.xml");
  ASSERT_TRUE(WriteSmallDocument(path));
  frmEditor named;
  named.ОткрытьФайл(path);
  named.show();
  named.Text1()->appendPlainText("<!-- a -->");
  frmEditor unnamed;
  unnamed.txt = QStringLiteral("<LandValuation/>");
  unnamed.Form_Load();
  unnamed.show();
  unnamed.Text1()->appendPlainText("<!-- b -->");
  testing_ui::ScriptedUi ui;
  // Both are asked, in either order; each question names its own document.
  for (int i = 0; i < 2; ++i) ui.expectMessage("Электронный документ не был сохранен. Сохранить?", platform::MsgAnswer::No);
  EXPECT_TRUE(w.close());
  QStringList asked;
  for (const platform::MessageRequest& r : ui.messages) asked << r.text;
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked.filter(QDir::cleanPath(path)).size(), 1) << asked.join(" | ").toStdString();
  EXPECT_EQ(asked.filter("Новый электронный документ").size(), 1) << asked.join(" | ").toStdString();
}

}  // namespace
