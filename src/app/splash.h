#pragma once
// The splash window: closes itself after one second, on a key or on a click
// on its free area.
#include <QDialog>

class QFrame;
class QTimer;

class frmSplash : public QDialog {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  QString VersionText() const;  // "Версия 1.0.54"

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFrame* frame1_ = nullptr;
  QTimer* clock_ = nullptr;
  QString version_;
};
