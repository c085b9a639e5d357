// The combo cell editors: the dictionary combos CmT with their choice
// actions (classifier search, file and folder choice, address dialog), the
// picture combos ICm1 and the plain combo CmU2.
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/attachment_files.h"
#include "app/chooser_owner.h"
#include "app/folder_choosing.h"
#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "editing/dictionary_lookup.h"
#include "editing/grid_editing.h"
#include "engine/dictionary_combo.h"
#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/ui.h"

namespace editing {
namespace {

using platform::vbkey::Down;
using platform::vbkey::Left;
using platform::vbkey::Return;
using platform::vbkey::Right;
using platform::vbkey::Tab;
using platform::vbkey::Up;

const QString kAddress = QStringLiteral("dAddress");
const QString kFactor = QStringLiteral("dFactor");
const QString kQFactor = QStringLiteral("dQFactor");
const QString kChoose = QStringLiteral("dVibrat");
const QString kChooseFileOrFolder = QStringLiteral("dFXMLVibrat");

QLineEdit* EditOf(QComboBox* combo) { return combo ? combo->lineEdit() : nullptr; }

// Replaces the combo's list by items, keeping its text: the item equal to it
// becomes current, else the text stays as typed. Raises nothing.
void RefillKeepingText(QComboBox* combo, const QStringList& items) {
  const QSignalBlocker quiet(combo);
  const QString text = combo->currentText();
  combo->clear();
  combo->addItems(items);
  const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  combo->setCurrentIndex(item);
  if (item < 0) combo->setEditText(text);
}

// The dictionary a choice is read from: a file column of a grid with a folder
// column beside it chooses like the files to put into the archive.
QString ChoiceDictionary(const engine::ColumnDescriptor& col, const platform::FlexGrid& grid) {
  return col.idCST == kChoose && grid.Cols() > 2 ? kChooseFileOrFolder : col.idCST;
}

}  // namespace

// --------------------------------------------------------- focus

void GridEditing::CmTGotFocus(int c) {
  const engine::ColumnDescriptor* col = column(c);
  QComboBox* combo = e_.CmT(c);
  if (!col || !combo || (col->idCST != kFactor && col->idCST != kQFactor)) return;
  // The factor lists follow the document's current factors.
  e_.TrimDictionaries();
  e_.BuildFactorDictionaries();
  QString id = kFactor;
  if (col->idCST == kQFactor) {
    platform::FlexGrid* grid = GridOf(e_.FGIndex);
    const QString left = grid && grid->Col() > 1 ? grid->TextMatrix(grid->Row(), grid->Col() - 1) : QString();
    id = kQFactor + FindInClassifier(e_.dictionary, left, kFactor, false);
  }
  QStringList items;
  for (const engine::DictionaryEntry& d : e_.dictionary)
    if (d.sIdSpr == id) items.append(d.sTSpr);
  RefillKeepingText(combo, items);
}

void GridEditing::CmTLostFocus(int c) {
  QComboBox* combo = e_.CmT(c);
  platform::FlexGrid* grid = shownIn_;
  if (bBusy || !combo || !grid || shownEditor_ != combo || !combo->isVisible()) return;
  // Its own list (or a menu) open keeps it; within its grid the grid's own
  // cell events move or hide it.
  QWidget* focus = QApplication::focusWidget();
  if (!focus || QApplication::activePopupWidget() || focus == combo || combo->isAncestorOf(focus) || focus == grid ||
      grid->isAncestorOf(focus))
    return;
  e_.УбратьКомбо();
  FinishCellEdit(e_.FGIndex);
}

// --------------------------------------------------------- change

void GridEditing::CmTChange(int c) {
  const engine::ColumnDescriptor* col = column(c);
  QComboBox* combo = e_.CmT(c);
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  struct ClearDelKey {
    bool& flag;
    ~ClearDelKey() { flag = false; }
  } clear{bDelKey};
  if (!col || !combo || !grid || searching_ || grid->Row() < 1) return;
  // Only the editor over the current cell writes into it.
  if (!combo->isVisible() || combo->parentWidget() != grid->viewport()) return;
  const int r = grid->Row(), k = grid->Col();
  changed_ = false;
  if (col->idCST == kAddress) {
    addressDone_ = false;
    if (bComboFill) {
      // Entering shows the readable address; nothing is written.
    } else if (bDelKey) {
      // Delete empties the readable and the coded address together.
      writeCell(grid, r, k, QString());
      writeCell(grid, r, k + 1, QString());
    } else {
      CmTClick(c);
    }
  } else if (bComboFill) {
    // Entering a cell shows its text whole, also one longer than the column allows.
  } else if (combo->currentText() == Module1::kSearchItem && !col->idCST.isEmpty()) {
    // The search item is no value; the choice reaction opens the search.
  } else if ((ChoiceDictionary(*col, *grid) == kChooseFileOrFolder &&
              !FindInClassifier(e_.dictionary, combo->currentText(), kChooseFileOrFolder, false).isEmpty()) ||
             host_.CellFilesKind(c, combo->currentText())) {
    // "Выбрать файл…" is no value either: the chooser writes what is chosen.
  } else {
    const int most = col->kolSimvT.isEmpty() ? -1 : engine::WholeNumber(col->kolSimvT);
    QString text = combo->currentText();
    // Typing beyond the column's length is refused; a paste stays whole.
    if (!pasting_ && most > 0 && text.size() > most && text.size() > grid->Text().size()) {
      text = text.left(std::max<qsizetype>(most, grid->Text().size()));
      const QSignalBlocker quiet(combo);
      combo->setEditText(text);
      if (QLineEdit* edit = EditOf(combo)) edit->setCursorPosition(static_cast<int>(text.size()));
    }
    writeCell(grid, r, k, text);
  }
  if (changed_) markModified();
  changed_ = false;
}

// --------------------------------------------------------- choice

void GridEditing::CmTClick(int c) {
  const engine::ColumnDescriptor* col = column(c);
  QComboBox* combo = e_.CmT(c);
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!col || !combo || !grid) return;
  if (const std::optional<int> kind = host_.CellFilesKind(c, combo->currentText())) {
    fileChoice(combo, FileChooser::Attachment, *kind);
    return;
  }
  const QString id = ChoiceDictionary(*col, *grid);
  if (id == kChooseFileOrFolder) {
    const QString code = FindInClassifier(e_.dictionary, combo->currentText(), kChooseFileOrFolder, false);
    if (code == QStringLiteral("1")) fileChoice(combo, FileChooser::Image);
    else if (code == QStringLiteral("2")) fileChoice(combo, FileChooser::Folder);
    return;
  }
  if (id == kAddress) {
    if (!FindInClassifier(e_.dictionary, combo->currentText(), kAddress, false).isEmpty()) addressExchange(c);
    return;
  }
  dictionaryChoice(c, combo);
}

