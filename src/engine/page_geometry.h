#pragma once
// The arithmetic of a page, in twips, shared by the page builder and the page
// layout. The page widgets live in the host's central area, below the
// toolbar and above the status bar, so every top and height here is taken
// relative to that area: the tab strip's top 520 and height loss 945 of a
// whole window (which held the toolbar, 420 high, and the status bar, 325
// high) become 100 and 200. Widths are unchanged.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/descriptor_tables.h"

class QGroupBox;
class QWheelEvent;
class QWidget;

namespace engine {

class FormEngine;

namespace page {

inline constexpr double kMargin = 100;        // left edge of captions and grids; also taken twice off each column
inline constexpr double kFirstTop = 300;      // top of the first shown row
inline constexpr double kRowGap = 100;        // gap below every row
inline constexpr double kLine = 315;          // one line of the height-in-lines column
inline constexpr double kHintGap = 50;        // between a control and its hint
inline constexpr double kSplit = 0.5;         // share of the frame width given to the captions
inline constexpr double kBrowseWidth = 975;   // a browse button
inline constexpr double kDateMaxWidth = 1335; // widest date or time picker

inline constexpr double kStripLeft = 100;
inline constexpr double kStripTop = 100;         // 520 below the old toolbar
inline constexpr double kStripWidthLoss = 200;
inline constexpr double kStripHeightLoss = 200;  // 945 with the old toolbar and status bar
inline constexpr double kFrameLeft = 200;
inline constexpr double kFrameBelowStrip = 380;  // the row of tabs above the frame
inline constexpr double kFrameWidthLoss = 775;   // room for the scroll bars at the right
inline constexpr double kFrameHeightLoss = 475;
inline constexpr double kScrollGap = 60;
inline constexpr double kScrollTopGap = 80;
inline constexpr double kScrollWidth = 275;

// Where the page widgets go in a central area of areaWidth x areaHeight;
// the spinner keeps its own height under the scroll bar.
struct PageFrames {
  QRectF strip;  // the tab strip with its pages (the row of tabs stands at its top)
  QRectF frame;  // Frame1
  QRectF scroll; // VS1
  QRectF spinner;  // VSFg
};
inline PageFrames FramesOf(double areaWidth, double areaHeight, double spinnerHeight) {
  PageFrames p;
  p.strip = QRectF(kStripLeft, kStripTop, areaWidth - kStripWidthLoss, areaHeight - kStripHeightLoss);
  p.frame = QRectF(kFrameLeft, p.strip.top() + kFrameBelowStrip, areaWidth - kFrameWidthLoss,
                   p.strip.height() - kFrameHeightLoss);
  p.scroll = QRectF(p.frame.left() + p.frame.width() + kScrollGap, p.frame.top() + kScrollTopGap, kScrollWidth,
                    p.frame.height() - kScrollTopGap - spinnerHeight);
  p.spinner = QRectF(p.scroll.left(), p.scroll.top() + p.scroll.height(), p.scroll.width(), spinnerHeight);
  return p;
}

// The lines of a field that fit on a frame of frameHeight below the first
// row's top, with the gap below it; at least one.
inline int LinesFitting(double frameHeight) {
  return std::max(1, static_cast<int>(std::floor((frameHeight - kFirstTop - kRowGap) / kLine)));
}

// The columns of a row, from the frame's width.
struct RowColumns {
  double captionWidth;  // caption label
  double controlLeft;   // left of the value control
  double controlWidth;  // value control and hint
  double fullWidth;     // grids and untitled headings
};
inline RowColumns ColumnsOf(double frameWidth) {
  return {frameWidth * kSplit - 2 * kMargin, frameWidth * kSplit + kMargin, frameWidth * (1 - kSplit) - 2 * kMargin,
          frameWidth - 2 * kMargin};
}

// The full row width of a central area of the given width: the grid width
// basis of the page builder.
inline double PageFullWidth(double areaWidth) { return ColumnsOf(areaWidth - kFrameWidthLoss).fullWidth; }

// Twips of a grid column of `percent` of `basis`, halves to even.
inline int ColumnTwips(int percent, double basis) { return static_cast<int>(std::nearbyint(percent * basis / 100)); }

// Lines a text of textWidth takes in a column of `width`: the whole quotient
// of the two (each rounded, halves to even) plus one. A column narrower than
// one twip (a very narrow window) counts one line rather than divide by zero.
inline int CountLines(double textWidth, double width) {
  const double w = std::nearbyint(width);
  if (w < 1) return 1;
  return static_cast<int>(std::floor(std::nearbyint(textWidth) / w)) + 1;
}

// The kinds whose text box has a browse button beside it.
inline const QStringList kBrowseKinds = {QStringLiteral("Обзор"), QStringLiteral("Шрифт"), QStringLiteral("Цвет"),
                                         QStringLiteral("Исправить"), QStringLiteral("ИсправитьОКАТО")};

// The dynamic property that holds a combo field's maximum length (-1: none).
inline constexpr char kTagProperty[] = "Tag";

// The text colour of a grid's captions and row numbers: greyed while its
// instance is absent.
QColor FixedTextColour(bool present);

// The column rows of a grid's table that have grid columns, in grid column order.
std::vector<ColumnDescriptor*> GridColumns(FormEngine& engine, const QString& tableKey);

// Whether the check box of setting `key` (instance 1) exists and is ticked.
bool SettingTicked(FormEngine& engine, const QString& key);
// Whether the column-width setting "МПШиринаГраф" is ticked, in the engine the
// host names for it (the engine's own by default); off when it cannot be read.
bool KeepColumnWidths(FormEngine& engine);
// Whether the field kind has a browse button: the common browse kinds and the
// host's chooser kinds.
bool HasBrowseButton(const FormEngine& engine, const QString& kind);

// The page frame Frame1 (page_navigation.cpp): Tab stays within the page and
// a wheel no control takes turns VS1.
QGroupBox* NewPageFrame(FormEngine& engine, QWidget* parent);
// The element index of the field control w is, or lies in (a grid's cell
// editor); kNoElement outside the fields of the page.
int FieldElementOf(FormEngine& engine, QWidget* w);
// Turns VS1 as the wheel event would turn it under the mouse; true when done.
bool TurnPageByWheel(FormEngine& engine, const QWheelEvent* event);

}  // namespace page
}  // namespace engine
