/*
 * Tests of the frmAdres address dialog, driven through an AddressExchange: the dialog starts from
 * sAdresIn, OK composes the fields back into sAdresRez and sAdresKod and sets bDialOK to -1, and
 * Cancel sets bDialOK to 0 without touching sAdresKod. The address string is a row of fields split
 * by apostrophes. Esc on a dialog that was only constructed leaves the exchange as it was. Opening
 * it through Show and pressing Esc reports no result.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "address/frm_adres.h"
#include "engine/form_engine.h"
#include "engine/host_profile.h"

using namespace address;

namespace {

// Converts to std::string so gtest prints both sides of a failed comparison as readable text.
std::string S(const QString& text) { return text.toStdString(); }

TEST(frmAdres, StartsFromTheGivenAddressAndOkComposesItBack) {
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  AddressExchange x;
  x.sAdresIn = QStringLiteral("'45'300000'Тульская обл''Тула г''Ленина ул'5 д''''''''");
  frmAdres dialog(mainEngine, x);
  EXPECT_EQ(S(dialog.windowTitle()), "Адрес (классификатор не найден)");  // no store here
  EXPECT_EQ(S(dialog.Com(6)->currentText()), "Ленина ул");
  EXPECT_EQ(S(dialog.Txt1()->text()), "45");
  dialog.Com(10)->setEditText(QStringLiteral("7 кв"));
  dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  EXPECT_EQ(x.bDialOK, -1);
  EXPECT_EQ(S(x.sAdresRez), S(QStringLiteral("'45'300000'Тульская обл''Тула г''Ленина ул'5 д''7 кв''''''")));
  // With no classifier the test expects the coded form to equal the composed text.
  EXPECT_EQ(S(x.sAdresKod), S(x.sAdresRez));
}

// An address held as text (a paste from a PDF, no-break spaces and all)
// comes back from OK as it stood.
TEST(frmAdres, OkKeepsTheNoBreakSpacesOfATextAddress) {
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  AddressExchange x;
  const QString text = QStringLiteral("Тульская обл, г.\u00A0Тула, пр-кт Ленина, д.\u00A01, кв.\u00A025");
  // The whole address is one free-text field placed after fifteen separators and closed by one
  // more.
  x.sAdresIn = QString(15, u'\'') + text + u'\'';
  frmAdres dialog(mainEngine, x);
  dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  EXPECT_EQ(x.bDialOK, -1);
  EXPECT_TRUE(x.sAdresRez.contains(text)) << S(x.sAdresRez);
}

TEST(frmAdres, CancelAndEscLeaveTheExchangeAlone) {
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  AddressExchange x;
  x.sAdresIn = x.sAdresKod = QStringLiteral("'''Москва");
  x.bDialOK = -1;
  {
    frmAdres dialog(mainEngine, x);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  }
  EXPECT_EQ(x.bDialOK, -1);
  EXPECT_EQ(S(x.sAdresKod), "'''Москва");
  // A second dialog on the same exchange: the edit to Com(0) must be dropped by Cancel, and only
  // bDialOK changes.
  frmAdres dialog(mainEngine, x);
  dialog.Com(0)->setEditText(QStringLiteral("Тула"));
  dialog.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  EXPECT_EQ(x.bDialOK, 0);
  EXPECT_EQ(S(x.sAdresKod), "'''Москва");
}

// Opened by Show, Esc gives "no result" whatever an earlier exchange left.
TEST(frmAdres, EscAfterAnEarlierOkGivesNoResult) {
  engine::FormEngine mainEngine{engine::MainWindowProfile()};
  AddressExchange x;
  // Preset to -1 so the final check proves that Show itself resets it to 0.
  x.bDialOK = -1;
  bool shown = false;
  QTimer::singleShot(0, [&] {  // runs in the dialog's own event loop
    QWidget* d = QApplication::activeModalWidget();
    shown = qobject_cast<frmAdres*>(d) != nullptr;
    if (d) QTest::keyClick(d, Qt::Key_Escape);
  });
  // Show returns only after the dialog closes, so the timer queued above has run by the time shown
  // is checked.
  frmAdres::Show(mainEngine, x, nullptr);
  EXPECT_TRUE(shown);
  EXPECT_EQ(x.bDialOK, 0);
}

}  // namespace
