#include "xmltools/xml_check.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/program_folder.h"
#include "xmltools/parse_messages.h"
#include "xmltools/schema_location.h"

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

// A well-formedness error, in Russian.
template <typename E>
void collectParse(void* data, E* error) {
  if (!data || !error) return;
  static_cast<std::vector<CheckIssue>*>(data)->push_back({error->line, RussianParseMessage(*error)});
}

// Sends the errors libxml2 reports to no context (a parse's, a file a
// schema includes) to `collect` while it lives.
struct UnclaimedErrors {
  UnclaimedErrors(void* data, xmlStructuredErrorFunc collect) { xmlSetStructuredErrorFunc(data, collect); }
  ~UnclaimedErrors() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  UnclaimedErrors(const UnclaimedErrors&) = delete;
  UnclaimedErrors& operator=(const UnclaimedErrors&) = delete;
};

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using SchemaParser = std::unique_ptr<xmlSchemaParserCtxt, Freer<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt>>;
using Schema = std::unique_ptr<xmlSchema, Freer<xmlSchema, xmlSchemaFree>>;
using Validator = std::unique_ptr<xmlSchemaValidCtxt, Freer<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>>;
using Reader = std::unique_ptr<xmlTextReader, Freer<xmlTextReader, xmlFreeTextReader>>;

QString quoted(const QString& s) { return QStringLiteral("«") + s + QStringLiteral("»"); }

QString expectedList(QString list) {
  list = list.trimmed();
  if (list.startsWith(QLatin1Char('(')) && list.endsWith(QLatin1Char(')'))) list = list.mid(1, list.size() - 2).trimmed();
  return list;
}

// An error met while a file is read and checked: the schema's in Russian
// as the check words it, a well-formedness error as the parse words it.
template <typename E>
void collectReading(void* data, E* error) {
  if (!data || !error) return;
  const QString text = error->domain == XML_FROM_SCHEMASV
                           ? RussianSchemaMessage(QString::fromUtf8(error->message ? error->message : "").trimmed())
                           : QStringLiteral("документ не является правильным XML: ") + RussianParseMessage(*error);
  static_cast<std::vector<CheckIssue>*>(data)->push_back({error->line, text});
}

// The errors met while a schema is read, and the first file it includes
// that could not be loaded. Their lines are the schema's: none is taken for
// a line of the document.
struct SchemaErrors {
  QString schema;  // the schema's own file
  std::vector<CheckIssue> issues;
  QString included;
  // The first well-formedness error of each file the schema reads, in
  // Russian with its line, by the file's path.
  std::vector<std::pair<QString, QString>> damaged;
};

// libxml2 names a file as a URI: a folder's blanks and Cyrillic letters escaped.
QString pathOfUri(const char* uri) { return uri ? QUrl::fromPercentEncoding(QByteArray(uri)) : QString(); }

// Why a file a schema includes (or the schema itself, which the summary
// names already) was not loaded: missing, not XML with its first error, or
// not readable.
QString includedFault(const QString& path, const SchemaErrors& errors) {
  if (!QFileInfo::exists(path)) return QStringLiteral("не найден включаемый файл ") + path;
  const QString which = path == errors.schema ? QString() : QStringLiteral("включаемый файл ") + path + u' ';
  for (const auto& [file, why] : errors.damaged)
    if (file == path) return which + QStringLiteral("не является правильным XML-документом: ") + why;
  return which.isEmpty() ? QStringLiteral("не является правильным XML-документом")
                         : QStringLiteral("не может быть прочитан включаемый файл ") + path;
}

// The well-formedness errors of the files a schema reads, which libxml2
// reports to no schema context.
template <typename E>
void collectIncludedParse(void* data, E* error) {
  if (!data || !error || error->domain != XML_FROM_PARSER) return;
  auto* errors = static_cast<SchemaErrors*>(data);
  const QString file = pathOfUri(error->file);
  for (const auto& d : errors->damaged)
    if (d.first == file) return;
  errors->damaged.emplace_back(file, QStringLiteral("строка ") + QString::number(error->line) + QStringLiteral(": ") +
                                         RussianParseMessage(*error));
}

