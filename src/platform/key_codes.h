#pragma once
// Key codes and shift states in the form the program's key handlers test them:
// the Windows virtual-key codes (8 Backspace, 13 Enter, 27 Esc, 37..40 the
// arrows, 45 Insert, 46 Delete, 112.. F1..) and the shift bits 1 Shift, 2 Ctrl,
// 4 Alt. A handler consumes a key by setting its code to 0.
#include <Qt>

namespace platform {

namespace vbkey {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
                     Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
                     Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112;
}  // namespace vbkey

// The virtual-key code of a Qt key, as the Windows keyboard gives it. Letters
// and digits keep their codes (Qt uses the same); the punctuation keys get
// their OEM codes, whichever of their two characters is typed. Any other key
// with no Windows code (Cyrillic letters, "!" .. ")", Qt's own keys) gets a
// code above 0xFFFF, which no handler tests and which is never 0: Qt's codes
// of ASCII punctuation equal the command keys (45 "-" is Insert, 46 "." is
// Delete), so a typed character must never pass through unmapped.
inline constexpr int kNoVbKey = 0x10000;

inline int vbKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace: return vbkey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbkey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbkey::Return;
    case Qt::Key_Shift: return vbkey::Shift;
    case Qt::Key_Control: return vbkey::Control;
    case Qt::Key_Alt: return vbkey::Menu;
    case Qt::Key_Pause: return vbkey::Pause;
    case Qt::Key_CapsLock: return vbkey::Capital;
    case Qt::Key_Escape: return vbkey::Escape;
    case Qt::Key_Space: return vbkey::Space;
    case Qt::Key_PageUp: return vbkey::Prior;
    case Qt::Key_PageDown: return vbkey::Next;
    case Qt::Key_End: return vbkey::End;
    case Qt::Key_Home: return vbkey::Home;
    case Qt::Key_Left: return vbkey::Left;
    case Qt::Key_Up: return vbkey::Up;
    case Qt::Key_Right: return vbkey::Right;
    case Qt::Key_Down: return vbkey::Down;
    case Qt::Key_Insert: return vbkey::Insert;
    case Qt::Key_Delete: return vbkey::Delete;
    // The OEM keys of the US layout, each with its shifted character.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: break;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vbkey::F1 + (qtKey - Qt::Key_F1);
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) return qtKey;
  return qtKey > 0xFFFF ? qtKey : kNoVbKey + qtKey;
}

inline int vbShift(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// Whether a key in a locked box that shows a nested record opens the record:
// every key but Esc, Caps Lock, F1..F12 and any key with Ctrl alone held.
inline bool OpensNestedRecord(int keyCode, int shift) {
  using namespace vbkey;
  return !(keyCode == Escape || shift == 2 || (keyCode >= F1 && keyCode <= F1 + 11) || keyCode == Capital);
}

}  // namespace platform
