// The attachment-file choosers of grid cells and the file-name services.
#include "app/attachment_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_chooser_owner.h"
#include "platform/program_folder.h"

namespace {

using platform::MsgAnswer;
using testing_ui::Cancelled;
using testing_ui::Chosen;
using testing_ui::InProgram;
using testing_ui::RecordingUi;
using testing_ui::TouchFile;
using testing_ui::TestChooserOwner;

// Status and question texts shared by the cases. Questions are matched by a part of their text.
const QString kManyChosen = QStringLiteral("Файлы успешно выбраны.");
const QString kNoFile = QStringLiteral("Файл не выбран.");
const QString kAddOrReplace = QStringLiteral("В эту ячейку уже был(и) добавлен(ы) файл(ы)");
const QString kOverwriteRow = QStringLiteral("В эту строку уже был добавлен файл. Перезаписать?");

// Resolves links in the temporary folder's path, so paths reached in different ways compare equal.
QString canonical(const QString& path) { return QDir(path).canonicalPath(); }

TEST(IsAllowedAttachmentExt, ExtensionsByKind) {
  struct Case {
    QString name;
    int kind;
    bool allowed;
  };
  // Kind selects the set of allowed extensions, and letter case is ignored. For kind 5, ".jpg"
  // passes and ".jpeg" does not. A dot in a folder name is no extension, and a trailing dot is
  // refused.
  const Case cases[] = {
      {"plan.JPG", 5, true},      {"plan.jpeg", 5, false},  {"/д/plan", 0, false},     {"plan", 5, false},
      {"plan.pdf", 7, false},     {"plan.pdf", -1, false},  {"a.b/plan.tif", 0, true}, {"a.xml", 2, true},
      {"a.xml", 1, false},        {"a.tiff", 3, true},      {"a.dwg", 3, false},       {"a.XML", 4, true},
      {"plan.", 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Module1::IsAllowedAttachmentExt(c.name, c.kind), c.allowed) << c.name.toStdString() << " " << c.kind;
}

TEST(GetFileNameNumber, NumberInTrailingBrackets) {
  struct Case {
    QString path;
    int number;
  };
  // Only a number in brackets right before the extension counts, with spaces inside allowed. Any
  // other form gives 0.
  const Case cases[] = {
      {"/д/Отчет (12).doc", 12}, {"Отчет.doc", 0},      {"Отчет ().doc", 0}, {"Отчет (а).doc", 0},
      {"отчет(7).DOC", 7},       {"Отчет ( 3 ).doc", 3}, {"Отчет (2) копия.doc", 0}, {"Отчет 12).doc", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Module1::GetFileNameNumber(c.path), c.number) << c.path.toStdString();
}

TEST(FindLatestNumberedFile, NewestMemberOfTheFamily) {
  struct Case {
    const char* name;
    QStringList files;  // in the folder
    QString given;      // name of the path given, in the folder
    bool found;
    QString result;     // name of the path afterwards
  };
  // The path is rewritten in place to the highest-numbered "name (n)" of the same extension.
  // "Отчет (10)" beats "(2)" by number, while "Отчет2" and the ".odt" file are outside the family.
  // A match found despite different case is spelled as given.
  const Case cases[] = {
      {"highest number", {"Отчет.doc", "Отчет (2).doc", "Отчет (10).doc", "Отчет2.doc", "Отчет (3).odt"},
       "Отчет.doc", true, "Отчет (10).doc"},
      {"only the file", {"Отчет.doc"}, "Отчет.doc", true, "Отчет.doc"},
      {"none", {"Отчет2.doc", "Другой.doc"}, "Отчет.doc", false, "Отчет.doc"},
      {"case ignored, spelled as given", {"отчет(7).DOC"}, "Отчет.doc", true, "Отчет (7).doc"},
      {"no extension", {}, "Отчет", false, "Отчет."},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& f : c.files) TouchFile(platform::joinPath(dir.path(), f));
    QString path = platform::joinPath(dir.path(), c.given);
    EXPECT_EQ(Module1::FindLatestNumberedFile(path), c.found) << c.name;
    EXPECT_EQ(path, platform::joinPath(dir.path(), c.result)) << c.name;
  }
}

// ---------------------------------------------------------------- choosers

class CellFilesTest : public ::testing::Test {
 protected:
  // Five files go into "Сканы". The program's "Растры" folder is created and remembered as the
  // owner's start folder.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    scans = platform::joinPath(dir.path(), QStringLiteral("Сканы"));
    QDir().mkpath(scans);
    for (const char* f : {"f1.pdf", "f2.pdf", "f3.pdf", "a.jpg", "b.jpg"}) TouchFile(file(f));
    platform::ensureFolder(platform::joinPath(platform::programFolder(), QStringLiteral("Растры")));
    owner.sOpenRisPath = platform::joinPath(platform::programFolder(), QStringLiteral("Растры"));
  }
  QString file(const char* name) const { return platform::joinPath(scans, QString::fromUtf8(name)); }

  QTemporaryDir dir;
  QString scans;
  TestChooserOwner owner;
  RecordingUi ui;
};

TEST_F(CellFilesTest, OneFile) {
  struct Case {
    const char* name;
    QString cell;
    bool cellMode;
    std::optional<QString> question;  // part of the question asked, if any
    MsgAnswer answer;
    // With one file, cell mode Yes appends after "|", No replaces, and Cancel leaves the cell. In
    // row mode, Yes overwrites and No keeps.
    QString result;  // "@" stands for the chosen path
    QString status;
  };
  const Case cases[] = {
      {"empty cell", "", true, std::nullopt, MsgAnswer::Ok, "@", "Файл успешно выбран."},
      {"a dash counts as empty", "-", false, std::nullopt, MsgAnswer::Ok, "@", "Файл успешно выбран."},
      {"cell mode add", "a.pdf", true, kAddOrReplace, MsgAnswer::Yes, "a.pdf|@", "Файл успешно выбран."},
      {"cell mode replace", "a.pdf", true, kAddOrReplace, MsgAnswer::No, "@", "Файл успешно выбран."},
      // Nothing is written: the status says so.
      {"cell mode leave", "a.pdf", true, kAddOrReplace, MsgAnswer::Cancel, "a.pdf", "Файл не выбран."},
      {"row mode overwrite", "a.pdf", false, kOverwriteRow, MsgAnswer::Yes, "@", "Файл успешно выбран."},
      {"row mode keep", "a.pdf", false, kOverwriteRow, MsgAnswer::No, "a.pdf", "Файл не выбран."},
  };
  for (const Case& c : cases) {
    const QString path = file("f1.pdf");
    ui.expectFile(Chosen({path}));
    // The question is queued only for a filled cell. An empty or dash cell asks nothing.
    if (c.question) ui.expectMessage(*c.question, c.answer);
    const Module1::CellChoice r = Module1::ChooseCellFiles(owner, c.cell, c.cellMode, 0);
    EXPECT_EQ(r.text, QString(c.result).replace(QStringLiteral("@"), path)) << c.name;
    EXPECT_FALSE(r.bFileMulti) << c.name;
    EXPECT_EQ(owner.status(), c.status) << c.name;
    // After every case, including those that wrote nothing, the remembered folder is the folder of
    // the chosen file.
    EXPECT_EQ(owner.sOpenRisPath, scans) << c.name;
  }
}

TEST_F(CellFilesTest, OneFileRefused) {
  // The file with "?" exists, so its refusal comes from the character and not from absence.
  TouchFile(file("f?.pdf"));
  struct Case {
    const char* name;
    QString path;
    QString message;
  };
  const Case cases[] = {
      {"missing", file("нет.pdf"), "Файл не найден."},
      {"forbidden character", file("f?.pdf"), "Обнаружен недопустимый символ в имени файла ?"},
      {"a folder", scans, "Файл не найден."},
  };
  for (const Case& c : cases) {
    ui.expectFile(Chosen({c.path})).expectMessage(c.message);
    const Module1::CellChoice r = Module1::ChooseCellFiles(owner, QStringLiteral("a.pdf"), true, 0);
    EXPECT_EQ(r.text, QStringLiteral("a.pdf")) << c.name;
    EXPECT_EQ(owner.status(), kNoFile) << c.name;
    // Each refusal is shown with the exclamation icon.
    EXPECT_EQ(ui.messages.back().icon, platform::MsgIcon::Exclamation) << c.name;
  }
}

TEST_F(CellFilesTest, SeparatorsInTheFolderPathAreNoForbiddenCharacters) {
  // ":" in the folder part is not checked. Only the file name is.
  const QString odd = platform::joinPath(dir.path(), QStringLiteral("a:b"));
  QDir().mkpath(odd);
  TouchFile(platform::joinPath(odd, QStringLiteral("f.pdf")));
  ui.expectFile(Chosen({platform::joinPath(odd, QStringLiteral("f.pdf"))}));
  EXPECT_EQ(Module1::ChooseCellFiles(owner, QString(), true, 0).text, platform::joinPath(odd, QStringLiteral("f.pdf")));
}

TEST_F(CellFilesTest, SeveralFiles) {
  struct Case {
    const char* name;
    QString cell;
    bool cellMode;
    std::optional<QString> question;
    MsgAnswer answer;
    QString result;  // "@1", "@2", "@3" stand for the chosen paths
    bool multi;
  };
  const Case cases[] = {
      {"cell mode add", "a.pdf", true, kAddOrReplace, MsgAnswer::Yes, "a.pdf|@1|@2|@3", true},
      {"cell mode replace", "a.pdf", true, kAddOrReplace, MsgAnswer::No, "|@1|@2|@3", true},
      {"cell mode leave", "a.pdf", true, kAddOrReplace, MsgAnswer::Cancel, "a.pdf", false},
      {"cell mode empty cell", "", true, std::nullopt, MsgAnswer::Ok, "|@1|@2|@3", true},
      // Row mode asks nothing: the grid asks where the files of a filled row go.
      {"row mode filled row", "a.pdf", false, std::nullopt, MsgAnswer::Ok, "/***/@1/***/@2/***/@3", true},
      {"row mode empty cell", "-", false, std::nullopt, MsgAnswer::Ok, "/***/@1/***/@2/***/@3", true},
  };
  for (const Case& c : cases) {
    ui.expectFile(Chosen({file("f1.pdf"), file("f2.pdf"), file("f3.pdf")}));
    if (c.question) ui.expectMessage(*c.question, c.answer);
    const Module1::CellChoice r = Module1::ChooseCellFiles(owner, c.cell, c.cellMode, 0);
    const QString expected = QString(c.result)
                                 .replace(QStringLiteral("@1"), file("f1.pdf"))
                                 .replace(QStringLiteral("@2"), file("f2.pdf"))
                                 .replace(QStringLiteral("@3"), file("f3.pdf"));
    EXPECT_EQ(r.text, expected) << c.name;
    EXPECT_EQ(r.bFileMulti, c.multi) << c.name;
    // The paths a row each, for the grid to place.
    const QStringList paths{file("f1.pdf"), file("f2.pdf"), file("f3.pdf")};
    // The separate path list is filled only in row mode.
    EXPECT_EQ(r.paths, c.cellMode ? QStringList() : paths) << c.name;
  }
}

// A missing file is reported and skipped, and the other two are still taken.
TEST_F(CellFilesTest, SeveralFilesOneMissingIsToldAndSkipped) {
  ui.expectFile(Chosen({file("f1.pdf"), file("нет.pdf"), file("f3.pdf")}))
      .expectMessage(QStringLiteral("Файл нет.pdf не найден."));
  const Module1::CellChoice r = Module1::ChooseCellFiles(owner, QString(), false, 0);
  EXPECT_EQ(r.text, QStringLiteral("/***/") + file("f1.pdf") + QStringLiteral("/***/") + file("f3.pdf"));
  EXPECT_TRUE(r.bFileMulti);
  EXPECT_EQ(owner.status(), kManyChosen);
}

TEST_F(CellFilesTest, SeveralFilesNoneAcceptedIsNoSuccess) {
  // The add-or-replace question comes before the files are checked. With none accepted, the cell
  // stays as it was and the multi-file flag is not set.
  ui.expectFile(Chosen({file("нет1.pdf"), file("нет2.pdf")}))
      .expectMessage(kAddOrReplace, MsgAnswer::Yes)
      .expectMessage(QStringLiteral("Файл нет1.pdf не найден."))
      .expectMessage(QStringLiteral("Файл нет2.pdf не найден."));
  const Module1::CellChoice r = Module1::ChooseCellFiles(owner, QStringLiteral("a.pdf"), true, 0);
  EXPECT_EQ(r.text, QStringLiteral("a.pdf"));
  EXPECT_FALSE(r.bFileMulti);
  EXPECT_EQ(owner.status(), kNoFile);
}

TEST_F(CellFilesTest, CancelAfterSeveralFilesLeavesNoMultiFileFlag) {
  ui.expectFile(Chosen({file("f1.pdf"), file("f2.pdf")})).expectFile(Cancelled());
  // The first call sets the multi-file flag. The cancelled second call must clear it and leave the
  // cell text.
  EXPECT_TRUE(Module1::ChooseCellFiles(owner, QString(), false, 0).bFileMulti);
  const Module1::CellChoice r = Module1::ChooseCellFiles(owner, QStringLiteral("a.pdf"), false, 0);
  EXPECT_EQ(r.text, QStringLiteral("a.pdf"));
  EXPECT_FALSE(r.bFileMulti);
  EXPECT_EQ(owner.status(), kNoFile);
  // After the dialog, the current folder is back at the owner's program path.
  EXPECT_EQ(canonical(QDir::currentPath()), canonical(owner.sAppPath));
}

TEST_F(CellFilesTest, OwnerWithoutDialogEndsAsCancelled) {
  // Without a dialog, the call ends like a cancel and keeps the cell.
  owner.hasDialog = false;
  EXPECT_EQ(Module1::ChooseCellFiles(owner, QStringLiteral("a.pdf"), true, 0).text, QStringLiteral("a.pdf"));
  EXPECT_EQ(owner.status(), kNoFile);
}

TEST_F(CellFilesTest, DialogByKind) {
  struct Case {
    int kind;
    QString status;
    QString title;
    int filterIndex;
    QString firstFilter;
  };
  // Kind -1 opens a general file dialog with the fourth filter preselected. Kinds 2, 3 and 0 open
  // the image dialog with the first filter, whose extensions depend on the kind.
  const Case cases[] = {
      {-1, "Выберите файл...", "Выбрать файл", 4, "Формат TIFF (*.tiff *.tif)"},
      {2, "Выберите файл изображения...", "Выбрать файл изображения", 1, "Графические jpg-файлы (*.jpg)"},
      {3, "Выберите файл изображения...", "Выбрать файл изображения", 1, "Графические pdf-файлы (*.pdf)"},
      {0, "Выберите файл изображения...", "Выбрать файл изображения", 1,
       "Графические файлы (*.tif *.tiff *.jpg *.jpeg *.dwg *.pdf)"},
  };
  for (const Case& c : cases) {
    owner.statuses.clear();
    ui.expectFile(Cancelled());
    Module1::ChooseCellFiles(owner, QString(), true, c.kind);
    ASSERT_FALSE(ui.fileRequests.empty());
    const platform::FileRequest& q = ui.fileRequests.back();
    EXPECT_EQ(owner.statuses.value(0), c.status) << c.kind;
    EXPECT_EQ(q.title, c.title) << c.kind;
    EXPECT_EQ(q.filterIndex, c.filterIndex) << c.kind;
    EXPECT_EQ(q.filter.split(QStringLiteral(";;")).value(0), c.firstFilter) << c.kind;
    EXPECT_TRUE(q.multiple) << c.kind;
    EXPECT_TRUE(q.fileName.isEmpty()) << c.kind;
  }
}

TEST_F(CellFilesTest, StaleRememberedFolderIsStillTheStartFolder) {
  // A remembered folder that no longer exists is still passed as the dialog's start folder.
  owner.sOpenRisPath = QStringLiteral("/нет/больше/такой");
  ui.expectFile(Chosen({file("f1.pdf")}));
  Module1::ChooseCellFiles(owner, QString(), true, 0);
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].initDir, QStringLiteral("/нет/больше/такой"));
  // Mended and current while the dialog was open; afterwards the folder of the choice.
  EXPECT_EQ(canonical(ui.currentAtDialog[0]), canonical(platform::joinPath(platform::programFolder(), "Растры")));
  // After the choice, the folder of the chosen file replaces the stale one.
  EXPECT_EQ(owner.sOpenRisPath, scans);
}

