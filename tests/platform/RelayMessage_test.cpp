#include "platform/RelayMessage.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/PlatformTestSupport.h"

namespace quorlane::platform {
namespace {

namespace fs = std::filesystem;

// Builds wire bytes by hand.
class Wire {
public:
    Wire& text(std::string_view bytes) {
        out_.append(bytes);
        return *this;
    }
    Wire& u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<char>((value >> shift) & 0xFF));
        return *this;
    }
    Wire& entry(std::string_view bytes) { return u32(static_cast<std::uint32_t>(bytes.size())).text(bytes); }
    Wire& header(std::string_view token = {}) { return text("QLOW").u32(1).entry(token); }
    std::string str() const { return out_; }

private:
    std::string out_;
};

TEST(RelayMessage, SinglePathWithEmptyTokenHasTheDocumentedLayout) {
    const auto bytes = encode_relay_message(RelayMessage{{fs::path("/a/b.quor")}, ""});
    ASSERT_TRUE(bytes);
    const std::string expected("QLOW\x01\0\0\0\0\0\0\0\x01\0\0\0\x09\0\0\0/a/b.quor", 29);
    EXPECT_EQ(*bytes, expected);

    const auto decoded = decode_relay_message(*bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.message->paths, std::vector<fs::path>{"/a/b.quor"});
    EXPECT_EQ(decoded.message->activation_token, "");
}

TEST(RelayMessage, NonAsciiAndLongPathsRoundTripWithTheirToken) {
    const std::vector<fs::path> paths{
        "/home/user/Bilder/Größe ünd 画像 🎨.quor",
        "/tmp/" + std::string(4000, 'x') + "/long.png",
        "relative/file name.tif",
    };
    const auto bytes = encode_relay_message(RelayMessage{paths, "activation-42"});
    ASSERT_TRUE(bytes);
    const auto decoded = decode_relay_message(*bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.message->paths, paths);
    EXPECT_EQ(decoded.message->activation_token, "activation-42");
}

