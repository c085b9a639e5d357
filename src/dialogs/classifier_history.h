#pragma once
// The search history of the classifier search, clsflist.txt beside the
// program: one search text per line (windows-1251, CR LF), oldest first.
// The file comes from disk and may be damaged or huge, so only its tail is
// read and a line that cannot be a typed search is skipped.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dialogs {

inline constexpr int kHistoryLimit = 300;          // entries kept, the most recent ones
inline constexpr qint64 kHistoryReadLimit = 64 * 1024;  // bytes read from the end of the file
inline constexpr int kHistoryLineLimit = 250;      // longer lines are no typed search

// clsflist.txt in the program folder.
QString ClassifierHistoryPath();

// Creates the file empty when it is missing; never overwrites it.
void EnsureClassifierHistory(const QString& path);

// The entries of the file as stored, bounded and with damaged lines skipped.
QStringList ReadClassifierHistory(const QString& path);
// The same from the file's bytes (the tail of a longer file begins inside a line, which is dropped).
QStringList ParseClassifierHistory(const QByteArray& bytes, bool startsInsideLine);

// The texts offered in the search box's list: each entry cleaned as a cell
// text with a lone "-" made empty; empty results are left out.
QStringList ClassifierHistoryItems(const QString& path);

// Remembers a search after a choice: the text cleaned as a cell text; nothing
// for an empty result, a text that is already a whole entry, a text that
// windows-1251 cannot hold, or a missing file. Keeps the most recent
// kHistoryLimit entries and replaces the file atomically. True when written.
bool RememberClassifierSearch(const QString& path, const QString& typed);

}  // namespace dialogs
