#pragma once
// Small classifier files written with shapelib, as the classifier publishes
// them (dBASE, code page 866), and a store imported from them.
#include <QString>
#include <QStringList>
#include <vector>

namespace kladr_fixture {

struct Field {
  const char* name;
  int width;
};
using Rows = std::vector<QStringList>;

// The fields of the three files.
const std::vector<Field>& KladrFields();   // NAME SOCR CODE INDEX GNINMB UNO OCATD STATUS
const std::vector<Field>& StreetFields();  // NAME SOCR CODE INDEX GNINMB UNO OCATD
const std::vector<Field>& DomaFields();    // NAME KORP SOCR CODE INDEX GNINMB UNO OCATD

// Writes a dBASE file with character fields. The header's code-page mark
// (byte 29) is the one given; the values are in code page 1251 for the
// Windows marks 0x57 and 0xC9, else in code page 866.
bool WriteDbf(const QString& path, const std::vector<Field>& fields, const Rows& rows, int codePageMark = 0x65);

// Rows in the short forms used by the tests: name, socr, code, index, okato.
QStringList KladrRow(const QString& name, const QString& socr, const QString& code, const QString& index = {},
                     const QString& okato = {});
QStringList StreetRow(const QString& name, const QString& socr, const QString& code, const QString& index = {},
                      const QString& okato = {});
QStringList DomaRow(const QString& name, const QString& code, const QString& index = {}, const QString& okato = {});

// A whole file's bytes; "" when it cannot be read. Writing replaces the file.
QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);

// The sample: region 71 (Тульская обл) with two districts, the city Тула
// under the region, localities, streets of the city and house lists.
void WriteSample(const QString& folder);
// Imports the sample into a store at storePath; false on failure.
bool ImportSample(const QString& folder, const QString& storePath);

}  // namespace kladr_fixture
