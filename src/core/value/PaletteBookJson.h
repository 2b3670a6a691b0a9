#pragma once

// The "palette_book" object a document stores for its palette book.

#include <nlohmann/json_fwd.hpp>

#include "core/value/PaletteBook.h"

namespace quorlane::swatches {

// The book as written: "schema_version", "next_id", "palettes" (ids, names, groups, swatches and
// provenance), "active_palette_id" when not 0 and "active_builtin_id" when not empty. No checks.
nlohmann::json write_palette_book(const DocumentPaletteBook& book);

}  // namespace quorlane::swatches
