// The print commands of the main window: the current section, the chosen
// sections, joining, opening a template and PDF, with a stub office program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/attachment_files.h"
#include "app/module1_globals.h"
#include "app/protocol.h"
#include "common/scripted_ui.h"
#include "dialogs/frm_join_dial.h"
#include "dialogs/frm_ur_dial.h"
#include "mainwindow/form1.h"
#include "office/odf_package.h"
#include "office/office_runner.h"
#include "office/standard_templates.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "../office/office_test_support.h"
#include "../office/stub_office.h"

namespace {

using platform::MsgAnswer;

const QString kDone = "Готово.";
const QString kNotPrinted = "Печать не была выполнена.";

QString Docs() { return platform::programFolder() + "/" + Module1::sDirDoc; }

// Runs action on the modal dialog of type D once it is shown.
template <class D>
void OnDialog(std::function<void(D&)> action) {
  QTimer::singleShot(0, [action] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
        action(*d);
        return;
      }
    ADD_FAILURE() << "no dialog";
  });
}

class PrintCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entering the tab of an absent section asks nothing.
    platform::SettingsStore::set(platform::SettingsStore::kUser, "QNewPart", "0");
    QDir(Docs()).removeRecursively();
    QDir(platform::programFolder() + "/" + Module1::sDirShabl).removeRecursively();
    w.TextFile()->setText("Реестр 1");
  }
  engine::FormEngine& e() { return w.Engine(); }
  int Tab(const char* key) { return e().LastTabOf(QString::fromUtf8(key)); }
  void Tick(const char* key, bool on) {
    auto* ch = qobject_cast<QCheckBox*>(e().Элемент(e().НомерЗакладки(QString::fromUtf8(key)), 0));
    ASSERT_NE(ch, nullptr) << key;
    ch->setChecked(on);
  }
  QStringList Printed() { return QDir(Docs()).entryList(QDir::Files, QDir::Name); }
  // The stub office passes for one with windows, which can show a document.
  static void WindowedOffice(const office_test::StubOffice& stub) {
    QFile plugin(stub.folder() + "/libvclplug_genlo.so");
    ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
  }
  QStringList ProtocolLines(int kind = Module1::kProtocolPrint) {
    return platform::readAnsiLines(Module1::ProtocolFilePath(kind, -1)).lines;
  }
  void SetText(const char* key, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(e().Элемент(e().НомерЗакладки(QString::fromUtf8(key)), 0));
    ASSERT_NE(edit, nullptr) << key;
    edit->setText(text);
  }
  // Prints the title page and "Информация" through "Печать в Writer...".
  void PrintTwoInWriter() {
    OnDialog<FrmUrDial>([](FrmUrDial& d) {
      d.Отметить_Click(0);
      d.Ch1(0)->setChecked(true);
      d.Ch1(1)->setChecked(true);
      d.OKButton_Click();
    });
    w.Toolbar1_ButtonMenuClick("Print", "PrintOO", 6, "Печать в Writer...");
  }
  // Chooses files in the dialog of "Преобразовать в формат pdf..."; the
  // notice of the protocol's findings, when one is expected, contains notice.
  void ConvertToPdf(const QStringList& files, const QString& notice = {}) {
    platform::FileResult chosen;
    chosen.accepted = true;
    chosen.files = files;
    testing_ui::ScriptedUi ui;
    ui.expectFile(chosen);
    if (!notice.isEmpty()) ui.expectMessage(notice);
    w.Toolbar1_ButtonMenuClick("Print", "keyPDF", 10, "Преобразовать в формат pdf...");
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
  }
  Form1 w;
};

