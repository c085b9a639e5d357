/*
 * Reads, cleans and extends the classifier search history file. ReadClassifierHistory reads at
 * most the last kHistoryReadLimit bytes and hands them to ParseClassifierHistory. That function
 * splits on CR, LF or CR LF, drops empty or damaged lines and keeps the newest kHistoryLimit.
 * ClassifierHistoryItems cleans these entries for display. RememberClassifierSearch appends to the
 * stored list and writes only when the file already exists, so EnsureClassifierHistory has to run
 * first.
 */
#include "dialogs/classifier_history.h"

#include <QFile>
#include <QFileInfo>

#include "app/module1_text.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"

namespace dialogs {
namespace {

// A line is damaged when it is longer than kHistoryLineLimit or holds any control character other
// than tab.
bool isDamaged(const QString& line) {
  if (line.size() > kHistoryLineLimit) return true;
  for (const QChar c : line)
    if (c.unicode() < 0x20 && c != u'\t') return true;
  return false;
}

}  // namespace

QString ClassifierHistoryPath() { return platform::joinPath(platform::programFolder(), QStringLiteral("clsflist.txt")); }

void EnsureClassifierHistory(const QString& path) {
  if (QFileInfo::exists(path)) return;
  QFile f(path);
  // NewOnly: a file that appeared meanwhile is never truncated.
  if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.close();
}

QStringList ParseClassifierHistory(const QByteArray& bytes, bool startsInsideLine) {
  const QString text = platform::decodeAnsi(bytes);
  QStringList lines;
  qsizetype start = 0;
  bool first = true;
  const qsizetype n = text.size();
  // The first piece is dropped when startsInsideLine, because a tail read begins in the middle of
  // a line; first is cleared either way.
  auto take = [&](qsizetype end) {
    if (!(first && startsInsideLine)) {
      const QString line = text.mid(start, end - start);
      if (!line.isEmpty() && !isDamaged(line)) lines.append(line);
    }
    first = false;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      take(i);
      // CR LF counts as one break, so "a\r\nb" gives "a" and "b" with no empty line between them.
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
  }
  // A last line with no line end is still kept.
  if (start < n) take(n);
  if (lines.size() > kHistoryLimit) lines = lines.mid(lines.size() - kHistoryLimit);
  return lines;
}

QStringList ReadClassifierHistory(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const qint64 size = f.size();
  const bool tail = size > kHistoryReadLimit;
  // For a 100000-byte file the read starts at 34464 and takes the final 65536 bytes.
  if (tail && !f.seek(size - kHistoryReadLimit)) return {};
  return ParseClassifierHistory(f.read(kHistoryReadLimit), tail);
}

QStringList ClassifierHistoryItems(const QString& path) {
  QStringList items;
  for (const QString& line : ReadClassifierHistory(path)) {
    const QString item = Module1::CleanCellText(line, true);
    if (!item.isEmpty()) items.append(item);
  }
  return items;
}

bool RememberClassifierSearch(const QString& path, const QString& typed) {
  const QString text = Module1::CleanCellText(typed, false);
  if (text.isEmpty() || isDamaged(text) || !platform::isAnsiRepresentable(text)) return false;
  if (!QFileInfo::exists(path)) return false;
  QStringList lines = ReadClassifierHistory(path);
  // The duplicate test compares the cleaned text with the raw stored lines, case included.
  if (lines.contains(text)) return false;
  lines.append(text);
  if (lines.size() > kHistoryLimit) lines = lines.mid(lines.size() - kHistoryLimit);
  return platform::writeAnsiLines(path, lines).ok;
}

}  // namespace dialogs
