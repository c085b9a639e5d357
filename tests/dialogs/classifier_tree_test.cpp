// The classifier's rows as a tree: filtering, word search, sorting, parents by code.
#include <gtest/gtest.h>

#include "dialogs/classifier_tree.h"

namespace {

using dialogs::ClassifierRow;

// Six rows whose codes nest by leading digits: 110 and 120 under 100, 111 under 110, 210 under
// 200.
const std::vector<ClassifierRow> kExample = {
    {"100", "Земли"}, {"110", "Пашни"},  {"111", "Орошаемые пашни"},
    {"120", "Луга"},  {"200", "Здания"}, {"210", "Жилые здания"},
};

// The tree as lines, two blanks of indent per level, with the node's key.
QStringList outline(const dialogs::ClassifierTree& tree) {
  QStringList lines;
  for (const dialogs::ClassifierNode& node : tree.nodes) {
    int depth = 0;
    // Depth is found by following parentNode indices until one is negative; the key appended in
    // brackets, e.g. "[r0]", is "r" plus the row's index in the input given to
    // BuildClassifierTree.
    for (int p = node.parentNode; p >= 0; p = tree.nodes[p].parentNode) ++depth;
    lines << QString(depth * 2, QLatin1Char(' ')) + node.text + QStringLiteral(" [") + node.key + QLatin1Char(']');
  }
  return lines;
}

QStringList texts(const std::vector<ClassifierRow>& rows) {
  QStringList out;
  // An empty code therefore shows as a leading blank.
  for (const ClassifierRow& r : rows) out << r.code + QLatin1Char(' ') + r.text;
  return out;
}

// The id must match exactly, "da" is not "dA"; a row with neither code nor text is dropped, one
// with text but no code is kept, and " 0103" does not begin with "01" because of its leading
// blank.
TEST(ClassifierTree, FiltersByIdAndCodePrefixExactly) {
  const std::vector<engine::DictionaryEntry> table = {
      {"dA", "0101", "Один", ""}, {"da", "0102", "Другой словарь", ""}, {"dA", "0201", "Два", ""},
      {"dA", "", "", ""},         {"dA", "", "Без кода", ""},           {"dA", " 0103", "С пробелом", ""},
  };
  struct Case {
    const char* id;
    const char* prefix;
    QStringList rows;
  };
  const Case cases[] = {
      {"dA", "", {"0101 Один", "0201 Два", " Без кода", " 0103 С пробелом"}},
      {"dA", "01", {"0101 Один"}},
      {"da", "", {"0102 Другой словарь"}},
      {"dB", "", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texts(dialogs::FilterClassifierRows(table, c.id, c.prefix)), c.rows) << c.id << " " << c.prefix;
}

// Every blank-separated word must occur in the code or the text, ignoring case; "нежил" is no
// substring, "3" matches nothing, "ё" is not "е", and an empty search matches all.
TEST(ClassifierTree, WordsMatchCodeOrTextInAnyOrderWithoutRegardToCase) {
  const ClassifierRow row{"210", "Жилые Здания"};
  struct Case {
    const char* search;
    bool match;
  };
  const Case cases[] = {
      {"", true},          {"жил", true},      {"ЗДАНИЯ жилые", true}, {"21", true},  {"1 здан", true},
      {"  жил   здан ", true}, {"жилые здания", true}, {"нежил", false}, {"жил 3", false}, {"ё", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dialogs::MatchesWords(row, c.search), c.match) << c.search;
  EXPECT_TRUE(dialogs::MatchesWords({"1", "Ёлки"}, QStringLiteral("ёл")));
}

TEST(ClassifierTree, ParentsFollowTheCodeLevels) {
  std::vector<int> parents;
  for (int i = 0; i < static_cast<int>(kExample.size()); ++i) parents.push_back(dialogs::FindParents(kExample, i));
  // A top-level row gives its own index: 100 gives 0 and 200 gives 4, while 111 gives 1, the index
  // of 110.
  EXPECT_EQ(parents, (std::vector<int>{0, 0, 1, 0, 4, 4}));
}

TEST(ClassifierTree, TreesBySearchSortAndCodes) {
  std::vector<ClassifierRow> byText = kExample;
  dialogs::SortByText(byText);
  std::vector<ClassifierRow> withZeroRoot = kExample;
  withZeroRoot.insert(withZeroRoot.begin(), {"000", "Все"});
  struct Case {
    const char* name;
    std::vector<ClassifierRow> rows;
    const char* search;
    const char* id;
    QStringList tree;
  };
  // In the text-sorted case 210 comes before its parent 200 in the input, yet still nests under
  // it; in the "1А0" case the row nests under 100 while 110 stays at the top level.
  const Case cases[] = {
      {"whole dictionary",
       kExample,
       "",
       "dUtil",
       {"100 Земли [r0]", "  110 Пашни [r1]", "    111 Орошаемые пашни [r2]", "  120 Луга [r3]", "200 Здания [r4]",
        "  210 Жилые здания [r5]"}},
      {"a search keeps the found rows' own hierarchy",
       kExample,
       "паш",
       "dUtil",
       {"110 Пашни [r0]", "  111 Орошаемые пашни [r1]"}},
      {"two words", kExample, "1 здан", "dUtil", {"210 Жилые здания [r0]"}},
      {"nothing found", kExample, "лес", "dUtil", {}},
      {"sorted by text, parents found after the row",
       byText,
       "",
       "dUtil",
       {"200 Здания [r1]", "  210 Жилые здания [r0]", "100 Земли [r2]", "  120 Луга [r3]", "  110 Пашни [r5]",
        "    111 Орошаемые пашни [r4]"}},
      {"a code of zeros is the root of all",
       withZeroRoot,
       "",
       "dUtil",
       {"000 Все [r0]", "  100 Земли [r1]", "    110 Пашни [r2]", "      111 Орошаемые пашни [r3]", "    120 Луга [r4]",
        "  200 Здания [r5]", "    210 Жилые здания [r6]"}},
      {"constructions: a flat list of texts", kExample, "здан", "dConstructions", {"Здания [r0]", "Жилые здания [r1]"}},
      {"codes that point at each other are shown at the top level",
       {{"x", "Икс"}, {"y", "Игрек"}},
       "",
       "dFactor",
       {"x Икс [r0]", "y Игрек [r1]"}},
      {"a row whose parent's code is no beginning of its own is not lost",
       {{"100", "Земли"}, {"1А0", "Особые"}, {"110", "Пашни"}},
       "",
       "dFactor",
       {"100 Земли [r0]", "  1А0 Особые [r1]", "110 Пашни [r2]"}},
      {"an empty code is a root and, like a code of zeros, a parent of the top level",
       {{"", "Без кода"}, {"100", "Земли"}},
       "",
       "dUtil",
       {" Без кода [r0]", "  100 Земли [r1]"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(outline(dialogs::BuildClassifierTree(c.rows, c.search, c.id)), c.tree) << c.name;
}

TEST(ClassifierTree, NodesKnowWhetherTheyHaveChildren) {
  const dialogs::ClassifierTree tree = dialogs::BuildClassifierTree(kExample, QString(), QStringLiteral("dUtil"));
  std::vector<bool> has;
  for (const dialogs::ClassifierNode& n : tree.nodes) has.push_back(n.hasChildren);
  // Only 100, 110 and 200 have children.
  EXPECT_EQ(has, (std::vector<bool>{true, true, false, false, true, false}));
}

TEST(ClassifierTree, SortsAreStrictOrdersWhateverTheInputOrder) {
  struct Case {
    const char* name;
    std::vector<ClassifierRow> rows;
    bool byCode;
    QStringList sorted;
  };
  // Text order ignores case ("Аб" before "б"), puts a text before a longer one it begins, places
  // "ё" after "я" and breaks ties by code as a string ("1", "10", "2"); code order goes by numeric
  // value with "А" first and keeps 9 and 09, equal in value, in input order.
  const Case cases[] = {
      {"a text before the longer text it begins", {{"1", "бв"}, {"2", "Аб"}, {"3", "б"}}, false,
       {"2 Аб", "3 б", "1 бв"}},
      {"the same the other way round", {{"3", "б"}, {"1", "бв"}, {"2", "Аб"}}, false, {"2 Аб", "3 б", "1 бв"}},
      {"Latin", {{"1", "ac"}, {"2", "a"}, {"3", "ab"}}, false, {"2 a", "3 ab", "1 ac"}},
      {"equal texts by code", {{"2", "Луга"}, {"10", "луга"}, {"1", "Луга"}}, false, {"1 Луга", "10 луга", "2 Луга"}},
      {"ё after я", {{"1", "ёж"}, {"2", "як"}}, false, {"2 як", "1 ёж"}},
      {"by the value of the code, equal values keep their order", {{"10", "a"}, {"9", "b"}, {"09", "c"}, {"А", "d"}},
       true, {"А d", "9 b", "09 c", "10 a"}},
  };
  for (const Case& c : cases) {
    std::vector<ClassifierRow> rows = c.rows;
    if (c.byCode) dialogs::SortByCode(rows);
    else dialogs::SortByText(rows);
    EXPECT_EQ(texts(rows), c.sorted) << c.name;
  }
}

}  // namespace
