/*
 * Stores a grid's cells and shows its data cells to a Qt view: texts sit in one row-major vector
 * at r * cols_ + c, and styles sit in a map keyed by row (high 32 bits) and column (low 32 bits).
 * Towards the view every grid coordinate is shifted by one, so row 0 and column 0 reach it only as
 * header data. Single-cell changes pass through cellChanged, which stays silent while notify_ is
 * off, while count changes always bracket their edits with begin/end calls.
 */
#include "platform/grid/grid_model.h"

#include <algorithm>

namespace platform {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), texts_(std::size_t(rows_) * cols_) {}

const QString& GridModel::text(int r, int c) const {
  // A static empty string, so a missing cell can still be returned by reference.
  static const QString kEmpty;
  return contains(r, c) ? texts_[std::size_t(r) * cols_ + c] : kEmpty;
}

bool GridModel::setText(int r, int c, const QString& text) {
  if (!contains(r, c)) return false;
  QString& cell = texts_[std::size_t(r) * cols_ + c];
  // Comparing first costs less than a repaint and keeps a shared text shared.
  if (cell == text) return true;
  cell = text;
  cellChanged(r, c);
  return true;
}

void GridModel::clear() {
  for (QString& t : texts_) t.clear();
  styles_.clear();
  // Sends one refresh of every cell and both headers; while notifications are off nothing is sent
  // until setNotify(true).
  if (notify_) setNotify(true);
}

void GridModel::setRows(int n) {
  n = std::max(n, 1);
  if (n == rows_) return;
  if (n > rows_) {
    // The view has rows_ - 1 rows, so growing from 2 to 5 grid rows inserts view rows 1 to 3;
    // appending rows to a row-major vector needs only a resize.
    beginInsertRows(QModelIndex(), rows_ - 1, n - 2);
    texts_.resize(std::size_t(n) * cols_);
    rows_ = n;
    endInsertRows();
    return;
  }
  // Shrinking from 5 to 2 removes view rows 1 to 3, and styles whose row (the key's high half)
  // falls outside go too.
  beginRemoveRows(QModelIndex(), n - 1, rows_ - 2);
  texts_.resize(std::size_t(n) * cols_);
  std::erase_if(styles_, [n](const auto& kv) { return int(kv.first >> 32) >= n; });
  rows_ = n;
  endRemoveRows();
}

void GridModel::setCols(int n) {
  n = std::max(n, 1);
  if (n == cols_) return;
  const bool grow = n > cols_;
  if (grow)
    beginInsertColumns(QModelIndex(), cols_ - 1, n - 2);
  else
    beginRemoveColumns(QModelIndex(), n - 1, cols_ - 2);
  // Each row's stride changes, so the kept texts are moved into a fresh rows_ × n vector; a plain
  // resize would shift every row after the first.
  std::vector<QString> texts(std::size_t(rows_) * n);
  const int keep = std::min(n, cols_);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < keep; ++c) texts[std::size_t(r) * n + c] = std::move(texts_[std::size_t(r) * cols_ + c]);
  texts_.swap(texts);
  if (!grow) std::erase_if(styles_, [n](const auto& kv) { return int(kv.first & 0xffffffffu) >= n; });
  cols_ = n;
  if (grow)
    endInsertColumns();
  else
    endRemoveColumns();
}

bool GridModel::insertGridRows(int r, int n) {
  // r may equal rows_, which appends, and r 0 is refused, so the caption row never moves.
  if (r < 1 || r > rows_ || n < 1) return false;
  beginInsertRows(QModelIndex(), r - 1, r + n - 2);
  texts_.insert(texts_.begin() + std::ptrdiff_t(r) * cols_, std::size_t(n) * cols_, QString());
  // Keys encode the row, so every style is re-keyed into a new map, with rows from r on moving
  // down by n; re-keying in place could collide with entries not yet moved.
  std::unordered_map<quint64, Style> moved;
  for (auto& [k, s] : styles_) {
    const int row = int(k >> 32), col = int(k & 0xffffffffu);
    moved.emplace(key(row >= r ? row + n : row, col), std::move(s));
  }
  styles_.swap(moved);
  rows_ += n;
  endInsertRows();
  return true;
}

bool GridModel::removeGridRows(int r, int n) {
  // Data rows only: r starts at 1 and the block must end inside the grid.
  if (r < 1 || n < 1 || r + n > rows_) return false;
  beginRemoveRows(QModelIndex(), r - 1, r + n - 2);
  const auto first = texts_.begin() + std::ptrdiff_t(r) * cols_;
  texts_.erase(first, first + std::ptrdiff_t(n) * cols_);
  std::unordered_map<quint64, Style> moved;
  for (auto& [k, s] : styles_) {
    const int row = int(k >> 32), col = int(k & 0xffffffffu);
    // Styles of removed rows are dropped; those below move up by n.
    if (row >= r && row < r + n) continue;
    moved.emplace(key(row >= r + n ? row - n : row, col), std::move(s));
  }
  styles_.swap(moved);
  rows_ -= n;
  endRemoveRows();
  return true;
}

