// The export command: the kinds chosen, the files written and named, the
// view of each file in its own encoding, and the cancelled choice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/openers.h"
#include "app/status_sink.h"
#include "app/xml_paths.h"
#include "common/scripted_ui.h"
#include "platform/ansi_text.h"
#include "export_test_support.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "xmlexport/export_command.h"

namespace {

using export_test::Doc;

// One request to the XML editor as this fixture records it: the text shown, the file name, whether
// it was treated as UTF-8 (sEncode) and whether it was the protocol (sLog).
struct Viewed {
  QString text;
  QString file;
  bool utf8 = false;
  bool protocol = false;
};

class ExportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Экспорт folder under the program folder is removed so no files from an earlier test
    // remain there.
    QDir(platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"))).removeRecursively();
    // Every request to open the XML editor is recorded here instead of being shown.
    Module1::SetXmlEditorOpener([this](const Module1::XmlEditorRequest& r) {
      viewed.push_back({r.txt, r.sfl, r.sEncode, r.sLog});
    });
  }
  // The opener captures this fixture, so it is cleared before the fixture is destroyed. Without
  // that, later tests would write into a dead vector.
  void TearDown() override { Module1::SetXmlEditorOpener({}); }
  std::vector<Viewed> viewed;
  // Names of the exported files opened, in the order they were opened, leaving out the protocol.
  QStringList Files() const { return ViewedFiles(false); }
  QStringList ViewedFiles(bool protocol) const {
    QStringList out;
    for (const Viewed& v : viewed)
      if (v.protocol == protocol) out << v.file;
    return out;
  }
};

// A document with a district and the valuation sections given.
Doc Named(std::vector<std::pair<QString, int>> sections = {}) {
  // A one-instance district section is always added. Named() with no argument therefore gives a
  // document holding only Район.
  sections.emplace_back(QStringLiteral("Район"), 1);
  Doc d(sections);
  // These values make the file names. For example, ТЛОКод "S", ТЛПКод "R" and date 24.01.2013 give
  // GKO_S_R_24012013_0001.xml. With the number 77 they give COST_S_R_77_24012013_0001.xml.
  d.Set("ТЛОКод", "S").Set("ТЛПКод", "R").Set("МПXMLКадастровыйНомер", "77").Set("МПXMLДата", "24.01.2013");
  d.Set("МПXMLДатаНов", "24.01.2013");
  return d;
}

// Five kinds with one instance each. The expected headings show file 0001 for Статистическая, 0002
// for Установление and 0004 for Иное.
const std::vector<std::pair<QString, int>> kAllKinds = {{QStringLiteral("Статистическая"), 1},
                                                        {QStringLiteral("Установление"), 1},
                                                        {QStringLiteral("Индивидуальная"), 1},
                                                        {QStringLiteral("Иное"), 1},
                                                        {QStringLiteral("Отчет"), 1}};

TEST_F(ExportCommand, AllKindsThenTheStdDocument) {
  Doc d = Named(kAllKinds);
  // The chooser receives the kind flags, all set on entry here, and its true result accepts them.
  xmlexport::XmlExportCommand command(d.engine(), [](xmlexport::KindFlags& kinds) {
    EXPECT_EQ(kinds, (xmlexport::KindFlags{true, true, true, true, true}));
    return true;  // "Все"
  });
  // The third argument set also writes the COST_ document after the five GKO_ files. In
  // OneKindChosen, where it is false, only the GKO_ file appears.
  command.ExportXml(0, true, true);
  EXPECT_EQ(Files(), (QStringList{"GKO_S_R_24012013_0001.xml", "GKO_S_R_24012013_0002.xml", "GKO_S_R_24012013_0003.xml",
                                  "GKO_S_R_24012013_0004.xml", "GKO_S_R_24012013_0005.xml", "COST_S_R_77_24012013_0001.xml"}));
  // written holds the path of every file written, here 5 + 1.
  EXPECT_EQ(command.written.size(), 6);
  for (const QString& path : command.written) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  // The last written path is stored both in the user setting LastFileXML and in the document's
  // XMLПутьКФайлу field.
  EXPECT_EQ(platform::SettingsStore::get(platform::SettingsStore::kUser, QStringLiteral("LastFileXML")), command.written.last());
  EXPECT_EQ(d.engine().ElementText(d.engine().НомерЗакладки(QStringLiteral("XMLПутьКФайлу"))), command.written.last());
  // The document has gaps: the protocol is shown after the files.
  EXPECT_EQ(ViewedFiles(true), QStringList{QStringLiteral("Протокол ошибок.txt")});
}

