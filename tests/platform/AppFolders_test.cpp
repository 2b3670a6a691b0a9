#include "platform/AppFolders.h"

#include <gtest/gtest.h>

#include "platform/CrashTestState.h"
#include "platform/PlatformTestSupport.h"
#include "support/TempDir.h"

namespace quorlane::platform {
namespace {

namespace fs = std::filesystem;

class AppFolders : public ::testing::Test {
protected:
    void TearDown() override { set_crash_test_app_data_override({}); }

    quorlane::test::TempDir dir_;
    test::ScopedEnv env_;
};

TEST_F(AppFolders, XdgVariablesNameTheFoldersAndTheyAreCreated) {
    env_.set("XDG_CONFIG_HOME", (dir_ / "config").string());
    env_.set("XDG_CACHE_HOME", (dir_ / "cache-home").string());
    env_.set("HOME", (dir_ / "home").string());

    std::error_code ec;
    EXPECT_EQ(get_app_data_dir_ec(ec), dir_ / "config" / "quorlane");
    EXPECT_FALSE(ec);
    EXPECT_TRUE(fs::is_directory(dir_ / "config" / "quorlane"));

    EXPECT_EQ(get_cache_dir(ec), dir_ / "cache-home" / "quorlane" / "cache");
    EXPECT_FALSE(ec);
    EXPECT_TRUE(fs::is_directory(dir_ / "cache-home" / "quorlane" / "cache"));
    EXPECT_EQ(get_cache_dir(), dir_ / "cache-home" / "quorlane" / "cache");
    EXPECT_EQ(get_app_data_dir(), dir_ / "config" / "quorlane");

    // A folder removed meanwhile is created again on the next call.
    fs::remove_all(dir_ / "config");
    EXPECT_EQ(get_app_data_dir_ec(ec), dir_ / "config" / "quorlane");
    EXPECT_TRUE(fs::is_directory(dir_ / "config" / "quorlane"));
}

TEST_F(AppFolders, UnsetEmptyOrRelativeXdgVariablesFallBackToHome) {
    env_.set("HOME", (dir_ / "home").string());
    struct Case {
        const char* label;
        std::optional<std::string> value;
    };
    const Case cases[] = {{"unset", std::nullopt}, {"empty", std::string()}, {"relative", std::string("rel/dir")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.value) {
            env_.set("XDG_CONFIG_HOME", *c.value);
            env_.set("XDG_CACHE_HOME", *c.value);
        } else {
            env_.unset("XDG_CONFIG_HOME");
            env_.unset("XDG_CACHE_HOME");
        }
        std::error_code ec;
        EXPECT_EQ(get_app_data_dir_ec(ec), dir_ / "home" / ".config" / "quorlane");
        EXPECT_FALSE(ec);
        EXPECT_EQ(get_cache_dir(ec), dir_ / "home" / ".cache" / "quorlane" / "cache");
        EXPECT_FALSE(ec);
    }
}

TEST_F(AppFolders, CrashTestOverrideReplacesBothFoldersUntilCleared) {
    env_.set("XDG_CONFIG_HOME", (dir_ / "config").string());
    env_.set("XDG_CACHE_HOME", (dir_ / "cache-home").string());
    set_crash_test_app_data_override(dir_ / "crash data");
    EXPECT_EQ(crash_test_app_data_override(), dir_ / "crash data");

    std::error_code ec;
    EXPECT_EQ(get_app_data_dir_ec(ec), dir_ / "crash data");
    EXPECT_FALSE(ec);
    EXPECT_EQ(get_cache_dir(ec), dir_ / "crash data" / "cache");
    EXPECT_TRUE(fs::is_directory(dir_ / "crash data" / "cache"));
    EXPECT_FALSE(fs::exists(dir_ / "config"));

    set_crash_test_app_data_override({});
    EXPECT_EQ(get_app_data_dir_ec(ec), dir_ / "config" / "quorlane");
}

TEST_F(AppFolders, FolderThatCannotBeCreatedReportsTheErrorWithThePath) {
    quorlane::test::write_file(dir_ / "blocker", "not a folder");
    env_.set("XDG_CONFIG_HOME", (dir_ / "blocker").string());
    env_.set("XDG_CACHE_HOME", (dir_ / "blocker").string());

    std::error_code ec;
    EXPECT_EQ(get_app_data_dir_ec(ec), dir_ / "blocker" / "quorlane");
    EXPECT_TRUE(ec);
    EXPECT_EQ(get_cache_dir(ec), dir_ / "blocker" / "quorlane" / "cache");
    EXPECT_TRUE(ec);
    EXPECT_EQ(get_cache_dir(), fs::path());
    EXPECT_THROW(get_app_data_dir(), fs::filesystem_error);

    // A successful call clears an error left in the out argument.
    env_.set("XDG_CONFIG_HOME", (dir_ / "config").string());
    EXPECT_EQ(get_app_data_dir_ec(ec), dir_ / "config" / "quorlane");
    EXPECT_FALSE(ec);
}

TEST_F(AppFolders, ProfileFolderIsHomeFoundOnceAndKept) {
    // No other test of this executable asks for the folder, so this is the first call.
    env_.set("HOME", (dir_ / "home").string());
    EXPECT_EQ(user_profile_dir(), dir_ / "home");
    env_.set("HOME", (dir_ / "elsewhere").string());
    EXPECT_EQ(user_profile_dir(), dir_ / "home");
}

}  // namespace
}  // namespace quorlane::platform