void GridEditing::dictionaryChoice(int c, QComboBox* combo) {
  const engine::ColumnDescriptor* col = column(c);
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!col || !grid || grid->Row() < 1) return;
  changed_ = false;
  if (combo->currentText() == Module1::kSearchItem && !col->idCST.isEmpty()) {
    const bool wasLoading = e_.bLoading;
    e_.bLoading = true;
    searching_ = true;
    engine::Guarded([&] {
      Module1::SearchClassifierForCombo(combo, col->sCt, col->idCST, QString(), e_.dictionary, grid->Text());
    });
    searching_ = false;
    e_.bLoading = wasLoading;
    const QString chosen = combo->currentText();
    if (chosen.isEmpty() || chosen == Module1::kSearchItem) {
      // Cancelled: the cell keeps its value, and the editor shows it again.
      const QSignalBlocker quiet(combo);
      combo->setCurrentIndex(combo->findText(grid->Text(), Qt::MatchExactly | Qt::MatchCaseSensitive));
      combo->setEditText(grid->Text());
      return;
    }
    writeCell(grid, grid->Row(), grid->Col(), chosen);
  } else {
    const int item = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0 && item != combo->currentIndex()) {
      const QSignalBlocker quiet(combo);
      combo->setCurrentIndex(item);
    }
    writeCell(grid, grid->Row(), grid->Col(), combo->currentText());
  }
  // The cell keeps the text alone: where it stands for several codes, the
  // user hears which one the export will write.
  const QStringList codes = Module1::CodesOfText(e_.dictionary, col->idCST, grid->Text());
  if (codes.size() > 1)
    status(QStringLiteral("Значение ") + Module1::Quoted(grid->Text()) + QStringLiteral(": ") +
           Module1::SeveralCodesText(codes) + QStringLiteral("; при выгрузке в XML будет выгружен ") + codes.first() +
           u'.');
  if (changed_) markModified();
  changed_ = false;
}

