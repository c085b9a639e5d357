#pragma once
// Small schemas written into a temporary folder, and the tree built from them.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/program_folder.h"
#include "xmltools/schema_tree.h"

namespace xsd_test {

inline const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The body wrapped in an xs:schema element with the given extra attributes.
inline QByteArray Schema(const QByteArray& body, const QByteArray& attributes = QByteArray()) {
  return QByteArray(kHead) + "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" " + attributes + ">\n" + body +
         "\n</xs:schema>\n";
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The project's copy of the output schemas.
inline QString ProjectSchemaFolder() { return QStringLiteral(TRV_SCHEMAS); }

// Copies the project's schemas into xmlTRV beside the program (the tests' TRV_HOME).
inline QString InstallProjectSchemas() {
  const QString target = platform::joinPath(platform::programFolder(), QStringLiteral("xmlTRV"));
  QDir().mkpath(target);
  for (const QString& name : QDir(ProjectSchemaFolder()).entryList(QDir::Files)) {
    QFile::remove(platform::joinPath(target, name));
    QFile::copy(platform::joinPath(ProjectSchemaFolder(), name), platform::joinPath(target, name));
  }
  return target;
}

// A tree built from a folder of schemas: the dictionaries of the folder, then the tree of the main file.
struct Built {
  xmltools::SchemaDictionaries dictionaries;
  xmltools::SchemaMirror mirror;
  std::unique_ptr<xmltools::SchemaTree> tree;
  bool ok = false;

  Built(const QString& folder, const QString& mainFile, const QString& root) {
    dictionaries.ЗагрузитьСправочники(folder);
    tree = std::make_unique<xmltools::SchemaTree>(dictionaries, mirror);
    ok = tree->ЗагрузитьСхемуВСЮ(platform::joinPath(folder, mainFile), root);
  }
  const std::vector<xmltools::SchemaTreeNode>& nodes() const { return tree->nodes(); }
  // The texts of the children of node i, in order.
  QStringList Children(int i) const {
    QStringList out;
    for (const auto& n : nodes())
      if (n.parent == i) out << n.text;
    return out;
  }
  // The first node whose text is text, or -1.
  int Find(const QString& text) const {
    for (size_t i = 0; i < nodes().size(); ++i)
      if (nodes()[i].text == text) return static_cast<int>(i);
    return -1;
  }
  int FindStarting(const QString& text) const {
    for (size_t i = 0; i < nodes().size(); ++i)
      if (nodes()[i].text.startsWith(text)) return static_cast<int>(i);
    return -1;
  }
  // Names from the root to node i.
  QStringList PathTexts(int i) const {
    QStringList out;
    for (; i >= 0; i = nodes()[i].parent) out.prepend(nodes()[i].text);
    return out;
  }
};

// A folder with one main schema "m.xsd" (and further files) and its tree.
struct Folder {
  QTemporaryDir dir;
  std::unique_ptr<Built> built;
  Folder& Add(const QString& name, const QByteArray& bytes) {
    WriteFile(dir.filePath(name), bytes);
    return *this;
  }
  Built& Build(const QString& root = QStringLiteral("R")) {
    built = std::make_unique<Built>(dir.path(), QStringLiteral("m.xsd"), root);
    return *built;
  }
};

}  // namespace xsd_test
