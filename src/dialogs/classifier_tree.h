#pragma once
// The rows of one reference dictionary as the classifier search shows them:
// filtered by code prefix, matched against typed words, sorted by text or by
// code, and arranged as a tree by the hierarchy of their codes. A code such
// as 012300000000 is a level whose zero tail is filled by its children.
#include <QString>
#include <vector>

#include "engine/descriptor_tables.h"

namespace dialogs {

struct ClassifierRow {
  QString code;
  QString text;
};

// Picture numbers of the tree nodes in the dialog's image list.
inline constexpr int kLeafPicture = 1;       // a sheet: no children
inline constexpr int kExpandedPicture = 3;   // an open folder
inline constexpr int kCollapsedPicture = 7;  // a closed folder

// The rows of dictionary id whose code begins with prefix (none when it is
// ""), in table order; both comparisons exact. A row with neither code nor
// text is dropped.
std::vector<ClassifierRow> FilterClassifierRows(const std::vector<engine::DictionaryEntry>& table,
                                                const QString& id, const QString& prefix);

// Whether every blank-separated word of search (lower-cased) occurs in
// "code text" (lower-cased), in any order; an empty search matches.
bool MatchesWords(const ClassifierRow& row, const QString& search);

// The value of the number a code begins with (0 when it begins with none).
double CodeValue(const QString& code);

// Orders by text without regard to letter case, equal texts by code; by the
// value of the code, equal values keeping their order. Both are strict weak
// orders, so the result never depends on the order the rows came in.
void SortByText(std::vector<ClassifierRow>& rows);
void SortByCode(std::vector<ClassifierRow>& rows);

// The parent of shown row i: the nearest row before it (else after it) whose
// code begins with i's code shortened level by level and has only zeros
// after that beginning; i itself for a root.
int FindParents(const std::vector<ClassifierRow>& shown, int i);

struct ClassifierNode {
  int row = 0;          // number of the shown row
  int parentNode = -1;  // index of the parent node in nodes, -1 at the top level
  QString key;          // "r" + row
  QString text;         // the node text (what the dialog returns)
  bool hasChildren = false;
};

struct ClassifierTree {
  std::vector<ClassifierRow> shown;  // the working rows that match, in working order
  std::vector<int> parents;          // parent row of each shown row (its own number for a root)
  std::vector<ClassifierNode> nodes; // in the order they are added: depth first, siblings in row order
};

// Builds the tree of the working rows that match search (trimmed by the
// caller). In the dictionary "dConstructions" every row is a root. A row that
// no root reaches (codes not made of digits can point at each other) is shown
// at the top level after the others, with its own subtree, so no row vanishes.
ClassifierTree BuildClassifierTree(const std::vector<ClassifierRow>& working, const QString& search,
                                   const QString& dictionaryId);

}  // namespace dialogs
