#include "core/graph/NodeGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/image/ImageData.h"
#include "core/catalog/NodeTypeCatalogue.h"
#include "core/catalog/PinTypeNames.h"
#include "core/node/PlaceholderNode.h"
#include "core/graph/GraphTestSupport.h"

namespace quorlane {
namespace {

using test::add_catalogue_node;
using test::connect;

// A node object stand-in: the graph only holds the pointer, so any owner will do.
std::shared_ptr<NodeBase> opaque_node_object() {
    auto owner = std::make_shared<int>(7);
    return std::shared_ptr<NodeBase>(owner, reinterpret_cast<NodeBase*>(owner.get()));
}

NodeOutputValue image_value(int width, int height, int channels) {
    return ImageArtifact(std::make_shared<ImageData>(ImageData::create(width, height, channels, 0)));
}

// Gives a node every kind of evaluation state.
void cook(Node& node) {
    node.status = node_status::failed;
    node.status_message = "boom";
    node.output = image_value(2, 2, 4);
    node.pin_outputs[100] = image_value(2, 2, 1);
    node.pin_output_states[100] = PinOutputState{PinOutputState::produced};
    node.previous_pin_outputs[100] = image_value(1, 1, 1);
    node.previous_pin_output_states[100] = PinOutputState{1};
    node.node_object = opaque_node_object();
}

bool has_no_evaluation_state(const Node& node) {
    return node.status == node_status::idle && node.status_message.empty() && !node.output &&
           node.pin_outputs.empty() && node.pin_output_states.empty() && node.previous_pin_outputs.empty() &&
           node.previous_pin_output_states.empty() && !node.node_object;
}

// A graph: Image In -> Blur -> Export Image, plus a Subgraph node holding Image In -> Invert.
struct SampleGraph {
    NodeGraph graph;
    std::int32_t source = -1;
    std::int32_t blur = -1;
    std::int32_t sink = -1;
    std::int32_t subgraph = -1;
    std::int32_t inner_invert = -1;