TEST_F(PrintCommands, CurrentSectionInWriterPrintsItAndPutsTheMarksBack) {
  office_test::StubOffice stub;
  WindowedOffice(stub);
  e().state.SetVklPech(1, 4, true);  // the user's earlier choice: "Информация"
  e().SelectTab(Tab("Титульный"));
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Печатать текущий раздел в Writer (OpenOffice.org)?", MsgAnswer::Yes);
  w.Toolbar1_ButtonMenuClick("Print", "PrintOneOO", 5, "Печать текущего раздела в Writer");
  // The status names the document, and the office program shows it.
  const QString made = Docs() + "/Реестр 1 Титульный.odt";
  EXPECT_EQ(w.StatusText(), kDone + " Документ: " + made);
  // In the window the user works in, on its own profile.
  const QString profile = office::OfficeRunner().WindowProfileArgument();
  EXPECT_EQ(stub.callsOnceThereAre(1), std::vector<QStringList>({{profile, "-o", made}}));
  EXPECT_EQ(Printed(), QStringList({"Реестр 1 Титульный.odt"}));
  EXPECT_TRUE(e().state.bVklPech(1, 4));
  EXPECT_FALSE(e().state.bVklPech(1, 0));
  // The standard template was made beside the program and fills the title page.
  EXPECT_TRUE(QFileInfo::exists(platform::programFolder() + "/Шаблоны ТРВ/Титульный.ott"));
  office::OdfPackage p;
  QString error;
  ASSERT_TRUE(office::ReadOdfPackage(Docs() + "/Реестр 1 Титульный.odt", p, error));
  const QString content = QString::fromUtf8(*p.find("content.xml"));
  EXPECT_TRUE(content.contains("Титульный лист")) << content.left(400).toStdString();
  EXPECT_FALSE(content.contains("{{"));
}

// A value pasted from a PDF brings a form feed: the printed document leaves
// it out, stays readable (xmllint judges its content), and the print
// protocol names the field.
TEST_F(PrintCommands, AFormFeedIsLeftOutOfThePrintedDocumentAndTold) {
  office_test::StubOffice stub;
  e().SelectTab(Tab("Титульный"));
  QApplication::clipboard()->setText("Отчет\fоб оценке");
  auto* edit = qobject_cast<QLineEdit*>(e().Элемент(e().НомерЗакладки("ТЛДокУстанНаим"), 0));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(edit->text(), "Отчет\fоб оценке");
  auto* grid = qobject_cast<platform::FlexGrid*>(e().Элемент(e().НомерЗакладки("XMLДопФайлы"), 0));
  ASSERT_NE(grid, nullptr);
  grid->setTextMatrix(1, 1, "скан\v1.pdf");
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Печатать текущий раздел в Writer (OpenOffice.org)?", MsgAnswer::Yes);
  ui.expectMessage("Печать выполнена с замечаниями: ошибок 0, предупреждений 2.");
  w.PrintCurrentSectionWriter();
  const QString made = Docs() + "/Реестр 1 Титульный.odt";
  EXPECT_TRUE(w.StatusText().startsWith(kDone + " Документ: " + made)) << w.StatusText().toStdString();
  office::OdfPackage p;
  QString error;
  ASSERT_TRUE(office::ReadOdfPackage(made, p, error)) << error.toStdString();
  const QByteArray content = *p.find("content.xml");
  EXPECT_EQ(office_test::XmllintErrors(content), QString());
  EXPECT_TRUE(QString::fromUtf8(content).contains("Отчетоб оценке"));
  EXPECT_TRUE(QString::fromUtf8(content).contains("скан1.pdf"));
  EXPECT_EQ(ProtocolLines().mid(2),
            QStringList({"Предупреждение: 1. Раздел \"Титульный\": значение графы \"Путь к файлу или папке с "
                         "файлами\" таблицы \"Вложить файлы в ZIP-архив\" напечатано без символов, недопустимых в XML.",
                         "Предупреждение: 2. Раздел \"Титульный\": значение поля \"Наименование документа, "
                         "удостоверяющего оценку\" напечатано без символов, недопустимых в XML."}));
}

TEST_F(PrintCommands, RefusalsAndNoPrintNothing) {
  struct Case {
    const char* tab;
    const char* message;
    MsgAnswer answer;
  };
  const Case cases[] = {
      {"Настройки", "Данный раздел не предназначен для печати.", MsgAnswer::Ok},
      {"Район", "Данный раздел невозможно распечатать, так как он не добавлен в \"Dezuduraver oraziv\". Нажмите кнопку "
                "\"Добавить раздел\"", MsgAnswer::Ok},
      {"Титульный", "Печатать текущий раздел?", MsgAnswer::No},
  };
  e().state.SetVklPech(1, 0, true);
  for (const Case& c : cases) {
    e().SelectTab(Tab(c.tab));
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QString::fromUtf8(c.message), c.answer);
    w.SetStatus({});
    w.Toolbar1_ButtonClick("Print");
    EXPECT_EQ(w.StatusText(), QString()) << c.tab;
    EXPECT_TRUE(e().state.bVklPech(1, 0)) << c.tab;
  }
  EXPECT_TRUE(Printed().isEmpty());
}

