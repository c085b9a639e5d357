/*
 * Shows an XSD schema as a tree of its elements and attributes, with a legend in the hint box
 * below, and links that tree to the main form. Open builds the window and runs Form_Load, which
 * picks the schema by mode, finds its file, loads the dictionaries beside it and builds the tree.
 * When the schema file is not found, Open returns nullptr. nodes_ and items_ are parallel: entry i
 * of each is the same node, and the searches count 1-based positions into them, with lastHit_
 * remembering the last hit. Toolbar buttons and tree keys run the find, the copies of a node's
 * path, name or text, the jump to the main form's control whose XML paths include the node's path,
 * and the saving of the HTML mirror filled while the tree was built.
 */
#include "xmltools/frm_sh.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/grid_helpers.h"
#include "app/module1_globals.h"
#include "app/placement.h"
#include "app/status_sink.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "xmltools/node_path.h"
#include "xmltools/schema_location.h"

namespace {

using platform::Ui;

constexpr int kFrameHeightTwips = 1980;

// Takes the icon from the desktop theme, and the style's standard icon when the theme has none
// under that name.
QIcon toolbarIcon(QWidget* w, const char* theme, QStyle::StandardPixmap fallback) {
  const QIcon icon = QIcon::fromTheme(QString::fromLatin1(theme));
  return icon.isNull() ? w->style()->standardIcon(fallback) : icon;
}

}  // namespace

// Qt::Window makes the viewer its own top-level window even though it has a parent.
FrmSH::FrmSH(engine::FormEngine& mainEngine, int mode, QWidget* parent) : QWidget(parent), engine_(mainEngine) {
  setObjectName(QStringLiteral("FrmSH"));
  setWindowFlags(Qt::Window);
  // Only modes 4 and 5 choose a schema in Form_Load; the mode is kept as verPKP.
  verPKP = static_cast<unsigned char>(mode);
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  struct Button {
    const char* key;
    const char* tip;
    const char* icon;
    QStyle::StandardPixmap fallback;
  };
  const Button buttons[] = {
      {"keyPoi", "Поиск узла (Ctrl+F)", "edit-find", QStyle::SP_FileDialogContentsView},
      {"keyPS", "Путь к узлу (F2)", "edit-copy", QStyle::SP_FileDialogDetailedView},
      {"keyVidK", "Перейти для ввода данных (F12)", "go-jump", QStyle::SP_ArrowForward},
      {"keyHtml", "Сохранить схему как страницу HTML...", "document-save-as", QStyle::SP_DialogSaveButton},
  };
  // Each action is named after its key and passes that key to Toolbar1_ButtonClick; the tip is
  // both its text and its tooltip.
  for (const Button& b : buttons) {
    QAction* a = toolbar_->addAction(toolbarIcon(this, b.icon, b.fallback), QString::fromUtf8(b.tip));
    a->setObjectName(QString::fromLatin1(b.key));
    a->setToolTip(QString::fromUtf8(b.tip));
    const QString key = QString::fromLatin1(b.key);
    connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
  }
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  // The tree's key presses go through eventFilter for the keyboard commands.
  tree_->installEventFilter(this);
  auto* frame = new QGroupBox(QStringLiteral("Подсказка:"), this);
  frame->setObjectName(QStringLiteral("Frm22"));
  frame->setFixedHeight(platform::twipsToPixels(kFrameHeightTwips));
  text1_ = new QPlainTextEdit(frame);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setFrameShape(QFrame::NoFrame);
  // The read-only hint text takes the button colour on its viewport too, so the box shows as a
  // panel rather than an input field.
  text1_->setBackgroundRole(QPalette::Button);
  text1_->viewport()->setBackgroundRole(QPalette::Button);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(text1_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 2);
  layout->setSpacing(3);
  layout->addWidget(toolbar_);
  layout->addWidget(tree_, 1);
  layout->addWidget(frame);
}

