#include "core/tokens/TokenizedPath.h"

#include <gtest/gtest.h>

#include "core/tokens/VariableStore.h"

namespace quorlane {
namespace {

TEST(TokenizedPath, DocumentTokensAndVariablesExpandAndPlainTextIsKept) {
    VariableStore store;
    store.project_variables.push_back(VariableRecord{.name = "shots", .value = "renders/{graph}"});
    struct Case {
        const char* text;
        const char* document;
        const VariableStore* store;
        const char* expected;
    };
    const Case cases[] = {
        {"plain/a.png", "/work/scene.quor", &store, "plain/a.png"},
        {"{project_dir}/in/{graph}.png", "/work/scene.quor", nullptr, "/work/in/scene.png"},
        {"{graph}.png", "", nullptr, "untitled.png"},
        {"{project_dir}a.png", "", nullptr, "a.png"},
        {"{shots}/a.png", "/work/scene.quor", &store, "renders/scene/a.png"},
        {"{shots}/a.png", "/work/scene.quor", nullptr, "{shots}/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(resolve_tokenized_path(c.text, c.document, c.store), c.expected);
    }
}

TEST(TokenizedPath, TemplateThatFailsToExpandGivesEmptyText) {
    VariableStore store;
    store.project_variables.push_back(VariableRecord{.name = "a", .value = "{b}"});
    store.project_variables.push_back(VariableRecord{.name = "b", .value = "{a}"});
    EXPECT_EQ(resolve_tokenized_path("{a}/x.png", "/work/scene.quor", &store), "");
}

}  // namespace
}  // namespace quorlane
