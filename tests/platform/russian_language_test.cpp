// Qt's own texts are Russian whatever the machine's locale (run with LANG=C).
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include "platform/russian_language.h"

namespace {

class RussianLanguage : public ::testing::Test {
 protected:
  void SetUp() override { translator = platform::UseRussianLanguage(); }
  void TearDown() override {
    // The other tests of this program run as they did.
    if (translator) QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(QLocale::system());
  }
  QTranslator* translator = nullptr;
};

TEST_F(RussianLanguage, DateFieldsAndStandardDialogsSpeakRussian) {
  ASSERT_NE(translator, nullptr) << "qtbase_ru.qm is missing (qt6-translations-l10n)";

  QDateEdit date(QDate(2026, 3, 14));
  date.setCalendarPopup(true);
  date.setDisplayFormat(QStringLiteral("d MMMM yyyy"));
  EXPECT_EQ(date.text(), QStringLiteral("14 марта 2026"));
  auto* month = date.calendarWidget()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text().toLower(), QStringLiteral("март"));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(QDialogButtonBox::Open), nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().remove(u'&'), QStringLiteral("Открыть"));
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Отмена"));
}

}  // namespace
