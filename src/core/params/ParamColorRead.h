#pragma once

// Readers of colours and colour channels stored as number keys of a parameter object.

#include <array>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quorlane {

// The number under `key` as an int: an integer limited to the int range, a floating number truncated
// toward zero; a missing key, another type or `params` not being an object give `default_value`.
int read_int_param(const nlohmann::json& params, std::string_view key, int default_value);

// 0..255 channel of `key`: a stored integer number as it is (limited to the int range), a stored
// floating number x as x * 255 with `unit`, else sRGB-encoded from linear and scaled by 255, rounded
// half away from zero and clamped to 0..255. Absent keys, non-numbers and
// non-finite numbers give `default_value`.
int json_color_u8_param(const nlohmann::json& params, std::string_view key, unsigned default_value, bool unit);

// sRGB decode of k/255 for k = 0..255, built once.
const std::array<float, 256>& srgb_u8_to_linear_table();

// The sRGB decoding curve: x / 12.92 up to 0.04045, else ((x + 0.055) / 1.055)^2.4, in double precision.
float srgb_to_linear(float x);
// As srgb_to_linear, but an x that is exactly k/255 takes table entry k, so it matches colours
// read from 8-bit parameters bit for bit.
float srgb_to_linear_exact(double x);

// One colour channel as linear light: a stored floating number as it is, a stored integer through
// the 8-bit sRGB table (clamped to 0..255), anything else the table entry of `default_value`.
float read_srgb_channel(const nlohmann::json& params, std::string_view key, int default_value);

// Linear colour from prefix+"r", "g", "b" through read_srgb_channel; with four channels alpha from
// prefix+"a" (a floating number as it is, an integer / 255, else default / 255), else alpha 1.
void read_rgba_from_keys(const nlohmann::json& params, std::string_view prefix, float rgba[4], int channels,
                         int default_value);

// The stored integers of prefix+"r", "g", "b" (and "a" with four channels) divided by 255; a
// floating number is truncated first; absent keys give default / 255; alpha 1 with three channels.
void read_color_param_u8(const nlohmann::json& params, std::string_view prefix, float rgba[4], int channels,
                         int default_value);

// The colour in sRGB-encoded terms: an integer divided by 255; a floating number is linear and is
// encoded with the sRGB curve, then snapped to the nearest 1/255 step when it lies in 0..1; absent
// keys give default / 255. Alpha is never encoded: a floating alpha is taken as it is.
void read_color_param_linear(const nlohmann::json& params, std::string_view prefix, float rgba[4], int channels,
                             int default_value);

// Fills `rgba` from the number keys prefix+"r", "g", "b" (and "a" when `components` is 4). An 8-bit
// document reads them with read_color_param_u8; a float document in the sRGB working space with
// read_color_param_linear; any other float document with read_rgba_from_keys, converted from linear
// Rec.709 into the working space, and a missing alpha takes `alpha_default`. Absent or non-numeric
// keys keep the incoming component. Only mode 0 is known; `flag` has no effect. Never fails.
void read_color_param_mode(const nlohmann::json& params, std::string_view prefix, float rgba[4], int components,
                           int mode, bool float_document, bool flag, int working_space, float alpha_default);

}  // namespace quorlane
