#include "core/params/ParamRowGroups.h"

#include "core/params/CommonParamRows.h"

// Parameter rows of node types 25 (SHARPEN) to 50 (ROTO).

namespace quorlane::params {
namespace {

constexpr auto kInt = ParamType::INT;
constexpr auto kFloat = ParamType::FLOAT;
constexpr auto kBool = ParamType::BOOL;
constexpr auto kEnum = ParamType::ENUM;
constexpr auto kColorF = ParamType::COLOR_F;
constexpr auto kPixelsInt = ParamType::PIXELS_INT;
constexpr auto kPixelsFloat = ParamType::PIXELS_FLOAT;
constexpr auto kSeed = ParamType::SEED;
constexpr auto kJson = ParamType::JSON;

constexpr auto kLog = SliderResponse::Logarithmic;
constexpr auto kPow2 = SliderResponse::Power2;

constexpr std::int32_t kSeedMax = 2147483647;

// Visibility notes of a generator drawn over a connected background.
constexpr std::string_view kBackgroundNote = "Background connected";
constexpr std::string_view kCompositeNote = "Composite, Background connected";

constexpr std::string_view kInterpolationTip =
    "Color space used to blend between gradient stops.\n- **RGB:** blends the stored sRGB values.\n- **Linear "
    "sRGB:** blends in linear light, with brighter midpoints.\n- **OKLab:** even steps in perceived lightness.\n- "
    "**OKLCh:** perceptual, around the hue wheel (Hue Path).\n- **HSV:** around the hue wheel (Hue Path).\n- "
    "**Kubelka-Munk:** mixes like paint pigments.\n- **Constant:** no blend; each stop holds until the next.";
constexpr std::string_view kSmoothnessTip =
    "Rounds the corners at the stops. 0% is the straight blend; 100% is a smooth curve through every stop color that "
    "never overshoots them.";
constexpr std::string_view kHuePathTip =
    "Direction taken around the hue wheel between stops.\n- **Shorter:** pick the shorter arc (default).\n- "
    "**Longer:** pick the longer arc; useful for two-stop rainbows.\n- **Increasing:** hue value monotonically "
    "increases.\n- **Decreasing:** hue value monotonically decreases.";

// ---------------------------------------------------------------------------------------------------------------
// SHARPEN (25)

constexpr const char* kSharpenModeLabels[] = {"Unsharp Mask", "Detail Enhance"};

constexpr ParamSpec kSharpenRows[] = {
    {.key = "mode", .display_name = "Mode", .section = "Filter", .type = kEnum, .max = 1,
     .enum_labels = kSharpenModeLabels,
     .tooltip = "- **Unsharp Mask:** classic sharpening with amount, radius and threshold.\n- **Detail Enhance:** "
                "edge-preserving detail boost for color images."},
    {.key = "amount", .display_name = "Amount", .section = "Filter", .type = kFloat, .max = 5, .format = "%.2f",
     .default_num = 1.5, .show_when = "mode==0",
     .tooltip = "Strength of the sharpening. **0 = no effect.**", .visibility = "Unsharp Mask mode only"},
    {.key = "radius", .display_name = "Radius", .section = "Filter", .type = kPixelsFloat, .min = 0.1, .max = 25,
     .format = "%.1f", .default_num = 1.0, .show_when = "mode==0", .slider_response = kPow2,
     .tooltip = "Size of the edges that get sharpened. Small values bring out fine detail, large values add "
                "broad contrast.",
     .visibility = "Unsharp Mask mode only"},
    {.key = "threshold", .display_name = "Threshold", .section = "Filter", .type = kInt, .max = 255, .format = "%d",
     .show_when = "mode==0",
     .tooltip = "Minimum difference from the blurred image before a pixel is sharpened. Raise it to leave smooth "
                "areas and noise alone.",
     .visibility = "Unsharp Mask mode only"},
    {.key = "sharpen_alpha", .display_name = "Sharpen Alpha", .section = "Filter", .type = kBool,
     .tooltip = "Also sharpen the alpha channel. Off keeps transparency edges as they are."},
    {.key = "de_sigma_s", .display_name = "Sigma S", .section = "Filter", .type = kFloat, .min = 1, .max = 200,
     .format = "%.0f", .default_num = 10, .show_when = "mode!=0", .slider_response = kPow2,
     .tooltip = "Spatial extent of the detail enhancement. Higher = larger structures are boosted.",
     .visibility = "Detail Enhance mode only"},
    {.key = "de_sigma_r", .display_name = "Sigma R", .section = "Filter", .type = kFloat, .min = 0.01, .max = 1,
     .format = "%.2f", .default_num = 0.15, .show_when = "mode!=0", .slider_response = kPow2,
     .tooltip = "How different colors may be and still count as one region. Lower keeps edges crisper.",
     .visibility = "Detail Enhance mode only"},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// GLOW (26)

constexpr const char* kGlowBlendLabels[] = {"Add", "Screen", "Soft Light"};
constexpr const char* kGlowQualityLabels[] = {"Fast (1 pass)", "Medium (3 passes)", "High (6 passes)"};
constexpr const char* kGlowMeasureLabels[] = {"Luminance", "Brightest Channel"};

constexpr ParamSpec kGlowRows[] = {
    {.key = "threshold", .display_name = "Threshold", .section = "Filter", .type = kFloat, .max = 1,
     .format = "%.2f", .default_num = 0.4, .range = ParamRange::SceneReferred, .sample_descriptor = {1, 1, 0, 1, 0},
     .tooltip = "Brightness a pixel's brightest channel must exceed to glow. **0 = all pixels glow, 1 = nothing "
                "glows.**"},
    {.key = "radius", .display_name = "Radius", .section = "Filter", .type = kPixelsFloat, .min = 1, .max = 300,
     .format = "%.1f", .default_num = 10, .slider_response = kPow2,
     .tooltip = "How far the glow spreads from the bright areas."},
    {.key = "intensity", .display_name = "Intensity", .section = "Filter", .type = kFloat, .max = 5,
     .format = "%.2f", .default_num = 1,
     .tooltip = "Strength of the glow added back onto the image."},
    color_f("tint_r", "Tint R", "Color", "tint", 255,
              "Color tint applied to the glow. **White = natural glow color.** Set to a color for stylized effects "
              "(magic, neon)."),
    color_f("tint_g", "Tint G", "Color", "tint", 255, "Glow tint (green)."),
    color_f("tint_b", "Tint B", "Color", "tint", 255, "Glow tint (blue)."),
    {.key = "blend_mode", .display_name = "Blend Mode", .section = "Blend", .type = kEnum, .max = 2,
     .enum_labels = kGlowBlendLabels,
     .tooltip = "How the glow is combined with the image.\n- **Add:** brightens and can clip.\n- **Screen:** "
                "brightens without clipping.\n- **Soft Light:** subtle."},
    {.key = "quality", .display_name = "Quality", .section = "Blend", .type = kEnum, .max = 2, .default_num = 1,
     .enum_labels = kGlowQualityLabels,
     .tooltip = "Number of blur passes that build the glow. More passes give a smoother, wider falloff."},
    {.key = "preserve_brightness", .display_name = "Preserve Brightness", .section = "Options", .type = kBool,
     .default_bool = 1,
     .tooltip = "Keep the glow as bright as its source pixels, however thin the shape or large the radius. Off "
                "gives a physical bloom that dims as it spreads."},
    {.key = "over_transparency", .display_name = "Glow Over Transparency", .section = "Options", .type = kBool,
     .default_bool = 1,
     .tooltip = "Let the glow spill onto transparent areas. Off keeps the input's transparency exactly. Soft Light "
                "never lights empty areas."},
    {.key = "expand_canvas", .display_name = "Expand Canvas", .section = "Options", .type = kBool,
     .default_bool = 1, .show_when = "over_transparency==1",
     .tooltip = "Grow the output so the glow is not clipped at the edges.",
     .visibility = "Glow Over Transparency on, Add or Screen blend"},
    {.key = "threshold_measure", .display_name = "Threshold Measure", .section = "Options", .type = kEnum,
     .max = 1, .default_num = 1, .enum_labels = kGlowMeasureLabels,
     .tooltip = "What Threshold is compared against: the pixel's luminance or its brightest channel.",
     .visibility = "internal"},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// COLOR_BALANCE (27)

constexpr const char* kToneZoneLabels[] = {"Shadows", "Midtones", "Highlights"};

constexpr ParamSpec balance_row(std::string_view key, std::string_view label, int zone, std::string_view tip) {
    return {.key = key, .display_name = label, .section = "Color", .type = kFloat, .min = -100, .max = 100,
            .format = "%.0f",
            .show_when = zone == 0 ? "zone==0" : (zone == 1 ? "zone==1" : "zone==2"), .tooltip = tip};
}

constexpr ParamSpec kColorBalanceRows[] = {
    edit_map_row("Color"),
    {.key = "zone", .display_name = "Tones", .section = "Color", .type = kEnum, .max = 2, .default_num = 1,
     .enum_labels = kToneZoneLabels,
     .tooltip = "Select tonal range to adjust:\n- **Shadows:** dark areas.\n- **Midtones:** mid-brightness "
                "areas.\n- **Highlights:** bright areas."},
    balance_row("s_cr", "Shadows Cyan - Red", 0, "Shadows: cyan/red bias."),
    balance_row("s_mg", "Shadows Magenta - Green", 0, "Shadows: magenta/green bias."),
    balance_row("s_yb", "Shadows Yellow - Blue", 0, "Shadows: yellow/blue bias."),
    balance_row("m_cr", "Midtones Cyan - Red", 1, "Midtones: cyan/red bias."),
    balance_row("m_mg", "Midtones Magenta - Green", 1, "Midtones: magenta/green bias."),
    balance_row("m_yb", "Midtones Yellow - Blue", 1, "Midtones: yellow/blue bias."),
    balance_row("h_cr", "Highlights Cyan - Red", 2, "Highlights: cyan/red bias."),
    balance_row("h_mg", "Highlights Magenta - Green", 2, "Highlights: magenta/green bias."),
    balance_row("h_yb", "Highlights Yellow - Blue", 2, "Highlights: yellow/blue bias."),
    {.key = "preserve_lum", .display_name = "Preserve Luminance", .section = "Color", .type = kBool,
     .default_bool = 1,
     .tooltip = "Restore original luminance after color shifts.\n\nKeeps the image from getting brighter or "
                "darker."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// GRADIENT_MAP (28)

constexpr const char* kMapSourceLabels[] = {"Luminance", "Red", "Green", "Blue",
                                            "Alpha",     "Lightness", "Hue", "Saturation"};
constexpr const char* kMapAlphaLabels[] = {"Preserve", "Multiply", "Replace"};
constexpr const char* kMapWrapLabels[] = {"Clamp", "Repeat", "Mirror", "Loop"};

constexpr ParamSpec kGradientMapRows[] = {
    edit_map_row("Input"),
    {.key = "stop_count", .display_name = "Stop Count", .section = "Gradient", .type = kInt, .min = 2, .max = 8,
     .format = "%d", .default_num = 2,
     .tooltip = "Number of color stops in the gradient. Additional stops s2..sN are injected dynamically."},
    {.key = "s0_pos", .display_name = "Stop 0 Position", .section = "Gradient", .type = kFloat, .max = 1,
     .format = "%.2f", .tooltip = "Stop 0 normalized position."},
    color_f("s0_r", "Stop 0 R", "Gradient", "s0", 0, "Stop 0 color (red)."),
    color_f("s0_g", "Stop 0 G", "Gradient", "s0", 0, "Stop 0 color (green)."),
    color_f("s0_b", "Stop 0 B", "Gradient", "s0", 0, "Stop 0 color (blue)."),
    color_f("s0_a", "Stop 0 A", "Gradient", "s0", 255, "Stop 0 color (alpha)."),
    {.key = "s1_pos", .display_name = "Stop 1 Position", .section = "Gradient", .type = kFloat, .max = 1,
     .format = "%.2f", .default_num = 1, .tooltip = "Stop 1 normalized position."},
    color_f("s1_r", "Stop 1 R", "Gradient", "s1", 255, "Stop 1 color (red)."),
    color_f("s1_g", "Stop 1 G", "Gradient", "s1", 255, "Stop 1 color (green)."),
    color_f("s1_b", "Stop 1 B", "Gradient", "s1", 255, "Stop 1 color (blue)."),
    color_f("s1_a", "Stop 1 A", "Gradient", "s1", 255, "Stop 1 color (alpha)."),
    {.key = "source_channel", .display_name = "Source", .section = "Input", .type = kEnum, .max = 7,
     .enum_labels = kMapSourceLabels,
     .tooltip = "Which value of each pixel picks its place on the gradient."},
    {.key = "keep_lightness", .display_name = "Keep Lightness", .section = "Output", .type = kBool,
     .default_policy = 1,
     .tooltip = "Keep each pixel's original lightness and take only the color from the gradient."},
    {.key = "alpha_mode", .display_name = "Alpha", .section = "Output", .type = kEnum, .max = 2, .default_num = 1,
     .enum_labels = kMapAlphaLabels, .texture_set_alpha_lock = 1,
     .tooltip = "What happens to transparency.\n- **Preserve:** keep the input's alpha.\n- **Multiply:** input "
                "alpha times the gradient's alpha.\n- **Replace:** use the gradient's alpha."},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Gradient", .type = kEnum, .max = 6,
     .enum_labels = kGradientInterpolationLabels, .tooltip = kInterpolationTip},
    {.key = "rgb_blend_encoded", .display_name = "RGB Blend Is Encoded", .section = "Gradient", .type = kBool,
     .default_bool = 1,
     .tooltip = "Set on every gradient saved since RGB blends the stored sRGB values at every depth.",
     .visibility = "internal"},
    {.key = "smoothness", .display_name = "Smoothness", .section = "Gradient", .type = kFloat, .max = 1,
     .format = "%.2f", .default_policy = 1, .tooltip = kSmoothnessTip},
    {.key = "hue_path", .display_name = "Hue Path", .section = "Gradient", .type = kEnum, .max = 3,
     .enum_labels = kHuePathLabels, .show_when = "interpolation in [3, 4]", .default_policy = 1,
     .tooltip = kHuePathTip, .visibility = "HSV / OKLCh interpolation only"},
    {.key = "range_start", .display_name = "Range Start", .section = "Range", .type = kFloat, .min = -16, .max = 16,
     .format = "%.2f", .slider_min = 0, .slider_max = 1, .default_policy = 1,
     .tooltip = "Source value that maps to the start of the gradient."},
    {.key = "range_end", .display_name = "Range End", .section = "Range", .type = kFloat, .min = -16, .max = 16,
     .format = "%.2f", .default_num = 1, .slider_min = 0, .slider_max = 1, .default_policy = 1,
     .tooltip = "Source value that maps to the end of the gradient."},
    {.key = "wrap", .display_name = "Wrap", .section = "Range", .type = kEnum, .max = 3,
     .enum_labels = kMapWrapLabels, .default_policy = 1,
     .tooltip = "What happens outside the range.\n- **Clamp:** hold the end colors.\n- **Repeat:** start the "
                "gradient over.\n- **Mirror:** run it back and forth.\n- **Loop:** repeat as a closed loop."},
    {.key = "cycles", .display_name = "Cycles", .section = "Range", .type = kFloat, .max = 64, .format = "%.2f",
     .default_num = 1, .slider_min = 0, .slider_max = 8, .default_policy = 1,
     .tooltip = "How many times the gradient repeats across the range. Used when Wrap is not Clamp."},
    {.key = "offset", .display_name = "Offset", .section = "Range", .type = kFloat, .min = -16, .max = 16,
     .format = "%.2f", .slider_min = -1, .slider_max = 1, .default_policy = 1,
     .tooltip = "Shifts the repeated gradient along the range. Used when Wrap is not Clamp."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// VIGNETTE (29)

constexpr ParamSpec kVignetteRows[] = {
    {.key = "amount", .display_name = "Amount", .section = "Vignette", .type = kFloat, .min = -1, .max = 1,
     .format = "%.2f", .default_num = -0.5,
     .tooltip = "Strength of the vignette. **Negative** darkens the edges toward Color, **positive** brightens them "
                "toward white."},
    {.key = "size_pct", .display_name = "Size (%)", .section = "Vignette", .type = kFloat, .max = 200,
     .format = "%.0f%%", .default_num = 100,
     .tooltip = "Size of the untouched center. **100%** puts the ellipse through the image corners."},
    {.key = "aspect", .display_name = "Aspect", .section = "Vignette", .type = kFloat, .min = 0.25, .max = 4,
     .format = "%.2f", .default_num = 1, .slider_response = kLog, .default_policy = 1,
     .tooltip = "Shape of the ellipse. Below 1 is taller, above 1 is wider."},
    {.key = "rotation", .display_name = "Rotation (degrees)", .section = "Vignette", .type = kFloat, .min = -180,
     .max = 180, .format = "%.1f", .default_policy = 1,
     .tooltip = "Turns the ellipse clockwise on screen."},
    {.key = "softness_pct", .display_name = "Softness (%)", .section = "Vignette", .type = kFloat, .max = 100,
     .format = "%.0f%%", .default_num = 50,
     .tooltip = "Width of the fade as a share of the radius. **0%** gives a hard edge."},
    {.key = "center_x", .display_name = "Center X", .section = "Vignette", .type = kFloat, .min = -1, .max = 1,
     .format = "%.2f", .tooltip = "Horizontal center. -1 = left edge, 0 = middle, 1 = right edge."},
    {.key = "center_y", .display_name = "Center Y", .section = "Vignette", .type = kFloat, .min = -1, .max = 1,
     .format = "%.2f", .tooltip = "Vertical center. -1 = top edge, 0 = middle, 1 = bottom edge."},
    color_f("color_r", "Color R", "Vignette", "color", 0, "Vignette color (red), used when darkening."),
    color_f("color_g", "Color G", "Vignette", "color", 0, "Vignette color (green), used when darkening."),
    color_f("color_b", "Color B", "Vignette", "color", 0, "Vignette color (blue), used when darkening."),
};

// ---------------------------------------------------------------------------------------------------------------
// INVERT (30)

constexpr ParamSpec kInvertRows[] = {
    edit_map_row("Color"),
    {.key = "invert_single", .display_name = "Invert", .section = "Color", .type = kBool, .default_bool = 1,
     .show_when = "_input_channels==1", .tooltip = "Invert the gray channel of a one-channel image."},
    {.key = "invert_r", .display_name = "Invert Red", .section = "Color", .type = kBool, .default_bool = 1,
     .show_when = "_input_channels!=1", .tooltip = "Invert the red channel."},
    {.key = "invert_g", .display_name = "Invert Green", .section = "Color", .type = kBool, .default_bool = 1,
     .show_when = "_input_channels!=1", .tooltip = "Invert the green channel."},
    {.key = "invert_b", .display_name = "Invert Blue", .section = "Color", .type = kBool, .default_bool = 1,
     .show_when = "_input_channels!=1", .tooltip = "Invert the blue channel."},
    {.key = "invert_a", .display_name = "Invert Alpha", .section = "Color", .type = kBool, .default_bool = 0,
     .show_when = "_input_channels!=1", .texture_set_alpha_lock = 1,
     .tooltip = "Invert the alpha channel (255 - value). Off by default to preserve transparency."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// TRIM (31)

constexpr const char* kTrimModeLabels[] = {"Transparent Pixels", "Top-Left Color", "Bottom-Right Color"};

constexpr ParamSpec kTrimRows[] = {
    {.key = "mode", .display_name = "Mode", .section = "Trim", .type = kEnum, .max = 2,
     .enum_labels = kTrimModeLabels,
     .tooltip = "- **Transparent Pixels:** trim based on alpha channel.\n- **Top-Left Color:** trim pixels matching "
                "the top-left corner color.\n- **Bottom-Right Color:** trim pixels matching the bottom-right corner "
                "color.\n\nA texture set is always trimmed by its Opacity, so every map keeps the same rectangle."},
    {.key = "threshold", .display_name = "Threshold", .section = "Trim", .type = kInt, .max = 255, .format = "%d",
     .default_num = 30,
     .tooltip = "Cutoff between content and background.\n- **Transparent Pixels:** pixels with alpha above this "
                "are content. **0** = any visible pixel.\n- **Top-Left Color / Bottom-Right Color:** how far a color "
                "may be from the corner color and still be trimmed. **0** = exact match only.\n\nOn a texture set "
                "it is read against the set's Opacity, which runs 0 to 1."},
    {.key = "padding", .display_name = "Padding (px)", .section = "Trim", .type = kInt, .max = 500, .format = "%d",
     .tooltip = "Extra pixels to keep around the trimmed content. Added equally on all sides."},
};

// ---------------------------------------------------------------------------------------------------------------
// BLUR (32)

constexpr const char* kBlurTypeLabels[] = {"Gaussian",  "Box",           "Median", "Motion",
                                           "Bilateral", "Edge Preserve", "Radial", "Zoom"};
constexpr const char* kBlurStreakLabels[] = {"Both Ways", "One Way"};
constexpr const char* kBlurEpfLabels[] = {"Recursive", "Norm. Conv."};
constexpr const char* kBlurEdgeLabels[] = {"Mirror", "Clamp", "Repeat"};

constexpr ParamSpec kBlurRows[] = {
    {.key = "type", .display_name = "Type", .section = "Filter", .type = kEnum, .max = 7,
     .enum_labels = kBlurTypeLabels,
     .tooltip = "- **Gaussian:** smooth bell-curve blur.\n- **Box:** uniform average.\n- **Median:** noise-reducing "
                "(good for salt-and-pepper).\n- **Motion:** directional streak.\n- **Bilateral:** edge-preserving "
                "smooth (slower).\n- **Edge Preserve:** cel-shaded smoothing.\n- **Radial:** rotational smear around "
                "a center point.\n- **Zoom:** radial smear toward / away from a center point."},
    {.key = "radius", .display_name = "Radius", .section = "Filter", .type = kPixelsFloat, .max = 200,
     .format = "%.1f", .default_num = 5, .show_when = "type in [0, 1, 2]", .slider_response = kPow2,
     .tooltip = "How far the blur reaches. **0 = no blur**, higher = more blur.",
     .visibility = "Gaussian / Box / Median only"},
    {.key = "blur_alpha", .display_name = "Blur Alpha", .section = "Filter", .type = kBool,
     .tooltip = "Also blur the alpha channel. Uncheck to preserve sharp transparency edges."},
    {.key = "angle", .display_name = "Angle", .section = "Filter", .type = kFloat, .max = 360, .format = "%.1f",
     .show_when = "type==3", .tooltip = "Direction of motion blur in degrees. **0 = right**, **90 = down**.",
     .visibility = "Motion only"},
    {.key = "distance", .display_name = "Distance", .section = "Filter", .type = kPixelsInt, .min = 1, .max = 500,
     .format = "%d", .default_num = 20, .show_when = "type==3",
     .tooltip = "Motion streak length. Higher = longer motion trail.", .visibility = "Motion only"},
    {.key = "streak", .display_name = "Streak", .section = "Filter", .type = kEnum, .max = 1,
     .enum_labels = kBlurStreakLabels, .show_when = "type==3",
     .tooltip = "- **Both Ways:** the streak runs Distance to each side of every pixel.\n- **One Way:** the picture "
                "trails toward Angle, Distance in all. An arrow on the canvas shows the way.",
     .visibility = "Motion only"},
    {.key = "fade", .display_name = "Fade", .section = "Filter", .type = kFloat, .max = 100, .format = "%.0f%%",
     .default_num = 100, .show_when = "type in [3, 6, 7]", .default_policy = 2,
     .tooltip = "How quickly a streak fades out along its length. **0** keeps it even; **100** fades it to nothing "
                "at its end.",
     .visibility = "Motion / Radial / Zoom only"},
    {.key = "opacity", .display_name = "Opacity", .section = "Filter", .type = kFloat, .max = 100,
     .format = "%.0f%%", .default_num = 100, .show_when = "type in [3, 6, 7]",
     .tooltip = "How solid the smear is. **100** covers what lies under it; lower lets it show through.",
     .visibility = "Motion / Radial / Zoom only"},
    {.key = "bilateral_d", .display_name = "Diameter", .section = "Filter", .type = kInt, .min = 1, .max = 15,
     .format = "%d", .default_num = 9, .show_when = "type==4",
     .tooltip = "Neighborhood diameter. Smaller = faster, less smoothing.", .visibility = "Bilateral only"},
    {.key = "sigma_color", .display_name = "Color Threshold", .section = "Filter", .type = kFloat, .min = 10,
     .max = 150, .format = "%.0f", .default_num = 75, .show_when = "type==4",
     .tooltip = "How similar colors must be to blur together. Higher = more tolerant of color differences.",
     .visibility = "Bilateral only"},
    {.key = "sigma_space", .display_name = "Spread", .section = "Filter", .type = kFloat, .min = 10, .max = 150,
     .format = "%.0f", .default_num = 75, .show_when = "type==4",
     .tooltip = "How far the smoothing reaches. Higher = wider area smoothed.", .visibility = "Bilateral only"},
    {.key = "epf_mode", .display_name = "Algorithm", .section = "Filter", .type = kEnum, .max = 1,
     .enum_labels = kBlurEpfLabels, .show_when = "type==5",
     .tooltip = "Recursive: faster.\nNormalized Convolution: smoother results.", .visibility = "Edge Preserve only"},
    {.key = "epf_sigma_s", .display_name = "Smoothness", .section = "Filter", .type = kFloat, .min = 1, .max = 200,
     .format = "%.0f", .default_num = 60, .show_when = "type==5",
     .tooltip = "How much the image is smoothed. Higher = larger smoothing area.",
     .visibility = "Edge Preserve only"},
    {.key = "epf_sigma_r", .display_name = "Simplify", .section = "Filter", .type = kFloat, .min = 0.01, .max = 1,
     .format = "%.2f", .default_num = 0.4, .show_when = "type==5",
     .tooltip = "How much detail is flattened. Lower = more detail preserved. Higher = more cel-shaded look.",
     .visibility = "Edge Preserve only"},
    {.key = "center_x", .display_name = "Center X (%)", .section = "Filter", .type = kFloat, .max = 100,
     .format = "%.1f%%", .default_num = 50, .show_when = "type in [6, 7]",
     .tooltip = "Horizontal blur center. **0%** = left edge, **50%** = middle, **100%** = right edge.",
     .visibility = "Radial / Zoom only"},
    {.key = "center_y", .display_name = "Center Y (%)", .section = "Filter", .type = kFloat, .max = 100,
     .format = "%.1f%%", .default_num = 50, .show_when = "type in [6, 7]",
     .tooltip = "Vertical blur center. **0%** = top edge, **50%** = middle, **100%** = bottom edge.",
     .visibility = "Radial / Zoom only"},
    {.key = "spin_angle", .display_name = "Spin Angle", .section = "Filter", .type = kFloat, .max = 180,
     .format = "%.1f", .default_num = 15, .show_when = "type==6",
     .tooltip = "Total rotation arc to smear over, in degrees. **0 = no blur**, **180 = half-rotation smear**.",
     .visibility = "Radial only"},
    {.key = "zoom_amount", .display_name = "Zoom Amount (%)", .section = "Filter", .type = kFloat, .max = 100,
     .format = "%.1f%%", .default_num = 5, .show_when = "type==7", .slider_response = kPow2,
     .tooltip = "Strength of the radial smear. **0 = no blur**, **100 = maximum streak length**.",
     .visibility = "Zoom only"},
    {.key = "edge_mode", .display_name = "Edge Mode", .section = "Filter", .type = kEnum, .max = 2,
     .enum_labels = kBlurEdgeLabels, .show_when = "type in [0, 1, 2, 3, 4, 5]", .default_policy = 2,
     .tooltip = "What the blur reads past the border.\n- **Mirror:** reflects the picture at the border.\n- "
                "**Clamp:** repeats the edge pixel.\n- **Repeat:** wraps to the opposite edge, so a tiling texture "
                "stays tiling.",
     .visibility = "Not Radial or Zoom"},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// HSB (33)

constexpr const char* kHsbModelLabels[] = {"HSB (Brightness)", "HSL (Lightness)"};

constexpr ParamSpec kHsbRows[] = {
    edit_map_row("Color"),
    {.key = "mode", .display_name = "Model", .section = "Color", .type = kEnum, .max = 1,
     .enum_labels = kHsbModelLabels,
     .tooltip = "Color model of the adjustment.\n- **HSB:** Brightness scales the brightest channel.\n- **HSL:** "
                "Brightness scales lightness, so whites stay white longer."},
    {.key = "hue_shift", .display_name = "Hue Shift", .section = "Color", .type = kFloat, .min = -180, .max = 180,
     .format = "%.1f°", .tooltip = "Rotates every hue around the color wheel, in degrees. -180 and 180 give the "
                                   "same result."},
    {.key = "saturation", .display_name = "Saturation", .section = "Color", .type = kFloat, .max = 3,
     .format = "%.2f", .default_num = 1, .tooltip = "Scales saturation. **0** = grayscale, **1** = no change."},
    {.key = "brightness", .display_name = "Brightness", .section = "Color", .type = kFloat, .max = 3,
     .format = "%.2f", .default_num = 1, .tooltip = "Scales brightness. **0** = black, **1** = no change."},
    {.key = "colorize", .display_name = "Colorize", .section = "Color", .type = kBool,
     .tooltip = "Turn the image monochrome, then tint it with Hue Shift as the hue and Saturation as the "
                "strength."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// DROP_SHADOW (34)

constexpr ParamSpec kDropShadowRows[] = {
    {.key = "offset_x", .display_name = "Offset X", .section = "Shadow", .type = kPixelsFloat, .min = -2000,
     .max = 2000, .format = "%.0f", .pct_min = -100, .pct_max = 100, .default_num = 8, .slider_min = -200,
     .slider_max = 200, .tooltip = "Horizontal shadow offset. Positive = right, negative = left."},
    {.key = "offset_y", .display_name = "Offset Y", .section = "Shadow", .type = kPixelsFloat, .min = -2000,
     .max = 2000, .format = "%.0f", .pct_min = -100, .pct_max = 100, .default_num = 8, .slider_min = -200,
     .slider_max = 200, .tooltip = "Vertical shadow offset. Positive = down, negative = up."},
    {.key = "blur_radius", .display_name = "Blur Radius", .section = "Shadow", .type = kPixelsFloat, .max = 200,
     .format = "%.1f", .default_num = 6, .slider_response = kPow2,
     .tooltip = "Size of the shadow blur. Higher values spread the shadow over a larger area."},
    {.key = "sharpness", .display_name = "Sharpness", .section = "Shadow", .type = kFloat, .max = 1,
     .format = "%.2f",
     .tooltip = "Controls feather width of the shadow. **0** = fully soft, **1** = hard edge with antialiasing. Use "
                "with a large Blur Radius for a wide but sharp-edged shadow."},
    color_f("color_r", "Color R", "Color", "color", 0, "Shadow color (red)."),
    color_f("color_g", "Color G", "Color", "color", 0, "Shadow color (green)."),
    color_f("color_b", "Color B", "Color", "color", 0, "Shadow color (blue)."),
    color_f("color_a", "Color A", "Color", "color", 255, "Shadow color alpha (modulates shadow opacity)."),
    {.key = "opacity", .display_name = "Opacity", .section = "Color", .type = kFloat, .max = 1, .format = "%.2f",
     .default_num = 0.75, .tooltip = "Overall shadow opacity. 0 = invisible, 1 = fully opaque."},
    {.key = "inner_shadow", .display_name = "Inner Shadow", .section = "Options", .type = kBool,
     .tooltip = "Render shadow inside the subject boundary instead of behind it."},
    {.key = "shadow_only", .display_name = "Shadow Only", .section = "Options", .type = kBool,
     .tooltip = "Output only the rendered shadow without the original image."},
    {.key = "expand_canvas", .display_name = "Expand Canvas", .section = "Options", .type = kBool,
     .default_bool = 1,
     .tooltip = "Auto-expand the output canvas so the shadow is not clipped at the edges.\n\nTurn this off to keep "
                "the original canvas size.",
     .visibility = "Outer shadow only"},
};

// ---------------------------------------------------------------------------------------------------------------
// MIRROR (35)

constexpr const char* kMirrorModeLabels[] = {"Horizontal", "Vertical", "Both", "Radial"};
constexpr const char* kMirrorWrapLabels[] = {"Clamp", "Wrap", "Transparent"};

constexpr ParamSpec kMirrorRows[] = {
    {.key = "mode", .display_name = "Direction", .section = "Transform", .type = kEnum, .max = 3,
     .enum_labels = kMirrorModeLabels,
     .tooltip = "- **Horizontal:** flip left to right.\n- **Vertical:** flip top to bottom.\n- **Both:** flip in "
                "both directions (180-degree rotation).\n- **Radial:** kaleidoscope symmetry around a movable center "
                "point."},
    {.key = "segments", .display_name = "Segments", .section = "Transform", .type = kInt, .min = 2, .max = 32,
     .format = "%d", .default_num = 6, .show_when = "mode==3",
     .tooltip = "Number of wedge-shaped slices around the center.", .visibility = "Radial only"},
    {.key = "reflect", .display_name = "Reflect", .section = "Transform", .type = kBool, .default_bool = 1,
     .show_when = "mode==3",
     .tooltip = "- **On:** neighboring slices mirror each other (kaleidoscope, seamless with an even segment "
                "count).\n- **Off:** the source slice repeats by rotation only (mandala).",
     .visibility = "Radial only"},
    {.key = "angle", .display_name = "Angle", .section = "Transform", .type = kFloat, .max = 360, .format = "%.1f°",
     .show_when = "mode==3", .tooltip = "Rotation of the wedge pattern around the center (degrees).",
     .visibility = "Radial only"},
    {.key = "center_x", .display_name = "Center X", .section = "Transform", .type = kFloat, .min = -1, .max = 1,
     .format = "%.2f", .show_when = "mode==3",
     .tooltip = "Horizontal center offset. -1 = left edge, 0 = center, 1 = right edge.", .visibility = "Radial only"},
    {.key = "center_y", .display_name = "Center Y", .section = "Transform", .type = kFloat, .min = -1, .max = 1,
     .format = "%.2f", .show_when = "mode==3",
     .tooltip = "Vertical center offset. -1 = top edge, 0 = center, 1 = bottom edge.", .visibility = "Radial only"},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Transform", .type = kEnum, .max = 2,
     .default_num = 1, .enum_labels = kResampleLabels, .show_when = "mode==3",
     .tooltip = "Resampling filter.\n\nA texture set with a Normal or Height map uses Bilinear.",
     .visibility = "Radial only"},
    {.key = "wrap", .display_name = "Edge Mode", .section = "Transform", .type = kEnum, .max = 2,
     .enum_labels = kMirrorWrapLabels, .show_when = "mode==3",
     .tooltip = "Fill for slices that fold past the image bounds:\n- **Clamp:** repeat edge pixels.\n- **Wrap:** "
                "tile from opposite edge.\n- **Transparent:** fill with transparent black.",
     .visibility = "Radial only"},
};

// ---------------------------------------------------------------------------------------------------------------
// CROP (36)

constexpr const char* kCropModeLabels[] = {"Edges", "Size", "Same Shape", "At Its Place"};
constexpr const char* kCropAnchorLabels[] = {"Top Left",    "Top Center", "Top Right",
                                             "Center Left", "Center",     "Center Right",
                                             "Bottom Left", "Bottom Center", "Bottom Right"};
constexpr const char* kCropWindowEdgeLabels[] = {"Inside", "Wrap", "Mirror"};

constexpr ParamSpec crop_inset_row(std::string_view key, std::string_view label, std::string_view tip) {
    return {.key = key, .display_name = label, .section = "Crop", .type = kPixelsInt, .max = 16383, .format = "%d",
            .tooltip = tip};
}

constexpr ParamSpec crop_ratio_row(std::string_view key, std::string_view label, std::string_view tip) {
    return {.key = key, .display_name = label, .section = "Crop", .type = kInt, .max = 16384, .format = "%d",
            .default_policy = 1, .tooltip = tip, .visibility = "internal"};
}

constexpr ParamSpec kCropRows[] = {
    crop_inset_row("left", "Left", "Amount to remove from the left edge."),
    crop_inset_row("right", "Right", "Amount to remove from the right edge."),
    crop_inset_row("top", "Top", "Amount to remove from the top edge."),
    crop_inset_row("bottom", "Bottom", "Amount to remove from the bottom edge."),
    {.key = "crop_mode", .display_name = "Mode", .section = "Crop", .type = kEnum, .max = 3,
     .enum_labels = kCropModeLabels, .default_policy = 1,
     .tooltip = "- **Edges:** trim by pixel/percent insets from each side.\n- **Size:** crop to an exact output "
                "size with continuous placement.\n- **Same Shape:** a window the size reference's shape, moved and "
                "scaled over the source. Every map of a set follows.\n- **At Its Place:** the size reference's "
                "whole sheet laid over the source; each trim is cut at its own place on it."},
    {.key = "aspect_lock", .display_name = "Lock Aspect", .section = "Crop", .type = kBool, .default_policy = 1,
     .tooltip = "Keep the authored crop ratio while editing."},
    crop_ratio_row("edges_aspect_num", "Edges Aspect Numerator",
                   "Exact numerator retained for Edges-mode aspect locking."),
    crop_ratio_row("edges_aspect_den", "Edges Aspect Denominator",
                   "Exact denominator retained for Edges-mode aspect locking."),
    crop_ratio_row("size_aspect_num", "Size Aspect Numerator",
                   "Exact numerator retained for Size-mode aspect locking."),
    crop_ratio_row("size_aspect_den", "Size Aspect Denominator",
                   "Exact denominator retained for Size-mode aspect locking."),
    {.key = "target_width", .display_name = "Width", .section = "Crop", .type = kInt, .max = 16384,
     .format = "%d", .size_axis = 1, .default_policy = 1,
     .tooltip = "Exact output width in pixels (Size mode)."},
    {.key = "target_height", .display_name = "Height", .section = "Crop", .type = kInt, .max = 16384,
     .format = "%d", .size_axis = 2, .default_policy = 1,
     .tooltip = "Exact output height in pixels (Size mode)."},
    {.key = "anchor", .display_name = "Anchor", .section = "Crop", .type = kEnum, .max = 8, .default_num = 4,
     .enum_labels = kCropAnchorLabels, .default_policy = 1,
     .tooltip = "Legacy Size placement fallback used only when continuous placement has not been authored.",
     .visibility = "internal"},
    {.key = "placement_enabled", .display_name = "Position Enabled", .section = "Crop", .type = kBool,
     .default_policy = 1, .tooltip = "Activates continuous Size-mode placement.", .visibility = "internal"},
    {.key = "placement_x_pct", .display_name = "Horizontal Placement", .section = "Crop", .type = kFloat,
     .max = 100, .format = "%.4f%%", .default_num = 50, .default_policy = 1,
     .tooltip = "Horizontal crop origin over the available source travel; in Same Shape and At Its Place, the "
                "window's center across the source.",
     .visibility = "internal"},
    {.key = "placement_y_pct", .display_name = "Vertical Placement", .section = "Crop", .type = kFloat,
     .max = 100, .format = "%.4f%%", .default_num = 50, .default_policy = 1,
     .tooltip = "Vertical crop origin over the available source travel; in Same Shape and At Its Place, the "
                "window's center across the source.",
     .visibility = "internal"},
    {.key = "window_edges", .display_name = "Edges", .section = "Crop", .type = kEnum, .max = 2,
     .enum_labels = kCropWindowEdgeLabels, .show_when = "crop_mode in [2, 3]", .default_policy = 1,
     .tooltip = "What the window shows where it leaves the source.\n- **Inside:** the window stays inside the "
                "source.\n- **Wrap:** the source repeats.\n- **Mirror:** the source repeats mirrored.",
     .visibility = "Same Shape or At Its Place"},
    {.key = "window_scale", .display_name = "Scale", .section = "Crop", .type = kFloat, .min = 0.01, .max = 64,
     .format = "%.4f", .default_num = 1, .show_when = "crop_mode in [2, 3]", .slider_response = kLog,
     .default_policy = 1,
     .tooltip = "How many source pixels each output pixel covers. Drag a window corner in the Preview to scale the "
                "window.",
     .visibility = "Same Shape or At Its Place (set in the Preview)"},
    {.key = "window_repeats", .display_name = "Repeats", .section = "Crop", .type = kInt, .max = 256,
     .format = "%d", .show_when = "crop_mode in [2, 3]", .default_policy = 1,
     .tooltip = "Whole repeats of the source along the strip (across the sheet's width in At Its Place), kept when "
                "the trim is resized.",
     .visibility = "Same Shape or At Its Place, with Edges Wrap or Mirror (set in the Preview)"},
};

// ---------------------------------------------------------------------------------------------------------------
// GRADIENT (37)

constexpr const char* kGradientTypeLabels[] = {"Linear", "Radial", "Angular", "Diamond"};
constexpr const char* kGradientRepeatLabels[] = {"None", "Repeat", "Mirror"};
constexpr const char* kGradientOutputModeLabels[] = {"Gradient Only", "Composite"};

constexpr ParamSpec gradient_point_row(std::string_view key, std::string_view label, double def,
                                       std::string_view tip) {
    return {.key = key, .display_name = label, .section = "Shape", .type = kFloat, .min = -1, .max = 2,
            .format = "%.2f", .default_num = def, .show_when = "type==0", .tooltip = tip,
            .visibility = "Linear only"};
}

constexpr ParamSpec kGradientRows[] = {
    size_row("width", "Width (px)", 1, 16, 512, "Output width in pixels. Overridden when size_ref is connected."),
    size_row("height", "Height (px)", 2, 16, 512, "Output height in pixels. Overridden when size_ref is connected."),
    {.key = "output_format", .display_name = "Color Mode", .section = "Output", .type = kEnum, .max = 1,
     .enum_labels = kRgbaGrayLabels,
     .tooltip = "- **RGBA:** standard 4-channel output.\n- **Grayscale:** single-channel output for use as a mask "
                "or heightmap.\n\nA grayscale output may be re-promoted to color by a downstream color node."},
    {.key = "type", .display_name = "Type", .section = "Shape", .type = kEnum, .max = 3,
     .enum_labels = kGradientTypeLabels,
     .tooltip = "Gradient shape.\n- **Linear:** straight line between two points.\n- **Radial:** circular from "
                "center outward.\n- **Angular:** sweep around center point.\n- **Diamond:** diamond-shaped from "
                "center."},
    {.key = "angle", .display_name = "Angle", .section = "Shape", .type = kFloat, .max = 360, .format = "%.1f",
     .show_when = "type==2", .tooltip = "Rotation offset for the angular gradient (degrees).",
     .visibility = "Angular only"},
    {.key = "center_x", .display_name = "Center X", .section = "Shape", .type = kFloat, .max = 1, .format = "%.2f",
     .default_num = 0.5, .show_when = "type!=0",
     .tooltip = "Horizontal center of the gradient (0 = left, 1 = right).",
     .visibility = "Radial / Angular / Diamond"},
    {.key = "center_y", .display_name = "Center Y", .section = "Shape", .type = kFloat, .max = 1, .format = "%.2f",
     .default_num = 0.5, .show_when = "type!=0",
     .tooltip = "Vertical center of the gradient (0 = top, 1 = bottom).", .visibility = "Radial / Angular / Diamond"},
    {.key = "scale", .display_name = "Scale", .section = "Shape", .type = kFloat, .min = 0.1, .max = 10,
     .format = "%.2f", .default_num = 1, .show_when = "type!=0", .slider_response = kLog,
     .tooltip = "Horizontal scale factor. Smaller = wider gradient, larger = tighter.",
     .visibility = "Radial / Angular / Diamond"},
    {.key = "scale_y", .display_name = "Scale Y", .section = "Shape", .type = kFloat, .min = 0.1, .max = 10,
     .format = "%.2f", .default_num = 1, .show_when = "type in [1, 3]", .slider_response = kLog,
     .tooltip = "Vertical scale factor. Smaller = taller gradient, larger = shorter.",
     .visibility = "Radial / Diamond"},
    gradient_point_row("linear_start_x", "Start X", 0, "Normalized start X position (0 = left, 1 = right)."),
    gradient_point_row("linear_start_y", "Start Y", 0.5, "Normalized start Y position (0 = top, 1 = bottom)."),
    gradient_point_row("linear_end_x", "End X", 1, "Normalized end X position (0 = left, 1 = right)."),
    gradient_point_row("linear_end_y", "End Y", 0.5, "Normalized end Y position (0 = top, 1 = bottom)."),
    {.key = "repeat", .display_name = "Repeat", .section = "Shape", .type = kEnum, .max = 2,
     .enum_labels = kGradientRepeatLabels,
     .tooltip = "How the gradient extends beyond its bounds.\n- **None:** clamp to edge colors.\n- **Repeat:** tile "
                "the gradient.\n- **Mirror:** ping-pong the gradient."},
    {.key = "dither", .display_name = "Dither", .section = "Color", .type = kBool, .default_bool = 1,
     .tooltip = "Add error-diffusion dithering to reduce visible banding on subtle gradients."},
    {.key = "interpolation", .display_name = "Interpolation", .section = "Color", .type = kEnum, .max = 6,
     .enum_labels = kGradientInterpolationLabels, .tooltip = kInterpolationTip},
    {.key = "rgb_blend_encoded", .display_name = "RGB Blend Is Encoded", .section = "Color", .type = kBool,
     .default_bool = 1,
     .tooltip = "Set on every gradient saved since RGB blends the stored sRGB values at every depth.",
     .visibility = "internal"},
    {.key = "smoothness", .display_name = "Smoothness", .section = "Color", .type = kFloat, .max = 1,
     .format = "%.2f", .default_policy = 1, .tooltip = kSmoothnessTip},
    {.key = "hue_path", .display_name = "Hue Path", .section = "Color", .type = kEnum, .max = 3,
     .enum_labels = kHuePathLabels, .show_when = "interpolation in [3, 4]", .default_policy = 1,
     .tooltip = kHuePathTip, .visibility = "HSV / OKLCh interpolation only"},
    {.key = "stop_count", .display_name = "Stop Count", .section = "Color", .type = kInt, .min = 2, .max = 8,
     .format = "%d", .default_num = 2,
     .tooltip = "Number of color stops in the gradient. Additional stops s2..sN are injected dynamically."},
    {.key = "s0_pos", .display_name = "Stop 0 Position", .section = "Color", .type = kFloat, .max = 1,
     .format = "%.2f", .tooltip = "Stop 0 normalized position."},
    color_f("s0_r", "Stop 0 R", "Color", "s0", 0, "Stop 0 color (red)."),
    color_f("s0_g", "Stop 0 G", "Color", "s0", 0, "Stop 0 color (green)."),
    color_f("s0_b", "Stop 0 B", "Color", "s0", 0, "Stop 0 color (blue)."),
    color_f("s0_a", "Stop 0 A", "Color", "s0", 255, "Stop 0 color (alpha)."),
    {.key = "s1_pos", .display_name = "Stop 1 Position", .section = "Color", .type = kFloat, .max = 1,
     .format = "%.2f", .default_num = 1, .tooltip = "Stop 1 normalized position."},
    color_f("s1_r", "Stop 1 R", "Color", "s1", 255, "Stop 1 color (red)."),
    color_f("s1_g", "Stop 1 G", "Color", "s1", 255, "Stop 1 color (green)."),
    color_f("s1_b", "Stop 1 B", "Color", "s1", 255, "Stop 1 color (blue)."),
    color_f("s1_a", "Stop 1 A", "Color", "s1", 255, "Stop 1 color (alpha)."),
    edit_map_row("Output"),
    output_mode_row(kGradientOutputModeLabels,
                    "- **Gradient Only:** the gradient alone, at the background's size.\n- **Composite:** the "
                    "gradient blended over the background.", kBackgroundNote),
    blend_mode_row("Output", 3, "How the gradient blends over the background.", {}, kCompositeNote),
    opacity_row("Output", 0.5, "How strongly the gradient shows over the background. **0** returns the background "
                      "unchanged.", {}, kCompositeNote),
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// NOISE (38)

constexpr const char* kNoiseTypeLabels[] = {"Perlin", "Simplex", "Clouds",  "Voronoi", "White",
                                            "Blue",   "IGN",     "Voronoi fBm", "Crater", "Scratches",
                                            "Curl",   "Paper",   "Stone",   "Wool",    "Erosion"};
constexpr const char* kNoiseDistanceLabels[] = {"Euclidean", "Manhattan", "Chebyshev"};
constexpr const char* kNoiseReturnLabels[] = {"F1", "F2", "F2 - F1", "Cell", "Colored Cells", "Smooth Cell"};
constexpr const char* kNoiseRemapLabels[] = {"None", "Absolute", "Ridged", "Smoothstep"};
constexpr const char* kNoiseColorModeLabels[] = {"Monochrome", "RGB", "Tint", "Hue Cycle"};
constexpr const char* kNoiseOutputModeLabels[] = {"Noise Only", "Composite"};

constexpr ParamSpec noise_row(std::string_view key, std::string_view label, std::string_view section, double min,
                              double max, std::string_view format, double def, std::string_view tip,
                              std::string_view visibility = {}) {
    return {.key = key, .display_name = label, .section = section, .type = kFloat, .min = min, .max = max,
            .format = format, .default_num = def, .tooltip = tip, .visibility = visibility};
}

constexpr ParamSpec kNoiseRows[] = {
    size_row("width", "Width (px)", 1, 16, 512, "Output width in pixels. Overridden when size_ref is connected."),
    size_row("height", "Height (px)", 2, 16, 512, "Output height in pixels. Overridden when size_ref is connected."),
    {.key = "type", .display_name = "Type", .section = "Noise", .type = kEnum, .max = 14,
     .enum_labels = kNoiseTypeLabels, .tooltip = "Noise algorithm that builds the pattern."},
    {.key = "scale", .display_name = "Scale", .section = "Noise", .type = kFloat, .min = 0.5, .max = 200,
     .format = "%.1f", .default_num = 4, .slider_response = kLog,
     .tooltip = "Feature frequency across the image. Higher = smaller, denser features."},
    noise_row("offset_x", "Offset X", "Noise", -10, 10, "%.2f", 0, "Moves the pattern horizontally."),
    noise_row("offset_y", "Offset Y", "Noise", -10, 10, "%.2f", 0, "Moves the pattern vertically."),
    {.key = "stretch_x", .display_name = "Stretch X", .section = "Noise", .type = kFloat, .min = 0.1, .max = 10,
     .format = "%.2f", .default_num = 1, .slider_response = kLog,
     .tooltip = "Stretches the pattern horizontally. **1 = no stretch.**"},
    {.key = "stretch_y", .display_name = "Stretch Y", .section = "Noise", .type = kFloat, .min = 0.1, .max = 10,
     .format = "%.2f", .default_num = 1, .slider_response = kLog,
     .tooltip = "Stretches the pattern vertically. **1 = no stretch.**"},
    {.key = "seed", .display_name = "Seed", .section = "Noise", .type = kSeed, .min = -1, .max = kSeedMax,
     .format = "%d", .default_num = 42, .seed_role = ParamSeedRole::RANDOMIZE,
     .tooltip = "Random seed. Same seed, same pattern. **-1** gives each node and each batch frame its own "
                "pattern."},
    {.key = "invert", .display_name = "Invert", .section = "Noise", .type = kBool,
     .tooltip = "Flip the noise values: dark becomes light and light becomes dark."},
    {.key = "seamless", .display_name = "Seamless", .section = "Noise", .type = kBool,
     .tooltip = "Make the pattern tile without seams. Perlin, Simplex and Clouds tile on a 4D torus; Curl and the "
                "Voronoi and Crater types tile on a periodic lattice, with the feature scale snapped to the nearest "
                "tileable size.",
     .visibility = "Tileable modes (excludes White/Blue/IGN, Scratches, Erosion)"},
    {.key = "octaves", .display_name = "Octaves", .section = "Fractal", .type = kInt, .min = 1, .max = 8,
     .format = "%d", .default_num = 3,
     .tooltip = "Number of layered noise levels. More octaves add finer detail.",
     .visibility = "Perlin, Simplex, Clouds only"},
    noise_row("lacunarity", "Lacunarity", "Fractal", 1, 4, "%.2f", 2,
              "Frequency step from one octave to the next. **2** doubles the detail each level.",
              "Perlin, Simplex, Clouds only"),
    noise_row("roughness", "Roughness", "Fractal", 0, 1, "%.2f", 0.5,
              "Weight of the finer octaves. **0** keeps the base layer only, **1** weighs all layers equally.",
              "Perlin, Simplex, Clouds only"),
    {.key = "voronoi_dist", .display_name = "Distance", .section = "Voronoi", .type = kEnum, .max = 2,
     .enum_labels = kNoiseDistanceLabels, .tooltip = "How the distance to cell points is measured.",
     .visibility = "Voronoi only"},
    {.key = "voronoi_return", .display_name = "Return", .section = "Voronoi", .type = kEnum, .max = 5,
     .enum_labels = kNoiseReturnLabels,
     .tooltip = "Which cell value becomes the noise.\n- **F1 / F2:** distance to the nearest / second nearest "
                "point.\n- **F2 - F1:** cell borders.\n- **Cell:** one flat value per cell.\n- **Colored Cells:** a "
                "random color per cell; overrides the color output.\n- **Smooth Cell:** cells with softened "
                "borders.",
     .visibility = "Voronoi and Voronoi fBm only"},
    noise_row("voronoi_smoothness", "Smoothness", "Voronoi", 0.01, 1, "%.2f", 0.5,
              "How soft the borders between smooth cells are.", "Smooth Cell return only"),
    noise_row("scratch_direction", "Direction", "Scratches", 0, 180, "%.0f", 0,
              "Main direction of the scratches, in degrees.", "Scratches only"),
    noise_row("scratch_spread", "Spread", "Scratches", 0, 180, "%.0f", 180,
              "How far scratch directions vary around Direction, in degrees. **180** = any direction.",
              "Scratches only"),
    noise_row("scratch_density", "Density", "Scratches", 0.05, 1, "%.2f", 1, "How many scratches are drawn.",
              "Scratches only"),
    noise_row("scratch_thickness", "Thickness", "Scratches", 0.25, 4, "%.2f", 1, "Width of each scratch.",
              "Scratches only"),
    noise_row("scratch_length", "Length", "Scratches", 0.25, 3, "%.2f", 1, "Length of each scratch.",
              "Scratches only"),
    noise_row("scratch_waviness", "Waviness", "Scratches", 0, 3, "%.2f", 1,
              "How much each scratch bends along its length. **0** = straight.", "Scratches only"),
    noise_row("warp_amount", "Warp Amount", "Domain Warp", 0, 5, "%.2f", 0,
              "Domain warping distorts coordinates for organic effects. **0 = disabled.**"),
    noise_row("warp_scale", "Warp Scale", "Domain Warp", 0.1, 5, "%.2f", 2,
              "Feature size of the warp field. Higher = tighter distortion.", "Warp Amount > 0"),
    {.key = "warp_seed_offset", .display_name = "Warp Seed Offset", .section = "Domain Warp", .type = kInt,
     .max = 999, .format = "%d", .default_num = 100,
     .tooltip = "Added to the seed for the warp field, so the warp varies independently of the noise.",
     .visibility = "Warp Amount > 0"},
    {.key = "transform", .display_name = "Remap", .section = "Noise", .type = kEnum, .max = 3,
     .enum_labels = kNoiseRemapLabels,
     .tooltip = "Reshapes the noise values.\n- **None:** as generated.\n- **Absolute:** folds values around the "
                "middle.\n- **Ridged:** sharp ridges.\n- **Smoothstep:** softer contrast curve."},
    noise_row("contrast", "Contrast", "Noise", -100, 100, "%.1f", 0,
              "Spreads (positive) or flattens (negative) the noise values. **0 = unchanged.**"),
    noise_row("brightness", "Brightness", "Noise", -100, 100, "%.1f", 0,
              "Lifts (positive) or lowers (negative) the noise values. **0 = unchanged.**"),
    {.key = "output_format", .display_name = "Color Mode", .section = "Output", .type = kEnum, .max = 1,
     .enum_labels = kRgbaGrayLabels,
     .tooltip = "- **RGBA:** standard 4-channel output.\n- **Grayscale:** single-channel output for use as a mask "
                "or heightmap."},
    {.key = "color_mode", .display_name = "Color Output", .section = "Color Output", .type = kEnum, .max = 3,
     .enum_labels = kNoiseColorModeLabels,
     .tooltip = "How noise values become colors.\n- **Monochrome:** gray levels.\n- **RGB:** an independent noise "
                "per channel.\n- **Tint:** gray levels times the tint color.\n- **Hue Cycle:** values run around "
                "the hue wheel."},
    color_f("tint_r", "Tint", "Color Output", "tint", 255, "Tint color (red).", {}, "Color Output = Tint"),
    color_f("tint_g", "Tint G", "Color Output", "tint", 255, "Tint color (green).", {}, "Color Output = Tint"),
    color_f("tint_b", "Tint B", "Color Output", "tint", 255, "Tint color (blue).", {}, "Color Output = Tint"),
    noise_row("hue_saturation", "Saturation", "Color Output", 0, 1, "%.2f", 0.7,
              "Saturation of the hue-cycle colors.", "Color Output = Hue Cycle"),
    noise_row("hue_value", "Brightness", "Color Output", 0, 1, "%.2f", 1, "Brightness of the hue-cycle colors.",
              "Color Output = Hue Cycle"),
    noise_row("hue_base", "Base Hue", "Color Output", 0, 360, "%.0f", 0,
              "Hue given to the lowest noise value, in degrees.", "Color Output = Hue Cycle"),
    noise_row("hue_range", "Hue Range", "Color Output", 0, 360, "%.0f", 360,
              "How far around the hue wheel the noise values reach, in degrees.", "Color Output = Hue Cycle"),
    edit_map_row("Output"),
    output_mode_row(kNoiseOutputModeLabels,
                    "- **Noise Only:** the noise alone, at the background's size.\n- **Composite:** the noise "
                    "blended over the background.", kBackgroundNote),
    blend_mode_row("Output", 3, "How the noise blends over the background.", {}, kCompositeNote),
    opacity_row("Output", 0.5, "How strongly the noise shows over the background. **0** returns the background unchanged.", {}, kCompositeNote),
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// PATTERN (39)

constexpr const char* kPatternTypeLabels[] = {"Checkerboard", "Stripes", "Dots", "Hex Grid", "Brick"};
constexpr const char* kPatternOutputModeLabels[] = {"Pattern Only", "Composite"};

constexpr ParamSpec pattern_row(std::string_view key, std::string_view label, double min, double max,
                                std::string_view format, double def, std::string_view show_when,
                                std::string_view tip, std::string_view visibility) {
    return {.key = key, .display_name = label, .section = "Pattern", .type = kFloat, .min = min, .max = max,
            .format = format, .default_num = def, .show_when = show_when, .tooltip = tip, .visibility = visibility};
}

constexpr ParamSpec pattern_switch(std::string_view key, std::string_view label, std::string_view show_when,
                                   std::string_view tip, std::string_view visibility, std::uint8_t policy = 0) {
    return {.key = key, .display_name = label, .section = "Pattern", .type = kBool, .show_when = show_when,
            .default_policy = policy, .tooltip = tip, .visibility = visibility};
}

// Gray level of a colour in Grayscale mode: a 0..1 sample value that may be typed beyond it.
constexpr ParamSpec pattern_gray_row(std::string_view key, std::string_view label, double def,
                                     std::string_view tip) {
    return {.key = key, .display_name = label, .section = "Color", .type = kFloat, .min = -16, .max = 16,
            .format = "%.3f", .default_num = def, .slider_min = 0, .slider_max = 1,
            .sample_descriptor = {1, 1, 0, 0, 0}, .tooltip = tip};
}

constexpr ParamSpec kPatternRows[] = {
    size_row("width", "Width (px)", 1, 16, 512, "Output width in pixels. Overridden when size_ref is connected."),
    size_row("height", "Height (px)", 2, 16, 512, "Output height in pixels. Overridden when size_ref is connected."),
    {.key = "output_format", .display_name = "Color Mode", .section = "Output", .type = kEnum, .max = 1,
     .enum_labels = kRgbaGrayLabels,
     .tooltip = "- **RGBA:** standard 4-channel output.\n- **Grayscale:** single-channel output for use as a mask "
                "or heightmap."},
    {.key = "type", .display_name = "Type", .section = "Pattern", .type = kEnum, .max = 4,
     .enum_labels = kPatternTypeLabels, .tooltip = "Geometric pattern to draw in Color A and Color B."},
    {.key = "scale", .display_name = "Scale", .section = "Pattern", .type = kFloat, .min = 0.1, .max = 50,
     .format = "%.2f", .default_num = 4, .slider_response = kLog,
     .tooltip = "Number of pattern repetitions. Higher = smaller, more tiles."},
    {.key = "rotation", .display_name = "Rotation", .section = "Pattern", .type = kFloat, .max = 360,
     .format = "%.1f", .tooltip = "Rotate the pattern around its center (degrees)."},
    {.key = "offset_x", .display_name = "Offset X", .section = "Pattern", .type = kFloat, .min = -10, .max = 10,
     .format = "%.2f", .tooltip = "Moves the pattern horizontally, in pattern periods."},
    {.key = "offset_y", .display_name = "Offset Y", .section = "Pattern", .type = kFloat, .min = -10, .max = 10,
     .format = "%.2f", .tooltip = "Moves the pattern vertically, in pattern periods."},
    color_f("ca_r", "Color A R", "Color", "ca", 0, "Color A (red)."),
    color_f("ca_g", "Color A G", "Color", "ca", 0, "Color A (green)."),
    color_f("ca_b", "Color A B", "Color", "ca", 0, "Color A (blue)."),
    color_f("ca_a", "Color A A", "Color", "ca", 255, "Color A (alpha)."),
    pattern_gray_row("ca_gray", "Color A", 0,
                     "Gray level of Color A. Active in Grayscale mode.\n\nIn a 32-bit document the slider runs from "
                     "0 to 1, and a typed value can go from -16 to 16."),
    color_f("cb_r", "Color B R", "Color", "cb", 255, "Color B (red)."),
    color_f("cb_g", "Color B G", "Color", "cb", 255, "Color B (green)."),
    color_f("cb_b", "Color B B", "Color", "cb", 255, "Color B (blue)."),
    color_f("cb_a", "Color B A", "Color", "cb", 255, "Color B (alpha)."),
    pattern_gray_row("cb_gray", "Color B", 1,
                     "Gray level of Color B. Active in Grayscale mode.\n\nIn a 32-bit document the slider runs from "
                     "0 to 1, and a typed value can go from -16 to 16."),
    pattern_row("check_softness", "Softness", 0, 1, "%.2f", 0, "type==0", "Blurs the edges between squares.",
                "Checkerboard only"),
    pattern_row("stripe_ratio", "Width Ratio", 0.05, 0.95, "%.2f", 0.5, "type==1",
                "Width of Color A as proportion of each period. **0.5 = equal width stripes.**", "Stripes only"),
    pattern_row("stripe_softness", "Softness", 0, 1, "%.2f", 0, "type==1", "Blurs the edges between stripes.",
                "Stripes only"),
    pattern_row("dot_radius", "Radius", 0.05, 0.45, "%.2f", 0.3, "type==2",
                "Dot radius as a share of the cell size.", "Dots only"),
    pattern_row("dot_softness", "Softness", 0, 1, "%.2f", 0, "type==2", "Blurs the edges of the dots.",
                "Dots only"),
    pattern_switch("dot_stagger", "Stagger", "type==2", "Shift every other row of dots by half a cell.",
                   "Dots only"),
    pattern_row("hex_line_width", "Line Width", 0.01, 0.3, "%.3f", 0.06, "type==3",
                "Width of the grid lines as a share of the cell size.", "Hex Grid only"),
    pattern_row("hex_softness", "Softness", 0, 1, "%.2f", 0, "type==3", "Blurs the edges of the grid lines.",
                "Hex Grid only"),
    pattern_switch("hex_invert", "Invert", "type==3", "Swap Color A and Color B.", "Hex Grid only"),
    pattern_row("brick_aspect", "Aspect", 0.5, 4, "%.1f", 2, "type==4",
                "Width-to-height ratio of each brick. **2.0 = standard proportions.**", "Brick only"),
    pattern_row("brick_offset", "Offset", 0, 1, "%.2f", 0.5, "type==4",
                "Row stagger amount. **0.5 = standard half-brick offset, 0 = no stagger.**", "Brick only"),
    pattern_row("brick_mortar", "Mortar", 0.01, 0.2, "%.3f", 0.05, "type==4",
                "Width of the mortar joints as a share of the brick height.", "Brick only"),
    pattern_row("brick_softness", "Softness", 0, 1, "%.2f", 0, "type==4", "Blurs the edges of the bricks.",
                "Brick only"),
    pattern_switch("brick_invert", "Invert", "type==4",
                   "Swap Color A and Color B. Off draws bricks in Color B and mortar in Color A.", "Brick only", 1),
    edit_map_row("Output"),
    output_mode_row(kPatternOutputModeLabels,
                    "- **Pattern Only:** the pattern alone, at the background's size.\n- **Composite:** the "
                    "pattern blended over the background.", kBackgroundNote),
    blend_mode_row("Output", 3, "How the pattern blends over the background.", {}, kCompositeNote),
    opacity_row("Output", 0.5, "How strongly the pattern shows over the background. **0** returns the background "
                      "unchanged.", {}, kCompositeNote),
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// OFFSET (40)

constexpr ParamSpec kOffsetRows[] = {
    {.key = "offset_x", .display_name = "Offset X", .section = "Transform", .type = kPixelsInt, .min = -16384,
     .max = 16384, .format = "%d", .pct_min = -100, .pct_max = 100,
     .tooltip = "Horizontal shift. Positive moves the image right."},
    {.key = "offset_y", .display_name = "Offset Y", .section = "Transform", .type = kPixelsInt, .min = -16384,
     .max = 16384, .format = "%d", .pct_min = -100, .pct_max = 100,
     .tooltip = "Vertical shift. Positive moves the image down."},
    {.key = "wrap", .display_name = "Wrap", .section = "Transform", .type = kBool, .default_bool = 1,
     .tooltip = "- **On:** pixels leaving an edge reappear on the opposite edge (checks a texture for seams).\n- "
                "**Off:** the shifted-in area is transparent."},
};

// ---------------------------------------------------------------------------------------------------------------
// POSTERIZE (41)

constexpr ParamSpec posterize_levels_row(std::string_view key, std::string_view label, std::string_view show_when,
                                         std::string_view tip) {
    return {.key = key, .display_name = label, .section = "Color", .type = kInt, .min = 2, .max = 256,
            .format = "%d", .default_num = 32, .show_when = show_when, .tooltip = tip,
            .visibility = show_when.empty() ? std::string_view{} : std::string_view{"Per Channel on"}};
}

constexpr ParamSpec kPosterizeRows[] = {
    posterize_levels_row("levels", "Levels", {},
                         "Number of levels per channel. **256** leaves the image unchanged."),
    {.key = "per_channel", .display_name = "Per Channel", .section = "Color", .type = kBool,
     .tooltip = "Set separate level counts for red, green and blue."},
    posterize_levels_row("levels_r", "Red Levels", "per_channel==1", "Number of levels of the red channel."),
    posterize_levels_row("levels_g", "Green Levels", "per_channel==1", "Number of levels of the green channel."),
    posterize_levels_row("levels_b", "Blue Levels", "per_channel==1", "Number of levels of the blue channel."),
    {.key = "dither", .display_name = "Dither", .section = "Color", .type = kBool,
     .tooltip = "Ordered 4 x 4 dithering to hide banding between levels."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// EMBOSS (42)

constexpr const char* kEmbossSourceLabels[] = {"Color", "Alpha"};
constexpr const char* kEmbossProfileLabels[] = {"Linear", "Smooth", "Rounded", "Ridge", "Groove", "Custom"};
constexpr const char* kEmbossCurveInterpLabels[] = {"Smooth", "Linear"};

constexpr ParamSpec kEmbossRows[] = {
    {.key = "source", .display_name = "Source", .section = "Filter", .type = kEnum, .max = 1,
     .enum_labels = kEmbossSourceLabels,
     .tooltip = "- **Color:** the picture's own color variations are the relief.\n- **Alpha:** the transparency "
                "silhouette becomes a raised bevel."},
    {.key = "angle", .display_name = "Angle", .section = "Filter", .type = kFloat, .max = 360, .format = "%.0f°",
     .default_num = 135,
     .tooltip = "Direction of the light source. **135** = top-left (classic emboss). **315** = bottom-right."},
    {.key = "light_matches_alpha", .display_name = "Light Matches Alpha Mode", .section = "Filter", .type = kBool,
     .default_bool = 1,
     .tooltip = "Set on every Emboss saved since Color mode lit the side the light comes from.",
     .visibility = "internal"},
    {.key = "elevation", .display_name = "Elevation", .section = "Filter", .type = kFloat, .max = 90,
     .format = "%.0f°",
     .tooltip = "**0** = grazing, the classic emboss. Higher moves the highlight from the edges toward the top of "
                "rounded shapes."},
    {.key = "size", .display_name = "Size", .section = "Filter", .type = kPixelsFloat, .min = 0.5, .max = 200,
     .format = "%.1f", .default_num = 1, .slider_min = 0.5, .slider_max = 48, .slider_response = kPow2,
     .tooltip = "In Alpha mode, the width the Profile runs across."},
    {.key = "profile", .display_name = "Profile", .section = "Filter", .type = kEnum, .max = 5,
     .enum_labels = kEmbossProfileLabels, .show_when = "source==1",
     .tooltip = "Cross-section of the bevel from the rim inward. **Custom** uses the Profile Curve.",
     .visibility = "Alpha source only"},
    {.key = "profile_curve", .display_name = "Profile Curve", .section = "Filter", .type = kJson,
     .default_json = "[[0.0,0.0],[255.0,255.0]]", .show_when = "profile==5", .default_policy = 1,
     .tooltip = "Left to right runs from the rim inward across Size, bottom to top is height.",
     .visibility = "Custom profile only"},
    {.key = "curve_interp", .display_name = "Curve Interp", .section = "Filter", .type = kEnum, .max = 1,
     .enum_labels = kEmbossCurveInterpLabels, .show_when = "profile==5",
     .tooltip = "How the Profile Curve runs between its points.", .visibility = "Custom profile only"},
    {.key = "strength", .display_name = "Strength", .section = "Filter", .type = kFloat, .max = 5,
     .format = "%.1f", .default_num = 1, .tooltip = "**0** = no effect."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// LOCAL_CONTRAST (43)

constexpr ParamSpec kLocalContrastRows[] = {
    {.key = "clip_limit", .display_name = "Clip Limit", .section = "Enhancement", .type = kFloat, .min = 1,
     .max = 40, .format = "%.1f", .default_num = 2, .slider_min = 1, .slider_max = 10,
     .tooltip = "Contrast amplification limit. Values above 10 may add noise."},
    {.key = "tile_w", .display_name = "Columns", .section = "Tile Grid", .type = kInt, .min = 2, .max = 128,
     .format = "%d", .default_num = 8,
     .tooltip = "Number of tiles across. More tiles make the enhancement more local."},
    {.key = "tile_h", .display_name = "Rows", .section = "Tile Grid", .type = kInt, .min = 2, .max = 128,
     .format = "%d", .default_num = 8,
     .tooltip = "Number of tiles down. More tiles make the enhancement more local."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// INPAINT (44)

constexpr ParamSpec kInpaintRows[] = {
    {.key = "source_locality", .display_name = "Source Locality (%)", .section = "Fill", .type = kInt, .max = 100,
     .format = "%d", .default_num = 50,
     .tooltip = "How far across the image the fill looks for texture. Toward **0** (Nearby) it prefers texture "
                "close to the mask; toward **100** (Global) it searches the whole image. Start at the default."},
    mask_source_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// DENOISE (45)

constexpr ParamSpec kDenoiseRows[] = {
    {.key = "strength", .display_name = "Strength", .section = "Filter", .type = kFloat, .min = 1, .max = 30,
     .format = "%.1f", .default_num = 10,
     .tooltip = "Noise removal on lightness (on the only channel of a gray image). Higher removes more noise and "
                "more detail."},
    {.key = "color_strength", .display_name = "Color Strength", .section = "Filter", .type = kFloat, .min = 1,
     .max = 30, .format = "%.1f", .default_num = 10,
     .tooltip = "Noise removal on the color channels. Raise it to clear chroma speckles."},
    {.key = "template_size", .display_name = "Patch Size", .section = "Filter", .type = kInt, .min = 3, .max = 21,
     .format = "%d", .default_num = 7, .tooltip = "Size of the patches compared, in pixels. Even values are made odd."},
    {.key = "search_size", .display_name = "Search Size", .section = "Filter", .type = kInt, .min = 7, .max = 81,
     .format = "%d", .default_num = 21,
     .tooltip = "Size of the area searched for similar patches, in pixels. Larger is slower. Even values are made "
                "odd."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// CHANNEL_SHUFFLE (46)

constexpr const char* kShuffleSourceLabels[] = {"Red", "Green", "Blue", "Alpha", "Zero", "One"};

constexpr ParamSpec shuffle_row(std::string_view key, std::string_view label, double def, std::string_view tip) {
    return {.key = key, .display_name = label, .section = "Channel Mapping", .type = kEnum, .max = 5,
            .default_num = def, .enum_labels = kShuffleSourceLabels, .tooltip = tip};
}

constexpr ParamSpec kChannelShuffleRows[] = {
    shuffle_row("red_source", "Red", 0, "Which source channel feeds the output Red."),
    shuffle_row("green_source", "Green", 1, "Which source channel feeds the output Green."),
    shuffle_row("blue_source", "Blue", 2, "Which source channel feeds the output Blue."),
    shuffle_row("alpha_source", "Alpha", 3, "Which source channel feeds the output Alpha."),
};

// ---------------------------------------------------------------------------------------------------------------
// CHANNEL_MERGE (48)

constexpr const char* kMergeFillLabels[] = {"Zero", "One", "Custom"};

constexpr ParamSpec merge_mode_row(std::string_view key, std::string_view label, std::string_view section,
                                   double def, std::string_view visibility) {
    return {.key = key, .display_name = label, .section = section, .type = kEnum, .max = 2, .default_num = def,
            .enum_labels = kMergeFillLabels,
            .tooltip = "Value of the channel while its input is not connected.\n- **Zero:** empty.\n- **One:** "
                       "full.\n- **Custom:** the value below.",
            .visibility = visibility};
}

constexpr ParamSpec merge_value_row(std::string_view key, std::string_view label, std::string_view section,
                                    std::string_view show_when) {
    return {.key = key, .display_name = label, .section = section, .type = kInt, .max = 255, .format = "%d",
            .show_when = show_when, .tooltip = "Fill value of the channel, 0 to 255.",
            .visibility = "When fill mode == Custom"};
}

constexpr ParamSpec kChannelMergeRows[] = {
    merge_mode_row("r_fill_mode", "Red Fill", "Red Channel", 0, "When red input is not connected"),
    merge_value_row("r_fill_value", "Red Value", "Red Channel", "r_fill_mode==2"),
    merge_mode_row("g_fill_mode", "Green Fill", "Green Channel", 0, "When green input is not connected"),
    merge_value_row("g_fill_value", "Green Value", "Green Channel", "g_fill_mode==2"),
    merge_mode_row("b_fill_mode", "Blue Fill", "Blue Channel", 0, "When blue input is not connected"),
    merge_value_row("b_fill_value", "Blue Value", "Blue Channel", "b_fill_mode==2"),
    merge_mode_row("a_fill_mode", "Alpha Fill", "Alpha Channel", 1, "When alpha input is not connected"),
    merge_value_row("a_fill_value", "Alpha Value", "Alpha Channel", "a_fill_mode==2"),
    mask_source_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// QUANTIZE (49)

constexpr ParamSpec kQuantizeRows[] = {
    {.key = "colors", .display_name = "Colors", .section = "Quantize", .type = kInt, .min = 2, .max = 256,
     .format = "%d", .default_num = 16, .tooltip = "Number of colors in the result."},
    {.key = "attempts", .display_name = "Attempts", .section = "Quantize", .type = kInt, .min = 1, .max = 10,
     .format = "%d", .default_num = 3,
     .tooltip = "How many times the color search restarts; the best result is kept. More is slower."},
    {.key = "dither", .display_name = "Dither", .section = "Quantize", .type = kBool,
     .tooltip = "Ordered 4 x 4 dithering before the color match, to hide banding."},
    {.key = "use_palette", .display_name = "Use Palette", .section = "Quantize", .type = kBool,
     .tooltip = "Auto-enabled when a Palette is connected (drives the color set)."},
};

// ---------------------------------------------------------------------------------------------------------------
// ROTO (50)

constexpr const char* kRotoOutputLabels[] = {"Mask", "Image"};
constexpr const char* kRotoApplyLabels[] = {"Cut Out", "Intersect"};
constexpr const char* kRotoToolLabels[] = {"Select", "Pen", "Rect", "Ellipse"};

constexpr ParamSpec kRotoRows[] = {
    size_row("width", "Width (px)", 1, 1, 1024, "Output mask width in pixels."),
    size_row("height", "Height (px)", 2, 1, 1024, "Output mask height in pixels."),
    {.key = "output_mode", .display_name = "Output Type", .section = "Output", .type = kEnum, .max = 1,
     .enum_labels = kRotoOutputLabels,
     .tooltip = "- **Mask:** the shapes as a grayscale mask.\n- **Image:** the connected image with the mask "
                "written into its alpha, as Mask Apply would do.",
     .visibility = "When image input is connected"},
    {.key = "apply_mode", .display_name = "Apply", .section = "Output", .type = kEnum, .max = 1,
     .enum_labels = kRotoApplyLabels, .show_when = "output_mode==1",
     .tooltip = "How the mask is applied to the image alpha channel:\n- **Cut Out:** replaces alpha with mask "
                "value.\n- **Intersect:** multiplies existing alpha by mask, keeping only where both cover.",
     .visibility = "Image output with the image input connected"},
    {.key = "tool", .display_name = "Tool", .section = "Shapes", .type = kEnum, .max = 3, .default_num = 1,
     .enum_labels = kRotoToolLabels, .exclude_from_copy = 1, .tooltip = "Legacy", .visibility = "internal"},
    {.key = "selected_shape", .display_name = "Selected Shape", .section = "Shapes", .type = kInt, .min = -1,
     .max = 9999, .format = "%d", .default_num = -1, .exclude_from_copy = 1, .tooltip = "Legacy",
     .visibility = "internal"},
    {.key = "auto_smooth", .display_name = "Auto Smooth", .section = "Shapes", .type = kBool, .default_bool = 1,
     .tooltip = "Auto-smooth bezier handles when adding pen points."},
    {.key = "overlay_mode", .display_name = "Overlay", .section = "Global", .type = kBool, .default_bool = 1,
     .tooltip = "Show the mask as a tinted overlay on the input."},
    {.key = "global_invert", .display_name = "Invert", .section = "Output", .type = kBool,
     .tooltip = "Invert the entire mask output."},
    {.key = "shapes", .display_name = "Shapes", .section = "Shapes", .type = kJson, .default_json = "[]",
     .exclude_from_copy = 1, .tooltip = "Bezier shape list (edited via the canvas manipulator)."},
};

}  // namespace

ParamSpecSpan param_rows_25_50(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::SHARPEN: return ParamSpecSpan(kSharpenRows);
        case NodeType::GLOW: return ParamSpecSpan(kGlowRows);
        case NodeType::COLOR_BALANCE: return ParamSpecSpan(kColorBalanceRows);
        case NodeType::GRADIENT_MAP: return ParamSpecSpan(kGradientMapRows);
        case NodeType::VIGNETTE: return ParamSpecSpan(kVignetteRows);
        case NodeType::INVERT: return ParamSpecSpan(kInvertRows);
        case NodeType::TRIM: return ParamSpecSpan(kTrimRows);
        case NodeType::BLUR: return ParamSpecSpan(kBlurRows);
        case NodeType::HSB: return ParamSpecSpan(kHsbRows);
        case NodeType::DROP_SHADOW: return ParamSpecSpan(kDropShadowRows);
        case NodeType::MIRROR: return ParamSpecSpan(kMirrorRows);
        case NodeType::CROP: return ParamSpecSpan(kCropRows);
        case NodeType::GRADIENT: return ParamSpecSpan(kGradientRows);
        case NodeType::NOISE: return ParamSpecSpan(kNoiseRows);
        case NodeType::PATTERN: return ParamSpecSpan(kPatternRows);
        case NodeType::OFFSET: return ParamSpecSpan(kOffsetRows);
        case NodeType::POSTERIZE: return ParamSpecSpan(kPosterizeRows);
        case NodeType::EMBOSS: return ParamSpecSpan(kEmbossRows);
        case NodeType::LOCAL_CONTRAST: return ParamSpecSpan(kLocalContrastRows);
        case NodeType::INPAINT: return ParamSpecSpan(kInpaintRows);
        case NodeType::DENOISE: return ParamSpecSpan(kDenoiseRows);
        case NodeType::CHANNEL_SHUFFLE: return ParamSpecSpan(kChannelShuffleRows);
        case NodeType::CHANNEL_MERGE: return ParamSpecSpan(kChannelMergeRows);
        case NodeType::QUANTIZE: return ParamSpecSpan(kQuantizeRows);
        case NodeType::ROTO: return ParamSpecSpan(kRotoRows);
        default: return {};
    }
}

}  // namespace quorlane::params
