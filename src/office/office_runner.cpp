#include "office/office_runner.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "office/office_profile.h"
#include "platform/program_folder.h"
#include "platform/whole_file.h"

#include <locale.h>
#include <signal.h>
#include <unistd.h>

// The join script is a resource of this static library; it must be
// registered explicitly.
static void InitOfficeResources() { Q_INIT_RESOURCE(office); }

namespace office {
namespace {

QString FromEnvOrPath(const char* variable, const QString& name) {
  const QString named = qEnvironmentVariable(variable);
  if (!named.isEmpty()) return QFileInfo(named).isExecutable() ? named : QString();
  return QStandardPaths::findExecutable(name);
}

const QString kMissing = QStringLiteral(
    "Не найдена программа LibreOffice (soffice), без которой эта команда не выполняется. "
    "Установите пакет libreoffice-writer (для соединения документов также python3-uno).");

// The arguments every headless call starts with.
QStringList Headless(const QString& profile) {
  return {profile, QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--nologo"),
          QStringLiteral("--norestore"), QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck")};
}

QString ProfileFolderNamed(const QString& name) {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (base.isEmpty()) base = QDir::tempPath();
  const QString folder = base + QStringLiteral("/verizad/") + name;
  QDir().mkpath(folder);
  return folder;
}

QString ProfileArgumentOf(const QString& folder) {
  return QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

// The build without a screen (libreoffice-*-nogui) has no window system
// plugin: a document opened for editing would run unseen.
bool CanShowWindows(const QString& program) {
  const QDir folder = QFileInfo(QFileInfo(program).canonicalFilePath()).dir();
  return !folder.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty();
}

// Whether the machine has the locale; the process's own locale is not touched.
bool LocaleExists(const QString& name) {
  const locale_t l = ::newlocale(LC_ALL_MASK, name.toLocal8Bit().constData(), static_cast<locale_t>(nullptr));
  if (!l) return false;
  ::freelocale(l);
  return true;
}

// The office reports a document it could not load or print on its output
// ("Error: source file could not be loaded") and still exits with 0.
bool SaysError(const QString& said) {
  const QStringList lines = said.split(u'\n');
  return std::any_of(lines.begin(), lines.end(),
                     [](const QString& l) { return l.trimmed().startsWith(QStringLiteral("Error:")); });
}

}  // namespace

QProcessEnvironment OfficeEnvironment(const QProcessEnvironment& user) {
  QProcessEnvironment env = user;
  const auto missing = [&env](const QString& name) {
    const QString value = env.value(name);
    return !value.isEmpty() && !LocaleExists(value);
  };
  for (const QString& name : {QStringLiteral("LC_ALL"), QStringLiteral("LC_CTYPE")})
    if (missing(name)) env.remove(name);
  if (missing(QStringLiteral("LANG"))) env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  return env;
}

OfficeRunner::OfficeRunner() {
  bool ok = false;
  const int t = qEnvironmentVariableIntValue("TRV_OFFICE_TIMEOUT_MS", &ok);
  timeoutMs = ok && t > 0 ? t : 180000;
}

QString OfficeRunner::Program() const { return FromEnvOrPath("TRV_SOFFICE", QStringLiteral("soffice")); }
QString OfficeRunner::Python() const {
  // The UNO bridge of python3-uno belongs to the system's interpreter, which
  // a python3 of the user's earlier on the PATH may not see.
  if (qEnvironmentVariableIsEmpty("TRV_PYTHON") && QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
    return QStringLiteral("/usr/bin/python3");
  return FromEnvOrPath("TRV_PYTHON", QStringLiteral("python3"));
}

bool OfficeRunner::Available(QString& message) const {
  if (!Program().isEmpty()) return true;
  message = kMissing;
  return false;
}

QString OfficeRunner::ProfileFolder() const { return ProfileFolderNamed(QStringLiteral("office-profile")); }

QString OfficeRunner::ProfileArgument() const { return ProfileArgumentOf(ProfileFolder()); }

QString OfficeRunner::WindowProfileFolder() const {
  const QString folder = ProfileFolderNamed(QStringLiteral("office-window-profile"));
  // Not written, the office still starts, in the machine's language.
  QString error;
  SetProfileValues(folder, WindowProfileValues(), error);
  return folder;
}

QString OfficeRunner::WindowProfileArgument() const { return ProfileArgumentOf(WindowProfileFolder()); }

bool OfficeRunner::Run(const QString& program, const QStringList& arguments, const QString& expectedOutput,
                       QString& error) const {
  if (program.isEmpty()) {
    error = kMissing;
    return false;
  }
  // A stale file of the same name must not pass for the result.
  if (!expectedOutput.isEmpty() && QFileInfo::exists(expectedOutput) && !QFile::remove(expectedOutput)) {
    error = QStringLiteral("Файл \"%1\" занят другой программой и не может быть заменен.").arg(expectedOutput);
    return false;
  }
  // One office at a time on the private profile: a second one started on it
  // would hand its job to the first and end at once, before the job is done.
  // The lock of a run that ended without releasing it is taken over.
  QLockFile profileLock(ProfileFolder() + QStringLiteral(".lock"));
  profileLock.setStaleLockTime(0);
  if (!profileLock.lock()) {
    error = QStringLiteral("Не удалось занять папку \"%1\" для LibreOffice.").arg(ProfileFolder());
    return false;
  }
  const QDateTime started = QDateTime::currentDateTime().addSecs(-2);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setProcessEnvironment(OfficeEnvironment(QProcessEnvironment::systemEnvironment()));
  // A group of its own, so that a timeout stops the office the launcher or the
  // join script has started as well.
  p.setChildProcessModifier([] { ::setpgid(0, 0); });
  p.start(program, arguments);
  if (!p.waitForStarted(-1)) {  // ends with the start or its failure
    error = QStringLiteral("Не удалось запустить \"%1\": %2").arg(program, p.errorString());
    return false;
  }
  if (!p.waitForFinished(timeoutMs)) {
    // Asked first, so that the join script can end its office; then forced.
    const pid_t group = static_cast<pid_t>(p.processId());
    ::kill(-group, SIGTERM);
    if (!p.waitForFinished(30000)) {
      ::kill(-group, SIGKILL);
      p.waitForFinished(5000);
    }
    error = QStringLiteral("LibreOffice не ответил за %1 с; операция прервана.").arg(timeoutMs / 1000.0, 0, 'f', timeoutMs < 1000 ? 1 : 0);
    return false;
  }
  const QString said = QString::fromLocal8Bit(p.readAll()).trimmed().left(500);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    error = QStringLiteral("LibreOffice завершился с ошибкой (код %1)%2").arg(p.exitCode()).arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
    return false;
  }
  if (SaysError(said)) {
    error = QStringLiteral("LibreOffice сообщил об ошибке: ") + said;
    return false;
  }
  if (!expectedOutput.isEmpty()) {
    const QFileInfo out(expectedOutput);
    if (!out.exists() || out.lastModified() < started) {
      error = QStringLiteral("LibreOffice не создал файл \"%1\"%2").arg(expectedOutput, said.isEmpty() ? QString() : QStringLiteral(": ") + said);
      return false;
    }
  }
  return true;
}

bool OfficeRunner::Convert(const QString& source, const QString& format, const QString& outdir, QString& output,
                           QString& error) const {
  output = QDir(outdir).filePath(QFileInfo(source).completeBaseName() + u'.' + format);
  QStringList args = Headless(ProfileArgument());
  args << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << outdir << source;
  return Run(Program(), args, output, error);
}

bool OfficeRunner::Print(const QString& file, QString& error) const {
  QStringList args = Headless(ProfileArgument());
  args << QStringLiteral("-p") << file;
  return Run(Program(), args, QString(), error);
}

bool OfficeRunner::Join(const QStringList& documents, const QString& output, QString& error) const {
  if (Program().isEmpty()) {
    error = kMissing;
    return false;
  }
  const QString python = Python();
  if (python.isEmpty()) {
    error = QStringLiteral("Не найден интерпретатор python3, нужный для соединения документов. Установите пакет python3-uno.");
    return false;
  }
  // The script ships inside the program; it is written out for each run.
  InitOfficeResources();
  const QString script = QDir(ProfileFolder()).filePath(QStringLiteral("../join_documents.py"));
  const platform::FileWriteResult written =
      platform::copyFileWhole(QStringLiteral(":/office/join_documents.py"), script);
  if (!written.ok) {
    error = QStringLiteral("Не удалось подготовить сценарий соединения документов \"%1\": %2.").arg(script, written.error);
    return false;
  }
  QStringList args{QDir::cleanPath(script), QStringLiteral("--soffice"), Program(), QStringLiteral("--profile"),
                   ProfileArgument().section(u'=', 1), QStringLiteral("--output"), output};
  args << documents;
  return Run(python, args, output, error);
}

bool OfficeRunner::OpenForEditing(const QString& file, QString& error) const {
  const QString program = Program();
  if (program.isEmpty()) {
    error = kMissing;
    return false;
  }
  if (!CanShowWindows(program)) {
    error = QStringLiteral(
        "Установленный LibreOffice работает без окон, поэтому открыть файл для редактирования нельзя. "
        "Установите пакет libreoffice-writer.");
    return false;
  }
  QProcess office;
  office.setProgram(program);
  office.setArguments({WindowProfileArgument(), QStringLiteral("-o"), file});
  office.setProcessEnvironment(OfficeEnvironment(QProcessEnvironment::systemEnvironment()));
  if (!office.startDetached()) {
    error = QStringLiteral("Не удалось запустить \"%1\".").arg(program);
    return false;
  }
  return true;
}

}  // namespace office
