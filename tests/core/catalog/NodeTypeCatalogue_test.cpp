#include "core/catalog/NodeTypeCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/base/TextConvert.h"

namespace quorlane {
namespace {

using TypeSet = std::set<NodeType>;
using PinKey = std::pair<NodeType, std::string>;

std::string encode_utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

const NodeTypeDescriptor& row_of(NodeType type) {
    const NodeTypeDescriptor* d = node_type_descriptor(type);
    EXPECT_NE(d, nullptr) << static_cast<int>(type);
    return *d;
}

const PinSpec* find_pin(NodeType type, std::string_view name, bool is_input) {
    for (const PinSpec& p : row_of(type).pin_list()) {
        if (p.is_input == is_input && name == p.name) return &p;
    }
    return nullptr;
}

// One direction of a type's pin list as "name KIND (marks), ...", or "none".
std::string pin_signature(const NodeTypeDescriptor& d, bool inputs) {
    static constexpr std::string_view kKinds[] = {"IMAGE",    "MASK",   "PALETTE",     "BATCH",
                                                  "SIZE_REF", "PIXELS", "TEXTURE_SET", "SURFACE"};
    std::string out;
    for (const PinSpec& p : d.pin_list()) {
        if (p.is_input != inputs) continue;
        if (!out.empty()) out += ", ";
        out += p.name;
        out += ' ';
        out += kKinds[static_cast<size_t>(p.type)];
        std::vector<std::string> marks;
        if (p.required) marks.emplace_back("required");
        if (p.is_array) marks.emplace_back("array");
        if (p.channel_index >= 0) marks.push_back("channel " + std::to_string(p.channel_index));
        if (p.hint != nullptr) marks.emplace_back("hint");
        for (size_t i = 0; i < marks.size(); ++i) out += (i == 0 ? " (" : ", ") + marks[i];
        if (!marks.empty()) out += ')';
    }
    return out.empty() ? "none" : out;
}

TypeSet types_where(bool (*pred)(const NodeTypeDescriptor&)) {
    TypeSet out;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        if (pred(d)) out.insert(d.type);
    }
    return out;
}

// ---------------------------------------------------------------- rows and lookups

TEST(NodeTypeCatalogue, EveryTypeValueHasExactlyOneRow) {
    ASSERT_EQ(node_type_catalogue().size(), 131u);
    std::map<int, int> rows_per_type;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) ++rows_per_type[static_cast<int>(d.type)];
    for (int v = 0; v <= 130; ++v) {
        EXPECT_EQ(rows_per_type[v], 1) << v;
        const NodeTypeDescriptor* d = node_type_descriptor(v);
        ASSERT_NE(d, nullptr) << v;
        EXPECT_EQ(static_cast<int>(d->type), v);
    }
    EXPECT_EQ(rows_per_type.size(), 131u);
    EXPECT_EQ(node_type_descriptor(0)->type, NodeType::CANVAS);
    EXPECT_STREQ(node_type_descriptor(0)->serial_name, "CANVAS");
}

TEST(NodeTypeCatalogue, ValuesOutsideTheRangeAreUnknownToEveryLookup) {
    for (const int32_t v : {-1, 131, 500, INT_MIN, INT_MAX}) {
        EXPECT_EQ(node_type_descriptor(v), nullptr) << v;
        const NodeTypeInfo& info = node_type_cached_info(v);
        EXPECT_EQ(info.type, 0) << v;
        EXPECT_STREQ(info.display_name, "Unknown");
        EXPECT_STREQ(info.category, "Unknown");
        EXPECT_STREQ(info.description, "");
    }
    EXPECT_EQ(default_node_label(500, 1), "Unknown 1");
    EXPECT_EQ(node_id_stem(500, 0), "Unknown");
    EXPECT_EQ(node_id_stem(-1, 2), "Unknown2");
    EXPECT_EQ(node_type_compact_name(131, 0), "Unknown");
}

TEST(NodeTypeCatalogue, SerialDisplayAndIconNamesAreUniqueAndWellFormed) {
    std::set<std::string_view> serials, displays, icons;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        EXPECT_TRUE(serials.insert(d.serial_name).second) << d.serial_name;
        EXPECT_TRUE(displays.insert(d.display_name).second) << d.display_name;
        EXPECT_TRUE(icons.insert(d.icon_key).second) << d.icon_key;
        for (const char c : std::string_view(d.serial_name)) {
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << d.serial_name;
        }
        EXPECT_EQ(ascii_lower(d.icon_key), d.icon_key);
        ASSERT_NE(d.description, nullptr);
        EXPECT_NE(std::string_view(d.description), "") << d.serial_name;
    }
    // The legacy aliases never appear as a row's serial name.
    EXPECT_EQ(serials.count("COLOR_REMAP"), 0u);
    EXPECT_EQ(serials.count("DEPTH_BLUR"), 0u);
}

TEST(NodeTypeCatalogue, IconKeyIsLowerCaseSerialNameExceptTheListedTypes) {
    const std::map<NodeType, std::string_view> exceptions = {
        {NodeType::CORNER_PIN, "cornerpin"},
        {NodeType::POLAR_REMAP, "polarremap"},
        {NodeType::MESH_WARP, "meshwarp"},
        {NodeType::SMART_SCALE, "smartscale"},
        {NodeType::ROTATE_90, "rotate90"},
        {NodeType::SEAMLESS_BLEND, "seamlessblend"},
        {NodeType::NORMAL_MAP, "normalmap"},
        {NodeType::COLOR_RANGE, "colorrange"},
        {NodeType::COLOR_REMAP_SIMPLE, "color_remap"},
    };
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        const auto it = exceptions.find(d.type);
        const std::string expected = it != exceptions.end() ? std::string(it->second) : ascii_lower(d.serial_name);
        EXPECT_EQ(d.icon_key, expected) << d.serial_name;
    }
}

TEST(NodeTypeCatalogue, SerialNameLookupIsExactAndHonoursLegacyAliases) {
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        EXPECT_EQ(node_type_from_serial_name(d.serial_name), d.type) << d.serial_name;
    }
    struct Case {
        std::string_view text;
        std::optional<NodeType> expected;
    };
    const Case cases[] = {
        {"IMAGE_IN", NodeType::IMAGE_IN},
        {"image_in", std::nullopt},
        {"IMAGE_IN ", std::nullopt},
        {" IMAGE_IN", std::nullopt},
        {"", std::nullopt},
        {"COLOR_REMAP", NodeType::PALETTE_REMAP},
        {"COLOR_REMAP_SIMPLE", NodeType::COLOR_REMAP_SIMPLE},
        {"color_remap", std::nullopt},
        {"DEPTH_BLUR", NodeType::LENS_BLUR},
        {"LENS_BLUR", NodeType::LENS_BLUR},
        {"Blur", std::nullopt},
        {"COLOR_REMA", std::nullopt},
        {std::string_view("IMAGE_IN\0", 9), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(node_type_from_serial_name(c.text), c.expected) << c.text;
}

TEST(NodeTypeCatalogue, DisplayNameLookupIsExactAndCaseSensitive) {
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        EXPECT_EQ(node_type_from_display_name(d.display_name), d.type) << d.display_name;
    }
    EXPECT_EQ(node_type_from_display_name("Lens Distortion"), NodeType::SPHERIZE);
    EXPECT_EQ(node_type_from_display_name("Brightness/Contrast"), NodeType::BRIGHTNESS_CONTRAST);
    EXPECT_EQ(node_type_from_display_name("blur"), std::nullopt);
    EXPECT_EQ(node_type_from_display_name("BLUR"), std::nullopt);
    EXPECT_EQ(node_type_from_display_name("Blur "), std::nullopt);
    EXPECT_EQ(node_type_from_display_name("Color Remap"), NodeType::COLOR_REMAP_SIMPLE);
}

