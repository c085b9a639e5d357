#pragma once
// The folder "beside the program" where the working folders, the layout and
// list files and the protocols live.
#include <QString>

namespace platform {

// $TRV_HOME when set (tests always set it), else the executable's folder.
QString programFolder();

// Joins path pieces with "/", never doubling the separator.
QString joinPath(const QString& a, const QString& b);

// The entry of folder whose name equals name without regard to case
// (Cyrillic included), as a full path; "" when there is none. An exact match wins.
QString findCaseInsensitive(const QString& folder, const QString& name);

// Makes sure the folder exists; true when it does afterwards.
bool ensureFolder(const QString& path);

// Makes the folder in its parent, which must be there: "" when the folder is
// there afterwards, else why it could not be made, in Russian.
QString makeFolder(const QString& path);

}  // namespace platform
