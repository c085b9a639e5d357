/*
 * Keeps one XML editor opener and one font chooser, each in a function-local static created on
 * first use, so that the setters and the callers reach the same object. OpenXmlEditor copies its
 * arguments into a request and passes it to the installed opener. ChooseFontName asks the
 * installed chooser and falls back on the Ui facade's dialog only when none is installed.
 * OpenUserGuide looks up the guide in the program folder, ignoring case, and opens it with the
 * desktop's associated program. Its messages name the menu group derived from the program title.
 */
#include "app/openers.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/module1_globals.h"
#include "platform/program_folder.h"
#include "platform/ui.h"

namespace Module1 {
namespace {

XmlEditorOpener& xmlEditorOpener() {
  static XmlEditorOpener opener;
  return opener;
}

FontChooser& fontChooser() {
  static FontChooser chooser;
  return chooser;
}

const QString kGuideName = QStringLiteral("Руководство пользователя.doc");

QString otherWays(const QString& group) {
  return QStringLiteral("Для открытия Руководства пользователя выполните: Пуск - Программы - ") + group +
         QStringLiteral(" - Руководство пользователя, либо найдите файл руководства самостоятельно с помощью Проводника.");
}

}  // namespace

void SetXmlEditorOpener(XmlEditorOpener opener) { xmlEditorOpener() = std::move(opener); }

void OpenXmlEditor(const QString& text, const QString& folder, const QString& fileName, bool protocol, bool utf8,
                   int showMode, bool act) {
  // Calling an empty std::function throws, so this check is what turns a missing opener into doing
  // nothing.
  if (!xmlEditorOpener()) return;
  XmlEditorRequest r;
  r.txt = text;
  r.sd = folder;
  r.sfl = fileName;
  r.sLog = protocol;
  r.sAct = act;
  r.sEncode = utf8;
  r.showMode = showMode;
  xmlEditorOpener()(r);
}

void SetFontChooser(FontChooser chooser) { fontChooser() = std::move(chooser); }

std::optional<QString> ChooseFontName(const QString& sVybShrift) {
  // An installed chooser's answer is final, even an empty one; the dialog is never offered as
  // well.
  if (fontChooser()) return fontChooser()(sVybShrift);
  return platform::Ui::font(sVybShrift.isEmpty() ? QStringLiteral("Times New Roman") : sVybShrift);
}

QString MenuGroupName(const QString& programTitle) {
  const QString title = programTitle.trimmed();
  const qsizetype colon = title.indexOf(QLatin1Char(':'));
  // The colon is looked for in the trimmed title: "Фирма: Программы " gives "Программы", while
  // "Фирма:" (colon last) and a title without a colon come back whole.
  if (colon < 0 || colon == title.size() - 1) return title;
  return title.mid(colon + 1).trimmed();
}

void OpenUserGuide() {
  const QString group = MenuGroupName(ProgramTitle());
  const QString folder = platform::programFolder();
  const QString path = platform::findCaseInsensitive(folder, kGuideName);
  // An empty path from the case-insensitive lookup means no such file exists in the folder.
  if (path.isEmpty()) {
    platform::Ui::error(QStringLiteral("Руководство пользователя не найдено. Оно должно находиться в папке программы: ") +
                        folder + QStringLiteral(" в файле: \"Руководство пользователя.doc\". ") + otherWays(group));
    return;
  }
  // The file was found here, so a failure to open it is a plain message rather than an error.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    platform::Ui::message(QStringLiteral("Не удается открыть Руководство пользователя. ") + otherWays(group));
}

}  // namespace Module1
