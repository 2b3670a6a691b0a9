#include "core/tokens/ExternalVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/SessionLog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {

namespace fs = std::filesystem;
namespace pv = provided_variables;
using nlohmann::json;
using Code = ProvidedDiagnosticCode;
using Kind = ProvidedReloadKind;

constexpr std::int32_t code(Code c) {
    return static_cast<std::int32_t>(c);
}
constexpr std::int32_t kind(Kind k) {
    return static_cast<std::int32_t>(k);
}
constexpr std::int32_t status(ProvidedStatus s) {
    return static_cast<std::int32_t>(s);
}

struct Row {
    Row(std::string n, std::string v, std::string d = {})
        : name(std::move(n)), value(std::move(v)), description(std::move(d)) {}
    std::string name;
    std::string value;
    std::string description;
};

VariableRecord record(std::string name, std::string value, std::string description = {}) {
    VariableRecord r;
    r.name = std::move(name);
    r.value = std::move(value);
    r.description = std::move(description);
    return r;
}

std::string file_text(const std::vector<Row>& rows) {
    json variables = json::array();
    for (const Row& row : rows) {
        json entry = {{"name", row.name}, {"value", row.value}};
        if (!row.description.empty()) entry["description"] = row.description;
        variables.push_back(std::move(entry));
    }
    return json{{"version", 1}, {"variables", variables}}.dump(2);
}

// A document holding the given rows, written as raw JSON text.
std::string with_rows(const std::string& rows) {
    return "{\"version\": 1, \"variables\": [" + rows + "]}";
}

Result<ProvidedSnapshot, ProvidedParseDiagnostic> parse(std::string_view text,
                                                        std::vector<ProvidedWarning>* warnings = nullptr) {
    return parse_provided_variables(text, ProvidedSource{}, warnings);
}

ProvidedParseDiagnostic parse_error(std::string_view text) {
    auto result = parse(text);
    EXPECT_FALSE(result.value.has_value()) << text.substr(0, 200);
    return result.error.value_or(ProvidedParseDiagnostic{});
}

std::vector<std::string> log_lines_containing(std::string_view needle) {
    std::vector<std::string> found;
    for (const std::string& line : session_log().recent_lines()) {
        if (line.find(needle) != std::string::npos) found.push_back(line);
    }
    return found;
}

// "[HH:MM:SS] " is put before every line of the session log.
std::string without_clock(const std::string& line) {
    return line.size() > 11 ? line.substr(11) : line;
}

// ---- Parser ----

TEST(ExternalVariablesParse, ScaffoldIsThirtyEightBytesAndParsesEmpty) {
    const std::string scaffold = pv::scaffold_text();
    EXPECT_EQ(scaffold, "{\n  \"version\": 1,\n  \"variables\": []\n}\n");
    EXPECT_EQ(scaffold.size(), 38u);
    auto result = parse(scaffold);
    ASSERT_TRUE(result.value.has_value());
    EXPECT_TRUE(result.value->variables.empty());
}

TEST(ExternalVariablesParse, RowBecomesLiteralStringVariableAndKeepsSource) {
    const std::string text = with_rows(
        R"({"name": "TEXTURES", "type": "string", "value": "D:/Assets/Textures", "description": "Shared texture library", "extra": [1]})");
    ProvidedSource source{"/some/external-variables.json", "00112233445566778899aabbccddeeff", 1234};
    auto result = parse_provided_variables(text, source, nullptr);
    ASSERT_TRUE(result.value.has_value());
    ASSERT_EQ(result.value->variables.size(), 1u);
    const VariableRecord& record = result.value->variables[0];
    EXPECT_EQ(record.name, "TEXTURES");
    EXPECT_EQ(record.value, "D:/Assets/Textures");
    EXPECT_EQ(record.description, "Shared texture library");
    EXPECT_EQ(record.type, "string");
    EXPECT_EQ(record.mode, "literal");
    EXPECT_FALSE(record.is_new);
    EXPECT_EQ(result.value->source.path, source.path);
    EXPECT_EQ(result.value->source.fingerprint, source.fingerprint);
    EXPECT_EQ(result.value->source.read_time, 1234);
}

TEST(ExternalVariablesParse, AbsentOrEmptyTypeLoadsAsString) {
    auto result = parse(with_rows(R"({"name": "a", "value": "1"}, {"name": "b", "value": "2", "type": ""})"));
    ASSERT_TRUE(result.value.has_value());
    ASSERT_EQ(result.value->variables.size(), 2u);
    EXPECT_EQ(result.value->variables[0].type, "string");
    EXPECT_EQ(result.value->variables[1].type, "string");
    EXPECT_EQ(result.value->variables[0].description, "");
}

