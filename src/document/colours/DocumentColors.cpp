#include "document/colours/DocumentColors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/graph/NodeGraph.h"
#include "core/image/ContentHashStream.h"
#include "core/params/ParamColorRead.h"
#include "core/value/PaletteData.h"
#include "document/values/ParamValueKeys.h"

namespace quorlane::swatches {
namespace {

using nlohmann::json;

// The colours one source yields for one node, at most kMaxColorSourceEntries.
class SourceList {
public:
    void add(float r, float g, float b, float a, std::string name) {
        if (entries_.size() >= kMaxColorSourceEntries) return;
        Result<SwatchColor, std::string> made = SwatchColor::make(r, g, b, a);
        if (made.value) entries_.push_back({*made.value, std::move(name)});
    }
    bool full() const { return entries_.size() >= kMaxColorSourceEntries; }

    struct Entry {
        SwatchColor color;
        std::string name;
    };
    std::vector<Entry> entries_;
};

int truncated_int(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

const json* find_member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json* find_array(const json& object, const char* key) {
    const json* value = find_member(object, key);
    return value != nullptr && value->is_array() ? value : nullptr;
}

bool is_color_row(const ParamSpec& row) {
    return (row.type == ParamType::COLOR_U8 || row.type == ParamType::COLOR_F) && !row.color_group.empty();
}

// Runs of three or more rows sharing a colour group, led by a colour row.
SourceList color_params_of(ParamSpecSpan rows, const json& params) {
    SourceList list;
    std::size_t i = 0;
    while (i < rows.size() && !list.full()) {
        const ParamSpec& first = rows[i];
        if (!is_color_row(first)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end].color_group == first.color_group) ++end;
        const std::size_t run = end - i;
        i = end;
        if (run < 3) continue;
        const std::string_view prefix = first.key.substr(0, first.key.empty() ? 0 : first.key.size() - 1);
        float rgba[4];
        read_rgba_from_keys(params, prefix, rgba, run >= 4 ? 4 : 3, truncated_int(first.default_num));
        list.add(rgba[0], rgba[1], rgba[2], rgba[3], std::string(first.display_name));
    }
    return list;
}

int stop_count_of(const ParamSpec& row, const json& params) {
    int count = truncated_int(row.default_num);
    if (const json* stored = find_member(params, "stop_count")) {
        if (stored->is_number_unsigned()) {
            count = static_cast<int>(std::min<std::uint64_t>(stored->get<std::uint64_t>(), 8));
        } else if (stored->is_number_integer()) {
            count = static_cast<int>(std::clamp<std::int64_t>(stored->get<std::int64_t>(), 0, 8));
        }
    }
    return std::clamp(count, 0, 8);
}

double row_default_or(ParamSpecSpan rows, std::string_view key, double fallback) {
    const ParamSpec* row = find_param_spec(rows, key);
    return row != nullptr ? row->default_num : fallback;
}

SourceList gradient_stops_of(ParamSpecSpan rows, const json& params) {
    SourceList list;
    const ParamSpec* count_row = find_param_spec(rows, "stop_count");
    const ParamSpec* first_red = find_param_spec(rows, "s0_r");
    if (count_row == nullptr || count_row->type != ParamType::INT || first_red == nullptr ||
        first_red->type != ParamType::COLOR_F || !params.is_object() || !stop_count_condition_holds(rows, params)) {
        return list;
    }
    const int count = stop_count_of(*count_row, params);
    const bool grey = read_int_param(params, "output_format", 0) == 1;
    for (int n = 0; n < count; ++n) {
        float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (grey) {
            const double level = read_scalar_twin_value(params, {kScalarTwinStopGray, n});
            rgba[0] = rgba[1] = rgba[2] = srgb_to_linear_exact(level);
        } else {
            for (int c = 0; c < 3; ++c) {
                const std::string key = dynamic_list_param_key(1 + c, n);
                rgba[c] = read_srgb_channel(params, key, truncated_int(row_default_or(rows, key, 0.0)));
            }
            const std::string alpha_key = dynamic_list_param_key(4, n);
            const json* alpha = find_member(params, alpha_key.c_str());
            if (alpha != nullptr && alpha->is_number_float()) {
                rgba[3] = alpha->get<float>();
            } else if (alpha != nullptr && alpha->is_number_integer()) {
                rgba[3] = static_cast<float>(alpha->get<double>()) / 255.0f;
            } else {
                rgba[3] = static_cast<float>(row_default_or(rows, alpha_key, 255.0)) / 255.0f;
            }
        }
        list.add(rgba[0], rgba[1], rgba[2], rgba[3], "Stop " + std::to_string(n));
    }
    return list;
}

// The first three elements as floats when the value is an array of at least three numbers.
bool rgb_of_array(const json* value, float rgb[3]) {
    if (value == nullptr || !value->is_array() || value->size() < 3) return false;
    for (int c = 0; c < 3; ++c) {
        if (!(*value)[c].is_number()) return false;
        rgb[c] = (*value)[c].get<float>();
    }
    return true;
}

SourceList paint_colors_of(const json& params) {
    SourceList list;
    float rgb[3];
    if (rgb_of_array(find_member(params, "brush_color"), rgb)) list.add(rgb[0], rgb[1], rgb[2], 1.0f, "Brush Color");
    if (const json* strokes = find_array(params, "strokes")) {
        for (std::size_t i = 0; i < strokes->size() && !list.full(); ++i) {
            if (rgb_of_array(find_member((*strokes)[i], "color"), rgb)) {
                list.add(rgb[0], rgb[1], rgb[2], 1.0f, "Stroke " + std::to_string(i + 1));
            }
        }
    }
    return list;
}

// An integer channel clamped to 0..255; 255 when missing or not an integer.
int slot_channel(const json& slot, const char* key) {
    const json* value = find_member(slot, key);
    if (value == nullptr) return 255;
    if (value->is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(value->get<std::uint64_t>(), 255));
    if (value->is_number_integer()) return static_cast<int>(std::clamp<std::int64_t>(value->get<std::int64_t>(), 0, 255));
    return 255;
}

SourceList palette_slots_of(const json& params) {
    SourceList list;
    const json* slots = find_array(params, "slots");
    if (slots == nullptr) return list;
    const std::array<float, 256>& table = srgb_u8_to_linear_table();
    for (std::size_t i = 0; i < slots->size() && !list.full(); ++i) {
        const json& slot = (*slots)[i];
        if (!slot.is_object()) continue;
        const json* name = find_member(slot, "name");
        std::string label = name != nullptr && name->is_string() ? name->get<std::string>() : std::string();
        if (label.empty()) label = "Slot " + std::to_string(i + 1);
        list.add(table[slot_channel(slot, "r")], table[slot_channel(slot, "g")], table[slot_channel(slot, "b")],
                 static_cast<float>(slot_channel(slot, "a")) / 255.0f, std::move(label));
    }
    return list;
}

// A number clamped to 0..1 and sRGB-decoded; 1 when missing or not a number.
float light_channel(const json& light, const char* key) {
    const json* value = find_member(light, key);
    const double x = value != nullptr && value->is_number() ? value->get<double>() : 1.0;
    return srgb_to_linear(static_cast<float>(std::clamp(x, 0.0, 1.0)));
}

SourceList relight_lights_of(const json& params) {
    SourceList list;
    const json* lights = find_array(params, "lights");
    if (lights == nullptr) return list;
    for (std::size_t i = 0; i < lights->size() && !list.full(); ++i) {
        const json& light = (*lights)[i];
        if (!light.is_object()) continue;
        list.add(light_channel(light, "color_r"), light_channel(light, "color_g"), light_channel(light, "color_b"),
                 1.0f, "Light " + std::to_string(i + 1));
    }
    return list;
}

SourceList palette_output_of(const PaletteData& palette) {
    SourceList list;
    const std::array<float, 256>& table = srgb_u8_to_linear_table();
    for (std::size_t i = 0; i < palette.slots.size() && !list.full(); ++i) {
        const PaletteSlot& slot = palette.slots[i];
        list.add(table[slot.r], table[slot.g], table[slot.b], static_cast<float>(slot.a) / 255.0f,
                 slot.name.empty() ? "Output Slot " + std::to_string(i + 1) : "Output: " + slot.name);
    }
    return list;
}

const PaletteData* palette_of(const NodeOutputValue& value) {
    const auto* palette = std::get_if<std::shared_ptr<PaletteData>>(&value);
    return palette != nullptr ? palette->get() : nullptr;
}

// The palettes a committed node outputs: its main result, then its output pins by ascending id.
// `pin` is -1 for the main result.
template <typename Visit>
void visit_output_palettes(const Node& node, Visit&& visit) {
    if (node.status != node_status::cooked) return;
    if (node.output) {
        if (const PaletteData* palette = palette_of(*node.output)) visit(*palette, -1);
    }
    std::vector<std::int32_t> pins;
    pins.reserve(node.pin_outputs.size());
    for (const auto& [pin, value] : node.pin_outputs) {
        if (palette_of(value) != nullptr) pins.push_back(pin);
    }
    std::sort(pins.begin(), pins.end());
    for (std::int32_t pin : pins) visit(*palette_of(node.pin_outputs.at(pin)), pin);
}

struct ColorKey {
    std::array<std::uint32_t, 4> bits;
    friend bool operator==(const ColorKey&, const ColorKey&) = default;
};

struct ColorKeyHash {
    std::size_t operator()(const ColorKey& key) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::uint32_t word : key.bits) h = (h ^ word) * 0x100000001B3ull + (h >> 29);
        return static_cast<std::size_t>(h);
    }
};

