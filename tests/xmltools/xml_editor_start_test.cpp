// The main window's command that opens the XML editor: which question is
// asked and what each answer opens.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>

#include "app/status_sink.h"
#include "common/scripted_ui.h"
#include "platform/settings_store.h"
#include "xmltools/frm_editor.h"
#include "xmltools/xml_editor_start.h"
#include "xsd_support.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;
using testing_ui::ScriptedUi;

// This question is shown when a last document is recorded and exists; the other is shown when
// there is none or its file is gone.
const QString kWithLast = QStringLiteral("\"Да\" - открыть последний сформированный электронный документ");
const QString kWithoutLast = QStringLiteral("\"Да\" - выбрать файл открываемого документа, \"Нет\" - открыть пустое окно");

// Each case sets the remembered last file and scripts one answer to the question. It then checks
// whether a file dialog appears, whether an editor opens and what text that editor holds.
TEST(StartXmlEditor, EachAnswerOpensWhatItSays) {
  QTemporaryDir dir;
  const QString last = dir.filePath(QStringLiteral("последний.xml"));
  xsd_test::WriteFile(last, "<LandValuation/>");
  struct Case {
    const char* name;
    QString lastFile;
    MsgAnswer answer;
    const QString* question;
    bool chooses;       // the file dialog is shown (and cancelled)
    bool opens;         // an editor window opens
    const char* shown;  // its text
  };
  // This file is never written, so it names a path that does not exist.
  const QString deleted = dir.filePath(QStringLiteral("удален.xml"));
  // Cancel on the first question still opens an empty window, while Cancel on the second opens
  // nothing.
  const std::vector<Case> cases = {
      {"last document", last, MsgAnswer::Yes, &kWithLast, false, true, "<LandValuation/>"},
      {"choose instead of the last", last, MsgAnswer::No, &kWithLast, true, true, ""},
      {"closing the question still opens an empty window", last, MsgAnswer::Cancel, &kWithLast, false, true, ""},
      {"no last document: choose", QString(), MsgAnswer::Yes, &kWithoutLast, true, true, ""},
      {"no last document: empty window", QString(), MsgAnswer::No, &kWithoutLast, false, true, ""},
      {"no last document: nothing", QString(), MsgAnswer::Cancel, &kWithoutLast, false, false, ""},
      {"a deleted last document asks the second question", deleted, MsgAnswer::No, &kWithoutLast, false, true, ""},
  };
  for (const Case& c : cases) {
    SettingsStore::set(SettingsStore::kUser, QStringLiteral("LastFileXML"), c.lastFile);
    QStringList status;
    // Status texts are collected per case; exactly one status line is expected when an editor
    // opens, and none otherwise.
    Module1::SetStatusSink([&](const QString& t) { status << t; });
    frmEditor* editor = nullptr;
    {
      ScriptedUi ui;
      // The prompt is a fixed line, a CR LF pair, then the expected question.
      ui.expectMessage(QStringLiteral("Нажмите для открытия редактора электронных документов: \r\n") + *c.question,
                       c.answer);
      // The dialog returns an empty FileResult, and the editor still opens with no text.
      if (c.chooses) ui.expectFile(platform::FileResult{});
      editor = xmltools::StartXmlEditor();
      ASSERT_FALSE(ui.messages.empty()) << c.name;
      // Every case expects No as the question's default answer.
      EXPECT_EQ(ui.messages.front().defaultAnswer, std::optional<MsgAnswer>(MsgAnswer::No)) << c.name;
    }
    // The sink captured status by reference, so it is cleared before status goes out of scope.
    Module1::SetStatusSink({});
    EXPECT_EQ(editor != nullptr, c.opens) << c.name;
    EXPECT_EQ(status, c.opens ? QStringList{QStringLiteral("Редактор XML открыт.")} : QStringList{}) << c.name;
    if (!editor) continue;
    // Closing may delete the window, so the last check reads it through a QPointer, which turns
    // null in that case.
    QPointer<frmEditor> guard(editor);
    EXPECT_TRUE(editor->isVisible()) << c.name;
    EXPECT_EQ(editor->Text1()->toPlainText(), QString::fromUtf8(c.shown)) << c.name;
    editor->close();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
  }
}

}  // namespace
