/*
 * A QTableView that keeps grid coordinates of its own: row 0 and column 0 are the fixed header
 * cells, and grid cell (r, c) with r and c at least 1 is model index (r-1, c-1) of its GridModel.
 * The current cell (row_, col_) and the far corner of the selection (rowSel_, colSel_) are held by
 * the grid. moveTo, setSelEnd and clampQuietly change them and call requestSync, which pushes them
 * into the view's selection model at once or, while redraw is off, when redraw is turned back on.
 * Key and mouse handlers and the two FixedHeader objects drive those calls and raise the grid's
 * signals, each inside guarded. Widths and heights go in and out in twips.
 */
#include "platform/grid/flex_grid.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

#include "platform/grid/caption_lines.h"
#include "platform/key_codes.h"
#include "platform/twips.h"

namespace platform {

namespace {

// A handler's exception must not reach Qt's event loop.
template <class F>
void guarded(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

// A narrow column's caption takes up to this many lines before it is cut.
constexpr int kMaxCaptionLines = 3;

// A header whose clicks select as the old grid's fixed cells did (a whole
// column or row) instead of QTableView's own selection; dragging a column
// border still resizes the column. The column captions wrap (caption_lines.h).
class FixedHeader : public QHeaderView {
 public:
  FixedHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

  // onPress gets the logical section under a left press that is not on a resize border; onRelease
  // runs at the release that ends such a press.
  std::function<void(int)> onPress;
  std::function<void()> onRelease;

  // The lines the caption of a column shows at its present width.
  QStringList captionLines(int section) const {
    // A hidden section has no lines, which fitCaptionHeight counts as zero.
    if (isSectionHidden(section)) return {};
    // The width captions wrap to is the label box the style leaves inside a section of the present
    // size, so the line count matches what paintSection draws.
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(0, 0, sectionSize(section), height());
    const int width = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this).width();
    return CaptionLines(model()->headerData(section, orientation()).toString(), font(), width, kMaxCaptionLines);
  }

 protected:
  // Only column captions are drawn here; row headers, and a header with no model, keep Qt's
  // drawing.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    if (orientation() != Qt::Horizontal || !model()) {
      QHeaderView::paintSection(painter, rect, section);
      return;
    }
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, section);
    opt.rect = rect;
    opt.text.clear();  // drawn below, over as many lines as it needs
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    const QRect box = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    const QStringList lines = captionLines(section);
    const int step = fontMetrics().lineSpacing();
    // The block of lines is centred vertically in the label box: in a 40 px box, three lines at 12
    // px spacing start 2 px below its top.
    int y = box.top() + (box.height() - step * static_cast<int>(lines.size())) / 2;
    // The clip keeps a line from drawing over neighbouring sections.
    painter->setClipRect(rect);
    painter->setFont(font());
    // The option's text colour is the grid's caption colour when it has one.
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    painter->setPen(opt.palette.color(group, QPalette::ButtonText));
    for (const QString& line : lines) {
      painter->drawText(QRect(box.left(), y, box.width(), step), Qt::AlignHCenter | Qt::AlignVCenter, line);
      y += step;
    }
    painter->restore();
  }

  // A press on a border is left to Qt's resizing and selects nothing. onPress runs only after Qt
  // has handled the press.
  void mousePressEvent(QMouseEvent* e) override {
    pressed_ = -1;
    const int pos = orientation() == Qt::Horizontal ? e->position().toPoint().x() : e->position().toPoint().y();
    const int section = logicalIndexAt(pos);
    if (e->button() == Qt::LeftButton && section >= 0 && !onBorder(section, pos)) pressed_ = section;
    QHeaderView::mousePressEvent(e);  // resizing; sections are not clickable, so no selection
    if (pressed_ >= 0 && onPress) guarded([&] { onPress(pressed_); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QHeaderView::mouseReleaseEvent(e);
    if (pressed_ >= 0 && onRelease) guarded([&] { onRelease(); });
    pressed_ = -1;
  }

 private:
  // Within the grip margin of either edge of an interactive section counts as its border. Fixed
  // sections have no border, so a press anywhere on a row header selects.
  bool onBorder(int section, int pos) const {
    if (sectionResizeMode(section) != Interactive) return false;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int start = sectionViewportPosition(section);
    return pos - start < margin || start + sectionSize(section) - pos <= margin;
  }
  // The section of the press in progress, or -1 when there is none.
  int pressed_ = -1;
};

// Pictures keep their size up to the cell's height and stand on the side their
// alignment code asks for.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The frame is drawn after the style's own painting, so it lies on top of the cell.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    // The current cell is framed whether or not the grid has the focus (its
    // cell editor may have it): the style's focus frame alone is hardly seen.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || view->currentIndex() != index) return;
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // Inset by one pixel so the 2 px pen stays inside the cell.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Cells without a picture keep the default option.
    if (!(option->features & QStyleOptionViewItem::HasDecoration)) return;
    const int alignment = index.data(GridModel::PictureAlignmentRole).toInt();
    // Alignment codes 6 to 8 put the picture on the right; any other code keeps the style's side.
    if (alignment >= 6 && alignment <= 8) option->decorationPosition = QStyleOptionViewItem::Right;
    // A picture larger than the cell minus one pixel on each side is scaled down with its aspect
    // ratio kept: 40x20 in a 22x22 cell becomes 20x10. Smaller pictures are never enlarged.
    const QSize room = option->rect.size() - QSize(2, 2);
    if (room.isValid() && (option->decorationSize.height() > room.height() || option->decorationSize.width() > room.width()))
      option->decorationSize = option->decorationSize.scaled(room, Qt::KeepAspectRatio);
  }
};

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  auto* top = new FixedHeader(Qt::Horizontal, this);
  auto* left = new FixedHeader(Qt::Vertical, this);
  setHorizontalHeader(top);
  setVerticalHeader(left);
  setModel(model_);
  setItemDelegate(new CellDelegate(this));
  for (QHeaderView* h : {static_cast<QHeaderView*>(top), static_cast<QHeaderView*>(left)}) {
    // With clickable sections off, QHeaderView does no selecting of its own; the onPress handlers
    // set below select through headerPressed.
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
  }
  top->onPress = [this](int s) { headerPressed(Qt::Horizontal, s); };
  left->onPress = [this](int s) { headerPressed(Qt::Vertical, s); };
  // One lambda serves both headers, so the release on either header raises Click.
  top->onRelease = left->onRelease = [this] { emit Click(); };

  setEditTriggers(NoEditTriggers);
  setTabKeyNavigation(false);
  setAutoScroll(false);  // our moves scroll; the view must not follow its own current index
  setWordWrap(false);
  // Scrolling by whole rows and columns makes a scroll bar value equal to the first shown row or
  // column, which TopRow, LeftCol and scrollToCell rely on.
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerItem);

  // One height for every data row keeps 100 000 rows cheap to lay out.
  const int rowPx = std::max(fontMetrics().height() + 4, 16);
  // With a font 13 px high the rows are 17 px; any font under 12 px high gets the 16 px floor.
  // captionLeast_ takes the same height as the lowest the caption row may go.
  left->setSectionResizeMode(QHeaderView::Fixed);
  left->setMinimumSectionSize(1);
  left->setDefaultSectionSize(rowPx);
  left->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  top->setSectionResizeMode(QHeaderView::Interactive);
  top->setMinimumSectionSize(1);
  top->setDefaultSectionSize(64);
  captionLeast_ = rowPx;
  top->setFixedHeight(rowPx);
  // col0Width_ is kept apart from the header because ColWidth reports it for column 0.
  col0Width_ = 64;
  left->setFixedWidth(col0Width_);
  // The caption row grows to the lines its longest caption needs (the tooltip
  // of a caption holds its whole text).
  const auto fit = [this] { guarded([this] { fitCaptionHeight(); }); };
  // The caption row is refitted after a column is resized, a caption changes, columns come or go,
  // or the model resets.
  connect(top, &QHeaderView::sectionResized, this, fit);
  connect(model_, &QAbstractItemModel::headerDataChanged, this, [fit](Qt::Orientation o, int, int) {
    if (o == Qt::Horizontal) fit();  // row numbers never change the caption row
  });
  connect(model_, &QAbstractItemModel::columnsInserted, this, fit);
  connect(model_, &QAbstractItemModel::columnsRemoved, this, fit);
  connect(model_, &QAbstractItemModel::modelReset, this, fit);

  // Either scroll bar moving raises Scroll.
  const auto scrolled = [this] { guarded([this] { emit Scroll(); }); };
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
  // The first sync sets the current index from the starting row_ and col_.
  syncView();
}