TEST_F(PrintCommands, ChosenSectionsCancelledOrNothingTicked) {
  OnDialog<FrmUrDial>([](FrmUrDial& d) { d.CancelButton_Click(); });
  w.PrintSectionsWriter(false);
  EXPECT_EQ(w.StatusText(), kNotPrinted);
  // OK with nothing ticked: no document is made, so printing is not reported done.
  OnDialog<FrmUrDial>([](FrmUrDial& d) {
    d.Отметить_Click(0);
    d.OKButton_Click();
  });
  w.PrintSectionsWriter(false);
  EXPECT_EQ(w.StatusText(), kNotPrinted);
  EXPECT_TRUE(Printed().isEmpty());
}

TEST_F(PrintCommands, WordKeepsNumberedCopiesAndPrintsWhenAsked) {
  office_test::StubOffice stub;
  Tick("МПСохранятьКопии", true);
  Tick("МПАвтоПечать", true);
  for (int i = 0; i < 3; ++i) {
    OnDialog<FrmUrDial>([](FrmUrDial& d) {
      d.Отметить_Click(0);
      d.Ch1(0)->setChecked(true);  // the title page
      d.Ch1(1)->setChecked(true);  // "Информация"
      d.OKButton_Click();
    });
    w.Toolbar1_ButtonMenuClick("Print", "Print", 2, "Печать в Word...");
    // Printed on the printer: named, not opened.
    EXPECT_EQ(w.StatusText(), kDone + " Документов: 2, папка: " + Docs());
  }
  EXPECT_EQ(Printed(), QStringList({"Реестр 1 Информация (1).doc", "Реестр 1 Информация (2).doc",
                                    "Реестр 1 Информация.doc", "Реестр 1 Титульный (1).doc",
                                    "Реестр 1 Титульный (2).doc", "Реестр 1 Титульный.doc"}));
  // Each document: a conversion, then the printer.
  const auto calls = stub.calls();
  ASSERT_EQ(calls.size(), 12u);
  EXPECT_TRUE(calls[0].contains("--convert-to") && calls[0].contains("doc"));
  EXPECT_EQ(calls[1].mid(calls[1].size() - 2), QStringList({"-p", Docs() + "/Реестр 1 Титульный.doc"}));
  EXPECT_EQ(calls[11].last(), Docs() + "/Реестр 1 Информация (2).doc");
}

