#include "core/value/PaletteBook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorlane::swatches {
namespace {

TEST(SwatchColor, DefaultIsOpaqueBlack) { EXPECT_EQ(SwatchColor{}, (SwatchColor{0.0f, 0.0f, 0.0f, 1.0f})); }

TEST(SwatchColor, MakeKeepsColourUnclampedAndClampsAlpha) {
    const auto made = SwatchColor::make(2.0f, -0.5f, -0.0f, 1.5f);
    ASSERT_TRUE(made.value);
    EXPECT_EQ(made.value->r, 2.0f);
    EXPECT_EQ(made.value->g, -0.5f);
    EXPECT_EQ(made.value->b, 0.0f);
    EXPECT_FALSE(std::signbit(made.value->b));
    EXPECT_EQ(made.value->a, 1.0f);

    const auto transparent = SwatchColor::make(-0.0f, 0.25f, 0.5f, -0.0f);
    ASSERT_TRUE(transparent.value);
    EXPECT_FALSE(std::signbit(transparent.value->r));
    EXPECT_FALSE(std::signbit(transparent.value->a));
    EXPECT_EQ(SwatchColor::make(0.0f, 0.0f, 0.0f, -3.0f).value->a, 0.0f);
}

TEST(SwatchColor, MakeRefusesEveryNonFiniteComponent) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const float x : bad) {
        for (int component = 0; component < 4; ++component) {
            float c[4] = {0.5f, 0.5f, 0.5f, 1.0f};
            c[component] = x;
            const auto made = SwatchColor::make(c[0], c[1], c[2], c[3]);
            EXPECT_FALSE(made.value) << component;
            EXPECT_EQ(made.error, "SwatchColor: nonfinite component rejected") << component;
        }
    }
}

}  // namespace
}  // namespace quorlane::swatches