TEST(ExternalVariablesParse, ByteOrderMarkIsSkippedButCountsInFingerprint) {
    const std::string plain = file_text({{"Shot", "010"}});
    const std::string marked = "\xEF\xBB\xBF" + plain;
    auto a = parse(plain);
    auto b = parse(marked);
    ASSERT_TRUE(a.value && b.value);
    ASSERT_EQ(b.value->variables.size(), 1u);
    EXPECT_EQ(b.value->variables[0].value, "010");
    EXPECT_NE(pv::fingerprint_hex(plain), pv::fingerprint_hex(marked));
}

TEST(ExternalVariablesParse, FingerprintIsCanonicalXxh3With128Bits) {
    // High half first, each half big-endian.
    EXPECT_EQ(pv::fingerprint_hex(""), "99aa06d3014798d86001c324468d497f");
    EXPECT_EQ(pv::fingerprint_hex("abc"), "06b05ab6733a618578af5f94892f3950");
}

struct FailCase {
    const char* label;
    std::string text;
    Code code;
    std::optional<std::uint64_t> row;
    std::string detail;
};

TEST(ExternalVariablesParse, EachProblemGivesItsDiagnostic) {
    const std::string name257(257, 'a');
    const std::vector<FailCase> cases = {
        {"not json", "{\"version\": 1, \"variables\": [}", Code::invalid_json, {}, ""},
        {"trailing garbage", "{\"version\": 1, \"variables\": []} x", Code::invalid_json, {}, ""},
        {"lone surrogate escape", with_rows(R"({"name": "a", "value": "\ud800"})"), Code::invalid_json, {}, ""},
        {"raw zero byte", std::string("{\"version\": 1, \"variables\": []}") + '\0', Code::embedded_nul, {}, ""},
        {"overlong", "{\"version\": 1, \"variables\": [], \"x\": \"\xC0\xAF\"}", Code::invalid_utf8, {}, ""},
        {"surrogate", "{\"version\": 1, \"variables\": [], \"x\": \"\xED\xA0\x80\"}", Code::invalid_utf8, {}, ""},
        {"above 10FFFF",
         "{\"version\": 1, \"variables\": [], \"x\": \"\xF4\x90\x80\x80\"}",
         Code::invalid_utf8,
         {},
         ""},
        {"bad lead", "{\"version\": 1, \"variables\": [], \"x\": \"\xFF\"}", Code::invalid_utf8, {}, ""},
        {"lone continuation", "{\"version\": 1, \"variables\": [], \"x\": \"\x80\"}", Code::invalid_utf8, {}, ""},
        {"cut sequence", "{\"version\": 1, \"variables\": []}\xE2\x82", Code::invalid_utf8, {}, ""},
        {"duplicate top key",
         "{\"version\": 1, \"variables\": [], \"variables\": []}",
         Code::duplicate_json_key,
         {},
         ""},
        {"duplicate row key",
         with_rows(R"({"name": "a", "name": "b", "value": "1"})"),
         Code::duplicate_json_key,
         {},
         ""},
        {"array root", "[1]", Code::not_an_object, {}, ""},
        {"no version", "{\"variables\": []}", Code::missing_version, {}, ""},
        {"float version", "{\"version\": 1.0, \"variables\": []}", Code::unsupported_version, {}, ""},
        {"text version", "{\"version\": \"1\", \"variables\": []}", Code::unsupported_version, {}, ""},
        {"version 2", "{\"version\": 2, \"variables\": []}", Code::unsupported_version, {}, ""},
        {"negative version", "{\"version\": -1, \"variables\": []}", Code::unsupported_version, {}, ""},
        {"no variables", "{\"version\": 1}", Code::missing_variables, {}, ""},
        {"variables object", "{\"version\": 1, \"variables\": {}}", Code::variables_not_array, {}, ""},
        {"row not object", with_rows(R"({"name": "a", "value": "1"}, "b")"), Code::row_not_object, 1, ""},
        {"no name", with_rows(R"({"value": "1"})"), Code::missing_name, 0, ""},
        {"empty name", with_rows(R"({"name": "", "value": "1"})"), Code::missing_name, 0, ""},
        {"name not string", with_rows(R"({"name": 5, "value": "1"})"), Code::name_not_string, 0, ""},
        {"no value", with_rows(R"({"name": "a"})"), Code::missing_value, 0, "a"},
        {"value not string", with_rows(R"({"name": "a", "value": 1})"), Code::value_not_string, 0, "a"},
        {"type not string", with_rows(R"({"name": "a", "value": "1", "type": 3})"), Code::type_not_string, 0, "a"},
        {"other type", with_rows(R"({"name": "a", "value": "1"}, {"name": "b", "value": "1", "type": "path"})"),
         Code::unsupported_type, 1, "b"},
        {"description not string", with_rows(R"({"name": "a", "value": "1", "description": null})"),
         Code::description_not_string, 0, "a"},
        {"leading digit", with_rows(R"({"name": "1st", "value": "1"})"), Code::invalid_name_grammar, 0, "1st"},
        {"hyphen", with_rows(R"({"name": "a-b", "value": "1"})"), Code::invalid_name_grammar, 0, "a-b"},
        {"non-ascii letter", with_rows("{\"name\": \"caf\xC3\xA9\", \"value\": \"1\"}"), Code::invalid_name_grammar, 0,
         "caf??"},
        {"too long", with_rows("{\"name\": \"" + name257 + "\", \"value\": \"1\"}"), Code::name_too_long, 0,
         std::string(64, 'a') + "..."},
        {"reserved", with_rows(R"({"name": "ok", "value": "1"}, {"name": "width", "value": "1"})"), Code::reserved_name,
         1, "width"},
        {"exact duplicate", with_rows(R"({"name": "Shot", "value": "1"}, {"name": "Shot", "value": "2"})"),
         Code::duplicate_name, 1, "Shot"},
        {"nul in value", with_rows(R"({"name": "a", "value": "x\u0000y"})"), Code::embedded_nul, 0, "a"},
        {"nul in description", with_rows(R"({"name": "a", "value": "x", "description": "\u0000"})"), Code::embedded_nul,
         0, "a"},
        {"nul in name", with_rows(R"({"name": "a\u0000", "value": "x"})"), Code::embedded_nul, 0, "a?"},
        {"long description",
         with_rows("{\"name\": \"a\", \"value\": \"1\", \"description\": \"" + std::string(4097, 'd') + "\"}"),
         Code::description_too_long, 0, "a"},
        {"value one too large", with_rows("{\"name\": \"a\", \"value\": \"" + std::string(65537, 'v') + "\"}"),
         Code::value_too_large, 0, "a"},
        // Every row is extracted before any is validated.
        {"extraction first", with_rows(R"({"name": "ok", "value": "1"}, {"name": "1bad", "value": "1"},
             {"name": "c", "value": "1"}, {"name": "d", "value": "1"}, {"name": "e", "value": "1"},
             {"name": "f"})"),
         Code::missing_value, 5, "f"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.label);
        const ProvidedParseDiagnostic got = parse_error(c.text);
        EXPECT_EQ(pv::diagnostic_code_name(got.code), pv::diagnostic_code_name(code(c.code)));
        EXPECT_EQ(got.row, c.row);
        EXPECT_EQ(got.detail, c.detail);
    }
}

