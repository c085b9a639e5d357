// The checks of one field or table before a record is saved, each finding
// read back from the save protocol.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "app/protocol.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_exchange.h"
#include "recordeditor/record_validation.h"
#include "recordeditor/record_values.h"

namespace {

// A field row of the record editor's 17 cells.
QString fieldRow(const QString& id, const QString& caption, const QString& kind, const QString& mandatory = {},
                 const QString& length = {}, const QString& dictionary = {}, const QString& rounding = {}) {
  // The list starts with 17 empty cells, and only the cells set below are filled. Each cell is
  // followed by an apostrophe, the last one included, so every row carries its own terminator and
  // rows can be concatenated with no separator.
  QStringList c(17);
  // Cell 0 names the section. It must be "Rec", the only section SetUp lists.
  c[0] = QStringLiteral("Rec");
  c[1] = id;
  c[2] = caption;
  c[4] = kind;
  c[5] = QStringLiteral("1");
  c[9] = mandatory;
  // A bare number such as "5" accepts "12345" with no finding. "3=" makes the length exact, so
  // "12" is reported as not equal to 3 while an empty value passes.
  c[11] = length;
  c[12] = dictionary;
  c[16] = rounding;
  return c.join(u'\'') + u'\'';
}

QString columnRow(const QString& id, const QString& caption, const QString& editor, const QString& length,
                  const QString& dictionary, const QString& mandatory) {
  // A column row has 11 cells: section, table "Tbl", column id, caption, the fixed "25", editor,
  // an empty cell, length, dictionary, mandatory flag and an empty last cell, ending with its own
  // apostrophe.
  return QStringList{"Rec", "Tbl", id, caption, "25", editor, "", length, dictionary, mandatory, ""}.join(u'\'') + u'\'';
}

// Builds a FormEngine straight from a HostProfile under a plain parent widget. No host is passed,
// so no record editor build hooks run, unlike RecordTables.
class RuleRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::HostProfile p;
    p.sections = {engine::section(QStringLiteral("Rec"), QStringLiteral("Запись"), QStringLiteral("Запись"), true, false)};
    p.fieldText = QStringList{
        fieldRow("Name", "!Имя", "Текст", "1"),
        fieldRow("Len", "Длина", "Текст", "", "5"),
        fieldRow("Exact", "Точно", "Текст", "", "3="),
        fieldRow("Num", "Число", "Текст", "", "", "", "-2"),
        fieldRow("Pick", "Выбор", "Комбо", "", "", "dTest"),
        fieldRow("Date", "Дата", "ТекстДата"),
        fieldRow("МПОКАТОПакет", "ОКАТО", "Текст"),
        fieldRow("Declarant/Person/SNILS", "СНИЛС", "Текст"),
        fieldRow("GroupSnils/SNILS", "СНИЛС цифрами", "Текст"),
        fieldRow("Nested", "Адрес", "Исправить", "", "", "Адрес"),
        fieldRow("Declarant/Agent/Name", "!Представитель", "Текст", "1"),
        fieldRow("Tbl", "Таблица", "Таблица", "1"),
    }.join(QString());
    p.columnText = QStringList{
        columnRow("Tbl/Row/Name", "Имя", "", "4", "", "1"),
        columnRow("Tbl/Row/@File", "Файл", "10", "", "dVibratPDF", ""),
        columnRow("Tbl/Row/Date", "Дата", "30", "", "", ""),
        columnRow("Tbl/Row/Kind", "Вид", "10", "", "dTest", ""),
    }.join(QString());
    // Two entries of dictionary "dTest" with codes "01" and "02". The "Pick" field and the "Kind"
    // column name this dictionary, so "Три" is refused there while "два" and "Один" are accepted.
    p.dictionaryText = QStringLiteral("dTest'01'Один''dTest'02'Два''");
    p.fieldCells = engine::FieldCells::RecordEditor();
    p.columnCells = engine::ColumnCells::RecordEditor();
    p.keepListedSectionsOnly = true;
    // Lists "ТекстДата" and "Исправить" beside "Текст", the kinds that the Date and Nested fields
    // use.
    p.textKinds = {QStringLiteral("Текст"), QStringLiteral("ТекстДата"), QStringLiteral("Исправить")};
    e = std::make_unique<engine::FormEngine>(std::move(p));
    // The page widgets, descriptors, cell editors and file are made in this order for every test,
    // before any value is set.
    e->CreatePageWidgets(&parent);
    e->BuildDescriptors();
    e->CreateCellEditors(&parent);
    e->СоздатьФайл();
  }

  // The findings that checking the element wrote.
  QStringList findings(const QString& key, const recordeditor::ValidationContext& context = {QStringLiteral("Rec"), {}, true}) {
    // Starts the save protocol anew before each check. The loops rely on this, since each case
    // expects only its own lines and never a previous case's.
    Module1::WriteProtocol(true, QString(), 0, 0, false, false, QStringLiteral("Запись"), false, true, false, -1, 0);
    // The element is found by its key. With the default context, section "Rec" and the third
    // member true, a blank agent field passes, as the agent test shows.
    recordeditor::ValidateRecord(*e, e->НомерЗакладки(key), context);
    const QString path = Module1::ProtocolFilePath(Module1::kProtocolSave, -1);
    // The first three lines of the protocol are skipped, so a check with no finding yields an
    // empty list.
    QStringList lines = platform::readAnsiLines(path).lines.mid(3);
    return lines;
  }
  // Values go in through SetElementValue, the same path the editor uses, not through the widget
  // directly.
  void set(const QString& key, const QString& value) { recordeditor::SetElementValue(*e, e->НомерЗакладки(key), value); }

  QWidget parent;
  std::unique_ptr<engine::FormEngine> e;
};

