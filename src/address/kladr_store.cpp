/*
 * Opens a classifier SQLite store read-only under a connection name of its own and lists address
 * levels by the code parts stored in each row. Open must succeed before Select and the lookups,
 * which return nullopt on a closed store. Level lists require each part to be a digit string of
 * exact width and return an empty list otherwise. StreetByText, ObjectRow and HouseLists instead
 * zero-pad shorter digit parts. The static CreateTables, WriteSourceFiles, CreateIndexes and
 * NameKey serve a caller's own connection while a store is built. SourceFilesOf reads back, on a
 * temporary connection, which files a store records.
 */
#include "address/kladr_store.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace address {

namespace {

// Shared by the constructor and SourceFilesOf, so every connection name differs across instances
// and calls.
QAtomicInt connectionCounter;

// SQLite's result codes for a database another connection holds.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

// The width must match exactly: "7" fails for width 2. Only ASCII '0' to '9' pass.
bool IsDigits(const QString& text, int width) {
  if (text.size() != width) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A part compared as a number, as the resolving does: a shorter digit string
// is the same number as its zero-padded form; anything else matches nothing.
std::optional<QString> NumericPart(const QString& part, int width) {
  // Empty or too long gives nullopt. For example, "7" with width 2 gives "07", while "123" with
  // width 2 gives nullopt.
  if (part.isEmpty() || part.size() > width) return std::nullopt;
  for (QChar c : part)
    if (c < u'0' || c > u'9') return std::nullopt;
  return part.rightJustified(width, u'0');
}

// The columns every list and lookup reads, null as "".
const QString kColumns = QStringLiteral("NAME, SOCR, CODE, \"INDEX\", OCATD");

// Fields follow the order of kColumns; a null value becomes an empty string through toString.
KladrRow RowOf(const QSqlQuery& q) {
  return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
          q.value(4).toString()};
}

QString Describe(const QSqlError& error) {
  // The database's text is preferred, with the driver's text as the fallback, and the native code
  // is appended when present.
  QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
  if (!error.nativeErrorCode().isEmpty()) text += QStringLiteral(" (код ошибки %1)").arg(error.nativeErrorCode());
  return text;
}

// Runs the statements in order; false at the first that fails.
bool RunAll(QSqlDatabase& db, const QStringList& statements, QString* error) {
  // One query object runs every statement in turn.
  QSqlQuery q(db);
  for (const QString& sql : statements) {
    if (q.exec(sql)) continue;
    if (error) *error = Describe(q.lastError());
    return false;
  }
  return true;
}

}  // namespace

// Each instance gets its own name, so several stores can be open side by side.
KladrStore::KladrStore()
    : connection_(QStringLiteral("kladr-store-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

KladrStore::~KladrStore() { Close(); }

void KladrStore::Close() {
  // Returns at once when the store was never opened or is already closed.
  if (!QSqlDatabase::contains(connection_)) return;
  {
    // The handle lives only in this block, so no copy of the connection is still held when
    // removeDatabase runs.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
  open_ = false;
}

KladrFailure KladrStore::FailureOf(const QSqlError& error) {
  // An extended code is masked to its primary code: 517 & 0xff = 5, which counts as busy. A code
  // that is not a number gives 0, which counts as Other.
  const int code = error.nativeErrorCode().toInt() & 0xff;  // the primary code of an extended one
  if (code == kSqliteBusy || code == kSqliteLocked) return KladrFailure::InUse;
  return KladrFailure::Other;
}

KladrOpenResult KladrStore::Open(const QString& path) {
  // Closing first guarantees that addDatabase below never meets a connection name that is still
  // registered.
  Close();
  const QFileInfo info(path);
  // A missing path or a path that is not a regular file is reported as NotFound without SQLite
  // being touched.
  if (path.isEmpty() || !info.isFile())
    return {KladrFailure::NotFound, QStringLiteral("Адресный классификатор не найден: \"%1\".").arg(path)};
  QSqlError error;
  // Stays -1 when opening or the probe fails; in that case error holds the reason.
  int tables = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    // Read-only, and a lock held elsewhere is reported at once instead of
    // blocking the dialog for the driver's default five seconds.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=200"));
    if (!db.open()) {
      error = db.lastError();
    } else {
      QSqlQuery probe(db);
      // Counts only the three tables the lists read; a file missing any of them gives less than 3.
      if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                    "name IN ('KLADR', 'STREET', 'doma')")) &&
          probe.next())
        tables = probe.value(0).toInt();
      else
        error = probe.lastError();
    }
  }
  if (tables == 3) {
    open_ = true;
    return {};
  }
  // After a failure the connection is removed as well, so the store stays closed.
  Close();
  // A count of 0 to 2 means the file opened but is not this program's store.
  if (tables >= 0)
    return {KladrFailure::Other,
            QStringLiteral("Файл \"%1\" не является адресным классификатором программы: в нем нет таблиц KLADR, "
                           "STREET и doma.")
                .arg(path)};
  // Busy or locked becomes InUse; anything else is reported with the driver's description.
  const KladrFailure kind = FailureOf(error);
  if (kind == KladrFailure::InUse)
    return {kind, QStringLiteral("Адресный классификатор \"%1\" занят другой программой.").arg(path)};
  return {kind, QStringLiteral("Не удалось открыть адресный классификатор \"%1\": %2.").arg(path, Describe(error))};
}