    SampleGraph() {
        source = add_catalogue_node(graph, NodeType::IMAGE_IN);
        blur = add_catalogue_node(graph, NodeType::BLUR);
        sink = add_catalogue_node(graph, NodeType::EXPORT_IMAGE);
        connect(graph, source, 0, blur, 0);
        connect(graph, blur, 0, sink, 0);
        subgraph = add_catalogue_node(graph, NodeType::SUBGRAPH);
        Node& holder = graph.nodes.at(subgraph);
        holder.inner_graph = std::make_unique<NodeGraph>();
        NodeGraph& inner = *holder.inner_graph;
        const std::int32_t inner_source = add_catalogue_node(inner, NodeType::IMAGE_IN);
        inner_invert = add_catalogue_node(inner, NodeType::INVERT);
        connect(inner, inner_source, 0, inner_invert, 0);
        graph.nodes.at(blur).params = {{"radius", 4.5}};
    }
};

TEST(NodeGraph, NewGraphHasDocumentedDefaults) {
    NodeGraph graph;
    EXPECT_TRUE(graph.nodes.empty());
    EXPECT_TRUE(graph.connections.empty());
    EXPECT_EQ(graph.id_counter, 1);
    for (const ViewerSlot& slot : graph.viewer_slots) {
        EXPECT_EQ(slot.node_id, -1);
        EXPECT_TRUE(slot.label.empty());
        EXPECT_TRUE(slot.handles);
    }
    EXPECT_EQ(graph.columns_override, 0);
    EXPECT_TRUE(graph.show_handles);
    EXPECT_EQ(graph.graph_revision, 0u);
    EXPECT_EQ(graph.view_revision, 0u);
    EXPECT_EQ(graph.result_revision, 0u);
    EXPECT_EQ(graph.edit_revision, 0u);
    EXPECT_EQ(graph.portal_revision, 0u);
    EXPECT_FALSE(graph.node_traits);
    EXPECT_FALSE(graph.host_flag);
    EXPECT_FALSE(graph.on_node_removed);
    EXPECT_TRUE(graph.connection_index_dirty);
    EXPECT_TRUE(graph.topology_dirty);
    EXPECT_TRUE(graph.label_index_dirty);
}

TEST(NodeGraph, NodeClassesPreviewTheirOutputByDefault) {
    const PlaceholderNode node(NodeType::BLUR);
    const NodeGraph graph;
    const Node graph_node;
    EXPECT_EQ(node.preview_mode(graph, graph_node), 1);
}

TEST(NodeGraph, NewNodeHasDocumentedDefaults) {
    const Node node;
    EXPECT_EQ(node.id, 0);
    EXPECT_EQ(node.type, NodeType::CANVAS);
    EXPECT_TRUE(node.label.empty());
    EXPECT_TRUE(node.uuid.empty());
    EXPECT_EQ(node.suffix_index, 0);
    EXPECT_TRUE(node.input_pins.empty());
    EXPECT_TRUE(node.output_pins.empty());
    EXPECT_TRUE(node.params.is_object());
    EXPECT_TRUE(node.params.empty());
    EXPECT_TRUE(has_no_evaluation_state(node));
    EXPECT_FALSE(node.inner_graph);
    EXPECT_FALSE(node.pixel_document);
    EXPECT_FALSE(node.opaque_pixel_document);
    EXPECT_TRUE(node.inner_positions.empty());
}

TEST(NodeGraph, EveryCatalogueTypeBuildsItsPinsInOrder) {
    NodeGraph graph;
    for (std::int32_t type = 0; type < kNodeTypeCount; ++type) {
        const std::int32_t id = add_catalogue_node(graph, static_cast<NodeType>(type));
        const Node& node = *graph.find_node(id);
        const NodeTypeDescriptor* descriptor = node_type_descriptor(type);
        ASSERT_NE(descriptor, nullptr) << type;
        std::size_t in = 0;
        std::size_t out = 0;
        for (const PinSpec& spec : descriptor->pin_list()) {
            const Pin& pin = spec.is_input ? node.input_pins.at(in++) : node.output_pins.at(out++);
            EXPECT_EQ(pin.type, spec.type) << type << " " << spec.name;
            EXPECT_EQ(pin.channel_index, spec.channel_index);
            EXPECT_EQ(graph.node_of_pin(pin.id), id);
        }
        EXPECT_EQ(in, node.input_pins.size());
        EXPECT_EQ(out, node.output_pins.size());
    }
    EXPECT_EQ(graph.nodes.size(), static_cast<std::size_t>(kNodeTypeCount));
}

TEST(NodeGraph, FindPinReportsDirectionAndRejectsOtherIds) {
    SampleGraph sample;
    NodeGraph& graph = sample.graph;
    const Node& blur = graph.nodes.at(sample.blur);
    const std::int32_t removed_pin = graph.id_counter + 50;

    struct Case {
        const char* what;
        std::int32_t id;
        bool found;
        bool is_input;
    };
    const Case cases[] = {
        {"input pin", blur.input_pins.at(1).id, true, true},
        {"output pin", blur.output_pins.at(0).id, true, false},
        {"connection id", graph.connections.at(0).id, false, false},
        {"node id", sample.blur, false, false},
        {"unknown id", removed_pin, false, false},
        {"none", -1, false, false},
    };
    for (const Case& c : cases) {
        bool is_input = !c.is_input;
        const Pin* pin = graph.find_pin(c.id, &is_input);
        EXPECT_EQ(pin != nullptr, c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(pin->id, c.id) << c.what;
            EXPECT_EQ(is_input, c.is_input) << c.what;
        }
    }

    // A pin whose owner is gone is not found, although pin_to_node still names the owner.
    const std::int32_t orphan_pin = graph.nodes.at(sample.sink).input_pins.at(0).id;
    graph.nodes.erase(sample.sink);
    EXPECT_EQ(graph.find_pin(orphan_pin), nullptr);
    EXPECT_EQ(graph.node_of_pin(orphan_pin), sample.sink);
    EXPECT_EQ(graph.node_of_pin(removed_pin), -1);
}

TEST(NodeGraph, FindNodeAnswersStoredNodesOnly) {
    SampleGraph sample;
    const NodeGraph& graph = sample.graph;
    ASSERT_NE(graph.find_node(sample.blur), nullptr);
    EXPECT_EQ(graph.find_node(sample.blur)->type, NodeType::BLUR);
    EXPECT_EQ(graph.find_node(-1), nullptr);
    EXPECT_EQ(graph.find_node(graph.connections.at(0).id), nullptr);
}

TEST(NodeGraph, DocumentUuidIsDrawnOnceOrTakenAsStored) {
    NodeGraph graph;
    const std::string first = graph.document_uuid();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }));
    EXPECT_EQ(graph.document_uuid(), first);

    NodeGraph read;
    read.set_document_uuid("stored42");
    EXPECT_EQ(read.document_uuid(), "stored42");

    // A copy keeps the identity.
    NodeGraph copy(graph);
    EXPECT_EQ(copy.document_uuid(), first);
}

