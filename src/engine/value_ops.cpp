/*
 * String helpers for angle-bracket markers, file names, forbidden file-name characters and blank
 * grid rows. Each works only on its arguments, except ReplaceMarkers, which also reads
 * Module1::sSymName.
 */
#include "engine/value_ops.h"

#include <QStringList>
#include <algorithm>

#include "app/module1_globals.h"
#include "platform/grid/flex_grid.h"

namespace engine {

QString СкобкиДобавить(const QString& v) { return u'<' + v + u'>'; }

QString СкобкиУбрать(const QString& v) {
  if (v.size() >= 2 && v.startsWith(u'<') && v.endsWith(u'>')) return v.mid(1, v.size() - 2);
  return v;
}

bool ЕстьСкобки(const QString& v) {
  QString t = v.trimmed();
  t.remove(u'\t');
  t.remove(u'\n');
  t.remove(u'\r');
  return t.size() >= 2 && t.startsWith(u'<') && t.endsWith(u'>');
}

QString GetFileNameWithoutExtension(const QString& t) {
  const qsizetype dot = t.lastIndexOf(u'.');
  // A dot at the very end keeps the whole text, so "a." stays "a." while "a.b" gives "a". A dot
  // inside a folder name also cuts: "d.x/f" gives "d".
  if (dot < 0 || dot == t.size() - 1) return t;
  return t.left(dot);
}

QString GetFileNameFromPath(const QString& t) {
  const qsizetype cut = std::max(t.lastIndexOf(u'\\'), t.lastIndexOf(u'/'));
  // Without a separator the result is empty rather than t, so "f.txt" gives "".
  if (cut < 0) return QString();
  return t.mid(cut + 1);
}

QString ReplaceMarkers(QString& t) {
  for (const QString& name : Module1::sSymName())
    t.replace(u'<' + name + u'>', u'{' + name + u'}', Qt::CaseSensitive);
  return t;
}

bool Пустая(const platform::FlexGrid* grid, int row, bool shortTest) {
  if (!grid) return true;
  if (row < 0 || row >= grid->Rows()) return false;
  const int last = shortTest ? 4 : grid->Cols() - 1;
  // Columns 0 and 1 are never checked, so a row with text only there still counts as empty.
  for (int c = 2; c <= last; ++c)
    if (!grid->TextMatrix(row, c).isEmpty()) return false;
  return true;
}

QString editПроверкаИмениФайла(const QString& name, QString& found) {
  static const QString forbidden = QStringLiteral("\":<>|?*/\\");
  found.clear();
  for (const QChar c : forbidden) {
    if (name.contains(c)) {
      found = c;
      break;
    }
  }
  QString result;
  result.reserve(name.size());
  for (const QChar c : name)
    if (!forbidden.contains(c) && c != u';') result.append(c);
  return result;
}

}  // namespace engine
