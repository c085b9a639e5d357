#pragma once
// The address cells of a grid: a readable address column ("...АдресОН") is
// followed by the hidden column of its coded address ("...АдресXML"), which
// the export reads. The two must describe the same address. Whatever
// changes the readable text other than the address window (a paste,
// emptying, a symbol) and does not write the coded twin as well leaves the
// twin holding that text without codes, the form the address window's
// "Иное" button gives an address typed without the classifier: the window
// opens on it and the export writes it without codes.
#include <QString>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace engine {

class FormEngine;

// The address pairs among the columns of one grid, worked out once for an
// operation on many cells.
class AddressTwins {
 public:
  // The pairs of the table of fieldRow, for grid columns 1 to cols - 1.
  AddressTwins(const FormEngine& e, int fieldRow, int cols);

  // The grid column of the coded twin of col when col is a readable
  // address column, else -1.
  int twin(int col) const;
  // Whether grid column col holds a coded address.
  bool isCoded(int col) const;

  // Puts into the coded twin of the readable address cell (r, col) its text
  // without codes. True when the cell is a readable address that holds a
  // text now kept without codes; false (and nothing written) for any other
  // column.
  bool takeAsText(platform::FlexGrid* grid, int r, int col) const;

 private:
  std::vector<int> twin_;     // by grid column: the coded twin, or -1
  std::vector<bool> coded_;   // by grid column: holds a coded address
};

// The coded address of a readable text taken without the classifier: no
// codes and no elements, the text as the "Иное" part (line breaks made
// blanks, apostrophes made double quotes, blanks at both ends dropped); ""
// for a text of blanks.
QString AddressWithoutCodes(const QString& readable);

// The status of a paste or a symbol insertion that went well, telling how
// many addresses it took as text without codes: the user gives them their
// codes in the address window.
QString InsertionDone(int addressesAsText);

}  // namespace engine
