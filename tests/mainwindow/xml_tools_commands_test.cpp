// The XML editor's signing and packing reach the main window's commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "mainwindow/form1.h"
#include "xmltools/frm_editor.h"

namespace {

TEST(XmlToolsCommands, EditorSignAndZipRunTheMainWindowCommands) {
  Form1 w;
  frmEditor editor;
  editor.txt = QStringLiteral("<LandValuation/>");
  editor.Form_Load();
  for (const char* key : {"keySign", "keyZip"}) {
    editor.SetStatus({});
    w.SetStatus({});
    editor.Toolbar1()->findChild<QAction*>(QString::fromLatin1(key))->trigger();
    EXPECT_EQ(w.StatusText(), mainwindow::kNotYetAvailable) << key;
    EXPECT_EQ(editor.StatusText(), mainwindow::kNotYetAvailable) << key;
  }
}

}  // namespace