TEST(ExternalVariablesParse, NestingLimitCountsRawBracketsOutsideStrings) {
    const auto nested = [](int levels) {
        // The root object is the first level; the rest are arrays under an ignored key.
        return "{\"version\": 1, \"variables\": [], \"deep\": " + std::string(levels - 1, '[') +
               std::string(levels - 1, ']') + "}";
    };
    EXPECT_TRUE(parse(nested(16)).value.has_value());
    EXPECT_EQ(parse_error(nested(17)).code, code(Code::nesting_too_deep));
    // Brackets inside strings, escaped quotes included, do not count.
    const std::string in_string = with_rows("{\"name\": \"a\", \"value\": \"\\\"" + std::string(40, '[') + "\"}");
    auto result = parse(in_string);
    ASSERT_TRUE(result.value.has_value());
    EXPECT_EQ(result.value->variables[0].value, "\"" + std::string(40, '['));
    // The pre-scan runs before the JSON parser: an unclosed deep text is refused for depth.
    EXPECT_EQ(parse_error(std::string(17, '[')).code, code(Code::nesting_too_deep));
}

TEST(ExternalVariablesParse, VariableCountLimitReportsRow4096) {
    const auto rows = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i != 0) text += ",";
            text += "{\"name\": \"v" + std::to_string(i) + "\", \"value\": \"\"}";
        }
        return with_rows(text);
    };
    const ProvidedParseDiagnostic got = parse_error(rows(4097));
    EXPECT_EQ(got.code, code(Code::too_many_variables));
    EXPECT_EQ(got.row, 4096u);
    EXPECT_EQ(got.detail, "");
    EXPECT_EQ(pv::diagnostic_text(got), "TooManyVariables at row 4096");

    auto accepted = parse(rows(4096));
    ASSERT_TRUE(accepted.value.has_value());
    EXPECT_EQ(accepted.value->variables.size(), 4096u);
}

TEST(ExternalVariablesParse, ValueSizeLimitsAreInclusive) {
    const std::string full(65536, 'v');
    auto single = parse(with_rows("{\"name\": \"a\", \"value\": \"" + full + "\"}"));
    ASSERT_TRUE(single.value.has_value());
    EXPECT_EQ(single.value->variables[0].value.size(), 65536u);

    std::string rows;
    for (int i = 0; i < 64; ++i) {
        if (i != 0) rows += ",";
        rows += "{\"name\": \"v" + std::to_string(i) + "\", \"value\": \"" + full + "\"}";
    }
    auto at_limit = parse(with_rows(rows));
    ASSERT_TRUE(at_limit.value.has_value());
    EXPECT_EQ(at_limit.value->variables.size(), 64u);

    const ProvidedParseDiagnostic over = parse_error(with_rows(rows + ",{\"name\": \"last\", \"value\": \"x\"}"));
    EXPECT_EQ(over.code, code(Code::aggregate_too_large));
    EXPECT_EQ(over.row, 64u);
    EXPECT_EQ(over.detail, "last");
}

