#include "document/colours/DocumentColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/graph/NodeGraph.h"
#include "core/params/ParamColorRead.h"
#include "core/value/PaletteData.h"

namespace quorlane::swatches {
namespace {

using nlohmann::json;

// A colour of three rows, one of four (with alpha), a two-row run, and a run led by a non-colour row.
constexpr ParamSpec kColorRows[] = {
    {.key = "color_r", .display_name = "Fill", .type = ParamType::COLOR_F, .color_group = "color"},
    {.key = "color_g", .display_name = "Fill G", .type = ParamType::COLOR_F, .color_group = "color"},
    {.key = "color_b", .display_name = "Fill B", .type = ParamType::COLOR_F, .color_group = "color"},
    {.key = "tint_r", .display_name = "Tint", .type = ParamType::COLOR_U8, .default_num = 255.9, .color_group = "tint"},
    {.key = "tint_g", .display_name = "Tint G", .type = ParamType::COLOR_U8, .color_group = "tint"},
    {.key = "tint_b", .display_name = "Tint B", .type = ParamType::COLOR_U8, .color_group = "tint"},
    {.key = "tint_a", .display_name = "Tint A", .type = ParamType::COLOR_U8, .color_group = "tint"},
    {.key = "pair_r", .display_name = "Pair", .type = ParamType::COLOR_F, .color_group = "pair"},
    {.key = "pair_g", .display_name = "Pair G", .type = ParamType::COLOR_F, .color_group = "pair"},
    {.key = "amount", .display_name = "Amount", .type = ParamType::FLOAT, .color_group = "lead"},
    {.key = "lead_r", .display_name = "Lead", .type = ParamType::COLOR_F, .color_group = "lead"},
};

// Stop rows without a colour group, so that only the gradient source reads them.
constexpr ParamSpec kGradientRows[] = {
    {.key = "mode", .type = ParamType::ENUM, .default_num = 2},
    {.key = "stop_count", .type = ParamType::INT, .default_num = 3},
    {.key = "s0_r", .type = ParamType::COLOR_F, .default_num = 255},
    {.key = "s0_g", .type = ParamType::COLOR_F},
    {.key = "s0_b", .type = ParamType::COLOR_F},
    {.key = "s0_a", .type = ParamType::COLOR_F, .default_num = 51},
};

ParamSpecSpan test_rows(NodeType type) {
    if (type == NodeType::CANVAS) return kColorRows;
    if (type == NodeType::GRADIENT) return kGradientRows;
    return {};
}

float u8(int code) { return srgb_u8_to_linear_table()[code]; }

SwatchColor rgba(float r, float g, float b, float a = 1.0f) { return *SwatchColor::make(r, g, b, a).value; }

struct Entry {
    SwatchColor color;
    std::string name;
};

// Every use of the node in collection order, with its group's colour.
std::vector<Entry> entries_of(const DocumentColors& colors, std::int32_t node_id) {
    std::vector<Entry> entries;
    for (const ColorGroup& group : colors.groups) {
        for (const ColorUse& use : group.uses) {
            if (use.node_id == node_id) entries.push_back({group.color, use.name});
        }
    }
    return entries;
}

std::vector<std::string> names_of(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return names;
}

class DocumentColorsTest : public ::testing::Test {
protected:
    std::int32_t add(NodeType type, json params, std::string label = {}) {
        const std::int32_t id = graph.add_node(type, std::move(label));
        graph.find_node(id)->params = std::move(params);
        return id;
    }
    DocumentColors collect() { return collect_document_colors(graph, test_rows); }

