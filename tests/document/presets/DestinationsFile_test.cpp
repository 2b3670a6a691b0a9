#include "document/presets/DestinationsFile.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base/SessionLog.h"
#include "document/presets/DestinationPresetJson.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace quorlane::destination_presets {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kUnreadableNotice = "Your texture presets file could not be read. Yours is empty until it is fixed.";

// A valid preset entry with one normal-map file.
json entry(const std::string& id, json extra = json::object()) {
    json value = {{"id", id}, {"files", json::array({json{{"channel", "Normal"}, {"lanes", {{"RGB", {{"role", "normal"}}}}}}})}};
    value.update(extra);
    return value;
}

DestinationPreset recipe() {
    const auto read = preset_from_json(entry("recipe"));
    return *read.value;
}

void write_presets_file(const test::TempDir& dir, const json& file) { test::write_file(dir / kDestinationsFileName, file.dump(2)); }

json file_json(const test::TempDir& dir) { return json::parse(test::read_file(dir / kDestinationsFileName)); }

std::vector<std::string> ids_of(const std::vector<DestinationPreset>& presets) {
    std::vector<std::string> ids;
    for (const DestinationPreset& preset : presets) ids.push_back(preset.id);
    return ids;
}

TEST(DestinationsFile, MissingFileReadsEmptyAndTheFirstSaveCreatesIt) {
    test::TempDir dir;
    const fs::path folder = dir / "library";
    session_log().clear_recent_lines();
    const DestinationsFileRead read = read_destinations_file(folder);
    EXPECT_EQ(read.status, DestinationsFileStatus::Missing);
    EXPECT_TRUE(read.presets.empty());
    EXPECT_TRUE(read.notice.empty());
    EXPECT_FALSE(read.last_write_time);
    EXPECT_EQ(test::count_log_lines_containing("[destinations]"), 0);

    const Result<std::string, std::string> saved = save_texture_preset(folder, "Stone Wall", recipe());
    ASSERT_TRUE(saved.value) << saved.error.value_or("");
    EXPECT_EQ(*saved.value, "user:stone_wall");
    EXPECT_EQ(test::read_file(folder / kDestinationsFileName),
              "{\n"
              "  \"destination_preset_file_version\": 1,\n"
              "  \"presets\": [\n"
              "    {\n"
              "      \"files\": [\n"
              "        {\n"
              "          \"channel\": \"Normal\",\n"
              "          \"lanes\": {\n"
              "            \"RGB\": {\n"
              "              \"role\": \"normal\"\n"
              "            }\n"
              "          }\n"
              "        }\n"
              "      ],\n"
              "      \"id\": \"user:stone_wall\",\n"
              "      \"label\": \"Stone Wall\"\n"
              "    }\n"
              "  ]\n"
              "}\n");
    const DestinationsFileRead again = read_destinations_file(folder);
    EXPECT_EQ(again.status, DestinationsFileStatus::Read);
    EXPECT_EQ(ids_of(again.presets), (std::vector<std::string>{"user:stone_wall"}));
    EXPECT_EQ(again.presets[0].label, "Stone Wall");
    EXPECT_TRUE(again.last_write_time);
}

TEST(DestinationsFile, SizeLimitIsEightMebibytesInclusive) {
    test::TempDir dir;
    std::string text = json{{"presets", json::array({entry("big")})}}.dump();
    text.append(kMaxDestinationsFileBytes - text.size(), ' ');
    test::write_file(dir / kDestinationsFileName, text);
    const DestinationsFileRead read = read_destinations_file(dir.path());
    EXPECT_EQ(read.status, DestinationsFileStatus::Read);
    EXPECT_EQ(ids_of(read.presets), (std::vector<std::string>{"user:big"}));

    session_log().clear_recent_lines();
    test::write_file(dir / kDestinationsFileName, text + " ");
    const DestinationsFileRead large = read_destinations_file(dir.path());
    EXPECT_EQ(large.status, DestinationsFileStatus::TooLarge);
    EXPECT_EQ(large.notice, "Your texture presets file is too large to read.");
    EXPECT_TRUE(large.presets.empty());
    EXPECT_EQ(test::count_log_lines("[WARN] [destinations] Your texture presets file is too large to read. (" +
                                    (dir / kDestinationsFileName).string() + ")"),
              1);
}

