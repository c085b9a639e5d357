// The XML editor showing a big text in its lean read view: caret, selection
// and the line counter by keys and clicks, find, the check list, copy, save
// of an unchanged text, and the switch to the edit box on the first edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <random>

#include "common/scripted_ui.h"
#include "common/typing.h"
#include "platform/ansi_text.h"
#include "xmltools/frm_editor.h"
#include "xmltools/large_text_view.h"
#include "editor_support.h"
#include "xsd_support.h"

namespace {

using platform::MsgAnswer;
using testing_ui::ScriptedUi;
using xmltools::LargeTextView;

// Sets the big-text size to 8 for every test, so each text opens in the read view.
// SetLargeTextSize returns the size it replaces, and TearDown puts that size back so later suites
// see the usual threshold.
class LargeText : public ::testing::Test {
 protected:
  // Every text of these tests counts as big.
  void SetUp() override { before_ = frmEditor::SetLargeTextSize(8); }
  void TearDown() override { frmEditor::SetLargeTextSize(before_); }

  // An editor loaded as the export opens it, shown and active, so that keys
  // go where a user's keys go.
  static std::unique_ptr<frmEditor> Shown(const QString& text) {
    // The editor is loaded as the export opens it and then shown and made active. Without the
    // active window, QTest key clicks sent to the focus widget would not reach the view.
    auto e = NewEditor(text);
    e->show();
    e->activateWindow();
    (void)QTest::qWaitForWindowActive(e.get());
    return e;
  }
  // The middle of a character cell of the view (0-based line and column).
  static QPoint Cell(LargeTextView* v, int line, int column) {
    // The column width is the advance of a space, so this takes the view's font to be fixed-pitch.
    // Both coordinates start 4 pixels in. x lands a quarter of a cell past the column's left edge
    // and y at mid-line: with cw 8 and lh 16, Cell(v, 2, 1) is (14, 44).
    const double cw = QFontMetricsF(v->font()).horizontalAdvance(QLatin1Char(' '));
    const int lh = QFontMetrics(v->font()).lineSpacing();
    return QPoint(4 + static_cast<int>(column * cw + cw / 4), 4 + line * lh + lh / 2);
  }

 private:
  qsizetype before_ = 0;
};

TEST_F(LargeText, CaretSelectionAndLineCounterByKeysAndClicks) {
  const QString text = QStringLiteral("<a>\n\tb\nccc\n</a>");
  auto e = Shown(text);
  LargeTextView* v = e->LargeView();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(e->Text1()->isVisible());
  // The text is held once: the view shares the editor's own.
  EXPECT_EQ(v->text().constData(), e->txt.constData());
  EXPECT_TRUE(e->Text1()->document()->isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), v);
  EXPECT_EQ(e->StatusText(), QStringLiteral("Строка 4"));  // the caret stands after the text
  EXPECT_EQ(v->position(), text.size());
  // These return closures rather than acting at once, so the step table can be built first and run
  // in order later.
  auto key = [v](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [=] { QTest::keyClick(v, static_cast<Qt::Key>(k), m); };
  };
  auto click = [v](int line, int column, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [=] { QTest::mouseClick(v->viewport(), Qt::LeftButton, m, Cell(v, line, column)); };
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    int anchor;
    int position;
    const char* status;
  };
  // The steps are cumulative: each starts from the caret and selection the previous one left. For
  // example, PageUp from 15 (column 4 of "</a>") stops at 3 because "<a>" has only 3 characters.
  // Shift+PageDown then goes back to column 4, giving 15. The tab click at column 3 falls in the
  // tab's right part, so the caret lands after it at 5. The drag runs from Cell(0,1) = 1 to
  // Cell(3,2) = 11 + 2 = 13.
  const Step steps[] = {
      {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier), 0, 0, "Строка 1"},
      {"Down", key(Qt::Key_Down), 4, 4, "Строка 2"},
      {"End", key(Qt::Key_End), 6, 6, "Строка 2"},
      // The column after the tab and "b" is past the end of "ccc".
      {"Shift+Down", key(Qt::Key_Down, Qt::ShiftModifier), 6, 10, "Строка 3"},
      {"Left ends the selection at its start", key(Qt::Key_Left), 6, 6, "Строка 2"},
      {"Shift+Home", key(Qt::Key_Home, Qt::ShiftModifier), 6, 4, "Строка 2"},
      {"Ctrl+End", key(Qt::Key_End, Qt::ControlModifier), 15, 15, "Строка 4"},
      // Pages keep the column of the first move, as far as a line reaches.
      {"PageUp", key(Qt::Key_PageUp), 3, 3, "Строка 1"},
      {"Shift+PageDown", key(Qt::Key_PageDown, Qt::ShiftModifier), 3, 15, "Строка 4"},
      {"Shift+Ctrl+Home", key(Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier), 3, 0, "Строка 1"},
      {"click", click(2, 1), 8, 8, "Строка 3"},
      // A click on the right part of a tab's width goes after the tab.
      {"click on a tab", click(1, 3), 5, 5, "Строка 2"},
      {"Shift+click", click(2, 1, Qt::ShiftModifier), 5, 8, "Строка 3"},
      {"Ctrl+A", key(Qt::Key_A, Qt::ControlModifier), 0, 15, "Строка 4"},
      {"drag", [v] {
         QTest::mousePress(v->viewport(), Qt::LeftButton, {}, Cell(v, 0, 1));
         QTest::mouseMove(v->viewport(), Cell(v, 3, 2));
         QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, Cell(v, 3, 2));
       }, 1, 13, "Строка 4"},
  };
  for (const Step& s : steps) {
    s.act();
    // Anchor and position are both checked, so a collapsed caret and a selection in a given
    // direction are told apart.
    EXPECT_EQ(v->anchor(), s.anchor) << s.name;
    EXPECT_EQ(v->position(), s.position) << s.name;
    EXPECT_EQ(e->StatusText(), QString::fromUtf8(s.status)) << s.name;
  }
  // The same view pointer means no step switched the text into the edit box.
  EXPECT_EQ(e->LargeView(), v);  // moving about edits nothing
  EXPECT_FALSE(e->IsModified());
}

