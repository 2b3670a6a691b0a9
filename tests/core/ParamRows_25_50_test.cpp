#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ParamSpec.h"
#include "core/params/ParamRowGroups.h"

namespace quorlane {
namespace {

struct KeyCase {
    NodeType type;
    const char* keys;  // space separated, table order
};

constexpr KeyCase kKeyCases[] = {
    {NodeType::SHARPEN,
     "mode amount radius threshold sharpen_alpha de_sigma_s de_sigma_r mask_source mask_fit"},
    {NodeType::GLOW,
     "threshold radius intensity tint_r tint_g tint_b blend_mode quality preserve_brightness over_transparency "
     "expand_canvas threshold_measure mask_source mask_fit"},
    {NodeType::COLOR_BALANCE,
     "edit_map zone s_cr s_mg s_yb m_cr m_mg m_yb h_cr h_mg h_yb preserve_lum mask_source mask_fit"},
    {NodeType::GRADIENT_MAP,
     "edit_map stop_count s0_pos s0_r s0_g s0_b s0_a s1_pos s1_r s1_g s1_b s1_a source_channel keep_lightness "
     "alpha_mode interpolation rgb_blend_encoded smoothness hue_path range_start range_end wrap cycles offset "
     "mask_source mask_fit"},
    {NodeType::VIGNETTE, "amount size_pct aspect rotation softness_pct center_x center_y color_r color_g color_b"},
    {NodeType::INVERT, "edit_map invert_single invert_r invert_g invert_b invert_a mask_source mask_fit"},
    {NodeType::TRIM, "mode threshold padding"},
    {NodeType::BLUR,
     "type radius blur_alpha angle distance streak fade opacity bilateral_d sigma_color sigma_space epf_mode "
     "epf_sigma_s epf_sigma_r center_x center_y spin_angle zoom_amount edge_mode mask_source mask_fit"},
    {NodeType::HSB, "edit_map mode hue_shift saturation brightness colorize mask_source mask_fit"},
    {NodeType::DROP_SHADOW,
     "offset_x offset_y blur_radius sharpness color_r color_g color_b color_a opacity inner_shadow shadow_only "
     "expand_canvas"},
    {NodeType::MIRROR, "mode segments reflect angle center_x center_y interpolation wrap"},
    {NodeType::CROP,
     "left right top bottom crop_mode aspect_lock edges_aspect_num edges_aspect_den size_aspect_num "
     "size_aspect_den target_width target_height anchor placement_enabled placement_x_pct placement_y_pct "
     "window_edges window_scale window_repeats"},
    {NodeType::GRADIENT,
     "width height output_format type angle center_x center_y scale scale_y linear_start_x linear_start_y "
     "linear_end_x linear_end_y repeat dither interpolation rgb_blend_encoded smoothness hue_path stop_count s0_pos "
     "s0_r s0_g s0_b s0_a s1_pos s1_r s1_g s1_b s1_a edit_map output_mode blend_mode opacity mask_source mask_fit"},
    {NodeType::NOISE,
     "width height type scale offset_x offset_y stretch_x stretch_y seed invert seamless octaves lacunarity "
     "roughness voronoi_dist voronoi_return voronoi_smoothness scratch_direction scratch_spread scratch_density "
     "scratch_thickness scratch_length scratch_waviness warp_amount warp_scale warp_seed_offset transform contrast "
     "brightness output_format color_mode tint_r tint_g tint_b hue_saturation hue_value hue_base hue_range "
     "edit_map output_mode blend_mode opacity mask_source mask_fit"},
    {NodeType::PATTERN,
     "width height output_format type scale rotation offset_x offset_y ca_r ca_g ca_b ca_a ca_gray cb_r cb_g cb_b "
     "cb_a cb_gray check_softness stripe_ratio stripe_softness dot_radius dot_softness dot_stagger hex_line_width "
     "hex_softness hex_invert brick_aspect brick_offset brick_mortar brick_softness brick_invert edit_map "
     "output_mode blend_mode opacity mask_source mask_fit"},
    {NodeType::OFFSET, "offset_x offset_y wrap"},
    {NodeType::POSTERIZE, "levels per_channel levels_r levels_g levels_b dither mask_source mask_fit"},
    {NodeType::EMBOSS,
     "source angle light_matches_alpha elevation size profile profile_curve curve_interp strength mask_source "
     "mask_fit"},
    {NodeType::LOCAL_CONTRAST, "clip_limit tile_w tile_h mask_source mask_fit"},
    {NodeType::INPAINT, "source_locality mask_source"},
    {NodeType::DENOISE, "strength color_strength template_size search_size mask_source mask_fit"},
    {NodeType::CHANNEL_SHUFFLE, "red_source green_source blue_source alpha_source"},
    {NodeType::CHANNEL_SPLIT, ""},
    {NodeType::CHANNEL_MERGE,
     "r_fill_mode r_fill_value g_fill_mode g_fill_value b_fill_mode b_fill_value a_fill_mode a_fill_value "
     "mask_source"},
    {NodeType::QUANTIZE, "colors attempts dither use_palette"},
    {NodeType::ROTO,
     "width height output_mode apply_mode tool selected_shape auto_smooth overlay_mode global_invert shapes"},
};

std::vector<std::string> split_keys(const char* text) {
    std::vector<std::string> keys;
    std::istringstream in(text);
    for (std::string key; in >> key;) keys.push_back(key);
    return keys;
}

std::string type_name(NodeType type) { return std::to_string(static_cast<int>(type)); }

bool is_numeric(ParamType type) {
    switch (type) {
        case ParamType::INT:
        case ParamType::FLOAT:
        case ParamType::ENUM:
        case ParamType::COLOR_U8:
        case ParamType::COLOR_F:
        case ParamType::PIXELS_INT:
        case ParamType::PIXELS_FLOAT:
        case ParamType::SEED:
            return true;
        default:
            return false;
    }
}

// Kinds that carry a display format; ENUM and colour components are shown by their own widgets.
bool has_format(ParamType type) {
    switch (type) {
        case ParamType::INT:
        case ParamType::FLOAT:
        case ParamType::PIXELS_INT:
        case ParamType::PIXELS_FLOAT:
        case ParamType::SEED:
            return true;
        default:
            return false;
    }
}

bool is_integer_kind(ParamType type) {
    return type == ParamType::INT || type == ParamType::PIXELS_INT || type == ParamType::SEED;
}

std::optional<long> parse_int(std::string_view text) {
    long value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// The key a show_when condition names, or nothing when the text has none of the three forms.
std::optional<std::string> show_when_key(std::string_view text) {
    if (const auto in = text.find(" in ["); in != std::string_view::npos) {
        if (text.back() != ']') return std::nullopt;
        std::string_view list = text.substr(in + 5, text.size() - in - 6);
        while (true) {
            const auto comma = list.find(", ");
            if (!parse_int(list.substr(0, comma))) return std::nullopt;
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 2);
        }
        return std::string(text.substr(0, in));
    }
    for (std::string_view op : {std::string_view("=="), std::string_view("!=")}) {
        if (const auto at = text.find(op); at != std::string_view::npos) {
            if (at == 0 || !parse_int(text.substr(at + 2))) return std::nullopt;
            return std::string(text.substr(0, at));
        }
    }
    return std::nullopt;
}

void expect_same_row(const ParamSpec& actual, const ParamSpec& expected) {
    SCOPED_TRACE(std::string(expected.key));
    EXPECT_EQ(actual.key, expected.key);
    EXPECT_EQ(actual.display_name, expected.display_name);
    EXPECT_EQ(actual.section, expected.section);
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.min, expected.min);
    EXPECT_EQ(actual.max, expected.max);
    EXPECT_EQ(actual.format, expected.format);
    EXPECT_EQ(actual.pct_min, expected.pct_min);
    EXPECT_EQ(actual.pct_max, expected.pct_max);
    EXPECT_EQ(actual.default_unit, expected.default_unit);
    EXPECT_EQ(actual.default_num, expected.default_num);
    EXPECT_EQ(actual.default_bool, expected.default_bool);
    EXPECT_EQ(actual.default_str, expected.default_str);
    EXPECT_EQ(actual.default_json, expected.default_json);
    ASSERT_EQ(actual.enum_labels.size(), expected.enum_labels.size());
    for (std::size_t i = 0; i < expected.enum_labels.size(); ++i) {
        EXPECT_EQ(std::string_view(actual.enum_labels[i]), std::string_view(expected.enum_labels[i]));
    }
    EXPECT_EQ(actual.string_role, expected.string_role);
    EXPECT_EQ(actual.color_group, expected.color_group);
    EXPECT_EQ(actual.show_when, expected.show_when);
    EXPECT_EQ(actual.texture_set_alpha_lock, expected.texture_set_alpha_lock);
    EXPECT_EQ(actual.seed_role, expected.seed_role);
    EXPECT_EQ(actual.range, expected.range);
    EXPECT_EQ(actual.slider_min, expected.slider_min);
    EXPECT_EQ(actual.slider_max, expected.slider_max);
    EXPECT_EQ(actual.slider_pct_min, expected.slider_pct_min);
    EXPECT_EQ(actual.slider_pct_max, expected.slider_pct_max);
    EXPECT_EQ(actual.slider_response, expected.slider_response);
    EXPECT_EQ(actual.size_axis, expected.size_axis);
    EXPECT_EQ(actual.persistence, expected.persistence);
    EXPECT_EQ(actual.default_policy, expected.default_policy);
    EXPECT_EQ(actual.no_default_fill, expected.no_default_fill);
    EXPECT_EQ(actual.exclude_from_copy, expected.exclude_from_copy);
    EXPECT_EQ(actual.enum_labels_conditional, expected.enum_labels_conditional);
    EXPECT_EQ(actual.sample_descriptor, expected.sample_descriptor);
    EXPECT_EQ(actual.tooltip, expected.tooltip);
    EXPECT_EQ(actual.visibility, expected.visibility);
    EXPECT_EQ(actual.special_value_label, expected.special_value_label);
}

TEST(ParamRows25To50, KeysFollowTableOrderForEveryType) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(type_name(c.type));
        const std::vector<std::string> expected = split_keys(c.keys);
        const ParamSpecSpan rows = param_specs_for_type(c.type);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].key, expected[i]) << "row " << i;
    }
}

