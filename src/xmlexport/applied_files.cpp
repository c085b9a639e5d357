/*
 * Finds attached files of one section that would collide in the document's ZIP archive. For each
 * present instance of the section, it walks every field row of that section that holds a grid. It
 * locates the grid's name column and optional folder column by each column's XML path, then reads
 * every row that has a name. The first file seen under each lower-cased name is remembered; a
 * later row with that name is reported only when its full path differs.
 */
#include "xmlexport/applied_files.h"

#include <QDir>
#include <QHash>
#include <algorithm>

#include "app/module1_text.h"
#include "app/protocol.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"

namespace xmlexport {
namespace {

// Matched as suffixes of a column's XML path, so any path before these attributes still finds the
// column.
const QString kFileAttribute = QStringLiteral("Applied_File/@File");
const QString kNameAttribute = QStringLiteral("Applied_File/@Name");

// One attached file as the document names it.
struct AppliedFile {
  QString name;   // the file's name, as written
  QString path;   // the folder and the name: where the file lies
  QString place;  // the table, its section and the row, for the finding
};

}  // namespace

void ReportSameNamedFiles(engine::FormEngine& e, int s, const RowWriterGlobals& globals) {
  // An out-of-range section index reports nothing.
  if (s < 0 || s >= static_cast<int>(e.sections.size())) return;
  const engine::SectionDescriptor& sd = e.sections[static_cast<size_t>(s)];
  QHash<QString, AppliedFile> first;  // by the name in lower case
  // Instances are numbered from 1; std::max makes instance 1 be tried even when the count is 0,
  // and bVklEst then decides whether it is present.
  for (int n = 1; n <= std::max(1, e.state.iVklKol(s)); ++n) {
    if (!e.state.bVklEst(n, s)) continue;
    for (size_t q = 0; q < e.fields.size(); ++q) {
      if (e.fields[q].sR != sd.sRazd) continue;
      const int fieldRow = static_cast<int>(q);
      auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(engine::ElementIndex(n, fieldRow), engine::kRoleValue));
      if (!grid) continue;
      int folderColumn = -1, nameColumn = -1;
      // Column 0 is never examined; when several columns end in the same attribute, the last one
      // wins.
      for (int c = 1; c < grid->Cols(); ++c) {
        const int k = e.GetTableColumn(fieldRow, c);
        if (k < 0) continue;
        const QString& path = e.columns[static_cast<size_t>(k)].sXMLT;
        if (path.endsWith(kFileAttribute)) folderColumn = c;
        if (path.endsWith(kNameAttribute)) nameColumn = c;
      }
      // A grid without a name column is passed over. One without a folder column still counts,
      // each file's path then being its bare name.
      if (nameColumn < 0) continue;
      const QString table = Module1::Quoted(e.fields[q].sC) + QStringLiteral(" в разделе ") +
                            Module1::Quoted(engine::SectionState::TabCaption(sd.sRazdT, n));
      // Rows are read from 1, and rows whose cleaned name is empty are skipped.
      for (int r = 1; r < grid->Rows(); ++r) {
        const QString name = Module1::CleanCellText(grid->TextMatrix(r, nameColumn), true);
        if (name.isEmpty()) continue;
        const QString folder =
            folderColumn < 0 ? QString() : Module1::CleanCellText(grid->TextMatrix(r, folderColumn), true);
        // With folder "C:/docs/" and name "plan.pdf", cleanPath turns "C:/docs//plan.pdf" into
        // "C:/docs/plan.pdf"; with no folder the path is just "plan.pdf".
        const AppliedFile file{name, folder.isEmpty() ? name : QDir::cleanPath(folder + u'/' + name),
                               QStringLiteral("таблица ") + table + QStringLiteral(", строка ") + QString::number(r)};
        // Keyed by the lower-cased name, so "Plan.PDF" and "plan.pdf" collide; only the first
        // place is kept, so a third same-named file is compared with the first, not the second.
        const auto known = first.constFind(name.toLower());
        if (known == first.constEnd()) {
          first.insert(name.toLower(), file);
          continue;
        }
        // The same file named twice goes into the archive once.
        if (known->path == file.path) continue;
        ReportFinding(globals, Module1::kMessageFreeText, 0,
                      QStringLiteral("Два приложенных файла с одним именем ") + Module1::Quoted(name) +
                          QStringLiteral(": ") + Module1::Quoted(known->path) + QStringLiteral(" (") + known->place +
                          QStringLiteral(") и ") + Module1::Quoted(file.path) + QStringLiteral(" (") + file.place +
                          QStringLiteral("). Файлы вкладываются в одну папку ZIP-архива, и ZIP-архив с ними не будет "
                                         "создан: переименуйте один из файлов"));
      }
    }
  }
}

}  // namespace xmlexport
