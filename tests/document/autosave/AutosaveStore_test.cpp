#include "document/autosave/AutosaveStore.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base/SessionLog.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace quorlane::autosave {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// A folder at `path` makes every rename of a file onto it fail.
void block_with_folder(const fs::path& path) { test::write_file(path / "inside" / "file", "x"); }

void set_age(const fs::path& path, std::chrono::hours age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

TEST(AutosaveStore, IdIsEightLowerCaseLettersOrDigits) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"abcd1234", true},  {"zzzzzzzz", true},   {"00000000", true},  {"Abcd1234", false},
        {"abc1234", false},  {"abcd12345", false}, {"", false},         {"abcd-123", false},
        {"abcd_123", false}, {"abcd 123", false},  {"../abcde", false}, {"ab\xC3\xA9""1234", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_valid_autosave_id(c.id), c.valid) << c.id;
}

TEST(AutosaveStore, PathStartsWithComparesWholeElements) {
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        {"/x/autosave", "/x/autosave/abcd1234", true},
        {"/x/autosave", "/x/autosave", true},
        {"/x/autosave", "/x/autosaves/abcd1234", false},
        {"/x/autosave/abcd1234", "/x/autosave", false},
        {"x/autosave", "/x/autosave/abcd1234", false},
        {"", "/x", true},
    };
    for (const Case& c : cases) EXPECT_EQ(path_starts_with(c.a, c.b), c.expected) << c.a << " | " << c.b;
}

TEST(AutosaveStore, FolderOfAnIdLiesInsideTheRootOrIsTheRoot) {
    const fs::path root = "/data/quorlane/autosave";
    EXPECT_EQ(autosave_dir_for(root, "abcd1234"), fs::path("/data/quorlane/autosave/abcd1234"));
    EXPECT_EQ(autosave_dir_for("/data/./quorlane/../quorlane/autosave", "abcd1234"),
              fs::path("/data/quorlane/autosave/abcd1234"));
    for (const char* invalid : {"ABCD1234", "abc1234", "abcd12345", "..", "", "/etc/abc"})
        EXPECT_EQ(autosave_dir_for(root, invalid), root) << invalid;
}

TEST(AutosaveStore, RemoveDirTakesOnlyTheFolderOfAValidId) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    test::write_file(root / "abcd1234" / "1.quor", "{}\n");
    test::write_file(root / "ABCD1234" / "1.quor", "{}\n");
    test::write_file(root / "index.json", "{}\n");

    autosave_remove_dir(root, "ABCD1234");
    autosave_remove_dir(root, "");
    autosave_remove_dir(root, "zzzzzzzz");  // no such folder
    EXPECT_TRUE(fs::exists(root / "ABCD1234" / "1.quor"));
    EXPECT_TRUE(fs::exists(root / "abcd1234"));

    autosave_remove_dir(root, "abcd1234");
    EXPECT_FALSE(fs::exists(root / "abcd1234"));
    EXPECT_TRUE(fs::exists(root / "ABCD1234"));
    EXPECT_TRUE(fs::exists(root / "index.json"));
}

TEST(AutosaveStore, FirstSlotIsTheLowestExistingOneUpToTwenty) {
    test::TempDir dir;
    EXPECT_EQ(autosave_slot_path(dir.path(), 1), dir / "1.quor");
    EXPECT_EQ(autosave_slot_path(dir.path(), 12), dir / "12.quor");

    EXPECT_TRUE(autosave_first_slot(dir.path()).empty());
    test::write_file(dir / "21.quor", "x");
    test::write_file(dir / "01.quor", "x");
    EXPECT_TRUE(autosave_first_slot(dir.path()).empty());
    test::write_file(dir / "20.quor", "x");
    EXPECT_EQ(autosave_first_slot(dir.path()), dir / "20.quor");
    fs::create_directories(dir / "5.quor");  // any entry of that name counts
    EXPECT_EQ(autosave_first_slot(dir.path()), dir / "5.quor");
    test::write_file(dir / "3.quor", "x");
    EXPECT_EQ(autosave_first_slot(dir.path()), dir / "3.quor");
    EXPECT_TRUE(autosave_first_slot(dir / "missing").empty());
}

