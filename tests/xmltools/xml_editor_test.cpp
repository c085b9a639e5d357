// The XML text editor window as the openers show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "xmltools/frm_editor.h"

namespace {

// Only visible top-level editors count, so a window that was closed but still exists is left out.
QList<frmEditor*> openEditors() {
  QList<frmEditor*> list;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<frmEditor*>(w); e && e->isVisible()) list << e;
  return list;
}

// Two openings through the installed opener must give two windows side by side, each with its own
// text, folder and title.
TEST(frmEditor, EveryModelessOpeningIsOneMoreWindow) {
  // OpenXmlEditor goes through this opener, which is reset afterwards so other tests start without
  // one.
  Module1::SetXmlEditorOpener(&frmEditor::Open);
  Module1::OpenXmlEditor(QStringLiteral("<a/>"), QStringLiteral("/дом/Экспорт"), QStringLiteral("a.xml"), false, true,
                         0, false);
  Module1::OpenXmlEditor(QStringLiteral("<b/>"), QStringLiteral("/дом/Экспорт"), QStringLiteral("b.xml"), false, true,
                         0, false);
  Module1::SetXmlEditorOpener({});
  QList<frmEditor*> editors = openEditors();
  ASSERT_EQ(editors.size(), 2);
  // The order of top-level widgets is not fixed, so the windows are sorted by title before
  // indexing.
  std::sort(editors.begin(), editors.end(),
            [](frmEditor* a, frmEditor* b) { return a->windowTitle() < b->windowTitle(); });
  // The title is the folder and file name joined by a slash.
  EXPECT_EQ(editors[0]->windowTitle(), QStringLiteral("/дом/Экспорт/a.xml"));
  EXPECT_EQ(editors[0]->Text1()->toPlainText(), QStringLiteral("<a/>"));
  EXPECT_EQ(editors[0]->LastFolder(), QStringLiteral("/дом/Экспорт"));
  EXPECT_TRUE(editors[0]->sEncode);
  EXPECT_EQ(editors[1]->Text1()->toPlainText(), QStringLiteral("<b/>"));
  for (frmEditor* e : editors) e->close();
}

TEST(frmEditor, ModalOpeningReturnsWhenClosed) {
  bool wasModal = false;
  // Open blocks until the modal window closes, so the check is queued first and runs from inside
  // the modal window's event loop.
  QTimer::singleShot(0, [&] {
    auto* e = qobject_cast<frmEditor*>(QApplication::activeModalWidget());
    wasModal = e && e->sLog && e->Text1()->toPlainText() == QStringLiteral("1. Ошибка");
    if (e) e->close();
  });
  frmEditor::Open({QStringLiteral("1. Ошибка"), QStringLiteral("/дом"), QStringLiteral("Протокол ошибок.txt"), true,
                   false, false, 1});
  EXPECT_TRUE(wasModal);
  // After the modal window closes, no visible editor remains.
  EXPECT_TRUE(openEditors().isEmpty());
}

// The bar held while a text loads goes back to its own rule: it shows for a
// long text only, and a caret left at the end is scrolled into view.
TEST(frmEditor, LoadedTextKeepsTheVerticalBarAsNeeded) {
  // One line must leave the vertical bar hidden and 2000 lines must show it, with the policy back
  // to as-needed in both cases.
  for (const auto& [lines, bar] : {std::pair{1, false}, std::pair{2000, true}}) {
    Module1::SetXmlEditorOpener(&frmEditor::Open);
    Module1::OpenXmlEditor(QStringLiteral("<a/>\n").repeated(lines), QStringLiteral("/дом"), QStringLiteral("a.xml"),
                           false, true, 0, false);
    Module1::SetXmlEditorOpener({});
    const QList<frmEditor*> editors = openEditors();
    ASSERT_EQ(editors.size(), 1);
    QPlainTextEdit* box = editors[0]->Text1();
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << lines;
    EXPECT_EQ(box->verticalScrollBar()->isVisible(), bar) << lines;
    // The caret's rectangle lies inside the viewport, so the caret is in view after loading.
    EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect())) << lines;
    // Loading a text alone puts no asterisk in the title.
    EXPECT_FALSE(editors[0]->windowTitle().contains(QLatin1Char('*'))) << lines;
    editors[0]->close();
  }
}

}  // namespace