    NodeGraph graph;
};

TEST_F(DocumentColorsTest, ColourRowRunsOfThreeOrMoreYieldOneEntryNamedByTheFirstLabel) {
    const std::int32_t id = add(NodeType::CANVAS, {{"color_r", 255}, {"color_g", 128}, {"tint_a", 128},
                                                   {"pair_r", 0.5}, {"pair_g", 0.5}, {"lead_r", 0.25}});
    const std::vector<Entry> entries = entries_of(collect(), id);
    ASSERT_EQ(names_of(entries), (std::vector<std::string>{"Fill", "Tint"}));
    EXPECT_EQ(entries[0].color, rgba(1.0f, u8(128), 0.0f, 1.0f)) << "three rows: alpha 1, default 0";
    EXPECT_EQ(entries[1].color, rgba(1.0f, 1.0f, 1.0f, 128.0f / 255.0f)) << "four rows: alpha read, default 255";
}

TEST_F(DocumentColorsTest, NodesWithoutRowsOrParametersStillCollectNothingFromRows) {
    add(NodeType::CANVAS, json::array());
    add(NodeType::BLUR, {{"color_r", 1.0}});
    const DocumentColors colors = collect_document_colors(graph, nullptr);
    EXPECT_TRUE(colors.groups.empty());
    // A non-object parameter value reads every key as its default.
    const DocumentColors with_rows = collect();
    ASSERT_EQ(with_rows.groups.size(), 2u);
    EXPECT_EQ(with_rows.groups[0].color, rgba(0, 0, 0));
    EXPECT_EQ(with_rows.groups[1].color, rgba(1, 1, 1, 1));
}

TEST_F(DocumentColorsTest, EqualColoursShareAGroupAndTheLastBitSplitsThem) {
    const float red = 0.3f;
    const std::int32_t a = add(NodeType::CANVAS, {{"color_r", red}, {"tint_r", 0}}, "First");
    const std::int32_t b = add(NodeType::CANVAS, {{"color_r", red}, {"tint_r", 0}});
    const std::int32_t c = add(NodeType::CANVAS, {{"color_r", std::nextafter(red, 1.0f)}, {"tint_r", 0}});
    const DocumentColors colors = collect();
    ASSERT_EQ(colors.groups.size(), 3u);
    EXPECT_EQ(colors.groups[0].color, rgba(red, 0, 0));
    ASSERT_EQ(colors.groups[0].uses.size(), 2u);
    EXPECT_EQ(colors.groups[0].uses[0],
              (ColorUse{a, graph.find_node(a)->uuid, "First", "Fill"}));
    EXPECT_EQ(colors.groups[0].uses[1].node_id, b);
    EXPECT_EQ(colors.groups[1].uses.size(), 3u) << "the tint of all three nodes";
    ASSERT_EQ(colors.groups[2].uses.size(), 1u);
    EXPECT_EQ(colors.groups[2].uses[0].node_id, c);
}

TEST_F(DocumentColorsTest, CollectionCopiesTheGraphRevisions) {
    graph.graph_revision = 41;
    graph.edit_revision = 7;
    const DocumentColors colors = collect();
    EXPECT_EQ(colors.graph_revision, 41u);
    EXPECT_EQ(colors.edit_revision, 7u);
}

TEST_F(DocumentColorsTest, GradientStopsFollowCountFormatAndDefaults) {
    struct Case {
        const char* what;
        json params;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"the row's default count", json::object(), {"Stop 0", "Stop 1", "Stop 2"}},
        {"a count above 8", {{"stop_count", 12}},
         {"Stop 0", "Stop 1", "Stop 2", "Stop 3", "Stop 4", "Stop 5", "Stop 6", "Stop 7"}},
        {"a huge unsigned count", {{"stop_count", 18446744073709551615ull}},
         {"Stop 0", "Stop 1", "Stop 2", "Stop 3", "Stop 4", "Stop 5", "Stop 6", "Stop 7"}},
        {"a negative count", {{"stop_count", -1}}, {}},
        {"a floating count is ignored", {{"stop_count", 1.0}}, {"Stop 0", "Stop 1", "Stop 2"}},
        {"a non-object", json::array({1, 2}), {}},
        {"a stored count", {{"stop_count", 1}, {"mode", 5}}, {"Stop 0"}},
    };
    for (const Case& c : cases) {
        NodeGraph fresh;
        const std::int32_t id = fresh.add_node(NodeType::GRADIENT, "");
        fresh.find_node(id)->params = c.params;
        EXPECT_EQ(names_of(entries_of(collect_document_colors(fresh, test_rows), id)), c.names) << c.what;
    }
}

TEST_F(DocumentColorsTest, GradientStopColoursAndGreyOutput) {
    const std::int32_t id = add(NodeType::GRADIENT, {{"stop_count", 3}, {"s1_r", 0.25}, {"s1_g", 300},
                                                     {"s1_b", 128}, {"s1_a", 0.5}, {"s2_a", 102}});
    std::vector<Entry> entries = entries_of(collect(), id);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].color, rgba(1.0f, 0.0f, 0.0f, 51.0f / 255.0f)) << "defaults of the stop's own rows";
    EXPECT_EQ(entries[1].color, rgba(0.25f, 1.0f, u8(128), 0.5f));
    EXPECT_EQ(entries[2].color, rgba(0.0f, 0.0f, 0.0f, 102.0f / 255.0f)) << "rows absent: 0 and 255";

    graph.find_node(id)->params = {{"stop_count", 3}, {"output_format", 1}, {"s0_r", 255},
                                   {"s0_gray", 128.0 / 255.0}, {"s1_gray", 0.5}, {"s2_gray", 20}};
    entries = entries_of(collect(), id);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].color, rgba(u8(128), u8(128), u8(128)));
    const float half = srgb_to_linear_exact(0.5);
    EXPECT_EQ(entries[1].color, rgba(half, half, half));
    const float clamped = srgb_to_linear_exact(16.0);
    EXPECT_EQ(entries[2].color, rgba(clamped, clamped, clamped)) << "a level of 20 is read as 16";
}

