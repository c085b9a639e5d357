/*
 * Reads a field's value through the form engine and picks the reading by the control's kind: a
 * check box gives "1" or "0", a date editor gives its shown text, and anything else gives the
 * engine's element text. The setting helpers find a field by its key and fall back when the
 * document has no such field.
 */
#include "xmlexport/field_values.h"

#include <QCheckBox>
#include <QDateTimeEdit>

#include "engine/form_engine.h"

namespace xmlexport {

QString FieldValue(engine::FormEngine& e, int elementIndex) {
  QWidget* w = e.Элемент(elementIndex, engine::kRoleValue);
  if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  // This is the editor's displayed text in its own display format; the date is not reformatted
  // here.
  if (auto* d = qobject_cast<QDateTimeEdit*>(w)) return d->text();
  return e.ElementText(elementIndex);
}

bool SettingTicked(engine::FormEngine& e, const QString& key, bool fallback) {
  const int row = e.НомерЗакладки(key);
  if (row < 0) return fallback;
  auto* c = qobject_cast<QCheckBox*>(e.Элемент(row, engine::kRoleValue));
  return c ? c->isChecked() : fallback;
}

QString SettingText(engine::FormEngine& e, const QString& key) {
  const int row = e.НомерЗакладки(key);
  return row < 0 ? QString() : FieldValue(e, row).trimmed();
}

QString AttachmentFolderName(engine::FormEngine& e, bool fd) {
  const QString folder = SettingText(e, fd ? QStringLiteral("XMLВложПапкаНов") : QStringLiteral("XMLВложПапка"));
  return folder.isEmpty() ? QStringLiteral("Images") : folder;
}

}  // namespace xmlexport
