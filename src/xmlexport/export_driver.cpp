/*
 * Builds XML documents for two schemas from a form engine's fields, grid columns and section
 * instances, and can stream the second schema's document to a device. Each build calls Prepare to
 * collect the column paths, their flags and the nesting of grids. Skeleton then lays down every
 * element and attribute those paths name. Section instances, field values and grid rows are
 * written into clones of template elements. Templates and elements left empty are removed through
 * the NodeBin that bin_ points to for the length of a build. For the second schema, district and
 * quarter tabs become Cadastral_Region/District/Block branches; each tab's position is recorded in
 * aRegionNodeIdx so НачальныйАдрес can find its Parcels.
 */
#include "xmlexport/export_driver.h"

#include <algorithm>
#include <set>

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "app/protocol.h"
#include "app/xml_paths.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "xmlexport/applied_files.h"
#include "xmlexport/field_values.h"
#include "xmlexport/value_format.h"

namespace xmlexport {

using platform::xml::Document;
using platform::xml::Node;

namespace {

// The sE value that marks a field as a grid: its rows are written from its columns' paths instead
// of as one value.
const QString kTable = QStringLiteral("Таблица");

// The children of the Location element, in the order the address filler
// addresses them by position.
const QStringList& LocationChildren() {
  // Built once on first use; a Location that AddPath creates as a path's last step gets these
  // sixteen children, empty and in this order.
  static const QStringList names = {
      QStringLiteral("Code_OKATO"), QStringLiteral("Code_KLADR"),     QStringLiteral("Postal_Code"),
      QStringLiteral("Region"),     QStringLiteral("Note"),           QStringLiteral("District"),
      QStringLiteral("City"),       QStringLiteral("Urban_District"), QStringLiteral("Soviet_Village"),
      QStringLiteral("Locality"),   QStringLiteral("Street"),         QStringLiteral("Level1"),
      QStringLiteral("Level2"),     QStringLiteral("Level3"),         QStringLiteral("Apartment"),
      QStringLiteral("Other")};
  return names;
}

// Only element children are compared; a null Node comes back when none has the name, so every
// caller tests the result.
Node ChildNamed(Node parent, const QString& name) {
  for (Node c = parent.firstChild(); c; c = c.nextSibling())
    if (c.isElement() && c.name() == name) return c;
  return Node();
}

// Adds the steps of path below root (whose name is the path's first step),
// creating the elements that are missing, and an empty attribute for a last
// step "@name", so that the row writer finds every node a column addresses.
void AddPath(Node root, const QString& path) {
  // For root "Doc" and path "Doc/A/B/@id" the steps are Doc, A, B and @id: A and B are found or
  // appended, and B gets an empty id attribute.
  const QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
  // A path under another root is ignored, so one skeleton takes only the fields of its own schema.
  if (steps.isEmpty() || steps.first() != root.name()) return;
  Node at = root;
  for (qsizetype i = 1; i < steps.size(); ++i) {
    const QString& step = steps.at(i);
    // An attribute step ends the walk; the attribute is added only when it is the last step and is
    // not there yet.
    if (step.startsWith(u'@')) {
      if (i == steps.size() - 1 && !at.hasAttribute(step.mid(1))) at.setAttribute(step.mid(1), QString());
      return;
    }
    Node next = ChildNamed(at, step);
    if (!next) {
      next = at.appendElement(step);
      // Only a Location created as the final step gets its fixed children, so an address path
      // ending at Location offers every part of the address.
      if (step == QStringLiteral("Location") && i == steps.size() - 1)
        for (const QString& child : LocationChildren()) next.appendElement(child);
    }
    at = next;
  }
}

// Drops a final attribute step: "A/B/@id" gives "A/B", and a path without "/@" comes back
// unchanged.
QString ElementPathOf(const QString& path) {
  const qsizetype at = path.lastIndexOf(QStringLiteral("/@"));
  return at < 0 ? path : path.left(at);
}


// The longest element path that every path of the list begins with.
QString CommonElementPath(const QStringList& paths) {
  // An empty list gives an empty path. For "R/S/A/@x" and "R/S/B" the element paths are R/S/A and
  // R/S/B, and the shared steps give "R/S".
  if (paths.isEmpty()) return QString();
  QStringList common = ElementPathOf(paths.first()).split(u'/');
  for (const QString& p : paths) {
    const QStringList steps = ElementPathOf(p).split(u'/');
    qsizetype i = 0;
    while (i < common.size() && i < steps.size() && common.at(i) == steps.at(i)) ++i;
    // The common steps can only shrink, so after the loop they are the prefix shared by every
    // path.
    common = common.mid(0, i);
  }
  return common.join(u'/');
}

// The flags of a column, one for each of its alternative paths: a single
// flag stands for all of them.
QString FlagsPerAlternative(const QString& paths, const QString& flags) {
  // With paths "A B C", flags "1" give "1 1 1" and flags "1 0" give "1 0 0", since the last flag
  // is repeated. No flags give an empty string; surplus flags are kept.
  const qsizetype n = paths.split(u' ', Qt::SkipEmptyParts).size();
  QStringList f = flags.split(u' ', Qt::SkipEmptyParts);
  if (f.isEmpty()) return QString();
  while (f.size() < n) f.append(f.last());
  return f.join(u' ');
}

// The schema wants the recipient element in every electronic document,
// though both its attributes may be left out: it is never pruned.
bool RequiredEvenEmpty(Node element) {
  // Checked by Prune, so an attribute-less Recipient under eDocument stays in place and
  // ReportNoRecipient can tell of it.
  return element.name() == QStringLiteral("Recipient") && element.parent().name() == QStringLiteral("eDocument");
}

// True when the key is the sectionKey of any entry of kKinds. Such a section belongs to one kind,
// and builds for other kinds skip it.
bool IsValuationSection(const QString& key) {
  return std::any_of(kKinds.begin(), kKinds.end(),
                     [&](const ValuationKind& k) { return key == QString::fromUtf8(k.sectionKey); });
}

}  // namespace

XmlExportDriver::XmlExportDriver(engine::FormEngine& e) : e_(e), lookup_(e) {}
XmlExportDriver::~XmlExportDriver() = default;

// Every finding of the driver passes here, so the state globals holds at the moment of the call
// goes with it to ReportFinding.
void XmlExportDriver::Report(int messageKind, int severity, const QString& text) const {
  ReportFinding(globals, messageKind, severity, text);
}

// The grid shown for field row fieldRow in instance n; null when the element there is not a
// FlexGrid.
platform::FlexGrid* XmlExportDriver::Grid(int n, int fieldRow) {
  return qobject_cast<platform::FlexGrid*>(e_.Элемент(engine::ElementIndex(n, fieldRow), engine::kRoleValue));
}

void XmlExportDriver::Prepare(bool fd) {
  // The factor dictionaries of this document, built anew for every export.
  lookup_.setCaching(false);
  e_.TrimDictionaries();
  e_.BuildFactorDictionaries();
  lookup_.setCaching(true);

  // Both lists are indexed by column number in the order of e_.columns; Skeleton reads sXMLPaths
  // by the index GetTableColumn returns.
  globals.sXMLPaths.clear();
  globals.sXMLReq.clear();
  for (const engine::ColumnDescriptor& c : e_.columns) {
    globals.sXMLPaths.push_back(c.sXMLT.trimmed());
    globals.sXMLReq.push_back(FlagsPerAlternative(c.sXMLT, c.sXMLOT));
  }
  globals.bXMLPutZam = SettingTicked(e_, QStringLiteral("XMLПутьЗаменить"), true);
  // The attachment folder inside the archive, as the archive of each schema names it.
  globals.sZipRoot = AttachmentFolderName(e_, fd) + u'\\';

  // Grids whose rows belong to the rows of another grid of their section.
  nestedParent_ = engine::NestedGridParents(e_.fields);
  // nested_ inverts the child-to-parent map: for each parent grid's field row, the field rows of
  // the grids nested in it.
  nested_.clear();
  for (const auto& [child, parent] : nestedParent_) nested_[parent].push_back(child);
}

// A negative kind keeps the fields of every valuation section; any other kind keeps only its own
// valuation section besides the non-valuation sections.
Document XmlExportDriver::Skeleton(const QString& rootName, int kind) {
  Document doc;
  Node root = doc.createRoot(rootName);
  const QString prefix = rootName + u'/';
  for (size_t r = 0; r < e_.fields.size(); ++r) {
    const engine::FieldDescriptor& f = e_.fields[r];
    if (!f.sXML.startsWith(prefix)) continue;
    if (kind >= 0 && IsValuationSection(f.sR) && f.sR != QString::fromUtf8(kKinds[static_cast<size_t>(kind)].sectionKey))
      continue;
    AddPath(root, f.sXML);
    // Only grid fields go on: their columns are taken from 1 up until GetTableColumn returns a
    // negative value.
    if (f.sE != kTable) continue;
    for (int n = 1;; ++n) {
      const int k = e_.GetTableColumn(static_cast<int>(r), n);
      if (k < 0) break;
      // Each alternative path of a column that begins with the grid's own path is laid down as
      // well, so every cell has its node.
      for (const QString& p : globals.sXMLPaths[static_cast<size_t>(k)].split(u' ', Qt::SkipEmptyParts))
        if (p.startsWith(f.sXML)) AddPath(root, p);
    }
  }
  return doc;
}

// Removal climbs because taking out an empty child can empty its parent. Removing C, the only
// child of B, then removes B too. The climb stops at stop, at a non-element, at an element with
// children or attributes, or at a required Recipient. Nodes go to bin_, which must be set.
void XmlExportDriver::Prune(Node element, Node stop) {
  while (element && !(element == stop) && element.isElement() && !element.hasChildNodes() &&
         !element.hasAttributes() && !RequiredEvenEmpty(element)) {
    Node parent = element.parent();
    bin_->remove(element);
    element = parent;
  }
}

QString XmlExportDriver::FieldText(int row, int n, bool dashMeansEmpty, const QString& section) {
  // A dash counts as empty only when the caller asks for it.
  QString text = Module1::CleanCellText(FieldValue(e_, engine::ElementIndex(n, row)), dashMeansEmpty);
  bool leftOut = false;
  const QString kept = platform::xml::xmlCharsOnly(text, &leftOut);
  // Nothing was left out by xmlCharsOnly, so the first cleaning stands and nothing is reported.
  if (!leftOut) return text;
  // Cleaned again: blanks around a character left out become one.
  text = Module1::CleanCellText(kept, dashMeansEmpty);
  Report(Module1::kMessageFreeText, 1,
         QStringLiteral("Возможно, некорректно заполнено поле ") +
             Module1::Quoted(e_.fields[static_cast<size_t>(row)].sC) + QStringLiteral(" в разделе ") +
             Module1::Quoted(section) + QStringLiteral(". Значение") + LeftOutCharsText(text));
  return text;
}

// A warning (severity 1) quoting what was typed and what was kept after the value was cut to its
// field's length.
void XmlExportDriver::ReportCut(int row, const QString& section, const QString& typed, const QString& kept) {
  Report(Module1::kMessageFreeText, 1,
         QStringLiteral("Возможно, некорректно заполнено поле ") +
             Module1::Quoted(e_.fields[static_cast<size_t>(row)].sC) + QStringLiteral(" в разделе ") +
             Module1::Quoted(section) + QStringLiteral(". Значение") + CutTextNote(typed, kept));
}

// The value runs through a fixed sequence of checks: dictionary code, normalisation, length, then
// date. Each refusal is reported and empties the value. A non-empty result goes into the element
// or attribute the field's path names below the instance element. An empty one either leaves a
// mandatory node in place or removes an optional one.
void XmlExportDriver::WriteField(int row, int n, Node instanceElement, const QString& instancePath) {
  const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
  const QString field = Module1::Quoted(f.sC) + QStringLiteral(" в разделе ") + Module1::Quoted(globals.sRazdProt);
  QString value = FieldText(row, n, false, globals.sRazdProt);
  // A list bound to a dictionary shows texts; the document carries codes.
  if (f.sE == QStringLiteral("Комбо") && !f.idCS.trimmed().isEmpty() && !Module1::IsEmptyOrDash(value)) {
    const QString code = lookup_.НайтиВКлассификаторе(value, f.idCS);
    // An unknown text: a mandatory field gets a severity 0 finding and writes nothing. Otherwise a
    // warning is given and the empty code carries on, so the field is treated as empty below.
    if (code.isEmpty()) {
      const bool mandatory = engine::DescriptorFlag(f.sXMLO);
      Report(Module1::kMessageFreeText, mandatory ? 0 : 1,
             (mandatory ? QStringLiteral("Некорректно заполнено поле ")
                        : QStringLiteral("Возможно, некорректно заполнено поле ")) +
                 field + QStringLiteral(". Значение ") + Module1::Quoted(value) +
                 QStringLiteral(" не найдено в справочнике и не сохранено в электронный документ"));
      if (mandatory) return;
    }
    value = code;
  }
  bool tooLong = false;
  bool cutShort = false;
  bool unreadable = false;
  bool readInPart = false;
  // The text as it stood before normalisation, kept for the messages that quote it.
  const QString typed = value;
  value = NormalizeCellValue(e_, row, value, false, &tooLong, &cutShort, &unreadable, &readInPart);
  if (cutShort) ReportCut(row, globals.sRazdProt, typed, value);
  // A partial read is not reported when the value is refused anyway as too long.
  if (readInPart && !tooLong)
    Report(Module1::kMessageFreeText, 1,
           QStringLiteral("Возможно, некорректно заполнено поле ") + field + QStringLiteral(". Значение ") +
               Module1::Quoted(typed) + ReadInPartNote(value));
  if (unreadable)
    Report(Module1::kMessageFreeText, 0,
           QStringLiteral("Значение ") + Module1::Quoted(typed) + QStringLiteral(" поля ") + field +
               QStringLiteral(" не является числом и не сохранено в электронный документ"));
  // A value that is too long is reported with its field's length and cleared, so its node is
  // treated as empty below.
  if (tooLong) {
    Report(Module1::kMessageFreeText, 0,
           QStringLiteral("Значение ") + Module1::Quoted(value) + QStringLiteral(" поля ") + field +
               QStringLiteral(" длиннее допустимого (") + f.kolSimv.trimmed() +
               QStringLiteral(" знаков) и не сохранено в электронный документ"));
    value.clear();
  }
  // A field counts as a date by its kind or by a caption containing the lower-case word, whatever
  // its case.
  const bool isDate = f.sE == QStringLiteral("Дата") || f.sC.toLower().contains(QStringLiteral("дата"));
  if (isDate && !Module1::IsEmptyOrDash(value)) {
    const QString date = Module1::FormatXmlDate(value);
    // An unparseable date is reported, and value takes FormatXmlDate's empty result, so the node
    // is treated as empty below.
    if (date.isEmpty())
      Report(Module1::kMessageFreeText, 0,
             QStringLiteral("Значение ") + Module1::Quoted(value) + QStringLiteral(" поля ") + field +
                 QStringLiteral(" не соответствует формату даты"));
    value = date;
  }
  // The last path step; "@name" means the value goes into that attribute of the element
  // ElementPathOf names.
  const QString last = f.sXML.mid(f.sXML.lastIndexOf(u'/') + 1);
  const QString attribute = last.startsWith(u'@') ? last.mid(1) : QString();
  // Looked up below the instance element, so in a section with several instances it is the node of
  // this copy.
  Node target = FindBelow(instanceElement, instancePath, ElementPathOf(f.sXML));
  if (!Module1::IsEmptyOrDash(value)) {
    EditNode(target, value, false, attribute, false, false);
    return;
  }
  // A mandatory node is left in place even when empty.
  if (engine::DescriptorFlag(f.sXMLO)) {
    // A value refused above is not told again as missing.
    if (!tooLong && !unreadable) Report(Module1::kMessageMandatoryField, 0, field);
    return;
  }
  // Optional and empty: the attribute is dropped and the element pruned up to the instance
  // element, leaving nothing empty behind.
  if (!target) return;
  if (!attribute.isEmpty()) target.removeAttribute(attribute);
  Prune(target, instanceElement);
}

// Returns true when at least one grid row was copied into the document. Returns false when the
// grid, container or row template is missing.
bool XmlExportDriver::WriteGridRows(int fieldRow, int n, Node scope, const QString& scopePath,
                                    const QString& tablePath) {
  platform::FlexGrid* grid = Grid(n, fieldRow);
  if (!grid) return false;
  XmlRowWriter writer(e_, lookup_, globals, *bin_);
  const TablePlan plan = writer.Plan(tablePath, *grid, fieldRow);
  // The row element: the step after the table path in the column paths, or
  // the last step of the table path for the appraiser grids.
  Node container;
  Node rowTemplate;
  if (plan.appraiser) {
    // For an appraiser grid the table path itself names the row element, and its parent holds the
    // copies.
    rowTemplate = FindBelow(scope, scopePath, tablePath);
    container = rowTemplate.parent();
  } else {
    container = FindBelow(scope, scopePath, tablePath);
    QString rowStep;
    // The first column path under the table gives the row step: with table "R/T" and column
    // "R/T/Row/@a", the step is "Row".
    for (const auto& col : plan.columns)
      if (col && col->path.startsWith(tablePath + u'/')) {
        rowStep = col->path.mid(tablePath.size() + 1).section(u'/', 0, 0);
        break;
      }
    // No step, or an attribute step, leaves no row template, and the grid writes nothing.
    rowTemplate = rowStep.isEmpty() || rowStep.startsWith(u'@') ? Node() : ChildNamed(container, rowStep);
  }
  if (!container || !rowTemplate) return false;

  bool written = false;
  const int rows = grid->Rows();
  std::set<int> parentRows;
  // Rows are read from 1, and empty rows are passed over.
  for (int r = 1; r < rows; ++r) {
    if (Module1::IsGridRowEmpty(grid, r)) continue;
    // Each copy goes before the template, so rows keep grid order and the template stays last
    // until it is removed.
    Node copy = container.insertBefore(rowTemplate.clone(true), rowTemplate);
    if (!copy) continue;
    written = true;
    // The written grid row numbers, against which ReportOrphanRows checks the nested grids'
    // references.
    parentRows.insert(r);
    // Rows of the grids below this grid's rows go in first: the writer may
    // remove the row element itself.
    WriteNestedRows(fieldRow, n, r, copy);
    writer.WriteRow(plan, *grid, r, copy);
  }
  // The template goes once all copies exist. A non-appraiser container left without rows is pruned
  // up to the scope.
  bin_->remove(rowTemplate);
  if (!plan.appraiser) Prune(container, scope);
  ReportOrphanRows(fieldRow, n, parentRows);
  return written;
}

// For each grid nested under parentFieldRow, reports every non-empty row whose column 1 does not
// name a written parent row. With parent rows 1 and 3 written, a nested row holding "2" is
// reported, as is one with column 1 empty.
void XmlExportDriver::ReportOrphanRows(int parentFieldRow, int n, const std::set<int>& parentRows) {
  auto it = nested_.find(parentFieldRow);
  if (it == nested_.end()) return;
  const QString parentTable = Module1::Quoted(e_.fields[static_cast<size_t>(parentFieldRow)].sC);
  for (int q : it->second) {
    platform::FlexGrid* grid = Grid(n, q);
    if (!grid) continue;
    // The caption of the nested grid's first column, named in the message; empty when the grid has
    // no columns.
    const int k = e_.GetTableColumn(q, 1);
    const QString column = k < 0 ? QString() : Module1::Quoted(e_.columns[static_cast<size_t>(k)].sCt);
    for (int r = 1; r < grid->Rows(); ++r) {
      if (Module1::IsGridRowEmpty(grid, r)) continue;
      const QString number = Module1::CleanCellText(grid->TextMatrix(r, 1), true);
      if (parentRows.count(engine::NestedRowNumber(number))) continue;
      Report(Module1::kMessageTable, 0,
             Module1::Quoted(e_.fields[static_cast<size_t>(q)].sC) + QStringLiteral(" в разделе ") +
                 Module1::Quoted(globals.sRazdProt) + QStringLiteral(". Строка ") + QString::number(r) +
                 QStringLiteral(" не сохранена в электронный документ: ") +
                 (number.isEmpty() ? QStringLiteral("не заполнено поле ") + column
                                   : QStringLiteral("значение ") + Module1::Quoted(number) + QStringLiteral(" поля ") +
                                         column + QStringLiteral(" не указывает на заполненную строку таблицы ") +
                                         parentTable));
    }
  }
}

// Writes into one parent row element the rows of each grid nested under parentFieldRow that point
// at parentRow.
void XmlExportDriver::WriteNestedRows(int parentFieldRow, int n, int parentRow, Node rowElement) {
  auto it = nested_.find(parentFieldRow);
  if (it == nested_.end()) return;
  // The path of this copy, so the nested table is looked for under this row and not under the
  // template.
  const QString rowPath = Module1::GetXmlNodePath(rowElement);
  for (int q : it->second) {
    platform::FlexGrid* grid = Grid(n, q);
    const QString& tablePath = e_.fields[static_cast<size_t>(q)].sXML;
    Node container = FindBelow(rowElement, rowPath, tablePath);
    // A nested grid without a grid control or without a container below this row is passed over
    // without a finding.
    if (!grid || !container) continue;
    XmlRowWriter writer(e_, lookup_, globals, *bin_);
    const TablePlan plan = writer.Plan(tablePath, *grid, q);
    QString rowStep;
    for (const auto& col : plan.columns)
      if (col && col->path.startsWith(tablePath + u'/')) {
        rowStep = col->path.mid(tablePath.size() + 1).section(u'/', 0, 0);
        break;
      }
    Node rowTemplate = ChildNamed(container, rowStep);
    if (!rowTemplate) continue;
    // Column 1 of a nested grid holds the number of the row it belongs to.
    for (int r = 1; r < grid->Rows(); ++r) {
      if (Module1::IsGridRowEmpty(grid, r)) continue;
      // Only rows whose column 1 names this parent row belong to this copy.
      if (engine::NestedRowNumber(grid->TextMatrix(r, 1)) != parentRow) continue;
      Node copy = container.insertBefore(rowTemplate.clone(true), rowTemplate);
      writer.WriteRow(plan, *grid, r, copy);
    }
    // The nested template goes, and a container that got no rows is pruned up to the row element.
    bin_->remove(rowTemplate);
    Prune(container, rowElement);
  }
}

// Writes the fields of section s, instance n, below instanceElement. Grids are written too when
// withGrids is set.
void XmlExportDriver::WriteInstance(int s, int n, Node instanceElement, const QString& instancePath,
                                    const QString& rootName, bool withGrids) {
  const QString key = e_.sections[static_cast<size_t>(s)].sRazd;
  // sRazdProt becomes the tab caption that every finding of this instance names.
  globals.sRazdProt = engine::SectionState::TabCaption(e_.sections[static_cast<size_t>(s)].sRazdT, n);
  const QString prefix = rootName + u'/';
  for (size_t r = 0; r < e_.fields.size(); ++r) {
    const engine::FieldDescriptor& f = e_.fields[r];
    if (f.sR != key || !f.sXML.startsWith(prefix)) continue;
    if (f.sE != kTable) {
      WriteField(static_cast<int>(r), n, instanceElement, instancePath);
      continue;
    }
    // Nested grids are written through their parent's rows, never on their own here.
    if (!withGrids || nestedParent_.count(static_cast<int>(r))) continue;
    // A mandatory grid that writes no row is reported as an unfilled mandatory field.
    if (!WriteGridRows(static_cast<int>(r), n, instanceElement, instancePath, f.sXML) && engine::DescriptorFlag(f.sXMLO))
      Report(Module1::kMessageMandatoryField, 0,
             Module1::Quoted(f.sC) + QStringLiteral(" в разделе ") + Module1::Quoted(globals.sRazdProt));
  }
}

Document XmlExportDriver::BuildFd(int kind) {
  Prepare(true);
  Document doc = Skeleton(kFdRoot, kind);
  NodeBin bin;
  // bin_ points to the local bin only for this build and is reset before returning.
  bin_ = &bin;
  Node root = doc.root();
  // Only the branch of this kind stays under Appraise.
  const QString branch = QString::fromUtf8(kKinds[static_cast<size_t>(kind)].branch);
  // Removing the other kinds' branches under Appraise keeps only this kind's valuation elements in
  // the document.
  if (Node appraise = FindBelow(root, kFdRoot, kFdRoot + QStringLiteral("/Package/Appraise")))
    for (Node c : appraise.childElements())
      if (c.name() != branch) bin.remove(c);

  const QString prefix = kFdRoot + u'/';
  // The group of the common findings is set only until a first build has reported them.
  if (!commonGroup.isEmpty() && !commonReported_) Module1::SetProtocolGroup(commonGroup);
  for (size_t s = 0; s < e_.sections.size(); ++s) {
    const engine::SectionDescriptor& sd = e_.sections[s];
    const bool own = IsValuationSection(sd.sRazd);
    if (own && sd.sRazd != QString::fromUtf8(kKinds[static_cast<size_t>(kind)].sectionKey)) continue;
    // Sections shared by every kind are written again for each kind, with globals.quiet set once
    // the first build has reported them.
    globals.quiet = !own && commonReported_;
    if (own && !kindGroup.isEmpty()) Module1::SetProtocolGroup(kindGroup);
    QStringList paths;
    for (const engine::FieldDescriptor& f : e_.fields)
      if (f.sR == sd.sRazd && f.sXML.startsWith(prefix)) paths.append(f.sXML);
    if (paths.isEmpty()) continue;
    const int si = static_cast<int>(s);
    // The section's element: the deepest one all its paths lead through.
    const QString instancePath = CommonElementPath(paths);
    Node instanceTemplate = FindBelow(root, kFdRoot, instancePath);
    if (!instanceTemplate) continue;
    // A single-instance section, or one whose common element is the root, is written in place as
    // instance 1, and only when that instance is present.
    if (!sd.bRazdMnog || instanceTemplate == root) {
      if (e_.state.bVklEst(1, si)) WriteInstance(si, 1, instanceTemplate, instancePath, kFdRoot, true);
      continue;
    }
    // One copy of the section's element for every present instance.
    Node parent = instanceTemplate.parent();
    // One copy before the template for each present instance; the template then goes, and a parent
    // left empty is pruned up to the root.
    for (int n = 1; n <= e_.state.iVklKol(si); ++n) {
      if (!e_.state.bVklEst(n, si)) continue;
      Node copy = parent.insertBefore(instanceTemplate.clone(true), instanceTemplate);
      if (copy) WriteInstance(si, n, copy, instancePath, kFdRoot, true);
    }
    bin.remove(instanceTemplate);
    Prune(parent, root);
  }
  globals.quiet = false;
  // The kind's attached files, all instances written: two of one name
  // cannot share the archive.
  if (!kindGroup.isEmpty()) Module1::SetProtocolGroup(kindGroup);
  ReportSameNamedFiles(e_, e_.НомерРаздела(QString::fromUtf8(kKinds[static_cast<size_t>(kind)].sectionKey)), globals);
  // Later builds for other kinds write the common sections quietly.
  commonReported_ = true;
  bin_ = nullptr;
  return doc;
}

bool XmlExportDriver::KindPresent(int kind) {
  // An index outside kKinds, or a kind whose section the form lacks, is never present.
  if (kind < 0 || kind >= kValuationKinds) return false;
  const int s = e_.НомерРаздела(QString::fromUtf8(kKinds[static_cast<size_t>(kind)].sectionKey));
  if (s < 0) return false;
  // Instance 1 is checked even when iVklKol reports none.
  for (int n = 1; n <= std::max(1, e_.state.iVklKol(s)); ++n)
    if (e_.state.bVklEst(n, s)) return true;
  return false;
}

namespace {

// The elements named name at or below node, in document order, not looking
// below a match (a Cadastral_Region holds no other).
void CollectNamed(Node node, const QString& name, std::vector<Node>& out) {
  for (Node c = node.firstChild(); c; c = c.nextSibling()) {
    if (!c.isElement()) continue;
    if (c.name() == name)
      out.push_back(c);
    else
      CollectNamed(c, name, out);
  }
}

// Counts every child node, not only elements. A null parent, a negative index or one past the end
// gives a null Node.
Node ChildAt(Node parent, int index) {
  if (!parent || index < 0) return Node();
  int i = 0;
  for (Node c = parent.firstChild(); c; c = c.nextSibling())
    if (i++ == index) return c;
  return Node();
}

// The last child node of any kind, or a null Node when there is none.
Node LastChild(Node parent) {
  Node last;
  for (Node c = parent.firstChild(); c; c = c.nextSibling()) last = c;
  return last;
}

}  // namespace

// Finds the Parcels element of the tab whose caption is globals.sRazdProt, so the caller sets it
// first. The stored indexes are positions among the copies of the region, district and block, in
// document order. A district's Cadastral_Districts is its region's child 0, and its Parcels is the
// district's child 1, because StdBranches moved Cadastral_Blocks first.
Node XmlExportDriver::НачальныйАдрес(const Document& doc) const {
  const RegionNodeIdx* record = nullptr;
  for (const RegionNodeIdx& r : aRegionNodeIdx)
    if (r.caption == globals.sRazdProt) {
      record = &r;
      break;
    }
  if (!record || doc.isNull()) return Node();
  std::vector<Node> regions;
  CollectNamed(doc.documentNode(), QStringLiteral("Cadastral_Region"), regions);
  // A record whose region index points past the regions found gives no address.
  if (record->regionIndex < 0 || record->regionIndex >= static_cast<int>(regions.size())) return Node();
  Node district = ChildAt(ChildAt(regions[static_cast<size_t>(record->regionIndex)], 0), record->districtIndex);
  Node parcels = ChildAt(district, 1);
  if (!parcels) return Node();
  // For a quarter tab the block's own Parcels (its child 0) is taken, falling back to the
  // district's when the block has none.
  if (globals.sRazdProt.contains(QStringLiteral("Квартал"))) {
    Node block = ChildAt(ChildAt(parcels.parent(), 0), record->blockIndex);
    if (Node blockParcels = ChildAt(block, 0)) return blockParcels;
  }
  return parcels;
}

// Each district and quarter tab is one branch; with the grouping setting
// ticked, tabs with equal numbers share it.
struct XmlExportDriver::Branch {
  Node element;                 // the Cadastral_Region, _District or _Block
  int index = 0;                // its position among its kind's elements
  std::map<QString, int> kids;  // number of a child branch -> its position in `children`
  // The branches one level down, in creation order; kids indexes into this vector.
  std::vector<Branch> children;
};

// Builds one StdTab for each present district and quarter instance, reading its region, district
// and block numbers. It then makes or reuses Cadastral_Region/District/Block copies for those
// numbers and records their positions in aRegionNodeIdx. Last, each tab gets its Parcels element
// and its objects grid.
std::vector<XmlExportDriver::StdTab> XmlExportDriver::StdBranches(Document& doc) {
  std::vector<StdTab> tabs;
  Node root = doc.root();
  const QString regionsPath = kStdRoot + QStringLiteral("/Package/Federal/Cadastral_Regions");
  Node regionTemplate = FindBelow(root, kStdRoot, regionsPath + QStringLiteral("/Cadastral_Region"));
  // Without a Cadastral_Region template in the skeleton, no tab is made.
  if (!regionTemplate) return tabs;
  // The schema wants a district's quarters before its own parcels.
  for (Node district : std::vector<Node>{FindBelow(regionTemplate, Module1::GetXmlNodePath(regionTemplate),
                                                   regionsPath + QStringLiteral("/Cadastral_Region/Cadastral_Districts/Cadastral_District"))})
    if (Node blocks = ChildNamed(district, QStringLiteral("Cadastral_Blocks")))
      district.insertBefore(blocks, district.firstChild());

  // The grouping setting counts as ticked when SettingTicked's default of true applies.
  const bool grouping = SettingTicked(e_, QStringLiteral("МПГруппироватьВетви"), true);
  // District tabs are taken first, then quarter tabs, so each district branch exists before its
  // quarters are looked up.
  for (const QString& key : {QStringLiteral("Район"), QStringLiteral("Квартал")}) {
    const int s = e_.НомерРаздела(key);
    if (s < 0) continue;
    const bool quarter = key == QStringLiteral("Квартал");
    // numbers[0] is the region, numbers[1] the district and numbers[2] the block; district tabs
    // fill only the first two.
    const QStringList numberKeys = quarter ? QStringList{QStringLiteral("Кокруг"), QStringLiteral("Крайон"),
                                                         QStringLiteral("Кквартал")}
                                           : QStringList{QStringLiteral("Рокруг"), QStringLiteral("Ррайон")};
    for (int n = 1; n <= e_.state.iVklKol(s); ++n) {
      if (!e_.state.bVklEst(n, s)) continue;
      StdTab t;
      t.n = n;
      t.quarter = quarter;
      t.caption = engine::SectionState::TabCaption(e_.sections[static_cast<size_t>(s)].sRazdT, n);
      for (qsizetype i = 0; i < numberKeys.size(); ++i) {
        const int row = e_.НомерЗакладки(numberKeys.at(i));
        if (row < 0) continue;
        // The numbers go into attributes, not through WriteField: a quarter's
        // is cut to its field's length and named here as a field's text is.
        const QString typed = FieldText(row, n, true, t.caption);
        bool cutShort = false;
        t.numbers[i] = NormalizeCellValue(e_, row, typed, false, nullptr, &cutShort, nullptr);
        if (cutShort) ReportCut(row, t.caption, typed, t.numbers[i]);
        // A caption starting with "!" marks a number field that may not be empty.
        if (t.numbers[i].isEmpty() && e_.fields[static_cast<size_t>(row)].sC.startsWith(u'!'))
          Report(Module1::kMessageMandatoryField, 0,
                 Module1::Quoted(e_.fields[static_cast<size_t>(row)].sC) + QStringLiteral(" в разделе ") +
                     Module1::Quoted(t.caption));
      }
      tabs.push_back(t);
    }
  }
  // The schema wants at least one region: a document without districts and
  // quarters gives no file the registry takes.
  if (tabs.empty())
    Report(Module1::kMessageFreeText, 0,
           QStringLiteral("В документе нет ни одного раздела \"Район\" или \"Квартал\": электронный документ "
                          "по схеме STD_Cadastral_Cost.xsd не содержит сведений о кадастровой стоимости"));

  // The top of the tree stands for Cadastral_Regions itself; its children are the region copies.
  Branch regions;
  regions.element = regionTemplate.parent();
  int regionCount = 0;
  // A branch for a number: the one that has it when grouping, else a new
  // copy of the template placed before the template.
  auto branchFor = [&](Branch& parent, Node tmpl, const QString& number, int& counter) -> Branch& {
    // With grouping, a child with the same number is reused: two quarter tabs of region "A",
    // district "1" share one region and one district copy.
    if (grouping) {
      auto it = parent.kids.find(number);
      if (it != parent.kids.end()) return parent.children[static_cast<size_t>(it->second)];
    }
    Branch b;
    // The clone goes before the template, so the template stays last, which LastChild depends on
    // here and in StdCleanup.
    b.element = tmpl.parent().insertBefore(tmpl.clone(true), tmpl);
    b.element.setAttribute(QStringLiteral("CadastralNumber"), number);
    b.index = counter++;
    parent.children.push_back(b);
    // Without grouping a repeated number overwrites its entry in kids, which is then never read.
    parent.kids[number] = static_cast<int>(parent.children.size()) - 1;
    return parent.children.back();
  };
  for (const StdTab& t : tabs) {
    Branch& region = branchFor(regions, regionTemplate, t.numbers[0], regionCount);
    Node districts = ChildAt(region.element, 0);
    Node districtTemplate = LastChild(districts);
    // The counter starts at this region's child count, so a new district's index is its position
    // among this region's districts.
    int districtCount = static_cast<int>(region.children.size());
    Branch& district = branchFor(region, districtTemplate, t.numbers[1], districtCount);
    // blockIndex stays 0 for a district tab.
    RegionNodeIdx record{t.caption, region.index, district.index, 0};
    if (t.quarter) {
      Node blocks = ChildAt(district.element, 0);
      Node blockTemplate = LastChild(blocks);
      int blockCount = static_cast<int>(district.children.size());
      record.blockIndex = branchFor(district, blockTemplate, t.numbers[2], blockCount).index;
    }
    aRegionNodeIdx.push_back(record);
  }

  // Where the rows of every tab go.
  for (StdTab& t : tabs) {
    // Set per tab so НачальныйАдрес picks this tab's record.
    globals.sRazdProt = t.caption;
    t.parcels = НачальныйАдрес(doc);
    // The objects grid field row depends on the tab kind; a missing field leaves the grid null,
    // and the tab is skipped when rows are filled.
    t.fieldRow = e_.НомерЗакладки(t.quarter ? QStringLiteral("Кобъекты") : QStringLiteral("Робъекты"));
    t.grid = t.fieldRow < 0 ? nullptr : Grid(t.n, t.fieldRow);
  }
  return tabs;
}

// Each non-empty grid row becomes a clone of parcelTemplate inserted before `before` and is
// written. filled, when given, gets the row right after. Returns true when any row was written.
bool XmlExportDriver::FillParcels(const StdTab& t, Node parcelTemplate, Node before, NodeBin& bin,
                                  const std::function<void(Node)>& filled) {
  globals.sRazdProt = t.caption;
  XmlRowWriter writer(e_, lookup_, globals, bin);
  const TablePlan plan = writer.Plan(e_.fields[static_cast<size_t>(t.fieldRow)].sXML, *t.grid, t.fieldRow);
  bool written = false;
  for (int r = 1; r < t.grid->Rows(); ++r) {
    if (Module1::IsGridRowEmpty(t.grid, r)) continue;
    Node parcels = t.parcels;
    const Node row = parcels.insertBefore(parcelTemplate.clone(true), before);
    writer.WriteRow(plan, *t.grid, r, row);
    written = true;
    if (filled) filled(row);
  }
  return written;
}

// Only a grid flagged mandatory by sXMLO is reported when it writes no row.
void XmlExportDriver::ReportUnfilled(const StdTab& t) {
  const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(t.fieldRow)];
  if (engine::DescriptorFlag(f.sXMLO))
    Report(Module1::kMessageMandatoryField, 0,
           Module1::Quoted(f.sC) + QStringLiteral(" в разделе ") + Module1::Quoted(t.caption));
}

