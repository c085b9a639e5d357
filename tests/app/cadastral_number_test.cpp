/*
 * Checks the cadastral-number helpers in three ways. GetCadastralFormatCode and KeepCadastralChars
 * are run against tables of inputs. CheckCadastralNumber is judged by the value it returns and by
 * the findings it leaves in the protocol file. Each parameterised check case starts a fresh save
 * protocol in SetUp, runs one check, and compares the protocol lines after the header with wording
 * built from Field, Cell and kAppended. Two separate tests cover a check that writes nothing and
 * one that writes into the export protocol.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "app/cadastral_number.h"
#include "app/protocol.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"

using namespace Module1;

namespace {

// ---- classifying ----

struct CodeCase {
  QString value;
  // The kind asked for. The check cases' names and required wording pair 0 with district, 1 with
  // quarter, 2 with parcel, 3 with designation, 4 with object and 5 with premises. In the shown
  // cases the code depends on the colons and parts, not on this value: "61:02:0012345:12" gives
  // "2" for kind 2 and for kind 1.
  int expectedKind;
  // One digit by colon count: "0" for one colon, "1" for two, "2" for three, "3" or "4" for four,
  // "5" for five. A "1" is appended when a part has the wrong length. "-1" means no colon, and six
  // or more colons give the count followed by "1".
  QString code;
};
// Lets gtest print a failing case as its kind and value rather than as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.expectedKind << ' ' << c.value.toStdString(); }

class CadastralFormatCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CadastralFormatCodeTest, ClassifiesByColonsAndParts) {
  // Example: "61:02:00123" has two colons, so it reads as a quarter, code "1". Its third part has
  // five digits where the cases accept six or seven, so "1" is appended, giving "11".
  EXPECT_EQ(GetCadastralFormatCode(GetParam().value, GetParam().expectedKind).toStdString(),
            GetParam().code.toStdString());
}

// With four colons, letters in the last part, upper or lower case, give "3" and digits give "4". A
// value with letters and one colon, like ":ЗУ1" or "ЗУ:1", reads as "3", while "1:ЗУ1" stays a
// one-colon value with a bad part, "01". An empty last part is measured and fails its length.
INSTANTIATE_TEST_SUITE_P(
    Cases, CadastralFormatCodeTest,
    ::testing::Values(CodeCase{"6102", 0, "-1"}, CodeCase{"61:02", 0, "0"}, CodeCase{"61:2", 0, "01"},
                      CodeCase{"61:02:0012345", 1, "1"}, CodeCase{"61:02:001234", 1, "1"},
                      CodeCase{"61:02:00123", 1, "11"}, CodeCase{"61:02:00123456", 1, "11"},
                      CodeCase{"61:02:0012345:12", 2, "2"}, CodeCase{"61:02:00123:12", 2, "21"},
                      CodeCase{"61:02:0012345:", 2, "21"},  // the last part is measured too
                      CodeCase{"61:02:0012345:12", 1, "2"}, CodeCase{"61:02:0012345:456", 4, "2"},
                      CodeCase{"61:02:0012345:12:34", 4, "4"}, CodeCase{"61:02:0012345:12:ЗУ1", 4, "3"},
                      CodeCase{"61:02:0012345:12:зу1", 4, "3"}, CodeCase{"61:02:0012345:12:ЗУ1", 3, "3"},
                      CodeCase{"61:02:0012345:12:", 3, "31"}, CodeCase{"61:02:0012345:12:34:5", 5, "5"},
                      CodeCase{"61:02:0012345:12:34:5", 2, "5"}, CodeCase{"61:02:0012345:12:34:", 5, "51"},
                      CodeCase{":ЗУ1", 3, "3"}, CodeCase{":ЗУ1", 2, "3"}, CodeCase{"ЗУ:1", 2, "3"},
                      CodeCase{"1:ЗУ1", 2, "01"}, CodeCase{"61:02:0012345:1:2:3:4", 5, "61"},
                      CodeCase{"1:2:3:4:5:6:7:8:9:10:11", 2, "101"},
                      CodeCase{"61:02:12345678:1 а", 2, "21"}));

TEST(KeepCadastralCharsTest, KeepsDigitsColonsSlashesAndParentheses) {
  // Letters, blanks and other text go while the kept characters stay in order: "а", the blanks,
  // "ЗУ" and "x" are dropped, and the digits, colons, parentheses and slash remain.
  EXPECT_EQ(KeepCadastralChars("61:02:0012345:12а (ЗУ1)/ x"), "61:02:0012345:12(1)/");
  EXPECT_EQ(KeepCadastralChars(""), "");
  EXPECT_EQ(KeepCadastralChars("без цифр"), "");
}

// ---- checking, with the findings read back from the save protocol ----

const QString kCaption = "Кадастровый номер";
// Appears only in the cell wording, used when a row is given.
const QString kTable = "Земельные участки";
// Added after the required kind only when kind 4 is asked for in the cases below, before the
// closing full stop; kind 5 wording ends without it.
const QString kAppended =
    ". Кадастровый номер объекта недвижимости, расположенного на ЗУ, должен быть актуальным номером здания, "
    "сооружения или объекта незавершенного строительства. Условные номера, номера, содержащие буквы, номера "
    "помещений (например, квартир) не следует указывать в XML-документе. Эти номера можно указать в "
    "заключении кадастрового инженера";

// "…поле "Кадастровый номер" в разделе "Объекты"," as every field wording begins.
QString Field(const QString& head) { return head + " поле \"" + kCaption + "\" в разделе \"Объекты\","; }
// The cell form of the same, for row 3.
QString Cell(const QString& head) {
  return head + " таблица \"" + kTable + "\" в разделе \"Объекты\". В поле \"" + kCaption + "\" строки 3";
}
// The two warning openings; an error opens with "Некорректно заполнено" or "заполнена" and no
// "Возможно,", as the no_colon and strict cases show.
const QString kMaybeField = Field("Возможно, некорректно заполнено");
const QString kMaybeCell = Cell("Возможно, некорректно заполнена");

struct CheckCase {
  const char* name;
  QString value;
  int expectedKind;
  // -1 gives the field wording; a row number gives the cell wording naming kTable and that row.
  int row;
  // When true, a wrong part length is written as an error, while the warning about stray
  // characters stays a warning.
  bool strict;
  QString keep;         // the value returned
  QStringList written;  // the lines after the protocol's header
};
// Names the case in failure output; the suite's name generator uses the same text as the test
// name.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckCadastralNumberTest : public ::testing::TestWithParam<CheckCase> {
 protected:
  // Each case expects its findings numbered from 1 and read from the fourth line, so the save
  // protocol is started afresh before every case. sRazdProt supplies the section quoted in the
  // wording, as the export test shows with another section.
  void SetUp() override {
    sRazdProt = "Объекты";
    WriteProtocol(true, QString(), 0, 0, true, false, "Д", false, true, false, -1, kProtocolSave);
  }
  static QStringList Written() {
    // The first three lines are the header: right after WriteProtocol the save protocol holds
    // exactly three lines, as the writing-free test checks.
    const QStringList lines = platform::readAnsiLines(platform::programFolder() + "/Протокол ошибок.txt").lines;
    return lines.mid(3);
  }
};

TEST_P(CheckCadastralNumberTest, WritesFindingsAndKeepsTheValue) {
  const CheckCase& c = GetParam();
  // The two trailing true flags before strict select the save protocol and writing. The last two
  // tests show that false in the first gives the export protocol and false in the second writes
  // nothing.
  const QString kept = CheckCadastralNumber(c.value, c.expectedKind, kCaption, c.row, kTable, true, true, c.strict);
  EXPECT_EQ(kept.toStdString(), c.keep.toStdString());
  // Lines are joined with breaks before comparing, so an extra, missing or reordered finding fails
  // as well as a changed word.
  EXPECT_EQ(Written().join('\n').toStdString(), c.written.join('\n').toStdString());
}

// Worked case: "61:02:12345678:1 а" first draws the stray-character warning and is kept as
// "61:02:12345678:1". That kept text is then measured, and its eight-digit third part gives
// warning 2. A value whose stray characters are inside, as "61:02:0012345:12а", is kept whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCadastralNumberTest,
    ::testing::Values(
        CheckCase{"parcel_ok", "61:02:0012345:12", 2, -1, false, "61:02:0012345:12", {}},
        CheckCase{"letter_only_character_warning", "61:02:0012345:12а", 2, -1, false, "61:02:0012345:12а",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введено значение \"61:02:0012345:12а\", где найдены символы, не являющиеся цифрами или "
                   "знаком \":\". Сохраненное значение: 61:02:0012345:12а."}},
        CheckCase{"short_quarter_part", "61:02:00123:12", 2, -1, false, "61:02:00123:12",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введен кадастровый номер земельного участка, при этом значение \"61:02:00123:12\" не "
                   "соответствует формату кадастрового номера земельного участка ХХ:ХХ:ХХХХХХХ:N. Требуется: "
                   "кадастровый номер земельного участка."}},
        CheckCase{"empty_last_part", "61:02:0012345:", 2, -1, false, "61:02:0012345:",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введен кадастровый номер земельного участка, при этом значение \"61:02:0012345:\" не "
                   "соответствует формату кадастрового номера земельного участка ХХ:ХХ:ХХХХХХХ:N. Требуется: "
                   "кадастровый номер земельного участка."}},
        CheckCase{"parcel_for_quarter", "61:02:0012345:12", 1, -1, false, "61:02:0012345:12",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введен кадастровый номер земельного участка \"61:02:0012345:12\". Требуется: кадастровый "
                   "квартал."}},
        CheckCase{"parcel_for_object", "61:02:0012345:456", 4, -1, false, "61:02:0012345:456",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введен кадастровый номер земельного участка \"61:02:0012345:456\". Требуется: кадастровый "
                   "номер объекта недвижимости" +
                   kAppended + "."}},
        CheckCase{"parcel_for_premises", "61:02:0012345:456", 5, -1, false, "61:02:0012345:456",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введен кадастровый номер земельного участка \"61:02:0012345:456\". Требуется: кадастровый "
                   "номер помещения."}},
        CheckCase{"bad_parcel_for_object", "61:02:00123:456", 4, -1, false, "61:02:00123:456",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введен кадастровый номер ОН в формате номера земельного участка, при этом значение "
                   "\"61:02:00123:456\" не соответствует формату кадастрового номера земельного участка "
                   "ХХ:ХХ:ХХХХХХХ:N. Требуется: кадастровый номер объекта недвижимости" +
                   kAppended + "."}},
        CheckCase{"formed_for_object", "61:02:0012345:12:ЗУ1", 4, -1, false, "61:02:0012345:12:ЗУ1",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введено обозначение образуемого земельного участка или части \"61:02:0012345:12:ЗУ1\". "
                   "Требуется: кадастровый номер объекта недвижимости" +
                   kAppended + "."}},
        CheckCase{"designation_ok", ":ЗУ1", 3, -1, false, ":ЗУ1", {}},
        CheckCase{"designation_for_parcel", ":ЗУ1", 2, -1, false, ":ЗУ1",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введено обозначение образуемого земельного участка или части \":ЗУ1\". Требуется: "
                   "кадастровый номер земельного участка."}},
        CheckCase{"designation_cleaned_before_last_colon", " 61:02:0012345:12:ЗУ 1 ", 4, -1, false,
                  "61:02:0012345:12:ЗУ 1",
                  {"Предупреждение: 1. " + kMaybeField +
                       " введено значение \" 61:02:0012345:12:ЗУ 1 \", где найдены символы, не являющиеся "
                       "цифрами или знаком \":\". Сохраненное значение: 61:02:0012345:12:ЗУ 1.",
                   "Предупреждение: 2. " + kMaybeField +
                       " введено обозначение образуемого земельного участка или части, при этом значение "
                       "\"61:02:0012345:12:ЗУ 1\" не соответствует формату ХХ:ХХ:ХХХХХХХ:N/Обозначение. "
                       "Требуется: кадастровый номер объекта недвижимости" +
                       kAppended + "."}},
        CheckCase{"no_colon_field", "6102", 0, -1, false, "6102",
                  {"Ошибка: 1. " + Field("Некорректно заполнено") +
                   " введено значение \"6102\", не соответствующее формату кадастрового района."}},
        CheckCase{"no_colon_cell", "6102", 0, 3, false, "6102",
                  {"Ошибка: 1. " + Cell("Некорректно заполнена") +
                   " введено значение \"6102\", не соответствующее формату кадастрового района."}},
        CheckCase{"character_and_wrong_part", "61:02:12345678:1 а", 2, -1, false, "61:02:12345678:1",
                  {"Предупреждение: 1. " + kMaybeField +
                       " введено значение \"61:02:12345678:1 а\", где найдены символы, не являющиеся цифрами "
                       "или знаком \":\". Сохраненное значение: 61:02:12345678:1.",
                   "Предупреждение: 2. " + kMaybeField +
                       " введен кадастровый номер земельного участка, при этом значение \"61:02:12345678:1\" не "
                       "соответствует формату кадастрового номера земельного участка ХХ:ХХ:ХХХХХХХ:N. "
                       "Требуется: кадастровый номер земельного участка."}},
        CheckCase{"character_warning_cell", "61:02:001234а", 1, 3, false, "61:02:001234а",
                  {"Предупреждение: 1. " + kMaybeCell +
                   " введено значение \"61:02:001234а\", где найдены символы, не являющиеся цифрами или знаком "
                   "\":\". Сохраненное значение: 61:02:001234а."}},
        CheckCase{"wrong_part_cell", "61:02:00123", 1, 3, false, "61:02:00123",
                  {"Предупреждение: 1. " + kMaybeCell +
                   " введен кадастровый квартал, при этом значение \"61:02:00123\" не соответствует формату "
                   "кадастрового квартала ХХ:ХХ:ХХХХХХХ. Требуется: кадастровый квартал."}},
        CheckCase{"other_kind_cell", "61:02", 1, 3, false, "61:02",
                  {"Предупреждение: 1. " + kMaybeCell +
                   " введен кадастровый район \"61:02\". Требуется: кадастровый квартал."}},
        CheckCase{"strict_wrong_part_is_error", "61:02:00123:12", 2, -1, true, "61:02:00123:12",
                  {"Ошибка: 1. " + Field("Некорректно заполнено") +
                   " введен кадастровый номер земельного участка, при этом значение \"61:02:00123:12\" не "
                   "соответствует формату кадастрового номера земельного участка ХХ:ХХ:ХХХХХХХ:N. Требуется: "
                   "кадастровый номер земельного участка."}},
        CheckCase{"strict_character_warning_stays_warning", "61:02:0012345:12а", 2, -1, true,
                  "61:02:0012345:12а",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введено значение \"61:02:0012345:12а\", где найдены символы, не являющиеся цифрами или "
                   "знаком \":\". Сохраненное значение: 61:02:0012345:12а."}},
        CheckCase{"six_colons", "61:02:0012345:1:2:3:4", 2, -1, false, "61:02:0012345:1:2:3:4",
                  {"Предупреждение: 1. " + kMaybeField +
                   " введено значение с лишними частями, при этом значение \"61:02:0012345:1:2:3:4\" не "
                   "соответствует формату кадастрового номера земельного участка ХХ:ХХ:ХХХХХХХ:N. Требуется: "
                   "кадастровый номер земельного участка."}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckCadastralNumberWithoutWriting, OnlyGivesTheValueToKeep) {
  const QString path = platform::programFolder() + "/Протокол ошибок.txt";
  WriteProtocol(true, QString(), 0, 0, true, false, "Д", false, true, false, -1, kProtocolSave);
  // The counters are summed before the checks; the sum must not move when nothing is written.
  const int before = iWarnCount + iErrCount;
  // The same cleaning as in the writing cases: the trailing " а" is dropped from the returned
  // value.
  EXPECT_EQ(CheckCadastralNumber("61:02:12345678:1 а", 2, "", -1, "", true, false, false), "61:02:12345678:1");
  EXPECT_EQ(CheckCadastralNumber("6102", 0, "", -1, "", true, false, false), "6102");
  EXPECT_EQ(iWarnCount + iErrCount, before);
  // Still only the three header lines, so neither call wrote a finding.
  EXPECT_EQ(platform::readAnsiLines(path).lines.size(), 3);
}

TEST(CheckCadastralNumberForExport, WritesIntoTheExportProtocol) {
  // The section in the finding comes from here, giving "Квартал" instead of "Объекты".
  sRazdProt = "Квартал";
  WriteProtocol(true, QString(), 0, 0, true, true, "", false, false, false, -1, 0);
  CheckCadastralNumber("6102", 0, "Район", -1, "", false, true, false);
  // A value with no colon is an error, so exactly one error is counted after the fresh protocol.
  EXPECT_EQ(iErrCount, 1);
  const QStringList lines =
      platform::readAnsiLines(platform::programFolder() + "/xmlTRV/Протокол ошибок.txt").lines;
  // This protocol's header has two lines, so the single finding is the third line.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2],
            "Ошибка: 1. Некорректно заполнено поле \"Район\" в разделе \"Квартал\", введено значение \"6102\", "
            "не соответствующее формату кадастрового района.");
}

}  // namespace
