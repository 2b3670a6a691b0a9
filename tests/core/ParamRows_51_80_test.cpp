#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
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
    {NodeType::MASK_PAINT,
     "width height tool brush_size brush_hardness brush_opacity overlay_mode combine_mode global_invert strokes "
     "brush_spacing brush_flow brush_jitter brush_dyn_speed_size brush_dyn_speed_size_min brush_dyn_speed_size_max "
     "mask_source"},
    {NodeType::PAINT,
     "width height tool brush_size brush_hardness brush_opacity brush_color output_mode overlay_mode strokes "
     "brush_spacing brush_flow brush_jitter brush_dyn_speed_size brush_dyn_speed_size_min brush_dyn_speed_size_max"},
    {NodeType::PALETTE_FROM_IMAGE, "colors attempts sort_by mode"},
    {NodeType::PALETTE_FROM_GRADIENT,
     "palette_name swatch_count stop_count s0_pos s0_r s0_g s0_b s0_a s1_pos s1_r s1_g s1_b s1_a interpolation "
     "smoothness hue_path name_overrides"},
    {NodeType::SVG_IMPORT,
     "file_path custom_size fit_mode watch_file width height stroke_scale override_fill fill_r fill_g fill_b "
     "override_stroke stroke_r stroke_g stroke_b fill_rule trim_start trim_end"},
    {NodeType::PIXELATE, "pixel_size mode match_input"},
    {NodeType::OUTLINE, "thickness position color_r color_g color_b color_a threshold smoothing only_outline"},
    {NodeType::DITHER, "method color_count strength grayscale use_palette seed phase_x phase_y"},
    {NodeType::CORNER_PIN,
     "tl_x tl_y tr_x tr_y bl_x bl_y br_x br_y src_tl_x src_tl_y src_tr_x src_tr_y src_bl_x src_bl_y src_br_x "
     "src_br_y interpolation output_mode blend_mode opacity"},
    {NodeType::DISPLACE, "amount_x amount_y channel midpoint interpolation wrap"},
    {NodeType::POLAR_REMAP,
     "preset mode center_x center_y fit radius rotation direction angle_axis flip_radius radial_scale amount "
     "droste_scale droste_strands droste_repeats droste_zoom droste_levels interpolation edge_mode show_grid"},
    {NodeType::SPHERIZE,
     "mode amount center_x center_y radius feather lens_edge lens_direction lens_scale lens_lock_fit wrap "
     "interpolation show_grid"},
    {NodeType::SEAMLESS_BLEND, "mode blend_width axes noise_amount noise_scale seed"},
    {NodeType::NORMAL_MAP, "edit_map source method edge_handling strength rescale_strength blur invert_y"},
    {NodeType::TEXT,
     "text font_size color_r color_g color_b color_a color_gray font_family font_weight font_path alignment "
     "v_alignment pos_x pos_y rotate line_spacing letter_spacing output_format out_w out_h edit_map output_mode "
     "blend_mode opacity hinting"},
    {NodeType::TILE, "cols rows mirror_x mirror_y mask_source"},
    {NodeType::COLOR_RANGE,
     "edit_map center_r center_g center_b center_a tolerance softness hue_weight sat_weight lum_weight feather "
     "invert"},
    {NodeType::MESH_WARP, "cols rows points interpolation output_mode blend_mode opacity"},
    {NodeType::SMART_SCALE, "target_w target_h energy_mode init_src_w init_src_h"},
    {NodeType::ARRANGE,
     "direction columns alignment gap margin fit cell_size_on cell_size extrude fill_r fill_g fill_b fill_a"},
    {NodeType::BRIGHTNESS_CONTRAST, "edit_map mode brightness contrast mask_source mask_fit"},
    {NodeType::EXPOSURE, "edit_map exposure offset gamma mask_source mask_fit"},
    {NodeType::COLOR_OVERLAY, "color_r color_g color_b opacity blend_mode mask_source mask_fit"},
    {NodeType::ROTATE_90, "rotation"},
    {NodeType::SPRITE_SHEET,
     "pack_mode columns trim trim_threshold extrude padding border_padding bg_r bg_g bg_b bg_a size_mode max_width "
     "max_height show_outlines"},
    {NodeType::MAGIC_WAND, "edit_map seeds tolerance softness expand feather mode"},
    {NodeType::BLACK_AND_WHITE, "edit_map preset reds yellows greens cyans blues magentas mask_source mask_fit"},
    {NodeType::HIGH_PASS, "mode radius preserve_alpha mask_source mask_fit"},
    {NodeType::FILM_GRAIN,
     "stock_preset intensity intensity_r intensity_g intensity_b grain_size size_r size_g size_b saturation "
     "irregularity response_shadow response_mid response_highlight seed apply_in_linear mask_source mask_fit"},
    {NodeType::HALFTONE,
     "preset mode cell_size shape angle_gray angle_r angle_g angle_b angle_c angle_m angle_y angle_k ellipse_ratio "
     "contrast gamma supersample invert paper_r paper_g paper_b paper_a ink_r ink_g ink_b ink_a mask_source "
     "mask_fit"},
};

