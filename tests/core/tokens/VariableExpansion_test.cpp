#include "core/tokens/VariableExpansion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tokens/TokenContext.h"
#include "core/tokens/VariableStore.h"

namespace quorlane {
namespace {

using Strings = std::vector<std::string>;

VariableRecord var(std::string name, std::string value) {
    VariableRecord record;
    record.name = std::move(name);
    record.value = std::move(value);
    return record;
}

VariableStore project_store(std::vector<VariableRecord> variables) {
    VariableStore store;
    store.merge_variables(std::move(variables), false);
    return store;
}

std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(VariableExpansion, ExpandsTokensAndVariablesAndKeepsTheRestAsTyped) {
    TokenContext context;
    context.name = "hero";
    context.count = 12;
    context.index = 2;
    const VariableStore store = project_store({var("client", "acme"), var("folder", "{client}/{name}")});
    struct Case {
        const char* text;
        const char* expected;
        Strings used;
    };
    const Case cases[] = {
        {"{folder}/{name}_{index}", "acme/hero/hero_03", {"client", "folder"}},
        {"{index:4}", "0003", {}},
        {"{client:3}", "acme", {"client"}},
        {"plain text", "plain text", {}},
        {"ab{cd", "ab{cd", {}},
        {"ends with {", "ends with {", {}},
        {"{}", "{}", {}},
        {"{{x}}", "{{x}}", {}},
        {"{unknown}", "{unknown}", {}},
        {"{tag:missing}", "", {}},
        {"{tag:Bad}", "{tag:Bad}", {}},
        {"a}b", "a}b", {}},
        {"{name|upper}", "HERO", {}},
        {"{client|upper|or:x}", "ACME", {"client"}},
        {"{nosuch|or:name}", "{nosuch|or:name}", {}},
        {"{source|or:untitled}", "untitled", {}},
        {"{source|or:client}", "acme", {"client"}},
        {"{source|or:nosuch|upper}", "NOSUCH", {}},
    };
    for (const Case& c : cases) {
        const VariableExpansion result = expand_variables(c.text, context, store);
        EXPECT_FALSE(result.error.has_value()) << c.text << ": " << result.error.value_or("");
        EXPECT_EQ(result.text, c.expected) << c.text;
        EXPECT_EQ(result.variables_used, c.used) << c.text;
    }
}

TEST(VariableExpansion, VariablesFollowScopePrecedence) {
    VariableStore store;
    store.merge_variables({var("v", "project")}, false);
    store.merge_variables({var("v", "global"), var("g", "global only")}, true);
    store.external_variables = {var("v", "external"), var("e", "external only")};
    const TokenContext context;
    EXPECT_EQ(expand_variables("{v} {g} {e}", context, store).text, "project global only external only");
    store.merge_variables({}, false);
    EXPECT_EQ(expand_variables("{v}", context, store).text, "external");
}

TEST(VariableExpansion, CyclesFailAndNameTheVariableThatClosesTheLoop) {
    const TokenContext context;
    struct Case {
        std::vector<VariableRecord> variables;
        const char* text;
        const char* error;
        Strings used;
    };
    const Case cases[] = {
        {{var("a", "{a}")}, "x{a}", "Variable cycle detected at 'a'.", {"a"}},
        {{var("a", "{b}"), var("b", "{a}")}, "{a}", "Variable cycle detected at 'a'.", {"a", "b"}},
        {{var("a", "ok"), var("b", "{c}"), var("c", "{b}")},
         "{a} {b}",
         "Variable cycle detected at 'b'.",
         {"a", "b", "c"}},
        {{var("a", "{name|or:a}")}, "{a}", "Variable cycle detected at 'a'.", {"a"}},
    };
    for (const Case& c : cases) {
        const VariableExpansion result = expand_variables(c.text, context, project_store(c.variables));
        ASSERT_TRUE(result.error.has_value()) << c.text;
        EXPECT_EQ(*result.error, c.error) << c.text;
        EXPECT_EQ(result.text, "") << c.text;
        EXPECT_EQ(result.variables_used, c.used) << c.text;
        ASSERT_FALSE(result.notes.empty());
        EXPECT_EQ(result.notes.back(), c.error);
    }
}

TEST(VariableExpansion, NestingStopsAtDepth32) {
    const TokenContext context;
    std::vector<VariableRecord> chain;
    for (int i = 1; i <= 32; ++i) chain.push_back(var("v" + std::to_string(i), "{v" + std::to_string(i + 1) + "}"));
    chain.push_back(var("v33", "deep"));
    // 32 links expand; the 33rd is one too deep.
    std::vector<VariableRecord> fits(chain.begin(), chain.end() - 1);
    fits.back().value = "end";
    EXPECT_EQ(expand_variables("{v1}", context, project_store(fits)).text, "end");
    const VariableExpansion result = expand_variables("{v1}", context, project_store(chain));
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, "Variable nesting exceeds depth 32 at 'v33'.");
    EXPECT_EQ(result.variables_used.size(), 33u);
}

TEST(VariableExpansion, GroupAndSubstitutionCountsAreLimitedTo4096) {
    TokenContext context;
    context.name = "n";
    const VariableStore empties = project_store({var("e", ""), var("f", "")});
    struct Case {
        std::string text;
        const VariableStore* store;
        std::optional<std::string> error;
    };
    const VariableStore& none = empty_variable_store();
    const Case cases[] = {
        {repeat("{name}", 4096), &none, std::nullopt},
        {repeat("{name}", 4097), &none, "Template exceeds 4096 compiled tokens."},
        {repeat("{x}", 4097), &none, "Template exceeds 4096 compiled tokens."},
        {repeat("{e|or:f}", 2048), &empties, std::nullopt},
        {repeat("{e|or:f}", 2049), &empties, "Template exceeds 4096 substitutions."},
    };
    for (const Case& c : cases) {
        const VariableExpansion result = expand_variables(c.text, context, *c.store);
        EXPECT_EQ(result.error, c.error) << c.text.size();
    }
    // Groups inside variable values count too: 2 + 2 x 2047 groups fit, one more {w} does not.
    const VariableStore wide = project_store({var("w", repeat("{name}", 2047))});
    EXPECT_FALSE(expand_variables("{w}{w}", context, wide).error.has_value());
    EXPECT_EQ(*expand_variables("{w}{w}{w}", context, wide).error, "Template exceeds 4096 compiled tokens.");
}

TEST(VariableExpansion, OutputIsLimitedTo1MiB) {
    const TokenContext context;
    const std::string block(65536, 'x');
    const VariableStore store = project_store({var("b", block), var("eight", repeat("{b}", 8)), var("empty", "")});
    struct Case {
        std::string text;
        bool fits;
    };
    const Case cases[] = {
        {repeat("{b}", 16), true},
        {"{eight}{eight}", true},
        {repeat("{b}", 16) + "y", false},
        {"y{eight}{eight}", false},
        {repeat("{b}", 15) + "{empty|or:b}", true},
        {"y" + repeat("{b}", 15) + "{empty|or:b}", false},
        {std::string(1048576, 'z'), true},
        {std::string(1048577, 'z'), false},
    };
    for (const Case& c : cases) {
        const VariableExpansion result = expand_variables(c.text, context, store);
        if (c.fits) {
            EXPECT_FALSE(result.error.has_value()) << c.text.size();
            EXPECT_EQ(result.text.size(), 1048576u);
        } else {
            ASSERT_TRUE(result.error.has_value()) << c.text.size();
            EXPECT_EQ(*result.error, "Token expansion exceeds 1048576 bytes.");
            EXPECT_TRUE(result.text.empty());
        }
    }
}

TEST(VariableExpansion, IndexParseErrorsFailOnlyWhenIndexResolves) {
    const TokenContext context;
    const VariableStore& store = empty_variable_store();
    const VariableExpansion normal = expand_variables("{index:0}", context, store);
    ASSERT_TRUE(normal.error.has_value());
    EXPECT_EQ(*normal.error, "Invalid {index:N}: N must be a canonical decimal in 1..10.");
    EXPECT_EQ(*expand_variables("{name|or:index:11}", context, store).error,
              "Invalid {index:N}: N must be a canonical decimal in 1..10.");

    const VariableExpansion before_write = expand_variables("{index:0} {index} {name}", context, store, true);
    EXPECT_FALSE(before_write.error.has_value());
    EXPECT_EQ(before_write.text, "{index:0} {index} ");
}

TEST(VariableExpansion, BeforeWriteLeavesWriteTimeTokensAsTyped) {
    TokenContext context;
    context.name = "hero";
    context.date = "2024-03-05";
    context.width = 64;
    const VariableStore store = project_store({var("stamp", "{date}")});
    EXPECT_EQ(expand_variables("{name}_{date}_{width}_{stamp}", context, store, true).text, "hero_{date}_64_{date}");
    EXPECT_EQ(expand_variables("{name}_{date}_{width}_{stamp}", context, store, false).text,
              "hero_2024-03-05_64_2024-03-05");
}

TEST(VariableExpansion, NodeTokensWorkInTheFieldButNotInsideVariableValues) {
    TokenContext context;
    context.node_labels = [](std::string_view name) -> NodeTokenValue {
        if (name == "this.label") return {"Hero export", true, {}, false};
        if (name == "input.label") return {"", true, "Levels 2 has no custom label", false};
        return {};
    };
    const VariableStore store =
        project_store({var("v", "[{this.label}]"), var("w", "{Blur2.label|or:x}"), var("u", "{input.label}")});

    const VariableExpansion field = expand_variables("{this.label}|{input.label}", context, store);
    EXPECT_EQ(field.text, "Hero export|");
    EXPECT_EQ(field.notes, Strings{"{input.label} is empty: Levels 2 has no custom label."});

    const VariableExpansion in_value = expand_variables("{v}{w}", context, store);
    EXPECT_FALSE(in_value.error.has_value());
    EXPECT_EQ(in_value.text, "[{this.label}]{Blur2.label|or:x}");
    EXPECT_EQ(in_value.notes,
              (Strings{"{this.label} inside a variable value is written as typed; node tokens work only in the field "
                       "itself",
                       "{Blur2.label} inside a variable value is written as typed; node tokens work only in the field "
                       "itself"}));

    const VariableExpansion chain = expand_variables("{input.label|or:this.label}", context, store);
    EXPECT_EQ(chain.text, "Hero export");
}

TEST(VariableExpansion, ChainsListEveryVariableTheyName) {
    const TokenContext context;
    const VariableStore store = project_store({var("a", "x"), var("b", "{c}"), var("c", "y"), var("e", "")});
    const VariableExpansion first_wins = expand_variables("{a|or:b}", context, store);
    EXPECT_EQ(first_wins.text, "x");
    EXPECT_EQ(first_wins.variables_used, (Strings{"a", "b", "c"}));
    const VariableExpansion falls_through = expand_variables("{e|or:b|upper}", context, store);
    EXPECT_EQ(falls_through.text, "Y");
    EXPECT_EQ(falls_through.variables_used, (Strings{"b", "c", "e"}));
    const VariableExpansion all_empty = expand_variables("{e|or:e}", context, store);
    EXPECT_EQ(all_empty.text, "");
    EXPECT_FALSE(all_empty.error.has_value());
}

TEST(VariableExpansion, VariableReferencesAreInlinedAndTokensKept) {
    const VariableStore store = project_store({var("client", "acme"), var("path", "{client}/{name}")});
    struct Case {
        const char* text;
        bool ok;
        const char* expected;
    };
    const Case cases[] = {
        {"no braces {", true, "no braces {"},
        {"{path}_{index:0}", true, "acme/{name}_{index:0}"},
        {"{client|upper|or:name|lower}", true, "{acme|upper|or:name|lower}"},
        {"{name|or:client:2}", true, "{name|or:acme}"},
        {"{this.label}{nosuch}", true, "{this.label}{nosuch}"},
        {"{tag:client}", true, "{tag:client}"},
    };
    for (const Case& c : cases) {
        const VariableReferenceExpansion result = expand_variable_references(c.text, store);
        EXPECT_EQ(result.ok, c.ok) << c.text;
        EXPECT_EQ(result.text, c.expected) << c.text;
        EXPECT_EQ(result.error, "") << c.text;
    }
    const VariableReferenceExpansion cycle =
        expand_variable_references("{a}", project_store({var("a", "{b}"), var("b", "{a|or:x}")}));
    EXPECT_FALSE(cycle.ok);
    EXPECT_EQ(cycle.text, "");
    EXPECT_EQ(cycle.error, "Variable cycle detected at 'a'.");

    // Two stores compare equal exactly when the variables the text reaches expand alike.
    const VariableStore other = project_store({var("client", "acme"), var("path", "{client}/{name}"), var("z", "1")});
    const VariableStore changed = project_store({var("client", "beta"), var("path", "{client}/{name}")});
    EXPECT_EQ(expand_variable_references("{path}", store).text, expand_variable_references("{path}", other).text);
    EXPECT_NE(expand_variable_references("{path}", store).text, expand_variable_references("{path}", changed).text);
}

TEST(VariableExpansion, VariableReferenceNameIsAPlainNameThatIsNoToken) {
    struct Case {
        const char* subject;
        const char* name;
    };
    const Case cases[] = {
        {"client", "client"}, {"client:3", "client"}, {"_x1", "_x1"},
        {"width", ""},        {"Width", "Width"},     {"tag:client", ""},
        {"1st", ""},          {"my-var", ""},         {"", ""},
        {"index:0", ""},      {"this.label", ""},     {"a b", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(variable_reference_name(c.subject), c.name) << c.subject;
}

TEST(VariableExpansion, RenamingAVariableRewritesWholeNamesOnly) {
    struct Case {
        const char* text;
        const char* old_name;
        const char* new_name;
        const char* expected;
    };
    const Case cases[] = {
        {"{old}", "old", "new", "{new}"},
        {"a/{old|upper}/b", "old", "new", "a/{new|upper}/b"},
        {"{name|or:old}", "old", "new", "{name|or:new}"},
        {"{old|or:old}", "old", "new", "{new|or:new}"},
        {"{old:3}", "old", "new", "{new:3}"},
        {"{older}{tag:old}{old.label}", "old", "new", "{older}{tag:old}{old.label}"},
        {"{old}", "old", "width", "{old}"},
        {"{old}", "old", "1st", "{old}"},
        {"{old}", "old", "my-var", "{old}"},
        {"{old}", "old", "old", "{old}"},
        {"{old}", "", "new", "{old}"},
        {"a{b", "b", "c", "a{b"},
        {"{old}{old", "old", "new", "{new}{old"},
        {"old", "old", "new", "old"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rewrite_filename_variable(c.text, c.old_name, c.new_name), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace quorlane
