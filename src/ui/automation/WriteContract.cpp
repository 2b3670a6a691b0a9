#include "ui/automation/WriteContract.h"

#include "core/params/ParamColorRead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>

#include <nlohmann/json.hpp>

#include "document/params/ParamSpecHelpers.h"
#include "ui/automation/GradientStopModel.h"
#include "ui/automation/ParamKeyRules.h"

namespace quorlane::automation {

namespace {

using nlohmann::json;

constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

// Rounded half away from zero, saturated to the 64-bit integer range.
json rounded_integer(double value) {
    const double r = std::round(value);
    if (std::isnan(r)) return 0;
    if (r >= kTwoPow63) {
        return r < kTwoPow64 ? static_cast<std::uint64_t>(r) : std::numeric_limits<std::uint64_t>::max();
    }
    if (r < -kTwoPow63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// Truncated toward zero, saturated to the 64-bit signed range.
std::int64_t truncated_int64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= kTwoPow63) return std::numeric_limits<std::int64_t>::max();
    if (value < -kTwoPow63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

bool is_pixel_type(ParamType type) {
    return type == ParamType::PIXELS_INT || type == ParamType::PIXELS_FLOAT;
}

void append_note(json& property, const std::string& note) {
    auto it = property.find("description");
    if (it != property.end() && it->is_string()) {
        *it = it->get<std::string>() + " " + note;
    } else {
        property["description"] = note;
    }
}

std::string range_note(const ParamSpec& row) {
    switch (row.range) {
        case ParamRange::SceneReferred:
            return "In 32-bit float mode the accepted maximum lifts to " + number_text(kSceneReferredLimit) +
                   " (overbright authoring).";
        case ParamRange::SceneReferredSigned:
            return "In 32-bit float mode the accepted minimum and maximum both lift to " +
                   number_text(-kSceneReferredLimit) + " and " + number_text(kSceneReferredLimit) +
                   " (overbright authoring on either side of zero).";
        default:
            return {};
    }
}

std::string pixel_note(const ParamSpec& row, double lo, double hi) {
    const std::string key(row.key);
    return "Value in [" + number_text(lo) + ", " + number_text(hi) + "] (" +
           (row.default_unit == 1 ? "percent" : "pixel-space") + ", the range used when '" + key +
           "_unit' is omitted). Paired with '" + key + "_unit': 0 validates against the pixel range [" +
           number_text(row.min) + ", " + number_text(row.max) + "], 1 validates against the percent range [" +
           number_text(row.pct_min) + ", " + number_text(row.pct_max) + "].";
}

json json_default(const ParamSpec& row) {
    if (row.default_json.empty()) return nullptr;
    json parsed = json::parse(row.default_json, nullptr, false);
    if (parsed.is_discarded()) return std::string(row.default_json);
    return parsed;
}

void set_description(json& property, const std::string& text) {
    if (!text.empty()) property["description"] = text;
}

const std::string kNoDefaultNote =
    "This parameter has no default you can send: the node stores an internal 'unset' marker and resolves "
    "the effective value at use time. Omit the key to keep that behavior, or send one of the accepted values "
    "to pin it.";

}  // namespace

std::string number_text(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string gray_level_note(double min, double max) {
    std::string note =
        "Gray level: the output sample value, 0 is black and 1.0 is white, NOT 0-255 and not sRGB-decoded; an "
        "8-bit code c is c/255 (128 -> ~0.502). The same value in 8-bit and 32-bit documents (8-bit renders it "
        "as the nearest code); ";
    if (min < 0.0 || max > 1.0) {
        note += "values outside 0..1 (down to " + number_text(min) + ", up to " + number_text(max) +
                ") are allowed for 32-bit data such as height or masks.";
    } else {
        note += "values stay within " + number_text(min) + ".." + number_text(max) + " in every document.";
    }
    return note;
}

std::string enum_label_list(const ParamSpec& row) {
    std::string list;
    for (std::size_t i = 0; i < row.enum_labels.size(); ++i) {
        if (i > 0) list += ", ";
        list += std::to_string(i) + "=";
        if (const char* label = row.enum_labels[i]) list += label;
    }
    return list;
}

bool has_no_sendable_default(const ParamSpec& row) {
    switch (row.type) {
        case ParamType::INT:
        case ParamType::FLOAT:
        case ParamType::ENUM:
        case ParamType::COLOR_U8:
        case ParamType::SEED:
            return row.default_num < row.min || row.default_num > row.max;
        case ParamType::PIXELS_INT:
        case ParamType::PIXELS_FLOAT: {
            const double lo = row.default_unit == 1 ? row.pct_min : row.min;
            const double hi = row.default_unit == 1 ? row.pct_max : row.max;
            return row.default_num < lo || row.default_num > hi;
        }
        default:
            return false;
    }
}

double linear_color_default(ParamSpecSpan specs, std::size_t index) {
    if (index >= specs.size()) return 0.0;
    const double rounded = std::round(specs[index].default_num);
    const std::int32_t code =
        std::isnan(rounded) ? 0 : static_cast<std::int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
    if (is_alpha_component_spec(specs, index)) return code / 255.0;
    return static_cast<double>(srgb_u8_to_linear_table()[std::clamp(code, 0, 255)]);
}

void add_param_property(json& properties, ParamSpecSpan specs, std::size_t index) {
    if (index >= specs.size()) return;
    const ParamSpec& row = specs[index];
    json property = json::object();

    switch (row.type) {
        case ParamType::INT:
            property["type"] = "integer";
            property["minimum"] = row.min;
            property["maximum"] = row.max;
            property["default"] = rounded_integer(row.default_num);
            set_description(property, range_note(row));
            break;
        case ParamType::FLOAT:
            property["type"] = "number";
            property["minimum"] = row.min;
            property["maximum"] = row.max;
            property["default"] = row.default_num;
            if (detail::is_color_param_key(row.key) && row.sample_value_kind() == 1) {
                set_description(property, gray_level_note(row.min, row.max));
            } else {
                set_description(property, range_note(row));
            }
            break;
        case ParamType::BOOL:
            property["type"] = "boolean";
            property["default"] = row.default_bool != 0;
            break;
        case ParamType::ENUM: {
            property["type"] = "integer";
            property["minimum"] = row.min;
            property["maximum"] = row.max;
            json values = json::array();
            const std::int64_t first = truncated_int64(row.min);
            const std::int64_t last = truncated_int64(row.max);
            for (std::int64_t v = first; v <= last; ++v) {
                values.push_back(v);
                if (v == std::numeric_limits<std::int64_t>::max()) break;
            }
            property["enum"] = std::move(values);
            property["default"] = rounded_integer(row.default_num);
            property["description"] =
                "The wire value is the index, never the label text: " + enum_label_list(row) + ".";
            break;
        }
        case ParamType::COLOR_U8:
            property["type"] = "integer";
            property["minimum"] = row.min;
            property["maximum"] = row.max;
            property["default"] = rounded_integer(row.default_num);
            break;
        case ParamType::COLOR_F:
            property["type"] = "number";
            property["minimum"] = 0.0;
            property["maximum"] = 1.0;
            property["default"] = linear_color_default(specs, index);
            if (is_alpha_component_spec(specs, index)) {
                property["description"] =
                    "Alpha coverage in [0, 1] (c/255; 255 -> 1.0), the same in 8-bit and 32-bit modes.";
            } else {
                property["description"] =
                    "Scene-linear color channel, NOT 0-255: 1.0 is SDR white. An 8-bit sRGB value c converts via the "
                    "sRGB decode of c/255 (255 -> 1.0, 128 -> ~0.216). In 32-bit float mode values above 1.0 (up to " +
                    number_text(kSceneReferredLimit) + ") author overbright.";
            }
            break;
        case ParamType::PIXELS_INT:
        case ParamType::PIXELS_FLOAT: {
            const double lo = row.default_unit == 1 ? row.pct_min : row.min;
            const double hi = row.default_unit == 1 ? row.pct_max : row.max;
            const bool integer = row.type == ParamType::PIXELS_INT;
            property["type"] = integer ? "integer" : "number";
            property["minimum"] = lo;
            property["maximum"] = hi;
            property["default"] = integer ? rounded_integer(row.default_num) : json(row.default_num);
            property["description"] = pixel_note(row, lo, hi);
            break;
        }
        case ParamType::SEED:
            property["type"] = "integer";
            property["minimum"] = row.min;
            property["maximum"] = row.max;
            property["default"] = rounded_integer(row.default_num);
            if (row.seed_role == ParamSeedRole::RANDOMIZE) {
                property["description"] = "-1 randomizes on the next evaluation.";
            }
            break;
        case ParamType::STRING:
            property["type"] = "string";
            property["default"] = std::string(row.default_str);
            break;
        case ParamType::JSON:
            property["default"] = json_default(row);
            property["description"] = "Opaque JSON value; shape is node-specific.";
            break;
        default:
            break;
    }

    if (has_no_sendable_default(row)) {
        property.erase("default");
        append_note(property, kNoDefaultNote);
    }
    if (!row.show_when.empty()) {
        append_note(property, "Conditional: only meaningful when " + std::string(row.show_when) + ".");
    }

    const std::string key(row.key);
    properties[key] = std::move(property);

    if (is_pixel_type(row.type)) {
        properties[key + "_unit"] = json{
            {"type", "integer"},
            {"enum", json::array({0, 1})},
            {"default", row.default_unit},
            {"description", "Selects which range '" + key + "' is validated against: 0 = pixels, 1 = percent."},
        };
    }
}

json build_write_contract(ParamSpecSpan specs) {
    json properties = json::object();
    for (std::size_t i = 0; i < specs.size(); ++i) add_param_property(properties, specs, i);

    json contract = json::object();
    contract["type"] = "object";
    if (uses_gradient_stop_model(specs)) {
        add_gradient_stop_properties(properties);
        contract["description"] = gradient_stop_model_description();
    }
    contract["properties"] = std::move(properties);
    contract["additionalProperties"] = false;
    return contract;
}

json build_params_example(ParamSpecSpan specs) {
    json example = json::object();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const ParamSpec& row = specs[i];
        if (has_no_sendable_default(row)) continue;
        const std::string key(row.key);
        switch (row.type) {
            case ParamType::INT:
            case ParamType::ENUM:
            case ParamType::COLOR_U8:
            case ParamType::PIXELS_INT:
            case ParamType::SEED:
                example[key] = rounded_integer(row.default_num);
                break;
            case ParamType::FLOAT:
            case ParamType::PIXELS_FLOAT:
                example[key] = row.default_num;
                break;
            case ParamType::BOOL:
                example[key] = row.default_bool != 0;
                break;
            case ParamType::COLOR_F:
                example[key] = linear_color_default(specs, i);
                break;
            case ParamType::STRING:
                if (!row.default_str.empty()) example[key] = std::string(row.default_str);
                break;
            default:
                break;
        }
        if (is_pixel_type(row.type)) example[key + "_unit"] = row.default_unit;
    }
    return example;
}

}  // namespace quorlane::automation
