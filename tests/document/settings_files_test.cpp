// The files beside the program that outlive a document: the recent
// documents, the default table rows (tabl.txt), the stored field defaults,
// the layout file and the list files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "document/document_test_support.h"
#include "document/layout_file.h"
#include "document/list_files.h"
#include "document/recent_documents.h"
#include "document/table_defaults.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace {

using doc_test::Doc;
using platform::SettingsStore;

// Builds a path directly in the program folder, where every settings file these tests touch lives.
QString Beside(const QString& name) { return platform::programFolder() + "/" + name; }

// Reads the file as ANSI text and keeps only its list of lines.
QStringList Lines(const QString& path) { return platform::readAnsiLines(path).lines; }

// A failed write fails the test through ASSERT, so later checks never read a stale file.
void WriteText(const QString& path, const QString& text) { ASSERT_TRUE(platform::writeAnsiText(path, text).ok); }

// Removes the ten stored recent-document keys LastFiles0 to LastFiles9, so a recent-list test
// starts and ends with an empty list.
void ClearRecent() {
  for (int i = 0; i <= 9; ++i) SettingsStore::remove(SettingsStore::kUser, "LastFiles" + QString::number(i));
}

TEST(RecentDocuments, DocumentPathFromName) {
  const QString app = platform::programFolder();
  QDir().mkpath(app + "/Реестры ТРВ");
  QDir().mkpath(app + "/Папка");
  {
    // Старый.TRV gives the read lookup a file whose spelling on disk differs in letter case from
    // the name asked for.
    QFile f(app + "/Папка/Старый.TRV");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString reestr = app + "/Реестры ТРВ";
  // The own file's name carries the extension twice, so the name box text "Реестр.trv" maps back
  // to it only through ownFile.
  const QString own = reestr + "/Реестр.trv.trv";
  struct Case {
    QString name;
    document::DocumentNaming naming;
    QString path;
  };
  // A blank name gives an empty path; a bare name goes into the default folder and gets .trv
  // unless it already ends in .trv in any case; a full path keeps its folder; planFolder takes
  // only bare names. For example "Отчет.trv.bak" does not end in .trv, so it becomes reestr +
  // "/Отчет.trv.bak.trv".
  const Case cases[] = {
      {"  ", {}, {}},
      {" Реестр 2 ", {}, reestr + "/Реестр 2.trv"},
      {"Реестр 2.TRV", {}, reestr + "/Реестр 2.TRV"},
      {app + "/Папка/Новый", {}, app + "/Папка/Новый.trv"},
      // Read: found as spelt on disk; written: taken as named.
      {app + "/Папка/старый", {}, app + "/Папка/Старый.TRV"},
      {app + "/Папка/старый", {.forWriting = true}, app + "/Папка/старый.trv"},
      {"План", {.planFolder = app + "/Папка"}, app + "/Папка/План.trv"},
      {app + "/Другая/План", {.planFolder = app + "/Папка"}, app + "/Другая/План.trv"},
      // Only the file name is looked at, and only its end.
      {app + "/Архив.trv/Реестр 1", {}, app + "/Архив.trv/Реестр 1.trv"},
      {"Отчет.trv.bak", {}, reestr + "/Отчет.trv.bak.trv"},
      {"Реестр.trv", {}, reestr + "/Реестр.trv"},
      // The name box shows the own file without its extension.
      {"Реестр.trv", {.ownFile = own}, own},
      {"Реестр.trv", {.ownFile = own, .forWriting = true}, own},
      {"План", {.planFolder = app + "/Папка", .ownFile = app + "/Папка/План.TRV"}, app + "/Папка/План.TRV"},
      {"Реестр", {.ownFile = own}, reestr + "/Реестр.trv"},
      {own, {.ownFile = own}, own},
  };
  for (const Case& c : cases)
    EXPECT_EQ(document::DocumentPathFromName(c.name, c.naming), c.path) << c.name.toStdString();
}

TEST(RecentDocuments, NewestFirstTenAtMostOnceEach) {
  ClearRecent();
  // Eleven pushes overflow the ten slots, so the oldest, /д/1.trv, drops out; pushing /д/5.trv
  // again moves it to the front instead of adding a second copy.
  for (int i = 1; i <= 11; ++i) document::PushRecentDocument("/д/" + QString::number(i) + ".trv");
  QStringList list = document::PushRecentDocument("/д/5.trv");
  EXPECT_EQ(list.size(), 10);
  EXPECT_EQ(list.first(), "/д/5.trv");
  EXPECT_EQ(list.count("/д/5.trv"), 1);
  EXPECT_FALSE(list.contains("/д/1.trv"));
  list = document::PushRecentDocument("/Д/5.TRV");  // another letter case is another entry
  EXPECT_EQ(list.mid(0, 2), (QStringList{"/Д/5.TRV", "/д/5.trv"}));
  // The list is mirrored into the user settings, its tenth entry under LastFiles9.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "LastFiles9"), list.last());
  ClearRecent();
}

TEST(TableDefaults, RowsOfANewDocument) {
  struct Case {
    const char* what;
    QString text;
    int rows;              // Rows of the grid Кобъекты afterwards
    QStringList row1, row2;  // cells 1..2
  };
  const QString crlf = "\r\n";
  const Case cases[] = {
      {"no text", {}, 2, {"", ""}, {}},
      {"a line break only", crlf, 2, {"", ""}, {}},
      {"two rows of two cells", crlf + "|Кобъекты" + crlf + "//1//2*//3//4", 3, {"1", "2"}, {"3", "4"}},
      {"an empty row keeps its place", "|Кобъекты" + crlf + "*//3//4", 3, {"", ""}, {"3", "4"}},
      {"surplus cells are lost", "|Кобъекты" + crlf + "//1//2//3//4//5//6//7", 2, {"1", "2"}, {}},
      {"a key in other letters is no key", "|кобъекты" + crlf + "//1//2", 2, {"", ""}, {}},
      {"a record without rows", "|Кобъекты" + crlf, 2, {"", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc d;
    d.Open(doc_test::File({doc_test::Line({"Раздел", "Квартал", "1", "1"})}));
    document::ApplyTableDefaults(d.e(), c.text);
    platform::FlexGrid* g = d.Grid("Кобъекты");
    ASSERT_EQ(g->Rows(), c.rows);
    // Column 0 of the last row holds its own number, so rows added by the defaults are numbered
    // like any other.
    EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0), QString::number(g->Rows() - 1));
    EXPECT_EQ((QStringList{g->TextMatrix(1, 1), g->TextMatrix(1, 2)}), c.row1);
    if (c.rows > 2) {
      EXPECT_EQ((QStringList{g->TextMatrix(2, 1), g->TextMatrix(2, 2)}), c.row2);
    }
  }
}

// Cell texts that contain the format's own marks (a star, a bar, a double slash, a trailing slash,
// the literal word <STAR>, a CR LF) must come back unchanged after SaveTableDefaults writes
// tabl.txt and LoadTableDefaults reads it.
TEST(TableDefaults, MarksInCellsSurviveASaveAndALoad) {
  Doc d;
  d.Open(doc_test::File({doc_test::Line({"Раздел", "Квартал", "1", "1"})}));
  platform::FlexGrid* g = d.Grid("Кобъекты");
  g->setRows(3);
  const QStringList texts{"a*b", "c|d", "http://e", "f/", "<STAR> буквально"};
  g->setTextMatrix(1, 1, texts[0]);
  g->setTextMatrix(1, 2, texts[1]);
  g->setTextMatrix(2, 1, texts[2]);
  g->setTextMatrix(2, 2, texts[3]);
  g->setTextMatrix(2, 3, "строка 1\r\nстрока 2");
  ASSERT_TRUE(document::SaveTableDefaults(document::TableDefaultsRecord("Кобъекты", *g)));
  // A second page shows that the values come from the file beside the program, not from the first
  // page's grid.
  Doc fresh;
  fresh.Open(doc_test::File({doc_test::Line({"Раздел", "Квартал", "1", "1"})}));
  document::LoadTableDefaults(fresh.e());
  platform::FlexGrid* h = fresh.Grid("Кобъекты");
  ASSERT_EQ(h->Rows(), 3);
  EXPECT_EQ(h->TextMatrix(1, 1), texts[0]);
  EXPECT_EQ(h->TextMatrix(1, 2), texts[1]);
  EXPECT_EQ(h->TextMatrix(2, 1), texts[2]);
  EXPECT_EQ(h->TextMatrix(2, 2), texts[3]);
  EXPECT_EQ(h->TextMatrix(2, 3), "строка 1\r\nстрока 2");
  // An older file's single slashes and texts without the words load as they stand.
  EXPECT_EQ(document::UnescapeTableDefaultsCell("C:/папка/файл"), "C:/папка/файл");
  // The save leaves tabl.txt and its backup beside the program; both are removed so later tests
  // start without stored rows.
  QFile::remove(Beside("tabl.txt"));
  QFile::remove(Beside("tabl_bak.txt"));
}

TEST(TableDefaults, StoredFieldValuesFillEveryTabOfTheSection) {
  // МППутьПлана is stored like the others but is expected to stay empty afterwards, so that key is
  // not restored; the "1" of МПВсеФайлыОдинПуть comes back as a checked box.
  SettingsStore::set(SettingsStore::kSettings, "XMLВложПапка", "сохранено");
  SettingsStore::set(SettingsStore::kSettings, "МППутьПлана", "не восстанавливается");
  SettingsStore::set(SettingsStore::kSettings, "МПВсеФайлыОдинПуть", "1");
  SettingsStore::set(SettingsStore::kSettings, "Кокруг", "округ");
  Doc d;
  d.Open(doc_test::File({doc_test::Line({"Раздел", "Квартал", "2", "1", "1"})}));
  document::LoadTabDefaults(d.e());
  EXPECT_EQ(d.Text("XMLВложПапка"), "сохранено");
  EXPECT_EQ(d.Text("МППутьПлана"), "");
  EXPECT_TRUE(qobject_cast<QCheckBox*>(d.Control("МПВсеФайлыОдинПуть"))->isChecked());
  // The range of the section starts at its template field: the district is not in it.
  EXPECT_EQ(d.Text("Кокруг", 1), "");
  // The keys are removed so that later pages do not inherit these values.
  for (const char* k : {"XMLВложПапка", "МППутьПлана", "МПВсеФайлыОдинПуть", "Кокруг"})
    SettingsStore::remove(SettingsStore::kSettings, QString::fromUtf8(k));
}

TEST(LayoutFile, HeightsAndWidthsThatDifferAreWrittenWithABackup) {
  // The old content "старое" must end up in initrv_bak.txt once the layout is saved.
  const QString path = Beside("initrv.txt");
  WriteText(path, "старое\r\n");
  Doc d;
  d.Open(doc_test::File({doc_test::Line({"Раздел", "Квартал", "1", "1"})}));
  engine::FormEngine& e = d.e();
  // An iH of 8 is what the expected "Размер" line carries.
  e.fields[static_cast<size_t>(d.Row("Кобъекты"))].iH = 8;
  platform::FlexGrid* g = d.Grid("Кобъекты");
  g->resize(600, 200);
  // iIt is the index in e.columns of the grid's first data column; grid column c maps to
  // e.columns[first + c - 1], since grid column 0 holds row numbers.
  const int first = e.fields[static_cast<size_t>(d.Row("Кобъекты"))].iIt;
  for (int c = 1; c < g->Cols(); ++c)
    g->setColWidth(c, g->Width() * e.columns[static_cast<size_t>(first + c - 1)].iWtStart / 100);
  g->setColWidth(1, g->Width() * 40 / 100);  // far from its default
  // 150 % exceeds the grid width, so this column writes no width line.
  g->setColWidth(2, g->Width() * 150 / 100);  // wider than the grid: not written
  document::LayoutFile(e).СохранитьНастройки();
  const QStringList lines = Lines(path);
  EXPECT_TRUE(lines.contains("\"Размер\",\"Кобъекты\",\"8\""));
  EXPECT_TRUE(lines.contains("\"Квартал\",\"Кобъекты\",\"КОНомер\",\"40\"")) << lines.join("|").toStdString();
  for (const QString& l : lines) EXPECT_FALSE(l.contains("КОПоказатель")) << l.toStdString();
  EXPECT_EQ(Lines(Beside("initrv_bak.txt")), QStringList{"старое"});
  // Read back by the engine: the width applies.
  e.columns[static_cast<size_t>(first)].iWt = 25;
  e.ЗагрузитьНастройкиТаблиц();
  EXPECT_EQ(e.columns[static_cast<size_t>(first)].iWt, 40);
  QFile::remove(path);
  QFile::remove(Beside("initrv_bak.txt"));
}

// Widths laid out for another grid width (a window that a long status text
// had widened) are no shares the user meant: such a grid writes no widths,
// and a stored set wider than its grid is read as the defaults.
TEST(LayoutFile, SharesThatDoNotFitTheGridAreNeitherWrittenNorRead) {
  const QString path = Beside("initrv.txt");
  Doc d;
  d.Open(doc_test::File({doc_test::Line({"Раздел", "Квартал", "1", "1"})}));
  engine::FormEngine& e = d.e();
  platform::FlexGrid* g = d.Grid("Кобъекты");
  g->resize(600, 200);
  const size_t first = static_cast<size_t>(e.fields[static_cast<size_t>(d.Row("Кобъекты"))].iIt);
  // These shares sum to 119 % of the grid, so the save writes no Кобъекты line at all, not even
  // for the columns that would fit.
  const int wide[] = {35, 28, 14, 28, 14};  // 119 % of the grid
  for (int c = 1; c <= 5; ++c) g->setColWidth(c, g->Width() * wide[c - 1] / 100);
  document::LayoutFile(e).СохранитьНастройки();
  for (const QString& l : Lines(path)) EXPECT_FALSE(l.contains("Кобъекты")) << l.toStdString();

  // Writes one width line per value, naming the columns by their sIt, resets all five iWt to
  // iWtStart so a refused set shows up as the defaults, reloads and returns the five widths.
  const auto read = [&](const std::vector<int>& widths) {
    QStringList lines;
    for (size_t i = 0; i < widths.size(); ++i)
      lines << Module1::JoinQuotedValues({"Квартал", "Кобъекты", e.columns[first + i].sIt, QString::number(widths[i])});
    WriteText(path, lines.join("\r\n") + "\r\n");
    for (size_t i = 0; i < 5; ++i) e.columns[first + i].iWt = e.columns[first + i].iWtStart;
    e.ЗагрузитьНастройкиТаблиц();
    std::vector<int> now;
    for (size_t i = 0; i < 5; ++i) now.push_back(e.columns[first + i].iWt);
    return now;
  };
  // 35 + 28 + 14 + 28 + 14 = 119, wider than the grid, so the whole set is read as the start
  // shares.
  EXPECT_EQ(read({35, 28, 14, 28, 14}), std::vector<int>({25, 20, 10, 20, 10}));
  // 35 + 20 + 10 + 20 + 10 = 95 fits inside the grid, so every value is taken as written.
  EXPECT_EQ(read({35, 20, 10, 20, 10}), std::vector<int>({35, 20, 10, 20, 10}));  // fills the grid: kept
  QFile::remove(path);
  QFile::remove(Beside("initrv_bak.txt"));
}

TEST(ListFiles, ItemsAreWrittenOnceAndComeBackOnce) {
  const QString path = Beside("listtrv.txt");
  // A header with an older version string shows that the file gets a new header and the old text
  // moves into the backup.
  const QString old = document::ListsFileHeader().replace("1.0.54", "1.0.53");
  WriteText(path, old + "\r\n");
  Doc d;
  d.Open(doc_test::File({doc_test::Line({"Раздел", "Район", "2", "1", "1"})}));
  auto* combo = qobject_cast<QComboBox*>(d.Control("Рокруг"));
  // Of these items " Первый " is trimmed into the existing "Первый", "-" and the empty item are
  // not written, the quotes are doubled and the CR LF of instance 2 becomes <ENTER>, which gives
  // the four expected lines.
  combo->addItems({" Первый ", "-", "", "Первый", "с, запятой \"и\" кавычкой"});
  combo->setEditText("Первый");
  qobject_cast<QComboBox*>(d.Control("Рокруг", 2))->setEditText("Второй\r\nстрока");
  document::ListFiles(d.e()).СохранитьСписки();
  const QStringList lines = Lines(path);
  EXPECT_EQ(lines, (QStringList{"\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.54\"", "\"Район\",\"Рокруг\",\"Первый\"",
                                "\"Район\",\"Рокруг\",\"с, запятой \"\"и\"\" кавычкой\"",
                                "\"Район\",\"Рокруг\",\"Второй<ENTER>строка\""}));
  EXPECT_EQ(Lines(Beside("listtrv_bak.txt")), QStringList{old});
  // A new page takes the items, each once, even when the instance is built again.
  Doc fresh;
  fresh.Open(doc_test::File({doc_test::Line({"Раздел", "Район", "1", "1"})}));
  fresh.e().ОткрытьСписки(true, fresh.Section("Район"), 1);
  auto* taken = qobject_cast<QComboBox*>(fresh.Control("Рокруг"));
  QStringList items;
  for (int i = 0; i < taken->count(); ++i) items << taken->itemText(i);
  // Each item is counted once, although the page already holds the file's items before
  // ОткрытьСписки adds them again.
  EXPECT_EQ(items.count("Первый"), 1);
  EXPECT_EQ(items.count("Второй\r\nстрока"), 1);
  EXPECT_EQ(items.count("с, запятой \"и\" кавычкой"), 1);
  QFile::remove(path);
  QFile::remove(Beside("listtrv_bak.txt"));
}

}  // namespace
