/*
 * Defers freeing of unlinked libxml2 nodes until clear() or destruction; each kept subtree is then
 * released with xmlFreeNode.
 */
#include "xmlexport/node_bin.h"

#include <libxml/tree.h>

namespace xmlexport {

NodeBin::~NodeBin() { clear(); }

void NodeBin::clear() {
  for (platform::xml::Node n : removed_) xmlFreeNode(n.raw());
  removed_.clear();
}

void NodeBin::remove(platform::xml::Node node) {
  if (!node || !node.raw()->parent) return;
  xmlUnlinkNode(node.raw());
  removed_.push_back(node);
}

}  // namespace xmlexport
