#pragma once

namespace talvora::engine {

// Room `listColumnsAbove` may write past the last listed column.
constexpr int kListingSlack = 8;

// Writes to `listed` the columns i in [start, end) of a row that hold material (top above bottom)
// standing more than the removal threshold above `floor`, and returns how many there are. `listed`
// needs room for end - start + kListingSlack entries.
int listColumnsAbove(const float* top, const float* bottom, int start, int end, double floor, int* listed);

} // namespace talvora::engine
