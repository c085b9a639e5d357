// The XML editor as its user sees it: the check's parse errors in Russian,
// the schemas found where the program keeps them, the line counter after a
// find, and every question of the editor owned by the editor's own window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <random>

#include "common/scripted_ui.h"
#include "xmltools/frm_editor.h"
#include "xmltools/schema_location.h"
#include "xmltools/xml_check.h"
#include "editor_support.h"
#include "xsd_support.h"

namespace {

using platform::MsgAnswer;
using testing_ui::ScriptedUi;

// libxml2's own words, which must not reach the user.
const QRegularExpression kEnglish(QStringLiteral("Premature|expected|mismatch|Extra content|not defined|"
                                                  "Opening|Couldn't|redefined|tag|Document is empty"));

// The text with one to three cuts or insertions of the pieces, by rng.
template <typename Text, size_t N>
Text Damaged(Text text, std::mt19937& rng, const Text (&pieces)[N]) {
  const int edits = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < edits; ++i) {
    const qsizetype at = static_cast<qsizetype>(rng() % static_cast<unsigned>(text.size() + 1));
    if (rng() % 2) text.remove(at, 1 + static_cast<qsizetype>(rng() % 12));
    else text.insert(at, pieces[rng() % N]);
  }
  return text;
}

TEST(XmlCheckMessages, ParseErrorsAreToldInRussian) {
  struct Case {
    const char* text;
    int line;            // the line of the first error
    const char* russian;  // part of its text
  };
  const Case cases[] = {
      {"<LandValuation>\n<eDocument>", 2, "документ оборвался внутри элемента «eDocument», открытого в строке 2"},
      {"<LandValuation>\n<eDocument>\n</LandValuation>\n", 3,
       "открывающий тег «eDocument» из строки 2 закрыт тегом «LandValuation»"},
      {"<LandValuation/>\n<Other/>", 2, "после конца корневого элемента стоит лишний текст"},
      {"<LandValuation a=\"1\" a=\"2\"/>", 1, "атрибут «a» указан дважды"},
      {"<LandValuation a=1/>", 1, "значение атрибута должно стоять в кавычках"},
      {"<LandValuation>&nbsp;</LandValuation>", 1, "сущность «nbsp» не объявлена"},
      {"<LandValuation><!-- a -- b --></LandValuation>", 1, "два дефиса подряд внутри комментария"},
      {"<LandValuation\n", 2, "не найден конец открывающего тега «LandValuation» из строки 1"},
      {"", 1, "документ пуст"},
  };
  for (const Case& c : cases) {
    const xmltools::CheckResult r = xmltools::CheckElectronicDocument(QString::fromUtf8(c.text), QStringList());
    ASSERT_FALSE(r.issues.empty()) << c.text;
    EXPECT_EQ(r.issues.front().line, c.line) << c.text;
    EXPECT_TRUE(r.issues.front().text.contains(QString::fromUtf8(c.russian))) << r.issues.front().text.toStdString();
    for (const xmltools::CheckIssue& i : r.issues)
      EXPECT_FALSE(i.text.contains(kEnglish)) << c.text << ": " << i.text.toStdString();
  }
}

// Damaged documents, a fixed seed: the check never crashes, and every parse
// error it lists begins in Russian (libxml2's text only ever follows).
TEST(XmlCheckMessages, DamagedDocumentsAreToldInRussian) {
  const QString valid = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandValuation>\n<eDocument CodeType=\"004\" Version=\"02\">\n"
      "<Sender Name=\"Оценщик &amp; сын\" Date_Upload=\"2011-06-01\"/><!-- ок -->\n</eDocument>\n"
      "<Package><![CDATA[x]]></Package>\n</LandValuation>\n");
  static const QString pieces[] = {"<", ">", "\"", "'", "/", "&", ";", "=", "--", "]]>", "<?", "?>", "<!", "x:",
                                   " a=\"1\"", "&#0;", "&#x110000;", "&nbsp;", "\u0001", "</Other>"};
  std::mt19937 rng(20261228);
  int errors = 0;
  for (int round = 0; round < 3000; ++round) {
    const QString text = Damaged(valid, rng, pieces);
    const xmltools::CheckResult r = xmltools::CheckElectronicDocument(text, QStringList());
    for (const xmltools::CheckIssue& i : r.issues) {
      ++errors;
      const QString own = i.text.section(QStringLiteral("XML: "), 1);  // after the check's own words
      ASSERT_FALSE(own.isEmpty()) << i.text.toStdString();
      EXPECT_EQ(own.front().script(), QChar::Script_Cyrillic) << i.text.toStdString();
    }
  }
  EXPECT_GT(errors, 1000);  // the damage was seen
}

