#pragma once
// ZIP archives (the archive of an electronic document, ODF packages) are
// written by libzip into the temporary file of writeFileWholeBy, checked
// to read back with every entry, and only then put in place of the old file.
#include <zip.h>

#include <QString>
#include <functional>

#include "platform/whole_file.h"

namespace platform {

// add puts the entries into the new, empty archive and returns how many it
// added, or -1 when one could not be added (libzip's error tells why).
FileWriteResult writeZipWhole(const QString& path, const std::function<zip_int64_t(zip_t*)>& add);

}  // namespace platform