template <typename E>
void collectSchema(void* data, E* error) {
  if (!data || !error) return;
  auto* errors = static_cast<SchemaErrors*>(data);
  // libxml2 gives a file it could not parse the code of an import.
  const bool include = error->code == XML_SCHEMAP_SRC_INCLUDE || error->code == XML_SCHEMAP_SRC_REDEFINE ||
                       error->code == XML_SCHEMAP_SRC_IMPORT_2_1;
  if (include && error->str1) {
    // The first one the summary names.
    const QString path = pathOfUri(reinterpret_cast<const char*>(error->str1));
    if (errors->included.isEmpty()) errors->included = path;
    else errors->issues.push_back({0, includedFault(path, *errors)});
    return;
  }
  const QString file = QFileInfo(QString::fromUtf8(error->file ? error->file : "")).fileName();
  const QString where = file.isEmpty() ? QStringLiteral("XSD-схема") : file;
  errors->issues.push_back(
      {0, where + (error->line > 0 ? QStringLiteral(", строка ") + QString::number(error->line) : QString()) +
              QStringLiteral(": ") + QString::fromUtf8(error->message ? error->message : "").trimmed()});
}

// The schema of that name from the first of the folders that holds it; none,
// with r's summary (and the schema's own errors) saying why, when it is
// missing or cannot be read.
Schema LoadSchema(const QString& name, const QStringList& folders, CheckResult& r) {
  const QString schemaPath = FindSchemaFile(name, folders);
  if (schemaPath.isEmpty()) {
    r.summary = QStringLiteral("Файл XSD-схемы не найден: ") + platform::joinPath(folders.value(0), name);
    return Schema();
  }
  // A schema (a user's too) and what it includes are read from disk only.
  struct NoNetwork {
    xmlExternalEntityLoader old = xmlGetExternalEntityLoader();
    NoNetwork() { xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader); }
    ~NoNetwork() { xmlSetExternalEntityLoader(old); }
  } noNetwork;
  SchemaErrors schemaErrors;
  schemaErrors.schema = schemaPath;
  SchemaParser parser{xmlSchemaNewParserCtxt(QFile::encodeName(schemaPath).constData())};
  if (!parser) {
    r.summary = QStringLiteral("XSD-схема не может быть прочитана: ") + schemaPath;
    return Schema();
  }
  xmlSchemaSetParserStructuredErrors(parser.get(), collectSchema, &schemaErrors);
  Schema schema;
  {
    const UnclaimedErrors included(&schemaErrors, collectIncludedParse);
    schema.reset(xmlSchemaParse(parser.get()));
  }
  if (!schema) {
    r.summary = QStringLiteral("XSD-схема не может быть прочитана: ") + schemaPath;
    if (!schemaErrors.included.isEmpty())
      r.summary += QStringLiteral(" (") + includedFault(schemaErrors.included, schemaErrors) + u')';
    r.issues.insert(r.issues.end(), schemaErrors.issues.begin(), schemaErrors.issues.end());
  }
  return schema;
}

// The outcome of a validation that ran: valid when libxml2 said so and
// named no error.
void Conclude(CheckResult& r, bool passed, const QString& name) {
  r.checked = true;
  r.valid = passed && r.issues.empty();
  if (r.valid) {
    r.summary = QStringLiteral("Электронный документ соответствует XML-схеме ") + name + QStringLiteral(".");
    return;
  }
  if (r.issues.empty()) r.issues.push_back({0, QStringLiteral("проверка прервана")});
  r.summary = QStringLiteral("Электронный документ не соответствует XML-схеме ") + name +
              QStringLiteral(". Ошибок: ") + QString::number(r.issues.size()) + QStringLiteral(".");
}

}  // namespace

