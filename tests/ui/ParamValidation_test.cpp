#include "ui/automation/ParamValidation.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "ui/AutomationTestRows.h"
#include "ui/automation/GradientStopModel.h"
#include "ui/automation/WriteContract.h"

namespace quorlane::automation {
namespace {

using nlohmann::json;
using test_rows::kGradientNode;
using test_rows::kSampleNode;
using ParamsValidation = Result<json, ApiError>;

const std::string kColorFExplanation =
    " COLOR_F channels are scene-linear floats where 1.0 is white, NOT 0-255. An 8-bit sRGB value c converts via "
    "the sRGB decode of c/255 (ColorOps::srgb8_to_linear): 255 -> 1.0, 128 -> ~0.216, 217 -> ~0.694. Alpha is "
    "plain coverage c/255.";

const std::string kGrayHint =
    "A gray level is the output sample value: 0 is black and 1.0 is white, NOT 0-255 and not sRGB-decoded; an "
    "8-bit code c is c/255 (128 -> ~0.502). Values outside 0..1 are allowed for 32-bit data (height, masks).";

// The schema dump's call: 8-bit document, empty current, "params" prefix, no root.
ParamsValidation validate(ParamSpecSpan rows, const json& params, bool float_document = false,
                          const json& current = json::object()) {
    return validate_params(rows, params, current, float_document, "params");
}

std::string message_of(const ParamsValidation& result) {
    return result.error ? result.error->message : std::string("<accepted>");
}

// Every "default" the contract publishes, gathered into one object.
json published_defaults(ParamSpecSpan rows) {
    json defaults = json::object();
    const json contract = build_write_contract(rows);
    for (auto it = contract["properties"].begin(); it != contract["properties"].end(); ++it) {
        if (it->contains("default")) defaults[it.key()] = (*it)["default"];
    }
    return defaults;
}

TEST(ParamValidation, ExampleAndPublishedDefaultsAreAccepted) {
    for (ParamSpecSpan rows : {ParamSpecSpan(kSampleNode), ParamSpecSpan(kGradientNode)}) {
        const json example = build_params_example(rows);
        const ParamsValidation ex = validate(rows, example);
        EXPECT_TRUE(ex.value) << message_of(ex);

        const json defaults = published_defaults(rows);
        ASSERT_FALSE(defaults.empty());
        const ParamsValidation def = validate(rows, defaults);
        EXPECT_TRUE(def.value) << message_of(def);
    }
}

TEST(ParamValidation, AcceptedParamsAreNormalizedByKind) {
    const json params = {
        {"count", 2.0},         {"mode", 3u},   {"tint_r", 1},
        {"enabled", false},     {"label", "x"}, {"shapes", {{"any", "thing"}}},
        {"custom", "anything"}, {"seed", -1},   {"radius", 150},
        {"level", 255.0},       {"size", 20},   {"size_unit", 0},
    };
    const ParamsValidation result = validate(kSampleNode, params);
    ASSERT_TRUE(result.value) << message_of(result);
    EXPECT_EQ(result.value->dump(),
              R"({"count":2,"custom":"anything","enabled":false,"label":"x","level":255,"mode":3,"radius":150.0,)"
              R"("radius_unit":0,"seed":-1,"shapes":{"any":"thing"},"size":20,"size_unit":0,"tint_r":1.0})");
    EXPECT_FALSE(result.error);
}

TEST(ParamValidation, UnknownKeyIsRejectedWithTheValidKeyList) {
    const ParamsValidation result = validate(kSampleNode, {{"quorlane_not_a_real_param_key", 1}});
    ASSERT_FALSE(result.value);
    EXPECT_FALSE(result.value);
    EXPECT_EQ(result.status, ResultStatus::failed);
    EXPECT_EQ(result.error->code, -32024);
    EXPECT_EQ(result.error->param_path, "params.quorlane_not_a_real_param_key");
    EXPECT_EQ(result.error->message,
              "Unknown parameter 'quorlane_not_a_real_param_key'. Valid keys: count, radius, mode, tint_r, tint_g, "
              "tint_b, tint_alpha, enabled, label, file_path, shapes, seed, limit, gain, offset, bg_gray, level, "
              "size, custom.");
    EXPECT_FALSE(result.error->retryable);
    EXPECT_TRUE(result.error->allowed_values.empty());
    EXPECT_TRUE(result.error->nearest_match.empty());
}

TEST(ParamValidation, NodeWithoutRowsAcceptsAnythingUnchanged) {
    for (const json& params : {json::array({1, 2}), json("text"), json{{"_fp_state", 1}}, json()}) {
        const ParamsValidation result = validate({}, params);
        ASSERT_TRUE(result.value);
        EXPECT_EQ(*result.value, params);
    }
}

TEST(ParamValidation, NonObjectParamsAreRejectedAtThePrefix) {
    const ParamsValidation result = validate(kSampleNode, json::array());
    ASSERT_FALSE(result.value);
    EXPECT_EQ(result.error->message, "params must be an object.");
    EXPECT_EQ(result.error->param_path, "params");
    EXPECT_EQ(result.error->code, -32024);
}

TEST(ParamValidation, EmptyObjectGivesAnEmptyNormalizedObject) {
    const ParamsValidation result = validate(kSampleNode, json::object());
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->dump(), "{}");
}

TEST(ParamValidation, KeysAreCheckedInByteOrder) {
    constexpr ParamSpec rows[] = {
        {.key = "b", .type = ParamType::BOOL},
        {.key = "a", .type = ParamType::INT, .max = 5},
        {.key = "Z", .type = ParamType::INT, .max = 5},
    };
    const ParamsValidation ab = validate(rows, {{"b", "text"}, {"a", true}});
    EXPECT_EQ(ab.error->param_path, "params.a");
    const ParamsValidation upper = validate(rows, {{"a", true}, {"Z", 9}});
    EXPECT_EQ(upper.error->param_path, "params.Z");
}

TEST(ParamValidation, SystemKeysAreRefusedEvenWhenARowDeclaresThem) {
    constexpr ParamSpec rows[] = {{.key = "_fp_state", .type = ParamType::JSON}, {.key = "x", .type = ParamType::INT}};
    for (const char* key : {"_fp_state", "_anything", "_"}) {
        const ParamsValidation result = validate(rows, {{key, 1}});
        ASSERT_FALSE(result.value) << key;
        EXPECT_EQ(result.error->message, "'" + std::string(key) + "' is a system parameter and cannot be set.");
        EXPECT_EQ(result.error->param_path, "params." + std::string(key));
    }
}

TEST(ParamValidation, RejectsWrongKindsAndOutOfRangeValuesWithExactMessages) {
    struct Case {
        const char* name;
        json params;
        bool float_document;
        const char* key;
        std::string message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"bool as number", {{"enabled", 1}}, false, "enabled", "'enabled' must be a boolean (true/false)."},
        {"string as number", {{"label", 3}}, false, "label", "'label' must be a string."},
        {"number as string", {{"count", "3"}}, false, "count", "'count' must be a number."},
        {"number as bool", {{"gain", true}}, false, "gain", "'gain' must be a number."},
        {"nan", {{"gain", nan}}, false, "gain", "'gain' must be a finite number (NaN/Infinity rejected)."},
        {"infinity", {{"tint_r", -inf}}, false, "tint_r", "'tint_r' must be a finite number (NaN/Infinity rejected)."},
        {"fraction for INT", {{"count", 2.5}}, false, "count", "'count' must be an integer, got 2.5."},
        {"fraction for SEED", {{"seed", 0.25}}, false, "seed", "'seed' must be an integer, got 0.25."},
        {"INT above range", {{"count", 11}}, false, "count", "'count' = 11 is out of range: must be within [0, 10]."},
        {"INT unset marker", {{"limit", 0}}, false, "limit", "'limit' = 0 is out of range: must be within [1, 100]."},
        {"enum option",
         {{"mode", 7}},
         false,
         "mode",
         "'mode' = 7 is not a valid option index (0..3): 0=A, 1=B, 2=C, 3=D."},
        {"enum negative",
         {{"mode", -1}},
         true,
         "mode",
         "'mode' = -1 is not a valid option index (0..3): 0=A, 1=B, 2=C, 3=D."},
        {"COLOR_U8 never widens",
         {{"level", 256}},
         true,
         "level",
         "'level' = 256 is out of range: must be within [0, 255]."},
        {"SEED below -1",
         {{"seed", -2}},
         false,
         "seed",
         "'seed' = -2 is out of range: must be within [-1, 2147483647]."},
        {"scene-referred in 8-bit", {{"gain", 3}}, false, "gain", "'gain' = 3 is out of range: must be within [0, 1]."},
        {"scene-referred above 65504",
         {{"gain", 70000}},
         true,
         "gain",
         "'gain' = 70000 is out of range: must be within [0, 65504]."},
        {"signed in 8-bit",
         {{"offset", -3}},
         false,
         "offset",
         "'offset' = -3 is out of range: must be within [-1, 1]."},
        {"gray level adds the hint",
         {{"bg_gray", 20}},
         false,
         "bg_gray",
         "'bg_gray' = 20 is out of range: must be within [-16, 16]. " + kGrayHint},
        {"colour above 1 in 8-bit",
         {{"tint_r", 1.5}},
         false,
         "tint_r",
         "'tint_r' = 1.5 is out of range for a COLOR_F scene-linear color channel: valid range [0, 1] in 8-bit "
         "mode (up to 65504 in 32-bit float mode)." +
             kColorFExplanation},
        {"colour negative in float",
         {{"tint_g", -0.1}},
         true,
         "tint_g",
         "'tint_g' = -0.1 is out of range for a COLOR_F scene-linear color channel: valid range [0, 65504] in "
         "32-bit float mode." +
             kColorFExplanation},
        {"alpha above 1 in float",
         {{"tint_alpha", 1.5}},
         true,
         "tint_alpha",
         "'tint_alpha' = 1.5 is out of range for a COLOR_F alpha (coverage) channel: valid range [0, 1] in both "
         "8-bit and 32-bit modes." +
             kColorFExplanation},
        {"unit as float",
         {{"radius_unit", 1.0}},
         false,
         "radius_unit",
         "'radius_unit' (unit for 'radius') must be an integer 0 (pixels) or 1 (percent)."},
        {"unit out of set",
         {{"radius_unit", 2}},
         false,
         "radius_unit",
         "'radius_unit' (unit for 'radius') must be 0 (pixels) or 1 (percent), got 2."},
        {"negative unit",
         {{"size_unit", -1}},
         false,
         "size_unit",
         "'size_unit' (unit for 'size') must be 0 (pixels) or 1 (percent), got -1."},
        {"unit of a non-pixel row is unknown",
         {{"count_unit", 0}},
         false,
         "count_unit",
         "Unknown parameter 'count_unit'. Valid keys: count, radius, mode, tint_r, tint_g, tint_b, tint_alpha, "
         "enabled, label, file_path, shapes, seed, limit, gain, offset, bg_gray, level, size, custom."},
        {"bare _unit is unknown", {{"_unit", 0}}, false, "_unit", "'_unit' is a system parameter and cannot be set."},
        {"stop keys need the gradient model",
         {{"s2_pos", 0.5}},
         false,
         "s2_pos",
         "Unknown parameter 's2_pos'. Valid keys: count, radius, mode, tint_r, tint_g, tint_b, tint_alpha, "
         "enabled, label, file_path, shapes, seed, limit, gain, offset, bg_gray, level, size, custom."},
    };
    for (const Case& c : cases) {
        const ParamsValidation result = validate(kSampleNode, c.params, c.float_document);
        ASSERT_FALSE(result.value) << c.name;
        EXPECT_EQ(result.error->message, c.message) << c.name;
        EXPECT_EQ(result.error->param_path, "params." + std::string(c.key)) << c.name;
        EXPECT_EQ(result.error->code, static_cast<int>(ApiErrorCode::INVALID_PARAMS)) << c.name;
    }
}

