// The browse buttons beside the fields of kind "Обзор", "Шрифт" and "Цвет":
// each opens the chooser that fits its field and writes the choice into the
// field's text box, whose change handler then marks the document modified.
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <cmath>
#include <utility>

#include "app/chooser_owner.h"
#include "app/folder_choosing.h"
#include "app/module1_globals.h"
#include "app/openers.h"
#include "app/path_parts.h"
#include "engine/form_engine.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/text_box.h"
#include "platform/ui.h"

namespace engine {
namespace {

using Module1::ChooserOwner;
using Module1::CommonDialogState;
using platform::Ui;

const QString kNoFile = QStringLiteral("Файл не выбран.");
const QString kNoTemplate = QStringLiteral("Файл шаблона не был выбран.");
const QString kTmpExtKey = QStringLiteral("iTmpExt");
const QStringList kTemplateExtensions = {QStringLiteral("DOT"), QStringLiteral("XLT"), QStringLiteral("OTT")};

// The chooser window as the folder chooser sees it from a field: the texts
// and keys of path fields come from this engine's own tables.
class FieldChooser final : public ChooserOwner {
 public:
  // Forwards status, dialog and folders to the real window, and answers field text and key from
  // the engine, so ChooseFolder can read the path field it was opened from.
  FieldChooser(FormEngine& engine, ChooserOwner& window) : engine_(engine), window_(window) {}
  void SetStatus(const QString& text) override { window_.SetStatus(text); }
  CommonDialogState* CommonDialog1() override { return window_.CommonDialog1(); }
  Module1::RememberedFolders Folders() override { return window_.Folders(); }
  QString FieldText(int n) override { return engine_.ElementText(n); }
  QString FieldKey(int n) override {
    // A negative element number or a row outside the field table gives an empty key.
    const int row = n < 0 ? -1 : ElementRow(n);
    return row >= 0 && row < static_cast<int>(engine_.fields.size()) ? engine_.fields[static_cast<size_t>(row)].sI
                                                                      : QString();
  }

