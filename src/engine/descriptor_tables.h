#pragma once
// The descriptor tables from which the form engine builds its pages: section
// kinds, field rows, grid-column rows and dictionary entries. Each table's
// source is a DescriptorText: cells each followed by an apostrophe, rows of a
// fixed number of cells laid end to end. The parallel column arrays of the
// tables are kept as one vector of structs per table; every member keeps its
// array's name so that sE(row) reads fields[row].sE.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace engine {

// One section kind (one kind of tab).
struct SectionDescriptor {
  QString sRazd;            // key, also the tag of its tabs
  QString sRazdC;           // long caption, shown above the page of a tab
  QString sRazdT;           // tab caption
  bool bRazdObyaz = false;  // mandatory: present in every document
  bool bRazdMnog = false;   // several instances allowed
  bool bRazdRez1 = false;   // spare flag
  bool bRazdRez2 = false;   // spare flag (the record editor's browse command reads it)
};

// One row of the field table: one field, heading or separator of a section.
struct FieldDescriptor {
  QString sR;       // section key
  QString sI;       // field key (empty for most headings and separators)
  QString sC;       // caption; a leading "!" marks a mandatory field
  QString sh;       // hint
  QString sE;       // EditorKind word that selects the controls
  int iH = 0;       // current height in lines (grid: data rows shown); layout file and spinner change it
  int iHr = 0;      // height as the table gives it
  double iHt = 0;   // working row height of the page layout (twips once measured)
  int iIt = -1;     // grid field: column-table row of its table's first column; -1 otherwise
  QString iCc;      // highlight flag
  QString red;      // disabled flag, or the chooser kind of a browse field ("5" folder, "12" file)
  QString sXML;     // XML path of the value
  QString sXMLO;    // XML-mandatory flag
  QString kolSimv;  // maximum length, empty for none
  QString idCS;     // dictionary id of a combo field
  QString sOkr;     // number format
  // Cells only the record editor's 17-cell rows carry (empty in the main window):
  QString ior;      // "1": nested-record columns of the grid are coloured when numbered
  QString VXML;     // spare
  QString sFCadN;   // cadastral-number check kind
  QString sFiltr;   // document-code filter handed to a nested editor
};

// One row of the grid-column table: one column of one grid table.
struct ColumnDescriptor {
  QString sZt;       // section key
  QString sRt;       // table key: the field key of the owning grid field
  QString sIt;       // column key
  QString sCt;       // caption, the header text of the grid column
  int iWt = 0;       // current width in percent of the grid; -1 marks a column never shown or stored
  int iWtStart = 0;  // width as the table gives it
  QString ICm;       // cell editor kind ("10" dictionary combo, empty text box)
  QString iNm;       // number format: a mask of zeros, one per decimal
  QString kolSimvT;  // maximum length of a cell
  QString idCST;     // dictionary id of the cell combo
  QString sXMLT;     // XML path, or blank-separated alternative paths
  QString sXMLOT;    // mandatory flag
  QString sFCadNT;   // record editor only: cadastral-number check kind
};

// One entry of a reference dictionary.
struct DictionaryEntry {
  QString sIdSpr;   // dictionary id
  QString sKodXML;  // code, the value written to XML
  QString sTSpr;    // text shown in lists
  QString sKT;      // flag: "1" lists the entry as code, " - " and text
};

// Where each member of a field row stands among the row's cells; -1 when the
// host's rows do not carry it. The two hosts differ from cell 10 on.
struct FieldCells {
  int cellsPerRow = 15;
  int sR = 0, sI = 1, sC = 2, sh = 3, sE = 4, iH = 5, iCc = 6, red = 7, sXML = 8, sXMLO = 9;
  int ior = -1, kolSimv = 10, idCS = 11, VXML = -1, sFCadN = -1, sFiltr = -1, sOkr = 12;

  static FieldCells MainWindow() { return {}; }
  static FieldCells RecordEditor() {
    FieldCells c;
    c.cellsPerRow = 17;
    c.ior = 10;
    c.kolSimv = 11;
    c.idCS = 12;
    c.VXML = 13;
    c.sFCadN = 14;
    c.sFiltr = 15;
    c.sOkr = 16;
    return c;
  }
};

// Where each member of a grid-column row stands; both hosts have 11 cells but
// use cells 9 and 10 differently.
struct ColumnCells {
  int cellsPerRow = 11;
  int sZt = 0, sRt = 1, sIt = 2, sCt = 3, iWt = 4, ICm = 5, iNm = 6, kolSimvT = 7, idCST = 8;
  int sXMLT = 9, sXMLOT = 10, sFCadNT = -1;

  static ColumnCells MainWindow() { return {}; }
  static ColumnCells RecordEditor() {
    ColumnCells c;
    c.sXMLT = -1;
    c.sXMLOT = 9;
    c.sFCadNT = 10;
    return c;
  }
};

inline constexpr int kDictionaryCells = 4;

// Splits a DescriptorText at every apostrophe. Line feeds and carriage
// returns are dropped first (the texts are stored with one line feed per row
// for readability; no cell holds one). The last item is the empty cell after
// the final apostrophe, which belongs to no row.
QStringList SplitDescriptorText(const QString& text);

// The rows of split cells; a trailing incomplete row is dropped.
std::vector<FieldDescriptor> FieldRowsFromCells(const QStringList& cells, const FieldCells& map);
std::vector<ColumnDescriptor> ColumnRowsFromCells(const QStringList& cells, const ColumnCells& map);
std::vector<DictionaryEntry> DictionaryRowsFromCells(const QStringList& cells);

// A descriptor cell used as a flag: on when the text, read as a number with
// "0" put in front, equals 1; so an empty cell is off and "12" is not on.
bool DescriptorFlag(const QString& cell);

// A number cell or layout value as a whole number: the leading number of the
// text, a half going to the even neighbour; 0 when there is no leading number.
// Values beyond the range of int are held at its ends.
int WholeNumber(const QString& text);

// Grids whose rows belong to the rows of another grid of their section: the
// XML path of such a grid lies below the other's row element, and its column
// 1 holds the number of the row it belongs to. Each such grid's field row
// with the field row of the grid it belongs to.
std::map<int, int> NestedGridParents(const std::vector<FieldDescriptor>& fields);
// The row of the grid above that column 1 of a nested grid's row names, as
// the export and a copy of rows read it; 0 when the cell names none.
int NestedRowNumber(const QString& cell);

}  // namespace engine
