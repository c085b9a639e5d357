// The XML text editor window: files, the document kind, the schema check,
// ask-to-save, the modified mark, the line counter, find and the font size.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include "common/scripted_ui.h"
#include "platform/ansi_text.h"
#include "xmltools/frm_editor.h"
#include "editor_support.h"
#include "xsd_support.h"

namespace {

using platform::MsgAnswer;
using testing_ui::ScriptedUi;

// Drives a frmEditor made by NewEditor through its methods and keystrokes and checks its text,
// title, status text, check list and the files it writes. ScriptedUi stands in for every message
// box, input box and file dialog: each test queues the answers it expects to be asked for. Shown
// finds a toolbar action by object name and is true only when the action exists and is visible.
// kValid is the document the schema checks start from, and the schema tests call
// xsd_test::InstallProjectSchemas to put the project's schemas back after they break them.
bool Shown(frmEditor& e, const char* key) {
  QAction* a = e.Toolbar1()->findChild<QAction*>(QString::fromLatin1(key));
  return a && a->isVisible();
}


// A LandValuation document that the "valid" case expects to pass STD_Cadastral_Cost.xsd; the "two
// errors" case breaks it by text replacement, so the CodeType attribute and the Sender's Name
// attribute must stay spelled exactly as here.
const QByteArray kValid =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<LandValuation>\n"
    "<eDocument CodeType=\"004\" Version=\"02\">\n"
    "<Sender Name=\"Оценщик\" Date_Upload=\"2011-06-01\"/>\n"
    "<Recipient/>\n"
    "</eDocument>\n"
    "<Package><Federal><Cadastral_Regions><Cadastral_Region CadastralNumber=\"01\"><Cadastral_Districts>\n"
    "<Cadastral_District CadastralNumber=\"01:01\"/>\n"
    "</Cadastral_Districts></Cadastral_Region></Cadastral_Regions></Federal></Package>\n"
    "</LandValuation>\n";

TEST(XmlEditorWindow, OpensAWindows1251DocumentAndSavesItTheSameWay) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("док.xml"));
  // The prolog declares windows-1251, and the comment naming UTF-8 must not change that; the file
  // is written with CRLF line ends through encodeAnsi.
  const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<!-- UTF-8 -->\r\n<a>Дом</a>\r\n");
  ASSERT_TRUE(xsd_test::WriteFile(path, platform::encodeAnsi(text)));
  // The editor starts with other text, so the check below proves the file's contents replace it.
  auto e = NewEditor(QStringLiteral("прежний текст"));
  ASSERT_TRUE(e->ОткрытьФайл(path));
  // The text is decoded as windows-1251 and shown with LF line ends only.
  EXPECT_EQ(e->Text1()->toPlainText(), QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!-- UTF-8 -->\n<a>Дом</a>\n"));
  EXPECT_FALSE(e->sEncode);
  EXPECT_FALSE(e->sLog);
  EXPECT_EQ(e->windowTitle(), path);
  EXPECT_EQ(e->StatusText(), QStringLiteral("Файл успешно открыт."));
  // After opening, the caret is placed at the start of the text.
  EXPECT_EQ(e->Text1()->textCursor().position(), 0);
  QTextCursor c = e->Text1()->textCursor();
  c.movePosition(QTextCursor::End);
  e->Text1()->setTextCursor(c);
  e->Text1()->insertPlainText(QStringLiteral("<!-- Ещё -->"));
  EXPECT_TRUE(e->windowTitle().endsWith(QStringLiteral(" *")));
  QTest::keyClick(e->Text1(), Qt::Key_S, Qt::ControlModifier);
  // Ctrl+S writes back to the same path in windows-1251 with CRLF line ends restored: the expected
  // bytes are the original CRLF text plus the appended comment, encoded the same way.
  EXPECT_EQ(ReadAll(path), platform::encodeAnsi(text + QStringLiteral("<!-- Ещё -->")));
  EXPECT_EQ(e->windowTitle(), path);
  EXPECT_FALSE(e->IsModified());
}