void GridEditing::fileChoice(QComboBox* combo, FileChooser chooser, int kind) {
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  Module1::ChooserOwner* owner = e_.host().ChooserWindow();
  if (!grid || !owner || grid->Row() < 1) return;
  changed_ = false;
  const int r = grid->Row(), k = grid->Col();
  const QString current = sEditValue;
  switch (chooser) {
    case FileChooser::Folder:
      writeCell(grid, r, k, Module1::ChooseFolder(*owner, current, false, -1));
      break;
    case FileChooser::Image:
      // In a grid of more than two columns the column to the left holds the folder.
      placeChosenFiles(grid, Module1::ChooseCellImageFile(*owner, current, true), grid->Cols() > 2);
      break;
    case FileChooser::Attachment:
      placeChosenFiles(grid, Module1::ChooseCellFiles(*owner, current, false, kind), false);
      break;
  }
  // The editor shows the cell, not the chooser item, until it goes.
  ShowQuietly(combo, grid->TextMatrix(r, k));
  int n = -1;
  e_.ПронумероватьСтроки(grid, n);
  e_.УбратьКомбо();
  if (changed_) markModified();
  changed_ = false;
}

void GridEditing::placeChosenFiles(platform::FlexGrid* grid, const Module1::CellChoice& choice, bool folderLeft) {
  const int r = grid->Row(), k = grid->Col();
  const QString current = sEditValue;
  const auto put = [&](int row, const QString& path) {
    if (!folderLeft) {
      writeCell(grid, row, k, path);
      return;
    }
    const QFileInfo file(path);
    writeCell(grid, row, k - 1, file.absolutePath());
    writeCell(grid, row, k, file.fileName());
  };
  if (choice.paths.isEmpty()) {
    // One file, or nothing chosen: then the cell keeps the text it had when
    // it was entered.
    if (choice.text == current) writeCell(grid, r, k, current);
    else put(r, choice.text);
    return;
  }
  // Several files for a row that holds a file: overwrite it, add rows, or
  // leave the grid as it was. The row holds a file when the cell held one as
  // it was entered; a dash is none, as for one file.
  platform::MsgAnswer answer = platform::MsgAnswer::Yes;
  if (!Module1::IsEmptyOrDash(current))
    answer = platform::Ui::message(QStringLiteral("В эту строку уже был добавлен файл. Перезаписать? \"Да\" - "
                                                  "перезаписать, \"Нет\" - добавить строку."),
                                   platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
  if (answer == platform::MsgAnswer::Cancel) {
    writeCell(grid, r, k, current);
    status(QStringLiteral("Файл не выбран."));
    return;
  }
  int row = answer == platform::MsgAnswer::No ? -1 : r;
  for (const QString& path : choice.paths) {
    if (row < 0) {
      grid->setRows(grid->Rows() + 1);
      row = grid->Rows() - 1;
    }
    put(row, path);
    row = -1;
  }
}

void GridEditing::addressExchange(int c) {
  (void)c;
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!grid || grid->Row() < 1) return;
  addressDone_ = true;
  AddressExchange x;
  x.iRejimDial = 0;
  x.qAdres = x.kAdres = e_.FGIndex;
  const int cell = engine::FormEngine::GetCellIndex(grid, grid->Row(), grid->Col()) + 1;
  x.sAdresKod = grid->TextArray(cell);
  x.sAdresTxt = grid->Text();
  x.sAdresIn = x.sAdresKod;
  x.isOwner = host_.WindowCaption();
  const int r = grid->Row(), k = grid->Col();
  const bool ok = host_.ShowAddressDialog(x);
  // A cancelled dialog changes nothing; on OK the coded and the readable
  // address are written together into the cells they were read from.
  platform::FlexGrid* target = GridOf(x.qAdres);
  if (ok && target == grid && grid->gridModel()->contains(r, k + 1)) {
    changed_ = false;
    writeCell(grid, r, k + 1, x.sAdresKod);
    writeCell(grid, r, k, x.sAdresTxt);
    if (changed_) markModified();
    changed_ = false;
  }
  e_.УбратьКомбо();
}