// ---- counts and rows ----------------------------------------------------

bool FlexGrid::setRows(int n) {
  // Fewer than one row is refused. clampQuietly then pulls the current cell and the selection
  // inside the new counts without raising signals.
  if (n < 1) return false;
  model_->setRows(n);
  clampQuietly();
  return true;
}

bool FlexGrid::setCols(int n) {
  if (n < 1) return false;
  model_->setCols(n);
  clampQuietly();
  return true;
}

// Cells are numbered row by row: with 5 columns, index 12 is row 2, column 2. A negative index
// reads as empty and is refused by setTextArray.
QString FlexGrid::TextArray(int i) const {
  return i < 0 ? QString() : TextMatrix(i / Cols(), i % Cols());
}

bool FlexGrid::setTextArray(int i, const QString& text) {
  return i >= 0 && setTextMatrix(i / Cols(), i % Cols(), text);
}

void FlexGrid::Clear() { model_->clear(); }

bool FlexGrid::AddItem(const QString& item, int index) {
  // A negative index appends after the last row.
  if (index < 0) index = Rows();
  if (!model_->insertGridRows(index, 1)) return false;
  // Tab-separated parts fill the new row from column 0; parts beyond the last column are dropped.
  const QStringList parts = item.split(QLatin1Char('\t'));
  for (int c = 0; c < parts.size() && c < Cols(); ++c) model_->setText(index, c, parts[c]);
  clampQuietly();
  return true;
}

