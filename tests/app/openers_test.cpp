// The user guide, the menu group named in its messages, and the hooks through
// which the XML editor and the font chooser are opened.
#include "app/openers.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "common/scripted_ui.h"
#include "platform/program_folder.h"

namespace {

// Records each URL it is handed instead of opening it. QDesktopServices calls the handler slot by
// the name given at registration, so the slot must stay named "open" and remain a slot.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

// The result is the text after the first colon, trimmed. "a : b : c" keeps everything after the
// first colon. A title with no colon comes back whole. " Программа: " has only spaces after its
// colon, so the whole title comes back trimmed, with the colon kept.
TEST(MenuGroupName, PartAfterTheFirstColon) {
  struct Case {
    QString title;
    QString group;
  };
  const Case cases[] = {
      {"Verizad: Dezuduraver oraziv", "Dezuduraver oraziv"},
      {"Программа", "Программа"},
      {" Программа: ", "Программа:"},
      {"a : b : c", "b : c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Module1::MenuGroupName(c.title), c.group) << c.title.toStdString();
}

// Only the message text and its icon are checked. The expected text holds the program folder, so
// the guide file must be absent from that folder when this runs.
TEST(OpenUserGuide, MissingGuideTellsWhereItBelongs) {
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Руководство пользователя не найдено. Оно должно находиться в папке программы: ") +
                   platform::programFolder() +
                   QStringLiteral(" в файле: \"Руководство пользователя.doc\". Для открытия Руководства пользователя "
                                  "выполните: Пуск - Программы - Dezuduraver oraziv - Руководство пользователя"));
  Module1::OpenUserGuide();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Exclamation);
}

// An empty file is enough for the opener to find the guide. The handler registered for "file"
// catches the URL, so no outside program starts.
TEST(OpenUserGuide, ExistingGuideOpensWithItsProgram) {
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("Руководство пользователя.doc"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  testing_ui::ScriptedUi ui;  // no message expected
  Module1::OpenUserGuide();
  // The handler is unset and the file removed before any assertion, so a failing ASSERT_EQ still
  // leaves no handler and no file behind.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QFile::remove(path);
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(path));
}

// After an empty function clears the opener, the second OpenXmlEditor reaches no recorder, so
// exactly one request is seen. The first call's first argument arrives as txt and its third as
// sfl. Its fifth argument, the only true flag, arrives as sEncode.
TEST(Openers, XmlEditorAndFontChooserHooks) {
  std::vector<Module1::XmlEditorRequest> opened;
  Module1::SetXmlEditorOpener([&](const Module1::XmlEditorRequest& r) { opened.push_back(r); });
  Module1::OpenXmlEditor(QStringLiteral("<a/>"), QStringLiteral("/д"), QStringLiteral("x.xml"), false, true, 0, false);
  Module1::SetXmlEditorOpener({});
  Module1::OpenXmlEditor(QStringLiteral("<b/>"), QString(), QString(), false, false, 0, false);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].txt, QStringLiteral("<a/>"));
  EXPECT_EQ(opened[0].sfl, QStringLiteral("x.xml"));
  EXPECT_TRUE(opened[0].sEncode);
  EXPECT_FALSE(opened[0].sLog);

  // Without a chooser window the facade's font dialog answers.
  testing_ui::ScriptedUi ui;
  ui.expectFont(QStringLiteral("Arial"));
  // With no chooser set, the scripted font answer is returned even for an empty current name. Once
  // a chooser is set, its answer wins, and "Times!" shows it received the current name. The
  // chooser is cleared afterwards so later tests get the default again.
  EXPECT_EQ(Module1::ChooseFontName(QString()), QStringLiteral("Arial"));
  Module1::SetFontChooser([](const QString& f) { return std::optional<QString>(f + QStringLiteral("!")); });
  EXPECT_EQ(Module1::ChooseFontName(QStringLiteral("Times")), QStringLiteral("Times!"));
  Module1::SetFontChooser({});
}

}  // namespace

#include "openers_test.moc"
