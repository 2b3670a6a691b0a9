#include "document/lookups/ByteViewRange.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace quorlane::crash {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(ByteViewRange, RangesInsideASixteenByteView) {
    const std::array<std::uint8_t, 16> bytes{};
    const ByteView view{bytes.data(), bytes.size()};
    struct Case {
        std::uint64_t offset;
        std::uint64_t length;
        bool inside;
    };
    const Case cases[] = {
        {0, 16, true},   {0, 0, true},     {15, 1, true},     {16, 0, true},   {16, 1, false},
        {17, 0, false},  {8, 8, true},     {8, 9, false},     {8, kMax, false}, {kMax, 1, false},
        {kMax, 0, false}, {1, kMax, false}, {0, 17, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view_has_range(view, c.offset, c.length), c.inside) << c.offset << " + " << c.length;
    }
}

TEST(ByteViewRange, EmptyViewHoldsOnlyTheEmptyRangeAtZero) {
    const ByteView empty{};
    EXPECT_TRUE(view_has_range(empty, 0, 0));
    EXPECT_FALSE(view_has_range(empty, 0, 1));
    EXPECT_FALSE(view_has_range(empty, 1, 0));
    EXPECT_FALSE(view_has_range(empty, kMax, kMax));
}

TEST(ByteViewRange, LargestViewAcceptsRangesUpToItsEnd) {
    const ByteView huge{nullptr, kMax};
    EXPECT_TRUE(view_has_range(huge, 0, kMax));
    EXPECT_TRUE(view_has_range(huge, kMax, 0));
    EXPECT_TRUE(view_has_range(huge, kMax - 1, 1));
    EXPECT_FALSE(view_has_range(huge, kMax - 1, 2));
}

}  // namespace
}  // namespace quorlane::crash
