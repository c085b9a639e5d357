/*
 * Moves a nested record between the XML text its owner keeps (an owner field's value or the last
 * cell of an owner grid row) and the record editor's page, and builds that text back from the
 * page. Opening goes through FillValues, which reads the settings store in settings mode, or else
 * reads the owner's text, parses it and fills fields and grids by their XML paths. Each window
 * gets one RecordState, created on first use and erased when the window is destroyed; it carries
 * the stored passwords, the damaged text and the declarant type into the save. BuildRecord walks
 * every field and section copy, writing values, attributes, stored fragments and grid rows into a
 * new document, or key/value pairs in settings mode.
 */
#include "recordeditor/record_exchange.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

#include "app/cadastral_number.h"
#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "app/xml_paths.h"
#include "document/document_file.h"
#include "document/table_defaults.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "platform/value_cipher.h"
#include "recordeditor/record_fragments.h"
#include "recordeditor/record_values.h"
#include "recordeditor/record_xml_paths.h"
#include "xmlexport/node_bin.h"
#include "xmlexport/row_writer.h"

namespace recordeditor {
namespace {

using platform::SettingsStore;
using platform::xml::Node;

// Prefix marking fields and columns that are only shown: every read and write of XML skips an id
// or path starting with it.
const QString kNotXml = QStringLiteral("NotXML_");
// Field kinds (sE) with their own handling: grid, password and nested record.
const QString kTable = QStringLiteral("Таблица");
const QString kPassword = QStringLiteral("Пароль");
const QString kNested = QStringLiteral("Исправить");

// Null for a row outside the engine's fields, so a row taken from another engine can be tested
// before use.
const engine::FieldDescriptor* fieldAt(const engine::FormEngine& e, int row) {
  return row >= 0 && row < static_cast<int>(e.fields.size()) ? &e.fields[static_cast<size_t>(row)] : nullptr;
}

// The dictionary text a stored code is shown as, by the field's rule.
QString shownText(const engine::FormEngine& e, const QString& value, const QString& id, bool keepStored) {
  // The stored code stays as it is when the field keeps codes (red "1"), has no dictionary, or its
  // dictionary id is a dVibrat or NotXML_ one; only otherwise is it looked up.
  if (keepStored || id.isEmpty() || id.contains(QStringLiteral("dVibrat")) || id.contains(kNotXml)) return value;
  return НайтиВКлассификатореТекст(e, value, id);
}

// Text that parses as a date is rewritten in the document's date form; anything else, unparsable
// text included, passes through unchanged.
QString dateShown(const QString& value) {
  if (const std::optional<QDate> d = document::DateFromText(value)) return document::DateText(*d);
  return value;
}

// Only "1", "true" or "да" in any case count as checked; empty and every other text are unchecked.
bool checkedValue(const QString& v) {
  return v == QStringLiteral("1") || v == QStringLiteral("true") || v.compare(QStringLiteral("да"), Qt::CaseInsensitive) == 0;
}

// One field of the page from its value, by its kind.
void putValue(engine::FormEngine& e, int row, const QString& value) {
  const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
  if (f.sE == QStringLiteral("ТекстДата")) {
    // An empty text date is cleared, unlike a picker date below.
    SetElementValue(e, row, value.isEmpty() ? QString() : dateShown(value));
  } else if (f.sE == QStringLiteral("Дата")) {
    // An empty date leaves the picker as built: it never becomes today's date.
    if (!value.isEmpty()) SetElementValue(e, row, dateShown(value));
  } else if (f.sE == QStringLiteral("ГалочкаДа") || f.sE == QStringLiteral("ГалочкаНет")) {
    // Check boxes always receive "1" or "0", whatever form the stored value had.
    SetElementValue(e, row, checkedValue(value) ? QStringLiteral("1") : QStringLiteral("0"));
  } else if (f.sE == kNested) {
    // A nested record's text is shown as stored, with no dictionary lookup.
    SetElementValue(e, row, value);
  } else {
    SetElementValue(e, row, shownText(e, value, f.idCS, f.red == QStringLiteral("1")));
  }
}

// Each grid column c from 1 maps to column descriptor first + c - 1, first being the table's first
// descriptor; column 0 is not filled. With first 10 and 5 grid columns, columns 1 to 4 use
// descriptors 10 to 13.
void fillGrid(engine::FormEngine& e, int row, const platform::xml::Document& doc) {
  const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
  auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(row, engine::kRoleValue));
  const std::optional<int> first = e.НомерНачальныйТаблицы(f.sI, true);
  if (!grid || !first) return;
  int printed = -1;
  const auto lastColumnId = [&]() -> QString {
    // The last grid column's descriptor: 10 + 5 - 2 = 13 in the example above.
    const size_t d = static_cast<size_t>(*first + grid->Cols() - 2);
    return d < e.columns.size() ? e.columns[d].idCST : QString();
  };
  for (int c = 1; c < grid->Cols(); ++c) {
    const size_t d = static_cast<size_t>(*first + c - 1);
    if (d >= e.columns.size()) break;
    const engine::ColumnDescriptor& col = e.columns[d];
    const QString path = PathAlternatives(col.sIt).value(0);
    if (path.isEmpty()) continue;
    // A shown-only column of kind 20 is only remembered here; it is filled after all rows are
    // read.
    if (path.startsWith(kNotXml) && engine::WholeNumber(col.ICm) == 20) {
      printed = c;
      continue;
    }
    // A hidden column receives a whole stored fragment rather than a text.
    const bool hidden = col.idCST.startsWith(kNotXml);
    const ReadPath rp = SplitReadPath(path);
    // The elements each giving one grid row: for a hidden column the path itself, for an attribute
    // the element holding it, otherwise the parent of the value's element.
    const QString rowPath = hidden ? path : rp.attribute.isEmpty() ? path.left(path.lastIndexOf(u'/')) : rp.element;
    int r = 0;
    for (const Node& rowElement : NodesAtPath(doc, rowPath)) {
      ++r;
      // Rows are added one at a time as matches need them and never removed, so a grid longer than
      // the data keeps its extra rows.
      if (grid->Rows() - 1 < r) grid->setRows(grid->Rows() + 1);
      if (!rp.attribute.isEmpty()) {
        if (rowElement.hasAttribute(rp.attribute))
          grid->setTextMatrix(r, c, shownText(e, rowElement.attribute(rp.attribute), col.idCST, false));
        continue;
      }
      const Node node = Module1::FindXmlNodeByPath(rowElement, path, 0);
      if (!node) continue;
      if (hidden) {
        grid->setTextMatrix(r, c, StoredFragmentText(node));
        const QString last = lastColumnId();
        // When the last column's id names XMLText but not XMLTextNode, the fragment's XMLText
        // child goes to the column before this one.
        if (c > 1 && last.contains(QStringLiteral("XMLText")) && !last.contains(QStringLiteral("XMLTextNode")))
          if (const Node text = New2015::SelectXmlNodeByPath(node, node.name() + QStringLiteral("/XMLText"), 0))
            grid->setTextMatrix(r, c - 1, text.text());
      } else {
        // Kind 30 columns are dates; the rest go through the dictionary rule.
        grid->setTextMatrix(r, c,
                            engine::WholeNumber(col.ICm) == 30 ? dateShown(node.text())
                                                                : shownText(e, node.text(), col.idCST, false));
      }
    }
  }
  const QString last = lastColumnId();
  // Needs a kind 20 column and a shown-only last column; its empty cells get a description of the
  // fragment in the row's last cell.
  if (printed < 0 || last.isEmpty() || !last.startsWith(kNotXml)) return;
  for (int r = 1; r < grid->Rows(); ++r)
    if (grid->TextMatrix(r, printed).isEmpty())
      grid->setTextMatrix(r, printed, DescribeAddedFragment(grid->TextMatrix(r, grid->Cols() - 1)));
}

// Does nothing when the owner is closed; otherwise calls SetNoSave(true) and ЗаголовокОкна on the
// owner's host.
void markOwnerModified(const EditorOpenParameters& p) {
  if (!p.owner.engine) return;
  p.owner.engine->host().SetNoSave(true);
  p.owner.engine->host().ЗаголовокОкна();
}

// The printed-only fields of the record from the owner's printed text.
void fillPrintedFromOwner(engine::FormEngine& e, const EditorOpenParameters& p, const platform::FlexGrid* fg) {
  // A record of a field copies owner element kMain into every shown-only field; a record of a grid
  // row takes the owner table's column named by the id after the prefix.
  engine::FormEngine* owner = p.owner.engine;
  if (!owner) return;
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    const QString& id = e.fields[static_cast<size_t>(row)].sI;
    if (!id.startsWith(kNotXml)) continue;
    if (p.rowMain == -1) {
      if (p.kMain >= 0) SetElementValue(e, row, ElementValue(*owner, p.kMain));
      continue;
    }
    // Row 0 and rows past the grid are refused, as in ReadOwnerRecord.
    if (!fg || p.rowMain <= 0 || p.rowMain >= fg->Rows()) continue;
    const engine::FieldDescriptor* table = fieldAt(*owner, engine::ElementRow(p.kMain));
    // Column 0 stands for an owner table that is not found, and the field is then left alone.
    const int c = table ? owner->НомерГрафы(table->sI, id.mid(kNotXml.size())) : 0;
    if (c > 0 && c < fg->Cols()) SetElementValue(e, row, fg->TextMatrix(p.rowMain, c));
  }
}

