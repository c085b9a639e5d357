// A field keeps every value it is given: a text longer than its box, one of
// more than 32 767 characters, no-break spaces and line separators of a
// multi-line box come back whole from the file, the window and the save;
// the box's length limits typing only.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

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

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Opens in w a document at path whose title page holds the sender's name and
// the date of upload, and Tabs from the name into the date's picker, as the
// user does; the picker, or null when that fails.
QDateEdit* TabIntoUploadDate(Form1& w, const QString& path, const QString& date) {
  if (!Write(path, Document({{"Титульный", "ТЛОНаименование", QStringLiteral("Бюро")},
                             {"Титульный", "ТЛОДатаВыгрузки", date}})))
    return nullptr;
  w.show();
  QApplication::setActiveWindow(&w);
  w.Открыть(path, false);
  auto* picker = qobject_cast<QDateEdit*>(Field(w, "ТЛОДатаВыгрузки"));
  QWidget* name = Field(w, "ТЛОНаименование");
  if (!picker || !name || w.StatusText() != QStringLiteral("Файл успешно открыт.")) return nullptr;
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Tab);
  return picker->hasFocus() ? picker : nullptr;
}

// A window on a document of its own folder whose date of upload is date,
// its picker in focus (null when that fails).
struct UploadDateWindow {
  testing_ui::ScriptedUi ui;
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Дата.trv"));
  Form1 w;
  QDateEdit* picker = nullptr;
  explicit UploadDateWindow(const QString& date) : picker(TabIntoUploadDate(w, path, date)) {}
};

// The status naming a text typed into the date of upload that is no date.
QString UploadDateNotRead(const QString& typed, const QString& kept) {
  return QStringLiteral("Дата \"%1\" поля \"! Дата выгрузки\" не прочитана, в поле осталась дата %2.").arg(typed, kept);
}