std::optional<KladrRows> KladrStore::Select(const QString& sql, const QStringList& values) {
  // nullopt covers a closed store, a failed prepare or exec, and an error while stepping through
  // rows. An empty list means only that no row matched.
  if (!open_) return std::nullopt;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return std::nullopt;
  // Values are bound by position, in the order of the placeholders.
  for (const QString& v : values) q.addBindValue(v);
  if (!q.exec()) return std::nullopt;
  KladrRows rows;
  while (q.next()) rows.push_back(RowOf(q));
  // A step that fails ends the loop just like the last row does, so the error is checked
  // afterwards.
  if (q.lastError().isValid()) return std::nullopt;
  return rows;
}

namespace {
// Every part a digit string of its width; otherwise a list selects nothing.
bool PartsAreDigits(std::initializer_list<std::pair<const QString&, int>> parts) {
  for (const auto& [part, width] : parts)
    if (!IsDigits(part, width)) return false;
  return true;
}
}  // namespace

// Table and condition are spliced into the text; only the values go through bound parameters.
std::optional<KladrRows> KladrStore::List(const QString& table, const QString& where, const QStringList& values) {
  // Ordered by the name regardless of letter case, ties in stored order.
  return Select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY NAME_KEY, rowid").arg(kColumns, table, where),
                values);
}

std::optional<KladrRows> KladrStore::Regions() {
  // Current rows only, as at every other level.
  return List(QStringLiteral("KLADR"), QStringLiteral("RN = '000' AND GOR = '000' AND NP = '000' AND ACT = '00'"), {});
}

std::optional<KladrRows> KladrStore::Districts(const QString& reg) {
  // A malformed part gives an empty list rather than nullopt, so the caller sees nothing found
  // rather than a failure.
  if (!PartsAreDigits({{reg, 2}})) return KladrRows{};
  return List(QStringLiteral("KLADR"),
              QStringLiteral("REG = ? AND RN <> '000' AND GOR = '000' AND NP = '000' AND ACT = '00'"), {reg});
}

std::optional<KladrRows> KladrStore::CitiesOfRegion(const QString& reg) {
  if (!PartsAreDigits({{reg, 2}})) return KladrRows{};
  return List(QStringLiteral("KLADR"),
              QStringLiteral("REG = ? AND RN = '000' AND GOR <> '000' AND NP = '000' AND ACT = '00'"), {reg});
}

std::optional<KladrRows> KladrStore::CitiesOfDistrict(const QString& reg, const QString& rn) {
  if (!PartsAreDigits({{reg, 2}, {rn, 3}})) return KladrRows{};
  return List(QStringLiteral("KLADR"),
              QStringLiteral("REG = ? AND RN = ? AND GOR <> '000' AND NP = '000' AND ACT = '00'"), {reg, rn});
}

