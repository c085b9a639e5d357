#include "mainwindow/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

#include "address/address_types.h"
#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "app/openers.h"
#include "app/placement.h"
#include "app/status_sink.h"
#include "app/style_lists.h"
#include "app/toolbar_icons.h"
#include "dialogs/frm_clsf.h"
#include "dialogs/frm_font.h"
#include "document/layout_file.h"
#include "document/list_files.h"
#include "dialogs/frm_input.h"
#include "edoc/document_files.h"
#include "document/new_document_name.h"
#include "document/table_defaults.h"
#include "engine/date_picker.h"
#include "engine/event_guard.h"
#include "engine/loading_guard.h"
#include "engine/page_geometry.h"
#include "engine/typed_date_command.h"
#include "engine/value_ops.h"
#include "engine/window_caption.h"
#include "mainwindow/auto_save.h"
#include "mainwindow/document_paths.h"
#include "mainwindow/file_document_io.h"
#include "platform/key_codes.h"
#include "platform/program_folder.h"
#include "platform/program_info.h"
#include "platform/settings_store.h"
#include "platform/status_label.h"
#include "platform/ui.h"
#include "recordeditor/frm_md_multi.h"
#include "xmltools/frm_editor.h"
#include "xmlexport/export_command.h"

namespace {

const QString kPlacementKey = QStringLiteral("Main");

// The name box takes at most 250 characters of typing; a name the program
// puts in (the path of a document opened from deep folders) is never cut, or
// the save would write another file than the one opened. A limit of
// QLineEdit would cut it, so typing is refused here instead: an edit that
// makes a text over the limit longer than it was.
class TypedLengthLimit : public QValidator {
 public:
  TypedLengthLimit(QLineEdit* box, int most) : QValidator(box), most_(most) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
  }
  State validate(QString& input, int&) const override {
    return input.size() > most_ && input.size() > length_ ? Invalid : Acceptable;
  }

 private:
  int most_;
  qsizetype length_ = 0;  // of the text the box holds
};

// A remembered folder or value of section User, with its default, in the
// order the window reads them; `kept` ones are written back when it unloads.
struct UserValue {
  const char* name;
  QString Form1::*member;
  bool kept;
};

const UserValue kUserValues[] = {
    {"sOpenPath", &Form1::sOpenPath, true},       {"sOpenRisPath", &Form1::sOpenRisPath, true},
    {"sImpPath", &Form1::sImpPath, true},         {"sExpPath", &Form1::sExpPath, true},
    {"sTmpPath", &Form1::sTmpPath, true},         {"sOpenXMLPath", &Form1::sOpenXMLPath, true},
    {"sOpenZIPPath", &Form1::sOpenZIPPath, false}, {"sTxtLineW", &Form1::sTxtLineW, true},
};