std::vector<std::string> split_keys(const char* keys) {
    std::vector<std::string> out;
    std::istringstream in(keys);
    for (std::string key; in >> key;) out.push_back(key);
    return out;
}

std::string type_label(NodeType type) {
    return "type " + std::to_string(static_cast<int>(type));
}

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

// Kinds shown through a numeric field with a display format; choices and colour components have their own
// widgets and carry none.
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
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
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
    for (const std::string_view op : {std::string_view("=="), std::string_view("!=")}) {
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
    EXPECT_EQ(actual.enum_labels.size(), expected.enum_labels.size());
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

TEST(ParamRows51To80, KeysFollowTableOrderForEveryType) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(type_label(c.type));
        const std::vector<std::string> expected = split_keys(c.keys);
        const ParamSpecSpan rows = params::param_rows_51_80(static_cast<std::int32_t>(c.type));
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].key, expected[i]) << "row " << i;
        // The public lookup reaches the same static array.
        EXPECT_EQ(param_specs_for_type(c.type).data(), rows.data());
    }
}

TEST(ParamRows51To80, RangeCoversMaskPaintToHalftoneAndNothingElse) {
    std::size_t total = 0;
    for (const KeyCase& c : kKeyCases) total += params::param_rows_51_80(static_cast<std::int32_t>(c.type)).size();
    EXPECT_EQ(total, 334u);
    EXPECT_EQ(std::size(kKeyCases), 30u);
    for (const std::int32_t other : {-1, 0, 50, 81, 90, 130, 131, 255, 256}) {
        const ParamSpecSpan rows = params::param_rows_51_80(other);
        EXPECT_TRUE(rows.empty()) << other;
        EXPECT_EQ(rows.data(), nullptr) << other;
    }
}

TEST(ParamRows51To80, TellingRowsMatchFieldByField) {
    const ParamSpec text_pos_x{
        .key = "pos_x",
        .display_name = "Position X",
        .section = "Layout",
        .type = ParamType::PIXELS_INT,
        .min = 0,
        .max = 16384,
        .format = "%d",
        .default_unit = 1,
        .default_num = 50,
        .tooltip =
            "Horizontal anchor the text block is placed against. Defaults to percent mode at 50% (canvas "
            "center); 0% is the left edge, 100% the right. **Alignment** decides which part of the block "
            "sits on this anchor."};
    const ParamSpec exposure_offset{
        .key = "offset",
        .display_name = "Offset",
        .section = "Adjust",
        .type = ParamType::FLOAT,
        .min = -1,
        .max = 1,
        .format = "%.3f",
        .default_num = 0,
        .range = ParamRange::SceneReferred,
        .sample_descriptor = {2, 1, 0, 1, 0},
        .tooltip = "Black level shift in linear space. Positive lifts shadows, negative crushes them."};
    struct Case {
        NodeType type;
        const ParamSpec* expected;
    };
    const Case cases[] = {{NodeType::TEXT, &text_pos_x}, {NodeType::EXPOSURE, &exposure_offset}};
    for (const Case& c : cases) {
        const ParamSpec* row = find_param_spec(c.type, c.expected->key);
        ASSERT_NE(row, nullptr) << c.expected->key;
        expect_same_row(*row, *c.expected);
    }
    // pct_min/pct_max hold their row defaults on the telling rows.
    EXPECT_EQ(find_param_spec(NodeType::TEXT, "pos_x")->pct_min, 0.0);
    EXPECT_EQ(find_param_spec(NodeType::TEXT, "pos_x")->pct_max, 100.0);
}

