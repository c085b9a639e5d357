/*
 * Lets the user pick one or several files in the owner's open dialog for a grid cell or row, and
 * builds the text to write there. Each chooser sets the status bar and mends the remembered start
 * folder. It then opens the dialog through showOpen and splits the answer: a NUL inside it means
 * several files, handled by severalFiles; otherwise one file is checked by takeOneFile. The user
 * is asked whether an occupied cell is added to, replaced or left, and every way out sets a status
 * text. Extension checks by kind and the search for the highest numbered copy of a file name sit
 * alongside.
 */
#include "app/attachment_files.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

#include "app/chooser_owner.h"
#include "app/folder_choosing.h"
#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "app/path_parts.h"
#include "platform/program_folder.h"
#include "platform/ui.h"

namespace Module1 {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::Ui;

// Status texts. kNoFile is also the empty-name text of the any-file kind and of the image chooser.
const QString kNoFile = QStringLiteral("Файл не выбран.");
const QString kOneChosen = QStringLiteral("Файл успешно выбран.");
const QString kManyChosen = QStringLiteral("Файлы успешно выбраны.");

// The setup of ChooseCellFiles for one kind: status text, dialog title, filter as "name|patterns"
// pairs, preselected filter, the folder a stale remembered folder is mended toward, and the text
// CheckChosenFile gets for an empty name.
struct DialogKind {
  QString status;
  QString title;
  QString filter;
  int filterIndex = 1;
  QString repairFolder;
  QString emptyText;
};

QString picturesFolder() { return platform::joinPath(platform::programFolder(), QStringLiteral("Растры")); }

DialogKind dialogKind(int kind) {
  // kAnyFileKind also offers documents and mends toward sDirDoc under the program folder. Every
  // other kind mends toward picturesFolder(): its filter is narrowed for kJpgKind and kPdfKind,
  // and lists all image types otherwise.
  if (kind == kAnyFileKind)
    return {QStringLiteral("Выберите файл..."), QStringLiteral("Выбрать файл"),
            QStringLiteral("Формат TIFF|*.tiff;*.tif|Документ Word|*.doc;*.docx|Документ Writer|*.odt|"
                           "Графические файлы|*.jpg;*.jpeg;*.dwg;*.pdf;|Все файлы (*.*)|*.*"),
            4, platform::joinPath(platform::programFolder(), sDirDoc), kNoFile};
  DialogKind k{QStringLiteral("Выберите файл изображения..."), QStringLiteral("Выбрать файл изображения"),
               QString(), 1, picturesFolder(),
               QStringLiteral("Файл изображения не выбран.")};
  if (kind == kJpgKind) k.filter = QStringLiteral("Графические jpg-файлы|*.jpg;|Все файлы (*.*)|*.*");
  else if (kind == kPdfKind) k.filter = QStringLiteral("Графические pdf-файлы|*.pdf;|Все файлы (*.*)|*.*");
  else k.filter = QStringLiteral("Графические файлы|*.tif;*.tiff;*.jpg;*.jpeg;*.dwg;*.pdf;|Все файлы (*.*)|*.*");
  return k;
}

// Add (Yes), replace (No) or leave the cell (Cancel).
MsgAnswer askAddOrReplace() {
  return Ui::message(QStringLiteral("В эту ячейку уже был(и) добавлен(ы) файл(ы). Выберите действие: "
                                    "\"Да\" - добавить, \"Нет\" - заменить, \"Отмена\" - не вписывать.\n\n"
                                    "Имена файлов будут разделены вертикальной чертой \"|\".\n"
                                    "Удалить имя файла при необходимости Вы сможете вручную."),
                     MsgIcon::Question, MsgButtons::YesNoCancel);
}

bool askOverwriteRow() {
  // Any answer but Yes leaves the row as it was.
  return Ui::question(QStringLiteral("В эту строку уже был добавлен файл. Перезаписать?")) == MsgAnswer::Yes;
}

// Shows the owner's open dialog set up by setup; the dialog's answer, or
// nothing after a cancel (or when the owner has no dialog), which is then told
// in the status bar.
std::optional<QString> showOpen(ChooserOwner& owner, const QString& startFolder,
                                const std::function<void(CommonDialogState&)>& setup) {
  CommonDialogState* dialog = owner.CommonDialog1();
  bool chosen = false;
  // Without a dialog nothing is shown, and the call ends as a cancel does.
  if (dialog) {
    setup(*dialog);
    // The start folder and the name are set after setup, so setup cannot change them.
    dialog->InitDir = startFolder;
    dialog->FileName.clear();
    chosen = dialog->ShowOpen();
  }
  if (!chosen) {
    owner.SetStatus(kNoFile);
    // After a cancel, the remembered sAppPath folder is made current again if it exists.
    MakeCurrentIfExists(owner.Folders().sAppPath);
    return std::nullopt;
  }
  return dialog->FileName;
}

// One file chosen: remembers its folder and checks it.
bool takeOneFile(ChooserOwner& owner, const QString& path, const QString& emptyText, const QString& missingText) {
  const RememberedFolders folders = owner.Folders();
  // The file's parent folder goes into sOpenRisPath, the start folder the choosers use next time,
  // before CheckChosenFile reports an empty or missing name.
  folders.sOpenRisPath = GetParentFolderName(path);
  MakeCurrentIfExists(folders.sAppPath);
  return CheckChosenFile(owner, path, emptyText, missingText);
}

CellChoice severalFiles(ChooserOwner& owner, const QString& cellText, bool cellMode, const QString& answer) {
  const CellChoice unchanged{cellText, false};
  // The multi-select answer is separated by NULs: the folder comes first, then the names. Empty
  // entries, such as one left by a trailing NUL, are dropped; "F", "a.jpg", "b.jpg" give folder F
  // and two names.
  QStringList names = answer.split(QChar(0));
  const QString folder = names.takeFirst();
  names.removeAll(QString());

  // Cell mode: one question for the whole choice, before any file is looked
  // at. Row mode asks nothing here: the caller asks the question for several
  // files, whose answer may also leave the grid as it was.
  bool add = false;  // keep the old names and add the new ones
  if (cellMode && !IsEmptyOrDash(cellText)) {
    const MsgAnswer a = askAddOrReplace();
    if (a == MsgAnswer::Cancel) {
      owner.SetStatus(kNoFile);
      return unchanged;
    }
    add = a == MsgAnswer::Yes;
  }

  QString joined;
  // When adding, joined starts from the old cell text. Each accepted path follows "|" in cell mode
  // or kRowSeparator in row mode, so cell "x.jpg" with Yes and the names above becomes
  // "x.jpg|F/a.jpg|F/b.jpg" (paths built by joinPath).
  if (cellMode && add) joined = cellText;
  QStringList paths;
  const RememberedFolders folders = owner.Folders();
  int accepted = 0;
  // A name in which FindBadFileNameChar finds a character, or one that is not found, is shown to
  // the user and skipped; the other names are still taken.
  for (const QString& name : names) {
    const QString path = platform::joinPath(folder, name);
    folders.sOpenRisPath = GetParentFolderName(path);
    MakeCurrentIfExists(folders.sAppPath);
    QString found;
    FindBadFileNameChar(name, found, false);
    if (!found.isEmpty()) {
      Ui::error(QStringLiteral("Обнаружен в имени файла ") + name + QStringLiteral(" недопустимый символ  ") + found);
      continue;
    }
    if (!FileExists(path)) {
      Ui::error(QStringLiteral("Файл ") + name + QStringLiteral(" не найден."));
      continue;
    }
    ++accepted;
    joined += (cellMode ? QStringLiteral("|") : kRowSeparator) + path;
    // Row mode also returns the accepted paths one by one.
    if (!cellMode) paths << path;
  }
  // With no name accepted, the cell stays as it was, even after an add or replace answer.
  if (accepted == 0) {
    owner.SetStatus(kNoFile);
    return unchanged;
  }
  owner.SetStatus(kManyChosen);
  return {joined, true, paths};
}

}  // namespace

