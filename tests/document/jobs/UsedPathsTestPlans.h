#pragma once

#include <filesystem>
#include <string>

#include "document/assets/DocumentAssetPlan.h"

namespace quorlane::test {

// An asset plan whose one parameter names the existing input file /images/<file>.
inline document_asset::DocumentAssetPlan plan_naming(const std::string& file) {
    document_asset::DocumentAssetPlan plan;
    document_asset::AssetEntry entry;
    entry.node_id = 2;
    entry.param_key = "path";
    entry.value_text = file;
    entry.resolved_path = std::filesystem::path("/images") / file;
    entry.exists = true;
    plan.entries.push_back(entry);
    return plan;
}

}  // namespace quorlane::test
