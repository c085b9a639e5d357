#include "xmltools/frm_editor.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/program_folder.h"

frmEditor::frmEditor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEditor"));
  setWindowFlags(Qt::Window);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  resize(800, 600);
}

void frmEditor::Form_Load() {
  text_->setPlainText(txt);
  Заголовок();
  lastFolder_ = sd;
}

void frmEditor::Заголовок() { setWindowTitle(platform::joinPath(sd, sfl)); }

void frmEditor::Open(const Module1::XmlEditorRequest& request) {
  // No owner window: the editor stays open on its own.
  auto* editor = new frmEditor(nullptr);
  editor->txt = request.txt;
  editor->sd = request.sd;
  editor->sfl = request.sfl;
  editor->sLog = request.sLog;
  editor->sAct = request.sAct;
  editor->sEncode = request.sEncode;
  editor->Form_Load();
  if (request.showMode == 1) {
    editor->exec();
    delete editor;
    return;
  }
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->show();
}
