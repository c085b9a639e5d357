/*
 * Turns a coded address into the XML element Location and finds two-digit region codes from region
 * names. BuildLocationXml parses a fixed template whose sixteen children stand at the positions of
 * the Child enum. It splits the coded address, maps its parts to those children through kOrder,
 * fills each child that has a value and removes each empty one. House levels go through
 * FillHouseLevel and name levels through FillNameLevel, and both may ask the user a question. The
 * region goes through RegionCod, which asks when the name is empty or unknown, and any refusal
 * returns "Error!" at once.
 */
#include "address/location_element.h"

#include <QStringList>
#include <array>
#include <vector>

#include "address/address_normalize.h"
#include "address/address_types.h"
#include "address/coded_address.h"
#include "platform/ui.h"
#include "platform/xml.h"

namespace address {

namespace {

// Returned instead of XML when the user refuses a default; FillNameLevel also compares the result
// of the normalising against it.
const QString kRefused = QStringLiteral("Error!");

// One pair of the region table: the code is returned when the stem, lower-cased, occurs in the
// lower-cased name.
struct RegionStem {
  const char* code;
  const char* stem;
};

// Code and name stem; the first match wins, so a stem that lies inside a
// longer one stands after it ("Сахалин" before "Саха", "Коми-Перм" before
// "Коми" and "Перм"). The regions with codes above 89 come last.
constexpr RegionStem kRegions[] = {
    {"65", "Сахалин"}, {"01", "Адыгея"}, {"02", "Башкортостан"}, {"03", "Бурятия"},
    {"04", "Алтай респ"}, {"04", "респ Алтай"}, {"04", "Алтай республика"}, {"04", "республика Алтай"},
    {"05", "Дагестан"}, {"06", "Ингушетия"}, {"07", "Кабардино-Балкар"}, {"08", "Калмыкия"},
    {"09", "Карачаево-Черкес"}, {"10", "Карелия"}, {"12", "Марий Эл"}, {"13", "Мордовия"},
    {"14", "Саха"}, {"15", "Осетия"}, {"15", "Алания"}, {"16", "Татарстан"},
    {"17", "Тыва"}, {"18", "Удмурт"}, {"19", "Хакасия"}, {"20", "Чеч"},
    {"21", "Чуваш"}, {"22", "Алтай"}, {"23", "Краснодар"}, {"24", "Красноярск"},
    {"25", "Приморск"}, {"26", "Ставрополь"}, {"27", "Хабаровск"}, {"28", "Амурск"},
    {"29", "Архангельск"}, {"30", "Астрахан"}, {"31", "Белгород"}, {"32", "Брянск"},
    {"33", "Владимир"}, {"34", "Волгоград"}, {"35", "Вологод"}, {"36", "Воронеж"},
    {"37", "Иванов"}, {"38", "Иркутск"}, {"39", "Калининград"}, {"40", "Калуж"},
    {"41", "Камчат"}, {"42", "Кемеров"}, {"43", "Киров"}, {"44", "Костром"},
    {"45", "Курган"}, {"46", "Курск"}, {"47", "Ленинград"}, {"48", "Липецк"},
    {"49", "Магадан"}, {"50", "Москов"}, {"51", "Мурманск"}, {"52", "Нижегород"},
    {"53", "Новгород"}, {"54", "Новосибирск"}, {"56", "Оренбург"}, {"57", "Орлов"},
    {"58", "Пензен"}, {"60", "Псков"}, {"61", "Ростов"}, {"62", "Рязан"},
    {"63", "Самар"}, {"64", "Саратов"}, {"66", "Свердловск"}, {"67", "Смоленск"},
    {"68", "Тамбов"}, {"69", "Твер"}, {"70", "Томск"}, {"71", "Тульск"},
    {"72", "Тюмен"}, {"73", "Ульянов"}, {"74", "Челябинск"}, {"75", "Забайкал"},
    {"76", "Ярослав"}, {"77", "Москва"}, {"78", "Петербург"}, {"79", "Еврей"},
    {"80", "Агинск"}, {"81", "Коми-Перм"}, {"82", "Корякск"}, {"84", "Таймыр"},
    {"85", "Усть-Ордын"}, {"86", "Ханты-Манс"}, {"87", "Чукот"}, {"88", "Эвенк"},
    {"89", "Ямало-Ненецк"}, {"14", "Якутия"}, {"55", "Омск"}, {"84", "Долгано-Ненецк"},
    {"83", "Ненецк"}, {"86", "Югра"}, {"11", "Коми"}, {"59", "Перм"},
    {"90", "Запорож"}, {"91", "Крым"}, {"92", "Севастопол"}, {"93", "Донецк"},
    {"94", "Луганск"}, {"95", "Херсон"},
};

// A part is empty when, after TrimBlanks, it is nothing or a lone "-"; BuildLocationXml removes
// the child of such a part.
bool IsEmptyPart(const QString& part) {
  const QString t = TrimBlanks(part);
  return t.isEmpty() || t == QLatin1String("-");
}

// Builds the Yes/No question: the lead, then that Yes keeps the value keep and No cancels the
// saving; RegionCod passes a fallback code with its meaning as keep.
QString QuestionText(const QString& lead, const QString& keep) {
  return lead + QStringLiteral(" \"Да\" - сохранить значение - \"") + keep +
         QStringLiteral("\", \"Нет\" - отменить сохранение.");
}

// Children of the template by position.
enum Child : int {
  // The positions must follow the child order of kTemplate, because BuildLocationXml indexes
  // childElements() by them and gives up unless there are exactly kChildren (16).
  kCodeOkato = 0, kCodeKladr, kPostalCode, kRegion, kDistrict, kCity, kUrbanDistrict, kSovietVillage,
  kLocality, kStreet, kLevel1, kLevel2, kLevel3, kApartment, kOther, kNote, kChildren
};

// Declared UTF-8 so that the element serialises its Cyrillic attributes as
// they are, not as character references.
const char kTemplate[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Location><Code_OKATO/><Code_KLADR/><Postal_Code/><Region/><District Name=\"\" Type=\"\"/>"
    "<City Name=\"\" Type=\"\"/><Urban_District Name=\"\" Type=\"\"/><Soviet_Village Name=\"\" Type=\"\"/>"
    "<Locality Name=\"\" Type=\"\"/><Street Name=\"\" Type=\"\"/><Level1 Type=\"д\" Value=\"\"/>"
    "<Level2 Type=\"корп\" Value=\"\"/><Level3 Type=\"строен\" Value=\"\"/><Apartment Type=\"кв\" Value=\"\"/>"
    "<Other/><Note/></Location>";

// The house levels: Type from the last word when it is an allowed
// abbreviation, the default otherwise; Value the rest. false: refused.
bool FillHouseLevel(platform::xml::Node child, QString item, int level) {
  const QString defaultType = DefaultAddressType(aTipAOXML(), level).toLower();
  QStringList words = item.split(u' ', Qt::SkipEmptyParts);
  // The default type is written first, so it stays whenever no last word matches an allowed
  // abbreviation.
  child.setAttribute(QStringLiteral("Type"), defaultType);
  // With one word or none there is no type to look for, so the user is asked whether the default
  // may stand; for example, a Level2 item "12" keeps Value "12" only after Yes. Two or more words
  // with no matching abbreviation keep the default and ask nothing.
  if (words.size() <= 1) {
    if (platform::Ui::question(Module1::DefaultTypeQuestion(true, level, defaultType)) != platform::MsgAnswer::Yes)
      return false;
  } else {
    const QString last = words.last().toLower();
    // Abbreviations are compared lower-cased but written as they are listed; for example, if
    // "корп" is allowed at the level, "5 корп" gives Type "корп" and Value "5".
    for (const AddressType& type : TypesOfLevel(aTipAOXML(), level)) {
      if (type.abbreviation.toLower() != last) continue;
      child.setAttribute(QStringLiteral("Type"), type.abbreviation);
      words.removeLast();
      item = words.join(u' ');
      break;
    }
  }
  child.setAttribute(QStringLiteral("Value"), TrimBlanks(item));
  return true;
}

// The name levels: name and type through the normalising with a question.
bool FillNameLevel(platform::xml::Node child, const QString& item, int level) {
  const QString normal = Module1::NormalizeAddressElementXml(item, level);
  // "Error!" means the user refused, and the whole element is abandoned.
  if (normal == kRefused) return false;
  QStringList words = normal.split(u' ', Qt::SkipEmptyParts);
  // The last word, lower-cased, is the type, and the words before it are the name; a normalised
  // "Ленина ул" gives Type "ул" and Name "Ленина". An empty result leaves both attributes empty.
  const QString type = words.isEmpty() ? QString() : words.takeLast().toLower();
  child.setAttribute(QStringLiteral("Type"), type);
  child.setAttribute(QStringLiteral("Name"), TrimBlanks(words.join(u' ')));
  return true;
}

}  // namespace

QString FindRegionCode(const QString& region) {
  const QString name = region.toLower();
  // Pairs are tried in table order. For example, "республика саха (якутия)" passes "сахалин" and
  // stops at "саха" with 14. A name equal to a code, such as "77", also matches; all stems are
  // letters, so it is found at the first pair of that code.
  for (const RegionStem& pair : kRegions) {
    const QString code = QString::fromUtf8(pair.code);
    if (code == name || name.contains(QString::fromUtf8(pair.stem).toLower())) return code;
  }
  return QString();
}

QString RegionCodeOrDefault(const QString& region) {
  const QString name = region.toLower();
  if (name.isEmpty() || name == QLatin1String("-")) return QStringLiteral("99");
  const QString code = FindRegionCode(name);
  return code.isEmpty() ? QStringLiteral("98") : code;
}

QString RegionCod(QString& region) {
  // The caller's variable is lower-cased in place, whether a code is found or the user refuses.
  region = region.toLower();
  if (region.isEmpty() || region == QLatin1String("-")) {
    const QString q = QuestionText(QStringLiteral("Значение в поле \"Регион\" отсутствует."),
                                   QStringLiteral("99 - значение отсутствует"));
    return platform::Ui::question(q) == platform::MsgAnswer::Yes ? QStringLiteral("99") : kRefused;
  }
  const QString code = FindRegionCode(region);
  if (!code.isEmpty()) return code;
  const QString q =
      QuestionText(QStringLiteral("Значение в поле \"Регион\" не соответствует ни одному из списка."),
                   QStringLiteral("98 - неопределено"));
  return platform::Ui::question(q) == platform::MsgAnswer::Yes ? QStringLiteral("98") : kRefused;
}

QString BuildLocationXml(const QString& codedAddress) {
  using platform::xml::Node;
  // The template is parsed again on each call, so removals from an earlier call never carry over.
  platform::xml::Document doc = platform::xml::Document::parseText(QString::fromUtf8(kTemplate));
  Node root = doc.root();
  // A template that fails to parse, or that has the wrong number of children, yields "".
  if (!root) return QString();
  std::vector<Node> child = root.childElements();
  if (child.size() != kChildren) return QString();
  QStringList parts = SplitCodedAddress(codedAddress);
  // An address of eleven parts (codes and elements, no free texts) is read as
  // one with its free texts empty.
  if (parts.size() == 11)
    while (parts.size() < kCodedAddressParts) parts.append(QString());

  // Fewer than fifteen parts are not mapped. Every coded child is removed, only Other and Note
  // stay, and Other takes the parts joined again with commas; parts "a", "b", "c" give Other
  // "a,b,c".
  if (parts.size() < 15) {
    for (int pos = kApartment; pos >= kCodeOkato; --pos) root.removeChild(child[pos]);
    const QString joined = parts.join(u',');
    if (!joined.isEmpty()) child[kOther].setText(joined);
  } else {
    // Exactly fifteen parts carry no Other text, so that child is removed.
    if (parts.size() == 15) root.removeChild(child[kOther]);
    if (IsEmptyPart(parts[kPartNote])) root.removeChild(child[kNote]);
    else child[kNote].setText(TrimBlanks(parts[kPartNote]));
    if (parts.size() >= 16) {
      if (IsEmptyPart(parts[kPartOther])) root.removeChild(child[kOther]);
      else child[kOther].setText(TrimBlanks(parts[kPartOther]));
    }
    // The parts in the order of the children.
    constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 12, 13, 6, 7, 8, 9, 11, 10};
    // item[k] is the part for child k; for example, Urban_District (6) takes part 12,
    // Soviet_Village (7) part 13, Level3 (12) part 11 and Apartment (13) part 10.
    std::array<QString, std::size(kOrder)> item;
    for (size_t k = 0; k < item.size(); ++k) item[k] = TrimBlanks(parts[kOrder[k]]);

    // Children are filled from Apartment back to District, so the questions come in that order and
    // the first refusal ends the build with no later question. Levels are pos - 3: house levels 7
    // to 10, name levels 1 to 6.
    for (int pos = kApartment; pos >= kLevel1; --pos) {
      if (IsEmptyPart(item[pos])) root.removeChild(child[pos]);
      else if (!FillHouseLevel(child[pos], item[pos], pos - 3)) return kRefused;
    }
    for (int pos = kStreet; pos >= kDistrict; --pos) {
      if (IsEmptyPart(item[pos])) root.removeChild(child[pos]);
      else if (!FillNameLevel(child[pos], item[pos], pos - 3)) return kRefused;
    }
    // Region is never removed. An empty one is passed as "" so that RegionCod asks about "99", and
    // the child's text becomes the code, not the name.
    QString region = IsEmptyPart(item[kRegion]) ? QString() : item[kRegion];
    const QString code = RegionCod(region);
    if (code == kRefused) return kRefused;
    child[kRegion].setText(code);
    std::swap(item[0], item[1]);  // position 0 takes the OKATO code, 1 the KLADR code
    // The postal code and the two codes are written as they stand, with no checks.
    for (int pos = kPostalCode; pos >= kCodeOkato; --pos) {
      if (IsEmptyPart(item[pos])) root.removeChild(child[pos]);
      else child[pos].setText(item[pos]);
    }
  }
  return root.childElements().empty() ? QString() : root.toXml();
}

}  // namespace address
