/*
 * Moves a new document's defaults into it from two places. Field values stored in the settings
 * store are copied into the controls of each tab of a section, over the field ranges listed in
 * kRanges. Grid rows come from tabl.txt, a text of records split by "|", then CR LF, then "*" per
 * row and "//" per cell. Cell texts pass through the Escape/Unescape pair so that those marks and
 * line breaks survive a save and a load. ReplaceTableDefaultsRecords and SaveTableDefaults rewrite
 * the file with some tables' records exchanged.
 */
#include "document/table_defaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimeEdit>

#include "document/document_file.h"
#include "document/layout_file.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace document {
namespace {

// Separates a record's key from its rows, and is what "<ENTER>" turns back into.
const QString kCrLf = QStringLiteral("\r\n");

// The marks of the layout and their words; "<ENTER>" also stands for a lone
// line break of an editor.
struct Mark {
  QString text;
  QString word;
};
const Mark kMarks[] = {
    {QStringLiteral("|"), QStringLiteral("<BAR>")},
    {QStringLiteral("*"), QStringLiteral("<STAR>")},
    {QStringLiteral("/"), QStringLiteral("<SLASH>")},
};

// Finds tabl.txt in the program folder whatever its letter case; when none is there, the plain
// name is returned, so a save creates the file beside the program.
QString tablePath() {
  const QString found = platform::findCaseInsensitive(platform::programFolder(), QStringLiteral("tabl.txt"));
  return found.isEmpty() ? platform::joinPath(platform::programFolder(), QStringLiteral("tabl.txt")) : found;
}

}  // namespace

void SetControlValue(QWidget* control, const QString& value) {
  if (auto* t = qobject_cast<QLineEdit*>(control)) {
    t->setText(value);  // cut to the box's maximum length
    t->setCursorPosition(0);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(control)) {
    m->setPlainText(value);
  } else if (auto* cm = qobject_cast<QComboBox*>(control)) {
    cm->setEditText(value);
  } else if (auto* ch = qobject_cast<QCheckBox*>(control)) {
    ch->setChecked(value == QStringLiteral("1") || value == QStringLiteral("-1"));
  } else if (auto* tm = qobject_cast<QTimeEdit*>(control)) {
    // A time text that does not parse as H:mm:ss leaves the control's time as it was.
    const QTime t = QTime::fromString(value.trimmed(), QStringLiteral("H:mm:ss"));
    if (t.isValid()) tm->setTime(t);
  } else if (auto* d = qobject_cast<QDateEdit*>(control)) {
    if (const std::optional<QDate> date = DateFromText(value)) d->setDate(*date);
  }
}

bool OwnDocumentField(const QString& fieldKey) {
  return fieldKey == QStringLiteral("МППутьПлана") || fieldKey == QStringLiteral("XMLПутьКФайлу") ||
         fieldKey == QStringLiteral("XMLПутьКФайлуНов");
}

// The walk starts at the field row that НомерЗакладки gives for firstKey and repeats for each tab
// whose key is sectionKey, each with its own instance number.
void ЗагрузитьЛист(engine::FormEngine& e, const QString& sectionKey, const QString& firstKey, const QString& lastKey) {
  const int first = e.НомерЗакладки(firstKey);
  if (first < 0 || !e.TS1) return;
  const bool toEnd = lastKey == QStringLiteral("-1");
  for (int i = 0; i < e.TS1->count(); ++i) {
    if (e.TabKey(i) != sectionKey) continue;
    const int n = e.TabInstanceAt(i);
    // Rows of other sections are skipped, not taken as the end of the range.
    for (int r = first; r < static_cast<int>(e.fields.size()); ++r) {
      const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(r)];
      if (f.sR != sectionKey || f.sI.isEmpty() || OwnDocumentField(f.sI)) continue;
      const QString v = platform::SettingsStore::get(platform::SettingsStore::kSettings, f.sI);
      if (!v.isEmpty()) SetControlValue(e.Элемент(engine::ElementIndex(n, r), engine::kRoleValue), v);
      // The lastKey field itself is filled before the walk stops.
      if (!toEnd && f.sI.compare(lastKey, Qt::CaseInsensitive) == 0) break;
    }
  }
}

namespace {
// Pairs of section key and the first field key of its range; every range runs to the end of the
// table.
const char* const kRanges[][2] = {
      {"Титульный", "XMLВложПапка"},         {"Настройки", "МППечататьПрочерки"},
      {"Квартал", "ШБКвартал"},              {"Район", "ШБРайон"},
      {"Информация", "ШБИнформация"},        {"Объекты", "ШБОбъеткы"},
      {"Факторы", "ШБФакторы"},              {"Индивидуальная", "ШБИндивидуальная"},
      {"Установление", "ШБУстановление"},    {"Статистическая", "ШБСтатистическая"},
      {"Иное", "ШБИное"},                    {"Отчет", "ШБОтчет"},
};
}  // namespace