TEST_F(DocumentColorsTest, GradientStopsNeedTheCountAndFirstRedRows) {
    constexpr ParamSpec wrong_count_type[] = {{.key = "stop_count", .type = ParamType::FLOAT, .default_num = 2},
                                              {.key = "s0_r", .type = ParamType::COLOR_F}};
    constexpr ParamSpec no_first_red[] = {{.key = "stop_count", .type = ParamType::INT, .default_num = 2}};
    for (ParamSpecSpan rows : {ParamSpecSpan(wrong_count_type), ParamSpecSpan(no_first_red)}) {
        add(NodeType::GRADIENT, json::object());
        EXPECT_TRUE(collect_document_colors(graph, [&](NodeType) { return rows; }).groups.empty());
    }
}

TEST(StopCountCondition, OnlyNameEqualsDigitsIsEvaluated) {
    struct Case {
        const char* condition;
        json params;
        bool holds;
    };
    const Case cases[] = {
        {"", json::object(), true},
        {"m", {{"mode", 1}}, true},
        {"mode==2", {{"mode", 2}}, true},
        {"mode==2", {{"mode", 2.7}}, true},
        {"mode==2", {{"mode", 1}}, false},
        {"mode==2", json::object(), false},
        {"mode==0", json::object(), true},
        {"other==0", {{"other", "0"}}, true},
        {"other==3", json::object(), false},
        {"mode>=2", {{"mode", 0}}, true},
        {"mode==two", {{"mode", 0}}, true},
        {"mode==", {{"mode", 0}}, true},
        {"==2", {{"mode", 0}}, true},
        {"mode ==2", {{"mode", 0}}, true},
        {"mode!==2", {{"mode", 0}}, true},
        {"mode==2 ", {{"mode", 0}}, true},
        {"mode==1000000", {{"mode", 1000000}}, true},
        {"mode==1000000", {{"mode", 0}}, false},
        {"mode==1000001", {{"mode", 0}}, true},
        {"mode==99999999999", {{"mode", 0}}, true},
        {"mode==2&&x==1", {{"mode", 0}}, true},
        {"interpolation in [3, 4]", json::object(), true},
    };
    for (const Case& c : cases) {
        const ParamSpec rows[] = {{.key = "mode", .type = ParamType::ENUM, .default_num = 0.9},
                                  {.key = "stop_count", .type = ParamType::INT, .show_when = c.condition}};
        EXPECT_EQ(stop_count_condition_holds(rows, c.params), c.holds) << c.condition << " " << c.params.dump();
    }
    EXPECT_TRUE(stop_count_condition_holds({}, json::object())) << "no stop_count row";
}