TEST(ParamValidation, FloatDocumentsWidenSceneReferredRanges) {
    struct Case {
        const char* key;
        double value;
        bool accepted_8bit;
        bool accepted_float;
    };
    const Case cases[] = {
        {"gain", 3, false, true},       {"gain", 65504, false, true},  {"gain", -0.5, false, false},
        {"offset", -3, false, true},    {"offset", 3, false, true},    {"offset", -70000, false, false},
        {"count", 11, false, false},    {"tint_r", 1.5, false, true},  {"tint_alpha", 1.5, false, false},
        {"tint_b", -0.1, false, false}, {"bg_gray", 17, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validate(kSampleNode, {{c.key, c.value}}, false).value.has_value(), c.accepted_8bit)
            << c.key << " = " << c.value << " in 8-bit";
        const ParamsValidation wide = validate(kSampleNode, {{c.key, c.value}}, true);
        EXPECT_EQ(wide.value.has_value(), c.accepted_float) << c.key << " = " << c.value << " in float";
        if (wide.value) {
            EXPECT_TRUE((*wide.value)[c.key].is_number_float()) << c.key;
        }
    }
}

TEST(ParamValidation, IntegerTypesNormalizeWholeFloatsToIntegers) {
    const ParamsValidation result = validate(kSampleNode, {{"count", 2.0}, {"seed", 2147483647.0}});
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->dump(), R"({"count":2,"seed":2147483647})");
}

