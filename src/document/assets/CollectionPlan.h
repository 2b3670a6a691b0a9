#pragma once

// The files of a document to collect into its data folder or to package, and the parameter texts
// that then point at the collected copies.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorlane {

struct CollectionFile {
    std::filesystem::path source;
    std::string relative_destination;  // UTF-8, relative to the data folder, "/" separators
    bool copy = false;                 // copied when collecting
    bool templated = false;            // the parameter text holds file-name tokens
};

struct CollectionRewrite {
    std::int32_t node_id = -1;
    std::string param_key;
    std::string value;
    bool templated = false;
};

struct CollectionPlan {
    std::vector<CollectionFile> files;
    std::vector<CollectionRewrite> rewrites;
    bool cancelled = false;  // the build stopped at the cancel flag
};

}  // namespace quorlane
