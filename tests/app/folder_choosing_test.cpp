// The folder chooser, the file-name check, the document base name and the
// filter text of the common dialog.
#include "app/folder_choosing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/chooser_owner.h"
#include "common/test_chooser_owner.h"
#include "platform/program_folder.h"

namespace {

using platform::MsgAnswer;
using testing_ui::InProgram;
using testing_ui::RecordingUi;
using testing_ui::TestChooserOwner;

// Resolves links and relative parts so that two names of one folder compare equal; Qt gives an
// empty path for a folder that does not exist.
QString canonical(const QString& path) { return QDir(path).canonicalPath(); }

TEST(FindBadFileNameChar, ForbiddenCharactersByPosition) {
  struct Case {
    QString name;
    bool brackets;
    QString clean;
    QString found;
  };
  // The reported character follows the order of the forbidden list, not its place in the name:
  // "a<b:c" reports ":". Some characters count only in certain places. A colon after a drive
  // letter, a quote inside the name and an inner backslash are kept, while a leading colon,
  // enclosing quotes and a trailing backslash go. Square brackets count only when the third
  // argument is true.
  const Case cases[] = {
      {"C:\\Сканы\\план.pdf", false, "C:\\Сканы\\план.pdf", ""},
      {"a<b:c", false, "abc", ":"},  // ":" stands before "<" in the list
      {":abc", false, "abc", ":"},
      {"\"отчет\"", false, "отчет", "\""},
      {"от\"чет", false, "от\"чет", ""},
      {"папка\\", false, "папка", "\\"},
      {"a\\b\\", false, "a\\b", "\\"},
      {"x|y?z*", false, "xyz", "|"},
      {"a/b", false, "ab", "/"},
      {"план[1]", false, "план[1]", ""},
      {"план[1]", true, "план1", "["},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    // Seeded so the test proves that found is cleared when nothing forbidden is present.
    QString found = QStringLiteral("старое");
    EXPECT_EQ(Module1::FindBadFileNameChar(c.name, found, c.brackets), c.clean) << c.name.toStdString();
    EXPECT_EQ(found, c.found) << c.name.toStdString();
  }
}

TEST(GetDocumentBaseName, BareNameAndExtensionAppended) {
  struct Case {
    QString file;
    QString base;
    QString fileAfter;
  };
  // A name ending in ".trv" in any case gives the base without it and leaves the path alone. Any
  // other name keeps its extension in the base and gets ".TRV" appended to the path passed by
  // reference. An empty path stays empty.
  const Case cases[] = {
      {"/д/report.txt", "report.txt", "/д/report.txt.TRV"},
      {"/д/Реестр 1.trv", "Реестр 1", "/д/Реестр 1.trv"},
      {"/д/x.TRV", "x", "/д/x.TRV"},
      {"Реестр", "Реестр", "Реестр.TRV"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    QString file = c.file;
    EXPECT_EQ(Module1::GetDocumentBaseName(file), c.base) << c.file.toStdString();
    EXPECT_EQ(file, c.fileAfter) << c.file.toStdString();
  }
}

TEST(SpecialFolders, DocumentsOnly) {
  EXPECT_EQ(Module1::GetSpecialFolderPath(Module1::CSIDL_PERSONAL),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  // Only the documents id resolves here; the id 7 gives an empty path.
  EXPECT_EQ(Module1::GetSpecialFolderPath(7), QString());
}

TEST(SetCurrentFolder, EmptyPathChangesNothingMissingOneFails) {
  const QString before = QDir::currentPath();
  // An empty path counts as success without changing folder; a missing folder fails, and the
  // current folder stays as it was in both cases.
  EXPECT_TRUE(New2015::SetCurrentFolder(QString()));
  EXPECT_EQ(QDir::currentPath(), before);
  EXPECT_FALSE(New2015::SetCurrentFolder(QStringLiteral("/нет/такой/папки")));
  EXPECT_EQ(QDir::currentPath(), before);
}

TEST(QtFileFilter, PairsBecomeQtEntries) {
  // Each "name|patterns" pair becomes "name (patterns)". Semicolons between patterns turn into
  // blanks, a trailing ";" or "|" adds nothing, and entries join with ";;".
  EXPECT_EQ(Module1::QtFileFilter(QStringLiteral("Графические jpg-файлы|*.jpg;|Все файлы (*.*)|*.*")),
            QStringLiteral("Графические jpg-файлы (*.jpg);;Все файлы (*.*) (*.*)"));
  EXPECT_EQ(Module1::QtFileFilter(QStringLiteral("Формат TIFF|*.tiff;*.tif|Все файлы (*.*)|*.*|")),
            QStringLiteral("Формат TIFF (*.tiff *.tif);;Все файлы (*.*) (*.*)"));
}

// ---------------------------------------------------------- folder chooser

class ChooseFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cases need a real folder to pick, and the four named folders must exist for the
    // start-folder cases to resolve to them.
    ASSERT_TRUE(chosen.isValid());
    for (const char* f : {"Растры", "Реестры ТРВ", "Документы ТРВ", "Экспорт"})
      platform::ensureFolder(InProgram(QString::fromUtf8(f)));
    owner.sOpenRisPath = InProgram(QStringLiteral("Растры"));
  }
  QTemporaryDir chosen;
  TestChooserOwner owner;
  RecordingUi ui;
};

TEST_F(ChooseFolderTest, FieldStartsInItsFolderOrTheFolderOfItsKey) {
  struct Case {
    QString text;
    QString key;
    QString start;
  };
  // An existing folder in the field wins over its key. An empty field, or one naming a missing
  // folder such as "/нет/такой", starts in the folder tied to the key.
  const Case cases[] = {
      {chosen.path(), "XMLПапкаДляАрхива", chosen.path()},  // an existing folder wins over the key
      {"", "МППутьДокументы", InProgram("Документы ТРВ")},
      {"", "МППутьПлана", InProgram("Реестры ТРВ")},
      {"", "МППутьНовыхПланов", InProgram("Реестры ТРВ")},
      {"", "МППутьФайлМП", InProgram("Реестры ТРВ")},
      {"", "МППутьXMLПапка", InProgram("Экспорт")},
      {"", "XMLПапкаДляАрхива", platform::programFolder()},
      {"/нет/такой", "МППутьДокументы", InProgram("Документы ТРВ")},
  };
  for (const Case& c : cases) {
    owner.fieldTexts[2005] = c.text;
    owner.fieldKeys[2005] = c.key;
    // The browser is cancelled, so the call returns the passed text and sets cancelled; only the
    // start folder is checked.
    ui.expectFolder(std::nullopt);
    bool cancelled = false;
    EXPECT_EQ(Module1::ChooseFolder(owner, c.text, true, 2005, &cancelled), c.text);
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(ui.folderStarts.empty());
    EXPECT_EQ(ui.folderStarts.back(), c.start) << c.key.toStdString();
  }
}

TEST_F(ChooseFolderTest, OutcomesByAnswer) {
  struct Case {
    const char* name;
    bool fieldMode;
    QString current;
    std::optional<QString> folder;     // the browser's answer
    std::optional<MsgAnswer> overwrite; // the answer to the overwrite question, when asked
    bool emptyMessage;                 // "Папка не выбрана." shown
    QString result;
    QString status;
    bool remembered;                   // sOpenRisPath holds the answer afterwards
  };
  const QString dir = chosen.path();
  // In both modes a non-empty current value needs the overwrite answer, while an empty one or "-"
  // is replaced without asking. Only calls without a field (-1) store the browser's answer in
  // sOpenRisPath, and they store it even when it is empty, as the "nothing chosen" case expects.
  const Case cases[] = {
      {"cancel", false, "старое", std::nullopt, std::nullopt, false, "старое", "Выберите папку с файлами...", false},
      {"empty cell", false, "", dir, std::nullopt, false, dir, "Папка успешно выбрана.", true},
      {"a dash counts as empty", true, "-", dir, std::nullopt, false, dir, "Папка успешно выбрана.", false},
      {"overwrite yes", false, "старое", dir, MsgAnswer::Yes, false, dir, "Папка успешно выбрана.", true},
      {"overwrite no", true, "старое", dir, MsgAnswer::No, false, "старое", "Выберите папку с файлами...", false},
      {"nothing chosen", false, "старое", QString(), std::nullopt, true, "старое", "Папка не выбрана.", true},
  };
  for (const Case& c : cases) {
    // Reset before each case because an earlier case may have stored its answer.
    owner.sOpenRisPath = InProgram(QStringLiteral("Растры"));
    owner.statuses.clear();
    ui.expectFolder(c.folder);
    if (c.emptyMessage) ui.expectMessage(QStringLiteral("Папка не выбрана."));
    // The overwrite question is queued only for cases where the current value holds something.
    if (c.overwrite) ui.expectMessage(QStringLiteral("уже был добавлен файл или папка. Перезаписать?"), *c.overwrite);
    const QString r = Module1::ChooseFolder(owner, c.current, c.fieldMode, c.fieldMode ? 7 : -1);
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_EQ(owner.status(), c.status) << c.name;
    EXPECT_EQ(owner.sOpenRisPath, c.remembered ? *c.folder : InProgram(QStringLiteral("Растры"))) << c.name;
    // The program folder is current again after every dialog.
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(owner.sAppPath)) << c.name;
  }
}