TEST(ParamValidation, PixelUnitComesFromParamsThenCurrentThenTheRowDefault) {
    const std::string percent_error =
        "'radius' = 150 is out of range for the active unit (percent): must be within [0, 100]. Pixel range [0, "
        "500], percent range [0, 100]. Set \"radius_unit\": 0 for pixels.";

    const ParamsValidation alone = validate(kSampleNode, {{"radius", 150}});
    ASSERT_TRUE(alone.value);
    EXPECT_EQ(alone.value->dump(), R"({"radius":150.0,"radius_unit":0})");

    const ParamsValidation with_unit = validate(kSampleNode, {{"radius", 150}, {"radius_unit", 1}});
    ASSERT_FALSE(with_unit.value);
    EXPECT_EQ(with_unit.error->message, percent_error);

    const ParamsValidation from_current = validate(kSampleNode, {{"radius", 150}}, false, {{"radius_unit", 1}});
    ASSERT_FALSE(from_current.value);
    EXPECT_EQ(from_current.error->message, percent_error);

    const ParamsValidation current_ok = validate(kSampleNode, {{"radius", 50}}, false, {{"radius_unit", 1}});
    ASSERT_TRUE(current_ok.value);
    EXPECT_EQ(current_ok.value->dump(), R"({"radius":50.0})") << "a unit taken from current is not added";

    // A float companion in current is ignored, so the row default (pixels) applies and is added.
    const ParamsValidation float_current = validate(kSampleNode, {{"radius", 150}}, false, {{"radius_unit", 1.0}});
    ASSERT_TRUE(float_current.value);
    EXPECT_EQ(float_current.value->dump(), R"({"radius":150.0,"radius_unit":0})");

    const ParamsValidation pixels_error = validate(kSampleNode, {{"size", 200}});
    ASSERT_FALSE(pixels_error.value);
    EXPECT_EQ(pixels_error.error->message,
              "'size' = 200 is out of range for the active unit (percent): must be within [1, 100]. Pixel range [1, "
              "4096], percent range [1, 100]. Set \"size_unit\": 0 for pixels.");
    const ParamsValidation to_pixels = validate(kSampleNode, {{"size", 5000}, {"size_unit", 0}});
    ASSERT_FALSE(to_pixels.value);
    EXPECT_EQ(to_pixels.error->message,
              "'size' = 5000 is out of range for the active unit (pixels): must be within [1, 4096]. Pixel range "
              "[1, 4096], percent range [1, 100]. Set \"size_unit\": 1 for percent.");
}

