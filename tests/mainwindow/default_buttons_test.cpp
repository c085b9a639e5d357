// Enter on the questions that have a default button other than the first:
// answered by Enter, each keeps what the user has (the filled table, the
// filled fields, the template chosen before). The template question is the
// engine's, asked alike in the record editor, whose tables have no template
// field to ask it from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "common/scripted_ui.h"
#include "common/test_chooser_owner.h"
#include "dialogs/frm_input.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"
#include "xmltools/frm_editor.h"

namespace {

using engine::ElementIndex;

// Район with R1 in its grid and the template "общий.ott"; Район (2) shown.
struct TwoDistricts {
  Form1 w;
  // A reference into w's engine: members are built in declaration order, so w must stay declared
  // above it.
  engine::FormEngine& e = w.Engine();

  TwoDistricts() {
    platform::SettingsStore::set(platform::SettingsStore::kUser, "QNewPart", "0");
    // Adds Район twice, giving instances 1 and 2, which Value, Grid and Template address by
    // number.
    for (int i = 0; i < 2; ++i) {
      QString key = QStringLiteral("Район");
      e.ДобавитьРаздел(key, true);
    }
    // Only instance 1 is filled, so it is the source the copy cases take R1 and общий.ott from.
    Grid(1)->setTextMatrix(1, 1, "R1");
    Template(1)->setText("общий.ott");
    // Selects the tab whose key is Район and whose instance is 2, so the commands below act on the
    // second instance.
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == QStringLiteral("Район") && e.TabInstanceAt(i) == 2) e.SelectTab(i);
  }
  // Turns the key into its tab number and asks the engine for the value widget of that instance;
  // Grid and Template cast it, and qobject_cast gives null when the widget is of another type.
  QWidget* Value(int instance, const char* key) {
    return e.Элемент(ElementIndex(instance, e.НомерЗакладки(QString::fromUtf8(key))), engine::kRoleValue);
  }
  platform::FlexGrid* Grid(int instance) { return qobject_cast<platform::FlexGrid*>(Value(instance, "Робъекты")); }
  QLineEdit* Template(int instance) { return qobject_cast<QLineEdit*>(Value(instance, "ШБРайон")); }
  // Starts at row 1 because row 0 of a grid holds the captions.
  QStringList Column1(int instance) {
    QStringList cells;
    for (int r = 1; r < Grid(instance)->Rows(); ++r) cells << Grid(instance)->TextMatrix(r, 1);
    return cells;
  }
  // "Копировать из другой вкладки..." with focus on control; the chooser's OK takes Район.
  void CopyInto(QWidget* control) {
    // The focused control decides the question asked: the grid, the tab bar or a single field, as
    // the cases below show.
    control->setFocus();
    // Queued before the command so it runs from the event loop while the chooser is shown, then
    // presses the OK of whichever frmInput is visible.
    QTimer::singleShot(0, [] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* chooser = qobject_cast<frmInput*>(top); chooser && chooser->isVisible()) chooser->bPrint_Click();
    });
    w.Toolbar1_ButtonClick("keyCopyFrom");
  }
};

// Returns the first visible XML editor among the top-level windows, or nullptr when none is open.
frmEditor* OpenEditor() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* editor = qobject_cast<frmEditor*>(top); editor && editor->isVisible()) return editor;
  return nullptr;
}