TEST(RelayMessage, EncoderSendsUnfitTokensAsEmptyAndSkipsUnfitPaths) {
    struct Case {
        const char* label;
        std::string token;
        std::string sent;
    };
    const Case cases[] = {
        {"512 printable bytes are kept", std::string(512, '~'), std::string(512, '~')},
        {"513 bytes are too long", std::string(513, 'a'), ""},
        {"DEL is not printable", std::string("ab\x7F"), ""},
        {"a control character is not printable", std::string("ab\ncd"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto bytes = encode_relay_message(RelayMessage{{"/x"}, c.token});
        ASSERT_TRUE(bytes);
        const auto decoded = decode_relay_message(*bytes);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.message->activation_token, c.sent);
    }

    // 1030 paths with an empty and an oversized one among the first: the first 1024 usable ones go out.
    std::vector<fs::path> many;
    many.emplace_back("");
    many.emplace_back(std::string(98'305, 'o'));
    for (int i = 0; i < 1028; ++i) many.emplace_back("/p/" + std::to_string(i));
    const auto bytes = encode_relay_message(RelayMessage{many, ""});
    ASSERT_TRUE(bytes);
    const auto decoded = decode_relay_message(*bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    ASSERT_EQ(decoded.message->paths.size(), 1024u);
    EXPECT_EQ(decoded.message->paths.front(), "/p/0");
    EXPECT_EQ(decoded.message->paths.back(), "/p/1023");
}

TEST(RelayMessage, PathThatIsNotUtf8FailsTheWholeEncoding) {
    EXPECT_FALSE(encode_relay_message(RelayMessage{{"/ok", std::string("/bad\xFF")}, ""}));
    EXPECT_FALSE(encode_relay_message(RelayMessage{{std::string("/surrogate\xED\xA0\x80")}, ""}));
}

TEST(RelayMessage, MessageOfExactlyTheCapIsAcceptedAndOneByteMoreRefused) {
    const auto paths = test::paths_filling_relay_cap();
    const auto bytes = encode_relay_message(RelayMessage{paths, ""});
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), kRelayMaxMessageBytes);
    const auto decoded = decode_relay_message(*bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.message->paths, paths);

    const auto over = decode_relay_message(*bytes + "x");
    EXPECT_FALSE(over);
    EXPECT_EQ(over.error, "relay message exceeds the size cap");
}

TEST(RelayMessage, DecoderAcceptsBoundaryMessages) {
    struct Case {
        const char* label;
        std::string bytes;
        std::size_t paths;
        std::string token;
    };
    Wire full_count = Wire().header().u32(1024);
    for (int i = 0; i < 1024; ++i) full_count.entry("p");
    const Case cases[] = {
        {"1024 paths", full_count.str(), 1024, ""},
        {"entry of 98,304 bytes", Wire().header().u32(1).entry(std::string(98'304, 'q')).str(), 1, ""},
        {"empty entries add no path", Wire().header().u32(3).entry("").entry("/a").entry("").str(), 1, ""},
        {"token without paths", Wire().header("tok").u32(0).str(), 0, "tok"},
        {"token of 512 bytes", Wire().header(std::string(512, 'T')).u32(0).str(), 0, std::string(512, 'T')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto decoded = decode_relay_message(c.bytes);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.message->paths.size(), c.paths);
        EXPECT_EQ(decoded.message->activation_token, c.token);
    }
}

TEST(RelayMessage, DecoderRefusesMalformedMessagesWithTheirReason) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* error;
    };
    const std::string huge(kRelayMaxMessageBytes + 1, 'Q');
    const Case cases[] = {
        {"over the cap", huge, "relay message exceeds the size cap"},
        {"empty", "", "relay message is too short for its magic"},
        {"three bytes", "QLO", "relay message is too short for its magic"},
        {"wrong magic", Wire().text("QLOX").u32(1).u32(0).u32(0).str(), "relay message has the wrong magic"},
        {"seven bytes", std::string("QLOW\x01\0\0", 7), "relay message is truncated before its version"},
        {"version 2", Wire().text("QLOW").u32(2).u32(0).u32(0).str(), "relay message speaks an unknown wire version"},
        {"no token length", Wire().text("QLOW").u32(1).str(), "relay message has a malformed activation token"},
        {"token of 513", Wire().header(std::string(513, 'a')).u32(0).str(), "relay message has a malformed activation token"},
        {"token cut short", Wire().text("QLOW").u32(1).u32(5).text("abc").str(),
         "relay message has a malformed activation token"},
        {"token with DEL", Wire().header("ab\x7F").u32(0).str(), "relay message has a malformed activation token"},
        {"token with a control character", Wire().header("a\tb").u32(0).str(),
         "relay message has a malformed activation token"},
        {"no path count", Wire().header().str(), "relay message is truncated before its path count"},
        {"1025 paths", Wire().header().u32(1025).str(), "relay message declares too many paths"},
        {"entry without length", Wire().header().u32(1).text("ab").str(), "relay message has a malformed path entry"},
        {"entry of 98,305 bytes", Wire().header().u32(1).entry(std::string(98'305, 'q')).str(),
         "relay message has a malformed path entry"},
        {"entry cut short", Wire().header().u32(1).u32(10).text("short").str(), "relay message has a malformed path entry"},
        {"fewer entries than counted", Wire().header().u32(2).entry("/a").str(), "relay message has a malformed path entry"},
        {"invalid UTF-8", Wire().header().u32(1).entry("\xC3\x28").str(), "relay message has a malformed path entry"},
        {"overlong UTF-8", Wire().header().u32(1).entry("\xC0\xAF").str(), "relay message has a malformed path entry"},
        {"UTF-8 surrogate", Wire().header().u32(1).entry("\xED\xA0\x80").str(), "relay message has a malformed path entry"},
        {"trailing byte", Wire().header().u32(1).entry("/a").text("!").str(), "relay message has trailing bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto decoded = decode_relay_message(c.bytes);
        EXPECT_FALSE(decoded);
        EXPECT_EQ(decoded.error, c.error);
    }
}

}  // namespace
}  // namespace quorlane::platform
