#include "document/assets/UsedInputPaths.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/catalog/NodeType.h"
#include "document/assets/DocumentAssetPlan.h"

namespace quorlane::document_path {
namespace {

using document_asset::AssetEntry;
using document_asset::AssetOrigin;
using document_asset::DocumentAssetPlan;

constexpr NodeType kImageIn = static_cast<NodeType>(1);

struct EntrySpec {
    std::int32_t node_id;
    NodeType type;
    std::string key;
    std::string resolved;
    std::string raw;
    bool exists = true;
    ParamStringRole kind = ParamStringRole::FILE_OPEN;
    std::int32_t target_kind = 0;
    AssetOrigin origin = AssetOrigin::param;
    bool is_input = true;
};

DocumentAssetPlan plan_of(const std::vector<EntrySpec>& specs, bool cancelled = false) {
    DocumentAssetPlan plan;
    plan.cancelled = cancelled;
    for (const EntrySpec& s : specs) {
        AssetEntry e;
        e.node_id = s.node_id;
        e.node_type = s.type;
        e.param_key = s.key;
        e.origin = s.origin;
        e.kind = s.kind;
        e.role = s.target_kind;
        e.value_text = s.raw;
        e.resolved_path = s.resolved;
        e.exists = s.exists;
        e.is_input = s.is_input;
        plan.entries.push_back(e);
    }
    return plan;
}

using User = std::tuple<std::int32_t, std::int32_t, std::string>;

struct RowSpec {
    std::string display_text;
    std::string path;
    std::int32_t target_kind;
    std::string extension;
    bool all_exist;
    std::vector<User> users;
};

void expect_rows(const std::vector<UsedInputPath>& rows, const std::vector<RowSpec>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].display_text, expected[i].display_text);
        EXPECT_EQ(rows[i].path.string(), expected[i].path);
        EXPECT_EQ(rows[i].target_kind, expected[i].target_kind);
        EXPECT_EQ(rows[i].extension, expected[i].extension);
        EXPECT_EQ(rows[i].all_exist, expected[i].all_exist);
        std::vector<User> users;
        for (const UsedInputUser& u : rows[i].users) users.emplace_back(u.node_id, u.node_type, u.param_key);
        EXPECT_EQ(users, expected[i].users);
    }
}

constexpr std::int32_t kIn = 1;
constexpr std::int32_t kFolderNode = static_cast<std::int32_t>(NodeType::IMAGE_FOLDER);

TEST(UsedInputPaths, FileUsedBySeveralNodesIsOneRowWithItsUsersByNodeId) {
    const auto plan = plan_of({
        {9, kImageIn, "file_path", "/tex/Wood.PNG", "tex/Wood.PNG"},
        {3, kImageIn, "b_path", "/tex/Wood.PNG", "/tex/Wood.PNG"},
        {5, kImageIn, "file_path", "/tex/Wood.PNG", "../tex/Wood.PNG"},
        {3, kImageIn, "a_path", "/tex/Wood.PNG", "./Wood.PNG"},
    });
    expect_rows(collect_used_input_paths(plan),
                {{"/tex/Wood.PNG",
                  "/tex/Wood.PNG",
                  0,
                  ".png",
                  true,
                  {{3, kIn, "b_path"}, {3, kIn, "a_path"}, {5, kIn, "file_path"}, {9, kIn, "file_path"}}}});
}

