/*
 * Fills combo boxes from a dictionary table and maps a classifier dialog's answer back to a combo
 * item. ComboItemText builds the item texts. SearchClassifierForCombo rebuilds the same text from
 * the dialog's node text to find the matching item, so its parsing must agree with both
 * ComboItemText and ClassifierNodeText. The dialog is reached only through the opener installed by
 * SetClassifierOpener, held in one function-local static shared by all callers.
 */
#include "engine/dictionary_combo.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Module1 {
namespace {

// Created on first use; one opener serves every window in the process.
ClassifierOpener& classifierOpener() {
  static ClassifierOpener opener;
  return opener;
}

const QString kAllDocuments = QStringLiteral("dAllDocuments");
const QString kConstructions = QStringLiteral("dConstructions");

// For example, text "Passport" and code "21" give "Passport (21)".
QString codeAndText(const QString& text, const QString& code) {
  return text + QStringLiteral(" (") + code + QStringLiteral(")");
}

}  // namespace

QString ComboItemText(const engine::DictionaryEntry& entry, const QString& id) {
  // Tested before the flag, so an entry flagged "1" in such a dictionary still shows as "text
  // (code)".
  if (id.contains(kAllDocuments)) return codeAndText(entry.sTSpr, entry.sKodXML);
  if (entry.sKT == QStringLiteral("1")) return entry.sKodXML + QStringLiteral(" - ") + entry.sTSpr;
  return entry.sTSpr;
}

void FillComboFromDictionary(QComboBox* combo, const std::vector<engine::DictionaryEntry>& dictionary,
                             const QString& id, const QString& prefix) {
  if (!combo) return;
  {
    // Clearing the list clears the text too, as the old combo's Clear did.
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (combo->isEditable()) combo->setEditText(QString());
  }
  // With an empty dictionary the combo stays empty, with no search item either.
  if (dictionary.empty()) return;
  QStringList entries;
  int counted = 0;
  for (const engine::DictionaryEntry& e : dictionary) {
    if (e.sIdSpr != id) continue;
    if (!prefix.isEmpty() && !e.sKodXML.startsWith(prefix)) continue;
    entries << ComboItemText(e, id);
    // Flagged entries do not count toward the search threshold: 8 unflagged entries put the search
    // item at the top, while 7 do not.
    if (e.sKT != QStringLiteral("1")) ++counted;
  }
  if (counted > 7) entries.prepend(kSearchItem);
  // AppendComboItems keeps the emptied selection, so no entry becomes current by being added.
  AppendComboItems(combo, entries);
}

QStringList CodesOfText(const std::vector<engine::DictionaryEntry>& dictionary, const QString& id,
                        const QString& text) {
  QStringList codes;
  const QString t = text.trimmed();
  if (t.isEmpty()) return codes;
  const QString want = id.trimmed();
  for (const engine::DictionaryEntry& d : dictionary) {
    if (d.sIdSpr.trimmed() != want || d.sTSpr.trimmed() != t) continue;
    const QString code = d.sKodXML.trimmed();
    // Codes are compared trimmed, so "01" and " 01" are listed once.
    if (!codes.contains(code)) codes << code;
  }
  return codes;
}

QString SeveralCodesText(const QStringList& codes) {
  if (codes.size() < 2) return QString();
  return QStringLiteral("текст соответствует нескольким кодам справочника: ") + codes.join(QStringLiteral(", "));
}

void AppendComboItems(QComboBox* combo, const QStringList& items) {
  if (!combo || items.isEmpty()) return;
  const QSignalBlocker quiet(combo);
  // Index and text are taken before adding, because Qt makes the first item added to an empty list
  // current.
  const int index = combo->currentIndex();
  const QString text = combo->currentText();
  combo->addItems(items);
  combo->setCurrentIndex(index);
  // Setting index -1 on an editable combo may clear its text, so the saved text is written back.
  if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
}

void SetClassifierOpener(ClassifierOpener opener) { classifierOpener() = std::move(opener); }

QString ClassifierNodeText(const engine::DictionaryEntry& entry, const QString& id) {
  // An exact match here, whereas ComboItemText tests dAllDocuments with contains.
  if (id == kConstructions) return entry.sTSpr;
  return entry.sKodXML + QLatin1Char(' ') + entry.sTSpr;
}

void SearchClassifierForCombo(QComboBox* combo, const QString& title, const QString& id, const QString& prefix,
                              const std::vector<engine::DictionaryEntry>& dictionary, const QString& current) {
  if (id.isEmpty() || !combo) return;
  std::optional<QString> chosen;
  // With no opener installed, chosen stays empty and the search counts as cancelled.
  if (classifierOpener())
    chosen = classifierOpener()({QStringLiteral("Найти: ") + title, id, prefix, &dictionary, current});
  if (!chosen) {
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(QString());
    return;
  }
  const QString answer = *chosen;
  const qsizetype blank = answer.indexOf(QLatin1Char(' '));
  // The answer is split at its first blank: "21 Some text" gives code "21" and text "Some text".
  // With no blank, the whole answer is the text and the code is empty.
  const QString code = blank < 0 ? QString() : answer.left(blank).trimmed();
  const QString text = blank < 0 ? answer.trimmed() : answer.mid(blank + 1).trimmed();
  QString expected = text;
  if (id.contains(kAllDocuments)) expected = codeAndText(text, code);
  else if (id == kConstructions) expected = answer;
  for (int i = combo->count() - 1; i >= 0; --i) {
    if (combo->itemText(i) == expected) {
      combo->setCurrentIndex(i);
      return;
    }
  }
}

}  // namespace Module1
