// A field keeps every value it is given: a text longer than its box, one of
// more than 32 767 characters, no-break spaces and line separators of a
// multi-line box come back whole from the file, the window and the save;
// the box's length limits typing only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "common/context_menu.h"
#include "common/scripted_ui.h"
#include "common/typing.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "sections/section_copy.h"
#include "editing/grid_editing.h"
#include "platform/grid/flex_grid.h"
#include "shown_grids.h"
#include "window_files.h"

namespace {

using window_files::Box;
using window_files::Bytes;

struct Value {
  const char* section;
  const char* key;
  QString text;
};

// A document of the sections and values given, as the program writes one.
QByteArray Document(const std::vector<Value>& values) {
  QString text = QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n");
  QStringList sections;
  for (const Value& v : values)
    if (!sections.contains(QString::fromUtf8(v.section))) sections << QString::fromUtf8(v.section);
  for (const QString& s : sections) text += QStringLiteral("\"Раздел\",\"%1\",\"1\",\"1\",\"1\"\r\n").arg(s);
  for (const Value& v : values)
    text += QStringLiteral("\"%1\",\"1\",\"%2\",\"%3\"\r\n").arg(QString::fromUtf8(v.section), QString::fromUtf8(v.key), v.text);
  return platform::encodeAnsi(text);
}

QWidget* Field(Form1& w, const char* key) {
  engine::FormEngine& e = w.Engine();
  return e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QString::fromUtf8(key))), engine::kRoleValue);
}

QString FieldText(Form1& w, const char* key) {
  engine::FormEngine& e = w.Engine();
  return e.ElementText(engine::ElementIndex(1, e.НомерЗакладки(QString::fromUtf8(key))));
}

// Texts longer than their boxes (45, 100 and none: the line edit's own
// 32 767), and a model with no-break spaces, opened and saved.
TEST(FieldValues, LongTextsAndNoBreakSpacesAreKeptThroughOpenAndSave) {
  const std::vector<Value> values = {
      {"Титульный", "ТЛДокУстанНомер", QStringLiteral("№ 12/3-п от 01.02.2013, ") + QString(26, u'Ж')},
      {"Титульный", "ТЛДокУстанНаим", QString(100, u'Н') + QStringLiteral(" и прочее")},
      {"Титульный", "XMLВложПапка", QString(42003, u'п')},
      {"Статистическая", "СОМодель", QStringLiteral("КС = 5\u00A0000 * S + 1\u00A0200")},
  };
  ASSERT_EQ(values[0].text.size(), 50);
  ASSERT_EQ(values[1].text.size(), 109);
  testing_ui::ScriptedUi ui;
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Длинные.trv"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Document(values));
  }
  Form1 w;
  w.show();
  w.Открыть(path, false);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно открыт."));
  for (const Value& v : values) EXPECT_EQ(FieldText(w, v.key), v.text) << v.key;
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  const QString saved = platform::decodeAnsi(Bytes(path));
  for (const Value& v : values)
    EXPECT_TRUE(saved.contains(QStringLiteral("\"%1\",\"%2\"").arg(QString::fromUtf8(v.key), v.text))) << v.key;
}

// A multi-line box gives back what the program put in, line separators and
// no-break spaces included, and a copy of it from another instance too; a
// line break the user types is "\n".
TEST(FieldValues, AMultiLineBoxReadsBackWhatItWasGiven) {
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.show();
  // The first activation may open a document: the page is taken afterwards.
  QApplication::setActiveWindow(&w);
  auto* model = qobject_cast<QPlainTextEdit*>(Field(w, "СОМодель"));
  ASSERT_NE(model, nullptr);
  const QString given = QStringLiteral("5\u00A0000\u2028× S\n+ 1\u00A0200");
  sections::SetControlValue(model, given);
  EXPECT_EQ(FieldText(w, "СОМодель"), given);
  EXPECT_EQ(sections::ControlValue(model), given);

  sections::SetControlValue(model, QString());
  model->show();
  model->setFocus();
  testing_keys::Type(QStringLiteral("а\u00A0б"));
  QTest::keyClick(model, Qt::Key_Return);
  testing_keys::Type(QStringLiteral("в"));
  EXPECT_EQ(FieldText(w, "СОМодель"), QStringLiteral("а\u00A0б\nв"));
}

