#pragma once
// The value of a field as the export reads it, whatever its control.
#include <QString>

namespace engine {
class FormEngine;
}

namespace xmlexport {

// The text of a text or combo field, a date picker's date as dd.MM.yyyy, "1"
// or "0" for a check box; "" when the field has no control.
QString FieldValue(engine::FormEngine& e, int elementIndex);

// Whether the check box of the setting `key` (instance 1) is ticked; fallback
// when the document has no such field.
bool SettingTicked(engine::FormEngine& e, const QString& key, bool fallback);

// The trimmed text of the field `key` of instance 1; "" when absent.
QString SettingText(engine::FormEngine& e, const QString& key);

// The attachment folder of the electronic document's ZIP archive, as the
// settings of either schema name it: "Images" when the setting is empty.
QString AttachmentFolderName(engine::FormEngine& e, bool fd);

}  // namespace xmlexport