TEST(DestinationsFile, RefusedFilesAreNeverWrittenOver) {
    struct Case {
        const char* what;
        std::string text;
        DestinationsFileStatus status;
        std::string notice;
    };
    const Case cases[] = {
        {"version 2", R"({"destination_preset_file_version": 2, "presets": []})", DestinationsFileStatus::NewerVersion,
         "Your texture presets file was written by a newer version of Quorlane (version 2)."},
        {"huge version", R"({"destination_preset_file_version": 18446744073709551615})",
         DestinationsFileStatus::NewerVersion,
         "Your texture presets file was written by a newer version of Quorlane (version 18446744073709551615)."},
        {"top-level array", "[]", DestinationsFileStatus::Unreadable, kUnreadableNotice},
        {"syntax error", "{\"presets\": [", DestinationsFileStatus::Unreadable, kUnreadableNotice},
        {"empty file", "", DestinationsFileStatus::Unreadable, kUnreadableNotice},
        {"no presets", R"({"destination_preset_file_version": 1})", DestinationsFileStatus::Unreadable, kUnreadableNotice},
        {"presets not an array", R"({"presets": {}})", DestinationsFileStatus::Unreadable, kUnreadableNotice},
        {"nested too deeply", "{\"presets\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         DestinationsFileStatus::Unreadable, kUnreadableNotice},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::write_file(dir / kDestinationsFileName, c.text);
        session_log().clear_recent_lines();
        const DestinationsFileRead read = read_destinations_file(dir.path());
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.notice, c.notice) << c.what;
        EXPECT_TRUE(read.presets.empty()) << c.what;
        EXPECT_EQ(test::count_log_lines("[WARN] [destinations] " + c.notice + " (" +
                                        (dir / kDestinationsFileName).string() + ")"),
                  1)
            << c.what;

        const std::string refusal = c.notice + " It was not overwritten; fix or remove it first.";
        const auto saved = save_texture_preset(dir.path(), "Stone", recipe());
        ASSERT_FALSE(saved.value) << c.what;
        EXPECT_EQ(*saved.error, refusal) << c.what;
        const auto deleted = delete_texture_preset(dir.path(), "user:stone");
        ASSERT_FALSE(deleted.ok) << c.what;
        EXPECT_EQ(*deleted.error, refusal) << c.what;
        const auto written = write_destinations_file(dir.path(), {recipe()});
        ASSERT_FALSE(written.ok) << c.what;
        EXPECT_EQ(*written.error, refusal) << c.what;
        EXPECT_EQ(test::read_file(dir / kDestinationsFileName), c.text) << c.what;
        EXPECT_FALSE(fs::exists(dir / "destinations.json.tmp")) << c.what;
    }
}

TEST(DestinationsFile, VersionsBelowTwoOrNotIntegersAreReadAndWrittenAsOne) {
    for (const json& version : {json(1.5), json("2"), json(), json(1), json(-3), json(2.0)}) {
        test::TempDir dir;
        json file = {{"presets", json::array({entry("wood")})}};
        if (!version.is_null()) file["destination_preset_file_version"] = version;
        write_presets_file(dir, file);
        const DestinationsFileRead read = read_destinations_file(dir.path());
        EXPECT_EQ(read.status, DestinationsFileStatus::Read) << version.dump();
        ASSERT_TRUE(write_destinations_file(dir.path(), read.presets).ok) << version.dump();
        EXPECT_EQ(file_json(dir)["destination_preset_file_version"], json(1)) << version.dump();
    }
}

