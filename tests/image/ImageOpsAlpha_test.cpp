#include "image/ImageOps.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "image/ImageTestUtil.h"

namespace {

using namespace quorlane::test;

enum class Op { Premultiply, Unpremultiply };

// Runs one direction through every entry point and checks they agree.
template <class Pixel>
void expect_pixel_rule(Op op, const Pixel& in, const Pixel& expected, int type) {
    const cv::Mat src(3, 2, type, cv::Scalar(in[0], in[1], in[2], in[3]));
    const cv::Mat want(3, 2, type, cv::Scalar(expected[0], expected[1], expected[2], expected[3]));

    const cv::Mat copy = op == Op::Premultiply ? ImageOps::premultiplied(src) : ImageOps::unpremultiplied(src);
    EXPECT_TRUE(same_pixels(copy, want)) << "copy: " << copy.at<Pixel>(0, 0);
    EXPECT_TRUE(same_pixels(src, cv::Mat(3, 2, type, cv::Scalar(in[0], in[1], in[2], in[3]))));

    cv::Mat into(3, 2, type, cv::Scalar::all(7));
    EXPECT_TRUE(op == Op::Premultiply ? ImageOps::premultiply_into(src, into) : ImageOps::unpremultiply_into(src, into));
    EXPECT_TRUE(same_pixels(into, want)) << "into: " << into.at<Pixel>(0, 0);

    cv::Mat in_place = src.clone();
    if (op == Op::Premultiply) {
        EXPECT_TRUE(ImageOps::premultiply_into(in_place, in_place));
    } else {
        ImageOps::unpremultiply_in_place(in_place);
    }
    EXPECT_TRUE(same_pixels(in_place, want)) << "in place: " << in_place.at<Pixel>(0, 0);
}

}  // namespace