TEST_F(PrintCommands, OfficeFailuresGoToThePrintProtocolAndAreNotReportedDone) {
  struct Case {
    QByteArray mode;
    const char* line;
  };
  const Case cases[] = {{"fail", "завершился с ошибкой (код 3)"}, {"nooutput", "не создал файл"}};
  for (const Case& c : cases) {
    office_test::StubOffice stub(c.mode);
    e().SelectTab(Tab("Титульный"));
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Печатать текущий раздел?", MsgAnswer::Yes);
    ui.expectMessage("Печать не выполнена: ошибок 1, предупреждений 0. Подробности в протоколе");
    w.PrintCurrentSection();
    EXPECT_EQ(w.StatusText(), kNotPrinted) << c.mode.constData();
    const QStringList lines = ProtocolLines();
    ASSERT_EQ(lines.size(), 3) << c.mode.constData();
    EXPECT_EQ(lines[0], "Ошибки и предупреждения при печати сведений о кадастровой стоимости объектов недвижимости:");
    EXPECT_TRUE(lines[2].startsWith("Ошибка: 1. Раздел \"Титульный\": ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QString::fromUtf8(c.line))) << lines[2].toStdString();
    EXPECT_TRUE(Printed().isEmpty());
  }
}

// A print protocol that cannot be written (a folder stands in its place):
// the status names it and says why, after the print's own outcome.
TEST_F(PrintCommands, AnUnwrittenPrintProtocolIsNamedWithItsReason) {
  const QString protocol = Module1::ProtocolFilePath(Module1::kProtocolPrint, -1);
  QFile::remove(protocol);  // an earlier test's
  ASSERT_TRUE(QDir().mkpath(protocol));
  office_test::StubOffice stub("fail");
  e().SelectTab(Tab("Титульный"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Печатать текущий раздел?", MsgAnswer::Yes);
    ui.expectMessage("Печать не выполнена: ошибок 1, предупреждений 0.\nПротокол \"" + protocol + "\" не записан: ");
    w.PrintCurrentSection();
  }
  const QString status = w.StatusText();
  const QString named = kNotPrinted + " Протокол \"" + protocol + "\" не записан: ";
  EXPECT_TRUE(status.startsWith(named)) << status.toStdString();
  // The reason follows.
  EXPECT_GT(status.size(), named.size() + 2) << status.toStdString();
  QDir(protocol).removeRecursively();
}

// "Район" printed into Writer and left open there, the district changed and
// printed again with copies not kept: while the office's lock file stands
// beside the first printing, the second goes to the next numbered name and
// is the one shown, the open one keeping its bytes; without the lock file it
// replaces the first.
TEST_F(PrintCommands, ASecondPrintingIntoAnOpenDocumentGoesToANumberedOne) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open);
    QDir(Docs()).removeRecursively();
    office_test::StubOffice stub;
    WindowedOffice(stub);
    Tick("МПСохранятьКопии", false);
    QString key = "Район";
    if (!e().state.bVklEst(1, e().НомерРаздела(key))) e().ДобавитьРаздел(key, true);
    e().SelectTab(Tab("Район"));
    auto* district = qobject_cast<QComboBox*>(e().Элемент(e().НомерЗакладки("Ррайон"), 0));
    ASSERT_NE(district, nullptr);
    ASSERT_NE(district->lineEdit(), nullptr);
    const auto print = [&](const QString& typed) {
      district->lineEdit()->selectAll();
      QTest::keyClicks(district->lineEdit(), typed);
      testing_ui::ScriptedUi ui;
      ui.expectMessage("Печатать текущий раздел в Writer (OpenOffice.org)?", MsgAnswer::Yes);
      w.Toolbar1_ButtonMenuClick("Print", "PrintOneOO", 5, "Печать текущего раздела в Writer");
    };
    const QString first = Docs() + "/Реестр 1 Район.odt";
    print("D1");
    ASSERT_EQ(w.StatusText(), kDone + " Документ: " + first);
    const QString lockPath = Docs() + "/.~lock.Реестр 1 Район.odt#";
    if (open) {
      QFile lock(lockPath);
      ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    const QByteArray shown = Bytes(first);
    print("D1NEW");
    const QString second = open ? Docs() + "/Реестр 1 Район (1).odt" : first;
    EXPECT_EQ(w.StatusText(), kDone + " Документ: " + second);
    const QString profile = office::OfficeRunner().WindowProfileArgument();
    EXPECT_EQ(stub.callsOnceThereAre(2), std::vector<QStringList>({{profile, "-o", first}, {profile, "-o", second}}));
    EXPECT_TRUE(office_test::Body(second).contains("D1NEW"));
    if (open) EXPECT_EQ(Bytes(first), shown);
    EXPECT_EQ(Printed(), open ? QStringList({"Реестр 1 Район (1).odt", "Реестр 1 Район.odt"})
                              : QStringList({"Реестр 1 Район.odt"}));
    if (!open) continue;
    // The office closed: the next printing goes over the newest, which joining takes.
    ASSERT_TRUE(QFile::remove(lockPath));
    print("D1THIRD");
    EXPECT_EQ(w.StatusText(), kDone + " Документ: " + second);
    EXPECT_TRUE(office_test::Body(second).contains("D1THIRD"));
    EXPECT_EQ(Bytes(first), shown);
    QString joined = first;
    ASSERT_TRUE(Module1::FindLatestNumberedFile(joined));
    EXPECT_EQ(joined, second);
  }
}

// A template named in the section but missing: one finding, one sentence.
TEST_F(PrintCommands, AMissingTemplateIsNamedInOneSentence) {
  office_test::StubOffice stub;
  SetText("ШБТитульный", "Титул.doc");
  e().SelectTab(Tab("Титульный"));
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Печатать текущий раздел в Writer (OpenOffice.org)?", MsgAnswer::Yes);
  ui.expectMessage("Печать не выполнена: ошибок 1, предупреждений 0.");
  w.PrintCurrentSectionWriter();
  EXPECT_EQ(w.StatusText(), kNotPrinted);
  EXPECT_EQ(ProtocolLines().mid(2), QStringList({"Ошибка: 1. Раздел \"Титульный\": Не найден файл шаблона \"" +
                                                 platform::programFolder() + "/Шаблоны ТРВ/Титул.doc\"."}));
}

// Printing with the office program at hand but no window for it: the
// document is made and named, and the status says why it is not shown.
TEST_F(PrintCommands, ADocumentThatCannotBeShownIsStillNamed) {
  office_test::StubOffice stub;  // without windows
  e().SelectTab(Tab("Титульный"));
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Печатать текущий раздел в Writer (OpenOffice.org)?", MsgAnswer::Yes);
  w.PrintCurrentSectionWriter();
  EXPECT_TRUE(w.StatusText().startsWith(kDone + " Документ: " + Docs() + "/Реестр 1 Титульный.odt Документ не открыт: "))
      << w.StatusText().toStdString();
  EXPECT_TRUE(stub.calls().empty());
}

// The Writer and the Word printing of one section, both converted: each gets
// a PDF of its own, the later in name order one with its extension in the name.
TEST_F(PrintCommands, PdfOfTwoDocumentsOfOneStemKeepsBoth) {
  office_test::StubOffice stub;
  e().SelectTab(Tab("Титульный"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Печатать текущий раздел в Writer (OpenOffice.org)?", MsgAnswer::Yes)
        .expectMessage("Печатать текущий раздел?", MsgAnswer::Yes);
    w.PrintCurrentSectionWriter();
    w.PrintCurrentSection();
  }
  const QString odt = Docs() + "/Реестр 1 Титульный.odt";
  const QString doc = Docs() + "/Реестр 1 Титульный.doc";
  ASSERT_EQ(Printed(), QStringList({"Реестр 1 Титульный.doc", "Реестр 1 Титульный.odt"}));
  ConvertToPdf({odt, doc});
  EXPECT_EQ(w.StatusText(), kDone);
  EXPECT_EQ(Printed(), QStringList({"Реестр 1 Титульный.doc", "Реестр 1 Титульный.odt", "Реестр 1 Титульный.odt.pdf",
                                    "Реестр 1 Титульный.pdf"}));
  EXPECT_EQ(Bytes(Docs() + "/Реестр 1 Титульный.pdf"), "made from " + doc.toUtf8() + "\n");
  EXPECT_EQ(Bytes(Docs() + "/Реестр 1 Титульный.odt.pdf"), "made from " + odt.toUtf8() + "\n");
  // No finding: the protocol would have been announced.
}

// A PDF chosen among the documents is no source for a PDF: it is named in the
// protocol and left as it was.
TEST_F(PrintCommands, PdfOfAPdfIsRefusedAndTheFileKept) {
  office_test::StubOffice stub;
  QDir().mkpath(Docs());
  const QString pdf = Docs() + "/Реестр 1 Титульный.pdf";
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4 свой");
  f.close();
  ConvertToPdf({pdf}, "Преобразовано файлов: 0 из 1: ошибок 1");
  EXPECT_EQ(w.StatusText(), "Преобразование в формат pdf не выполнено.");
  EXPECT_EQ(Bytes(pdf), QByteArray("%PDF-1.4 свой"));
  const QStringList lines = ProtocolLines(Module1::kProtocolPdf);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[3], "1. Файл \"" + pdf + "\" не преобразован: он уже в формате pdf.");
}

// Word templates of one name in two folders: each section prints with its own.
TEST_F(PrintCommands, WordTemplatesOfOneNameEachPrintAsThemselves) {
  office_test::StubOffice stub;
  const QString own = platform::programFolder() + "/Шаблоны ТРВ/Район.doc";
  const QString other = platform::programFolder() + "/Другие шаблоны/Район.doc";
  QDir().mkpath(QFileInfo(own).path());
  QDir().mkpath(QFileInfo(other).path());
  ASSERT_TRUE(office_test::WriteTemplate(own, "<text:p>Шаблон А</text:p>"));
  ASSERT_TRUE(office_test::WriteTemplate(other, "<text:p>Шаблон Б</text:p>"));
  SetText("ШБТитульный", "Район.doc");  // a template of the program's folder: the name alone
  SetText("ШБИнформация", other);
  for (int round = 0; round < 2; ++round) {  // the second time from the converted copies
    PrintTwoInWriter();
    EXPECT_TRUE(w.StatusText().startsWith(kDone + " Документов: 2, папка: " + Docs())) << round;
    EXPECT_EQ(office_test::Body(Docs() + "/Реестр 1 Титульный.odt"), "<text:p>Шаблон А</text:p>") << round;
    EXPECT_EQ(office_test::Body(Docs() + "/Реестр 1 Информация.odt"), "<text:p>Шаблон Б</text:p>") << round;
  }
  EXPECT_EQ(stub.calls().size(), 2u);
}

// A Word template replaced by another, older file (an unpacked archive keeps
// the dates) prints as the new one.
TEST_F(PrintCommands, AReplacedOlderWordTemplatePrintsAsItself) {
  office_test::StubOffice stub;
  const QString tpl = platform::programFolder() + "/Шаблоны ТРВ/Титул.doc";
  QDir().mkpath(QFileInfo(tpl).path());
  SetText("ШБТитульный", "Титул.doc");
  Tick("МПСохранятьКопии", false);  // the second printing replaces the first
  const QDateTime now = QDateTime::currentDateTime();
  for (const QString version : {"ВЕРСИЯ-1", "ВЕРСИЯ-2"}) {
    ASSERT_TRUE(office_test::WriteTemplate(tpl, "<text:p>" + version + "</text:p>"));
    QFile f(tpl);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(now.addDays(version.endsWith('1') ? -1 : -30), QFileDevice::FileModificationTime));
    f.close();
    e().SelectTab(Tab("Титульный"));
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Печатать текущий раздел в Writer (OpenOffice.org)?", MsgAnswer::Yes);
    w.PrintCurrentSectionWriter();
    EXPECT_TRUE(w.StatusText().startsWith(kDone)) << w.StatusText().toStdString();
    EXPECT_EQ(office_test::Body(Docs() + "/Реестр 1 Титульный.odt"), "<text:p>" + version + "</text:p>");
  }
}

