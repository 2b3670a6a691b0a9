#pragma once

// The records of a document's node graph: nodes with their pins, parameters and evaluation
// results, the connections between pins, the single id counter, revision counters and the derived
// indexes that queries rebuild lazily.
//
// A NodeGraph is a plain value type, read and changed on the main thread only; background work gets
// its own copy. Nodes, pins and connections take their ids from one counter that starts at 1 and
// only grows; -1 means "no id" everywhere.
//
// Member functions are defined by concept: records, copies and lookups in NodeGraph.cpp, derived
// indexes and graph queries in GraphIndexes.cpp, output values and input accessors in
// GraphValues.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/graph/GraphAnnotations.h"
#include "core/graph/OpaqueAuthoredPayload.h"
#include "core/value/NodeOutputValue.h"
#include "core/catalog/NodeType.h"
#include "core/value/PaletteBook.h"
#include "core/catalog/PinType.h"
#include "core/graph/Portals.h"
#include "core/base/Result.h"
#include "core/graph/WireTies.h"
#include "core/image/WorkingSpace.h"
#include "core/tokens/VariableStore.h"

namespace quorlane {

class NodeBase;
class NodeGraph;
struct ArrayInputState;
struct OutputPinSpec;
struct PinSnapshot;
struct PinSpec;
struct BatchData;
struct InputPinReorder;
struct ImageData;
struct TextureSetData;

namespace pixel_tiles {
struct PixelDocument;
}

// Pin specs of a node type and their count, or null to use the catalogue's.
using PinSpecProvider = std::function<const PinSpec*(NodeType, std::int32_t* count)>;

// Reroute chains are followed at most this many hops by every walk through them.
inline constexpr int kMaxRerouteHops = 128;

// Values of Node::status, written by the evaluator.
namespace node_status {
inline constexpr std::int32_t idle = 0;
inline constexpr std::int32_t waiting = 1;
inline constexpr std::int32_t cooking = 2;
inline constexpr std::int32_t cooked = 3;
inline constexpr std::int32_t failed = 4;
}  // namespace node_status

// A document's colour tag, kept in its "color_tag" object.
struct DocumentColorTag {
    bool authored_32bit = false;  // a 32-bit float document; false for an 8-bit one
    std::string ocio_config_id;   // the colour configuration the document was made with; may be empty
    WorkingSpace working_space = WorkingSpace::linear;
    bool working_space_unrecognised = false;  // the stored name was unknown; kept as read

    friend bool operator==(const DocumentColorTag&, const DocumentColorTag&) = default;
};

// One input or output pin of a node.
struct Pin {
    std::int32_t id = 0;
    std::string name;  // unique among the node's pins of one direction
    PinType type = PinType::IMAGE;
    bool required = false;
    std::int32_t channel_index = -1;  // channel of the result an output carries; -1 the whole value

    friend bool operator==(const Pin&, const Pin&) = default;
};

// A wire from an output pin of one node to an input pin of another. An input has at most one.
struct Connection {
    std::int32_t id = -1;
    std::int32_t from_node = -1;
    std::int32_t from_pin = -1;  // an output pin of from_node
    std::int32_t to_node = -1;
    std::int32_t to_pin = -1;  // an input pin of to_node

    friend bool operator==(const Connection&, const Connection&) = default;
};

// A connection whose source moved to another output pin, as recorded by edits that undo it.
struct MovedConnection {
    std::int32_t connection = -1;
    std::int32_t old_source_pin = -1;
    std::int32_t new_source_pin = -1;

    friend bool operator==(const MovedConnection&, const MovedConnection&) = default;
};

// Production state of one output pin, kept by the evaluator.
struct PinOutputState {
    static constexpr std::int32_t produced = 3;

    std::int32_t state = 0;
};

// One of the preview's numbered viewer slots.
struct ViewerSlot {
    std::int32_t node_id = -1;  // -1: empty
    std::string label;
    bool handles = true;
};

// Owning pointer to a nested graph (the graph inside a subgraph node). Copies are deep: a copied
// node gets a graph of its own.
class OwnedGraph {
public:
    OwnedGraph() noexcept;
    OwnedGraph(std::unique_ptr<NodeGraph> graph) noexcept;  // NOLINT: implicit by design
    OwnedGraph(const OwnedGraph& other);
    OwnedGraph& operator=(const OwnedGraph& other);
    OwnedGraph(OwnedGraph&& other) noexcept;
    OwnedGraph& operator=(OwnedGraph&& other) noexcept;
    ~OwnedGraph();

