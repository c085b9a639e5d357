#pragma once
// The grid of every table field, in the old flex grid's words: Rows and Cols
// count the fixed row 0 (captions) and the fixed column 0 (row numbers), which
// are ordinary cells of TextMatrix shown as the two headers; widths and
// positions are in twips; Row/Col is the current cell and RowSel/ColSel the far
// corner of the selected block.
//
// Moving the current cell, by mouse, keys or code, raises the old events in
// the old order: LeaveCell while Row and Col still name the cell being left,
// then RowColChange and EnterCell, then SelChange when the selected block
// changed. Scroll follows any change of TopRow or of the horizontal position;
// a move that has to scroll its new cell into view scrolls before RowColChange,
// so that the editor which EnterCell places over the cell is not hidden by it.
//
// Cell editors float over the current cell as children of viewport(); place
// them with cellRect() (pixels of the viewport) or with CellLeft/CellTop/
// CellWidth/CellHeight (twips within the grid).
#include <QColor>
#include <QPixmap>
#include <QFont>
#include <QTableView>
#include <vector>

#include "platform/grid/grid_model.h"
#include "platform/twips.h"

namespace platform {

class FlexGrid : public QTableView {
  Q_OBJECT

 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  GridModel* gridModel() const { return model_; }

  // Counts, the fixed row and column included; at least 1 each. A new grid has
  // 2 rows and 2 columns. Shrinking drops the cells beyond the new count and
  // pulls Row/Col and RowSel/ColSel back inside quietly.
  int Rows() const { return model_->rows(); }
  bool setRows(int n);
  int Cols() const { return model_->cols(); }
  bool setCols(int n);
  int FixedRows() const { return 1; }
  int FixedCols() const { return 1; }

  // Texts. A cell the grid lacks reads "" and refuses a write (false).
  QString TextMatrix(int r, int c) const { return model_->text(r, c); }
  bool setTextMatrix(int r, int c, const QString& text) { return model_->setText(r, c, text); }
  // Cell i is TextMatrix(i / Cols, i % Cols).
  QString TextArray(int i) const;
  bool setTextArray(int i, const QString& text);
  // The text of the current cell.
  QString Text() const { return TextMatrix(row_, col_); }
  bool setText(const QString& text) { return setTextMatrix(row_, col_, text); }
  // Empties every text, colour and picture; counts, widths and the current cell stay.
  void Clear();

  // Rows. AddItem inserts a row before index (appends with -1) holding the
  // tab-separated texts of item from column 0 on. RemoveItem refuses to remove
  // the last data row, as the old grid did. The block forms insert or remove n
  // rows at once. None of them moves Row or Col (only pulls them inside).
  bool AddItem(const QString& item, int index = -1);
  bool RemoveItem(int index);
  bool insertRowsAt(int r, int n);
  bool removeRowsAt(int r, int n);

  // Current cell and the far corner of the selection. Row and Col may name a
  // fixed cell (0). Setting Row or Col collapses the selection to the new
  // current cell and scrolls it into view; a value outside the grid is refused.
  int Row() const { return row_; }
  bool setRow(int r);
  int Col() const { return col_; }
  bool setCol(int c);
  int RowSel() const { return rowSel_; }
  bool setRowSel(int r);
  int ColSel() const { return colSel_; }
  bool setColSel(int c);
  // First data row and column shown.
  int TopRow() const;
  bool setTopRow(int r);
  int LeftCol() const;
  bool setLeftCol(int c);

  // Geometry in twips (15 a pixel). Width 0 hides a column; a negative width
  // gives the default. Column 0 is the row-number header, row 0 the caption
  // header; its height grows to the lines of its longest wrapped caption (up
  // to three), setting it sets its one-line height. Data rows all have one
  // height, so setting any data row's height sets them all.
  int ColWidth(int c) const;
  bool setColWidth(int c, int twips);
  int RowHeight(int r) const;
  bool setRowHeight(int r, int twips);
  int Width() const;
  int Height() const;
  // The current cell within the grid.
  int CellLeft() const { return cellGridRect(row_, col_).x() * kTwipsPerPixel; }
  int CellTop() const { return cellGridRect(row_, col_).y() * kTwipsPerPixel; }
  int CellWidth() const { return cellGridRect(row_, col_).width() * kTwipsPerPixel; }
  int CellHeight() const { return cellGridRect(row_, col_).height() * kTwipsPerPixel; }
  // A cell in pixels of the viewport, where the floating editors live.
  QRect cellRect(int r, int c) const;
  QRect cellRect() const { return cellRect(row_, col_); }

