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

class ListFiles {
 public:
  explicit ListFiles(engine::FormEngine& engine) : e_(engine) {}
  // Rewrites listtrv.txt from the lists of the combo fields of instance 1
  // and the values of every present instance; blank, "-" and repeated items
  // are left out. The previous file is kept as listtrv_bak.txt. A file the
  // engine could not read whole is left as it is: its items are not in the
  // lists.
  void СохранитьСписки();
  // Rewrites listttrv.txt from the lists of the free cell combos, adding the
  // texts of their columns' cells that the lists lack; the same way.
  void СохранитьСпискиТаблиц();

 private:
  engine::FormEngine& e_;
};

}  // namespace document