TEST(NodeGraph, CopyKeepsIdsConnectionsAndIsIndependent) {
    SampleGraph sample;
    NodeGraph& original = sample.graph;
    original.find_connection_to_input(original.nodes.at(sample.sink).input_pins.at(0).id);  // clear one flag
    original.graph_revision = 17;
    original.label_counters["Blur"] = 3;

    NodeGraph copy(original);
    EXPECT_EQ(copy.id_counter, original.id_counter);
    EXPECT_EQ(copy.connections, original.connections);
    EXPECT_EQ(copy.pin_to_node, original.pin_to_node);
    EXPECT_EQ(copy.graph_revision, 17u);
    EXPECT_EQ(copy.label_counters, original.label_counters);
    EXPECT_FALSE(copy.connection_index_dirty);
    EXPECT_TRUE(copy.topology_dirty);
    ASSERT_EQ(copy.nodes.size(), original.nodes.size());
    for (const auto& [id, node] : original.nodes) {
        const Node& twin = copy.nodes.at(id);
        EXPECT_EQ(twin.id, node.id);
        EXPECT_EQ(twin.uuid, node.uuid);
        EXPECT_EQ(twin.input_pins, node.input_pins);
        EXPECT_EQ(twin.output_pins, node.output_pins);
        EXPECT_EQ(twin.params, node.params);
    }

    // Changes to the copy stay in the copy.
    copy.nodes.at(sample.blur).params["radius"] = 9;
    copy.connections.pop_back();
    EXPECT_EQ(original.nodes.at(sample.blur).params["radius"], 4.5);
    EXPECT_EQ(original.connections.size(), 2u);

    // Copy assignment behaves the same.
    NodeGraph assigned;
    assigned = original;
    EXPECT_EQ(assigned.connections, original.connections);
    EXPECT_EQ(assigned.nodes.at(sample.blur).params, original.nodes.at(sample.blur).params);
}

TEST(NodeGraph, CopyCarriesTheCallables) {
    NodeGraph graph;
    int removed = 0;
    graph.on_node_removed = [&removed](std::int32_t id) { removed = id; };
    graph.host_flag = [] { return false; };
    NodeGraph copy(graph);
    ASSERT_TRUE(copy.on_node_removed);
    copy.on_node_removed(12);
    EXPECT_EQ(removed, 12);
    ASSERT_TRUE(copy.host_flag);
    EXPECT_FALSE(copy.host_flag());
}