std::optional<KladrRows> KladrStore::Localities(const QString& reg, const QString& rn, const QString& gor) {
  if (!PartsAreDigits({{reg, 2}, {rn, 3}, {gor, 3}})) return KladrRows{};
  return List(QStringLiteral("KLADR"), QStringLiteral("REG = ? AND RN = ? AND GOR = ? AND NP <> '000' AND ACT = '00'"),
              {reg, rn, gor});
}

std::optional<KladrRows> KladrStore::Streets(const QString& reg, const QString& rn, const QString& gor,
                                             const QString& np) {
  if (!PartsAreDigits({{reg, 2}, {rn, 3}, {gor, 3}, {np, 3}})) return KladrRows{};
  // Rows whose folded abbreviation is "ДОМ" are left out of the street list.
  return List(QStringLiteral("STREET"),
              QStringLiteral("REG = ? AND RN = ? AND GOR = ? AND NP = ? AND ACT = '00' AND SOCR_KEY <> 'ДОМ'"),
              {reg, rn, gor, np});
}

namespace {
std::optional<QStringList> NumericParts(const KladrParts& p, bool withStreet) {
  // The street part is four digits wide, the others two or three.
  const auto reg = NumericPart(p.reg, 2), rn = NumericPart(p.rn, 3), gor = NumericPart(p.gor, 3),
             np = NumericPart(p.np, 3), ul = NumericPart(p.ul, 4);
  // The street part is checked only when asked for, so ObjectRow ignores p.ul entirely.
  if (!reg || !rn || !gor || !np || (withStreet && !ul)) return std::nullopt;
  QStringList values{*reg, *rn, *gor, *np};
  if (withStreet) values << *ul;
  return values;
}
}  // namespace

std::optional<KladrRow> KladrStore::StreetByText(const KladrParts& parts, const QString& text) {
  const std::optional<QStringList> values = NumericParts(parts, true);
  if (!values) return std::nullopt;
  const std::optional<KladrRows> rows =
      Select(QStringLiteral("SELECT ") + kColumns +
                 QStringLiteral(" FROM STREET WHERE REG = ? AND RN = ? AND GOR = ? AND NP = ? AND UL = ? "
                                "AND ACT = '00' AND SOCR_KEY <> 'ДОМ' ORDER BY rowid"),
             *values);
  if (!rows) return std::nullopt;
  for (const KladrRow& row : *rows)
    if (row.name + u' ' + row.socr == text) return row;
  return std::nullopt;
}

std::optional<KladrRow> KladrStore::ObjectRow(const KladrParts& parts) {
  const std::optional<QStringList> values = NumericParts(parts, false);
  if (!values) return std::nullopt;
  const std::optional<KladrRows> rows =
      Select(QStringLiteral("SELECT ") + kColumns +
                 QStringLiteral(" FROM KLADR WHERE REG = ? AND RN = ? AND GOR = ? AND NP = ? AND ACT = '00' "
                                "ORDER BY rowid LIMIT 1"),
             *values);
  if (!rows || rows->empty()) return std::nullopt;
  return rows->front();
}

std::optional<KladrRows> KladrStore::HouseLists(const KladrParts& parts) {
  const std::optional<QStringList> values = NumericParts(parts, true);
  if (!values) return std::nullopt;
  // The doma table carries no ACT column, so every row of the street is returned, in stored order.
  return Select(QStringLiteral("SELECT ") + kColumns +
                    QStringLiteral(" FROM doma WHERE REG = ? AND RN = ? AND GOR = ? AND NP = ? AND UL = ? "
                                   "ORDER BY rowid"),
                *values);
}

QString KladrStore::NameKey(const QString& name) {
  // Upper case first, so both "ё" and "Ё" end as "Е": "ёлкино" gives "ЕЛКИНО".
  QString key = name.toUpper();
  key.replace(u'Ё', u'Е');
  return key;
}

