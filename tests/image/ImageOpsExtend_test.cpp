#include "image/ImageOps.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "image/ImageTestUtil.h"

namespace {

using namespace quorlane::test;
using ImageOps::ExtendAlpha;

std::vector<cv::Mat> split_planes(const cv::Mat& rgba) {
    std::vector<cv::Mat> planes;
    cv::split(rgba, planes);
    return planes;
}

cv::Mat merge_planes(const std::vector<cv::Mat>& planes) {
    cv::Mat m;
    cv::merge(planes, m);
    return m;
}

// 9 x 7 float image: columns 0-2 opaque red, a half-transparent green pixel at (6, 3), the rest
// transparent with a blue colour that must never leak.
cv::Mat red_edge_image() {
    cv::Mat m(7, 9, CV_32FC4, cv::Scalar(0, 0, 1, 0));
    m(cv::Rect(0, 0, 3, 7)).setTo(cv::Scalar(1, 0, 0, 1));
    m.at<cv::Vec4f>(3, 6) = {0, 1, 0, 0.5f};
    return m;
}

// Alpha-weighted window mean colour, from straight RGBA, by summing the window directly.
cv::Vec3f window_colour(const cv::Mat& rgba, int y, int x, int r, double* weight) {
    cv::Vec3d sum(0, 0, 0);
    double w = 0;
    for (int yy = std::max(0, y - r); yy <= std::min(rgba.rows - 1, y + r); ++yy) {
        for (int xx = std::max(0, x - r); xx <= std::min(rgba.cols - 1, x + r); ++xx) {
            const cv::Vec4f p = rgba.at<cv::Vec4f>(yy, xx);
            for (int c = 0; c < 3; ++c) sum[c] += static_cast<double>(p[c]) * p[3];
            w += p[3];
        }
    }
    *weight = w;
    return w > 0 ? cv::Vec3f(static_cast<float>(sum[0] / w), static_cast<float>(sum[1] / w),
                             static_cast<float>(sum[2] / w))
                 : cv::Vec3f(0, 0, 0);
}

long long chessboard(int ax, int ay, int bx, int by) {
    return std::max(std::llabs(static_cast<long long>(ax) - bx), std::llabs(static_cast<long long>(ay) - by));
}

}  // namespace

TEST(ImageOpsExtend, EdgeColoursLeavePlanesWhenNothingQualifies) {
    const cv::Mat src = red_edge_image();
    struct Case {
        const char* name;
        int radius;
        size_t plane_count;
    };
    const Case cases[] = {{"radius 0", 0, 4}, {"negative radius", -2, 4}, {"three planes", 2, 3}, {"five planes", 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<cv::Mat> original = split_planes(src);
        std::vector<cv::Mat> planes = split_planes(src);
        planes.resize(c.plane_count, planes[0]);
        EXPECT_TRUE(ImageOps::extend_edge_colors_rgba(planes, c.radius, nullptr, ExtendAlpha::Opaque));
        for (size_t i = 0; i < std::min<size_t>(c.plane_count, 4); ++i) {
            EXPECT_TRUE(same_pixels(planes[i], original[i])) << "plane " << i;
        }
    }
    std::vector<cv::Mat> sixteen = split_planes(cv::Mat(5, 5, CV_16UC4, cv::Scalar(1, 2, 3, 0)));
    EXPECT_TRUE(ImageOps::extend_edge_colors_rgba(sixteen, 2, nullptr, ExtendAlpha::Keep));
    EXPECT_TRUE(same_pixels(merge_planes(sixteen), cv::Mat(5, 5, CV_16UC4, cv::Scalar(1, 2, 3, 0))));

    std::vector<cv::Mat> mixed = split_planes(src);
    mixed[2] = cv::Mat(3, 3, CV_32FC1, cv::Scalar(0));
    EXPECT_THROW(ImageOps::extend_edge_colors_rgba(mixed, 2, nullptr, ExtendAlpha::Keep), cv::Exception);
}

TEST(ImageOpsExtend, EdgeColoursKeepFillsOnlyTransparentPixelsWithoutFringes) {
    const cv::Mat src = red_edge_image();
    std::vector<cv::Mat> planes = split_planes(src);
    ASSERT_TRUE(ImageOps::extend_edge_colors_rgba(planes, 2, nullptr, ExtendAlpha::Keep));
    const cv::Mat got = merge_planes(planes);

    struct Case {
        const char* name;
        cv::Point at;
        cv::Vec4f expected;
    };
    const Case cases[] = {
        {"opaque unchanged", {1, 3}, {1, 0, 0, 1}},
        {"next to red turns pure red, stays transparent", {3, 3}, {1, 0, 0, 0}},
        {"two away still pure red", {4, 0}, {1, 0, 0, 0}},
        {"half-transparent keeps colour and alpha", {6, 3}, {0, 1, 0, 0.5f}},
        {"beyond the radius of any coverage unchanged", {5, 0}, {0, 0, 1, 0}},
        {"near the green pixel only turns green", {7, 5}, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Vec4f p = got.at<cv::Vec4f>(c.at);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], c.expected[i], 1e-6) << "channel " << i;
    }
    // Between red and green the colour is the alpha-weighted mix, never darkened by the blue or
    // by the zero-alpha pixels of the window.
    double weight = 0;
    const cv::Vec3f mix = window_colour(src, 3, 4, 2, &weight);
    const cv::Vec4f p = got.at<cv::Vec4f>(3, 4);
    EXPECT_GT(p[1], 0.05f);
    EXPECT_NEAR(p[0], mix[0], 1e-5);
    EXPECT_NEAR(p[1], mix[1], 1e-5);
    EXPECT_NEAR(p[0] + p[1], 1.0f, 1e-5);
    EXPECT_EQ(p[2], 0.0f);
}

