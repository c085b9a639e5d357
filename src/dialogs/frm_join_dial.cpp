/*
 * Builds the join chooser on top of PagedCheckDialog and keeps its marks in one static
 * JoinExchange. The constructor walks every section s and instance n and looks up the instance's
 * printed document through Printed. Instances with no document get mark "0"; the others get a
 * check box tagged "s-n". OKButton_Click writes each box's tick back as "1" or "0", and
 * MarkedDocuments later turns the "1" marks into paths. sdir, sfl and isOO must be set in the
 * exchange before either runs, because Printed reads them.
 */
#include "dialogs/frm_join_dial.h"

#include <QCheckBox>
#include <QFileInfo>

#include "app/attachment_files.h"
#include "app/dialog_protocol.h"
#include "app/printed_documents.h"
#include "engine/form_engine.h"
#include "platform/ui.h"

namespace dialogs {

// Indices outside n 0..300 or s 0..20 read as an empty string, which matches neither "1" nor "0".
// For example, n 2 and s 3 is cell 2 * 21 + 3 = 45.
QString JoinExchange::mark(int n, int s) const {
  if (n < 0 || n > 300 || s < 0 || s > 20) return QString();
  return sVklFile[static_cast<size_t>(n * 21 + s)];
}

// Out-of-range indices are dropped without any message.
void JoinExchange::setMark(int n, int s, const QString& value) {
  if (n < 0 || n > 300 || s < 0 || s > 20) return;
  sVklFile[static_cast<size_t>(n * 21 + s)] = value;
}

// The function-local static is built on the first call, so the marks and the folder settings
// survive from one opening to the next.
JoinExchange& Join() {
  static JoinExchange exchange;
  return exchange;
}

}  // namespace dialogs

namespace {

const dialogs::PagedCheckDialog::Geometry kGeometry{5295, 4935, 5760, 5595, 5880, 10890, 11190};

// The newest copy of the printed document of instance n of s, or "".
QString Printed(const engine::FormEngine& e, int s, int n) {
  // The document name is built from the exchange's folder, name prefix and Writer/Word choice,
  // plus the section's sRazdT and the instance number.
  const dialogs::JoinExchange& j = dialogs::Join();
  QString path = Module1::PrintedSectionDocumentName(j.sdir, j.sfl, e.sections[s].sRazdT, n, j.isOO);
  // An empty result is how callers learn that the instance has no printed document.
  return Module1::FindLatestNumberedFile(path) ? path : QString();
}

}  // namespace

// The static page is handed to the base class by reference, so a page turn persists to the next
// opening.
int& FrmJoinDial::Page() {
  static int page = 0;
  return page;
}

FrmJoinDial::FrmJoinDial(engine::FormEngine& engine, QWidget* parent)
    : PagedCheckDialog(QStringLiteral("Выберите разделы для соединения"), kGeometry, Page(), parent), e_(engine) {
  setObjectName(QStringLiteral("frmJoinDial"));
  dialogs::JoinExchange& j = dialogs::Join();
  for (int s = 0; s < static_cast<int>(e_.sections.size()); ++s) {
    for (int n = 1; n <= e_.state.iVklKol(s); ++n) {
      // Sections named "Настройки" are never looked up, so their instances always get mark "0".
      const QString doc = e_.sections[s].sRazd == QStringLiteral("Настройки") ? QString() : Printed(e_, s, n);
      if (doc.isEmpty()) {
        // Writing "0" here stops a "1" left from an earlier opening from making MarkedDocuments
        // pick an unprinted instance.
        j.setMark(n, s, QStringLiteral("0"));
        continue;
      }
      // Only the file name is shown. The box starts ticked when bVklEst(n, s) holds, and the "s-n"
      // tag is parsed back in OKButton_Click.
      AddBox(QFileInfo(doc).fileName(), QStringLiteral("%1-%2").arg(s).arg(n), e_.state.bVklEst(n, s));
    }
  }
  // The note stays empty because an empty list is reported by the message below instead.
  Finish(QString());
  // Fewer than two documents leave nothing to join; show_ false tells the opener not to run the
  // dialog.
  if (count() == 1) {
    show_ = false;
    platform::Ui::error(QStringLiteral("Найден только один распечатанный раздел. Распечатайте все разделы с помощью "
                                       "команды \"Печать%1...\", после чего повторите эту команду для объединения всех "
                                       "разделов в один документ.")
                            .arg(j.isOO ? QStringLiteral(" в Writer") : QStringLiteral(" в Word")));
  } else if (count() == 0) {
    show_ = false;
    platform::Ui::error(QStringLiteral("Не найдено ни одного распечатанного раздела. Распечатайте все разделы с помощью "
                                       "команды \"Печать...\", после чего повторите эту команду для объединения всех "
                                       "разделов в один документ."));
  }
}

void FrmJoinDial::OKButton_Click() {
  bool any = false;
  for (int i = 0; i < count(); ++i) {
    QCheckBox* b = Ch1(i);
    const QString tag = b->property("Tag").toString();
    const int s = tag.section(u'-', 0, 0).toInt();
    // section(u'-', 1) takes everything after the first dash: "3-12" gives s 3 and n 12.
    int n = tag.section(u'-', 1).toInt();
    // A tag with no valid number after the dash yields 0, which is treated as instance 1.
    if (n == 0) n = 1;
    dialogs::Join().setMark(n, s, b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    any = any || b->isChecked();
  }
  // bDialOK becomes -1 only when at least one box is ticked. Otherwise it keeps the 0 set by the
  // base constructor and the dialog is rejected.
  if (any) Module1::Dial().bDialOK = -1;
  if (any) accept();
  else done(QDialog::Rejected);
}

// Printed is looked up again for each marked instance, so a document that no longer resolves is
// skipped rather than returned as an empty path.
std::vector<QString> FrmJoinDial::MarkedDocuments(const engine::FormEngine& e) {
  std::vector<QString> out;
  for (int s = 0; s < static_cast<int>(e.sections.size()); ++s)
    for (int n = 1; n <= e.state.iVklKol(s); ++n)
      if (dialogs::Join().mark(n, s) == QStringLiteral("1")) {
        const QString doc = Printed(e, s, n);
        if (!doc.isEmpty()) out.push_back(doc);
      }
  return out;
}
