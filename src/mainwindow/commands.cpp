/*
 * Holds the main window's command tables as static data built on first use: one route list that
 * the button, menu-item and key lookups all search, the toolbar description left to right with the
 * drop-down menu items under their buttons, and the recent-document list read from the user
 * settings. The toolbar and its menus carry the keys that ButtonCommand and MenuItemCommand turn
 * into commands, so a key added to the layout finds Command::None until a route with the same key
 * and source is added. The layout and the routes are two separate lists and must be edited
 * together.
 */
#include "mainwindow/commands.h"

#include "platform/settings_store.h"

namespace mainwindow {

namespace {

// Where a command is asked for.
enum class Source { Button, MenuItem, Key };

// One way into a command: key is matched only for buttons and menu items, shift and code only for
// keys, so the fields a source does not use stay empty or 0.
struct Route {
  Source source;
  QString key;    // button or menu item key
  int shift = 0;  // for keys
  int code = 0;
  Command command;
};

// Every way into a command, in one place.
const std::vector<Route>& Routes() {
  using enum Command;
  using S = Source;
  // A static local, filled on the first call and shared by every later lookup. Several routes may
  // lead to one command (ExportAll has a button and two menu items). A lookup returns the first
  // route that matches, so a duplicate key placed later is never reached.
  static const std::vector<Route> routes = {
      {S::Button, "New", 0, 0, New},
      {S::Button, "Open", 0, 0, Open},
      {S::Button, "Save", 0, 0, Save},
      {S::Button, "keyV", 0, 0, ExportAll},
      {S::Button, "keyEDS1", 0, 0, SignAll},
      {S::Button, "keyZip", 0, 0, Zip},
      {S::Button, "Print", 0, 0, PrintCurrent},
      {S::Button, "Undo", 0, 0, Undo},
      {S::Button, "RAdd", 0, 0, AddSection},
      {S::Button, "RDel", 0, 0, DeleteSection},
      {S::Button, "Calculate", 0, 0, Calculate},
      {S::Button, "keyCopyFrom", 0, 0, CopyFrom},
      {S::Button, "Help", 0, 0, Help},
      {S::Button, "Copy", 0, 0, Copy},
      {S::Button, "Paste", 0, 0, Paste},
      {S::Button, "RowAdd", 0, 0, RowAdd},
      {S::Button, "RowDel", 0, 0, RowDel},
      {S::Button, "keySim", 0, 0, Symbol},
      {S::Button, "keyPod", 0, 0, TogglePanel},
      {S::Button, "keyParameters", 0, 0, Parameters},

      {S::MenuItem, "Open", 0, 0, Open},
      {S::MenuItem, "OpenEdit", 0, 0, OpenXmlEditor},
      {S::MenuItem, "keyXCD", 0, 0, ShowXsd},
      {S::MenuItem, "Save", 0, 0, Save},
      {S::MenuItem, "SaveAs", 0, 0, SaveAs},
      {S::MenuItem, "keySaveDefaults", 0, 0, SaveSectionDefaults},
      {S::MenuItem, "all_InXML", 0, 0, ExportAll},
      {S::MenuItem, "keyVAll", 0, 0, ExportAll},
      {S::MenuItem, "keyVSTD", 0, 0, ExportStd},
      {S::MenuItem, "keyVFD", 0, 0, ExportFd},
      {S::MenuItem, "keyEDS", 0, 0, SignFile},
      {S::MenuItem, "keyEDSF", 0, 0, SignFile},
      {S::MenuItem, "keyEDSMP", 0, 0, SignDocuments},
      {S::MenuItem, "keyEDSApp", 0, 0, SignAttachments},
      {S::MenuItem, "keyEDSAll", 0, 0, SignAll},
      {S::MenuItem, "keyREDS", 0, 0, VerifySignature},
      {S::MenuItem, "keyZip", 0, 0, Zip},
      {S::MenuItem, "PrintOne", 0, 0, PrintCurrent},
      {S::MenuItem, "Print", 0, 0, PrintWord},
      {S::MenuItem, "wStick", 0, 0, JoinWord},
      {S::MenuItem, "PrintOneOO", 0, 0, PrintCurrentWriter},
      {S::MenuItem, "PrintOO", 0, 0, PrintWriter},
      {S::MenuItem, "wStickOO", 0, 0, JoinWriter},
      {S::MenuItem, "keyOpenTmp", 0, 0, OpenTemplate},
      {S::MenuItem, "keyPDF", 0, 0, ToPdf},

      {S::Key, {}, 0, 120, Calculate},  // F9
      {S::Key, {}, 0, 112, Help},       // F1
      {S::Key, {}, 0, 116, Swallow},    // F5
      {S::Key, {}, 0, 46, DeleteKey},
      {S::Key, {}, 0, 45, InsertKey},
      {S::Key, {}, 2, 45, Copy},
      {S::Key, {}, 2, 'C', Copy},
      {S::Key, {}, 2, 'V', PasteByControl},
      {S::Key, {}, 2, 'P', PrintCurrent},
      {S::Key, {}, 2, 'N', New},
      {S::Key, {}, 2, 'O', Open},
      {S::Key, {}, 2, 'S', Save},
      {S::Key, {}, 1, 45, Paste},
      {S::Key, {}, 1, 123, Save},  // Shift+F12
  };
  return routes;
}

// A linear search over the whole table in its order. For keys, shift and code must both be equal,
// and shift is a bit sum: Ctrl+C arrives as (2, 'C') and finds Copy, while Ctrl+Shift+C arrives as
// (3, 'C') and finds nothing. Button and menu keys are compared as exact, case-sensitive strings.
Command Find(Source source, const QString& key, int shift, int code) {
  for (const Route& r : Routes()) {
    if (r.source != source) continue;
    if (source == Source::Key ? (r.shift == shift && r.code == code) : r.key == key) return r.command;
  }
  return Command::None;
}

}  // namespace

Command ButtonCommand(const QString& key) { return Find(Source::Button, key, 0, 0); }
Command MenuItemCommand(const QString& key) { return Find(Source::MenuItem, key, 0, 0); }
// The argument order differs from Find's: vbKeyCode becomes code, and shift stays shift.
Command KeyCommand(int vbKeyCode, int shift) { return Find(Source::Key, {}, shift, vbKeyCode); }

// The list order is the display order, and Separator entries have an empty key. Each menu item's
// key goes through MenuItemCommand, while an item captioned "-" is a separator. The keyRed and
// keyPod entries carry shown set to false.
const std::vector<ButtonDef>& ToolbarLayout() {
  using K = ButtonKind;
  static const std::vector<ButtonDef> layout = {
      {"New", K::Button, "Создать (Ctrl+N)", true, "document-new", {}},
      {"Open", K::DropDown, "Открыть... (Ctrl+O)", true, "document-open",
       {{"Открыть...", "Open"}, {"Открыть редактор XML...", "OpenEdit"}, {"Открыть XSD-схему", "keyXCD"}}},
      {"Save", K::DropDown, "Сохранить (Ctrl+S)", true, "document-save",
       {{"Сохранить", "Save"},
        {"Сохранить как...", "SaveAs"},
        {"Сохранить значения раздела для новых документов...", "keySaveDefaults"},
        {"-", {}},
        {"Выгрузить в XML все...", "all_InXML"},
        {"-", {}},
        {"Подписать файл...", "keyEDS"},
        {"Проверить ЭЦП...", "keyREDS"},
        {"Создать ZIP-архив...", "keyZip"}}},
      {"keyParameters", K::Button, "Настройки программы", true, "preferences-system", {}},
      {{}, K::Separator, {}, true, {}, {}},
      {"keyV", K::DropDown, "Выгрузить в XML все...", true, "document-send",
       {{"Выгрузить в XML все...", "keyVAll"},
        {"-", "keyVAllRazd"},
        {"Выгрузить в XML по схеме STD_Cadastral_Cost.xsd...", "keyVSTD"},
        {"Выгрузить в XML по схеме FD_GKO.xsd...", "keyVFD"}}},
      {"keyEDS1", K::DropDown, "Подписать все", true, "application-certificate",
       {{"Подписать электронные документы (XML)", "keyEDSMP"},
        {"Подписать приложенные файлы", "keyEDSApp"},
        {"-", {}},
        {"Подписать все", "keyEDSAll"},
        {"-", {}},
        {"Подписать файл...", "keyEDSF"}}},
      {"keyZip", K::Button, "Создать ZIP-архив...", true, "package-x-generic", {}},
      {{}, K::Separator, {}, true, {}, {}},
      {"Print", K::DropDown, "Печать текущего раздела (Ctrl+P)", true, "document-print",
       {{"Печать текущего раздела в Word", "PrintOne"},
        {"Печать в Word...", "Print"},
        {"Соединить документы Word", "wStick"},
        {"-", {}},
        {"Печать текущего раздела в Writer", "PrintOneOO"},
        {"Печать в Writer...", "PrintOO"},
        {"Соединить документы Writer", "wStickOO"},
        {"-", {}},
        {"Открыть шаблон", "keyOpenTmp"},
        {"Преобразовать в формат pdf...", "keyPDF"}}},
      {{}, K::Separator, {}, true, {}, {}},
      {"Copy", K::Button, "Копировать (Ctrl+C)", true, "edit-copy", {}},
      {"Paste", K::Button, "Вставить (Ctrl+V)", true, "edit-paste", {}},
      {"Undo", K::Button, "Отменить (Ctrl+Z)", true, "edit-undo", {}},
      {{}, K::Separator, {}, true, {}, {}},
      {"RAdd", K::Button, "Добавить раздел", true, "tab-new", {}},
      {"RDel", K::Button, "Удалить раздел", true, "edit-delete", {}},
      {{}, K::Separator, {}, true, {}, {}},
      {"RowAdd", K::Button, "Вставить строку", true, "list-add", {}},
      {"RowDel", K::Button, "Удалить строку", true, "list-remove", {}},
      {{}, K::Separator, {}, true, {}, {}},
      {"Calculate", K::Button, "Рассчитать / заполнить (F9)", true, "accessories-calculator", {}},
      {"keyCopyFrom", K::Button, "Копировать из другой вкладки...", true, "emblem-documents", {}},
      {"keySim", K::Button, "Вставить символ", true, "accessories-character-map", {}},
      {"keyRed", K::Button, "Редактировать", false, "document-properties", {}},
      {{}, K::Separator, {}, true, {}, {}},
      {"Help", K::Button, "Руководство пользователя (F1)", true, "help-contents", {}},
      {"keyPod", K::Toggle, "Вкл/выкл. панель информации", false, "dialog-information", {}},
  };
  return layout;
}

// Reads the ten settings User\LastFiles0 to LastFiles9 in index order, so the result holds at most
// ten paths, with lower indices first.
QStringList RecentFiles() {
  QStringList files;
  for (int i = 0; i <= 9; ++i) {
    const QString f =
        platform::SettingsStore::get(platform::SettingsStore::kUser, QStringLiteral("LastFiles") + QString::number(i));
    // A blank or all-space value is skipped, but a kept value is not trimmed: slots "a", "", " ",
    // "b" give {"a", "b"}, with no gap left for the empty slots.
    if (!f.trimmed().isEmpty()) files << f;
  }
  return files;
}

}  // namespace mainwindow