TEST(ImageOpsAlpha, EightBitRulesRoundAndClamp) {
    struct Case {
        const char* name;
        Op op;
        cv::Vec4b in;
        cv::Vec4b expected;
    };
    const Case cases[] = {
        {"full colour at half alpha", Op::Premultiply, {255, 255, 255, 128}, {128, 128, 128, 128}},
        {"dim colour rounds to zero", Op::Premultiply, {1, 1, 1, 127}, {0, 0, 0, 127}},
        {"mixed channels", Op::Premultiply, {10, 200, 77, 51}, {2, 40, 15, 51}},
        {"opaque keeps colour", Op::Premultiply, {10, 200, 77, 255}, {10, 200, 77, 255}},
        {"transparent clears colour", Op::Premultiply, {10, 200, 77, 0}, {0, 0, 0, 0}},
        {"back to full", Op::Unpremultiply, {128, 128, 128, 128}, {255, 255, 255, 128}},
        {"overflow clamps to 255", Op::Unpremultiply, {200, 200, 200, 100}, {255, 255, 255, 100}},
        {"rounds half alpha up", Op::Unpremultiply, {50, 100, 25, 100}, {128, 255, 64, 100}},
        {"zero alpha clears pixel", Op::Unpremultiply, {10, 20, 30, 0}, {0, 0, 0, 0}},
        {"opaque copied unchanged", Op::Unpremultiply, {10, 20, 30, 255}, {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_pixel_rule(c.op, c.in, c.expected, CV_8UC4);
    }
}

TEST(ImageOpsAlpha, FloatRulesKeepValuesAboveOneAndClearNonPositiveAlpha) {
    struct Case {
        const char* name;
        Op op;
        cv::Vec4f in;
        cv::Vec4f expected;
    };
    const Case cases[] = {
        {"premultiply", Op::Premultiply, {0.5f, 1.0f, 2.0f, 0.25f}, {0.125f, 0.25f, 0.5f, 0.25f}},
        {"premultiply negative alpha", Op::Premultiply, {0.5f, 1.0f, 2.0f, -0.5f}, {-0.25f, -0.5f, -1.0f, -0.5f}},
        {"unpremultiply above one", Op::Unpremultiply, {0.2f, 0.4f, 0.6f, 0.5f}, {0.4f, 0.8f, 1.2f, 0.5f}},
        {"unpremultiply zero alpha", Op::Unpremultiply, {0.2f, 0.4f, 0.6f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"unpremultiply negative alpha", Op::Unpremultiply, {0.2f, 0.4f, 0.6f, -0.1f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"unpremultiply HDR alpha", Op::Unpremultiply, {3.0f, 1.0f, 0.0f, 2.0f}, {1.5f, 0.5f, 0.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_pixel_rule(c.op, c.in, c.expected, CV_32FC4);
    }
}

TEST(ImageOpsAlpha, EightBitRoundTripCanLoseDimColour) {
    const cv::Mat src(1, 1, CV_8UC4, cv::Scalar(1, 1, 1, 127));
    const cv::Mat back = ImageOps::unpremultiplied(ImageOps::premultiplied(src));
    EXPECT_EQ(back.at<cv::Vec4b>(0, 0), cv::Vec4b(0, 0, 0, 127));
}

TEST(ImageOpsAlpha, EveryEightBitPairRoundTripsWithinOneUnpremultipliedStep) {
    // All colour/alpha pairs in one image: unpremultiplying a premultiplied colour
    // lands within 255 / (2a) + 1 of where it started.
    cv::Mat src(256, 256, CV_8UC4);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            src.at<cv::Vec4b>(a, c) = cv::Vec4b(c, 255 - c, c / 2, a);
        }
    }
    const cv::Mat pre = ImageOps::premultiplied(src);
    const cv::Mat back = ImageOps::unpremultiplied(pre);
    cv::Mat in_place = pre.clone();
    ImageOps::unpremultiply_in_place(in_place);
    EXPECT_TRUE(same_pixels(in_place, back));
    for (int a = 1; a < 256; ++a) {
        const double step = 255.0 / (2.0 * a) + 1.0;
        for (int c = 0; c < 256; ++c) {
            const cv::Vec4b s = src.at<cv::Vec4b>(a, c);
            const cv::Vec4b b = back.at<cv::Vec4b>(a, c);
            ASSERT_EQ(b[3], a);
            for (int ch = 0; ch < 3; ++ch) {
                ASSERT_LE(std::abs(int(s[ch]) - int(b[ch])), step) << "alpha " << a << " colour " << c;
            }
        }
    }
}

TEST(ImageOpsAlpha, EveryEightBitPairFollowsTheIntegerRules) {
    // Row = alpha, column = colour value, so every pair of the 8-bit rules is checked once.
    cv::Mat src(256, 256, CV_8UC4);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            src.at<cv::Vec4b>(a, c) = cv::Vec4b(c, 255 - c, c / 3, a);
        }
    }
    const cv::Mat pre = ImageOps::premultiplied(src);
    const cv::Mat un = ImageOps::unpremultiplied(src);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            const cv::Vec4b s = src.at<cv::Vec4b>(a, c);
            const cv::Vec4b p = pre.at<cv::Vec4b>(a, c);
            const cv::Vec4b u = un.at<cv::Vec4b>(a, c);
            ASSERT_EQ(p[3], a);
            ASSERT_EQ(u[3], a);
            for (int ch = 0; ch < 3; ++ch) {
                ASSERT_EQ(p[ch], (s[ch] * a + 127) / 255) << "premultiply colour " << int(s[ch]) << " alpha " << a;
                const int expected = a == 0 ? 0 : a == 255 ? s[ch] : std::min(255, (s[ch] * 255 + a / 2) / a);
                ASSERT_EQ(u[ch], expected) << "unpremultiply colour " << int(s[ch]) << " alpha " << a;
            }
        }
    }
}

TEST(ImageOpsAlpha, ViewsIntoLargerImagesAreHandledRowByRow) {
    for (int type : {CV_8UC4, CV_32FC4}) {
        const cv::Mat whole = random_image({40, 30}, type, 21);
        const cv::Mat view = whole(cv::Rect(5, 4, 17, 11));
        ASSERT_FALSE(view.isContinuous());
        EXPECT_TRUE(same_pixels(ImageOps::premultiplied(view), ImageOps::premultiplied(view.clone())));
        EXPECT_TRUE(same_pixels(ImageOps::unpremultiplied(view), ImageOps::unpremultiplied(view.clone())));
    }
}

TEST(ImageOpsAlpha, CopyingWrappersCloneImagesWithoutAlpha) {
    for (int type : {CV_8UC3, CV_32FC1, CV_16UC4, CV_64FC4}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const cv::Mat src = random_image({9, 7}, type, 22);
        for (const cv::Mat& out : {ImageOps::premultiplied(src), ImageOps::unpremultiplied(src)}) {
            EXPECT_TRUE(same_pixels(out, src));
            EXPECT_FALSE(shares_buffer(out, src));
        }
    }
}

