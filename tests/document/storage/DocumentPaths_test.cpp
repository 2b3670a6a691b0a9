#include "document/storage/DocumentPaths.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/base/TextConvert.h"
#include "core/tokens/VariableStore.h"
#include "platform/AppFolders.h"
#include "platform/PlatformTestSupport.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {

namespace fs = std::filesystem;

class DocumentPaths : public ::testing::Test {
protected:
    // <tmp>/work/scene.quor with its data folder <tmp>/work/scene.quor_data.
    fs::path work() const { return dir_ / "work"; }
    fs::path document() const { return work() / "scene.quor"; }
    fs::path data() const { return work() / "scene.quor_data"; }

    test::TempDir dir_;
};

TEST_F(DocumentPaths, DataFolderIsTheDocumentPathWithDataAppended) {
    EXPECT_EQ(document_data_folder_for("/work/scene.quor"), fs::path("/work/scene.quor_data"));
    EXPECT_EQ(document_data_folder_for("scene"), fs::path("scene_data"));
    EXPECT_EQ(document_data_folder_for(""), fs::path());
    EXPECT_EQ(document_data_root_for("/work/scene.quor"), fs::path("/work/scene.quor_data"));
}

TEST_F(DocumentPaths, UnsavedDocumentsShareTheGlobalFolderOfTheApplicationData) {
    platform::test::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", (dir_ / "config").string());
    EXPECT_EQ(document_data_root_for(""), dir_ / "config" / "quorlane" / "unsaved_data" / "global");
    EXPECT_FALSE(fs::exists(dir_ / "config" / "quorlane" / "unsaved_data"));

    // The application-data folder's failure is passed on.
    test::write_file(dir_ / "blocker", "not a folder");
    env.set("XDG_CONFIG_HOME", (dir_ / "blocker").string());
    EXPECT_THROW(document_data_root_for(""), fs::filesystem_error);
}

