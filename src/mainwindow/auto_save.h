#pragma once
// The automatic save of the document: every N minutes of the setting
// "МПАвтоФайл" (0: off), read again at every check, a modified document that
// already has its file is saved through the normal save, without a question.
#include <QObject>
#include <QTimer>
#include <functional>

class Form1;

namespace mainwindow {

class AutoSave : public QObject {
 public:
  // Milliseconds on a steady scale; tests give their own.
  using Clock = std::function<qint64()>;

  explicit AutoSave(Form1& window);
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Looks whether a save is due and makes it; the timer calls it every minute.
  void Tick();

 private:
  // Something the user is in the middle of: a modal dialog, a cell edit.
  bool busy() const;

  Form1& w_;
  Clock clock_;
  QTimer timer_;
  int minutes_ = -1;   // the interval the schedule was made for
  qint64 due_ = 0;     // when the next save is due
  bool failed_ = false;  // the last automatic save failed and was reported
};

}  // namespace mainwindow
