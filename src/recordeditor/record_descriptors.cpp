/*
 * Builds the engine host profile of a record editor window and adjusts the field and column rows
 * the engine builds from it. RecordEditorProfile takes a single section, either the settings
 * section or the record kind found by version, and returns nullopt for an unknown version.
 * Otherwise it loads the descriptor tables from the compiled resource and sets the field kinds,
 * the file chooser and the combo filter. Once the fields are built, RecordFieldRowsBuilt puts a
 * printed-document block of companion rows from the owner at the front for plain kinds, sets the
 * toolbar flags and renames the section by FoldEarly. RecordColumnRowsBuilt then applies FoldLate
 * to the section, fields and columns.
 */
#include "recordeditor/record_descriptors.h"

#include "app/module1_globals.h"
#include "engine/control_registry.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/record_choosers.h"
#include "recordeditor/record_kinds.h"

// The compiled tables live in a static library; their resource must be
// registered by name before the first read.
static void initRecordTablesResource() {
  // A function-local static is initialised once, so the resource is registered on the first call
  // only.
  static const bool done = [] {
    Q_INIT_RESOURCE(recordeditor_tables);
    return true;
  }();
  (void)done;
}

namespace recordeditor {
namespace {

const QString kPrintedHint = QStringLiteral("(обязательно заполняется, только для печатного документа)");
const QString kNotXml = QStringLiteral("NotXML_");

engine::FieldDescriptor row(const QString& section, const QString& key, const QString& caption,
                            const QString& hint, const QString& kind, int height) {
  engine::FieldDescriptor f;
  f.sR = section;
  f.sI = key;
  f.sC = caption;
  f.sh = hint;
  f.sE = kind;
  // All three heights take the same value; the other members keep their defaults.
  f.iH = f.iHr = height;
  f.iHt = height;
  return f;
}

engine::FieldDescriptor separator(const QString& section, const QString& caption) {
  // A separator has no key and a height of 1.
  return row(section, QString(), caption, QString(), QStringLiteral("Разделитель"), 1);
}

// A companion row: one text field for a printed text the owner shows.
engine::FieldDescriptor companion(const QString& section, const QString& key, const QString& caption,
                                  const QString& hint, int height) {
  // The key gets the "NotXML_" prefix, which keeps it apart from the owner's own key.
  engine::FieldDescriptor f = row(section, kNotXml + key, caption, hint, QStringLiteral("Текст"), height);
  f.iCc = QStringLiteral("1");
  f.sXMLO = QStringLiteral("1");
  return f;
}

const engine::FieldDescriptor* fieldOf(const engine::FormEngine& e, int row) {
  // Returns null for any row outside the field list, negative rows included.
  return row >= 0 && row < static_cast<int>(e.fields.size()) ? &e.fields[static_cast<size_t>(row)] : nullptr;
}

// The owner's companion rows; the grid of a grid row's record goes to result.
std::vector<engine::FieldDescriptor> companionRows(const QString& section, const DescriptorRequest& r,
                                                   bool plain, DescriptorResult& result) {
  std::vector<engine::FieldDescriptor> rows;
  engine::FormEngine* owner = r.owner.engine;
  if (!owner) return rows;  // no owner: the separators alone
  const bool main = r.owner.mainWindow;
  // rowMain -1 means a field owner: at most one companion, taken from the owner's field kMain,
  // with the printed hint shown only in the main window.
  if (r.rowMain == -1) {
    const engine::FieldDescriptor* f = r.kMain < 0 ? nullptr : fieldOf(*owner, engine::ElementRow(r.kMain));
    if (plain && f) {
      // Height 3 only for "ЗакКР" in the main window; every other companion is one line high.
      const int height = main && f->sI == QStringLiteral("ЗакКР") ? 3 : 1;
      rows.push_back(companion(section, f->sI, f->sC, main ? kPrintedHint : QString(), height));
    }
    return rows;
  }
  // A grid owner's grid goes to result even for non-plain kinds, before the plain check.
  result.fgOwner = qobject_cast<platform::FlexGrid*>(owner->Элемент(r.kMain, engine::kRoleValue));
  const engine::FieldDescriptor* table = fieldOf(*owner, r.qMain);
  if (!plain || !table) return rows;
  const std::optional<int> start = owner->НомерНачальныйТаблицы(table->sI, false);
  if (!start) return rows;
  // Scans from the table's first column and stops at the first column of another table; each
  // column of kind 20 gives one companion row.
  for (size_t c = static_cast<size_t>(*start); c < owner->columns.size(); ++c) {
    const engine::ColumnDescriptor& col = owner->columns[c];
    if (col.sRt != table->sI) break;  // the table's columns have ended
    if (engine::WholeNumber(col.ICm) == 20) rows.push_back(companion(section, col.sIt, col.sCt, kPrintedHint, 1));
  }
  return rows;
}

}  // namespace

std::optional<engine::HostProfile> RecordEditorProfile(const DescriptorRequest& request) {
  engine::HostProfile p;
  if (request.settingsMode) {
    p.sections = {SettingsSection()};
  } else {
    const std::optional<engine::SectionDescriptor> kind = FindRecordKind(request.sRVers);
    // An unknown version ends here, before any resource is loaded.
    if (!kind) return std::nullopt;
    p.sections = {*kind};
  }
  // Registers the resource before the tables below are read from it.
  initRecordTablesResource();
  p.fieldText = engine::LoadDescriptorResource(QStringLiteral(":/recordeditor/fields.txt"));
  p.columnText = engine::LoadDescriptorResource(QStringLiteral(":/recordeditor/columns.txt"));
  p.dictionaryText = engine::LoadDescriptorResource(QStringLiteral(":/recordeditor/dictionaries.txt"));
  p.fieldCells = engine::FieldCells::RecordEditor();
  p.columnCells = engine::ColumnCells::RecordEditor();
  p.keepListedSectionsOnly = true;
  const QString ext = Module1::sExt.toLower();
  // Example: an extension "Abc" gives "iniMabc.txt".
  p.layoutFileName = QStringLiteral("iniM") + ext + QStringLiteral(".txt");
  p.listFileStem = QStringLiteral("listM");
  // A record's applied file may be an XML file, an image or any file.
  p.xmlFileChooser = {QStringLiteral("Выберите приложенный файл..."),
                      QStringLiteral("Все файлы (*.*)|*.*|XML-файл|*.xml|Все изображения|") + kAllImages, 3,
                      QStringLiteral("Файл успешно выбран.")};
  p.tableListFileStem = QStringLiteral("listtM");
  p.textKinds = {QStringLiteral("Текст"),  QStringLiteral("ТекстДата"), QStringLiteral("Пароль"),
                 QStringLiteral("ТекстН"), QStringLiteral("Исправить"), QStringLiteral("Обзор"),
                 QStringLiteral("Шрифт"),  QStringLiteral("Цвет"),      QStringLiteral("Выбор")};
  p.dateKinds = {QStringLiteral("Дата")};
  p.passwordKinds = {QStringLiteral("Пароль")};
  p.chooserKinds = {QStringLiteral("Выбор")};
  p.hiddenValueKinds = {QStringLiteral("Исправить")};
  p.comboCodeFilter = request.filtrDoc;
  if (request.mainEngine) {
    const int row = request.mainEngine->НомерЗакладки(QStringLiteral("МПФильтр"));
    // The code filter is cleared only when the main engine has "МПФильтр" and its text is not "1";
    // it is kept when there is no main engine or no such field.
    if (row >= 0 && request.mainEngine->ElementText(row).trimmed() != QStringLiteral("1")) p.comboCodeFilter.clear();
  }
  return p;
}

void RecordFieldRowsBuilt(engine::FormEngine& e, const DescriptorRequest& request, DescriptorResult& result) {
  // With no sections nothing is changed, not even the flags.
  if (e.sections.empty()) return;
  const QString kind = e.sections.front().sRazd;
  if (!request.settingsMode) {
    const bool plain = IsPlainKind(kind);
    std::vector<engine::FieldDescriptor> head;
    if (plain) head.push_back(separator(kind, QStringLiteral("Поля для печатного документа")));
    // companionRows is called for non-plain kinds too, for the grid it stores in result; it
    // returns no rows there.
    for (engine::FieldDescriptor& f : companionRows(kind, request, plain, result)) head.push_back(std::move(f));
    if (plain) head.push_back(separator(kind, QStringLiteral("Поля для электронного документа (XML-документа)")));
    // The block goes before the kind's own fields, shifting their rows.
    e.fields.insert(e.fields.begin(), head.begin(), head.end());
  }

  // keyRed becomes true when any field's kind contains "Исправить" or its ior contains a '1'.
  result.keyRed = false;
  for (const engine::FieldDescriptor& f : e.fields)
    if (f.sE.contains(QStringLiteral("Исправить")) || f.ior.contains(u'1')) result.keyRed = true;

  // Both declarant kinds show the menu button, but only "Declarant03" sets bDeclarant;
  // "DeclarantD" shows only the separator.
  if (kind == QStringLiteral("Declarant") || kind == QStringLiteral("Declarant03")) {
    result.keySepDecl = result.keyDeclarant = true;
    result.bDeclarant = kind == QStringLiteral("Declarant03");
  } else if (kind == QStringLiteral("DeclarantD")) {
    result.keySepDecl = true;
  }

  const QString base = FoldEarly(kind);
  // When FoldEarly leaves the kind unchanged, no rows are renamed.
  if (base == kind) return;
  e.sections.front().sRazd = base;
  // Every field row, the prepended ones included, takes the new section name.
  for (engine::FieldDescriptor& f : e.fields) f.sR = base;
}

void RecordColumnRowsBuilt(engine::FormEngine& e) {
  if (e.sections.empty()) return;
  const QString kind = e.sections.front().sRazd;
  // Runs after the columns are built, so the columns' sZt is renamed here too.
  const QString base = FoldLate(kind);
  if (base == kind) return;
  e.sections.front().sRazd = base;
  for (engine::FieldDescriptor& f : e.fields) f.sR = base;
  for (engine::ColumnDescriptor& c : e.columns) c.sZt = base;
}

}  // namespace recordeditor
