// The user's items of the free combo boxes, kept between runs in the list
// files beside the program: listtrv.txt for the combo fields, listttrv.txt
// for the cell combos of grid columns.
#include <QComboBox>
#include <optional>

#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "engine/dictionary_combo.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"

namespace engine {
namespace {

const QString kBadListFile = QStringLiteral("Некорректная структура файла списков.");

struct ListLine {
  QStringList keys;
  QString item;
};

// An item line: keyCount quoted key fields, each ending at the first comma,
// then the quoted item, which alone may hold commas. The quotes around the
// fields are taken as given; an empty item is no line.
std::optional<ListLine> parseListLine(const QString& line, int keyCount) {
  ListLine out;
  QString rest = line;
  for (int k = 0; k < keyCount; ++k) {
    const qsizetype comma = rest.indexOf(u',');
    if (comma <= 0) return std::nullopt;
    out.keys.append(rest.mid(1, comma - 2));
    rest = rest.mid(comma + 1);
  }
  if (rest.size() < 3) return std::nullopt;
  out.item = Module1::UnescapeListValue(rest.mid(1, rest.size() - 2));
  return out;
}

// The item lines of a list file beside the program. Nothing when the file is
// missing or empty; nothing either when it cannot be read or its first line
// lacks the signature, and then the engine notes the file as unread, so that
// no save writes it without the items it could not load.
std::optional<QStringList> listFileLines(const QString& stem, FormEngine& e) {
  const QString path = platform::findCaseInsensitive(platform::programFolder(),
                                                     stem + Module1::sExt.toLower() + QStringLiteral(".txt"));
  if (path.isEmpty()) return std::nullopt;
  platform::AnsiReadResult r = platform::readAnsiLines(path);
  if (!r.ok) {
    e.NoteFileRead(path, QStringLiteral("Не удалось прочитать файл списков ") + Module1::Quoted(path) +
                             QStringLiteral(": ") + r.error + QStringLiteral(". Элементы списков из него не загружены."));
    return std::nullopt;
  }
  if (!r.lines.isEmpty() && !r.lines.first().startsWith(Module1::sListSign)) {
    e.host().ShowStatus(kBadListFile);
    e.NoteFileRead(path, kBadListFile + QStringLiteral(" Файл ") + Module1::Quoted(path) +
                             QStringLiteral(" не прочитан: в его первой строке нет подписи программы. Элементы "
                                            "списков из него не загружены."));
    return std::nullopt;
  }
  e.NoteFileRead(path, {});
  if (r.lines.isEmpty()) return std::nullopt;
  r.lines.removeFirst();
  return r.lines;
}

// Adds the item unless the combo holds it already: a list item must not be
// offered twice when the same instance gets the file's items again (an
// instance deleted and added again keeps its combo lists).
void addOnce(QComboBox* combo, const QString& item) {
  if (combo && combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    Module1::AppendComboItems(combo, {item});
}

}  // namespace

void FormEngine::ОткрытьСписки(bool onlyNewest, int s, int instance) {
  const std::optional<QStringList> lines = listFileLines(profile().listFileStem, *this);
  if (!lines) return;
  for (const QString& line : *lines) {
    const std::optional<ListLine> l = parseListLine(line, 2);
    if (!l) continue;
    const int section = НомерРаздела(l->keys.at(0));
    const int row = НомерЗакладки(l->keys.at(1));
    if (section < 0 || row < 0) continue;
    if (onlyNewest) {
      if (s < 0 || s != section) continue;
      const int n = instance > 0 ? instance : state.iVklKol(section);
      if (n >= 1) addOnce(qobject_cast<QComboBox*>(Элемент(ElementIndex(n, row), kRoleValue)), l->item);
      continue;
    }
    for (int n = 1; n <= state.iVklKol(section); ++n)
      if (state.bVklEst(n, section))
        addOnce(qobject_cast<QComboBox*>(Элемент(ElementIndex(n, row), kRoleValue)), l->item);
  }
}

void FormEngine::ОткрытьСпискиТаблиц() {
  CreateCellCombos();

  // The columns with a dictionary get its entries; the dictionary id is the
  // one of the first column row with the same column key that has one.
  for (int p = 0; p < static_cast<int>(columns.size()); ++p) {
    const ColumnDescriptor& column = columns[static_cast<size_t>(p)];
    if (column.idCST.isEmpty() || НомерЗакладки(column.sRt) < 0) continue;
    QComboBox* combo = CmT(p);
    if (!combo) continue;
    const QString wanted = column.sIt.toUpper();
    for (const ColumnDescriptor& other : columns) {
      if (other.idCST.isEmpty() || other.sIt.toUpper() != wanted) continue;
      Module1::FillComboFromDictionary(combo, dictionary, other.idCST, QString());
      break;
    }
  }

  const std::optional<QStringList> lines = listFileLines(profile().tableListFileStem, *this);
  if (!lines) return;
  for (const QString& line : *lines) {
    const std::optional<ListLine> l = parseListLine(line, 3);
    if (!l) continue;
    const QString& table = l->keys.at(1);
    const int position = НомерГрафы(table, l->keys.at(2));
    if (position == 0) continue;
    const std::optional<int> first = НомерНачальныйТаблицы(table, false);
    if (!first) continue;
    const QString item = l->item.trimmed();
    if (!item.isEmpty()) addOnce(CmT(*first + position - 1), item);
  }
}

}  // namespace engine
