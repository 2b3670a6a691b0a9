#include "app/WriteContractDump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ui/AutomationTestRows.h"

namespace quorlane::cli {
namespace {

TEST(WriteContractDump, ReportsEveryTypeKeySortedWithSelfChecks) {
    const DumpNodeType types[] = {
        {"EMPTY_TYPE", {}},
        {"SAMPLE", test_rows::kSampleNode},
    };
    std::ostringstream out;
    write_contracts_document(out, types);
    const std::string text = out.str();
    ASSERT_EQ(text.back(), '\n');
    const auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["registered_node_types"], 2);
    ASSERT_EQ(doc["types"].size(), 2u);

    const auto& empty = doc["types"][0];
    EXPECT_EQ(empty["type"], "EMPTY_TYPE");
    EXPECT_EQ(empty["schema_rows"], 0);
    EXPECT_EQ(empty["write_contract"]["properties"], nlohmann::json::object());
    EXPECT_TRUE(empty["unknown_key_rejected"].is_null());
    EXPECT_EQ(empty["problems"], nlohmann::json::array());

    const auto& sample = doc["types"][1];
    EXPECT_EQ(sample["schema_rows"], std::size(test_rows::kSampleNode));
    EXPECT_EQ(sample["example_accepted"], true);
    EXPECT_TRUE(sample["example_error"].is_null());
    EXPECT_EQ(sample["defaults_accepted"], true);
    EXPECT_EQ(sample["unknown_key_rejected"], true);
    EXPECT_EQ(sample["problems"], nlohmann::json::array());

    // Members come out in key order, and the document is the same every time.
    EXPECT_LT(text.find("\"registered_node_types\""), text.find("\"types\""));
    EXPECT_LT(text.find("\"defaults_accepted\""), text.find("\"example_accepted\""));
    std::ostringstream again;
    write_contracts_document(again, types);
    EXPECT_EQ(again.str(), text);
}

TEST(WriteContractDump, DefaultsSkipPropertiesWithoutDefaultAndKeepUnitCompanions) {
    const nlohmann::json contract = {
        {"type", "object"},
        {"properties",
         {{"radius", {{"type", "number"}, {"default", 5}}},
          {"radius_unit", {{"type", "integer"}, {"default", 0}}},
          {"path", {{"type", "string"}}}}}};
    EXPECT_EQ(read_schema_defaults(contract), (nlohmann::json{{"radius", 5}, {"radius_unit", 0}}));
    EXPECT_EQ(read_schema_properties(contract), (std::vector<std::string>{"path", "radius", "radius_unit"}));
    EXPECT_TRUE(read_schema_properties(nlohmann::json::array()).empty());
    EXPECT_EQ(read_schema_defaults(nlohmann::json{{"properties", 3}}), nlohmann::json::object());

    nlohmann::json problems = nlohmann::json::array();
    append_problem(problems, "k", "example_rejected", "why");
    EXPECT_EQ(problems, (nlohmann::json::array({{{"key", "k"}, {"kind", "example_rejected"}, {"detail", "why"}}})));
}

}  // namespace
}  // namespace quorlane::cli