TEST(ImageOpsAlpha, IntoRefusesMismatchedDestinationAndLeavesItUntouched) {
    const cv::Mat rgba(4, 4, CV_8UC4, cv::Scalar(100, 100, 100, 100));
    struct Case {
        const char* name;
        cv::Mat src;
        cv::Mat dst;
    };
    const Case cases[] = {
        {"three-channel source", cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(9)), cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(1))},
        {"other size", rgba, cv::Mat(4, 5, CV_8UC4, cv::Scalar::all(1))},
        {"other type", rgba, cv::Mat(4, 4, CV_32FC4, cv::Scalar::all(1))},
        {"empty destination", rgba, cv::Mat()},
        {"empty source", cv::Mat(), cv::Mat(4, 4, CV_8UC4, cv::Scalar::all(1))},
        {"16-bit", cv::Mat(4, 4, CV_16UC4, cv::Scalar::all(9)), cv::Mat(4, 4, CV_16UC4, cv::Scalar::all(1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool premultiply : {true, false}) {
            cv::Mat dst = c.dst;
            const cv::Mat before = c.dst.clone();
            const uchar* data = dst.data;
            EXPECT_FALSE(premultiply ? ImageOps::premultiply_into(c.src, dst) : ImageOps::unpremultiply_into(c.src, dst));
            EXPECT_EQ(dst.data, data);
            if (!before.empty()) {
                EXPECT_TRUE(same_pixels(dst, before));
            }
        }
    }
}

TEST(ImageOpsAlpha, UnpremultiplyInPlaceLeavesOtherImagesAlone) {
    for (int type : {CV_16UC4, CV_8UC3, CV_32FC1}) {
        cv::Mat img(5, 5, type, cv::Scalar(1000, 2, 3, 4));
        const cv::Mat before = img.clone();
        ImageOps::unpremultiply_in_place(img);
        EXPECT_TRUE(same_pixels(img, before)) << "type " << type;
    }
    cv::Mat empty;
    ImageOps::unpremultiply_in_place(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ImageOpsAlpha, SeparateAlphaPlaneReplacesTheImagesAlpha) {
    struct Case {
        int type;
        int plane_type;
        cv::Scalar colour;
        double plane_value;
        cv::Scalar expected;
    };
    const Case cases[] = {
        {CV_8UC4, CV_8UC1, {255, 100, 1, 3}, 128, {128, 50, 1, 128}},
        {CV_32FC4, CV_32FC1, {0.5, 2.0, 1.0, 0.9}, 0.25, {0.125, 0.5, 0.25, 0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        const cv::Mat rgba(6, 4, c.type, c.colour);
        const cv::Mat plane(6, 4, c.plane_type, cv::Scalar(c.plane_value));
        EXPECT_TRUE(same_pixels(ImageOps::premultiply_alpha(rgba, plane), cv::Mat(6, 4, c.type, c.expected)));
    }
}

TEST(ImageOpsAlpha, MismatchedAlphaPlaneFallsBackToOwnAlpha) {
    const cv::Mat rgba = random_image({8, 6}, CV_8UC4, 23);
    const cv::Mat own = ImageOps::premultiplied(rgba);
    struct Case {
        const char* name;
        cv::Mat plane;
    };
    const Case cases[] = {
        {"empty", cv::Mat()},
        {"other size", cv::Mat(6, 9, CV_8UC1, cv::Scalar(10))},
        {"other depth", cv::Mat(6, 8, CV_32FC1, cv::Scalar(0.5))},
        {"two channels", cv::Mat(6, 8, CV_8UC2, cv::Scalar(10, 10))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_pixels(ImageOps::premultiply_alpha(rgba, c.plane), own));
    }
    const cv::Mat rgb = random_image({8, 6}, CV_8UC3, 24);
    const cv::Mat out = ImageOps::premultiply_alpha(rgb, cv::Mat(6, 8, CV_8UC1, cv::Scalar(10)));
    EXPECT_TRUE(same_pixels(out, rgb));
    EXPECT_FALSE(shares_buffer(out, rgb));
}
