#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/NodeType.h"
#include "core/catalog/PinType.h"

namespace quorlane {

// One pin of a node type. Inputs and outputs share one list; order is significant.
struct PinSpec {
    const char* name;  // unique among the type's inputs, and among its outputs
    PinType type;
    bool required;  // input marked required
    bool is_input;
    int32_t channel_index;  // output carrying one channel (0 R, 1 G, 2 B, 3 A); -1 whole value
    bool is_array;          // numbered instances "<name>_1", "<name>_2", ...
    int32_t array_min;      // 1 on every array pin
    int32_t array_max;      // 0 (no bound) on every array pin
    const char* hint;       // explanation for the user, or null
};

// One catalogue row.
struct NodeTypeDescriptor {
    NodeType type;
    const char* serial_name;   // written into documents
    const char* display_name;  // shown to users
    const char* category;      // one of the node_categories() names
    const char* description;
    const char* icon_key;
    const PinSpec* pins;  // null when pin_count is 0
    int32_t pin_count;
    bool color_output;  // image result is four-channel even from a one-channel input
    bool internal_only;
    bool dev_only;
    bool utility;
    bool retired;
    bool cloud;
    const char* search_keywords;  // space-separated, or null

    std::span<const PinSpec> pin_list() const {
        return pins == nullptr ? std::span<const PinSpec>{}
                               : std::span<const PinSpec>(pins, static_cast<size_t>(pin_count));
    }
};

// A node-library category: order 1..13, name, icon-font code point and the label
// the library shows (the glyph in UTF-8, a space and the name).
struct NodeCategory {
    int32_t order;
    const char* name;
    char32_t glyph;
    const char* label;
};

// Cached presentation row of one type.
struct NodeTypeInfo {
    int32_t type;
    const char* display_name;
    const char* category;
    const char* description;
};

// One node-library category with its offered types sorted by display name.
struct NodeLibraryEntry {
    const char* label;
    std::vector<NodeType> types;
};

// Every catalogue row, in catalogue order (not type order: node_type_descriptor finds a type's row).
std::span<const NodeTypeDescriptor> node_type_catalogue();

// The 13 categories in library order.
std::span<const NodeCategory> node_categories();

// The row of a type, or null when the value is not a type.
const NodeTypeDescriptor* node_type_descriptor(int32_t type);
inline const NodeTypeDescriptor* node_type_descriptor(NodeType type) {
    return node_type_descriptor(static_cast<int32_t>(type));
}

// The serial name a document stores for a type; "CANVAS" for a value without a catalogue row.
const char* node_type_serial_name(NodeType type);

// Exact, case-sensitive serial-name lookup; "COLOR_REMAP" and "DEPTH_BLUR" are read as
// PALETTE_REMAP and LENS_BLUR.
std::optional<NodeType> node_type_from_serial_name(std::string_view name);

// Exact, case-sensitive display-name lookup (no aliases).
std::optional<NodeType> node_type_from_display_name(std::string_view name);

// Presentation row of a type, or the "Unknown" fallback row for a non-type.
const NodeTypeInfo& node_type_cached_info(int32_t type);
inline const NodeTypeInfo& node_type_cached_info(NodeType type) {
    return node_type_cached_info(static_cast<int32_t>(type));
}

// Label of a new node: the display name, plus " n" when n > 0 ("Blur", "Blur 2").
std::string default_node_label(int32_t type, int32_t n);
inline std::string default_node_label(NodeType type, int32_t n) {
    return default_node_label(static_cast<int32_t>(type), n);
}

// Node-identifier stem: the display name in CamelCase letters and digits, plus n when
// n > 0 ("UvGrid", "UvGrid3").
std::string node_id_stem(int32_t type, int32_t n);
inline std::string node_id_stem(NodeType type, int32_t n) {
    return node_id_stem(static_cast<int32_t>(type), n);
}

// The display name without spaces, plus n when n > 0 ("RemoveBackground2").
std::string node_type_compact_name(int32_t type, int32_t n);
inline std::string node_type_compact_name(NodeType type, int32_t n) {
    return node_type_compact_name(static_cast<int32_t>(type), n);
}

// True when the type may be offered in the library, the add-node menu and creation actions.
bool is_offered_for_creation(const NodeTypeDescriptor& descriptor);

// Library categories with offered types, built once; empty categories are left out.
// Cloud types are included; callers hide them while "hide_cloud_nodes" is on.
const std::vector<NodeLibraryEntry>& node_library_categories();

// True exactly for EXPORT_BATCH, EXPORT_IMAGE, EXPORT_TEXTURE_SET and EXPORT_DATA.
bool is_export_node_type(NodeType type);

}  // namespace quorlane
