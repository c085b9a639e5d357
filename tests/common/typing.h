#pragma once
// Text typed as a user types it: one key event per character, sent to the
// control that has the focus at that moment, with the key code and the Shift
// that a US or Russian keyboard gives (QTest::keyClicks sends no Shift and
// loses every character outside Latin-1).
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testing_keys {

// Every printable ASCII character, in order, and a Cyrillic sample.
inline QString PrintableAscii() {
  QString s;
  for (char c = ' '; c <= '~'; ++c) s += QLatin1Char(c);
  return s;
}
inline const QString kCyrillic = QStringLiteral("Рога & Копыта, ёЁ №5 (ул. Щорса)");

inline Qt::Key KeyOf(QChar ch) {
  if (ch >= u'a' && ch <= u'z') return static_cast<Qt::Key>(ch.toUpper().unicode());
  return static_cast<Qt::Key>(ch.isLetter() ? ch.toUpper().unicode() : ch.unicode());
}

inline bool NeedsShift(QChar ch) {
  if (ch.isLetter()) return ch.isUpper();
  return QStringLiteral("~!@#$%^&*()_+{}|:\"<>?№").contains(ch);
}

// Types text into whichever widget has the focus, character by character.
inline void Type(const QString& text) {
  for (QChar ch : text) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    QTest::sendKeyEvent(QTest::Click, focus, KeyOf(ch), QString(ch),
                        NeedsShift(ch) ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

}  // namespace testing_keys