TEST_F(ExportCommand, OneKindChosen) {
  // "Иное" has two instances, yet only one file results, numbered 0004 after the kind's place
  // rather than after a count of files.
  Doc d = Named({{QStringLiteral("Иное"), 2}});
  xmlexport::XmlExportCommand command(d.engine(), [](xmlexport::KindFlags& kinds) {
    kinds = {false, false, false, true, false};
    return true;
  });
  command.ExportXml(0, true, false);
  EXPECT_EQ(Files(), QStringList{QStringLiteral("GKO_S_R_24012013_0004.xml")});
}

// The chooser clears every flag and returns false. Each of the two calls then shows the same
// information message, which is why it is expected twice.
TEST_F(ExportCommand, CancelledChoiceStillWritesTheStdDocument) {
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Не выбран вид оценки. XML-файл по схеме FD_GKO.xsd не будет показан."));
  ui.expectMessage(QStringLiteral("Не выбран вид оценки. XML-файл по схеме FD_GKO.xsd не будет показан."));
  Doc d = Named();
  xmlexport::XmlExportCommand command(d.engine(), [](xmlexport::KindFlags& kinds) {
    kinds.fill(false);
    return false;
  });
  command.ExportXml(0, true, false);
  // With no kind chosen and the third argument false, nothing is written.
  EXPECT_TRUE(Files().isEmpty());
  command.ExportXml(0, true, true);
  // With the third argument true, the COST_ document is still written although no kind was chosen.
  EXPECT_EQ(Files(), QStringList{QStringLiteral("COST_S_R_77_24012013_0001.xml")});
  EXPECT_EQ(ui.messages.at(0).icon, platform::MsgIcon::Information);
}

TEST_F(ExportCommand, Windows1251FileIsShownInItsOwnEncoding) {
  Doc d = Named();
  d.Set("МПXMLКодировка", "0").Set("ТЛОНаименование", "Отправитель");
  // Without a chooser the command is built from the engine alone and still writes one file.
  xmlexport::XmlExportCommand command(d.engine());
  command.ExportXml(1, false, false);
  ASSERT_EQ(Files().size(), 1);
  QFile f(command.written.first());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // With МПXMLКодировка "0", the written file declares windows-1251.
  EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
  EXPECT_TRUE(viewed.front().text.startsWith(QStringLiteral("<?xml")));
  // The viewed text is decoded from that encoding, so the Cyrillic sender name reads correctly and
  // the UTF-8 flag is off.
  EXPECT_TRUE(viewed.front().text.contains(QStringLiteral("Name=\"Отправитель\""))) << viewed.front().text.toStdString();
  EXPECT_FALSE(viewed.front().utf8);
}

