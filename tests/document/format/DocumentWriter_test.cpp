#include "document/format/DocumentWriter.h"

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/graph/NodeGraph.h"
#include "core/tokens/VariableStore.h"
#include "document/format/DocumentFormat.h"
#include "platform/AppFolders.h"

// The brush model lives in a higher layer; a stand-in lets the writer's hook be exercised.
namespace quorlane::brush {
struct BrushDefinition {
    std::string name;
};
}  // namespace quorlane::brush

namespace quorlane::graph_io {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kDocument = "/work/doc.quor";
const fs::path kData = "/work/doc.quor_data";

Node make_node(std::int32_t id, NodeType type, std::string label = "Node") {
    Node node;
    node.id = id;
    node.type = type;
    node.label = std::move(label);
    node.uuid = "uuid" + std::to_string(id);
    return node;
}

json write(const NodeGraph& graph, const SaveContext& request = {}) {
    json out;
    write_document_json(out, graph, request);
    return out;
}

json params_after_save(NodeType type, json params, const fs::path& document = kDocument) {
    NodeGraph graph;
    Node node = make_node(1, type);
    node.params = std::move(params);
    graph.insert_node_record(node);
    SaveContext request;
    request.document_path = document;
    return write(graph, request)["nodes"][0]["params"];
}

TEST(DocumentWriter, DocumentCarriesVersionsIdentityAndViewState) {
    NodeGraph graph;
    graph.autosave_id = "a1b2c3d4";
    graph.set_document_uuid("docuuid1");
    graph.document_namespace = "ns";
    SaveContext request;
    request.pan_x = 12.5f;
    request.pan_y = -3.0f;
    request.zoom = 0.1f;
    request.ui_scale = 1.5f;
    request.selected_node_id = 0;
    request.total_credits = 2.5;
    request.total_usd = 0.1;
    request.generation_count = 3;
    request.original_file_path = "/work/\xc3\xa9t\xc3\xa9.quor";

    const json out = write(graph, request);
    EXPECT_EQ(out["format_version"], 23);
    EXPECT_EQ(out["app_version"], "1.7.4");
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    EXPECT_TRUE(std::regex_match(out["created"].get<std::string>(), stamp)) << out["created"];
    EXPECT_EQ(out["autosave_id"], "a1b2c3d4");
    EXPECT_EQ(out["document_uuid"], "docuuid1");
    EXPECT_EQ(out["document_namespace"], "ns");
    EXPECT_EQ(out["original_file_path"], "/work/\xc3\xa9t\xc3\xa9.quor");
    EXPECT_EQ(out["selected_node_id"], 0);
    EXPECT_EQ(out["canvas"], (json{{"pan_x", 12.5}, {"pan_y", -3.0}, {"zoom", double(0.1f)}, {"ui_scale", 1.5}}));
    EXPECT_EQ(out["ai_spend"]["total_credits"], 2.5);
    EXPECT_EQ(out["ai_spend"]["total_usd"], 0.1);
    EXPECT_EQ(out["ai_spend"]["generation_count"], 3);
    EXPECT_TRUE(std::regex_match(out["ai_spend"]["last_updated"].get<std::string>(), stamp));
    EXPECT_EQ(out["nodes"], json::array());
    EXPECT_EQ(out["connections"], json::array());
    EXPECT_EQ(out["groups"], json::array());
}

TEST(DocumentWriter, EmptyOrUnsetDocumentFieldsLeaveTheirKeysOut) {
    NodeGraph graph;
    const json out = write(graph);
    for (const char* key :
         {"autosave_id", "document_uuid", "document_namespace", "original_file_path", "selected_node_id", "color_tag",
          "sticky_notes", "wire_ties", "portals", "label_counters", "viewer_slots", "palette_book", "guides",
          "variables", "external_var_hints", "current_brush"}) {
        EXPECT_FALSE(out.contains(key)) << key;
    }
    EXPECT_EQ(out["canvas"], (json{{"pan_x", 0.0}, {"pan_y", 0.0}, {"zoom", 1.0}, {"ui_scale", 1.0}}));
    EXPECT_EQ(out["ai_spend"]["total_credits"], 0.0);
    EXPECT_EQ(out["ai_spend"]["generation_count"], 0);
    // The writer only reads: no identity is drawn for a document without one.
    EXPECT_TRUE(graph.stored_document_uuid().empty());
}

TEST(DocumentWriter, NodesAreWrittenInAscendingIdWithTheirRecords) {
    NodeGraph graph;
    for (const std::int32_t id : {7, 2, 5}) graph.insert_node_record(make_node(id, NodeType::BLUR, "Blur"));
    Node& seven = graph.nodes.at(7);
    seven.suffix_index = 2;
    seven.bypassed = true;
    seven.input_pins = {Pin{.id = 70, .name = "image", .type = PinType::SURFACE, .required = true},
                        Pin{.id = 71, .name = "set", .type = PinType::TEXTURE_SET},
                        Pin{.id = 72, .name = "odd", .type = static_cast<PinType>(42)}};
    seven.output_pins = {Pin{.id = 73, .name = "out", .type = PinType::MASK}};
    graph.insert_node_record(make_node(9, static_cast<NodeType>(500), "Mystery"));

    SaveContext request;
    request.node_positions[7] = NodePosition{0.1f, -20.0f};
    const json out = write(graph, request);

    ASSERT_EQ(out["nodes"].size(), 4u);
    std::vector<int> ids;
    for (const json& node : out["nodes"]) ids.push_back(node["id"]);
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 7, 9}));

    const json& two = out["nodes"][0];
    EXPECT_EQ(two, (json{{"id", 2},
                         {"uuid", "uuid2"},
                         {"type", "BLUR"},
                         {"label", "Blur"},
                         {"position", {{"x", 0.0}, {"y", 0.0}}},
                         {"params", json::object()},
                         {"input_pins", json::array()},
                         {"output_pins", json::array()}}));

    const json& node7 = out["nodes"][2];
    EXPECT_EQ(node7["suffix_index"], 2);
    EXPECT_EQ(node7["bypassed"], true);
    EXPECT_EQ(node7["position"].dump(), R"({"x":0.10000000149011612,"y":-20.0})");
    EXPECT_EQ(node7["input_pins"], json::parse(R"([
        {"id": 70, "name": "image", "type": "surface", "required": true},
        {"id": 71, "name": "set", "type": "texture_set", "required": false},
        {"id": 72, "name": "odd", "type": "IMAGE", "required": false}])"));
    EXPECT_EQ(node7["output_pins"], json::parse(R"([{"id": 73, "name": "out", "type": "MASK", "required": false}])"));

    // A type without a catalogue row is written as a canvas.
    EXPECT_EQ(out["nodes"][3]["type"], "CANVAS");
}