// The main window shown and active, the focus in the box of 45 characters
// "Номер документа, устанавливающего данный показатель".
struct NumberBox {
  testing_ui::ScriptedUi ui;
  Form1 w;
  QLineEdit* box = nullptr;

  NumberBox() {
    w.show();
    QApplication::setActiveWindow(&w);
    box = Box(w, "ТЛДокУстанНомер");
    if (!box) return;
    box->show();
    box->setFocus();
  }
};

// Typing stops at the box's length; a longer text the file gave stays whole,
// takes no more typing and can be shortened.
TEST(FieldValues, TheBoxLengthLimitsTypingOnly) {
  NumberBox d;
  QLineEdit* box = d.box;
  ASSERT_NE(box, nullptr);
  const QString typed = QStringLiteral("Приказ № 15-п, ул. Щорса; ") + QString(30, u'7');
  testing_keys::Type(typed);
  EXPECT_EQ(box->text(), typed.left(45));

  const QString given = QString(50, u'Ж');
  box->setText(given);
  EXPECT_EQ(box->text(), given);
  box->end(false);
  testing_keys::Type(QStringLiteral("я"));
  EXPECT_EQ(box->text(), given);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), given.chopped(1));
  box->setSelection(0, 1);
  testing_keys::Type(QStringLiteral("я"));
  EXPECT_EQ(box->text(), QStringLiteral("я") + given.chopped(2)) << "typing over a selection";
}

// A paste longer than the box is kept whole whichever way it comes, and a
// line break pasted by the menu is one blank, as by Ctrl+V.
TEST(FieldValues, APasteIsKeptWholeAndItsLinesGoAsOneLine) {
  const QString longer = QString(44, u'1') + QStringLiteral("\r\n") + QString(10, u'2');
  const QString want = QString(44, u'1') + u' ' + QString(10, u'2');
  enum class Way { CtrlV, ShiftInsert, Menu };
  for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu}) {
    SCOPED_TRACE(static_cast<int>(way));
    NumberBox d;
    QLineEdit* box = d.box;
    ASSERT_NE(box, nullptr);
    QGuiApplication::clipboard()->setText(longer);
    if (way == Way::CtrlV) QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else if (way == Way::ShiftInsert) QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    else ASSERT_TRUE(testing_menu::ChooseFromContextMenu(box, testing_menu::PasteItem()));
    EXPECT_EQ(box->text(), want);
    EXPECT_EQ(d.w.StatusText(), QStringLiteral("Вставка успешно выполнена."));
  }
}

}  // namespace

// A combo field's length limits typing as a text box's does: a longer text
// from the file stays whole when the user passes through the field.
TEST(FieldValues, AComboKeepsALongerTextAndLimitsTyping) {
  testing_ui::ScriptedUi ui;
  Form1 w;
  w.show();
  QApplication::setActiveWindow(&w);
  auto* post = qobject_cast<QComboBox*>(Field(w, "ТЛОДолжность"));
  auto* next = Box(w, "ТЛДокУстанНомер");
  ASSERT_NE(post, nullptr);
  ASSERT_NE(next, nullptr);
  post->show();
  post->setFocus();
  const QString typed = QStringLiteral("Главный специалист-эксперт отдела № 5, г. Тула; ") + QString(20, u'Щ');
  testing_keys::Type(typed);
  EXPECT_EQ(post->currentText(), typed.left(50));

  const QString given = QStringLiteral("Заместитель начальника отдела кадастровой оценки недвижимости");
  ASSERT_GT(given.size(), 50);
  post->setEditText(given);
  next->show();
  next->setFocus();
  EXPECT_EQ(FieldText(w, "ТЛОДолжность"), given);
  post->setFocus();
  post->lineEdit()->end(false);
  testing_keys::Type(QStringLiteral("я"));
  next->setFocus();
  EXPECT_EQ(FieldText(w, "ТЛОДолжность"), given);
}

