// A section's values kept as defaults: stored, then found again in a new
// document; grid rows with awkward characters survive the table-defaults text.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "document/table_defaults.h"
#include "sections/tab_defaults.h"
#include "sections_test_support.h"

namespace {

using platform::SettingsStore;
using sections_test::Document;
using sections_test::Fill;
using sections_test::Rows;

// СохранитьЛист writes each field of the range into kSettings under the field's key. A grid's rows
// are instead appended to sTabl under a "\r\n|name\r\n" header. New documents take these values
// back through LoadTabDefaults and ApplyTableDefaults.
TEST(TabDefaults, StoredValuesComeBackInANewDocument) {
  const QStringList keys = {QStringLiteral("XMLВложПапка"), QStringLiteral("XMLПодписьВключать"),
                            QStringLiteral("МППутьПлана"), QStringLiteral("ТЛОФИО")};
  // The keys are cleared both before and after the test, so a leftover value can neither make the
  // checks pass nor stay behind.
  for (const QString& k : keys) SettingsStore::remove(SettingsStore::kSettings, k);
  // sTabl is declared outside the block, so it keeps the saved grid text after the first document
  // is destroyed.
  QString sTabl;
  {
    Document d;
    d.text(QStringLiteral("XMLВложПапка"))->setText(QStringLiteral("Вложения"));
    qobject_cast<QCheckBox*>(d.control(QStringLiteral("XMLПодписьВключать")))->setChecked(true);
    d.combo(QStringLiteral("ТЛОФИО"))->setEditText(QStringLiteral("Иванов И. И."));
    Fill(d.grid(QStringLiteral("XMLДопФайлы")), {QStringLiteral("a*b|c//d"), QStringLiteral("/e/f.pdf")});
    // The range XMLДопФайлы..XMLПодписьВключать covers the grid, the folder box and the check box.
    // ТЛОФИО lies after the last key, so it is stored only by the second call, with "-1" as its
    // end.
    sections::СохранитьЛист(*d.e, QStringLiteral("Титульный"), QStringLiteral("XMLДопФайлы"),
                            QStringLiteral("XMLПодписьВключать"), sTabl);
    EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("ТЛОФИО")), QString())
        << "a field after the last key is not stored";
    sections::СохранитьЛист(*d.e, QStringLiteral("Титульный"), QStringLiteral("ТЛОФИО"), QStringLiteral("-1"), sTabl);
  }
  EXPECT_TRUE(sTabl.startsWith(QStringLiteral("\r\n|XMLДопФайлы\r\n")));
  // A checked box is stored as "1".
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("XMLПодписьВключать")), QStringLiteral("1"));

  Document fresh;
  document::LoadTabDefaults(*fresh.e);
  // Only the grid's rows come from sTabl. The box, the check box and the combo come from kSettings
  // through LoadTabDefaults.
  document::ApplyTableDefaults(*fresh.e, sTabl);
  EXPECT_EQ(fresh.text(QStringLiteral("XMLВложПапка"))->text(), QStringLiteral("Вложения"));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(fresh.control(QStringLiteral("XMLПодписьВключать")))->isChecked());
  EXPECT_EQ(fresh.combo(QStringLiteral("ТЛОФИО"))->currentText(), QStringLiteral("Иванов И. И."));
  EXPECT_EQ(Rows(fresh.grid(QStringLiteral("XMLДопФайлы")), 1),
            (QStringList{QStringLiteral("a*b|c//d"), QStringLiteral("/e/f.pdf")}))
      << "\"*\", \"|\" and \"//\" inside a cell come back unchanged";
  for (const QString& k : keys) SettingsStore::remove(SettingsStore::kSettings, k);
}

// The section "Квартал" is not included in this document, so СохранитьЛист leaves sTabl as it was
// given. It also stores nothing, even for a combo that holds a value.
TEST(TabDefaults, AnAbsentSectionStoresNothing) {
  Document d;
  SettingsStore::remove(SettingsStore::kSettings, QStringLiteral("Кквартал"));
  d.combo(QStringLiteral("Кквартал"))->setEditText(QStringLiteral("50:01"));
  QString sTabl = QStringLiteral("before");
  sections::СохранитьЛист(*d.e, QStringLiteral("Квартал"), QStringLiteral("Кокруг"), QStringLiteral("-1"), sTabl);
  EXPECT_EQ(sTabl, QStringLiteral("before"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("Кквартал")), QString());
}

// The files one document's export wrote belong to that document alone: they
// are never stored for new documents, nor taken from a store an earlier
// version wrote, while the section's other values come back.
TEST(TabDefaults, ExportedFileNamesAreNeitherStoredNorRestored) {
  struct Case {
    const char* section;
    const char* first;  // the first field of the range
    const char* file;   // the exported file's name
    const char* kept;   // a value that new documents take
  };
  const Case cases[] = {
      {"Титульный", "XMLДопФайлы", "XMLПутьКФайлу", "XMLВложПапка"},
      {"Параметры", "XMLДопФайлыНов", "XMLПутьКФайлуНов", "XMLВложПапкаНов"},
  };
  const QString exported = QStringLiteral("/экспорт/COST_1.xml");
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the section name to every failure inside this loop.
    SCOPED_TRACE(c.section);
    const QString section = QString::fromUtf8(c.section), first = QString::fromUtf8(c.first);
    const QString file = QString::fromUtf8(c.file), kept = QString::fromUtf8(c.kept);
    for (const QString& k : {file, kept}) SettingsStore::remove(SettingsStore::kSettings, k);
    QString sTabl;
    {
      Document d;
      d.text(file)->setText(exported);
      d.text(kept)->setText(QStringLiteral("Вложения"));
      sections::СохранитьЛист(*d.e, section, first, QStringLiteral("-1"), sTabl);
    }
    // The kept field is stored, while the file field must be absent from the store, not just
    // empty.
    EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, kept), QStringLiteral("Вложения"));
    EXPECT_FALSE(SettingsStore::contains(SettingsStore::kSettings, file));

    // The file name is put into the store directly, and ЗагрузитьЛист must still leave the new
    // document's file box empty while the kept value comes back.
    SettingsStore::set(SettingsStore::kSettings, file, exported);
    Document fresh;
    document::ЗагрузитьЛист(*fresh.e, section, first);
    EXPECT_EQ(fresh.text(kept)->text(), QStringLiteral("Вложения"));
    EXPECT_EQ(fresh.text(file)->text(), QString());
    for (const QString& k : {file, kept}) SettingsStore::remove(SettingsStore::kSettings, k);
  }
}

}  // namespace
