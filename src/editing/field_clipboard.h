#pragma once
// Copy and paste of the control in focus of a window: a grid or its cell
// editor through the grid editing, a field by its editor kind, the tab
// strip's caption. Both windows run it over their own engine and editing.
//
// The old windows saw each key before their control and the character of
// Ctrl+C or Ctrl+V reached the control afterwards, which then copied or
// pasted by itself. Qt sends one key event and no character after it, so the
// window takes the key and does the work once: Ctrl+C copies here, Ctrl+V
// prepares the clipboard here and then runs the control's own paste.
#include <QString>

class QLineEdit;
class QWidget;

namespace engine {
class FormEngine;
}

namespace editing {

class GridEditing;

class FieldClipboard {
 public:
  FieldClipboard(engine::FormEngine& engine, GridEditing& grids) : e_(engine), grids_(grids) {}

  // Puts the selected text of focus on the clipboard and says whether it did.
  void CopyToClipboard(QWidget* focus);
  // Pastes the clipboard text into focus. With insert set the command puts
  // it at the caret itself; without, the control's own paste follows (Ctrl+V).
  void Вставить(QWidget* focus, bool insert);
  // The control's own paste that follows Ctrl+V.
  void ControlOwnPaste(QWidget* focus);
  // "Вставить" of a field's context menu: the paste of Ctrl+V into field.
  void MenuPaste(QWidget* field);

  // For a window's own boxes outside the fields: copies text (nothing when
  // empty), pastes into a one-line box.
  void CopyText(const QString& text);
  void PasteIntoBox(QLineEdit* box, bool insert);

 private:
  void pasteIntoControl(QWidget* focus);

  engine::FormEngine& e_;
  GridEditing& grids_;
};

}  // namespace editing