QString UserDefault(const QString& name, const QString& app) {
  const auto beside = [&app](const QString& folder) { return platform::joinPath(app, folder); };
  if (name == QStringLiteral("sOpenPath")) return beside(Module1::sDirReestr);
  if (name == QStringLiteral("sOpenRisPath")) return beside(QStringLiteral("Растры"));
  if (name == QStringLiteral("sImpPath")) return beside(QStringLiteral("Импорт"));
  if (name == QStringLiteral("sTmpPath")) return beside(Module1::sDirShabl);
  if (name == QStringLiteral("sOpenZIPPath")) return beside(QStringLiteral("Архив"));
  if (name == QStringLiteral("sTxtLineW")) return QStringLiteral("0,5");
  return beside(QStringLiteral("Экспорт"));  // sExpPath, sOpenXMLPath
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent),
      formEngine_(engine::MainWindowProfile(), this),
      sectionCopy_(formEngine_, [this](const QString& caption, const QString& frameCaption,
                                       const std::vector<sections::SourceItem>& items) {
        return ChooseCopySource(caption, frameCaption, items);
      }),
      fileIo_(std::make_unique<mainwindow::FileDocumentIo>()) {
  setObjectName(QStringLiteral("Form1"));
  commonDialog1_.Owner = this;
  setWindowTitle(platform::programTitle() + QStringLiteral(" ") + platform::versionText());
  auto* sb = new QStatusBar(this);
  sb->setObjectName(QStringLiteral("SB1"));
  // A long status text is cut to the window, never widens it.
  sb1Panel1_ = new platform::StatusLabel(sb);
  sb1Panel1_->setObjectName(QStringLiteral("SB1Panel1"));
  sb->addWidget(sb1Panel1_, 1);
  setStatusBar(sb);
  // The shared helpers report their failures (an unwritable protocol, ...) here.
  Module1::SetStatusSink([this](const QString& text) { SetStatus(text); });
  // The windows that the lower folders open through their hooks.
  Module1::SetClassifierOpener(&frmClsf::Run);
  Module1::SetFontChooser(&frmFont::Choose);
  Module1::SetXmlEditorOpener(&frmEditor::Open);
  // The editor's signing and packing are this window's commands.
  frmEditor::SetDocumentCommands([this](const QString& path) { return SignXmlFile(path); },
                                 [this](const QString& path) { return ArchiveXmlFile(path); });
  xmlexport::SetKindChooser(
      [](xmlexport::KindFlags& kinds) { return frmInput::ChooseReportKinds(kinds, &Module1::OpenUserGuide); });
  Form_Load();
}

Form1::~Form1() {
  if (qApp) qApp->removeEventFilter(this);
  Module1::SetStatusSink({});
  Module1::SetClassifierOpener({});
  Module1::SetFontChooser({});
  Module1::SetXmlEditorOpener({});
  frmEditor::SetDocumentCommands({}, {});
  xmlexport::SetKindChooser({});
}

void Form1::SetStatus(const QString& text) {
  sb1Panel1_->setText(text);
  sb1Panel1_->setToolTip(text);
}
void Form1::SetStatusNow(const QString& text) {
  SetStatus(text);
  sb1Panel1_->repaint();
}
QString Form1::StatusText() const { return sb1Panel1_->text(); }

void Form1::ЗаголовокОкна() {
  setWindowTitle(engine::WindowCaptionText(textFile_ ? textFile_->text() : QString(), noSave_));
}

// Every step stands on its own: a failing one leaves the others to run.
void Form1::Form_Load() {
  sAppPath = platform::programFolder();
  for (const QString& f : Module1::WorkingFolders()) platform::ensureFolder(platform::joinPath(sAppPath, f));
  address::BuildAddressTypeTables();
  Модуль5::RestoreFormPlacement(this, kPlacementKey);
  ReadRememberedFolders();
  noSave_ = false;
  platform::Ui::setParentWidget(this);
  Module1::UseIconTheme();
  CreateToolbar();

  // The document's tabs and fields fill the central area; the engine builds
  // its tables once, then a new empty document, and shows its first tab.
  pageArea_ = new QWidget(this);
  pageArea_->setObjectName(QStringLiteral("PageArea"));
  setCentralWidget(pageArea_);
  // The window is not laid out before it is shown; the page is built for the
  // size it is about to have, so that the grid columns start at their shares.
  pageArea_->resize(width(), std::max(0, height() - statusBar()->sizeHint().height()));
  {
    engine::LoadingGuard loading(formEngine_);
    formEngine_.gridEvents = &gridEditing_;
    formEngine_.BuildDescriptors();
    formEngine_.CreatePageWidgets(pageArea_);
    formEngine_.CreateCellEditors(pageArea_);
    FillPictureCombos();
    formEngine_.ConnectTabStrip();
    СоздатьФайл();
  }
  formEngine_.TS1_Click();
  formEngine_.bFormLoaded = true;
  autoSave_ = new mainwindow::AutoSave(*this);
  pageArea_->installEventFilter(this);
  // Qt has no key preview: the window sees the keys of its controls through
  // an application filter, before the control in focus does.
  qApp->installEventFilter(this);
}

