#include "document/assets/DocumentAssetPlan.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graph/NodeGraph.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace quorlane::document_asset {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::write_file;

// A saved document "scene.quor" in a temp folder, with its data folder.
struct Workspace {
    TempDir dir{"quorlane_assetplan"};
    fs::path document = dir / "scene.quor";
    fs::path data = dir / "scene.quor_data";
};

std::int32_t add(NodeGraph& graph, NodeType type, nlohmann::json params, std::int32_t suffix = 0,
                 std::string uuid = "") {
    const std::int32_t id = graph.add_node_with_identity(
        type, "n", uuid.empty() ? "u" + std::to_string(graph.node_ids_in_order().size()) : uuid, suffix);
    graph.find_node(id)->params = std::move(params);
    return id;
}

DocumentAssetPlan build(const NodeGraph& graph, const fs::path& document, PlanOptions options = {},
                        const PlanControl& control = {}) {
    return build_document_asset_plan(graph, document, nullptr, options, control);
}

std::vector<const AssetEntry*> of_origin(const DocumentAssetPlan& plan, AssetOrigin origin) {
    std::vector<const AssetEntry*> found;
    for (const AssetEntry& entry : plan.entries) {
        if (entry.origin == origin) found.push_back(&entry);
    }
    return found;
}

TEST(DocumentAssetPlan, EmptyGraphReportsStartAndEndWithNothing) {
    Workspace ws;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reports;
    PlanControl control;
    control.on_progress = [&](const PlanProgress& p) { reports.emplace_back(p.done, p.total); };
    const DocumentAssetPlan plan = build(NodeGraph{}, ws.document, {}, control);
    EXPECT_TRUE(plan.entries.empty());
    EXPECT_FALSE(plan.cancelled);
    EXPECT_EQ(reports, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 0}, {0, 0}}));
}

TEST(DocumentAssetPlan, ParameterRowsGiveEntriesOnlyForNonEmptyTexts) {
    Workspace ws;
    write_file(ws.data / "tex/a.png", "a");
    NodeGraph graph;
    add(graph, NodeType::IMAGE_IN, {});
    add(graph, NodeType::IMAGE_IN, {{"file_path", 5}});
    add(graph, NodeType::IMAGE_IN, {{"file_path", ""}});
    const std::int32_t image = add(graph, NodeType::IMAGE_IN, {{"file_path", "tex/a.png"}, {"_active_cache", "c.png"}});
    const std::int32_t save = add(graph, NodeType::EXPORT_IMAGE, {{"output_path", "/out/x.png"}});

    const DocumentAssetPlan plan = build(graph, ws.document);
    ASSERT_EQ(plan.entries.size(), 3u);

    const AssetEntry& input = plan.entries[0];
    EXPECT_EQ(input.node_id, image);
    EXPECT_EQ(input.param_key, "file_path");
    EXPECT_EQ(input.origin, AssetOrigin::param);
    EXPECT_EQ(input.kind, ParamStringRole::FILE_OPEN);
    EXPECT_EQ(input.status, PathStatus::in_data_folder);
    EXPECT_EQ(input.absolute_path, ws.data / "tex/a.png");
    EXPECT_EQ(input.resolved_path_alt, input.resolved_path);
    EXPECT_EQ(input.relative_path, "tex/a.png");
    EXPECT_TRUE(input.found);
    EXPECT_TRUE(input.is_input);
    EXPECT_EQ(input.parent_index, -1);

    const AssetEntry& cache = plan.entries[1];
    EXPECT_EQ(cache.origin, AssetOrigin::active_cache);
    EXPECT_EQ(cache.param_key, "_active_cache");
    EXPECT_EQ(cache.status, PathStatus::relative_outside);
    EXPECT_FALSE(cache.found);
    EXPECT_TRUE(cache.is_input);
    EXPECT_EQ(cache.relative_path, "c.png");

    const AssetEntry& output = plan.entries[2];
    EXPECT_EQ(output.node_id, save);
    EXPECT_EQ(output.kind, ParamStringRole::FILE_SAVE);
    EXPECT_EQ(output.status, PathStatus::absolute_outside);
    EXPECT_FALSE(output.is_input);
    EXPECT_EQ(output.relative_path, "x.png");
}