// Removes every template: the last Parcel of each real Parcels, the block and district templates,
// and finally the region template. Then it drops Parcels and Cadastral_Blocks elements left with
// no children. It depends on each template still being the last child.
void XmlExportDriver::StdCleanup(Document& doc) {
  // Away with the templates and the containers left empty.
  Node regions = FindBelow(doc.root(), kStdRoot, kStdRoot + QStringLiteral("/Package/Federal/Cadastral_Regions"));
  Node regionTemplate = LastChild(regions);
  // A skeleton without a trailing Cadastral_Region template has nothing to clean.
  if (!regionTemplate || regionTemplate.name() != QStringLiteral("Cadastral_Region")) return;
  std::vector<Node> regionList;
  CollectNamed(regions, QStringLiteral("Cadastral_Region"), regionList);
  for (Node region : regionList) {
    Node districts = ChildAt(region, 0);
    Node districtTemplate = LastChild(districts);
    for (Node district = districts.firstChild(); district; district = district.nextSibling()) {
      // The district template is removed whole after the loop.
      if (district == districtTemplate) continue;
      Node blocks = ChildNamed(district, QStringLiteral("Cadastral_Blocks"));
      Node ownParcels = ChildNamed(district, QStringLiteral("Parcels"));
      if (ownParcels) bin_->remove(LastChild(ownParcels));
      if (blocks) {
        Node blockTemplate = LastChild(blocks);
        for (Node block = blocks.firstChild(); block; block = block.nextSibling())
          if (!(block == blockTemplate))
            if (Node p = ChildAt(block, 0)) bin_->remove(LastChild(p));
        bin_->remove(blockTemplate);
      }
    }
    bin_->remove(districtTemplate);
  }
  bin_->remove(regionTemplate);
  // Emptied only now, after the templates are gone: a Parcels whose only child was its template
  // ends up empty.
  std::vector<Node> empties;
  CollectNamed(regions, QStringLiteral("Parcels"), empties);
  for (Node p : empties)
    if (!p.hasChildNodes()) bin_->remove(p);
  empties.clear();
  CollectNamed(regions, QStringLiteral("Cadastral_Blocks"), empties);
  for (Node b : empties)
    if (!b.hasChildNodes()) bin_->remove(b);
}

