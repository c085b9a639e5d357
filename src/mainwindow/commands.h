#pragma once
// The main window's commands: the toolbar as the user sees it, the items of
// its drop-down menus, and the one table that routes toolbar buttons, menu
// items and shortcut keys to commands.
#include <QIcon>
#include <QString>
#include <QStringList>
#include <vector>

namespace mainwindow {

enum class Command {
  None,
  New,
  Open,
  Save,
  SaveAs,
  ExportAll,  // both export switches
  ExportStd,
  ExportFd,
  SignFile,        // kind 0
  SignDocuments,   // kind 1
  SignAttachments, // kind 3
  SignAll,         // kind 4
  VerifySignature,
  Zip,
  PrintCurrent,
  PrintWord,
  JoinWord,
  PrintCurrentWriter,
  PrintWriter,
  JoinWriter,
  OpenTemplate,
  ToPdf,
  OpenXmlEditor,
  ShowXsd,
  Undo,
  AddSection,
  DeleteSection,
  Calculate,
  CopyFrom,
  Help,
  TogglePanel,
  Parameters,  // the program settings window
  SaveSectionDefaults,  // the values of the section shown become the defaults of new documents
  Swallow,  // the key is taken from the control and nothing else happens
  // The editing commands and keys.
  Copy,
  Paste,           // the command inserts the clipboard text itself (button, Shift+Insert)
  PasteByControl,  // Ctrl+V: the command prepares, the control in focus pastes
  RowAdd,
  RowDel,
  Symbol,
  InsertKey,
  DeleteKey,
};

// The command of a toolbar button key, a menu item key (exact comparison), or
// a key code with its shift state (1 Shift, 2 Ctrl, 4 Alt); None for none.
Command ButtonCommand(const QString& key);
Command MenuItemCommand(const QString& key);
Command KeyCommand(int vbKeyCode, int shift);

struct MenuItemDef {
  QString caption;  // "-" for a separator
  QString key;
};

enum class ButtonKind { Button, DropDown, Toggle, Separator };

struct ButtonDef {
  QString key;
  ButtonKind kind = ButtonKind::Button;
  QString tooltip;
  bool shown = true;
  QString themeIcon;  // the icon theme's name of the button's picture
  std::vector<MenuItemDef> menu;
};

// The toolbar, left to right.
const std::vector<ButtonDef>& ToolbarLayout();

// The fixed items of the `Open` menu, before the recent documents.
inline constexpr int iOpenMenuFix = 3;

// The recent documents, most recent first: User\LastFiles0..9, empty ones skipped.
QStringList RecentFiles();

}  // namespace mainwindow
