#include "core/base/JsonWrite.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

using nlohmann::json;

TEST(JsonWrite, StateFileTextIsIndentedSortedRawUtf8WithOneLineFeed) {
    struct Case {
        json value;
        std::string expected;
    };
    const Case cases[] = {
        {json::object(), "{}\n"},
        {json::array(), "[]\n"},
        {json{{"b", 1}, {"a", json{{"y", "\xC3\xA9"}, {"Z", false}}}},
         "{\n  \"a\": {\n    \"Z\": false,\n    \"y\": \"\xC3\xA9\"\n  },\n  \"b\": 1\n}\n"},
        {json{{"\xC3\xA9", 1}, {"z", 2}, {"A", 3}}, "{\n  \"A\": 3,\n  \"z\": 2,\n  \"\xC3\xA9\": 1\n}\n"},
        {json{{"n", json::array({1.5, "x\ty"})}}, "{\n  \"n\": [\n    1.5,\n    \"x\\ty\"\n  ]\n}\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(json_file_text(c.value), c.expected) << c.expected;
}

TEST(JsonWrite, TextThatIsNotUtf8GivesNothing) {
    EXPECT_FALSE(json_file_text(json{{"a", std::string("\xC3")}}).has_value());
    EXPECT_FALSE(json_file_text(json{{std::string("\xFF"), 1}}).has_value());
    EXPECT_FALSE(json_file_text(json::array({std::string("ok"), std::string("\xED\xA0\x80")})).has_value());
}

}  // namespace
}  // namespace quorlane
