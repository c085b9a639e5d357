// The main window's start-up and shutdown: working folders, remembered
// folders, placement, the new document and its caption, the first
// activation, and the question before a modified document goes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "app/status_sink.h"
#include "common/scripted_ui.h"
#include "mainwindow/form1.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;

// The program caption that every expected window title ends with, after the document name and " -
// "; a blank name box leaves this text alone as the whole title.
const QString kTitle = QStringLiteral("Verizad: Dezuduraver oraziv 1.0.54");

// A reader and writer that records what the window asks of it.
class FakeIo : public mainwindow::DocumentIo {
 public:
  // WriteDocumentFile returns this value, and only a true value clears the modified mark, so a
  // failed write leaves the window marked modified just as a real failure would.
  bool writeSucceeds = true;
  QStringList opened;   // paths read
  QStringList written;  // name box texts written
  // Holds the engine's bLoading as it was inside Открыть, so tests can check that the window
  // raises the flag around an open and lowers it again afterwards.
  bool loadingWhileOpening = false;

  // Records the path instead of reading anything, and passes leaveModified straight to SetNoSave,
  // so the modified mark after an open shows what the window asked for.
  void Открыть(Form1& window, const QString& path, bool leaveModified) override {
    opened << path;
    loadingWhileOpening = window.Engine().bLoading;
    window.SetNoSave(leaveModified);
  }
  // Left empty: the dialog route opens nothing and records nothing.
  void OpenDocumentDialog(Form1&) override {}
  bool WriteDocumentFile(Form1& window, const QString& nameText) override {
    written << nameText;
    if (writeSucceeds) window.SetNoSave(false);
    return writeSucceeds;
  }
};

// Removes each named key of one settings group, so the next window falls back to its defaults for
// those keys.
void RemoveKeys(const QString& group, const QStringList& keys) {
  for (const QString& k : keys) SettingsStore::remove(group, k);
}

// The placement keys that closing the window writes; tests clear them first so a stored value can
// only come from the close under test.
const QStringList kPlacementKeys{"MainLeft", "MainTop", "MainWidth", "MainHeight", "MainState"};
// The remembered folders and line width of the user group, cleared so the window must supply each
// default itself.
const QStringList kUserKeys{"sOpenPath", "sOpenRisPath", "sImpPath", "sExpPath",
                            "sTmpPath",  "sOpenXMLPath", "sOpenZIPPath", "sTxtLineW"};

