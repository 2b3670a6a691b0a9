#include "document/relink/MissingFileRelink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/graph/NodeGraph.h"
#include "support/TempDir.h"

namespace quorlane::relink {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

MissingFileEntry entry_at(std::string path) {
    MissingFileEntry entry;
    entry.path = std::move(path);
    return entry;
}

TEST(MissingFileRelink, EntryNameTitleAndDialogFilter) {
    struct Case {
        const char* path;
        const char* name;
        std::string filter;
    };
    const std::string all = "All Files\0*.*\0"s;
    const Case cases[] = {
        {"C:\\shots\\plate.final.exr", "plate.final.exr", "EXR Files\0*.exr\0"s + all},
        {"C:\\assets\\tex\\", "tex", all},
        {"/home/me/archive.tar.gz", "archive.tar.gz", "GZ Files\0*.gz\0"s + all},
        {"textures/Stone.Png", "Stone.Png", "PNG Files\0*.Png\0"s + all},
        {"noext", "noext", all},
        {"dir/.hidden", ".hidden", all},
        {"dir/a.b.", "a.b.", all},
        {"mixed\\sep/leaf.j2k//\\", "leaf.j2k", "J2K Files\0*.j2k\0"s + all},
        {"///", "", all},
        {"", "", all},
    };
    for (const Case& c : cases) {
        const MissingFileEntry entry = entry_at(c.path);
        EXPECT_EQ(missing_entry_name(entry), c.name) << c.path;
        EXPECT_EQ(relink_dialog_title(entry), "Locate "s + c.name) << c.path;
        EXPECT_EQ(relink_file_dialog_filter(entry), c.filter) << c.path;
    }
}

TEST(MissingFileRelink, AllRelinkedAndCheckResult) {
    std::vector<MissingFileEntry> entries;
    EXPECT_TRUE(all_missing_relinked(entries));
    const MissingFilesCheck none = missing_files_check_result(entries);
    EXPECT_FALSE(none.any_missing);
    EXPECT_EQ(none.message, "Every file in this document is found.");

    entries = {entry_at("a.png"), entry_at("b.png")};
    entries[0].relinked = true;
    EXPECT_FALSE(all_missing_relinked(entries));
    entries[1].relinked = true;
    EXPECT_TRUE(all_missing_relinked(entries));
    const MissingFilesCheck some = missing_files_check_result(entries);
    EXPECT_TRUE(some.any_missing);
    EXPECT_EQ(some.message, "");
}

TEST(MissingFileRelink, RelinksOnlyUsersStillHoldingTheOldPath) {
    NodeGraph graph;
    const std::int32_t a = graph.add_node(NodeType::IMAGE_IN, "");
    const std::int32_t b = graph.add_node(NodeType::IMAGE_IN, "");
    const std::int32_t c = graph.add_node(NodeType::IMAGE_IN, "");
    graph.find_node(a)->params = {{"file_path", "old/plate.exr"}, {"mask_path", "old/plate.exr"}};
    graph.find_node(b)->params = {{"file_path", "elsewhere/plate.exr"}};
    graph.find_node(c)->params = {{"file_path", 5}};
    MissingFileEntry entry = entry_at("old/plate.exr");
    entry.users = {{a, "file_path"}, {b, "file_path"}, {c, "file_path"}, {999, "file_path"},
                   {a, "missing_key"}, {a, "mask_path"}};

    EXPECT_EQ(relinks_for_entry(graph, entry, "new/plate.exr"),
              (std::vector<Relink>{{a, "file_path", "new/plate.exr"}, {a, "mask_path", "new/plate.exr"}}));
    EXPECT_TRUE(relinks_for_entry(graph, entry, "").empty());

    graph.find_node(a)->params = {{"file_path", "OLD/plate.exr"}};
    EXPECT_TRUE(relinks_for_entry(graph, entry, "new/plate.exr").empty()) << "compared byte for byte";
}

TEST(MissingFileRelink, SearchTargetsSkipVariablesRelinkedAndUnnamedEntries) {
    std::vector<MissingFileEntry> entries = {entry_at("C:\\proj\\.\\shots\\~\\plate.exr"), entry_at("$VAR/x.png"),
                                             entry_at("done.png"),  entry_at("a/.."),
                                             entry_at("/"),         entry_at("/media/tex/")};
    entries[1].from_variable = true;
    entries[2].relinked = true;
    entries[5].is_folder = true;
    EXPECT_EQ(folder_search_targets(entries),
              (std::vector<FolderSearchTarget>{{0, "plate.exr", false, {"C:", "proj", "shots", "plate.exr"}},
                                               {5, "tex", true, {"media", "tex"}}}));
}

class FolderSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::write_file(dir / "shots/a/plate.exr", "x");
        test::write_file(dir / "x/dup.png", "x");
        test::write_file(dir / "y/dup.png", "x");
        test::write_file(dir / "z/same.png", "x");
        fs::create_directories(dir / "deep/tex");
    }

    // Targets of entries at the given paths, all searched.
    static std::vector<FolderSearchTarget> targets_of(std::vector<std::string> paths) {
        std::vector<MissingFileEntry> entries;
        for (std::string& path : paths) entries.push_back(entry_at(std::move(path)));
        return folder_search_targets(entries);
    }

    test::TempDir dir{"quorlane_relink"};
};

