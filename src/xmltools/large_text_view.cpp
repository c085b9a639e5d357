/*
 * Paints a large read-only text line by line. setText indexes the line starts and estimates the
 * widest line. paintEvent walks only the lines from the vertical scroll value down to the
 * viewport's bottom, expanding tabs to four-column stops and building just the columns in view.
 * The vertical scroll bar counts lines and the horizontal one counts pixels. Caret and anchor are
 * character offsets into text_; key, mouse and menu moves go through setPosition, which clamps,
 * scrolls the caret into view and restarts the blink. Input that would change the text is not
 * applied here but emitted as editInput for the owner.
 */
#include "xmltools/large_text_view.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <cmath>

namespace xmltools {
namespace {

// Added to both x and y of each painted line and subtracted again in positionAt, so painting and
// hit-testing stay aligned.
constexpr int kMargin = 4;  // as the edit box leaves around its text
constexpr qsizetype kTabColumns = 4;

// The column after c when c starts at column: a tab jumps to the next multiple of kTabColumns
// (column 5 gives (5/4+1)*4 = 8, column 8 gives 12), and anything else advances by one.
qsizetype nextColumn(QChar c, qsizetype column) {
  return c == u'\t' ? (column / kTabColumns + 1) * kTabColumns : column + 1;
}

// Word characters for Ctrl+Left/Right and for double-click selection.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Keys that change the text: the owner applies them in the edit box.
bool changesText(const QKeyEvent* e) {
  // Standard shortcuts are checked first, so the platform's own binding for paste, undo or delete
  // is caught whatever its keys are.
  for (QKeySequence::StandardKey k :
       {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete,
        QKeySequence::Backspace, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine, QKeySequence::InsertParagraphSeparator,
        QKeySequence::InsertLineSeparator})
    if (e->matches(k)) return true;
  // Plain editing keys count even when no standard shortcut matched.
  switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
      return true;
    default:
      break;
  }
  const QString t = e->text();
  // Control without Alt marks a shortcut whose text is not typed; Control together with Alt still
  // counts as typing.
  const bool ctrlOnly = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
  // Any other key that yields a printable character would type it.
  return !t.isEmpty() && t.at(0).isPrint() && !ctrlOnly;
}

}  // namespace

