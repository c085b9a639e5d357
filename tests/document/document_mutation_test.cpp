// Damaged document files: valid files changed at random with a fixed seed.
// Each must end either in a document or in the refusal of a damaged file,
// never in a crash or a hang.
#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "common/scripted_ui.h"

#include "document/document_test_support.h"
#include "document/layout_file.h"
#include "document/list_files.h"
#include "platform/program_folder.h"

namespace {

using doc_test::Doc;
using doc_test::File;
using doc_test::kHeader;
using doc_test::Line;

std::vector<QByteArray> ValidFiles() {
  QStringList grid{kHeader, Line({"Раздел", "Квартал", "3", "1", "1", "0", "1", "0", "1"})};
  for (int r = 1; r <= 12; ++r)
    grid << Line({"Квартал", QString::number(r % 3 + 1), "Кобъекты", QString::number(r), "КОНомер", "77:01:" + QString::number(r)});
  return {
      File(grid),
      File({kHeader, Line({"Раздел", "Район", "2", "1", "1"}), Line({"Титульный", "1", "XMLВложПапка", "a<ENTER>\"\"b"}),
            Line({"Титульный", "1", "ТЛОДатаВыгрузки", "01.02.2003"}), Line({"Настройки", "1", "МПАвтоПечать", "Да"}),
            Line({"Растр", "Район", "2", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "п.png"}),
            Line({"Район", "2", "Рокруг", "Округ"})}),
      File({Line({"x", "1", "ТЛОНаименование", "ООО"}), Line({"x", "1", "Кобъекты", "2", "КОСтоимость", "5"})}),
      File({Line({"Verizad:DezuduraverOraziv", "54", "1.0.54", "Выгрузка", "/э/COST_1.xml", "/э/\"\"GKO\"\"<ENTER>.xml"}),
            Line({"Раздел", "Иное", "1", "1"}), Line({"Титульный", "1", "XMLПутьКФайлу", "/э/COST_1.xml"})}),
  };
}

const char* const kNumbers[] = {"0", "-1", "301", "300", "1000000", "1000001", "99999999999999999999", "1e308",
                                "nan", "2.5", "", "\"", "Да"};

QByteArray Mutate(QByteArray bytes, std::mt19937& rng) {
  const auto pick = [&rng](qsizetype n) { return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(0, n - 1))(rng); };
  const int kind = static_cast<int>(pick(7));
  QList<QByteArray> lines = bytes.split('\n');
  switch (kind) {
    case 0:  // a cut line
      if (!lines.isEmpty()) lines.removeAt(pick(lines.size()));
      return lines.join('\n');
    case 1:  // the file cut short
      return bytes.left(pick(bytes.size()));
    case 2:  // flipped bytes
      for (int i = 0; i < 3 && !bytes.isEmpty(); ++i) bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
      return bytes;
    case 3:  // a number field replaced: counts, rows, instances
    case 4: {
      if (lines.isEmpty()) return bytes;
      QByteArray& l = lines[pick(lines.size())];
      QList<QByteArray> fields = l.split(',');
      if (!fields.isEmpty())
        fields[pick(fields.size())] = QByteArray("\"") + kNumbers[pick(std::size(kNumbers))] + "\"";
      l = fields.join(',');
      return lines.join('\n');
    }
    case 5:  // stray quotes
      for (int i = 0; i < 2; ++i) bytes.insert(pick(bytes.size() + 1), '"');
      return bytes;
    default:  // a line repeated, or a NUL
      if (pick(4) == 0) {
        bytes.insert(pick(bytes.size() + 1), '\0');
        return bytes;
      }
      if (!lines.isEmpty()) lines.insert(pick(lines.size()), lines[pick(lines.size())]);
      return lines.join('\n');
  }
}

