#pragma once
// The check of an electronic document against the XML schema of its kind:
// the document's kind is told by its root-level element, the schema is read
// from the schema folder, and libxml2 validates. Every error comes with its line.
#include <QString>
#include <QStringList>
#include <future>
#include <vector>

#include "platform/xml.h"

namespace xmltools {

// Kinds of electronic documents.
inline constexpr int kKindStd = 0;     // STD_Cadastral_Cost.xsd
inline constexpr int kKindFdGko = 1;   // FD_GKO.xsd
inline constexpr int kKindOther = -1;  // no electronic document of the program

// 0 when the document holds a LandValuation element anywhere, else 1 when it
// holds an FD_State_Cadastral_Valuation element, else -1.
int DocumentKind(const platform::xml::Document& doc);
// The file name of the schema of a kind ("" for -1).
QString SchemaFileOfKind(int kind);

struct CheckIssue {
  int line = 0;  // 1-based; 0 when libxml2 gives none
  QString text;
};

struct CheckResult {
  int kind = kKindOther;
  bool checked = false;  // the document was validated against its schema
  bool valid = false;    // ... and the schema found no error
  QString summary;       // one sentence for the user
  std::vector<CheckIssue> issues;
};

// A schema-validation message of libxml2 in Russian, as far as its wording is
// known; the rest of a message stays as libxml2 wrote it.
QString RussianSchemaMessage(const QString& message);

// Checks the text of a document (as the editor shows it) against the schema
// of its kind in schemaFolder.
CheckResult CheckElectronicDocument(const QString& text, const QString& schemaFolder);
// The same with the schema taken from the first of the folders that holds it.
CheckResult CheckElectronicDocument(const QString& text, const QStringList& schemaFolders);

// Checks the file at path against the schema schemaName taken from the first
// of the folders that holds it, reading the file as a stream: a big document
// is never held whole. kind is left -1.
CheckResult CheckFileAgainstSchema(const QString& path, const QString& schemaName, const QStringList& schemaFolders);
// The same check on a second thread while the caller goes on; get() waits
// for it. The check touches no window; an exception it meets comes back as
// a check that could not be run.
std::future<CheckResult> StartFileCheck(const QString& path, const QString& schemaName,
                                        const QStringList& schemaFolders);

}  // namespace xmltools
