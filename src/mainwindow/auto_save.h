#pragma once
// The automatic save of the document: every N minutes of the setting
// "МПАвтоФайл" (0: off), read again at every check, a modified document is
// saved to its own file (the one it was opened from or last saved to)
// through the normal save, without a question. A file that is gone, was read
// in part or was changed by another program waits for the user's own save,
// and the status says so once.
#include <QObject>
#include <QString>
#include <QTimer>

class Form1;

namespace mainwindow {

class AutoSave : public QObject {
 public:
  explicit AutoSave(Form1& window);

  // One minute has passed: looks whether a save is due and makes it. The
  // window's timer calls it every minute; the minutes are counted by these
  // calls, not read from a clock, so a call that comes late on a busy
  // machine does not put the next save off by a minute.
  void Tick();
  // Tests count the minutes themselves: the window's timer stops.
  void StopTimer() { timer_.stop(); }

 private:
  // Something the user is in the middle of: a modal dialog, a cell edit, a
  // date being typed.
  bool busy() const;
  // The save waits for a minute more.
  void waitAMinute() { minutesLeft_ = 1; }

  Form1& w_;
  QTimer timer_;
  int minutes_ = -1;      // the interval the schedule was made for
  int minutesLeft_ = 0;   // until the next save is due
  bool failed_ = false;   // the last automatic save failed and was reported
  QString waitingFor_;    // why the saves wait for the user's save (the status said once)
};

}  // namespace mainwindow