// The value of a plain field as the record or the settings store takes it.
QString fieldValue(engine::FormEngine& e, int n, bool settingsMode) {
  // n is an element index; ElementRow gives the descriptor row it belongs to.
  const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(engine::ElementRow(n))];
  // A locked listed field always yields an empty value.
  if (IsLockedListedField(e, n)) return QString();
  QString v = ElementValue(e, n);
  if (f.sE == QStringLiteral("ГалочкаДа") || f.sE == QStringLiteral("ГалочкаНет")) {
    // Any value but "0" is on; the settings store keeps "1"/"0", the XML "Да"/"Нет".
    const bool on = v != QStringLiteral("0");
    return settingsMode ? (on ? QStringLiteral("1") : QStringLiteral("0")) : (on ? QStringLiteral("Да") : QStringLiteral("Нет"));
  }
  if (f.sE == QStringLiteral("Дата")) {
    // The settings keep dates as the fields show them, the XML as its schema writes them.
    return settingsMode ? v : Module1::FormatXmlDate(v);
  }
  // Plain fields without a dictionary are cleaned, except Обзор fields.
  if (f.sE != QStringLiteral("Обзор") && f.idCS.isEmpty()) v = Module1::CleanCellText(v, false);
  // A lone dash stands for no value.
  if (v == QStringLiteral("-")) v.clear();
  // A combo's shown text becomes its dictionary code for the save.
  if (f.sE == QStringLiteral("Комбо") && !v.isEmpty() && !f.idCS.isEmpty() && !f.idCS.contains(QStringLiteral("dVibrat")))
    v = НайтиВКлассификаторе(e, v, f.idCS);
  // A text date goes to the XML form; in settings mode it comes back to the shown form, so only
  // texts that parse as dates survive there.
  if (f.sE == QStringLiteral("ТекстДата") && !v.isEmpty()) {
    v = Module1::FormatXmlDate(v);
    if (settingsMode && !v.isEmpty()) v = dateShown(v);
  }
  // The cadastral number check uses the field's format number sFCadN.
  if (!f.sFCadN.isEmpty() && !v.isEmpty())
    v = Module1::CheckCadastralNumber(v, f.sFCadN.toInt(), QString(), -1, QString(), true, false, false);
  // kolSimv caps the length only when it is a number: "5" turns "123456" into "12345"; a
  // non-number sets no cap.
  bool ok = false;
  const int max = f.kolSimv.toInt(&ok);
  if (ok && max < v.size()) v.truncate(max);
  return v;
}

