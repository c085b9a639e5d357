// The main window's page: the tabs of a new document, the first tab laid
// out, relayout on resize and the scroll position kept per tab.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>

#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "platform/twips.h"

namespace {

using engine::ElementIndex;

TEST(Form1Page, NewDocumentShowsItsTabsAndFirstPage) {
  Form1 w;
  w.resize(1000, 700);
  w.show();
  // The first activation may open "Реестр 1" left by another test and build
  // the page anew: let it happen before widgets are looked at.
  QCoreApplication::processEvents();
  engine::FormEngine& e = w.Engine();
  ASSERT_NE(e.TS1, nullptr);
  ASSERT_EQ(e.TS1->count(), 13);
  EXPECT_EQ(e.TS1->tabText(0), QStringLiteral("Титульный"));
  EXPECT_EQ(e.TS1->tabText(12), QStringLiteral("Индивидуальная - вариант II"));
  EXPECT_EQ(e.TS1->currentIndex(), 0);
  EXPECT_EQ(e.state.sRazdCur, QStringLiteral("Титульный"));
  // The first row of the title page is shown with its caption.
  auto* caption = qobject_cast<QLabel*>(e.Элемент(ElementIndex(1, 0), engine::kRoleCaption));
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->isVisible());
  EXPECT_EQ(caption->text(), QStringLiteral("Настройки для создания ZIP-архива электронного документа по схеме STD_Cadastral_Cost.xsd"));

  // A resize lays the page out again: the grid takes the new full width.
  auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(ElementIndex(1, e.НомерЗакладки(QStringLiteral("XMLДопФайлы"))), 0));
  ASSERT_NE(grid, nullptr);
  w.resize(1200, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->width(), platform::twipsToPixels(e.Frame1->width() * 15 - 200));
  EXPECT_GT(e.Frame1->width(), 1000);
}

TEST(Form1Page, EachTabKeepsItsScrollPosition) {
  Form1 w;
  w.resize(900, 500);
  w.show();
  engine::FormEngine& e = w.Engine();
  ASSERT_GT(e.VS1->maximum(), 2);
  e.VS1->setValue(2);
  e.TS1->setCurrentIndex(1);  // "Настройки", entered at its top
  EXPECT_EQ(e.VS1->value(), 0);
  e.TS1->setCurrentIndex(0);
  EXPECT_EQ(e.VS1->value(), 2);
  // The first two rows of the title page are scrolled off.
  EXPECT_FALSE(e.Элемент(ElementIndex(1, 1), engine::kRoleCaption)->isVisible());
  EXPECT_TRUE(e.Элемент(ElementIndex(1, 2), engine::kRoleCaption)->isVisible());
}

}  // namespace