TEST(ParamRows51To80, RowsKeepTheStructuralRules) {
    for (const KeyCase& c : kKeyCases) {
        const ParamSpecSpan rows = param_specs_for_type(c.type);
        std::set<std::string_view> keys;
        for (const ParamSpec& row : rows) {
            SCOPED_TRACE(type_label(c.type) + " " + std::string(row.key));
            ASSERT_FALSE(row.key.empty());
            EXPECT_NE(row.key.front(), '_');
            EXPECT_TRUE(keys.insert(row.key).second) << "duplicate key";
            EXPECT_FALSE(row.display_name.empty());
            EXPECT_FALSE(row.section.empty());
            EXPECT_FALSE(row.tooltip.empty());
            EXPECT_EQ(row.persistence, ParamPersistence::USER);
            EXPECT_LE(row.default_policy, 2);
            EXPECT_EQ(row.no_default_fill, 0);
            EXPECT_EQ(row.enum_labels_conditional, 0);
            EXPECT_EQ(row.texture_set_alpha_lock, 0);

            if (is_numeric(row.type)) {
                EXPECT_LE(row.min, row.default_num);
                EXPECT_LE(row.default_num, row.max);
                EXPECT_LT(row.min, row.max);
            } else {
                EXPECT_EQ(row.min, 0.0);
                EXPECT_EQ(row.max, 0.0);
                EXPECT_EQ(row.default_num, 0.0);
            }
            if (row.type != ParamType::BOOL) {
                EXPECT_EQ(row.default_bool, 0);
            }
            if (row.type != ParamType::STRING) {
                EXPECT_TRUE(row.default_str.empty());
                EXPECT_EQ(row.string_role, ParamStringRole::NONE);
            }
            if (row.type != ParamType::JSON) {
                EXPECT_TRUE(row.default_json.empty());
            }

            EXPECT_EQ(!row.format.empty(), has_format(row.type));
            if (!row.format.empty()) {
                EXPECT_EQ(row.format.front(), '%');
                EXPECT_EQ(row.format.back(), is_integer_kind(row.type) ? 'd' : 'f');
            }
            if (is_integer_kind(row.type)) {
                EXPECT_EQ(row.default_num, std::trunc(row.default_num));
            }

            EXPECT_EQ(row.type == ParamType::ENUM, !row.enum_labels.empty());
            if (row.type == ParamType::ENUM) {
                EXPECT_EQ(row.min, 0.0);
                EXPECT_EQ(row.max, static_cast<double>(row.enum_labels.size() - 1));
                EXPECT_EQ(row.default_num, std::trunc(row.default_num));
                for (const char* label : row.enum_labels) {
                    ASSERT_NE(label, nullptr);
                    EXPECT_NE(std::string_view(label), "");
                }
            }

            const bool colour = row.type == ParamType::COLOR_F || row.type == ParamType::COLOR_U8;
            if (!colour) {
                EXPECT_TRUE(row.color_group.empty());
            } else {
                EXPECT_EQ(row.min, 0.0);
                EXPECT_EQ(row.max, 255.0);
            }
            if (colour && !row.color_group.empty()) {
                const std::string group(row.color_group);
                ASSERT_EQ(row.key.substr(0, group.size()), group);
                const std::string_view channel = row.key.substr(group.size());
                EXPECT_TRUE(channel == "_r" || channel == "_g" || channel == "_b" || channel == "_a") << channel;
                for (const char* suffix : {"_r", "_g", "_b"}) {
                    const ParamSpec* part = find_param_spec(rows, group + suffix);
                    ASSERT_NE(part, nullptr) << group << suffix;
                    EXPECT_EQ(part->type, row.type);
                    EXPECT_EQ(part->color_group, row.color_group);
                }
            }

            EXPECT_EQ(row.type == ParamType::SEED, row.seed_role == ParamSeedRole::RANDOMIZE);
            if (row.type == ParamType::SEED) {
                EXPECT_EQ(row.min, -1.0);
                EXPECT_EQ(row.max, 2147483647.0);
                EXPECT_EQ(row.format, "%d");
            }
            if (row.type == ParamType::JSON) {
                EXPECT_TRUE(nlohmann::json::accept(row.default_json)) << row.default_json;
            }
            const bool pixels = row.type == ParamType::PIXELS_INT || row.type == ParamType::PIXELS_FLOAT;
            if (!pixels) {
                EXPECT_EQ(row.default_unit, 0);
                EXPECT_EQ(row.pct_min, 0.0);
                EXPECT_EQ(row.pct_max, 100.0);
            } else {
                EXPECT_TRUE(row.default_unit == 0 || row.default_unit == 1);
                EXPECT_LT(row.pct_min, row.pct_max);
            }

            if (!row.show_when.empty()) {
                const std::optional<std::string> named = show_when_key(row.show_when);
                ASSERT_TRUE(named.has_value()) << row.show_when;
                if (*named != "_input_channels") {
                    const ParamSpec* target = find_param_spec(rows, *named);
                    ASSERT_NE(target, nullptr) << row.show_when;
                    EXPECT_NE(target, &row);
                    EXPECT_TRUE(target->type == ParamType::INT || target->type == ParamType::ENUM ||
                                target->type == ParamType::BOOL)
                        << row.show_when;
                }
            }

            // A soft range, where present, is taken by the slider: it lies inside the hard range.
            if (row.slider_min != 0.0 || row.slider_max != 0.0) {
                const SliderRange slider = param_slider_range(row, false);
                EXPECT_TRUE(slider.custom);
                EXPECT_EQ(slider.min, row.slider_min);
                EXPECT_EQ(slider.max, row.slider_max);
            }
            if (row.slider_pct_min != 0.0 || row.slider_pct_max != 0.0) {
                EXPECT_TRUE(param_slider_range(row, true).custom);
            }
            // The declared response survives validation over the row's own range.
            EXPECT_EQ(validate_slider_response(row.slider_response, row.min, row.max), row.slider_response);

            const std::uint8_t role = row.sample_descriptor[0];
            if (role != 0) {
                EXPECT_TRUE(row.type == ParamType::FLOAT);
                EXPECT_EQ(row.sample_descriptor[1], 1);
                EXPECT_EQ(row.sample_descriptor[4], 0);
                EXPECT_EQ(row.sample_descriptor[3] == 1, row.range == ParamRange::SceneReferred);
            } else {
                EXPECT_EQ(row.sample_descriptor, (std::array<std::uint8_t, 5>{}));
            }
            EXPECT_LE(row.size_axis, 2);
        }
    }
}

