// A record goes into its owner and comes back unchanged: the settings
// through the settings store into a new document, every nested kind with
// tables through its owner's field.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

#include "app/openers.h"
#include "common/scripted_ui.h"
#include "engine/control_registry.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_exchange.h"
#include "recordeditor/record_values.h"

namespace {

using recordeditor::EditorOpenParameters;
using recordeditor::frmMDMulti;

using record_test::SettingsOwner;

// The dictionaries the record tables name but do not hold: one entry each,
// code "1", so that dictionary columns can be filled and checked.
void addDictionaries(frmMDMulti& w) {
  engine::FormEngine& e = w.Engine();
  for (const engine::ColumnDescriptor& c : e.columns)
    if (!c.idCST.isEmpty() && !c.idCST.contains(QStringLiteral("dVibrat")) && !c.idCST.startsWith(QStringLiteral("NotXML_")))
      e.dictionary.push_back({c.idCST, QStringLiteral("1"), QStringLiteral("Вид ") + c.idCST, QString()});
}

// The value a cell gets: a dictionary text, a file name, a stored nested
// record, or a plain text naming its place.
QString cellValue(const engine::ColumnDescriptor& c, int r, int col) {
  if (c.idCST.contains(QStringLiteral("dVibrat"))) return QStringLiteral("plan%1.jpg").arg(r);
  if (c.idCST.startsWith(QStringLiteral("NotXML_"))) {
    const QString name = c.sIt.mid(c.sIt.lastIndexOf(u'/') + 1);
    return QStringLiteral("<%1><Name>Вложенный %2</Name></%1>").arg(name).arg(r);
  }
  if (!c.idCST.isEmpty()) return QStringLiteral("Вид ") + c.idCST;
  if (c.sIt.endsWith(QStringLiteral("/Country"))) return QString();  // only for foreign organisations
  return QStringLiteral("з%1.%2").arg(r).arg(col);
}

// Fills every text field and two rows of every grid; gives what was put where.
std::map<std::pair<int, int>, QString> fill(frmMDMulti& w, std::map<int, QString>& texts) {
  engine::FormEngine& e = w.Engine();
  std::map<std::pair<int, int>, QString> cells;
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
    // The registration folder asks a question of its own.
    if (f.sE == QStringLiteral("Текст") && !f.sI.startsWith(QStringLiteral("NotXML_")) &&
        f.sI != QStringLiteral("Requests_GZK_Realty/ReqRegFolder")) {
      auto* box = qobject_cast<QLineEdit*>(e.Элемент(row, engine::kRoleValue));
      if (!box || box->isReadOnly()) continue;
      box->setText(QStringLiteral("Текст %1").arg(row));
      texts[row] = box->text();
    }
    if (f.sE != QStringLiteral("Таблица")) continue;
    auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(row, engine::kRoleValue));
    const std::optional<int> first = e.НомерНачальныйТаблицы(f.sI, true);
    if (!grid || !first) continue;
    grid->setRows(3);
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c < grid->Cols(); ++c) {
        const engine::ColumnDescriptor& col = e.columns[static_cast<size_t>(*first + c - 1)];
        if (col.sIt.startsWith(QStringLiteral("NotXML_"))) continue;  // the summary of the next column
        grid->setTextMatrix(r, c, cellValue(col, r, c));
        cells[{row * 1000 + r, c}] = grid->TextMatrix(r, c);
      }
  }
  return cells;
}

struct KindCase {
  const char* kind;
  std::vector<const char*> fragments;  // pieces the stored record holds
};