FrmSH* FrmSH::Open(engine::FormEngine& mainEngine, int mode, QWidget* parent) {
  auto* viewer = new FrmSH(mainEngine, mode, parent);
  // Form_Load returns false only when the schema file is missing; the window is then deleted
  // without ever being shown.
  if (!viewer->Form_Load()) {
    delete viewer;
    return nullptr;
  }
  // From here the window deletes itself when closed, so the caller must not keep the pointer past
  // that.
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->show();
  return viewer;
}

QString FrmSH::SchemaFolder() {
  return platform::joinPath(platform::programFolder(), QStringLiteral("xml") + Module1::sExt);
}

QString FrmSH::LegendText() {
  return QStringList{
      QStringLiteral("Условные обозначения:"),
      QStringLiteral("* О - обязательный элемент (заполнение строго обязательно, остальные необязательны)"),
      QStringLiteral("* М - множественный элемент (если есть цифра, например: М2 - повторяется не более чем 2 раза; "
                     "если обязательный, то не менее, чем 1 раз)"),
      QStringLiteral("* У -") + QStringLiteral("из нескольких соседних элементов надо заполнить только один (если "
                                               "необязательный, то можно и ни одного)"),
      QStringLiteral("* А - атрибут (выделены курсивом)"),
      QStringLiteral("* / - до черты - наименование элемента, либо значение (указывается в XML-файле), после - "
                     "комментарий (не выводится в XML, не выводятся и ") +
          QStringLiteral("обозначения О, М, У, А)"),
      QStringLiteral("* 01 - значения утвержденного справочника (нужно выбрать только одно значение, другие значения "
                     "недопустимы)"),
      QStringLiteral("* Количество символов - указывается максимальное количество символов, которое можно ввести "
                     "(больше символов не допускается)"),
  }
      .join(QStringLiteral("\r\n"));
}

bool FrmSH::Form_Load() {
  // The status is set before the slow schema load and reset to "Готово." when it ends.
  Module1::ReportStatus(QStringLiteral("Идет загрузка XSD-схемы..."));
  Модуль5::RestoreFormPlacement(this, QStringLiteral("SH"));
  if (verPKP == 4) {
    sNameXSD = QStringLiteral("STD_Cadastral_Cost");
    sRootXSD = QStringLiteral("LandValuation");
  } else if (verPKP == 5) {
    sNameXSD = QStringLiteral("FD_GKO");
    sRootXSD = QStringLiteral("FD_State_Cadastral_Valuation");
  }
  if (!sNameXSD.isEmpty()) {
    // A user's schema in the program folder, else the program's own copy.
    const QString file = sNameXSD + QStringLiteral(".xsd");
    // FindSchemaFile is tried first, and the program's own schema folder is used when it finds
    // nothing.
    sFileXSD = xmltools::FindSchemaFile(file);
    if (sFileXSD.isEmpty()) sFileXSD = platform::joinPath(SchemaFolder(), file);
  }
  setWindowTitle(QStringLiteral("Просмотр схемы ") + sNameXSD);
  bNoFileXSD = false;
  ЗагрузитьСправочники();
  // A root element that cannot be found only shows an error; bNoFileXSD stays false, so the window
  // opens with an empty tree and the legend.
  if (!bNoFileXSD) {
    ЗагрузитьСхемуВСЮ();
    sLegend = LegendText();
    text1_->setPlainText(sLegend);
  }
  Module1::ReportStatus(QStringLiteral("Готово."));
  return !bNoFileXSD;
}

void FrmSH::ЗагрузитьСправочники() {
  // A missing or nonexistent schema path sets bNoFileXSD, which stops the tree load and makes
  // Form_Load fail.
  if (sFileXSD.isEmpty() || !QFile::exists(sFileXSD)) {
    Ui::error(QStringLiteral("Файл XSD-схемы не найден."));
    bNoFileXSD = true;
    return;
  }
  // The dictionaries are the schema's siblings.
  dictionaries_.ЗагрузитьСправочники(QFileInfo(sFileXSD).absolutePath());
}