TEST_F(LargeText, FindWrapsScrollsToTheTextAndForgetsAMiss) {
  // Enough lines that the found word stands out of view.
  QString text = QStringLiteral("Дом\n");
  for (int i = 0; i < 300; ++i) text += QStringLiteral("<x/>\n");
  text += QStringLiteral("и ДОМ\n");
  auto e = Shown(text);
  LargeTextView* v = e->LargeView();
  ASSERT_NE(v, nullptr);
  QTest::keyClick(v, Qt::Key_Home, Qt::ControlModifier);
  const qsizetype last = text.lastIndexOf(QStringLiteral("ДОМ"));
  struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // With nullopt no input dialog is scripted, so F3 has to repeat the last search without
    // asking.
    std::optional<QString> answer;  // asked only when set
    const char* message;
    qsizetype selectionStart;
    const char* status;
  };
  const Step steps[] = {
      {"the word at the caret is passed over", Qt::Key_F, Qt::ControlModifier, QStringLiteral("дОм"), "", last,
       "Строка 302"},
      {"F3 wraps", Qt::Key_F3, Qt::NoModifier, std::nullopt, "", 0, "Строка 1"},
      {"F3 again", Qt::Key_F3, Qt::NoModifier, std::nullopt, "", last, "Строка 302"},
      {"not found", Qt::Key_F, Qt::ControlModifier, QStringLiteral("нет"), "Значение не найдено.", last, "Строка 302"},
  };
  for (const Step& s : steps) {
    ScriptedUi ui;
    if (s.answer) ui.expectInput(s.answer);
    // An empty message string means no message box is expected for that step.
    if (*s.message) ui.expectMessage(QString::fromUtf8(s.message));
    QTest::keyClick(v, s.key, s.mods);
    EXPECT_EQ(v->selectionStart(), s.selectionStart) << s.name;
    EXPECT_EQ(e->StatusText(), QString::fromUtf8(s.status)) << s.name;
    if (!*s.message) {
      EXPECT_EQ(v->selectedText().toLower(), QStringLiteral("дом")) << s.name;
      // The scroll bar counts lines. The found line must lie between the first shown line and that
      // line plus one page.
      const int first = v->verticalScrollBar()->value();
      const int line = v->lineOf(s.selectionStart);
      EXPECT_TRUE(line >= first && line < first + v->verticalScrollBar()->pageStep()) << s.name;
    }
  }
  // After the failed search, no search text is kept for a later F3.
  EXPECT_TRUE(e->SearchText().isEmpty());
  // The selection is offered as the text to find.
  v->setSelection(0, 3);
  ScriptedUi ui;
  ui.expectInput(std::nullopt);
  QTest::keyClick(v, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(ui.inputRequests.size(), 1u);
  EXPECT_EQ(ui.inputRequests[0].defaultValue, QStringLiteral("Дом"));
}

TEST_F(LargeText, CheckListClickGoesToTheErrorsLine) {
  xsd_test::InstallProjectSchemas();
  auto e = Shown(QStringLiteral("<LandValuation>\n<eDocument>\n</LandValuation>\n"));
  LargeTextView* v = e->LargeView();
  ASSERT_NE(v, nullptr);
  e->ПроверитьЭлектронныйДокумент();
  QListWidget* list = e->CheckList();
  ASSERT_EQ(list->count(), 3);
  EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("Строка 3: ")));
  emit list->itemClicked(list->item(1));
  EXPECT_EQ(v->position(), v->lineStart(2));
  EXPECT_EQ(e->StatusText(), QStringLiteral("Строка 3"));
  EXPECT_EQ(QApplication::focusWidget(), v);
}

