/*
 * Asks the user, in one Yes/No/Cancel message, how to open the XML editor, then creates the window
 * and opens it that way. When the LastFileXML setting names an existing file, Yes opens that file,
 * No calls Открыть and Cancel calls Создать. Otherwise Yes calls Открыть, No calls Создать and
 * Cancel returns nullptr before any window exists.
 */
#include "xmltools/xml_editor_start.h"

#include <QFileInfo>
#include <utility>

#include "app/status_sink.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "xmltools/frm_editor.h"

namespace xmltools {
namespace {

using platform::MsgAnswer;

const QString kFirstLine = QStringLiteral("Нажмите для открытия редактора электронных документов: ");

MsgAnswer ask(const QString& secondLine) {
  platform::MessageRequest r;
  r.text = kFirstLine + QStringLiteral("\r\n") + secondLine;
  r.icon = platform::MsgIcon::Question;
  r.buttons = platform::MsgButtons::YesNoCancel;
  r.defaultAnswer = MsgAnswer::No;
  return platform::Ui::message(std::move(r));
}

frmEditor* newEditor() {
  auto* editor = new frmEditor(nullptr);
  // Qt deletes the window itself when the user closes it, so the caller must not keep or delete
  // the returned pointer beyond that.
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->Form_Load();
  return editor;
}

}  // namespace

frmEditor* StartXmlEditor() {
  const QString last = platform::SettingsStore::get(platform::SettingsStore::kUser, QStringLiteral("LastFileXML"));
  enum class Way { Last, Chosen, Empty } way;
  if (!last.isEmpty() && QFileInfo(last).isFile()) {
    const MsgAnswer a = ask(QStringLiteral(
        "\"Да\" - открыть последний сформированный электронный документ, \"Нет\" - выбрать файл открываемого "
        "документа, \"Отмена\" - открыть пустое окно редактора."));
    way = a == MsgAnswer::Yes ? Way::Last : a == MsgAnswer::No ? Way::Chosen : Way::Empty;
  } else {
    const MsgAnswer a = ask(QStringLiteral(
        "\"Да\" - выбрать файл открываемого документа, \"Нет\" - открыть пустое окно редактора, \"Отмена\" - не "
        "открывать."));
    if (a == MsgAnswer::Cancel) return nullptr;
    way = a == MsgAnswer::Yes ? Way::Chosen : Way::Empty;
  }
  frmEditor* editor = newEditor();
  // The last file is opened before the window shows; the other ways show the window first, so
  // Открыть or Создать runs on a visible window, and repaint draws it at once.
  if (way == Way::Last) {
    editor->ОткрытьФайл(last);
    editor->show();
  } else {
    editor->show();
    if (way == Way::Chosen) editor->Открыть();
    else editor->Создать();
    editor->repaint();
  }
  Module1::ReportStatus(QStringLiteral("Редактор XML открыт."));
  return editor;
}

}  // namespace xmltools
