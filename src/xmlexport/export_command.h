#pragma once
// The export command: asks for the kinds of valuation, writes one
// FD_GKO.xsd file per chosen kind and the STD_Cadastral_Cost.xsd file into
// the export folder, records where it wrote, and opens every file written in
// the XML text editor, then the protocol when it holds findings.
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

#include "xmlexport/valuation_kinds.h"

namespace engine {
class FormEngine;
}
namespace xmltools {
struct CheckResult;
}

namespace xmlexport {

// Shows the chooser of kinds with the flags given as the kinds offered;
// narrows them and answers true on OK, clears them and answers false on Cancel.
using KindChooser = std::function<bool(KindFlags& flags)>;

// Installs the chooser window of the kinds; without one every choice ends
// as cancelled.
void SetKindChooser(KindChooser chooser);

class XmlExportCommand {
 public:
  // An empty chooser stands for the installed one.
  explicit XmlExportCommand(engine::FormEngine& e, KindChooser chooser = {});

  // Mode 0 writes by the schema switches; mode 1 the STD_Cadastral_Cost.xsd
  // document alone, mode 2 the FD_GKO.xsd documents alone.
  void ExportXml(int mode, bool bExpFD, bool bExpSTD);
  // 1 and 2 run the export in that mode, 3 in mode 1 and then 2, others in mode 0.
  void экспортXMLvibor(int mode, bool bExpFD, bool bExpSTD);

  // The kind flags bVidStat .. bVidInd2; the chooser narrows them.
  KindFlags kinds{};
  // The files written by the last run, in the order written.
  QStringList written;

  // Opens a written file in the XML text editor, decoded in the encoding its
  // declaration names; a missing file is told.
  static void ShowFile(const QString& path);
  // The export folder: the setting's folder, or "Экспорт" beside the program.
  QString ExportFolder() const;

 private:
  // The path a file of that name is written to.
  QString OutputPath(const QString& fileName) const;
  // Writes the file through write and records its path; "" when it was not written.
  QString Save(const std::function<bool(QIODevice&)>& write, bool std, const QString& path);
  // Tells the check of a written file against its schema, as the registry
  // will check it: every violation is an error of the protocol with its line;
  // a schema that cannot be found or read is a warning. The file stays as written.
  void ReportSchemaCheck(const xmltools::CheckResult& r, const QString& schemaName);
  engine::FormEngine& e_;
  KindChooser chooser_;
};

}  // namespace xmlexport