// The standard template prints captions and column headings without the
// mark "! " of a mandatory field.
TEST_F(PrintCommands, TheStandardTemplatePrintsNoMandatoryMark) {
  QString error;
  const QString path = platform::programFolder() + "/Информация.ott";
  ASSERT_TRUE(office::WriteStandardTemplate(e(), e().НомерРаздела("Информация"), path, error)) << error.toStdString();
  office::OdfPackage p;
  ASSERT_TRUE(office::ReadOdfPackage(path, p, error));
  const QString content = QString::fromUtf8(*p.find("content.xml"));
  EXPECT_TRUE(content.contains(">Субъект РФ<")) << content.toStdString();
  EXPECT_TRUE(content.contains(">Фамилия<"));
  EXPECT_FALSE(content.contains("!"));
}

// An address entered through the address window and a file path with two
// blanks, printed through "Печать в Writer..." with the standard templates:
// the printout shows the columns the window shows, the readable address once
// and not the coded one beside it, and the path with both its blanks.
TEST_F(PrintCommands, APrintoutShowsWhatTheWindowShowsAsItIs) {
  office_test::StubOffice stub;
  QString key = "Установление";
  e().ДобавитьРаздел(key, true);
  const QString readable = "Тульская обл, Тула г, Ленина ул, 22, 5 кв";
  const QString coded = "7100000100000010003'70401000013'300013'Тульская обл''Тула г''Ленина ул'22''5 кв";
  auto* objects = qobject_cast<platform::FlexGrid*>(e().Элемент(e().НомерЗакладки("УСОбъекты"), 0));
  ASSERT_NE(objects, nullptr);
  for (int c = 1; c < objects->Cols(); ++c) {
    const QString column = e().columns[static_cast<size_t>(e().GetTableColumn(e().НомерЗакладки("УСОбъекты"), c))].sIt;
    if (column == "УСКадастровыйНомер") objects->setTextMatrix(1, c, "71:30:0000000:7");
    if (column == "УСАдресОН") objects->setTextMatrix(1, c, readable);
    if (column == "УСАдресXML") objects->setTextMatrix(1, c, coded);  // the hidden column the address window fills
  }
  auto* files = qobject_cast<platform::FlexGrid*>(e().Элемент(e().НомерЗакладки("XMLДопФайлы"), 0));
  ASSERT_NE(files, nullptr);
  files->setTextMatrix(1, 1, "Акт приёмки  №2.pdf");
  OnDialog<FrmUrDial>([](FrmUrDial& d) {
    d.Отметить_Click(0);
    for (int i = 0; i < d.count(); ++i)
      if (d.Ch1(i)->text().startsWith("Титульный") || d.Ch1(i)->text().startsWith("Установление")) d.Ch1(i)->setChecked(true);
    d.OKButton_Click();
  });
  w.Toolbar1_ButtonMenuClick("Print", "PrintOO", 6, "Печать в Writer...");
  ASSERT_TRUE(w.StatusText().startsWith(kDone + " Документов: 2")) << w.StatusText().toStdString();

  const QString set = office_test::Body(Docs() + "/Реестр 1 Установление.odt");
  EXPECT_EQ(set.count("Местоположение объекта"), 1) << set.toStdString();
  EXPECT_EQ(set.count(readable), 1);
  EXPECT_FALSE(set.contains("7100000100000010003")) << set.toStdString();
  EXPECT_TRUE(set.contains("Иное описание местоположения"));
  // A reader of the document collapses a run of blanks; <text:s/> keeps the second.
  const QString title = office_test::Body(Docs() + "/Реестр 1 Титульный.odt");
  EXPECT_TRUE(title.contains("Акт приёмки <text:s/>№2.pdf")) << title.toStdString();
}

