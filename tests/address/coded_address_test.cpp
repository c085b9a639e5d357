/*
 * Tests the coded address, a single text of 17 parts separated by apostrophes, in both directions.
 * ComposeCodedAddress and ComposeReadableAddress build the code and the readable text from the
 * dialog's boxes. BoxesFromCodedAddress fills the boxes back according to the dialog mode. The
 * part order differs from the box order: the code, OKATO and index come first; then region,
 * district, city, locality, street, house, korpus and flat; then building, urban district and
 * village council; then the note, "Иное" and the association name or OKTMO. ApplyAddressOk and
 * ApplyAddressCancel record what the dialog's OK and Cancel leave in an AddressExchange.
 * AddressWithoutCodes, HasAddressCodes, DescribesReadable and CodedAddressFor decide whether codes
 * still fit a readable text.
 */
#include <gtest/gtest.h>

#include "address/address_exchange.h"
#include "address/coded_address.h"
#include "engine/address_twin.h"

using namespace address;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

// The worked example: Тульская обл, Тула г, Ленина ул, 5 д, index 300000.
AddressBoxes TulaBoxes() {
  // Only the index, region, city, street and house are set. Every other box stays empty, which
  // gives the runs of empty parts in the expected code.
  AddressBoxes b;
  b.Index1 = QStringLiteral("300000");
  b.Com[0] = QStringLiteral("Тульская обл");
  b.Com[2] = QStringLiteral("Тула г");
  b.Com[6] = QStringLiteral("Ленина ул");
  b.Com[7] = QStringLiteral("5 д");
  return b;
}

TEST(CodedAddress, ComposesTheWorkedExample) {
  // Parts 1 and 2 (the codes) are empty, part 3 is the index, part 4 is the region, part 6 the
  // city, part 8 the street and part 9 the house. The readable text leaves out the index and puts
  // ", " after every non-empty element, the last one included.
  EXPECT_EQ(S(ComposeCodedAddress(TulaBoxes(), kModeFullAddress)),
            S(QStringLiteral("''300000'Тульская обл''Тула г''Ленина ул'5 д''''''''")));
  EXPECT_EQ(S(ComposeReadableAddress(TulaBoxes())), S(QStringLiteral("Тульская обл, Тула г, Ленина ул, 5 д, ")));
}

// ---- composing: one change to the boxes, the expected coded and readable texts ----

struct ComposeCase {
  const char* name;
  void (*fill)(AddressBoxes&);
  int mode;
  QString coded;
  QString readable;
};
void PrintTo(const ComposeCase& c, std::ostream* os) { *os << c.name; }

class ComposeTest : public ::testing::TestWithParam<ComposeCase> {};

// Each case changes an empty set of boxes through its fill function, so the expected texts show
// only the effect of that change.
TEST_P(ComposeTest, GivesBothTexts) {
  AddressBoxes boxes;
  GetParam().fill(boxes);
  const QString coded = ComposeCodedAddress(boxes, GetParam().mode);
  EXPECT_EQ(S(coded), S(GetParam().coded));
  // However the values look, the code always has 16 separators. An apostrophe inside a value
  // becomes a double quote, so it can never add a part.
  EXPECT_EQ(coded.count(u'\''), 16);
  EXPECT_EQ(S(ComposeReadableAddress(boxes)), S(GetParam().readable));
}