TEST(ParamRows25To50, RangeCoversSharpenToRotoAndNothingElse) {
    std::size_t total = 0;
    for (const KeyCase& c : kKeyCases) total += param_specs_for_type(c.type).size();
    EXPECT_EQ(total, 332u);
    EXPECT_TRUE(params::param_rows_25_50(static_cast<std::int32_t>(NodeType::CHANNEL_SPLIT)).empty());
    for (std::int32_t other : {-1, 0, 24, 51, 130, 131}) {
        EXPECT_TRUE(params::param_rows_25_50(other).empty()) << other;
    }
}

TEST(ParamRows25To50, TellingRowsMatchFieldByField) {
    const ParamSpec noise_seed{.key = "seed", .display_name = "Seed", .section = "Noise", .type = ParamType::SEED,
                               .min = -1, .max = 2147483647, .format = "%d", .default_num = 42,
                               .seed_role = ParamSeedRole::RANDOMIZE,
                               .tooltip = "Random seed. Same seed, same pattern. **-1** gives each node and each "
                                          "batch frame its own pattern."};
    const ParamSpec noise_tint{.key = "tint_r", .display_name = "Tint", .section = "Color Output",
                               .type = ParamType::COLOR_F, .min = 0, .max = 255, .default_num = 255,
                               .color_group = "tint", .tooltip = "Tint color (red).",
                               .visibility = "Color Output = Tint"};
    const ParamSpec roto_shapes{.key = "shapes", .display_name = "Shapes", .section = "Shapes",
                                .type = ParamType::JSON, .default_json = "[]", .exclude_from_copy = 1,
                                .tooltip = "Bezier shape list (edited via the canvas manipulator)."};
    const ParamSpec invert_alpha{.key = "invert_a", .display_name = "Invert Alpha", .section = "Color",
                                 .type = ParamType::BOOL, .default_bool = 0, .show_when = "_input_channels!=1",
                                 .texture_set_alpha_lock = 1,
                                 .tooltip = "Invert the alpha channel (255 - value). Off by default to preserve "
                                            "transparency."};
    struct Case {
        NodeType type;
        const ParamSpec* expected;
    };
    const Case cases[] = {{NodeType::NOISE, &noise_seed},
                          {NodeType::NOISE, &noise_tint},
                          {NodeType::ROTO, &roto_shapes},
                          {NodeType::INVERT, &invert_alpha}};
    for (const Case& c : cases) {
        const ParamSpec* row = find_param_spec(c.type, c.expected->key);
        ASSERT_NE(row, nullptr) << c.expected->key;
        expect_same_row(*row, *c.expected);
    }
}

