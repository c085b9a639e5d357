// Dialogs belong to the window that asks; a long status text never widens
// its window; a combo's list shows its entries whole and opens on the value.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include "common/scripted_ui.h"
#include "platform/list_combo.h"
#include "platform/status_label.h"
#include "platform/ui.h"

namespace {

using platform::Ui;
using testing_ui::ScriptedUi;

TEST(DialogOwner, TheAskingWindowOwnsItsDialogs) {
  QWidget main, editor;
  auto* control = new QWidget(&editor);  // a control asks for its window
  // The main window is the default owner for dialogs asked with no window.
  Ui::setParentWidget(&main);
  ScriptedUi ui;
  // The script answers in order: five messages, one input and one file request. Each recorded
  // request keeps the owner it was shown with.
  ui.expectMessage("без владельца").expectMessage("своего окна").expectInput(QString()).expectFile({});
  ui.expectMessage("окно вложенного").expectMessage("снова редактор").expectMessage("снова главное");
  Ui::error("без владельца");
  // A control given as owner is replaced by its top-level window, the editor.
  Ui::question(control, "своего окна");
  Ui::input(&editor, "Найти:");
  platform::FileRequest chooser;
  chooser.owner = control;
  // The file request's owner is also a control, and it is also raised to the editor.
  Ui::file(chooser);
  QDialog nested;
  {
    // AskingWindow scopes nest. While one lives, ownerless dialogs belong to its window; once it
    // is destroyed, the enclosing scope or else the default owner applies again.
    const Ui::AskingWindow asking(&editor);
    {
      const Ui::AskingWindow inner(&nested);
      Ui::info("окно вложенного");
    }
    Ui::info("снова редактор");
  }
  Ui::info("снова главное");
  // The error, the question and the three infos make five messages; the input and file requests
  // are recorded apart.
  ASSERT_EQ(ui.messages.size(), 5u);
  EXPECT_EQ(ui.messages[0].owner, &main);
  EXPECT_EQ(ui.messages[1].owner, &editor);
  EXPECT_EQ(ui.inputRequests.at(0).owner, &editor);
  EXPECT_EQ(ui.fileRequests.at(0).owner, &editor);
  EXPECT_EQ(ui.messages[2].owner, &nested);
  EXPECT_EQ(ui.messages[3].owner, &editor);
  EXPECT_EQ(ui.messages[4].owner, &main);
  // The default owner is global state, so it is reset before main goes out of scope at the end of
  // the test.
  Ui::setParentWidget(nullptr);
}

TEST(StatusLabel, ALongTextNeverWidensTheWindow) {
  QMainWindow w;
  auto* panel = new platform::StatusLabel(w.statusBar());
  w.statusBar()->addWidget(panel, 1);
  w.resize(640, 400);
  w.show();
  QApplication::processEvents();
  QStringList paths;
  // Sixty long paths joined by commas make a text far wider than the 640-pixel window.
  for (int i = 0; i < 60; ++i) paths << QStringLiteral("/home/user/Архив/Протокол формирования ZIP %1.txt").arg(i);
  panel->setText(QStringLiteral("Архив создан: ") + paths.join(QStringLiteral(", ")));
  QApplication::processEvents();
  // Neither the window width, its minimum size hint nor the status bar height may follow the text.
  EXPECT_EQ(w.width(), 640);
  EXPECT_LE(w.minimumSizeHint().width(), 640);
  EXPECT_EQ(w.statusBar()->height(), w.statusBar()->sizeHint().height());
  panel->setText(paths.join(QLatin1Char('\n')));  // several lines stay one line high
  QApplication::processEvents();
  EXPECT_LT(panel->sizeHint().height(), 2 * panel->fontMetrics().height());
}

TEST(ListCombo, TheValueIsFoundInEachFormTheListShows) {
  platform::ListCombo combo;
  combo.addItems({QStringLiteral("055 - Квадратный метр"), QStringLiteral("Квадратный сантиметр (051)"),
                  QStringLiteral("Гектар"), QStringLiteral("059")});
  struct Case {
    const char* value;
    int item;
  };
  // A value matches an item given whole, by its code alone or by its name alone, whether the code
  // comes before the name or after it in parentheses. Surrounding spaces are ignored. A partial
  // name, a partial code or empty text gives -1.
  const Case cases[] = {{"055 - Квадратный метр", 0}, {"055", 0}, {"Квадратный метр", 0}, {"051", 1},
                        {"Квадратный сантиметр", 1}, {"Гектар", 2},           {" 059 ", 3},
                        {"Квадратный", -1},          {"", -1},                 {"05", -1}};
  for (const Case& c : cases) EXPECT_EQ(combo.ItemOfValue(QString::fromUtf8(c.value)), c.item) << c.value;
}

TEST(ListCombo, TheListShowsEveryEntryWholeAndOpensOnTheValue) {
  QWidget window;
  auto* combo = new platform::ListCombo(&window);
  combo->setEditable(true);
  combo->setGeometry(10, 10, 60, 24);  // a narrow grid column
  QStringList items;
  for (int i = 0; i < 30; ++i) items << QStringLiteral("Единица измерения номер %1").arg(i);
  items << QStringLiteral("Квадратный метр") << QStringLiteral("Квадратный сантиметр");
  combo->addItems(items);
  // No item is chosen; only the edit text names an entry, the last one.
  combo->setCurrentIndex(-1);
  combo->setEditText(QStringLiteral("Квадратный сантиметр"));
  window.show();
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  // The popup is wider than the 60-pixel combo: at least as wide as a long entry.
  EXPECT_GE(list->width(), list->fontMetrics().horizontalAdvance(QStringLiteral("Единица измерения номер 10")));
  EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(QStringLiteral("Квадратный сантиметр")));
  // The list opens with the edit text's entry current: 30 numbered entries and one other come
  // before it, so it is row 31.
  EXPECT_EQ(list->currentIndex().row(), 31);
  EXPECT_EQ(combo->currentIndex(), -1);  // opening chooses nothing
  EXPECT_EQ(combo->currentText(), QStringLiteral("Квадратный сантиметр"));
  combo->hidePopup();
}

}  // namespace