CellChoice ChooseCellFiles(ChooserOwner& owner, const QString& cellText, bool cellMode, int kind) {
  const CellChoice unchanged{cellText, false};
  const DialogKind k = dialogKind(kind);
  const RememberedFolders folders = owner.Folders();
  // A stale remembered folder is still handed to the dialog, which falls back
  // by itself; the variable is mended for the next choice.
  const QString start = folders.sOpenRisPath.isEmpty() ? picturesFolder() : folders.sOpenRisPath;
  owner.SetStatus(k.status);
  RepairRememberedFolder(folders.sOpenRisPath, k.repairFolder);

  const std::optional<QString> answer = showOpen(owner, start, [&](CommonDialogState& d) {
    d.DialogTitle = k.title;
    d.Filter = k.filter;
    d.FilterIndex = k.filterIndex;
    // kMultiFileFlags is set on every call, so this chooser always allows several names.
    d.Flags = kMultiFileFlags;
  });
  if (!answer) return unchanged;
  // A NUL in the answer means several files; all further questions are then left to severalFiles.
  if (answer->contains(QChar(0))) return severalFiles(owner, cellText, cellMode, *answer);

  const QString path = answer->trimmed();
  // A single name that CheckChosenFile refuses leaves the cell unchanged, and no question is
  // asked.
  if (!takeOneFile(owner, path, k.emptyText, QStringLiteral("Файл не найден."))) return unchanged;
  QString result = path;
  // If the cell has text, cell mode asks whether to add or replace, and row mode asks whether to
  // overwrite, with No counted as Cancel. Only an add in cell mode keeps the old text: "x.jpg" and
  // F/c.jpg give "x.jpg|F/c.jpg", while No gives "F/c.jpg".
  if (!IsEmptyOrDash(cellText)) {
    // Leaving the cell as it was writes no file: the status says so.
    MsgAnswer a = MsgAnswer::Yes;
    if (cellMode) a = askAddOrReplace();
    else if (!askOverwriteRow()) a = MsgAnswer::Cancel;
    if (a == MsgAnswer::Cancel) {
      owner.SetStatus(kNoFile);
      return unchanged;
    }
    if (cellMode && a == MsgAnswer::Yes) result = cellText + QStringLiteral("|") + path;
  }
  owner.SetStatus(kOneChosen);
  return {result, false};
}

