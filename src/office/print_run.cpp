#include "office/print_run.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "app/module1_globals.h"
#include "app/path_parts.h"
#include "app/printed_documents.h"
#include "app/protocol.h"
#include "app/protocol_writer.h"
#include "engine/form_engine.h"
#include "office/print_values.h"
#include "office/standard_templates.h"
#include "office/template_filler.h"
#include "platform/program_folder.h"
#include "platform/whole_file.h"

namespace office {
namespace {

const QString kSettings = QStringLiteral("Настройки");

// The value control of a settings field (instance 1), or nullptr.
QWidget* SettingControl(engine::FormEngine& e, const QString& key) {
  const int row = e.НомерЗакладки(key);
  return row < 0 ? nullptr : e.Элемент(engine::ElementIndex(1, row), engine::kRoleValue);
}

bool SettingTicked(engine::FormEngine& e, const QString& key) {
  auto* ch = qobject_cast<QCheckBox*>(SettingControl(e, key));
  return ch && ch->isChecked();
}

QString SettingText(engine::FormEngine& e, const QString& key) {
  const int row = e.НомерЗакладки(key);
  return row < 0 ? QString() : e.ElementText(engine::ElementIndex(1, row)).trimmed();
}

QString InstanceCaption(const engine::SectionDescriptor& d, int n) {
  return engine::SectionState::TabCaption(d.sRazdT, n);
}

bool IsWordFormat(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  return ext == u"doc" || ext == u"docx" || ext == u"dot" || ext == u"dotx" || ext == u"rtf";
}

// Converts source in a private folder and moves the result to target. The
// office names its output after the source's stem, which is not always the
// name wanted, and a file already at target is replaced only by a finished
// conversion.
bool ConvertInto(const OfficeRunner& runner, const QString& source, const QString& format, const QString& target,
                 QString& error) {
  QTemporaryDir tmp;
  if (!tmp.isValid()) {
    error = QStringLiteral("Не удалось создать временную папку.");
    return false;
  }
  QString made;
  if (!runner.Convert(source, format, tmp.path(), made, error)) return false;
  // Copied whole from the private folder (often on another disk): an old
  // file at target goes only when the new one is complete.
  const platform::FileWriteResult written = platform::copyFileWhole(made, target);
  if (!written.ok) error = QStringLiteral("Не удалось записать файл \"%1\": %2.").arg(target, written.error);
  return written.ok;
}

// The converted copy of a Word template belongs to that one file: templates
// of one name in two folders, or of two extensions, get copies of their own.
QString ConvertedTemplateName(const QString& path) {
  const QFileInfo info(path);
  const QByteArray hash =
      QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
  return info.fileName() + u'-' + QString::fromLatin1(hash) + QStringLiteral(".odt");
}

// The field or grid column a marker of section s stands for, as the user
// knows it: "поля "<caption>"" or "графы "<column>" таблицы "<caption>"".
QString MarkerField(const engine::FormEngine& e, int s, const QString& marker) {
  const qsizetype dot = marker.indexOf(u'.');
  const QString grid = dot > 0 ? marker.left(dot) : QString();
  const int last = std::min(e.iRazdStart[s + 1], static_cast<int>(e.fields.size()));
  for (int row = e.iRazdStart[s]; row < last; ++row) {
    const engine::FieldDescriptor& f = e.fields[row];
    if (f.sI == marker) return QStringLiteral("поля \"%1\"").arg(f.sC);
    if (grid.isEmpty() || f.sI != grid) continue;
    for (const engine::ColumnDescriptor& c : e.columns)
      if (c.sRt == grid && c.sIt == marker.mid(dot + 1))
        return QStringLiteral("графы \"%1\" таблицы \"%2\"").arg(c.sCt, f.sC);
  }
  return QStringLiteral("поля \"%1\"").arg(marker);
}

// The SHA-256 of a file's bytes in hexadecimal; "" when it cannot be read.
QByteArray Checksum(const QString& path) {
  QFile f(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f)) return {};
  return hash.result().toHex();
}

// The checksum a converted copy's stamp file holds; "" without one.
QByteArray RecordedChecksum(const QString& stamp) {
  QFile f(stamp);
  return f.open(QIODevice::ReadOnly) ? f.read(64) : QByteArray();
}

}  // namespace

