#include "core/image/WorkingSpace.h"

#include <cmath>

namespace quorlane {
namespace {

// Rows give the output channel; columns multiply input R, G, B. Single-precision literals as written.
constexpr float kRec709ToAp1[3][3] = {
    {0.6130974f, 0.33952314f, 0.047379453f},
    {0.07019372f, 0.9163539f, 0.013452399f},
    {0.020615593f, 0.10956977f, 0.86981463f},
};
constexpr float kRec709ToP3[3][3] = {
    {0.82246196f, 0.17753804f, 0.0f},
    {0.0331942f, 0.9668058f, 0.0f},
    {0.017082632f, 0.07239744f, 0.91051996f},
};
constexpr float kAp1ToRec709[3][3] = {
    {1.705051f, -0.62179214f, -0.083258875f},
    {-0.13025641f, 1.1408048f, -0.010548319f},
    {-0.024003357f, -0.12896897f, 1.1529723f},
};
constexpr float kP3ToRec709[3][3] = {
    {1.2249402f, -0.22494018f, 0.0f},
    {-0.042056955f, 1.0420569f, 0.0f},
    {-0.019637555f, -0.07863604f, 1.0982736f},
};

// Every coefficient is multiplied, zeros included, so a non-finite input spreads as it would
// through a full matrix product.
void multiply(const float m[3][3], float rgb[3]) {
    const float r = rgb[0];
    const float g = rgb[1];
    const float b = rgb[2];
    rgb[0] = m[0][0] * r + m[0][1] * g + m[0][2] * b;
    rgb[1] = m[1][0] * r + m[1][1] * g + m[1][2] * b;
    rgb[2] = m[2][0] * r + m[2][1] * g + m[2][2] * b;
}

float acescct_encode(float x) {
    if (x <= 0.0078125f) return x * 10.540237f + 0.07290553f;
    return (std::log2(x) + 9.72f) / 17.52f;
}

float acescct_decode(float c) {
    if (c <= 0.15525115f) return (c - 0.07290553f) / 10.540237f;
    if (c >= 1.4679964f) return 65504.0f;
    return std::exp2(c * 17.52f - 9.72f);
}

}  // namespace

std::string_view working_space_id(WorkingSpace ws) {
    switch (ws) {
        case WorkingSpace::srgb:
            return "srgb";
        case WorkingSpace::acescg:
            return "acescg";
        case WorkingSpace::acescct:
            return "acescct";
        case WorkingSpace::linear_p3:
            return "linear_p3";
        default:
            return "linear";
    }
}

void color_to_working_space(float rgb[3], WorkingSpace ws) {
    switch (ws) {
        case WorkingSpace::acescg:
            multiply(kRec709ToAp1, rgb);
            return;
        case WorkingSpace::acescct:
            multiply(kRec709ToAp1, rgb);
            for (int c = 0; c < 3; ++c) rgb[c] = acescct_encode(rgb[c]);
            return;
        case WorkingSpace::linear_p3:
            multiply(kRec709ToP3, rgb);
            return;
        default:
            return;
    }
}

void working_space_to_linear_srgb(float rgb[3], WorkingSpace ws) {
    switch (ws) {
        case WorkingSpace::acescg:
            multiply(kAp1ToRec709, rgb);
            return;
        case WorkingSpace::acescct:
            for (int c = 0; c < 3; ++c) rgb[c] = acescct_decode(rgb[c]);
            multiply(kAp1ToRec709, rgb);
            return;
        case WorkingSpace::linear_p3:
            multiply(kP3ToRec709, rgb);
            return;
        default:
            return;
    }
}

}  // namespace quorlane
