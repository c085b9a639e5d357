#pragma once
// The coded address: the one-line form in which an address is stored by its
// owner (a hidden grid cell, a record field), seventeen parts joined by
// apostrophes, and the readable text shown beside it. Both are composed from
// the boxes of the address dialog "Адрес"; the dialog's start reads a coded
// address back into the boxes.
#include <array>

#include <QString>
#include <QStringList>

namespace address {

// Positions of the parts of a CodedAddress, counted from 0.
enum CodedAddressPart : int {
  kPartKladrCode = 0,
  kPartOkatoCode = 1,
  kPartPostalIndex = 2,
  kPartRegion = 3,
  kPartDistrict = 4,
  kPartCity = 5,
  kPartLocality = 6,
  kPartStreet = 7,
  kPartHouse = 8,
  kPartBlock = 9,
  kPartApartment = 10,  // the apartment stands before the building
  kPartBuilding = 11,
  kPartUrbanDistrict = 12,
  kPartVillageCouncil = 13,
  kPartNote = 14,                // "Неформализованное описание"
  kPartOther = 15,               // "Иное"
  kPartAssociationOrOktmo = 16,  // mode 0: association name; modes 1 and 2: OKTMO
};
inline constexpr int kCodedAddressParts = 17;
inline constexpr QChar kCodedAddressSeparator = u'\'';

// Modes of the address dialog (iRejimDial).
enum AddressMode : int {
  kModeFullAddress = 0,
  kModeShortForm = 1,
  kModeShortWithoutStreet = 2,  // short form without street and house
};

// A coded address taken apart. Reading splits at every apostrophe (there is
// no quoting), trims each part and counts missing parts as empty; surplus
// parts are dropped.
struct CodedAddress {
  std::array<QString, kCodedAddressParts> parts{};

  static CodedAddress Parse(const QString& text);
  // The parts joined by apostrophes (sixteen of them). An apostrophe inside a
  // part would split it in two and shift every later part, so it is written
  // as a double quote, as the free texts always were.
  QString ToText() const;

  const QString& operator[](int part) const { return parts[static_cast<size_t>(part)]; }
  QString& operator[](int part) { return parts[static_cast<size_t>(part)]; }
  bool isEmpty() const;
};

// The fields of a coded address as they stand, neither trimmed nor padded:
// "" gives no field at all, "a'b" two.
QStringList SplitCodedAddress(const QString& text);

// A part of a coded address with its apostrophes made double quotes, so that
// it can never split the address.
QString EscapeAddressPart(const QString& text);

// The boxes of the address dialog whose texts the coded and the readable
// address are made of. Com[0] to Com[10] are the element combos by level:
// region, district, city, urban district, village council, locality, street,
// house, block, building, apartment.
struct AddressBoxes {
  QString Txt2;    // KLADR code
  QString Txt1;    // OKATO code
  QString Index1;  // postal index
  std::array<QString, 11> Com{};
  QString Note;       // free description
  QString Other;      // "Иное"
  QString Name_Cons;  // name of the association of citizens
  QString txt3;       // OKTMO of the short forms

  bool operator==(const AddressBoxes&) const = default;
};

// The CodedAddress that OK composes from the boxes; part 16 comes from txt3 in
// modes 1 and 2 and from Name_Cons otherwise.
QString ComposeCodedAddress(const AddressBoxes& boxes, int mode);

// The ReadableAddress: every present element as the box holds it, each
// followed by ", "; "" when nothing is present.
QString ComposeReadableAddress(const AddressBoxes& boxes);

// The boxes that the dialog's start fills from a coded address in a mode:
// mode 2 takes no street, house parts, note, "Иное" or association name;
// modes 1 and 2 fill txt3 from part 16 when the text has all seventeen parts.
AddressBoxes BoxesFromCodedAddress(const QString& text, int mode);

// Whether a coded address describes the readable address shown beside it:
// the readable text the address window composes from its parts has the same
// words and numbers, in the same order, as `readable` (letter case, blanks
// and punctuation between them aside; "12, 5" is not "1, 25"). A readable
// text changed outside the window (a paste into an old document) no longer
// matches the codes kept beside it.
bool DescribesReadable(const QString& coded, const QString& readable);

// The coded address that stands for the readable text shown beside it, for
// the export and for the address window to open on: coded when it describes
// the text (or no text is shown), else the text without codes as "Иное", so
// that codes chosen for another address never come back.
QString CodedAddressFor(const QString& coded, const QString& readable);

// Whether a coded address carries a KLADR or OKATO code.
bool HasAddressCodes(const QString& coded);

// A box's text with leading and trailing blanks (character 32 only) removed.
QString TrimBlanks(const QString& text);

}  // namespace address