bool KladrStore::CreateTables(QSqlDatabase& db, QString* error) {
  // The classifier's own columns, then the level parts of CODE (text slices,
  // null where CODE is too short) and the folded keys that ordering and
  // comparisons use.
  const QStringList statements = {
      QStringLiteral("CREATE TABLE KLADR (NAME TEXT, SOCR TEXT, CODE TEXT, \"INDEX\" TEXT, GNINMB TEXT, UNO TEXT, "
                     "OCATD TEXT, STATUS TEXT, NAME_KEY TEXT, REG TEXT, RN TEXT, GOR TEXT, NP TEXT, ACT TEXT)"),
      QStringLiteral("CREATE TABLE STREET (NAME TEXT, SOCR TEXT, CODE TEXT, \"INDEX\" TEXT, GNINMB TEXT, UNO TEXT, "
                     "OCATD TEXT, NAME_KEY TEXT, SOCR_KEY TEXT, REG TEXT, RN TEXT, GOR TEXT, NP TEXT, UL TEXT, "
                     "ACT TEXT)"),
      QStringLiteral("CREATE TABLE doma (NAME TEXT, KORP TEXT, SOCR TEXT, CODE TEXT, \"INDEX\" TEXT, GNINMB TEXT, "
                     "UNO TEXT, OCATD TEXT, REG TEXT, RN TEXT, GOR TEXT, NP TEXT, UL TEXT, DOM TEXT)"),
      QStringLiteral("CREATE TABLE SOURCE_FILES (PATH TEXT, SIZE INTEGER, MODIFIED INTEGER)"),
  };
  // Fails on the first statement that errors, for example when a table already exists in the file.
  return RunAll(db, statements, error);
}

// The statement is prepared once and executed for each file. An empty list inserts nothing and
// returns true.
bool KladrStore::WriteSourceFiles(QSqlDatabase& db, const KladrSourceFiles& files, QString* error) {
  QSqlQuery q(db);
  if (!q.prepare(QStringLiteral("INSERT INTO SOURCE_FILES (PATH, SIZE, MODIFIED) VALUES (?, ?, ?)"))) {
    if (error) *error = Describe(q.lastError());
    return false;
  }
  for (const KladrSourceFile& f : files) {
    q.addBindValue(f.path);
    q.addBindValue(f.size);
    q.addBindValue(f.modified);
    if (q.exec()) continue;
    if (error) *error = Describe(q.lastError());
    return false;
  }
  return true;
}

// nullopt when the file is missing, cannot be opened, has no SOURCE_FILES table, or a read fails.
// A table with no rows gives an empty list.
std::optional<KladrSourceFiles> KladrStore::SourceFilesOf(const QString& path) {
  if (!QFileInfo(path).isFile()) return std::nullopt;
  const QString connection = QStringLiteral("kladr-sources-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
  std::optional<KladrSourceFiles> files;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // Read-only with a short busy timeout, as in Open.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=200"));
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT PATH, SIZE, MODIFIED FROM SOURCE_FILES ORDER BY rowid"))) {
        files.emplace();
        while (q.next())
          files->push_back({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong()});
        // A read that fails partway drops the rows gathered so far instead of returning a partial
        // list.
        if (q.lastError().isValid()) files.reset();
      }
    }
    db.close();
  }
  // Runs after the block has ended, once no handle to the connection remains.
  QSqlDatabase::removeDatabase(connection);
  return files;
}

// These indexes cover the level parts and ACT that the list and lookup queries filter on.
bool KladrStore::CreateIndexes(QSqlDatabase& db, QString* error) {
  const QStringList statements = {
      QStringLiteral("CREATE INDEX KLADR_PARTS ON KLADR (REG, RN, GOR, NP, ACT)"),
      QStringLiteral("CREATE INDEX STREET_PARTS ON STREET (REG, RN, GOR, NP, UL, ACT)"),
      QStringLiteral("CREATE INDEX doma_PARTS ON doma (REG, RN, GOR, NP, UL)"),
  };
  return RunAll(db, statements, error);
}

}  // namespace address
