#include "core/value/ContentHashes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <xxhash.h>

#include "core/image/ContentHashStream.h"
#include "core/image/ImageContentHash.h"
#include "core/image/ImageData.h"
#include "core/image/ImageSpillStore.h"
#include "core/image/SpillTestSupport.h"
#include "core/value/BatchData.h"
#include "core/value/PaletteData.h"
#include "core/value/ResidentSharing.h"
#include "core/value/TextureSetData.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {

// The bytes a hash is expected to digest, written out independently of ContentHashStream.
struct Expected {
    std::vector<std::uint8_t> bytes;

    Expected& byte(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Expected& le(std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Expected& u32(std::uint32_t v) { return le(v, 4); }
    Expected& u64(std::uint64_t v) { return le(v, 8); }
    Expected& text(const std::string& s) {
        u64(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Expected& place(const SheetPlace& p) {
        byte(0x5A);
        for (std::int32_t v : {p.x, p.y, p.w, p.h, p.sheet_w, p.sheet_h}) u32(static_cast<std::uint32_t>(v));
        if (p.padding != 0) byte(0x50).u32(static_cast<std::uint32_t>(p.padding));
        return *this;
    }
    std::uint64_t digest() const { return XXH3_64bits(bytes.data(), bytes.size()); }
};

std::shared_ptr<ImageData> image(int width, int height, int channels, int seed = 0) {
    return std::make_shared<ImageData>(test::patterned(width, height, channels, 8, seed));
}

SheetPlace place(std::int32_t padding) {
    SheetPlace p;
    p.x = -4;
    p.y = 8;
    p.w = 16;
    p.h = 32;
    p.sheet_w = 256;
    p.sheet_h = 128;
    p.padding = padding;
    return p;
}

TEST(ContentHashes, MixArtifactFactsFeedsTheSheetPlace) {
    const std::uint64_t hash = 0x0123456789ABCDEFull;
    ImageArtifactMeta facts;
    EXPECT_EQ(mix_artifact_facts(hash, facts), hash) << "no placement facts";
    facts.set_name("named");
    facts.swatch = {1, 2, 3};
    EXPECT_EQ(mix_artifact_facts(hash, facts), hash) << "names and colours are no placement facts";

    for (const std::int32_t padding : {0, 3}) {
        facts.trim = place(padding);
        EXPECT_EQ(mix_artifact_facts(hash, facts), Expected{}.u64(hash).place(place(padding)).digest()) << padding;
        EXPECT_EQ(mix_artifact_facts(0, facts), 0u) << "a zero hash stays zero";
    }
    const std::uint64_t padded = mix_artifact_facts(hash, facts);
    facts.trim->trim_key[0] = 9;
    facts.trim->sheet_key[5] = 7;
    EXPECT_EQ(mix_artifact_facts(hash, facts), padded) << "the trim and sheet keys are not fed";
    facts.trim->padding = 0;
    EXPECT_NE(mix_artifact_facts(hash, facts), padded);
}

TEST(ContentHashes, FrameDescriptionIsNameSwatchAndPlace) {
    BatchFrame frame;
    frame.artifact.meta.swatch = {10, 20, 30};
    {
        ContentHashStream s;
        hash_frame_description(s, frame);
        EXPECT_EQ(s.digest(), Expected{}.text("").byte(10).byte(20).byte(30).digest());
    }
    frame.artifact.meta.set_name("tile_03");
    frame.artifact.meta.trim = place(2);
    frame.artifact.image = image(2, 2, 4);  // the pixels are no part of the description
    ContentHashStream s;
    hash_frame_description(s, frame);
    EXPECT_EQ(s.digest(), Expected{}.text("tile_03").byte(10).byte(20).byte(30).place(place(2)).digest());
}

TEST(ContentHashes, PaletteHashFeedsNameCountAndSlots) {
    PaletteData palette;
    palette.palette_name = "Warm";
    palette.slots = {{"red", 255, 0, 0, 255, "uuid-1"}, {"", 10, 20, 30, 40, "uuid-2"}};
    const std::uint64_t expected = Expected{}
                                       .text("Warm")
                                       .u64(2)
                                       .text("red")
                                       .byte(255).byte(0).byte(0).byte(255)
                                       .text("")
                                       .byte(10).byte(20).byte(30).byte(40)
                                       .digest();
    EXPECT_EQ(palette_content_hash(palette), expected);

    PaletteData other_ids = palette;
    other_ids.slots[0].uuid = "elsewhere";
    EXPECT_EQ(palette_content_hash(other_ids), expected) << "slot identifiers are not content";
    PaletteData swapped = palette;
    std::swap(swapped.slots[0], swapped.slots[1]);
    EXPECT_NE(palette_content_hash(swapped), expected);
    PaletteData alpha = palette;
    alpha.slots[1].a = 41;
    EXPECT_NE(palette_content_hash(alpha), expected);

    EXPECT_EQ(palette_content_hash(PaletteData{}), Expected{}.text("").u64(0).digest());
}

TextureSetData two_map_set() {
    TextureSetData set;
    set.width = 4;
    set.height = 2;
    set.depth = 8;
    set.opacity_mode = texture_set::OpacityMode::Plane;
    set.opacity_value = 0.75f;
    set.opacity_plane = image(4, 2, 1, 5);
    set.opacity_origin = texture_set::OpacityOrigin::SeparateImage;
    TextureChannel base;
    base.role = ChannelRole::BaseColor;
    base.image = image(4, 2, 4, 1);
    TextureChannel normal;
    normal.role = ChannelRole::Normal;
    normal.normal_convention = NormalConvention::DirectX;
    normal.map_flag = 1;
    normal.image = image(4, 2, 4, 2);
    set.channels = {base, normal};
    return set;
}

TEST(ContentHashes, TextureSetHashFeedsSizeOpacityAndMaps) {
    const TextureSetData set = two_map_set();
    std::uint32_t opacity_bits = 0;
    std::memcpy(&opacity_bits, &set.opacity_value, 4);
    const std::uint64_t expected = Expected{}
                                       .u32(4).u32(2).u32(8)
                                       .u32(1).u32(0).u32(opacity_bits)
                                       .u64(image_content_hash(*set.opacity_plane))
                                       .u64(2)
                                       .u32(0).u32(0).u32(0).u64(image_content_hash(*set.channels[0].image))
                                       .u32(1).u32(2).u32(1).u64(image_content_hash(*set.channels[1].image))
                                       .digest();
    EXPECT_EQ(texture_set_content_hash(set), expected);

    TextureSetData bare;
    EXPECT_EQ(texture_set_content_hash(bare),
              Expected{}.u32(0).u32(0).u32(8).u32(0).u32(2).u32(0x3F800000u).u64(0).u64(0).digest());
}

TEST(ContentHashes, TextureSetHashFollowsContentOnly) {
    const std::uint64_t base = texture_set_content_hash(two_map_set());
    struct Case {
        const char* what;
        std::function<void(TextureSetData&)> change;
        bool changes_hash;
    };
    const Case cases[] = {
        {"width", [](TextureSetData& s) { s.width = 5; }, true},
        {"depth", [](TextureSetData& s) { s.depth = 32; }, true},
        {"opacity mode", [](TextureSetData& s) { s.opacity_mode = texture_set::OpacityMode::Constant; }, true},
        {"opacity origin", [](TextureSetData& s) { s.opacity_origin = texture_set::OpacityOrigin::None; }, true},
        {"opacity value", [](TextureSetData& s) { s.opacity_value = 0.5f; }, true},
        {"no opacity plane", [](TextureSetData& s) { s.opacity_plane.reset(); }, true},
        {"map role", [](TextureSetData& s) { s.channels[0].role = ChannelRole::Emissive; }, true},
        {"normal convention", [](TextureSetData& s) { s.channels[1].normal_convention = NormalConvention::OpenGL; }, true},
        {"no normal convention", [](TextureSetData& s) { s.channels[1].normal_convention.reset(); }, true},
        {"map flag", [](TextureSetData& s) { s.channels[1].map_flag = 0; }, true},
        {"map pixels", [](TextureSetData& s) { s.channels[0].image = image(4, 2, 4, 9); }, true},
        {"map without image", [](TextureSetData& s) { s.channels[0].image.reset(); }, true},
        {"dropped map", [](TextureSetData& s) { s.channels.pop_back(); }, true},
        {"another non-zero map flag", [](TextureSetData& s) { s.channels[1].map_flag = 7; }, false},
        {"map info", [](TextureSetData& s) { s.channels[0].map_info[3] = 1; }, false},
        {"metadata", [](TextureSetData& s) { s.meta.trim = place(0); }, false},
        {"wrapped flag", [](TextureSetData& s) { s.wrapped_from_image = true; }, false},
        {"equal pixels in a new image",
         [](TextureSetData& s) { s.channels[0].image = std::make_shared<ImageData>(*s.channels[0].image); }, false},
    };
    for (const Case& c : cases) {
        TextureSetData set = two_map_set();
        c.change(set);
        EXPECT_EQ(texture_set_content_hash(set) != base, c.changes_hash) << c.what;
    }
}

class BatchFrameHashTest : public ::testing::Test {
protected:
    void SetUp() override { store_->set_folder(dir_ / "spill"); }

    // A spill copy of a fresh image: pixels on disk only.
    std::shared_ptr<ImageData> spilled(int width, int height, int channels) {
        bool done = false;
        auto copy = spill_image_copy(image(width, height, channels, 4), *store_, &done);
        EXPECT_TRUE(done);
        return copy;
    }

    test::TempDir dir_{"quorlane_frame_hash"};
    std::shared_ptr<ImageSpillStore> store_ = ImageSpillStore::create();
};

TEST_F(BatchFrameHashTest, EachKindOfFrame) {
    BatchFrame empty;
    EXPECT_EQ(batch_frame_hash(empty), 0u);

    BatchFrame resident;
    resident.artifact.image = image(3, 3, 4);
    resident.artifact.meta.set_name("facts are not content");
    EXPECT_EQ(batch_frame_hash(resident), image_content_hash(*resident.artifact.image));

    auto set = std::make_shared<TextureSetData>(two_map_set());
    BatchFrame of_set = BatchFrame::of_texture_set(std::shared_ptr<TextureSetData>(set), ImageArtifactMeta{});
    EXPECT_EQ(batch_frame_hash(of_set), texture_set_content_hash(*set));
    of_set.artifact.image = image(3, 3, 4);
    EXPECT_EQ(batch_frame_hash(of_set), texture_set_content_hash(*set)) << "the set decides";
}

TEST_F(BatchFrameHashTest, SpilledImagesAreNotReloaded) {
    BatchFrame frame;
    frame.artifact.image = spilled(5, 3, 4);
    ASSERT_TRUE(frame.artifact.image->spill_managed);
    ASSERT_NE(frame.artifact.image->aux_a, 0u);
    EXPECT_EQ(batch_frame_hash(frame), frame.artifact.image->aux_a) << "the hash recorded at spill time";

    frame.artifact.image->aux_a = 0;
    EXPECT_EQ(batch_frame_hash(frame), Expected{}.u32(5).u32(3).u32(4).digest()) << "only the size without one";
    EXPECT_EQ(frame.artifact.image->pixel_bytes(), 0u) << "still spilled";
}

}  // namespace
}  // namespace quorlane