void FrmSH::ЗагрузитьСхемуВСЮ() {
  xmltools::SchemaTree tree(dictionaries_, mirror_);
  if (!tree.ЗагрузитьСхемуВСЮ(sFileXSD, sRootXSD)) {
    Ui::error(QStringLiteral("Не найден корневой элемент схемы: ") + sFileXSD);
    return;
  }
  // The tree also fills mirror_, which SaveMirror later writes as HTML.
  nodes_ = tree.nodes();
  items_.clear();
  items_.reserve(nodes_.size());
  QFont italic = tree_->font();
  italic.setItalic(true);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const xmltools::SchemaTreeNode& n = nodes_[i];
    // Relies on each node's parent index being smaller than its own, so the parent's item is
    // already in items_; parent < 0 marks a top-level node.
    QTreeWidgetItem* item = n.parent < 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(items_[n.parent]);
    item->setText(0, n.text);
    item->setData(0, Qt::UserRole, n.key);
    // Attributes are italic, as the legend's "А" line says.
    if (n.attribute) item->setFont(0, italic);
    items_.push_back(item);
  }
  if (!items_.empty()) {
    items_.front()->setExpanded(true);
    tree_->setCurrentItem(items_.front());
  }
}

void FrmSH::Toolbar1_ButtonClick(const QString& key) {
  if (key == QStringLiteral("keyPoi")) FindNode();
  else if (key == QStringLiteral("keyPS")) CopyPath();
  else if (key == QStringLiteral("keyVidK")) GoToFormField();
  else if (key == QStringLiteral("keyHtml")) SaveMirror();
}

bool FrmSH::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    // Any exception from a command is swallowed so the key press still reaches the tree.
    try {
      const auto* k = static_cast<QKeyEvent*>(event);
      // Only Shift, Ctrl and Alt are compared, so other modifiers such as keypad do not stop a
      // match. F3 and F12 work with any modifiers.
      const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      const bool ctrlAlone = mods == Qt::ControlModifier;
      const bool none = mods == Qt::NoModifier;
      switch (k->key()) {
        case Qt::Key_Insert: if (ctrlAlone) CopyText(); break;
        case Qt::Key_F2: if (none) CopyPath(); break;
        case Qt::Key_F4: if (none) CopyName(); break;
        case Qt::Key_F3: FindNextNode(); break;
        case Qt::Key_F12: GoToFormField(); break;
        default: break;
      }
      if (k->key() == Qt::Key_F && ctrlAlone) FindNode();
    } catch (...) {
      // A command that failed leaves the tree as it was.
    }
  }
  // The event is always passed on, so the tree still handles these keys itself.
  return QWidget::eventFilter(watched, event);
}

// ---- Find in the tree

int FrmSH::findFrom(int start) const {
  // Positions are 1-based and start is clamped to 1; 0 means no match. With 10 nodes and start 11
  // the loop never runs and 0 is returned.
  for (int pos = std::max(start, 1); pos <= static_cast<int>(nodes_.size()); ++pos)
    if (xmltools::NodeMatches(nodes_[pos - 1].text, lastSearch_)) return pos;
  return 0;
}

void FrmSH::selectPosition(int position) {
  // lastHit_ is the 1-based position, so the item is items_[position - 1].
  lastHit_ = position;
  QTreeWidgetItem* item = items_[position - 1];
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
}

void FrmSH::FindNode() {
  // Cancelling the prompt leaves the search text empty; the old text is offered as the default.
  lastSearch_ = Ui::input(this, QStringLiteral("Искать текст:"), lastSearch_).value_or(QString());
  if (const int pos = findFrom(1)) {
    selectPosition(pos);
    return;
  }
  // After a miss lastHit_ is past the end, so the next F3 asks to start again from the top.
  lastHit_ = static_cast<int>(nodes_.size()) + 1;
  Ui::info(this, QStringLiteral("Совпадений не обнаружено: ") + lastSearch_);
}

