// The print run's lookup of a usable template: a Word template is converted
// once into a copy of its own, made again when the template's bytes change.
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

// A template replaced by another file, even by an older one (an unpacked
// archive keeps the dates), is converted again; the same bytes are not.
TEST(PrintRunTemplates, AReplacedTemplateIsConvertedAgainWhateverItsDate) {
  office_test::StubOffice stub;
  QDir(office::TemplatesFolder()).removeRecursively();
  engine::FormEngine e(engine::MainWindowProfile());
  office::OfficeRunner runner;
  office::PrintRun run(e, runner, "Реестр 1");
  QTemporaryDir dir;
  const QString tpl = dir.filePath("Титул.doc");
  const QDateTime now = QDateTime::currentDateTime();
  const auto replace = [&](const QByteArray& bytes, int daysAgo) {
    ASSERT_TRUE(Write(tpl, bytes));
    QFile f(tpl);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(now.addDays(-daysAgo), QFileDevice::FileModificationTime));
  };
  struct Step {
    QByteArray bytes;
    int daysAgo;
    size_t conversions;  // in all, after the step
  };
  const Step steps[] = {
      {"ВЕРСИЯ-1", 1, 1},
      {"ВЕРСИЯ-2", 30, 2},  // older than the copy
      {"ВЕРСИЯ-3", 30, 3},  // of the same size and date
      {"ВЕРСИЯ-3", 0, 3},   // the same bytes again
  };
  for (const Step& step : steps) {
    replace(step.bytes, step.daysAgo);
    QString error;
    const QString copy = run.UsableTemplate(tpl, error);
    ASSERT_FALSE(copy.isEmpty()) << error.toStdString();
    EXPECT_EQ(Bytes(copy), step.bytes);
    EXPECT_EQ(stub.calls().size(), step.conversions) << step.bytes.constData();
  }
  QDir(office::TemplatesFolder()).removeRecursively();
}

}  // namespace