TEST(NodeGraph, MoveKeepsIdsAndConnections) {
    SampleGraph sample;
    const NodeGraph reference(sample.graph);
    NodeGraph moved(std::move(sample.graph));
    EXPECT_EQ(moved.connections, reference.connections);
    EXPECT_EQ(moved.id_counter, reference.id_counter);
    EXPECT_EQ(moved.pin_to_node, reference.pin_to_node);
    ASSERT_NE(moved.find_node(sample.subgraph), nullptr);
    ASSERT_TRUE(moved.nodes.at(sample.subgraph).inner_graph);
    EXPECT_EQ(moved.nodes.at(sample.subgraph).inner_graph->nodes.size(), 2u);

    NodeGraph assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.connections, reference.connections);
    EXPECT_EQ(assigned.downstream_nodes(sample.blur), std::vector<std::int32_t>{sample.sink});
}

TEST(NodeGraph, NodeCopyDeepCopiesInnerGraphAndSharesObjects) {
    SampleGraph sample;
    Node& original = sample.graph.nodes.at(sample.subgraph);
    original.node_object = opaque_node_object();
    original.opaque_pixel_document =
        std::make_shared<const OpaqueAuthoredPayload>(make_opaque_authored_payload({{"tiles", 3}}, "unreadable"));
    original.inner_positions[sample.inner_invert] = NodePosition{1.0f, 2.0f};
    original.output = image_value(4, 4, 4);

    Node copy = original;
    ASSERT_TRUE(copy.inner_graph);
    EXPECT_NE(copy.inner_graph.get(), original.inner_graph.get());
    EXPECT_EQ(copy.node_object, original.node_object);
    EXPECT_EQ(copy.opaque_pixel_document, original.opaque_pixel_document);
    EXPECT_EQ(copy.inner_positions, original.inner_positions);
    EXPECT_EQ(std::get<0>(*copy.output).image, std::get<0>(*original.output).image);

    copy.inner_graph->nodes.at(sample.inner_invert).params["amount"] = 1;
    EXPECT_FALSE(original.inner_graph->nodes.at(sample.inner_invert).params.contains("amount"));

    Node assigned;
    assigned = original;
    EXPECT_NE(assigned.inner_graph.get(), original.inner_graph.get());
    EXPECT_EQ(assigned.inner_graph->connections, original.inner_graph->connections);

    // A whole-graph copy deep-copies inner graphs too.
    NodeGraph graph_copy(sample.graph);
    EXPECT_NE(graph_copy.nodes.at(sample.subgraph).inner_graph.get(), original.inner_graph.get());

    // Moving hands the inner graph over.
    NodeGraph* inner = original.inner_graph.get();
    Node moved = std::move(original);
    EXPECT_EQ(moved.inner_graph.get(), inner);
}

TEST(NodeGraph, FreshCopyDropsEvaluationStateRecursively) {
    SampleGraph sample;
    Node& holder = sample.graph.nodes.at(sample.subgraph);
    cook(holder);
    for (auto& [id, inner] : holder.inner_graph->nodes) cook(inner);
    holder.params = {{"keep", true}};

    const Node fresh = holder.fresh_copy();
    EXPECT_TRUE(has_no_evaluation_state(fresh));
    EXPECT_EQ(fresh.params, holder.params);
    EXPECT_EQ(fresh.id, holder.id);
    for (const auto& [id, inner] : fresh.inner_graph->nodes) EXPECT_TRUE(has_no_evaluation_state(inner)) << id;

    // The original keeps its results.
    EXPECT_EQ(holder.status, node_status::failed);
    EXPECT_TRUE(holder.output);
    for (const auto& [id, inner] : holder.inner_graph->nodes) EXPECT_TRUE(inner.node_object) << id;

    holder.reset_evaluation_state();
    EXPECT_TRUE(has_no_evaluation_state(holder));
    for (const auto& [id, inner] : holder.inner_graph->nodes) EXPECT_TRUE(has_no_evaluation_state(inner)) << id;
}

