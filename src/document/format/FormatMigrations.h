#pragma once

// Bringing documents of older format versions forward. Before any node is read, the migration
// chain runs over a copy of the document JSON: one registry row per version step, a few of them with
// a document-level migrator. While each node is read, the per-node upgrades follow: the node type's
// own parameter upgrade (migrate_node_params), the canonical gray levels
// (gray_levels::convert_to_canonical) and the colour lift (migrate_colors_to_float, ColorLift.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/catalog/NodeType.h"

namespace quorlane::graph_io {

// Changes a document JSON in place; may throw std::exception.
using FormatMigrator = void (*)(nlohmann::json& document);

// One version step: from `from_version` to from_version + 1. The name and description only
// document the step.
struct FormatMigration {
    std::int32_t from_version = 0;
    bool has_migrator = false;
    std::string_view name;
    std::string_view description;
    FormatMigrator migrator = nullptr;
};

// The 22 steps from version 1 to the current version, in ascending order.
std::span<const FormatMigration> format_migration_registry();

// Runs, in order, the migrator of every row of `registry` whose from-version is at least
// `file_version`. Returns an empty text on success, or "File format migration failed (v" + the
// file's version + " -> v" + the current version + "): " + the exception's text when a migrator
// throws, which ends the chain at once.
std::string run_format_migrations(nlohmann::json& document, std::int32_t file_version,
                                  std::span<const FormatMigration> registry);
// The same over format_migration_registry().
std::string run_format_migrations(nlohmann::json& document, std::int32_t file_version);

// The step from version 5: in a node entry's "params" object, the first three numbers of the
// "brush_color" array and of the "color" array of every object in "strokes" go from display sRGB
// to scene-linear, in single precision. Running it twice converts the values twice.
void convert_brush_colors_to_linear(nlohmann::json& node_entry);

// The types whose parameter upgrade runs on every load, whatever the file's version.
bool migrates_params_on_every_load(NodeType type);

// The node type's own upgrade of parameters stored by `file_version` (for a subgraph body, the
// root document's): when the version is older than the current one or the type upgrades on every
// load, a fresh node object made through create_node_hook replaces `params` with its upgrade.
// Returns whether it ran; it does not run without the hook or a node object.
bool migrate_node_params(NodeType type, nlohmann::json& params, std::int32_t file_version);

}  // namespace quorlane::graph_io