TEST(Form1, StartsWithANewDocumentAndItsWorkingFolders) {
  // A new document takes the first free name: no document of another test may hold it.
  QDir(platform::programFolder() + QStringLiteral("/Реестры ТРВ")).removeRecursively();
  // Constructing the window is enough to create the new document, set the caption and create the
  // working folders; the window is never shown.
  Form1 w;
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("Реестр 1"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Реестр 1 - ") + kTitle);
  EXPECT_FALSE(w.NoSave());
  EXPECT_FALSE(w.Engine().bLoading);
  EXPECT_TRUE(w.Engine().bFormLoaded);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Новый файл успешно создан."));
  // The status bar is looked up by its object name SB1; the status checks above assume it exists.
  auto* sb = w.findChild<QStatusBar*>("SB1");
  ASSERT_NE(sb, nullptr);
  // Texts of the shared helpers reach the first panel.
  Module1::ReportStatus(QStringLiteral("Не удалось записать протокол: x"));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Не удалось записать протокол: x"));
  // Every working folder must exist beside the program after construction; a failing check prints
  // the folder's name.
  for (const char* f : {"Реестры ТРВ", "Растры", "Документы ТРВ", "Импорт", "Экспорт", "Архив"})
    EXPECT_TRUE(QDir(platform::joinPath(platform::programFolder(), QString::fromUtf8(f))).exists()) << f;
  // The picture combos of the style columns are filled.
  EXPECT_GT(w.Engine().ICm1[1]->count(), 10);
  // Item 1 is checked by text, so the order of the colour list matters to this check.
  EXPECT_EQ(w.Engine().ICm1[3]->itemText(1), QStringLiteral("красный"));
}

TEST(Form1, NewDocumentTakesTheFirstFreeName) {
  const QString folder = platform::joinPath(platform::programFolder(), QStringLiteral("Реестры ТРВ"));
  QDir().mkpath(folder);
  // Numbers 1 and 2 are taken, including the name and extension in upper case, and 4 is taken; 3
  // is the first free number, so the window must not skip ahead past the gap.
  for (const char* f : {"Реестр 1.trv", "РЕЕСТР 2.TRV", "Реестр 4.trv"}) {
    QFile file(platform::joinPath(folder, QString::fromUtf8(f)));
    // Only an empty file is needed; the QFile goes out of scope and closes the file at the end of
    // each pass.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Form1 w;
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("Реестр 3"));
  // Removes the folder so later tests find Реестр 1 free again.
  QDir(folder).removeRecursively();
}

TEST(Form1, RememberedFoldersTakeTheirDefaults) {
  RemoveKeys(SettingsStore::kUser, kUserKeys);
  // A key stored empty differs from a missing key: the window keeps the empty value rather than
  // putting the default in its place.
  SettingsStore::set(SettingsStore::kUser, "sImpPath", "");
  Form1 w;
  const QString app = platform::programFolder();
  EXPECT_EQ(w.sAppPath, app);
  EXPECT_EQ(w.sOpenPath, app + "/Реестры ТРВ");
  EXPECT_EQ(w.sOpenRisPath, app + "/Растры");
  EXPECT_EQ(w.sImpPath, QString());  // stored empty: taken as it is
  EXPECT_EQ(w.sExpPath, app + "/Экспорт");
  EXPECT_EQ(w.sTmpPath, app + "/Шаблоны ТРВ");
  // sOpenXMLPath takes the same Экспорт default as sExpPath.
  EXPECT_EQ(w.sOpenXMLPath, app + "/Экспорт");
  EXPECT_EQ(w.sOpenZIPPath, app + "/Архив");
  // The default line width is text with a decimal comma, not a number.
  EXPECT_EQ(w.sTxtLineW, QStringLiteral("0,5"));
  // Removes the empty value so it cannot reach later tests.
  SettingsStore::remove(SettingsStore::kUser, "sImpPath");
}

TEST(Form1, PlacementAndFoldersAreSavedOnCloseAndRestored) {
  RemoveKeys(SettingsStore::kSettings, kPlacementKeys);
  RemoveKeys(SettingsStore::kUser, kUserKeys);
  // The outer frame rectangle taken before the close; the stored values are compared with it, not
  // with the inner geometry.
  QRect outer;
  {
    Form1 w;
    w.show();
    w.move(45, 30);
    w.resize(600, 450);
    w.sOpenXMLPath = QStringLiteral("/данные/xml");
    w.sTxtLineW = QStringLiteral("0,25");
    w.sOpenZIPPath = QStringLiteral("/данные/zip");
    // frameGeometry includes the window frame, and the frame is what the close stores.
    outer = w.frameGeometry();
    EXPECT_TRUE(w.close());
  }
  // The outer size is stored, in twips.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainLeft"), QString::number(outer.x() * 15));
  // Each pixel is stored as 15 twips; for example, a frame 620 pixels wide would be stored as
  // 9300.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainWidth"), QString::number(outer.width() * 15));
  // A normal window stores state 0; the minimised case below stores 1.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainState"), QStringLiteral("0"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "sOpenXMLPath"), QStringLiteral("/данные/xml"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "sTxtLineW"), QStringLiteral("0,25"));
  // Folders the test never changed are written too, with their default values.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, "sOpenPath"), platform::programFolder() + "/Реестры ТРВ");
  // The archive folder is not kept for the next start.
  EXPECT_FALSE(SettingsStore::contains(SettingsStore::kUser, "sOpenZIPPath"));
  // A second window in the same process must read the values back from the store.
  Form1 again;
  again.show();
  // Reopened at the same place and size: the frame does not make it grow.
  EXPECT_EQ(again.pos(), QPoint(45, 30));
  EXPECT_EQ(again.size(), QSize(600, 450));
  EXPECT_EQ(again.sOpenXMLPath, QStringLiteral("/данные/xml"));
  // The archive folder was not stored, so the new window takes the Архив default again.
  EXPECT_EQ(again.sOpenZIPPath, platform::programFolder() + "/Архив");
}

TEST(Form1, ClosingWhileMinimisedKeepsTheLastPosition) {
  // Marker values: if closing while minimised overwrote the position or size, these comparisons
  // would fail.
  SettingsStore::set(SettingsStore::kSettings, "MainLeft", "777");
  SettingsStore::set(SettingsStore::kSettings, "MainWidth", "8888");
  Form1 w;
  w.show();
  w.showMinimized();
  ASSERT_TRUE(w.isMinimized());
  EXPECT_TRUE(w.close());
  // Only the state is written (1 for minimised); left and width keep what was stored before.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainState"), QStringLiteral("1"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainLeft"), QStringLiteral("777"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, "MainWidth"), QStringLiteral("8888"));
  RemoveKeys(SettingsStore::kSettings, kPlacementKeys);
}

// Closing: whether the user is asked, what saving does, and whether the
// window goes.
TEST(Form1, AskToSaveOnClose) {
  // Whether the fake writer reports success, which decides whether a Yes answer lets the window
  // close.
  enum class Writer { Works, Fails };
  struct Case {
    bool modified;
    std::optional<MsgAnswer> answer;  // none: no question
    Writer writer;
    // Whether close() returns true and the window is hidden afterwards.
    bool closes;
    // Whether WriteDocumentFile was called with the name box text.
    bool written;
    // The status expected after close; every case expects the empty text set just before close is
    // called, so nothing may write a status.
    QString status;
  };
  // Unmodified closes without a question; No discards and closes; Cancel stays open; Yes with a
  // working writer saves and closes; Yes with a failing writer stays open after the write was
  // tried.
  const Case cases[] = {
      {false, std::nullopt, Writer::Works, true, false, {}},
      {true, MsgAnswer::No, Writer::Works, true, false, {}},
      {true, MsgAnswer::Cancel, Writer::Works, false, false, {}},
      {true, MsgAnswer::Yes, Writer::Works, true, true, {}},
      {true, MsgAnswer::Yes, Writer::Fails, false, true, {}},
  };
  for (const Case& c : cases) {
    // Labels failures with the modified flag, the writer and the answer, with -1 for no question.
    const std::string what = std::to_string(c.modified) + "/" + std::to_string(static_cast<int>(c.writer)) + "/" +
                             std::to_string(c.answer ? static_cast<int>(*c.answer) : -1);
    // Clears MainState so that the contains check after close shows whether this close wrote the
    // settings.
    RemoveKeys(SettingsStore::kSettings, kPlacementKeys);
    FakeIo io;
    io.writeSucceeds = c.writer == Writer::Works;
    Form1 w;
    // The window keeps a pointer to io; io is declared before the window and therefore outlives
    // it.
    w.SetDocumentIo(&io);
    w.show();
    w.SetNoSave(c.modified);
    w.SetStatus({});
    testing_ui::ScriptedUi ui;
    // The question names the document by the text of its name box.
    if (c.answer) ui.expectMessage(QStringLiteral("Сохранить изменения в документе \"Реестр 1\"?"), *c.answer);
    EXPECT_EQ(w.close(), c.closes) << what;
    EXPECT_EQ(w.isVisible(), !c.closes) << what;
    EXPECT_EQ(io.written, c.written ? QStringList{"Реестр 1"} : QStringList{}) << what;
    EXPECT_EQ(w.StatusText(), c.status) << what;
    // The settings are written only when the window goes.
    EXPECT_EQ(SettingsStore::contains(SettingsStore::kSettings, "MainState"), c.closes) << what;
    // A refused close must keep the modified mark, including after a failed write.
    if (!c.closes) {
      EXPECT_TRUE(w.NoSave()) << what;
    }
  }
}

TEST(Form1, TheQuestionSpellsItsAnswersOut) {
  Form1 w;
  w.SetNoSave(true);
  testing_ui::ScriptedUi ui;
  // The expectation matches a fragment of the text; the full wording is checked below.
  ui.expectMessage("Сохранить", MsgAnswer::Cancel);
  EXPECT_EQ(w.СохранитьСпросить(), mainwindow::kAnswerCancel);
  // Exactly one message was shown for the modified document.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            QStringLiteral("Сохранить изменения в документе \"Реестр 1\"?\n\"Да\" - сохранить документ, \"Нет\" - не "
                           "сохранять изменения, \"Отмена\" - вернуться к документу."));
  EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Question);
  EXPECT_EQ(ui.messages[0].buttons, platform::MsgButtons::YesNoCancel);
  // Not modified: nothing to ask, the caller goes on.
  w.SetNoSave(false);
  // No question is expected here; the result only has to differ from cancel so that callers carry
  // on.
  EXPECT_NE(w.СохранитьСпросить(), mainwindow::kAnswerCancel);
}

