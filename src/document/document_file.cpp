#include "document/document_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimeEdit>
#include <algorithm>
#include <cstring>

#include "app/module1_text.h"
#include "document/quoted_fields.h"
#include "document/table_defaults.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_info.h"
#include "platform/whole_file.h"

namespace document {
namespace {

using engine::FormEngine;
using engine::kSectionSlots;

const QString kGridKind = QStringLiteral("Таблица");
const QString kComboKind = QStringLiteral("Комбо");
const QString kTicked = QStringLiteral("Да");
const QString kClear = QStringLiteral("Нет");

bool isCheckKind(const QString& kind) {
  return kind == QStringLiteral("ГалочкаДа") || kind == QStringLiteral("ГалочкаНет");
}

// What a line of a field of this kind holds in the file.
enum class ValueKind { None, Text, Combo, Date, Time, Check, Grid };

ValueKind valueKind(const FormEngine& e, const QString& kind) {
  if (kind == kGridKind) return ValueKind::Grid;
  if (e.profile().textKinds.contains(kind)) return ValueKind::Text;
  if (kind == kComboKind) return ValueKind::Combo;
  if (kind == QStringLiteral("Дата")) return ValueKind::Date;
  if (kind == QStringLiteral("Время")) return ValueKind::Time;
  if (isCheckKind(kind)) return ValueKind::Check;
  return ValueKind::None;  // headings, separators, calculated values
}

// Whether the text begins with a number (after blanks, an optional sign).
bool startsWithNumber(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text.at(i).isSpace()) ++i;
  if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) ++i;
  if (i < n && text.at(i) == u'.') ++i;
  return i < n && text.at(i).isDigit();
}

