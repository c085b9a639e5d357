#pragma once
// The fixed names from which the whole program builds its folder and file
// names, and the two constant tables, set once at start.
#include <QString>
#include <QStringList>

namespace Module1 {

inline const QString sExt = QStringLiteral("TRV");                  // project short name
inline const QString sDirDoc = QStringLiteral("Документы ТРВ");     // documents
inline const QString sDirShabl = QStringLiteral("Шаблоны ТРВ");     // print templates
inline const QString sDirReestr = QStringLiteral("Реестры ТРВ");    // document files
inline const QString sNameReestr = QStringLiteral("Реестр");        // stem of new documents
inline const QString sDirPrim = QStringLiteral("Примеры ТРВ");      // sample files
// The signature that the first line of a list file must begin with (quotes included).
inline const QString sListSign = QStringLiteral("\"Verizad:DezuduraverOraziv\"");

// The program title "Verizad: Dezuduraver oraziv".
QString ProgramTitle();

// Names of the special text symbols, indexes 0..8.
const QStringList& sSymName();
// Point-mark names, indexes 0..15, in the order the point-mark parser looks for them.
const QStringList& sPointMark();

// The folders created beside the program when the main window loads, in this order.
const QStringList& WorkingFolders();

}  // namespace Module1
