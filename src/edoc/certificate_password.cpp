/*
 * Supplies the signing certificate's file and password from the settings store. A stored encrypted
 * password is decrypted on every call; without one, a password typed once is cached until
 * ForgetSessionPassword clears it.
 */
#include "edoc/certificate_password.h"

#include "platform/settings_store.h"
#include "platform/ui.h"
#include "platform/value_cipher.h"

namespace edoc {
namespace {

using platform::SettingsStore;

std::optional<QString>& SessionPassword() {
  // A function-local static that lives for the process; nothing here writes it to the settings.
  static std::optional<QString> password;
  return password;
}

QString StoredPassword() { return SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МППарольСертификата")); }

}  // namespace

QString CertificateFile() {
  return SettingsStore::get(SettingsStore::kSettings, QStringLiteral("МПСертификат")).trimmed();
}

bool PasswordIsAsked() { return StoredPassword().isEmpty(); }

std::optional<QString> CertificatePassword(QString& error) {
  error.clear();
  const QString stored = StoredPassword();
  // A stored password wins even over a session one; if it cannot be decrypted, nothing is returned
  // and error is set, with no prompt.
  if (!stored.isEmpty()) {
    const ModuleEDS::CipherResult plain = ModuleEDS::DecryptValue(stored);
    if (!plain.ok()) {
      error = QStringLiteral("Не удалось расшифровать пароль сертификата из настроек программы: ") + plain.error;
      return std::nullopt;
    }
    return plain.value;
  }
  if (SessionPassword()) return SessionPassword();
  std::optional<QString> typed = platform::Ui::inputPassword(QStringLiteral("Введите пароль сертификата:"));
  // A cancelled prompt leaves the cache empty, so the next call asks again.
  if (typed) SessionPassword() = typed;
  return typed;
}

void ForgetSessionPassword() { SessionPassword().reset(); }

}  // namespace edoc