// True when the id contains any of the markers.
bool hasDeclarantMarker(const QString& id, const QStringList& markers) {
  for (const QString& m : markers)
    if (id.contains(m)) return true;
  return false;
}

}  // namespace

// ---- Declarant rule ----

bool DeclarantAdmits(const QString& id, bool fourTypes, int type) {
  // Four types: type t admits a field unless it carries another type's marker. For type 1 an id
  // with "GKN1:Person" is refused and one with "GKN1:Organization" admitted;
  // "GKN1:ForeignOrganization" does not contain "GKN1:Organization", so the markers don't overlap.
  if (fourTypes) {
    static const QStringList markers{"GKN1:Person", "GKN1:Organization", "GKN1:Governance", "GKN1:ForeignOrganization"};
    // A type outside 0..3 admits no field at all.
    if (type < 0 || type > 3) return false;
    for (int t = 0; t < 4; ++t)
      if (t != type && id.contains(markers.at(t))) return false;
    return true;
  }
  // Fields of neither type (the declarant's name) belong to both.
  if (!hasDeclarantMarker(id, {QStringLiteral("Person"), QStringLiteral("Organization")})) return type == 0 || type == 1;
  // Two types: type 0 takes the Person fields, type 1 the Organization fields that don't also name
  // Person.
  if (type == 0) return id.contains(QStringLiteral("Person"));
  return type == 1 && !id.contains(QStringLiteral("Person"));
}

// ---- Owner ----

QString ReadOwnerRecord(const EditorOpenParameters& p, const platform::FlexGrid* fg) {
  // Empty for a closed owner, a missing element, header row 0, a row past the grid or a grid
  // without columns.
  if (!p.owner.engine) return QString();
  if (p.rowMain == -1) return p.qMain >= 0 ? ElementValue(*p.owner.engine, p.qMain) : QString();
  if (fg && p.rowMain > 0 && p.rowMain < fg->Rows() && fg->Cols() > 0) return fg->TextMatrix(p.rowMain, fg->Cols() - 1);
  return QString();
}

