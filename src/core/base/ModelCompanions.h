#pragma once

// The files beside a model file that the model refers to: the buffers and images of a .gltf and
// the material libraries of an .obj. Read without loading the model; unreadable or malformed files
// have no companions.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorlane::mesh {

struct ModelCompanionFile {
    std::string path;      // relative to the model's folder, UTF-8, "/" separators
    bool outside = false;  // absolute or holding a ".." element; never set for .obj libraries

    friend bool operator==(const ModelCompanionFile&, const ModelCompanionFile&) = default;
};

// Every "%" followed by two hexadecimal digits becomes that byte; all else is copied.
std::string percent_decode(std::string_view text);

// The names of the "mtllib" statements of an OBJ text, in order of first appearance.
std::vector<std::string> mtllib_names(std::string_view obj_text);

// For a .gltf the external "buffers" (data: URIs left out), for an .obj the material libraries
// found in the model's folder; empty for other files.
std::vector<ModelCompanionFile> gltf_buffer_files(const std::filesystem::path& model);

// The distinct image files of a .gltf's "images" that are named by URI and lie inside the model's
// folder, whether or not they exist; empty for other files.
std::vector<std::string> gltf_referenced_files(const std::filesystem::path& model);

}  // namespace quorlane::mesh