TEST_F(FolderSearchTest, UniqueMatchesAreFoundAndTiesAndSharedCandidatesAreUnclear) {
    std::vector<FolderSearchTarget> targets =
        targets_of({"D:/old/shots/a/PLATE.EXR", "D:/old/dup.png", "p/same.png", "q/same.png", "none.png", "tex/"});
    targets.back().is_folder = true;
    const FolderSearchResult result = run_folder_search(dir.path(), targets, true, nullptr);
    EXPECT_FALSE(result.cancelled);
    EXPECT_FALSE(result.stopped);
    EXPECT_GT(result.entries_seen, 0u);
    EXPECT_EQ(result.unclear_count, 3) << "one tie and two targets sharing one candidate";
    std::vector<FolderSearchFound> found = result.found;
    std::sort(found.begin(), found.end(), [](auto& l, auto& r) { return l.entry_index < r.entry_index; });
    const auto utf8 = [](const fs::path& p) {
        const std::u8string s = p.u8string();
        return std::string(s.begin(), s.end());
    };
    EXPECT_EQ(found, (std::vector<FolderSearchFound>{{0, utf8(dir / "shots/a/plate.exr")},
                                                     {5, utf8(dir / "deep/tex")}}));

    const FolderSearchResult exact_case = run_folder_search(dir.path(), targets, false, nullptr);
    ASSERT_EQ(exact_case.found.size(), 1u);
    EXPECT_EQ(exact_case.found[0].entry_index, 5u);
}

TEST_F(FolderSearchTest, CancelledSearchReportsNothing) {
    const std::atomic<bool> cancel{true};
    const FolderSearchResult result =
        run_folder_search(dir.path(), targets_of({"shots/a/plate.exr", "x/dup.png"}), true, &cancel);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.found.empty());
    EXPECT_EQ(result.unclear_count, 0);
}

TEST_F(FolderSearchTest, EntryAndDepthLimitsStopTheSearch) {
    const std::vector<FolderSearchTarget> targets = targets_of({"shots/a/plate.exr"});
    const FolderSearchResult stopped = run_folder_search(dir.path(), targets, true, nullptr, {4, 2});
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.entries_seen, 2u);

    EXPECT_TRUE(run_folder_search(dir.path(), targets, true, nullptr, {1, 1000}).found.empty())
        << "plate.exr lies two levels down";
    EXPECT_EQ(run_folder_search(dir.path(), targets, true, nullptr, {2, 1000}).found.size(), 1u);
    EXPECT_EQ(FolderSearchLimits{}.max_depth, 4);
    EXPECT_EQ(FolderSearchLimits{}.max_entries, 50000u);
}

TEST(MissingFileRelink, FolderDisplayName) {
    EXPECT_EQ(folder_display_name("/media/shots"), "shots");
    EXPECT_EQ(folder_display_name("/media/shots/"), "shots");
    EXPECT_EQ(folder_display_name("/"), "/");
}

TEST(MissingFileRelink, SummarySentence) {
    struct Case {
        int relinked, total;
        bool all_found;
        int unclear;
        bool stopped;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, true, 2, true, "Every file is found."},
        {2, 5, false, 1, false, "Relinked 2 of 5 files from shots. 1 file had no clear match and was left to Locate."},
        {1, 1, false, 0, false, "Relinked 1 of 1 file from shots."},
        {0, 4, false, 2, false,
         "Relinked 0 of 4 files from shots. 2 files had no clear match and were left to Locate."},
        {-3, 4, false, 1, false,
         "Relinked 0 of 4 files from shots. 1 file had no clear match and was left to Locate."},
        {0, 4, false, 0, false, "None of the missing files are in shots."},
        {0, 4, false, 0, true, "None of the missing files are in shots. Stopped after looking through 50,000 files."},
        {3, 4, false, 0, true, "Relinked 3 of 4 files from shots. Stopped after looking through 50,000 files."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relink_summary_text(c.relinked, c.total, "shots", c.all_found, c.unclear, c.stopped), c.text);
    }
}

}  // namespace
}  // namespace quorlane::relink
