#pragma once

// Texture destination presets: which files a texture-set export writes and how each channel of a
// file is filled (a map role, the set's coverage, a constant, or nothing), with the validator of
// presets that come from users.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"
#include "core/value/TextureSetData.h"

namespace quorlane::destination_presets {

enum class PresetGroup : std::uint8_t {
    RoundTrip = 0,    // "Round trip"
    Dcc = 1,          // "DCC"
    Library = 2,      // "Library"
    Interchange = 3,  // "Interchange"
    Engine = 4,       // "Engine"
    Yours = 5,        // "Yours": the user's own presets
};

enum class HeightRule : std::uint8_t {
    Auto = 0,      // "auto"
    Unsigned = 1,  // "unsigned"
    None = 2,      // "none"
};

// The channels of a file that one lane fills.
enum class ChannelSet : std::uint8_t {
    Gray = 0,  // "Gray"
    Rgb = 1,   // "RGB"
    R = 2,
    G = 3,
    B = 4,
    A = 5,
};

enum class LaneSource : std::uint8_t {
    Role = 0,      // a map of the set
    Coverage = 1,  // the set's opacity
    Fill = 2,      // a constant
    Unused = 3,    // nothing of the set
};

enum class LaneTransform : std::uint8_t {
    None = 0,
    Invert = 1,
};

enum class LaneLayout : std::uint8_t {
    Gray = 0,      // one grey lane
    Rgb = 1,       // one colour triple
    RgbAlpha = 2,  // colour triple and alpha
    DataRgb = 3,   // R, G and B lanes
    DataRgba = 4,  // R, G, B and A lanes
    Illegal = 5,
};

struct LaneSpec {
    ChannelSet channel_set = ChannelSet::Gray;
    LaneSource source = LaneSource::Role;
    ChannelRole role = ChannelRole::BaseColor;  // Role lanes only
    LaneTransform transform = LaneTransform::None;
    bool has_absent = false;
    float absent = 0.0f;  // written when the set lacks the role
    float fill = 0.0f;    // Fill lanes
    std::string label;    // caption of built-in lanes; not part of the JSON form
    std::shared_ptr<const LaneSpec> was;  // Unused lanes: the lane before it was switched off
};

// Container indices are rows of the export format table (-1 auto); depths are 0 (8 bits), 1 (16)
// and 2 (32 float), -1 auto.
struct FileSpec {
    std::string channel;  // the "{channel}" of the file-name template
    std::vector<std::string> aliases;
    std::string origin;  // when set, the name matched against other presets' files
    bool enabled = true;
    std::int32_t container = -1;
    std::int32_t depth = -1;
    std::vector<LaneSpec> lanes;  // sorted by channel set
    bool marked = false;
};

inline constexpr std::string_view kDefaultFileNameTemplate = "{name}_{channel}";

struct DestinationPreset {
    std::string id;  // a-z, 0-9 and '_'; user presets carry the prefix "user:"
    std::string label;
    PresetGroup group = PresetGroup::Yours;
    bool import_candidate = true;
    std::string filename_template{kDefaultFileNameTemplate};
    NormalConvention normal_convention = NormalConvention::OpenGL;
    HeightRule height_rule = HeightRule::Auto;
    std::vector<FileSpec> files;
    std::vector<std::string> ignored_names;
    std::string detail;
    std::string note;
};

DestinationPreset default_preset();

// The group's word; values outside 0..4 give "Yours".
std::string_view group_label(PresetGroup group);
// The set's word; values outside 1..5 give "Gray".
std::string_view channel_set_name(ChannelSet set);
std::optional<ChannelSet> parse_channel_set(std::string_view word);
// -1 for "auto", the format row of "png", "jpeg", "tga", "bmp", "webp", "tiff", "exr" or "hdr".
std::optional<std::int32_t> parse_container(std::string_view word);
// The word of a container row; nothing for auto and rows without one.
std::optional<std::string_view> container_word(std::int32_t container);
// 0 for 8, 1 for 16, 2 for 32, -1 otherwise.
std::int32_t depth_from_bits(std::int64_t bits);
// 8, 16 or 32 for depths 0..2; nothing otherwise.
std::optional<int> depth_bits(std::int32_t depth);
// A format row that may hold a texture file (every row with a container word).
bool container_is_allowed(std::int32_t container);
bool in_unit_range(float value);

LaneLayout classify_lanes(const FileSpec& file);
bool channel_set_accepts_source(ChannelSet set, LaneSource source);
bool channel_set_accepts_role(ChannelSet set, ChannelRole role);
void sort_lanes(std::vector<LaneSpec>& lanes);

// Success, or the first problem found as a user-facing message.
Result<void, std::string> validate_preset(const DestinationPreset& preset);

}  // namespace quorlane::destination_presets
