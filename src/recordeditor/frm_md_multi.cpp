#include "recordeditor/frm_md_multi.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/module1_text.h"
#include "app/openers.h"
#include "app/path_parts.h"
#include "app/placement.h"
#include "engine/date_picker.h"
#include "engine/event_guard.h"
#include "engine/loading_guard.h"
#include "engine/typed_date_command.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "recordeditor/field_rules.h"
#include "recordeditor/record_exchange.h"
#include "recordeditor/record_commands.h"
#include "platform/key_codes.h"

namespace recordeditor {
namespace {

const QString kPlacementKey = QStringLiteral("MainM");
const QString kNestedKind = QStringLiteral("Исправить");
const QString kCertificateKey = QStringLiteral("МПСертификат");

QPushButton* dialogButton(const QString& caption, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setMinimumWidth(73);  // 1100 twips
  return b;
}

}  // namespace

frmMDMulti::frmMDMulti(const EditorOpenParameters& parameters, QWidget* parent, RecordIo* io)
    : QDialog(parent), params_(parameters), io_(io) {
  if (!io_) {
    ownIo_ = std::make_unique<RecordExchange>();
    io_ = ownIo_.get();
  }
  setObjectName(QStringLiteral("frmMDMulti"));
  setWindowTitle(QStringLiteral("Обременение"));
  request_.settingsMode = params_.rejim != 0;
  request_.sRVers = params_.sRVers;
  request_.owner = params_.owner;
  request_.qMain = params_.qMain;
  request_.kMain = params_.kMain;
  request_.rowMain = params_.rowMain;
  request_.filtrDoc = params_.filtrDoc;
  request_.mainEngine = params_.mainEngine;
  sAppPath_ = platform::programFolder();
  commonDialog1_.Owner = this;
  if (std::optional<engine::HostProfile> profile = RecordEditorProfile(request_)) {
    engine_ = std::make_unique<engine::FormEngine>(std::move(*profile), this);
    commands_ = std::make_unique<RecordCommands>(*this);
  }
  CreateWindowControls();
  if (engine_) Form_Load();
}

frmMDMulti::~frmMDMulti() {
  // The commands leave the engine before it goes.
  commands_.reset();
}

void frmMDMulti::CreateWindowControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  toolbar1_ = new QToolBar(this);
  toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  if (commands_) commands_->CreateToolbar(toolbar1_);
  layout->addWidget(toolbar1_);

  pageArea_ = new QWidget(this);
  pageArea_->setObjectName(QStringLiteral("PageArea"));
  layout->addWidget(pageArea_, 1);

  // The settings dialog's buttons, under the right end of the page.
  buttonRow_ = new QWidget(this);
  auto* buttons = new QHBoxLayout(buttonRow_);
  buttons->setContentsMargins(7, 10, 7, 10);
  buttons->addStretch(1);
  okButton_ = dialogButton(QStringLiteral("OK"), QStringLiteral("OKButton"), buttonRow_);
  cancelButton_ = dialogButton(QStringLiteral("Отмена"), QStringLiteral("CancelButton"), buttonRow_);
  helpButton_ = dialogButton(QStringLiteral("Помощь"), QStringLiteral("Комманда2"), buttonRow_);
  buttons->addWidget(okButton_);
  buttons->addSpacing(10);
  buttons->addWidget(cancelButton_);
  buttons->addSpacing(10);
  buttons->addWidget(helpButton_);
  buttonRow_->setVisible(false);
  layout->addWidget(buttonRow_);
  connect(okButton_, &QPushButton::clicked, this, [this] { engine::Guarded([this] { SaveAndClose(true); }); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] {
    engine::Guarded([this] {
      bDialOK = 0;
      cancelled_ = true;
      close();
      cancelled_ = false;  // a close that was refused leaves the window usable
    });
  });
  connect(helpButton_, &QPushButton::clicked, this, [] { engine::Guarded([] { Module1::OpenUserGuide(); }); });

  sb1_ = new QStatusBar(this);
  sb1_->setObjectName(QStringLiteral("SB1"));
  sb1Panel1_ = new QLabel(sb1_);
  sb1Panel1_->setObjectName(QStringLiteral("SB1Panel1"));
  sb1_->addWidget(sb1Panel1_, 1);
  layout->addWidget(sb1_);
}

