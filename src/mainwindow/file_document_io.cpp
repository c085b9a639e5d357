#include "mainwindow/file_document_io.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <utility>

#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "document/document_file.h"
#include "document/list_files.h"
#include "document/recent_documents.h"
#include "engine/page_geometry.h"
#include "mainwindow/form1.h"
#include "platform/program_folder.h"
#include "platform/ui.h"

namespace mainwindow {

static const QString kNotOpened = QStringLiteral("Файл не открыт.");
static const QString kNotChosen = QStringLiteral("Файл не был выбран.");
static const QString kNotSaved = QStringLiteral("Файл не сохранен.");

static void refuse(Form1& w, const QString& message) {
  w.SetStatus(kNotOpened);
  platform::Ui::message(message, platform::MsgIcon::Exclamation);
}

// The folder of a path without the file name; "" when it has none.
static QString folderOf(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return cut < 0 ? QString() : path.left(cut);
}

// The text of the path field of a setting of the new document (instance 1).
static QString settingText(Form1& w, const QString& key) {
  const int row = w.Engine().НомерЗакладки(key);
  return row < 0 ? QString() : w.Engine().ElementText(row).trimmed();
}

// The folder that a name without one goes into with the one-folder setting.
QString planFolder(Form1& w) {
  if (!engine::page::SettingTicked(w.Engine(), QStringLiteral("МПВсеФайлыОдинПуть"))) return {};
  return settingText(w, QStringLiteral("МППутьПлана"));
}

QString DocumentPathOf(Form1& w, const QString& name, bool forWriting) {
  return document::DocumentPathFromName(name, {planFolder(w), w.DocumentOwnFile().path, forWriting});
}

// Asked before a save replaces a file that is not the document's own.
static bool replaceConfirmed(const QString& path) {
  return platform::Ui::question(QStringLiteral("Файл ") + Module1::Quoted(path) +
                                QStringLiteral(" уже существует. Заменить?")) == platform::MsgAnswer::Yes;
}

// Asked before a save replaces the document's own file that another program
// (another copy of this one) changed after it was read or written. "Нет" has
// the focus: Enter does not write over the other program's work.
static bool changedReplaceConfirmed(const QString& path) {
  platform::MessageRequest r;
  r.text = QStringLiteral("Файл ") + Module1::Quoted(path) +
           QStringLiteral(" был изменен другой программой после открытия или сохранения. Заменить его?");
  r.icon = platform::MsgIcon::Question;
  r.buttons = platform::MsgButtons::YesNo;
  r.defaultAnswer = platform::MsgAnswer::No;
  return platform::Ui::message(std::move(r)) == platform::MsgAnswer::Yes;
}

static void repaint(Form1& w) { w.repaint(); }

// The dates of the file that were not read, a line each, after the date
// each picker shows instead; a long list is cut after the first ten.
static QString unreadDatesText(engine::FormEngine& e, const std::vector<document::UnreadDate>& dates) {
  constexpr size_t kNamed = 10;
  QString text;
  for (size_t i = 0; i < std::min(dates.size(), kNamed); ++i) {
    const document::UnreadDate& d = dates[i];
    const auto* picker = qobject_cast<const QDateEdit*>(e.Элемент(d.element, engine::kRoleValue));
    const auto row = static_cast<size_t>(engine::ElementRow(d.element));
    const QString caption = row < e.fields.size() ? e.fields[row].sC : QString();
    text += u'\n' + document::UnreadDateText(caption, d.text, d.line, picker ? picker->date() : QDate());
  }
  if (dates.size() > kNamed)
    text += QStringLiteral("\nДругих дат, которые не прочитаны: ") + QString::number(dates.size() - kNamed) + u'.';
  return text;
}

QString DocumentNameOf(const QString& path) {
  const QFileInfo info(path);
  const QString folder = folderOf(path);
  const QString base = info.completeBaseName();
  if (folder.isEmpty()) return base;
  if (folder == document::DocumentsFolder()) return base;
  return platform::joinPath(folder, base);
}

void FileDocumentIo::Открыть(Form1& w, const QString& path, bool leaveModified) {
  w.SetStatus(QStringLiteral("Открытие файла: ") + path);
  repaint(w);
  if (!QFileInfo(path).isFile()) return refuse(w, QStringLiteral("Файл не существует. ") + path);
  if (path.size() < 5) return refuse(w, QStringLiteral("Длина имени файла меньше необходимой."));
  if (path.right(4).toUpper() != u'.' + Module1::sExt.toUpper())
    return refuse(w, QStringLiteral("Расширение файла не соответствует необходимому расширению *.") +
                         Module1::sExt.toLower() + QStringLiteral("."));

  // The whole file is understood before the window lets its document go: a
  // file that is no document leaves the document and its name as they were.
  // It is read block by block: a big file is never held whole. Its stamp is
  // taken first, so that a change made while it is read shows at the save.
  Form1::OwnFile own;
  own.path = path;
  own.TakeStamp();
  QFile file(path);
  document::ParseResult parsed;
  if (file.open(QIODevice::ReadOnly))
    parsed = document::ParseDocument(w.Engine(), file, [&w](const QString& text) { w.SetStatusNow(text); });
  if (!file.isOpen() || file.error() != QFileDevice::NoError)
    return refuse(w, QStringLiteral("Возникла ошибка при открытии файла: ") + QString::number(file.error()) +
                         u' ' + file.errorString() + QStringLiteral(" Файл не был открыт."));
  file.close();
  if (parsed.error != document::ParseError::None) return refuse(w, document::ParseErrorText(parsed.error, path));
  const int lost = parsed.content.lostLines;
  const int firstLost = parsed.content.firstLostLine;
  const std::vector<document::UnreadDate> unreadDates = std::move(parsed.content.unreadDates);

  const QString name = DocumentNameOf(path);
  w.TextFile()->setText(name);
  w.DocumentFile().Apply(std::move(parsed.content));
  own.readInPart = lost > 0;
  w.SetDocumentOwnFile(own);
  engine::FormEngine& e = w.Engine();
  e.SelectTab(0);
  if (!engine::page::SettingTicked(e, QStringLiteral("МПШиринаГраф"))) {
    bool useDefaults = true;
    bool keep = false;
    e.FitGridColumnWidths(-1, useDefaults, keep);
  }
  e.host().запомнитьПараметрыXML();
  // With the one-folder setting the file's folder goes into the plan path and
  // the box keeps the file part: the box names the opened file still.
  if (engine::page::SettingTicked(e, QStringLiteral("МПВсеФайлыОдинПуть"))) {
    w.TextFile()->setText(path.chopped(4));
    w.MoveDocumentFolder(true);
  }
  w.SetNoSave(leaveModified);
  w.ЗаголовокОкна();
  w.ПоследнийФайл();
  w.SetStatus(QStringLiteral("Файл успешно открыт."));
  if (!folderOf(path).isEmpty()) w.sOpenPath = folderOf(path);
  if (lost > 0) {
    // What was not read would be lost by the next save over the file: say so.
    w.SetStatus(QStringLiteral("Файл открыт не полностью."));
    platform::Ui::message(
        QStringLiteral("Файл ") + Module1::Quoted(path) + QStringLiteral(" прочитан не полностью: строк, которые не "
                                                                        "удалось прочитать: ") +
            QString::number(lost) + QStringLiteral(" (первая из них - строка ") + QString::number(firstLost) +
            QStringLiteral("). Их данные не загружены; если сохранить документ в этот же файл, они будут потеряны.") +
            unreadDatesText(e, unreadDates),
        platform::MsgIcon::Exclamation);
  }
}

void FileDocumentIo::OpenDocumentDialog(Form1& w) {
  engine::FormEngine& e = w.Engine();
  e.УбратьКомбо();
  if (w.СохранитьСпросить() == kAnswerCancel) return;
  w.SetStatus(QStringLiteral("Выберите файл для открытия..."));
  if (!QFileInfo(w.sOpenPath).isDir()) {
    const QString reestr = platform::findCaseInsensitive(platform::programFolder(), Module1::sDirReestr);
    w.sOpenPath = reestr.isEmpty() ? platform::programFolder() : reestr;
  }
  platform::FileRequest request;
  request.title = QStringLiteral("Открыть");
  request.filter = QStringLiteral(
      "Dezuduraver oraziv (*.trv *.TRV);;Dezuduraver oraziv XML-файл (*.XML *.xml);;Все файлы (*)");
  request.initDir = w.sOpenPath;
  const platform::FileResult chosen = platform::Ui::file(request);
  if (!chosen.accepted || chosen.files.isEmpty()) {
    w.SetStatus(kNotChosen);
    return;
  }
  const QString path = chosen.files.first().trimmed();
  if (!folderOf(path).isEmpty()) w.sOpenPath = folderOf(path);
  if (path.isEmpty()) {
    w.SetStatus(kNotChosen);
    platform::Ui::message(kNotChosen, platform::MsgIcon::Exclamation);
    return;
  }
  if (QFileInfo(path).suffix().trimmed().toUpper() == QStringLiteral("XML")) {
    engine::FormEngine::ImportXMLFile(path);
    return;
  }
  const bool loading = e.bLoading;
  e.bLoading = true;
  Открыть(w, path, false);
  e.bLoading = loading;
}

// With the one-folder setting a new document, still without a file and a
// folder, is given a folder of its own at its first save: under the folder
// for new documents, else under "Реестры ТРВ", named after the document.
// Returns that folder; "" when the document needs none.
static QString newDocumentFolder(Form1& w, const QString& nameText) {
  // A name with a folder, or a plan path the user chose, says where the file goes.
  if (!engine::page::SettingTicked(w.Engine(), QStringLiteral("МПВсеФайлыОдинПуть")) ||
      !w.DocumentOwnFile().path.isEmpty() || nameText.isEmpty() || document::HasFolder(nameText) ||
      !settingText(w, QStringLiteral("МППутьПлана")).isEmpty())
    return {};
  const QString parent = settingText(w, QStringLiteral("МППутьНовыхПланов"));
  const QString extension = u'.' + Module1::sExt.toLower();
  const QString stem = nameText.endsWith(extension, Qt::CaseInsensitive) ? nameText.chopped(extension.size()) : nameText;
  return platform::joinPath(parent.isEmpty() ? document::DocumentsFolder() : parent, stem);
}

// With the one-folder setting the plan path is the folder of the document's
// file and the name box its name: the file written records its own folder,
// and clearing the setting, the printouts and the export follow the file.
static void showFileApart(Form1& w, const QString& path) {
  const int row = w.Engine().НомерЗакладки(QStringLiteral("МППутьПлана"));
  if (row < 0) return;
  const QString folder = folderOf(path);
  const QString name = QFileInfo(path.chopped(Module1::sExt.size() + 1)).fileName();
  if (w.Engine().ElementText(row) != folder) w.Engine().SetElementText(row, folder);
  if (w.TextFile()->text() != name) w.TextFile()->setText(name);
}

bool FileDocumentIo::WriteDocumentFile(Form1& w, const QString& nameText) {
  QString name = nameText;
  const QString ownFolder = newDocumentFolder(w, nameText);
  bool madeFolder = false;
  if (!ownFolder.isEmpty()) {
    if (folderOf(ownFolder) == document::DocumentsFolder()) platform::ensureFolder(folderOf(ownFolder));
    madeFolder = !QFileInfo(ownFolder).isDir();
    const QString why = platform::makeFolder(ownFolder);
    if (!why.isEmpty()) {
      w.SetStatus(kNotSaved);
      platform::Ui::message(QStringLiteral("Не удалось создать папку ") + Module1::Quoted(ownFolder) +
                                QStringLiteral(" для документа: ") + why + QStringLiteral(". Файл не сохранен."),
                            platform::MsgIcon::Exclamation);
      return false;
    }
    name = platform::joinPath(ownFolder, nameText);
  }
  // A folder made for nothing goes again (it is empty).
  const auto unsaved = [&] {
    if (madeFolder) QDir().rmdir(ownFolder);
    w.SetStatus(kNotSaved);
  };
  const QString path = DocumentPathOf(w, name, true);
  if (path.isEmpty()) {
    w.SetStatus(kNotSaved);
    platform::Ui::message(QStringLiteral("Введите имя файла. Файл не сохранен."), platform::MsgIcon::Exclamation);
    return false;
  }
  // The document's own file is saved over, unless another program changed it
  // meanwhile; any other is the user's to give up.
  const Form1::OwnFile& own = w.DocumentOwnFile();
  if (path == own.path ? own.ChangedOnDisk() && !changedReplaceConfirmed(path)
                       : QFileInfo::exists(path) && !replaceConfirmed(path)) {
    unsaved();
    return false;
  }
  // The default folder is made when it is missing; any other is the user's.
  if (folderOf(path) == document::DocumentsFolder()) platform::ensureFolder(folderOf(path));
  w.SetStatus(QStringLiteral("Сохранение файла: ") + path);
  repaint(w);
  const QString planBefore = settingText(w, QStringLiteral("МППутьПлана"));
  const QString nameBefore = w.TextFile()->text();
  const bool oneFolder = engine::page::SettingTicked(w.Engine(), QStringLiteral("МПВсеФайлыОдинПуть"));
  if (oneFolder) showFileApart(w, path);
  const document::WriteOutcome out = w.DocumentFile().Write(path);
  if (!out.ok) {
    // The document keeps the name and the folder it had.
    if (oneFolder) {
      w.Engine().SetElementText(w.Engine().НомерЗакладки(QStringLiteral("МППутьПлана")), planBefore);
      w.TextFile()->setText(nameBefore);
    }
    unsaved();
    platform::Ui::message(QStringLiteral("Не удалось сохранить файл ") + Module1::Quoted(path) +
                              QStringLiteral(": ") + out.error + u'.' +
                              (out.hadFile ? QStringLiteral(" Прежнее содержимое файла осталось без изменений.")
                                           : QString()),
                          platform::MsgIcon::Exclamation);
    return false;
  }
  // The stamp of the file as written: our own write is no change by another.
  Form1::OwnFile written;
  written.path = path;
  written.TakeStamp();
  w.SetDocumentOwnFile(written);
  w.SetNoSave(false);
  w.ЗаголовокОкна();
  w.ПоследнийФайл(path);
  // The document is saved whatever becomes of the lists; a list not written
  // is named after the status.
  const QStringList lists = w.SaveListFiles();
  if (!out.unmappable.isEmpty()) {
    w.SetStatus(document::StatusWithListNotes(QStringLiteral("Файл сохранен с заменой символов."), lists));
    platform::Ui::message(QStringLiteral("Файл ") + Module1::Quoted(path) +
                              QStringLiteral(" сохранен, но символы ") + Module1::Quoted(out.unmappable) +
                              QStringLiteral(" не могут быть записаны в кодировке windows-1251 и записаны как \"?\". "
                                             "Поля, в которых они есть: ") +
                              out.unmappableKeys.join(QStringLiteral(", ")) + u'.',
                          platform::MsgIcon::Exclamation);
    return true;
  }
  w.SetStatus(document::StatusWithListNotes(QStringLiteral("Файл успешно сохранен."), lists));
  return true;
}

}  // namespace mainwindow