TEST(ImageOpsExtend, EdgeColoursOpaqueTreatsAlphaBelowHalfAStepAsUncovered) {
    cv::Mat src(5, 6, CV_32FC4, cv::Scalar(0, 0, 1, 0));
    src(cv::Rect(0, 0, 2, 5)).setTo(cv::Scalar(1, 0, 0, 1));
    src.at<cv::Vec4f>(2, 2) = {0, 1, 0, 0.001f};
    src.at<cv::Vec4f>(2, 3) = {0, 1, 0, 0.002f};
    std::vector<cv::Mat> planes = split_planes(src);
    ASSERT_TRUE(ImageOps::extend_edge_colors_rgba(planes, 1, nullptr, ExtendAlpha::Opaque));
    const cv::Mat got = merge_planes(planes);

    const cv::Vec4f low = got.at<cv::Vec4f>(2, 2);  // window colour, opaque
    EXPECT_GT(low[0], 0.99f);
    EXPECT_LT(low[1], 0.01f);
    EXPECT_EQ(low[3], 1.0f);
    EXPECT_EQ(got.at<cv::Vec4f>(2, 3), cv::Vec4f(0, 1, 0, 1));  // keeps its colour
    EXPECT_EQ(got.at<cv::Vec4f>(0, 0), cv::Vec4f(1, 0, 0, 1));
    EXPECT_EQ(got.at<cv::Vec4f>(0, 5), cv::Vec4f(0, 0, 1, 0)) << "no coverage in reach: left alone";
}

TEST(ImageOpsExtend, EdgeColoursEightBit) {
    cv::Mat src(5, 7, CV_8UC4, cv::Scalar(0, 0, 255, 0));
    src(cv::Rect(0, 0, 2, 5)).setTo(cv::Scalar(255, 0, 0, 255));
    src.at<cv::Vec4b>(4, 6) = {10, 20, 30, 1};
    for (ExtendAlpha mode : {ExtendAlpha::Keep, ExtendAlpha::Opaque}) {
        SCOPED_TRACE(static_cast<int>(mode));
        std::vector<cv::Mat> planes = split_planes(src);
        ASSERT_TRUE(ImageOps::extend_edge_colors_rgba(planes, 1, nullptr, mode));
        const cv::Mat got = merge_planes(planes);
        const uchar filled_alpha = mode == ExtendAlpha::Opaque ? 255 : 0;
        EXPECT_EQ(got.at<cv::Vec4b>(2, 2), cv::Vec4b(255, 0, 0, filled_alpha));
        EXPECT_EQ(got.at<cv::Vec4b>(2, 4), cv::Vec4b(0, 0, 255, 0)) << "no coverage in reach";
        EXPECT_EQ(got.at<cv::Vec4b>(4, 6), cv::Vec4b(10, 20, 30, mode == ExtendAlpha::Opaque ? 255 : 1));
        EXPECT_EQ(got.at<cv::Vec4b>(3, 5), cv::Vec4b(10, 20, 30, filled_alpha)) << "alpha 1 still gives colour";
    }
}