const KindCase kKinds[] = {
    {"Document",
     {"<Document><Name>", "<AppliedFiles><AppliedFile Kind=\"1\" Name=\"plan1.jpg\"/><AppliedFile Kind=\"1\" Name=\"plan2.jpg\"/></AppliedFiles>"}},
    {"Requests_GZK_Realty",
     {"<ReqДокументы><Applied_Document><Name>Вложенный 1</Name></Applied_Document></ReqДокументы><ReqДокументы><Applied_Document>",
      "<Current_Changes><Cur_Change><Cur_Change>1</Cur_Change><Cur_Change_Text>з1.2</Cur_Change_Text>"}},
    {"StatementGKN",
     {"<StatementGKN><Declarants><Declarant><Name>Вложенный 1</Name></Declarant></Declarants><Declarants><Declarant>",
      "<AppliedDocuments><AppliedDocument><Name>Вложенный 2</Name></AppliedDocument></AppliedDocuments></StatementGKN>"}},
    {"Documents", {"<Documents><Document><Name>Вложенный 1</Name></Document><Document><Name>Вложенный 2</Name></Document></Documents>"}},
    {"Applied_Document",
     {"<Images><Image Name=\"plan1.jpg\" URL=\"з1.2\"/><Image Name=\"plan2.jpg\" URL=\"з2.2\"/></Images>",
      "<AppliedFiles><AppliedFile type=\"1\" name=\"plan1.jpg\"/>"}},
    {"Clients",
     {"<Clients><Person><FamilyName>з1.1</FamilyName><FirstName>з1.2</FirstName><Patronymic>з1.3</Patronymic><GroupSnils><Name>Вложенный 1</Name></GroupSnils></Person>",
      "<Organization><XMLText>1</XMLText><Name>з1.2</Name>"}},
    {"PositionInObject",
     {"<Plans><Plan Name=\"plan1.jpg\" Scale=\"з1.2\"/><Plan Name=\"plan2.jpg\" Scale=\"з2.2\"/></Plans>",
      "<Levels><Level Number=\"з1.1\" Type=\"1\"><Position><Name>Вложенный 1</Name></Position></Level>"}},
    {"Position", {"<Position><Plans><Plan Name=\"plan1.jpg\" Scale=\"з1.2\"/>"}},
};

TEST(RecordRoundTrip, EveryKindWithTablesComesBackFromItsOwner) {
  SettingsOwner owner;
  ASSERT_TRUE(owner.window.Loaded());
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.kind);
    testing_ui::ScriptedUi ui;  // no question, no message
    EditorOpenParameters p = owner.nested(QString::fromUtf8(k.kind));
    p.formname = QStringLiteral("Сведения");
    std::map<int, QString> texts;
    std::map<std::pair<int, int>, QString> cells;
    {
      frmMDMulti w(p, &owner.window);
      ASSERT_TRUE(w.Loaded());
      addDictionaries(w);
      cells = fill(w, texts);
      ASSERT_TRUE(w.SaveRecord()) << w.StatusText().toStdString();
      EXPECT_EQ(w.StatusText(), QStringLiteral("Сохранено успешно."));
      EXPECT_EQ(w.bDialOK, -1);
    }
    const QString stored = owner.box->text();
    for (const char* piece : k.fragments) EXPECT_TRUE(stored.contains(QString::fromUtf8(piece))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("xmlns")));
    EXPECT_TRUE(owner.window.NoSave());

    frmMDMulti again(p, &owner.window);
    addDictionaries(again);
    again.OpenRecord();
    EXPECT_EQ(again.StatusText(), QStringLiteral("Открыто."));
    for (const auto& [row, text] : texts) EXPECT_EQ(again.Engine().ElementText(row), text);
    for (const auto& [place, text] : cells) {
      auto* grid = qobject_cast<platform::FlexGrid*>(again.Engine().Элемент(place.first / 1000, engine::kRoleValue));
      ASSERT_NE(grid, nullptr);
      EXPECT_EQ(grid->TextMatrix(place.first % 1000, place.second), text) << place.first << "/" << place.second;
    }
  }
}