// A cell from the file longer than a line box's usual 32 767 characters: End
// and BackSpace take its last letter, and only that, into the save.
TEST(FieldValues, ACellLongerThanALineBoxLosesOnlyWhatIsDeleted) {
  const QString text = QStringLiteral("Док ") + QString(39990, u'д') + QStringLiteral(" КОНЕЦ");
  testing_ui::ScriptedUi ui;
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Длинная ячейка.trv"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::encodeAnsi(QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n"
                                                "\"Раздел\",\"Статистическая\",\"1\",\"1\",\"0\"\r\n"
                                                "\"Статистическая\",\"1\",\"СООбъекты\",\"1\",\"СОИспользованиеДокумент\",\"") +
                                 text + QStringLiteral("\"\r\n")));
  }
  Form1 w;
  w.resize(1100, 800);
  w.show();
  QApplication::setActiveWindow(&w);
  w.Открыть(path, false);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно открыт."));
  engine::FormEngine& e = w.Engine();
  for (int i = 0; i < e.TS1->count(); ++i)
    if (e.TabKey(i) == QStringLiteral("Статистическая")) e.SelectTab(i);
  const QString key = QStringLiteral("СООбъекты");
  platform::FlexGrid* grid = shown_grids::GridOf(e, key);
  ASSERT_NE(grid, nullptr);
  const int c = e.НомерГрафы(key, QStringLiteral("СОИспользованиеДокумент"));
  ASSERT_TRUE(grid->TextMatrix(1, c) == text);
  const int n = engine::ElementIndex(1, e.НомерЗакладки(key));
  const auto click = [&](int col) {
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(col);
    w.GridEditor().FG_Click(n);
  };
  click(c);
  ASSERT_TRUE(e.txtEdit->isVisible());
  QTest::keyClick(e.txtEdit, Qt::Key_End);
  QTest::keyClick(e.txtEdit, Qt::Key_Backspace);
  click(1);
  EXPECT_EQ(grid->TextMatrix(1, c).size(), text.size() - 1);
  EXPECT_TRUE(grid->TextMatrix(1, c) == text.chopped(1));
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  EXPECT_TRUE(platform::decodeAnsi(Bytes(path)).contains(QStringLiteral("\"СОИспользованиеДокумент\",\"") + text.chopped(1) + u'"'));
}

// A date of the file is read in every form a Russian system reads (d.M.yyyy,
// the ISO form, a two-digit year of 1930-2029) and saved as the picker shows
// it; one that reads as no date leaves the picker as built, and the open
// names it, so that the user knows the picker holds another date.
TEST(FieldValues, DatesOfTheFileAreReadOrNamed) {
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const struct {
    QString inFile;
    QString shown;  // "" when the date is not read
  } cases[] = {
      {QStringLiteral("1.2.2026"), QStringLiteral("01.02.2026")},
      {QStringLiteral("2026-02-01"), QStringLiteral("01.02.2026")},
      {QStringLiteral("01.02.26"), QStringLiteral("01.02.2026")},
      {QStringLiteral("15.06.29"), QStringLiteral("15.06.2029")},
      {QStringLiteral("15.06.30"), QStringLiteral("15.06.1930")},
      {QStringLiteral("31.02.2026"), QString()},
      {QStringLiteral("01.02.2026 г."), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inFile.toStdString());
    testing_ui::ScriptedUi ui;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Дата.trv"));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(Document({{"Титульный", "ТЛОДатаВыгрузки", c.inFile}}));
    }
    Form1 w;
    w.show();
    if (c.shown.isEmpty())
      ui.expectMessage(QStringLiteral("Дата \"%1\" поля \"! Дата выгрузки\" (строка 3) не прочитана, в поле осталась "
                                      "дата %2.")
                           .arg(c.inFile, today),
                       platform::MsgAnswer::Ok);
    w.Открыть(path, false);
    EXPECT_EQ(w.StatusText(), c.shown.isEmpty() ? QStringLiteral("Файл открыт не полностью.")
                                                : QStringLiteral("Файл успешно открыт."));
    auto* picker = qobject_cast<QDateEdit*>(Field(w, "ТЛОДатаВыгрузки"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date().toString(QStringLiteral("dd.MM.yyyy")).toStdString(),
              (c.shown.isEmpty() ? today : c.shown).toStdString());
    if (c.shown.isEmpty()) continue;
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_TRUE(platform::decodeAnsi(Bytes(path)).contains(QStringLiteral("\"ТЛОДатаВыгрузки\",\"") + c.shown + u'"'));
  }
}
