// The StdCostDocument of whole documents: every complete document validates
// against the official schema, in both encodings, with its districts and
// quarters grouped into branches by their numbers.
#include <gtest/gtest.h>

#include "app/protocol.h"
#include "export_test_support.h"
#include "platform/program_folder.h"
#include "app/xml_paths.h"
#include "platform/xml.h"
#include "xmlexport/export_driver.h"

namespace {

using export_test::Doc;
using platform::xml::Encoding;

// Two districts and three quarters, two of the quarters in district 01 of
// okrug 77 (the district of the first district tab).
void FillComplete(Doc& d) {
  d.Set("ТЛОКод", "77-001").Set("ТЛОНаименование", "ГБУ \"Центр оценки\" & Co").Set("ТЛОДатаВыгрузки", "24.01.2013");
  d.Set("ТЛОФИО", "Иванов Иван").Set("ТЛПКод", "051109077000").Set("ТЛПНаименование", "Управление");
  d.Set("ТЛДатаОпределения", "01.01.2013").Set("ТЛДокУстанНомер", "15-п").Set("ТЛДокУстанДата", "2013-01-20");
  d.Set("ТЛКадОбщОкруг", "77");
  d.Set("Рокруг", "77", 1).Set("Ррайон", "01", 1).Set("Рокруг", "77", 2).Set("Ррайон", "02", 2);
  d.Rows("Робъекты", {{"77:01:0000000:1", "12,5", "Квадратный метр", "1 234 567,891", "383"},
                      {"77:01:0000000:2", "7", "", "100", ""}}, 1);
  d.Rows("Робъекты", {{"77:02:0000000:9", "3,33333", "055", "9000", "383 - Рубль"}}, 2);
  const char* quarters[][3] = {{"77", "01", "77:01:0001001"}, {"77", "01", "77:01:0001002"}, {"77", "03", "77:03:0003001"}};
  for (int n = 1; n <= 3; ++n) {
    d.Set("Кокруг", quarters[n - 1][0], n).Set("Крайон", quarters[n - 1][1], n).Set("Кквартал", quarters[n - 1][2], n);
    d.Rows("Кобъекты", {{QStringLiteral("%1:%2").arg(quarters[n - 1][2]).arg(n), "1,5", "", "150", ""},
                        {QStringLiteral("%1:%2").arg(quarters[n - 1][2]).arg(n + 10), "2", "", "200", ""}},
           n);
  }
}

Doc CompleteDoc() {
  Doc d({{QStringLiteral("Район"), 2}, {QStringLiteral("Квартал"), 3}});
  FillComplete(d);
  return d;
}

using StdExport = export_test::ExportTest;

TEST_F(StdExport, CompleteDocumentValidatesInBothEncodings) {
  Doc d = CompleteDoc();
  xmlexport::XmlExportDriver driver(d.engine());
  platform::xml::Document doc = driver.BuildStd();
  EXPECT_EQ(Module1::iErrCount, 0);
  for (Encoding enc : {Encoding::Utf8, Encoding::Windows1251}) {
    const QByteArray bytes = doc.serialize(enc);
    EXPECT_EQ(export_test::SchemaErrors(bytes), QString()) << bytes.left(3000).toStdString();
  }
  // Kept beside the program for a look with other tools (xmllint --schema).
  EXPECT_TRUE(doc.save(platform::joinPath(platform::programFolder(), QStringLiteral("COST_complete.xml")), Encoding::Utf8));
  const QByteArray cp1251 = doc.serialize(Encoding::Windows1251);
  EXPECT_TRUE(cp1251.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
}
// The recipient is picked from the list of the registry's offices: the file
// carries the office's code, whichever form of the entry the field shows.
TEST_F(StdExport, RecipientIsWrittenAsTheCodeOfItsEntry) {
  const QString adygea = QStringLiteral(
      "Управление Федеральной службы государственной регистрации, кадастра и картографии по Республике Адыгея");
  const QString code = QStringLiteral("051309001000");
  struct Case {
    QString shown;
    QString kod;  // "": not written, and told
  };
  const Case cases[] = {
      {adygea, code},
      {code, code},
      {code + QStringLiteral(" - ") + adygea, code},
      {adygea.toUpper() + QStringLiteral(" (") + code + u')', code},
      {QStringLiteral("Адыгея"), QString()},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.shown.toStdString());
    Doc d = CompleteDoc();
    d.Set("ТЛПКод", c.shown);
    xmlexport::XmlExportDriver driver(d.engine());
    platform::xml::Document doc = driver.BuildStd();
    const platform::xml::Node recipient =
        Module1::FindXmlNodeByPath(doc.root(), QStringLiteral("LandValuation/eDocument/Recipient"), 0);
    ASSERT_TRUE(recipient);
    EXPECT_EQ(recipient.hasAttribute(QStringLiteral("Kod")), !c.kod.isEmpty());
    EXPECT_EQ(recipient.attribute(QStringLiteral("Kod")), c.kod);
    EXPECT_EQ(export_test::SchemaErrors(doc.serialize(Encoding::Utf8)), QString());
    EXPECT_EQ(Module1::iErrCount, 0);
    EXPECT_EQ(Module1::iWarnCount, c.kod.isEmpty() ? 1 : 0);
    if (c.kod.isEmpty())
      EXPECT_TRUE(export_test::ProtocolFindings().contains(
          QStringLiteral("Предупреждение: Возможно, некорректно заполнено поле \"Код организации получателя\" в "
                         "разделе \"Титульный\". Значение \"Адыгея\" не найдено в справочнике и не сохранено в "
                         "электронный документ.")))
          << export_test::ProtocolFindings().join(u'\n').toStdString();
  }
}

// Without a recipient the protocol names what each of its fields lacks: a
// value the registry's list does not hold is quoted, not called empty.
TEST_F(StdExport, NoRecipientNamesWhatItsFieldsLack) {
  const QString none = QStringLiteral("Предупреждение: Возможно, некорректно заполнен раздел \"Титульный\". Не указан "
                                      "получатель электронного документа: ");
  struct Case {
    const char* kod;
    const char* name;
    QString told;  // "": no such finding
  };
  const Case cases[] = {
      {"", "", none + "не заполнены поля \"Код организации получателя\", \"Наименование организации получателя\"."},
      {"ЗКП Москвы", "",
       none + "значение \"ЗКП Москвы\" поля \"Код организации получателя\" не найдено в справочнике, не заполнено "
              "поле \"Наименование организации получателя\"."},
      {"ЗКП Москвы", "Управление", QString()},
      {"051109077000", "", QString()},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.kod);
    Doc d = CompleteDoc();
    d.Set("ТЛПКод", c.kod).Set("ТЛПНаименование", c.name);
    xmlexport::XmlExportDriver driver(d.engine());
    const platform::xml::Document doc = driver.BuildStd();
    const QStringList found = export_test::ProtocolFindings().filter(QStringLiteral("Не указан получатель"));
    EXPECT_EQ(found, c.told.isEmpty() ? QStringList() : QStringList{c.told}) << found.join(u'\n').toStdString();
  }
}