bool IsPrintableSection(const QString& key) {
  return key != kSettings && key != QStringLiteral("Параметры");
}

PrintRun::PrintRun(engine::FormEngine& engine, const OfficeRunner& runner, const QString& documentName)
    : e_(engine), runner_(runner), documentName_(documentName.trimmed()) {}

QString PrintRun::DocumentStem() const { return Module1::DocumentStem(documentName_); }

PrintSettings PrintRun::Settings() const {
  PrintSettings s;
  s.keepCopies = SettingTicked(e_, QStringLiteral("МПСохранятьКопии"));
  s.autoPrint = SettingTicked(e_, QStringLiteral("МПАвтоПечать"));
  s.dashes = SettingTicked(e_, QStringLiteral("МППечататьПрочерки"));
  QString folder;
  if (SettingTicked(e_, QStringLiteral("МПВсеФайлыОдинПуть"))) {
    // One folder for all files: the document's own.
    folder = SettingText(e_, QStringLiteral("МППутьПлана"));
    if (folder.isEmpty()) folder = QFileInfo(documentName_).path() == u"." ? QString() : QFileInfo(documentName_).path();
  } else {
    folder = SettingText(e_, QStringLiteral("МППутьДокументы"));
  }
  if (folder.isEmpty()) folder = platform::joinPath(platform::programFolder(), Module1::sDirDoc);
  s.folder = QDir::cleanPath(folder);
  return s;
}

void PrintRun::Finding(const QString& text, int severity) const {
  Module1::ProtocolWriter(Module1::kProtocolPrint, documentName_).Add(text, severity);
}

QString PrintRun::TemplateOf(int s, int n, QString& error) const {
  if (s < 0 || s >= static_cast<int>(e_.sections.size())) return QString();
  QString chosen;
  const int last = std::min(e_.iRazdStart[s + 1], static_cast<int>(e_.fields.size()));
  for (int row = e_.iRazdStart[s]; row < last; ++row)
    if (e_.fields[row].sI.startsWith(QStringLiteral("ШБ"))) {
      chosen = e_.ElementText(engine::ElementIndex(n, row)).trimmed();
      break;
    }
  if (chosen.isEmpty()) return EnsureStandardTemplate(e_, s, error);
  if (QFileInfo(chosen).isRelative()) chosen = platform::joinPath(TemplatesFolder(), chosen);
  if (!QFileInfo(chosen).isFile()) {
    error = QStringLiteral("Не найден файл шаблона \"%1\".").arg(chosen);
    return QString();
  }
  return chosen;
}

QString PrintRun::UsableTemplate(const QString& path, QString& error) const {
  if (!IsWordFormat(path)) return path;
  const QString folder = platform::joinPath(TemplatesFolder(), QStringLiteral("Преобразованные"));
  QDir().mkpath(folder);
  const QString converted = QDir(folder).filePath(ConvertedTemplateName(path));
  // The copy is taken only while the template has the bytes it was made
  // from: a template replaced by another one, even by an older file (an
  // archive unpacked keeps the dates), is converted again.
  const QString stamp = converted + QStringLiteral(".source");
  const QByteArray sum = Checksum(path);
  if (!sum.isEmpty() && QFileInfo(converted).isFile() && RecordedChecksum(stamp) == sum) return converted;
  QFile::remove(stamp);
  if (!ConvertInto(runner_, path, QStringLiteral("odt"), converted, error)) return QString();
  // Without its stamp the copy is only made again next time.
  if (!sum.isEmpty()) platform::writeFileWhole(stamp, sum);
  return converted;
}