TEST(DocumentWriter, OnlyPersistedAndUserParametersAreWritten) {
    const json params = params_after_save(NodeType::BLUR, {{"radius", 4.5},
                                                           {"_tmp", 1},
                                                           {"_preview", "x"},
                                                           {"_fp_state", {{"a", 1}}},
                                                           {"_presentation_state", {{"schema", 1}}},
                                                           {"_export_ok_msg", "ok"},
                                                           {"fp_state", 2}});
    EXPECT_EQ(params, (json{{"radius", 4.5},
                            {"_fp_state", {{"a", 1}}},
                            {"_presentation_state", {{"schema", 1}}},
                            {"_export_ok_msg", "ok"},
                            {"fp_state", 2}}));
}

TEST(DocumentWriter, InputPathsInsideTheDataFolderBecomeRelative) {
    struct Case {
        const char* what;
        NodeType type;
        const char* key;
        std::string value;
        json expected;
    };
    const Case cases[] = {
        {"input file inside", NodeType::IMAGE_IN, "file_path", "/work/doc.quor_data/tex/a.png", "tex/a.png"},
        {"input file, unnormalised", NodeType::IMAGE_IN, "file_path", "/work/doc.quor_data/tex/../b.png",
         "tex/../b.png"},
        {"input file outside", NodeType::IMAGE_IN, "file_path", "/other/a.png", "/other/a.png"},
        {"sibling folder sharing the prefix", NodeType::IMAGE_IN, "file_path", "/work/doc.quor_data2/a.png",
         "/work/doc.quor_data2/a.png"},
        {"the data folder itself", NodeType::IMAGE_IN, "file_path", "/work/doc.quor_data", "/work/doc.quor_data"},
        {"token template", NodeType::IMAGE_IN, "file_path", "/work/doc.quor_data/{name}/a.png",
         "/work/doc.quor_data/{name}/a.png"},
        {"relative already", NodeType::IMAGE_IN, "file_path", "tex/a.png", "tex/a.png"},
        {"folder of an input folder node", NodeType::IMAGE_FOLDER, "folder_path", "/work/doc.quor_data/shots", "shots"},
        {"model file", NodeType::RENDER_3D, "mesh_file", "/work/doc.quor_data/m/a.gltf", "m/a.gltf"},
        {"export batch folder stays", NodeType::EXPORT_BATCH, "output_dir", "/work/doc.quor_data/out",
         "/work/doc.quor_data/out"},
        {"export data folder stays", NodeType::EXPORT_DATA, "output_dir", "/work/doc.quor_data/out",
         "/work/doc.quor_data/out"},
        {"output file stays", NodeType::EXPORT_IMAGE, "output_path", "/work/doc.quor_data/o.png",
         "/work/doc.quor_data/o.png"},
        {"key that is no path parameter", NodeType::BLUR, "file_path", "/work/doc.quor_data/a.png",
         "/work/doc.quor_data/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(params_after_save(c.type, {{c.key, c.value}})[c.key], c.expected);
        // An autosave copy (no document path) keeps every path as it is.
        EXPECT_EQ(params_after_save(c.type, {{c.key, c.value}}, fs::path())[c.key], c.value);
    }
    // A value that is not a text is left alone.
    EXPECT_EQ(params_after_save(NodeType::IMAGE_IN, {{"file_path", 5}})["file_path"], 5);
}

TEST(DocumentWriter, HomeFolderPathsInsideTheDataFolderAreStoredWithoutTheTilde) {
    const fs::path profile = platform::user_profile_dir();
    if (profile.empty()) GTEST_SKIP() << "no profile folder";
    const fs::path document = profile / "work" / "doc.quor";
    EXPECT_EQ(
        params_after_save(NodeType::IMAGE_IN, {{"file_path", "~/work/doc.quor_data/a.png"}}, document)["file_path"],
        "a.png");
    EXPECT_EQ(params_after_save(NodeType::IMAGE_IN, {{"file_path", "~/elsewhere/a.png"}}, document)["file_path"],
              "~/elsewhere/a.png");
}

TEST(DocumentWriter, ActiveCacheInsideTheDataFolderBecomesRelativeDotIncluded) {
    const std::pair<const char*, const char*> cases[] = {
        {"/work/doc.quor_data/cache/n1.exr", "cache/n1.exr"},
        {"/work/doc.quor_data", "."},
        {"/work/other/n1.exr", "/work/other/n1.exr"},
        {"cache/n1.exr", "cache/n1.exr"},
        {"", ""},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(params_after_save(NodeType::BLUR, {{"_active_cache", value}})["_active_cache"], expected);
    }
}

TEST(DocumentWriter, ConnectionsGroupsAndNotesKeepTheirOrders) {
    NodeGraph graph;
    graph.insert_connection_record(Connection{9, 1, 2, 3, 4});
    graph.insert_connection_record(Connection{5, 6, 7, 8, 10});
    graph.add_group(NodeGroup{30, "Second", 1.0f, 2.0f, 300.0f, 200.0f, 0xff00ff00u});
    graph.add_group(NodeGroup{20, "First", 0.5f, 0.0f, 10.0f, 10.0f, 0u});
    graph.add_sticky_note(StickyNote{40, "big", 0.0f, 0.0f, 5.0f, 5.0f, 0xffffffffu, true});
    graph.add_sticky_note(StickyNote{35, "small", 1.0f, 1.0f, 5.0f, 5.0f, 7u, false});

    const json out = write(graph);
    EXPECT_EQ(out["connections"], json::parse(R"([
        {"id": 9, "from_node": 1, "from_pin": 2, "to_node": 3, "to_pin": 4},
        {"id": 5, "from_node": 6, "from_pin": 7, "to_node": 8, "to_pin": 10}])"));
    EXPECT_EQ(out["groups"], json::parse(R"([
        {"id": 20, "title": "First", "pos_x": 0.5, "pos_y": 0.0, "width": 10.0, "height": 10.0, "color": 0},
        {"id": 30, "title": "Second", "pos_x": 1.0, "pos_y": 2.0, "width": 300.0, "height": 200.0,
         "color": 4278255360}])"));
    EXPECT_EQ(out["sticky_notes"], json::parse(R"([
        {"id": 35, "text": "small", "pos_x": 1.0, "pos_y": 1.0, "width": 5.0, "height": 5.0, "color": 7},
        {"id": 40, "text": "big", "pos_x": 0.0, "pos_y": 0.0, "width": 5.0, "height": 5.0, "color": 4294967295,
         "large_text": true}])"));
}

TEST(DocumentWriter, ColourTagIsWrittenForFloatDocumentsOnly) {
    NodeGraph graph;
    EXPECT_FALSE(write(graph).contains("color_tag"));

    graph.color_tag.authored_32bit = true;
    graph.color_tag.working_space = WorkingSpace::acescg;
    EXPECT_EQ(write(graph)["color_tag"], (json{{"authored_mode", "32bit"}, {"working_space", "acescg"}}));

    graph.color_tag.ocio_config_id = "studio";
    graph.color_tag.working_space = static_cast<WorkingSpace>(9);
    EXPECT_EQ(write(graph)["color_tag"],
              (json{{"authored_mode", "32bit"}, {"ocio_config_id", "studio"}, {"working_space", "linear"}}));
}

TEST(DocumentWriter, ViewerSlotsListOnlyOccupiedSlots) {
    NodeGraph graph;
    EXPECT_FALSE(write(graph).contains("viewer_slots"));

    graph.viewer_slots[3].node_id = 12;
    EXPECT_EQ(write(graph)["viewer_slots"],
              json::parse(R"({"slots": [{"node_id": 12, "slot": 4}], "columns_override": 0, "show_handles": true})"));

    graph.viewer_slots[0] = ViewerSlot{0, "Main", false};
    graph.columns_override = 3;
    graph.show_handles = false;
    EXPECT_EQ(write(graph)["viewer_slots"], json::parse(R"({"slots": [
        {"slot": 1, "node_id": 0, "label": "Main", "handles": false},
        {"slot": 4, "node_id": 12}], "columns_override": 3, "show_handles": false})"));
}

