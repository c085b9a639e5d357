// The export check of object tables: values that the object type of their
// row does not carry are told as warnings.
#include <gtest/gtest.h>

#include "export_test_support.h"
#include "platform/ansi_text.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/export_check.h"

namespace {

using export_test::Doc;
using CheckObjectTypes = export_test::ExportTest;

// Reads the XML-export protocol as ANSI lines and drops its first two title lines. Unlike
// ProtocolFindings it keeps the numbered counters, so the expected warnings below start with "1.",
// "2." and "3.".
QStringList Findings() {
  return platform::readAnsiLines(Module1::ProtocolFilePath(Module1::kProtocolXmlExport, -1)).lines.mid(2);
}

TEST_F(CheckObjectTypes, WarningsInOrder) {
  // "Статистическая" has two instances, and the rows below go into instance 2 (the last argument
  // of Rows). That is why every warning names "Статистическая (2)".
  Doc d({{QStringLiteral("Статистическая"), 2}, {QStringLiteral("Отчет"), 1}});
  // СООбъекты: 1 number, 2 type, 3 area, 4..11 window.
  std::vector<QStringList> rows(5);
  // Index 4 is grid row 5, which the third warning names. Index 1 is row 2, named by the first two
  // warnings. The empty entries at 2 and 3 stay as rows with no cells.
  rows[4] = {"1", "Земельный участок", "10", "Жилое"};
  rows[0] = {"2", "", "", "x", "x", "x"};                      // no type: nothing told
  // Both warnings for row 2 come before the one for row 5, so findings follow row order.
  rows[1] = {"3", "Здание", "", "a", "b", "-", " ", "", "", "", "0"};
  d.Rows("СООбъекты", rows, 2);
  // The warning for this row appears only in the second run, where the fifth flag is set. That run
  // names the section "Индивидуальная - вариант II".
  d.Rows("ООбъекты", {{"4", "Помещение", "", "", "", "", "", "", "", "", "Земли", "ИЖС"}}, 1);
  xmlexport::DictionaryLookup lookup(d.engine());
  // Only the first and third of the five flags are set, and all three warnings come from the
  // Статистическая (2) grid.
  xmlexport::CheckObjectTypeFields(d.engine(), lookup, {true, false, true, false, false});
  const QString tail = QStringLiteral(" не относящееся к данному типу. Информация не будет добавлена в XML файл.");
  EXPECT_EQ(Findings(),
            (QStringList{
                "Предупреждение: 1. В разделе \"Статистическая (2)\" в таблице \"! Объекты недвижимости\" в строке номер 2 "
                "выбран тип \"Здание\", но заполнено поле \"Неформализованное назначение помещения (в случае отсутствия "
                "по справочнику)\"" + tail,
                "Предупреждение: 2. В разделе \"Статистическая (2)\" в таблице \"! Объекты недвижимости\" в строке номер 2 "
                "выбран тип \"Здание\", но заполнено поле \"Разрешенное использование земельного участка (по "
                "документу)\"" + tail,
                "Предупреждение: 3. В разделе \"Статистическая (2)\" в таблице \"! Объекты недвижимости\" в строке номер 5 "
                "выбран тип \"Земельный участок\", но заполнено поле \"Назначение здания по справочнику\"" + tail,
            }));
  // Warnings leave the error counter at zero.
  EXPECT_EQ(Module1::iErrCount, 0);
  // No flag of the first four: the fifth kind, named by its tab caption.
  SetUp();
  // Called unqualified, it is found by argument-dependent lookup through the xmlexport type of
  // lookup.
  CheckObjectTypeFields(d.engine(), lookup, {false, false, false, false, true});
  const QStringList fifth = Findings();
  // Exactly two lines are expected. Only the first is checked, and by containment, so its numbered
  // prefix need not match.
  ASSERT_EQ(fifth.size(), 2);
  EXPECT_TRUE(fifth[0].contains(QStringLiteral("В разделе \"Индивидуальная - вариант II\" в таблице \"! Объекты недвижимости\" в строке номер 1 выбран тип \"Помещение\", но заполнено поле \"Наименование категории земель (для земельных участков)\"")));
}

}  // namespace