// Strong focus and input-method support let the view receive keys and composed input, which it
// forwards as editInput rather than applying.
LargeTextView::LargeTextView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// A new text resets caret, anchor and goal column and scrolls to the top, so no position from the
// old text carries over.
void LargeTextView::setText(const QString& text) {
  text_ = text;
  lines_ = LineStarts(text_);
  caret_ = anchor_ = 0;
  goalColumn_ = -1;
  // The widest line is measured once; the longest by characters stands for it.
  int longest = 0;
  qsizetype longestSize = -1;
  for (int i = 0; i < lines_.count(); ++i) {
    const qsizetype size = lineEnd(i) - lines_.start(i);
    if (size > longestSize) {
      longestSize = size;
      longest = i;
    }
  }
  // Counting characters only estimates the width, since tabs widen a line; widenFor corrects the
  // width as wider lines are painted.
  widestColumns_ = columnOf(longest, lineEnd(longest));
  updateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

// Empty when caret and anchor coincide.
QString LargeTextView::selectedText() const { return text_.mid(selectionStart(), selectionEnd() - selectionStart()); }

// Positions out of range are clamped to [0, text size], so callers may step past either end; Left
// at position 0 asks for -1 and stays at 0.
void LargeTextView::setPosition(qsizetype position, bool keepAnchor) {
  caret_ = std::clamp<qsizetype>(position, 0, text_.size());
  if (!keepAnchor) anchor_ = caret_;
  ensureCaretVisible();
  restartBlink();
  viewport()->update();
}

// The anchor goes to start and the caret to end, so the view scrolls to end and a later shifted
// move extends from end.
void LargeTextView::setSelection(qsizetype start, qsizetype end) {
  setPosition(start);
  setPosition(end, true);
}

// Without a selection the clipboard is left unchanged.
void LargeTextView::copy() const {
  if (selectionEnd() > selectionStart()) QGuiApplication::clipboard()->setText(selectedText());
}

qsizetype LargeTextView::lineEnd(int line) const {
  return line + 1 < lines_.count() ? lines_.start(line + 1) - 1 : text_.size();
}

// Walks from the line's start, so the cost grows with the distance of position from it.
qsizetype LargeTextView::columnOf(int line, qsizetype position) const {
  qsizetype column = 0;
  const QChar* data = text_.constData();
  for (qsizetype at = lines_.start(line); at < position; ++at) column = nextColumn(data[at], column);
  return column;
}

// Returns the position whose cell edge is nearest to column, or the line end beyond it. With a tab
// at the line start (columns 0 to 4), column 1 gives 2 < 4 and lands before the tab; column 3
// gives 6 < 4 false and lands after it.
qsizetype LargeTextView::positionAtColumn(int line, qsizetype column) const {
  const qsizetype end = lineEnd(line);
  qsizetype at = lines_.start(line);
  for (qsizetype c = 0; at < end; ++at) {
    const qsizetype next = nextColumn(text_.at(at), c);
    // A click on the right half of a character goes after it.
    if (column * 2 < c + next) break;
    c = next;
  }
  return at;
}

// The width of a space stands for every character, so the layout assumes a fixed-pitch font.
double LargeTextView::charWidth() const { return QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')); }
// At least one pixel, so the divisions by it never divide by zero.
int LargeTextView::lineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }
// At least one line, so paging always moves.
int LargeTextView::visibleLines() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

qsizetype LargeTextView::positionAt(const QPoint& point) const {
  // Above the view (a drag going up) is the line before the first shown.
  const int below = static_cast<int>(std::floor(static_cast<double>(point.y() - kMargin) / lineHeight()));
  // Clamping lets a drag beyond the first or last line select up to that line.
  const int line = std::clamp(verticalScrollBar()->value() + below, 0, lines_.count() - 1);
  const double x = point.x() - kMargin + horizontalScrollBar()->value();
  return positionAtColumn(line, std::max<qsizetype>(0, std::lround(x / charWidth())));
}

// A one-pixel bar in viewport coordinates, also given to input methods; it lies outside the
// viewport when the caret's line is scrolled away.
QRect LargeTextView::caretRect() const {
  const int line = lineOf(caret_);
  const int x = kMargin + static_cast<int>(columnOf(line, caret_) * charWidth()) - horizontalScrollBar()->value();
  const int y = kMargin + (line - verticalScrollBar()->value()) * lineHeight();
  return QRect(x, y, 1, lineHeight());
}

// Grows only, so the horizontal range never shrinks while the same text is shown.
void LargeTextView::widenFor(qsizetype columns) {
  if (columns <= widestColumns_) return;
  widestColumns_ = columns;
  updateScrollBars();
}

// Vertical values are line numbers, so the range ends where the last page begins; horizontal
// values are pixels, with one spare column for a caret past the widest line.
void LargeTextView::updateScrollBars() {
  const int lines = visibleLines();
  verticalScrollBar()->setRange(0, std::max(0, lines_.count() - lines));
  verticalScrollBar()->setPageStep(lines);
  verticalScrollBar()->setSingleStep(1);
  const double cw = charWidth();
  // Capped at INT_MAX/2 so a very long line cannot overflow the int pixel width.
  const int width = static_cast<int>(std::min<double>((widestColumns_ + 1) * cw + 2 * kMargin, INT_MAX / 2));
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(cw)));
}

// Vertically it scrolls only as far as needed; horizontally it jumps so the caret lands a third in
// from the left or two thirds in from the right, sparing a scroll on each step.
void LargeTextView::ensureCaretVisible() {
  const int line = lineOf(caret_);
  const int first = verticalScrollBar()->value();
  const int lines = visibleLines();
  if (line < first) verticalScrollBar()->setValue(line);
  else if (line >= first + lines) verticalScrollBar()->setValue(line - lines + 1);
  const int x = static_cast<int>(columnOf(line, caret_) * charWidth());
  const int left = horizontalScrollBar()->value();
  const int width = viewport()->width() - 2 * kMargin;
  // With width 300 and the caret at x 50 while the view starts at 200, the view goes to max(0, 50
  // - 100) = 0.
  if (x < left) horizontalScrollBar()->setValue(std::max(0, x - width / 3));
  else if (x > left + width - static_cast<int>(charWidth())) horizontalScrollBar()->setValue(x - width * 2 / 3);
}

// The scroll bar clamps a value out of range; ensureCaretVisible then covers the horizontal side.
void LargeTextView::centerCaret() {
  verticalScrollBar()->setValue(lineOf(caret_) - visibleLines() / 2);
  ensureCaretVisible();
}

void LargeTextView::moveVertically(int lines, bool keepAnchor) {
  const int line = lineOf(caret_);
  // The first vertical move after any other key takes its goal from the caret's current column, so
  // passing a shorter line does not lose it.
  if (goalColumn_ < 0) goalColumn_ = columnOf(line, caret_);
  const int target = std::clamp(line + lines, 0, lines_.count() - 1);
  const qsizetype goal = goalColumn_;
  // At the first or last line, a further move goes to the very start or end of the text.
  if (target == line && lines != 0) setPosition(lines < 0 ? 0 : text_.size(), keepAnchor);
  else setPosition(positionAtColumn(target, goal), keepAnchor);
  goalColumn_ = goal;
}