TEST(NodeGraph, DocumentMoveLeavesSourceEmpty) {
    GraphDocument document;
    EXPECT_EQ(document.zoom, 1.0f);
    EXPECT_EQ(document.ui_scale, 1.0f);
    EXPECT_EQ(document.selected_node_id, -1);
    const std::int32_t node = add_catalogue_node(document.graph, NodeType::IMAGE_IN);
    document.positions[node] = NodePosition{10.0f, -4.0f};
    document.pan_x = 3.0f;
    document.zoom = 2.0f;
    document.load_error = "unreadable";
    document.app_version = "1.2.3";
    document.original_file_path = "/tmp/a.qgraph";
    document.diagnostics.unknown_type_names = {"OLD_TYPE"};
    document.diagnostics.dropped_connections = 2;
    document.selected_node_id = node;

    GraphDocument moved(std::move(document));
    EXPECT_NE(moved.graph.find_node(node), nullptr);
    EXPECT_EQ(moved.positions.at(node), (NodePosition{10.0f, -4.0f}));
    EXPECT_EQ(moved.pan_x, 3.0f);
    EXPECT_EQ(moved.zoom, 2.0f);
    EXPECT_EQ(moved.load_error, "unreadable");
    EXPECT_EQ(moved.app_version, "1.2.3");
    EXPECT_EQ(moved.original_file_path, "/tmp/a.qgraph");
    EXPECT_EQ(moved.diagnostics.unknown_type_names, std::vector<std::string>{"OLD_TYPE"});
    EXPECT_EQ(moved.diagnostics.dropped_connections, 2);
    EXPECT_EQ(moved.selected_node_id, node);

    EXPECT_TRUE(document.positions.empty());  // NOLINT(bugprone-use-after-move): checking the moved-from state
    EXPECT_TRUE(document.load_error.empty());
    EXPECT_TRUE(document.app_version.empty());
    EXPECT_TRUE(document.original_file_path.empty());
    EXPECT_TRUE(document.diagnostics.unknown_type_names.empty());

    GraphDocument assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.app_version, "1.2.3");
    EXPECT_TRUE(moved.app_version.empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(moved.positions.empty());
}

TEST(PinTypeNames, TableRowsAndFallbacks) {
    struct Case {
        PinType type;
        const char* serial;
        const char* word;
        std::uint32_t color;
    };
    const Case cases[] = {
        {PinType::IMAGE, "IMAGE", "image", 0xF08848},
        {PinType::MASK, "MASK", "mask", 0x5090F0},
        {PinType::PALETTE, "PALETTE", "palette", 0x9B6DFF},
        {PinType::BATCH, "BATCH", "batch", 0xF0B030},
        {PinType::SIZE_REF, "SIZE_REF", "size reference", 0x70C0C0},
        {PinType::PIXELS, "PIXELS", "pixels", 0xF08848},
        {PinType::TEXTURE_SET, "texture_set", "texture set", 0x6CC84C},
        {PinType::SURFACE, "surface", "surface", 0xF08848},
        {static_cast<PinType>(8), "IMAGE", "unknown", 0xC8C8C8},
        {static_cast<PinType>(-1), "IMAGE", "unknown", 0xC8C8C8},
    };
    for (const Case& c : cases) {
        const int value = static_cast<int>(c.type);
        EXPECT_EQ(pin_type_serial_name(c.type), c.serial) << value;
        EXPECT_EQ(pin_type_display_word(c.type), c.word) << value;
        EXPECT_EQ(pin_type_badge_color(c.type), c.color) << value;
        if (value >= 0 && value < 8) {
            EXPECT_EQ(pin_type_from_serial(c.serial), c.type) << value;
        }
    }
}

TEST(PinTypeNames, SerialLookupReadsLegacyNameAndDefaultsToImage) {
    struct Case {
        const char* name;
        PinType expected;
    };
    const Case cases[] = {
        {"VARIANTS", PinType::BATCH},
        {"TEXTURE_SET", PinType::IMAGE},  // the serial name is lower case
        {"mask", PinType::IMAGE},
        {"", PinType::IMAGE},
        {"SURFACE", PinType::IMAGE},
        {"surface", PinType::SURFACE},
    };
    for (const Case& c : cases) EXPECT_EQ(pin_type_from_serial(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace quorlane
