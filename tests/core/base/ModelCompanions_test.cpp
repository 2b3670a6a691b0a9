#include "core/base/ModelCompanions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace quorlane::mesh {
namespace {

using test::TempDir;
using test::write_file;

TEST(ModelCompanions, PercentDecodeReplacesOnlyWholeEscapes) {
    EXPECT_EQ(percent_decode("a%20b%2Fc"), "a b/c");
    EXPECT_EQ(percent_decode("100%"), "100%");
    EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
    EXPECT_EQ(percent_decode("%2e%2E"), "..");
}

TEST(ModelCompanions, MtllibNamesKeepWholeRestOfLineOnce) {
    const std::string text =
        "# comment\n  mtllib  scene.mtl \r\nMTLLIB my lib.mtl\rmtllib scene.mtl\nmtllib\nusemtl x\nmtllibx a.mtl\n";
    EXPECT_EQ(mtllib_names(text), (std::vector<std::string>{"scene.mtl", "my lib.mtl"}));
}

TEST(ModelCompanions, GltfBuffersSkipEmbeddedDataAndFlagPathsLeavingTheFolder) {
    TempDir dir;
    write_file(dir / "scene.gltf", R"({"buffers": [
        {"uri": "scene.bin"}, {"uri": "data:application/octet-stream;base64,AAAA"}, {"uri": 7},
        {"byteLength": 4}, {"uri": "%2E%2E/up.bin"}, {"uri": "C:\\models\\far.bin"}, {"uri": "sub%5Cnear.bin"}, {"uri": "/abs/root.bin"}]})");
    const std::vector<ModelCompanionFile> expected = {{"scene.bin", false},
                                                      {"../up.bin", true},
                                                      {"C:/models/far.bin", true},
                                                      {"sub/near.bin", false},
                                                      {"/abs/root.bin", true}};
    EXPECT_EQ(gltf_buffer_files(dir / "scene.gltf"), expected);
}

TEST(ModelCompanions, GltfImagesAreListedOnceWhenInsideTheFolder) {
    TempDir dir;
    write_file(dir / "tex/a.png", "a");
    write_file(dir / "model.GLTF", R"({"images": [
        {"uri": "tex/a.png"}, {"uri": "./tex/a.png"}, {"uri": "tex/missing.png"}, {"bufferView": 0, "uri": "b.png"},
        {"uri": "../outside.png"}, {"uri": "data:image/png;base64,AAAA"}, {"uri": "/abs/x.png"}, {"uri": ""},
        {"uri": "tex%2Fc.png"}]})");
    EXPECT_EQ(gltf_referenced_files(dir / "model.GLTF"),
              (std::vector<std::string>{"tex/a.png", "tex/missing.png", "tex/c.png"}));
}

TEST(ModelCompanions, OtherFilesAndUnreadableModelsHaveNoCompanions) {
    TempDir dir;
    write_file(dir / "scene.glb", R"({"buffers": [{"uri": "scene.bin"}], "images": [{"uri": "a.png"}]})");
    write_file(dir / "broken.gltf", "{not json");
    write_file(dir / "empty.gltf", "");
    write_file(dir / "array.gltf", "[1, 2]");
    for (const char* name : {"scene.glb", "broken.gltf", "empty.gltf", "array.gltf", "missing.gltf"}) {
        EXPECT_TRUE(gltf_buffer_files(dir / name).empty()) << name;
        EXPECT_TRUE(gltf_referenced_files(dir / name).empty()) << name;
    }
}

TEST(ModelCompanions, ObjListsMaterialLibrariesFoundInItsFolder) {
    TempDir dir;
    write_file(dir / "scene.mtl", "newmtl a\n");
    write_file(dir / "mats/extra.mtl", "newmtl b\n");
    write_file(dir / "scene.obj",
               "mtllib scene.mtl\nmtllib mats\\extra.mtl\nmtllib gone.mtl\nmtllib ../up.mtl\nv 0 0 0\n");
    const std::vector<ModelCompanionFile> expected = {{"scene.mtl", false}, {"mats/extra.mtl", false}};
    EXPECT_EQ(gltf_buffer_files(dir / "scene.obj"), expected);
    EXPECT_TRUE(gltf_referenced_files(dir / "scene.obj").empty());
}

}  // namespace
}  // namespace quorlane::mesh
