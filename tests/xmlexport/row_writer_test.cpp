// The row writer's findings in the XML-export protocol and what it leaves
// of a row element.
#include <gtest/gtest.h>

#include "app/protocol.h"
#include "app/xml_paths.h"
#include "engine/address_twin.h"
#include "export_test_support.h"
#include "xmlexport/export_driver.h"

namespace {

using export_test::Doc;

using export_test::ProtocolFindings;

using RowWriter = export_test::ExportTest;

TEST_F(RowWriter, FindingsOfAnObjectRow) {
  Doc d({{QStringLiteral("Иное"), 1}});
  // Columns of ДОбъекты: 1 number, 2 type, 3 cost, 4 unit, 5 area, 6..13 window,
  // 14 address text, 15 coded address, 16 other location, 17 date, 18 group.
  d.Rows("ДОбъекты", {{"77:1:1", "Здание", "12,5", "Неизвестная", "12345678901234567890,5", "", "", "", "", "", "",
                       "", "", "", "", "", "32.01.2015", "Г1"}});
  xmlexport::XmlExportDriver driver(d.engine());
  platform::xml::Document doc = driver.BuildFd(3);
  const QStringList found = ProtocolFindings();
  const QString table = QStringLiteral("\"! Объекты недвижимости\" в разделе \"Иное\"");
  const QStringList expected = {
      "Ошибка: Некорректно заполнена таблица " + table +
          ". Значение \"32.01.2015\" поля \"! Дата, по состоянию на которую определена кадастровая стоимость ОН\" "
          "в строке 1 не соответствует формату даты.",
      "Ошибка: Некорректно заполнена таблица " + table +
          ". Не заполнено обязательное поле \"! Дата, по состоянию на которую определена кадастровая стоимость ОН\" в "
          "строке 1.",
      "Ошибка: Некорректно заполнена таблица " + table +
          ". Значение \"12345678901234567890.50\" поля \"! Площадь в кв.м (для сооружений и объектов незавершенного "
          "строительства 0)\" в строке 1 длиннее допустимого (20 знаков) и не сохранено в электронный документ.",
      // An unknown dictionary value of an optional column is told, not dropped silently.
      "Предупреждение: Возможно, некорректно заполнена таблица " + table +
          ". Значения поля \"Единицы платежа\" в строке 1 не является корректным и не сохранено в электронный документ.",
  };
  for (const QString& line : expected) EXPECT_TRUE(found.contains(line)) << line.toStdString() << "\n" << found.join("\n").toStdString();
  // The area refused as too long is not told again as not filled.
  EXPECT_TRUE(found.filter(QStringLiteral("Не заполнено обязательное поле \"! Площадь")).isEmpty())
      << found.join("\n").toStdString();
  const QString xml = doc.root().toXml();
  EXPECT_TRUE(xml.contains(QStringLiteral("<Specific_CadastralCost Value=\"12.5000\"/>"))) << xml.toStdString();
}

TEST_F(RowWriter, AttachmentsAndTheArchiveFolder) {
  struct Case {
    const char* name;
    bool replace;
    const char* folder;
    const char* path;
    const char* file;
    const char* written;  // the File attribute
    int warnings;
  };
  const Case cases[] = {
      {"replaced by the folder", true, "", "C:\\data\\a.pdf", "a.pdf", "Images", 0},
      {"folder of one letter", true, "I", "C:\\data\\a.pdf", "a.pdf", "I", 0},
      {"kept, folder in another case", false, "Images", "images", "a.PDF", "images", 0},
      {"kept, a full path", false, "Images", "C:/data", "a.pdf", "C:/data", 1},
      {"kept, a document format", false, "Images", "images", "a.doc", "images", 1},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    Doc d({{QStringLiteral("Индивидуальная"), 1}});
    d.Rows("ИОДокументы", {{c.path, c.file}});
    d.Set("XMLПутьЗаменить", c.replace ? "1" : "0").Set("XMLВложПапкаНов", c.folder);
    xmlexport::XmlExportDriver driver(d.engine());
    platform::xml::Document doc = driver.BuildFd(2);
    const platform::xml::Node file = Module1::FindXmlNodeByPath(
        doc.root(), QStringLiteral("FD_State_Cadastral_Valuation/Package/Appraise/Markets_Value/Applied_Documents/Applied_File"), 0);
    EXPECT_EQ(file.attribute(QStringLiteral("File")), QString::fromUtf8(c.written));
    EXPECT_EQ(file.attribute(QStringLiteral("Name")), QString::fromUtf8(c.file));
    EXPECT_EQ(Module1::iWarnCount, c.warnings);
  }
}

// Columns of СООбъекты: 1 number, 2 type, 3 area, 4..11 the type's window
// (9 land category, 10 permitted use), 12 address text, 13 coded address,
// 14 date, 15 factor, 16 group.
QStringList StatRow(const QString& number, const QString& type) {
  QStringList row(16);
  row[0] = number;
  row[1] = type;
  row[2] = QStringLiteral("100");
  row[13] = QStringLiteral("01.01.2015");
  row[15] = QStringLiteral("Г1");
  return row;
}

// The findings about the object table of the statistical tab.
QStringList ObjectTableFindings() {
  QStringList out;
  for (const QString& line : ProtocolFindings())
    if (line.contains(QStringLiteral("\"! Объекты недвижимости\" в разделе \"Статистическая\""))) out << line;
  return out;
}

const QString kObjects = QStringLiteral("\"! Объекты недвижимости\" в разделе \"Статистическая\"");

// A row whose type is not in its list, or missing, carries none of its
// values: the type is named as the cause, and no filled field is reported
// as not filled. A mandatory value missing from its list is named as such.
TEST_F(RowWriter, AValueNotInItsListIsNamedNeverTakenForAnEmptyField) {
  Doc d({{QStringLiteral("Статистическая"), 1}});
  QStringList parcel = StatRow("77:1:3", "Земельный участок");
  parcel[8] = QStringLiteral("Земли населенных пунктов");
  QStringList moon = StatRow("77:1:4", "Земельный участок");
  moon[8] = QStringLiteral("Земли луны");
  d.Rows("СООбъекты", {StatRow("77:1:1", "Дворец"), StatRow("77:1:2", ""), parcel, moon});
  xmlexport::XmlExportDriver driver(d.engine());
  driver.BuildFd(0);
  EXPECT_EQ(ObjectTableFindings(),
            (QStringList{"Ошибка: Некорректно заполнена таблица " + kObjects +
                             ". Значение \"Дворец\" поля \"! Вид объекта недвижимости\" отсутствует в справочнике "
                             "(строка 1), значения строки не сохранены в электронный документ.",
                         "Ошибка: Некорректно заполнена таблица " + kObjects +
                             ". Не заполнено обязательное поле \"! Вид объекта недвижимости\" в строке 2, значения "
                             "строки не сохранены в электронный документ.",
                         "Ошибка: Некорректно заполнена таблица " + kObjects +
                             ". Значение \"Земли луны\" поля \"! Наименование категории земель (для земельных "
                             "участков)\" отсутствует в справочнике (строка 4)."}));
}

// A text that stands for several codes of its dictionary: the first is
// written, and the protocol names every code it could stand for.
TEST_F(RowWriter, AnAmbiguousListTextIsNamedWithEveryCode) {
  Doc d({{QStringLiteral("Статистическая"), 1}});
  QStringList parcel = StatRow("77:1:1", "Земельный участок");
  parcel[8] = QStringLiteral("Земли населенных пунктов");
  parcel[9] = QStringLiteral("Для размещения административных зданий");
  QStringList other = parcel;
  other[0] = QStringLiteral("77:1:2");
  other[9] = QStringLiteral("Для индивидуальной жилой застройки");
  d.Rows("СООбъекты", {parcel, other});
  xmlexport::XmlExportDriver driver(d.engine());
  const QString xml = driver.BuildFd(0).root().toXml();
  EXPECT_TRUE(xml.contains(QStringLiteral("<Utilization Name=\"142002080000\"/>"))) << xml.toStdString();
  EXPECT_EQ(ObjectTableFindings(),
            QStringList{"Предупреждение: Возможно, некорректно заполнена таблица " + kObjects +
                        ". Значение \"Для размещения административных зданий\" поля \"Разрешенное использование "
                        "земельного участка по справочнику\" в строке 1: текст соответствует нескольким кодам "
                        "справочника: 142002080000, 143001010500; выгружен 142002080000."});
}

// The Location of a row is written from the coded address only when it
// describes the text shown beside it; otherwise from that text, without
// codes, and the protocol says so.
TEST_F(RowWriter, AnAddressIsWrittenOnlyWithTheCodesOfItsOwnText) {
  const QString& tula = export_test::kTula;
  const QString& tulaCoded = export_test::kTulaCoded;
  const QString moscow = QStringLiteral("Москва г, Тверская ул, 1");
  const QString noCodes = QStringLiteral("адрес без кодов: откройте его в окне адреса");
  struct Case {
    const char* name;
    QString shown, coded;
    bool codes;    // the Location carries the codes of Tula
    bool told;     // the protocol names the address
  };
  const Case cases[] = {
      {"chosen in the address window", tula, tulaCoded, true, false},
      {"pasted over an address, codes left beside it", moscow, tulaCoded, false, true},
      {"a text with no coded address", moscow, QString(), false, true},
      {"taken as text by a paste", moscow, engine::AddressWithoutCodes(moscow), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Doc d({{QStringLiteral("Статистическая"), 1}});
    QStringList row = StatRow("77:1:1", "Здание");
    row[11] = c.shown;
    row[12] = c.coded;
    d.Rows("СООбъекты", {row});
    xmlexport::XmlExportDriver driver(d.engine());
    const platform::xml::Document doc = driver.BuildFd(0);
    const platform::xml::Node location = Module1::FindXmlNodeByPath(
        doc.root(),
        QStringLiteral("FD_State_Cadastral_Valuation/Package/Appraise/Statistical_Modelling/"
                       "Group_Real_Estate_Modelling/Real_Estates/Real_Estate/Location"),
        0);
    ASSERT_TRUE(location) << doc.root().toXml().toStdString();
    // The texts of its elements: the codes, the postal index, "Иное".
    const QString texts = location.text();
    for (const char* tulaPart : export_test::kTulaCodes)
      EXPECT_EQ(texts.contains(QString::fromUtf8(tulaPart)), c.codes) << tulaPart;
    EXPECT_EQ(texts.contains(moscow), !c.codes) << location.toXml().toStdString();
    const QStringList found = ObjectTableFindings();
    EXPECT_EQ(found.filter(noCodes).size(), c.told ? 1 : 0) << found.join(u'\n').toStdString();
    if (c.told) {
      EXPECT_TRUE(found.contains("Предупреждение: Возможно, некорректно заполнена таблица " + kObjects +
                                 ". Значение \"" + moscow + "\" поля \"! Местоположение объекта\" в строке 1 - " +
                                 noCodes + "."))
          << found.join(u'\n').toStdString();
    }
  }
}

}  // namespace
