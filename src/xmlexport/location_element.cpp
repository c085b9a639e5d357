/*
 * Writes a split coded address into a Location element built by the skeleton, whose children stand
 * at fixed positions. The parts are reordered into the child order. Each child then gets its text
 * or its Type, Name or Value attributes. Children with nothing to hold are unlinked into the
 * NodeBin, so handles held elsewhere stay usable until the bin is cleared.
 */
#include "xmlexport/location_element.h"

#include "address/address_normalize.h"
#include "address/address_types.h"
#include "address/location_element.h"
#include "xmlexport/node_bin.h"
#include "xmlexport/value_format.h"

namespace xmlexport {

using platform::xml::Node;

namespace {
// A lone dash counts as empty, just like blank text.
bool Empty(const QString& part) {
  const QString t = part.trimmed();
  return t.isEmpty() || t == QStringLiteral("-");
}
}  // namespace

QString RegionCod(const QString& name) { return address::RegionCodeOrDefault(name.trimmed()); }

bool FillLocationElement(Node location, const QStringList& parts, bool dropIfEmpty, NodeBin& bin) {
  if (!location) return false;
  // Positions are fixed by the skeleton; handled from the last, a removal
  // never moves a child still to come.
  const std::vector<Node> children = location.children();
  auto child = [&](int p) { return p < static_cast<int>(children.size()) ? children[static_cast<size_t>(p)] : Node(); };
  auto part = [&](int i) { return i < parts.size() ? parts.at(i).trimmed() : QString(); };
  auto remove = [&](int p) {
    if (Node c = child(p)) bin.remove(c);
  };
  auto setText = [&](int p, const QString& text) {
    if (Node c = child(p)) EditNode(c, text, false, QString(), false, false);
  };
  auto setAttribute = [&](int p, const QString& name, const QString& value) {
    if (Node c = child(p)) EditNode(c, value, false, name, false, false);
  };

  // Part 16 is handled only when the address has it and the child exists. Without part 16, a child
  // at position 16 is dropped only if it is a Name_consolidation element.
  if (parts.size() >= 17 && child(16)) {
    if (Empty(parts.at(16)))
      remove(16);
    else
      setText(16, part(16));
  } else if (child(16) && child(16).name() == QStringLiteral("Name_consolidation")) {
    remove(16);
  }
  if (Empty(part(15)))
    remove(15);
  else
    setText(15, part(15));

  // By position: codes, postal index, region, note, the six name levels,
  // house, block, building, apartment, other.
  const int order[] = {0, 1, 2, 3, 14, 4, 5, 12, 13, 6, 7, 8, 9, 11, 10, 15};
  QStringList list;
  // After this reordering, list.at(p) is the value for child p: for example, list position 4 takes
  // part 14, and position 15 takes part 15.
  for (int i : order) list << part(i);

  const address::AddressTypeTable& types = address::aTipAO();
  // Positions 14 down to 11 keep the typed name. When the last word of a value "X Y" equals an
  // abbreviation of that level (ignoring case), the result is Type Y in the table's spelling and
  // Value X. Otherwise the level's default type is used in lower case.
  for (int p = 14; p >= 11; --p) {
    const int level = p - 4;
    QString value = list.at(p);
    if (Empty(value)) {
      remove(p);
      continue;
    }
    QString type = address::DefaultAddressType(types, level).toLower();
    QStringList words = value.split(u' ', Qt::SkipEmptyParts);
    if (words.size() >= 2) {
      const QString last = words.last().toLower();
      for (const address::AddressType& t : address::TypesOfLevel(types, level))
        if (t.abbreviation.toLower() == last) {
          type = t.abbreviation;
          words.removeLast();
          value = words.join(u' ').trimmed();
          break;
        }
    }
    setAttribute(p, QStringLiteral("Type"), type);
    setAttribute(p, QStringLiteral("Value"), value);
  }
  for (int p = 10; p >= 5; --p) {
    const int level = p - 4;
    if (Empty(list.at(p))) {
      remove(p);
      continue;
    }
    // Positions 10 down to 5 are normalised first, and the last word is always taken as the type,
    // so a one-word name ends up as the Type with an empty Name.
    QStringList words = Module1::NormalizeAddressElement(list.at(p), level).split(u' ', Qt::SkipEmptyParts);
    const QString type = words.isEmpty() ? QString() : words.takeLast().toLower();
    setAttribute(p, QStringLiteral("Name"), words.join(u' ').trimmed());
    setAttribute(p, QStringLiteral("Type"), type);
  }
  if (Empty(list.at(4)))
    remove(4);
  else
    setText(4, list.at(4));
  // The region child is never removed: even an empty or dash name yields a code.
  setText(3, RegionCod(list.at(3)));
  // The swap puts part 1 at child 0 and part 0 at child 1.
  list.swapItemsAt(0, 1);
  for (int p = 2; p >= 0; --p) {
    if (Empty(list.at(p)))
      remove(p);
    else
      setText(p, list.at(p));
  }

  // With dropIfEmpty set, the emptied Location's parent is removed, not the Location alone.
  if (location.hasChildNodes()) return true;
  if (!dropIfEmpty) return false;
  bin.remove(location.parent());
  return true;
}

}  // namespace xmlexport
