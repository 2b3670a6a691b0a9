#pragma once

// Readers of colours and colour channels stored as number keys of a parameter object.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quorlane {

// 0..255 channel of `key`: a stored integer number as it is (limited to the int range), a stored
// floating number x as x * 255 with `unit`, else sRGB-encoded from linear and scaled by 255, rounded
// half away from zero and clamped to 0..255. Absent keys, non-numbers and
// non-finite numbers give `default_value`.
int json_color_u8_param(const nlohmann::json& params, std::string_view key, unsigned default_value, bool unit);

// Fills `rgba` from the number keys prefix+"r", "g", "b" (and "a" when `components` is 4); absent or
// non-numeric keys keep the incoming component. In a float document with a working space other than
// 0 and 1 the colour is converted from linear Rec.709 into that space, and a missing alpha takes
// `alpha_default`. Only mode 0 is known; `flag` is accepted for callers and has no effect. Never fails.
void read_color_param_mode(const nlohmann::json& params, std::string_view prefix, float rgba[4], int components,
                           int mode, bool float_document, bool flag, int working_space, float alpha_default);

}  // namespace quorlane
