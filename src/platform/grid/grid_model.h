#pragma once
// The cells of one grid: every text of Rows × Cols in one contiguous vector,
// row by row, and the rarely used colours and pictures in a sparse map, so a
// grid of 100 000 rows costs little more than its texts.
//
// Row 0 (captions) and column 0 (row numbers) are ordinary cells here. Towards
// the view the model shows only the data cells (grid row r, column c is model
// row r - 1, column c - 1); row 0 and column 0 are its header data.
#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <unordered_map>
#include <vector>

namespace platform {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // A role for the picture's alignment code (the old grid's codes: 0..2 left,
  // 3..5 centre, 6..8 right).
  static constexpr int PictureAlignmentRole = Qt::UserRole + 1;

  explicit GridModel(QObject* parent = nullptr);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // Changes the counts, keeping the texts and styles of the cells that remain.
  // At least one row and one column (the fixed ones) always stay.
  void setRows(int n);
  void setCols(int n);

  bool contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }
  // "" for a cell the grid does not have.
  const QString& text(int r, int c) const;
  // False (and nothing written) for a cell the grid does not have.
  bool setText(int r, int c, const QString& text);
  // Empties every text, colour and picture; the counts stay.
  void clear();

  // Inserts n empty rows before grid row r (1 .. rows); the rows from r on move
  // down with their texts and styles.
  bool insertGridRows(int r, int n);
  // Removes n grid rows from row r on (data rows only); the rows below move up.
  bool removeGridRows(int r, int n);

  // Cell styles; an invalid colour or a null picture means the grid's default.
  QColor backColor(int r, int c) const;
  QColor foreColor(int r, int c) const;
  QPixmap picture(int r, int c) const;
  int pictureAlignment(int r, int c) const;
  bool setBackColor(int r, int c, const QColor& color);
  bool setForeColor(int r, int c, const QColor& color);
  bool setPicture(int r, int c, const QPixmap& picture);
  bool setPictureAlignment(int r, int c, int alignment);

  // Text colour of the fixed cells (captions and row numbers); invalid: the style's.
  QColor fixedForeColor() const { return fixedFore_; }
  void setFixedForeColor(const QColor& color);

  // While notifications are off, cell changes send no signal to the view; turning
  // them on again refreshes everything once. Row and column count changes are
  // always announced, the view could not follow them otherwise.
  void setNotify(bool on);
  bool notify() const { return notify_; }

  // QAbstractTableModel, in view coordinates (data cells only).
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Style {
    QColor back;
    QColor fore;
    QPixmap picture;
    int pictureAlignment = 0;
    bool empty() const { return !back.isValid() && !fore.isValid() && picture.isNull() && pictureAlignment == 0; }
  };
  static quint64 key(int r, int c) { return (quint64(quint32(r)) << 32) | quint32(c); }
  const Style* style(int r, int c) const;
  // Sets one member of a cell's style; a style left with nothing in it is dropped.
  template <class T>
  bool setStyle(int r, int c, T Style::*member, const T& value);
  void dropStyleIfEmpty(int r, int c);
  void cellChanged(int r, int c);

  int rows_ = 2;
  int cols_ = 2;
  std::vector<QString> texts_;  // rows_ × cols_, row by row
  std::unordered_map<quint64, Style> styles_;
  QColor fixedFore_;
  bool notify_ = true;
};

}  // namespace platform
