#pragma once
// Settings written into a private LibreOffice profile before the office
// starts on it. The office keeps what differs from its defaults in the
// profile's user/registrymodifications.xcu, one item per property.
#include <QString>
#include <vector>

namespace office {

struct ProfileValue {
  QString path;   // the configuration node, e.g. "/org.openoffice.Office.Common/Misc"
  QString name;   // the property
  QString value;  // its value as text
};

// The office the user works in speaks Russian, as the program does, whatever
// the machine's locale; the documents are still formatted by that locale.
// It starts without a tip of the day.
const std::vector<ProfileValue>& WindowProfileValues();

// Sets the values in the profile folder's registrymodifications.xcu and keeps
// everything else it holds; a file that does not parse is replaced. False,
// with a message, when the file cannot be written.
bool SetProfileValues(const QString& profileFolder, const std::vector<ProfileValue>& values, QString& error);

}  // namespace office