TEST(AutosaveStore, JsonFilesAreSortedIndentedUtf8WithOneLineFeed) {
    test::TempDir dir;
    const fs::path path = dir / "a" / "b" / "state.json";
    const json value = {{"z", 1}, {"B", "\xC3\xA9t\xC3\xA9"}, {"a", json::array({true, nullptr})}};
    ASSERT_TRUE(write_json_atomically(path, value));
    EXPECT_EQ(test::read_file(path),
              "{\n  \"B\": \"\xC3\xA9t\xC3\xA9\",\n  \"a\": [\n    true,\n    null\n  ],\n  \"z\": 1\n}\n");
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "state.json.tmp"));
    EXPECT_EQ(read_json_object_file(path), value);
}

TEST(AutosaveStore, JsonWriteRefusesTextThatIsNotUtf8) {
    test::TempDir dir;
    test::write_file(dir / "state.json", "{\"keep\": 1}\n");
    EXPECT_FALSE(write_json_atomically(dir / "state.json", json{{"bad", std::string("a\xFF")}}));
    EXPECT_EQ(test::read_file(dir / "state.json"), "{\"keep\": 1}\n");
}

TEST(AutosaveStore, UnusableJsonFilesReadAsAnEmptyObject) {
    test::TempDir dir;
    const std::vector<std::string> contents = {"", "[1, 2]", "\"text\"", "{\"a\": ", "{} {}", "null"};
    for (const std::string& text : contents) {
        test::write_file(dir / "f.json", text);
        EXPECT_EQ(read_json_object_file(dir / "f.json"), json::object()) << text;
    }
    EXPECT_EQ(read_json_object_file(dir / "missing.json"), json::object());
    EXPECT_EQ(read_json_object_file(dir.path()), json::object());
}

TEST(AutosaveStore, SnapshotWritesSlotOneAndMeta) {
    test::TempDir dir;
    session_log().clear_recent_lines();
    ASSERT_TRUE(write_autosave_snapshot(dir.path(), 5, "{\n  \"a\": 1\n}", "/docs/t\xC3\xA9st.quor", 7,
                                        "2026-01-02T03:04:05Z"));
    EXPECT_EQ(test::read_file(dir / "1.quor"), "{\n  \"a\": 1\n}\n");
    EXPECT_EQ(test::read_file(dir / "meta.json"),
              "{\n  \"last_saved\": \"2026-01-02T03:04:05Z\",\n  \"save_generation\": 7,\n"
              "  \"source_path\": \"/docs/t\xC3\xA9st.quor\",\n  \"untitled\": false\n}\n");
    EXPECT_FALSE(fs::exists(dir / "1.quor.tmp"));
    EXPECT_FALSE(fs::exists(dir / "2.quor"));
    EXPECT_EQ(test::count_log_lines("[AUTOSAVE] Saved: " + (dir / "1.quor").string()), 1);

    ASSERT_TRUE(write_autosave_snapshot(dir.path(), 5, "{}", "", 0, ""));
    const json meta = read_json_object_file(dir / "meta.json");
    EXPECT_EQ(meta, (json{{"last_saved", ""}, {"save_generation", 0}, {"source_path", ""}, {"untitled", true}}));
    EXPECT_EQ(test::read_file(dir / "2.quor"), "{\n  \"a\": 1\n}\n");
}

