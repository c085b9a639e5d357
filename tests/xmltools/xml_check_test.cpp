// The schema check's messages in Russian.
#include <gtest/gtest.h>

#include "xmltools/xml_check.h"

namespace {

// Each known English wording becomes a Russian sentence, with names and values in «» quotes and
// the element and attribute parts of the prefix kept.
TEST(XmlCheck, SchemaMessagesInRussian) {
  // The last two cases show the fallbacks. An unknown wording after an Element prefix keeps its
  // English text behind the translated prefix, and a message without that prefix is returned
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"Element 'Sender': The attribute 'Name' is required but missing.",
       "Элемент «Sender»: нет обязательного атрибута «Name»."},
      {"Element 'eDocument', attribute 'CodeType': The value '005' does not match the fixed value constraint '004'.",
       "Элемент «eDocument», атрибут «CodeType»: значение «005» должно быть равно «004»."},
      {"Element 'Sender', attribute 'Kod': [facet 'maxLength'] The value '1234567890123' has a length of '13'; this "
       "exceeds the allowed maximum length of '12'.",
       "Элемент «Sender», атрибут «Kod»: значение «1234567890123» длиной 13 символов длиннее допустимых 12."},
      {"Element 'Specific_CadastralCost', attribute 'Unit': [facet 'enumeration'] The value '999' is not an element "
       "of the set {'003', '004'}.",
       "Элемент «Specific_CadastralCost», атрибут «Unit»: значения «999» нет в справочнике {'003', '004'}."},
      {"Element 'Specific_CadastralCost', attribute 'Value': 'abc' is not a valid value of the atomic type "
       "'xs:decimal'.",
       "Элемент «Specific_CadastralCost», атрибут «Value»: значение «abc» недопустимо для типа xs:decimal."},
      {"Element 'Extra': This element is not expected. Expected is ( Recipient ).",
       "Элемент «Extra»: элемент здесь не ожидается; ожидается: Recipient."},
      {"Element 'eDocument': Missing child element(s). Expected is one of ( Sender, Recipient ).",
       "Элемент «eDocument»: не хватает вложенных элементов; ожидается: Sender, Recipient."},
      {"Element 'Other': No matching global declaration available for the validation root.",
       "Элемент «Other»: корневой элемент документа не описан в схеме."},
      {"Element 'X': Some wording not known yet.", "Элемент «X»: Some wording not known yet."},
      {"Unknown message.", "Unknown message."},
  };
  // Each message is checked on its own, and the input is printed on failure to name the case.
  for (const auto& [in, out] : cases)
    EXPECT_EQ(xmltools::RussianSchemaMessage(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

}  // namespace
