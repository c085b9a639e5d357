/*
 * Builds a classifier tree from dictionary rows by their codes. FilterClassifierRows picks one
 * dictionary's rows, and MatchesWords keeps those holding every search word. FindParents gives
 * each shown row the row its code hangs under. TreeBuilder then lays nodes out depth first into
 * ClassifierTree::nodes, each node pointing to its parent node by index. Rows of dConstructions
 * stay flat, each row being its own parent.
 */
#include "dialogs/classifier_tree.h"

#include <algorithm>

#include "app/module1_text.h"
#include "engine/dictionary_combo.h"

namespace dialogs {
namespace {

const QString kConstructions = QStringLiteral("dConstructions");
// A code shortens by at least one character per attempt; real codes are far shorter.
constexpr int kMaxParentAttempts = 100;

// Strips trailing zeros only, so "1200" becomes "12" and "000" becomes "".
QString withoutTrailingZeros(QString s) {
  qsizetype end = s.size();
  while (end > 0 && s.at(end - 1) == QLatin1Char('0')) --end;
  s.truncate(end);
  return s;
}

// Row fits head: its code begins with head and the rest has the value 0.
bool fits(const ClassifierRow& row, const QString& head) {
  if (!row.code.startsWith(head)) return false;
  return CodeValue(row.code.mid(head.size())) == 0;
}

class TreeBuilder {
 public:
  // added_ marks the rows already placed, so that no row is added twice. stems_ holds each code
  // without its trailing zeros, the prefix a child's code must share.
  TreeBuilder(ClassifierTree& tree, const QString& id) : tree_(tree), id_(id), added_(tree.shown.size(), false) {
    stems_.reserve(tree.shown.size());
    for (const ClassifierRow& r : tree.shown) stems_.push_back(withoutTrailingZeros(r.code));
  }

  // Rows that are their own parent become roots first. Any row still unplaced, for example one
  // whose parent's code does not begin with its stem, is then added as a root too, so each shown
  // row appears once.
  void build() {
    const int n = static_cast<int>(tree_.shown.size());
    for (int i = 0; i < n; ++i)
      if (tree_.parents[i] == i) addTopLevel(i);
    for (int i = 0; i < n; ++i)
      if (!added_[i]) addTopLevel(i);
  }

 private:
  void addTopLevel(int i) {
    const int node = addNode(i, -1);
    tree_.nodes[node].hasChildren = addSubtree(i, node);
  }

  int addNode(int row, int parentNode) {
    added_[row] = true;
    ClassifierNode node;
    node.row = row;
    node.parentNode = parentNode;
    node.key = QStringLiteral("r") + QString::number(row);
    const ClassifierRow& r = tree_.shown[row];
    node.text = Module1::ClassifierNodeText({id_, r.code, r.text, QString()}, id_);
    // Pushing may reallocate nodes, so the index is returned rather than a reference.
    tree_.nodes.push_back(std::move(node));
    return static_cast<int>(tree_.nodes.size()) - 1;
  }

  // Adds as children the rows whose parent is p and whose code begins with p's stem, recursing
  // into each one. It returns whether any child was added.
  bool addSubtree(int p, int pNode) {
    bool any = false;
    const int n = static_cast<int>(tree_.shown.size());
    for (int j = 0; j < n; ++j) {
      // j == p is skipped because a root row is its own parent.
      if (added_[j] || tree_.parents[j] != p || j == p) continue;
      if (!tree_.shown[j].code.startsWith(stems_[p])) continue;
      any = true;
      const int node = addNode(j, pNode);
      tree_.nodes[node].hasChildren = addSubtree(j, node);
    }
    return any;
  }

  ClassifierTree& tree_;
  const QString& id_;
  std::vector<bool> added_;
  std::vector<QString> stems_;
};

}  // namespace

std::vector<ClassifierRow> FilterClassifierRows(const std::vector<engine::DictionaryEntry>& table,
                                                const QString& id, const QString& prefix) {
  std::vector<ClassifierRow> rows;
  for (const engine::DictionaryEntry& e : table) {
    if (e.sIdSpr != id) continue;
    if (!prefix.isEmpty() && !e.sKodXML.startsWith(prefix)) continue;
    // A row whose code and text are both empty is left out.
    if (e.sKodXML.isEmpty() && e.sTSpr.isEmpty()) continue;
    rows.push_back({e.sKodXML, e.sTSpr});
  }
  return rows;
}

bool MatchesWords(const ClassifierRow& row, const QString& search) {
  if (search.isEmpty()) return true;
  const QString haystack = (row.code + QLatin1Char(' ') + row.text).toLower();
  // Every space-separated word must occur, case ignored, in the code, a blank and the text; empty
  // pieces from repeated blanks are ignored.
  for (const QString& piece : search.split(QLatin1Char(' '))) {
    const QString word = piece.trimmed().toLower();
    if (!word.isEmpty() && !haystack.contains(word)) return false;
  }
  return true;
}

double CodeValue(const QString& code) { return Module1::LeadingNumber(code); }

void SortByText(std::vector<ClassifierRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const ClassifierRow& a, const ClassifierRow& b) {
    // Texts are compared lowered, and equal texts are ordered by code string.
    const int byText = QString::compare(a.text.toLower(), b.text.toLower(), Qt::CaseSensitive);
    if (byText != 0) return byText < 0;
    return a.code < b.code;
  });
}

void SortByCode(std::vector<ClassifierRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const ClassifierRow& a, const ClassifierRow& b) {
    // The sort is stable, so rows with equal code values keep their order.
    return CodeValue(a.code) < CodeValue(b.code);
  });
}

// Strips trailing zeros and drops one more character, then looks for the nearest fitting row above
// i, then below it. If none fits, it repeats with the shorter head. For "1230" the first head is
// "12" and the next is "1". It returns i when nothing fits or i is out of range.
int FindParents(const std::vector<ClassifierRow>& shown, int i) {
  const int n = static_cast<int>(shown.size());
  if (i < 0 || i >= n) return i;
  QString head = shown[i].code;
  for (int attempt = 1; attempt <= kMaxParentAttempts; ++attempt) {
    if (head.isEmpty()) return i;
    head = withoutTrailingZeros(head);
    if (head.isEmpty()) return i;
    head.chop(1);
    for (int j = i - 1; j >= 0; --j)
      if (fits(shown[j], head)) return j;
    for (int j = i + 1; j < n; ++j)
      if (fits(shown[j], head)) return j;
  }
  return i;
}

ClassifierTree BuildClassifierTree(const std::vector<ClassifierRow>& working, const QString& search,
                                   const QString& dictionaryId) {
  ClassifierTree tree;
  for (const ClassifierRow& r : working)
    if (MatchesWords(r, search)) tree.shown.push_back(r);
  const int n = static_cast<int>(tree.shown.size());
  tree.parents.resize(n);
  // dConstructions rows get no parents, so each becomes a root.
  const bool flat = dictionaryId == kConstructions;
  for (int i = 0; i < n; ++i) tree.parents[i] = flat ? i : FindParents(tree.shown, i);
  TreeBuilder(tree, dictionaryId).build();
  return tree;
}

}  // namespace dialogs