TEST_F(LargeText, SelectAllAndCopyGiveTheWholeTextAndTheFontGrows) {
  const QString text = QStringLiteral("<a>\n\tДом «5»\n</a>\n");
  auto e = Shown(text);
  LargeTextView* v = e->LargeView();
  ASSERT_NE(v, nullptr);
  QApplication::clipboard()->clear();
  QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  EXPECT_EQ(e->LargeView(), v);
  // The font grows in the edit box and the view together. Both are expected to reach 12 points.
  e->ChangeFontSize(true);
  EXPECT_EQ(v->font().pointSize(), e->Text1()->font().pointSize());
  EXPECT_EQ(v->font().pointSize(), 12);
}

TEST_F(LargeText, AnUnchangedTextIsSavedByteForByte) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const QString body = QStringLiteral("<a>\r\n\t<b>Дом №5</b>\r\n</a>\r\n");
  const Case cases[] = {
      {"UTF-8", ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n\t<b>Дом</b>\n</a>\n")},
      {"UTF-8 with a byte-order mark, CR LF",
       QByteArray("\xEF\xBB\xBF") + QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n").toUtf8() +
           body.toUtf8()},
      {"windows-1251, CR LF",
       platform::encodeAnsi(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n") + body)},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("док.xml"));
    ASSERT_TRUE(xsd_test::WriteFile(path, c.bytes));
    // Shown starts from an empty text, and ОткрытьФайл then loads the file as the open command
    // does. The file is big enough for the read view, since the fixture's threshold is 8.
    auto e = Shown(QString());
    ASSERT_TRUE(e->ОткрытьФайл(path)) << c.name;
    LargeTextView* v = e->LargeView();
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(v->position(), 0) << c.name;  // an opened file shows its start
    // The file is removed before Ctrl+S, so the bytes read back can only come from the save of the
    // unchanged text, in its own encoding, mark and line ends.
    ASSERT_TRUE(QFile::remove(path));
    QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(path), c.bytes) << c.name;
    EXPECT_EQ(e->windowTitle(), path) << c.name;
    EXPECT_EQ(e->LargeView(), v) << c.name;
    // The ScriptedUi has no expectations, so Esc has to close the unchanged text without showing
    // any question.
    ScriptedUi ui;  // Esc closes an unchanged text without a question
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible()) << c.name;
  }
}