TEST_F(DocumentColorsTest, GradientStopsOnlyWhileTheCountConditionHolds) {
    constexpr ParamSpec rows[] = {{.key = "mode", .type = ParamType::ENUM},
                                  {.key = "stop_count", .type = ParamType::INT, .default_num = 1, .show_when = "mode==2"},
                                  {.key = "s0_r", .type = ParamType::COLOR_F}};
    const auto lookup = [&](NodeType) { return ParamSpecSpan(rows); };
    const std::int32_t id = add(NodeType::GRADIENT, {{"mode", 1}});
    EXPECT_TRUE(collect_document_colors(graph, lookup).groups.empty());
    graph.find_node(id)->params["mode"] = 2;
    EXPECT_EQ(names_of(entries_of(collect_document_colors(graph, lookup), id)), std::vector<std::string>{"Stop 0"});
}

TEST_F(DocumentColorsTest, PaintBrushAndStrokesKeepTheirPositions) {
    const std::int32_t id = add(NodeType::PAINT, {{"brush_color", {0.1, 0.2, 0.3, 0.9}},
                                                  {"strokes", json::array({{{"color", {1, 0, 0}}},
                                                                           {{"color", {0, 1.5, 0}}},
                                                                           {{"size", 4}},
                                                                           {{"color", {0, 0, 1}}},
                                                                           {{"color", {0, "1", 0}}},
                                                                           {{"color", {0, 1}}},
                                                                           7})}});
    const std::vector<Entry> entries = entries_of(collect(), id);
    ASSERT_EQ(names_of(entries), (std::vector<std::string>{"Brush Color", "Stroke 1", "Stroke 2", "Stroke 4"}));
    EXPECT_EQ(entries[0].color, rgba(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(entries[2].color, rgba(0, 1.5f, 0)) << "stroke colours are not clamped";

    graph.find_node(id)->params = {{"brush_color", {0.1, 0.2}}, {"strokes", json::object({{"color", {1, 1, 1}}})}};
    EXPECT_TRUE(entries_of(collect(), id).empty());
}

TEST_F(DocumentColorsTest, PaletteSlotsReadIntegerChannelsClampedAndNamed) {
    const std::int32_t id = add(NodeType::PALETTE,
                                {{"slots", json::array({{{"r", 300}, {"g", -5}, {"b", 0.7}, {"name", "Sky"}},
                                                        "not a slot",
                                                        {{"r", 128}, {"g", 0}, {"b", 0}, {"a", 51}, {"name", ""}},
                                                        {{"r", 0u}, {"g", 0}, {"b", 0}, {"a", "x"}, {"name", 5}}})}});
    const std::vector<Entry> entries = entries_of(collect(), id);
    ASSERT_EQ(names_of(entries), (std::vector<std::string>{"Sky", "Slot 3", "Slot 4"}));
    EXPECT_EQ(entries[0].color, rgba(1, 0, 1)) << "the floating blue counts as missing";
    EXPECT_EQ(entries[1].color, rgba(u8(128), 0, 0, 51.0f / 255.0f));
    EXPECT_EQ(entries[2].color, rgba(0, 0, 0, 1));
}

TEST_F(DocumentColorsTest, RelightLightsAreClampedAndDecoded) {
    const std::int32_t id =
        add(NodeType::RELIGHT, {{"lights", json::array({{{"color_r", 0.5}, {"color_g", 2}, {"color_b", -1}},
                                                         json::array(),
                                                         {{"color_r", "red"}}})}});
    const std::vector<Entry> entries = entries_of(collect(), id);
    ASSERT_EQ(names_of(entries), (std::vector<std::string>{"Light 1", "Light 3"}));
    EXPECT_EQ(entries[0].color, rgba(srgb_to_linear(0.5f), 1, 0));
    EXPECT_EQ(entries[1].color, rgba(1, 1, 1));
}

TEST_F(DocumentColorsTest, TypeSourcesIgnoreOtherNodeTypes) {
    const json params = {{"brush_color", {1, 0, 0}}, {"slots", {{{"r", 1}}}}, {"lights", {json::object()}}};
    add(NodeType::BLUR, params);
    EXPECT_TRUE(collect().groups.empty());
}

PaletteSlot slot(std::string name, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    PaletteSlot s;
    s.name = std::move(name);
    s.r = r;
    s.g = g;
    s.b = b;
    s.a = a;
    return s;
}

std::shared_ptr<PaletteData> palette(std::vector<PaletteSlot> slots) {
    auto data = std::make_shared<PaletteData>();
    data->slots = std::move(slots);
    return data;
}

TEST_F(DocumentColorsTest, PaletteOutputsOfCommittedNodesOnly) {
    const std::int32_t id = add(NodeType::BLUR, json::object());
    Node& node = *graph.find_node(id);
    node.output = palette({slot("Sun", 255, 128, 0, 255), slot("", 0, 0, 0, 51)});
    node.pin_outputs[900] = palette({slot("Late", 1, 1, 1, 255)});
    node.pin_outputs[800] = palette({slot("Early", 2, 2, 2, 255)});
    node.pin_outputs[700] = ImageArtifact{};

    node.status = node_status::waiting;
    EXPECT_TRUE(collect().groups.empty()) << "an earlier output of a node that is not committed";

    node.status = node_status::cooked;
    const std::vector<Entry> entries = entries_of(collect(), id);
    ASSERT_EQ(names_of(entries),
              (std::vector<std::string>{"Output: Sun", "Output Slot 2", "Output: Early", "Output: Late"}));
    EXPECT_EQ(entries[0].color, rgba(1, u8(128), 0));
    EXPECT_EQ(entries[1].color, rgba(0, 0, 0, 51.0f / 255.0f));
}

TEST_F(DocumentColorsTest, SourceListsAndTheUseBudgetBoundTheCollection) {
    json strokes = json::array();
    for (int i = 0; i < 2100; ++i) strokes.push_back({{"color", {i % 7 / 7.0, 0, 0}}});
    std::vector<std::int32_t> ids;
    for (int n = 0; n < 26; ++n) ids.push_back(add(NodeType::PAINT, {{"strokes", strokes}}));
    const DocumentColors colors = collect();
    std::size_t total = 0;
    for (const ColorGroup& group : colors.groups) total += group.uses.size();
    EXPECT_EQ(total, std::size_t(kDocumentColorUseBudget));
    EXPECT_EQ(entries_of(colors, ids[0]).size(), kMaxColorSourceEntries);
    EXPECT_EQ(entries_of(colors, ids[23]).size(), kMaxColorSourceEntries);
    EXPECT_EQ(entries_of(colors, ids[24]).size(), std::size_t(kDocumentColorUseBudget) - 24 * kMaxColorSourceEntries)
        << "the budget runs out in the middle of a node";
    EXPECT_TRUE(entries_of(colors, ids[25]).empty());
    const std::vector<std::string> first = names_of(entries_of(colors, ids[0]));
    EXPECT_EQ(std::count(first.begin(), first.end(), "Stroke 2048"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "Stroke 2049"), 0);
}

TEST(DocumentColorsRealRows, GradientTableYieldsItsStopColours) {
    NodeGraph graph;
    const std::int32_t id = graph.add_node(NodeType::GRADIENT, "");
    const DocumentColors colors =
        collect_document_colors(graph, [](NodeType type) { return param_specs_for_type(type); });
    const std::vector<Entry> entries = entries_of(colors, id);
    std::map<std::string, SwatchColor> stops;
    for (const Entry& e : entries) {
        if (e.name.rfind("Stop ", 0) == 0 && e.name.size() == 6) stops[e.name] = e.color;
    }
    EXPECT_EQ(stops, (std::map<std::string, SwatchColor>{{"Stop 0", rgba(0, 0, 0, 1)}, {"Stop 1", rgba(1, 1, 1, 1)}}));
}

ColorGroup group_of(SwatchColor color, std::vector<std::int32_t> node_ids) {
    ColorGroup group{color, {}};
    for (std::int32_t id : node_ids) group.uses.push_back({id, "u" + std::to_string(id), "", "c"});
    return group;
}

std::vector<int> order_after(std::vector<ColorGroup> groups, DocumentColorSort sort) {
    const std::vector<ColorGroup> before = groups;
    sort_document_colors(groups, sort);
    std::vector<int> order;
    for (const ColorGroup& g : groups) {
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == g) order.push_back(int(i));
        }
    }
    return order;
}