TEST(NodeTypeCatalogue, CachedInfoMirrorsEveryRow) {
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        const NodeTypeInfo& info = node_type_cached_info(d.type);
        EXPECT_EQ(info.type, static_cast<int32_t>(d.type));
        EXPECT_STREQ(info.display_name, d.display_name);
        EXPECT_STREQ(info.category, d.category);
        EXPECT_STREQ(info.description, d.description);
        EXPECT_EQ(&info, &node_type_cached_info(static_cast<int32_t>(d.type)));
    }
}

TEST(NodeTypeCatalogue, RowsKeepTheFixedTableOrder) {
    const auto rows = node_type_catalogue();
    EXPECT_EQ(rows[0].type, NodeType::IMAGE_IN);
    EXPECT_EQ(rows[1].type, NodeType::SVG_IMPORT);
    EXPECT_EQ(rows[6].type, NodeType::PATTERN);
    EXPECT_EQ(rows[7].type, NodeType::TEXT);
}

// ---------------------------------------------------------------- categories

TEST(NodeTypeCatalogue, CategoriesHaveFixedOrderGlyphsAndTypeCounts) {
    struct Case {
        std::string_view name;
        char32_t glyph;
        size_t total;    // every row of the category
        size_t offered;  // rows offered for creation
    };
    const Case cases[] = {
        {"Inputs", U'\uF03E', 5, 5},      {"Export", U'\uF56D', 4, 4},    {"Generator", U'\uF61F', 11, 11},
        {"Transform", U'\uF0B2', 20, 20}, {"Color", U'\uF53F', 26, 26},   {"Filter", U'\uE17E', 25, 25},
        {"Texture", U'\uE906', 10, 10},   {"Composite", U'\uF5FD', 5, 5}, {"Mask", U'\uF6FA', 9, 9},
        {"Keyer", U'\uF05B', 3, 3},       {"Cloud", U'\uF0C2', 4, 2},     {"Utility", U'\uF0AD', 6, 6},
        {"Subgraph", U'\uF542', 3, 0},
    };
    const auto categories = node_categories();
    ASSERT_EQ(categories.size(), std::size(cases));
    size_t total = 0;
    for (size_t i = 0; i < categories.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(categories[i].order, static_cast<int32_t>(i + 1));
        EXPECT_EQ(categories[i].name, c.name);
        EXPECT_EQ(categories[i].glyph, c.glyph);
        EXPECT_EQ(categories[i].label, encode_utf8(c.glyph) + " " + std::string(c.name));
        size_t in_category = 0, offered = 0;
        for (const NodeTypeDescriptor& d : node_type_catalogue()) {
            if (c.name != d.category) continue;
            ++in_category;
            if (is_offered_for_creation(d)) ++offered;
        }
        EXPECT_EQ(in_category, c.total) << c.name;
        EXPECT_EQ(offered, c.offered) << c.name;
        total += in_category;
    }
    EXPECT_EQ(total, 131u);
}

