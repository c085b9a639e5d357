#include "mainwindow/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "app/module1_globals.h"
#include "app/openers.h"
#include "app/placement.h"
#include "app/status_sink.h"
#include "dialogs/frm_clsf.h"
#include "dialogs/frm_font.h"
#include "engine/dictionary_combo.h"
#include "platform/program_folder.h"
#include "platform/key_codes.h"
#include "platform/program_info.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "xmltools/frm_editor.h"

namespace {
const QString kPlacementKey = QStringLiteral("Main");
}

Form1::Form1(QWidget* parent) : QMainWindow(parent), formEngine_(engine::MainWindowProfile(), this) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(platform::programTitle() + QStringLiteral(" ") + platform::versionText());
  auto* sb = new QStatusBar(this);
  sb->setObjectName(QStringLiteral("SB1"));
  sb1Panel1_ = new QLabel(sb);
  sb1Panel1_->setObjectName(QStringLiteral("SB1Panel1"));
  sb->addWidget(sb1Panel1_, 1);
  setStatusBar(sb);
  // The shared helpers report their failures (an unwritable protocol, ...) here.
  Module1::SetStatusSink([this](const QString& text) { SetStatus(text); });
  // The windows that the lower folders open through their hooks.
  Module1::SetClassifierOpener(&frmClsf::Run);
  Module1::SetFontChooser(&frmFont::Choose);
  Module1::SetXmlEditorOpener(&frmEditor::Open);
  Form_Load();
}

Form1::~Form1() {
  if (qApp) qApp->removeEventFilter(this);
  Module1::SetStatusSink({});
  Module1::SetClassifierOpener({});
  Module1::SetFontChooser({});
  Module1::SetXmlEditorOpener({});
}

void Form1::SetStatus(const QString& text) { sb1Panel1_->setText(text); }
QString Form1::StatusText() const { return sb1Panel1_->text(); }

void Form1::Form_Load() {
  sAppPath = platform::programFolder();
  // The working folders beside the program; a folder that cannot be made is
  // simply missing later, as every file operation expects.
  for (const QString& f : Module1::WorkingFolders()) platform::ensureFolder(platform::joinPath(sAppPath, f));
  Модуль5::RestoreFormPlacement(this, kPlacementKey);
  using platform::SettingsStore;
  sOpenRisPath = SettingsStore::get(SettingsStore::kUser, QStringLiteral("sOpenRisPath"),
                                    platform::joinPath(sAppPath, QStringLiteral("Растры")));
  sOpenXMLPath = SettingsStore::get(SettingsStore::kUser, QStringLiteral("sOpenXMLPath"),
                                    platform::joinPath(sAppPath, QStringLiteral("Экспорт")));
  sTmpPath = SettingsStore::get(SettingsStore::kUser, QStringLiteral("sTmpPath"),
                                platform::joinPath(sAppPath, Module1::sDirShabl));
  platform::Ui::setParentWidget(this);
  CreateToolbar();

  // The document's tabs and fields fill the central area; the engine builds
  // its tables once, then a new empty document, and shows its first tab.
  pageArea_ = new QWidget(this);
  pageArea_->setObjectName(QStringLiteral("PageArea"));
  setCentralWidget(pageArea_);
  // The window is not laid out before it is shown; the page is built for the
  // size it is about to have, so that the grid columns start at their shares.
  pageArea_->resize(width(), std::max(0, height() - statusBar()->sizeHint().height()));
  formEngine_.BuildDescriptors();
  formEngine_.CreatePageWidgets(pageArea_);
  formEngine_.CreateCellEditors(pageArea_);
  formEngine_.ConnectTabStrip();
  formEngine_.СоздатьФайл();
  formEngine_.TS1_Click();
  formEngine_.bFormLoaded = true;
  pageArea_->installEventFilter(this);
  // Qt has no key preview: the window sees the keys of its controls through
  // an application filter, before the control in focus does.
  qApp->installEventFilter(this);
}

