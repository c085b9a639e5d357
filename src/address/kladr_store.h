#pragma once
// The KLADR address classifier in a SQLite store of our own, with the tables
// and columns of the classifier (KLADR, STREET, doma) and the code split into
// indexed level parts. The address dialog reads it; the importer writes it.
#include <QString>
#include <optional>
#include <vector>

class QSqlDatabase;
class QSqlError;

namespace address {

// One classifier row as the dialog reads it; a null field is "".
struct KladrRow {
  QString name;
  QString socr;
  QString code;
  QString index;
  QString ocatd;
};
using KladrRows = std::vector<KladrRow>;

// A classifier file as a store was built from it.
struct KladrSourceFile {
  QString path;        // absolute
  qint64 size = 0;
  qint64 modified = 0;  // milliseconds since the epoch
  bool operator==(const KladrSourceFile&) const = default;
};
using KladrSourceFiles = std::vector<KladrSourceFile>;

// Why a store could not be opened; each kind has its own message.
enum class KladrFailure { None, NotFound, InUse, Other };

struct KladrOpenResult {
  KladrFailure failure = KladrFailure::None;
  QString message;  // for the user, in Russian; "" on success
  bool ok() const { return failure == KladrFailure::None; }
};

// The code parts of a chosen address: region 2 digits, district, city and
// locality 3, street 4; zeros mean nothing chosen at that level.
struct KladrParts {
  QString reg = QStringLiteral("00");
  QString rn = QStringLiteral("000");
  QString gor = QStringLiteral("000");
  QString np = QStringLiteral("000");
  QString ul = QStringLiteral("0000");
};

class KladrStore {
 public:
  KladrStore();
  ~KladrStore();
  KladrStore(const KladrStore&) = delete;
  KladrStore& operator=(const KladrStore&) = delete;

  // Opens an existing store read-only. A missing file, a store that another
  // program holds locked, and any other failure (not a store, damaged) are
  // told apart.
  KladrOpenResult Open(const QString& path);
  void Close();
  bool isOpen() const { return open_; }

  // ---- the level lists, ordered by name (letter case ignored, Cyrillic too) ----
  // Nothing: the query failed. A part that is not a digit string of its
  // width selects no rows.
  std::optional<KladrRows> Regions();
  std::optional<KladrRows> Districts(const QString& reg);
  std::optional<KladrRows> CitiesOfRegion(const QString& reg);
  std::optional<KladrRows> CitiesOfDistrict(const QString& reg, const QString& rn);
  // The localities under a city, a district (city "000") or a region
  // (district and city "000").
  std::optional<KladrRows> Localities(const QString& reg, const QString& rn, const QString& gor);
  // The streets under a locality, a city, a district or a region (the parts
  // below the level "000"); no "ДОМ" rows, current rows only.
  std::optional<KladrRows> Streets(const QString& reg, const QString& rn, const QString& gor, const QString& np);

  // ---- resolving, in the stored order of the tables ----
  // The first current street of the parts whose name and type equal text.
  std::optional<KladrRow> StreetByText(const KladrParts& parts, const QString& text);
  // The first current KLADR row of the parts (the deepest chosen level).
  std::optional<KladrRow> ObjectRow(const KladrParts& parts);
  // The house lists of the street (street "0000": of the locality itself).
  std::optional<KladrRows> HouseLists(const KladrParts& parts);

  // Creates the tables in an empty database; the indexes come after the rows.
  static bool CreateTables(QSqlDatabase& db, QString* error);
  // Records in the store which files it is built from (table SOURCE_FILES).
  static bool WriteSourceFiles(QSqlDatabase& db, const KladrSourceFiles& files, QString* error);
  // The files the store at path was built from; nothing when it cannot be
  // read or does not say (a store of an earlier version of the program).
  static std::optional<KladrSourceFiles> SourceFilesOf(const QString& path);
  static bool CreateIndexes(QSqlDatabase& db, QString* error);
  // The key by which names are ordered and compared: upper case, "Ё" as "Е".
  static QString NameKey(const QString& name);
  // The failure kind of a database error.
  static KladrFailure FailureOf(const QSqlError& error);

 private:
  std::optional<KladrRows> Select(const QString& sql, const QStringList& values);
  // The rows of a table under a condition (values bound in order), ordered by name.
  std::optional<KladrRows> List(const QString& table, const QString& where, const QStringList& values);

  QString connection_;
  bool open_ = false;
};

}  // namespace address