// Texts longer than the schema allows are cut to its length, as ever, and
// each cut is named with its field or column and row and what it lost.
TEST_F(StdExport, EachTextCutToItsLengthIsNamed) {
  const QString number40 = QStringLiteral("77:01:0000000:") + QString(26, u'1');
  struct Case {
    const char* key;    // a field, or the grid of parcels
    QString kept;       // as long as the schema allows
    QString tail;       // cut off
    const char* where;  // the finding up to "Значение"
  };
  const Case cases[] = {
      {"ТЛОНаименование", QString(255, u'Ц'), QStringLiteral(" и партнеры"),
       "поле \"! Наименование организации отправителя\" в разделе \"Титульный\""},
      {"ТЛОФИО", QString(100, u'Ф'), QStringLiteral(" Оглы"),
       "поле \"Фамилия, Имя, Отчество отправителя\" в разделе \"Титульный\""},
      {"ТЛОЭПочта", QString(55, u'a') + QStringLiteral("@x.ru"), QStringLiteral("1"),
       "поле \"Адрес электронной почты отправителя\" в разделе \"Титульный\""},
      {"ТЛОДолжность", QString(50, u'Д'), QStringLiteral("!"),
       "поле \"Должность отправителя\" в разделе \"Титульный\""},
      {"ТЛОТелефон", QString(31, u'8') + QStringLiteral("+7 (4872) 765-43-21"), QStringLiteral(" факс"),
       "поле \"Телефон отправителя\" в разделе \"Титульный\""},
      {"ТЛОКод", QStringLiteral("123456789012"), QStringLiteral("3"),
       "поле \"Код организации отправителя\" в разделе \"Титульный\""},
      // Boxes of 45 and 100 characters: a longer text reaches the export whole.
      {"ТЛДокУстанНомер", QString(45, u'№'), QStringLiteral("-п"),
       "поле \"Номер документа, устанавливающего данный показатель\" в разделе \"Титульный\""},
      {"ТЛДокУстанНаим", QString(100, u'Н'), QStringLiteral(" и прочее"),
       "поле \"Наименование документа, удостоверяющего оценку\" в разделе \"Титульный\""},
      // Cut, the number of row 2 equals the number of row 1.
      {"Робъекты", number40, QStringLiteral("2222"),
       "таблица \"! Объекты недвижимости\" в разделе \"Район\". Значение поля \"! Кадастровый номер объекта "
       "недвижимости\" в строке 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetUp();
    Doc d({{QStringLiteral("Район"), 1}});
    d.Set("ТЛОКод", "77-001").Set("ТЛОНаименование", "ГБУ").Set("ТЛОДатаВыгрузки", "24.01.2013");
    d.Set("ТЛПНаименование", "Управление").Set("Рокруг", "77").Set("Ррайон", "01");
    const bool grid = QString::fromUtf8(c.key) == QStringLiteral("Робъекты");
    if (grid)
      d.Rows("Робъекты", {{number40, "1", "", "100", ""}, {c.kept + c.tail, "2", "", "200", ""}});
    else
      d.Set(c.key, c.kept + c.tail).Rows("Робъекты", {{"77:01:0000000:1", "1", "", "100", ""}});
    xmlexport::XmlExportDriver driver(d.engine());
    const platform::xml::Document doc = driver.BuildStd();
    EXPECT_EQ(export_test::SchemaErrors(doc.serialize(Encoding::Utf8)), QString());
    const QString written =
        grid ? Module1::FindXmlNodeByPath(doc.root(), QStringLiteral("LandValuation/Package/Federal/Cadastral_Regions/"
                                                                     "Cadastral_Region/Cadastral_Districts/"
                                                                     "Cadastral_District/Parcels/Parcel"), 1)
                   .attribute(QStringLiteral("CadastralNumber"))
             : doc.serialize(Encoding::Utf8).contains(u'"' + c.kept.toUtf8() + u'"') ? c.kept : QString();
    EXPECT_EQ(written, c.kept);
    const QString finding = QStringLiteral("Предупреждение: Возможно, некорректно заполнен") +
                            (grid ? QStringLiteral("а ") : QStringLiteral("о ")) + QString::fromUtf8(c.where) +
                            (grid ? QString() : QStringLiteral(". Значение")) +
                            QStringLiteral(" длиннее допустимого (%1 знаков) и сохранено в электронный документ "
                                           "первыми %1 знаками, без окончания \"")
                                .arg(c.kept.size()) +
                            c.tail + QStringLiteral("\".");
    EXPECT_EQ(export_test::ProtocolFindings(), QStringList{finding});
  }
}

// A text is cut by its characters as the schema counts them, code points:
// a character outside the basic plane counts once and is never split, and
// the end cut off is quoted as it was.
TEST_F(StdExport, ATextIsCutByItsCharacters) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two UTF-16 units
  const QString number39 = QStringLiteral("77:01:0000000:") + QString(25, u'1');
  struct Case {
    const char* how;
    QString number;
    QString kept;
    QString lost;  // "": not cut, nothing told
  };
  const Case cases[] = {
      {"the 40th character outside the plane", number39 + smile, number39 + smile, QString()},
      {"cut after it", number39 + smile + QStringLiteral("7"), number39 + smile, QStringLiteral("7")},
      {"cut before it", number39 + QStringLiteral("7") + smile, number39 + QStringLiteral("7"), smile},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.how);
    Doc d({{QStringLiteral("Район"), 1}});
    d.Set("ТЛОКод", "77-001").Set("ТЛОНаименование", "ГБУ").Set("ТЛОДатаВыгрузки", "24.01.2013");
    d.Set("ТЛПНаименование", "Управление").Set("Рокруг", "77").Set("Ррайон", "01");
    d.Rows("Робъекты", {{c.number, "1", "", "100", ""}});
    xmlexport::XmlExportDriver driver(d.engine());
    // The findings as told, before the protocol's code page turns a
    // character outside it into "?".
    std::vector<xmlexport::Finding> held;
    driver.globals.held = &held;
    const platform::xml::Document doc = driver.BuildStd();
    QStringList found;
    for (const xmlexport::Finding& f : held) found << f.text;
    const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("COST_cut.xml"));
    ASSERT_TRUE(doc.save(path, Encoding::Utf8));
    EXPECT_EQ(export_test::XmllintErrors(path), QString());
    EXPECT_EQ(export_test::SchemaErrors(doc.serialize(Encoding::Utf8)), QString());
    EXPECT_EQ(Module1::FindXmlNodeByPath(doc.root(), QStringLiteral("LandValuation/Package/Federal/Cadastral_Regions/"
                                                                    "Cadastral_Region/Cadastral_Districts/"
                                                                    "Cadastral_District/Parcels/Parcel"), 0)
                  .attribute(QStringLiteral("CadastralNumber")),
              c.kept);
    const QStringList told =
        c.lost.isEmpty()
            ? QStringList()
            : QStringList{QStringLiteral("Возможно, некорректно заполнена таблица \"! Объекты "
                                         "недвижимости\" в разделе \"Район\". Значение поля \"! Кадастровый номер "
                                         "объекта недвижимости\" в строке 1 длиннее допустимого (40 знаков) и "
                                         "сохранено в электронный документ первыми 40 знаками, без окончания \"") +
                          c.lost + u'"'};
    EXPECT_EQ(found, told);
  }
}

