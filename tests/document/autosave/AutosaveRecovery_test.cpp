#include "document/autosave/AutosaveRecovery.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/SessionLog.h"
#include "document/autosave/AutosaveStore.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace quorlane::autosave {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

void set_age(const fs::path& path, std::chrono::hours age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// An autosave folder with one slot and a "meta.json" for `source` and `generation`.
fs::path make_snapshot(const fs::path& root, const char* id, const std::string& source, int generation = 0,
                       int slot = 1) {
    const fs::path folder = root / id;
    test::write_file(autosave_slot_path(folder, slot), "{}\n");
    const json meta = {{"source_path", source}, {"untitled", source.empty()}, {"save_generation", generation}};
    test::write_file(folder / "meta.json", meta.dump());
    return autosave_slot_path(folder, slot);
}

std::vector<std::string> ids_of(const std::vector<json>& entries) {
    std::vector<std::string> ids;
    for (const json& entry : entries) ids.push_back(entry.at("autosave_id").get<std::string>());
    return ids;
}

TEST(AutosaveRecovery, DeferredReadKeepsObjectsWithAValidId) {
    test::TempDir dir;
    EXPECT_TRUE(autosave_read_deferred(dir.path()).empty());
    test::write_file(dir / "deferred.json", R"({"deferred": [
        {"autosave_id": "aaaa1111", "original_path": "/a.quor"},
        {"autosave_id": "AAAA1111"},
        {"autosave_id": "aaa1111"},
        {"autosave_id": "bbbb22222"},
        {"autosave_id": 5},
        {"original_path": "/x.quor"},
        "cccc3333",
        {"autosave_id": "dddd4444", "original_path": 7},
        {"autosave_id": "eeee5555", "extra": true}
    ]})");
    const std::vector<json> entries = autosave_read_deferred(dir.path());
    EXPECT_EQ(ids_of(entries), (std::vector<std::string>{"aaaa1111", "eeee5555"}));
    EXPECT_EQ(entries[1], (json{{"autosave_id", "eeee5555"}, {"extra", true}}));

    for (const char* text : {"{}", R"({"deferred": {}})", "[]", "broken"}) {
        test::write_file(dir / "deferred.json", text);
        EXPECT_TRUE(autosave_read_deferred(dir.path()).empty()) << text;
    }
}

TEST(AutosaveRecovery, DeferringMovesTheFolderToTheEndOfTheList) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    autosave_defer_recovery(root, root / "aaaa1111" / "1.quor", "/docs/a.quor");
    autosave_defer_recovery(root, root / "bbbb2222" / "2.quor", "");
    autosave_defer_recovery(root, root / "aaaa1111" / "1.quor", "/docs/a2.quor");
    autosave_defer_recovery(root, root / "AAAA1111" / "1.quor", "/docs/x.quor");  // not an id: ignored

    EXPECT_EQ(test::read_file(root / "deferred.json"),
              "{\n  \"deferred\": [\n"
              "    {\n      \"autosave_id\": \"bbbb2222\",\n      \"original_path\": \"\"\n    },\n"
              "    {\n      \"autosave_id\": \"aaaa1111\",\n      \"original_path\": \"/docs/a2.quor\"\n    }\n"
              "  ]\n}\n");
}

TEST(AutosaveRecovery, WritingAnEmptyListDeletesTheFile) {
    test::TempDir dir;
    autosave_write_deferred(dir.path(), {json{{"autosave_id", "aaaa1111"}, {"original_path", ""}}});
    ASSERT_TRUE(fs::exists(dir / "deferred.json"));
    autosave_write_deferred(dir.path(), {});
    EXPECT_FALSE(fs::exists(dir / "deferred.json"));
    autosave_write_deferred(dir.path(), {});  // nothing to delete
    EXPECT_FALSE(fs::exists(dir / "deferred.json"));
}