// A real number written with a decimal comma (or point); nothing when the
// text is no number.
std::optional<double> realNumber(QString text) {
  text = text.trimmed();
  text.replace(u',', u'.');
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

QString realText(double v) {
  QString t = QString::number(v, 'g', 15);
  t.replace(u'.', u',');
  return t;
}

// Lookups of the file's keys. Field and section keys are found without
// regard to letter case (the first row wins); column keys exactly, by table.
class KeyIndex {
 public:
  explicit KeyIndex(const FormEngine& e) : e_(e) {
    for (int r = 0; r < static_cast<int>(e.fields.size()); ++r) {
      const QString& key = e.fields[static_cast<size_t>(r)].sI;
      if (key.isEmpty()) continue;
      const QString upper = key.toUpper();
      if (!fields_.contains(upper)) fields_.insert(upper, r);  // the first row of a key wins
    }
    // A key as the table writes it, which is how files hold it, is found
    // without turning it to upper case on every line.
    for (int r = 0; r < static_cast<int>(e.fields.size()); ++r) {
      const QString& key = e.fields[static_cast<size_t>(r)].sI;
      if (!key.isEmpty() && !exactFields_.contains(key)) exactFields_.insert(key, fields_.value(key.toUpper()));
    }
    for (int s = static_cast<int>(e.sections.size()) - 1; s >= 0; --s)
      sections_.insert(e.sections[static_cast<size_t>(s)].sRazd.toUpper(), s);
  }

  int field(const QString& key) const {
    if (const auto it = exactFields_.constFind(key); it != exactFields_.cend()) return it.value();
    return fields_.value(key.toUpper(), -1);
  }
  int section(const QString& key) const { return sections_.value(key.toUpper(), -1); }
  int sectionOfRow(int row) {
    if (const auto it = rowSection_.constFind(row); it != rowSection_.cend()) return it.value();
    const int s = section(e_.fields[static_cast<size_t>(row)].sR);
    rowSection_.insert(row, s);
    return s;
  }
  // The grid column (from 1) of a column key in the table of grid field row; 0 when none.
  int column(int row, const QString& columnKey) {
    auto it = columns_.find(row);
    if (it == columns_.end()) {
      QHash<QString, int> keys;
      const QString& table = e_.fields[static_cast<size_t>(row)].sI;
      const int first = e_.fields[static_cast<size_t>(row)].iIt;
      for (int p = first, c = 1; p >= 0 && p < static_cast<int>(e_.columns.size()); ++p, ++c) {
        if (e_.columns[static_cast<size_t>(p)].sRt != table) break;
        if (!keys.contains(e_.columns[static_cast<size_t>(p)].sIt)) keys.insert(e_.columns[static_cast<size_t>(p)].sIt, c);
      }
      it = columns_.insert(row, keys);
    }
    return it.value().value(columnKey, 0);
  }

 private:
  const FormEngine& e_;
  QHash<QString, int> exactFields_;
  QHash<QString, int> fields_;
  QHash<QString, int> sections_;
  QHash<int, int> rowSection_;
  QHash<int, QHash<QString, int>> columns_;
};

// Fields missing from a line read as absent.
struct Line {
  const std::vector<QString>& f;
  int count;
  bool has(int i) const { return i < count; }
  const QString& at(int i) const { return f[static_cast<size_t>(i)]; }
};

class Parser {
 public:
  Parser(FormEngine& e, DocumentContent& c) : e_(e), c_(c), keys_(e) {
    c_.state.ResetForNewDocument(e.sections);
  }

  void line(const Line& l, int number) {
    if (l.count == 0) return;
    const QString& tag = l.at(0);
    bool used = false;
    if (tag == kHeaderWord) {
      c_.hasHeader = true;
      header(l);
      used = true;
    } else if (tag == kSectionTag) {
      used = section(l);
    } else if (tag == kRasterTag) {
      used = raster(l);
    } else {
      buildPages();
      used = value(l, number);
    }
    if (used) {
      ++c_.usedLines;
    } else if (!ignored_) {
      if (c_.lostLines++ == 0) c_.firstLostLine = number;
    }
    ignored_ = false;
  }

  void lostText(int number) {
    if (c_.lostLines++ == 0) c_.firstLostLine = number;
  }

  void finish() { buildPages(); }

 private:
  void buildPages() {
    if (built_) return;
    built_ = true;
    c_.built = c_.state;
    for (int s = 0; s < kSectionSlots; ++s)
      for (const int n : c_.built.ShownInstances(s)) shown_[static_cast<size_t>(s)].push_back(n);
  }
  bool shown(int s, int n) const {
    if (s < 0 || s >= kSectionSlots) return false;
    const std::vector<int>& v = shown_[static_cast<size_t>(s)];
    return std::find(v.begin(), v.end(), n) != v.end();
  }

  // Fields 1 and 2 are the format's number and the version, not read.
  void header(const Line& l) {
    if (!l.has(3) || l.at(3) != kLastExportTag) return;
    c_.lastExport.clear();
    for (int i = 4; i < l.count; ++i) {
      const QString path = Module1::UnescapeListValue(l.at(i)).trimmed();
      if (!path.isEmpty() && !c_.lastExport.contains(path)) c_.lastExport << path;
    }
  }

  bool section(const Line& l) {
    if (!l.has(2)) return false;
    const int s = keys_.section(l.at(1));
    if (s < 0 || s >= kSectionSlots || !startsWithNumber(l.at(2))) return false;
    const int n = engine::WholeNumber(l.at(2));
    if (n < 0 || n > kMaxSlots) return false;
    const bool several = e_.sections[static_cast<size_t>(s)].bRazdMnog;
    engine::SectionState& st = c_.state;
    st.SetVklKol(s, n);
    for (int i = 1; i <= n; ++i) {
      if (!several && i > 1) st.SetVklEst(i, s, false);
      else if (l.has(i + 2)) st.SetVklEst(i, s, l.at(i + 2) == QStringLiteral("1"));
    }
    if (l.count > n + 3)
      for (int i = 1; i <= n; ++i)
        st.SetVklPech(i, s, (several || i == 1) && l.has(n + 2 + i) && l.at(n + 2 + i) == QStringLiteral("1"));
    return true;
  }

  bool raster(const Line& l) {
    if (!l.has(2)) return false;
    const int s = keys_.section(l.at(1));
    int n = engine::WholeNumber(l.at(2));
    if (n == 0) n = 1;
    if (s < 0 || s >= kSectionSlots || n < 1 || n > engine::kMaxInstances) return false;
    RasterBinding& b = c_.rasters[n * kSectionSlots + s];
    const auto number = [&l](int i, double& target) {
      if (!l.has(i)) return;
      if (const std::optional<double> v = realNumber(l.at(i))) target = *v;
    };
    number(3, b.first[0]);
    number(4, b.first[1]);
    for (int i = 0; i < 4; ++i) number(5 + i, b.more[static_cast<size_t>(i)]);
    for (int i = 0; i < 4; ++i) {
      number(9 + i, b.points[static_cast<size_t>(2 * i)]);
      number(13 + i, b.points[static_cast<size_t>(2 * i + 1)]);
    }
    if (l.has(17)) b.path = Module1::UnescapeListValue(l.at(17));
    b.loaded = true;
    return true;
  }

  bool value(const Line& l, int number) {
    if (!l.has(2)) return false;
    const int row = keys_.field(l.at(2));
    const int n = engine::WholeNumber(l.at(1));
    if (row < 0 || n < 1 || n > engine::kMaxInstances) return false;
    const FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
    const ValueKind kind = valueKind(e_, f.sE);
    if (kind == ValueKind::None) {
      ignored_ = true;  // a heading or calculated value has nothing to restore
      return false;
    }
    if (!shown(keys_.sectionOfRow(row), n)) return false;
    const int element = engine::ElementIndex(n, row);
    if (kind == ValueKind::Grid) return cell(l, row, element);
    if (!l.has(3)) {
      // No value: a text box is emptied, any other control keeps its value.
      if (kind == ValueKind::Text) c_.values.push_back({element, QString()});
      return true;
    }
    if (kind == ValueKind::Date && !l.at(3).trimmed().isEmpty() && !DateFromText(l.at(3))) {
      // The picker keeps its date: the line counts as not read, and is named.
      c_.unreadDates.push_back({number, element, l.at(3)});
      return false;
    }
    switch (kind) {
      case ValueKind::Text:
      case ValueKind::Combo: c_.values.push_back({element, Module1::UnescapeListValue(l.at(3))}); break;
      case ValueKind::Check:
        c_.values.push_back({element, l.at(3).toUpper() == QStringLiteral("ДА") ? QStringLiteral("1") : QString()});
        break;
      default: c_.values.push_back({element, l.at(3)}); break;
    }
    return true;
  }

  bool cell(const Line& l, int row, int element) {
    if (!l.has(3) || !startsWithNumber(l.at(3))) return false;
    const int r = engine::WholeNumber(l.at(3));
    if (r < 1 || r > kMaxRow) return false;
    GridContent& g = c_.grids[element];
    g.rows = std::max(g.rows, r);
    const int c = l.has(4) ? keys_.column(row, l.at(4)) : 0;
    if (c == 0) return !l.has(4);  // an unknown column loses the text
    if (l.has(5)) g.cells.push_back({r, c, l.at(5)});
    return true;
  }

  using FieldDescriptor = engine::FieldDescriptor;
  FormEngine& e_;
  DocumentContent& c_;
  KeyIndex keys_;
  bool built_ = false;
  bool ignored_ = false;
  std::array<std::vector<int>, kSectionSlots> shown_;
};

// The CR LF pairs of the bytes, found by their line feeds (memchr runs
// through a big file several times faster than a search for the pair).
qsizetype countCrLf(const char* begin, qsizetype size) {
  const char* const end = begin + size;
  qsizetype n = 0;
  for (const char* p = begin; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!p) break;
    if (p > begin && p[-1] == '\r') ++n;
  }
  return n;
}

