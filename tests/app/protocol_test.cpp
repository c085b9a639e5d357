/*
 * Tests the protocol files. A call to WriteProtocol either starts a file of a given kind with its
 * title and the program line, or appends one numbered finding. Files are written in windows-1251
 * with CR LF endings, while iErrCount, iWarnCount and iOtherCount tally findings by severity. The
 * kind picks the folder and file name, and kind 0 is resolved from the flags. A missing file, a
 * blocked folder, an unknown kind or an unencodable character is told once through the status sink
 * and kept for UnwrittenProtocolText.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "app/protocol.h"
#include "app/protocol_writer.h"
#include "app/status_sink.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"

using namespace Module1;

namespace {

// Every protocol path checked here is built under the program folder.
QString Home() { return platform::programFolder(); }

// The "<missing>" marker makes a missing file fail comparisons visibly instead of matching an
// empty expected text.
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// The whole file, every byte decoded as windows-1251 (one character a byte, so
// equal texts mean equal bytes), in a form that a failing test shows readably.
std::string FileText(const QString& path) { return platform::decodeAnsi(FileBytes(path)).toStdString(); }

// The file text of these lines, each ended by CR LF.
std::string Expected(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toStdString(); }

// Every header in these tests has this line second.
const QString kProgramLine = "(сформировано программой \"Verizad: Dezuduraver oraziv\", версия 1.0.54)";

class ProtocolTest : public ::testing::Test {
 protected:
  // SetUp removes the three protocol folders, a plain file named xmlTRV left by the blocking test,
  // and the save protocol, so each test starts with no protocol on disk. Status messages are
  // collected so tests can count how often something was told.
  void SetUp() override {
    for (const char* folder : {"Архив", "Экспорт", "xmlTRV"}) QDir(Home() + "/" + QString(folder)).removeRecursively();
    QFile::remove(Home() + "/xmlTRV");
    QFile::remove(Home() + "/Протокол ошибок.txt");
    SetStatusSink([this](const QString& text) { status.append(text); });
  }
  // The sink is reset so no later test calls a lambda that captured this destroyed fixture.
  void TearDown() override { SetStatusSink({}); }

  // A true first argument starts a new protocol and a false one appends. An archive number of -1
  // adds no number to the file name.
  static void Start(int kind, const QString& documentName = QString(), int archiveNumber = -1) {
    WriteProtocol(true, QString(), 0, 0, true, false, documentName, false, false, false, archiveNumber, kind);
  }
  static void Append(int kind, const QString& text, int messageKind, int severity) {
    WriteProtocol(false, text, messageKind, severity, true, false, QString(), false, false, false, -1, kind);
  }

  QStringList status;
};

// The save protocol lies directly in the program folder and ends its header with an empty line. No
// status message is expected when the write succeeds.
TEST_F(ProtocolTest, SaveProtocolStartsWithTitleProgramLineAndEmptyLine) {
  Start(kProtocolSave, "Настройки");
  EXPECT_EQ(FileText(Home() + "/Протокол ошибок.txt"),
            Expected({"Ошибки и предупреждения при сохранении сведений \"Настройки\"", kProgramLine, ""}));
  // windows-1251, not UTF-8: "Ош" are the two bytes 0xCE 0xF8.
  EXPECT_TRUE(FileBytes(Home() + "/Протокол ошибок.txt").startsWith("\xCE\xF8\xE8"));
  EXPECT_TRUE(status.isEmpty());
}

struct HeaderCase {
  int kind;
  int archiveNumber;
  QString relativePath;
  QStringList lines;
};
// Lets gtest print a failing parameter as kind/archiveNumber instead of a byte dump.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.kind << '/' << c.archiveNumber; }

class ProtocolHeaderTest : public ProtocolTest, public ::testing::WithParamInterface<HeaderCase> {};

// Starting a protocol also creates its folder. Kinds 2 and 5 have no empty line after the program
// line. A non-negative archive number is appended to the file name, so archive 2 writes
// "…ZIP2.txt".
TEST_P(ProtocolHeaderTest, WritesTheFileOfTheKindAndMakesItsFolder) {
  const HeaderCase& c = GetParam();
  Start(c.kind, "Реестр 1", c.archiveNumber);
  EXPECT_EQ(ProtocolFilePath(c.kind, c.archiveNumber), Home() + "/" + c.relativePath);
  EXPECT_EQ(FileText(Home() + "/" + c.relativePath), Expected(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProtocolHeaderTest,
    ::testing::Values(
        HeaderCase{1, -1, "Архив/Протокол электронной подписи.txt",
                   {"Протокол электронной подписи ", kProgramLine, ""}},
        HeaderCase{2, -1, "xmlTRV/Протокол ошибок.txt",
                   {"Ошибки и предупреждения при XML-выгрузке сведений о кадастровой стоимости объектов "
                    "недвижимости:",
                    kProgramLine}},
        HeaderCase{4, -1, "Архив/Протокол формирования ZIP.txt",
                   {"Протокол формирования ZIP-архива \"Реестр 1\"", kProgramLine, ""}},
        HeaderCase{4, 2, "Архив/Протокол формирования ZIP2.txt",
                   {"Протокол формирования ZIP-архива \"Реестр 1\"", kProgramLine, ""}},
        HeaderCase{5, -1, "xmlTRV/Протокол печати.txt",
                   {"Ошибки и предупреждения при печати сведений о кадастровой стоимости объектов недвижимости:",
                    kProgramLine}},
        HeaderCase{6, -1, "Экспорт/Протокол PDF.txt",
                   {"Протокол преобразования печатных документов в формат pdf", kProgramLine, ""}}));

// Warnings and errors are numbered separately: warning 1, error 1, then warnings 2 and 3. Severity
// -1 is worded and counted as a warning. The mandatory-field and table kinds wrap the text in
// fixed wording, and each line ends with a period. Severity 7 reuses the current warning number 3
// without raising it and is tallied in iOtherCount.
TEST_F(ProtocolTest, FindingsAreNumberedPerSeverityAndCounted) {
  Start(kProtocolSave, "Настройки");
  Append(kProtocolSave, "Warn one", kMessageFreeText, 1);
  Append(kProtocolSave, "Error one", kMessageFreeText, 0);
  Append(kProtocolSave, "\"Дата\"", kMessageMandatoryField, -1);
  Append(kProtocolSave, "\"Объекты\"", kMessageTable, 1);
  Append(kProtocolSave, "Other", kMessageFreeText, 7);  // worded like a warning, counted apart
  EXPECT_EQ(FileText(Home() + "/Протокол ошибок.txt"),
            Expected({"Ошибки и предупреждения при сохранении сведений \"Настройки\"", kProgramLine, "",
                      "Предупреждение: 1. Warn one.", "Ошибка: 1. Error one.",
                      "Предупреждение: 2. Не заполнено обязательное поле \"Дата\".",
                      "Предупреждение: 3. Некорректно заполнена таблица \"Объекты\".",
                      "Предупреждение: 3. Other."}));
  EXPECT_EQ(iErrCount, 1);
  EXPECT_EQ(iWarnCount, 3);
  EXPECT_EQ(iOtherCount, 1);

  // Starting again sets all three counters back to zero.
  Start(kProtocolSave, "Настройки");  // a new protocol starts its counters anew
  EXPECT_EQ(iErrCount + iWarnCount + iOtherCount, 0);
}

// PDF findings carry no severity label and no final period. They are numbered by the running total
// across severities, 1 to 3. Each CR LF CR LF or LF LF inside a finding becomes one line break, so
// every piece gets its own line.
TEST_F(ProtocolTest, PdfFindingsAreNumberedByTheirTotalWithDoubleBreaksMadeSingle) {
  Start(kProtocolPdf);
  Append(kProtocolPdf, "first", kMessageFreeText, 1);
  Append(kProtocolPdf, "second", kMessageFreeText, 0);
  Append(kProtocolPdf, "Файл a.odt\r\n\r\nпреобразован\n\nуспешно", kMessageFreeText, 2);
  EXPECT_EQ(FileText(Home() + "/Экспорт/Протокол PDF.txt"),
            Expected({"Протокол преобразования печатных документов в формат pdf", kProgramLine, "", "1. first",
                      "2. second", "3. Файл a.odt", "преобразован", "успешно"}));
}

// With kind 0 the flags choose the file. The two calls differ only in their sixth argument, which
// sends the first to the save protocol and the second to the XML export protocol. A non-zero kind
// such as 6 is returned by ProtocolKindFromFlags whatever the flags are.
TEST_F(ProtocolTest, KindZeroFollowsTheFlags) {
  Start(kProtocolSave, "Д");
  WriteProtocol(false, "save", kMessageFreeText, 1, true, false, "", false, true, false, -1, 0);
  EXPECT_TRUE(FileBytes(Home() + "/Протокол ошибок.txt").endsWith("1. save.\r\n"));

  Start(kProtocolXmlExport);
  WriteProtocol(false, "export", kMessageFreeText, 1, true, true, "", false, true, false, -1, 0);
  EXPECT_TRUE(FileBytes(Home() + "/xmlTRV/Протокол ошибок.txt").endsWith("1. export.\r\n"));

  EXPECT_EQ(ProtocolKindFromFlags(0, false, false, false, true), kProtocolSignature);
  EXPECT_EQ(ProtocolKindFromFlags(0, true, true, false, false), kProtocolPrint);
  EXPECT_EQ(ProtocolKindFromFlags(0, false, false, false, false), kProtocolZip);
  EXPECT_EQ(ProtocolKindFromFlags(6, true, false, true, false), kProtocolPdf);
}

// The file is removed after the header is written, so both appends fail. They are still counted,
// and only one status message results. UnwrittenProtocolText numbers the lost findings 1 and 2
// with no severity labels. The next Start clears both the failure and the kept text.
TEST_F(ProtocolTest, AppendingWithoutAFileCountsAndTellsOnce) {
  Start(kProtocolPdf);
  ASSERT_TRUE(QFile::remove(Home() + "/Экспорт/Протокол PDF.txt"));
  Append(kProtocolPdf, "a", kMessageFreeText, 0);
  Append(kProtocolPdf, "b", kMessageFreeText, 1);
  EXPECT_FALSE(QFile::exists(Home() + "/Экспорт/Протокол PDF.txt"));
  // The findings were found, so the caller still learns of them.
  EXPECT_EQ(iErrCount, 1);
  EXPECT_EQ(iWarnCount, 1);
  const QString path = Home() + "/Экспорт/Протокол PDF.txt";
  const QString why = "Файл \"" + path + "\" не существует";
  EXPECT_EQ(status, QStringList{"Не удалось записать протокол \"" + path + "\": " + why});
  // The findings that are in no file are kept for the caller to show.
  EXPECT_EQ(ProtocolFailure(), why);
  EXPECT_EQ(UnwrittenProtocolText(), "Протокол \"" + path + "\" не записан: " + why +
                                         ".\r\nЗамечания, которых нет в протоколе:\r\n1. a\r\n2. b");
  Start(kProtocolPdf);
  EXPECT_EQ(ProtocolFailure(), QString());
  EXPECT_EQ(UnwrittenProtocolText(), QString());
}

// The message box of a ZIP archive or a signing whose protocol was lost:
// the status's note and the box's own text do not both say it.
TEST_F(ProtocolTest, TheMessageOfAnUnwrittenProtocolSaysSoOnce) {
  // The text passed in carries StatusNote's note, yet the expected result is only the counts,
  // ".\n" and the unwritten-protocol text. So MessageText must not repeat the note when it adds
  // its own account of the lost protocol.
  const ProtocolWriter zip(kProtocolZip, "Реестр");
  zip.Start();
  ASSERT_TRUE(QFile::remove(zip.Path()));
  zip.Add("a", 0);
  const QString counts = "ZIP-архив не создан. Ошибок: 1, предупреждений: 0";
  const QString text = zip.MessageText(counts + zip.StatusNote());
  EXPECT_EQ(text.count("не записан"), 1) << text.toStdString();
  EXPECT_EQ(text, counts + ".\n" + UnwrittenProtocolText());
}

TEST_F(ProtocolTest, UnwritableFolderIsToldOncePerProtocol) {
  // A plain file where the folder should be stops the folder from being created. The first Start
  // and both appends together produce one status message, and errors are still counted as 2.
  QFile blocker(Home() + "/xmlTRV");  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString told = "Не удалось записать протокол \"" + Home() + "/xmlTRV/Протокол ошибок.txt\": Папка \"" + Home() +
                       "/xmlTRV\" не существует";

  Start(kProtocolXmlExport);
  Append(kProtocolXmlExport, "a", kMessageFreeText, 0);
  Append(kProtocolXmlExport, "b", kMessageFreeText, 0);
  EXPECT_EQ(iErrCount, 2);
  EXPECT_EQ(status, QStringList{told});

  Start(kProtocolXmlExport);  // the next protocol tells again
  EXPECT_EQ(status, (QStringList{told, told}));
}

// With no folder for kind 9, "вид протокола 9" is shown in place of a path. The warning is still
// counted.
TEST_F(ProtocolTest, UnknownKindIsToldAndStillCounts) {
  Start(9);
  Append(9, "a", kMessageFreeText, 1);
  EXPECT_EQ(iWarnCount, 1);
  EXPECT_EQ(status, QStringList{"Не удалось записать протокол \"вид протокола 9\": нет папки для протокола этого вида"});
}

// Characters that windows-1251 lacks are written as "?". One status message per protocol lists
// each such character once, so "≤" from the second finding is not told again.
TEST_F(ProtocolTest, CharacterOutsideTheCodePageIsWrittenAsQuestionMarkAndTold) {
  Start(kProtocolSave, "Д");
  Append(kProtocolSave, "площадь ≤ 5 м²", kMessageFreeText, 1);
  Append(kProtocolSave, "снова ≤", kMessageFreeText, 1);  // told already
  EXPECT_EQ(FileText(Home() + "/Протокол ошибок.txt"),
            Expected({"Ошибки и предупреждения при сохранении сведений \"Д\"", kProgramLine, "",
                      "Предупреждение: 1. площадь ? 5 м?.", "Предупреждение: 2. снова ?."}));
  ASSERT_EQ(status.size(), 1);
  EXPECT_TRUE(status[0].startsWith("В протоколе " + Home() + "/Протокол ошибок.txt"));
  EXPECT_TRUE(status[0].endsWith(": ≤²"));
}

// A folder whose name differs only in case is found and reused rather than a second "xmlTRV" being
// made. The test removes it itself because SetUp removes only the "xmlTRV" spelling.
TEST_F(ProtocolTest, ExistingFolderOfOtherCaseIsUsed) {
  ASSERT_TRUE(QDir(Home()).mkpath("XMLtrv"));
  Start(kProtocolPrint);
  EXPECT_TRUE(QFile::exists(Home() + "/XMLtrv/Протокол печати.txt"));
  EXPECT_FALSE(QFile::exists(Home() + "/xmlTRV"));
  QDir(Home() + "/XMLtrv").removeRecursively();
}

}  // namespace