TEST(SortDocumentColors, EachOrderIsStable) {
    const float grey = srgb_to_linear(0.2f);
    const std::vector<ColorGroup> groups = {
        group_of(rgba(0, 0, 1), {9}),            // 0: hue 240, lightness 0.5
        group_of(rgba(1, 0, 0), {4, 2}),         // 1: hue 0, lightness 0.5
        group_of(rgba(grey, grey, grey), {7}),   // 2: hue 0, lightness 0.2
        group_of(rgba(1, 0, 0, 0.5f), {3, 8}),   // 3: as 1 but for alpha
        group_of(rgba(-1, 0, 0), {2}),           // 4: black once clamped
        group_of(rgba(0, 1, 0), {5, 6, 1}),      // 5: hue 120, lightness 0.5
        group_of(rgba(1, 1, 0.5f), {12}),        // 6: hue 60, lightness above 0.5
    };
    struct Case {
        DocumentColorSort sort;
        std::vector<int> order;
    };
    const Case cases[] = {
        {DocumentColorSort::Usage, {5, 1, 3, 0, 2, 4, 6}},
        {DocumentColorSort::NodeOrder, {5, 1, 4, 3, 2, 0, 6}},
        {DocumentColorSort::Hue, {4, 2, 1, 3, 6, 5, 0}},
        {DocumentColorSort::Lightness, {4, 2, 0, 1, 3, 5, 6}},
        {static_cast<DocumentColorSort>(9), {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(order_after(groups, c.sort), c.order) << static_cast<int>(c.sort);
    }
    EXPECT_EQ(kDocumentColorSortLabels[static_cast<int>(DocumentColorSort::NodeOrder)], "Node Order");
}

TEST(FilterDocumentColors, KeepsOnlyTheNodesUses) {
    const std::vector<ColorGroup> groups = {group_of(rgba(1, 0, 0), {1, 2, 1}), group_of(rgba(0, 1, 0), {3}),
                                            group_of(rgba(0, 0, 1), {1})};
    const std::vector<ColorGroup> kept = filter_document_colors_by_node(groups, 1);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], group_of(rgba(1, 0, 0), {1, 1}));
    EXPECT_EQ(kept[1], groups[2]);
    EXPECT_TRUE(filter_document_colors_by_node(groups, 42).empty());
}