// Mirrors ReadOwnerRecord's choice of place; error is set only on failure and only when given, and
// the owner is marked only after the write.
bool WriteOwnerRecord(const EditorOpenParameters& p, platform::FlexGrid* fg, const QString& text, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (!p.owner.engine) return fail(QStringLiteral("окно, в котором хранятся сведения, закрыто"));
  if (p.rowMain == -1) {
    if (p.qMain < 0 || !p.owner.engine->Элемент(p.qMain, engine::kRoleValue))
      return fail(QStringLiteral("поле, в котором хранятся сведения, не найдено"));
    SetElementValue(*p.owner.engine, p.qMain, text);
  } else {
    if (!fg || p.rowMain <= 0 || p.rowMain >= fg->Rows() || fg->Cols() < 1)
      return fail(QStringLiteral("строка таблицы, в которой хранятся сведения, не найдена"));
    fg->setTextMatrix(p.rowMain, fg->Cols() - 1, text);
  }
  markOwnerModified(p);
  return true;
}

// ---- Passwords ----

namespace {
// Dynamic properties on the password boxes: one keeps a box from being connected twice, the other
// records typing since the last ForgetPasswordTyped.
const char* const kPasswordWatched = "trvPasswordWatched";
const char* const kPasswordTyped = "trvPasswordTyped";
}  // namespace

void WatchPasswordEdits(engine::FormEngine& e) {
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    if (e.fields[static_cast<size_t>(row)].sE != kPassword) continue;
    const int s = e.НомерРаздела(e.fields[static_cast<size_t>(row)].sR);
    // A field outside any section has one copy; a section has at least one even when iVklKol
    // reports none.
    const int copies = s < 0 ? 1 : std::max(1, e.state.iVklKol(s));
    for (int c = 1; c <= copies; ++c) {
      auto* box = qobject_cast<QLineEdit*>(e.Элемент(engine::ElementIndex(c, row), engine::kRoleValue));
      if (!box) continue;
      // Each call clears the typed flag, so values put in before it don't count as typed.
      ForgetPasswordTyped(box);
      if (box->property(kPasswordWatched).toBool()) continue;
      box->setProperty(kPasswordWatched, true);
      // textEdited comes from the user's typing, pasting and undo only.
      QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kPasswordTyped, true); });
    }
  }
}

// A null box counts as not typed.
bool PasswordTyped(const QWidget* box) { return box && box->property(kPasswordTyped).toBool(); }

void ForgetPasswordTyped(QWidget* box) {
  if (box) box->setProperty(kPasswordTyped, false);
}

// ---- Open ----

bool FillFromRecordText(engine::FormEngine& e, const QString& text, std::map<int, QString>* passwords) {
  // Empty text is a valid empty record; false comes only from a fragment that doesn't parse,
  // leaving the fields filled so far.
  if (text.isEmpty()) return true;
  const std::optional<platform::xml::Document> doc = ParseFragment(text, true);
  if (!doc) return false;
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
    if (f.sI.isEmpty() || f.sI.startsWith(kNotXml)) continue;
    ReadPath used;
    const Node node = FindRecordNode(*doc, f.sI, &used);
    if (!node) continue;
    // The value comes from an attribute only when the path that matched names one.
    const QString value = used.attribute.isEmpty() ? node.text() : node.attribute(used.attribute);
    if (f.sE == kTable) {
      // A grid is filled from the whole document, and only when its element has children.
      if (node.hasChildNodes()) fillGrid(e, row, *doc);
    } else if (f.sE == kPassword) {
      // The password is never shown; its stored form is kept for the save.
      if (passwords) (*passwords)[row] = value;
    } else if (f.sE == kNested) {
      // A nested record gets its element's whole fragment text.
      putValue(e, row, StoredFragmentText(node));
    } else {
      putValue(e, row, value);
    }
  }
  return true;
}

// Keyed by the window's address; the destroyed handler erases the entry only while the exchange's
// alive_ flag is still owned.
RecordState& RecordExchange::State(const frmMDMulti& w) {
  auto it = states_.find(&w);
  if (it == states_.end()) {
    it = states_.emplace(&w, RecordState{}).first;
    // The state goes with its window.
    // The state goes with its window; the exchange may be gone first (a
    // window's own exchange is destroyed before the window's QObject part).
    QObject::connect(&w, &QObject::destroyed, [this, alive = std::weak_ptr<bool>(alive_), key = &w] {
      if (!alive.expired()) states_.erase(key);
    });
  }
  return it->second;
}

int RecordExchange::DeclarantType(const frmMDMulti& editor) const {
  const auto it = states_.find(&editor);
  // 0 for a window that has no state yet.
  return it == states_.end() ? 0 : it->second.declarantType;
}