TEST(ExternalVariablesParse, TextOverEightMebibytesIsRefusedUnparsed) {
    // Valid JSON padded past the limit with spaces.
    std::string text = pv::scaffold_text();
    text.resize(kProvidedMaxFileBytes + 1, ' ');
    EXPECT_EQ(parse_error(text).code, code(Code::file_too_large));
    text.resize(kProvidedMaxFileBytes);
    EXPECT_TRUE(parse(text).value.has_value());
}

TEST(ExternalVariablesParse, CaseOnlyDuplicatesLoadWithOneWarningEach) {
    std::vector<ProvidedWarning> warnings;
    auto result = parse(file_text({{"Shot", "1"}, {"SHOT", "2"}, {"other", "3"}, {"shot", "4"}}), &warnings);
    ASSERT_TRUE(result.value.has_value());
    EXPECT_EQ(result.value->variables.size(), 4u);
    const auto kind = static_cast<std::int32_t>(ProvidedWarningKind::case_only_duplicate);
    EXPECT_EQ(warnings, (std::vector<ProvidedWarning>{{kind, "SHOT"}, {kind, "shot"}}));
    // Without a vector the warnings are simply not reported.
    EXPECT_TRUE(parse(file_text({{"Shot", "1"}, {"SHOT", "2"}})).value.has_value());
}

// ---- Diagnostic texts ----

TEST(ExternalVariablesText, DiagnosticTextKeyAndNames) {
    const ProvidedParseDiagnostic json_error{code(Code::invalid_json), std::nullopt, ""};
    const ProvidedParseDiagnostic reserved{code(Code::reserved_name), 2, "width"};
    const ProvidedParseDiagnostic duplicate{code(Code::duplicate_name), 3, "SHOT"};
    const ProvidedParseDiagnostic missing{code(Code::file_missing), std::nullopt, ""};
    EXPECT_EQ(pv::diagnostic_text(json_error), "InvalidJson");
    EXPECT_EQ(pv::diagnostic_text(reserved), "ReservedName at row 2 ('width')");
    EXPECT_EQ(pv::diagnostic_key(missing), "FileMissing/-/");
    EXPECT_EQ(pv::diagnostic_key(duplicate), "DuplicateName/3/SHOT");
    EXPECT_EQ(pv::diagnostic_code_name(0), "None");
    EXPECT_EQ(pv::diagnostic_code_name(30), "AggregateTooLarge");
    EXPECT_EQ(pv::diagnostic_code_name(31), "Unknown");
    EXPECT_EQ(pv::diagnostic_code_name(-1), "Unknown");
    EXPECT_EQ(pv::load_outcome_name(1), "LoadedSemanticallyUnchanged");
    EXPECT_EQ(pv::load_outcome_name(7), "UnstableReadRetained");
    EXPECT_EQ(pv::load_outcome_name(8), "Unknown");
}

TEST(ExternalVariablesText, PrintableNameMasksBytesAndCutsAfter64) {
    EXPECT_EQ(pv::printable_name("plain_Name1"), "plain_Name1");
    EXPECT_EQ(pv::printable_name("a\tb\x7F\xC3\xA9"), "a?b???");
    EXPECT_EQ(pv::printable_name(std::string(64, 'x')), std::string(64, 'x'));
    EXPECT_EQ(pv::printable_name(std::string(65, 'x')), std::string(64, 'x') + "...");
}

// ---- Location and scaffold ----

using test::ScopedEnv;

TEST(ExternalVariablesFile, LivesInTheApplicationDataFolder) {
    test::TempDir dir("extvars_xdg");
    ScopedEnv env("XDG_CONFIG_HOME", dir.path().string());
    std::error_code ec;
    const fs::path path = pv::default_file_path(ec);
    EXPECT_FALSE(ec);
    EXPECT_EQ(path, dir.path() / "quorlane" / "external-variables.json");
    EXPECT_EQ(pv::file_path("/data"), fs::path("/data/external-variables.json"));
}

TEST(ExternalVariablesFile, ScaffoldIsCreatedOnceWithParentsAndLogged) {
    test::TempDir dir("extvars_scaffold");
    session_log().clear_recent_lines();
    const fs::path path = dir / "nested" / "folder" / "external-variables.json";
    const ScaffoldResult created = pv::create_scaffold(path);
    EXPECT_EQ(created.status, ScaffoldStatus::created);
    EXPECT_EQ(created.message, "");
    EXPECT_EQ(test::read_file(path), pv::scaffold_text());
    const auto lines = log_lines_containing("[ProvidedVariables]");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(without_clock(lines[0]), "[ProvidedVariables] created an empty " + path.string() + " at startup.");
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1);

    // An existing file is never touched.
    test::write_file(path, "not json");
    EXPECT_EQ(pv::create_scaffold(path).status, ScaffoldStatus::exists);
    EXPECT_EQ(test::read_file(path), "not json");
}

