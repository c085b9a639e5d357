#pragma once
// The column widths of a grid as shares (percent) of the grid's width, as the
// layout file keeps them: which sets a grid can be meant to have.
#include <vector>

#include "engine/descriptor_tables.h"

namespace engine {

// Whether the shares of a grid's columns (hidden columns 0) fit: together
// they fill at most the grid's width, or at most what the default shares
// fill where the grid is built to scroll sideways. Each share may be off by
// half a percent from rounding.
bool ColumnSharesFit(const std::vector<int>& shares, const std::vector<int>& defaults);

// Gives every table whose current shares do not fit its default shares back.
void ResetUnfitColumnShares(std::vector<ColumnDescriptor>& columns);

}  // namespace engine