void LoadTabDefaults(engine::FormEngine& e) {
  for (const auto& range : kRanges) ЗагрузитьЛист(e, QString::fromUtf8(range[0]), QString::fromUtf8(range[1]));
}

QString TabDefaultsFirstKey(const QString& sectionKey) {
  for (const auto& range : kRanges)
    if (sectionKey == QString::fromUtf8(range[0])) return QString::fromUtf8(range[1]);
  return {};
}

QString EscapeTableDefaultsCell(const QString& text) {
  QString t = text;
  for (const Mark& m : kMarks) t.replace(m.text, m.word);
  // CR LF and a lone CR both become LF first, so each break gives one word: "a\r\nb\rc" becomes
  // "a<ENTER>b<ENTER>c", which loads back as "a\r\nb\r\nc".
  if (t.contains(u'\n') || t.contains(u'\r')) {
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("<ENTER>"));
  }
  return t;
}

QString UnescapeTableDefaultsCell(const QString& text) {
  // A text without "<" can hold no word and is returned as it is.
  if (!text.contains(u'<')) return text;
  QString t = text;
  for (const Mark& m : kMarks) t.replace(m.word, m.text);
  t.replace(QStringLiteral("<ENTER>"), kCrLf);
  return t;
}

QString TableDefaultsRecord(const QString& tableKey, const platform::FlexGrid& grid) {
  QString out = kCrLf + u'|' + tableKey + kCrLf;
  for (int r = 1; r < grid.Rows(); ++r) {
    if (r > 1) out += u'*';
    for (int c = 1; c < grid.Cols(); ++c) out += QStringLiteral("//") + EscapeTableDefaultsCell(grid.TextMatrix(r, c));
  }
  return out;
}

void ApplyTableDefaults(engine::FormEngine& e, const QString& text) {
  if (text.isEmpty() || text == kCrLf) return;
  // Because cell texts are escaped, "|" only starts a record; the piece before the first one is
  // not read.
  const QStringList pieces = text.split(u'|');
  for (qsizetype p = 1; p < pieces.size(); ++p) {
    const QStringList lines = pieces[p].split(kCrLf);
    // Records without a rows line, or with an empty one, are skipped.
    if (lines.size() < 2 || lines[1].isEmpty()) continue;
    const QString& key = lines[0];
    for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
      if (e.fields[static_cast<size_t>(row)].sI != key) continue;
      auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(e.НомерЗакладки(key), engine::kRoleValue));
      if (!grid) continue;
      const QStringList rows = lines[1].split(u'*');
      // The stored row count is capped at kMaxRow, and the grid grows by that count less one. For
      // example, 2 rows with 3 stored rows become 4, and rows 1 to 3 are filled.
      const qsizetype k = std::min<qsizetype>(rows.size(), kMaxRow);
      grid->setRows(grid->Rows() + static_cast<int>(k) - 1);
      for (int i = 1; i <= k && i < grid->Rows(); ++i) {
        // A row "//a//b" splits into "", "a", "b": the empty first part is why j starts at 1. The
        // count is capped at the grid's data columns.
        const QStringList cells = rows[i - 1].split(QStringLiteral("//"));
        const int count = std::min<int>(static_cast<int>(cells.size()) - 1, grid->Cols() - 1);
        for (int j = 1; j <= count; ++j) grid->setTextMatrix(i, j, UnescapeTableDefaultsCell(cells[j]));
      }
      int index = -1;
      e.ПронумероватьСтроки(grid, index);
    }
  }
}

void LoadTableDefaults(engine::FormEngine& e) {
  QFile f(tablePath());
  // A missing or unreadable file leaves the grids as they are, with no message.
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
  ApplyTableDefaults(e, platform::decodeAnsi(f.readAll()));
}

QString ReplaceTableDefaultsRecords(const QString& text, const QStringList& keys, const QString& records) {
  // Whatever stands before the first record is never read; each kept record
  // is written in its canonical form: CR LF, "|", the key, CR LF, the rows.
  QStringList pieces = text.split(u'|');
  pieces.removeFirst();
  QString out;
  for (QString piece : pieces) {
    // A record's key is its text up to the first CR LF. Trailing CR LFs are cut so that rejoined
    // records gain no blank lines.
    if (keys.contains(piece.section(kCrLf, 0, 0))) continue;
    while (piece.endsWith(kCrLf)) piece.chop(2);
    out += kCrLf + u'|' + piece;
  }
  return out + records;
}

bool ReadTableDefaults(QString& text) {
  text.clear();
  QFile f(tablePath());
  // A missing file counts as read, with an empty text.
  if (!f.exists()) return true;
  if (!f.open(QIODevice::ReadOnly)) return false;
  text = platform::decodeAnsi(f.readAll());
  return true;
}

bool SaveTableDefaults(const QString& text, QString* error) {
  const QString path = tablePath();
  // The previous file is kept before the write begins.
  KeepBackup(path);
  const platform::AnsiWriteResult written = platform::writeAnsiText(path, text);
  if (!written.ok && error) *error = written.error;
  return written.ok;
}

}  // namespace document