TEST(DocumentWriter, GuidesAreWrittenUnlessDefault) {
    NodeGraph graph;
    EXPECT_FALSE(write(graph).contains("guides"));

    graph.guides.locked = true;
    EXPECT_EQ(write(graph)["guides"], json::parse(R"({"items": [], "locked": true, "next_id": 1})"));

    graph.guides.locked = false;
    graph.guides.next_id = 3;
    graph.guides.items = {guides::CanvasGuide{2, 1, 1, 1, 0.25}, guides::CanvasGuide{1, 0, 0, 0, 128.0}};
    EXPECT_EQ(write(graph)["guides"], json::parse(R"({"items": [
        {"id": 2, "axis": "horizontal", "behavior": "responsive_percent", "anchor": "end", "value": 0.25},
        {"id": 1, "axis": "vertical", "behavior": "fixed_pixels", "anchor": "start", "value": 128.0}],
        "locked": false, "next_id": 3})"));
}

TEST(DocumentWriter, PaletteBookIsWrittenWhenItHoldsAPalette) {
    NodeGraph graph;
    graph.palette_book.active_builtin_id = "pico8";
    EXPECT_FALSE(write(graph).contains("palette_book"));

    graph.palette_book.palettes.push_back(swatches::DocumentPalette{1, "Warm", {}, std::nullopt});
    graph.palette_book.next_id = 2;
    EXPECT_EQ(write(graph)["palette_book"], json::parse(R"({"schema_version": 1, "next_id": 2,
        "palettes": [{"id": 1, "name": "Warm", "groups": []}], "active_builtin_id": "pico8"})"));
}

