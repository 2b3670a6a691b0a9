#include "document/presets/DestinationPresetJson.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorlane::destination_presets {
namespace {

using nlohmann::json;

json entry(const json& files) { return json{{"id", "p"}, {"files", files}}; }
json one_file(const json& file) { return entry(json::array({file})); }
json lanes_file(const json& lanes) { return one_file(json{{"channel", "M"}, {"lanes", lanes}}); }

TEST(DestinationPresetJson, ReadsEveryKeyOfAPreset) {
    const json value = json::parse(R"({
        "id": "unreal", "label": "Unreal Engine", "group": "Engine", "template": "T_{name}_{channel}",
        "normal_convention": "directx", "height": "unsigned", "ignored_names": ["thumb", "", 3, "preview"],
        "unknown": {"kept": "elsewhere"},
        "files": [
            {"channel": "BaseColor", "aliases": ["Albedo", "", 4], "lanes": {"A": {"coverage": true}, "RGB": {"role": "base_color"}}},
            {"channel": "ORM", "origin": "a:b", "enabled": false, "container": "png", "depth": 8,
             "lanes": {"R": {"role": "ao", "absent": 1}, "G": {"role": "roughness", "transform": "invert", "absent": 0.5},
                       "B": {"role": "metallic", "absent": 0, "transform": "none"}}},
            {"channel": "Mask?", "container": "auto", "depth": "auto", "enabled": "no",
             "lanes": {"Gray": {"unused": false, "was": {"fill": 0.25}}}}
        ]})");
    const Result<DestinationPreset, std::string> read = preset_from_json(value);
    ASSERT_TRUE(read.value) << read.error.value_or("");
    const DestinationPreset& preset = *read.value;
    EXPECT_EQ(preset.id, "unreal");
    EXPECT_EQ(preset.label, "Unreal Engine");
    EXPECT_EQ(preset.group, PresetGroup::Engine);
    EXPECT_EQ(preset.filename_template, "T_{name}_{channel}");
    EXPECT_EQ(preset.normal_convention, NormalConvention::DirectX);
    EXPECT_EQ(preset.height_rule, HeightRule::Unsigned);
    EXPECT_EQ(preset.ignored_names, (std::vector<std::string>{"thumb", "preview"}));
    ASSERT_EQ(preset.files.size(), 3u);

    const FileSpec& color = preset.files[0];
    EXPECT_EQ(color.aliases, (std::vector<std::string>{"Albedo", ""}));
    ASSERT_EQ(color.lanes.size(), 2u);
    EXPECT_EQ(color.lanes[0].channel_set, ChannelSet::Rgb);  // sorted by channel set
    EXPECT_EQ(color.lanes[0].role, ChannelRole::BaseColor);
    EXPECT_EQ(color.lanes[1].source, LaneSource::Coverage);

    const FileSpec& orm = preset.files[1];
    EXPECT_EQ(orm.origin, "a_b");
    EXPECT_FALSE(orm.enabled);
    EXPECT_EQ(orm.container, 0);
    EXPECT_EQ(orm.depth, 0);
    ASSERT_EQ(orm.lanes.size(), 3u);
    EXPECT_EQ(orm.lanes[0].channel_set, ChannelSet::R);
    EXPECT_EQ(orm.lanes[1].transform, LaneTransform::Invert);
    EXPECT_TRUE(orm.lanes[1].has_absent);
    EXPECT_FLOAT_EQ(orm.lanes[1].absent, 0.5f);
    EXPECT_EQ(orm.lanes[2].role, ChannelRole::Metallic);

    const FileSpec& mask = preset.files[2];
    EXPECT_EQ(mask.channel, "Mask_");
    EXPECT_TRUE(mask.enabled);
    EXPECT_EQ(mask.container, -1);
    EXPECT_EQ(mask.depth, -1);
    ASSERT_EQ(mask.lanes.size(), 1u);
    EXPECT_EQ(mask.lanes[0].source, LaneSource::Unused);
    ASSERT_TRUE(mask.lanes[0].was);
    EXPECT_EQ(mask.lanes[0].was->source, LaneSource::Fill);
    EXPECT_FLOAT_EQ(mask.lanes[0].was->fill, 0.25f);
}