TEST(XmlEditorWindow, AFileThatCannotBeReadIsNotReportedAsOpened) {
  auto e = NewEditor(QStringLiteral("несохраненный текст"));
  ScriptedUi ui;
  // The message names the path exactly as it was passed.
  ui.expectMessage(QStringLiteral("Не удалось прочитать файл: /нет/такого.xml"));
  EXPECT_FALSE(e->ОткрытьФайл(QStringLiteral("/нет/такого.xml")));
  EXPECT_EQ(e->StatusText(), QStringLiteral("Файл не открыт."));
  EXPECT_EQ(e->Text1()->toPlainText(), QStringLiteral("несохраненный текст"));
  // A failed open keeps the title NewEditor gave, as well as the text.
  EXPECT_EQ(e->windowTitle(), QStringLiteral("/дом/a.xml"));
}

TEST(XmlEditorWindow, DocumentKindAndTheDocumentCommands) {
  struct Case {
    const char* bytes;
    int kind;
  };
  // Kind 0 is LandValuation and 1 is FD_State_Cadastral_Valuation, found at any depth. When both
  // are present, LandValuation decides, even when it is nested inside the other. Anything else is
  // -1.
  const Case cases[] = {
      {"<LandValuation/>", 0},
      {"<x><FD_State_Cadastral_Valuation/></x>", 1},
      {"<FD_State_Cadastral_Valuation><y><LandValuation/></y></FD_State_Cadastral_Valuation>", 0},
      {"<other/>", -1},
      {"1. Ошибка в строке", -1},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("k.xml"));
    // Every case writes to the same k.xml and overwrites the bytes of the one before.
    xsd_test::WriteFile(path, c.bytes);
    auto e = NewEditor();
    EXPECT_EQ(e->ПроверитьВидXML(path), c.kind) << c.bytes;
    // sLog is set exactly when the kind is unknown.
    EXPECT_EQ(e->sLog, c.kind == -1) << c.bytes;
    // The three document commands are visible only for a known kind.
    for (const char* key : {"Macro", "keySign", "keyZip"}) EXPECT_EQ(Shown(*e, key), c.kind != -1) << c.bytes << key;
    e->itsXml(path);
    // After itsXml on the same file, sLog stays set only for the unknown text that begins with
    // "1.".
    EXPECT_EQ(e->sLog, c.kind == -1 && QByteArray(c.bytes).startsWith("1.")) << c.bytes;
  }
}

