#include "core/image/WorkingSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace quorlane {
namespace {

TEST(WorkingSpace, ValuesAreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(WorkingSpace::linear), 0);
    EXPECT_EQ(static_cast<int>(WorkingSpace::srgb), 1);
    EXPECT_EQ(static_cast<int>(WorkingSpace::acescg), 2);
    EXPECT_EQ(static_cast<int>(WorkingSpace::acescct), 3);
    EXPECT_EQ(static_cast<int>(WorkingSpace::linear_p3), 4);
}

TEST(WorkingSpace, Rec709SpacesAndUnknownValuesLeaveColoursUnchanged) {
    for (int ws : {0, 1, 5, -1}) {
        SCOPED_TRACE(ws);
        float a[3] = {0.2f, 0.5f, 0.8f};
        color_to_working_space(a, static_cast<WorkingSpace>(ws));
        EXPECT_EQ(a[0], 0.2f);
        EXPECT_EQ(a[1], 0.5f);
        EXPECT_EQ(a[2], 0.8f);
        float b[3] = {0.2f, 0.5f, 0.8f};
        working_space_to_linear_srgb(b, static_cast<WorkingSpace>(ws));
        EXPECT_EQ(b[0], 0.2f);
        EXPECT_EQ(b[2], 0.8f);
    }
}

TEST(WorkingSpace, GreyStaysGreyInTheLinearSpaces) {
    for (WorkingSpace ws : {WorkingSpace::acescg, WorkingSpace::linear_p3}) {
        float white[3] = {1.0f, 1.0f, 1.0f};
        color_to_working_space(white, ws);
        for (float v : white) EXPECT_NEAR(v, 1.0f, 1e-6f);
        float back[3] = {0.18f, 0.18f, 0.18f};
        working_space_to_linear_srgb(back, ws);
        for (float v : back) EXPECT_NEAR(v, 0.18f, 1e-6f);
    }
}

TEST(WorkingSpace, AcescctEncodesWithItsLinearToeAndLogCurve) {
    struct Case {
        float grey;
        float encoded;
    };
    const Case cases[] = {
        {0.0f, 0.07290553f}, {0.0078125f, 0.0078125f * 10.540237f + 0.07290553f}, {1.0f, 9.72f / 17.52f}};
    for (const Case& c : cases) {
        float rgb[3] = {c.grey, c.grey, c.grey};
        color_to_working_space(rgb, WorkingSpace::acescct);
        EXPECT_NEAR(rgb[0], c.encoded, 2e-6f) << c.grey;
        EXPECT_NEAR(rgb[1], c.encoded, 2e-6f) << c.grey;
    }
    EXPECT_NEAR(0.0078125f * 10.540237f + 0.07290553f, 0.155251f, 1e-6f);

    float top[3] = {1.4679964f, 2.0f, 1.5f};
    working_space_to_linear_srgb(top, WorkingSpace::acescct);
    // 65504 in every AP1 channel is grey, which the matrix keeps grey.
    EXPECT_NEAR(top[0], 65504.0f, 0.1f);
    EXPECT_NEAR(top[2], 65504.0f, 0.1f);
}

TEST(WorkingSpace, ConversionsIntoAndOutOfEachSpaceAreInverse) {
    const float colours[][3] = {{0.2f, 0.5f, 0.8f}, {1.0f, 0.0f, 0.0f}, {0.01f, 0.3f, 0.05f}, {4.0f, 2.0f, 0.5f}};
    for (WorkingSpace ws : {WorkingSpace::acescg, WorkingSpace::acescct, WorkingSpace::linear_p3}) {
        for (const auto& c : colours) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(ws) << ": " << c[0] << "," << c[1] << "," << c[2]);
            float rgb[3] = {c[0], c[1], c[2]};
            color_to_working_space(rgb, ws);
            working_space_to_linear_srgb(rgb, ws);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(rgb[i], c[i], 1e-5f * std::max(1.0f, c[i]));
        }
    }
}

TEST(WorkingSpace, MatricesMultiplyEveryCoefficient) {
    float rgb[3] = {0.5f, 0.5f, std::numeric_limits<float>::infinity()};
    color_to_working_space(rgb, WorkingSpace::linear_p3);
    EXPECT_TRUE(std::isnan(rgb[0])) << "0 x infinity reaches red";
    EXPECT_TRUE(std::isnan(rgb[1]));
}

TEST(WorkingSpace, IdentifiersNameEachSpaceAndUnknownValuesReadAsLinear) {
    const std::pair<int, std::string_view> cases[] = {
        {0, "linear"}, {1, "srgb"}, {2, "acescg"}, {3, "acescct"}, {4, "linear_p3"}, {5, "linear"}, {-1, "linear"},
    };
    for (const auto& [value, id] : cases) EXPECT_EQ(working_space_id(static_cast<WorkingSpace>(value)), id) << value;
}

}  // namespace
}  // namespace quorlane