TEST(DestinationsFile, ReadingAppliesTheUserRulesAndRefusesBadEntries) {
    test::TempDir dir;
    write_presets_file(dir, json{{"presets",
                                  json::array({
                                      entry("wood", {{"group", "Engine"}}),
                                      entry("user:"),
                                      entry("user:a"),
                                      entry("Bad"),
                                      "not a preset",
                                      entry("a"),
                                      json{{"id", "nofiles"}},
                                      entry("off", {{"files", json::array({json{{"channel", "N"},
                                                                                 {"enabled", false},
                                                                                 {"lanes", {{"RGB", {{"role", "normal"}}}}}}})}}),
                                  })}});
    session_log().clear_recent_lines();
    const DestinationsFileRead read = read_destinations_file(dir.path());
    EXPECT_EQ(read.status, DestinationsFileStatus::Read);
    ASSERT_EQ(ids_of(read.presets), (std::vector<std::string>{"user:wood", "user:a", "user:off"}));
    EXPECT_EQ(read.presets[0].group, PresetGroup::Yours);
    EXPECT_TRUE(read.presets[2].files[0].enabled);
    EXPECT_EQ(read.entry_count, 8);
    EXPECT_EQ(read.failed_count, 5);
    EXPECT_EQ(read.messages, (std::vector<std::string>{
                                 // "user:" gets the prefix a second time, and the rest is then no id.
                                 "A preset id must be lower case letters, digits and underscores: \"user:user:\".",
                                 "A preset id must be lower case letters, digits and underscores: \"user:Bad\".",
                                 "A preset must be a JSON object.",
                                 "Two of your presets use the id \"user:a\"; the first one was kept.",
                                 "Preset \"nofiles\" declares no files.",
                             }));
    EXPECT_EQ(read.notice, "5 of 8 of your presets could not be read.");
    ASSERT_EQ(read.rejected_entries.size(), 5u);
    EXPECT_EQ(read.rejected_entries[2], json("not a preset"));
    EXPECT_EQ(read.accepted_entries[0], entry("wood", {{"group", "Engine"}}));
    EXPECT_EQ(read.other_keys, json::object());
    EXPECT_EQ(test::count_log_lines("[WARN] [destinations] 5 of 8 of your presets could not be read."), 1);
    EXPECT_EQ(test::count_log_lines("[WARN] [destinations] A preset must be a JSON object."), 1);

    // A save keeps the refused entries, unchanged, after the accepted ones.
    ASSERT_TRUE(save_texture_preset(dir.path(), "New", recipe()).value);
    const json presets = file_json(dir)["presets"];
    ASSERT_EQ(presets.size(), 9u);
    EXPECT_EQ(presets[3]["id"], "user:new");
    EXPECT_EQ(presets[4], entry("user:"));
    EXPECT_EQ(presets[5], entry("Bad"));
    EXPECT_EQ(presets[6], json("not a preset"));
    EXPECT_EQ(presets[7], entry("a"));
    EXPECT_EQ(presets[8], (json{{"id", "nofiles"}}));
    // The enabled rule holds only for reading: the written entry says what the preset says.
    EXPECT_FALSE(presets[2]["files"][0].contains("enabled"));
}

