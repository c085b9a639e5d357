#pragma once
// The program's title and version, quoted in captions, protocols and the splash.
#include <QString>

namespace platform {

inline constexpr int kVersionMajor = TRV_VERSION_MAJOR;
inline constexpr int kVersionMinor = TRV_VERSION_MINOR;
inline constexpr int kVersionRevision = TRV_VERSION_PATCH;

// "Verizad: Dezuduraver oraziv": the caption of every message box without a title of its own.
QString programTitle();

// "1.0.54": major, minor and revision as decimal numbers.
QString versionText();

}  // namespace platform