void FrmSH::FindNextNode() {
  if (lastSearch_.isEmpty()) return;
  int start = lastHit_ + 1;
  // Asks to wrap when the last hit was the last node or the last search failed. With 10 nodes and
  // lastHit_ 10, No gives start 11, which finds nothing and shows the message.
  if (lastHit_ >= static_cast<int>(nodes_.size()) &&
      Ui::question(this, QStringLiteral("Начать поиск с начала?")) == platform::MsgAnswer::Yes)
    start = 1;
  if (const int pos = findFrom(start)) {
    selectPosition(pos);
    return;
  }
  lastHit_ = static_cast<int>(nodes_.size()) + 1;
  Ui::info(this, QStringLiteral("Совпадений не обнаружено: ") + lastSearch_);
}

// ---- Paths and copies

QString FrmSH::NodePath(QTreeWidgetItem* item) const {
  QStringList names;
  // Walks up from the item to the root, prepending each name so the root comes first; a null item
  // gives an empty list.
  for (QTreeWidgetItem* i = item; i; i = i->parent()) names.prepend(xmltools::NodeNameFromText(i->text(0)));
  return xmltools::NodePathFromNames(names);
}

void FrmSH::copyWithPrompt(const QString& text, const QString& prompt) {
  // The dialog only shows the text for reading or copying; its answer is ignored. The clipboard is
  // set again afterwards so it holds the text even if the user copied something else inside the
  // dialog.
  QApplication::clipboard()->setText(text);
  Ui::input(this, prompt, text);
  QApplication::clipboard()->setText(text);
}

void FrmSH::CopyPath() { copyWithPrompt(NodePath(tree_->currentItem()), QStringLiteral("Путь к узлу:")); }

void FrmSH::CopyName() {
  QTreeWidgetItem* item = tree_->currentItem();
  copyWithPrompt(item ? xmltools::NodeNameFromText(item->text(0)) : QString(), QStringLiteral("Имя узла:"));
}

void FrmSH::CopyText() {
  QTreeWidgetItem* item = tree_->currentItem();
  copyWithPrompt(item ? item->text(0) : QString(), QStringLiteral("Имя узла / комментарий:"));
}

// ---- The jump to the form

namespace {

bool pathIn(const QString& paths, const QString& path) {
  // Paths holds space-separated entries and only a whole entry matches: "x y" contains "y", but
  // not "x" alone as part of "xy".
  return paths.split(QLatin1Char(' ')).contains(path);
}

}  // namespace

