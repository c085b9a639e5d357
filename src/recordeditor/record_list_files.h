#pragma once
// The record editor's list files beside the program: listMtrv.txt (the items
// users typed into free combo fields) and listtMtrv.txt (into free grid-column
// combos), shared by every record kind. The engine reads them when it builds
// a page; a save writes them.
#include <QString>

namespace engine {
class FormEngine;
}

namespace recordeditor {

// Rewrites the file with its header, the lines it held (each once; the lines
// of other record kinds stay) and the new items of this page's free combo
// fields: each list item, then each copy's current text; "" and "-" left out.
// A damaged header is replaced; the old file is kept as its "_bak" copy and
// the new one replaces it in one step. A file that cannot be read, or that
// the engine reported as unread when it built the page, is left as it is.
// Returns "" or the line naming the file not written and why
// (document::WriteListFile).
QString СохранитьСписки(engine::FormEngine& engine);
// The same for the items of the free grid-column combos.
QString СохранитьСпискиТаблиц(engine::FormEngine& engine);

}  // namespace recordeditor
