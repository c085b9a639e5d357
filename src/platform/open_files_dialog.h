#pragma once
// The program's file dialog (Qt's own, never the desktop's). Opening several
// files (ExistingFiles), names typed into its name box are the
// files chosen, as a selection with the mouse is: Qt takes a selection left
// in the list over what the box says, and greys out "Открыть" while a typed
// name is no file, which tells the user nothing. Here the box wins, and a
// name that is no file comes back to the caller, which checks every file and
// names one that is not there.
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>

namespace platform {

class OpenFilesDialog : public QFileDialog {
 public:
  OpenFilesDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString BoxText() const;
  void KeepOpenEnabled();
  QPointer<QPushButton> open_;
};

}  // namespace platform