ColorKey key_of(const SwatchColor& color) {
    return {{std::bit_cast<std::uint32_t>(color.r), std::bit_cast<std::uint32_t>(color.g),
             std::bit_cast<std::uint32_t>(color.b), std::bit_cast<std::uint32_t>(color.a)}};
}

// Merges uses into groups of exactly equal colours while the budget lasts. SwatchColor has no
// negative zeros or NaNs, so equal bits mean equal colours.
class Collector {
public:
    explicit Collector(DocumentColors& out) : out_(out) {}

    bool spent() const { return budget_ < 1; }

    void add_all(const Node& node, const SourceList& list) {
        for (const SourceList::Entry& entry : list.entries_) {
            if (spent()) return;
            --budget_;
            const auto [it, inserted] = index_.try_emplace(key_of(entry.color), out_.groups.size());
            if (inserted) out_.groups.push_back({entry.color, {}});
            out_.groups[it->second].uses.push_back({node.id, node.uuid, node.label, entry.name});
        }
    }

private:
    DocumentColors& out_;
    int budget_ = kDocumentColorUseBudget;
    std::unordered_map<ColorKey, std::size_t, ColorKeyHash> index_;
};

// Only "name==digits" with a plain name and a value of at most 1000000 is a condition here.
bool parse_equality_condition(std::string_view text, std::string_view& name, int& value) {
    const std::size_t eq = text.find("==");
    if (eq == std::string_view::npos) return false;
    name = text.substr(0, eq);
    if (name.empty() || name.find_first_of(" !<>=") != std::string_view::npos) return false;
    const std::string_view digits = text.substr(eq + 2);
    if (digits.empty()) return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > 1000000) return false;
    }
    return true;
}

