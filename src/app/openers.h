#pragma once
// Openers of windows that live in higher folders (the XML text editor, the
// font chooser) and of the user guide. The main window installs the real
// windows at start; until then, and in tests, the defaults below apply.
#include <QString>
#include <functional>
#include <optional>

namespace Module1 {

// What the XML text editor is opened with.
struct XmlEditorRequest {
  QString txt;           // the text shown
  QString sd;            // folder of the shown file
  QString sfl;           // its file name
  bool sLog = false;     // the text is a protocol, not an XML document
  bool sAct = false;
  bool sEncode = false;  // the file is UTF-8
  int showMode = 0;      // 0 modeless, 1 modal
};

using XmlEditorOpener = std::function<void(const XmlEditorRequest&)>;
// Installs the editor window's opener; an empty function removes it.
void SetXmlEditorOpener(XmlEditorOpener opener);

// Opens one more XML text editor window on the text. With showMode 1 it
// returns when the editor is closed. Without an installed opener nothing opens.
void OpenXmlEditor(const QString& text, const QString& folder, const QString& fileName, bool protocol, bool utf8,
                   int showMode, bool act);

// The font chooser: takes the current font name, gives the chosen one, or
// nothing when the user closed it without a choice.
using FontChooser = std::function<std::optional<QString>(const QString& sVybShrift)>;
void SetFontChooser(FontChooser chooser);
// The installed chooser, or else the Ui facade's font dialog starting on the
// font name ("Times New Roman" for an empty one).
std::optional<QString> ChooseFontName(const QString& sVybShrift);

// The name of the program's menu group: the part of the title after its first
// ":" (when that is not its last character), blanks at both ends removed.
QString MenuGroupName(const QString& programTitle);

// Opens "Руководство пользователя.doc" of the program folder with its
// associated program, or tells where it should be.
void OpenUserGuide();

}  // namespace Module1