TEST(PaletteOutputsSignature, FollowsCommittedPaletteOutputs) {
    NodeGraph graph;
    EXPECT_EQ(palette_outputs_signature(graph), 0u);
    const std::int32_t a = graph.add_node(NodeType::BLUR, "");
    const std::int32_t b = graph.add_node(NodeType::BLUR, "");
    Node& first = *graph.find_node(a);
    first.output = palette({slot("x", 1, 2, 3, 4)});
    EXPECT_EQ(palette_outputs_signature(graph), 0u) << "not committed";

    first.status = node_status::cooked;
    const std::uint64_t one = palette_outputs_signature(graph);
    EXPECT_NE(one, 0u);
    EXPECT_EQ(palette_outputs_signature(graph), one);

    Node& second = *graph.find_node(b);
    second.status = node_status::cooked;
    second.output = ImageArtifact{};
    EXPECT_EQ(palette_outputs_signature(graph), one) << "images do not count";

    second.pin_outputs[50] = palette({});
    const std::uint64_t two = palette_outputs_signature(graph);
    EXPECT_NE(two, one);

    NodeGraph copy = graph;  // copies share the palettes
    EXPECT_EQ(palette_outputs_signature(copy), two);

    ++graph.result_revision;
    EXPECT_NE(palette_outputs_signature(graph), two) << "a new commit";

    graph.find_node(a)->output = palette({slot("x", 1, 2, 3, 4)});
    copy.find_node(a)->output = graph.find_node(a)->output;
    EXPECT_NE(palette_outputs_signature(copy), two) << "another palette object";
}

}  // namespace
}  // namespace quorlane::swatches