// The progress text before every (step + 1)-th line: j of 50 parts.
QString progressText(int j) {
  return QStringLiteral("Открытие файла: ") + QString::number(2 * j) + QStringLiteral("% ") +
         QString(j, u':') + QString(50 - j, u'.');
}

void copyMatrices(const engine::SectionState& from, engine::SectionState& to) {
  for (int s = 0; s < kSectionSlots; ++s) {
    to.SetVklKol(s, from.iVklKol(s));
    for (int n = 1; n <= engine::kMaxInstances; ++n) {
      to.SetVklEst(n, s, from.bVklEst(n, s));
      to.SetVklPech(n, s, from.bVklPech(n, s));
    }
  }
}

}  // namespace

// The bytes of a document as they are made: encoded to windows-1251 into a
// block that goes to the device (or the byte array) whenever it fills. A
// document runs to tens of megabytes: nothing is appended character by
// character, and a save does not build the whole file in memory first.
class BlockOut {
 public:
  explicit BlockOut(QIODevice* device) : device_(device) {}
  explicit BlockOut(QByteArray* whole) : whole_(whole) {}

  void put(char c) {
    if (used_ == kBlock) flush();
    block_[static_cast<size_t>(used_++)] = c;
  }
  void put(QStringView text, QString* unmappable) {
    while (!text.isEmpty()) {
      if (used_ == kBlock) flush();
      const qsizetype k = std::min(text.size(), kBlock - used_);
      platform::encodeAnsiInto(block_.data() + used_, text.first(k), unmappable);
      used_ += k;
      text = text.sliced(k);
    }
  }
  // Sends what the block holds; false once a write to the device failed.
  bool flush() {
    if (used_ > 0 && ok_) {
      if (whole_) whole_->append(block_.data(), used_);
      else ok_ = device_->write(block_.data(), used_) == used_;
    }
    used_ = 0;
    return ok_;
  }

