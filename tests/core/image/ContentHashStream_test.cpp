#include "core/image/ContentHashStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <xxhash.h>

namespace quorlane {
namespace {

TEST(ContentHashStream, FeedsLittleEndianNumbersAndLengthPrefixedTexts) {
    ContentHashStream s;
    s.byte(0xAB);
    s.u32(0x01020304u);
    s.u64(0x1122334455667788ull);
    s.text("hi");
    s.text("");
    const std::vector<std::uint8_t> expected = {0xAB, 0x04, 0x03, 0x02, 0x01, 0x88, 0x77, 0x66, 0x55, 0x44,
                                                0x33, 0x22, 0x11, 2,    0,    0,    0,    0,    0,    0,
                                                0,    'h',  'i',  0,    0,    0,    0,    0,    0,    0,
                                                0};
    EXPECT_EQ(s.digest(), XXH3_64bits(expected.data(), expected.size()));
}

TEST(ContentHashStream, EmptyStreamIsTheDigestOfNothing) {
    ContentHashStream s;
    s.bytes(nullptr, 0);
    EXPECT_EQ(s.digest(), XXH3_64bits(nullptr, 0));
}

TEST(ContentHashStream, DigestCanBeTakenAgainAfterMoreInput) {
    ContentHashStream s;
    s.u32(7);
    const std::uint64_t first = s.digest();
    EXPECT_EQ(s.digest(), first);
    s.u32(8);
    EXPECT_NE(s.digest(), first);
}

TEST(ContentHashStream, NonzeroDigestKeepsZeroForNoValue) {
    EXPECT_EQ(nonzero_digest(0), 1u);
    EXPECT_EQ(nonzero_digest(1), 1u);
    EXPECT_EQ(nonzero_digest(0xFFFFFFFFFFFFFFFFull), 0xFFFFFFFFFFFFFFFFull);
}

}  // namespace
}  // namespace quorlane
