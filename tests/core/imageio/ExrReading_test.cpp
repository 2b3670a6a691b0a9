#include "core/imageio/ExrReading.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <OpenEXR/ImfDeepFrameBuffer.h>
#include <OpenEXR/ImfDeepScanLineOutputFile.h>
#include <gtest/gtest.h>

#include "core/imageio/ExrFixtures.h"
#include "core/imageio/ImageLoading.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {
namespace fs = std::filesystem;
using test::exr_box;
using test::ExrChannel;
using test::ExrPart;

template <class R>
std::string error_of(const R& result) {
    return result.error.value_or(result.value ? "<value>" : "<no error>");
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// One channel of an expected image: the file channel it shows (none: `fill`) and the value
// that stands in where the file lacks that channel.
struct Slot {
    std::string channel;
    float fill = 0.0f;
};

const std::vector<Slot> rgba_slots = {{"R", 0.0f}, {"G", 0.0f}, {"B", 0.0f}, {"A", 1.0f}};

// The display window of `part` with its data window's samples in place: a channel of the part
// shows its ramp, anything else its fill; pixels outside the data window are 0.
std::vector<float> expected_pixels(const ExrPart& part, const std::vector<Slot>& slots) {
    std::vector<float> out;
    for (int y = part.display.min.y; y <= part.display.max.y; ++y)
        for (int x = part.display.min.x; x <= part.display.max.x; ++x)
            for (const Slot& slot : slots) {
                if (!part.data.intersects(Imath::V2i(x, y))) {
                    out.push_back(0.0f);
                    continue;
                }
                const auto channel = std::find_if(part.channels.begin(), part.channels.end(),
                                                  [&](const ExrChannel& c) { return c.name == slot.channel; });
                out.push_back(!slot.channel.empty() && channel != part.channels.end() ? test::exr_sample(*channel, x, y)
                                                                                      : slot.fill);
            }
    return out;
}

::testing::AssertionResult has_pixels(const Result<ImageData, std::string>& read, int width, int height,
                                      const std::vector<float>& expected, float tolerance = 0.0f) {
    if (!read.value) return ::testing::AssertionFailure() << "no image: " << error_of(read);
    const ImageData& image = *read.value;
    const int channels = width * height > 0 ? static_cast<int>(expected.size()) / (width * height) : 0;
    if (image.width != width || image.height != height || image.channels != channels || image.depth != 32)
        return ::testing::AssertionFailure() << image.width << "x" << image.height << " channels " << image.channels
                                             << " depth " << image.depth << ", expected " << width << "x" << height
                                             << " channels " << channels << " depth 32";
    if (image.working_space != WorkingSpace::srgb || image.encoding != ColorEncoding::unspecified || image.id == 0)
        return ::testing::AssertionFailure() << "working space " << static_cast<int>(image.working_space)
                                             << " encoding " << static_cast<int>(image.encoding) << " id " << image.id;
    if (image.pixels_f32.size() != expected.size())
        return ::testing::AssertionFailure() << image.pixels_f32.size() << " samples, expected " << expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!(std::fabs(image.pixels_f32[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << "sample " << i << " (pixel " << i / channels << ", channel "
                                                 << i % channels << ") is " << image.pixels_f32[i] << ", expected "
                                                 << expected[i];
    return ::testing::AssertionSuccess();
}

int width_of(const Imath::Box2i& box) { return box.max.x - box.min.x + 1; }
int height_of(const Imath::Box2i& box) { return box.max.y - box.min.y + 1; }

ExrPart part_of(std::vector<ExrChannel> channels, std::string name = "") {
    ExrPart part;
    part.name = std::move(name);
    part.channels = std::move(channels);
    return part;
}

// ---- Layer listing

struct Entry {
    std::string name;
    std::vector<std::string> channels;
    int bit_depth = 16;
    int part = 0;
};

::testing::AssertionResult lists(const Result<std::vector<ExrLayerInfo>, std::string>& listed,
                                 const std::vector<Entry>& expected, bool check_details = true) {
    if (!listed.value) return ::testing::AssertionFailure() << error_of(listed);
    auto describe = [&] {
        std::string text;
        for (const ExrLayerInfo& l : *listed.value) text += " '" + l.name + "'@" + std::to_string(l.part);
        return text;
    };
    if (listed.value->size() != expected.size())
        return ::testing::AssertionFailure() << "listed" << describe();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExrLayerInfo& l = (*listed.value)[i];
        if (l.name != expected[i].name || l.part != expected[i].part)
            return ::testing::AssertionFailure() << "entry " << i << ": listed" << describe();
        if (!check_details) continue;
        if (l.channels != expected[i].channels || l.channel_count != static_cast<int>(expected[i].channels.size()) ||
            l.bit_depth != expected[i].bit_depth)
            return ::testing::AssertionFailure() << "entry '" << l.name << "': " << l.channel_count << " channels, "
                                                 << l.bit_depth << " bits";
    }
    return ::testing::AssertionSuccess();
}

TEST(ExrReading, ListsTheLayersOfOnePart) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::vector<ExrChannel> channels;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {"colour set, layers, lone channel",
         {{"R"}, {"G"}, {"B"}, {"A"}, {"N.X"}, {"N.Y"}, {"N.Z"}, {"depth.Z", Imf::FLOAT}, {"mask"}},
         {{"", {"R", "G", "B", "A"}}, {"N", {"N.X", "N.Y", "N.Z"}}, {"depth", {"depth.Z"}, 32}, {"mask", {"mask"}}}},
        {"Y and A give Y alone", {{"Y"}, {"A"}}, {{"", {"Y"}}}},
        {"A alone is its own layer", {{"A"}}, {{"A", {"A"}}}},
        {"R wins over Y", {{"R"}, {"Y"}}, {{"", {"R"}}}},
        {"float and uint count as 32 bits",
         {{"R"}, {"G", Imf::FLOAT}, {"B", Imf::UINT}, {"Z", Imf::UINT}},
         {{"", {"R", "G", "B"}, 32}, {"Z", {"Z"}, 32}}},
        {"layers in name order, nested names kept whole",
         {{"spec.R", Imf::FLOAT}, {"spec.G", Imf::FLOAT}, {"a.b.c"}},
         {{"a.b", {"a.b.c"}}, {"spec", {"spec.G", "spec.R"}, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "one.exr";
        test::write_exr(path, {part_of(c.channels)});
        EXPECT_TRUE(lists(read_exr_layers(path), c.expected));
    }
}

TEST(ExrReading, ListsTheLayersOfSeveralPartsUnderUniqueNames) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::vector<ExrPart> parts;
        std::vector<Entry> expected;  // names and parts only
    };
    const Case cases[] = {
        {"second colour set named after its part",
         {part_of({{"R"}, {"G"}, {"B"}}, "beauty"), part_of({{"R"}, {"G"}, {"B"}}, "extra")},
         {{"", {}, 0, 0}, {"extra", {}, 0, 1}}},
        {"layers joined to their parts",
         {part_of({{"spec.R"}}, "a"), part_of({{"spec.R"}}, "b")},
         {{"a.spec", {}, 0, 0}, {"b.spec", {}, 0, 1}}},
        {"clashing joined names use a slash",
         {part_of({{"b.c.X"}}, "a"), part_of({{"c.X"}}, "a.b")},
         {{"a/b.c", {}, 0, 0}, {"a.b/c", {}, 0, 1}}},
        {"the primary part is the first with colour; colour sets come first",
         {part_of({{"L.X"}}, "p0"), part_of({{"Y"}}, "p1"), part_of({{"R"}, {"mask"}}, "p2")},
         {{"", {}, 0, 1}, {"p0.L", {}, 0, 0}, {"p2", {}, 0, 2}, {"p2.mask", {}, 0, 2}}},
        {"a layer named like its part keeps its name",
         {part_of({{"N.X"}, {"N.Y"}}, "N"), part_of({{"R"}, {"G"}, {"B"}, {"A"}}, "beauty")},
         {{"", {}, 0, 1}, {"N", {}, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "parts.exr";
        test::write_exr(path, c.parts);
        EXPECT_TRUE(lists(read_exr_layers(path), c.expected, false));
    }

    // The channels and depth of a joined entry are those of its own part.
    const fs::path detail = dir / "detail.exr";
    test::write_exr(detail, {part_of({{"R"}}, "beauty"), part_of({{"R", Imf::FLOAT}, {"G"}}, "extra")});
    EXPECT_TRUE(lists(read_exr_layers(detail), {{"", {"R"}, 16, 0}, {"extra", {"R", "G"}, 32, 1}}));
}

// ---- Reading images

TEST(ExrReading, ReadsTheDefaultColourSet) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::vector<ExrChannel> channels;
        std::vector<Slot> slots;
    };
    const Case cases[] = {
        {"RGBA", {{"R", Imf::HALF, 1}, {"G", Imf::HALF, 2}, {"B", Imf::HALF, 3}, {"A", Imf::HALF, 0.5f}}, rgba_slots},
        {"RGB gets an opaque alpha", {{"R", Imf::FLOAT, 1}, {"G", Imf::FLOAT, 2}, {"B", Imf::FLOAT, 3}}, rgba_slots},
        {"missing colour channels are 0", {{"G", Imf::HALF, 2}, {"A", Imf::HALF, 0.25f}}, rgba_slots},
        {"Y with R reads RGBA", {{"R", Imf::HALF, 1}, {"Y", Imf::HALF, 7}}, rgba_slots},
        {"Y alone", {{"Y", Imf::HALF, 2}}, {{"Y"}}},
        {"Y and A read Y", {{"Y", Imf::HALF, 2}, {"A", Imf::HALF, 0.5f}}, {{"Y"}}},
        {"A alone", {{"A", Imf::HALF, 0.5f}}, {{"A"}}},
        {"no colour set: the first listed layer", {{"N.X", Imf::HALF, 1}, {"N.Y", Imf::HALF, 2}, {"mask"}},
         {{"N.X"}, {"N.Y"}, {"", 0.0f}, {"", 1.0f}}},
        {"only a lone channel", {{"depth", Imf::FLOAT, 3}}, {{"depth"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "default.exr";
        const ExrPart part = part_of(c.channels);
        test::write_exr(path, {part});
        const auto read = read_exr_image(path, "");
        EXPECT_TRUE(has_pixels(read, 4, 3, expected_pixels(part, c.slots)));
    }

    // Every read is a new image.
    const fs::path path = dir / "default.exr";
    EXPECT_NE(read_exr_image(path, "").value->id, read_exr_image(path, "").value->id);
}

TEST(ExrReading, DefaultColourSetComesFromTheFirstPartWithColour) {
    test::TempDir dir;
    const ExrPart lone = part_of({{"mask", Imf::HALF, 9}}, "matte");
    const ExrPart luminance = part_of({{"Y", Imf::HALF, 5}}, "gray");
    const ExrPart colour = part_of({{"R", Imf::HALF, 1}, {"G", Imf::HALF, 2}, {"B", Imf::HALF, 3}}, "beauty");
    struct Case {
        const char* what;
        std::vector<ExrPart> parts;
        ExrPart read;
        std::vector<Slot> slots;
    };
    const Case cases[] = {
        {"colour after a matte", {lone, colour}, colour, rgba_slots},
        {"colour before luminance", {luminance, colour}, colour, rgba_slots},
        {"luminance after a matte", {lone, luminance}, luminance, {{"Y"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "parts.exr";
        test::write_exr(path, c.parts);
        EXPECT_TRUE(has_pixels(read_exr_image(path, ""), 4, 3, expected_pixels(c.read, c.slots)));
    }
}

TEST(ExrReading, ReadsNamedLayersThroughTheirSlots) {
    test::TempDir dir;
    const fs::path path = dir / "layers.exr";
    const ExrPart part = part_of({{"R", Imf::HALF, 1},       {"G", Imf::HALF, 2},      {"B", Imf::HALF, 3},
                                  {"N.X", Imf::HALF, 4},     {"N.Y", Imf::HALF, 5},    {"N.Z", Imf::HALF, 6},
                                  {"uv.U", Imf::FLOAT, 7},   {"uv.V", Imf::FLOAT, 8},  {"col.Red", Imf::HALF, 1.5f},
                                  {"col.green", Imf::HALF, 2.5f}, {"col.BLUE", Imf::HALF, 3.5f},
                                  {"col.Alpha", Imf::HALF, 0.5f}, {"d.R", Imf::HALF, 9}, {"d.q", Imf::HALF, 10},
                                  {"d.r", Imf::HALF, 11},    {"m.p", Imf::HALF, 12},   {"m.q", Imf::HALF, 13},
                                  {"m.s", Imf::HALF, 14},    {"m.t", Imf::HALF, 15},   {"mask", Imf::HALF, 0.75f}});
    test::write_exr(path, {part});
    struct Case {
        const char* layer;
        std::vector<Slot> slots;
    };
    const Case cases[] = {
        {"N", {{"N.X"}, {"N.Y"}, {"N.Z"}, {"", 1.0f}}},
        {"uv", {{"uv.U"}, {"uv.V"}, {"", 0.0f}, {"", 1.0f}}},
        {"col", {{"col.Red"}, {"col.green"}, {"col.BLUE"}, {"col.Alpha"}}},
        // d.R takes red; d.q (no slot) and d.r (red taken) fill green and blue in name order.
        {"d", {{"d.R"}, {"d.q"}, {"d.r"}, {"", 1.0f}}},
        // Leftovers fill red, green and blue only; alpha stays 1.
        {"m", {{"m.p"}, {"m.q"}, {"m.s"}, {"", 1.0f}}},
        {"mask", {{"mask"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        EXPECT_TRUE(has_pixels(read_exr_image(path, c.layer), 4, 3, expected_pixels(part, c.slots)));
    }
    EXPECT_EQ(error_of(read_exr_image(path, "nothing")), "EXR layer not found: 'nothing' in layers.exr");
    EXPECT_EQ(error_of(read_exr_image(path, "n")), "EXR layer not found: 'n' in layers.exr");

    // Layers of other parts come from those parts.
    const fs::path parts = dir / "parts.exr";
    const ExrPart beauty = part_of({{"R", Imf::HALF, 1}, {"G", Imf::HALF, 2}, {"B", Imf::HALF, 3}}, "beauty");
    ExrPart extra = part_of({{"R", Imf::HALF, 4}, {"G", Imf::HALF, 5}, {"B", Imf::HALF, 6}, {"A", Imf::HALF, 0.5f}},
                            "extra");
    extra.tile = 2;
    test::write_exr(parts, {beauty, extra});
    EXPECT_TRUE(has_pixels(read_exr_image(parts, "extra"), 4, 3, expected_pixels(extra, rgba_slots)));
    EXPECT_TRUE(has_pixels(read_exr_image(parts, ""), 4, 3, expected_pixels(beauty, rgba_slots)));
}

TEST(ExrReading, PlacesTheDataWindowInsideTheDisplayWindow) {
    test::TempDir dir;
    struct Case {
        const char* what;
        Imath::Box2i display, data;
    };
    const Case cases[] = {
        {"same windows", exr_box(0, 0, 4, 3), exr_box(0, 0, 4, 3)},
        {"data inside display", exr_box(0, 0, 5, 4), exr_box(2, 1, 4, 3)},
        {"data around display", exr_box(0, 0, 3, 2), exr_box(-2, -1, 5, 4)},
        {"partial overlap", exr_box(0, 0, 3, 3), exr_box(2, 2, 6, 6)},
        {"no overlap", exr_box(0, 0, 3, 3), exr_box(10, 10, 12, 12)},
        {"offset display", exr_box(10, 20, 13, 22), exr_box(11, 19, 15, 21)},
    };
    const std::vector<Slot> normal = {{"N.X"}, {"N.Y"}, {"N.Z"}, {"", 1.0f}};
    for (const Case& c : cases)
        for (const int tile : {0, 2}) {
            SCOPED_TRACE(std::string(c.what) + (tile > 0 ? ", tiled" : ", scanlines"));
            ExrPart part = part_of({{"R", Imf::HALF, 1},
                                    {"G", Imf::HALF, 2},
                                    {"B", Imf::HALF, 3},
                                    {"N.X", Imf::FLOAT, 4},
                                    {"N.Y", Imf::FLOAT, 5},
                                    {"N.Z", Imf::FLOAT, 6}});
            part.display = c.display;
            part.data = c.data;
            part.tile = tile;
            const fs::path path = dir / "window.exr";
            test::write_exr(path, {part});
            const int w = width_of(c.display);
            const int h = height_of(c.display);
            // Named slots (the colour set) and an unnamed alpha (the layer) alike are 0 outside
            // the data window and 1 inside it.
            EXPECT_TRUE(has_pixels(read_exr_image(path, ""), w, h, expected_pixels(part, rgba_slots)));
            EXPECT_TRUE(has_pixels(read_exr_image(path, "N"), w, h, expected_pixels(part, normal)));
        }
}

void write_deep(const fs::path& path) {
    Imf::Header header(1, 1);
    header.setType(Imf::DEEPSCANLINE);
    header.compression() = Imf::ZIPS_COMPRESSION;
    header.channels().insert("R", Imf::Channel(Imf::FLOAT));
    header.channels().insert("Z", Imf::Channel(Imf::FLOAT));
    Imf::DeepScanLineOutputFile out(path.string().c_str(), header);
    unsigned int count = 1;
    float r = 0.5f, z = 2.0f;
    float* rs = &r;
    float* zs = &z;
    Imf::DeepFrameBuffer frame;
    frame.insertSampleCountSlice(Imf::Slice(Imf::UINT, reinterpret_cast<char*>(&count), sizeof count, sizeof count));
    frame.insert("R", Imf::DeepSlice(Imf::FLOAT, reinterpret_cast<char*>(&rs), sizeof rs, sizeof rs, sizeof r));
    frame.insert("Z", Imf::DeepSlice(Imf::FLOAT, reinterpret_cast<char*>(&zs), sizeof zs, sizeof zs, sizeof z));
    out.setFrameBuffer(frame);
    out.writePixels(1);
}

TEST(ExrReading, ListsDeepPartsButRefusesToReadThem) {
    test::TempDir dir;
    const fs::path path = dir / "deep.exr";
    write_deep(path);
    EXPECT_TRUE(lists(read_exr_layers(path), {{"", {"R"}, 32}, {"Z", {"Z"}, 32}}));
    const std::string refusal = "Deep EXR is not supported. Quorlane reads flat scanline EXR only.";
    EXPECT_EQ(error_of(read_exr_image(path, "")), refusal);
    EXPECT_EQ(error_of(read_exr_image(path, "Z")), refusal + " (layer 'Z')");
}

// ---- Sizes

TEST(ExrReading, SizeCheckNamesEachLimit) {
    const Imath::Box2i small = exr_box(0, 0, 99, 99);
    const Imath::Box2i full = exr_box(0, 0, 16383, 16383);
    const Imath::Box2i empty = exr_box(0, 0, -1, -1);
    struct Case {
        const char* what;
        Imath::Box2i data, display;
        int channels;
        std::string refusal;  // empty: accepted
    };
    const Case cases[] = {
        {"16384 x 16384 x 4 is exactly 4096 MB", full, full, 4, ""},
        {"16385 wide", small, exr_box(0, 0, 16384, 3), 1, "EXR image too large: f.exr (16385x4). Max supported is 16384x16384."},
        {"16385 tall", small, exr_box(-5, -5, -2, 16379), 4, "EXR image too large: f.exr (4x16385). Max supported is 16384x16384."},
        {"empty display window", small, exr_box(3, 0, 2, 9), 4, "EXR has an empty display window: f.exr"},
        {"decoded size", small, full, 5, "EXR image too large: f.exr (16384x16384 needs 5120 MB; max 4096 MB decoded)."},
        {"data window beyond the scratch limit", exr_box(0, 0, 32767, 16383), small, 4,
         "EXR data window too large: f.exr (32768x16384 needs 8192 MB scratch; max 4096 MB decoded)."},
        {"widest data windows", exr_box(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), small, 1,
         "EXR data window too large: f.exr (4294967296x4294967296 needs 70368744177664 MB scratch; max 4096 MB "
         "decoded)."},
        {"data window at the scratch limit", full, small, 4, ""},
        {"empty data window", empty, small, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto checked = detail::check_exr_read_size(c.data, c.display, c.channels, "f.exr");
        if (c.refusal.empty()) {
            ASSERT_TRUE(checked.value) << error_of(checked);
            EXPECT_EQ(checked.value->first, width_of(c.display));
            EXPECT_EQ(checked.value->second, height_of(c.display));
        } else {
            EXPECT_EQ(error_of(checked), c.refusal);
        }
    }
}

TEST(ExrReading, OversizedDisplayWindowIsRefusedBeforeReading) {
    test::TempDir dir;
    const fs::path path = dir / "wide.exr";
    ExrPart part = part_of({{"R"}, {"G"}, {"B"}, {"N.X"}});
    part.display = exr_box(0, 0, 16384, 3);
    test::write_exr(path, {part});
    const std::string refusal = "EXR image too large: wide.exr (16385x4). Max supported is 16384x16384.";
    EXPECT_EQ(error_of(read_exr_image(path, "")), refusal);
    EXPECT_EQ(error_of(read_exr_image(path, "N")), refusal);
    // The loaders name their own path around the reader's reason.
    const std::string text = path.string();
    EXPECT_EQ(error_of(load_from_file_to_float(path)), "Failed to load image: " + text + " (" + refusal + ")");
    // The listing and the estimate do not decode, so they answer.
    EXPECT_TRUE(read_exr_layers(path).value);
    EXPECT_EQ(read_exr_header(path).value, std::uint64_t{(16385 * 4 + 4 * 3) * 16});
}

TEST(ExrReading, HeaderEstimateIsTheLargestPart) {
    test::TempDir dir;
    auto windows = [](Imath::Box2i display, Imath::Box2i data, std::string name = "") {
        ExrPart part = part_of({{"R"}}, std::move(name));
        part.display = display;
        part.data = data;
        return part;
    };
    struct Case {
        const char* what;
        std::vector<ExrPart> parts;
        std::uint64_t bytes;
    };
    const Case cases[] = {
        {"one part", {windows(exr_box(0, 0, 3, 2), exr_box(0, 0, 3, 2))}, (12 + 12) * 16},
        {"data window beyond display", {windows(exr_box(0, 0, 3, 2), exr_box(-1, -1, 4, 3))}, (12 + 30) * 16},
        // The parts of one file share their display window.
        {"largest of several parts",
         {windows(exr_box(0, 0, 9, 9), exr_box(0, 0, 1, 1), "a"), windows(exr_box(0, 0, 9, 9), exr_box(-1, -1, 10, 10), "b"),
          windows(exr_box(0, 0, 9, 9), exr_box(3, 3, 3, 3), "c")},
         (100 + 144) * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "estimate.exr";
        test::write_exr(path, c.parts);
        const auto estimate = read_exr_header(path);
        ASSERT_TRUE(estimate.value) << error_of(estimate);
        EXPECT_EQ(*estimate.value, c.bytes);
    }
}

TEST(ExrReading, StringAttributesComeOncePerNameInPartOrder) {
    test::TempDir dir;
    const fs::path path = dir / "strings.exr";
    ExrPart beauty = part_of({{"R"}}, "beauty");
    beauty.strings = {{"note", "first"}, {"cryptomatte/abc/name", "CryptoObject"}};
    ExrPart extra = part_of({{"R"}}, "extra");
    extra.strings = {{"note", "second"}, {"zeta", "z"}};
    test::write_exr(path, {beauty, extra});
    const auto attributes = read_exr_string_attributes(path);
    ASSERT_TRUE(attributes.value) << error_of(attributes);
    // "name" and "type" are string attributes of every part too.
    const std::vector<std::pair<std::string, std::string>> expected = {{"cryptomatte/abc/name", "CryptoObject"},
                                                                       {"name", "beauty"},
                                                                       {"note", "first"},
                                                                       {"type", "scanlineimage"},
                                                                       {"zeta", "z"}};
    EXPECT_EQ(*attributes.value, expected);
}

TEST(ExrReading, EveryOperationNamesFilesItCannotRead) {
    test::TempDir dir;
    const fs::path missing = dir / "missing.exr";
    const fs::path text = dir / "notes.exr";
    test::write_file(text, "these are no pixels");
    using Operation = std::string (*)(const fs::path&);
    const Operation operations[] = {
        [](const fs::path& p) { return error_of(read_exr_layers(p)); },
        [](const fs::path& p) { return error_of(read_exr_image(p, "")); },
        [](const fs::path& p) { return error_of(read_exr_image(p, "N")); },
        [](const fs::path& p) { return error_of(read_exr_header(p)); },
        [](const fs::path& p) { return error_of(read_exr_string_attributes(p)); },
    };
    for (const Operation& operation : operations) {
        EXPECT_EQ(operation(missing), "Cannot open EXR file: missing.exr");
        EXPECT_TRUE(starts_with(operation(text), "EXR read failed: ")) << operation(text);
    }
}

// ---- Damaged headers

constexpr const char* kDamagedPeerVariable = "QUORLANE_EXR_DAMAGED_FOLDER";

// A hand-written 85-byte file: one channel and a data window of about 2^30 x 2^30 pixels.
std::string tiny_damaged_exr() {
    std::string bytes("\x76\x2f\x31\x01\x02\x00\x00\x00", 8);
    auto add = [&](const std::string& name, const std::string& type, const std::string& value) {
        bytes += name + '\0' + type + '\0';
        bytes += std::string(4, '\0');
        test::put_le32(bytes, bytes.size() - 4, static_cast<std::int32_t>(value.size()));
        bytes += value;
    };
    add("channels", "chlist", std::string("R\0", 2) + std::string("\x01\0\0\0\0\0\0\0\x01\0\0\0\x01\0\0\0", 16) + '\0');
    std::string window(16, '\0');
    test::put_le32(window, 8, 0x3FFFFFF0);
    test::put_le32(window, 12, 0x3FFFFFF0);
    add("dataWindow", "box2i", window);
    bytes += '\0';
    return bytes;
}

// Damaged copies of small files: each claims far more than it holds.
std::vector<fs::path> write_damaged_files(const fs::path& folder) {
    const ExrPart colour = part_of({{"R"}, {"G"}, {"B"}});
    ExrPart tiled = colour;
    tiled.tile = 2;
    ExrPart annotated = colour;
    annotated.strings = {{"note", "hi"}};
    test::write_exr(folder / "colour.exr", {colour});
    test::write_exr(folder / "tiled.exr", {tiled});
    test::write_exr(folder / "annotated.exr", {annotated});
    const std::string scanlines = test::read_file(folder / "colour.exr");
    const Imath::Box2i huge = exr_box(0, 0, 0x3FFFFFF0, 0x3FFFFFF0);

    std::vector<std::pair<std::string, std::string>> files = {
        {"windows.exr", test::with_exr_box(test::with_exr_box(scanlines, "dataWindow", huge), "displayWindow", huge)},
        {"data-window.exr", test::with_exr_box(scanlines, "dataWindow", exr_box(0, -0x3FFFFFF0, 3, 0x3FFFFFF0))},
        {"tall.exr", test::with_exr_box(scanlines, "dataWindow", exr_box(0, 0, 3, 0x3FFFFFF0))},
        // Within the scratch limit, but OpenEXR would size its line buffers for 2^24 pixels.
        {"wide.exr", test::with_exr_box(scanlines, "dataWindow", exr_box(0, 0, 0xFFFFFF, 0))},
        {"tiles.exr", test::with_exr_box(test::read_file(folder / "tiled.exr"), "dataWindow", huge)},
        {"string.exr", test::with_exr_attribute_size(test::read_file(folder / "annotated.exr"), "note", "string",
                                                     0x7FFFFFF0)},
        {"tiny.exr", tiny_damaged_exr()},
    };
    std::vector<fs::path> paths;
    for (const auto& [name, bytes] : files) {
        test::write_file(folder / name, bytes);
        paths.push_back(folder / name);
    }
    return paths;
}

long max_resident_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak memory of a process only grows, so the files are read in a fresh one.
TEST(ExrReading, DamagedSizesAreRefusedWithoutLargeAllocations) {
    test::TempDir dir;
    EXPECT_EQ(tiny_damaged_exr().size(), 85u);
    write_damaged_files(dir.path());
    const auto result = test::run_process("/proc/self/exe", {"--gtest_filter=ExrReadingPeer.ReadDamagedFiles"},
                                          {std::string(kDamagedPeerVariable) + "=" + dir.path().string()});
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("[  PASSED  ] 1 test"), std::string::npos) << result.out;
}

TEST(ExrReadingPeer, ReadDamagedFiles) {
    const char* folder = std::getenv(kDamagedPeerVariable);
    if (folder == nullptr) GTEST_SKIP() << "runs only as a peer process";
    const long before = max_resident_kib();
    for (const fs::path& path : write_damaged_files(folder)) {
        SCOPED_TRACE(path.filename().string());
        const std::string refusals[] = {
            error_of(read_exr_layers(path)),        error_of(read_exr_image(path, "")),
            error_of(read_exr_image(path, "R")),    error_of(read_exr_header(path)),
            error_of(read_exr_string_attributes(path)),
        };
        for (const std::string& refusal : refusals)
            EXPECT_TRUE(starts_with(refusal, "EXR read failed: ") || starts_with(refusal, "EXR data window too large: "))
                << refusal;
        EXPECT_TRUE(starts_with(error_of(load_from_file_to_float(path)), "Failed to load image: " + path.string() + " ("));
    }
    const std::string string_refusal = error_of(read_exr_header(fs::path(folder) / "string.exr"));
    EXPECT_NE(string_refusal.find("\"note\" claims more bytes than the file holds"), std::string::npos)
        << string_refusal;
    EXPECT_LT(max_resident_kib() - before, 256 * 1024) << "KiB more at the peak";
}

// ---- Luminance and chroma

TEST(ExrReading, LuminanceChromaFilesReadBackTheirColours) {
    test::TempDir dir;
    const float colour[4] = {0.25f, 0.5f, 0.125f, 0.75f};
    struct Case {
        const char* what;
        Imath::Box2i display, data;
        bool alpha;
    };
    const Case cases[] = {
        {"Y, RY, BY", exr_box(0, 0, 7, 5), exr_box(0, 0, 7, 5), false},
        {"with alpha", exr_box(0, 0, 7, 5), exr_box(0, 0, 7, 5), true},
        // Chroma is subsampled 2 x 2, so data windows start and end on even pixels.
        {"data window inside the display", exr_box(0, 0, 9, 7), exr_box(2, 2, 7, 5), true},
        {"data window around the display", exr_box(2, 1, 7, 5), exr_box(0, 0, 9, 7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "yc.exr";
        test::write_exr_luminance_chroma(path, c.display, c.data, colour, c.alpha);
        std::vector<float> expected;
        for (int y = c.display.min.y; y <= c.display.max.y; ++y)
            for (int x = c.display.min.x; x <= c.display.max.x; ++x) {
                if (!c.data.intersects(Imath::V2i(x, y))) {
                    expected.insert(expected.end(), {0, 0, 0, 0});
                    continue;
                }
                const Imf::Rgba p = test::exr_luminance_chroma_sample(colour, x);
                expected.insert(expected.end(), {p.r, p.g, p.b, c.alpha ? float(p.a) : 1.0f});
            }
        // Half floats carry 11 bits; luminance and two chroma ratios round three times.
        EXPECT_TRUE(has_pixels(read_exr_image(path, ""), width_of(c.display), height_of(c.display), expected, 0.004f));
    }
}

}  // namespace
}  // namespace quorlane