// The picker of the date of upload, left, shows and holds kept; the status
// names unread, a text that was no date, unless it is empty; the document is
// modified when kept is not the date before; Ctrl+S saves kept.
void ExpectDateKeptAndSaved(Form1& w, QDateEdit* picker, const QString& path, const QString& before,
                            const QString& kept, const QString& unread) {
  EXPECT_EQ(picker->date().toString(QStringLiteral("dd.MM.yyyy")).toStdString(), kept.toStdString());
  EXPECT_EQ(picker->text().toStdString(), kept.toStdString());
  EXPECT_EQ(w.NoSave(), kept != before);
  if (!unread.isEmpty()) EXPECT_EQ(w.StatusText().toStdString(), UploadDateNotRead(unread, before).toStdString());
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  EXPECT_TRUE(platform::decodeAnsi(Bytes(path)).contains(QStringLiteral("\"ТЛОДатаВыгрузки\",\"") + kept + u'"'));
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
    ASSERT_TRUE(Write(path, Document({{"Титульный", "ТЛОДатаВыгрузки", c.inFile}})));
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

// A date typed into the picker as it is written is the date kept, in every
// form the file's date reading takes and as digits alone; a text that is no
// date is named in the status, and the picker keeps the date it had, never
// a mix of the parts typed and the parts it had.
TEST(FieldValues, ADateTypedAsItIsWrittenIsTheDateKept) {
  const QString before = QStringLiteral("15.12.2026");
  const struct {
    QString typed;
    QString kept;  // "" when the text is no date
  } cases[] = {
      {QStringLiteral("20.04.2026"), QStringLiteral("20.04.2026")},
      {QStringLiteral("01.01.2027"), QStringLiteral("01.01.2027")},
      {QStringLiteral("10.10.2010"), QStringLiteral("10.10.2010")},
      {QStringLiteral("5.11.2027"), QStringLiteral("05.11.2027")},
      {QStringLiteral("1.4.2026"), QStringLiteral("01.04.2026")},
      {QStringLiteral("15/06/2025"), QStringLiteral("15.06.2025")},
      {QStringLiteral("15-06-2025"), QStringLiteral("15.06.2025")},
      {QStringLiteral("15 06 2025"), QStringLiteral("15.06.2025")},
      {QStringLiteral("15062025"), QStringLiteral("15.06.2025")},
      {QStringLiteral("150625"), QStringLiteral("15.06.2025")},
      {QStringLiteral("15.06.25"), QStringLiteral("15.06.2025")},
      {QStringLiteral("15.06.30"), QStringLiteral("15.06.1930")},
      {QStringLiteral("15.12.2026"), QStringLiteral("15.12.2026")},
      {QStringLiteral("31.02.2026"), QString()},
      {QStringLiteral("29.02.2025"), QString()},
      {QStringLiteral("2026"), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    UploadDateWindow t(before);
    ASSERT_NE(t.picker, nullptr);
    testing_keys::Type(c.typed);
    QTest::keyClick(t.picker, Qt::Key_Tab);
    EXPECT_FALSE(t.picker->hasFocus());
    ExpectDateKeptAndSaved(t.w, t.picker, t.path, before, c.kept.isEmpty() ? before : c.kept,
                           c.kept.isEmpty() ? c.typed : QString());
  }
}

// Escape in a cell editor gives the cell back the whole text it had when the
// editor opened, in a text, a number and a combo cell: a text longer than
// its column, a grouped number of more characters than its digits, and the
// editor shows it. Leaving and saving keep it.
TEST(FieldValues, EscapeInACellEditorGivesBackTheCellsWholeText) {
  const QString surname = QStringLiteral("Фамилия12").repeated(5) + QStringLiteral("XXXXX");
  const QString huge = QStringLiteral("Фамилия ") + QString(39990, u'ф') + QStringLiteral(" КОНЕЦ");
  const QString cost = QStringLiteral("1 234 567 890 123 456,12");
  const auto type = [](const QString& keys) { testing_keys::Type(keys); };
  const auto endAndBack = [](int times) {
    return [times](const QString&) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
      for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    };
  };
  const struct {
    const char* name;
    const char* section;
    const char* grid;
    const char* column;
    QString text;
    QString keys;
    std::function<void(const QString&)> edit;
    QString saved;
  } cases[] = {
      {"a surname longer than its column, a key typed", "Информация", "ОИОценщики", "ОИОценщикФамилия", surname,
       QStringLiteral("Z"), type, surname},
      {"a surname longer than its column, three BackSpaces", "Информация", "ОИОценщики", "ОИОценщикФамилия",
       surname, QString(), endAndBack(3), surname},
      {"a cell longer than a line box holds", "Информация", "ОИОценщики", "ОИОценщикФамилия", huge,
       QStringLiteral("Z"), type, huge},
      {"a grouped cost", "Квартал", "Кобъекты", "КОСтоимость", cost, QStringLiteral("5"), type,
       QStringLiteral("1234567890123456.1200")},
      {"a combo cell", "Информация", "ОИСубъекты", "ОИНазвание", QStringLiteral("Москва"), QString(), endAndBack(2),
       QStringLiteral("Москва")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_ui::ScriptedUi ui;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Отмена.trv"));
    ASSERT_TRUE(Write(path, platform::encodeAnsi(QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n\"Раздел\",\"%1\",\"1\",\"1\",\"0\"\r\n"
                                                               "\"%1\",\"1\",\"%2\",\"1\",\"%3\",\"%4\"\r\n")
                                                    .arg(QString::fromUtf8(c.section), QString::fromUtf8(c.grid),
                                                         QString::fromUtf8(c.column), c.text))));
    Form1 w;
    w.resize(1100, 800);
    w.show();
    QApplication::setActiveWindow(&w);
    w.Открыть(path, false);
    ASSERT_EQ(w.StatusText(), QStringLiteral("Файл успешно открыт."));
    engine::FormEngine& e = w.Engine();
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == QString::fromUtf8(c.section)) e.SelectTab(i);
    const QString key = QString::fromUtf8(c.grid);
    platform::FlexGrid* grid = shown_grids::GridOf(e, key);
    ASSERT_NE(grid, nullptr);
    // The user scrolls the page down to the grid.
    while (!grid->isVisible() && e.VS1->value() < e.VS1->maximum()) e.VS1->setValue(e.VS1->value() + 1);
    ASSERT_TRUE(grid->isVisible());
    const int col = e.НомерГрафы(key, QString::fromUtf8(c.column));
    ASSERT_TRUE(grid->TextMatrix(1, col) == c.text);
    const int n = engine::ElementIndex(1, e.НомерЗакладки(key));
    const auto click = [&](int r, int k) {
      grid->setFocus();
      grid->setRow(r);
      grid->setCol(k);
      w.GridEditor().FG_Click(n);
    };
    click(1, col);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor != nullptr && editing::GridEditing::IsCellEditor(editor));
    c.edit(c.keys);
    EXPECT_FALSE(grid->TextMatrix(1, col) == c.text) << "the edit reached the cell";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(grid->TextMatrix(1, col) == c.text);
    const auto* box = qobject_cast<QLineEdit*>(editor);
    if (const auto* combo = qobject_cast<QComboBox*>(editor)) box = combo->lineEdit();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text() == c.text) << "the editor shows it";
    EXPECT_EQ(box->selectedText().size(), c.text.size());
    click(2, 1);
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    EXPECT_TRUE(platform::decodeAnsi(Bytes(path)).contains(u'"' + QString::fromUtf8(c.column) + QStringLiteral("\",\"") +
                                                           c.saved + u'"'));
  }
}

