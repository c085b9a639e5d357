#include "address/kladr_import.h"

#include <shapefil.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <memory>

#include "address/kladr_store.h"
#include "platform/ansi_text.h"

namespace address {

namespace {

// Code page 866, bytes 0x80 to 0xFF.
constexpr char16_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// One table of the classifier: its file, the store table and the columns
// read from the file in the order of the store's columns.
struct TableSpec {
  const char* table;
  QStringList columns;   // the classifier's columns, all text
  QStringList required;  // columns the file must have
  bool mustHaveRows = false;  // a file without rows is no classifier
};

using Decoder = QString (*)(const QByteArray&);

// The text encoding that the header's code-page mark (byte 29) names: 866 for
// the DOS marks and for none (the published files carry none), 1251 for the
// Windows mark and for "the system's ANSI", which for these files is Russian
// Windows. Any other mark is not ours to guess: nullptr.
Decoder DecoderFor(int mark) {
  switch (mark) {
    case 0x00:
    case 0x26:
    case 0x65: return DecodeCp866;
    case 0x57:
    case 0xC9: return platform::decodeAnsi;
    default: return nullptr;
  }
}

// Whether the file holds exactly the records its header counts: the header,
// the records and, as dBASE writes it, perhaps an end-of-file mark 0x1A.
enum class SizeCheck { Agrees, FewerRecords, MoreRecords };
SizeCheck CheckSize(const QString& path, qint64 needed) {
  QFile f(path);
  const qint64 size = f.size();
  if (size < needed) return SizeCheck::FewerRecords;
  if (size == needed) return SizeCheck::Agrees;
  char last = 0;
  if (size == needed + 1 && f.open(QIODevice::ReadOnly) && f.seek(needed) && f.getChar(&last) && last == 0x1A)
    return SizeCheck::Agrees;
  return SizeCheck::MoreRecords;
}

// shapelib opens "<name>.dbf" or "<name>.DBF" of the name it is given, so
// a file found as "Kladr.Dbf" would be missed; its file hooks open the one
// file found instead (and no ".cpg" beside it).
thread_local QByteArray dbfPath;
thread_local QByteArray dbfError;

SAFile OpenFoundDbf(const char* filename, const char* access) {
  const QByteArray name(filename);
  if (!name.toLower().endsWith(".dbf")) return nullptr;
  return reinterpret_cast<SAFile>(std::fopen(dbfPath.constData(), access));
}
void KeepDbfError(const char* message) { dbfError = message; }

DBFHandle OpenDbf(const QString& path) {
  static SAHooks hooks = [] {
    SAHooks h;
    SASetupDefaultHooks(&h);
    h.FOpen = OpenFoundDbf;
    h.Error = KeepDbfError;
    return h;
  }();
  dbfPath = QFile::encodeName(path);
  dbfError.clear();
  return DBFOpenLL(dbfPath.constData(), "rb", &hooks);
}

struct DbfCloser {
  void operator()(DBFInfo* h) const {
    if (h) DBFClose(h);
  }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

// A text slice of CODE (characters from, 1-based, width of them); null when
// CODE is too short, so that such a row is found by no level query.
QVariant Slice(const QString& code, int from, int width) {
  if (code.size() < from - 1 + width) return QVariant(QMetaType(QMetaType::QString));
  return code.mid(from - 1, width);
}
// The rest of CODE from a position: the actuality.
QVariant Rest(const QString& code, int from) {
  if (code.size() < from) return QVariant(QMetaType(QMetaType::QString));
  return code.mid(from - 1);
}

class Importer {
 public:
  Importer(QSqlDatabase& db, const KladrImportProgress& progress, qint64 total)
      : db_(db), progress_(progress), total_(total) {}

