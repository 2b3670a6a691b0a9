#include "core/tokens/TokenContext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/tokens/TokenExpressions.h"

namespace quorlane::tokens {
namespace {

TEST(TokenContext, FreshContextHasCountOneWhiteAndNoResolver) {
    const TokenContext context;
    EXPECT_EQ(context.count, 1);
    EXPECT_EQ(context.index, 0);
    EXPECT_EQ(context.width, 0);
    EXPECT_EQ(context.height, 0);
    EXPECT_EQ(context.color, (std::array<std::uint8_t, 3>{255, 255, 255}));
    EXPECT_TRUE(context.tags.empty());
    EXPECT_FALSE(context.node_labels);
}

TEST(TokenContext, TagTokensReadTheContextTags) {
    TokenContext context;
    context.tags = {{"color", "red"}, {"size", ""}, {"color", "blue"}};
    struct Case {
        const char* name;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"tag:color", "red", true},  // the first pair of the key wins
        {"tag:size", "", true},     {"tag:missing", "", true}, {"tag:", "", false}, {"tag", "", false},
    };
    for (const Case& c : cases) {
        const TokenValue value = resolve_tag_token(c.name, 0, context);
        EXPECT_EQ(value.text, c.text) << c.name;
        EXPECT_EQ(value.found, c.found) << c.name;
    }
}

TEST(TokenContext, TableTokensUseThePad) {
    TokenContext context;
    context.count = 12;
    context.index = 4;
    context.name = "hero";
    EXPECT_EQ(resolve_tag_token("index", 0, context).text, "05");
    EXPECT_EQ(resolve_tag_token("index", 4, context).text, "0005");
    EXPECT_EQ(resolve_tag_token("name", 3, context).text, "hero");
    const TokenValue unknown = resolve_tag_token("nosuch", 0, context);
    EXPECT_FALSE(unknown.found);
    EXPECT_EQ(unknown.text, "");

    ParsedToken token;
    ASSERT_EQ(parse_token("index:3", token), std::nullopt);
    EXPECT_EQ(resolve_token(token, context).text, "005");
}

TEST(TokenContext, NodeTokensGoThroughTheResolver) {
    TokenContext context;
    context.node = "ExportImage2";
    std::vector<std::string> asked;
    const std::map<std::string, NodeTokenValue, std::less<>> answers = {
        {"this.label", {"Hero export", true, {}, false}},
        {"input.id", {"Levels2", true, {}, false}},
        {"Blur2.label", {"Soft", true, {}, false}},
    };
    context.node_labels = [&](std::string_view name) {
        asked.emplace_back(name);
        const auto it = answers.find(name);
        return it == answers.end() ? NodeTokenValue{} : it->second;
    };
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"this.label", "Hero export"},
        {"input.id", "Levels2"},
        {"Blur2.label", "Soft"},
        {"this.id", "ExportImage2"},  // the resolver did not answer: the writing node's id
        {"blur3.id", ""},             // a node token, recognised even without an answer
    };
    for (const Case& c : cases) {
        const TokenValue value = resolve_tag_token(c.name, 0, context);
        EXPECT_TRUE(value.found) << c.name;
        EXPECT_EQ(value.text, c.text) << c.name;
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"this.label", "input.id", "Blur2.label", "this.id", "blur3.id"}));
    EXPECT_FALSE(resolve_tag_token("Blur.label", 0, context).found);
    EXPECT_FALSE(resolve_tag_token("this.name", 0, context).found);
}

TEST(TokenContext, WithoutResolverThisIdIsTheWritingNodeAndOtherNodeTokensAreEmpty) {
    TokenContext context;
    context.node = "ExportImage2";
    EXPECT_EQ(resolve_tag_token("this.id", 0, context).text, "ExportImage2");
    for (const char* name : {"this.label", "input.label", "input.id", "Blur2.label"}) {
        const TokenValue value = resolve_tag_token(name, 0, context);
        EXPECT_TRUE(value.found) << name;
        EXPECT_EQ(value.text, "") << name;
    }
}

TEST(TokenContext, EmptyNodeTokenNoteExplainsTheEmptyValue) {
    TokenContext context;
    context.node_labels = [](std::string_view name) -> NodeTokenValue {
        if (name == "this.label") return {"", true, "Blur 2 has no custom label", false};
        if (name == "Blur9.label") return {"", true, "There is no node Blur9 in this graph", true};
        if (name == "input.label") return {"Hero", true, {}, false};
        return {"", true, {}, false};
    };
    EXPECT_EQ(node_token_empty_note("this.label", context), "{this.label} is empty: Blur 2 has no custom label.");
    EXPECT_EQ(node_token_empty_note("Blur9.label", context), "There is no node Blur9 in this graph.");
    EXPECT_EQ(node_token_empty_note("input.label", context), "");
    EXPECT_EQ(node_token_empty_note("input.id", context), "");
    EXPECT_EQ(node_token_empty_note("name", context), "");
}

}  // namespace
}  // namespace quorlane::tokens
