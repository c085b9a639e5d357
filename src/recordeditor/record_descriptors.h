#pragma once
// The descriptor tables of a record editor: its HostProfile (17-cell field
// rows, its own files, editor kinds and compiled tables) and the steps of the
// table build that only the record editor has: the rows generated from the
// owner, the alias folding and what the rows ask of the toolbar.
#include <QPointer>
#include <QString>
#include <optional>

#include "engine/form_engine.h"

namespace platform {
class FlexGrid;
}

namespace recordeditor {

// The window that keeps the record: its engine (main window or a parent
// record editor) and which of the two it is. Kept as a pointer, never found by
// its caption.
struct RecordOwner {
  engine::FormEngine* engine = nullptr;
  bool mainWindow = false;
};

// What the table build needs to know of the opening.
struct DescriptorRequest {
  bool settingsMode = false;  // rejim not 0
  QString sRVers;             // record kind asked for
  RecordOwner owner;
  int qMain = -1;    // owner element (a grid row's record: the owner grid field's row)
  int kMain = -1;    // companion element, or the owner grid's element
  int rowMain = -1;  // owner grid row; -1: the record belongs to a field
  QString filtrDoc;  // document-code filter of the dictionary combos
  // The main window's engine: its field "МПФильтр", when it has one, switches
  // the filter on (value 1) or off.
  engine::FormEngine* mainEngine = nullptr;
};

// What the build found besides the tables.
struct DescriptorResult {
  bool keyRed = false;        // some row edits a nested record
  bool keySepDecl = false;    // declarant kinds
  bool keyDeclarant = false;
  bool bDeclarant = false;    // "Declarant03": the declarant-type filter applies
  QPointer<platform::FlexGrid> fgOwner;  // owner grid of a grid row's record
};

// The profile of a record editor for the request; nothing when the record
// kind is not in the catalogue (the build fails).
std::optional<engine::HostProfile> RecordEditorProfile(const DescriptorRequest& request);

// The record editor's field rows are dealt (FormHost::FieldRowsBuilt): puts
// the generated rows at the head, notes the toolbar buttons and folds the
// early aliases.
void RecordFieldRowsBuilt(engine::FormEngine& engine, const DescriptorRequest& request, DescriptorResult& result);
// The grid-column rows are dealt (FormHost::ColumnRowsBuilt): folds the late alias.
void RecordColumnRowsBuilt(engine::FormEngine& engine);

}  // namespace recordeditor
