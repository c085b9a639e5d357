// The image chooser of the record editor's browse buttons: an image (or a
// file of one extension) offered to be copied into the program's raster
// folder, kept by its bare name when it lies there; and the cell items that
// open the attachment chooser of a file column.
#include <QDir>
#include <QFile>

#include "app/attachment_files.h"
#include "app/folder_choosing.h"
#include "app/path_parts.h"
#include "engine/form_engine.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "platform/whole_file.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_choosers.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_values.h"

namespace recordeditor {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

bool SameFolder(const QString& a, const QString& b) {
  // Both paths are cleaned and compared without regard to case, so "C:/App/Растры/" and
  // "c:/app/растры" count as the same folder.
  return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// The first free name base + "" / " (1)" / " (2)" ... + "." + ext in folder.
QString FreeName(const QString& folder, const QString& base, const QString& ext) {
  // With base "map" and ext "png", when map.png and "map (1).png" both exist, the loop returns
  // "map (2).png"; an empty ext gives names with no dot.
  const QString dot = ext.isEmpty() ? QString() : QStringLiteral(".") + ext;
  QString name = platform::joinPath(folder, base + dot);
  for (int i = 1; QFileInfo::exists(name); ++i)
    name = platform::joinPath(folder, base + QStringLiteral(" (%1)").arg(i) + dot);
  return name;
}

}  // namespace

std::optional<int> RecordCommands::CellFilesKind(int c, const QString& item) const {
  // A column index outside the column table never opens the chooser.
  if (c < 0 || c >= static_cast<int>(e_.columns.size())) return std::nullopt;
  const QString& id = e_.columns[static_cast<size_t>(c)].idCST;
  if (!id.contains(QStringLiteral("dVibrat"))) return std::nullopt;
  // The chooser item is code "1" of "dVibrat", or of the column's own list.
  if (НайтиВКлассификаторе(e_, item, QStringLiteral("dVibrat")) != QStringLiteral("1") &&
      НайтиВКлассификаторе(e_, item, id) != QStringLiteral("1"))
    return std::nullopt;
  // The JPG column gets kJpgKind; any other "dVibrat" column gets 0. nullopt means that the item
  // opens no attachment chooser.
  return id == QStringLiteral("dVibratJPG") ? Module1::kJpgKind : 0;
}

bool RecordCommands::BrowseCommand(int n) {
  // False tells the caller that the command was not handled here: a negative element, a row past
  // the field table, a field that is not "Обзор", or a red value other than "pdf" or "6".
  const int row = n < 0 ? -1 : engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(e_.fields.size())) return false;
  const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
  if (f.sE != QStringLiteral("Обзор")) return false;
  if (f.red == QStringLiteral("pdf")) InsertImage(n, QStringLiteral("pdf"));
  else if (f.red == QStringLiteral("6")) InsertImage(n, QString());
  else return false;
  return true;
}