TEST(AutosaveRecovery, RecoverableListSkipsFoldersWithoutASlot) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    make_snapshot(root, "aaaa1111", "/docs/a.quor", 0, 3);
    fs::create_directories(root / "bbbb2222");
    make_snapshot(root, "cccc3333", "");
    autosave_write_deferred(root, {
                                      json{{"autosave_id", "aaaa1111"}, {"original_path", "/docs/a.quor"}},
                                      json{{"autosave_id", "bbbb2222"}, {"original_path", "/docs/b.quor"}},
                                      json{{"autosave_id", "zzzz9999"}, {"original_path", ""}},
                                      json{{"autosave_id", "cccc3333"}},
                                  });
    const std::vector<DeferredRecovery> records = autosave_list_recoverable(root);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].autosave_id, "aaaa1111");
    EXPECT_EQ(records[0].slot_path, root / "aaaa1111" / "3.quor");
    EXPECT_EQ(records[0].original_path, fs::path("/docs/a.quor"));
    EXPECT_EQ(records[1].autosave_id, "cccc3333");
    EXPECT_EQ(records[1].slot_path, root / "cccc3333" / "1.quor");
    EXPECT_TRUE(records[1].original_path.empty());
    EXPECT_TRUE(autosave_list_recoverable(dir / "missing").empty());
}

// Start-up scan over one store: "last.quor" with newer work in "aaaa1111", an untitled snapshot
// in "bbbb2222", and deferred records for a saved document without newer work ("cccc3333"), a
// missing document ("dddd4444") and an untitled one ("eeee5555").
class RecoveryScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        last_document = dir / "last.quor";
        saved_document = dir / "saved.quor";
        test::write_file(last_document, R"({"autosave_id": "aaaa1111"})");
        test::write_file(saved_document, R"({"autosave_id": "cccc3333"})");
        last_slot = make_snapshot(root, "aaaa1111", last_document.string(), 4);
        untitled_slot = make_snapshot(root, "bbbb2222", "");
        saved_slot = make_snapshot(root, "cccc3333", saved_document.string(), 1);
        test::write_file(root / "cccc3333" / "save_state.json", R"({"save_generation": 2})");
        missing_slot = make_snapshot(root, "dddd4444", (dir / "gone.quor").string());
        deferred_untitled_slot = make_snapshot(root, "eeee5555", "");
        set_age(deferred_untitled_slot, std::chrono::hours(3));
        autosave_defer_recovery(root, saved_slot, saved_document);
        autosave_defer_recovery(root, missing_slot, dir / "gone.quor");
        autosave_defer_recovery(root, deferred_untitled_slot, "");
    }

    test::TempDir dir;
    fs::path root = dir / "autosave";
    fs::path last_document, saved_document;
    fs::path last_slot, untitled_slot, saved_slot, missing_slot, deferred_untitled_slot;
};

TEST_F(RecoveryScanTest, UncleanExitOffersTheLastDocumentsUnsavedWork) {
    const RecoveryScan scan = autosave_scan_for_recovery(root, true, last_document);
    EXPECT_EQ(scan.recover_path, last_slot);
    EXPECT_EQ(scan.original_path, last_document);
    EXPECT_FALSE(scan.from_deferred);
    EXPECT_FALSE(scan.run_gc);
    ASSERT_EQ(scan.deferred.size(), 3u);
    EXPECT_EQ(scan.deferred[0].autosave_id, "cccc3333");
    EXPECT_EQ(scan.deferred[2].autosave_id, "eeee5555");
}

TEST_F(RecoveryScanTest, UncleanExitFallsBackOnTheNewestUntitledSnapshot) {
    for (const fs::path& last : {fs::path(), saved_document}) {
        const RecoveryScan scan = autosave_scan_for_recovery(root, true, last);
        EXPECT_EQ(scan.recover_path, untitled_slot) << last;
        EXPECT_TRUE(scan.original_path.empty());
        EXPECT_FALSE(scan.from_deferred);
        EXPECT_FALSE(scan.run_gc);
    }
    // The newest untitled snapshot may itself be deferred.
    fs::remove_all(root / "bbbb2222");
    const RecoveryScan scan = autosave_scan_for_recovery(root, true, "");
    EXPECT_EQ(scan.recover_path, deferred_untitled_slot);
    EXPECT_TRUE(scan.from_deferred);
}

TEST_F(RecoveryScanTest, CleanExitOffersTheFirstDeferredRecoveryThatStillMatters) {
    const RecoveryScan scan = autosave_scan_for_recovery(root, false, last_document);
    EXPECT_EQ(scan.recover_path, missing_slot);
    EXPECT_EQ(scan.original_path, dir / "gone.quor");
    EXPECT_TRUE(scan.from_deferred);
    EXPECT_TRUE(scan.run_gc);

    // The document saved after its snapshot is passed over but stays deferred.
    autosave_write_deferred(root, {autosave_read_deferred(root)[0], autosave_read_deferred(root)[2]});
    const RecoveryScan untitled = autosave_scan_for_recovery(root, false, "");
    EXPECT_EQ(untitled.recover_path, deferred_untitled_slot);
    EXPECT_TRUE(untitled.original_path.empty());
    EXPECT_EQ(autosave_read_deferred(root).size(), 2u);

    // Once the snapshot holds newer work than the saved document, it is offered.
    test::write_file(root / "cccc3333" / "save_state.json", R"({"save_generation": 1})");
    EXPECT_EQ(autosave_scan_for_recovery(root, false, "").recover_path, saved_slot);
}

