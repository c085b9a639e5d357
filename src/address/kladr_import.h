#pragma once
// Import of the KLADR classifier from its published dBASE files (KLADR.DBF,
// STREET.DBF, DOMA.DBF; code page 866, or 1251 where the header marks it)
// into the program's SQLite store.
#include <QString>
#include <QStringList>
#include <functional>

#include "address/kladr_store.h"

namespace address {

// The classifier files found in a folder (names compared regardless of
// case); "" for a file that is not there.
struct KladrDbfFiles {
  QString kladr;
  QString street;
  QString doma;
  bool found() const { return !kladr.isEmpty(); }
};
KladrDbfFiles FindKladrDbfFiles(const QString& folder);

// The files as they are now (path, size, time), in the order KLADR, STREET,
// DOMA, those found only: what a store built from them records.
KladrSourceFiles SourceFilesNow(const KladrDbfFiles& files);

struct KladrImportResult {
  enum Outcome { Done, Cancelled, Failed };
  Outcome outcome = Failed;
  QString message;  // why it failed, in Russian
  qint64 rows = 0;  // rows imported
};

// Called now and then with the rows read so far and the total; false cancels.
using KladrImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads the files into a new store at storePath, all rows in one transaction,
// and records in it which files it was built from.
// A file of an unknown code page, one whose size disagrees with the record
// count of its header, and a KLADR.DBF without records are refused.
// The store is built beside the target and takes its place only when the
// import is complete: a cancelled or failed import leaves the previous store
// (or none) as it was and no half-filled file behind.
KladrImportResult ImportKladrDbf(const KladrDbfFiles& files, const QString& storePath,
                                 const KladrImportProgress& progress = {});

// Decodes code page 866 bytes (every byte maps to a character).
QString DecodeCp866(const QByteArray& bytes);

}  // namespace address