// Each case sets one field and checks only that field, so a finding stays tied to its case. " - -"
// counts as empty for the mandatory "!Имя", and "29.02.2020" passes while "31.02.2020" does not.
TEST_F(RuleRecord, EachFieldRuleWritesItsLine) {
  const struct Case {
    const char* key;
    const char* value;
    const char* line;  // nullptr: no finding
  } cases[] = {
      {"Name", "", "Ошибка: 1. Не заполнено обязательное поле \"!Имя\" на вкладке \"Запись\"."},
      {"Name", "- -", "Ошибка: 1. Не заполнено обязательное поле \"!Имя\" на вкладке \"Запись\"."},
      {"Name", "Иван", nullptr},
      {"Len", "12345", nullptr},
      {"Exact", "12", "Ошибка: 1. Некорректно заполнено поле \"Точно\" на вкладке \"Запись\". Количество символов в строке должно быть равно 3."},
      {"Exact", "", nullptr},
      {"Num", "0150", "Ошибка: 1. Некорректно заполнено обязательное поле \"Число\" на вкладке \"Запись\". Введите целое число."},
      {"Num", "1,5", "Ошибка: 1. Некорректно заполнено обязательное поле \"Число\" на вкладке \"Запись\". Введите целое число."},
      {"Num", "-3", nullptr},
      {"Pick", "Три", "Ошибка: 1. Некорректно заполнено поле \"Выбор\" на вкладке \"Запись\". Введенное значение не соответствует ни одному из списка. Выберите значение из списка."},
      {"Pick", "два", nullptr},
      {"Date", "31.02.2020", "Ошибка: 1. Некорректно заполнено поле \"Дата\" на вкладке \"Запись\". Введенное значение не соответствует формату даты \"ДД.ММ.ГГГГ\"."},
      {"Date", "29.02.2020", nullptr},
      {"МПОКАТОПакет", "45 000", "Ошибка: 1. Некорректно заполнено поле \"ОКАТО\" на вкладке \"Запись\". Введенное значение содержит символы, отличные от цифр."},
      {"МПОКАТОПакет", "45000", nullptr},
      {"Declarant/Person/SNILS", "123-456-789-01", "Ошибка: 1. Некорректно заполнено поле \"СНИЛС\" на вкладке \"Запись\". Значение не соответствует формату \"NNN-NNN-NNN NN\"."},
      {"Declarant/Person/SNILS", "123-456-789 01", nullptr},
      {"GroupSnils/SNILS", "1234567890", "Ошибка: 1. Некорректно заполнено обязательное поле \"СНИЛС цифрами\" на вкладке \"Запись\". Введите 11 цифр без разделителей."},
      {"GroupSnils/SNILS", "12345678901", nullptr},
      {"Nested", "<Address><Region>1</Region></Address>", "Ошибка: 1. Некорректно заполнено поле \"Адрес\" на вкладке \"Запись\". Нарушена структура поля. Нажмите кноку \"Заполнить\" и введите данные заново."},
      {"Nested", "<Location><Region>1", "Ошибка: 1. Некорректно заполнено поле \"Адрес\" на вкладке \"Запись\". Нарушена структура поля. Нажмите кноку \"Заполнить\" и введите данные заново."},
      {"Nested", "<Location><Region>1</Region></Location>", nullptr},
  };
  // SCOPED_TRACE names the key and value, so a failure shows which case broke. Values persist
  // between cases because SetUp runs once per test.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    set(QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    const QStringList lines = findings(QString::fromUtf8(c.key));
    if (!c.line) {
      EXPECT_TRUE(lines.isEmpty()) << lines.join(u'|').toStdString();
      continue;
    }
    // More than one line for a single value stops the test here, before the text is compared.
    ASSERT_EQ(lines.size(), 1) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.first(), QString::fromUtf8(c.line));
  }
}