TEST(DocumentWriter, LabelCountersAreWrittenAsAnObject) {
    NodeGraph graph;
    graph.label_counters = {{"Blur", 3}, {"Image In", 2}};
    EXPECT_EQ(write(graph)["label_counters"], (json{{"Blur", 3}, {"Image In", 2}}));
}

TEST(DocumentWriter, VariablesAndTheOutsideVariablesTheTextsUse) {
    VariableStore store;
    store.project_variables = {VariableRecord{.name = "shot", .value = "s01", .description = "the shot"},
                               VariableRecord{.name = "shadow", .type = "path", .value = "mine"}};
    store.external_variables = {VariableRecord{.name = "root", .value = "/mnt/{site}"},
                                VariableRecord{.name = "unused", .value = "u"}};
    store.global_variables = {VariableRecord{.name = "site", .value = "berlin"},
                              VariableRecord{.name = "shadow", .value = "global"}};

    NodeGraph graph;
    Node in = make_node(1, NodeType::IMAGE_IN);
    in.params = {{"file_path", "{root}/{shot}/{shadow}.png"}};
    graph.insert_node_record(in);
    Node text = make_node(2, NodeType::TEXT);
    text.params = {{"text", "{missing}"}};
    graph.insert_node_record(text);

    SaveContext request;
    request.variables = &store;
    const json out = write(graph, request);
    EXPECT_EQ(out["variables"], json::parse(R"([
        {"name": "shot", "type": "string", "value": "s01", "description": "the shot"},
        {"name": "shadow", "type": "path", "value": "mine", "description": ""}])"));
    // "root" is external and names the global "site"; "shot" and "shadow" resolve in the document.
    EXPECT_EQ(out["external_var_hints"], json::parse(R"([
        {"name": "root", "value_at_save": "/mnt/{site}"},
        {"name": "site", "value_at_save": "berlin"}])"));
}