// A quarter's number longer than the schema allows is cut as other texts
// are, and named by its field.
TEST_F(StdExport, ALongQuarterNumberIsNamedByItsField) {
  Doc d = CompleteDoc();
  const QString kept = QStringLiteral("77:03:0003001") + QString(27, u'0');
  d.Set("Кквартал", kept + QStringLiteral("-й"), 3);
  xmlexport::XmlExportDriver driver(d.engine());
  const platform::xml::Document doc = driver.BuildStd();
  EXPECT_EQ(export_test::SchemaErrors(doc.serialize(Encoding::Utf8)), QString());
  EXPECT_TRUE(doc.serialize(Encoding::Utf8).contains("CadastralNumber=\"" + kept.toUtf8() + '"'));
  EXPECT_EQ(export_test::ProtocolFindings(),
            QStringList{QStringLiteral("Предупреждение: Возможно, некорректно заполнено поле \"Кадастровый квартал\" "
                                       "в разделе \"Квартал (3)\". Значение длиннее допустимого (40 знаков) и сохранено "
                                       "в электронный документ первыми 40 знаками, без окончания \"-й\".")});
}

const QString kCostPath = QStringLiteral(
    "LandValuation/Package/Federal/Cadastral_Regions/Cadastral_Region/Cadastral_Districts/Cadastral_District/Parcels/"
    "Parcel/Ground_Payments/CadastralCost");