// The same empty field gives no finding when the context's third member is true. When it is false,
// the finding carries the extra sentence about the organisation's representative.
TEST_F(RuleRecord, AnAgentFieldIsMandatoryOnlyOnceAnAgentIsGiven) {
  set(QStringLiteral("Declarant/Agent/Name"), QString());
  EXPECT_TRUE(findings(QStringLiteral("Declarant/Agent/Name"), {QStringLiteral("Declarant"), {}, true}).isEmpty());
  EXPECT_EQ(findings(QStringLiteral("Declarant/Agent/Name"), {QStringLiteral("Declarant"), {}, false}),
            QStringList{QStringLiteral("Ошибка: 1. Не заполнено обязательное поле \"!Представитель\" на вкладке \"Запись\". "
                                       "Если вносятся сведения о представителе организации, данное поле обязательно "
                                       "заполняется.")});
}

// Cell checks run on the grid behind "Tbl". Its columns follow the column rows in order: 1 Name, 2
// File, 3 Date, 4 Kind.
TEST_F(RuleRecord, EachCellRuleWritesItsLine) {
  auto* grid = qobject_cast<platform::FlexGrid*>(e->Элемент(e->НомерЗакладки(QStringLiteral("Tbl")), engine::kRoleValue));
  ASSERT_NE(grid, nullptr);
  const QString head = QStringLiteral("Ошибка: 1. Некорректно заполнена таблица \"Таблица\" на вкладке \"Запись\". В строке 2");
  const struct Case {
    int column;
    const char* value;
    QString line;  // empty: no finding
  } cases[] = {
      {1, "", head + QStringLiteral(" не заполнено обязательное поле \"Имя\".")},
      {1, "abcde", head + QStringLiteral(" в поле \"Имя\" количество символов должно быть не более 4.")},
      {2, "план.jpg", head + QStringLiteral(" в поле \"Файл\" значение не соответствует XML-схеме, так как необходимо "
                                            "прикладывать файлы планов в формате pdf.")},
      {2, "план.pdf", {}},
      {3, "31.02.2020", head + QStringLiteral(" в поле \"Дата\" введенное значение не соответствует формату даты \"ДД.ММ.ГГГГ\".")},
      {4, "Три", head + QStringLiteral(" в поле \"Вид\" введенное значение не соответствует ни одному из списка. "
                                       "Выберите значение из списка.")},
      {4, "Один", {}},
  };
  // Before rows are added, the mandatory table as a whole is reported as not filled.
  EXPECT_EQ(findings(QStringLiteral("Tbl")),
            QStringList{QStringLiteral("Ошибка: 1. Не заполнена обязательная таблица \"Таблица\" на вкладке \"Запись\".")});
  grid->setRows(4);  // row 1 filled, row 2 under test, row 3 empty and passed over
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " = " + c.value);
    // Column 0 is never written. Row 1 gets values every rule accepts: "имя" (3 characters, within
    // the length of 4), "a.pdf" for the PDF-only column, a real date, and "Два" from dTest.
    for (int col = 1; col < grid->Cols(); ++col) {
      grid->setTextMatrix(1, col, col == 4 ? QStringLiteral("Два") : col == 2 ? QStringLiteral("a.pdf") : col == 3 ? QStringLiteral("01.02.2020") : QStringLiteral("имя"));
      // Row 2 copies row 1 and then has one cell replaced. Each finding therefore names "строке 2"
      // and only the column under test.
      grid->setTextMatrix(2, col, grid->TextMatrix(1, col));
    }
    grid->setTextMatrix(2, c.column, QString::fromUtf8(c.value));
    const QStringList lines = findings(QStringLiteral("Tbl"));
    EXPECT_EQ(lines, c.line.isEmpty() ? QStringList{} : QStringList{c.line});
  }
}