TEST_F(LargeText, TheFirstEditMovesTheTextIntoTheEditBox) {
  // Cell(1, 1) puts the caret at 5, between "Д" and "ом". Each case edits from there, or from a
  // selection to the line's end.
  const QString text = QStringLiteral("<a>\nДом\n</a>");  // the caret goes before "ом"
  struct Case {
    const char* name;
    std::function<void(LargeTextView*)> edit;
    const char* expected;
  };
  const Case cases[] = {
      {"Cyrillic and punctuation typed", [](LargeTextView*) { testing_keys::Type(testing_keys::kCyrillic); },
       "<a>\nДРога & Копыта, ёЁ №5 (ул. Щорса)ом\n</a>"},
      {"a typed character replaces the selection",
       [](LargeTextView* v) {
         QTest::keyClick(v, Qt::Key_End, Qt::ShiftModifier);
         testing_keys::Type(QStringLiteral("!"));
       },
       "<a>\nД!\n</a>"},
      {"Backspace", [](LargeTextView* v) { QTest::keyClick(v, Qt::Key_Backspace); }, "<a>\nом\n</a>"},
      {"Delete", [](LargeTextView* v) { QTest::keyClick(v, Qt::Key_Delete); }, "<a>\nДм\n</a>"},
      {"Enter", [](LargeTextView* v) { QTest::keyClick(v, Qt::Key_Return); }, "<a>\nД\nом\n</a>"},
      {"Tab", [](LargeTextView* v) { QTest::keyClick(v, Qt::Key_Tab); }, "<a>\nД\tом\n</a>"},
      {"Ctrl+V",
       [](LargeTextView* v) {
         QApplication::clipboard()->setText(QStringLiteral("<б/>"));
         QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier);
       },
       "<a>\nД<б/>ом\n</a>"},
      {"Ctrl+X",
       [](LargeTextView* v) {
         QTest::keyClick(v, Qt::Key_End, Qt::ShiftModifier);
         QTest::keyClick(v, Qt::Key_X, Qt::ControlModifier);
       },
       "<a>\nД\n</a>"},
      {"input-method text",
       [](LargeTextView* v) {
         // Committed input-method text counts as an edit and is inserted at the caret just as
         // typed keys are.
         QInputMethodEvent ime;
         ime.setCommitString(QStringLiteral("ё"));
         QApplication::sendEvent(v, &ime);
       },
       "<a>\nДёом\n</a>"},
  };
  for (const Case& c : cases) {
    auto e = Shown(text);
    LargeTextView* v = e->LargeView();
    ASSERT_NE(v, nullptr) << c.name;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, Cell(v, 1, 1));
    // Whatever the edit, the view is dropped: the edit box becomes visible and gets focus, holds
    // the edited text, and the title gains " *".
    c.edit(v);
    EXPECT_EQ(e->LargeView(), nullptr) << c.name;
    EXPECT_TRUE(e->Text1()->isVisible()) << c.name;
    EXPECT_EQ(QApplication::focusWidget(), e->Text1()) << c.name;
    EXPECT_EQ(e->Text1()->toPlainText(), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_TRUE(e->windowTitle().endsWith(QStringLiteral(" *"))) << c.name;
    ScriptedUi ui;
    // The text is changed, so closing asks to save. Answering No closes without writing.
    ui.expectMessage(QStringLiteral("Электронный документ не был сохранен. Сохранить?"), MsgAnswer::No);
    e->close();
    EXPECT_FALSE(e->isVisible()) << c.name;
  }
  // Ctrl+X, the last to touch the clipboard, cut the selection.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ом"));
  // The lines in view stay in view.
  auto e = Shown(QStringLiteral("<x/>\n").repeated(300));
  LargeTextView* v = e->LargeView();
  ASSERT_NE(v, nullptr);
  v->verticalScrollBar()->setValue(100);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, Cell(v, 2, 0));
  testing_keys::Type(QStringLiteral("y"));
  EXPECT_EQ(e->Text1()->textCursor().blockNumber(), 102);
  EXPECT_EQ(e->Text1()->verticalScrollBar()->value(), 100);
  ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Электронный документ не был сохранен. Сохранить?"), MsgAnswer::No);
  e->close();
}

TEST_F(LargeText, RandomKeysAndClicksKeepTheCaretInTheTextAndTheLineCounterRight) {
  // Short and long lines, empty ones, tabs, Cyrillic and a character of two halves.
  const QString pieces[] = {QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("<a>"), QStringLiteral("Дом"),
                            QStringLiteral("\n\n"), QString::fromUtf8("\xF0\x9F\x8F\xA0"),
                            QStringLiteral("длинная строка без конца ").repeated(8)};
  const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down,     Qt::Key_Home,
                          Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Escape};
  // A fixed seed makes every round repeat the same texts, keys and clicks, so a failing round and
  // step can be reproduced.
  std::mt19937 random(29);
  for (int round = 0; round < 20; ++round) {
    QString text;
    // The pieces include a character stored as two UTF-16 units, so left and right moves and
    // clicks must never stop between its halves.
    for (int i = 0; i < 60; ++i) text += pieces[random() % std::size(pieces)];
    auto e = Shown(text);
    LargeTextView* v = e->LargeView();
    ASSERT_NE(v, nullptr);
    for (int step = 0; step < 100; ++step) {
      // Shift comes with about half of the steps and Ctrl with about a quarter, independently.
      const Qt::KeyboardModifiers mods = (random() % 2 ? Qt::ShiftModifier : Qt::NoModifier) |
                                         (random() % 4 ? Qt::NoModifier : Qt::ControlModifier);
      if (random() % 5 == 0) {
        // About one step in five is a click. Its point runs from -50 to 849 across and from -50 to
        // 649 down, so some clicks fall outside the viewport.
        const QPoint at(static_cast<int>(random() % 900) - 50, static_cast<int>(random() % 700) - 50);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, mods & Qt::ShiftModifier, at);
      } else {
        QTest::keyClick(v, keys[random() % std::size(keys)], mods);
      }
      // Esc closes the unchanged text without a question. Showing it again lets the round go on
      // with the same view.
      if (!e->isVisible()) e->show();  // Esc closed it
      ASSERT_GE(v->selectionStart(), 0);
      ASSERT_LE(v->selectionEnd(), text.size());
      const qsizetype line = QStringView(text).left(v->selectionEnd()).count(QLatin1Char('\n')) + 1;
      ASSERT_EQ(e->StatusText(), QStringLiteral("Строка ") + QString::number(line)) << round << " " << step;
    }
    // Moves and clicks alone never leave the read view, so the same view pointer stays in use.
    EXPECT_EQ(e->LargeView(), v);
  }
}

}  // namespace
