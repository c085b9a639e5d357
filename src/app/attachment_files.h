#pragma once
// Attachment files of grid cells: the choosers that the cell combos of file
// columns open, the extension test of attachment kinds and the search for the
// newest numbered copy of a file.
#include <QString>
#include <QStringList>

namespace Module1 {

class ChooserOwner;

// What a cell chooser gives its caller.
struct CellChoice {
  // The cell's new text, or its old text when nothing is to change.
  QString text;
  // Several files were chosen and text is to be spread by the caller:
  // ChooseCellFiles gives either pieces each led by kRowSeparator (the first
  // for the current row, the others for new rows at the end of the grid) or
  // paths joined by "|" of which one leading "|" is dropped; ChooseCellImageFile
  // gives the folder and the names separated by NUL characters. False after a
  // cancelled dialog and whenever text is the cell's old text.
  bool bFileMulti = false;
  // Several files for rows (row mode, or the image chooser): the full path of
  // each, in the order chosen. The caller asks how the current row takes them.
  QStringList paths;
};

// Leads each piece of a row-mode answer of several files.
inline const QString kRowSeparator = QStringLiteral("/***/");

// Dialog kinds of ChooseCellFiles.
inline constexpr int kAnyFileKind = -1;
inline constexpr int kJpgKind = 2;  // column dictionary "dVibratJPG"
inline constexpr int kPdfKind = 3;  // column dictionary "dVibratPDF"

// Lets the user choose one or several files for a cell whose current text is
// cellText. With cellMode several names share the cell, joined by "|";
// without it each file takes a row, and several files are given without a
// question (the caller asks where they go). kind picks the dialog's title and filter.
CellChoice ChooseCellFiles(ChooserOwner& owner, const QString& cellText, bool cellMode, int kind);

// The image-file chooser: one file is checked and returned as its full path;
// with several allowed, several files are returned as the dialog gave them.
CellChoice ChooseCellImageFile(ChooserOwner& owner, const QString& cellText, bool several);

// Whether the file's extension suits an attachment kind:
// 0 jpg dwg tiff tif pdf, 1 pdf, 2 pdf xml, 3 jpg tiff tif pdf, 4 xml, 5 jpg.
bool IsAllowedAttachmentExt(const QString& name, int kind);

// Finds the family of path in its folder (the file itself and its numbered
// copies "base (n).ext", extension and name compared without regard to case)
// and replaces path by the path of the highest-numbered one, spelled from the
// given base name and extension. True when at least one member exists.
bool FindLatestNumberedFile(QString& path);

// The number in the trailing brackets of the path's base name, 0 when none.
int GetFileNameNumber(const QString& path);

}  // namespace Module1