TEST(DestinationPresetJson, DefaultsOfOptionalKeys) {
    struct Case {
        json value;
        std::string label;
        PresetGroup group;
        std::string name_template;
    };
    const json files = json::array({json{{"channel", "N"}, {"lanes", {{"RGB", {{"role", "normal"}}}}}}});
    const Case cases[] = {
        {json{{"id", "p"}, {"files", files}}, "p", PresetGroup::Yours, "{name}_{channel}"},
        {json{{"id", "p"}, {"label", ""}, {"template", ""}, {"files", files}}, "p", PresetGroup::Yours, ""},
        {json{{"id", "p"}, {"group", "engine"}, {"files", files}}, "p", PresetGroup::Yours, "{name}_{channel}"},
        {json{{"id", "p"}, {"group", 4}, {"label", "L"}, {"files", files}}, "L", PresetGroup::Yours, "{name}_{channel}"},
        {json{{"id", "p"}, {"group", "Round trip"}, {"files", files}}, "p", PresetGroup::RoundTrip, "{name}_{channel}"},
    };
    for (const Case& c : cases) {
        const auto read = preset_from_json(c.value);
        ASSERT_TRUE(read.value) << c.value.dump();
        EXPECT_EQ(read.value->label, c.label) << c.value.dump();
        EXPECT_EQ(read.value->group, c.group) << c.value.dump();
        EXPECT_EQ(read.value->filename_template, c.name_template) << c.value.dump();
    }
}

TEST(DestinationPresetJson, RefusalsNameTheFault) {
    const json normal_lanes = {{"RGB", {{"role", "normal"}}}};
    struct Case {
        json value;
        std::string expected;
    };
    const Case cases[] = {
        {json::array(), "A preset must be a JSON object."},
        {json{{"files", json::array()}}, "A preset with no id."},
        {json{{"id", ""}}, "A preset with no id."},
        {json{{"id", 5}}, "A preset with no id."},
        {json{{"id", "p"}, {"label", 1}}, "Preset \"p\" has a label that is not a name."},
        {json{{"id", "p"}, {"template", nullptr}}, "Preset \"p\" has a template that is not a string."},
        {json{{"id", "p"}, {"normal_convention", true}}, "Preset \"p\" has a normal convention that is not a name."},
        {json{{"id", "p"}, {"normal_convention", "DirectX"}}, "Preset \"p\" names no normal convention: \"DirectX\"."},
        {json{{"id", "p"}, {"height", 0}}, "Preset \"p\" has a height rule that is not a name."},
        {json{{"id", "p"}, {"height", "signed"}}, "Preset \"p\" names no height rule: \"signed\"."},
        {json{{"id", "p"}}, "Preset \"p\" declares no files."},
        {entry(json::array()), "Preset \"p\" declares no files."},
        {entry(json::object()), "Preset \"p\" declares no files."},
        {entry(json::array({"N"})), "Preset \"p\" has a file that is not an object."},
        {one_file(json{{"lanes", normal_lanes}}), "Preset \"p\" has a file with no channel name."},
        {one_file(json{{"channel", ""}, {"lanes", normal_lanes}}), "Preset \"p\" has a file with no channel name."},
        {one_file(json{{"channel", "N/x"}, {"container", 1}, {"lanes", normal_lanes}}),
         "File \"N_x\" in preset \"p\" has a container that is not a name."},
        {one_file(json{{"channel", "N"}, {"container", "PNG"}, {"lanes", normal_lanes}}),
         "File \"N\" in preset \"p\" names no container: \"PNG\"."},
        {one_file(json{{"channel", "N"}, {"depth", 16.0}, {"lanes", normal_lanes}}),
         "File \"N\" in preset \"p\" names no bit depth."},
        {one_file(json{{"channel", "N"}, {"depth", 12}, {"lanes", normal_lanes}}),
         "File \"N\" in preset \"p\" names no bit depth."},
        {one_file(json{{"channel", "N"}, {"depth", "8"}, {"lanes", normal_lanes}}),
         "File \"N\" in preset \"p\" names no bit depth."},
        {one_file(json{{"channel", "N"}, {"depth", 18446744073709551615ull}, {"lanes", normal_lanes}}),
         "File \"N\" in preset \"p\" names no bit depth."},
        {one_file(json{{"channel", "N"}}), "File \"N\" in preset \"p\" declares no lanes."},
        {one_file(json{{"channel", "N"}, {"lanes", json::object()}}), "File \"N\" in preset \"p\" declares no lanes."},
        {lanes_file(json{{"rgb", {{"role", "normal"}}}}), "File \"M\" in preset \"p\" names no lane: \"rgb\"."},
        {lanes_file(json{{"R", 1}}), "File \"M\" in preset \"p\": Lane R is not an object."},
        {lanes_file(json{{"R", {{"role", "height"}, {"fill", 1}}}}),
         "File \"M\" in preset \"p\": Lane R must declare exactly one of role, coverage, fill or unused."},
        {lanes_file(json{{"R", json::object()}}),
         "File \"M\" in preset \"p\": Lane R must declare exactly one of role, coverage, fill or unused."},
        {lanes_file(json{{"R", {{"role", 2}}}}), "File \"M\" in preset \"p\": Lane R has a role that is not a name."},
        {lanes_file(json{{"G", {{"role", "Height"}}}}), "File \"M\" in preset \"p\": Lane G names no role: \"Height\"."},
        {lanes_file(json{{"B", {{"role", "height"}, {"transform", true}}}}),
         "File \"M\" in preset \"p\": Lane B has a transform that is not a name."},
        {lanes_file(json{{"B", {{"role", "height"}, {"transform", "flip"}}}}),
         "File \"M\" in preset \"p\": Lane B names no transform: \"flip\"."},
        {lanes_file(json{{"A", {{"role", "opacity"}, {"absent", "1"}}}}),
         "File \"M\" in preset \"p\": Lane A has an absent value that is not a number."},
        {lanes_file(json{{"Gray", {{"fill", nullptr}}}}),
         "File \"M\" in preset \"p\": Lane Gray has a fill that is not a number."},
    };
    for (const Case& c : cases) {
        const auto read = preset_from_json(c.value);
        ASSERT_FALSE(read.value) << c.value.dump();
        EXPECT_EQ(*read.error, c.expected) << c.value.dump();
    }
}

