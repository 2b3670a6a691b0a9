#include "ui/automation/GradientStopModel.h"

#include <nlohmann/json.hpp>

#include "ui/automation/ParamKeyRules.h"
#include "ui/automation/WriteContract.h"

namespace quorlane::automation {

namespace {

using nlohmann::json;

constexpr double kMidMin = 0.05;
constexpr double kMidMax = 0.95;
constexpr double kMidPlain = 0.5;

constexpr ParamSpec kStopGrayRow{
    .key = "s{i}_gray",
    .display_name = "Gray",
    .section = "Color",
    .type = ParamType::FLOAT,
    .min = -16.0,
    .max = 16.0,
    .format = "%.3f",
    .pct_min = 0.0,
    .pct_max = 100.0,
    .default_num = 0.0,
    .sample_descriptor = {1, 0, 0, static_cast<std::uint8_t>(ParamRange::Bounded), 0},
    .tooltip =
        "Gray level of this stop in Grayscale mode, from black to white. In a 32-bit document the slider "
        "runs from 0 to 1, and a typed value can go from -16 to 16.",
};

std::string injected_note() {
    return " Injected at runtime: it applies only when 'stop_count' is greater than the stop index (at most " +
           std::to_string(kGradientStopLimit) +
           " stops). No default: the stop does not exist until 'stop_count' "
           "covers it.";
}

json ranged_number(double min, double max, std::string description) {
    return json{{"type", "number"}, {"minimum", min}, {"maximum", max}, {"description", std::move(description)}};
}

}  // namespace

const ParamSpec& stop_gray_param_spec() {
    return kStopGrayRow;
}

std::string hue_path_label_list() {
    return "0=Shorter, 1=Longer, 2=Increasing, 3=Decreasing";
}

std::string gradient_stop_keys_hint() {
    return ". This node also accepts the dynamic gradient stop keys s{i}_pos, s{i}_r, s{i}_g, s{i}_b, s{i}_a, "
           "s{i}_gray and s{i}_mid for i in 0.." +
           std::to_string(kGradientStopLimit - 1) + " (stops beyond 'stop_count' are ignored), plus '" + "hue_path" +
           "' (" + hue_path_label_list() + ")";
}

std::string gradient_stop_model_description() {
    return "This node uses the gradient stop model: 'stop_count' selects how many of the s0.." +
           std::to_string(kGradientStopLimit - 1) +
           " stops are live. Stops 0 and 1 are declared parameters; stops 2 and up (plus every stop's s{i}_gray "
           "companion) are injected at runtime, so they carry no default. Set 'stop_count' and the s{i}_* keys in "
           "the same call to author a multi-stop gradient.";
}

void gradient_stop_property(json& properties, std::string_view key, int kind, int stop_index) {
    const std::string name(key);
    if (properties.contains(name)) return;
    const std::string i = std::to_string(stop_index);

    switch (kind) {
        case 0:
            properties[name] =
                ranged_number(0.0, 1.0, "Normalized position in [0, 1] of gradient stop " + i + "." + injected_note());
            break;
        case 1:
        case 2:
        case 3:
            properties[name] = ranged_number(
                0.0, 1.0,
                "Scene-linear color channel of gradient stop " + i + "." +
                    " NOT 0-255: 1.0 is SDR white. An 8-bit sRGB value c converts via the sRGB decode of c/255 "
                    "(255 -> 1.0, 128 -> ~0.216). In 32-bit float mode values above 1.0 (up to " +
                    number_text(kSceneReferredLimit) + ") author overbright." + injected_note());
            break;
        case 4:
            properties[name] = ranged_number(0.0, 1.0,
                                             "Alpha coverage in [0, 1] (c/255; 255 -> 1.0), the same in 8-bit and "
                                             "32-bit modes, for gradient stop " +
                                                 i + "." + injected_note());
            break;
        case 5: {
            const ParamSpec& gray = stop_gray_param_spec();
            properties[name] =
                ranged_number(gray.min, gray.max,
                              "Gray level of gradient stop " + i + ", used when the node's Color Mode is Grayscale. " +
                                  gray_level_note(gray.min, gray.max) + injected_note());
            break;
        }
        case 6: {
            json property = ranged_number(
                kMidMin, kMidMax,
                "Midpoint of gradient stop " + i +
                    ": where between this stop and the next one in position order their half-way mix lands, as a "
                    "fraction of the segment (" +
                    number_text(kMidMin) + " to " + number_text(kMidMax) + "). " + number_text(kMidPlain) +
                    " is the plain blend and is stored as no key. The last stop's midpoint shapes only the wrap "
                    "segment under Gradient Map's Loop. Ignored by Constant interpolation. Injected at runtime: it "
                    "applies only when 'stop_count' is greater than the stop index (at most " +
                    std::to_string(kGradientStopLimit) + " stops).");
            property["default"] = kMidPlain;
            properties[name] = std::move(property);
            break;
        }
        case 7:
            properties[name] = json{
                {"type", "integer"},
                {"minimum", 0},
                {"maximum", 3},
                {"enum", json::array({0, 1, 2, 3})},
                {"default", 0},
                {"description",
                 "Direction taken around the hue wheel between stops. The wire value is the index, "
                 "never the label text: " +
                     hue_path_label_list() +
                     ". Injected at runtime; only meaningful when 'interpolation' selects a polar "
                     "space (HSV or OKLCh)."},
            };
            break;
        default:
            break;
    }
}

void add_gradient_stop_properties(json& properties) {
    for (int i = 0; i < kGradientStopLimit; ++i) {
        for (int kind = 0; kind <= 6; ++kind) {
            gradient_stop_property(properties, detail::dynamic_list_param_key(kind, i), kind, i);
        }
    }
    gradient_stop_property(properties, "hue_path", 7, -1);
}

}  // namespace quorlane::automation
