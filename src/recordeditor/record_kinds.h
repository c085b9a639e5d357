#pragma once
// The kinds of record that a record editor edits: the settings record and
// the catalogue of nested record kinds, with the rules that fold an alias
// kind into its base kind.
#include <QString>
#include <optional>

#include "engine/descriptor_tables.h"

namespace recordeditor {

// The section of the settings record: key, captions "Настройки", mandatory.
inline const QString kSettingsKind = QStringLiteral("Настройки");

// The section of the nested kind whose key equals kind without regard to
// letter case, or nothing when the catalogue lacks it.
std::optional<engine::SectionDescriptor> FindRecordKind(const QString& kind);
// The settings record's one section.
engine::SectionDescriptor SettingsSection();
// Number of kinds in the catalogue.
int RecordKindCount();

// The base kind an alias is folded into before the grid columns are read
// ("DocumentD" becomes "Document"); the kind itself when it is no such alias.
QString FoldEarly(const QString& kind);
// The base kind an alias is folded into after the grid columns are read
// ("pDocument" becomes "Document", and so keeps no column rows).
QString FoldLate(const QString& kind);
// A plain kind gets the rows for the printed texts of its owner at the head
// of its field table; the declarant, request and statement kinds do not.
bool IsPlainKind(const QString& kind);

}  // namespace recordeditor
