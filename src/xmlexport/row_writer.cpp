/*
 * Writes one grid row into its XML row element. Plan maps each grid column to the alternative of
 * its XML path that belongs to the table, along with its mandatory flag, attribute and address
 * pairing. WriteRow then walks the columns from last to first. It normalises each cell and looks
 * it up in its dictionary, then writes it as element text, as an attribute or as a Location.
 * Targets whose value is missing are removed through the NodeBin, and findings go out through
 * ReportFinding. The writer caches the parent path of the last row and the split steps of each
 * column per row path, so consecutive rows of one table reuse them.
 */
#include "xmlexport/row_writer.h"

#include "address/coded_address.h"
#include "app/attachment_files.h"
#include "app/module1_text.h"
#include "app/protocol.h"
#include "app/xml_paths.h"
#include "engine/address_twin.h"
#include "engine/dictionary_combo.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/location_element.h"
#include "xmlexport/node_bin.h"
#include "xmlexport/text_length.h"
#include "xmlexport/value_format.h"

namespace xmlexport {

using platform::xml::Node;

namespace {

// With no slash, lastIndexOf gives -1 and the whole path is returned; "a/b/@c" gives "@c".
QString LastStep(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// Depth-first search: the first child with a matching name whose own subtree completes the
// remaining steps wins. A match that leads nowhere falls through to its later siblings.
Node FirstByName(Node node, const QStringList& steps, qsizetype i) {
  if (i == steps.size()) return node;
  for (Node c = node.firstChild(); c; c = c.nextSibling()) {
    if (!c.isElement() || c.name() != steps.at(i)) continue;
    if (Node found = FirstByName(c, steps, i + 1)) return found;
  }
  return Node();
}

// The attachment folder inside the archive: the root without its separator.
// A root of one character that is no separator is a folder name of its own.
QString ZipFolder(const QString& root) {
  // Example: "Images\" gives "Images", "Images" stays as it is, and an empty root stays empty.
  if (root.endsWith(u'\\') || root.endsWith(u'/')) return root.chopped(1);
  return root;
}

}  // namespace

// The lookup is relative when path lies under startPath by whole steps; "A/Bx" is not under "A/B"
// because the next character must be a slash. Any other path falls back to the search by full path
// from start.
Node FindBelow(Node start, const QString& startPath, const QString& path) {
  if (!start) return Node();
  if (path == startPath) return start;
  if (path.startsWith(startPath) && path.size() > startPath.size() && path.at(startPath.size()) == u'/')
    return FirstByName(start, path.mid(startPath.size() + 1).split(u'/'), 0);
  return Module1::FindXmlNodeByPath(start, path, 0);
}

int XmlRowWriter::FindTableColumn(int fieldRow, int n) const { return e_.GetTableColumn(fieldRow, n); }

// Rows usually share one parent, so that parent's path is computed once and the row's own name is
// appended. When the parent has no path, the row's full path is computed instead.
QString XmlRowWriter::rowPathOf(Node rowElement) {
  const Node parent = rowElement.parent();
  if (!parent || !parent.isElement()) return Module1::GetXmlNodePath(rowElement);
  if (!(parent == pathParent_)) {
    pathParent_ = parent;
    pathOfParent_ = Module1::GetXmlNodePath(parent);
  }
  if (pathOfParent_.isEmpty()) return Module1::GetXmlNodePath(rowElement);
  return pathOfParent_ + u'/' + rowElement.name();
}

Node XmlRowWriter::findBelowRow(Node row, const QString& rowPath, int column, const QString& path) {
  if (!row || path == rowPath || !path.startsWith(rowPath) || path.size() <= rowPath.size() ||
      path.at(rowPath.size()) != u'/')
    return FindBelow(row, rowPath, path);
  // The step cache belongs to one row path: a new row path discards it, while sibling rows of the
  // same table reuse it.
  if (rowPath != stepsRowPath_) {
    stepsRowPath_ = rowPath;
    steps_.clear();
  }
  if (steps_.size() <= static_cast<size_t>(column)) steps_.resize(static_cast<size_t>(column) + 1);
  ColumnSteps& known = steps_[static_cast<size_t>(column)];
  // Each column slot keeps the split steps of its last path and is refreshed only when that path
  // changes.
  if (known.path != path) known = {path, path.mid(rowPath.size() + 1).split(u'/')};
  return FirstByName(row, known.steps, 0);
}

// When quiet is set the finding is dropped; when held is set it is collected for the caller to
// emit later; otherwise it goes straight to the protocol.
void ReportFinding(const RowWriterGlobals& globals, int messageKind, int severity, const QString& text) {
  if (globals.quiet) return;
  if (globals.held) {
    globals.held->push_back({messageKind, severity, text});
    return;
  }
  Module1::WriteProtocol(false, text, messageKind, severity, false, true, QString(), false, false, false, -1,
                         Module1::kProtocolFromFlags);
}

QString NotInDictionary(const QString& value, const QString& column, int row) {
  return QStringLiteral("Значение ") + Module1::Quoted(value) + QStringLiteral(" поля ") + column +
         QStringLiteral(" отсутствует в справочнике (строка ") + QString::number(row) + u')';
}

// An empty or dash remainder gets the text saying that nothing was saved.
QString LeftOutCharsText(const QString& kept) {
  if (Module1::IsEmptyOrDash(kept))
    return QStringLiteral(" состоит из символов, недопустимых в XML, и не сохранено в электронный документ");
  return QStringLiteral(" сохранено в электронный документ без символов, недопустимых в XML: ") + Module1::Quoted(kept);
}

// The stated length is the SchemaLength of kept, while the quoted ending is cut from full at
// kept's character count, so kept must be a prefix of full.
QString CutTextNote(const QString& full, const QString& kept) {
  const QString length = QString::number(SchemaLength(kept));
  return QStringLiteral(" длиннее допустимого (") + length + QStringLiteral(" знаков) и сохранено в электронный документ "
                                                                        "первыми ") +
         length + QStringLiteral(" знаками, без окончания ") + Module1::Quoted(full.mid(kept.size()));
}

QString ReadInPartNote(const QString& written) {
  return QStringLiteral(" прочитано как число не полностью и сохранено в электронный документ как ") +
         Module1::Quoted(written);
}

void XmlRowWriter::Report(int messageKind, int severity, const QString& text) const {
  ReportFinding(g_, messageKind, severity, text);
}

// The type is known when the shown text's dRealty code names an object type. Otherwise exactly one
// finding is made: "not filled" for an empty or dash cell, "not in the dictionary" for any other
// text, and in both cases the row's values are reported as lost. The column caption comes from the
// column descriptor, or from the grid's header row when there is none.
bool XmlRowWriter::objectTypeKnown(const TablePlan& plan, const platform::FlexGrid& grid, int row) const {
  const QString shown = grid.TextMatrix(row, kObjectTypeColumn).trimmed();
  if (FindObjectType(lookup_.НайтиВКлассификаторе(shown, QStringLiteral("dRealty")))) return true;
  const int k = FindTableColumn(plan.fieldRow, kObjectTypeColumn);
  const QString column = Module1::Quoted(k < 0 ? grid.TextMatrix(0, kObjectTypeColumn)
                                               : e_.columns[static_cast<size_t>(k)].sCt);
  const QString lost = QStringLiteral(", значения строки не сохранены в электронный документ");
  if (Module1::IsEmptyOrDash(shown))
    Report(Module1::kMessageTable, 0,
           TableAndSection(plan) + QStringLiteral(". Не заполнено обязательное поле ") + column +
               QStringLiteral(" в строке ") + QString::number(row) + lost);
  else
    Report(Module1::kMessageFreeText, 0,
           QStringLiteral("Некорректно заполнена таблица ") + TableAndSection(plan) + QStringLiteral(". ") +
               NotInDictionary(shown, column, row) + lost);
  return false;
}

QString XmlRowWriter::locationValue(const TablePlan& plan, const platform::FlexGrid& grid, int row, int c,
                                    const QString& coded) const {
  const TablePlan::Column& col = *plan.columns[static_cast<size_t>(c)];
  // Only a Location column paired with a readable text column is checked here; without a pair, the
  // coded text is used as it is.
  if (col.readable < 1) return coded;
  const QString shown = platform::xml::xmlCharsOnly(grid.TextMatrix(row, col.readable)).trimmed();
  if (Module1::IsEmptyOrDash(shown)) return coded;
  // Codes kept beside another text describe another address: they are
  // never written for this one.
  const QString value = address::CodedAddressFor(coded, shown);
  // A value without codes is still returned; the finding is only a warning of severity 1.
  if (!address::HasAddressCodes(value))
    Report(Module1::kMessageFreeText, 1,
           QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
               QStringLiteral(". Значение ") + Module1::Quoted(shown) + QStringLiteral(" поля ") +
               Module1::Quoted(e_.columns[static_cast<size_t>(col.k)].sCt) +
               QStringLiteral(" в строке ") + QString::number(row) +
               QStringLiteral(" - адрес без кодов: откройте его в окне адреса"));
  return value;
}

// A field row out of range gives an empty quoted table name.
QString XmlRowWriter::TableAndSection(const TablePlan& plan) const {
  const QString table = plan.fieldRow >= 0 && plan.fieldRow < static_cast<int>(e_.fields.size())
                            ? e_.fields[static_cast<size_t>(plan.fieldRow)].sC
                            : QString();
  return Module1::Quoted(table) + QStringLiteral(" в разделе ") + Module1::Quoted(g_.sRazdProt);
}

// Column 0 is never planned, and plan.columns holds one slot per grid column (at least one); a
// slot stays empty when the column has no path for this table. A column's paths are
// space-separated alternatives, and the first one containing tablePath is used. The mandatory
// flags in sXMLReq are matched by the same position: with paths "A/x B/y" and tablePath "B", the
// path "B/y" and flag number 1 are taken.
TablePlan XmlRowWriter::Plan(const QString& tablePath, const platform::FlexGrid& grid, int fieldRow) const {
  TablePlan plan;
  plan.tablePath = tablePath;
  plan.fieldRow = fieldRow;
  plan.appraiser = LastStep(tablePath) == QStringLiteral("Appraiser");
  // Grids wider than 10 columns are treated as object grids: WriteRow checks each row's object
  // type and filters the columns by it.
  plan.objectGrid = grid.Cols() > 10;
  plan.columns.resize(static_cast<size_t>(std::max(grid.Cols(), 1)));
  const engine::AddressTwins addresses(e_, fieldRow, grid.Cols());
  for (int c = 1; c < grid.Cols(); ++c) {
    const int k = FindTableColumn(fieldRow, c);
    if (k < 0 || k >= static_cast<int>(g_.sXMLPaths.size()) || g_.sXMLPaths[static_cast<size_t>(k)].isEmpty())
      continue;
    const QStringList alternatives = g_.sXMLPaths[static_cast<size_t>(k)].split(u' ', Qt::SkipEmptyParts);
    qsizetype p = -1;
    for (qsizetype i = 0; i < alternatives.size(); ++i)
      if (alternatives.at(i).contains(tablePath)) {
        p = i;
        break;
      }
    if (p < 0) continue;  // no alternative belongs to this table
    TablePlan::Column col;
    col.k = k;
    col.path = alternatives.at(p);
    const QStringList flags = k < static_cast<int>(g_.sXMLReq.size())
                                  ? g_.sXMLReq[static_cast<size_t>(k)].split(u' ', Qt::SkipEmptyParts)
                                  : QStringList();
    col.mandatory = p < flags.size() && flags.at(p) == QStringLiteral("1");
    const QString last = LastStep(col.path);
    // A last step "@attr" makes the column an attribute of the path before "/@": "Row/Item/@Code"
    // gives attribute "Code" on "Row/Item".
    if (last.startsWith(u'@')) {
      col.attribute = last.mid(1);
      col.elementPath = col.path.left(col.path.lastIndexOf(QStringLiteral("/@")));
    } else {
      col.elementPath = col.path;
    }
    col.header = grid.TextMatrix(0, c);
    // A date column is recognised by its header containing "дата" in any letter case.
    col.isDate = col.header.toLower().contains(QStringLiteral("дата"));
    // Only the Location element takes a coded address; a text column whose
    // path merely holds the word ("AnotherLocation") is written as text.
    col.isLocation = LastStep(col.path) == QStringLiteral("Location");
    // The readable text column is the one just before this column, and only when AddressTwins
    // pairs the two.
    if (col.isLocation && addresses.twin(c - 1) == c) col.readable = c - 1;
    plan.columns[static_cast<size_t>(c)] = col;
  }
  return plan;
}

// Appraiser tables find their row element by full path: the (row-1)th Appraiser below the parent's
// parent. Other tables take child number childIndex of parent, counting from 1. An unknown
// appraiser table or an index out of range writes nothing.
void XmlRowWriter::AddStroka(const QString& tablePath, const platform::FlexGrid& grid, int row, const QString&,
                             Node parent, int childIndex, int fieldRow, int) {
  if (!parent) return;
  const TablePlan plan = Plan(tablePath, grid, fieldRow);
  Node rowElement;
  if (plan.appraiser) {
    QString path;
    // Markets_Value_v2 is tested first because its path also contains Markets_Value.
    if (tablePath.contains(QStringLiteral("Markets_Value_v2")))
      path = QStringLiteral("FD_State_Cadastral_Valuation/Package/Appraise/Markets_Value_v2/Report/Appraiser");
    else if (tablePath.contains(QStringLiteral("Markets_Value")))
      path = QStringLiteral("FD_State_Cadastral_Valuation/Package/Appraise/Markets_Value/Appraiser");
    if (path.isEmpty()) return;
    rowElement = Module1::FindXmlNodeByPath(parent.parent(), path, row - 1);
  } else {
    const std::vector<Node> children = parent.children();
    if (childIndex < 1 || childIndex > static_cast<int>(children.size())) return;
    rowElement = children[static_cast<size_t>(childIndex - 1)];
  }
  WriteRow(plan, grid, row, rowElement);
}

void XmlRowWriter::WriteRow(const TablePlan& plan, const platform::FlexGrid& grid, int row, Node rowElement) {
  if (!rowElement) return;
  const QString rowText = QString::number(row);
  // An appraiser row writes its name columns below its first child and its
  // address into its second.
  QString rowPath;
  Node nameElement;
  Node addressElement;
  if (plan.appraiser) {
    const std::vector<Node> parts = rowElement.children();
    if (!parts.empty()) nameElement = parts[0];
    if (parts.size() > 1) addressElement = parts[1];
  } else {
    rowPath = rowPathOf(rowElement);
  }
  // Checked once per row. For an unknown type, objectTypeKnown has already reported the row, so
  // the row's mandatory gaps are not reported again below.
  const bool typeKnown = !plan.objectGrid || objectTypeKnown(plan, grid, row);

  for (int c = grid.Cols() - 1; c >= 1; --c) {
    const std::optional<TablePlan::Column>& col = plan.columns[static_cast<size_t>(c)];
    if (!col) continue;
    const engine::ColumnDescriptor& d = e_.columns[static_cast<size_t>(col->k)];
    const QString column = Module1::Quoted(d.sCt);
    bool tooLong = false;
    bool cutShort = false;
    bool unreadable = false;  // a number column's text that is no number
    bool readInPart = false;  // a number read from the start of the text only
    bool leftOut = false;     // characters XML cannot hold
    // Characters XML cannot hold are stripped before normalising, and leftOut records whether any
    // were.
    const QString cell = platform::xml::xmlCharsOnly(grid.TextMatrix(row, c), &leftOut).trimmed();
    QString value = NormalizeCellValue(e_, col->k, cell, true, &tooLong, &cutShort, &unreadable, &readInPart);
    if (unreadable) {
      Report(Module1::kMessageFreeText, 0,
             QStringLiteral("Некорректно заполнена таблица ") + TableAndSection(plan) + QStringLiteral(". Значение ") +
                 Module1::Quoted(cell) + QStringLiteral(" поля ") + column + QStringLiteral(" в строке ") + rowText +
                 QStringLiteral(" не является числом и не сохранено в электронный документ"));
      leftOut = false;  // nothing of it is written
    }
    if (tooLong) {
      Report(Module1::kMessageFreeText, 0,
             QStringLiteral("Некорректно заполнена таблица ") + TableAndSection(plan) + QStringLiteral(". Значение ") +
                 Module1::Quoted(value) + QStringLiteral(" поля ") + column + QStringLiteral(" в строке ") + rowText +
                 QStringLiteral(" длиннее допустимого (") + d.kolSimvT.trimmed() +
                 QStringLiteral(" знаков) и не сохранено в электронный документ"));
      value.clear();
      leftOut = false;  // nothing of it is written
    }
    // Here the value is cleared without a finding, so further down the column is handled as
    // missing.
    if (plan.objectGrid && !IsColumnForObjectType(e_, lookup_, plan.fieldRow, grid, c, row)) {
      value.clear();
      leftOut = false;  // the column is not written for this row at all
    } else if (col->isLocation) {
      value = locationValue(plan, grid, row, c, value);
    } else if (cutShort) {
      Report(Module1::kMessageFreeText, 1,
             QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
                 QStringLiteral(". Значение поля ") + column + QStringLiteral(" в строке ") + rowText +
                 CutTextNote(cell, value));
    } else if (readInPart && !tooLong) {
      Report(Module1::kMessageFreeText, 1,
             QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
                 QStringLiteral(". Значение ") + Module1::Quoted(cell) + QStringLiteral(" поля ") + column +
                 QStringLiteral(" в строке ") + rowText + ReadInPartNote(value));
    }
    if (leftOut)
      Report(Module1::kMessageFreeText, 1,
             QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
                 QStringLiteral(". Значение поля ") + column + QStringLiteral(" в строке ") + rowText +
                 LeftOutCharsText(value));

    Node element = rowElement;
    QString elementPath = rowPath;
    if (plan.appraiser) {
      element = LastStep(col->path) == QStringLiteral("Address") ? addressElement : nameElement;
      elementPath = Module1::GetXmlNodePath(element);
    }
    // An element without children is itself the target. Otherwise the column's element path is
    // looked up below it; ordinary rows use the cached steps for this.
    Node target = !element || !element.hasChildNodes() ? element
                  : plan.appraiser                         ? FindBelow(element, elementPath, col->elementPath)
                                                           : findBelowRow(element, elementPath, c, col->elementPath);

    QString lost;  // a value that a dictionary did not know
    bool write = !Module1::IsEmptyOrDash(value);
    if (write) {
      const QString& id = d.idCST;
      // Columns without a dictionary and dAddress columns are written as typed.
      if (id.isEmpty() || id == QStringLiteral("dAddress")) {
      } else if (id == QStringLiteral("dQFactor")) {
        // The dictionary is chosen by the dFactor code of the cell to the left: a factor code F
        // gives the dictionary "dQFactorF".
        const QString factor = lookup_.НайтиВКлассификаторе(grid.TextMatrix(row, c - 1), QStringLiteral("dFactor"));
        lost = value;
        value = lookup_.НайтиВКлассификаторе(value, QStringLiteral("dQFactor") + factor);
      } else if (id.contains(QStringLiteral("dVibrat")) || id == QStringLiteral("dFXMLVibrat")) {
        // Attachment columns are written as typed; an extension that is not allowed gives only an
        // advisory finding of severity -1.
        if (!Module1::IsAllowedAttachmentExt(value, 0))
          Report(Module1::kMessageFreeText, -1,
                 QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
                     QStringLiteral(". При выгрузке электронного документа рекомендуется прикладывать файлы "
                                    "изображений в форматах jpg, dwg, tiff (tif), pdf. Значение ") +
                     Module1::Quoted(value) + QStringLiteral(" поля ") + column + QStringLiteral(" в строке ") +
                     rowText + QStringLiteral(" не соответствует данным рекомендациям, так как формат файла не "
                                              "соответствует указанным"));
      } else {
        lost = value;
        value = lookup_.НайтиВКлассификаторе(value, id);
        // The cell keeps a text alone: one that stands for several codes
        // gets the first, which need not be the entry the user chose.
        const QStringList codes = lookup_.CodesOfText(lost, id);
        if (codes.size() > 1 && !value.isEmpty())
          Report(Module1::kMessageFreeText, 1,
                 QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
                     QStringLiteral(". Значение ") + Module1::Quoted(lost) + QStringLiteral(" поля ") + column +
                     QStringLiteral(" в строке ") + rowText + QStringLiteral(": ") + Module1::SeveralCodesText(codes) +
                     QStringLiteral("; выгружен ") + value);
      }
      // lost stays set only when a lookup found no code; the value is then reported below as
      // missing from the dictionary.
      if (!value.isEmpty()) lost.clear();

      // Only values of up to 10 characters are formatted as dates. A failed format empties the
      // value, so it is not written.
      if (!value.isEmpty() && col->isDate && value.size() <= 10) {
        const QString date = Module1::FormatXmlDate(value);
        if (date.isEmpty()) {
          Report(Module1::kMessageFreeText, 0,
                 QStringLiteral("Некорректно заполнена таблица ") + TableAndSection(plan) +
                     QStringLiteral(". Значение ") + Module1::Quoted(value) + QStringLiteral(" поля ") + column +
                     QStringLiteral(" в строке ") + rowText + QStringLiteral(" не соответствует формату даты"));
        }
        value = date;
      }

      const QString& key = e_.fields[static_cast<size_t>(plan.fieldRow)].sI;
      // In document tables, other than the dVibrat column, the attachment folder is applied. With
      // path replacement on and a folder set, the value becomes the folder itself. Otherwise the
      // value, with slashes turned into backslashes, is compared with the folder ignoring case,
      // and a mismatch gives only advice.
      if (!value.isEmpty() && (key == QStringLiteral("ИОДокументы") || key == QStringLiteral("ОДокументы")) &&
          id != QStringLiteral("dVibrat")) {
        const QString folder = ZipFolder(g_.sZipRoot);
        if (g_.bXMLPutZam && !folder.isEmpty()) {
          value = folder;
        } else {
          QString v = value;
          v.replace(u'/', u'\\');
          if (v.compare(folder, Qt::CaseInsensitive) != 0)
            Report(Module1::kMessageFreeText, -1,
                   QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
                       QStringLiteral(". При выгрузке электронного документа рекомендуется заменять полные пути к "
                                      "файлам на пути, построенные от корневой папки ZIP-архива. Значение ") +
                       Module1::Quoted(value) + QStringLiteral(" поля ") + column + QStringLiteral(" в строке ") +
                       rowText +
                       QStringLiteral(" не соответствует данным рекомендациям. При необходимости установите галочку "
                                      "\"Заменять в электронном документе полные пути к прилагающимся файлам на "
                                      "пути, построенные от корневой папки ZIP-архива\" в разделе \"Настройки\""));
        }
      }
      write = !value.isEmpty();
    }

    if (write) {
      // Values that are not a Location go into the element's text or into the column's attribute.
      if (!col->isLocation) {
        EditNode(target, value, false, col->attribute, false, false);
        continue;
      }
      const QStringList parts = address::SplitCodedAddress(value);
      // A coded address with fewer than 15 parts is not written and falls through to the handling
      // of a missing value.
      if (parts.size() >= 15) {
        FillLocationElement(target, parts, true, bin_);
        continue;
      }
    }

    // The value is missing, or could not be written.
    if (col->mandatory) {
      // The row's type, or the value itself, was named as the cause.
      if (!typeKnown || tooLong || unreadable) continue;
      if (!lost.isEmpty())
        Report(Module1::kMessageFreeText, 0,
               QStringLiteral("Некорректно заполнена таблица ") + TableAndSection(plan) + QStringLiteral(". ") +
                   NotInDictionary(lost, column, row));
      else
        Report(Module1::kMessageTable, 0,
               TableAndSection(plan) + QStringLiteral(". Не заполнено обязательное поле ") + column +
                   QStringLiteral(" в строке ") + rowText);
      continue;
    }
    // An optional column whose value could not be written, or was unknown to its dictionary, gets
    // a warning. An optional column that was simply empty is dropped without a finding.
    if (!Module1::IsEmptyOrDash(value) || !lost.isEmpty())
      Report(Module1::kMessageFreeText, 1,
             QStringLiteral("Возможно, некорректно заполнена таблица ") + TableAndSection(plan) +
                 QStringLiteral(". Значения поля ") + column + QStringLiteral(" в строке ") + rowText +
                 QStringLiteral(" не является корректным и не сохранено в электронный документ"));
    // With no target found, there is nothing to remove.
    if (!target) continue;
    // An attribute column removes only its attribute, and removes the element as well once no
    // attributes are left. An element column removes the element, or its parent when the element
    // is the parent's only child.
    if (!col->attribute.isEmpty()) {
      target.removeAttribute(col->attribute);
      if (!target.hasAttributes()) bin_.remove(target);
    } else {
      Node parent = target.parent();
      if (parent && parent.isElement() && parent.children().size() == 1)
        bin_.remove(parent);
      else
        bin_.remove(target);
    }
  }
}

}  // namespace xmlexport
