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
#include <QStringEncoder>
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

// The status tells how a file was read: in its own encoding, or with lines
// or the whole text shown in another.
TEST_F(KeepsCharacters, TheStatusTellsHowTheFileWasRead) {
  const auto utf16be = [](const char* text) { return Encoded(QStringConverter::Utf16BE, QString::fromUtf8(text)); };
  struct Case {
    const char* name;
    QByteArray bytes;
    QString status;
  };
  const Case cases[] = {
      {"KOI8-R", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<a>\xF0\xD2\xC9\xD7\xC5\xD4</a>\n",
       QStringLiteral("Файл успешно открыт.")},
      {"a windows-1251 byte in UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<b>\xC4</b>\n</r>\n",
       QStringLiteral("Файл открыт с ошибкой: байты в строке 3 не допустимы в кодировке UTF-8; строки с такими байтами "
                      "показаны в кодировке windows-1251.")},
      {"an encoding no library reads", "<?xml version=\"1.0\" encoding=\"X-NO-SUCH-CODE\"?>\n<a/>\n",
       QStringLiteral("Файл открыт с ошибкой: кодировка X-NO-SUCH-CODE не поддерживается; текст показан в кодировке "
                      "UTF-8.")},
      {"UTF-16BE without a mark", utf16be("<?xml version=\"1.0\" encoding=\"UTF-16BE\"?>\n<a>Привет</a>\n"),
       QStringLiteral("Файл успешно открыт.")},
      // The first bytes and the declaration disagree: which one is right cannot be told.
      {"UTF-16BE without a mark declaring windows-1251",
       utf16be("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<a>Привет</a>\n"),
       QStringLiteral("Файл открыт с ошибкой: объявленная кодировка windows-1251 не соответствует первым байтам файла; "
                      "текст показан в кодировке UTF-16BE.")},
      {"EBCDIC", "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1\x4B\xF0\x7F\x6F\x6E",
       QStringLiteral("Файл открыт с ошибкой: кодировка EBCDIC не поддерживается; текст показан в кодировке UTF-8.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    ASSERT_TRUE(xsd_test::WriteFile(path, c.bytes));
    frmEditor e;
    ASSERT_TRUE(e.ОткрытьФайл(path));
    EXPECT_EQ(e.StatusText(), c.status);
  }
  frmEditor e;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.xml"));
  ASSERT_TRUE(xsd_test::WriteFile(path, cases[0].bytes));
  ASSERT_TRUE(e.ОткрытьФайл(path));
  EXPECT_EQ(e.Text1()->toPlainText(), QStringLiteral("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<a>Привет</a>\n"));
}

// A file of each encoding, opened with Ctrl+O: saved unedited it keeps its
// very bytes; with a comment typed at the end of line 1 it is written in its
// own encoding, the other lines byte for byte (a UTF-16 or UTF-32 file
// without a mark stays without one, in its byte order). Lines shown in
// windows-1251 for bad bytes are written only after the user says "Да".
TEST_F(KeepsCharacters, EachFileIsWrittenInItsOwnEncoding) {
  const QString hello = QStringLiteral("Привет");
  const QByteArray koi8Hello("\xF0\xD2\xC9\xD7\xC5\xD4");
  const auto utf16be = [](const QString& s) { return Encoded(QStringConverter::Utf16BE, s); };
  const QString typed = QStringLiteral("<!--Ж-->");
  struct File {
    const char* name;
    QByteArray bytes;
    QByteArray typedBytes;  // the comment typed, in the file's own encoding
    QByteArray lineEnd;     // the first line's end, in the file's bytes
    bool asks;              // shown in another encoding: the save asks first
    bool lint;              // well-formed as libxml2 reads it, so xmllint reads the letters
  };
  // Without a mark: the first bytes tell the encoding and its byte order.
  const auto markless = [&](const char* name, QStringConverter::Encoding encoding, const char* declared, bool lint) {
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"") + QString::fromLatin1(declared) +
                         QStringLiteral("\"?>\n<a>") + hello + QStringLiteral("</a>\n");
    return File{name, Encoded(encoding, text), Encoded(encoding, typed), Encoded(encoding, QStringLiteral("\n")), false,
                lint};
  };
  const File files[] = {
      {"KOI8-R", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<a>" + koi8Hello + "</a>\n", "<!--\xF6-->", "\n", false, true},
      {"UTF-8 with a windows-1251 byte on line 3",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<b>\xC4</b>\n<a>" + hello.toUtf8() + "</a>\n</r>\n",
       typed.toUtf8(), "\n", true, false},
      {"UTF-16BE with its mark, CR LF",
       "\xFE\xFF" + utf16be(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a>") + hello +
                            QStringLiteral("</a>\r\n")),
       utf16be(typed), utf16be(QStringLiteral("\r\n")), false, true},
      {"UTF-8 with a doubled mark",
       "\xEF\xBB\xBF\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>" + hello.toUtf8() + "</a>\n",
       typed.toUtf8(), "\n", false, false},
      {"a UTF-8 mark under a windows-1251 declaration",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<a>" + hello.toUtf8() + "</a>\n",
       typed.toUtf8(), "\n", false, false},
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>" + hello.toUtf8() + "</a>\n", typed.toUtf8(), "\n",
       false, true},
      {"windows-1251, CR LF",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<a>" + platform::encodeAnsi(hello) + "</a>\r\n",
       platform::encodeAnsi(typed), "\r\n", false, true},
      markless("UTF-16LE without a mark", QStringConverter::Utf16LE, "UTF-16LE", true),
      markless("UTF-16BE without a mark", QStringConverter::Utf16BE, "UTF-16BE", true),
      markless("UTF-16 little-endian without a mark", QStringConverter::Utf16LE, "UTF-16", true),
      markless("UTF-16 big-endian without a mark", QStringConverter::Utf16BE, "UTF-16", true),
      markless("UTF-32BE without a mark", QStringConverter::Utf32BE, "UTF-32BE", true),
      // libxml2 2.9 reads no UTF-32LE without a mark: xmllint cannot judge it.
      markless("UTF-32LE without a mark", QStringConverter::Utf32LE, "UTF-32LE", false),
  };
  for (const File& f : files) {
    for (const bool edit : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (edit ? ", edited" : ", unedited"));
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("док.xml"));
      ASSERT_TRUE(xsd_test::WriteFile(path, f.bytes));
      auto e = OpenInEditor(path, Opening::OpenCommand);
      ASSERT_EQ(e->windowTitle(), path);
      EXPECT_TRUE(e->Text1()->toPlainText().contains(QStringLiteral("<a>") + hello + QStringLiteral("</a>")));
      ScriptedUi ui;
      QByteArray expected = f.bytes;
      if (edit) {
        Key(Qt::Key_Home, Qt::ControlModifier);
        Key(Qt::Key_End);
        testing_keys::Type(typed);
        if (f.asks) ui.expectMessage(QStringLiteral("Всё равно сохранить его в кодировке UTF-8?"), MsgAnswer::Yes);
        expected.insert(f.bytes.indexOf(f.lineEnd), f.typedBytes);
      }
      Key(Qt::Key_S, Qt::ControlModifier);
      EXPECT_EQ(ReadAll(path).toHex(), expected.toHex());
      EXPECT_EQ(e->windowTitle(), path);
      const std::optional<QString> read = XmllintString(path, QStringLiteral("//a"));
      if (f.lint && read) {
        EXPECT_EQ(*read, hello);
      }
      e->close();
    }
  }
}