TEST_F(CellFilesTest, ImageFileChooser) {
  // Several files come back as folder and names separated by NUL characters.
  ui.expectFile(Chosen({file("a.jpg"), file("b.jpg")}));
  Module1::CellChoice r = Module1::ChooseCellImageFile(owner, QStringLiteral("x.jpg"), true);
  // Several files come back as the folder, then each name, separated by NUL characters, with the
  // full paths also listed.
  EXPECT_EQ(r.text, scans + QChar(0) + QStringLiteral("a.jpg") + QChar(0) + QStringLiteral("b.jpg"));
  EXPECT_TRUE(r.bFileMulti);
  EXPECT_EQ(r.paths, (QStringList{file("a.jpg"), file("b.jpg")}));
  EXPECT_EQ(owner.sOpenRisPath, scans);
  EXPECT_EQ(owner.status(), kManyChosen);
  EXPECT_EQ(ui.fileRequests.back().title, QStringLiteral("Выбрать файл изображения"));

  // A missing image is reported and the cell keeps its text.
  ui.expectFile(Chosen({file("нет.jpg")})).expectMessage(QStringLiteral("Файл не существует."));
  r = Module1::ChooseCellImageFile(owner, QStringLiteral("x.jpg"), true);
  EXPECT_EQ(r.text, QStringLiteral("x.jpg"));
  EXPECT_EQ(owner.status(), kNoFile);

  // Replacing a filled cell asks the row question. No keeps the old text.
  ui.expectFile(Chosen({file("a.jpg")})).expectMessage(kOverwriteRow, MsgAnswer::No);
  EXPECT_EQ(Module1::ChooseCellImageFile(owner, QStringLiteral("x.jpg"), true).text, QStringLiteral("x.jpg"));

  ui.expectFile(Chosen({file("a.jpg")}));
  r = Module1::ChooseCellImageFile(owner, QString(), true);
  EXPECT_EQ(r.text, file("a.jpg"));
  EXPECT_FALSE(r.bFileMulti);
  EXPECT_EQ(owner.status(), QStringLiteral("Файл успешно выбран."));
}

TEST_F(CellFilesTest, ImageChooserWithoutSeveralKeepsTheDialogsFlags) {
  // With several not requested, the multiple choice follows the owner dialog's flags.
  owner.dialog.Flags = 0;
  ui.expectFile(Cancelled());
  Module1::ChooseCellImageFile(owner, QString(), false);
  EXPECT_FALSE(ui.fileRequests.back().multiple);
  owner.dialog.Flags = Module1::kMultiFileFlags;
  ui.expectFile(Cancelled());
  Module1::ChooseCellImageFile(owner, QString(), false);
  EXPECT_TRUE(ui.fileRequests.back().multiple);
}

}  // namespace