TEST(Form1, NewDocumentAsksToSaveTheModifiedOne) {
  Form1 w;
  // A full path in the name box: the caption and the question use the file name Оценка only.
  w.TextFile()->setText(QStringLiteral("/док/Оценка"));
  w.SetNoSave(true);
  // Rebuilds the caption so it shows the * mark of the modified document before the button is
  // pressed.
  w.ЗаголовокОкна();
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("\"Оценка\"", MsgAnswer::Cancel);
    // Answering Cancel must leave the document, its name and its caption untouched.
    w.Toolbar1_ButtonClick(QStringLiteral("New"));
  }
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("/док/Оценка"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Оценка* - ") + kTitle);
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("\"Оценка\"", MsgAnswer::No);
    // Ctrl+N, sent to the focused widget or else to the window, goes the same way as the button;
    // answering No discards the changes and the new document takes Реестр 1.
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_N, Qt::ControlModifier);
  }
  EXPECT_EQ(w.TextFile()->text(), QStringLiteral("Реестр 1"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Реестр 1 - ") + kTitle);
  EXPECT_FALSE(w.Engine().bLoading);
}

TEST(Form1, RecentDocumentAsksToSaveBeforeItOpens) {
  FakeIo io;
  Form1 w;
  w.SetDocumentIo(&io);
  w.SetNoSave(true);
  // A bare name from the recent list is trimmed of its spaces and resolved into the registry
  // folder with the .trv extension.
  const QString expected = platform::programFolder() + "/Реестры ТРВ/Оценка.trv";
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Сохранить изменения", MsgAnswer::Cancel);
    w.Toolbar1_ButtonMenuClick("Open", {}, 5, " Оценка ");
  }
  // Cancel stops the open: nothing is read.
  EXPECT_TRUE(io.opened.isEmpty());
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Сохранить изменения", MsgAnswer::No);
    w.Toolbar1_ButtonMenuClick("Open", {}, 5, " Оценка ");
  }
  EXPECT_EQ(io.opened, QStringList{expected});
  // bLoading was set while Открыть ran and has been cleared afterwards.
  EXPECT_TRUE(io.loadingWhileOpening);
  EXPECT_FALSE(w.Engine().bLoading);
  // Unmodified: opened without a question.
  w.SetNoSave(false);
  // A full path with an upper-case extension is opened exactly as given.
  w.Toolbar1_ButtonMenuClick("Open", {}, 5, "/док/Другой.TRV");
  EXPECT_EQ(io.opened.last(), QStringLiteral("/док/Другой.TRV"));
}

