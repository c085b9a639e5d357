// The LibreOffice runner against a stub program: arguments, private profile,
// failures and timeouts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "office/office_profile.h"
#include "office/office_runner.h"
#include "platform/xml.h"

#include "stub_office.h"

namespace {

using office::OfficeRunner;
using office_test::StubOffice;

QStringList HeadlessStart(const OfficeRunner& r) {
  return {r.ProfileArgument(), "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck"};
}

TEST(OfficeRunner, ConvertPassesAnArgumentListWithAPrivateProfile) {
  StubOffice stub;
  OfficeRunner r;
  const QString source = stub.folder() + "/Реестр 1 Район; rm -rf $HOME.odt";
  QFile(source).open(QIODevice::WriteOnly);
  QString output, error;
  ASSERT_TRUE(r.Convert(source, "doc", stub.folder(), output, error)) << error.toStdString();
  EXPECT_EQ(output, stub.folder() + "/Реестр 1 Район; rm -rf $HOME.doc");
  EXPECT_TRUE(QFileInfo::exists(output));
  ASSERT_EQ(stub.calls().size(), 1u);
  EXPECT_EQ(stub.calls()[0], HeadlessStart(r) + QStringList({"--convert-to", "doc", "--outdir", stub.folder(), source}));
  // The profile is ours, not the user's.
  EXPECT_TRUE(r.ProfileArgument().startsWith("-env:UserInstallation=file:///"));
  EXPECT_TRUE(r.ProfileArgument().endsWith("/verizad/office-profile"));
  EXPECT_TRUE(QFileInfo(r.ProfileFolder()).isDir());
}

TEST(OfficeRunner, PrintAndJoinArguments) {
  StubOffice stub;
  OfficeRunner r;
  QString error;
  ASSERT_TRUE(r.Print("/д/а.odt", error)) << error.toStdString();
  const QString out = stub.folder() + "/все.odt";
  ASSERT_TRUE(r.Join({"/д/а.odt", "/д/б.odt"}, out, error)) << error.toStdString();
  ASSERT_EQ(stub.calls().size(), 2u);
  EXPECT_EQ(stub.calls()[0], HeadlessStart(r) + QStringList({"-p", "/д/а.odt"}));
  const QStringList join = stub.calls()[1];
  ASSERT_EQ(join.size(), 9);
  EXPECT_TRUE(join[0].endsWith("/join_documents.py"));
  EXPECT_EQ(join.mid(1), QStringList({"--soffice", stub.path(), "--profile", r.ProfileArgument().section('=', 1),
                                      "--output", out, "/д/а.odt", "/д/б.odt"}));
  // The shipped script was written out for the run.
  QFile script(join[0]);
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  EXPECT_TRUE(script.readAll().contains("insertDocumentFromURL"));
}

struct FailureCase {
  const char* mode;
  const char* message;  // a part of the error
  int timeoutMs;        // short only for the office that never ends
};

class RunnerFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RunnerFailures, AreReportedAndNeverTakenForSuccess) {
  StubOffice stub(GetParam().mode);
  OfficeRunner r;
  r.timeoutMs = GetParam().timeoutMs;
  const QString source = stub.folder() + "/а.odt";
  QFile(source).open(QIODevice::WriteOnly);
  // A stale file of the expected name does not pass for the result.
  QFile stale(stub.folder() + "/а.pdf");
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  QString output, error;
  EXPECT_FALSE(r.Convert(source, "pdf", stub.folder(), output, error));
  EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().message))) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerFailures,
                         ::testing::Values(FailureCase{"fail", "завершился с ошибкой (код 3): general error", 180000},
                                           FailureCase{"hang", "не ответил за 0.5 с", 500},
                                           FailureCase{"nooutput", "не создал файл", 180000}));

// The office says it could not load the document and exits with 0: a
// failure, never a success.
TEST(OfficeRunner, AnErrorTheOfficeSaysIsAFailure) {
  StubOffice stub("sayserror");
  OfficeRunner r;
  QString error;
  EXPECT_FALSE(r.Print("/д/а.odt", error));
  EXPECT_TRUE(error.contains("Error: source file could not be loaded")) << error.toStdString();
}