void Form1::ReadRememberedFolders() {
  using platform::SettingsStore;
  // Taken as stored: an empty value stays empty, a folder is not tested here.
  for (const UserValue& v : kUserValues) {
    const QString name = QString::fromLatin1(v.name);
    this->*v.member = SettingsStore::get(SettingsStore::kUser, name, UserDefault(name, sAppPath));
  }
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
    auto* action = new QAction(Module1::ButtonIcon(def.key, def.themeIcon), def.tooltip, toolbar1_);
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
  CreateFileBox();
  FillRecentFiles();
}

void Form1::CreateFileBox() {
  // The document name box sits on the toolbar, right of the last button.
  auto* frame = new QWidget(toolbar1_);
  frame->setObjectName(QStringLiteral("FrameFile"));
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(12, 0, 4, 0);
  auto* label = new QLabel(QStringLiteral("Файл:"), frame);
  label->setObjectName(QStringLiteral("LabelFile"));
  textFile_ = new QLineEdit(frame);
  textFile_->setObjectName(QStringLiteral("TextFile"));
  textFile_->setValidator(new TypedLengthLimit(textFile_, 250));
  textFile_->setToolTip(QStringLiteral("Введите имя файла"));
  textFile_->setMinimumWidth(200);
  // Typing meant for the page must never rename the document: the box takes
  // the focus by a click only, never by Tab or when a dialog closes.
  textFile_->setFocusPolicy(Qt::ClickFocus);
  layout->addWidget(label);
  layout->addWidget(textFile_, 1);
  toolbar1_->addWidget(frame)->setObjectName(QStringLiteral("FrameFile"));
}