void FrmSH::GoToFormField() {
  const QString path = NodePath(tree_->currentItem());
  if (path.isEmpty()) return;
  int row = -1;        // field row of the control to go to
  int column = -1;     // column row, for a grid column
  // Fields are searched first; grid columns only when no field carries the path.
  for (size_t i = 0; i < engine_.fields.size() && row < 0; ++i)
    if (pathIn(engine_.fields[i].sXML, path)) row = static_cast<int>(i);
  if (row < 0)
    for (size_t i = 0; i < engine_.columns.size() && column < 0; ++i)
      if (pathIn(engine_.columns[i].sXMLT, path)) column = static_cast<int>(i);
  if (row < 0 && column < 0) return;
  QString sectionKey;
  QString caption;
  QString tableCaption;
  if (column >= 0) {
    const engine::ColumnDescriptor& c = engine_.columns[column];
    sectionKey = c.sZt;
    caption = c.sCt;
    // For a column, row becomes the grid field whose sI equals the column's sRt, and that field's
    // caption names the table in the error text.
    for (size_t k = 0; k < engine_.fields.size(); ++k)
      if (engine_.fields[k].sI == c.sRt) {
        row = static_cast<int>(k);
        tableCaption = engine_.fields[k].sC;
        break;
      }
  } else {
    sectionKey = engine_.fields[row].sR;
    caption = engine_.fields[row].sC;
  }
  int instance = 0;
  // Picks the first tab of the section whose instance state.bVklEst reports as added, and switches
  // to it; instance stays 0 when there is none.
  if (engine_.TS1)
    for (int t = 0; t < engine_.TS1->count(); ++t) {
      if (engine_.TabKey(t) != sectionKey) continue;
      const int s = engine_.НомерРаздела(sectionKey);
      const int n = engine_.TabInstanceAt(t);
      if (engine_.state.bVklEst(n, s)) {
        engine_.SelectTab(t);
        instance = n;
        break;
      }
    }
  if (instance == 0) {
    const QChar q(u'"');
    QString text = QStringLiteral("Невозможно перейти к элементу  ") + q + caption.trimmed() + q + QLatin1Char(' ');
    if (column >= 0) text += QStringLiteral("таблицы ") + q + tableCaption.trimmed() + q;
    text += QStringLiteral(", так как раздел ") + q + sectionKey.trimmed() + q + QStringLiteral(" не добавлен.");
    Ui::error(this, text);
    return;
  }
  if (row < 0) return;  // a column whose grid field is not in the field table
  QWidget* control = engine_.Элемент(engine::ElementIndex(instance, row), 0);
  if (!control) return;
  // Visibility is judged within Frame1 when there is one, so a control scrolled out of the frame
  // counts as hidden.
  auto visible = [&] { return engine_.Frame1 ? control->isVisibleTo(engine_.Frame1) : control->isVisible(); };
  // Moves the VS1 bar through its range until the control becomes visible or the range runs out.
  if (!visible() && engine_.VS1)
    for (int v = engine_.VS1->minimum(); v <= engine_.VS1->maximum() && !visible(); ++v)
      engine_.VS1->setValue(v + engine_.VS1->singleStep());
  QWidget* mainWindow = control->window();
  if (column < 0) {
    if (mainWindow) mainWindow->activateWindow();
    control->setFocus();
    return;
  }
  auto* grid = qobject_cast<platform::FlexGrid*>(control);
  if (!grid) return;
  const QString columnCaption = engine_.columns[column].sCt;
  bool selected = false;
  // Column 0 is skipped. Every column whose header in row 0 equals the caption is selected from
  // row 0 to the last row.
  for (int c = 1; c < grid->Cols(); ++c)
    if (grid->TextMatrix(0, c) == columnCaption) {
      Module1::SetGridSelection(grid, 0, c, grid->Rows() - 1, c);
      selected = true;
    }
  // Focus moves to the grid only when some header matched.
  if (selected && mainWindow) {
    mainWindow->activateWindow();
    grid->setFocus();
  }
}

void FrmSH::SaveMirror() {
  // An empty mirror means no schema tree was loaded, so there is nothing to save.
  if (mirror_.isEmpty()) return;
  platform::FileRequest request;
  request.title = QStringLiteral("Сохранить схему как страницу HTML");
  request.filter = QStringLiteral("Страницы HTML (*.html)");
  request.initDir = platform::programFolder();
  request.fileName = sNameXSD + QStringLiteral(".html");
  request.save = true;
  request.owner = this;
  const platform::FileResult r = Ui::file(request);
  if (!r.accepted || r.files.isEmpty()) return;
  // Lists the files the save would overwrite in the page's folder; the save goes ahead only after
  // a Yes.
  const QStringList replaced = mirror_.ReplacedFiles(r.files.front());
  if (!replaced.isEmpty() &&
      Ui::question(QStringLiteral("В папке страницы уже есть файлы ") + replaced.join(QStringLiteral(", ")) +
                   QStringLiteral(". Заменить их?")) != platform::MsgAnswer::Yes)
    return;
  QString error;
  // SaveTo fills error with the reason when it fails, and that reason is shown to the user.
  if (!mirror_.SaveTo(r.files.front(), &error)) {
    Ui::error(this, QStringLiteral("Не удалось сохранить страницу схемы: ") + error);
    return;
  }
  Module1::ReportStatus(QStringLiteral("Схема сохранена: ") + r.files.front());
}