bool FlexGrid::RemoveItem(int index) { return removeRowsAt(index, 1); }

bool FlexGrid::insertRowsAt(int r, int n) {
  if (!model_->insertGridRows(r, n)) return false;
  clampQuietly();
  return true;
}

bool FlexGrid::removeRowsAt(int r, int n) {
  // A grid keeps at least one data row.
  if (n < 1 || r < 1 || r + n > Rows() || Rows() - n < 2) return false;
  // r below 1 protects row 0, and the count check keeps row 0 plus one data row: with 5 rows,
  // removing 4 from row 1 is refused, while removing 3 is allowed.
  model_->removeGridRows(r, n);
  clampQuietly();
  return true;
}

// ---- current cell and selection ------------------------------------------

bool FlexGrid::setRow(int r) {
  // The column is kept. Row 0 is accepted, which leaves the view with no current model index.
  if (r < 0 || r >= Rows()) return false;
  moveTo(r, col_, r, col_, true);
  return true;
}

bool FlexGrid::setCol(int c) {
  if (c < 0 || c >= Cols()) return false;
  moveTo(row_, c, row_, c, true);
  return true;
}

bool FlexGrid::setRowSel(int r) {
  if (r < 0 || r >= Rows()) return false;
  setSelEnd(r, colSel_);
  return true;
}

bool FlexGrid::setColSel(int c) {
  if (c < 0 || c >= Cols()) return false;
  setSelEnd(rowSel_, c);
  return true;
}

