#include "engine/window_caption.h"

#include <algorithm>

#include "platform/program_info.h"

namespace engine {

QString WindowCaptionText(const QString& textFile, bool noSave) {
  const QString name = textFile.trimmed();
  QString caption;
  if (!name.isEmpty()) {
    // The name box may hold a folder written either way; only the name shows.
    const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    caption = name.mid(cut + 1) + (noSave ? QStringLiteral("* - ") : QStringLiteral(" - "));
  }
  return caption + platform::programTitle() + u' ' + platform::versionText();
}

}  // namespace engine
