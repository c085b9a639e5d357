#pragma once
// Values of the record editor's fields as the open and the save read and
// write them: the control's value as text, the dictionary code of a shown
// text and back, and the request fields that a lock makes empty.
#include <QString>

namespace engine {
class FormEngine;
}

namespace recordeditor {

// The value of element n as text: a text, multi-line or combo box its text,
// a date picker dd.MM.yyyy, a check box "1" or "0", a "Расчет" element its
// stored value; "" when it has no control.
QString ElementValue(engine::FormEngine& e, int n);
// Puts a value into element n the same way; a check box is ticked by "1".
void SetElementValue(engine::FormEngine& e, int n, const QString& value);

// The code of the dictionary entry that a shown text stands for ("text",
// "code - text" or "text (code)", any letter case), "" when there is none.
QString НайтиВКлассификаторе(const engine::FormEngine& e, const QString& text, const QString& id);
// The text a code is shown as in the dictionary id, "" when there is none.
QString НайтиВКлассификатореТекст(const engine::FormEngine& e, const QString& code, const QString& id);

// A request field that is empty while the applicant kind locks it.
bool IsLockedListedField(engine::FormEngine& e, int n);

// The section caption of element n as protocol lines quote it: copies from
// the second on carry their number in brackets.
QString TabCaptionOf(engine::FormEngine& e, int n);

}  // namespace recordeditor
