#pragma once
// A read view for a big text: it holds the text once (shared with its
// owner, never copied), an index of its line starts, and paints only the
// lines in view. Caret and selection by mouse and keys, copy and select
// all work here; the first editing input is handed to the owner (editInput),
// which moves the text into an ordinary edit box.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include "xmltools/editor_text.h"

namespace xmltools {

class LargeTextView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit LargeTextView(QWidget* parent = nullptr);

  void setText(const QString& text);
  void clear() { setText(QString()); }
  const QString& text() const { return text_; }

  qsizetype position() const { return caret_; }
  qsizetype anchor() const { return anchor_; }
  qsizetype selectionStart() const { return std::min(caret_, anchor_); }
  qsizetype selectionEnd() const { return std::max(caret_, anchor_); }
  QString selectedText() const;
  // The caret at position; with keepAnchor the selection reaches from the anchor.
  void setPosition(qsizetype position, bool keepAnchor = false);
  void setSelection(qsizetype start, qsizetype end);
  void selectAll() { setSelection(0, text_.size()); }
  void copy() const;

  int lineOf(qsizetype position) const { return lines_.lineOf(position); }
  int lineCount() const { return lines_.count(); }
  qsizetype lineStart(int line) const { return lines_.start(line); }
  // The caret's line in the middle of the view.
  void centerCaret();

 signals:
  // An input that changes the text; the owner applies it elsewhere.
  void editInput(QEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  qsizetype lineEnd(int line) const;  // before its "\n"
  // Display columns (tabs reach the next multiple of four) of line up to position.
  qsizetype columnOf(int line, qsizetype position) const;
  qsizetype positionAtColumn(int line, qsizetype column) const;
  qsizetype positionAt(const QPoint& point) const;
  QRect caretRect() const;
  double charWidth() const;
  int lineHeight() const;
  int visibleLines() const;
  void moveVertically(int lines, bool keepAnchor);
  void ensureCaretVisible();
  void updateScrollBars();
  void widenFor(qsizetype columns);
  // The caret blinks as the system says, and shows at once after a move.
  void restartBlink();

  QString text_;
  LineStarts lines_;
  qsizetype caret_ = 0;
  qsizetype anchor_ = 0;
  qsizetype goalColumn_ = -1;  // kept while moving up and down
  qsizetype widestColumns_ = 0;
  QBasicTimer blink_;
  bool caretOn_ = true;
};

}  // namespace xmltools