// Boxes holding only blanks count as empty in both texts. In the code, trailing blanks are trimmed
// and line breaks are kept as typed. The building, urban district and village council come after
// the flat. Mode 0 writes the association name into the last part, and modes 1 and 2 write the
// OKTMO (txt3) there instead. The readable text always names the association.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeTest,
    ::testing::Values(
        ComposeCase{"empty", [](AddressBoxes&) {}, 0, QStringLiteral("''''''''''''''''"), QString()},
        ComposeCase{"blanks only count as empty", [](AddressBoxes& b) { b.Com[6] = "   "; b.Note = "  \r\n  "; }, 0,
                    QStringLiteral("''''''''''''''''"), QString()},
        ComposeCase{"trailing blanks trimmed in the code, kept in the text",
                    [](AddressBoxes& b) { b.Com[2] = QStringLiteral("Тула г  "); }, 0,
                    QStringLiteral("'''''Тула г'''''''''''"), QStringLiteral("Тула г  , ")},
        ComposeCase{"apostrophe of a free text becomes a double quote",
                    [](AddressBoxes& b) { b.Other = QStringLiteral("дом 'Б'"); }, 0,
                    QStringLiteral("'''''''''''''''дом \"Б\"'"), QStringLiteral("дом 'Б', ")},
        ComposeCase{"apostrophe of an element cannot split the address",
                    [](AddressBoxes& b) { b.Com[6] = QStringLiteral("Д'Артаньяна ул"); b.Com[7] = "5 д"; }, 0,
                    QStringLiteral("'''''''Д\"Артаньяна ул'5 д''''''''"),
                    QStringLiteral("Д'Артаньяна ул, 5 д, ")},
        ComposeCase{"apostrophe of a code cannot split the address",
                    [](AddressBoxes& b) { b.Txt2 = QStringLiteral("71'000"); }, 0,
                    QStringLiteral("71\"000''''''''''''''''"), QString()},
        ComposeCase{"two-line free text keeps its line break",
                    [](AddressBoxes& b) { b.Note = QStringLiteral("первая\r\nвторая"); }, 0,
                    QStringLiteral("''''''''''''''первая\r\nвторая''"), QStringLiteral("первая\r\nвторая, ")},
        ComposeCase{"blank between two line breaks is present",
                    [](AddressBoxes& b) { b.Note = QStringLiteral("\r\n \r\n"); }, 0,
                    QStringLiteral("''''''''''''''\r\n \r\n''"), QStringLiteral("\r\n \r\n, ")},
        ComposeCase{"apartment before building, urban district after the house parts",
                    [](AddressBoxes& b) {
                      b.Com[3] = "ГР"; b.Com[4] = "СС"; b.Com[8] = "К"; b.Com[9] = "С"; b.Com[10] = "КВ";
                    }, 0,
                    QStringLiteral("'''''''''К'КВ'С'ГР'СС'''"), QStringLiteral("ГР, СС, К, С, КВ, ")},
        ComposeCase{"mode 0 takes the association name",
                    [](AddressBoxes& b) { b.Name_Cons = "СНТ"; b.txt3 = "123"; }, 0,
                    QStringLiteral("''''''''''''''''СНТ"), QStringLiteral("СНТ, ")},
        ComposeCase{"mode 1 takes the OKTMO, the text still the association",
                    [](AddressBoxes& b) { b.Name_Cons = "СНТ"; b.txt3 = "123"; }, 1,
                    QStringLiteral("''''''''''''''''123"), QStringLiteral("СНТ, ")},
        ComposeCase{"mode 2 takes the OKTMO", [](AddressBoxes& b) { b.txt3 = "45"; }, 2,
                    QStringLiteral("''''''''''''''''45"), QString()},
        ComposeCase{"free texts follow the elements: other, note, association",
                    [](AddressBoxes& b) { b.Com[0] = "Р"; b.Note = "Н"; b.Other = "И"; b.Name_Cons = "А"; }, 0,
                    QStringLiteral("'''Р'''''''''''Н'И'А"), QStringLiteral("Р, И, Н, А, ")}));

// ---- reading into the boxes, by mode ----

struct ReadCase {
  const char* name;
  QString coded;
  int mode;
  void (*expect)(AddressBoxes&);
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A full code in mode order. The blanks around the first two parts test that reading trims them.
const QString kFull =
    QStringLiteral("7100000100000040000 ' 45 '300000'Тульская обл'Р'Тула г'НП'Ленина ул'5 д'К'КВ'С'ГР'СС'Н'И'А");

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, FillsTheBoxes) {
  AddressBoxes expected;
  GetParam().expect(expected);
  // The whole AddressBoxes is compared at once. The message prints the three boxes that most often
  // differ between modes.
  const AddressBoxes got = BoxesFromCodedAddress(GetParam().coded, GetParam().mode);
  EXPECT_EQ(got, expected) << "txt3=" << S(got.txt3) << " Other=" << S(got.Other) << " street=" << S(got.Com[6]);
}

// The boxes kFull gives in mode 0. The building and flat land in Com[9] and Com[10], even though
// their parts stand in the opposite order.
void FullBoxes(AddressBoxes& b) {
  b.Txt2 = "7100000100000040000"; b.Txt1 = "45"; b.Index1 = "300000";
  b.Com = {"Тульская обл", "Р", "Тула г", "ГР", "СС", "НП", "Ленина ул", "5 д", "К", "С", "КВ"};
  b.Note = "Н"; b.Other = "И"; b.Name_Cons = "А";
}

