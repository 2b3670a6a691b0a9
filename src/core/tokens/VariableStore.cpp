#include "core/tokens/VariableStore.h"

#include <algorithm>
#include <atomic>

namespace quorlane {
namespace {

std::atomic<std::uint64_t> g_revision_counter{0};

const VariableRecord* find_in(const std::vector<VariableRecord>& list, std::string_view name) {
    for (const VariableRecord& record : list) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

constexpr std::string_view kValueTooLong = "Variable value exceeds 65536 bytes.";
constexpr std::string_view kStoreTooLarge = "Variable store exceeds 4194304 aggregate value bytes.";

}  // namespace

std::string_view variable_scope_name(std::int32_t scope) {
    switch (scope) {
        case 0:
            return "Project";
        case 1:
            return "External";
        case 2:
            return "Global";
        default:
            return "Unknown";
    }
}

std::uint64_t next_variable_revision() {
    return g_revision_counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

const VariableRecord* VariableStore::find(std::string_view name, std::int32_t scope) const {
    return find_in(scope_list(scope), name);
}

const VariableRecord* VariableStore::resolve(std::string_view name) const {
    for (std::int32_t scope = 0; scope < 3; ++scope) {
        if (const VariableRecord* record = find(name, scope)) return record;
    }
    return nullptr;
}

std::optional<VariableScope> VariableStore::resolved_scope(std::string_view name) const {
    for (std::int32_t scope = 0; scope < 3; ++scope) {
        if (find(name, scope) != nullptr) return static_cast<VariableScope>(scope);
    }
    return std::nullopt;
}

const std::vector<VariableRecord>& VariableStore::scope_list(std::int32_t scope) const {
    if (scope == 0) return project_variables;
    if (scope == 1) return external_variables;
    return global_variables;
}

Result<void, std::string> VariableStore::check_limits(const VariableRecord& candidate,
                                                      const VariableRecord* excluded_first,
                                                      const VariableRecord* excluded_second) const {
    if (candidate.value.size() > kVariableValueLimit) return std::string(kValueTooLong);
    std::size_t total = 0;
    for (const auto* list : {&project_variables, &external_variables, &global_variables}) {
        for (const VariableRecord& record : *list) {
            if (&record == excluded_first || &record == excluded_second) continue;
            if (record.value.size() > kVariableStoreLimit - total) return std::string(kStoreTooLarge);
            total += record.value.size();
        }
    }
    if (candidate.value.size() > kVariableStoreLimit - total) return std::string(kStoreTooLarge);
    return Result<void, std::string>::success();
}

void VariableStore::merge_variables(std::vector<VariableRecord> variables, bool global_scope,
                                    std::vector<std::string>* refused) {
    VariableStore copy = *this;
    std::vector<VariableRecord>& target = global_scope ? copy.global_variables : copy.project_variables;
    target.clear();
    for (VariableRecord& record : variables) {
        auto same = std::find_if(target.begin(), target.end(),
                                 [&](const VariableRecord& existing) { return existing.name == record.name; });
        // An entry about to be overwritten does not count against its replacement.
        const VariableRecord* replaced = same != target.end() ? &*same : nullptr;
        if (!copy.check_limits(record, replaced).ok) {
            if (refused != nullptr) refused->push_back(record.name);
            continue;
        }
        if (same != target.end()) {
            *same = std::move(record);
        } else {
            target.push_back(std::move(record));
        }
    }
    copy.revision = next_variable_revision();
    *this = std::move(copy);
}

std::string VariableStore::cycle_error(std::string_view name) {
    return "Variable cycle detected at '" + std::string(name) + "'.";
}

const VariableStore& empty_variable_store() {
    static const VariableStore store;
    return store;
}

}  // namespace quorlane
