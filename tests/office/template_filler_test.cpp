// Filling print templates without an office program.
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "office/print_values.h"
#include "office/template_filler.h"
#include "office_test_support.h"

namespace {

using office::FillReport;
using office::PrintValues;

// Each field exercises one rule: line break and tab, an empty value, XML special characters, a
// double blank inside the text, blanks at both ends, and blanks after a line break.
PrintValues Values() {
  PrintValues v;
  v.fields.insert("Ключ", "Знач");
  v.fields.insert("Дата", "01.02.2024");
  v.fields.insert("Многострочный", "а\nб\tв");
  v.fields.insert("Пусто", "");
  v.fields.insert("Амп", "<a & b>");
  v.fields.insert("Путь", "Акт приёмки  №2.pdf");
  v.fields.insert("Края", "  а   б ");
  v.fields.insert("ПослеПереноса", "а\n  б");
  return v;
}

// The body is wrapped in the content template and filled in place, and the text between the
// office:text tags is returned. The offset 13 is the length of "<office:text>". Without a caller's
// report, a local one takes the results. A fill failure is a non-fatal EXPECT, so the comparison
// still runs and shows the output.
QString FillBody(const QString& body, const PrintValues& v, FillReport* report = nullptr) {
  QByteArray xml = office_test::Content(body);
  FillReport r;
  QString error;
  EXPECT_TRUE(office::FillXmlPart(xml, v, report ? *report : r, error)) << error.toStdString();
  const QString s = QString::fromUtf8(xml);
  const qsizetype a = s.indexOf("<office:text>");
  return s.mid(a + 13, s.indexOf("</office:text>") - a - 13);
}

// name becomes the suffix of the test's name through the lambda of the instantiation, so it must
// stay a valid gtest name.
struct MarkerCase {
  const char* name;
  const char* body;
  const char* expected;
};

class Markers : public ::testing::TestWithParam<MarkerCase> {};

// Where a marker spans elements, its value goes where the marker began, and a span left with
// nothing keeps its place as an empty element. For example, splitBraces goes from "x{", then the
// span "{Клю", then "ч}}y" to "xЗнач<text:span/>y".
TEST_P(Markers, AreReplacedWhereverWriterSplitThem) {
  EXPECT_EQ(FillBody(QString::fromUtf8(GetParam().body), Values()), QString::fromUtf8(GetParam().expected));
}

// Blanks are worked out as the cases show. In "Акт приёмки  №2.pdf" the first of two blanks stays
// and the second becomes text:s. "  а   б " gives text:s c=2, then "а" with one blank, text:s c=2,
// then "б" and a single text:s at the end. Two blanks after a line break become text:s c=2.
// Unknown names, single braces, "{{}}" and an unclosed marker are all left verbatim.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markers,
    ::testing::Values(
        MarkerCase{"whole", "<text:p>Поле: {{Ключ}}.</text:p>", "<text:p>Поле: Знач.</text:p>"},
        MarkerCase{"blanksInside", "<text:p>{{ Ключ }}</text:p>", "<text:p>Знач</text:p>"},
        MarkerCase{"splitBraces", "<text:p>x{<text:span>{Клю</text:span>ч}}y</text:p>",
                   "<text:p>xЗнач<text:span/>y</text:p>"},
        MarkerCase{"overThreeSpans",
                   "<text:p><text:span>{{</text:span><text:span>Ключ</text:span><text:span>}} и {{Дата}}</text:span></text:p>",
                   "<text:p><text:span>Знач</text:span><text:span/><text:span> и 01.02.2024</text:span></text:p>"},
        MarkerCase{"twoSplitInOne", "<text:p>{{Клю<text:span>ч}}{{Да</text:span>та}}</text:p>",
                   "<text:p>Знач<text:span>01.02.2024</text:span></text:p>"},
        MarkerCase{"heading", "<text:h>{{Ключ}}</text:h>", "<text:h>Знач</text:h>"},
        MarkerCase{"empty", "<text:p>[{{Пусто}}]</text:p>", "<text:p>[]</text:p>"},
        MarkerCase{"escaped", "<text:p>{{Амп}}</text:p>", "<text:p>&lt;a &amp; b&gt;</text:p>"},
        MarkerCase{"breaksAndTabs", "<text:p>{{Многострочный}}</text:p>",
                   "<text:p>а<text:line-break/>б<text:tab/>в</text:p>"},
        // Blanks a reader of the document would drop print as they are.
        MarkerCase{"blankRun", "<text:p>{{Путь}}</text:p>", "<text:p>Акт приёмки <text:s/>№2.pdf</text:p>"},
        MarkerCase{"blanksAtTheEnds", "<text:p>[{{Края}}]</text:p>",
                   "<text:p>[<text:s text:c=\"2\"/>а <text:s text:c=\"2\"/>б<text:s/>]</text:p>"},
        MarkerCase{"blanksAfterABreak", "<text:p>{{ПослеПереноса}}</text:p>",
                   "<text:p>а<text:line-break/><text:s text:c=\"2\"/>б</text:p>"},
        MarkerCase{"unknownStays", "<text:p>{{Нет}} {{Ключ}}</text:p>", "<text:p>{{Нет}} Знач</text:p>"},
        MarkerCase{"notAMarker", "<text:p>{Ключ} {{}} {{Ключ}</text:p>", "<text:p>{Ключ} {{}} {{Ключ}</text:p>"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Нет" appears twice but is listed once, in order of first appearance. A dotted name that matches
// no grid counts as unknown too.
TEST(TemplateFiller, UnknownMarkersAreReportedOnce) {
  FillReport report;
  FillBody("<text:p>{{Нет}} {{Нет}} {{Тоже.нет}}</text:p>", Values(), &report);
  EXPECT_EQ(report.unknownMarkers, QStringList({"Нет", "Тоже.нет"}));
}

// A form feed (text pasted from a PDF) or another character that XML cannot
// hold is left out of the printed text, and the marker it came with is named.
TEST(TemplateFiller, CharactersXmlCannotHoldAreLeftOutAndNamed) {
  PrintValues v = Values();
  // The form feed and the vertical tab are control characters that XML 1.0 cannot hold.
  v.fields.insert("Ключ", QString::fromUtf8("стр. 1\fстр. 2"));
  office::PrintGrid g;
  g.columnKeys = {"А", "Б"};
  g.rows = {{"а1", QString::fromUtf8("б\v1")}, {"а2", QString::fromUtf8("б\v2")}};
  v.grids.insert("Т", g);
  QByteArray xml = office_test::Content(
      "<text:p>{{Кл<text:span>юч}}</text:span></text:p><table:table><table:table-row><table:table-cell><text:p>{{Т.А}}"
      "</text:p></table:table-cell><table:table-cell><text:p>{{Т.Б}}</text:p></table:table-cell></table:table-row>"
      "</table:table>");
  FillReport report;
  QString error;
  ASSERT_TRUE(office::FillXmlPart(xml, v, report, error)) << error.toStdString();
  // XmllintErrors also returns empty when xmllint is not installed, so on such a machine this line
  // checks nothing.
  EXPECT_EQ(office_test::XmllintErrors(xml), QString());
  const QString text = QString::fromUtf8(xml);
  EXPECT_TRUE(text.contains("<text:p>стр. 1стр. 2<text:span/></text:p>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<text:p>б1</text:p>")) << text.toStdString();
  // "Т.Б" is expected once although both grid rows carry a vertical tab, and ahead of "Ключ"
  // although the key's marker comes first in the document.
  EXPECT_EQ(report.leftOutChars, QStringList({"Т.Б", "Ключ"}));
  EXPECT_TRUE(report.unknownMarkers.isEmpty());
}

// A table with a header row and a row template of the grid "Т".
const char kTable[] =
    "<table:table><table:table-row><table:table-cell><text:p>№</text:p></table:table-cell></table:table-row>"
    "<table:table-row><table:table-cell><text:p>{{Т.А}}</text:p></table:table-cell>"
    "<table:table-cell><text:p>{{Т.Б}}/{{Ключ}}</text:p></table:table-cell></table:table-row></table:table>";

// cells are flattened pairs: column А, then column Б, for each filled row in order.
struct RowCase {
  int rows;
  QStringList cells;  // texts of the filled rows' cells
};

class RowTemplates : public ::testing::TestWithParam<RowCase> {};

// The second template row is repeated once per grid row, and each copy fills {{Ключ}} from the
// plain fields. Zero rows removes the template row and leaves only the header. Row 2 carries "-"
// to show that a value is printed as it is.
TEST_P(RowTemplates, RepeatOncePerDataRow) {
  PrintValues v = Values();
  office::PrintGrid g;
  g.columnKeys = {"А", "Б"};
  for (int r = 1; r <= GetParam().rows; ++r) g.rows.push_back({QString("а%1").arg(r), r == 2 ? "-" : QString("б%1").arg(r)});
  v.grids.insert("Т", g);
  const QString body = FillBody(kTable, v);
  QString expected = "<table:table><table:table-row><table:table-cell><text:p>№</text:p></table:table-cell></table:table-row>";
  // i steps by pairs, so with no cells (zero rows) the expectation holds only the header row.
  for (int i = 0; i + 1 < GetParam().cells.size(); i += 2)
    expected += "<table:table-row><table:table-cell><text:p>" + GetParam().cells[i] +
                "</text:p></table:table-cell><table:table-cell><text:p>" + GetParam().cells[i + 1] +
                "/Знач</text:p></table:table-cell></table:table-row>";
  EXPECT_EQ(body.toStdString(), (expected + "</table:table>").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, RowTemplates,
                         ::testing::Values(RowCase{0, {}}, RowCase{1, {"а1", "б1"}},
                                           RowCase{3, {"а1", "б1", "а2", "-", "а3", "б3"}}));

// Tags map to characters: <2> becomes ², <pi> becomes π, <delta> becomes Δ, <summa> becomes Σ and
// <sqrt> becomes √. An unknown tag such as <x> is printed unchanged.
TEST(TemplateFiller, SymbolTagsPrintAsTheirCharacters) {
  EXPECT_EQ(office::PrintedText("S<2> = <pi>r<2>, <alpha><beta><delta><rho><sigma><summa><sqrt> <x>"),
            "S² = πr², αβΔρσΣ√ <x>");
}

TEST(TemplateFiller, PackageBecomesATextDocumentWithMimetypeFirstAndStored) {
  QTemporaryDir dir;
  const QString tpl = dir.filePath("шаблон.ott"), out = dir.filePath("итог.odt");
  ASSERT_TRUE(office_test::WriteTemplate(tpl, "<text:p>{{Ключ}}</text:p>"));
  FillReport report;
  QString error;
  ASSERT_TRUE(office::FillTemplate(tpl, out, Values(), report, error)) << error.toStdString();
  EXPECT_EQ(office_test::Body(out), "<text:p>Знач</text:p>");

  // The output is opened with libzip to check the first entry's name and its compression method.
  zip_t* z = zip_open(QFile::encodeName(out).constData(), ZIP_RDONLY, nullptr);
  ASSERT_NE(z, nullptr);
  zip_stat_t st;
  ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
  EXPECT_STREQ(st.name, "mimetype");
  EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
  zip_discard(z);
  // The bytes at offset 30 of an ODF file name its type, as file(1) reads it.
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A zip local header is 30 bytes, followed by the name "mimetype" (8 bytes, ending at 38) and
  // then the stored value, which is 39 bytes long. Reading 77 bytes and dropping the first 30
  // leaves the name and the type. This works only when the header carries no extra field and the
  // entry is not compressed.
  EXPECT_EQ(f.read(38 + 39).mid(30), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));

  office::OdfPackage p;
  ASSERT_TRUE(office::ReadOdfPackage(out, p, error));
  // The template's text-template type becomes the text document type, both in mimetype and in the
  // manifest.
  EXPECT_EQ(*p.find("mimetype"), "application/vnd.oasis.opendocument.text");
  EXPECT_TRUE(p.find("META-INF/manifest.xml")->contains("media-type=\"application/vnd.oasis.opendocument.text\""));
}

// There are four broken inputs: a file that is not a zip, malformed content.xml, a package without
// content.xml, and a missing file. Each must fail with a message and leave the existing output's
// bytes "прежний" unchanged.
TEST(TemplateFiller, BadTemplatesGiveAMessageAndLeaveTheOutputAlone) {
  QTemporaryDir dir;
  const QString out = dir.filePath("итог.odt");
  QFile keep(out);
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.write("прежний");
  keep.close();
  const QString notZip = dir.filePath("текст.ott");
  QFile t(notZip);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("не архив");
  t.close();
  const QString badXml = dir.filePath("плохой.ott");
  office::OdfPackage p;
  // The elements are never closed, so content.xml is not well-formed.
  p.set("content.xml", "<office:document-content><oops>");
  QString error;
  ASSERT_TRUE(office::WriteOdfPackage(badXml, p, error));
  const QString noContent = dir.filePath("пустой.ott");
  office::OdfPackage empty;
  empty.set("mimetype", "x");
  ASSERT_TRUE(office::WriteOdfPackage(noContent, empty, error));

  for (const QString& tpl : {notZip, badXml, noContent, dir.filePath("нет.ott")}) {
    FillReport report;
    error.clear();
    EXPECT_FALSE(office::FillTemplate(tpl, out, Values(), report, error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "прежний") << tpl.toStdString();
  }
}

// Damaged templates: bytes of a good one changed at random never crash or hang the filler.
TEST(TemplateFiller, SeededMutationsOfATemplate) {
  QTemporaryDir dir;
  const QString good = dir.filePath("good.ott");
  ASSERT_TRUE(office_test::WriteTemplate(good, QString("<text:p>{{Кл<text:span>юч}}</text:span></text:p>") + kTable));
  QFile f(good);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  f.close();
  PrintValues v = Values();
  office::PrintGrid g;
  g.columnKeys = {"А", "Б"};
  g.rows = {{"1", "2"}, {"3", "4"}};
  v.grids.insert("Т", g);
  // The fixed seed makes every run try the same 2000 mutations, so a failure can be repeated.
  QRandomGenerator rng(18);
  int filled = 0;
  const QString bad = dir.filePath("bad.ott"), out = dir.filePath("out.odt");
  for (int i = 0; i < 2000; ++i) {
    QByteArray m = bytes;
    // From one to four random bytes are overwritten, and one run in eight is also cut to a random
    // length.
    const int edits = 1 + static_cast<int>(rng.bounded(4));
    for (int k = 0; k < edits; ++k) m[static_cast<qsizetype>(rng.bounded(static_cast<quint32>(m.size())))] = static_cast<char>(rng.bounded(256));
    if (rng.bounded(8) == 0) m.truncate(static_cast<qsizetype>(rng.bounded(static_cast<quint32>(m.size()))));
    QFile w(bad);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
    w.write(m);
    w.close();
    FillReport report;
    QString error;
    // A fill that succeeds is counted. One that fails must at least say why.
    if (office::FillTemplate(bad, out, v, report, error)) ++filled;
    else EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_GT(filled, 0);  // some mutations hit bytes that do not matter
}

// Content XML with mutated bytes goes through the filler directly too.
TEST(TemplateFiller, SeededMutationsOfContent) {
  const QByteArray xml = office_test::Content(QString("<text:p>{{Кл<text:span>юч}}</text:span>{{Многострочный}}</text:p>") + kTable);
  PrintValues v = Values();
  office::PrintGrid g;
  g.columnKeys = {"А", "Б"};
  g.rows = {{"1", "2"}};
  v.grids.insert("Т", g);
  QRandomGenerator rng(1805);
  for (int i = 0; i < 3000; ++i) {
    QByteArray m = xml;
    // One byte per run is replaced by one of the ten characters listed: braces, angle brackets, a
    // slash, a dot, a colon, a letter, a NUL byte and a non-ASCII byte. The literal's terminator
    // is never picked.
    m[static_cast<qsizetype>(rng.bounded(static_cast<quint32>(m.size())))] = "{}<>/.:a\0\xD0"[rng.bounded(10)];
    FillReport report;
    QString error;
    // The result is ignored, since only a crash or a hang would fail this test.
    office::FillXmlPart(m, v, report, error);
  }
  // SUCCEED records a pass for a test that otherwise makes no assertion.
  SUCCEED();
}

}  // namespace
