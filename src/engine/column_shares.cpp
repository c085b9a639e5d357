/*
 * Resets a grid's stored column shares to their defaults when they no longer fit. Each table is a
 * run of adjacent columns with the same sRt, and only columns shown at some time (iWt not -1)
 * count.
 */
#include "engine/column_shares.h"

#include <algorithm>

namespace engine {

bool ColumnSharesFit(const std::vector<int>& shares, const std::vector<int>& defaults) {
  int total = 0, shown = 0, room = 0;
  for (int s : shares)
    if (s > 0) {
      total += s;
      ++shown;
    }
  for (int d : defaults)
    if (d > 0) room += d;
  room = std::max(room, 100);
  // Each shown column may be half a percent off. For shares 34, 33, 34: total 101, tolerance (3 +
  // 1) / 2 = 2, room 100, so 101 <= 102 fits.
  return total <= room + (shown + 1) / 2;
}

void ResetUnfitColumnShares(std::vector<ColumnDescriptor>& columns) {
  for (size_t first = 0; first < columns.size();) {
    size_t end = first;
    std::vector<int> shares, defaults;
    // A table that reappears after another table's columns starts a new run and is judged on its
    // own.
    for (; end < columns.size() && columns[end].sRt == columns[first].sRt; ++end) {
      if (columns[end].iWt == -1) continue;  // never shown, never stored
      shares.push_back(columns[end].iWt);
      defaults.push_back(columns[end].iWtStart);
    }
    if (!ColumnSharesFit(shares, defaults))
      for (size_t c = first; c < end; ++c)
        if (columns[c].iWt != -1) columns[c].iWt = columns[c].iWtStart;
    first = end;
  }
}

}  // namespace engine