TEST(ParamValidation, GradientStopKeysFollowTheModelRules) {
    const std::string hint = gradient_stop_keys_hint();
    struct Case {
        const char* key;
        json value;
        std::string message;  // empty when accepted
        const char* normalized;
    };
    const Case cases[] = {
        {"hue_path", -1,
         "'hue_path' = -1 is not a valid option index (0..3): 0=Shorter, 1=Longer, 2=Increasing, "
         "3=Decreasing.",
         ""},
        {"hue_path", 1.0, "'hue_path' must be an integer option index (0..3).", ""},
        {"hue_path", 3u, "", R"({"hue_path":3})"},
        {"s3_mid", 0.5, "", R"({"s3_mid":null})"},
        {"s3_mid", 0.25, "", R"({"s3_mid":0.25})"},
        {"s3_mid", 0.02,
         "'s3_mid' = 0.02 is out of range: must be within [0.05, 0.95] (0.5 is the plain blend "
         "and leaves no key).",
         ""},
        {"s7_gray", 20, "'s7_gray' = 20 is out of range: must be within [-16, 16]. " + kGrayHint, ""},
        {"s7_gray", -16, "", R"({"s7_gray":-16.0})"},
        {"s2_r", 1.5,
         "'s2_r' = 1.5 is out of range for a COLOR_F scene-linear color channel: valid range [0, 1] "
         "in 8-bit mode (up to 65504 in 32-bit float mode)." +
             kColorFExplanation,
         ""},
        {"s2_a", -0.5,
         "'s2_a' = -0.5 is out of range for a COLOR_F alpha (coverage) channel: valid range [0, 1] "
         "in both 8-bit and 32-bit modes." +
             kColorFExplanation,
         ""},
        {"s4_pos", 1.5, "'s4_pos' = 1.5 is out of range: must be within [0, 1].", ""},
        {"s4_pos", "0.5", "'s4_pos' must be a number.", ""},
        {"s5_pos", 0.3, "", R"({"s5_pos":0.3})"},
        {"s8_pos", 0.3, "Unknown parameter 's8_pos'. Valid keys: stop_count, s0_pos, s1_pos" + hint + ".", ""},
        {"s07_pos", 0.3, "Unknown parameter 's07_pos'. Valid keys: stop_count, s0_pos, s1_pos" + hint + ".", ""},
        {"s0_pos", 2, "'s0_pos' = 2 is out of range: must be within [0, 1].", ""},
    };
    for (const Case& c : cases) {
        const ParamsValidation result = validate(kGradientNode, {{"stop_count", 2}, {c.key, c.value}});
        if (c.message.empty()) {
            ASSERT_TRUE(result.value) << c.key << ": " << message_of(result);
            json expected = json::parse(c.normalized);
            expected["stop_count"] = 2;
            EXPECT_EQ(result.value->dump(), expected.dump()) << c.key;
        } else {
            ASSERT_FALSE(result.value) << c.key;
            EXPECT_EQ(result.error->message, c.message) << c.key;
            EXPECT_EQ(result.error->param_path, "params." + std::string(c.key));
        }
    }
}

