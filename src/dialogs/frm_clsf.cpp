/*
 * Shows the rows of one dictionary as a tree and lets the user pick a node. The constructor reads
 * the dictionary id and code prefix from the exchange (Dial()), filters the table into base_,
 * copies it into working_, and builds the first tree in the stored sort order. Each edit of the
 * search box restarts a single-shot timer, and only its timeout rebuilds the tree. The sort
 * buttons rebuild working_ from base_ through ApplySort. A choice writes -1 and the node text to
 * the exchange and remembers the search, and done() saves the placement and both sort keys in one
 * batch, once.
 */
#include "dialogs/frm_clsf.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/dialog_protocol.h"
#include "app/module1_text.h"
#include "app/placement.h"
#include "dialogs/classifier_history.h"
#include "engine/event_guard.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "platform/ui.h"

using platform::SettingsStore;

namespace {

// The key under which the window placement is stored.
const QString kPlacementKey = QStringLiteral("frmClsf");
// The toolbar keys are both the object names of the actions, which Button() looks up, and the
// settings keys of the two sort states.
const QString kSortA = QStringLiteral("keySortA");
const QString kSortKod = QStringLiteral("keySortKod");
const QString kMinim = QStringLiteral("keyMinim");
const QString kExpand = QStringLiteral("keyExpand");

// Picture numbers map to the style's standard icons; any number other than the two folder
// pictures, kLeafPicture among them, gives the file icon.
QIcon nodeIcon(const QWidget* w, int picture) {
  switch (picture) {
    case dialogs::kExpandedPicture: return w->style()->standardIcon(QStyle::SP_DirOpenIcon);
    case dialogs::kCollapsedPicture: return w->style()->standardIcon(QStyle::SP_DirClosedIcon);
    default: return w->style()->standardIcon(QStyle::SP_FileIcon);
  }
}

// Uses the desktop theme's icon of that name when the theme has one, else the style's standard
// pixmap.
QIcon themed(const char* name, const QWidget* w, QStyle::StandardPixmap fallback) {
  const QString n = QString::fromLatin1(name);
  return QIcon::hasThemeIcon(n) ? QIcon::fromTheme(n) : w->style()->standardIcon(fallback);
}

// A missing key defaults to "0", so a button counts as pressed only when its stored value trims to
// exactly "1".
bool storedPressed(const QString& key) {
  return SettingsStore::get(SettingsStore::kSettings, key, QStringLiteral("0")).trimmed() == QStringLiteral("1");
}

}  // namespace

