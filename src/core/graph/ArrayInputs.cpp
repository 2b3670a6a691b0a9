// Numbered array inputs: instance names, the wiring of an array input, and the growth and trimming
// of instances as wires land and leave.

#include "core/graph/ArrayInputs.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "core/value/BatchData.h"
#include "core/graph/ConnectionRules.h"
#include "core/graph/GraphValues.h"
#include "core/image/ImageData.h"
#include "core/node/NodeBase.h"
#include "core/graph/NodeGraph.h"
#include "core/catalog/NodeTypeCatalogue.h"

namespace quorlane {
namespace {

std::span<const PinSpec> specs_of(NodeType type) {
    const NodeTypeDescriptor* descriptor = node_type_descriptor(type);
    return descriptor == nullptr ? std::span<const PinSpec>{} : descriptor->pin_list();
}

// The array spec an instance belongs to: the first one of the pin's direction, in
// catalogue order, whose name the pin parses with.
struct Membership {
    std::int32_t spec_index = -1;
    std::int32_t number = 0;
};

std::optional<Membership> membership(std::span<const PinSpec> specs, std::string_view pin_name, bool is_input) {
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const PinSpec& spec = specs[i];
        if (!spec.is_array || spec.is_input != is_input) continue;
        if (const std::optional<std::int32_t> number = parse_numbered_pin_name(pin_name, spec.name)) {
            return Membership{static_cast<std::int32_t>(i), *number};
        }
    }
    return std::nullopt;
}

struct Instance {
    std::int32_t number = 0;
    std::int32_t pin_id = -1;
    std::size_t position = 0;  // place in the node's pin list
};

// The instances of spec `spec_index` among a pin list, in list order.
std::vector<Instance> instances_of(std::span<const PinSpec> specs, const std::vector<Pin>& pins, bool is_input,
                                   std::int32_t spec_index) {
    std::vector<Instance> found;
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const std::optional<Membership> member = membership(specs, pins[i].name, is_input);
        if (member && member->spec_index == spec_index) found.push_back(Instance{member->number, pins[i].id, i});
    }
    return found;
}

// The node of a pin of a known node type, with its prototype (null when the type has none).
struct ArrayPinSite {
    Node* node = nullptr;
    NodeBase* prototype = nullptr;
    std::string pin_name;
    bool is_input = false;
};

std::optional<ArrayPinSite> array_pin_site(NodeGraph& graph, std::int32_t pin_id) {
    ArrayPinSite site;
    const Pin* pin = graph.find_pin(pin_id, &site.is_input);
    if (pin == nullptr) return std::nullopt;
    site.node = graph.find_node(graph.node_of_pin(pin_id));
    if (node_type_descriptor(site.node->type) == nullptr) return std::nullopt;
    site.pin_name = pin->name;
    site.prototype = node_prototype(graph, site.node->type);
    return site;
}

std::int32_t highest_number(const std::vector<Instance>& instances) {
    std::int32_t highest = 0;
    for (const Instance& instance : instances) highest = std::max(highest, instance.number);
    return highest;
}

const Pin* find_in(const std::vector<Pin>& pins, std::int32_t pin_id) {
    const auto it = std::find_if(pins.begin(), pins.end(), [&](const Pin& pin) { return pin.id == pin_id; });
    return it == pins.end() ? nullptr : &*it;
}

bool positive(const ImageData* image) {
    return image != nullptr && image->width > 0 && image->height > 0;
}

// The size of what arrives from a source value: an image's size, a batch's first frame image size,
// else the representative image of a texture set or a batch of sets.
std::pair<std::int32_t, std::int32_t> arriving_size(const NodeOutputValue* value) {
    if (value == nullptr) return {0, 0};
    if (const ImageArtifact* artifact = output_image_artifact(value)) {
        if (positive(artifact->image.get())) return {artifact->image->width, artifact->image->height};
        return {0, 0};
    }
    const auto* batch = std::get_if<std::shared_ptr<BatchData>>(value);
    if (batch != nullptr && *batch && !(*batch)->frames.empty()) {
        const ImageData* first = (*batch)->frames.front().artifact.image.get();
        if (positive(first)) return {first->width, first->height};
    }
    const bool set_batch = batch != nullptr && *batch && (*batch)->texture_sets;
    if (output_texture_set_value(value) != nullptr || set_batch) {
        const ImageData* image = representative_image(value);
        if (image != nullptr && image->width >= 1 && image->height >= 1) return {image->width, image->height};
    }
    return {0, 0};
}

}  // namespace