TEST_F(DocumentPaths, LeadingTildeExpandsToTheProfileFolder) {
    struct Case {
        const char* text;
        const char* profile;
        const char* expected;
    };
    const Case cases[] = {
        {"~", "/home/ann/", "/home/ann"},
        {"~/a.png", "/home/ann", "/home/ann/a.png"},
        {"~\\img\\a.png", "/home/ann//", "/home/ann\\img\\a.png"},
        {"~x/a.png", "/home/ann", "~x/a.png"},
        {"a~b", "/home/ann", "a~b"},
        {"", "/home/ann", ""},
        {"~/a.png", "", "~/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expand_user_home_path(c.text, c.profile), c.expected);
    }
    // Without a profile argument the platform's profile folder is used.
    const fs::path profile = platform::user_profile_dir();
    if (!profile.empty()) EXPECT_EQ(utf8_to_wide(expand_user_home_path("~/a.png")), profile / "a.png");
}

TEST_F(DocumentPaths, ExistenceFollowsTheRole) {
    test::write_file(dir_ / "file.png", "x");
    fs::create_directories(dir_ / "folder");
    fs::create_symlink(dir_ / "folder", dir_ / "link");
    fs::create_symlink(dir_ / "gone", dir_ / "dangling");
    struct Case {
        const char* name;
        bool as_file;
        bool as_folder;
    };
    const Case cases[] = {
        {"file.png", true, false},  {"folder", true, true},    {"link", true, true},
        {"dangling", false, false}, {"missing", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(path_exists_for_role(dir_ / c.name, 0), c.as_file);
        EXPECT_EQ(path_exists_for_role(dir_ / c.name, kFolderPathRole), c.as_folder);
    }
    EXPECT_FALSE(path_exists_for_role("", 0));
}

TEST_F(DocumentPaths, RelativeTextsResolveInTheDataFolderFirstThenBesideTheDocument) {
    test::write_file(data() / "tex" / "a.png", "x");
    test::write_file(data() / "shots", "a file, not a folder");
    test::write_file(data() / "abs.png", "x");
    fs::create_directories(data() / "plates");
    VariableStore store;
    store.project_variables.push_back(VariableRecord{.name = "sub", .value = "tex"});
    struct Case {
        const char* what;
        std::string text;
        fs::path document;
        std::int32_t role;
        bool expand_tokens;
        fs::path expected;
    };
    const Case cases[] = {
        {"found in the data folder", "tex/a.png", document(), 0, true, data() / "tex/a.png"},
        {"missing everywhere: beside the document", "tex/b.png", document(), 0, true, work() / "tex/b.png"},
        {"a file does not count for a folder role", "shots", document(), kFolderPathRole, true, work() / "shots"},
        {"a folder counts for a folder role", "plates", document(), kFolderPathRole, true, data() / "plates"},
        {"absolute stays, even when the data folder has the name", (data() / "abs.png").string(), document(), 0, true,
         data() / "abs.png"},
        {"absolute elsewhere", "/img/a.png", document(), 0, true, "/img/a.png"},
        {"unsaved document: relative stays", "tex/a.png", "", 0, true, "tex/a.png"},
        {"document without a folder part", "tex/a.png", "scene.quor", 0, true, "tex/a.png"},
        {"variables expand first", "{sub}/a.png", document(), 0, true, data() / "tex/a.png"},
        {"literal text without expansion", "{sub}/a.png", document(), 0, false, work() / "{sub}/a.png"},
        {"document token", "{project_dir}/x.png", document(), 0, true, work() / "x.png"},
        {"unexpandable template: the data folder itself", "{a}", document(), 0, true, data() / ""},
        {"empty text", "", document(), 0, true, fs::path()},
    };
    store.project_variables.push_back(VariableRecord{.name = "a", .value = "{a}"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resolve_input_path(c.text, c.document, c.role, &store, c.expand_tokens).native(),
                  c.expected.native());
    }
}

TEST_F(DocumentPaths, UnexpandableTemplateFallsBackToTheDocumentFolderWithoutADataFolder) {
    VariableStore store;
    store.project_variables.push_back(VariableRecord{.name = "a", .value = "{a}"});
    EXPECT_EQ(resolve_input_path("{a}", document(), 0, &store, true).native(), (work() / "").native());
}

TEST_F(DocumentPaths, HomeFolderExpandsBeforeResolution) {
    const fs::path profile = platform::user_profile_dir();
    if (profile.empty()) GTEST_SKIP() << "no profile folder";
    EXPECT_EQ(resolve_input_path("~/a.png", document(), 0, nullptr, true), profile / "a.png");
    EXPECT_EQ(resolve_input_path("~/a.png", document(), 0, nullptr, false), profile / "a.png");
}

TEST_F(DocumentPaths, FolderContainsPathsByWholeElements) {
    struct Case {
        const char* folder;
        const char* path;
        bool contained;
    };
    const Case cases[] = {
        {"/work/d.quor_data", "/work/d.quor_data/tex/a.png", true},
        {"/work/d.quor_data", "/work/d.quor_data", true},
        {"/work/d.quor_data/", "/work/d.quor_data/a.png", true},
        {"/work/d.quor_data", "/work/d.quor_data2/a.png", false},
        {"/work/d.quor_data", "/work/d.quor_data/../a.png", false},
        {"/work/d.quor_data/./tex/..", "/work/d.quor_data/a.png", true},
        {"/work/D.quor_data", "/work/d.quor_data/a.png", false},
        {"/work/d.quor_data", "/work", false},
        {"", "/work/a.png", false},
        {"/work", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.path);
        EXPECT_EQ(folder_contains_path(c.folder, c.path), c.contained);
    }
}

TEST_F(DocumentPaths, ClassificationAgainstTwoDocuments) {
    const fs::path other_work = dir_ / "other";
    const fs::path other = other_work / "next.quor";
    test::write_file(data() / "tex" / "a.png", "x");
    test::write_file(other_work / "next.quor_data" / "tex" / "a.png", "x");
    test::write_file(dir_ / "outside.png", "x");
    VariableStore store;
    store.project_variables.push_back(VariableRecord{.name = "dir", .value = "tex"});
    struct Case {
        const char* what;
        std::string text;
        PathStatus status;
        fs::path resolved;
        fs::path resolved_alt;
        bool exists;
        bool exists_alt;
    };
    const Case cases[] = {
        {"relative inside both data folders", "tex/a.png", PathStatus::in_data_folder, data() / "tex/a.png",
         other_work / "next.quor_data/tex/a.png", true, true},
        {"relative and missing: beside the document", "tex/../tex/b.png", PathStatus::relative_outside,
         work() / "tex/b.png", other_work / "tex/b.png", false, false},
        {"absolute inside the data folder", (data() / "tex/a.png").string(), PathStatus::in_data_folder,
         data() / "tex/a.png", data() / "tex/a.png", true, true},
        {"absolute outside", (dir_ / "outside.png").string(), PathStatus::absolute_outside, dir_ / "outside.png",
         dir_ / "outside.png", true, true},
        {"templated", "{dir}/a.png", PathStatus::templated, data() / "tex/a.png",
         other_work / "next.quor_data/tex/a.png", true, true},
        {"brace without a closing one is literal", "{dir/a.png", PathStatus::relative_outside, work() / "{dir/a.png",
         other_work / "{dir/a.png", false, false},
        {"empty", "", PathStatus::empty, fs::path(), fs::path(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PathClassification result = classify_path_value(c.text, document(), other, 0, &store);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.resolved_path, c.resolved);
        EXPECT_EQ(result.resolved_path_alt, c.resolved_alt);
        EXPECT_EQ(result.exists, c.exists);
        EXPECT_EQ(result.exists_alt, c.exists_alt);
    }
}

TEST_F(DocumentPaths, UnsavedDocumentHasNoDataFolderSoNothingIsInsideIt) {
    const PathClassification relative = classify_path_value("tex/a.png", "", "", 0, nullptr);
    EXPECT_EQ(relative.status, PathStatus::relative_outside);
    EXPECT_EQ(relative.resolved_path, fs::path("tex/a.png"));
    const PathClassification absolute = classify_path_value("/img/a.png", "", "", 0, nullptr);
    EXPECT_EQ(absolute.status, PathStatus::absolute_outside);
}

}  // namespace
}  // namespace quorlane