TEST(DocumentAssetPlan, NodeDataIsListedExceptForNodesReadingInputFolders) {
    Workspace ws;
    NodeGraph graph;
    const std::int32_t batch = add(graph, NodeType::EXPORT_BATCH, {{"output_dir", "/renders"}}, 0, "abc");
    add(graph, NodeType::IMAGE_FOLDER, {{"folder_path", "shots"}}, 0, "fol");
    write_file(ws.data / "ExportBatch/cache/x.bin", "x");
    write_file(ws.data / "ImageFolder/y.bin", "y");
    for (const char* name : {"abc_1.png", "abc.png", "abc_1.PNG", "xabc_1.png", "fol_1.png"})
        write_file(ws.data / name, "p");

    PlanOptions options;
    options.include_node_data = true;
    const DocumentAssetPlan plan = build(graph, ws.document, options);
    ASSERT_FALSE(plan.entries.empty());
    const AssetEntry& folder = plan.entries[0];
    EXPECT_EQ(folder.kind, ParamStringRole::FOLDER);
    EXPECT_EQ(folder.role, 1);
    EXPECT_FALSE(folder.is_input);

    std::vector<std::string> data;
    for (const AssetEntry* entry : of_origin(plan, AssetOrigin::node_data)) {
        EXPECT_EQ(entry->node_id, batch);
        EXPECT_EQ(entry->status, PathStatus::in_data_folder);
        EXPECT_TRUE(entry->found);
        data.push_back(entry->relative_path);
    }
    std::sort(data.begin(), data.end());
    EXPECT_EQ(data, (std::vector<std::string>{"ExportBatch/cache/x.bin", "abc_1.png"}));

    EXPECT_TRUE(of_origin(build(graph, ws.document), AssetOrigin::node_data).empty());
}

TEST(DocumentAssetPlan, SubgraphBodiesAreNotEntered) {
    Workspace ws;
    NodeGraph graph;
    const std::int32_t sub = add(graph, NodeType::SUBGRAPH, {});
    auto inner = std::make_unique<NodeGraph>();
    add(*inner, NodeType::IMAGE_IN, {{"file_path", "/img/a.png"}});
    graph.find_node(sub)->inner_graph.reset(std::move(inner));
    EXPECT_TRUE(build(graph, ws.document).entries.empty());
}

TEST(DocumentAssetPlan, ModelCompanionsFollowTheCompanionMode) {
    Workspace ws;
    TempDir outside;
    for (const fs::path& folder : {ws.data / "models", outside.path()}) {
        write_file(folder / "scene.obj", "mtllib scene.mtl\n");
        write_file(folder / "scene.mtl", "newmtl a\n");
        write_file(folder / "SCENE.GLTF", R"({"buffers": [{"uri": "b.bin"}], "images": [{"uri": "t/a.png"}]})");
        write_file(folder / "scene.glb", R"({"buffers": [{"uri": "b.bin"}]})");
    }
    struct Case {
        fs::path model;
        std::uint8_t mode;
        std::vector<std::string> companions;  // relative paths
    };
    const Case cases[] = {
        {"models/scene.obj", kExpandInDataFolder, {"models/scene.mtl"}},
        {outside / "scene.obj", kExpandInDataFolder, {}},
        {outside / "scene.obj", kExpandAlways, {"scene.mtl"}},
        {outside / "scene.obj", kExpandNever, {}},
        {"models/SCENE.GLTF", kExpandInDataFolder, {"models/b.bin", "models/t/a.png"}},
        {"models/scene.glb", kExpandAlways, {}},
    };
    for (const Case& c : cases) {
        NodeGraph graph;
        add(graph, NodeType::RENDER_3D, {{"mesh_file", c.model.string()}});
        PlanOptions options;
        options.companions = c.mode;
        const DocumentAssetPlan plan = build(graph, ws.document, options);
        std::vector<std::string> companions;
        for (const AssetEntry* entry : of_origin(plan, AssetOrigin::companion)) {
            EXPECT_EQ(entry->parent_index, 0) << c.model;
            EXPECT_EQ(entry->kind, ParamStringRole::FILE_OPEN);
            EXPECT_TRUE(entry->param_key.empty());
            EXPECT_EQ(entry->absolute_path.filename(), fs::path(entry->relative_path).filename());
            companions.push_back(entry->relative_path);
        }
        EXPECT_EQ(companions, c.companions) << c.model << " mode " << int(c.mode);
    }
}