std::string numbered_pin_name(std::string_view prefix, std::int32_t number) {
    std::string name(prefix);
    name += '_';
    name += std::to_string(number);
    return name;
}

std::optional<std::int32_t> parse_numbered_pin_name(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() + 1 || !name.starts_with(prefix) || name[prefix.size()] != '_') {
        return std::nullopt;
    }
    std::int32_t number = 0;
    for (const char c : name.substr(prefix.size() + 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
        if (number > kMaxNumberedInstance) return std::nullopt;
    }
    if (number < 1) return std::nullopt;
    return number;
}

std::int32_t numbered_spec_index(NodeType type, std::string_view name) {
    const std::span<const PinSpec> specs = specs_of(type);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].is_array && specs[i].is_input && name == specs[i].name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::optional<ArrayInputState> NodeGraph::array_input_state(std::int32_t node_id, std::int32_t spec_index) {
    const Node* node = find_node(node_id);
    if (node == nullptr) return std::nullopt;
    const std::span<const PinSpec> specs = specs_of(node->type);
    if (spec_index < 0 || static_cast<std::size_t>(spec_index) >= specs.size()) return std::nullopt;
    const PinSpec& spec = specs[static_cast<std::size_t>(spec_index)];
    if (!spec.is_array || !spec.is_input) return std::nullopt;

    std::vector<Instance> instances = instances_of(specs, node->input_pins, true, spec_index);
    std::sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) {
        return a.number != b.number ? a.number < b.number : a.pin_id < b.pin_id;
    });

    ArrayInputState state;
    state.node_id = node_id;
    state.spec_index = spec_index;
    state.spec_name = spec.name;
    state.spec_type = spec.type;
    state.array_min = spec.array_min;
    state.array_max = spec.array_max;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        if (const Connection* connection = find_connection_to_input(instances[i].pin_id)) {
            state.wired_pins.push_back(instances[i].pin_id);
            state.connection_ids.push_back(connection->id);
        } else if (i + 1 == instances.size()) {
            state.trailing_free_pin = instances[i].pin_id;
        }
    }
    return state;
}

std::optional<ArrayInputState> NodeGraph::array_input_of_pin(std::int32_t pin_id, std::int32_t* position) {
    if (position != nullptr) *position = -1;
    bool is_input = false;
    if (find_pin(pin_id, &is_input) == nullptr || !is_input) return std::nullopt;
    const Node* node = find_node(node_of_pin(pin_id));
    const std::span<const PinSpec> specs = specs_of(node->type);
    const std::int32_t node_id = node->id;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (!specs[i].is_array || !specs[i].is_input) continue;
        std::optional<ArrayInputState> state = array_input_state(node_id, static_cast<std::int32_t>(i));
        if (!state) continue;
        const auto wired = std::find(state->wired_pins.begin(), state->wired_pins.end(), pin_id);
        if (wired != state->wired_pins.end()) {
            if (position != nullptr) *position = static_cast<std::int32_t>(wired - state->wired_pins.begin());
            return state;
        }
        if (state->trailing_free_pin == pin_id) return state;
    }
    return std::nullopt;
}

void NodeGraph::move_array_input(std::int32_t node_id, const InputPinReorder& move) {
    Node* node = find_node(node_id);
    if (node == nullptr) return;
    if (NodeBase* prototype = node_prototype(*this, node->type)) prototype->on_input_pins_reordered(move, node->params);
}

