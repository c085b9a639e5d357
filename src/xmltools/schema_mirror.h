#pragma once
// The HTML mirror of the schema tree: one block per tree node, indented by
// its depth, with a picture and the node's label; a node that can have
// children links to a script function that shows or hides its children
// block. Built as a libxml2 document while the tree is filled.
#include <QString>
#include <QStringList>

#include "platform/xml.h"

namespace xmltools {

// Kinds of mirror nodes.
enum class MirrorTip { Element = 0, Facet = 1, Attribute = 2, Enumeration = 3 };

class SchemaMirror {
 public:
  // The skeleton: a div of class "schema" holding the script element.
  platform::xml::Node CreateSkeleton();
  // Adds a node under docParent: for an element or attribute its children
  // block is returned, for a facet or enumeration value the leaf itself.
  // Nothing is made under a missing parent.
  platform::xml::Node СоздатьУзелСхемы(const QString& name, platform::xml::Node docParent, int level, int tip);

  const platform::xml::Document& document() const { return xmlMirror_; }
  bool isEmpty() const { return xmlMirror_.root().isNull(); }
  // The mirror as a complete HTML page whose script opens and closes the blocks.
  QByteArray HtmlPage(const QString& title) const;
  // Writes the page with its script and pictures into folder; false with a reason on failure.
  bool SaveTo(const QString& htmlPath, QString* error) const;
  // The script and pictures beside htmlPath that a save would change: they
  // exist there with other bytes (another page's, or the user's own).
  QStringList ReplacedFiles(const QString& htmlPath) const;

 private:
  QList<QPair<QString, QByteArray>> pageFiles(const QString& htmlPath) const;

  platform::xml::Document xmlMirror_;
  int counter_ = 0;         // node number, advanced at every call
  bool firstBlock_ = false;  // the first children block has been made
};

// The script of the page ("schema.js") and the three pictures, for a viewer
// that shows the page itself.
QByteArray MirrorScript();
QByteArray MirrorPicture(const QString& name);

}  // namespace xmltools
