#pragma once

// Undoable edits. Every change to a document is a Command that the undo stack executes, undoes
// and executes again for redo. The order of the virtual operations is fixed.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorlane {

class NodeGraph;

// Canvas position of a node.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

class Command;

// Memory held by commands, counting each command once; the total saturates.
struct MemoryTally {
    std::unordered_set<const Command*> visited;
    std::uint64_t total = 0;
};

class Command {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command();
    virtual void execute() = 0;
    virtual void undo() = 0;
    virtual std::string description() const;
    // Read right after execute: false means the command refused and changed nothing.
    virtual bool succeeded() const;
    virtual std::string error_message() const;
    // Identifier of what the command created; -1 when none.
    virtual int result_id() const;
    // Nodes whose evaluation the edit invalidates.
    virtual std::vector<int> affected_nodes() const;
    // Appends the uuids of nodes the command keeps a copy of.
    virtual void collect_kept_keys(std::vector<std::string>& keys) const;
    virtual std::uint64_t memory_bytes() const;
    virtual void accumulate_memory(MemoryTally& tally) const;
    // Ends in-place amendment of the command on top of the undo stack.
    virtual void seal();
    virtual nlohmann::json change_record() const;
    virtual std::map<int, Vec2> positions_before() const;
    virtual std::map<int, Vec2> positions_after() const;
    virtual bool animates_layout() const;
    virtual std::set<int> animated_nodes_before() const;
    virtual std::set<int> animated_nodes_after() const;
    // Takes a new final position for one node while the command is on top; true when applied.
    virtual bool amend_position(int node_id, Vec2 position);

    std::string origin = "user";  // who issued the command
};

// Base of the commands that create one entity: the first execute creates it, undo captures and
// removes it, and redo restores the captured copy.
class CreateEntityCommand : public Command {
public:
    void execute() override;
    void undo() override;

protected:
    virtual void create_entity() = 0;
    // Copies the live entity into the command; false when it no longer exists.
    virtual bool capture_entity() = 0;
    virtual void restore_entity() = 0;
    virtual void remove_entity() = 0;

    bool has_snapshot = false;
};

// One undo step made of several commands; a refusing child rolls back the ones before it.
class CompoundCommand : public Command {
public:
    ~CompoundCommand() override;
    void execute() override;
    void undo() override;
    std::string description() const override;
    bool succeeded() const override;
    std::string error_message() const override;
    std::vector<int> affected_nodes() const override;
    void collect_kept_keys(std::vector<std::string>& keys) const override;
    std::uint64_t memory_bytes() const override;
    void accumulate_memory(MemoryTally& tally) const override;
    void seal() override;
    std::map<int, Vec2> positions_before() const override;
    std::map<int, Vec2> positions_after() const override;
    bool animates_layout() const override;
    std::set<int> animated_nodes_before() const override;
    std::set<int> animated_nodes_after() const override;
    bool amend_position(int node_id, Vec2 position) override;

    std::vector<std::unique_ptr<Command>> children;
    std::string description_text;
    int failed_index = -1;
    std::string error_text;
    NodeGraph* graph = nullptr;  // when set, execution runs inside one graph edit batch
    bool animate_layout = false;
};

// Wraps a command whose refusal must not fail the compound that holds it.
class BestEffortCommand : public Command {
public:
    explicit BestEffortCommand(std::unique_ptr<Command> inner_command);
    ~BestEffortCommand() override;
    void execute() override;
    void undo() override;
    std::string description() const override;
    int result_id() const override;
    std::vector<int> affected_nodes() const override;
    void collect_kept_keys(std::vector<std::string>& keys) const override;
    std::uint64_t memory_bytes() const override;
    void accumulate_memory(MemoryTally& tally) const override;
    void seal() override;

    std::unique_ptr<Command> inner;
    bool applied = false;
};

std::unique_ptr<CompoundCommand> make_compound_command(NodeGraph* graph);

// The text between two double quotes.
std::string quoted(const std::string& text);
// The verb alone when text is empty, else verb, a space and text.
std::string join_label(const std::string& verb, const std::string& text);

}  // namespace quorlane
