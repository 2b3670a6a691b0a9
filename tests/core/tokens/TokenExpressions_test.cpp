#include "core/tokens/TokenExpressions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorlane::tokens {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kIndexError = "Invalid {index:N}: N must be a canonical decimal in 1..10.";

TEST(TokenExpressions, ParseTokenReadsPadsTagsAndNodeSubjects) {
    struct Case {
        const char* subject;
        const char* name;
        std::uint32_t pad;
        bool is_tag;
        const char* tag_key;
    };
    const std::string long_key(33, 'a');
    const std::string max_key(32, 'a');
    const Case cases[] = {
        {"name", "name", 0, false, ""},
        {"name:anything", "name", 0, false, ""},
        {"index", "index", 0, false, ""},
        {"index:1", "index", 1, false, ""},
        {"index:9", "index", 9, false, ""},
        {"index:10", "index", 10, false, ""},
        {"tag:color", "tag:color", 0, true, "color"},
        {"tag:c_2", "tag:c_2", 0, true, "c_2"},
        {"tag:Color", "tag", 0, false, ""},
        {"tag:2c", "tag", 0, false, ""},
        {"tag:", "tag", 0, false, ""},
        {"tag:a-b", "tag", 0, false, ""},
        {"this.label:x", "this.label", 0, false, ""},
        {"Blur2.label:x", "Blur2.label:x", 0, false, ""},
        {"Blur.label:x", "Blur.label", 0, false, ""},
        {"", "", 0, false, ""},
    };
    for (const Case& c : cases) {
        ParsedToken token;
        token.pad = 99;  // reset by the parse
        EXPECT_EQ(parse_token(c.subject, token), std::nullopt) << c.subject;
        EXPECT_EQ(token.name, c.name) << c.subject;
        EXPECT_EQ(token.pad, c.pad) << c.subject;
        EXPECT_EQ(token.is_tag, c.is_tag) << c.subject;
        EXPECT_EQ(token.tag_key, c.tag_key) << c.subject;
    }
    ParsedToken token;
    EXPECT_EQ(parse_token("tag:" + max_key, token), std::nullopt);
    EXPECT_TRUE(token.is_tag);
    EXPECT_EQ(parse_token("tag:" + long_key, token), std::nullopt);
    EXPECT_FALSE(token.is_tag);
    EXPECT_EQ(token.name, "tag");
}

TEST(TokenExpressions, ParseTokenRefusesNonCanonicalIndexPads) {
    for (const char* subject :
         {"index:0", "index:11", "index:01", "index:007", "index:", "index:x", "index:1x", "index:-1", "index:99"}) {
        ParsedToken token;
        EXPECT_EQ(parse_token(subject, token), std::optional<std::string>(kIndexError)) << subject;
    }
}

TEST(TokenExpressions, FallbackChainSplitsAlternativesAndSortsFilters) {
    const auto chain = parse_fallback_chain("name|upper|nosuch|backslash|or:source|or:", TokenMode::file_name);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].subject, "name");
    EXPECT_EQ(chain[0].filter_text, "|upper|nosuch|backslash");
    EXPECT_EQ(chain[0].filters, Strings{"upper"});
    EXPECT_EQ(chain[0].unknown_filters, Strings{"nosuch"});
    EXPECT_EQ(chain[0].data_only_filters, Strings{"backslash"});
    EXPECT_EQ(chain[1].subject, "source");
    EXPECT_EQ(chain[1].filter_text, "");
    EXPECT_EQ(chain[2].subject, "");

    const auto data = parse_fallback_chain("source_path|backslash|relative|Upper", TokenMode::export_data);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].filters, (Strings{"backslash", "relative"}));
    EXPECT_EQ(data[0].unknown_filters, Strings{"Upper"});
    EXPECT_TRUE(data[0].data_only_filters.empty());

    const auto trailing = parse_fallback_chain("name|", TokenMode::file_name);
    ASSERT_EQ(trailing.size(), 1u);
    EXPECT_EQ(trailing[0].unknown_filters, Strings{""});
    EXPECT_EQ(parse_fallback_chain("", TokenMode::file_name).size(), 1u);
}

TEST(TokenExpressions, FilterTableHasNineFiltersTwoOfThemDataOnly) {
    std::vector<std::string_view> names;
    std::vector<std::string_view> data_only;
    for (const TokenFilter& filter : token_filters()) {
        names.push_back(filter.name);
        if (filter.export_data_only) data_only.push_back(filter.name);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"upper", "lower", "snake", "kebab", "pascal", "camel", "identifier",
                                                    "backslash", "relative"}));
    EXPECT_EQ(data_only, (std::vector<std::string_view>{"backslash", "relative"}));
}