// LeaveCell is raised while row_ and col_ still name the old cell. Positions are then clamped to
// the counts as they stand after its handler, and RowColChange and EnterCell follow once the new
// cell is set. SelChange comes last, and it also comes when only the selection corner moved.
void FlexGrid::moveTo(int r, int c, int rowSel, int colSel, bool scroll) {
  const bool cellMoves = r != row_ || c != col_;
  const bool selMoves = cellMoves || rowSel != rowSel_ || colSel != colSel_;
  if (cellMoves) emit LeaveCell();
  // The LeaveCell handler may have changed the counts.
  const int lastRow = Rows() - 1, lastCol = Cols() - 1;
  row_ = std::min(r, lastRow);
  col_ = std::min(c, lastCol);
  rowSel_ = std::min(rowSel, lastRow);
  colSel_ = std::min(colSel, lastCol);
  requestSync();
  if (scroll) scrollToCell(row_, col_);
  if (cellMoves) {
    emit RowColChange();
    emit EnterCell();
  }
  if (selMoves) emit SelChange();
}

// Only the far corner moves, so the current cell stays and no cell signals are raised; setting the
// same corner again does nothing.
void FlexGrid::setSelEnd(int rowSel, int colSel) {
  if (rowSel == rowSel_ && colSel == colSel_) return;
  rowSel_ = rowSel;
  colSel_ = colSel;
  requestSync();
  emit SelChange();
}

// Unlike moveTo, it raises no signals.
void FlexGrid::clampQuietly() {
  const int lastRow = Rows() - 1, lastCol = Cols() - 1;
  row_ = std::min(row_, lastRow);
  col_ = std::min(col_, lastCol);
  rowSel_ = std::min(rowSel_, lastRow);
  colSel_ = std::min(colSel_, lastCol);
  requestSync();
}

// While redraw is off the sync is only marked, so a run of changes costs one sync when
// setRedraw(true) comes.
void FlexGrid::requestSync() {
  if (redraw_)
    syncView();
  else
    syncPending_ = true;
}

void FlexGrid::syncView() {
  syncPending_ = false;
  QItemSelectionModel* sm = selectionModel();
  if (!sm) return;
  // A current cell in row 0 or column 0 has no model index, so the view gets none.
  const QModelIndex current = row_ >= 1 && col_ >= 1 ? model_->index(row_ - 1, col_ - 1) : QModelIndex();
  sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  // A single cell shows as the focus frame alone, as the old grid drew it.
  const int r1 = std::max(std::min(row_, rowSel_), 1), r2 = std::max(row_, rowSel_);
  const int c1 = std::max(std::min(col_, colSel_), 1), c2 = std::max(col_, colSel_);
  // The rectangle is cut down to data cells: current row 0 with rowSel_ 3 selects rows 1 to 3.
  // When both rows or both columns are 0, nothing is selected.
  if ((row_ == rowSel_ && col_ == colSel_) || r2 < 1 || c2 < 1) {
    sm->clearSelection();
    return;
  }
  sm->select(QItemSelection(model_->index(r1 - 1, c1 - 1), model_->index(r2 - 1, c2 - 1)),
             QItemSelectionModel::ClearAndSelect);
}

// Nothing happens while the grid is hidden. Vertically the view scrolls only as far as needed:
// with bar value 10 and 20 rows shown, moving to row 35 sets the value to 15, so row 35 is the
// last one shown; a row above the first shown becomes the first.
void FlexGrid::scrollToCell(int r, int c) {
  if (!isVisible()) return;
  if (r >= 1) {
    QScrollBar* bar = verticalScrollBar();
    const int first = bar->value(), shown = visibleRowCount();
    if (r - 1 < first)
      bar->setValue(r - 1);
    else if (r - 1 >= first + shown)
      bar->setValue(r - shown);
  }
  if (c >= 1 && columnWidth(c - 1) > 0) {
    const int x = columnViewportPosition(c - 1), w = columnWidth(c - 1);
    // Horizontally, only a column not wholly inside the viewport is brought in. scrollTo may also
    // move vertically, so the vertical value chosen above is put back. A hidden column, with width
    // 0, never causes a scroll.
    if (x < 0 || x + w > viewport()->width()) {
      const int keep = verticalScrollBar()->value();
      scrollTo(model_->index(std::max(r, 1) - 1, c - 1), EnsureVisible);
      verticalScrollBar()->setValue(keep);
    }
  }
}

