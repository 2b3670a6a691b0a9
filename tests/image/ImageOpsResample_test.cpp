#include "image/ImageOps.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "image/ImageTestUtil.h"

namespace {

using namespace quorlane::test;

cv::Mat resized(const cv::Mat& src, cv::Size size, int interp) {
    cv::Mat out;
    cv::resize(src, out, size, 0.0, 0.0, interp);
    return out;
}

// Fully transparent red on the left, opaque blue from an odd column on (channel
// order r, g, b, a), so that halving mixes the two.
cv::Mat red_under_blue(cv::Size size, int type) {
    const double one = CV_MAT_DEPTH(type) == CV_32F ? 1.0 : 255.0;
    const int split = (size.width / 2) | 1;
    cv::Mat m(size, type, cv::Scalar(one, 0, 0, 0));
    m(cv::Rect(split, 0, size.width - split, size.height)).setTo(cv::Scalar(0, 0, one, one));
    return m;
}

// Pre-blur for an axis shrinking from `from` to `to` pixels, `long_side` the source's longer side.
float pre_blur_sigma(int from, int to, int long_side) {
    return static_cast<float>(std::min<double>(long_side, 0.5 / (static_cast<double>(to) / from)));
}

}  // namespace

TEST(ImageOpsResample, ModeMapsToInterpolation) {
    const std::pair<int, int> cases[] = {
        {0, cv::INTER_NEAREST}, {1, cv::INTER_LINEAR}, {2, cv::INTER_LANCZOS4}, {3, cv::INTER_LINEAR}, {-1, cv::INTER_LINEAR},
    };
    for (const auto& [mode, interp] : cases) {
        EXPECT_EQ(ImageOps::interpolation_for_resample(mode), interp) << "mode " << mode;
    }
}

TEST(ImageOpsResample, FlatColourStaysFlatOnEveryPath) {
    struct Type {
        int type;
        cv::Scalar colour;
        double tolerance;
    };
    const Type types[] = {
        {CV_8UC4, {200, 100, 50, 255}, 0.0},
        {CV_8UC4, {200, 100, 50, 128}, 1.0},  // premultiplied rounding
        {CV_8UC3, {10, 20, 30, 0}, 0.0},
        {CV_8UC1, {77, 0, 0, 0}, 0.0},
        {CV_32FC4, {0.8, 0.4, 1.5, 0.5}, 1e-5},
        {CV_32FC1, {0.3, 0, 0, 0}, 1e-5},
    };
    const std::pair<cv::Size, cv::Size> sizes[] = {
        {{64, 48}, {16, 12}},   // exact reduction
        {{64, 48}, {23, 17}},   // reduction with pre-blur
        {{30, 20}, {71, 45}},   // enlargement
        {{40, 80}, {90, 25}},   // one axis each way
        {{40, 80}, {40, 80}},   // same size
    };
    for (const Type& t : types) {
        for (const auto& [from, to] : sizes) {
            const cv::Mat flat(from, t.type, t.colour);
            for (int mode : {0, 1, 2}) {
                for (bool alpha_aware : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "type " << t.type << " " << from << " -> " << to << " mode "
                                                    << mode << " alpha " << alpha_aware);
                    const cv::Mat out = ImageOps::resample(flat, to, mode, alpha_aware);
                    ASSERT_EQ(out.size(), to);
                    ASSERT_EQ(out.type(), t.type);
                    EXPECT_LE(cv::norm(out, cv::Mat(to, t.type, t.colour), cv::NORM_INF), t.tolerance);
                }
            }
        }
    }
}

TEST(ImageOpsResample, ExactIntegerReductionAveragesAreas) {
    struct Case {
        cv::Size from;
        cv::Size to;
    };
    const Case cases[] = {{{64, 64}, {16, 16}}, {{60, 40}, {20, 10}}, {{60, 40}, {60, 20}}, {{32, 32}, {32, 32}}};
    for (int type : {CV_8UC3, CV_32FC1}) {
        for (const Case& c : cases) {
            const cv::Mat src = random_image(c.from, type, 31);
            const cv::Mat expected = resized(src, c.to, cv::INTER_AREA);
            for (int mode : {1, 2}) {
                SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " type " << type << " mode " << mode);
                const cv::Mat out = ImageOps::resample(src, c.to, mode, false);
                EXPECT_TRUE(same_pixels(out, expected));
                EXPECT_FALSE(shares_buffer(out, src));
            }
        }
    }
}