// A damaged file the schema includes, a fixed seed: the check never crashes,
// and a schema it cannot read is told in Russian, naming the included file
// when that is no XML, never with libxml2's English line about it.
TEST(XmlCheckMessages, ADamagedIncludedSchemaIsToldInRussian) {
  const QString folder = xsd_test::InstallProjectSchemas();
  const QString unitPath = folder + QStringLiteral("/dUnit.xsd");
  QFile own(xsd_test::ProjectSchemaFolder() + QStringLiteral("/dUnit.xsd"));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  const QByteArray unit = own.readAll();
  static const QByteArray pieces[] = {"<", ">", "\"", "/", "&", "</xs:schema>", "<xs:simpleType>", "\xD0",
                                      QByteArray(1, '\0')};
  const QString document = QStringLiteral("<LandValuation/>");
  std::mt19937 rng(20261215);
  int named = 0;
  for (int round = 0; round < 2000; ++round) {
    ASSERT_TRUE(xsd_test::WriteFile(unitPath, Damaged(unit, rng, pieces)));
    const xmltools::CheckResult r = xmltools::CheckElectronicDocument(document, QStringList{folder});
    ASSERT_FALSE(r.summary.isEmpty());
    EXPECT_FALSE(r.summary.contains(kEnglish)) << r.summary.toStdString();
    if (r.summary.contains(QStringLiteral("включаемый файл ") + unitPath + QStringLiteral(" не является"))) ++named;
    for (const xmltools::CheckIssue& i : r.issues)
      EXPECT_FALSE(i.text.contains(QStringLiteral("Failed to parse"))) << i.text.toStdString();
  }
  xsd_test::InstallProjectSchemas();
  EXPECT_GT(named, 500);  // the damage was seen
}

TEST(SchemaLocation, TheProgramFolderWinsThenBesideTheExecutable) {
  const QStringList folders = xmltools::SchemaFolders();
  ASSERT_GE(folders.size(), 2);
  EXPECT_EQ(folders[0], platform::programFolder() + "/xmlTRV");
  EXPECT_EQ(folders[1], QCoreApplication::applicationDirPath() + "/xmlTRV");

  QTemporaryDir user, beside;
  const QString name = QStringLiteral("STD_Cadastral_Cost.xsd");
  ASSERT_TRUE(xsd_test::WriteFile(beside.filePath(name), xsd_test::Schema("")));
  EXPECT_EQ(xmltools::FindSchemaFile(name, {user.path(), beside.path()}), beside.filePath(name));
  // A user's own schema in the program folder wins, whatever its letter case.
  ASSERT_TRUE(xsd_test::WriteFile(user.filePath("std_cadastral_cost.XSD"), xsd_test::Schema("")));
  EXPECT_EQ(xmltools::FindSchemaFile(name, {user.path(), beside.path()}), user.filePath("std_cadastral_cost.XSD"));
  EXPECT_EQ(xmltools::FindSchemaFile(QStringLiteral("FD_GKO.xsd"), {user.path(), beside.path()}), QString());
}

// With a program folder of its own (TRV_HOME) and no schemas in it, the
// check uses the copies the build put beside the executable.
TEST(SchemaLocation, TheCheckFindsTheProgramsOwnSchema) {
  QDir(platform::programFolder() + "/xmlTRV").removeRecursively();
  const QString besideProgram = QCoreApplication::applicationDirPath() + "/xmlTRV/STD_Cadastral_Cost.xsd";
  if (!QFileInfo::exists(besideProgram)) GTEST_SKIP() << "the build has not copied the schemas yet";
  const xmltools::CheckResult r = xmltools::CheckElectronicDocument(QStringLiteral("<LandValuation/>"),
                                                                    xmltools::SchemaFolders());
  EXPECT_TRUE(r.checked) << r.summary.toStdString();
  EXPECT_FALSE(r.summary.contains(QStringLiteral("не найден"))) << r.summary.toStdString();
}

std::unique_ptr<frmEditor> ShownEditor(const QString& text) {
  auto e = NewEditor(text);
  e->show();
  return e;
}

TEST(XmlEditorWindow, AFindShowsTheLineOfTheMatch) {
  auto e = ShownEditor(QStringLiteral("<a>\n<b>дом</b>\n<c/>\n</a>"));
  e->Text1()->moveCursor(QTextCursor::Start);
  ScriptedUi ui;
  ui.expectInput(QStringLiteral("ДОМ"));
  e->FindText(true);
  EXPECT_EQ(e->StatusText(), QStringLiteral("Строка 2"));
}

// The find box, its "not found" note, the file choosers and the question on
// closing belong to the editor: they stay over it, and it stays in front.
TEST(XmlEditorWindow, ItsDialogsAreOwnedByTheEditor) {
  QWidget mainWindow;  // the window the dialogs used to belong to
  platform::Ui::setParentWidget(&mainWindow);
  auto e = ShownEditor(QStringLiteral("<a/>"));
  {
    ScriptedUi ui;
    ui.expectInput(QStringLiteral("нет такого"));
    ui.expectMessage(QStringLiteral("Значение не найдено."));
    e->FindText(true);
    ASSERT_EQ(ui.inputRequests.size(), 1u);
    EXPECT_EQ(ui.inputRequests[0].owner, e.get());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].owner, e.get());
  }
  {
    ScriptedUi ui;
    ui.expectFile({});
    e->SaveAs();
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].owner, e.get());
  }
  {
    e->Text1()->insertPlainText(QStringLiteral("x"));
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Электронный документ не был сохранен. Сохранить?"), MsgAnswer::Cancel);
    e->close();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].owner, e.get());
  }
  platform::Ui::setParentWidget(nullptr);
  e->hide();
}

}  // namespace