    NodeGraph* get() const noexcept { return graph_.get(); }
    NodeGraph* operator->() const noexcept { return graph_.get(); }
    NodeGraph& operator*() const noexcept { return *graph_; }
    explicit operator bool() const noexcept { return graph_ != nullptr; }
    void reset(std::unique_ptr<NodeGraph> graph = nullptr) noexcept;

private:
    std::unique_ptr<NodeGraph> graph_;
};

// Position of a node on the canvas.
struct NodePosition {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const NodePosition&, const NodePosition&) = default;
};

// One node of a graph. Copies share the node object and the pixel content with the original,
// share the output values' images, palettes, batches and texture sets, and deep-copy the inner
// graph. Positions of top-level nodes belong to GraphDocument; a subgraph node keeps those of its
// inner graph's nodes.
struct Node {
    std::int32_t id = 0;
    NodeType type = NodeType::CANVAS;
    std::string label;
    std::string uuid;               // 8 characters of [a-z0-9], kept through file round trips
    std::int32_t suffix_index = 0;  // number taken from the type's label counter; 0 = none
    std::vector<Pin> input_pins;    // declaration order
    std::vector<Pin> output_pins;   // declaration order
    nlohmann::json params = nlohmann::json::object();
    std::int32_t status = node_status::idle;
    bool bypassed = false;
    std::string status_message;
    std::optional<NodeOutputValue> output;  // the main result
    std::unordered_map<std::int32_t, NodeOutputValue> pin_outputs;  // by output pin id
    std::unordered_map<std::int32_t, PinOutputState> pin_output_states;
    std::unordered_map<std::int32_t, NodeOutputValue> previous_pin_outputs;  // kept while a cook is pending
    std::unordered_map<std::int32_t, PinOutputState> previous_pin_output_states;
    std::shared_ptr<NodeBase> node_object;  // the evaluator's implementation object; empty until created
    OwnedGraph inner_graph;                 // may be null
    std::shared_ptr<pixel_tiles::PixelDocument> pixel_document;
    std::shared_ptr<const OpaqueAuthoredPayload> opaque_pixel_document;  // unreadable pixel content
    std::unordered_map<std::int32_t, NodePosition> inner_positions;      // of the inner graph's nodes

    // Drops every result and the node object, sets status idle with an empty message; the same
    // for every node of the inner graph, recursively.
    void reset_evaluation_state();
    // A copy on which reset_evaluation_state has run; undo records keep these so that a
    // re-inserted node cooks again.
    Node fresh_copy() const;
};

// Result of NodeGraph::output_channel_kind.
struct ChannelKind {
    bool single_channel = false;
    bool known = false;

    friend bool operator==(const ChannelKind&, const ChannelKind&) = default;
};

// One real input reached downstream of a reroute node.
struct RerouteConsumer {
    PinType pin_type = PinType::IMAGE;
    NodeType node_type = NodeType::CANVAS;
    std::string pin_name;
    std::int32_t node_id = -1;
    std::int32_t pin_id = -1;

    friend bool operator==(const RerouteConsumer&, const RerouteConsumer&) = default;
};

// How a wire from (or to) a pin would be placed on a node. status: 0 can connect (replaces tells
// whether another connection is displaced), 1 no pin could take the wire, 2 every candidate is
// refused (message), 3 this connection exists already, 4 the pin belongs to the node, 5 the pin
// or the node does not exist.
struct ConnectionPlan {
    std::int32_t status = 5;
    std::int32_t from_pin = -1;
    std::int32_t to_pin = -1;
    std::int32_t chosen_pin = -1;
    bool replaces = false;
    std::string message;
};

class NodeGraph {
public:
    NodeGraph();
    NodeGraph(const NodeGraph&);
    NodeGraph& operator=(const NodeGraph&);
    NodeGraph(NodeGraph&&) noexcept;
    NodeGraph& operator=(NodeGraph&&) noexcept;
    ~NodeGraph();

    // Snapshot of the wiring that portals and wire ties are checked against (collect_ids).
    using WireIndex = quorlane::WireIndex;

