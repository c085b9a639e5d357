#pragma once
// The defaults of a new document: the field values the user stored in the
// settings store (section Settings, one value per field key) and the default
// grid rows of tabl.txt beside the program.
//
// tabl.txt: records introduced by "|", each the table key, CR LF and the
// rows joined by "*", each row "//" before every cell text. A cell text
// holding one of these marks (or a line break) is written with "<STAR>",
// "<BAR>", "<SLASH>" and "<ENTER>" in their place, so that it survives a
// save and a load; texts of older files, which hold none of these words,
// load unchanged.
#include <QString>
#include <QStringList>

class QWidget;

namespace engine {
class FormEngine;
}

namespace platform {
class FlexGrid;
}

namespace document {

// Sets the value of a field control from its text: a text or combo box
// takes the text, a check box is ticked by "1" or "-1", a date picker takes
// a date dd.MM.yyyy (a text that is no date leaves it).
void SetControlValue(QWidget* control, const QString& value);

// Whether a field belongs to one document alone, so that its value is never
// kept as a default nor taken from one: the folder of the document's files
// ("МППутьПлана") and the files its export wrote ("XMLПутьКФайлу",
// "XMLПутьКФайлуНов"), which signing and the archive take.
bool OwnDocumentField(const QString& fieldKey);

// Puts the stored values of the fields of the section key, from the field
// firstKey to lastKey ("-1": to the end of the table), into every tab of the
// section. Rows of other sections, empty stored values and the fields of
// one document alone (OwnDocumentField) are left alone.
void ЗагрузитьЛист(engine::FormEngine& engine, const QString& sectionKey, const QString& firstKey,
                   const QString& lastKey = QStringLiteral("-1"));

// The twelve sections' stored values, as a new document gets them.
void LoadTabDefaults(engine::FormEngine& engine);
// The first field of the range of sectionKey that a new document takes from
// the stored values; "" for a section whose values it does not take.
QString TabDefaultsFirstKey(const QString& sectionKey);

// A cell text as tabl.txt holds it, and back.
QString EscapeTableDefaultsCell(const QString& text);
QString UnescapeTableDefaultsCell(const QString& text);

// The record of one grid: CR LF, "|", the key, CR LF and its rows.
QString TableDefaultsRecord(const QString& tableKey, const platform::FlexGrid& grid);

// Fills the grids of instance 1 from a tabl.txt text.
void ApplyTableDefaults(engine::FormEngine& engine, const QString& text);
// Fills them from tabl.txt beside the program, when it exists.
void LoadTableDefaults(engine::FormEngine& engine);
// Writes tabl.txt beside the program (the previous file kept as
// tabl_bak.txt), whole or not at all; true when written, else *error says why.
bool SaveTableDefaults(const QString& text, QString* error = nullptr);
// The text of tabl.txt with the records of the tables `keys` replaced by
// `records` (records of other tables and the text before the first one kept).
QString ReplaceTableDefaultsRecords(const QString& text, const QStringList& keys, const QString& records);
// tabl.txt beside the program as text; "" when it does not exist. False when
// it exists and cannot be read.
bool ReadTableDefaults(QString& text);

}  // namespace document
