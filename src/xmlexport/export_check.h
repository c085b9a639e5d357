#pragma once
// The export check of object tables: before the document of one kind of
// valuation is written, every filled cell of the eight columns after the
// area column that does not belong to its row's object type is told in the
// XML-export protocol, as the document will not carry it. Changes nothing.
#include "xmlexport/valuation_kinds.h"

namespace engine {
class FormEngine;
}

namespace xmlexport {

class DictionaryLookup;

// The kind examined is the first set one of the first four flags, the fifth
// kind when none of them is set.
void CheckObjectTypeFields(engine::FormEngine& e, const DictionaryLookup& lookup, const KindFlags& flags);

}  // namespace xmlexport
