#include "image/NearestSource.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

namespace {

namespace ns = quorlane::nearest_source;

// Nearest non-zero pixel by (squared distance, flat index) for every pixel, and its squared
// distance; -1 and the largest value without any source.
struct Reference {
    cv::Mat index;
    std::vector<long long> d2;

    // The expected output under a squared-distance limit.
    cv::Mat limited(long long limit) const {
        cv::Mat out = index.clone();
        for (int i = 0; i < static_cast<int>(out.total()); ++i) {
            if (d2[static_cast<size_t>(i)] > limit) out.at<int>(i / out.cols, i % out.cols) = -1;
        }
        return out;
    }
};

Reference brute_force(const cv::Mat& mask, bool wrap) {
    const int rows = mask.rows;
    const int cols = mask.cols;
    std::vector<int> sources;
    for (int i = 0; i < rows * cols; ++i) {
        if (mask.at<uchar>(i / cols, i % cols) != 0) sources.push_back(i);
    }
    Reference ref{cv::Mat(rows, cols, CV_32SC1, cv::Scalar(-1)), std::vector<long long>(mask.total(), LLONG_MAX)};
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            long long& best = ref.d2[static_cast<size_t>(y) * cols + x];
            for (int s : sources) {  // ascending, so the first of equals is the smaller index
                long long dx = std::llabs(static_cast<long long>(x) - s % cols);
                long long dy = std::llabs(static_cast<long long>(y) - s / cols);
                if (wrap) {
                    dx = std::min(dx, cols - dx);
                    dy = std::min(dy, rows - dy);
                }
                const long long d2 = dx * dx + dy * dy;
                if (d2 < best) {
                    best = d2;
                    ref.index.at<int>(y, x) = s;
                }
            }
        }
    }
    return ref;
}

cv::Mat random_mask(cv::Size size, double density, int seed) {
    cv::Mat mask(size, CV_8UC1);
    cv::RNG rng(static_cast<uint64_t>(seed));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            mask.at<uchar>(y, x) = rng.uniform(0.0, 1.0) < density ? static_cast<uchar>(1 + rng.uniform(0, 255)) : 0;
        }
    }
    return mask;
}

// Sources on a lattice: many pixels are equally near to two or four of them.
cv::Mat lattice_mask(cv::Size size, int step_x, int step_y) {
    cv::Mat mask(size, CV_8UC1, cv::Scalar(0));
    for (int y = 1; y < size.height; y += step_y) {
        for (int x = 2; x < size.width; x += step_x) mask.at<uchar>(y, x) = 255;
    }
    return mask;
}

// Collects the rows a pass delivers, checking that each arrives exactly once.
struct Collector {
    cv::Mat out;
    std::vector<int> deliveries;
    std::mutex mutex;

    explicit Collector(cv::Size size) : out(size, CV_32SC1, cv::Scalar(-2)), deliveries(size.height, 0) {}

    ns::RowSink sink() {
        return [this](int row, const int* nearest) {
            std::lock_guard<std::mutex> lock(mutex);
            ++deliveries[static_cast<size_t>(row)];
            std::copy(nearest, nearest + out.cols, out.ptr<int>(row));
        };
    }
    bool each_row_once() const {
        return std::all_of(deliveries.begin(), deliveries.end(), [](int n) { return n == 1; });
    }
};

struct MaskCase {
    std::string name;
    cv::Mat mask;
};

std::vector<MaskCase> mask_cases() {
    std::vector<MaskCase> cases;
    const cv::Size sizes[] = {{1, 1}, {8, 1}, {1, 9}, {5, 7}, {70, 33}, {130, 64}, {67, 45}};
    const double densities[] = {0.0, 0.003, 0.05, 0.4, 1.0};
    int seed = 1;
    for (const cv::Size size : sizes) {
        for (const double density : densities) {
            cases.push_back({std::to_string(size.width) + "x" + std::to_string(size.height) + " density " +
                                 std::to_string(density),
                             random_mask(size, density, seed++)});
        }
    }
    cases.push_back({"lattice 4x4", lattice_mask({41, 37}, 4, 4)});
    cases.push_back({"lattice 6x2", lattice_mask({70, 20}, 6, 2)});
    cases.push_back({"lattice 3x5", lattice_mask({66, 31}, 3, 5)});
    return cases;
}