TEST(ImageOpsResample, UnevenReductionBlursShrinkingAxesThenResizesLinearly) {
    struct Case {
        const char* name;
        cv::Size from;
        cv::Size to;
        float sigma_x;
        float sigma_y;
        cv::Size stage_one;
    };
    const Case cases[] = {
        {"both axes", {100, 100}, {30, 30}, pre_blur_sigma(100, 30, 100), pre_blur_sigma(100, 30, 100), {30, 30}},
        {"height only shrinks", {100, 400}, {200, 100}, 0.0f, 2.0f, {100, 100}},
        {"width only shrinks", {90, 40}, {40, 40}, 1.125f, 0.0f, {40, 40}},
        {"height shrinks, width same", {50, 70}, {50, 30}, 0.0f, pre_blur_sigma(70, 30, 70), {50, 30}},
        {"small uneven target", {300, 200}, {7, 3}, pre_blur_sigma(300, 7, 300), pre_blur_sigma(200, 3, 300), {7, 3}},
    };
    for (const Case& c : cases) {
        const cv::Mat src = random_image(c.from, CV_32FC3, 32);
        const cv::Mat blurred = ImageOps::gaussian_blur_xy(src, c.sigma_x, c.sigma_y);
        const cv::Mat stage = resized(blurred, c.stage_one, cv::INTER_LINEAR);
        for (int mode : {1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << c.name << " mode " << mode);
            const cv::Mat expected =
                stage.size() == c.to ? stage
                                     : resized(stage, c.to, mode == 2 ? cv::INTER_LANCZOS4 : cv::INTER_LINEAR);
            const cv::Mat out = ImageOps::resample(src, c.to, mode, false);
            EXPECT_TRUE(same_pixels(out, expected));
            // Not a plain resize: the pre-blur made a difference.
            EXPECT_FALSE(same_pixels(out, resized(src, c.to, cv::INTER_LINEAR)));
        }
    }
}

TEST(ImageOpsResample, EnlargementUsesLinearOrLanczos) {
    const cv::Mat src = random_image({20, 15}, CV_8UC4, 33);
    struct Case {
        int mode;
        int interp;
    };
    for (const Case& c : {Case{1, cv::INTER_LINEAR}, Case{2, cv::INTER_LANCZOS4}, Case{0, cv::INTER_NEAREST}}) {
        for (const cv::Size to : {cv::Size(50, 41), cv::Size(20, 30)}) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to " << to);
            EXPECT_TRUE(same_pixels(ImageOps::resample(src, to, c.mode, false), resized(src, to, c.interp)));
        }
    }
}

TEST(ImageOpsResample, NearestNeverPremultipliesOrBlurs) {
    const cv::Mat src = red_under_blue({30, 10}, CV_8UC4);
    for (const cv::Size to : {cv::Size(13, 7), cv::Size(90, 25), cv::Size(15, 5)}) {
        SCOPED_TRACE(testing::Message() << "to " << to);
        const cv::Mat out = ImageOps::resample(src, to, 0, true);
        EXPECT_TRUE(same_pixels(out, resized(src, to, cv::INTER_NEAREST)));
        // The transparent pixels keep their red.
        EXPECT_EQ(out.at<cv::Vec4b>(0, 0), cv::Vec4b(255, 0, 0, 0));
    }
}

