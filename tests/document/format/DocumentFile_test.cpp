#include "document/format/DocumentFile.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "document/format/DocumentFormat.h"
#include "support/TempDir.h"

namespace quorlane::graph_io {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

NodeGraph graph_with_label(const std::string& label) {
    NodeGraph graph;
    Node node;
    node.id = 1;
    node.type = NodeType::IMAGE_IN;
    node.label = label;
    node.uuid = "abcd1234";
    graph.insert_node_record(node);
    return graph;
}

TEST(DocumentFile, SaveWritesTheDocumentTextIntoNewFolders) {
    test::TempDir dir;
    const fs::path target = dir / "new" / "folder" / "scene.quor";
    const NodeGraph graph = graph_with_label("Photo");
    SaveContext request;
    request.document_path = target;

    EXPECT_EQ(write_to_file(graph, request, target, false), "");
    const std::string text = test::read_file(target);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    json stored = json::parse(text);
    json expected;
    write_document_json(expected, graph, request);
    for (json* value : {&stored, &expected}) {
        value->erase("created");
        (*value)["ai_spend"].erase("last_updated");
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(text.substr(0, 4), "{\n  ");
    EXPECT_FALSE(fs::exists(dir / "new" / "folder" / "scene.quor.tmp"));

    // A second save replaces the first.
    EXPECT_EQ(write_to_file(graph_with_label("Other"), request, target, true), "");
    EXPECT_EQ(json::parse(test::read_file(target))["nodes"][0]["label"], "Other");
}

TEST(DocumentFile, InvalidUtf8IsASaveErrorAndLeavesTheOldFile) {
    test::TempDir dir;
    const fs::path target = dir / "scene.quor";
    test::write_file(target, "old");
    const std::string message = write_to_file(graph_with_label("bad \xff label"), SaveContext{}, target, false);
    EXPECT_EQ(message.rfind("Save error: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("Save error: ").size());
    EXPECT_EQ(test::read_file(target), "old");
    EXPECT_FALSE(fs::exists(dir / "scene.quor.tmp"));
}

TEST(DocumentFile, StagedFileThatCannotBeOpenedIsNamed) {
    test::TempDir dir;
    const fs::path target = dir / "scene.quor";
    fs::create_directories(dir / "scene.quor.tmp");  // a folder where the staged file would go
    EXPECT_EQ(write_to_file(graph_with_label("x"), SaveContext{}, target, false),
              "Could not open file for writing: " + (dir / "scene.quor.tmp").string());
    EXPECT_FALSE(fs::exists(target));
}

TEST(DocumentFile, FolderThatCannotBeCreatedIsASaveError) {
    test::TempDir dir;
    test::write_file(dir / "blocker", "a file, not a folder");
    const std::string message = write_to_file(graph_with_label("x"), SaveContext{}, dir / "blocker" / "a.quor", false);
    EXPECT_EQ(message.rfind("Save error: ", 0), 0u) << message;
}

TEST(DocumentFile, TargetThatCannotBeReplacedKeepsTheRecoveryCopy) {
    test::TempDir dir;
    const fs::path target = dir / "scene.quor";
    test::write_file(target / "inside", "a folder that no file can replace");
    const std::string message = write_to_file(graph_with_label("x"), SaveContext{}, target, false);
    const std::string staged = (dir / "scene.quor.tmp").string();
    EXPECT_EQ(message.rfind("Save failed (rename: ", 0), 0u) << message;
    EXPECT_NE(message.find("; copy-fallback: "), std::string::npos) << message;
    const std::string ending =
        "). Recovery copy left at " + staged + ". The previous save at " + target.string() + " is untouched.";
    ASSERT_GE(message.size(), ending.size());
    EXPECT_EQ(message.substr(message.size() - ending.size()), ending);
    EXPECT_TRUE(fs::is_regular_file(staged));
    EXPECT_EQ(json::parse(test::read_file(staged))["nodes"][0]["label"], "x");
    EXPECT_TRUE(fs::is_directory(target));
}

}  // namespace
}  // namespace quorlane::graph_io