// The other keys of a date being typed: Escape takes the typing back,
// BackSpace and Home edit the text typed, the arrows step the date as ever,
// and a shortcut or a paste works on the date typed.
TEST(FieldValues, TheKeysOfADateBeingTyped) {
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };
  const auto type = [](const char* text) { testing_keys::Type(QString::fromUtf8(text)); };
  testing_ui::ScriptedUi* answers = nullptr;
  Form1* window = nullptr;
  const struct {
    const char* name;
    std::function<void()> keys;
    const char* kept;
  } cases[] = {
      {"closing asks to save the date typed",
       [&] {
         type("15.06.25");
         answers->expectMessage(QStringLiteral("Сохранить изменения в документе"), platform::MsgAnswer::Cancel);
         window->close();
         EXPECT_TRUE(window->isVisible());
       },
       "15.06.2025"},
      {"Escape", [&] { type("20.04.2026"), key(Qt::Key_Escape); }, "15.12.2026"},
      {"BackSpace", [&] { type("20.04.20266"), key(Qt::Key_Backspace); }, "20.04.2026"},
      {"Home", [&] { type("0.04.2026"), key(Qt::Key_Home), type("2"); }, "20.04.2026"},
      {"Up steps the day", [&] { key(Qt::Key_Up); }, "16.12.2026"},
      {"Shift or Ctrl pressed alone", [&] { type("20.04"), key(Qt::Key_Shift), key(Qt::Key_Control), type(".2026"); },
       "20.04.2026"},
      {"Ctrl+S saves the date typed", [&] { type("15.06.25"), key(Qt::Key_S, Qt::ControlModifier); }, "15.06.2025"},
      {"Ctrl+V pastes over the typing",
       [&] {
         QGuiApplication::clipboard()->setText(QStringLiteral("01.02.2026"));
         type("20.0"), key(Qt::Key_V, Qt::ControlModifier);
       },
       "01.02.2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_ui::ScriptedUi ui;
    answers = &ui;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Дата.trv"));
    Form1 w;
    window = &w;
    QDateEdit* picker = TabIntoUploadDate(w, path, QStringLiteral("15.12.2026"));
    ASSERT_NE(picker, nullptr);
    c.keys();
    const QString kept = QString::fromUtf8(c.kept);
    EXPECT_EQ(picker->date().toString(QStringLiteral("dd.MM.yyyy")).toStdString(), kept.toStdString());
    if (std::string(c.name).starts_with("Ctrl+S")) {
      EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
      EXPECT_TRUE(platform::decodeAnsi(Bytes(path)).contains(QStringLiteral("\"ТЛОДатаВыгрузки\",\"") + kept + u'"'));
    }
    key(Qt::Key_Tab);
    EXPECT_EQ(picker->text().toStdString(), kept.toStdString());
    EXPECT_EQ(w.NoSave(), kept != QStringLiteral("15.12.2026") && !std::string(c.name).starts_with("Ctrl+S"));
  }
}

