#pragma once
// Writing the list files beside the program: listtrv.txt (the user's items
// of the free combo fields) and listttrv.txt (of the free cell combos of
// grid columns). The engine reads them when it builds a page.
#include <QString>
#include <QStringList>

namespace engine {
class FormEngine;
}

namespace document {

// The first line of a list file: the header word, "54" and the version.
QString ListsFileHeader();

// An item line of a list file: the key fields as they are (they hold no comma
// or quote), then the item encoded.
QString ListItemLine(const QStringList& keys, const QString& item);

// Writes a list file whole, keeping the previous one as its "_bak" copy.
// "" when it was written; else the line that tells the user which list was
// not written and why: a value typed as a new item is not kept.
QString WriteListFile(const QString& path, const QStringList& lines);

// The status of a save followed by the lines of the list files not written.
QString StatusWithListNotes(const QString& status, const QStringList& notes);

class ListFiles {
 public:
  explicit ListFiles(engine::FormEngine& engine) : e_(engine) {}
  // Rewrites listtrv.txt from the lists of the combo fields of instance 1
  // and the values of every present instance; blank, "-" and repeated items
  // are left out. The previous file is kept as listtrv_bak.txt. A file the
  // engine could not read whole is left as it is: its items are not in the
  // lists. Returns what WriteListFile returns ("" also for a file left as it is).
  QString СохранитьСписки();
  // Rewrites listttrv.txt from the lists of the free cell combos, adding the
  // texts of their columns' cells that the lists lack; the same way.
  QString СохранитьСпискиТаблиц();

 private:
  engine::FormEngine& e_;
};

}  // namespace document