TEST(ExternalVariablesFile, ScaffoldLeavesAFolderOfThatNameAlone) {
    test::TempDir dir("extvars_scaffold_dir");
    const fs::path path = dir / "external-variables.json";
    fs::create_directory(path);
    session_log().clear_recent_lines();
    const ScaffoldResult result = pv::create_scaffold(path);
    EXPECT_EQ(result.status, ScaffoldStatus::exists);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_TRUE(log_lines_containing("[ProvidedVariables]").empty());
}

TEST(ExternalVariablesFile, ScaffoldWriteFailureIsReturnedAndWarned) {
    test::TempDir dir("extvars_scaffold_fail");
    test::write_file(dir / "blocker", "x");  // a file where the parent folder should be
    const fs::path path = dir / "blocker" / "external-variables.json";
    session_log().clear_recent_lines();
    const ScaffoldResult result = pv::create_scaffold(path);
    EXPECT_EQ(result.status, ScaffoldStatus::failed);
    EXPECT_FALSE(result.message.empty());
    const auto lines = log_lines_containing("scaffold write failed");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(without_clock(lines[0]),
              "[WARN] [ProvidedVariables] scaffold write failed for " + path.string() + ": " + result.message);
}

// ---- Careful read ----

TEST(ExternalVariablesRead, ReportsWhatIsAtThePath) {
    test::TempDir dir("extvars_read");
    const fs::path path = dir / "external-variables.json";

    ProvidedReadAttempt missing = pv::read_file(path, kProvidedMaxFileBytes);
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.read_failed);
    EXPECT_TRUE(missing.stable);

    ProvidedReadAttempt below_file = pv::read_file(dir / "nofolder" / "x.json", kProvidedMaxFileBytes);
    EXPECT_FALSE(below_file.exists);

    test::write_file(path, "{\"version\": 1}");
    ProvidedReadAttempt read = pv::read_file(path, kProvidedMaxFileBytes);
    EXPECT_TRUE(read.exists);
    EXPECT_TRUE(read.stable);
    EXPECT_FALSE(read.read_failed);
    EXPECT_EQ(read.size, 14u);
    EXPECT_EQ(read.bytes, "{\"version\": 1}");

    ProvidedReadAttempt capped = pv::read_file(path, 13);
    EXPECT_TRUE(capped.exists);
    EXPECT_EQ(capped.size, 14u);
    EXPECT_TRUE(capped.bytes.empty());

    const fs::path folder = dir / "folder.json";
    fs::create_directory(folder);
    ProvidedReadAttempt on_folder = pv::read_file(folder, kProvidedMaxFileBytes);
    EXPECT_TRUE(on_folder.exists);
    EXPECT_TRUE(on_folder.read_failed);
}

TEST(ExternalVariablesRead, FileChangedDuringTheReadIsUnstableWithoutBytes) {
    test::TempDir dir("extvars_unstable");
    const fs::path path = dir / "external-variables.json";
    struct Case {
        const char* label;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"rewritten with another size", [&] { test::write_file(path, pv::scaffold_text() + " "); }},
        {"same size, new write time",
         [&] { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5)); }},
        {"removed", [&] { fs::remove(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::write_file(path, pv::scaffold_text());
        ProvidedReadAttempt attempt = pv::read_file(path, kProvidedMaxFileBytes, c.change);
        EXPECT_TRUE(attempt.exists);
        EXPECT_FALSE(attempt.stable);
        EXPECT_TRUE(attempt.bytes.empty());
    }
}

// ---- Reload and apply ----

class ExternalVariablesReload : public ::testing::Test {
protected:
    void SetUp() override { session_log().clear_recent_lines(); }

    void write(const std::string& text) { test::write_file(path, text); }
    ProvidedReloadOutcome reload_apply(ProvidedApplyMode mode = ProvidedApplyMode::background) {
        ProvidedReloadResult result = pv::reload(state, store, mode);
        pv::apply_outcome(state, store, result);
        return result.outcome;
    }
    std::vector<std::string> provided_lines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log_lines_containing("[Provided] ")) lines.push_back(without_clock(line));
        return lines;
    }
    std::string prefix() const { return "[Provided] " + path.string() + ": "; }

    test::TempDir dir{"extvars_reload"};
    fs::path path = dir / "external-variables.json";
    ProvidedVariablesState state = pv::make_source(path);
    VariableStore store;
};