Document XmlExportDriver::StdSkeleton() {
  // The file's attachment folder is taken for the second schema, and the region records are
  // cleared so only this build's tabs are found.
  Prepare(false);
  aRegionNodeIdx.clear();
  Document doc = Skeleton(kStdRoot, -1);
  Node root = doc.root();
  // The schema fixes these two attributes of the electronic document.
  if (Node eDocument = ChildNamed(root, QStringLiteral("eDocument"))) {
    eDocument.setAttribute(QStringLiteral("CodeType"), QStringLiteral("004"));
    eDocument.setAttribute(QStringLiteral("Version"), QStringLiteral("02"));
  }
  for (size_t s = 0; s < e_.sections.size(); ++s) {
    const int si = static_cast<int>(s);
    // District and quarter sections are written by StdBranches and the row filling, not here.
    if (e_.sections[s].sRazd == QStringLiteral("Район") || e_.sections[s].sRazd == QStringLiteral("Квартал")) continue;
    bool any = false;
    for (const engine::FieldDescriptor& f : e_.fields)
      if (f.sR == e_.sections[s].sRazd && f.sXML.startsWith(kStdRoot + u'/')) any = true;
    if (!any) continue;
    // Each present instance writes into the root without grids; instance 1 is tried even when
    // iVklKol reports none.
    for (int n = 1; n <= std::max(1, e_.state.iVklKol(si)); ++n)
      if (e_.state.bVklEst(n, si)) WriteInstance(si, n, root, kStdRoot, kStdRoot, false);
  }
  ReportNoRecipient(doc);
  return doc;
}

