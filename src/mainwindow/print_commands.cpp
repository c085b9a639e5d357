// The print commands of the main window: the current section or the chosen
// sections into Writer or Word, joining printed documents, opening a
// section's print template and converting printed documents to PDF. The
// office work itself is office::PrintRun's.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <vector>

#include "app/dialog_protocol.h"
#include "app/protocol.h"
#include "dialogs/frm_join_dial.h"
#include "dialogs/frm_ur_dial.h"
#include "mainwindow/form1.h"
#include "office/office_runner.h"
#include "office/print_run.h"
#include "platform/ui.h"

namespace {

using platform::Ui;

const QString kNotPrinted = QStringLiteral("Печать не была выполнена.");
const QString kDone = QStringLiteral("Готово.");

// The section index and instance of the selected tab; -1 when there is none.
std::pair<int, int> CurrentTab(engine::FormEngine& e) {
  const int index = e.TS1 ? e.TS1->currentIndex() : -1;
  if (index < 0) return {-1, 1};
  return {e.НомерРаздела(e.TabKey(index)), e.TabInstanceAt(index)};
}

void ShowStatusNow(Form1& w, const QString& text) {
  w.SetStatus(text);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Tells the findings of a protocol, naming its file; or, when the file
// could not be written, why, and the findings themselves.
void TellProtocol(const QString& what, int kind) {
  const int findings = Module1::iErrCount + Module1::iWarnCount + Module1::iOtherCount;
  if (findings == 0) return;
  const QString counts = QStringLiteral("%1: ошибок %2, предупреждений %3.")
                             .arg(what)
                             .arg(Module1::iErrCount)
                             .arg(Module1::iWarnCount + Module1::iOtherCount);
  if (!Module1::ProtocolFailure().isEmpty()) {
    Ui::error(counts + u'\n' + Module1::UnwrittenProtocolText());
    return;
  }
  Ui::error(counts + QStringLiteral(" Подробности в протоколе \"%1\".").arg(Module1::ProtocolFilePath(kind, -1)));
}

// The status of a print command, and why its protocol was not written
// when it was not: the status bar told it at the time, and this status
// replaces that.
QString WithProtocolNote(const QString& status) {
  const QString note = Module1::UnwrittenProtocolNote();
  return note.isEmpty() ? status : status + u' ' + note;
}

// "Готово." followed by the document made, or by the number made and their folder.
QString PrintedStatus(const QStringList& made) {
  if (made.size() == 1) return kDone + QStringLiteral(" Документ: ") + made.front();
  return kDone + QStringLiteral(" Документов: %1, папка: %2").arg(made.size()).arg(QFileInfo(made.front()).absolutePath());
}

// Shows the printed documents in the office program, as "Печать" promises.
void OpenPrinted(Form1& w, const office::OfficeRunner& runner, const QStringList& made) {
  for (const QString& file : made) {
    QString error;
    if (!runner.OpenForEditing(file, error)) {
      w.SetStatus(w.StatusText() + QStringLiteral(" Документ не открыт: ") + error);
      return;
    }
  }
}

// The current-section command of either office program.
void PrintCurrent(Form1& w, bool writer) {
  engine::FormEngine& e = w.Engine();
  std::vector<bool> saved;
  for (int n = 0; n <= engine::kMaxInstances; ++n)
    for (int s = 0; s < engine::kSectionSlots; ++s) saved.push_back(e.state.bVklPech(n, s));
  const auto [s, n] = CurrentTab(e);
  for (int k = 0; k <= engine::kMaxInstances; ++k)
    for (int t = 0; t < engine::kSectionSlots; ++t) e.state.SetVklPech(k, t, false);
  e.state.SetVklPech(n, s, true);
  const QString key = s >= 0 && s < static_cast<int>(e.sections.size()) ? e.sections[s].sRazd : QString();
  const bool present = s >= 0 && e.state.bVklEst(n, s);
  try {
    if (present && office::IsPrintableSection(key)) {
      const QString question = writer ? QStringLiteral("Печатать текущий раздел в Writer (OpenOffice.org)?")
                                       : QStringLiteral("Печатать текущий раздел?");
      if (Ui::question(question) == platform::MsgAnswer::Yes) {
        if (writer) w.PrintSectionsWriter(true);
        else w.PrintSections(true);
      }
    } else if (present) {
      Ui::info(QStringLiteral("Данный раздел не предназначен для печати."));
    } else {
      Ui::error(QStringLiteral(
          "Данный раздел невозможно распечатать, так как он не добавлен в \"Dezuduraver oraziv\". Нажмите кнопку "
          "\"Добавить раздел\" на панели инструментов, заполните раздел, затем выполните печать."));
    }
  } catch (...) {
    // The marks go back whatever failed.
  }
  for (int t = 0; t < static_cast<int>(e.sections.size()) && t < engine::kSectionSlots; ++t)
    for (int k = 1; k <= e.state.iVklKol(t); ++k)
      e.state.SetVklPech(k, t, saved[static_cast<size_t>(k * engine::kSectionSlots + t)]);
}

// The print entry of either office program.
void PrintEntry(Form1& w, bool writer, bool currentOnly) {
  if (!currentOnly) {
    FrmUrDial dialog(w.Engine(), &w);
    dialog.exec();
    if (Module1::Dial().bDialOK == 0) {
      w.SetStatus(kNotPrinted);
      return;
    }
  }
  ShowStatusNow(w, QStringLiteral("Идет заполнение документа..."));
  office::OfficeRunner runner;
  office::PrintRun run(w.Engine(), runner, w.TextFile() ? w.TextFile()->text() : QString());
  const bool ok = run.PrintMarked(writer);
  // "Готово." only when the documents were really made; then the status
  // names them, and they open in the office program unless the printer has
  // already had them.
  w.SetStatus(WithProtocolNote(ok ? PrintedStatus(run.Produced()) : kNotPrinted));
  if (ok && !run.Settings().autoPrint) OpenPrinted(w, runner, run.Produced());
  TellProtocol(ok ? QStringLiteral("Печать выполнена с замечаниями") : QStringLiteral("Печать не выполнена"),
               Module1::kProtocolPrint);
}

void JoinPrinted(Form1& w, bool writer) {
  office::OfficeRunner runner;
  office::PrintRun run(w.Engine(), runner, w.TextFile() ? w.TextFile()->text() : QString());
  dialogs::JoinExchange& j = dialogs::Join();
  j.sdir = run.Settings().folder;
  j.sfl = run.DocumentStem();
  j.isOO = writer;
  FrmJoinDial dialog(w.Engine(), &w);
  if (dialog.ShouldShow()) dialog.exec();
  if (Module1::Dial().bDialOK == 0) return;
  std::vector<QString> marked = FrmJoinDial::MarkedDocuments(w.Engine());
  QString why;
  if (!runner.Available(why)) {
    Ui::error(why);
    return;
  }
  ShowStatusNow(w, QStringLiteral("Идет соединение документов..."));
  QString output, error;
  if (!run.JoinDocuments(QStringList(marked.begin(), marked.end()), writer, output, error)) {
    w.SetStatus(QStringLiteral("Документы не были соединены."));
    Ui::error(QStringLiteral("Документы не были соединены. ") + error);
    return;
  }
  w.SetStatus(kDone);
  Ui::info(QStringLiteral("Документы соединены в файл \"%1\".").arg(output));
}

}  // namespace

void Form1::PrintCurrentSection() { PrintCurrent(*this, false); }
void Form1::PrintCurrentSectionWriter() { PrintCurrent(*this, true); }
void Form1::PrintSections(bool currentTabOnly) { PrintEntry(*this, false, currentTabOnly); }
void Form1::PrintSectionsWriter(bool currentTabOnly) { PrintEntry(*this, true, currentTabOnly); }
void Form1::ВОдинДокументWord() { JoinPrinted(*this, false); }
void Form1::ВОдинДокументWriter() { JoinPrinted(*this, true); }

void Form1::OpenPrintTemplate() {
  engine::FormEngine& e = Engine();
  const auto [s, n] = CurrentTab(e);
  if (s < 0 || !office::IsPrintableSection(e.sections[s].sRazd)) {
    Ui::info(QStringLiteral("Данный раздел не предназначен для печати."));
    return;
  }
  office::OfficeRunner runner;
  QString error;
  if (!runner.Available(error)) {
    Ui::error(error);
    return;
  }
  office::PrintRun run(e, runner, TextFile() ? TextFile()->text() : QString());
  const QString tpl = run.TemplateOf(s, n, error);
  if (tpl.isEmpty() || !runner.OpenForEditing(tpl, error)) {
    Ui::error(QStringLiteral("Шаблон не открыт. ") + error);
    return;
  }
  SetStatus(QStringLiteral("Шаблон открыт для редактирования: ") + tpl);
}

void Form1::ConvertToPdf() {
  office::OfficeRunner runner;
  QString error;
  if (!runner.Available(error)) {
    Ui::error(error);
    return;
  }
  office::PrintRun run(Engine(), runner, TextFile() ? TextFile()->text() : QString());
  platform::FileRequest request;
  request.title = QStringLiteral("Преобразовать в формат pdf");
  request.filter = QStringLiteral("Печатные документы (*.odt *.doc *.docx);;Все файлы (*)");
  request.initDir = run.Settings().folder;
  request.multiple = true;
  const platform::FileResult chosen = Ui::file(request);
  if (!chosen.accepted || chosen.files.isEmpty()) return;
  ShowStatusNow(*this, QStringLiteral("Идет преобразование в формат pdf..."));
  const int done = run.ConvertToPdf(chosen.files);
  SetStatus(WithProtocolNote(done == chosen.files.size() ? kDone
                                                          : QStringLiteral("Преобразование в формат pdf не выполнено.")));
  TellProtocol(QStringLiteral("Преобразовано файлов: %1 из %2").arg(done).arg(chosen.files.size()),
               Module1::kProtocolPdf);
}
