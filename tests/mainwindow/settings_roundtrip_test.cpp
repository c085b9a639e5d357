// The settings window edits the defaults that every new document takes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "engine/control_registry.h"
#include "mainwindow/form1.h"
#include "platform/settings_store.h"
#include "platform/value_cipher.h"
#include "recordeditor/frm_md_multi.h"

namespace {

// Finds the field's row by key; a negative row gives nullptr, otherwise the widget in that row's
// value role, so callers can assert on null.
QWidget* valueOf(engine::FormEngine& e, const char* key) {
  const int row = e.НомерЗакладки(QString::fromUtf8(key));
  return row < 0 ? nullptr : e.Элемент(row, engine::kRoleValue);
}

// Opens the settings window from the toolbar and runs step on it.
void withSettings(Form1& w, const std::function<void(recordeditor::frmMDMulti&)>& step) {
  bool opened = false;
  // Queued before trigger(), this runs inside the modal wait; a window other than the settings
  // editor is reported by class name and closed so the test does not hang.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* editor = qobject_cast<recordeditor::frmMDMulti*>(modal);
    if (!editor) {
      ADD_FAILURE() << (modal ? modal->metaObject()->className() : "no modal window");
      if (modal) modal->close();
      return;
    }
    opened = true;
    step(*editor);
    // A step that left the editor open is ended with Cancel, so trigger() returns.
    if (editor->isVisible()) editor->CancelButton()->click();
  });
  w.Toolbar1()->findChild<QAction*>(QStringLiteral("keyParameters"))->trigger();
  EXPECT_TRUE(opened);
}

TEST(SettingsRoundTrip, SavedValuesReachANewDocumentAndComeBack) {
  Form1 w;
  w.show();
  withSettings(w, [](recordeditor::frmMDMulti& s) {
    // Each value is found through the settings editor's own engine by field key; the casts assume
    // a line edit or a check box there.
    qobject_cast<QLineEdit*>(valueOf(s.Engine(), "МПАвтоФайл"))->setText(QStringLiteral("15"));
    qobject_cast<QCheckBox*>(valueOf(s.Engine(), "МППечататьПрочерки"))->setChecked(false);
    auto* password = qobject_cast<QLineEdit*>(valueOf(s.Engine(), "МППарольСертификата"));
    password->setFocus();
    password->insert(QStringLiteral("секрет"));
    s.OKButton()->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.bDialOK, -1);
  });
  using platform::SettingsStore;
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МПАвтоФайл")), QStringLiteral("15"));
  // An unchecked box is stored as "0".
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МППечататьПрочерки")), QStringLiteral("0"));
  const QString stored = SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МППарольСертификата"));
  // The password is kept only in encrypted form; decrypting it gives back the typed text.
  EXPECT_TRUE(ModuleEDS::IsEncryptedValue(stored));
  EXPECT_EQ(ModuleEDS::DecryptValue(stored).value, QStringLiteral("секрет"));

  // A document created after the save takes the stored values as its defaults.
  w.СоздатьФайл();
  engine::FormEngine& doc = w.Engine();
  ASSERT_NE(valueOf(doc, "МПАвтоФайл"), nullptr);
  EXPECT_EQ(doc.ElementText(doc.НомерЗакладки(QStringLiteral("МПАвтоФайл"))), QStringLiteral("15"));
  EXPECT_FALSE(qobject_cast<QCheckBox*>(valueOf(doc, "МППечататьПрочерки"))->isChecked());

  // Opened again: the same values; the password is not shown, and a save
  // without typing it again keeps the stored one.
  withSettings(w, [&](recordeditor::frmMDMulti& s) {
    EXPECT_EQ(qobject_cast<QLineEdit*>(valueOf(s.Engine(), "МПАвтоФайл"))->text(), QStringLiteral("15"));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(valueOf(s.Engine(), "МППечататьПрочерки"))->isChecked());
    // The stored password is not shown back; its box opens empty.
    EXPECT_EQ(qobject_cast<QLineEdit*>(valueOf(s.Engine(), "МППарольСертификата"))->text(), QString());
    qobject_cast<QLineEdit*>(valueOf(s.Engine(), "МПАвтоФайл"))->setText(QStringLiteral("20"));
    s.OKButton()->click();
  });
  // Saving with the password box empty left the encrypted value exactly as before, while the
  // changed field was written.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МППарольСертификата")), stored);
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МПАвтоФайл")), QStringLiteral("20"));
}

}  // namespace