TEST(NodeTypeCatalogue, EveryTypeCarriesItsNumberNamesAndCategory) {
    struct Row {
        int32_t type;
        std::string_view serial, display, category;
    };
    const Row rows[] = {
        {1, "IMAGE_IN", "Image In", "Inputs"},
        {55, "SVG_IMPORT", "SVG Import", "Inputs"},
        {88, "IMAGE_FOLDER", "Image Folder", "Inputs"},
        {114, "TEXTURE_SET_FOLDER", "Texture Folder", "Inputs"},
        {128, "MODEL_TEXTURES", "Model Textures", "Inputs"},
        {17, "EXPORT_BATCH", "Export Batch", "Export"},
        {18, "EXPORT_IMAGE", "Export Image", "Export"},
        {115, "EXPORT_TEXTURE_SET", "Export Texture", "Export"},
        {119, "EXPORT_DATA", "Export Data", "Export"},
        {0, "CANVAS", "Canvas", "Generator"},
        {2, "SHAPE", "Shape", "Generator"},
        {37, "GRADIENT", "Gradient", "Generator"},
        {38, "NOISE", "Noise", "Generator"},
        {39, "PATTERN", "Pattern", "Generator"},
        {65, "TEXT", "Text", "Generator"},
        {105, "RENDER_3D", "3D Render", "Generator"},
        {107, "PIXEL_ART", "Pixel Art", "Generator"},
        {121, "TRIM_SHEET", "Trim Sheet", "Generator"},
        {122, "UV_LAYOUT", "UV Layout", "Generator"},
        {123, "UV_GRID", "UV Grid", "Generator"},
        {3, "TRANSFORM", "Transform", "Transform"},
        {19, "RESIZE", "Resize", "Transform"},
        {20, "PAD", "Pad", "Transform"},
        {31, "TRIM", "Trim", "Transform"},
        {35, "MIRROR", "Mirror", "Transform"},
        {36, "CROP", "Crop", "Transform"},
        {40, "OFFSET", "Offset", "Transform"},
        {59, "CORNER_PIN", "Corner Pin", "Transform"},
        {60, "DISPLACE", "Displace", "Transform"},
        {61, "POLAR_REMAP", "Polar Remap", "Transform"},
        {62, "SPHERIZE", "Lens Distortion", "Transform"},
        {66, "TILE", "Tile", "Transform"},
        {68, "MESH_WARP", "Mesh Warp", "Transform"},
        {69, "SMART_SCALE", "Smart Scale", "Transform"},
        {70, "ARRANGE", "Arrange", "Transform"},
        {74, "ROTATE_90", "Rotate 90", "Transform"},
        {75, "SPRITE_SHEET", "Sprite Sheet", "Transform"},
        {101, "HEX_TILE", "Hex Tile", "Transform"},
        {103, "PUPPET_WARP", "Puppet Warp", "Transform"},
        {120, "PATH_WARP", "Path Warp", "Transform"},
        {10, "PALETTE", "Palette", "Color"},
        {11, "COLOR_REMAP_SIMPLE", "Color Remap", "Color"},
        {12, "PALETTE_REMAP", "Palette Remap", "Color"},
        {23, "LEVELS", "Levels", "Color"},
        {24, "CURVES", "Curves", "Color"},
        {27, "COLOR_BALANCE", "Color Balance", "Color"},
        {28, "GRADIENT_MAP", "Gradient Map", "Color"},
        {30, "INVERT", "Invert", "Color"},
        {33, "HSB", "HSB", "Color"},
        {41, "POSTERIZE", "Posterize", "Color"},
        {43, "LOCAL_CONTRAST", "Local Contrast", "Color"},
        {46, "CHANNEL_SHUFFLE", "Channel Shuffle", "Color"},
        {47, "CHANNEL_SPLIT", "Channel Split", "Color"},
        {48, "CHANNEL_MERGE", "Channel Merge", "Color"},
        {49, "QUANTIZE", "Quantize", "Color"},
        {53, "PALETTE_FROM_IMAGE", "Palette From Image", "Color"},
        {54, "PALETTE_FROM_GRADIENT", "Palette From Gradient", "Color"},
        {58, "DITHER", "Dither", "Color"},
        {71, "BRIGHTNESS_CONTRAST", "Brightness/Contrast", "Color"},
        {72, "EXPOSURE", "Exposure", "Color"},
        {73, "COLOR_OVERLAY", "Color Overlay", "Color"},
        {77, "BLACK_AND_WHITE", "Black and White", "Color"},
        {98, "CLAMP", "Clamp", "Color"},
        {99, "APPLY_LUT", "Apply LUT", "Color"},
        {124, "WHITE_BALANCE", "White Balance", "Color"},
        {125, "AUTO_ADJUST", "Auto Adjust", "Color"},
        {4, "EDGE_DETECT", "Edge Detect", "Filter"},
        {25, "SHARPEN", "Sharpen", "Filter"},
        {26, "GLOW", "Glow", "Filter"},
        {29, "VIGNETTE", "Vignette", "Filter"},
        {32, "BLUR", "Blur", "Filter"},
        {34, "DROP_SHADOW", "Drop Shadow", "Filter"},
        {42, "EMBOSS", "Emboss", "Filter"},
        {44, "INPAINT", "Inpaint", "Filter"},
        {45, "DENOISE", "Denoise", "Filter"},
        {52, "PAINT", "Paint", "Filter"},
        {56, "PIXELATE", "Pixelate", "Filter"},
        {57, "OUTLINE", "Outline", "Filter"},
        {63, "SEAMLESS_BLEND", "Seamless Blend", "Filter"},
        {78, "HIGH_PASS", "High Pass", "Filter"},
        {79, "FILM_GRAIN", "Film Grain", "Filter"},
        {80, "HALFTONE", "Halftone", "Filter"},
        {81, "CHROMATIC_ABERRATION", "Chromatic Aberration", "Filter"},
        {83, "PIXEL_SORT", "Pixel Sort", "Filter"},
        {92, "SCATTER", "Scatter", "Filter"},
        {100, "RELIGHT", "Relight", "Filter"},
        {104, "LENS_BLUR", "Lens Blur", "Filter"},
        {108, "BEVEL", "Bevel", "Filter"},
        {126, "SLOPE_BLUR", "Slope Blur", "Filter"},
        {127, "DRIPS", "Drips", "Filter"},
        {130, "PAINTERLY", "Painterly", "Filter"},
        {64, "NORMAL_MAP", "Normal Map", "Texture"},
        {109, "NORMAL_LAYER", "Normal Layer", "Texture"},
        {110, "HEIGHT_LAYER", "Height Layer", "Texture"},
        {111, "TEXTURE_SET", "Texture", "Texture"},
        {112, "SPLIT_TEXTURE_SET", "Split Texture", "Texture"},
        {113, "TEXTURE_LAYER", "Texture Layer", "Texture"},
        {116, "AMBIENT_OCCLUSION", "Ambient Occlusion", "Texture"},
        {117, "CURVATURE", "Curvature", "Texture"},
        {118, "NORMAL_TO_HEIGHT", "Normal to Height", "Texture"},
        {129, "ISLAND_MAPS", "Island Maps", "Texture"},
        {9, "COMPOSITE", "Composite", "Composite"},
        {82, "LAYER", "Layer", "Composite"},
        {94, "MERGE", "Merge", "Composite"},
        {95, "PREMULT", "Premult", "Composite"},
        {96, "UNPREMULT", "Unpremult", "Composite"},
        {5, "MASK_FROM_IMAGE", "Mask From Image", "Mask"},
        {6, "MASK_REFINE", "Mask Refine", "Mask"},
        {7, "MASK_BOOLEAN", "Mask Boolean", "Mask"},
        {8, "MASK_APPLY", "Mask Apply", "Mask"},
        {50, "ROTO", "Roto", "Mask"},
        {51, "MASK_PAINT", "Mask Paint", "Mask"},
        {67, "COLOR_RANGE", "Color Range", "Mask"},
        {76, "MAGIC_WAND", "Magic Wand", "Mask"},
        {102, "CRYPTOMATTE", "Cryptomatte", "Mask"},
        {21, "CHROMA_KEY", "Chroma Key", "Keyer"},
        {22, "LUMA_KEY", "Luma Key", "Keyer"},
        {97, "DESPILL", "Despill", "Keyer"},
        {13, "AI_REMOVE_BG", "Remove Background", "Cloud"},
        {14, "AI_TEXT_TO_IMAGE", "AI Text to Image", "Cloud"},
        {15, "AI_IMAGE_EDIT", "AI Image Edit", "Cloud"},
        {16, "AI_UPSCALE", "Upscale", "Cloud"},
        {87, "COLLECT", "Collect", "Utility"},
        {89, "SPLIT_BATCH", "Split", "Utility"},
        {90, "REROUTE", "Reroute", "Utility"},
        {91, "INSPECT", "Inspect", "Utility"},
        {93, "SEPARATE", "Separate", "Utility"},
        {106, "TAG", "Tag", "Utility"},
        {84, "SUBGRAPH", "Subgraph", "Subgraph"},
        {85, "SUBGRAPH_INPUT", "Subgraph Input", "Subgraph"},
        {86, "SUBGRAPH_OUTPUT", "Subgraph Output", "Subgraph"},
    };
    ASSERT_EQ(std::size(rows), 131u);
    for (const Row& r : rows) {
        const NodeTypeDescriptor* d = node_type_descriptor(r.type);
        ASSERT_NE(d, nullptr) << r.type;
        EXPECT_EQ(d->serial_name, r.serial) << r.type;
        EXPECT_EQ(d->display_name, r.display) << r.type;
        EXPECT_EQ(d->category, r.category) << r.type;
    }
}

// ---------------------------------------------------------------- flags

TEST(NodeTypeCatalogue, FlagsAreSetOnExactlyTheListedTypes) {
    EXPECT_EQ(types_where([](const NodeTypeDescriptor& d) { return d.color_output; }),
              (TypeSet{NodeType::LUMA_KEY, NodeType::COLOR_BALANCE, NodeType::GRADIENT_MAP, NodeType::HSB,
                       NodeType::NORMAL_MAP, NodeType::COLOR_RANGE, NodeType::MAGIC_WAND, NodeType::BLACK_AND_WHITE,
                       NodeType::CRYPTOMATTE}));
    EXPECT_EQ(types_where([](const NodeTypeDescriptor& d) { return d.internal_only; }),
              (TypeSet{NodeType::SUBGRAPH_INPUT, NodeType::SUBGRAPH_OUTPUT}));
    EXPECT_EQ(types_where([](const NodeTypeDescriptor& d) { return d.dev_only; }), (TypeSet{NodeType::SUBGRAPH}));
    EXPECT_EQ(types_where([](const NodeTypeDescriptor& d) { return d.utility; }), TypeSet{});
    EXPECT_EQ(types_where([](const NodeTypeDescriptor& d) { return d.retired; }),
              (TypeSet{NodeType::AI_TEXT_TO_IMAGE, NodeType::AI_IMAGE_EDIT}));
    EXPECT_EQ(types_where([](const NodeTypeDescriptor& d) { return d.cloud; }),
              (TypeSet{NodeType::AI_REMOVE_BG, NodeType::AI_UPSCALE}));
}

