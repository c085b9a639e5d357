/*
 * Converts between the dialog's boxes and the apostrophe-joined coded address, and composes the
 * readable text. ComposeCodedAddress fills a CodedAddress whose ToText escapes and joins the
 * parts. BoxesFromCodedAddress splits and trims the fields back into boxes according to the mode.
 * DescribesReadable rebuilds the readable text from the codes and compares its sequence of words
 * and numbers with a shown text. CodedAddressFor uses that comparison to choose between the stored
 * codes and engine::AddressWithoutCodes.
 */
#include "address/coded_address.h"

#include "app/module1_text.h"
#include "engine/address_twin.h"

namespace address {

namespace {

// Trimmed, then every CR LF pair removed: what decides whether a free text
// is present.
QString Stripped(const QString& text) {
  QString s = TrimBlanks(text);
  // A free box that holds only line breaks and blanks strips to "" and so counts as absent.
  s.remove(QStringLiteral("\r\n"));
  return s;
}

// Parts 14 to 16: empty when the stripped text is empty, else the text with
// apostrophes made double quotes, trimmed; line breaks stay.
QString FreeTextPart(const QString& text) {
  // A text of "\r\n  " gives "" here. Any other text keeps its inner line breaks.
  if (Stripped(text).isEmpty()) return QString();
  return TrimBlanks(EscapeAddressPart(text));
}

}  // namespace

QString TrimBlanks(const QString& text) {
  // Only U+0020 is stripped; tabs and no-break spaces stay. An all-blank text meets begin == end
  // and gives "".
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin);
}

QString EscapeAddressPart(const QString& text) {
  QString s = text;
  s.replace(kCodedAddressSeparator, u'"');
  return s;
}

QStringList SplitCodedAddress(const QString& text) {
  // Without this check, split would give one empty field. Callers can then treat an empty input as
  // having no fields at all.
  if (text.isEmpty()) return {};
  return text.split(kCodedAddressSeparator);
}

CodedAddress CodedAddress::Parse(const QString& text) {
  CodedAddress address;
  const QStringList fields = SplitCodedAddress(text);
  // Fewer fields leave the later parts default-empty, and fields past the seventeenth are ignored.
  for (int i = 0; i < kCodedAddressParts && i < fields.size(); ++i) address[i] = TrimBlanks(fields[i]);
  return address;
}

QString CodedAddress::ToText() const {
  QString text;
  for (int i = 0; i < kCodedAddressParts; ++i) {
    // A separator goes before every part but the first: seventeen parts, sixteen apostrophes.
    if (i > 0) text += kCodedAddressSeparator;
    text += EscapeAddressPart(parts[static_cast<size_t>(i)]);
  }
  return text;
}

bool CodedAddress::isEmpty() const {
  for (const QString& part : parts)
    if (!part.isEmpty()) return false;
  return true;
}

QString ComposeCodedAddress(const AddressBoxes& boxes, int mode) {
  CodedAddress a;
  // Com indexes follow the dialog's levels, not the part order. Com[9] (building) goes to part 11,
  // Com[10] (apartment) to part 10, and Com[3] and Com[4] to parts 12 and 13.
  a[kPartKladrCode] = TrimBlanks(boxes.Txt2);
  a[kPartOkatoCode] = TrimBlanks(boxes.Txt1);
  a[kPartPostalIndex] = TrimBlanks(boxes.Index1);
  a[kPartRegion] = TrimBlanks(boxes.Com[0]);
  a[kPartDistrict] = TrimBlanks(boxes.Com[1]);
  a[kPartCity] = TrimBlanks(boxes.Com[2]);
  a[kPartLocality] = TrimBlanks(boxes.Com[5]);
  a[kPartStreet] = TrimBlanks(boxes.Com[6]);
  a[kPartHouse] = TrimBlanks(boxes.Com[7]);
  a[kPartBlock] = TrimBlanks(boxes.Com[8]);
  a[kPartApartment] = TrimBlanks(boxes.Com[10]);
  a[kPartBuilding] = TrimBlanks(boxes.Com[9]);
  a[kPartUrbanDistrict] = TrimBlanks(boxes.Com[3]);
  a[kPartVillageCouncil] = TrimBlanks(boxes.Com[4]);
  a[kPartNote] = FreeTextPart(boxes.Note);
  a[kPartOther] = FreeTextPart(boxes.Other);
  // Only part 16 depends on the mode: OKTMO in modes 1 and 2, the association name in mode 0.
  const bool shortForm = mode == kModeShortForm || mode == kModeShortWithoutStreet;
  a[kPartAssociationOrOktmo] = FreeTextPart(shortForm ? boxes.txt3 : boxes.Name_Cons);
  return a.ToText();
}

