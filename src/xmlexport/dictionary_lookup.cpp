/*
 * Answers dictionary and column lookups by linear scans over the engine's tables. The two value
 * lookups can be remembered in hashes that setCaching empties.
 */
#include "xmlexport/dictionary_lookup.h"

#include "address/coded_address.h"
#include "engine/dictionary_combo.h"
#include "engine/form_engine.h"

namespace xmlexport {
// Only the blank counts for trimming here, as in the lists the values come from.
using address::TrimBlanks;

QString DictionaryLookup::scan(const QString& value, const QString& id, bool returnText) const {
  const QString v = TrimBlanks(value);
  const QString want = TrimBlanks(id);
  const QString vLower = v.toLower();
  for (const engine::DictionaryEntry& d : e_.dictionary) {
    // Entries of other dictionaries are skipped, and the first matching entry in table order wins.
    if (TrimBlanks(d.sIdSpr) != want) continue;
    const QString c = TrimBlanks(d.sKodXML);
    const QString t = TrimBlanks(d.sTSpr);
    // For code "A1" and text "House", the values "A1", "A1 - House" and "House" match exactly;
    // "house (a1)" matches only the last form, the one compared without regard to case.
    if (v == c || v == c + QStringLiteral(" - ") + t || v == t ||
        vLower == (t + QStringLiteral(" (") + c + u')').toLower())
      return returnText ? d.sTSpr : d.sKodXML;
  }
  return QString();
}

QString DictionaryLookup::НайтиВКлассификаторе(const QString& value, const QString& id, bool returnText) const {
  if (!caching_) return scan(value, id, returnText);
  // QChar(0) keeps id and value apart so different splits give different keys, and the digit keeps
  // code and text answers apart; misses are cached too, as empty strings.
  const QString key = id + QChar(0) + value + (returnText ? u'1' : u'0');
  auto it = cache_.constFind(key);
  if (it != cache_.constEnd()) return *it;
  return cache_.insert(key, scan(value, id, returnText)).value();
}

QStringList DictionaryLookup::CodesOfText(const QString& value, const QString& id) const {
  if (!caching_) return Module1::CodesOfText(e_.dictionary, id, value);
  const QString key = id + QChar(0) + value;
  auto it = codesCache_.constFind(key);
  if (it != codesCache_.constEnd()) return *it;
  return codesCache_.insert(key, Module1::CodesOfText(e_.dictionary, id, value)).value();
}

QString DictionaryLookup::НайтиВКлассификатореТекст(const QString& code, const QString& id) const {
  const QString c = TrimBlanks(code);
  const QString want = TrimBlanks(id);
  for (const engine::DictionaryEntry& d : e_.dictionary) {
    if (TrimBlanks(d.sIdSpr) != want || TrimBlanks(d.sKodXML) != c) continue;
    // The returned text and code are the stored fields untrimmed, even though the match compared
    // them trimmed.
    if (id.contains(QStringLiteral("dAllDocuments"))) return d.sTSpr + QStringLiteral(" (") + d.sKodXML + u')';
    return d.sTSpr;
  }
  return QString();
}

int DictionaryLookup::НайтиИдентификаторСправочника(const QString& columnKey) const {
  const QString want = columnKey.toUpper();
  for (size_t i = 0; i < e_.columns.size(); ++i)
    if (e_.columns[i].sIt.toUpper() == want && !e_.columns[i].idCST.isEmpty()) return static_cast<int>(i);
  return -1;
}

QString DictionaryLookup::найтиПодсказку(const QString&) const { return QString(); }

void DictionaryLookup::setCaching(bool on) {
  caching_ = on;
  cache_.clear();
  codesCache_.clear();
}

}  // namespace xmlexport
