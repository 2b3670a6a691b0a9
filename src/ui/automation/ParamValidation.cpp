#include "ui/automation/ParamValidation.h"

#include <cmath>
#include <limits>
#include <utility>

#include "ui/automation/GradientStopModel.h"
#include "document/format/DocumentFormat.h"
#include "document/params/ParamSpecHelpers.h"
#include "ui/automation/ParamKeyRules.h"
#include "ui/automation/WriteContract.h"

namespace quorlane::automation {

namespace {

using nlohmann::json;

constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;
constexpr std::size_t kKeyListLimit = 40;

constexpr double kMidMin = 0.05;
constexpr double kMidMax = 0.95;
constexpr double kMidPlain = 0.5;

const std::string kColorFExplanation =
    "COLOR_F channels are scene-linear floats where 1.0 is white, NOT 0-255. An 8-bit sRGB value c converts via "
    "the sRGB decode of c/255 (ColorOps::srgb8_to_linear): 255 -> 1.0, 128 -> ~0.216, 217 -> ~0.694. Alpha is "
    "plain coverage c/255.";

// A whole, finite double as a JSON integer (half away from zero), saturated to the 64-bit range.
json integer_value(double value) {
    const double r = std::round(value);
    if (r >= kTwoPow63) {
        return r < kTwoPow64 ? static_cast<std::uint64_t>(r) : std::numeric_limits<std::uint64_t>::max();
    }
    if (r < -kTwoPow63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

std::string integer_text(const json& value) {
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    return std::to_string(value.get<std::int64_t>());
}

bool is_numeric_type(ParamType type) {
    return is_integer_param_type(type) || type == ParamType::FLOAT || type == ParamType::COLOR_F ||
           type == ParamType::PIXELS_FLOAT;
}

bool is_pixel_type(ParamType type) {
    return type == ParamType::PIXELS_INT || type == ParamType::PIXELS_FLOAT;
}

ValidationRange effective_range(const ParamSpec& row, bool float_document) {
    if (float_document && row.range == ParamRange::SceneReferred) return {row.min, kSceneReferredLimit};
    if (float_document && row.range == ParamRange::SceneReferredSigned) {
        return {-kSceneReferredLimit, kSceneReferredLimit};
    }
    return {row.min, row.max};
}

ValidationRange ordered(ValidationRange range) {
    if (range.low > range.high) std::swap(range.low, range.high);
    return range;
}

std::string quote_key(std::string_view key) {
    return "'" + std::string(key) + "'";
}

std::string out_of_range(std::string_view key, double v, ValidationRange range) {
    return quote_key(key) + " = " + number_text(v) + " is out of range: must be within [" + number_text(range.low) +
           ", " + number_text(range.high) + "].";
}

// Active unit of a pixel row: the companion in params, else in current, else the row's default.
struct ActiveUnit {
    bool percent = false;
    bool supplied = false;
};

std::optional<bool> unit_member(const json& object, const std::string& unit_key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(unit_key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->is_number_unsigned() ? it->get<std::uint64_t>() == 1 : it->get<std::int64_t>() == 1;
}

ActiveUnit active_unit(const ParamSpec& row, const json& params, const json& current) {
    const std::string unit_key = std::string(row.key) + "_unit";
    if (auto percent = unit_member(params, unit_key)) return {*percent, true};
    if (auto percent = unit_member(current, unit_key)) return {*percent, true};
    return {row.default_unit == 1, false};
}

using ParamsResult = Result<json, ApiError>;

// Rejections end validation; every check below returns one of these or nothing.
using Rejection = std::optional<ApiError>;

class Validator {
public:
    Validator(ParamSpecSpan rows, const json& params, const json& current, bool float_document,
              std::string_view path_prefix, const ParamPathRoot* root, const std::filesystem::path& base,
              std::vector<ResolvedParamPath>* resolved)
        : rows_(rows),
          params_(params),
          current_(current),
          float_document_(float_document),
          path_prefix_(path_prefix),
          root_(root),
          base_(base),
          resolved_(resolved),
          gradient_(uses_gradient_stop_model(rows)) {}

    ParamsResult run() {
        json normalized = json::object();
        for (auto it = params_.begin(); it != params_.end(); ++it) {
            if (Rejection error = check_member(it.key(), it.value(), normalized)) {
                return ParamsResult::failure(std::move(*error));
            }
        }
        return ParamsResult::success(std::move(normalized));
    }

private:
    ApiError fail(std::string_view key, std::string message) const {
        return make_param_error(path_prefix_, key, std::move(message));
    }

    Rejection check_member(const std::string& key, const json& value, json& normalized) {
        if (is_system_param_key(key)) {
            return fail(key, quote_key(key) + " is a system parameter and cannot be set.");
        }
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].key == key) return check_row(i, key, value, normalized);
        }
        return check_unmatched(key, value, normalized);
    }

    Rejection check_row(std::size_t index, const std::string& key, const json& value, json& normalized) {
        const ParamSpec& row = rows_[index];
        if (row.type == ParamType::BOOL) {
            if (!value.is_boolean()) return fail(key, quote_key(key) + " must be a boolean (true/false).");
            normalized[key] = value;
            return std::nullopt;
        }
        if (row.type == ParamType::STRING) return check_string(row, key, value, normalized);
        if (!is_numeric_type(row.type)) {
            normalized[key] = value;
            return std::nullopt;
        }

        if (!value.is_number()) return fail(key, quote_key(key) + " must be a number.");
        const double v = value.get<double>();
        if (!std::isfinite(v)) return fail(key, quote_key(key) + " must be a finite number (NaN/Infinity rejected).");
        const bool integer = is_integer_param_type(row.type);
        if (integer && v != std::trunc(v)) {
            return fail(key, quote_key(key) + " must be an integer, got " + number_text(v) + ".");
        }

        if (Rejection error = check_range(index, key, v, normalized)) return error;
        normalized[key] = integer ? integer_value(v) : json(v);
        return std::nullopt;
    }

    Rejection check_range(std::size_t index, const std::string& key, double v, json& normalized) {
        const ParamSpec& row = rows_[index];
        switch (row.type) {
            case ParamType::COLOR_F: {
                const bool alpha = is_alpha_component_spec(rows_, index);
                if (auto message = check_color_f_channel(key, v, alpha, float_document_)) {
                    return fail(key, std::move(*message));
                }
                return std::nullopt;
            }
            case ParamType::PIXELS_INT:
            case ParamType::PIXELS_FLOAT:
                return check_pixels(row, key, v, normalized);
            case ParamType::ENUM:
                if (v < row.min || v > row.max) {
                    return fail(key, quote_key(key) + " = " + number_text(v) + " is not a valid option index (" +
                                         number_text(row.min) + ".." + number_text(row.max) +
                                         "): " + enum_label_list(row) + ".");
                }
                return std::nullopt;
            default: {
                const bool widened = row.type == ParamType::INT || row.type == ParamType::FLOAT;
                const ValidationRange range =
                    ordered(widened ? validation_range(row, float_document_) : ValidationRange{row.min, row.max});
                if (v < range.low || v > range.high) {
                    std::string message = out_of_range(key, v, range);
                    if (row.sample_value_kind() == 1 && detail::is_color_param_key(key)) {
                        message += " " + gray_level_hint();
                    }
                    return fail(key, std::move(message));
                }
                return std::nullopt;
            }
        }
    }

    Rejection check_pixels(const ParamSpec& row, const std::string& key, double v, json& normalized) {
        const ActiveUnit unit = active_unit(row, params_, current_);
        const double low = unit.percent ? row.pct_min : row.min;
        const double high = unit.percent ? row.pct_max : row.max;
        if (v < low || v > high) {
            return fail(key, quote_key(key) + " = " + number_text(v) + " is out of range for the active unit (" +
                                 (unit.percent ? "percent" : "pixels") + "): must be within [" + number_text(low) +
                                 ", " + number_text(high) + "]. Pixel range [" + number_text(row.min) + ", " +
                                 number_text(row.max) + "], percent range [" + number_text(row.pct_min) + ", " +
                                 number_text(row.pct_max) + "]. Set \"" + key +
                                 "_unit\": " + (unit.percent ? "0 for pixels" : "1 for percent") + ".");
        }
        if (!unit.supplied) normalized[key + "_unit"] = row.default_unit;
        return std::nullopt;
    }

    Rejection check_string(const ParamSpec& row, const std::string& key, const json& value, json& normalized) {
        if (!value.is_string()) return fail(key, quote_key(key) + " must be a string.");
        const std::string& text = value.get_ref<const std::string&>();

        std::int32_t mode = -1;
        switch (row.string_role) {
            case ParamStringRole::FILE_OPEN:
                mode = 0;
                break;
            case ParamStringRole::FILE_SAVE:
                mode = 1;
                break;
            case ParamStringRole::FOLDER:
                mode = 2;
                break;
            default:
                break;
        }
        if (root_ == nullptr || mode < 0 || text.empty()) {
            normalized[key] = value;
            return std::nullopt;
        }
        // A caller that grants a root must say how paths are held inside it; never pass paths unchecked.
        if (!root_->resolve) {
            ApiError error(ApiErrorCode::INTERNAL_ERROR, "Path resolution is not available.");
            error.param_path = std::string(path_prefix_) + "." + key;
            return error;
        }

        auto result = root_->resolve(root_->root, text, base_, mode, std::string(path_prefix_) + "." + key);
        if (auto* error = std::get_if<ApiError>(&result)) return std::move(*error);
        ResolvedParamPath& record = std::get<ResolvedParamPath>(result);
        const std::u8string utf8 = record.resolved.u8string();
        normalized[key] = std::string(utf8.begin(), utf8.end());
        if (resolved_ != nullptr) resolved_->push_back(std::move(record));
        return std::nullopt;
    }

    Rejection check_unmatched(const std::string& key, const json& value, json& normalized) {
        if (key.size() > 5 && key.ends_with("_unit")) {
            const std::string base_key = key.substr(0, key.size() - 5);
            const ParamSpec* base_row = find_param_spec(rows_, base_key);
            if (base_row != nullptr && is_pixel_type(base_row->type)) {
                const std::string subject = quote_key(key) + " (unit for " + quote_key(base_key) + ")";
                if (!value.is_number_integer()) {
                    return fail(key, subject + " must be an integer 0 (pixels) or 1 (percent).");
                }
                const bool valid = value.is_number_unsigned()
                                       ? value.get<std::uint64_t>() <= 1
                                       : (value.get<std::int64_t>() == 0 || value.get<std::int64_t>() == 1);
                if (!valid) {
                    return fail(key, subject + " must be 0 (pixels) or 1 (percent), got " + integer_text(value) + ".");
                }
                normalized[key] = value;
                return std::nullopt;
            }
        }

        if (gradient_) {
            if (auto dynamic = classify_dynamic_list_key(key)) {
                return check_stop_key(key, *dynamic, value, normalized);
            }
        }

        return fail(key, "Unknown parameter " + quote_key(key) + ". Valid keys: " + valid_key_list(rows_) +
                             (gradient_ ? gradient_stop_keys_hint() : std::string()) + ".");
    }

    Rejection check_stop_key(const std::string& key, DynamicListKey dynamic, const json& value,
                             json& normalized) {
        if (dynamic.kind == 7) {
            if (!value.is_number_integer()) {
                return fail(key, quote_key(key) + " must be an integer option index (0..3).");
            }
            // An unsigned value is read as signed 64-bit, as the option index is.
            const std::int64_t index = value.is_number_unsigned()
                                           ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                           : value.get<std::int64_t>();
            if (index < 0 || index > 3) {
                return fail(key, quote_key(key) + " = " + std::to_string(index) +
                                     " is not a valid option index (0..3): " + hue_path_label_list() + ".");
            }
            normalized[key] = index;
            return std::nullopt;
        }

        if (!value.is_number()) return fail(key, quote_key(key) + " must be a number.");
        const double v = value.get<double>();
        if (!std::isfinite(v)) return fail(key, quote_key(key) + " must be a finite number (NaN/Infinity rejected).");

        switch (dynamic.kind) {
            case 6:  // mid
                if (v < kMidMin || v > kMidMax) {
                    return fail(key, quote_key(key) + " = " + number_text(v) + " is out of range: must be within [" +
                                         number_text(kMidMin) + ", " + number_text(kMidMax) + "] (" +
                                         number_text(kMidPlain) + " is the plain blend and leaves no key).");
                }
                normalized[key] = v == kMidPlain ? json(nullptr) : json(v);
                return std::nullopt;
            case 5: {  // gray
                const ValidationRange range = ordered(validation_range(stop_gray_param_spec(), float_document_));
                if (v < range.low || v > range.high)
                    return fail(key, out_of_range(key, v, range) + " " + gray_level_hint());
                break;
            }
            case 1:
            case 2:
            case 3:
            case 4:
                if (auto message = check_color_f_channel(key, v, dynamic.kind == 4, float_document_)) {
                    return fail(key, std::move(*message));
                }
                break;
            default: {  // pos
                const ParamSpec* s1_pos = find_param_spec(rows_, "s1_pos");
                const ValidationRange range =
                    s1_pos != nullptr ? ordered(effective_range(*s1_pos, float_document_)) : ValidationRange{0.0, 1.0};
                if (v < range.low || v > range.high) return fail(key, out_of_range(key, v, range));
                break;
            }
        }
        normalized[key] = v;
        return std::nullopt;
    }

    ParamSpecSpan rows_;
    const json& params_;
    const json& current_;
    bool float_document_;
    std::string_view path_prefix_;
    const ParamPathRoot* root_;
    const std::filesystem::path& base_;
    std::vector<ResolvedParamPath>* resolved_;
    bool gradient_;
};

}  // namespace

Result<json, ApiError> validate_params(ParamSpecSpan rows, const json& params, const json& current, bool float_document,
                                       std::string_view path_prefix, const ParamPathRoot* root,
                                       const std::filesystem::path& base, std::vector<ResolvedParamPath>* resolved) {
    if (rows.empty()) return ParamsResult::success(params);
    if (!params.is_object()) {
        ApiError error(ApiErrorCode::INVALID_PARAMS, "params must be an object.");
        error.param_path = std::string(path_prefix);
        return ParamsResult::failure(std::move(error));
    }
    return Validator(rows, params, current, float_document, path_prefix, root, base, resolved).run();
}

ValidationRange validation_range(const ParamSpec& row, bool float_document) {
    if (row.sample_value_kind() == 0) return effective_range(row, float_document);

    ValidationRange range{row.min, row.max};
    const std::uint8_t precision = row.sample_value_precision();
    const bool lift = precision == 2 || (precision != 1 && float_document);
    if (!lift) return range;
    switch (row.sample_value_range()) {
        case ParamRange::SceneReferred:
            range.high = kSceneReferredLimit;
            break;
        case ParamRange::SceneReferredSigned:
            range = {-kSceneReferredLimit, kSceneReferredLimit};
            break;
        default:
            break;
    }
    return range;
}

std::optional<std::string> check_color_f_channel(std::string_view key, double value, bool alpha, bool float_document) {
    const double upper = (alpha || !float_document) ? 1.0 : kSceneReferredLimit;
    if (value >= 0.0 && value <= upper) return std::nullopt;

    std::string suffix;
    if (alpha) {
        suffix = " in both 8-bit and 32-bit modes.";
    } else if (float_document) {
        suffix = " in 32-bit float mode.";
    } else {
        suffix = " in 8-bit mode (up to " + number_text(kSceneReferredLimit) + " in 32-bit float mode).";
    }
    return quote_key(key) + " = " + number_text(value) + " is out of range for a COLOR_F " +
           (alpha ? "alpha (coverage)" : "scene-linear color") + " channel: valid range [" + number_text(0.0) + ", " +
           number_text(upper) + "]" + suffix + " " + kColorFExplanation;
}

ApiError make_param_error(std::string_view path_prefix, std::string_view key, std::string message) {
    ApiError error(ApiErrorCode::INVALID_PARAMS, std::move(message));
    error.param_path = std::string(path_prefix) + "." + std::string(key);
    return error;
}

std::string valid_key_list(ParamSpecSpan rows) {
    std::string list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == kKeyListLimit) {
            list += ", \u2026";
            break;
        }
        if (i > 0) list += ", ";
        list += rows[i].key;
    }
    return list;
}

std::string gray_level_hint() {
    return "A gray level is the output sample value: 0 is black and 1.0 is white, NOT 0-255 and not sRGB-decoded; "
           "an 8-bit code c is c/255 (128 -> ~0.502). Values outside 0..1 are allowed for 32-bit data (height, "
           "masks).";
}

}  // namespace quorlane::automation
