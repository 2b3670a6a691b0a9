#include "ui/commands/ApplyAppendStateCommand.h"

namespace quorlane::append_document {

ApplyAppendStateCommand::ApplyAppendStateCommand(NodeGraph& graph, VariableStore& store, AppendStateChanges changes)
    : graph_(graph), store_(store), changes_(std::move(changes)) {}

void ApplyAppendStateCommand::execute() {
    snapshot_ = apply_append_state(graph_, store_, changes_);
    applied_ = true;
}

void ApplyAppendStateCommand::undo() {
    if (!applied_) return;
    restore_append_state(graph_, store_, snapshot_);
    applied_ = false;
}

std::string ApplyAppendStateCommand::description() const { return "Append Document Settings"; }

}  // namespace quorlane::append_document
