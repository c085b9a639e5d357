#pragma once
// The main window's command "Открыть редактор XML...": a new editor window on
// the electronic document written last, on a file the user chooses, or
// empty, after asking which.
class frmEditor;

namespace xmltools {

// Returns the editor it opened, or nullptr when the user chose to open none.
frmEditor* StartXmlEditor();

}  // namespace xmltools