TEST(NodeTypeCatalogue, OfferedForCreationExcludesInternalDevRetiredAndSubgraph) {
    const TypeSet not_offered{NodeType::SUBGRAPH, NodeType::SUBGRAPH_INPUT, NodeType::SUBGRAPH_OUTPUT,
                              NodeType::AI_TEXT_TO_IMAGE, NodeType::AI_IMAGE_EDIT};
    size_t offered = 0;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        EXPECT_EQ(is_offered_for_creation(d), not_offered.count(d.type) == 0) << d.serial_name;
        if (is_offered_for_creation(d)) ++offered;
    }
    EXPECT_EQ(offered, 126u);

    // Each exclusion works on its own; SUBGRAPH is excluded by number even without flags.
    NodeTypeDescriptor probe = row_of(NodeType::BLUR);
    EXPECT_TRUE(is_offered_for_creation(probe));
    probe.utility = true;
    EXPECT_FALSE(is_offered_for_creation(probe));
    probe = row_of(NodeType::SUBGRAPH);
    probe.dev_only = false;
    EXPECT_FALSE(is_offered_for_creation(probe));
    probe = row_of(NodeType::AI_REMOVE_BG);
    EXPECT_TRUE(is_offered_for_creation(probe)) << "cloud types stay offered; panels hide them themselves";
}

TEST(NodeTypeCatalogue, ExportPredicateIsTrueForExactlyTheFourExportTypes) {
    EXPECT_EQ(
        types_where([](const NodeTypeDescriptor& d) { return is_export_node_type(d.type); }),
        (TypeSet{NodeType::EXPORT_BATCH, NodeType::EXPORT_IMAGE, NodeType::EXPORT_TEXTURE_SET, NodeType::EXPORT_DATA}));
    EXPECT_FALSE(is_export_node_type(static_cast<NodeType>(131)));
    EXPECT_FALSE(is_export_node_type(static_cast<NodeType>(-1)));
}

// ---------------------------------------------------------------- texts

TEST(NodeTypeCatalogue, QuotedDescriptionsAreExact) {
    struct Case {
        NodeType type;
        std::string_view description;
    };
    const Case cases[] = {
        {NodeType::IMAGE_IN, "Load an image from disk (PNG, JPEG, BMP, TGA, WebP, TIFF, EXR, HDR, SVG, PSD)"},
        {NodeType::EXPORT_IMAGE,
         "Configure a PNG, JPEG, TGA, BMP, WebP, TIFF, PSD, EXR, or HDR export recipe; evaluation prepares and "
         "caches but never writes, and only explicit Export writes"},
        {NodeType::EXPORT_BATCH,
         "Configure a PNG, JPEG, TGA, BMP, WebP, TIFF, PSD, EXR, or HDR batch export recipe; evaluation prepares "
         "and caches but never writes, and only explicit Export writes"},
        {NodeType::EXPORT_TEXTURE_SET,
         "Configure a texture set export: one file per map, its container and bit depth per row, and evaluation "
         "never writes, only explicit Export writes"},
        {NodeType::EXPORT_DATA,
         "Write a CSV, JSON or custom text file listing the images, batches, texture sets and atlases wired in, with "
         "a column for each token you choose; evaluation never writes, only explicit Export writes"},
        {NodeType::AI_REMOVE_BG, "Removes the background, leaving a clean transparent cutout. Processed in the cloud."},
        {NodeType::AI_UPSCALE, "Upscales the image up to 4x with added detail. Processed in the cloud."},
        {NodeType::PALETTE_REMAP, "Generate palette color variants; accepts a batch for M\u00D7N fan-out"},
        {NodeType::SEPARATE,
         "Split an image's foreground objects into a batch of per-object crops; accepts a batch for M\u00D7N fan-out"},
        {NodeType::SUBGRAPH_INPUT, "Boundary input pin inside a subgraph (internal)"},
        {NodeType::SUBGRAPH_OUTPUT, "Boundary output pin inside a subgraph (internal)"},
        {NodeType::REROUTE, "Pass-through dot for wire routing"},
        {NodeType::INSPECT, "Pass an image, mask or texture set through unchanged and read its technical properties"},
        {NodeType::UNPREMULT, "Convert premultiplied RGBA back to straight alpha; precision-lossy at 8-bit"},
        {NodeType::APPLY_LUT, "Apply a color-managed OCIO file LUT (.cube/.3dl/.clf/.ctf/.csp/.vlt) as a look"},
        {NodeType::HSB, "Adjust hue, saturation, and brightness"},
    };
    for (const Case& c : cases) EXPECT_EQ(row_of(c.type).description, c.description) << row_of(c.type).serial_name;
}

TEST(NodeTypeCatalogue, SearchKeywordsOnFiftySevenTypesAsSpaceSeparatedWords) {
    size_t with_keywords = 0;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        if (d.search_keywords == nullptr) continue;
        ++with_keywords;
        const std::string_view words = d.search_keywords;
        EXPECT_FALSE(words.empty()) << d.serial_name;
        EXPECT_NE(words.front(), ' ') << d.serial_name;
        EXPECT_NE(words.back(), ' ') << d.serial_name;
        EXPECT_EQ(words.find("  "), std::string_view::npos) << d.serial_name;
        EXPECT_TRUE(is_offered_for_creation(d)) << d.serial_name;
    }
    EXPECT_EQ(with_keywords, 57u);

    struct Case {
        NodeType type;
        std::string_view keywords;
    };
    const Case cases[] = {
        {NodeType::IMAGE_IN, "read load open"},
        {NodeType::CANVAS, "solid color constant"},
        {NodeType::GRADIENT, "ramp"},
        {NodeType::SPHERIZE, "spherize bulge sphere fisheye barrel pincushion"},
        {NodeType::HSB, "hue saturation hsl hsv lightness"},
        {NodeType::REROUTE, "dot elbow"},
        {NodeType::EXPORT_IMAGE, "write save"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(row_of(c.type).search_keywords, nullptr);
        EXPECT_EQ(row_of(c.type).search_keywords, c.keywords);
    }
}

// ---------------------------------------------------------------- pins

TEST(NodeTypeCatalogue, PinListsAreConsistent) {
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        EXPECT_EQ(d.pin_list().size(), static_cast<size_t>(d.pin_count)) << d.serial_name;
        EXPECT_EQ(d.pins == nullptr, d.pin_count == 0) << d.serial_name;
        std::set<std::string_view> inputs, outputs;
        for (const PinSpec& p : d.pin_list()) {
            ASSERT_NE(p.name, nullptr);
            EXPECT_NE(std::string_view(p.name), "");
            auto& names = p.is_input ? inputs : outputs;
            EXPECT_TRUE(names.insert(p.name).second) << d.serial_name << " " << p.name;
            const auto kind = static_cast<int32_t>(p.type);
            EXPECT_TRUE(kind >= 0 && kind <= 7) << d.serial_name << " " << p.name;
            if (!p.is_input) {
                EXPECT_FALSE(p.required) << d.serial_name << " " << p.name;
                EXPECT_FALSE(p.is_array) << d.serial_name << " " << p.name;
                EXPECT_EQ(p.hint, nullptr) << d.serial_name << " " << p.name;
            }
        }
    }
    EXPECT_EQ(row_of(NodeType::SUBGRAPH).pin_count, 0);
    EXPECT_EQ(row_of(NodeType::SUBGRAPH).pins, nullptr);
}