// The load, in its order; every step stands on its own.
void frmMDMulti::Form_Load() {
  Модуль5::RestoreFormPlacement(this, kPlacementKey);
  if (SettingsMode()) {
    toolbar1_->setVisible(false);
    sb1_->setVisible(false);
    buttonRow_->setVisible(true);
  }
  sTxtLineW = platform::SettingsStore::get(platform::SettingsStore::kUser, QStringLiteral("sTxtLineW"),
                                           QStringLiteral("0,25"));
  noSaveM_ = false;
  ЗаголовокОкна();
  // The window is not laid out before it is shown; the page is built for the
  // size it is about to have, so that the grid columns start at their shares.
  layout()->activate();
  pageArea_->resize(width(), std::max(0, height() - (SettingsMode() ? buttonRow_->sizeHint().height() : 0)));
  {
    engine::LoadingGuard loading(*engine_);
    engine_->BuildDescriptors();
    commands_->ShowToolbarButtons(built_.keyRed, built_.keyDeclarant, built_.bDeclarant);
    engine_->CreatePageWidgets(pageArea_);
    engine_->CreateCellEditors(pageArea_);
    engine_->ConnectTabStrip();
    OpenRecord();
  }
  engine_->bFormLoaded = true;
  pageArea_->installEventFilter(this);
  // Qt has no key preview: the window sees its controls' keys through an
  // application filter, before the control in focus does.
  qApp->installEventFilter(this);
}

int frmMDMulti::ShowModal() {
  if (!engine_) {
    // The catalogue lacks the kind: the window is never shown.
    bDialOK = 0;
    return bDialOK;
  }
  // Every question and chooser of the run, also those of the shared code,
  // comes up over this window, not over the main window behind it.
  const platform::Ui::AskingWindow asking(this);
  exec();
  return bDialOK;
}

// ---- FormHost ----

void frmMDMulti::FieldRowsBuilt(engine::FormEngine& engine) { RecordFieldRowsBuilt(engine, request_, built_); }

void frmMDMulti::ColumnRowsBuilt(engine::FormEngine& engine) { RecordColumnRowsBuilt(engine); }

void frmMDMulti::SetNoSave(bool modified) {
  if (modified && engine_ && engine_->bLoading) return;
  noSaveM_ = modified;
}

void frmMDMulti::ЗаголовокОкна() { setWindowTitle(params_.formname + (noSaveM_ ? QStringLiteral(" *") : QString())); }

void frmMDMulti::NewDocumentDefaults(engine::FormEngine& engine) {
  (void)engine;
  if (!io_) return;
  io_->FillValues(*this);
  // The menu of declarant types shows the type the record holds.
  if (commands_) commands_->ShowDeclarantKind(io_->DeclarantType(*this));
}

bool frmMDMulti::BrowseCommand(engine::FormEngine& engine, int n) {
  if (commands_ && commands_->BrowseCommand(n)) return true;
  const int row = engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(engine.fields.size())) return false;
  const engine::FieldDescriptor& f = engine.fields[static_cast<size_t>(row)];
  if (f.sE == kNestedKind) {
    // The companion: the next row of the same copy whose dictionary id is this field's id.
    int companion = -1;
    for (size_t r = static_cast<size_t>(row) + 1; r < engine.fields.size(); ++r) {
      if (engine.fields[r].sR != f.sR) break;
      if (engine.fields[r].idCS == f.sI) {
        companion = n - row + static_cast<int>(r);
        break;
      }
    }
    Редактирование(n, companion);
    return true;
  }
  if (f.sI == kCertificateKey) {
    auto* box = qobject_cast<QLineEdit*>(engine.Элемент(n, engine::kRoleValue));
    Module1::CommonDialogState& dialog = commonDialog1_;
    dialog.DialogTitle = QStringLiteral("Выберите файл сертификата...");
    dialog.Filter = QStringLiteral("Сертификат PKCS#12|*.p12;*.pfx|Все файлы (*.*)|*.*");
    dialog.FilterIndex = 1;
    dialog.FileName = box ? box->text().trimmed() : QString();
    dialog.InitDir = Module1::GetParentFolderName(dialog.FileName);
    dialog.Flags = 0;
    if (!dialog.ShowOpen()) {
      SetStatus(QStringLiteral("Файл не выбран."));
      return true;
    }
    if (box) box->setText(dialog.FileName.trimmed());
    SetStatus(QStringLiteral("Файл успешно выбран."));
    return true;
  }
  return false;
}

void frmMDMulti::TextKeyDown(engine::FormEngine& engine, int n, int keyCode, int shift) {
  NestedFieldKeyDown(engine, n, keyCode, shift, [this] { EditFocusedRecord(); });
}

bool frmMDMulti::FieldMenuPaste(engine::FormEngine&, QWidget* box) {
  if (!commands_) return false;
  commands_->MenuPaste(box);
  return true;
}