TEST(DefaultButtons, EnterKeepsWhatTheUserHas) {
  QTemporaryDir dir;
  const QString last = dir.filePath("последний.xml");
  // The files must exist on disk so that the scripted file dialogs can return real paths.
  testing_ui::TouchFile(last);
  const QString doc = dir.filePath("шаблон.doc");
  testing_ui::TouchFile(doc);
  struct Case {
    const char* name;
    QString question;  // a part of its text
    std::function<void(TwoDistricts&)> ask;
    std::function<void(TwoDistricts&)> check;  // what Enter has done
    // When set, these are scripted as file dialogs shown before or after the question.
    std::optional<platform::FileResult> fileBefore{}, fileAfter{};  // the file dialogs around the question
  };
  const std::vector<Case> cases = {
      {"copy into a filled table: rows added at its end",
       "Таблица \"! Объекты недвижимости\" уже заполнена. \"Да\" - очистить таблицу, \"Нет\" - добавить строки",
       [](TwoDistricts& d) {
         d.Grid(2)->setTextMatrix(1, 1, "R3");
         d.CopyInto(d.Grid(2));
       },
       [](TwoDistricts& d) { EXPECT_EQ(d.Column1(2), (QStringList{"R3", "R1"})); }},
      {"copy of all fields into filled ones: each one extended",
       "Выберите действие для уже заполненных полей: \"Да\" - очищать поля, \"Нет\" - дозаписывать поля",
       [](TwoDistricts& d) {
         d.Template(2)->setText("свой.ott");
         d.CopyInto(d.e.TS1);
       },
       [](TwoDistricts& d) { EXPECT_EQ(d.Template(2)->text(), "свой.ott, общий.ott"); }},
      {"copy of one filled field: extended",
       "Поле уже заполнено. \"Да\" - очистить поле, \"Нет\" - дозаписать поле",
       [](TwoDistricts& d) {
         d.Template(2)->setText("свой.ott");
         d.CopyInto(d.Template(2));
       },
       [](TwoDistricts& d) { EXPECT_EQ(d.Template(2)->text(), "свой.ott, общий.ott"); }},
      {"a template of another extension: not taken",
       "Файл шаблона MS Word должен иметь расширение \"dot\"",
       [](TwoDistricts& d) {
         d.Template(2)->setText("свой.ott");
         // Opens the template choice for the field; the scripted dialog returns a .doc file, which
         // draws the question about the extension.
         d.e.OnCmdClick(d.e.ЭлементНомер(d.Template(2)));
       },
       [](TwoDistricts& d) {
         EXPECT_EQ(d.Template(2)->text(), "свой.ott");
         EXPECT_EQ(d.w.StatusText(), "Файл шаблона не был выбран.");
       },
       testing_ui::Chosen({doc}, 4)},
      {"the XML editor with a last document: a file is chosen",
       "\"Да\" - открыть последний сформированный электронный документ, \"Нет\" - выбрать файл",
       [last](TwoDistricts& d) {
         // Points the last document at an existing file, so the question offers to open it; Enter
         // takes "Нет", and the file dialog that follows is answered by cancelling.
         platform::SettingsStore::set(platform::SettingsStore::kUser, "LastFileXML", last);
         d.w.StartXmlEditor();
       },
       [](TwoDistricts&) {},  // the file dialog was shown
       std::nullopt, testing_ui::Cancelled()},
      {"the XML editor without a last document: an empty window",
       "\"Да\" - выбрать файл открываемого документа, \"Нет\" - открыть пустое окно редактора",
       [](TwoDistricts& d) {
         // With an empty last document the other question is asked, and Enter opens an empty
         // editor window.
         platform::SettingsStore::set(platform::SettingsStore::kUser, "LastFileXML", "");
         d.w.StartXmlEditor();
       },
       [](TwoDistricts&) {
         const QPointer<frmEditor> editor = OpenEditor();
         ASSERT_FALSE(editor.isNull());
         EXPECT_TRUE(editor->Text1()->toPlainText().isEmpty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets fresh windows, so the edits of one case never reach the next.
    TwoDistricts d;
    {
      testing_ui::ScriptedUi ui;
      // The expectations are queued in the order the dialogs appear: the file dialog, then the
      // question, then the file dialog.
      if (c.fileBefore) ui.expectFile(*c.fileBefore);
      ui.expectEnter(c.question);
      if (c.fileAfter) ui.expectFile(*c.fileAfter);
      c.ask(d);
    }
    // Runs after the scope ends, so the scripted answers are all consumed before the result is
    // checked.
    c.check(d);
    while (frmEditor* editor = OpenEditor()) editor->close();
  }
}

}  // namespace