// ---- Painting

void LargeTextView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.setFont(font());
  const QPalette& pal = palette();
  const int lh = lineHeight();
  const double cw = charWidth();
  const int ascent = QFontMetrics(font()).ascent();
  const int left = horizontalScrollBar()->value();
  // Two extra columns cover characters partly visible at either edge.
  const qsizetype firstColumn = static_cast<qsizetype>(left / cw);
  const qsizetype lastColumn = firstColumn + static_cast<qsizetype>(viewport()->width() / cw) + 2;
  const qsizetype from = selectionStart();
  const qsizetype to = selectionEnd();
  const int first = verticalScrollBar()->value();
  const QChar* data = text_.constData();
  for (int i = 0; first + i < lines_.count(); ++i) {
    const int y = kMargin + i * lh;
    // Lines below the viewport are not painted, so the cost follows the view, not the size of the
    // text.
    if (y > viewport()->height()) break;
    const int line = first + i;
    const qsizetype start = lines_.start(line);
    const qsizetype end = lineEnd(line);
    // The columns in view only: tabs as blanks up to the next stop.
    QString shown;
    qsizetype column = 0;
    qsizetype at = start;
    qsizetype selFrom = -1;
    qsizetype selTo = -1;
    // Stopping at lastColumn keeps a very long line from being walked to its end on every paint.
    for (; at < end && column < lastColumn; ++at) {
      if (at == from) selFrom = column;
      if (at == to) selTo = column;
      const qsizetype next = nextColumn(data[at], column);
      // Starting at firstColumn drops cells scrolled off to the left; a tab partly in view adds
      // only its visible blanks.
      for (qsizetype c = std::max(column, firstColumn); c < next; ++c)
        shown += data[at] == u'\t' ? QChar(u' ') : data[at];
      column = next;
    }
    // Only a line walked to its end gives its true width, so the scroll range grows as wider lines
    // come into view.
    if (at == end) widenFor(column);
    // The line is highlighted only when the selection is not empty and overlaps it, its line end
    // included.
    if (from < to && from <= end && to > start) {
      // The selection on this line, its line end shown as one column more.
      if (from < start) selFrom = 0;
      // Ends not met in the walk, past lastColumn or off this line, are computed directly; a
      // selection running on past the line end adds one column for the newline.
      if (selFrom < 0) selFrom = from <= end ? columnOf(line, from) : column;
      if (selTo < 0) selTo = to > end ? columnOf(line, end) + 1 : columnOf(line, to);
      const QRectF band(kMargin + selFrom * cw - left, y, (selTo - selFrom) * cw, lh);
      // The text is drawn twice, normally and then clipped to the band in the highlighted colour,
      // so only the selected cells change colour.
      p.fillRect(band, pal.brush(QPalette::Highlight));
      p.setPen(pal.color(QPalette::Text));
      const double x = kMargin + firstColumn * cw - left;
      p.drawText(QPointF(x, y + ascent), shown);
      p.save();
      p.setClipRect(band);
      p.setPen(pal.color(QPalette::HighlightedText));
      p.drawText(QPointF(x, y + ascent), shown);
      p.restore();
    } else {
      p.setPen(pal.color(QPalette::Text));
      p.drawText(QPointF(kMargin + firstColumn * cw - left, y + ascent), shown);
    }
  }
  if (hasFocus() && caretOn_) p.fillRect(caretRect(), pal.color(QPalette::Text));
}

// Both the page size in lines and the viewport width change.
void LargeTextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void LargeTextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // New font metrics change the line height, the character width and so both scroll ranges.
  if (event->type() == QEvent::FontChange) {
    updateScrollBars();
    viewport()->update();
  }
}

// Painting reads the scroll values itself, so a scroll needs only a repaint, not the default pixel
// move.
void LargeTextView::scrollContentsBy(int, int) { viewport()->update(); }

// The caret is drawn only while the view has the focus.
void LargeTextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlink();
  viewport()->update();
}

void LargeTextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  viewport()->update();
}

// Each phase lasts half the flash time; a flash time of zero or less means no blinking, and the
// caret stays on.
void LargeTextView::restartBlink() {
  caretOn_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash > 0 && hasFocus()) blink_.start(flash / 2, this);
  else blink_.stop();
}

// Only the caret's rectangle is repainted on each tick.
void LargeTextView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretOn_ = !caretOn_;
  viewport()->update(caretRect());
}

// ---- Keys and mouse

