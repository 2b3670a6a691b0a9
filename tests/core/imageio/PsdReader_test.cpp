#include "core/imageio/PsdReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/image/CmykProfileFixture.h"
#include "core/imageio/PsdFixtures.h"
#include "support/TempDir.h"

namespace quorlane::psd {
namespace {

using test::psd::Doc;
using test::psd::lr16_section;
using test::psd::layer_count_section;
using test::psd::resource;
using test::psd::samples16;
using test::psd::samples32;
using test::psd::samples8;
using test::psd::version_info;

const char* const damaged = "This PSD is damaged or incomplete.";
const char* const not_psd = "Not a Photoshop document.";

// 2 x 1 RGB, 8-bit, raw.
Doc rgb8() {
    Doc d;
    d.planes = {samples8({0x10, 0x20}), samples8({0x30, 0x40}), samples8({0x50, 0x60})};
    return d;
}

std::string with_byte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

float srgb_decode(float x) { return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f); }

class PsdReader : public ::testing::Test {
protected:
    Result<PsdComposite, std::string> read(const std::string& bytes, const std::string& name = "doc.psd") {
        test::write_file(dir / name, bytes);
        return read_composite(dir / name);
    }

    test::TempDir dir{"psd_reader"};
};

std::vector<int> u8_pixels(const ImageData& image) { return {image.pixels_u8.begin(), image.pixels_u8.end()}; }

TEST_F(PsdReader, RefusalsNameTheProblem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    auto doc = [](auto change) {
        Doc d = rgb8();
        change(d);
        return d.bytes();
    };
    const std::string unsupported_depth_tail = " color, which Quorlane cannot open.";
    const Case cases[] = {
        {"three bytes", "8BP", not_psd},
        {"wrong signature", with_byte(rgb8().bytes(), 3, 'X'), not_psd},
        {"twenty bytes", rgb8().bytes().substr(0, 20), damaged},
        {"version 3", doc([](Doc& d) { d.version = 3; }), damaged},
        {"psd 30001 wide", doc([](Doc& d) { d.width = 30001; }), damaged},
        {"psb 30001 wide",
         doc([](Doc& d) {
             d.version = 2;
             d.width = 30001;
         }),
         "Image too large: doc.psd (30001x1). Max supported is 16384x16384 or 1024 MB decoded."},
        {"16385 wide", doc([](Doc& d) { d.width = 16385; }),
         "Image too large: doc.psd (16385x1). Max supported is 16384x16384 or 1024 MB decoded."},
        {"24-bit", doc([](Doc& d) { d.depth = 24; }), damaged},
        {"32-bit CMYK",
         doc([](Doc& d) {
             d.mode = 4;
             d.channels = 4;
             d.depth = 32;
         }),
         "This PSD uses 32-bit CMYK" + unsupported_depth_tail},
        {"16-bit indexed",
         doc([](Doc& d) {
             d.mode = 2;
             d.channels = 1;
             d.depth = 16;
         }),
         "This PSD uses 16-bit Indexed Color" + unsupported_depth_tail},
        {"multichannel", doc([](Doc& d) { d.mode = 7; }),
         "This PSD uses Multichannel mode, which Quorlane cannot open. Convert it to RGB Color in Photoshop "
         "(Image > Mode) and save it again."},
        {"mode 5", doc([](Doc& d) { d.mode = 5; }), damaged},
        {"RGB with 2 channels", doc([](Doc& d) { d.channels = 2; }), damaged},
        {"57 channels", doc([](Doc& d) { d.channels = 57; }), damaged},
        {"zip", doc([](Doc& d) { d.compression = 2; }),
         "This PSD stores its flattened image with ZIP compression, which Quorlane cannot open. Re-save it in "
         "Photoshop."},
        {"zip with prediction", doc([](Doc& d) { d.compression = 3; }),
         "This PSD stores its flattened image with ZIP compression with prediction, which Quorlane cannot open. "
         "Re-save it in Photoshop."},
        {"compression 4", doc([](Doc& d) { d.compression = 4; }), damaged},
        {"no flattened image", doc([](Doc& d) { d.resources = version_info(false); }),
         "This PSD was saved without a flattened image. Re-save it in Photoshop with Maximize Compatibility on."},
        {"raw data one byte short", rgb8().bytes().substr(0, rgb8().bytes().size() - 1), damaged},
        {"no compression field", rgb8().bytes().substr(0, rgb8().bytes().size() - 7), damaged},
        {"indexed palette short",
         doc([](Doc& d) {
             d.mode = 2;
             d.channels = 1;
             d.mode_data = std::string(767, '\0');
             d.planes.resize(1);
         }),
         damaged},
        {"resource data past its section",
         doc([](Doc& d) {
             d.resources = resource(1000, "abcd");
             d.resources[d.resources.size() - 5] = 9;  // data length 9, 4 bytes present
         }),
         damaged},
        {"colour mode data past the end", with_byte(rgb8().bytes(), 27, 1), damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = read(c.bytes);
        EXPECT_FALSE(result.value.has_value());
        EXPECT_EQ(result.error.value_or(""), c.expected);
    }
}

TEST_F(PsdReader, UnopenableFileFailsNamingThePath) {
    const auto missing = dir / "missing.psd";
    EXPECT_EQ(read_composite(missing).error.value_or(""), "Failed to open '" + missing.string() + "'.");
    test::write_file(dir / "empty.psd", "");
    EXPECT_EQ(read_composite(dir / "empty.psd").error.value_or(""),
              "Failed to open '" + (dir / "empty.psd").string() + "'.");
}

TEST_F(PsdReader, SizeLimitAdmitsExactly1024MiB) {
    // 16384 x 16384 passes the limit and then fails on its missing data, before any plane is made.
    Doc d;
    d.mode = 1;
    d.channels = 1;
    d.width = 16384;
    d.height = 16384;
    d.planes = {samples8({1, 2, 3})};
    EXPECT_EQ(read(d.bytes()).error.value_or(""), damaged);
}

TEST_F(PsdReader, RgbDecodesTheSameRawAndPackedInPsdAndPsb) {
    Doc base;
    base.width = 3;
    base.height = 2;
    base.planes = {samples8({7, 7, 7, 1, 2, 3}), samples8({9, 8, 7, 200, 200, 201}), samples8({0, 0, 0, 0, 0, 0})};
    const std::vector<int> expected = {7, 9, 0, 255, 7, 8, 0, 255, 7, 7, 0, 255,
                                       1, 200, 0, 255, 2, 200, 0, 255, 3, 201, 0, 255};
    for (int version : {1, 2})
        for (int compression : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " compression " << compression);
            Doc d = base;
            d.version = version;
            d.compression = compression;
            const auto result = read(d.bytes());
            ASSERT_TRUE(result.value) << result.error.value_or("");
            const PsdComposite& c = *result.value;
            EXPECT_EQ(c.image.width, 3);
            EXPECT_EQ(c.image.height, 2);
            EXPECT_EQ(c.image.channels, 4);
            EXPECT_EQ(c.image.depth, 8);
            EXPECT_EQ(c.image.working_space, ImageData().working_space);
            EXPECT_EQ(c.image.encoding, ColorEncoding::unspecified);
            EXPECT_EQ(u8_pixels(c.image), expected);
            EXPECT_EQ(c.linear, 0);
            EXPECT_EQ(c.source_channels, 3);
            EXPECT_EQ(c.source_depth, 8);
            EXPECT_FALSE(c.source_float);
            EXPECT_EQ(c.header.psb, version == 2);
            EXPECT_EQ(c.header.channels, 3);
            EXPECT_EQ(c.header.color_mode, 3);
            EXPECT_EQ(c.note, "");
            EXPECT_EQ(c.profile.status, icc::ProfileStatus::None);
        }
}

TEST_F(PsdReader, EachReadGivesAFreshImageIdentifier) {
    const auto first = read(rgb8().bytes());
    const auto second = read(rgb8().bytes());
    ASSERT_TRUE(first.value && second.value);
    EXPECT_NE(first.value->image.id, second.value->image.id);
}

TEST_F(PsdReader, NegativeLayerCountMakesTheFirstExtraChannelUnmattedAlpha) {
    struct Case {
        const char* name;
        std::string layers;
        std::vector<int> expected;
        int source_channels;
    };
    const Case cases[] = {
        {"count -1", layer_count_section(-1), {2, 2, 2, 128, 255, 255, 255, 0, 0, 127, 255, 255}, 4},
        {"count 1", layer_count_section(1), {128, 128, 128, 255, 255, 255, 255, 255, 0, 127, 255, 255}, 3},
        {"no layer section", "", {128, 128, 128, 255, 255, 255, 255, 255, 0, 127, 255, 255}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int compression : {0, 1}) {
            Doc d;
            d.width = 3;
            d.channels = 5;  // the fifth channel is never read
            d.layers = c.layers;
            d.compression = compression;
            d.planes = {samples8({128, 255, 0}), samples8({128, 255, 127}), samples8({128, 255, 255}),
                        samples8({128, 0, 255}), samples8({1, 1, 1})};
            const auto result = read(d.bytes());
            ASSERT_TRUE(result.value) << result.error.value_or("");
            EXPECT_EQ(u8_pixels(result.value->image), c.expected);
            EXPECT_EQ(result.value->source_channels, c.source_channels);
        }
    }
}

TEST_F(PsdReader, SixteenBitAlphaFromLr16LayerCountIsUnmattedAndClamped) {
    for (int version : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        Doc d;
        d.version = version;
        d.depth = 16;
        d.channels = 4;
        d.width = 3;
        d.compression = 1;
        d.layers = lr16_section(-2, version == 2);
        d.planes = {samples16({49151, 0, 65535}), samples16({49151, 65535, 0}), samples16({49151, 32768, 13107}),
                    samples16({32768, 32768, 65535})};
        const auto result = read(d.bytes());
        ASSERT_TRUE(result.value) << result.error.value_or("");
        const ImageData& image = result.value->image;
        ASSERT_EQ(image.channels, 4);
        ASSERT_EQ(image.depth, 32);
        const auto& p = image.pixels_f32;
        // 0.75 under alpha 0.5 becomes 0.5; 0 becomes -1 and is clamped; 1 stays 1; 0.5 becomes 0.
        EXPECT_NEAR(p[0], 0.5f, 1e-4f);
        EXPECT_NEAR(p[3], 0.5f, 1e-4f);
        EXPECT_EQ(p[4], 0.0f);
        EXPECT_NEAR(p[5], 1.0f, 1e-6f);
        EXPECT_NEAR(p[6], 0.0f, 1e-3f);
        // Opaque pixel keeps its samples.
        EXPECT_EQ(p[8], 1.0f);
        EXPECT_EQ(p[9], 0.0f);
        EXPECT_NEAR(p[10], 0.2f, 1e-6f);
        EXPECT_EQ(p[11], 1.0f);
        EXPECT_EQ(result.value->source_channels, 4);
        EXPECT_EQ(result.value->linear, 0);
        EXPECT_EQ(result.value->source_depth, 16);
    }
}

TEST_F(PsdReader, ThirtyTwoBitGreyKeepsRangeZeroesNonFiniteAndLeavesTheProfile) {
    const float inf = std::numeric_limits<float>::infinity();
    Doc d;
    d.mode = 1;
    d.channels = 1;
    d.depth = 32;
    d.width = 5;
    d.resources = resource(1039, "fake profile");
    d.planes = {samples32({2.5f, std::numeric_limits<float>::quiet_NaN(), inf, -inf, -0.25f})};
    const auto result = read(d.bytes());
    ASSERT_TRUE(result.value) << result.error.value_or("");
    const PsdComposite& c = *result.value;
    ASSERT_EQ(c.image.channels, 1);
    ASSERT_EQ(c.image.depth, 32);
    EXPECT_EQ(c.image.pixels_f32, (std::vector<float>{2.5f, 0.0f, 0.0f, 0.0f, -0.25f}));
    EXPECT_EQ(c.linear, 1);
    EXPECT_TRUE(c.source_float);
    EXPECT_EQ(c.source_channels, 1);
    EXPECT_TRUE(c.icc_profile.empty());
}

TEST_F(PsdReader, ThirtyTwoBitRgbClampsAlphaButNotColour) {
    Doc d;
    d.depth = 32;
    d.channels = 4;
    d.width = 2;
    d.layers = layer_count_section(-1);
    d.resources = resource(1039, "abc");
    d.planes = {samples32({3.0f, 0.25f}), samples32({-1.0f, 0.5f}), samples32({0.0f, 1.0f}), samples32({1.5f, 0.5f})};
    const auto result = read(d.bytes());
    ASSERT_TRUE(result.value) << result.error.value_or("");
    const PsdComposite& c = *result.value;
    EXPECT_EQ(c.image.pixels_f32, (std::vector<float>{3.0f, -1.0f, 0.0f, 1.0f, -0.5f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(c.linear, 1);
    EXPECT_EQ(c.source_channels, 4);
    EXPECT_EQ(std::string(c.icc_profile.begin(), c.icc_profile.end()), "abc");
}

TEST_F(PsdReader, ThirtyTwoBitMergedTransparencyBlockMakesTheFirstExtraChannelAlpha) {
    struct Case {
        const char* name;
        int version;
        std::string layers;
        bool alpha;
    };
    const Case cases[] = {
        {"Mt32 alone", 1, test::psd::mt32_section(std::nullopt), true},
        {"Mt32 behind a layer count of 1", 1, test::psd::mt32_section(1), true},
        {"Mt32 in a large document", 2, test::psd::mt32_section(0, true), true},
        {"layer count 0 without Mt32", 1, lr16_section(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.version = c.version;
        d.depth = 32;
        d.channels = 4;
        d.width = 2;
        d.layers = c.layers;
        // 0.75 matted on white under alpha 0.5, then an opaque pixel.
        d.planes = {samples32({0.75f, 0.25f}), samples32({0.75f, 0.5f}), samples32({1.0f, 1.0f}),
                    samples32({0.5f, 1.0f})};
        const auto result = read(d.bytes());
        ASSERT_TRUE(result.value) << result.error.value_or("");
        const PsdComposite& r = *result.value;
        ASSERT_EQ(r.image.channels, 4);
        const std::vector<float> expected =
            c.alpha ? std::vector<float>{0.5f, 0.5f, 1.0f, 0.5f, 0.25f, 0.5f, 1.0f, 1.0f}
                    : std::vector<float>{0.75f, 0.75f, 1.0f, 1.0f, 0.25f, 0.5f, 1.0f, 1.0f};
        EXPECT_EQ(r.image.pixels_f32, expected);
        EXPECT_EQ(r.source_channels, c.alpha ? 4 : 3);
    }
}

TEST_F(PsdReader, GreyAndDuotoneReadAsGrey) {
    struct Case {
        const char* name;
        int mode;
        int depth;
        int channels;
        std::string layers;
        int out_channels;
    };
    const Case cases[] = {
        {"grey 8", 1, 8, 1, "", 1},
        {"duotone 8", 8, 8, 1, "", 1},
        {"grey 16", 1, 16, 1, "", 1},
        {"duotone 16", 8, 16, 1, "", 1},
        {"grey 8 with alpha", 1, 8, 2, layer_count_section(-1), 4},
        {"grey 16 with alpha", 1, 16, 2, layer_count_section(-1), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.mode = c.mode;
        d.depth = c.depth;
        d.channels = c.channels;
        d.width = 2;
        d.layers = c.layers;
        d.mode_data = c.mode == 8 ? std::string(10, '\x7f') : "";  // duotone data, ignored
        d.resources = resource(1039, "grey profile");
        const bool deep = c.depth == 16;
        d.planes = {deep ? samples16({0, 65535}) : samples8({0, 255})};
        if (c.channels == 2) d.planes.push_back(deep ? samples16({65535, 65535}) : samples8({255, 255}));
        const auto result = read(d.bytes());
        ASSERT_TRUE(result.value) << result.error.value_or("");
        const PsdComposite& r = *result.value;
        EXPECT_EQ(r.image.channels, c.out_channels);
        EXPECT_EQ(r.image.depth, deep ? 32 : 8);
        EXPECT_EQ(r.source_channels, c.channels);
        EXPECT_EQ(std::string(r.icc_profile.begin(), r.icc_profile.end()), "grey profile");
        std::vector<float> values;
        if (deep) {
            values = r.image.pixels_f32;
        } else {
            for (auto v : r.image.pixels_u8) values.push_back(v / 255.0f);
        }
        const std::vector<float> expected =
            c.out_channels == 1 ? std::vector<float>{0, 1} : std::vector<float>{0, 0, 0, 1, 1, 1, 1, 1};
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-6f) << i;
    }
}

TEST_F(PsdReader, BitmapSetBitsAreBlack) {
    Doc d;
    d.mode = 0;
    d.channels = 1;
    d.depth = 1;
    d.width = 10;
    d.height = 2;
    d.compression = 1;
    d.planes = {samples8({0b10100000, 0b01000000, 0xff, 0xc0})};
    const auto result = read(d.bytes());
    ASSERT_TRUE(result.value) << result.error.value_or("");
    const PsdComposite& c = *result.value;
    EXPECT_EQ(c.image.channels, 1);
    EXPECT_EQ(c.image.depth, 8);
    EXPECT_EQ(u8_pixels(c.image), (std::vector<int>{0, 255, 0, 255, 255, 255, 255, 255, 255, 0,  //
                                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.source_channels, 1);
    EXPECT_EQ(c.linear, 0);
}

TEST_F(PsdReader, IndexedLooksUpThePaletteAndTheTransparentIndex) {
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "with transparent index" : "without");
        Doc d;
        d.mode = 2;
        d.channels = 1;
        d.width = 3;
        d.mode_data = test::psd::palette();
        // A named resource first, so the name padding is walked.
        d.resources = resource(1000, "x", "abc") + (transparent ? resource(1047, std::string("\0\3", 2), "ab") : "");
        d.planes = {samples8({0, 3, 200})};
        const auto result = read(d.bytes());
        ASSERT_TRUE(result.value) << result.error.value_or("");
        const PsdComposite& c = *result.value;
        EXPECT_EQ(c.image.channels, 4);
        EXPECT_EQ(u8_pixels(c.image),
                  (std::vector<int>{0, 255, 0, 255, 3, 252, 6, transparent ? 0 : 255, 200, 55, 144, 255}));
        EXPECT_EQ(c.source_channels, transparent ? 4 : 3);
    }
}

TEST_F(PsdReader, CmykWithoutProfileIsApproximateAndSaysSo) {
    for (int depth : {8, 16}) {
        SCOPED_TRACE(testing::Message() << depth << "-bit");
        const int full = depth == 8 ? 255 : 65535;
        auto plane = [&](std::vector<int> v) { return depth == 8 ? samples8(v) : samples16(v); };
        Doc d;
        d.mode = 4;
        d.channels = 4;
        d.depth = depth;
        d.width = 3;
        d.compression = 1;
        // Ink is stored inverted: paper, full black, half cyan.
        d.planes = {plane({full, full, full / 2}), plane({full, full, full}), plane({full, full, full}),
                    plane({full, 0, full})};
        const auto result = read(d.bytes());
        ASSERT_TRUE(result.value) << result.error.value_or("");
        const PsdComposite& c = *result.value;
        ASSERT_EQ(c.image.channels, 4);
        ASSERT_EQ(c.image.depth, 32);
        const auto& p = c.image.pixels_f32;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], 1.0f, 1e-5f);
        for (int i = 4; i < 7; ++i) EXPECT_NEAR(p[i], 0.0f, 1e-5f);
        EXPECT_EQ(p[7], 1.0f);
        EXPECT_NEAR(p[8], srgb_decode(0.5f), 0.005f);
        EXPECT_NEAR(p[9], 1.0f, 1e-5f);
        EXPECT_EQ(c.note, "No CMYK profile embedded; colors are approximate");
        EXPECT_EQ(c.profile.status, icc::ProfileStatus::None);
        EXPECT_EQ(c.linear, 1);
        EXPECT_EQ(c.source_channels, 3);
    }
}

TEST_F(PsdReader, CmykConvertsThroughItsEmbeddedProfile) {
    const auto profile = test::make_cmyk_profile("Doc Press");
    ASSERT_FALSE(profile.empty());
    Doc d;
    d.mode = 4;
    d.channels = 4;
    d.width = 2;
    d.resources = resource(1039, std::string(profile.begin(), profile.end()));
    d.planes = {samples8({255, 255}), samples8({255, 255}), samples8({255, 255}), samples8({255, 0})};
    const auto result = read(d.bytes());
    ASSERT_TRUE(result.value) << result.error.value_or("");
    const PsdComposite& c = *result.value;
    EXPECT_EQ(c.profile.status, icc::ProfileStatus::Converted);
    EXPECT_EQ(c.profile.description, "Doc Press");
    EXPECT_EQ(c.note, "");
    EXPECT_TRUE(c.icc_profile.empty());
    EXPECT_FALSE(c.icc_profile_oversized);
    const auto& p = c.image.pixels_f32;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], 1.0f, 0.01f);
    for (int i = 4; i < 7; ++i) EXPECT_NEAR(p[i], 0.0f, 0.01f);
}

TEST_F(PsdReader, CmykAlphaIsUnmattedAgainstPaperWhite) {
    Doc d;
    d.mode = 4;
    d.channels = 5;
    d.width = 2;
    d.layers = layer_count_section(-3);
    // Half black ink under alpha 128/255, matted against white: stored 191; then a transparent pixel.
    d.planes = {samples8({255, 255}), samples8({255, 255}), samples8({255, 255}), samples8({191, 255}),
                samples8({128, 0})};
    const auto result = read(d.bytes());
    ASSERT_TRUE(result.value) << result.error.value_or("");
    const PsdComposite& c = *result.value;
    const auto& p = c.image.pixels_f32;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], srgb_decode(0.5f), 0.003f);
    EXPECT_NEAR(p[3], 128.0f / 255.0f, 1e-6f);
    for (int i = 4; i < 7; ++i) EXPECT_NEAR(p[i], 1.0f, 1e-5f);
    EXPECT_EQ(p[7], 0.0f);
    EXPECT_EQ(c.source_channels, 4);
}

