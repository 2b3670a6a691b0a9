#include "core/graph/OpaqueAuthoredPayload.h"

#include <string>

#include <gtest/gtest.h>

namespace quorlane {
namespace {

using nlohmann::json;

TEST(OpaqueAuthoredPayload, ReadableValueIsKeptWithItsCompactSizeAndReason) {
    const json value = json::parse(R"({"schema_version": 99, "tiles": [1, 2, 3]})");
    const OpaqueAuthoredPayload payload = make_opaque_authored_payload(value, "unknown schema");
    EXPECT_TRUE(payload.kept);
    EXPECT_EQ(payload.value, value);
    EXPECT_EQ(payload.compact_bytes, value.dump().size());
    EXPECT_EQ(payload.reason, "unknown schema");
}

TEST(OpaqueAuthoredPayload, InvalidUtf8IsMeasuredWithReplacementsAndNotKept) {
    const json value = json{{"name", std::string("a\xff"
                                                 "b")}};
    const OpaqueAuthoredPayload payload = make_opaque_authored_payload(value, "bad");
    EXPECT_FALSE(payload.kept);
    EXPECT_TRUE(payload.value.is_null());
    // {"name":"a\uFFFDb"}: the replacement character takes three bytes.
    EXPECT_EQ(payload.compact_bytes, std::string(R"({"name":"a)").size() + 3 + std::string(R"(b"})").size());
}

TEST(OpaqueAuthoredPayload, CopyOverTheSizeLimitIsNotKept) {
    // The compact text of a string is the string and its two quotes.
    const OpaqueAuthoredPayload at_limit =
        make_opaque_authored_payload(std::string(kMaxOpaquePayloadBytes - 2, 'x'), "");
    EXPECT_TRUE(at_limit.kept);
    EXPECT_EQ(at_limit.compact_bytes, kMaxOpaquePayloadBytes);

    const OpaqueAuthoredPayload over = make_opaque_authored_payload(std::string(kMaxOpaquePayloadBytes - 1, 'x'), "");
    EXPECT_FALSE(over.kept);
    EXPECT_TRUE(over.value.is_null());
    EXPECT_EQ(over.compact_bytes, kMaxOpaquePayloadBytes + 1);
}

}  // namespace
}  // namespace quorlane
