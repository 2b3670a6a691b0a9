#include "core/tokens/VariableStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace quorlane {
namespace {

VariableRecord var(std::string name, std::string value) {
    VariableRecord record;
    record.name = std::move(name);
    record.value = std::move(value);
    return record;
}

TEST(VariableStore, DefaultRecordAndScopeNames) {
    const VariableRecord record;
    EXPECT_EQ(record.type, "string");
    EXPECT_EQ(record.mode, "literal");
    EXPECT_FALSE(record.is_new);
    EXPECT_EQ(variable_scope_name(0), "Project");
    EXPECT_EQ(variable_scope_name(1), "External");
    EXPECT_EQ(variable_scope_name(2), "Global");
    EXPECT_EQ(variable_scope_name(3), "Unknown");
    EXPECT_EQ(variable_scope_name(-1), "Unknown");
}

TEST(VariableStore, LookupsGoProjectExternalGlobal) {
    VariableStore store;
    store.project_variables = {var("both", "project")};
    store.external_variables = {var("ext", "external"), var("shared", "external")};
    store.global_variables = {var("both", "global"), var("shared", "global"), var("only", "global")};

    struct Case {
        const char* name;
        const char* value;
        std::optional<VariableScope> scope;
    };
    const Case cases[] = {
        {"both", "project", VariableScope::project},
        {"shared", "external", VariableScope::external},
        {"only", "global", VariableScope::global},
        {"Both", nullptr, std::nullopt},
        {"", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const VariableRecord* found = store.resolve(c.name);
        if (c.value == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->value, c.value) << c.name;
        }
        EXPECT_EQ(store.resolved_scope(c.name), c.scope) << c.name;
    }
    EXPECT_EQ(store.find("both", 2)->value, "global");
    EXPECT_EQ(store.find("both", 7)->value, "global");
    EXPECT_EQ(store.find("ext", 1)->value, "external");
    EXPECT_EQ(store.find("ext", 0), nullptr);
    EXPECT_EQ(&store.scope_list(9), &store.global_variables);
}

TEST(VariableStore, LimitsCountValueBytesAcrossScopes) {
    VariableStore store;
    EXPECT_TRUE(store.check_limits(var("a", std::string(65536, 'x'))).ok);
    const auto too_long = store.check_limits(var("a", std::string(65537, 'x')));
    ASSERT_FALSE(too_long.ok);
    EXPECT_EQ(*too_long.error, "Variable value exceeds 65536 bytes.");

    // 63 full values in three scopes plus one of 65536 make exactly 4194304 bytes.
    for (int i = 0; i < 63; ++i) {
        auto& list = i % 3 == 0   ? store.project_variables
                     : i % 3 == 1 ? store.external_variables
                                  : store.global_variables;
        list.push_back(var("v" + std::to_string(i), std::string(65536, 'x')));
    }
    EXPECT_TRUE(store.check_limits(var("last", std::string(65536, 'x'))).ok);
    store.project_variables.push_back(var("small", "z"));
    const auto aggregate = store.check_limits(var("last", std::string(65536, 'x')));
    ASSERT_FALSE(aggregate.ok);
    EXPECT_EQ(*aggregate.error, "Variable store exceeds 4194304 aggregate value bytes.");
    // The entry an edit replaces does not count.
    EXPECT_TRUE(store.check_limits(var("last", std::string(65536, 'x')), &store.project_variables.back()).ok);
    EXPECT_TRUE(store.check_limits(var("last", std::string(65536, 'x')), nullptr, &store.global_variables[0]).ok);
}

TEST(VariableStore, MergeReplacesOneScopeAndOverwritesRepeatedNames) {
    VariableStore store;
    store.project_variables = {var("old", "1")};
    store.global_variables = {var("keep", "g")};
    std::vector<VariableRecord> incoming = {var("a", "1"), var("b", "2"), var("a", "3")};
    incoming[2].description = "second";
    std::vector<std::string> refused;
    store.merge_variables(incoming, false, &refused);
    EXPECT_TRUE(refused.empty());
    ASSERT_EQ(store.project_variables.size(), 2u);
    EXPECT_EQ(store.project_variables[0].name, "a");
    EXPECT_EQ(store.project_variables[0].value, "3");
    EXPECT_EQ(store.project_variables[0].description, "second");
    EXPECT_EQ(store.project_variables[1].name, "b");
    ASSERT_EQ(store.global_variables.size(), 1u);

    store.merge_variables({}, true);
    EXPECT_TRUE(store.global_variables.empty());
    EXPECT_EQ(store.project_variables.size(), 2u);
}

TEST(VariableStore, MergeRefusesVariablesOverTheLimits) {
    VariableStore store;
    std::vector<std::string> refused;
    store.merge_variables({var("ok", std::string(65536, 'x')), var("big", std::string(65537, 'x')), var("c", "3")},
                          true, &refused);
    EXPECT_EQ(refused, std::vector<std::string>{"big"});
    ASSERT_EQ(store.global_variables.size(), 2u);
    EXPECT_EQ(store.global_variables[0].name, "ok");
    EXPECT_EQ(store.global_variables[1].name, "c");
    store.merge_variables({var("big", std::string(65537, 'x'))}, false);  // no list: silently left out
    EXPECT_TRUE(store.project_variables.empty());

    // The replaced scope's old values do not count; the other scopes' do.
    VariableStore full;
    for (int i = 0; i < 63; ++i) full.global_variables.push_back(var("g" + std::to_string(i), std::string(65536, 'x')));
    full.project_variables = {var("p", std::string(65536, 'x'))};
    refused.clear();
    full.merge_variables({var("p2", std::string(65536, 'x')), var("p3", "y")}, false, &refused);
    EXPECT_EQ(refused, std::vector<std::string>{"p3"});
    ASSERT_EQ(full.project_variables.size(), 1u);
    EXPECT_EQ(full.project_variables[0].name, "p2");
    // A repeated name replaces the earlier value, so only the later value counts.
    refused.clear();
    full.merge_variables({var("p2", std::string(65536, 'x')), var("p2", std::string(65536, 'y'))}, false, &refused);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(full.project_variables[0].value[0], 'y');
}

TEST(VariableStore, RevisionsComeFromOneCounterAndCopiesKeepThem) {
    VariableStore first;
    VariableStore second;
    EXPECT_EQ(first.revision, 0u);
    first.merge_variables({var("a", "1")}, false);
    second.merge_variables({var("a", "1")}, false);
    EXPECT_NE(first.revision, 0u);
    EXPECT_GT(second.revision, first.revision);
    const VariableStore copy = second;
    EXPECT_EQ(copy.revision, second.revision);
    EXPECT_EQ(copy.project_variables[0].value, "1");
    const std::uint64_t before = second.revision;
    second.merge_variables({}, true);
    EXPECT_GT(second.revision, before);
    second.touch();
    EXPECT_GT(second.revision, before + 1);
}

TEST(VariableStore, RevisionsAreUniqueAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<std::uint64_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&seen, t] {
            for (int i = 0; i < kEach; ++i) seen[t].push_back(next_variable_revision());
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::vector<std::uint64_t> all;
    for (const auto& list : seen) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(VariableStore, SharedEmptyStoreIsOneEmptyObject) {
    const VariableStore& store = empty_variable_store();
    EXPECT_EQ(&store, &empty_variable_store());
    EXPECT_EQ(store.resolve("anything"), nullptr);
    EXPECT_EQ(store.revision, 0u);
    EXPECT_EQ(VariableStore::cycle_error("a"), "Variable cycle detected at 'a'.");
}

}  // namespace
}  // namespace quorlane