// The first district's parcels with the given cost texts, exported: the
// Value of each parcel's cost, "" when it has none.
QStringList ExportedCosts(Doc& d, const QStringList& costs, QByteArray* bytes = nullptr) {
  std::vector<QStringList> rows;
  for (int i = 0; i < costs.size(); ++i)
    rows.push_back({QStringLiteral("77:01:0000000:%1").arg(i + 1), "1", "", costs.at(i), ""});
  d.Rows("Робъекты", rows, 1);
  xmlexport::XmlExportDriver driver(d.engine());
  platform::xml::Document doc = driver.BuildStd();
  if (bytes) *bytes = doc.serialize(Encoding::Utf8);
  QStringList values;
  for (int i = 0; i < costs.size(); ++i)
    values << Module1::FindXmlNodeByPath(doc.root(), kCostPath, i).attribute(QStringLiteral("Value"));
  return values;
}

// Every cost the schema allows is written with all its digits; a minus as
// Word writes it stays a minus; a number is read as the window reads it.
TEST_F(StdExport, CostsAreWrittenAsTheWindowReadsThem) {
  const struct {
    const char* text;  // as the cell holds it
    const char* value;
  } cases[] = {
      {"123456789012345.6789", "123456789012345.6789"},
      {"99999999999999,9999", "99999999999999.9999"},
      {"12345678901234.5678", "12345678901234.5678"},
      {"1234567890123,4567", "1234567890123.4567"},
      {"9999999999999999,9999", "9999999999999999.9999"},  // 16 whole digits: 20 in all
      {"\u22125", "-5.0000"},
      {"\u20135", "-5.0000"},
      {"1e5", "100000.0000"},
      {"7 ,5", "7.5000"},
  };
  QStringList costs;
  QStringList want;
  for (const auto& c : cases) {
    costs << QString::fromUtf8(c.text);
    want << QString::fromUtf8(c.value);
  }
  Doc d = CompleteDoc();
  QByteArray bytes;
  EXPECT_EQ(ExportedCosts(d, costs, &bytes), want);
  EXPECT_EQ(Module1::iErrCount, 0) << export_test::ProtocolFindings().join(u'\n').toStdString();
  EXPECT_EQ(Module1::iWarnCount, 0) << export_test::ProtocolFindings().join(u'\n').toStdString();
  EXPECT_EQ(export_test::SchemaErrors(bytes), QString());
}