TEST_F(ExternalVariablesReload, FirstRunScaffoldLoadsEmpty) {
    EXPECT_EQ(state.status, status(ProvidedStatus::not_checked));
    ASSERT_EQ(pv::create_scaffold(path).status, ScaffoldStatus::created);
    const ProvidedReloadOutcome outcome = pv::reload_and_apply(state, store);
    EXPECT_EQ(outcome.kind, kind(Kind::loaded_empty));
    EXPECT_EQ(outcome.apply_mode, static_cast<std::int32_t>(ProvidedApplyMode::startup));
    EXPECT_EQ(outcome.status, status(ProvidedStatus::loaded_empty));
    EXPECT_EQ(outcome.diagnostic.code, code(Code::none));
    EXPECT_EQ(state.status, status(ProvidedStatus::loaded_empty));
    ASSERT_TRUE(state.last_success.has_value());
    EXPECT_EQ(state.last_success, state.last_checked);
    EXPECT_EQ(state.fingerprint, pv::fingerprint_hex(pv::scaffold_text()));
    EXPECT_EQ(provided_lines(),
              std::vector<std::string>{prefix() + "LoadedEmpty (0 variable(s), fp " + *state.fingerprint + ")"});
}

TEST_F(ExternalVariablesReload, MissingFileWithoutEarlierLoadChangesNothingAndLogsNothing) {
    store.global_variables.push_back(record("g", "1"));
    store.touch();
    const std::uint64_t revision = store.revision;
    const ProvidedReloadOutcome outcome = reload_apply();
    EXPECT_EQ(outcome.kind, kind(Kind::missing_no_snapshot));
    EXPECT_EQ(outcome.status, status(ProvidedStatus::no_file));
    EXPECT_EQ(outcome.diagnostic.code, code(Code::file_missing));
    EXPECT_EQ(store.revision, revision);
    EXPECT_TRUE(store.external_variables.empty());
    EXPECT_EQ(state.status, status(ProvidedStatus::no_file));
    EXPECT_EQ(state.diagnostic_code, code(Code::file_missing));
    EXPECT_TRUE(state.last_checked.has_value());
    EXPECT_FALSE(state.last_success.has_value());
    EXPECT_TRUE(provided_lines().empty());
}

TEST_F(ExternalVariablesReload, LoadInstallsVariablesAndCountsChanges) {
    write(file_text({{"client", "Acme"}, {"shot", "010"}, {"seq", "A"}}));
    ProvidedReloadOutcome first = reload_apply();
    EXPECT_EQ(first.kind, kind(Kind::loaded_changed));
    EXPECT_EQ(first.status, status(ProvidedStatus::loaded));
    EXPECT_EQ(first.added, 3u);
    ASSERT_EQ(store.external_variables.size(), 3u);
    EXPECT_EQ(store.find("shot", 1)->value, "010");
    EXPECT_EQ(provided_lines().back(),
              prefix() + "LoadedChanged (3 variable(s), fp " + pv::fingerprint_hex(test::read_file(path)) + ")");

    // Rename one, change another.
    write(file_text({{"customer", "Acme"}, {"shot", "020"}, {"seq", "A"}}));
    const std::uint64_t revision = store.revision;
    ProvidedReloadOutcome second = reload_apply(ProvidedApplyMode::interactive);
    EXPECT_EQ(second.kind, kind(Kind::loaded_changed));
    EXPECT_EQ(second.apply_mode, static_cast<std::int32_t>(ProvidedApplyMode::interactive));
    EXPECT_EQ(second.added, 1u);
    EXPECT_EQ(second.changed, 1u);
    EXPECT_EQ(second.removed, 1u);
    EXPECT_EQ(second.affected_nodes, 0u);
    EXPECT_FALSE(second.nodes_invalidated);
    EXPECT_NE(store.revision, revision);
    EXPECT_EQ(store.find("client", 1), nullptr);
    EXPECT_EQ(store.find("customer", 1)->value, "Acme");
}

TEST_F(ExternalVariablesReload, DescriptionOrOrderOnlyChangeIsSemanticallyUnchangedButInstalled) {
    write(file_text({{"a", "1", "old"}, {"b", "2"}}));
    reload_apply();
    const std::uint64_t revision = store.revision;
    write(file_text({{"b", "2"}, {"a", "1", "new"}}));
    const ProvidedReloadOutcome outcome = reload_apply();
    EXPECT_EQ(outcome.kind, kind(Kind::loaded_semantically_unchanged));
    EXPECT_EQ(outcome.added + outcome.changed + outcome.removed, 0u);
    EXPECT_NE(store.revision, revision);
    EXPECT_EQ(store.external_variables[0].name, "b");
    EXPECT_EQ(store.find("a", 1)->description, "new");
}

