#include "mainwindow/auto_save.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>

#include "app/module1_text.h"
#include "editing/grid_editing.h"
#include "engine/date_picker.h"
#include "engine/event_guard.h"
#include "mainwindow/file_document_io.h"
#include "mainwindow/form1.h"

namespace mainwindow {

AutoSave::AutoSave(Form1& window) : QObject(&window), w_(window) {
  timer_.setInterval(60 * 1000);
  connect(&timer_, &QTimer::timeout, this, [this] { engine::Guarded([this] { Tick(); }); });
  timer_.start();
}

bool AutoSave::busy() const {
  if (QApplication::activeModalWidget()) return true;
  const engine::FormEngine& e = w_.Engine();
  if (editing::GridEditing::IsCellEditor(QApplication::focusWidget())) return true;
  // A date being typed is no date yet: only the end of its typing reads it.
  if (engine::DatePicker::TypingIn(QApplication::focusWidget())) return true;
  std::vector<const QWidget*> editors{e.txtEdit, e.DTEdit, e.CmU2};
  for (const auto& combo : e.ICm1) editors.push_back(combo);
  for (const auto& [c, combo] : e.cmT_) editors.push_back(combo);
  for (const QWidget* ed : editors)
    if (ed && ed->isVisible()) return true;
  return false;
}

// Why the document's own file must wait for the user's save; "" when it need not.
static QString waitReason(const Form1::OwnFile& own) {
  const QString wait = QStringLiteral("Автосохранение отложено: ");
  if (!QFileInfo::exists(own.path)) {
    // Moved or deleted: the user says where the document goes now.
    const QString folder = QFileInfo(own.path).absolutePath();
    if (!QFileInfo(folder).isDir())
      return wait + QStringLiteral("папка документа ") + Module1::Quoted(folder) +
             QStringLiteral(" не найдена, сохраните документ командой \"Сохранить как\".");
    return wait + QStringLiteral("файл документа ") + Module1::Quoted(own.path) +
           QStringLiteral(" не найден, сохраните документ сами.");
  }
  // What was not read of the file would be lost: only the user, whom the
  // open warned, may save over it.
  if (own.readInPart) return wait + QStringLiteral("документ прочитан не полностью, сохраните его сами.");
  // Another program's work is never written over unasked.
  if (own.ChangedOnDisk())
    return wait + QStringLiteral("файл документа ") + Module1::Quoted(own.path) +
           QStringLiteral(" изменен другой программой, сохраните документ сами.");
  return {};
}

void AutoSave::Tick() {
  const int minutes = w_.GridEditor().СколькоМинут();
  if (minutes != minutes_) {  // a changed setting starts a new interval
    minutes_ = minutes;
    minutesLeft_ = minutes;
    return;
  }
  if (minutes_ <= 0 || --minutesLeft_ > 0) return;
  minutesLeft_ = 0;  // due: stays so until a save or a wait sets the next minute
  if (!w_.NoSave()) {
    // Saved meanwhile (by the user, too): a failure is history.
    failed_ = false;
    waitingFor_.clear();
    minutesLeft_ = minutes_;
    return;
  }
  // A failure was said once; the next save by the user starts the saves again.
  if (failed_) return;
  // Only the document's own file: a name typed into the name box, or a
  // document never saved, waits for the user. The path is the one the save
  // below writes.
  const Form1::OwnFile& own = w_.DocumentOwnFile();
  const QString name = w_.TextFile()->text().trimmed();
  if (own.path.isEmpty() || DocumentPathOf(w_, name, true) != own.path || busy()) return waitAMinute();
  // What the saves wait for the user's own save for, said once.
  if (const QString reason = waitReason(own); !reason.isEmpty()) {
    if (waitingFor_ != reason) w_.SetStatus(reason);
    waitingFor_ = reason;
    return waitAMinute();
  }
  if (!w_.Documents().WriteDocumentFile(w_, name)) {
    failed_ = true;
    return;
  }
  waitingFor_.clear();
  // A list file not written stays named after it.
  const QString saved = QStringLiteral("Файл успешно сохранен.");
  if (w_.StatusText().startsWith(saved))
    w_.SetStatus(QStringLiteral("Файл сохранен автоматически.") + w_.StatusText().mid(saved.size()));
  minutesLeft_ = minutes_;
}

}  // namespace mainwindow