TEST(ParamValidation, StopColoursWidenInFloatDocumentsButGrayDoesNot) {
    EXPECT_TRUE(validate(kGradientNode, {{"s6_b", 40.0}}, true).value);
    EXPECT_FALSE(validate(kGradientNode, {{"s6_a", 1.5}}, true).value);
    EXPECT_FALSE(validate(kGradientNode, {{"s6_gray", 17}}, true).value);
}

TEST(ParamValidation, StopPositionsFollowTheDeclaredSecondPositionRange) {
    constexpr ParamSpec rows[] = {
        {.key = "stop_count", .type = ParamType::INT, .min = 2, .max = 8},
        {.key = "s0_pos", .type = ParamType::FLOAT, .min = 0, .max = 1},
        {.key = "s1_pos", .type = ParamType::FLOAT, .min = 2, .max = -2},
    };
    EXPECT_TRUE(validate(rows, {{"s3_pos", -1.5}}).value);
    const ParamsValidation result = validate(rows, {{"s3_pos", 3}});
    ASSERT_FALSE(result.value);
    EXPECT_EQ(result.error->message, "'s3_pos' = 3 is out of range: must be within [-2, 2].");
}

TEST(ParamValidation, KeyListStopsAfterFortyKeys) {
    static const std::array<std::string, 45> names = [] {
        std::array<std::string, 45> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = "k" + std::to_string(i);
        return n;
    }();
    std::vector<ParamSpec> rows;
    std::string expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        rows.push_back({.key = names[i], .type = ParamType::BOOL});
        if (i < 40) expected += (i ? ", " : "") + names[i];
    }
    EXPECT_EQ(valid_key_list(rows), expected + ", \u2026");
    EXPECT_EQ(valid_key_list(ParamSpecSpan(rows).first(40)), expected);
    EXPECT_EQ(validate(rows, {{"zz", true}}).error->message,
              "Unknown parameter 'zz'. Valid keys: " + expected + ", \u2026.");
}

TEST(ParamValidation, PathStringsStayAsSentWithoutARoot) {
    const ParamsValidation result = validate(kSampleNode, {{"file_path", "../../etc/passwd"}});
    ASSERT_TRUE(result.value);
    EXPECT_EQ((*result.value)["file_path"], "../../etc/passwd");
}

