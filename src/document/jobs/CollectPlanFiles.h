#pragma once

// Copies the files of a collection plan into a document's data folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document/assets/CollectionPlan.h"

namespace quorlane {

struct CollectRewrite {
    std::int32_t node_id = -1;
    std::string param_key;
    std::string value;
};

struct CollectOutcome {
    bool data_dir_failed = false;             // nothing was copied
    int copied = 0;                           // files copied
    std::vector<std::string> failed_sources;  // UTF-8, in plan order
    std::vector<CollectRewrite> rewrites;     // may be applied, in plan order
};

// Copies every file marked for copying and not templated to its place in `data_dir`, replacing
// existing files; the folder is created only when there is something to copy. A failed copy
// withholds the rewrites whose value is the failed file's top-level entry name. Templated files
// and rewrites are left alone.
CollectOutcome collect_plan_files(const CollectionPlan& plan, const std::filesystem::path& data_dir);

}  // namespace quorlane