void Form1::FillPictureCombos() {
  Module1::FillPointMarkCombo(formEngine_.ICm1[1]);
  Module1::FillLineStyleCombo(formEngine_.ICm1[2]);
  Module1::FillColorCombo(formEngine_.ICm1[3]);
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

// ---- The document as a whole ----

void Form1::СоздатьФайл() {
  if (СохранитьСпросить() == mainwindow::kAnswerCancel) return;
  SetStatus(QStringLiteral("Идет создание нового файла..."));
  formEngine_.СоздатьФайл();
  // The documents-folder setting of the new document (instance 1); with the
  // one-folder setting the folder for new documents, where the first save
  // makes the document a folder of its own.
  const bool oneFolder = engine::page::SettingTicked(formEngine_, QStringLiteral("МПВсеФайлыОдинПуть"));
  const int row = formEngine_.НомерЗакладки(oneFolder ? QStringLiteral("МППутьНовыхПланов") : QStringLiteral("МППутьФайлМП"));
  const QString folderSetting = row >= 0 ? formEngine_.ElementText(row).trimmed() : QString();
  textFile_->setText(document::NewDocumentName(folderSetting, oneFolder));
  ownFile_ = {};
  // Filling the fields has marked the document; a new one is not modified.
  SetNoSave(false);
  ЗаголовокОкна();
  SetStatus(QStringLiteral("Новый файл успешно создан."));
}

void Form1::NewDocumentDefaults(engine::FormEngine& engine) {
  documentFile_.Clear();
  document::LoadTabDefaults(engine);
  document::LoadTableDefaults(engine);
}

QStringList Form1::SaveListFiles() {
  document::ListFiles lists(formEngine_);
  return {lists.СохранитьСписки(), lists.СохранитьСпискиТаблиц()};
}

void Form1::Открыть(const QString& path, bool leaveModified) { Documents().Открыть(*this, path, leaveModified); }

void Form1::OpenDocumentDialog() { Documents().OpenDocumentDialog(*this); }

bool Form1::SaveDocument() { return Documents().WriteDocumentFile(*this, textFile_->text().trimmed()); }

int Form1::СохранитьСпросить() {
  using namespace mainwindow;
  if (!noSave_) return kAnswerNo;
  const QString text = textFile_->text().trimmed();
  const QString name = engine::GetFileNameFromPath(text);
  const QString shown = name.isEmpty() ? text : name;
  const QString question =
      (shown.isEmpty() ? QStringLiteral("Сохранить изменения в документе?")
                       : QStringLiteral("Сохранить изменения в документе \"") + shown + QStringLiteral("\"?")) +
      QStringLiteral("\n\"Да\" - сохранить документ, \"Нет\" - не сохранять изменения, \"Отмена\" - вернуться к "
                     "документу.");
  const platform::MsgAnswer answer =
      platform::Ui::message(question, platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
  if (answer == platform::MsgAnswer::No) return kAnswerNo;
  if (answer != platform::MsgAnswer::Yes) return kAnswerCancel;
  if (SaveDocument()) return kAnswerYes;
  // The changes were not written: the caller must not drop them.
  return kAnswerCancel;
}

void Form1::Редактирование(bool itsCopy, bool bOpen) {
  if (!bOpen) return;
  recordeditor::EditorOpenParameters p;
  p.sRVers = QStringLiteral("Настройки");
  p.rejim = -1;
  p.formname = QStringLiteral("Настройки");
  p.filtrDoc = QString();
  p.isOwner = Module1::NormalizeBlanks(windowTitle());
  p.itsCopy = itsCopy;
  p.owner = {&formEngine_, true};
  p.mainEngine = &formEngine_;
  p.mainWindow = this;
  // No owner window: the settings are the program's, not the document's.
  recordeditor::frmMDMulti editor(p, nullptr);
  editor.ShowModal();
}

// ---- Start-up and shutdown ----

void Form1::Form_Activate() {
  // Set first: a message shown while the document opens activates the
  // window again when it closes.
  if (activated_) return;
  activated_ = true;
  const QString path = startupDocument_.isEmpty() ? mainwindow::DefaultDocumentPath() : startupDocument_;
  if (path.isEmpty()) return;
  engine::LoadingGuard loading(formEngine_);
  Открыть(path, false);
}

namespace {

// Closes the program's other windows, each with its own question (an XML
// editor with a changed text asks to save it); false when one stays open.
bool CloseOtherWindows(const QWidget* mainWindow) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = w->windowType();
    if (w == mainWindow || !w->isVisible() || type == Qt::Popup || type == Qt::ToolTip) continue;
    if (!w->close()) return false;
  }
  return true;
}

}  // namespace

bool Form1::Form_QueryUnload() {
  // The other windows go first: "Отмена" in one of them keeps the program open.
  if (!CloseOtherWindows(this)) return true;
  if (!noSave_) return false;
  return СохранитьСпросить() == mainwindow::kAnswerCancel;
}

void Form1::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  using platform::SettingsStore;
  {
    // The placement and the folders in one write of the settings file.
    SettingsStore::Batch batch;
    Модуль5::SaveFormPlacement(this, kPlacementKey);
    for (const UserValue& v : kUserValues)
      if (v.kept) SettingsStore::set(SettingsStore::kUser, QString::fromLatin1(v.name), this->*v.member);
    if (!batch.commit()) SettingsStore::ReportWriteFailure();
  }
  // The field heights and column widths the user set stay for the next run.
  const platform::AnsiWriteResult layout = document::LayoutFile(formEngine_).СохранитьНастройки();
  if (!layout.ok)
    platform::Ui::message(QStringLiteral("Не удалось сохранить высоту полей и ширину столбцов таблиц в файл ") +
                              Module1::Quoted(document::FileBesideProgram(QStringLiteral("ini"))) +
                              QStringLiteral(": ") + layout.error + u'.' +
                              (layout.hadFile ? QStringLiteral(" Прежнее содержимое файла осталось без изменений.")
                                              : QString()),
                          platform::MsgIcon::Exclamation);
  // The program ends with this window: the others go without questions, so
  // that closing this last window ends the program.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->hide();
}

