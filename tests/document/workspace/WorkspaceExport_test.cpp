#include "document/workspace/WorkspaceExport.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace quorlane::workspace {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

SavedWorkspace named(std::string name) {
    SavedWorkspace workspace;
    workspace.name = std::move(name);
    workspace.ini_blob = "[Docking][Data]\n";
    return workspace;
}

json export_file(const json& workspaces, json version = 1) {
    return json{{"workspace_format_version", version}, {"workspaces", workspaces}};
}

std::vector<std::string> names_of(const std::vector<SavedWorkspace>& workspaces) {
    std::vector<std::string> names;
    for (const SavedWorkspace& workspace : workspaces) names.push_back(workspace.name);
    return names;
}

TEST(WorkspaceExport, EntryHoldsNameLayoutAndTenPanelFlags) {
    SavedWorkspace workspace = named("Paint");
    workspace.ini_blob = "[Window][Preview]\nPos=0,0\n";
    workspace.preview = false;
    workspace.swatches = true;
    EXPECT_EQ(write_workspace_json(workspace),
              json::parse(R"({"name": "Paint", "ini_blob": "[Window][Preview]\nPos=0,0\n", "panels": {
                  "library": true, "preview": false, "properties": true, "node_graph": true, "log": false,
                  "gen_log": false, "variables": false, "brush_library": false, "brush_studio": false,
                  "swatches": true}})"));

    const WorkspaceEntryRead read = read_workspace_json(write_workspace_json(workspace));
    ASSERT_TRUE(read.workspace);
    EXPECT_EQ(write_workspace_json(*read.workspace), write_workspace_json(workspace));
}

TEST(WorkspaceExport, EntryReaderTakesPanelsOverOlderFlags) {
    const WorkspaceEntryRead older = read_workspace_json(json{{"name", "Old"}, {"show_log", true}});
    ASSERT_TRUE(older.workspace);
    EXPECT_TRUE(older.workspace->log);
    EXPECT_TRUE(older.workspace->library);
    EXPECT_TRUE(older.workspace->preview);
    EXPECT_FALSE(older.workspace->variables);
    EXPECT_FALSE(older.workspace->brush_library);
    EXPECT_FALSE(older.workspace->brush_studio);
    EXPECT_FALSE(older.workspace->swatches);
    EXPECT_TRUE(older.workspace->ini_blob.empty());

    const WorkspaceEntryRead both = read_workspace_json(json::parse(R"({
        "name": "Both", "ini_blob": 5, "show_library": true, "show_preview": false, "show_gen_log": 1,
        "panels": {"library": false, "node_graph": "no", "brush_studio": true, "variables": null}})"));
    ASSERT_TRUE(both.workspace);
    EXPECT_FALSE(both.workspace->library);
    EXPECT_FALSE(both.workspace->preview);
    EXPECT_TRUE(both.workspace->node_graph);
    EXPECT_FALSE(both.workspace->gen_log);
    EXPECT_TRUE(both.workspace->brush_studio);
    EXPECT_FALSE(both.workspace->variables);
    EXPECT_TRUE(both.workspace->ini_blob.empty());
}

TEST(WorkspaceExport, EntryReaderRefusals) {
    struct Case {
        json value;
        std::string reason;  // empty: read
    };
    const Case cases[] = {
        {json::array(), "the entry is not a workspace."},
        {json("Paint"), "the entry is not a workspace."},
        {json::object(), "it has no name."},
        {json{{"name", 7}}, "it has no name."},
        {json{{"name", ""}}, "it has no name."},
        {json{{"name", std::string(129, 'n')}}, "its name is longer than 128 bytes."},
        {json{{"name", std::string(128, 'n')}}, ""},
        {json{{"name", "   "}}, ""},  // not trimmed here
    };
    for (const Case& c : cases) {
        const WorkspaceEntryRead read = read_workspace_json(c.value);
        EXPECT_EQ(read.workspace.has_value(), c.reason.empty()) << c.value.dump();
        EXPECT_EQ(read.reason, c.reason) << c.value.dump();
    }
}

