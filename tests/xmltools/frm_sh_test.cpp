// The schema viewer: opening, find, node paths and the jump to the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QPlainTextEdit>

#include "app/status_sink.h"
#include "common/scripted_ui.h"
#include "engine/page_test_support.h"
#include "platform/grid/flex_grid.h"
#include "xmltools/frm_sh.h"
#include "xmltools/node_path.h"
#include "xmltools/schema_mirror.h"
#include "xsd_support.h"

namespace {

using platform::MsgAnswer;
using testing_ui::ScriptedUi;

// Checks the schema viewer FrmSH, opened over a main form page, and the free functions that turn
// node texts into names and match search text. StatusLog routes Module1's status texts into a list
// for its lifetime and detaches the sink when destroyed. itemWithText walks the whole tree in
// iterator order and returns the n-th item whose first column equals the text. The Viewer fixture
// restores the project schemas and builds a new page, whose engine FrmSH::Open takes with a mode
// number. In these tests mode 4 opens STD_Cadastral_Cost, and ScriptedUi answers the viewer's
// prompts.
struct StatusLog {
  QStringList texts;
  StatusLog() { Module1::SetStatusSink([this](const QString& t) { texts << t; }); }
  // The sink captures this, so it is cleared before the object goes away.
  ~StatusLog() { Module1::SetStatusSink({}); }
};

QTreeWidgetItem* itemWithText(QTreeWidget* tree, const QString& text, int occurrence = 1) {
  // occurrence counts down on each match, so 1 is the first match; fewer matches give nullptr.
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0) == text && --occurrence == 0) return *it;
  return nullptr;
}

TEST(NodeNames, FromNodeTexts) {
  // Without " / " the last blank-separated word is taken, even from a parenthesised note
  // ("узлов)") or a facet ("12"). The recursion note is stripped first. A leading A or AO turns
  // the name into an attribute with "@", but a lone "A" stays a name. A trailing blank, or blanks
  // only, gives an empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"O M tns:Parcel / Участок", "tns:Parcel"},
      {"O M Sender / Отправитель", "Sender"},
      {"AO Kod / Код", "@Kod"},
      {"A Kod", "@Kod"},
      {"AO Kod", "@Kod"},
      {"LandValuation", "LandValuation"},
      {"У Н (Последовательность узлов)", "узлов)"},
      {"ends in a blank ", ""},
      {"   ", ""},
      {"A", "A"},
      {"MaxLength: 12", "12"},
      {"O Child (рекурсия: содержимое показано выше)", "Child"},
      {"O M Child / Вложенный (рекурсия: содержимое показано выше)", "Child"},
  };
  for (const auto& [text, name] : cases)
    EXPECT_EQ(xmltools::NodeNameFromText(QString::fromUtf8(text)), QString::fromUtf8(name)) << text;
}

TEST(NodeNames, SearchMatchesWithoutRegardToCase) {
  struct Case {
    const char* node;
    const char* search;
    bool match;
  };
  // Matching is a case-insensitive substring test. A doubled blank or a blank for an underscore
  // does not match. An empty search matches any non-empty node text, but not an empty one.
  const Case cases[] = {
      {"O M Parcel / Объект недвижимости", "parcel", true}, {"O M Parcel / Объект недвижимости", "ОБЪЕКТ", true},
      {"totalDigits: 20", "TOTALDIGITS: ", true},          {"O M Parcel", "M  Parcel", false},
      {"Parcel", "", true},                                {"", "", false},
      {"Cadastral_Block", "cadastral block", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xmltools::NodeMatches(QString::fromUtf8(c.node), QString::fromUtf8(c.search)), c.match) << c.node;
}

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    xsd_test::InstallProjectSchemas();
    // The page built here holds the engine every viewer opens over.
    page = page_test::MainPage();
    page->BuildNew();
    page->area->show();
  }
  std::unique_ptr<page_test::Page> page;
};

