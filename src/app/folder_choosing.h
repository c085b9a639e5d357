#pragma once
// The folder chooser of path fields and grid cells, the check of chosen file
// names, the base name of a document file, the user's special folders and the
// current folder that follows the dialogs.
#include <QString>

namespace Module1 {

class ChooserOwner;

// The folder chooser. With fieldMode (browse buttons of path fields, n the
// field's element index) the browser starts in the folder the field names,
// else in the folder its key suggests, and the choice is not remembered.
// Without it (grid cells, n = -1) it starts in the remembered folder of
// picture files and remembers the choice there. Returns the chosen folder, or
// current when nothing was chosen or the user kept the old value.
// bFolderCancel, when given, tells whether the browser was left without a choice.
QString ChooseFolder(ChooserOwner& owner, const QString& current, bool fieldMode, int n,
                     bool* bFolderCancel = nullptr);

// The start folder of a path field with an empty or stale text, by its key.
QString FolderForFieldKey(const QString& key);

// A file name without the characters a file name may not hold; found gets the
// first forbidden character, in the order of the list (not of the name), that
// occurred where it is not allowed, or "". brackets forbids "[" and "]" too.
// Give it a file name, not a path: "/" is a separator of paths.
QString FindBadFileNameChar(const QString& name, QString& found, bool brackets);

// The bare base name of a document file for the file-name box. A name whose
// extension is not the document extension gets "." and sExt appended, in the
// caller's variable too.
QString GetDocumentBaseName(QString& fileName);

// The user's documents folder (the one special folder the program asks for).
inline constexpr int CSIDL_PERSONAL = 5;
// The path of a special folder, "" for one the program does not know.
QString GetSpecialFolderPath(int csidl);

// When folder names no existing folder it becomes repair, or the program
// folder when repair does not exist either; then, when it exists, it is made
// the current folder. The folders the choosers remember are mended so.
void RepairRememberedFolder(QString& folder, const QString& repair);

// Makes the folder current when it exists; the choosers give the program
// folder back so after every dialog.
void MakeCurrentIfExists(const QString& folder);

// The checks of one file chosen in a file dialog, each refusal told in the
// owner's status bar and a message: an empty path (emptyText for both), a
// forbidden character in its name, no such file (missingText as the message).
// True when the file is accepted. refusedStatus, when given, replaces the
// status "Файл не выбран." of every refusal, and emptyMessage the message
// of an empty path.
bool CheckChosenFile(ChooserOwner& owner, const QString& path, const QString& emptyText,
                     const QString& missingText, const QString& refusedStatus = {},
                     const QString& emptyMessage = {});

}  // namespace Module1

namespace ModuleFolder {

// The folder browser: the chosen folder, or "" with bFolderCancel set when it
// was left without a choice.
QString BrowseForFolder(const QString& startFolder, bool& bFolderCancel);

}  // namespace ModuleFolder

namespace New2015 {

// Makes the path the process's current folder; "" changes nothing and gives
// true, a path that cannot be made current gives false.
bool SetCurrentFolder(const QString& path);

}  // namespace New2015