    // ---- Records ----
    std::unordered_map<std::int32_t, Node> nodes;
    std::vector<Connection> connections;  // creation order
    std::unordered_map<std::int32_t, NodeGroup> groups;          // by id; ids from id_counter
    std::unordered_map<std::int32_t, StickyNote> sticky_notes;   // by id; ids from id_counter
    std::array<ViewerSlot, 9> viewer_slots;
    std::int32_t columns_override = 0;
    bool show_handles = true;
    std::string autosave_id;
    wire_ties::TieStore wire_ties;
    PortalStore portals;
    std::uint64_t portal_revision = 0;
    std::string document_namespace;
    quorlane::guides::GuideList guides;  // canvas guides with their own id counter
    std::unordered_map<std::int32_t, std::int32_t> pin_to_node;  // owning node of every pin
    std::int32_t id_counter = 1;                                 // next id to hand out
    std::unordered_map<std::string, std::int32_t> label_counters;  // next label number per stem
    swatches::DocumentPaletteBook palette_book;  // the document's palettes
    VariableStore variables;                     // the document's variables; its project scope is saved
    DocumentColorTag color_tag;                  // the document's colour tag
    std::unordered_map<std::int32_t, std::vector<Pin>> retired_output_pins;  // by node id
    std::unordered_map<std::int32_t, std::vector<Connection>> parked_connections;  // by retired pin id

    // What the document reader reports about the file it loaded into this graph.
    std::string load_error;                       // why the file could not be read; empty on success
    std::string app_version;                      // the program version the file was saved with
    std::int32_t unread_node_count = 0;           // nodes left out
    std::vector<std::string> unknown_node_types;  // type names the reader did not know
    std::int32_t dropped_connection_count = 0;    // connections that could not be restored
    std::vector<std::string> load_notes;          // the reader's notes about the file

    // Installed when the graph is attached to an evaluator.
    std::function<NodeBase*(NodeType)> node_traits;  // implementation object of a type, or null
    std::function<bool()> host_flag;                 // evaluator setting for input hooks; true when unset
    std::function<void(std::int32_t)> on_node_removed;  // told before a node is removed

    // Revision counters; they only grow.
    std::uint64_t graph_revision = 0;   // nodes, pins or connections changed
    std::uint64_t view_revision = 0;    // wiring shown differently, or results published
    std::uint64_t result_revision = 0;  // results published
    std::uint64_t edit_revision = 0;    // a user-visible edit of nodes or connections

    std::int32_t trim_defer_depth = 0;
    std::vector<std::int32_t> deferred_trim_pins;

    // ---- Derived structures, current exactly when their dirty flag is clear ----
    std::unordered_map<std::int32_t, Connection> input_connection_index;  // to_pin -> connection
    std::unordered_set<std::int32_t> connected_source_pins;               // from_pin of every connection
    bool connection_index_dirty = true;
    std::vector<std::int32_t> topological_order;  // nodes on or below a cycle are absent
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> downstream;  // to_node per connection
    bool topology_dirty = true;
    std::unordered_map<std::string, std::vector<std::int32_t>> label_index;  // lower-case id stem -> ids
    bool label_index_dirty = true;

    // ---- Records and lookups (NodeGraph.cpp) ----

    // The node stored under `id`, or null. Valid until the node is removed or a node is inserted.
    Node* find_node(std::int32_t id);
    const Node* find_node(std::int32_t id) const;
    // The graph's own nodes (not those inside subgraphs) by ascending id: the stable order in which
    // graph-wide passes visit them.
    std::vector<std::int32_t> node_ids_in_order() const;
    std::vector<const Node*> nodes_in_id_order() const;
    // Owning node of a pin, or -1.
    std::int32_t node_of_pin(std::int32_t pin_id) const;
    // The pin with that id, searched among the owner's inputs first; `is_input`, when given, is set
    // to the pin's direction. Null for an unknown pin or a vanished owner.
    Pin* find_pin(std::int32_t pin_id, bool* is_input = nullptr);
    const Pin* find_pin(std::int32_t pin_id, bool* is_input = nullptr) const;
    // The document identity; drawn and stored on the first request when none is stored.
    const std::string& document_uuid();
    // The stored document identity; empty when none was drawn or read.
    const std::string& stored_document_uuid() const { return document_uuid_; }
    // Stores a document identity read from a file.
    void set_document_uuid(std::string uuid);
    // Sets the three dirty flags of the derived structures.
    void mark_derived_dirty();

