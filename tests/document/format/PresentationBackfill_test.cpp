#include "document/format/PresentationBackfill.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/lineage/Lineage.h"
#include "core/lineage/VersionedDigest.h"
#include "core/naming/PresentationState.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;
using lineage::AssetKind;
using lineage::SubresourceKind;

const OccurrenceOrigin kOrigin{.namespace_ = {}, .node_uuid = "n1", .output = {}};

json source_entry(const char* type, json params, const char* pin = "image") {
    return {{"id", 3},
            {"uuid", "n1"},
            {"type", type},
            {"params", std::move(params)},
            {"output_pins", json::array({{{"id", 9}, {"name", pin}, {"type", "IMAGE"}}})}};
}

std::string source_key(AssetKind kind, const std::string& locator, std::optional<std::string> exr_layer = {}) {
    const auto subresource = exr_layer ? SubresourceKind::EXR_LAYER : SubresourceKind::NONE;
    const Sha256Digest binding =
        compute_asset_binding_id(static_cast<std::uint16_t>(kind), locator, static_cast<std::uint8_t>(subresource),
                                 exr_layer.value_or(""), std::nullopt);
    return presentation_occurrence_id_source(kOrigin, binding).text;
}

// The one output port and occurrence of the block the backfill wrote.
struct Backfilled {
    std::string port;
    std::string key;
    PresentationKeyStatus status = PresentationKeyStatus::absent;
};

Backfilled backfilled(const json& entry) {
    const PresentationLoadResult loaded = parse_presentation_state(entry["params"]["_presentation_state"]);
    EXPECT_EQ(loaded.error, PresentationLoadError::ok) << loaded.message;
    EXPECT_TRUE(loaded.state.inputs.empty());
    if (loaded.state.outputs.size() != 1 || loaded.state.outputs[0].artifacts.size() != 1) {
        ADD_FAILURE() << "expected one output port with one occurrence";
        return {};
    }
    const FramePresentation& occurrence = loaded.state.outputs[0].artifacts[0];
    EXPECT_FALSE(occurrence.name.has_value());
    return {loaded.state.outputs[0].port, occurrence.key, occurrence.key_status};
}

TEST(PresentationBackfill, SourceNodesKeyTheirFirstOutputOnTheirDurableFields) {
    struct Case {
        const char* name;
        json entry;
        std::string port;
        std::string key;
        PresentationKeyStatus status;
    };
    const auto stable = PresentationKeyStatus::stable;
    const auto needs_recipe = PresentationKeyStatus::needs_persistent_recipe;
    const Case cases[] = {
        {"exr image with its layer",
         source_entry("IMAGE_IN", {{"file_path", "C:/art/a.exr"}, {"exr_layer", "beauty"}}), "output:image",
         source_key(AssetKind::OPENEXR, "C:/art/a.exr", "beauty"), stable},
        {"exr image without a layer", source_entry("IMAGE_IN", {{"file_path", "/art/a.exr"}}), "output:image",
         source_key(AssetKind::OPENEXR, "/art/a.exr", ""), stable},
        {"plain image file", source_entry("IMAGE_IN", {{"file_path", "/art/a.png"}, {"exr_layer", "beauty"}}),
         "output:image", source_key(AssetKind::IMAGE_FILE, "/art/a.png"), stable},
        {"extension compared exactly", source_entry("IMAGE_IN", {{"file_path", "/art/a.EXR"}}), "output:image",
         source_key(AssetKind::IMAGE_FILE, "/art/a.EXR"), stable},
        {"missing path counts as empty", source_entry("IMAGE_IN", json::object()), "output:image",
         source_key(AssetKind::IMAGE_FILE, ""), stable},
        {"non-string path counts as empty", source_entry("IMAGE_IN", {{"file_path", 5}}), "output:image",
         source_key(AssetKind::IMAGE_FILE, ""), stable},
        {"svg", source_entry("SVG_IMPORT", {{"file_path", "/art/logo.svg"}}, "out"), "output:out",
         source_key(AssetKind::SVG, "/art/logo.svg"), stable},
        {"folder", source_entry("IMAGE_FOLDER", {{"folder_path", "/art/frames"}}, "batch"), "output:batch",
         source_key(AssetKind::FOLDER_FRAME, "/art/frames"), needs_recipe},
        {"cryptomatte", source_entry("CRYPTOMATTE", {{"file_path", "/art/c.exr"}}), "output:image",
         source_key(AssetKind::OPENEXR, "/art/c.exr", ""), needs_recipe},
        {"generated", source_entry("CANVAS", {{"file_path", "/ignored.png"}}), "output:image",
         presentation_occurrence_id_generated(kOrigin, "").text, stable},
        {"another generating type", source_entry("UV_GRID", json::object(), "grid"), "output:grid",
         presentation_occurrence_id_generated(kOrigin, "").text, stable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json entry = c.entry;
        backfill_presentation_state(entry);
        const Backfilled written = backfilled(entry);
        EXPECT_EQ(written.port, c.port);
        EXPECT_EQ(written.key, c.key);
        EXPECT_EQ(written.key.size(), 64u);
        EXPECT_EQ(written.status, c.status);
        EXPECT_EQ(entry["params"]["_presentation_state"],
                  write_presentation_state(parse_presentation_state(entry["params"]["_presentation_state"]).state))
            << "the block is in its canonical form";
    }
}

TEST(PresentationBackfill, EntriesItCannotIdentifyOrThatHoldABlockStayAsTheyAre) {
    const json base = source_entry("IMAGE_IN", {{"file_path", "/a.png"}});
    const auto with = [&base](const char* key, json value) {
        json entry = base;
        entry[key] = std::move(value);
        return entry;
    };
    const auto without = [&base](const char* key) {
        json entry = base;
        entry.erase(key);
        return entry;
    };
    const json cases[] = {
        with("type", "BLUR"),
        with("type", "NO_SUCH_TYPE"),
        with("type", 1),
        without("type"),
        without("uuid"),
        with("uuid", ""),
        with("uuid", 7),
        without("output_pins"),
        with("output_pins", json::array()),
        with("output_pins", json::object({{"name", "image"}})),
        with("output_pins", json::array({"image"})),
        with("output_pins", json::array({{{"id", 9}}})),
        with("output_pins", json::array({{{"name", ""}}})),
        without("params"),
        with("params", json::array()),
        with("params", {{"_presentation_state", {{"schema", 99}}}}),
        with("params", {{"_presentation_state", nullptr}}),
        json::array({base}),
    };
    for (const json& entry : cases) {
        SCOPED_TRACE(entry.dump());
        json copy = entry;
        backfill_presentation_state(copy);
        EXPECT_EQ(copy, entry);
    }
}

TEST(PresentationBackfill, OnlyTheFirstOutputPinIsKeyed) {
    json entry = source_entry("SHAPE", json::object(), "shape");
    entry["output_pins"].push_back({{"id", 10}, {"name", "mask"}, {"type", "MASK"}});
    backfill_presentation_state(entry);
    EXPECT_EQ(backfilled(entry).port, "output:shape");
    const json once = entry;
    backfill_presentation_state(entry);
    EXPECT_EQ(entry, once) << "a second run keeps the block it wrote";
}

}  // namespace
}  // namespace quorlane::graph_io
