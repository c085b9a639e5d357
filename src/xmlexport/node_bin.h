#pragma once
// Nodes taken out of a document while it is being written. The writer's
// rules may remove an element that a caller still holds (a row element, the
// parent of the rows); keeping the removed subtrees alive until the document
// is finished turns a later use of such a handle into a harmless write into a
// detached node instead of a use of freed memory.
#include <vector>

#include "platform/xml.h"

namespace xmlexport {

class NodeBin {
 public:
  NodeBin() = default;
  ~NodeBin();
  NodeBin(const NodeBin&) = delete;
  NodeBin& operator=(const NodeBin&) = delete;

  // Unlinks node from its parent and keeps it until the bin goes.
  void remove(platform::xml::Node node);
  // Frees what the bin keeps: for a row written out, whose removed nodes
  // nobody holds any more.
  void clear();

 private:
  std::vector<platform::xml::Node> removed_;
};

}  // namespace xmlexport
