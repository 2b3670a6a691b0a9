#include "core/tokens/SafeFileNames.h"

#include "core/base/TextConvert.h"
#include "core/base/UnicodeText.h"

namespace quorlane {

std::string sanitize_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const Utf8CodePoint point = decode_utf8_code_point(text, offset);
        if (point.code_point >= kIllFormedCodePointBase) {
            out.push_back('_');
        } else {
            out.append(text.substr(offset, point.length));
        }
        offset += point.length;
    }
    return out;
}

bool is_reserved_device_name(std::string_view text) {
    const std::string lower = ascii_lower(text);
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul") return true;
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
           lower[3] <= '9';
}

std::string sanitize_file_name(std::string_view text, FileNameMode mode) {
    if (mode == FileNameMode::keep_parent && text == "..") return std::string(text);
    std::string name = sanitize_utf8(text);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x01 && byte <= 0x1F) || std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (name.empty()) return "unnamed";
    if (is_reserved_device_name(name)) name.insert(name.begin(), '_');
    return name;
}

}  // namespace quorlane