TEST(DocumentWriter, VariablesOfTheSubgraphsCountAndAnEmptyStoreWritesNothing) {
    VariableStore store;
    store.global_variables = {VariableRecord{.name = "g", .value = "1"}};
    NodeGraph inner;
    Node text = make_node(3, NodeType::TEXT);
    text.params = {{"text", "{g}"}};
    inner.insert_node_record(text);
    NodeGraph graph;
    Node sub = make_node(1, NodeType::SUBGRAPH);
    sub.inner_graph = std::make_unique<NodeGraph>(inner);
    graph.insert_node_record(sub);

    SaveContext request;
    request.variables = &store;
    const json out = write(graph, request);
    EXPECT_FALSE(out.contains("variables"));
    EXPECT_EQ(out["external_var_hints"], json::parse(R"([{"name": "g", "value_at_save": "1"}])"));

    const VariableStore empty;
    request.variables = &empty;
    EXPECT_FALSE(write(graph, request).contains("external_var_hints"));
}

TEST(DocumentWriter, TokenAwareValuesAreCollectedFromEveryBody) {
    NodeGraph inner;
    Node folder = make_node(4, NodeType::IMAGE_FOLDER);
    folder.params = {{"folder_path", "{shots}"}};
    inner.insert_node_record(folder);
    NodeGraph graph;
    Node in = make_node(1, NodeType::IMAGE_IN);
    in.params = {{"file_path", "a.png"}};
    graph.insert_node_record(in);
    Node sub = make_node(2, NodeType::SUBGRAPH);
    sub.inner_graph = std::make_unique<NodeGraph>(inner);
    graph.insert_node_record(sub);

    std::vector<std::string> values{"kept"};
    collect_token_aware_values(graph, values);
    EXPECT_EQ(values, (std::vector<std::string>{"kept", "a.png", "{shots}"}));
}

json brush_json(const brush::BrushDefinition& definition) {
    return json{{"name", definition.name}};
}

TEST(DocumentWriter, CurrentBrushWritesItsDefinitionSourceAndColour) {
    NodeGraph graph;
    SaveContext request;
    request.current_brush_color = std::array<float, 3>{1.0f, 0.5f, 0.0f};
    EXPECT_EQ(write(graph, request)["current_brush"], json::parse(R"({"color": [1.0, 0.5, 0.0]})"));

    const brush::BrushDefinition definition{"Round"};
    request.current_brush = &definition;
    request.current_brush_source_uuid = "lib1";
    brush_definition_writer_hook = &brush_json;
    EXPECT_EQ(write(graph, request)["current_brush"],
              json::parse(R"({"def": {"name": "Round"}, "source_uuid": "lib1", "color": [1.0, 0.5, 0.0]})"));

    request.current_brush_color.reset();
    request.current_brush_source_uuid.clear();
    EXPECT_EQ(write(graph, request)["current_brush"], json::parse(R"({"def": {"name": "Round"}})"));
    brush_definition_writer_hook = nullptr;
}

