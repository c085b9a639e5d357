#pragma once
// Finding a value in the window's reference dictionaries.
#include <QString>
#include <vector>

#include "engine/descriptor_tables.h"

namespace editing {

// The first entry of dictionary id (ids compared trimmed) whose trimmed code
// or text equals the trimmed value, or whose code, " - " and text equals it,
// or whose lower-case text, " (", code and ")" equals the lower-case value:
// its text when returnText, else its code; "" when there is none.
QString FindInClassifier(const std::vector<engine::DictionaryEntry>& dictionary, const QString& value,
                         const QString& id, bool returnText);

}  // namespace editing
