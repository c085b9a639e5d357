// The StdCostDocument written row by row into its file: the same bytes and
// the same protocol as the document built whole and serialised, whatever
// the grouping of branches and the encoding.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/openers.h"
#include "export_test_support.h"
#include "platform/xml.h"
#include "xmlexport/export_command.h"
#include "xmlexport/export_driver.h"

namespace {

using export_test::Doc;
using platform::xml::Encoding;

// Districts 01 and 02 of okrug 77 with parcels of their own, and quarters:
// 0001001 on tabs 1 and 3 (one branch when grouping), 0003001 on tab 2
// with a blank row between its rows, 0003002 on tab 4 without rows. The
// district tabs come first, but their parcels stand after the quarters in
// the file. withFaults adds rows that the protocol tells about.
Doc Districts(bool withFaults) {
  Doc d({{QStringLiteral("Район"), 2}, {QStringLiteral("Квартал"), 4}});
  d.Set("ТЛОКод", "77-001").Set("ТЛОНаименование", "ГБУ \"Центр оценки\" & Co").Set("ТЛОДатаВыгрузки", "24.01.2013");
  d.Set("ТЛПКод", "051109077000").Set("ТЛДатаОпределения", "01.01.2013").Set("ТЛКадОбщОкруг", "77");
  d.Set("Рокруг", "77", 1).Set("Ррайон", "01", 1).Set("Рокруг", "77", 2).Set("Ррайон", "02", 2);
  d.Rows("Робъекты", {{"77:01:0000000:1", "12,5", "Квадратный метр", "1 234 567,891", "383"},
                      {"77:01:0000000:2", "7", "", withFaults ? "" : "100", ""}},
         1);
  d.Rows("Робъекты", {{"77:02:0000000:9", "3,33333", "055", "9000", "383 - Рубль"}}, 2);
  const char* quarters[][3] = {
      {"77", "01", "77:01:0001001"}, {"77", "03", "77:03:0003001"}, {"77", "01", "77:01:0001001"}, {"77", "03", "77:03:0003002"}};
  for (int n = 1; n <= 4; ++n)
    d.Set("Кокруг", quarters[n - 1][0], n).Set("Крайон", quarters[n - 1][1], n).Set("Кквартал", quarters[n - 1][2], n);
  // Letters in a number: kept as letters in UTF-8 and windows-1251, or as a
  // character reference where windows-1251 has none.
  d.Rows("Кобъекты", {{"77:01:0001001:1", "1,5", "", "150", ""}, {"77:01:0001001:Ж2ł", "2", "", "200", ""}}, 1);
  d.Rows("Кобъекты", {{"77:03:0003001:1", "4", "055", "400", "383"}, {}, {"77:03:0003001:3", "5", "", "500", ""}}, 2);
  d.Rows("Кобъекты", {{"77:01:0001001:7", withFaults ? "" : "8", "", "800", withFaults ? "Штука" : ""}}, 3);
  return d;
}

Doc NoDistricts(bool) {
  Doc d;
  d.Set("ТЛОНаименование", "Отправитель").Set("ТЛПНаименование", "Получатель");
  return d;
}

// The protocol's findings with their counters.
QStringList Findings() {
  return platform::readAnsiLines(Module1::ProtocolFilePath(Module1::kProtocolXmlExport, -1)).lines.mid(2);
}

using StdStream = export_test::ExportTest;

TEST_F(StdStream, WritesTheBytesAndFindingsOfTheDocumentBuiltWhole) {
  struct Case {
    const char* name;
    Doc (*make)(bool);
    bool faults;
    bool grouping;
    Encoding encoding;
    int parcels;  // in the file
  };
  const Case cases[] = {
      {"grouped, UTF-8", Districts, false, true, Encoding::Utf8, 8},
      {"grouped, windows-1251", Districts, false, true, Encoding::Windows1251, 8},
      {"not grouped, UTF-8", Districts, false, false, Encoding::Utf8, 8},
      {"not grouped, windows-1251", Districts, false, false, Encoding::Windows1251, 8},
      {"faults, grouped", Districts, true, true, Encoding::Utf8, 8},
      {"faults, not grouped", Districts, true, false, Encoding::Windows1251, 8},
      {"no districts", NoDistricts, false, true, Encoding::Utf8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Doc d = c.make(c.faults);
    d.Set("МПГруппироватьВетви", c.grouping ? "1" : "0");

    SetUp();
    QByteArray whole;
    {
      xmlexport::XmlExportDriver driver(d.engine());
      whole = driver.BuildStd().serialize(c.encoding);
    }
    const QStringList wholeFindings = Findings();
    EXPECT_EQ(whole.count("<Parcel "), c.parcels);
    // Besides the faults, the quarter without rows is told, or the missing districts.
    EXPECT_EQ(wholeFindings.size() > 1, c.faults) << wholeFindings.join(u'\n').toStdString();

    SetUp();
    QBuffer streamed;
    streamed.open(QIODevice::WriteOnly);
    xmlexport::XmlExportDriver driver(d.engine());
    EXPECT_TRUE(driver.WriteStd(streamed, c.encoding));
    EXPECT_EQ(streamed.data(), whole) << streamed.data().toStdString();
    EXPECT_EQ(Findings(), wholeFindings);
  }
}

// The command writes the file row by row; the schema's own check takes it.
TEST_F(StdStream, TheCommandsFileValidates) {
  Module1::SetXmlEditorOpener([](const Module1::XmlEditorRequest&) {});
  Doc d = Districts(false);
  d.Rows("Кобъекты", {{"77:03:0003002:1", "1", "", "10", ""}}, 4);  // a quarter without parcels is not valid
  d.Set("МПXMLКодировка", "0");
  xmlexport::XmlExportCommand command(d.engine());
  command.ExportXml(1, false, true);
  Module1::SetXmlEditorOpener({});
  ASSERT_EQ(command.written.size(), 1);
  QFile f(command.written.first());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
  if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(export_test::XmllintErrors(command.written.first()), QString());
}

}  // namespace
