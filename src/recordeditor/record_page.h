#pragma once
// Commands on the record editor's page as a whole: an empty page and clearing
// the fields.
namespace recordeditor {

class frmMDMulti;

// The fields to clear: -1 every field (a new empty page), 0 those of the
// printed document, 1 those of the electronic document.
inline constexpr int kClearAll = -1;
inline constexpr int kClearPrinted = 0;
inline constexpr int kClearElectronic = 1;

// An empty record page with the default table rows of tablM.txt; neither the
// modified mark nor the caption changes.
void СоздатьФайл(frmMDMulti& editor);
// Asks, then clears by mode and marks the record modified.
void ClearFields(frmMDMulti& editor, int mode);
// Empties the values of the present copies: mode 0 the printed-only fields,
// 1 the others; check boxes, dates, passwords and choices keep theirs.
void ClearFieldValues(frmMDMulti& editor, int mode);

}  // namespace recordeditor