bool PrintRun::PrintOne(int s, int n, bool writer, const PrintSettings& settings) {
  const engine::SectionDescriptor& d = e_.sections[s];
  const QString where = QStringLiteral("Раздел \"%1\"").arg(InstanceCaption(d, n));
  QString error;
  QString tpl = TemplateOf(s, n, error);
  if (!tpl.isEmpty()) tpl = UsableTemplate(tpl, error);
  if (tpl.isEmpty()) {
    Finding(where + QStringLiteral(": ") + error, 0);
    return false;
  }
  const QString target = Module1::NextNumberedCopy(
      Module1::PrintedSectionDocumentName(settings.folder, DocumentStem(), d.sRazdT, n, writer), settings.keepCopies);
  const PrintValues values = CollectPrintValues(e_, s, n, settings.dashes);
  FillReport report;
  bool ok = false;
  if (writer) {
    ok = FillTemplate(tpl, target, values, report, error);
  } else {
    // Word: fill an .odt in a private folder, and let LibreOffice make the .doc of it.
    QTemporaryDir tmp;
    const QString odt = tmp.filePath(QFileInfo(target).completeBaseName() + QStringLiteral(".odt"));
    ok = tmp.isValid() && FillTemplate(tpl, odt, values, report, error) &&
         ConvertInto(runner_, odt, QStringLiteral("doc"), target, error);
    if (!tmp.isValid()) error = QStringLiteral("Не удалось создать временную папку.");
  }
  for (const QString& marker : report.leftOutChars)
    Finding(where + QStringLiteral(": значение ") + MarkerField(e_, s, marker) +
                QStringLiteral(" напечатано без символов, недопустимых в XML"),
            1);
  for (const QString& marker : report.unknownMarkers)
    Finding(where + QStringLiteral(": в шаблоне \"%1\" метка {{%2}} не соответствует ни одному полю")
                        .arg(QFileInfo(tpl).fileName(), marker),
            1);
  if (!ok) {
    Finding(where + QStringLiteral(": ") + error, 0);
    return false;
  }
  produced_ << target;
  if (settings.autoPrint && !runner_.Print(target, error)) {
    Finding(where + QStringLiteral(": документ сохранен, но не напечатан на принтере: ") + error, 0);
    return false;
  }
  return true;
}

bool PrintRun::PrintMarked(bool writer) {
  produced_.clear();
  Module1::ProtocolWriter(Module1::kProtocolPrint, documentName_).Start();
  const PrintSettings settings = Settings();
  bool ok = true;
  if (!QDir().mkpath(settings.folder)) {
    Finding(QStringLiteral("Не удалось создать папку документов \"%1\"").arg(settings.folder), 0);
    return false;
  }
  QString why;
  if (!writer && !runner_.Available(why)) {
    Finding(why, 0);
    return false;
  }
  for (int s = 0; s < static_cast<int>(e_.sections.size()); ++s) {
    if (!IsPrintableSection(e_.sections[s].sRazd)) continue;
    for (int n = 1; n <= e_.state.iVklKol(s); ++n)
      if (e_.state.bVklEst(n, s) && e_.state.bVklPech(n, s)) ok = PrintOne(s, n, writer, settings) && ok;
  }
  return ok && !produced_.isEmpty();
}

bool PrintRun::JoinDocuments(const QStringList& documents, bool writer, QString& output, QString& error) {
  const PrintSettings settings = Settings();
  if (!QDir().mkpath(settings.folder)) {
    error = QStringLiteral("Не удалось создать папку документов \"%1\".").arg(settings.folder);
    return false;
  }
  output = Module1::NextNumberedCopy(
      QDir(settings.folder).filePath(DocumentStem() + QStringLiteral(" Все разделы") +
                                     (writer ? QStringLiteral(".odt") : QStringLiteral(".doc"))),
      settings.keepCopies);
  return runner_.Join(documents, output, error);
}

int PrintRun::ConvertToPdf(const QStringList& files) {
  const Module1::ProtocolWriter protocol(Module1::kProtocolPdf, documentName_);
  protocol.Start();
  // In the order of their names, so that of two documents of one stem (the
  // Writer and the Word printing of a section) it is always the same one
  // whose PDF has the plain name; the other's carries its extension.
  QStringList ordered = files;
  ordered.sort();
  QSet<QString> taken;
  int done = 0;
  for (const QString& f : ordered) {
    const QFileInfo info(f);
    if (info.suffix().compare(u"pdf", Qt::CaseInsensitive) == 0) {
      protocol.Error(QStringLiteral("Файл \"%1\" не преобразован: он уже в формате pdf.").arg(f));
      continue;
    }
    QString target = QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    // The full name of the source is unique, and in name order no plain name
    // taken later can equal it.
    if (taken.contains(target)) target = info.absoluteFilePath() + QStringLiteral(".pdf");
    taken.insert(target);
    QString error;
    if (ConvertInto(runner_, f, QStringLiteral("pdf"), target, error)) {
      ++done;
      continue;
    }
    protocol.Error(QStringLiteral("Файл \"%1\" не преобразован: %2").arg(f, error));
  }
  return done;
}

}  // namespace office
