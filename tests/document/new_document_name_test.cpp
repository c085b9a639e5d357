/*
 * Checks document::NewDocumentName against a table of folder setups: each case wipes the three
 * candidate folders, recreates only the ones it needs, creates the listed files in the folder
 * expected to win and compares the returned name. The cases cover numbering gaps, matching the
 * .trv extension in any letter case, files with other extensions, and a setting that names an
 * existing, missing, default or differently spelt folder, plus the case with no folder at all.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "document/new_document_name.h"
#include "platform/program_folder.h"

namespace {

// Creates an empty file by opening it for writing; the QFile closes it on return. A failed open
// fails the test through ASSERT, which returns only from this helper.
void Touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// The folder and the first free name of a new document, by the folders that
// exist and the documents they hold.
TEST(NewDocumentName, FolderAndFirstFreeName) {
  const QString app = platform::programFolder();
  const QString reestr = app + "/Реестры ТРВ";
  const QString own = app + "/Мои документы";
  struct Case {
    const char* what;
    bool reestrExists;
    QStringList files;    // in the folder that wins
    QString setting;
    QString expected;
  };
  const Case cases[] = {
      {"default folder, empty", true, {}, {}, "Реестр 1"},
      {"gaps are taken, case ignored", true, {"Реестр 1.trv", "реестр 2.TRV", "Реестр 4.trv"}, {}, "Реестр 3"},
      {"other extensions do not count", true, {"Реестр 1.xml", "Реестр 1"}, {}, "Реестр 1"},
      {"setting names an existing folder", true, {"Реестр 1.trv"}, own, own + "/Реестр 2"},
      {"setting names a missing folder", true, {}, app + "/нет такой", "Реестр 1"},
      {"setting names the default folder", true, {}, reestr, "Реестр 1"},
      {"setting names it in another case", true, {}, app + "/реестры трв", app + "/реестры трв/Реестр 1"},
      {"no folder at all: the program folder", false, {}, app + "/нет такой", app + "/Реестр 1"},
  };
  for (const Case& c : cases) {
    // Every case starts with none of the three folders, so files made by an earlier case cannot
    // shift the first free number.
    QDir(reestr).removeRecursively();
    QDir(own).removeRecursively();
    QDir(app + "/реестры трв").removeRecursively();
    if (c.reestrExists) QDir().mkpath(reestr);
    if (c.setting == own) QDir().mkpath(own);
    if (c.setting == app + "/реестры трв") QDir().mkpath(c.setting);
    // Files go into the own folder only when the setting names it; every other case puts them in
    // the default folder, as the Case field comment says.
    const QString folder = c.setting == own ? own : reestr;
    for (const QString& f : c.files) Touch(folder + "/" + f);
    EXPECT_EQ(document::NewDocumentName(c.setting), c.expected) << c.what;
  }
  QDir(own).removeRecursively();
  QDir(app + "/реестры трв").removeRecursively();
}

}  // namespace