// sRGB-encoded components clamped to [0, 1].
std::array<double, 3> encoded_rgb(const SwatchColor& color) {
    const auto encode = [](float linear) {
        const double x = std::max(0.0, double(linear));
        const double e = x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
        return std::clamp(e, 0.0, 1.0);
    };
    return {encode(color.r), encode(color.g), encode(color.b)};
}

double lightness_of(const SwatchColor& color) {
    const auto [r, g, b] = encoded_rgb(color);
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2.0;
}

double hue_of(const SwatchColor& color) {
    const auto [r, g, b] = encoded_rgb(color);
    const double hi = std::max({r, g, b});
    const double delta = hi - std::min({r, g, b});
    if (delta <= 0.000001) return 0.0;
    double sector;
    if (hi == r) {
        sector = std::fmod((g - b) / delta, 6.0);
    } else if (hi == g) {
        sector = (b - r) / delta + 2.0;
    } else {
        sector = (r - g) / delta + 4.0;
    }
    const double hue = sector * 60.0;
    return hue < 0.0 ? hue + 360.0 : hue;
}

std::int32_t smallest_node_id(const ColorGroup& group) {
    std::int32_t smallest = std::numeric_limits<std::int32_t>::max();
    for (const ColorUse& use : group.uses) smallest = std::min(smallest, use.node_id);
    return smallest;
}

