/*
 * Checks how the record editor's FormEngine maps a field number and a role to a control family and
 * to widgets. The checks use the settings profile with its field table replaced by twelve rows of
 * the test's own, one per editor kind. The second test must build widgets in this order:
 * BuildDescriptors, CreatePageWidgets, CreateCellEditors, ResetForNewDocument, BuildPage, then
 * show the area and SelectTab before the widgets can be examined.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "recordeditor/record_descriptors.h"

namespace {

using engine::ControlFamily;

// One field row of 17 cells.
QString row17(const QString& key, const QString& kind, int lines, const QString& red = {}) {
  // Cell 0 is the section, cells 1 and 2 the key and caption, cell 4 the kind, cell 5 the line
  // count and cell 7 the value passed as red. The rest are padded empty up to 17 cells.
  QStringList cells = {QStringLiteral("Настройки"), key, key + QStringLiteral(" подпись"), QString(), kind,
                       QString::number(lines), QString(), red};
  while (cells.size() < 17) cells.append(QString());
  // Every cell, including the last, is followed by an apostrophe, so a row always ends with one
  // and rows can be concatenated without a separator.
  return cells.join(QLatin1Char('\'')) + QLatin1Char('\'');
}

// The record editor's settings profile with a small field table of the test's own.
engine::HostProfile profileWith(const QStringList& rows) {
  recordeditor::DescriptorRequest r;
  r.settingsMode = true;
  engine::HostProfile p = *recordeditor::RecordEditorProfile(r);
  // Only the field table is replaced; everything else comes from the settings profile returned by
  // RecordEditorProfile.
  p.fieldText = rows.join(QString());
  return p;
}

const QStringList kRows = {
    row17("Линия", "Разделитель", 1),  // 0
    row17("Пароль", "Пароль", 1),      // 1
    row17("Выбор", "Выбор", 1, "1"),   // 2
    row17("Вложенная", "Исправить", 3),  // 3
    row17("Время", "Время", 1),        // 4
    row17("Дата", "Дата", 1),          // 5
    row17("Скрытое", "ТекстН", 2),     // 6
    row17("Таблица", "Таблица", 3),    // 7
    row17("Галочка", "ГалочкаДа", 1),  // 8
    row17("Комбо", "Комбо", 1),        // 9
    row17("Расчет", "Расчет", 1),      // 10
    row17("Многострочное", "Текст", 4),  // 11
};

// The same addressing as the main window's: only the profile differs.
TEST(RecordAddressing, FamilyOfEveryEditorKind) {
  engine::FormEngine e(profileWith(kRows));
  e.BuildDescriptors();
  // The descriptor count must equal the row count, so the indices 0 to 11 in the cases below line
  // up with the rows.
  ASSERT_EQ(e.fields.size(), kRows.size());
  const struct Case {
    int n;
    int role;
    std::optional<ControlFamily> family;
  } cases[] = {
      {0, 0, ControlFamily::Line},      {1, 0, ControlFamily::Text},  {2, 0, ControlFamily::Text},
      {2, 3, ControlFamily::Cmd},       {3, 0, ControlFamily::TextM}, {4, 0, std::nullopt},
      {5, 0, ControlFamily::DT},        {6, 0, ControlFamily::Text},  {7, 0, ControlFamily::FG},
      {8, 0, ControlFamily::Ch},        {9, 0, ControlFamily::Cm},    {10, 0, std::nullopt},
      {11, 0, ControlFamily::TextM},    {1001, 1, ControlFamily::Label}, {30007, 0, ControlFamily::FG},
      {12, 0, std::nullopt},  // beyond the table
      {-1, 0, std::nullopt},  {300000, 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(e.ControlFamilyOf(c.n, c.role), c.family) << c.n << " role " << c.role;
  // 30007 splits into array 2 and member 7. Member 7 is the "Таблица" row, which is why that
  // address also gives FG.
  EXPECT_EQ(engine::ElementArrayNumber(30007), 2);
  EXPECT_EQ(engine::ElementMemberIndex(30007), 7);
  // The lookup finds the key "Пароль" from its lowercase spelling.
  EXPECT_EQ(e.НомерЗакладки(QStringLiteral("пароль")), 1);
}

TEST(RecordAddressing, PageOfTheRecordEditorsOwnKinds) {
  QWidget area;
  area.resize(1000, 700);
  engine::FormEngine e(profileWith(kRows));
  e.BuildDescriptors();
  e.CreatePageWidgets(&area);
  e.CreateCellEditors(&area);
  e.state.ResetForNewDocument(e.sections);
  e.BuildPage(false, 0);
  // The area must be shown before the isVisible checks below, since Qt reports a child as visible
  // only when its window is shown.
  area.show();
  e.SelectTab(0);
  auto* password = qobject_cast<QLineEdit*>(e.Элемент(1, engine::kRoleValue));
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  // A chooser's button is never disabled; its value changes only through it.
  auto* choose = qobject_cast<QPushButton*>(e.Элемент(2, engine::kRoleBrowse));
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(choose->text(), QStringLiteral("Выбрать..."));
  EXPECT_TRUE(choose->isEnabled());
  EXPECT_TRUE(qobject_cast<QLineEdit*>(e.Элемент(2, engine::kRoleValue))->isReadOnly());
  // A nested record: no caption, no value box, the button "Заполнить".
  EXPECT_TRUE(qobject_cast<QLabel*>(e.Элемент(3, engine::kRoleCaption))->text().isEmpty());
  // The value box exists but is hidden, while the button with the same row is shown.
  EXPECT_FALSE(e.Элемент(3, engine::kRoleValue)->isVisible());
  auto* fill = qobject_cast<QPushButton*>(e.Элемент(3, engine::kRoleBrowse));
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->text(), QStringLiteral("Заполнить"));
  EXPECT_TRUE(fill->isVisible());
  // "Время" has no control in the record editor.
  EXPECT_EQ(e.Элемент(4, engine::kRoleValue), nullptr);
  EXPECT_TRUE(e.Элемент(1, engine::kRoleCaption)->isVisible());
}

}  // namespace
