// The main window's entries into the XML tools: the XML text editor and the
// schema viewer.
#include "mainwindow/form1.h"
#include "platform/ui.h"
#include "xmltools/frm_sh.h"
#include "xmltools/xml_editor_start.h"

void Form1::StartXmlEditor() { xmltools::StartXmlEditor(); }

void Form1::ShowXsdSchema() {
  // Which of the two output schemas to show (the viewer's modes 4 and 5).
  const platform::MsgAnswer a = platform::Ui::question(
      QStringLiteral("Выберите XSD-схему для просмотра:\r\n\"Да\" - STD_Cadastral_Cost.xsd, \"Нет\" - FD_GKO.xsd, "
                     "\"Отмена\" - не открывать."),
      platform::MsgButtons::YesNoCancel);
  if (a == platform::MsgAnswer::Cancel) return;
  FrmSH::Open(Engine(), a == platform::MsgAnswer::Yes ? 4 : 5, this);
}