    // ---- Derived indexes and queries (GraphIndexes.cpp) ----
    // Queries rebuild what they read first, so even reads are main-thread work.

    void rebuild_connection_index();
    // The indexed copy of the connection feeding an input pin, or null. Valid until the graph changes.
    const Connection* find_connection_to_input(std::int32_t input_pin_id);
    bool is_output_connected(std::int32_t output_pin_id);
    void rebuild_topological_order();
    // To-nodes of the node's connections in connection order, one per connection.
    std::vector<std::int32_t> downstream_nodes(std::int32_t node_id);
    // Whether `target` can be reached from `from` along connections; true when they are equal.
    bool reaches(std::int32_t from, std::int32_t target);
    void rebuild_label_index();
    // Ids whose lower-case id stem equals the lower-cased name, ascending.
    std::vector<std::int32_t> nodes_with_label(std::string_view name);
    // The output pin of the first non-reroute node upstream of a reroute node.
    std::optional<Pin> resolve_through_reroutes(std::int32_t reroute_node_id);
    // The output pin feeding input `input_index` of a node, seen through reroute nodes.
    std::optional<Pin> source_pin_of_input(std::int32_t node_id, std::int32_t input_index);
    // True when an input gets no value: unconnected, or optional and fed by a reroute chain that
    // ends unconnected.
    bool input_is_missing(const Pin& input);
    // The real inputs reached downstream of a reroute node, in the order they are met.
    std::vector<RerouteConsumer> reroute_consumers(std::int32_t reroute_node_id);
    // The first output pin with a connection, else the first output pin; -1 when there is none.
    std::int32_t primary_output_pin(std::int32_t node_id);

    // ---- Output values and input accessors (GraphValues.cpp) ----
    // Pointers point into the node records and stay valid until the node's outputs change.

    const NodeOutputValue* output_value(std::int32_t node_id, std::int32_t output_pin_id) const;
    const PinOutputState* pin_output_state(std::int32_t node_id, std::int32_t pin_id) const;
    // Like output_value, and also serves a pin reported as produced from the main result.
    const NodeOutputValue* current_output_value(std::int32_t node_id, std::int32_t output_pin_id) const;
    // The value feeding input `input_index`, or null.
    const NodeOutputValue* upstream_output(std::int32_t node_id, std::int32_t input_index);
    // The node feeding input `input_index`, or -1.
    std::int32_t upstream_node(std::int32_t node_id, std::int32_t input_index);
    // The image, batch or texture set feeding an input; empty for another kind of value or none.
    std::shared_ptr<const ImageData> input_image(std::int32_t node_id, std::int32_t input_index);
    std::shared_ptr<const BatchData> input_batch(std::int32_t node_id, std::int32_t input_index);
    std::shared_ptr<const TextureSetData> input_texture_set(std::int32_t node_id, std::int32_t input_index);
    // Whether an output carries a one-channel or a colour image, when that is known.
    ChannelKind output_channel_kind(std::int32_t node_id, std::int32_t output_pin_id) const;
    // TEXTURE_SET for an image, mask or pixels input fed by a texture set; the pin's type otherwise.
    PinType effective_input_type(const Pin& input);
    // The name a panel shows for the frame arriving on an input.
    std::string input_frame_name(std::int32_t node_id, std::int32_t input_index);

    // ---- Connection rules (ConnectionRules.cpp) ----
    // Checks return the sentence shown to the user, empty when the pair is allowed; they change
    // nothing. Codes of validate_connection: 0 allowed, 1 pin not found, 2 wrong direction, 3 input
    // already connected, 4 refused by connection_error, 5 same node, 6 cycle.

