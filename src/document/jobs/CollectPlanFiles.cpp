#include "document/jobs/CollectPlanFiles.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "core/base/TextConvert.h"

namespace quorlane {
namespace {

bool is_collected(const CollectionFile& file) {
    return file.copy && !file.templated;
}

// The text before the first "/", or the whole text when it has none or begins with one.
std::string top_level_name(const std::string& relative) {
    const std::size_t slash = relative.find('/');
    if (slash == std::string::npos || slash == 0) return relative;
    return relative.substr(0, slash);
}

bool copy_one(const CollectionFile& file, const std::filesystem::path& data_dir) {
    const std::filesystem::path destination = data_dir / utf8_to_wide(file.relative_destination);
    std::error_code ec;
    std::filesystem::create_directories(destination.parent_path(), ec);
    if (ec) return false;
    std::filesystem::copy_file(file.source, destination, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace

CollectOutcome collect_plan_files(const CollectionPlan& plan, const std::filesystem::path& data_dir) {
    CollectOutcome outcome;
    if (std::ranges::any_of(plan.files, is_collected)) {
        std::error_code ec;
        std::filesystem::create_directories(data_dir, ec);
        if (ec) {
            outcome.data_dir_failed = true;
            return outcome;
        }
    }
    std::set<std::string> failed_names;
    for (const CollectionFile& file : plan.files) {
        if (!is_collected(file)) continue;
        if (copy_one(file, data_dir)) {
            ++outcome.copied;
        } else {
            failed_names.insert(top_level_name(file.relative_destination));
            outcome.failed_sources.push_back(to_utf8(file.source));
        }
    }
    for (const CollectionRewrite& rewrite : plan.rewrites) {
        if (rewrite.templated || failed_names.contains(rewrite.value)) continue;
        outcome.rewrites.push_back({rewrite.node_id, rewrite.param_key, rewrite.value});
    }
    return outcome;
}

}  // namespace quorlane
