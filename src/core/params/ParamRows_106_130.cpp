#include "core/params/ParamRowGroups.h"

#include "core/params/CommonParamRows.h"

namespace quorlane::params {
namespace {

using PT = ParamType;
using SR = SliderResponse;

// ---- Shared option lists and help texts ------------------------------------------------------

constexpr const char* kGlDxLabels[] = {"OpenGL", "DirectX"};
constexpr const char* kAutoGlDxYLabels[] = {"Auto", "OpenGL (Y+ up)", "DirectX (Y+ down)"};
constexpr const char* kRepeatClampOpenLabels[] = {"Repeat", "Clamp", "Open"};
constexpr const char* kOpenRepeatLabels[] = {"Open", "Repeat"};
constexpr const char* kRepeatOpenLabels[] = {"Repeat", "Open"};
constexpr const char* kHeightOperationLabels[] = {"Add Detail", "Subtract Detail", "Higher Surface", "Lower Surface",
                                                  "Replace"};
constexpr const char* kNormalOperationLabels[] = {"Add Detail", "Blend Surfaces"};
constexpr const char* kDetailNeutralLabels[] = {"Black", "Midgray", "Custom"};
constexpr const char* kFitMapsToLabels[] = {"Off", "Base Color", "Largest", "Smallest"};

constexpr std::string_view kOutputSizeTip =
    "Which rows set the canvas size.\n- **Deepest Visible:** the lowest visible row.\n- **Max W&H:** the largest width "
    "and height across visible rows.\n- **Topmost Visible:** the highest visible row.\n\nMoving a row never resizes "
    "the canvas.";
constexpr std::string_view kOutputAnchorTip =
    "How rows are positioned on the canvas when their dimensions are smaller than the canvas size.";
constexpr std::string_view kPerRow = "Per row, in the stack";
constexpr std::string_view kPerRowDetail = "Per row, in the stack (Add Detail and Subtract Detail)";
constexpr std::string_view kPerRowCustom = "Per row, in the stack (Detail Neutral set to Custom)";
constexpr std::string_view kPerRowSurface = "Per row, in the stack (Higher, Lower and Replace)";
constexpr std::string_view kPerRowHigherLower = "Per row, in the stack (Higher and Lower)";
constexpr std::string_view kHeightOperationTip =
    "How this row's Height combines with the surface below.\n- **Add Detail:** adds the row's height on top of the "
    "surface below.\n- **Subtract Detail:** cuts the row's height into the surface below.\n- **Higher Surface:** keeps "
    "whichever surface is higher; the row's other maps follow.\n- **Lower Surface:** keeps whichever surface is lower; "
    "the row's other maps follow.\n- **Replace:** the row's surface replaces the one below wherever it is opaque, by "
    "Amount.";
constexpr std::string_view kDetailStrengthTip =
    "Scales how tall this row's detail is on the surface below. **1 = as authored**, **0 = no change**.";
constexpr std::string_view kDetailNeutralTip =
    "The height in this row's source that means \"no change\".\n- **Black:** 0. For a Bevel height or any map that "
    "starts from nothing.\n- **Midgray:** exactly 0.5.\n- **Custom:** the Custom Neutral value below.";
constexpr std::string_view kDetailNeutralCustomTip =
    "The exact source height that means \"no change\", used when Detail Neutral is set to Custom.";
constexpr std::string_view kHeightScaleTip =
    "Multiplies this row's source height before it is compared with, or written over, the surface below.";
constexpr std::string_view kHeightOffsetTip =
    "Lifts or drops this row's whole surface after Height Scale. Values below 0 or above 1 need 32-bit (Float) Mode.";
constexpr std::string_view kTransitionTip =
    "Blends across a band this many height units wide where the two surfaces cross.\n\n**0 = exact**, which leaves a "
    "crease at the crossing. The band is measured in height values, not pixels.";
constexpr std::string_view kBackgroundHeightTip =
    "The height reported where no row covers the canvas.\n\nRows never compare against it: a Higher Surface or Lower "
    "Surface row always wins over empty canvas. Heights below 0 or above 1 need 32-bit (Float) Mode.";
constexpr std::string_view kFitFilterTip =
    "Resampling filter used by Fit Maps To. Bilinear and Lanczos smooth a map as it shrinks; Nearest never "
    "filters.\n\nNormal and Height use Bilinear when Lanczos is chosen, because Lanczos ringing distorts a surface map.";
constexpr std::string_view kEmbedRecipeTip =
    "Embed this graph into every exported file's metadata so it can be reopened later.\n\nIncludes all node settings, "
    "notes, and input files; Private Paths decides how their paths are stored. Adds a few KB per file.";
constexpr std::string_view kPrivatePathsTip =
    "Store only file names in the recipe, so the exported file is safe to share.\n\nTurn off to keep full file paths, "
    "including those in Project variables, for your own machine or a trusted studio.";

// ---- TAG (106) ---------------------------------------------------------------------------------

constexpr ParamSpec kTagRows[] = {
    {.key = "rule", .display_name = "Rule", .type = PT::JSON, .default_json = "{}",
     .tooltip = "The naming rule: builds each frame's name from a template, or replaces text in the incoming name.\n\n"
                "A template may use {name}, {source}, {label}, {index}, {count}, {width}, {height}, {color}, {graph} "
                "and {tag:key}, with transforms such as {name|snake} and fallbacks such as {label|or:name}."},
    {.key = "tags", .display_name = "Tags", .type = PT::JSON, .default_json = "{}",
     .tooltip = "Key and value pairs attached to every passing frame. Keys are lower-case letters, digits and _; at "
                "most 16 tags."},
    {.key = "overrides", .display_name = "Name Overrides", .type = PT::JSON, .default_json = "{}",
     .tooltip = "Names for individual frames, replacing the rule's result for them."},
    {.key = "tag_overrides", .display_name = "Tag Overrides", .type = PT::JSON, .default_json = "{}",
     .tooltip = "Tags for individual frames. **Tag Overrides Mode** decides whether they add to the node's tags or "
                "replace them."},
    {.key = "tag_overrides_mode", .display_name = "Tag Overrides Mode", .type = PT::STRING, .default_str = "merge",
     .tooltip = "How a frame's tag override meets the node's tags.\n- **merge:** layered over the node's tags.\n- "
                "**replace:** becomes the frame's whole tag set."},
    {.key = "strict", .display_name = "Strict", .type = PT::BOOL, .default_bool = 0,
     .tooltip = "Treat naming warnings (an undefined token, a machine-scoped variable) as errors that fail the node."},
    {.key = "swatch_enabled", .display_name = "Set Swatch", .type = PT::BOOL, .default_bool = 0,
     .tooltip = "Set every passing frame's swatch color. Off keeps each frame's incoming swatch."},
    {.key = "swatch_r", .display_name = "Swatch", .type = PT::COLOR_U8, .min = 0, .max = 255, .format = "%d",
     .default_num = 255, .color_group = "swatch", .show_when = "swatch_enabled==1",
     .tooltip = "Swatch color given to every passing frame.", .visibility = "Set Swatch = on"},
    {.key = "swatch_g", .display_name = "Swatch G", .type = PT::COLOR_U8, .min = 0, .max = 255, .format = "%d",
     .default_num = 255, .color_group = "swatch", .show_when = "swatch_enabled==1",
     .tooltip = "Swatch color (green).", .visibility = "Set Swatch = on"},
    {.key = "swatch_b", .display_name = "Swatch B", .type = PT::COLOR_U8, .min = 0, .max = 255, .format = "%d",
     .default_num = 255, .color_group = "swatch", .show_when = "swatch_enabled==1",
     .tooltip = "Swatch color (blue).", .visibility = "Set Swatch = on"},
    {.key = "swatch_overrides", .display_name = "Swatch Overrides", .type = PT::JSON, .default_json = "{}",
     .tooltip = "Swatch colors for individual frames, replacing the Set Swatch color for them (also when Set Swatch "
                "is off)."},
};

// ---- PIXEL_ART (107) ---------------------------------------------------------------------------

constexpr const char* kPixelArtModeLabels[] = {"RGBA", "Indexed"};
constexpr const char* kPixelArtOutputLabels[] = {"Pixel Layers Only", "Composited"};

constexpr ParamSpec kPixelArtRows[] = {
    {.key = "width", .display_name = "Width (px)", .section = "Canvas", .type = PT::INT, .min = 1, .max = 4096,
     .format = "%d", .default_num = 64, .slider_response = SR::Logarithmic, .size_axis = 1,
     .tooltip = "Canvas width in pixels for a new drawing. Once a drawing exists it owns the canvas size; a connected "
                "background sets it instead.",
     .visibility = "When background input is not connected"},
    {.key = "height", .display_name = "Height (px)", .section = "Canvas", .type = PT::INT, .min = 1, .max = 4096,
     .format = "%d", .default_num = 64, .slider_response = SR::Logarithmic, .size_axis = 2,
     .tooltip = "Canvas height in pixels for a new drawing. Once a drawing exists it owns the canvas size; a connected "
                "background sets it instead.",
     .visibility = "When background input is not connected"},
    {.key = "mode", .display_name = "Color Mode", .section = "Canvas", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kPixelArtModeLabels,
     .tooltip = "Color mode of the drawing.\n- **RGBA:** every pixel holds its own color.\n- **Indexed:** pixels "
                "hold palette entries."},
    {.key = "output_mode", .display_name = "Output Mode", .section = "Output", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 1, .enum_labels = kPixelArtOutputLabels,
     .tooltip = "What the output shows when a background is connected.\n- **Pixel Layers Only:** the drawing over "
                "transparency.\n- **Composited:** the drawing over the background.",
     .visibility = "When background input is connected"},
};

// ---- BEVEL (108) -------------------------------------------------------------------------------

constexpr const char* kBevelResultLabels[] = {"Distance", "Band", "Bevel"};
constexpr const char* kBevelSideLabels[] = {"Inside", "Outside", "Both", "Signed"};
constexpr const char* kBevelUnitsLabels[] = {"Pixels", "Normalized"};
constexpr const char* kBevelProfileLabels[] = {"Linear", "Smooth", "Rounded", "Ridge", "Groove", "Custom",
                                               "Soft Rounded"};
constexpr const char* kCurveInterpLabels[] = {"Smooth", "Linear"};
constexpr const char* kNormalModeLabels[] = {"Slope", "Intensity"};
constexpr const char* kTilingLabels[] = {"None", "Horizontal", "Vertical", "Both"};

constexpr ParamSpec kBevelRows[] = {
    {.key = "result", .display_name = "Result", .section = "Bevel", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 2, .enum_labels = kBevelResultLabels,
     .tooltip = "What the height output carries.\n- **Distance:** the raw distance from the shape's boundary.\n- "
                "**Band:** an antialiased ring between Start and End.\n- **Bevel:** the shaped ramp of the Profile."},
    {.key = "side", .display_name = "Side", .section = "Bevel", .type = PT::ENUM, .min = 0, .max = 3, .default_num = 0,
     .enum_labels = kBevelSideLabels,
     .tooltip = "Which side of the boundary is measured.\n- **Inside:** grows into the shape; outside reads zero.\n- "
                "**Outside:** grows away from the shape; inside reads zero.\n- **Both:** either side.\n- **Signed:** "
                "positive inside, negative outside."},
    {.key = "distance_units", .display_name = "Distance Units", .section = "Distance", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 1, .enum_labels = kBevelUnitsLabels, .show_when = "result==0",
     .tooltip = "How the distance is written.\n- **Pixels:** the distance in pixels. Needs 32-bit (Float) Mode.\n- "
                "**Normalized:** divided by Range, so Range reads as white.",
     .visibility = "Result = Distance"},
    {.key = "range", .display_name = "Range", .section = "Distance", .type = PT::PIXELS_FLOAT, .min = 0.5,
     .max = 2048, .format = "%.1f", .default_num = 32, .show_when = "result==0", .slider_min = 0.5,
     .slider_max = 512, .slider_pct_min = 0, .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "The distance that reads as full white when Distance Units is Normalized. With Side set to Signed, "
                "the boundary sits at midgray in an 8-bit document and at 0 in 32-bit (Float) Mode.",
     .visibility = "Result = Distance and Distance Units = Normalized"},
    {.key = "start", .display_name = "Start", .section = "Band", .type = PT::PIXELS_FLOAT, .min = 0, .max = 2048,
     .format = "%.1f", .default_num = 0, .show_when = "result==1", .slider_min = 0, .slider_max = 512,
     .slider_pct_min = 0, .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "Distance from the boundary where the band begins. At or below Start the band is empty.",
     .visibility = "Result = Band"},
    {.key = "end", .display_name = "End", .section = "Band", .type = PT::PIXELS_FLOAT, .min = 0, .max = 2048,
     .format = "%.1f", .default_num = 4, .show_when = "result==1", .slider_min = 0, .slider_max = 64,
     .slider_pct_min = 0, .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "Distance from the boundary where the band ends. An End at or below Start leaves the band empty.",
     .visibility = "Result = Band"},
    {.key = "softness", .display_name = "Softness", .section = "Band", .type = PT::PIXELS_FLOAT, .min = 0,
     .max = 2048, .format = "%.1f", .default_num = 0, .show_when = "result==1", .slider_min = 0, .slider_max = 512,
     .slider_pct_min = 0, .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "Extra fade on each edge of the band. At 0 the edge is still antialiased over one pixel.",
     .visibility = "Result = Band"},
    {.key = "profile", .display_name = "Profile", .section = "Profile", .type = PT::ENUM, .min = 0, .max = 6,
     .default_num = 1, .enum_labels = kBevelProfileLabels, .show_when = "result==2",
     .tooltip = "Shape of the bevel ramp from the boundary to full Height. **Custom** draws it with the Profile "
                "Curve.",
     .visibility = "Result = Bevel"},
    {.key = "profile_curve", .display_name = "Profile Curve", .section = "Profile", .type = PT::JSON,
     .default_json = "[[0.0,0.0],[255.0,255.0]]", .show_when = "profile==5",
     .tooltip = "Control points of the custom ramp: across is the distance over Width, up is the height.",
     .visibility = "Result = Bevel and Profile = Custom"},
    {.key = "curve_interp", .display_name = "Curve Interp", .section = "Profile", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kCurveInterpLabels, .show_when = "profile==5",
     .tooltip = "How the custom curve runs between its points.\n- **Smooth:** a smooth curve.\n- **Linear:** straight "
                "segments.",
     .visibility = "Result = Bevel and Profile = Custom"},
    {.key = "offset", .display_name = "Offset", .section = "Profile", .type = PT::PIXELS_FLOAT, .min = 0, .max = 2048,
     .format = "%.1f", .default_num = 0, .show_when = "result==2", .slider_min = 0, .slider_max = 512,
     .slider_pct_min = 0, .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "Flat distance before the ramp starts. It does not move the boundary itself.",
     .visibility = "Result = Bevel"},
    {.key = "width", .display_name = "Width", .section = "Profile", .type = PT::PIXELS_FLOAT, .min = 0.5, .max = 2048,
     .format = "%.1f", .default_num = 8, .show_when = "result==2", .slider_min = 0.5, .slider_max = 512,
     .slider_pct_min = 0, .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "The distance the ramp takes from Offset to full Height.", .visibility = "Result = Bevel"},
    {.key = "height", .display_name = "Height", .section = "Profile", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1, .show_when = "result==2",
     .tooltip = "Height at the top of the ramp. **1 = full white**.", .visibility = "Result = Bevel"},
    {.key = "normal_mode", .display_name = "Normal Mode", .section = "Normal Map", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kNormalModeLabels,
     .tooltip = "How steep the normal map is.\n- **Slope:** an exact angle, so bevels of different widths and heights "
                "match.\n- **Intensity:** a free strength factor."},
    {.key = "normal_slope", .display_name = "Slope", .section = "Normal Map", .type = PT::FLOAT, .min = 1, .max = 89,
     .format = "%.1f", .default_num = 45, .show_when = "normal_mode==0",
     .tooltip = "Tilt of the normal on the ramp, as an exact angle in degrees, whatever Width and Height are.",
     .visibility = "Normal Mode = Slope"},
    {.key = "normal_strength", .display_name = "Strength", .section = "Normal Map", .type = PT::FLOAT, .min = 0.1,
     .max = 50, .format = "%.1f", .default_num = 2, .show_when = "normal_mode==1",
     .slider_response = SR::Logarithmic,
     .tooltip = "How strongly the height slope tilts the normal.", .visibility = "Normal Mode = Intensity"},
    {.key = "normal_method", .display_name = "Method", .section = "Normal Map", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kNormalMethodLabels,
     .tooltip = "Derivative filter used to read the slope of the distance field."},
    {.key = "invert_y", .display_name = "Invert Y", .section = "Normal Map", .type = PT::BOOL, .default_bool = 0,
     .tooltip = "Green-channel convention of the normal map.\n- **Off:** OpenGL, +Y up.\n- **On:** DirectX, -Y down."},
    {.key = "tiling", .display_name = "Tiling", .section = "Mask", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kTilingLabels,
     .tooltip = "Which axes wrap, so a shape crossing the canvas edge bevels as one. **None** makes the canvas edge a "
                "hard boundary on both axes."},
    {.key = "threshold", .display_name = "Threshold", .section = "Mask", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.5,
     .tooltip = "The coverage level between inside and outside. An antialiased edge keeps its sub-pixel position."},
    mask_source_row(),
};

// ---- NORMAL_LAYER (109) ------------------------------------------------------------------------

constexpr ParamSpec kNormalLayerRows[] = {
    {.key = "output_size", .display_name = "Output Size", .section = "Output", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kLayerOutputSizeLabels, .tooltip = kOutputSizeTip},
    {.key = "output_anchor", .display_name = "Output Anchor", .section = "Output", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 1, .enum_labels = kLayerAnchorLabels, .tooltip = kOutputAnchorTip},
    {.key = "output_format", .display_name = "Output Format", .section = "Output", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kGlDxLabels,
     .tooltip = "Green-channel convention of the finished normal.\n- **OpenGL:** +Y up.\n- **DirectX:** +Y "
                "down.\n\nRows can mix conventions; each is converted from its own Format first."},
    {.key = "layers", .display_name = "Rows", .section = "Output", .type = PT::JSON, .default_json = "[]",
     .tooltip = "Per-row state (operation, amount, format, visibility) plus each row's placement. Edited in the "
                "stack."},
    {.key = "operation", .display_name = "Operation", .section = "Row", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kNormalOperationLabels,
     .tooltip = "How this row's normal combines with the surface below.\n- **Add Detail:** adds the row's relief onto "
                "the surface below, whose shape is kept.\n- **Blend Surfaces:** replaces the surface below, so a flat "
                "row flattens the relief.",
     .visibility = kPerRow},
    {.key = "amount", .display_name = "Amount", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1,
     .tooltip = "How much of this row reaches the result, on top of its alpha coverage. **0 = no effect.** Under Add "
                "Detail it fades the detail toward flat; under Blend Surfaces it sets how far the surface is replaced.",
     .visibility = kPerRow},
    {.key = "format", .display_name = "Format", .section = "Row", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kGlDxLabels,
     .tooltip = "Green-channel convention of the map wired into this row.\n- **OpenGL:** +Y up.\n- **DirectX:** +Y "
                "down.",
     .visibility = kPerRow},
};

// ---- HEIGHT_LAYER (110) ------------------------------------------------------------------------

constexpr ParamSpec kHeightLayerRows[] = {
    {.key = "output_size", .display_name = "Output Size", .section = "Output", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kLayerOutputSizeLabels, .tooltip = kOutputSizeTip},
    {.key = "output_anchor", .display_name = "Output Anchor", .section = "Output", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 1, .enum_labels = kLayerAnchorLabels, .tooltip = kOutputAnchorTip},
    {.key = "background_height", .display_name = "Background Height", .section = "Output", .type = PT::FLOAT,
     .min = -16, .max = 16, .format = "%.3f", .default_num = 0, .tooltip = kBackgroundHeightTip},
    {.key = "layers", .display_name = "Rows", .section = "Output", .type = PT::JSON, .default_json = "[]",
     .tooltip = "Per-row state (visibility, the height operation and its controls) plus each row's placement "
                "(translate, rotate, scale, mirror, skew, pivot, filter). Edited in the stack."},
    {.key = "operation", .display_name = "Operation", .section = "Row", .type = PT::ENUM, .min = 0, .max = 4,
     .default_num = 2, .enum_labels = kHeightOperationLabels,
     .tooltip = "How this row's height combines with the surface below.\n- **Add Detail:** adds the row's height on "
                "top of the surface below.\n- **Subtract Detail:** cuts it into the surface below.\n- **Higher "
                "Surface:** keeps whichever surface is higher.\n- **Lower Surface:** keeps whichever surface is "
                "lower.\n- **Replace:** the row's surface replaces the one below, by Amount.\n\nAdd Detail and "
                "Subtract Detail rows never own Top Weight.",
     .visibility = kPerRow},
    {.key = "amount", .display_name = "Amount", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1,
     .tooltip = "How much of this row's effect reaches the result, on top of its alpha coverage. **0 = no effect.**",
     .visibility = kPerRow},
    {.key = "detail_strength", .display_name = "Detail Strength", .section = "Row", .type = PT::FLOAT, .min = 0,
     .max = 16, .format = "%.3f", .default_num = 1, .tooltip = kDetailStrengthTip, .visibility = kPerRowDetail},
    {.key = "detail_neutral", .display_name = "Detail Neutral", .section = "Row", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kDetailNeutralLabels, .tooltip = kDetailNeutralTip,
     .visibility = kPerRowDetail},
    {.key = "detail_neutral_custom", .display_name = "Custom Neutral", .section = "Row", .type = PT::FLOAT,
     .min = -16, .max = 16, .format = "%.5f", .default_num = 0, .tooltip = kDetailNeutralCustomTip,
     .visibility = kPerRowCustom},
    {.key = "height_scale", .display_name = "Height Scale", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 16,
     .format = "%.3f", .default_num = 1, .tooltip = kHeightScaleTip, .visibility = kPerRowSurface},
    {.key = "height_offset", .display_name = "Height Offset", .section = "Row", .type = PT::FLOAT, .min = -1,
     .max = 1, .format = "%.3f", .default_num = 0, .range = ParamRange::SceneReferredSigned,
     .tooltip = "Lifts or drops this row's whole surface after Height Scale. It also moves the row's black areas "
                "unless the row's alpha limits it to a footprint.",
     .visibility = kPerRowSurface},
    {.key = "transition", .display_name = "Transition", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 16,
     .format = "%.3f", .default_num = 0, .tooltip = kTransitionTip, .visibility = kPerRowHigherLower},
};

// ---- TEXTURE_SET (111) -------------------------------------------------------------------------

constexpr const char* kTextureSetCoverageLabels[] = {"Opacity Input", "Base Color Alpha", "None (Opaque)"};
constexpr const char* kConstModeLabels[] = {"Input", "If Missing", "Always"};
constexpr std::string_view kConstNote = "Its map is If Missing or Always";
constexpr std::string_view kConstSizeNote = "Only constants, nothing connected";

constexpr ParamSpec kTextureSetRows[] = {
    {.key = "name", .display_name = "Name", .section = "Texture", .type = PT::STRING, .default_str = "",
     .tooltip = "Asset name carried by the texture set. Left empty, an incoming set keeps its own name, else the "
                "node's rename names it."},
    {.key = "normal_convention", .display_name = "Normal Convention", .section = "Texture", .type = PT::ENUM,
     .min = 0, .max = 1, .default_num = 0, .enum_labels = kNormalConventionLabels,
     .tooltip = "Green-channel orientation of the connected Normal map.\n- **OpenGL (Y+ up):** the Normal Map node's "
                "output and most OpenGL-style maps.\n- **DirectX (Y+ down):** the other common convention.\n\nApplies "
                "only when Normal is connected; an inherited Normal keeps its own convention."},
    {.key = "coverage", .display_name = "Opacity From", .section = "Texture", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kTextureSetCoverageLabels,
     .tooltip = "Where the set's Opacity (its cutout) comes from.\n- **Opacity Input:** the connected Opacity map.\n- "
                "**Base Color Alpha:** the connected Base Color map's alpha.\n- **None (Opaque):** fully opaque.\n\nA "
                "choice applies only when that input is connected here; otherwise an incoming set keeps its Opacity."},
    {.key = "const_mode_base_color", .display_name = "Base Color", .section = "Maps", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the Base Color map comes from.\n- **Input:** the Base Color input, else the incoming set's "
                "map.\n- **If Missing:** the color below, only when neither gives one.\n- **Always:** the color below, "
                "replacing the incoming set's map.\n\nA connected Base Color input always wins."},
    {.key = "const_base_color_r", .display_name = "Base Color Value R", .section = "Maps", .type = PT::COLOR_F,
     .min = 0, .max = 255, .default_num = 128, .color_group = "const_base_color",
     .show_when = "const_mode_base_color!=0", .tooltip = "The Base Color a constant fills the map with.",
     .visibility = kConstNote},
    {.key = "const_base_color_g", .display_name = "Base Color Value G", .section = "Maps", .type = PT::COLOR_F,
     .min = 0, .max = 255, .default_num = 128, .color_group = "const_base_color",
     .show_when = "const_mode_base_color!=0", .tooltip = "The Base Color constant (green).",
     .visibility = kConstNote},
    {.key = "const_base_color_b", .display_name = "Base Color Value B", .section = "Maps", .type = PT::COLOR_F,
     .min = 0, .max = 255, .default_num = 128, .color_group = "const_base_color",
     .show_when = "const_mode_base_color!=0", .tooltip = "The Base Color constant (blue).",
     .visibility = kConstNote},
    {.key = "const_mode_normal", .display_name = "Normal", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the Normal map comes from.\n- **Input:** the Normal input, else the incoming set's map.\n- "
                "**If Missing:** a flat normal, only when neither gives one.\n- **Always:** a flat normal, replacing "
                "the incoming set's map.\n\nA flat normal points straight out of the surface and reads the same in "
                "OpenGL and DirectX. A connected Normal input always wins."},
    {.key = "const_mode_roughness", .display_name = "Roughness", .section = "Maps", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the Roughness map comes from.\n- **Input:** the Roughness input, else the incoming set's "
                "map.\n- **If Missing:** the value below, only when neither gives one.\n- **Always:** the value below, "
                "replacing the incoming set's map.\n\nA connected Roughness input always wins."},
    {.key = "const_roughness", .display_name = "Roughness Value", .section = "Maps", .type = PT::FLOAT, .min = 0,
     .max = 1, .format = "%.3f", .default_num = 128.0 / 255.0, .show_when = "const_mode_roughness!=0",
     .tooltip = "The Roughness a constant fills the map with: 0 is glossy, 1 is matte.", .visibility = kConstNote},
    {.key = "const_mode_metallic", .display_name = "Metallic", .section = "Maps", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the Metallic map comes from.\n- **Input:** the Metallic input, else the incoming set's map.\n- "
                "**If Missing:** the value below, only when neither gives one.\n- **Always:** the value below, "
                "replacing the incoming set's map.\n\nA connected Metallic input always wins."},
    {.key = "const_metallic", .display_name = "Metallic Value", .section = "Maps", .type = PT::FLOAT, .min = 0,
     .max = 1, .format = "%.3f", .default_num = 0, .show_when = "const_mode_metallic!=0",
     .tooltip = "The Metallic a constant fills the map with: 0 is not metal, 1 is metal.", .visibility = kConstNote},
    {.key = "const_mode_ao", .display_name = "Ambient Occlusion", .section = "Maps", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the Ambient Occlusion map comes from.\n- **Input:** the Ambient Occlusion input, else the "
                "incoming set's map.\n- **If Missing:** the value below, only when neither gives one.\n- **Always:** "
                "the value below, replacing the incoming set's map.\n\nA connected Ambient Occlusion input always "
                "wins."},
    {.key = "const_ao", .display_name = "Ambient Occlusion Value", .section = "Maps", .type = PT::FLOAT, .min = 0,
     .max = 1, .format = "%.3f", .default_num = 1, .show_when = "const_mode_ao!=0",
     .tooltip = "The Ambient Occlusion a constant fills the map with: 1 is no occlusion.", .visibility = kConstNote},
    {.key = "const_mode_height", .display_name = "Height", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the Height map comes from.\n- **Input:** the Height input, else the incoming set's map.\n- "
                "**If Missing:** the value below, only when neither gives one.\n- **Always:** the value below, "
                "replacing the incoming set's map.\n\nA connected Height input always wins."},
    {.key = "const_height", .display_name = "Height Value", .section = "Maps", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.3f", .default_num = 128.0 / 255.0, .show_when = "const_mode_height!=0",
     .tooltip = "The Height a constant fills the map with. A constant Height is flat: it fills a Height map for "
                "export and shows no relief.",
     .visibility = kConstNote},
    {.key = "const_mode_opacity", .display_name = "Opacity", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the set's Opacity comes from.\n- **Input:** the Opacity input, else the incoming set's "
                "Opacity.\n- **If Missing:** the value below, only when neither gives one.\n- **Always:** the value "
                "below, replacing the incoming set's Opacity.\n\nApplies only when Opacity From is Opacity Input. A "
                "connected Opacity input always wins."},
    {.key = "const_opacity", .display_name = "Opacity Value", .section = "Maps", .type = PT::FLOAT, .min = 0,
     .max = 1, .format = "%.3f", .default_num = 1, .show_when = "const_mode_opacity!=0",
     .tooltip = "The Opacity a constant gives the set: 0 is transparent, 1 is opaque.", .visibility = kConstNote},
    {.key = "const_mode_emissive", .display_name = "Emissive", .section = "Maps", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kConstModeLabels,
     .tooltip = "Where the Emissive map comes from.\n- **Input:** the Emissive input, else the incoming set's map.\n- "
                "**If Missing:** the color below, only when neither gives one.\n- **Always:** the color below, "
                "replacing the incoming set's map.\n\nA connected Emissive input always wins."},
    {.key = "const_emissive_r", .display_name = "Emissive Value R", .section = "Maps", .type = PT::COLOR_F, .min = 0,
     .max = 255, .default_num = 0, .color_group = "const_emissive", .show_when = "const_mode_emissive!=0",
     .tooltip = "The Emissive color a constant fills the map with. In a 32-bit document a value above 1 is an "
                "overbright emitter; an 8-bit document stops at 1.",
     .visibility = kConstNote},
    {.key = "const_emissive_g", .display_name = "Emissive Value G", .section = "Maps", .type = PT::COLOR_F, .min = 0,
     .max = 255, .default_num = 0, .color_group = "const_emissive", .show_when = "const_mode_emissive!=0",
     .tooltip = "The Emissive constant (green).", .visibility = kConstNote},
    {.key = "const_emissive_b", .display_name = "Emissive Value B", .section = "Maps", .type = PT::COLOR_F, .min = 0,
     .max = 255, .default_num = 0, .color_group = "const_emissive", .show_when = "const_mode_emissive!=0",
     .tooltip = "The Emissive constant (blue).", .visibility = kConstNote},
    {.key = "const_size_width", .display_name = "Set Width", .section = "Maps", .type = PT::INT, .min = 1,
     .max = 16384, .format = "%d", .default_num = 1024, .slider_response = SR::Logarithmic, .size_axis = 1,
     .tooltip = "Width of a set made only of constants. Used only when no input and no incoming set gives the set "
                "its size.",
     .visibility = kConstSizeNote},
    {.key = "const_size_height", .display_name = "Set Height", .section = "Maps", .type = PT::INT, .min = 1,
     .max = 16384, .format = "%d", .default_num = 1024, .slider_response = SR::Logarithmic, .size_axis = 2,
     .tooltip = "Height of a set made only of constants. Used only when no input and no incoming set gives the set "
                "its size.",
     .visibility = kConstSizeNote},
};

// ---- SPLIT_TEXTURE_SET (112) -------------------------------------------------------------------

constexpr ParamSpec kSplitTextureSetRows[] = {
    {.key = "fill_missing_base_color", .display_name = "Base Color", .section = "Fill Missing", .type = PT::BOOL,
     .default_bool = 0,
     .tooltip = "When the set has no Base Color, output a black, fully opaque map instead of nothing."},
    {.key = "fill_missing_normal", .display_name = "Normal", .section = "Fill Missing", .type = PT::BOOL,
     .default_bool = 0, .tooltip = "When the set has no Normal, output a flat normal map instead of nothing."},
    {.key = "fill_missing_roughness", .display_name = "Roughness", .section = "Fill Missing", .type = PT::BOOL,
     .default_bool = 0, .tooltip = "When the set has no Roughness, output a constant 0.5 map instead of nothing."},
    {.key = "fill_missing_metallic", .display_name = "Metallic", .section = "Fill Missing", .type = PT::BOOL,
     .default_bool = 0,
     .tooltip = "When the set has no Metallic, output a constant 0 (non-metal) map instead of nothing."},
    {.key = "fill_missing_ao", .display_name = "Ambient Occlusion", .section = "Fill Missing", .type = PT::BOOL,
     .default_bool = 0,
     .tooltip = "When the set has no Ambient Occlusion, output a constant 1 (unoccluded) map instead of nothing."},
    {.key = "fill_missing_height", .display_name = "Height", .section = "Fill Missing", .type = PT::BOOL,
     .default_bool = 0, .tooltip = "When the set has no Height, output a constant 0 map instead of nothing."},
    {.key = "fill_missing_emissive", .display_name = "Emissive", .section = "Fill Missing", .type = PT::BOOL,
     .default_bool = 0,
     .tooltip = "When the set has no Emissive, output a black (no emission) map instead of nothing."},
};

// ---- TEXTURE_LAYER (113) -----------------------------------------------------------------------

constexpr const char* kScalarOperationLabels[] = {"Replace", "Multiply", "Add", "Min", "Max"};

constexpr ParamSpec kTextureLayerRows[] = {
    {.key = "output_size", .display_name = "Output Size", .section = "Output", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kLayerOutputSizeLabels, .tooltip = kOutputSizeTip},
    {.key = "output_anchor", .display_name = "Output Anchor", .section = "Output", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 1, .enum_labels = kLayerAnchorLabels, .tooltip = kOutputAnchorTip},
    {.key = "background_height", .display_name = "Background Height", .section = "Output", .type = PT::FLOAT,
     .min = -1, .max = 1, .format = "%.3f", .default_num = 0, .range = ParamRange::SceneReferredSigned,
     .tooltip = kBackgroundHeightTip},
    {.key = "seam_feather", .display_name = "Seam Feather (px)", .section = "Output", .type = PT::FLOAT, .min = 0,
     .max = 32, .format = "%.2f", .default_num = 0,
     .tooltip = "Fades each Higher Surface or Lower Surface row in over this many pixels from the edge of the region "
                "it wins, across all maps together.\n\n**0 = hard seam**, 1 antialiases it, and larger values give a "
                "softer join. A row's Transition still applies on top."},
    {.key = "normal_convention", .display_name = "Normal Convention", .section = "Output", .type = PT::ENUM,
     .min = 0, .max = 1, .default_num = 0, .enum_labels = kGlDxLabels,
     .tooltip = "How the composed Normal map is written.\n- **OpenGL:** green points up.\n- **DirectX:** green points "
                "down.\n\nRows in either convention compose correctly; this only sets the output."},
    {.key = "layers", .display_name = "Rows", .section = "Output", .type = PT::JSON, .default_json = "[]",
     .tooltip = "Per-row state (opacity, visibility, the height operation and its controls, the per-channel "
                "operations) plus each row's placement (translate, rotate, scale, mirror, skew, pivot, filter). "
                "Edited in the stack."},
    {.key = "name", .display_name = "Set Name", .section = "Output", .type = PT::STRING, .default_str = "",
     .tooltip = "The name of the composed texture set. Exported file names and downstream row labels use it.\n\nLeft "
                "empty, the set takes the name of its bottom visible layer; with no name there, it exports as "
                "texture_set."},
    {.key = "opacity", .display_name = "Opacity", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1,
     .tooltip = "How much of this row reaches the result. Fades all of its maps and its Opacity together, wherever "
                "the row is opaque.",
     .visibility = kPerRow},
    {.key = "operation", .display_name = "Height Operation", .section = "Row", .type = PT::ENUM, .min = 0, .max = 4,
     .default_num = 2, .enum_labels = kHeightOperationLabels, .tooltip = kHeightOperationTip,
     .visibility = kPerRow},
    {.key = "normal_from_relief", .display_name = "Normal From Relief", .section = "Row", .type = PT::BOOL,
     .default_bool = 0,
     .tooltip = "Shades the bumps and dents this row's Height map adds into the Normal, so they catch the light. Turn "
                "it on when that Height map has no matching Normal, such as relief made from a mask.",
     .visibility = kPerRowDetail},
    {.key = "amount", .display_name = "Amount", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1,
     .tooltip = "How much of this row's height effect reaches the result, wherever the row is opaque.\n\n**0 = no "
                "effect.** Under Higher Surface or Lower Surface the other maps follow the height, so at 0 the whole "
                "row contributes nothing.",
     .visibility = kPerRow},
    {.key = "detail_strength", .display_name = "Detail Strength", .section = "Row", .type = PT::FLOAT, .min = 0,
     .max = 16, .format = "%.3f", .default_num = 1, .tooltip = kDetailStrengthTip, .visibility = kPerRowDetail},
    {.key = "detail_neutral", .display_name = "Detail Neutral", .section = "Row", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kDetailNeutralLabels, .tooltip = kDetailNeutralTip,
     .visibility = kPerRowDetail},
    {.key = "detail_neutral_custom", .display_name = "Custom Neutral", .section = "Row", .type = PT::FLOAT,
     .min = -16, .max = 16, .format = "%.5f", .default_num = 0, .tooltip = kDetailNeutralCustomTip,
     .visibility = kPerRowCustom},
    {.key = "height_scale", .display_name = "Height Scale", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 16,
     .format = "%.3f", .default_num = 1,
     .tooltip = "Multiplies this row's source height before it is compared with, or written over, the surface "
                "below.\n\nThe row's Normal map is not recomputed from the scaled height.",
     .visibility = kPerRowSurface},
    {.key = "height_offset", .display_name = "Height Offset", .section = "Row", .type = PT::FLOAT, .min = -1,
     .max = 1, .format = "%.3f", .default_num = 0, .range = ParamRange::SceneReferredSigned,
     .tooltip = "Lifts or drops this row's whole surface after Height Scale.\n\nRaising it lifts the asset out of the "
                "surface below and reveals all of its maps together. The row's Normal map is not recomputed.",
     .visibility = kPerRowSurface},
    {.key = "transition", .display_name = "Transition", .section = "Row", .type = PT::FLOAT, .min = 0, .max = 16,
     .format = "%.3f", .default_num = 0,
     .tooltip = "Blends every map across a band this many height units wide where the two surfaces cross.\n\n**0 = "
                "exact**, which leaves a crease at the crossing. The band is measured in height values, not pixels.",
     .visibility = kPerRowHigherLower},
    {.key = "color_operation", .display_name = "Color Operation", .section = "Row", .type = PT::ENUM, .min = 0,
     .max = 17, .default_num = 0, .enum_labels = kBlendModeLabels,
     .tooltip = "How this row's Base Color or Emissive map blends with what is beneath it, using the Layer blend "
                "modes.\n\nSet per map, so a row can screen its Emissive while its Base Color stays on Normal.",
     .visibility = "Per row, per color channel, in the stack"},
    {.key = "normal_operation", .display_name = "Normal Operation", .section = "Row", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kNormalOperationLabels,
     .tooltip = "How this row's Normal map combines with the normal beneath it.\n- **Add Detail:** adds the row's "
                "detail onto the surface below, so both show. For a scratch or a fabric weave.\n- **Blend Surfaces:** "
                "the row's normal takes over where it is present. For a separate object sitting on the surface.",
     .visibility = "Per row, in the stack (when the row has a Normal map)"},
    {.key = "scalar_operation", .display_name = "Map Operation", .section = "Row", .type = PT::ENUM, .min = 0,
     .max = 4, .default_num = 0, .enum_labels = kScalarOperationLabels,
     .tooltip = "How this row's Roughness, Metallic or Ambient Occlusion map combines with the value beneath it.\n- "
                "**Replace:** the row's value.\n- **Multiply:** the value below times the row's.\n- **Add:** the value "
                "below plus the row's.\n- **Min:** the lower of the two.\n- **Max:** the higher of the two.\n\nSet per "
                "map, so one row can replace Roughness while multiplying Ambient Occlusion.",
     .visibility = "Per row, per single-value channel, in the stack"},
    {.key = "affects", .display_name = "Affects", .section = "Row", .type = PT::BOOL, .default_bool = 1,
     .tooltip = "Whether this row contributes this map.\n\nTurn it off to keep the map beneath, for example to place "
                "an asset by its height and color while leaving the roughness below untouched. The row's Opacity "
                "always joins the result.",
     .visibility = "Per row, per channel, in the stack (not Height)"},
};

// ---- TEXTURE_SET_FOLDER (114) ------------------------------------------------------------------

constexpr ParamSpec kTextureSetFolderRows[] = {
    {.key = "folder_path", .display_name = "Folder", .section = "Asset", .type = PT::STRING, .default_str = "",
     .string_role = ParamStringRole::FOLDER,
     .tooltip = "Folder of texture map files to import as a texture set. A folder holding several assets imports as "
                "a batch, one set per asset name."},
    {.key = "source", .display_name = "Source", .section = "Asset", .type = PT::STRING, .default_str = "auto",
     .tooltip = "Which pipeline wrote this folder. A source sets the file names and the packed files this node looks "
                "for, and picking one rewrites the Names table below.\n\n**Auto** uses the source that matches the "
                "most file names, or the built-in names when none wins. Editing any name below switches the source "
                "to **Custom**, which still imports."},
    {.key = "source_origin", .display_name = "Source Origin", .section = "Asset", .type = PT::STRING,
     .default_str = "quorlane",
     .tooltip = "The source this name table started from, which is what a Custom table is described against.",
     .visibility = "internal"},
    {.key = "source_normal_convention", .display_name = "Source Normal Convention", .section = "Asset",
     .type = PT::STRING, .default_str = "",
     .tooltip = "The normal convention the picked source declared, stored with its name table. It is what Normal "
                "Convention's Auto reads when the file name carries no hint.",
     .visibility = "internal"},
    {.key = "stem", .display_name = "Asset Name", .section = "Asset", .type = PT::STRING, .default_str = "",
     .tooltip = "Which asset in the folder to import, by the part of the file name in front of the map suffix. Leave "
                "it empty to import every asset.\n\nNaming one asset of a folder that holds several still outputs a "
                "batch, so downstream wiring does not change."},
    {.key = "normal_convention", .display_name = "Normal Convention", .section = "Maps", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kAutoGlDxYLabels,
     .tooltip = "Green-channel orientation of the imported Normal map.\n- **Auto:** a hint in the file name such as "
                "`_dx` or `_gl`, else what the detected source declares, else OpenGL.\n- **OpenGL (Y+ up):** the "
                "Normal Map node's output and most downloadable assets.\n- **DirectX (Y+ down):** the other common "
                "convention."},
    {.key = "resolution", .display_name = "Resolution", .section = "Maps", .type = PT::STRING,
     .default_str = "lowest",
     .tooltip = "Which size to read when the folder ships each map at several sizes named in the file, such as `_2k` "
                "and `_4k`. Every map of an asset is read at one size.\n- **Lowest:** the smallest size, the quickest "
                "to work with.\n- **Highest:** the largest size.\n- **A size** such as **4k**: that size, or the "
                "lowest for an asset that does not ship it."},
    {.key = "fit_maps_to", .display_name = "Fit Maps To", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kFitMapsToLabels,
     .tooltip = "What to do when the asset's maps are not all the same size.\n- **Off:** a size mismatch is an "
                "error.\n- **Base Color:** resample every map to Base Color's size.\n- **Largest:** resample every map "
                "to the largest one.\n- **Smallest:** resample every map to the smallest one."},
    {.key = "fit_filter", .display_name = "Fit Filter", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kResampleLabels, .show_when = "fit_maps_to!=0", .tooltip = kFitFilterTip,
     .visibility = "When Fit Maps To is not Off"},
    {.key = "exr_alpha", .display_name = "EXR Alpha", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 1, .enum_labels = kExrAlphaLabels,
     .tooltip = "How an EXR Base Color or Emissive map stores color where it is partly transparent. Data maps are "
                "always read as stored.\n- **Associated:** color is already multiplied by alpha, the OpenEXR "
                "convention and what this program exports.\n- **Straight:** color is stored as is. Older documents "
                "read EXR files this way.",
     .visibility = "When a color map is an EXR file"},
    {.key = "suffix_base_color", .display_name = "Base Color", .section = "Names", .type = PT::STRING,
     .default_str = "basecolor, base_color, albedo, diffuse, diff, col, color",
     .tooltip = "Comma-separated name endings that mark a Base Color map.\n\nAn ending matches a whole word between "
                "separators, so `col` matches `wood_col.png` and never `protocol.png`."},
    {.key = "suffix_normal", .display_name = "Normal", .section = "Names", .type = PT::STRING,
     .default_str = "normal, nrm, nor, n", .tooltip = "Comma-separated name endings that mark a Normal map."},
    {.key = "suffix_roughness", .display_name = "Roughness", .section = "Names", .type = PT::STRING,
     .default_str = "roughness, rough, rgh",
     .tooltip = "Comma-separated name endings that mark a Roughness map.\n\nGlossiness and smoothness maps are "
                "refused by name, not inverted."},
    {.key = "suffix_metallic", .display_name = "Metallic", .section = "Names", .type = PT::STRING,
     .default_str = "metallic, metal, met, metalness",
     .tooltip = "Comma-separated name endings that mark a Metallic map."},
    {.key = "suffix_ao", .display_name = "Ambient Occlusion", .section = "Names", .type = PT::STRING,
     .default_str = "ao, occlusion, ambientocclusion",
     .tooltip = "Comma-separated name endings that mark an Ambient Occlusion map."},
    {.key = "suffix_height", .display_name = "Height", .section = "Names", .type = PT::STRING,
     .default_str = "height, disp, displacement, bump",
     .tooltip = "Comma-separated name endings that mark a Height map."},
    {.key = "suffix_opacity", .display_name = "Opacity", .section = "Names", .type = PT::STRING,
     .default_str = "opacity, alpha",
     .tooltip = "Comma-separated name endings that mark an Opacity map.\n\n`mask` is left out by default because a "
                "file ending in `_mask` reads as a packed file. Add it here if your opacity files use that ending."},
    {.key = "suffix_emissive", .display_name = "Emissive", .section = "Names", .type = PT::STRING,
     .default_str = "emissive, emission, emit",
     .tooltip = "Comma-separated name endings that mark an Emissive map."},
    {.key = "channel_recipe", .display_name = "Packed", .section = "Names", .type = PT::JSON, .default_json = "[]",
     .tooltip = "The packed files this source writes, one row per file, and which map each channel holds. A matching "
                "file is unpacked into those maps, with any declared inversion undone.\n\nA map that also has its own "
                "file in the folder is read from that file instead."},
    {.key = "ignored_names", .display_name = "Ignored", .section = "Names", .type = PT::STRING, .default_str = "",
     .tooltip = "Comma-separated name endings of files that are not maps. A matching file is listed as Ignored and "
                "never read."},
};

// ---- EXPORT_TEXTURE_SET (115) ------------------------------------------------------------------

constexpr const char* kExportCoverageLabels[] = {"Auto", "Opacity File", "Base Color Alpha", "Both", "None"};

constexpr ParamSpec kExportTextureSetRows[] = {
    {.key = "output_dir", .display_name = "Folder", .section = "Export", .type = PT::STRING, .default_str = "",
     .string_role = ParamStringRole::FOLDER,
     .tooltip = "Folder the Export action writes into.\n\nAccepts `{name}`, `{this.label}`, `{this.id}`, `{graph}`, "
                "`{date}`, `{time}` and `{project_dir}`; `{name}` is the set's asset name, so a library can write one "
                "folder per asset. Per-file tokens such as `{channel}` belong in File Name."},
    {.key = "filename_template", .display_name = "File Name", .section = "Export", .type = PT::STRING,
     .default_str = "{name}_{channel}",
     .tooltip = "Name of each written file, without the extension.\n\n`{channel}` is the name of the row being "
                "written in the Maps table and `{name}` is the set's asset name. Also accepts `{label}`, "
                "`{this.label}`, `{this.id}`, `{graph}`, `{date}`, `{time}`, `{width}` and `{height}`."},
    {.key = "destination", .display_name = "Destination", .section = "Maps", .type = PT::STRING,
     .default_str = "quorlane",
     .tooltip = "Which pipeline this folder is written for. A destination sets the file names, which maps are packed "
                "into which channels, each file's format, the filename template and the normal convention.\n\nEditing "
                "any row below switches the destination to **Custom**, which still exports."},
    {.key = "destination_origin", .display_name = "Destination Origin", .section = "Maps", .type = PT::STRING,
     .default_str = "quorlane",
     .tooltip = "The destination this file list started from, which is what a Custom list is described against and "
                "what Reset to Destination restores.",
     .visibility = "internal"},
    {.key = "channel_recipe", .display_name = "Formats", .section = "Maps", .type = PT::JSON, .default_json = "[]",
     .tooltip = "Every file this export writes, one card per file, with the map that goes into each channel.\n\nThe "
                "switch sets whether the file is written. **Auto** picks the container and bit depth for that file."},
    {.key = "normal_convention", .display_name = "Normal Convention", .section = "Options", .type = PT::ENUM,
     .min = 0, .max = 1, .default_num = 0, .enum_labels = kGlDxLabels,
     .tooltip = "Convention the exported Normal map is written in. The set's own convention is converted on the way "
                "out.\n- **OpenGL:** green points up.\n- **DirectX:** green points down."},
    {.key = "coverage", .display_name = "Opacity", .section = "Options", .type = PT::ENUM, .min = 0, .max = 4,
     .default_num = 0, .enum_labels = kExportCoverageLabels,
     .tooltip = "Where the set's Opacity is written.\n- **Auto:** an Opacity file when the destination has one, "
                "otherwise Base Color's alpha. A fully opaque set writes none.\n- **Opacity File:** a separate Opacity "
                "file.\n- **Base Color Alpha:** the alpha of the Base Color file.\n- **Both:** the Opacity file and "
                "Base Color's alpha.\n- **None:** no Opacity is written."},
    {.key = "embed_recipe", .display_name = "Embed Recipe", .section = "Options", .type = PT::BOOL, .default_bool = 0,
     .tooltip = kEmbedRecipeTip, .visibility = "PNG, WebP, JPEG, TIFF"},
    {.key = "private_paths", .display_name = "Private Paths", .section = "Options", .type = PT::BOOL,
     .default_bool = 1, .show_when = "embed_recipe==1", .tooltip = kPrivatePathsTip,
     .visibility = "When Embed Recipe is on"},
    {.key = "png_compress", .display_name = "PNG Compression", .section = "Container Settings", .type = PT::INT,
     .min = 0, .max = 9, .format = "%d", .default_num = 6, .tooltip = "zlib level.",
     .visibility = "When a map is written as PNG"},
    {.key = "quality", .display_name = "Quality", .section = "Container Settings", .type = PT::INT, .min = 1,
     .max = 100, .format = "%d", .default_num = 90, .tooltip = "JPEG/WebP quality.",
     .visibility = "When a map is written as JPEG or WebP"},
    {.key = "tiff_compress", .display_name = "TIFF Compression", .section = "Container Settings", .type = PT::ENUM,
     .min = 0, .max = 3, .default_num = 0, .enum_labels = kTiffCompressLabels, .tooltip = "TIFF compression codec.",
     .visibility = "When a map is written as TIFF"},
    {.key = "webp_lossless", .display_name = "WebP Lossless", .section = "Container Settings", .type = PT::BOOL,
     .default_bool = 0, .tooltip = "Lossless WebP encoding.", .visibility = "When a map is written as WebP"},
    {.key = "tga_rle", .display_name = "TGA RLE", .section = "Container Settings", .type = PT::BOOL,
     .default_bool = 1, .tooltip = "TGA RLE compression.", .visibility = "When a map is written as TGA"},
};

// ---- AMBIENT_OCCLUSION (116) -------------------------------------------------------------------

constexpr const char* kRadiusUnitLabels[] = {"Percent", "Pixels"};
constexpr const char* kAoQualityLabels[] = {"Draft", "Standard", "High"};
constexpr const char* kExistingAoLabels[] = {"Replace", "Multiply"};
constexpr std::string_view kHeightDepthTip =
    "How tall the height map stands: a height difference of 1 stands this many percent of the shorter side out of "
    "the surface.";

constexpr ParamSpec kAmbientOcclusionRows[] = {
    {.key = "radius_unit", .display_name = "Radius Unit", .section = "Occlusion", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kRadiusUnitLabels,
     .tooltip = "How Radius is given.\n- **Percent:** percent of the shorter side, so one number means the same reach "
                "on any size of map.\n- **Pixels:** an exact reach in pixels."},
    {.key = "radius", .display_name = "Radius (%)", .section = "Occlusion", .type = PT::FLOAT, .min = 0, .max = 50,
     .format = "%.2f", .default_num = 5, .show_when = "radius_unit==0",
     .tooltip = "How far the occlusion search reaches, in percent of the shorter side. **0 = pure white**.",
     .visibility = "Radius Unit set to Percent"},
    {.key = "radius_px", .display_name = "Radius (px)", .section = "Occlusion", .type = PT::FLOAT, .min = 0,
     .max = 2048, .format = "%.0f", .default_num = 64, .show_when = "radius_unit==1",
     .slider_response = SR::Power2,
     .tooltip = "How far the occlusion search reaches, in pixels. **0 = pure white**.",
     .visibility = "Radius Unit set to Pixels"},
    {.key = "height_depth", .display_name = "Height Depth (%)", .section = "Occlusion", .type = PT::FLOAT, .min = 0,
     .max = 100, .format = "%.3f", .default_num = 1, .slider_response = SR::Power2, .tooltip = kHeightDepthTip},
    {.key = "quality", .display_name = "Quality", .section = "Occlusion", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kAoQualityLabels,
     .tooltip = "How many directions are searched.\n- **Draft:** 8 directions.\n- **Standard:** 16 directions.\n- "
                "**High:** 32 directions."},
    {.key = "edge_mode", .display_name = "Edge Mode", .section = "Occlusion", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kRepeatClampOpenLabels,
     .tooltip = "What lies past the border.\n- **Repeat:** the map tiles, so occlusion carries across the seam.\n- "
                "**Clamp:** the border pixels extend outward.\n- **Open:** nothing outside, so nothing beyond the "
                "border casts occlusion."},
    {.key = "strength", .display_name = "Strength", .section = "Output", .type = PT::FLOAT, .min = 0, .max = 8,
     .format = "%.2f", .default_num = 1,
     .tooltip = "Scales the occlusion. Higher values darken it, lower values lift it. **1 = unchanged**, **0 = pure "
                "white**."},
    {.key = "existing_ao_mode", .display_name = "Existing AO", .section = "Output", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kExistingAoLabels,
     .tooltip = "What happens to an existing ambient occlusion map.\n- **Replace:** publish only the occlusion "
                "generated here.\n- **Multiply:** multiply it into the existing map, which keeps its large shapes."},
};

// ---- CURVATURE (117) ---------------------------------------------------------------------------

constexpr const char* kCurvatureOutputLabels[] = {"Signed", "Convex", "Concave", "Both"};

constexpr ParamSpec kCurvatureRows[] = {
    {.key = "output", .display_name = "Output", .section = "Curvature", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kCurvatureOutputLabels,
     .tooltip = "What the Curvature output carries.\n- **Signed:** midgray is flat, raised edges brighter, creases "
                "darker.\n- **Convex:** raised edges only, black elsewhere.\n- **Concave:** creases only, black "
                "elsewhere.\n- **Both:** every edge and crease, black where flat.\n\nThe Convexity and Concavity "
                "outputs always carry their own half."},
    {.key = "radius_unit", .display_name = "Radius Unit", .section = "Curvature", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kRadiusUnitLabels,
     .tooltip = "How Radius is given.\n- **Percent:** percent of the shorter side, so one number means the same "
                "feature size on any size of map.\n- **Pixels:** an exact size in pixels."},
    {.key = "radius", .display_name = "Radius (%)", .section = "Curvature", .type = PT::FLOAT, .min = 0, .max = 2,
     .format = "%.3f", .default_num = 0.1, .show_when = "radius_unit==0",
     .tooltip = "How large a feature the mask picks out, in percent of the shorter side. **0 = sharpest**.",
     .visibility = "Radius Unit set to Percent"},
    {.key = "radius_px", .display_name = "Radius (px)", .section = "Curvature", .type = PT::FLOAT, .min = 0,
     .max = 128, .format = "%.1f", .default_num = 2, .show_when = "radius_unit==1", .slider_response = SR::Power2,
     .tooltip = "How large a feature the mask picks out, in pixels. **0 = sharpest**.",
     .visibility = "Radius Unit set to Pixels"},
    {.key = "strength", .display_name = "Strength", .section = "Curvature", .type = PT::FLOAT, .min = 0, .max = 32,
     .format = "%.2f", .default_num = 1, .slider_response = SR::Power2,
     .tooltip = "Scales the measured curvature. **1 = unchanged**, **0 = flat**."},
    {.key = "height_depth", .display_name = "Height Depth (%)", .section = "Source", .type = PT::FLOAT, .min = 0,
     .max = 100, .format = "%.3f", .default_num = 1, .slider_response = SR::Power2,
     .tooltip = "How tall the height map stands: a height difference of 1 stands this many percent of the shorter "
                "side out of the surface. No effect when the curvature is read from a normal map."},
    {.key = "normal_format", .display_name = "Normal Format", .section = "Source", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kGlDxLabels,
     .tooltip = "Green-channel convention of the map on the normal input.\n- **OpenGL:** +Y is up.\n- **DirectX:** +Y "
                "is down.\n\nA Texture carries its own convention, so this has no effect on one."},
    {.key = "edge_mode", .display_name = "Edge Mode", .section = "Source", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kRepeatClampOpenLabels,
     .tooltip = "What lies past the border.\n- **Repeat:** the map tiles, so the surface carries across the seam.\n- "
                "**Clamp:** the border pixels extend outward.\n- **Open:** nothing outside, so the surface ends at the "
                "border."},
};

// ---- NORMAL_TO_HEIGHT (118) --------------------------------------------------------------------

constexpr const char* kNormalToHeightRangeLabels[] = {"Normalized", "Midgray", "From Zero", "Signed"};

constexpr ParamSpec kNormalToHeightRows[] = {
    edit_map_row("Height", "Which map of the texture set this node reads. Its result is written into the set, and every other "
                "map passes through unchanged. Shown while a texture set or a library is wired.", 1, 0),
    {.key = "range", .display_name = "Range", .section = "Height", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kNormalToHeightRangeLabels,
     .tooltip = "Where the reconstructed height sits.\n- **Normalized:** lowest point 0, highest 1. A note under this "
                "row gives the Height Depth that restores the true relief.\n- **Midgray:** average level at midgray, "
                "true relief. Use it when several maps must agree.\n- **From Zero:** lowest point at 0, true relief.\n"
                "- **Signed:** flat at 0, recesses negative. Needs 32-bit (Float) Mode."},
    {.key = "relief", .display_name = "Relief", .section = "Height", .type = PT::FLOAT, .min = 0, .max = 8,
     .format = "%.3f", .default_num = 1, .show_when = "range!=0",
     .tooltip = "Scales the depth of the reconstructed height. **1 = true relief**, the depth the normal map "
                "describes, and 2 is twice that. **0 = flat**.",
     .visibility = "Range is not Normalized"},
    {.key = "normal_format", .display_name = "Normal Format", .section = "Source", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kGlDxLabels,
     .tooltip = "Green-channel convention of the normal map. Set it to match the file.\n- **OpenGL:** +Y is up. The "
                "usual choice for most real-time engines and glTF.\n- **DirectX:** +Y is down.",
     .visibility = "No texture set wired"},
    {.key = "edge_mode", .display_name = "Edge Mode", .section = "Source", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kRepeatOpenLabels,
     .tooltip = "What lies outside the map.\n- **Repeat:** the map tiles, so the height carries across the seam. Use "
                "it for a tiling material.\n- **Open:** nothing outside, so the surface simply ends and an overall "
                "tilt in the map is kept."},
};

// ---- EXPORT_DATA (119) -------------------------------------------------------------------------

constexpr const char* kExportDataPresetLabels[] = {
    "Image List",        "Review Spreadsheet", "XML Image List",     "Markdown Table",
    "Atlas Coordinates", "Atlas JSON (Hash)",  "Atlas XML",          "CSS Sprites",
    "ZenUV Trim Sheet",  "C# Sprite Table",    "GDScript Regions",   "TypeScript Image Module",
    "Web Image Manifest", "Dataset Metadata",  "Material Maps",      "Custom"};
constexpr const char* kExportDataFormatLabels[] = {"CSV", "CSV for Excel", "TSV", "JSON", "JSON Keyed by First Column",
                                                   "Custom Text"};
constexpr const char* kExportDataRowModeLabels[] = {"Each Image", "Each Written File"};
constexpr const char* kExportDataAtlasLabels[] = {"Each Sprite", "Each Atlas"};
constexpr const char* kExportDataSetLabels[] = {"Each Set", "Each Map"};
constexpr const char* kExportDataDelimiterLabels[] = {"Comma", "Semicolon", "Tab", "Pipe"};
constexpr const char* kLineEndingLabels[] = {"LF", "CRLF"};
constexpr const char* kEscapeLabels[] = {"None", "As JSON or C# Strings", "As XML", "As CSV"};
constexpr const char* kExtensionLabels[] = {".csv", ".tsv", ".json", ".txt", ".xml", ".yaml", ".yml",
                                            ".md",  ".ini", ".cfg",  ".lua", ".cs",  ".gd",   ".h",
                                            ".hpp", ".js",  ".ts",   ".py",  ".css", ".jsonl"};
constexpr const char* kSplitLabels[] = {"One File", "One per Input", "One per Atlas"};
constexpr std::string_view kDelimitedNote = "CSV, CSV for Excel, TSV";
constexpr std::string_view kCustomNote = "Custom Text";
constexpr std::string_view kSecondPassNote = "Custom Text, Second Pass";

constexpr ParamSpec kExportDataRows[] = {
    {.key = "preset", .display_name = "Preset", .section = "Data", .type = PT::ENUM, .min = 0, .max = 15,
     .default_num = 0, .enum_labels = kExportDataPresetLabels,
     .tooltip = "A starting look for the whole file: format, columns and options. Changing anything afterward shows "
                "Custom. A preset never changes Folder or File Name."},
    {.key = "format", .display_name = "Format", .section = "Data", .type = PT::ENUM, .min = 0, .max = 5,
     .default_num = 0, .enum_labels = kExportDataFormatLabels,
     .tooltip = "The file convention.\n- **CSV:** comma separated.\n- **CSV for Excel:** CRLF, a byte order mark, "
                "formulas protected.\n- **TSV:** tab separated.\n- **JSON:** an array of objects keyed by the "
                "headers.\n- **JSON Keyed by First Column:** one object keyed by the first column; keys must be "
                "unique.\n- **Custom Text:** your own text around the columns."},
    {.key = "row_mode", .display_name = "Rows", .section = "Data", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kExportDataRowModeLabels,
     .tooltip = "What one row is.\n- **Each Image:** one row per image.\n- **Each Written File:** one row per file an "
                "export writes, so an image two exports write gives two rows and `{data:file}` reads that row's own "
                "export."},
    {.key = "include_header", .display_name = "Include Header", .section = "Data", .type = PT::BOOL,
     .default_bool = 1, .show_when = "format in [0, 1, 2]", .tooltip = "Write the column names as the first line.",
     .visibility = kDelimitedNote},
    {.key = "columns", .display_name = "Columns", .section = "Data", .type = PT::STRING,
     .default_str = R"([{"header":"name","value":"{name}"},{"header":"file","value":"{data:file}"},)"
                    R"({"header":"width","value":"{width}"},{"header":"height","value":"{height}"},)"
                    R"({"header":"position","value":"{data:position}"}])",
     .tooltip = "The column list as JSON text: an array of `{\"header\": ..., \"value\": ...}`. A value is text with "
                "tokens such as `{name}`. An optional `\"type\"` (`text`, `number` or `bool`) is its Write as.",
     .visibility = "Edited in the column list"},
    {.key = "atlas_mode", .display_name = "Atlases", .section = "Data", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kExportDataAtlasLabels,
     .tooltip = "Rows for an Arrange, Sprite Sheet or Trim Sheet input: one per sprite, or one per atlas.",
     .visibility = "An input is an Arrange, Sprite Sheet or Trim Sheet output"},
    {.key = "texture_set_mode", .display_name = "Texture Sets", .section = "Data", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kExportDataSetLabels,
     .tooltip = "Rows for a texture set input: one per set, or one per map.",
     .visibility = "An input carries texture sets"},
    {.key = "delimiter", .display_name = "Delimiter", .section = "Advanced", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kExportDataDelimiterLabels, .show_when = "format in [0, 1, 2]",
     .tooltip = "The character between fields.", .visibility = kDelimitedNote},
    {.key = "protect_formulas", .display_name = "Protect Spreadsheet Formulas", .section = "Advanced",
     .type = PT::BOOL, .default_bool = 0, .show_when = "format in [0, 1, 2]",
     .tooltip = "Start a value that begins with = + - or @ with an apostrophe, so a spreadsheet does not run it as a "
                "formula.",
     .visibility = kDelimitedNote},
    {.key = "line_endings", .display_name = "Line Endings", .section = "Advanced", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kLineEndingLabels,
     .tooltip = "What ends each line: LF, or CRLF for older Windows tools."},
    {.key = "write_bom", .display_name = "Write UTF-8 BOM", .section = "Advanced", .type = PT::BOOL,
     .default_bool = 0, .tooltip = "Start the file with a byte order mark so spreadsheets read it as UTF-8."},
    {.key = "custom_before", .display_name = "Before Rows", .section = "Custom Text", .type = PT::STRING,
     .default_str = "", .string_role = ParamStringRole::MULTILINE, .show_when = "format==5",
     .tooltip = "Text written once before the first row. Tokens such as `{data:row_count}` work here.",
     .visibility = kCustomNote},
    {.key = "custom_row", .display_name = "Each Row", .section = "Custom Text", .type = PT::STRING,
     .default_str = "", .string_role = ParamStringRole::MULTILINE, .show_when = "format==5",
     .tooltip = "Text written for every row. `{key}` is the column with that header; any other name is read as a "
                "token.",
     .visibility = kCustomNote},
    {.key = "custom_between", .display_name = "Between Rows", .section = "Custom Text", .type = PT::STRING,
     .default_str = "", .show_when = "format==5",
     .tooltip = "Text written between two rows, on one line. Use `\\n` for a new line and `\\t` for a tab.",
     .visibility = kCustomNote},
    {.key = "custom_after", .display_name = "After Rows", .section = "Custom Text", .type = PT::STRING,
     .default_str = "", .string_role = ParamStringRole::MULTILINE, .show_when = "format==5",
     .tooltip = "Text written once after the last row.", .visibility = kCustomNote},
    {.key = "custom_second_pass", .display_name = "Second Pass", .section = "Custom Text", .type = PT::BOOL,
     .default_bool = 0, .show_when = "format==5",
     .tooltip = "Write the rows a second time after the first pass, so one file can hold two lists in the same "
                "order, such as an enum and an array.",
     .visibility = "Custom Text, Add Second Pass"},
    {.key = "custom_middle", .display_name = "Middle", .section = "Custom Text", .type = PT::STRING,
     .default_str = "", .string_role = ParamStringRole::MULTILINE, .show_when = "format==5",
     .tooltip = "Text written once between the first pass and the second.", .visibility = kSecondPassNote},
    {.key = "custom_row2", .display_name = "Second Pass Each Row", .section = "Custom Text", .type = PT::STRING,
     .default_str = "", .string_role = ParamStringRole::MULTILINE, .show_when = "format==5",
     .tooltip = "Text written for every row in the second pass. `{key}` is the column with that header.",
     .visibility = kSecondPassNote},
    {.key = "custom_between2", .display_name = "Second Pass Between Rows", .section = "Custom Text",
     .type = PT::STRING, .default_str = "", .show_when = "format==5",
     .tooltip = "Text written between two rows in the second pass, on one line. Use `\\n` for a new line.",
     .visibility = kSecondPassNote},
    {.key = "escape_values", .display_name = "Escape Values", .section = "Custom Text", .type = PT::ENUM, .min = 0,
     .max = 3, .default_num = 0, .enum_labels = kEscapeLabels, .show_when = "format==5",
     .tooltip = "How substituted values are escaped. Your typed text is never changed.", .visibility = kCustomNote},
    {.key = "custom_extension", .display_name = "Extension", .section = "Custom Text", .type = PT::ENUM, .min = 0,
     .max = 19, .default_num = 3, .enum_labels = kExtensionLabels, .show_when = "format==5",
     .tooltip = "The file extension. Only data and code extensions are offered.", .visibility = kCustomNote},
    {.key = "split", .display_name = "Split", .section = "Output", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kSplitLabels,
     .tooltip = "How many files Export writes.\n- **One File:** every row in one file.\n- **One per Input:** a file "
                "for each wired input.\n- **One per Atlas:** a file for each atlas.\nPut `{name}` in the File Name to "
                "give each file its own name."},
    {.key = "output_dir", .display_name = "Folder", .section = "Output", .type = PT::STRING, .default_str = "",
     .string_role = ParamStringRole::FOLDER,
     .tooltip = "Folder the Export action writes into. Tokens work; add a transform such as `{graph|snake}`."},
    {.key = "filename_template", .display_name = "File Name", .section = "Output", .type = PT::STRING,
     .default_str = "{this.label|or:this.id}",
     .tooltip = "File name without the extension, which comes from the Format. The default is this node's label, "
                "else its Node ID. Tokens work; with Split on, `{name}` is each file's input or atlas."},
};

// ---- PATH_WARP (120) ---------------------------------------------------------------------------

constexpr const char* kPathFitLabels[] = {"Keep Size", "Stretch", "Repeat"};
constexpr const char* kBendLabels[] = {"Smooth", "Rigid Pieces"};
constexpr const char* kAlignLabels[] = {"Start", "Center", "End"};
constexpr const char* kPathSideLabels[] = {"Outside", "On", "Inside"};
constexpr const char* kPathEdgeLabels[] = {"Longest", "All"};
constexpr const char* kInterpolationLabels[] = {"Nearest", "Bilinear", "Lanczos"};
constexpr const char* kWarpOutputModeLabels[] = {"Warped Only", "Composite"};

constexpr ParamSpec kPathWarpRows[] = {
    {.key = "fit", .display_name = "Fit", .section = "Path Warp", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kPathFitLabels,
     .tooltip = "How the picture is laid along the path.\n- **Keep Size:** at its own size, for text and single "
                "pictures.\n- **Stretch:** spans the whole path.\n- **Repeat:** tiles along the path."},
    {.key = "bend", .display_name = "Bend", .section = "Path Warp", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kBendLabels,
     .tooltip = "How the picture bends.\n- **Smooth:** it bends with the path everywhere.\n- **Rigid Pieces:** each "
                "piece between empty columns (a letter, a link) stays straight."},
    {.key = "scale", .display_name = "Scale", .section = "Path Warp", .type = PT::FLOAT, .min = 0.05, .max = 8,
     .format = "%.2f", .default_num = 1, .slider_response = SR::Logarithmic,
     .tooltip = "Size of the picture along the path. **1** keeps its own size."},
    {.key = "position", .display_name = "Position", .section = "Path Warp", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.5,
     .tooltip = "Where along the path the picture sits, from start (0) to end (1). On a closed path 0.5 is the top.",
     .visibility = "Keep Size and Repeat; grayed in Stretch"},
    {.key = "align", .display_name = "Align", .section = "Path Warp", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kAlignLabels, .show_when = "fit==0",
     .tooltip = "Which part of the picture sits on Position: its start, its center or its end.",
     .visibility = "Keep Size only"},
    {.key = "side", .display_name = "Side", .section = "Path Warp", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kPathSideLabels,
     .tooltip = "Where the picture sits against the path. On an open path Outside is above and Inside below."},
    {.key = "turn_around", .display_name = "Turn Around", .section = "Path Warp", .type = PT::BOOL,
     .default_bool = 0, .tooltip = "Runs the picture the other way along the path. Never mirrors."},
    {.key = "distance", .display_name = "Distance", .section = "Path Warp", .type = PT::PIXELS_FLOAT, .min = 0,
     .max = 2000, .format = "%.1f", .default_num = 0, .slider_min = 0, .slider_max = 500, .slider_pct_min = 0,
     .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "Moves the picture away from the path. The spacing is kept even along the moved line.",
     .visibility = "Grayed when Side is On"},
    {.key = "gap", .display_name = "Gap", .section = "Path Warp", .type = PT::PIXELS_FLOAT, .min = -2000, .max = 2000,
     .format = "%.1f", .pct_min = -100, .pct_max = 100, .default_num = 0, .show_when = "fit==2",
     .slider_min = -500, .slider_max = 500, .slider_pct_min = -25, .slider_pct_max = 25,
     .tooltip = "Space between repeated tiles. Negative gaps shorten each tile.", .visibility = "Repeat only"},
    {.key = "path_fit", .display_name = "Fit to Path", .section = "Path Warp", .type = PT::BOOL, .default_bool = 1,
     .show_when = "fit==2",
     .tooltip = "Evens out the tiles so a whole number fits the path, with no seam on a closed path.",
     .visibility = "Repeat only"},
    {.key = "rounding", .display_name = "Rounding", .section = "Path Warp", .type = PT::PIXELS_FLOAT, .min = 0,
     .max = 2000, .format = "%.1f", .default_num = 2, .slider_min = 0, .slider_max = 500, .slider_pct_min = 0,
     .slider_pct_max = 25, .slider_response = SR::Power2,
     .tooltip = "Rounds the path's corners, drawn or traced, so the picture bends smoothly around them."},
    {.key = "edge", .display_name = "Edge", .section = "Path Warp", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kPathEdgeLabels,
     .tooltip = "Which edges of the path mask are followed.\n- **Longest:** the longest edge only.\n- **All:** every "
                "edge. Repeat follows each one; the other fits place a copy on each.",
     .visibility = "Path connected; grayed for drawn paths, which are all followed"},
    mask_source_row(1, "How a color picture on the path input is read as a mask:\n- **Luminance:** the image's brightness.\n"
                "- **Alpha:** the image's transparency.\n- **Red / Green / Blue:** a single channel.", "Color picture connected to the path input"),
    mask_fit_row(1, kMaskFitTip, "Path and background both connected"),
    {.key = "interpolation", .display_name = "Interpolation", .section = "Filter", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 1, .enum_labels = kInterpolationLabels,
     .tooltip = "How the picture is sampled as it bends. A texture set with a Normal or Height map uses Bilinear."},
    {.key = "output_mode", .display_name = "Output Mode", .section = "Output", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 1, .enum_labels = kWarpOutputModeLabels,
     .tooltip = "What the output shows when a background is connected.\n- **Warped Only:** the bent picture alone.\n- "
                "**Composite:** the bent picture over the background.",
     .visibility = "When background input is connected"},
    {.key = "blend_mode", .display_name = "Blend Mode", .section = "Output", .type = PT::ENUM, .min = 0, .max = 17,
     .default_num = 0, .enum_labels = kBlendModeLabels,
     .tooltip = "How the bent picture blends with the background.", .visibility = "Composite mode only"},
    {.key = "opacity", .display_name = "Opacity", .section = "Output", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 1, .tooltip = "Opacity of the bent picture over the background.",
     .visibility = "Composite mode only"},
    {.key = "canvas_w", .display_name = "Canvas Width", .section = "Output", .type = PT::INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 1024, .slider_response = SR::Logarithmic, .size_axis = 1,
     .tooltip = "Width of the output canvas in pixels when neither a background nor a path mask sets it.",
     .visibility = "Grayed when a background or a path mask sets the canvas"},
    {.key = "canvas_h", .display_name = "Canvas Height", .section = "Output", .type = PT::INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 1024, .slider_response = SR::Logarithmic, .size_axis = 2,
     .tooltip = "Height of the output canvas in pixels when neither a background nor a path mask sets it.",
     .visibility = "Grayed when a background or a path mask sets the canvas"},
    {.key = "guide_path", .display_name = "Path", .section = "Path Warp", .type = PT::JSON, .default_json = "{}",
     .exclude_from_copy = 1,
     .tooltip = "The guide path drawn on the canvas, followed when nothing is wired into the path input.",
     .visibility = "manipulator-only"},
};

// ---- TRIM_SHEET (121) --------------------------------------------------------------------------

constexpr const char* kTrimsOutputLabels[] = {"Colors", "Source"};

constexpr ParamSpec kTrimSheetRows[] = {
    {.key = "width", .display_name = "Width", .section = "Sheet", .type = PT::INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 2048, .slider_response = SR::Logarithmic, .size_axis = 1,
     .tooltip = "Sheet width in pixels. Changing it rescales every trim. A wired source sets it."},
    {.key = "height", .display_name = "Height", .section = "Sheet", .type = PT::INT, .min = 1, .max = 16384,
     .format = "%d", .default_num = 2048, .slider_response = SR::Logarithmic, .size_axis = 2,
     .tooltip = "Sheet height in pixels. Changing it rescales every cut and trim. A wired source sets it."},
    {.key = "padding", .display_name = "Padding (px)", .section = "Sheet", .type = PT::INT, .min = 0, .max = 128,
     .format = "%d", .default_num = 0,
     .tooltip = "Transparent gap between neighboring trims, in pixels, taken half from each side. The sheet's outer "
                "edges get none, so a full-width trim still tiles. Arrange's Extrude on Auto grows each trim back by "
                "its half, so the gaps close again."},
    {.key = "trims_output", .display_name = "Trims Output", .section = "Sheet", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kTrimsOutputLabels,
     .tooltip = "What the Trims output carries.\n- **Colors:** each trim filled with its color.\n- **Source:** the "
                "source cut at each trim, every map of a texture set included.\n\nThe Sheet output shows the colored "
                "layout either way.",
     .visibility = "A source is wired"},
    {.key = "rows", .display_name = "Trims", .section = "Trims", .type = PT::JSON,
     .default_json =
         R"([{"uuid":"tsrow001","height":512,"trims":[{"uuid":"tstrim01","name":"Trim","width":2048,)"
         R"("color_pinned":false,"r":255,"g":255,"b":255}]},)"
         R"({"uuid":"tsrow002","height":512,"trims":[{"uuid":"tstrim02","name":"Trim.001","width":2048,)"
         R"("color_pinned":false,"r":255,"g":255,"b":255}]},)"
         R"({"uuid":"tsrow003","height":512,"trims":[{"uuid":"tstrim03","name":"Trim.002","width":2048,)"
         R"("color_pinned":false,"r":255,"g":255,"b":255}]},)"
         R"({"uuid":"tsrow004","height":512,"trims":[{"uuid":"tstrim04","name":"Trim.003","width":2048,)"
         R"("color_pinned":false,"r":255,"g":255,"b":255}]}])",
     .tooltip = "Rows top to bottom, each holding named trims. The last row and each row's last trim take the "
                "leftover space. Drag the lines in the Preview to resize."},
    {.key = "layout", .display_name = "Layout", .section = "Trims", .type = PT::JSON, .default_json = "null",
     .tooltip = "The trims as cuts, when they are not plain rows: sections stacked or side by side, trims that hold "
                "cut-out trims, and empty space. Each cut's last part takes the leftover space. Drag the lines in the "
                "Preview to resize."},
};

// ---- UV_LAYOUT (122) ---------------------------------------------------------------------------

constexpr const char* kSubmeshLabels[] = {"All Geometry", "Selected Materials"};
constexpr const char* kOutsideLabels[] = {"Wrap", "Clip"};
constexpr const char* kUvLinesLabels[] = {"All Edges", "Island Outlines", "None"};
constexpr const char* kUvFillLabels[] = {"None", "Flat", "Per Island", "Per Material"};
constexpr const char* kUvOutputLabels[] = {"One Image", "One per Material"};
constexpr std::string_view kNoBackgroundNote = "Background is not wired";

constexpr ParamSpec kUvLayoutRows[] = {
    {.key = "file_path", .display_name = "File", .section = "Model", .type = PT::STRING, .default_str = "",
     .string_role = ParamStringRole::FILE_OPEN,
     .tooltip = "A glTF 2.0 (`.gltf`, `.glb`), OBJ (`.obj`) or FBX (`.fbx`) model. Its first UV set is drawn, the one "
                "3D Render maps the texture with."},
    {.key = "watch_file", .display_name = "Watch File", .section = "Model", .type = PT::BOOL, .default_bool = 0,
     .tooltip = "Reload when the model file changes on disk (polls once per second)."},
    {.key = "submesh", .display_name = "Submeshes", .section = "Model", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kSubmeshLabels,
     .tooltip = "What to draw when the file splits its geometry across several materials.\n- **All Geometry:** the "
                "whole model.\n- **Selected Materials:** only the materials whose eye is open in the Materials table, "
                "the same ones 3D Render shows for the same eyes.\nSet by the Materials table's eyes."},
    {.key = "submesh_selection", .display_name = "Material Groups", .section = "Model", .type = PT::JSON,
     .default_json = "[]", .show_when = "submesh==1",
     .tooltip = "The material groups Selected Materials draws, as the loader names them. Edit through the Materials "
                "table's eyes.",
     .visibility = "Submeshes is Selected Materials"},
    {.key = "outside", .display_name = "Outside 0 to 1", .section = "Mapping", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kOutsideLabels,
     .tooltip = "Where triangles with UVs outside the 0 to 1 square are drawn.\n- **Wrap:** repeated into the square, "
                "where the repeating texture puts them on the model.\n- **Clip:** cut off at the square's edge."},
    {.key = "width", .display_name = "Width (px)", .section = "Output", .type = PT::INT, .min = 16, .max = 16384,
     .format = "%d", .default_num = 2048, .slider_response = SR::Logarithmic, .size_axis = 1,
     .tooltip = "Output width. A wired background sets the size instead.", .visibility = kNoBackgroundNote},
    {.key = "height", .display_name = "Height (px)", .section = "Output", .type = PT::INT, .min = 16, .max = 16384,
     .format = "%d", .default_num = 2048, .slider_response = SR::Logarithmic, .size_axis = 2,
     .tooltip = "Output height. A wired background sets the size instead.", .visibility = kNoBackgroundNote},
    {.key = "background_color_r", .display_name = "Background Color", .section = "Output", .type = PT::COLOR_F,
     .min = 0, .max = 255, .default_num = 0, .color_group = "background_color",
     .tooltip = "The color under the layout, transparent by default. A wired background is drawn on instead.",
     .visibility = kNoBackgroundNote},
    {.key = "background_color_g", .display_name = "Background G", .section = "Output", .type = PT::COLOR_F,
     .min = 0, .max = 255, .default_num = 0, .color_group = "background_color",
     .tooltip = "The color under the layout (green).", .visibility = kNoBackgroundNote},
    {.key = "background_color_b", .display_name = "Background B", .section = "Output", .type = PT::COLOR_F,
     .min = 0, .max = 255, .default_num = 0, .color_group = "background_color",
     .tooltip = "The color under the layout (blue).", .visibility = kNoBackgroundNote},
    {.key = "background_color_a", .display_name = "Background A", .section = "Output", .type = PT::COLOR_F,
     .min = 0, .max = 255, .default_num = 0, .color_group = "background_color",
     .tooltip = "The opacity of the color under the layout.", .visibility = kNoBackgroundNote},
    {.key = "lines", .display_name = "Show", .section = "Lines", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kUvLinesLabels,
     .tooltip = "Which edges are drawn.\n- **All Edges:** every polygon edge. A glTF model stores triangles only, so "
                "it shows every triangle edge.\n- **Island Outlines:** only each island's border, which is where the "
                "seams are.\n- **None:** no lines."},
    {.key = "line_width", .display_name = "Width (px)", .section = "Lines", .type = PT::FLOAT, .min = 0.25, .max = 16,
     .format = "%.2f", .default_num = 1.5, .show_when = "lines!=2", .slider_response = SR::Logarithmic,
     .tooltip = "Line width in pixels, anti-aliased.", .visibility = "Show is not None"},
    {.key = "line_r", .display_name = "Color", .section = "Lines", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "line", .show_when = "lines!=2", .tooltip = "Line color.",
     .visibility = "Show is not None"},
    {.key = "line_g", .display_name = "Color G", .section = "Lines", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "line", .show_when = "lines!=2", .tooltip = "Line color (green).",
     .visibility = "Show is not None"},
    {.key = "line_b", .display_name = "Color B", .section = "Lines", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "line", .show_when = "lines!=2", .tooltip = "Line color (blue).",
     .visibility = "Show is not None"},
    {.key = "fill", .display_name = "Mode", .section = "Fill", .type = PT::ENUM, .min = 0, .max = 3, .default_num = 0,
     .enum_labels = kUvFillLabels,
     .tooltip = "How the islands are filled.\n- **None:** no fill.\n- **Flat:** one color.\n- **Per Island:** a "
                "different hue for each island, the same every time the model is drawn.\n- **Per Material:** a "
                "different hue for each material, the same every time the model is drawn."},
    {.key = "fill_r", .display_name = "Fill Color", .section = "Fill", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 77, .color_group = "fill", .show_when = "fill==1", .tooltip = "The fill color.",
     .visibility = "Fill is Flat"},
    {.key = "fill_g", .display_name = "Fill Color G", .section = "Fill", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 163, .color_group = "fill", .show_when = "fill==1", .tooltip = "The fill color (green).",
     .visibility = "Fill is Flat"},
    {.key = "fill_b", .display_name = "Fill Color B", .section = "Fill", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "fill", .show_when = "fill==1", .tooltip = "The fill color (blue).",
     .visibility = "Fill is Flat"},
    {.key = "fill_opacity", .display_name = "Fill Opacity", .section = "Fill", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.35, .show_when = "fill!=0",
     .tooltip = "How strongly the fill covers what is under it.", .visibility = "Fill is not None"},
    {.key = "show_overlaps", .display_name = "Show Overlaps", .section = "Checks", .type = PT::BOOL,
     .default_bool = 0,
     .tooltip = "Tints geometry stacked on other geometry: red where it stacks by accident, amber where a mirrored "
                "half lies on its original."},
    {.key = "show_mirrored", .display_name = "Show Mirrored", .section = "Checks", .type = PT::BOOL,
     .default_bool = 0,
     .tooltip = "Tints violet each island whose UVs are mirrored, so the texture reads backward on it."},
    {.key = "output", .display_name = "Output", .section = "Output", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kUvOutputLabels,
     .tooltip = "What the node publishes.\n- **One Image:** one layout of everything shown.\n- **One per Material:** a "
                "batch with one layout per shown material, each named after its material, so a painted batch fills "
                "the matching materials in 3D Render. A batch on Background pairs with the materials by name, then "
                "in order."},
};

// ---- UV_GRID (123) -----------------------------------------------------------------------------

constexpr const char* kUvGridFormatLabels[] = {"RGBA", "Grayscale"};
constexpr const char* kUvGridStyleLabels[] = {"Colors", "Checker"};
constexpr const char* kColorLayoutLabels[] = {"Strided", "Ordered", "Smooth"};
constexpr const char* kUvLabelsLabels[] = {"Grid", "Coordinates", "None"};
constexpr const char* kCountRowsLabels[] = {"Top", "Bottom"};
constexpr const char* kArrowsLabels[] = {"Up", "Up and Right", "None"};
constexpr std::string_view kColorsNote = "Style is Colors";
constexpr std::string_view kStridedNote = "Style is Colors, Strided or Ordered";

constexpr ParamSpec kUvGridRows[] = {
    {.key = "width", .display_name = "Width (px)", .section = "Output", .type = PT::INT, .min = 16, .max = 16384,
     .format = "%d", .default_num = 2048, .slider_response = SR::Logarithmic, .size_axis = 1,
     .tooltip = "Width of the grid texture in pixels."},
    {.key = "height", .display_name = "Height (px)", .section = "Output", .type = PT::INT, .min = 16, .max = 16384,
     .format = "%d", .default_num = 2048, .slider_response = SR::Logarithmic, .size_axis = 2,
     .tooltip = "Height of the grid texture in pixels."},
    {.key = "output_format", .display_name = "Color Mode", .section = "Output", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kUvGridFormatLabels,
     .tooltip = "Color mode of the texture.\n- **RGBA:** colored cells.\n- **Grayscale:** one channel; always drawn "
                "in the Checker style."},
    {.key = "columns", .display_name = "Columns", .section = "Grid", .type = PT::INT, .min = 1, .max = 24,
     .format = "%d", .default_num = 8, .tooltip = "Number of cell columns, numbered from 1."},
    {.key = "rows", .display_name = "Rows", .section = "Grid", .type = PT::INT, .min = 1, .max = 24, .format = "%d",
     .default_num = 8, .tooltip = "Number of cell rows, lettered A to X."},
    {.key = "style", .display_name = "Style", .section = "Grid", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kUvGridStyleLabels, .show_when = "output_format==0",
     .tooltip = "How the cells are filled.\n- **Colors:** colors taken from the gradient below.\n- **Checker:** "
                "alternating light and dark cells.",
     .visibility = "Color Mode is RGBA"},
    {.key = "stop_count", .display_name = "Stop Count", .section = "Gradient", .type = PT::INT, .min = 2, .max = 8,
     .format = "%d", .default_num = 5, .show_when = "style==0",
     .tooltip = "Number of stops; additional s2..sN are injected dynamically.", .visibility = kColorsNote},
    {.key = "s0_pos", .display_name = "Stop 0 Position", .section = "Gradient", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0, .show_when = "style==0", .tooltip = "Position of the first gradient stop.",
     .visibility = kColorsNote},
    {.key = "s0_r", .display_name = "Stop 0 R", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 213, .color_group = "s0", .show_when = "style==0", .tooltip = "Color of the first stop (red).",
     .visibility = kColorsNote},
    {.key = "s0_g", .display_name = "Stop 0 G", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 62, .color_group = "s0", .show_when = "style==0", .tooltip = "Color of the first stop (green).",
     .visibility = kColorsNote},
    {.key = "s0_b", .display_name = "Stop 0 B", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 79, .color_group = "s0", .show_when = "style==0", .tooltip = "Color of the first stop (blue).",
     .visibility = kColorsNote},
    {.key = "s0_a", .display_name = "Stop 0 A", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "s0", .show_when = "style==0",
     .tooltip = "Opacity of the first stop; the grid ignores it.", .visibility = kColorsNote},
    {.key = "s1_pos", .display_name = "Stop 1 Position", .section = "Gradient", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.25, .show_when = "style==0",
     .tooltip = "Position of the second gradient stop.", .visibility = kColorsNote},
    {.key = "s1_r", .display_name = "Stop 1 R", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 252, .color_group = "s1", .show_when = "style==0", .tooltip = "Color of the second stop (red).",
     .visibility = kColorsNote},
    {.key = "s1_g", .display_name = "Stop 1 G", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 141, .color_group = "s1", .show_when = "style==0",
     .tooltip = "Color of the second stop (green).", .visibility = kColorsNote},
    {.key = "s1_b", .display_name = "Stop 1 B", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 89, .color_group = "s1", .show_when = "style==0", .tooltip = "Color of the second stop (blue).",
     .visibility = kColorsNote},
    {.key = "s1_a", .display_name = "Stop 1 A", .section = "Gradient", .type = PT::COLOR_F, .min = 0, .max = 255,
     .default_num = 255, .color_group = "s1", .show_when = "style==0",
     .tooltip = "Opacity of the second stop; the grid ignores it.", .visibility = kColorsNote},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Gradient", .type = PT::ENUM, .min = 0,
     .max = 6, .default_num = 0, .enum_labels = kGradientInterpolationLabels, .show_when = "style==0",
     .tooltip = "Color space the gradient is blended in between stops. **Constant** holds each stop's color up to the "
                "next stop.",
     .visibility = kColorsNote},
    {.key = "smoothness", .display_name = "Smoothness", .section = "Gradient", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0, .show_when = "style==0", .default_policy = 1,
     .tooltip = "Eases the blend around each stop. **0** blends evenly.", .visibility = kColorsNote},
    {.key = "hue_path", .display_name = "Hue Path", .section = "Gradient", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kHuePathLabels, .show_when = "interpolation in [3, 4]", .default_policy = 1,
     .tooltip = "Which way round the color wheel the hue travels between stops.",
     .visibility = "Style is Colors, HSV / OKLCh interpolation only"},
    {.key = "color_layout", .display_name = "Color Layout", .section = "Grid", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 2, .enum_labels = kColorLayoutLabels, .show_when = "style==0",
     .tooltip = "How gradient colors are spread over the cells.\n- **Strided:** neighboring cells differ strongly.\n- "
                "**Ordered:** the colors in order, cell by cell.\n- **Smooth:** each column takes its own color along "
                "the gradient.",
     .visibility = kColorsNote},
    {.key = "steps", .display_name = "Steps", .section = "Grid", .type = PT::INT, .min = 2, .max = 12, .format = "%d",
     .default_num = 8, .show_when = "color_layout in [0, 1]",
     .tooltip = "Number of distinct colors. It moves to the nearest one that divides both Columns and Rows, so the "
                "colors continue across the texture's edges.",
     .visibility = kStridedNote},
    {.key = "add_grays", .display_name = "Add Grays", .section = "Grid", .type = PT::BOOL, .default_bool = 0,
     .show_when = "color_layout in [0, 1]", .tooltip = "Adds a dark, a mid and a light gray to the colors.",
     .visibility = kStridedNote},
    {.key = "subdivisions", .display_name = "Subdivisions", .section = "Grid", .type = PT::INT, .min = 1, .max = 16,
     .format = "%d", .default_num = 4, .tooltip = "Number of parts each cell is divided into by thin lines."},
    {.key = "line_width", .display_name = "Line Width (px)", .section = "Grid", .type = PT::FLOAT, .min = 0.5,
     .max = 8, .format = "%.1f", .default_num = 1, .show_when = "subdivisions!=1",
     .tooltip = "Width of the subdivision lines in pixels.", .visibility = "Subdivisions is 2 or more"},
    {.key = "labels", .display_name = "Labels", .section = "Marks", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kUvLabelsLabels,
     .tooltip = "What each cell is labeled with.\n- **Grid:** the row letter then the column number from 1.\n- "
                "**Coordinates:** column,row from 0.\n- **None:** no labels."},
    {.key = "count_rows_from", .display_name = "Count Rows From", .section = "Marks", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kCountRowsLabels, .show_when = "labels!=2",
     .tooltip = "Which row is named first: **Top** names the top row A (or 0), **Bottom** the bottom row. Moves only "
                "the names, never a pixel.",
     .visibility = "Labels is not None"},
    {.key = "arrows", .display_name = "Arrows", .section = "Marks", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kArrowsLabels,
     .tooltip = "Arrows drawn in each cell, which reveal flipped or rotated islands."},
    {.key = "mark_size", .display_name = "Mark Size", .section = "Marks", .type = PT::FLOAT, .min = 0.1, .max = 0.5,
     .format = "%.2f", .default_num = 0.2,
     .tooltip = "Label height as a share of the cell's shorter side. Reduced where a label would not fit its cell.",
     .visibility = "Labels or Arrows is not None"},
};

// ---- WHITE_BALANCE (124) -----------------------------------------------------------------------

constexpr ParamSpec kWhiteBalanceRows[] = {
    edit_map_row("Color", kEditMapTip, 0, 0),
    {.key = "temperature", .display_name = "Temperature", .section = "Color", .type = PT::FLOAT, .min = -100,
     .max = 100, .format = "%.0f", .default_num = 0,
     .tooltip = "Warms (+) or cools (-) the image. **0** leaves it unchanged. **Pick Neutral** sets it from a color "
                "that should be gray."},
    {.key = "tint", .display_name = "Tint", .section = "Color", .type = PT::FLOAT, .min = -100, .max = 100,
     .format = "%.0f", .default_num = 0,
     .tooltip = "Shifts the image toward magenta (+) or green (-). **0** leaves it unchanged."},
    {.key = "clamp_output", .display_name = "Clamp Output", .section = "Color", .type = PT::BOOL, .default_bool = 1,
     .tooltip = "Keep the result at or below white. Off keeps values above 1 in 32-bit (Float) Mode."},
    mask_source_row(),
    mask_fit_row(),
};

// ---- AUTO_ADJUST (125) -------------------------------------------------------------------------

constexpr const char* kAutoMethodLabels[] = {"Contrast", "Contrast and Color", "White Balance",
                                             "White Balance and Contrast"};

constexpr ParamSpec kAutoAdjustRows[] = {
    edit_map_row("Adjust", kEditMapTip, 0, 0),
    {.key = "method", .display_name = "Method", .section = "Adjust", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kAutoMethodLabels,
     .tooltip = "What to correct. **Contrast** stretches tone and never shifts color; **Contrast and Color** also "
                "removes a cast; **White Balance** only removes a cast; **White Balance and Contrast** does both, one "
                "after the other."},
    {.key = "clip", .display_name = "Clip", .section = "Adjust", .type = PT::FLOAT, .min = 0, .max = 5,
     .format = "%.2f%%", .default_num = 0.1, .show_when = "method!=2",
     .tooltip = "How much of the darkest and lightest pixels to ignore, so a few stray pixels cannot set the range.",
     .visibility = "Method is not White Balance"},
    {.key = "amount", .display_name = "Amount", .section = "Adjust", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 100, .tooltip = "How much of the correction to apply."},
    mask_source_row(),
    mask_fit_row(),
};

// ---- SLOPE_BLUR (126) --------------------------------------------------------------------------

constexpr const char* kSlopeModeLabels[] = {"Blur", "Min", "Max"};
constexpr const char* kSlopeDirectionLabels[] = {"Downhill", "Uphill", "Along Contours", "Flow Map"};

constexpr ParamSpec kSlopeBlurRows[] = {
    {.key = "mode", .display_name = "Mode", .section = "Slope Blur", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kSlopeModeLabels,
     .tooltip = "- **Blur:** averages along the path, smearing the picture along the slope.\n- **Min:** keeps the "
                "darkest value met, so bright areas are eaten from the slope side.\n- **Max:** keeps the brightest "
                "value met, so bright areas grow along the slope."},
    {.key = "direction", .display_name = "Direction", .section = "Slope Blur", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kSlopeDirectionLabels,
     .tooltip = "Which way the picture moves.\n- **Downhill:** runs down the slope.\n- **Uphill:** climbs the "
                "slope.\n- **Along Contours:** moves across the slope, counterclockwise around high ground.\n- **Flow "
                "Map:** the Slope input is a normal or flow map. Its red and green set the direction, and how far they "
                "are from gray sets how far it flows; gray stays still."},
    {.key = "normal_format", .display_name = "Normal Format", .section = "Slope Blur", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kGlDxLabels, .show_when = "direction==3",
     .tooltip = "How the flow map was saved. **OpenGL** has green pointing up, **DirectX** down.",
     .visibility = "Flow Map only"},
    {.key = "gravity", .display_name = "Gravity", .section = "Slope Blur", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0, .show_when = "direction in [0, 3]",
     .tooltip = "Pulls every path toward Gravity Angle. **0** follows the slope alone. From **0.25** up every path "
                "runs the full Distance, and bumps bend it less as Gravity rises; **1** runs straight toward the "
                "angle, for clean drips.",
     .visibility = "Downhill and Flow Map only"},
    {.key = "gravity_angle", .display_name = "Gravity Angle", .section = "Slope Blur", .type = PT::FLOAT, .min = 0,
     .max = 360, .format = "%.0f", .default_num = 90, .show_when = "direction in [0, 3]",
     .tooltip = "Which way Gravity pulls, in degrees. **0** = right, **90** = down.",
     .visibility = "Downhill and Flow Map only"},
    {.key = "distance", .display_name = "Distance", .section = "Slope Blur", .type = PT::PIXELS_FLOAT, .min = 0,
     .max = 512, .format = "%.1f", .pct_min = 0, .pct_max = 25, .default_num = 32, .slider_response = SR::Power2,
     .tooltip = "How far the smear reaches. It reaches the full Distance where the slope map climbs its full range "
                "within that distance, and less on gentler ground; with Gravity, everywhere the slope does not push "
                "back. **0** returns the input. Long distances soften slightly across the path."},
    {.key = "fade", .display_name = "Fade", .section = "Slope Blur", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0,
     .tooltip = "Tapers the trail. At **1** the far end of the path counts for nothing, so leaks and drips end "
                "softly."},
    {.key = "slope_softness", .display_name = "Slope Softness", .section = "Slope Blur", .type = PT::PIXELS_FLOAT,
     .min = 0, .max = 64, .format = "%.1f", .pct_min = 0, .pct_max = 3, .default_num = 0,
     .show_when = "direction!=3",
     .tooltip = "Smooths the slope map before its direction is read, so the smear does not tear.",
     .visibility = "All but Flow Map"},
    {.key = "edge_mode", .display_name = "Edge Mode", .section = "Slope Blur", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kRepeatClampOpenLabels,
     .tooltip = "What lies past the border.\n- **Repeat:** wraps the picture and the slope, so a tiling texture stays "
                "tiling.\n- **Clamp:** repeats the edge pixel.\n- **Open:** a path stops at the border."},
    {.key = "blur_alpha", .display_name = "Blur Alpha", .section = "Slope Blur", .type = PT::BOOL, .default_bool = 0,
     .tooltip = "Also smear the alpha. Off keeps the picture's alpha."},
    mask_source_row(),
    mask_fit_row(),
};

// ---- DRIPS (127) -------------------------------------------------------------------------------

constexpr const char* kDropFromLabels[] = {"Auto", "Alpha", "Brightness"};

constexpr ParamSpec kDripsRows[] = {
    {.key = "drop_from", .display_name = "Drop From", .section = "Drops", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kDropFromLabels,
     .tooltip = "What makes a drop. **Auto** uses alpha when the picture has transparency, else brightness."},
    {.key = "threshold", .display_name = "Threshold", .section = "Drops", .type = PT::FLOAT, .min = 0.01, .max = 1,
     .format = "%.2f", .default_num = 0.2,
     .tooltip = "Values at or above this are part of a drop. Touching pixels make one drop."},
    {.key = "min_size", .display_name = "Min Size", .section = "Drops", .type = PT::PIXELS_FLOAT, .min = 0, .max = 64,
     .format = "%.1f", .pct_min = 0, .pct_max = 3, .default_num = 0,
     .tooltip = "Drops smaller than this across stay put. **0** lets every drop drip."},
    {.key = "running", .display_name = "Amount", .section = "Drops", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 3,
     .tooltip = "How many drops drip, as a share of those at least Min Size across, bigger drops first. **0** drips "
                "nothing, **100** all of them."},
    {.key = "run_in", .display_name = "From Edge", .section = "Drops", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 0,
     .tooltip = "The share of the dripping trails that come in from outside the picture."},
    {.key = "direction", .display_name = "Direction", .section = "Path", .type = PT::FLOAT, .min = 0, .max = 360,
     .format = "%.0f", .default_num = 90, .tooltip = "Which way the drops run, in degrees. **0** = right, **90** = down."},
    {.key = "gravity", .display_name = "Gravity", .section = "Path", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.5,
     .tooltip = "Blends running straight toward Direction with following the slope. **1** ignores the slope; **0** "
                "follows it alone, every way downhill.",
     .visibility = "Slope connected"},
    {.key = "length", .display_name = "Length", .section = "Path", .type = PT::PIXELS_FLOAT, .min = 0, .max = 16384,
     .format = "%.0f", .pct_min = 0, .pct_max = 200, .default_unit = 1, .default_num = 125,
     .slider_response = SR::Power2, .tooltip = "How far the longest trails run."},
    {.key = "length_variation", .display_name = "Length Variation", .section = "Path", .type = PT::FLOAT, .min = 0,
     .max = 100, .format = "%.0f%%", .default_num = 40,
     .tooltip = "How much trail lengths differ. At **40** each runs 60 to 100 percent of Length."},
    {.key = "wander", .display_name = "Wander", .section = "Path", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 10, .tooltip = "A slow sideways drift under the kinks."},
    {.key = "kinks", .display_name = "Kinks", .section = "Path", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 50, .tooltip = "How sharply the path jogs where the drop sticks on the glass."},
    {.key = "forks", .display_name = "Forks", .section = "Path", .type = PT::FLOAT, .min = 0, .max = 2,
     .format = "%.2f", .default_num = 0,
     .tooltip = "How often a trail splits, per 100 px of trail. Up to 3 forks per trail."},
    {.key = "trail_width", .display_name = "Trail Width", .section = "Trail", .type = PT::FLOAT, .min = 1, .max = 100,
     .format = "%.0f%%", .default_num = 40, .tooltip = "The trail's width as a share of its drop's width."},
    {.key = "beads", .display_name = "Beads", .section = "Trail", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 50,
     .tooltip = "How much the trail swells where the drop sticks, and thins between."},
    {.key = "taper", .display_name = "Taper", .section = "Trail", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 80,
     .tooltip = "Fades each trail in from its start. **100** starts from nothing."},
    {.key = "trail_opacity", .display_name = "Trail Opacity", .section = "Trail", .type = PT::FLOAT, .min = 0,
     .max = 100, .format = "%.0f%%", .default_num = 80,
     .tooltip = "How bright the trail is against its drop. Wider spots are brighter."},
    {.key = "variation", .display_name = "Variation", .section = "Trail", .type = PT::FLOAT, .min = 0, .max = 100,
     .format = "%.0f%%", .default_num = 40,
     .tooltip = "How much the brightness changes along a trail and from trail to trail."},
    {.key = "drop_at_end", .display_name = "Drop at End", .section = "Trail", .type = PT::BOOL, .default_bool = 1,
     .tooltip = "Each running drop ends its trail as a teardrop. Off leaves every drop where it was."},
    {.key = "edge_mode", .display_name = "Edge Mode", .type = PT::ENUM, .min = 0, .max = 1, .default_num = 0,
     .enum_labels = kOpenRepeatLabels,
     .tooltip = "What happens at the picture's edge.\n- **Open:** a trail stops at the edge.\n- **Repeat:** it wraps "
                "around, for tiling textures."},
    {.key = "seed", .display_name = "Seed", .type = PT::SEED, .min = -1, .max = 2147483647, .format = "%d",
     .default_num = -1, .seed_role = ParamSeedRole::RANDOMIZE,
     .tooltip = "Picks each drop's length, kinks, beads and forks. **-1** gives each node its own."},
    mask_source_row(),
    mask_fit_row(),
};

// ---- MODEL_TEXTURES (128) ----------------------------------------------------------------------

constexpr ParamSpec kModelTexturesRows[] = {
    {.key = "file_path", .display_name = "File", .section = "Model", .type = PT::STRING, .default_str = "",
     .string_role = ParamStringRole::FILE_OPEN,
     .tooltip = "A glTF 2.0 model (`.gltf` or `.glb`), an OBJ (`.obj`) or an FBX (`.fbx`). Its materials' own "
                "textures are read as texture sets, with the material's factors applied. An OBJ's come from its "
                "`.mtl` file."},
    {.key = "watch_file", .display_name = "Watch File", .section = "Model", .type = PT::BOOL, .default_bool = 0,
     .tooltip = "Reload when the model file, an OBJ's .mtl or a texture it reads changes on disk (polls once per "
                "second)."},
    {.key = "material", .display_name = "Material", .section = "Model", .type = PT::STRING, .default_str = "",
     .tooltip = "Which material to read.\n- **All materials:** a library with one set per material, named by the "
                "material, which 3D Render's Assign by Material matches by name.\n- **A material:** that material "
                "alone, as one set."},
    {.key = "fit_maps_to", .display_name = "Fit Maps To", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 2, .enum_labels = kFitMapsToLabels,
     .tooltip = "What to do when a material's maps are not all the same size.\n- **Off:** a size mismatch fails that "
                "material.\n- **Base Color:** resample every map to Base Color's size.\n- **Largest:** resample every "
                "map to the largest one.\n- **Smallest:** resample every map to the smallest one."},
    {.key = "fit_filter", .display_name = "Fit Filter", .section = "Maps", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 1, .enum_labels = kResampleLabels, .show_when = "fit_maps_to!=0",
     .tooltip = "Resampling filter used by Fit Maps To. Bilinear and Lanczos smooth a map as it shrinks; Nearest "
                "never filters.\n\nNormal uses Bilinear when Lanczos is chosen, because Lanczos ringing distorts a "
                "surface map.",
     .visibility = "When Fit Maps To is not Off"},
    {.key = "normal_convention", .display_name = "Normal Convention", .section = "Maps", .type = PT::ENUM, .min = 0,
     .max = 2, .default_num = 0, .enum_labels = kAutoGlDxYLabels,
     .tooltip = "Green-channel orientation of an OBJ or FBX model's Normal maps. glTF models are always OpenGL.\n- "
                "**Auto:** a hint in the file name such as `_dx` or `_gl`, else OpenGL.\n- **OpenGL (Y+ up):** most "
                "downloadable assets.\n- **DirectX (Y+ down):** the other common convention.",
     .visibility = "When File is an OBJ or FBX model"},
};

// ---- ISLAND_MAPS (129) -------------------------------------------------------------------------

constexpr const char* kIslandsFromLabels[] = {"Auto", "Alpha", "Bright Areas", "Dark Areas", "Color Regions"};

constexpr ParamSpec kIslandMapsRows[] = {
    {.key = "islands_from", .display_name = "Islands From", .section = "Islands", .type = PT::ENUM, .min = 0,
     .max = 4, .default_num = 0, .enum_labels = kIslandsFromLabels,
     .tooltip = "What makes an island.\n- **Auto:** alpha when the image has transparency, else its flat colors when "
                "it is an ID map, else its bright areas (a photo too).\n- **Alpha:** pixels at half opacity or "
                "more.\n- **Bright Areas / Dark Areas:** pixels above or below the threshold.\n- **Color Regions:** one "
                "island per flat color."},
    {.key = "threshold_auto", .display_name = "Auto Threshold", .section = "Islands", .type = PT::BOOL,
     .default_bool = 1, .default_policy = 2,
     .tooltip = "Picks the threshold from the picture, between its dark and light areas. Turn off to set "
                "**Threshold** yourself."},
    {.key = "threshold", .display_name = "Threshold", .section = "Islands", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.5,
     .tooltip = "The brightness that parts islands from gaps under Bright Areas and Dark Areas. **0.5** is half "
                "brightness."},
    {.key = "ignore_smaller", .display_name = "Ignore Smaller Than", .section = "Islands", .type = PT::FLOAT,
     .min = 0, .max = 50, .format = "%.1f%%", .default_num = 10, .default_policy = 2,
     .tooltip = "Islands smaller than this percent of the largest island's size become gaps, so specks drop out. "
                "**0** keeps every island.\n\nDoes not apply to an ID map read by its Color Regions: every region is "
                "kept."},
    {.key = "separate_auto", .display_name = "Auto Separate", .section = "Islands", .type = PT::BOOL,
     .default_bool = 1, .default_policy = 2,
     .tooltip = "Picks how much to split touching pieces, from the picture. Turn off to set **Separate** yourself "
                "when pieces stay joined or get cut apart."},
    {.key = "separate", .display_name = "Separate", .section = "Islands", .type = PT::FLOAT, .min = 0, .max = 8,
     .format = "%.1f%%", .default_num = 2.5, .default_policy = 2,
     .tooltip = "Splits pieces that touch through a narrow join, such as stones in a photo. Higher splits wider "
                "joins. Outlines stay as they are. **0** is off."},
    {.key = "fill_gaps", .display_name = "Fill Gaps", .section = "Islands", .type = PT::BOOL, .default_bool = 1,
     .tooltip = "Fills the space between islands from the nearest island on every output. Off leaves it black."},
    {.key = "angle", .display_name = "Angle", .section = "Gradient", .type = PT::FLOAT, .min = 0, .max = 360,
     .format = "%.0f", .default_num = 0,
     .tooltip = "The direction each island's Gradient ramps along, in degrees. **0** = right, **90** = down. Also "
                "picks which end Local UV starts from."},
    {.key = "angle_variation", .display_name = "Angle Variation", .section = "Gradient", .type = PT::FLOAT, .min = 0,
     .max = 180, .format = "%.0f", .default_num = 30,
     .tooltip = "How far each island's direction turns from Angle, in degrees. **0** aligns every ramp; **180** lets "
                "each island point anywhere."},
    {.key = "edge_mode", .display_name = "Edge Mode", .type = PT::ENUM, .min = 0, .max = 1, .default_num = 1,
     .enum_labels = kOpenRepeatLabels,
     .tooltip = "- **Open:** the canvas edge cuts islands.\n- **Repeat:** islands join across the edges, for tiling "
                "textures."},
    {.key = "anti_alias", .display_name = "Anti-aliasing", .type = PT::BOOL, .default_bool = 1,
     .tooltip = "Smooth island edges.\n\nTurn it off for every pixel to hold exactly one island's value, best for "
                "pixel art and exact selections. Position and Local UV keep hard edges either way."},
    {.key = "seed", .display_name = "Seed", .type = PT::SEED, .min = -1, .max = 2147483647, .format = "%d",
     .default_num = -1, .seed_role = ParamSeedRole::RANDOMIZE,
     .tooltip = "Picks every island's random values. **-1** gives each node its own."},
};

// ---- PAINTERLY (130) ---------------------------------------------------------------------------

constexpr const char* kPainterlyMethodLabels[] = {"Strokes", "Classic"};
constexpr const char* kPainterlyDirectionLabels[] = {"Follow Picture", "Follow Map", "Flow Map", "Fixed Angle"};
constexpr const char* kMirrorClampRepeatLabels[] = {"Mirror", "Clamp", "Repeat"};

constexpr ParamSpec kPainterlyRows[] = {
    {.key = "method", .display_name = "Method", .section = "Painterly", .type = PT::ENUM, .min = 0, .max = 1,
     .default_num = 0, .enum_labels = kPainterlyMethodLabels,
     .tooltip = "How the picture is painted.\n- **Strokes:** each pixel takes the calmest part of an oval that turns "
                "with the picture, so strokes follow edges and forms.\n- **Classic:** each pixel takes the calmest of "
                "four squares around it, for flat, blocky patches. At small sizes it flattens noise and keeps edges."},
    {.key = "size", .display_name = "Size", .section = "Painterly", .type = PT::PIXELS_FLOAT, .min = 0, .max = 1024,
     .format = "%.1f", .pct_min = 0, .pct_max = 10, .default_unit = 1, .default_num = 2,
     .tooltip = "How big the strokes are, as a radius. **0** returns the picture. A connected Size map scales it per "
                "pixel: black keeps the picture, white paints at the full Size."},
    {.key = "sharpness", .display_name = "Sharpness", .section = "Painterly", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.75,
     .tooltip = "How crisp the edges between strokes are. **0** blends neighboring strokes softly; **1** keeps only "
                "the calmest part, for hard, flat patches."},
    {.key = "stroke_length", .display_name = "Stroke Length", .section = "Painterly", .type = PT::FLOAT, .min = 0,
     .max = 2, .format = "%.2f", .default_num = 1,
     .tooltip = "How far strokes stretch along what they follow. **0** paints round dabs; **2** paints long, thin "
                "strokes.",
     .visibility = "Grayed under Classic"},
    {.key = "direction", .display_name = "Direction", .section = "Painterly", .type = PT::ENUM, .min = 0, .max = 3,
     .default_num = 0, .enum_labels = kPainterlyDirectionLabels,
     .tooltip = "What the strokes follow.\n- **Follow Picture:** the edges and forms in the picture.\n- **Follow "
                "Map:** the edges and contours of the connected Direction map; a gray noise swirls them.\n- **Flow "
                "Map:** the red and green of the connected Direction map.\n- **Fixed Angle:** every stroke at Angle, "
                "for a hatched look.",
     .visibility = "Grayed under Classic"},
    {.key = "angle", .display_name = "Angle", .section = "Painterly", .type = PT::FLOAT, .min = 0, .max = 360,
     .format = "%.0f", .default_num = 45, .show_when = "direction==3",
     .tooltip = "The way every stroke runs, in degrees. **0** = right, **90** = down. Drag the arrow on the canvas.",
     .visibility = "Fixed Angle only"},
    {.key = "normal_format", .display_name = "Normal Format", .section = "Painterly", .type = PT::ENUM, .min = 0,
     .max = 1, .default_num = 0, .enum_labels = kGlDxLabels, .show_when = "direction==2",
     .tooltip = "How the flow map was saved. **OpenGL** has green pointing up, **DirectX** down.",
     .visibility = "Flow Map only"},
    {.key = "relief", .display_name = "Relief", .section = "Relief", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0,
     .tooltip = "How much the paint stands up from the canvas, lit by the light. **0** is flat paint. The Height "
                "output carries the paint's surface at any Relief."},
    {.key = "bristles", .display_name = "Bristles", .section = "Relief", .type = PT::FLOAT, .min = 0, .max = 1,
     .format = "%.2f", .default_num = 0.5,
     .tooltip = "How deeply the brush hairs groove each stroke, on top of the paint's body. **0** is smooth paint; "
                "**1** is deep grooves.",
     .visibility = "Grayed while Relief is 0 and Height is neither connected nor viewed"},
    {.key = "light_angle", .display_name = "Light Angle", .section = "Relief", .type = PT::FLOAT, .min = 0,
     .max = 360, .format = "%.0f", .default_num = 135,
     .tooltip = "Direction of the light. **0** = right, **90** = up, **135** = top-left. Drag the sun on the canvas.",
     .visibility = "Grayed while Relief is 0 or the input is a texture set"},
    {.key = "light_elevation", .display_name = "Light Elevation", .section = "Relief", .type = PT::FLOAT, .min = 0,
     .max = 90, .format = "%.0f", .default_num = 35,
     .tooltip = "Height of the light above the canvas. **0** = grazing, every bristle catches it; higher lights the "
                "tops of the strokes.",
     .visibility = "Grayed while Relief is 0 or the input is a texture set"},
    {.key = "paint_alpha", .display_name = "Paint Alpha", .section = "Options", .type = PT::BOOL, .default_bool = 0,
     .tooltip = "Also paint the alpha, so a cutout's edge takes the strokes' shape. Off keeps the picture's alpha."},
    {.key = "edge_mode", .display_name = "Edge Mode", .section = "Options", .type = PT::ENUM, .min = 0, .max = 2,
     .default_num = 0, .enum_labels = kMirrorClampRepeatLabels,
     .tooltip = "What the strokes read past the border.\n- **Mirror:** reflects the picture at the border.\n- "
                "**Clamp:** repeats the edge pixel.\n- **Repeat:** wraps to the opposite edge, so a tiling texture "
                "stays tiling."},
    mask_source_row(),
    mask_fit_row(),
};

}  // namespace