void Form1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  try {
    Form_Activate();
  } catch (...) {
    // Nothing may escape into Qt's event loop.
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  try {
    engine::DatePicker::FinishTypingIn(focusWidget());  // a date being typed counts as an edit
    if (!unloaded_ && Form_QueryUnload()) {
      event->ignore();
      return;
    }
    Form_Unload();
  } catch (...) {
  }
  event->accept();
}

// ---- Commands ----

void Form1::Toolbar1_ButtonClick(const QString& key) { RunCommand(mainwindow::ButtonCommand(key)); }

void Form1::Toolbar1_ButtonMenuClick(const QString& ownerKey, const QString& itemKey, int position,
                                     const QString& caption) {
  RunCommand(mainwindow::MenuItemCommand(itemKey));
  if (ownerKey == QStringLiteral("Open") && position > mainwindow::iOpenMenuFix + 1) {
    try {
      OpenRecentDocument(caption);
    } catch (...) {
    }
  }
}

void Form1::OpenRecentDocument(const QString& caption) {
  const QString path = mainwindow::RecentDocumentPath(caption);
  if (path.isEmpty()) return;
  formEngine_.УбратьКомбо();
  if (СохранитьСпросить() == mainwindow::kAnswerCancel) return;
  engine::LoadingGuard loading(formEngine_);
  Открыть(path, false);
}

void Form1::Form_KeyDown(int& keyCode, int shift) {
  using mainwindow::Command;
  const Command c = mainwindow::KeyCommand(keyCode, shift);
  switch (c) {
    case Command::None: return;
    case Command::DeleteKey:
      // In a grid the row deletion may take the key; elsewhere the control
      // deletes as usual.
      if (FocusedGrid()) {
        SetStatus(QString());
        if (УдалитьСтроку(true)) keyCode = 0;
      }
      gridEditing_.bDelKey = true;
      return;
    case Command::InsertKey:
      if (!FocusedGrid()) return;
      keyCode = 0;
      SetStatus(QString());
      ВставитьСтроку(false, nullptr);
      return;
    default: break;
  }
  keyCode = 0;
  RunCommand(c);
  // No character follows a swallowed key in Qt; the control's own paste,
  // which the command has prepared the clipboard for, runs here.
  if (c == Command::PasteByControl) ControlOwnPaste(focusWidget());
}

