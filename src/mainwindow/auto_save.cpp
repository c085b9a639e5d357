#include "mainwindow/auto_save.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>

#include "document/recent_documents.h"
#include "editing/grid_editing.h"
#include "engine/event_guard.h"
#include "mainwindow/commands.h"
#include "mainwindow/file_document_io.h"
#include "mainwindow/form1.h"

namespace mainwindow {
namespace {

constexpr qint64 kMinute = 60 * 1000;

qint64 steadyMilliseconds() {
  static QElapsedTimer started;
  if (!started.isValid()) started.start();
  return started.elapsed();
}

}  // namespace

AutoSave::AutoSave(Form1& window) : QObject(&window), w_(window), clock_(&steadyMilliseconds) {
  timer_.setInterval(static_cast<int>(kMinute));
  connect(&timer_, &QTimer::timeout, this, [this] { engine::Guarded([this] { Tick(); }); });
  timer_.start();
}

bool AutoSave::busy() const {
  if (QApplication::activeModalWidget()) return true;
  const engine::FormEngine& e = w_.Engine();
  if (editing::GridEditing::IsCellEditor(QApplication::focusWidget())) return true;
  std::vector<const QWidget*> editors{e.txtEdit, e.DTEdit, e.CmU2};
  for (const auto& combo : e.ICm1) editors.push_back(combo);
  for (const auto& [c, combo] : e.cmT_) editors.push_back(combo);
  for (const QWidget* ed : editors)
    if (ed && ed->isVisible()) return true;
  return false;
}

void AutoSave::Tick() {
  const qint64 now = clock_();
  const int minutes = w_.GridEditor().СколькоМинут();
  if (minutes != minutes_) {  // a changed setting starts a new interval
    minutes_ = minutes;
    due_ = now + minutes * kMinute;
  }
  if (minutes_ <= 0 || now < due_) return;
  if (!w_.NoSave()) {
    // Saved meanwhile (by the user, too): a failure is history.
    failed_ = false;
    due_ = now + minutes_ * kMinute;
    return;
  }
  // A failure was said once; the next save by the user starts the saves again.
  if (failed_) return;
  // Only the file the document was opened from or saved to: a name typed
  // into the name box, or a document never saved, waits for the user.
  const QString name = w_.TextFile()->text().trimmed();
  const QString path = document::DocumentPathFromName(name, planFolder(w_));
  const bool ownFile = !path.isEmpty() && QFileInfo::exists(path) && RecentFiles().value(0) == path;
  if (busy() || !ownFile) {
    due_ = now + kMinute;
    return;
  }
  if (!w_.Documents().WriteDocumentFile(w_, name)) {
    failed_ = true;
    return;
  }
  if (w_.StatusText() == QStringLiteral("Файл успешно сохранен."))
    w_.SetStatus(QStringLiteral("Файл сохранен автоматически."));
  due_ = now + minutes_ * kMinute;
}

}  // namespace mainwindow