bool RecordExchange::OpenedModified(const frmMDMulti& w) const {
  const auto it = states_.find(&w);
  return it != states_.end() && it->second.openedModified;
}

void RecordExchange::FillValues(frmMDMulti& w) {
  RecordState& state = State(w);
  WatchPasswordEdits(w.Engine());
  // On a new page the values are not reopened; only table defaults from tablM.txt (name matched in
  // any case) are applied, and a missing or unreadable file is skipped.
  if (state.newPage) {
    const QString path = platform::findCaseInsensitive(platform::programFolder(), QStringLiteral("tablM.txt"));
    if (!path.isEmpty()) {
      const platform::AnsiReadResult r = platform::readAnsiLines(path);
      if (r.ok) document::ApplyTableDefaults(w.Engine(), r.lines.join(QStringLiteral("\r\n")));
    }
    return;
  }
  // The state is reset before each open, dropping earlier stored passwords and damaged text.
  state = RecordState{};
  if (w.SettingsMode())
    openSettings(w, state);
  else
    openNested(w, state);
}

void RecordExchange::NewPage(frmMDMulti& w) {
  if (!w.Loaded()) return;
  // The flag is up only while СоздатьФайл runs, so a FillValues reached from it takes the new-page
  // branch.
  State(w).newPage = true;
  w.Engine().СоздатьФайл();
  State(w).newPage = false;
  w.RenumberAllGrids();
  // The rebuilt tabs get their tooltips again.
  w.SetTabToolTips();
}

void RecordExchange::openSettings(frmMDMulti& w, RecordState& state) {
  engine::FormEngine& e = w.Engine();
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
    // Settings are keyed by the field's path id; grids have no settings.
    if (f.sI.isEmpty() || f.sE == kTable) continue;
    const bool stored = SettingsStore::contains(SettingsStore::kSettings, f.sI);
    const QString value = SettingsStore::get(SettingsStore::kSettings, f.sI);
    if (f.sE == kPassword) {
      // A password's stored form is kept for the save and the box always starts empty.
      if (stored) state.storedPasswords[row] = value;
      SetElementValue(e, row, QString());
      continue;
    }
    // With no stored key, ГалочкаДа starts on, ГалочкаНет off, a picker date stays as built and
    // other fields are cleared.
    if (!stored) {
      if (f.sE == QStringLiteral("ГалочкаДа")) putValue(e, row, QStringLiteral("1"));
      else if (f.sE == QStringLiteral("ГалочкаНет")) putValue(e, row, QStringLiteral("0"));
      else if (f.sE != QStringLiteral("Дата")) putValue(e, row, QString());
      continue;
    }
    putValue(e, row, value);
  }
}

void RecordExchange::openNested(frmMDMulti& w, RecordState& state) {
  engine::FormEngine& e = w.Engine();
  const EditorOpenParameters& p = w.Parameters();
  w.SetStatus(QStringLiteral("Открытие"));
  platform::FlexGrid* fg = w.Descriptors().fgOwner;
  // Shown-only fields are filled first; the XML fill skips them, so nothing overwrites them.
  fillPrintedFromOwner(e, p, fg);
  QString text = ReadOwnerRecord(p, fg);
  // The owner keeps line breaks as <ENTER> markers.
  text.replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n"));
  const QString kind = e.sections.empty() ? QString() : e.sections.front().sRazd;
  // An empty declarant record is taken from the settings; openedModified then marks the page as
  // changed although the owner holds nothing yet.
  if (text.isEmpty() && kind == QStringLiteral("Declarant")) {
    text = SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МПЗаявительСведXML"));
    state.openedModified = !text.isEmpty();
  }
  state.declarantType = 0;
  if (!FillFromRecordText(e, text, &state.storedPasswords)) {
    // The text is kept: a save asks before it writes over it.
    state.damagedText = text;
    platform::Ui::message(QStringLiteral("Возникла ошибка при открытии: сведения электронного документа повреждены. "
                                         "Для корректной работы программы введите данные заново."),
                          platform::MsgIcon::Exclamation);
    w.SetStatus(QStringLiteral("При открытии возникли ошибки."));
    return;
  }
  if (kind == QStringLiteral("Declarant")) {
    if (w.Descriptors().bDeclarant) {
      // Organization is tested first; text with none of the three markers is type 0.
      state.declarantType = text.contains(QStringLiteral("GKN1:Organization"))         ? 1
                      : text.contains(QStringLiteral("GKN1:Governance"))         ? 2
                      : text.contains(QStringLiteral("GKN1:ForeignOrganization")) ? 3
                                                                                   : 0;
    } else {
      // Two types: Person wins when both names occur; neither gives 0.
      state.declarantType = text.contains(QStringLiteral("Person")) ? 0 : text.contains(QStringLiteral("Organization")) ? 1 : 0;
    }
  }
  w.SetStatus(QStringLiteral("Открыто."));
}