TEST_F(ChooseFolderTest, StaleRememberedFolderIsOfferedButMended) {
  // A remembered folder that no longer exists is still passed to the browser as its start, while
  // the pictures folder is made current.
  owner.sOpenRisPath = QStringLiteral("/нет/больше/такой");
  ui.expectFolder(chosen.path());
  EXPECT_EQ(Module1::ChooseFolder(owner, QString(), false, -1), chosen.path());
  ASSERT_EQ(ui.folderStarts.size(), 1u);
  EXPECT_EQ(ui.folderStarts[0], QStringLiteral("/нет/больше/такой"));
  // Mended to the pictures folder, which was current while the browser was open.
  EXPECT_EQ(canonical(ui.currentAtDialog[0]), canonical(InProgram(QStringLiteral("Растры"))));
  // After a successful pick the stale folder is replaced by the answer.
  EXPECT_EQ(owner.sOpenRisPath, chosen.path());
}

TEST_F(ChooseFolderTest, FieldStartFolderIsCurrentWhileTheBrowserIsOpen) {
  owner.fieldKeys[3] = QStringLiteral("МППутьДокументы");
  ui.expectFolder(std::nullopt);
  // Field 3's key alone picks the start, since the field text is empty.
  Module1::ChooseFolder(owner, QString(), true, 3);
  ASSERT_EQ(ui.currentAtDialog.size(), 1u);
  EXPECT_EQ(canonical(ui.currentAtDialog[0]), canonical(InProgram(QStringLiteral("Документы ТРВ"))));
  EXPECT_EQ(owner.status(), QStringLiteral("Выберите папку с файлами..."));
}

}  // namespace