// A kind whose section the document lacks gives no file, only a finding;
// the status then names the protocol instead of saying "Готово.".
TEST_F(ExportCommand, AbsentKindsGiveAFindingAndNoFile) {
  QStringList statuses;
  // Status texts are collected so the final one can be checked after the second export.
  Module1::SetStatusSink([&](const QString& text) { statuses << text; });
  Doc d = Named({{QStringLiteral("Иное"), 1}});
  d.engine().state.SetVklEst(1, d.engine().НомерРаздела(QStringLiteral("Иное")), false);  // added, then deleted
  // After the page is built, "Установление" is marked present with one instance. It becomes the
  // only kind with a section.
  d.engine().state.SetVklEst(1, d.engine().НомерРаздела(QStringLiteral("Установление")), true);
  d.engine().state.SetVklKol(d.engine().НомерРаздела(QStringLiteral("Установление")), 1);
  // The chooser leaves every flag set, so all five kinds are tried. Four of them lack their
  // section, each giving one warning, and only file 0002 is written.
  xmlexport::XmlExportCommand all(d.engine(), [](xmlexport::KindFlags&) { return true; });
  all.ExportXml(0, true, false);
  EXPECT_EQ(Files(), QStringList{QStringLiteral("GKO_S_R_24012013_0002.xml")});
  const QStringList found = export_test::ProtocolFindings();
  for (const char* section : {"Статистическая", "Индивидуальная", "Иное", "Отчет"})
    EXPECT_EQ(found.filter(QStringLiteral("Предупреждение: В документе нет раздела \"") + QString::fromUtf8(section) +
                           QStringLiteral("\", XML-файл по схеме FD_GKO.xsd для вида оценки "))
                  .size(),
              1)
        << section << "\n" << found.join(u'\n').toStdString();
  // Chosen alone, the missing section is an error.
  viewed.clear();
  // With only the first kind chosen, its missing section is an error rather than a warning. So no
  // file is written, the error count is 1 and the status names the protocol path.
  xmlexport::XmlExportCommand one(d.engine(), [](xmlexport::KindFlags& kinds) {
    kinds = {true, false, false, false, false};
    return true;
  });
  one.ExportXml(0, true, false);
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_EQ(Module1::iErrCount, 1);
  ASSERT_FALSE(statuses.isEmpty());
  EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("Выгрузка в XML завершена. Ошибок: 1")));
  EXPECT_TRUE(statuses.last().contains(Module1::ProtocolFilePath(Module1::kProtocolXmlExport, -1)));
  Module1::SetStatusSink({});
}

// With several files the protocol says which file each finding belongs to,
// and the sections all FD_GKO.xsd files share are told once.
TEST_F(ExportCommand, FindingsAreGroupedByFile) {
  // Every kind plus the COST_ document, with the shared fields left empty, so findings fall into
  // several groups.
  Doc d = Named(kAllKinds);
  xmlexport::XmlExportCommand command(d.engine(), [](xmlexport::KindFlags&) { return true; });
  command.ExportXml(0, true, true);
  const QStringList lines = export_test::ProtocolFindings();
  const QStringList expectedHeadings = {
      "Общие разделы всех файлов по схеме FD_GKO.xsd:",
      "Файл \"GKO_S_R_24012013_0001.xml\" по схеме FD_GKO.xsd, вид оценки Статистическая оценка (разделы "
      "\"Статистическая\"):",
      "Файл \"GKO_S_R_24012013_0002.xml\" по схеме FD_GKO.xsd, вид оценки Установление стоимости (разделы "
      "\"Установление\"):",
      // The empty individual valuation has nothing to tell: its file gets no heading.
      "Файл \"GKO_S_R_24012013_0004.xml\" по схеме FD_GKO.xsd, вид оценки Иное определение стоимости (разделы "
      "\"Иное\"):",
      "Файл \"GKO_S_R_24012013_0005.xml\" по схеме FD_GKO.xsd, вид оценки Индивидуальная оценка - вариант II:",
      "Файл \"COST_S_R_77_24012013_0001.xml\" по схеме STD_Cadastral_Cost.xsd:",
  };
  QStringList headings;
  // Headings are the lines that are neither blank nor an error or warning.
  for (const QString& l : lines)
    if (!l.isEmpty() && !l.startsWith(QStringLiteral("Ошибка: ")) && !l.startsWith(QStringLiteral("Предупреждение: ")))
      headings << l;
  EXPECT_EQ(headings, expectedHeadings) << lines.join(u'\n').toStdString();
  // Each finding of the shared sections once, all before the first file.
  const QString general = QStringLiteral("Ошибка: Не заполнено обязательное поле \"! Дата заключения договора\"");
  EXPECT_EQ(lines.filter(general).size(), 1) << lines.join(u'\n').toStdString();
  // QStringList::indexOf with a regular expression needs an exact match of the whole line. The
  // trailing ".*" lets a line continue past the quoted text. The check places the shared finding
  // before the first file's heading.
  EXPECT_LT(lines.indexOf(QRegularExpression(QRegularExpression::escape(general) + QStringLiteral(".*"))),
            lines.indexOf(expectedHeadings[1]));
  // Each kind's own section is told in its own file's group.
  const qsizetype own = lines.indexOf(QRegularExpression(QStringLiteral(".*в разделе \"Иное\".*")));
  // The finding for section "Иное" lies between the heading of file 0004 and that of file 0005.
  EXPECT_GT(own, lines.indexOf(expectedHeadings[3]));
  EXPECT_LT(own, lines.indexOf(expectedHeadings[4]));
}

