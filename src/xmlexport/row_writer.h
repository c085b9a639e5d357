#pragma once
// The XML row writer: one grid row into its row element of the document
// being built. The row element is a copy of a skeleton row that holds every
// node a column of the grid can address; the writer puts each value, in the
// form the schema wants, into its node, reports doubtful and missing values
// to the XML-export protocol and removes the nodes of optional columns that
// stay empty or do not apply to the row's object type.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/xml.h"

namespace engine {
class FormEngine;
}
namespace platform {
class FlexGrid;
}

namespace xmlexport {

class DictionaryLookup;
class NodeBin;

// A finding for the XML-export protocol, as WriteProtocol takes it.
struct Finding {
  int messageKind = 0;
  int severity = 0;
  QString text;
};

// What the writer reads besides the descriptor tables; the export driver
// fills it before the first row.
struct RowWriterGlobals {
  std::vector<QString> sXMLPaths;  // by column row: the XML path or blank-separated alternatives
  std::vector<QString> sXMLReq;    // by column row: one mandatory flag per alternative
  bool bXMLPutZam = false;         // write attachment paths as the folder inside the ZIP archive
  QString sZipRoot;                // that folder, followed by a separator
  QString sRazdProt;               // caption of the tab being written
  bool quiet = false;              // the findings were reported already: write none
  // Set: the findings are kept here, to go to the protocol later in the
  // order of the tabs; rows written out in the file's order come out of it.
  std::vector<Finding>* held = nullptr;
};

// A finding to the XML-export protocol, or into globals.held; none when quiet.
void ReportFinding(const RowWriterGlobals& globals, int messageKind, int severity, const QString& text);

// The finding about a value of a grid row that its column's dictionary does
// not hold: "Значение "<value>" поля <column> отсутствует в справочнике
// (строка <row>)", column given quoted.
QString NotInDictionary(const QString& value, const QString& column, int row);

// The end of the finding about a value that held characters XML cannot
// hold, after "Значение" and the value's place: what the document got.
QString LeftOutCharsText(const QString& kept);

// The end of the finding about a text cut to its maximum length, after
// "Значение" and the value's place: how much of full the document got (kept)
// and what was left out.
QString CutTextNote(const QString& full, const QString& kept);

// The end of a finding about a number read from only the start of its text:
// what the file got for it.
QString ReadInPartNote(const QString& written);

// Everything about the columns of one grid that does not change from row to
// row, worked out once per grid.
struct TablePlan {
  struct Column {
    int k = -1;               // column row
    QString path;             // the chosen alternative
    QString attribute;        // name after "@", "" for an element path
    QString elementPath;      // the path of the element that holds the value
    bool mandatory = false;
    bool isDate = false;      // its header says "дата"
    bool isLocation = false;  // its path ends in Location: its cell holds a coded address
    int readable = -1;        // of an address column: the grid column of the readable address beside it
    QString header;           // row 0 of the grid
  };
  QString tablePath;
  int fieldRow = -1;
  bool appraiser = false;                    // rows are appraiser elements
  bool objectGrid = false;                   // more than ten columns: object-type windows apply
  std::vector<std::optional<Column>> columns;  // by grid column; [0] never written
};

class XmlRowWriter {
 public:
  XmlRowWriter(engine::FormEngine& e, const DictionaryLookup& lookup, const RowWriterGlobals& globals, NodeBin& bin)
      : e_(e), lookup_(lookup), g_(globals), bin_(bin) {}

  // The column row of the n-th column (from 1) of the grid of fieldRow, -1 when it has fewer.
  int FindTableColumn(int fieldRow, int n) const;

  // One grid row whose element is the child number childIndex (from 1) of
  // parent; for a table path ending in "Appraiser", the row-th appraiser
  // element below parent's parent.
  void AddStroka(const QString& tablePath, const platform::FlexGrid& grid, int row, const QString& rowName,
                 platform::xml::Node parent, int childIndex, int fieldRow, int spare = 0);

  // The plan of a grid, and one row written into its element (for appraiser
  // rows, the appraiser element).
  TablePlan Plan(const QString& tablePath, const platform::FlexGrid& grid, int fieldRow) const;
  void WriteRow(const TablePlan& plan, const platform::FlexGrid& grid, int row, platform::xml::Node rowElement);

 private:
  void Report(int messageKind, int severity, const QString& text) const;
  QString TableAndSection(const TablePlan& plan) const;
  // Whether the type of a row of an object table is one of the known types.
  // A row without one has none of its values written: that is told here,
  // naming the type as the cause, and no field of the row is reported as
  // missing on top of it.
  bool objectTypeKnown(const TablePlan& plan, const platform::FlexGrid& grid, int row) const;
  // The coded address that goes into the Location of grid column c: the
  // cell's own when it describes the readable address beside it, else that
  // text without codes. An address written without codes is told.
  QString locationValue(const TablePlan& plan, const platform::FlexGrid& grid, int row, int c,
                        const QString& coded) const;

  // The path of a row element: the rows of a grid are siblings, so their
  // parent's path is worked out once.
  QString rowPathOf(platform::xml::Node rowElement);
  // FindBelow from a row element by the column's steps below the row, split
  // once for all rows with the same path.
  platform::xml::Node findBelowRow(platform::xml::Node row, const QString& rowPath, int column, const QString& path);

  engine::FormEngine& e_;
  const DictionaryLookup& lookup_;
  const RowWriterGlobals& g_;
  NodeBin& bin_;
  platform::xml::Node pathParent_;  // the parent of the rows last written
  QString pathOfParent_;
  struct ColumnSteps {
    QString path;       // the column's element path
    QStringList steps;  // its steps below the row
  };
  QString stepsRowPath_;              // the row path the steps are for
  std::vector<ColumnSteps> steps_;  // by grid column, once worked out
};

// The first element at or below start whose path from the root is path,
// walking down from start by the steps that follow startPath (the path of
// start); other paths are searched in the whole subtree.
platform::xml::Node FindBelow(platform::xml::Node start, const QString& startPath, const QString& path);

}  // namespace xmlexport
