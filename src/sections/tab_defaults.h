#pragma once
// Keeping the values of a section's fields as defaults for new documents:
// one value per field key in the settings store (section Settings), and the
// rows of its grids as table-default records, which new documents get back
// through the document's defaults.
#include <QString>

namespace engine {
class FormEngine;
}

namespace sections {

// Stores the values of the keyed fields of sectionKey from the field
// firstKey to lastKey ("-1": to the end of the field table; a key no field
// has stores nothing) from its first instance, and appends one record per
// grid with data to sTabl. Nothing is stored while no instance of the
// section is present; a field of one document alone (the folder of its
// files, the files its export wrote) is never stored, nor a password field
// (the settings record keeps its password encrypted). False when a value
// could not be written to the settings store.
bool СохранитьЛист(engine::FormEngine& engine, const QString& sectionKey, const QString& firstKey,
                   const QString& lastKey, QString& sTabl);

// The program's one buffer of table-default records that both windows'
// stores append to; nothing clears it.
QString& sTabl();

}  // namespace sections
