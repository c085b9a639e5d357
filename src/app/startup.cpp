#include "app/startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <exception>

#include "app/file_type_registration.h"
#include "app/module1_globals.h"
#include "app/splash.h"
#include "platform/program_info.h"
#include "platform/ui.h"

namespace Module1 {
namespace {

// Quoted for the Exec key of a .desktop entry: inside double quotes, the
// characters " ` $ and \ are escaped by a backslash and % is doubled.
QString quotedProgramPath() {
  QString path = QCoreApplication::applicationFilePath();
  QString out;
  for (QChar c : path) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') out += u'\\';
    if (c == u'%') out += u'%';  // a literal percent sign is doubled in an Exec line
    out += c;
  }
  return u'"' + out + u'"';
}

}  // namespace

void Main(const std::function<QWidget*()>& makeMainWindow) {
  QCoreApplication::setApplicationName(QStringLiteral("Verizad"));
  try {
    (void)sSymName();
    (void)sPointMark();
    frmSplash splash;
    splash.exec();
  } catch (const std::exception&) {
    platform::Ui::error(QStringLiteral("При запуске программы произошла непредвиденная ошибка."));
  }
  try {
    mRegistry::RegisterFileType(QStringLiteral(".trv"), QStringLiteral("trv"), platform::programTitle(), 0,
                                quotedProgramPath());
  } catch (...) {
  }
  try {
    QWidget* w = makeMainWindow();
    if (w) w->show();
  } catch (const std::exception& e) {
    platform::Ui::error(QStringLiteral("Произошла непредвиденная ошибка. ") + QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace Module1