TEST(NodeTypeCatalogue, PinListOfEveryTypeMatchesItsDeclaration) {
    struct Case {
        NodeType type;
        std::string_view inputs, outputs;
    };
    const Case cases[] = {
        {NodeType::LEVELS, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::CURVES, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::SHARPEN, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::COLOR_BALANCE, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::GRADIENT_MAP, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::INVERT, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::HSB, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::DENOISE, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::BRIGHTNESS_CONTRAST, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::EXPOSURE, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::BLACK_AND_WHITE, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::WHITE_BALANCE, "image SURFACE (required), mask MASK", "image SURFACE"},
        {NodeType::TRIM, "image SURFACE (required)", "image SURFACE"},
        {NodeType::MIRROR, "image SURFACE (required)", "image SURFACE"},
        {NodeType::OFFSET, "image SURFACE (required)", "image SURFACE"},
        {NodeType::POLAR_REMAP, "image SURFACE (required)", "image SURFACE"},
        {NodeType::SPHERIZE, "image SURFACE (required)", "image SURFACE"},
        {NodeType::SEAMLESS_BLEND, "image SURFACE (required)", "image SURFACE"},
        {NodeType::NORMAL_MAP, "image SURFACE (required)", "image SURFACE"},
        {NodeType::ROTATE_90, "image SURFACE (required)", "image SURFACE"},
        {NodeType::INSPECT, "image SURFACE (required)", "image SURFACE"},
        {NodeType::CLAMP, "image SURFACE (required)", "image SURFACE"},
        {NodeType::HEX_TILE, "image SURFACE (required)", "image SURFACE"},
        {NodeType::PUPPET_WARP, "image SURFACE (required)", "image SURFACE"},
        {NodeType::AI_REMOVE_BG, "image IMAGE (required)", "image IMAGE"},
        {NodeType::AI_UPSCALE, "image IMAGE (required)", "image IMAGE"},
        {NodeType::DROP_SHADOW, "image IMAGE (required)", "image IMAGE"},
        {NodeType::CHANNEL_SHUFFLE, "image IMAGE (required)", "image IMAGE"},
        {NodeType::OUTLINE, "image IMAGE (required)", "image IMAGE"},
        {NodeType::CHROMATIC_ABERRATION, "image IMAGE (required)", "image IMAGE"},
        {NodeType::PREMULT, "image IMAGE (required)", "image IMAGE"},
        {NodeType::UNPREMULT, "image IMAGE (required)", "image IMAGE"},
        {NodeType::DESPILL, "image IMAGE (required)", "image IMAGE"},
        {NodeType::COLOR_REMAP_SIMPLE, "image IMAGE (required), mask MASK", "image IMAGE"},
        {NodeType::GLOW, "image IMAGE (required), mask MASK", "image IMAGE"},
        {NodeType::COLOR_OVERLAY, "image IMAGE (required), mask MASK", "image IMAGE"},
        {NodeType::FILM_GRAIN, "image IMAGE (required), mask MASK", "image IMAGE"},
        {NodeType::HALFTONE, "image IMAGE (required), mask MASK", "image IMAGE"},
        {NodeType::POSTERIZE, "image PIXELS (required), mask MASK", "image PIXELS"},
        {NodeType::EMBOSS, "image PIXELS (required), mask MASK", "image PIXELS"},
        {NodeType::LOCAL_CONTRAST, "image PIXELS (required), mask MASK", "image PIXELS"},
        {NodeType::HIGH_PASS, "image PIXELS (required), mask MASK", "image PIXELS"},
        {NodeType::PIXEL_SORT, "image PIXELS (required), mask MASK", "image PIXELS"},
        {NodeType::VIGNETTE, "image PIXELS (required)", "image PIXELS"},
        {NodeType::PIXELATE, "image PIXELS (required)", "image PIXELS"},
        {NodeType::SMART_SCALE, "image PIXELS (required)", "image PIXELS"},
        {NodeType::APPLY_LUT, "image PIXELS (required)", "image PIXELS"},
        {NodeType::GRADIENT, "background SURFACE, mask MASK, size_ref SIZE_REF", "image SURFACE"},
        {NodeType::NOISE, "background SURFACE, mask MASK, size_ref SIZE_REF", "image SURFACE"},
        {NodeType::PATTERN, "background SURFACE, mask MASK, size_ref SIZE_REF", "image SURFACE"},
        {NodeType::IMAGE_IN, "none", "image PIXELS"},
        {NodeType::SVG_IMPORT, "none", "image PIXELS"},
        {NodeType::UV_GRID, "none", "image PIXELS"},
        {NodeType::RESIZE, "image SURFACE (required), size_ref SIZE_REF", "image SURFACE"},
        {NodeType::PAD, "image SURFACE (required), size_ref SIZE_REF", "image SURFACE"},
        {NodeType::CROP, "image SURFACE (required), size_ref SIZE_REF", "image SURFACE"},
        {NodeType::TRANSFORM, "image SURFACE (required), background IMAGE", "image SURFACE"},
        {NodeType::CORNER_PIN, "image SURFACE (required), background IMAGE", "image SURFACE"},
        {NodeType::MESH_WARP, "image SURFACE (required), background IMAGE", "image SURFACE"},
        {NodeType::AI_TEXT_TO_IMAGE, "none", "image IMAGE"},
        {NodeType::SUBGRAPH_INPUT, "none", "image IMAGE"},
        {NodeType::COLOR_RANGE, "image SURFACE (required)", "image SURFACE, mask MASK"},
        {NodeType::MAGIC_WAND, "image SURFACE (required)", "image SURFACE, mask MASK"},
        {NodeType::EXPORT_BATCH, "batch BATCH (required)", "none"},
        {NodeType::SPLIT_BATCH, "batch BATCH (required)", "none"},
        {NodeType::PALETTE, "none", "palette PALETTE"},
        {NodeType::PALETTE_FROM_GRADIENT, "none", "palette PALETTE"},
        {NodeType::QUANTIZE, "image IMAGE (required), palette PALETTE", "image IMAGE"},
        {NodeType::DITHER, "image IMAGE (required), palette PALETTE", "image IMAGE"},
        {NodeType::TEXTURE_SET_FOLDER, "none", "texture TEXTURE_SET"},
        {NodeType::MODEL_TEXTURES, "none", "texture TEXTURE_SET"},
        {NodeType::AI_IMAGE_EDIT, "image IMAGE (required), ref_1 IMAGE, ref_2 IMAGE, ref_3 IMAGE", "image IMAGE"},
        {NodeType::AMBIENT_OCCLUSION, "texture TEXTURE_SET, height PIXELS, existing_ao PIXELS",
         "ao MASK, texture TEXTURE_SET"},
        {NodeType::ARRANGE, "image IMAGE (array)", "image SURFACE"},
        {NodeType::AUTO_ADJUST, "image SURFACE (required), reference PIXELS, mask MASK", "image SURFACE"},
        {NodeType::BEVEL, "shape MASK (required)", "height MASK, normal IMAGE"},
        {NodeType::BLUR, "image SURFACE (required), mask MASK, strength PIXELS (hint)", "image SURFACE"},
        {NodeType::CANVAS, "size_ref SIZE_REF", "image PIXELS"},
        {NodeType::CHANNEL_MERGE, "R MASK, G MASK, B MASK, A MASK", "image IMAGE"},
        {NodeType::CHANNEL_SPLIT, "image IMAGE (required)",
         "R MASK (channel 0), G MASK (channel 1), B MASK (channel 2), A MASK (channel 3)"},
        {NodeType::CHROMA_KEY, "image IMAGE (required)", "image IMAGE, matte MASK"},
        {NodeType::COLLECT, "image IMAGE (array)", "batch BATCH"},
        {NodeType::COMPOSITE, "base IMAGE (required), overlay IMAGE (required), mask MASK", "image IMAGE"},
        {NodeType::CRYPTOMATTE, "beauty PIXELS", "image PIXELS, matte MASK"},
        {NodeType::CURVATURE, "texture TEXTURE_SET, height PIXELS, normal IMAGE",
         "curvature MASK, convexity MASK, concavity MASK"},
        {NodeType::DISPLACE, "image SURFACE (required), displace PIXELS", "image SURFACE"},
        {NodeType::DRIPS, "image PIXELS (required), slope PIXELS, mask MASK", "image PIXELS, mask MASK, height MASK"},
        {NodeType::EDGE_DETECT, "image IMAGE (required)", "image IMAGE, alpha MASK"},
        {NodeType::EXPORT_DATA, "input BATCH (array)", "none"},
        {NodeType::EXPORT_IMAGE, "image PIXELS (required)", "none"},
        {NodeType::EXPORT_TEXTURE_SET, "texture TEXTURE_SET (required)", "none"},
        {NodeType::HEIGHT_LAYER, "image PIXELS (array)", "Height MASK, Top Weight MASK"},
        {NodeType::IMAGE_FOLDER, "none", "batch BATCH"},
        {NodeType::INPAINT, "image IMAGE (required), mask MASK (required)", "image IMAGE"},
        {NodeType::ISLAND_MAPS, "image IMAGE (required, hint), sample IMAGE (hint), angle MASK (hint)",
         "random MASK, random_color IMAGE, gradient MASK, size MASK, position IMAGE, local_uv IMAGE, sampled IMAGE"},
        {NodeType::LAYER, "image IMAGE (array)", "image IMAGE"},
        {NodeType::LENS_BLUR, "image IMAGE (required), depth MASK, aperture PIXELS", "image IMAGE"},
        {NodeType::LUMA_KEY, "image SURFACE (required)", "image SURFACE, matte MASK"},
        {NodeType::MASK_APPLY, "image IMAGE (required), mask MASK (required)", "image SURFACE"},
        {NodeType::MASK_BOOLEAN, "mask_a MASK (required), mask_b MASK (required)", "mask MASK"},
        {NodeType::MASK_FROM_IMAGE, "image IMAGE (required)", "alpha MASK"},
        {NodeType::MASK_PAINT, "image IMAGE, mask MASK", "mask MASK"},
        {NodeType::MASK_REFINE, "image IMAGE, mask MASK", "image IMAGE, mask MASK"},
        {NodeType::MERGE, "A IMAGE (required), B IMAGE (required)", "image SURFACE"},
        {NodeType::NORMAL_LAYER, "image IMAGE (array)", "Normal IMAGE"},
        {NodeType::NORMAL_TO_HEIGHT, "normal SURFACE (required)", "height SURFACE"},
        {NodeType::PAINT, "image IMAGE", "image IMAGE"},
        {NodeType::PAINTERLY, "image SURFACE (required), size PIXELS (hint), direction PIXELS (hint), mask MASK",
         "image SURFACE, height MASK"},
        {NodeType::PALETTE_FROM_IMAGE, "image IMAGE (required)", "palette PALETTE"},
        {NodeType::PALETTE_REMAP, "image IMAGE (required), palette PALETTE (required), mask MASK", "batch BATCH"},
        {NodeType::PATH_WARP, "image SURFACE, path MASK, background IMAGE", "image SURFACE"},
        {NodeType::PIXEL_ART, "background IMAGE", "image IMAGE"},
        {NodeType::RELIGHT, "image IMAGE (required), normal IMAGE (required)", "image IMAGE"},
        {NodeType::RENDER_3D, "texture TEXTURE_SET, environment IMAGE, background IMAGE", "image IMAGE, depth PIXELS"},
        {NodeType::REROUTE, "input IMAGE", "output IMAGE"},
        {NodeType::ROTO, "image IMAGE", "mask PIXELS"},
        {NodeType::SCATTER,
         "background SURFACE, stamp BATCH (array), density_mask MASK, stamp_choice MASK (hint), scale MASK (hint), "
         "rotation MASK (hint), direction PIXELS (hint), opacity MASK (hint), color IMAGE (hint), height_offset MASK "
         "(hint), size_ref SIZE_REF",
         "image SURFACE"},
        {NodeType::SEPARATE, "image SURFACE (required), mask MASK", "batch BATCH"},
        {NodeType::SHAPE, "background SURFACE, mask MASK, size_ref SIZE_REF", "image SURFACE, alpha MASK, height MASK"},
        {NodeType::SLOPE_BLUR, "image SURFACE (required), slope PIXELS, mask MASK", "image SURFACE"},
        {NodeType::SPLIT_TEXTURE_SET, "texture TEXTURE_SET (required)",
         "base_color IMAGE, normal IMAGE, roughness PIXELS, metallic PIXELS, ao PIXELS, height PIXELS, opacity PIXELS, "
         "emissive IMAGE"},
        {NodeType::SPRITE_SHEET, "batch BATCH (required)", "image IMAGE"},
        {NodeType::SUBGRAPH, "none", "none"},
        {NodeType::SUBGRAPH_OUTPUT, "image IMAGE", "none"},
        {NodeType::TAG, "input PIXELS", "output PIXELS"},
        {NodeType::TEXT, "background SURFACE", "image SURFACE"},
        {NodeType::TEXTURE_LAYER, "texture TEXTURE_SET (array)", "texture TEXTURE_SET"},
        {NodeType::TEXTURE_SET,
         "base_color IMAGE, normal IMAGE, roughness PIXELS, metallic PIXELS, ao PIXELS, height PIXELS, opacity PIXELS, "
         "emissive IMAGE, texture TEXTURE_SET",
         "texture TEXTURE_SET"},
        {NodeType::TILE, "image SURFACE (required), alpha MASK", "image SURFACE"},
        {NodeType::TRIM_SHEET, "palette PALETTE, source SURFACE", "sheet IMAGE, trims BATCH"},
        {NodeType::UV_LAYOUT, "background IMAGE", "image IMAGE, islands MASK"},
    };
    ASSERT_EQ(std::size(cases), 131u);
    TypeSet seen;
    for (const Case& c : cases) {
        EXPECT_TRUE(seen.insert(c.type).second);
        EXPECT_EQ(pin_signature(row_of(c.type), true), c.inputs) << row_of(c.type).serial_name;
        EXPECT_EQ(pin_signature(row_of(c.type), false), c.outputs) << row_of(c.type).serial_name;
    }
}