TEST_F(RecoveryScanTest, NothingToOfferLeavesTheRecoverPathEmpty) {
    autosave_write_deferred(root, {autosave_read_deferred(root)[0]});
    fs::remove_all(root / "bbbb2222");
    fs::remove_all(root / "eeee5555");
    const RecoveryScan scan = autosave_scan_for_recovery(root, true, saved_document);
    EXPECT_TRUE(scan.recover_path.empty());
    EXPECT_TRUE(scan.original_path.empty());
    EXPECT_FALSE(scan.from_deferred);
    EXPECT_EQ(scan.deferred.size(), 1u);

    const RecoveryScan missing = autosave_scan_for_recovery(dir / "none", false, "");
    EXPECT_TRUE(missing.recover_path.empty());
    EXPECT_TRUE(missing.deferred.empty());
    EXPECT_TRUE(missing.run_gc);
}

TEST(AutosaveRecovery, GarbageCollectionRemovesFoldersWhoseEntriesAreAllOld) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    session_log().clear_recent_lines();
    const auto old_age = std::chrono::hours(169);
    const auto young_age = std::chrono::hours(167);

    fs::create_directories(root / "empty000");
    make_snapshot(root, "old00000", "");
    set_age(root / "old00000" / "1.quor", old_age);
    set_age(root / "old00000" / "meta.json", old_age);
    make_snapshot(root, "mixed000", "");
    set_age(root / "mixed000" / "1.quor", old_age);
    set_age(root / "mixed000" / "meta.json", young_age);
    make_snapshot(root, "deferred", "");
    set_age(root / "deferred" / "1.quor", std::chrono::hours(10000));
    set_age(root / "deferred" / "meta.json", std::chrono::hours(10000));
    test::write_file(root / "NotAnId" / "file", "x");
    set_age(root / "NotAnId" / "file", old_age);
    test::write_file(root / "nested00" / "sub" / "young", "x");  // only direct entries count
    set_age(root / "nested00" / "sub", old_age);
    autosave_write_deferred(root, {json{{"autosave_id", "deferred"}, {"original_path", ""}}});
    test::write_file(root / "index.json", "{}\n");
    set_age(root / "index.json", old_age);

    autosave_collect_garbage(root, 168);
    EXPECT_TRUE(fs::exists(root / "empty000"));
    EXPECT_FALSE(fs::exists(root / "old00000"));
    EXPECT_TRUE(fs::exists(root / "mixed000"));
    EXPECT_TRUE(fs::exists(root / "deferred" / "1.quor"));
    EXPECT_FALSE(fs::exists(root / "NotAnId"));
    EXPECT_FALSE(fs::exists(root / "nested00"));
    EXPECT_TRUE(fs::exists(root / "index.json"));
    EXPECT_TRUE(fs::exists(root / "deferred.json"));
    EXPECT_EQ(test::count_log_lines("[AUTOSAVE] GC: removing old dir old00000"), 1);
    EXPECT_EQ(test::count_log_lines_containing("[AUTOSAVE] GC: removing old dir "), 3);

    // Without the deferred record the old folder goes too; a missing root is no error.
    autosave_write_deferred(root, {});
    autosave_collect_garbage(root, 168);
    EXPECT_FALSE(fs::exists(root / "deferred"));
    autosave_collect_garbage(dir / "missing", 168);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(AutosaveRecovery, GarbageCollectionLimitIsInclusive) {
    test::TempDir dir;
    const fs::path root = dir / "autosave";
    make_snapshot(root, "aaaa1111", "");
    set_age(root / "aaaa1111" / "1.quor", std::chrono::hours(2));
    set_age(root / "aaaa1111" / "meta.json", std::chrono::hours(2));
    autosave_collect_garbage(root, 3);
    EXPECT_TRUE(fs::exists(root / "aaaa1111"));
    autosave_collect_garbage(root, 2);  // exactly as old as the limit, or a little older: removed
    EXPECT_FALSE(fs::exists(root / "aaaa1111"));
}

}  // namespace
}  // namespace quorlane::autosave