TEST(DestinationsFile, UnknownKeysSurviveWrites) {
    test::TempDir dir;
    json file = json::parse(R"({
        "destination_preset_file_version": 1,
        "editor_note": {"by": "hand"},
        "presets": [{
            "id": "user:wall", "label": "Wall", "color_tag": "red", "ignored_names": ["old"],
            "files": [{"channel": "ORM", "comment": "packed", "origin": "Mask",
                       "lanes": {"R": {"role": "ao", "absent": 1, "note": "r lane", "was": {"fill": 1}},
                                 "G": {"role": "roughness", "absent": 1}, "B": {"role": "metallic", "absent": 0}}}]
        }]})");
    write_presets_file(dir, file);
    DestinationsFileRead read = read_destinations_file(dir.path());
    ASSERT_EQ(read.presets.size(), 1u);

    DestinationPreset wall = read.presets[0];
    wall.label = "Wall 2";
    wall.files[0].origin.clear();
    wall.files[0].lanes[0].source = LaneSource::Fill;
    wall.files[0].lanes[0].fill = 0.5f;
    wall.ignored_names.clear();
    ASSERT_TRUE(write_destinations_file(dir.path(), {wall}).ok);
    json written = file_json(dir);
    EXPECT_EQ(written["editor_note"], (json{{"by", "hand"}}));
    const json& preset = written["presets"][0];
    EXPECT_EQ(preset["label"], "Wall 2");
    EXPECT_EQ(preset["color_tag"], "red");
    EXPECT_EQ(preset["ignored_names"], json::array({"old"}));  // not a key the program owns
    const json& orm = preset["files"][0];
    EXPECT_EQ(orm["comment"], "packed");
    EXPECT_FALSE(orm.contains("origin"));  // owned and now left out
    EXPECT_EQ(orm["lanes"]["R"], (json{{"fill", 0.5}, {"note", "r lane"}, {"was", {{"fill", 1}}}}));

    // With another number of files, the new file list replaces the old one whole.
    wall.files.push_back(read.presets[0].files[0]);
    wall.files[1].channel = "ORM2";
    ASSERT_TRUE(write_destinations_file(dir.path(), {wall}).ok);
    written = file_json(dir);
    EXPECT_EQ(written["presets"][0]["color_tag"], "red");
    EXPECT_FALSE(written["presets"][0]["files"][0].contains("comment"));

    // A preset that is no longer in the list loses its entry; the top-level key stays.
    ASSERT_TRUE(write_destinations_file(dir.path(), {}).ok);
    EXPECT_EQ(file_json(dir), (json{{"destination_preset_file_version", 1}, {"editor_note", {{"by", "hand"}}},
                                    {"presets", json::array()}}));
}

TEST(DestinationsFile, PresetIdFromName) {
    struct Case {
        std::string name;
        std::string stem;
    };
    const Case cases[] = {
        {"Stone Wall", "stone_wall"}, {"!!!", "preset"},       {"", "preset"},
        {"\xC3\x89t\xC3\xA9", "t"},   {"__a__b__", "a__b"},     {"Metal 2 (dark)", "metal_2__dark"},
        {"ABC_xyz09", "abc_xyz09"},   {" _ ", "preset"},
    };
    for (const Case& c : cases) EXPECT_EQ(preset_id_from_name(c.name), c.stem) << c.name;
}

TEST(DestinationsFile, SavingUnderAnExistingNameReplacesThatPresetInPlace) {
    test::TempDir dir;
    write_presets_file(dir, json{{"presets", json::array({entry("user:first"), entry("user:stone_wall"), entry("user:last")})}});
    DestinationPreset changed = recipe();
    changed.files[0].container = 6;
    const auto saved = save_texture_preset(dir.path(), "STONE  wall", changed);
    ASSERT_TRUE(saved.value);
    EXPECT_EQ(*saved.value, "user:stone__wall");
    const auto replaced = save_texture_preset(dir.path(), "stone wall", changed);
    ASSERT_TRUE(replaced.value);
    const DestinationsFileRead read = read_destinations_file(dir.path());
    EXPECT_EQ(ids_of(read.presets),
              (std::vector<std::string>{"user:first", "user:stone_wall", "user:last", "user:stone__wall"}));
    EXPECT_EQ(read.presets[1].label, "stone wall");
    EXPECT_EQ(read.presets[1].files[0].container, 6);

    const auto unnamed = save_texture_preset(dir.path(), "", recipe());
    ASSERT_TRUE(unnamed.value);
    EXPECT_EQ(read_destinations_file(dir.path()).presets.back().label, "user:preset");
}

