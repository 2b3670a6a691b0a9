#include "core/imageio/ImageLoading.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <sys/mman.h>
#include <sys/stat.h>

#include "core/imageio/ExrFixtures.h"
#include "core/imageio/ImageFileFixtures.h"
#include "core/imageio/ImageProbes.h"
#include "core/imageio/LargeTiff.h"
#include "core/imageio/LoaderFixtures.h"
#include "core/image/PixelConversion.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {
namespace fs = std::filesystem;
using test::TiffSpec;

std::string text(const fs::path& path) {
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

template <class R>
std::string error_of(const R& result) {
    return result.error.value_or(result.value ? "<image>" : "<no error>");
}

std::string bytes_of(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// R, G, B, A samples of an OpenCV matrix (B, G, R(, A) order, or gray), alpha at `opaque` when missing.
template <class T>
std::vector<T> rgba_of(const cv::Mat& m, T opaque) {
    std::vector<T> out;
    const int n = m.channels();
    for (int y = 0; y < m.rows; ++y)
        for (int x = 0; x < m.cols; ++x) {
            const T* p = m.ptr<T>(y) + static_cast<std::size_t>(x) * n;
            if (n == 1) out.insert(out.end(), {p[0], p[0], p[0], opaque});
            else out.insert(out.end(), {p[2], p[1], p[0], n == 4 ? p[3] : opaque});
        }
    return out;
}

// Samples of a matrix as stored (gray, or channels in the matrix's order).
template <class T>
std::vector<T> samples_of(const cv::Mat& m) {
    std::vector<T> out;
    for (int y = 0; y < m.rows; ++y) out.insert(out.end(), m.ptr<T>(y), m.ptr<T>(y) + m.cols * m.channels());
    return out;
}

::testing::AssertionResult has_shape(const ImageData& image, int width, int height, int channels, int depth) {
    if (image.width != width || image.height != height || image.channels != channels || image.depth != depth)
        return ::testing::AssertionFailure() << image.width << "x" << image.height << " channels " << image.channels
                                             << " depth " << image.depth << ", expected " << width << "x" << height
                                             << " channels " << channels << " depth " << depth;
    const std::size_t count = static_cast<std::size_t>(width) * height * channels;
    if ((depth == 8 ? image.pixels_u8.size() : image.pixels_f32.size()) != count)
        return ::testing::AssertionFailure() << "plane size differs from " << count;
    if (image.working_space != WorkingSpace::srgb || image.encoding != ColorEncoding::unspecified)
        return ::testing::AssertionFailure() << "working space " << static_cast<int>(image.working_space)
                                             << " encoding " << static_cast<int>(image.encoding);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_u8(const ImageData& image, const std::vector<std::uint8_t>& expected,
                                   int tolerance = 0) {
    if (image.pixels_u8.size() != expected.size())
        return ::testing::AssertionFailure() << image.pixels_u8.size() << " samples, expected " << expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::abs(int{image.pixels_u8[i]} - int{expected[i]}) > tolerance)
            return ::testing::AssertionFailure() << "sample " << i << " is " << int{image.pixels_u8[i]} << ", expected "
                                                 << int{expected[i]};
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_f32(const ImageData& image, const std::vector<float>& expected, float tolerance = 0) {
    if (image.pixels_f32.size() != expected.size())
        return ::testing::AssertionFailure() << image.pixels_f32.size() << " samples, expected " << expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!(std::fabs(image.pixels_f32[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << "sample " << i << " is " << image.pixels_f32[i] << ", expected "
                                                 << expected[i];
    return ::testing::AssertionSuccess();
}

std::vector<std::uint8_t> u8(const std::vector<std::uint16_t>& v) { return {v.begin(), v.end()}; }

// Gray or colour samples (R, G, B(, A)) to RGBA.
template <class T>
std::vector<T> rgba_from_rgb_order(const std::vector<T>& samples, int channels, T opaque) {
    std::vector<T> out;
    for (std::size_t i = 0; i < samples.size(); i += static_cast<std::size_t>(channels)) {
        const T* p = samples.data() + i;
        switch (channels) {
            case 1: out.insert(out.end(), {p[0], p[0], p[0], opaque}); break;
            case 2: out.insert(out.end(), {p[0], p[0], p[0], p[1]}); break;
            case 3: out.insert(out.end(), {p[0], p[1], p[2], opaque}); break;
            default: out.insert(out.end(), {p[0], p[1], p[2], p[3]}); break;
        }
    }
    return out;
}

std::vector<float> unit_floats(const std::vector<std::uint16_t>& v) {
    std::vector<float> out;
    for (std::uint16_t s : v) out.push_back(static_cast<float>(s) / 65535.0f);
    return out;
}

// ---- 8-bit loads

// One source file for the 8-bit loaders: what load_image_file gives (always RGBA) and what
// decode_u8_via_stb gives (gray stays gray).
struct EightBitCase {
    const char* name;
    std::string bytes;
    int width, height;
    std::vector<std::uint8_t> rgba;
    int stb_channels;     // channels of decode_u8_via_stb's image
    int source_channels;  // what it reports for the source
    int tolerance = 0;
};

std::vector<EightBitCase> eight_bit_cases(const fs::path& dir) {
    std::vector<EightBitCase> cases;
    fs::create_directories(dir);
    auto encoded = [&](const char* name, const cv::Mat& m, std::vector<int> params = {}) {
        const fs::path path = dir / name;
        if (!cv::imwrite(path.string(), m, params)) throw std::runtime_error(std::string("imwrite ") + name);
        return test::read_file(path);
    };

    // PNG of every colour type.
    const auto gray = test::png_samples(5, 3, 1, 8);
    cases.push_back({"gray.png", test::png_file(5, 3, 8, 0, gray), 5, 3,
                     rgba_from_rgb_order(u8(gray), 1, std::uint8_t{255}), 1, 1});
    const auto gray_alpha = test::png_samples(5, 3, 2, 8);
    cases.push_back({"gray-alpha.png", test::png_file(5, 3, 8, 4, gray_alpha), 5, 3,
                     rgba_from_rgb_order(u8(gray_alpha), 2, std::uint8_t{255}), 4, 2});
    const auto rgb = test::png_samples(5, 3, 3, 8);
    cases.push_back({"rgb.png", test::png_file(5, 3, 8, 2, rgb), 5, 3,
                     rgba_from_rgb_order(u8(rgb), 3, std::uint8_t{255}), 4, 3});
    const auto rgba = test::png_samples(5, 3, 4, 8);
    cases.push_back({"rgba.png", test::png_file(5, 3, 8, 6, rgba), 5, 3,
                     rgba_from_rgb_order(u8(rgba), 4, std::uint8_t{255}), 4, 4});
    // 16-bit samples reach 8 bits as their high byte.
    const auto rgba16 = test::png_samples(5, 3, 4, 16);
    std::vector<std::uint8_t> high;
    for (std::uint16_t v : rgba16) high.push_back(static_cast<std::uint8_t>(v >> 8));
    cases.push_back({"rgba16.png", test::png_file(5, 3, 16, 6, rgba16), 5, 3, high, 4, 4});
    // Palette of three colours, the second half transparent, the third without a tRNS entry.
    const std::string palette = test::png_file(3, 2, 8, 3, {0, 1, 2, 2, 1, 0},
                                               std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90", 9),
                                               std::string("\xFF\x80", 2));
    const std::vector<std::uint8_t> colours = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80, 0x70, 0x80, 0x90, 0xFF};
    std::vector<std::uint8_t> palette_rgba;
    for (int index : {0, 1, 2, 2, 1, 0}) palette_rgba.insert(palette_rgba.end(), colours.begin() + index * 4,
                                                             colours.begin() + index * 4 + 4);
    cases.push_back({"palette.png", palette, 3, 2, palette_rgba, 4, 4});

    const cv::Mat bgr = test::gradient(7, 5, CV_8U, 3);
    const cv::Mat gray_mat = test::gradient(7, 5, CV_8U, 1);
    cases.push_back({"photo.bmp", encoded("photo.bmp", bgr), 7, 5, rgba_of<std::uint8_t>(bgr, 255), 4, 3});
    cases.push_back({"gray.pgm", encoded("gray.pgm", gray_mat), 7, 5, rgba_of<std::uint8_t>(gray_mat, 255), 1, 1});
    cases.push_back({"photo.ppm", encoded("photo.ppm", bgr), 7, 5, rgba_of<std::uint8_t>(bgr, 255), 4, 3});
    // 16-bit PNM: stb_image 2.27 mishandles the channel conversion of these itself.
    const cv::Mat gray16 = test::gradient(7, 5, CV_16U, 1);
    const cv::Mat bgr16 = test::gradient(7, 5, CV_16U, 3);
    auto high_bytes = [](const cv::Mat& m) {
        cv::Mat high(m.rows, m.cols, CV_8UC(m.channels()));
        for (int y = 0; y < m.rows; ++y)
            for (int i = 0; i < m.cols * m.channels(); ++i)
                high.ptr<std::uint8_t>(y)[i] = static_cast<std::uint8_t>(m.ptr<std::uint16_t>(y)[i] >> 8);
        return rgba_of<std::uint8_t>(high, 255);
    };
    cases.push_back({"gray16.pgm", encoded("gray16.pgm", gray16), 7, 5, high_bytes(gray16), 1, 1});
    cases.push_back({"photo16.ppm", encoded("photo16.ppm", bgr16), 7, 5, high_bytes(bgr16), 4, 3});

    std::vector<std::uint8_t> psd_pixels;
    for (int i = 0; i < 4 * 3 * 3; ++i) psd_pixels.push_back(static_cast<std::uint8_t>(i * 7 + 1));
    cases.push_back({"rgb.psd", test::psd_rgb8(4, 3, psd_pixels), 4, 3,
                     rgba_from_rgb_order(psd_pixels, 3, std::uint8_t{255}), 4, 4});

    // Red, green / blue, transparent.
    cases.push_back({"tiny.gif", test::gif_2x2(), 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0},
                     4, 4});

    // JPEG: gray stays gray through stb_image; colour is compared loosely.
    cases.push_back({"gray.jpg", encoded("gray.jpg", gray_mat, {cv::IMWRITE_JPEG_QUALITY, 100}), 7, 5,
                     rgba_of<std::uint8_t>(gray_mat, 255), 1, 1, 2});
    const cv::Mat flat(6, 6, CV_8UC3, cv::Scalar(50, 100, 200));
    cases.push_back({"flat.jpg", encoded("flat.jpg", flat, {cv::IMWRITE_JPEG_QUALITY, 100}), 6, 6,
                     rgba_of<std::uint8_t>(flat, 255), 4, 3, 3});
    return cases;
}

TEST(ImageLoading, EightBitLoadersDecodeEveryStbFormat) {
    test::TempDir dir;
    for (const EightBitCase& c : eight_bit_cases(dir / "encoded")) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        test::write_file(path, c.bytes);

        const auto loaded = load_image_file(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(has_shape(*loaded.value, c.width, c.height, 4, 8));
        EXPECT_TRUE(same_u8(*loaded.value, c.rgba, c.tolerance));

        const auto decoded = decode_u8_via_stb(StbPathSource::of(path));
        ASSERT_TRUE(decoded.value) << error_of(decoded);
        EXPECT_TRUE(has_shape(decoded.value->image, c.width, c.height, c.stb_channels, 8));
        EXPECT_EQ(decoded.value->source_channels, c.source_channels);
        if (c.stb_channels == 4) {
            EXPECT_TRUE(same_u8(decoded.value->image, c.rgba, c.tolerance));
        } else {
            std::vector<std::uint8_t> gray;
            for (std::size_t i = 0; i < c.rgba.size(); i += 4) gray.push_back(c.rgba[i]);
            EXPECT_TRUE(same_u8(decoded.value->image, gray, c.tolerance));
        }

        // The same bytes from memory.
        const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(), &path};
        const auto from_memory = decode_u8_via_stb(memory);
        ASSERT_TRUE(from_memory.value) << error_of(from_memory);
        EXPECT_EQ(from_memory.value->image.pixels_u8, decoded.value->image.pixels_u8);
        EXPECT_EQ(from_memory.value->source_channels, c.source_channels);
    }
}

// A negative height marks rows stored top first.
TEST(ImageLoading, TopDownBmpLoadsTheRightWayUp) {
    test::TempDir dir;
    test::BmpLayout bmp;
    bmp.width = 3;
    bmp.height = -2;
    // B, G, R per pixel, rows padded to 12 bytes, the top row first.
    bmp.pixels = std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\0\0\0", 12) +
                  std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\0\0\0", 12);
    const std::vector<std::uint8_t> rgba = {255,  0,    0,    255, 0,    255,  0,    255, 0,    0,    255,  255,
                                            0x30, 0x20, 0x10, 255, 0x60, 0x50, 0x40, 255, 0x90, 0x80, 0x70, 255};
    const std::string bytes = test::bmp_file(bmp);
    const fs::path path = dir / "top-down.bmp";
    test::write_file(path, bytes);

    const auto loaded = load_image_file(path);
    ASSERT_TRUE(loaded.value) << error_of(loaded);
    EXPECT_TRUE(has_shape(*loaded.value, 3, 2, 4, 8));
    EXPECT_TRUE(same_u8(*loaded.value, rgba));
    const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};
    for (const auto& decoded : {decode_u8_via_stb(StbPathSource::of(path)), decode_u8_via_stb(memory)}) {
        ASSERT_TRUE(decoded.value) << error_of(decoded);
        EXPECT_TRUE(same_u8(decoded.value->image, rgba));
        EXPECT_EQ(decoded.value->source_channels, 3);
    }
}

// Valid BMPs stb_image refuses are read by OpenCV; a broken one keeps stb_image's reason.
TEST(ImageLoading, BmpVariantsStbImageRefusesStillOpen) {
    test::TempDir dir;
    const std::vector<std::uint8_t> black = {0, 0, 0, 255}, red = {255, 0, 0, 255}, green = {0, 255, 0, 255},
                                    blue = {0, 0, 255, 255};
    auto pixels = [](std::initializer_list<std::vector<std::uint8_t>> list) {
        std::vector<std::uint8_t> out;
        for (const auto& p : list) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Case {
        const char* name;
        test::BmpLayout bmp;
        std::vector<std::uint8_t> rgba;  // rows top first
        int channels;                    // as decoded
    };
    std::vector<Case> cases;
    const test::BmpLayout rle8 = test::rle8_bmp();
    cases.push_back({"rle8.bmp", rle8, pixels({blue, black, red, red, red, green}), 3});
    test::BmpLayout rle4 = rle8;
    rle4.bits = 4;
    rle4.compression = 2;
    // Bottom row: red, green, red as one alternating run; top row: two blues, then a black.
    rle4.pixels = std::string("\x03\x12\0\0\x02\x33\x01\0\0\0\0\x01", 12);
    cases.push_back({"rle4.bmp", rle4, pixels({blue, blue, black, red, green, red}), 3});
    test::BmpLayout os2;
    os2.header_size = 64;
    os2.width = 2;
    os2.pixels = std::string("\0\0\xFF\0\xFF\0\0\0", 8);
    cases.push_back({"os2.bmp", os2, pixels({red, green}), 3});
    test::BmpLayout fields;
    fields.header_size = 124;
    fields.width = 2;
    fields.bits = 32;
    fields.compression = 3;
    fields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    fields.gap = std::string("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 12);  // the colour masks again
    fields.pixels = std::string("\0\0\xFF\x80\0\xFF\0\xFF", 8);
    cases.push_back({"v5-gap.bmp", fields, pixels({{255, 0, 0, 128}, green}), 4});
    test::BmpLayout adobe = fields;
    adobe.header_size = 56;
    adobe.gap.clear();
    cases.push_back({"v3-masks.bmp", adobe, pixels({{255, 0, 0, 128}, green}), 4});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = test::bmp_file(c.bmp);
        const fs::path path = dir / c.name;
        test::write_file(path, bytes);
        const auto loaded = load_image_file(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(has_shape(*loaded.value, c.bmp.width, c.bmp.height, 4, 8));
        EXPECT_TRUE(same_u8(*loaded.value, c.rgba));
        const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};
        for (const auto& decoded : {decode_u8_via_stb(StbPathSource::of(path)), decode_u8_via_stb(memory)}) {
            ASSERT_TRUE(decoded.value) << error_of(decoded);
            EXPECT_TRUE(same_u8(decoded.value->image, c.rgba));
            EXPECT_EQ(decoded.value->source_channels, c.channels);
        }
    }

    // The run-length data ends before its end-of-bitmap code.
    const std::string cut = test::bmp_file(rle8).substr(0, test::bmp_file(rle8).size() - 6);
    const fs::path broken = dir / "cut-rle8.bmp";
    test::write_file(broken, cut);
    EXPECT_EQ(error_of(load_image_file(broken)), "Failed to load '" + text(broken) + "': BMP RLE");
    EXPECT_EQ(error_of(decode_u8_via_stb(StbPathSource::of(broken))), "Failed to load '" + text(broken) + "': BMP RLE");
}

// A 4 x 2 JPEG of one flat colour, Huffman- or arithmetic-coded.
std::string flat_jpeg(bool arithmetic) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = 4;
    encoder.image_height = 2;
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 100, TRUE);
    encoder.arith_code = arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&encoder, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < 4; ++x) row.insert(row.end(), {40, 120, 200});
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    jpeg_destroy_compress(&encoder);
    return out;
}