// The office gets locale variables that name locales the machine has, else
// it misreads the Cyrillic paths it is given.
TEST(OfficeEnvironment, LocaleVariablesNameLocalesTheMachineHas) {
  const struct Case {
    const char* what;
    QStringList set;       // NAME=value
    QStringList expected;  // NAME=value, NAME= for absent
  } cases[] = {
      {"missing LANG", {"LANG=xx_XX.UTF-8"}, {"LANG=C.UTF-8", "LC_ALL=", "LC_CTYPE="}},
      {"existing LANG", {"LANG=C.UTF-8"}, {"LANG=C.UTF-8", "LC_ALL=", "LC_CTYPE="}},
      {"none", {}, {"LANG=", "LC_ALL=", "LC_CTYPE="}},
      {"missing LC_ALL and LC_CTYPE",
       {"LANG=C", "LC_ALL=zz_ZZ.UTF-8", "LC_CTYPE=zz_ZZ"},
       {"LANG=C", "LC_ALL=", "LC_CTYPE="}},
      {"existing LC_ALL and LC_CTYPE",
       {"LC_ALL=POSIX", "LC_CTYPE=C.UTF-8"},
       {"LANG=", "LC_ALL=POSIX", "LC_CTYPE=C.UTF-8"}},
  };
  for (const Case& c : cases) {
    QProcessEnvironment user;
    user.insert("PATH", "/usr/bin");
    for (const QString& v : c.set) user.insert(v.section('=', 0, 0), v.section('=', 1));
    const QProcessEnvironment env = office::OfficeEnvironment(user);
    QStringList got;
    for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE"}) got << QString(name) + '=' + env.value(name);
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(env.value("PATH"), "/usr/bin") << c.what;
  }
}

// The office started by the runner gets that environment.
TEST(OfficeEnvironment, TheOfficeStartsWithALocaleThatExists) {
  StubOffice stub("locale");
  const QByteArray saved = qgetenv("LANG");
  qputenv("LANG", "xx_XX.UTF-8");
  OfficeRunner r;
  QString error;
  EXPECT_TRUE(r.Print("/д/а.odt", error)) << error.toStdString();
  if (saved.isNull()) qunsetenv("LANG");
  else qputenv("LANG", saved);
  ASSERT_EQ(stub.calls().size(), 2u);
  EXPECT_EQ(stub.calls()[1].first(), "LANG=C.UTF-8");
}

TEST(OfficeRunner, MissingProgramNamesThePackage) {
  qputenv("TRV_SOFFICE", "/нет/такой/программы");
  OfficeRunner r;
  QString message;
  EXPECT_FALSE(r.Available(message));
  EXPECT_TRUE(message.contains("libreoffice-writer"));
  QString output, error;
  EXPECT_FALSE(r.Convert("/tmp/a.odt", "pdf", "/tmp", output, error));
  EXPECT_EQ(error, message);
  qunsetenv("TRV_SOFFICE");
}

// A template opened for editing needs the office's window system plugin;
// without it the program must refuse instead of starting an unseen office.
TEST(OfficeRunner, OpensATemplateOnlyWithAWindowedOffice) {
  StubOffice stub;
  OfficeRunner r;
  QString error;
  EXPECT_FALSE(r.OpenForEditing(stub.folder() + "/Район.ott", error));
  EXPECT_TRUE(error.contains("libreoffice-writer")) << error.toStdString();
  EXPECT_TRUE(stub.calls().empty());

  QFile plugin(stub.folder() + "/libvclplug_genlo.so");
  ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
  plugin.close();
  error.clear();
  EXPECT_TRUE(r.OpenForEditing(stub.folder() + "/Район.ott", error)) << error.toStdString();
  const auto calls = stub.callsOnceThereAre(1);  // started detached
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], QStringList({r.WindowProfileArgument(), "-o", stub.folder() + "/Район.ott"}));
}

// The profile's value of a property, or "absent"; "many" when it is set twice.
QString ProfileValue(const QString& folder, const QString& path, const QString& name) {
  const auto doc = platform::xml::Document::load(folder + "/user/registrymodifications.xcu");
  if (doc.isNull() || doc.root().name() != "oor:items") return "unreadable";
  QStringList found;
  for (const auto& item : doc.root().childElements())
    for (const auto& prop : item.childElements())
      if (item.attribute("oor:path") == path && prop.attribute("oor:name") == name) found << prop.text();
  return found.isEmpty() ? "absent" : found.size() > 1 ? "many" : found.front();
}

