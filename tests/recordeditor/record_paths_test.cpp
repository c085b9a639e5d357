// Element paths of record descriptors, and stored fragments.
#include <gtest/gtest.h>

#include "platform/xml.h"
#include "recordeditor/record_fragments.h"
#include "recordeditor/record_xml_paths.h"

namespace {

using recordeditor::PathBuild;
using recordeditor::ResolveElementPath;

// One value to write at an element path. Copy is passed to ResolveElementPath to pick a later copy
// of a repeated element.
struct Write {
  const char* id;
  const char* value;
  int copy = 0;
};

// The value goes into the attribute the id names, or the element's text.
void put(platform::xml::Node target, const QString& id, const char* value) {
  // An id containing '@' ends in an attribute step, so the value goes into that attribute rather
  // than the element's text.
  if (id.contains(u'@'))
    target.setAttribute(recordeditor::AttributeOf(id), QString::fromUtf8(value));
  else
    target.setText(QString::fromUtf8(value));
}

// Writes the values in field mode below a fresh root, as the save does.
QString buildFields(const char* root, const char* section, const std::vector<Write>& writes, bool* anyMissing) {
  platform::xml::Document doc;
  PathBuild b;
  b.doc = &doc;
  b.current = doc.createRoot(QString::fromUtf8(root));
  // The section id lets paths carry leading steps above the root. In the "ignored prefixes" case,
  // section "Input_Data/Documents/Document" with root Document writes
  // "Input_Data/Documents/Document/Name" as Document/Name.
  b.sectionId = QString::fromUtf8(section);
  for (const Write& w : writes) {
    const QString id = QString::fromUtf8(w.id);
    // An id joining paths with '&' is split into alternatives, and each one is resolved and
    // written on its own. This is why "each alternative written" expects both MapPlan and
    // BoundToGKN.
    for (const QString& alternative : recordeditor::PathAlternatives(id)) {
      // The target is cleared before each resolve so that a failed resolve shows as an empty
      // target instead of leaving the previous alternative's element to be written again.
      b.target = {};
      ResolveElementPath(b, alternative, w.copy);
      // A path that resolves to nothing is recorded, and the remaining alternatives and writes
      // still go ahead.
      if (!b.target) {
        *anyMissing = true;
        continue;
      }
      put(b.target, id, w.value);
    }
  }
  return recordeditor::StoredFragmentText(doc.root());
}

// In "a later copy", copy 1 of Rec/Item/Name adds a second Name inside the first Item, while copy
// 1 of Rec/Item/@No makes a second Item. So a copy index applies at the step that would otherwise
// be reused.
TEST(RecordPaths, FieldModeFindsOrMakesTheElement) {
  const struct Case {
    const char* name;
    const char* root;
    const char* section;
    std::vector<Write> writes;
    const char* xml;
    bool missing;
  } cases[] = {
      {"chain made, then reused", "Declarant", "Declarant",
       {{"Declarant/Person/FIO/Surname", "Иванов"}, {"Declarant/Person/FIO/FirstName", "Иван"}},
       "<Declarant><Person><FIO><Surname>Иванов</Surname><FirstName>Иван</FirstName></FIO></Person></Declarant>", false},
      {"attribute step", "Document", "Document", {{"Document/AppliedFiles/AppliedFile/@Kind", "01"}},
       "<Document><AppliedFiles><AppliedFile Kind=\"01\"/></AppliedFiles></Document>", false},
      {"one step naming another element: nothing", "Document", "Document", {{"Name", "x"}}, "<Document/>", true},
      {"one step naming the root", "Document", "Document", {{"Document", "текст"}}, "<Document>текст</Document>", false},
      {"ignored prefixes", "Document", "Input_Data/Documents/Document",
       {{"Input_Data/Documents/Document/Name", "Акт"}}, "<Document><Name>Акт</Name></Document>", false},
      {"each alternative written", "Document", "Document",
       {{"Document/MapPlan/XMLTextNode&Document/BoundToGKN/XMLTextNode", "2"}},
       "<Document><MapPlan><XMLTextNode>2</XMLTextNode></MapPlan><BoundToGKN><XMLTextNode>2</XMLTextNode></BoundToGKN></Document>",
       false},
      {"a later copy gets its own element", "Rec", "Rec",
       {{"Rec/Item/Name", "первый"}, {"Rec/Item/Name", "второй", 1}, {"Rec/Item/@No", "1"}, {"Rec/Item/@No", "2", 1}},
       "<Rec><Item No=\"1\"><Name>первый</Name><Name>второй</Name></Item><Item No=\"2\"/></Rec>", false},
      {"an invalid name makes nothing", "Rec", "Rec", {{"Rec/1bad/Name", "x"}}, "<Rec/>", true},
  };
  for (const Case& c : cases) {
    // The case name labels any failure inside this iteration.
    SCOPED_TRACE(c.name);
    bool missing = false;
    EXPECT_EQ(buildFields(c.root, c.section, c.writes, &missing), QString::fromUtf8(c.xml));
    EXPECT_EQ(missing, c.missing);
  }
}

// Cell mode: the rows of one table written below its element.
QString buildRows(const char* table, bool rowOpenAtStart, const std::vector<std::vector<Write>>& rows) {
  platform::xml::Document doc;
  PathBuild b;
  b.doc = &doc;
  b.current = doc.createRoot(QStringLiteral("Rec"));
  b.sectionId = QStringLiteral("Rec");
  // The table's own element is resolved in field mode first, then made current, so that cell paths
  // resolve below it.
  ResolveElementPath(b, QString::fromUtf8(table));
  b.current = b.target;
  b.cellMode = true;
  for (const auto& row : rows) {
    // With rowOpen false, the first cell of a row starts a new row element. Setting it true after
    // each cell makes the row's later cells share that element.
    b.rowOpen = rowOpenAtStart;
    for (const Write& w : row) {
      const QString id = QString::fromUtf8(w.id);
      ResolveElementPath(b, id);
      b.rowOpen = true;
      if (b.target) put(b.target, id, w.value);
    }
  }
  return recordeditor::StoredFragmentText(doc.root());
}

TEST(RecordPaths, CellModeMakesOneElementPerRow) {
  const std::vector<std::vector<Write>> rows{
      {{"Rec/Levels/Level/@Number", "1"}, {"Rec/Levels/Level/Type", "a"}},
      {{"Rec/Levels/Level/@Number", "2"}, {"Rec/Levels/Level/Type", "b"}},
      {{"Rec/Levels/Level/@Number", "3"}, {"Rec/Levels/Level/Type", "c"}},
  };
  // Three rows started closed give three Level elements, each holding its own attribute and Type.
  EXPECT_EQ(buildRows("Rec/Levels", false, rows),
            QStringLiteral("<Rec><Levels><Level Number=\"1\"><Type>a</Type></Level><Level Number=\"2\"><Type>b</Type>"
                           "</Level><Level Number=\"3\"><Type>c</Type></Level></Levels></Rec>"));
  // Rows that start open share one row element: the attribute keeps the last
  // value and every cell adds its own leaf.
  EXPECT_EQ(buildRows("Rec/Levels", true, rows),
            QStringLiteral("<Rec><Levels><Level Number=\"3\"><Type>a</Type><Type>b</Type><Type>c</Type></Level>"
                           "</Levels></Rec>"));
  // A one-step cell path makes nothing.
  EXPECT_EQ(buildRows("Rec/Levels", false, {{{"Levels", "x"}}}), QStringLiteral("<Rec><Levels/></Rec>"));
}

// Reading tries the '&' alternatives in order and returns the first one the document holds. The
// Input_Data/Documents prefix is skipped as in writing, and with two File elements the first one's
// Kind "1" is returned.
TEST(RecordPaths, ReadingTakesTheFirstAlternativeTheRecordHolds) {
  const platform::xml::Document doc = platform::xml::Document::parseText(QStringLiteral(
      "<Document><BoundToGKN><XMLTextNode>2</XMLTextNode></BoundToGKN><Files><File Kind=\"1\"/><File Kind=\"2\"/>"
      "</Files></Document>"));
  const struct Case {
    const char* id;
    const char* value;  // nullptr: not found
  } cases[] = {
      {"Document/MapPlan/XMLTextNode&Document/BoundToGKN/XMLTextNode", "2"},
      {"Document/MapPlan/XMLTextNode", nullptr},
      {"Input_Data/Documents/Document/Files/File/@Kind", "1"},
      {"Document/Files/File/@Name", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    recordeditor::ReadPath used;
    const platform::xml::Node n = recordeditor::FindRecordNode(doc, QString::fromUtf8(c.id), &used);
    // A node is found exactly when the case expects a value.
    ASSERT_EQ(static_cast<bool>(n), c.value != nullptr);
    if (!n) continue;
    // A non-empty attribute name in the read path means the value is that attribute; otherwise it
    // is the node's text.
    EXPECT_EQ(used.attribute.isEmpty() ? n.text() : n.attribute(used.attribute), QString::fromUtf8(c.value));
  }
  // NodesAtPath returns every matching element, here both File elements.
  EXPECT_EQ(recordeditor::NodesAtPath(doc, QStringLiteral("Document/Files/File")).size(), 2u);
}

// A declaration is added to the first tag for each prefix the tags use, in the order met, and a
// prefix already declared is not added again. A prefix that only appears in text, as "tns:x" does,
// gets none. Each result must then parse.
TEST(RecordFragments, DeclarationsAreAddedOnceInTheFirstTag) {
  const struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<a><b><c><Doc1:d/></c></b></a>", "<a xmlns:Doc1=\"Doc1\"><b><c><Doc1:d/></c></b></a>"},
      {"<GKN1:a k=\"v\"><Doc1:b/></GKN1:a>", "<GKN1:a k=\"v\" xmlns:GKN1=\"GKN1\" xmlns:Doc1=\"Doc1\"><Doc1:b/></GKN1:a>"},
      {"<GKN1:a xmlns:GKN1=\"GKN1\"><GKN1:b/></GKN1:a>", "<GKN1:a xmlns:GKN1=\"GKN1\"><GKN1:b/></GKN1:a>"},
      {"<GKN1:a/>", "<GKN1:a xmlns:GKN1=\"GKN1\"/>"},
      {"<a><b>tns:x</b></a>", "<a><b>tns:x</b></a>"},
  };
  for (const Case& c : cases) {
    QString text = QString::fromUtf8(c.in);
    recordeditor::AddNamespaceDeclarations(text);
    EXPECT_EQ(text, QString::fromUtf8(c.out));
    EXPECT_TRUE(recordeditor::ParseFragment(text, false).has_value()) << c.in;
  }
  // Removal strips declarations from inner tags too, not only from the first one.
  EXPECT_EQ(recordeditor::RemoveNamespaceDeclarations(
                QStringLiteral("<GKN1:a xmlns:GKN1=\"GKN1\" xmlns:Doc1=\"Doc1\"><x xmlns:tns=\"tns\"/></GKN1:a>")),
            QStringLiteral("<GKN1:a><x/></GKN1:a>"));
}

