#include "core/base/FolderImport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace quorlane::folder_import {
namespace {

using test::TempDir;
using test::write_file;

TEST(FolderImport, ParseSortsPiecesIntoExtensionsPatternsOrMatchAll) {
    struct Case {
        std::string text;
        bool match_all;
        std::vector<std::string> extensions;
        std::vector<std::string> patterns;
    };
    const Case cases[] = {
        {"", true, {}, {}},
        {" ; ;\t", true, {}, {}},
        {"*.PNG; .jpg ;tif;image.webp", false, {".png", ".jpg", ".tif", ".webp"}, {}},
        {"*.png;*", true, {}, {}},
        {"*.*", true, {}, {}},
        {"hero_*.png;.p?g;*.tar.gz", false, {}, {"hero_*.png", "*.p?g", "*.tar.gz"}},
        {"dir/x.exr;dir\\noext", false, {".exr"}, {}},
        {"a,b", false, {".a,b"}, {}},
    };
    for (const Case& c : cases) {
        const FileFilter filter = FileFilter::parse(c.text);
        EXPECT_EQ(filter.match_all, c.match_all) << c.text;
        EXPECT_EQ(filter.extensions, c.extensions) << c.text;
        EXPECT_EQ(filter.patterns, c.patterns) << c.text;
    }
}

TEST(FolderImport, MatchesTypeByExtensionOrPatternWithoutCase) {
    struct Case {
        std::string filter;
        std::string name;
        bool matches;
    };
    const Case cases[] = {
        {"*.png", "A.PNG", true},
        {"*.png", "a.png.bak", false},
        {"*.png", "png", false},
        {"hero_*.png", "Hero_01.png", true},
        {"hero_*.png", "villain.png", false},
        {"", "anything", true},
        {"*.tar.gz", "x.TAR.GZ", true},
        {"*.p?g", "a.pög", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFilter::parse(c.filter).matches_type(c.name), c.matches) << c.filter << " " << c.name;
}

TEST(FolderImport, GlobMatchHandlesStarsAndUtf8Characters) {
    struct Case {
        std::string pattern;
        std::string text;
        bool matches;
    };
    const Case cases[] = {
        {"*", "", true},        {"**", "", true},       {"", "", true},        {"?", "", false},
        {"a*c", "abbbc", true}, {"a*c", "abcd", false}, {"?", "é", true},      {"??", "é", false},
        {"*b*", "aaba", true},  {"a?c", "abc", true},   {"abc", "abd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(glob_match(c.pattern, c.text), c.matches) << c.pattern << " " << c.text;
}

TEST(FolderImport, CollectRelativeFilesSortsAndSkipsHiddenAndDataFolders) {
    TempDir dir;
    for (const char* name : {"b.png", "a.png", "note.txt", ".hidden.png", "sub/c.png", "_data/d.png",
                             ".quor_cache/e.png", ".git/f.png", "sub/deeper/g.png"})
        write_file(dir / name, "x");

    const FileFilter filter = FileFilter::parse("*.png");
    std::vector<std::string> flat;
    for (const RelativeFileEntry& entry : collect_relative_files(dir.path(), filter, false)) {
        flat.push_back(entry.relative);
        EXPECT_EQ(entry.path, dir / entry.relative);
    }
    EXPECT_EQ(flat, (std::vector<std::string>{"a.png", "b.png"}));

    std::vector<std::string> deep;
    for (const RelativeFileEntry& entry : collect_relative_files(dir.path(), filter, true))
        deep.push_back(entry.relative);
    EXPECT_EQ(deep, (std::vector<std::string>{"a.png", "b.png", "sub/c.png", "sub/deeper/g.png"}));

    EXPECT_TRUE(collect_relative_files(dir / "a.png", filter, true).empty());
    EXPECT_TRUE(collect_relative_files(dir / "missing", filter, true).empty());
}

TEST(FolderImport, WalkStopsWhenTheVisitorSaysSo) {
    TempDir dir;
    for (const char* name : {"a.png", "b.png", "c.png"}) write_file(dir / name, "x");
    int visits = 0;
    walk_folder(dir.path(), FileFilter::parse(""), false, [&](const std::filesystem::directory_entry&) {
        ++visits;
        return visits < 2;
    });
    EXPECT_EQ(visits, 2);
}

}  // namespace
}  // namespace quorlane::folder_import
