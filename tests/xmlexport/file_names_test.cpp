// The names of the XML files and the parameters they are made of.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "export_test_support.h"
#include "platform/program_folder.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/file_names.h"

namespace {

using xmlexport::XmlFileNameParams;

// Each case gives the name parameters, whether the STD form is wanted and the number, and is
// checked against the expected name.
TEST(XmlExportFileName, PartsJoinedAndLeftOut) {
  // A fixed today keeps the date fallback independent of the clock.
  const QDate today(2026, 12, 14);
  struct Case {
    XmlFileNameParams p;
    bool std;
    const char* number;
    const char* expected;
  };
  // In the first case, an empty prefix gives COST, followed by the fifth field S, the fourth R,
  // the seventh 77 and the date as 24012013, all joined by underscores. A false sixth field drops
  // the date, empty parts drop out, and an empty date gives today. The non-STD form starts with
  // GKO and omits the seventh field, and a given prefix replaces COST or GKO.
  const Case cases[] = {
      {{true, "", "24.01.2013", "R", "S", true, "77"}, true, "0001", "COST_S_R_77_24012013_0001.xml"},
      {{true, "", "24.01.2013", "R", "S", false, "77"}, true, "0001", "COST_S_R_77_0001.xml"},
      {{true, "", "24.01.2013", "", "", true, ""}, true, "0001", "COST_24012013_0001.xml"},
      {{true, "", "", "", "", true, ""}, true, "0001", "COST_14122026_0001.xml"},
      {{true, "", "24.01.2013", "R", "S", true, "77"}, false, "0004", "GKO_S_R_24012013_0004.xml"},
      {{true, "ПРЕФ", "", "R", "", false, ""}, false, "0005", "ПРЕФ_R_0005.xml"},
      // Parts from the user's text cannot leave the folder or break the name.
      {{true, "../..", "", "a/b\\c", "x\ty", false, "77:01:0001001"}, true, "0001", "._._xy_a_b_c_77_01_0001001_0001.xml"},
      // Nor hold a character that a Windows name cannot hold.
      {{true, "", "", "", "ООО «Оценка» \"Бюро\" <1>*?|", false, ""}, true, "0001", "COST_ООО «Оценка» _Бюро_ _1_____0001.xml"},
      // A date that is no date gives today.
      {{true, "", "31.02.2026", "", "", true, ""}, true, "0001", "COST_14122026_0001.xml"},
      {{true, "", "15062025", "", "", true, ""}, true, "0001", "COST_14122026_0001.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The number is used as given, leading zeros included.
    EXPECT_EQ(xmlexport::XmlExportFileName(c.p, c.std, QString::fromUtf8(c.number), today), QString::fromUtf8(c.expected));
  }
}

// UniqueExportPath returns the plain path when no file has that name. When one exists and the
// third argument is true, it returns a path with a suffix after COST_0001_; when the argument is
// false, it returns the plain path regardless.
TEST(XmlExportFileName, UniqueNameKeepsAnEarlierFile) {
  const QString folder = platform::programFolder();
  const QString name = QStringLiteral("COST_0001.xml");
  // Clears any file left by an earlier run so the first call sees none.
  QFile::remove(platform::joinPath(folder, name));
  EXPECT_EQ(xmlexport::UniqueExportPath(folder, name, true), platform::joinPath(folder, name));
  QFile f(platform::joinPath(folder, name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString other = xmlexport::UniqueExportPath(folder, name, true);
  EXPECT_NE(other, platform::joinPath(folder, name));
  EXPECT_TRUE(other.startsWith(platform::joinPath(folder, QStringLiteral("COST_0001_"))));
  EXPECT_EQ(xmlexport::UniqueExportPath(folder, name, false), platform::joinPath(folder, name));
  QFile::remove(platform::joinPath(folder, name));
}

// Cases run in order on one document and one shared parameter object, so fields set by an earlier
// case stay set. For example, the second case still finds sender S1 from the first.
TEST(FileNameParams, TakenFromTheirFields) {
  export_test::Doc d;
  auto& e = d.engine();
  xmlexport::DictionaryLookup lookup(e);
  auto& p = xmlexport::FileNameParams();
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
    const char* poluch;
    const char* otpr;
    const char* kadNom;
  };
  // Values are trimmed. A dash leaves the recipient empty and makes the sender fall back to its
  // name, and a dash there leaves the sender empty too. A recipient field of 0 clears the
  // recipient whatever its code.
  const Case cases[] = {
      {"recipient by dictionary text", {{"ТЛПКод", " 051109077000 "}, {"ТЛОКод", "S1"}}, "051109077000", "S1", ""},
      {"recipient unknown", {{"ТЛПКод", " Кто-то "}}, "Кто-то", "S1", ""},
      {"recipient dash", {{"ТЛПКод", "-"}, {"ТЛОКод", "-"}, {"ТЛОНаименование", " Имя "}}, "", "Имя", ""},
      {"recipient unticked", {{"ТЛПКод", "R"}, {"МПXMLПолучатель", "0"}}, "", "Имя", ""},
      {"cadastral number dash", {{"МПXMLКадастровыйНомер", "-"}, {"ТЛОНаименование", "-"}}, "", "", ""},
      {"cadastral number", {{"МПXMLКадастровыйНомер", " 77:01 "}}, "", "", "77:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [key, value] : c.fields) d.Set(QString::fromUtf8(key), QString::fromUtf8(value));
    xmlexport::запомнитьПараметрыXML(e, lookup);
    EXPECT_EQ(p.sFilePoluch, QString::fromUtf8(c.poluch));
    EXPECT_EQ(p.sFileOtpr, QString::fromUtf8(c.otpr));
    EXPECT_EQ(p.sFileKadNom, QString::fromUtf8(c.kadNom));
  }
  // The FD_GKO.xsd parameters leave the cadastral number alone.
  d.Set("МПXMLПрефиксНов", " - ");
  // The newer parameters keep a dash prefix after trimming and leave sFileKadNom at 77:01 from the
  // last case.
  xmlexport::запомнитьПараметрыXMLНов(e, lookup);
  EXPECT_EQ(p.sFileKadNom, QStringLiteral("77:01"));
  EXPECT_EQ(p.sFilePref, QStringLiteral("-"));
}

}  // namespace
