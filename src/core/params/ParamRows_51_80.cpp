#include "core/params/ParamRowGroups.h"

#include "core/params/CommonParamRows.h"

// Parameter rows of node types 51 (MASK_PAINT) to 80 (HALFTONE).

namespace quorlane::params {
namespace {

using enum ParamType;
using enum SliderResponse;

constexpr auto kRandomize = ParamSeedRole::RANDOMIZE;
constexpr auto kSceneReferred = ParamRange::SceneReferred;

constexpr std::string_view kCompositeBlendTip = "How the result is blended over the background image.";
constexpr std::string_view kCompositeOpacityTip =
    "Strength of the blend over the background. 0 returns the background unchanged.";

// ---------------------------------------------------------------------------------------------------------------
// MASK_PAINT

constexpr const char* kMaskPaintToolLabels[] = {"Brush", "Eraser"};
constexpr const char* kMaskPaintCombineLabels[] = {"Replace", "Union", "Subtract", "Intersect", "Difference"};

constexpr ParamSpec kMaskPaintRows[] = {
    {.key = "width", .display_name = "Width (px)", .section = "Output", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 1024, .slider_response = Logarithmic, .size_axis = 1,
     .tooltip = "Output mask width (locked when image input is connected)."},
    {.key = "height", .display_name = "Height (px)", .section = "Output", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 1024, .slider_response = Logarithmic, .size_axis = 2,
     .tooltip = "Output mask height (locked when image input is connected)."},
    {.key = "tool", .display_name = "Tool", .section = "Strokes", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kMaskPaintToolLabels,
     .tooltip = "Active editing tool (Brush adds, Eraser subtracts)."},
    {.key = "brush_size", .display_name = "Brush Size", .section = "Strokes", .type = FLOAT, .min = 1, .max = 2000,
     .format = "%.1f", .default_num = 20, .slider_min = 1, .slider_max = 500, .slider_response = Logarithmic,
     .tooltip = "Brush diameter in pixels."},
    {.key = "brush_hardness", .display_name = "Brush Hardness", .section = "Strokes", .type = FLOAT, .min = 0,
     .max = 1, .format = "%.2f", .default_num = 1, .tooltip = "Edge hardness (0 = soft falloff, 1 = hard edge)."},
    {.key = "brush_opacity", .display_name = "Brush Opacity", .section = "Strokes", .type = FLOAT, .min = 0,
     .max = 1, .format = "%.2f", .default_num = 1, .tooltip = "Stroke opacity per dab."},
    {.key = "overlay_mode", .display_name = "Overlay", .section = "Global", .type = BOOL, .default_bool = 1,
     .tooltip = "Show the mask as a tinted overlay on the input."},
    {.key = "combine_mode", .display_name = "Combine Mode", .section = "Global", .type = ENUM, .min = 0, .max = 4,
     .default_num = 0, .enum_labels = kMaskPaintCombineLabels,
     .tooltip = "How painted strokes combine with the input image's alpha:\n- **Replace:** output only the painted "
                "mask.\n- **Union:** max(input alpha, painted) - fill holes.\n- **Subtract:** input alpha minus "
                "painted areas.\n- **Intersect:** min(input alpha, painted) - overlap only.\n- **Difference:** "
                "|input alpha - painted|."},
    {.key = "global_invert", .display_name = "Invert", .section = "Global", .type = BOOL, .default_bool = 0,
     .tooltip = "Invert the entire mask output."},
    {.key = "strokes", .display_name = "Strokes", .section = "Strokes", .type = JSON, .default_json = "[]",
     .exclude_from_copy = 1, .tooltip = "Stroke list (recorded via the canvas manipulator)."},
    {.key = "brush_spacing", .display_name = "Brush Spacing", .section = "Strokes", .type = FLOAT, .min = 0.01,
     .max = 2, .format = "%.2f", .default_num = 0.25, .slider_response = Power2,
     .tooltip = "Dab spacing, as a fraction of brush size."},
    {.key = "brush_flow", .display_name = "Brush Flow", .section = "Strokes", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1,
     .tooltip = "Per-dab paint buildup within one stroke (overlapping dabs still cap at Brush Opacity)."},
    {.key = "brush_jitter", .display_name = "Brush Jitter", .section = "Strokes", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0, .tooltip = "Random per-dab positional jitter."},
    {.key = "brush_dyn_speed_size", .display_name = "Speed Affects Size", .section = "Strokes", .type = BOOL,
     .default_bool = 0, .tooltip = "Faster strokes place bigger/smaller dabs."},
    {.key = "brush_dyn_speed_size_min", .display_name = "Speed->Size Min", .section = "Strokes", .type = FLOAT,
     .min = 0, .max = 4, .format = "%.2f", .default_num = 0.5, .show_when = "brush_dyn_speed_size==1",
     .slider_response = Power2, .tooltip = "Dab size multiplier at zero speed.",
     .visibility = "When Speed Affects Size is on"},
    {.key = "brush_dyn_speed_size_max", .display_name = "Speed->Size Max", .section = "Strokes", .type = FLOAT,
     .min = 0, .max = 4, .format = "%.2f", .default_num = 1.5, .show_when = "brush_dyn_speed_size==1",
     .slider_response = Power2, .tooltip = "Dab size multiplier at/above the engine's speed reference.",
     .visibility = "When Speed Affects Size is on"},
    mask_source_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// PAINT

constexpr const char* kPaintToolLabels[] = {"Brush", "Eraser", "Eyedropper", "Clone Stamp"};
constexpr const char* kPaintOutputModeLabels[] = {"Composited", "Paint Layer Only"};

constexpr ParamSpec kPaintRows[] = {
    {.key = "width", .display_name = "Width (px)", .section = "Output", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 1024, .slider_response = Logarithmic, .size_axis = 1,
     .tooltip = "Output width (locked when image input is connected)."},
    {.key = "height", .display_name = "Height (px)", .section = "Output", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 1024, .slider_response = Logarithmic, .size_axis = 2,
     .tooltip = "Output height (locked when image input is connected)."},
    {.key = "tool", .display_name = "Tool", .section = "Strokes", .type = ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kPaintToolLabels, .tooltip = "Active editing tool."},
    {.key = "brush_size", .display_name = "Brush Size", .section = "Strokes", .type = FLOAT, .min = 1, .max = 2000,
     .format = "%.1f", .default_num = 20, .slider_min = 1, .slider_max = 500, .slider_response = Logarithmic,
     .tooltip = "Brush diameter in pixels."},
    {.key = "brush_hardness", .display_name = "Brush Hardness", .section = "Strokes", .type = FLOAT, .min = 0,
     .max = 1, .format = "%.2f", .default_num = 1, .tooltip = "Edge hardness."},
    {.key = "brush_opacity", .display_name = "Brush Opacity", .section = "Strokes", .type = FLOAT, .min = 0,
     .max = 1, .format = "%.2f", .default_num = 1, .tooltip = "Stroke opacity per dab."},
    {.key = "brush_color", .display_name = "Brush Color", .section = "Strokes", .type = JSON,
     .default_json = "[0.0,0.0,0.0]", .tooltip = "Brush RGB color as a 3-element float array in [0,1]."},
    {.key = "output_mode", .display_name = "Output Mode", .section = "Compositing", .type = ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kPaintOutputModeLabels,
     .tooltip = "- **Composited:** paint over input image.\n- **Paint Layer Only:** output paint strokes only.",
     .visibility = "When image input is connected"},
    {.key = "overlay_mode", .display_name = "Overlay", .section = "Strokes", .type = BOOL, .default_bool = 1,
     .tooltip = "Show a brush ring preview overlay during painting."},
    {.key = "strokes", .display_name = "Strokes", .section = "Strokes", .type = JSON, .default_json = "[]",
     .exclude_from_copy = 1, .tooltip = "Stroke list (recorded via the canvas manipulator)."},
    {.key = "brush_spacing", .display_name = "Brush Spacing", .section = "Strokes", .type = FLOAT, .min = 0.01,
     .max = 2, .format = "%.2f", .default_num = 0.25, .slider_response = Power2,
     .tooltip = "Dab spacing, as a fraction of brush size."},
    {.key = "brush_flow", .display_name = "Brush Flow", .section = "Strokes", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1,
     .tooltip = "Per-dab paint buildup within one stroke (overlapping dabs still cap at Brush Opacity)."},
    {.key = "brush_jitter", .display_name = "Brush Jitter", .section = "Strokes", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0, .tooltip = "Random per-dab positional jitter."},
    {.key = "brush_dyn_speed_size", .display_name = "Speed Affects Size", .section = "Strokes", .type = BOOL,
     .default_bool = 0, .tooltip = "Faster strokes place bigger/smaller dabs."},
    {.key = "brush_dyn_speed_size_min", .display_name = "Speed->Size Min", .section = "Strokes", .type = FLOAT,
     .min = 0, .max = 4, .format = "%.2f", .default_num = 0.5, .show_when = "brush_dyn_speed_size==1",
     .slider_response = Power2, .tooltip = "Dab size multiplier at zero speed.",
     .visibility = "When Speed Affects Size is on"},
    {.key = "brush_dyn_speed_size_max", .display_name = "Speed->Size Max", .section = "Strokes", .type = FLOAT,
     .min = 0, .max = 4, .format = "%.2f", .default_num = 1.5, .show_when = "brush_dyn_speed_size==1",
     .slider_response = Power2, .tooltip = "Dab size multiplier at/above the engine's speed reference.",
     .visibility = "When Speed Affects Size is on"},
};

// ---------------------------------------------------------------------------------------------------------------
// PALETTE_FROM_IMAGE

constexpr const char* kPaletteSortLabels[] = {"Hue", "Luminance", "Saturation", "Frequency"};
constexpr const char* kPaletteFromImageModeLabels[] = {"Cluster", "Exact"};

constexpr ParamSpec kPaletteFromImageRows[] = {
    {.key = "colors", .display_name = "Colors", .section = "Palette", .type = INT, .min = 2, .max = 256,
     .format = "%d", .default_num = 8,
     .tooltip = "Number of palette colors.\n- **Cluster:** the number of clusters (at most 64).\n- **Exact:** the "
                "most distinct colors to keep."},
    {.key = "attempts", .display_name = "Attempts", .section = "Palette", .type = INT, .min = 1, .max = 10,
     .format = "%d", .default_num = 3, .show_when = "mode==0",
     .tooltip = "How many times clustering restarts from a new start; the best result is kept. Higher is steadier "
                "but slower.",
     .visibility = "Mode = Cluster"},
    {.key = "sort_by", .display_name = "Sort By", .section = "Output", .type = ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kPaletteSortLabels,
     .tooltip = "Order of the colors in the palette. **Frequency** puts the most common colors first."},
    {.key = "mode", .display_name = "Mode", .section = "Palette", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kPaletteFromImageModeLabels,
     .tooltip = "- **Cluster:** group similar colors and use the average of each group.\n- **Exact:** list the "
                "distinct colors of the image as they are, for pixel art and flat graphics."},
};

// ---------------------------------------------------------------------------------------------------------------
// PALETTE_FROM_GRADIENT

constexpr ParamSpec kPaletteFromGradientRows[] = {
    {.key = "palette_name", .display_name = "Palette Name", .section = "Palette", .type = STRING,
     .default_str = "My Palette",
     .tooltip = "Display name for this palette.\n\nSaved as metadata when exporting to a palette file (`.gpl`, "
                "`.ase`, `.pal`)."},
    {.key = "swatch_count", .display_name = "Swatch Count", .section = "Palette", .type = INT, .min = 2, .max = 64,
     .format = "%d", .default_num = 5,
     .tooltip = "Number of swatches sampled at even steps along the gradient, from its start to its end."},
    {.key = "stop_count", .display_name = "Stop Count", .section = "Gradient", .type = INT, .min = 2, .max = 8,
     .format = "%d", .default_num = 2, .tooltip = "Number of gradient stops (s2..sN are injected dynamically)."},
    {.key = "s0_pos", .display_name = "Stop 0 Position", .section = "Gradient", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.3f", .default_num = 0, .default_policy = 1, .tooltip = "Position of the first stop (0 to 1)."},
    {.key = "s0_r", .display_name = "Stop 0 R", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "s0", .default_policy = 1,
     .tooltip = "Color of the first stop (red)."},
    {.key = "s0_g", .display_name = "Stop 0 G", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "s0", .default_policy = 1,
     .tooltip = "Color of the first stop (green)."},
    {.key = "s0_b", .display_name = "Stop 0 B", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "s0", .default_policy = 1,
     .tooltip = "Color of the first stop (blue)."},
    {.key = "s0_a", .display_name = "Stop 0 A", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "s0", .default_policy = 1,
     .tooltip = "Color of the first stop (alpha)."},
    {.key = "s1_pos", .display_name = "Stop 1 Position", .section = "Gradient", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.3f", .default_num = 1, .default_policy = 1, .tooltip = "Position of the second stop (0 to 1)."},
    {.key = "s1_r", .display_name = "Stop 1 R", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "s1", .default_policy = 1,
     .tooltip = "Color of the second stop (red)."},
    {.key = "s1_g", .display_name = "Stop 1 G", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "s1", .default_policy = 1,
     .tooltip = "Color of the second stop (green)."},
    {.key = "s1_b", .display_name = "Stop 1 B", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "s1", .default_policy = 1,
     .tooltip = "Color of the second stop (blue)."},
    {.key = "s1_a", .display_name = "Stop 1 A", .section = "Gradient", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "s1", .default_policy = 1,
     .tooltip = "Color of the second stop (alpha)."},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Gradient", .type = ENUM, .min = 0,
     .max = 6, .default_num = 0, .enum_labels = kGradientInterpolationLabels,
     .tooltip = "Color space the gradient blends in between stops. **OKLab** and **OKLCh** give even, natural "
                "blends; **Constant** holds each stop's color up to the next stop."},
    {.key = "smoothness", .display_name = "Smoothness", .section = "Gradient", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0, .default_policy = 1,
     .tooltip = "Eases the blend around each stop. 0 blends evenly from stop to stop."},
    {.key = "hue_path", .display_name = "Hue Path", .section = "Gradient", .type = ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kHuePathLabels, .show_when = "interpolation in [3, 4]",
     .tooltip = "Which way around the color wheel the hue travels between stops.\n- **Shorter / Longer:** the short "
                "or the long way.\n- **Increasing / Decreasing:** always in one direction.",
     .visibility = "Interpolation = OKLCh or HSV"},
    {.key = "name_overrides", .display_name = "Name Overrides", .section = "Palette", .type = JSON,
     .default_json = "{}", .default_policy = 1,
     .tooltip = "Names for single slots, keyed by the slot index. A slot without a name is called \"Slot N\"."},
};

// ---------------------------------------------------------------------------------------------------------------
// SVG_IMPORT

constexpr const char* kSvgFillRuleLabels[] = {"Original", "Non-Zero", "Even-Odd"};

constexpr ParamSpec kSvgImportRows[] = {
    {.key = "file_path", .display_name = "SVG File", .section = "File", .type = STRING,
     .string_role = ParamStringRole::FILE_OPEN, .tooltip = "Path to the SVG file to rasterize."},
    {.key = "custom_size", .display_name = "Custom Size", .section = "Size", .type = BOOL, .default_bool = 0,
     .tooltip = "Render at a size of your choice instead of the size the SVG file declares."},
    {.key = "fit_mode", .display_name = "Fit Mode", .section = "Size", .type = ENUM, .min = 0, .max = 5,
     .default_num = 0, .enum_labels = kFitModeLabels, .show_when = "custom_size==1",
     .tooltip = "How the drawing is fitted to the custom size.\n- **Stretch:** fill both sides, ignoring the "
                "aspect.\n- **Fit:** whole drawing inside, letterboxed.\n- **Fill:** cover the size, cropping the "
                "overflow.\n- **Width / Height / Longest Side:** set one side and keep the aspect.",
     .visibility = "When Custom Size is on"},
    {.key = "watch_file", .display_name = "Watch File", .section = "File", .type = BOOL, .default_bool = 0,
     .tooltip = "Automatically reload when the file changes on disk, checking once per second."},
    {.key = "width", .display_name = "Width (px)", .section = "Size", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 512, .show_when = "custom_size==1", .slider_response = Logarithmic,
     .size_axis = 1,
     .tooltip = "Output width in pixels. At Longest Side, the length of the longer side.",
     .visibility = "When Custom Size is on, except Fit Mode = Height (keep aspect)"},
    {.key = "height", .display_name = "Height (px)", .section = "Size", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 512, .show_when = "custom_size==1", .slider_response = Logarithmic,
     .size_axis = 2, .tooltip = "Output height in pixels.",
     .visibility = "When Custom Size is on, except Fit Mode = Width (keep aspect) or Longest Side (keep aspect)"},
    {.key = "stroke_scale", .display_name = "Stroke Scale", .section = "Vector", .type = FLOAT, .min = 0,
     .max = 10, .format = "%.2f", .default_num = 1,
     .tooltip = "Multiplies every stroke width. 1 keeps the widths of the file; 0 hides strokes."},
    {.key = "override_fill", .display_name = "Override Fill", .section = "Vector", .type = BOOL, .default_bool = 0,
     .tooltip = "Paint every filled shape with the Fill Color instead of its own."},
    {.key = "fill_r", .display_name = "Fill Color", .section = "Vector", .type = COLOR_U8, .min = 0, .max = 255,
     .default_num = 0, .color_group = "fill", .show_when = "override_fill==1",
     .tooltip = "Fill color (red).", .visibility = "Override Fill on"},
    {.key = "fill_g", .display_name = "Fill G", .section = "Vector", .type = COLOR_U8, .min = 0, .max = 255,
     .default_num = 0, .color_group = "fill", .show_when = "override_fill==1",
     .tooltip = "Fill color (green).", .visibility = "Override Fill on"},
    {.key = "fill_b", .display_name = "Fill B", .section = "Vector", .type = COLOR_U8, .min = 0, .max = 255,
     .default_num = 0, .color_group = "fill", .show_when = "override_fill==1",
     .tooltip = "Fill color (blue).", .visibility = "Override Fill on"},
    {.key = "override_stroke", .display_name = "Override Stroke", .section = "Vector", .type = BOOL,
     .default_bool = 0, .tooltip = "Paint every stroke with the Stroke Color instead of its own."},
    {.key = "stroke_r", .display_name = "Stroke Color", .section = "Vector", .type = COLOR_U8, .min = 0,
     .max = 255, .default_num = 0, .color_group = "stroke", .show_when = "override_stroke==1",
     .tooltip = "Stroke color (red).", .visibility = "Override Stroke on"},
    {.key = "stroke_g", .display_name = "Stroke G", .section = "Vector", .type = COLOR_U8, .min = 0, .max = 255,
     .default_num = 0, .color_group = "stroke", .show_when = "override_stroke==1",
     .tooltip = "Stroke color (green).", .visibility = "Override Stroke on"},
    {.key = "stroke_b", .display_name = "Stroke B", .section = "Vector", .type = COLOR_U8, .min = 0, .max = 255,
     .default_num = 0, .color_group = "stroke", .show_when = "override_stroke==1",
     .tooltip = "Stroke color (blue).", .visibility = "Override Stroke on"},
    {.key = "fill_rule", .display_name = "Fill Rule", .section = "Vector", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kSvgFillRuleLabels,
     .tooltip = "How overlapping parts of a path are filled.\n- **Original:** as the file says.\n- **Non-Zero:** "
                "fill everything the path winds around.\n- **Even-Odd:** leave holes where parts overlap."},
    {.key = "trim_start", .display_name = "Trim Start", .section = "Vector", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.3f", .default_num = 0,
     .tooltip = "Start of the visible part of every path, as a fraction of its length."},
    {.key = "trim_end", .display_name = "Trim End", .section = "Vector", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.3f", .default_num = 1,
     .tooltip = "End of the visible part of every path, as a fraction of its length."},
};

// ---------------------------------------------------------------------------------------------------------------
// PIXELATE

constexpr const char* kPixelateModeLabels[] = {"Nearest", "Average", "Median"};

constexpr ParamSpec kPixelateRows[] = {
    {.key = "pixel_size", .display_name = "Pixel Size (px)", .section = "Pixelate", .type = INT, .min = 2,
     .max = 64, .format = "%d", .default_num = 8, .tooltip = "Side of one block, in source pixels."},
    {.key = "mode", .display_name = "Mode", .section = "Pixelate", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kPixelateModeLabels,
     .tooltip = "How each block gets its color.\n- **Nearest:** the pixel at the block's center.\n- **Average:** "
                "the mean of the block.\n- **Median:** the middle value of the block, which ignores stray "
                "pixels."},
    {.key = "match_input", .display_name = "Match Input Size", .section = "Output", .type = BOOL,
     .default_bool = 1,
     .tooltip = "On: blow the blocks back up to the source size. Off: output one pixel per block."},
};

// ---------------------------------------------------------------------------------------------------------------
// OUTLINE

constexpr const char* kOutlinePositionLabels[] = {"Outside", "Inside", "Center"};
constexpr const char* kOutlineSmoothingLabels[] = {"None", "Rounded", "Outer Glow"};

constexpr ParamSpec kOutlineRows[] = {
    {.key = "thickness", .display_name = "Thickness", .section = "Outline", .type = PIXELS_INT, .min = 1,
     .max = 256, .format = "%d", .default_num = 1, .tooltip = "Width of the outline."},
    {.key = "position", .display_name = "Position", .section = "Outline", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kOutlinePositionLabels,
     .tooltip = "- **Outside:** outline extends outward from shape edge.\n- **Inside:** outline sits within the "
                "shape.\n- **Center:** outline straddles the shape edge."},
    {.key = "color_r", .display_name = "Color R", .section = "Outline", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "color", .tooltip = "Outline color (red)."},
    {.key = "color_g", .display_name = "Color G", .section = "Outline", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "color", .tooltip = "Outline color (green)."},
    {.key = "color_b", .display_name = "Color B", .section = "Outline", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "color", .tooltip = "Outline color (blue)."},
    {.key = "color_a", .display_name = "Color A", .section = "Outline", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "color", .tooltip = "Outline color (alpha)."},
    {.key = "threshold", .display_name = "Alpha Threshold", .section = "Outline", .type = INT, .min = 1,
     .max = 255, .format = "%d", .default_num = 128,
     .tooltip = "Pixels with alpha >= threshold are considered solid for outline detection."},
    {.key = "smoothing", .display_name = "Smoothing", .section = "Options", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kOutlineSmoothingLabels,
     .tooltip = "- **None:** hard pixel edges (pixel art).\n- **Rounded:** smooth outline with rounded corners.\n- "
                "**Outer Glow:** soft blur around the outline."},
    {.key = "only_outline", .display_name = "Outline Only", .section = "Options", .type = BOOL, .default_bool = 0,
     .tooltip = "Output just the outline on a transparent background, without the original image."},
};

// ---------------------------------------------------------------------------------------------------------------
// DITHER

constexpr const char* kDitherMethodLabels[] = {"Bayer 2x2", "Bayer 4x4",   "Bayer 8x8", "Floyd-Steinberg",
                                               "Atkinson",  "White Noise", "Blue Noise"};

constexpr ParamSpec kDitherRows[] = {
    {.key = "method", .display_name = "Method", .section = "Dither", .type = ENUM, .min = 0, .max = 6,
     .default_num = 1, .enum_labels = kDitherMethodLabels,
     .tooltip = "Dither pattern.\n- **Bayer:** ordered grid patterns, from fine (2x2) to smooth (8x8).\n- "
                "**Floyd-Steinberg / Atkinson:** error diffusion.\n- **White / Blue Noise:** random thresholds; "
                "blue noise looks even and grain-free."},
    {.key = "color_count", .display_name = "Colors", .section = "Dither", .type = INT, .min = 2, .max = 256,
     .format = "%d", .default_num = 16,
     .tooltip = "Number of colors estimated from the image, or of gray levels in Grayscale mode. Ignored when a "
                "palette is connected."},
    {.key = "strength", .display_name = "Strength (%)", .section = "Dither", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.0f", .default_num = 100,
     .tooltip = "Share of the dither pattern or of the spread error. **0** quantizes without dithering."},
    {.key = "grayscale", .display_name = "Grayscale", .section = "Dither", .type = BOOL, .default_bool = 0,
     .tooltip = "Use evenly spaced gray levels instead of colors taken from the image."},
    {.key = "use_palette", .display_name = "Use Palette", .section = "Dither", .type = BOOL, .default_bool = 0,
     .tooltip = "Automatically enabled when a Palette is connected.\n\n**Colors** and **Grayscale** are ignored in "
                "palette mode."},
    {.key = "seed", .display_name = "Seed", .section = "Dither", .type = SEED, .min = -1, .max = 2147483647,
     .format = "%d", .default_num = 0, .show_when = "method in [5, 6]", .seed_role = kRandomize,
     .default_policy = 1,
     .tooltip = "Random seed of the noise pattern. Same seed, same pattern. **-1** gives each node and each batch "
                "frame its own pattern.",
     .visibility = "Method = White Noise or Blue Noise"},
    {.key = "phase_x", .display_name = "Phase X (px)", .section = "Dither", .type = INT, .min = -4096,
     .max = 4096, .format = "%d", .default_num = 0, .show_when = "method in [5, 6]", .default_policy = 1,
     .tooltip = "Horizontal offset of the noise pattern, in pixels.",
     .visibility = "Method = White Noise or Blue Noise"},
    {.key = "phase_y", .display_name = "Phase Y (px)", .section = "Dither", .type = INT, .min = -4096,
     .max = 4096, .format = "%d", .default_num = 0, .show_when = "method in [5, 6]", .default_policy = 1,
     .tooltip = "Vertical offset of the noise pattern, in pixels.",
     .visibility = "Method = White Noise or Blue Noise"},
};

// ---------------------------------------------------------------------------------------------------------------
// Option lists of the warp nodes.

constexpr const char* kEdgeModeLabels[] = {"Clamp", "Wrap", "Transparent"};
constexpr const char* kWarpOutputLabels[] = {"Warped Only", "Composite"};

constexpr std::string_view kResampleTip =
    "Resampling filter.\n- **Nearest:** sharp pixels, visible aliasing.\n- **Bilinear:** smooth, good general "
    "quality.\n- **Lanczos:** highest quality, slower.\n\nA texture set with a Normal or Height map uses Bilinear.";
constexpr std::string_view kEdgeModeTip =
    "What is sampled past the edge of the image.\n- **Clamp:** repeat edge pixels.\n- **Wrap:** tile pixels from "
    "opposite edge.\n- **Transparent:** fill with transparent black.";

// ---------------------------------------------------------------------------------------------------------------
// CORNER_PIN

constexpr const char* kCornerPinOutputLabels[] = {"Warped Only", "Composite", "Crop to Destination"};

constexpr ParamSpec kCornerPinRows[] = {
    {.key = "tl_x", .display_name = "TL X", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "X of the destination quad's top-left corner, in percent of the output width."},
    {.key = "tl_y", .display_name = "TL Y", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "Y of the destination quad's top-left corner, in percent of the output height."},
    {.key = "tr_x", .display_name = "TR X", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "X of the destination quad's top-right corner, in percent of the output width."},
    {.key = "tr_y", .display_name = "TR Y", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "Y of the destination quad's top-right corner, in percent of the output height."},
    {.key = "bl_x", .display_name = "BL X", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "X of the destination quad's bottom-left corner, in percent of the output width."},
    {.key = "bl_y", .display_name = "BL Y", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "Y of the destination quad's bottom-left corner, in percent of the output height."},
    {.key = "br_x", .display_name = "BR X", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "X of the destination quad's bottom-right corner, in percent of the output width."},
    {.key = "br_y", .display_name = "BR Y", .section = "Corners", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "Y of the destination quad's bottom-right corner, in percent of the output height."},
    {.key = "src_tl_x", .display_name = "Source TL X", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "X of the source quad's top-left corner, in percent of the input width."},
    {.key = "src_tl_y", .display_name = "Source TL Y", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "Y of the source quad's top-left corner, in percent of the input height."},
    {.key = "src_tr_x", .display_name = "Source TR X", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "X of the source quad's top-right corner, in percent of the input width."},
    {.key = "src_tr_y", .display_name = "Source TR Y", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "Y of the source quad's top-right corner, in percent of the input height."},
    {.key = "src_bl_x", .display_name = "Source BL X", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 0,
     .tooltip = "X of the source quad's bottom-left corner, in percent of the input width."},
    {.key = "src_bl_y", .display_name = "Source BL Y", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "Y of the source quad's bottom-left corner, in percent of the input height."},
    {.key = "src_br_x", .display_name = "Source BR X", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "X of the source quad's bottom-right corner, in percent of the input width."},
    {.key = "src_br_y", .display_name = "Source BR Y", .section = "Source", .type = FLOAT, .min = -50,
     .max = 150, .format = "%.2f", .default_num = 100,
     .tooltip = "Y of the source quad's bottom-right corner, in percent of the input height."},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Filter", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kResampleLabels, .tooltip = kResampleTip},
    {.key = "output_mode", .display_name = "Output Mode", .section = "Output", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kCornerPinOutputLabels,
     .tooltip = "- **Warped Only:** the warped image alone, at the output size.\n- **Composite:** the warped image "
                "over the background.\n- **Crop to Destination:** only the box around the destination quad."},
    blend_mode_row("Output", 0, kCompositeBlendTip, "output_mode==1", "Composite mode only", 1),
    opacity_row("Output", 1, kCompositeOpacityTip, "output_mode==1", "Composite mode only", 1),
};

// ---------------------------------------------------------------------------------------------------------------
// DISPLACE

constexpr const char* kDisplaceChannelLabels[] = {"Luminance", "Red-Green"};

constexpr ParamSpec kDisplaceRows[] = {
    {.key = "amount_x", .display_name = "Amount X", .section = "Displace", .type = PIXELS_FLOAT, .min = -500,
     .max = 500, .format = "%.1f", .pct_min = -100, .pct_max = 100, .default_num = 10,
     .tooltip = "Horizontal displacement amount."},
    {.key = "amount_y", .display_name = "Amount Y", .section = "Displace", .type = PIXELS_FLOAT, .min = -500,
     .max = 500, .format = "%.1f", .pct_min = -100, .pct_max = 100, .default_num = 10,
     .tooltip = "Vertical displacement amount."},
    {.key = "channel", .display_name = "Channel", .section = "Displace", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kDisplaceChannelLabels,
     .tooltip = "Which channels of the map drive the displacement.\n- **Luminance:** brightness drives both X and "
                "Y.\n- **Red-Green:** red drives X, green drives Y."},
    {.key = "midpoint", .display_name = "Map Midpoint", .section = "Displace", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.5,
     .tooltip = "Map value treated as zero displacement:\n- **0.50** = signed: mid-gray neutral, darker pushes "
                "negative, brighter positive (default).\n- **0.00** = height map: black neutral, brighter values "
                "push outward (positive only).\n- **1.00** = inverted: white neutral, darker values push inward "
                "(negative only).\n\nAmount X/Y stays the peak offset at any midpoint."},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Filter", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kResampleLabels, .tooltip = kResampleTip},
    {.key = "wrap", .display_name = "Edge Mode", .section = "Filter", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kEdgeModeLabels, .tooltip = kEdgeModeTip},
};

// ---------------------------------------------------------------------------------------------------------------
// POLAR_REMAP

constexpr const char* kPolarPresetLabels[] = {"Custom",      "Little Planet", "Rectangular to Polar",
                                              "Polar to Rectangular", "Droste Zoom", "Droste Spiral"};
constexpr const char* kPolarModeLabels[] = {"Polar to Rectangular", "Rectangular to Polar", "Droste"};
constexpr const char* kPolarFitLabels[] = {"Corners", "Edges"};
constexpr const char* kPolarDirectionLabels[] = {"Clockwise", "Counterclockwise"};
constexpr const char* kPolarAngleAxisLabels[] = {"Width", "Height"};
constexpr const char* kPolarRadialScaleLabels[] = {"Linear", "Logarithmic"};

constexpr ParamSpec kPolarRemapRows[] = {
    {.key = "preset", .display_name = "Preset", .section = "Preset", .type = ENUM, .min = 0, .max = 5,
     .default_num = 2, .enum_labels = kPolarPresetLabels,
     .tooltip = "One-click setups. Picking a preset sets the controls below; editing one afterwards switches back "
                "to **Custom**."},
    {.key = "mode", .display_name = "Mode", .section = "Polar Remap", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kPolarModeLabels,
     .tooltip = "- **Polar to Rectangular:** unwrap a circle into a strip.\n- **Rectangular to Polar:** wrap the "
                "image around the center.\n- **Droste:** an endlessly repeating picture-in-picture spiral."},
    {.key = "center_x", .display_name = "Center X (%)", .section = "Polar Remap", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.2f", .default_num = 50,
     .tooltip = "Horizontal position of the center, in percent of the image width."},
    {.key = "center_y", .display_name = "Center Y (%)", .section = "Polar Remap", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.2f", .default_num = 50,
     .tooltip = "Vertical position of the center, in percent of the image height."},
    {.key = "fit", .display_name = "Fit", .section = "Polar Remap", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kPolarFitLabels, .show_when = "mode!=2",
     .tooltip = "What 100% radius reaches.\n- **Corners:** the farthest corner, so the whole image is used.\n- "
                "**Edges:** the nearest edge, so the circle fits inside.",
     .visibility = "Polar modes only"},
    {.key = "radius", .display_name = "Radius (%)", .section = "Polar Remap", .type = FLOAT, .min = 10, .max = 400,
     .format = "%.1f", .default_num = 100, .show_when = "mode!=2",
     .tooltip = "Radius of the mapped circle, in percent of the Fit radius.", .visibility = "Polar modes only"},
    {.key = "rotation", .display_name = "Rotation (deg)", .section = "Polar Remap", .type = FLOAT, .min = -180,
     .max = 180, .format = "%.1f", .default_num = 0, .tooltip = "Turns the angle where the mapping starts."},
    {.key = "direction", .display_name = "Direction", .section = "Polar Remap", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kPolarDirectionLabels, .tooltip = "Which way the angle runs around the center."},
    {.key = "angle_axis", .display_name = "Angle Along", .section = "Polar Remap", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kPolarAngleAxisLabels, .show_when = "mode!=2",
     .tooltip = "Which side of the rectangular image the angle runs along; the radius runs along the other.",
     .visibility = "Polar modes only"},
    {.key = "flip_radius", .display_name = "Flip Radius", .section = "Polar Remap", .type = BOOL, .default_bool = 0,
     .show_when = "mode!=2", .tooltip = "Swap the center and the rim: the outer edge maps to the center.",
     .visibility = "Polar modes only"},
    {.key = "radial_scale", .display_name = "Radial Scale", .section = "Polar Remap", .type = ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kPolarRadialScaleLabels, .show_when = "mode!=2",
     .tooltip = "- **Linear:** even steps from the center outward.\n- **Logarithmic:** more room for detail near "
                "the center.",
     .visibility = "Polar modes only"},
    {.key = "amount", .display_name = "Amount (%)", .section = "Polar Remap", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.1f", .default_num = 100, .show_when = "mode!=2",
     .tooltip = "Blend between the original image (0) and the full remap (100).", .visibility = "Polar modes only"},
    {.key = "droste_scale", .display_name = "Scale (%)", .section = "Droste", .type = FLOAT, .min = 5, .max = 95,
     .format = "%.1f", .default_num = 40, .show_when = "mode==2",
     .tooltip = "Size of each nested copy relative to the one around it.", .visibility = "Droste mode only"},
    {.key = "droste_strands", .display_name = "Strands", .section = "Droste", .type = INT, .min = -6, .max = 6,
     .format = "%d", .default_num = 0, .show_when = "mode==2",
     .tooltip = "Number of spiral arms. **0** nests the copies without a spiral; negative values twist the other "
                "way.",
     .visibility = "Droste mode only"},
    {.key = "droste_repeats", .display_name = "Angular Repeats", .section = "Droste", .type = INT, .min = 1,
     .max = 8, .format = "%d", .default_num = 1, .show_when = "mode==2",
     .tooltip = "How many times the picture repeats around each ring.", .visibility = "Droste mode only"},
    {.key = "droste_zoom", .display_name = "Zoom (%)", .section = "Droste", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.1f", .default_num = 0, .show_when = "mode==2",
     .tooltip = "Moves along the endless zoom. 100% lands on the next nested copy, so it loops seamlessly.",
     .visibility = "Droste mode only"},
    {.key = "droste_levels", .display_name = "Levels", .section = "Droste", .type = INT, .min = 1, .max = 8,
     .format = "%d", .default_num = 3, .show_when = "mode==2",
     .tooltip = "How many nested copies are drawn inside the subject.", .visibility = "Droste mode only"},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Filter", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kResampleLabels, .tooltip = kResampleTip},
    {.key = "edge_mode", .display_name = "Edge Mode", .section = "Filter", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kEdgeModeLabels, .tooltip = kEdgeModeTip},
    {.key = "show_grid", .display_name = "Show Grid", .section = "Display", .type = BOOL, .default_bool = 1,
     .tooltip = "Draw a guide grid over the preview. Display only; the output does not change."},
};

// ---------------------------------------------------------------------------------------------------------------
// SPHERIZE

constexpr const char* kSpherizeModeLabels[] = {"Bulge", "Sphere", "Lens"};
constexpr const char* kLensDirectionLabels[] = {"Distort", "Correct"};

constexpr ParamSpec kSpherizeRows[] = {
    {.key = "mode", .display_name = "Mode", .section = "Lens Distortion", .type = ENUM, .min = 0, .max = 2,
     .default_num = 2, .enum_labels = kSpherizeModeLabels,
     .tooltip = "- **Bulge:** push the image out of or into a circle.\n- **Sphere:** wrap the image onto a glass "
                "ball.\n- **Lens:** barrel or pincushion distortion over the whole frame, applied or corrected."},
    {.key = "amount", .display_name = "Amount (%)", .section = "Lens Distortion", .type = FLOAT, .min = -100,
     .max = 100, .format = "%.1f", .default_num = 25,
     .tooltip = "Strength of the distortion. Positive gives barrel or bulge outward, negative pincushion or pinch "
                "inward."},
    {.key = "center_x", .display_name = "Center X (%)", .section = "Lens Distortion", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.2f", .default_num = 50,
     .tooltip = "Horizontal position of the center, in percent of the image width."},
    {.key = "center_y", .display_name = "Center Y (%)", .section = "Lens Distortion", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.2f", .default_num = 50,
     .tooltip = "Vertical position of the center, in percent of the image height."},
    {.key = "radius", .display_name = "Radius (%)", .section = "Lens Distortion", .type = FLOAT, .min = 10,
     .max = 200, .format = "%.2f", .default_num = 100, .show_when = "mode!=2",
     .tooltip = "Radius of the affected circle, in percent of half the smaller image side.",
     .visibility = "Bulge and Sphere modes"},
    {.key = "feather", .display_name = "Feather (%)", .section = "Lens Distortion", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.1f", .default_num = 0, .show_when = "mode!=2",
     .tooltip = "Softens the rim of the circle so the effect fades out instead of ending at a hard edge.",
     .visibility = "Bulge and Sphere modes"},
    {.key = "lens_edge", .display_name = "Edge (%)", .section = "Lens Distortion", .type = FLOAT, .min = -100,
     .max = 100, .format = "%.1f", .default_num = 0, .show_when = "mode==2",
     .tooltip = "A second distortion term that acts mostly in the far corners. Opposite signs to Amount give the "
                "wavy mustache shape.",
     .visibility = "Lens mode"},
    {.key = "lens_direction", .display_name = "Direction", .section = "Lens Distortion", .type = ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kLensDirectionLabels, .show_when = "mode==2",
     .tooltip = "- **Distort:** add the lens distortion.\n- **Correct:** remove it; the exact inverse of Distort "
                "with the same settings.",
     .visibility = "Lens mode"},
    {.key = "lens_scale", .display_name = "Scale (%)", .section = "Lens Distortion", .type = FLOAT, .min = 50,
     .max = 200, .format = "%.1f", .default_num = 100, .show_when = "mode==2",
     .tooltip = "Zooms the result around the center. Ignored while Fill Frame is on.", .visibility = "Lens mode"},
    {.key = "lens_lock_fit", .display_name = "Fill Frame", .section = "Lens Distortion", .type = BOOL,
     .default_bool = 1, .show_when = "mode==2",
     .tooltip = "Zoom just enough that no blank border shows. Overrides Scale.", .visibility = "Lens mode"},
    {.key = "wrap", .display_name = "Edge Mode", .section = "Lens Distortion", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kEdgeModeLabels, .tooltip = kEdgeModeTip},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Filter", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kResampleLabels, .tooltip = kResampleTip},
    {.key = "show_grid", .display_name = "Show Grid", .section = "Display", .type = BOOL, .default_bool = 1,
     .tooltip = "Draw a guide grid over the preview. Display only; the output does not change."},
};

// ---------------------------------------------------------------------------------------------------------------
// SEAMLESS_BLEND

constexpr const char* kSeamlessModeLabels[] = {"Cross-Fade", "Noise Blend"};
constexpr const char* kSeamlessAxesLabels[] = {"Both", "Horizontal", "Vertical"};

constexpr ParamSpec kSeamlessBlendRows[] = {
    {.key = "mode", .display_name = "Mode", .section = "Seamless Blend", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kSeamlessModeLabels,
     .tooltip = "How the opposite edges are healed so the image tiles.\n- **Cross-Fade:** a smooth blend across "
                "the seam.\n- **Noise Blend:** an irregular, noise-shaped transition that hides the seam better on "
                "organic textures."},
    {.key = "blend_width", .display_name = "Blend Width (%)", .section = "Seamless Blend", .type = FLOAT, .min = 1,
     .max = 50, .format = "%.1f", .default_num = 15,
     .tooltip = "Width of the healed band at each edge, in percent of the image size."},
    {.key = "axes", .display_name = "Axes", .section = "Seamless Blend", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kSeamlessAxesLabels,
     .tooltip = "Which edges are healed: left and right (**Horizontal**), top and bottom (**Vertical**), or both.",
     .visibility = "With a texture set, a batch or a trim"},
    {.key = "noise_amount", .display_name = "Amount (%)", .section = "Noise Blend", .type = FLOAT, .min = 10,
     .max = 200, .format = "%.0f", .default_num = 100, .show_when = "mode==1",
     .tooltip = "How far the noise bends the transition.", .visibility = "Noise Blend mode only"},
    {.key = "noise_scale", .display_name = "Scale", .section = "Noise Blend", .type = INT, .min = 1, .max = 10,
     .format = "%d", .default_num = 5, .show_when = "mode==1",
     .tooltip = "Size of the noise features along the seam. Higher gives finer detail.",
     .visibility = "Noise Blend mode only"},
    {.key = "seed", .display_name = "Seed", .section = "Noise Blend", .type = SEED, .min = -1, .max = 2147483647,
     .format = "%d", .default_num = 42, .show_when = "mode==1", .seed_role = kRandomize,
     .tooltip = "Random seed of the noise. Same seed, same pattern. **-1** gives each node and each batch frame "
                "its own pattern.",
     .visibility = "Noise Blend mode only"},
};

// ---------------------------------------------------------------------------------------------------------------
// NORMAL_MAP

constexpr const char* kNormalSourceLabels[] = {"Luminance", "Alpha", "Normal"};
constexpr const char* kNormalEdgeLabels[] = {"Reflect", "Clamp", "Wrap Both", "Wrap Horizontal", "Wrap Vertical"};

constexpr ParamSpec kNormalMapRows[] = {
    edit_map_row("Normal Map", "Which map of the texture set this node reads: the Height makes a new Normal, the Normal is "
                "rescaled in place. Shown while a texture set or a library is wired.", 5),
    {.key = "source", .display_name = "Source", .section = "Normal Map", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kNormalSourceLabels,
     .tooltip = "What the input is read as.\n- **Luminance:** a height map, bright is high.\n- **Alpha:** a height "
                "map in the alpha channel.\n- **Normal:** an existing normal map, to rescale or convert."},
    {.key = "method", .display_name = "Method", .section = "Normal Map", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kNormalMethodLabels, .default_policy = 1,
     .tooltip = "Slope filter. All three give the same strength on even slopes; **Scharr** is the most accurate "
                "on diagonals, **Central Difference** the sharpest."},
    {.key = "edge_handling", .display_name = "Edge Handling", .section = "Normal Map", .type = ENUM, .min = 0,
     .max = 4, .default_num = 0, .enum_labels = kNormalEdgeLabels, .default_policy = 1,
     .tooltip = "How the height continues past the image edges. Use a **Wrap** for tiling textures; a single-axis "
                "wrap mirrors the other axis."},
    {.key = "strength", .display_name = "Strength", .section = "Normal Map", .type = FLOAT, .min = 0.1, .max = 50,
     .format = "%.1f", .default_num = 2, .slider_response = Logarithmic,
     .tooltip = "Relief intensity when the input is a height map. Higher gives steeper slopes."},
    {.key = "rescale_strength", .display_name = "Strength", .section = "Normal Map", .type = FLOAT, .min = 0,
     .max = 4, .format = "%.2f", .default_num = 1, .show_when = "source==2", .default_policy = 1,
     .tooltip = "Relief factor of an existing normal map: **1** as authored, **0** flat, **2** twice as steep. Over "
                "a texture set the Height is scaled with it.",
     .visibility = "Source Normal, or Map Normal over a texture set"},
    {.key = "blur", .display_name = "Blur (px)", .section = "Normal Map", .type = FLOAT, .min = 0, .max = 10,
     .format = "%.1f", .default_num = 0,
     .tooltip = "Smooths the height before the slopes are measured, to calm noise and fine grain."},
    {.key = "invert_y", .display_name = "Y Direction", .section = "Normal Map", .type = BOOL, .default_bool = 0,
     .tooltip = "Green-channel convention of the output.\n- **Off:** OpenGL (+Y up).\n- **On:** DirectX (-Y, Y "
                "down)."},
};

// ---------------------------------------------------------------------------------------------------------------
// TEXT

constexpr const char* kTextAlignLabels[] = {"Left", "Center", "Right"};
constexpr const char* kTextVAlignLabels[] = {"Top", "Middle", "Bottom"};
constexpr const char* kTextOutputModeLabels[] = {"Text Only", "Composite"};
constexpr const char* kTextHintingLabels[] = {"None", "Light", "Full"};

constexpr ParamSpec kTextRows[] = {
    {.key = "text", .display_name = "Text", .section = "Text", .type = STRING, .default_str = "Text",
     .string_role = ParamStringRole::MULTILINE, .tooltip = "The string to render. Multi-line input is supported."},
    {.key = "font_size", .display_name = "Font Size (px)", .section = "Text", .type = FLOAT, .min = 1, .max = 4096,
     .format = "%.1f", .default_num = 96, .slider_min = 1, .slider_max = 1024,
     .tooltip = "Text size in pixels. The slider covers 1 to 1024; type a value to go up to 4096."},
    {.key = "color_r", .display_name = "Color R", .section = "Text", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "color", .tooltip = "Text color (red)."},
    {.key = "color_g", .display_name = "Color G", .section = "Text", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "color", .tooltip = "Text color (green)."},
    {.key = "color_b", .display_name = "Color B", .section = "Text", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "color", .tooltip = "Text color (blue)."},
    {.key = "color_a", .display_name = "Color A", .section = "Text", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "color", .tooltip = "Text alpha (controls opacity)."},
    {.key = "color_gray", .display_name = "Gray Level", .section = "Text", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.3f", .default_num = 1, .sample_descriptor = {1, 1, 0, 0, 0},
     .tooltip = "Text gray level in Grayscale mode, from black to white; it also sets the text's opacity, so black "
                "is transparent. In a 32-bit document it runs from 0 to 1."},
    {.key = "font_family", .display_name = "Font Family", .section = "Font", .type = STRING,
     .tooltip = "System font family (dynamic list from installed fonts)."},
    {.key = "font_weight", .display_name = "Weight", .section = "Font", .type = STRING,
     .tooltip = "The face to draw: from the Font Family, or from the Custom Font file when it holds several."},
    {.key = "font_path", .display_name = "Custom Font", .section = "Font", .type = STRING,
     .string_role = ParamStringRole::FILE_OPEN,
     .tooltip = "Path to a .ttf, .otf or .ttc font file. Overrides family selection when set."},
    {.key = "alignment", .display_name = "Alignment", .section = "Layout", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kTextAlignLabels,
     .tooltip = "Horizontal alignment of the text block relative to the **Position X** anchor, not the canvas "
                "edges. Left: the anchor is the block's left edge. Center: the anchor is its center. Right: the "
                "anchor is its right edge."},
    {.key = "v_alignment", .display_name = "Vertical Align", .section = "Layout", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kTextVAlignLabels,
     .tooltip = "Vertical alignment of the text block relative to the **Position Y** anchor, not the canvas edges. "
                "Top: the anchor is the block's top edge. Middle: the anchor is its center. Bottom: the anchor is "
                "its bottom edge."},
    {.key = "pos_x", .display_name = "Position X", .section = "Layout", .type = PIXELS_INT, .min = 0, .max = 16384,
     .format = "%d", .default_unit = 1, .default_num = 50,
     .tooltip = "Horizontal anchor the text block is placed against. Defaults to percent mode at 50% (canvas "
                "center); 0% is the left edge, 100% the right. **Alignment** decides which part of the block sits "
                "on this anchor."},
    {.key = "pos_y", .display_name = "Position Y", .section = "Layout", .type = PIXELS_INT, .min = 0, .max = 16384,
     .format = "%d", .default_unit = 1, .default_num = 50,
     .tooltip = "Vertical anchor the text block is placed against. Defaults to percent mode at 50% (canvas "
                "middle); 0% is the top edge, 100% the bottom (so bottom-of-canvas text uses 100 in percent mode). "
                "**Vertical Align** decides which part of the block sits on this anchor."},
    {.key = "rotate", .display_name = "Rotation", .section = "Layout", .type = FLOAT, .min = -360, .max = 360,
     .format = "%.1f", .default_num = 0,
     .tooltip = "Rotate text around the anchor point. Values are in degrees (-360 to 360)."},
    {.key = "line_spacing", .display_name = "Line Spacing", .section = "Layout", .type = FLOAT, .min = 0.5,
     .max = 3, .format = "%.2f", .default_num = 1, .tooltip = "Multiplier for vertical line spacing."},
    {.key = "letter_spacing", .display_name = "Letter Spacing (px)", .section = "Layout", .type = INT, .min = -50,
     .max = 200, .format = "%d", .default_num = 0, .tooltip = "Extra horizontal spacing between characters."},
    {.key = "output_format", .display_name = "Color Mode", .section = "Output", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kRgbaGrayLabels,
     .tooltip = "- **RGBA:** standard 4-channel output (default).\n- **Grayscale:** single-channel output of the "
                "text's coverage.\n\nIn Composite mode with a background connected, the output follows the "
                "background instead. A grayscale output may be re-promoted to color by a downstream color node."},
    {.key = "out_w", .display_name = "Width (px)", .section = "Output", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 512, .slider_response = Logarithmic, .size_axis = 1,
     .tooltip = "Output width in pixels when no background is connected.",
     .visibility = "When background input is not connected"},
    {.key = "out_h", .display_name = "Height (px)", .section = "Output", .type = INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 512, .slider_response = Logarithmic, .size_axis = 2,
     .tooltip = "Output height in pixels when no background is connected.",
     .visibility = "When background input is not connected"},
    edit_map_row("Output"),
    {.key = "output_mode", .display_name = "Output Mode", .section = "Output", .type = ENUM, .min = 0, .max = 1,
     .default_num = 1, .enum_labels = kTextOutputModeLabels,
     .tooltip = "- **Text Only:** text on transparent background.\n- **Composite:** text over background image.",
     .visibility = "When background input is connected"},
    blend_mode_row("Output", 0, kCompositeBlendTip, "output_mode==1", "Composite mode only", 1),
    opacity_row("Output", 1, kCompositeOpacityTip, "output_mode==1", "Composite mode only", 1),
    {.key = "hinting", .display_name = "Hinting", .section = "Font", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kTextHintingLabels,
     .tooltip = "Font hinting mode:\n- **None:** no grid-fitting (smooth, best for large text).\n- **Light:** "
                "subtle grid-fitting (balanced).\n- **Full:** strong grid-fitting (sharpest, best for small text)."},
};

// ---------------------------------------------------------------------------------------------------------------
// TILE

constexpr ParamSpec kTileRows[] = {
    {.key = "cols", .display_name = "Columns", .section = "Tile", .type = INT, .min = 1, .max = 32, .format = "%d",
     .default_num = 2, .tooltip = "Horizontal repetitions of the image."},
    {.key = "rows", .display_name = "Rows", .section = "Tile", .type = INT, .min = 1, .max = 32, .format = "%d",
     .default_num = 2, .tooltip = "Vertical repetitions of the image."},
    {.key = "mirror_x", .display_name = "Mirror X", .section = "Tile", .type = BOOL, .default_bool = 0,
     .tooltip = "Flip every second column horizontally, so neighboring tiles meet without a seam."},
    {.key = "mirror_y", .display_name = "Mirror Y", .section = "Tile", .type = BOOL, .default_bool = 0,
     .tooltip = "Flip every second row vertically, so neighboring tiles meet without a seam."},
    mask_source_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// COLOR_RANGE

constexpr ParamSpec kColorRangeRows[] = {
    edit_map_row("Color Range", "Which map of the texture set this node reads to make its selection. Shown while a texture set or "
                "a library is wired."),
    {.key = "center_r", .display_name = "Color R", .section = "Color Range", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "center", .tooltip = "Target color (red)."},
    {.key = "center_g", .display_name = "Color G", .section = "Color Range", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "center", .tooltip = "Target color (green)."},
    {.key = "center_b", .display_name = "Color B", .section = "Color Range", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "center", .tooltip = "Target color (blue)."},
    {.key = "center_a", .display_name = "Color A", .section = "Color Range", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "center", .tooltip = "Target color (alpha; unused, 3-channel picker)."},
    {.key = "tolerance", .display_name = "Tolerance", .section = "Color Range", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.0f", .default_num = 30,
     .tooltip = "How far from the center color to include in the selection. Higher = selects more pixels."},
    {.key = "softness", .display_name = "Softness", .section = "Color Range", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.0f", .default_num = 10, .slider_response = Power2,
     .tooltip = "Edge falloff at the selection boundary. **0** = hard edge, **100** = fully soft gradient."},
    {.key = "hue_weight", .display_name = "Hue Weight", .section = "Weights", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.0f", .default_num = 100,
     .tooltip = "How much the hue (color) contributes to selection. High = select by color regardless of "
                "brightness."},
    {.key = "sat_weight", .display_name = "Saturation Weight", .section = "Weights", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.0f", .default_num = 50, .tooltip = "How much saturation contributes to selection."},
    {.key = "lum_weight", .display_name = "Lightness Weight", .section = "Weights", .type = FLOAT, .min = 0,
     .max = 100, .format = "%.0f", .default_num = 25,
     .tooltip = "How much lightness/brightness contributes to selection. High with low hue = select by brightness "
                "regardless of color."},
    {.key = "feather", .display_name = "Feather", .section = "Refine", .type = PIXELS_FLOAT, .min = 0, .max = 50,
     .format = "%.1f", .default_num = 0,
     .tooltip = "Blur the selection mask edges. Higher = softer, more gradual edges."},
    {.key = "invert", .display_name = "Invert", .section = "Refine", .type = BOOL, .default_bool = 0,
     .tooltip = "Invert the selection: keeps everything except the picked color."},
};

// ---------------------------------------------------------------------------------------------------------------
// MESH_WARP

constexpr ParamSpec kMeshWarpRows[] = {
    {.key = "cols", .display_name = "Columns", .section = "Mesh", .type = INT, .min = 2, .max = 11, .format = "%d",
     .default_num = 4, .tooltip = "Number of grid points along the horizontal axis."},
    {.key = "rows", .display_name = "Rows", .section = "Mesh", .type = INT, .min = 2, .max = 11, .format = "%d",
     .default_num = 4, .tooltip = "Number of grid points along the vertical axis."},
    {.key = "points", .display_name = "Mesh Points", .section = "Mesh", .type = JSON, .default_json = "[]",
     .exclude_from_copy = 1, .tooltip = "Bezier mesh control points (edited via the canvas manipulator)."},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Filter", .type = ENUM, .min = 0, .max = 2,
     .default_num = 2, .enum_labels = kResampleLabels, .tooltip = kResampleTip},
    {.key = "output_mode", .display_name = "Output Mode", .section = "Output", .type = ENUM, .min = 0, .max = 1,
     .default_num = 1, .enum_labels = kWarpOutputLabels,
     .tooltip = "- **Warped Only:** the warped image alone.\n- **Composite:** the warped image over the "
                "background.",
     .visibility = "When background input is connected"},
    blend_mode_row("Output", 0, kCompositeBlendTip, "output_mode==1", "Composite mode only", 1),
    {.key = "opacity", .display_name = "Opacity", .section = "Output", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1, .show_when = "output_mode==1", .default_policy = 1,
     .tooltip = "Composite opacity.", .visibility = "Composite mode only"},
};

// ---------------------------------------------------------------------------------------------------------------
// SMART_SCALE

constexpr const char* kSmartScaleEnergyLabels[] = {"Forward Energy", "Backward Energy"};

constexpr ParamSpec kSmartScaleRows[] = {
    {.key = "target_w", .display_name = "Target Width", .section = "Size", .type = PIXELS_INT, .min = 0,
     .max = 16384, .format = "%d", .pct_min = 1, .pct_max = 100, .default_num = 0, .size_axis = 1,
     .tooltip = "Target output width: px (0 = source) or % of the source width."},
    {.key = "target_h", .display_name = "Target Height", .section = "Size", .type = PIXELS_INT, .min = 0,
     .max = 16384, .format = "%d", .pct_min = 1, .pct_max = 100, .default_num = 0, .size_axis = 2,
     .tooltip = "Target output height: px (0 = source) or % of the source height."},
    {.key = "energy_mode", .display_name = "Energy Mode", .section = "Size", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kSmartScaleEnergyLabels, .tooltip = "Seam-carving energy function."},
    {.key = "init_src_w", .display_name = "Initial Source W", .section = "Size", .type = INT, .min = 0,
     .max = 16384, .format = "%d", .default_num = 0,
     .tooltip = "Snapshot of source width when the node was created, used as the neutral target when `target_w` "
                "is 0.",
     .visibility = "internal"},
    {.key = "init_src_h", .display_name = "Initial Source H", .section = "Size", .type = INT, .min = 0,
     .max = 16384, .format = "%d", .default_num = 0,
     .tooltip = "Snapshot of source height when the node was created.", .visibility = "internal"},
};

// ---------------------------------------------------------------------------------------------------------------
// ARRANGE

constexpr const char* kArrangeDirectionLabels[] = {"Horizontal", "Vertical", "Grid", "Original Positions"};
constexpr const char* kArrangeAlignmentLabels[] = {"Start", "Center", "End"};
constexpr const char* kArrangeFitLabels[] = {"None", "Stretch", "Fit"};

constexpr ParamSpec kArrangeRows[] = {
    {.key = "direction", .display_name = "Direction", .section = "Layout", .type = ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kArrangeDirectionLabels,
     .tooltip = "- **Horizontal:** images placed left to right.\n- **Vertical:** images placed top to bottom.\n- "
                "**Grid:** images packed into a grid, row by row.\n- **Original Positions:** each trim back at its "
                "place on its Trim Sheet.\n\nJoins texture sets the same way, so a Separate batch of strips goes "
                "back together."},
    {.key = "columns", .display_name = "Columns", .section = "Layout", .type = INT, .min = 1, .max = 64,
     .format = "%d", .default_num = 3, .show_when = "direction==2",
     .tooltip = "Grid mode: number of columns. Rows fill left-to-right, top-to-bottom.", .visibility = "Grid"},
    {.key = "alignment", .display_name = "Alignment", .section = "Layout", .type = ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kArrangeAlignmentLabels,
     .tooltip = "How smaller items align on the cross axis."},
    {.key = "gap", .display_name = "Gap (px)", .section = "Layout", .type = INT, .min = 0, .max = 1000,
     .format = "%d", .default_num = 0, .slider_min = 0, .slider_max = 128,
     .tooltip = "Pixel spacing between each image."},
    {.key = "margin", .display_name = "Margin (px)", .section = "Layout", .type = INT, .min = 0, .max = 1000,
     .format = "%d", .default_num = 0, .slider_min = 0, .slider_max = 128, .default_policy = 1,
     .tooltip = "Pixel border around the whole sheet, filled with Fill Color."},
    {.key = "fit", .display_name = "Fit", .section = "Layout", .type = ENUM, .min = 0, .max = 2, .default_num = 0,
     .enum_labels = kArrangeFitLabels,
     .tooltip = "- **None:** keep native sizes.\n- **Stretch:** scale cross-axis to fill.\n- **Fit:** scale "
                "uniformly.\nOver a texture set every map scales the same way, and the Normal reorients with it."},
    {.key = "cell_size_on", .display_name = "Set Cell Size", .section = "Layout", .type = BOOL, .default_bool = 0,
     .default_policy = 1,
     .tooltip = "Scale every input by one amount so the largest cell is Cell Size. Off keeps each input's own "
                "size."},
    {.key = "cell_size", .display_name = "Cell Size (px)", .section = "Layout", .type = INT, .min = 1,
     .max = 16384, .format = "%d", .default_num = 1024, .show_when = "cell_size_on==1",
     .slider_response = Logarithmic, .default_policy = 1,
     .tooltip = "The longer side of the largest cell. Every input scales by the same amount, so they keep their "
                "sizes relative to each other; Fit and Stretch then size them into that cell.",
     .visibility = "Set Cell Size on"},
    {.key = "extrude", .display_name = "Extrude (px)", .section = "Layout", .type = INT, .min = -1, .max = 64,
     .format = "%d", .default_num = -1, .default_policy = 1,
     .tooltip = "How far each trim's edge pixels grow into the gap around it, on every map including Opacity, so "
                "mipmaps never pull in a neighbor or black. Also fills color under transparent edges.\n\n**Auto** "
                "(the default) grows each trim by its half of its Trim Sheet's Padding, so every gap closes and "
                "empty space stays empty. Clear Auto to type a number that grows every trim that far instead."},
    {.key = "fill_r", .display_name = "Fill R", .section = "Color", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "fill",
     .tooltip = "Background fill color (red). Fills Base Color and Emissive gaps when joining texture sets."},
    {.key = "fill_g", .display_name = "Fill G", .section = "Color", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "fill",
     .tooltip = "Background fill (green). Fills Base Color and Emissive gaps when joining texture sets."},
    {.key = "fill_b", .display_name = "Fill B", .section = "Color", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "fill",
     .tooltip = "Background fill (blue). Fills Base Color and Emissive gaps when joining texture sets."},
    {.key = "fill_a", .display_name = "Fill A", .section = "Color", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "fill",
     .tooltip = "Background fill (alpha). Not used when joining texture sets: gaps there are transparent, never "
                "filled with a color."},
};

// ---------------------------------------------------------------------------------------------------------------
// BRIGHTNESS_CONTRAST

constexpr const char* kBrightnessContrastModeLabels[] = {"S-Curve", "Linear"};

constexpr ParamSpec kBrightnessContrastRows[] = {
    edit_map_row("Adjust"),
    {.key = "mode", .display_name = "Mode", .section = "Adjust", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kBrightnessContrastModeLabels,
     .tooltip = "- **S-Curve:** smooth sigmoid contrast - natural look, preserves highlights/shadows.\n- "
                "**Linear:** simple gain around midpoint - can clip aggressively at extremes."},
    {.key = "brightness", .display_name = "Brightness", .section = "Adjust", .type = FLOAT, .min = -100,
     .max = 100, .format = "%.1f", .default_num = 0,
     .tooltip = "Brightness offset. Positive brightens, negative darkens."},
    {.key = "contrast", .display_name = "Contrast", .section = "Adjust", .type = FLOAT, .min = -100, .max = 100,
     .format = "%.1f", .default_num = 0,
     .tooltip = "Contrast gain around midpoint. Positive increases, negative decreases."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// EXPOSURE

constexpr ParamSpec kExposureRows[] = {
    edit_map_row("Adjust"),
    {.key = "exposure", .display_name = "Exposure (EV)", .section = "Adjust", .type = FLOAT, .min = -5, .max = 5,
     .format = "%.2f", .default_num = 0,
     .tooltip = "Brightness change in stops. **+1** doubles the light, **-1** halves it."},
    {.key = "offset", .display_name = "Offset", .section = "Adjust", .type = FLOAT, .min = -1, .max = 1,
     .format = "%.3f", .default_num = 0, .range = kSceneReferred, .sample_descriptor = {2, 1, 0, 1, 0},
     .tooltip = "Black level shift in linear space. Positive lifts shadows, negative crushes them."},
    {.key = "gamma", .display_name = "Gamma", .section = "Adjust", .type = FLOAT, .min = 0.1, .max = 5,
     .format = "%.2f", .default_num = 1, .slider_response = Logarithmic,
     .tooltip = "Midtone curve. Above 1 brightens midtones, below 1 darkens them; black and white stay put."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// COLOR_OVERLAY

constexpr ParamSpec kColorOverlayRows[] = {
    {.key = "color_r", .display_name = "Overlay R", .section = "Color", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "color", .tooltip = "Overlay color (red)."},
    {.key = "color_g", .display_name = "Overlay G", .section = "Color", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "color", .tooltip = "Overlay color (green)."},
    {.key = "color_b", .display_name = "Overlay B", .section = "Color", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "color", .tooltip = "Overlay color (blue)."},
    {.key = "opacity", .display_name = "Opacity (%)", .section = "Blend", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.0f", .default_num = 100, .tooltip = "Strength of the color overlay effect (percent)."},
    {.key = "blend_mode", .display_name = "Blend Mode", .section = "Blend", .type = ENUM, .min = 0, .max = 17,
     .default_num = 0, .enum_labels = kBlendModeLabels,
     .tooltip = "How the overlay color is blended onto the image."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// ROTATE_90

constexpr const char* kRotate90Labels[] = {"90\u00b0 CW", "180\u00b0", "90\u00b0 CCW"};

constexpr ParamSpec kRotate90Rows[] = {
    {.key = "rotation", .display_name = "Rotation", .section = "Rotate", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kRotate90Labels,
     .tooltip = "- **90\u00b0 CW:** rotate clockwise.\n- **180\u00b0:** rotate half turn.\n- **90\u00b0 CCW:** "
                "rotate counter-clockwise."},
};

// ---------------------------------------------------------------------------------------------------------------
// SPRITE_SHEET

constexpr const char* kSpritePackLabels[] = {"Grid", "Tight"};
constexpr const char* kSpriteSizeLabels[] = {"Any Size", "Power of 2", "Multiple of 4", "Word Aligned"};

constexpr ParamSpec kSpriteSheetRows[] = {
    {.key = "pack_mode", .display_name = "Pack Mode", .section = "Layout", .type = ENUM, .min = 0, .max = 1,
     .default_num = 1, .enum_labels = kSpritePackLabels,
     .tooltip = "- **Grid:** every sprite in a cell of the same size.\n- **Tight:** sprites of mixed sizes packed "
                "closely to save space."},
    {.key = "columns", .display_name = "Columns", .section = "Layout", .type = INT, .min = 1, .max = 32,
     .format = "%d", .default_num = 4, .show_when = "pack_mode==0", .tooltip = "Number of columns of the grid.",
     .visibility = "Pack Mode = Grid"},
    {.key = "trim", .display_name = "Trim Transparency", .section = "Packing", .type = BOOL, .default_bool = 1,
     .show_when = "pack_mode==1", .tooltip = "Remove the transparent border of each sprite before packing.",
     .visibility = "Pack Mode = Tight"},
    {.key = "trim_threshold", .display_name = "Trim Threshold", .section = "Packing", .type = INT, .min = 0,
     .max = 255, .format = "%d", .default_num = 1, .show_when = "trim==1",
     .tooltip = "Alpha at or below this counts as transparent; **0** = fully transparent pixels only.",
     .visibility = "Pack Mode = Tight, Trim Transparency on"},
    {.key = "extrude", .display_name = "Extrude (px)", .section = "Packing", .type = INT, .min = 0, .max = 8,
     .format = "%d", .default_num = 1, .show_when = "pack_mode==1",
     .tooltip = "Duplicate each sprite's edge pixels outward so filtering never pulls in a neighbor. The sprite's "
                "logical size is unchanged.",
     .visibility = "Pack Mode = Tight"},
    {.key = "padding", .display_name = "Shape Padding (px)", .section = "Packing", .type = INT, .min = 0,
     .max = 128, .format = "%d", .default_num = 0, .tooltip = "Space between sprites."},
    {.key = "border_padding", .display_name = "Border Padding (px)", .section = "Packing", .type = INT, .min = 0,
     .max = 64, .format = "%d", .default_num = 0, .tooltip = "Padding around the edge of the sheet."},
    {.key = "bg_r", .display_name = "Background R", .section = "Output", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "bg", .tooltip = "Sheet background color (red)."},
    {.key = "bg_g", .display_name = "Background G", .section = "Output", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "bg", .tooltip = "Sheet background color (green)."},
    {.key = "bg_b", .display_name = "Background B", .section = "Output", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "bg", .tooltip = "Sheet background color (blue)."},
    {.key = "bg_a", .display_name = "Background A", .section = "Output", .type = COLOR_F, .min = 0, .max = 255,
     .default_num = 0, .color_group = "bg", .tooltip = "Sheet background color (alpha). Default: transparent."},
    {.key = "size_mode", .display_name = "Size Constraints", .section = "Output", .type = ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kSpriteSizeLabels,
     .tooltip = "Rounds the sheet size up, for engines and GPUs that need it.\n- **Power of 2:** 256, 512, 1024...\n- "
                "**Multiple of 4:** a multiple of 4 pixels.\n- **Word Aligned:** a multiple of 2 pixels."},
    {.key = "max_width", .display_name = "Max Width (px)", .section = "Output", .type = INT, .min = 128,
     .max = 8192, .format = "%d", .default_num = 4096, .show_when = "pack_mode==1",
     .slider_response = Logarithmic, .tooltip = "Largest sheet width tight packing may use.",
     .visibility = "Pack Mode = Tight"},
    {.key = "max_height", .display_name = "Max Height (px)", .section = "Output", .type = INT, .min = 128,
     .max = 8192, .format = "%d", .default_num = 4096, .show_when = "pack_mode==1",
     .slider_response = Logarithmic, .tooltip = "Largest sheet height tight packing may use.",
     .visibility = "Pack Mode = Tight"},
    {.key = "show_outlines", .display_name = "Show Outlines", .section = "Display", .type = BOOL,
     .default_bool = 0, .tooltip = "Draw colored outlines around each sprite in the preview. Display only."},
};

// ---------------------------------------------------------------------------------------------------------------
// MAGIC_WAND

constexpr const char* kMagicWandModeLabels[] = {"Remove", "Keep"};

constexpr ParamSpec kMagicWandRows[] = {
    edit_map_row("Selection", "Which map of the texture set this node reads to make its selection. Shown while a texture set or "
                "a library is wired."),
    {.key = "seeds", .display_name = "Seed Points (%)", .section = "Selection", .type = JSON,
     .default_json = R"([{"x":50.0,"y":50.0}])", .exclude_from_copy = 1,
     .tooltip = "Seed point list ({x, y} in %, edited via the position picker widget)."},
    {.key = "tolerance", .display_name = "Tolerance", .section = "Selection", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.1f", .default_num = 15,
     .tooltip = "How far from the seed color to include. Higher = selects more similar pixels."},
    {.key = "softness", .display_name = "Softness", .section = "Selection", .type = FLOAT, .min = 0, .max = 100,
     .format = "%.1f", .default_num = 10, .slider_response = Power2,
     .tooltip = "Gradient falloff at the selection boundary. **0 = hard edge**, higher = smoother transition."},
    {.key = "expand", .display_name = "Expand", .section = "Refine", .type = PIXELS_INT, .min = -50, .max = 50,
     .format = "%d", .pct_min = -100, .pct_max = 100, .default_num = 0,
     .tooltip = "Grow or shrink the selection boundary. Positive = expand (dilate), negative = contract (erode)."},
    {.key = "feather", .display_name = "Feather", .section = "Refine", .type = PIXELS_FLOAT, .min = 0, .max = 50,
     .format = "%.1f", .default_num = 0,
     .tooltip = "Blur the selection mask edges. Higher = softer, more gradual edges."},
    {.key = "mode", .display_name = "Mode", .section = "Output", .type = ENUM, .min = 0, .max = 1, .default_num = 0,
     .enum_labels = kMagicWandModeLabels,
     .tooltip = "- **Remove:** the selected (flood-filled) region becomes transparent.\n- **Keep:** only the "
                "selected region is kept; everything else becomes transparent."},
};

// ---------------------------------------------------------------------------------------------------------------
// BLACK_AND_WHITE

constexpr const char* kBlackAndWhitePresetLabels[] = {"Custom",
                                                      "Default",
                                                      "Blue Filter",
                                                      "Darker",
                                                      "Green Filter",
                                                      "High Contrast Blue Filter",
                                                      "High Contrast Red Filter",
                                                      "Infrared",
                                                      "Lighter",
                                                      "Maximum Black",
                                                      "Maximum White",
                                                      "Neutral Density",
                                                      "Red Filter",
                                                      "Yellow Filter"};

constexpr ParamSpec kBlackAndWhiteRows[] = {
    edit_map_row("Preset"),
    {.key = "preset", .display_name = "Preset", .section = "Preset", .type = ENUM, .min = 0, .max = 13,
     .default_num = 1, .enum_labels = kBlackAndWhitePresetLabels,
     .tooltip = "Preset channel-mixer weights, named after classic photographic filters.\n\nSelecting a preset "
                "updates the channel sliders. Any manual edit switches back to **Custom**."},
    {.key = "reds", .display_name = "Reds (%)", .section = "Channel Mixer", .type = FLOAT, .min = -200, .max = 300,
     .format = "%.0f", .default_num = 40, .tooltip = "Gray weight for red hues."},
    {.key = "yellows", .display_name = "Yellows (%)", .section = "Channel Mixer", .type = FLOAT, .min = -200,
     .max = 300, .format = "%.0f", .default_num = 60, .tooltip = "Gray weight for yellow hues."},
    {.key = "greens", .display_name = "Greens (%)", .section = "Channel Mixer", .type = FLOAT, .min = -200,
     .max = 300, .format = "%.0f", .default_num = 40, .tooltip = "Gray weight for green hues."},
    {.key = "cyans", .display_name = "Cyans (%)", .section = "Channel Mixer", .type = FLOAT, .min = -200,
     .max = 300, .format = "%.0f", .default_num = 60, .tooltip = "Gray weight for cyan hues."},
    {.key = "blues", .display_name = "Blues (%)", .section = "Channel Mixer", .type = FLOAT, .min = -200,
     .max = 300, .format = "%.0f", .default_num = 20, .tooltip = "Gray weight for blue hues."},
    {.key = "magentas", .display_name = "Magentas (%)", .section = "Channel Mixer", .type = FLOAT, .min = -200,
     .max = 300, .format = "%.0f", .default_num = 80, .tooltip = "Gray weight for magenta hues."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// HIGH_PASS

constexpr const char* kHighPassModeLabels[] = {"Per-channel", "Luminance"};

constexpr ParamSpec kHighPassRows[] = {
    {.key = "mode", .display_name = "Mode", .section = "Filter", .type = ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kHighPassModeLabels,
     .tooltip = "- **Per-channel:** R, G and B are filtered independently; color edges get colored fringes.\n- "
                "**Luminance:** only the brightness is filtered and the result is gray."},
    {.key = "radius", .display_name = "Radius", .section = "Filter", .type = PIXELS_FLOAT, .min = 0.1, .max = 500,
     .format = "%.1f", .default_num = 3, .slider_min = 0.1, .slider_max = 32, .slider_response = Power2,
     .tooltip = "Size of the blur that is subtracted. Small radii keep fine detail only; large radii keep broader "
                "shapes."},
    {.key = "preserve_alpha", .display_name = "Preserve Alpha", .section = "Filter", .type = BOOL,
     .default_bool = 1,
     .tooltip = "On: alpha passes through unchanged. Off: the alpha channel is high-passed too."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// FILM_GRAIN

constexpr const char* kFilmStockLabels[] = {"Custom",
                                            "Kodak Vision3 250D (5207)",
                                            "Kodak Vision3 500T (5219)",
                                            "Kodak Portra 400",
                                            "Kodak Tri-X 400 (B&W)",
                                            "Cinestill 800T",
                                            "Fuji Eterna 250",
                                            "Ilford HP5+ (B&W)"};

constexpr ParamSpec kFilmGrainRows[] = {
    {.key = "stock_preset", .display_name = "Stock", .section = "Stock", .type = ENUM, .min = 0, .max = 7,
     .default_num = 0, .enum_labels = kFilmStockLabels,
     .tooltip = "Film stock preset. Any preset other than Custom overwrites the controls below; Custom leaves them "
                "as they are."},
    {.key = "intensity", .display_name = "Master Intensity", .section = "Intensity", .type = FLOAT, .min = 0,
     .max = 2, .format = "%.2f", .default_num = 0.5,
     .tooltip = "Overall grain strength. **0** = no grain, **1** = pronounced, **2** = extreme."},
    {.key = "intensity_r", .display_name = "R Intensity", .section = "Intensity", .type = FLOAT, .min = 0,
     .max = 2, .format = "%.2f", .default_num = 0.42, .tooltip = "Red channel grain weight."},
    {.key = "intensity_g", .display_name = "G Intensity", .section = "Intensity", .type = FLOAT, .min = 0,
     .max = 2, .format = "%.2f", .default_num = 0.46, .tooltip = "Green channel grain weight."},
    {.key = "intensity_b", .display_name = "B Intensity", .section = "Intensity", .type = FLOAT, .min = 0,
     .max = 2, .format = "%.2f", .default_num = 0.85,
     .tooltip = "Blue channel grain weight. Color negatives have the loudest grain on the blue layer."},
    {.key = "grain_size", .display_name = "Size", .section = "Grain", .type = FLOAT, .min = 0.05, .max = 1,
     .format = "%.2f", .default_num = 0.2,
     .tooltip = "Grain particle size in pixels at 1080p:\n- **Fine 35mm:** 0.15-0.25.\n- **Coarse 400-speed "
                "B&W:** ~0.4.\n\nScales with image height so presets look consistent across resolutions."},
    {.key = "size_r", .display_name = "R Size", .section = "Grain", .type = FLOAT, .min = 0.5, .max = 2,
     .format = "%.2f", .default_num = 1, .tooltip = "Red channel relative size multiplier."},
    {.key = "size_g", .display_name = "G Size", .section = "Grain", .type = FLOAT, .min = 0.5, .max = 2,
     .format = "%.2f", .default_num = 0.88, .tooltip = "Green channel relative size multiplier."},
    {.key = "size_b", .display_name = "B Size", .section = "Grain", .type = FLOAT, .min = 0.5, .max = 2,
     .format = "%.2f", .default_num = 0.76, .tooltip = "Blue channel relative size multiplier."},
    {.key = "saturation", .display_name = "Saturation", .section = "Grain", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.7,
     .tooltip = "Grain chroma. **0** = monochrome (B&W stocks). **1** = full per-channel color grain."},
    {.key = "irregularity", .display_name = "Irregularity", .section = "Grain", .type = FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.4,
     .tooltip = "Grain clumpiness. **0** = uniform distribution. **1** = clumpier 'old film' look."},
    {.key = "response_shadow", .display_name = "Shadow Response", .section = "Response", .type = FLOAT, .min = 0,
     .max = 2, .format = "%.2f", .default_num = 0.7,
     .tooltip = "Grain visibility in shadow tones. Tri-X is shadow-heavy; Vision3 suppresses shadow grain."},
    {.key = "response_mid", .display_name = "Mid Response", .section = "Response", .type = FLOAT, .min = 0,
     .max = 2, .format = "%.2f", .default_num = 1, .tooltip = "Grain visibility in midtones."},
    {.key = "response_highlight", .display_name = "Highlight Response", .section = "Response", .type = FLOAT,
     .min = 0, .max = 2, .format = "%.2f", .default_num = 0.4, .tooltip = "Grain visibility in highlights."},
    {.key = "seed", .display_name = "Seed", .section = "Advanced", .type = SEED, .min = -1, .max = 2147483647,
     .format = "%d", .default_num = 1, .seed_role = kRandomize,
     .tooltip = "Random seed for the grain pattern. **-1** gives each node and each batch frame its own grain."},
    {.key = "apply_in_linear", .display_name = "Apply in Linear Light", .section = "Advanced", .type = BOOL,
     .default_bool = 1,
     .tooltip = "Apply the grain in linear light.\n- **On (default):** heavier in shadows and lighter in "
                "highlights, as real film behaves.\n- **Off:** the same strength across all tones. Predictable but "
                "less realistic."},
    mask_source_row(),
    mask_fit_row(1, "How the mask is mapped when it doesn't match the image:\n- **None:** center at native size, no "
                "scaling.\n- **Stretch:** scale to exactly match image dimensions.\n- **Fit:** scale to fit inside "
                "image, preserving aspect ratio.\n- **Fill:** scale to fill image, cropping overflow."),
};

// ---------------------------------------------------------------------------------------------------------------
// HALFTONE (its colour rows are drawn by prefix and carry no colour group; its rows have no show_when)

constexpr const char* kHalftonePresetLabels[] = {
    "Custom",     "Manga Screentone", "Newspaper B&W",        "CMYK Print", "RGB Color Print",
    "Comic Book", "Risograph (Blue)", "Pop Art (Yellow/Red)", "Line Screen"};
constexpr const char* kHalftoneModeLabels[] = {"Grayscale", "RGB", "CMYK"};
constexpr const char* kHalftoneShapeLabels[] = {"Round", "Square", "Diamond", "Line", "Ellipse"};

constexpr ParamSpec angle_row(std::string_view key, std::string_view label, double default_deg,
                              std::string_view tooltip, std::string_view visibility) {
    return {.key = key, .display_name = label, .section = "Angles", .type = FLOAT, .min = -180, .max = 180,
            .format = "%.1f", .default_num = default_deg, .tooltip = tooltip, .visibility = visibility};
}

constexpr ParamSpec halftone_color_row(std::string_view key, std::string_view label, double default_value,
                                       std::string_view tooltip) {
    return color_f(key, label, "Color", {}, default_value, tooltip, {}, "Grayscale mode only");
}

constexpr ParamSpec kHalftoneRows[] = {
    {.key = "preset", .display_name = "Preset", .section = "Preset", .type = ENUM, .min = 0, .max = 8,
     .default_num = 1, .enum_labels = kHalftonePresetLabels,
     .tooltip = "One-click looks. Any preset other than Custom overwrites the controls below, and editing a "
                "control afterwards switches back to Custom."},
    {.key = "mode", .display_name = "Mode", .section = "Screen", .type = ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kHalftoneModeLabels,
     .tooltip = "Color decomposition.\n- **Grayscale:** one screen pass, paper/ink colors.\n- **RGB:** 3 screen "
                "passes on R/G/B with separate angles.\n- **CMYK:** 4 screen passes at traditional US press "
                "angles, RGB roundtrip."},
    {.key = "cell_size", .display_name = "Cell Size", .section = "Screen", .type = FLOAT, .min = 2, .max = 64,
     .format = "%.1f", .default_num = 2.5, .slider_min = 2, .slider_max = 10, .slider_response = Power2,
     .tooltip = "Screen cell period in pixels, measured relative to a 1080p reference canvas. Scales "
                "proportionally with image height so the visual cell count stays constant across resolutions: "
                "e.g. 5 px here = 10 px on a 4K image, 2.5 px on 540p.\n\n**Smaller** gives finer grain, **larger** "
                "gives chunky dots."},
    {.key = "shape", .display_name = "Shape", .section = "Screen", .type = ENUM, .min = 0, .max = 4,
     .default_num = 0, .enum_labels = kHalftoneShapeLabels,
     .tooltip = "Shape of the halftone dot. Tone stays matched across shapes.\n- **Round:** the classic dot.\n- "
                "**Square:** axis-aligned squares.\n- **Diamond:** squares turned 45 degrees.\n- **Line:** stripes, "
                "rotated by the screen angle. Supersample is at least 2x.\n- **Ellipse:** an oval dot, set by "
                "Ellipse Ratio."},
    angle_row("angle_gray", "Angle (deg)", 22.5,
              "Screen rotation. 45 is the classic look (avoids visible horizontal/vertical alignment).",
              "Grayscale mode only"),
    angle_row("angle_r", "Red (deg)", 15, "Red channel screen angle.", "RGB mode only"),
    angle_row("angle_g", "Green (deg)", 75, "Green channel screen angle.", "RGB mode only"),
    angle_row("angle_b", "Blue (deg)", 0, "Blue channel screen angle.", "RGB mode only"),
    angle_row("angle_c", "Cyan (deg)", 15, "Cyan plate angle.", "CMYK mode only"),
    angle_row("angle_m", "Magenta (deg)", 75, "Magenta plate angle.", "CMYK mode only"),
    angle_row("angle_y", "Yellow (deg)", 0, "Yellow plate angle.", "CMYK mode only"),
    angle_row("angle_k", "Black (deg)", 45,
              "Black plate angle. Default 15/75/0/45 is the US press convention (30 deg separation avoids moire "
              "rosette collapse).",
              "CMYK mode only"),
    {.key = "ellipse_ratio", .display_name = "Ellipse Ratio", .section = "Screen", .type = FLOAT, .min = 0.25,
     .max = 4, .format = "%.2f", .default_num = 1, .slider_response = Logarithmic,
     .tooltip = "Axis ratio for the Ellipse spot. **1.0 = round, >1 stretches along u, <1 along v.**",
     .visibility = "Ellipse shape only"},
    {.key = "contrast", .display_name = "Contrast", .section = "Tone", .type = FLOAT, .min = 0, .max = 2,
     .format = "%.2f", .default_num = 1.1,
     .tooltip = "Pre-threshold input multiplier. Widens highlight/shadow rolloff."},
    {.key = "gamma", .display_name = "Gamma", .section = "Tone", .type = FLOAT, .min = 0.25, .max = 4,
     .format = "%.2f", .default_num = 1,
     .tooltip = "Pre-threshold tone curve. **<1 darkens midtones, >1 brightens midtones.**"},
    {.key = "supersample", .display_name = "Supersample", .section = "Tone", .type = INT, .min = 1, .max = 4,
     .format = "%d", .default_num = 2,
     .tooltip = "Subpixel samples per cell for anti-aliasing.\n- **1x:** fastest, hard-edged dots.\n- **2x:** "
                "recommended for live tweaking.\n- **4x:** smoothest, ~2x slower than 2x.\n\nLine shape forces >= "
                "2x."},
    {.key = "invert", .display_name = "Invert", .section = "Tone", .type = BOOL, .default_bool = 0,
     .tooltip = "Reverses which tones grow the dots. When off, Grayscale dots grow in the shadows, and RGB and CMYK "
                "dots grow where each channel is bright."},
    halftone_color_row("paper_r", "Paper R", 255, "Paper color (red)."),
    halftone_color_row("paper_g", "Paper G", 255, "Paper color (green)."),
    halftone_color_row("paper_b", "Paper B", 255, "Paper color (blue)."),
    halftone_color_row("paper_a", "Paper A", 255, "Paper color (alpha)."),
    halftone_color_row("ink_r", "Ink R", 0, "Ink color (red)."),
    halftone_color_row("ink_g", "Ink G", 0, "Ink color (green)."),
    halftone_color_row("ink_b", "Ink B", 0, "Ink color (blue)."),
    halftone_color_row("ink_a", "Ink A", 255, "Ink color (alpha)."),
    mask_source_row(),
    mask_fit_row(1),
};

}  // namespace

ParamSpecSpan param_rows_51_80(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::MASK_PAINT: return ParamSpecSpan(kMaskPaintRows);
        case NodeType::PAINT: return ParamSpecSpan(kPaintRows);
        case NodeType::PALETTE_FROM_IMAGE: return ParamSpecSpan(kPaletteFromImageRows);
        case NodeType::PALETTE_FROM_GRADIENT: return ParamSpecSpan(kPaletteFromGradientRows);
        case NodeType::SVG_IMPORT: return ParamSpecSpan(kSvgImportRows);
        case NodeType::PIXELATE: return ParamSpecSpan(kPixelateRows);
        case NodeType::OUTLINE: return ParamSpecSpan(kOutlineRows);
        case NodeType::DITHER: return ParamSpecSpan(kDitherRows);
        case NodeType::CORNER_PIN: return ParamSpecSpan(kCornerPinRows);
        case NodeType::DISPLACE: return ParamSpecSpan(kDisplaceRows);
        case NodeType::POLAR_REMAP: return ParamSpecSpan(kPolarRemapRows);
        case NodeType::SPHERIZE: return ParamSpecSpan(kSpherizeRows);
        case NodeType::SEAMLESS_BLEND: return ParamSpecSpan(kSeamlessBlendRows);
        case NodeType::NORMAL_MAP: return ParamSpecSpan(kNormalMapRows);
        case NodeType::TEXT: return ParamSpecSpan(kTextRows);
        case NodeType::TILE: return ParamSpecSpan(kTileRows);
        case NodeType::COLOR_RANGE: return ParamSpecSpan(kColorRangeRows);
        case NodeType::MESH_WARP: return ParamSpecSpan(kMeshWarpRows);
        case NodeType::SMART_SCALE: return ParamSpecSpan(kSmartScaleRows);
        case NodeType::ARRANGE: return ParamSpecSpan(kArrangeRows);
        case NodeType::BRIGHTNESS_CONTRAST: return ParamSpecSpan(kBrightnessContrastRows);
        case NodeType::EXPOSURE: return ParamSpecSpan(kExposureRows);
        case NodeType::COLOR_OVERLAY: return ParamSpecSpan(kColorOverlayRows);
        case NodeType::ROTATE_90: return ParamSpecSpan(kRotate90Rows);
        case NodeType::SPRITE_SHEET: return ParamSpecSpan(kSpriteSheetRows);
        case NodeType::MAGIC_WAND: return ParamSpecSpan(kMagicWandRows);
        case NodeType::BLACK_AND_WHITE: return ParamSpecSpan(kBlackAndWhiteRows);
        case NodeType::HIGH_PASS: return ParamSpecSpan(kHighPassRows);
        case NodeType::FILM_GRAIN: return ParamSpecSpan(kFilmGrainRows);
        case NodeType::HALFTONE: return ParamSpecSpan(kHalftoneRows);
        default: return {};
    }
}

}  // namespace quorlane::params