// The office the user sees speaks Russian and shows no tip at its start; it
// runs on a profile of its own, so that the headless calls are never handed to it.
TEST(OfficeRunner, TheWindowProfileSetsARussianInterfaceWithoutTips) {
  OfficeRunner r;
  const QString folder = r.WindowProfileFolder();
  EXPECT_NE(folder, r.ProfileFolder());
  EXPECT_TRUE(r.WindowProfileArgument().endsWith("/verizad/office-window-profile"));
  EXPECT_EQ(ProfileValue(folder, "/org.openoffice.Office.Linguistic/General", "UILocale"), "ru-RU");
  EXPECT_EQ(ProfileValue(folder, "/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay"), "false");
}

// What the office wrote into the profile stays; the program's values replace
// the user's; a damaged file gives way to a sound one.
TEST(OfficeProfile, ValuesAreSetAndTheRestKept) {
  const QByteArray head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
      "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
  const QByteArray zoom =
      "<item oor:path=\"/org.openoffice.Office.Writer/Layout/Zoom\"><prop oor:name=\"Value\" oor:op=\"fuse\">"
      "<value>120</value></prop></item>\n";
  const QByteArray english =
      "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" oor:op=\"fuse\">"
      "<value>en-US</value></prop></item>\n";
  struct Case {
    const char* what;
    QByteArray before;  // empty: no file
    const char* zoom;   // the office's own value afterwards
  } cases[] = {
      {"no file", {}, "absent"},
      {"the office's file", head + zoom + english + "</oor:items>\n", "120"},
      {"a damaged file", head + zoom + "<item oor:path=", "absent"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    if (!c.before.isEmpty()) {
      QDir().mkpath(dir.filePath("user"));
      QFile f(dir.filePath("user/registrymodifications.xcu"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.before);
    }
    QString error;
    ASSERT_TRUE(office::SetProfileValues(dir.path(), office::WindowProfileValues(), error)) << error.toStdString();
    EXPECT_EQ(ProfileValue(dir.path(), "/org.openoffice.Office.Linguistic/General", "UILocale"), "ru-RU") << c.what;
    EXPECT_EQ(ProfileValue(dir.path(), "/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay"), "false") << c.what;
    EXPECT_EQ(ProfileValue(dir.path(), "/org.openoffice.Office.Writer/Layout/Zoom", "Value"), c.zoom) << c.what;
  }
}

// Whatever the office left in the profile's file, damaged anyhow, the program's
// values end up in it and the office gets a file it can read.
TEST(OfficeProfile, SeededMutationsOfTheProfileFile) {
  const QByteArray good =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
      "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
      "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" oor:op=\"fuse\">"
      "<value>en-US</value></prop></item>\n"
      "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\">"
      "<value>true</value></prop></item>\n</oor:items>\n";
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.filePath("user")));
  QRandomGenerator rng(3401);
  for (int i = 0; i < 2000; ++i) {
    QByteArray m = good;
    const int edits = 1 + static_cast<int>(rng.bounded(4));
    for (int k = 0; k < edits; ++k)
      m[static_cast<qsizetype>(rng.bounded(static_cast<quint32>(m.size())))] = "<>/=\"\0:a\xD0x"[rng.bounded(10)];
    if (rng.bounded(8) == 0) m.truncate(static_cast<qsizetype>(rng.bounded(static_cast<quint32>(m.size()))));
    QFile f(dir.filePath("user/registrymodifications.xcu"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(m);
    f.close();
    QString error;
    ASSERT_TRUE(office::SetProfileValues(dir.path(), office::WindowProfileValues(), error)) << error.toStdString();
    ASSERT_EQ(ProfileValue(dir.path(), "/org.openoffice.Office.Linguistic/General", "UILocale"), "ru-RU") << i;
    ASSERT_EQ(ProfileValue(dir.path(), "/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay"), "false") << i;
  }
}

}  // namespace
