#include "core/value/PaletteBookJson.h"

#include <nlohmann/json.hpp>

namespace quorlane::swatches {
namespace {

using nlohmann::json;

json swatch_json(const DocumentSwatch& swatch) {
    return json{{"id", swatch.id},
                {"name", swatch.name},
                {"r", static_cast<double>(swatch.color.r)},
                {"g", static_cast<double>(swatch.color.g)},
                {"b", static_cast<double>(swatch.color.b)},
                {"a", static_cast<double>(swatch.color.a)}};
}

json group_json(const SwatchGroup& group) {
    json swatches = json::array();
    for (const DocumentSwatch& swatch : group.swatches) swatches.push_back(swatch_json(swatch));
    return json{{"id", group.id}, {"name", group.name}, {"swatches", std::move(swatches)}};
}

json palette_json(const DocumentPalette& palette) {
    json groups = json::array();
    for (const SwatchGroup& group : palette.groups) groups.push_back(group_json(group));
    json out{{"id", palette.id}, {"name", palette.name}, {"groups", std::move(groups)}};
    if (palette.source) {
        const PaletteSource& source = *palette.source;
        out["source"] =
            json{{"source_node_uuid", source.source_node_uuid},     {"source_title", source.source_title},
                 {"output_fingerprint", source.output_fingerprint}, {"source_slot_count", source.source_slot_count},
                 {"imported_at_utc", source.imported_at_utc},       {"locally_modified", source.locally_modified}};
    }
    return out;
}

}  // namespace

json write_palette_book(const DocumentPaletteBook& book) {
    json palettes = json::array();
    for (const DocumentPalette& palette : book.palettes) palettes.push_back(palette_json(palette));
    json out{{"schema_version", book.schema_version}, {"next_id", book.next_id}, {"palettes", std::move(palettes)}};
    if (book.active_palette_id != 0) out["active_palette_id"] = book.active_palette_id;
    if (!book.active_builtin_id.empty()) out["active_builtin_id"] = book.active_builtin_id;
    return out;
}

}  // namespace quorlane::swatches