TEST(DocumentMutation, DamagedFilesGiveADocumentOrTheRefusal) {
  std::mt19937 rng(20261214);
  const std::vector<QByteArray> files = ValidFiles();
  Doc d;
  int documents = 0;
  int refused = 0;
  for (int i = 0; i < 2000; ++i) {
    QByteArray bytes = files[static_cast<size_t>(i) % files.size()];
    for (int k = 0; k <= i % 3; ++k) bytes = Mutate(bytes, rng);
    const document::ParseResult r = document::ParseDocument(d.e(), bytes);
    if (r.error != document::ParseError::None) {
      EXPECT_FALSE(document::ParseErrorText(r.error, "f.trv").isEmpty());
      ++refused;
      continue;
    }
    ++documents;
    EXPECT_LE(r.content.usedLines + r.content.lostLines, r.content.lines) << i;
    // Now and then the content goes into the window and out again (not
    // when a damaged row number asks for a grid of a million rows).
    bool small = true;
    for (const auto& [element, g] : r.content.grids) small = small && g.rows < 10000;
    if (i % 40 == 0 && small) {
      d.file.Apply(r.content);
      EXPECT_FALSE(d.Saved().isEmpty()) << i;
    }
  }
  // Both ends are reached.
  EXPECT_GT(documents, 100);
  EXPECT_GT(refused, 10);
}

// Damaged list files beside the program: read by the page, then saved. One
// the page could not read whole stays byte for byte; any other is written
// whole, with the program's first line. The layout file goes the same way.
TEST(DocumentMutation, DamagedListFilesAreKeptOrWrittenWhole) {
  testing_ui::AnyMessageUi ui;  // an unread file is told about when it is read
  std::mt19937 rng(20261215);
  const QString folder = platform::programFolder();
  const QString lists[] = {folder + "/listtrv.txt", folder + "/listttrv.txt"};
  const QString layout = folder + "/initrv.txt";
  const QByteArray list = File({document::ListsFileHeader(), Line({"Район", "Рокруг", "Центральный, \"старый\""}),
                                Line({"Титульный", "ТЛОФИО", "Иванов<ENTER>И. И."}), "bad line"});
  const QByteArray cells = File({document::ListsFileHeader(), Line({"Квартал", "Кобъекты", "КОНомер", "77:01"})});
  const QByteArray widths = File({Line({"Размер", "Кобъекты", "8"}), Line({"Квартал", "Кобъекты", "КОНомер", "40"})});
  Doc d;
  int kept = 0;
  for (int i = 0; i < 2000; ++i) {
    QByteArray bytes[] = {list, cells, widths};
    for (QByteArray& b : bytes)
      for (int k = 0; k <= i % 3; ++k) b = Mutate(b, rng);
    const QString paths[] = {lists[0], lists[1], layout};
    for (int f = 0; f < 3; ++f) {
      QFile out(paths[f]);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(bytes[f]);
    }
    d.e().ОткрытьСписки(false, 0);
    d.e().ОткрытьСпискиТаблиц();
    d.e().ЗагрузитьНастройкиТаблиц();
    document::ListFiles(d.e()).СохранитьСписки();
    document::ListFiles(d.e()).СохранитьСпискиТаблиц();
    document::LayoutFile(d.e()).СохранитьНастройки();
    for (int f = 0; f < 2; ++f) {
      QFile in(lists[f]);
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      const QByteArray now = in.readAll();
      if (d.e().UnreadFile(lists[f])) {
        ASSERT_EQ(now, bytes[f]) << i;
        ++kept;
      } else {
        ASSERT_TRUE(now.startsWith(platform::encodeAnsi(document::ListsFileHeader()) + "\r\n")) << i;
      }
    }
  }
  // Both ends are reached.
  EXPECT_GT(kept, 100);
  EXPECT_LT(kept, 3900);
  for (const QString& p : {lists[0], lists[1], layout}) {
    QFile::remove(p);
    QFile::remove(p.chopped(4) + "_bak.txt");
  }
}

}  // namespace
