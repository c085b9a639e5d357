#include "app/protocol.h"

#include <QFileInfo>
#include <QStringList>

#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "app/status_sink.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "platform/program_info.h"

namespace Module1 {

int iErrCount = 0;
int iWarnCount = 0;
int iOtherCount = 0;

namespace {

// What the status bar has been told since the last start, so that a protocol
// whose folder is missing does not repeat its failure for every finding.
struct ProtocolNotices {
  bool failureTold = false;
  QString failure;       // why the file did not get every line, first reason only
  QStringList unwritten;  // the findings that are not in the file, the first kUnwrittenKept of them
  int unwrittenMore = 0;  // and how many more
  QString unmappableTold;
  QString pendingGroup;  // heading still to be written before the next finding
  // The file the last start found for its kind: the findings that follow
  // go there without a look through the folders for every one of them.
  int startedKind = -1;
  int startedArchive = 0;
  QString startedPath;
};

// A message box holds no more findings than this; the rest are counted.
constexpr int kUnwrittenKept = 30;

ProtocolNotices& Notices() {
  static ProtocolNotices notices;
  return notices;
}

// An entry of a folder by its name, found without regard to case as the old
// file system did; the exact name when there is none yet.
QString Entry(const QString& folder, const QString& name) {
  const QString found = platform::findCaseInsensitive(folder, name);
  return found.isEmpty() ? platform::joinPath(folder, name) : found;
}

QString FolderOf(int kind) {
  const QString home = platform::programFolder();
  switch (kind) {
    case kProtocolSignature:
    case kProtocolZip:
      return Entry(home, QStringLiteral("Архив"));
    case kProtocolXmlExport:
    case kProtocolPrint:
      return Entry(home, QStringLiteral("xml") + sExt);
    case kProtocolSave:
      return home;
    case kProtocolPdf:
      return Entry(home, QStringLiteral("Экспорт"));
    default:
      return QString();
  }
}

QString FileNameOf(int kind, int archiveNumber) {
  switch (kind) {
    case kProtocolSignature:
      return QStringLiteral("Протокол электронной подписи.txt");
    case kProtocolXmlExport:
    case kProtocolSave:
      return QStringLiteral("Протокол ошибок.txt");
    case kProtocolPrint:
      // A file of its own: a print run must not destroy the export's findings.
      return QStringLiteral("Протокол печати.txt");
    case kProtocolZip:
      return QStringLiteral("Протокол формирования ZIP") +
             (archiveNumber == -1 ? QString() : QString::number(archiveNumber)) + QStringLiteral(".txt");
    case kProtocolPdf:
      return QStringLiteral("Протокол PDF.txt");
    default:
      return QString();
  }
}

QStringList HeaderLines(int kind, const QString& documentName) {
  QString title;
  switch (kind) {
    case kProtocolSignature:
      title = QStringLiteral("Протокол электронной подписи ");
      break;
    case kProtocolXmlExport:
      title = QStringLiteral(
          "Ошибки и предупреждения при XML-выгрузке сведений о кадастровой стоимости объектов недвижимости:");
      break;
    case kProtocolSave:
      title = QStringLiteral("Ошибки и предупреждения при сохранении сведений ") + Quoted(documentName);
      break;
    case kProtocolZip:
      title = QStringLiteral("Протокол формирования ZIP-архива ") + Quoted(documentName);
      break;
    case kProtocolPrint:
      title = QStringLiteral(
          "Ошибки и предупреждения при печати сведений о кадастровой стоимости объектов недвижимости:");
      break;
    case kProtocolPdf:
      title = QStringLiteral("Протокол преобразования печатных документов в формат pdf");
      break;
  }
  const bool exportOrPrint = kind == kProtocolXmlExport || kind == kProtocolPrint;
  // The export and print protocols name the program by fixed words.
  const QString program = exportOrPrint ? QStringLiteral("Verizad: Dezuduraver oraziv") : platform::programTitle();
  QStringList lines{title, QStringLiteral("(сформировано программой ") + Quoted(program) +
                               QStringLiteral(", версия ") + platform::versionText() + u')'};
  if (!exportOrPrint) lines.append(QString());
  return lines;
}

QString FindingLine(int kind, int messageKind, int severity, const QString& text) {
  const QString prefix = severity == 0 ? QStringLiteral("Ошибка: ") + QString::number(iErrCount)
                                       : QStringLiteral("Предупреждение: ") + QString::number(iWarnCount);
  // A break inside a finding is written as CR LF like every line end of the file.
  QString body = NormalizeLineBreaks(text);
  switch (messageKind) {
    case kMessageMandatoryField:
      return prefix + QStringLiteral(". Не заполнено обязательное поле ") + body + u'.';
    case kMessageFreeText:
      if (kind == kProtocolSignature || kind == kProtocolPdf) {
        body.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
        return QString::number(iErrCount + iWarnCount + iOtherCount) + QStringLiteral(". ") + body;
      }
      // A finding that is a sentence already keeps its own full stop.
      return prefix + QStringLiteral(". ") + body + (body.endsWith(u'.') ? QString() : QStringLiteral("."));
    default:
      return prefix + QStringLiteral(". Некорректно заполнена таблица ") + body + u'.';
  }
}

// finding: the line of a finding that was to be appended; "" for the start.
void TellOutcome(const QString& path, const platform::AnsiWriteResult& result, const QString& finding) {
  ProtocolNotices& notices = Notices();
  if (!result.ok) {
    if (!notices.failureTold) {
      notices.failureTold = true;
      notices.failure = result.error.isEmpty() ? QStringLiteral("нет папки для протокола этого вида") : result.error;
      ReportStatus(QStringLiteral("Не удалось записать протокол ") + Quoted(path) + QStringLiteral(": ") +
                   notices.failure);
    }
    if (finding.isEmpty()) return;
    if (notices.unwritten.size() < kUnwrittenKept) notices.unwritten << finding;
    else ++notices.unwrittenMore;
    return;
  }
  QString fresh;
  for (QChar c : result.unmappable)
    if (!notices.unmappableTold.contains(c)) fresh.append(c);
  if (fresh.isEmpty()) return;
  notices.unmappableTold += fresh;
  ReportStatus(QStringLiteral("В протоколе ") + path +
               QStringLiteral(" символы, которых нет в кодировке windows-1251, заменены знаком \"?\": ") +
               notices.unmappableTold);
}

}  // namespace

int ProtocolKindFromFlags(int kind, bool exportFlag, bool printFlag, bool saveFlag, bool signatureFlag) {
  if (kind != kProtocolFromFlags) return kind;
  if (signatureFlag) return kProtocolSignature;
  if (exportFlag && !printFlag) return kProtocolXmlExport;
  if (printFlag) return kProtocolPrint;
  if (saveFlag) return kProtocolSave;
  return kProtocolZip;
}

QString ProtocolFilePath(int kind, int archiveNumber) {
  const QString folder = FolderOf(kind);
  if (folder.isEmpty()) return QString();
  return Entry(folder, FileNameOf(kind, archiveNumber));
}

void WriteProtocol(bool start, const QString& text, int messageKind, int severity, bool skipReadBack,
                   bool exportFlag, const QString& documentName, bool printFlag, bool saveFlag,
                   bool signatureFlag, int archiveNumber, int kind) {
  (void)skipReadBack;  // the old program read the file back and never used what it read
  kind = ProtocolKindFromFlags(kind, exportFlag, printFlag, saveFlag, signatureFlag);
  const ProtocolNotices& known = Notices();
  const bool started = !start && known.startedKind == kind && known.startedArchive == archiveNumber;
  const QString path = started ? known.startedPath : ProtocolFilePath(kind, archiveNumber);

  if (start) {
    iErrCount = 0;
    iWarnCount = 0;
    iOtherCount = 0;
    Notices() = ProtocolNotices{};
    Notices().startedKind = kind;
    Notices().startedArchive = archiveNumber;
    Notices().startedPath = path;
  } else if (severity == 0) {
    ++iErrCount;
  } else if (severity == 1 || severity == -1) {
    ++iWarnCount;
  } else {
    ++iOtherCount;
  }

  if (path.isEmpty()) {
    TellOutcome(QStringLiteral("вид протокола ") + QString::number(kind), platform::AnsiWriteResult{},
                start ? QString() : FindingLine(kind, messageKind, severity, text));
    return;
  }
  if (start) {
    platform::ensureFolder(QFileInfo(path).absolutePath());
    TellOutcome(path, platform::writeAnsiLines(path, HeaderLines(kind, documentName)), QString());
  } else {
    QStringList lines;
    QString& group = Notices().pendingGroup;
    if (!group.isEmpty()) lines << QString() << group;
    group.clear();
    lines << FindingLine(kind, messageKind, severity, text);
    // Once the file has lost a line, it gets no more: it never holds a
    // finding after a gap.
    platform::AnsiWriteResult appended;
    if (Notices().failure.isEmpty()) appended = platform::appendAnsiLines(path, lines, false);
    TellOutcome(path, appended, lines.join(QStringLiteral("\r\n")));
  }
}

void SetProtocolGroup(const QString& heading) { Notices().pendingGroup = heading; }

QString ProtocolFailure() { return Notices().failure; }

QString UnwrittenProtocolNote() {
  const ProtocolNotices& notices = Notices();
  if (notices.failure.isEmpty()) return QString();
  return QStringLiteral("Протокол ") + Quoted(notices.startedPath) + QStringLiteral(" не записан: ") +
         notices.failure + u'.';
}

QString UnwrittenProtocolText() {
  const ProtocolNotices& notices = Notices();
  if (notices.failure.isEmpty()) return QString();
  QString text = UnwrittenProtocolNote();
  if (notices.unwritten.isEmpty()) return text;
  text += QStringLiteral("\r\nЗамечания, которых нет в протоколе:\r\n") + notices.unwritten.join(QStringLiteral("\r\n"));
  if (notices.unwrittenMore > 0) text += QStringLiteral("\r\n... и еще ") + QString::number(notices.unwrittenMore);
  return text;
}

}  // namespace Module1
