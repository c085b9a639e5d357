/*
 * Checks that EncryptValue and DecryptValue turn a value into a marked text and back under a pass
 * phrase, and that an empty value passes through as empty. It also checks that a wrong phrase or a
 * damaged text is refused with an empty value, and that the default phrase comes from a setting in
 * the kSettings group. Each call returns a CipherResult: ok() tells success, value holds the text
 * and error the reason. The last test edits a good text at random and accepts only a refusal or
 * the original value.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "platform/settings_store.h"
#include "platform/value_cipher.h"

namespace {

using namespace ModuleEDS;

TEST(ValueCipher, RoundTrips) {
  // The values cover a single letter, blanks only, quotes with markup characters, and a long run
  // of Cyrillic letters.
  const QString values[] = {QStringLiteral("x"), QStringLiteral("   "), QStringLiteral("Пароль №1 \"&<>\""),
                            QString(500, QChar(u'ж'))};
  for (const QString& v : values) {
    const CipherResult enc = EncryptValue(v, QStringLiteral("phrase"));
    ASSERT_TRUE(enc.ok()) << enc.error.toStdString();
    EXPECT_TRUE(IsEncryptedValue(enc.value));
    EXPECT_NE(enc.value, v);
    const CipherResult dec = DecryptValue(enc.value, QStringLiteral("phrase"));
    ASSERT_TRUE(dec.ok()) << dec.error.toStdString();
    EXPECT_EQ(dec.value, v);  // blanks are kept: no trimming
  }
}

TEST(ValueCipher, EmptyStaysEmpty) {
  // An empty value gives an empty text, and both directions report success.
  EXPECT_EQ(EncryptValue(QString()).value, QString());
  EXPECT_TRUE(EncryptValue(QString()).ok());
  EXPECT_TRUE(DecryptValue(QString()).ok());
}

TEST(ValueCipher, SaltMakesEachEncryptionDifferent) {
  // The same text under the same phrase encrypts differently each time, so equal secrets cannot be
  // spotted by comparing stored texts.
  EXPECT_NE(EncryptValue(QStringLiteral("a")).value, EncryptValue(QStringLiteral("a")).value);
}

TEST(ValueCipher, RefusesWrongPhraseAndDamagedValues) {
  const QString good = EncryptValue(QStringLiteral("секрет"), QStringLiteral("p1")).value;
  QString flipped = good;
  // The character six from the end is swapped between 'A' and 'B', so the text stays valid Base64
  // but one decoded byte changes.
  flipped[flipped.size() - 6] = flipped[flipped.size() - 6] == u'A' ? u'B' : u'A';
  const struct {
    QString stored;
    const char* why;
  } cases[] = {{good, "wrong phrase"},
               {QStringLiteral("секрет"), "no prefix (clear text)"},
               {QStringLiteral("trvenc1:***"), "bad Base64"},
               {QStringLiteral("trvenc1:AAAA"), "too short"},
               {flipped, "changed byte"}};
  for (const auto& c : cases) {
    // Only the first case decrypts under another phrase, "p2"; the rest use "p1", the phrase of
    // the good value.
    const CipherResult r = DecryptValue(c.stored, c.why == std::string("wrong phrase") ? "p2" : "p1");
    EXPECT_FALSE(r.ok()) << c.why;
    EXPECT_TRUE(r.value.isEmpty()) << c.why;
  }
}

TEST(ValueCipher, PassPhraseIsASettingWithTheOldDefault) {
  const QString key = QStringLiteral("ПарольШифрования");
  // Removing the setting first makes PassPhrase fall back to its built-in default.
  platform::SettingsStore::remove(platform::SettingsStore::kSettings, key);
  EXPECT_EQ(PassPhrase(), QStringLiteral("tqrm8bm62ttjqg240lkcmg"));
  const QString stored = EncryptValue(QStringLiteral("v")).value;
  platform::SettingsStore::set(platform::SettingsStore::kSettings, key, QStringLiteral("другая"));
  // A value stored under the default phrase no longer decrypts once the setting names another
  // phrase.
  EXPECT_FALSE(DecryptValue(stored).ok());
  EXPECT_EQ(DecryptValue(EncryptValue(QStringLiteral("v")).value).value, QStringLiteral("v"));
  platform::SettingsStore::remove(platform::SettingsStore::kSettings, key);
}

// Stored values come from settings files and records a user may have edited.
// Each attempt derives a key, so a few hundred cases are enough.
TEST(ValueCipher, MutatedStoredValuesNeverCrash) {
  const QString good = EncryptValue(QStringLiteral("пароль"), QStringLiteral("p")).value;
  // A fixed seed makes every run try the same 400 edited texts.
  QRandomGenerator rng(20261214);
  for (int i = 0; i < 400; ++i) {
    QString s = good;
    const int edits = 1 + int(rng.bounded(4));
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
      const int at = int(rng.bounded(s.size()));
      switch (rng.bounded(3)) {
        case 0: s[at] = QChar(char16_t(rng.bounded(33, 127))); break;
        case 1: s.remove(at, 1 + int(rng.bounded(8))); break;
        default: s.insert(at, QChar(char16_t(rng.bounded(33, 127)))); break;
      }
    }
    const CipherResult r = DecryptValue(s, QStringLiteral("p"));
    // Edits can rebuild the original text, so only a changed text is judged: it must be refused or
    // still decrypt to the original.
    if (s != good) {
      EXPECT_TRUE(!r.ok() || r.value == QStringLiteral("пароль"));
    }
  }
}

}  // namespace
