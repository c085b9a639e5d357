/*
 * Merges chosen configuration properties into a LibreOffice profile's registrymodifications.xcu.
 * SetProfileValues loads the file, or starts from kEmpty when the file is missing, fails to parse
 * or has another root. For each value it finds the matching item and prop pair with findProp,
 * creating the pair when absent. It then replaces the pair's content with a single value element
 * and saves the whole document.
 */
#include "office/office_profile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/xml.h"

namespace office {
namespace {

const QString kPath = QStringLiteral("oor:path");
const QString kName = QStringLiteral("oor:name");

// The empty list of modifications, as the office writes it.
const QByteArray kEmpty =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>\n";

// Returns the first prop named v.name inside any item whose oor:path equals v.path. It returns a
// null node when none matches, which SetProfileValues tests to decide whether to create the pair.
platform::xml::Node findProp(const platform::xml::Node& items, const ProfileValue& v) {
  for (const auto& item : items.childElements()) {
    if (item.name() != QLatin1String("item") || item.attribute(kPath) != v.path) continue;
    for (const auto& prop : item.childElements())
      if (prop.name() == QLatin1String("prop") && prop.attribute(kName) == v.name) return prop;
  }
  return {};
}

}  // namespace

const std::vector<ProfileValue>& WindowProfileValues() {
  static const std::vector<ProfileValue> values = {
      {QStringLiteral("/org.openoffice.Office.Linguistic/General"), QStringLiteral("UILocale"), QStringLiteral("ru-RU")},
      {QStringLiteral("/org.openoffice.Office.Common/Misc"), QStringLiteral("ShowTipOfTheDay"), QStringLiteral("false")},
  };
  return values;
}

bool SetProfileValues(const QString& profileFolder, const std::vector<ProfileValue>& values, QString& error) {
  const QString file = QDir(profileFolder).filePath(QStringLiteral("user/registrymodifications.xcu"));
  platform::xml::Document doc;
  if (QFileInfo::exists(file)) doc = platform::xml::Document::load(file);
  if (doc.isNull() || doc.root().name() != QLatin1String("oor:items")) doc = platform::xml::Document::parse(kEmpty);
  platform::xml::Node items = doc.root();
  for (const ProfileValue& v : values) {
    platform::xml::Node prop = findProp(items, v);
    if (!prop) {
      platform::xml::Node item = items.appendElement(QStringLiteral("item"));
      item.setAttribute(kPath, v.path);
      prop = item.appendElement(QStringLiteral("prop"));
      prop.setAttribute(kName, v.name);
      // A new pair is marked with oor:op="fuse", as the office writes its own entries.
      prop.setAttribute(QStringLiteral("oor:op"), QStringLiteral("fuse"));
    }
    // One value: whatever the property held before is replaced whole.
    for (const auto& child : prop.children()) prop.removeChild(child);
    prop.appendElement(QStringLiteral("value")).setText(v.value);
  }
  // The user folder is made first, because a fresh profile folder does not have it yet; the save's
  // own message is wrapped inside the returned one.
  if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !doc.save(file, platform::xml::Encoding::Utf8, false, &error)) {
    error = QStringLiteral("Не удалось записать настройки LibreOffice в \"%1\": %2").arg(file, error);
    return false;
  }
  return true;
}

}  // namespace office
