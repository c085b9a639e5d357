/*
 * Ends date typing in the focused picker as a command starts, and on destruction puts the sentence
 * that ending produced in front of the status the command left. TakeShortcut is separate and is
 * called from an event filter.
 */
#include "engine/typed_date_command.h"

#include <QKeyEvent>

#include "engine/date_picker.h"
#include "engine/form_host.h"
#include "platform/key_codes.h"

namespace engine {

TypedDateCommand::TypedDateCommand(FormHost& host, QWidget* focus, bool paste) : host_(host) {
  // A paste, or a picker not being typed into, leaves note_ empty, so the destructor does nothing.
  if (paste || !DatePicker::TypingIn(focus)) return;
  // What the reading says is the status, whatever stood there before.
  host_.ShowStatus(QString());
  DatePicker::FinishTypingIn(focus);
  note_ = host_.StatusText();
}

TypedDateCommand::~TypedDateCommand() {
  if (note_.isEmpty()) return;
  const QString said = host_.StatusText();
  // Nothing changes when the status already begins with the note. Note "X" with status "Y" gives
  // "X Y", and an empty status gives "X".
  if (!said.startsWith(note_)) host_.ShowStatus(said.isEmpty() ? note_ : note_ + u' ' + said);
}

bool TypedDateCommand::TakeShortcut(QWidget* focus, QObject* watched, QEvent* event,
                                    const std::function<bool(int keyCode, int shift)>& isCommand) {
  if (event->type() != QEvent::ShortcutOverride || !focus || watched != focus || !DatePicker::TypingIn(focus))
    return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (!isCommand(platform::vbKeyCode(key->key()), platform::vbShift(key->modifiers()))) return false;
  event->accept();
  return true;
}

}  // namespace engine
