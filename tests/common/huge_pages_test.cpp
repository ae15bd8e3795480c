#include "common/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

using namespace talvora;

// Blocks come whole and 2 MB aligned, whatever size and alignment is asked, and hold what is
// written into them up to their last byte.
TEST(HugePages, ResourceHandsOutAlignedWritableBlocks)
{
    HugePageResource pages;
    for (std::size_t bytes :
         {std::size_t{1}, std::size_t{4096}, HugePageResource::kPage, HugePageResource::kPage * 3 + 5}) {
        auto* block = static_cast<unsigned char*>(pages.allocate(bytes, 64));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HugePageResource::kPage, 0u) << bytes;
        block[0] = 1;
        block[bytes - 1] = 2;
        EXPECT_EQ(block[bytes - 1], 2);
        EXPECT_EQ(block[0], bytes == 1 ? 2 : 1);
        pages.deallocate(block, bytes, 64);
    }
}

// A single page given back is the next one handed out, as it was: stores built one after another
// do not map and clear a fresh page each time.
TEST(HugePages, AReleasedPageIsHandedOutAgainUncleared)
{
    HugePageResource pages;
    auto* first = static_cast<unsigned char*>(pages.allocate(HugePageResource::kPage, 64));
    first[12345] = 0x5a;
    pages.deallocate(first, HugePageResource::kPage, 64);
    auto* again = static_cast<unsigned char*>(pages.allocate(100, 64));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again[12345], 0x5a);
    pages.deallocate(again, 100, 64);
}

TEST(HugePages, ArenaKeepsAGrowingStoreInPlace)
{
    HugePageArena arena;
    std::pmr::deque<std::string> lines{arena.resource()};
    for (int i = 0; i < 200000; ++i) lines.emplace_back("G01 X" + std::to_string(i));
    EXPECT_EQ(lines.front(), "G01 X0");
    EXPECT_EQ(lines[123456], "G01 X123456");
    EXPECT_EQ(lines.back(), "G01 X199999");
}
