#pragma once
// What an XML import of parcels hands to its two dialogs and reads back
// (flags: -1 true, 0 false). No command of the program opens them yet: the
// import of a document from XML is not available.
#include <QString>
#include <QtGlobal>

namespace dialogs {

struct ImportExchange {
  // The import parameters dialog (VibUch).
  qint16 bVyborChZU = 0;        // set: parts mode; clear: parcels mode
  QString sSpisokZU;            // parcels: "/*/caption--number..." in, "/*/number..." of the ticked out
  QString sSpisokChZU;          // parts: "/*/caption..." in, "/*/position..." (from 0) of the ticked out
  qint16 bEstChasti = 0;        // the parcels have parts: "Все части ЗУ" preset
  qint16 bOdnaVkladka = 0;      // set: one tab for all parcels is preset
  qint16 bRaznyeVkladki = 0;    // each parcel on a tab of its own (out of parcels mode, into parts mode)
  qint16 iChastiZU = 0;         // 0 all parts, 1 choose the parts, 2 no parts
  qint16 bKoordZU = 0;          // import the parcel coordinates
  qint16 bSostavZU = 0;         // parts mode: the items are the parcels that form sImyaZU
  QString sImyaZU;              // the parcel whose parts are chosen
  qint16 bChastiNaVkladki = 0;  // -1 with bRaznyeVkladki: each ticked part takes a tab

  // The import default styles dialog (frmXMLDial).
  QString sTipTochki = QStringLiteral("окружн.");   // point symbol
  QString sCvetTochki = QStringLiteral("черный");   // point colour
  QString sStilLinii = QStringLiteral("сплошная");  // line style
  QString sCvetLinii = QStringLiteral("черный");    // line colour
};

// The program's one import exchange.
ImportExchange& Imp();

}  // namespace dialogs