TEST(ImageLoading, ArithmeticCodedJpegOpensThroughOpenCv) {
    test::TempDir dir;
    const std::string bytes = flat_jpeg(true);
    const fs::path path = dir / "arithmetic.jpg";
    test::write_file(path, bytes);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 8; ++i) rgba.insert(rgba.end(), {40, 120, 200, 255});
    const auto loaded = load_image_file(path);
    ASSERT_TRUE(loaded.value) << error_of(loaded);
    EXPECT_TRUE(same_u8(*loaded.value, rgba, 2));
    const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};
    for (const auto& decoded : {decode_u8_via_stb(StbPathSource::of(path)), decode_u8_via_stb(memory)}) {
        ASSERT_TRUE(decoded.value) << error_of(decoded);
        EXPECT_TRUE(same_u8(decoded.value->image, rgba, 2));
        EXPECT_EQ(decoded.value->source_channels, 3);
    }
    // A Huffman-coded JPEG cut short is still refused with stb_image's reason.
    const std::string huffman = flat_jpeg(false);
    test::write_file(dir / "cut.jpg", huffman.substr(0, huffman.size() - 20));
    EXPECT_EQ(error_of(load_image_file(dir / "cut.jpg")).rfind("Failed to load '" + text(dir / "cut.jpg") + "': ", 0),
              0u);
}

