#include "core/base/ModelCompanions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/base/FileRead.h"
#include "core/base/TextConvert.h"

namespace quorlane::mesh {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxModelBytes = 512ull * 1024 * 1024;

std::string lower_extension_of(const fs::path& path) {
    return ascii_lower(to_utf8(path.extension()));
}

std::optional<std::string> read_model_text(const fs::path& model) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(model, error);
    if (error || size == 0 || size > kMaxModelBytes) return std::nullopt;
    FileText file = read_file_text(model);
    if (file.status != FileReadStatus::ok || file.bytes.empty()) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<nlohmann::json> read_gltf_object(const fs::path& model) {
    const std::optional<std::string> text = read_model_text(model);
    if (!text) return std::nullopt;
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

fs::path model_folder(const fs::path& model) {
    std::error_code error;
    const fs::path absolute = fs::absolute(model, error);
    return error ? model.parent_path() : absolute.parent_path();
}

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool starts_with_drive(std::string_view text) {
    return text.size() >= 2 && is_ascii_letter(text[0]) && text[1] == ':';
}

// Length of a URI scheme before its ":", 0 when there is none.
std::size_t scheme_length(std::string_view text) {
    if (text.empty() || !is_ascii_letter(text[0])) return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return i;
        if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

bool lies_strictly_inside(const fs::path& folder, const fs::path& path) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f) {
        if (f->empty() && std::next(f) == folder.end()) break;
        if (p == path.end() || *p != *f) return false;
        ++p;
    }
    return p != path.end();
}

struct InPlace {
    fs::path relative;  // lexically normal, inside the folder
    bool is_file = false;
};

// A reference (already decoded, "/" separators) placed inside the model's folder; nothing when it
// is absolute, climbs out or cannot be resolved.
std::optional<InPlace> resolve_in_folder(const fs::path& folder, std::string_view reference) {
    if (reference.empty() || reference.find('\0') != std::string_view::npos || starts_with_drive(reference))
        return std::nullopt;
    const fs::path relative = utf8_to_wide(reference).lexically_normal();
    if (relative.empty() || relative.has_root_name() || relative.has_root_directory() || *relative.begin() == "..")
        return std::nullopt;
    std::error_code error;
    const fs::path canonical_folder = fs::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    const fs::path canonical = fs::weakly_canonical(canonical_folder / relative, error);
    if (error || !lies_strictly_inside(canonical_folder, canonical)) return std::nullopt;
    return InPlace{relative, fs::is_regular_file(canonical, error)};
}

std::string slash_text(const fs::path& path) {
    std::string text = to_utf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool leaves_folder(std::string_view reference) {
    if (reference.size() >= 3 && is_ascii_letter(reference[0]) && reference[1] == ':' &&
        (reference[2] == '/' || reference[2] == '\\'))
        return true;
    const fs::path path = utf8_to_wide(reference);
    if (path.has_root_name() || path.has_root_directory()) return true;
    return std::any_of(path.begin(), path.end(), [](const fs::path& element) { return element == ".."; });
}

std::vector<ModelCompanionFile> obj_libraries(const fs::path& model, std::string_view text) {
    std::vector<ModelCompanionFile> libraries;
    const fs::path folder = model_folder(model);
    for (std::string name : mtllib_names(text)) {
        std::replace(name.begin(), name.end(), '\\', '/');
        const std::optional<InPlace> place = resolve_in_folder(folder, name);
        if (!place || !place->is_file) continue;
        ModelCompanionFile library{slash_text(place->relative), false};
        if (std::find(libraries.begin(), libraries.end(), library) == libraries.end()) libraries.push_back(library);
    }
    return libraries;
}

}  // namespace

std::string percent_decode(std::string_view text) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::vector<std::string> mtllib_names(std::string_view obj_text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < obj_text.size()) {
        std::size_t end = obj_text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = obj_text.size();
        std::string_view line = obj_text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        const std::size_t keyword_end = line.find_first_of(" \t");
        if (keyword_end == std::string_view::npos || !ascii_equal_ignoring_case(line.substr(0, keyword_end), "mtllib"))
            continue;
        std::string_view name = line.substr(keyword_end);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
            name.remove_suffix(1);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    }
    return names;
}

std::vector<ModelCompanionFile> gltf_buffer_files(const fs::path& model) {
    std::vector<ModelCompanionFile> files;
    const std::string extension = lower_extension_of(model);
    if (extension == ".obj") {
        const std::optional<std::string> text = read_model_text(model);
        return text ? obj_libraries(model, *text) : files;
    }
    if (extension != ".gltf") return files;
    const std::optional<nlohmann::json> document = read_gltf_object(model);
    if (!document) return files;
    const auto buffers = document->find("buffers");
    if (buffers == document->end() || !buffers->is_array()) return files;
    for (const nlohmann::json& buffer : *buffers) {
        if (!buffer.is_object()) continue;
        const auto uri = buffer.find("uri");
        if (uri == buffer.end() || !uri->is_string()) continue;
        const std::string& text = uri->get_ref<const std::string&>();
        if (text.empty() || text.starts_with("data:")) continue;
        std::string decoded = percent_decode(text);
        std::replace(decoded.begin(), decoded.end(), '\\', '/');
        if (decoded.empty()) continue;
        const bool outside = leaves_folder(decoded);
        files.push_back({std::move(decoded), outside});
    }
    return files;
}

std::vector<std::string> gltf_referenced_files(const fs::path& model) {
    std::vector<std::string> files;
    if (lower_extension_of(model) != ".gltf") return files;
    const std::optional<nlohmann::json> document = read_gltf_object(model);
    if (!document) return files;
    const auto images = document->find("images");
    if (images == document->end() || !images->is_array()) return files;
    const fs::path folder = model_folder(model);
    for (const nlohmann::json& image : *images) {
        if (!image.is_object() || image.contains("bufferView")) continue;
        const auto uri = image.find("uri");
        if (uri == image.end() || !uri->is_string() || uri->get_ref<const std::string&>().empty()) continue;
        const std::string& text = uri->get_ref<const std::string&>();
        const std::size_t scheme = scheme_length(text);
        if (scheme >= 2) continue;  // data: and other schemes are not files of the folder
        if (scheme == 1) continue;  // a drive letter
        std::string decoded = percent_decode(text);
        std::replace(decoded.begin(), decoded.end(), '\\', '/');
        const std::optional<InPlace> place = resolve_in_folder(folder, decoded);
        if (!place) continue;
        std::string relative = slash_text(place->relative);
        if (std::find(files.begin(), files.end(), relative) == files.end()) files.push_back(std::move(relative));
    }
    return files;
}

}  // namespace quorlane::mesh
