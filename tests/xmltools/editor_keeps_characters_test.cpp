// The XML editor writes back the characters it was given: a file opened and
// saved unedited keeps its bytes, and an edit changes only what was edited.
// Non-breaking spaces, line and paragraph separators, a lone CR and the
// file's own line ends stay, in the edit box and after the first edit of a
// big text's read view, whichever way the file was opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "common/scripted_ui.h"
#include "common/typing.h"
#include "platform/ansi_text.h"
#include "xmltools/frm_editor.h"
#include "xmltools/large_text_view.h"
#include "editor_support.h"
#include "xsd_support.h"

namespace {

using platform::MsgAnswer;
using testing_ui::ScriptedUi;

const QChar kNbsp(0x00A0);
const QChar kLineSeparator(0x2028);
const QChar kParagraphSeparator(0x2029);

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Opening { OpenCommand, ExportShown };

// The file's bytes in a window, as the program puts them there: chosen with
// Ctrl+O, or read in the encoding the declaration names and handed over as
// an export just written is shown. The window is active, so keys go where a
// user's keys go.
std::unique_ptr<frmEditor> OpenInEditor(const QString& path, Opening how) {
  auto e = std::make_unique<frmEditor>();
  if (how == Opening::ExportShown) {
    const QByteArray bytes = ReadAll(path);
    const bool cp1251 = bytes.contains("encoding=\"windows-1251\"");
    e->txt = cp1251 ? platform::decodeAnsi(bytes) : QString::fromUtf8(bytes);
    e->sd = QFileInfo(path).absolutePath();
    e->sfl = QFileInfo(path).fileName();
    e->sEncode = !cp1251;
  }
  e->show();
  e->Form_Load();
  e->activateWindow();
  (void)QTest::qWaitForWindowActive(e.get());
  if (how == Opening::OpenCommand) {
    ScriptedUi ui;
    platform::FileResult chosen;
    chosen.accepted = true;
    chosen.files = {path};
    ui.expectFile(chosen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
  }
  return e;
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// The caret of the edit box at a position of its text.
void PutCaret(frmEditor& e, int position) {
  QTextCursor c = e.Text1()->textCursor();
  c.setPosition(position);
  e.Text1()->setTextCursor(c);
}

class KeepsCharacters : public ::testing::Test {
 protected:
  void SetUp() override {
    size_ = frmEditor::SetLargeTextSize(0);
    UseReadView(false);
  }
  void TearDown() override { frmEditor::SetLargeTextSize(size_); }
  // Every text of the test opens in the read view, or none does.
  void UseReadView(bool readView) { frmEditor::SetLargeTextSize(readView ? 8 : size_); }

 private:
  qsizetype size_ = 0;
};

TEST_F(KeepsCharacters, SavedUneditedTheFileKeepsItsBytesEditedOnlyTheEditChanges) {
  const QString body = QStringLiteral("<Адрес>ул.") + kNbsp + QStringLiteral("Ленина, д.") + kNbsp +
                       QStringLiteral("5</Адрес>\r\n<Сумма>1") + kNbsp + QStringLiteral("000</Сумма>\r\n");
  const QString separators = QStringLiteral("<Текст>первая") + kLineSeparator + QStringLiteral("вторая") +
                             kParagraphSeparator + QStringLiteral("третья</Текст>\n");
  struct File {
    const char* name;
    QByteArray bytes;
    std::function<QByteArray(const QString&)> encode;
  };
  const File files[] = {
      {"UTF-8, LF",
       (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n") + QString(body).replace(
            QStringLiteral("\r\n"), QStringLiteral("\n")) + separators + QStringLiteral("</a>\n")).toUtf8(),
       [](const QString& s) { return s.toUtf8(); }},
      {"windows-1251, CR LF",
       platform::encodeAnsi(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<a>\r\n") + body +
                            QStringLiteral("</a>\r\n")),
       [](const QString& s) { return platform::encodeAnsi(s); }},
  };
  struct Edit {
    const char* name;
    std::function<void()> keys;
    const char* added;  // what the edit adds at the end; its line end is the file's
  };
  const Edit edits[] = {
      {"no edit", [] {}, nullptr},
      {"a letter typed and taken back",
       [] {
         Key(Qt::Key_End, Qt::ControlModifier);
         testing_keys::Type(QStringLiteral("Ж"));
         Key(Qt::Key_Z, Qt::ControlModifier);
       },
       nullptr},
      // Saved halfway: what is typed after the save is saved too.
      {"a line typed at the end",
       [] {
         Key(Qt::Key_End, Qt::ControlModifier);
         Key(Qt::Key_Return);
         testing_keys::Type(QStringLiteral("<Ё"));
         Key(Qt::Key_S, Qt::ControlModifier);
         testing_keys::Type(QStringLiteral("/>"));
       },
       "\n<Ё/>"},
  };
  for (const bool readView : {false, true}) {
    for (const Opening how : {Opening::OpenCommand, Opening::ExportShown}) {
      for (const File& f : files) {
        for (const Edit& edit : edits) {
          SCOPED_TRACE(std::string(f.name) + ", " + edit.name + (readView ? ", read view" : ", edit box") +
                       (how == Opening::OpenCommand ? ", Ctrl+O" : ", export shown"));
          UseReadView(readView);
          QTemporaryDir dir;
          const QString path = dir.filePath(QStringLiteral("док.xml"));
          ASSERT_TRUE(xsd_test::WriteFile(path, f.bytes));
          auto e = OpenInEditor(path, how);
          ASSERT_EQ(e->LargeView() != nullptr, readView);
          ASSERT_EQ(e->windowTitle(), path);
          edit.keys();
          Key(Qt::Key_S, Qt::ControlModifier);
          QByteArray expected = f.bytes;
          if (edit.added) {
            QString added = QString::fromUtf8(edit.added);
            if (f.bytes.contains("\r\n")) added.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            expected += f.encode(added);
          }
          EXPECT_EQ(ReadAll(path).toHex(), expected.toHex());
          EXPECT_EQ(e->windowTitle(), path);
          ScriptedUi ui;  // saved: closes without a question
          e->close();
        }
      }
    }
  }
}

// The box shows a paragraph separator, a lone CR and CR LF amid LF line ends
// as line breaks like any other: edits, also at both ends of the text at
// once, leave those the user did not touch as they were, and a line end the
// user adds is the file's own.
TEST_F(KeepsCharacters, EditsKeepTheFilesOwnBreaksTheyDoNotTouch) {
  // The box shows: "<a>1 000" / "x</a>" / "<b>c" / "d</b>" / "<c/>" / "".
  const QString text = QStringLiteral("<a>1") + kNbsp + QStringLiteral("000") + kParagraphSeparator +
                       QStringLiteral("x</a>\n<b>c\rd</b>\r\n<c/>\n");
  const qsizetype separator = text.indexOf(kParagraphSeparator);
  struct Case {
    const char* name;
    std::function<void(frmEditor&)> edit;
    QString expected;
  };
  const Case cases[] = {
      {"Enter before the separator",
       [&](frmEditor& e) {
         PutCaret(e, separator);
         Key(Qt::Key_Return);
       },
       QString(text).insert(separator, u'\n')},
      {"Backspace after the separator takes it away",
       [&](frmEditor& e) {
         PutCaret(e, separator + 1);
         Key(Qt::Key_Backspace);
       },
       QString(text).remove(separator, 1)},
      {"lines pasted at the start of the separator's line",
       [](frmEditor&) {
         QApplication::clipboard()->setText(QStringLiteral("<p/>\n<q/>"));
         Key(Qt::Key_Home, Qt::ControlModifier);
         Key(Qt::Key_V, Qt::ControlModifier);
       },
       QStringLiteral("<p/>\n<q/>") + text},
      {"a letter at each end",
       [](frmEditor&) {
         Key(Qt::Key_Home, Qt::ControlModifier);
         testing_keys::Type(QStringLiteral("Ж"));
         Key(Qt::Key_End, Qt::ControlModifier);
         testing_keys::Type(QStringLiteral("Ё"));
       },
       QStringLiteral("Ж") + text + QStringLiteral("Ё")},
      {"the first line cut and pasted at the end keeps its non-breaking space",
       [](frmEditor&) {
         Key(Qt::Key_Home, Qt::ControlModifier);
         Key(Qt::Key_Down, Qt::ShiftModifier);
         Key(Qt::Key_X, Qt::ControlModifier);
         Key(Qt::Key_End, Qt::ControlModifier);
         Key(Qt::Key_V, Qt::ControlModifier);
       },
       text.mid(separator + 1) + QStringLiteral("<a>1") + kNbsp + QStringLiteral("000\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    ASSERT_TRUE(xsd_test::WriteFile(path, text.toUtf8()));
    auto e = OpenInEditor(path, Opening::OpenCommand);
    ASSERT_EQ(e->Text1()->document()->blockCount(), 6);
    c.edit(*e);
    EXPECT_TRUE(e->IsModified());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QString::fromUtf8(ReadAll(path)), c.expected);
    ScriptedUi ui;
    e->close();
  }
}

// The read view's lines end at line feeds only; the first edit there goes
// into the edit box at the same place of the text, whatever breaks stand before.
TEST_F(KeepsCharacters, TheFirstEditInTheReadViewGoesWhereItsCaretStands) {
  UseReadView(true);
  const QString text = QStringLiteral("<a>\r\n<b>c\rd") + kParagraphSeparator + QStringLiteral("e</b>\n<c>1") + kNbsp +
                       QStringLiteral("000</c>\r\n");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.xml"));
  ASSERT_TRUE(xsd_test::WriteFile(path, text.toUtf8()));
  auto e = OpenInEditor(path, Opening::OpenCommand);
  ASSERT_NE(e->LargeView(), nullptr);
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  testing_keys::Type(QStringLiteral("Ж"));
  EXPECT_EQ(e->LargeView(), nullptr);
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(QString::fromUtf8(ReadAll(path)), QString(text).replace(text.indexOf(QStringLiteral("<c>")), 1,
                                                                     QStringLiteral("Ж")));
}

TEST_F(KeepsCharacters, FindTakesTheSelectedNonBreakingSpaceAsItIs) {
  const QString number = QStringLiteral("1") + kNbsp + QStringLiteral("000");
  for (const bool readView : {false, true}) {
    SCOPED_TRACE(readView ? "read view" : "edit box");
    UseReadView(readView);
    auto e = NewEditor(QStringLiteral("<a>") + number + QStringLiteral("</a>\n<b>1 000 и ") + number +
                       QStringLiteral("</b>"));
    e->show();
    if (readView) e->LargeView()->setSelection(3, 8);
    else {
      QTextCursor c = e->Text1()->textCursor();
      c.setPosition(3);
      c.setPosition(8, QTextCursor::KeepAnchor);
      e->Text1()->setTextCursor(c);
    }
    ScriptedUi ui;
    ui.expectInput(number);  // the user takes the selection offered
    e->FindText(true);
    ASSERT_EQ(ui.inputRequests.size(), 1u);
    EXPECT_EQ(ui.inputRequests[0].defaultValue, number);
    // The blank-separated "1 000" is passed over; the second number is found.
    EXPECT_EQ(readView ? e->LargeView()->selectionStart() : e->Text1()->textCursor().selectionStart(), 24);
  }
}

// A line separator inside a value is no line end of the file: the check's
// lines are the file's as xmllint counts them, and a click goes there.
TEST_F(KeepsCharacters, CheckLinesCountNoLineSeparators) {
  xsd_test::InstallProjectSchemas();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.xml"));
  ASSERT_TRUE(xsd_test::WriteFile(path, (QStringLiteral("<LandValuation>\n<a>ул.") + kLineSeparator +
                                         QStringLiteral("д. 5</a>\n<eDocument>\n</LandValuation>\n"))
                                            .toUtf8()));
  for (const bool readView : {false, true}) {
    SCOPED_TRACE(readView ? "read view" : "edit box");
    UseReadView(readView);
    auto e = OpenInEditor(path, Opening::OpenCommand);
    e->ПроверитьЭлектронныйДокумент();
    QListWidget* list = e->CheckList();
    ASSERT_GE(list->count(), 2);
    EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("Строка 4: "))) << list->item(1)->text().toStdString();
    const int lint = XmllintLine(path);
    if (lint >= 0) {
      EXPECT_EQ(lint, 4);
    }
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(e->StatusText(), QStringLiteral("Строка 4"));
  }
}

}  // namespace