// Counts only whole rows, and never fewer than 1, so paging always moves.
int FlexGrid::visibleRowCount() const {
  const int h = verticalHeader()->defaultSectionSize();
  return std::max(1, h > 0 ? viewport()->height() / h : 1);
}

int FlexGrid::TopRow() const { return verticalScrollBar()->value() + 1; }

// updateGeometries first brings the scroll bar range up to date with the row count, because
// setValue clamps to whatever range the bar has.
bool FlexGrid::setTopRow(int r) {
  if (r < 1 || r >= Rows()) return false;
  updateGeometries();
  verticalScrollBar()->setValue(r - 1);
  return true;
}

int FlexGrid::LeftCol() const { return horizontalScrollBar()->value() + 1; }

bool FlexGrid::setLeftCol(int c) {
  if (c < 1 || c >= Cols()) return false;
  updateGeometries();
  horizontalScrollBar()->setValue(c - 1);
  return true;
}

void FlexGrid::selectAll() {
  if (Rows() < 2 || Cols() < 2) return;
  moveTo(1, 1, Rows() - 1, Cols() - 1, false);
}

// A column caption selects rows 1 to the last of that column, and a row header selects columns 1
// to the last of that row, with the current cell at the start; neither scrolls.
void FlexGrid::headerPressed(Qt::Orientation orientation, int section) {
  setFocus(Qt::MouseFocusReason);
  if (orientation == Qt::Horizontal)
    moveTo(1, section + 1, Rows() - 1, section + 1, false);  // the whole column
  else
    moveTo(section + 1, 1, section + 1, Cols() - 1, false);  // the whole row
}

// ---- geometry -------------------------------------------------------------

int FlexGrid::ColWidth(int c) const {
  // Hidden columns report 0 twips.
  if (c < 0 || c >= Cols()) return 0;
  if (c == 0) return col0Width_ * kTwipsPerPixel;
  return horizontalHeader()->isSectionHidden(c - 1) ? 0 : horizontalHeader()->sectionSize(c - 1) * kTwipsPerPixel;
}

bool FlexGrid::setColWidth(int c, int twips) {
  if (c < 0 || c >= Cols()) return false;
  QHeaderView* top = horizontalHeader();
  // A negative width restores the header's default size. A width of 0 hides the column, and any
  // other width shows it again at that size.
  const int px = twips < 0 ? top->defaultSectionSize() : twipsToPixels(twips);
  // Column 0 is the row header, so its width goes to the vertical header.
  if (c == 0) {
    col0Width_ = px;
    verticalHeader()->setFixedWidth(px);
    return true;
  }
  if (px == 0) {
    top->setSectionHidden(c - 1, true);
  } else {
    top->setSectionHidden(c - 1, false);
    top->resizeSection(c - 1, px);
  }
  return true;
}

int FlexGrid::RowHeight(int r) const {
  if (r < 0 || r >= Rows()) return 0;
  // Every data row shares the header's default section size, so every row from 1 up reports the
  // same height.
  return (r == 0 ? horizontalHeader()->height() : verticalHeader()->defaultSectionSize()) * kTwipsPerPixel;
}

bool FlexGrid::setRowHeight(int r, int twips) {
  if (r < 0 || r >= Rows() || twips < 0) return false;
  const int px = twipsToPixels(twips);
  if (r == 0) {
    // For row 0 the height becomes the floor of the caption row, which fitCaptionHeight may still
    // raise.
    captionLeast_ = px;
    fitCaptionHeight();
  } else {
    // Setting the height of any data row sets it for all of them, never below 1 px.
    verticalHeader()->setDefaultSectionSize(std::max(px, 1));
  }
  return true;
}

