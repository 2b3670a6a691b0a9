#include "core/imageio/LargeTiff.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiffio.h>

#include "core/imageio/ExportProgressSink.h"
#include "core/imageio/ImageFileFixtures.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {
namespace fs = std::filesystem;
using test::TiffSpec;

const char* const layout_message =
    "this TIFF layout is not supported at this size (gray or RGB, 8 or 16-bit, or 32-bit float)";

// Exact equality of type, size and every byte of every row.
::testing::AssertionResult same_pixels(const cv::Mat& actual, const cv::Mat& expected) {
    if (actual.type() != expected.type() || actual.size() != expected.size())
        return ::testing::AssertionFailure() << "type " << actual.type() << " size " << actual.cols << "x"
                                             << actual.rows << ", expected type " << expected.type() << " size "
                                             << expected.cols << "x" << expected.rows;
    const std::size_t row_bytes = expected.cols * expected.elemSize();
    for (int y = 0; y < expected.rows; ++y)
        if (std::memcmp(actual.ptr(y), expected.ptr(y), row_bytes) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

std::string error_of(const ImageOpResult& result) {
    return result.error.value_or(result.value ? "<image>" : "<no error>");
}

TiffSpec layout(int samples, int bits) {
    TiffSpec s;
    s.width = 37;
    s.height = 21;
    s.samples = samples;
    s.bits = bits;
    s.format = bits == 32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT;
    s.photometric = samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB;
    return s;
}

class RecordingSink : public ExportProgressSink {
public:
    void progress(float fraction) override { fractions.push_back(fraction); }
    void file_written(const fs::path&) override {}
    std::vector<float> fractions;
};

TEST(LargeTiffRead, ReadsEveryAcceptedLayoutFromStripsAndTiles) {
    test::TempDir dir;
    struct Storage {
        const char* name;
        void (*apply)(TiffSpec&);
    };
    const Storage storages[] = {
        {"strips of 4 rows, last one short", [](TiffSpec& s) { s.rows_per_strip = 4; }},
        {"one strip tagged taller than the image", [](TiffSpec& s) { s.rows_per_strip = 1000; }},
        {"tiles reaching past both edges", [](TiffSpec& s) { s.tile_width = s.tile_length = 16; }},
        {"LZW strips with differencing",
         [](TiffSpec& s) {
             s.compression = COMPRESSION_LZW;
             s.predictor = s.bits == 32 ? PREDICTOR_FLOATINGPOINT : PREDICTOR_HORIZONTAL;
             s.rows_per_strip = 5;
         }},
        {"Deflate tiles", [](TiffSpec& s) {
             s.compression = COMPRESSION_ADOBE_DEFLATE;
             s.tile_width = 32;
             s.tile_length = 16;
         }},
        {"big-endian BigTIFF strips", [](TiffSpec& s) {
             s.bigtiff = true;
             s.big_endian = true;
             s.rows_per_strip = 3;
         }},
    };
    for (const Storage& storage : storages)
        for (int samples : {1, 3, 4})
            for (int bits : {8, 16, 32}) {
                TiffSpec spec = layout(samples, bits);
                storage.apply(spec);
                const fs::path path = dir / ("img" + std::to_string(samples) + "_" + std::to_string(bits) + ".tif");
                test::write_tiff(path, spec);
                const ImageOpResult result = read_large_tiff(path);
                SCOPED_TRACE(std::string(storage.name) + ", " + std::to_string(samples) + " x " + std::to_string(bits));
                ASSERT_TRUE(result.value) << error_of(result);
                EXPECT_EQ(result.status, ResultStatus::ok);
                EXPECT_TRUE(same_pixels(*result.value, test::expected_matrix(spec)));
            }
}

TEST(LargeTiffRead, ReturnsBlueFirstAndKeepsAlphaLast) {
    test::TempDir dir;
    TiffSpec spec = layout(4, 8);
    spec.width = 2;
    spec.height = 1;
    test::write_tiff(dir / "rgba.tif", spec);
    const ImageOpResult result = read_large_tiff(dir / "rgba.tif");
    ASSERT_TRUE(result.value) << error_of(result);
    const cv::Vec4b pixel = result.value->at<cv::Vec4b>(0, 1);
    EXPECT_EQ(pixel[0], test::tiff_sample(spec, 1, 0, 2));  // blue
    EXPECT_EQ(pixel[1], test::tiff_sample(spec, 1, 0, 1));
    EXPECT_EQ(pixel[2], test::tiff_sample(spec, 1, 0, 0));  // red
    EXPECT_EQ(pixel[3], test::tiff_sample(spec, 1, 0, 3));
}

TEST(LargeTiffRead, DividesAssociatedAlphaOut) {
    test::TempDir dir;
    struct Case {
        const char* name;
        int bits;
        int extra_sample;
        cv::Mat stored;    // R, G, B, A as the file holds them
        cv::Mat expected;  // B, G, R, A
    };
    const Case cases[] = {
        {"8-bit associated", 8, EXTRASAMPLE_ASSOCALPHA,
         (cv::Mat_<cv::Vec4b>(1, 2) << cv::Vec4b(100, 50, 25, 128), cv::Vec4b(9, 9, 9, 0)),
         (cv::Mat_<cv::Vec4b>(1, 2) << cv::Vec4b(50, 100, 199, 128), cv::Vec4b(0, 0, 0, 0))},
        {"8-bit unassociated", 8, EXTRASAMPLE_UNASSALPHA,
         (cv::Mat_<cv::Vec4b>(1, 2) << cv::Vec4b(100, 50, 25, 128), cv::Vec4b(9, 9, 9, 0)),
         (cv::Mat_<cv::Vec4b>(1, 2) << cv::Vec4b(25, 50, 100, 128), cv::Vec4b(9, 9, 9, 0))},
        {"16-bit associated", 16, EXTRASAMPLE_ASSOCALPHA,
         (cv::Mat_<cv::Vec4w>(1, 2) << cv::Vec4w(16384, 0, 32768, 32768), cv::Vec4w(3000, 7000, 0, 6000)),
         (cv::Mat_<cv::Vec4w>(1, 2) << cv::Vec4w(65535, 0, 32768, 32768), cv::Vec4w(0, 65535, 32768, 6000))},
        {"32-bit float associated", 32, EXTRASAMPLE_ASSOCALPHA,
         (cv::Mat_<cv::Vec4f>(1, 2) << cv::Vec4f(0.25f, 0.5f, 0.125f, 0.5f), cv::Vec4f(2.0f, 1.0f, 0.0f, 0.0f)),
         (cv::Mat_<cv::Vec4f>(1, 2) << cv::Vec4f(0.25f, 1.0f, 0.5f, 0.5f), cv::Vec4f(0.0f, 0.0f, 0.0f, 0.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiffSpec tiff = layout(4, c.bits);
        tiff.width = 2;
        tiff.height = 1;
        tiff.extra_sample = c.extra_sample;
        tiff.pixels.assign(c.stored.data, c.stored.data + c.stored.total() * c.stored.elemSize());
        test::write_tiff(dir / "alpha.tif", tiff);
        const ImageOpResult result = read_large_tiff(dir / "alpha.tif");
        ASSERT_TRUE(result.value) << error_of(result);
        EXPECT_TRUE(same_pixels(*result.value, c.expected));
    }
}

TEST(LargeTiffRead, RefusesLayoutsOutsideGrayAndRgb) {
    test::TempDir dir;
    struct Case {
        const char* name;
        int samples, bits, format, photometric, planar;
    };
    const Case cases[] = {
        {"min-is-white gray", 1, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISWHITE, PLANARCONFIG_CONTIG},
        {"palette", 1, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_PALETTE, PLANARCONFIG_CONTIG},
        {"gray with alpha", 2, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG},
        {"separate planes", 3, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE},
        {"32-bit unsigned", 1, 32, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG},
        {"16-bit signed", 1, 16, SAMPLEFORMAT_INT, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG},
        {"64-bit float", 3, 64, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG},
        {"RGB with two extra samples", 5, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG},
    };
    for (const Case& c : cases) {
        TiffSpec spec;
        spec.samples = c.samples;
        spec.bits = c.bits;
        spec.format = c.format;
        spec.photometric = c.photometric;
        spec.planar = c.planar;
        const fs::path path = dir / (std::string(c.name) + ".tif");
        test::write_tiff(path, spec);
        const ImageOpResult result = read_large_tiff(path);
        EXPECT_FALSE(result.value) << c.name;
        EXPECT_EQ(result.status, ResultStatus::failed) << c.name;
        EXPECT_EQ(error_of(result), layout_message) << c.name;
    }
}

TEST(LargeTiffRead, SidesAreLimitedTo16384) {
    test::TempDir dir;
    TiffSpec widest = layout(1, 8);
    widest.width = 16384;
    widest.height = 2;
    test::write_tiff(dir / "widest.tif", widest);
    const ImageOpResult ok = read_large_tiff(dir / "widest.tif");
    ASSERT_TRUE(ok.value) << error_of(ok);
    EXPECT_TRUE(same_pixels(*ok.value, test::expected_matrix(widest)));

    TiffSpec too_wide = widest;
    too_wide.width = 16385;
    test::write_tiff(dir / "too-wide.tif", too_wide);
    EXPECT_EQ(error_of(read_large_tiff(dir / "too-wide.tif")), "the TIFF is larger than Quorlane supports");

    TiffSpec too_tall = layout(1, 8);
    too_tall.width = 1;
    too_tall.height = 16385;
    test::write_tiff(dir / "too-tall.tif", too_tall);
    EXPECT_EQ(error_of(read_large_tiff(dir / "too-tall.tif")), "the TIFF is larger than Quorlane supports");
}

TEST(LargeTiffRead, NamesTheFailureOfOpeningAndParsing) {
    test::TempDir dir;
    test::write_file(dir / "empty.tif", "");
    test::write_file(dir / "png.tif", test::png_header(4, 4));
    test::write_file(dir / "header-only.tif", std::string("II*\0\x08\0\0\0", 8));
    struct Case {
        fs::path path;
        const char* message;
    };
    const Case cases[] = {
        {dir / "missing.tif", "could not open the file"},
        {dir / "empty.tif", "not a readable TIFF"},
        {dir / "png.tif", "not a readable TIFF"},
        {dir / "header-only.tif", "not a readable TIFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(read_large_tiff(c.path)), c.message) << c.path;
}

// A single-strip file whose pixel bytes follow the directory; `edit` changes the entries first.
std::string strip_file(std::uint32_t width, std::uint32_t height, const std::string& pixels,
                       void (*edit)(std::vector<test::TiffEntry>&)) {
    test::TiffBuilder b = test::TiffBuilder::single_strip(width, height, 8, 1, 0, pixels.size());
    edit(b.entries);
    for (test::TiffEntry& e : b.entries)
        if (e.tag == 273) e.values = {b.build().size()};
    return b.build() + pixels;
}

TEST(LargeTiffRead, RefusesDirectoriesWithoutSizeOrPhotometric) {
    test::TempDir dir;
    const std::string pixels(12, '\x40');
    test::write_file(dir / "sound.tif", strip_file(4, 3, pixels, [](std::vector<test::TiffEntry>&) {}));
    ASSERT_TRUE(read_large_tiff(dir / "sound.tif").value);

    test::write_file(dir / "no-photometric.tif", strip_file(4, 3, pixels, [](std::vector<test::TiffEntry>& e) {
                         std::erase_if(e, [](const test::TiffEntry& x) { return x.tag == 262; });
                     }));
    EXPECT_EQ(error_of(read_large_tiff(dir / "no-photometric.tif")), "the TIFF header is incomplete");

    // libtiff itself refuses a directory without a length or with a zero side.
    test::write_file(dir / "no-length.tif", strip_file(4, 3, pixels, [](std::vector<test::TiffEntry>& e) {
                         std::erase_if(e, [](const test::TiffEntry& x) { return x.tag == 257; });
                     }));
    EXPECT_EQ(error_of(read_large_tiff(dir / "no-length.tif")), "not a readable TIFF");
    test::write_file(dir / "zero-width.tif", strip_file(0, 3, pixels, [](std::vector<test::TiffEntry>&) {}));
    EXPECT_FALSE(read_large_tiff(dir / "zero-width.tif").value);
}

TEST(LargeTiffRead, PixelDataBeyondTheFileEndIsRefused) {
    test::TempDir dir;
    // A strip whose bytes lie past the end of the file.
    test::TiffBuilder strip = test::TiffBuilder::single_strip(4, 3, 8, 1, 4000, 12);
    test::write_file(dir / "strip.tif", strip.build());
    EXPECT_EQ(error_of(read_large_tiff(dir / "strip.tif")), "a TIFF strip could not be read");

    // A strip of 12 bytes of which the file holds 6.
    test::write_file(dir / "strip-cut.tif", strip_file(4, 3, std::string(6, '\x01'), [](std::vector<test::TiffEntry>& e) {
                         for (test::TiffEntry& x : e)
                             if (x.tag == 279) x.values = {12};
                     }));
    EXPECT_EQ(error_of(read_large_tiff(dir / "strip-cut.tif")), "a TIFF strip could not be read");

    // Tiles whose bytes lie past the end of the file.
    test::TiffBuilder tile;
    tile.entries = {{256, 4, {37}},     {257, 4, {21}}, {258, 3, {8, 8, 8}}, {259, 3, {1}},
                    {262, 3, {2}},      {277, 3, {3}},  {322, 3, {16}},      {323, 3, {16}},
                    {324, 4, {9000, 9000, 9000, 9000, 9000, 9000}}, {325, 4, {768, 768, 768, 768, 768, 768}}};
    test::write_file(dir / "tiles-cut.tif", tile.build() + std::string(100, '\0'));
    EXPECT_EQ(error_of(read_large_tiff(dir / "tiles-cut.tif")), "a TIFF tile could not be read");
}

TEST(LargeTiffRead, RefusesTilesOfInvalidSize) {
    test::TempDir dir;
    test::TiffBuilder b;
    // Tiles of 32768 x 16 are beyond the largest side read.
    b.entries = {{256, 4, {40}}, {257, 4, {8}},     {258, 3, {8}},   {259, 3, {1}},  {262, 3, {1}},
                 {277, 3, {1}},  {322, 4, {32768}}, {323, 4, {16}}, {324, 4, {64}}, {325, 4, {16}}};
    test::write_file(dir / "huge-tile.tif", b.build());
    EXPECT_EQ(error_of(read_large_tiff(dir / "huge-tile.tif")), "the TIFF tile size is invalid");
}

// Strip data placed past 2 GiB (classic offsets above the signed range) and past 4 GiB (BigTIFF)
// in a sparse file, so no disk space is used.
TEST(LargeTiffRead, ReadsStripsStoredPastTwoAndFourGigabytes) {
    test::TempDir dir;
    struct Case {
        const char* name;
        bool bigtiff;
        std::uint64_t offset;
    };
    const Case cases[] = {{"classic at 3 GiB", false, 3ull << 30}, {"BigTIFF at 5 GiB", true, 5ull << 30}};
    for (const Case& c : cases) {
        const fs::path path = dir / (std::string(c.name) + ".tif");
        const std::string pixels = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c";
        test::write_file(path, test::TiffBuilder::single_strip(4, 3, 8, 1, c.offset, pixels.size(), c.bigtiff).build());
        {
            std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
            out.seekp(static_cast<std::streamoff>(c.offset));
            out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        }
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        if (st.st_blocks * 512 > (1 << 20)) {
            fs::remove(path);
            GTEST_SKIP() << "the temp folder does not keep files sparse";
        }
        ASSERT_GT(fs::file_size(path), c.offset);
        const ImageOpResult result = read_large_tiff(path);
        ASSERT_TRUE(result.value) << c.name << ": " << error_of(result);
        const cv::Mat expected(3, 4, CV_8UC1, const_cast<char*>(pixels.data()));
        EXPECT_TRUE(same_pixels(*result.value, expected)) << c.name;
        fs::remove(path);
    }
}

TEST(LargeTiffWrite, RoundTripsEveryLayoutAsBigTiff) {
    test::TempDir dir;
    struct Codec {
        int compression;
        bool predictor;  // horizontal differencing expected for integer samples
    };
    const Codec codecs[] = {{COMPRESSION_NONE, false},
                            {COMPRESSION_LZW, true},
                            {COMPRESSION_ADOBE_DEFLATE, true},
                            {COMPRESSION_DEFLATE, true},
                            {COMPRESSION_PACKBITS, false}};
    for (const Codec& codec : codecs)
        for (int channels : {1, 3, 4})
            for (int depth : {CV_8U, CV_16U, CV_32F}) {
                SCOPED_TRACE("compression " + std::to_string(codec.compression) + ", " + std::to_string(channels) +
                             " channels, depth " + std::to_string(depth));
                const cv::Mat image = test::gradient(45, 17, depth, channels);
                std::vector<std::uint8_t> out;
                ASSERT_EQ(write_large_tiff(image, codec.compression, out, nullptr), "");
                ASSERT_GE(out.size(), 16u);
                EXPECT_EQ(std::string(out.begin(), out.begin() + 4), std::string("II+\0", 4));

                const fs::path path = dir / "out.tif";
                test::write_file(path, std::string(out.begin(), out.end()));
                const ImageOpResult back = read_large_tiff(path);
                ASSERT_TRUE(back.value) << error_of(back);
                EXPECT_TRUE(same_pixels(*back.value, image));

                TIFF* tif = test::open_tiff_quietly(path);
                ASSERT_NE(tif, nullptr);
                const bool is_float = depth == CV_32F;
                std::uint16_t compression = 0, predictor = 0, format = 0, extra_count = 0, photometric = 0;
                std::uint16_t* extra = nullptr;
                TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
                TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
                TIFFGetField(tif, TIFFTAG_SAMPLEFORMAT, &format);
                EXPECT_EQ(compression, is_float ? COMPRESSION_NONE : codec.compression);
                EXPECT_EQ(photometric, channels == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
                EXPECT_EQ(format, is_float ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
                EXPECT_EQ(TIFFGetField(tif, TIFFTAG_PREDICTOR, &predictor) == 1, codec.predictor && !is_float);
                if (codec.predictor && !is_float) {
                    EXPECT_EQ(predictor, PREDICTOR_HORIZONTAL);
                }
                EXPECT_EQ(TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra), 0);
                EXPECT_EQ(TIFFIsBigTIFF(tif), 1);
                EXPECT_EQ(TIFFNumberOfDirectories(tif), 1);
                TIFFClose(tif);
            }
}

TEST(LargeTiffWrite, StripsHoldAbout8192BytesOfRows) {
    struct Case {
        int width, height, depth, channels;
        std::uint32_t rows_per_strip;
    };
    const Case cases[] = {
        {3000, 3, CV_8U, 3, 1},     // 9000-byte rows: one row per strip
        {10, 5, CV_8U, 1, 5},       // 819 rows would fit; the height caps it
        {100, 1000, CV_16U, 1, 40}, // 200-byte rows
        {2048, 4, CV_32F, 1, 1},    // exactly 8192 bytes
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        ASSERT_EQ(write_large_tiff(test::gradient(c.width, c.height, c.depth, c.channels), COMPRESSION_NONE, out,
                                   nullptr),
                  "");
        test::write_file(dir / "strips.tif", std::string(out.begin(), out.end()));
        TIFF* tif = test::open_tiff_quietly(dir / "strips.tif");
        ASSERT_NE(tif, nullptr);
        std::uint32_t rows = 0;
        TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rows);
        EXPECT_EQ(rows, c.rows_per_strip) << c.width << "x" << c.height;
        TIFFClose(tif);
    }
}

TEST(LargeTiffWrite, WritesRowsOfAViewIntoALargerImage) {
    test::TempDir dir;
    const cv::Mat whole = test::gradient(50, 30, CV_16U, 3);
    const cv::Mat view = whole(cv::Rect(7, 5, 20, 11));
    ASSERT_FALSE(view.isContinuous());
    std::vector<std::uint8_t> out;
    ASSERT_EQ(write_large_tiff(view, COMPRESSION_LZW, out, nullptr), "");
    test::write_file(dir / "view.tif", std::string(out.begin(), out.end()));
    const ImageOpResult back = read_large_tiff(dir / "view.tif");
    ASSERT_TRUE(back.value) << error_of(back);
    EXPECT_TRUE(same_pixels(*back.value, view.clone()));
}

TEST(LargeTiffWrite, RefusesOtherPixelLayoutsAndLeavesOutputUntouched) {
    const cv::Mat cases[] = {cv::Mat(4, 4, CV_8UC2, cv::Scalar::all(1)), cv::Mat(), cv::Mat(4, 4, CV_16SC1),
                             cv::Mat(4, 4, CV_64FC3), cv::Mat(4, 4, CV_8SC1)};
    for (const cv::Mat& image : cases) {
        std::vector<std::uint8_t> out = {1, 2, 3};
        EXPECT_EQ(write_large_tiff(image, COMPRESSION_NONE, out, nullptr), "unsupported pixel layout");
        EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

TEST(LargeTiffWrite, UnknownCompressionIsAHeaderFailure) {
    std::vector<std::uint8_t> out = {9};
    for (int code : {12345, -1, 65536 + COMPRESSION_LZW})
        EXPECT_EQ(write_large_tiff(test::gradient(4, 4, CV_8U, 1), code, out, nullptr), "could not write the TIFF header")
            << code;
    // Float images are always stored uncompressed, so the code does not matter for them.
    EXPECT_EQ(write_large_tiff(test::gradient(4, 4, CV_32F, 1), 12345, out, nullptr), "");
}

TEST(LargeTiffWrite, ReportsProgressAboutAHundredTimes) {
    struct Case {
        int height;
        int step;
    };
    for (const Case c : {Case{1, 1}, Case{100, 1}, Case{250, 2}, Case{1000, 10}}) {
        RecordingSink sink;
        std::vector<std::uint8_t> out;
        ASSERT_EQ(write_large_tiff(test::gradient(3, c.height, CV_8U, 1), COMPRESSION_NONE, out, &sink), "");
        std::vector<float> expected;
        for (int i = 0; i < c.height; i += c.step) expected.push_back(static_cast<float>(double(i) / c.height));
        ASSERT_EQ(sink.fractions.size(), expected.size()) << c.height;
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_FLOAT_EQ(sink.fractions[k], expected[k]) << c.height;
    }
}

}  // namespace
}  // namespace quorlane