ParamSpecSpan param_rows_106_130(std::int32_t type) {
    switch (type) {
        case 106: return ParamSpecSpan(kTagRows);
        case 107: return ParamSpecSpan(kPixelArtRows);
        case 108: return ParamSpecSpan(kBevelRows);
        case 109: return ParamSpecSpan(kNormalLayerRows);
        case 110: return ParamSpecSpan(kHeightLayerRows);
        case 111: return ParamSpecSpan(kTextureSetRows);
        case 112: return ParamSpecSpan(kSplitTextureSetRows);
        case 113: return ParamSpecSpan(kTextureLayerRows);
        case 114: return ParamSpecSpan(kTextureSetFolderRows);
        case 115: return ParamSpecSpan(kExportTextureSetRows);
        case 116: return ParamSpecSpan(kAmbientOcclusionRows);
        case 117: return ParamSpecSpan(kCurvatureRows);
        case 118: return ParamSpecSpan(kNormalToHeightRows);
        case 119: return ParamSpecSpan(kExportDataRows);
        case 120: return ParamSpecSpan(kPathWarpRows);
        case 121: return ParamSpecSpan(kTrimSheetRows);
        case 122: return ParamSpecSpan(kUvLayoutRows);
        case 123: return ParamSpecSpan(kUvGridRows);
        case 124: return ParamSpecSpan(kWhiteBalanceRows);
        case 125: return ParamSpecSpan(kAutoAdjustRows);
        case 126: return ParamSpecSpan(kSlopeBlurRows);
        case 127: return ParamSpecSpan(kDripsRows);
        case 128: return ParamSpecSpan(kModelTexturesRows);
        case 129: return ParamSpecSpan(kIslandMapsRows);
        case 130: return ParamSpecSpan(kPainterlyRows);
        default: return {};
    }
}

}  // namespace quorlane::params
