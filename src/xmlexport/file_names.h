#pragma once
// The names of the XML files: the parameters the user sets as fields of the
// document, taken into one program-wide group, and the name built from them.
#include <QDate>
#include <QString>

namespace engine {
class FormEngine;
}

namespace xmlexport {

class DictionaryLookup;

struct XmlFileNameParams {
  bool bFileGUID = false;      // a unique file name is wanted
  QString sFilePref;           // prefix of the name
  QString sFileData;           // date of the file as typed (ДД.ММ.ГГГГ)
  QString sFilePoluch;         // recipient code, "" when the name goes without it
  QString sFileOtpr;           // sender code or name, "" when the name goes without it
  bool bFileDataUkaz = false;  // the date stands in the name
  QString sFileKadNom;         // cadastral number, STD_Cadastral_Cost.xsd only
};

// The parameters the last call below found.
XmlFileNameParams& FileNameParams();

// The parameters of the STD_Cadastral_Cost.xsd document (section
// "Настройки"), and of the FD_GKO.xsd documents (section "Параметры"; the
// cadastral number is left as it was). Sender and recipient come from the
// title page.
void запомнитьПараметрыXML(engine::FormEngine& e, const DictionaryLookup& lookup);
void запомнитьПараметрыXMLНов(engine::FormEngine& e, const DictionaryLookup& lookup);

// A part of a file name made safe: no "..", no control characters, and
// each character a Windows name cannot hold (/ \ : * ? " < > |) written as "_".
QString SafeFileNamePart(const QString& part);

// The date of the file: the typed date, or today when none is typed; a text
// that is no date gives today too, with *unread set.
QDate FileNameDate(const XmlFileNameParams& p, const QDate& today, bool* unread = nullptr);

// The name of an output file: prefix ("COST" or "GKO" when empty), sender,
// recipient, the cadastral number (std only), the date as ddmmyyyy when the
// date flag is set (the typed date, or today), the output number, joined by
// "_", with ".xml". Parts without a value are left out.
QString XmlExportFileName(const XmlFileNameParams& p, bool std, const QString& outputNumber, const QDate& today);

// The path of the file in folder: the name as built; with the unique-name
// flag set and a file of that name already there, a new identifier goes
// before the extension so that no earlier export is overwritten.
QString UniqueExportPath(const QString& folder, const QString& fileName, bool unique);

}  // namespace xmlexport