TEST(ParamRows25To50, RowsKeepTheStructuralRules) {
    for (const KeyCase& c : kKeyCases) {
        const ParamSpecSpan rows = param_specs_for_type(c.type);
        std::set<std::string_view> keys;
        for (const ParamSpec& row : rows) {
            SCOPED_TRACE(type_name(c.type) + " " + std::string(row.key));
            ASSERT_FALSE(row.key.empty());
            EXPECT_NE(row.key.front(), '_');
            EXPECT_TRUE(keys.insert(row.key).second) << "duplicate key";
            EXPECT_FALSE(row.display_name.empty());
            EXPECT_FALSE(row.section.empty());
            EXPECT_FALSE(row.tooltip.empty());
            EXPECT_EQ(row.persistence, ParamPersistence::USER);
            EXPECT_LE(row.default_policy, 2);

            if (is_numeric(row.type)) {
                EXPECT_LE(row.min, row.default_num);
                EXPECT_LE(row.default_num, row.max);
            } else {
                EXPECT_EQ(row.min, 0.0);
                EXPECT_EQ(row.max, 0.0);
            }
            EXPECT_EQ(!row.format.empty(), has_format(row.type));
            if (!row.format.empty()) {
                EXPECT_EQ(row.format.front(), '%');
                const char conversion = is_integer_kind(row.type) ? 'd' : 'f';
                EXPECT_NE(row.format.find(conversion), std::string_view::npos);
            }

            EXPECT_EQ(row.type == ParamType::ENUM, !row.enum_labels.empty());
            if (row.type == ParamType::ENUM) {
                EXPECT_EQ(row.min, 0.0);
                EXPECT_EQ(row.max, static_cast<double>(row.enum_labels.size() - 1));
                EXPECT_EQ(row.default_num, static_cast<double>(static_cast<int>(row.default_num)));
                for (const char* label : row.enum_labels) EXPECT_NE(label, nullptr);
            }

            const bool colour = row.type == ParamType::COLOR_F || row.type == ParamType::COLOR_U8;
            EXPECT_EQ(colour, !row.color_group.empty());
            if (colour) {
                EXPECT_EQ(row.min, 0.0);
                EXPECT_EQ(row.max, 255.0);
                const std::string group(row.color_group);
                for (const char* suffix : {"_r", "_g", "_b"}) {
                    EXPECT_NE(find_param_spec(rows, group + suffix), nullptr) << group << suffix;
                }
                const std::string_view channel = row.key.substr(group.size());
                EXPECT_EQ(row.key.substr(0, group.size()), group);
                EXPECT_TRUE(channel == "_r" || channel == "_g" || channel == "_b" || channel == "_a") << channel;
                for (const char* suffix : {"_r", "_g", "_b", "_a"}) {
                    const ParamSpec* part = find_param_spec(rows, group + suffix);
                    if (part != nullptr) {
                        EXPECT_EQ(part->type, row.type);
                        EXPECT_EQ(part->color_group, row.color_group);
                    }
                }
            }

            EXPECT_EQ(row.type == ParamType::SEED, row.seed_role == ParamSeedRole::RANDOMIZE);
            if (row.type == ParamType::SEED) {
                EXPECT_EQ(row.min, -1.0);
                EXPECT_EQ(row.max, 2147483647.0);
                EXPECT_EQ(row.format, "%d");
            }
            if (row.type == ParamType::JSON) {
                EXPECT_TRUE(nlohmann::json::accept(row.default_json));
            }
            if (row.type != ParamType::PIXELS_INT && row.type != ParamType::PIXELS_FLOAT) {
                EXPECT_EQ(row.default_unit, 0);
            }

            if (!row.show_when.empty()) {
                const std::optional<std::string> named = show_when_key(row.show_when);
                ASSERT_TRUE(named.has_value()) << row.show_when;
                if (*named != "_input_channels") {
                    const ParamSpec* target = find_param_spec(rows, *named);
                    ASSERT_NE(target, nullptr) << row.show_when;
                    EXPECT_TRUE(target->type == ParamType::INT || target->type == ParamType::ENUM ||
                                target->type == ParamType::BOOL)
                        << row.show_when;
                }
            }

            const bool soft = row.slider_min != 0.0 || row.slider_max != 0.0;
            if (soft) {
                EXPECT_LT(row.slider_min, row.slider_max);
                EXPECT_GE(row.slider_min, row.min);
                EXPECT_LE(row.slider_max, row.max);
            }
            if (row.slider_response == SliderResponse::Logarithmic) {
                EXPECT_GT(soft ? row.slider_min : row.min, 0.0);
            }
            if (row.sample_value_kind() != 0) {
                EXPECT_EQ(row.sample_descriptor[1], 1);
                EXPECT_EQ(row.sample_descriptor[3] != 0, row.range != ParamRange::Bounded);
            }
        }
    }
}

