#include "core/params/ParamRowGroups.h"

#include "core/params/CommonParamRows.h"

namespace quorlane::params {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Option lists and rows shared by several node types.

constexpr const char* kExportDepthLabels[] = {"8-bit (EXR half)",  "16-bit (EXR half)",  "32-bit float (EXR half)",
                                              "8-bit (EXR float)", "16-bit (EXR float)", "32-bit float (EXR float)"};
constexpr const char* kColorIntentLabels[] = {"As displayed (bake view)", "Convert to color space",
                                              "Working space (no conversion)"};

constexpr std::string_view kGrayFloatNote =
    "In a 32-bit document the slider runs from 0 to 1, and a typed value can go from -16 to 16.";

// A gray level in pixel-sample units: 0..1 on the slider, -16..16 when typed in a float document.
constexpr ParamSpec gray_level(std::string_view key, std::string_view label, std::string_view section,
                               double default_num, std::string_view show_when, std::string_view tooltip,
                               std::string_view visibility) {
    return {.key = key,
            .display_name = label,
            .section = section,
            .type = ParamType::FLOAT,
            .min = -16,
            .max = 16,
            .format = "%.3f",
            .default_num = default_num,
            .show_when = show_when,
            .sample_descriptor = {1, 1, 0, 0, 0},
            .tooltip = tooltip,
            .visibility = visibility};
}

// ---------------------------------------------------------------------------------------------------------------
// CANVAS

constexpr ParamSpec kCanvasRows[] = {
    {.key = "width",
     .display_name = "Width",
     .section = "Output",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 1,
     .tooltip = "Canvas width in pixels.\n\nOverridden when size_ref is connected."},
    {.key = "height",
     .display_name = "Height",
     .section = "Output",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 2,
     .tooltip = "Canvas height in pixels.\n\nOverridden when size_ref is connected."},
    {.key = "output_format",
     .display_name = "Color Mode",
     .section = "Output",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kRgbaGrayLabels,
     .tooltip = "- **RGBA:** standard 4-channel output.\n- **Grayscale:** single-channel output for use as a mask or "
                "heightmap.\n\nA grayscale output may be re-promoted to color by a downstream color node."},
    color_f("bg_r", "Background R", "Fill", "bg", 0, "Background fill color (red).", "output_format!=1", "RGBA mode"),
    color_f("bg_g", "Background G", "Fill", "bg", 0, "Background fill color (green).", "output_format!=1", "RGBA mode"),
    color_f("bg_b", "Background B", "Fill", "bg", 0, "Background fill color (blue).", "output_format!=1", "RGBA mode"),
    color_f("bg_a", "Background A", "Fill", "bg", 255, "Background fill color (alpha).", "output_format!=1",
            "RGBA mode"),
    gray_level("bg_gray", "Fill", "Fill", 0, "output_format==1",
               "Background fill level, from black to white. In a 32-bit document the slider runs from 0 to 1, and a "
               "typed value can go from -16 to 16.\n\nActive in Grayscale mode.",
               "Grayscale mode"),
};

// ---------------------------------------------------------------------------------------------------------------
// IMAGE_IN

constexpr ParamSpec kImageInRows[] = {
    {.key = "file_path",
     .display_name = "Image File",
     .section = "File",
     .type = ParamType::STRING,
     .string_role = ParamStringRole::FILE_OPEN,
     .tooltip = "Path to source image file (PNG/JPEG/BMP/TGA/WebP/TIFF/EXR/HDR/SVG/PSD)."},
    {.key = "output_format",
     .display_name = "Output Format",
     .section = "Output",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 0,
     .enum_labels = kAutoRgbaGrayLabels,
     .tooltip = "- **Auto:** native single-channel source stays 1-channel; everything else becomes RGBA.\n"
                "- **RGBA:** always output 4-channel RGBA (legacy behavior).\n"
                "- **Grayscale:** always output 1-channel; converts multi-channel source via 'Grayscale From'.\n\n"
                "Note: a grayscale frame becomes RGBA again at any color-only downstream node; the node body shows "
                "'Gray' where it is still single-channel."},
    {.key = "output_grayscale_from",
     .display_name = "Grayscale From",
     .section = "Output",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 4,
     .default_num = 0,
     .enum_labels = kGrayscaleFromLabels,
     .show_when = "output_format==2",
     .tooltip = "Which channel or formula to use when converting a multi-channel source to grayscale.\n"
                "- **Luminance:** weighted RGB (Y = 0.2126 R + 0.7152 G + 0.0722 B).\n"
                "- **Red / Green / Blue / Alpha:** extract that channel plane.\n\n"
                "No alpha premultiply is applied (preserves heightmap and depth map data where the source may be "
                "transparent yet carry meaningful values).\n\n"
                "Note: a grayscale frame becomes RGBA again at any color-only downstream node; the node body shows "
                "'Gray' where it is still single-channel.",
     .visibility = "When Output Format is Grayscale and source is multi-channel"},
    {.key = "custom_size",
     .display_name = "Custom Size",
     .section = "Size",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Override the source's native dimensions. When off, the output matches the original size."},
    {.key = "fit_mode",
     .display_name = "Fit Mode",
     .section = "Size",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 5,
     .default_num = 0,
     .enum_labels = kFitModeLabels,
     .show_when = "custom_size==1",
     .tooltip = "How the image is sized to target dimensions.\n"
                "- **Stretch:** scale to exact Width x Height.\n"
                "- **Fit:** scale to fit inside the target, preserving aspect ratio.\n"
                "- **Fill:** scale to cover the target, cropping overflow.\n"
                "- **Width (keep aspect):** scale to Width; height follows the aspect ratio.\n"
                "- **Height (keep aspect):** scale to Height; width follows the aspect ratio.\n"
                "- **Longest Side (keep aspect):** scale so the longer side is Longest Side; the other follows the "
                "aspect ratio.",
     .visibility = "When Custom Size is on"},
    {.key = "filter",
     .display_name = "Resampling",
     .section = "Size",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 1,
     .enum_labels = kResampleLabels,
     .show_when = "custom_size==1",
     .tooltip = "Resampling filter used when scaling.\n"
                "- **Nearest:** pixelated (good for pixel art).\n"
                "- **Bilinear:** smooth (default).\n"
                "- **Lanczos:** sharpest (best for downscaling).\n\n"
                "SVG files are drawn at the chosen size instead of being scaled, so this filter does not apply to "
                "them (Fit and Fill finish with Lanczos).",
     .visibility = "When Custom Size is on"},
    {.key = "watch_file",
     .display_name = "Watch File",
     .section = "File",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Automatically reload when the file changes on disk, checking once per second.\n\n"
                "Useful when editing in an external tool."},
    {.key = "width",
     .display_name = "Width (px)",
     .section = "Size",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .show_when = "custom_size==1",
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 1,
     .tooltip = "Output width in pixels. At Longest Side, the length of the longer side.",
     .visibility = "When Custom Size is on, except Fit Mode = Height (keep aspect)"},
    {.key = "height",
     .display_name = "Height (px)",
     .section = "Size",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .show_when = "custom_size==1",
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 2,
     .tooltip = "Output height in pixels.",
     .visibility = "When Custom Size is on, except Fit Mode = Width (keep aspect) or Longest Side (keep aspect)"},
    {.key = "input_color_space",
     .display_name = "Input Color Space",
     .section = "Color Space",
     .type = ParamType::STRING,
     .default_policy = 1,
     .tooltip = "Color space of the source image.\n"
                "- **Auto:** an 8-bit file (PNG, JPEG, ...) is treated as sRGB; a float / EXR file is treated as "
                "already in the working space.\n"
                "- **Data (Normal, Roughness, ORM):** reads the file's values exactly as stored, with no color "
                "conversion. Use it for normal, roughness, metallic and packed ORM maps.\n\n"
                "Choose a specific space to override."},
    {.key = "exr_alpha",
     .display_name = "EXR Alpha",
     .section = "EXR",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 1,
     .enum_labels = kExrAlphaLabels,
     .tooltip = "How the EXR file stores color where it is partly transparent.\n"
                "- **Associated:** color is already multiplied by alpha, the OpenEXR convention and what Quorlane "
                "exports.\n"
                "- **Straight:** color is stored as is. Older documents read EXR files this way.",
     .visibility = "When the source is an EXR file"},
    {.key = "exif_orientation",
     .display_name = "Apply EXIF Orientation",
     .section = "File",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .tooltip = "Turn a photo upright using the orientation its camera saved in the file. Older documents import "
                "files as stored."},
};

// ---------------------------------------------------------------------------------------------------------------
// SHAPE

constexpr const char* kShapeTypeLabels[] = {"Rectangle", "Circle", "Ellipse", "Polygon", "Star"};
constexpr const char* kShapeLayoutLabels[] = {"Single", "Tile"};
constexpr const char* kShapeProfileLabels[] = {"Flat", "Linear", "Smooth", "Rounded", "Ridge", "Groove", "Custom"};
constexpr const char* kShapeProfileSourceLabels[] = {"Radial", "From Edge"};
constexpr const char* kCurveInterpLabels[] = {"Smooth", "Linear"};
constexpr const char* kStrokeAlignLabels[] = {"Inside", "Center", "Outside"};
constexpr const char* kStrokeStyleLabels[] = {"Solid", "Dashed", "Dotted"};
constexpr const char* kDashCapLabels[] = {"Butt", "Round", "Square"};
constexpr const char* kShapeOutputModeLabels[] = {"Shape Only", "Composite"};

constexpr ParamSpec kShapeRows[] = {
    {.key = "shape_type",
     .display_name = "Shape Type",
     .section = "Shape",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 4,
     .default_num = 1,
     .enum_labels = kShapeTypeLabels,
     .tooltip = "The geometric shape to draw."},
    {.key = "rotation",
     .display_name = "Rotation",
     .section = "Shape",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 360,
     .format = "%.1f",
     .default_num = 0,
     .show_when = "shape_type!=1",
     .tooltip = "Clockwise rotation of the shape about its center, in degrees.",
     .visibility = "All shapes except Circle"},
    {.key = "rotation_cw",
     .display_name = "Rotation Is Clockwise",
     .section = "Shape",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .tooltip = "Set on every Shape saved since Rotation turned clockwise.",
     .visibility = "internal"},
    {.key = "anti_alias",
     .display_name = "Anti-aliasing",
     .section = "Shape",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .tooltip = "Smooth shape edges.\n\nTurn it off for crisp, pixel-perfect edges, best for pixel art and small "
                "canvases. Diagonals, circles, and rotated shapes look blocky when it is off."},
    {.key = "layout",
     .display_name = "Layout",
     .section = "Layout",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kShapeLayoutLabels,
     .tooltip = "- **Single:** one shape, placed at Position.\n- **Tile:** the shape repeated in a grid of cells "
                "filling the output."},
    {.key = "tile_cols",
     .display_name = "Columns",
     .section = "Layout",
     .type = ParamType::INT,
     .min = 1,
     .max = 32,
     .format = "%d",
     .default_num = 4,
     .show_when = "layout==1",
     .tooltip = "Number of grid cells across the output.",
     .visibility = "Tile layout only"},
    {.key = "tile_rows",
     .display_name = "Rows",
     .section = "Layout",
     .type = ParamType::INT,
     .min = 1,
     .max = 32,
     .format = "%d",
     .default_num = 4,
     .show_when = "layout==1",
     .tooltip = "Number of grid cells down the output.",
     .visibility = "Tile layout only"},
    {.key = "spacing",
     .display_name = "Spacing",
     .section = "Layout",
     .type = ParamType::PIXELS_INT,
     .min = 0,
     .max = 200,
     .format = "%d",
     .default_num = 0,
     .show_when = "layout==1",
     .tooltip = "Gap between neighboring cells.",
     .visibility = "Tile layout only"},
    {.key = "padding",
     .display_name = "Padding",
     .section = "Layout",
     .type = ParamType::PIXELS_INT,
     .min = 0,
     .max = 500,
     .format = "%d",
     .default_num = 0,
     .show_when = "layout==1",
     .tooltip = "Margin between the grid and the edges of the output.",
     .visibility = "Tile layout only"},
    {.key = "tile_shape_w",
     .display_name = "Shape Width (%)",
     .section = "Shape",
     .type = ParamType::INT,
     .min = 1,
     .max = 100,
     .format = "%d",
     .default_num = 100,
     .show_when = "layout==1",
     .tooltip = "Width of each shape as a percentage of its cell.",
     .visibility = "Tile layout only"},
    {.key = "tile_shape_h",
     .display_name = "Shape Height (%)",
     .section = "Shape",
     .type = ParamType::INT,
     .min = 1,
     .max = 100,
     .format = "%d",
     .default_num = 100,
     .show_when = "layout==1",
     .tooltip = "Height of each shape as a percentage of its cell. Circles, polygons and stars follow the width.",
     .visibility = "Tile layout, rectangle/ellipse only"},
    {.key = "out_w",
     .display_name = "Width (px)",
     .section = "Output",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 1,
     .tooltip = "Width of the output image in pixels.\n\nOverridden when size_ref is connected."},
    {.key = "out_h",
     .display_name = "Height (px)",
     .section = "Output",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 2,
     .tooltip = "Height of the output image in pixels.\n\nOverridden when size_ref is connected."},
    {.key = "lock_shape",
     .display_name = "Lock Size to Output",
     .section = "Shape",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .show_when = "layout==0",
     .tooltip = "Make the shape as large as the output image. Turn off to set Shape Width and Height yourself.",
     .visibility = "Single layout only"},
    {.key = "shape_w",
     .display_name = "Shape Width",
     .section = "Shape",
     .type = ParamType::PIXELS_INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .show_when = "lock_shape==0",
     .slider_min = 1,
     .slider_max = 4096,
     .tooltip = "Width of the shape's bounding box.",
     .visibility = "Single layout, Lock Size off"},
    {.key = "shape_h",
     .display_name = "Shape Height",
     .section = "Shape",
     .type = ParamType::PIXELS_INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .show_when = "lock_shape==0",
     .slider_min = 1,
     .slider_max = 4096,
     .tooltip = "Height of the shape's bounding box. Circles, polygons and stars follow the width.",
     .visibility = "Single layout, Lock Size off, rectangle/ellipse only"},
    {.key = "pos_x",
     .display_name = "Position X",
     .section = "Position",
     .type = ParamType::PIXELS_INT,
     .min = -16384,
     .max = 16384,
     .format = "%d",
     .default_num = 256,
     .show_when = "lock_center==0",
     .tooltip = "Horizontal position of the shape's center, measured from the left edge of the output.",
     .visibility = "Single layout, Lock Center off"},
    {.key = "pos_y",
     .display_name = "Position Y",
     .section = "Position",
     .type = ParamType::PIXELS_INT,
     .min = -16384,
     .max = 16384,
     .format = "%d",
     .default_num = 256,
     .show_when = "lock_center==0",
     .tooltip = "Vertical position of the shape's center, measured from the top edge of the output.",
     .visibility = "Single layout, Lock Center off"},
    {.key = "lock_center",
     .display_name = "Lock Center",
     .section = "Position",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .show_when = "layout==0",
     .tooltip = "Keep the shape centered in the output image, even when the output size changes. Dragging the shape "
                "in the Preview turns this off.",
     .visibility = "Single layout only"},
    color_f("fill_r", "Fill R", "Fill", "fill", 255, "Fill color (red).", "fill_on==1", "Fill on"),
    color_f("fill_g", "Fill G", "Fill", "fill", 255, "Fill color (green).", "fill_on==1", "Fill on"),
    color_f("fill_b", "Fill B", "Fill", "fill", 255, "Fill color (blue).", "fill_on==1", "Fill on"),
    color_f("fill_a", "Fill A", "Fill", "fill", 255, "Fill color (alpha).", "fill_on==1", "Fill on"),
    {.key = "fill_on",
     .display_name = "Fill",
     .section = "Fill",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .tooltip = "Fill the inside of the shape."},
    {.key = "profile",
     .display_name = "Profile",
     .section = "Fill",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 6,
     .default_num = 0,
     .enum_labels = kShapeProfileLabels,
     .show_when = "fill_on==1",
     .default_policy = 1,
     .tooltip = "The height the Height output draws across the fill, from the shape's edge to its top.\n"
                "- **Flat:** an even plateau, the fill's own coverage.\n"
                "- **Linear:** a straight ramp.\n"
                "- **Smooth:** an S-curve with no creases.\n"
                "- **Rounded:** a convex quarter circle, like a dome.\n"
                "- **Ridge:** rises to a peak halfway in, then falls to zero.\n"
                "- **Groove:** falls to a valley halfway in, then rises to full.\n"
                "- **Custom:** the editable Profile Curve.\n\n"
                "The Image and Alpha outputs never change; wire Height into Normal Map, or into a Texture's Height, "
                "to use it.",
     .visibility = "Fill on"},
    {.key = "profile_source",
     .display_name = "Source",
     .section = "Fill",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kShapeProfileSourceLabels,
     .show_when = "profile!=0",
     .default_policy = 2,
     .no_default_fill = 1,
     .tooltip = "Where the Height output's profile is measured from.\n"
                "- **Radial:** from the edge of the ellipse that fits the shape's box to its center.\n"
                "- **From Edge:** from the shape's own outline to its deepest point, as Bevel measures it.\n\n"
                "Circle and Ellipse start at Radial; Rectangle, Polygon and Star start at From Edge.",
     .visibility = "Fill on, Profile not Flat"},
    {.key = "profile_curve",
     .display_name = "Profile Curve",
     .section = "Fill",
     .type = ParamType::JSON,
     .default_json = "[[0.0,0.0],[255.0,255.0]]",
     .show_when = "profile==6",
     .default_policy = 1,
     .tooltip = "The custom cross-section. Left to right runs from the edge of the shape to its top, bottom to top "
                "is height.",
     .visibility = "Fill on, Profile = Custom"},
    {.key = "curve_interp",
     .display_name = "Curve Interp",
     .section = "Fill",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kCurveInterpLabels,
     .show_when = "profile==6",
     .default_policy = 1,
     .tooltip = "How the Profile Curve passes through its points.\n- **Smooth:** a smooth spline.\n"
                "- **Linear:** straight segments between points.",
     .visibility = "Fill on, Profile = Custom"},
    {.key = "stroke_on",
     .display_name = "Stroke",
     .section = "Stroke",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Draw an outline along the shape's edge."},
    color_f("stroke_r", "Stroke R", "Stroke", "stroke", 0, "Stroke color (red).", "stroke_on==1", "Stroke on"),
    color_f("stroke_g", "Stroke G", "Stroke", "stroke", 0, "Stroke color (green).", "stroke_on==1", "Stroke on"),
    color_f("stroke_b", "Stroke B", "Stroke", "stroke", 0, "Stroke color (blue).", "stroke_on==1", "Stroke on"),
    color_f("stroke_a", "Stroke A", "Stroke", "stroke", 255, "Stroke color (alpha).", "stroke_on==1", "Stroke on"),
    {.key = "stroke_w",
     .display_name = "Stroke Width",
     .section = "Stroke",
     .type = ParamType::PIXELS_INT,
     .min = 1,
     .max = 500,
     .format = "%d",
     .default_num = 2,
     .show_when = "stroke_on==1",
     .slider_min = 1,
     .slider_max = 100,
     .slider_response = SliderResponse::Power2,
     .tooltip = "Thickness of the outline.",
     .visibility = "Stroke on"},
    {.key = "stroke_align",
     .display_name = "Alignment",
     .section = "Stroke",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 2,
     .enum_labels = kStrokeAlignLabels,
     .show_when = "stroke_on==1",
     .tooltip = "Where the outline sits relative to the shape's edge.\n- **Inside:** within the shape.\n"
                "- **Center:** straddling the edge.\n- **Outside:** around the shape.",
     .visibility = "Stroke on"},
    {.key = "stroke_style",
     .display_name = "Style",
     .section = "Stroke",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 0,
     .enum_labels = kStrokeStyleLabels,
     .show_when = "stroke_on==1",
     .tooltip = "- **Solid:** a continuous outline.\n- **Dashed:** dashes separated by gaps.\n"
                "- **Dotted:** round dots along the outline.",
     .visibility = "Stroke on"},
    {.key = "dash_len",
     .display_name = "Dash Length",
     .section = "Stroke",
     .type = ParamType::PIXELS_FLOAT,
     .min = 0,
     .max = 2048,
     .format = "%.1f",
     .default_num = 12,
     .show_when = "stroke_style==1",
     .slider_min = 0,
     .slider_max = 256,
     .slider_response = SliderResponse::Power2,
     .tooltip = "Length of each dash measured along the outline.",
     .visibility = "Dashed style"},
    {.key = "dash_gap",
     .display_name = "Gap",
     .section = "Stroke",
     .type = ParamType::PIXELS_FLOAT,
     .min = 0,
     .max = 2048,
     .format = "%.1f",
     .default_num = 8,
     .show_when = "stroke_style in [1, 2]",
     .slider_min = 0,
     .slider_max = 256,
     .slider_response = SliderResponse::Power2,
     .tooltip = "Space between dashes measured along the outline. In Dotted style this is the distance from the "
                "center of one dot to the center of the next.",
     .visibility = "Dashed or Dotted style"},
    {.key = "dash_cap",
     .display_name = "Dash Caps",
     .section = "Stroke",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 0,
     .enum_labels = kDashCapLabels,
     .show_when = "stroke_style==1",
     .tooltip = "- **Butt:** flat ends, exactly the dash length.\n- **Round:** semicircular ends, extending half the "
                "stroke width past each end.\n- **Square:** flat ends, extending half the stroke width past each end.",
     .visibility = "Dashed style"},
    {.key = "dash_offset",
     .display_name = "Offset",
     .section = "Stroke",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 100,
     .format = "%.0f%%",
     .default_num = 0,
     .show_when = "stroke_style in [1, 2]",
     .tooltip = "Shift the pattern along the outline. 100% advances by exactly one dash plus one gap.",
     .visibility = "Dashed or Dotted style"},
    {.key = "dash_fit",
     .display_name = "Fit Dashes to Outline",
     .section = "Stroke",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .show_when = "stroke_style in [1, 2]",
     .tooltip = "Stretch the pattern slightly so a whole number of dashes fits the outline. Turn off to keep the "
                "exact lengths you typed, which can leave a short dash where the pattern wraps.",
     .visibility = "Dashed or Dotted style"},
    color_f("bg_r", "Background R", "Background", "bg", 0, "Background color (red)."),
    color_f("bg_g", "Background G", "Background", "bg", 0, "Background color (green)."),
    color_f("bg_b", "Background B", "Background", "bg", 0, "Background color (blue)."),
    color_f("bg_a", "Background A", "Background", "bg", 0,
            "Background opacity. 0 (default) leaves the canvas transparent outside the shape."),
    gray_level("bg_gray", "Background Gray", "Background", 0, "output_format==1",
               "Gray level of the canvas outside the shape in Grayscale mode. In a 32-bit document the slider runs "
               "from 0 to 1, and a typed value can go from -16 to 16.",
               "Grayscale mode"),
    {.key = "corner_r",
     .display_name = "Corner Radius",
     .section = "Shape",
     .type = ParamType::PIXELS_INT,
     .min = 0,
     .max = 2048,
     .format = "%d",
     .default_num = 0,
     .show_when = "shape_type==0",
     .slider_min = 0,
     .slider_max = 256,
     .slider_response = SliderResponse::Power2,
     .tooltip = "Radius of the rectangle's rounded corners. **0** keeps sharp corners.",
     .visibility = "Rectangle only"},
    {.key = "poly_sides",
     .display_name = "Sides",
     .section = "Shape",
     .type = ParamType::INT,
     .min = 3,
     .max = 32,
     .format = "%d",
     .default_num = 6,
     .show_when = "shape_type==3",
     .tooltip = "Number of sides of the regular polygon.",
     .visibility = "Polygon only"},
    {.key = "star_points",
     .display_name = "Points",
     .section = "Shape",
     .type = ParamType::INT,
     .min = 3,
     .max = 16,
     .format = "%d",
     .default_num = 5,
     .show_when = "shape_type==4",
     .tooltip = "Number of points of the star.",
     .visibility = "Star only"},
    {.key = "star_inner",
     .display_name = "Inner Ratio",
     .section = "Shape",
     .type = ParamType::FLOAT,
     .min = 0.01,
     .max = 0.99,
     .format = "%.2f",
     .default_num = 0.4,
     .show_when = "shape_type==4",
     .tooltip = "Radius of the star's inner corners as a fraction of its outer radius. Lower values give sharper "
                "points.",
     .visibility = "Star only"},
    {.key = "output_format",
     .display_name = "Color Mode",
     .section = "Output",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kRgbaGrayLabels,
     .tooltip = "- **RGBA:** full-color output with alpha.\n- **Grayscale:** single-channel output using fill/stroke "
                "gray values.\n\nA grayscale output may be re-promoted to color by a downstream color node."},
    gray_level("fill_gray", "Fill Gray", "Fill", 1, "output_format==1",
               "Gray level of the fill in Grayscale mode. In a 32-bit document the slider runs from 0 to 1, and a "
               "typed value can go from -16 to 16.",
               "Grayscale mode, Fill on"),
    gray_level("stroke_gray", "Stroke Gray", "Stroke", 0, "output_format==1",
               "Gray level of the stroke in Grayscale mode. In a 32-bit document the slider runs from 0 to 1, and a "
               "typed value can go from -16 to 16.",
               "Grayscale mode, Stroke on"),
    edit_map_row("Output"),
    {.key = "output_mode",
     .display_name = "Output Mode",
     .section = "Output",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 1,
     .enum_labels = kShapeOutputModeLabels,
     .default_policy = 1,
     .tooltip = "- **Shape Only:** the shape alone, at the background's size.\n- **Composite:** the shape drawn over "
                "the background.",
     .visibility = "Background connected"},
    blend_mode_row("Output", 0, "How the shape blends with the background.", "output_mode==1",
                   "Composite, Background connected", 1),
    {.key = "opacity",
     .display_name = "Opacity",
     .section = "Output",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 1,
     .format = "%.2f",
     .default_num = 1,
     .show_when = "output_mode==1",
     .default_policy = 1,
     .tooltip = "How strongly the shape shows over the background. **0** returns the background unchanged.",
     .visibility = "Composite, Background connected"},
    mask_source_row(0, kMaskSourceTip, kMaskSourceNote, 1),
    mask_fit_row(0, kMaskFitTip, kMaskFitNote, 1),
};

// ---------------------------------------------------------------------------------------------------------------
// TRANSFORM

constexpr const char* kTransformOutputModeLabels[] = {"Transformed Only", "Composite"};

constexpr ParamSpec kTransformRows[] = {
    {.key = "pivot_x",
     .display_name = "Pivot X (%)",
     .section = "Pivot",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 100,
     .format = "%.1f",
     .default_num = 50,
     .tooltip = "Horizontal pivot of rotation, scale and skew, in percent of the image width: 0 is the left edge, 50 "
                "the center, 100 the right edge. Does not move the image."},
    {.key = "pivot_y",
     .display_name = "Pivot Y (%)",
     .section = "Pivot",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 100,
     .format = "%.1f",
     .default_num = 50,
     .tooltip = "Vertical pivot of rotation, scale and skew, in percent of the image height: 0 is the top edge, 100 "
                "the bottom. Does not move the image."},
    {.key = "translate_x",
     .display_name = "Translate X",
     .section = "Transform",
     .type = ParamType::PIXELS_FLOAT,
     .min = -16384,
     .max = 16384,
     .format = "%.0f",
     .pct_min = -100,
     .pct_max = 100,
     .default_num = 0,
     .slider_min = -2048,
     .slider_max = 2048,
     .tooltip = "Horizontal move. Positive moves right."},
    {.key = "translate_y",
     .display_name = "Translate Y",
     .section = "Transform",
     .type = ParamType::PIXELS_FLOAT,
     .min = -16384,
     .max = 16384,
     .format = "%.0f",
     .pct_min = -100,
     .pct_max = 100,
     .default_num = 0,
     .slider_min = -2048,
     .slider_max = 2048,
     .tooltip = "Vertical move. Positive moves down."},
    {.key = "rotate",
     .display_name = "Rotate",
     .section = "Transform",
     .type = ParamType::FLOAT,
     .min = -360,
     .max = 360,
     .format = "%.1f",
     .default_num = 0,
     .tooltip = "Rotation in degrees about the pivot, clockwise on screen."},
    {.key = "proportional",
     .display_name = "Proportional",
     .section = "Transform",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Lock Scale X and Scale Y together."},
    {.key = "scale_x",
     .display_name = "Scale X (%)",
     .section = "Transform",
     .type = ParamType::FLOAT,
     .min = -1000,
     .max = 1000,
     .format = "%.2f",
     .default_num = 100,
     .slider_min = -400,
     .slider_max = 400,
     .tooltip = "Horizontal scale in percent. Negative values flip the image horizontally."},
    {.key = "scale_y",
     .display_name = "Scale Y (%)",
     .section = "Transform",
     .type = ParamType::FLOAT,
     .min = -1000,
     .max = 1000,
     .format = "%.2f",
     .default_num = 100,
     .slider_min = -400,
     .slider_max = 400,
     .tooltip = "Vertical scale in percent. Negative values flip the image vertically."},
    {.key = "skew_x",
     .display_name = "Skew X (degrees)",
     .section = "Transform",
     .type = ParamType::FLOAT,
     .min = -80,
     .max = 80,
     .format = "%.1f",
     .default_num = 0,
     .default_policy = 1,
     .tooltip = "Skew X shifts X as Y changes."},
    {.key = "skew_y",
     .display_name = "Skew Y (degrees)",
     .section = "Transform",
     .type = ParamType::FLOAT,
     .min = -80,
     .max = 80,
     .format = "%.1f",
     .default_num = 0,
     .default_policy = 1,
     .tooltip = "Skew Y shifts Y as X changes."},
    {.key = "filter",
     .display_name = "Filter",
     .section = "Transform",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 1,
     .enum_labels = kResampleLabels,
     .tooltip = "Resampling filter.\n- **Nearest:** pixelated (good for pixel art).\n- **Bilinear:** smooth "
                "(default).\n- **Lanczos:** sharpest."},
    color_f("bg_r", "Background R", "Transform", "bg", 0,
            "Fill color (red) of the area the transformed image does not cover."),
    color_f("bg_g", "Background G", "Transform", "bg", 0, "Fill color (green)."),
    color_f("bg_b", "Background B", "Transform", "bg", 0, "Fill color (blue)."),
    color_f("bg_a", "Background A", "Transform", "bg", 0,
            "Fill opacity. 0 (default) leaves the uncovered area transparent."),
    {.key = "output_mode",
     .display_name = "Output Mode",
     .section = "Output",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 1,
     .enum_labels = kTransformOutputModeLabels,
     .tooltip = "- **Transformed Only:** the transformed image alone, on a canvas of the background's size.\n"
                "- **Composite:** the transformed image drawn over the background.",
     .visibility = "When background input is connected"},
    blend_mode_row("Output", 0, "How the transformed image blends with the background.", "output_mode==1",
                   "Composite mode only"),
    {.key = "opacity",
     .display_name = "Opacity",
     .section = "Output",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 1,
     .format = "%.2f",
     .default_num = 1,
     .show_when = "output_mode==1",
     .tooltip = "How strongly the transformed image shows over the background. **0** returns the background "
                "unchanged.",
     .visibility = "Composite mode only"},
};

// ---------------------------------------------------------------------------------------------------------------
// EDGE_DETECT

constexpr const char* kEdgeTypeLabels[] = {"Canny", "Flow Lines"};
constexpr const char* kExpansionShapeLabels[] = {"Round", "Square", "Diamond"};

constexpr ParamSpec kEdgeDetectRows[] = {
    {.key = "type",
     .display_name = "Type",
     .section = "Filter",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kEdgeTypeLabels,
     .default_policy = 1,
     .tooltip = "- **Canny:** thin, crisp edges found by the Canny detector.\n- **Flow Lines:** soft ink lines that "
                "follow the forms of the picture."},
    {.key = "width",
     .display_name = "Width",
     .section = "Filter",
     .type = ParamType::PIXELS_FLOAT,
     .min = 0.5,
     .max = 32,
     .format = "%.1f",
     .pct_min = 0.1,
     .pct_max = 2.5,
     .default_num = 0.5,
     .show_when = "type==1",
     .slider_response = SliderResponse::Power2,
     .default_policy = 1,
     .tooltip = "Width of the drawn lines.",
     .visibility = "Under Flow Lines"},
    {.key = "threshold",
     .display_name = "Threshold",
     .section = "Filter",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 1,
     .format = "%.2f",
     .default_num = 0.15,
     .show_when = "type==1",
     .default_policy = 1,
     .tooltip = "How strong a form must be to get a line. Lower it to draw more lines.",
     .visibility = "Under Flow Lines"},
    {.key = "low_thresh",
     .display_name = "Low Threshold",
     .section = "Filter",
     .type = ParamType::INT,
     .min = 0,
     .max = 1000,
     .format = "%d",
     .default_num = 50,
     .show_when = "type==0",
     .tooltip = "Gradient strength below which a pixel is never an edge. Edges between the two thresholds are kept "
                "only where they connect to strong edges."},
    {.key = "high_thresh",
     .display_name = "High Threshold",
     .section = "Filter",
     .type = ParamType::INT,
     .min = 0,
     .max = 1000,
     .format = "%d",
     .default_num = 150,
     .show_when = "type==0",
     .tooltip = "Gradient strength above which a pixel is always an edge."},
    {.key = "aperture",
     .display_name = "Aperture",
     .section = "Filter",
     .type = ParamType::INT,
     .min = 3,
     .max = 7,
     .format = "%d",
     .default_num = 3,
     .show_when = "type==0",
     .tooltip = "Size of the gradient kernel (3, 5 or 7). Larger apertures find more, and coarser, edges."},
    {.key = "use_l2",
     .display_name = "L2 Gradient",
     .section = "Filter",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .show_when = "type==0",
     .tooltip = "Measure gradient strength with the exact Euclidean length instead of the faster approximation."},
    {.key = "blur",
     .display_name = "Pre-Blur",
     .section = "Filter",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .show_when = "type==0",
     .tooltip = "Blur the image before detecting edges, which suppresses noise and fine texture."},
    {.key = "blur_kernel",
     .display_name = "Blur Kernel (px)",
     .section = "Filter",
     .type = ParamType::INT,
     .min = 3,
     .max = 41,
     .format = "%d",
     .default_num = 3,
     .show_when = "type==0",
     .tooltip = "Size of the pre-blur kernel. Even values are raised to the next odd size.",
     .visibility = "When Pre-Blur is on"},
    {.key = "expand",
     .display_name = "Expand (px)",
     .section = "Filter",
     .type = ParamType::INT,
     .min = 0,
     .max = 32,
     .format = "%d",
     .default_num = 0,
     .show_when = "type==0",
     .default_policy = 1,
     .tooltip = "Widen the detected edges by this many pixels on each side. **0** keeps one-pixel lines."},
    {.key = "expansion_shape",
     .display_name = "Expansion Shape",
     .section = "Filter",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 0,
     .enum_labels = kExpansionShapeLabels,
     .show_when = "type==0",
     .default_policy = 1,
     .tooltip = "Shape used to widen the edges.\n- **Round:** smooth, even thickness.\n- **Square:** blocky "
                "corners.\n- **Diamond:** reaches only as far diagonally as it does straight.",
     .visibility = "When Expand is nonzero"},
    {.key = "invert",
     .display_name = "Invert",
     .section = "Filter",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Swap edges and background."},
    color_f("edge_r", "Edge R", "Color", "edge", 255, "Edge color (red)."),
    color_f("edge_g", "Edge G", "Color", "edge", 255, "Edge color (green)."),
    color_f("edge_b", "Edge B", "Color", "edge", 255, "Edge color (blue)."),
    color_f("edge_a", "Edge A", "Color", "edge", 255, "Edge color (alpha)."),
    color_f("bg_r", "Background R", "Color", "bg", 0, "Background color (red)."),
    color_f("bg_g", "Background G", "Color", "bg", 0, "Background color (green)."),
    color_f("bg_b", "Background B", "Color", "bg", 0, "Background color (blue)."),
    color_f("bg_a", "Background A", "Color", "bg", 255, "Background color (alpha)."),
};

// ---------------------------------------------------------------------------------------------------------------
// MASK_FROM_IMAGE

constexpr const char* kMaskChannelLabels[] = {"Alpha", "Red", "Green", "Blue", "Luminance"};
constexpr const char* kTonalModeLabels[] = {"Raw", "Above", "Below", "Range"};

constexpr ParamSpec kMaskFromImageRows[] = {
    {.key = "channel",
     .display_name = "Channel",
     .section = "Mask",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 4,
     .default_num = 0,
     .enum_labels = kMaskChannelLabels,
     .tooltip = "Source channel to extract as the mask:\n- **Alpha:** uses the image transparency channel.\n"
                "- **Luminance:** weighted RGB brightness, alpha-premultiplied."},
    {.key = "mode",
     .display_name = "Mode",
     .section = "Mask",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 3,
     .default_num = 0,
     .enum_labels = kTonalModeLabels,
     .tooltip = "How the extracted values become a selection:\n- **Raw:** pass the extracted channel through "
                "unchanged.\n- **Above:** select pixels at or above Threshold.\n- **Below:** select pixels below "
                "Threshold.\n- **Range:** select pixels between Low and High (both endpoints included)."},
    {.key = "threshold",
     .display_name = "Threshold",
     .section = "Mask",
     .type = ParamType::INT,
     .min = 0,
     .max = 255,
     .format = "%d",
     .default_num = 128,
     .show_when = "mode in [1, 2]",
     .tooltip = "Pixels at or above this value are selected (Above), or below it (Below).",
     .visibility = "Above and Below modes"},
    {.key = "low",
     .display_name = "Low",
     .section = "Mask",
     .type = ParamType::INT,
     .min = 0,
     .max = 255,
     .format = "%d",
     .default_num = 64,
     .show_when = "mode==3",
     .default_policy = 1,
     .tooltip = "Lower end of the selected band. Included in the selection.",
     .visibility = "Range mode"},
    {.key = "high",
     .display_name = "High",
     .section = "Mask",
     .type = ParamType::INT,
     .min = 0,
     .max = 255,
     .format = "%d",
     .default_num = 192,
     .show_when = "mode==3",
     .default_policy = 1,
     .tooltip = "Upper end of the selected band. Included in the selection.",
     .visibility = "Range mode"},
    {.key = "tonal_softness",
     .display_name = "Tonal Softness",
     .section = "Mask",
     .type = ParamType::INT,
     .min = 0,
     .max = 255,
     .format = "%d",
     .default_num = 0,
     .show_when = "mode!=0",
     .default_policy = 1,
     .tooltip = "Softens the selection around the value boundaries.\n\n**Feather** blurs the mask spatially instead.",
     .visibility = "Above, Below and Range modes"},
    {.key = "feather",
     .display_name = "Feather (px)",
     .section = "Mask",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 100,
     .format = "%.1f",
     .default_num = 0,
     .slider_response = SliderResponse::Power2,
     .tooltip = "Gaussian blur radius to soften mask edges. Set to 0 for hard-edged masks."},
    {.key = "invert",
     .display_name = "Invert",
     .section = "Mask",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Invert the mask: white becomes black and vice versa."},
};

// ---------------------------------------------------------------------------------------------------------------
// MASK_REFINE

constexpr const char* kMorphOpLabels[] = {"None", "Open", "Close", "Gradient", "Top Hat", "Black Hat"};
constexpr const char* kKernelShapeLabels[] = {"Rectangle", "Ellipse", "Cross"};
constexpr const char* kExtendFillLabels[] = {"Nearest", "Average"};

constexpr ParamSpec kMaskRefineRows[] = {
    {.key = "use_threshold",
     .display_name = "Threshold",
     .section = "Mask",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Enable to binarize the mask before refinement. Disable to preserve soft gradients."},
    {.key = "threshold",
     .display_name = "Threshold Value",
     .section = "Mask",
     .type = ParamType::INT,
     .min = 0,
     .max = 255,
     .format = "%d",
     .default_num = 128,
     .show_when = "use_threshold==1",
     .tooltip = "Binarization cutoff applied before erosion. Pixels >= threshold become white.",
     .visibility = "When Threshold is on"},
    {.key = "erode",
     .display_name = "Erode / Dilate",
     .section = "Mask",
     .type = ParamType::PIXELS_FLOAT,
     .min = -50,
     .max = 50,
     .format = "%.1f",
     .pct_min = -100,
     .pct_max = 100,
     .default_num = 0,
     .tooltip = "Positive: erode (shrink white region). Negative: dilate (expand white region)."},
    {.key = "feather",
     .display_name = "Feather",
     .section = "Mask",
     .type = ParamType::PIXELS_FLOAT,
     .min = 0,
     .max = 50,
     .format = "%.1f",
     .pct_min = 0,
     .pct_max = 100,
     .default_num = 0,
     .slider_response = SliderResponse::Power2,
     .tooltip = "Gaussian blur radius on mask edges. Set to **0** for hard edges (pixel art)."},
    {.key = "invert",
     .display_name = "Invert",
     .section = "Mask",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Invert the mask: white becomes black and vice versa."},
    {.key = "morph_op",
     .display_name = "Operation",
     .section = "Morphology",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 5,
     .default_num = 0,
     .enum_labels = kMorphOpLabels,
     .tooltip = "Extra cleanup applied after Erode / Dilate.\n- **None:** no extra processing.\n- **Open:** removes "
                "small bright specks.\n- **Close:** fills small holes and gaps.\n- **Gradient:** keeps only the "
                "mask's outline.\n- **Top Hat:** keeps bright details smaller than the kernel.\n- **Black Hat:** "
                "keeps dark details smaller than the kernel."},
    {.key = "kernel_shape",
     .display_name = "Kernel Shape",
     .section = "Morphology",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 1,
     .enum_labels = kKernelShapeLabels,
     .show_when = "morph_op!=0",
     .tooltip = "Shape of the kernel the operation uses.\n- **Rectangle:** blocky, uniform results.\n- **Ellipse:** "
                "smooth, rounded results (default).\n- **Cross:** diamond-shaped, reaches only horizontal and "
                "vertical neighbors.",
     .visibility = "When Operation != None"},
    {.key = "morph_size",
     .display_name = "Kernel Size (px)",
     .section = "Morphology",
     .type = ParamType::INT,
     .min = 1,
     .max = 100,
     .format = "%d",
     .default_num = 3,
     .show_when = "morph_op!=0",
     .slider_response = SliderResponse::Power2,
     .tooltip = "Kernel radius in pixels.",
     .visibility = "When Operation != None"},
    {.key = "iterations",
     .display_name = "Iterations",
     .section = "Morphology",
     .type = ParamType::INT,
     .min = 1,
     .max = 10,
     .format = "%d",
     .default_num = 1,
     .show_when = "morph_op!=0",
     .tooltip = "How many times the operation repeats. Raise it for a stronger result without changing Kernel Size.",
     .visibility = "When Operation != None"},
    {.key = "extend_transparent_rgb",
     .display_name = "Extend",
     .section = "Transparent RGB",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .default_policy = 1,
     .tooltip = "Fills transparent pixels with the colors of the visible pixels nearby, so a texture cut to its UV "
                "islands is padded past every seam. Filled pixels turn opaque unless **Keep Transparency** is on.",
     .visibility = "Image input connected"},
    {.key = "extend_fill",
     .display_name = "Fill",
     .section = "Transparent RGB",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kExtendFillLabels,
     .show_when = "extend_transparent_rgb==1",
     .tooltip = "How color spreads from the visible pixels.\n- **Nearest:** each pixel takes the color of the nearest "
                "visible pixel, so separate islands keep their own colors.\n- **Average:** a smooth blend of the "
                "visible pixels nearby.",
     .visibility = "Image input connected and Extend on"},
    {.key = "extend_no_limit",
     .display_name = "No Limit",
     .section = "Transparent RGB",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .show_when = "extend_transparent_rgb==1",
     .tooltip = "Fill every transparent pixel, however far from the visible pixels. Off: the fill stops at "
                "**Radius**.",
     .visibility = "Image input connected and Extend on"},
    {.key = "extend_radius",
     .display_name = "Radius (px)",
     .section = "Transparent RGB",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 16,
     .show_when = "extend_transparent_rgb==1",
     .slider_min = 1,
     .slider_max = 1024,
     .slider_response = SliderResponse::Power2,
     .default_policy = 1,
     .tooltip = "How far the fill reaches from the visible pixels. Erode / Dilate and Morphology may reach further.",
     .visibility = "Image input connected and Extend on; grayed while No Limit is on"},
    {.key = "extend_keep_transparency",
     .display_name = "Keep Transparency",
     .section = "Transparent RGB",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .show_when = "extend_transparent_rgb==1",
     .tooltip = "Fill only the color under transparent pixels and leave them transparent, for straight-alpha export "
                "and mipmaps made outside Quorlane. Off: filled pixels turn opaque.",
     .visibility = "Image input connected and Extend on"},
    mask_source_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// MASK_BOOLEAN, MASK_APPLY, COMPOSITE

constexpr const char* kMaskOperationLabels[] = {"Union", "Subtract", "Intersect", "Difference"};
constexpr const char* kMaskApplyModeLabels[] = {"Cut Out", "Intersect"};
constexpr const char* kCompositeResizeLabels[] = {"None", "Fit", "Stretch"};

constexpr ParamSpec kMaskBooleanRows[] = {
    {.key = "operation",
     .display_name = "Operation",
     .section = "Mask",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 3,
     .default_num = 0,
     .enum_labels = kMaskOperationLabels,
     .tooltip = "How Mask A and Mask B combine, smooth where soft edges overlap:\n- **Union:** A+B-AB, combined "
                "coverage.\n- **Subtract:** A(1-B), removes B from A.\n- **Intersect:** AB, overlap only.\n"
                "- **Difference:** A+B-2AB, non-overlapping regions only."},
    mask_source_row(),
    mask_fit_row(1,
                 "How Mask B is mapped when it doesn't match Mask A:\n- **None:** center at native size, no "
                 "scaling.\n- **Stretch:** scale to exactly match Mask A's dimensions.\n- **Fit:** scale to fit inside "
                 "Mask A, preserving aspect ratio.\n- **Fill:** scale to fill Mask A, cropping overflow."),
};

constexpr ParamSpec kMaskApplyRows[] = {
    {.key = "blend_mode",
     .display_name = "Mode",
     .section = "Mask",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kMaskApplyModeLabels,
     .tooltip = "How the mask is applied to the image alpha channel:\n- **Cut Out:** replaces alpha with mask value.\n"
                "- **Intersect:** multiplies existing alpha by mask, keeping only where both cover."},
    mask_source_row(),
    mask_fit_row(0,
                 "How the mask is sized when it doesn't match the image.\n- **None:** a mask of another size is "
                 "refused; pick a fit to use it.\n- **Stretch:** scale to exactly match the image dimensions.\n"
                 "- **Fit:** scale to fit inside the image, preserving aspect ratio.\n- **Fill:** scale to fill the "
                 "image, cropping the overflow."),
};

constexpr ParamSpec kCompositeRows[] = {
    blend_mode_row("Composite", 0, "How the overlay blends with the base."),
    {.key = "resize_mode",
     .display_name = "Resize Mode",
     .section = "Composite",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 0,
     .enum_labels = kCompositeResizeLabels,
     .tooltip = "How an overlay of another size is matched to the base.\n- **None:** centered at its own size.\n"
                "- **Fit:** scaled to fit inside the base, preserving aspect ratio.\n- **Stretch:** scaled to exactly "
                "the base's size."},
    {.key = "opacity",
     .display_name = "Opacity",
     .section = "Composite",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 1,
     .format = "%.2f",
     .default_num = 1,
     .tooltip = "How strongly the overlay shows over the base. **0** returns the base unchanged."},
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// PALETTE, COLOR_REMAP_SIMPLE, PALETTE_REMAP

constexpr ParamSpec kPaletteRows[] = {
    {.key = "palette_name",
     .display_name = "Palette Name",
     .section = "Color",
     .type = ParamType::STRING,
     .default_str = "My Palette",
     .tooltip = "Display name for this palette (saved with exports)."},
    {.key = "slots",
     .display_name = "Slots",
     .section = "Color",
     .type = ParamType::JSON,
     .default_json = R"([{"name":"Slot 1","r":255,"g":255,"b":255,"a":255}])",
     .tooltip = "The named colors of the palette, in order. Each slot becomes one variant in palette-aware nodes."},
};

constexpr std::string_view kHueToleranceTip = "Hue distance (degrees) around the source color to include.";
constexpr std::string_view kMinSaturationTip = "Minimum saturation for a pixel to be considered.";
constexpr std::string_view kRemapFeatherTip = "Soft falloff at the tolerance boundary.";
constexpr std::string_view kPreserveLuminanceTip = "Restore original luminance after the hue swap.";

constexpr ParamSpec hue_tolerance_row() {
    return {.key = "hue_tolerance",
            .display_name = "Hue Tolerance",
            .section = "Matching",
            .type = ParamType::FLOAT,
            .min = 1,
            .max = 90,
            .format = "%.0f",
            .default_num = 30,
            .tooltip = kHueToleranceTip};
}

constexpr ParamSpec min_saturation_row() {
    return {.key = "min_saturation",
            .display_name = "Min Saturation",
            .section = "Matching",
            .type = ParamType::FLOAT,
            .min = 0,
            .max = 50,
            .format = "%.0f",
            .default_num = 20,
            .tooltip = kMinSaturationTip};
}

constexpr ParamSpec remap_feather_row() {
    return {.key = "feather",
            .display_name = "Feather",
            .section = "Matching",
            .type = ParamType::FLOAT,
            .min = 0,
            .max = 1,
            .format = "%.2f",
            .default_num = 0.2,
            .tooltip = kRemapFeatherTip};
}

constexpr ParamSpec preserve_luminance_row() {
    return {.key = "preserve_luminance",
            .display_name = "Preserve Luminance",
            .section = "Matching",
            .type = ParamType::BOOL,
            .default_bool = 1,
            .tooltip = kPreserveLuminanceTip};
}

constexpr ParamSpec kColorRemapRows[] = {
    color_f("source_r", "Source R", "Color", "source", 200, "Color to match (red)."),
    color_f("source_g", "Source G", "Color", "source", 50, "Color to match (green)."),
    color_f("source_b", "Source B", "Color", "source", 50, "Color to match (blue)."),
    color_f("dest_r", "Dest R", "Color", "dest", 50, "Replacement color (red)."),
    color_f("dest_g", "Dest G", "Color", "dest", 100, "Replacement color (green)."),
    color_f("dest_b", "Dest B", "Color", "dest", 200, "Replacement color (blue)."),
    hue_tolerance_row(),
    min_saturation_row(),
    remap_feather_row(),
    preserve_luminance_row(),
    mask_source_row(),
    mask_fit_row(),
};

constexpr ParamSpec kPaletteRemapRows[] = {
    color_f("source_r", "Source R", "Color", "source", 200,
            "Color to match (red). Each palette color replaces the hue of the pixels near this color."),
    color_f("source_g", "Source G", "Color", "source", 50, "Color to match (green)."),
    color_f("source_b", "Source B", "Color", "source", 50, "Color to match (blue)."),
    hue_tolerance_row(),
    min_saturation_row(),
    remap_feather_row(),
    preserve_luminance_row(),
    mask_source_row(),
    mask_fit_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// AI_REMOVE_BG, AI_UPSCALE

constexpr const char* kRemoveBgModelLabels[] = {"rembg", "Bria RMBG 2.0", "Ideogram", "Pixelcut"};
constexpr const char* kUpscaleCheckpointLabels[] = {"v1  (general)", "v2  (photos)"};

constexpr ParamSpec kAiRemoveBgRows[] = {
    {.key = "model",
     .display_name = "Model",
     .section = "Model",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 3,
     .default_num = 1,
     .enum_labels = kRemoveBgModelLabels,
     .tooltip = "- **rembg:** Fast, open-source. Best for clean subjects.\n- **Bria RMBG 2.0:** Highest quality on "
                "hair, complex edges, fine detail.\n- **Ideogram:** Clean edges on illustrations, AI-generated art, "
                "and typography.\n- **Pixelcut:** Tuned for product photography and e-commerce studio shots."},
};

constexpr ParamSpec kAiUpscaleRows[] = {
    {.key = "checkpoint",
     .display_name = "Model",
     .section = "Upscale",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 1,
     .enum_labels = kUpscaleCheckpointLabels,
     .tooltip = "- **v1:** General-purpose upscaling.\n- **v2:** Better on photographs and non-AI-generated images."},
    {.key = "overlapping_tiles",
     .display_name = "Overlapping Tiles",
     .section = "Upscale",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Use overlapping tiles to remove seam artifacts.\n\nDoubles processing time, but produces cleaner "
                "results on large images."},
};

// ---------------------------------------------------------------------------------------------------------------
// EXPORT_BATCH, EXPORT_IMAGE

constexpr const char* kExportImageFormatLabels[] = {
    "Auto (from extension)", "PNG", "JPEG", "TGA", "BMP", "WebP", "TIFF", "EXR", "HDR", "PSD"};
constexpr const char* kExportBatchFormatLabels[] = {"PNG", "JPEG", "TGA", "BMP", "WebP", "TIFF", "EXR", "HDR", "PSD"};
constexpr const char* kSheetPackModeLabels[] = {"Grid", "Tight"};
constexpr const char* kSheetSizeModeLabels[] = {"Any Size", "Power of 2", "Multiple of 4", "Word Aligned"};

constexpr std::string_view kExportFormatTip =
    "File format. Auto follows the extension.\n\nPSD writes one flattened image, transparent where the image is, at "
    "8 or 16 bits.\n\nEXR and HDR need 32-bit (Float) Mode. HDR does not write alpha; EXR does.";
constexpr std::string_view kEmbedRecipeTip =
    "Embed this graph into the exported file's metadata so it can be reopened in Quorlane.\n\nIncludes all node "
    "settings, notes, and input files; Private Paths decides how their paths are stored. Adds a few KB.\n\nPNG, "
    "WebP, JPEG, and TIFF only.";
constexpr std::string_view kPrivatePathsTip =
    "Store only file names in the recipe, so the exported file is safe to share.\n\nTurn off to keep full file "
    "paths, including those in Project variables, for your own machine or a trusted studio.";
constexpr std::string_view kExportGrayscaleFromTip =
    "How a 4-channel input is converted to grayscale for export.\n- **Luminance:** weighted RGB (Y = 0.2126 R + "
    "0.7152 G + 0.0722 B).\n- **Red / Green / Blue / Alpha:** extract that channel plane.\n\nJPEG and WebP have no "
    "single-channel mode, so they write a grayscale image as gray-valued RGB.";
constexpr std::string_view kColorIntentTip =
    "How working-space color is converted when the file is written (32-bit mode; applies at every bit depth):\n"
    "- **As displayed (bake view):** bake the current Color > Display / View so the file matches the viewport.\n"
    "- **Convert to color space:** colorimetric conversion into the Target Color Space (e.g. sRGB).\n"
    "- **Working space (no conversion):** write raw working-space values.\n\nUntil explicitly set, the default "
    "follows the output format: EXR writes working-space values, other formats bake the view.";
constexpr std::string_view kTargetColorSpaceTip =
    "Color space the image is converted into before writing, for example `sRGB Encoded Rec.709 (sRGB)` for a "
    "standard sRGB file. Same as Working Space writes it unconverted.";

constexpr ParamSpec quality_row(std::string_view show_when) {
    return {.key = "quality",
            .display_name = "Quality",
            .section = "Export",
            .type = ParamType::INT,
            .min = 1,
            .max = 100,
            .format = "%d",
            .default_num = 90,
            .show_when = show_when,
            .tooltip = "JPEG/WebP quality.",
            .visibility = "JPEG / WebP only"};
}

constexpr ParamSpec png_compress_row(std::string_view show_when) {
    return {.key = "png_compress",
            .display_name = "PNG Compression",
            .section = "Export",
            .type = ParamType::INT,
            .min = 0,
            .max = 9,
            .format = "%d",
            .default_num = 6,
            .show_when = show_when,
            .tooltip = "zlib compression level (0=none, 9=max).",
            .visibility = "PNG only"};
}

constexpr ParamSpec tga_rle_row(std::string_view show_when) {
    return {.key = "tga_rle",
            .display_name = "TGA RLE",
            .section = "Export",
            .type = ParamType::BOOL,
            .default_bool = 1,
            .show_when = show_when,
            .tooltip = "Use TGA RLE compression.",
            .visibility = "TGA only"};
}

constexpr ParamSpec webp_lossless_row(std::string_view show_when) {
    return {.key = "webp_lossless",
            .display_name = "WebP Lossless",
            .section = "Export",
            .type = ParamType::BOOL,
            .default_bool = 0,
            .show_when = show_when,
            .tooltip = "Lossless WebP encoding.",
            .visibility = "WebP only"};
}

constexpr ParamSpec tiff_compress_row(std::string_view show_when) {
    return {.key = "tiff_compress",
            .display_name = "TIFF Compression",
            .section = "Export",
            .type = ParamType::ENUM,
            .min = 0,
            .max = 3,
            .default_num = 0,
            .enum_labels = kTiffCompressLabels,
            .show_when = show_when,
            .tooltip = "TIFF compression codec.",
            .visibility = "TIFF only"};
}

constexpr ParamSpec embed_recipe_row(std::string_view show_when) {
    return {.key = "embed_recipe",
            .display_name = "Embed Recipe",
            .section = "Export",
            .type = ParamType::BOOL,
            .default_bool = 0,
            .show_when = show_when,
            .tooltip = kEmbedRecipeTip,
            .visibility = "PNG, WebP, JPEG, TIFF"};
}

constexpr ParamSpec private_paths_row() {
    return {.key = "private_paths",
            .display_name = "Private Paths",
            .section = "Export",
            .type = ParamType::BOOL,
            .default_bool = 1,
            .show_when = "embed_recipe==1",
            .tooltip = kPrivatePathsTip,
            .visibility = "When Embed Recipe is on"};
}

constexpr ParamSpec output_channels_row(std::string_view tooltip) {
    return {.key = "output_channels",
            .display_name = "Output Channels",
            .section = "Output",
            .type = ParamType::ENUM,
            .min = 0,
            .max = 2,
            .default_num = 0,
            .enum_labels = kAutoRgbaGrayLabels,
            .tooltip = tooltip};
}

constexpr ParamSpec export_grayscale_from_row() {
    return {.key = "output_grayscale_from",
            .display_name = "Grayscale From",
            .section = "Output",
            .type = ParamType::ENUM,
            .min = 0,
            .max = 4,
            .default_num = 0,
            .enum_labels = kGrayscaleFromLabels,
            .show_when = "output_channels==2",
            .tooltip = kExportGrayscaleFromTip,
            .visibility = "When Output Channels is Grayscale and input is 4-channel"};
}

constexpr ParamSpec export_depth_mode_row() {
    return {.key = "export_depth_mode",
            .display_name = "Bit Depth",
            .section = "High-Bit-Depth",
            .type = ParamType::ENUM,
            .min = 0,
            .max = 5,
            .default_num = 0,
            .enum_labels = kExportDepthLabels,
            .enum_labels_conditional = 1,
            .tooltip =
                "Output bit depth:\n- **8-bit:** standard output.\n- **16-bit:** PNG, TIFF, or PSD at 16 bits "
                "per channel.\n- **32-bit float:** TIFF at 32 bits per channel.\n- **EXR:** 16-bit half or "
                "32-bit float HDR container.",
            .visibility = "32-bit (float) mode (FL-12)"};
}

// The stored value -1 (not yet chosen) reads as the first option; the writers treat it as unset.
constexpr ParamSpec export_color_intent_row() {
    return {.key = "export_color_intent",
            .display_name = "Color Handling",
            .section = "Color",
            .type = ParamType::ENUM,
            .min = 0,
            .max = 2,
            .default_num = 0,
            .enum_labels = kColorIntentLabels,
            .tooltip = kColorIntentTip,
            .visibility = "32-bit (float) mode"};
}

constexpr ParamSpec hd_output_cs_row() {
    return {.key = "hd_output_cs",
            .display_name = "Target Color Space",
            .section = "Color",
            .type = ParamType::STRING,
            .show_when = "export_color_intent==1",
            .tooltip = kTargetColorSpaceTip,
            .visibility = "Color Handling = Convert to color space"};
}

constexpr std::string_view kSheetOnly = "Sprite Sheet on";

constexpr ParamSpec kExportBatchRows[] = {
    {.key = "output_dir",
     .display_name = "Output Folder",
     .section = "Export",
     .type = ParamType::STRING,
     .string_role = ParamStringRole::FOLDER,
     .tooltip = "Folder the Export action writes into. Tokens and ~ work; a relative folder is taken against the "
                "saved document's folder."},
    {.key = "filename_template",
     .display_name = "File Name",
     .section = "Export",
     .type = ParamType::STRING,
     .default_str = "{name}",
     .tooltip = "Name of each frame's file, without extension. Tokens work, such as `{name}` or `{index}`; a / makes "
                "subfolders."},
    {.key = "format",
     .display_name = "Format",
     .section = "Export",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 8,
     .default_num = 0,
     .enum_labels = kExportBatchFormatLabels,
     .tooltip = "File format of the written frames.\n\nPSD writes one flattened image per frame, at 8 or 16 bits."
                "\n\nEXR and HDR need 32-bit (Float) Mode. HDR does not write alpha; EXR does."},
    quality_row("format in [1, 4]"),
    color_f("matte_r", "Matte R", "Export", "matte", 255, "Background matte (red) for formats without alpha.",
            "format==1", "JPEG only"),
    color_f("matte_g", "Matte G", "Export", "matte", 255, "Background matte (green).", "format==1", "JPEG only"),
    color_f("matte_b", "Matte B", "Export", "matte", 255, "Background matte (blue).", "format==1", "JPEG only"),
    png_compress_row("format==0"),
    tga_rle_row("format==2"),
    webp_lossless_row("format==4"),
    tiff_compress_row("format==5"),
    embed_recipe_row("format in [0, 1, 4, 5]"),
    private_paths_row(),
    {.key = "sprite_sheet",
     .display_name = "Sprite Sheet",
     .section = "Sprite Sheet",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Pack all frames into one sprite sheet image with a JSON manifest instead of writing one file per "
                "frame."},
    {.key = "sheet_filename_template",
     .display_name = "Sheet File Name",
     .section = "Sprite Sheet",
     .type = ParamType::STRING,
     .default_str = "{this.label|or:this.id}_sheet",
     .show_when = "sprite_sheet==1",
     .tooltip = "Name of the sheet image and its manifest, without extension. Tokens work.",
     .visibility = kSheetOnly},
    {.key = "sheet_pack_mode",
     .display_name = "Pack Mode",
     .section = "Sprite Sheet",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 1,
     .enum_labels = kSheetPackModeLabels,
     .show_when = "sprite_sheet==1",
     .tooltip = "- **Grid:** frames in equal cells, row by row.\n- **Tight:** frames packed as closely as their sizes "
                "allow.",
     .visibility = kSheetOnly},
    {.key = "sheet_columns",
     .display_name = "Columns",
     .section = "Sprite Sheet",
     .type = ParamType::INT,
     .min = 1,
     .max = 256,
     .format = "%d",
     .default_num = 4,
     .show_when = "sheet_pack_mode==0",
     .tooltip = "Number of grid columns.",
     .visibility = "Sprite Sheet on, Grid pack mode"},
    {.key = "sheet_trim",
     .display_name = "Trim",
     .section = "Sprite Sheet",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .show_when = "sprite_sheet==1",
     .tooltip = "Cut transparent borders off each frame before packing. The manifest records the offsets.",
     .visibility = kSheetOnly},
    {.key = "sheet_trim_threshold",
     .display_name = "Trim Threshold",
     .section = "Sprite Sheet",
     .type = ParamType::INT,
     .min = 0,
     .max = 255,
     .format = "%d",
     .default_num = 1,
     .show_when = "sheet_trim==1",
     .tooltip = "Pixels with alpha below this value count as transparent when trimming.",
     .visibility = "Sprite Sheet on, Trim on"},
    {.key = "sheet_extrude",
     .display_name = "Extrude (px)",
     .section = "Sprite Sheet",
     .type = ParamType::INT,
     .min = 0,
     .max = 8,
     .format = "%d",
     .default_num = 1,
     .show_when = "sprite_sheet==1",
     .tooltip = "Repeat each frame's edge pixels outward by this many pixels, which prevents bleeding when the sheet "
                "is filtered.",
     .visibility = kSheetOnly},
    {.key = "sheet_padding",
     .display_name = "Padding (px)",
     .section = "Sprite Sheet",
     .type = ParamType::INT,
     .min = 0,
     .max = 256,
     .format = "%d",
     .default_num = 0,
     .show_when = "sprite_sheet==1",
     .tooltip = "Empty pixels between neighboring frames.",
     .visibility = kSheetOnly},
    {.key = "sheet_border_padding",
     .display_name = "Border Padding (px)",
     .section = "Sprite Sheet",
     .type = ParamType::INT,
     .min = 0,
     .max = 64,
     .format = "%d",
     .default_num = 0,
     .show_when = "sprite_sheet==1",
     .tooltip = "Empty pixels around the edge of the sheet.",
     .visibility = kSheetOnly},
    color_f("sheet_bg_r", "Sheet Background R", "Sprite Sheet", "sheet_bg", 0, "Sheet background color (red).",
            "sprite_sheet==1", kSheetOnly),
    color_f("sheet_bg_g", "Sheet Background G", "Sprite Sheet", "sheet_bg", 0, "Sheet background color (green).",
            "sprite_sheet==1", kSheetOnly),
    color_f("sheet_bg_b", "Sheet Background B", "Sprite Sheet", "sheet_bg", 0, "Sheet background color (blue).",
            "sprite_sheet==1", kSheetOnly),
    color_f("sheet_bg_a", "Sheet Background A", "Sprite Sheet", "sheet_bg", 0,
             "Sheet background opacity. 0 (default) leaves the sheet transparent between frames.", "sprite_sheet==1",
             kSheetOnly),
    {.key = "sheet_size_mode",
     .display_name = "Sheet Size",
     .section = "Sprite Sheet",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 3,
     .default_num = 0,
     .enum_labels = kSheetSizeModeLabels,
     .show_when = "sprite_sheet==1",
     .tooltip = "Rounds the sheet's width and height.\n- **Any Size:** as small as the frames allow.\n- **Power of "
                "2:** up to the next power of two.\n- **Multiple of 4:** up to the next multiple of 4.\n- **Word "
                "Aligned:** up to the next multiple of 32.",
     .visibility = kSheetOnly},
    {.key = "sheet_max_width",
     .display_name = "Max Width",
     .section = "Sprite Sheet",
     .type = ParamType::INT,
     .min = 128,
     .max = 8192,
     .format = "%d",
     .default_num = 4096,
     .show_when = "sprite_sheet==1",
     .slider_response = SliderResponse::Logarithmic,
     .tooltip = "Largest sheet width in pixels. Frames that do not fit are left out and reported.",
     .visibility = kSheetOnly},
    {.key = "sheet_max_height",
     .display_name = "Max Height",
     .section = "Sprite Sheet",
     .type = ParamType::INT,
     .min = 128,
     .max = 8192,
     .format = "%d",
     .default_num = 4096,
     .show_when = "sprite_sheet==1",
     .slider_response = SliderResponse::Logarithmic,
     .tooltip = "Largest sheet height in pixels. Frames that do not fit are left out and reported.",
     .visibility = kSheetOnly},
    {.key = "sheet_show_outlines",
     .display_name = "Show Outlines",
     .section = "Sprite Sheet",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .show_when = "sprite_sheet==1",
     .tooltip = "Outline each frame in the preview. Display only; the written sheet has no outlines.",
     .visibility = kSheetOnly},
    output_channels_row("- **Auto:** each frame keeps its native channel count (1-channel stays 1-channel, "
                        "4-channel RGBA stays RGBA).\n- **RGBA:** always write 4-channel RGBA.\n- **Grayscale:** "
                        "always write 1-channel; converts 4-channel frames via 'Grayscale From'."),
    export_grayscale_from_row(),
    export_depth_mode_row(),
    export_color_intent_row(),
    hd_output_cs_row(),
};

constexpr ParamSpec kExportImageRows[] = {
    {.key = "output_path",
     .display_name = "Output Path",
     .section = "Export",
     .type = ParamType::STRING,
     .string_role = ParamStringRole::FILE_SAVE,
     .tooltip = "Path of the file the Export action writes. Tokens work; add a transform such as `{name|snake}` or a "
                "fallback such as `{label|or:name}`."},
    {.key = "format",
     .display_name = "Format",
     .section = "Export",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 9,
     .default_num = 0,
     .enum_labels = kExportImageFormatLabels,
     .tooltip = kExportFormatTip},
    quality_row({}),
    color_f("matte_r", "Matte R", "Export", "matte", 255, "Background matte (red) for formats without alpha."),
    color_f("matte_g", "Matte G", "Export", "matte", 255, "Background matte (green)."),
    color_f("matte_b", "Matte B", "Export", "matte", 255, "Background matte (blue)."),
    png_compress_row({}),
    tga_rle_row({}),
    webp_lossless_row({}),
    tiff_compress_row({}),
    embed_recipe_row({}),
    private_paths_row(),
    output_channels_row("- **Auto:** preserve the connected frame's native channel arity (1-channel stays 1-channel, "
                        "4-channel RGBA stays RGBA).\n- **RGBA:** always write 4-channel RGBA (legacy behavior for "
                        "existing graphs).\n- **Grayscale:** always write 1-channel; converts a 4-channel input via "
                        "'Grayscale From'."),
    export_grayscale_from_row(),
    export_depth_mode_row(),
    export_color_intent_row(),
    hd_output_cs_row(),
};

// ---------------------------------------------------------------------------------------------------------------
// RESIZE, PAD

constexpr const char* kResizeModeLabels[] = {"Exact Size", "Percentage"};
constexpr const char* kMatchAxisLabels[] = {"Both Axes", "Width Only", "Height Only"};
constexpr const char* kPadModeLabels[] = {"Add Padding", "Absolute Size"};
constexpr const char* kAnchorLabels[] = {"Top-Left", "Top",      "Top-Right", "Left",     "Center",
                                         "Right",    "Bot-Left", "Bot",       "Bot-Right"};
constexpr const char* kMaskFillLabels[] = {"Black (0)", "White (255)"};

constexpr ParamSpec kResizeRows[] = {
    {.key = "resize_mode",
     .display_name = "Mode",
     .section = "Transform",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 1,
     .enum_labels = kResizeModeLabels,
     .tooltip = "- **Exact Size:** resize to Width x Height in pixels.\n- **Percentage:** scale by Scale X and Scale "
                "Y.\n\nAn image on size_ref overrides both.",
     .visibility = "No size_ref connected"},
    {.key = "out_w",
     .display_name = "Width (px)",
     .section = "Transform",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 1024,
     .show_when = "resize_mode==0",
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 1,
     .tooltip = "Output width in pixels. At Longest Side, the length of the longer side.",
     .visibility = "Exact Size mode, except Fit Mode = Height (keep aspect)"},
    {.key = "out_h",
     .display_name = "Height (px)",
     .section = "Transform",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 1024,
     .show_when = "resize_mode==0",
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 2,
     .tooltip = "Output height in pixels.",
     .visibility = "Exact Size mode, except Fit Mode = Width (keep aspect) or Longest Side (keep aspect)"},
    {.key = "fit_mode",
     .display_name = "Fit Mode",
     .section = "Transform",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 5,
     .default_num = 0,
     .enum_labels = kFitModeLabels,
     .show_when = "resize_mode==0",
     .tooltip = "How the image is sized to the target dimensions.\n- **Stretch:** scale to exact Width x Height.\n"
                "- **Fit:** scale to fit inside the target, preserving aspect ratio.\n- **Fill:** scale to cover the "
                "target, cropping overflow.\n- **Width (keep aspect):** scale to Width; height follows the aspect "
                "ratio.\n- **Height (keep aspect):** scale to Height; width follows the aspect ratio.\n- **Longest "
                "Side (keep aspect):** scale so the longer side is Width; the other follows the aspect ratio.",
     .visibility = "Exact Size mode, or size_ref with Match = Both Axes"},
    {.key = "match_axis",
     .display_name = "Match",
     .section = "Transform",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 0,
     .enum_labels = kMatchAxisLabels,
     .tooltip = "Which side of the size_ref image the output adopts.\n- **Both Axes:** its width and height.\n"
                "- **Width Only:** its width; the height follows the input's aspect ratio.\n- **Height Only:** its "
                "height; the width follows the input's aspect ratio.",
     .visibility = "size_ref connected only"},
    {.key = "scale_x",
     .display_name = "Scale X (%)",
     .section = "Transform",
     .type = ParamType::FLOAT,
     .min = 1,
     .max = 800,
     .format = "%.2f",
     .default_num = 100,
     .show_when = "resize_mode==1",
     .slider_response = SliderResponse::Logarithmic,
     .tooltip = "Horizontal scale in percent of the input width.",
     .visibility = "Percentage mode only"},
    {.key = "scale_y",
     .display_name = "Scale Y (%)",
     .section = "Transform",
     .type = ParamType::FLOAT,
     .min = 1,
     .max = 800,
     .format = "%.2f",
     .default_num = 100,
     .show_when = "resize_mode==1",
     .slider_response = SliderResponse::Logarithmic,
     .tooltip = "Vertical scale in percent of the input height.",
     .visibility = "Percentage mode only"},
    {.key = "lock_scale",
     .display_name = "Lock Aspect",
     .section = "Transform",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .show_when = "resize_mode==1",
     .tooltip = "Scale both axes by the same percentage.",
     .visibility = "Percentage mode only"},
    {.key = "filter",
     .display_name = "Filter",
     .section = "Transform",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 2,
     .default_num = 1,
     .enum_labels = kResampleLabels,
     .tooltip = "Resampling filter.\n- **Nearest:** pixelated (good for pixel art).\n- **Bilinear:** smooth "
                "(default).\n- **Lanczos:** sharpest (best for downscaling)."},
};

constexpr ParamSpec pad_side_row(std::string_view key, std::string_view label, std::string_view tooltip) {
    return {.key = key,
            .display_name = label,
            .section = "Padding",
            .type = ParamType::PIXELS_INT,
            .min = 0,
            .max = 16384,
            .format = "%d",
            .default_num = 0,
            .show_when = "mode==0",
            .slider_min = 0,
            .slider_max = 1024,
            .slider_response = SliderResponse::Power2,
            .tooltip = tooltip,
            .visibility = "Add Padding mode only"};
}

constexpr ParamSpec kPadRows[] = {
    {.key = "mode",
     .display_name = "Mode",
     .section = "Padding",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kPadModeLabels,
     .tooltip =
         "- **Add Padding:** grow the canvas by the four side paddings.\n- **Absolute Size:** place the image on "
         "a canvas of Width x Height, at Anchor.\n\nAn image on size_ref sets the canvas size in either mode. "
         "The canvas never shrinks below the image."},
    {.key = "uniform",
     .display_name = "Uniform",
     .section = "Padding",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .show_when = "mode==0",
     .tooltip = "Lock all four sides to the same value.",
     .visibility = "Add Padding mode only"},
    pad_side_row("pad_left", "Left", "Padding added to the left of the image."),
    pad_side_row("pad_right", "Right", "Padding added to the right of the image."),
    pad_side_row("pad_top", "Top", "Padding added above the image."),
    pad_side_row("pad_bot", "Bottom", "Padding added below the image."),
    {.key = "out_w",
     .display_name = "Width (px)",
     .section = "Padding",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .show_when = "mode==1",
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 1,
     .tooltip = "Canvas width in pixels. A width below the image's is raised to it.",
     .visibility = "Absolute Size mode only"},
    {.key = "out_h",
     .display_name = "Height (px)",
     .section = "Padding",
     .type = ParamType::INT,
     .min = 1,
     .max = 16384,
     .format = "%d",
     .default_num = 512,
     .show_when = "mode==1",
     .slider_response = SliderResponse::Logarithmic,
     .size_axis = 2,
     .tooltip = "Canvas height in pixels. A height below the image's is raised to it.",
     .visibility = "Absolute Size mode only"},
    {.key = "anchor",
     .display_name = "Anchor",
     .section = "Padding",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 8,
     .default_num = 4,
     .enum_labels = kAnchorLabels,
     .tooltip = "Where the image sits on the larger canvas.",
     .visibility = "Absolute Size mode or size_ref connected"},
    color_f("fill_r", "Fill R", "Color", "fill", 0, "Fill color (red) of the padded area."),
    color_f("fill_g", "Fill G", "Color", "fill", 0, "Fill color (green) of the padded area."),
    color_f("fill_b", "Fill B", "Color", "fill", 0, "Fill color (blue) of the padded area."),
    color_f("fill_a", "Fill A", "Color", "fill", 0,
            "Fill opacity of the padded area. 0 (default) leaves it transparent."),
    {.key = "mask_fill",
     .display_name = "Mask Fill",
     .section = "Color",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kMaskFillLabels,
     .tooltip = "Fill of the padded area when the input is a single-channel image. Not used over a texture set."},
};

// ---------------------------------------------------------------------------------------------------------------
// CHROMA_KEY, LUMA_KEY

constexpr const char* kDespillAlgorithmLabels[] = {"Simple", "Robust"};
constexpr const char* kDespillModeLabels[] = {"Neutralize", "Desaturate"};

constexpr ParamSpec unit_float(std::string_view key, std::string_view label, std::string_view section,
                               double default_num, std::string_view tooltip, std::string_view show_when = {},
                               std::uint8_t default_policy = 0) {
    return {.key = key,
            .display_name = label,
            .section = section,
            .type = ParamType::FLOAT,
            .min = 0,
            .max = 1,
            .format = "%.2f",
            .default_num = default_num,
            .show_when = show_when,
            .default_policy = default_policy,
            .tooltip = tooltip};
}

constexpr ParamSpec kChromaKeyRows[] = {
    color_f("key_r", "Key R", "Keyer", "key", 0, "Key color (red)."),
    color_f("key_g", "Key G", "Keyer", "key", 255, "Key color (green, default green-screen)."),
    color_f("key_b", "Key B", "Keyer", "key", 0, "Key color (blue)."),
    color_f("key_a", "Key A", "Keyer", "key", 255, "Key color (alpha; ignored by keyer)."),
    unit_float("similarity", "Similarity", "Keyer", 0.25,
               "How far from the key color is still considered background. Higher = more aggressive keying."),
    unit_float("blend", "Blend", "Keyer", 0.15,
               "Transition zone width between keyed and kept pixels. Creates smoother edges around the subject."),
    unit_float("spill", "Spill Suppression", "Despill", 0,
               "Reduce color bleed from the key color onto the subject. Desaturates pixels near the key color."),
    {.key = "despill_algorithm",
     .display_name = "Despill Algorithm",
     .section = "Despill",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kDespillAlgorithmLabels,
     .default_policy = 1,
     .tooltip = "- **Simple:** limits spill the way Chroma Key always has.\n- **Robust:** uses the shared Despill "
                "algorithm for cleaner channel-neutralization."},
    unit_float("despill_balance", "Despill Balance", "Despill", 0.5,
               "Which of the two non-key channels the spill is limited toward. **0.5** (center) uses their average. "
               "For a green key, 0 favors Red and 1 favors Blue. (Robust despill only.)",
               "despill_algorithm==1", 1),
    {.key = "despill_mode",
     .display_name = "Despill Mode",
     .section = "Despill",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 1,
     .default_num = 0,
     .enum_labels = kDespillModeLabels,
     .show_when = "despill_algorithm==1",
     .default_policy = 1,
     .tooltip = "- **Neutralize:** reduce the key channel toward the other channels.\n- **Desaturate:** blend "
                "key-dominant pixels toward luminance.\n(Robust despill only.)"},
    unit_float("clip_black", "Clip Black", "Mask", 0,
               "Matte values below this threshold clip to fully transparent. Cleans up near-transparent areas."),
    unit_float("clip_white", "Clip White", "Mask", 1,
               "Matte values above this threshold clip to fully opaque. Cleans up near-opaque areas."),
    {.key = "invert_matte",
     .display_name = "Invert Matte",
     .section = "Mask",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Invert the generated matte: keeps the key color and removes everything else."},
};

constexpr ParamSpec kLumaKeyRows[] = {
    edit_map_row("Key Color",
                 "Which map of the texture set this node reads to make its selection. Shown while a texture set or a "
                 "library is wired."),
    color_f("key_r", "Key R", "Key Color", "key", 255, "Key color (red)."),
    color_f("key_g", "Key G", "Key Color", "key", 255, "Key color (green)."),
    color_f("key_b", "Key B", "Key Color", "key", 255, "Key color (blue)."),
    color_f("key_a", "Key A", "Key Color", "key", 255, "Key color (alpha; unused, RGB-only key)."),
    {.key = "tolerance",
     .display_name = "Tolerance",
     .section = "Matte",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 1,
     .format = "%.2f",
     .default_num = 0.1,
     .slider_response = SliderResponse::Power2,
     .tooltip = "How far from the key luminance to include. Higher = wider range of brightness values keyed."},
    unit_float("softness", "Softness", "Matte", 0,
               "Edge feathering at the tolerance boundary. Creates a smooth transition instead of a hard cutoff."),
    {.key = "invert",
     .display_name = "Invert",
     .section = "Matte",
     .type = ParamType::BOOL,
     .default_bool = 0,
     .tooltip = "Invert the matte: keep the keyed luminance range, remove everything else."},
};

// ---------------------------------------------------------------------------------------------------------------
// LEVELS, CURVES

constexpr const char* kLevelsChannelLabels[] = {"Master", "Red", "Green", "Blue", "Alpha"};
constexpr const char* kCurvesChannelLabels[] = {"Master", "R", "G", "B"};

// A level point stored in 0..1 pixel units; scene-referred points may exceed 1 in float documents.
constexpr ParamSpec level_point(std::string_view key, std::string_view label, double default_num, bool scene_referred,
                                std::string_view tooltip) {
    return {.key = key,
            .display_name = label,
            .section = "Color",
            .type = ParamType::FLOAT,
            .min = 0,
            .max = 1,
            .format = "%.3f",
            .default_num = default_num,
            .range = scene_referred ? ParamRange::SceneReferred : ParamRange::Bounded,
            .sample_descriptor = {1, 1, 0, static_cast<std::uint8_t>(scene_referred ? 1 : 0), 0},
            .tooltip = tooltip};
}

constexpr ParamSpec level_gamma(std::string_view key, std::string_view label, std::string_view tooltip) {
    return {.key = key,
            .display_name = label,
            .section = "Color",
            .type = ParamType::FLOAT,
            .min = 0.01,
            .max = 9.99,
            .format = "%.2f",
            .default_num = 1,
            .slider_response = SliderResponse::Logarithmic,
            .tooltip = tooltip};
}

constexpr ParamSpec kLevelsRows[] = {
    edit_map_row("Color"),
    {.key = "channel",
     .display_name = "Channel",
     .section = "Color",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 4,
     .default_num = 0,
     .enum_labels = kLevelsChannelLabels,
     .tooltip = "Which stage the panel edits: Master moves red, green and blue together; the others adjust one "
                "channel."},
    level_point("m_in_black", "Master In Black", 0, true,
                "Master input shadow clipping point. Pixels at or below this become Output Black. The eyedropper "
                "picks it from the image."),
    level_point("m_in_white", "Master In White", 1, true,
                "Master input highlight clipping point. Pixels at or above this become Output White. The eyedropper "
                "picks it from the image."),
    level_gamma("m_gamma", "Master Gamma",
                "Master midtone gamma. Above 1 brightens the midtones, below 1 darkens them."),
    level_point("m_out_black", "Master Out Black", 0, false, "Master output level that input black maps to."),
    level_point("m_out_white", "Master Out White", 1, true, "Master output level that input white maps to."),
    level_point("r_in_black", "Red In Black", 0, true,
                "Red input shadow clipping point. Pixels at or below this become Output Black. The eyedropper picks "
                "it from the image."),
    level_point("r_in_white", "Red In White", 1, true,
                "Red input highlight clipping point. Pixels at or above this become Output White. The eyedropper "
                "picks it from the image."),
    level_gamma("r_gamma", "Red Gamma", "Red midtone gamma. Above 1 brightens the midtones, below 1 darkens them."),
    level_point("r_out_black", "Red Out Black", 0, false, "Red output level that input black maps to."),
    level_point("r_out_white", "Red Out White", 1, true, "Red output level that input white maps to."),
    level_point("g_in_black", "Green In Black", 0, true,
                "Green input shadow clipping point. Pixels at or below this become Output Black. The eyedropper "
                "picks it from the image."),
    level_point("g_in_white", "Green In White", 1, true,
                "Green input highlight clipping point. Pixels at or above this become Output White. The eyedropper "
                "picks it from the image."),
    level_gamma("g_gamma", "Green Gamma", "Green midtone gamma. Above 1 brightens the midtones, below 1 darkens them."),
    level_point("g_out_black", "Green Out Black", 0, false, "Green output level that input black maps to."),
    level_point("g_out_white", "Green Out White", 1, true, "Green output level that input white maps to."),
    level_point("b_in_black", "Blue In Black", 0, true,
                "Blue input shadow clipping point. Pixels at or below this become Output Black. The eyedropper picks "
                "it from the image."),
    level_point("b_in_white", "Blue In White", 1, true,
                "Blue input highlight clipping point. Pixels at or above this become Output White. The eyedropper "
                "picks it from the image."),
    level_gamma("b_gamma", "Blue Gamma", "Blue midtone gamma. Above 1 brightens the midtones, below 1 darkens them."),
    level_point("b_out_black", "Blue Out Black", 0, false, "Blue output level that input black maps to."),
    level_point("b_out_white", "Blue Out White", 1, true, "Blue output level that input white maps to."),
    level_point("a_in_black", "Alpha In Black", 0, false,
                "Alpha input clipping point for transparency. Alpha at or below this becomes Output Black. The "
                "eyedropper picks it from the image."),
    level_point("a_in_white", "Alpha In White", 1, true,
                "Alpha input clipping point for opacity. Alpha at or above this becomes Output White. The eyedropper "
                "picks it from the image."),
    level_gamma("a_gamma", "Alpha Gamma",
                "Alpha midtone gamma. Above 1 makes partly transparent pixels more opaque, below 1 more transparent."),
    level_point("a_out_black", "Alpha Out Black", 0, false, "Alpha output level that input black maps to."),
    level_point("a_out_white", "Alpha Out White", 1, true, "Alpha output level that input white maps to."),
    {.key = "auto_clip",
     .display_name = "Clip",
     .section = "Auto",
     .type = ParamType::FLOAT,
     .min = 0,
     .max = 5,
     .format = "%.2f%%",
     .default_num = 0.1,
     .tooltip = "Share of the darkest and lightest pixels the Auto action ignores when it sets the black and white "
                "points."},
    {.key = "clamp_output",
     .display_name = "Clamp Output",
     .section = "Color",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .tooltip = "Limit the result to the Output Black to Output White range. Turn off in a 32-bit document to let "
                "values run past the endpoints."},
    {.key = "show_histogram",
     .display_name = "Show Histogram",
     .section = "Display",
     .type = ParamType::BOOL,
     .default_bool = 1,
     .tooltip = "Show the input histogram behind the level controls."},
    mask_source_row(),
    mask_fit_row(),
};

constexpr ParamSpec curve_row(std::string_view key, std::string_view label, std::string_view show_when,
                              std::string_view tooltip) {
    return {.key = key,
            .display_name = label,
            .section = "Color",
            .type = ParamType::JSON,
            .default_json = "[[0.0,0.0],[255.0,255.0]]",
            .show_when = show_when,
            .tooltip = tooltip};
}

constexpr ParamSpec kCurvesRows[] = {
    edit_map_row("Color"),
    {.key = "channel",
     .display_name = "Channel",
     .section = "Color",
     .type = ParamType::ENUM,
     .min = 0,
     .max = 3,
     .default_num = 0,
     .enum_labels = kCurvesChannelLabels,
     .tooltip = "Which curve to edit."},
    curve_row("curve_m", "Master Curve", "channel==0",
              "Master tone curve (control points). Default = identity diagonal."),
    curve_row("curve_r", "Red Curve", "channel==1", "Red curve (control points)."),
    curve_row("curve_g", "Green Curve", "channel==2", "Green curve (control points)."),
    curve_row("curve_b", "Blue Curve", "channel==3", "Blue curve (control points)."),
    mask_source_row(),
    mask_fit_row(),
};

}  // namespace

ParamSpecSpan param_rows_0_24(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::CANVAS:
            return ParamSpecSpan(kCanvasRows);
        case NodeType::IMAGE_IN:
            return ParamSpecSpan(kImageInRows);
        case NodeType::SHAPE:
            return ParamSpecSpan(kShapeRows);
        case NodeType::TRANSFORM:
            return ParamSpecSpan(kTransformRows);
        case NodeType::EDGE_DETECT:
            return ParamSpecSpan(kEdgeDetectRows);
        case NodeType::MASK_FROM_IMAGE:
            return ParamSpecSpan(kMaskFromImageRows);
        case NodeType::MASK_REFINE:
            return ParamSpecSpan(kMaskRefineRows);
        case NodeType::MASK_BOOLEAN:
            return ParamSpecSpan(kMaskBooleanRows);
        case NodeType::MASK_APPLY:
            return ParamSpecSpan(kMaskApplyRows);
        case NodeType::COMPOSITE:
            return ParamSpecSpan(kCompositeRows);
        case NodeType::PALETTE:
            return ParamSpecSpan(kPaletteRows);
        case NodeType::COLOR_REMAP_SIMPLE:
            return ParamSpecSpan(kColorRemapRows);
        case NodeType::PALETTE_REMAP:
            return ParamSpecSpan(kPaletteRemapRows);
        case NodeType::AI_REMOVE_BG:
            return ParamSpecSpan(kAiRemoveBgRows);
        case NodeType::AI_UPSCALE:
            return ParamSpecSpan(kAiUpscaleRows);
        case NodeType::EXPORT_BATCH:
            return ParamSpecSpan(kExportBatchRows);
        case NodeType::EXPORT_IMAGE:
            return ParamSpecSpan(kExportImageRows);
        case NodeType::RESIZE:
            return ParamSpecSpan(kResizeRows);
        case NodeType::PAD:
            return ParamSpecSpan(kPadRows);
        case NodeType::CHROMA_KEY:
            return ParamSpecSpan(kChromaKeyRows);
        case NodeType::LUMA_KEY:
            return ParamSpecSpan(kLumaKeyRows);
        case NodeType::LEVELS:
            return ParamSpecSpan(kLevelsRows);
        case NodeType::CURVES:
            return ParamSpecSpan(kCurvesRows);
        default:
            return {};
    }
}

}  // namespace quorlane::params