QString RussianSchemaMessage(const QString& message) {
  static const QRegularExpression head(QStringLiteral("^Element '([^']*)'(?:, attribute '([^']*)')?: (.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
  QString where;
  QString body = message;
  if (const QRegularExpressionMatch m = head.match(message); m.hasMatch()) {
    where = QStringLiteral("Элемент ") + quoted(m.captured(1));
    if (!m.captured(2).isEmpty()) where += QStringLiteral(", атрибут ") + quoted(m.captured(2));
    body = m.captured(3);
  }
  struct Rule {
    QRegularExpression re;
    std::function<QString(const QRegularExpressionMatch&)> text;
  };
  static const std::vector<Rule> rules = [] {
    std::vector<Rule> r;
    auto add = [&r](const char* pattern, std::function<QString(const QRegularExpressionMatch&)> text) {
      r.push_back({QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::DotMatchesEverythingOption),
                   std::move(text)});
    };
    add("^This element is not expected\\. Expected is (?:one of )?(.*)\\.$",
        [](const auto& m) { return QStringLiteral("элемент здесь не ожидается; ожидается: ") + expectedList(m.captured(1)) + u'.'; });
    add("^This element is not expected\\.$", [](const auto&) { return QStringLiteral("элемент здесь не ожидается."); });
    add("^Missing child element\\(s\\)\\. Expected is (?:one of )?(.*)\\.$", [](const auto& m) {
      return QStringLiteral("не хватает вложенных элементов; ожидается: ") + expectedList(m.captured(1)) + u'.';
    });
    add("^The attribute '([^']*)' is required but missing\\.$",
        [](const auto& m) { return QStringLiteral("нет обязательного атрибута ") + quoted(m.captured(1)) + u'.'; });
    add("^The attribute '([^']*)' is not allowed\\.$",
        [](const auto& m) { return QStringLiteral("атрибут ") + quoted(m.captured(1)) + QStringLiteral(" не допускается."); });
    add("^The value '(.*)' does not match the fixed value constraint '(.*)'\\.$", [](const auto& m) {
      return QStringLiteral("значение ") + quoted(m.captured(1)) + QStringLiteral(" должно быть равно ") + quoted(m.captured(2)) + u'.';
    });
    add("^\\[facet 'maxLength'\\] The value '(.*)' has a length of '(\\d+)'; this exceeds the allowed maximum length of '(\\d+)'\\.$",
        [](const auto& m) {
          return QStringLiteral("значение ") + quoted(m.captured(1)) + QStringLiteral(" длиной ") + m.captured(2) +
                 QStringLiteral(" символов длиннее допустимых ") + m.captured(3) + u'.';
        });
    add("^\\[facet 'minLength'\\] The value '(.*)' has a length of '(\\d+)'; this underruns the allowed minimum length of '(\\d+)'\\.$",
        [](const auto& m) {
          return QStringLiteral("значение ") + quoted(m.captured(1)) + QStringLiteral(" длиной ") + m.captured(2) +
                 QStringLiteral(" символов короче допустимых ") + m.captured(3) + u'.';
        });
    add("^\\[facet 'enumeration'\\] The value '(.*)' is not an element of the set \\{(.*)\\}\\.$", [](const auto& m) {
      return QStringLiteral("значения ") + quoted(m.captured(1)) + QStringLiteral(" нет в справочнике {") + m.captured(2) +
             QStringLiteral("}.");
    });
    add("^\\[facet 'pattern'\\] The value '(.*)' is not accepted by the pattern '(.*)'\\.$", [](const auto& m) {
      return QStringLiteral("значение ") + quoted(m.captured(1)) + QStringLiteral(" не соответствует шаблону ") +
             quoted(m.captured(2)) + u'.';
    });
    add("^\\[facet 'totalDigits'\\] The value '(.*)' has more digits than are allowed \\('(\\d+)'\\)\\.$",
        [](const auto& m) {
          return QStringLiteral("в значении ") + quoted(m.captured(1)) + QStringLiteral(" больше цифр, чем допустимо (") +
                 m.captured(2) + QStringLiteral(").");
        });
    add("^\\[facet 'fractionDigits'\\] The value '(.*)' has more fractional digits than are allowed \\('(\\d+)'\\)\\.$",
        [](const auto& m) {
          return QStringLiteral("в значении ") + quoted(m.captured(1)) +
                 QStringLiteral(" больше цифр в дробной части, чем допустимо (") + m.captured(2) + QStringLiteral(").");
        });
    add("^'(.*)' is not a valid value of the (?:local )?atomic type(?: '(.*)')?\\.$", [](const auto& m) {
      QString t = QStringLiteral("значение ") + quoted(m.captured(1)) + QStringLiteral(" недопустимо для типа");
      if (!m.captured(2).isEmpty()) t += QLatin1Char(' ') + m.captured(2);
      return t + u'.';
    });
    add("^No matching global declaration available for the validation root\\.$",
        [](const auto&) { return QStringLiteral("корневой элемент документа не описан в схеме."); });
    add("^Character content other than whitespace is not allowed because the content type is 'element-only'\\.$",
        [](const auto&) { return QStringLiteral("в элементе допускаются только вложенные элементы, не текст."); });
    return r;
  }();
  for (const Rule& rule : rules)
    if (const QRegularExpressionMatch m = rule.re.match(body); m.hasMatch()) {
      body = rule.text(m);
      break;
    }
  return where.isEmpty() ? body : where + QStringLiteral(": ") + body;
}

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
  return CheckElectronicDocument(text, QStringList{schemaFolder});
}