TEST(DocumentWriter, SubgraphBodiesUseTheirOwnPositionsAndOnlyGraphKeys) {
    NodeGraph deepest;
    Node leaf = make_node(5, NodeType::IMAGE_IN, "Leaf");
    leaf.params = {{"file_path", "/work/doc.quor_data/leaf.png"}, {"_tmp", 1}};
    deepest.insert_node_record(leaf);

    NodeGraph middle;
    Node inner_sub = make_node(3, NodeType::SUBGRAPH, "Inner");
    inner_sub.inner_graph = std::make_unique<NodeGraph>(deepest);
    inner_sub.inner_positions[5] = NodePosition{50.0f, 60.0f};
    middle.insert_node_record(inner_sub);
    middle.add_group(NodeGroup{8, "g", 0, 0, 1, 1, 0});
    middle.label_counters = {{"Subgraph", 2}};

    NodeGraph graph;
    Node outer = make_node(1, NodeType::SUBGRAPH, "Outer");
    outer.inner_graph = std::make_unique<NodeGraph>(middle);
    outer.inner_positions[3] = NodePosition{30.0f, 40.0f};
    graph.insert_node_record(outer);
    graph.viewer_slots[0].node_id = 1;
    graph.guides.locked = true;
    graph.color_tag.authored_32bit = true;

    SaveContext request;
    request.document_path = kDocument;
    request.node_positions[1] = NodePosition{10.0f, 20.0f};
    request.node_positions[3] = NodePosition{-1.0f, -1.0f};  // an outer position never reaches inner nodes
    request.selected_node_id = 1;
    const json out = write(graph, request);

    EXPECT_EQ(out["nodes"][0]["position"], (json{{"x", 10.0}, {"y", 20.0}}));
    const json& body1 = out["nodes"][0]["inner_graph"];
    EXPECT_EQ(body1["nodes"][0]["position"], (json{{"x", 30.0}, {"y", 40.0}}));
    EXPECT_EQ(body1["groups"][0]["id"], 8);
    EXPECT_EQ(body1["label_counters"], (json{{"Subgraph", 2}}));
    const json& body2 = body1["nodes"][0]["inner_graph"];
    EXPECT_EQ(body2["nodes"][0]["position"], (json{{"x", 50.0}, {"y", 60.0}}));
    EXPECT_EQ(body2["nodes"][0]["params"], (json{{"file_path", "leaf.png"}}));
    for (const json* body : {&body1, &body2}) {
        for (const char* key : {"format_version", "app_version", "created", "autosave_id", "document_uuid",
                                "selected_node_id", "color_tag", "viewer_slots", "palette_book", "guides", "variables",
                                "external_var_hints", "current_brush", "canvas", "ai_spend"}) {
            EXPECT_FALSE(body->contains(key)) << key;
        }
        EXPECT_TRUE(body->contains("nodes") && body->contains("connections") && body->contains("groups"));
    }
}

TEST(DocumentWriter, KeptOpaquePixelDocumentIsWrittenBackUnchanged) {
    NodeGraph graph;
    const json stored = json::parse(R"({"schema_version": 99, "layers": [{"name": "\u00e9"}]})");
    Node kept = make_node(1, NodeType::PAINT);
    kept.opaque_pixel_document =
        std::make_shared<const OpaqueAuthoredPayload>(make_opaque_authored_payload(stored, "unknown schema"));
    graph.insert_node_record(kept);
    Node dropped = make_node(2, NodeType::PAINT);
    dropped.opaque_pixel_document = std::make_shared<const OpaqueAuthoredPayload>(
        make_opaque_authored_payload(json{{"bad", std::string("\xff")}}, "bad text"));
    graph.insert_node_record(dropped);

    const json out = write(graph);
    EXPECT_EQ(out["nodes"][0]["pixel_document"], stored);
    EXPECT_FALSE(out["nodes"][1].contains("pixel_document"));
}