// A cost text that begins with no number, or one of more digits than the
// schema takes, is named once, and never as a field left empty.
TEST_F(StdExport, ACostNotWrittenIsNamedOnce) {
  Doc d = CompleteDoc();
  EXPECT_EQ(ExportedCosts(d, {"abc", "1234567890123456789,12", "5"}), (QStringList{"", "", "5.0000"}));
  const QString table = QStringLiteral("Некорректно заполнена таблица \"! Объекты недвижимости\" в разделе \"Район\". ");
  const QStringList want = {
      "Ошибка: " + table + "Значение \"abc\" поля \"! Кадастровая стоимость\" в строке 1 не является числом и не "
          "сохранено в электронный документ.",
      "Ошибка: " + table + "Значение \"1234567890123456789.1200\" поля \"! Кадастровая стоимость\" в строке 2 "
          "длиннее допустимого (20 знаков) и не сохранено в электронный документ.",
  };
  EXPECT_EQ(export_test::ProtocolFindings().filter(QStringLiteral("Кадастровая стоимость\"")), want);
}

// A cost text that reads as 0 but holds more is named as "abc" is, and
// nothing is written for it; a zero, also with a unit after it, is written as
// 0, the unit named as a text read in part.
TEST_F(StdExport, AZeroThatHoldsMoreIsNamed) {
  const struct {
    const char* text;
    const char* value;  // "" when named
  } cases[] = {
      {"0 руб. 50 коп.", ""}, {"0x10", ""}, {"0", "0.0000"}, {"0,00", "0.0000"}, {"0 руб.", "0.0000"},
  };
  QStringList costs;
  QStringList values;
  QStringList named;
  const QString table = QStringLiteral("Некорректно заполнена таблица \"! Объекты недвижимости\" в разделе \"Район\". ");
  for (const auto& c : cases) {
    costs << QString::fromUtf8(c.text);
    values << QString::fromUtf8(c.value);
    if (values.back().isEmpty())
      named << "Ошибка: " + table + "Значение \"" + costs.back() + "\" поля \"! Кадастровая стоимость\" в строке " +
                   QString::number(costs.size()) + " не является числом и не сохранено в электронный документ.";
  }
  named << "Предупреждение: Возможно, некорректно заполнена таблица \"! Объекты недвижимости\" в разделе \"Район\". "
           "Значение \"0 руб.\" поля \"! Кадастровая стоимость\" в строке 5 прочитано как число не полностью и "
           "сохранено в электронный документ как \"0.0000\".";
  Doc d = CompleteDoc();
  EXPECT_EQ(ExportedCosts(d, costs), values);
  EXPECT_EQ(export_test::ProtocolFindings().filter(QStringLiteral("Кадастровая стоимость\"")), named);
}

