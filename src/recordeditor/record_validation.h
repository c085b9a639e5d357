#pragma once
// The checks of one field or table of a record before it is saved. Each
// finding is one numbered line of the save protocol, an error or a warning;
// the save decides by the counts.
#include <QString>

namespace engine {
class FormEngine;
}

namespace recordeditor {

struct ValidationContext {
  QString recordKind;      // the section id of the record ("Declarant", ...)
  QString filtrDoc;        // the document-code filter of the editor
  bool agentEmpty = true;  // no agent field of a declarant is filled
};

// Checks element n and writes its findings into the save protocol; sets the
// quoted tab caption (Module1::sRazdProt).
void ValidateRecord(engine::FormEngine& e, int n, const ValidationContext& context);

// NNN-NNN-NNN NN.
bool IsSnilsValid(const QString& text);

// Writes one finding into the save protocol: an error, or a warning.
void WriteSaveFinding(const QString& message, bool warning = false);

}  // namespace recordeditor
