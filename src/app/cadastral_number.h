#pragma once
// Checks of designations of the state cadastre (district, quarter, land
// parcel, parcel being formed or part, real-estate object, premises) before a
// record is saved or exported. Findings go to the protocol.
#include <QString>

namespace Module1 {

// `CadastralNumberKind` values.
enum CadastralNumberKindValue : int {
  kCadastralDistrict = 0,   // ХХ:ХХ
  kCadastralQuarter = 1,    // ХХ:ХХ:ХХХХХХХ
  kCadastralParcel = 2,     // ХХ:ХХ:ХХХХХХХ:N
  kCadastralFormed = 3,     // ХХ:ХХ:ХХХХХХХ:N/Обозначение, or ":ЗУ1"
  kCadastralObject = 4,     // ХХ:ХХ:ХХХХХХХ:N:NОН
  kCadastralPremises = 5,   // ХХ:ХХ:ХХХХХХХ:N:NОН:Nпом
};

// The caption of the section being checked, quoted in every finding; the
// caller sets it before it checks the values of a section.
extern QString sRazdProt;

// The `CadastralFormatCode` of a value for the expected kind: "-1" without a
// colon; the digit of the kind whose form the value has; that digit followed
// by "1" when a part has a wrong length; the colon count followed by "1" for
// six or more colons.
QString GetCadastralFormatCode(const QString& value, int expectedKind);

// The digits, ":", "/", "(" and ")" of the text, in order.
QString KeepCadastralChars(const QString& text);

// Checks one value that is not empty and returns the value to keep. row is
// -1 for a field, else the grid row of the cell (tableCaption is then the
// caption of its table). saveFlag chooses the save protocol over the
// XML-export protocol; writeFlag writes the findings; strictFlag writes every
// finding but the character warning as an error.
QString CheckCadastralNumber(const QString& value, int expectedKind, const QString& caption, int row,
                             const QString& tableCaption, bool saveFlag, bool writeFlag, bool strictFlag);

}  // namespace Module1