frmClsf::frmClsf(const std::vector<engine::DictionaryEntry>& dictionary, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmClsf"));
  setWindowTitle(QStringLiteral("Найти:"));
  // Keeps the maximise button and drops the minimise and context-help buttons.
  setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint &
                 ~Qt::WindowContextHelpButtonHint);
  setSizeGripEnabled(true);
  if (parent) setWindowIcon(parent->window()->windowIcon());

  // The sort buttons are check buttons; the other keys have no action here
  // and are not shown (searching, the node path and going to the input are
  // not offered by this dialog).
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setIconSize(QSize(16, 16));
  struct ButtonDef {
    QString key;
    QString tip;
    QIcon icon;
    bool check;
  };
  const ButtonDef buttons[] = {
      {kSortA, QStringLiteral("Сортировать по алфавиту"),
       themed("view-sort-ascending", this, QStyle::SP_ArrowDown), true},
      {kSortKod, QStringLiteral("Сортировать по кодам"), themed("view-sort-descending", this, QStyle::SP_ArrowUp),
       true},
      {kMinim, QStringLiteral("Свернуть всё"), themed("go-up", this, QStyle::SP_TitleBarShadeButton), false},
      {kExpand, QStringLiteral("Развернуть всё"), themed("go-down", this, QStyle::SP_TitleBarUnshadeButton), false},
  };
  // Only the two sort actions are checkable; the expand and collapse actions act on each click.
  for (const ButtonDef& b : buttons) {
    QAction* a = toolbar_->addAction(b.icon, b.tip);
    a->setObjectName(b.key);
    a->setToolTip(b.tip);
    a->setCheckable(b.check);
    // The key is copied because b refers into the local array, which is gone once the constructor
    // returns and the lambda runs later.
    const QString key = b.key;
    connect(a, &QAction::triggered, this, [this, key] { engine::Guarded([&] { Toolbar1_ButtonClick(key); }); });
  }

  auto* frame1 = new QGroupBox(QStringLiteral("Введите символы для поиска (буквы, цифры):"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  cmFind_ = new QComboBox(frame1);
  cmFind_->setObjectName(QStringLiteral("cmFind"));
  cmFind_->setEditable(true);
  // Enter does not add the typed text to the list; the list is filled only from the history file
  // by LoadHistory.
  cmFind_->setInsertPolicy(QComboBox::NoInsert);
  cmFind_->setMaxVisibleItems(20);
  // Qt completes typed text from the list, which would change what is searched.
  cmFind_->setCompleter(nullptr);
  (new QVBoxLayout(frame1))->addWidget(cmFind_);

  auto* frame2 = new QGroupBox(QStringLiteral("Выберите найденную строку:"), this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  trV_ = new QTreeWidget(frame2);
  trV_->setObjectName(QStringLiteral("trV"));
  trV_->setHeaderHidden(true);
  trV_->setColumnCount(1);
  trV_->setUniformRowHeights(true);
  (new QVBoxLayout(frame2))->addWidget(trV_);

  bPrint_ = new QPushButton(QStringLiteral("Выбрать"), this);
  bPrint_->setObjectName(QStringLiteral("bPrint"));
  // Enter in the search box or the tree presses "Выбрать".
  bPrint_->setDefault(true);
  bPrint_->setAutoDefault(true);
  auto* bCancel = new QPushButton(QStringLiteral("Отмена"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  bCancel->setAutoDefault(false);
  const int buttonWidth = platform::twipsToPixels(1215);
  bPrint_->setMinimumWidth(buttonWidth);
  bCancel->setMinimumWidth(buttonWidth);
  auto* row = new QHBoxLayout;
  row->addWidget(bPrint_);
  row->addWidget(bCancel);
  row->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(toolbar_);
  layout->addWidget(frame1);
  layout->addWidget(frame2, 1);
  layout->addLayout(row);
  setTabOrder(cmFind_, trV_);
  setTabOrder(trV_, bPrint_);
  setTabOrder(bPrint_, bCancel);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  // With a single shot restarted on every change, the search runs once, kSearchDelayMs after the
  // last keystroke.
  timer_->setSingleShot(true);
  timer_->setInterval(kSearchDelayMs);
  connect(timer_, &QTimer::timeout, this, [this] { engine::Guarded([&] { Timer1_Timer(); }); });
  connect(cmFind_, &QComboBox::editTextChanged, this, [this] { cmFind_Change(); });
  // Picking a history item restarts the same delay as typing does.
  connect(cmFind_, &QComboBox::activated, this, [this] { cmFind_Change(); });
  connect(bPrint_, &QPushButton::clicked, this, [this] { engine::Guarded([&] { bPrint_Click(); }); });
  connect(bCancel, &QPushButton::clicked, this, [this] { bCancel_Click(); });
  // Only a node without children is chosen; a double click on a folder keeps the tree's own expand
  // or collapse.
  connect(trV_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    engine::Guarded([&] {
      if (item && item->childCount() == 0) bPrint_Click();
    });
  });
  // Each node's folder picture follows its own expand or collapse.
  connect(trV_, &QTreeWidget::itemExpanded, this, &frmClsf::nodeExpandedOrCollapsed);
  connect(trV_, &QTreeWidget::itemCollapsed, this, &frmClsf::nodeExpandedOrCollapsed);

  // Load.
  resize(platform::twipsToPixels(6720), platform::twipsToPixels(2790));
  // The default size is set before the stored placement is restored.
  Модуль5::RestoreFormPlacement(this, kPlacementKey);
  historyPath_ = dialogs::ClassifierHistoryPath();
  dialogs::EnsureClassifierHistory(historyPath_);
  const Module1::DialogExchange& dial = Module1::Dial();
  // Here sDialRez carries the dictionary id in; a choice later overwrites it with the node text.
  dictionaryId_ = dial.sDialRez;
  base_ = dialogs::FilterClassifierRows(dictionary, dictionaryId_, dial.sKodFiltr);
  // base_ keeps table order so that turning both sort buttons off can bring it back.
  working_ = base_;
  LoadHistory();
  // If both keys are stored as pressed, the text sort wins and only its button is checked.
  // ApplySort builds the tree itself; the else branch builds the unfiltered tree and selects the
  // first node.
  if (storedPressed(kSortA)) {
    Button(kSortA)->setChecked(true);
    ApplySort(false);
  } else if (storedPressed(kSortKod)) {
    Button(kSortKod)->setChecked(true);
    ApplySort(true);
  } else {
    BuildTree(QString());
    selectNode(QString());
  }
  cmFind_->setFocus();
}

std::optional<QString> frmClsf::Run(const Module1::ClassifierRequest& request) {
  Module1::DialogExchange& dial = Module1::Dial();
  // Cleared first, so closing without a choice leaves 0 and gives no result.
  dial.bDialOK = 0;
  dial.sDialRez = request.sDialRez;
  dial.sKodFiltr = request.sKodFiltr;
  // A request without a dictionary gets an empty table that outlives the dialog, which keeps a
  // reference to it during construction.
  static const std::vector<engine::DictionaryEntry> kNone;
  frmClsf dialog(request.dictionary ? *request.dictionary : kNone, platform::Ui::parentWidget());
  // The request's caption replaces the constructor's "Найти:".
  dialog.setWindowTitle(request.caption);
  // Called after the constructor has built the tree, so the current value can be found among its
  // nodes.
  dialog.SelectValue(request.current);
  dialog.exec();
  if (dial.bDialOK != -1) return std::nullopt;
  return dial.sDialRez;
}

// Returns nullptr for a key that names no action.
QAction* frmClsf::Button(const QString& key) const { return toolbar_->findChild<QAction*>(key); }

void frmClsf::LoadHistory() {
  // Signals are blocked so that clearing and refilling the list neither fires editTextChanged nor
  // restarts the search; the typed text is put back with no list item selected.
  cmFind_->blockSignals(true);
  const QString typed = cmFind_->currentText();
  cmFind_->clear();
  cmFind_->addItems(dialogs::ClassifierHistoryItems(historyPath_));
  cmFind_->setCurrentIndex(-1);
  cmFind_->setEditText(typed);
  cmFind_->blockSignals(false);
}

// start() on a running timer restarts it, pushing the search back.
void frmClsf::cmFind_Change() { timer_->start(kSearchDelayMs); }

void frmClsf::Timer1_Timer() {
  timer_->stop();
  const QString text = cmFind_->currentText().trimmed();
  // Only the trimmed text counts: typing "abc " after "abc" searches nothing new.
  if (text == lastSearched_) return;
  // The selection is read before the rebuild clears every item, then found again by its text, else
  // the first node is taken.
  const QString selected = selectedText();
  BuildTree(text);
  selectNode(selected);
  lastSearched_ = text;
}

void frmClsf::SelectValue(const QString& value) {
  QString v = value.trimmed();
  // The list's own search entry names no node and selects nothing.
  if (v.isEmpty() || v == Module1::kSearchItem) return;
  // A node reads "code text"; a list shows "text", "code - text", "text (code)" or the code.
  const QString spaced = QString(v).replace(QStringLiteral(" - "), QStringLiteral(" "));
  for (QTreeWidgetItemIterator it(trV_); *it; ++it) {
    const QString node = (*it)->text(0);
    // The node is split at its first blank: the code before it, the text after. A node "0123
    // Bricks" is found by "0123", "Bricks", "0123 Bricks", "0123 - Bricks" or "Bricks (0123)"; the
    // first match in depth-first order wins.
    const qsizetype blank = node.indexOf(QLatin1Char(' '));
    const QString code = blank < 0 ? node : node.left(blank);
    const QString text = blank < 0 ? QString() : node.mid(blank + 1);
    if (node == v || node == spaced || code == v || text == v || v == text + QStringLiteral(" (") + code + u')') {
      trV_->setCurrentItem(*it);
      trV_->scrollToItem(*it);
      return;
    }
  }
}

QString frmClsf::selectedText() const {
  const QTreeWidgetItem* item = trV_->currentItem();
  return item ? item->text(0) : QString();
}

void frmClsf::selectNode(const QString& text) {
  // An empty text or one that matches no node keeps the first top-level node; an empty tree
  // selects nothing.
  QTreeWidgetItem* chosen = trV_->topLevelItemCount() > 0 ? trV_->topLevelItem(0) : nullptr;
  if (!text.isEmpty()) {
    for (QTreeWidgetItemIterator it(trV_); *it; ++it) {
      if ((*it)->text(0) == text) {
        chosen = *it;
        break;
      }
    }
  }
  if (chosen) {
    trV_->setCurrentItem(chosen);
    trV_->scrollToItem(chosen);
  }
}

void frmClsf::BuildTree(const QString& s) {
  // Nodes come depth first with parents before children, so items[node.parentNode] already exists
  // when a child is created.
  const dialogs::ClassifierTree tree = dialogs::BuildClassifierTree(working_, s, dictionaryId_);
  // Filled while hidden and without updates, then shown once complete.
  trV_->setUpdatesEnabled(false);
  // Blocks itemExpanded while expandAll runs, so the pictures are set here: every folder gets the
  // open picture because the whole tree is expanded.
  const QSignalBlocker quiet(trV_);
  trV_->clear();
  std::vector<QTreeWidgetItem*> items;
  items.reserve(tree.nodes.size());
  for (const dialogs::ClassifierNode& node : tree.nodes) {
    auto* item = node.parentNode < 0 ? new QTreeWidgetItem(trV_) : new QTreeWidgetItem(items[node.parentNode]);
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.key);
    item->setIcon(0, nodeIcon(this, node.hasChildren ? dialogs::kExpandedPicture : dialogs::kLeafPicture));
    items.push_back(item);
  }
  trV_->expandAll();
  trV_->setUpdatesEnabled(true);
}

void frmClsf::ApplySort(bool fromCodeButton) {
  const QString selected = selectedText();
  working_ = base_;
  QAction* byText = Button(kSortA);
  QAction* byCode = Button(kSortKod);
  // The button just clicked wins. For example, with the text sort checked, a click on the code
  // button checks it, and the text button is unchecked. Clicking a checked button unchecks it,
  // leaving both off and the table order.
  if (byCode->isChecked() && fromCodeButton) byText->setChecked(false);
  else if (byText->isChecked() && !fromCodeButton) byCode->setChecked(false);
  if (byCode->isChecked()) dialogs::SortByCode(working_);
  if (byText->isChecked()) dialogs::SortByText(working_);
  // The current search is applied again with the same trimming as the timer, so sorting never
  // changes which rows match.
  BuildTree(cmFind_->currentText().trimmed());
  selectNode(selected);
  // During construction the dialog is not visible yet, so the focus stays with the search box.
  if (isVisible()) trV_->setFocus();
}

void frmClsf::ExpandAll(bool expand) {
  trV_->setUpdatesEnabled(false);
  if (expand) trV_->expandAll();
  else trV_->collapseAll();
  // collapseAll and expandAll raise no signal per node: set the pictures here.
  for (QTreeWidgetItemIterator it(trV_); *it; ++it) nodeExpandedOrCollapsed(*it);
  trV_->setUpdatesEnabled(true);
}

void frmClsf::nodeExpandedOrCollapsed(QTreeWidgetItem* item) {
  // A node without children keeps the leaf picture it got when built.
  if (!item || item->childCount() == 0) return;
  item->setIcon(0, nodeIcon(this, item->isExpanded() ? dialogs::kExpandedPicture : dialogs::kCollapsedPicture));
}

void frmClsf::Toolbar1_ButtonClick(const QString& key) {
  if (key == kSortA) ApplySort(false);
  else if (key == kSortKod) ApplySort(true);
  else if (key == kExpand) ExpandAll(true);
  else if (key == kMinim) ExpandAll(false);
}

void frmClsf::bPrint_Click() {
  // With no nodes there is nothing to return, and the dialog stays open.
  if (trV_->topLevelItemCount() == 0) {
    platform::Ui::error(QStringLiteral("Сначала выберите строку!"));
    return;
  }
  QTreeWidgetItem* item = trV_->currentItem();
  // Without a current node the first top-level node is chosen.
  if (!item) item = trV_->topLevelItem(0);
  Module1::DialogExchange& dial = Module1::Dial();
  dial.bDialOK = -1;
  dial.sDialRez = item->text(0);
  // The untrimmed search text goes to the history.
  dialogs::RememberClassifierSearch(historyPath_, cmFind_->currentText());
  accept();
}

void frmClsf::bCancel_Click() {
  Module1::Dial().bDialOK = 0;
  // Calls the base reject, not the override, because the override calls this method.
  QDialog::reject();
}

void frmClsf::reject() {
  // Esc and the close box: no result. The opener set the flag to 0 already,
  // so the close box leaves it as the protocol asks.
  bCancel_Click();
}

void frmClsf::done(int r) {
  // unloaded_ makes the settings be written only once, however often done is reached.
  if (!unloaded_) {
    unloaded_ = true;
    // A pending search must not fire after the dialog has closed.
    timer_->stop();
    // A maximised window keeps its size and reopens normal.
    // The placement and the sort keys in one write of the settings file.
    SettingsStore::Batch batch;
    Модуль5::SaveFormPlacement(this, kPlacementKey, true);
    SettingsStore::set(SettingsStore::kSettings, kSortA, Button(kSortA)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SettingsStore::set(SettingsStore::kSettings, kSortKod,
                       Button(kSortKod)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The writes collected since the batch began are made at once here; a failed write is
    // reported, and the dialog still closes.
    if (!batch.commit()) SettingsStore::ReportWriteFailure();
  }
  QDialog::done(r);
}