// A cost read from only the start of its text (as a file, a paste or a copy
// of rows of another locale leaves it) is written as it reads and named with
// its row, its text and what was written; a text read whole is not named. A
// field with a number format is named so too.
TEST_F(StdExport, ANumberReadInPartIsNamed) {
  const struct {
    const char* text;
    const char* value;
    bool named;
  } cases[] = {
      {"1,234,567.89", "1.2340", true}, {"1.234.567,89", "1.2340", true},       {"15 руб. 50 коп.", "15.0000", true},
      {"12 345,5 р", "12345.5000", true}, {"1 234 567,89", "1234567.8900", false}, {"7 ,5", "7.5000", false},
      {"100", "100.0000", false},
  };
  QStringList costs;
  QStringList values;
  QStringList named;
  for (const auto& c : cases) {
    costs << QString::fromUtf8(c.text);
    values << QString::fromUtf8(c.value);
    if (c.named)
      named << "Предупреждение: Возможно, некорректно заполнена таблица \"! Объекты недвижимости\" в разделе "
               "\"Район\". Значение \"" + costs.back() + "\" поля \"! Кадастровая стоимость\" в строке " +
                   QString::number(costs.size()) + " прочитано как число не полностью и сохранено в электронный "
                   "документ как \"" + values.back() + "\".";
  }
  Doc d = CompleteDoc();
  const int number = d.engine().НомерЗакладки(QStringLiteral("ТЛДокУстанНомер"));
  d.engine().fields[static_cast<size_t>(number)].sOkr = QStringLiteral("-2");
  d.Set("ТЛДокУстанНомер", "15 п");
  EXPECT_EQ(ExportedCosts(d, costs), values);
  EXPECT_EQ(export_test::ProtocolFindings().filter(QStringLiteral("Кадастровая стоимость\"")), named);
  EXPECT_TRUE(export_test::ProtocolFindings().contains(
      "Предупреждение: Возможно, некорректно заполнено поле \"" + d.engine().fields[static_cast<size_t>(number)].sC +
      "\" в разделе \"Титульный\". Значение \"15 п\" прочитано как число не полностью и сохранено в электронный "
      "документ как \"15\"."))
      << export_test::ProtocolFindings().join(u'\n').toStdString();
}

TEST_F(StdExport, WithoutDistrictsTheProtocolSaysSo) {
  Doc d;
  d.Set("ТЛОНаименование", "Отправитель");
  xmlexport::XmlExportDriver driver(d.engine());
  driver.BuildStd();
  EXPECT_TRUE(export_test::ProtocolFindings().contains(
      QStringLiteral("Ошибка: В документе нет ни одного раздела \"Район\" или \"Квартал\": электронный документ по "
                     "схеме STD_Cadastral_Cost.xsd не содержит сведений о кадастровой стоимости.")))
      << export_test::ProtocolFindings().join(u'\n').toStdString();
}

}  // namespace
