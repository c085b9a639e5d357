// The row writer's findings in the XML-export protocol and what it leaves
// of a row element.
#include <gtest/gtest.h>

#include "app/protocol.h"
#include "app/xml_paths.h"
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
  d.Rows("ДОбъекты", {{"77:1:1", "Здание", "12,5", "Неизвестная", "1234567890123456789,5", "", "", "", "", "", "",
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
          ". Значение \"1234567890123456789.50\" поля \"! Площадь в кв.м (для сооружений и объектов незавершенного "
          "строительства 0)\" в строке 1 длиннее допустимого (20 знаков) и не сохранено в электронный документ.",
      "Ошибка: Некорректно заполнена таблица " + table +
          ". Не заполнено обязательное поле \"! Площадь в кв.м (для сооружений и объектов незавершенного "
          "строительства 0)\" в строке 1.",
      // An unknown dictionary value of an optional column is told, not dropped silently.
      "Предупреждение: Возможно, некорректно заполнена таблица " + table +
          ". Значения поля \"Единицы платежа\" в строке 1 не является корректным и не сохранено в электронный документ.",
  };
  for (const QString& line : expected) EXPECT_TRUE(found.contains(line)) << line.toStdString() << "\n" << found.join("\n").toStdString();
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

}  // namespace