// A schema that cannot be read is told in the summary, which names the
// file it includes when that one is missing; libxml2's errors about the
// schema count the schema's lines and are never shown as a line of the
// document, and its English line about the include is not shown.
TEST(XmlEditorWindow, ASchemaThatCannotBeReadIsToldWithoutALineOfTheDocument) {
  struct Case {
    const char* name;
    QByteArray schema;  // none: the project's, without the file it includes
    QByteArray unit;    // the included file's bytes, when given
    // Appended to the summary, with %1 replaced by the schema folder; it is empty when the summary
    // has nothing after the schema's path.
    QString cause;
  };
  const Case cases[] = {
      {"its included file missing", QByteArray(), QByteArray(),
       QStringLiteral(" (не найден включаемый файл %1/dUnit.xsd)")},
      {"its included file damaged", QByteArray(),
       "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n<xs:simpleType name=\"dUnit\">\n"
       "</xs:schema>\n",
       QStringLiteral(" (включаемый файл %1/dUnit.xsd не является правильным XML-документом: строка 4: ")},
      {"a type it does not define", xsd_test::Schema("<xs:element name=\"LandValuation\" type=\"NoSuchType\"/>"),
       QByteArray(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Returns the schema folder and restores its files, so each case breaks a whole copy.
    const QString folder = xsd_test::InstallProjectSchemas();
    // The three cases overwrite dUnit.xsd, delete it, or replace the main schema, in that order of
    // tests.
    if (!c.unit.isNull()) ASSERT_TRUE(xsd_test::WriteFile(folder + QStringLiteral("/dUnit.xsd"), c.unit));
    else if (c.schema.isNull()) ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/dUnit.xsd")));
    else ASSERT_TRUE(xsd_test::WriteFile(folder + QStringLiteral("/STD_Cadastral_Cost.xsd"), c.schema));
    auto e = NewEditor(QString::fromUtf8(kValid));
    e->ПроверитьЭлектронныйДокумент();
    // Restores the schemas at once, so the later cases and tests read intact files.
    xsd_test::InstallProjectSchemas();
    // For the missing include this gives "XSD-схема не может быть прочитана:
    // <folder>/STD_Cadastral_Cost.xsd (не найден включаемый файл <folder>/dUnit.xsd)".
    const QString summary = QStringLiteral("XSD-схема не может быть прочитана: ") + folder +
                            QStringLiteral("/STD_Cadastral_Cost.xsd") + QString(c.cause).replace(QStringLiteral("%1"), folder);
    // A damaged file is named with the parse error, in Russian, after the summary's start.
    const bool damaged = !c.unit.isNull();
    // The parse error's own wording follows "строка 4: ", so only the start and the closing
    // parenthesis are compared.
    if (damaged) {
      EXPECT_TRUE(e->StatusText().startsWith(summary)) << e->StatusText().toStdString();
      EXPECT_TRUE(e->StatusText().endsWith(u')'));
    } else {
      EXPECT_EQ(e->StatusText(), summary);
    }
    QListWidget* list = e->CheckList();
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), e->StatusText());
    for (int i = 0; i < list->count(); ++i)
      EXPECT_FALSE(list->item(i)->text().contains(QStringLiteral("Failed to parse"))) << list->item(i)->text().toStdString();
    // A damaged include yields the summary alone, with no libxml2 lines after it.
    if (damaged) EXPECT_EQ(list->count(), 1);
    for (int i = 1; i < list->count(); ++i) {
      const QString line = list->item(i)->text();
      EXPECT_FALSE(line.contains(QStringLiteral("include")) || line.startsWith(QStringLiteral("Строка ")))
          << line.toStdString();
      // A click on it leaves the caret where it stands.
      e->Text1()->moveCursor(QTextCursor::Start);
      emit list->itemClicked(list->item(i));
      EXPECT_EQ(e->Text1()->textCursor().blockNumber(), 0) << line.toStdString();
    }
  }
}

TEST(XmlEditorWindow, SchemaCheckListsEveryErrorWithItsLine) {
  xsd_test::InstallProjectSchemas();
  struct Case {
    const char* name;
    QByteArray text;
    QStringList lines;  // the list's texts after the summary
    const char* summary;
  };
  QByteArray twoErrors = kValid;
  twoErrors.replace("CodeType=\"004\"", "CodeType=\"005\"").replace(" Name=\"Оценщик\"", "");
  const std::vector<Case> cases = {
      {"valid", kValid, {}, "Электронный документ соответствует XML-схеме STD_Cadastral_Cost.xsd."},
      {"two errors", twoErrors, {}, "Электронный документ не соответствует XML-схеме STD_Cadastral_Cost.xsd. Ошибок: 2."},
      {"not well-formed", "<LandValuation>\n<eDocument>\n</LandValuation>\n", {},
       "Документ не является правильным XML-документом."},
      {"another document", "<Other/>", {},
       "Документ не является электронным документом: в нем нет элемента LandValuation или FD_State_Cadastral_Valuation."},
      {"FD_GKO, whose schema is not at hand", "<FD_State_Cadastral_Valuation/>", {}, "Файл XSD-схемы не найден: "},
  };
  for (const Case& c : cases) {
    auto e = NewEditor(QString::fromUtf8(c.text));
    e->ПроверитьЭлектронныйДокумент();
    QListWidget* list = e->CheckList();
    ASSERT_GE(list->count(), 1) << c.name;
    // The summary is compared by prefix, in the list's first item and in the status text alike.
    EXPECT_TRUE(list->item(0)->text().startsWith(QString::fromUtf8(c.summary))) << c.name;
    EXPECT_TRUE(e->StatusText().startsWith(QString::fromUtf8(c.summary))) << c.name;
    if (QByteArray(c.name) == "two errors") {
      ASSERT_EQ(list->count(), 3);
      EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("Строка 3: ")));
      EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("«CodeType»")));
      EXPECT_TRUE(list->item(2)->text().startsWith(QStringLiteral("Строка 4: ")));
      EXPECT_TRUE(list->item(2)->text().contains(QStringLiteral("нет обязательного атрибута «Name»")));
      // Clicking an error puts the caret on its line.
      emit list->itemClicked(list->item(2));
      // "Строка 4" is block 3, because blocks are counted from zero.
      EXPECT_EQ(e->Text1()->textCursor().blockNumber(), 3);
      EXPECT_EQ(e->StatusText(), QStringLiteral("Строка 4"));
    }
    if (QByteArray(c.name) == "not well-formed") {
      ASSERT_EQ(list->count(), 3);
      EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("Строка 3: ")));
      EXPECT_TRUE(list->item(2)->text().startsWith(QStringLiteral("Строка 4: ")));
    }
  }
}