  // Colours and pictures of the current cell, or of any cell. An invalid
  // colour or a null picture is the grid's default. The picture alignment uses
  // the old codes (6..8 right, 7 right and vertically centred; else left).
  QColor CellBackColor() const { return model_->backColor(row_, col_); }
  void setCellBackColor(const QColor& color) { model_->setBackColor(row_, col_, color); }
  QColor CellBackColor(int r, int c) const { return model_->backColor(r, c); }
  void setCellBackColor(int r, int c, const QColor& color) { model_->setBackColor(r, c, color); }
  QColor CellForeColor() const { return model_->foreColor(row_, col_); }
  void setCellForeColor(const QColor& color) { model_->setForeColor(row_, col_, color); }
  QColor CellForeColor(int r, int c) const { return model_->foreColor(r, c); }
  void setCellForeColor(int r, int c, const QColor& color) { model_->setForeColor(r, c, color); }
  QPixmap CellPicture() const { return model_->picture(row_, col_); }
  void setCellPicture(const QPixmap& picture) { model_->setPicture(row_, col_, picture); }
  QPixmap CellPicture(int r, int c) const { return model_->picture(r, c); }
  void setCellPicture(int r, int c, const QPixmap& picture) { model_->setPicture(r, c, picture); }
  int CellPictureAlignment() const { return model_->pictureAlignment(row_, col_); }
  void setCellPictureAlignment(int alignment) { model_->setPictureAlignment(row_, col_, alignment); }
  void setCellPictureAlignment(int r, int c, int alignment) { model_->setPictureAlignment(r, c, alignment); }
  // Background of the ordinary cells, and text colour of the fixed cells.
  QColor BackColor() const;
  void setBackColor(const QColor& color);
  QColor ForeColorFixed() const { return model_->fixedForeColor(); }
  void setForeColorFixed(const QColor& color) { model_->setFixedForeColor(color); }

  // Off: nothing is painted and the cells send the view no notice while a
  // caller fills the grid; on again: one refresh. The grid's own events are
  // raised either way.
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);

  // The whole data area (the corner button and Ctrl+A end here).
  void selectAll() override;
  // Typing never searches the grid.
  void keyboardSearch(const QString&) override {}

 signals:
  void LeaveCell();
  void RowColChange();
  void EnterCell();
  void SelChange();
  void Scroll();
  void Click();
  void DblClick();
  void GotFocus();
  // Windows key code and shift bits (see key_codes.h); setting KeyCode to 0
  // consumes the key, another code makes the grid act on that key instead.
  void KeyDown(int& KeyCode, int Shift);
  // A character typed on the grid itself (no cell editor open): a receiver may
  // open the current cell's editor and name it, and the key goes on there.
  void TypedKey(QWidget*& editor);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The one way the current cell and the selection change.
  void moveTo(int r, int c, int rowSel, int colSel, bool scroll);
  void setSelEnd(int rowSel, int colSel);
  // Keeps Row/Col and RowSel/ColSel inside the grid after its counts changed.
  void clampQuietly();
  // Shows our current cell and selection in the view (later, while Redraw is off).
  void syncView();
  void requestSync();
  void scrollToCell(int r, int c);
  bool navigate(int keyCode, int shift);
  int visibleCol(int from, int step) const;
  int visibleRowCount() const;
  QRect cellGridRect(int r, int c) const;
  void headerPressed(Qt::Orientation orientation, int section);
  // The caption row: as high as its longest wrapped caption, at least captionLeast_.
  void fitCaptionHeight();

  // The lines of each column's caption as last shaped, with the text, width
  // and font they were shaped for: a column is shaped again only when one of
  // them changed, so setting the columns one by one stays linear.
  struct CaptionFit {
    QString text;
    int width = -2;  // pixels; -1 for a hidden column
    int lines = 1;
  };
  std::vector<CaptionFit> captionFits_;
  QFont captionFont_;

  GridModel* model_;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int col0Width_;   // pixels of the row-number column
  int captionLeast_;  // pixels: the caption row's height for one line (RowHeight(0) can raise it)
  bool redraw_ = true;
  bool syncPending_ = false;
  bool mouseSelecting_ = false;  // a left button press in the cells is held
  bool clickPending_ = false;    // a press whose release raises Click
};

}  // namespace platform