TEST(ParamRows25To50, NumberReadsClampToTheRowRange) {
    struct Case {
        NodeType type;
        const char* key;
        nlohmann::json params;
        double expected;
    };
    const Case cases[] = {
        {NodeType::SHARPEN, "amount", {{"amount", 9.0}}, 5.0},
        {NodeType::SHARPEN, "amount", nlohmann::json::object(), 1.5},
        {NodeType::SHARPEN, "radius", {{"radius", 0.0}}, 0.1},
        {NodeType::NOISE, "seed", {{"seed", -7}}, -1.0},
        {NodeType::NOISE, "seed", nlohmann::json::object(), 42.0},
        {NodeType::NOISE, "width", {{"width", 8}}, 16.0},
        {NodeType::NOISE, "tint_r", {{"tint_r", 300}}, 300.0},  // COLOR_F is not clamped
        {NodeType::TRIM, "padding", {{"padding", 1000}}, 500.0},
        {NodeType::OFFSET, "offset_x", {{"offset_x", -99999}}, -16384.0},
        {NodeType::MIRROR, "segments", {{"segments", 1}}, 2.0},
        {NodeType::MIRROR, "mode", {{"mode", 9}}, 3.0},
        {NodeType::VIGNETTE, "aspect", nlohmann::json::object(), 1.0},
        {NodeType::BLUR, "fade", nlohmann::json::object(), 100.0},
        {NodeType::ROTO, "width", {{"width", "12"}}, 1024.0},
        {NodeType::ROTO, "selected_shape", {{"selected_shape", -5}}, -1.0},
        {NodeType::ROTO, "no_such_key", nlohmann::json::object(), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_param_number_for_type(c.params, c.type, c.key), c.expected)
            << type_name(c.type) << " " << c.key;
    }
}

