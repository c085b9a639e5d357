#pragma once
// Combo boxes filled from a reference dictionary, and the classifier search
// that a combo's search item opens. Each takes the dictionary table of the
// window that asks (the main window's or a record editor's).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "engine/descriptor_tables.h"

class QComboBox;

namespace Module1 {

// The item that opens the classifier search; it leads a list of more than
// seven counted entries.
inline const QString kSearchItem = QStringLiteral("Найти...");

// The text of an entry's combo item: "text (code)" in a dictionary whose id
// contains "dAllDocuments", "code - text" for an entry flagged "1", else the text.
QString ComboItemText(const engine::DictionaryEntry& entry, const QString& id);

// The codes of the entries of dictionary id whose text is `text` (spaces at
// both ends not counted), in table order, each once. A cell or field keeps
// only the text, so where it stands for more than one code the export
// writes the first, whichever entry the user chose.
QStringList CodesOfText(const std::vector<engine::DictionaryEntry>& dictionary, const QString& id,
                        const QString& text);

// What the program tells about a text that stands for several codes, "" for
// at most one code: "текст соответствует нескольким кодам справочника: "
// and the codes.
QString SeveralCodesText(const QStringList& codes);

// Appends items to the combo's list. The combo's text and current item stay
// as they were and no signal is raised: unlike the old combo box, Qt makes the
// first item added to an empty list the current one, which would put a value
// into a field that the user never chose.
void AppendComboItems(QComboBox* combo, const QStringList& items);

// Replaces the combo's list by the entries of dictionary id (only codes that
// begin with prefix, when it is not ""), in table order.
void FillComboFromDictionary(QComboBox* combo, const std::vector<engine::DictionaryEntry>& dictionary,
                             const QString& id, const QString& prefix);

// What the classifier search dialog is opened with.
struct ClassifierRequest {
  QString caption;    // the window caption
  QString sDialRez;   // the dictionary id
  QString sKodFiltr;  // code prefix, "" for none
  const std::vector<engine::DictionaryEntry>* dictionary = nullptr;
  QString current;    // the value shown before the search: the dialog opens on its entry
};
// Gives the chosen entry as its node text, or nothing when the dialog was cancelled.
using ClassifierOpener = std::function<std::optional<QString>(const ClassifierRequest&)>;
// Installs the dialog's opener; without one every search ends as cancelled.
void SetClassifierOpener(ClassifierOpener opener);

// The text of an entry's node in the classifier dialog, which the dialog
// returns when the entry is chosen: the code, a blank and the text; for the
// dictionary "dConstructions" the text alone.
QString ClassifierNodeText(const engine::DictionaryEntry& entry, const QString& id);

// Runs the classifier search for a combo whose search item was picked and
// selects the entry chosen there (the last equal item; none equal: the
// selection stays). A cancelled search leaves the combo with an empty text.
// An empty id does nothing. current: the value the field or cell held, on
// which the search opens.
void SearchClassifierForCombo(QComboBox* combo, const QString& title, const QString& id, const QString& prefix,
                              const std::vector<engine::DictionaryEntry>& dictionary,
                              const QString& current = QString());

}  // namespace Module1