TEST(NodeTypeCatalogue, RequiredFlagsSitOnTheListedInputs) {
    const PinKey required[] = {
        {NodeType::COMPOSITE, "base"},
        {NodeType::COMPOSITE, "overlay"},
        {NodeType::MERGE, "A"},
        {NodeType::MERGE, "B"},
        {NodeType::MASK_BOOLEAN, "mask_a"},
        {NodeType::MASK_BOOLEAN, "mask_b"},
        {NodeType::EXPORT_BATCH, "batch"},
        {NodeType::EXPORT_IMAGE, "image"},
        {NodeType::EXPORT_TEXTURE_SET, "texture"},
        {NodeType::INPAINT, "mask"},
        {NodeType::MASK_APPLY, "mask"},
        {NodeType::PALETTE_REMAP, "palette"},
        {NodeType::RELIGHT, "normal"},
        {NodeType::BLUR, "image"},
        {NodeType::ISLAND_MAPS, "image"},
        {NodeType::BEVEL, "shape"},
        {NodeType::NORMAL_TO_HEIGHT, "normal"},
        {NodeType::SPRITE_SHEET, "batch"},
        {NodeType::SPLIT_BATCH, "batch"},
    };
    for (const auto& [type, name] : required) {
        const PinSpec* p = find_pin(type, name, true);
        ASSERT_NE(p, nullptr) << row_of(type).serial_name << " " << name;
        EXPECT_TRUE(p->required) << row_of(type).serial_name << " " << name;
    }
    // Optional second inputs and the inputs of source-like types stay optional.
    const PinKey optional[] = {
        {NodeType::BLUR, "mask"},         {NodeType::BLUR, "strength"},     {NodeType::COMPOSITE, "mask"},
        {NodeType::QUANTIZE, "palette"},  {NodeType::CANVAS, "size_ref"},   {NodeType::PATH_WARP, "image"},
        {NodeType::MASK_REFINE, "image"}, {NodeType::REROUTE, "input"},     {NodeType::TEXTURE_SET, "base_color"},
        {NodeType::CURVATURE, "texture"}, {NodeType::EXPORT_DATA, "input"}, {NodeType::LAYER, "image"},
    };
    for (const auto& [type, name] : optional) {
        const PinSpec* p = find_pin(type, name, true);
        ASSERT_NE(p, nullptr) << row_of(type).serial_name << " " << name;
        EXPECT_FALSE(p->required) << row_of(type).serial_name << " " << name;
    }
}