TEST(TokenExpressions, FiltersTransformCaseWordsAndPaths) {
    struct Case {
        const char* filter;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"upper", "h\xC3\xA9llo World-1", "H\xC3\xA9LLO WORLD-1"},
        {"lower", "H\xC3\x89LLO World", "h\xC3\x89llo world"},
        {"snake", "HeroShot take2", "hero_shot_take2"},
        {"snake", "heroShot_take2", "hero_shot_take2"},
        {"snake", "RGBAMask", "rgbamask"},
        {"snake", "Shot2D", "shot2_d"},
        {"snake", "  --  ", ""},
        {"kebab", "Hero Shot", "hero-shot"},
        {"pascal", "hero-shot", "HeroShot"},
        {"pascal", "HERO shot", "HeroShot"},
        {"pascal", "", ""},
        {"camel", "Hero shot", "heroShot"},
        {"camel", "HERO SHOT", "heroShot"},
        {"camel", "\xC3\xA9t\xC3\xA9 hero", "\xC3\xA9t\xC3\xA9Hero"},
        {"identifier", "3d shot", "_3d_shot"},
        {"identifier", "\xC3\xA9 ", "__"},
        {"identifier",
         "a\xE2\x82\xAC"
         "b",
         "a_b"},
        {"identifier", "x\xE2", "x_"},
        {"identifier", "", "_"},
        {"backslash", "a/b/c", "a\\b\\c"},
        {"nosuch", "Keep/Me", "Keep/Me"},
        {"", "Keep", "Keep"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apply_token_filter(c.filter, c.input), c.expected) << c.filter << " of " << c.input;
    }
}

TEST(TokenExpressions, RelativeFilterMakesPathsRelativeToTheWrittenFile) {
    struct Case {
        const char* value;
        const char* output_folder;
        const char* project_folder;
        const char* expected;
    };
    const Case cases[] = {
        {"/proj/textures/hero.png", "/proj/out", "", "../textures/hero.png"},
        {"textures/hero.png", "/proj/out", "/proj", "../textures/hero.png"},
        {"textures/hero.png", "/proj/out", "/proj/", "../textures/hero.png"},
        {"C:\\proj\\textures\\hero.png", "C:\\proj\\out\\", "", "../textures/hero.png"},
        {"/proj/out/a/../b.png", "/proj/out", "", "b.png"},
        {"textures/hero.png", "/proj/out", "", "textures/hero.png"},
        {"/proj/hero.png", "", "/proj", "/proj/hero.png"},
        {"", "/proj/out", "/proj", ""},
        {"/abs/hero.png", "relative/out", "", "/abs/hero.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apply_token_filter("relative", c.value, FilterFolders{c.output_folder, c.project_folder}), c.expected)
            << c.value << " from " << c.output_folder;
    }
}

TEST(TokenExpressions, ApplyFiltersRunsUsableFiltersInWrittenOrder) {
    const auto upper_last = parse_alternative("x|lower|nosuch|upper", TokenMode::file_name);
    EXPECT_EQ(apply_filters(upper_last, "Hero Shot"), "HERO SHOT");
    const auto snake_then_upper = parse_alternative("x|snake|upper", TokenMode::file_name);
    EXPECT_EQ(apply_filters(snake_then_upper, "HeroShot"), "HERO_SHOT");
    const auto skipped = parse_alternative("x|backslash", TokenMode::file_name);
    EXPECT_EQ(apply_filters(skipped, "a/b"), "a/b");
    const auto applied = parse_alternative("x|backslash", TokenMode::export_data);
    EXPECT_EQ(apply_filters(applied, "a/b"), "a\\b");
}

TEST(TokenExpressions, RewriteChainSubjectsKeepsFiltersAndSeparators) {
    const SubjectMap rename_old = [](std::string_view subject) -> std::optional<std::string> {
        if (subject == "old") return std::string("new");
        return std::nullopt;
    };
    EXPECT_EQ(rewrite_chain_subjects("old|upper|or:name|or:old", rename_old), "new|upper|or:name|or:new");
    EXPECT_EQ(rewrite_chain_subjects("old", rename_old), "new");
    EXPECT_EQ(rewrite_chain_subjects("older|old", rename_old), "older|old");
    EXPECT_EQ(rewrite_chain_subjects("|or:", rename_old), "|or:");
    EXPECT_EQ(rewrite_chain_subjects("old", SubjectMap{}), "old");
}

TEST(TokenExpressions, TemplateWalkMapsClosedGroupsOnly) {
    const SubjectMap upper = [](std::string_view subject) -> std::optional<std::string> {
        std::string out(subject);
        for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return out;
    };
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a{x}b{y|lower|or:z}c", "a{X}b{Y|lower|or:Z}c"},
        {"{x}{y", "{X}{y"},
        {"a{b", "a{b"},
        {"a{", "a{"},
        {"plain}", "plain}"},
        {"{a{b}", "{A{B}"},
        {"{}", "{}"},
        {"{{x}}", "{{X}}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map_template_tokens(c.text, upper), c.expected) << c.text;
    }
    std::vector<std::string> bodies;
    for_each_template_group("x{a{b}y{}z{c", [&](const TemplateGroup& group) {
        bodies.emplace_back(group.body);
        EXPECT_EQ(group.body, std::string_view("x{a{b}y{}z{c").substr(group.open + 1, group.close - group.open - 1));
    });
    EXPECT_EQ(bodies, (Strings{"a{b", ""}));
}

}  // namespace
}  // namespace quorlane::tokens
