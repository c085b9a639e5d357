// Enter on a real message box gives the answer that EnterAnswer names, which
// the scripted Ui of the tests gives for Enter: the default button asked
// for, else the first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/ui.h"

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

TEST(MessageEnter, GivesTheDefaultButtonElseTheFirst) {
  struct Case {
    MsgButtons buttons;
    std::optional<MsgAnswer> defaultAnswer;
    MsgAnswer enter;
  };
  const Case cases[] = {
      {MsgButtons::Ok, std::nullopt, MsgAnswer::Ok},
      {MsgButtons::OkCancel, std::nullopt, MsgAnswer::Ok},
      {MsgButtons::OkCancel, MsgAnswer::Cancel, MsgAnswer::Cancel},
      {MsgButtons::YesNo, std::nullopt, MsgAnswer::Yes},
      {MsgButtons::YesNo, MsgAnswer::No, MsgAnswer::No},
      {MsgButtons::YesNo, MsgAnswer::Cancel, MsgAnswer::Yes},  // not a button of the box
      {MsgButtons::YesNoCancel, std::nullopt, MsgAnswer::Yes},
      {MsgButtons::YesNoCancel, MsgAnswer::No, MsgAnswer::No},
      {MsgButtons::YesNoCancel, MsgAnswer::Cancel, MsgAnswer::Cancel},
  };
  for (const Case& c : cases) {
    platform::MessageRequest r;
    r.text = QStringLiteral("Вопрос");
    r.buttons = c.buttons;
    r.defaultAnswer = c.defaultAnswer;
    const int index = static_cast<int>(&c - cases);
    EXPECT_EQ(platform::EnterAnswer(r), c.enter) << index;
    // Enter where the focus is, once the box is up.
    QTimer enter;
    enter.setInterval(10);
    QObject::connect(&enter, &QTimer::timeout, [&enter] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      enter.stop();
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
    });
    enter.start();
    EXPECT_EQ(platform::Ui::message(r), c.enter) << index;
  }
}

}  // namespace