TEST(XmlEditorWindow, ClosingWithChangesAsksToSave) {
  struct Case {
    MsgAnswer answer;
    bool closed;
    bool written;
  };
  // Cancel keeps the window open and writes nothing; No closes without writing; Yes writes a.xml
  // and closes.
  const Case cases[] = {{MsgAnswer::Cancel, false, false}, {MsgAnswer::No, true, false}, {MsgAnswer::Yes, true, true}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    auto e = NewEditor(QStringLiteral("<a/>"));
    // The saved file is expected as a.xml inside sd.
    e->sd = dir.path();
    e->show();
    e->Text1()->insertPlainText(QStringLiteral("x"));
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Электронный документ не был сохранен. Сохранить?"), c.answer);
    e->close();
    EXPECT_EQ(e->isVisible(), !c.closed);
    EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("a.xml"))), c.written);
    if (c.written) {
      // "x" lands after "<a/>", because NewEditor leaves the caret after the text.
      EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("a.xml"))), QByteArray("<a/>x"));
    }
    // Hides the window the Cancel case left open before the next case.
    e->hide();
  }
  // An unchanged text closes without a question.
  auto e = NewEditor(QStringLiteral("<a/>"));
  e->show();
  // Nothing is queued, so any question asked here would be unexpected.
  ScriptedUi ui;
  e->close();
  EXPECT_FALSE(e->isVisible());
}

TEST(XmlEditorWindow, ModifiedMarkAndLineCounter) {
  auto e = NewEditor(QStringLiteral("a\r\nb\r\nc"));
  // The CRLF pairs count as two line breaks, giving three lines.
  EXPECT_EQ(e->StatusText(), QStringLiteral("Строка 3"));  // the caret stands after the text
  QPlainTextEdit* t = e->Text1();
  t->moveCursor(QTextCursor::End);
  t->insertPlainText(QStringLiteral("\n\n"));
  EXPECT_EQ(e->windowTitle(), QStringLiteral("/дом/a.xml"));  // line ends at the end only
  t->insertPlainText(QStringLiteral("x"));
  t->textCursor().deletePreviousChar();
  // Typing a character and deleting it still leaves a change, since the two added line ends are
  // now in the text, so the mark appears.
  EXPECT_EQ(e->windowTitle(), QStringLiteral("/дом/a.xml *"));
  t->insertPlainText(QStringLiteral("y"));
  // A further edit does not add a second mark.
  EXPECT_EQ(e->windowTitle().count(QLatin1Char('*')), 1);
  QTextCursor c(t->document()->findBlockByNumber(1));
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  t->setTextCursor(c);
  // ShowLineNumber is called directly after setting the cursor; a selection across block 1 reports
  // the line of that block.
  e->ShowLineNumber();
  EXPECT_EQ(e->StatusText(), QStringLiteral("Строка 2"));
  auto empty = NewEditor();
  EXPECT_EQ(empty->StatusText(), QStringLiteral("Строка 1"));
}

