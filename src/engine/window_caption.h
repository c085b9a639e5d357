#pragma once
// The caption of a document window, composed from its document name box and
// its modified flag; the main window sets it in ЗаголовокОкна.
#include <QString>

namespace engine {

// "name - title version" for a saved document, "name* - title version" for a
// modified one, the name being the last component of textFile (blanks around
// it trimmed); "title version" alone when textFile is blank.
QString WindowCaptionText(const QString& textFile, bool noSave);

}  // namespace engine
