#include "core/ColumnListing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace talvora::engine;

// The listing runs eight columns at a time where the processor allows; it must list exactly the
// columns the one-by-one rule keeps, in order, whatever the stretch's length and start.
TEST(ColumnListing, ListsTheColumnsStandingAboveTheFloor)
{
    const float nan = std::nanf("");
    // top, bottom: empty (top == bottom), below the floor, within the threshold of it, above it, NaN.
    const std::vector<std::pair<float, float>> kinds = {{1.0f, 1.0f}, {0.5f, 0.0f}, {1.000005f, 0.0f}, {1.5f, 0.0f},
                                                        {nan, 0.0f},  {2.0f, 3.0f}, {1.00002f, 0.0f}};
    std::vector<float> top, bottom;
    for (int i = 0; i < 61; ++i) {
        const auto& [t, b] = kinds[static_cast<size_t>(i * 5 + i / 7) % kinds.size()];
        top.push_back(t);
        bottom.push_back(b);
    }
    const double floor = 1.0;
    for (int start : {0, 3, 8}) {
        for (int end : {start, start + 5, start + 16, 61}) {
            std::vector<int> expected;
            for (int i = start; i < end; ++i)
                if (top[i] > bottom[i] && floor < top[i] - 1e-5) expected.push_back(i);
            std::vector<int> listed(static_cast<size_t>(end - start + kListingSlack));
            const int n = listColumnsAbove(top.data(), bottom.data(), start, end, floor, listed.data());
            listed.resize(static_cast<size_t>(n));
            EXPECT_EQ(listed, expected) << "columns " << start << " to " << end;
        }
    }
}
