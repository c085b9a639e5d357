#pragma once
// The field rules of the record editor that live in its window: the lock rule
// of the request's applicant kind and the keys of a field that shows a nested
// record.
#include <functional>

namespace engine {
class FormEngine;
}

namespace recordeditor {

// With the check box "Requests_GZK_Realty/KindPersonal" ticked the
// organisation's fields can be edited and the delivery fields are locked with
// greyed captions; cleared, the reverse. A record without the box is untouched.
void ApplyKindPersonalLock(engine::FormEngine& engine);

// A key in the text box of element n. In a locked field that shows a nested
// record, Delete or Backspace asks and then empties it (and the nested field
// before it); any other key but Esc, Ctrl, F1..F12 and Caps Lock opens the
// record through openRecord.
void NestedFieldKeyDown(engine::FormEngine& engine, int n, int keyCode, int shift,
                        const std::function<void()>& openRecord);

}  // namespace recordeditor
