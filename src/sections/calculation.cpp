/*
 * Runs the calculation command on the focused field. Расчет finds the element behind the focus,
 * reads its key from e_.fields and passes it to kladrPath or archiveFiles, or answers that the
 * field has no calculation. kladrPath puts the first existing address store found from places into
 * the field's line edit. archiveFiles gathers file paths from the source tables of every open copy
 * of their section and appends those not yet listed to the target grid. Both mark the record
 * changed and refresh the window title when they write.
 */
#include "sections/calculation.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QStandardPaths>
#include <QTabBar>

#include "app/folder_choosing.h"
#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "sections/active_control.h"

namespace sections {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::Ui;

const QString kNotDone = QStringLiteral("Расчет не выполнен.");
const QString kChooseField = QStringLiteral("Сначала выберите показатель для расчета.");
const QString kNoCalculation = QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен.");
const QString kKladrNotFound = QStringLiteral("Адресный классификатор (КЛАДР) не найден.");
const QString kTableNotEmpty = QStringLiteral(
    "Таблица файлов, вложенных в ZIP-архив, не пуста. Очистить таблицу? - \"Да\", добавить новые строки - "
    "\"Нет\", отменить расчет - \"Отмена\".");

// The tables whose files go into the archive: field key, folder in column 1,
// file names in column 2.
const QString kSources[] = {QStringLiteral("ИОДокументы"), QStringLiteral("ОДокументы")};

QString underFolder(const QString& base) {
  // Gives base/kKladrFolderName/kKladrStoreName, or "" for an unknown base, so an unset place adds
  // no candidate.
  return base.isEmpty() ? QString() : base + u'/' + kKladrFolderName + u'/' + kKladrStoreName;
}

// One path a source row names: column 1 alone, column 2 alone, or both
// joined by a separator.
QString rowEntry(const platform::FlexGrid* grid, int r) {
  const QString folder = grid->TextMatrix(r, 1);
  const QString names = grid->Cols() > 2 ? grid->TextMatrix(r, 2) : QString();
  if (names.isEmpty()) return folder;
  // Column 1 "D:/x" with column 2 "a.pdf" gives "D:/x/a.pdf". When either one is empty the other
  // is used alone, and a grid of two columns uses column 1 only.
  return folder.isEmpty() ? names : folder + u'/' + names;
}

}  // namespace

KladrPlaces KladrPlaces::System() {
  KladrPlaces p;
  p.programFiles = qEnvironmentVariable("ProgramFiles");
  p.documents = Module1::GetSpecialFolderPath(Module1::CSIDL_PERSONAL);
  p.programFolder = platform::programFolder();
  p.userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return p;
}

QStringList KladrCandidates(const KladrPlaces& places) {
  QStringList out;
  // The program folder is tried with the store directly inside it, not under kKladrFolderName.
  for (const QString& path : {underFolder(places.programFiles), underFolder(places.documents),
                              places.programFolder.isEmpty() ? QString() : places.programFolder + u'/' + kKladrStoreName,
                              underFolder(places.userData)})
    if (!path.isEmpty()) out.append(path);
  return out;
}

QString FindKladrStore(const KladrPlaces& places) {
  for (const QString& path : KladrCandidates(places))
    if (QFileInfo(path).isFile()) return path;
  return {};
}

void Calculation::Расчет(QWidget* focus) {
  QWidget* active = ActiveControl(focus);
  // A floating cell editor stands for the grid it edits, e_.FGIndex.
  const int n = IsFloatingEditor(active) ? e_.FGIndex : e_.ЭлементНомер(active);
  if (n < 0) {
    e_.host().ShowStatus(kNotDone);
    Ui::message(kChooseField, MsgIcon::Exclamation);
    return;
  }
  const int row = engine::ElementRow(n);
  const QString key = row < static_cast<int>(e_.fields.size()) ? e_.fields[static_cast<size_t>(row)].sI : QString();
  if (key == QStringLiteral("ПутьККладр")) {
    kladrPath(n);
  } else if (key == QStringLiteral("XMLДопФайлыНов")) {
    archiveFiles(n);
  } else {
    Ui::message(kNoCalculation, MsgIcon::Exclamation);
    e_.УбратьКомбо();
  }
}

