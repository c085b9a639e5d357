/*
 * Collects the file-name settings of the document into one process-wide XmlFileNameParams, then
 * builds export file names and paths from it. Take reads the settings of either schema by choosing
 * a key suffix, and it resolves the recipient and sender from the title page. XmlExportFileName
 * joins the cleaned parts, and UniqueExportPath avoids an existing file. The shared parameters
 * stay as the last Take left them, so a name is built from whichever schema's settings were read
 * last.
 */
#include "xmlexport/file_names.h"

#include <QFileInfo>
#include <QUuid>

#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/program_folder.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/field_values.h"

namespace xmlexport {

namespace {

// The check box of key: ticked; absent: clear.
bool Ticked(engine::FormEngine& e, const QString& key) { return SettingTicked(e, key, false); }
bool Exists(engine::FormEngine& e, const QString& key) { return e.НомерЗакладки(key) >= 0; }
QString DashAsEmpty(const QString& s) { return s == QStringLiteral("-") ? QString() : s; }

void Take(engine::FormEngine& e, const DictionaryLookup& lookup, bool fd) {
  const QString suffix = fd ? QStringLiteral("Нов") : QString();
  XmlFileNameParams& p = FileNameParams();
  p.bFileGUID = Ticked(e, QStringLiteral("МПГУИД") + suffix);
  p.sFilePref = SettingText(e, QStringLiteral("МПXMLПрефикс") + suffix);
  p.sFileData = SettingText(e, QStringLiteral("МПXMLДата") + suffix);

  p.sFilePoluch.clear();
  // The recipient is taken only when its flag is ticked and the title page has the code field. A
  // shown value is replaced by its dRegions code when the lookup finds one; otherwise the shown
  // text itself is kept.
  if (Ticked(e, QStringLiteral("МПXMLПолучатель") + suffix) && Exists(e, QStringLiteral("ТЛПКод"))) {
    const QString shown = SettingText(e, QStringLiteral("ТЛПКод"));
    p.sFilePoluch = shown;
    if (!shown.isEmpty()) {
      const QString code = lookup.НайтиВКлассификаторе(shown, QStringLiteral("dRegions"));
      p.sFilePoluch = Module1::IsEmptyOrDash(code) ? shown : code;
    }
    p.sFilePoluch = DashAsEmpty(p.sFilePoluch);
  }

  p.sFileOtpr.clear();
  if (Ticked(e, QStringLiteral("МПXMLОтправитель") + suffix)) {
    if (Exists(e, QStringLiteral("ТЛОКод"))) p.sFileOtpr = SettingText(e, QStringLiteral("ТЛОКод"));
    // The sender code wins, and the name is used only when the code is empty or a dash.
    if (Module1::IsEmptyOrDash(p.sFileOtpr) && Exists(e, QStringLiteral("ТЛОНаименование")))
      p.sFileOtpr = SettingText(e, QStringLiteral("ТЛОНаименование"));
    p.sFileOtpr = DashAsEmpty(p.sFileOtpr);
  }

  if (!fd) p.sFileKadNom = DashAsEmpty(SettingText(e, QStringLiteral("МПXMLКадастровыйНомер")));
  p.bFileDataUkaz = Ticked(e, QStringLiteral("МПXMLДатаУказ") + suffix);
}

}  // namespace

XmlFileNameParams& FileNameParams() {
  static XmlFileNameParams params;
  return params;
}

void запомнитьПараметрыXML(engine::FormEngine& e, const DictionaryLookup& lookup) { Take(e, lookup, false); }
void запомнитьПараметрыXMLНов(engine::FormEngine& e, const DictionaryLookup& lookup) { Take(e, lookup, true); }

QString SafeFileNamePart(const QString& part) {
  // The registry's users and tools are on Windows, whose names cannot hold
  // these; the signature, the archive and its entry take the XML file's name.
  static const QString kNotInNames = QStringLiteral("/\\:*?\"<>|");
  QString s;
  for (QChar c : part) {
    // Control characters are dropped rather than replaced, so "a", tab, "b" gives "ab".
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) continue;
    s.append(kNotInNames.contains(c) ? QChar(u'_') : c);
  }
  while (s.contains(QStringLiteral(".."))) s.replace(QStringLiteral(".."), QStringLiteral("."));
  return s.trimmed();
}

QDate FileNameDate(const XmlFileNameParams& p, const QDate& today, bool* unread) {
  // Read as the document file reads its dates.
  const QDate date = Module1::DateOfText(p.sFileData);
  // Set true only when text was typed and could not be read as a date; an empty or dash text is
  // not counted as unread.
  if (unread) *unread = !date.isValid() && !Module1::IsEmptyOrDash(p.sFileData);
  return date.isValid() ? date : today;
}

QString XmlExportFileName(const XmlFileNameParams& p, bool std, const QString& outputNumber, const QDate& today) {
  QStringList parts;
  const QString prefix = SafeFileNamePart(p.sFilePref);
  // Example: with no prefix, sender "S", recipient "77", the std schema, no cadastral number, no
  // date flag and output number "1", the name is "COST_S_77_1.xml".
  parts << (prefix.isEmpty() ? (std ? QStringLiteral("COST") : QStringLiteral("GKO")) : prefix);
  for (const QString& v : {p.sFileOtpr, p.sFilePoluch, std ? p.sFileKadNom : QString()}) {
    const QString safe = SafeFileNamePart(v);
    if (!safe.isEmpty()) parts << safe;
  }
  if (p.bFileDataUkaz) parts << FileNameDate(p, today).toString(QStringLiteral("ddMMyyyy"));
  parts << outputNumber;
  return parts.join(u'_') + QStringLiteral(".xml");
}

QString UniqueExportPath(const QString& folder, const QString& fileName, bool unique) {
  const QString path = platform::joinPath(folder, fileName);
  if (!unique || !QFileInfo::exists(path)) return path;
  // chopped(4) removes ".xml", so the name must end with that extension as XmlExportFileName
  // builds it; the identifier is upper case and has no braces.
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  return platform::joinPath(folder, fileName.chopped(4) + u'_' + id + QStringLiteral(".xml"));
}

}  // namespace xmlexport