 private:
  static constexpr qsizetype kBlock = 1 << 16;
  std::vector<char> block_ = std::vector<char>(kBlock);
  qsizetype used_ = 0;
  QIODevice* device_ = nullptr;
  QByteArray* whole_ = nullptr;
  bool ok_ = true;
};

namespace {

// One line of quoted fields, separated by commas, ended by CR LF. A field
// that windows-1251 cannot hold puts its characters on the list.
class LineWriter {
 public:
  LineWriter(BlockOut& out, QString* unmappable) : out_(out), unmappable_(unmappable) {}
  LineWriter& operator<<(QStringView v) {
    if (!first_) out_.put(',');
    first_ = false;
    out_.put('"');
    // A quote inside the value is written twice.
    for (qsizetype q = v.indexOf(u'"'); q >= 0; q = v.indexOf(u'"')) {
      out_.put(v.first(q + 1), unmappable_);
      out_.put('"');
      v = v.sliced(q + 1);
    }
    out_.put(v, unmappable_);
    out_.put('"');
    return *this;
  }
  ~LineWriter() {
    out_.put('\r');
    out_.put('\n');
  }

 private:
  BlockOut& out_;
  QString* unmappable_;
  bool first_ = true;
};

}  // namespace

QString DateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

std::optional<QDate> DateFromText(const QString& text) {
  const QDate d = Module1::DateOfText(text);
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString UnreadDateText(const QString& caption, const QString& text, int line, const QDate& shown) {
  return QStringLiteral("Дата ") + Module1::Quoted(text) + QStringLiteral(" поля ") + Module1::Quoted(caption) +
         QStringLiteral(" (строка %1) не прочитана, в поле осталась дата ").arg(line) + DateText(shown) + u'.';
}

namespace {

// Reads the lines of a document's bytes, given whole or block by block, and
// shows the progress text before every (step + 1)-th line.
class LineReader {
 public:
  LineReader(engine::FormEngine& engine, ParseResult& result, const ProgressSink& progress, qsizetype pairs)
      : result_(result), parser_(engine, result.content), progress_(progress),
        step_(std::max<int>(1, static_cast<int>(pairs / 50))) {}

  // Reads the lines of size bytes: every line that ends in them, and the
  // last one too when last is set. Returns the bytes read (a line cut at the
  // end of a block waits for the next one), or -1 at a NUL byte: no text file.
  qsizetype read(const char* data, qsizetype size, bool last) {
    DocumentContent& c = result_.content;
    qsizetype start = 0;
    while (start < size) {
      qsizetype end = start;
      // A NUL byte (found on the way, not in a pass of its own) marks no text file.
      while (end < size && data[end] != '\r' && data[end] != '\n') {
        if (data[end] == '\0') return -1;
        ++end;
      }
      // CR LF ends a line; so does a lone CR or LF. A CR at the very end may
      // be the first half of a pair.
      if (!last && (end == size || (data[end] == '\r' && end + 1 == size))) break;
      const QByteArrayView line(data + start, end - start);
      ++c.lines;
      if (progress_ && ++sinceProgress_ > step_) {
        ++j_;
        sinceProgress_ = 0;
        progress_(progressText(std::min(j_, 49)));
      }
      const int count = fields_.Split(line);
      // The file's last line, without its line break and inside a value: the
      // file was cut short there, and the value with it.
      if (end == size && fields_.EndsOpen()) {
        parser_.lostText(c.lines);
      } else if (count == 0) {
        if (!platform::decodeAnsi(line.toByteArray()).trimmed().isEmpty()) parser_.lostText(c.lines);
      } else {
        parser_.line({fields_.Values(), count}, c.lines);
      }
      start = end + 1;
      if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n') ++start;
    }
    return std::min(start, size);
  }

  ParseResult finish(bool anyBytes) {
    parser_.finish();
    DocumentContent& c = result_.content;
    // A date the picker could not take still names a field of a document.
    if (anyBytes && !c.hasHeader && c.usedLines == 0 && c.unreadDates.empty())
      result_.error = ParseError::NotDocument;
    return std::move(result_);
  }

 private:
  ParseResult& result_;
  Parser parser_;
  QuotedFields fields_;
  const ProgressSink& progress_;
  const int step_;
  int sinceProgress_ = 0;
  int j_ = 0;
};

ParseResult notText() {
  ParseResult r;
  r.error = ParseError::NotText;
  return r;
}

}  // namespace

ParseResult ParseDocument(engine::FormEngine& engine, const QByteArray& bytes, const ProgressSink& progress) {
  ParseResult result;
  // The lines are split on the bytes and only their fields are decoded: the
  // file is never held a second time as one decoded text.
  LineReader reader(engine, result, progress, progress ? countCrLf(bytes.constData(), bytes.size()) : 0);
  if (reader.read(bytes.constData(), bytes.size(), true) < 0) return notText();
  return reader.finish(!bytes.isEmpty());
}

ParseResult ParseDocument(engine::FormEngine& engine, QIODevice& in, const ProgressSink& progress,
                          qsizetype blockSize) {
  QByteArray buffer;
  // Reads the next block after the bytes kept; false at the end or on an error.
  const auto next = [&in, &buffer, blockSize]() {
    const qsizetype kept = buffer.size();
    buffer.resize(kept + blockSize);
    const qint64 n = in.read(buffer.data() + kept, blockSize);
    buffer.resize(kept + std::max<qint64>(n, 0));
    return n > 0;
  };
  qsizetype pairs = 0;
  if (progress) {
    // The pairs are counted first, in a pass of their own; one split
    // between two blocks is counted by keeping the last byte.
    while (next()) {
      pairs += countCrLf(buffer.constData(), buffer.size());
      buffer.remove(0, buffer.size() - 1);
    }
    buffer.clear();
    if (!in.seek(0)) return {};
  }
  ParseResult result;
  LineReader reader(engine, result, progress, pairs);
  bool any = false;
  bool more = true;
  while (more) {
    more = next();
    any = any || !buffer.isEmpty();
    const qsizetype used = reader.read(buffer.constData(), buffer.size(), !more);
    if (used < 0) return notText();
    buffer.remove(0, used);
  }
  return reader.finish(any);
}

QString ParseErrorText(ParseError error, const QString& path) {
  switch (error) {
    case ParseError::None: return {};
    case ParseError::NotText:
      return QStringLiteral("Файл ") + Module1::Quoted(path) +
             QStringLiteral(" не является текстовым файлом документа (содержит двоичные данные). Файл не был открыт.");
    case ParseError::NotDocument:
      return QStringLiteral("Файл ") + Module1::Quoted(path) +
             QStringLiteral(" не является документом программы: в нем нет ни заголовка, ни одной строки "
                            "документа. Файл не был открыт.");
  }
  return {};
}

void DocumentFile::Apply(DocumentContent content) {
  e_.ResetDocument();
  rasters_ = std::move(content.rasters);
  lastExport_ = std::move(content.lastExport);
  copyMatrices(content.built, e_.state);
  e_.BuildPage(false, 0);
  // A section line after the first value changes the state, not the pages.
  copyMatrices(content.state, e_.state);

  for (const FieldValue& v : content.values)
    if (engine::ElementRow(v.element) < static_cast<int>(e_.fields.size()))
      SetControlValue(e_.Элемент(v.element, engine::kRoleValue), v.text);

  for (auto& [element, g] : content.grids) {
    auto* grid = qobject_cast<platform::FlexGrid*>(e_.Элемент(element, engine::kRoleValue));
    if (!grid) continue;
    grid->setRedraw(false);
    if (grid->Rows() < g.rows + 1 && grid->setRows(g.rows + 1)) {
      int index = -1;
      e_.ПронумероватьСтроки(grid, index);
    }
    const int cols = grid->Cols();
    const int rows = grid->Rows();
    for (const CellValue& cell : g.cells)
      if (cell.column > 0 && cell.column < cols && cell.row < rows) grid->setTextMatrix(cell.row, cell.column, cell.text);
    grid->setRedraw(true);
  }

  e_.LayoutEveryTab();
  RenumberAllGrids(e_);
}

void RenumberAllGrids(engine::FormEngine& engine) {
  for (const auto& [n, w] : engine.controls.Members(engine::ControlFamily::FG)) {
    auto* grid = qobject_cast<platform::FlexGrid*>(w);
    if (!grid) continue;
    // Only the last row is compared: a grid numbered to its end is left alone.
    if (grid->TextMatrix(grid->Rows() - 1, 0) == QString::number(grid->Rows() - 1)) continue;
    int index = -1;
    engine.ПронумероватьСтроки(grid, index);
  }
}

bool DocumentFile::Read(const QString& path, QString* error, const ProgressSink& progress) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  ParseResult r = ParseDocument(e_, f, progress);
  if (f.error() != QFileDevice::NoError) {
    if (error) *error = f.errorString();
    return false;
  }
  f.close();
  if (r.error != ParseError::None) {
    if (error) *error = ParseErrorText(r.error, path);
    return false;
  }
  Apply(std::move(r.content));
  return true;
}

