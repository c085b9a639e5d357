// The date picker read as a user types into it: any keys, a fixed seed. When
// the typing ends the picker holds the date the text typed stands for, or,
// when the text is none, the date it had; never a mix of the two, and the
// text it shows is always its date.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <random>

#include "engine/date_picker.h"

namespace {

TEST(DatePicker, AnyKeysLeaveTheTypedDateOrTheOneItHad) {
  engine::DatePicker picker;
  picker.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  const QDate before(2026, 12, 15);
  const struct {
    Qt::Key key;
    char text;
  } keys[] = {{Qt::Key_0, '0'},      {Qt::Key_1, '1'},     {Qt::Key_2, '2'},         {Qt::Key_3, '3'},
              {Qt::Key_5, '5'},      {Qt::Key_9, '9'},     {Qt::Key_Period, '.'},    {Qt::Key_Slash, '/'},
              {Qt::Key_Minus, '-'},  {Qt::Key_Space, ' '}, {Qt::Key_Backspace, 0},   {Qt::Key_Delete, 0},
              {Qt::Key_Home, 0},     {Qt::Key_End, 0},     {Qt::Key_Left, 0},        {Qt::Key_Right, 0},
              {Qt::Key_A, 'a'},      {Qt::Key_Escape, 0}};
  std::mt19937 rng(20261215);
  int kept = 0, named = 0;
  for (int round = 0; round < 3000; ++round) {
    picker.setDate(before);
    QSignalSpy notADate(&picker, &engine::DatePicker::NotADate);
    const int count = 1 + static_cast<int>(rng() % 14);
    for (int i = 0; i < count; ++i) {
      const auto& k = keys[rng() % (sizeof(keys) / sizeof(keys[0]))];
      // Escape is rare: most typing ends with the picker left.
      if (k.key == Qt::Key_Escape && rng() % 4) continue;
      QTest::keyClick(&picker, k.key, Qt::NoModifier);
    }
    const bool typing = picker.Typing();
    const QString shown = picker.text().trimmed();
    QTest::keyClick(&picker, Qt::Key_Return);
    ASSERT_FALSE(picker.Typing());
    QDate typed = engine::DatePicker::TypedDate(shown);
    if (typed < picker.minimumDate() || typed > picker.maximumDate()) typed = QDate();  // "15.12.1132"
    const QDate want = typing && typed.isValid() ? typed : before;
    ASSERT_EQ(picker.date(), want) << shown.toStdString();
    ASSERT_EQ(picker.text(), want.toString(QStringLiteral("dd.MM.yyyy"))) << shown.toStdString();
    const bool told = typing && !typed.isValid() && !shown.isEmpty();
    ASSERT_EQ(notADate.count(), told ? 1 : 0) << shown.toStdString();
    kept += typing && typed.isValid();
    named += told;
  }
  EXPECT_GT(kept, 50);   // dates were typed
  EXPECT_GT(named, 100);  // and texts that are none
}

}  // namespace
