// A message of many lines (the findings of an export on a full disk) stays
// on the screen with its button: its text scrolls, every line still there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "platform/ui.h"

namespace {

// Ui::error blocks in a modal loop, so a timer polling every 10 ms inspects the box from inside
// that loop and then presses its button to let the call return.
TEST(LongMessage, FitsTheScreenAndScrolls) {
  const struct Case {
    int lines;
    // Three lines must show as a plain box; two hundred lines must be moved into a scroll area.
    bool scrolls;
  } cases[] = {{3, false}, {200, true}};
  for (const Case& c : cases) {
    QStringList lines;
    for (int i = 1; i <= c.lines; ++i)
      lines << QStringLiteral("Ошибка: %1. Файл \"Реестр %1.xml\" не записан: на диске нет места.").arg(i);
    const QString text = lines.join(u'\n');
    bool seen = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      // The timer stops before the checks so the box is inspected once.
      look.stop();
      seen = true;
      const QRect screen = box->screen()->availableGeometry();
      EXPECT_TRUE(screen.contains(box->frameGeometry())) << c.lines;
      QPushButton* ok = nullptr;
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("ОК")) ok = b;
      ASSERT_NE(ok, nullptr);
      // The button's corner is mapped to global coordinates so its rectangle can be compared with
      // the screen's.
      EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << c.lines;
      auto* scroll = box->findChild<QScrollArea*>();
      EXPECT_EQ(scroll != nullptr, c.scrolls) << c.lines;
      if (scroll) {
        auto* label = qobject_cast<QLabel*>(scroll->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_LE(scroll->height(), screen.height());
      }
      // Clicking closes the box and lets Ui::error return.
      ok->click();
    });
    look.start();
    platform::Ui::error(text);
    // If seen is still false, the box never appeared as the active modal widget.
    EXPECT_TRUE(seen) << c.lines;
  }
}

}  // namespace