const long long kLimits[] = {ns::kNoLimit, 0, 1, 4, 5, 50};

}  // namespace

TEST(NearestSource, SixteenAndThirtyTwoBitFormsMatchBruteForce) {
    for (const MaskCase& c : mask_cases()) {
        const Reference ref = brute_force(c.mask, false);
        for (const long long limit : kLimits) {
            SCOPED_TRACE(c.name + " limit " + std::to_string(limit));
            const cv::Mat want = ref.limited(limit);
            Collector narrow(c.mask.size());
            ASSERT_TRUE(ns::run<unsigned short>(c.mask, limit, narrow.sink(), nullptr));
            EXPECT_TRUE(narrow.each_row_once());
            EXPECT_EQ(cv::norm(narrow.out, want, cv::NORM_INF), 0.0);
            Collector wide(c.mask.size());
            ASSERT_TRUE(ns::run<int>(c.mask, limit, wide.sink(), nullptr));
            EXPECT_TRUE(wide.each_row_once());
            EXPECT_EQ(cv::norm(wide.out, want, cv::NORM_INF), 0.0);
            Collector entry(c.mask.size());
            ASSERT_TRUE(ns::for_each_row(c.mask, limit, entry.sink(), nullptr));
            EXPECT_TRUE(entry.each_row_once());
            EXPECT_EQ(cv::norm(entry.out, want, cv::NORM_INF), 0.0);
        }
    }
}

TEST(NearestSource, WrappedFormMatchesBruteForceOnATorus) {
    for (const MaskCase& c : mask_cases()) {
        const Reference ref = brute_force(c.mask, true);
        for (const long long limit : kLimits) {
            SCOPED_TRACE(c.name + " limit " + std::to_string(limit));
            Collector got(c.mask.size());
            ASSERT_TRUE(ns::for_each_row_wrapped(c.mask, limit, got.sink(), nullptr));
            EXPECT_TRUE(got.each_row_once());
            EXPECT_EQ(cv::norm(got.out, ref.limited(limit), cv::NORM_INF), 0.0);
        }
    }
}

TEST(NearestSource, NearestIndexFillsThePlaneWithoutLimit) {
    const cv::Mat mask = random_mask({53, 29}, 0.01, 77);
    cv::Mat plain;
    cv::Mat wrapped(3, 3, CV_8UC1);  // recreated
    ASSERT_TRUE(ns::nearest_index(mask, 1, plain, nullptr));
    ASSERT_TRUE(ns::nearest_index_wrapped(mask, 1, wrapped, nullptr));
    ASSERT_EQ(plain.type(), CV_32SC1);
    ASSERT_EQ(wrapped.type(), CV_32SC1);
    EXPECT_EQ(cv::norm(plain, brute_force(mask, false).index, cv::NORM_INF), 0.0);
    EXPECT_EQ(cv::norm(wrapped, brute_force(mask, true).index, cv::NORM_INF), 0.0);
}