// ---- Window commands on the document file ----

bool Form1::OwnFile::ChangedOnDisk() const {
  if (stamp.size < 0) return false;
  const platform::FileStamp now = platform::FileStamp::Of(path);
  return now.size >= 0 && now != stamp;
}

void Form1::ПоследнийФайл(const QString& path) {
  const QString p = path.isEmpty() ? mainwindow::DocumentPathOf(*this, textFile_->text(), false) : path;
  if (p.isEmpty()) return;
  document::PushRecentDocument(p);
  FillRecentFiles();
}

void Form1::SaveAs() {
  formEngine_.УбратьКомбо();
  const QString current = mainwindow::DocumentPathOf(*this, textFile_->text(), false);
  platform::FileRequest request;
  request.title = QStringLiteral("Сохранить как");
  request.filter = QStringLiteral("Dezuduraver oraziv (*.trv *.TRV)");
  request.save = true;
  request.initDir = mainwindow::folderOf(current).isEmpty() ? sOpenPath : mainwindow::folderOf(current);
  request.fileName = QFileInfo(current).fileName();
  const platform::FileResult chosen = platform::Ui::file(request);
  if (!chosen.accepted || chosen.files.isEmpty() || chosen.files.first().trimmed().isEmpty()) {
    SetStatus(mainwindow::kNotChosen);
    return;
  }
  const QString name = chosen.files.first().trimmed();
  const QString path = document::DocumentPathFromName(name, {.forWriting = true});
  // The dialog asked about the file it named; one it did not see (the
  // extension added) is asked about here.
  if (path != name && QFileInfo::exists(path) && !mainwindow::replaceConfirmed(path)) {
    SetStatus(mainwindow::kNotSaved);
    return;
  }
  // The chosen file becomes the document's own, so the save writes it.
  const QString previousName = textFile_->text();
  const OwnFile previousFile = ownFile_;
  ownFile_ = {path, false, {}};
  textFile_->setText(mainwindow::DocumentNameOf(path));
  // A failed save keeps the name and the file the document had.
  if (!Documents().WriteDocumentFile(*this, textFile_->text().trimmed())) {
    textFile_->setText(previousName);
    ownFile_ = previousFile;
    ЗаголовокОкна();
  }
}
