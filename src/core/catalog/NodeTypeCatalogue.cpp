#include "core/catalog/NodeTypeCatalogue.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace quorlane {
namespace {

constexpr bool kRequired = true;
constexpr bool kOptional = false;

constexpr PinSpec input(const char* name, PinType type, bool required = kOptional, const char* hint = nullptr) {
    return PinSpec{name, type, required, true, -1, false, 0, 0, hint};
}

// Numbered input instances "<name>_1", "<name>_2", ...; at least one, no upper bound.
constexpr PinSpec array_input(const char* name, PinType type) {
    return PinSpec{name, type, false, true, -1, true, 1, 0, nullptr};
}

constexpr PinSpec output(const char* name, PinType type, int32_t channel_index = -1) {
    return PinSpec{name, type, false, false, channel_index, false, 0, 0, nullptr};
}

enum RowFlag : uint32_t {
    kNoFlags = 0,
    kColorOutput = 1u << 0,
    kInternalOnly = 1u << 1,
    kDevOnly = 1u << 2,
    kRetired = 1u << 3,
    kCloud = 1u << 4,
};

constexpr NodeTypeDescriptor row(NodeType type, const char* serial_name, const char* display_name, const char* category,
                                 const char* description, const char* icon_key, std::span<const PinSpec> pins,
                                 uint32_t flags, const char* search_keywords) {
    return NodeTypeDescriptor{
        type,
        serial_name,
        display_name,
        category,
        description,
        icon_key,
        pins.empty() ? nullptr : pins.data(),
        static_cast<int32_t>(pins.size()),
        (flags & kColorOutput) != 0,
        (flags & kInternalOnly) != 0,
        (flags & kDevOnly) != 0,
        false,  // utility: set on no type
        (flags & kRetired) != 0,
        (flags & kCloud) != 0,
        search_keywords,
    };
}

// Pin hints.
constexpr const char* kBlurStrengthHint =
    "How much each pixel blurs: black stays sharp, white blurs by the full amount. On Motion, Radial and Zoom it marks "
    "what moves: each pixel's color streaks out over its neighbors as far as its own value says. Mask sets where the "
    "blur shows.";
constexpr const char* kPainterlySizeHint =
    "How big the strokes are at each pixel: black keeps the picture, white paints at the full Size.";
constexpr const char* kPainterlyDirectionHint =
    "What the strokes follow. Under Follow Map, strokes run along this map's edges and contours, so a gray noise "
    "swirls them. Under Flow Map, its red and green set the way.";
constexpr const char* kScatterStampChoiceHint = "Picks each stamp: black the first, white the last.";
constexpr const char* kScatterScaleHint = "Scales each stamp: black is 0, white the Scale row.";
constexpr const char* kScatterRotationHint = "Turns each stamp: black is 0 degrees, white 360.";
constexpr const char* kScatterDirectionHint = "Turns each stamp to follow a flow map or a height, as Follow reads it.";
constexpr const char* kScatterOpacityHint = "Sets each stamp's opacity: black is transparent, white the Opacity row.";
constexpr const char* kScatterColorHint =
    "Colors each stamp: the map's color at its center, multiplied over the stamp.\n\nThe color map applies in Tint "
    "mode.";
constexpr const char* kScatterHeightOffsetHint =
    "Raises or lowers each stamp: black by Height Offset Variation, mid-gray not at all, white by the "
    "Variation.\n\nHeight Offset applies to texture set stamps.";
constexpr const char* kIslandMapsImageHint = "The islands: a mask, a cutout or an ID map.";
constexpr const char* kIslandMapsSampleHint = "The colors Sampled averages over each island.";
constexpr const char* kIslandMapsAngleHint = "Sets each island's angle: black is 0 degrees, white 360.";

// clang-format off
// LEVELS, CURVES, SHARPEN, COLOR_BALANCE, GRADIENT_MAP, INVERT, HSB, DENOISE, BRIGHTNESS_CONTRAST, EXPOSURE,
// BLACK_AND_WHITE, WHITE_BALANCE
constexpr PinSpec kSurfaceMaskedPins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("mask", PinType::MASK),
    output("image", PinType::SURFACE),
};
// TRIM, MIRROR, OFFSET, POLAR_REMAP, SPHERIZE, SEAMLESS_BLEND, NORMAL_MAP, ROTATE_90, INSPECT, CLAMP, HEX_TILE,
// PUPPET_WARP
constexpr PinSpec kSurfacePins[] = {
    input("image", PinType::SURFACE, kRequired),
    output("image", PinType::SURFACE),
};
// AI_REMOVE_BG, AI_UPSCALE, DROP_SHADOW, CHANNEL_SHUFFLE, OUTLINE, CHROMATIC_ABERRATION, PREMULT, UNPREMULT, DESPILL
constexpr PinSpec kImagePins[] = {
    input("image", PinType::IMAGE, kRequired),
    output("image", PinType::IMAGE),
};
// COLOR_REMAP_SIMPLE, GLOW, COLOR_OVERLAY, FILM_GRAIN, HALFTONE
constexpr PinSpec kImageMaskedPins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("mask", PinType::MASK),
    output("image", PinType::IMAGE),
};
// POSTERIZE, EMBOSS, LOCAL_CONTRAST, HIGH_PASS, PIXEL_SORT
constexpr PinSpec kPixelsMaskedPins[] = {
    input("image", PinType::PIXELS, kRequired),
    input("mask", PinType::MASK),
    output("image", PinType::PIXELS),
};
// VIGNETTE, PIXELATE, SMART_SCALE, APPLY_LUT
constexpr PinSpec kPixelsPins[] = {
    input("image", PinType::PIXELS, kRequired),
    output("image", PinType::PIXELS),
};
// GRADIENT, NOISE, PATTERN
constexpr PinSpec kGeneratorPins[] = {
    input("background", PinType::SURFACE),
    input("mask", PinType::MASK),
    input("size_ref", PinType::SIZE_REF),
    output("image", PinType::SURFACE),
};
// IMAGE_IN, SVG_IMPORT, UV_GRID
constexpr PinSpec kPixelsSourcePins[] = {
    output("image", PinType::PIXELS),
};
// RESIZE, PAD, CROP
constexpr PinSpec kSizedSurfacePins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("size_ref", PinType::SIZE_REF),
    output("image", PinType::SURFACE),
};
// TRANSFORM, CORNER_PIN, MESH_WARP
constexpr PinSpec kWarpPins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("background", PinType::IMAGE),
    output("image", PinType::SURFACE),
};
// AI_TEXT_TO_IMAGE, SUBGRAPH_INPUT
constexpr PinSpec kImageSourcePins[] = {
    output("image", PinType::IMAGE),
};
// COLOR_RANGE, MAGIC_WAND
constexpr PinSpec kSelectionPins[] = {
    input("image", PinType::SURFACE, kRequired),
    output("image", PinType::SURFACE),
    output("mask", PinType::MASK),
};
// EXPORT_BATCH, SPLIT_BATCH
constexpr PinSpec kBatchSinkPins[] = {
    input("batch", PinType::BATCH, kRequired),
};
// PALETTE, PALETTE_FROM_GRADIENT
constexpr PinSpec kPaletteSourcePins[] = {
    output("palette", PinType::PALETTE),
};
// QUANTIZE, DITHER
constexpr PinSpec kPaletteReducePins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("palette", PinType::PALETTE),
    output("image", PinType::IMAGE),
};
// TEXTURE_SET_FOLDER, MODEL_TEXTURES
constexpr PinSpec kTextureSourcePins[] = {
    output("texture", PinType::TEXTURE_SET),
};
constexpr PinSpec kAiImageEditPins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("ref_1", PinType::IMAGE),
    input("ref_2", PinType::IMAGE),
    input("ref_3", PinType::IMAGE),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kAmbientOcclusionPins[] = {
    input("texture", PinType::TEXTURE_SET),
    input("height", PinType::PIXELS),
    input("existing_ao", PinType::PIXELS),
    output("ao", PinType::MASK),
    output("texture", PinType::TEXTURE_SET),
};
constexpr PinSpec kArrangePins[] = {
    array_input("image", PinType::IMAGE),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kAutoAdjustPins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("reference", PinType::PIXELS),
    input("mask", PinType::MASK),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kBevelPins[] = {
    input("shape", PinType::MASK, kRequired),
    output("height", PinType::MASK),
    output("normal", PinType::IMAGE),
};
constexpr PinSpec kBlurPins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("mask", PinType::MASK),
    input("strength", PinType::PIXELS, kOptional, kBlurStrengthHint),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kCanvasPins[] = {
    input("size_ref", PinType::SIZE_REF),
    output("image", PinType::PIXELS),
};
constexpr PinSpec kChannelMergePins[] = {
    input("R", PinType::MASK),
    input("G", PinType::MASK),
    input("B", PinType::MASK),
    input("A", PinType::MASK),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kChannelSplitPins[] = {
    input("image", PinType::IMAGE, kRequired),
    output("R", PinType::MASK, 0),
    output("G", PinType::MASK, 1),
    output("B", PinType::MASK, 2),
    output("A", PinType::MASK, 3),
};
constexpr PinSpec kChromaKeyPins[] = {
    input("image", PinType::IMAGE, kRequired),
    output("image", PinType::IMAGE),
    output("matte", PinType::MASK),
};
constexpr PinSpec kCollectPins[] = {
    array_input("image", PinType::IMAGE),
    output("batch", PinType::BATCH),
};
constexpr PinSpec kCompositePins[] = {
    input("base", PinType::IMAGE, kRequired),
    input("overlay", PinType::IMAGE, kRequired),
    input("mask", PinType::MASK),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kCryptomattePins[] = {
    input("beauty", PinType::PIXELS),
    output("image", PinType::PIXELS),
    output("matte", PinType::MASK),
};
constexpr PinSpec kCurvaturePins[] = {
    input("texture", PinType::TEXTURE_SET),
    input("height", PinType::PIXELS),
    input("normal", PinType::IMAGE),
    output("curvature", PinType::MASK),
    output("convexity", PinType::MASK),
    output("concavity", PinType::MASK),
};
constexpr PinSpec kDisplacePins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("displace", PinType::PIXELS),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kDripsPins[] = {
    input("image", PinType::PIXELS, kRequired),
    input("slope", PinType::PIXELS),
    input("mask", PinType::MASK),
    output("image", PinType::PIXELS),
    output("mask", PinType::MASK),
    output("height", PinType::MASK),
};
constexpr PinSpec kEdgeDetectPins[] = {
    input("image", PinType::IMAGE, kRequired),
    output("image", PinType::IMAGE),
    output("alpha", PinType::MASK),
};
constexpr PinSpec kExportDataPins[] = {
    array_input("input", PinType::BATCH),
};
constexpr PinSpec kExportImagePins[] = {
    input("image", PinType::PIXELS, kRequired),
};
constexpr PinSpec kExportTextureSetPins[] = {
    input("texture", PinType::TEXTURE_SET, kRequired),
};
constexpr PinSpec kHeightLayerPins[] = {
    array_input("image", PinType::PIXELS),
    output("Height", PinType::MASK),
    output("Top Weight", PinType::MASK),
};
constexpr PinSpec kImageFolderPins[] = {
    output("batch", PinType::BATCH),
};
constexpr PinSpec kInpaintPins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("mask", PinType::MASK, kRequired),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kIslandMapsPins[] = {
    input("image", PinType::IMAGE, kRequired, kIslandMapsImageHint),
    input("sample", PinType::IMAGE, kOptional, kIslandMapsSampleHint),
    input("angle", PinType::MASK, kOptional, kIslandMapsAngleHint),
    output("random", PinType::MASK),
    output("random_color", PinType::IMAGE),
    output("gradient", PinType::MASK),
    output("size", PinType::MASK),
    output("position", PinType::IMAGE),
    output("local_uv", PinType::IMAGE),
    output("sampled", PinType::IMAGE),
};
constexpr PinSpec kLayerPins[] = {
    array_input("image", PinType::IMAGE),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kLensBlurPins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("depth", PinType::MASK),
    input("aperture", PinType::PIXELS),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kLumaKeyPins[] = {
    input("image", PinType::SURFACE, kRequired),
    output("image", PinType::SURFACE),
    output("matte", PinType::MASK),
};
constexpr PinSpec kMaskApplyPins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("mask", PinType::MASK, kRequired),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kMaskBooleanPins[] = {
    input("mask_a", PinType::MASK, kRequired),
    input("mask_b", PinType::MASK, kRequired),
    output("mask", PinType::MASK),
};
constexpr PinSpec kMaskFromImagePins[] = {
    input("image", PinType::IMAGE, kRequired),
    output("alpha", PinType::MASK),
};
constexpr PinSpec kMaskPaintPins[] = {
    input("image", PinType::IMAGE),
    input("mask", PinType::MASK),
    output("mask", PinType::MASK),
};
constexpr PinSpec kMaskRefinePins[] = {
    input("image", PinType::IMAGE),
    input("mask", PinType::MASK),
    output("image", PinType::IMAGE),
    output("mask", PinType::MASK),
};
constexpr PinSpec kMergePins[] = {
    input("A", PinType::IMAGE, kRequired),
    input("B", PinType::IMAGE, kRequired),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kNormalLayerPins[] = {
    array_input("image", PinType::IMAGE),
    output("Normal", PinType::IMAGE),
};
constexpr PinSpec kNormalToHeightPins[] = {
    input("normal", PinType::SURFACE, kRequired),
    output("height", PinType::SURFACE),
};
constexpr PinSpec kPaintPins[] = {
    input("image", PinType::IMAGE),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kPainterlyPins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("size", PinType::PIXELS, kOptional, kPainterlySizeHint),
    input("direction", PinType::PIXELS, kOptional, kPainterlyDirectionHint),
    input("mask", PinType::MASK),
    output("image", PinType::SURFACE),
    output("height", PinType::MASK),
};
constexpr PinSpec kPaletteFromImagePins[] = {
    input("image", PinType::IMAGE, kRequired),
    output("palette", PinType::PALETTE),
};
constexpr PinSpec kPaletteRemapPins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("palette", PinType::PALETTE, kRequired),
    input("mask", PinType::MASK),
    output("batch", PinType::BATCH),
};
constexpr PinSpec kPathWarpPins[] = {
    input("image", PinType::SURFACE),
    input("path", PinType::MASK),
    input("background", PinType::IMAGE),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kPixelArtPins[] = {
    input("background", PinType::IMAGE),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kRelightPins[] = {
    input("image", PinType::IMAGE, kRequired),
    input("normal", PinType::IMAGE, kRequired),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kRender3dPins[] = {
    input("texture", PinType::TEXTURE_SET),
    input("environment", PinType::IMAGE),
    input("background", PinType::IMAGE),
    output("image", PinType::IMAGE),
    output("depth", PinType::PIXELS),
};
constexpr PinSpec kReroutePins[] = {
    input("input", PinType::IMAGE),
    output("output", PinType::IMAGE),
};
constexpr PinSpec kRotoPins[] = {
    input("image", PinType::IMAGE),
    output("mask", PinType::PIXELS),
};
constexpr PinSpec kScatterPins[] = {
    input("background", PinType::SURFACE),
    array_input("stamp", PinType::BATCH),
    input("density_mask", PinType::MASK),
    input("stamp_choice", PinType::MASK, kOptional, kScatterStampChoiceHint),
    input("scale", PinType::MASK, kOptional, kScatterScaleHint),
    input("rotation", PinType::MASK, kOptional, kScatterRotationHint),
    input("direction", PinType::PIXELS, kOptional, kScatterDirectionHint),
    input("opacity", PinType::MASK, kOptional, kScatterOpacityHint),
    input("color", PinType::IMAGE, kOptional, kScatterColorHint),
    input("height_offset", PinType::MASK, kOptional, kScatterHeightOffsetHint),
    input("size_ref", PinType::SIZE_REF),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kSeparatePins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("mask", PinType::MASK),
    output("batch", PinType::BATCH),
};
constexpr PinSpec kShapePins[] = {
    input("background", PinType::SURFACE),
    input("mask", PinType::MASK),
    input("size_ref", PinType::SIZE_REF),
    output("image", PinType::SURFACE),
    output("alpha", PinType::MASK),
    output("height", PinType::MASK),
};
constexpr PinSpec kSlopeBlurPins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("slope", PinType::PIXELS),
    input("mask", PinType::MASK),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kSplitTextureSetPins[] = {
    input("texture", PinType::TEXTURE_SET, kRequired),
    output("base_color", PinType::IMAGE),
    output("normal", PinType::IMAGE),
    output("roughness", PinType::PIXELS),
    output("metallic", PinType::PIXELS),
    output("ao", PinType::PIXELS),
    output("height", PinType::PIXELS),
    output("opacity", PinType::PIXELS),
    output("emissive", PinType::IMAGE),
};
constexpr PinSpec kSpriteSheetPins[] = {
    input("batch", PinType::BATCH, kRequired),
    output("image", PinType::IMAGE),
};
constexpr PinSpec kSubgraphOutputPins[] = {
    input("image", PinType::IMAGE),
};
constexpr PinSpec kTagPins[] = {
    input("input", PinType::PIXELS),
    output("output", PinType::PIXELS),
};
constexpr PinSpec kTextPins[] = {
    input("background", PinType::SURFACE),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kTextureLayerPins[] = {
    array_input("texture", PinType::TEXTURE_SET),
    output("texture", PinType::TEXTURE_SET),
};
constexpr PinSpec kTextureSetPins[] = {
    input("base_color", PinType::IMAGE),
    input("normal", PinType::IMAGE),
    input("roughness", PinType::PIXELS),
    input("metallic", PinType::PIXELS),
    input("ao", PinType::PIXELS),
    input("height", PinType::PIXELS),
    input("opacity", PinType::PIXELS),
    input("emissive", PinType::IMAGE),
    input("texture", PinType::TEXTURE_SET),
    output("texture", PinType::TEXTURE_SET),
};
constexpr PinSpec kTilePins[] = {
    input("image", PinType::SURFACE, kRequired),
    input("alpha", PinType::MASK),
    output("image", PinType::SURFACE),
};
constexpr PinSpec kTrimSheetPins[] = {
    input("palette", PinType::PALETTE),
    input("source", PinType::SURFACE),
    output("sheet", PinType::IMAGE),
    output("trims", PinType::BATCH),
};
constexpr PinSpec kUvLayoutPins[] = {
    input("background", PinType::IMAGE),
    output("image", PinType::IMAGE),
    output("islands", PinType::MASK),
};

// Catalogue rows in table order; kTypeToRow maps a type number to its row.
constexpr NodeTypeDescriptor kRows[] = {
    row(NodeType::IMAGE_IN, "IMAGE_IN", "Image In", "Inputs",
        "Load an image from disk (PNG, JPEG, BMP, TGA, WebP, TIFF, EXR, HDR, SVG, PSD)",
        "image_in", kPixelsSourcePins, kNoFlags, "read load open"),
    row(NodeType::SVG_IMPORT, "SVG_IMPORT", "SVG Import", "Inputs",
        "Load and rasterize an SVG vector file",
        "svg_import", kPixelsSourcePins, kNoFlags, nullptr),
    row(NodeType::CANVAS, "CANVAS", "Canvas", "Generator",
        "Create a solid color image at a specified size",
        "canvas", kCanvasPins, kNoFlags, "solid color constant"),
    row(NodeType::SHAPE, "SHAPE", "Shape", "Generator",
        "Generate geometric shapes with fill and stroke",
        "shape", kShapePins, kNoFlags, nullptr),
    row(NodeType::GRADIENT, "GRADIENT", "Gradient", "Generator",
        "Generate smooth color gradients",
        "gradient", kGeneratorPins, kNoFlags, "ramp"),
    row(NodeType::NOISE, "NOISE", "Noise", "Generator",
        "Generate procedural noise patterns",
        "noise", kGeneratorPins, kNoFlags, nullptr),
    row(NodeType::PATTERN, "PATTERN", "Pattern", "Generator",
        "Generate repeating geometric patterns",
        "pattern", kGeneratorPins, kNoFlags, nullptr),
    row(NodeType::TEXT, "TEXT", "Text", "Generator",
        "Render text with custom font, size, and color",
        "text", kTextPins, kNoFlags, nullptr),
    row(NodeType::TRIM_SHEET, "TRIM_SHEET", "Trim Sheet", "Generator",
        "Divide a sheet into named, colored trims in any layout, cut-outs and empty space included: a trim sheet template, as the whole sheet and a batch of trims",
        "trim_sheet", kTrimSheetPins, kNoFlags, "atlas uv strips bands template layout"),
    row(NodeType::UV_GRID, "UV_GRID", "UV Grid", "Generator",
        "Generate a labeled color grid to check a model's UVs: row letters, column numbers and arrows show stretching, seams and flipped islands",
        "uv_grid", kPixelsSourcePins, kNoFlags, "uv checker test grid labeled squares"),
    row(NodeType::PIXEL_ART, "PIXEL_ART", "Pixel Art", "Generator",
        "Author a pixel canvas of stacked layers over an optional background image",
        "pixel_art", kPixelArtPins, kNoFlags, "raster sprite indexed drawing"),
    row(NodeType::TRANSFORM, "TRANSFORM", "Transform", "Transform",
        "Translate, rotate, and scale an image",
        "transform", kWarpPins, kNoFlags, nullptr),
    row(NodeType::RESIZE, "RESIZE", "Resize", "Transform",
        "Change image dimensions with resampling",
        "resize", kSizedSurfacePins, kNoFlags, nullptr),
    row(NodeType::PAD, "PAD", "Pad", "Transform",
        "Add padding around an image without scaling",
        "pad", kSizedSurfacePins, kNoFlags, nullptr),
    row(NodeType::TRIM, "TRIM", "Trim", "Transform",
        "Crop transparent edges to fit content",
        "trim", kSurfacePins, kNoFlags, nullptr),
    row(NodeType::MIRROR, "MIRROR", "Mirror", "Transform",
        "Flip an image or mirror it radially around a center point",
        "mirror", kSurfacePins, kNoFlags, "flip horizontal flip vertical kaleidoscope"),
    row(NodeType::CROP, "CROP", "Crop", "Transform",
        "Crop, position, and constrain an image to an exact size or aspect ratio",
        "crop", kSizedSurfacePins, kNoFlags, nullptr),
    row(NodeType::OFFSET, "OFFSET", "Offset", "Transform",
        "Shift pixels with wrapping for seamless textures",
        "offset", kSurfacePins, kNoFlags, nullptr),
    row(NodeType::CORNER_PIN, "CORNER_PIN", "Corner Pin", "Transform",
        "Apply perspective distortion using four corner points",
        "cornerpin", kWarpPins, kNoFlags, nullptr),
    row(NodeType::DISPLACE, "DISPLACE", "Displace", "Transform",
        "Shift pixels using a grayscale or two-channel displacement map",
        "displace", kDisplacePins, kNoFlags, "displacement map turbulent warp"),
    row(NodeType::POLAR_REMAP, "POLAR_REMAP", "Polar Remap", "Transform",
        "Wrap a picture into rings, unwrap it back into a strip, or repeat it inside itself as a Droste zoom",
        "polarremap", kSurfacePins, kNoFlags, "droste"),
    row(NodeType::SPHERIZE, "SPHERIZE", "Lens Distortion", "Transform",
        "Apply or correct camera-lens distortion, or bulge and sphere warps",
        "spherize", kSurfacePins, kNoFlags, "spherize bulge sphere fisheye barrel pincushion"),
    row(NodeType::TILE, "TILE", "Tile", "Transform",
        "Repeat an image in a grid pattern",
        "tile", kTilePins, kNoFlags, nullptr),
    row(NodeType::HEX_TILE, "HEX_TILE", "Hex Tile", "Transform",
        "Hide visible repetition in a tiling texture by blending randomly rotated hex cells",
        "hex_tile", kSurfacePins, kNoFlags, "stochastic bombing anti-tiling detiling repetition hex sampling randomize tiling variation"),
    row(NodeType::MESH_WARP, "MESH_WARP", "Mesh Warp", "Transform",
        "Deform an image using a draggable control point grid",
        "meshwarp", kWarpPins, kNoFlags, nullptr),
    row(NodeType::PATH_WARP, "PATH_WARP", "Path Warp", "Transform",
        "Bend a picture along a path: text on a curve or around a badge, a ribbon, a line or dashes",
        "path_warp", kPathWarpPins, kNoFlags, "bend curve type on path follow path ribbon arc"),
    row(NodeType::PUPPET_WARP, "PUPPET_WARP", "Puppet Warp", "Transform",
        "Deform an image with draggable pins on a generated mesh",
        "puppet_warp", kSurfacePins, kNoFlags, "puppet deform pins character pose rig liquify"),
    row(NodeType::SMART_SCALE, "SMART_SCALE", "Smart Scale", "Transform",
        "Content-aware resize that preserves important features",
        "smartscale", kPixelsPins, kNoFlags, "content aware scale seam carving liquid rescale"),
    row(NodeType::ARRANGE, "ARRANGE", "Arrange", "Transform",
        "Lay images out on one sheet in a row, a column or a grid, or at their original positions",
        "arrange", kArrangePins, kNoFlags, nullptr),
    row(NodeType::ROTATE_90, "ROTATE_90", "Rotate 90", "Transform",
        "Rotate in exact 90-degree increments with no quality loss",
        "rotate90", kSurfacePins, kNoFlags, nullptr),
    row(NodeType::EDGE_DETECT, "EDGE_DETECT", "Edge Detect", "Filter",
        "Find edges with Canny, or draw ink lines that follow the forms",
        "edge_detect", kEdgeDetectPins, kNoFlags, nullptr),
    row(NodeType::COMPOSITE, "COMPOSITE", "Composite", "Composite",
        "Blend two images together using various blend modes",
        "composite", kCompositePins, kNoFlags, nullptr),
    row(NodeType::LAYER, "LAYER", "Layer", "Composite",
        "Composite multiple images as a layer stack with per-layer blend mode, opacity, and visibility",
        "layer", kLayerPins, kNoFlags, nullptr),
    row(NodeType::NORMAL_LAYER, "NORMAL_LAYER", "Normal Layer", "Texture",
        "Stack tangent-space normal maps with per-row placement into one complete normal",
        "normal_layer", kNormalLayerPins, kNoFlags, "normal blend rnm tangent normal decal reoriented"),
    row(NodeType::HEIGHT_LAYER, "HEIGHT_LAYER", "Height Layer", "Texture",
        "Stack scalar heights with per-row placement into one signed height plus a top weight",
        "height_layer", kHeightLayerPins, kNoFlags, "height blend heightmap stack top weight relief elevation"),
    row(NodeType::TEXTURE_LAYER, "TEXTURE_LAYER", "Texture Layer", "Texture",
        "Stack texture sets with one placement per row; each row's height decides which surface every map follows",
        "texture_layer", kTextureLayerPins, kNoFlags, "pbr material stack decal stamp place asset maps together"),
    row(NodeType::SHARPEN, "SHARPEN", "Sharpen", "Filter",
        "Enhance detail using unsharp mask sharpening",
        "sharpen", kSurfaceMaskedPins, kNoFlags, "unsharp mask"),
    row(NodeType::GLOW, "GLOW", "Glow", "Filter",
        "Add a soft bloom effect from bright areas",
        "glow", kImageMaskedPins, kNoFlags, "bloom"),
    row(NodeType::VIGNETTE, "VIGNETTE", "Vignette", "Filter",
        "Darken or brighten the edges of an image",
        "vignette", kPixelsPins, kNoFlags, nullptr),
    row(NodeType::BLUR, "BLUR", "Blur", "Filter",
        "Apply Gaussian, box, median, motion, bilateral, edge-preserving, radial, or zoom blur",
        "blur", kBlurPins, kNoFlags, "gaussian blur box blur median blur motion blur bilateral radial blur zoom blur"),
    row(NodeType::SLOPE_BLUR, "SLOPE_BLUR", "Slope Blur", "Filter",
        "Smear the picture along the slope of a map: blur it, erode bright areas or grow them, for chips, wear, leaks and drips",
        "slope_blur", kSlopeBlurPins, kNoFlags, "slope erode smear drip gravity"),
    row(NodeType::PAINTERLY, "PAINTERLY", "Painterly", "Filter",
        "Paint the picture in brush strokes that follow its edges and forms, or in flat patches",
        "painterly", kPainterlyPins, kNoFlags, "kuwahara oil oilify brush strokes mlv abstract impasto gouache"),
    row(NodeType::DRIPS, "DRIPS", "Drips", "Filter",
        "Run each drop down its own path, leaving a trail of even width, for rain on glass, leaks and paint drips",
        "drips", kDripsPins, kNoFlags, "rain drip droplet trail run streak wet glass window leak"),
    row(NodeType::HIGH_PASS, "HIGH_PASS", "High Pass", "Filter",
        "Isolate detail by subtracting a blurred copy from the original (sharpening, frequency separation, texture flattening)",
        "high_pass", kPixelsMaskedPins, kNoFlags, nullptr),
    row(NodeType::FILM_GRAIN, "FILM_GRAIN", "Film Grain", "Filter",
        "Emulate analog film stock grain (Kodak Vision3, Portra, Tri-X, Cinestill, Fuji, Ilford) with per-channel noise and tonal response curve",
        "film_grain", kImageMaskedPins, kNoFlags, nullptr),
    row(NodeType::HALFTONE, "HALFTONE", "Halftone", "Filter",
        "Convert continuous tone to a periodic dot screen with configurable spot shape and per-channel angles (Grayscale, RGB, CMYK modes)",
        "halftone", kImageMaskedPins, kNoFlags, nullptr),
    row(NodeType::CHROMATIC_ABERRATION, "CHROMATIC_ABERRATION", "Chromatic Aberration", "Filter",
        "Shift RGB channels to simulate lens chromatic aberration",
        "chromatic_aberration", kImagePins, kNoFlags, nullptr),
    row(NodeType::SCATTER, "SCATTER", "Scatter", "Filter",
        "Scatter many transformed copies of stamp images across a canvas using Cartesian (area) or circular (rings/spiral) placement",
        "scatter", kScatterPins, kNoFlags, nullptr),
    row(NodeType::PIXEL_SORT, "PIXEL_SORT", "Pixel Sort", "Filter",
        "Sort pixels along rows, columns, angles, or polar spokes within brightness, edge, or random spans for glitch and drip looks",
        "pixel_sort", kPixelsMaskedPins, kNoFlags, nullptr),
    row(NodeType::DROP_SHADOW, "DROP_SHADOW", "Drop Shadow", "Filter",
        "Add a drop shadow or inner shadow effect",
        "drop_shadow", kImagePins, kNoFlags, nullptr),
    row(NodeType::EMBOSS, "EMBOSS", "Emboss", "Filter",
        "Create a raised relief emboss effect",
        "emboss", kPixelsMaskedPins, kNoFlags, nullptr),
    row(NodeType::INPAINT, "INPAINT", "Inpaint", "Filter",
        "Fill masked areas with texture rearranged from the rest of the image",
        "inpaint", kInpaintPins, kNoFlags, "healing content aware fill"),
    row(NodeType::DENOISE, "DENOISE", "Denoise", "Filter",
        "Reduce image noise while preserving edges and detail",
        "denoise", kSurfaceMaskedPins, kNoFlags, nullptr),
    row(NodeType::PAINT, "PAINT", "Paint", "Filter",
        "Paint directly on an image with a freehand brush",
        "paint", kPaintPins, kNoFlags, nullptr),
    row(NodeType::PIXELATE, "PIXELATE", "Pixelate", "Filter",
        "Reduce resolution for a pixel art look",
        "pixelate", kPixelsPins, kNoFlags, nullptr),
    row(NodeType::OUTLINE, "OUTLINE", "Outline", "Filter",
        "Add an outline around alpha boundaries",
        "outline", kImagePins, kNoFlags, "stroke border"),
    row(NodeType::SEAMLESS_BLEND, "SEAMLESS_BLEND", "Seamless Blend", "Filter",
        "Make images tileable for seamless textures",
        "seamlessblend", kSurfacePins, kNoFlags, nullptr),
    row(NodeType::NORMAL_MAP, "NORMAL_MAP", "Normal Map", "Texture",
        "Generate a normal map from image height data",
        "normalmap", kSurfacePins, kColorOutput, nullptr),
    row(NodeType::BEVEL, "BEVEL", "Bevel", "Filter",
        "Shape a distance field from a mask into a height ramp and normal map bevel",
        "bevel", kBevelPins, kNoFlags, "distance sdf signed distance edge distance chamfer"),
    row(NodeType::MASK_FROM_IMAGE, "MASK_FROM_IMAGE", "Mask From Image", "Mask",
        "Extract a mask from any image channel",
        "mask_from_image", kMaskFromImagePins, kNoFlags, nullptr),
    row(NodeType::MASK_REFINE, "MASK_REFINE", "Mask Refine", "Mask",
        "Erode, dilate, blur, or feather a mask",
        "mask_refine", kMaskRefinePins, kNoFlags, "feather grow shrink erode dilate matte choker"),
    row(NodeType::MASK_BOOLEAN, "MASK_BOOLEAN", "Mask Boolean", "Mask",
        "Combine masks with union, intersect, or subtract",
        "mask_boolean", kMaskBooleanPins, kNoFlags, nullptr),
    row(NodeType::MASK_APPLY, "MASK_APPLY", "Mask Apply", "Mask",
        "Apply a mask to an image's alpha channel",
        "mask_apply", kMaskApplyPins, kNoFlags, nullptr),
    row(NodeType::ROTO, "ROTO", "Roto", "Mask",
        "Draw precise mask shapes with bezier curves",
        "roto", kRotoPins, kNoFlags, "bezier spline pen path"),
    row(NodeType::MASK_PAINT, "MASK_PAINT", "Mask Paint", "Mask",
        "Paint a mask freehand with a brush",
        "mask_paint", kMaskPaintPins, kNoFlags, nullptr),
    row(NodeType::ISLAND_MAPS, "ISLAND_MAPS", "Island Maps", "Texture",
        "Give every island of a mask, a cutout or an ID map its own random value, gradient, size, position, local UV and sampled color",
        "island_maps", kIslandMapsPins, kNoFlags, "island fill per island cell id map per cell random per island value per island"),
    row(NodeType::COLOR_RANGE, "COLOR_RANGE", "Color Range", "Mask",
        "Select pixels by color similarity to create a mask",
        "colorrange", kSelectionPins, kColorOutput, nullptr),
    row(NodeType::CRYPTOMATTE, "CRYPTOMATTE", "Cryptomatte", "Mask",
        "Decode Cryptomatte ID data from an EXR into a pickable object matte",
        "cryptomatte", kCryptomattePins, kColorOutput, "cryptomatte crypto id matte object id keyable"),
    row(NodeType::PALETTE, "PALETTE", "Palette", "Color",
        "Define a named color palette for variant generation",
        "palette", kPaletteSourcePins, kNoFlags, nullptr),
    row(NodeType::COLOR_REMAP_SIMPLE, "COLOR_REMAP_SIMPLE", "Color Remap", "Color",
        "Replace one color with another in an image",
        "color_remap", kImageMaskedPins, kNoFlags, "replace color swap"),
    row(NodeType::PALETTE_REMAP, "PALETTE_REMAP", "Palette Remap", "Color",
        "Generate palette color variants; accepts a batch for M×N fan-out",
        "palette_remap", kPaletteRemapPins, kNoFlags, nullptr),
    row(NodeType::LEVELS, "LEVELS", "Levels", "Color",
        "Adjust tonal range with input/output levels and gamma",
        "levels", kSurfaceMaskedPins, kNoFlags, nullptr),
    row(NodeType::CURVES, "CURVES", "Curves", "Color",
        "Fine-tune tonal response with per-channel spline curves",
        "curves", kSurfaceMaskedPins, kNoFlags, nullptr),
    row(NodeType::COLOR_BALANCE, "COLOR_BALANCE", "Color Balance", "Color",
        "Adjust colors in shadows, midtones, and highlights",
        "color_balance", kSurfaceMaskedPins, kColorOutput, nullptr),
    row(NodeType::GRADIENT_MAP, "GRADIENT_MAP", "Gradient Map", "Color",
        "Map brightness, hue or saturation to a color gradient",
        "gradient_map", kSurfaceMaskedPins, kColorOutput, "false color heat map colorama hue map recolor contour"),
    row(NodeType::INVERT, "INVERT", "Invert", "Color",
        "Invert image colors per channel",
        "invert", kSurfaceMaskedPins, kNoFlags, nullptr),
    row(NodeType::HSB, "HSB", "HSB", "Color",
        "Adjust hue, saturation, and brightness",
        "hsb", kSurfaceMaskedPins, kColorOutput, "hue saturation hsl hsv lightness"),
    row(NodeType::BLACK_AND_WHITE, "BLACK_AND_WHITE", "Black and White", "Color",
        "Convert to grayscale with 6 per-hue channel mixers",
        "black_and_white", kSurfaceMaskedPins, kColorOutput, "grayscale greyscale desaturate monochrome"),
    row(NodeType::WHITE_BALANCE, "WHITE_BALANCE", "White Balance", "Color",
        "Remove a color cast, or warm or cool the image: Temperature and Tint, Pick Neutral and Auto",
        "white_balance", kSurfaceMaskedPins, kNoFlags, "temperature tint warm cool cast neutral"),
    row(NodeType::AUTO_ADJUST, "AUTO_ADJUST", "Auto Adjust", "Color",
        "Correct contrast, color or white balance automatically, image by image or from a reference",
        "auto_adjust", kAutoAdjustPins, kNoFlags, "auto contrast auto color auto tone auto fix"),
    row(NodeType::BRIGHTNESS_CONTRAST, "BRIGHTNESS_CONTRAST", "Brightness/Contrast", "Color",
        "Adjust overall brightness and contrast",
        "brightness_contrast", kSurfaceMaskedPins, kNoFlags, nullptr),
    row(NodeType::EXPOSURE, "EXPOSURE", "Exposure", "Color",
        "Adjust exposure in EV stops",
        "exposure", kSurfaceMaskedPins, kNoFlags, nullptr),
    row(NodeType::COLOR_OVERLAY, "COLOR_OVERLAY", "Color Overlay", "Color",
        "Apply a solid color overlay with blend modes",
        "color_overlay", kImageMaskedPins, kNoFlags, nullptr),
    row(NodeType::POSTERIZE, "POSTERIZE", "Posterize", "Color",
        "Reduce color levels for a flat poster-art look",
        "posterize", kPixelsMaskedPins, kNoFlags, nullptr),
    row(NodeType::LOCAL_CONTRAST, "LOCAL_CONTRAST", "Local Contrast", "Color",
        "Enhance local detail using adaptive histogram equalization",
        "local_contrast", kPixelsMaskedPins, kNoFlags, "clarity clahe"),
    row(NodeType::QUANTIZE, "QUANTIZE", "Quantize", "Color",
        "Reduce to N colors via k-means, or snap to a wired palette",
        "quantize", kPaletteReducePins, kNoFlags, nullptr),
    row(NodeType::DITHER, "DITHER", "Dither", "Color",
        "Reduce colors to a palette or gray levels with ordered, noise or error-diffusion dithering",
        "dither", kPaletteReducePins, kNoFlags, nullptr),
    row(NodeType::PALETTE_FROM_IMAGE, "PALETTE_FROM_IMAGE", "Palette From Image", "Color",
        "Extract dominant colors from an image as a palette",
        "palette_from_image", kPaletteFromImagePins, kNoFlags, nullptr),
    row(NodeType::PALETTE_FROM_GRADIENT, "PALETTE_FROM_GRADIENT", "Palette From Gradient", "Color",
        "Generate a palette by sampling colors from a gradient",
        "palette_from_gradient", kPaletteSourcePins, kNoFlags, nullptr),
    row(NodeType::CHANNEL_SHUFFLE, "CHANNEL_SHUFFLE", "Channel Shuffle", "Color",
        "Remap RGBA channels to different outputs",
        "channel_shuffle", kImagePins, kNoFlags, "channel mixer swap"),
    row(NodeType::CHANNEL_SPLIT, "CHANNEL_SPLIT", "Channel Split", "Color",
        "Split an RGBA image into four single-channel masks",
        "channel_split", kChannelSplitPins, kNoFlags, nullptr),
    row(NodeType::CHANNEL_MERGE, "CHANNEL_MERGE", "Channel Merge", "Color",
        "Combine four single-channel masks into one RGBA image",
        "channel_merge", kChannelMergePins, kNoFlags, nullptr),
    row(NodeType::AI_REMOVE_BG, "AI_REMOVE_BG", "Remove Background", "Cloud",
        "Removes the background, leaving a clean transparent cutout. Processed in the cloud.",
        "ai_remove_bg", kImagePins, kCloud, nullptr),
    row(NodeType::AI_UPSCALE, "AI_UPSCALE", "Upscale", "Cloud",
        "Upscales the image up to 4x with added detail. Processed in the cloud.",
        "ai_upscale", kImagePins, kCloud, nullptr),
    row(NodeType::AI_TEXT_TO_IMAGE, "AI_TEXT_TO_IMAGE", "AI Text to Image", "Cloud",
        "Generate an image from a text description",
        "ai_text_to_image", kImageSourcePins, kRetired, nullptr),
    row(NodeType::AI_IMAGE_EDIT, "AI_IMAGE_EDIT", "AI Image Edit", "Cloud",
        "Edit an image using text instructions",
        "ai_image_edit", kAiImageEditPins, kRetired, nullptr),
    row(NodeType::CHROMA_KEY, "CHROMA_KEY", "Chroma Key", "Keyer",
        "Remove a colored background by keying out a chosen color",
        "chroma_key", kChromaKeyPins, kNoFlags, "green screen blue screen"),
    row(NodeType::LUMA_KEY, "LUMA_KEY", "Luma Key", "Keyer",
        "Key out bright or dark areas by luminance",
        "luma_key", kLumaKeyPins, kColorOutput, nullptr),
    row(NodeType::EXPORT_IMAGE, "EXPORT_IMAGE", "Export Image", "Export",
        "Configure a PNG, JPEG, TGA, BMP, WebP, TIFF, PSD, EXR, or HDR export recipe; evaluation prepares and caches but never writes, and only explicit Export writes",
        "export_image", kExportImagePins, kNoFlags, "write save"),
    row(NodeType::EXPORT_BATCH, "EXPORT_BATCH", "Export Batch", "Export",
        "Configure a PNG, JPEG, TGA, BMP, WebP, TIFF, PSD, EXR, or HDR batch export recipe; evaluation prepares and caches but never writes, and only explicit Export writes",
        "export_batch", kBatchSinkPins, kNoFlags, nullptr),
    row(NodeType::EXPORT_DATA, "EXPORT_DATA", "Export Data", "Export",
        "Write a CSV, JSON or custom text file listing the images, batches, texture sets and atlases wired in, with a column for each token you choose; evaluation never writes, only explicit Export writes",
        "export_data", kExportDataPins, kNoFlags, "csv json metadata manifest list table spreadsheet atlas data"),
    row(NodeType::EXPORT_TEXTURE_SET, "EXPORT_TEXTURE_SET", "Export Texture", "Export",
        "Configure a texture set export: one file per map, its container and bit depth per row, and evaluation never writes, only explicit Export writes",
        "export_texture_set", kExportTextureSetPins, kNoFlags, "set pbr material maps write save basecolor normal roughness"),
    row(NodeType::SPRITE_SHEET, "SPRITE_SHEET", "Sprite Sheet", "Transform",
        "Pack batch frames into a sprite sheet image",
        "sprite_sheet", kSpriteSheetPins, kNoFlags, nullptr),
    row(NodeType::MAGIC_WAND, "MAGIC_WAND", "Magic Wand", "Mask",
        "Select contiguous pixels by color using flood fill",
        "magic_wand", kSelectionPins, kColorOutput, nullptr),
    row(NodeType::COLLECT, "COLLECT", "Collect", "Utility",
        "Bundle multiple images into a single batch for batch processing",
        "collect", kCollectPins, kNoFlags, nullptr),
    row(NodeType::IMAGE_FOLDER, "IMAGE_FOLDER", "Image Folder", "Inputs",
        "Load all images from a folder into a batch",
        "image_folder", kImageFolderPins, kNoFlags, nullptr),
    row(NodeType::TEXTURE_SET_FOLDER, "TEXTURE_SET_FOLDER", "Texture Folder", "Inputs",
        "Load one asset's maps from a folder as a texture set, matched by file name suffix",
        "texture_set_folder", kTextureSourcePins, kNoFlags, "set pbr material import asset basecolor normal roughness suffix"),
    row(NodeType::MODEL_TEXTURES, "MODEL_TEXTURES", "Model Textures", "Inputs",
        "Read a glTF, OBJ or FBX model's own material textures as texture sets, one per material, with the material's factors applied",
        "model_textures", kTextureSourcePins, kNoFlags, "glb gltf model material embedded obj mtl fbx"),
    row(NodeType::UV_LAYOUT, "UV_LAYOUT", "UV Layout", "Generator",
        "Draw a model's UV layout as a texture to paint against, with its islands, overlaps and mirrored halves",
        "uv_layout", kUvLayoutPins, kNoFlags, "uv map unwrap wireframe islands seams layout"),
    row(NodeType::SPLIT_BATCH, "SPLIT_BATCH", "Split", "Utility",
        "Decompose a batch into individual images or sub-batches",
        "split_batch", kBatchSinkPins, kNoFlags, nullptr),
    row(NodeType::TEXTURE_SET, "TEXTURE_SET", "Texture", "Texture",
        "Assemble base color, normal and other maps into one texture set, or override a role on an incoming set",
        "texture_set", kTextureSetPins, kNoFlags, "set pbr material assemble combine roles channels"),
    row(NodeType::SPLIT_TEXTURE_SET, "SPLIT_TEXTURE_SET", "Split Texture", "Texture",
        "Split a texture set into its individual role maps",
        "split_texture_set", kSplitTextureSetPins, kNoFlags, "set pbr material extract roles channels"),
    row(NodeType::AMBIENT_OCCLUSION, "AMBIENT_OCCLUSION", "Ambient Occlusion", "Texture",
        "Derive an ambient occlusion map from a height map, or from a texture set's height",
        "ambient_occlusion", kAmbientOcclusionPins, kNoFlags, "AO occlusion height to AO cavity contact shadow"),
    row(NodeType::CURVATURE, "CURVATURE", "Curvature", "Texture",
        "Derive a curvature mask, plus convexity and concavity, from a normal or height map",
        "curvature", kCurvaturePins, kNoFlags, "edge wear cavity convexity concavity creases dirt mask"),
    row(NodeType::NORMAL_TO_HEIGHT, "NORMAL_TO_HEIGHT", "Normal to Height", "Texture",
        "Integrate a tangent-space normal map back into a height map",
        "normal_to_height", kNormalToHeightPins, kNoFlags, "height from normal integrate bump relief unbake solve"),
    row(NodeType::SEPARATE, "SEPARATE", "Separate", "Utility",
        "Split an image's foreground objects into a batch of per-object crops; accepts a batch for M×N fan-out",
        "separate", kSeparatePins, kNoFlags, nullptr),
    row(NodeType::MERGE, "MERGE", "Merge", "Composite",
        "Combine A and B with Porter-Duff alpha coverage operators",
        "merge", kMergePins, kNoFlags, "combine passes porter duff coverage"),
    row(NodeType::PREMULT, "PREMULT", "Premult", "Composite",
        "Associate RGB by alpha for premultiplied-alpha compositing workflows",
        "premult", kImagePins, kNoFlags, nullptr),
    row(NodeType::UNPREMULT, "UNPREMULT", "Unpremult", "Composite",
        "Convert premultiplied RGBA back to straight alpha; precision-lossy at 8-bit",
        "unpremult", kImagePins, kNoFlags, nullptr),
    row(NodeType::DESPILL, "DESPILL", "Despill", "Keyer",
        "Remove unwanted green, blue, red, or custom color spill while preserving alpha",
        "despill", kImagePins, kNoFlags, "spill suppression unspill spill removal"),
    row(NodeType::CLAMP, "CLAMP", "Clamp", "Color",
        "Deliberately hard-clamp or soft-clip image values before delivery",
        "clamp", kSurfacePins, kNoFlags, nullptr),
    row(NodeType::APPLY_LUT, "APPLY_LUT", "Apply LUT", "Color",
        "Apply a color-managed OCIO file LUT (.cube/.3dl/.clf/.ctf/.csp/.vlt) as a look",
        "apply_lut", kPixelsPins, kNoFlags, nullptr),
    row(NodeType::RELIGHT, "RELIGHT", "Relight", "Filter",
        "Relight artwork with point and directional lights using a normal map",
        "relight", kRelightPins, kNoFlags, nullptr),
    row(NodeType::LENS_BLUR, "LENS_BLUR", "Lens Blur", "Filter",
        "Blur like an out-of-focus camera lens, uniformly or by distance from a focus plane in a depth map",
        "lens_blur", kLensBlurPins, kNoFlags, "depth blur depth of field dof bokeh defocus"),
    row(NodeType::REROUTE, "REROUTE", "Reroute", "Utility",
        "Pass-through dot for wire routing",
        "reroute", kReroutePins, kNoFlags, "dot elbow"),
    row(NodeType::INSPECT, "INSPECT", "Inspect", "Utility",
        "Pass an image, mask or texture set through unchanged and read its technical properties",
        "inspect", kSurfacePins, kNoFlags, "info metadata stats statistics histogram properties channels source provenance"),
    row(NodeType::RENDER_3D, "RENDER_3D", "3D Render", "Generator",
        "Render PBR material maps on a 3D mesh with lights and an HDR environment",
        "render_3d", kRender3dPins, kNoFlags, "pbr material preview shader ball turntable mesh gltf hdri ibl roughness metallic"),
    row(NodeType::TAG, "TAG", "Tag", "Utility",
        "Set the downstream presentation name, attach metadata tags, and apply per-frame overrides",
        "tag", kTagPins, kNoFlags, "rename set name filename frame name metadata batch names"),
    row(NodeType::SUBGRAPH, "SUBGRAPH", "Subgraph", "Subgraph",
        "Encapsulate a sub-pipeline of nodes as a reusable, collapsible unit",
        "subgraph", {}, kDevOnly, nullptr),
    row(NodeType::SUBGRAPH_INPUT, "SUBGRAPH_INPUT", "Subgraph Input", "Subgraph",
        "Boundary input pin inside a subgraph (internal)",
        "subgraph_input", kImageSourcePins, kInternalOnly, nullptr),
    row(NodeType::SUBGRAPH_OUTPUT, "SUBGRAPH_OUTPUT", "Subgraph Output", "Subgraph",
        "Boundary output pin inside a subgraph (internal)",
        "subgraph_output", kSubgraphOutputPins, kInternalOnly, nullptr),
};
// clang-format on

constexpr size_t kRowCount = std::size(kRows);
static_assert(kRowCount == static_cast<size_t>(kNodeTypeCount), "one catalogue row per node type");

constexpr std::array<int16_t, kNodeTypeCount> build_type_to_row() {
    std::array<int16_t, kNodeTypeCount> index{};
    index.fill(-1);
    for (size_t i = 0; i < kRowCount; ++i) {
        const int32_t type = static_cast<int32_t>(kRows[i].type);
        if (!is_node_type_value(type) || index[static_cast<size_t>(type)] != -1) return {};  // caught below
        index[static_cast<size_t>(type)] = static_cast<int16_t>(i);
    }
    return index;
}

constexpr std::array<int16_t, kNodeTypeCount> kTypeToRow = build_type_to_row();

constexpr bool every_type_has_one_row() {
    for (size_t type = 0; type < kTypeToRow.size(); ++type) {
        const int16_t r = kTypeToRow[type];
        if (r < 0 || static_cast<size_t>(kRows[r].type) != type) return false;
    }
    return true;
}
static_assert(every_type_has_one_row(), "every node type 0..130 needs exactly one catalogue row");

constexpr NodeCategory kCategories[] = {
    {1, "Inputs", U'\uF03E', "\uF03E Inputs"},       {2, "Export", U'\uF56D', "\uF56D Export"},
    {3, "Generator", U'\uF61F', "\uF61F Generator"}, {4, "Transform", U'\uF0B2', "\uF0B2 Transform"},
    {5, "Color", U'\uF53F', "\uF53F Color"},         {6, "Filter", U'\uE17E', "\uE17E Filter"},
    {7, "Texture", U'\uE906', "\uE906 Texture"},     {8, "Composite", U'\uF5FD', "\uF5FD Composite"},
    {9, "Mask", U'\uF6FA', "\uF6FA Mask"},           {10, "Keyer", U'\uF05B', "\uF05B Keyer"},
    {11, "Cloud", U'\uF0C2', "\uF0C2 Cloud"},        {12, "Utility", U'\uF0AD', "\uF0AD Utility"},
    {13, "Subgraph", U'\uF542', "\uF542 Subgraph"},
};

constexpr bool every_row_has_a_known_category() {
    for (const NodeTypeDescriptor& r : kRows) {
        bool found = false;
        for (const NodeCategory& c : kCategories) found = found || std::string_view(r.category) == c.name;
        if (!found) return false;
    }
    return true;
}
static_assert(every_row_has_a_known_category(), "a catalogue row names an unknown category");

// Legacy serial names, checked before the catalogue.
struct SerialAlias {
    std::string_view name;
    NodeType type;
};
constexpr SerialAlias kSerialAliases[] = {
    {"COLOR_REMAP", NodeType::PALETTE_REMAP},
    {"DEPTH_BLUR", NodeType::LENS_BLUR},
};

constexpr NodeTypeInfo kUnknownInfo{0, "Unknown", "Unknown", ""};

using NameIndex = std::unordered_map<std::string_view, NodeType>;

// Built on first use. If filling throws, the partial map is discarded and the next call builds again.
const NameIndex& serial_name_index() {
    static const NameIndex index = [] {
        NameIndex built;
        built.reserve(kRowCount);
        for (const NodeTypeDescriptor& r : kRows) built.emplace(r.serial_name, r.type);
        return built;
    }();
    return index;
}

const NameIndex& display_name_index() {
    static const NameIndex index = [] {
        NameIndex built;
        built.reserve(kRowCount);
        for (const NodeTypeDescriptor& r : kRows) built.emplace(r.display_name, r.type);
        return built;
    }();
    return index;
}

struct InfoCache {
    std::array<NodeTypeInfo, kNodeTypeCount> rows{};
    std::array<bool, kNodeTypeCount> filled{};
};

const InfoCache& info_cache() {
    static const InfoCache cache = [] {
        InfoCache built;
        for (const NodeTypeDescriptor& r : kRows) {
            const auto type = static_cast<size_t>(r.type);
            built.rows[type] = NodeTypeInfo{static_cast<int32_t>(r.type), r.display_name, r.category, r.description};
            built.filled[type] = true;
        }
        return built;
    }();
    return cache;
}

bool is_ascii_lower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}
bool is_ascii_upper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
bool is_ascii_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

void append_suffix(std::string& text, int32_t n) {
    if (n > 0) text += std::to_string(n);
}

}  // namespace

std::span<const NodeTypeDescriptor> node_type_catalogue() {
    return kRows;
}

std::span<const NodeCategory> node_categories() {
    return kCategories;
}

const NodeTypeDescriptor* node_type_descriptor(int32_t type) {
    if (!is_node_type_value(type)) return nullptr;
    return &kRows[static_cast<size_t>(kTypeToRow[static_cast<size_t>(type)])];
}

const char* node_type_serial_name(NodeType type) {
    const NodeTypeDescriptor* descriptor = node_type_descriptor(type);
    return descriptor != nullptr ? descriptor->serial_name : "CANVAS";
}

std::optional<NodeType> node_type_from_serial_name(std::string_view name) {
    for (const SerialAlias& alias : kSerialAliases) {
        if (alias.name == name) return alias.type;
    }
    const NameIndex& index = serial_name_index();
    const auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

std::optional<NodeType> node_type_from_display_name(std::string_view name) {
    const NameIndex& index = display_name_index();
    const auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

const NodeTypeInfo& node_type_cached_info(int32_t type) {
    const InfoCache& cache = info_cache();
    if (!is_node_type_value(type) || !cache.filled[static_cast<size_t>(type)]) return kUnknownInfo;
    return cache.rows[static_cast<size_t>(type)];
}

std::string default_node_label(int32_t type, int32_t n) {
    std::string label = node_type_cached_info(type).display_name;
    if (n > 0) {
        label += ' ';
        label += std::to_string(n);
    }
    return label;
}

std::string node_id_stem(int32_t type, int32_t n) {
    const std::string_view name = node_type_cached_info(type).display_name;
    std::string stem;
    stem.reserve(name.size() + 4);
    bool word_start = true;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_ascii_lower(c) || is_ascii_upper(c) || is_ascii_digit(c)) {
            if (word_start && is_ascii_lower(c)) {
                stem += static_cast<char>(c - 'a' + 'A');
            } else if (!word_start && is_ascii_upper(c)) {
                stem += static_cast<char>(c - 'A' + 'a');
            } else {
                stem += ch;
            }
            word_start = false;
        } else {
            word_start = true;
        }
    }
    append_suffix(stem, n);
    return stem;
}

std::string node_type_compact_name(int32_t type, int32_t n) {
    const std::string_view name = node_type_cached_info(type).display_name;
    std::string compact;
    compact.reserve(name.size() + 4);
    for (const char ch : name) {
        if (ch != ' ') compact += ch;
    }
    append_suffix(compact, n);
    return compact;
}

bool is_offered_for_creation(const NodeTypeDescriptor& descriptor) {
    return !descriptor.internal_only && !descriptor.dev_only && !descriptor.utility && !descriptor.retired &&
           descriptor.type != NodeType::SUBGRAPH;
}

const std::vector<NodeLibraryEntry>& node_library_categories() {
    static const std::vector<NodeLibraryEntry> entries = [] {
        std::vector<NodeLibraryEntry> built;
        for (const NodeCategory& category : kCategories) {
            std::vector<const NodeTypeDescriptor*> members;
            for (const NodeTypeDescriptor& r : kRows) {
                if (std::string_view(r.category) == category.name && is_offered_for_creation(r)) members.push_back(&r);
            }
            if (members.empty()) continue;
            // Byte-wise order: upper case before lower case, digits before letters.
            std::stable_sort(members.begin(), members.end(),
                             [](const NodeTypeDescriptor* a, const NodeTypeDescriptor* b) {
                                 return std::string_view(a->display_name) < std::string_view(b->display_name);
                             });
            NodeLibraryEntry entry{category.label, {}};
            entry.types.reserve(members.size());
            for (const NodeTypeDescriptor* m : members) entry.types.push_back(m->type);
            built.push_back(std::move(entry));
        }
        return built;
    }();
    return entries;
}

bool is_export_node_type(NodeType type) {
    switch (type) {
        case NodeType::EXPORT_BATCH:
        case NodeType::EXPORT_IMAGE:
        case NodeType::EXPORT_TEXTURE_SET:
        case NodeType::EXPORT_DATA:
            return true;
        default:
            return false;
    }
}

}  // namespace quorlane