void DocumentFile::writeTo(BlockOut& out, QStringList* unmappableKeys, QString* unmappable) const {
  QString found;      // characters not held, of all lines so far
  QString lineFound;  // of the line being written
  const auto check = [&](const QString& key) {
    if (lineFound.isEmpty()) return;
    if (unmappableKeys && !unmappableKeys->contains(key)) unmappableKeys->append(key);
    for (const QChar c : lineFound)
      if (!found.contains(c)) found += c;
    lineFound.clear();
  };
  {
    LineWriter header(out, &lineFound);
    header << kHeaderWord << QStringLiteral("54") << platform::versionText();
    if (!lastExport_.isEmpty()) {
      header << kLastExportTag;
      for (const QString& path : lastExport_) header << Module1::EscapeListValue(path);
    }
  }
  check(QStringLiteral("файлы последней выгрузки XML"));

  const int sectionCount = std::min<int>(static_cast<int>(e_.sections.size()), kSectionSlots);
  const engine::SectionState& st = e_.state;
  for (int s = 0; s < sectionCount; ++s) {
    const int n = st.iVklKol(s);
    LineWriter w(out, &lineFound);
    w << kSectionTag << e_.sections[static_cast<size_t>(s)].sRazd << QString::number(n);
    for (int i = 1; i <= n; ++i) w << (st.bVklEst(i, s) ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 1; i <= n; ++i) w << (st.bVklPech(i, s) ? QStringLiteral("1") : QStringLiteral("0"));
  }

  for (const auto& [index, b] : rasters_) {
    const int s = index % kSectionSlots;
    if (!b.loaded || s >= sectionCount) continue;
    LineWriter w(out, &lineFound);
    w << kRasterTag << e_.sections[static_cast<size_t>(s)].sRazd << QString::number(index / kSectionSlots)
      << realText(b.first[0]) << realText(b.first[1]);
    for (const double v : b.more) w << realText(v);
    for (int i = 0; i < 4; ++i) w << realText(b.points[static_cast<size_t>(2 * i)]);
    for (int i = 0; i < 4; ++i) w << realText(b.points[static_cast<size_t>(2 * i + 1)]);
    w << Module1::EscapeListValue(b.path);
    check(kRasterTag);
  }

  for (int s = 0; s < sectionCount; ++s) {
    const QString& sectionKey = e_.sections[static_cast<size_t>(s)].sRazd;
    const int firstRow = e_.iRazdStart[static_cast<size_t>(s)];
    const int endRow = std::min<int>(e_.iRazdStart[static_cast<size_t>(s) + 1], static_cast<int>(e_.fields.size()));
    for (int n = 1; n <= st.iVklKol(s); ++n) {
      if (!st.bVklEst(n, s)) continue;
      const QString instance = QString::number(n);
      for (int row = firstRow; row < endRow; ++row) {
        const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(row)];
        const ValueKind kind = valueKind(e_, f.sE);
        if (kind == ValueKind::None || f.sI.isEmpty()) continue;
        QWidget* control = e_.Элемент(engine::ElementIndex(n, row), engine::kRoleValue);
        if (!control) continue;
        if (kind == ValueKind::Grid) {
          auto* grid = qobject_cast<platform::FlexGrid*>(control);
          if (!grid) continue;
          const int rows = grid->Rows();
          const int cols = grid->Cols();
          std::vector<QString> columnKeys;
          for (int c = 1; c < cols; ++c) {
            const int p = e_.GetTableColumn(row, c);
            columnKeys.push_back(p >= 0 ? e_.columns[static_cast<size_t>(p)].sIt : QString());
          }
          for (int r = 1; r < rows; ++r) {
            bool written = false;
            const QString rowText = QString::number(r);
            for (int c = 1; c < cols; ++c) {
              const QString& columnKey = columnKeys[static_cast<size_t>(c - 1)];
              if (columnKey.isEmpty()) continue;
              const QString cellText = grid->TextMatrix(r, c);
              // Empty cells are left out, but the last row keeps one line so
              // that the grid comes back as long as it was.
              if (cellText.isEmpty() && !(r == rows - 1 && c == cols - 1 && !written)) continue;
              // A cell holds one line: a line break is written as a blank.
              LineWriter(out, &lineFound) << sectionKey << instance << f.sI << rowText << columnKey
                                          << Module1::OneLine(cellText);
              check(f.sI);
              written = true;
            }
          }
          continue;
        }
        QString value;
        if (auto* ch = qobject_cast<QCheckBox*>(control)) {
          value = ch->isChecked() ? kTicked : kClear;
        } else if (auto* tm = qobject_cast<QTimeEdit*>(control)) {
          value = tm->time().toString(QStringLiteral("HH:mm:ss"));
        } else if (auto* d = qobject_cast<QDateEdit*>(control)) {
          value = DateText(d->date());
        } else {
          value = e_.ElementText(engine::ElementIndex(n, row));
          if (value.contains(u'\n') || value.contains(u'\r')) value = Module1::NormalizeLineBreaks(value);
          value = Module1::EscapeListValue(value);
        }
        LineWriter(out, &lineFound) << sectionKey << instance << f.sI << value;
        check(f.sI);
      }
    }
  }
  if (unmappable) *unmappable = found;
}

QByteArray DocumentFile::Bytes(QStringList* unmappableKeys, QString* unmappable) const {
  QByteArray bytes;
  BlockOut out(&bytes);
  writeTo(out, unmappableKeys, unmappable);
  out.flush();
  return bytes;
}


WriteOutcome DocumentFile::Write(const QString& path) const {
  WriteOutcome o;
  // Streamed block by block into the file, which replaces the old one only
  // when every byte is on the disk.
  const platform::FileWriteResult written = platform::writeFileWhole(path, [&](QIODevice& device) {
    BlockOut out(&device);
    writeTo(out, &o.unmappableKeys, &o.unmappable);
    return out.flush();
  });
  o.ok = written.ok;
  o.error = written.error;
  o.hadFile = written.hadFile;
  return o;
}

}  // namespace document
