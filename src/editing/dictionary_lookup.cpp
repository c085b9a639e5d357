/*
 * Scans the dictionary in order for an entry of the wanted id whose code, text or a combined
 * display form matches the value.
 */
#include "editing/dictionary_lookup.h"

namespace editing {

QString FindInClassifier(const std::vector<engine::DictionaryEntry>& dictionary, const QString& value,
                         const QString& id, bool returnText) {
  const QString v = value.trimmed();
  const QString wantedId = id.trimmed();
  const QString lower = v.toLower();
  for (const engine::DictionaryEntry& d : dictionary) {
    if (d.sIdSpr.trimmed() != wantedId) continue;
    const QString code = d.sKodXML.trimmed(), text = d.sTSpr.trimmed();
    // Combined forms use the untrimmed fields, and the returned field is untrimmed too.
    if (code == v || text == v || d.sKodXML + QStringLiteral(" - ") + d.sTSpr == v ||
        (d.sTSpr.toLower() + QStringLiteral(" (") + d.sKodXML + u')') == lower)
      return returnText ? d.sTSpr : d.sKodXML;
  }
  return {};
}

}  // namespace editing
