#pragma once
// The folder and name a new document is given before it is first saved.
#include <QString>

namespace document {

// The text of the document name box for a new document, without extension:
// the first "Реестр n" (n = 1, 2 ...) whose ".trv" file does not exist, in
// any letter case, in the first of these folders that exists: folderSetting
// (the documents-folder setting), "Реестры ТРВ" beside the program, the
// program folder. The name alone when the folder is exactly "Реестры ТРВ"
// beside the program, else the folder and the name. With ownFolders (each
// document in a folder of its own, named after it) a stem is also taken by
// an entry of its own name, and the stem alone is given: the folder is made
// when the document is first saved.
QString NewDocumentName(const QString& folderSetting, bool ownFolders = false);

}  // namespace document