// ---- Build ----

namespace {

// One build: out is the result, doc the new record, b the path state (current parent, resolved
// target, cell and row flags) shared by every write.
struct Builder {
  engine::FormEngine& e;
  const BuildOptions& o;
  BuiltRecord out{};
  platform::xml::Document doc{};
  // The elements a fragment replaced: a later alternative may still hold one
  // as its target, so they are freed with the record, before the document.
  xmlexport::NodeBin bin{};
  PathBuild b{};

  // A value that lost characters XML cannot hold: a warning of the save,
  // whose text begins with place.
  void tellLeftOut(const QString& place, const QString& kept) {
    out.warnings << place + xmlexport::LeftOutCharsText(kept);
  }

  // Separators, pathless and shown-only fields are never written; a declarant record also drops
  // the other types' fields.
  bool admitted(const engine::FieldDescriptor& f) const {
    if (f.sI.isEmpty() || f.sI.startsWith(kNotXml) || f.sE == QStringLiteral("Разделитель")) return false;
    return o.recordKind != QStringLiteral("Declarant") || DeclarantAdmits(f.sI, o.bDeclarant, o.declarantType);
  }

  // A stored record put in the place of target; false when it does not parse.
  bool placeFragment(Node target, const QString& text, bool enter, const QString& xmlText) {
    // A null parent means an earlier alternative already put a fragment in this target's place.
    Node parent = target.parent();
    // A target an earlier alternative replaced already has no place left.
    if (!parent) return true;
    std::optional<platform::xml::Document> fragment = ParseFragment(text, enter);
    if (!fragment) {
      // The target is removed even when the text fails to parse, so no empty placeholder is left.
      bin.remove(target);
      return false;
    }
    Node root = fragment->root();
    if (!xmlText.isEmpty()) {
      Node t = New2015::SelectXmlNodeByPath(root, root.localName() + QStringLiteral("/XMLText"), 0);
      // The fragment's XMLText child is created when missing, then gets the text with line markers
      // turned to CRLF.
      if (!t) t = root.appendElement(QStringLiteral("XMLText"));
      t.setText(EnterToCrLf(xmlText));
    }
    parent.insertBefore(root, target);
    bin.remove(target);
    return true;
  }

  // copy is the zero-based section copy given to ResolveElementPath.
  void field(int row, int n, int copy) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
    QString value;
    if (f.sE == kPassword) {
      auto* box = qobject_cast<QLineEdit*>(e.Элемент(n, engine::kRoleValue));
      // The stored password is reused only when the box was not typed into and a stored form
      // exists for element n; otherwise the box text is encrypted.
      const bool kept = box && !PasswordTyped(box) && o.storedPasswords && o.storedPasswords->count(n) > 0;
      if (kept) {
        value = o.storedPasswords->at(n);  // not typed again: the stored password stays
      } else {
        const QString typed = box ? box->text() : QString();
        const ModuleEDS::CipherResult r = o.encrypt ? o.encrypt(typed) : ModuleEDS::EncryptValue(typed);
        if (!r.ok()) {
          out.errors << QStringLiteral("Не удалось зашифровать пароль поля \"") + f.sC + QStringLiteral("\": ") + r.error;
          // An encryption failure is reported and the field is left out of the record.
          return;
        }
        value = r.value;
      }
      out.passwords[n] = value;
    } else {
      value = fieldValue(e, n, o.settingsMode);
    }
    if (o.settingsMode) {
      // The OKATO and OKTMO package keys are stored without line breaks.
      if (f.sI == QStringLiteral("МПОКАТОПакет") || f.sI == QStringLiteral("МПОКТМОПакет")) {
        value.remove(u'\n');
        value.remove(u'\r');
      }
      // Settings mode stops here: a key/value pair, no XML.
      out.settings.emplace_back(f.sI, value);
      return;
    }
    // An empty value is written only for a field marked sXMLO "1" that isn't locked listed.
    if (!(f.sXMLO == QStringLiteral("1") && !IsLockedListedField(e, n)) && value.isEmpty()) return;
    bool leftOut = false;
    // A stored record is parsed, never set as a text.
    if (!(f.sE == kNested && !f.idCS.isEmpty())) value = platform::xml::xmlCharsOnly(value, &leftOut);
    if (leftOut)
      tellLeftOut(QStringLiteral("Возможно, некорректно заполнено поле \"") + f.sC +
                      QStringLiteral("\" на вкладке \"") + TabCaptionOf(e, n) + QStringLiteral("\". Значение"),
                  value);
    // The target is cleared so a failed resolve never writes into the previous field's element.
    b.target = Node();
    // Every path alternative gets the same value; a path with '@' sets an attribute instead of
    // text.
    for (const QString& alternative : PathAlternatives(f.sI)) {
      ResolveElementPath(b, alternative, copy);
      if (!b.target) continue;
      if (f.sE == kNested && !f.idCS.isEmpty()) {
        if (!placeFragment(b.target, value, true, QString()))
          out.errors << QStringLiteral("Сведения поля \"") + f.sC + QStringLiteral("\" повреждены и не могут быть сохранены");
      } else if (f.sI.contains(u'@')) {
        b.target.setAttribute(AttributeOf(f.sI), value);
      } else {
        b.target.setText(value);
      }
    }
  }

