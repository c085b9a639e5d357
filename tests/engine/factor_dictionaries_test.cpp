/*
 * Checks how the engine turns the factors section into dictionary entries appended after the
 * compiled ones. The fixture registers line edits, a type combo and a value grid for each factor
 * instance. TrimDictionaries and BuildFactorDictionaries are then called in that order, and every
 * appended entry is compared as an id|code|text string. Absent instances, blank identifiers and
 * placeholder values are dropped, and repeating the trim and the build must not duplicate
 * anything.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "engine_test_support.h"
#include "platform/grid/flex_grid.h"

namespace {

using engine::ControlFamily;
using engine::ElementIndex;

// A main-window engine whose "Факторы" instances are given as widgets.
class FactorDictionaries : public ::testing::Test {
 protected:
  void SetUp() override {
    e_ = engine_test::BuiltMainEngine();
    // The state is reset so the section starts with no instances before AddFactor marks some of
    // them present.
    e_->state.ResetForNewDocument(e_->sections);
    s_ = e_->НомерРаздела(QStringLiteral("Факторы"));
    ASSERT_EQ(s_, 7);
  }

  // Instance n of the factors section with its fields; rows of the
  // qualitative grid as {identifier, value}.
  void AddFactor(int n, bool present, const QString& id, const QString& name, const QString& description,
                 const QString& type, const std::vector<std::pair<QString, QString>>& values = {}) {
    e_->state.SetVklEst(n, s_, present);
    // The instance count only grows, so it stays at the highest n added.
    e_->state.SetVklKol(s_, std::max(e_->state.iVklKol(s_), n));
    text(n, QStringLiteral("ФИдентификатор"), id);
    text(n, QStringLiteral("ФНазвание"), name);
    text(n, QStringLiteral("ФОписание"), description);
    auto combo = std::make_unique<QComboBox>();
    combo->setEditable(true);
    combo->setCurrentText(type);
    e_->controls.Register(ControlFamily::Cm, ElementIndex(n, e_->НомерЗакладки(QStringLiteral("ФТип"))), combo.get());
    // widgets_ owns the widgets, so the pointers registered with the engine stay valid for the
    // whole test.
    widgets_.push_back(std::move(combo));
    auto grid = std::make_unique<platform::FlexGrid>();
    grid->setCols(3);
    // Row 0 is the heading row. Values start at row 1, with the identifier in column 1 and the
    // value in column 2.
    grid->setRows(static_cast<int>(values.size()) + 1);
    for (size_t r = 0; r < values.size(); ++r) {
      grid->setTextMatrix(static_cast<int>(r) + 1, 1, values[r].first);
      grid->setTextMatrix(static_cast<int>(r) + 1, 2, values[r].second);
    }
    e_->controls.Register(ControlFamily::FG, ElementIndex(n, e_->НомерЗакладки(QStringLiteral("ФКачественный"))),
                          grid.get());
    widgets_.push_back(std::move(grid));
  }

  // The entries appended after the compiled ones, as "id|code|text".
  QStringList Appended() const {
    QStringList out;
    // Compiled entries end at iSprMax, so every index above it holds an entry added by the build.
    for (size_t i = static_cast<size_t>(e_->iSprMax) + 1; i < e_->dictionary.size(); ++i) {
      const auto& d = e_->dictionary[i];
      EXPECT_EQ(d.sKT, QString());
      out.append(d.sIdSpr + "|" + d.sKodXML + "|" + d.sTSpr);
    }
    return out;
  }

  std::unique_ptr<engine::FormEngine> e_;
  int s_ = -1;

 private:
  void text(int n, const QString& key, const QString& value) {
    auto line = std::make_unique<QLineEdit>(value);
    e_->controls.Register(ControlFamily::Text, ElementIndex(n, e_->НомерЗакладки(key)), line.get());
    widgets_.push_back(std::move(line));
  }
  std::vector<std::unique_ptr<QWidget>> widgets_;
};

TEST_F(FactorDictionaries, EntriesOfThePresentFactorsInInstanceOrder) {
  // The spaces around " Ф1 " are trimmed, and a quantitative factor adds no value entries.
  AddFactor(1, true, QStringLiteral(" Ф1 "), QStringLiteral("Площадь"), QStringLiteral("описание"),
            QStringLiteral("Количественный"));
  // Instance 2 is absent, so it adds nothing even though it has a value.
  AddFactor(2, false, QStringLiteral("Ф2"), QStringLiteral("Удалённый"), QString(), QStringLiteral("Качественный"),
            {{"1", "да"}});
  // Factor 3 has no name, so its description stands in with its doubled space collapsed. Rows with
  // an empty or dash identifier are skipped, spaces are trimmed, and an empty or dash value leaves
  // the bare code.
  AddFactor(3, true, QStringLiteral("Ф3"), QString(), QStringLiteral("Описание  фактора"),
            QStringLiteral("Качественный"),
            {{"1", "хорошо"}, {"", "пропуск"}, {"-", "тире"}, {"2", ""}, {" 3 ", " плохо "}, {"4", "-"}});
  // Factor 4 has no name, no description and no rows, so it yields only its identifier.
  AddFactor(4, true, QStringLiteral("Ф4"), QString(), QString(), QStringLiteral("Качественный"));
  AddFactor(5, true, QString(), QStringLiteral("Без идентификатора"), QString(), QStringLiteral("Качественный"),
            {{"1", "x"}});

  e_->TrimDictionaries();
  e_->BuildFactorDictionaries();
  const QStringList expected = {
      "dFactor|Ф1|Ф1 (Площадь)",
      "dFactor|Ф3|Ф3 (Описание фактора)",
      "dQFactorФ3|1|1 (хорошо)",
      "dQFactorФ3|2|2",
      "dQFactorФ3|3|3 (плохо)",
      "dQFactorФ3|4|4",
      "dFactor|Ф4|Ф4",
      "dQFactor|1|1 (x)",  // a factor without identifier files its values under the bare id
  };
  EXPECT_EQ(Appended(), expected);
  EXPECT_EQ(e_->dictionary[541].sIdSpr, QStringLiteral("dVibrat"));  // compiled entries untouched

  // Rebuilding after the trim gives the same entries once.
  e_->TrimDictionaries();
  e_->BuildFactorDictionaries();
  EXPECT_EQ(Appended(), expected);
}

TEST_F(FactorDictionaries, NoControlsNoEntries) {
  // With no factor controls registered, the build appends nothing.
  e_->TrimDictionaries();
  e_->BuildFactorDictionaries();
  EXPECT_TRUE(Appended().isEmpty());
}

}  // namespace
