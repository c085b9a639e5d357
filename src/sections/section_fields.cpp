/*
 * Implements the section helpers declared in the header. SetFieldInSection keeps the engine's
 * bAddRazd flag raised while it selects a section's tab, adds the section and writes one field.
 * MoveDocumentFolder reshapes the name-box and plan-path texts, and RefreshOneFolderPaths reads
 * those texts from the two controls and writes the result back. The two path helpers split a path
 * at whichever of '/' or '\\' comes last.
 */
#include "sections/section_fields.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>

#include "app/module1_globals.h"
#include "engine/form_engine.h"
#include "platform/program_folder.h"
#include "sections/section_copy.h"

namespace sections {
namespace {

// The folder part of a path written with either separator, "" for a bare name.
QString folderOf(const QString& path) {
  // Taking the later of both separators handles mixed paths. For "/doc.trv" cut is 0, and the
  // folder kept is "/" rather than empty, so a root folder still counts as a folder.
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return cut < 0 ? QString() : path.left(cut == 0 ? 1 : cut);
}

// The file part of a path, as it stands: the name box shows the document's
// file without its own extension, so no further ".trv" is taken off it.
QString filePartOf(const QString& path) {
  // With no separator, lastIndexOf gives -1, so +1 yields 0 and the whole text is returned.
  return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

}  // namespace

void SetFieldInSection(engine::FormEngine& e, const QString& sectionKey, const QString& fieldKey, const QString& text) {
  if (!e.TS1) return;
  // The flag stays set until the end, and no return comes in between, so both the tab selection
  // and the silent add run with it.
  e.state.bAddRazd = true;
  if (e.TabKey(e.TS1->currentIndex()) != sectionKey) {
    for (int t = 0; t < e.TS1->count(); ++t)
      if (e.TabKey(t) == sectionKey) {
        e.SelectTab(t);
        break;
      }
  }
  QString key = sectionKey;
  e.ДобавитьРаздел(key, true);
  if (!fieldKey.isEmpty() && !text.isEmpty()) {
    const int row = e.НомерЗакладки(fieldKey);
    // The instance is read from the tab selected after the add. A field key that is not found (row
    // -1) writes nothing.
    const int n = e.TabInstanceAt(e.TS1->currentIndex());
    if (row >= 0) SetControlValue(e.Элемент(engine::ElementIndex(n, row), engine::kRoleValue), text);
  }
  e.state.bAddRazd = false;
}

DocumentFolderTexts MoveDocumentFolder(const DocumentFolderTexts& texts, bool oneFolder, const QString& programFolder) {
  const QString defaultFolder = platform::joinPath(programFolder, Module1::sDirReestr);
  DocumentFolderTexts out = texts;
  if (oneFolder) {
    QString path = texts.textFile;
    // A bare name such as "doc" first becomes programFolder/sDirReestr/doc, so the plan path
    // receives the default folder.
    if (folderOf(path).isEmpty()) path = platform::joinPath(defaultFolder, path);
    out.planPath = folderOf(path);
    out.textFile = filePartOf(path);
  } else {
    QString folder = texts.planPath;
    // Example: a plan path equal to the default folder with the box "doc" gives "doc", while a
    // plan path "C:/x" gives "C:/x/doc". A folder already in the box is dropped by filePartOf.
    if (folder == defaultFolder) folder.clear();
    if (!folder.isEmpty()) folder += u'/';
    out.textFile = folder + filePartOf(texts.textFile);
  }
  return out;
}

void RefreshOneFolderPaths(engine::FormEngine& e, QLineEdit* textFile, bool oneFolder) {
  const int row = e.НомерЗакладки(QStringLiteral("МППутьПлана"));
  // The plan path control is taken from instance 1. A missing field row, or a control that is not
  // a line edit, leaves both texts untouched.
  auto* plan = qobject_cast<QLineEdit*>(row < 0 ? nullptr : e.Элемент(engine::ElementIndex(1, row), engine::kRoleValue));
  if (!textFile || !plan) return;
  const DocumentFolderTexts moved =
      MoveDocumentFolder({textFile->text(), plan->text()}, oneFolder, platform::programFolder());
  plan->setText(moved.planPath);
  textFile->setText(moved.textFile);
}

}  // namespace sections