TEST(RecordRoundTrip, DamagedTextIsKeptUntilTheUserAgreesToReplaceIt) {
  SettingsOwner owner;
  QLineEdit* box = owner.box;
  box->setText(QStringLiteral("<Document><Name>обрез"));
  const EditorOpenParameters p = owner.nested(QStringLiteral("Document"));
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("сведения электронного документа повреждены"))
      .expectMessage(QStringLiteral("Сведения, сохраненные ранее, повреждены"), platform::MsgAnswer::No);
  frmMDMulti w(p, &owner.window);
  EXPECT_EQ(w.StatusText(), QStringLiteral("При открытии возникли ошибки."));
  EXPECT_FALSE(w.SaveRecord());
  EXPECT_EQ(w.StatusText(), QStringLiteral("Сохранение не выполнено."));
  EXPECT_EQ(box->text(), QStringLiteral("<Document><Name>обрез"));
}

// A record that a grid row keeps: the row's last cell receives it and the
// owner is marked modified.
TEST(RecordRoundTrip, GridRowRecordGoesIntoTheRowAndMarksTheOwner) {
  frmMDMulti owner(record_test::Parameters(QStringLiteral("StatementGKN"), QStringLiteral("Заявление")));
  ASSERT_TRUE(owner.Loaded());
  const int table = owner.Engine().НомерЗакладки(QStringLiteral("StatementGKN/Declarants"));
  auto* grid = qobject_cast<platform::FlexGrid*>(owner.Engine().Элемент(table, engine::kRoleValue));
  ASSERT_NE(grid, nullptr);
  EditorOpenParameters p = record_test::Parameters(QStringLiteral("Declarant03"), QStringLiteral("Заявитель"));
  p.qMain = table;
  p.kMain = table;
  p.rowMain = 1;
  p.owner = {&owner.Engine(), false};
  testing_ui::ScriptedUi ui;
  {
    frmMDMulti w(p, &owner);
    ASSERT_TRUE(w.Loaded());
    const int name = w.Engine().НомерЗакладки(QStringLiteral("Declarant/Name"));
    qobject_cast<QLineEdit*>(w.Engine().Элемент(name, engine::kRoleValue))->setText(QStringLiteral("ООО \"Ромашка\""));
    ASSERT_TRUE(w.SaveRecord()) << w.StatusText().toStdString();
  }
  EXPECT_EQ(grid->TextMatrix(1, grid->Cols() - 1), QStringLiteral("<Declarant><Name>ООО \"Ромашка\"</Name></Declarant>"));
  EXPECT_TRUE(owner.NoSave());
  frmMDMulti again(p, &owner);
  EXPECT_EQ(again.Engine().ElementText(again.Engine().НомерЗакладки(QStringLiteral("Declarant/Name"))),
            QStringLiteral("ООО \"Ромашка\""));
}

