#include "document/format/DocumentFormat.h"

#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

using nlohmann::json;

TEST(DocumentFormat, SixUnderscoreKeysArePersistedAndOtherUnderscoreKeysTransient) {
    struct Case {
        const char* key;
        ParamPersistence persistence;
    };
    const Case cases[] = {
        {"_active_cache", ParamPersistence::SYSTEM_PERSISTED},
        {"_fp_state", ParamPersistence::SYSTEM_PERSISTED},
        {"_export_output_fp", ParamPersistence::SYSTEM_PERSISTED},
        {"_export_paths_fp", ParamPersistence::SYSTEM_PERSISTED},
        {"_export_ok_msg", ParamPersistence::SYSTEM_PERSISTED},
        {"_presentation_state", ParamPersistence::SYSTEM_PERSISTED},
        {"_preview", ParamPersistence::SYSTEM_TRANSIENT},
        {"_FP_STATE", ParamPersistence::SYSTEM_TRANSIENT},
        {"_fp_state ", ParamPersistence::SYSTEM_TRANSIENT},
        {"_", ParamPersistence::SYSTEM_TRANSIENT},
        {"fp_state", ParamPersistence::USER},
        {"radius", ParamPersistence::USER},
        {"", ParamPersistence::USER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(system_param_persistence(c.key), c.persistence);
        EXPECT_EQ(is_system_param_key(c.key), c.persistence != ParamPersistence::USER);
        EXPECT_EQ(is_transient_system_param_key(c.key), c.persistence == ParamPersistence::SYSTEM_TRANSIENT);
    }
}

TEST(DocumentFormat, DynamicListKeysAreOneDigitItemAndOneFieldName) {
    struct Case {
        const char* key;
        std::optional<DynamicListKey> expected;
    };
    const Case cases[] = {
        {"s0_pos", DynamicListKey{0, 0}},
        {"s3_r", DynamicListKey{1, 3}},
        {"s4_g", DynamicListKey{2, 4}},
        {"s5_b", DynamicListKey{3, 5}},
        {"s1_a", DynamicListKey{4, 1}},
        {"s7_gray", DynamicListKey{5, 7}},
        {"s2_mid", DynamicListKey{6, 2}},
        {"hue_path", DynamicListKey{7, -1}},
        {"s8_r", std::nullopt},
        {"s07_r", std::nullopt},
        {"s01_r", std::nullopt},
        {"s10_r", std::nullopt},
        {"s1r", std::nullopt},
        {"s1_red", std::nullopt},
        {"s1_", std::nullopt},
        {"s_r", std::nullopt},
        {"S0_pos", std::nullopt},
        {"s0_pos ", std::nullopt},
        {"hue_path_", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(classify_dynamic_list_key(c.key), c.expected);
    }
}

TEST(DocumentFormat, MissingOrMistypedArraysReadAsTheSharedEmptyArray) {
    const json& empty = static_empty_json_array();
    EXPECT_TRUE(empty.is_array());
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(&static_empty_json_array(), &empty);

    const json document = {{"nodes", {1, 2}}, {"groups", "not an array"}};
    EXPECT_EQ(&json_array_or_empty(document, "nodes"), &document["nodes"]);
    EXPECT_EQ(&json_array_or_empty(document, "groups"), &empty);
    EXPECT_EQ(&json_array_or_empty(document, "connections"), &empty);
    EXPECT_EQ(&json_array_or_empty(json::array({1}), "nodes"), &empty);
}

TEST(DocumentFormat, TextHasSortedKeysTwoSpaceIndentRawUtf8AndNoFinalNewline) {
    json document = json::object();
    document["zeta"] = 0.1f;
    document["alpha"] = {{"\xc3\xa9t\xc3\xa9", 1.0}, {"B", true}};
    document["mid"] = json::array({1, std::numeric_limits<double>::quiet_NaN()});
    const std::string expected =
        "{\n"
        "  \"alpha\": {\n"
        "    \"B\": true,\n"
        "    \"\xc3\xa9t\xc3\xa9\": 1.0\n"
        "  },\n"
        "  \"mid\": [\n"
        "    1,\n"
        "    null\n"
        "  ],\n"
        "  \"zeta\": 0.10000000149011612\n"
        "}";
    EXPECT_EQ(document_text(document), expected);
}

TEST(DocumentFormat, TextOfInvalidUtf8FailsInsteadOfReplacingIt) {
    const json document = {{"label", std::string("bad \xff byte")}};
    EXPECT_THROW(document_text(document), json::type_error);
}

}  // namespace
}  // namespace quorlane
