#include "platform/open_files_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace platform {
namespace {

QLineEdit* nameBox(const QFileDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// The names of the files selected in the list, as the dialog writes them into
// its name box: one bare, several each in quotes.
QString selectionText(const QFileDialog& d) {
  const auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
  if (!list || !list->selectionModel()) return {};
  QStringList names;
  for (const QModelIndex& row : list->selectionModel()->selectedRows()) {
    if (QFileInfo(row.data(QFileSystemModel::FilePathRole).toString()).isDir()) continue;
    names << row.data().toString();
  }
  if (names.size() > 1)
    for (QString& n : names) n = u'"' + n + u'"';
  return names.join(u' ');
}

}  // namespace

OpenFilesDialog::OpenFilesDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
    : QFileDialog(parent, caption, folder, filter) {
  setOption(QFileDialog::DontUseNativeDialog);
  // After the dialog's own handler of the typing, which may grey it out.
  if (QLineEdit* name = nameBox(*this)) connect(name, &QLineEdit::textChanged, this, [this] { KeepOpenEnabled(); });
}

void OpenFilesDialog::showEvent(QShowEvent* event) {
  // The button as the dialog shows it: choosing the accept mode makes the
  // buttons anew.
  auto* box = findChild<QDialogButtonBox*>();
  open_ = box ? box->button(QDialogButtonBox::Open) : nullptr;
  if (open_) open_->installEventFilter(this);
  QFileDialog::showEvent(event);
  KeepOpenEnabled();
}

void OpenFilesDialog::KeepOpenEnabled() {
  if (open_ && fileMode() == ExistingFiles && !open_->isEnabled() && !BoxText().isEmpty()) open_->setEnabled(true);
}

QString OpenFilesDialog::BoxText() const {
  const QLineEdit* box = nameBox(*this);
  return box ? box->text().trimmed() : QString();
}

bool OpenFilesDialog::eventFilter(QObject* watched, QEvent* event) {
  // A typed name that is no file leaves "Открыть" to be pressed: the
  // caller names it.
  if (watched == open_ && event->type() == QEvent::EnabledChange) KeepOpenEnabled();
  return QFileDialog::eventFilter(watched, event);
}

void OpenFilesDialog::accept() {
  const QString typed = BoxText();
  if (fileMode() != ExistingFiles || typed.isEmpty() || typed == selectionText(*this)) return QFileDialog::accept();
  // The box differs from the list's selection: what it names is chosen.
  if (auto* list = findChild<QListView*>(QStringLiteral("listView")); list && list->selectionModel())
    list->selectionModel()->clearSelection();
  const QStringList files = selectedFiles();
  if (files.isEmpty()) return;
  // A folder named is entered, as the dialog does.
  for (const QString& f : files)
    if (QFileInfo(f).isDir()) return QFileDialog::accept();
  QDialog::accept();
}

}  // namespace platform
