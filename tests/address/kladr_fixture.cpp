/*
 * Builds small classifier DBF files with shapelib for the address tests. Static field layouts fix
 * the columns of the three files, and the row helpers fill the columns a test does not care about.
 * WriteDbf writes one file, encoding each value in code page 1251 or 866 according to the header
 * mark. WriteSample writes a fixed three-file sample, and ImportSample writes it and runs the real
 * import into a store.
 */
#include "kladr_fixture.h"

#include <shapefil.h>

#include <QDir>
#include <QFile>
#include <QHash>

#include "address/kladr_import.h"
#include "platform/ansi_text.h"

namespace kladr_fixture {

namespace {

// Builds the reverse of address::DecodeCp866 once, by decoding each byte 0x80 to 0xFF and mapping
// the character back to that byte; if two bytes decode to one character the later byte wins.
QByteArray EncodeCp866(const QString& text) {
  static const QHash<QChar, char> table = [] {
    QHash<QChar, char> t;
    for (int b = 0x80; b < 0x100; ++b) {
      const char byte = static_cast<char>(b);
      t.insert(address::DecodeCp866(QByteArray(1, byte)).at(0), byte);
    }
    return t;
  }();
  QByteArray bytes;
  // ASCII passes through unchanged, and a character with no code page 866 byte becomes '?'.
  for (QChar c : text) bytes += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : table.value(c, '?');
  return bytes;
}

}  // namespace

// Column names and widths in file order; the row helpers below must list their values in this
// order.
const std::vector<Field>& KladrFields() {
  static const std::vector<Field> f = {{"NAME", 40}, {"SOCR", 10}, {"CODE", 13}, {"INDEX", 6},
                                       {"GNINMB", 4}, {"UNO", 4},  {"OCATD", 11}, {"STATUS", 1}};
  return f;
}
const std::vector<Field>& StreetFields() {
  static const std::vector<Field> f = {{"NAME", 40}, {"SOCR", 10}, {"CODE", 17}, {"INDEX", 6},
                                       {"GNINMB", 4}, {"UNO", 4},  {"OCATD", 11}};
  return f;
}
const std::vector<Field>& DomaFields() {
  static const std::vector<Field> f = {{"NAME", 40}, {"KORP", 10}, {"SOCR", 10}, {"CODE", 19},
                                       {"INDEX", 6}, {"GNINMB", 4}, {"UNO", 4},  {"OCATD", 11}};
  return f;
}

// Any old file is removed first. The mark is passed to shapelib as "LDID/" followed by the decimal
// number, e.g. 0x65 gives "LDID/101".
bool WriteDbf(const QString& path, const std::vector<Field>& fields, const Rows& rows, int codePageMark) {
  QFile::remove(path);
  const QByteArray mark = "LDID/" + QByteArray::number(codePageMark);
  DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), mark.constData());
  if (!dbf) return false;
  // Only these two marks select code page 1251; every other mark, including the default 0x65,
  // writes code page 866 bytes.
  const bool windows = codePageMark == 0x57 || codePageMark == 0xC9;
  bool ok = true;
  // DBFAddField returns the new field index, or a negative value on failure; after the first
  // failure no more fields are added.
  for (const Field& f : fields) ok = ok && DBFAddField(dbf, f.name, FTString, f.width, 0) >= 0;
  for (int r = 0; ok && r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; ok && c < static_cast<int>(fields.size()); ++c) {
      // A short row is padded with empty values, and values beyond the declared fields are
      // ignored.
      const QString value = c < rows[static_cast<size_t>(r)].size() ? rows[static_cast<size_t>(r)][c] : QString();
      const QByteArray bytes = windows ? platform::encodeAnsi(value) : EncodeCp866(value);
      ok = DBFWriteStringAttribute(dbf, r, c, bytes.constData()) != 0;
    }
  // The handle is closed even after a failed write, so the file is flushed and released before any
  // rename.
  DBFClose(dbf);
  // shapelib names the file "<base>.dbf"; the tests want the name as given.
  const QString created = path.left(path.lastIndexOf(u'.')) + ".dbf";
  // Example: "x/KLADR.DBF" is created as "x/KLADR.dbf"; the names differ, so the file is renamed
  // and a failed rename makes the result false.
  if (created != path) {
    QFile::remove(path);
    ok = ok && QFile::rename(created, path);
  }
  return ok;
}

// GNINMB is fixed at "7100", UNO is empty and STATUS is "0", so a test gives only what it checks.
QStringList KladrRow(const QString& name, const QString& socr, const QString& code, const QString& index,
                     const QString& okato) {
  return {name, socr, code, index, "7100", "", okato, "0"};
}
QStringList StreetRow(const QString& name, const QString& socr, const QString& code, const QString& index,
                      const QString& okato) {
  return {name, socr, code, index, "7100", "", okato};
}
// KORP stays empty and SOCR is always "ДОМ"; the name holds the house list.
QStringList DomaRow(const QString& name, const QString& code, const QString& index, const QString& okato) {
  return {name, "", "ДОМ", code, index, "7100", "", okato};
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Each file is written in code page 866, the default mark. The rows include codes marked not
// current and a second region, so a reader that wrongly admits them changes what the tests see.
void WriteSample(const QString& folder) {
  QDir().mkpath(folder);
  WriteDbf(folder + "/KLADR.DBF", KladrFields(),
           {
               KladrRow("Тульская", "обл", "7100000000000", "", "70000000000"),
               KladrRow("Тульская старая", "обл", "7100000000051"),  // not current
               KladrRow("Белевский", "р-н", "7100200000000", "301530", "70204000000"),
               KladrRow("Алексинский", "р-н", "7100100000000", "301360", "70202000000"),
               KladrRow("Тула", "г", "7100000100000", "300000", "70401000000"),
               KladrRow("Алексин", "г", "7100100100000", "301361", "70405000000"),
               KladrRow("Богучарово", "с", "7100100000100", "301355", "70202805001"),
               KladrRow("Рязанская", "обл", "6200000000000", "", "61000000000"),
           });
  WriteDbf(folder + "/STREET.DBF", StreetFields(),
           {
               StreetRow("Ленина", "пр-кт", "71000001000000100", "300041", "70401380000"),
               StreetRow("авиаторов", "ул", "71000001000000200", "300045", "70401000000"),
               StreetRow("Советская", "ул", "71000001000000300", "300034", "70401380000"),
               StreetRow("Советская", "ул", "71000001000000351"),  // not current
               StreetRow("Дом", "ДОМ", "71000001000000400"),
               StreetRow("Садовая", "ул", "71001000001000100", "301356"),
           });
  // House lists in the three shapes the matcher reads: exact elements, odd and even ranges, and
  // compact designations.
  WriteDbf(folder + "/DOMA.DBF", DomaFields(),
           {
               DomaRow("1,3,5А", "7100000100000010001", "300041", "70401380001"),
               DomaRow("Ч(14-40),Н(41-999)", "7100000100000010002", "300042", "70401380002"),
               DomaRow("12к1,влд5", "7100000100000010003", "300043", "70401380003"),
           });
}

// The sample is rewritten first, so the import always reads fresh files; true only for the Done
// outcome.
bool ImportSample(const QString& folder, const QString& storePath) {
  WriteSample(folder);
  return address::ImportKladrDbf(address::FindKladrDbfFiles(folder), storePath).outcome ==
         address::KladrImportResult::Done;
}

}  // namespace kladr_fixture