// Characters XML cannot hold (text pasted from a PDF brings them) are left
// out of the stored record, which therefore opens again, and the save
// protocol names the field and the cell that lost them.
TEST(RecordRoundTrip, CharactersXmlCannotHoldAreLeftOutAndTold) {
  SettingsOwner owner;
  EditorOpenParameters p = owner.nested(QStringLiteral("Document"));
  p.formname = QStringLiteral("Сведения");
  QString protocol;
  Module1::SetXmlEditorOpener([&](const Module1::XmlEditorRequest& r) { protocol = r.txt; });
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("сформированы предупреждения"), platform::MsgAnswer::Cancel);  // save all the same
    frmMDMulti w(p, &owner.window);
    ASSERT_TRUE(w.Loaded());
    addDictionaries(w);
    engine::FormEngine& e = w.Engine();
    qobject_cast<QLineEdit*>(e.Элемент(e.НомерЗакладки(QStringLiteral("Document/Name")), engine::kRoleValue))
        ->setText(QStringLiteral("Договор\fаренды\uFFFF №1"));
    const int table = e.НомерЗакладки(QStringLiteral("Document/AppliedFiles"));
    auto* files = qobject_cast<platform::FlexGrid*>(e.Элемент(table, engine::kRoleValue));
    ASSERT_NE(files, nullptr);
    files->setRows(2);
    const int kindColumn = *e.НомерНачальныйТаблицы(e.fields[static_cast<size_t>(table)].sI, true);
    files->setTextMatrix(1, 1, QStringLiteral("Вид ") + e.columns[static_cast<size_t>(kindColumn)].idCST);
    files->setTextMatrix(1, 2, QStringLiteral("plan\v1.jpg"));
    ASSERT_TRUE(w.SaveRecord()) << w.StatusText().toStdString();
  }
  Module1::SetXmlEditorOpener({});
  for (const char* line :
       {"Предупреждение: 1. Возможно, некорректно заполнено поле \"! Наименование документа\" на вкладке \"Документ\". "
        "Значение сохранено в электронный документ без символов, недопустимых в XML: \"Договораренды №1\".",
        "Предупреждение: 2. Возможно, некорректно заполнена таблица \"Приложенные файлы\" на вкладке \"Документ\". В "
        "строке 1 значение поля \"! Относительный путь к файлу с изображением/имя файла с изображением\" сохранено в "
        "электронный документ без символов, недопустимых в XML: \"plan1.jpg\"."})
    EXPECT_TRUE(protocol.contains(QString::fromUtf8(line))) << line << "\nin\n" << protocol.toStdString();
  const QString stored = owner.box->text();
  EXPECT_TRUE(stored.contains(QStringLiteral("<Name>Договораренды №1</Name>"))) << stored.toStdString();
  EXPECT_TRUE(stored.contains(QStringLiteral("Name=\"plan1.jpg\""))) << stored.toStdString();
  testing_ui::ScriptedUi ui;  // no message: the record is not damaged
  frmMDMulti again(p, &owner.window);
  addDictionaries(again);
  again.OpenRecord();
  EXPECT_EQ(again.StatusText(), QStringLiteral("Открыто."));
  EXPECT_EQ(again.Engine().ElementText(again.Engine().НомерЗакладки(QStringLiteral("Document/Name"))),
            QStringLiteral("Договораренды №1"));
}

}  // namespace

namespace {

// Whether the owner's record is erased: only by a record known to be empty.
TEST(RecordRoundTrip, OnlyARecordKnownToBeEmptyErasesItsPlace) {
  SettingsOwner owner;
  QLineEdit* box = owner.box;
  const QString stored = QStringLiteral("<Declarant><Name>Иванов</Name></Declarant>");
  const EditorOpenParameters p = owner.nested(QStringLiteral("Declarant"));
  for (const bool typeKnown : {false, true}) {
    SCOPED_TRACE(typeKnown ? "type known" : "no type");
    box->setText(stored);
    testing_ui::ScriptedUi ui;
    if (!typeKnown) ui.expectMessage(QStringLiteral("Не выбран тип заявителя"));
    frmMDMulti w(p, &owner.window);
    auto* exchange = dynamic_cast<recordeditor::RecordExchange*>(w.Io());
    ASSERT_NE(exchange, nullptr);
    if (!typeKnown) exchange->State(w).declarantType = -1;
    recordeditor::SetElementValue(w.Engine(), w.Engine().НомерЗакладки(QStringLiteral("Declarant/Name")), QString());
    EXPECT_EQ(w.SaveRecord(), typeKnown);
    EXPECT_EQ(w.StatusText(), typeKnown ? QStringLiteral("Сохранено успешно.") : QStringLiteral("Сохранение не выполнено."));
    EXPECT_EQ(box->text(), typeKnown ? QString() : stored);
  }
}

}  // namespace

namespace {

// A nested editor handed its opener's exchange keeps its own record state:
// the opener's stored password survives the nested open.
TEST(RecordRoundTrip, ASharedExchangeKeepsEachWindowsState) {
  using platform::SettingsStore;
  SettingsStore::set(SettingsStore::kSettings, QStringLiteral("МППарольСертификата"), QStringLiteral("trvenc1:c3RvcmVk"));
  testing_ui::ScriptedUi ui;
  SettingsOwner owner;
  frmMDMulti& settings = owner.window;
  { frmMDMulti nested(owner.nested(QStringLiteral("Declarant")), &settings, settings.Io()); }
  ASSERT_TRUE(settings.SaveRecord()) << settings.StatusText().toStdString();
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МППарольСертификата")),
            QStringLiteral("trvenc1:c3RvcmVk"));
}

}  // namespace

