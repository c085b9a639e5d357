/*
 * Checks what BuildDescriptors produces for each record kind the record editor knows: the single
 * section, field rows, column rows, table keys and flags. Other tests cover the settings record,
 * and the companion rows added when a record is kept in a field of the main window or in a grid
 * row of a parent editor. RecordTables and Nested from the test support build the engine. A kind
 * that is not known gives no engine. The settings test ties the record's first 24 keys to the main
 * window's "Настройки" section.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "record_test_support.h"
#include "recordeditor/record_kinds.h"

namespace {

using record_test::Nested;
using record_test::RecordTables;

// Collects each table key once, in the order columns first use it, so the result compares as a
// space-joined string.
QStringList tableKeys(const engine::FormEngine& e) {
  QStringList out;
  for (const engine::ColumnDescriptor& c : e.columns)
    if (!out.contains(c.sRt)) out << c.sRt;
  return out;
}

// Every kind of the catalogue: the section its rows read after the build,
// its field rows (generated ones included), its column rows and tables.
TEST(RecordDescriptors, EveryKindOfTheCatalogue) {
  const struct Case {
    const char* kind;
    const char* section;  // after alias folding
    int fields;           // with the two separators of a plain kind (no owner: no companion)
    int columns;
    const char* tables;
  } cases[] = {
      {"Declarant", "Declarant", 10, 0, ""},
      {"Declarant03", "Declarant", 3, 0, ""},
      {"DeclarantD", "DeclarantD", 1, 0, ""},
      {"Requests_GZK_Realty", "Requests_GZK_Realty", 13, 6,
       "Requests_GZK_Realty/ReqДокументы Requests_GZK_Realty/Current_Changes"},
      {"StatementGKN", "StatementGKN", 2, 4, "StatementGKN/Declarants StatementGKN/AppliedDocuments"},
      {"Document", "Document", 4, 2, "Document/AppliedFiles"},
      {"DocumentOwner", "Document", 4, 2, "Document/AppliedFiles"},
      {"DocumentD", "Document", 4, 2, "Document/AppliedFiles"},
      {"DocumentD03", "Document", 4, 2, "Document/AppliedFiles"},
      {"DocumentP", "Document", 4, 2, "Document/AppliedFiles"},
      {"DocumentSimple", "Document", 4, 2, "Document/AppliedFiles"},
      {"DocumentAct", "Document", 4, 2, "Document/AppliedFiles"},
      {"pDocument", "Document", 3, 0, ""},  // folded late: no column rows of "Document"
      {"Documents", "Documents", 3, 2, "Documents"},
      {"Applied_Document", "Applied_Document", 4, 4, "Applied_Document/Images Applied_Document/AppliedFiles"},
      {"Applied_DocumentD", "Applied_Document", 4, 4, "Applied_Document/Images Applied_Document/AppliedFiles"},
      {"Clients", "Clients", 4, 10, "Clients/Person Clients/Organization"},
      {"PositionInObject", "PositionInObject", 4, 6, "PositionInObject/Position/Plans PositionInObject/Levels"},
      {"Position", "Position", 3, 2, "Position/Plans"},
      {"GroupSnils", "GroupSnils", 3, 0, ""},
      {"AppliedDocument", "AppliedDocument", 3, 0, ""},
  };
  ASSERT_EQ(static_cast<int>(std::size(cases)), recordeditor::RecordKindCount());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RecordTables t(Nested(QString::fromUtf8(c.kind)));
    ASSERT_TRUE(t.engine);
    const engine::FormEngine& e = *t.engine;
    ASSERT_EQ(e.sections.size(), 1u);
    EXPECT_EQ(e.sections[0].sRazd, QString::fromUtf8(c.section));
    EXPECT_TRUE(e.sections[0].bRazdObyaz);
    EXPECT_FALSE(e.sections[0].bRazdMnog);
    EXPECT_EQ(static_cast<int>(e.fields.size()), c.fields);
    for (const engine::FieldDescriptor& f : e.fields) EXPECT_EQ(f.sR, e.sections[0].sRazd);
    EXPECT_EQ(static_cast<int>(e.columns.size()), c.columns);
    // Every column of the record belongs to its one section through sZt, just as every field does
    // through sR.
    for (const engine::ColumnDescriptor& col : e.columns) EXPECT_EQ(col.sZt, e.sections[0].sRazd);
    EXPECT_EQ(tableKeys(e).join(' '), QString::fromUtf8(c.tables));
    // Every grid of the record has its columns.
    for (const engine::FieldDescriptor& f : e.fields) {
      if (f.sE == QStringLiteral("Таблица")) {
        EXPECT_GE(f.iIt, 0) << f.sI.toStdString();
      }
    }
    // iRazdStart holds section boundaries: the single section starts at 0 and the next boundary
    // equals the field count.
    EXPECT_EQ(e.iRazdStart[0], 0);
    EXPECT_EQ(e.iRazdStart[1], c.fields);
    EXPECT_TRUE(e.dictionary.size() >= 2u);
  }
}

TEST(RecordDescriptors, KindIsFoundWithoutRegardToCaseAndAnUnknownOneFails) {
  // The lowercase kind resolves to the stored spelling "Declarant".
  RecordTables lower(Nested(QStringLiteral("declarant")));
  ASSERT_TRUE(lower.engine);
  EXPECT_EQ(lower.engine->sections[0].sRazd, QStringLiteral("Declarant"));
  EXPECT_TRUE(lower.result.keySepDecl && lower.result.keyDeclarant);
  EXPECT_FALSE(lower.result.bDeclarant);
  // "Encumbrance" is not in the catalogue, so no engine is built.
  RecordTables unknown(Nested(QStringLiteral("Encumbrance")));
  EXPECT_FALSE(unknown.engine);
  RecordTables d03(Nested(QStringLiteral("Declarant03")));
  EXPECT_TRUE(d03.result.bDeclarant);
  RecordTables dd(Nested(QStringLiteral("DeclarantD")));
  EXPECT_TRUE(dd.result.keySepDecl);
  EXPECT_FALSE(dd.result.keyDeclarant);
}

TEST(RecordDescriptors, SettingsRecordHoldsTheDocumentDefaultsAndThreeOfItsOwn) {
  RecordTables t(record_test::Settings());
  ASSERT_TRUE(t.engine);
  const engine::FormEngine& e = *t.engine;
  // 24 keys shared with the main window plus 3 of the record's own make 27.
  ASSERT_EQ(e.fields.size(), 27u);
  EXPECT_TRUE(e.columns.empty());
  EXPECT_EQ(e.sections[0].sRazd, QStringLiteral("Настройки"));
  EXPECT_EQ(e.fields.front().sI, QStringLiteral("МППечататьПрочерки"));
  QStringList keys;
  for (const engine::FieldDescriptor& f : e.fields) keys << f.sI;
  EXPECT_FALSE(keys.contains(QStringLiteral("МППутьПлана")));
  // The two headings are the only rows with an empty key.
  EXPECT_EQ(keys.count(QString()), 2);  // the two headings
  EXPECT_EQ(keys.mid(24), (QStringList{"МПСертификат", "МППарольСертификата", "МПЗаявительСведXML"}));
  // The 15-cell rows moved into the 17-cell places: length, dictionary id.
  const engine::FieldDescriptor& date = e.fields[static_cast<size_t>(keys.indexOf("МПXMLДата"))];
  EXPECT_EQ(date.kolSimv, QStringLiteral("10"));
  EXPECT_TRUE(date.ior.isEmpty());
  EXPECT_EQ(e.fields[static_cast<size_t>(keys.indexOf("МПXMLПолучатель"))].idCS, QStringLiteral("dRegions"));
  EXPECT_EQ(e.fields[static_cast<size_t>(keys.indexOf("ПутьККладр"))].red, QStringLiteral("12"));
  const engine::FieldDescriptor& declarant = e.fields.back();
  EXPECT_EQ(declarant.sE, QStringLiteral("Исправить"));
  EXPECT_EQ(declarant.idCS, QStringLiteral("Declarant"));
  // Index 25 is МППарольСертификата, the second of the three own keys.
  EXPECT_EQ(e.fields[25].sE, QStringLiteral("Пароль"));
  EXPECT_TRUE(t.result.keyRed);  // the declarant is a nested record
  EXPECT_FALSE(t.result.keyDeclarant);
}

// The settings record edits exactly the keys whose saved values a new document takes.
TEST(RecordDescriptors, SettingsKeysAreTheMainWindowSettingsSection) {
  RecordTables t(record_test::Settings());
  // The main window's descriptors are built with no record-editor profile, so the comparison uses
  // the main window's own table.
  engine::FormEngine main(engine::MainWindowProfile());
  main.BuildDescriptors();
  QStringList mainKeys;
  for (const engine::FieldDescriptor& f : main.fields)
    if (f.sR == QStringLiteral("Настройки") && f.sI != QStringLiteral("МППутьПлана")) mainKeys << f.sI;
  QStringList own;
  // Only the first 24 are compared: the last three are the settings record's own, and МППутьПлана
  // is excluded on both sides.
  for (size_t i = 0; i < 24; ++i) own << t.engine->fields[i].sI;
  EXPECT_EQ(own, mainKeys);
}

TEST(RecordDescriptors, CompanionRowOfARecordKeptInAMainWindowField) {
  engine::FormEngine main(engine::MainWindowProfile());
  main.BuildDescriptors();
  const int row = main.НомерЗакладки(QStringLiteral("ТЛОФИО"));
  ASSERT_GE(row, 0);
  RecordTables doc(Nested(QStringLiteral("DocumentSimple"), {&main, true}, -1, engine::ElementIndex(2, row)));
  ASSERT_TRUE(doc.engine);
  const auto& f = doc.engine->fields;
  // A DocumentSimple on its own has 4 fields. Kept in a main window field it gets a fifth: a
  // companion row right after the first separator, whose key prefixes "NotXML_" to the owner's key
  // and whose caption is copied from the owner's row.
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].sC, QStringLiteral("Поля для печатного документа"));
  EXPECT_EQ(f[0].sE, QStringLiteral("Разделитель"));
  EXPECT_EQ(f[1].sI, QStringLiteral("NotXML_ТЛОФИО"));
  EXPECT_EQ(f[1].sC, main.fields[static_cast<size_t>(row)].sC);
  EXPECT_EQ(f[1].sh, QStringLiteral("(обязательно заполняется, только для печатного документа)"));
  EXPECT_EQ(f[1].sE, QStringLiteral("Текст"));
  EXPECT_EQ(f[1].iCc, QStringLiteral("1"));
  EXPECT_EQ(f[1].sXMLO, QStringLiteral("1"));
  EXPECT_EQ(f[2].sC, QStringLiteral("Поля для электронного документа (XML-документа)"));
  EXPECT_EQ(f[3].sI, QStringLiteral("Document/Name"));
  EXPECT_EQ(f[1].sR, QStringLiteral("Document"));
  // A declarant kept in the same field gets no generated rows.
  RecordTables declarant(Nested(QStringLiteral("Declarant"), {&main, true}, -1, engine::ElementIndex(2, row)));
  // The same owner and field give a Declarant the same 10 fields it has alone.
  EXPECT_EQ(declarant.engine->fields.size(), 10u);
}

TEST(RecordDescriptors, CompanionRowsOfARecordKeptInAParentEditorsGridRow) {
  RecordTables statement(Nested(QStringLiteral("StatementGKN")));
  engine::FormEngine& parent = *statement.engine;
  const int table = parent.НомерЗакладки(QStringLiteral("StatementGKN/Declarants"));
  ASSERT_GE(table, 0);
  // Declarant03 alone has 3 fields; kept in a grid row of the parent's Declarants table it has 4,
  // the companion at index 1.
  RecordTables d03(Nested(QStringLiteral("Declarant03"), {&parent, false}, table, table, 1));
  const auto& f = d03.engine->fields;
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[1].sI, QStringLiteral("NotXML_NotXML_StatementGKN/Declarants/Declarant/XMLText"));
  EXPECT_EQ(f[1].sC, QStringLiteral("! Заявитель"));
  EXPECT_EQ(f[3].sR, QStringLiteral("Declarant"));
  EXPECT_TRUE(d03.result.keyDeclarant);
  // The walk stops at the next table: one row, not the applied documents' too.
  EXPECT_EQ(f[2].sE, QStringLiteral("Разделитель"));
}

TEST(RecordDescriptors, ColumnTableTranscribedWithItsCells) {
  RecordTables clients(Nested(QStringLiteral("Clients")));
  const auto& c = clients.engine->columns;
  // The expected values below check that cells of the Clients table reach their column fields,
  // e.g. column 6 keeps its length 500 and its caption.
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[3].sIt, QStringLiteral("NotXML_Clients/Person/GroupSnils/XMLText"));
  EXPECT_EQ(c[3].ICm, QStringLiteral("20"));
  EXPECT_EQ(c[3].idCST, QStringLiteral("GroupSnils"));
  EXPECT_EQ(c[4].iWt, 0);  // the hidden column keeping the nested record
  EXPECT_EQ(c[4].sXMLOT, QStringLiteral("1"));
  EXPECT_EQ(c[6].kolSimvT, QStringLiteral("500"));
  EXPECT_EQ(c[6].sCt, QStringLiteral("! Полное наименование"));
  EXPECT_EQ(c[9].sXMLOT, QString());
  // Column numbers count within one table: OGRN is column 4 of the organisation table, not of the
  // whole column list.
  EXPECT_EQ(clients.engine->НомерГрафы(QStringLiteral("Clients/Organization"), QStringLiteral("Clients/Organization/OGRN")), 4);
}

}  // namespace