QString ComposeReadableAddress(const AddressBoxes& boxes) {
  static const QString kSeparator = QStringLiteral(", ");
  QString text;
  // Presence is judged on the trimmed text, but the element is appended untrimmed. Com[6] "ул
  // Ленина" and Com[7] "5" give "ул Ленина, 5, ".
  for (const QString& element : boxes.Com)
    if (!TrimBlanks(element).isEmpty()) text += element + kSeparator;
  // The free texts follow the elements in the order Other, Note, Name_Cons, which differs from the
  // order of their coded parts.
  for (const QString* free : {&boxes.Other, &boxes.Note, &boxes.Name_Cons})
    if (!Stripped(*free).isEmpty()) text += *free + kSeparator;
  return text;
}

AddressBoxes BoxesFromCodedAddress(const QString& text, int mode) {
  AddressBoxes boxes;
  const QStringList fields = SplitCodedAddress(text);
  // A part beyond the given fields reads as "".
  const auto field = [&](int i) { return i < fields.size() ? TrimBlanks(fields[i]) : QString(); };
  boxes.Txt2 = field(kPartKladrCode);
  boxes.Txt1 = field(kPartOkatoCode);
  boxes.Index1 = field(kPartPostalIndex);
  boxes.Com[0] = field(kPartRegion);
  boxes.Com[1] = field(kPartDistrict);
  boxes.Com[2] = field(kPartCity);
  boxes.Com[5] = field(kPartLocality);
  // Mode 2 leaves the street, house parts and free texts empty even when the coded address holds
  // them.
  if (mode != kModeShortWithoutStreet) {
    boxes.Com[6] = field(kPartStreet);
    boxes.Com[7] = field(kPartHouse);
    boxes.Com[8] = field(kPartBlock);
    boxes.Com[9] = field(kPartBuilding);
    boxes.Com[10] = field(kPartApartment);
    boxes.Note = field(kPartNote);
    boxes.Other = field(kPartOther);
    boxes.Name_Cons = field(kPartAssociationOrOktmo);
  }
  boxes.Com[3] = field(kPartUrbanDistrict);
  boxes.Com[4] = field(kPartVillageCouncil);
  // A text with fewer than seventeen fields leaves txt3 empty. In mode 1, part 16 also fills
  // Name_Cons above.
  if ((mode == kModeShortForm || mode == kModeShortWithoutStreet) && fields.size() >= kCodedAddressParts)
    boxes.txt3 = field(kPartAssociationOrOktmo);
  return boxes;
}

namespace {
// The words and numbers of a text, in lower case and in order. A run of
// letters and a run of digits are each one item, so "12, 5" and "1, 25" stay
// apart while blanks and punctuation between items do not count.
QStringList WordsAndNumbers(const QString& text) {
  QStringList items;
  QString item;
  bool digits = false;
  // A blank or punctuation mark ends the current item. A change between letter and digit ends it
  // too: "ул.Ленина5" gives "ул", "ленина", "5".
  for (const QChar ch : text) {
    const bool word = ch.isLetter(), number = ch.isNumber();
    if ((!word && !number) || (!item.isEmpty() && number != digits)) {
      if (!item.isEmpty()) items << item;
      item.clear();
    }
    if (!word && !number) continue;
    digits = number;
    item += ch.toLower();
  }
  if (!item.isEmpty()) items << item;
  return items;
}
}  // namespace

bool DescribesReadable(const QString& coded, const QString& readable) {
  // The codes are read back in mode 0 so that every part, free texts included, takes part in the
  // rebuilt readable text.
  return WordsAndNumbers(ComposeReadableAddress(BoxesFromCodedAddress(coded, kModeFullAddress))) ==
         WordsAndNumbers(readable);
}

QString CodedAddressFor(const QString& coded, const QString& readable) {
  // When Module1::IsEmptyOrDash accepts the readable text, the stored codes are kept as they are.
  if (Module1::IsEmptyOrDash(readable)) return coded;
  if (Module1::IsEmptyOrDash(coded) || !DescribesReadable(coded, readable)) return engine::AddressWithoutCodes(readable);
  return coded;
}

bool HasAddressCodes(const QString& coded) {
  const CodedAddress a = CodedAddress::Parse(coded);
  // Parse trims, so parts made only of blanks count as absent codes.
  return !a[kPartKladrCode].isEmpty() || !a[kPartOkatoCode].isEmpty();
}

}  // namespace address