TEST(ParamRows51To80, OutputSizePairsAreLinked) {
    struct Case {
        NodeType type;
        const char* width_key;
        const char* height_key;
    };
    const Case cases[] = {{NodeType::MASK_PAINT, "width", "height"},
                          {NodeType::PAINT, "width", "height"},
                          {NodeType::SVG_IMPORT, "width", "height"},
                          {NodeType::TEXT, "out_w", "out_h"},
                          {NodeType::SMART_SCALE, "target_w", "target_h"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(type_label(c.type));
        std::size_t linked = 0;
        for (const ParamSpec& row : param_specs_for_type(c.type)) linked += row.size_axis != 0 ? 1 : 0;
        EXPECT_EQ(linked, 2u);
        ASSERT_NE(find_param_spec(c.type, c.width_key), nullptr);
        ASSERT_NE(find_param_spec(c.type, c.height_key), nullptr);
        EXPECT_EQ(find_param_spec(c.type, c.width_key)->size_axis, 1);
        EXPECT_EQ(find_param_spec(c.type, c.height_key)->size_axis, 2);
    }
}

TEST(ParamRows51To80, ReadsClampToTheRowRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        NodeType type;
        const char* key;
        nlohmann::json params;
        double expected;
    };
    const Case cases[] = {
        {NodeType::PIXELATE, "pixel_size", nlohmann::json::object(), 8.0},
        {NodeType::PIXELATE, "pixel_size", {{"pixel_size", 1000}}, 64.0},
        {NodeType::PIXELATE, "pixel_size", {{"pixel_size", 0}}, 2.0},
        {NodeType::PIXELATE, "pixel_size", {{"pixel_size", "12"}}, 8.0},
        // COLOR_U8 components clamp, COLOR_F components do not.
        {NodeType::SVG_IMPORT, "fill_r", {{"fill_r", 300}}, 255.0},
        {NodeType::TEXT, "color_r", {{"color_r", 300}}, 300.0},
        {NodeType::TEXT, "color_r", {{"color_r", -4.5}}, -4.5},
        // The clamp uses the row's own range, never the widened float-document range.
        {NodeType::EXPOSURE, "offset", {{"offset", 5.0}}, 1.0},
        {NodeType::EXPOSURE, "offset", {{"offset", -2}}, -1.0},
        {NodeType::EXPOSURE, "gamma", {{"gamma", 0.0}}, 0.1},
        {NodeType::DITHER, "seed", {{"seed", -77}}, -1.0},
        {NodeType::DITHER, "seed", {{"seed", 4294967296.0}}, 2147483647.0},
        {NodeType::DITHER, "method", {{"method", 9}}, 6.0},
        {NodeType::FILM_GRAIN, "grain_size", {{"grain_size", 0.01}}, 0.05},
        {NodeType::DISPLACE, "amount_x", {{"amount_x", -900.0}}, -500.0},
        {NodeType::SMART_SCALE, "target_w", {{"target_w", 20000u}}, 16384.0},
        {NodeType::ARRANGE, "extrude", nlohmann::json::object(), -1.0},
        {NodeType::ARRANGE, "extrude", {{"extrude", -3}}, -1.0},
        {NodeType::TEXT, "pos_x", nlohmann::json::object(), 50.0},
        {NodeType::HALFTONE, "mask_fit", nlohmann::json::object(), 1.0},
        // Non-numeric kinds: booleans are returned unclamped, keys without a row read 0.
        {NodeType::OUTLINE, "only_outline", {{"only_outline", 7}}, 7.0},
        {NodeType::OUTLINE, "no_such_key", {{"no_such_key", 7}}, 0.0},
        {NodeType::POLAR_REMAP, "radius", nlohmann::json::array({1, 2}), 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(type_label(c.type) + " " + c.key + " " + c.params.dump());
        EXPECT_EQ(read_param_number_for_type(c.params, c.type, c.key), c.expected);
    }
    EXPECT_TRUE(
        std::isnan(read_param_number_for_type(nlohmann::json{{"strength", nan}}, NodeType::DITHER, "strength")));
}

TEST(ParamRows51To80, CopyStripsOnlyPerInstanceContent) {
    struct Case {
        NodeType type;
        nlohmann::json params;
        nlohmann::json expected;
    };
    const Case cases[] = {
        {NodeType::PAINT,
         {{"strokes", nlohmann::json::array({1})}, {"tool", 2}, {"brush_color", {0.1, 0.2, 0.3}}},
         {{"tool", 2}, {"brush_color", {0.1, 0.2, 0.3}}}},
        {NodeType::MASK_PAINT, {{"strokes", nlohmann::json::array()}, {"combine_mode", 3}}, {{"combine_mode", 3}}},
        {NodeType::MESH_WARP, {{"points", nlohmann::json::array()}, {"cols", 5}}, {{"cols", 5}}},
        {NodeType::MAGIC_WAND, {{"seeds", nlohmann::json::array()}, {"tolerance", 20.0}}, {{"tolerance", 20.0}}},
        {NodeType::TEXT, {{"text", "Hello"}, {"font_size", 12.0}}, {{"text", "Hello"}, {"font_size", 12.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(type_label(c.type));
        nlohmann::json params = c.params;
        strip_flagged_params(c.type, params);
        EXPECT_EQ(params, c.expected);
    }
    std::size_t flagged = 0;
    for (const KeyCase& c : kKeyCases) {
        for (const ParamSpec& row : param_specs_for_type(c.type)) flagged += row.exclude_from_copy;
    }
    EXPECT_EQ(flagged, 4u);
}

TEST(ParamRows51To80, SampledAndSceneReferredRowsAreTheDocumentedOnes) {
    std::vector<std::string> sampled;
    std::vector<std::string> scene_referred;
    for (const KeyCase& c : kKeyCases) {
        for (const ParamSpec& row : param_specs_for_type(c.type)) {
            const std::string name = type_label(c.type) + ":" + std::string(row.key);
            if (row.sample_value_kind() != 0) sampled.push_back(name);
            if (row.range != ParamRange::Bounded) scene_referred.push_back(name);
        }
    }
    const std::string text = type_label(NodeType::TEXT) + ":color_gray";
    const std::string offset = type_label(NodeType::EXPOSURE) + ":offset";
    EXPECT_EQ(sampled, (std::vector<std::string>{text, offset}));
    EXPECT_EQ(scene_referred, (std::vector<std::string>{offset}));
    // The exposure offset is the one signed level.
    EXPECT_EQ(find_param_spec(NodeType::EXPOSURE, "offset")->sample_value_kind(), 2);
    EXPECT_EQ(find_param_spec(NodeType::EXPOSURE, "offset")->sample_value_range(), ParamRange::SceneReferred);
    EXPECT_EQ(find_param_spec(NodeType::TEXT, "color_gray")->sample_value_kind(), 1);
    EXPECT_EQ(find_param_spec(NodeType::TEXT, "color_gray")->sample_value_range(), ParamRange::Bounded);
}

}  // namespace
}  // namespace quorlane
