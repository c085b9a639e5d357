#include "app/cadastral_number.h"

#include <QStringList>

#include "app/module1_text.h"
#include "app/protocol.h"

namespace Module1 {

QString sRazdProt;

namespace {

struct KindNames {
  QString nominative;
  QString genitive;
  QString format;  // the format as the wrong-part wording names it
  QString found;   // what a value of this kind "was entered" as
};

// Names of the kinds 0..5; any other kind has empty names.
KindNames NamesOf(int kind) {
  switch (kind) {
    case kCadastralDistrict:
      return {QStringLiteral("кадастровый район"), QStringLiteral("кадастрового района"),
              QStringLiteral("кадастрового района ХХ:ХХ"), QStringLiteral("введен кадастровый район")};
    case kCadastralQuarter:
      return {QStringLiteral("кадастровый квартал"), QStringLiteral("кадастрового квартала"),
              QStringLiteral("кадастрового квартала ХХ:ХХ:ХХХХХХХ"), QStringLiteral("введен кадастровый квартал")};
    case kCadastralParcel:
      return {QStringLiteral("кадастровый номер земельного участка"),
              QStringLiteral("кадастрового номера земельного участка"),
              QStringLiteral("кадастрового номера земельного участка ХХ:ХХ:ХХХХХХХ:N"),
              QStringLiteral("введен кадастровый номер земельного участка")};
    case kCadastralFormed:
      return {QStringLiteral("обозначение образуемого земельного участка или части"),
              QStringLiteral("обозначения образуемого земельного участка или части"),
              QStringLiteral("ХХ:ХХ:ХХХХХХХ:N/Обозначение"),
              QStringLiteral("введено обозначение образуемого земельного участка или части")};
    case kCadastralObject:
      return {QStringLiteral("кадастровый номер объекта недвижимости"),
              QStringLiteral("кадастрового номера объекта недвижимости"), QStringLiteral("ХХ:ХХ:ХХХХХХХ:N:NОН"),
              QStringLiteral("введен кадастровый номер объекта недвижимости")};
    case kCadastralPremises:
      return {QStringLiteral("кадастровый номер помещения"), QStringLiteral("кадастрового номера помещения"),
              QStringLiteral("ХХ:ХХ:ХХХХХХХ:N:NОН:Nпом"), QStringLiteral("введен кадастровый номер помещения")};
    default:
      return {};
  }
}

bool IsCadastralChar(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u':' || c == u'/' || c == u'(' || c == u')';
}

// The colons a value of the kind has.
int ColonsOf(int kind) { return kind <= kCadastralFormed ? kind + 1 : kind; }

bool PartLengthFits(int part, qsizetype length) {
  switch (part) {
    case 0:
    case 1:
      return length == 2;
    case 2:
      return length >= 6 && length <= 7;
    case 3:
    case 4:
    case 5:
      return length >= 1;
    default:
      return false;  // no part from 6 on belongs to any kind
  }
}

// The opening of every wording up to the point where the two forms meet:
// for a field "…поле "caption" в разделе "section"," and for a cell
// "…таблица "table" в разделе "section". В поле "caption" строки row".
QString Opening(bool maybe, const QString& caption, int row, const QString& table) {
  const QString section = QStringLiteral(" в разделе ") + Quoted(sRazdProt);
  if (row == -1)
    return (maybe ? QStringLiteral("Возможно, некорректно заполнено поле ")
                  : QStringLiteral("Некорректно заполнено поле ")) +
           Quoted(caption) + section + u',';
  return (maybe ? QStringLiteral("Возможно, некорректно заполнена таблица ")
                : QStringLiteral("Некорректно заполнена таблица ")) +
         Quoted(table) + section + QStringLiteral(". В поле ") + Quoted(caption) + QStringLiteral(" строки ") +
         QString::number(row);
}

void WriteFinding(const QString& finding, bool error, bool saveFlag) {
  WriteProtocol(false, finding, kMessageFreeText, error ? 0 : 1, true, !saveFlag, QString(), false, saveFlag, false,
                -1, kProtocolFromFlags);
}

}  // namespace

QString KeepCadastralChars(const QString& text) {
  QString out;
  for (QChar c : text)
    if (IsCadastralChar(c)) out.append(c);
  return out;
}

QString GetCadastralFormatCode(const QString& value, int expectedKind) {
  const qsizetype colons = value.count(u':');
  if (colons == 0) return QStringLiteral("-1");
  if (colons == 1) {
    // Nothing of a number before the colon: a designation such as ":ЗУ1".
    const QString head = value.left(value.indexOf(u':'));
    if (KeepCadastralChars(head).isEmpty()) return QStringLiteral("3");
  }

  int kind = expectedKind;
  if (colons != ColonsOf(expectedKind)) kind = colons <= 4 ? static_cast<int>(colons) - 1 : static_cast<int>(colons);
  const QStringList parts = value.split(u':');
  if (kind == kCadastralObject && parts.value(4).toLower().contains(QStringLiteral("зу"))) kind = kCadastralFormed;
  QString code = QString::number(kind);

  // Every part is measured, the last one too: "61:02:0012345:" is no parcel number.
  const int lastPart = kind <= kCadastralFormed ? kind + 1 : kind;
  for (int part = 0; part <= lastPart; ++part) {
    if (part >= parts.size() || !PartLengthFits(part, parts[part].size())) return code + u'1';
  }
  return code;
}

QString CheckCadastralNumber(const QString& value, int expectedKind, const QString& caption, int row,
                             const QString& tableCaption, bool saveFlag, bool writeFlag, bool strictFlag) {
  const KindNames names = NamesOf(expectedKind);
  const QString code = GetCadastralFormatCode(value, expectedKind);
  const QString expectedCode = QString::number(expectedKind);

  QString finding;
  bool noColon = false;
  QString keep = value;
  if (code == QStringLiteral("-1")) {
    noColon = true;
    finding = Opening(false, caption, row, tableCaption) + QStringLiteral(" введено значение ") + Quoted(value) +
              QStringLiteral(", не соответствующее формату ") + names.genitive;
  } else {
    QString cleaned;
    if (code == QStringLiteral("3") || code == QStringLiteral("31")) {
      QString trimmed = value;
      while (trimmed.startsWith(u' ')) trimmed.remove(0, 1);
      while (trimmed.endsWith(u' ')) trimmed.chop(1);
      const qsizetype lastColon = trimmed.lastIndexOf(u':');
      cleaned = KeepCadastralChars(trimmed.left(lastColon + 1)) + trimmed.mid(lastColon + 1);
    } else {
      cleaned = KeepCadastralChars(value);
    }

    // A kind digit alone, or the kind (the colon count from six on) followed by "1".
    const bool wrongPart = code.size() >= 2;
    const int codeKind = wrongPart ? code.chopped(1).toInt() : code.toInt();
    const bool objectExpected = expectedKind == kCadastralObject || expectedKind == kCadastralPremises;
    // Any other form than the expected one is told, a parcel's number where an
    // object's or premises' number is expected included.
    if (code != expectedCode) {
      const KindNames entered = NamesOf(codeKind);
      QString found = entered.found;
      QString format = entered.format;
      if (codeKind > kCadastralPremises) {
        // Six or more colons: no kind has that many parts.
        found = QStringLiteral("введено значение с лишними частями");
        format = names.format;
      } else if (code == QStringLiteral("21") && objectExpected) {
        found = QStringLiteral("введен кадастровый номер ОН в формате номера земельного участка");
      }
      const QString opening = Opening(true, caption, row, tableCaption);
      if (wrongPart)
        finding = opening + u' ' + found + QStringLiteral(", при этом значение ") + Quoted(cleaned) +
                  QStringLiteral(" не соответствует формату ") + format + QStringLiteral(". Требуется: ") +
                  names.nominative;
      else
        finding = opening + u' ' + found + u' ' + Quoted(cleaned) + QStringLiteral(". Требуется: ") +
                  names.nominative;
      keep = cleaned;
    }

    if (cleaned != value && writeFlag) {
      // Told at once and as a warning whatever the strict flag, before the
      // finding of the format; it names the value that is really kept.
      const QString characters =
          Opening(true, caption, row, tableCaption) + QStringLiteral(" введено значение ") + Quoted(value) +
          QStringLiteral(", где найдены символы, не являющиеся цифрами или знаком ") + Quoted(QStringLiteral(":")) +
          QStringLiteral(". Сохраненное значение: ") + keep;
      WriteFinding(characters, false, saveFlag);
    }
  }

  if (finding.isEmpty()) return keep;
  if (expectedKind == kCadastralObject)
    finding += QStringLiteral(
        ". Кадастровый номер объекта недвижимости, расположенного на ЗУ, должен быть актуальным номером здания, "
        "сооружения или объекта незавершенного строительства. Условные номера, номера, содержащие буквы, номера "
        "помещений (например, квартир) не следует указывать в XML-документе. Эти номера можно указать в "
        "заключении кадастрового инженера");
  if (writeFlag) {
    if (strictFlag) finding.replace(QStringLiteral("Возможно, н"), QStringLiteral("Н"));
    WriteFinding(finding, strictFlag || noColon, saveFlag);
  }
  return keep;
}

}  // namespace Module1