TEST_F(ExportCommand, MissingFileIsTold) {
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Файл документа не найден: /nowhere/x.xml"));
  // A path that does not exist gives an exclamation message with the path and no view.
  xmlexport::XmlExportCommand::ShowFile(QStringLiteral("/nowhere/x.xml"));
  EXPECT_EQ(ui.messages.at(0).icon, platform::MsgIcon::Exclamation);
}

// A big file is read in blocks: the text shown is the one a whole decode
// gives, also where a block ends inside a character or a bad sequence.
TEST_F(ExportCommand, AFileIsShownAsItsWholeDecodeReadsIt) {
  // Each "Д" is two bytes in UTF-8, so 600000 of them give 1200000 bytes, past the first block.
  const QByteArray cyrillic = QByteArray("Д").repeated(600000);  // past the first block
  // 3 bytes of "<a>" plus 1048572 gives 1048575. The next byte, the lead byte of a two-byte
  // sequence, is therefore the last one in a 1048576-byte block, and the sequence is split.
  const QByteArray ascii(1048572, 'x');  // after "<a>" and these the first block holds one byte more
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"byte-order mark, a character across the block end", "\xEF\xBB\xBF<ab>" + cyrillic + "</a>"},
      {"no ASCII in the first block", "\xEF\xBB\xBF" + cyrillic + "<a/>"},
      {"a bad sequence across the block end", "<a>" + ascii + "\xE0\x80y</a>"},
      {"a character across the block end", "<a>" + ascii + "\xD0\x94y</a>"},
      {"a character cut off at the end", "<a>\xD0\x94\xD0"},
      {"windows-1251", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>\xC4\xEE\xEC</a>"},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.bytes) == c.bytes.size());
    f.close();
    viewed.clear();
    xmlexport::XmlExportCommand::ShowFile(path);
    ASSERT_EQ(viewed.size(), 1u) << c.name;
    // The expected text comes from decoding the whole file at once, in windows-1251 when the
    // declaration names it and in UTF-8 otherwise.
    const bool cp1251 = c.bytes.contains("windows-1251");
    QString whole = cp1251 ? platform::decodeAnsi(c.bytes) : Module1::DecodeUtf8(c.bytes);
    // In the byte-order-mark cases the whole decode starts with that mark, and the shown text is
    // expected without it.
    if (!whole.startsWith(u'<')) whole.remove(0, 1);
    // Comparing with == keeps a failure message to the case name instead of printing megabyte-long
    // texts.
    EXPECT_TRUE(viewed[0].text == whole) << c.name;
    EXPECT_EQ(viewed[0].utf8, !cp1251) << c.name;
  }
}

}  // namespace
