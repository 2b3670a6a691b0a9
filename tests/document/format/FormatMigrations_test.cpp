#include "document/format/FormatMigrations.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/node/NodeBase.h"
#include "core/params/ParamColorRead.h"
#include "document/format/DocumentFormat.h"
#include "document/format/ReaderHooksGuard.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;

// ---- The registry and the chain ----

TEST(FormatMigrations, RegistryNamesEveryStepFromOneToTheCurrentVersion) {
    const auto registry = format_migration_registry();
    ASSERT_EQ(registry.size(), 22u);
    std::set<std::int32_t> with_migrator;
    for (std::size_t i = 0; i < registry.size(); ++i) {
        const FormatMigration& step = registry[i];
        SCOPED_TRACE(step.from_version);
        EXPECT_EQ(step.from_version, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(step.has_migrator, step.migrator != nullptr);
        EXPECT_FALSE(step.name.empty());
        EXPECT_FALSE(step.description.empty());
        if (step.has_migrator) with_migrator.insert(step.from_version);
    }
    EXPECT_EQ(registry.back().from_version + 1, kDocumentFormatVersion);
    EXPECT_EQ(with_migrator, (std::set<std::int32_t>{4, 5, 18}));
}

template <int Step>
void record_step(json& document) {
    document["ran"].push_back(Step);
}

void throw_on_step(json&) {
    throw std::runtime_error("stroke colours unreadable");
}

// The real registry's steps with migrators that record themselves in the document's "ran".
std::vector<FormatMigration> recording_registry() {
    std::vector<FormatMigration> rows(format_migration_registry().begin(), format_migration_registry().end());
    rows[3].migrator = &record_step<4>;
    rows[4].migrator = &record_step<5>;
    rows[17].migrator = &record_step<18>;
    return rows;
}

TEST(FormatMigrations, ChainRunsTheMigratorsOfEveryStepFromTheFilesVersion) {
    struct Case {
        std::int32_t version;
        json ran;
    };
    const Case cases[] = {
        {1, {4, 5, 18}}, {4, {4, 5, 18}}, {5, {5, 18}}, {6, {18}},     {17, {18}},
        {18, {18}},      {19, nullptr},   {22, nullptr}, {23, nullptr},
    };
    const std::vector<FormatMigration> registry = recording_registry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        json document = {{"nodes", json::array()}};
        EXPECT_EQ(run_format_migrations(document, c.version, registry), "");
        EXPECT_EQ(document.value("ran", json()), c.ran);
    }
}

TEST(FormatMigrations, ChainSkipsStepsWithoutAMigratorEvenWhenOneIsSet) {
    std::vector<FormatMigration> registry = recording_registry();
    registry[5].migrator = &throw_on_step;  // flagged as having none
    json document = json::object();
    EXPECT_EQ(run_format_migrations(document, 1, registry), "");
    EXPECT_EQ(document["ran"], (json{4, 5, 18}));
}

TEST(FormatMigrations, ThrowingMigratorEndsTheChainWithTheFilesVersionInTheMessage) {
    std::vector<FormatMigration> registry = recording_registry();
    registry[4].migrator = &throw_on_step;
    json document = json::object();
    EXPECT_EQ(run_format_migrations(document, 4, registry),
              "File format migration failed (v4 -> v23): stroke colours unreadable");
    EXPECT_EQ(document["ran"], (json{4})) << "no step after the failing one runs";
}

// ---- The document-level migrators ----

constexpr ParamSpec kTintRows[] = {
    {.key = "tint_r", .type = ParamType::COLOR_F, .color_group = "tint"},
    {.key = "tint_g", .type = ParamType::COLOR_F, .color_group = "tint"},
    {.key = "tint_b", .type = ParamType::COLOR_F, .color_group = "tint"},
};

ParamSpecSpan tint_rows(std::int32_t type) {
    return type == static_cast<std::int32_t>(NodeType::VIGNETTE) ? ParamSpecSpan(kTintRows) : ParamSpecSpan();
}

json vignette(std::int32_t id) {
    return {{"id", id}, {"type", "VIGNETTE"}, {"params", {{"tint_r", 255}, {"tint_g", 128}, {"tint_b", 0.5}}}};
}

json paint(std::int32_t id) {
    return {{"id", id},
            {"type", "PAINT"},
            {"params",
             {{"brush_color", {0.5, 0.5, 0.5}},
              {"strokes", json::array({{{"color", {1.0, 0.0, 0.5}}}, {{"v", 1}}, 3})}}}};
}

json image_in(std::int32_t id) {
    return {{"id", id},
            {"uuid", "img-" + std::to_string(id)},
            {"type", "IMAGE_IN"},
            {"params", {{"file_path", "/art/a.exr"}, {"exr_layer", "beauty"}}},
            {"output_pins", json::array({{{"id", 100 + id}, {"name", "image"}, {"type", "IMAGE"}}})}};
}