TEST(DocumentAssetPlan, OutsideFoldersGetDistinctDestinationNames) {
    Workspace ws;
    TempDir a;
    TempDir b;
    TempDir c;
    TempDir d;
    for (const fs::path& folder : {a / "shots", b / "shots", c / "Shots", d / "Blur2"}) fs::create_directories(folder);
    NodeGraph graph;
    add(graph, NodeType::BLUR, {}, 2);
    const std::string folders[] = {(a / "shots").string(), (a / "shots/").string(), (b / "shots").string(),
                                   (c / "Shots").string(), (d / "Blur2").string()};
    for (const std::string& folder : folders) add(graph, NodeType::IMAGE_FOLDER, {{"folder_path", folder}});

    std::vector<std::string> names;
    for (const AssetEntry& entry : build(graph, ws.document).entries) {
        EXPECT_EQ(entry.role, 1);
        EXPECT_TRUE(entry.is_input);
        names.push_back(entry.relative_path);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"shots", "shots", "shots_2", "Shots_3", "Blur2_2"}));
}

TEST(DocumentAssetPlan, ExistingDataFolderIsReusedOnlyWithTheSameFilesWithinTheLimit) {
    struct Case {
        std::string copy_bytes;
        std::uint64_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"1234", kDefaultCompareLimitBytes, "shots"},
        {"1234", 0, "shots"},
        {"1234", 7, "shots_2"},  // 8 bytes in all exceed the limit
        {"1235", kDefaultCompareLimitBytes, "shots_2"},
    };
    for (const Case& c : cases) {
        Workspace ws;
        TempDir outside;
        write_file(outside / "shots/a.png", "1234");
        write_file(outside / "shots/sub/b.png", "5678");
        write_file(ws.data / "shots/a.png", c.copy_bytes);
        write_file(ws.data / "shots/sub/b.png", "5678");
        NodeGraph graph;
        add(graph, NodeType::IMAGE_FOLDER, {{"folder_path", (outside / "shots").string()}, {"recursive", true}});
        PlanControl control;
        control.compare_limit_bytes = c.limit;
        const DocumentAssetPlan plan = build(graph, ws.document, {}, control);
        ASSERT_EQ(plan.entries.size(), 1u);
        EXPECT_EQ(plan.entries[0].relative_path, c.expected) << c.copy_bytes << " limit " << c.limit;
    }
}

TEST(DocumentAssetPlan, FolderMembersFollowTheFolderContentsMode) {
    Workspace ws;
    TempDir outside;
    write_file(outside / "shots/a.png", "a");
    write_file(outside / "shots/sub/b.png", "b");
    write_file(outside / "shots/notes.txt", "n");
    write_file(ws.data / "inside/c.png", "c");
    NodeGraph graph;
    add(graph, NodeType::IMAGE_FOLDER, {{"folder_path", (outside / "shots").string()}, {"recursive", true}});
    add(graph, NodeType::IMAGE_FOLDER, {{"folder_path", "inside"}, {"filter", "*.png"}});

    struct Case {
        std::uint8_t mode;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {kExpandNever, {}},
        {kExpandInDataFolder, {"inside/c.png"}},
        {kExpandAlways, {"shots/a.png", "shots/sub/b.png", "inside/c.png"}},
    };
    for (const Case& c : cases) {
        PlanOptions options;
        options.folder_contents = c.mode;
        const DocumentAssetPlan plan = build(graph, ws.document, options);
        std::vector<std::string> members;
        for (const AssetEntry* entry : of_origin(plan, AssetOrigin::folder_member)) {
            EXPECT_EQ(plan.entries[entry->parent_index].role, 1);
            EXPECT_EQ(entry->absolute_path.filename(), fs::path(entry->relative_path).filename());
            members.push_back(entry->relative_path);
        }
        EXPECT_EQ(members, c.members) << int(c.mode);
    }
}

TEST(DocumentAssetPlan, CancelKeepsTheEntriesOfEarlierNodes) {
    Workspace ws;
    NodeGraph graph;
    add(graph, NodeType::IMAGE_IN, {{"file_path", "/a.png"}});
    add(graph, NodeType::IMAGE_IN, {{"file_path", "/b.png"}});
    add(graph, NodeType::IMAGE_IN, {{"file_path", "/c.png"}});
    std::atomic<bool> cancel{false};
    std::vector<std::uint32_t> done;
    PlanControl control;
    control.cancel = &cancel;
    control.on_progress = [&](const PlanProgress& p) {
        done.push_back(p.done);
        if (p.done == 1 && done.size() > 1) cancel = true;  // while the second node is handled
    };
    const DocumentAssetPlan plan = build(graph, ws.document, {}, control);
    EXPECT_TRUE(plan.cancelled);
    ASSERT_EQ(plan.entries.size(), 2u);
    EXPECT_EQ(plan.entries[1].value_text, "/b.png");
    EXPECT_EQ(done, (std::vector<std::uint32_t>{0, 0, 1}));

    cancel = true;
    const DocumentAssetPlan before = build(graph, ws.document, {}, control);
    EXPECT_TRUE(before.cancelled);
    EXPECT_TRUE(before.entries.empty());
}