// Up to radius 128 the mean comes from OpenCV's box filter, above it from the double box mean;
// both are the alpha-weighted mean of the window.
TEST(ImageOpsExtend, EdgeColoursSmallAndLargeRadiiAgreeWithTheWindowMean) {
    cv::Mat src(150, 290, CV_32FC4, cv::Scalar(0, 0, 0, 0));
    cv::RNG rng(8);
    for (int i = 0; i < 25; ++i) {
        const cv::Point p(rng.uniform(0, src.cols), rng.uniform(0, src.rows));
        src.at<cv::Vec4f>(p) = {rng.uniform(0.f, 1.f), rng.uniform(0.f, 1.f), rng.uniform(0.f, 1.f),
                                rng.uniform(0.1f, 1.f)};
    }
    for (int radius : {3, 128, 129, 140}) {
        SCOPED_TRACE(radius);
        std::vector<cv::Mat> planes = split_planes(src);
        ASSERT_TRUE(ImageOps::extend_edge_colors_rgba(planes, radius, nullptr, ExtendAlpha::Keep));
        const cv::Mat got = merge_planes(planes);
        for (int y = 0; y < src.rows; y += 7) {
            for (int x = 0; x < src.cols; x += 5) {
                if (src.at<cv::Vec4f>(y, x)[3] != 0.0f) continue;
                double weight = 0;
                const cv::Vec3f want = window_colour(src, y, x, radius, &weight);
                const cv::Vec4f p = got.at<cv::Vec4f>(y, x);
                if (weight == 0) {
                    ASSERT_EQ(p, cv::Vec4f(0, 0, 0, 0)) << x << "," << y;
                    continue;
                }
                for (int c = 0; c < 3; ++c) ASSERT_NEAR(p[c], want[c], 2e-4) << x << "," << y << " channel " << c;
                ASSERT_EQ(p[3], 0.0f);
            }
        }
    }
}

TEST(ImageOpsExtend, NearestColoursMatchBruteForce) {
    for (int type : {CV_8UC4, CV_32FC4}) {
        for (ExtendAlpha mode : {ExtendAlpha::Keep, ExtendAlpha::Opaque}) {
            for (int radius : {1, 3, 40}) {  // 40 is larger than the image: no limit
                SCOPED_TRACE("type " + std::to_string(type) + " mode " + std::to_string(static_cast<int>(mode)) +
                             " radius " + std::to_string(radius));
                const cv::Mat rgba = random_image({31, 23}, type, static_cast<uint64_t>(radius + type));
                cv::Mat coverage(rgba.size(), CV_8UC1);
                cv::RNG rng(static_cast<uint64_t>(radius));
                for (int i = 0; i < static_cast<int>(coverage.total()); ++i) {
                    coverage.at<uchar>(i / coverage.cols, i % coverage.cols) = rng.uniform(0.0, 1.0) < 0.04 ? 255 : 0;
                }
                cv::Mat out;
                ASSERT_TRUE(ImageOps::extend_nearest_colors_rgba(rgba, coverage, radius, out, nullptr, mode));
                ASSERT_EQ(out.type(), type);

                const double full = type == CV_8UC4 ? 255.0 : 1.0;
                for (int y = 0; y < rgba.rows; ++y) {
                    for (int x = 0; x < rgba.cols; ++x) {
                        cv::Scalar want;
                        for (int c = 0; c < 4; ++c) want[c] = type == CV_8UC4 ? rgba.at<cv::Vec4b>(y, x)[c] : rgba.at<cv::Vec4f>(y, x)[c];
                        if (coverage.at<uchar>(y, x) != 0) {
                            if (mode == ExtendAlpha::Opaque) want[3] = full;
                        } else {
                            long long best = LLONG_MAX;
                            cv::Point source(-1, -1);
                            for (int sy = 0; sy < rgba.rows; ++sy) {
                                for (int sx = 0; sx < rgba.cols; ++sx) {
                                    if (coverage.at<uchar>(sy, sx) == 0) continue;
                                    const long long d2 = 1LL * (sx - x) * (sx - x) + 1LL * (sy - y) * (sy - y);
                                    if (d2 < best) {
                                        best = d2;
                                        source = {sx, sy};
                                    }
                                }
                            }
                            if (source.x >= 0 && best <= 1LL * radius * radius) {
                                for (int c = 0; c < 3; ++c) {
                                    want[c] = type == CV_8UC4 ? rgba.at<cv::Vec4b>(source)[c] : rgba.at<cv::Vec4f>(source)[c];
                                }
                                if (mode == ExtendAlpha::Opaque) want[3] = full;
                            }
                        }
                        for (int c = 0; c < 4; ++c) {
                            const double v = type == CV_8UC4 ? out.at<cv::Vec4b>(y, x)[c] : out.at<cv::Vec4f>(y, x)[c];
                            ASSERT_EQ(v, static_cast<double>(type == CV_8UC4 ? want[c] : static_cast<float>(want[c])))
                                << x << "," << y << " channel " << c;
                        }
                    }
                }
            }
        }
    }
}