// The picker's own context menu reads and tells as its keys do: "Вставить"
// is the paste of Ctrl+V, putting in the date the clipboard's text stands
// for whatever part of the shown date is selected, and naming a text that is
// no date in Ctrl+V's message while the date stays. Cutting edits the date
// shown as typing does, and the step items step it.
TEST(FieldValues, ThePickersOwnMenuReadsAsItsKeysDo) {
  const QString before = QStringLiteral("15.12.2026");
  const QString selectAll = QApplication::translate("QAbstractSpinBox", "&Select All");
  const QString paste = testing_menu::PasteItem();
  const QString cut = QApplication::translate("QLineEdit", "Cu&t");
  const QString stepUp = QApplication::translate("QAbstractSpinBox", "&Step up");
  const struct {
    QStringList items;  // chosen in turn, each from the menu opened anew
    QString clipboard;
    QString kept;  // "" when the text is no date
  } cases[] = {
      {{selectAll, paste}, QStringLiteral("31.02.2026"), QString()},
      {{paste}, QStringLiteral("19.08.2025"), QStringLiteral("19.08.2025")},
      {{selectAll, paste}, QStringLiteral("15.06.25"), QStringLiteral("15.06.2025")},
      {{selectAll, paste}, QStringLiteral("2025-06-16"), QStringLiteral("16.06.2025")},
      {{paste}, QStringLiteral(" 1/4/2026 "), QStringLiteral("01.04.2026")},
      {{paste}, QStringLiteral("завтра"), QString()},
      {{selectAll, cut}, QString(), before},
      {{stepUp}, QString(), QStringLiteral("16.12.2026")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.items.join(u'+') + u' ' + c.clipboard).toStdString());
    UploadDateWindow t(before);
    ASSERT_NE(t.picker, nullptr);
    QGuiApplication::clipboard()->setText(c.clipboard.isEmpty() ? QStringLiteral("01.01.2020") : c.clipboard);
    const bool pasted = c.items.contains(paste);
    if (pasted && c.kept.isEmpty()) t.ui.expectMessage(QStringLiteral("Текст в буфере обмена не является датой (ДД.ММ.ГГГГ)."));
    // The right click lands on the picker's text.
    for (const QString& item : c.items) ASSERT_TRUE(testing_menu::ChooseFromContextMenu(t.picker->findChild<QLineEdit*>(), item));
    // The window is active again once the menu is closed, as on a desktop.
    QApplication::setActiveWindow(&t.w);
    ASSERT_TRUE(t.picker->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(t.w.StatusText().toStdString(), (!pasted              ? QStringLiteral("Файл успешно открыт.")
                                               : c.kept.isEmpty() ? QStringLiteral("Вставка не выполнена.")
                                                                  : QStringLiteral("Вставка успешно выполнена."))
                                                  .toStdString());
    if (c.items.contains(cut)) EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
    ExpectDateKeptAndSaved(t.w, t.picker, t.path, before, c.kept.isEmpty() ? before : c.kept, QString());
  }
}