  void table(int row, int n) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
    auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
    if (!grid || Module1::IsGridEmptyOrDash(grid)) return;
    static const QStringList containers{"Requests_GZK_Realty/ReqДокументы", "StatementGKN/AppliedDocuments",
                                        "Clients/Organization", "StatementGKN/Declarants", "Clients/Person"};
    static const QStringList containerSections{"OwnerNeighbours", "ParcelNeighbours", "Encumbrance"};
    // Container tables write their rows into the current element instead of a resolved one;
    // Encumbrance rows also start with rowOpen set.
    const bool container = containers.contains(f.sI) || containerSections.contains(f.sR);
    const bool encumbrance = f.sR == QStringLiteral("Encumbrance");
    const std::optional<int> first = e.НомерНачальныйТаблицы(f.sI, true);
    b.target = Node();
    for (const QString& alternative : PathAlternatives(f.sI)) {
      if (container) {
        b.target = b.current;
      } else {
        b.cellMode = false;
        ResolveElementPath(b, alternative);
      }
      b.cellMode = true;
      if (!b.target || !first) {
        b.cellMode = false;
        continue;
      }
      // The current element is set aside and restored once the rows are written, so later fields
      // resolve as before.
      const Node aside = b.current;
      b.current = b.target;
      for (int r = 1; r < grid->Rows(); ++r) {
        b.target = Node();
        b.rowOpen = encumbrance;
        // Empty or dash-only rows write nothing.
        if (Module1::IsGridRowEmptyOrDash(grid, r, false, false, 90)) continue;
        for (int c = 1; c < grid->Cols(); ++c) {
          const size_t d = static_cast<size_t>(*first + c - 1);
          if (d >= e.columns.size()) break;
          const engine::ColumnDescriptor& col = e.columns[d];
          if (col.sIt.isEmpty() || col.sIt.startsWith(kNotXml)) continue;
          // A fragment column tries first; once it leaves a target, the value cell is skipped for
          // that column.
          if (!col.idCST.isEmpty() && col.idCST.startsWith(kNotXml)) fragmentCell(f, grid, r, c, d);
          if (!b.target) valueCell(f, n, grid, r, c, col);
        }
      }
      b.cellMode = false;
      b.current = aside;
    }
  }

  void fragmentCell(const engine::FieldDescriptor& f, platform::FlexGrid* grid, int r, int c, size_t d) {
    const engine::ColumnDescriptor& col = e.columns[d];
    QString cleaned = Module1::CleanCellText(grid->TextMatrix(r, c), false);
    if (cleaned == QStringLiteral("-")) cleaned.clear();
    // Written when the column is marked sXMLOT "1" or its cleaned cell is not empty; the fragment
    // itself is the raw cell text.
    if (!(col.sXMLOT == QStringLiteral("1") || !cleaned.isEmpty())) return;
    const QString& before = d > 0 ? e.columns[d - 1].sIt : QString();
    QString xmlText;
    // The column before, when its path names XMLText but not XMLTextNode, gives the fragment's
    // XMLText, mirroring fillGrid.
    if (c > 1 && before.contains(QStringLiteral("XMLText")) && !before.contains(QStringLiteral("XMLTextNode")))
      xmlText = Module1::CleanCellText(grid->TextMatrix(r, c - 1), true);
    for (const QString& alternative : PathAlternatives(col.sIt)) {
      ResolveElementPath(b, alternative);
      if (!b.target) continue;
      b.rowOpen = true;
      const Node place = b.target;
      if (!placeFragment(place, grid->TextMatrix(r, c), false, xmlText)) {
        out.errors << QStringLiteral("Некорректно заполнена таблица \"") + f.sC + QStringLiteral("\". В строке ") +
                          QString::number(r) + QStringLiteral(" сведения в поле \"") + col.sCt +
                          QStringLiteral("\" повреждены и не могут быть сохранены");
        // A failed fragment clears the target so the value cell still gets its turn.
        b.target = Node();
      }
    }
  }

  // A cell of the grid of field f, element n.
  void valueCell(const engine::FieldDescriptor& f, int n, platform::FlexGrid* grid, int r, int c,
                 const engine::ColumnDescriptor& col) {
    bool leftOut = false;
    // Characters XML cannot hold are dropped before cleaning, and the warning names the table, row
    // and column.
    const QString cell = platform::xml::xmlCharsOnly(grid->TextMatrix(r, c), &leftOut);
    QString v = col.idCST.isEmpty() ? Module1::CleanCellText(cell, false) : cell;
    if (v == QStringLiteral("-")) v.clear();
    const int kind = engine::WholeNumber(col.ICm);
    // Kind 10 columns turn shown text into a dictionary code, kind 30 columns into XML dates.
    if (kind == 10 && !v.isEmpty() && !col.idCST.isEmpty() && !col.idCST.contains(QStringLiteral("dVibrat")))
      v = НайтиВКлассификаторе(e, v, col.idCST);
    if (kind == 30 && !v.isEmpty()) v = Module1::FormatXmlDate(v);
    if (!col.sFCadNT.isEmpty() && !v.isEmpty())
      v = Module1::CheckCadastralNumber(v, col.sFCadNT.toInt(), QString(), -1, QString(), true, false, false);
    bool ok = false;
    const int max = col.kolSimvT.toInt(&ok);
    // A column length applies only when kolSimvT is a number.
    if (ok && !col.kolSimvT.isEmpty() && v.size() > max) v.truncate(max);
    if (col.sXMLOT == QStringLiteral("1") || !v.isEmpty()) {
      if (leftOut)
        tellLeftOut(QStringLiteral("Возможно, некорректно заполнена таблица \"") + f.sC +
                        QStringLiteral("\" на вкладке \"") + TabCaptionOf(e, n) + QStringLiteral("\". В строке ") +
                        QString::number(r) + QStringLiteral(" значение поля \"") + col.sCt + u'"',
                    v);
      // Neighbour cadastral numbers are also collected, joined with ", ".
      if (col.sIt == QStringLiteral("ParcelNeighbours/ParcelNeighbour/Cadastral_Number") && !v.isEmpty())
        out.neighbours += (out.neighbours.isEmpty() ? QString() : QStringLiteral(", ")) + v;
      for (const QString& alternative : PathAlternatives(col.sIt)) {
        ResolveElementPath(b, alternative);
        // rowOpen is set after the first resolve, so later columns of this row resolve with it
        // set.
        b.rowOpen = true;
        if (!b.target) continue;
        if (col.sIt.contains(u'@'))
          b.target.setAttribute(AttributeOf(col.sIt), v);
        else
          b.target.setText(v);
      }
    }
    // Cleared so the next column's fragment test in table() starts with no target.
    b.target = Node();
  }

  void run() {
    // Settings mode gives ResolveElementPath no document.
    if (!o.settingsMode) b.doc = &doc;
    for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
      const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
      // The root is made on the first field, named by the last segment of its section path after
      // its prefixes; failing to make it ends the build.
      if (!o.settingsMode && !b.current) {
        QString section = StripPathPrefixes(f.sR);
        b.current = doc.createRoot(section.mid(section.lastIndexOf(u'/') + 1));
        if (!b.current) {
          out.errors << QStringLiteral("Не удалось создать сведения \"") + section + u'"';
          return;
        }
      }
      const int s = e.НомерРаздела(f.sR);
      const int copies = s < 0 ? 1 : std::max(1, e.state.iVklKol(s));
      for (int c = 1; c <= copies; ++c) {
        // A section copy that bVklEst reports absent is skipped.
        if (s >= 0 && !e.state.bVklEst(c, s)) continue;
        if (!admitted(f)) continue;
        b.sectionId = f.sR;
        const int n = engine::ElementIndex(c, row);
        if (f.sE == kTable) {
          if (!o.settingsMode) table(row, n);
        } else {
          field(row, n, c - 1);
        }
      }
    }
    if (o.settingsMode) return;
    const Node root = doc.root();
    // A root without children or attributes counts as no record and gives no xml.
    out.hasContent = root && (root.hasChildNodes() || root.hasAttributes());
    if (out.hasContent) out.xml = StoredFragmentText(root);
  }
};

}  // namespace

BuiltRecord BuildRecord(engine::FormEngine& e, const BuildOptions& options) {
  Builder builder{e, options};
  builder.run();
  return std::move(builder.out);
}

}  // namespace recordeditor