TEST(ImageOpsExtend, NearestColoursCopyWhenNothingQualifies) {
    const cv::Mat rgba = random_image({12, 9}, CV_32FC4, 3);
    cv::Mat covered(rgba.size(), CV_8UC1, cv::Scalar(0));
    covered.at<uchar>(4, 4) = 1;
    struct Case {
        const char* name;
        cv::Mat image;
        cv::Mat coverage;
        int radius;
    };
    const Case cases[] = {
        {"radius 0", rgba, covered, 0},
        {"empty coverage", rgba, cv::Mat(), 3},
        {"three-channel coverage", rgba, cv::Mat(rgba.size(), CV_8UC3, cv::Scalar::all(1)), 3},
        {"coverage of another size", rgba, covered(cv::Rect(0, 0, 8, 8)), 3},
        {"three-channel image", random_image({12, 9}, CV_32FC3, 4), covered, 3},
        {"empty image", cv::Mat(), cv::Mat(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cv::Mat out(2, 2, CV_8UC1);
        EXPECT_TRUE(ImageOps::extend_nearest_colors_rgba(c.image, c.coverage, c.radius, out, nullptr,
                                                         ExtendAlpha::Opaque));
        EXPECT_TRUE(c.image.empty() ? out.empty() : same_pixels(out, c.image));
        EXPECT_FALSE(!c.image.empty() && shares_buffer(out, c.image));
    }
}

TEST(ImageOpsExtend, NearestColoursIntoTheSourceMatrixItself) {
    cv::Mat image(6, 6, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    image.at<cv::Vec4b>(0, 0) = {9, 8, 7, 255};
    cv::Mat coverage(image.size(), CV_8UC1, cv::Scalar(0));
    coverage.at<uchar>(0, 0) = 1;
    ASSERT_TRUE(ImageOps::extend_nearest_colors_rgba(image, coverage, 100, image, nullptr, ExtendAlpha::Keep));
    EXPECT_EQ(image.at<cv::Vec4b>(5, 5), cv::Vec4b(9, 8, 7, 0));
}

TEST(ImageOpsExtend, FillFromNearestOpaqueUsesChessboardDistanceAndMovesWholePixels) {
    for (int radius : {1, 2, 3, 40}) {
        SCOPED_TRACE(radius);
        const cv::Size size(37, 150);  // several bands of 64 rows for small radii
        cv::Mat alpha(size, CV_32FC1, cv::Scalar(0));
        cv::RNG rng(static_cast<uint64_t>(radius));
        for (int i = 0; i < 60; ++i) alpha.at<float>(rng.uniform(0, size.height), rng.uniform(0, size.width)) = 0.5f;
        alpha(cv::Rect(0, 100, 4, 3)).setTo(1.0f);
        cv::Mat ids(size, CV_32SC1);
        for (int i = 0; i < static_cast<int>(ids.total()); ++i) ids.at<int>(i / size.width, i % size.width) = i;
        const cv::Mat colour = random_image(size, CV_8UC3, 12);
        cv::Mat ids_out = ids.clone();
        cv::Mat colour_out = colour.clone();
        ASSERT_TRUE(ImageOps::fill_transparent_from_nearest_opaque({&ids_out, &colour_out}, alpha, radius, nullptr));

        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                long long nearest = LLONG_MAX;
                for (int sy = 0; sy < size.height; ++sy) {
                    for (int sx = 0; sx < size.width; ++sx) {
                        if (alpha.at<float>(sy, sx) != 0.0f) nearest = std::min(nearest, chessboard(x, y, sx, sy));
                    }
                }
                const int id = ids_out.at<int>(y, x);
                if (nearest == 0 || nearest > radius) {
                    ASSERT_EQ(id, ids.at<int>(y, x)) << x << "," << y;
                    ASSERT_EQ(colour_out.at<cv::Vec3b>(y, x), colour.at<cv::Vec3b>(y, x));
                    continue;
                }
                const int sx = id % size.width;
                const int sy = id / size.width;
                ASSERT_NE(alpha.at<float>(sy, sx), 0.0f) << x << "," << y << " filled from a transparent pixel";
                ASSERT_EQ(chessboard(x, y, sx, sy), nearest) << x << "," << y;
                ASSERT_EQ(colour_out.at<cv::Vec3b>(y, x), colour.at<cv::Vec3b>(sy, sx)) << "planes move together";
            }
        }
    }
}

TEST(ImageOpsExtend, FillFromNearestOpaqueEdgeCases) {
    cv::Mat alpha(5, 9, CV_8UC1, cv::Scalar(0));
    alpha.at<uchar>(2, 0) = 255;
    cv::Mat values(5, 9, CV_32FC1, cv::Scalar(-1));
    values.at<float>(2, 0) = 7.0f;
    cv::Mat out = values.clone();
    ASSERT_TRUE(ImageOps::fill_transparent_from_nearest_opaque({&out}, alpha, 3, nullptr));
    EXPECT_EQ(out.at<float>(1, 1), 7.0f) << "diagonal neighbour is distance 1";
    EXPECT_EQ(out.at<float>(4, 3), 7.0f);
    EXPECT_EQ(out.at<float>(2, 4), -1.0f) << "4 columns away stays";

    // Equally near opaque pixels: the neighbour tried first wins (left before right, up before down).
    cv::Mat tie_alpha(3, 3, CV_8UC1, cv::Scalar(0));
    tie_alpha.at<uchar>(1, 0) = tie_alpha.at<uchar>(1, 2) = tie_alpha.at<uchar>(0, 1) = 1;
    cv::Mat tie_values(3, 3, CV_32SC1, cv::Scalar(0));
    tie_values.at<int>(1, 0) = 1;
    tie_values.at<int>(1, 2) = 2;
    tie_values.at<int>(0, 1) = 3;
    ASSERT_TRUE(ImageOps::fill_transparent_from_nearest_opaque({&tie_values}, tie_alpha, 1, nullptr));
    EXPECT_EQ(tie_values.at<int>(1, 1), 1) << "left beats up and right";
    EXPECT_EQ(tie_values.at<int>(2, 1), 1) << "up-left (via the forward sweep) beats up-right";
    tie_alpha.at<uchar>(1, 0) = 0;
    tie_alpha.at<uchar>(2, 1) = 1;
    tie_values.setTo(0);
    tie_values.at<int>(0, 1) = 3;
    tie_values.at<int>(2, 1) = 4;
    tie_values.at<int>(1, 2) = 2;
    ASSERT_TRUE(ImageOps::fill_transparent_from_nearest_opaque({&tie_values}, tie_alpha, 1, nullptr));
    EXPECT_EQ(tie_values.at<int>(1, 1), 3) << "up beats right and down";

    struct Case {
        const char* name;
        std::vector<cv::Mat*> planes;
        cv::Mat alpha;
        int radius;
    };
    cv::Mat untouched = values.clone();
    cv::Mat small(2, 2, CV_32FC1, cv::Scalar(0));
    const Case cases[] = {
        {"radius 0", {&untouched}, alpha, 0},
        {"no transparent pixel", {&untouched}, cv::Mat(5, 9, CV_8UC1, cv::Scalar(1)), 3},
        {"no opaque pixel", {&untouched}, cv::Mat(5, 9, CV_8UC1, cv::Scalar(0)), 3},
        {"two-channel alpha", {&untouched}, cv::Mat(5, 9, CV_8UC2, cv::Scalar(0, 1)), 3},
        {"null plane", {&untouched, nullptr}, alpha, 3},
        {"plane of another size", {&untouched, &small}, alpha, 3},
        {"no planes", {}, alpha, 3},
        {"alpha of another size", {&untouched}, cv::Mat(4, 9, CV_8UC1, cv::Scalar(0)), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ImageOps::fill_transparent_from_nearest_opaque(c.planes, c.alpha, c.radius, nullptr));
        EXPECT_TRUE(same_pixels(untouched, values));
    }
}

TEST(ImageOpsExtend, ExtrudeRectEdgesMatchesNearestRectangleReference) {
    const cv::Size size(40, 30);
    const std::vector<cv::Rect> rects = {{5, 5, 6, 4}, {20, 8, 5, 10}, {12, 20, 3, 3}, {-10, -10, 5, 5}, {35, 25, 20, 20}};
    for (int distance : {1, 3, 7, 100}) {
        SCOPED_TRACE(distance);
        const cv::Mat src = random_image(size, CV_8UC4, 30);
        cv::Mat out = src.clone();
        ASSERT_TRUE(ImageOps::extrude_rect_edges({&out}, rects, distance, nullptr));
        std::vector<cv::Rect> kept;
        for (const cv::Rect& r : rects) {
            const cv::Rect c = r & cv::Rect(0, 0, size.width, size.height);
            if (c.area() > 0) kept.push_back(c);
        }
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                cv::Vec4b want = src.at<cv::Vec4b>(y, x);
                bool inside = false;
                for (const cv::Rect& r : kept) inside = inside || r.contains({x, y});
                if (!inside) {
                    long long best = LLONG_MAX;
                    for (const cv::Rect& r : kept) {
                        const int cx = std::clamp(x, r.x, r.x + r.width - 1);
                        const int cy = std::clamp(y, r.y, r.y + r.height - 1);
                        const long long e = chessboard(x, y, cx, cy);
                        if (e <= distance && e < best) {
                            best = e;
                            want = src.at<cv::Vec4b>(cy, cx);
                        }
                    }
                }
                ASSERT_EQ(out.at<cv::Vec4b>(y, x), want) << x << "," << y;
            }
        }
    }
}