TEST_F(PsdReader, LabBecomesLinearRec709) {
    for (int depth : {8, 16}) {
        SCOPED_TRACE(testing::Message() << depth << "-bit");
        const int full = depth == 8 ? 255 : 65535;
        const int mid = depth == 8 ? 128 : 32768;
        auto plane = [&](std::vector<int> v) { return depth == 8 ? samples8(v) : samples16(v); };
        Doc d;
        d.mode = 9;
        d.depth = depth;
        d.width = 2;
        d.resources = resource(1039, "not used");
        d.planes = {plane({full, 0}), plane({mid, mid}), plane({mid, mid})};
        const auto result = read(d.bytes());
        ASSERT_TRUE(result.value) << result.error.value_or("");
        const PsdComposite& c = *result.value;
        const auto& p = c.image.pixels_f32;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], 1.0f, 0.003f);
        for (int i = 4; i < 7; ++i) EXPECT_NEAR(p[i], 0.0f, 0.003f);
        EXPECT_EQ(p[3], 1.0f);
        EXPECT_EQ(c.note, "");
        EXPECT_EQ(c.linear, 1);
        EXPECT_EQ(c.source_channels, 3);
        EXPECT_TRUE(c.icc_profile.empty());
        EXPECT_EQ(c.profile.status, icc::ProfileStatus::None);
    }
}