// A standard template made by an earlier version, with the coded address
// column, is made anew; one the user has edited stays as it is.
TEST_F(PrintCommands, AStandardTemplateWithTheHiddenColumnIsMadeAnew) {
  const int s = e().НомерРаздела("Установление");
  const QString path = office::TemplatesFolder() + "/Установление.ott";
  QDir().mkpath(office::TemplatesFolder());
  const auto content = [&] {
    office::OdfPackage p;
    QString error;
    return office::ReadOdfPackage(path, p, error) ? *p.find("content.xml") : QByteArray();
  };
  QString error;
  ASSERT_TRUE(office::WriteStandardTemplate(e(), s, path, error)) << error.toStdString();
  const QByteArray made = content();
  // The earlier versions printed the hidden column as if it were shown.
  auto column = std::find_if(e().columns.begin(), e().columns.end(), [](const auto& c) { return c.sIt == "УСАдресXML"; });
  ASSERT_NE(column, e().columns.end());
  column->iWtStart = 15;
  ASSERT_TRUE(office::WriteStandardTemplate(e(), s, path, error));
  column->iWtStart = 0;
  office::OdfPackage p;
  ASSERT_TRUE(office::ReadOdfPackage(path, p, error));
  const QByteArray old = *p.find("content.xml");
  ASSERT_TRUE(old.contains("{{УСОбъекты.УСАдресXML}}"));
  struct Case {
    const char* name;
    QByteArray content;
    bool anew;
  };
  const Case cases[] = {{"made by an earlier version", old, true},
                        {"edited by the user", QByteArray(old).replace("Установление", "Установление!"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.set("content.xml", c.content);
    ASSERT_TRUE(office::WriteOdfPackage(path, p, error));
    EXPECT_EQ(office::EnsureStandardTemplate(e(), s, error), path);
    EXPECT_EQ(content(), c.anew ? made : c.content);
  }
}

}  // namespace