// A document whose root and every body down to `levels` below it hold one node of each kind.
json document_with_bodies(std::int32_t levels, std::int32_t depth = 0) {
    json nodes = json::array({vignette(1), paint(2), image_in(3)});
    if (depth < levels) {
        nodes.push_back({{"id", 4}, {"type", "SUBGRAPH"}, {"inner_graph", document_with_bodies(levels, depth + 1)}});
    }
    return {{"nodes", std::move(nodes)}};
}

// The body `depth` levels below the root.
const json& body_at(const json& document, std::int32_t depth) {
    const json* body = &document;
    for (std::int32_t i = 0; i < depth; ++i) body = &(*body)["nodes"][3]["inner_graph"];
    return *body;
}

constexpr double kLinearHalf = 0.21404114365577698;  // 0.5 decoded from sRGB in single precision

struct Migrated {
    bool colors_lifted;
    bool brush_converted;
    bool presentation_added;
};

Migrated migrated(const json& body) {
    const json& tint = body["nodes"][0]["params"];
    const json& brush = body["nodes"][1]["params"];
    const json& image = body["nodes"][2]["params"];
    return {tint["tint_r"].is_number_float(), brush["brush_color"][0] != 0.5, image.contains("_presentation_state")};
}

TEST(FormatMigrations, EachVersionRunsExactlyTheMigratorsOfItsLaterSteps) {
    struct Case {
        std::int32_t version;
        Migrated expected;
    };
    const Case cases[] = {
        {1, {true, true, true}},     {4, {true, true, true}},     {5, {false, true, true}},
        {6, {false, false, true}},   {18, {false, false, true}},  {19, {false, false, false}},
        {22, {false, false, false}}, {23, {false, false, false}},
    };
    const ReaderHooksGuard hooks(nullptr, &tint_rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        json document = document_with_bodies(2);
        ASSERT_EQ(run_format_migrations(document, c.version), "");
        for (std::int32_t depth = 0; depth <= 2; ++depth) {
            SCOPED_TRACE(depth);
            const Migrated got = migrated(body_at(document, depth));
            EXPECT_EQ(got.colors_lifted, c.expected.colors_lifted);
            EXPECT_EQ(got.brush_converted, c.expected.brush_converted);
            EXPECT_EQ(got.presentation_added, c.expected.presentation_added);
        }
    }
}

TEST(FormatMigrations, VersionFourFileIsLiftedConvertedAndBackfilled) {
    const ReaderHooksGuard hooks(nullptr, &tint_rows);
    json document = document_with_bodies(0);
    ASSERT_EQ(run_format_migrations(document, 4), "");
    const json& tint = document["nodes"][0]["params"];
    EXPECT_EQ(tint["tint_r"], 1.0);
    EXPECT_EQ(tint["tint_g"], static_cast<double>(srgb_u8_to_linear_table()[128]));
    EXPECT_EQ(tint["tint_b"], 0.5);
    const json& brush = document["nodes"][1]["params"];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(brush["brush_color"][i], kLinearHalf);
    EXPECT_EQ(brush["strokes"][0]["color"], (json{1.0, 0.0, kLinearHalf}));
    EXPECT_EQ(brush["strokes"][1], (json{{"v", 1}}));
    EXPECT_EQ(brush["strokes"][2], 3);
    EXPECT_TRUE(document["nodes"][2]["params"]["_presentation_state"].is_object());
}

TEST(FormatMigrations, ColorLiftStepNeedsTheSpecificationLookup) {
    const ReaderHooksGuard hooks(nullptr, nullptr);
    json document = document_with_bodies(0);
    ASSERT_EQ(run_format_migrations(document, 4), "");
    EXPECT_EQ(document["nodes"][0]["params"]["tint_r"], 255);
    EXPECT_EQ(document["nodes"][1]["params"]["brush_color"][0], kLinearHalf);
}

TEST(FormatMigrations, BodiesBeyondTheNestingLimitAreNotMigrated) {
    const ReaderHooksGuard hooks(nullptr, &tint_rows);
    json document = document_with_bodies(9);
    ASSERT_EQ(run_format_migrations(document, 4), "");
    const Migrated deepest = migrated(body_at(document, 8));
    EXPECT_TRUE(deepest.colors_lifted && deepest.brush_converted && deepest.presentation_added);
    const Migrated beyond = migrated(body_at(document, 9));
    EXPECT_FALSE(beyond.colors_lifted || beyond.brush_converted || beyond.presentation_added);
}

