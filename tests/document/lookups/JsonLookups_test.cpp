#include "document/lookups/JsonLookups.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

using nlohmann::json;

TEST(JsonLookups, BoolTakesOnlyABooleanMemberOfThatExactName) {
    struct Case {
        const char* what;
        json value;
        const char* key;
        bool start;
        bool expected;
    };
    const Case cases[] = {
        {"boolean member", {{"a", true}}, "a", false, true},
        {"false replaces true", {{"a", false}}, "a", true, false},
        {"other case of the key", {{"a", true}}, "A", false, false},
        {"missing key", {{"a", true}}, "b", false, false},
        {"number 1", {{"a", 1}}, "a", false, false},
        {"number 0", {{"a", 0}}, "a", true, true},
        {"string true", {{"a", "true"}}, "a", false, false},
        {"null", {{"a", nullptr}}, "a", true, true},
        {"nested object", {{"a", {{"a", true}}}}, "a", false, false},
        {"array value", json::array({true}), "a", false, false},
        {"number value", json(3), "a", true, true},
        {"null value", json(), "a", false, false},
    };
    for (const Case& c : cases) {
        bool target = c.start;
        json_update_bool(c.value, c.key, target);
        EXPECT_EQ(target, c.expected) << c.what;
    }
}

TEST(JsonLookups, StringTakesOnlyAStringMemberOfThatExactName) {
    struct Case {
        const char* what;
        json value;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"string member", {{"a", "dark"}}, "a", "dark"},
        {"empty string", {{"a", ""}}, "a", ""},
        {"UTF-8 text", {{"a", "\xC3\xA9t\xC3\xA9"}}, "a", "\xC3\xA9t\xC3\xA9"},
        {"other case of the key", {{"a", "dark"}}, "A", "keep"},
        {"missing key", {{"b", "dark"}}, "a", "keep"},
        {"number", {{"a", 5}}, "a", "keep"},
        {"boolean", {{"a", true}}, "a", "keep"},
        {"null", {{"a", nullptr}}, "a", "keep"},
        {"array member", {{"a", json::array({"x"})}}, "a", "keep"},
        {"array value", json::array({"a"}), "a", "keep"},
        {"string value", json("a"), "a", "keep"},
        {"null value", json(), "a", "keep"},
    };
    for (const Case& c : cases) {
        std::string target = "keep";
        json_update_string(c.value, c.key, target);
        EXPECT_EQ(target, c.expected) << c.what;
    }
}

TEST(JsonLookups, KeysMatchWholeNotByPrefix) {
    const json settings = {{"panels", {{"show_log", true}, {"show_log_extra", false}}}, {"theme", "light"}};
    bool show_log = false;
    json_update_bool(settings.at("panels"), "show_log", show_log);
    EXPECT_TRUE(show_log);
    bool prefix_only = true;
    json_update_bool(settings.at("panels"), "show", prefix_only);
    EXPECT_TRUE(prefix_only);
    std::string theme = "dark";
    json_update_string(settings, "them", theme);
    EXPECT_EQ(theme, "dark");
    json_update_string(settings, "theme", theme);
    EXPECT_EQ(theme, "light");
}

}  // namespace
}  // namespace quorlane
