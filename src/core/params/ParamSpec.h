#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/catalog/NodeType.h"

namespace quorlane {

// Value kind of a parameter row.
enum class ParamType : std::uint8_t {
    INT = 0,
    FLOAT = 1,
    BOOL = 2,
    ENUM = 3,
    COLOR_U8 = 4,
    COLOR_F = 5,
    PIXELS_INT = 6,
    PIXELS_FLOAT = 7,
    SEED = 8,
    STRING = 9,
    JSON = 10,
};

// Kinds whose values are written and read as whole numbers.
constexpr bool is_integer_param_type(ParamType type) {
    return type == ParamType::INT || type == ParamType::ENUM || type == ParamType::COLOR_U8 ||
           type == ParamType::PIXELS_INT || type == ParamType::SEED;
}

// Numeric kinds held inside their row's range when read (COLOR_F components are not).
constexpr bool is_clamped_param_type(ParamType type) {
    return is_integer_param_type(type) || type == ParamType::FLOAT || type == ParamType::PIXELS_FLOAT;
}

// Editor of a STRING parameter.
enum class ParamStringRole : std::uint8_t { NONE = 0, MULTILINE = 1, FILE_OPEN = 2, FILE_SAVE = 3, FOLDER = 4 };

enum class ParamSeedRole : std::uint8_t { NONE = 0, RANDOMIZE = 1 };

// Ownership of a parameter value; every table row is USER.
enum class ParamPersistence : std::uint8_t { USER = 0, SYSTEM_TRANSIENT = 1, SYSTEM_PERSISTED = 2 };

// How the hard range widens in float documents.
enum class ParamRange : std::uint8_t { Bounded = 0, SceneReferred = 1, SceneReferredSigned = 2 };

enum class SliderResponse : std::uint8_t { Linear = 0, Logarithmic = 1, Power2 = 2, SymmetricPower2 = 3 };

// ParamSpec::default_policy of a key that is not stored while it holds its default.
inline constexpr std::uint8_t OmitWhenDefault = 1;

// Largest finite half-float; the lifted bound of scene-referred ranges.
inline constexpr double kSceneReferredLimit = 65504.0;

// One parameter of one node type. Rows live in static, compile-time tables; every text is a view of
// static text and is empty when the row has none.
struct ParamSpec {
    std::string_view key{};
    std::string_view display_name{};
    std::string_view section{};
    ParamType type = ParamType::INT;
    double min = 0.0;
    double max = 0.0;
    std::string_view format{};
    double pct_min = 0.0;
    double pct_max = 100.0;
    std::int32_t default_unit = 0;  // 0 pixels, 1 percent
    double default_num = 0.0;
    std::uint8_t default_bool = 0;
    std::string_view default_str{};
    std::string_view default_json{};
    std::span<const char* const> enum_labels{};  // label i names value i; entries may be null
    ParamStringRole string_role = ParamStringRole::NONE;
    std::string_view color_group{};
    std::string_view show_when{};
    std::uint8_t texture_set_alpha_lock = 0;
    ParamSeedRole seed_role = ParamSeedRole::NONE;
    ParamRange range = ParamRange::Bounded;
    double slider_min = 0.0;
    double slider_max = 0.0;
    double slider_pct_min = 0.0;
    double slider_pct_max = 0.0;
    SliderResponse slider_response = SliderResponse::Linear;
    std::uint8_t size_axis = 0;
    ParamPersistence persistence = ParamPersistence::USER;
    std::uint8_t default_policy = 0;  // write policy; OmitWhenDefault or 2 (filled in when missing)
    std::uint8_t no_default_fill = 0;
    std::uint8_t exclude_from_copy = 0;
    std::uint8_t enum_labels_conditional = 0;
    // [0] sample role, [1] unit scale, [2] value family, [3] float-document range, [4] bit-depth display.
    std::array<std::uint8_t, 5> sample_descriptor{};
    std::string_view tooltip{};
    std::string_view visibility{};
    std::string_view special_value_label{};

    // 0 none, 1 a scalar sample value such as a gray level, 2 another sample value.
    constexpr std::uint8_t sample_value_kind() const { return sample_descriptor[0]; }
    // How a sampled row's range lifts (ParamRange values).
    constexpr ParamRange sample_value_range() const { return static_cast<ParamRange>(sample_descriptor[3]); }
    // 0 follows the document, 1 always as in an 8-bit document, 2 always as in a float document.
    constexpr std::uint8_t sample_value_precision() const { return sample_descriptor[4]; }
};

using ParamSpecSpan = std::span<const ParamSpec>;

// Result of param_slider_range.
struct SliderRange {
    double min = 0.0;
    double max = 0.0;
    SliderResponse response = SliderResponse::Linear;
    bool custom = false;  // the row's soft range was taken
};

std::string_view param_type_name(ParamType type);
std::string_view string_role_name(ParamStringRole role);
std::string_view seed_role_name(ParamSeedRole role);
std::string_view persistence_name(ParamPersistence persistence);
std::string_view range_kind_name(ParamRange range);
std::string_view slider_response_name(SliderResponse response);

// First row whose key equals `key` byte for byte, or null.
const ParamSpec* find_param_spec(ParamSpecSpan rows, std::string_view key);

// Soft slider range of a row (percent range when `percent`), falling back to the hard range.
SliderRange param_slider_range(const ParamSpec& row, bool percent);

// The response to use over [min, max]: Logarithmic and SymmetricPower2 fall back to Linear where they
// do not suit the range.
SliderResponse validate_slider_response(SliderResponse response, double min, double max);

// True when the rows declare "stop_count" (INT), "s0_pos" (FLOAT) and "s1_pos" (FLOAT).
bool uses_gradient_stop_model(ParamSpecSpan rows);

// The rows of a node type in table order; empty for types without rows and values outside the catalogue.
ParamSpecSpan param_specs_for_type(NodeType type);
ParamSpecSpan param_specs_for_type(std::int32_t type);

// First row of the type whose key equals `key` byte for byte, or null.
const ParamSpec* find_param_spec(NodeType type, std::string_view key);

// The stored number of a key, else the row's default, clamped to the row's own range for the clamped
// numeric kinds (BOOL, COLOR_F, STRING and JSON rows are not clamped); 0.0 for a key without a row.
double read_param_number_for_type(const nlohmann::json& params, NodeType type, std::string_view key);
double read_param_number_for_type(const nlohmann::json& params, NodeType type, std::string key);
double read_param_number_for_type(const nlohmann::json& params, NodeType type, const char* key);

// Removes every key whose row is flagged exclude_from_copy; a non-object is left alone.
void strip_flagged_params(NodeType type, nlohmann::json& params);

}  // namespace quorlane