void XmlExportDriver::ReportNoRecipient(const Document& doc) {
  const QString path = kStdRoot + QStringLiteral("/eDocument/Recipient");
  const Node recipient = FindBelow(doc.root(), kStdRoot, path);
  // A Recipient carrying any attribute needs no finding.
  if (!recipient || recipient.hasAttributes()) return;
  // A field left empty is named as such; a value the field's list does not
  // hold is quoted, for the field is filled.
  QStringList empty, lacks;
  QString section;
  for (size_t r = 0; r < e_.fields.size(); ++r) {
    const engine::FieldDescriptor& f = e_.fields[r];
    if (!f.sXML.startsWith(path + u'/')) continue;
    // Recipient fields are read from instance 1.
    const QString value = Module1::CleanCellText(
        platform::xml::xmlCharsOnly(FieldValue(e_, engine::ElementIndex(1, static_cast<int>(r)))), false);
    // An empty value, or a field without a dictionary id, is named as unfilled; otherwise the
    // value was not found in the dictionary and is quoted.
    if (Module1::IsEmptyOrDash(value) || f.idCS.trimmed().isEmpty())
      empty << Module1::Quoted(f.sC);
    else
      lacks << QStringLiteral("значение ") + Module1::Quoted(value) + QStringLiteral(" поля ") +
                     Module1::Quoted(f.sC) + QStringLiteral(" не найдено в справочнике");
    const int s = e_.НомерРаздела(f.sR);
    // The caption named is that of the last Recipient field's section with a known section number.
    if (s >= 0) section = engine::SectionState::TabCaption(e_.sections[static_cast<size_t>(s)].sRazdT, 1);
  }
  // One empty field is named in the singular, several are joined in the plural.
  if (empty.size() == 1) lacks << QStringLiteral("не заполнено поле ") + empty.front();
  if (empty.size() > 1) lacks << QStringLiteral("не заполнены поля ") + empty.join(QStringLiteral(", "));
  Report(Module1::kMessageFreeText, 1,
         QStringLiteral("Возможно, некорректно заполнен раздел ") + Module1::Quoted(section) +
             QStringLiteral(". Не указан получатель электронного документа: ") + lacks.join(QStringLiteral(", ")));
}

