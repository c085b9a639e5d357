/*
 * Checks rules applied to fields as the record editor runs. Ticking KindPersonal in a
 * Requests_GZK_Realty record swaps which fields are read-only and marks the record unsaved. Key
 * presses on a read-only field that shows a nested record either clear it, after a question, or
 * open the record. Nested-record columns are coloured only in a table marked for it. NestedPage
 * builds a two-field page with the settings profile, fills both fields, and hands its engine to
 * NestedFieldKeyDown with a counter standing in for the opener.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "common/scripted_ui.h"
#include "platform/grid/flex_grid.h"
#include "record_test_support.h"
#include "recordeditor/field_rules.h"
#include "recordeditor/frm_md_multi.h"

namespace {

using platform::MsgAnswer;

// Key prefix of every field in the request record; box appends the rest to reach one field.
const QString kRequest = QStringLiteral("Requests_GZK_Realty/");

// qobject_cast gives nullptr when the value widget is not a QLineEdit, so callers that dereference
// it rely on the field being a text box.
QLineEdit* box(engine::FormEngine& e, const QString& key) {
  return qobject_cast<QLineEdit*>(e.Элемент(e.НомерЗакладки(kRequest + key), engine::kRoleValue));
}

TEST(KindPersonalLock, TickingSwapsTheLockedGroups) {
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Requests_GZK_Realty"), QStringLiteral("Запрос")));
  ASSERT_TRUE(w.Loaded());
  w.show();
  engine::FormEngine& e = w.Engine();
  auto* personal = qobject_cast<QCheckBox*>(e.Элемент(e.НомерЗакладки(kRequest + "KindPersonal"), engine::kRoleValue));
  ASSERT_NE(personal, nullptr);
  // The rule is checked from the unticked state, so the expectations before the click depend on
  // the record's initial value.
  ASSERT_FALSE(personal->isChecked());
  EXPECT_TRUE(box(e, "Organization_RR/INN_RR")->isReadOnly());
  EXPECT_TRUE(box(e, "Paper")->isReadOnly());
  EXPECT_FALSE(box(e, "Recipient")->isReadOnly());
  EXPECT_FALSE(e.Элемент(e.НомерЗакладки(kRequest + "Paper"), engine::kRoleCaption)->isEnabled());
  EXPECT_FALSE(w.NoSave());
  personal->click();
  EXPECT_TRUE(w.NoSave());
  EXPECT_FALSE(box(e, "Organization_RR/INN_RR")->isReadOnly());
  EXPECT_TRUE(box(e, "Recipient")->isReadOnly());
  EXPECT_TRUE(box(e, "Address")->isReadOnly());
  EXPECT_FALSE(e.Элемент(e.НомерЗакладки(kRequest + "Address"), engine::kRoleCaption)->isEnabled());
  EXPECT_TRUE(e.Элемент(e.НомерЗакладки(kRequest + "Paper"), engine::kRoleCaption)->isEnabled());
  // Laying the tab out again keeps the rule.
  e.SelectTab(0);
  EXPECT_TRUE(box(e, "Recipient")->isReadOnly());
  EXPECT_FALSE(box(e, "Paper")->isReadOnly());
}

// A field that shows a nested record: read-only, its dictionary id the key of
// the field before it, which keeps the record.
struct NestedPage {
  QWidget area;
  std::unique_ptr<engine::FormEngine> engine;
  NestedPage() {
    recordeditor::DescriptorRequest r;
    r.settingsMode = true;
    engine::HostProfile p = *recordeditor::RecordEditorProfile(r);
    // Pads cells to 17 and ends every cell with an apostrophe, the same row format the field table
    // parses.
    const auto row = [](QStringList cells) {
      while (cells.size() < 17) cells.append(QString());
      return cells.join(QLatin1Char('\'')) + QLatin1Char('\'');
    };
    // Cell 12 of "Показывает" names "Хранит", linking the shown field to the field before it. Its
    // cell 7 is "1", and "Хранит" is of kind "Исправить" with "Declarant" in cell 12.
    p.fieldText = row({"Настройки", "Хранит", "", "", "Исправить", "1", "", "", "", "", "", "", "Declarant"}) +
                  row({"Настройки", "Показывает", "Заявитель", "", "Текст", "1", "", "1", "", "", "", "", "Хранит"});
    engine = std::make_unique<engine::FormEngine>(std::move(p));
    engine->BuildDescriptors();
    engine->CreatePageWidgets(&area);
    engine->CreateCellEditors(&area);
    area.resize(900, 600);
    // СоздатьФайл is called before the values are set, so the page starts from a new record and
    // the texts below are not overwritten.
    engine->СоздатьФайл();
    qobject_cast<QLineEdit*>(engine->Элемент(0, engine::kRoleValue))->setText("<Declarant/>");
    shown()->setText(QStringLiteral("Иванов"));
  }
  QLineEdit* shown() { return qobject_cast<QLineEdit*>(engine->Элемент(1, engine::kRoleValue)); }
  QLineEdit* kept() { return qobject_cast<QLineEdit*>(engine->Элемент(0, engine::kRoleValue)); }
};

TEST(NestedFieldKeys, DeleteAsksAndEmptiesBothFields) {
  const struct {
    int key;
    MsgAnswer answer;
    bool emptied;
  } cases[] = {{46, MsgAnswer::No, false}, {46, MsgAnswer::Yes, true}, {8, MsgAnswer::Yes, true}};
  for (const auto& c : cases) {
    // A fresh page per case, since a Yes answer empties the fields the next case needs filled.
    NestedPage page;
    ASSERT_TRUE(page.shown()->isReadOnly());
    testing_ui::ScriptedUi ui;
    // ScriptedUi must see exactly this question and answers with the case's value. The opener must
    // never run, whatever the answer.
    ui.expectMessage(QStringLiteral("Очистить сведения для печатного и электронного документа в данном поле?"),
                     c.answer);
    int opened = 0;
    recordeditor::NestedFieldKeyDown(*page.engine, 1, c.key, 0, [&] { ++opened; });
    EXPECT_EQ(page.shown()->text().isEmpty(), c.emptied);
    EXPECT_EQ(page.kept()->text().isEmpty(), c.emptied);
    EXPECT_EQ(opened, 0);
  }
}

TEST(NestedFieldKeys, OtherKeysOpenTheRecordExceptTheQuietOnes) {
  const struct {
    int key;
    int shift;
    bool opens;
  } cases[] = {{'A', 0, true}, {'A', 1, true}, {40, 0, true}, {27, 0, false},
               {'C', 2, false}, {112, 0, false}, {123, 0, false}, {20, 0, false}};
  // One page serves all cases: none of these keys asks a question or clears a field. ScriptedUi is
  // given no expected message.
  NestedPage page;
  testing_ui::ScriptedUi ui;
  for (const auto& c : cases) {
    int opened = 0;
    recordeditor::NestedFieldKeyDown(*page.engine, 1, c.key, c.shift, [&] { ++opened; });
    EXPECT_EQ(opened == 1, c.opens) << c.key << " shift " << c.shift;
  }
  // An editable field is not such a field: nothing opens.
  page.shown()->setReadOnly(false);
  int opened = 0;
  recordeditor::NestedFieldKeyDown(*page.engine, 1, 'A', 0, [&] { ++opened; });
  EXPECT_EQ(opened, 0);
}

}  // namespace

namespace {

// Numbering every grid colours the nested-record columns of a marked table.
TEST(RecordGrids, NestedRecordColumnsOfAMarkedTableAreColoured) {
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  ASSERT_TRUE(w.Loaded());
  engine::FormEngine& e = w.Engine();
  EXPECT_TRUE(w.Descriptors().keyRed);
  const auto grid = [&](const char* key) {
    return qobject_cast<platform::FlexGrid*>(e.Элемент(e.НомерЗакладки(QString::fromUtf8(key)), engine::kRoleValue));
  };
  platform::FlexGrid* person = grid("Clients/Person");
  platform::FlexGrid* organisation = grid("Clients/Organization");
  ASSERT_TRUE(person && organisation);
  // Column 0 holds the row numbers, so row 1 reads "1".
  ASSERT_EQ(person->Cols(), 6);
  EXPECT_EQ(person->TextMatrix(1, 0), QStringLiteral("1"));
  const QColor nested(0xFF, 0xC0, 0x80);
  EXPECT_EQ(person->CellBackColor(1, 4), nested);  // "! Идентифицирующие сведения"
  EXPECT_NE(person->CellBackColor(1, 1), nested);
  // Column 0 is skipped; no data column of the organisation table has the nested colour.
  for (int c = 1; c < organisation->Cols(); ++c) EXPECT_NE(organisation->CellBackColor(1, c), nested) << c;
}

}  // namespace