TEST(WorkspaceExport, ExportWritesUpToFiftyWorkspaces) {
    test::TempDir dir;
    const fs::path target = dir / "sub" / "mine.quorworkspace";
    std::vector<SavedWorkspace> workspaces;
    for (int i = 0; i < 50; ++i) workspaces.push_back(named("W" + std::to_string(i)));
    ASSERT_TRUE(export_workspaces_file(target, workspaces).ok);

    const std::string text = test::read_file(target);
    ASSERT_TRUE(text.ends_with("}\n"));
    EXPECT_EQ(text.find("\n  \"app_version\": \"1.7.4\",\n  \"exported_utc\": \""), 1u);
    const json file = json::parse(text);
    EXPECT_EQ(file["workspace_format_version"], 1);
    EXPECT_EQ(file["exported_utc"].get<std::string>().size(), 20u);
    EXPECT_EQ(file["workspaces"].size(), 50u);
    EXPECT_EQ(file["workspaces"][49], write_workspace_json(workspaces[49]));

    workspaces.push_back(named("W50"));
    test::TempDir other;
    const auto refused = export_workspaces_file(other / "x.quorworkspace", workspaces);
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(*refused.error, "A workspace export can hold at most 50 workspaces.");
    EXPECT_TRUE(fs::is_empty(other.path()));
}

TEST(WorkspaceExport, FailedExportNamesThePath) {
    test::TempDir dir;
    const fs::path blocked = dir / "file";
    test::write_file(blocked, "x");
    const auto under_file = export_workspaces_file(blocked / "w.quorworkspace", {named("A")});
    ASSERT_FALSE(under_file.ok);
    EXPECT_TRUE(under_file.error->starts_with("The workspace file could not be saved to " +
                                              (blocked / "w.quorworkspace").string() + ". "))
        << *under_file.error;

    // Replacing a folder fails in the rename; the rename's own text follows.
    test::write_file(dir / "w.quorworkspace" / "inside", "x");
    const auto over_folder = export_workspaces_file(dir / "w.quorworkspace", {named("A")});
    ASSERT_FALSE(over_folder.ok);
    const std::string prefix = "The workspace file could not be saved to " + (dir / "w.quorworkspace").string() + ". ";
    ASSERT_TRUE(over_folder.error->starts_with(prefix)) << *over_folder.error;
    EXPECT_EQ(over_folder.error->find(';'), std::string::npos) << *over_folder.error;
}

TEST(WorkspaceExport, ImportReadsTheWorkspacesAndReportsSkippedOnes) {
    test::TempDir dir;
    std::vector<SavedWorkspace> exported = {named("A"), named("B")};
    exported[1].log = true;
    ASSERT_TRUE(export_workspaces_file(dir / "w.quorworkspace", exported).ok);
    const auto imported = import_workspaces_file(dir / "w.quorworkspace");
    ASSERT_TRUE(imported.value) << imported.error.value_or("");
    EXPECT_EQ(names_of(imported.value->workspaces), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(imported.value->workspaces[1].log);
    EXPECT_EQ(imported.value->format_version, 1);
    EXPECT_EQ(imported.value->app_version, "1.7.4");
    EXPECT_FALSE(imported.value->exported_utc.empty());
    EXPECT_TRUE(imported.value->messages.empty());

    json entries = json::array({json{{"name", "first"}}, json(3), json{{"name", ""}}});
    for (int i = 0; i < 52; ++i) entries.push_back(json{{"name", "n" + std::to_string(i)}});
    entries.push_back(json("unreadable late entry"));
    json file = export_file(entries);
    file["app_version"] = 2;
    test::write_file(dir / "many.json", file.dump());
    const auto many = import_workspaces_file(dir / "many.json");
    ASSERT_TRUE(many.value);
    ASSERT_EQ(many.value->workspaces.size(), 50u);
    EXPECT_EQ(many.value->workspaces.front().name, "first");
    EXPECT_EQ(many.value->workspaces.back().name, "n48");
    EXPECT_TRUE(many.value->app_version.empty());
    EXPECT_EQ(many.value->messages,
              (std::vector<std::string>{"Workspace 2 was skipped: the entry is not a workspace.",
                                        "Workspace 3 was skipped: it has no name.",
                                        "This file holds more than 50 workspaces. 4 later entries were skipped."}));

    test::write_file(dir / "none.json", export_file(json::array()).dump());
    const auto none = import_workspaces_file(dir / "none.json");
    ASSERT_TRUE(none.value);
    EXPECT_TRUE(none.value->workspaces.empty());
}

TEST(WorkspaceExport, ImportRefusals) {
    const std::string not_export = "This file is not a Quorlane workspace export.";
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"version 2", export_file(json::array(), 2).dump(),
         "This workspace file was created by a newer version of Quorlane. Update Quorlane to import it."},
        {"huge version", export_file(json::array(), json(18446744073709551615ull)).dump(),
         "This workspace file was created by a newer version of Quorlane. Update Quorlane to import it."},
        {"version 0", export_file(json::array(), 0).dump(), not_export},
        {"version -1", export_file(json::array(), -1).dump(), not_export},
        {"version as text", export_file(json::array(), "1").dump(), not_export},
        {"version 1.0", export_file(json::array(), 1.0).dump(), not_export},
        {"no version", json{{"workspaces", json::array()}}.dump(), not_export},
        {"no workspaces", json{{"workspace_format_version", 1}}.dump(), not_export},
        {"workspaces not an array", export_file(json::object()).dump(), not_export},
        {"array at the top", "[]", not_export},
        {"stray character", export_file(json::array()).dump() + "x", not_export},
        {"empty file", "", not_export},
        {"deeply nested", "[" + std::string(100000, '[') + std::string(100000, ']') + "]", not_export},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::write_file(dir / "w.quorworkspace", c.text);
        const auto imported = import_workspaces_file(dir / "w.quorworkspace");
        ASSERT_FALSE(imported.value) << c.what;
        EXPECT_EQ(*imported.error, c.error) << c.what;
    }

    test::TempDir dir;
    test::write_file(dir / "ok.json", export_file(json::array()).dump() + " \n\t");
    EXPECT_TRUE(import_workspaces_file(dir / "ok.json").value);
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    test::write_file(dir / "deep.json", R"({"workspace_format_version": 1, "extra": )" + deep +
                                            R"(, "workspaces": [{"name": "A", "extra": )" + deep + "}]}");
    const auto deep_import = import_workspaces_file(dir / "deep.json");
    ASSERT_TRUE(deep_import.value);
    EXPECT_EQ(names_of(deep_import.value->workspaces), (std::vector<std::string>{"A"}));
    for (const fs::path& path : {fs::path(), dir / "missing.json", dir.path()}) {
        const auto imported = import_workspaces_file(path);
        ASSERT_FALSE(imported.value) << path;
        EXPECT_EQ(*imported.error, "The workspace file could not be opened.") << path;
    }
}