TEST(DestinationPresetJson, UnusedLaneDropsAWasItCannotRead) {
    for (const json& was : {json{{"unused", true}}, json{{"role", "nothing"}}, json("fill"), json{{"fill", "x"}}}) {
        const auto read = preset_from_json(lanes_file(json{{"Gray", {{"unused", true}, {"was", was}}}}));
        ASSERT_TRUE(read.value) << was.dump();
        EXPECT_FALSE(read.value->files[0].lanes[0].was) << was.dump();
    }
}

TEST(DestinationPresetJson, WriterLeavesOutDefaultsAndReadsBackEqual) {
    const json minimal = json::parse(R"({"id": "p", "label": "P", "files": [{"channel": "N", "lanes": {"RGB": {"role": "normal"}}}]})");
    const auto read = preset_from_json(minimal);
    ASSERT_TRUE(read.value);
    EXPECT_EQ(preset_to_json(*read.value), minimal);

    const json full = json::parse(R"({
        "id": "unreal", "label": "Unreal", "group": "Engine", "template": "T_{name}_{channel}",
        "normal_convention": "directx", "height": "none", "ignored_names": ["thumb"],
        "files": [
            {"channel": "ORM", "aliases": ["MaskMap"], "origin": "Packed", "enabled": false, "container": "png", "depth": 16,
             "lanes": {"R": {"role": "ao", "absent": 1.0}, "G": {"role": "roughness", "transform": "invert", "absent": 0.5},
                       "B": {"unused": true, "was": {"fill": 0.25}}, "A": {"fill": 1.0}}},
            {"channel": "Opacity", "container": "exr", "depth": 32, "lanes": {"Gray": {"coverage": true}}},
            {"channel": "Spare", "lanes": {"Gray": {"unused": true}}}
        ]})");
    const auto full_read = preset_from_json(full);
    ASSERT_TRUE(full_read.value) << full_read.error.value_or("");
    EXPECT_EQ(preset_to_json(*full_read.value), full);

    // "coverage": false and "unused": false still select their sources; written back as true.
    const auto flags = preset_from_json(lanes_file(json{{"A", {{"coverage", false}}}, {"RGB", {{"role", "emissive"}}}}));
    ASSERT_TRUE(flags.value);
    EXPECT_EQ(preset_to_json(*flags.value)["files"][0]["lanes"]["A"], (json{{"coverage", true}}));
}

TEST(DestinationPresetJson, LaneWriterKeepsAnUnusedLanesEarlierForm) {
    LaneSpec lane;
    lane.channel_set = ChannelSet::R;
    lane.source = LaneSource::Unused;
    EXPECT_EQ(lane_to_json(lane), (json{{"unused", true}}));
    LaneSpec before;
    before.source = LaneSource::Role;
    before.role = ChannelRole::Height;
    before.transform = LaneTransform::Invert;
    lane.was = std::make_shared<const LaneSpec>(before);
    EXPECT_EQ(lane_to_json(lane), (json{{"unused", true}, {"was", {{"role", "height"}, {"transform", "invert"}}}}));
    LaneSpec unused_before;
    unused_before.source = LaneSource::Unused;
    lane.was = std::make_shared<const LaneSpec>(unused_before);
    EXPECT_EQ(lane_to_json(lane), (json{{"unused", true}}));
}

}  // namespace
}  // namespace quorlane::destination_presets
