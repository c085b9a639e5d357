/*
 * Folder and file-name helpers for the choosers. ChooseFolder picks a start folder from a field's
 * text or key, or from the remembered picture folder, then browses and settles the overwrite
 * question and status text. FindBadFileNameChar strips characters a file name may not hold, and
 * CheckChosenFile vets a chosen path with messages. Several steps change the process's current
 * folder, which ChooseFolder returns to sAppPath afterwards.
 */
#include "app/folder_choosing.h"

#include <QDir>
#include <QStandardPaths>
#include <vector>

#include "app/chooser_owner.h"
#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "app/path_parts.h"
#include "platform/program_folder.h"
#include "platform/ui.h"

namespace Module1 {
namespace {

const QString kChooseFolderStatus = QStringLiteral("Выберите папку с файлами...");
const QString kNoFolder = QStringLiteral("Папка не выбрана.");

}  // namespace

// Any key not listed, "" included, falls back to the program folder itself.
QString FolderForFieldKey(const QString& key) {
  const QString app = platform::programFolder();
  if (key == QStringLiteral("МППутьПлана") || key == QStringLiteral("МППутьНовыхПланов") ||
      key == QStringLiteral("МППутьФайлМП"))
    return platform::joinPath(app, sDirReestr);
  if (key == QStringLiteral("МППутьДокументы")) return platform::joinPath(app, sDirDoc);
  if (key == QStringLiteral("МППутьXMLПапка")) return platform::joinPath(app, QStringLiteral("Экспорт"));
  return app;
}

QString ChooseFolder(ChooserOwner& owner, const QString& current, bool fieldMode, int n, bool* bFolderCancel) {
  const RememberedFolders folders = owner.Folders();
  const QString app = platform::programFolder();
  QString start;
  if (fieldMode && n >= 0) {
    const QString text = owner.FieldText(n).trimmed();
    start = FolderExists(text) ? text : FolderForFieldKey(owner.FieldKey(n));
    owner.SetStatus(kChooseFolderStatus);
    New2015::SetCurrentFolder(start);
  } else {
    const QString pictures = platform::joinPath(app, QStringLiteral("Растры"));
    // A stale remembered folder is still offered to the browser, which falls
    // back by itself; only the variable is mended.
    start = folders.sOpenRisPath.isEmpty() ? pictures : folders.sOpenRisPath;
    owner.SetStatus(kChooseFolderStatus);
    RepairRememberedFolder(folders.sOpenRisPath, pictures);
  }

  bool cancelled = false;
  const QString chosen = ModuleFolder::BrowseForFolder(start, cancelled);
  if (bFolderCancel) *bFolderCancel = cancelled;
  // sAppPath becomes current again whether or not the browse was cancelled, since the start steps
  // changed the current folder.
  MakeCurrentIfExists(folders.sAppPath);
  if (cancelled) return current;
  // Outside field mode the remembered folder follows the browse even when it gave "", but it stays
  // unchanged on cancel.
  if (!fieldMode) folders.sOpenRisPath = chosen;
  if (chosen.isEmpty()) {
    owner.SetStatus(kNoFolder);
    platform::Ui::error(kNoFolder);
    return current;
  }
  if (!IsEmptyOrDash(current) &&
      platform::Ui::question(QStringLiteral("В эту строку уже был добавлен файл или папка. Перезаписать?")) !=
          platform::MsgAnswer::Yes)
    return current;
  owner.SetStatus(QStringLiteral("Папка успешно выбрана."));
  return chosen;
}

QString FindBadFileNameChar(const QString& name, QString& found, bool brackets) {
  QString list = QStringLiteral("\":<>|?*/\\");
  if (brackets) list += QStringLiteral("[]");
  found.clear();
  const qsizetype len = name.size();
  // removed marks positions to drop, so each list character scans the unchanged name and clean is
  // built once at the end.
  std::vector<bool> removed(static_cast<size_t>(len), false);
  for (const QChar c : list) {
    bool offended = false;
    for (qsizetype i = 0; i < len; ++i) {
      if (name.at(i) != c) continue;
      // For example, in "C:\a\b.txt" (length 10) the ':' at 2 and the '\' at 3 and 5 stay. A
      // trailing '\' or a '"' at either end is dropped.
      const qsizetype pos = i + 1;  // positions count from 1
      bool allowed = false;
      if (c == QLatin1Char('"')) allowed = pos > 1 && pos < len;
      else if (c == QLatin1Char(':')) allowed = pos == 2;
      else if (c == QLatin1Char('\\')) allowed = pos < len;
      if (allowed) continue;
      removed[static_cast<size_t>(i)] = true;
      offended = true;
    }
    // found is the first offender in list order, not name order: for "a*b?" it is "?".
    if (offended && found.isEmpty()) found = c;
  }
  QString clean;
  clean.reserve(len);
  for (qsizetype i = 0; i < len; ++i)
    if (!removed[static_cast<size_t>(i)]) clean += name.at(i);
  return clean;
}

QString GetDocumentBaseName(QString& fileName) {
  if (fileName.isEmpty()) return QString();
  // A name whose extension already equals sExt in any case is kept. Otherwise "." and sExt are
  // appended to the caller's string.
  if (GetExtensionName(fileName).compare(sExt, Qt::CaseInsensitive) != 0) fileName += QLatin1Char('.') + sExt;
  // File managers on Linux show extensions, so the box always gets the bare name.
  return GetBaseName(fileName);
}

QString GetSpecialFolderPath(int csidl) {
  // Only the documents folder is answered; any other value gives "".
  if (csidl != CSIDL_PERSONAL) return QString();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RepairRememberedFolder(QString& folder, const QString& repair) {
  if (!FolderExists(folder)) folder = FolderExists(repair) ? repair : platform::programFolder();
  MakeCurrentIfExists(folder);
}

void MakeCurrentIfExists(const QString& folder) {
  if (FolderExists(folder)) New2015::SetCurrentFolder(folder);
}

bool CheckChosenFile(ChooserOwner& owner, const QString& path, const QString& emptyText,
                     const QString& missingText, const QString& refusedStatus, const QString& emptyMessage) {
  // refusedStatus, when given, replaces both the empty-path status and the default "no file"
  // status.
  const QString noFile = refusedStatus.isEmpty() ? QStringLiteral("Файл не выбран.") : refusedStatus;
  if (path.isEmpty()) {
    owner.SetStatus(refusedStatus.isEmpty() ? emptyText : refusedStatus);
    platform::Ui::error(emptyMessage.isEmpty() ? emptyText : emptyMessage);
    return false;
  }
  QString found;
  // Only the name part is scanned, so separators and a drive colon in the folder do not count;
  // brackets are not checked.
  FindBadFileNameChar(GetFileName(path), found, false);
  if (!found.isEmpty()) {
    platform::Ui::error(QStringLiteral("Обнаружен недопустимый символ в имени файла ") + found);
    owner.SetStatus(noFile);
    return false;
  }
  if (!FileExists(path)) {
    owner.SetStatus(noFile);
    platform::Ui::error(missingText);
    return false;
  }
  return true;
}

}  // namespace Module1

namespace ModuleFolder {

QString BrowseForFolder(const QString& startFolder, bool& bFolderCancel) {
  bFolderCancel = false;
  const std::optional<QString> chosen = platform::Ui::folder(QStringLiteral("Выберите папку:"), startFolder);
  // A nullopt counts as cancel. An accepted empty answer returns "" with the flag false, which
  // ChooseFolder reports as no folder.
  if (!chosen) {
    bFolderCancel = true;
    return QString();
  }
  return *chosen;
}

}  // namespace ModuleFolder

namespace New2015 {

bool SetCurrentFolder(const QString& path) {
  // An empty path counts as success and leaves the current folder as it is.
  if (path.isEmpty()) return true;
  return QDir::setCurrent(path);
}

}  // namespace New2015