TEST_F(Viewer, OpensTheStdSchemaWithItsTreeAndLegend) {
  StatusLog status;
  FrmSH* v = FrmSH::Open(*page->engine, 4);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Просмотр схемы STD_Cadastral_Cost"));
  // Opening reports the loading text and then "Готово.", and nothing else.
  EXPECT_EQ(status.texts, (QStringList{QStringLiteral("Идет загрузка XSD-схемы..."), QStringLiteral("Готово.")}));
  const QStringList legend = v->Text1()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(legend.size(), 8);
  // The legend is held with CRLF between its eight lines, while the text widget shows LF.
  EXPECT_EQ(v->sLegend.count(QStringLiteral("\r\n")), 7);
  EXPECT_EQ(legend[0], QStringLiteral("Условные обозначения:"));
  EXPECT_TRUE(legend[3].startsWith(QStringLiteral("* У -из нескольких соседних элементов")));
  EXPECT_TRUE(legend[5].endsWith(QStringLiteral("не выводятся и обозначения О, М, У, А)")));
  QTreeWidgetItem* root = v->TreeView1()->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), QStringLiteral("LandValuation"));
  // Only the root is opened; its first child stays closed.
  EXPECT_TRUE(root->isExpanded());
  EXPECT_FALSE(root->child(0)->isExpanded());
  QTreeWidgetItem* kod = itemWithText(v->TreeView1(), QStringLiteral("A Kod"));
  ASSERT_NE(kod, nullptr);
  EXPECT_TRUE(kod->font(0).italic());
  // The path joins node names from the root, with "@" on the attribute; a null item gives an empty
  // path.
  EXPECT_EQ(v->NodePath(kod), QStringLiteral("LandValuation/eDocument/Sender/@Kod"));
  EXPECT_EQ(v->NodePath(nullptr), QString());
  v->close();
}

TEST_F(Viewer, AMissingSchemaFileIsToldAndNoWindowStays) {
  // Modes 5, 0 and 7 each find no schema file here, so Open returns null after the message, and
  // the last status text is still "Готово.".
  for (int mode : {5, 0, 7}) {
    StatusLog status;
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Файл XSD-схемы не найден."));
    EXPECT_EQ(FrmSH::Open(*page->engine, mode), nullptr) << mode;
    EXPECT_EQ(status.texts.value(status.texts.size() - 1), QStringLiteral("Готово.")) << mode;
  }
}

// A cut schema of the user's: the message names the file that was read.
TEST_F(Viewer, ASchemaWithoutItsRootNamesTheFile) {
  const QString cut = platform::joinPath(xsd_test::InstallProjectSchemas(), QStringLiteral("STD_Cadastral_Cost.xsd"));
  QFile whole(cut);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  // Keeping the first half of the bytes cuts off the schema's closing part.
  const QByteArray head = whole.read(whole.size() / 2);
  whole.close();
  ASSERT_TRUE(xsd_test::WriteFile(cut, head));
  ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Не найден корневой элемент схемы: ") + cut);
  FrmSH* v = FrmSH::Open(*page->engine, 4);
  // Only the message is checked here; a window, if one was opened, is closed.
  if (v) v->close();
  // Restores the schema cut above for later tests.
  xsd_test::InstallProjectSchemas();
}