void NodeGraph::grow_array_inputs(std::int32_t pin_id) {
    const std::optional<ArrayPinSite> site = array_pin_site(*this, pin_id);
    if (!site) return;
    const auto& [node, prototype, pin_name, is_input] = *site;

    if (is_input && prototype != nullptr) {
        InputContext context;
        context.connected = true;
        context.host_flag = host_flag ? host_flag() : true;
        std::string source_pin_name;
        if (const Connection* connection = find_connection_to_input(pin_id)) {
            const Connection wire = *connection;
            if (const Node* source = find_node(wire.from_node)) {
                context.source_type = source->type;
                if (const Pin* source_pin = find_in(source->output_pins, wire.from_pin))
                    source_pin_name = source_pin->name;
            }
            context.value = output_value(wire.from_node, wire.from_pin);
            const auto [width, height] = arriving_size(current_output_value(wire.from_node, wire.from_pin));
            context.width = width;
            context.height = height;
        }
        context.source_pin = source_pin_name;
        prototype->on_input_connected(pin_name, node->params, context);
    }

    const std::span<const PinSpec> specs = specs_of(node->type);
    const std::optional<Membership> member = membership(specs, pin_name, is_input);
    if (!member) return;
    const PinSpec& spec = specs[static_cast<std::size_t>(member->spec_index)];
    std::vector<Pin>& pins = is_input ? node->input_pins : node->output_pins;
    const std::vector<Instance> instances = instances_of(specs, pins, is_input, member->spec_index);
    const std::int32_t highest = highest_number(instances);
    if (member->number != highest) return;
    if (spec.array_max > 0 && static_cast<std::int32_t>(instances.size()) >= spec.array_max) return;

    Pin added;
    added.id = id_counter++;
    added.name = numbered_pin_name(spec.name, highest + 1);
    added.type = spec.type;
    added.required = spec.required;
    added.channel_index = spec.channel_index;
    pin_to_node[added.id] = node->id;
    pins.insert(pins.begin() + static_cast<std::ptrdiff_t>(instances.back().position + 1), std::move(added));
    ++graph_revision;
    ++view_revision;
    if (prototype != nullptr) prototype->on_input_pin_inserted(member->number, node->params);
}

void NodeGraph::trim_array_inputs(std::int32_t pin_id) {
    const std::optional<ArrayPinSite> site = array_pin_site(*this, pin_id);
    if (!site) return;
    const auto& [node, prototype, pin_name, is_input] = *site;

    if (is_input && prototype != nullptr) {
        InputContext context;
        context.connected = false;
        context.host_flag = host_flag ? host_flag() : true;
        prototype->on_input_connected(pin_name, node->params, context);
    }

    const std::span<const PinSpec> specs = specs_of(node->type);
    const std::optional<Membership> member = membership(specs, pin_name, is_input);
    if (!member) return;
    std::vector<Pin>& pins = is_input ? node->input_pins : node->output_pins;
    const std::int32_t highest = highest_number(instances_of(specs, pins, is_input, member->spec_index));
    if (member->number >= highest) return;

    if (prototype != nullptr) prototype->on_input_pin_removed(member->number, node->params);
    const auto it = std::find_if(pins.begin(), pins.end(), [&](const Pin& p) { return p.id == pin_id; });
    if (it == pins.end()) return;
    const std::size_t old_place = static_cast<std::size_t>(it - pins.begin());
    pins.erase(it);
    pin_to_node.erase(pin_id);
    node->pin_outputs.erase(pin_id);
    node->pin_output_states.erase(pin_id);
    node->previous_pin_outputs.erase(pin_id);
    node->previous_pin_output_states.erase(pin_id);

    const PinSpec& spec = specs[static_cast<std::size_t>(member->spec_index)];
    std::int32_t number = member->number;
    for (std::size_t i = old_place; i < pins.size(); ++i) {
        const std::optional<Membership> later = membership(specs, pins[i].name, is_input);
        if (!later || later->spec_index != member->spec_index) continue;
        pins[i].name = numbered_pin_name(spec.name, number++);
    }
    ++graph_revision;
    ++view_revision;
}

}  // namespace quorlane