// Mode 1 also copies the last part into txt3. Mode 2 takes the last part only as txt3 and leaves
// the street, the house parts and the free texts empty. A shorter text fills the leading parts and
// leaves the rest empty: 15 parts end with the note, and 11 parts end with the flat. Parts after
// the 17th are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTest,
    ::testing::Values(
        ReadCase{"empty", QString(), 0, [](AddressBoxes&) {}},
        ReadCase{"17 parts, mode 0", kFull, 0, FullBoxes},
        ReadCase{"17 parts, mode 1 fills the OKTMO too", kFull, 1,
                 [](AddressBoxes& b) { FullBoxes(b); b.txt3 = "А"; }},
        ReadCase{"17 parts, mode 2 leaves street, house parts and free texts", kFull, 2,
                 [](AddressBoxes& b) {
                   FullBoxes(b);
                   // Levels 6 to 10 are the street and the house parts, which the short form
                   // without a street does not read.
                   for (int i : {6, 7, 8, 9, 10}) b.Com[static_cast<size_t>(i)].clear();
                   b.Note.clear(); b.Other.clear(); b.Name_Cons.clear(); b.txt3 = "А";
                 }},
        ReadCase{"15 parts reach the urban district and village council",
                 QStringLiteral("''''''''''''ГР'СС'Н"), 1,
                 [](AddressBoxes& b) { b.Com[3] = "ГР"; b.Com[4] = "СС"; b.Note = "Н"; }},
        ReadCase{"11 parts", QStringLiteral("K'O'I'Р'Д'Г'НП'У'5 д'К'КВ"), 0,
                 [](AddressBoxes& b) {
                   b.Txt2 = "K"; b.Txt1 = "O"; b.Index1 = "I";
                   b.Com = {"Р", "Д", "Г", "", "", "НП", "У", "5 д", "К", "", "КВ"};
                 }},
        ReadCase{"surplus parts ignored", kFull + QStringLiteral("'лишнее'ещё"), 0, FullBoxes}));

TEST(CodedAddress, ParseThenTextKeepsEveryPartInPlace) {
  // Parse splits and trims the parts. They are then read by name, such as kPartStreet, so the test
  // does not depend on their positions.
  const CodedAddress a = CodedAddress::Parse(kFull);
  EXPECT_EQ(S(a[kPartStreet]), "Ленина ул");
  EXPECT_EQ(S(a[kPartOkatoCode]), "45");
  // Parsing the written text again gives the same text, so one round trip is stable.
  EXPECT_EQ(S(CodedAddress::Parse(a.ToText()).ToText()), S(a.ToText()));
  CodedAddress b;
  b[kPartHouse] = QStringLiteral("5'а");
  // An apostrophe set directly into a part is written as a double quote. Otherwise it would split
  // the part in two.
  EXPECT_EQ(S(CodedAddress::Parse(b.ToText())[kPartHouse]), "5\"а");
  // A text of only a blank separator parses to an empty address, because the parts are trimmed.
  EXPECT_TRUE(CodedAddress::Parse(QStringLiteral(" ' ")).isEmpty());
}

// ---- what OK and Cancel leave in the exchange ----

TEST(AddressExchange, OkFromTheMainWindowWritesBothCells) {
  // The owner differs from the caller by blanks and an asterisk, yet it still counts as the
  // caller. That is why the visible text is written as well.
  AddressExchange x;
  x.isOwner = QStringLiteral("  Verizad*:  реестр ");
  x.sAdresTxt = x.sAdresKod = QStringLiteral("старое");
  ApplyAddressOk(x, TulaBoxes(), QStringLiteral("Verizad : реестр"));
  // -1 marks OK. The visible text drops the readable text's trailing ", ", which sAdresTxtAll
  // keeps. The code cell, sAdresRez and sDialRez all receive the same code.
  EXPECT_EQ(x.bDialOK, -1);
  EXPECT_EQ(S(x.sAdresTxt), S(QStringLiteral("Тульская обл, Тула г, Ленина ул, 5 д")));
  EXPECT_EQ(S(x.sAdresKod), S(x.sAdresRez));
  EXPECT_EQ(S(x.sDialRez), S(x.sAdresRez));
  EXPECT_EQ(S(x.sAdresTxtAll), S(QStringLiteral("Тульская обл, Тула г, Ленина ул, 5 д, ")));
}

