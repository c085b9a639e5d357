// The FdGkoDocument of each kind of valuation: its branch under
// Package/Appraise, the instances of repeated sections, rows below the rows
// of another grid, and nothing that no descriptor path names.
#include <gtest/gtest.h>

#include <set>

#include "app/protocol.h"
#include "app/xml_paths.h"
#include "export_test_support.h"
#include "xmlexport/export_driver.h"

namespace {

using export_test::Doc;
using platform::xml::Node;

// Builds the document each test here starts from. Each pair gives a section and its number of
// instances, so the statistical and factor sections come twice and the others once. Set and Rows
// take an optional 1-based instance number for the field or grid they fill.
Doc FilledDoc() {
  Doc d({{QStringLiteral("Факторы"), 2}, {QStringLiteral("Статистическая"), 2}, {QStringLiteral("Установление"), 1},
         {QStringLiteral("Индивидуальная"), 1}, {QStringLiteral("Иное"), 1}, {QStringLiteral("Отчет"), 1}});
  d.Rows("ОИСубъекты", {{"Москва"}});
  d.Set("ОИДатаДоговора", "01.02.2015").Set("ОИНомерДоговора", "7").Set("ОИЗаказчикИмя", "Заказчик");
  // The second group has an empty name. The statistical instances below name Г1 and Г2 in turn.
  d.Rows("ГОГруппы", {{"Г1", "Жильё"}, {"Г2", ""}});
  d.Set("ФИдентификатор", "Ф1", 1).Set("ФНазвание", "Площадь", 1).Set("ФТип", "Количественный", 1);
  d.Set("ФИдентификатор", "Ф2", 2).Set("ФНазвание", "Район", 2).Set("ФТип", "Качественный", 2);
  // Only the qualitative factor Ф2 (instance 2) gets a dictionary: code 1 for Центр and code 2 for
  // Окраина.
  d.Rows("ФКачественный", {{"1", "Центр"}, {"2", "Окраина"}}, 2);
  // Both statistical instances get the same two objects and factor rows. Instance n is bound to
  // group Гn, so kind 0 must show ID_Group Г2 on its second group element.
  for (int n = 1; n <= 2; ++n) {
    d.Set("СОГруппа", QStringLiteral("Г%1").arg(n), n).Set("СОМодель", "y = a * x", n);
    // The area "100,5" and the date "01.01.2015" come back in the file as 100.50 and 2015-01-01.
    d.Rows("СООбъекты", {{"77:01:1:1", "Здание", "100,5", "", "Жилой дом", "", "", "", "", "", "", "", "", "01.01.2015", "", "Г1"},
                         {"77:01:1:2", "Здание", "50", "", "Склад", "", "", "", "", "", "", "", "", "01.01.2015", "", "Г1"}},
           n);
    // The first column is the row number of an object in СООбъекты. Object 2 gets one factor row
    // and object 1 gets two, and "2 (Окраина)" must be written as code 2 from Ф2's dictionary.
    d.Rows("СООбъектФактор", {{"2", "Ф2", "2 (Окраина)", "", ""}, {"1", "Ф1", "", "100", "100"}, {"1", "Ф2", "1", "", ""}}, n);
    d.Rows("СОФакторы", {{"Ф1", "", "0,5"}}, n);
  }
  d.Rows("УСОбъекты", {{"77:02:1:1", "Помещение", "10", "", "", "", "", "Квартира", "", "", "", "", "", "", "", "01.01.2015", "Г2"}});
  return d;
}

// Gathers every element path the descriptors can yield: each field's sXML and each path in a
// column's sXMLT, with a trailing attribute step cut off, plus every ancestor of that path.
std::set<QString> DescriptorElementPaths(engine::FormEngine& e) {
  std::set<QString> paths;
  auto add = [&](QString p) {
    // Only the last "/@" is cut, so "A/B/@x" becomes "A/B" before its ancestors are added.
    const qsizetype at = p.lastIndexOf(QStringLiteral("/@"));
    if (at >= 0) p = p.left(at);
    while (!p.isEmpty()) {
      paths.insert(p);
      // With no slash left, lastIndexOf gives -1, which is clamped to 0, so left(0) empties p and
      // ends the loop after the top element. For example, "A/B" inserts "A/B" and then "A".
      p = p.left(std::max<qsizetype>(p.lastIndexOf(u'/'), 0));
    }
  };
  for (const auto& f : e.fields) add(f.sXML);
  for (const auto& c : e.columns)
    for (const QString& p : c.sXMLT.split(u' ', Qt::SkipEmptyParts)) add(p);
  return paths;
}

// Walks the tree depth first, parents before children, appending the path of each element and
// skipping text and other non-element nodes.
void CollectPaths(Node n, std::vector<QString>& out) {
  for (Node c = n.firstChild(); c; c = c.nextSibling())
    if (c.isElement()) {
      out.push_back(Module1::GetXmlNodePath(c));
      CollectPaths(c, out);
    }
}

using FdExport = export_test::ExportTest;

// For each of the five kinds, BuildFd must put exactly one branch under Appraise and must write no
// element whose path the descriptors do not yield.
TEST_F(FdExport, EachKindHasItsBranchAndOnlyDescriptorElements) {
  Doc d = FilledDoc();
  xmlexport::XmlExportDriver driver(d.engine());
  const std::set<QString> known = DescriptorElementPaths(d.engine());
  // Indexed by kind: BuildFd(0) must give Statistical_Modelling and BuildFd(4) must give
  // Markets_Value_v2.
  const char* branches[] = {"Statistical_Modelling", "Valuation", "Markets_Value", "Other", "Markets_Value_v2"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    platform::xml::Document doc = driver.BuildFd(k);
    ASSERT_FALSE(doc.isNull());
    // The last argument is the 0-based occurrence of the path to return.
    Node appraise = Module1::FindXmlNodeByPath(doc.root(), QStringLiteral("FD_State_Cadastral_Valuation/Package/Appraise"), 0);
    ASSERT_TRUE(appraise);
    const std::vector<Node> kids = appraise.childElements();
    ASSERT_EQ(kids.size(), 1u);
    EXPECT_EQ(kids[0].name(), QString::fromUtf8(branches[k]));
    std::vector<QString> paths;
    // Starting from the document node rather than the root puts the root element's own path into
    // the check as well.
    CollectPaths(doc.documentNode(), paths);
    for (const QString& p : paths)
      if (!p.contains(QStringLiteral("/Location/"))) {
        EXPECT_TRUE(known.count(p)) << p.toStdString();
      }
  }
}

// Uses kind 0 with FilledDoc's two statistical and two factor instances, where each instance must
// become one element of its repeated section.
TEST_F(FdExport, RepeatedSectionsAndRowsBelowRows) {
  Doc d = FilledDoc();
  xmlexport::XmlExportDriver driver(d.engine());
  platform::xml::Document doc = driver.BuildFd(0);
  const QString xml = doc.root().toXml();
  const QString sm = QStringLiteral("FD_State_Cadastral_Valuation/Package/Appraise/Statistical_Modelling/Group_Real_Estate_Modelling");
  // One group element per statistical tab, one factor per factor tab.
  EXPECT_TRUE(Module1::FindXmlNodeByPath(doc.root(), sm, 1));
  // Occurrence 2 must be absent, so the two instances yield exactly two group elements.
  EXPECT_FALSE(Module1::FindXmlNodeByPath(doc.root(), sm, 2));
  EXPECT_EQ(Module1::FindXmlNodeByPath(doc.root(), sm, 1).attribute(QStringLiteral("ID_Group")), QStringLiteral("Г2"));
  const QString ef = QStringLiteral("FD_State_Cadastral_Valuation/Package/Evaluative_Factors/Evaluative_Factor");
  // Factor elements follow the instance order, so the second one carries Ф2.
  EXPECT_EQ(Module1::FindXmlNodeByPath(doc.root(), ef, 1).attribute(QStringLiteral("Id_Factor")), QStringLiteral("Ф2"));
  EXPECT_FALSE(Module1::FindXmlNodeByPath(doc.root(), ef, 2));
  // The factor rows go to the objects their first column names, the
  // qualitative value as its code in the factor's own dictionary.
  Node first = Module1::FindXmlNodeByPath(doc.root(), sm + QStringLiteral("/Real_Estates/Real_Estate"), 0);
  // The first two Real_Estate occurrences stand for the objects of rows 1 and 2, as the factor
  // counts below show.
  Node second = Module1::FindXmlNodeByPath(doc.root(), sm + QStringLiteral("/Real_Estates/Real_Estate"), 1);
  ASSERT_TRUE(first && second);
  // The factor list is the last child of an object element.
  EXPECT_EQ(first.childElements().back().name(), QStringLiteral("Evaluative_Factors"));
  // Object 1 is named by two factor rows and object 2 by one.
  EXPECT_EQ(first.childElements().back().childElements().size(), 2u);
  EXPECT_EQ(second.childElements().back().childElements().size(), 1u);
  EXPECT_TRUE(second.toXml().contains(QStringLiteral("<Qualitative_Id>2</Qualitative_Id>"))) << second.toXml().toStdString();
  // The decimal comma becomes a point with two decimals, so "100,5" is written as 100.50.
  EXPECT_TRUE(first.toXml().contains(QStringLiteral("<Area>100.50</Area>")));
  EXPECT_TRUE(first.toXml().contains(QStringLiteral("<Date_valuation>2015-01-01</Date_valuation>")));
  // A building carries its purpose, no permitted use of land.
  EXPECT_TRUE(first.toXml().contains(QStringLiteral("<Formalized_Building>Жилой дом</Formalized_Building>")));
  EXPECT_FALSE(first.toXml().contains(QStringLiteral("Utilization")));
}

// Exporting rebuilds the factor entries of the engine's dictionary. An entry left from elsewhere
// is removed, and only the entries of this document's factors are added back.
TEST_F(FdExport, FactorDictionariesAreRebuiltForEachExport) {
  Doc d = FilledDoc();
  auto& e = d.engine();
  // Left over from another document.
  e.dictionary.push_back({QStringLiteral("dFactor"), QStringLiteral("Ф9"), QStringLiteral("Ф9 (старый)"), QString()});
  xmlexport::XmlExportDriver driver(e);
  driver.BuildFd(0);
  int stale = 0;
  // Each bool adds 0 or 1, counting the entries whose XML code is still Ф9.
  for (const auto& entry : e.dictionary) stale += entry.sKodXML == QStringLiteral("Ф9");
  EXPECT_EQ(stale, 0);
  // The size must be iSprMax + 1 plus four rebuilt entries: Ф1, Ф2 and the two qualitative values
  // Центр and Окраина.
  EXPECT_EQ(static_cast<int>(e.dictionary.size()), e.iSprMax + 1 + 4);  // two factors, two values
}

// "Тип фактора" is picked from its list; the file carries the entry's code.
TEST_F(FdExport, FactorTypeIsWrittenAsItsCode) {
  Doc d = FilledDoc();
  const QString ef = QStringLiteral("FD_State_Cadastral_Valuation/Package/Evaluative_Factors/Evaluative_Factor");
  {
    // The inner block ends this driver before the same engine gets a second one.
    xmlexport::XmlExportDriver driver(d.engine());
    platform::xml::Document doc = driver.BuildFd(0);
    // Ф1 is Количественный and must get Type 2; Ф2 is Качественный and must get Type 1.
    EXPECT_EQ(Module1::FindXmlNodeByPath(doc.root(), ef, 0).attribute(QStringLiteral("Type")), QStringLiteral("2"));
    EXPECT_EQ(Module1::FindXmlNodeByPath(doc.root(), ef, 1).attribute(QStringLiteral("Type")), QStringLiteral("1"));
  }
  // A value the list does not know is an error of this mandatory field, never written.
  SetUp();
  // Gives instance 1's type a text the list lacks, while Ф2 keeps a valid one.
  d.Set("ФТип", "Хорошее", 1);
  xmlexport::XmlExportDriver driver(d.engine());
  platform::xml::Document doc = driver.BuildFd(0);
  EXPECT_FALSE(doc.root().toXml().contains(QStringLiteral("Хорошее")));
  EXPECT_TRUE(export_test::ProtocolFindings().contains(
      QStringLiteral("Ошибка: Некорректно заполнено поле \"! Тип фактора\" в разделе \"Факторы\". Значение "
                     "\"Хорошее\" не найдено в справочнике и не сохранено в электронный документ.")))
      << export_test::ProtocolFindings().join(u'\n').toStdString();
}

// A factor row belongs to the object its first column names; one that names
// none is told with its row, not lost silently.
TEST_F(FdExport, FactorRowsOfNoObjectAreReported) {
  Doc d = FilledDoc();
  // Replaces instance 1's factor rows. Row 1 names object 2, row 2 is empty, row 3 names object 7
  // where only two exist, and row 4 holds "-", which the expected messages treat like an empty
  // field.
  d.Rows("СООбъектФактор", {{"2", "Ф2", "2 (Окраина)", "", ""}, {"", "Ф1", "", "100", "100"}, {"7", "Ф1", "", "1", "1"},
                             {"-", "Ф1", "", "2", "2"}},
         1);
  // There is one analog, so in the analog-factor rows the first-column value "1" points to it and
  // "2" points to nothing.
  d.Rows("СОАналоги", {{"77:01:1:9", "Здание"}}, 1);
  d.Rows("СОАналогФактор", {{"1", "5", "Ф1"}, {"2", "5", "Ф1"}}, 1);
  xmlexport::XmlExportDriver driver(d.engine());
  driver.BuildFd(0);
  const QString objects = QStringLiteral("Ошибка: Некорректно заполнена таблица \"! Ценообразующие факторы объектов "
                                         "недвижимости\" в разделе \"Статистическая\". Строка ");
  const QString column = QStringLiteral("\"! Номер строки ОН в предыдущей таблице\"");
  // Each message gives the table, the section and the 1-based row, then the reason the row was
  // left out.
  const QStringList expected = {
      objects + QStringLiteral("2 не сохранена в электронный документ: не заполнено поле ") + column + u'.',
      objects + QStringLiteral("3 не сохранена в электронный документ: значение \"7\" поля ") + column +
          QStringLiteral(" не указывает на заполненную строку таблицы \"! Объекты недвижимости\"."),
      objects + QStringLiteral("4 не сохранена в электронный документ: не заполнено поле ") + column + u'.',
      QStringLiteral("Ошибка: Некорректно заполнена таблица \"Значения характеристик объекта-аналога, которые были "
                     "использованы при описании фактора стоимости\" в разделе \"Статистическая\". Строка 2 не "
                     "сохранена в электронный документ: значение \"2\" поля \"! Номер строки объекта-аналога в "
                     "предыдущей таблице\" не указывает на заполненную строку таблицы \"Объекты-аналоги\"."),
  };
  const QStringList found = export_test::ProtocolFindings();
  // The same found list serves the check below, where instance 2's rows, all naming objects 1 or 2
  // as FilledDoc set them, must bring no row finding.
  for (const QString& line : expected) EXPECT_TRUE(found.contains(line)) << line.toStdString() << "\n" << found.join(u'\n').toStdString();
  // The second statistical tab's rows all belong to objects.
  for (const QString& line : found) EXPECT_FALSE(line.contains(QStringLiteral("\"Статистическая (2)\". Строка")));
}

// Attached files of one name in two instances of a section share the
// document's archive: the pair is named with both places; the document of
// another kind names none of them.
TEST_F(FdExport, AttachedFilesOfOneNameAcrossInstances) {
  // Two instances of one section. Names are matched without regard to case and whatever their
  // folders, because the files all go into one archive folder.
  Doc d({{QStringLiteral("Отчет"), 2}});
  d.Rows("ОДокументы", {{"/Папка А", "отчет.pdf"}}, 1);
  d.Rows("ОДокументы", {{"/Папка Б", "Отчет.pdf"}, {"", "отчет.pdf"}}, 2);
  xmlexport::XmlExportDriver driver(d.engine());
  // Kind 4 reports the clashes. The export of kind 2 that follows must add none, as the exact list
  // below shows.
  driver.BuildFd(4);
  driver.BuildFd(2);
  QStringList named;
  for (const QString& line : export_test::ProtocolFindings())
    if (line.contains(QStringLiteral("с одним именем"))) named << line;
  const QString first = QStringLiteral("Ошибка: Два приложенных файла с одним именем ");
  const QString a = QStringLiteral("\"/Папка А/отчет.pdf\" (таблица \"! Приложенные документы\" в разделе \"Индивидуальная "
                                   "- вариант II\", строка 1) и ");
  // Each later file is paired with the first file of its name, in instance 1 row 1. The two files
  // of instance 2, which also share a name, are not reported against each other. A file with no
  // folder is shown by its name alone.
  EXPECT_EQ(named, (QStringList{first + QStringLiteral("\"Отчет.pdf\": ") + a +
                                    QStringLiteral("\"/Папка Б/Отчет.pdf\" (таблица \"! Приложенные документы\" в разделе "
                                                   "\"Индивидуальная - вариант II (2)\", строка 1). Файлы "
                                                   "вкладываются в одну папку ZIP-архива, и ZIP-архив с ними не будет "
                                                   "создан: переименуйте один из файлов."),
                                first + QStringLiteral("\"отчет.pdf\": ") + a +
                                    QStringLiteral("\"отчет.pdf\" (таблица \"! Приложенные документы\" в разделе "
                                                   "\"Индивидуальная - вариант II (2)\", строка 2). Файлы "
                                                   "вкладываются в одну папку ZIP-архива, и ZIP-архив с ними не будет "
                                                   "создан: переименуйте один из файлов.")}))
      << named.join(u'\n').toStdString();
}

}  // namespace
