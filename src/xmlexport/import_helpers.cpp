/*
 * Supports reading a standard cost document back into the form. GetNodeText evaluates an XPath
 * expression with libxml2 relative to a node and returns the text of one selected node.
 * SelectDistrictBlockTab maps a Parcels branch onto a district or quarter tab instance by
 * comparing the CadastralNumber attributes of its ancestors with the tab's number fields. When
 * nothing matches, it adds a new instance and fills in the numbers.
 */
#include "xmlexport/import_helpers.h"

#include <QComboBox>
#include <QTabBar>
#include <libxml/xpath.h>

#include "engine/form_engine.h"
#include "xmlexport/field_values.h"

namespace xmlexport {

using platform::xml::Node;

QString GetNodeText(const Node& node, const QString& xpath, int index) {
  if (!node || !node.raw()->doc || index < 0) return QString();
  // A context is created for each call and freed together with the result, so nothing is kept
  // between calls; a node that belongs to no document gives "".
  xmlXPathContextPtr ctx = xmlXPathNewContext(node.raw()->doc);
  if (!ctx) return QString();
  ctx->node = node.raw();
  const QByteArray expr = xpath.toUtf8();
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.constData()), ctx);
  QString text;
  // Only a node-set result counts. An expression that yields a number or a string, or an index
  // past the end of the set, leaves the text empty.
  if (result && result->type == XPATH_NODESET && result->nodesetval && index < result->nodesetval->nodeNr)
    text = Node(result->nodesetval->nodeTab[index]).text();
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(ctx);
  return text;
}

int SelectDistrictBlockTab(engine::FormEngine& e, const QString& path, const Node& parcels) {
  const bool quarter = path.contains(QStringLiteral("Block"));
  QString key = quarter ? QStringLiteral("Квартал") : QStringLiteral("Район");
  const QStringList fieldKeys = quarter ? QStringList{QStringLiteral("Кокруг"), QStringLiteral("Крайон"),
                                                      QStringLiteral("Кквартал")}
                                        : QStringList{QStringLiteral("Рокруг"), QStringLiteral("Ррайон")};
  // The branch's numbers, region first: a quarter's Parcels lies in the
  // Cadastral_Block, 3 levels below the district and 5 below the region.
  auto ancestor = [&](int levels) {
    Node n = parcels;
    for (int i = 0; i < levels && n; ++i) n = n.parent();
    return n && n.isElement() ? n.attribute(QStringLiteral("CadastralNumber")) : QString();
  };
  const QStringList numbers = quarter ? QStringList{ancestor(5), ancestor(3), ancestor(1)}
                                      : QStringList{ancestor(3), ancestor(1)};
  const int s = e.НомерРаздела(key);
  std::vector<int> rows;
  for (const QString& k : fieldKeys) rows.push_back(e.НомерЗакладки(k));

  // result ends as the number after the last present tab of the key: with present instances 1 and
  // 3 and no match, it becomes 4. It starts at 1 when no tab is present.
  int result = 1;
  for (int i = 0; e.TS1 && i < e.TS1->count(); ++i) {
    if (e.TabKey(i) != key) continue;
    const int n = e.TabInstanceAt(i);
    if (!e.state.bVklEst(n, s)) continue;
    result = n + 1;
    bool same = true;
    // A number field that is missing from the form makes the tab count as not matching.
    for (size_t f = 0; f < rows.size(); ++f)
      if (rows[f] < 0 || FieldValue(e, engine::ElementIndex(n, rows[f])) != numbers.at(static_cast<qsizetype>(f)))
        same = false;
    if (same) return n;
  }
  // When that next number is already present, it is returned as it stands and its numbers are not
  // set.
  if (e.state.bVklEst(result, s)) return result;
  // The instance the section command really adds (it numbers new instances
  // after its slot count, which may lie beyond the last present tab) is the
  // one filled and named.
  std::vector<bool> before;
  // Presence of every slot is recorded before adding, so the new instance can be found as the one
  // that became present.
  for (int n = 0; n <= engine::kMaxInstances; ++n) before.push_back(e.state.bVklEst(n, s));
  e.ДобавитьРаздел(key, true);
  int added = 0;
  for (int n = 1; n <= engine::kMaxInstances && added == 0; ++n)
    if (e.state.bVklEst(n, s) && !before[static_cast<size_t>(n)]) added = n;
  if (added == 0) return result;  // refused: nothing is written
  // Only combo-box controls receive the numbers; a field with another kind of control is left
  // unfilled.
  for (size_t f = 0; f < rows.size(); ++f)
    if (auto* c = qobject_cast<QComboBox*>(e.Элемент(engine::ElementIndex(added, rows[f]), engine::kRoleValue)))
      c->setEditText(numbers.at(static_cast<qsizetype>(f)));
  return added;
}

}  // namespace xmlexport
