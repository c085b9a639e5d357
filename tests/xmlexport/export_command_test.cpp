// The export command: the kinds chosen, the files written and named, the
// view of each file in its own encoding, and the cancelled choice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/openers.h"
#include "common/scripted_ui.h"
#include "export_test_support.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "xmlexport/export_command.h"

namespace {

using export_test::Doc;

struct Viewed {
  QString text;
  QString file;
  bool utf8 = false;
  bool protocol = false;
};

class ExportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"))).removeRecursively();
    Module1::SetXmlEditorOpener([this](const Module1::XmlEditorRequest& r) {
      viewed.push_back({r.txt, r.sfl, r.sEncode, r.sLog});
    });
  }
  void TearDown() override { Module1::SetXmlEditorOpener({}); }
  std::vector<Viewed> viewed;
  QStringList Files() const { return ViewedFiles(false); }
  QStringList ViewedFiles(bool protocol) const {
    QStringList out;
    for (const Viewed& v : viewed)
      if (v.protocol == protocol) out << v.file;
    return out;
  }
};

Doc Named() {
  Doc d({{QStringLiteral("Район"), 1}});
  d.Set("ТЛОКод", "S").Set("ТЛПКод", "R").Set("МПXMLКадастровыйНомер", "77").Set("МПXMLДата", "24.01.2013");
  d.Set("МПXMLДатаНов", "24.01.2013");
  return d;
}

TEST_F(ExportCommand, AllKindsThenTheStdDocument) {
  Doc d = Named();
  xmlexport::XmlExportCommand command(d.engine(), [](xmlexport::KindFlags& kinds) {
    EXPECT_EQ(kinds, (xmlexport::KindFlags{true, true, true, true, true}));
    return true;  // "Все"
  });
  command.ExportXml(0, true, true);
  EXPECT_EQ(Files(), (QStringList{"GKO_S_R_24012013_0001.xml", "GKO_S_R_24012013_0002.xml", "GKO_S_R_24012013_0003.xml",
                                  "GKO_S_R_24012013_0004.xml", "GKO_S_R_24012013_0005.xml", "COST_S_R_77_24012013_0001.xml"}));
  EXPECT_EQ(command.written.size(), 6);
  for (const QString& path : command.written) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  EXPECT_EQ(platform::SettingsStore::get(platform::SettingsStore::kUser, QStringLiteral("LastFileXML")), command.written.last());
  EXPECT_EQ(d.engine().ElementText(d.engine().НомерЗакладки(QStringLiteral("XMLПутьКФайлу"))), command.written.last());
  // The document has gaps: the protocol is shown after the files.
  EXPECT_EQ(ViewedFiles(true), QStringList{QStringLiteral("Протокол ошибок.txt")});
}

TEST_F(ExportCommand, OneKindChosen) {
  Doc d = Named();
  xmlexport::XmlExportCommand command(d.engine(), [](xmlexport::KindFlags& kinds) {
    kinds = {false, false, false, true, false};
    return true;
  });
  command.ExportXml(0, true, false);
  EXPECT_EQ(Files(), QStringList{QStringLiteral("GKO_S_R_24012013_0004.xml")});
}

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
  EXPECT_TRUE(Files().isEmpty());
  command.ExportXml(0, true, true);
  EXPECT_EQ(Files(), QStringList{QStringLiteral("COST_S_R_77_24012013_0001.xml")});
  EXPECT_EQ(ui.messages.at(0).icon, platform::MsgIcon::Information);
}

TEST_F(ExportCommand, Windows1251FileIsShownInItsOwnEncoding) {
  Doc d = Named();
  d.Set("МПXMLКодировка", "0").Set("ТЛОНаименование", "Отправитель");
  xmlexport::XmlExportCommand command(d.engine());
  command.ExportXml(1, false, false);
  ASSERT_EQ(Files().size(), 1);
  QFile f(command.written.first());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
  EXPECT_TRUE(viewed.front().text.startsWith(QStringLiteral("<?xml")));
  EXPECT_TRUE(viewed.front().text.contains(QStringLiteral("Name=\"Отправитель\""))) << viewed.front().text.toStdString();
  EXPECT_FALSE(viewed.front().utf8);
}

TEST_F(ExportCommand, MissingFileIsTold) {
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Файл документа не найден: /nowhere/x.xml"));
  xmlexport::XmlExportCommand::ShowFile(QStringLiteral("/nowhere/x.xml"));
  EXPECT_EQ(ui.messages.at(0).icon, platform::MsgIcon::Exclamation);
}

}  // namespace