QString GridEditing::addressTextNotKept(int c, const QComboBox* combo, const QString& cell) const {
  const engine::ColumnDescriptor* col = column(c);
  const QString typed = combo->currentText();
  if (!col || col->idCST != kAddress || typed == cell || typed.trimmed().isEmpty()) return {};
  return QStringLiteral("Текст ") + Module1::Quoted(typed) +
         QStringLiteral(" не сохранен: адрес вводится в окне адреса (\"Ввести адрес…\").");
}

// --------------------------------------------------------- keys

void GridEditing::CmTKeyDown(int c, int& keyCode, int shift) {
  (void)shift;
  QComboBox* combo = e_.CmT(c);
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!combo || !grid) return;
  QLineEdit* edit = EditOf(combo);
  const bool atEnd = !edit || (edit->cursorPosition() == edit->text().size() && !edit->hasSelectedText());
  const bool atStart = !edit || (edit->cursorPosition() == 0 && !edit->hasSelectedText());
  if (moveByKey(grid, keyCode, atStart, atEnd)) keyCode = 0;
}

void GridEditing::ICm1Click(int i) {
  QComboBox* p = e_.ICm1[static_cast<size_t>(std::clamp(i, 0, 3))];
  if (!p || p->currentIndex() != p->count() - 1 || i < 1 || i > 3) return;
  int tab = Tab;
  if (i == 3) {
    const std::optional<QColor> colour = platform::Ui::color(QColor());
    if (!colour) {
      FG_EnterCell(e_.FGIndex);
      return;
    }
    pictureText_ = QString::number(colour->red() | (colour->green() << 8) | (colour->blue() << 16));
    MoveToNextCell(tab);
    return;
  }
  const QString prompt = i == 2 ? QStringLiteral("Введите толщину линии в миллиметрах:")
                                : QStringLiteral("Введите радиус окружности в метрах:");
  const QString text =
      platform::Ui::input(prompt, i == 2 ? host_.RememberedLineWidth() : QString()).value_or(QString());
  if (i == 2) host_.RememberLineWidth(text);
  if (text.trimmed().isEmpty()) {
    FG_EnterCell(e_.FGIndex);
    return;
  }
  pictureText_ = text;
  MoveToNextCell(tab);
}

void GridEditing::ICm1KeyDown(int i, int& keyCode, int shift) {
  (void)i;
  (void)shift;
  if (keyCode != Tab && keyCode != Return) return;
  keyCode = 0;
  int tab = Tab;
  MoveToNextCell(tab);
}

void GridEditing::CmU2KeyDown(int& keyCode, int shift) {
  (void)shift;
  MoveToNextCell(keyCode);
}

void GridEditing::MoveToNextCell(int& keyCode) {
  platform::FlexGrid* grid = GridOf(e_.FGIndex);
  if (!grid || (keyCode != Tab && keyCode != Return)) return;
  if (grid->Col() < grid->Cols() - 1) {
    grid->setCol(grid->Col() + 1);
  } else {
    grid->setCol(1);
    grid->setRow(grid->Row() + 1);  // refused in the last row
  }
  keyCode = 0;
  grid->setFocus();
}

}  // namespace editing