TEST(ImageOpsExtend, ExtrudeRectEdgesTiesAndCorners) {
    cv::Mat plane(10, 20, CV_32SC1, cv::Scalar(-1));
    plane(cv::Rect(2, 2, 3, 3)).setTo(1);
    plane(cv::Rect(8, 2, 3, 3)).setTo(2);
    plane.at<int>(2, 2) = 10;  // top-left corner of the first rectangle
    cv::Mat second_plane(10, 20, CV_8UC3, cv::Scalar(0, 0, 0));
    second_plane(cv::Rect(2, 2, 3, 3)).setTo(cv::Scalar(1, 2, 3));
    const std::vector<cv::Rect> rects = {{2, 2, 3, 3}, {8, 2, 3, 3}, {50, 50, 3, 3}};
    ASSERT_TRUE(ImageOps::extrude_rect_edges({&plane, &second_plane}, rects, 3, nullptr));
    EXPECT_EQ(plane.at<int>(3, 6), 1) << "equidistant: the first rectangle wins";
    EXPECT_EQ(plane.at<int>(3, 7), 2);
    EXPECT_EQ(plane.at<int>(0, 0), 10) << "diagonal to the corner gets the corner";
    EXPECT_EQ(second_plane.at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));
    EXPECT_EQ(plane.at<int>(2, 2), 10) << "inside never changes";
    EXPECT_EQ(plane.at<int>(9, 0), -1) << "beyond the distance";
    EXPECT_EQ(plane.at<int>(2, 13), 2);
    EXPECT_EQ(plane.at<int>(2, 14), -1);

    cv::Mat same = plane.clone();
    EXPECT_TRUE(ImageOps::extrude_rect_edges({&same}, {{50, 50, 3, 3}}, 3, nullptr));
    EXPECT_TRUE(ImageOps::extrude_rect_edges({&same}, {}, 3, nullptr));
    EXPECT_TRUE(ImageOps::extrude_rect_edges({&same}, rects, 0, nullptr));
    EXPECT_TRUE(ImageOps::extrude_rect_edges({&same, nullptr}, rects, 3, nullptr));
    EXPECT_TRUE(same_pixels(same, plane));
}