TEST_F(ExternalVariablesReload, SameValuesUnderDifferentCountIsAChange) {
    write(file_text({{"a", "1"}}));
    reload_apply();
    write(file_text({{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(reload_apply().kind, kind(Kind::loaded_changed));
}

TEST_F(ExternalVariablesReload, DeletedFileRetainsLastGoodValuesWithWarning) {
    write(file_text({{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    reload_apply();
    const std::optional<std::int64_t> success = state.last_success;
    const std::uint64_t revision = store.revision;
    fs::remove(path);
    const ProvidedReloadOutcome outcome = reload_apply();
    EXPECT_EQ(outcome.kind, kind(Kind::retained_last_known_good_missing));
    EXPECT_EQ(outcome.status, status(ProvidedStatus::retained));
    EXPECT_EQ(outcome.diagnostic.code, code(Code::file_missing));
    EXPECT_EQ(store.external_variables.size(), 3u);
    EXPECT_EQ(store.revision, revision);
    EXPECT_EQ(state.last_success, success);
    EXPECT_EQ(provided_lines().back(), "[WARN] " + prefix() + "file missing; retaining the last successful load");
}

TEST_F(ExternalVariablesReload, BrokenFileRetainsOrLeavesEmptyByEarlierLoad) {
    write("{\"version\": 1, \"variables\": [");
    ProvidedReloadOutcome none = reload_apply();
    EXPECT_EQ(none.kind, kind(Kind::invalid_no_snapshot));
    EXPECT_EQ(none.status, status(ProvidedStatus::unavailable));
    EXPECT_EQ(none.diagnostic.code, code(Code::invalid_json));
    EXPECT_EQ(provided_lines().back(), "[ERROR] " + prefix() + "InvalidJson");
    EXPECT_TRUE(store.external_variables.empty());

    write(file_text({{"a", "1"}}));
    reload_apply();
    const std::string good_fingerprint = *state.fingerprint;
    write(with_rows(R"({"name": "width", "value": "1"})"));
    ProvidedReloadOutcome retained = reload_apply();
    EXPECT_EQ(retained.kind, kind(Kind::retained_last_known_good_invalid));
    EXPECT_EQ(retained.diagnostic, (ProvidedParseDiagnostic{code(Code::reserved_name), 0, "width"}));
    EXPECT_EQ(retained.added + retained.changed + retained.removed, 0u);
    EXPECT_EQ(provided_lines().back(),
              "[WARN] " + prefix() + "ReservedName at row 0 ('width'); retaining the last successful load");
    ASSERT_EQ(store.external_variables.size(), 1u);
    EXPECT_EQ(store.find("a", 1)->value, "1");
    EXPECT_EQ(state.status, status(ProvidedStatus::retained));
    EXPECT_EQ(state.diagnostic_code, code(Code::reserved_name));
    EXPECT_EQ(state.diagnostic_row, 0u);
    EXPECT_EQ(state.diagnostic_detail, "width");
    EXPECT_EQ(state.fingerprint, good_fingerprint);
}

TEST_F(ExternalVariablesReload, EmptyListAfterGoodLoadClearsTheScope) {
    write(file_text({{"a", "1"}}));
    reload_apply();
    write(file_text({}));
    const ProvidedReloadOutcome outcome = reload_apply();
    EXPECT_EQ(outcome.kind, kind(Kind::loaded_empty));
    EXPECT_EQ(outcome.removed, 1u);
    EXPECT_TRUE(store.external_variables.empty());
}

TEST_F(ExternalVariablesReload, OversizedOrUnreadableFileIsRefusedWithItsReason) {
    test::write_file(path, "");
    fs::resize_file(path, kProvidedMaxFileBytes + 1);  // sparse: cheap to make
    ProvidedReloadOutcome large = reload_apply();
    EXPECT_EQ(large.kind, kind(Kind::invalid_no_snapshot));
    EXPECT_EQ(large.diagnostic.code, code(Code::file_too_large));

    fs::remove(path);
    fs::create_directory(path);
    ProvidedReloadOutcome folder = reload_apply();
    EXPECT_EQ(folder.kind, kind(Kind::invalid_no_snapshot));
    EXPECT_EQ(folder.diagnostic.code, code(Code::read_failed));
    EXPECT_EQ(provided_lines().back(), "[ERROR] " + prefix() + "ReadFailed");
}

TEST_F(ExternalVariablesReload, WarningsReachOutcomeAndState) {
    write(file_text({{"Shot", "1"}, {"SHOT", "2"}}));
    const ProvidedReloadOutcome outcome = reload_apply();
    EXPECT_EQ(outcome.kind, kind(Kind::loaded_changed));
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0].name, "SHOT");
    EXPECT_EQ(state.warnings, outcome.warnings);
}

TEST_F(ExternalVariablesReload, ReloadChangesNeitherStateNorStore) {
    write(file_text({{"a", "1"}}));
    const ProvidedReloadResult result = pv::reload(state, store, ProvidedApplyMode::background);
    ASSERT_TRUE(result.snapshot.has_value());
    EXPECT_EQ(result.snapshot->source.path, path);
    EXPECT_EQ(result.snapshot->source.fingerprint, pv::fingerprint_hex(test::read_file(path)));
    EXPECT_GT(result.snapshot->source.read_time, 0);
    EXPECT_TRUE(store.external_variables.empty());
    EXPECT_EQ(state.status, status(ProvidedStatus::not_checked));
    EXPECT_FALSE(state.last_checked.has_value());
}

// A reader that replays scripted attempts and counts its calls.
struct ScriptedReader {
    std::vector<ProvidedReadAttempt> attempts;
    int calls = 0;
    ProvidedReader bind() {
        return [this](const fs::path&, std::uint64_t max) {
            EXPECT_EQ(max, kProvidedMaxFileBytes);
            const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(calls), attempts.size() - 1);
            ++calls;
            return attempts[at];
        };
    }
};

ProvidedReadAttempt unstable_attempt() {
    ProvidedReadAttempt attempt;
    attempt.exists = true;
    attempt.stable = false;
    attempt.size = 10;
    return attempt;
}

ProvidedReadAttempt good_attempt(const std::string& bytes) {
    ProvidedReadAttempt attempt;
    attempt.exists = true;
    attempt.size = bytes.size();
    attempt.bytes = bytes;
    return attempt;
}

TEST_F(ExternalVariablesReload, UnstableReadIsRetriedOnce) {
    ScriptedReader reader{{unstable_attempt(), good_attempt(file_text({{"a", "1"}}))}};
    state = pv::make_source(path, reader.bind());
    EXPECT_EQ(reload_apply().kind, kind(Kind::loaded_changed));
    EXPECT_EQ(reader.calls, 2);
}

TEST_F(ExternalVariablesReload, FileThatKeepsChangingIsUnstableRetainedOrUnavailable) {
    ScriptedReader reader{{unstable_attempt()}};
    state = pv::make_source(path, reader.bind());
    ProvidedReloadOutcome none = reload_apply();
    EXPECT_EQ(reader.calls, 2);
    EXPECT_EQ(none.kind, kind(Kind::invalid_no_snapshot));
    EXPECT_EQ(none.diagnostic.code, code(Code::unstable_read));

    reader.attempts = {good_attempt(file_text({{"a", "1"}}))};
    reader.calls = 0;
    reload_apply();
    reader.attempts = {unstable_attempt()};
    ProvidedReloadOutcome retained = reload_apply();
    EXPECT_EQ(retained.kind, kind(Kind::unstable_read_retained));
    EXPECT_EQ(retained.status, status(ProvidedStatus::retained));
    EXPECT_EQ(store.find("a", 1)->value, "1");
    EXPECT_EQ(provided_lines().back(), "[WARN] " + prefix() + "UnstableRead; retaining the last successful load");
}

TEST_F(ExternalVariablesReload, ThrowingReaderCountsAsFailedRead) {
    state = pv::make_source(
        path, [](const fs::path&, std::uint64_t) -> ProvidedReadAttempt { throw std::runtime_error("boom"); });
    const ProvidedReloadOutcome outcome = reload_apply();
    EXPECT_EQ(outcome.kind, kind(Kind::invalid_no_snapshot));
    EXPECT_EQ(outcome.diagnostic.code, code(Code::read_failed));
}

TEST(ExternalVariablesCounts, FirstEntryOfANameWinsAndDescriptionsAreIgnored) {
    VariableStore store;
    store.external_variables = {record("a", "1", "x"), record("b", "2"), record("a", "9")};
    const std::vector<VariableRecord> next = {record("a", "1", "y"), record("c", "3")};
    const pv::ChangeCounts counts = pv::count_changes(store, next);
    EXPECT_EQ(counts.added, 1u);
    EXPECT_EQ(counts.changed, 0u);
    EXPECT_EQ(counts.removed, 1u);
}

TEST(ExternalVariablesCounts, OutcomeStatusFollowsKind) {
    const std::vector<std::pair<Kind, ProvidedStatus>> table = {
        {Kind::loaded_changed, ProvidedStatus::loaded},
        {Kind::loaded_semantically_unchanged, ProvidedStatus::loaded},
        {Kind::loaded_empty, ProvidedStatus::loaded_empty},
        {Kind::missing_no_snapshot, ProvidedStatus::no_file},
        {Kind::retained_last_known_good_missing, ProvidedStatus::retained},
        {Kind::retained_last_known_good_invalid, ProvidedStatus::retained},
        {Kind::invalid_no_snapshot, ProvidedStatus::unavailable},
        {Kind::unstable_read_retained, ProvidedStatus::retained},
    };
    for (const auto& [k, s] : table) {
        const ProvidedReloadOutcome outcome = pv::make_outcome(kind(k), 2);
        EXPECT_EQ(outcome.status, status(s)) << pv::load_outcome_name(kind(k));
        EXPECT_EQ(outcome.apply_mode, 2);
        EXPECT_EQ(outcome.diagnostic.code, code(Code::none));
    }
}

}  // namespace
}  // namespace quorlane