TEST(NearestSource, TiesGoToTheSmallerFlatIndex) {
    struct Case {
        const char* name;
        cv::Size size;
        std::vector<cv::Point> sources;
        cv::Point probe;
        cv::Point expected;
    };
    const Case cases[] = {
        {"above beats below", {5, 7}, {{2, 1}, {2, 5}}, {2, 3}, {2, 1}},
        {"left beats right", {7, 5}, {{1, 2}, {5, 2}}, {3, 2}, {1, 2}},
        {"upper right beats lower left", {7, 7}, {{4, 2}, {2, 4}}, {3, 3}, {4, 2}},
        {"four corners", {9, 9}, {{6, 6}, {2, 6}, {6, 2}, {2, 2}}, {4, 4}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cv::Mat mask(c.size, CV_8UC1, cv::Scalar(0));
        for (const cv::Point p : c.sources) mask.at<uchar>(p) = 1;
        cv::Mat index;
        ASSERT_TRUE(ns::nearest_index(mask, 0, index, nullptr));
        EXPECT_EQ(index.at<int>(c.probe), c.expected.y * c.size.width + c.expected.x);
    }
}

TEST(NearestSource, LimitIsInclusiveOnSquaredDistance) {
    cv::Mat mask(9, 9, CV_8UC1, cv::Scalar(0));
    mask.at<uchar>(4, 4) = 1;
    Collector got(mask.size());
    ASSERT_TRUE(ns::for_each_row(mask, 4, got.sink(), nullptr));
    EXPECT_EQ(got.out.at<int>(4, 6), 40);  // squared distance 4
    EXPECT_EQ(got.out.at<int>(2, 4), 40);
    EXPECT_EQ(got.out.at<int>(5, 6), -1);  // 5
    EXPECT_EQ(got.out.at<int>(6, 6), -1);  // 8
}

TEST(NearestSource, WrappedDistanceCrossesTheSeam) {
    cv::Mat mask(1, 8, CV_8UC1, cv::Scalar(0));
    mask.at<uchar>(0, 0) = 1;
    struct Case {
        bool wrap;
        long long limit;
        int column;
        int expected;
    };
    const Case cases[] = {
        {true, 1, 7, 0}, {true, 1, 6, -1}, {true, 16, 4, 0}, {true, 15, 4, -1},
        {false, 49, 7, 0}, {false, 48, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wrap) + " limit " + std::to_string(c.limit) + " column " + std::to_string(c.column));
        Collector got(mask.size());
        ASSERT_TRUE(c.wrap ? ns::for_each_row_wrapped(mask, c.limit, got.sink(), nullptr)
                           : ns::for_each_row(mask, c.limit, got.sink(), nullptr));
        EXPECT_EQ(got.out.at<int>(0, c.column), c.expected);
    }
}

// 65534 rows fit the 16-bit table; one more row needs the 32-bit form, which gives the same answers.
TEST(NearestSource, TallMasksUseTheThirtyTwoBitTable) {
    cv::Mat tall(65535, 2, CV_8UC1, cv::Scalar(0));
    tall.at<uchar>(3, 0) = 1;
    tall.at<uchar>(65534, 1) = 1;
    tall.at<uchar>(40000, 1) = 1;
    EXPECT_THROW(ns::run<unsigned short>(tall, ns::kNoLimit, [](int, const int*) {}, nullptr), cv::Exception);

    Collector tall_entry(tall.size());
    ASSERT_TRUE(ns::for_each_row(tall, ns::kNoLimit, tall_entry.sink(), nullptr));
    EXPECT_TRUE(tall_entry.each_row_once());
    Collector tall_wide(tall.size());
    ASSERT_TRUE(ns::run<int>(tall, ns::kNoLimit, tall_wide.sink(), nullptr));
    EXPECT_EQ(cv::norm(tall_entry.out, tall_wide.out, cv::NORM_INF), 0.0);
    EXPECT_EQ(tall_entry.out.at<int>(0, 1), 3 * 2);
    EXPECT_EQ(tall_entry.out.at<int>(65534, 0), 65534 * 2 + 1);
    EXPECT_EQ(tall_entry.out.at<int>(20001, 0), 3 * 2);      // 19998 up, 19999 + 1 across
    EXPECT_EQ(tall_entry.out.at<int>(21502, 0), 40000 * 2 + 1);

    const cv::Mat fits = tall.rowRange(0, 65534);
    Collector narrow(fits.size());
    Collector wide(fits.size());
    ASSERT_TRUE(ns::run<unsigned short>(fits, ns::kNoLimit, narrow.sink(), nullptr));
    ASSERT_TRUE(ns::run<int>(fits, ns::kNoLimit, wide.sink(), nullptr));
    EXPECT_EQ(cv::norm(narrow.out, wide.out, cv::NORM_INF), 0.0);
}