// Accepts existing regular files directly inside the root; refuses everything else.
std::variant<ResolvedParamPath, ApiError> resolve_in_root(const std::filesystem::path& root, std::string_view text,
                                                          const std::filesystem::path& base, std::int32_t mode,
                                                          const std::string& param_path) {
    const std::filesystem::path anchor = base.empty() ? root : base.parent_path();
    const std::filesystem::path requested = (anchor / std::filesystem::path(text)).lexically_normal();
    if (requested.parent_path() != root || !std::filesystem::is_regular_file(requested)) {
        ApiError error(ApiErrorCode::PATH_OUT_OF_ROOT, "The path resolves outside the MCP read/write root.");
        error.param_path = param_path;
        return error;
    }
    return ResolvedParamPath{requested, std::filesystem::canonical(requested), mode, param_path};
}

TEST(ParamValidation, PathStringsResolveThroughTheRoot) {
    test::TempDir dir("param_validation");
    const std::filesystem::path root = std::filesystem::canonical(dir.path());
    test::write_file(root / "in.png", "x");
    const ParamPathRoot grant{root, resolve_in_root};
    std::vector<ResolvedParamPath> resolved;

    const ParamsValidation ok = validate_params(kSampleNode, {{"file_path", "in.png"}, {"label", "in.png"}},
                                                json::object(), false, "params", &grant, {}, &resolved);
    ASSERT_TRUE(ok.value) << message_of(ok);
    EXPECT_EQ((*ok.value)["file_path"], (root / "in.png").string());
    EXPECT_EQ((*ok.value)["label"], "in.png") << "plain strings are never resolved";
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0].mode, 0);
    EXPECT_EQ(resolved[0].param_path, "params.file_path");

    const ParamsValidation empty =
        validate_params(kSampleNode, {{"file_path", ""}}, json::object(), false, "params", &grant, {}, &resolved);
    ASSERT_TRUE(empty.value);
    EXPECT_EQ((*empty.value)["file_path"], "");
    EXPECT_EQ(resolved.size(), 1u);

    const ParamsValidation outside = validate_params(kSampleNode, {{"file_path", "../outside.png"}}, json::object(),
                                                     false, "params", &grant, {}, &resolved);
    ASSERT_FALSE(outside.value);
    EXPECT_EQ(outside.error->code, static_cast<int>(ApiErrorCode::PATH_OUT_OF_ROOT));
    EXPECT_EQ(outside.error->message, "The path resolves outside the MCP read/write root.");
    EXPECT_EQ(outside.error->param_path, "params.file_path");
    EXPECT_EQ(resolved.size(), 1u);
}

TEST(ParamValidation, RootWithoutResolverRefusesPathsInsteadOfPassingThemUnchecked) {
    const ParamPathRoot grant{"/tmp", {}};
    const ParamsValidation result =
        validate_params(kSampleNode, {{"file_path", "/etc/passwd"}}, json::object(), false, "params", &grant);
    ASSERT_FALSE(result.value);
    EXPECT_EQ(result.error->code, static_cast<int>(ApiErrorCode::INTERNAL_ERROR));
    EXPECT_EQ(result.error->param_path, "params.file_path");
}

TEST(ParamValidation, ValidationRangeOfSampledRowsFollowsPrecision) {
    struct Case {
        std::uint8_t precision;
        ParamRange range;
        bool float_document;
        double low, high;
    };
    const Case cases[] = {
        {0, ParamRange::SceneReferred, false, 0, 1},
        {0, ParamRange::SceneReferred, true, 0, 65504},
        {1, ParamRange::SceneReferred, true, 0, 1},
        {2, ParamRange::SceneReferred, false, 0, 65504},
        {2, ParamRange::SceneReferredSigned, false, -65504, 65504},
        {0, ParamRange::Bounded, true, 0, 1},
    };
    for (const Case& c : cases) {
        // The row's own range kind is ignored for sampled rows; the descriptor's range applies.
        const ParamSpec row{.key = "v",
                            .type = ParamType::FLOAT,
                            .min = 0,
                            .max = 1,
                            .range = ParamRange::SceneReferredSigned,
                            .sample_descriptor = {1, 1, 0, static_cast<std::uint8_t>(c.range), c.precision}};
        const ValidationRange r = validation_range(row, c.float_document);
        EXPECT_EQ(r.low, c.low) << int(c.precision) << " " << range_kind_name(c.range);
        EXPECT_EQ(r.high, c.high) << int(c.precision) << " " << range_kind_name(c.range);
    }
}

}  // namespace
}  // namespace quorlane::automation