const GridModel::Style* GridModel::style(int r, int c) const {
  if (styles_.empty()) return nullptr;
  const auto it = styles_.find(key(r, c));
  return it == styles_.end() ? nullptr : &it->second;
}

void GridModel::dropStyleIfEmpty(int r, int c) {
  const auto it = styles_.find(key(r, c));
  if (it != styles_.end() && it->second.empty()) styles_.erase(it);
}

QColor GridModel::backColor(int r, int c) const {
  const Style* s = style(r, c);
  return s ? s->back : QColor();
}

QColor GridModel::foreColor(int r, int c) const {
  const Style* s = style(r, c);
  return s ? s->fore : QColor();
}

QPixmap GridModel::picture(int r, int c) const {
  const Style* s = style(r, c);
  return s ? s->picture : QPixmap();
}

int GridModel::pictureAlignment(int r, int c) const {
  const Style* s = style(r, c);
  return s ? s->pictureAlignment : 0;
}

template <class T>
bool GridModel::setStyle(int r, int c, T Style::*member, const T& value) {
  if (!contains(r, c)) return false;
  // operator[] creates a default style for an unstyled cell, and dropStyleIfEmpty removes it again
  // if the value set was the default, so the map stays sparse.
  styles_[key(r, c)].*member = value;
  dropStyleIfEmpty(r, c);
  cellChanged(r, c);
  return true;
}

bool GridModel::setBackColor(int r, int c, const QColor& color) { return setStyle(r, c, &Style::back, color); }

bool GridModel::setForeColor(int r, int c, const QColor& color) { return setStyle(r, c, &Style::fore, color); }

bool GridModel::setPicture(int r, int c, const QPixmap& picture) { return setStyle(r, c, &Style::picture, picture); }

bool GridModel::setPictureAlignment(int r, int c, int alignment) {
  return setStyle(r, c, &Style::pictureAlignment, alignment);
}

void GridModel::setFixedForeColor(const QColor& color) {
  fixedFore_ = color;
  if (notify_) {
    // Horizontal section s is grid column s + 1, so columns 1 .. cols_ - 1 are sections 0 .. cols_
    // - 2.
    if (cols_ > 1) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 2);
    if (rows_ > 1) emit headerDataChanged(Qt::Vertical, 0, rows_ - 2);
  }
}

void GridModel::setNotify(bool on) {
  notify_ = on;
  if (!on) return;
  // With a single grid row or column the view has no data cells, and index(rows_ - 2, ...) would
  // be invalid.
  if (rows_ > 1 && cols_ > 1) emit dataChanged(index(0, 0), index(rows_ - 2, cols_ - 2));
  if (cols_ > 1) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 2);
  if (rows_ > 1) emit headerDataChanged(Qt::Vertical, 0, rows_ - 2);
}

void GridModel::cellChanged(int r, int c) {
  if (!notify_) return;
  if (r == 0 && c == 0) return;  // the corner is never shown
  // A caption (0, c) is horizontal section c - 1, and a row number (r, 0) is vertical section r -
  // 1.
  if (r == 0) {
    emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
  } else if (c == 0) {
    emit headerDataChanged(Qt::Vertical, r - 1, r - 1);
  } else {
    const QModelIndex i = index(r - 1, c - 1);
    emit dataChanged(i, i);
  }
}

// A flat table of the grid minus its fixed row; for example, 2 grid rows give 1.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ - 1; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - 1; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row() + 1, c = index.column() + 1;
  if (!contains(r, c)) return {};
  switch (role) {
    case Qt::DisplayRole:
      return text(r, c);
    case Qt::BackgroundRole: {
      const QColor color = backColor(r, c);
      // An empty variant, not an invalid colour, lets the view paint with its default.
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::ForegroundRole: {
      const QColor color = foreColor(r, c);
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::DecorationRole: {
      const Style* s = style(r, c);
      return s && !s->picture.isNull() ? QVariant(s->picture) : QVariant();
    }
    case PictureAlignmentRole:
      return pictureAlignment(r, c);
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Horizontal section s is caption cell (0, s + 1); vertical section s is row-number cell (s + 1,
  // 0).
  const int r = orientation == Qt::Horizontal ? 0 : section + 1;
  const int c = orientation == Qt::Horizontal ? section + 1 : 0;
  if (!contains(r, c)) return {};
  switch (role) {
    case Qt::DisplayRole:
      return text(r, c);
    case Qt::ToolTipRole:
      // Captions are often wider than their columns.
      return orientation == Qt::Horizontal && !text(r, c).isEmpty() ? QVariant(text(r, c)) : QVariant();
    case Qt::ForegroundRole:
      return fixedFore_.isValid() ? QVariant(fixedFore_) : QVariant();
    default:
      return {};
  }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  // Without Qt::ItemIsEditable the view never opens an editor of its own.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace platform
