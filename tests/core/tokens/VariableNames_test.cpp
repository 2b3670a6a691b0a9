#include "core/tokens/VariableNames.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlane {
namespace {

VariableRecord var(std::string name) {
    VariableRecord record;
    record.name = std::move(name);
    return record;
}

TEST(VariableNames, NamesArePlainIdentifiersThatAreNoTokensAndNotTaken) {
    VariableStore store;
    store.merge_variables({var("client")}, true);
    struct Case {
        const char* name;
        const char* error;  // null: accepted
    };
    const Case cases[] = {
        {"Width", nullptr},
        {"width2", nullptr},
        {"_x", nullptr},
        {"Client", nullptr},
        {"", "Variable name cannot be empty"},
        {"2x", "'2x' must start with a letter or underscore"},
        {"a b", "'a b' may contain only letters, digits, and underscores"},
        {"caf\xC3\xA9", "'caf\xC3\xA9' may contain only letters, digits, and underscores"},
        {"width", "'width' is a built-in token and can't be used as a variable name"},
        {"client", "A variable named 'client' already exists in this scope"},
    };
    for (const Case& c : cases) {
        const auto result = validate_variable_name(c.name, VariableScope::global, store);
        if (c.error == nullptr) {
            EXPECT_TRUE(result.ok) << c.name << ": " << result.error.value_or("");
        } else {
            ASSERT_FALSE(result.ok) << c.name;
            EXPECT_EQ(*result.error, c.error);
        }
    }
    EXPECT_TRUE(validate_variable_name("client", VariableScope::project, store).ok);
}

TEST(VariableNames, CaseOnlyDifferencesInTheSameScopeWarn) {
    VariableStore store;
    store.merge_variables({var("Client")}, true);
    std::string warning;
    EXPECT_TRUE(validate_variable_name("client", VariableScope::global, store, &warning).ok);
    EXPECT_EQ(warning, "A variable named 'Client' differs from 'client' only by case");

    warning = "unchanged";
    EXPECT_TRUE(validate_variable_name("client", VariableScope::project, store, &warning).ok);
    EXPECT_EQ(warning, "unchanged");
    EXPECT_TRUE(validate_variable_name("clients", VariableScope::global, store, &warning).ok);
    EXPECT_EQ(warning, "unchanged");
}

}  // namespace
}  // namespace quorlane
