#pragma once
// The values that fill one print template: the fields of one section
// instance by key, and every grid as its rows of cells by column key.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace engine {
class FormEngine;
}

namespace office {

struct PrintGrid {
  QStringList columnKeys;            // column keys in grid order
  std::vector<QStringList> rows;     // data rows, one cell per column key
};

struct PrintValues {
  QHash<QString, QString> fields;    // field key -> printed text
  QHash<QString, PrintGrid> grids;   // grid field key -> rows
};

// The printed form of a value: the program's symbol tags ("<sqrt>" ...)
// become their characters.
QString PrintedText(const QString& value);

// The values of instance n of section s as the engine's controls hold them:
// check boxes "да"/"нет", dates dd.MM.yyyy, grids without their trailing
// empty rows; with dashes, an empty grid cell prints as "-".
PrintValues CollectPrintValues(engine::FormEngine& engine, int s, int n, bool dashes);

}  // namespace office