TEST(UsedInputPaths, ReferencesGroupByResolvedPathAndUnresolvedOnesByText) {
    struct Case {
        const char* name;
        std::vector<EntrySpec> entries;
        std::vector<RowSpec> expected;
    };
    const Case cases[] = {
        {"folder typed with and without a final separator",
         {{4, NodeType::IMAGE_FOLDER, "folder", "/data/frames/", "frames/", true, ParamStringRole::FOLDER, 1},
          {2, NodeType::IMAGE_FOLDER, "folder", "/data/frames", "/data/frames", true, ParamStringRole::FOLDER, 1}},
         {{"/data/frames", "/data/frames", 1, "", true, {{2, kFolderNode, "folder"}, {4, kFolderNode, "folder"}}}}},
        {"paths that differ in letter case name different files",
         {{1, kImageIn, "file_path", "/a/wood.png", "wood.png"}, {2, kImageIn, "file_path", "/a/Wood.png", "Wood.png"}},
         {{"Wood.png", "/a/Wood.png", 0, ".png", true, {{2, kIn, "file_path"}}},
          {"wood.png", "/a/wood.png", 0, ".png", true, {{1, kIn, "file_path"}}}}},
        {"unresolved references keep to their own text",
         {{7, kImageIn, "file_path", "", "{proj}/x.png", false},
          {6, kImageIn, "file_path", "", "{proj}/x.png", false},
          {8, kImageIn, "file_path", "", "{proj}/X.png", false},
          {9, kImageIn, "file_path", "{proj}/x.png", "{proj}/x.png", true}},
         {{"{proj}/X.png", "", 0, ".png", false, {{8, kIn, "file_path"}}},
          {"{proj}/x.png", "", 0, ".png", false, {{6, kIn, "file_path"}, {7, kIn, "file_path"}}},
          {"{proj}/x.png", "{proj}/x.png", 0, ".png", true, {{9, kIn, "file_path"}}}}},
        {"one missing file makes the row incomplete",
         {{1, kImageIn, "file_path", "/a/x.exr", "x.exr", true},
          {2, kImageIn, "file_path", "/a/x.exr", "x.exr", false},
          {3, kImageIn, "file_path", "/a/x.exr", "x.exr", true}},
         {{"x.exr",
           "/a/x.exr",
           0,
           ".exr",
           false,
           {{1, kIn, "file_path"}, {2, kIn, "file_path"}, {3, kIn, "file_path"}}}}},
        {"extension of single files only, lower case, last dot",
         {{1, kImageIn, "file_path", "/t/archive.TAR.GZ", "archive.TAR.GZ"},
          {2, kImageIn, "file_path", "/t/.hidden", ".hidden"},
          {3, kImageIn, "file_path", "/t/noext", "noext"},
          {4, NodeType::IMAGE_FOLDER, "folder", "/t/shots.v2", "shots.v2", true, ParamStringRole::FOLDER, 1}},
         {{".hidden", "/t/.hidden", 0, "", true, {{2, kIn, "file_path"}}},
          {"archive.TAR.GZ", "/t/archive.TAR.GZ", 0, ".gz", true, {{1, kIn, "file_path"}}},
          {"noext", "/t/noext", 0, "", true, {{3, kIn, "file_path"}}},
          {"shots.v2", "/t/shots.v2", 1, "", true, {{4, kFolderNode, "folder"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rows(collect_used_input_paths(plan_of(c.entries)), c.expected);
    }
}

TEST(UsedInputPaths, OnlyTheDocumentsInputFilesAndFoldersAreListed) {
    const auto export_batch = NodeType::EXPORT_BATCH;
    const auto plan = plan_of({
        {1, kImageIn, "_active_cache", "/d/cache.png", "cache.png", true, ParamStringRole::FILE_OPEN, 0,
         AssetOrigin::active_cache},
        {2, kImageIn, "", "/d/node_2/a.png", "node_2/a.png", true, ParamStringRole::FILE_OPEN, 0,
         AssetOrigin::node_data},
        {3, kImageIn, "file_path", "/d/empty.png", ""},
        {4, kImageIn, "file_path", "/d/not_input.png", "not_input.png", true, ParamStringRole::FILE_OPEN, 0,
         AssetOrigin::param, false},
        {5, NodeType::EXPORT_IMAGE, "output_path", "/d/out.png", "out.png", true, ParamStringRole::FILE_SAVE},
        {6, kImageIn, "notes", "/d/notes.txt", "notes.txt", true, ParamStringRole::MULTILINE},
        {7, export_batch, "output_dir", "/d/out_a", "out_a", true, ParamStringRole::FOLDER, 1},
        {8, NodeType::EXPORT_TEXTURE_SET, "output_dir", "/d/out_b", "out_b", true, ParamStringRole::FOLDER, 1},
        {9, NodeType::EXPORT_DATA, "output_dir", "/d/out_c", "out_c", true, ParamStringRole::FOLDER, 1},
        // Listed: a folder named output_dir on a node that reads it, another folder of an export
        // node, and an export node's output_dir held as a file.
        {10, NodeType::IMAGE_FOLDER, "output_dir", "/d/in_a", "in_a", true, ParamStringRole::FOLDER, 1},
        {11, export_batch, "template_dir", "/d/in_b", "in_b", true, ParamStringRole::FOLDER, 1},
        {12, export_batch, "output_dir", "/d/in_c.json", "in_c.json", true, ParamStringRole::FILE_OPEN, 0},
    });
    const std::int32_t batch = static_cast<std::int32_t>(export_batch);
    expect_rows(collect_used_input_paths(plan),
                {
                    {"in_a", "/d/in_a", 1, "", true, {{10, kFolderNode, "output_dir"}}},
                    {"in_b", "/d/in_b", 1, "", true, {{11, batch, "template_dir"}}},
                    {"in_c.json", "/d/in_c.json", 0, ".json", true, {{12, batch, "output_dir"}}},
                });
}

TEST(UsedInputPaths, CancelledPlanListsNothing) {
    const auto plan = plan_of({{1, kImageIn, "file_path", "/a/x.png", "x.png"}}, true);
    EXPECT_TRUE(collect_used_input_paths(plan).empty());
    EXPECT_TRUE(collect_used_input_paths(DocumentAssetPlan{}).empty());
}

TEST(UsedInputPaths, RowsOrderByFileNameThenFolderThenText) {
    const auto plan = plan_of({
        {1, kImageIn, "file_path", "/x/b.png", "b in x"},
        {2, kImageIn, "file_path", "/z/a.png", "a in z"},
        {3, kImageIn, "file_path", "/y/a.png", "a in y"},
        {4, kImageIn, "file_path", "/W/A.PNG", "A in W"},
        {5, kImageIn, "file_path", "/k/ab", "ab"},
        {6, kImageIn, "file_path", "/k/a", "a"},
        {7, kImageIn, "file_path", "", "unresolved/b.png"},
        {8, kImageIn, "file_path", "/q/\xc3\xa9.png", "e acute"},
    });
    std::vector<std::string> order;
    for (const UsedInputPath& row : collect_used_input_paths(plan)) order.push_back(row.display_text);
    // The unresolved row takes its names from its text: b.png in "unresolved", before "x".
    EXPECT_EQ(order, (std::vector<std::string>{"a", "A in W", "a in y", "a in z", "ab", "unresolved/b.png", "b in x",
                                               "e acute"}));
}

TEST(UsedInputPaths, StripTrailingSeparatorsKeepsTheRoot) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/a/b/", "/a/b"}, {"/a/b//", "/a/b"}, {"/a/b\\", "/a/b"}, {"rel/", "rel"},  {"/", "/"},
        {"//", "//"},      {"", ""},           {"/a", "/a"},       {"C:\\", "C:\\"}, {"C:\\dir\\", "C:\\dir"},
        {"c:/", "c:/"},    {"C:", "C:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(strip_trailing_separators(c.in).string(), c.out);
    }
}

TEST(UsedInputPaths, FileAndFolderNamesComeFromThePathOrTheTypedText) {
    struct Case {
        const char* path;
        const char* display_text;
        const char* file_name;
        const char* folder_name;
    };
    const Case cases[] = {
        {"/x/y/b.png", "ignored/z.png", "b.png", "y"},
        {"/b.png", "", "b.png", ""},
        {"/data/frames", "", "frames", "data"},
        {"", "C:\\tex\\a.png", "a.png", "tex"},
        {"", "shots/v2//", "v2", "shots"},
        {"", "{proj}\\maps\\rough.png", "rough.png", "maps"},
        {"", "a.png", "a.png", ""},
        {"", "/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " | " + c.display_text);
        UsedInputPath row;
        row.path = c.path;
        row.display_text = c.display_text;
        EXPECT_EQ(row.file_name(), c.file_name);
        EXPECT_EQ(row.folder_name(), c.folder_name);
    }
}

}  // namespace
}  // namespace quorlane::document_path