    // Whether a source pin type may feed a target pin type, given the target's texture-set policy
    // (anything but refuse), its texture_pin_takes_masks and the input's batch_pin_takes_masks.
    static std::string pin_compatibility_error(PinType source, PinType target, bool policy_takes_sets,
                                               bool texture_pin_takes_masks, bool batch_pin_takes_masks);
    // The full semantic check of one looked-up source/target pair.
    std::string connection_error(std::int32_t source_pin, const Pin& source, std::int32_t target_pin,
                                 const Pin& target, bool check_disabled);
    // Existence and direction, then connection_error without the disabled-pin check.
    std::string check_pin_pair(std::int32_t source_pin, std::int32_t target_pin);
    // Everything a new connection must pass; allow_replace skips the occupied-input check.
    std::string validate_connection(std::int32_t source_pin, std::int32_t target_pin, int* code = nullptr,
                                    bool allow_replace = false);
    // Whether the pin is disabled by its node's current mode.
    bool is_pin_disabled(std::int32_t pin_id);
    // How a wire from (or to) pin `a` would be placed on node `b`; `keep` is a connection that does
    // not count as occupying an input (-1 for none).
    ConnectionPlan plan_connection(std::int32_t a, std::int32_t b, std::int32_t keep);

    // ---- Numbered array inputs (ArrayInputs.cpp) ----

    // The wiring of array input spec `spec_index` (an index into the type's pin
    // specs) of a node; absent unless that spec is an array input.
    std::optional<ArrayInputState> array_input_state(std::int32_t node_id, std::int32_t spec_index);
    // The array input an input pin is an instance of; `position` is the pin's place in wired_pins,
    // -1 for the trailing free instance or when nothing is found.
    std::optional<ArrayInputState> array_input_of_pin(std::int32_t pin_id, std::int32_t* position = nullptr);
    // Hands a reordering of a node's instances to its type's implementation.
    void move_array_input(std::int32_t node_id, const InputPinReorder& move);
    // After a connection landed on the pin: a wire on the highest instance adds the next instance.
    void grow_array_inputs(std::int32_t pin_id);
    // After the pin lost its connection: a freed instance below the highest is removed and the later
    // instances renumbered.
    void trim_array_inputs(std::int32_t pin_id);

    // ---- Node insertion, removal and output pins (NodeInsertion.cpp) ----

    // A new node of the type with its catalogue pins. With a uuid the node keeps it and
    // `suffix_index`; without one a fresh uuid and the next label number are drawn.
    std::int32_t insert_node(NodeType type, std::string label, std::optional<std::string> uuid = std::nullopt,
                             std::int32_t suffix_index = 0);
    std::int32_t add_node(NodeType type, std::string label);
    std::int32_t add_node_with_identity(NodeType type, std::string label, std::string uuid, std::int32_t suffix_index);
    // Stores a complete node under its own id; ignored when the id is taken.
    void insert_node_record(Node node);
    // Removes the node and every connection touching it.
    void remove_node(std::int32_t node_id);
    void set_node_identity(std::int32_t node_id, std::string uuid, std::int32_t suffix_index);
    // The next label number of a stem (the first is 1).
    std::int32_t take_label_number(const std::string& stem);
    void set_label_counters(std::unordered_map<std::string, std::int32_t> counters);
    // The node's two pin lists, for undo of connection edits.
    PinSnapshot capture_connections_of(std::int32_t node_id) const;
    void restore_connections_of(const PinSnapshot& snapshot);
    // Rebuilds a node's outputs to the wanted list, keeping ids of pins that still fit; returns the
    // to_node of every connection removed, kept on a stale pin or restored (may repeat). With `kept`,
    // connected pins whose type is still offered stay at the end and are listed there.
    std::vector<std::int32_t> rebuild_output_pins(std::int32_t node_id, const std::vector<OutputPinSpec>& specs,
                                                  std::vector<std::int32_t>* kept = nullptr);
    // Rebuilds a node's outputs from its type's dynamic output list, when it has one.
    void refresh_dynamic_outputs(std::int32_t node_id, bool frames_are_sets);

    // ---- Connection edits (ConnectionEdits.cpp) ----
    // Refused edits return the sentence shown to the user and leave the graph exactly as it was.

    struct ConnectionMove;
    class TrimDeferral;