  // Reads one file into its table; false with message_ set, or cancelled_.
  bool Import(const QString& path, const TableSpec& spec) {
    const QString name = QFileInfo(path).fileName();
    DbfHandle dbf(OpenDbf(path));
    if (!dbf) return Fail(QStringLiteral("Не удалось открыть файл \"%1\": это не файл dBASE или он поврежден.").arg(name));
    const int records = DBFGetRecordCount(dbf.get());
    // The header counts the records; the file must hold exactly them.
    const qint64 needed = qint64(dbf->nHeaderLength) + qint64(records) * dbf->nRecordLength;
    const SizeCheck size = records < 0 || dbf->nRecordLength <= 0 ? SizeCheck::FewerRecords : CheckSize(path, needed);
    if (size == SizeCheck::FewerRecords)
      return Fail(QStringLiteral("Файл \"%1\" поврежден: в нем меньше записей, чем указано в его заголовке.").arg(name));
    if (size == SizeCheck::MoreRecords)
      return Fail(QStringLiteral("Файл \"%1\" поврежден: в нем больше данных, чем указано записей в его заголовке (%2).")
                      .arg(name)
                      .arg(records));
    const Decoder decode = DecoderFor(dbf->iLanguageDriver);
    if (!decode)
      return Fail(QStringLiteral("Файл \"%1\" в неизвестной кодировке: отметка кодовой страницы в заголовке 0x%2 "
                                 "(читаются 866 и 1251).")
                      .arg(name, QString::number(dbf->iLanguageDriver, 16).toUpper().rightJustified(2, u'0')));
    std::vector<int> field;
    for (const QString& column : spec.columns) {
      const int i = DBFGetFieldIndex(dbf.get(), column.toLatin1().constData());
      if (i < 0 && spec.required.contains(column))
        return Fail(QStringLiteral("В файле \"%1\" нет поля %2: это не файл классификатора КЛАДР.").arg(name, column));
      field.push_back(i);
    }
    const QString table = QString::fromLatin1(spec.table);
    QStringList placeholders;
    QStringList names;
    for (const QString& column : spec.columns) names << (column == QLatin1String("INDEX") ? QStringLiteral("\"INDEX\"") : column);
    QStringList extra = ExtraColumns(table);
    names << extra;
    for (int i = 0; i < names.size(); ++i) placeholders << QStringLiteral("?");
    QSqlQuery insert(db_);
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")))))
      return Fail(insert.lastError().text());
    const int codeColumn = static_cast<int>(spec.columns.indexOf(QStringLiteral("CODE")));
    const int nameColumn = static_cast<int>(spec.columns.indexOf(QStringLiteral("NAME")));
    const int socrColumn = static_cast<int>(spec.columns.indexOf(QStringLiteral("SOCR")));
    std::vector<QString> values(spec.columns.size());
    const qint64 rowsBefore = rows_;
    for (int r = 0; r < records; ++r) {
      if (DBFIsRecordDeleted(dbf.get(), r)) {
        if (!Step()) return false;
        continue;
      }
      for (size_t c = 0; c < field.size(); ++c) {
        values[c].clear();
        if (field[c] < 0 || DBFIsAttributeNULL(dbf.get(), r, field[c])) continue;
        const char* raw = DBFReadStringAttribute(dbf.get(), r, field[c]);
        if (!raw) return Fail(QStringLiteral("Файл \"%1\" поврежден: запись %2 не читается.").arg(name).arg(r + 1));
        values[c] = decode(QByteArray(raw)).trimmed();
      }
      for (size_t c = 0; c < values.size(); ++c) insert.bindValue(static_cast<int>(c), values[c]);
      int at = static_cast<int>(values.size());
      const QString& code = values[static_cast<size_t>(codeColumn)];
      if (table == QLatin1String("KLADR") || table == QLatin1String("STREET"))
        insert.bindValue(at++, KladrStore::NameKey(values[static_cast<size_t>(nameColumn)]));
      if (table == QLatin1String("STREET"))
        insert.bindValue(at++, KladrStore::NameKey(values[static_cast<size_t>(socrColumn)]));
      insert.bindValue(at++, Slice(code, 1, 2));
      insert.bindValue(at++, Slice(code, 3, 3));
      insert.bindValue(at++, Slice(code, 6, 3));
      insert.bindValue(at++, Slice(code, 9, 3));
      if (table == QLatin1String("KLADR")) {
        insert.bindValue(at++, Rest(code, 12));
      } else {
        insert.bindValue(at++, Slice(code, 12, 4));
        insert.bindValue(at++, table == QLatin1String("STREET") ? Rest(code, 16) : Slice(code, 16, 4));
      }
      if (!insert.exec()) return Fail(insert.lastError().text());
      ++rows_;
      if (!Step()) return false;
    }
    if (spec.mustHaveRows && rows_ == rowsBefore)
      return Fail(QStringLiteral("В файле \"%1\" нет ни одной записи классификатора.").arg(name));
    return true;
  }

  static QStringList ExtraColumns(const QString& table) {
    if (table == QLatin1String("KLADR")) return {"NAME_KEY", "REG", "RN", "GOR", "NP", "ACT"};
    if (table == QLatin1String("STREET")) return {"NAME_KEY", "SOCR_KEY", "REG", "RN", "GOR", "NP", "UL", "ACT"};
    return {"REG", "RN", "GOR", "NP", "UL", "DOM"};
  }

  QString message_;
  bool cancelled_ = false;
  qint64 rows_ = 0;

 private:
  bool Fail(const QString& message) {
    message_ = message;
    return false;
  }
  // Counts a record read; asks the progress now and then.
  bool Step() {
    ++done_;
    if (progress_ && (done_ % 2048 == 0 || done_ == total_) && !progress_(done_, total_)) {
      cancelled_ = true;
      return false;
    }
    return true;
  }