void frmMDMulti::CheckBoxClicked(engine::FormEngine& engine, int n) {
  const int row = engine::ElementRow(n);
  if (row < static_cast<int>(engine.fields.size()) &&
      engine.fields[static_cast<size_t>(row)].sI == QStringLiteral("Requests_GZK_Realty/KindPersonal"))
    ApplyKindPersonalLock(engine);
}

void frmMDMulti::PageLaidOut(engine::FormEngine& engine) { ApplyKindPersonalLock(engine); }

bool frmMDMulti::RowShown(const engine::FormEngine& engine, int row) const {
  if (SettingsMode() || !io_ || engine.sections.empty() || engine.sections.front().sRazd != QStringLiteral("Declarant"))
    return true;
  if (row < 0 || row >= static_cast<int>(engine.fields.size())) return true;
  const QString& id = engine.fields[static_cast<size_t>(row)].sI;
  const int type = io_->DeclarantType(*this);
  if (type < 0 || id.isEmpty() || id.startsWith(QStringLiteral("NotXML_"))) return true;
  return DeclarantAdmits(id, built_.bDeclarant, type);
}

void frmMDMulti::EditFocusedRecord() {
  if (!engine_) return;
  const int n = engine_->ЭлементНомер(focusWidget());
  const int row = n < 0 ? -1 : engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(engine_->fields.size())) return;
  const engine::FieldDescriptor& f = engine_->fields[static_cast<size_t>(row)];
  if (f.sE == kNestedKind) {
    BrowseCommand(*engine_, n);
    return;
  }
  // The field that shows a nested record follows the field that keeps it.
  if (row > 0 && !f.idCS.isEmpty() && engine_->fields[static_cast<size_t>(row) - 1].sI == f.idCS &&
      engine_->fields[static_cast<size_t>(row) - 1].sE == kNestedKind) {
    Редактирование(n - 1, n);
    return;
  }
  SetStatus(QStringLiteral("Извините, но для данного показателя редактирование не предусмотрено."));
}

// ---- ChooserOwner ----

void frmMDMulti::SetStatus(const QString& text) { sb1Panel1_->setText(text); }
QString frmMDMulti::StatusText() const { return sb1Panel1_->text(); }

Module1::RememberedFolders frmMDMulti::Folders() {
  if (params_.mainWindow) return params_.mainWindow->Folders();
  return {sAppPath_, sOpenRisPath_, sOpenXMLPath_, sTmpPath_};
}

// ---- The record as a whole ----

void frmMDMulti::OpenRecord() {
  if (!engine_) return;
  // Reset, full build, every tab laid out once, the values, the first tab.
  engine_->СоздатьФайл();
  RenumberAllGrids();
  SetTabToolTips();
  noSaveM_ = params_.itsCopy || (io_ && io_->OpenedModified(*this));
  ЗаголовокОкна();
}

void frmMDMulti::RenumberAllGrids() {
  if (!engine_) return;
  for (const auto& [n, w] : engine_->controls.Members(engine::ControlFamily::FG)) {
    int index = n;
    engine_->ПронумероватьСтроки(qobject_cast<platform::FlexGrid*>(w), index);
  }
}

void frmMDMulti::GridNumbered(engine::FormEngine& engine, int n) {
  // The cells of the nested records of a marked table stand out.
  const QColor nestedColour(0xFF, 0xC0, 0x80);
  auto* grid = qobject_cast<platform::FlexGrid*>(engine.controls.Find(engine::ControlFamily::FG, n));
  const int row = engine::ElementRow(n);
  if (!grid || row >= static_cast<int>(engine.fields.size())) return;
  if (!engine::DescriptorFlag(engine.fields[static_cast<size_t>(row)].ior)) return;
  for (int c = 1; c < grid->Cols(); ++c) {
    const int k = engine.GetTableColumn(row, c);
    if (k < 0 || engine::WholeNumber(engine.columns[static_cast<size_t>(k)].ICm) != 20) continue;
    for (int r = 1; r < grid->Rows(); ++r) grid->setCellBackColor(r, c, nestedColour);
  }
}

void frmMDMulti::SetTabToolTips() {
  QTabBar* tabs = engine_ ? engine_->TS1 : nullptr;
  if (!tabs) return;
  for (int i = 0; i < tabs->count(); ++i) {
    const QString key = tabs->tabData(i).toString();
    for (const engine::SectionDescriptor& s : engine_->sections) {
      if (s.sRazd != key) continue;
      tabs->setTabToolTip(i, s.sRazdC);
      break;
    }
  }
}

bool frmMDMulti::SaveRecord() {
  // The exchange reports its own refusals and failures.
  if (!io_ || !io_->SaveRecord(*this)) return false;
  noSaveM_ = false;
  ЗаголовокОкна();
  return true;
}

