#pragma once
// Section operations for importers and settings: bringing a section's tab
// forward and adding it without questions, and the one-folder path setting
// that moves the document's folder between the name box and its path field.
#include <QString>

class QLineEdit;

namespace engine {
class FormEngine;
}

namespace sections {

// Selects the first tab of sectionKey (unless the selected tab is of it),
// adds the section silently and, when fieldKey and text are both given,
// writes text into that field of the selected tab's instance. No tab switch
// offers to add a section meanwhile.
void SetFieldInSection(engine::FormEngine& engine, const QString& sectionKey, const QString& fieldKey,
                       const QString& text);

// The two texts the one-folder setting moves the document's folder between.
struct DocumentFolderTexts {
  QString textFile;  // the document name box
  QString planPath;  // the field "МППутьПлана"
};

// Ticked: the folder of the name box (the default document folder beside
// the program for a bare name) goes into the plan path and the box keeps its
// file part. Cleared: the plan path (unless it is the default folder) goes
// in front of the file part. Only the folder moves: the file part stays as it
// stands, so the box still names the same file. programFolder is the folder
// beside the program.
DocumentFolderTexts MoveDocumentFolder(const DocumentFolderTexts& texts, bool oneFolder, const QString& programFolder);

// Applies MoveDocumentFolder to the name box and the plan path field after
// the user clicked the one-folder setting.
void RefreshOneFolderPaths(engine::FormEngine& engine, QLineEdit* textFile, bool oneFolder);

}  // namespace sections