TEST(NodeTypeCatalogue, ArrayPinsAreExactlyTheRepeatableInputs) {
    std::set<PinKey> arrays;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        for (const PinSpec& p : d.pin_list()) {
            if (!p.is_array) continue;
            arrays.insert({d.type, p.name});
            EXPECT_TRUE(p.is_input);
            EXPECT_FALSE(p.required);
            EXPECT_EQ(p.array_min, 1) << d.serial_name;
            EXPECT_EQ(p.array_max, 0) << d.serial_name;
        }
    }
    EXPECT_EQ(arrays, (std::set<PinKey>{{NodeType::ARRANGE, "image"},
                                        {NodeType::COLLECT, "image"},
                                        {NodeType::EXPORT_DATA, "input"},
                                        {NodeType::HEIGHT_LAYER, "image"},
                                        {NodeType::LAYER, "image"},
                                        {NodeType::NORMAL_LAYER, "image"},
                                        {NodeType::SCATTER, "stamp"},
                                        {NodeType::TEXTURE_LAYER, "texture"}}));
}

TEST(NodeTypeCatalogue, OnlyChannelSplitOutputsCarryAChannel) {
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        for (const PinSpec& p : d.pin_list()) {
            if (d.type == NodeType::CHANNEL_SPLIT && !p.is_input) continue;
            EXPECT_EQ(p.channel_index, -1) << d.serial_name << " " << p.name;
        }
    }
    const auto pins = row_of(NodeType::CHANNEL_SPLIT).pin_list();
    ASSERT_EQ(pins.size(), 5u);
    const std::string_view names[] = {"R", "G", "B", "A"};
    for (int i = 0; i < 4; ++i) {
        const PinSpec& p = pins[static_cast<size_t>(i) + 1];
        EXPECT_FALSE(p.is_input);
        EXPECT_EQ(p.name, names[i]);
        EXPECT_EQ(p.type, PinType::MASK);
        EXPECT_EQ(p.channel_index, i);
    }
}

TEST(NodeTypeCatalogue, ThirteenPinsCarryTheirHints) {
    const std::map<PinKey, std::string_view> expected = {
        {{NodeType::BLUR, "strength"},
         "How much each pixel blurs: black stays sharp, white blurs by the full amount. On Motion, Radial and Zoom it "
         "marks what moves: each pixel's color streaks out over its neighbors as far as its own value says. Mask sets "
         "where the blur shows."},
        {{NodeType::PAINTERLY, "size"},
         "How big the strokes are at each pixel: black keeps the picture, white paints at the full Size."},
        {{NodeType::PAINTERLY, "direction"},
         "What the strokes follow. Under Follow Map, strokes run along this map's edges and contours, so a gray noise "
         "swirls them. Under Flow Map, its red and green set the way."},
        {{NodeType::SCATTER, "stamp_choice"}, "Picks each stamp: black the first, white the last."},
        {{NodeType::SCATTER, "scale"}, "Scales each stamp: black is 0, white the Scale row."},
        {{NodeType::SCATTER, "rotation"}, "Turns each stamp: black is 0 degrees, white 360."},
        {{NodeType::SCATTER, "direction"}, "Turns each stamp to follow a flow map or a height, as Follow reads it."},
        {{NodeType::SCATTER, "opacity"}, "Sets each stamp's opacity: black is transparent, white the Opacity row."},
        {{NodeType::SCATTER, "color"},
         "Colors each stamp: the map's color at its center, multiplied over the stamp.\n\nThe color map applies in "
         "Tint mode."},
        {{NodeType::SCATTER, "height_offset"},
         "Raises or lowers each stamp: black by Height Offset Variation, mid-gray not at all, white by the "
         "Variation.\n\nHeight Offset applies to texture set stamps."},
        {{NodeType::ISLAND_MAPS, "image"}, "The islands: a mask, a cutout or an ID map."},
        {{NodeType::ISLAND_MAPS, "sample"}, "The colors Sampled averages over each island."},
        {{NodeType::ISLAND_MAPS, "angle"}, "Sets each island's angle: black is 0 degrees, white 360."},
    };
    std::map<PinKey, std::string_view> actual;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        for (const PinSpec& p : d.pin_list()) {
            if (p.hint != nullptr) actual[{d.type, p.name}] = p.hint;
        }
    }
    EXPECT_EQ(actual, expected);
}