namespace {

// A password that cannot be encrypted is an error of the build, never an
// empty stored value; an untouched password keeps its stored form.
TEST(RecordRoundTrip, PasswordsAreEncryptedOrReportedNeverEmptied) {
  testing_ui::ScriptedUi ui;
  frmMDMulti settings(record_test::SettingsParameters());
  const int row = settings.Engine().НомерЗакладки(QStringLiteral("МППарольСертификата"));
  auto* box = qobject_cast<QLineEdit*>(settings.Engine().Элемент(row, engine::kRoleValue));
  const std::map<int, QString> stored{{row, QStringLiteral("trvenc1:c3RvcmVk")}};
  const auto valueOf = [&](const recordeditor::BuiltRecord& b) {
    for (const auto& [key, value] : b.settings)
      if (key == QStringLiteral("МППарольСертификата")) return value;
    return QStringLiteral("<none>");
  };
  recordeditor::BuildOptions o{true, QStringLiteral("Настройки"), 0, false, &stored, {}};
  recordeditor::BuiltRecord untouched = recordeditor::BuildRecord(settings.Engine(), o);
  EXPECT_EQ(valueOf(untouched), QStringLiteral("trvenc1:c3RvcmVk"));

  box->setFocus();
  box->insert(QStringLiteral("пароль"));
  recordeditor::BuiltRecord typed = recordeditor::BuildRecord(settings.Engine(), o);
  EXPECT_EQ(ModuleEDS::DecryptValue(valueOf(typed)).value, QStringLiteral("пароль"));

  o.encrypt = [](const QString&) { return ModuleEDS::CipherResult{QString(), QStringLiteral("Нет ключа.")}; };
  recordeditor::BuiltRecord failed = recordeditor::BuildRecord(settings.Engine(), o);
  EXPECT_EQ(valueOf(failed), QStringLiteral("<none>"));
  ASSERT_EQ(failed.errors.size(), 1);
  EXPECT_EQ(failed.errors.first(), QStringLiteral("Не удалось зашифровать пароль поля \"Пароль сертификата\": Нет ключа."));
}

}  // namespace

namespace {

// The declarant menu shows the type the stored record holds, and the type the
// user picks is the one the save builds.
TEST(RecordRoundTrip, DeclarantMenuAndRecordAgreeOnTheType) {
  SettingsOwner owner;
  QLineEdit* box = owner.box;
  ASSERT_NE(box, nullptr);
  box->setText(QStringLiteral("<Declarant><Organization><Name>ООО \"Ромашка\"</Name></Organization></Declarant>"));
  testing_ui::ScriptedUi ui;
  frmMDMulti w(owner.nested(QStringLiteral("Declarant")), &owner.window);
  auto* exchange = dynamic_cast<recordeditor::RecordExchange*>(w.Io());
  ASSERT_NE(exchange, nullptr);
  ASSERT_NE(w.Commands(), nullptr);
  ASSERT_NE(w.Commands()->DeclarantMenu(), nullptr);
  EXPECT_EQ(exchange->State(w).declarantType, 1);
  EXPECT_EQ(w.Commands()->DeclarantKind(), 1);
  w.Commands()->DeclarantMenu()->actions()[0]->trigger();
  EXPECT_EQ(exchange->State(w).declarantType, 0);
  EXPECT_EQ(w.Commands()->DeclarantKind(), 0);
}

}  // namespace