TEST(DocumentAssetPlan, UnsavedDocumentFindsRelativeFilesInTheSharedDataRoot) {
    TempDir config;
    const test::ScopedEnv env("XDG_CONFIG_HOME", config.path().string());
    const fs::path root = config / "quorlane/unsaved_data/global";
    write_file(root / "tex/a.png", "a");
    NodeGraph graph;
    add(graph, NodeType::IMAGE_IN, {{"file_path", "tex/a.png"}});
    add(graph, NodeType::IMAGE_IN, {{"file_path", (root / "tex/a.png").string()}});
    add(graph, NodeType::IMAGE_IN, {{"file_path", "tex/none.png"}});
    const DocumentAssetPlan plan = build(graph, {});
    ASSERT_EQ(plan.entries.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(plan.entries[i].status, PathStatus::in_data_folder) << i;
        EXPECT_EQ(plan.entries[i].absolute_path, root / "tex/a.png") << i;
        EXPECT_EQ(plan.entries[i].relative_path, "tex/a.png") << i;
        EXPECT_TRUE(plan.entries[i].found) << i;
    }
    EXPECT_EQ(plan.entries[2].status, PathStatus::relative_outside);
    EXPECT_FALSE(plan.entries[2].found);
}

TEST(DocumentAssetPlan, ImportFilterSpecReadsTextAndBooleanOnly) {
    struct Case {
        nlohmann::json params;
        std::string filter;
        bool recursive;
    };
    const Case cases[] = {
        {nlohmann::json::object(), std::string(kDefaultImportFilter), false},
        {{{"filter", ""}, {"recursive", true}}, "", true},
        {{{"filter", 3}, {"recursive", 1}}, std::string(kDefaultImportFilter), false},
        {{{"filter", "*.exr"}}, "*.exr", false},
    };
    for (const Case& c : cases) {
        Node node;
        node.params = c.params;
        const ImportFilterSpec spec = read_import_filter_spec(node);
        EXPECT_EQ(spec.filter, c.filter) << c.params;
        EXPECT_EQ(spec.recursive, c.recursive) << c.params;
    }
    EXPECT_LT((ImportFilterSpec{"a", true}), (ImportFilterSpec{"b", false}));
    EXPECT_LT((ImportFilterSpec{"a", false}), (ImportFilterSpec{"a", true}));
}

TEST(DocumentAssetPlan, FilesIdenticalComparesIdentityThenBytes) {
    TempDir dir;
    const std::string big(20000, 'x');
    write_file(dir / "a", big);
    write_file(dir / "same", big);
    write_file(dir / "last", big.substr(0, big.size() - 1) + "y");
    write_file(dir / "short", "x");
    fs::create_hard_link(dir / "a", dir / "link");
    struct Case {
        const char* a;
        const char* b;
        bool identical;
    };
    const Case cases[] = {{"a", "a", true},          {"a", "link", true},   {"a", "same", true},
                          {"a", "last", false},      {"a", "short", false}, {"a", "missing", false},
                          {"missing", "gone", false}};
    for (const Case& c : cases) EXPECT_EQ(files_identical(dir / c.a, dir / c.b), c.identical) << c.a << " " << c.b;
}

TEST(DocumentAssetPlan, UniqueFileNameSkipsNamesHeldByDifferentFiles) {
    TempDir dir;
    write_file(dir / "src.png", "source");
    write_file(dir / "same.png", "source");
    write_file(dir / "other.png", "other");
    struct Case {
        std::vector<std::pair<std::string, std::string>> taken;  // name -> file holding it
        std::string expected;
    };
    const Case cases[] = {
        {{}, "a.png"},
        {{{"a.png", "same.png"}}, "a.png"},
        {{{"a.png", "other.png"}}, "a_2.png"},
        {{{"a.png", "other.png"}, {"a_2.png", "other.png"}}, "a_3.png"},
        {{{"a.png", "other.png"}, {"a_2.png", "same.png"}}, "a_2.png"},
    };
    for (const Case& c : cases) {
        const FileNameLookup lookup = [&](const std::string& name) -> std::optional<fs::path> {
            for (const auto& [taken, file] : c.taken) {
                if (taken == name) return dir / file;
            }
            return std::nullopt;
        };
        EXPECT_EQ(unique_file_name("a.png", "a", ".png", dir / "src.png", lookup), c.expected);
    }
}

}  // namespace
}  // namespace quorlane::document_asset
