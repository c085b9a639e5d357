#pragma once
// An ODF package (a ZIP archive) held in memory: its entries in archive
// order. Reading and writing go through libzip; the writer puts `mimetype`
// first and stored, as ODF readers expect.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace office {

struct OdfPackage {
  std::vector<std::pair<QString, QByteArray>> entries;  // name, bytes

  // The bytes of an entry, or nullptr when the package has none of that name.
  QByteArray* find(const QString& name);
  // Sets an entry, appending it when missing.
  void set(const QString& name, const QByteArray& bytes);
};

// Reads every entry of the package at path. False, with a message in Russian,
// when the file is missing or no ZIP archive, or an entry is damaged or too large.
bool ReadOdfPackage(const QString& path, OdfPackage& package, QString& error);

// Writes the package to path through a temporary file beside it, so that a
// failed write leaves an existing file as it was.
bool WriteOdfPackage(const QString& path, const OdfPackage& package, QString& error);

}  // namespace office
