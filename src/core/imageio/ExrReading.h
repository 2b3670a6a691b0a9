#pragma once

// OpenEXR files read through OpenEXR itself: the layers of a file, one layer (or the default
// colour set) as a 32-bit float image, the memory a decode needs, and the string attributes.
// Scanline and tiled parts of single- and multi-part files are read; deep parts are refused.
//
// Every image is sized to its part's display window with the data window placed inside it;
// display pixels outside the data window are 0 in every channel. Values are those stored (no
// colour conversion, no change of alpha association), except that a luminance/chroma image
// (Y, RY, BY) is turned back into RGB. Sizes are checked before any pixel buffer exists, and
// OpenEXR itself refuses data windows and tiles of more than 16384 pixels a side while it reads
// the header, before it builds its tables.
//
// Messages name the file by its file name in UTF-8 (FILE below):
//   "Cannot open EXR file: FILE"
//   "EXR read failed: <OpenEXR's or the library's text>"
//   "EXR read failed (unknown OpenEXR error): FILE"
//   "EXR has no readable layers/channels: FILE"
//   "EXR has no R/G/B/A or Y channels to read: FILE"
//   "Deep EXR is not supported. Quorlane reads flat scanline EXR only.[ (layer '<name>')]"
//   "EXR layer not found: '<name>' in FILE"
//   the size refusals of detail::check_exr_read_size, "EXR has no parts", "EXR display window is empty".
// A lack of memory while reading an image is thrown as std::bad_alloc, never returned.
//
// Calls keep no state and may run on any thread; each opens its own stream.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <Imath/ImathBox.h>

#include "core/base/Result.h"
#include "core/image/ImageData.h"

namespace quorlane {

// Largest display width and height of an image read from an EXR.
inline constexpr std::int64_t exr_max_side = 16384;
// Largest decoded image, and largest data-window scratch, in bytes (4096 MB).
inline constexpr std::uint64_t exr_max_decoded_bytes = std::uint64_t{1} << 32;

// One entry of a file's layer listing.
struct ExrLayerInfo {
    std::string name;                   // as offered to users; empty for the primary part's default colour set
    std::vector<std::string> channels;  // full channel names as stored
    std::int32_t channel_count = 0;
    std::int32_t bit_depth = 32;        // 16 when every channel found in the part is HALF
    std::int32_t part = 0;              // index of the part holding the channels
};

// Encoded EXR bytes held in memory, not owned; `name` names them in messages.
struct ExrBytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    const std::filesystem::path* name = nullptr;
};

// The layers of every part: default colour sets first, then layers and lone channels.
Result<std::vector<ExrLayerInfo>, std::string> read_exr_layers(const std::filesystem::path& path);

// The layer named `layer_name` (byte for byte, as read_exr_layers names it) as a float image of
// 1 channel (one-channel layers) or RGBA. An empty name reads the default colour set: R, G, B, A
// (missing colour 0, missing alpha 1), else Y, else A alone; a file with none of these reads its
// first listed layer.
Result<ImageData, std::string> read_exr_image(const std::filesystem::path& path, const std::string& layer_name);
Result<ImageData, std::string> read_exr_image(const ExrBytes& bytes, const std::string& layer_name);

// Bytes a decode of the file may need: the largest, over parts with a display window, of
// (display-window pixels + data-window pixels) x 16.
Result<std::uint64_t, std::string> read_exr_header(const std::filesystem::path& path);

// (name, value) of every string attribute of every part, parts in order and names ascending
// within a part; a name an earlier part gave is not repeated.
Result<std::vector<std::pair<std::string, std::string>>, std::string> read_exr_string_attributes(
    const std::filesystem::path& path);

namespace detail {

// The RGBA slot a channel-name suffix stands for: R/X 0, G/Y 1, B/Z 2, A 3 (either case), or
// "red", "green", "blue", "alpha" in any case; -1 otherwise.
int exr_channel_slot(const std::string& suffix);

// The display width and height when an image of `channels` channels may be read, else the refusal:
//   "EXR has an empty display window: FILE"
//   "EXR image too large: FILE (<w>x<h>). Max supported is 16384x16384."
//   "EXR image too large: FILE (<w>x<h> needs <MB> MB; max 4096 MB decoded)."
//   "EXR data window too large: FILE (<w>x<h> needs <MB> MB scratch; max 4096 MB decoded)."
Result<std::pair<std::int64_t, std::int64_t>, std::string> check_exr_read_size(const Imath::Box2i& data_window,
                                                                              const Imath::Box2i& display_window,
                                                                              int channels, const std::string& file);

}  // namespace detail

}  // namespace quorlane