TEST(ImageOpsResample, AlphaAwareResamplingKeepsTransparentColourOut) {
    for (int type : {CV_8UC4, CV_32FC4}) {
        const cv::Mat src = red_under_blue({40, 24}, type);
        for (const cv::Size to : {cv::Size(20, 12), cv::Size(17, 11), cv::Size(97, 50), cv::Size(70, 10)}) {
            for (int mode : {1, 2}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " to " << to << " mode " << mode);
                cv::Mat red;
                cv::extractChannel(ImageOps::resample(src, to, mode, true), red, 0);
                EXPECT_EQ(cv::countNonZero(red), 0);
                // Without alpha awareness the red bleeds into the blue edge.
                cv::extractChannel(ImageOps::resample(src, to, mode, false), red, 0);
                cv::Mat alpha;
                cv::extractChannel(ImageOps::resample(src, to, mode, false), alpha, 3);
                EXPECT_GT(cv::countNonZero(red.mul(alpha)), 0);
            }
        }
    }
}

TEST(ImageOpsResample, ResultGoesIntoGivenDestination) {
    struct Case {
        const char* name;
        cv::Size from;
        cv::Size to;
        int mode;
        bool alpha_aware;
    };
    const Case cases[] = {
        {"nearest", {40, 30}, {17, 13}, 0, false},       {"exact reduction", {40, 30}, {20, 15}, 1, false},
        {"uneven reduction", {40, 30}, {17, 13}, 1, false}, {"mixed", {40, 30}, {70, 13}, 2, false},
        {"enlargement", {40, 30}, {70, 50}, 2, false},   {"alpha exact", {40, 30}, {20, 15}, 1, true},
        {"alpha uneven", {40, 30}, {17, 13}, 2, true},   {"alpha mixed", {40, 30}, {70, 13}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat src = random_image(c.from, CV_8UC4, 34);
        const cv::Mat expected = ImageOps::resample(src, c.to, c.mode, c.alpha_aware);

        cv::Mat dst(c.to, CV_8UC4, cv::Scalar::all(3));
        const uchar* buffer = dst.data;
        const cv::Mat out = ImageOps::resample(src, c.to, c.mode, c.alpha_aware, &dst);
        EXPECT_EQ(dst.data, buffer);
        EXPECT_EQ(out.data, buffer);
        EXPECT_TRUE(same_pixels(dst, expected));

        cv::Mat fresh;
        const cv::Mat out_fresh = ImageOps::resample(src, c.to, c.mode, c.alpha_aware, &fresh);
        EXPECT_EQ(out_fresh.data, fresh.data);
        EXPECT_TRUE(same_pixels(fresh, expected));
    }
}

TEST(ImageOpsResample, OutputNeverAliasesSource) {
    const cv::Mat src = random_image({33, 21}, CV_32FC4, 35);
    for (int mode : {0, 1, 2}) {
        for (bool alpha_aware : {false, true}) {
            const cv::Mat out = ImageOps::resample(src, src.size(), mode, alpha_aware);
            EXPECT_FALSE(shares_buffer(out, src)) << "mode " << mode;
            if (!alpha_aware) {
                EXPECT_TRUE(same_pixels(out, src)) << "mode " << mode;
            }
        }
    }
}

TEST(ImageOpsResample, TargetSizeIsAtLeastOnePixel) {
    const cv::Mat src = random_image({12, 8}, CV_8UC3, 36);
    for (const cv::Size to : {cv::Size(0, 0), cv::Size(-4, 5), cv::Size(6, -1)}) {
        const cv::Mat out = ImageOps::resample(src, to, 1, false);
        EXPECT_EQ(out.size(), cv::Size(std::max(1, to.width), std::max(1, to.height)));
    }
}

TEST(ImageOpsResample, ResizeInterpPremultipliesOnlyWhenAsked) {
    const cv::Mat src = red_under_blue({40, 24}, CV_32FC4);
    const cv::Size to(13, 9);
    const cv::Mat plain = ImageOps::resize_interp(src, to.width, to.height, cv::INTER_LINEAR, false);
    EXPECT_TRUE(same_pixels(plain, resized(src, to, cv::INTER_LINEAR)));

    cv::Mat expected = resized(ImageOps::premultiplied(src), to, cv::INTER_LINEAR);
    ImageOps::unpremultiply_in_place(expected);
    EXPECT_TRUE(same_pixels(ImageOps::resize_interp(src, to.width, to.height, cv::INTER_LINEAR, true), expected));

    EXPECT_TRUE(same_pixels(ImageOps::resize_interp(src, to.width, to.height, cv::INTER_NEAREST, true),
                            resized(src, to, cv::INTER_NEAREST)));
    // Three channels are never premultiplied.
    const cv::Mat rgb = random_image({40, 24}, CV_8UC3, 37);
    EXPECT_TRUE(same_pixels(ImageOps::resize_interp(rgb, 13, 9, cv::INTER_AREA, true), resized(rgb, to, cv::INTER_AREA)));
}

TEST(ImageOpsResample, PadCentresSourceWithSmallerHalfFirst) {
    struct Case {
        const char* name;
        cv::Size from;
        cv::Size to;
        cv::Rect placed;
    };
    const Case cases[] = {
        {"odd extra", {4, 2}, {7, 5}, {1, 1, 4, 2}},
        {"even extra", {4, 2}, {8, 6}, {2, 2, 4, 2}},
        {"wider source is not cut", {10, 2}, {4, 6}, {0, 2, 10, 2}},
        {"no change", {5, 5}, {5, 5}, {0, 0, 5, 5}},
    };
    const cv::Scalar border(9, 8, 7, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat src = random_image(c.from, CV_8UC4, 38);
        const cv::Mat out = ImageOps::pad_centered(src, c.to.width, c.to.height, border);
        ASSERT_EQ(out.size(), cv::Size(std::max(c.to.width, c.from.width), std::max(c.to.height, c.from.height)));
        EXPECT_TRUE(same_pixels(out(c.placed), src));
        cv::Mat border_only = out.clone();
        border_only(c.placed).setTo(border);
        EXPECT_TRUE(same_pixels(border_only, cv::Mat(out.size(), CV_8UC4, border)));
    }
}

TEST(ImageOpsResample, PadUsesColourEvenForViewsAndFirstComponentForOneChannel) {
    const cv::Mat whole(20, 20, CV_8UC1, cv::Scalar(200));
    const cv::Mat view = whole(cv::Rect(5, 5, 4, 4));
    const cv::Mat out = ImageOps::pad_centered(view, 8, 8, cv::Scalar(17, 99, 99, 99));
    EXPECT_EQ(out.size(), cv::Size(8, 8));
    EXPECT_EQ(cv::countNonZero(out == 17), 64 - 16);
    EXPECT_EQ(cv::countNonZero(out == 200), 16);
}

TEST(ImageOpsResample, CropTakesCentreAsIndependentCopy) {
    struct Case {
        cv::Size from;
        cv::Size to;
        cv::Rect taken;
    };
    const Case cases[] = {
        {{10, 8}, {4, 3}, {3, 2, 4, 3}},
        {{10, 8}, {20, 3}, {0, 2, 10, 3}},
        {{10, 8}, {20, 30}, {0, 0, 10, 8}},
        {{11, 9}, {4, 4}, {3, 2, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const cv::Mat src = random_image(c.from, CV_32FC3, 39);
        const cv::Mat out = ImageOps::crop_centered(src, c.to.width, c.to.height);
        EXPECT_TRUE(same_pixels(out, src(c.taken)));
        EXPECT_FALSE(shares_buffer(out, src));
    }
}

TEST(ImageOpsResample, FitContainLetterboxesAndFitCoverCropsCentre) {
    // 400 x 200: left quarter red, middle half green, right quarter blue.
    cv::Mat src(200, 400, CV_8UC4, cv::Scalar(255, 0, 0, 255));
    src(cv::Rect(100, 0, 200, 200)).setTo(cv::Scalar(0, 255, 0, 255));
    src(cv::Rect(300, 0, 100, 200)).setTo(cv::Scalar(0, 0, 255, 255));
    const cv::Scalar border(1, 2, 3, 0);

    const cv::Mat contained = ImageOps::fit_contain(src, 100, 100, cv::INTER_AREA, border);
    ASSERT_EQ(contained.size(), cv::Size(100, 100));
    EXPECT_TRUE(same_pixels(contained(cv::Rect(0, 0, 100, 25)), cv::Mat(25, 100, CV_8UC4, border)));
    EXPECT_TRUE(same_pixels(contained(cv::Rect(0, 75, 100, 25)), cv::Mat(25, 100, CV_8UC4, border)));
    EXPECT_TRUE(same_pixels(contained(cv::Rect(0, 25, 100, 50)), ImageOps::resize_interp(src, 100, 50, cv::INTER_AREA, true)));

    const cv::Mat covered = ImageOps::fit_cover(src, 100, 100, cv::INTER_AREA);
    ASSERT_EQ(covered.size(), cv::Size(100, 100));
    EXPECT_TRUE(same_pixels(covered, cv::Mat(100, 100, CV_8UC4, cv::Scalar(0, 255, 0, 255))));
}

TEST(ImageOpsResample, FitSizesRoundHalfAwayFromZeroAndStayPositive) {
    struct Case {
        cv::Size from;
        cv::Size box;
        cv::Size contain;
        cv::Size cover;
    };
    const Case cases[] = {
        {{400, 200}, {100, 100}, {100, 100}, {100, 100}},
        {{4, 2}, {5, 5}, {5, 5}, {5, 5}},      // contained 5 x 2.5 -> 3 rows; covered 10 x 5 -> crop 5
        {{1000, 1}, {10, 10}, {10, 10}, {10, 10}},  // contained height 0.01 -> 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " in " << c.box);
        const cv::Mat src = random_image(c.from, CV_8UC3, 40);
        EXPECT_EQ(ImageOps::fit_contain(src, c.box.width, c.box.height, cv::INTER_LINEAR, {}).size(), c.contain);
        EXPECT_EQ(ImageOps::fit_cover(src, c.box.width, c.box.height, cv::INTER_LINEAR).size(), c.cover);
    }
    // The contained 5 x 3 image sits one row down, with one row of border below.
    const cv::Mat white(2, 4, CV_8UC3, cv::Scalar::all(255));
    const cv::Mat contained = ImageOps::fit_contain(white, 5, 5, cv::INTER_LINEAR, cv::Scalar::all(0));
    EXPECT_EQ(cv::countNonZero(contained.reshape(1).col(0)), 3);
    EXPECT_EQ(contained.at<cv::Vec3b>(0, 2), cv::Vec3b(0, 0, 0));
    EXPECT_EQ(contained.at<cv::Vec3b>(1, 2), cv::Vec3b(255, 255, 255));
    EXPECT_EQ(contained.at<cv::Vec3b>(4, 2), cv::Vec3b(0, 0, 0));
}

TEST(ImageOpsResample, SizeForWidthAndHeightKeepAspectWithCap) {
    struct Case {
        bool by_width;
        cv::Size aspect;
        int target;
        cv::Size expected;
    };
    const Case cases[] = {
        {true, {1920, 1080}, 960, {960, 540}},
        {true, {1, 100}, 500, {164, 16384}},
        {true, {2, 5}, 1, {1, 3}},  // 2.5 rounds up
        {true, {3, 2}, 0, {1, 1}},
        {true, {100, 1}, 10, {10, 1}},
        {true, {1, 1}, 16384, {16384, 16384}},
        {true, {1, 2}, 8193, {8192, 16384}},
        {false, {1920, 1080}, 540, {960, 540}},
        {false, {100, 1}, 500, {16384, 164}},
        {false, {5, 2}, 1, {3, 1}},
        {false, {2, 3}, -7, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.by_width ? "width " : "height ") << c.target << " aspect " << c.aspect);
        const cv::Size got =
            c.by_width ? ImageOps::size_for_width(c.aspect, c.target) : ImageOps::size_for_height(c.aspect, c.target);
        EXPECT_EQ(got, c.expected);
    }
    // Degenerate aspects still give a usable size.
    for (const cv::Size aspect : {cv::Size(0, 0), cv::Size(0, 5), cv::Size(5, 0)}) {
        const cv::Size w = ImageOps::size_for_width(aspect, 10);
        const cv::Size h = ImageOps::size_for_height(aspect, 10);
        EXPECT_GE(w.width, 1);
        EXPECT_GE(w.height, 1);
        EXPECT_GE(h.width, 1);
        EXPECT_GE(h.height, 1);
    }
}