CheckResult CheckElectronicDocument(const QString& text, const QStringList& schemaFolders) {
  CheckResult r;
  platform::xml::ParseError parseError;
  std::vector<CheckIssue> parseIssues;
  // Every error of the parse, not only the last one that the parse keeps.
  const platform::xml::Document doc = [&] {
    const UnclaimedErrors collecting(&parseIssues, collectParse);
    return platform::xml::Document::parseText(text, &parseError);
  }();
  if (doc.isNull()) {
    if (parseIssues.empty())
      parseIssues.push_back({parseError.line, QStringLiteral("ошибка записи XML: ") + parseError.message});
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
  const QString name = SchemaFileOfKind(r.kind);
  const Schema schema = LoadSchema(name, schemaFolders, r);
  if (!schema) return r;
  Validator validator{xmlSchemaNewValidCtxt(schema.get())};
  if (!validator) {
    r.summary = QStringLiteral("Проверка по XSD-схеме не может быть выполнена.");
    return r;
  }
  xmlSchemaSetValidStructuredErrors(validator.get(), collectAny, &r.issues);
  const int rc = xmlSchemaValidateDoc(validator.get(), doc.raw());
  for (CheckIssue& i : r.issues) i.text = RussianSchemaMessage(i.text);
  Conclude(r, rc == 0, name);
  return r;
}

CheckResult CheckFileAgainstSchema(const QString& path, const QString& schemaName, const QStringList& schemaFolders) {
  CheckResult r;
  const Schema schema = LoadSchema(schemaName, schemaFolders, r);
  if (!schema) return r;
  Validator validator{xmlSchemaNewValidCtxt(schema.get())};
  // Read as a stream, without network or entities: the file is checked as written.
  Reader reader{xmlReaderForFile(QFile::encodeName(path).constData(), nullptr, XML_PARSE_NONET)};
  if (!validator || !reader) {
    r.summary = QStringLiteral("Проверка по XSD-схеме не может быть выполнена.");
    return r;
  }
  // Set before the schema: the reader passes the schema's errors on to it.
  xmlTextReaderSetStructuredErrorHandler(reader.get(), collectReading, &r.issues);
  int rc = xmlTextReaderSchemaValidateCtxt(reader.get(), validator.get(), 0);
  while (rc == 0 && (rc = xmlTextReaderRead(reader.get())) == 1) rc = 0;
  Conclude(r, rc == 0 && xmlTextReaderIsValid(reader.get()) == 1, schemaName);
  return r;
}

std::future<CheckResult> StartFileCheck(const QString& path, const QString& schemaName,
                                        const QStringList& schemaFolders) {
  const auto check = [path, schemaName, schemaFolders] {
    try {
      return CheckFileAgainstSchema(path, schemaName, schemaFolders);
    } catch (...) {
      CheckResult r;
      r.summary = QStringLiteral("Проверка по XSD-схеме не может быть выполнена.");
      return r;
    }
  };
  xmlInitParser();  // on this thread, before a second one parses
  try {
    return std::async(std::launch::async, check);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, check);  // no thread to be had: the check runs when asked
  }
}

}  // namespace xmltools
