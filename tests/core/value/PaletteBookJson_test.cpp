#include "core/value/PaletteBookJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorlane::swatches {
namespace {

using nlohmann::json;

TEST(PaletteBookJson, BookIsWrittenWithEveryPaletteGroupSwatchAndSource) {
    DocumentPaletteBook book;
    book.next_id = 9;
    book.active_palette_id = 1;
    book.active_builtin_id = "pico8";
    DocumentPalette first{1, "Warm", {}, PaletteSource{"ab12cd34", "Palette 2", 77, 16, 1700000000, true}};
    first.groups.push_back(SwatchGroup{2, "Reds", {DocumentSwatch{3, "Brick", SwatchColor{0.1f, 1.0f, -0.5f, 0.25f}}}});
    book.palettes.push_back(first);
    book.palettes.push_back(DocumentPalette{4, "Empty", {}, std::nullopt});

    const json out = write_palette_book(book);
    const json expected = json::parse(R"({
        "schema_version": 1, "next_id": 9, "active_palette_id": 1, "active_builtin_id": "pico8",
        "palettes": [
          {"id": 1, "name": "Warm",
           "groups": [{"id": 2, "name": "Reds",
                       "swatches": [{"id": 3, "name": "Brick", "r": 0.10000000149011612, "g": 1.0, "b": -0.5, "a": 0.25}]}],
           "source": {"source_node_uuid": "ab12cd34", "source_title": "Palette 2", "output_fingerprint": 77,
                      "source_slot_count": 16, "imported_at_utc": 1700000000, "locally_modified": true}},
          {"id": 4, "name": "Empty", "groups": []}
        ]})");
    EXPECT_EQ(out, expected);
    // Components are the single-precision values widened, printed in the shortest form.
    EXPECT_EQ(out["palettes"][0]["groups"][0]["swatches"][0].dump(),
              R"({"a":0.25,"b":-0.5,"g":1.0,"id":3,"name":"Brick","r":0.10000000149011612})");
}

TEST(PaletteBookJson, UnsetActivePaletteAndBuiltinAreLeftOut) {
    DocumentPaletteBook book;
    book.palettes.push_back(DocumentPalette{1, "P", {}, std::nullopt});
    const json out = write_palette_book(book);
    EXPECT_FALSE(out.contains("active_palette_id"));
    EXPECT_FALSE(out.contains("active_builtin_id"));
    EXPECT_EQ(out["next_id"], 1);
}

}  // namespace
}  // namespace quorlane::swatches