void Form1::RunCommand(mainwindow::Command command) {
  using mainwindow::Command;
  // A failing command ends quietly; it reports its own failures.
  try {
    if (command == Command::None || command == Command::Swallow) return;
    // The status tells what this command did, never what an earlier one did.
    SetStatus(QString());
    const engine::TypedDateCommand typed(*this, focusWidget(),
                                         command == Command::Paste || command == Command::PasteByControl);
    switch (command) {
      case Command::New: {
        engine::LoadingGuard loading(formEngine_);
        СоздатьФайл();
        return;
      }
      case Command::Open: OpenDocumentDialog(); return;
      case Command::Save: SaveDocument(); return;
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
      case Command::Undo: engine::FormEngine::UndoEdit(focusWidget()); return;
      case Command::Help: Module1::OpenUserGuide(); return;
      case Command::TogglePanel: formEngine_.Form_Resize(); return;
      case Command::Copy: CopyToClipboard(); return;
      case Command::Paste: Вставить(true); return;
      case Command::PasteByControl: Вставить(false); return;
      case Command::RowAdd: ВставитьСтроку(false, nullptr); return;
      case Command::RowDel: УдалитьСтроку(false); return;
      case Command::Symbol: InsertSymbol(); return;
      case Command::ExportAll:
      case Command::ExportStd:
      case Command::ExportFd: {
        // Each switch is raised for this one call only.
        bExpSTD = command != Command::ExportFd;
        bExpFD = command != Command::ExportStd;
        struct Lower {
          Form1& w;
          ~Lower() { w.bExpSTD = w.bExpFD = false; }
        } lower{*this};
        ExportXml(0);
        return;
      }
      case Command::Calculate: Расчет(); return;
      case Command::CopyFrom: CopyFrom(false); return;
      case Command::PrintCurrent: PrintCurrentSection(); return;
      case Command::PrintWord: PrintSections(false); return;
      case Command::PrintCurrentWriter: PrintCurrentSectionWriter(); return;
      case Command::PrintWriter: PrintSectionsWriter(false); return;
      case Command::JoinWord: ВОдинДокументWord(); return;
      case Command::JoinWriter: ВОдинДокументWriter(); return;
      case Command::OpenTemplate: OpenPrintTemplate(); return;
      case Command::ToPdf: ConvertToPdf(); return;
      case Command::SignFile: Sign(0); return;
      case Command::SignDocuments: Sign(1); return;
      case Command::SignAttachments: Sign(3); return;
      case Command::SignAll: Sign(4); return;
      case Command::VerifySignature: VerifySignature(); return;
      case Command::Zip: АрхивироватьXMLНов(true); return;
      case Command::OpenXmlEditor: StartXmlEditor(); return;
      case Command::ShowXsd: ShowXsdSchema(); return;
      case Command::SaveAs: SaveAs(); return;
      case Command::SaveSectionDefaults: СохранитьЗначенияРаздела(); return;
      case Command::Parameters: Редактирование(false, true); return;
      default: return;
    }
  } catch (...) {
  }
}

// The file-name fields of the electronic documents name, on the mouse, the
// files that signing and the archive take next: the document's last export
// holds more of them than the two fields show.
bool Form1::ShowElectronicDocumentsTip(QObject* watched, QEvent* event) {
  for (const QString& key : {QStringLiteral("XMLПутьКФайлу"), QStringLiteral("XMLПутьКФайлуНов")}) {
    const int row = formEngine_.НомерЗакладки(key);
    QWidget* field = row < 0 ? nullptr : formEngine_.Элемент(engine::ElementIndex(1, row), engine::kRoleValue);
    if (!field || watched != field) continue;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), edoc::ElectronicDocumentsTip(formEngine_, documentFile_.LastExport()), field);
    return true;
  }
  return false;
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textFile_ && event->type() == QEvent::FocusIn) {
    // Focus the program hands over (after a question, a dialog, a hidden cell
    // editor) goes to the page instead; the user's click keeps it here.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::ShortcutFocusReason && reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason && !unloaded_) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (textFile_->hasFocus()) engine::Guarded([this] { formEngine_.FocusFirstField(); });
          },
          Qt::QueuedConnection);
    }
  }
  // A command key reaches its command with a date still typed (RunCommand).
  if (!unloaded_ && engine::TypedDateCommand::TakeShortcut(focusWidget(), watched, event, [](int code, int shift) {
        using mainwindow::Command;
        const Command c = mainwindow::KeyCommand(code, shift);
        return c != Command::None && c != Command::Swallow && c != Command::DeleteKey && c != Command::InsertKey;
      }))
    return true;
  if (event->type() == QEvent::ToolTip && !unloaded_ && ShowElectronicDocumentsTip(watched, event)) return true;
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    // The key is seen once, at the control it is sent to: a key that the
    // control passes on to its parents is not the window's again.
    QWidget* focus = focusWidget();
    if (unloaded_ || !w || w->window() != this || w != (focus ? focus : this)) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    int code = platform::vbKeyCode(ke->key());
    try {
      Form_KeyDown(code, platform::vbShift(ke->modifiers()));
    } catch (...) {
    }
    return code == 0;  // taken: the control never sees it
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
