// The calculation command: the fields it serves, the fields it does not, and
// where it looks for the address store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/scripted_ui.h"
#include "platform/program_folder.h"
#include "sections/calculation.h"
#include "sections_test_support.h"

namespace {

using platform::MsgAnswer;
using sections::KladrPlaces;
using sections_test::Document;
using sections_test::Fill;
using sections_test::Rows;
using testing_ui::ScriptedUi;

// Messages the calculation shows: no calculation for the field, address store not found, and the
// question asked when the target grid of archive files already has rows.
const QString kNoCalculation = QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен.");
const QString kNotFound = QStringLiteral("Адресный классификатор (КЛАДР) не найден.");
const QString kAskClear = QStringLiteral("Таблица файлов, вложенных в ZIP-архив, не пуста.");

// Creates an empty file, making its parent folders first. The ASSERT inside this void helper ends
// only the helper, so the calling test goes on.
void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(KladrCandidates, UnsetPlacesGiveNoCandidate) {
  // Each set place yields one candidate, in the order of the fields. The program place takes
  // kladr.sqlite directly, and the three others take it under a fixed subfolder.
  const KladrPlaces all{QStringLiteral("/pf"), QStringLiteral("/doc"), QStringLiteral("/prog"), QStringLiteral("/data")};
  EXPECT_EQ(sections::KladrCandidates(all),
            (QStringList{QStringLiteral("/pf/Verizad ФИАС/kladr.sqlite"), QStringLiteral("/doc/Verizad ФИАС/kladr.sqlite"),
                         QStringLiteral("/prog/kladr.sqlite"), QStringLiteral("/data/Verizad ФИАС/kladr.sqlite")}));
  const KladrPlaces some{QString(), QString(), QStringLiteral("/prog"), QString()};
  EXPECT_EQ(sections::KladrCandidates(some), QStringList{QStringLiteral("/prog/kladr.sqlite")})
      << "an unset place is skipped, never tried on the root folder";
}

TEST(KladrCandidates, TheFirstPresentStoreIsFound) {
  struct Case {
    bool programFiles, documents, program, data;
    int expected;  // 0..3: which place, -1 none
  };
  const Case cases[] = {
      {true, true, true, true, 0},     {false, true, true, true, 1}, {false, false, true, true, 2},
      {false, false, false, true, 3},  {false, false, false, false, -1},
  };
  for (const Case& c : cases) {
    QTemporaryDir tmp;
    const QStringList bases = {tmp.path() + "/pf", tmp.path() + "/doc", tmp.path() + "/prog", tmp.path() + "/data"};
    const KladrPlaces places{bases[0], bases[1], bases[2], bases[3]};
    const QStringList candidates = sections::KladrCandidates(places);
    const bool present[] = {c.programFiles, c.documents, c.program, c.data};
    // Only the places marked present get the store file; the rest stay absent, so the search must
    // pass over them.
    for (int i = 0; i < 4; ++i)
      if (present[i]) Touch(candidates[i]);
    // A folder of the store's name is not the store.
    QDir().mkpath(bases[2] + "/kladr");
    // An expected -1 means no candidate exists, and the search must return an empty string.
    EXPECT_EQ(sections::FindKladrStore(places), c.expected < 0 ? QString() : candidates[c.expected]) << c.expected;
  }
}

class Calculation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the program place is set, to the temporary folder, so a store is found only where a
    // test creates it there.
    calc.places = {QString(), QString(), tmp.path(), QString()};
  }
  QTemporaryDir tmp;
  Document d;
  // Declared after d, and members are built in declaration order, so d and its e exist when calc
  // is built over them.
  sections::Calculation calc{*d.e};
};

