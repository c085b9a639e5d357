// The level lists of the address dialog and the resolving of the postal
// index, OKATO and KLADR code from the classifier.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "address/frm_adres.h"
#include "address/house_match.h"

namespace address {

namespace {

// Only these levels have classifier lists and caches. Autozap and the code-taking part of
// Com_Validate skip every other level.
bool IsListLevel(int level) { return level == 0 || level == 1 || level == 2 || level == 5 || level == 6; }

// Characters from..from+width-1 (1-based) of a code, as far as it has them.
QString Chars(const QString& code, int from, int width) { return code.mid(from - 1, width); }

}  // namespace

// The street part sKodUl is not in the key. A fill for region "77" with nothing else chosen stores
// "77" followed by the zero parts and sKodDom.
QString frmAdres::ListKey() const { return sKodReg + sKodRn + sKodGor + sKodNp + sKodDom; }

void frmAdres::ZapCombo(int level, const LevelQuery& query) {
  // cache_ has only levels 0 to 6, so the house, korpus and building combos cannot be filled here.
  if (level < 0 || level > 6) return;
  QComboBox* combo = Com(level);
  std::vector<ListItem>& cache = cache_[static_cast<size_t>(level)];
  const QString text = combo->currentText();
  {
    // Blocking signals keeps clear() and the emptied text from reaching the combo's handlers.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->setEditText(QString());
  }
  // The list and cache are emptied even for an empty query. In that case the typed text is lost
  // and the Tag keeps its old key.
  cache.clear();
  if (!query) return;
  const std::optional<KladrRows> rows = query();
  if (!rows) return;  // the fill stops: the text is not put back, the Tag stays
  QStringList items;
  items.reserve(static_cast<qsizetype>(rows->size()));
  cache.reserve(rows->size());
  for (const KladrRow& row : *rows) {
    // Items and cache entries are added in the same order, so combo position i always maps to
    // cache[i]. Com_Click and Com_Validate rely on this.
    items << row.name + u' ' + row.socr;
    cache.push_back({row.code, row.index, row.ocatd});
  }
  {
    const QSignalBlocker block(combo);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
  }
  combo->setEditText(text);  // completes against the new list
  combo->lineEdit()->selectAll();
  // FillLevelCombo decides on refills from the cached codes, not from this Tag.
  tag_[static_cast<size_t>(level)] = ListKey();
}

// A level is refilled only when the first cached code does not belong to the parts chosen so far.
// For example, region "77" with a district list whose first code starts "77" keeps that list.
void frmAdres::FillLevelCombo(int level) {
  if (!bBaseOpen_) return;
  const auto hasText = [this](int l) { return !Com(l)->currentText().isEmpty(); };
  // The clamp keeps a level outside 0 to 6 from indexing past cache_. Such levels reach only the
  // default case.
  const std::vector<ListItem>& present = cache_[static_cast<size_t>(std::clamp(level, 0, 6))];
  const QString first = present.empty() ? QString() : present.front().kod;
  // The parts are copied so each query captures them by value.
  const QString reg = sKodReg, rn = sKodRn, gor = sKodGor, np = sKodNp;
  switch (level) {
    case 1:
      if (Chars(first, 1, 2) != reg) ZapCombo(1, [this, reg] { return store_.Districts(reg); });
      break;
    case 2:
      // With a district typed, the cities must match both region and district. With only a region
      // typed, the region's cities are loaded, unless a district part is still set and the present
      // list is of the same region.
      if (hasText(1)) {
        if (!(Chars(first, 1, 2) == reg && Chars(first, 3, 3) == rn))
          ZapCombo(2, [this, reg, rn] { return store_.CitiesOfDistrict(reg, rn); });
      } else if (hasText(0)) {
        if (!(rn != QLatin1String("000") && Chars(first, 1, 2) == reg))
          ZapCombo(2, [this, reg] { return store_.CitiesOfRegion(reg); });
      } else {
        ZapCombo(2, {});
      }
      break;
    case 5:
      // The deepest typed level among city, district and region decides the query. Parts below
      // that level are passed as "000".
      if (hasText(2)) ZapCombo(5, [=, this] { return store_.Localities(reg, rn, gor); });
      else if (hasText(1)) ZapCombo(5, [=, this] { return store_.Localities(reg, rn, QStringLiteral("000")); });
      else if (hasText(0))
        ZapCombo(5, [=, this] { return store_.Localities(reg, QStringLiteral("000"), QStringLiteral("000")); });
      else ZapCombo(5, {});
      break;
    case 6: {
      const QString zero3 = QStringLiteral("000");
      // Streets follow the same rule, starting from the locality.
      if (hasText(5)) ZapCombo(6, [=, this] { return store_.Streets(reg, rn, gor, np); });
      else if (hasText(2)) ZapCombo(6, [=, this] { return store_.Streets(reg, rn, gor, zero3); });
      else if (hasText(1)) ZapCombo(6, [=, this] { return store_.Streets(reg, rn, zero3, zero3); });
      else if (hasText(0)) ZapCombo(6, [=, this] { return store_.Streets(reg, zero3, zero3, zero3); });
      else ZapCombo(6, {});
      break;
    }
    default:
      break;
  }
}

// The first item whose upper-cased text starts with the typed text wins. The completed tail is
// selected, so further typing replaces it. Typed "мос" against item "Москва г" selects 5
// characters from position 3.
void frmAdres::Autozap(int index) {
  if (!IsListLevel(index) || completing_) return;
  QComboBox* combo = Com(index);
  const QString typed = combo->currentText();
  if (typed.isEmpty()) return;
  const QString wanted = typed.toUpper();
  for (int i = 0; i < combo->count(); ++i) {
    const QString item = combo->itemText(i);
    if (!item.toUpper().startsWith(wanted)) continue;
    // completing_ stops a nested call while the completed text is being set.
    completing_ = true;
    combo->setEditText(item);
    combo->lineEdit()->setSelection(static_cast<int>(typed.size()), static_cast<int>(item.size() - typed.size()));
    completing_ = false;
    return;
  }
}

// Before anything else, the scan looks for any non-empty level from 6 down to 0. Only when all are
// empty are the three code boxes cleared.
void frmAdres::Com_Click(int index) {
  int deepest = -1;
  for (int level = 6; level >= 0 && deepest < 0; --level)
    if (!Com(level)->currentText().isEmpty()) deepest = level;
  if (deepest < 0) {
    index1_->clear();
    txt2_->clear();
    txt1_->clear();
    return;
  }
  // The picked item's own codes: the clicked level's caches at its own position.
  if (index < 0 || index > 6) return;
  const int p = Com(index)->currentIndex();
  const std::vector<ListItem>& cache = cache_[static_cast<size_t>(index)];
  // The position is -1 when nothing is picked, and then the boxes stay as they are.
  if (p < 0 || static_cast<size_t>(p) >= cache.size()) return;
  index1_->setText(cache[static_cast<size_t>(p)].index);
  txt2_->setText(cache[static_cast<size_t>(p)].kod);
  txt1_->setText(cache[static_cast<size_t>(p)].okato);
}

// Only an exact item text counts. The item's code is then cut by level: region from characters
// 1–2, district 3–5, city 6–8, locality 9–11 and street 12–15. Empty or unmatched text resets that
// part to zeros.
void frmAdres::Com_Validate(int index) {
  if (bBaseOpen_ && IsListLevel(index)) {
    QComboBox* combo = Com(index);
    const QString text = combo->currentText();
    QString kod;
    bool found = false;
    if (!text.isEmpty()) {
      const std::vector<ListItem>& cache = cache_[static_cast<size_t>(index)];
      for (int i = 0; i < combo->count() && static_cast<size_t>(i) < cache.size(); ++i) {
        if (combo->itemText(i) != text) continue;
        kod = cache[static_cast<size_t>(i)].kod;
        found = true;
        break;
      }
    }
    switch (index) {
      case 0: sKodReg = found ? Chars(kod, 1, 2) : QStringLiteral("00"); break;
      case 1: sKodRn = found ? Chars(kod, 3, 3) : QStringLiteral("000"); break;
      case 2: sKodGor = found ? Chars(kod, 6, 3) : QStringLiteral("000"); break;
      case 5: sKodNp = found ? Chars(kod, 9, 3) : QStringLiteral("000"); break;
      case 6: sKodUl = found ? Chars(kod, 12, 4) : QStringLiteral("0000"); break;
      default: break;
    }
  }
  // This runs even when the store is closed; ResolveCodes then returns at once.
  if (index <= 2 || (index >= 5 && index <= 9)) ResolveCodes();
}

// The boxes are recomputed only when the joined parts differ from sKodPrev, or when the house,
// korpus or building text differs from what the last run stored in tag_ 7–9.
void frmAdres::ResolveCodes() {
  if (!bBaseOpen_) return;
  const KladrParts parts{sKodReg, sKodRn, sKodGor, sKodNp, sKodUl};
  const bool fullForm = exchange_.iRejimDial != kModeShortWithoutStreet;
  const QString joined = sKodReg + sKodRn + sKodGor + sKodNp + sKodUl + sKodDom;
  bool changed = joined != sKodPrev;
  for (int level = 7; level <= 9; ++level)
    if (Com(level)->currentText() != tag_[static_cast<size_t>(level)]) changed = true;
  if (changed) {
    label2_->setVisible(false);
    const std::optional<KladrRow> row = sKodUl != QLatin1String("0000")
                                            ? store_.StreetByText(parts, Com(6)->currentText())
                                            : store_.ObjectRow(parts);
    index1_->setText(row ? row->index : QString());
    txt1_->setText(row ? row->ocatd : QString());
    txt2_->setText(row ? row->code : QString());
    sKodDom = QStringLiteral("0000");
    if (fullForm) {
      const QString h = TrimBlanks(Com(7)->currentText());
      const QString k = TrimBlanks(Com(8)->currentText());
      const QString b = TrimBlanks(Com(9)->currentText());
      for (int level = 7; level <= 9; ++level) tag_[static_cast<size_t>(level)] = Com(level)->currentText();
      // A part counts only if it is non-empty and has fewer than two spaces.
      const auto usable = [](const QString& t) { return !t.isEmpty() && t.count(u' ') < 2; };
      if (usable(h) || usable(k) || usable(b)) {
        const std::optional<KladrRows> houses = store_.HouseLists(parts);
        const QString designation = HouseDesignation(h, k, b);
        for (const KladrRow& house : houses ? *houses : KladrRows{}) {
          QString list = house.name;
          list.remove(u' ');
          // The first house list that matches wins. Its codes replace the street's or object's
          // codes in the boxes.
          if (!HouseListMatches(list, designation)) continue;
          index1_->setText(house.index);
          txt1_->setText(house.ocatd);
          txt2_->setText(house.code);
          // Everything after the first 15 characters of the house code becomes the house part.
          sKodDom = house.code.mid(15);
          label2_->setText(QStringLiteral("Дом в кладр (для сведения): ") + list);
          label2_->setVisible(true);
          break;
        }
      }
    }
    sKodPrev = sKodReg + sKodRn + sKodGor + sKodNp + sKodUl + sKodDom;
  }
  // The hint layout is applied on every call in the full form, even when nothing changed.
  if (fullForm) ApplyHintLayout();
}

}  // namespace address
