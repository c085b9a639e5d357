#pragma once
// A document of the main window's tables built in memory for the export
// tests, and the schema check of a written StdCostDocument.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <memory>
#include <vector>

#include <libxml/xmlschemas.h>

#include <gtest/gtest.h>

#include "app/openers.h"
#include "app/protocol.h"
#include "app/status_sink.h"
#include "platform/program_folder.h"
#include "platform/ansi_text.h"
#include "engine/page_test_support.h"
#include "platform/grid/flex_grid.h"

// Readable QStrings in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace export_test {

// An address as the address window writes it into a grid: the readable text
// and, in the hidden column beside it, the coded address with its codes.
inline const QString kTula = QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 12, 1, 5а");
inline const QString kTulaCoded =
    QStringLiteral("7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12'1'5а''''''");
// The codes and the postal index of that address.
inline const char* const kTulaCodes[] = {"7100000100000010003", "70401380053", "300053"};

// A main-window document: the sections and instances given present, the
// page built, then values put into fields and grids by key.
class Doc {
 public:
  // instances: section key -> number of present instances (1..n).
  explicit Doc(const std::vector<std::pair<QString, int>>& instances = {}) : page_(page_test::MainPage()) {
    auto& e = *page_->engine;
    e.state.ResetForNewDocument(e.sections);
    for (const auto& [key, count] : instances) {
      const int s = e.НомерРаздела(key);
      e.state.SetVklKol(s, count);
      for (int n = 1; n <= count; ++n) e.state.SetVklEst(n, s, true);
    }
    e.BuildPage(false, 0);
  }
  engine::FormEngine& engine() { return *page_->engine; }

  // A text, combo, date or check-box field of instance n.
  Doc& Set(const QString& key, const QString& value, int n = 1) {
    QWidget* w = At(key, n);
    if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(value);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(value);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(value);
    else if (auto* d = qobject_cast<QDateEdit*>(w)) d->setDate(QDate::fromString(value, QStringLiteral("dd.MM.yyyy")));
    else if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(value == QStringLiteral("1"));
    else ADD_FAILURE() << "no value control for " << key.toStdString();
    return *this;
  }
  // The data rows of grid `key` of instance n; every row gives its cells from column 1.
  Doc& Rows(const QString& key, const std::vector<QStringList>& rows, int n = 1) {
    auto* g = qobject_cast<platform::FlexGrid*>(At(key, n));
    if (!g) {
      ADD_FAILURE() << "no grid " << key.toStdString();
      return *this;
    }
    g->setRows(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (qsizetype c = 0; c < rows[r].size() && c + 1 < g->Cols(); ++c)
        g->setTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r].at(c));
    return *this;
  }
  platform::FlexGrid* Grid(const QString& key, int n = 1) {
    return qobject_cast<platform::FlexGrid*>(At(key, n));
  }
  QWidget* At(const QString& key, int n) {
    auto& e = engine();
    return e.Элемент(engine::ElementIndex(n, e.НомерЗакладки(key)), engine::kRoleValue);
  }

 private:
  std::unique_ptr<page_test::Page> page_;
};

// A test that starts the XML-export protocol afresh, as the command does.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::WriteProtocol(true, QString(), 0, 0, false, true, QString(), false, false, false, -1,
                           Module1::kProtocolXmlExport);
  }
};

// A test of the export command: the export folder emptied, the files it
// opens not shown, and the status texts kept.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"))).removeRecursively();
    Module1::SetXmlEditorOpener([](const Module1::XmlEditorRequest&) {});
    Module1::SetStatusSink([this](const QString& text) { statuses << text; });
  }
  void TearDown() override {
    Module1::SetXmlEditorOpener({});
    Module1::SetStatusSink({});
  }
  QStringList statuses;
};

// The lines of the XML-export protocol after its title, the counters of the
// findings left out: the other sections of a document move them on.
inline QStringList ProtocolFindings() {
  QStringList lines = platform::readAnsiLines(Module1::ProtocolFilePath(Module1::kProtocolXmlExport, -1)).lines.mid(2);
  static const QRegularExpression counter(QStringLiteral("^(Ошибка|Предупреждение): \\d+\\. "));
  for (QString& l : lines) l.replace(counter, QStringLiteral("\\1: "));
  return lines;
}

// The errors of validating bytes against the copied STD_Cadastral_Cost.xsd,
// one per line; "" for a valid document.
inline QString SchemaErrors(const QByteArray& bytes) {
  QString errors;
  const QByteArray xsd = QByteArray(TRV_SCHEMAS) + "/STD_Cadastral_Cost.xsd";
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.constData());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!schema) return QStringLiteral("schema not readable");
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (!doc) {
    xmlSchemaFree(schema);
    return QStringLiteral("not well-formed");
  }
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(
      vc,
      [](void* ctx, xmlError* e) {
        auto* out = static_cast<QString*>(ctx);
        *out += QStringLiteral("line %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()) + u'\n';
      },
      &errors);
  const int rc = xmlSchemaValidateDoc(vc, doc);
  if (rc != 0 && errors.isEmpty()) errors = QStringLiteral("invalid (code %1)").arg(rc);
  xmlSchemaFreeValidCtxt(vc);
  xmlFreeDoc(doc);
  xmlSchemaFree(schema);
  return errors;
}

// What xmllint says of the file against the copied STD_Cadastral_Cost.xsd:
// "" for a valid file, and without xmllint.
inline QString XmllintErrors(const QString& path) {
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty()) return QString();
  QProcess lint;
  lint.start(xmllint, {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                       QStringLiteral(TRV_SCHEMAS "/STD_Cadastral_Cost.xsd"), path});
  if (!lint.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
  return lint.exitCode() == 0 ? QString() : QString::fromUtf8(lint.readAllStandardError());
}

}  // namespace export_test