// ---------------------------------------------------------------- derived names

TEST(NodeTypeCatalogue, DefaultLabelAppendsPositiveSuffixAfterASpace) {
    struct Case {
        int32_t type;
        int32_t n;
        std::string_view label;
    };
    const Case cases[] = {
        {static_cast<int32_t>(NodeType::BLUR), 0, "Blur"},
        {static_cast<int32_t>(NodeType::BLUR), 2, "Blur 2"},
        {static_cast<int32_t>(NodeType::BLUR), -1, "Blur"},
        {static_cast<int32_t>(NodeType::SPHERIZE), 12, "Lens Distortion 12"},
        {500, 1, "Unknown 1"},
        {500, 0, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(default_node_label(c.type, c.n), c.label) << c.type << " " << c.n;
}

TEST(NodeTypeCatalogue, IdStemIsCamelCaseOfLettersAndDigits) {
    struct Case {
        NodeType type;
        int32_t n;
        std::string_view stem;
    };
    const Case cases[] = {
        {NodeType::UV_GRID, 0, "UvGrid"},
        {NodeType::UV_GRID, 3, "UvGrid3"},
        {NodeType::RENDER_3D, 0, "3dRender"},
        {NodeType::BRIGHTNESS_CONTRAST, 0, "BrightnessContrast"},
        {NodeType::HSB, 0, "Hsb"},
        {NodeType::AI_TEXT_TO_IMAGE, 0, "AiTextToImage"},
        {NodeType::APPLY_LUT, 0, "ApplyLut"},
        {NodeType::BLACK_AND_WHITE, -4, "BlackAndWhite"},
        {NodeType::EXPORT_BATCH, 0, "ExportBatch"},
        {NodeType::ROTATE_90, 2, "Rotate902"},
    };
    for (const Case& c : cases) EXPECT_EQ(node_id_stem(c.type, c.n), c.stem) << row_of(c.type).serial_name;
    for (const NodeTypeDescriptor& d : node_type_catalogue()) {
        for (const char ch : node_id_stem(d.type, 0)) {
            EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
                << d.serial_name;
        }
    }
}

TEST(NodeTypeCatalogue, CompactNameDropsOnlySpaces) {
    struct Case {
        NodeType type;
        int32_t n;
        std::string_view name;
    };
    const Case cases[] = {
        {NodeType::UV_GRID, 2, "UVGrid2"},
        {NodeType::UV_GRID, 0, "UVGrid"},
        {NodeType::BRIGHTNESS_CONTRAST, 0, "Brightness/Contrast"},
        {NodeType::BLACK_AND_WHITE, 0, "BlackandWhite"},
        {NodeType::AI_REMOVE_BG, 2, "RemoveBackground2"},
        {NodeType::AI_UPSCALE, -1, "Upscale"},
    };
    for (const Case& c : cases) EXPECT_EQ(node_type_compact_name(c.type, c.n), c.name) << row_of(c.type).serial_name;
}

// ---------------------------------------------------------------- node library

TEST(NodeTypeCatalogue, LibraryListsOfferedTypesByCategorySortedBytewise) {
    const std::vector<NodeLibraryEntry>& entries = node_library_categories();
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(&entries, &node_library_categories());

    const auto categories = node_categories();
    const TypeSet excluded{NodeType::SUBGRAPH, NodeType::SUBGRAPH_INPUT, NodeType::SUBGRAPH_OUTPUT,
                           NodeType::AI_TEXT_TO_IMAGE, NodeType::AI_IMAGE_EDIT};
    size_t listed = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_STREQ(entries[i].label, categories[i].label);  // Subgraph, the last category, has no entry
        for (size_t k = 0; k < entries[i].types.size(); ++k) {
            const NodeTypeDescriptor& d = row_of(entries[i].types[k]);
            EXPECT_EQ(d.category, std::string_view(categories[i].name));
            EXPECT_EQ(excluded.count(d.type), 0u) << d.serial_name;
            if (k > 0) {
                EXPECT_LT(std::string_view(row_of(entries[i].types[k - 1]).display_name), d.display_name);
            }
        }
        listed += entries[i].types.size();
    }
    EXPECT_EQ(listed, 126u);

    auto entry_named = [&](std::string_view name) -> const NodeLibraryEntry& {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (categories[i].name == name) return entries[i];
        }
        ADD_FAILURE() << name;
        return entries.front();
    };
    EXPECT_EQ(entry_named("Cloud").types, (std::vector<NodeType>{NodeType::AI_REMOVE_BG, NodeType::AI_UPSCALE}));
    EXPECT_EQ(entry_named("Utility").types,
              (std::vector<NodeType>{NodeType::COLLECT, NodeType::INSPECT, NodeType::REROUTE, NodeType::SEPARATE,
                                     NodeType::SPLIT_BATCH, NodeType::TAG}));
    EXPECT_EQ(entry_named("Generator").types.front(), NodeType::RENDER_3D);
    EXPECT_EQ(entry_named("Keyer").types,
              (std::vector<NodeType>{NodeType::CHROMA_KEY, NodeType::DESPILL, NodeType::LUMA_KEY}));
    EXPECT_EQ(entry_named("Texture").types,
              (std::vector<NodeType>{NodeType::AMBIENT_OCCLUSION, NodeType::CURVATURE, NodeType::HEIGHT_LAYER,
                                     NodeType::ISLAND_MAPS, NodeType::NORMAL_LAYER, NodeType::NORMAL_MAP,
                                     NodeType::NORMAL_TO_HEIGHT, NodeType::SPLIT_TEXTURE_SET, NodeType::TEXTURE_SET,
                                     NodeType::TEXTURE_LAYER}));
}

TEST(NodeTypeCatalogue, ConcurrentFirstUseBuildsEachLookupOnce) {
    constexpr int kThreads = 8;
    std::vector<const void*> libraries(kThreads), infos(kThreads);
    std::vector<std::optional<NodeType>> serial(kThreads), display(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            serial[static_cast<size_t>(i)] = node_type_from_serial_name("PAINTERLY");
            display[static_cast<size_t>(i)] = node_type_from_display_name("Painterly");
            infos[static_cast<size_t>(i)] = &node_type_cached_info(130);
            libraries[static_cast<size_t>(i)] = &node_library_categories();
        });
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(serial[static_cast<size_t>(i)], NodeType::PAINTERLY);
        EXPECT_EQ(display[static_cast<size_t>(i)], NodeType::PAINTERLY);
        EXPECT_EQ(infos[static_cast<size_t>(i)], infos[0]);
        EXPECT_EQ(libraries[static_cast<size_t>(i)], libraries[0]);
    }
    EXPECT_EQ(node_library_categories().size(), 12u);
}

TEST(NodeTypeCatalogue, SerialNameOfATypeWithoutARowIsCanvas) {
    EXPECT_STREQ(node_type_serial_name(NodeType::IMAGE_IN), "IMAGE_IN");
    EXPECT_STREQ(node_type_serial_name(NodeType::SVG_IMPORT), "SVG_IMPORT");
    for (const int32_t v : {-1, 131, 500}) EXPECT_STREQ(node_type_serial_name(static_cast<NodeType>(v)), "CANVAS") << v;
}

}  // namespace
}  // namespace quorlane
