#pragma once
// A window's command works on a date being typed into the picker that holds
// the focus. The typing ends as the command starts (a paste takes its place
// instead, and reads no typed text), and a text that is no date, named as
// its typing ends, stays named before what the command itself says. Both
// windows run their commands, keys and buttons alike, inside one of these.
#include <QString>
#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace engine {

class FormHost;

class TypedDateCommand {
 public:
  TypedDateCommand(FormHost& host, QWidget* focus, bool paste);
  ~TypedDateCommand();
  TypedDateCommand(const TypedDateCommand&) = delete;
  TypedDateCommand& operator=(const TypedDateCommand&) = delete;

  // For a window's event filter: the shortcut event of a command key
  // (isCommand, given the old key code and shift state) pressed while a date
  // is typed into focus is taken, so that the key press reaches the command
  // with the date still typed. True when it took the event.
  static bool TakeShortcut(QWidget* focus, QObject* watched, QEvent* event,
                           const std::function<bool(int keyCode, int shift)>& isCommand);

 private:
  FormHost& host_;
  QString note_;  // the sentence naming a typed text that is no date
};

}  // namespace engine