// The owner differs from the caller here, so only the code cell is written and the visible text
// stays as it was.
TEST(AddressExchange, OkFromAnotherWindowKeepsTheVisibleText) {
  AddressExchange x;
  x.isOwner = QStringLiteral("Запись");
  x.sAdresTxt = QStringLiteral("старое");
  ApplyAddressOk(x, TulaBoxes(), QStringLiteral("Verizad"));
  EXPECT_EQ(S(x.sAdresTxt), "старое");
  EXPECT_EQ(S(x.sAdresKod), S(x.sAdresRez));
}

// An empty address still writes its code of 16 separators, and it empties the visible text.
TEST(AddressExchange, OkOfAnEmptyAddressEmptiesTheVisibleText) {
  AddressExchange x;
  x.sAdresTxt = QStringLiteral("старое");
  ApplyAddressOk(x, AddressBoxes{}, QString());
  EXPECT_EQ(S(x.sAdresTxt), "");
  EXPECT_EQ(S(x.sAdresKod), "''''''''''''''''");
}

// Modes 1 and 2 leave both cells alone and set only sAdresRez.
TEST(AddressExchange, ShortFormsLeaveTheCellsAlone) {
  for (int mode : {1, 2}) {
    AddressExchange x;
    x.iRejimDial = mode;
    x.sAdresKod = x.sAdresTxt = QStringLiteral("старое");
    ApplyAddressOk(x, TulaBoxes(), QString());
    EXPECT_EQ(S(x.sAdresKod), "старое");
    EXPECT_EQ(S(x.sAdresTxt), "старое");
    EXPECT_FALSE(x.sAdresRez.isEmpty());
  }
}

// Cancel sets bDialOK to 0 but does not clear sAdresRez, so the result of an earlier OK survives.
TEST(AddressExchange, CancelKeepsTheResultOfAnEarlierOk) {
  AddressExchange x;
  ApplyAddressOk(x, TulaBoxes(), QString());
  const QString earlier = x.sAdresRez;
  ApplyAddressCancel(x);
  EXPECT_EQ(x.bDialOK, 0);
  EXPECT_EQ(S(x.sAdresRez), S(earlier));
}

// ---- an address kept as text without codes, and whether codes fit a text ----

// A readable address changed outside the address window keeps its text as
// the "Иное" part: the window opens on it and its OK gives both back unchanged.
TEST(AddressWithoutCodes, TheAddressWindowOpensOnItAndGivesItBack) {
  // A text without codes becomes part 16, "Иное": 15 separators before it and one after it make
  // the 17 parts.
  const QString text = QStringLiteral("Москва г, Тверская ул, 1");
  const QString coded = engine::AddressWithoutCodes(text);
  EXPECT_EQ(S(coded), S(QString(15, u'\'') + text + u'\''));
  EXPECT_EQ(SplitCodedAddress(coded).size(), kCodedAddressParts);
  const AddressBoxes boxes = BoxesFromCodedAddress(coded, kModeFullAddress);
  EXPECT_EQ(S(boxes.Other), S(text));
  AddressExchange x;
  x.isOwner = QStringLiteral("Верификатор");
  // OK is given the owner as the caller, so the visible text is written as well and can be
  // compared with the original text.
  ApplyAddressOk(x, boxes, x.isOwner);
  EXPECT_EQ(S(x.sAdresKod), S(coded));
  EXPECT_EQ(S(x.sAdresTxt), S(text));
  EXPECT_FALSE(HasAddressCodes(coded));
  EXPECT_TRUE(DescribesReadable(coded, text));
}

TEST(AddressWithoutCodes, OneLineOfOnePartOrNothing) {
  // A text of blanks only gives an empty code, not 17 empty parts. For a multi-line text, each
  // line break, CR LF included, becomes a single blank, the ends are trimmed, and the apostrophe
  // becomes a double quote.
  EXPECT_EQ(S(engine::AddressWithoutCodes(QStringLiteral("  "))), "");
  const QString coded = engine::AddressWithoutCodes(QStringLiteral(" ул. Д'Артаньяна,\r\nд 1\nкв 2 "));
  EXPECT_EQ(SplitCodedAddress(coded).size(), kCodedAddressParts);
  EXPECT_EQ(S(CodedAddress::Parse(coded)[kPartOther]), S(QStringLiteral("ул. Д\"Артаньяна, д 1 кв 2")));
}