TEST(ParamRows25To50, RotoCopyLeavesPerInstanceStateBehind) {
    nlohmann::json params = {{"shapes", nlohmann::json::array()}, {"tool", 2}, {"selected_shape", 3},
                             {"auto_smooth", false}, {"width", 640}};
    strip_flagged_params(NodeType::ROTO, params);
    EXPECT_EQ(params, (nlohmann::json{{"auto_smooth", false}, {"width", 640}}));
}

TEST(ParamRows25To50, GradientTypesUseTheStopModel) {
    EXPECT_TRUE(uses_gradient_stop_model(param_specs_for_type(NodeType::GRADIENT)));
    EXPECT_TRUE(uses_gradient_stop_model(param_specs_for_type(NodeType::GRADIENT_MAP)));
    EXPECT_FALSE(uses_gradient_stop_model(param_specs_for_type(NodeType::NOISE)));
}

TEST(ParamRows25To50, EmbossSizeSliderTakesItsSoftRange) {
    const ParamSpec* size = find_param_spec(NodeType::EMBOSS, "size");
    ASSERT_NE(size, nullptr);
    const SliderRange pixels = param_slider_range(*size, false);
    EXPECT_TRUE(pixels.custom);
    EXPECT_EQ(pixels.min, 0.5);
    EXPECT_EQ(pixels.max, 48.0);
    EXPECT_EQ(pixels.response, SliderResponse::Power2);
    const SliderRange percent = param_slider_range(*size, true);
    EXPECT_FALSE(percent.custom);
    EXPECT_EQ(percent.max, 100.0);
}

}  // namespace
}  // namespace quorlane
