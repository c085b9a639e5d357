// The floating editors of the grid cells and the small operations on the
// current cell of a grid.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include "app/grid_helpers.h"
#include "engine/date_picker.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/list_combo.h"
#include "platform/text_box.h"
#include "platform/ui.h"

namespace engine {
namespace {

constexpr int kCellComboKind = 10;

QComboBox* newCellCombo(QWidget* parent, const QString& name) {
  auto* combo = new platform::ListCombo(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->lineEdit()->setMaxLength(platform::kWholeText);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->hide();
  return combo;
}

// The cell editor kind of a column row: the number in its ICm cell, 0 when empty.
int cellEditorKind(const ColumnDescriptor& column) { return WholeNumber(column.ICm); }

}  // namespace

QComboBox* FormEngine::CmT(int c) const {
  const auto it = cmT_.find(c);
  return it == cmT_.end() ? nullptr : it->second.data();
}

void FormEngine::CreateCellEditors(QWidget* parent) {
  cellEditorHome_ = parent;
  if (!txtEdit) {
    txtEdit = new QLineEdit(parent);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->setMaxLength(platform::kWholeText);
    txtEdit->hide();
  }
  if (!CmU2) CmU2 = newCellCombo(parent, QStringLiteral("CmU2"));
  for (int i = 1; i <= 3; ++i) {
    if (ICm1[static_cast<size_t>(i)]) continue;
    QComboBox* combo = newCellCombo(parent, QStringLiteral("ICm1"));
    combo->setEditable(false);
    combo->setProperty("Index", i);
    ICm1[static_cast<size_t>(i)] = combo;
  }
  if (!DTEdit) {
    DTEdit = new DatePicker(parent);
    DTEdit->setObjectName(QStringLiteral("DTEdit"));
    DTEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTEdit->setCalendarPopup(true);
    DTEdit->hide();
  }
  if (!CmT(0)) {
    QComboBox* combo = newCellCombo(parent, QStringLiteral("CmT"));
    combo->setProperty("Index", 0);
    cmT_[0] = combo;
  }
}

void FormEngine::CreateCellCombos() {
  QWidget* parent = CmT(0) ? CmT(0)->parentWidget() : nullptr;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    if (cellEditorKind(columns[static_cast<size_t>(c)]) != kCellComboKind || CmT(c)) continue;
    QComboBox* combo = newCellCombo(parent, QStringLiteral("CmT"));
    combo->setProperty("Index", c);
    cmT_[c] = combo;
  }
}

void FormEngine::УбратьКомбо() {
  // A hidden editor goes back home from the grid's viewport it floated in,
  // so that it never goes down with a grid that is deleted.
  const auto putAway = [this](QWidget* w) {
    if (!w) return;
    // The focus the editor held goes back to its grid, not on to the next
    // control of the window (the document name box): typing goes on there.
    QWidget* focus = w->isVisible() ? w->window()->focusWidget() : nullptr;
    if (focus && (focus == w || w->isAncestorOf(focus))) {
      QWidget* viewport = w->parentWidget();
      if (auto* grid = qobject_cast<platform::FlexGrid*>(viewport ? viewport->parentWidget() : nullptr))
        grid->setFocus(Qt::OtherFocusReason);
    }
    w->hide();
    if (cellEditorHome_ && w->parentWidget() != cellEditorHome_) w->setParent(cellEditorHome_);
  };
  for (const QPointer<QComboBox>& combo : ICm1) putAway(combo);
  for (const auto& [c, combo] : cmT_) putAway(combo);
  putAway(CmU2);
  putAway(DTEdit);
  putAway(txtEdit);
  if (txtEdit) {
    txtEdit->hide();
    txtEdit->setEnabled(true);
    txtEdit->setReadOnly(false);
    txtEdit->setMaxLength(platform::kWholeText);
  }
}

QComboBox* FormEngine::GetCellCombo(int kind, int c) const {
  QComboBox* found = nullptr;
  if (kind >= 1 && kind <= 3) found = ICm1[static_cast<size_t>(kind)];
  else if (kind == kCellComboKind) found = CmT(c);
  return found ? found : CmU2.data();
}

QWidget* FormEngine::GetBrowseButton(int i) const {
  if (i < 0 || i >= kMembersPerArray) return nullptr;
  return controls.Find(ControlFamily::Cmd, i);
}

void FormEngine::Cells(platform::FlexGrid* grid, int row, int column) {
  if (!grid) return;
  grid->setRow(std::clamp(row, 1, std::max(1, grid->Rows() - 1)));
  grid->setCol(std::clamp(column, 1, std::max(1, grid->Cols() - 1)));
}

int FormEngine::GetCellIndex(const platform::FlexGrid* grid, int row, int column) {
  return grid ? grid->Cols() * row + column : 0;
}

void FormEngine::СдвигВправоАдрес(platform::FlexGrid* grid, int n) {
  if (!grid || n < 0) return;
  const int c = GetTableColumn(ElementRow(n), grid->Col());
  const bool address = c >= 0 && columns[static_cast<size_t>(c)].sIt.contains(QStringLiteral("АдресОН"));
  grid->setCol(grid->Col() + (address ? 2 : 1));  // a column beyond the last is refused
}

void FormEngine::СдвигВлевоАдрес(platform::FlexGrid* grid, int n) {
  if (!grid || n < 0) return;
  const int c = GetTableColumn(ElementRow(n), grid->Col());
  if (c >= 0 && columns[static_cast<size_t>(c)].sIt.contains(QStringLiteral("АдресXML")))
    grid->setCol(grid->Col() - 1);
}

void FormEngine::UndoEdit(QWidget* active) {
  if (!active) active = QApplication::focusWidget();
  if (!active) return;
  // The edit box inside a combo box (or the focus may already sit in it).
  if (auto* combo = qobject_cast<QComboBox*>(active)) {
    if (QLineEdit* edit = Module1::GetComboEditHandle(combo)) edit->undo();
    return;
  }
  if (auto* e = qobject_cast<QLineEdit*>(active)) e->undo();
  else if (auto* e = qobject_cast<QPlainTextEdit*>(active)) e->undo();
  else if (auto* e = qobject_cast<QTextEdit*>(active)) e->undo();
}

void FormEngine::ImportXMLFile(const QString& path) {
  // Until documents can be read from XML the user must hear that the file was
  // not opened, rather than see nothing happen.
  platform::Ui::message(QStringLiteral("Загрузка документа из файла XML пока не поддерживается. Файл не открыт: ") +
                            QFileInfo(path).fileName(),
                        platform::MsgIcon::Exclamation);
}

}  // namespace engine