namespace {

// The declarant's type is stored with the record: each type chosen, filled,
// saved and opened again comes back with its values; the page shows only
// the fields of the chosen type.
TEST(RecordRoundTrip, DeclarantTypeAndItsFieldsComeBack) {
  const struct Case {
    int type;
    std::vector<std::pair<const char*, const char*>> values;
    const char* hidden;  // a field of the other type
  } cases[] = {
      {0,
       {{"Declarant/Person/FamilyName", "Иванов"}, {"Declarant/Person/FirstName", "Иван"},
        {"Declarant/Person/SNILS", "123-456-789 01"}},
       "Declarant/Organization/Name"},
      {1,
       {{"Declarant/Organization/Name", "ООО \"Ромашка\""}, {"Declarant/Organization/INN", "7701234567"},
        {"Declarant/Organization/OGRN", "1027700132195"}},
       "Declarant/Person/FamilyName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SettingsOwner owner;
    owner.box->clear();
    testing_ui::ScriptedUi ui;
    const auto value = [](frmMDMulti& w, const char* id) {
      return w.Engine().Элемент(w.Engine().НомерЗакладки(QString::fromUtf8(id)), engine::kRoleValue);
    };
    {
      frmMDMulti w(owner.nested(QStringLiteral("Declarant")), &owner.window);
      w.resize(1000, 800);
      w.show();
      w.Commands()->DeclarantMenu()->actions()[c.type]->trigger();
      for (const auto& [id, text] : c.values) {
        EXPECT_TRUE(value(w, id)->isVisible()) << id;
        qobject_cast<QLineEdit*>(value(w, id))->setText(QString::fromUtf8(text));
      }
      EXPECT_FALSE(value(w, c.hidden)->isVisible());
      ASSERT_TRUE(w.SaveRecord()) << w.StatusText().toStdString();
    }
    EXPECT_TRUE(owner.box->text().contains(c.type == 0 ? QStringLiteral("<Person>") : QStringLiteral("<Organization>")))
        << owner.box->text().toStdString();
    frmMDMulti again(owner.nested(QStringLiteral("Declarant")), &owner.window);
    again.resize(1000, 800);
    again.show();
    EXPECT_EQ(again.Commands()->DeclarantKind(), c.type);
    for (const auto& [id, text] : c.values)
      EXPECT_EQ(qobject_cast<QLineEdit*>(value(again, id))->text(), QString::fromUtf8(text)) << id;
    EXPECT_FALSE(value(again, c.hidden)->isVisible());
  }
}

}  // namespace

namespace {

// The agent check of a declarant: an agent's check box that is not ticked
// is no agent, so the agent's mandatory fields are not asked for.
TEST(RecordRoundTrip, AnUntickedAgentCheckBoxIsNoAgent) {
  SettingsOwner owner;
  testing_ui::ScriptedUi ui;  // no finding, no question
  frmMDMulti w(owner.nested(QStringLiteral("Declarant")), &owner.window);
  engine::FormEngine& e = w.Engine();
  const auto row = [&](const char* id) { return e.НомерЗакладки(QString::fromUtf8(id)); };
  const auto box = [&](int r) { return qobject_cast<QLineEdit*>(e.Элемент(r, engine::kRoleValue)); };
  box(row("Declarant/Person/FamilyName"))->setText(QStringLiteral("Иванов"));
  box(row("Declarant/Person/FirstName"))->setText(QStringLiteral("Иван"));
  // Two agent fields of a declarant table: a check box holding "0" and a
  // mandatory name left empty.
  const int sign = row("Declarant/Person/Patronymic"), name = row("Declarant/Person/SNILS");
  box(sign)->setText(QStringLiteral("0"));  // as an unticked box gives its value
  e.fields[static_cast<size_t>(sign)].sI = QStringLiteral("Declarant/Agent/Sign");
  e.fields[static_cast<size_t>(sign)].sE = QStringLiteral("ГалочкаНет");
  e.fields[static_cast<size_t>(name)].sI = QStringLiteral("Declarant/Agent/Name");
  e.fields[static_cast<size_t>(name)].sXMLO = QStringLiteral("1");
  EXPECT_TRUE(w.SaveRecord()) << w.StatusText().toStdString();
}

}  // namespace