TEST_F(Viewer, FindAndFindNext) {
  FrmSH* v = FrmSH::Open(*page->engine, 4);
  ASSERT_NE(v, nullptr);
  enum Action { Find, Next };
  struct Step {
    Action action;
    std::optional<QString> answer;   // the input box's answer (Find)
    const char* message;             // the message expected, "" none
    MsgAnswer reply;                 // its answer
    const char* selected;            // the selected node's text afterwards
    int occurrence;                  // which node of that text
  };
  // Steps run in order on one viewer. Next before any Find leaves the first node selected. The
  // case-insensitive find has four matches, the fifth Next reports the miss and then offers to
  // restart, and Yes goes back to the first match. A cancelled Find selects the first node and
  // forgets the search text.
  const std::vector<Step> steps = {
      {Next, {}, "", MsgAnswer::Ok, "LandValuation", 1},  // before any find: nothing
      {Find, QStringLiteral("059 / гЕКТАР"), "", MsgAnswer::Ok, "059 / Гектар", 1},
      {Next, {}, "", MsgAnswer::Ok, "059 / Гектар", 2},
      {Next, {}, "", MsgAnswer::Ok, "059 / Гектар", 3},
      {Next, {}, "", MsgAnswer::Ok, "059 / Гектар", 4},
      {Next, {}, "Совпадений не обнаружено: 059 / гЕКТАР", MsgAnswer::Ok, "059 / Гектар", 4},
      {Next, {}, "Начать поиск с начала?", MsgAnswer::Yes, "059 / Гектар", 1},
      {Find, QStringLiteral("нет такого узла"), "Совпадений не обнаружено: нет такого узла", MsgAnswer::Ok,
       "059 / Гектар", 1},
      {Next, {}, "Начать поиск с начала?", MsgAnswer::No, "059 / Гектар", 1},
      {Find, std::nullopt, "", MsgAnswer::Ok, "LandValuation", 1},  // cancelled: the first node
      {Next, {}, "", MsgAnswer::Ok, "LandValuation", 1},
      {Find, QStringLiteral("totalDigits: "), "", MsgAnswer::Ok, "totalDigits: 20", 1},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    ScriptedUi ui;
    if (s.action == Find) ui.expectInput(s.answer);
    if (*s.message) ui.expectMessage(QString::fromUtf8(s.message), s.reply);
    // Declining the restart is followed by the not-found message for the current search text.
    if (s.action == Next && s.reply == MsgAnswer::No)
      ui.expectMessage(QStringLiteral("Совпадений не обнаружено: нет такого узла"));
    if (s.action == Find) v->FindNode();
    else v->FindNextNode();
    EXPECT_EQ(v->TreeView1()->currentItem(),
              itemWithText(v->TreeView1(), QString::fromUtf8(s.selected), s.occurrence))
        << "step " << i;
  }
  v->close();
}

TEST_F(Viewer, KeysCopyThePathNameAndText) {
  FrmSH* v = FrmSH::Open(*page->engine, 4);
  ASSERT_NE(v, nullptr);
  v->TreeView1()->setCurrentItem(itemWithText(v->TreeView1(), QStringLiteral("AO Name")));
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* copied;  // "" nothing asked
  };
  // F2 copies the path, F4 the node name and Ctrl+Insert the node text, each after an input box.
  // Ctrl+Alt+Insert and Shift+F2 copy nothing.
  const Case cases[] = {
      {Qt::Key_F2, Qt::NoModifier, "LandValuation/eDocument/Sender/@Name"},
      {Qt::Key_F4, Qt::NoModifier, "@Name"},
      {Qt::Key_Insert, Qt::ControlModifier, "AO Name"},
      {Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier, ""},
      {Qt::Key_F2, Qt::ShiftModifier, ""},
  };
  for (const Case& c : cases) {
    // The clipboard is primed with "-" so that a missing copy shows.
    QApplication::clipboard()->setText(QStringLiteral("-"));
    ScriptedUi ui;
    if (*c.copied) ui.expectInput(QStringLiteral("ответ не нужен"));
    QTest::keyClick(v->TreeView1(), c.key, c.mods);
    EXPECT_EQ(QApplication::clipboard()->text(), *c.copied ? QString::fromUtf8(c.copied) : QStringLiteral("-"))
        << c.copied;
  }
  v->close();
}