// The start folder is mended toward picturesFolder(), and an occupied cell is only ever
// overwritten, never added to.
CellChoice ChooseCellImageFile(ChooserOwner& owner, const QString& cellText, bool several) {
  const CellChoice unchanged{cellText, false};
  const RememberedFolders folders = owner.Folders();
  const QString start = folders.sOpenRisPath.isEmpty() ? picturesFolder() : folders.sOpenRisPath;
  owner.SetStatus(QStringLiteral("Выберите файл..."));
  RepairRememberedFolder(folders.sOpenRisPath, picturesFolder());

  const std::optional<QString> answer = showOpen(owner, start, [&](CommonDialogState& d) {
    // Without several, the dialog keeps the flags its last use left.
    if (several) d.Flags = kMultiFileFlags;
    d.DialogTitle = QStringLiteral("Выбрать файл изображения");
    d.Filter = QStringLiteral("Графические файлы|*.tif;*.tiff;*.jpg;*.dwg;*.pdf;|Все файлы (*.*)|*.*");
    d.FilterIndex = 1;
  });
  if (!answer) return unchanged;
  // Each name is checked, as one file is: a name typed into the dialog need
  // not be a file; it is named and the others are taken. The text stays the
  // dialog's answer, folder and names.
  if (answer->contains(QChar(0))) {
    // Row mode, so severalFiles asks no add question and leaves cellText out of the joined text.
    CellChoice choice = severalFiles(owner, cellText, false, *answer);
    if (choice.bFileMulti) choice.text = *answer;
    return choice;
  }

  const QString path = answer->trimmed();
  if (!takeOneFile(owner, path, kNoFile, QStringLiteral("Файл не существует."))) return unchanged;
  // An occupied cell needs Yes to the overwrite question; any other answer leaves it.
  if (!IsEmptyOrDash(cellText) && !askOverwriteRow()) {
    owner.SetStatus(kNoFile);
    return unchanged;
  }
  owner.SetStatus(kOneChosen);
  return {path, false};
}