// Stable reorder by a precomputed key.
template <typename Key, typename KeyOf>
void stable_sort_by(std::vector<ColorGroup>& groups, KeyOf&& key_of_group) {
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) keyed.emplace_back(key_of_group(groups[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ColorGroup> sorted;
    sorted.reserve(groups.size());
    for (const auto& [key, index] : keyed) sorted.push_back(std::move(groups[index]));
    groups = std::move(sorted);
}

}  // namespace

bool stop_count_condition_holds(ParamSpecSpan rows, const json& params) {
    const ParamSpec* row = find_param_spec(rows, "stop_count");
    if (row == nullptr || row->show_when.size() < 2) return true;
    std::string_view name;
    int expected = 0;
    if (!parse_equality_condition(row->show_when, name, expected)) return true;
    const ParamSpec* named = find_param_spec(rows, name);
    const int fallback = named != nullptr ? truncated_int(named->default_num) : 0;
    return read_int_param(params, name, fallback) == expected;
}

DocumentColors collect_document_colors(const NodeGraph& graph, const ParamSpecLookup& specs) {
    DocumentColors out;
    out.graph_revision = graph.graph_revision;
    out.edit_revision = graph.edit_revision;
    Collector collector(out);
    for (const Node* node : graph.nodes_in_id_order()) {
        if (collector.spent()) break;
        const ParamSpecSpan rows = specs ? specs(node->type) : ParamSpecSpan{};
        if (!rows.empty()) {
            collector.add_all(*node, color_params_of(rows, node->params));
            collector.add_all(*node, gradient_stops_of(rows, node->params));
        }
        if (node->type == NodeType::PAINT) collector.add_all(*node, paint_colors_of(node->params));
        if (node->type == NodeType::PALETTE) collector.add_all(*node, palette_slots_of(node->params));
        if (node->type == NodeType::RELIGHT) collector.add_all(*node, relight_lights_of(node->params));
        visit_output_palettes(*node, [&](const PaletteData& palette, std::int32_t) {
            collector.add_all(*node, palette_output_of(palette));
        });
    }
    return out;
}

void sort_document_colors(std::vector<ColorGroup>& groups, DocumentColorSort sort) {
    switch (sort) {
        case DocumentColorSort::Usage:
            stable_sort_by<std::int64_t>(groups, [](const ColorGroup& g) { return -std::int64_t(g.uses.size()); });
            break;
        case DocumentColorSort::NodeOrder:
            stable_sort_by<std::int32_t>(groups, smallest_node_id);
            break;
        case DocumentColorSort::Hue:
            stable_sort_by<std::pair<double, double>>(groups, [](const ColorGroup& g) {
                return std::pair(hue_of(g.color), lightness_of(g.color));
            });
            break;
        case DocumentColorSort::Lightness:
            stable_sort_by<double>(groups, [](const ColorGroup& g) { return lightness_of(g.color); });
            break;
    }
}

std::vector<ColorGroup> filter_document_colors_by_node(const std::vector<ColorGroup>& groups, std::int32_t node_id) {
    std::vector<ColorGroup> kept;
    for (const ColorGroup& group : groups) {
        ColorGroup copy{group.color, {}};
        for (const ColorUse& use : group.uses) {
            if (use.node_id == node_id) copy.uses.push_back(use);
        }
        if (!copy.uses.empty()) kept.push_back(std::move(copy));
    }
    return kept;
}

std::uint64_t palette_outputs_signature(const NodeGraph& graph) {
    std::uint64_t sum = 0;
    for (const auto& [id, node] : graph.nodes) {
        visit_output_palettes(node, [&](const PaletteData& palette, std::int32_t pin) {
            // The palette's address alone could repeat after the old one is freed; the graph's result
            // revision moves with every commit.
            ContentHashStream stream;
            stream.u32(static_cast<std::uint32_t>(node.id));
            stream.u32(static_cast<std::uint32_t>(pin));
            stream.u64(reinterpret_cast<std::uintptr_t>(&palette));
            stream.u64(graph.result_revision);
            sum += stream.digest();
        });
    }
    return sum;
}

}  // namespace quorlane::swatches
