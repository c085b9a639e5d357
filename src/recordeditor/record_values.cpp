/*
 * Reads and writes an element's value as text by way of its row in e.fields. Rows of kind "Расчет"
 * go through the engine's stored value, check boxes map to "0" and "1", and any other control goes
 * through ControlValue and SetControlValue. The dictionary lookups scan e.dictionary in order and
 * stop at the first entry that matches. Each element function first maps n to its row with
 * ElementRow. When that row lies outside e.fields, it returns an empty or false result, or does
 * nothing.
 */
#include "recordeditor/record_values.h"

#include <QCheckBox>
#include <QLineEdit>

#include "engine/dictionary_combo.h"
#include "engine/form_engine.h"
#include "sections/section_copy.h"

namespace recordeditor {

QString ElementValue(engine::FormEngine& e, int n) {
  const int row = engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(e.fields.size())) return QString();
  if (e.fields[static_cast<size_t>(row)].sE == QStringLiteral("Расчет")) return e.sRaschet(n);
  QWidget* w = e.Элемент(n, engine::kRoleValue);
  // Any state other than Unchecked reads as "1", a partly checked box included.
  if (auto* ch = qobject_cast<QCheckBox*>(w)) return ch->checkState() == Qt::Unchecked ? QStringLiteral("0") : QStringLiteral("1");
  return sections::ControlValue(w);
}

void SetElementValue(engine::FormEngine& e, int n, const QString& value) {
  const int row = engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(e.fields.size())) return;
  if (e.fields[static_cast<size_t>(row)].sE == QStringLiteral("Расчет")) {
    e.SetRaschet(n, value);
    return;
  }
  QWidget* w = e.Элемент(n, engine::kRoleValue);
  if (auto* ch = qobject_cast<QCheckBox*>(w)) {
    // Any other text clears the box, "0" and "" included.
    ch->setChecked(value == QStringLiteral("1") || value == QStringLiteral("-1"));
    return;
  }
  sections::SetControlValue(w, value);
  // Puts the cursor at the start, so a text longer than the box shows its beginning.
  if (auto* t = qobject_cast<QLineEdit*>(w)) t->setCursorPosition(0);
}

QString НайтиВКлассификаторе(const engine::FormEngine& e, const QString& text, const QString& id) {
  const QString t = text.trimmed();
  if (t.isEmpty() || id.isEmpty()) return QString();
  for (const engine::DictionaryEntry& d : e.dictionary) {
    if (d.sIdSpr.trimmed() != id.trimmed()) continue;
    // A value may have been typed or pasted in any of the forms a list shows,
    // whatever form this dictionary lists.
    const QString code = d.sKodXML.trimmed(), name = d.sTSpr.trimmed();
    // For an entry with code "12" and text "House", each of "House (12)", "12 - House", "12" and
    // "house" gives "12". The first entry of the dictionary that matches wins.
    for (const QString& form : {name + QStringLiteral(" (") + code + u')', code + QStringLiteral(" - ") + name, code, name})
      if (t.compare(form, Qt::CaseInsensitive) == 0) return code;
  }
  return QString();
}

QString НайтиВКлассификатореТекст(const engine::FormEngine& e, const QString& code, const QString& id) {
  for (const engine::DictionaryEntry& d : e.dictionary)
    if (d.sIdSpr.trimmed() == id.trimmed() && d.sKodXML.trimmed() == code.trimmed())
      return Module1::ComboItemText(d, id);
  return QString();
}

bool IsLockedListedField(engine::FormEngine& e, int n) {
  // Ids are listed between "&" signs and looked up as "&id&", so only a whole id matches, never a
  // part of a longer one.
  static const QString kListed = QStringLiteral(
      "&Requests_GZK_Realty/Organization_RR/Name_RR&Requests_GZK_Realty/Organization_RR/INN_RR&Requests_GZK_Realty/"
      "Organization_RR/KPP_RR&Requests_GZK_Realty/Organization_RR/OGRN_RR&Requests_GZK_Realty/Organization_RR/"
      "Code_RR&Requests_GZK_Realty/Paper&Requests_GZK_Realty/Kind_Delivery&Requests_GZK_Realty/Recipient&Requests_"
      "GZK_Realty/Address&");
  const int row = engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(e.fields.size())) return false;
  const QString& id = e.fields[static_cast<size_t>(row)].sI;
  if (id.isEmpty() || !kListed.contains(u'&' + id + u'&')) return false;
  auto* t = qobject_cast<QLineEdit*>(e.Элемент(n, engine::kRoleValue));
  // Only a listed field whose value control is a read-only QLineEdit counts as locked.
  return t && t->isReadOnly();
}

QString TabCaptionOf(engine::FormEngine& e, int n) {
  const int row = engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(e.fields.size())) return QString();
  const int s = e.НомерРаздела(e.fields[static_cast<size_t>(row)].sR);
  if (s < 0 || s >= static_cast<int>(e.sections.size())) return QString();
  const int copy = engine::ElementInstance(n);
  QString caption = e.sections[static_cast<size_t>(s)].sRazdT;
  // Copy 1 keeps the plain caption; copy 3 of a caption "Parcel" gives "Parcel(3)", with no space.
  if (copy >= 2) caption += u'(' + QString::number(copy) + u')';
  return caption;
}

}  // namespace recordeditor