// The value forms of the settings: dates as the fields show them, a text
// that is no date as nothing, a lone dash as nothing.
TEST_F(RuleRecord, SettingsKeepDatesAsShown) {
  const struct Case {
    const char* key;
    const char* value;
    const char* stored;
  } cases[] = {
      {"Date", "5.3.2015", "05.03.2015"},
      {"Date", "2015-03-05", "05.03.2015"},
      {"Date", "05.03", ""},
      {"Name", " - ", ""},
      {"Name", "  Иван  Иванов ", "Иван Иванов"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    set(QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    // Builds the record with the first flag true for section "Rec" and reads the value back from
    // b.settings, the list of key/value pairs.
    const recordeditor::BuiltRecord b = recordeditor::BuildRecord(*e, {true, QStringLiteral("Rec"), 0, false, nullptr, {}});
    QString stored = QStringLiteral("<none>");
    for (const auto& [key, value] : b.settings)
      if (key == QString::fromUtf8(c.key)) stored = value;
    EXPECT_EQ(stored, QString::fromUtf8(c.stored));
  }
}

// The country of an organisation: required for a foreign one, refused for any other.
TEST(RecordValidation, CountryFollowsTheKindOfOrganisation) {
  // The "Clients" editor is built first, and the two dClient entries, code 4 foreign and code 1
  // Russian, are added to its dictionary afterwards.
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients")));
  engine::FormEngine& e = w.Engine();
  e.dictionary.push_back({QStringLiteral("dClient"), QStringLiteral("4"), QStringLiteral("Иностранная"), QString()});
  e.dictionary.push_back({QStringLiteral("dClient"), QStringLiteral("1"), QStringLiteral("Российская"), QString()});
  const int table = e.НомерЗакладки(QStringLiteral("Clients/Organization"));
  auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(table, engine::kRoleValue));
  ASSERT_NE(grid, nullptr);
  // The tab title is read from the first section, so the expected line follows whatever the
  // catalogue names it.
  const QString head = QStringLiteral("Ошибка: 1. Некорректно заполнена таблица \"Организации\" на вкладке \"") +
                       e.sections.front().sRazdT + QStringLiteral("\". В строке 1");
  const struct Case {
    const char* kind;
    const char* country;
    QString line;
  } cases[] = {
      {"Иностранная", "", head + QStringLiteral(" не заполнено обязательное поле \"Страна регистрации (инкорпорации)\", "
                                                "страна указывается обязательно для иностранных организаций.")},
      {"Иностранная", "Франция", {}},
      {"Российская", "Франция", head + QStringLiteral(" заполнено поле \"Страна регистрации (инкорпорации)\", при этом "
                                                     "организация не является иностранной.")},
      {"Российская", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " / " + c.country);
    // Row 1 is filled from the left: kind, "ООО", a 10-digit and a 13-digit number, then the
    // country. Writing stops at the grid's last column or after 5 cells, whichever comes first.
    const QStringList row{QString::fromUtf8(c.kind), "ООО", "1234567890", "1234567890123", QString::fromUtf8(c.country)};
    for (int col = 1; col < grid->Cols() && col <= row.size(); ++col) grid->setTextMatrix(1, col, row.at(col - 1));
    // The protocol is started anew for every case under "Клиенты", so each case's lines stand
    // alone.
    Module1::WriteProtocol(true, QString(), 0, 0, false, false, QStringLiteral("Клиенты"), false, true, false, -1, 0);
    recordeditor::ValidateRecord(e, table, {QStringLiteral("Clients"), {}, true});
    const QStringList lines =
        platform::readAnsiLines(Module1::ProtocolFilePath(Module1::kProtocolSave, -1)).lines.mid(3);
    EXPECT_EQ(lines, c.line.isEmpty() ? QStringList{} : QStringList{c.line});
  }
}

}  // namespace

namespace {

// A dictionary value is found in each of the four forms a list can show,
// whatever the entry's flag, without regard to case.
TEST(RecordValues, DictionaryValueIsFoundInEveryForm) {
  // НайтиВКлассификаторе returns the entry's code, or an empty string when nothing matches. Name,
  // "name (code)", "code - name" and a bare code all resolve, ignoring case and outer spaces. The
  // flag "1" on "Прочая" changes nothing.
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients")));
  engine::FormEngine& e = w.Engine();
  e.dictionary.push_back({QStringLiteral("dКлиент"), QStringLiteral("4"), QStringLiteral("Иностранная"), QString()});
  e.dictionary.push_back({QStringLiteral("dКлиент"), QStringLiteral("7"), QStringLiteral("Прочая"), QStringLiteral("1")});
  const struct {
    const char* value;
    const char* code;
  } cases[] = {{"Иностранная", "4"},     {" иностранная (4) ", "4"}, {"4 - ИНОСТРАННАЯ", "4"}, {"4", "4"},
               {"7 - Прочая", "7"},      {"Прочая (7)", "7"},        {"7", "7"},               {"прочая", "7"},
               {"Иностранная (7)", ""},  {"5", ""},                  {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(recordeditor::НайтиВКлассификаторе(e, QString::fromUtf8(c.value), QStringLiteral("dКлиент")),
              QString::fromUtf8(c.code))
        << c.value;
}

}  // namespace