void RecordCommands::InsertImage(int n, const QString& ext) {
  // A chooser of one extension names it in its texts: a PDF is no image.
  const QString what = ext.isEmpty() ? QString() : ext.toUpper();
  const QString notInserted = what.isEmpty() ? QStringLiteral("Изображение не вставлено.")
                                             : QStringLiteral("Файл ") + what + QStringLiteral(" не выбран.");
  const QString app = platform::programFolder();
  const QString rasters = platform::joinPath(app, QStringLiteral("Растры"));
  Module1::RememberedFolders folders = w_.Folders();
  const QString current = e_.ElementText(n).trimmed();
  QString start;
  // A file that is already attached is replaced only after a Yes. The chooser then starts in that
  // file's folder, or in the raster folder when it was kept by its bare name.
  if (!current.isEmpty()) {
    if (platform::Ui::message(
            QStringLiteral("Файл уже приложен. Удалить ранее выбранное изображение и выбрать другой файл?"),
            MsgIcon::Exclamation, MsgButtons::YesNo) != MsgAnswer::Yes)
      return;
    start = Module1::GetParentFolderName(current).trimmed();
    if (start.isEmpty()) start = rasters;
  }
  // With nothing attached, the chooser starts in the remembered image folder, or in the raster
  // folder when none is remembered.
  if (start.isEmpty()) start = folders.sOpenRisPath.isEmpty() ? rasters : folders.sOpenRisPath;
  w_.SetStatus(what.isEmpty() ? QStringLiteral("Выберите файл изображения...")
                              : QStringLiteral("Выберите файл ") + what + QStringLiteral("..."));
  Module1::RepairRememberedFolder(folders.sOpenRisPath, rasters);
  Module1::CommonDialogState& dialog = *w_.CommonDialog1();
  dialog.DialogTitle = what.isEmpty() ? QStringLiteral("Вставить изображение") : QStringLiteral("Выберите файл ") + what;
  dialog.Filter = what.isEmpty()
                      ? QStringLiteral("Все файлы (*.*)|*.*|Все изображения|") + kAllImages +
                            QStringLiteral("|Формат JPEG|*.jpg;*.jpeg|Формат PNG|*.png|Точечный рисунок Windows "
                                           "(BMP)|*.bmp|Формат GIF|*.gif|Формат TIFF|*.tif;*.tiff|Формат CGM|*.cgm|"
                                           "Macintosh PICT|*.pict|Метафайл Windows|*.wmf")
                      : QStringLiteral("Все файлы (*.*)|*.*|Файлы ") + what + QStringLiteral("|*.") + ext.toLower();
  // Index 2 preselects the second filter: all images, or the files of the one extension.
  dialog.FilterIndex = 2;
  dialog.InitDir = start;
  dialog.FileName = Module1::GetFileName(current);
  dialog.Flags = 0;
  const bool chosen = dialog.ShowOpen();
  // On cancel, only the status changes and the program's folder is made current again; the field
  // keeps its old value.
  if (!chosen) {
    w_.SetStatus(notInserted);
    Module1::MakeCurrentIfExists(folders.sAppPath);
    return;
  }
  QString f = dialog.FileName.trimmed();
  folders.sOpenRisPath = Module1::GetParentFolderName(f);
  Module1::MakeCurrentIfExists(folders.sAppPath);
  // CheckChosenFile shows its own messages; on false the field stays as it was.
  if (!Module1::CheckChosenFile(w_, f, notInserted, QStringLiteral("Файл не существует."), notInserted,
                                what.isEmpty() ? QStringLiteral("Изображение не было вставлено.")
                                               : QStringLiteral("Файл ") + what + QStringLiteral(" не был выбран.")))
    return;
  // A file outside the raster folder is offered for copying; on No it is kept by its full path.
  if (!SameFolder(Module1::GetParentFolderName(f), rasters) &&
      platform::Ui::message((what.isEmpty() ? QStringLiteral("Копировать файл изображения в папку: \"")
                                            : QStringLiteral("Копировать файл ") + what +
                                                  QStringLiteral(" в папку: \"")) +
                                rasters + QStringLiteral("\" ?"),
                            MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes) {
    // The copy goes under a free name so that no file is overwritten, into the program folder when
    // the raster folder is absent.
    const QString folder = Module1::FolderExists(rasters) ? rasters : app;
    const QString target = FreeName(folder, Module1::GetBaseName(f), Module1::GetExtensionName(f));
    if (platform::copyFileWhole(f, target).ok) {
      f = target;
    } else {
      platform::Ui::message(QStringLiteral("Произошла ошибка при копировании файла изображения, файл будет взят из "
                                           "указанной Вами папки. Возможно нет права на запись в папку: ") +
                                rasters,
                            MsgIcon::Exclamation);
    }
  }
  // Only a file lying in the raster folder, whether copied there or chosen there, is kept by its
  // bare name; a copy made into the program folder keeps its full path.
  if (SameFolder(Module1::GetParentFolderName(f), rasters)) f = Module1::GetFileName(f);
  e_.SetElementText(n, f);
  w_.SetStatus(what.isEmpty() ? QStringLiteral("Файл изображения успешно выбран.")
                              : QStringLiteral("Файл ") + what + QStringLiteral(" успешно выбран."));
}

}  // namespace recordeditor
