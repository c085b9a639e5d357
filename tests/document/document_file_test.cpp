// The document file: what the reader makes of a file's lines, what the
// writer writes, and that a file it wrote comes back byte for byte.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <csignal>
#include <sys/resource.h>

#include "document/document_test_support.h"
#include "platform/program_folder.h"

namespace {

using doc_test::Doc;
using doc_test::File;
using doc_test::kHeader;
using doc_test::Line;

QString Sec(const QString& key, const QStringList& flags) {
  return Line(QStringList{QStringLiteral("Раздел"), key} + flags);
}

// A document with every editor kind, several instances, print flags, a
// raster binding, quotes, line breaks and a long grid, as a file.
QByteArray RichFile() {
  QStringList lines{kHeader,
                    Sec("Титульный", {"1", "1", "1"}),
                    Sec("Район", {"3", "1", "0", "1", "0", "0", "1"}),
                    Sec("Квартал", {"2", "1", "1", "1", "0"}),
                    Line({"Растр", "Квартал", "2", "1,5", "2", "3", "4", "5", "6", "10", "20", "30", "40", "11",
                          "21", "31", "41", "план <ENTER>\"\"1\"\".png"})};
  lines << Line({"Титульный", "1", "XMLВложПапка", "Папка \"\"А\"\"<ENTER>вторая строка"})
        << Line({"Титульный", "1", "ТЛОНаименование", "ООО \"\"Оценка\"\", отдел"})
        << Line({"Титульный", "1", "ТЛОДатаВыгрузки", "05.03.2021"})
        << Line({"Титульный", "1", "XMLПутьКФайлу", "C:\\Папка\\файл.xml"})
        << Line({"Настройки", "1", "МПВсеФайлыОдинПуть", "Да"}) << Line({"Район", "3", "Рокруг", "Округ 3"});
  for (int r = 1; r <= 120; ++r)
    lines << Line({"Квартал", "2", "Кобъекты", QString::number(r), "КОНомер", "77:01:0001:" + QString::number(r)})
          << Line({"Квартал", "2", "Кобъекты", QString::number(r), "КОСтоимость", "1\"5\" <ENTER> x"});
  lines << Line({"Квартал", "1", "Кобъекты", "3", "КОНомер", ""});
  return File(lines);
}

TEST(DocumentFile, AFileItWroteComesBackByteForByte) {
  Doc first;
  ASSERT_EQ(first.Open(RichFile()).error, document::ParseError::None);
  const QByteArray written = first.Saved();
  Doc second;
  ASSERT_EQ(second.Open(written).error, document::ParseError::None);
  EXPECT_EQ(second.Saved(), written);
  // And what it wrote holds what the file held.
  EXPECT_EQ(second.Text("XMLВложПапка"), "Папка \"А\"\r\nвторая строка");
  EXPECT_EQ(second.Text("ТЛОНаименование"), "ООО \"Оценка\", отдел");
  EXPECT_EQ(qobject_cast<QDateEdit*>(second.Control("ТЛОДатаВыгрузки"))->date(), QDate(2021, 3, 5));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(second.Control("МПВсеФайлыОдинПуть"))->isChecked());
  EXPECT_EQ(second.Text("Рокруг", 3), "Округ 3");
  EXPECT_EQ(second.Grid("Кобъекты", 2)->Rows(), 121);
  EXPECT_EQ(second.Grid("Кобъекты", 2)->TextMatrix(120, 4), "1\"5\" <ENTER> x");
  EXPECT_EQ(second.Grid("Кобъекты", 1)->Rows(), 4);  // the empty last row keeps its place
  const int kv = second.Section("Квартал");
  EXPECT_TRUE(second.e().state.bVklPech(1, kv));
  EXPECT_FALSE(second.e().state.bVklPech(2, kv));
  const document::RasterBinding& b = second.file.Rasters().at(2 * 21 + kv);
  EXPECT_EQ(b.path, "план \r\n\"1\".png");
  EXPECT_EQ(b.first[0], 1.5);
  EXPECT_EQ(b.points[1], 11);  // y of the first point
  // The writer's own texts, as a reader of the file sees them.
  const QString text = platform::decodeAnsi(written);
  EXPECT_TRUE(text.startsWith("\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.54\"\r\n"));
  EXPECT_TRUE(text.contains("\"Раздел\",\"Район\",\"3\",\"1\",\"0\",\"1\",\"0\",\"0\",\"1\"\r\n"));
  EXPECT_TRUE(text.contains("\"Титульный\",\"1\",\"XMLВложПапка\",\"Папка \"\"\"\"А\"\"\"\"<ENTER>вторая строка\"\r\n"));
  EXPECT_TRUE(text.contains("\"Квартал\",\"2\",\"Кобъекты\",\"120\",\"КОСтоимость\",\"1\"\"5\"\" <ENTER> x\"\r\n"));
  EXPECT_FALSE(text.contains("\r\n\r\n"));
}