// Each section's line count is cached together with the text and width it was measured for, and is
// measured again only when one of them changes; a font change drops the whole cache. Hidden
// sections get width -1 and count zero lines.
void FlexGrid::fitCaptionHeight() {
  auto* top = dynamic_cast<FixedHeader*>(horizontalHeader());
  if (!top) return;
  if (captionFont_ != top->font()) {
    captionFont_ = top->font();
    captionFits_.clear();
  }
  captionFits_.resize(static_cast<size_t>(top->count()));
  int lines = 1;
  for (int s = 0; s < top->count(); ++s) {
    CaptionFit& fit = captionFits_[static_cast<size_t>(s)];
    const QString& text = model_->text(0, s + 1);
    const int width = top->isSectionHidden(s) ? -1 : top->sectionSize(s);
    if (fit.width != width || fit.text != text) {
      fit.text = text;
      fit.width = width;
      fit.lines = static_cast<int>(top->captionLines(s).size());
    }
    lines = std::max(lines, fit.lines);
  }
  int h = captionLeast_;
  // A single line keeps the caption row at captionLeast_. More lines need their spacing plus the
  // header margin on both sides: three lines at 15 px with a 3 px margin ask for 51 px.
  if (lines > 1) {
    const int margin = top->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, top);
    h = std::max(h, lines * top->fontMetrics().lineSpacing() + 2 * margin);
  }
  if (top->height() != h) top->setFixedHeight(h);
}

int FlexGrid::Width() const { return width() * kTwipsPerPixel; }

int FlexGrid::Height() const { return height() * kTwipsPerPixel; }

// Gives the rectangle in the grid widget's own coordinates, taking row 0 and column 0 from the
// header geometry. A hidden header gives zero size, and a cell out of range gives an empty
// rectangle. cellRect shifts the same rectangle into viewport coordinates.
QRect FlexGrid::cellGridRect(int r, int c) const {
  if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return {};
  const QRect vp = viewport()->geometry();
  int x, w, y, h;
  if (c == 0) {
    x = verticalHeader()->geometry().x();
    w = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
  } else {
    x = vp.x() + columnViewportPosition(c - 1);
    w = columnWidth(c - 1);
  }
  if (r == 0) {
    y = horizontalHeader()->geometry().y();
    h = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
  } else {
    y = vp.y() + rowViewportPosition(r - 1);
    h = rowHeight(r - 1);
  }
  return QRect(x, y, w, h);
}

QRect FlexGrid::cellRect(int r, int c) const {
  return cellGridRect(r, c).translated(-viewport()->geometry().topLeft());
}

QColor FlexGrid::BackColor() const { return palette().color(QPalette::Base); }

void FlexGrid::setBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

// ---- redraw ---------------------------------------------------------------

void FlexGrid::setRedraw(bool on) {
  // Turning redraw off calls setNotify(false) on the model and stops painting. Turning it on again
  // undoes both, runs any sync requested in the meantime and repaints the viewport.
  if (on == redraw_) return;
  redraw_ = on;
  if (!on) {
    model_->setNotify(false);
    setUpdatesEnabled(false);
    return;
  }
  model_->setNotify(true);
  if (syncPending_) syncView();
  setUpdatesEnabled(true);
  viewport()->update();
}

// ---- keys and mouse -------------------------------------------------------

int FlexGrid::visibleCol(int from, int step) const {
  for (int c = from; c >= 1 && c < Cols(); c += step)
    if (!horizontalHeader()->isSectionHidden(c - 1)) return c;
  return -1;
}