TEST(NearestSource, MasksThatDoNotQualifyDeliverNothing) {
    const cv::Mat cases[] = {cv::Mat(), cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(1)),
                             cv::Mat(4, 4, CV_32FC1, cv::Scalar(1))};
    for (const cv::Mat& mask : cases) {
        SCOPED_TRACE(mask.type());
        int calls = 0;
        const std::atomic<bool> set{true};
        EXPECT_TRUE(ns::for_each_row(mask, ns::kNoLimit, [&](int, const int*) { ++calls; }, &set));
        EXPECT_TRUE(ns::run<int>(mask, ns::kNoLimit, [&](int, const int*) { ++calls; }, nullptr));
        EXPECT_EQ(calls, 0);
        cv::Mat index;
        EXPECT_TRUE(ns::nearest_index(mask, 0, index, nullptr));
        EXPECT_EQ(index.type(), CV_32SC1);
        EXPECT_EQ(index.size(), mask.size());
        if (!index.empty()) {
            EXPECT_EQ(cv::countNonZero(index != -1), 0);
        }
    }
}

TEST(NearestSource, CancelStopsAndReportsFalse) {
    const cv::Mat mask = random_mask({40, 300}, 0.02, 5);
    const std::atomic<bool> set{true};
    const std::atomic<bool> clear{false};
    int calls = 0;
    EXPECT_FALSE(ns::for_each_row(mask, ns::kNoLimit, [&](int, const int*) { ++calls; }, &set));
    EXPECT_FALSE(ns::run<unsigned short>(mask, ns::kNoLimit, [&](int, const int*) { ++calls; }, &set));
    EXPECT_FALSE(ns::for_each_row_wrapped(mask, ns::kNoLimit, [&](int, const int*) { ++calls; }, &set));
    cv::Mat index;
    EXPECT_FALSE(ns::nearest_index(mask, 0, index, &set));
    EXPECT_EQ(calls, 0);

    Collector all(mask.size());
    EXPECT_TRUE(ns::for_each_row(mask, ns::kNoLimit, all.sink(), &clear));
    EXPECT_TRUE(all.each_row_once());

    // Set from inside the first delivered row: later rows of that chunk never start.
    std::atomic<bool> flag{false};
    std::atomic<int> delivered{0};
    EXPECT_FALSE(ns::for_each_row(
        mask, ns::kNoLimit,
        [&](int, const int*) {
            delivered.fetch_add(1);
            flag.store(true);
        },
        &flag));
    EXPECT_LT(delivered.load(), mask.rows);
}

TEST(NearestSource, BoundaryCoverageBlendsAboutOnePixel) {
    struct Case {
        const char* name;
        int own;
        int other;
        int x;
        int y;
        bool wrap;
        float expected;
    };
    // 10 x 10 plane; sources at (2, 5) = 52 and (6, 5) = 56.
    const Case cases[] = {
        {"on the bisector", 52, 56, 4, 5, false, 0.5f},
        {"one pixel nearer to own", 52, 56, 3, 5, false, 0.0f},
        {"bisector off the line", 52, 56, 4, 4, false, 0.5f},
        {"pixel is the other source", 56, 56, 6, 5, false, 0.0f},
        {"no own source", -1, 56, 4, 5, false, 0.0f},
        {"no other source", 52, -1, 4, 5, false, 0.0f},
        // (0, 5) = 50 and (8, 5) = 58: pixel 9 is on the seam bisector only when wrapping.
        {"wrapped bisector", 58, 50, 9, 5, true, 0.5f},
        {"unwrapped far side", 58, 50, 9, 5, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ns::boundary_coverage(c.own, c.other, c.x, c.y, 10, 10, c.wrap), c.expected);
    }
    EXPECT_EQ(ns::boundary_coverage(52, 56, 4, 5, 0, 10, false), 0.0f);
    // Own (0, 0) at distance 1.41, other (3, 1) at 2: part of the blend band.
    const float partial = ns::boundary_coverage(0, 13, 1, 1, 10, 10, false);
    EXPECT_GT(partial, 0.0f);
    EXPECT_LT(partial, 0.5f);
}
