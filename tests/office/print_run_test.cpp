// The print run's lookup of a usable template: a Word template is converted
// once into a copy of its own, made again when the template is newer.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "office/print_run.h"
#include "office/standard_templates.h"

#include "stub_office.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

bool Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

TEST(PrintRunTemplates, EachWordTemplateHasAConvertedCopyOfItsOwn) {
  office_test::StubOffice stub;  // its conversion to odt copies the source
  QDir(office::TemplatesFolder()).removeRecursively();
  engine::FormEngine e(engine::MainWindowProfile());
  office::OfficeRunner runner;
  office::PrintRun run(e, runner, "Реестр 1");
  QTemporaryDir dir;
  const QStringList templates = {dir.filePath("А/Район.doc"), dir.filePath("Б/Район.doc"), dir.filePath("А/Район.rtf")};
  for (const QString& t : templates) ASSERT_TRUE(Write(t, t.toUtf8()));
  QSet<QString> copies;
  for (const QString& t : templates) {
    QString error;
    const QString copy = run.UsableTemplate(t, error);
    ASSERT_FALSE(copy.isEmpty()) << error.toStdString();
    EXPECT_TRUE(copy.startsWith(office::TemplatesFolder() + "/Преобразованные/" + QFileInfo(t).fileName()))
        << copy.toStdString();
    EXPECT_EQ(Bytes(copy), t.toUtf8());
    copies.insert(copy);
    // Asked again, the copy is taken as it is.
    EXPECT_EQ(run.UsableTemplate(t, error), copy);
  }
  EXPECT_EQ(copies.size(), 3);
  EXPECT_EQ(stub.calls().size(), 3u);

  // A template edited after its conversion is converted again.
  QString error;
  ASSERT_TRUE(Write(templates[1], "изменен"));
  QFile edited(templates[1]);
  ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
  ASSERT_TRUE(edited.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  edited.close();
  EXPECT_EQ(Bytes(run.UsableTemplate(templates[1], error)), "изменен");
  EXPECT_EQ(stub.calls().size(), 4u);
  // An ODF template needs no conversion.
  EXPECT_EQ(run.UsableTemplate(dir.filePath("Район.ott"), error), dir.filePath("Район.ott"));
  QDir(office::TemplatesFolder()).removeRecursively();
}

}  // namespace