void frmMDMulti::SaveAndClose(bool close) {
  if (!SaveRecord() || !close) return;
  bDialOK = -1;
  this->close();
}

int frmMDMulti::СохранитьСпросить() {
  if (!noSaveM_) return kAnswerNone;
  SetStatus(QStringLiteral("Сведения не сохранены!"));
  const platform::MsgAnswer a = platform::Ui::message(this, QStringLiteral("Сведения не были сохранены. Сохранить?"),
                                                      platform::MsgIcon::Exclamation,
                                                      platform::MsgButtons::YesNoCancel);
  int answer = a == platform::MsgAnswer::Yes ? kAnswerYes : a == platform::MsgAnswer::No ? kAnswerNo : kAnswerCancel;
  if (answer == kAnswerYes && !SaveRecord()) answer = kAnswerCancel;
  // Only a record that was saved is a confirmed end for the opener.
  if (answer == kAnswerYes) bDialOK = -1;
  SetStatus(QStringLiteral("Готово."));
  return answer;
}

EditorOpenParameters frmMDMulti::NestedParameters(const QString& kind, const QString& captionTail) const {
  EditorOpenParameters p;
  p.sRVers = kind;
  const int tab = engine_ && engine_->TS1 ? engine_->TS1->currentIndex() : -1;
  const QString tabCaption = tab >= 0 ? engine_->TS1->tabText(tab) : QString();
  p.formname = Module1::NormalizeBlanks(tabCaption + QStringLiteral(" - ") + captionTail);
  p.rejim = 0;
  p.isOwner = Module1::NormalizeBlanks(windowTitle());
  p.owner = {engine_.get(), false};
  p.mainEngine = params_.mainEngine;
  p.mainWindow = params_.mainWindow;
  return p;
}

void frmMDMulti::Редактирование(int n, int companion) {
  if (!engine_) return;
  const int row = engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(engine_->fields.size())) return;
  const engine::FieldDescriptor& f = engine_->fields[static_cast<size_t>(row)];
  if (f.idCS.contains(QStringLiteral("Адрес"))) {
    commands_->EditAddress(n, companion);
    return;
  }
  EditorOpenParameters p = NestedParameters(f.idCS, f.sC);
  p.qMain = n;
  p.kMain = companion;
  p.filtrDoc = f.sFiltr;
  // A nested editor keeps its own record; an exchange an opener gave is shared.
  frmMDMulti nested(p, this, NestedIo());
  if (!nested.Loaded()) {
    SetStatus(QStringLiteral("Извините, но для данного показателя редактирование не предусмотрено."));
    return;
  }
  nested.ShowModal();
}

// ---- Closing ----

bool frmMDMulti::Form_QueryUnload() {
  // Unsaved changes are never dropped without a word: the settings are asked
  // about like a nested record. Only the Cancel button closes without asking.
  if (noSaveM_ && !cancelled_) return СохранитьСпросить() == kAnswerCancel;
  if (!cancelled_) bDialOK = -1;
  return false;
}

void frmMDMulti::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Модуль5::SaveFormPlacement(this, kPlacementKey);
}

void frmMDMulti::closeEvent(QCloseEvent* event) {
  bool keep = false;
  engine::Guarded([&] {
    engine::DatePicker::FinishTypingIn(focusWidget());  // a date being typed counts as an edit
    keep = !unloaded_ && engine_ && Form_QueryUnload();
    if (!keep) Form_Unload();
  });
  if (keep) {
    event->ignore();
    return;
  }
  event->accept();
  QDialog::done(bDialOK ? QDialog::Accepted : QDialog::Rejected);
}

// Esc closes as the close box does, with the same question.
void frmMDMulti::reject() { close(); }

bool frmMDMulti::eventFilter(QObject* watched, QEvent* event) {
  // A command key reaches its command with a date still typed (RecordCommands).
  if (commands_ && !unloaded_ &&
      engine::TypedDateCommand::TakeShortcut(focusWidget(), watched, event, &RecordCommands::IsCommandKey))
    return true;
  if (event->type() == QEvent::KeyPress && commands_ && !unloaded_) {
    // The key is seen once, at the control it is sent to, in this window only.
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* focus = focusWidget();
    if (!w || w->window() != this || w != (focus ? focus : this)) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    int code = platform::vbKeyCode(ke->key());
    engine::Guarded([&] { commands_->Form_KeyDown(code, platform::vbShift(ke->modifiers())); });
    return code == 0;  // taken: the control never sees it
  }
  if (watched == pageArea_ && event->type() == QEvent::Resize && engine_)
    engine::Guarded([this] { engine_->Form_Resize(); });
  return QDialog::eventFilter(watched, event);
}

}  // namespace recordeditor
