#pragma once
// The file patterns of the record editor's choosers.
#include <QString>

namespace recordeditor {

// Every image format a record may carry, PDF included.
inline const QString kAllImages =
    QStringLiteral("*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.cgm;*.pict;*.wmf;*.pdf;");

}  // namespace recordeditor
