#pragma once

// Key patterns of parameter values that are not plain single keys: the numbered key families of
// gradient stops and the single-number "scalar twin" of a colour (its grey level when the node
// makes grey output) or of a material constant. Colours themselves are read with
// core/params/ParamColorRead.h.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorlane {

// Fields of a gradient stop: 0 "pos", 1 "r", 2 "g", 3 "b", 4 "a", 5 "gray", 6 "mid"; 7 is the
// gradient's hue path, which has one key for all stops.
inline constexpr int kGradientStopGrayField = 5;
inline constexpr int kGradientHuePathField = 7;

// "s" + stop + "_" + field name ("s3_r"); "hue_path" for field 7 whatever the stop; an unknown
// field gives "s" + stop + "_".
std::string dynamic_list_param_key(int field, int stop);

// Which scalar twin: kinds 0..11 (see scalar_twin_param_key); `index` is the gradient stop of kind 6.
struct ScalarTwinRef {
    std::uint8_t kind = 0;
    std::int32_t index = 0;
};

// Kind 6: the grey level of a gradient stop, whose key depends on the stop.
inline constexpr std::uint8_t kScalarTwinStopGray = 6;
inline constexpr std::uint8_t kScalarTwinKindCount = 12;

// The fixed key of a kind: 0 "bg_gray", 1 "ca_gray", 2 "cb_gray", 3 "fill_gray", 4 "stroke_gray",
// 5 "color_gray", 7 "const_roughness", 8 "const_metallic", 9 "const_ao", 10 "const_height",
// 11 "const_opacity"; nothing for kind 6 and kinds above 11.
std::optional<std::string> scalar_twin_param_key(std::uint8_t kind);

// The stop grey key "s" + index + "_gray" for kind 6, else scalar_twin_param_key.
std::optional<std::string> scalar_twin_key_of(ScalarTwinRef twin);

// The twin's default, replaced by a finite number stored under its key, then clamped to the kind's
// range (-16..16 for the grey levels of kinds 0..4 and 6, 0..1 otherwise); never negative zero.
// A kind above 11 has no key and reads as 0.
double read_scalar_twin_value(const nlohmann::json& params, ScalarTwinRef twin);

}  // namespace quorlane