TEST(FormatMigrations, BrushColorConversionTakesTheFirstThreeNumbers) {
    struct Case {
        const char* name;
        json params;
        json expected;
    };
    const double low = static_cast<double>(0.02f / 12.92f);
    const Case cases[] = {
        {"four elements", {{"brush_color", {0.5, 0.02, 1.0, 0.5}}}, {{"brush_color", {kLinearHalf, low, 1.0, 0.5}}}},
        {"short array", {{"brush_color", {0.5}}}, {{"brush_color", {kLinearHalf}}}},
        {"integers", {{"brush_color", {1, 0, "x"}}}, {{"brush_color", {1.0, 0.0, "x"}}}},
        {"not an array", {{"brush_color", 0.5}}, {{"brush_color", 0.5}}},
        {"stroke colour not an array", {{"strokes", {{{"color", "red"}}}}}, {{"strokes", {{{"color", "red"}}}}}},
        {"strokes not an array", {{"strokes", {{"color", {0.5}}}}}, {{"strokes", {{"color", {0.5}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json entry = {{"type", "PAINT"}, {"params", c.params}};
        convert_brush_colors_to_linear(entry);
        EXPECT_EQ(entry["params"], c.expected);
    }
    json not_params = {{"params", json::array({{{"brush_color", {0.5}}}})}};
    convert_brush_colors_to_linear(not_params);
    EXPECT_EQ(not_params["params"][0]["brush_color"][0], 0.5);
    json twice = {{"params", {{"brush_color", {0.5}}}}};
    convert_brush_colors_to_linear(twice);
    convert_brush_colors_to_linear(twice);
    EXPECT_LT(twice["params"]["brush_color"][0].get<double>(), 0.05) << "a second pass converts again";
}

// ---- The node type's parameter upgrade ----

class UpgradingNode : public NodeBase {
public:
    Result<NodeOutputValue, std::string> evaluate(const NodeInputs&, const json&, const CookContext&,
                                                  CancelFlag) override {
        return Result<NodeOutputValue, std::string>::failure("not cooked in these tests");
    }
    json upgrade_params(const json& params, std::int32_t version) const override {
        json out = params;
        out["upgraded_from"] = version;
        return out;
    }
};

std::shared_ptr<NodeBase> make_upgrading_node(std::int32_t) {
    return std::make_shared<UpgradingNode>();
}

std::shared_ptr<NodeBase> make_no_node(std::int32_t) {
    return nullptr;
}

TEST(FormatMigrations, EveryLoadSetIsTheTwelveTypesThatUpgradeWhateverTheVersion) {
    const std::set<NodeType> expected = {
        NodeType::SHAPE,   NodeType::MASK_APPLY,         NodeType::LUMA_KEY,           NodeType::GLOW,
        NodeType::GRADIENT_MAP, NodeType::ROTO,          NodeType::POLAR_REMAP,        NodeType::SCATTER,
        NodeType::TEXTURE_SET_FOLDER, NodeType::EXPORT_TEXTURE_SET, NodeType::EXPORT_DATA, NodeType::PATH_WARP,
    };
    std::set<NodeType> found;
    for (std::int32_t value = 0; value < kNodeTypeCount; ++value) {
        if (migrates_params_on_every_load(static_cast<NodeType>(value))) found.insert(static_cast<NodeType>(value));
    }
    EXPECT_EQ(found, expected);
}

TEST(FormatMigrations, NodeUpgradeRunsForOlderFilesAndForEveryLoadTypes) {
    struct Case {
        NodeType type;
        std::int32_t version;
        bool runs;
    };
    const Case cases[] = {
        {NodeType::BLUR, 1, true},         {NodeType::BLUR, 22, true},        {NodeType::BLUR, 23, false},
        {NodeType::EXPORT_DATA, 23, true}, {NodeType::SHAPE, 23, true},       {NodeType::SHAPE, 3, true},
        {NodeType::IMAGE_IN, 23, false},   {NodeType::PATH_WARP, 23, true},
    };
    const ReaderHooksGuard hooks(&make_upgrading_node, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " v" + std::to_string(c.version));
        json params = {{"radius", 4}};
        EXPECT_EQ(migrate_node_params(c.type, params, c.version), c.runs);
        const json expected = c.runs ? json{{"radius", 4}, {"upgraded_from", c.version}} : json{{"radius", 4}};
        EXPECT_EQ(params, expected);
    }
}

TEST(FormatMigrations, NodeUpgradeIsSkippedWithoutTheFactoryOrANodeObject) {
    for (const CreateNodeHook hook : {static_cast<CreateNodeHook>(nullptr), &make_no_node}) {
        const ReaderHooksGuard hooks(hook, nullptr);
        json params = {{"radius", 4}};
        EXPECT_FALSE(migrate_node_params(NodeType::BLUR, params, 5));
        EXPECT_EQ(params, (json{{"radius", 4}}));
    }
}

}  // namespace
}  // namespace quorlane::graph_io
