#include "document/fingerprints/OutputValueFingerprints.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <variant>
#include <vector>

#include "core/image/ContentHashStream.h"
#include "core/image/ImageContentHash.h"
#include "core/image/ImageData.h"
#include "core/image/SpillTestSupport.h"
#include "core/value/BatchData.h"
#include "core/value/ContentHashes.h"
#include "core/value/PaletteData.h"
#include "core/value/TextureSetData.h"

namespace quorlane {
namespace {

std::shared_ptr<ImageData> image(int seed) {
    return std::make_shared<ImageData>(test::patterned(4, 3, 4, 8, seed));
}

SheetPlace place() {
    SheetPlace p;
    p.x = 16;
    p.w = 16;
    p.h = 16;
    p.sheet_w = 64;
    p.sheet_h = 64;
    return p;
}

BatchFrame frame(int seed, const char* name) {
    BatchFrame f;
    f.artifact.image = image(seed);
    f.artifact.meta.set_name(name);
    return f;
}

std::shared_ptr<BatchData> batch(std::vector<BatchFrame> frames) {
    auto b = std::make_shared<BatchData>();
    b->frames = std::move(frames);
    return b;
}

std::shared_ptr<TextureSetData> texture_set(int seed) {
    auto set = std::make_shared<TextureSetData>();
    set->width = 4;
    set->height = 3;
    TextureChannel base;
    base.image = image(seed);
    set->channels.push_back(base);
    return set;
}

TEST(OutputValueFingerprints, EmptyPointersOfEveryKindGiveNoValue) {
    const NodeOutputValue values[] = {ImageArtifact{}, std::shared_ptr<PaletteData>{}, std::shared_ptr<BatchData>{},
                                      std::shared_ptr<TextureSetData>{}};
    for (const NodeOutputValue& value : values) {
        EXPECT_EQ(output_value_fingerprints(value), (FingerprintPair{0, 0})) << value.index();
    }
}

TEST(OutputValueFingerprints, ImageArtifactContentAndPlacementFacts) {
    ImageArtifact artifact(image(1));
    const std::uint64_t content = image_content_hash(*artifact.image);
    EXPECT_EQ(output_value_fingerprints(NodeOutputValue{artifact}), (FingerprintPair{content, content}))
        << "without placement facts both words are the content hash";

    artifact.meta.set_name("renamed");
    EXPECT_EQ(output_value_fingerprints(NodeOutputValue{artifact}), (FingerprintPair{content, content}))
        << "a single image's name is no placement fact";

    artifact.meta.trim = place();
    const FingerprintPair placed = output_value_fingerprints(NodeOutputValue{artifact});
    EXPECT_EQ(placed.second, content);
    EXPECT_EQ(placed.first, mix_artifact_facts(content, artifact.meta));
    EXPECT_NE(placed.first, content);
}

TEST(OutputValueFingerprints, PaletteGivesItsHashTwice) {
    auto palette = std::make_shared<PaletteData>();
    palette->palette_name = "Sea";
    palette->slots.push_back({"deep", 0, 40, 90, 255, ""});
    const std::uint64_t hash = palette_content_hash(*palette);
    EXPECT_EQ(output_value_fingerprints(NodeOutputValue{palette}), (FingerprintPair{hash, hash}));
}

TEST(OutputValueFingerprints, EmptyBatchDigestsTheFrameCountZero) {
    ContentHashStream zero_count;
    zero_count.u64(0);
    const std::uint64_t expected = nonzero_digest(zero_count.digest());
    const FingerprintPair pair = output_value_fingerprints(NodeOutputValue{batch({})});
    EXPECT_EQ(pair, (FingerprintPair{expected, expected}));
    EXPECT_NE(pair.first, 0u);
}

TEST(OutputValueFingerprints, BatchStreamsDescriptionsIntoFirstOnly) {
    const std::vector<BatchFrame> frames = {frame(1, "a"), frame(2, "b")};
    ContentHashStream described;
    ContentHashStream contents;
    described.u64(2);
    contents.u64(2);
    for (const BatchFrame& f : frames) {
        hash_frame_description(described, f);
        described.u64(batch_frame_hash(f));
        contents.u64(batch_frame_hash(f));
    }
    const FingerprintPair expected{nonzero_digest(described.digest()), nonzero_digest(contents.digest())};
    EXPECT_EQ(output_value_fingerprints(NodeOutputValue{batch(frames)}), expected);

    std::vector<BatchFrame> renamed = frames;
    renamed[1].artifact.meta.set_name("c");
    const FingerprintPair after_rename = output_value_fingerprints(NodeOutputValue{batch(renamed)});
    EXPECT_EQ(after_rename.second, expected.second) << "same pixels";
    EXPECT_NE(after_rename.first, expected.first) << "another description";
}

TEST(OutputValueFingerprints, BatchFrameOrderMatters) {
    const FingerprintPair forward = output_value_fingerprints(NodeOutputValue{batch({frame(1, "a"), frame(2, "b")})});
    const FingerprintPair backward = output_value_fingerprints(NodeOutputValue{batch({frame(2, "b"), frame(1, "a")})});
    EXPECT_NE(forward.first, backward.first);
    EXPECT_NE(forward.second, backward.second);
}

TEST(OutputValueFingerprints, TextureSetContentAndItsOwnFacts) {
    auto set = texture_set(3);
    const std::uint64_t content = texture_set_content_hash(*set);
    EXPECT_EQ(output_value_fingerprints(NodeOutputValue{set}), (FingerprintPair{content, content}));

    set->meta.trim = place();
    const FingerprintPair placed = output_value_fingerprints(NodeOutputValue{set});
    EXPECT_EQ(placed.second, content);
    EXPECT_EQ(placed.first, mix_artifact_facts(content, set->meta));
    EXPECT_NE(placed.first, content);
}

TEST(OutputValueFingerprints, EqualContentsInSeparateValuesAgree) {
    const NodeOutputValue a{ImageArtifact(image(5))};
    const NodeOutputValue b{ImageArtifact(image(5))};
    EXPECT_EQ(output_value_fingerprints(a), output_value_fingerprints(b));
    const NodeOutputValue c{ImageArtifact(image(6))};
    EXPECT_NE(output_value_fingerprints(a).second, output_value_fingerprints(c).second);
}

TEST(OutputValueFingerprints, ValuelessVariantIsAProgrammingFault) {
    struct Throws {
        operator std::shared_ptr<ImageData>() const { throw std::runtime_error("no image"); }
    };
    NodeOutputValue value{std::shared_ptr<PaletteData>{}};
    EXPECT_THROW(value.emplace<0>(Throws{}), std::runtime_error);
    ASSERT_TRUE(value.valueless_by_exception());
    EXPECT_THROW(output_value_fingerprints(value), std::bad_variant_access);
}

TEST(OutputValueFingerprints, SameValueFromManyThreadsGivesOnePair) {
    const NodeOutputValue value{batch({frame(1, "a"), frame(2, "b"), frame(3, "c")})};
    const FingerprintPair expected = output_value_fingerprints(value);
    std::vector<FingerprintPair> results(8);
    std::vector<std::thread> threads;
    for (FingerprintPair& result : results) {
        threads.emplace_back([&value, &result] { result = output_value_fingerprints(value); });
    }
    for (std::thread& thread : threads) thread.join();
    for (const FingerprintPair& result : results) EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace quorlane
