#pragma once

// The working colour spaces a document's float pixels can be held in, and the conversions of one
// RGB colour between linear Rec.709 and a working space. The values are stored in documents and
// settings and must not change.

#include <cstdint>
#include <string_view>

namespace quorlane {

enum class WorkingSpace : std::int32_t {
    linear = 0,     // "Linear Rec.709 (sRGB)": linear light, Rec.709 primaries, D65 white
    srgb = 1,       // "sRGB Encoded Rec.709 (sRGB)": Rec.709 primaries, sRGB transfer curve applied
    acescg = 2,     // "ACEScg": linear light, ACES AP1 primaries
    acescct = 3,    // "ACEScct": the ACEScct logarithmic encoding of AP1 values
    linear_p3 = 4,  // "Linear P3-D65": linear light, Display P3 primaries, D65 white
};

// The identifier documents store: "linear", "srgb", "acescg", "acescct" or "linear_p3"; "linear"
// for a value outside 0..4.
std::string_view working_space_id(WorkingSpace ws);

// Converts one linear Rec.709 colour in place into `ws`: ACEScg and Linear P3-D65 by a primaries
// matrix, ACEScct by the AP1 matrix and its logarithmic encoding. Linear Rec.709, sRGB-encoded
// and any value outside 0..4 leave the colour unchanged (callers targeting the sRGB-encoded space
// encode themselves).
void color_to_working_space(float rgb[3], WorkingSpace ws);

// Converts one colour in place from `ws` to linear Rec.709 primaries: ACEScg and Linear P3-D65 by
// a matrix, ACEScct by decoding its log encoding first. Linear Rec.709, sRGB-encoded (which keeps
// its encoded values) and any other value leave the colour unchanged.
void working_space_to_linear_srgb(float rgb[3], WorkingSpace ws);

}  // namespace quorlane