void Form1::CreateToolbar() {
  using namespace mainwindow;
  toolbar1_ = new QToolBar(this);
  toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar1_->setMovable(false);
  addToolBar(Qt::TopToolBarArea, toolbar1_);
  for (const ButtonDef& def : ToolbarLayout()) {
    if (def.kind == ButtonKind::Separator) {
      toolbar1_->addSeparator();
      continue;
    }
    auto* action = new QAction(ButtonIcon(def), def.tooltip, toolbar1_);
    action->setObjectName(def.key);
    action->setToolTip(def.tooltip);
    action->setCheckable(def.kind == ButtonKind::Toggle);
    const QString key = def.key;
    connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    if (def.kind == ButtonKind::DropDown) {
      auto* menu = new QMenu(this);
      menu->setObjectName(key + QStringLiteral("Menu"));
      for (const MenuItemDef& item : def.menu) {
        QAction* a = item.caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(item.caption);
        a->setObjectName(item.key);
      }
      connect(menu, &QMenu::triggered, this, [this, key, menu](QAction* a) {
        Toolbar1_ButtonMenuClick(key, a->objectName(), static_cast<int>(menu->actions().indexOf(a)) + 1, a->text());
      });
      action->setMenu(menu);
      if (key == QStringLiteral("Open")) openMenu_ = menu;
    }
    toolbar1_->addAction(action);
    if (auto* b = qobject_cast<QToolButton*>(toolbar1_->widgetForAction(action)); b && action->menu())
      b->setPopupMode(QToolButton::MenuButtonPopup);
    action->setVisible(def.shown);
  }
  FillRecentFiles();
}

void Form1::FillRecentFiles() {
  if (!openMenu_) return;
  const QList<QAction*> items = openMenu_->actions();
  for (int i = mainwindow::iOpenMenuFix; i < items.size(); ++i) {
    openMenu_->removeAction(items[i]);
    delete items[i];
  }
  const QStringList files = mainwindow::RecentFiles();
  if (files.isEmpty()) return;
  openMenu_->addSeparator();
  for (const QString& f : files) openMenu_->addAction(f);
}

void Form1::Toolbar1_ButtonClick(const QString& key) { RunCommand(mainwindow::ButtonCommand(key)); }

void Form1::Toolbar1_ButtonMenuClick(const QString& ownerKey, const QString& itemKey, int position,
                                     const QString& caption) {
  RunCommand(mainwindow::MenuItemCommand(itemKey));
  if (ownerKey == QStringLiteral("Open") && position > mainwindow::iOpenMenuFix + 1 && !caption.trimmed().isEmpty())
    // The document reader is not part of the program yet.
    SetStatus(mainwindow::kOpenNotYetAvailable + caption.trimmed());
}

void Form1::Form_KeyDown(int& keyCode, int shift) {
  const mainwindow::Command c = mainwindow::KeyCommand(keyCode, shift);
  // Until the field editor takes its keys, they stay with the control in
  // focus (a text box still deletes, copies and pastes).
  if (c == mainwindow::Command::None || mainwindow::IsEditingCommand(c)) return;
  keyCode = 0;
  RunCommand(c);
}

void Form1::RunCommand(mainwindow::Command command) {
  using mainwindow::Command;
  // A failing command ends quietly; it reports its own failures.
  try {
    switch (command) {
      case Command::None:
      case Command::Swallow: return;
      case Command::AddSection: {
        QString key;
        formEngine_.ДобавитьРаздел(key, false);
        return;
      }
      case Command::DeleteSection: {
        QString key;
        formEngine_.DeleteSection(key);
        return;
      }
      case Command::Undo: engine::FormEngine::UndoEdit(); return;
      case Command::Help: Module1::OpenUserGuide(); return;
      case Command::TogglePanel: formEngine_.Form_Resize(); return;
      default: SetStatus(mainwindow::kNotYetAvailable); return;
    }
  } catch (...) {
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->window() == this) {
      auto* ke = static_cast<QKeyEvent*>(event);
      int code = platform::vbKeyCode(ke->key());
      Form_KeyDown(code, platform::vbShift(ke->modifiers()));
      if (code == 0) return true;  // taken: the control never sees it
    }
    return false;
  }
  if (watched == pageArea_ && event->type() == QEvent::Resize) {
    try {
      formEngine_.Form_Resize();
    } catch (...) {
      // Nothing may escape into Qt's event loop.
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form1::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Модуль5::SaveFormPlacement(this, kPlacementKey);
  using platform::SettingsStore;
  SettingsStore::set(SettingsStore::kUser, QStringLiteral("sOpenRisPath"), sOpenRisPath);
  SettingsStore::set(SettingsStore::kUser, QStringLiteral("sOpenXMLPath"), sOpenXMLPath);
  SettingsStore::set(SettingsStore::kUser, QStringLiteral("sTmpPath"), sTmpPath);
}

void Form1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The stored size is the outer size; once the window manager has framed the
  // window, take the frame off so the window does not grow at every start.
  if (!frameCorrected_ && !isMaximized()) {
    frameCorrected_ = true;
    const QSize extra = frameGeometry().size() - geometry().size();
    if (extra.width() > 0 || extra.height() > 0) resize(size() - extra);
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}
