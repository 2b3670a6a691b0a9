#include "platform/FileFlush.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace quorlane::platform {
namespace {

TEST(FileFlush, FlushesExistingFileAndRefusesMissingOne) {
    test::TempDir dir;
    test::write_file(dir / "a.bin", "payload");
    EXPECT_TRUE(flush_file_to_disk(dir / "a.bin"));
    EXPECT_EQ(test::read_file(dir / "a.bin"), "payload");
    EXPECT_FALSE(flush_file_to_disk(dir / "missing.bin"));
    EXPECT_TRUE(flush_directory(dir.path()));
}

}  // namespace
}  // namespace quorlane::platform
