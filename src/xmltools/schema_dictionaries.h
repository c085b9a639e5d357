#pragma once
// What the schema viewer gathers from every XSD file of the schema folder
// before it builds its tree: which prefix each namespace was declared with,
// and every enumeration value of every top-level named simple type with its
// documentation.
#include <QString>
#include <optional>
#include <vector>

namespace xmltools {

struct NamespaceEntry {
  QString prefix;  // "" for a default namespace declaration
  QString uri;
};

struct EnumerationEntry {
  QString typeName;
  QString value;
  QString comment;  // the documentation, or the value when it has none
};

class SchemaDictionaries {
 public:
  // Reads every file of the folder whose extension is "xsd" in any letter
  // case, in name order. A file that cannot be read, or that is no schema,
  // is passed over and the files after it are still read.
  void ЗагрузитьСправочники(const QString& folder);

  // The prefix the first declaration of the URI used; "" for none and for "xs".
  QString NamespacePrefix(const QString& uri) const;
  bool IsKnownNamespace(const QString& uri) const;

  // The comment of the entry with exactly this value and type name (any
  // type when the name is empty), looked for in cyclic order from the last
  // hit; "" when there is none.
  QString ПолучитьКоммент(const QString& kod, const QString& spr);
  // The same, telling a missing entry apart from an empty comment.
  std::optional<QString> FindComment(const QString& kod, const QString& spr);
  // The text of an enumeration node: the value, then " / " and the trimmed
  // comment when that is not empty.
  QString EnumerationText(const QString& value, const QString& typeName);
  // The same with a comment already known (an anonymous type's own documentation).
  static QString EnumerationTextWith(const QString& value, const QString& comment);

  const std::vector<NamespaceEntry>& namespaces() const { return namespaces_; }
  const std::vector<EnumerationEntry>& enumerations() const { return enumerations_; }

 private:
  void readFile(const QString& path);

  std::vector<NamespaceEntry> namespaces_;
  std::vector<EnumerationEntry> enumerations_;
  size_t lastHit_ = 0;
};

}  // namespace xmltools
