#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "ParamRowChecks.h"
#include "core/ParamSpec.h"

namespace quorlane {
namespace {

constexpr std::int32_t kTypeCount = 131;

TEST(ParamTables, EveryTypeKeepsTheStructuralRules) {
    for (std::int32_t type = 0; type < kTypeCount; ++type) {
        SCOPED_TRACE(row_checks::type_label(type));
        // Halftone draws its paper and ink components one by one, without a colour group; some types from
        // Tag on are drawn by their own panels and leave rows without a section.
        const row_checks::RowRules rules{
            .ungrouped_colours_allowed = type == static_cast<std::int32_t>(NodeType::HALFTONE),
            .sectionless_rows_allowed = type >= static_cast<std::int32_t>(NodeType::TAG)};
        row_checks::check_param_rows(param_specs_for_type(type), rules);
    }
}

TEST(ParamTables, TotalsPerKindAndRangeKindMatchTheCatalogue) {
    std::array<std::size_t, 11> per_kind{};
    std::size_t total = 0;
    std::size_t scene_referred = 0;
    std::size_t scene_referred_signed = 0;
    for (std::int32_t type = 0; type < kTypeCount; ++type) {
        for (const ParamSpec& row : param_specs_for_type(type)) {
            ++total;
            ++per_kind.at(static_cast<std::size_t>(row.type));
            if (row.range == ParamRange::SceneReferred) ++scene_referred;
            if (row.range == ParamRange::SceneReferredSigned) ++scene_referred_signed;
        }
    }
    EXPECT_EQ(total, 1656u);
    struct Case {
        ParamType type;
        std::size_t count;
    };
    constexpr Case kCases[] = {{ParamType::FLOAT, 484},       {ParamType::ENUM, 458},     {ParamType::COLOR_F, 186},
                               {ParamType::INT, 174},         {ParamType::BOOL, 165},     {ParamType::STRING, 63},
                               {ParamType::PIXELS_FLOAT, 43}, {ParamType::JSON, 39},      {ParamType::PIXELS_INT, 26},
                               {ParamType::SEED, 9},          {ParamType::COLOR_U8, 9}};
    std::size_t listed = 0;
    for (const Case& c : kCases) {
        EXPECT_EQ(per_kind.at(static_cast<std::size_t>(c.type)), c.count) << param_type_name(c.type);
        listed += c.count;
    }
    EXPECT_EQ(listed, total) << "every kind is listed";
    EXPECT_EQ(scene_referred, 21u);
    EXPECT_EQ(scene_referred_signed, 5u);
}

TEST(ParamTables, ValuesOutsideTheCatalogueHaveNoRows) {
    for (std::int32_t type : {-1, kTypeCount, kTypeCount + 1, 1000}) {
        EXPECT_TRUE(param_specs_for_type(type).empty()) << type;
    }
}

}  // namespace
}  // namespace quorlane