TEST(XmlEditorWindow, FindWrapsIgnoresCaseAndForgetsAMiss) {
  auto e = NewEditor(QStringLiteral("Дом и ДОМ\nдом"));
  QPlainTextEdit* t = e->Text1();
  t->moveCursor(QTextCursor::Start);
  struct Step {
    bool ask;
    std::optional<QString> answer;  // asked only when set
    const char* message;
    int selectionStart;  // -1: unchanged
  };
  // In "Дом и ДОМ\nдом" the matches start at 0, 6 and 10. Finds from 0 go to 6, then 10, wrap to
  // 0, then 6. A miss on "нет" leaves the selection. The next plain find asks again, because the
  // miss was forgotten, and "и" selects 4. The last step's cancelled input leaves the selection.
  const Step steps[] = {
      // The word at the caret is passed over, so the first find goes to the second.
      {true, QStringLiteral("ДоМ"), "", 6},     {false, {}, "", 10},       {false, {}, "", 0},
      {false, {}, "", 6},                       {true, QStringLiteral("нет"), "Значение не найдено.", -1},
      {false, QStringLiteral("и"), "", 4},      {true, std::nullopt, "", -1},
  };
  for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
    const Step& s = steps[i];
    const int before = t->textCursor().selectionStart();
    ScriptedUi ui;
    // An input box is expected when one is asked for, or when a forgotten search text forces one.
    if (s.answer || s.ask) ui.expectInput(s.answer);
    if (*s.message) ui.expectMessage(QString::fromUtf8(s.message));
    e->FindText(s.ask);
    // A start of -1 compares with the selection before this step.
    EXPECT_EQ(t->textCursor().selectionStart(), s.selectionStart < 0 ? before : s.selectionStart) << "step " << i;
  }
  // The cancelled last input leaves no search text.
  EXPECT_TRUE(e->SearchText().isEmpty());
}

TEST(XmlEditorWindow, FontSizeStaysBetween4And40) {
  struct Case {
    int from;
    bool up;
    int to;
  };
  // Each step changes the size by 2 and clamps it to 4..40: 10 goes to 12, and 38 and 39 both give
  // 40.
  const Case cases[] = {{40, true, 40}, {38, true, 40}, {39, true, 40}, {5, false, 4}, {4, false, 4}, {10, true, 12}};
  for (const Case& c : cases) {
    auto e = NewEditor();
    QFont f = e->Text1()->font();
    f.setPointSize(c.from);
    e->Text1()->setFont(f);
    e->ChangeFontSize(c.up);
    EXPECT_EQ(e->Text1()->font().pointSize(), c.to) << c.from;
  }
}

TEST(XmlEditorWindow, ANewDocumentIsSavedUnderAChosenName) {
  QTemporaryDir dir;
  auto e = NewEditor(QStringLiteral("<a/>"));
  // Создать clears the text and gives the new document's title.
  e->Создать();
  EXPECT_EQ(e->Text1()->toPlainText(), QString());
  EXPECT_EQ(e->windowTitle(), QStringLiteral("Новый электронный документ"));
  e->Text1()->insertPlainText(QStringLiteral("<b>Б</b>"));
  ScriptedUi ui;
  platform::FileResult chosen;
  chosen.accepted = true;
  chosen.files = {dir.filePath(QStringLiteral("новый.xml"))};
  // The new document has no path, so Ctrl+S asks for a file; the scripted dialog accepts
  // новый.xml.
  ui.expectFile(chosen);
  QTest::keyClick(e->Text1(), Qt::Key_S, Qt::ControlModifier);
  // The new document is written as UTF-8, unlike the windows-1251 file above.
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("новый.xml"))), QStringLiteral("<b>Б</b>").toUtf8());
  EXPECT_EQ(e->windowTitle(), dir.filePath(QStringLiteral("новый.xml")));
}

}  // namespace