TEST_F(Viewer, JumpsToTheFieldOrColumnOfANode) {
  FrmSH* v = FrmSH::Open(*page->engine, 4);
  ASSERT_NE(v, nullptr);
  engine::FormEngine& e = *page->engine;
  // A field of the title section, present in every document.
  v->TreeView1()->setCurrentItem(itemWithText(v->TreeView1(), QStringLiteral("A Kod")));
  v->GoToFormField();
  EXPECT_EQ(e.TabKey(e.TS1->currentIndex()), QStringLiteral("Титульный"));
  QWidget* kod = e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("ТЛОКод"))), 0);
  ASSERT_NE(kod, nullptr);
  QWidget* focus = kod->window()->focusWidget();
  // The focus may sit on a child of the field's widget.
  EXPECT_TRUE(focus == kod || kod->isAncestorOf(focus));

  // A grid column of a section the document does not hold yet.
  QTreeWidgetItem* value = itemWithText(v->TreeView1(), QStringLiteral("AO Value / Значение"), 3);
  ASSERT_NE(value, nullptr);
  ASSERT_TRUE(v->NodePath(value).endsWith(QStringLiteral("Cadastral_District/Parcels/Parcel/Ground_Payments/"
                                                         "Specific_CadastralCost/@Value")));
  v->TreeView1()->setCurrentItem(value);
  {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Невозможно перейти к элементу  \"! Значение удельного показателя кадастровой "
                                    "стоимости (руб/м2)\" таблицы \"! Объекты недвижимости\", так как раздел "
                                    "\"Район\" не добавлен."));
    v->GoToFormField();
  }
  // Once the section is added, the column is selected from its header to the last row.
  QString key = QStringLiteral("Район");
  // Adds the section the column belongs to, so the same jump now succeeds.
  e.ДобавитьРаздел(key, true);
  v->GoToFormField();
  EXPECT_EQ(e.TabKey(e.TS1->currentIndex()), QStringLiteral("Район"));
  auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("Робъекты"))), 0));
  ASSERT_NE(grid, nullptr);
  const int column = e.НомерГрафы(QStringLiteral("Робъекты"), QStringLiteral("РОПоказатель"));
  EXPECT_EQ(grid->Col(), column);
  EXPECT_EQ(grid->ColSel(), column);
  EXPECT_EQ(grid->Row(), 0);
  // The selection spans the column from row 0 to the last row.
  EXPECT_EQ(grid->RowSel(), grid->Rows() - 1);
  // A facet node stands for no field: nothing happens and nothing is asked.
  v->TreeView1()->setCurrentItem(itemWithText(v->TreeView1(), QStringLiteral("totalDigits: 20")));
  v->GoToFormField();
  EXPECT_EQ(e.TabKey(e.TS1->currentIndex()), QStringLiteral("Район"));
  v->close();
}

TEST_F(Viewer, HtmlPageAsksBeforeItReplacesTheFilesBesideIt) {
  FrmSH* v = FrmSH::Open(*page->engine, 4);
  ASSERT_NE(v, nullptr);
  QTemporaryDir dir;
  const QString html = dir.filePath(QStringLiteral("схема.html"));
  const QString script = dir.filePath(QStringLiteral("schema.js"));
  {
    QFile own(script);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // A script of the user's own stands beside the chosen page.
    own.write("// the user's own script\n");
  }
  const auto readScript = [&] {
    QFile f(script);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  platform::FileResult chosen;
  chosen.accepted = true;
  chosen.files << html;
  {
    ScriptedUi ui;  // "Нет": nothing is written
    ui.expectFile(chosen);
    ui.expectMessage(QStringLiteral("В папке страницы уже есть файлы schema.js. Заменить их?"),
                     platform::MsgAnswer::No);
    v->SaveMirror();
  }
  // Answering No leaves the user's script unchanged and writes no page.
  EXPECT_EQ(readScript(), QByteArray("// the user's own script\n"));
  EXPECT_FALSE(QFile::exists(html));
  {
    ScriptedUi ui;
    ui.expectFile(chosen);
    ui.expectMessage(QStringLiteral("Заменить их?"), platform::MsgAnswer::Yes);
    v->SaveMirror();
  }
  // After Yes, the script beside the page is the mirror's own.
  EXPECT_EQ(readScript(), xmltools::MirrorScript());
  EXPECT_TRUE(QFile::exists(html));
  {
    ScriptedUi ui;  // the page's own files again: nothing to ask
    ui.expectFile(chosen);
    v->SaveMirror();
  }
  v->close();
}

}  // namespace
