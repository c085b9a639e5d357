#pragma once
// The standard print template of a section, made from the descriptor tables
// so that every printable section prints without a template of the user's:
// the section's caption as heading, "caption: value" for each field, each
// grid as a table with a header row and one row template.
#include <QString>

namespace engine {
class FormEngine;
}

namespace office {

// "Шаблоны ТРВ" beside the program.
QString TemplatesFolder();

// Builds the standard template of section s and writes it to path.
bool WriteStandardTemplate(const engine::FormEngine& engine, int s, const QString& path, QString& error);

// The standard template of section s in the templates folder, made when it
// does not exist; an existing file (perhaps edited by the user) is kept.
// "" with a message when it cannot be made.
QString EnsureStandardTemplate(const engine::FormEngine& engine, int s, QString& error);

}  // namespace office