  QSqlDatabase& db_;
  const KladrImportProgress& progress_;
  qint64 total_ = 0;
  qint64 done_ = 0;
};

qint64 RecordCount(const QString& path) {
  if (path.isEmpty()) return 0;
  DbfHandle dbf(OpenDbf(path));
  return dbf ? std::max(0, DBFGetRecordCount(dbf.get())) : 0;
}

}  // namespace

QString DecodeCp866(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    text += b < 0x80 ? QChar(b) : QChar(kCp866High[b - 0x80]);
  }
  return text;
}

KladrDbfFiles FindKladrDbfFiles(const QString& folder) {
  KladrDbfFiles files;
  const QDir dir(folder);
  if (folder.isEmpty() || !dir.exists()) return files;
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files)) {
    const QString name = info.fileName().toUpper();
    if (name == QLatin1String("KLADR.DBF")) files.kladr = info.filePath();
    else if (name == QLatin1String("STREET.DBF")) files.street = info.filePath();
    else if (name == QLatin1String("DOMA.DBF")) files.doma = info.filePath();
  }
  return files;
}

KladrSourceFiles SourceFilesNow(const KladrDbfFiles& files) {
  KladrSourceFiles now;
  for (const QString& path : {files.kladr, files.street, files.doma}) {
    if (path.isEmpty()) continue;
    const QFileInfo info(path);
    now.push_back({info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()});
  }
  return now;
}

KladrImportResult ImportKladrDbf(const KladrDbfFiles& files, const QString& storePath,
                                 const KladrImportProgress& progress) {
  KladrImportResult result;
  if (!files.found()) {
    result.message = QStringLiteral("Файл KLADR.DBF адресного классификатора не найден.");
    return result;
  }
  // Built beside the target under a name of its own, renamed into place at the end.
  const QString temporary = storePath + QStringLiteral(".import");
  QFile::remove(temporary);
  static QAtomicInt counter;
  const QString connection = QStringLiteral("kladr-import-%1").arg(counter.fetchAndAddRelaxed(1));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(temporary);
    QString error;
    const auto finish = [&](KladrImportResult::Outcome outcome, const QString& message) {
      result.outcome = outcome;
      result.message = message;
    };
    if (!db.open()) {
      finish(KladrImportResult::Failed, QStringLiteral("Не удалось создать адресную базу \"%1\": %2.")
                                            .arg(storePath, db.lastError().text()));
    } else {
      // A file of its own that is thrown away on any failure needs no journal;
      // a larger cache speeds up building the indexes.
      for (const char* pragma : {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF", "PRAGMA cache_size = -65536",
                                 "PRAGMA temp_store = MEMORY", "PRAGMA locking_mode = EXCLUSIVE"})
        QSqlQuery(db).exec(QString::fromLatin1(pragma));
      // Taken before reading: a file changed during the import is offered again.
      const KladrSourceFiles sources = SourceFilesNow(files);
      const qint64 total = RecordCount(files.kladr) + RecordCount(files.street) + RecordCount(files.doma);
      Importer importer(db, progress, total);
      const QStringList common = {"NAME", "SOCR", "CODE", "INDEX", "GNINMB", "UNO", "OCATD"};
      const QStringList required = {"NAME", "SOCR", "CODE"};
      bool ok = KladrStore::CreateTables(db, &error) && db.transaction();
      if (ok) ok = importer.Import(files.kladr, {"KLADR", common + QStringList{"STATUS"}, required, true});
      if (ok && !files.street.isEmpty()) ok = importer.Import(files.street, {"STREET", common, required});
      if (ok && !files.doma.isEmpty())
        ok = importer.Import(files.doma, {"doma", {"NAME", "KORP", "SOCR", "CODE", "INDEX", "GNINMB", "UNO", "OCATD"},
                                          {"NAME", "CODE"}});
      if (ok) ok = KladrStore::WriteSourceFiles(db, sources, &error);
      if (ok) ok = db.commit() && KladrStore::CreateIndexes(db, &error);
      else db.rollback();
      if (ok) {
        result.rows = importer.rows_;
        finish(KladrImportResult::Done, QString());
      } else if (importer.cancelled_) {
        finish(KladrImportResult::Cancelled, QStringLiteral("Загрузка адресного классификатора отменена."));
      } else {
        const QString why = !importer.message_.isEmpty() ? importer.message_
                            : !error.isEmpty()           ? error
                                                         : db.lastError().text();
        finish(KladrImportResult::Failed, QStringLiteral("Адресный классификатор не загружен. %1").arg(why));
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(connection);
  if (result.outcome != KladrImportResult::Done) {
    QFile::remove(temporary);
    return result;
  }
  // rename() replaces the previous store in one step.
  if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(storePath).constData()) != 0) {
    QFile::remove(temporary);
    result.outcome = KladrImportResult::Failed;
    result.message = QStringLiteral("Адресный классификатор не загружен: не удалось записать файл \"%1\".").arg(storePath);
  }
  return result;
}

}  // namespace address