TEST_F(Calculation, TabStripIsNoField) {
  ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Сначала выберите показатель для расчета."));
  // Passing the tab strip instead of a field asks for a field first. It then reports in the status
  // that the calculation was not done and leaves the record unmodified.
  calc.Расчет(d.e->TS1);
  EXPECT_EQ(d.host.statuses, QStringList{QStringLiteral("Расчет не выполнен.")});
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(Calculation, KladrPathFromTheBoxOrItsBrowseButton) {
  const QString store = tmp.path() + "/kladr.sqlite";
  Touch(store);
  for (int role : {engine::kRoleValue, engine::kRoleBrowse}) {
    QLineEdit* box = d.text(QStringLiteral("ПутьККладр"));
    ASSERT_NE(box, nullptr);
    box->setText(QStringLiteral("/old/path"));
    // Reset on each pass so the browse role is checked on its own, not carried by the value role's
    // earlier change.
    d.host.noSave = false;
    calc.Расчет(d.control(QStringLiteral("ПутьККладр"), 1, role));
    EXPECT_EQ(box->text(), store) << role;
    EXPECT_TRUE(d.host.noSave);
  }
}

TEST_F(Calculation, KladrNotFoundLeavesTheField) {
  QLineEdit* box = d.text(QStringLiteral("ПутьККладр"));
  box->setText(QStringLiteral("/old/path"));
  d.host.noSave = false;
  ScriptedUi ui;
  // With no store in the temporary folder the search fails.
  ui.expectMessage(kNotFound);
  calc.Расчет(box);
  EXPECT_EQ(box->text(), QStringLiteral("/old/path"));
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(Calculation, FieldsWithoutCalculation) {
  for (const QString& key : {QStringLiteral("XMLДопФайлы"), QStringLiteral("МППутьПлана")}) {
    QWidget* w = d.control(key);
    ASSERT_NE(w, nullptr) << key.toStdString();
    // A fresh ScriptedUi on each pass expects the message once per field.
    ScriptedUi ui;
    ui.expectMessage(kNoCalculation);
    calc.Расчет(w);
  }
  EXPECT_FALSE(d.host.noSave);
}

class ArchiveFiles : public Calculation {
 protected:
  void SetUp() override {
    Calculation::SetUp();
    d.add(QStringLiteral("Индивидуальная"));
    d.add(QStringLiteral("Отчет"));
    d.add(QStringLiteral("Отчет"));
    // Cells hold a folder and file names split by ';', with several names joined by '|'. By the
    // expected rows, a name with an empty folder points into the rasters folder, '-;' gives no
    // row, the repeated a.pdf is dropped and a folder alone is kept.
    Fill(d.grid(QStringLiteral("ИОДокументы")), {QStringLiteral("/Скан;a.pdf"), QStringLiteral(";b.pdf"), QStringLiteral("-;"),
                                                 QStringLiteral("/Скан;a.pdf|c.pdf"), QStringLiteral("/Папка;")});
    // The second Отчет instance holds a path that differs from an earlier one only in letter case,
    // plus one new file.
    Fill(d.grid(QStringLiteral("ОДокументы"), 2), {QStringLiteral("/СКАН;A.PDF"), QStringLiteral("/Отчет;d.pdf")});
    target = d.grid(QStringLiteral("XMLДопФайлыНов"));
    ASSERT_NE(target, nullptr);
    d.host.noSave = false;
  }
  // Path of a name under the Растры folder of the program folder, where rows without a folder
  // point.
  QString rasters(const QString& name) { return platform::programFolder() + QStringLiteral("/Растры/") + name; }
  platform::FlexGrid* target = nullptr;
};

TEST_F(ArchiveFiles, EmptyTableIsFilledInOrderWithoutAQuestion) {
  calc.Расчет(target);
  EXPECT_EQ(Rows(target), (QStringList{QStringLiteral("/Скан/a.pdf"), rasters(QStringLiteral("b.pdf")),
                                       rasters(QStringLiteral("c.pdf")), QStringLiteral("/Папка"),
                                       QStringLiteral("/СКАН/A.PDF"), QStringLiteral("/Отчет/d.pdf")}))
      << "a path in another letter case is another file";
  // Column 0 numbers the rows, so the sixth row reads 6.
  EXPECT_EQ(target->TextMatrix(6, 0), QStringLiteral("6"));
  EXPECT_TRUE(d.host.noSave);
}

// Each answer is tried in turn on the same target. Cancel leaves the two own rows and the flag; No
// appends only paths not already present; Yes clears the table and refills it with the six
// computed rows.
TEST_F(ArchiveFiles, FilledTableByAnswer) {
  Fill(target, {QStringLiteral("/Скан/a.pdf"), QStringLiteral("/свой/x.pdf")});
  {
    ScriptedUi ui;
    ui.expectMessage(kAskClear, MsgAnswer::Cancel);
    calc.Расчет(target);
  }
  EXPECT_EQ(Rows(target), (QStringList{QStringLiteral("/Скан/a.pdf"), QStringLiteral("/свой/x.pdf")}));
  EXPECT_FALSE(d.host.noSave);
  {
    ScriptedUi ui;
    ui.expectMessage(kAskClear, MsgAnswer::No);
    calc.Расчет(target);
  }
  EXPECT_EQ(Rows(target).mid(0, 3), (QStringList{QStringLiteral("/Скан/a.pdf"), QStringLiteral("/свой/x.pdf"),
                                                rasters(QStringLiteral("b.pdf"))}))
      << "a known path is not added again";
  {
    ScriptedUi ui;
    ui.expectMessage(kAskClear, MsgAnswer::Yes);
    calc.Расчет(target);
  }
  EXPECT_EQ(Rows(target).size(), 6);
  EXPECT_EQ(Rows(target).first(), QStringLiteral("/Скан/a.pdf"));
}

}  // namespace
