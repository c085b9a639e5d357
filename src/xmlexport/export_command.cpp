#include "xmlexport/export_command.h"

#include <QByteArray>
#include <algorithm>
#include <future>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringDecoder>

#include "app/module1_text.h"
#include "app/openers.h"
#include "app/protocol.h"
#include "app/status_sink.h"
#include "app/xml_paths.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "platform/whole_file.h"
#include "xmlexport/export_check.h"
#include "xmlexport/export_driver.h"
#include "xmlexport/field_values.h"
#include "xmlexport/file_names.h"
#include "xmltools/schema_location.h"
#include "xmltools/xml_check.h"

namespace xmlexport {

using platform::xml::Encoding;

namespace {
KindChooser& InstalledChooser() {
  static KindChooser chooser;
  return chooser;
}

// The file's text, read block by block into a text of its length: a big
// file's bytes are never held whole beside their text, and each block is
// decoded straight into the text. Each block is decoded up to its last ASCII
// byte, after which no decoder is inside a character, so the text is the one
// a single decode of all the bytes gives.
QString ReadShownText(QFile& f, bool cp1251) {
  constexpr qint64 kBlock = 1 << 20;
  QString text;
  // At most a character per byte, and the room the decoder asks beyond it.
  text.reserve(static_cast<qsizetype>(f.size()) + 16);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  const auto decode = [&](QByteArrayView bytes) {
    const qsizetype at = text.size();
    text.resize(at + utf8.requiredSpace(bytes.size()));
    const QChar* end = utf8.appendToBuffer(text.data() + at, bytes);
    text.truncate(end - text.constData());
  };
  QByteArray rest;
  for (QByteArray block; !(block = f.read(kBlock)).isEmpty();) {
    if (cp1251) {
      platform::appendDecodedAnsi(text, block);
      continue;
    }
    block.prepend(rest);
    qsizetype end = block.size();
    while (end > 0 && static_cast<uchar>(block[end - 1]) >= 0x80) --end;
    // Never an empty first call: it would pass over the byte-order mark.
    if (end > 0) decode(QByteArrayView(block).first(end));
    rest = block.sliced(end);
  }
  if (!rest.isEmpty()) decode(rest);
  text.squeeze();
  return text;
}

// A file date typed that is no date: the name carries today's date, and the
// protocol says so under the file's heading.
void ReportUnreadFileDate(engine::FormEngine& e, bool fd, const QDate& today, const QString& heading) {
  const XmlFileNameParams& p = FileNameParams();
  bool unread = false;
  const QDate used = FileNameDate(p, today, &unread);
  if (!p.bFileDataUkaz || !unread) return;
  const int row = e.НомерЗакладки(fd ? QStringLiteral("МПXMLДатаНов") : QStringLiteral("МПXMLДата"));
  if (row < 0) return;
  const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
  const int s = e.НомерРаздела(f.sR);
  const QString section = s < 0 ? f.sR : e.sections[static_cast<size_t>(s)].sRazdT;
  Module1::SetProtocolGroup(heading);
  Module1::WriteProtocol(false,
                         QStringLiteral("Значение ") + Module1::Quoted(p.sFileData) + QStringLiteral(" поля ") +
                             Module1::Quoted(f.sC) + QStringLiteral(" в разделе ") + Module1::Quoted(section) +
                             QStringLiteral(" не является датой в формате ДД.ММ.ГГГГ, в имени файла указана текущая "
                                            "дата ") +
                             used.toString(QStringLiteral("dd.MM.yyyy")),
                         Module1::kMessageFreeText, 1, false, true, QString(), false, false, false, -1,
                         Module1::kProtocolFromFlags);
}
}  // namespace

void SetKindChooser(KindChooser chooser) { InstalledChooser() = std::move(chooser); }

XmlExportCommand::XmlExportCommand(engine::FormEngine& e, KindChooser chooser)
    : e_(e), chooser_(chooser ? std::move(chooser) : InstalledChooser()) {}

QString XmlExportCommand::ExportFolder() const {
  const QString folder = SettingText(e_, QStringLiteral("МППутьXMLПапка"));
  if (!folder.isEmpty()) return folder;
  const QString home = platform::programFolder();
  const QString found = platform::findCaseInsensitive(home, QStringLiteral("Экспорт"));
  return found.isEmpty() ? platform::joinPath(home, QStringLiteral("Экспорт")) : found;
}

QString XmlExportCommand::OutputPath(const QString& fileName) const {
  return UniqueExportPath(ExportFolder(), fileName, FileNameParams().bFileGUID);
}

QString XmlExportCommand::Save(const std::function<bool(QIODevice&)>& write, bool std, const QString& path) {
  QString error;
  const QString folder = QFileInfo(path).absolutePath();
  bool ok = platform::ensureFolder(folder);
  if (ok) {
    const platform::FileWriteResult written = platform::writeFileWhole(path, write);
    ok = written.ok;
    error = written.error;
  } else {
    error = QStringLiteral("папка ") + Module1::Quoted(folder) +
            QStringLiteral(" не существует и не может быть создана");
  }
  if (!ok) {
    const QString text = QStringLiteral("Не удалось записать XML-файл ") + Module1::Quoted(path) +
                         (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    // The status sends the user to the protocol: it names every file not written.
    Module1::WriteProtocol(false, text, Module1::kMessageFreeText, 0, false, true, QString(), false, false, false, -1,
                           Module1::kProtocolFromFlags);
    platform::Ui::error(text);
    return QString();
  }
  const int row = e_.НомерЗакладки(std ? QStringLiteral("XMLПутьКФайлу") : QStringLiteral("XMLПутьКФайлуНов"));
  if (row >= 0)
    if (auto* box = qobject_cast<QLineEdit*>(e_.Элемент(row, engine::kRoleValue))) box->setText(path);
  if (!platform::SettingsStore::set(platform::SettingsStore::kUser, QStringLiteral("LastFileXML"), path))
    platform::SettingsStore::ReportWriteFailure();
  return path;
}

void XmlExportCommand::ReportSchemaCheck(const xmltools::CheckResult& r, const QString& schemaName) {
  const auto report = [](int severity, QString text) {
    while (text.endsWith(u'.')) text.chop(1);  // the protocol ends every finding with its own
    Module1::WriteProtocol(false, text, Module1::kMessageFreeText, severity, false, true, QString(), false, false,
                           false, -1, Module1::kProtocolFromFlags);
  };
  if (!r.checked) {
    report(1, QStringLiteral("XML-файл не проверен по XSD-схеме ") + schemaName + QStringLiteral(": ") + r.summary);
    return;
  }
  for (const xmltools::CheckIssue& i : r.issues)
    report(0, QStringLiteral("XML-файл не соответствует XSD-схеме ") + schemaName +
                  (i.line > 0 ? QStringLiteral(". Строка ") + QString::number(i.line) : QString()) +
                  QStringLiteral(": ") + i.text);
}

void XmlExportCommand::ExportXml(int mode, bool bExpFD, bool bExpSTD) {
  if (mode == 1) {
    bExpFD = false;
    bExpSTD = true;
  } else if (mode == 2) {
    bExpFD = true;
    bExpSTD = false;
  }
  if (!bExpFD && !bExpSTD) return;
  written.clear();
  Module1::WriteProtocol(true, QString(), 0, 0, false, true, QString(), false, false, false, -1,
                         Module1::kProtocolXmlExport);
  XmlExportDriver driver(e_);
  const QDate today = QDate::currentDate();
  int failed = 0;  // files that were to be written and were not

  if (bExpFD) {
    kinds.fill(true);
    const bool chosen = chooser_ && chooser_(kinds);
    if (!chosen) {
      kinds.fill(false);
      platform::Ui::info(QStringLiteral("Не выбран вид оценки. XML-файл по схеме FD_GKO.xsd не будет показан."));
    } else {
      const Encoding enc =
          SettingTicked(e_, QStringLiteral("МПXMLКодировкаНов"), true) ? Encoding::Utf8 : Encoding::Windows1251;
      const int chosenKinds = static_cast<int>(std::count(kinds.begin(), kinds.end(), true));
      driver.commonGroup = QStringLiteral("Общие разделы всех файлов по схеме FD_GKO.xsd:");
      for (int k = 0; k < kValuationKinds; ++k) {
        if (!kinds[static_cast<size_t>(k)]) continue;
        const ValuationKind& kind = kKinds[static_cast<size_t>(k)];
        const QString item = QString::fromUtf8(kind.item);
        if (!driver.KindPresent(k)) {
          // Nothing of this kind to send: no file rather than an empty one.
          Module1::SetProtocolGroup(QStringLiteral("Вид оценки ") + item + u':');
          Module1::WriteProtocol(
              false,
              QStringLiteral("В документе нет раздела ") + Module1::Quoted(QString::fromUtf8(kind.sectionKey)) +
                  QStringLiteral(", XML-файл по схеме FD_GKO.xsd для вида оценки ") + item +
                  QStringLiteral(" не сформирован"),
              Module1::kMessageFreeText, chosenKinds == 1 ? 0 : 1, false, true, QString(), false, false, false, -1,
              Module1::kProtocolFromFlags);
          continue;
        }
        запомнитьПараметрыXMLНов(e_, driver.lookup());
        const QString path =
            OutputPath(XmlExportFileName(FileNameParams(), false, QString::fromUtf8(kind.number), today));
        driver.kindGroup = QStringLiteral("Файл ") + Module1::Quoted(QFileInfo(path).fileName()) +
                           QStringLiteral(" по схеме FD_GKO.xsd, вид оценки ") + item + u':';
        ReportUnreadFileDate(e_, true, today, driver.kindGroup);
        const platform::xml::Document doc = driver.BuildFd(k);
        // The check reads the first set flag: this kind's alone.
        KindFlags only{};
        only[static_cast<size_t>(k)] = true;
        CheckObjectTypeFields(e_, driver.lookup(), only);
        if (Save([&](QIODevice& out) { return doc.write(out, enc); }, false, path).isEmpty())
          ++failed;
        else
          written << path;
      }
    }
  }
  // The check of the file just written runs beside the showing of the files.
  std::future<xmltools::CheckResult> check;
  const QString checkedSchema = QStringLiteral("STD_Cadastral_Cost.xsd");
  if (bExpSTD) {
    запомнитьПараметрыXML(e_, driver.lookup());
    const QString path = OutputPath(XmlExportFileName(FileNameParams(), true, QStringLiteral("0001"), today));
    const QString heading = QStringLiteral("Файл ") + Module1::Quoted(QFileInfo(path).fileName()) +
                            QStringLiteral(" по схеме STD_Cadastral_Cost.xsd:");
    Module1::SetProtocolGroup(heading);
    ReportUnreadFileDate(e_, false, today, heading);
    const Encoding enc =
        SettingTicked(e_, QStringLiteral("МПXMLКодировка"), true) ? Encoding::Utf8 : Encoding::Windows1251;
    // Row by row into the file: a big document is never held whole.
    if (Save([&](QIODevice& out) { return driver.WriteStd(out, enc); }, true, path).isEmpty()) {
      ++failed;
    } else {
      written << path;
      check = xmltools::StartFileCheck(path, checkedSchema, xmltools::SchemaFolders());
    }
  } else {
    // The handlers keep the parameters of STD_Cadastral_Cost.xsd between exports.
    запомнитьПараметрыXML(e_, driver.lookup());
  }

  for (const QString& path : written) ShowFile(path);
  // Its findings go to the protocol under the file's own heading.
  if (check.valid()) ReportSchemaCheck(check.get(), checkedSchema);
  Module1::SetProtocolGroup(QString());
  const int findings = Module1::iErrCount + Module1::iWarnCount;
  const QString protocol = Module1::ProtocolFilePath(Module1::kProtocolXmlExport, -1);
  // A protocol that could not be written is neither opened nor pointed to:
  // its findings are shown here.
  const bool protocolWritten = Module1::ProtocolFailure().isEmpty();
  if (findings > 0 && protocolWritten) {
    if (const std::optional<QString> text = platform::readAnsiJoined(protocol))
      Module1::OpenXmlEditor(*text, QFileInfo(protocol).absolutePath(), QFileInfo(protocol).fileName(), true, false, 0,
                             false);
  }
  // "Готово." only for a complete export without findings.
  QString status = QStringLiteral("Готово.");
  QString counts;
  if (findings > 0 || failed > 0) {
    counts = QStringLiteral("Выгрузка в XML завершена");
    if (failed > 0) counts += QStringLiteral(", не записано файлов: ") + QString::number(failed);
    counts += QStringLiteral(". Ошибок: ") + QString::number(Module1::iErrCount) + QStringLiteral(", предупреждений: ") +
              QString::number(Module1::iWarnCount);
    status = counts + (protocolWritten ? QStringLiteral(" (см. протокол ") + Module1::Quoted(protocol) + QStringLiteral(").")
                                       : QStringLiteral(". Протокол ") + Module1::Quoted(protocol) +
                                             QStringLiteral(" не записан: ") + Module1::ProtocolFailure() + u'.');
  }
  Module1::ReportStatus(status);
  // The box's own text says that the protocol was not written and why.
  if (findings > 0 && !protocolWritten) platform::Ui::error(counts + QStringLiteral(".\n") + Module1::UnwrittenProtocolText());
}

void XmlExportCommand::экспортXMLvibor(int mode, bool bExpFD, bool bExpSTD) {
  if (mode == 1 || mode == 2) {
    ExportXml(mode, bExpFD, bExpSTD);
  } else if (mode == 3) {
    ExportXml(1, bExpFD, bExpSTD);
    ExportXml(2, bExpFD, bExpSTD);
  } else {
    ExportXml(0, bExpFD, bExpSTD);
  }
}

void XmlExportCommand::ShowFile(const QString& path) {
  if (path.isEmpty()) return;
  QFile f(path);
  if (!QFileInfo::exists(path) || !f.open(QIODevice::ReadOnly)) {
    platform::Ui::error(QStringLiteral("Файл документа не найден: ") + path);
    return;
  }
  // The declaration names the encoding; a windows-1251 file is read as such.
  const QByteArray head = f.peek(100).toLower();
  const bool cp1251 = head.contains("encoding=\"windows-1251\"") || head.contains("encoding='windows-1251'");
  QString text = ReadShownText(f, cp1251);
  f.close();
  // Only a byte-order mark goes; any other first character is the file's.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QFileInfo info(path);
  Module1::OpenXmlEditor(text, info.absolutePath(), info.fileName(), false, !cp1251, 0, false);
}

}  // namespace xmlexport
