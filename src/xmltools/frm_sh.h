#pragma once
// The schema viewer: shows one of the two output schemas as a tree of
// elements, attributes, facets and enumeration values with a legend of the
// markers; finds nodes, copies a node's path, name or text, and takes the
// user to the field or grid column of the main window that receives a node.
// It is shown without blocking the main window.
#include <QString>
#include <QWidget>
#include <vector>

#include "xmltools/schema_dictionaries.h"
#include "xmltools/schema_mirror.h"
#include "xmltools/schema_tree.h"

class QPlainTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace engine {
class FormEngine;
}

class FrmSH : public QWidget {
  Q_OBJECT
 public:
  // mode: 4 STD_Cadastral_Cost.xsd, 5 FD_GKO.xsd (the dialog mode of the opener).
  FrmSH(engine::FormEngine& mainEngine, int mode, QWidget* parent = nullptr);

  // Creates the viewer and shows it; when the schema file is missing it
  // tells so and shows nothing (nullptr).
  static FrmSH* Open(engine::FormEngine& mainEngine, int mode, QWidget* parent = nullptr);

  // The loading of the window; false when it closes itself (no schema file).
  bool Form_Load();

  unsigned char verPKP = 0;
  QString sFileXSD;
  QString sNameXSD;
  QString sRootXSD;
  bool bNoFileXSD = false;
  QString sLegend;

  // The folder of the schemas: xmlTRV beside the program.
  static QString SchemaFolder();
  static QString LegendText();

  QTreeWidget* TreeView1() const { return tree_; }
  QPlainTextEdit* Text1() const { return text1_; }
  QToolBar* Toolbar1() const { return toolbar_; }
  const xmltools::SchemaMirror& xmlMirror() const { return mirror_; }
  const std::vector<xmltools::SchemaTreeNode>& Nodes() const { return nodes_; }

  // Find in the tree: asks for a text and selects the first node holding it;
  // find-next goes on from the last hit.
  void FindNode();
  void FindNextNode();
  // The path of a tree item from the root, names joined by "/".
  QString NodePath(QTreeWidgetItem* item) const;
  // Copies the selected node's path (F2), name (F4) or whole text (Ctrl+Insert).
  void CopyPath();
  void CopyName();
  void CopyText();
  // Takes the user to the field or grid column of the selected node.
  void GoToFormField();
  // Saves the HTML mirror of the tree with its script and pictures.
  void SaveMirror();

  // The toolbar's commands by key.
  void Toolbar1_ButtonClick(const QString& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ЗагрузитьСправочники();
  void ЗагрузитьСхемуВСЮ();
  void copyWithPrompt(const QString& text, const QString& prompt);
  void selectPosition(int position);
  int findFrom(int start) const;  // 1-based position of the first match at or after start, or 0

  engine::FormEngine& engine_;
  QToolBar* toolbar_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  xmltools::SchemaDictionaries dictionaries_;
  xmltools::SchemaMirror mirror_;
  std::vector<xmltools::SchemaTreeNode> nodes_;
  std::vector<QTreeWidgetItem*> items_;  // by node index
  QString lastSearch_;
  int lastHit_ = 0;  // 1-based position of the last hit; past the end when none was found
};