TEST(Form1, FirstActivationOpensTheDefaultDocumentOnce) {
  // The file is spelled in lower case with an upper-case extension, and the window still opens it
  // under that spelling as the default document.
  const QString path = platform::programFolder() + "/Реестры ТРВ/реестр 1.TRV";
  FakeIo io;
  Form1 w;
  w.SetDocumentIo(&io);
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Marked modified beforehand, so the check below shows that the open itself cleared the mark.
  w.SetNoSave(true);
  w.Form_Activate();
  EXPECT_EQ(io.opened, QStringList{path});
  EXPECT_TRUE(io.loadingWhileOpening);
  EXPECT_FALSE(w.Engine().bLoading);
  EXPECT_FALSE(w.NoSave());  // opened as not modified
  // A dialog closed over the window activates it again: nothing more opens.
  w.Form_Activate();
  EXPECT_EQ(io.opened.size(), 1);
  QFile::remove(path);
}

TEST(Form1, FirstActivationWithoutTheFileShowsNothing) {
  const QString path = platform::programFolder() + "/Реестры ТРВ/Реестр 1.trv";
  FakeIo io;
  Form1 w;
  w.SetDocumentIo(&io);
  // The default file is removed, so the activation finds nothing to open.
  QFile::remove(path);
  // Clearing the status lets the check below show that activation reported nothing.
  w.SetStatus({});
  w.Form_Activate();
  EXPECT_TRUE(io.opened.isEmpty());
  EXPECT_EQ(w.StatusText(), QString());
}

TEST(Form1, CaptionShowsTheMarkAfterAChangeOnly) {
  Form1 w;
  w.resize(1000, 700);
  w.show();
  const QString plain = QStringLiteral("Реестр 1 - ") + kTitle;
  engine::FormEngine& e = w.Engine();
  // Focus and caret moves change nothing.
  auto* edit = qobject_cast<QLineEdit*>(e.Элемент(engine::ElementIndex(1, e.НомерЗакладки("XMLВложПапка")), 0));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // Caret and focus keys move within or out of the field without changing its text.
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_End, Qt::Key_Home, Qt::Key_Tab}) QTest::keyClick(w.focusWidget(), key);
  e.TS1->setFocus();
  EXPECT_EQ(w.windowTitle(), plain);
  EXPECT_FALSE(w.NoSave());
  // A typed character is a change.
  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("Z"));
  EXPECT_TRUE(w.NoSave());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Реестр 1* - ") + kTitle);
  // So is a section added.
  w.SetNoSave(false);
  w.ЗаголовокОкна();
  QString key = QStringLiteral("Статистическая");
  // Adding a section marks the document modified and updates the caption without a separate call.
  e.ДобавитьРаздел(key, true);
  EXPECT_TRUE(w.NoSave());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Реестр 1* - ") + kTitle);
  // A blank name box shows no name and no mark.
  w.TextFile()->setText(QStringLiteral("  "));
  w.ЗаголовокОкна();
  EXPECT_EQ(w.windowTitle(), kTitle);
}

}  // namespace
