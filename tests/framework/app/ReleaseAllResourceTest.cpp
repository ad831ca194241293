// Switching applications releases every resource pack and image.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/app/ApplicationManager.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "tests/support/TestApplication.h"
#include "tools/jarpack/JarWriter.h"

namespace orvel {
namespace {

// Builds a resource pack in memory: a jar whose img.inf lists one image as "name,bin", and the PNG
// itself under the same name. Both entries must use that name, or the list would point to nothing.
ByteArray PackWithOneImage(const std::string& name) {
  engine::Texture2D tex(2, 2);
  tex.SetPixels32(std::vector<engine::Color32>(4, engine::Color32(10, 20, 30, 255)));
  const auto png = tex.EncodeToPNG();
  jarpack::JarEntry list;
  list.name = "img.inf";
  const std::string line = name + ",bin";
  list.content.assign(line.begin(), line.end());
  jarpack::JarEntry image;
  image.name = name;
  image.content.assign(png.begin(), png.end());
  return ByteArray::From(jarpack::WriteJar({list, image}).bytes);
}

class ReleaseAllResourceTest : public ::testing::Test {
 protected:
  // Packs and atlases are kept in static registries, so leftovers of another test would upset the
  // count of two packs and the check for an empty list.
  void SetUp() override {
    ResourceManager::ResetForTest();
    ImageAtlasManager::ResetForTest();
  }
  void TearDown() override {
    // Packs that a failed test left behind are disposed before the registry is reset.
    for (const auto& p : ResourceManager::All()) p->Dispose();
    ResourceManager::ResetForTest();
    ImageAtlasManager::ResetForTest();
  }
  testsupport::TestApplication app_;
};

TEST_F(ReleaseAllResourceTest, EveryPackAndEveryImageIsDisposed) {
  auto first = std::make_shared<ResourceManager>();
  first->Load(PackWithOneImage("a.png"), 3);
  auto second = std::make_shared<ResourceManager>();
  second->Load(PackWithOneImage("b.png"), 3);
  ASSERT_EQ(ResourceManager::All().size(), 2U);
  // These pointers keep the image objects alive after their packs let go of them, so their
  // disposed state can still be asked.
  const auto a = first->img[0];
  const auto b = second->img[0];
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // An image of no pack.
  auto loose = std::make_shared<Image>(std::make_shared<engine::Texture2D>(4, 4));
  ASSERT_FALSE(loose->IsDisposed());

  ApplicationManager::ReleaseAllResource();

  EXPECT_TRUE(ResourceManager::All().empty());
  EXPECT_TRUE(a->IsDisposed());
  EXPECT_TRUE(b->IsDisposed());
  EXPECT_TRUE(loose->IsDisposed());
  EXPECT_TRUE(Image::All().empty());
  // The pack object itself lives on through `first`; the release has emptied its image array.
  EXPECT_EQ(first->img.Length(), 0);
}

}  // namespace
}  // namespace orvel
