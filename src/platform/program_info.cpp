/*
 * Builds the caption text and the dotted version from the build-time version numbers.
 */
#include "platform/program_info.h"

namespace platform {

QString programTitle() { return QStringLiteral("Verizad: Dezuduraver oraziv"); }

QString versionText() {
  return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

}  // namespace platform
