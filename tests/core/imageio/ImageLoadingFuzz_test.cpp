// Damaged copies of small real image files of every format fed to the image loaders, from files
// and from memory, and to the Photoshop reader: every answer must be an image within the decode
// limits or one of the loaders' messages naming the source, never a crash, a hang or an
// out-of-bounds access (the suite runs under AddressSanitizer and UBSan).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "core/imageio/ExrFixtures.h"
#include "core/imageio/ExrReading.h"
#include "core/imageio/ImageFileFixtures.h"
#include "core/imageio/ImageLoading.h"
#include "core/imageio/LoaderFixtures.h"
#include "core/imageio/PsdReader.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {
namespace fs = std::filesystem;

std::string text(const fs::path& path) {
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// One of the loaders' failure texts for the source named `name`.
bool is_loader_message(const std::string& m, const std::string& name) {
    const std::string stb = "Failed to load '" + name + "': ";
    return m == "Failed to load image: " + name || starts_with(m, "Failed to load image: " + name + " (") ||
           (starts_with(m, stb) && m.size() > stb.size()) || starts_with(m, "Image too large: " + name + " (") ||
           m == "Image file too large to decode: " + name || m == "Failed to open image: " + name ||
           m == "Failed to read image: " + name || m == "Not a 16-bit-native PNG, TIFF or WebP source: " + name ||
           starts_with(m, "Not enough memory to import ");
}

::testing::AssertionResult sound(const Result<ImageData, std::string>& result, const std::string& name) {
    if (result.value.has_value() == result.error.has_value())
        return ::testing::AssertionFailure() << "an image and an error, or neither";
    if (result.error) {
        if (is_loader_message(*result.error, name)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "unexpected message: " << *result.error;
    }
    const ImageData& image = *result.value;
    if (image.width < 1 || image.width > 16384 || image.height < 1 || image.height > 16384 ||
        (image.channels != 1 && image.channels != 4) || (image.depth != 8 && image.depth != 32))
        return ::testing::AssertionFailure() << "image " << image.width << "x" << image.height << " channels "
                                             << image.channels << " depth " << image.depth;
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height * image.channels;
    if ((image.depth == 8 ? image.pixels_u8.size() : image.pixels_f32.size()) != count)
        return ::testing::AssertionFailure() << "plane of the wrong size";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sound(const Result<LoadedImage, std::string>& result, const std::string& name) {
    if (result.value && (result.value->source_channels < 1 || result.value->source_channels > 4))
        return ::testing::AssertionFailure() << "source channels " << result.value->source_channels;
    Result<ImageData, std::string> image = result.value ? Result<ImageData, std::string>(result.value->image)
                                                        : Result<ImageData, std::string>(result.error.value_or(""));
    if (result.value && result.error) return ::testing::AssertionFailure() << "an image and an error";
    return sound(image, name);
}

// Every loader that takes the file's extension, from the file and from its bytes.
void load_everything(const fs::path& path, const std::string& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    test::write_file(path, bytes);
    const std::string name = text(path);
    const std::string ext = path.extension().string();
    const bool wide = ext == ".png" || ext == ".tif" || ext == ".webp";

    EXPECT_TRUE(sound(load_image_file(path), name));
    EXPECT_TRUE(sound(decode_u8_via_stb(StbPathSource::of(path)), name));
    EXPECT_TRUE(sound(load_from_file_to_float(path), name));
    if (wide) {
        EXPECT_TRUE(sound(load_from_file_16bit_to_float(path, WorkingSpace::srgb, false), name));
    }

    const StbMemorySource memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &path};
    EXPECT_TRUE(sound(decode_u8_via_stb(memory), name));
    const auto finish = [](ImageData&) {};
    if (ext == ".png") {
        EXPECT_TRUE(sound(decode_png16_to_float(memory, finish), name));
    }
    if (wide) {
        EXPECT_TRUE(sound(decode_wide_via_opencv(memory, finish), name));
    }

    if (ext == ".exr") {
        EXPECT_TRUE(sound(decode_u8_via_opencv(memory), name));
        // The EXR reader's other answers: a value or a message, never both or neither.
        const auto layers = read_exr_layers(path);
        EXPECT_NE(layers.value.has_value(), layers.error.has_value());
        if (layers.value && !layers.value->empty()) {
            const auto layer = read_exr_image(path, layers.value->back().name);
            EXPECT_NE(layer.value.has_value(), layer.error.has_value());
        }
        const auto estimate = read_exr_header(path);
        EXPECT_NE(estimate.value.has_value(), estimate.error.has_value());
        const auto attributes = read_exr_string_attributes(path);
        EXPECT_NE(attributes.value.has_value(), attributes.error.has_value());
    }

    if (ext == ".psd" || ext == ".psb") {
        const auto psd = psd::read_composite(path);
        if (psd.value) {
            EXPECT_TRUE(sound(Result<ImageData, std::string>(psd.value->image), name));
        } else {
            EXPECT_FALSE(psd.error.value_or("").empty());
        }
    }
}

// OpenCV decodes some formats (Radiance) from a temporary copy of the bytes, which it leaves
// behind when a damaged header makes it throw; this keeps those copies in the test's folder.
class OpenCvTempFolder {
public:
    explicit OpenCvTempFolder(const fs::path& folder) : variable_("OPENCV_TEMP_PATH", created(folder).string()) {}

private:
    static const fs::path& created(const fs::path& folder) {
        fs::create_directories(folder);
        return folder;
    }
    test::ScopedEnv variable_;
};

struct Sample {
    fs::path path;
    std::string bytes;
};

std::vector<Sample> samples(const test::TempDir& dir) {
    const fs::path folder = dir / "samples";
    std::vector<fs::path> paths = test::write_sample_files(folder);
    auto add = [&](const char* name, const std::string& bytes) {
        test::write_file(folder / name, bytes);
        paths.push_back(folder / name);
    };
    add("palette.png", test::png_file(3, 2, 8, 3, {0, 1, 2, 2, 1, 0}, std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90", 9),
                                      std::string("\xFF\x80", 2)));
    add("gray-alpha16.png", test::png_file(4, 3, 16, 4, test::png_samples(4, 3, 2, 16)));
    add("tiny.gif", test::gif_2x2());
    std::vector<std::uint8_t> rgb(4 * 3 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 11);
    add("pixels.psd", test::psd_rgb8(4, 3, rgb));
    add("rle8.bmp", test::bmp_file(test::rle8_bmp()));
    const std::uint8_t colours[7][3] = {{0, 0, 0},   {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                        {1, 2, 3}, {4, 5, 6},   {7, 8, 9}};
    add("mirrored.tga", test::tga_file(0x30, colours));
    test::TiffSpec tiles;
    tiles.width = 19;
    tiles.height = 17;
    tiles.samples = 4;
    tiles.photometric = PHOTOMETRIC_RGB;
    tiles.extra_sample = EXTRASAMPLE_ASSOCALPHA;
    tiles.tile_width = tiles.tile_length = 16;
    test::write_tiff(folder / "rgba8-tiles.tif", tiles);
    paths.push_back(folder / "rgba8-tiles.tif");
    test::imwrite_or_throw(folder / "gray16.pgm", test::gradient(6, 5, CV_16U, 1));
    paths.push_back(folder / "gray16.pgm");
    test::imwrite_or_throw(folder / "rgba.webp", test::gradient(6, 5, CV_8U, 4));
    paths.push_back(folder / "rgba.webp");
    if (!cv::imwrite((folder / "half.exr").string(), test::gradient(6, 5, CV_32F, 4),
                     {cv::IMWRITE_EXR_TYPE, cv::IMWRITE_EXR_TYPE_HALF}))
        throw std::runtime_error("imwrite half.exr");
    paths.push_back(folder / "half.exr");
    // Written by OpenEXR: a tiled part beside a scanline part with a data window around its
    // display window, and a luminance/chroma file.
    test::ExrPart tiled;
    tiled.name = "tiled";
    tiled.channels = {{"R"}, {"G", Imf::FLOAT, 1.0f}, {"B"}, {"A", Imf::HALF, 0.5f}};
    tiled.tile = 2;
    test::ExrPart layers;
    layers.name = "layers";
    layers.data = test::exr_box(-1, -1, 4, 3);
    layers.channels = {{"N.X"}, {"N.Y"}, {"N.Z"}, {"mask", Imf::FLOAT, 0.25f}};
    test::write_exr(folder / "parts.exr", {tiled, layers});
    paths.push_back(folder / "parts.exr");
    const float colour[4] = {0.25f, 0.5f, 0.125f, 0.75f};
    test::write_exr_luminance_chroma(folder / "yc.exr", test::exr_box(0, 0, 5, 3), test::exr_box(0, 0, 5, 3), colour,
                                     true);
    paths.push_back(folder / "yc.exr");

    std::vector<Sample> out;
    for (const fs::path& path : paths) out.push_back({path, test::read_file(path)});
    return out;
}

TEST(ImageLoadingFuzz, TruncatedFilesGiveImagesOrMessages) {
    test::TempDir dir;
    const OpenCvTempFolder temp(dir / "opencv");
    for (const Sample& sample : samples(dir)) {
        const fs::path target = dir / ("cut" + sample.path.extension().string());
        const std::size_t size = sample.bytes.size();
        // Every length through the headers, then steps of about a thirtieth of the file.
        const std::size_t step = std::max<std::size_t>(1, size / 30);
        for (std::size_t length = 0; length < size; length += length < 48 ? 1 : step)
            load_everything(target, sample.bytes.substr(0, length),
                            sample.path.filename().string() + " cut to " + std::to_string(length));
    }
}

TEST(ImageLoadingFuzz, BitFlippedFilesGiveImagesOrMessages) {
    test::TempDir dir;
    const OpenCvTempFolder temp(dir / "opencv");
    std::mt19937 random(20240612);
    for (const Sample& sample : samples(dir)) {
        const fs::path target = dir / ("flipped" + sample.path.extension().string());
        const std::size_t size = sample.bytes.size();
        for (int copy = 0; copy < 200; ++copy) {
            std::string bytes = sample.bytes;
            const int flips = 1 + static_cast<int>(random() % 4);
            std::string where;
            for (int f = 0; f < flips; ++f) {
                // Half of the flips land in the first 128 bytes, where the headers are.
                const std::size_t span = (random() & 1) ? std::min<std::size_t>(size, 128) : size;
                const std::size_t at = random() % span;
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
                where += " " + std::to_string(at);
            }
            load_everything(target, bytes, sample.path.filename().string() + " flipped at" + where);
        }
    }
}

}  // namespace
}  // namespace quorlane
