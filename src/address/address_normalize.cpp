#include "address/address_normalize.h"

#include <QStringList>
#include <functional>
#include <optional>

#include "address/address_types.h"
#include "address/coded_address.h"
#include "platform/ui.h"

namespace Module1 {

bool bUbratTip = false;

namespace {

const QString kRefused = QStringLiteral("Error!");

QString ShortType(const address::AddressTypeTable& table, const QString& word, int level) {
  const address::AddressTypeList& types = address::TypesOfLevel(table, level);
  const QString wanted = word.toLower();
  for (const address::AddressType& type : types)
    if (type.abbreviation.toLower() == wanted) return word;
  for (const address::AddressType& type : types)
    if (type.fullName.toLower() == wanted) return type.abbreviation;
  return QString();
}

// Trimmed, then each pair of adjacent blanks made one in a single pass (a run
// of three blanks becomes two).
QString Cleaned(const QString& text) {
  QString s = address::TrimBlanks(text);
  s.replace(QStringLiteral("  "), QStringLiteral(" "));
  return s;
}

// The cleaned text with its trailing type word made an abbreviation, or
// nothing when no trailing word is a type of the level. Only the words at the
// end are replaced: the same word inside the name stays as it is.
std::optional<QString> WithShortType(const address::AddressTypeTable& table, const QString& cleaned,
                                     int level) {
  const QStringList words = cleaned.split(u' ');
  const int n = static_cast<int>(words.size());
  const int longest = level >= 7 ? 1 : 3;
  for (int k = longest; k >= 1; --k) {
    if (n < k + 1) continue;  // a type needs a name before it
    const QString candidate = words.sliced(n - k).join(u' ');
    const QString abbreviation = ShortType(table, candidate, level);
    if (!abbreviation.isEmpty()) return cleaned.left(cleaned.size() - candidate.size()) + abbreviation;
  }
  return std::nullopt;
}


// Both normalisings; acceptDefault, when given, is asked before the default
// type is appended (oneWord: the text had no type word at all).
using AcceptDefaultType = std::function<bool(bool oneWord, const QString& defaultType)>;
QString Normalize(const address::AddressTypeTable& table, const QString& text, int level,
                  const AcceptDefaultType& acceptDefault) {
  const QString defaultType = address::DefaultAddressType(table, level);
  const QString cleaned = Cleaned(text);
  if (cleaned.isEmpty() || defaultType.isEmpty()) return text;
  if (std::optional<QString> typed = WithShortType(table, cleaned, level)) return *typed;
  if (acceptDefault && !acceptDefault(!cleaned.contains(u' '), defaultType)) return kRefused;
  return address::TrimBlanks(text) + u' ' + defaultType;
}

}  // namespace

QString AddressLevelName(int level) {
  static const QString kNames[] = {
      QString(),
      QStringLiteral("Район"),
      QStringLiteral("Муниципальное образование"),
      QStringLiteral("Городской район"),
      QStringLiteral("Сельсовет"),
      QStringLiteral("Населенный пункт"),
      QStringLiteral("Улица"),
      QStringLiteral("Дом"),
      QStringLiteral("Корпус"),
      QStringLiteral("Строение"),
      QStringLiteral("Квартира"),
  };
  return level >= 0 && level < address::kAddressLevels ? kNames[level] : QString();
}

QString DefaultTypeQuestion(bool oneWord, int level, const QString& defaultType) {
  const QString lead = oneWord ? QStringLiteral("Не заполнен тип адресного элемента")
                               : QStringLiteral("Не заполнен или некорректно заполнен тип адресного элемента");
  return lead + QStringLiteral(" \"") + AddressLevelName(level) +
         QStringLiteral("\". \"Да\" - сохранить значение по умолчанию \"") + defaultType.toLower() +
         QStringLiteral("\", \"Нет\" - отменить сохранение.");
}

QString ShortAddressType(const QString& word, int level) { return ShortType(address::aTipAO(), word, level); }

QString ShortAddressTypeXml(const QString& word, int level) {
  return ShortType(address::aTipAOXML(), word, level);
}

QString NormalizeAddressElement(const QString& text, int level) {
  return Normalize(address::aTipAO(), text, level, nullptr);
}

QString NormalizeAddressElementXml(const QString& text, int level) {
  return Normalize(address::aTipAOXML(), text, level, [level](bool oneWord, const QString& defaultType) {
    return platform::Ui::question(DefaultTypeQuestion(oneWord, level, defaultType)) == platform::MsgAnswer::Yes;
  });
}

QString MoveAddressTypeFirst(const QString& text, bool cut) {
  const qsizetype p = text.lastIndexOf(u' ') + 1;  // counted from 1; 0: no blank
  if (p == 0) return text;
  if (cut) return text.left(p);
  return text.mid(p) + u' ' + text.left(p);
}

}  // namespace Module1
