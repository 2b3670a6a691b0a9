#include "core/tokens/SafeFileNames.h"

#include <string>

#include <gtest/gtest.h>

namespace quorlane {
namespace {

TEST(SafeFileNames, Utf8RepairReplacesEachBadByte) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"\xC3\x28", "_("},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"\xE2\x82", "__"},
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
        {"\xC0\xAF", "__"},          // overlong form
        {"\xED\xA0\x80", "___"},     // surrogate
        {"\xF4\x90\x80\x80", "____"},  // above U+10FFFF
        {"a\x80" "b\xFF", "a_b_"},
    };
    for (const Case& c : cases) EXPECT_EQ(sanitize_utf8(c.text), c.expected) << c.text;
}

TEST(SafeFileNames, ReservedDeviceNamesAreWholeTexts) {
    struct Case {
        const char* text;
        bool reserved;
    };
    const Case cases[] = {
        {"CON", true},  {"con", true},      {"Prn", true},     {"aux", true},   {"NUL", true},
        {"COM1", true}, {"lpt9", true},     {"COM0", false},   {"LPT", false},  {"NUL.txt", false},
        {"CONSOLE", false}, {"COM10", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_reserved_device_name(c.text), c.reserved) << c.text;
}

TEST(SafeFileNames, FileNameIsOneSafeNonEmptyElement) {
    struct Case {
        std::string text;
        FileNameMode mode;
        std::string expected;
    };
    const Case cases[] = {
        {"", FileNameMode::normal, "unnamed"},
        {"a:b", FileNameMode::normal, "a_b"},
        {"\t", FileNameMode::normal, "_"},
        {"a. ", FileNameMode::normal, "a"},
        {"..", FileNameMode::keep_parent, ".."},
        {"..", FileNameMode::normal, "unnamed"},
        {".", FileNameMode::keep_parent, "unnamed"},
        {". . .", FileNameMode::normal, "unnamed"},
        {"nul", FileNameMode::normal, "_nul"},
        {"LPT9", FileNameMode::normal, "_LPT9"},
        {"COM0", FileNameMode::normal, "COM0"},
        {"NUL.txt", FileNameMode::normal, "NUL.txt"},
        {"CONSOLE", FileNameMode::normal, "CONSOLE"},
        {"con.", FileNameMode::normal, "_con"},
        {"\xC3\x28", FileNameMode::normal, "_("},
        {"\xE2\x82\xAC", FileNameMode::normal, "\xE2\x82\xAC"},
        {"a\"*/:<>?\\|b", FileNameMode::normal, "a_________b"},
        {"T_{name}_ORM", FileNameMode::normal, "T_{name}_ORM"},
        {".hidden", FileNameMode::normal, ".hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(sanitize_file_name(c.text, c.mode), c.expected) << c.text;
}

}  // namespace
}  // namespace quorlane