void LargeTextView::keyPressEvent(QKeyEvent* e) {
  // Copy and select all are served here; text-changing input goes to the owner and nothing else
  // happens to it.
  if (e->matches(QKeySequence::Copy)) return copy();
  if (e->matches(QKeySequence::SelectAll)) return selectAll();
  if (changesText(e)) {
    emit editInput(e);
    return;
  }
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool selected = caret_ != anchor_;
  // The goal column is cleared for every key and restored for vertical moves and ignored keys, so
  // only other moves reset it.
  const qsizetype keepGoal = goalColumn_;
  goalColumn_ = -1;
  switch (e->key()) {
    case Qt::Key_Left:
      // With a selection and no Shift, Left only collapses to the selection's start.
      if (selected && !shift) return setPosition(selectionStart());
      if (ctrl) {
        qsizetype at = caret_;
        while (at > 0 && !isWordChar(text_.at(at - 1))) --at;
        while (at > 0 && isWordChar(text_.at(at - 1))) --at;
        return setPosition(at, shift);
      }
      // A character outside the basic plane is one step of two halves.
      return setPosition(caret_ - (caret_ > 1 && text_.at(caret_ - 1).isLowSurrogate() ? 2 : 1), shift);
    case Qt::Key_Right:
      if (selected && !shift) return setPosition(selectionEnd());
      if (ctrl) {
        qsizetype at = caret_;
        while (at < text_.size() && isWordChar(text_.at(at))) ++at;
        while (at < text_.size() && !isWordChar(text_.at(at))) ++at;
        return setPosition(at, shift);
      }
      return setPosition(caret_ + (caret_ + 1 < text_.size() && text_.at(caret_).isHighSurrogate() ? 2 : 1), shift);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      goalColumn_ = keepGoal;
      const int page = visibleLines();
      const int step = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : e->key() == Qt::Key_PageUp ? -page : page;
      // Page keys scroll the view by a page first, so the caret keeps about its place on screen.
      if (std::abs(step) > 1) verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
      return moveVertically(step, shift);
    }
    case Qt::Key_Home:
      return setPosition(ctrl ? 0 : lines_.start(lineOf(caret_)), shift);
    case Qt::Key_End:
      return setPosition(ctrl ? text_.size() : lineEnd(lineOf(caret_)), shift);
    default:
      goalColumn_ = keepGoal;
      e->ignore();  // Esc and the window's keys go on to the window
  }
}

void LargeTextView::inputMethodEvent(QInputMethodEvent* e) {
  // Composing text counts as well as committed text, so starting a composition hands input to the
  // owner.
  if (!e->commitString().isEmpty() || !e->preeditString().isEmpty()) emit editInput(e);
}

QVariant LargeTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return caretRect();
    case Qt::ImCursorPosition:
      // Positions are relative to the caret's line, since the surrounding text is that line alone;
      // an anchor before the line is reported as 0.
      return static_cast<int>(caret_ - lines_.start(lineOf(caret_)));
    case Qt::ImAnchorPosition:
      return static_cast<int>(std::max<qsizetype>(0, anchor_ - lines_.start(lineOf(caret_))));
    case Qt::ImSurroundingText: {
      const int line = lineOf(caret_);
      return text_.mid(lines_.start(line), lineEnd(line) - lines_.start(line));
    }
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void LargeTextView::contextMenuEvent(QContextMenuEvent* e) {
  // The edit box's menu: what changes the text goes to the owner as its key.
  QMenu menu(this);
  auto edit = [this](const QKeySequence& keys) {
    // A key press made from the shortcut's first key, so the owner applies a menu command just as
    // it applies that key.
    QKeyEvent press(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers());
    emit editInput(&press);
  };
  const bool selected = selectionEnd() > selectionStart();
  menu.addAction(QStringLiteral("Вырезать"), [edit] { edit(QKeySequence::Cut); })->setEnabled(selected);
  menu.addAction(QStringLiteral("Копировать"), [this] { copy(); })->setEnabled(selected);
  menu.addAction(QStringLiteral("Вставить"), [edit] { edit(QKeySequence::Paste); })
      ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
  menu.addSeparator();
  menu.addAction(QStringLiteral("Выделить все"), [this] { selectAll(); });
  menu.exec(e->globalPos());
}

void LargeTextView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  goalColumn_ = -1;
  // Shift extends from the existing anchor; a plain click collapses the selection at the clicked
  // position.
  setPosition(positionAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void LargeTextView::mouseMoveEvent(QMouseEvent* e) {
  // Dragging extends from the anchor set by the press; positionAt clamps points outside the view.
  if (e->buttons() & Qt::LeftButton) setPosition(positionAt(e->position().toPoint()), true);
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  qsizetype from = positionAt(e->position().toPoint());
  qsizetype to = from;
  while (from > 0 && isWordChar(text_.at(from - 1))) --from;
  while (to < text_.size() && isWordChar(text_.at(to))) ++to;
  setSelection(from, to);
}

}  // namespace xmltools
