#include "core/base/FileRead.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace quorlane {
namespace {

TEST(FileRead, ReadsEveryByteOfFilesOfAnySize) {
    test::TempDir dir;
    std::string large(200'000, 'x');
    large[0] = '\0';
    large[150'000] = '\n';
    for (const std::string& bytes : {std::string(), std::string("a\r\n\0b", 5), std::string(65536, 'y'), large}) {
        test::write_file(dir / "f.bin", bytes);
        const FileText file = read_file_text(dir / "f.bin");
        EXPECT_EQ(file.status, FileReadStatus::ok);
        EXPECT_EQ(file.bytes, bytes);
    }
}

TEST(FileRead, MissingFileAndFolderAreReportedNotThrown) {
    test::TempDir dir;
    EXPECT_EQ(read_file_text(dir / "missing").status, FileReadStatus::open_failed);
    const FileText folder = read_file_text(dir.path());
    EXPECT_NE(folder.status, FileReadStatus::ok);
    EXPECT_TRUE(folder.bytes.empty());
}

}  // namespace
}  // namespace quorlane
