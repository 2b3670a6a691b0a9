#include "core/base/TextConvert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace quorlane {
namespace {

TEST(TextConvert, Utf16ToUtf8CoversEveryEncodedLength) {
    struct Case {
        std::u16string in;
        std::string out;
    };
    const Case cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {u"\u6f22\u5b57", "\xe6\xbc\xa2\xe5\xad\x97"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(to_utf8(c.in), c.out);
}

TEST(TextConvert, UnpairedSurrogateRaises) {
    EXPECT_THROW(to_utf8(std::u16string(1, char16_t(0xD800))), std::system_error);
    EXPECT_THROW(to_utf8(std::u16string{char16_t(0xDC00), u'a'}), std::system_error);
    EXPECT_THROW(to_utf8(std::u16string{char16_t(0xD800), u'a'}), std::system_error);
}

TEST(TextConvert, AsciiLowerLeavesMultibyteUntouched) {
    EXPECT_EQ(ascii_lower("IMAGE.PNG"), "image.png");
    EXPECT_EQ(ascii_lower("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89");
}

TEST(TextConvert, PathsRoundTripThroughUtf8WithTheirSeparators) {
    for (const std::string text : {"", "a/b c", "/tmp/\xc3\xa9t\xc3\xa9/\xe6\xbc\xa2.png", "dir\\name/x"}) {
        SCOPED_TRACE(text);
        const std::filesystem::path path = utf8_to_wide(text);
        EXPECT_EQ(path.native(), text);
        EXPECT_EQ(to_utf8(path), text);
    }
}

}  // namespace
}  // namespace quorlane