// The writer sends the file in blocks: a document many blocks long, with
// quotes and Cyrillic at every place of a block, is written whole and read back cell for cell.
TEST(DocumentFile, ADocumentOfManyBlocksIsWrittenWhole) {
  QStringList lines{kHeader, Sec("Квартал", {"1", "1", "1"})};
  const auto cell = [](int r) { return QString("Ж\"%1\"").arg(r) + QString(r % 97, u'щ'); };
  for (int r = 1; r <= 3000; ++r)
    lines << Line({"Квартал", "1", "Кобъекты", QString::number(r), "КОНомер", cell(r)});
  Doc first;
  ASSERT_EQ(first.Open(File(lines)).error, document::ParseError::None);
  const QString path = platform::programFolder() + "/большой.trv";
  ASSERT_TRUE(first.file.Write(path).ok);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray written = f.readAll();
  EXPECT_GT(written.size(), 4 * 65536);
  EXPECT_EQ(written, first.Saved());
  Doc second;
  ASSERT_EQ(second.Open(written).error, document::ParseError::None);
  platform::FlexGrid* grid = second.Grid("Кобъекты");
  ASSERT_EQ(grid->Rows(), 3001);
  for (int r = 1; r <= 3000; ++r) ASSERT_EQ(grid->TextMatrix(r, 1), cell(r)) << r;
  QFile::remove(path);
}

TEST(DocumentFile, LinesInAnotherOrderGiveTheSameDocument) {
  const QStringList body{Line({"Квартал", "1", "Кобъекты", "2", "КОНомер", "Б"}),
                         Line({"Титульный", "1", "XMLВложПапка", "А"}),
                         Line({"Квартал", "1", "Кобъекты", "1", "КОНомер", "В"})};
  QStringList reversed = body;
  std::reverse(reversed.begin(), reversed.end());
  Doc a;
  Doc b;
  a.Open(File(QStringList{kHeader, Sec("Квартал", {"1", "1"})} + body));
  // Raster lines may stand anywhere; a header-less file is read all the same.
  b.Open(File(QStringList{Sec("Квартал", {"1", "1"}), Line({"Растр", "Титульный", "0"})} + reversed));
  EXPECT_EQ(a.Grid("Кобъекты")->TextMatrix(2, 1), "Б");
  EXPECT_EQ(b.Grid("Кобъекты")->TextMatrix(2, 1), "Б");
  EXPECT_EQ(b.Text("XMLВложПапка"), "А");
  b.file.Clear();
  EXPECT_EQ(a.Saved(), b.Saved());
}