// Bit 4 of a TGA's image descriptor stores rows right to left, bit 5 top first.
TEST(ImageLoading, TgaRowsComeOutInTheirStoredDirection) {
    test::TempDir dir;
    // Stored rows (B, G, R): first row 1, 2, 3; second row 4, 5, 6 (colours by number below).
    const std::uint8_t colours[7][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                        {10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    struct Case {
        std::uint8_t descriptor;
        std::vector<int> shown;  // colour numbers, top row first, left to right
    };
    const Case cases[] = {
        {0x20, {1, 2, 3, 4, 5, 6}},
        {0x30, {3, 2, 1, 6, 5, 4}},
        {0x00, {4, 5, 6, 1, 2, 3}},
        {0x10, {6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.descriptor));
        const std::string bytes = test::tga_file(c.descriptor, colours);
        std::vector<std::uint8_t> rgba;
        for (int n : c.shown) rgba.insert(rgba.end(), {colours[n][0], colours[n][1], colours[n][2], 255});
        const fs::path path = dir / "image.tga";
        test::write_file(path, bytes);
        const auto loaded = load_image_file(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(same_u8(*loaded.value, rgba));
        const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};
        for (const auto& decoded : {decode_u8_via_stb(StbPathSource::of(path)), decode_u8_via_stb(memory)}) {
            ASSERT_TRUE(decoded.value) << error_of(decoded);
            EXPECT_TRUE(same_u8(decoded.value->image, rgba));
        }
    }
}

// A PFM's scale tells the byte order by its sign; its magnitude does not scale the samples.
TEST(ImageLoading, PfmSamplesArriveAsStoredWhateverTheScale) {
    test::TempDir dir;
    const float stored[] = {0.5f, 1.5f, 2.0f, 3.0f, 0.25f, -1.0f};  // bottom row first
    struct Case {
        const char* header;
        bool big_endian;
        int channels;
        std::vector<float> expected;  // top row first, RGBA or gray
    };
    const Case cases[] = {
        {"PF\n1 2\n2.0\n", true, 3, {3.0f, 0.25f, -1.0f, 1.0f, 0.5f, 1.5f, 2.0f, 1.0f}},
        {"PF\n1 2\n-0.5\n", false, 3, {3.0f, 0.25f, -1.0f, 1.0f, 0.5f, 1.5f, 2.0f, 1.0f}},
        {"Pf\n3 2\n4\n", true, 1, {3.0f, 0.25f, -1.0f, 0.5f, 1.5f, 2.0f}},
        {"Pf\n3 2\n-1.0\n", false, 1, {3.0f, 0.25f, -1.0f, 0.5f, 1.5f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        std::string bytes = c.header;
        for (float v : stored) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            if (c.big_endian) bits = __builtin_bswap32(bits);
            bytes.append(reinterpret_cast<const char*>(&bits), sizeof bits);
        }
        const fs::path path = dir / "image.pfm";
        test::write_file(path, bytes);
        const auto loaded = load_from_file_to_float(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_EQ(loaded.value->image.channels, c.channels == 1 ? 1 : 4);
        EXPECT_TRUE(same_f32(loaded.value->image, c.expected));
    }
}

// A single-strip TIFF built byte by byte whose strip holds `pixels`; `compression` replaces none.
std::string one_strip_tiff(std::uint32_t width, std::uint32_t height, std::uint16_t bits, const std::string& pixels,
                           std::uint16_t compression = COMPRESSION_NONE) {
    test::TiffBuilder builder = test::TiffBuilder::single_strip(width, height, bits, 1, 0, pixels.size());
    builder.entries[3].values = {compression};
    const std::uint64_t offset = builder.build().size();
    builder.entries[5].values = {offset};
    return builder.build() + pixels;
}

// libtiff's RGBA interface reads gray samples narrower than a byte.
TEST(ImageLoading, TwoAndFourBitTiffsOpen) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::uint32_t width;
        std::uint16_t bits;
        std::string pixels;
        std::vector<std::uint8_t> gray;
    };
    const Case cases[] = {
        {"gray2.tif", 4, 2, "\x1B", {0, 85, 170, 255}},
        {"gray4.tif", 3, 4, "\x0F\x70", {0, 255, 119}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        test::write_file(path, one_strip_tiff(c.width, 1, c.bits, c.pixels));
        std::vector<std::uint8_t> rgba;
        for (std::uint8_t v : c.gray) rgba.insert(rgba.end(), {v, v, v, 255});
        const auto loaded = load_image_file(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(same_u8(*loaded.value, rgba));
        const auto decoded = decode_u8_via_stb(StbPathSource::of(path));
        ASSERT_TRUE(decoded.value) << error_of(decoded);
        EXPECT_TRUE(same_u8(decoded.value->image, c.gray));
    }
}

// An animated WebP of two 3 x 2 frames, each a lossless still's bitstream.
std::string animated_webp() {
    std::vector<std::uint8_t> still;
    if (!cv::imencode(".webp", cv::Mat(2, 3, CV_8UC4, cv::Scalar(10, 20, 30, 255)), still,
                      {cv::IMWRITE_WEBP_QUALITY, 101}))
        throw std::runtime_error("imencode webp");
    const std::string frame(still.begin() + 12, still.end());  // the VP8L chunk
    auto le = [](std::string& out, std::uint32_t v, int bytes) { test::put_le(out, v, bytes); };
    auto chunk = [&](const char* type, const std::string& data) {
        std::string out = type;
        le(out, static_cast<std::uint32_t>(data.size()), 4);
        return out + data + (data.size() % 2 != 0 ? std::string(1, '\0') : "");
    };
    std::string header("\x12\0\0\0", 4);  // animation and alpha
    le(header, 2, 3);
    le(header, 1, 3);
    std::string animation;
    le(animation, 0, 4);
    le(animation, 0, 2);
    std::string frame_header;
    le(frame_header, 0, 3);  // x and y offsets
    le(frame_header, 0, 3);
    le(frame_header, 2, 3);
    le(frame_header, 1, 3);
    le(frame_header, 100, 3);
    frame_header += '\0';
    const std::string body = "WEBP" + chunk("VP8X", header) + chunk("ANIM", animation) +
                             chunk("ANMF", frame_header + frame) + chunk("ANMF", frame_header + frame);
    std::string out = "RIFF";
    le(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

// A JPEG header whose frame is of `marker`'s kind at `precision` bits, then its end.
std::string jpeg_frame_only(std::uint8_t marker, std::uint8_t precision) {
    std::string out("\xFF\xD8\xFF\xE0\0\x04" "ab", 8);  // an application segment first
    out += static_cast<char>(0xFF);
    out += static_cast<char>(marker);
    out += std::string("\0\x0B", 2);
    out += static_cast<char>(precision);
    out += std::string("\0\x02\0\x02\x01\x01\x11\0\xFF\xD9", 10);
    return out;
}

// Variants no decoder here reads fail with a message that names them.
TEST(ImageLoading, UnreadableVariantsAreNamedInTheirMessage) {
    test::TempDir dir;
    TiffSpec unsigned32;
    unsigned32.bits = 32;
    test::write_tiff(dir / "unsigned32.tif", unsigned32);
    struct Case {
        const char* name;
        std::string bytes;  // empty: already written
        std::string variant;
    };
    const Case cases[] = {
        {"animated.webp", animated_webp(), "an animated WebP"},
        {"twelve.jpg", jpeg_frame_only(0xC1, 12), "a 12-bit JPEG"},
        {"lossless.jpg", jpeg_frame_only(0xC3, 8), "a lossless JPEG"},
        {"hierarchical.jpg", jpeg_frame_only(0xC5, 8), "a hierarchical JPEG"},
        {"unsigned32.tif", "", "a TIFF with 32-bit unsigned integer samples"},
        {"jpeg2000.tif", one_strip_tiff(2, 1, 8, "ab", 34712), "a TIFF compressed with JPEG 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        if (!c.bytes.empty()) test::write_file(path, c.bytes);
        const std::string expected = "Failed to load image: " + text(path) + " (it is " + c.variant +
                                     ", which cannot be read)";
        EXPECT_EQ(error_of(load_image_file(path)), expected);
        EXPECT_EQ(error_of(decode_u8_via_stb(StbPathSource::of(path))), expected);
        const std::string bytes = test::read_file(path);
        const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};
        EXPECT_EQ(error_of(decode_u8_via_opencv(memory)), expected);
    }
}

TEST(ImageLoading, EveryLoadMakesAFreshImage) {
    test::TempDir dir;
    const fs::path path = dir / "a.png";
    test::write_file(path, test::png_file(2, 2, 8, 0, {1, 2, 3, 4}));
    const auto a = load_image_file(path);
    const auto b = load_image_file(path);
    ASSERT_TRUE(a.value && b.value);
    EXPECT_NE(a.value->id, b.value->id);
    EXPECT_NE(a.value->id, 0u);
}

// TIFF and WebP are not stb_image formats: the 8-bit loaders reach them through OpenCV.
TEST(ImageLoading, EightBitLoadersDecodeTiffAndWebPThroughOpenCv) {
    test::TempDir dir;
    struct Case {
        const char* name;
        cv::Mat written;  // what OpenCV or libtiff stored, B, G, R(, A) order or gray
        int stb_channels;
    };
    std::vector<Case> cases;

    TiffSpec gray;
    gray.width = 9;
    gray.height = 4;
    test::write_tiff(dir / "gray8.tif", gray);
    cases.push_back({"gray8.tif", test::expected_matrix(gray), 1});
    TiffSpec rgb = gray;
    rgb.samples = 3;
    rgb.photometric = PHOTOMETRIC_RGB;
    rgb.big_endian = true;
    test::write_tiff(dir / "rgb8.TIFF", rgb);
    cases.push_back({"rgb8.TIFF", test::expected_matrix(rgb), 4});

    const cv::Mat bgra = test::gradient(8, 6, CV_8U, 4);
    test::imwrite_or_throw(dir / "lossless.webp", bgra);  // quality above 100 by default: lossless
    cases.push_back({"lossless.webp", bgra, 4});
    const cv::Mat bgr = test::gradient(8, 6, CV_8U, 3);
    ASSERT_TRUE(cv::imwrite((dir / "rgb.webp").string(), bgr, {cv::IMWRITE_WEBP_QUALITY, 101}));
    cases.push_back({"rgb.webp", bgr, 4});

    // A BigTIFF from the large-TIFF writer.
    std::vector<std::uint8_t> big;
    ASSERT_EQ(write_large_tiff(bgr, COMPRESSION_LZW, big, nullptr), "");
    test::write_file(dir / "big.tif", bytes_of(big));
    cases.push_back({"big.tif", bgr, 4});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        const auto loaded = load_image_file(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(has_shape(*loaded.value, c.written.cols, c.written.rows, 4, 8));
        EXPECT_TRUE(same_u8(*loaded.value, rgba_of<std::uint8_t>(c.written, 255)));

        const auto decoded = decode_u8_via_stb(StbPathSource::of(path));
        ASSERT_TRUE(decoded.value) << error_of(decoded);
        EXPECT_EQ(decoded.value->image.channels, c.stb_channels);
        EXPECT_EQ(decoded.value->source_channels, c.written.channels());
        if (c.stb_channels == 1) {
            EXPECT_TRUE(same_u8(decoded.value->image, samples_of<std::uint8_t>(c.written)));
        } else {
            EXPECT_TRUE(same_u8(decoded.value->image, rgba_of<std::uint8_t>(c.written, 255)));
        }
    }
}

// Tiled 8-bit TIFFs, classic and BigTIFF, from files and from memory; tiles reach past both edges.
TEST(ImageLoading, TiledEightBitTiffsDecodeFromFilesAndMemory) {
    test::TempDir dir;
    struct Case {
        const char* name;
        int samples;
        bool bigtiff;
        int compression;
    };
    const Case cases[] = {
        {"gray.tif", 1, false, COMPRESSION_NONE},
        {"rgb.tif", 3, false, COMPRESSION_NONE},
        {"gray-big.tif", 1, true, COMPRESSION_ADOBE_DEFLATE},
        {"rgb-big.tif", 3, true, COMPRESSION_LZW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiffSpec tiff;
        tiff.width = 21;
        tiff.height = 18;
        tiff.samples = c.samples;
        tiff.photometric = c.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB;
        tiff.tile_width = 16;
        tiff.tile_length = 16;
        tiff.bigtiff = c.bigtiff;
        tiff.big_endian = c.bigtiff;
        tiff.compression = c.compression;
        const fs::path path = dir / c.name;
        test::write_tiff(path, tiff);
        const cv::Mat expected = test::expected_matrix(tiff);
        const std::vector<std::uint8_t> rgba = rgba_of<std::uint8_t>(expected, 255);

        const auto loaded = load_image_file(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(same_u8(*loaded.value, rgba));
        const std::string bytes = test::read_file(path);
        const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};
        for (const auto& decoded : {decode_u8_via_stb(StbPathSource::of(path)), decode_u8_via_opencv(memory)}) {
            ASSERT_TRUE(decoded.value) << error_of(decoded);
            EXPECT_EQ(decoded.value->source_channels, c.samples);
            EXPECT_TRUE(same_u8(decoded.value->image, c.samples == 1 ? samples_of<std::uint8_t>(expected) : rgba));
        }
    }
}

template <class T>
std::vector<std::uint8_t> stored_bytes(const std::vector<T>& samples) {
    std::vector<std::uint8_t> bytes(samples.size() * sizeof(T));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Associated (premultiplied) alpha is divided out, unassociated alpha is kept as stored, whatever
// the depth, layout or photometric interpretation.
TEST(ImageLoading, TiffAlphaArrivesStraight) {
    test::TempDir dir;
    struct Case {
        const char* name;
        int samples, bits, photometric, extra_sample;
        std::vector<std::uint8_t> stored;
        std::vector<float> rgba;  // 8-bit values, value / 65535 or floats, by depth
        int tile = 0;
    };
    const std::vector<std::uint8_t> rgba8 = {100, 50, 25, 128, 0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 40};
    const std::vector<std::uint16_t> rgba16 = {16384, 0,    32768, 32768, 1000, 2000, 3000, 65535,
                                               3000,  7000, 0,     6000,  5,    5,    5,    0};
    auto unit16 = [](std::vector<float> v) {
        for (float& x : v) x /= 65535.0f;
        return v;
    };
    const Case cases[] = {
        {"rgba8-unassociated", 4, 8, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA, rgba8,
         {100, 50, 25, 128, 0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 40}},
        {"rgba8-associated", 4, 8, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA, rgba8,
         {199, 100, 50, 128, 0, 0, 0, 0, 255, 255, 255, 255, 64, 128, 191, 40}},
        {"rgba8-associated-tiled", 4, 8, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA, rgba8,
         {199, 100, 50, 128, 0, 0, 0, 0, 255, 255, 255, 255, 64, 128, 191, 40}, 16},
        {"gray-alpha8-unassociated", 2, 8, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA, {100, 128, 10, 40},
         {100, 100, 100, 128, 10, 10, 10, 40}},
        {"gray-alpha8-associated", 2, 8, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_ASSOCALPHA, {100, 128, 10, 40},
         {199, 199, 199, 128, 64, 64, 64, 40}},
        {"white-alpha8-unassociated", 2, 8, PHOTOMETRIC_MINISWHITE, EXTRASAMPLE_UNASSALPHA, {155, 128, 245, 40},
         {100, 100, 100, 128, 10, 10, 10, 40}},
        {"rgba16-unassociated", 4, 16, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA, stored_bytes(rgba16),
         unit16({16384, 0, 32768, 32768, 1000, 2000, 3000, 65535, 3000, 7000, 0, 6000, 5, 5, 5, 0})},
        {"rgba16-associated", 4, 16, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA, stored_bytes(rgba16),
         unit16({32768, 0, 65535, 32768, 1000, 2000, 3000, 65535, 32768, 65535, 0, 6000, 0, 0, 0, 0})},
        {"rgba32f-associated", 4, 32, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA,
         stored_bytes(std::vector<float>{0.25f, 0.5f, 0.125f, 0.5f, 2.0f, 1.0f, 0.0f, 0.0f}),
         {0.5f, 1.0f, 0.25f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiffSpec tiff;
        tiff.samples = c.samples;
        tiff.bits = c.bits;
        tiff.format = c.bits == 32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT;
        tiff.photometric = c.photometric;
        tiff.extra_sample = c.extra_sample;
        tiff.width = static_cast<int>(c.rgba.size() / 4);
        tiff.height = 1;
        tiff.tile_width = tiff.tile_length = c.tile;
        tiff.pixels = c.stored;
        const fs::path path = dir / (std::string(c.name) + ".tif");
        test::write_tiff(path, tiff);
        const std::string bytes = test::read_file(path);
        const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};

        if (c.bits == 8) {
            const std::vector<std::uint8_t> expected(c.rgba.begin(), c.rgba.end());
            const auto loaded = load_image_file(path);
            ASSERT_TRUE(loaded.value) << error_of(loaded);
            EXPECT_TRUE(same_u8(*loaded.value, expected));
            for (const auto& decoded : {decode_u8_via_stb(StbPathSource::of(path)), decode_u8_via_opencv(memory)}) {
                ASSERT_TRUE(decoded.value) << error_of(decoded);
                EXPECT_TRUE(same_u8(decoded.value->image, expected));
                EXPECT_EQ(decoded.value->source_channels, c.samples);
            }
        } else if (c.bits == 16) {
            const auto wide = load_from_file_16bit_to_float(path, WorkingSpace::srgb, false);
            ASSERT_TRUE(wide.value) << error_of(wide);
            EXPECT_TRUE(same_f32(wide.value->image, c.rgba));
        } else {
            const auto floats = load_from_file_to_float(path);
            ASSERT_TRUE(floats.value) << error_of(floats);
            EXPECT_TRUE(same_f32(floats.value->image, c.rgba));
        }
    }
}

TEST(ImageLoading, SixteenBitTiffReachesEightBitsRounded) {
    test::TempDir dir;
    const fs::path path = dir / "deep.tif";
    cv::Mat m(1, 4, CV_16UC1);
    m.at<std::uint16_t>(0, 0) = 0;
    m.at<std::uint16_t>(0, 1) = 128;    // 0.498 -> 0
    m.at<std::uint16_t>(0, 2) = 33000;  // 128.38 -> 128
    m.at<std::uint16_t>(0, 3) = 65535;
    test::imwrite_or_throw(path, m);
    const auto decoded = decode_u8_via_stb(StbPathSource::of(path));
    ASSERT_TRUE(decoded.value) << error_of(decoded);
    EXPECT_TRUE(same_u8(decoded.value->image, {0, 0, 128, 255}));
}

// ---- 16-bit and float loads

TEST(ImageLoading, SixteenBitLoaderGivesValueOver65535) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        std::vector<float> expected;
        int channels;
        int source_channels;
    };
    std::vector<Case> cases;
    for (int color_type : {0, 4, 2, 6}) {
        const int n = test::png_channels(color_type);
        const auto samples = test::png_samples(4, 3, n, 16);
        const std::vector<float> unit = unit_floats(samples);
        cases.push_back({nullptr, test::png_file(4, 3, 16, color_type, samples), 4, 3,
                         n == 1 ? unit : rgba_from_rgb_order(unit, n, 1.0f), n == 1 ? 1 : 4, n});
    }
    cases[0].name = "gray16.png";
    cases[1].name = "gray-alpha16.png";
    cases[2].name = "rgb16.png";
    cases[3].name = "rgba16.png";
    // 8-bit PNG samples arrive widened by stb_image: v * 257 / 65535 = v / 255.
    const auto eight = test::png_samples(4, 3, 3, 8);
    std::vector<float> eight_unit;
    for (std::uint16_t v : eight) eight_unit.push_back(static_cast<float>(v) / 255.0f);
    cases.push_back({"rgb8.png", test::png_file(4, 3, 8, 2, eight), 4, 3, rgba_from_rgb_order(eight_unit, 3, 1.0f),
                     4, 3});

    TiffSpec gray;
    gray.bits = 16;
    test::write_tiff(dir / "gray16.tif", gray);
    const cv::Mat gray_m = test::expected_matrix(gray);
    cases.push_back({"gray16.tif", "", gray.width, gray.height,
                     unit_floats(samples_of<std::uint16_t>(gray_m)), 1, 1});
    TiffSpec rgb = gray;
    rgb.samples = 3;
    rgb.photometric = PHOTOMETRIC_RGB;
    rgb.tile_width = 16;
    rgb.tile_length = 16;
    test::write_tiff(dir / "rgb16.tiff", rgb);
    const cv::Mat rgb_m = test::expected_matrix(rgb);
    cases.push_back({"rgb16.tiff", "", rgb.width, rgb.height,
                     unit_floats(rgba_of<std::uint16_t>(rgb_m, 65535)), 4, 3});
    const cv::Mat bgra16 = test::gradient(6, 5, CV_16U, 4);
    std::vector<std::uint8_t> big;
    ASSERT_EQ(write_large_tiff(bgra16, COMPRESSION_ADOBE_DEFLATE, big, nullptr), "");
    cases.push_back({"big16.tif", bytes_of(big), 6, 5, unit_floats(rgba_of<std::uint16_t>(bgra16, 65535)), 4, 4});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        if (!c.bytes.empty()) test::write_file(path, c.bytes);
        const auto loaded = load_from_file_16bit_to_float(path, WorkingSpace::acescg, false);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(has_shape(loaded.value->image, c.width, c.height, c.channels, 32));
        EXPECT_TRUE(same_f32(loaded.value->image, c.expected));
        EXPECT_EQ(loaded.value->source_channels, c.source_channels);
    }
}

// A tRNS chunk names one grey or RGB value as fully transparent: every loader gives alpha 0 there.
TEST(ImageLoading, TransparentColourOfGreyAndRgbPngsBecomesAlpha) {
    test::TempDir dir;
    struct Case {
        const char* name;
        int bits, color_type;
        std::vector<std::uint16_t> samples;
        std::string transparency;  // tRNS payload: a 16-bit value per channel
        std::vector<std::uint16_t> rgba;  // at the source's depth
        int source_channels;
    };
    const Case cases[] = {
        {"gray8.png", 8, 0, {10, 20, 10}, std::string("\0\x0A", 2), {10, 10, 10, 0, 20, 20, 20, 255, 10, 10, 10, 0}, 2},
        {"gray16.png", 16, 0, {0x1234, 0x5678, 0x1234}, "\x12\x34",
         {0x1234, 0x1234, 0x1234, 0, 0x5678, 0x5678, 0x5678, 0xFFFF, 0x1234, 0x1234, 0x1234, 0}, 2},
        {"rgb8.png", 8, 2, {1, 2, 3, 4, 5, 6}, std::string("\0\x04\0\x05\0\x06", 6), {1, 2, 3, 255, 4, 5, 6, 0}, 4},
        {"rgb16.png", 16, 2, {0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C}, "\x07\x08\x09\x0A\x0B\x0C",
         {0x0102, 0x0304, 0x0506, 0xFFFF, 0x0708, 0x090A, 0x0B0C, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t width = static_cast<std::uint32_t>(c.rgba.size() / 4);
        const std::string bytes = test::png_file(width, 1, c.bits, c.color_type, c.samples, {}, c.transparency);
        const fs::path path = dir / c.name;
        test::write_file(path, bytes);
        const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};

        std::vector<std::uint8_t> eight;
        std::vector<float> unit;
        for (std::uint16_t v : c.rgba) {
            eight.push_back(static_cast<std::uint8_t>(c.bits == 16 ? v >> 8 : v));
            unit.push_back(c.bits == 16 ? static_cast<float>(v) / 65535.0f : static_cast<float>(v) / 255.0f);
        }
        const auto loaded = load_image_file(path);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(same_u8(*loaded.value, eight));
        for (const auto& decoded : {decode_u8_via_stb(StbPathSource::of(path)), decode_u8_via_stb(memory)}) {
            ASSERT_TRUE(decoded.value) << error_of(decoded);
            EXPECT_TRUE(has_shape(decoded.value->image, static_cast<int>(width), 1, 4, 8));
            EXPECT_TRUE(same_u8(decoded.value->image, eight));
            EXPECT_EQ(decoded.value->source_channels, c.source_channels);
        }
        for (const auto& wide : {load_from_file_16bit_to_float(path, WorkingSpace::srgb, false),
                                 decode_png16_to_float(memory, [](ImageData&) {})}) {
            ASSERT_TRUE(wide.value) << error_of(wide);
            EXPECT_TRUE(has_shape(wide.value->image, static_cast<int>(width), 1, 4, 32));
            EXPECT_TRUE(same_f32(wide.value->image, unit, 1e-6f));
            EXPECT_EQ(wide.value->source_channels, c.source_channels);
        }
    }
}

TEST(ImageLoading, SixteenBitLoaderCanDecodeIntoTheWorkingSpace) {
    test::TempDir dir;
    const fs::path path = dir / "rgba16.png";
    test::write_file(path, test::png_file(4, 3, 16, 6, test::png_samples(4, 3, 4, 16)));
    const auto literal = load_from_file_16bit_to_float(path, WorkingSpace::acescg, false);
    const auto decoded = load_from_file_16bit_to_float(path, WorkingSpace::acescg, true);
    ASSERT_TRUE(literal.value && decoded.value) << error_of(literal) << error_of(decoded);
    EXPECT_EQ(literal.value->image.working_space, WorkingSpace::srgb);
    EXPECT_EQ(decoded.value->image.working_space, WorkingSpace::acescg);
    EXPECT_EQ(decoded.value->image.encoding, ColorEncoding::decoded);
    ImageData expected = literal.value->image;
    decode_literal_float_to_working_space(expected, WorkingSpace::acescg);
    EXPECT_TRUE(same_f32(decoded.value->image, expected.pixels_f32));
    EXPECT_NE(decoded.value->image.pixels_f32, literal.value->image.pixels_f32);
}

TEST(ImageLoading, SixteenBitLoaderRefusesOtherDepthsAndExtensions) {
    test::TempDir dir;
    test::imwrite_or_throw(dir / "photo.webp", test::gradient(4, 4, CV_8U, 3));
    TiffSpec eight;
    test::write_tiff(dir / "gray8.tif", eight);
    TiffSpec floats;
    floats.bits = 32;
    floats.format = SAMPLEFORMAT_IEEEFP;
    test::write_tiff(dir / "float.tif", floats);
    // Signed 16-bit RGB reaches the channel reorder unconverted and is refused by depth.
    TiffSpec signed16;
    signed16.bits = 16;
    signed16.samples = 3;
    signed16.photometric = PHOTOMETRIC_RGB;
    signed16.format = SAMPLEFORMAT_INT;
    test::write_tiff(dir / "signed.tif", signed16);
    test::write_file(dir / "photo.jpg", "not decoded at all");

    struct Case {
        const char* name;
        std::string prefix;
    };
    const Case cases[] = {
        {"photo.webp", "Failed to load image: "},
        {"gray8.tif", "Failed to load image: "},
        {"float.tif", "Failed to load image: "},
        {"signed.tif", "Failed to load image: "},
        {"photo.jpg", "Not a 16-bit-native PNG, TIFF or WebP source: "},
        {"missing.tif", "Failed to open image: "},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        const auto result = load_from_file_16bit_to_float(path, WorkingSpace::srgb, false);
        EXPECT_FALSE(result.value) << c.name;
        EXPECT_EQ(error_of(result), c.prefix + text(path));
    }
}

TEST(ImageLoading, FloatLoaderKeepsFloatSamplesUnscaled) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::vector<float> expected;
        int width, height, channels, source_channels;
        float tolerance = 0;
    };
    std::vector<Case> cases;

    TiffSpec rgba;
    rgba.width = 6;
    rgba.height = 4;
    rgba.samples = 4;
    rgba.bits = 32;
    rgba.format = SAMPLEFORMAT_IEEEFP;
    rgba.photometric = PHOTOMETRIC_RGB;
    rgba.compression = COMPRESSION_LZW;
    test::write_tiff(dir / "rgba32f.tif", rgba);  // samples from -3.75 to beyond 300
    cases.push_back({"rgba32f.tif", rgba_of<float>(test::expected_matrix(rgba), 1.0f), 6, 4, 4, 4});
    TiffSpec gray = rgba;
    gray.samples = 1;
    gray.photometric = PHOTOMETRIC_MINISBLACK;
    test::write_tiff(dir / "gray32f.tif", gray);
    cases.push_back({"gray32f.tif", samples_of<float>(test::expected_matrix(gray)), 6, 4, 1, 1});

    const cv::Mat bgr = test::gradient(5, 4, CV_32F, 3);  // multiples of 1/64 below 4: exact in half floats
    const cv::Mat bgra = test::gradient(5, 4, CV_32F, 4);
    const cv::Mat one = test::gradient(5, 4, CV_32F, 1);
    ASSERT_TRUE(cv::imwrite((dir / "float.exr").string(), bgr, {cv::IMWRITE_EXR_TYPE, cv::IMWRITE_EXR_TYPE_FLOAT}));
    // EXR files report the channels of the image the EXR reader made: RGB comes with alpha.
    cases.push_back({"float.exr", rgba_of<float>(bgr, 1.0f), 5, 4, 4, 4});
    ASSERT_TRUE(cv::imwrite((dir / "half.exr").string(), bgra, {cv::IMWRITE_EXR_TYPE, cv::IMWRITE_EXR_TYPE_HALF}));
    cases.push_back({"half.exr", rgba_of<float>(bgra, 1.0f), 5, 4, 4, 4});
    ASSERT_TRUE(cv::imwrite((dir / "gray.exr").string(), one, {cv::IMWRITE_EXR_TYPE, cv::IMWRITE_EXR_TYPE_HALF}));
    cases.push_back({"gray.exr", samples_of<float>(one), 5, 4, 1, 1});
    test::imwrite_or_throw(dir / "photo.pfm", bgr);
    cases.push_back({"photo.pfm", rgba_of<float>(bgr, 1.0f), 5, 4, 4, 3});
    test::imwrite_or_throw(dir / "gray.pfm", one);
    cases.push_back({"gray.pfm", samples_of<float>(one), 5, 4, 1, 1});
    // Radiance keeps 8 bits of mantissa per pixel.
    cv::Mat radiance = bgr + cv::Scalar::all(0.5);
    test::imwrite_or_throw(dir / "photo.hdr", radiance);
    cases.push_back({"photo.hdr", rgba_of<float>(radiance, 1.0f), 5, 4, 4, 3, 4.5f / 256.0f});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = load_from_file_to_float(dir / c.name);
        ASSERT_TRUE(loaded.value) << error_of(loaded);
        EXPECT_TRUE(has_shape(loaded.value->image, c.width, c.height, c.channels, 32));
        EXPECT_TRUE(same_f32(loaded.value->image, c.expected, c.tolerance));
        EXPECT_EQ(loaded.value->source_channels, c.source_channels);
    }
}

TEST(ImageLoading, FloatLoaderRefusesIntegerSources) {
    test::TempDir dir;
    TiffSpec deep;
    deep.bits = 16;
    test::write_tiff(dir / "gray16.tif", deep);
    test::write_file(dir / "rgb.png", test::png_file(2, 2, 8, 2, test::png_samples(2, 2, 3, 8)));
    test::imwrite_or_throw(dir / "photo.jpg", test::gradient(4, 4, CV_8U, 3));
    for (const char* name : {"gray16.tif", "rgb.png", "photo.jpg"}) {
        const fs::path path = dir / name;
        const auto result = load_from_file_to_float(path);
        EXPECT_FALSE(result.value) << name;
        EXPECT_EQ(error_of(result), "Failed to load image: " + text(path));
    }
}

// ---- Failures

TEST(ImageLoading, DamagedFilesFailWithTheLoadersMessages) {
    test::TempDir dir;
    const fs::path source_dir = dir / "sources";
    const auto cases = eight_bit_cases(source_dir);
    auto named = [&](const char* name) {
        for (const EightBitCase& c : cases)
            if (std::string(c.name) == name) return c.bytes;
        throw std::runtime_error(name);
    };
    auto half = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
    auto garbled = [](std::string bytes) {
        for (std::size_t i = bytes.size() / 3; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
        return bytes;
    };
    test::imwrite_or_throw(source_dir / "photo.hdr", test::gradient(20, 6, CV_32F, 3) + cv::Scalar::all(0.25));
    test::imwrite_or_throw(source_dir / "photo.webp", test::gradient(20, 6, CV_8U, 3));
    test::imwrite_or_throw(source_dir / "photo.exr", test::gradient(20, 6, CV_32F, 3));
    TiffSpec tiff;
    tiff.rows_per_strip = 2;
    test::write_tiff(source_dir / "strips.tif", tiff);

    using Loader = std::string (*)(const fs::path&);
    const Loader load_file = [](const fs::path& p) { return error_of(load_image_file(p)); };
    const Loader stb = [](const fs::path& p) { return error_of(decode_u8_via_stb(StbPathSource::of(p))); };
    const Loader wide = [](const fs::path& p) {
        return error_of(load_from_file_16bit_to_float(p, WorkingSpace::srgb, false));
    };
    const Loader floats = [](const fs::path& p) { return error_of(load_from_file_to_float(p)); };

    struct Case {
        const char* name;
        std::string bytes;
        Loader loader;
        std::string message;  // the path follows, or ": reason" follows the quoted path when it ends in "'"
        std::string reason = "";
    };
    const std::string stb_text = "Failed to load '";
    const std::string opencv_text = "Failed to load image: ";
    const Case table[] = {
        // PNG, TIFF and WebP fall back to OpenCV, which decodes nothing.
        {"cut.png", half(named("rgb.png")), load_file, opencv_text},
        {"cut.png", half(named("rgb.png")), stb, opencv_text},
        {"bad.png", garbled(named("rgba.png")), load_file, opencv_text},
        {"cut.tif", half(test::read_file(source_dir / "strips.tif")), load_file, opencv_text},
        {"cut.tif", half(test::read_file(source_dir / "strips.tif")), wide, opencv_text},
        {"cut.webp", half(test::read_file(source_dir / "photo.webp")), stb, opencv_text},
        {"empty.png", "", load_file, "Failed to read image: "},
        // stb_image's own failures, or decodes that ran out of data.
        {"cut.png", half(named("rgba16.png")), wide, stb_text, "outofdata"},
        {"cut.bmp", half(named("photo.bmp")), load_file, stb_text, "outofdata"},
        {"cut.bmp", half(named("photo.bmp")), stb, stb_text, "outofdata"},
        {"cut.ppm", half(named("photo.ppm")), load_file, stb_text, "outofdata"},
        {"cut.pgm", half(named("gray16.pgm")), stb, stb_text, "outofdata"},
        {"cut.psd", half(named("rgb.psd")), load_file, stb_text, "outofdata"},
        {"cut.hdr", half(test::read_file(source_dir / "photo.hdr")), load_file, stb_text, "outofdata"},
        {"cut.hdr", half(test::read_file(source_dir / "photo.hdr")), stb, stb_text, "outofdata"},
        {"cut.jpg", half(named("flat.jpg")), load_file, stb_text, "expected marker"},
        {"noise.jpg", "this is no image", load_file, stb_text, "unknown image type"},
        {"empty.bmp", "", stb, stb_text, "unknown image type"},
        {"large.psb", test::psd_file(2, 1, 5, 4, 16, 1), load_file, stb_text, "wrong version"},
        {"photo.exr", test::read_file(source_dir / "photo.exr"), load_file, stb_text, "unknown image type"},
        // The float road decodes through OpenCV.
        {"cut.hdr", half(test::read_file(source_dir / "photo.hdr")), floats, opencv_text},
    };
    for (const Case& c : table) {
        const fs::path path = dir / c.name;
        test::write_file(path, c.bytes);
        const std::string expected =
            c.message == stb_text ? stb_text + text(path) + "': " + c.reason : c.message + text(path);
        EXPECT_EQ(c.loader(path), expected) << c.name;
    }
    // EXR goes to OpenEXR, whose reason follows the path.
    const std::pair<const char*, std::string> exr_cases[] = {
        {"cut.exr", half(test::read_file(source_dir / "photo.exr"))},
        {"bad.exr", garbled(test::read_file(source_dir / "photo.exr"))},
    };
    for (const auto& [name, bytes] : exr_cases) {
        const fs::path path = dir / name;
        test::write_file(path, bytes);
        const std::string message = floats(path);
        EXPECT_EQ(message.rfind(opencv_text + text(path) + " (EXR read failed: ", 0), 0u) << message;
        EXPECT_EQ(message.back(), ')') << message;
    }
}

TEST(ImageLoading, MissingFilesNameTheRoadThatFailed) {
    test::TempDir dir;
    const fs::path bmp = dir / "missing.bmp";
    const fs::path png = dir / "missing.png";
    EXPECT_EQ(error_of(load_image_file(bmp)), "Failed to load '" + text(bmp) + "': can't fopen");
    EXPECT_EQ(error_of(decode_u8_via_stb(StbPathSource::of(bmp))), "Failed to load '" + text(bmp) + "': can't fopen");
    EXPECT_EQ(error_of(load_image_file(png)), "Failed to open image: " + text(png));
    EXPECT_EQ(error_of(load_from_file_to_float(png)), "Failed to open image: " + text(png));
    EXPECT_EQ(error_of(load_from_file_16bit_to_float(png, WorkingSpace::srgb, false)),
              "Failed to load '" + text(png) + "': can't fopen");
    // A folder is no image file.
    const fs::path folder = dir / "folder.png";
    fs::create_directories(folder);
    EXPECT_EQ(error_of(load_image_file(folder)), "Failed to open image: " + text(folder));
}

TEST(ImageLoading, OversizedSourcesAreRefusedBeforeDecoding) {
    test::TempDir dir;
    // Headers only: a decoder that tried would fail differently.
    test::write_file(dir / "wide.png", test::png_header(16385, 16));
    test::write_file(dir / "zero.png", test::png_header(0, 5));
    test::write_file(dir / "tall.png", test::png_header(1, 16385, 16));
    std::string bmp = "BM" + std::string(12, '\0');
    const std::uint32_t info[] = {40, 20000, 300};
    for (std::uint32_t v : info) bmp += std::string(reinterpret_cast<const char*>(&v), 4);
    bmp += std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    bmp[10] = 54;
    test::write_file(dir / "wide.bmp", bmp);
    test::BmpLayout top_down;
    top_down.width = 3;
    top_down.height = -20000;
    test::write_file(dir / "tall-top-down.bmp", test::bmp_file(top_down));
    std::vector<std::uint64_t> five(5, 8);
    test::TiffBuilder tiff;
    tiff.entries = {{256, 4, {16384}}, {257, 4, {16384}}, {258, 3, five}, {277, 3, {5}}};
    test::write_file(dir / "deep.tif", tiff.build());

    using Loader = std::string (*)(const fs::path&);
    const Loader loaders[] = {
        [](const fs::path& p) { return error_of(load_image_file(p)); },
        [](const fs::path& p) { return error_of(decode_u8_via_stb(StbPathSource::of(p))); },
        [](const fs::path& p) { return error_of(load_from_file_16bit_to_float(p, WorkingSpace::srgb, false)); },
    };
    struct Case {
        const char* name;
        int width, height;
        int loaders;  // how many of the loaders above take the extension
    };
    const Case cases[] = {{"wide.png", 16385, 16, 3}, {"zero.png", 0, 5, 2}, {"tall.png", 1, 16385, 3},
                          {"wide.bmp", 20000, 300, 2}, {"tall-top-down.bmp", 3, 20000, 2},
                          {"deep.tif", 16384, 16384, 3}};
    for (const Case& c : cases)
        for (int i = 0; i < c.loaders; ++i)
            EXPECT_EQ(loaders[i](dir / c.name), image_too_large_message(dir / c.name, c.width, c.height))
                << c.name << " loader " << i;
    // stb_image's size query fails for an empty PNG, so its 16-bit decode names the reason.
    EXPECT_EQ(error_of(load_from_file_16bit_to_float(dir / "zero.png", WorkingSpace::srgb, false)),
              "Failed to load '" + text(dir / "zero.png") + "': 0-pixel image");
    // The float road first asks whether the float image would fit in memory at all.
    const std::string deep = error_of(load_from_file_to_float(dir / "deep.tif"));
    EXPECT_TRUE(deep == image_too_large_message(dir / "deep.tif", 16384, 16384) ||
                deep.rfind("Not enough memory to import deep.tif (16384x16384)", 0) == 0)
        << deep;

    // Decoded planes are checked too: a real float image one pixel too wide.
    const fs::path pfm = dir / "wide.pfm";
    test::imwrite_or_throw(pfm, cv::Mat(1, 16385, CV_32FC1, cv::Scalar(0.5)));
    EXPECT_EQ(error_of(load_from_file_to_float(pfm)), image_too_large_message(pfm, 16385, 1));
    // The widest image that fits loads.
    const fs::path edge = dir / "edge.png";
    test::imwrite_or_throw(edge, cv::Mat(1, 16384, CV_8UC1, cv::Scalar(9)));
    const auto loaded = load_image_file(edge);
    ASSERT_TRUE(loaded.value) << error_of(loaded);
    EXPECT_EQ(loaded.value->width, 16384);

    // The same limits for bytes in memory.
    const std::string header = test::png_header(16385, 16);
    const fs::path name = "clipboard.png";
    const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(header.data()), header.size(), &name};
    EXPECT_EQ(error_of(decode_u8_via_stb(memory)), image_too_large_message(name, 16385, 16));
    EXPECT_EQ(error_of(decode_png16_to_float(memory, [](ImageData&) {})), image_too_large_message(name, 16385, 16));
}

// Files of 2 GiB and more are sparse here, so they take no disk space.
TEST(ImageLoading, FilesOfTwoGigabytesDecodeOnlyAsTiff) {
    test::TempDir dir;
    const std::uint64_t far = 3ull << 30;
    auto sparse = [&](const fs::path& path, const std::string& head, std::uint64_t at, const std::string& tail) {
        test::write_file(path, head);
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(at));
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
        out.close();
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && st.st_blocks * 512 < (1 << 20);
    };
    const std::string pixels = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c";
    const fs::path tiff = dir / "huge.tif";
    if (!sparse(tiff, test::TiffBuilder::single_strip(4, 3, 8, 1, far, pixels.size()).build(), far, pixels))
        GTEST_SKIP() << "the temp folder does not keep files sparse";
    const auto loaded = load_image_file(tiff);
    ASSERT_TRUE(loaded.value) << error_of(loaded);
    std::vector<std::uint8_t> expected;
    for (char v : pixels) expected.insert(expected.end(), {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255});
    EXPECT_TRUE(same_u8(*loaded.value, expected));
    const auto gray = decode_u8_via_stb(StbPathSource::of(tiff));
    ASSERT_TRUE(gray.value) << error_of(gray);
    EXPECT_TRUE(same_u8(gray.value->image, std::vector<std::uint8_t>(pixels.begin(), pixels.end())));

    // The large-TIFF reader's reason is named.
    const fs::path broken = dir / "broken.tif";
    ASSERT_TRUE(sparse(broken, test::TiffBuilder::single_strip(4, 3, 8, 2, far, pixels.size()).build(), far,
                       pixels));  // two samples: not a layout the reader takes
    const auto reader = read_large_tiff(broken);
    ASSERT_FALSE(reader.value);
    EXPECT_EQ(error_of(load_image_file(broken)),
              "Failed to load image: " + text(broken) + " (" + *reader.error + ")");

    // Anything else that large is not decoded.
    const fs::path png = dir / "huge.png";
    ASSERT_TRUE(sparse(png, test::png_header(4, 3), far, "end"));
    EXPECT_EQ(error_of(load_image_file(png)), "Image file too large to decode: " + text(png));
    EXPECT_EQ(error_of(load_from_file_to_float(png)), "Image file too large to decode: " + text(png));
}

// ---- Encoded buffers

TEST(ImageLoading, EncodedBuffersDecodeThroughTheSameRoads) {
    test::TempDir dir;
    const fs::path name = dir / "pasted.bin";  // names the source in messages only
    auto source = [&](const std::string& bytes) {
        return StbMemorySource{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &name};
    };

    // A 16-bit PNG through stb_image and its finishing step.
    const auto samples = test::png_samples(3, 2, 4, 16);
    const std::string png16 = test::png_file(3, 2, 16, 6, samples);
    int finished = 0;
    const auto wide = decode_png16_to_float(source(png16), [&](ImageData& image) {
        ++finished;
        image.working_space = WorkingSpace::linear;
    });
    ASSERT_TRUE(wide.value) << error_of(wide);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(wide.value->image.working_space, WorkingSpace::linear);
    EXPECT_TRUE(same_f32(wide.value->image, unit_floats(samples)));
    EXPECT_EQ(wide.value->source_channels, 4);

    // A 16-bit TIFF through OpenCV.
    TiffSpec tiff;
    tiff.bits = 16;
    tiff.samples = 3;
    tiff.photometric = PHOTOMETRIC_RGB;
    test::write_tiff(dir / "t.tif", tiff);
    const std::string tiff_bytes = test::read_file(dir / "t.tif");
    const auto tiff_wide = decode_wide_via_opencv(source(tiff_bytes), [&](ImageData&) { ++finished; });
    ASSERT_TRUE(tiff_wide.value) << error_of(tiff_wide);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(same_f32(tiff_wide.value->image, unit_floats(rgba_of<std::uint16_t>(test::expected_matrix(tiff), 65535))));
    EXPECT_EQ(tiff_wide.value->source_channels, 3);
    // An 8-bit buffer is refused by depth and the step never runs.
    EXPECT_EQ(error_of(decode_wide_via_opencv(source(test::png_file(2, 1, 8, 0, {1, 2})), [&](ImageData&) {
                  ++finished;
              })),
              "Failed to load image: " + text(name));
    EXPECT_EQ(finished, 2);

    // Only buffers that start like a PNG may fall back to OpenCV.
    const cv::Mat bgra = test::gradient(5, 4, CV_8U, 4);
    std::vector<std::uint8_t> webp;
    ASSERT_TRUE(cv::imencode(".webp", bgra, webp, {cv::IMWRITE_WEBP_QUALITY, 101}));
    const std::string webp_bytes = bytes_of(webp);
    EXPECT_EQ(error_of(decode_u8_via_stb(source(webp_bytes))), "Failed to load '" + text(name) + "': unknown image type");
    const auto webp_decoded = decode_u8_via_opencv(source(webp_bytes));
    ASSERT_TRUE(webp_decoded.value) << error_of(webp_decoded);
    EXPECT_TRUE(same_u8(webp_decoded.value->image, rgba_of<std::uint8_t>(bgra, 255)));
    EXPECT_EQ(webp_decoded.value->source_channels, 4);
    const std::string fake_png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of nothing";
    EXPECT_EQ(error_of(decode_u8_via_stb(source(fake_png))), "Failed to load image: " + text(name));
    // A short buffer is refused rather than padded.
    const std::string bmp = test::read_file([&] {
        test::imwrite_or_throw(dir / "b.bmp", test::gradient(6, 6, CV_8U, 3));
        return dir / "b.bmp";
    }());
    EXPECT_EQ(error_of(decode_u8_via_stb(source(bmp.substr(0, bmp.size() - 5)))),
              "Failed to load '" + text(name) + "': outofdata");
    EXPECT_EQ(error_of(decode_u8_via_opencv(source(""))), "Failed to load image: " + text(name));
}

// ---- EXR

// The data window of a part's channels, interleaved, as the EXR reader gives them.
std::vector<float> exr_samples(const test::ExrPart& part) {
    std::vector<float> out;
    for (int y = part.data.min.y; y <= part.data.max.y; ++y)
        for (int x = part.data.min.x; x <= part.data.max.x; ++x)
            for (const test::ExrChannel& c : part.channels) out.push_back(test::exr_sample(c, x, y));
    return out;
}

std::vector<std::uint8_t> to_u8(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    for (float v : samples) out.push_back(cv::saturate_cast<std::uint8_t>(v * 255.0));
    return out;
}

// EXR is read by OpenEXR wherever a loader meets it, never by OpenCV's EXR decoder, which
// needed a writable temp folder for a copy of the bytes.
TEST(ImageLoading, ExrSourcesAreReadByOpenExrWithoutATempFolder) {
    test::TempDir dir;
    const fs::path nowhere = dir / "no such folder";
    const test::ScopedEnv opencv_temp("OPENCV_TEMP_PATH", nowhere.string());
    const test::ScopedEnv tmpdir("TMPDIR", nowhere.string());

    // Channels listed in R, G, B, A order, the order of the loaded samples.
    test::ExrPart colour;
    colour.channels = {{"R", Imf::HALF, 0.0f}, {"G", Imf::HALF, 0.125f}, {"B", Imf::FLOAT, 0.0625f},
                       {"A", Imf::HALF, 0.25f}};
    test::ExrPart gray;
    gray.channels = {{"Y", Imf::HALF, 0.1875f}};
    test::write_exr(dir / "colour.exr", {colour});
    test::write_exr(dir / "gray.exr", {gray});
    const std::vector<float> colour_samples = exr_samples(colour);
    const std::vector<float> gray_samples = exr_samples(gray);

    // Float loads keep the values.
    const auto floats = load_from_file_to_float(dir / "colour.exr");
    ASSERT_TRUE(floats.value) << error_of(floats);
    EXPECT_TRUE(has_shape(floats.value->image, 4, 3, 4, 32));
    EXPECT_TRUE(same_f32(floats.value->image, colour_samples));
    EXPECT_EQ(floats.value->source_channels, 4);
    const auto gray_floats = load_from_file_to_float(dir / "gray.exr");
    ASSERT_TRUE(gray_floats.value) << error_of(gray_floats);
    EXPECT_TRUE(same_f32(gray_floats.value->image, gray_samples));
    EXPECT_EQ(gray_floats.value->source_channels, 1);

    // The green of a luminance/chroma file comes back.
    const float yc_colour[4] = {0.25f, 0.5f, 0.125f, 1.0f};
    test::write_exr_luminance_chroma(dir / "yc.exr", test::exr_box(0, 0, 5, 3), test::exr_box(0, 0, 5, 3), yc_colour,
                                     false);
    const auto yc = load_from_file_to_float(dir / "yc.exr");
    ASSERT_TRUE(yc.value) << error_of(yc);
    std::vector<float> yc_expected;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const Imf::Rgba p = test::exr_luminance_chroma_sample(yc_colour, x);
            yc_expected.insert(yc_expected.end(), {p.r, p.g, p.b, 1.0f});
        }
    EXPECT_TRUE(same_f32(yc.value->image, yc_expected, 0.004f));

    // 8-bit loads scale by 255, round and saturate; from memory as from files.
    const std::string colour_bytes = test::read_file(dir / "colour.exr");
    const std::string gray_bytes = test::read_file(dir / "gray.exr");
    const fs::path name = dir / "pasted.bin";
    auto source = [&](const std::string& bytes) {
        return StbMemorySource{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &name};
    };
    const auto colour_u8 = decode_u8_via_opencv(source(colour_bytes));
    ASSERT_TRUE(colour_u8.value) << error_of(colour_u8);
    EXPECT_TRUE(has_shape(colour_u8.value->image, 4, 3, 4, 8));
    EXPECT_TRUE(same_u8(colour_u8.value->image, to_u8(colour_samples)));
    const auto gray_u8 = decode_u8_via_opencv(source(gray_bytes));
    ASSERT_TRUE(gray_u8.value) << error_of(gray_u8);
    EXPECT_TRUE(has_shape(gray_u8.value->image, 4, 3, 1, 8));
    EXPECT_TRUE(same_u8(gray_u8.value->image, to_u8(gray_samples)));
    EXPECT_EQ(gray_u8.value->source_channels, 1);

    // EXR data behind an extension the OpenCV road takes.
    test::write_file(dir / "colour.png", colour_bytes);
    test::write_file(dir / "gray.tif", gray_bytes);
    const auto loaded = load_image_file(dir / "colour.png");
    ASSERT_TRUE(loaded.value) << error_of(loaded);
    EXPECT_TRUE(same_u8(*loaded.value, to_u8(colour_samples)));
    const auto loaded_gray = load_image_file(dir / "gray.tif");
    ASSERT_TRUE(loaded_gray.value) << error_of(loaded_gray);
    EXPECT_TRUE(same_u8(*loaded_gray.value, rgba_from_rgb_order(to_u8(gray_samples), 1, std::uint8_t{255})));
    const auto kept_gray = decode_u8_via_stb(StbPathSource::of(dir / "gray.tif"));
    ASSERT_TRUE(kept_gray.value) << error_of(kept_gray);
    EXPECT_TRUE(same_u8(kept_gray.value->image, to_u8(gray_samples)));

    // The 16-bit road refuses float sources without decoding them, and OpenCV never gets EXR bytes.
    int finished = 0;
    EXPECT_EQ(error_of(decode_wide_via_opencv(source(colour_bytes), [&](ImageData&) { ++finished; })),
              "Failed to load image: " + text(name));
    EXPECT_EQ(finished, 0);
    std::string error;
    EXPECT_TRUE(decode_file_to_mat(dir / "colour.exr", error).empty());
    EXPECT_EQ(error, "Failed to load image: " + text(dir / "colour.exr"));
    EXPECT_FALSE(fs::exists(nowhere));
}

// A 2 GiB buffer is reserved as untouched anonymous memory, so it costs no real memory.
TEST(ImageLoading, BuffersOfTwoGigabytesAreNotDecoded) {
    const std::size_t size = std::size_t{1} << 31;
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    const std::string png = test::png_header(100, 100);
    std::memcpy(memory, png.data(), png.size());
    const fs::path name = "Zwischenablage ä.png";
    const StbMemorySource source{static_cast<const std::uint8_t*>(memory), size, &name};
    const std::string refusal = "Image file too large to decode: Zwischenablage ä.png";
    EXPECT_EQ(error_of(decode_u8_via_stb(source)), refusal);
    EXPECT_EQ(error_of(decode_u8_via_opencv(source)), refusal);
    EXPECT_EQ(error_of(decode_png16_to_float(source, [](ImageData&) {})), refusal);
    EXPECT_EQ(error_of(decode_wide_via_opencv(source, [](ImageData&) {})), refusal);
    ::munmap(memory, size);
}

TEST(ImageLoading, NonAsciiPathsLoadAndAppearInMessages) {
    test::TempDir dir;
    const fs::path folder = dir / "Bilder 画像 ÄÖÜ";
    const fs::path png = folder / "Grüße 🎨.png";
    test::write_file(png, test::png_file(3, 2, 16, 2, test::png_samples(3, 2, 3, 16)));
    const fs::path tif = folder / "Ñandú.TIF";
    TiffSpec floats;
    floats.bits = 32;
    floats.format = SAMPLEFORMAT_IEEEFP;
    test::write_tiff(tif, floats);

    const auto rgba = load_image_file(png);
    ASSERT_TRUE(rgba.value) << error_of(rgba);
    EXPECT_EQ(rgba.value->width, 3);
    const auto gray = decode_u8_via_stb(StbPathSource::of(png));
    ASSERT_TRUE(gray.value) << error_of(gray);
    const auto wide = load_from_file_16bit_to_float(png, WorkingSpace::srgb, false);
    ASSERT_TRUE(wide.value) << error_of(wide);
    const auto f = load_from_file_to_float(tif);
    ASSERT_TRUE(f.value) << error_of(f);
    EXPECT_EQ(f.value->image.width, floats.width);

    const fs::path missing = folder / "fehlt ß.gif";
    EXPECT_EQ(error_of(load_image_file(missing)), "Failed to load '" + text(missing) + "': can't fopen");
    EXPECT_NE(error_of(load_image_file(missing)).find("fehlt ß.gif"), std::string::npos);
}

// ---- The OpenCV road's building blocks

TEST(ImageLoading, ReadFileBytesReadsWholeFilesOrNames) {
    test::TempDir dir;
    const fs::path path = dir / "data.bin";
    test::write_file(path, std::string("\x00\x01\x02\xFF", 4));
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(read_file_bytes(path, bytes, error));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(error, "");

    test::write_file(dir / "empty.bin", "");
    EXPECT_FALSE(read_file_bytes(dir / "empty.bin", bytes, error));
    EXPECT_EQ(error, "Failed to read image: " + text(dir / "empty.bin"));
    EXPECT_FALSE(read_file_bytes(dir / "missing.bin", bytes, error));
    EXPECT_EQ(error, "Failed to open image: " + text(dir / "missing.bin"));
    EXPECT_FALSE(read_file_bytes(dir.path(), bytes, error));
    EXPECT_EQ(error, "Failed to open image: " + text(dir.path()));
}

template <class T>
cv::Mat row(int type, std::initializer_list<T> values) {
    cv::Mat m(1, static_cast<int>(values.size()) / CV_MAT_CN(type), type);
    std::copy(values.begin(), values.end(), m.ptr<T>(0));
    return m;
}

TEST(ImageLoading, NormalisingToEightBitsScalesEachDepth) {
    struct Case {
        const char* name;
        cv::Mat plane;
        std::vector<std::uint8_t> expected;
    };
    cv::Mat half;
    row<float>(CV_32FC1, {0.5f, 2.0f, -1.0f}).convertTo(half, CV_16F);
    const Case cases[] = {
        {"8U", row<std::uint8_t>(CV_8UC1, {0, 7, 255}), {0, 7, 255}},
        {"16U", row<std::uint16_t>(CV_16UC1, {0, 32768, 65535}), {0, 128, 255}},
        {"16F", half, {128, 255, 0}},
        {"32F", row<float>(CV_32FC1, {-0.2f, 0.25f, 1.5f}), {0, 64, 255}},
        {"64F", row<double>(CV_64FC1, {0.1, 0.999, 7.0}), {26, 255, 255}},
        {"8S", row<std::int8_t>(CV_8SC1, {-5, 0, 100}), {0, 0, 100}},
        {"16S", row<std::int16_t>(CV_16SC1, {-300, 42, 300}), {0, 42, 255}},
        {"32S", row<std::int32_t>(CV_32SC1, {-1, 200, 70000}), {0, 200, 255}},
    };
    for (const Case& c : cases) {
        std::string error;
        int channels = 0;
        const cv::Mat out = normalize_mat_to_u8(c.plane, "x.tif", true, &channels, error);
        ASSERT_EQ(out.type(), CV_8UC1) << c.name << " " << error;
        EXPECT_EQ(samples_of<std::uint8_t>(out), c.expected) << c.name;
        EXPECT_EQ(channels, 1);
    }

    // Keep-gray off makes gray RGBA; colour is always RGBA; the decoded count is reported.
    std::string error;
    int channels = 0;
    const cv::Mat rgba = normalize_mat_to_u8(row<std::uint8_t>(CV_8UC1, {9}), "x", false, &channels, error);
    EXPECT_EQ(samples_of<std::uint8_t>(rgba), (std::vector<std::uint8_t>{9, 9, 9, 255}));
    const cv::Mat from_bgr16 =
        normalize_mat_to_u8(row<std::uint16_t>(CV_16UC3, {0, 257, 65535}), "x", true, &channels, error);
    EXPECT_EQ(samples_of<std::uint8_t>(from_bgr16), (std::vector<std::uint8_t>{255, 1, 0, 255}));
    EXPECT_EQ(channels, 3);
    EXPECT_TRUE(normalize_mat_to_u8(row<std::uint8_t>(CV_8UC1, {1}), "x", true, nullptr, error).data != nullptr);
}

TEST(ImageLoading, DecodedPlanesBeyondTheLimitsAreRefused) {
    // 16384 x 16384 x 5 samples is more than 2^30; the refusal never reads the samples.
    const std::size_t size = std::size_t{16384} * 16384 * 5;
    void* memory = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    const cv::Mat deep(16384, 16384, CV_8UC(5), memory);
    const cv::Mat wide(1, 16385, CV_8UC1, memory);
    const cv::Mat edge(1, 16384, CV_8UC4, memory);
    for (const cv::Mat* m : {&deep, &wide}) {
        std::string error;
        int channels = -1;
        EXPECT_TRUE(normalize_mat_to_u8(*m, "big.tif", true, &channels, error).empty());
        EXPECT_EQ(error, image_too_large_message("big.tif", m->cols, m->rows));
        EXPECT_EQ(channels, -1);
        cv::Mat out;
        error.clear();
        EXPECT_FALSE(normalize_mat_keep_float(*m, "big.tif", out, channels, error));
        EXPECT_EQ(error, image_too_large_message("big.tif", m->cols, m->rows));
    }
    std::string error;
    EXPECT_FALSE(normalize_mat_to_u8(edge, "edge.tif", true, nullptr, error).empty()) << error;
    ::munmap(memory, size);
}

TEST(ImageLoading, KeepingFloatWidensHalfAndDoubleOnly) {
    struct Case {
        const char* name;
        cv::Mat plane;
        int type;  // after normalising
    };
    cv::Mat half;
    row<float>(CV_32FC3, {0.5f, 1.0f, 2.0f}).convertTo(half, CV_16F);
    const Case cases[] = {
        {"8U gray", row<std::uint8_t>(CV_8UC1, {1, 2}), CV_8UC1},
        {"16U BGR", row<std::uint16_t>(CV_16UC3, {1, 2, 3}), CV_16UC4},
        {"16F BGR", half, CV_32FC4},
        {"64F gray", row<double>(CV_64FC1, {0.25}), CV_32FC1},
        {"32F gray and alpha", row<float>(CV_32FC2, {0.5f, 0.75f}), CV_32FC4},
    };
    for (const Case& c : cases) {
        cv::Mat out;
        int channels = 0;
        std::string error;
        ASSERT_TRUE(normalize_mat_keep_float(c.plane, "x.exr", out, channels, error)) << c.name << error;
        EXPECT_EQ(out.type(), c.type) << c.name;
        EXPECT_EQ(channels, c.plane.channels()) << c.name;
        EXPECT_TRUE(out.isContinuous());
    }
    cv::Mat out;
    int channels = 0;
    std::string error;
    ASSERT_TRUE(normalize_mat_keep_float(half, "x", out, channels, error));
    EXPECT_EQ(samples_of<float>(out), (std::vector<float>{2.0f, 1.0f, 0.5f, 1.0f}));
    // A view into a larger plane comes back with packed rows.
    const cv::Mat big = test::gradient(8, 8, CV_32F, 1);
    ASSERT_TRUE(normalize_mat_keep_float(big(cv::Rect(2, 2, 3, 3)), "x", out, channels, error));
    EXPECT_TRUE(out.isContinuous());
    EXPECT_EQ(out.at<float>(1, 1), big.at<float>(3, 3));
}

TEST(ImageLoading, ToRgbaReordersAndFillsAlphaAtEachDepth) {
    struct Case {
        const char* name;
        cv::Mat plane;
        cv::Mat expected;
    };
    const Case cases[] = {
        {"gray 8U", row<std::uint8_t>(CV_8UC1, {7}), row<std::uint8_t>(CV_8UC4, {7, 7, 7, 255})},
        {"gray+alpha 8U", row<std::uint8_t>(CV_8UC2, {7, 9}), row<std::uint8_t>(CV_8UC4, {7, 7, 7, 9})},
        {"BGR 16U", row<std::uint16_t>(CV_16UC3, {1, 2, 3}), row<std::uint16_t>(CV_16UC4, {3, 2, 1, 65535})},
        {"BGRA 32F", row<float>(CV_32FC4, {0.1f, 0.2f, 0.3f, 0.4f}), row<float>(CV_32FC4, {0.3f, 0.2f, 0.1f, 0.4f})},
        {"BGR 32F", row<float>(CV_32FC3, {4.0f, 5.0f, 6.0f}), row<float>(CV_32FC4, {6.0f, 5.0f, 4.0f, 1.0f})},
        {"BGR 16S", row<std::int16_t>(CV_16SC3, {-1, 0, 1}), row<std::int16_t>(CV_16SC4, {1, 0, -1, 32767})},
    };
    for (const Case& c : cases) {
        const cv::Mat out = to_rgba(c.plane);
        ASSERT_EQ(out.type(), c.expected.type()) << c.name;
        EXPECT_EQ(cv::norm(out, c.expected, cv::NORM_INF), 0.0) << c.name;
    }
    EXPECT_TRUE(to_rgba(cv::Mat(1, 1, CV_8UC(5))).empty());
    EXPECT_TRUE(to_rgba(cv::Mat()).empty());
}

// ---- stb_image's failure reason

TEST(ImageLoading, FailureReasonsBelongToTheirOwnLoad) {
    test::TempDir dir;
    const fs::path missing = dir / "missing.bmp";
    const fs::path noise = dir / "noise.jpg";
    const fs::path cut = dir / "cut.png";
    test::write_file(noise, "no image here at all");
    const std::string png16 = test::png_file(8, 8, 16, 6, test::png_samples(8, 8, 4, 16));
    test::write_file(cut, png16.substr(0, png16.size() - 40));
    const std::string missing_text = "Failed to load '" + text(missing) + "': can't fopen";
    const std::string noise_text = "Failed to load '" + text(noise) + "': unknown image type";
    const std::string cut_text = "Failed to load '" + text(cut) + "': outofdata";

    // A decode that sets no reason of its own does not inherit the previous load's.
    EXPECT_EQ(error_of(load_image_file(missing)), missing_text);
    EXPECT_EQ(error_of(load_from_file_16bit_to_float(cut, WorkingSpace::srgb, false)), cut_text);

    // Concurrent loads keep their reasons apart.
    std::atomic<int> wrong{0};
    auto run = [&](const fs::path& path, const std::string& expected) {
        for (int i = 0; i < 200; ++i)
            if (error_of(load_image_file(path)) != expected) ++wrong;
    };
    std::thread a(run, missing, missing_text);
    std::thread b(run, noise, noise_text);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace quorlane