// An edit that cannot be written in the file's encoding, or that would leave
// a file libxml2 reads unreadable, is refused with the reason; the file keeps
// its bytes and the text stays marked as changed.
TEST_F(KeepsCharacters, AnEditTheEncodingCannotHoldIsRefused) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString typed;
    QString reason;
  };
  const Case cases[] = {
      {"an encoding no library writes", "<?xml version=\"1.0\" encoding=\"X-NO-SUCH-CODE\"?>\n<a>b</a>\n",
       QStringLiteral("<!---->"), QStringLiteral("Файл не сохранен: запись в кодировке X-NO-SUCH-CODE не поддерживается.")},
      {"a letter KOI8-R has not", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<a>b</a>\n",
       QStringLiteral("<!--Ђ-->"), QStringLiteral("Файл не сохранен: эти символы нельзя записать в кодировке KOI8-R: Ђ.")},
      // libxml2 reads the file in the declared windows-1251, which has no byte 0x98 (UTF-8 "И" is D0 98).
      {"a UTF-8 mark under a windows-1251 declaration, a letter 1251 has no byte for",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<a>b</a>\n", QStringLiteral("<!--И-->"),
       QStringLiteral("Файл не сохранен: в кодировке UTF-8 файл перестал бы читаться как XML-документ.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    ASSERT_TRUE(xsd_test::WriteFile(path, c.bytes));
    auto e = OpenInEditor(path, Opening::OpenCommand);
    ScriptedUi ui;
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End);
    testing_keys::Type(c.typed);
    ui.expectMessage(c.reason);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.reason);
    EXPECT_EQ(ReadAll(path), c.bytes);
    EXPECT_TRUE(e->windowTitle().endsWith(QStringLiteral(" *")));
    ui.expectMessage(QStringLiteral("Электронный документ не был сохранен"), MsgAnswer::No);
    e->close();
  }
}

// A file shown in windows-1251 for its bad bytes is not written over by
// Enter: the question's default button is "Нет".
TEST_F(KeepsCharacters, EnterWritesNothingOverAFileShownInAnotherEncoding) {
  const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<b>\xC4</b>\n<a>" +
                           QStringLiteral("Привет").toUtf8() + "</a>\n</r>\n";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.xml"));
  ASSERT_TRUE(xsd_test::WriteFile(path, bytes));
  auto e = OpenInEditor(path, Opening::OpenCommand);
  ScriptedUi ui;
  Key(Qt::Key_End, Qt::ControlModifier);
  testing_keys::Type(QStringLiteral("<!-- Ещё -->"));
  ui.expectEnter(QStringLiteral("Всё равно сохранить его в кодировке UTF-8?"));
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].defaultAnswer, std::optional<MsgAnswer>(MsgAnswer::No));
  EXPECT_EQ(ReadAll(path), bytes);
  EXPECT_TRUE(e->windowTitle().endsWith(QStringLiteral(" *")));
  ui.expectMessage(QStringLiteral("Электронный документ не был сохранен"), MsgAnswer::No);
  e->close();
}

}  // namespace