// Kinds 0 to 5 index the table; any other kind, or a name with no extension, is refused. The
// extension is lower-cased first, so with kind 1 "plan.PDF" passes and "plan.xml" does not.
bool IsAllowedAttachmentExt(const QString& name, int kind) {
  static const QStringList allowed[] = {
      {QStringLiteral("jpg"), QStringLiteral("dwg"), QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("pdf")},
      {QStringLiteral("pdf")},
      {QStringLiteral("pdf"), QStringLiteral("xml")},
      {QStringLiteral("jpg"), QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("pdf")},
      {QStringLiteral("xml")},
      {QStringLiteral("jpg")},
  };
  if (kind < 0 || kind >= static_cast<int>(std::size(allowed))) return false;
  const QString ext = GetExtensionName(name).toLower();
  return !ext.isEmpty() && allowed[kind].contains(ext);
}

// Looks beside path for files named base.ext or base (n).ext, ignoring letter case. It rewrites
// path to the one with the highest n and returns whether any such file was found.
bool FindLatestNumberedFile(QString& path) {
  const QString folder = GetParentFolderName(path);
  const QString base = GetBaseName(path);
  const QString ext = GetExtensionName(path);
  const auto inFolder = [&](const QString& name) { return folder.isEmpty() ? name : platform::joinPath(folder, name); };
  const QString prefix = inFolder(base).toUpper();
  bool found = false;
  int highest = 0;
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  // Hidden and system files count too. A name counts only when the text after the prefix starts
  // with "(" or ".", so "scan2.pdf" is not a copy of "scan.pdf".
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QString full = inFolder(name);
    if (!full.toUpper().startsWith(prefix) || GetExtensionName(full).toUpper() != ext.toUpper()) continue;
    const QString rest = full.mid(prefix.size()).trimmed();
    if (!rest.startsWith(QLatin1Char('(')) && !rest.startsWith(QLatin1Char('.'))) continue;
    found = true;
    highest = std::max(highest, GetFileNameNumber(full));
  }
  // For F/scan.pdf with scan.pdf, scan (2).pdf and scan (7).pdf in F, path becomes "F/scan
  // (7).pdf" and true is returned. With only scan.pdf it becomes F/scan.pdf and true is returned;
  // with no file it is rebuilt the same way and false is returned.
  path = inFolder(base) + (highest > 0 ? QStringLiteral(" (%1)").arg(highest) : QString()) + QLatin1Char('.') + ext;
  return found;
}

// Reads the number in the last parentheses at the end of the base name; 0 when there are none.
int GetFileNameNumber(const QString& path) {
  const QString base = GetBaseName(path).trimmed();
  if (!base.endsWith(QLatin1Char(')'))) return 0;
  const qsizetype open = base.lastIndexOf(QLatin1Char('('));
  // open + 1 >= size - 1 means nothing lies between the parentheses, as in "scan ()", which gives
  // 0.
  if (open < 0 || open + 1 >= base.size() - 1) return 0;
  // The inner text gets a leading "0", so LeadingNumber always starts at a digit: "(12)" gives
  // "012" and so 12. The value is then rounded to the nearest integer.
  const double v = std::nearbyint(LeadingNumber(QStringLiteral("0") + base.mid(open + 1, base.size() - open - 2).trimmed()));
  if (std::isnan(v)) return 0;
  // Clamping keeps the cast defined for numbers outside the range of int.
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace Module1
