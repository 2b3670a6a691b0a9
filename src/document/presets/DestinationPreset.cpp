#include "document/presets/DestinationPreset.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/base/TextConvert.h"
#include "core/tokens/SafeFileNames.h"

namespace quorlane::destination_presets {
namespace {

constexpr std::array<std::string_view, 6> kGroupWords = {"Round trip", "DCC", "Library", "Interchange", "Engine",
                                                         "Yours"};
constexpr std::array<std::string_view, 6> kChannelSetWords = {"Gray", "RGB", "R", "G", "B", "A"};
// Container words by export format row; row 8 (PSD) holds no texture files.
constexpr std::array<std::string_view, 8> kContainerWords = {"png", "jpeg", "tga", "bmp", "webp", "tiff", "exr", "hdr"};

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::size_t lane_count(LaneLayout layout) {
    switch (layout) {
        case LaneLayout::Gray:
        case LaneLayout::Rgb:
            return 1;
        case LaneLayout::RgbAlpha:
            return 2;
        case LaneLayout::DataRgb:
            return 3;
        case LaneLayout::DataRgba:
            return 4;
        case LaneLayout::Illegal:
            break;
    }
    return 0;
}

bool valid_id_text(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<std::string> lane_problem(const LaneSpec& lane, std::size_t lane_total) {
    if (!channel_set_accepts_source(lane.channel_set, lane.source)) return " cannot carry that source.";
    if (lane.source == LaneSource::Role) {
        if (!channel_set_accepts_role(lane.channel_set, lane.role))
            return " cannot carry " + std::string(texture_set::role_display_name(lane.role)) + ".";
        if (lane_total >= 2 && lane.channel_set != ChannelSet::Rgb && !lane.has_absent)
            return std::string(" carries a role with no declared fill.");
        if (lane.has_absent && !in_unit_range(lane.absent)) return std::string(" declares a fill outside 0 to 1.");
    }
    if (lane.source == LaneSource::Fill && !in_unit_range(lane.fill))
        return std::string(" declares a constant outside 0 to 1.");
    return std::nullopt;
}

}  // namespace

DestinationPreset default_preset() { return DestinationPreset{}; }

std::string_view group_label(PresetGroup group) {
    const auto index = static_cast<std::size_t>(group);
    return index < kGroupWords.size() ? kGroupWords[index] : kGroupWords.back();
}

std::string_view channel_set_name(ChannelSet set) {
    const auto index = static_cast<std::size_t>(set);
    return index < kChannelSetWords.size() ? kChannelSetWords[index] : kChannelSetWords.front();
}

std::optional<ChannelSet> parse_channel_set(std::string_view word) {
    for (std::size_t i = 0; i < kChannelSetWords.size(); ++i) {
        if (kChannelSetWords[i] == word) return static_cast<ChannelSet>(i);
    }
    return std::nullopt;
}

std::optional<std::int32_t> parse_container(std::string_view word) {
    if (word == "auto") return -1;
    for (std::size_t i = 0; i < kContainerWords.size(); ++i) {
        if (kContainerWords[i] == word) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

std::optional<std::string_view> container_word(std::int32_t container) {
    if (container < 0 || static_cast<std::size_t>(container) >= kContainerWords.size()) return std::nullopt;
    return kContainerWords[static_cast<std::size_t>(container)];
}

std::int32_t depth_from_bits(std::int64_t bits) {
    switch (bits) {
        case 8:
            return 0;
        case 16:
            return 1;
        case 32:
            return 2;
        default:
            return -1;
    }
}

std::optional<int> depth_bits(std::int32_t depth) {
    switch (depth) {
        case 0:
            return 8;
        case 1:
            return 16;
        case 2:
            return 32;
        default:
            return std::nullopt;
    }
}

bool container_is_allowed(std::int32_t container) { return container_word(container).has_value(); }

bool in_unit_range(float value) { return value >= 0.0f && value <= 1.0f; }

LaneLayout classify_lanes(const FileSpec& file) {
    std::array<bool, kChannelSetWords.size()> used{};
    for (const LaneSpec& lane : file.lanes) {
        const auto index = static_cast<std::size_t>(lane.channel_set);
        if (index >= used.size() || used[index]) return LaneLayout::Illegal;
        used[index] = true;
    }
    const auto has = [&used](ChannelSet set) { return used[static_cast<std::size_t>(set)]; };
    const bool gray = has(ChannelSet::Gray);
    const bool rgb = has(ChannelSet::Rgb);
    const bool r = has(ChannelSet::R);
    const bool g = has(ChannelSet::G);
    const bool b = has(ChannelSet::B);
    const bool a = has(ChannelSet::A);
    if (gray && !rgb && !r && !g && !b && !a) return LaneLayout::Gray;
    if (rgb && !gray && !r && !g && !b) return a ? LaneLayout::RgbAlpha : LaneLayout::Rgb;
    if (r && g && b && !gray && !rgb) return a ? LaneLayout::DataRgba : LaneLayout::DataRgb;
    return LaneLayout::Illegal;
}

bool channel_set_accepts_source(ChannelSet set, LaneSource source) {
    if (set == ChannelSet::Rgb) return source == LaneSource::Role;
    if (source == LaneSource::Coverage) return set == ChannelSet::Gray || set == ChannelSet::A;
    return true;
}

bool channel_set_accepts_role(ChannelSet set, ChannelRole role) {
    const bool colour = role == ChannelRole::BaseColor || role == ChannelRole::Emissive || role == ChannelRole::Normal;
    const bool scalar = role == ChannelRole::Height || role == ChannelRole::Roughness ||
                        role == ChannelRole::Metallic || role == ChannelRole::AmbientOcclusion ||
                        role == ChannelRole::Opacity;
    return set == ChannelSet::Rgb ? colour : scalar;
}

void sort_lanes(std::vector<LaneSpec>& lanes) {
    std::stable_sort(lanes.begin(), lanes.end(),
                     [](const LaneSpec& a, const LaneSpec& b) { return a.channel_set < b.channel_set; });
}

Result<void, std::string> validate_preset(const DestinationPreset& preset) {
    using Outcome = Result<void, std::string>;
    const std::string& id = preset.id;
    const std::string_view checked =
        id.size() > 5 && id.starts_with("user:") ? std::string_view(id).substr(5) : std::string_view(id);
    if (!valid_id_text(checked))
        return Outcome::failure("A preset id must be lower case letters, digits and underscores: " + in_quotes(id) + ".");
    if (preset.files.empty()) return Outcome::failure("Preset " + in_quotes(id) + " declares no files.");

    std::set<std::string> names;
    for (const FileSpec& file : preset.files) {
        if (file.channel.empty()) return Outcome::failure("Preset " + in_quotes(id) + " has a file with no channel name.");
        const std::string safe = sanitize_file_name(file.channel);
        if (!names.insert(ascii_lower(safe)).second)
            return Outcome::failure("Preset " + in_quotes(id) + " writes two files named " + in_quotes(safe) + ".");

        const std::string where = in_quotes(file.channel) + " in preset " + in_quotes(id);
        const LaneLayout layout = classify_lanes(file);
        if (layout == LaneLayout::Illegal) return Outcome::failure("File " + where + " has no legal lane layout.");
        if (file.lanes.size() != lane_count(layout)) return Outcome::failure("File " + where + " is missing a lane.");
        if (file.container != -1 && !container_is_allowed(file.container))
            return Outcome::failure("File " + where + " names no container.");
        if (file.depth < -1 || file.depth > 2) return Outcome::failure("File " + where + " names no bit depth.");
        for (const LaneSpec& lane : file.lanes) {
            if (const std::optional<std::string> problem = lane_problem(lane, file.lanes.size()))
                return Outcome::failure("Lane " + std::string(channel_set_name(lane.channel_set)) + " of " + where +
                                        *problem);
        }
    }
    return Outcome::success();
}

}  // namespace quorlane::destination_presets
