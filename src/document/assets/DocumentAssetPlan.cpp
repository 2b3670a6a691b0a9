#include "document/assets/DocumentAssetPlan.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "core/base/FolderImport.h"
#include "core/base/ModelCompanions.h"
#include "core/base/TextConvert.h"
#include "core/catalog/NodeTypeCatalogue.h"
#include "core/graph/NodeGraph.h"
#include "core/params/PathParams.h"
#include "core/tokens/SafeFileNames.h"

namespace quorlane::document_asset {
namespace {

namespace fs = std::filesystem;
using folder_import::RelativeFileEntry;
using Listing = std::vector<RelativeFileEntry>;
using Lister = std::function<const Listing&(const fs::path&)>;

constexpr std::string_view kActiveCacheKey = "_active_cache";

// One row a node's parameters are read through.
struct PlanRow {
    std::string_view key;
    ParamStringRole kind = ParamStringRole::FILE_OPEN;
    std::int32_t role = 0;
    AssetOrigin origin = AssetOrigin::param;
};

std::vector<PlanRow> plan_rows_of(NodeType type) {
    std::vector<PlanRow> rows;
    for (const PathParam& param : path_params_of_type(type))
        rows.push_back({param.key, param.role, param.is_folder ? kFolderPathRole : 0, AssetOrigin::param});
    rows.push_back({kActiveCacheKey, ParamStringRole::FILE_OPEN, 0, AssetOrigin::active_cache});
    return rows;
}

const std::string* non_empty_text(const Node& node, std::string_view key) {
    const auto it = node.params.find(key);
    if (it == node.params.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return nullptr;
    return &it->get_ref<const std::string&>();
}

std::string slash_text(const fs::path& path) {
    std::string text = to_utf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

fs::path canonical_folder(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    if (error || canonical.empty()) return path.lexically_normal();
    return canonical;
}

bool expands(std::uint8_t mode, PathStatus status) {
    return mode == kExpandAlways || (mode == kExpandInDataFolder && status == PathStatus::in_data_folder);
}

std::string node_stem(const Node& node) {
    return node_id_stem(node.type, node.suffix_index);
}

bool has_input_folder_row(NodeType type) {
    for (const PathParam& param : path_params_of_type(type)) {
        if (param.is_folder && is_input_path_param(type, param.key, param.role)) return true;
    }
    return false;
}

struct AssignedFolder {
    fs::path canonical;
    fs::path referenced;
    std::string name;
};

class PlanBuilder {
public:
    PlanBuilder(const fs::path& document, const VariableStore* variables, const PlanOptions& options,
                const PlanControl& control)
        : document_(document),
          variables_(variables),
          options_(options),
          control_(control),
          data_root_(document_data_root_for(document)) {}

    DocumentAssetPlan build(const NodeGraph& graph) {
        std::vector<const Node*> nodes;
        std::vector<std::int32_t> ids = graph.node_ids_in_order();
        std::sort(ids.begin(), ids.end());
        for (std::int32_t id : ids) {
            if (const Node* node = graph.find_node(id)) nodes.push_back(node);
        }
        const auto total = static_cast<std::uint32_t>(nodes.size());
        for (const Node* node : nodes) node_folder_names_.insert(ascii_lower(node_stem(*node)));
        report(0, total);

        for (const Node* node : nodes) {
            if (cancel_raised()) return cancelled();
            register_outside_folders(*node);
        }
        for (std::uint32_t i = 0; i < total; ++i) {
            if (cancel_raised()) return cancelled();
            report(i, total);
            add_node(*nodes[i]);
        }
        if (cancel_raised()) return cancelled();
        report(total, total);
        return std::move(plan_);
    }

private:
    bool cancel_raised() const { return control_.cancel && control_.cancel->load(); }

    DocumentAssetPlan cancelled() {
        plan_.cancelled = true;
        return std::move(plan_);
    }

    void report(std::uint32_t done, std::uint32_t total) const {
        if (control_.on_progress) control_.on_progress(PlanProgress{done, total});
    }

    PathClassification classify(const std::string& text, std::int32_t role) const {
        return classify_path_value(text, document_, document_, role, variables_);
    }

    void register_outside_folders(const Node& node) {
        const ImportFilterSpec spec = read_import_filter_spec(node);
        for (const PathParam& param : path_params_of_type(node.type)) {
            if (!param.is_folder) continue;
            const std::string* text = non_empty_text(node, param.key);
            if (!text) continue;
            const PathClassification found = classify(*text, kFolderPathRole);
            if (found.status != PathStatus::in_data_folder && !found.resolved_path.empty())
                registered_[canonical_folder(found.resolved_path)].insert(spec);
        }
    }

    const Listing& list(const fs::path& folder, const ImportFilterSpec& spec) {
        auto [it, added] = listings_.try_emplace({folder, spec});
        if (added)
            it->second = folder_import::collect_relative_files(folder, folder_import::FileFilter::parse(spec.filter),
                                                               spec.recursive);
        return it->second;
    }

    void add_node(const Node& node) {
        const ImportFilterSpec spec = read_import_filter_spec(node);
        const Lister node_lister = [this, &spec](const fs::path& folder) -> const Listing& {
            return list(folder, spec);
        };
        const std::size_t first = plan_.entries.size();
        for (const PlanRow& row : plan_rows_of(node.type)) {
            const std::string* text = non_empty_text(node, row.key);
            if (text) plan_.entries.push_back(param_entry(node, row, *text, node_lister));
        }
        const std::size_t end = plan_.entries.size();
        for (std::size_t index = first; index < end; ++index) expand(index, node_lister);
        if (options_.include_node_data && !data_root_.empty() && !has_input_folder_row(node.type)) add_node_data(node);
    }

    AssetEntry param_entry(const Node& node, const PlanRow& row, const std::string& text, const Lister& lister) {
        AssetEntry entry;
        entry.node_id = node.id;
        entry.node_type = node.type;
        entry.param_key = std::string(row.key);
        entry.origin = row.origin;
        entry.kind = row.kind;
        entry.role = row.role;
        entry.value_text = text;
        const PathClassification found = classify(text, row.role);
        entry.status = found.status;
        entry.resolved_path = found.resolved_path;
        entry.resolved_path_alt = found.resolved_path_alt;
        entry.exists = found.exists;
        entry.exists_alt = found.exists_alt;
        entry.absolute_path = entry.resolved_path;
        if (document_.empty() && !entry.absolute_path.empty()) adopt_unsaved_data_root(entry);
        entry.found = entry.exists;
        entry.is_input = row.origin == AssetOrigin::active_cache || is_input_path_param(node.type, row.key, row.kind);

        if (entry.role == kFolderPathRole && entry.status != PathStatus::in_data_folder) {
            const bool list_contents = options_.folder_contents == kExpandAlways && entry.is_input && entry.found &&
                                       !entry.absolute_path.empty();
            entry.relative_path = destination_folder_name(node, entry.absolute_path, list_contents ? &lister : nullptr);
        } else {
            entry.relative_path = relative_in_data_root(entry.absolute_path);
        }
        return entry;
    }

    // An unsaved document's relative paths are looked up in the shared data root.
    void adopt_unsaved_data_root(AssetEntry& entry) const {
        if (entry.status == PathStatus::absolute_outside && folder_contains_path(data_root_, entry.absolute_path)) {
            entry.status = PathStatus::in_data_folder;
            return;
        }
        if (entry.absolute_path.is_absolute()) return;
        fs::path joined = data_root_ / entry.absolute_path;
        if (!path_exists_for_role(joined, entry.role)) return;
        entry.status = PathStatus::in_data_folder;
        entry.resolved_path = joined;
        entry.resolved_path_alt = joined;
        entry.absolute_path = std::move(joined);
        entry.exists = true;
        entry.exists_alt = true;
    }

    std::string relative_in_data_root(const fs::path& path) const {
        if (path.empty()) return {};
        if (!data_root_.empty() && folder_contains_path(data_root_, path)) {
            std::string relative =
                slash_text(path.lexically_normal().lexically_relative(data_root_.lexically_normal()));
            if (!relative.empty() && relative != ".") return relative;
        }
        return to_utf8(path.filename());
    }

    void expand(std::size_t index, const Lister& lister) {
        const AssetEntry& entry = plan_.entries[index];
        if (!entry.is_input || !entry.found) return;
        if (entry.role == 0) {
            const std::string extension = ascii_lower(to_utf8(entry.absolute_path.extension()));
            if ((extension == ".obj" || extension == ".gltf") && expands(options_.companions, entry.status))
                add_companions(index, extension == ".gltf");
        } else if (entry.role == kFolderPathRole && expands(options_.folder_contents, entry.status)) {
            add_folder_members(index, lister);
        }
    }

    AssetEntry found_file_entry(const AssetEntry& owner, AssetOrigin origin, const fs::path& path) const {
        AssetEntry entry;
        entry.node_id = owner.node_id;
        entry.node_type = owner.node_type;
        entry.origin = origin;
        entry.kind = ParamStringRole::FILE_OPEN;
        entry.role = 0;
        if (!path.empty()) {
            entry.status = !data_root_.empty() && folder_contains_path(data_root_, path) ? PathStatus::in_data_folder
                                                                                         : PathStatus::absolute_outside;
        }
        entry.resolved_path = path.lexically_normal();
        entry.resolved_path_alt = entry.resolved_path;
        std::error_code error;
        entry.exists = !path.empty() && fs::exists(path, error) && !error;
        entry.exists_alt = entry.exists;
        entry.absolute_path = path;
        entry.found = entry.exists;
        entry.is_input = true;
        return entry;
    }

    void add_companions(std::size_t model_index, bool gltf) {
        const fs::path model = plan_.entries[model_index].absolute_path;
        std::vector<std::string> references;
        for (const mesh::ModelCompanionFile& file : mesh::gltf_buffer_files(model)) {
            if (!file.outside) references.push_back(file.path);
        }
        if (gltf) {
            for (std::string& image : mesh::gltf_referenced_files(model)) {
                if (std::find(references.begin(), references.end(), image) == references.end())
                    references.push_back(std::move(image));
            }
        }
        const fs::path folder = model.parent_path();
        const fs::path relative_folder = utf8_to_wide(plan_.entries[model_index].relative_path).parent_path();
        for (const std::string& reference : references) {
            const fs::path path = utf8_to_wide(reference);
            AssetEntry entry = found_file_entry(plan_.entries[model_index], AssetOrigin::companion, folder / path);
            entry.relative_path = slash_text((relative_folder / path).lexically_normal());
            entry.parent_index = static_cast<std::int32_t>(model_index);
            plan_.entries.push_back(std::move(entry));
        }
    }

    void add_folder_members(std::size_t folder_index, const Lister& lister) {
        const fs::path folder = plan_.entries[folder_index].absolute_path;
        for (const RelativeFileEntry& file : lister(folder)) {
            AssetEntry entry = found_file_entry(plan_.entries[folder_index], AssetOrigin::folder_member, file.path);
            entry.relative_path = plan_.entries[folder_index].relative_path + "/" + file.relative;
            entry.parent_index = static_cast<std::int32_t>(folder_index);
            plan_.entries.push_back(std::move(entry));
        }
    }

    void add_node_data_file(const Node& node, const fs::path& path) {
        AssetEntry owner;
        owner.node_id = node.id;
        owner.node_type = node.type;
        AssetEntry entry = found_file_entry(owner, AssetOrigin::node_data, path);
        entry.relative_path = relative_in_data_root(path);
        plan_.entries.push_back(std::move(entry));
    }

    void add_node_data(const Node& node) {
        const fs::path node_folder = data_root_ / node_stem(node);
        std::error_code error;
        if (fs::is_directory(node_folder, error)) {
            fs::recursive_directory_iterator it(node_folder, error);
            for (const fs::recursive_directory_iterator end{}; !error && it != end;) {
                std::error_code kind_error;
                if (it->is_regular_file(kind_error)) add_node_data_file(node, it->path());
                it.increment(error);
                if (error) throw fs::filesystem_error("recursive_directory_iterator::operator++", node_folder, error);
            }
        }
        if (node.uuid.empty()) return;
        const std::string prefix = node.uuid + "_";
        error.clear();
        fs::directory_iterator it(data_root_, fs::directory_options::skip_permission_denied, error);
        for (const fs::directory_iterator end{}; !error && it != end;) {
            std::error_code kind_error;
            if (it->is_regular_file(kind_error) && !kind_error && it->path().extension() == ".png" &&
                to_utf8(it->path().stem()).starts_with(prefix))
                add_node_data_file(node, it->path());
            it.increment(error);
            if (error) throw fs::filesystem_error("directory_iterator::operator++", data_root_, error);
        }
    }

    // The folder name inside the data root that an outside input folder is copied to: the same
    // name for the same folder, a numbered one when the name is taken by another folder or a node.
    std::string destination_folder_name(const Node& node, const fs::path& folder, const Lister* lister) {
        const fs::path canonical = canonical_folder(folder);
        for (const AssignedFolder& assigned : assigned_folders_) {
            std::error_code error;
            if (assigned.canonical == canonical || (fs::equivalent(assigned.referenced, folder, error) && !error))
                return assigned.name;
        }
        const std::string stem = node_stem(node);
        std::string base = to_utf8(canonical.filename());
        if (base.empty()) base = to_utf8(folder.filename());
        const bool base_is_stem = base.empty();
        base = base_is_stem ? stem : sanitize_file_name(base);

        std::string name = base;
        for (std::uint64_t n = 2; refused(name, stem, base_is_stem, canonical, lister); ++n)
            name = base + "_" + std::to_string(n);
        assigned_names_.insert(ascii_lower(name));
        assigned_folders_.push_back({canonical, folder, name});
        return name;
    }

    bool refused(const std::string& candidate, const std::string& stem, bool base_is_stem, const fs::path& canonical,
                 const Lister* lister) {
        const std::string lower = ascii_lower(candidate);
        if (assigned_names_.contains(lower)) return true;
        const bool own_stem = base_is_stem && ascii_equal_ignoring_case(candidate, stem);
        if (!own_stem && node_folder_names_.contains(lower)) return true;
        if (data_root_.empty()) return false;
        const fs::path existing = data_root_ / utf8_to_wide(candidate);
        std::error_code error;
        const fs::file_status status = fs::status(existing, error);
        if (error || !fs::exists(status)) return false;
        return !fs::is_directory(status) || !holds_same_files(existing, canonical, lister);
    }

    bool holds_same_files(const fs::path& existing, const fs::path& canonical, const Lister* lister) {
        const auto registered = registered_.find(canonical);
        if (registered != registered_.end()) {
            bool matched = false;
            for (const ImportFilterSpec& spec : registered->second) {
                const Listing& source = list(canonical, spec);
                if (source.empty()) continue;
                if (!listings_match(source, list(existing, spec), existing)) return false;
                matched = true;
            }
            return matched;
        }
        if (!lister) return false;
        const Listing source = (*lister)(canonical);
        return !source.empty() && listings_match(source, (*lister)(existing), existing);
    }

    bool listings_match(const Listing& source, const Listing& existing, const fs::path& existing_folder) const {
        if (source.size() != existing.size()) return false;
        std::vector<std::pair<fs::path, fs::path>> pairs;
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (source[i].relative != existing[i].relative) return false;
            fs::path other = existing_folder / utf8_to_wide(existing[i].relative);
            std::error_code error;
            const std::uintmax_t size = fs::file_size(source[i].path, error);
            if (error) return false;
            const std::uintmax_t other_size = fs::file_size(other, error);
            if (error || size != other_size) return false;
            total += size;
            pairs.emplace_back(source[i].path, std::move(other));
        }
        if (control_.compare_limit_bytes != 0 && total > control_.compare_limit_bytes) return false;
        for (const auto& [a, b] : pairs) {
            if (cancel_raised() || !files_identical(a, b)) return false;
        }
        return true;
    }

    const fs::path document_;
    const VariableStore* variables_;
    const PlanOptions options_;
    const PlanControl& control_;
    const fs::path data_root_;
    DocumentAssetPlan plan_;
    std::map<fs::path, std::set<ImportFilterSpec>> registered_;
    std::map<std::pair<fs::path, ImportFilterSpec>, Listing> listings_;
    std::set<std::string> node_folder_names_;
    std::set<std::string> assigned_names_;
    std::vector<AssignedFolder> assigned_folders_;
};

}  // namespace

ImportFilterSpec read_import_filter_spec(const Node& node) {
    ImportFilterSpec spec{std::string(kDefaultImportFilter), false};
    if (const auto filter = node.params.find("filter"); filter != node.params.end() && filter->is_string())
        spec.filter = filter->get<std::string>();
    if (const auto recursive = node.params.find("recursive"); recursive != node.params.end() && recursive->is_boolean())
        spec.recursive = recursive->get<bool>();
    return spec;
}

DocumentAssetPlan build_document_asset_plan(const NodeGraph& graph, const fs::path& document,
                                            const VariableStore* variables, const PlanOptions& options,
                                            const PlanControl& control) {
    return PlanBuilder(document, variables, options, control).build(graph);
}

}  // namespace quorlane::document_asset