TEST(DescribesReadable, CodesFitOnlyTheTextTheyWereChosenFor) {
  // The parts after the street are house 12, korpus 1 and flat "5а". The numbers of a readable
  // text are matched against these.
  const QString tula =
      QStringLiteral("7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12'1'5а''''''");
  struct Case {
    const char* readable;
    bool fits;
  };
  // Separators, blanks, letter case and a trailing dot do not matter. A missing part, numbers
  // split differently or two words run together make the codes not fit. An empty text never fits.
  const Case cases[] = {
      {"Тульская обл, Тула г, Ленина пр-кт, 12, 1, 5а", true},
      {"Тульская обл,  Тула г, Ленина пр-кт, 12, 1, 5А.", true},  // blanks, case and punctuation aside
      {"Тульская обл;Тула г.\u00a0Ленина пр - кт 12/1 5 а", true},  // other separators, a letter apart from its number
      {"Москва г, Тверская ул, 1", false},
      {"Тульская обл, Тула г, Ленина пр-кт, 12, 1", false},
      {"Тульская обл, Тула г, Ленина пр-кт, 1, 21, 5а", false},  // the same digits, other numbers
      {"Тульская обл, Тула г, Ленина пр-кт, 121, 5а", false},
      {"Тульская обл, Тула г, Ленинапр-кт, 12, 1, 5а", false},  // two words run together
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribesReadable(tula, QString::fromUtf8(c.readable)), c.fits) << c.readable;
  EXPECT_TRUE(HasAddressCodes(tula));
}

// A house and flat typed over the codes' own: "12, 5" and "1, 25" share their
// digits but are other numbers, and "1, 2" is not "12".
TEST(DescribesReadable, NumbersKeepTheirBoundaries) {
  // The flat code has house 12 and flat 5. The house code has house 12 alone.
  const QString flat = QStringLiteral(
      "7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12''5''''''");
  const QString house = QStringLiteral("7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12''''''''");
  struct Case {
    const QString* coded;
    const char* readable;
    bool fits;
  };
  // "1, 25" and "125" hold the digits of "12, 5" but are other numbers, so they do not fit. For
  // the house, "1, 2" and "1 2" are not "12".
  const Case cases[] = {
      {&flat, "Тульская обл, Тула г, Ленина пр-кт, 12, 5", true},
      {&flat, "тульская обл. тула г. ленина пр-кт 12 5", true},
      {&flat, "Тульская обл, Тула г, Ленина пр-кт, 1, 25", false},
      {&flat, "Тульская обл, Тула г, Ленина пр-кт, 125", false},
      {&house, "Тульская обл, Тула г, Ленина пр-кт, 12", true},
      {&house, "Тульская обл, Тула г, Ленина пр-кт, 1, 2", false},
      {&house, "Тульская обл, Тула г, Ленина пр-кт, 1 2", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DescribesReadable(*c.coded, QString::fromUtf8(c.readable)), c.fits) << c.readable;
}

// What stands for a readable text: its codes when they describe it, its
// text without codes when they do not or there are none; no text shown
// leaves the coded address as it is.
TEST(CodedAddressFor, CodesOnlyForTheTextTheyDescribe) {
  // This code ends at the flat without trailing separators. A short code is still read by
  // position.
  const QString flat = QStringLiteral(
      "7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12''5");
  const QString corrected = QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 1, 25");
  struct Case {
    QString coded;
    QString readable;
    QString want;
  };
  // Codes that fit the text are kept. A corrected text, or a missing or "-" code, gives the text
  // without codes. An empty or "-" readable text keeps the code unchanged.
  const Case cases[] = {
      {flat, QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 12, 5"), flat},
      {flat, corrected, engine::AddressWithoutCodes(corrected)},
      {QString(), corrected, engine::AddressWithoutCodes(corrected)},
      {QStringLiteral("-"), corrected, engine::AddressWithoutCodes(corrected)},
      {flat, QString(), flat},
      {flat, QStringLiteral("-"), flat},
  };
  for (const Case& c : cases) EXPECT_EQ(S(CodedAddressFor(c.coded, c.readable)), S(c.want)) << S(c.readable);
}

}  // namespace
