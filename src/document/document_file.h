#pragma once
// The document file (.trv): windows-1251 text, CR LF line ends, one line of
// quoted fields per section, raster binding, field value or grid cell.
//
// Reading is split in two so that it can be tested and measured without a
// window: ParseDocument turns the bytes into the section states, values and
// cells the file holds (DocumentContent); DocumentFile::Apply puts them into
// the engine's controls. DocumentFile::Write writes the engine's document.
#include <QByteArray>
#include <QIODevice>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/section_state.h"

namespace engine {
class FormEngine;
}

namespace document {

// The word in field 0 of the header line; files of the list and document
// kinds begin with it.
inline const QString kHeaderWord = QStringLiteral("Verizad:DezuduraverOraziv");
inline const QString kSectionTag = QStringLiteral("Раздел");
inline const QString kRasterTag = QStringLiteral("Растр");
// In the header line, after the version: the word before the XML files of the
// document's last export, one a field. Readers that know only the header word
// pass over the rest of the line, so older versions still open such a file.
inline const QString kLastExportTag = QStringLiteral("Выгрузка");

// Bounds of numbers read from a file, so that a damaged number cannot
// exhaust memory: instance slots of a section and the row of a grid cell.
inline constexpr int kMaxSlots = 300;
inline constexpr int kMaxRow = 1000000;

// What a raster line binds to one tab instance.
struct RasterBinding {
  QString path;                   // image file
  std::array<double, 8> points{};  // four points as x, y pairs
  std::array<double, 2> first{};   // the numbers of fields 3 and 4
  bool loaded = false;             // read from a file (or set): written back
  std::array<double, 4> more{};    // the numbers of fields 5 to 8
};

// The raster bindings by instance * 21 + section.
using RasterBindings = std::map<int, RasterBinding>;

// One value of a field that is not a grid, already decoded.
struct FieldValue {
  int element = 0;  // ElementIndex
  QString text;     // text, combo text, date text; "1"/"" for a check box
};

// A date value of the file that reads as no date: the picker keeps the date
// it has, and the open names the value.
struct UnreadDate {
  int line = 0;     // number of the line, from 1
  int element = 0;  // ElementIndex of the picker
  QString text;     // as the file holds it
};

// One grid cell.
struct CellValue {
  int row = 0;     // data row, from 1
  int column = 0;  // grid column, from 1
  QString text;
};

struct GridContent {
  int rows = 0;  // the highest data row any line named
  // A deque: a grid of many rows grows without moving its cells again.
  std::deque<CellValue> cells;
};

// What a document file holds, as the reader understood it.
struct DocumentContent {
  // The section state when the pages are built: the controls and tabs follow
  // it. A section line after the first value or cell line changes only `state`.
  engine::SectionState built;
  engine::SectionState state;
  RasterBindings rasters;
  std::vector<FieldValue> values;   // in file order; a later value of an element wins
  std::map<int, GridContent> grids;  // by the grid's ElementIndex
  int lines = 0;                     // lines in the file
  int usedLines = 0;                 // lines that were applied (header included)
  int lostLines = 0;                 // lines with content that nothing took (unread dates too)
  int firstLostLine = 0;             // number (from 1) of the first of them
  std::vector<UnreadDate> unreadDates;  // in file order
  QStringList lastExport;            // the XML files of the last export, as the header names them
  bool hasHeader = false;
};

enum class ParseError {
  None,
  NotText,      // holds NUL bytes: not a text file
  NotDocument,  // neither a header nor any line the reader can use
};

struct ParseResult {
  ParseError error = ParseError::None;
  DocumentContent content;
};

// Receives a progress text now and then while a file is read.
using ProgressSink = std::function<void(const QString&)>;

// Reads the bytes of a document file by the tables of the engine (no control
// is touched). A file of zero bytes is an empty document.
ParseResult ParseDocument(engine::FormEngine& engine, const QByteArray& bytes, const ProgressSink& progress = {});
// The same, read from a file block by block: a big file is never held whole.
// With a progress sink the device is read twice (it must seek). A read or
// seek error is left in the device for the caller to check.
// Blocks of a megabyte stay in the processor's cache, where a buffer of the
// whole file would be touched page by page.
ParseResult ParseDocument(engine::FormEngine& engine, QIODevice& in, const ProgressSink& progress = {},
                          qsizetype blockSize = qsizetype(1) << 20);

// The text of a damaged or foreign file, for the user.
QString ParseErrorText(ParseError error, const QString& path);

struct WriteOutcome {
  bool ok = false;
  QString error;         // why the file was not written, in Russian
  bool hadFile = false;  // a file stood at the path before (a failed write leaves it as it was)
  // Values that windows-1251 cannot hold, written with "?": the field or
  // table keys that hold them and the characters.
  QStringList unmappableKeys;
  QString unmappable;
};

class BlockOut;  // where the writer puts the bytes

// The document of one engine as a file: the reader, applying a file's
// content to the engine's controls, and the writer. It keeps the raster
// bindings, which only the file uses.
class DocumentFile {
 public:
  explicit DocumentFile(engine::FormEngine& engine) : e_(engine) {}

  // Replaces the engine's document by the content: empties the window,
  // takes the section state, builds the pages, fills the fields and grids
  // and lays every tab out once. Selects no tab.
  void Apply(DocumentContent content);

  // Reads the file at path into the engine: ParseDocument, then Apply. On a
  // failure the engine keeps its document and *error says why (in Russian).
  bool Read(const QString& path, QString* error = nullptr, const ProgressSink& progress = {});

  // The bytes of the file: its lines, each ended by CR LF, in windows-1251.
  // The keys of the fields holding characters that windows-1251 cannot
  // hold (written as "?") go to unmappableKeys, the characters to unmappable.
  QByteArray Bytes(QStringList* unmappableKeys = nullptr, QString* unmappable = nullptr) const;
  // Writes the document to path in one step: the old file stays whole when
  // the write fails.
  WriteOutcome Write(const QString& path) const;

  // A new document has no raster binding and no export.
  void Clear() {
    rasters_.clear();
    lastExport_.clear();
  }
  const RasterBindings& Rasters() const { return rasters_; }

  // The XML files the document's last export wrote, which signing and the
  // ZIP archive take beside the two file-name fields. The file keeps them,
  // so that a document opened again signs what it signed before.
  const QStringList& LastExport() const { return lastExport_; }
  void SetLastExport(const QStringList& files) { lastExport_ = files; }

 private:
  engine::FormEngine& e_;
  RasterBindings rasters_;
  QStringList lastExport_;
  void writeTo(BlockOut& out, QStringList* unmappableKeys, QString* unmappable) const;
};

// Numbers the rows of every grid whose last row does not carry its number.
void RenumberAllGrids(engine::FormEngine& engine);

// The value text of a date field in a file: dd.MM.yyyy; and back, in every
// form Module1::DateOfText reads; nothing when it does not convert.
QString DateText(const QDate& date);
std::optional<QDate> DateFromText(const QString& text);
// The sentence that names a date value that was not read: the field's
// caption, the text, its line of the file and the date the picker shows instead.
QString UnreadDateText(const QString& caption, const QString& text, int line, const QDate& shown);

}  // namespace document