// Builds the whole second-schema document in memory, with every tab's rows filled in before
// StdCleanup removes the templates.
Document XmlExportDriver::BuildStd() {
  NodeBin bin;
  // Set before StdSkeleton, whose field writing prunes through bin_.
  bin_ = &bin;
  Document doc = StdSkeleton();
  // The rows of every tab into its branch's Parcels, before the template.
  for (const StdTab& t : StdBranches(doc)) {
    if (!t.parcels || !t.grid) continue;
    const Node parcelTemplate = LastChild(t.parcels);
    // A tab that writes no row is reported only when its grid is flagged mandatory.
    if (!FillParcels(t, parcelTemplate, parcelTemplate, bin, nullptr)) ReportUnfilled(t);
  }
  StdCleanup(doc);
  bin_ = nullptr;
  return doc;
}

namespace {

// Stands in the skeleton for the rows of a Parcels element while it is
// serialised; the name is none of the schema's.
const QString kRowsMark = QStringLiteral("trv-rows");

// The number of element ancestors, so the root element has depth 0; it is the nesting level passed
// when a streamed row is written.
int Depth(Node element) {
  int depth = 0;
  for (Node p = element.parent(); p.isElement(); p = p.parent()) ++depth;
  return depth;
}

bool HasRows(const platform::FlexGrid* grid) {
  for (int r = 1; r < grid->Rows(); ++r)
    if (!Module1::IsGridRowEmpty(grid, r)) return true;
  return false;
}

}  // namespace

