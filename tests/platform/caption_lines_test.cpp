// Column captions wrap within their column, are cut at their end only, and the
// caption row grows to the longest of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>

#include "platform/grid/caption_lines.h"
#include "platform/grid/flex_grid.h"

namespace {

using platform::CaptionLines;

// Two long captions. The first fits within ten one-word lines, while the second needs more than
// three lines in a one-word column.
const QString kNumber = QStringLiteral("! Кадастровый номер объекта недвижимости");
const QString kIndex = QStringLiteral("! Значение удельного показателя кадастровой стоимости (руб/м2)");

TEST(CaptionLines, WrapWithinTheColumnAndCutOnlyAtTheEnd) {
  const QFont font = QApplication::font();
  const QFontMetrics fm(font);
  // A column just two pixels wider than the longest word, so each line holds one word or two short
  // ones.
  const int wordWide = fm.horizontalAdvance(QStringLiteral("недвижимости")) + 2;
  struct Case {
    QString text;
    int width;
    int maxLines;
    bool cut;  // the caption does not fit: its last line ends in "…"
  };
  const std::vector<Case> cases = {
      {kNumber, 2000, 3, false},                                       // one line
      {kNumber, wordWide, 10, false},                                  // a word or two a line
      {kIndex, wordWide, 3, true},                                     // longer than three lines
      {QStringLiteral("Площадь"), fm.horizontalAdvance("Пло"), 10, false},  // a word wider than the column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
    const QStringList lines = CaptionLines(c.text, font, c.width, c.maxLines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LE(lines.size(), c.maxLines);
    EXPECT_EQ(lines.first().at(0), c.text.at(0)) << "the start is never cut";
    for (const QString& line : lines) {
      // The pixel bound is only checked for columns wider than one pixel.
      if (c.width > 1) {
        EXPECT_LE(fm.horizontalAdvance(line), c.width) << line.toStdString();
      }
    }
    // Spaces are removed before comparing, since a break between lines may drop or move a space.
    const QString joined = lines.join(QString()).remove(u' ');
    EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.cut);
    if (c.cut) {
      // A cut caption, once its trailing ellipsis is chopped off, must still be a prefix of the
      // original.
      EXPECT_TRUE(QString(c.text).remove(u' ').startsWith(joined.chopped(1)));
    } else {
      EXPECT_EQ(joined, QString(c.text).remove(u' '));
    }
  }
  // Empty text and a zero width both give no lines.
  EXPECT_TRUE(CaptionLines(QString(), font, 100, 3).isEmpty());
  EXPECT_TRUE(CaptionLines(kNumber, font, 0, 3).isEmpty()) << "a hidden column";
}

TEST(CaptionLines, CaptionRowGrowsToTheLongestCaption) {
  platform::FlexGrid grid;
  grid.resize(600, 200);
  grid.setCols(3);
  // Widths are set in twips at 15 to a pixel, so 400 * 15 is a 400-pixel column.
  grid.setColWidth(1, 400 * 15);
  grid.setColWidth(2, 150 * 15);
  // The row-0 height before any caption is set: the one-line height the row must come back to.
  const int oneLine = grid.RowHeight(0);
  grid.setTextMatrix(0, 1, kNumber);
  grid.setTextMatrix(0, 2, QStringLiteral("Примечание"));
  EXPECT_EQ(grid.RowHeight(0), oneLine) << "wide columns: one line";

  // Twenty pixels over the longest word: the long caption now takes several lines and the caption
  // row grows.
  const int narrow = QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("недвижимости")) + 20;
  grid.setColWidth(1, narrow * 15);
  EXPECT_GT(grid.RowHeight(0), oneLine);
  // The full caption is the tooltip of header section 0, which is grid column 1 because column 0
  // is fixed.
  EXPECT_EQ(grid.gridModel()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), kNumber);

  grid.setColWidth(1, 400 * 15);
  EXPECT_EQ(grid.RowHeight(0), oneLine) << "shrinks back";
}

TEST(CaptionLines, CaptionsKeepTheGridsCaptionColour) {
  platform::FlexGrid grid;
  grid.resize(300, 100);
  grid.setCols(2);
  grid.setColWidth(1, 200 * 15);
  grid.setTextMatrix(0, 1, QStringLiteral("ШШШШШШ"));
  grid.setForeColorFixed(Qt::red);  // as an absent instance greys them
  grid.show();
  QApplication::processEvents();
  // The header is grabbed as an image and searched for any strongly red pixel. Finding one shows
  // the caption was drawn in the fixed fore colour.
  const QImage header = grid.horizontalHeader()->grab().toImage();
  bool red = false;
  for (int y = 0; y < header.height() && !red; ++y)
    for (int x = 0; x < header.width() && !red; ++x) {
      const QColor c = header.pixelColor(x, y);
      red = c.red() > 200 && c.green() < 90 && c.blue() < 90;
    }
  EXPECT_TRUE(red);
}

}  // namespace