// The summary joins leaf texts with ", " and skips "-". Mixed content runs together without a
// separator. The shown form leaves out an XMLTextNode directly below the root but keeps a deeper
// one. Where the summary is empty, because there are only attributes or the text is cut off, it
// shows "добавлены сведения"; an empty fragment shows nothing.
TEST(RecordFragments, SummariesListTheValuesInOrder) {
  const struct Case {
    const char* fragment;
    const char* summary;
    const char* shown;  // in an owner grid
  } cases[] = {
      {"", "", ""},
      {"<P><FamilyName>a</FamilyName><FirstName>b</FirstName><Patronymic>-</Patronymic></P>", "a, b", "a, b"},
      {"<P><Person><FIO><F>a</F></FIO><I>b</I></Person><Doc1:N>c</Doc1:N></P>", "a, b, c", "a, b, c"},
      {"<P>mixed<b>x</b></P>", "mixedx", "mixedx"},
      {"<P><F k=\"only\"/></P>", "", "добавлены сведения"},
      {"<P><XMLTextNode>2</XMLTextNode><N>n</N><G><XMLTextNode>3</XMLTextNode></G></P>", "2, n, 3", "n, 3"},
      {"<P><N>cut", "", "добавлены сведения"},
      {"<P><N>a<ENTER>b</N></P>", "a\nb", "a\nb"},  // the parser keeps a line break as LF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    EXPECT_EQ(recordeditor::DescribeFragment(QString::fromUtf8(c.fragment)), QString::fromUtf8(c.summary));
    EXPECT_EQ(recordeditor::DescribeAddedFragment(QString::fromUtf8(c.fragment)), QString::fromUtf8(c.shown));
  }
}

}  // namespace
