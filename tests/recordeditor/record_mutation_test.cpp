// Damaged record texts and list files: a fixed seed, a few thousand
// mutations; the open, the summaries and the list files neither crash nor hang.
#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "common/scripted_ui.h"
#include "app/module1_text.h"
#include "engine/control_registry.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_exchange.h"
#include "recordeditor/record_fragments.h"
#include "recordeditor/layout_store.h"
#include "recordeditor/record_list_files.h"

namespace {

QString mutate(const QString& base, std::mt19937& rng) {
  static const QString pieces[] = {"<", ">", "&", "\"", "/", "<ENTER>", "GKN1:", " xmlns:Doc1=\"Doc1\"", "&#0;", "]]>", "ё"};
  QString t = base;
  const int edits = 1 + static_cast<int>(rng() % 6);
  for (int i = 0; i < edits && !t.isEmpty(); ++i) {
    const qsizetype at = static_cast<qsizetype>(rng() % static_cast<unsigned>(t.size()));
    switch (rng() % 4) {
      case 0: t.remove(at, 1 + static_cast<qsizetype>(rng() % 8)); break;
      case 1: t.insert(at, pieces[rng() % std::size(pieces)]); break;
      case 2: t[at] = QChar(static_cast<char16_t>(rng() % 0x500)); break;
      default: t.truncate(at); break;
    }
  }
  return t;
}

TEST(RecordMutation, DamagedRecordTextsNeverCrashTheOpen) {
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("PositionInObject")));
  ASSERT_TRUE(w.Loaded());
  const QString base = QStringLiteral(
      "<PositionInObject><Position><Plans><Plan Name=\"a.jpg\" Scale=\"1\"/><Plan Name=\"b.jpg\"/></Plans></Position>"
      "<Levels><Level Number=\"1\" Type=\"2\"><Position><GKN1:Name>x<ENTER>y</GKN1:Name><XMLText>t</XMLText></Position>"
      "</Level></Levels></PositionInObject>");
  std::mt19937 rng(20261214);
  for (int i = 0; i < 3000; ++i) {
    const QString text = mutate(base, rng);
    recordeditor::FillFromRecordText(w.Engine(), text);
    recordeditor::DescribeAddedFragment(text);
    for (const auto& [n, widget] : w.Engine().controls.Members(engine::ControlFamily::FG))
      if (auto* grid = qobject_cast<platform::FlexGrid*>(widget)) grid->setRows(2);
  }
}

// A file read whole is rewritten whole; one the engine could not read stays as it is.
TEST(RecordMutation, DamagedListFilesAreRewrittenWholeOrKept) {
  testing_ui::AnyMessageUi ui;  // a damaged list file is told about when it is read
  recordeditor::frmMDMulti w(record_test::SettingsParameters());
  ASSERT_TRUE(w.Loaded());
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("listMtrv.txt"));
  const QString base = QStringLiteral(
      "\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.0\"\r\n\"Настройки\",\"МПXMLПрефикс\",\"a,\"\"b\"\"<ENTER>c\"\r\n"
      "\"Настройки\",\"МПXMLПрефикс\",\"d\"\r\n");
  std::mt19937 rng(77);
  for (int i = 0; i < 500; ++i) {
    const QString text = mutate(base, rng);
    platform::writeAnsiText(path, text);
    w.Engine().ОткрытьСписки(false, 0);
    recordeditor::СохранитьСписки(w.Engine());
    const platform::AnsiReadResult r = platform::readAnsiLines(path);
    if (w.Engine().UnreadFile(path)) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      ASSERT_EQ(f.readAll(), platform::encodeAnsi(text));
      continue;
    }
    ASSERT_TRUE(r.ok);
    ASSERT_FALSE(r.lines.isEmpty());
    EXPECT_TRUE(r.lines.first().startsWith(QStringLiteral("\"Verizad:DezuduraverOraziv\"")));
    EXPECT_EQ(r.lines.size(), QSet<QString>(r.lines.begin(), r.lines.end()).size());
  }
  // A damaged file left behind would make the next editor of this run ask about it.
  QFile::remove(path);
}

// Heights in the layout file, damaged: each field's height is read within
// the page, any other value is named, and the save writes what was taken,
// so that the file read again names nothing.
TEST(RecordMutation, DamagedHeightsStayWithinThePageAndAreSavedAsTaken) {
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("iniMtrv.txt"));
  static const char* const values[] = {"100000", "0", "-3", "1", "2.5", "7", "1e300", "нет", "", "49", "50", "51"};
  std::mt19937 rng(4711);
  for (int i = 0; i < 300; ++i) {
    QStringList lines;
    for (const char* key : {"Declarant/Name", "Declarant/Person/FamilyName", "Declarant/Person/Document"})
      lines << Module1::JoinQuotedValues({QStringLiteral("Размер"), QString::fromUtf8(key),
                                          QString::fromUtf8(values[rng() % std::size(values)])});
    const QString text = i % 2 ? mutate(lines.join(QStringLiteral("\r\n")), rng) : lines.join(QStringLiteral("\r\n"));
    platform::writeAnsiText(path, text);
    testing_ui::AnyMessageUi ui;
    record_test::RecordTables read(record_test::Nested(QStringLiteral("Declarant")));
    ASSERT_NE(read.engine, nullptr);
    ASSERT_LE(ui.messages.size(), 1u) << i;
    for (const engine::FieldDescriptor& f : read.engine->fields) {
      ASSERT_GE(f.iH, engine::kMinHeight) << i;
      ASSERT_LE(f.iH, std::max(f.iHr, engine::MostLayoutHeight(f))) << i;
    }
    if (read.engine->UnreadFile(path)) continue;
    recordeditor::СохранитьНастройки(*read.engine);
    ui.messages.clear();
    record_test::RecordTables again(record_test::Nested(QStringLiteral("Declarant")));
    EXPECT_TRUE(ui.messages.empty()) << i;
    for (size_t r = 0; r < read.engine->fields.size(); ++r) ASSERT_EQ(again.engine->fields[r].iH, read.engine->fields[r].iH) << i;
  }
  QFile::remove(path);
  QFile::remove(platform::joinPath(platform::programFolder(), QStringLiteral("iniMtrv_bak.txt")));
}

}  // namespace