    Result<int, std::string> connect(std::int32_t from_pin, std::int32_t to_pin, int* code = nullptr);
    // Restores a connection under its own id, unchecked; ignored when the id exists.
    void insert_connection_record(const Connection& connection);
    void remove_connection(std::int32_t connection_id, bool trim_inputs);
    void end_trim_deferral();
    // Moves a connection's source; returns the connection id.
    Result<int, std::string> reconnect(std::int32_t connection_id, std::int32_t new_from_pin);
    // Moves the targets of several connections as one edit; returns the number of moves.
    Result<int, std::string> reorder_connections(const std::vector<ConnectionMove>& moves);
    // Index of an input pin among its node's inputs; -1 for an unknown, output or SIZE_REF pin.
    std::int32_t input_index_of(std::int32_t pin_id) const;
    // Names of the node's inputs that receive a value, in pin order; views into the node's pins.
    std::vector<std::string_view> fed_input_names(const Node& node);
    // Whether a node fits into connection `c`: a new node of `new_type` or like `template_node`
    // (input and output given as indices), else the existing node (input and output given as pin
    // ids). Works on a scratch copy; the graph is never touched.
    bool can_splice(const Connection& c, std::optional<NodeType> new_type, std::int32_t existing_node_id,
                    std::int32_t input, std::int32_t output, const nlohmann::json& params,
                    const Node* template_node = nullptr);
    bool can_splice_existing(const Connection& c, std::int32_t existing_node_id, std::int32_t input_pin_id,
                             std::int32_t output_pin_id);
    // A light copy: callables, id counter, connections and every node's identity and pins, with
    // params and current output values only for the given ids.
    NodeGraph scratch_copy(const std::unordered_set<std::int32_t>& with_params,
                           const std::unordered_set<std::int32_t>& with_outputs) const;

    // ---- Pin conformance after loading (PinConformance.cpp) ----

    // Fits every node's pins to its type's current pin specs, keeping the ids of pins that
    // still correspond and dropping connections of pins that are gone.
    void conform_pins_to_specs();
    // The same with specs from `provider`; an empty provider, or one that answers null for
    // a type, falls back to the catalogue.
    void conform_pins_with(const PinSpecProvider& provider);

    // ---- Guides, groups, sticky notes and id snapshots (GraphAnnotations.cpp) ----
    // Guide edits answer false and change nothing when refused. Groups and notes do not touch the
    // revisions or dirty flags: they do not affect evaluation.

    // Inserts before `index`, or appends when the index is past the end.
    bool add_guide(const guides::CanvasGuide& guide, std::size_t index);
    // Replaces every field of the stored guide with the same id.
    bool update_guide(const guides::CanvasGuide& guide);
    bool remove_guide(std::uint64_t id);
    bool replace_guides(std::vector<guides::CanvasGuide> replacement);
    // Stores (or overwrites) the record under its id and raises id_counter past it.
    void add_group(NodeGroup group);
    void remove_group(std::int32_t id);
    void add_sticky_note(StickyNote note);
    void remove_sticky_note(std::int32_t id);
    std::unordered_set<std::int32_t> connection_id_set() const;
    WireIndex collect_ids() const;

    // ---- Wire ties (WireTies.cpp, WireTieRepair.cpp) ----

    // The node exists and is a Reroute node.
    bool is_reroute_node(std::int32_t node_id) const;
    // Drops dead wires from the ties and dead portals, here and in every nested graph; returns the
    // number of ties and portals removed.
    std::int64_t prune_wiring();

private:
    std::string document_uuid_;
};

// What reading a document skipped, dropped or repaired.
struct LoadDiagnostics {
    std::int32_t skipped_nodes = 0;
    std::vector<std::string> unknown_type_names;
    std::int32_t dropped_connections = 0;
    std::int32_t aliased_pin_types = 0;
    std::int32_t unknown_pin_types = 0;
    std::int32_t reset_params = 0;
    std::int32_t skipped_records = 0;
};

// A document: its graph and the document-level state a document file carries. Moves leave the
// source with empty strings and lists.
struct GraphDocument {
    NodeGraph graph;
    std::unordered_map<std::int32_t, NodePosition> positions;  // by node id
    float pan_x = 0.0f;
    float pan_y = 0.0f;
    float zoom = 1.0f;
    float ui_scale = 1.0f;
    std::string load_error;  // why a file could not be opened
    std::string app_version;
    std::string original_file_path;
    double total_credits = 0.0;
    double total_usd = 0.0;
    std::uint32_t generation_count = 0;
    bool has_cloud_spending = false;
    LoadDiagnostics diagnostics;
    std::int32_t selected_node_id = -1;

    GraphDocument();
    GraphDocument(const GraphDocument&);
    GraphDocument& operator=(const GraphDocument&);
    GraphDocument(GraphDocument&& other) noexcept;
    GraphDocument& operator=(GraphDocument&& other) noexcept;
    ~GraphDocument();
};

}  // namespace quorlane