void Calculation::kladrPath(int n) {
  const QString found = FindKladrStore(places);
  if (found.isEmpty()) {
    Ui::message(kKladrNotFound, MsgIcon::Information);
  } else if (auto* box = qobject_cast<QLineEdit*>(e_.Элемент(n, engine::kRoleValue))) {
    box->setText(found);
    e_.host().SetNoSave(true);
    e_.host().ЗаголовокОкна();
  }
  e_.УбратьКомбо();
}

void Calculation::archiveFiles(int n) {
  auto* target = qobject_cast<platform::FlexGrid*>(e_.Элемент(n, engine::kRoleValue));
  if (!target) return;
  if (!Module1::IsGridEmpty(target)) {
    // Yes clears the grid first, No keeps its rows and appends, and Cancel leaves before anything
    // changes.
    const MsgAnswer answer = Ui::message(kTableNotEmpty, MsgIcon::Exclamation, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::Cancel) return;
    if (answer == MsgAnswer::Yes) {
      e_.ОчиститьТаблицу(target);
      e_.host().SetNoSave(true);
    }
  }
  e_.УбратьКомбо();

  // Known paths, compared as the file system compares them: letter case
  // counts here, so "a.pdf" and "A.PDF" are two files and both go in.
  QSet<QString> known;
  // Column 1 of the target's filled rows seeds the set, so running the command a second time adds
  // no path twice.
  for (int r = 1; r < target->Rows(); ++r)
    if (!Module1::IsEmptyOrDash(target->TextMatrix(r, 1))) known.insert(target->TextMatrix(r, 1));

  const QString rasters = platform::joinPath(platform::programFolder(), QStringLiteral("Растры"));
  for (const QString& sourceKey : kSources) {
    const int row = e_.НомерЗакладки(sourceKey);
    if (row < 0 || !e_.TS1) continue;
    const QString sectionKey = e_.fields[static_cast<size_t>(row)].sR;
    for (int t = 0; t < e_.TS1->count(); ++t) {
      if (e_.TabKey(t) != sectionKey) continue;
      const int s = e_.НомерРаздела(sectionKey);
      const int instance = e_.TabInstanceAt(t);
      // Only copies of the section for which bVklEst holds at this instance are read.
      if (s < 0 || !e_.state.bVklEst(instance, s)) continue;
      const platform::FlexGrid* source = GridOf(e_, engine::ElementIndex(instance, row));
      if (!source || Module1::IsGridEmpty(source)) continue;
      for (int r = 1; r < source->Rows(); ++r) {
        const QString entry = rowEntry(source, r);
        if (Module1::IsEmptyOrDash(entry)) continue;
        // Column 2 may hold several names split by "|", and each one is taken on its own.
        for (QString name : entry.split(u'|')) {
          name = name.trimmed();
          if (name.isEmpty()) continue;
          // A bare name is a file of the rasters folder beside the program.
          if (!name.contains(u'/') && !name.contains(u'\\')) name = platform::joinPath(rasters, name);
          if (known.contains(name)) continue;
          // A new row is added only when the last one is filled, so the blank row of an empty grid
          // is used first.
          if (!Module1::IsGridRowEmpty(target, target->Rows() - 1)) target->setRows(target->Rows() + 1);
          target->setTextMatrix(target->Rows() - 1, 1, name);
          known.insert(name);
        }
      }
    }
  }
  // Marks the record changed even when no path was added.
  e_.host().SetNoSave(true);
  e_.host().ЗаголовокОкна();
  int element = engine::kNoElement;
  e_.ПронумероватьСтроки(target, element);
  e_.УбратьКомбо();
}

}  // namespace sections
