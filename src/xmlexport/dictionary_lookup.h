#pragma once
// Lookups into a window's dictionary table: what a field or cell shows to
// the code the XML document carries (or to the entry's text), a code back to
// its text, and a column key to the column row that gives it a dictionary.
// None of them changes anything; a miss gives "" or -1.
#include <QHash>
#include <QString>
#include <QStringList>

namespace engine {
class FormEngine;
}

namespace xmlexport {

class DictionaryLookup {
 public:
  explicit DictionaryLookup(const engine::FormEngine& engine) : e_(engine) {}

  // The code (returnText false) or the text of the first entry of dictionary
  // id that value shows: as its code, "code - text", its text, or
  // "text (code)" in any letter case. Blanks at both ends do not count.
  QString НайтиВКлассификаторе(const QString& value, const QString& id, bool returnText = false) const;
  // The codes of the entries of id whose text the value is (Module1::CodesOfText).
  QStringList CodesOfText(const QString& value, const QString& id) const;
  // The shown text of the first entry of id with that code; "text (code)" for
  // an id containing "dAllDocuments".
  QString НайтиВКлассификатореТекст(const QString& code, const QString& id) const;
  // The first column row with that key (any letter case) that has a dictionary, or -1.
  int НайтиИдентификаторСправочника(const QString& columnKey) const;
  // No hint table is filled anywhere, so every key gives "".
  QString найтиПодсказку(const QString& key) const;

  // While an export runs the dictionary does not change, so answers may be
  // remembered: a whole document looks the same few values up many times.
  // Switching it off (or on again) forgets every answer.
  void setCaching(bool on);

 private:
  QString scan(const QString& value, const QString& id, bool returnText) const;

  const engine::FormEngine& e_;
  bool caching_ = false;
  mutable QHash<QString, QString> cache_;
  mutable QHash<QString, QStringList> codesCache_;
};

}  // namespace xmlexport
