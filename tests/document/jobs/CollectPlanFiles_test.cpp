#include "document/jobs/CollectPlanFiles.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace quorlane {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

std::vector<std::string> rewrite_values(const CollectOutcome& outcome) {
    std::vector<std::string> values;
    for (const CollectRewrite& r : outcome.rewrites) values.push_back(r.value);
    return values;
}

TEST(CollectPlanFiles, PlanWithoutFilesToCopyCreatesNoFolder) {
    TempDir dir;
    write_file(dir / "src/a.png", "a");
    CollectionPlan plan;
    plan.files.push_back({dir / "src/a.png", "a.png", false, false});
    plan.files.push_back({dir / "src/a.png", "frame_#.png", true, true});
    plan.rewrites.push_back({1, "path", "a.png", false});
    const fs::path data = dir / "data";

    const CollectOutcome outcome = collect_plan_files(plan, data);
    EXPECT_FALSE(outcome.data_dir_failed);
    EXPECT_EQ(outcome.copied, 0);
    EXPECT_TRUE(outcome.failed_sources.empty());
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(rewrite_values(outcome), std::vector<std::string>{"a.png"});
}

TEST(CollectPlanFiles, CopiesEveryFileAndReturnsNonTemplatedRewritesInOrder) {
    TempDir dir;
    write_file(dir / "src/a.png", "alpha");
    write_file(dir / "src/set/b.png", "beta");
    const fs::path data = dir / "deep/data";
    write_file(data / "a.png", "old");
    CollectionPlan plan;
    plan.files.push_back({dir / "src/a.png", "a.png", true, false});
    plan.files.push_back({dir / "src/set/b.png", "set/b.png", true, false});
    plan.rewrites.push_back({3, "folder", "set", false});
    plan.rewrites.push_back({4, "path", "frame_#.png", true});
    plan.rewrites.push_back({1, "path", "a.png", false});

    const CollectOutcome outcome = collect_plan_files(plan, data);
    EXPECT_FALSE(outcome.data_dir_failed);
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_TRUE(outcome.failed_sources.empty());
    EXPECT_EQ(read_file(data / "a.png"), "alpha");
    EXPECT_EQ(read_file(data / "set/b.png"), "beta");
    ASSERT_EQ(outcome.rewrites.size(), 2u);
    EXPECT_EQ(outcome.rewrites[0].node_id, 3);
    EXPECT_EQ(outcome.rewrites[0].param_key, "folder");
    EXPECT_EQ(outcome.rewrites[0].value, "set");
    EXPECT_EQ(outcome.rewrites[1].node_id, 1);
    EXPECT_EQ(outcome.rewrites[1].value, "a.png");
}

TEST(CollectPlanFiles, FailedFileWithholdsRewriteOfItsTopLevelEntryOnly) {
    TempDir dir;
    write_file(dir / "src/a.png", "alpha");
    write_file(dir / "src/set/c.png", "gamma");
    const fs::path missing = dir / "src/set/b.png";
    const fs::path data = dir / "data";
    CollectionPlan plan;
    plan.files.push_back({missing, "set/b.png", true, false});
    plan.files.push_back({dir / "src/set/c.png", "set/c.png", true, false});
    plan.files.push_back({dir / "src/a.png", "a.png", true, false});
    plan.files.push_back({dir / "src/gone.png", "gone.png", true, false});
    plan.rewrites.push_back({3, "folder", "set", false});
    plan.rewrites.push_back({1, "path", "a.png", false});
    plan.rewrites.push_back({5, "path", "gone.png", false});

    const CollectOutcome outcome = collect_plan_files(plan, data);
    EXPECT_FALSE(outcome.data_dir_failed);
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_EQ(read_file(data / "set/c.png"), "gamma");
    EXPECT_EQ(read_file(data / "a.png"), "alpha");
    EXPECT_EQ(outcome.failed_sources, (std::vector<std::string>{missing.string(), (dir / "src/gone.png").string()}));
    EXPECT_EQ(rewrite_values(outcome), std::vector<std::string>{"a.png"});
}

TEST(CollectPlanFiles, DataFolderThatCannotBeCreatedStopsBeforeCopying) {
    TempDir dir;
    write_file(dir / "src/a.png", "alpha");
    write_file(dir / "blocker", "a file where a folder should be");
    CollectionPlan plan;
    plan.files.push_back({dir / "src/a.png", "a.png", true, false});
    plan.rewrites.push_back({1, "path", "a.png", false});

    const CollectOutcome outcome = collect_plan_files(plan, dir / "blocker/data");
    EXPECT_TRUE(outcome.data_dir_failed);
    EXPECT_EQ(outcome.copied, 0);
    EXPECT_TRUE(outcome.failed_sources.empty());
    EXPECT_TRUE(outcome.rewrites.empty());
}

}  // namespace
}  // namespace quorlane