bool FlexGrid::navigate(int keyCode, int shift) {
  // Bit 1 of shift extends the selection; bit 2 is Ctrl.
  const bool extend = shift & 1, ctrl = shift & 2;
  switch (keyCode) {
    case vbkey::Up: case vbkey::Down: case vbkey::Left: case vbkey::Right:
    case vbkey::Prior: case vbkey::Next: case vbkey::Home: case vbkey::End:
      break;
    case vbkey::Return:
      return true;  // the old grid did nothing with Enter, and it must not reach a dialog's default button
    default:
      return false;
  }
  // A grid with no data cells takes the key without moving.
  if (Rows() < 2 || Cols() < 2) return true;
  // Keys move from the current cell, or with Shift from the far corner.
  int r = std::max(extend ? rowSel_ : row_, 1);
  int c = std::max(extend ? colSel_ : col_, 1);
  const int lastRow = Rows() - 1;
  const int firstCol = visibleCol(1, 1), lastCol = visibleCol(Cols() - 1, -1);
  if (firstCol < 0) return true;  // every column hidden
  switch (keyCode) {
    case vbkey::Up: r = std::max(r - 1, 1); break;
    case vbkey::Down: r = std::min(r + 1, lastRow); break;
    case vbkey::Prior: r = std::max(r - visibleRowCount(), 1); break;
    case vbkey::Next: r = std::min(r + visibleRowCount(), lastRow); break;
    // Left and Right skip hidden columns and stay put at the first or last shown column.
    case vbkey::Left: { const int n = visibleCol(c - 1, -1); if (n > 0) c = n; break; }
    case vbkey::Right: { const int n = visibleCol(c + 1, 1); if (n > 0) c = n; break; }
    // Home and End go to the first or last shown column, and with Ctrl also to the first or last
    // data row.
    case vbkey::Home: c = firstCol; if (ctrl) r = 1; break;
    case vbkey::End: c = lastCol; if (ctrl) r = lastRow; break;
  }
  // With Shift only the far corner moves and the view follows it; otherwise the current cell moves
  // and the selection collapses onto it.
  if (extend) {
    setSelEnd(r, c);
    scrollToCell(r, c);
  } else {
    moveTo(r, c, r, c, true);
  }
  return true;
}

// KeyDown is raised before the grid acts on the key, and a code of 0 counts as handled. A
// printable key the grid does not use is offered through TypedKey; if an editor other than the
// grid comes back, a copy of the event goes to it.
void FlexGrid::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  guarded([&] {
    int code = vbKeyCode(event->key());
    emit KeyDown(code, vbShift(event->modifiers()));
    handled = code == 0 || navigate(code, vbShift(event->modifiers()));
    // A character typed after a question or dialog left the focus on the grid
    // goes into the current cell, never lost.
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!handled && printable) {
      QWidget* editor = nullptr;
      emit TypedKey(editor);
      if (editor && editor != this) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(), event->count());
        QCoreApplication::sendEvent(editor, &copy);
        handled = true;
      }
    }
  });
  // Keys the grid does not use go on to the window (its shortcuts).
  event->setAccepted(handled);
}

// Any left press arms a Click for its release, even one outside the cells, but only a press on a
// cell starts drag selection. With Shift the press moves the far corner; otherwise it moves the
// current cell.
void FlexGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  clickPending_ = true;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  mouseSelecting_ = true;
  const int r = index.row() + 1, c = index.column() + 1;
  guarded([&] {
    if (event->modifiers() & Qt::ShiftModifier)
      setSelEnd(r, c);
    else
      moveTo(r, c, r, c, true);
  });
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!mouseSelecting_ || !(event->buttons() & Qt::LeftButton)) return;
  // Dragging past an edge selects (and scrolls) to the cell at that edge.
  const QRect area = viewport()->rect().adjusted(0, 0, -1, -1);
  const QPoint p = event->position().toPoint();
  const QModelIndex index =
      indexAt(QPoint(std::clamp(p.x(), area.left(), area.right()), std::clamp(p.y(), area.top(), area.bottom())));
  if (!index.isValid()) return;
  const int r = index.row() + 1, c = index.column() + 1;
  // An unchanged corner raises no SelChange.
  if (r == rowSel_ && c == colSel_) return;
  guarded([&] {
    setSelEnd(r, c);
    scrollToCell(r, c);
  });
}

// Click is raised once for each press that armed it.
void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  mouseSelecting_ = false;
  if (!clickPending_) return;
  clickPending_ = false;
  guarded([&] { emit Click(); });
}

// Qt delivers press, release, double-click, release. The first release raises Click; the
// double-click clears the pending flag, so the second release raises nothing.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  clickPending_ = false;  // the old grid raised DblClick instead of a second Click
  guarded([&] { emit DblClick(); });
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  // QAbstractItemView would make a current index of its own here.
  QFrame::focusInEvent(event);
  // The viewport is repainted so the cells redraw in the new focus state.
  viewport()->update();
  guarded([&] { emit GotFocus(); });
}

}  // namespace platform