TEST(AutosaveStore, RotationShiftsOnlySlotsBelowTheSlotCount) {
    struct Case {
        int max_slots;
        std::vector<std::string> before;    // slot 1 first; empty text = no slot
        std::vector<std::string> expected;  // after writing "new"
    };
    const Case cases[] = {
        {1, {"a"}, {"new"}},
        {1, {"a", "b"}, {"new", "b"}},
        {0, {"a", "b"}, {"new", "b"}},
        {2, {"a", "b", "c"}, {"new", "a", "c"}},
        {3, {"a", "b", "c", "d", "e"}, {"new", "a", "b", "d", "e"}},
        {3, {"a", "", "c"}, {"new", "a", ""}},
        {3, {"", "b"}, {"new", "", "b"}},
        {5, {}, {"new"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            if (!c.before[i].empty()) test::write_file(autosave_slot_path(dir.path(), int(i) + 1), c.before[i] + "\n");
        }
        ASSERT_TRUE(write_autosave_snapshot(dir.path(), c.max_slots, "new", "", 1, "t")) << c.max_slots;
        for (int slot = 1; slot <= 6; ++slot) {
            const std::string want = std::size_t(slot) <= c.expected.size() ? c.expected[slot - 1] : "";
            const fs::path path = autosave_slot_path(dir.path(), slot);
            if (want.empty()) {
                EXPECT_FALSE(fs::exists(path)) << c.max_slots << " slot " << slot;
            } else {
                EXPECT_EQ(test::read_file(path), want + "\n") << c.max_slots << " slot " << slot;
            }
        }
    }
}

TEST(AutosaveStore, SnapshotThatCannotBeStagedChangesNothing) {
    test::TempDir dir;
    session_log().clear_recent_lines();
    const fs::path missing = dir / "missing";
    EXPECT_FALSE(write_autosave_snapshot(missing, 3, "{}", "", 0, "t"));
    EXPECT_EQ(test::count_log_lines("[AUTOSAVE] Failed to open tmp: " + (missing / "1.quor.tmp").string()), 1);
    EXPECT_FALSE(fs::exists(missing));

    test::write_file(dir / "1.quor", "old\n");
    block_with_folder(dir / "1.quor.tmp");
    EXPECT_FALSE(write_autosave_snapshot(dir.path(), 3, "{}", "", 0, "t"));
    EXPECT_EQ(test::read_file(dir / "1.quor"), "old\n");
    EXPECT_FALSE(fs::exists(dir / "2.quor"));
    EXPECT_FALSE(fs::exists(dir / "meta.json"));
}

TEST(AutosaveStore, FailedCommitKeepsTheStagedSnapshotUntilTheNextOne) {
    test::TempDir dir;
    session_log().clear_recent_lines();
    block_with_folder(dir / "1.quor");
    EXPECT_FALSE(write_autosave_snapshot(dir.path(), 1, "first", "", 0, "t"));
    EXPECT_EQ(test::read_file(dir / "1.quor.tmp"), "first\n");
    EXPECT_FALSE(fs::exists(dir / "meta.json"));
    EXPECT_EQ(test::count_log_lines_containing("[AUTOSAVE] Failed to finalize slot 1: "), 1);
    EXPECT_EQ(test::count_log_lines_containing(" / "), 1);
    EXPECT_EQ(test::count_log_lines_containing("[AUTOSAVE] Saved: "), 0);

    fs::remove_all(dir / "1.quor");
    ASSERT_TRUE(write_autosave_snapshot(dir.path(), 1, "second", "", 0, "t"));
    EXPECT_EQ(test::read_file(dir / "1.quor"), "second\n");
    EXPECT_FALSE(fs::exists(dir / "1.quor.tmp"));
}

TEST(AutosaveStore, FailedMetaWriteKeepsTheCommittedSnapshot) {
    test::TempDir dir;
    session_log().clear_recent_lines();
    block_with_folder(dir / "meta.json");
    EXPECT_FALSE(write_autosave_snapshot(dir.path(), 2, "doc", "/a.quor", 3, "t"));
    EXPECT_EQ(test::read_file(dir / "1.quor"), "doc\n");
    EXPECT_EQ(test::count_log_lines("[AUTOSAVE] Failed to write meta.json in " + dir.path().string()), 1);
    EXPECT_EQ(test::count_log_lines("[AUTOSAVE] Saved: " + (dir / "1.quor").string()), 1);
}

TEST(AutosaveStore, MetaReadsSourceUntitledAndGeneration) {
    struct Case {
        const char* text;  // nullptr: no file
        bool valid;
        std::string source;
        bool untitled;
        std::optional<std::uint64_t> generation;
    };
    const Case cases[] = {
        {nullptr, false, "", false, std::nullopt},
        {"not json", false, "", false, std::nullopt},
        {"[1]", false, "", false, std::nullopt},
        {"{}", true, "", true, std::nullopt},
        {R"({"source_path": "", "untitled": false})", true, "", true, std::nullopt},
        {R"({"source_path": "/a.quor"})", true, "/a.quor", false, std::nullopt},
        {R"({"source_path": "/a.quor", "untitled": true})", true, "/a.quor", true, std::nullopt},
        {R"({"source_path": "/a.quor", "save_generation": 7})", true, "/a.quor", false, 7},
        {R"({"source_path": "/a.quor", "save_generation": 0})", true, "/a.quor", false, 0},
        {R"({"source_path": "/a.quor", "save_generation": 18446744073709551615})", true, "/a.quor", false,
         18446744073709551615ull},
        {R"({"source_path": "/a.quor", "save_generation": -1})", true, "/a.quor", false, std::nullopt},
        {R"({"source_path": "/a.quor", "save_generation": 2.5})", true, "/a.quor", false, std::nullopt},
        {R"({"source_path": "/a.quor", "save_generation": "3"})", true, "/a.quor", false, std::nullopt},
        {R"({"source_path": 5})", false, "", false, std::nullopt},
        {R"({"source_path": "/a.quor", "untitled": "yes"})", false, "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        if (c.text != nullptr) test::write_file(dir / "meta.json", c.text);
        const AutosaveMeta meta = autosave_read_meta(dir.path());
        const std::string what = c.text != nullptr ? c.text : "(no file)";
        EXPECT_EQ(meta.valid, c.valid) << what;
        EXPECT_EQ(meta.source_path, c.source) << what;
        EXPECT_EQ(meta.untitled, c.untitled) << what;
        EXPECT_EQ(meta.save_generation, c.generation) << what;
    }
}

TEST(AutosaveStore, SaveGenerationIsZeroUnlessANonNegativeInteger) {
    struct Case {
        const char* text;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {nullptr, 0},
        {R"({"save_generation": 4})", 4},
        {R"({"save_generation": -4})", 0},
        {R"({"save_generation": 4.0})", 0},
        {R"({"save_generation": "4"})", 0},
        {R"({"other": 4})", 0},
        {"{broken", 0},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        if (c.text != nullptr) test::write_file(dir / "save_state.json", c.text);
        EXPECT_EQ(autosave_read_save_generation(dir.path()), c.expected) << (c.text ? c.text : "(no file)");
    }
}

TEST(AutosaveStore, NewerWorkComparesGenerationsElseWriteTimes) {
    struct Case {
        const char* what;
        bool slot;
        const char* meta;        // nullptr: none
        const char* save_state;  // nullptr: none
        bool document;
        int slot_minus_document_seconds;
        bool expected;
    };
    const Case cases[] = {
        {"no slot", false, R"({"save_generation": 5})", nullptr, true, 10, false},
        {"equal generations", true, R"({"save_generation": 2})", R"({"save_generation": 2})", true, -100, true},
        {"snapshot after save", true, R"({"save_generation": 3})", R"({"save_generation": 2})", true, -100, true},
        {"snapshot before save", true, R"({"save_generation": 1})", R"({"save_generation": 2})", true, 100, false},
        {"no save state", true, R"({"save_generation": 0})", nullptr, false, 0, true},
        {"times: slot later", true, "{}", R"({"save_generation": 9})", true, 10, true},
        {"times: equal", true, "{}", nullptr, true, 0, false},
        {"times: slot older", true, nullptr, nullptr, true, -10, false},
        {"times: no document", true, nullptr, nullptr, false, 10, false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const fs::path folder = dir / "abcd1234";
        const fs::path document = dir / "doc.quor";
        fs::create_directories(folder);
        const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
        if (c.document) {
            test::write_file(document, "{}");
            fs::last_write_time(document, base);
        }
        if (c.slot) {
            test::write_file(folder / "2.quor", "{}");
            fs::last_write_time(folder / "2.quor", base + std::chrono::seconds(c.slot_minus_document_seconds));
        }
        if (c.meta != nullptr) test::write_file(folder / "meta.json", c.meta);
        if (c.save_state != nullptr) test::write_file(folder / "save_state.json", c.save_state);
        EXPECT_EQ(autosave_has_newer_work(folder, document), c.expected) << c.what;
    }
}

TEST(AutosaveStore, IndexMapsDocumentPathsToValidIds) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    const fs::path document = "/docs/r\xC3\xA9sum\xC3\xA9.quor";

    EXPECT_EQ(autosave_read_index(root, document), "");
    autosave_write_index(root, document, "abcd1234");
    autosave_write_index(root, "/docs/other.quor", "zzzz0000");
    EXPECT_EQ(autosave_read_index(root, document), "abcd1234");
    EXPECT_EQ(test::read_file(root / "index.json"),
              "{\n  \"/docs/other.quor\": \"zzzz0000\",\n  \"/docs/r\xC3\xA9sum\xC3\xA9.quor\": \"abcd1234\"\n}\n");

    autosave_write_index(root, document, "efgh5678");
    EXPECT_EQ(autosave_read_index(root, document), "efgh5678");
    EXPECT_EQ(autosave_read_index(root, ""), "");

    // Empty arguments write nothing; an invalid id is stored but not read back.
    autosave_write_index(root, "", "abcd1234");
    autosave_write_index(root, "/docs/none.quor", "");
    EXPECT_EQ(read_json_object_file(root / "index.json").size(), 2u);
    autosave_write_index(root, "/docs/upper.quor", "ABCD1234");
    EXPECT_EQ(autosave_read_index(root, "/docs/upper.quor"), "");

    test::write_file(root / "index.json", R"({"/docs/n.quor": 5, "/docs/a.quor": ["abcd1234"]})");
    EXPECT_EQ(autosave_read_index(root, "/docs/n.quor"), "");
    EXPECT_EQ(autosave_read_index(root, "/docs/a.quor"), "");

    test::write_file(root / "index.json", "{damaged");
    autosave_write_index(root, document, "abcd1234");
    EXPECT_EQ(read_json_object_file(root / "index.json"), (json{{document.string(), "abcd1234"}}));
}

TEST(AutosaveStore, FindForDocumentTakesTheDocumentIdThenTheIndex) {
    struct Case {
        const char* what;
        std::string document_text;
        const char* indexed_id;  // nullptr: no index entry
        const char* expected_id;  // nullptr: nothing found
    };
    const Case cases[] = {
        {"id in the document", R"({"autosave_id": "aaaa1111"})", "bbbb2222", "aaaa1111"},
        {"no id in the document", R"({"format_version": 23})", "bbbb2222", "bbbb2222"},
        {"invalid id in the document", R"({"autosave_id": "AAAA1111"})", "bbbb2222", "bbbb2222"},
        {"id of another type", R"({"autosave_id": 12345678})", "bbbb2222", "bbbb2222"},
        {"document not JSON", "garbage", "bbbb2222", "bbbb2222"},
        {"no id anywhere", "{}", nullptr, nullptr},
        {"id without a folder", R"({"autosave_id": "cccc3333"})", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const fs::path root = dir / "autosave";
        const fs::path document = dir / "doc.quor";
        test::write_file(document, c.document_text);
        set_age(document, std::chrono::hours(2));
        for (const char* id : {"aaaa1111", "bbbb2222"}) {
            test::write_file(root / id / "1.quor", "{}\n");
            test::write_file(root / id / "meta.json", R"({"save_generation": 0})");
        }
        if (c.indexed_id != nullptr) autosave_write_index(root, document, c.indexed_id);
        const fs::path found = autosave_find_for_document(root, document);
        if (c.expected_id == nullptr) {
            EXPECT_TRUE(found.empty()) << c.what;
        } else {
            EXPECT_EQ(found, root / c.expected_id / "1.quor") << c.what;
        }
    }
}

TEST(AutosaveStore, FindForDocumentNeedsUnsavedWork) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    const fs::path document = dir / "doc.quor";
    test::write_file(document, R"({"autosave_id": "aaaa1111"})");
    test::write_file(root / "aaaa1111" / "3.quor", "{}\n");
    test::write_file(root / "aaaa1111" / "meta.json", R"({"save_generation": 1})");
    test::write_file(root / "aaaa1111" / "save_state.json", R"({"save_generation": 2})");
    EXPECT_TRUE(autosave_find_for_document(root, document).empty());
    test::write_file(root / "aaaa1111" / "save_state.json", R"({"save_generation": 1})");
    EXPECT_EQ(autosave_find_for_document(root, document), root / "aaaa1111" / "3.quor");
    EXPECT_TRUE(autosave_find_for_document(root, "").empty());
}

TEST(AutosaveStore, NewestUntitledPicksTheLatestSlotOfNeverSavedDocuments) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    EXPECT_TRUE(autosave_find_newest_untitled(root).empty());

    struct Folder {
        const char* id;
        const char* meta;  // nullptr: none
        int age_hours;
    };
    const Folder folders[] = {
        {"aaaa1111", R"({"source_path": "", "untitled": true})", 5},
        {"bbbb2222", R"({"source_path": "", "untitled": false})", 3},
        {"cccc3333", R"({"source_path": "/saved.quor", "untitled": false})", 1},
        {"dddd4444", nullptr, 1},
        {"eeee5555", "{broken", 1},
        {"ffff6666", R"({"untitled": true})", 4},
    };
    for (const Folder& f : folders) {
        test::write_file(root / f.id / "2.quor", "{}\n");
        set_age(root / f.id / "2.quor", std::chrono::hours(f.age_hours));
        if (f.meta != nullptr) test::write_file(root / f.id / "meta.json", f.meta);
    }
    test::write_file(root / "index.json", "{}\n");
    fs::create_directories(root / "gggg7777");
    test::write_file(root / "gggg7777" / "meta.json", R"({"untitled": true})");  // no slot

    EXPECT_EQ(autosave_find_newest_untitled(root), root / "bbbb2222" / "2.quor");
    fs::remove_all(root / "bbbb2222");
    EXPECT_EQ(autosave_find_newest_untitled(root), root / "ffff6666" / "2.quor");
}

}  // namespace
}  // namespace quorlane::autosave
