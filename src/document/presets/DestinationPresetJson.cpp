#include "document/presets/DestinationPresetJson.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/tokens/SafeFileNames.h"

namespace quorlane::destination_presets {
namespace {
using nlohmann::json;

constexpr int kRoleCount = 8;
constexpr PresetGroup kNamedGroups[] = {PresetGroup::RoundTrip, PresetGroup::Dcc, PresetGroup::Library,
                                        PresetGroup::Interchange, PresetGroup::Engine};

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

const json* member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<ChannelRole> parse_role(std::string_view name) {
    for (int i = 0; i < kRoleCount; ++i) {
        const auto role = static_cast<ChannelRole>(i);
        if (texture_set::role_name(role) == name) return role;
    }
    return std::nullopt;
}

PresetGroup parse_group(std::string_view word) {
    for (const PresetGroup group : kNamedGroups) {
        if (group_label(group) == word) return group;
    }
    return PresetGroup::Yours;
}

// Reads the member `key`, when present, through `parse` (word -> optional value) into `target`.
// Returns the failure: subject + " has a NOUN that is not a name." for a value that is no string,
// subject + " names no NOUN: "WORD"." for a word `parse` does not know.
template <typename T, typename Parse>
std::optional<std::string> read_word(const json& object, const char* key, const std::string& subject,
                                     const char* noun, Parse parse, T& target) {
    const json* word = member(object, key);
    if (word == nullptr) return std::nullopt;
    if (!word->is_string()) return subject + " has a " + noun + " that is not a name.";
    const std::string& text = word->get_ref<const std::string&>();
    const std::optional<T> parsed = parse(text);
    if (!parsed) return subject + " names no " + noun + ": " + in_quotes(text) + ".";
    target = *parsed;
    return std::nullopt;
}

std::optional<NormalConvention> parse_convention(std::string_view word) {
    if (word == "opengl") return NormalConvention::OpenGL;
    if (word == "directx") return NormalConvention::DirectX;
    return std::nullopt;
}

std::optional<HeightRule> parse_height_rule(std::string_view word) {
    if (word == "auto") return HeightRule::Auto;
    if (word == "unsigned") return HeightRule::Unsigned;
    if (word == "none") return HeightRule::None;
    return std::nullopt;
}

std::optional<LaneTransform> parse_transform(std::string_view word) {
    if (word == "none") return LaneTransform::None;
    if (word == "invert") return LaneTransform::Invert;
    return std::nullopt;
}

// "auto" gives -1 and the integers 8, 16 and 32 give their depth; nothing for anything else.
std::optional<std::int32_t> depth_of(const json& value) {
    if (value.is_string()) {
        if (value.get_ref<const std::string&>() == "auto") return -1;
        return std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const bool huge = value.is_number_unsigned() && value.get<std::uint64_t>() > 64;
    const std::int32_t depth = huge ? -1 : depth_from_bits(value.get<std::int64_t>());
    if (depth == -1) return std::nullopt;
    return depth;
}

std::vector<std::string> string_elements(const json* list, bool skip_empty) {
    std::vector<std::string> out;
    if (list == nullptr || !list->is_array()) return out;
    for (const json& element : *list) {
        if (!element.is_string()) continue;
        const std::string& text = element.get_ref<const std::string&>();
        if (!skip_empty || !text.empty()) out.push_back(text);
    }
    return out;
}

Result<FileSpec, std::string> file_from_json(const json& value, const std::string& id) {
    using Outcome = Result<FileSpec, std::string>;
    if (!value.is_object()) return Outcome::failure("Preset " + in_quotes(id) + " has a file that is not an object.");
    const json* channel = member(value, "channel");
    if (channel == nullptr || !channel->is_string() || channel->get_ref<const std::string&>().empty())
        return Outcome::failure("Preset " + in_quotes(id) + " has a file with no channel name.");

    FileSpec file;
    file.channel = sanitize_file_name(channel->get_ref<const std::string&>());
    const std::string where = "File " + in_quotes(file.channel) + " in preset " + in_quotes(id);
    file.aliases = string_elements(member(value, "aliases"), false);
    if (const json* origin = member(value, "origin"); origin != nullptr && origin->is_string()) {
        // An empty origin means none; sanitising would turn it into "unnamed".
        const std::string& text = origin->get_ref<const std::string&>();
        if (!text.empty()) file.origin = sanitize_file_name(text);
    }
    if (const json* enabled = member(value, "enabled"); enabled != nullptr && enabled->is_boolean())
        file.enabled = enabled->get<bool>();
    if (auto failed = read_word(value, "container", where, "container", parse_container, file.container))
        return Outcome::failure(std::move(*failed));
    if (const json* depth = member(value, "depth")) {
        const std::optional<std::int32_t> parsed = depth_of(*depth);
        if (!parsed) return Outcome::failure(where + " names no bit depth.");
        file.depth = *parsed;
    }
    const json* lanes = member(value, "lanes");
    if (lanes == nullptr || !lanes->is_object() || lanes->empty())
        return Outcome::failure(where + " declares no lanes.");
    for (const auto& [key, lane_value] : lanes->items()) {
        const std::optional<ChannelSet> set = parse_channel_set(key);
        if (!set) return Outcome::failure(where + " names no lane: " + in_quotes(key) + ".");
        Result<LaneSpec, std::string> lane = parse_lane(*set, lane_value);
        if (!lane.value) {
            const std::string message = lane.error && !lane.error->empty() ? *lane.error : "a lane could not be read.";
            return Outcome::failure(where + ": " + message);
        }
        file.lanes.push_back(std::move(*lane.value));
    }
    sort_lanes(file.lanes);
    return Outcome::success(std::move(file));
}

json file_to_json(const FileSpec& file) {
    json out = json::object();
    out["channel"] = file.channel;
    if (!file.aliases.empty()) out["aliases"] = file.aliases;
    if (!file.origin.empty()) out["origin"] = file.origin;
    if (!file.enabled) out["enabled"] = false;
    if (const std::optional<std::string_view> word = container_word(file.container)) out["container"] = *word;
    if (const std::optional<int> bits = depth_bits(file.depth)) out["depth"] = *bits;
    json lanes = json::object();
    for (const LaneSpec& lane : file.lanes) lanes[std::string(channel_set_name(lane.channel_set))] = lane_to_json(lane);
    out["lanes"] = std::move(lanes);
    return out;
}

}  // namespace

Result<LaneSpec, std::string> parse_lane(ChannelSet set, const json& value) {
    using Outcome = Result<LaneSpec, std::string>;
    const std::string lane_name = "Lane " + std::string(channel_set_name(set));
    if (!value.is_object()) return Outcome::failure(lane_name + " is not an object.");
    const json* role = member(value, "role");
    const json* coverage = member(value, "coverage");
    const json* fill = member(value, "fill");
    const json* unused = member(value, "unused");
    if ((role != nullptr) + (coverage != nullptr) + (fill != nullptr) + (unused != nullptr) != 1)
        return Outcome::failure(lane_name + " must declare exactly one of role, coverage, fill or unused.");

    LaneSpec lane;
    lane.channel_set = set;
    if (role != nullptr) {
        lane.source = LaneSource::Role;
        if (auto failed = read_word(value, "role", lane_name, "role", parse_role, lane.role))
            return Outcome::failure(std::move(*failed));
        if (auto failed = read_word(value, "transform", lane_name, "transform", parse_transform, lane.transform))
            return Outcome::failure(std::move(*failed));
        if (const json* absent = member(value, "absent")) {
            if (!absent->is_number()) return Outcome::failure(lane_name + " has an absent value that is not a number.");
            lane.has_absent = true;
            lane.absent = absent->get<float>();
        }
    } else if (coverage != nullptr) {
        lane.source = LaneSource::Coverage;
    } else if (fill != nullptr) {
        if (!fill->is_number()) return Outcome::failure(lane_name + " has a fill that is not a number.");
        lane.source = LaneSource::Fill;
        lane.fill = fill->get<float>();
    } else {
        lane.source = LaneSource::Unused;
        if (const json* was = member(value, "was"); was != nullptr && was->is_object() && !was->contains("unused")) {
            Result<LaneSpec, std::string> before = parse_lane(set, *was);
            if (before.value) lane.was = std::make_shared<const LaneSpec>(std::move(*before.value));
        }
    }
    return Outcome::success(std::move(lane));
}

Result<DestinationPreset, std::string> preset_from_json(const json& value) {
    using Outcome = Result<DestinationPreset, std::string>;
    if (!value.is_object()) return Outcome::failure("A preset must be a JSON object.");
    const json* id_value = member(value, "id");
    if (id_value == nullptr || !id_value->is_string() || id_value->get_ref<const std::string&>().empty())
        return Outcome::failure("A preset with no id.");

    DestinationPreset preset;
    preset.id = id_value->get<std::string>();
    const std::string named = "Preset " + in_quotes(preset.id);
    if (const json* label = member(value, "label")) {
        if (!label->is_string()) return Outcome::failure(named + " has a label that is not a name.");
        preset.label = label->get<std::string>();
    }
    if (preset.label.empty()) preset.label = preset.id;
    if (const json* group = member(value, "group"); group != nullptr && group->is_string())
        preset.group = parse_group(group->get_ref<const std::string&>());
    if (const json* name_template = member(value, "template")) {
        if (!name_template->is_string()) return Outcome::failure(named + " has a template that is not a string.");
        preset.filename_template = name_template->get<std::string>();
    }
    if (auto failed = read_word(value, "normal_convention", named, "normal convention", parse_convention,
                                preset.normal_convention))
        return Outcome::failure(std::move(*failed));
    if (auto failed = read_word(value, "height", named, "height rule", parse_height_rule, preset.height_rule))
        return Outcome::failure(std::move(*failed));
    preset.ignored_names = string_elements(member(value, "ignored_names"), true);

    const json* files = member(value, "files");
    if (files == nullptr || !files->is_array() || files->empty()) return Outcome::failure(named + " declares no files.");
    for (const json& element : *files) {
        Result<FileSpec, std::string> file = file_from_json(element, preset.id);
        if (!file.value) return Outcome::failure(std::move(*file.error));
        preset.files.push_back(std::move(*file.value));
    }
    return Outcome::success(std::move(preset));
}

json lane_to_json(const LaneSpec& lane) {
    json out = json::object();
    switch (lane.source) {
        case LaneSource::Role:
            out["role"] = texture_set::role_name(lane.role);
            if (lane.transform == LaneTransform::Invert) out["transform"] = "invert";
            if (lane.has_absent) out["absent"] = static_cast<double>(lane.absent);
            break;
        case LaneSource::Coverage:
            out["coverage"] = true;
            break;
        case LaneSource::Fill:
            out["fill"] = static_cast<double>(lane.fill);
            break;
        case LaneSource::Unused:
            out["unused"] = true;
            if (lane.was && lane.was->source != LaneSource::Unused) out["was"] = lane_to_json(*lane.was);
            break;
    }
    return out;
}

json preset_to_json(const DestinationPreset& preset) {
    json out = json::object();
    out["id"] = preset.id;
    out["label"] = preset.label;
    if (preset.group != PresetGroup::Yours) out["group"] = group_label(preset.group);
    if (preset.filename_template != kDefaultFileNameTemplate) out["template"] = preset.filename_template;
    if (preset.normal_convention == NormalConvention::DirectX) out["normal_convention"] = "directx";
    if (preset.height_rule == HeightRule::Unsigned) out["height"] = "unsigned";
    if (preset.height_rule == HeightRule::None) out["height"] = "none";
    if (!preset.ignored_names.empty()) out["ignored_names"] = preset.ignored_names;
    json files = json::array();
    for (const FileSpec& file : preset.files) files.push_back(file_to_json(file));
    out["files"] = std::move(files);
    return out;
}

}  // namespace quorlane::destination_presets