TEST(WorkspaceExport, ImportSizeLimitIsFourMebibytesInclusive) {
    test::TempDir dir;
    std::string text = export_file(json::array({json{{"name", "A"}}})).dump();
    text.append(kMaxImportBytes - text.size(), ' ');
    test::write_file(dir / "w.json", text);
    const auto imported = import_workspaces_file(dir / "w.json");
    ASSERT_TRUE(imported.value);
    EXPECT_EQ(imported.value->workspaces.size(), 1u);

    test::write_file(dir / "w.json", text + " ");
    const auto refused = import_workspaces_file(dir / "w.json");
    ASSERT_FALSE(refused.value);
    EXPECT_EQ(*refused.error, "This workspace file is too large to import. The limit is 4 MB.");
}

TEST(WorkspaceExport, NormalizedNamesAreTrimmedAndCutOnCharacters) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const std::string two_byte = "\xC3\xA9";
    const Case cases[] = {
        {" \t Paint \r\n", "Paint"},
        {"   ", ""},
        {"\vPaint\f", "\vPaint\f"},
        {std::string(128, 'a'), std::string(128, 'a')},
        {std::string(130, 'a'), std::string(128, 'a')},
        {std::string(127, 'a') + two_byte + "b", std::string(127, 'a')},
        {std::string(126, 'a') + two_byte + "b", std::string(126, 'a') + two_byte},
        {"  " + std::string(128, 'a') + "  ", std::string(128, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(normalize_workspace_name(c.name), c.expected) << c.name;
}

TEST(WorkspaceExport, UniqueNamesNumberTheBase) {
    std::set<std::string> taken = {"Paint", "Paint (2)"};
    const auto is_taken = [&taken](const std::string& name) { return taken.contains(name); };
    EXPECT_EQ(make_unique_workspace_name("Sculpt", is_taken), "Sculpt");
    EXPECT_EQ(make_unique_workspace_name("Paint", is_taken), "Paint (3)");

    const std::string long_name = std::string(119, 'a') + "\xC3\xA9" + std::string(9, 'b');  // 130 bytes
    const std::string base(119, 'a');
    taken.insert(base);
    EXPECT_EQ(make_unique_workspace_name(long_name, is_taken), base + " (2)");
    taken.clear();
    EXPECT_EQ(make_unique_workspace_name(long_name, is_taken), base);
    EXPECT_EQ(make_unique_workspace_name(std::string(120, 'c'), is_taken), std::string(120, 'c'));
}

}  // namespace
}  // namespace quorlane::workspace