TEST_F(PsdReader, OversizedProfileIsDroppedAndFlagged) {
    Doc d = rgb8();
    d.resources = resource(1039, std::string(20u << 20, '\x11'));
    const auto result = read(d.bytes());
    ASSERT_TRUE(result.value) << result.error.value_or("");
    EXPECT_TRUE(result.value->icc_profile.empty());
    EXPECT_TRUE(result.value->icc_profile_oversized);
}

TEST_F(PsdReader, ResourceScanStopsAtAnUnknownSignature) {
    struct Case {
        const char* signature;
        bool decodes;
    };
    // Behind the first block stands a version-info block that would refuse the document.
    for (const Case c : {Case{"XXXX", true}, Case{"MeSa", false}, Case{"8BIM", false}}) {
        SCOPED_TRACE(c.signature);
        Doc d = rgb8();
        d.resources = resource(1000, "data", "", c.signature) + version_info(false);
        EXPECT_EQ(read(d.bytes()).value.has_value(), c.decodes);
    }
}

TEST_F(PsdReader, PackedRowsOutsideTheirBoundsAreDamage) {
    // 2 x 1 RGB: each row holds 2 bytes, so a row count must lie in 2..20.
    auto image_data = [](int first_count, const std::string& first_row) {
        std::string out;
        test::psd::put16(out, static_cast<std::uint32_t>(first_count));
        test::psd::put16(out, 2);
        test::psd::put16(out, 2);
        out += first_row;
        out += "\xff\x05\xff\x06";
        return out;
    };
    struct Case {
        const char* name;
        std::string data;
        bool decodes;
    };
    const Case cases[] = {
        {"count 0", image_data(0, ""), false},
        {"count 1", image_data(1, std::string("\0", 1)), false},
        {"count 21", image_data(21, std::string("\xff\x04") + std::string(19, '\0')), false},
        {"count 20, bytes left over", image_data(20, std::string("\xff\x04") + std::string(18, '\0')), true},
        {"run overflows the row", image_data(2, "\xfd\x04"), false},
        {"literal runs past its slice", image_data(2, "\x01\x04"), false},
        {"no-op header then run", image_data(3, "\x80\xff\x04"), true},
        {"data cut short", image_data(2, "\xff\x04").substr(0, 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d = rgb8();
        d.compression = 1;
        d.image_data = c.data;
        const auto result = read(d.bytes());
        if (c.decodes) {
            ASSERT_TRUE(result.value) << result.error.value_or("");
            EXPECT_EQ(u8_pixels(result.value->image), (std::vector<int>{4, 5, 6, 255, 4, 5, 6, 255}));
        } else {
            EXPECT_EQ(result.error.value_or(""), damaged);
        }
    }
}

}  // namespace
}  // namespace quorlane::psd
