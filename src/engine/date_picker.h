#pragma once
// The date picker of the date fields and of the date cells. Qt's picker
// reads what is typed part by part and moves on by itself once a part is
// full, so that the dot typed next skipped the month, and leaving it kept a
// mix of the parts typed and the parts it had. Here a date is typed as it is
// written: the first digit starts a new text, shown as typed (BackSpace and
// Delete edit the date shown as such a text), and the text is read whole
// when the typing ends: the picker left or hidden, Enter, Up or Down, the
// calendar, a shortcut key. It reads every form the file's dates take
// ("20.04.2026", "5.11.2027", "15/06/2025", a two-digit year as 1930-2029)
// and digits alone ("15062025", "150625"). A text that is no date leaves the
// date the picker had, and NotADate tells it. The arrows, the calendar and
// the program's own setDate work as in Qt's picker. The picker's own context
// menu works as its keys do: its paste is the window's paste of Ctrl+V
// (MenuPaste), or PasteDate where no window takes it; its other edits edit
// the date shown as typing does.
#include <QDate>
#include <QDateEdit>

namespace engine {

class DatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* parent = nullptr);

  // Whether the user is typing a date.
  bool Typing() const { return typing_; }
  // Ends the typing: the date typed becomes the picker's date; a text that is
  // no date leaves the date of before the typing, and NotADate says so.
  void FinishTyping();
  // Ends the typing and shows again the date of before it.
  void CancelTyping();
  // Ends the typing of the picker that holds the focus widget `focus`, if
  // any: a command or a close works on the date typed.
  static void FinishTypingIn(QWidget* focus);
  // Whether a date is being typed into the picker that holds `focus`.
  static bool TypingIn(QWidget* focus);

  // The date a typed or pasted text stands for; invalid when it is none.
  // Every paste into a date reads its text here, as typing does.
  static QDate TypedDate(const QString& text);
  // The same within the picker's range.
  QDate DateOf(const QString& text) const;
  // A pasted text becomes the picker's date, read as a typed one; the paste
  // takes the place of a date being typed, whose text is not read. A text
  // that is no date leaves the date of before the typing, NotADate names it,
  // and the answer is false.
  bool PasteDate(const QString& text);

  void setVisible(bool visible) override;

 signals:
  // A typed text that is no date, and the date the picker keeps.
  void NotADate(const QString& typed, const QDate& kept);
  // A typed text read as a date, also as the date the picker showed already:
  // an empty cell's picker shows today, and today typed is written all the same.
  void DateTyped(const QDate& date);
  // "Вставить" of the picker's menu, for the window to paste as its Ctrl+V
  // does, in the same words; with no receiver the picker runs PasteDate.
  void MenuPaste();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  QString textFromDateTime(const QDateTime& dateTime) const override;

 private:
  // Starts the typing, with an empty text when `anew`, else with the date shown.
  void begin(bool anew);
  void end();
  // Takes the typed text's date at once, quietly, when it is written out
  // whole, so that whatever reads the date before the typing ends reads it.
  void takeWholeDate();
  bool typedKey(QKeyEvent* event);
  void menuPaste();

  bool typing_ = false;
  QDate before_;  // the date when the typing began
};

}  // namespace engine
