#include "document/presets/DestinationPreset.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorlane::destination_presets {
namespace {

LaneSpec role_lane(ChannelSet set, ChannelRole role, std::optional<float> absent = std::nullopt) {
    LaneSpec lane;
    lane.channel_set = set;
    lane.source = LaneSource::Role;
    lane.role = role;
    lane.has_absent = absent.has_value();
    lane.absent = absent.value_or(0.0f);
    return lane;
}

LaneSpec source_lane(ChannelSet set, LaneSource source, float fill = 0.0f) {
    LaneSpec lane;
    lane.channel_set = set;
    lane.source = source;
    lane.fill = fill;
    return lane;
}

FileSpec file_of(std::string channel, std::vector<LaneSpec> lanes) {
    FileSpec file;
    file.channel = std::move(channel);
    file.lanes = std::move(lanes);
    return file;
}

DestinationPreset preset_of(std::string id, std::vector<FileSpec> files) {
    DestinationPreset preset = default_preset();
    preset.id = std::move(id);
    preset.files = std::move(files);
    return preset;
}

FileSpec orm_file() {
    return file_of("ORM", {role_lane(ChannelSet::R, ChannelRole::AmbientOcclusion, 1.0f),
                           role_lane(ChannelSet::G, ChannelRole::Roughness, 0.5f),
                           role_lane(ChannelSet::B, ChannelRole::Metallic, 0.0f)});
}

TEST(DestinationPreset, DefaultsAndWords) {
    const DestinationPreset preset = default_preset();
    EXPECT_TRUE(preset.id.empty());
    EXPECT_EQ(preset.group, PresetGroup::Yours);
    EXPECT_TRUE(preset.import_candidate);
    EXPECT_EQ(preset.filename_template, "{name}_{channel}");
    EXPECT_EQ(preset.normal_convention, NormalConvention::OpenGL);
    EXPECT_EQ(preset.height_rule, HeightRule::Auto);
    const FileSpec file;
    EXPECT_TRUE(file.enabled);
    EXPECT_EQ(file.container, -1);
    EXPECT_EQ(file.depth, -1);

    EXPECT_EQ(group_label(PresetGroup::RoundTrip), "Round trip");
    EXPECT_EQ(group_label(PresetGroup::Engine), "Engine");
    EXPECT_EQ(group_label(static_cast<PresetGroup>(9)), "Yours");
    EXPECT_EQ(channel_set_name(ChannelSet::Rgb), "RGB");
    EXPECT_EQ(channel_set_name(static_cast<ChannelSet>(7)), "Gray");
    EXPECT_EQ(parse_channel_set("A"), ChannelSet::A);
    EXPECT_EQ(parse_channel_set("rgb"), std::nullopt);
    EXPECT_EQ(parse_container("auto"), -1);
    EXPECT_EQ(parse_container("exr"), 6);
    EXPECT_EQ(parse_container("PNG"), std::nullopt);
    EXPECT_EQ(parse_container("psd"), std::nullopt);
    EXPECT_TRUE(container_is_allowed(7));
    EXPECT_FALSE(container_is_allowed(8));
    EXPECT_FALSE(container_is_allowed(-1));
    EXPECT_EQ(depth_from_bits(16), 1);
    EXPECT_EQ(depth_from_bits(12), -1);
    EXPECT_TRUE(in_unit_range(0.0f));
    EXPECT_TRUE(in_unit_range(1.0f));
    EXPECT_FALSE(in_unit_range(std::nextafter(1.0f, 2.0f)));
    EXPECT_FALSE(in_unit_range(std::numeric_limits<float>::quiet_NaN()));
}

TEST(DestinationPreset, LaneLayoutsFromTheChannelSetsUsed) {
    using S = ChannelSet;
    struct Case {
        std::vector<S> sets;
        LaneLayout expected;
    };
    const Case cases[] = {
        {{S::Gray}, LaneLayout::Gray},
        {{S::Rgb}, LaneLayout::Rgb},
        {{S::A, S::Rgb}, LaneLayout::RgbAlpha},
        {{S::B, S::R, S::G}, LaneLayout::DataRgb},
        {{S::R, S::G, S::B, S::A}, LaneLayout::DataRgba},
        {{}, LaneLayout::Illegal},
        {{S::Gray, S::A}, LaneLayout::Illegal},
        {{S::R}, LaneLayout::Illegal},
        {{S::R, S::G}, LaneLayout::Illegal},
        {{S::Gray, S::R, S::G, S::B}, LaneLayout::Illegal},
        {{S::Rgb, S::R, S::G, S::B}, LaneLayout::Illegal},
        {{S::Gray, S::Gray}, LaneLayout::Illegal},
        {{S::A}, LaneLayout::Illegal},
    };
    for (const Case& c : cases) {
        FileSpec file;
        for (const S set : c.sets) file.lanes.push_back(source_lane(set, LaneSource::Unused));
        EXPECT_EQ(classify_lanes(file), c.expected) << c.sets.size();
    }
}

TEST(DestinationPreset, ValidationNamesTheFirstProblem) {
    using S = ChannelSet;
    using R = ChannelRole;
    const FileSpec base_color = file_of("BaseColor", {role_lane(S::Rgb, R::BaseColor), source_lane(S::A, LaneSource::Coverage)});
    struct Case {
        const char* what;
        DestinationPreset preset;
        std::string expected;  // empty: valid
    };
    FileSpec no_container = orm_file();
    no_container.container = 8;
    FileSpec bad_depth = orm_file();
    bad_depth.depth = 3;
    FileSpec lone_roughness = file_of("Rough", {role_lane(S::Gray, R::Roughness)});
    lone_roughness.container = 7;
    lone_roughness.depth = 2;
    const Case cases[] = {
        {"colour with coverage alpha", preset_of("mine", {base_color}), ""},
        {"packed file with fills", preset_of("user:my_set_2", {orm_file()}), ""},
        {"one-lane role without absent", preset_of("rough", {lone_roughness}), ""},
        {"upper-case id", preset_of("Mine", {base_color}),
         "A preset id must be lower case letters, digits and underscores: \"Mine\"."},
        {"bare user prefix", preset_of("user:", {base_color}),
         "A preset id must be lower case letters, digits and underscores: \"user:\"."},
        {"empty id", preset_of("", {base_color}), "A preset id must be lower case letters, digits and underscores: \"\"."},
        {"no files", preset_of("p", {}), "Preset \"p\" declares no files."},
        {"nameless file", preset_of("p", {file_of("", {role_lane(S::Rgb, R::Normal)})}),
         "Preset \"p\" has a file with no channel name."},
        {"names equal ignoring case",
         preset_of("p", {file_of("Normal", {role_lane(S::Rgb, R::Normal)}), file_of("normal", {role_lane(S::Rgb, R::Normal)})}),
         "Preset \"p\" writes two files named \"normal\"."},
        {"names equal once made safe",
         preset_of("p", {file_of("a:b", {role_lane(S::Rgb, R::Normal)}), file_of("A_B", {role_lane(S::Rgb, R::Normal)})}),
         "Preset \"p\" writes two files named \"A_B\"."},
        {"gray with alpha",
         preset_of("p", {file_of("M", {role_lane(S::Gray, R::Height), source_lane(S::A, LaneSource::Coverage)})}),
         "File \"M\" in preset \"p\" has no legal lane layout."},
        {"red and green only",
         preset_of("p", {file_of("M", {role_lane(S::R, R::Height, 0), role_lane(S::G, R::Metallic, 0)})}),
         "File \"M\" in preset \"p\" has no legal lane layout."},
        {"psd container", preset_of("p", {no_container}), "File \"ORM\" in preset \"p\" names no container."},
        {"depth 3", preset_of("p", {bad_depth}), "File \"ORM\" in preset \"p\" names no bit depth."},
        {"coverage on red",
         preset_of("p", {file_of("M", {source_lane(S::R, LaneSource::Coverage), source_lane(S::G, LaneSource::Unused),
                                       source_lane(S::B, LaneSource::Unused)})}),
         "Lane R of \"M\" in preset \"p\" cannot carry that source."},
        {"fill on RGB", preset_of("p", {file_of("M", {source_lane(S::Rgb, LaneSource::Fill, 0.5f)})}),
         "Lane RGB of \"M\" in preset \"p\" cannot carry that source."},
        {"roughness on RGB", preset_of("p", {file_of("M", {role_lane(S::Rgb, R::Roughness)})}),
         "Lane RGB of \"M\" in preset \"p\" cannot carry Roughness."},
        {"normal on gray", preset_of("p", {file_of("M", {role_lane(S::Gray, R::Normal)})}),
         "Lane Gray of \"M\" in preset \"p\" cannot carry Normal."},
        {"packed role without absent",
         preset_of("unreal", {file_of("ORM", {role_lane(S::R, R::AmbientOcclusion), role_lane(S::G, R::Roughness, 1),
                                              role_lane(S::B, R::Metallic, 0)})}),
         "Lane R of \"ORM\" in preset \"unreal\" carries a role with no declared fill."},
        {"absent above one", preset_of("p", {file_of("H", {role_lane(S::Gray, R::Height, 1.5f)})}),
         "Lane Gray of \"H\" in preset \"p\" declares a fill outside 0 to 1."},
        {"fill below zero",
         preset_of("p", {file_of("M", {source_lane(S::R, LaneSource::Fill, -0.1f), source_lane(S::G, LaneSource::Fill, 1),
                                       source_lane(S::B, LaneSource::Fill, 0)})}),
         "Lane R of \"M\" in preset \"p\" declares a constant outside 0 to 1."},
    };
    for (const Case& c : cases) {
        const Result<void, std::string> result = validate_preset(c.preset);
        if (c.expected.empty()) {
            EXPECT_TRUE(result.ok) << c.what << ": " << result.error.value_or("");
        } else {
            ASSERT_FALSE(result.ok) << c.what;
            EXPECT_EQ(*result.error, c.expected) << c.what;
        }
    }
}

TEST(DestinationPreset, SortLanesOrdersByChannelSet) {
    std::vector<LaneSpec> lanes = {source_lane(ChannelSet::A, LaneSource::Unused),
                                   role_lane(ChannelSet::Rgb, ChannelRole::BaseColor)};
    sort_lanes(lanes);
    EXPECT_EQ(lanes[0].channel_set, ChannelSet::Rgb);
    EXPECT_EQ(lanes[1].channel_set, ChannelSet::A);
}

}  // namespace
}  // namespace quorlane::destination_presets
