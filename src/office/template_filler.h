#pragma once
// Fills an ODF text template: every marker {{Ключ}} in content.xml and
// styles.xml becomes the value of that field; a table row holding the markers
// {{Таблица.Графа}} of a grid is repeated once per data row of the grid. No
// office program is needed. A marker that Writer split over several spans of
// one paragraph is found all the same.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "office/print_values.h"

namespace office {

// What the filling found, in order of appearance, each marker once.
struct FillReport {
  QStringList unknownMarkers;  // the markers that matched no value
  QStringList leftOutChars;    // the markers whose value lost characters that XML cannot hold
};

// Fills one XML part of the package. False, with a message, when the part is
// not well-formed XML; the bytes are then left as they were.
bool FillXmlPart(QByteArray& xml, const PrintValues& values, FillReport& report, QString& error);

// Reads the template, fills it and writes a text document (.odt) to output:
// the package's mimetype and manifest become those of a text document.
bool FillTemplate(const QString& templatePath, const QString& outputPath, const PrintValues& values,
                  FillReport& report, QString& error);

}  // namespace office
