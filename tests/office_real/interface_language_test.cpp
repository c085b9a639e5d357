// The office that the program opens for the user, asked through UNO what its
// menus say. Labelled "libreoffice"; skips itself without LibreOffice or
// python3-uno.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "office/office_runner.h"

// The join script, whose start of the office the probe shares, is a resource of the office library.
static void InitOfficeResources() { Q_INIT_RESOURCE(office); }

namespace {

// Starts the office as the join script does, with the given arguments before
// its own, and prints the captions of Writer's first menus and the locale
// setting that formats the documents ("" follows the machine's locale).
const char kProbe[] = R"(
import sys
from join_documents import prop, start_office, stop_office
office, ctx = start_office(sys.argv[1], sys.argv[2:])
try:
    commands = ctx.getValueByName("/singletons/com.sun.star.frame.theUICommandDescription")
    writer = commands.getByName("com.sun.star.text.TextDocument")
    for command in (".uno:PickList", ".uno:EditMenu", ".uno:ViewMenu"):
        print("menu", {p.Name: p.Value for p in writer.getByName(command)}["Label"].replace("~", ""))
    provider = ctx.ServiceManager.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider", ctx)
    l10n = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess",
                                                (prop("nodepath", "/org.openoffice.Setup/L10N"),))
    print("documents locale '%s'" % l10n.getByName("ooSetupSystemLocale"))
    ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx).terminate()
finally:
    stop_office(office)
)";

// On a machine whose locale is not Russian, the office opened for editing
// has Russian menus, and still formats the documents by the machine's locale.
TEST(RealOfficeWindow, TheOfficeOpenedForTheUserSpeaksRussian) {
  office::OfficeRunner runner;
  const QString soffice = runner.Program();
  QString why;
  if (!runner.Available(why)) GTEST_SKIP() << "LibreOffice is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import uno")}) != 0)
    GTEST_SKIP() << "python3-uno is not installed";
  QTemporaryDir dir;
  // A stand-in with windows tells how the runner starts the office.
  const QString log = dir.filePath(QStringLiteral("arguments.txt"));
  const QString standIn = dir.filePath(QStringLiteral("soffice"));
  QFile script(standIn);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1.part'; done\nmv '%1.part' '%1'\n")
                   .arg(log)
                   .toLocal8Bit());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile plugin(dir.filePath(QStringLiteral("libvclplug_gen.so")));
  ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
  plugin.close();
  qputenv("TRV_SOFFICE", standIn.toLocal8Bit());
  QString error;
  const bool opened = runner.OpenForEditing(dir.filePath(QStringLiteral("Район.ott")), error);
  qunsetenv("TRV_SOFFICE");
  ASSERT_TRUE(opened) << error.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(log); }, 60000));  // started detached
  QFile logged(log);
  ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
  QStringList settings;  // what the runner gives before the document's options
  for (const QString& a : QString::fromUtf8(logged.readAll()).split('\n', Qt::SkipEmptyParts))
    if (a.startsWith(QLatin1String("-env:"))) settings << a;

  // The real office, as the runner starts it, under an English locale and a
  // home of its own, so that the user's own profile is never touched.
  InitOfficeResources();
  ASSERT_TRUE(QFile::copy(QStringLiteral(":/office/join_documents.py"), dir.filePath(QStringLiteral("join_documents.py"))));
  QFile probe(dir.filePath(QStringLiteral("probe.py")));
  ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
  probe.write(kProbe);
  probe.close();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{probe.fileName(), soffice} + settings);
  ASSERT_TRUE(p.waitForFinished(300000));
  const QString said = QString::fromUtf8(p.readAll());
  EXPECT_TRUE(said.contains("menu Файл\nmenu Правка\nmenu Вид\n")) << said.toStdString();
  EXPECT_TRUE(said.contains("documents locale ''")) << said.toStdString();
}

}  // namespace
