#include "mainwindow/form1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>

#include "app/module1_globals.h"
#include "app/openers.h"
#include "app/placement.h"
#include "app/status_sink.h"
#include "dialogs/frm_clsf.h"
#include "dialogs/frm_font.h"
#include "engine/dictionary_combo.h"
#include "platform/program_folder.h"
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
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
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