// The reader's edge cases: each file, then what the document holds.
TEST(DocumentFile, ReaderEdgeCases) {
  struct Case {
    const char* what;
    QStringList lines;
    std::function<void(Doc&)> check;
  };
  const std::vector<Case> cases = {
      {"a literal <ENTER> in a cell stays; two quotes are one",
       {Sec("Квартал", {"1", "1"}), Line({"x", "1", "Кобъекты", "1", "КОНомер", "a<ENTER>\"b"})},
       [](Doc& d) { EXPECT_EQ(d.Grid("Кобъекты")->TextMatrix(1, 1), "a<ENTER>\"b"); }},
      {"a text longer than the field is kept whole: the field's length limits only typing",
       {Line({"x", "1", "ТЛДатаОпределения", "123456789012345"})},
       [](Doc& d) { EXPECT_EQ(d.Text("ТЛДатаОпределения"), "123456789012345"); }},
      {"present flags without print flags",
       {Sec("Район", {"3", "1", "0", "1"})},
       [](Doc& d) {
         const int s = d.Section("Район");
         EXPECT_EQ(d.e().state.iVklKol(s), 3);
         EXPECT_TRUE(d.e().state.bVklEst(1, s));
         EXPECT_FALSE(d.e().state.bVklEst(2, s));
         EXPECT_TRUE(d.e().state.bVklEst(3, s));
         EXPECT_FALSE(d.e().state.bVklPech(1, s));
         EXPECT_EQ(d.e().TS1->count(), 14);  // 13 sections, the district twice
       }},
      {"a single-instance section keeps instance 1 only",
       {Sec("Индивидуальная", {"2", "1", "1", "1", "1"})},
       [](Doc& d) {
         const int s = d.Section("Индивидуальная");
         EXPECT_TRUE(d.e().state.bVklEst(1, s));
         EXPECT_FALSE(d.e().state.bVklEst(2, s));
         EXPECT_TRUE(d.e().state.bVklPech(1, s));
         EXPECT_FALSE(d.e().state.bVklPech(2, s));
       }},
      {"field keys in other letters are found, column keys are not",
       {Sec("Квартал", {"1", "1"}), Line({"x", "1", "xmlвложпапка", "А"}),
        Line({"x", "1", "Кобъекты", "1", "коНомер", "Б"})},
       [](Doc& d) {
         EXPECT_EQ(d.Text("XMLВложПапка"), "А");
         EXPECT_EQ(d.Grid("Кобъекты")->TextMatrix(1, 1), "");
       }},
      {"a cell in row 7 grows the grid, numbered",
       {Sec("Квартал", {"1", "1"}), Line({"x", "1", "Кобъекты", "7", "КОНомер", "7"})},
       [](Doc& d) {
         platform::FlexGrid* g = d.Grid("Кобъекты");
         EXPECT_EQ(g->Rows(), 8);
         EXPECT_EQ(g->TextMatrix(7, 0), "7");
         EXPECT_EQ(g->TextMatrix(3, 1), "");
       }},
      {"a section line after the first value adds no tab, its values are dropped",
       {Line({"x", "1", "XMLВложПапка", "А"}), Sec("Район", {"1", "1"}), Line({"x", "1", "Рокруг", "Б"})},
       [](Doc& d) {
         EXPECT_EQ(d.e().TS1->count(), 13);
         EXPECT_TRUE(d.e().state.bVklEst(1, d.Section("Район")));
         EXPECT_EQ(d.Text("XMLВложПапка"), "А");
       }},
      {"header and sections only: every field as built",
       {kHeader, Sec("Квартал", {"2", "0", "1"})},
       [](Doc& d) {
         EXPECT_TRUE(d.e().state.bVklEst(2, d.Section("Квартал")));
         EXPECT_EQ(d.Text("Кокруг", 2), "");
       }},
      {"a value of an absent instance without controls is dropped",
       {Sec("Район", {"2", "1", "0"}), Line({"x", "2", "Рокруг", "Б"})},
       [](Doc& d) { EXPECT_EQ(d.Control("Рокруг", 2), nullptr); }},
      {"a value line without a value empties a text box only",
       {Line({"x", "1", "XMLВложПапка"}), Line({"x", "1", "МПАвтоПечать"})},
       [](Doc& d) { EXPECT_EQ(d.Text("XMLВложПапка"), ""); }},
      {"a date that does not convert leaves the picker",
       {Line({"x", "1", "ТЛОДатаВыгрузки", "32.13.2020"})},
       [](Doc& d) { EXPECT_EQ(qobject_cast<QDateEdit*>(d.Control("ТЛОДатаВыгрузки"))->date(), QDate::currentDate()); }},
      {"instance counts above 300 are skipped",
       {kHeader, Sec("Район", {"301", "1"})},
       [](Doc& d) { EXPECT_EQ(d.e().state.iVklKol(d.Section("Район")), 0); }},
      {"rows above a million are skipped",
       {Sec("Квартал", {"1", "1"}), Line({"x", "1", "Кобъекты", "1000001", "КОНомер", "x"})},
       [](Doc& d) { EXPECT_EQ(d.Grid("Кобъекты")->Rows(), 2); }},
      {"a half instance number goes to the even neighbour",
       {Sec("Район", {"3", "1", "1", "1"}), Line({"x", "2.5", "Рокруг", "Б"})},
       [](Doc& d) { EXPECT_EQ(d.Text("Рокруг", 2), "Б"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc d;
    const document::ParseResult r = d.Open(File(c.lines));
    ASSERT_EQ(r.error, document::ParseError::None);
    c.check(d);
  }
}

// The XML files of the last export go into the header line, after the
// version, so that signing and the archive take them again after a reopen;
// a file without them (written before, or by the Windows program) gives none.
TEST(DocumentFile, TheLastExportIsKeptInTheHeader) {
  const QString cost = QStringLiteral("/экспорт/COST_1_0001.xml");
  const QString gko = QStringLiteral("/экспорт/папка \"Б\"/GKO_1_0005.xml");
  struct Case {
    const char* what;
    QStringList header;  // the fields of the header line
    QStringList files;   // what the document takes
  };
  const Case cases[] = {
      {"two files, one with quotes", {"Verizad:DezuduraverOraziv", "54", "1.0.54", "Выгрузка", cost, gko}, {cost, gko}},
      {"an older file", {"Verizad:DezuduraverOraziv", "54", "1.0.54"}, {}},
      {"the header word alone", {"Verizad:DezuduraverOraziv"}, {}},
      {"another word after the version", {"Verizad:DezuduraverOraziv", "54", "1.0.54", "Прочее", cost}, {}},
      {"empty fields and a file twice", {"Verizad:DezuduraverOraziv", "54", "", "Выгрузка", "", cost, " ", cost}, {cost}},
      {"a line break in a path", {"Verizad:DezuduraverOraziv", "54", "1", "Выгрузка", "/a<ENTER>b.xml"}, {"/a\r\nb.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc d;
    d.file.SetLastExport({QStringLiteral("/прежний.xml")});
    ASSERT_EQ(d.Open(File({Line(c.header), Sec("Район", {"1", "1"})})).error, document::ParseError::None);
    EXPECT_EQ(d.file.LastExport(), c.files);
  }

  // Written after the version, and read back as written; with no export the
  // header is the one older versions wrote.
  Doc d;
  ASSERT_EQ(d.Open(RichFile()).error, document::ParseError::None);
  const QByteArray without = d.Saved();
  EXPECT_TRUE(without.startsWith("\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.54\"\r\n"));
  d.file.SetLastExport({cost, gko});
  const QByteArray with = d.Saved();
  EXPECT_TRUE(platform::decodeAnsi(with).startsWith(
      "\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.54\",\"Выгрузка\",\"/экспорт/COST_1_0001.xml\","
      "\"/экспорт/папка \"\"\"\"Б\"\"\"\"/GKO_1_0005.xml\"\r\n"));
  EXPECT_EQ(with.mid(with.indexOf('\n')), without.mid(without.indexOf('\n')));
  Doc again;
  ASSERT_EQ(again.Open(with).error, document::ParseError::None);
  EXPECT_EQ(again.file.LastExport(), (QStringList{cost, gko}));
  EXPECT_EQ(again.Saved(), with);
  // A new document has none.
  again.file.Clear();
  EXPECT_EQ(again.file.LastExport(), QStringList());
}

TEST(DocumentFile, WhatIsNotADocumentIsRefused) {
  struct Case {
    const char* what;
    QByteArray bytes;
    document::ParseError error;
    int lost;
  };
  const Case cases[] = {
      {"zero bytes: the empty document", {}, document::ParseError::None, 0},
      {"NUL bytes", QByteArray("\"Verizad:DezuduraverOraziv\"\r\n\0\0", 31), document::ParseError::NotText, 0},
      {"a NUL inside a later line",
       QByteArray("\"Verizad:DezuduraverOraziv\"\r\n\"Титульный\",\"1\",\"XMLВложПапка\",\"А") + QByteArray(1, '\0') +
           "Б\"\r\n",
       document::ParseError::NotText, 0},
      {"plain text", "Здравствуйте\r\nпривет\r\n", document::ParseError::NotDocument, 2},
      {"line breaks only", "\r\n\r\n", document::ParseError::NotDocument, 0},
      {"only unknown keys", "\"x\",\"1\",\"НетТакого\",\"1\"\r\n", document::ParseError::NotDocument, 1},
      {"a header and damaged lines", "\"Verizad:DezuduraverOraziv\"\r\nмусор\r\n\"Раздел\",\"Нет\",\"1\"\r\n",
       document::ParseError::None, 2},
      // A file cut short (by a full disk, in an older version) ends inside a
      // quoted value: that last line is told as unread, not taken cut.
      {"a file cut inside its last value",
       platform::encodeAnsi(QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n\"Титульный\",\"1\",\"XMLВложПапка\",\"Сканы до")),
       document::ParseError::None, 1},
      {"a last line without its line break",
       platform::encodeAnsi(QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n\"Титульный\",\"1\",\"XMLВложПапка\",\"Сканы\"")),
       document::ParseError::None, 0},
  };
  for (const Case& c : cases) {
    Doc d;
    const document::ParseResult r = document::ParseDocument(d.e(), c.bytes);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_EQ(r.content.lostLines, c.lost) << c.what;
  }
  Doc empty;
  empty.Open({});
  const int mandatory = 6;
  int present = 0;
  for (int s = 0; s < 13; ++s) present += empty.e().state.bVklEst(1, s);
  EXPECT_EQ(present, mandatory);
  EXPECT_EQ(empty.e().TS1->count(), 13);
}

// A file read block by block gives what its bytes read whole give, whatever
// the blocks cut: a line, a CR LF pair, a quote or a Cyrillic letter.
TEST(DocumentFile, AFileReadInBlocksIsReadAsAWhole) {
  QByteArray bytes = RichFile();
  // Lone CRs and LFs end lines too; a damaged line is counted as lost.
  const auto ansi = [](const char* text) { return platform::encodeAnsi(QString::fromUtf8(text)); };
  bytes.replace(ansi("\"Округ 3\"\r\n"), ansi("\"Округ 3\"\r"));
  bytes.replace(ansi("\"Да\"\r\n"), ansi("\"Да\"\nмусор\n"));
  Doc d;
  QStringList wholeTexts;
  const document::ParseResult whole =
      document::ParseDocument(d.e(), bytes, [&wholeTexts](const QString& t) { wholeTexts << t; });
  ASSERT_EQ(whole.error, document::ParseError::None);
  ASSERT_EQ(whole.content.lostLines, 1);
  d.file.Apply(whole.content);
  const QByteArray saved = d.Saved();
  for (const qsizetype block : {1, 2, 3, 7, 4096, 1 << 20}) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QStringList texts;
    const document::ParseResult r =
        document::ParseDocument(d.e(), in, [&texts](const QString& t) { texts << t; }, block);
    ASSERT_EQ(r.error, document::ParseError::None) << block;
    EXPECT_EQ(r.content.lines, whole.content.lines) << block;
    EXPECT_EQ(r.content.lostLines, whole.content.lostLines) << block;
    EXPECT_EQ(r.content.firstLostLine, whole.content.firstLostLine) << block;
    EXPECT_EQ(texts, wholeTexts) << block;
    d.file.Apply(r.content);
    EXPECT_EQ(d.Saved(), saved) << block;
  }
  // A NUL byte in a later block still marks no text file.
  QByteArray withNul = bytes;
  withNul.insert(withNul.size() - 10, '\0');
  QBuffer in(&withNul);
  in.open(QIODevice::ReadOnly);
  EXPECT_EQ(document::ParseDocument(d.e(), in, {}, 64).error, document::ParseError::NotText);
}

// The progress text comes before every (step + 1)-th line, the step being
// the CR LF pairs over 50: it goes up to the percentage of its last text.
TEST(DocumentFile, ProgressTextsFollowTheLinesOfTheFile) {
  struct Case {
    const char* what;
    int lines;
    const char* ending;
    int texts;
    const char* last;
  };
  const Case cases[] = {
      {"100 lines: step 2", 100, "\r\n", 33, "66% :::::::::::::::::::::::::::::::::................."},
      {"10 lines: step 1", 10, "\r\n", 5, "10% :::::............................................."},
      {"line feeds alone count no pair: step 1", 10, "\n", 5, "10% :::::............................................."},
  };
  for (const Case& c : cases) {
    QByteArray bytes;
    for (int i = 0; i < c.lines; ++i) bytes += QByteArray("\"x\"") + c.ending;
    QStringList texts;
    Doc d;
    document::ParseDocument(d.e(), bytes, [&texts](const QString& t) { texts << t; });
    ASSERT_EQ(texts.size(), c.texts) << c.what;
    EXPECT_EQ(texts.first(), QStringLiteral("Открытие файла: 2% :") + QString(49, u'.')) << c.what;
    EXPECT_EQ(texts.last(), QStringLiteral("Открытие файла: ") + QString::fromUtf8(c.last)) << c.what;
  }
}

TEST(DocumentFile, ALostLineIsCountedFromItsNumber) {
  Doc d;
  const document::ParseResult r =
      d.Open(File({kHeader, Line({"x", "1", "XMLВложПапка", "А"}), Line({"x", "1", "Неизвестное", "1"}),
                   Line({"x", "400", "XMLВложПапка", "Б"})}));
  EXPECT_EQ(r.content.lostLines, 2);
  EXPECT_EQ(r.content.firstLostLine, 3);
}

TEST(DocumentFile, AValueWindows1251CannotHoldIsNamed) {
  Doc d;
  d.Open({});
  qobject_cast<QLineEdit*>(d.Control("XMLВложПапка"))->setText(QStringLiteral("печать \u263A"));
  const QString path = platform::programFolder() + "/символы.trv";
  const document::WriteOutcome out = d.file.Write(path);
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.unmappable, QStringLiteral("\u263A"));
  EXPECT_EQ(out.unmappableKeys, QStringList{"XMLВложПапка"});
  QFile::remove(path);
}

// A save cut off midway (here by a file size limit, which holds for root too)
// leaves the previous file as it was.
TEST(DocumentFile, AnInterruptedWriteLeavesTheOldFileWhole) {
  const QString path = platform::programFolder() + "/прерванный.trv";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  Doc d;
  d.Open(RichFile());
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const document::WriteOutcome out = d.file.Write(path);
  setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(out.error.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "old");
  f.close();
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(platform::programFolder()).entryList({"прерванный.trv*"}, QDir::Files).size(), 1);
  QFile::remove(path);
}

}  // namespace