// A text that is no date, its typing ended by a save, stays named beside
// what the save says, by Ctrl+S as by the toolbar's button.
TEST(FieldValues, ATextThatIsNoDateStaysNamedBesideTheSave) {
  const QString before = QStringLiteral("15.12.2026");
  for (const bool button : {false, true}) {
    SCOPED_TRACE(button ? "the button" : "Ctrl+S");
    UploadDateWindow t(before);
    ASSERT_NE(t.picker, nullptr);
    testing_keys::Type(QStringLiteral("31.02.2026"));
    if (button) {
      QWidget* save = t.w.Toolbar1()->widgetForAction(t.w.Toolbar1()->findChild<QAction*>(QStringLiteral("Save")));
      ASSERT_NE(save, nullptr);
      QTest::mouseClick(save, Qt::LeftButton);
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_EQ(t.picker->date().toString(QStringLiteral("dd.MM.yyyy")), before);
    EXPECT_EQ(t.w.StatusText().toStdString(),
              (UploadDateNotRead(QStringLiteral("31.02.2026"), before) + QStringLiteral(" Файл успешно сохранен."))
                  .toStdString());
    EXPECT_TRUE(platform::decodeAnsi(Bytes(t.path)).contains(QStringLiteral("\"ТЛОДатаВыгрузки\",\"") + before + u'"'));
  }
}

// A date pasted into a date field is read as a typed one, in the same forms,
// and told in the same words, by every way of pasting: Ctrl+V, Shift+Insert,
// the toolbar's button and the picker's own menu. A paste over a date being
// typed takes the typing's place: the text typed so far is not read, and the
// status is the paste's.
TEST(FieldValues, APastedDateIsReadAsATypedOne) {
  const QString before = QStringLiteral("15.12.2026");
  enum class Way { CtrlV, ShiftInsert, Button, Menu };
  const struct {
    QString clipboard;
    QString kept;  // "" when the text is no date
  } texts[] = {
      {QStringLiteral("15062025"), QStringLiteral("15.06.2025")},
      {QStringLiteral("150625"), QStringLiteral("15.06.2025")},
      {QStringLiteral("15.06.25"), QStringLiteral("15.06.2025")},
      {QStringLiteral(" 1/4/2026 "), QStringLiteral("01.04.2026")},
      {QStringLiteral("2025-06-16"), QStringLiteral("16.06.2025")},
      {QStringLiteral("15.06.2025\r\n"), QStringLiteral("15.06.2025")},  // a spreadsheet's cell
      {QStringLiteral("31.02.2026"), QString()},
      {QStringLiteral("2026"), QString()},
  };
  for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::Button, Way::Menu}) {
    SCOPED_TRACE(static_cast<int>(way));
    UploadDateWindow t(before);
    ASSERT_NE(t.picker, nullptr);
    QWidget* button = t.w.Toolbar1()->widgetForAction(t.w.Toolbar1()->findChild<QAction*>(QStringLiteral("Paste")));
    ASSERT_NE(button, nullptr);
    // The menu's right click ends the typing before its paste: it is tried on the date kept only.
    const QStringList typedFirst =
        way == Way::Menu ? QStringList{QString()} : QStringList{QString(), QStringLiteral("20.0")};
    for (const auto& c : texts) {
      for (const QString& typed : typedFirst) {
        SCOPED_TRACE((c.clipboard + u'|' + typed).toStdString());
        t.picker->setDate(QDate::fromString(before, QStringLiteral("dd.MM.yyyy")));
        t.w.SetNoSave(false);
        t.w.SetStatus(QString());
        t.picker->setFocus();
        QGuiApplication::clipboard()->setText(c.clipboard);
        testing_keys::Type(typed);
        if (c.kept.isEmpty()) t.ui.expectMessage(QStringLiteral("Текст в буфере обмена не является датой"));
        switch (way) {
          case Way::CtrlV: QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); break;
          case Way::ShiftInsert:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
            break;
          case Way::Button: QTest::mouseClick(button, Qt::LeftButton); break;
          case Way::Menu:
            ASSERT_TRUE(testing_menu::ChooseFromContextMenu(t.picker->findChild<QLineEdit*>(),
                                                            testing_menu::PasteItem()));
            QApplication::setActiveWindow(&t.w);
            break;
        }
        const QString kept = c.kept.isEmpty() ? before : c.kept;
        EXPECT_EQ(t.picker->date().toString(QStringLiteral("dd.MM.yyyy")).toStdString(), kept.toStdString());
        EXPECT_EQ(t.w.NoSave(), kept != before);
        const QString status =
            c.kept.isEmpty() ? QStringLiteral("Вставка не выполнена.") : QStringLiteral("Вставка успешно выполнена.");
        EXPECT_EQ(t.w.StatusText().toStdString(), status.toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(t.picker->text().toStdString(), kept.toStdString());
        EXPECT_EQ(t.w.StatusText().toStdString(), status.toStdString()) << "leaving reads nothing more";
      }
    }
  }
}
