/*
 * Applies two record-editor rules to the widgets the form engine built. ApplyKindPersonalLock
 * reads the KindPersonal check box and, through lockGroup and setLocked, makes one of two field
 * groups read-only and greys its captions. NestedFieldKeyDown acts only on a locked field that
 * shows a nested record: it empties the field through setText or hands other keys to the caller's
 * openRecord.
 */
#include "recordeditor/field_rules.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "engine/descriptor_tables.h"
#include "engine/form_engine.h"
#include "platform/key_codes.h"
#include "platform/ui.h"

namespace recordeditor {
namespace {

const QString kKindPersonal = QStringLiteral("Requests_GZK_Realty/KindPersonal");
const QStringList kOrganisation = {
    QStringLiteral("Requests_GZK_Realty/Organization_RR/Name_RR"),
    QStringLiteral("Requests_GZK_Realty/Organization_RR/INN_RR"),
    QStringLiteral("Requests_GZK_Realty/Organization_RR/KPP_RR"),
    QStringLiteral("Requests_GZK_Realty/Organization_RR/OGRN_RR"),
    QStringLiteral("Requests_GZK_Realty/Organization_RR/Code_RR"),
    QStringLiteral("Requests_GZK_Realty/Paper")};
const QStringList kDelivery = {QStringLiteral("Requests_GZK_Realty/Kind_Delivery"),
                               QStringLiteral("Requests_GZK_Realty/Recipient"),
                               QStringLiteral("Requests_GZK_Realty/Address")};

// Only line edits and plain text edits change; any other widget, such as a check box, is left as
// it is.
void setLocked(QWidget* w, bool locked) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(locked);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(locked);
}

// A null widget counts as unlocked, and a disabled one as locked whatever its type.
bool isLocked(const QWidget* w) {
  if (!w) return false;
  if (!w->isEnabled()) return true;
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
  return false;
}

void setText(QWidget* w, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(text);
}

// The first copy of each field of the group: locked as given, captions enabled the other way.
void lockGroup(engine::FormEngine& e, const QStringList& keys, bool locked) {
  for (const QString& key : keys) {
    const int row = e.НомерЗакладки(key);
    // A key the record lacks is skipped, so a group that is only partly present still locks the
    // rest.
    if (row < 0) continue;
    setLocked(e.Элемент(row, engine::kRoleValue), locked);
    for (int role : {engine::kRoleCaption, engine::kRoleHint})
      if (QWidget* label = e.Элемент(row, role)) label->setEnabled(!locked);
  }
}

}  // namespace

void ApplyKindPersonalLock(engine::FormEngine& e) {
  const int row = e.НомерЗакладки(kKindPersonal);
  if (row < 0) return;
  auto* box = qobject_cast<QAbstractButton*>(e.Элемент(row, engine::kRoleValue));
  // A missing box, or a value widget that is not a button, counts as cleared: the organisation is
  // locked and delivery is editable.
  const bool ticked = box && box->isChecked();
  lockGroup(e, kOrganisation, !ticked);
  lockGroup(e, kDelivery, ticked);
}

void NestedFieldKeyDown(engine::FormEngine& e, int n, int keyCode, int shift, const std::function<void()>& openRecord) {
  const int d = engine::ElementRow(n);
  if (d < 0 || d >= static_cast<int>(e.fields.size())) return;
  const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(d)];
  // Only a field with the red flag and a dictionary id reacts; keys in an unlocked box go on to
  // the edit.
  if (!engine::DescriptorFlag(f.red) || f.idCS.isEmpty()) return;
  QWidget* box = e.Элемент(n, engine::kRoleValue);
  if (!isLocked(box)) return;
  if (keyCode == platform::vbkey::Delete || keyCode == platform::vbkey::Back) {
    const platform::MsgAnswer a = platform::Ui::question(
        QStringLiteral("Очистить сведения для печатного и электронного документа в данном поле?"));
    if (a != platform::MsgAnswer::Yes) return;
    setText(box, QString());
    // The field that keeps the record stands just before the one that shows it: when descriptor d
    // - 1 has sI equal to this idCS, element n - 1 is emptied as well.
    if (d > 0 && e.fields[static_cast<size_t>(d) - 1].sI == f.idCS) setText(e.Элемент(n - 1, engine::kRoleValue), QString());
    return;
  }
  // OpensNestedRecord decides which keys open the record; without an openRecord nothing happens.
  if (platform::OpensNestedRecord(keyCode, shift) && openRecord) openRecord();
}

}  // namespace recordeditor
