#include "image/PackBits.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reference decoder: header 0..127 copies header + 1 bytes, 129..255 repeats the
// next byte 257 - header times, 128 is skipped. Nothing when the data is cut short.
std::optional<Bytes> packbits_decode(const Bytes& in) {
    Bytes out;
    std::size_t i = 0;
    while (i < in.size()) {
        const std::uint8_t header = in[i++];
        if (header < 128) {
            const std::size_t count = header + 1u;
            if (i + count > in.size()) {
                return std::nullopt;
            }
            out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i),
                       in.begin() + static_cast<std::ptrdiff_t>(i + count));
            i += count;
        } else if (header > 128) {
            if (i >= in.size()) {
                return std::nullopt;
            }
            out.insert(out.end(), 257u - header, in[i++]);
        }
    }
    return out;
}

Bytes repeat(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

Bytes counting(std::size_t count) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<std::uint8_t>(i);
    }
    return out;
}

Bytes encode(const Bytes& in) {
    Bytes out;
    const std::uint64_t appended = quorlane::packbits_encode(in.data(), in.size(), out);
    EXPECT_EQ(appended, out.size());
    return out;
}

}  // namespace

TEST(PackBits, EncodesHandMadeRuns) {
    const std::uint8_t b = 0x5A;
    struct Case {
        const char* name;
        Bytes input;
        Bytes expected;
    };
    const Case cases[] = {
        {"run of three then single", {0x41, 0x41, 0x41, 0x42}, {0xFE, 0x41, 0x00, 0x42}},
        {"pair stays literal", {0x41, 0x41, 0x42}, {0x02, 0x41, 0x41, 0x42}},
        {"single byte", {0x07}, {0x00, 0x07}},
        {"literal ends before run", {1, 2, 3, 3, 3, 4}, {0x01, 1, 2, 0xFE, 3, 0x00, 4}},
        {"run of two at end", {9, 8, 8}, {0x02, 9, 8, 8}},
        {"300 equal bytes", repeat(300, b), {0x81, b, 0x81, b, 0xD5, b}},
        {"130 equal bytes leave a literal pair", repeat(130, b), {0x81, b, 0x01, b, b}},
        {"131 equal bytes end in a run of three", repeat(131, b), {0x81, b, 0xFE, b}},
        {"run of 127", repeat(127, b), {0x82, b}},
        {"zero bytes", repeat(5, 0), {0xFC, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encode(c.input), c.expected);
    }
}

TEST(PackBits, SplitsLongLiteralsAt128) {
    const Bytes input = counting(129);
    const Bytes out = encode(input);
    ASSERT_EQ(out.size(), 131u);
    EXPECT_EQ(out[0], 0x7F);
    EXPECT_EQ(Bytes(out.begin() + 1, out.begin() + 129), counting(128));
    EXPECT_EQ(out[129], 0x00);
    EXPECT_EQ(out[130], 128);
}

TEST(PackBits, AppendsAfterExistingBytesAndCountsOnlyNewOnes) {
    Bytes out{0xAA, 0xBB};
    const Bytes row{1, 1, 1, 1};
    EXPECT_EQ(quorlane::packbits_encode(row.data(), row.size(), out), 2u);
    EXPECT_EQ(out, (Bytes{0xAA, 0xBB, 0xFD, 1}));

    EXPECT_EQ(quorlane::packbits_encode(row.data(), 0, out), 0u);
    EXPECT_EQ(quorlane::packbits_encode(nullptr, 0, out), 0u);
    EXPECT_EQ(out.size(), 4u);
}

TEST(PackBits, RoundTripsThroughDecoder) {
    std::mt19937 rng(1234);
    auto random_bytes = [&](std::size_t n, int distinct) {
        Bytes out(n);
        std::uniform_int_distribution<int> pick(0, distinct - 1);
        for (auto& v : out) {
            v = static_cast<std::uint8_t>(pick(rng));
        }
        return out;
    };
    auto random_runs = [&](std::size_t n) {
        Bytes out;
        std::uniform_int_distribution<int> length(1, 300);
        std::uniform_int_distribution<int> value(0, 255);
        while (out.size() < n) {
            out.insert(out.end(), static_cast<std::size_t>(length(rng)), static_cast<std::uint8_t>(value(rng)));
        }
        out.resize(n);
        return out;
    };
    struct Case {
        std::string name;
        Bytes input;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"noise", random_bytes(5000, 256)},
        {"two values", random_bytes(5000, 2)},
        {"runs", random_runs(20000)},
        {"long literal then run", join({counting(256), counting(256), repeat(1000, 3)})},
        {"alternating", join({repeat(2, 1), repeat(2, 2), repeat(3, 1), repeat(1, 2), repeat(129, 7), counting(3)})},
    };
    for (std::size_t n = 1; n <= 260; ++n) {
        cases.push_back({"equal " + std::to_string(n), repeat(n, 0xEE)});
        cases.push_back({"distinct " + std::to_string(n), counting(n)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes encoded = encode(c.input);
        const std::optional<Bytes> decoded = packbits_decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.input);
        // Worst case: one header per 128 literal bytes.
        EXPECT_LE(encoded.size(), c.input.size() + (c.input.size() + 127) / 128);
        // The encoder never writes the no-op header.
        for (std::size_t i = 0; i < encoded.size();) {
            const std::uint8_t header = encoded[i];
            ASSERT_NE(header, 128);
            i += header < 128 ? header + 2u : 2u;
        }
    }
}