 private:
  FormEngine& engine_;
  ChooserOwner& window_;
};

// The filter the template dialog opens on: the one of the field's extension,
// else the one used last (a stored value out of 1..4 gives 1).
int templateFilterIndex(const QString& current) {
  // Example: a current "report.xlt" finds XLT at index 1 and opens on filter 2; an unknown
  // extension falls back to the stored index.
  if (!current.isEmpty()) {
    const qsizetype known = kTemplateExtensions.indexOf(Module1::GetExtensionName(current).toUpper());
    if (known >= 0) return static_cast<int>(known) + 1;
  }
  const QString stored = platform::SettingsStore::get(platform::SettingsStore::kUser, kTmpExtKey);
  bool ok = false;
  // The "0" prefix makes an empty stored value parse as 0, which lies outside 1..4 and gives 1; a
  // stored 3.6 rounds to 4.
  const double v = QLocale::c().toDouble(QStringLiteral("0") + stored.trimmed(), &ok);
  const int index = ok ? static_cast<int>(std::nearbyint(v)) : 1;
  return index >= 1 && index <= 4 ? index : 1;
}

void chooseTemplate(FormEngine& engine, ChooserOwner& owner, int n, const QString& current) {
  owner.SetStatus(QStringLiteral("Выберите файл шаблона..."));
  const int filterIndex = templateFilterIndex(current);
  const Module1::RememberedFolders folders = owner.Folders();
  const QString templates = platform::joinPath(platform::programFolder(), Module1::sDirShabl);
  Module1::RepairRememberedFolder(folders.sTmpPath, templates);

  CommonDialogState* dialog = owner.CommonDialog1();
  bool chosen = false;
  if (dialog) {
    dialog->DialogTitle = QStringLiteral("Открыть");
    dialog->Filter = QStringLiteral(
        "Шаблоны документов MS Word (*.dot)|*.dot|Шаблоны таблиц MS Excel (*.xlt)|*.xlt|"
        "Шаблоны документов Writer (*.ott)|*.ott|Все файлы (*.*)|*.*|");
    dialog->InitDir = folders.sTmpPath;
    dialog->FileName = current;
    dialog->FilterIndex = filterIndex;
    // One file only, whatever an earlier chooser left in the shared dialog.
    dialog->Flags = 0;
    chosen = dialog->ShowOpen();
  }
  // A cancelled or missing dialog makes sAppPath current again, if it exists, and leaves the field
  // unchanged.
  if (!chosen) {
    Module1::MakeCurrentIfExists(folders.sAppPath);
    owner.SetStatus(kNoTemplate);
    return;
  }
  const QString name = dialog->FileName.trimmed();
  const QString folder = Module1::GetParentFolderName(name);
  // The chosen file's folder becomes the remembered template folder before the name is checked, so
  // a refused file still moves it.
  if (!folder.isEmpty()) folders.sTmpPath = folder;
  Module1::MakeCurrentIfExists(folders.sAppPath);
  if (name.isEmpty()) {
    owner.SetStatus(kNoTemplate);
    Ui::error(QStringLiteral("Файл не был выбран."));
    return;
  }
  // A file of any other extension is kept only if the user answers Yes.
  if (!kTemplateExtensions.contains(Module1::GetExtensionName(name).toUpper())) {
    platform::MessageRequest ask;
    ask.text = QStringLiteral("Файл шаблона MS Word должен иметь расширение \"dot\", файл шаблона MS Excel должен "
                              "иметь расширение \"xlt\", а файл шаблона Writer (OpenOffice.org) должен иметь "
                              "расширение \"ott\". Вы уверены, что хотите выбрать этот файл?");
    ask.icon = platform::MsgIcon::Exclamation;
    ask.buttons = platform::MsgButtons::YesNo;
    ask.defaultAnswer = platform::MsgAnswer::No;  // Enter keeps the template the field has
    if (Ui::message(std::move(ask)) != platform::MsgAnswer::Yes) {
      owner.SetStatus(kNoTemplate);
      return;
    }
  }
  // A template of the program's own template folder is kept by its name only.
  const bool own = QDir::cleanPath(folder).toUpper() == QDir::cleanPath(templates).toUpper();
  engine.SetElementText(n, own ? Module1::GetFileName(name) : name);
  // The filter the user left the dialog on is stored for next time; a failed write is reported,
  // and the field keeps its choice.
  if (!platform::SettingsStore::set(platform::SettingsStore::kUser, kTmpExtKey, QString::number(dialog->FilterIndex)))
    platform::SettingsStore::ReportWriteFailure();
  owner.SetStatus(QStringLiteral("Выбран файл шаблона: ") + Module1::GetFileName(name));
}

void chooseColor(FormEngine& engine, ChooserOwner& owner, int n) {
  CommonDialogState* dialog = owner.CommonDialog1();
  if (!dialog || !dialog->ShowColor()) {
    owner.SetStatus(QStringLiteral("Цвет не был выбран."));
    return;
  }
  // The colour goes into the field as its decimal number.
  engine.SetElementText(n, QString::number(dialog->Color));
}

using DataFileKind = HostProfile::FileChooserTexts;

// The XML and address-base choosers once their start folder is known.
// remembered, when given, takes the folder of the chosen file.
void chooseDataFile(FormEngine& engine, ChooserOwner& owner, int n, const QString& current, const QString& start,
                    const DataFileKind& kind, QString* remembered) {
  const Module1::RememberedFolders folders = owner.Folders();
  owner.SetStatus(kind.choosing);
  Module1::MakeCurrentIfExists(start);
  CommonDialogState* dialog = owner.CommonDialog1();
  bool chosen = false;
  if (dialog) {
    dialog->DialogTitle = QStringLiteral("Выберите файл");
    dialog->Filter = kind.filter;
    dialog->FilterIndex = kind.filterIndex;
    dialog->InitDir = start;
    dialog->FileName = Module1::GetFileName(current);
    dialog->Flags = 0;
    chosen = dialog->ShowOpen();
  }
  if (!chosen) {
    owner.SetStatus(kNoFile);
    Module1::MakeCurrentIfExists(folders.sAppPath);
    return;
  }
  const QString name = dialog->FileName.trimmed();
  // The folder is remembered before CheckChosenFile runs, so a refused file still moves it.
  if (remembered) *remembered = Module1::GetParentFolderName(name);
  Module1::MakeCurrentIfExists(folders.sAppPath);
  // A name CheckChosenFile refuses leaves the field as it was.
  if (!Module1::CheckChosenFile(owner, name, kNoFile, QStringLiteral("Файл не существует."))) return;
  engine.SetElementText(n, name);
  owner.SetStatus(kind.chosen);
}

}  // namespace

// Only line and plain-text boxes take the text; any other widget at that element is left
// untouched.
void FormEngine::SetElementText(int n, const QString& text) {
  QWidget* w = Элемент(n, kRoleValue);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(text);
}

void FormEngine::HideBrowseButtons() {
  // Only browse buttons numbered below kMembersPerArray are hidden.
  for (const auto& [n, button] : controls.Members(ControlFamily::Cmd))
    if (n < kMembersPerArray) button->setVisible(false);
  if (txtEdit) {
    txtEdit->setVisible(false);
    // The hidden txtEdit gets its length limit set back to the whole-text limit.
    txtEdit->setMaxLength(platform::kWholeText);
  }
}

void FormEngine::OnCmdClick(int n) {
  // An element number out of range or without a field does nothing; the host may handle the click
  // first, and a true answer ends it here.
  const FieldDescriptor* f = n >= 0 && n < kElementCount ? fieldAt(ElementRow(n)) : nullptr;
  if (!f || host().BrowseCommand(*this, n)) return;
  ChooserOwner* window = host().ChooserWindow();
  if (!window) return;
  const QString current = ElementText(n);
  if (f->sE == QStringLiteral("Обзор")) {
    // Within "Обзор", red "12" chooses the address-base or XML file by the field key, "5" a
    // folder, and any other value a template.
    if (f->red == QStringLiteral("12")) {
      if (f->sI == QStringLiteral("ПутьККладр")) ChooseKladrFile(n);
      else ChooseXMLFile(n);
    } else if (f->red == QStringLiteral("5")) {
      FieldChooser owner(*this, *window);
      bool cancelled = false;
      const QString chosen = Module1::ChooseFolder(owner, current, true, n, &cancelled);
      // A cancelled folder choice writes the current text back unchanged.
      SetElementText(n, cancelled ? current : chosen);
    } else {
      chooseTemplate(*this, *window, n, current);
    }
  } else if (f->sE == QStringLiteral("Шрифт")) {
    // The field changes only when the font chooser returns a name.
    if (const std::optional<QString> font = Module1::ChooseFontName(current)) SetElementText(n, *font);
  } else if (f->sE == QStringLiteral("Цвет")) {
    chooseColor(*this, *window, n);
  }
}

void FormEngine::ChooseXMLFile(int n) {
  ChooserOwner* window = host().ChooserWindow();
  if (!window) return;
  const Module1::RememberedFolders folders = window->Folders();
  const QString app = platform::programFolder();
  const QString current = ElementText(n).trimmed();
  // Start folder, in order: the current file's folder, the remembered XML folder if it exists, the
  // setting's folder (absolute, or relative under the program folder), then "Экспорт" under the
  // program folder, which need not exist.
  QString start = current.isEmpty() ? QString() : Module1::GetParentFolderName(current).trimmed();
  if (start.isEmpty()) {
    if (Module1::FolderExists(folders.sOpenXMLPath)) {
      start = folders.sOpenXMLPath;
    } else {
      const int row = НомерЗакладки(QStringLiteral("МППутьXMLПапка"));
      const QString setting = row < 0 ? QString() : ElementText(ElementIndex(1, row)).trimmed();
      // A relative setting names a folder under the program folder, whatever is current.
      if (QDir::isAbsolutePath(setting) && Module1::FolderExists(setting)) start = setting;
      else if (!setting.isEmpty() && Module1::FolderExists(platform::joinPath(app, setting)))
        start = platform::joinPath(app, setting);
    }
    if (start.isEmpty()) start = platform::joinPath(app, QStringLiteral("Экспорт"));
  }
  // The start is remembered before the dialog opens, and chooseDataFile replaces it with the
  // chosen file's folder.
  folders.sOpenXMLPath = start;
  chooseDataFile(*this, *window, n, current, start, profile_.xmlFileChooser, &folders.sOpenXMLPath);
}

void FormEngine::ChooseKladrFile(int n) {
  ChooserOwner* window = host().ChooserWindow();
  if (!window) return;
  const QString current = ElementText(n).trimmed();
  // An empty field starts the chooser in the program folder.
  QString start = Module1::GetParentFolderName(current).trimmed();
  if (start.isEmpty()) start = platform::programFolder();
  // Filter index 2 opens on the *.mdb filter, the second in the list.
  chooseDataFile(*this, *window, n, current, start,
                 {QStringLiteral("Выберите файл КЛАДР..."),
                  QStringLiteral("Все файлы (*.*)|*.*|Файл базы данных *.mdb|*.mdb"), 2,
                  QStringLiteral("Файл КЛАДР успешно выбран.")},
                 nullptr);
}

}  // namespace engine