// Every cancellable operation: a flag already set stops it with false; a clear flag and no flag
// both run to the end with true.
TEST(ImageOpsExtend, CancellationReturnsFalseOnlyWhenStopped) {
    const cv::Mat rgba = red_edge_image();
    cv::Mat coverage(rgba.size(), CV_8UC1, cv::Scalar(0));
    coverage(cv::Rect(0, 0, 3, 7)).setTo(255);
    cv::Mat alpha;
    cv::extractChannel(rgba, alpha, 3);

    struct Case {
        const char* name;
        std::function<bool(const std::atomic<bool>*)> run;
    };
    const Case cases[] = {
        {"box mean",
         [&](const std::atomic<bool>* cancel) {
             cv::Mat img = rgba.clone();
             cv::Mat scratch;
             return ImageOps::box_mean_constant_border(img, scratch, 3, cancel);
         }},
        {"edge colours small radius",
         [&](const std::atomic<bool>* cancel) {
             std::vector<cv::Mat> planes = split_planes(rgba);
             return ImageOps::extend_edge_colors_rgba(planes, 2, cancel, ExtendAlpha::Keep);
         }},
        {"edge colours large radius",
         [&](const std::atomic<bool>* cancel) {
             std::vector<cv::Mat> planes = split_planes(rgba);
             return ImageOps::extend_edge_colors_rgba(planes, 200, cancel, ExtendAlpha::Opaque);
         }},
        {"nearest colours",
         [&](const std::atomic<bool>* cancel) {
             cv::Mat out;
             return ImageOps::extend_nearest_colors_rgba(rgba, coverage, 4, out, cancel, ExtendAlpha::Keep);
         }},
        {"fill from nearest opaque",
         [&](const std::atomic<bool>* cancel) {
             cv::Mat copy = rgba.clone();
             return ImageOps::fill_transparent_from_nearest_opaque({&copy}, alpha, 2, cancel);
         }},
        {"extrude rectangles",
         [&](const std::atomic<bool>* cancel) {
             cv::Mat copy = rgba.clone();
             return ImageOps::extrude_rect_edges({&copy}, {{0, 0, 3, 7}}, 2, cancel);
         }},
    };
    const std::atomic<bool> set{true};
    const std::atomic<bool> clear{false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.run(&set));
        EXPECT_TRUE(c.run(&clear));
        EXPECT_TRUE(c.run(nullptr));
    }

    // A set flag leaves the planes of the edge extension and the nearest-colour copy unchanged.
    std::vector<cv::Mat> planes = split_planes(rgba);
    EXPECT_FALSE(ImageOps::extend_edge_colors_rgba(planes, 2, &set, ExtendAlpha::Opaque));
    EXPECT_TRUE(same_pixels(merge_planes(planes), rgba));
    cv::Mat out;
    EXPECT_FALSE(ImageOps::extend_nearest_colors_rgba(rgba, coverage, 4, out, &set, ExtendAlpha::Opaque));
    EXPECT_TRUE(same_pixels(out, rgba));
}