TEST(DestinationsFile, InvalidRecipeIsNotSaved) {
    test::TempDir dir;
    DestinationPreset empty = recipe();
    empty.files.clear();
    const auto saved = save_texture_preset(dir.path(), "Empty", empty);
    ASSERT_FALSE(saved.value);
    EXPECT_EQ(*saved.error, "Preset \"user:empty\" declares no files.");
    EXPECT_FALSE(fs::exists(dir / kDestinationsFileName));
}

TEST(DestinationsFile, DeleteRemovesOnlyAnExactId) {
    test::TempDir dir;
    write_presets_file(dir, json{{"presets", json::array({entry("user:a"), entry("user:b"), entry("user:c")})}});
    const auto time = fs::last_write_time(dir / kDestinationsFileName);
    const std::string before = test::read_file(dir / kDestinationsFileName);

    for (const char* absent : {"b", "user:B", "user:d"}) {
        EXPECT_TRUE(delete_texture_preset(dir.path(), absent).ok) << absent;
        EXPECT_EQ(test::read_file(dir / kDestinationsFileName), before) << absent;
        EXPECT_EQ(fs::last_write_time(dir / kDestinationsFileName), time) << absent;
    }
    ASSERT_TRUE(delete_texture_preset(dir.path(), "user:b").ok);
    EXPECT_EQ(ids_of(read_destinations_file(dir.path()).presets), (std::vector<std::string>{"user:a", "user:c"}));

    test::TempDir empty;
    EXPECT_TRUE(delete_texture_preset(empty.path(), "user:a").ok);
    EXPECT_FALSE(fs::exists(empty / kDestinationsFileName));
}

TEST(DestinationsFile, RereadsOnlyWhenTheFileTimeChanged) {
    test::TempDir dir;
    EXPECT_TRUE(read_destinations_file_if_changed(dir.path(), std::nullopt));
    write_presets_file(dir, json{{"presets", json::array({entry("user:a")})}});
    const DestinationsFileRead first = read_destinations_file(dir.path());
    ASSERT_TRUE(first.last_write_time);
    EXPECT_FALSE(read_destinations_file_if_changed(dir.path(), first.last_write_time));
    EXPECT_TRUE(read_destinations_file_if_changed(dir.path(), std::nullopt));

    fs::last_write_time(dir / kDestinationsFileName, *first.last_write_time - std::chrono::seconds(5));
    const auto changed = read_destinations_file_if_changed(dir.path(), first.last_write_time);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->presets.size(), 1u);

    fs::remove(dir / kDestinationsFileName);
    const auto missing = read_destinations_file_if_changed(dir.path(), first.last_write_time);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, DestinationsFileStatus::Missing);
}

TEST(DestinationsFile, TextAfterTheFirstValueIsNotExamined) {
    test::TempDir dir;
    test::write_file(dir / kDestinationsFileName, json{{"presets", json::array({entry("a")})}}.dump() + " trailing {[");
    const DestinationsFileRead read = read_destinations_file(dir.path());
    EXPECT_EQ(read.status, DestinationsFileStatus::Read);
    EXPECT_EQ(read.presets.size(), 1u);
}

TEST(DestinationsFile, FailedWriteIsReported) {
    test::TempDir dir;
    test::write_file(dir / "library", "a file where the folder should be");
    const auto written = write_destinations_file(dir / "library", {recipe()});
    ASSERT_FALSE(written.ok);
    EXPECT_TRUE(written.error->starts_with("Your texture presets could not be saved: ")) << *written.error;
    EXPECT_TRUE(written.error->ends_with(".")) << *written.error;

    DestinationPreset bad_label = recipe();
    bad_label.label = "\xFF";
    const auto refused = write_destinations_file(dir.path(), {bad_label});
    ASSERT_FALSE(refused.ok);
    EXPECT_FALSE(fs::exists(dir / kDestinationsFileName));
}

}  // namespace
}  // namespace quorlane::destination_presets
