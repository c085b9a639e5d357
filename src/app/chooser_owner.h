#pragma once
// What the shared file and folder choosers need of the window that asks: its
// status bar `SB1`, its common dialog `CommonDialog1`, the remembered folders
// and, for path fields, the text and key of a field. The main window and the
// record editor implement it.
#include <QString>

class QWidget;

namespace Module1 {

// The common dialog flags the choosers set.
inline constexpr int cdlOFNAllowMultiselect = 0x200;
inline constexpr int cdlOFNExplorer = 0x80000;
inline constexpr int cdlOFNLongNames = 0x200000;
// Several files, Explorer style, long names: what the attachment choosers use.
inline constexpr int kMultiFileFlags = cdlOFNAllowMultiselect | cdlOFNExplorer | cdlOFNLongNames;

// The owner's common dialog. It lives as long as its window and keeps what a
// chooser set until another one changes it, so a property a chooser does not
// set holds whatever the last dialog left.
struct CommonDialogState {
  QString DialogTitle;
  // "description|patterns|description|patterns...", patterns separated by ";".
  QString Filter;
  int FilterIndex = 1;  // 1-based; after ShowOpen the filter the user left selected
  QString InitDir;
  // In: the name the dialog starts with. Out of ShowOpen: the full path of one
  // chosen file, or the folder and the chosen names separated by NUL characters.
  QString FileName;
  int Flags = 0;
  // Out of ShowColor: red + green * 256 + blue * 65536.
  int Color = 0;
  // The window whose dialog this is: the dialogs come up over it.
  QWidget* Owner = nullptr;

  // The open dialog through the Ui facade; false when it was cancelled (the
  // old control raised an error then).
  bool ShowOpen();
  // The colour dialog through the Ui facade; false when it was cancelled.
  bool ShowColor();
};

// The filter text of the common dialog as Qt's file dialog takes it: one
// "description (patterns)" entry per pair, separated by ";;". Empty
// patterns and empty pairs are left out.
QString QtFileFilter(const QString& commonDialogFilter);

// The remembered folders, program-wide: the program folder and the last
// folders of picture and attachment files, of XML files and of print templates.
// Each owner hands out the main window's variables.
struct RememberedFolders {
  QString& sAppPath;
  QString& sOpenRisPath;
  QString& sOpenXMLPath;
  QString& sTmpPath;
};

class ChooserOwner {
 public:
  virtual ~ChooserOwner() = default;

  // The first panel of the status bar.
  virtual void SetStatus(const QString& text) = 0;
  // nullptr: the window has no common dialog, and every choice ends as cancelled.
  virtual CommonDialogState* CommonDialog1() = 0;
  virtual RememberedFolders Folders() = 0;

  // The text of the field control of element n, and the key of its field row
  // in this window's own field table; "" when there is none.
  virtual QString FieldText(int n) {
    (void)n;
    return QString();
  }
  virtual QString FieldKey(int n) {
    (void)n;
    return QString();
  }
};

}  // namespace Module1