// Streams the second-schema document: the skeleton is serialised with a mark where each Parcels'
// rows go. Each row is then filled, written at the mark's place and removed. Findings are held per
// tab and reported afterwards. Returns false when a mark is not found in the text or the writer
// fails to finish.
bool XmlExportDriver::WriteStd(QIODevice& device, platform::xml::Encoding encoding) {
  Document doc;  // outlives the bins: its nodes' names are in its dictionary
  NodeBin bin;
  bin_ = &bin;
  doc = StdSkeleton();
  const std::vector<StdTab> tabs = StdBranches(doc);
  // A mark before the template of every Parcels that gets rows; the
  // templates stay alive in the bin after the cleanup, to be copied.
  std::map<_xmlNode*, Node> templateOf;
  // One mark per Parcels: tabs that share a grouped branch share its mark, and Parcels whose grids
  // are all empty get none.
  for (const StdTab& t : tabs) {
    if (!t.parcels || !t.grid || !HasRows(t.grid) || templateOf.count(t.parcels.raw())) continue;
    Node parcels = t.parcels;
    const Node parcelTemplate = LastChild(parcels);
    // The template is kept by the Parcels' raw node so each mark's rows can be cloned from it
    // after StdCleanup.
    templateOf[parcels.raw()] = parcelTemplate;
    parcels.insertBefore(doc.createElement(kRowsMark), parcelTemplate);
  }
  StdCleanup(doc);

  // The skeleton in the file's encoding, its marks replaced by the rows,
  // each written out and freed as soon as it is filled. Every Parcel keeps
  // its mandatory CadastralNumber, so no row removes itself and a Parcels
  // that gets rows never ends empty.
  const QByteArray skeleton = doc.serialize(encoding);
  // The bytes the serialiser gives an empty mark element, searched for in the text.
  const QByteArray mark = "<" + kRowsMark.toUtf8() + "/>";
  std::vector<Node> marks;
  // Marks are collected in document order, the order they appear in the serialised text, so each
  // search starts where the last one ended.
  CollectNamed(doc.documentNode(), kRowsMark, marks);
  std::vector<std::vector<Finding>> held(tabs.size());
  std::vector<bool> written(tabs.size(), false);
  platform::xml::StreamWriter out(device, encoding);
  NodeBin rowBin;
  qsizetype at = 0;
  bool ok = true;
  for (Node m : marks) {
    const qsizetype pos = skeleton.indexOf(mark, at);
    // A mark missing from the text stops the streaming; the rest of the skeleton is not written
    // and the result is false.
    if (pos < 0) {
      ok = false;
      break;
    }
    // Text is written up to the start of the mark's line; the whitespace before the mark becomes
    // the rows' indentation. For "\n    <trv-rows/>\n" the indent is four spaces.
    const qsizetype lineStart = skeleton.lastIndexOf('\n', pos) + 1;
    out.writeBytes(skeleton.mid(at, lineStart - at));
    const QByteArray indent = skeleton.mid(lineStart, pos - lineStart);
    at = pos + mark.size();
    // The newline after the mark is skipped, since each written row brings its own.
    if (at < skeleton.size() && skeleton.at(at) == '\n') ++at;
    Node parcels = m.parent();
    const int depth = Depth(m);
    const auto writeOut = [&](Node row) {
      // A row still under this Parcels is written and taken out, so the document never holds more
      // than one filled row; rowBin is emptied after every row.
      if (row.parent() == parcels) {
        out.writeElement(row, depth, indent);
        parcels.removeChild(row);
      }
      rowBin.clear();
    };
    // Every tab sharing this Parcels fills it in tab order, its findings going to its own held
    // list.
    for (size_t i = 0; i < tabs.size(); ++i) {
      if (!(tabs[i].parcels == parcels) || !tabs[i].grid) continue;
      globals.held = &held[i];
      written[i] = FillParcels(tabs[i], templateOf[parcels.raw()], m, rowBin, writeOut);
    }
  }
  globals.held = nullptr;
  // The tail after the last mark is written only when every mark was found.
  if (ok) out.writeBytes(skeleton.mid(at));
  // The findings in the tabs' order, as the document built whole gives them.
  for (size_t i = 0; i < tabs.size(); ++i) {
    // Held findings are reported in tab order, and a tab that wrote no row is then checked for an
    // unfilled mandatory grid, matching BuildStd's order.
    for (const Finding& f : held[i]) Report(f.messageKind, f.severity, f.text);
    if (tabs[i].parcels && tabs[i].grid && !written[i]) ReportUnfilled(tabs[i]);
  }
  bin_ = nullptr;
  // Succeeds only when the stream finishes and every mark was found.
  return out.finish() && ok;
}

}  // namespace xmlexport
