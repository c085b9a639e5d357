#include "office/template_filler.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QRegularExpression>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "office/odf_package.h"
#include "platform/xml.h"

namespace office {
namespace {

constexpr char kTextNs[] = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr char kTableNs[] = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const QString kTextMime = QStringLiteral("application/vnd.oasis.opendocument.text");

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

QString Str(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Texts go into the tree only through these two, without the characters XML
// cannot hold: one of them would make the document unreadable to Writer.
void SetText(xmlNode* text, const QString& content) {
  xmlNodeSetContent(text, BAD_CAST platform::xml::xmlCharsOnly(content).toUtf8().constData());
}
xmlNode* NewText(const QString& content) {
  return xmlNewText(BAD_CAST platform::xml::xmlCharsOnly(content).toUtf8().constData());
}

bool Is(const xmlNode* n, const char* ns, const char* local) {
  return n && n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns) &&
         xmlStrEqual(n->name, BAD_CAST local);
}

const QRegularExpression& MarkerPattern() {
  static const QRegularExpression re(QStringLiteral("\\{\\{([^{}]+)\\}\\}"));
  return re;
}

void CollectTexts(xmlNode* n, std::vector<xmlNode*>& out) {
  for (xmlNode* c = n->children; c; c = c->next) {
    if (c->type == XML_TEXT_NODE) out.push_back(c);
    else if (c->type == XML_ELEMENT_NODE) CollectTexts(c, out);
  }
}

void Elements(xmlNode* n, const char* ns, const char* local, std::vector<xmlNode*>& out) {
  for (xmlNode* c = n->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (Is(c, ns, local)) out.push_back(c);
    Elements(c, ns, local, out);
  }
}

// Joins a marker spread over several text nodes of one paragraph into the
// text node where it begins, so that the replacement sees it whole.
void JoinSplitMarkers(xmlNode* paragraph) {
  std::vector<xmlNode*> texts;
  CollectTexts(paragraph, texts);
  if (texts.size() < 2) return;
  QString all;
  std::vector<qsizetype> starts;
  for (xmlNode* t : texts) {
    starts.push_back(all.size());
    all += Str(t->content);
  }
  std::vector<std::pair<qsizetype, qsizetype>> spans;
  for (auto it = MarkerPattern().globalMatch(all); it.hasNext();) {
    const auto m = it.next();
    spans.emplace_back(m.capturedStart(), m.capturedEnd());
  }
  // Right to left keeps the offsets of the markers not yet handled: a marker
  // only ever changes the nodes from the one where it begins on.
  for (auto s = spans.rbegin(); s != spans.rend(); ++s) {
    const auto [begin, end] = *s;
    size_t first = 0;
    while (first + 1 < texts.size() && starts[first + 1] <= begin) ++first;
    const qsizetype firstLen = (first + 1 < texts.size() ? starts[first + 1] : all.size()) - starts[first];
    if (end <= starts[first] + firstLen) continue;  // whole in one node
    if (!texts[first]) continue;
    const QString head = Str(texts[first]->content).left(begin - starts[first]);
    SetText(texts[first], head + all.mid(begin, end - begin));
    for (size_t k = first + 1; k < texts.size() && starts[k] < end; ++k) {
      if (!texts[k]) continue;
      const QString rest = Str(texts[k]->content).mid(end - starts[k]);
      if (rest.isEmpty()) {
        // Nodes after the marker's first are never touched again.
        xmlUnlinkNode(texts[k]);
        xmlFreeNode(texts[k]);
        texts[k] = nullptr;
        continue;
      }
      SetText(texts[k], rest);
    }
  }
}

// Replaces the markers of one text node; values with line breaks and tabs
// become the text elements for them, and blanks that a reader of the
// document would drop (runs, and those at either end of a value) become
// <text:s>, so that the value prints with its blanks as they are.
void ReplaceInText(xmlNode* text, xmlNs* textNs, const std::function<std::optional<QString>(const QString&)>& value) {
  const QString content = Str(text->content);
  QString out;
  bool changed = false;
  struct Piece {
    QString text;
    int kind = 0;  // 0 text, 1 line break, 2 tab, 3 blanks
    int count = 0;  // blanks
  };
  std::vector<Piece> pieces;
  qsizetype pos = 0;
  for (auto it = MarkerPattern().globalMatch(content); it.hasNext();) {
    const auto m = it.next();
    const std::optional<QString> v = value(m.captured(1).trimmed());
    if (!v) continue;
    changed = true;
    out += content.mid(pos, m.capturedStart() - pos);
    QString val = *v;
    val.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\t'; };
    for (qsizetype i = 0; i < val.size(); ++i) {
      const QChar c = val.at(i);
      if (isBreak(c)) {
        pieces.push_back({out, 0});
        out.clear();
        pieces.push_back({QString(), c == u'\t' ? 2 : 1});
      } else if (c == u' ') {
        qsizetype end = i;
        while (end < val.size() && val.at(end) == u' ') ++end;
        int blanks = static_cast<int>(end - i);
        // One blank between two characters of the value is kept as it is.
        if (i > 0 && !isBreak(val.at(i - 1)) && end < val.size() && !isBreak(val.at(end))) {
          out += u' ';
          --blanks;
        }
        if (blanks > 0) {
          pieces.push_back({out, 0});
          out.clear();
          pieces.push_back({QString(), 3, blanks});
        }
        i = end - 1;
      } else {
        out += c;
      }
    }
    pos = m.capturedEnd();
  }
  if (!changed) return;
  out += content.mid(pos);
  pieces.push_back({out, 0});
  // The first piece stays in the node itself; libxml2 merges adjacent text
  // nodes, so every insertion continues from the node it returns.
  SetText(text, pieces.front().text);
  xmlNode* anchor = text;
  for (size_t i = 1; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (p.kind == 0 && p.text.isEmpty()) continue;
    xmlNode* n = p.kind == 0   ? NewText(p.text)
                 : p.kind == 3 ? xmlNewNode(textNs, BAD_CAST "s")
                               : xmlNewNode(textNs, BAD_CAST(p.kind == 1 ? "line-break" : "tab"));
    if (p.kind == 3 && p.count > 1) xmlNewNsProp(n, textNs, BAD_CAST "c", BAD_CAST QByteArray::number(p.count).constData());
    anchor = xmlAddNextSibling(anchor, n);
  }
  if (pieces.front().text.isEmpty()) {
    xmlUnlinkNode(text);
    xmlFreeNode(text);
  }
}

void ReplaceAll(xmlNode* root, xmlNs* textNs, const std::function<std::optional<QString>(const QString&)>& value) {
  std::vector<xmlNode*> texts;
  CollectTexts(root, texts);
  for (xmlNode* t : texts)
    if (Str(t->content).contains(QStringLiteral("{{"))) ReplaceInText(t, textNs, value);
}

// The grid whose column markers the row holds, or nullptr.
const PrintGrid* GridOfRow(xmlNode* row, const PrintValues& values, QString& gridKey) {
  std::vector<xmlNode*> texts;
  CollectTexts(row, texts);
  for (xmlNode* t : texts)
    for (auto it = MarkerPattern().globalMatch(Str(t->content)); it.hasNext();) {
      const QString marker = it.next().captured(1).trimmed();
      const qsizetype dot = marker.indexOf(u'.');
      if (dot <= 0) continue;
      const auto g = values.grids.constFind(marker.left(dot));
      if (g != values.grids.cend()) {
        gridKey = marker.left(dot);
        return &*g;
      }
    }
  return nullptr;
}

// The value as it will be printed; a value that loses characters is noted.
std::optional<QString> Noted(const QString& marker, std::optional<QString> value, FillReport& report) {
  bool dropped = false;
  if (value) platform::xml::xmlCharsOnly(*value, &dropped);
  if (dropped && !report.leftOutChars.contains(marker)) report.leftOutChars << marker;
  return value;
}

}  // namespace

bool FillXmlPart(QByteArray& xml, const PrintValues& values, FillReport& report, QString& error) {
  std::unique_ptr<xmlDoc, DocFree> doc(xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc || !xmlDocGetRootElement(doc.get())) {
    error = QStringLiteral("Шаблон поврежден: его содержимое не является правильным XML.");
    return false;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  xmlNs* textNs = xmlSearchNsByHref(doc.get(), root, BAD_CAST kTextNs);
  if (!textNs) textNs = xmlNewNs(root, BAD_CAST kTextNs, BAD_CAST "text");

  std::vector<xmlNode*> paragraphs;
  Elements(root, kTextNs, "p", paragraphs);
  Elements(root, kTextNs, "h", paragraphs);
  for (xmlNode* p : paragraphs) JoinSplitMarkers(p);

  // Row templates first: their markers name grid columns.
  std::vector<xmlNode*> rows;
  Elements(root, kTableNs, "table-row", rows);
  for (xmlNode* row : rows) {
    QString gridKey;
    const PrintGrid* grid = GridOfRow(row, values, gridKey);
    if (!grid) continue;
    for (const QStringList& cells : grid->rows) {
      // Cloned against the row's parent, the copy uses the namespaces in
      // scope there instead of declaring its own.
      xmlNode* copy = nullptr;
      if (xmlDOMWrapCloneNode(nullptr, doc.get(), row, &copy, doc.get(), row->parent, 1, 0) != 0 || !copy) continue;
      xmlAddPrevSibling(row, copy);
      ReplaceAll(copy, textNs, [&](const QString& marker) -> std::optional<QString> {
        if (!marker.startsWith(gridKey + u'.')) return std::nullopt;
        const qsizetype c = grid->columnKeys.indexOf(marker.mid(gridKey.size() + 1));
        if (c < 0 || c >= cells.size()) return std::nullopt;
        return Noted(marker, cells.at(c), report);
      });
    }
    xmlUnlinkNode(row);
    xmlFreeNode(row);
  }
  ReplaceAll(root, textNs, [&](const QString& marker) -> std::optional<QString> {
    const auto f = values.fields.constFind(marker);
    if (f == values.fields.cend()) {
      if (!report.unknownMarkers.contains(marker)) report.unknownMarkers << marker;
      return std::nullopt;
    }
    return Noted(marker, *f, report);
  });

  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
  if (!out) {
    error = QStringLiteral("Не удалось сформировать документ из шаблона.");
    return false;
  }
  xml = QByteArray(reinterpret_cast<const char*>(out), size);
  xmlFree(out);
  return true;
}

bool FillTemplate(const QString& templatePath, const QString& outputPath, const PrintValues& values,
                  FillReport& report, QString& error) {
  OdfPackage package;
  if (!ReadOdfPackage(templatePath, package, error)) return false;
  QByteArray* content = package.find(QStringLiteral("content.xml"));
  if (!content) {
    error = QStringLiteral("Файл \"%1\" не является шаблоном документа ODF: в нем нет содержимого.").arg(templatePath);
    return false;
  }
  if (!FillXmlPart(*content, values, report, error)) return false;
  if (QByteArray* styles = package.find(QStringLiteral("styles.xml")))
    if (!FillXmlPart(*styles, values, report, error)) return false;
  // A template (.ott) becomes a text document (.odt).
  package.set(QStringLiteral("mimetype"), kTextMime.toUtf8());
  if (QByteArray* manifest = package.find(QStringLiteral("META-INF/manifest.xml")))
    manifest->replace("application/vnd.oasis.opendocument.text-template", kTextMime.toUtf8());
  return WriteOdfPackage(outputPath, package, error);
}

}  // namespace office
