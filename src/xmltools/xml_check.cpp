#include "xmltools/xml_check.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <QFile>
#include <memory>

#include "platform/program_folder.h"

namespace xmltools {
namespace {

bool holdsElement(xmlNode* n, const char* name) {
  for (xmlNode* c = n; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(name))) return true;
    if (holdsElement(c->children, name)) return true;
  }
  return false;
}

void collect(void* data, const xmlError* error) {
  if (!data || !error) return;
  auto* issues = static_cast<std::vector<CheckIssue>*>(data);
  QString text = QString::fromUtf8(error->message ? error->message : "").trimmed();
  issues->push_back({error->line, text});
}

// The structured-error callback type changed constness between libxml2 releases.
template <typename E>
void collectAny(void* data, E* error) {
  collect(data, error);
}

struct SchemaParser {
  xmlSchemaParserCtxtPtr p;
  ~SchemaParser() { if (p) xmlSchemaFreeParserCtxt(p); }
};
struct Schema {
  xmlSchemaPtr s;
  ~Schema() { if (s) xmlSchemaFree(s); }
};
struct Validator {
  xmlSchemaValidCtxtPtr v;
  ~Validator() { if (v) xmlSchemaFreeValidCtxt(v); }
};

QString withLine(const CheckIssue& i) {
  return i.line > 0 ? QStringLiteral("Строка ") + QString::number(i.line) + QStringLiteral(": ") + i.text : i.text;
}

}  // namespace

int DocumentKind(const platform::xml::Document& doc) {
  if (doc.isNull()) return kKindOther;
  xmlNode* root = xmlDocGetRootElement(doc.raw());
  if (holdsElement(root, "LandValuation")) return kKindStd;
  if (holdsElement(root, "FD_State_Cadastral_Valuation")) return kKindFdGko;
  return kKindOther;
}

QString SchemaFileOfKind(int kind) {
  if (kind == kKindStd) return QStringLiteral("STD_Cadastral_Cost.xsd");
  if (kind == kKindFdGko) return QStringLiteral("FD_GKO.xsd");
  return QString();
}

CheckResult CheckElectronicDocument(const QString& text, const QString& schemaFolder) {
  CheckResult r;
  platform::xml::ParseError parseError;
  std::vector<CheckIssue> parseIssues;
  // Every error of the parse, not only the last one that the parse keeps.
  xmlSetStructuredErrorFunc(&parseIssues, collectAny);
  const platform::xml::Document doc = platform::xml::Document::parseText(text, &parseError);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (doc.isNull()) {
    if (parseIssues.empty()) parseIssues.push_back({parseError.line, parseError.message});
    for (const CheckIssue& i : parseIssues)
      r.issues.push_back({i.line, QStringLiteral("документ не является правильным XML: ") + i.text});
    r.summary = QStringLiteral("Документ не является правильным XML-документом.");
    return r;
  }
  r.kind = DocumentKind(doc);
  if (r.kind == kKindOther) {
    r.summary = QStringLiteral("Документ не является электронным документом: в нем нет элемента LandValuation или "
                               "FD_State_Cadastral_Valuation.");
    return r;
  }
  const QString schemaPath = platform::findCaseInsensitive(schemaFolder, SchemaFileOfKind(r.kind));
  if (schemaPath.isEmpty()) {
    r.summary = QStringLiteral("Файл XSD-схемы не найден: ") +
                platform::joinPath(schemaFolder, SchemaFileOfKind(r.kind));
    return r;
  }
  std::vector<CheckIssue> schemaIssues;
  SchemaParser parser{xmlSchemaNewParserCtxt(QFile::encodeName(schemaPath).constData())};
  if (!parser.p) {
    r.summary = QStringLiteral("XSD-схема не может быть прочитана: ") + schemaPath;
    return r;
  }
  xmlSchemaSetParserStructuredErrors(parser.p, collectAny, &schemaIssues);
  Schema schema{xmlSchemaParse(parser.p)};
  if (!schema.s) {
    r.summary = QStringLiteral("XSD-схема не может быть прочитана: ") + schemaPath;
    for (const CheckIssue& i : schemaIssues) r.issues.push_back({0, withLine(i)});
    return r;
  }
  Validator validator{xmlSchemaNewValidCtxt(schema.s)};
  if (!validator.v) {
    r.summary = QStringLiteral("Проверка по XSD-схеме не может быть выполнена.");
    return r;
  }
  xmlSchemaSetValidStructuredErrors(validator.v, collectAny, &r.issues);
  const int rc = xmlSchemaValidateDoc(validator.v, doc.raw());
  r.checked = true;
  r.valid = rc == 0 && r.issues.empty();
  const QString name = SchemaFileOfKind(r.kind);
  if (r.valid) {
    r.summary = QStringLiteral("Электронный документ соответствует XML-схеме ") + name + QStringLiteral(".");
  } else {
    if (r.issues.empty()) r.issues.push_back({0, QStringLiteral("проверка прервана")});
    r.summary = QStringLiteral("Электронный документ не соответствует XML-схеме ") + name +
                QStringLiteral(". Ошибок: ") + QString::number(r.issues.size()) + QStringLiteral(".");
  }
  return r;
}

}  // namespace xmltools