TEST(DocumentWriter, WireTiesAndPortalsAreWrittenFromCheckedCopies) {
    NodeGraph graph;
    const std::int32_t a = graph.add_node(NodeType::BLUR, "Blur");
    const std::int32_t b = graph.add_node(NodeType::BLUR, "Blur");
    const std::int32_t out_a = graph.find_node(a)->output_pins[0].id;
    const std::int32_t in_b = graph.find_node(b)->input_pins[0].id;
    graph.insert_connection_record(Connection{100, a, out_a, b, in_b});
    graph.insert_connection_record(Connection{101, a, out_a, b, graph.find_node(b)->input_pins[1].id});

    graph.wire_ties.ties[1] = wire_ties::Tie{1, 5.0f, 6.0f, {100, 101}};
    graph.wire_ties.routes[100] = {1};
    graph.wire_ties.routes[101] = {1};
    graph.wire_ties.next_id = 3;
    graph.wire_ties.ties[2] = wire_ties::Tie{2, 0.0f, 0.0f, {900, 901}};  // wires that do not exist
    graph.wire_ties.routes[900] = {2};
    ASSERT_TRUE(graph.portals.declare_portal(out_a, graph.collect_ids()).value.value_or(false));
    graph.portals.portals[9999] = wire_portals::Portal{9999, "", {}, true, 1};  // not an output pin
    const NodeGraph before = graph;

    const json out = write(graph);
    EXPECT_EQ(out["wire_ties"], json::parse(R"({"next_id": 3,
        "ties": [{"id": 1, "x": 5.0, "y": 6.0, "members": [100, 101]}],
        "routes": [{"connection": 100, "ties": [1]}, {"connection": 101, "ties": [1]}]})"));
    ASSERT_TRUE(out.contains("portals"));
    EXPECT_EQ(out["portals"]["portals"].size(), 1u);
    EXPECT_EQ(out["portals"]["portals"][0]["source_pin"], out_a);
    EXPECT_EQ(out["portals"]["portals"][0]["declared"], true);
    // The graph's own tables are left as they were.
    EXPECT_EQ(graph.wire_ties, before.wire_ties);
    EXPECT_EQ(graph.portals, before.portals);

    NodeGraph dead;
    dead.wire_ties.ties[1] = wire_ties::Tie{1, 0.0f, 0.0f, {1, 2}};
    dead.portals.portals[50] = wire_portals::Portal{50, "", {}, true, 1};
    const json dead_out = write(dead);
    EXPECT_FALSE(dead_out.contains("wire_ties"));
    EXPECT_FALSE(dead_out.contains("portals"));
}

TEST(DocumentWriter, TwoSavesOfAnUnchangedDocumentDifferOnlyInTheirTimes) {
    NodeGraph graph;
    graph.insert_node_record(make_node(1, NodeType::IMAGE_IN, "Image In"));
    graph.set_document_uuid("doc");
    SaveContext request;
    request.document_path = kDocument;
    json first = write(graph, request);
    json second = write(graph, request);
    for (json* out : {&first, &second}) {
        out->erase("created");
        (*out)["ai_spend"].erase("last_updated");
    }
    EXPECT_EQ(first, second);
}

TEST(DocumentWriter, WrittenDocumentTextHasTheFixedLayout) {
    NodeGraph graph;
    Node node = make_node(3, NodeType::IMAGE_IN, "Photo \xc3\xa9");
    node.params = {{"file_path", "/work/doc.quor_data/a.png"}, {"_cache_hint", 1}, {"gain", 0.1f}};
    node.output_pins = {Pin{.id = 4, .name = "image", .type = PinType::IMAGE}};
    graph.insert_node_record(node);
    SaveContext request;
    request.document_path = kDocument;
    request.node_positions[3] = NodePosition{1.0f, 2.5f};

    json out;
    EXPECT_EQ(&write_document_json_for_view(out, graph, request), &out);
    out["created"] = "T";
    out["ai_spend"]["last_updated"] = "T";
    const std::string expected = R"({
  "ai_spend": {
    "generation_count": 0,
    "last_updated": "T",
    "total_credits": 0.0,
    "total_usd": 0.0
  },
  "app_version": "1.7.4",
  "canvas": {
    "pan_x": 0.0,
    "pan_y": 0.0,
    "ui_scale": 1.0,
    "zoom": 1.0
  },
  "connections": [],
  "created": "T",
  "format_version": 23,
  "groups": [],
  "nodes": [
    {
      "id": 3,
      "input_pins": [],
      "label": "Photo )"
                                 "\xc3\xa9"
                                 R"(",
      "output_pins": [
        {
          "id": 4,
          "name": "image",
          "required": false,
          "type": "IMAGE"
        }
      ],
      "params": {
        "file_path": "a.png",
        "gain": 0.10000000149011612
      },
      "position": {
        "x": 1.0,
        "y": 2.5
      },
      "type": "IMAGE_IN",
      "uuid": "uuid3"
    }
  ]
})";
    EXPECT_EQ(document_text(out), expected);
}

}  // namespace
}  // namespace quorlane::graph_io
