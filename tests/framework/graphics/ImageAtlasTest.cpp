/*
 * Checks how images are packed into a shared atlas texture and how they leave it again. The
 * packing tests drive a single atlas directly: an image hands its pixels over, receives a region,
 * and later gives the place back as a free space. The batch tests go through the singleton
 * manager, which keeps atlases by index and makes or replaces them. The thread tests drop the last
 * holder of an image on a worker and expect the atlas to change only once the UI thread runs its
 * queue or the atlas does certain work of its own. The last two groups cover the dump to disk and
 * the destruction of the singleton at process exit.
 */
#include "framework/graphics/ImageAtlas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "engine/host/Png.h"
#include "framework/app/IApplication.h"
#include "tests/framework/graphics/ImageFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

using namespace graphicstest;

using ImageAtlasPacking = ImageStateTest;
using ImageAtlasBatches = ImageStateTest;

// A decoded image of the size, every pixel of colour `argb`.
std::shared_ptr<Image> Solid(int32_t width, int32_t height, uint32_t argb = 0xFF336699u, int32_t atlasId = 0) {
  // The atlas id is set after the load, so the image still owns its texture here; an id set before
  // the load would place it at once. Tests can therefore choose the moment of packing. Point
  // filtering keeps the colours exact for the pixel checks.
  auto image = Image::Load(PngOf(width, height, [argb](int32_t, int32_t) { return argb; }), Image::Format::ARGB32,
                           Image::Filter::Point);
  ImageTestPeer::SetAtlasId(*image, atlasId);
  return image;
}

// Makes an atlas that the manager does not know, so a test using it depends on no manager slot.
std::shared_ptr<ImageAtlas> NewAtlas(int32_t width, int32_t height) {
  return ImageAtlas::CreateImageAtlas(0, width, height, Image::Format::Default, Image::Filter::Default);
}

// Top left corner of an image inside its atlas, in pixels.
struct Place {
  int32_t x, y;
};

// An image without a region and one whose region is not valid both give {-1, -1}, so a comparison
// with a real position fails instead of reading a null region.
Place PlaceOf(const Image& image) {
  const auto& region = image.GetAtlasRegion();
  if (!region || !region->Valid) return {-1, -1};
  return {region->X, region->Y};
}

// Each side goes up to a power of two: 300 becomes 512 and 200 becomes 256. Grid cells are 32
// pixels, hence 512 / 32 = 16 columns and 256 / 32 = 8 rows. The height map holds one point per
// pixel column of the rounded width, not of the requested one.
TEST_F(ImageAtlasPacking, SizesRoundUpAndTheGridAndSkylineFollowThem) {
  const auto atlas = NewAtlas(300, 200);
  EXPECT_EQ(atlas->GetWidth(), 512);
  EXPECT_EQ(atlas->GetHeight(), 256);
  EXPECT_EQ(atlas->GetImage()->GetTexture2D()->GetWidth(), 512);
  EXPECT_EQ(atlas->GetImage()->GetName(), String(u"ImageAtlas0"));
  EXPECT_EQ(atlas->GetBspColumns(), 16);
  EXPECT_EQ(atlas->GetBspRows(), 8);
  EXPECT_EQ(atlas->GetHeightMap().size(), 512u);
  EXPECT_EQ(static_cast<uint32_t>(atlas->GetImage()->GetARGBPixel(3, 3)), 0u) << "cleared to transparent black";
}

// One empty pixel is kept to the right of and below an image. The 100 x 50 image raises the
// skyline to 50 + 1 = 51, and the next image starts at x = 100 + 1 = 101, which leaves column 100
// transparent.
TEST_F(ImageAtlasPacking, TwoImagesSitSideBySideWithAMarginColumn) {
  const auto atlas = NewAtlas(512, 512);
  const auto first = Solid(100, 50, 0xFFFF0000u);
  const auto second = Solid(100, 50, 0xFF00FF00u);
  ASSERT_TRUE(atlas->ImageToAtlas(*first)->Valid);
  EXPECT_EQ(PlaceOf(*first).x, 0);
  EXPECT_EQ(PlaceOf(*first).y, 0);
  for (const auto& p : atlas->GetHeightMap()) {
    if (p.X < 100) {
      EXPECT_EQ(p.Y, 51) << p.X;
    }
  }
  ASSERT_TRUE(atlas->ImageToAtlas(*second)->Valid);
  EXPECT_EQ(PlaceOf(*second).x, 101);
  EXPECT_EQ(PlaceOf(*second).y, 0);
  // The pixels moved into the atlas and the images dropped their own.
  EXPECT_FALSE(first->IsLoaded());
  // (99, 49) is the last pixel of the first image, (100, 0) lies in the margin and (101, 0) is the
  // first pixel of the second, so an offset wrong by one shows in one of the three.
  EXPECT_EQ(static_cast<uint32_t>(atlas->GetImage()->GetARGBPixel(99, 49)), 0xFFFF0000u);
  EXPECT_EQ(static_cast<uint32_t>(atlas->GetImage()->GetARGBPixel(100, 0)), 0u);
  EXPECT_EQ(static_cast<uint32_t>(atlas->GetImage()->GetARGBPixel(101, 0)), 0xFF00FF00u);
  EXPECT_EQ(atlas->ImageToAtlas(*first), first->GetAtlasRegion()) << "a second request returns the same region";
  EXPECT_TRUE(atlas->IsChanged());
}

// The margin is not demanded at the atlas edge: a 64 wide image fits a 64 wide atlas although no
// column is left for it. At 65 the call still returns a region, with Valid false, so callers must
// test Valid and not only the pointer.
TEST_F(ImageAtlasPacking, AnImageAsWideAsTheAtlasFitsAndOneWiderNever) {
  const auto atlas = NewAtlas(64, 64);
  const auto exact = Solid(64, 10);
  EXPECT_TRUE(atlas->ImageToAtlas(*exact)->Valid);
  EXPECT_EQ(PlaceOf(*exact).x, 0);
  const auto wider = Solid(65, 10);
  const auto region = atlas->ImageToAtlas(*wider);
  EXPECT_FALSE(region->Valid);
  EXPECT_TRUE(wider->IsLoaded()) << "a failed image keeps its own texture";
}

// A freed 32 x 32 place is preferred over open skyline when at most 2 pixels are left over on each
// side. Sizes 32, 31 and 30 go to (0, 0) and use the space up. Size 29 would leave 3, so it goes
// to the skyline and the space stays listed.
TEST_F(ImageAtlasPacking, FreedSpacesAreTakenAtOnceOnlyWhenTheyFitAlmostExactly) {
  struct Case {
    int32_t size;
    bool intoSpace;
  };
  for (const Case c : {Case{32, true}, Case{31, true}, Case{30, true}, Case{29, false}}) {
    const auto atlas = NewAtlas(256, 256);
    const auto freed = Solid(32, 32);
    // Removing an image does not lower the skyline over its place; otherwise the 29 x 29 image
    // could land on (0, 0) as well.
    const auto neighbour = Solid(40, 40);
    atlas->ImageToAtlas(*freed);
    atlas->ImageToAtlas(*neighbour);
    atlas->RemoveAtlas(*freed);
    ASSERT_EQ(atlas->GetSpaces().size(), 1u);
    const auto& space = *atlas->GetSpaces()[0];
    EXPECT_EQ(space.X, 0);
    EXPECT_EQ(space.Width, 32);
    EXPECT_EQ(space.Height, 32);
    // Removal also resets the image: its atlas id returns to -1 and it lets go of its region, so
    // it no longer refers to a place that another image may take.
    EXPECT_EQ(freed->ImageAtlasId(), -1);
    EXPECT_EQ(freed->GetAtlasRegion(), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(atlas->GetImage()->GetARGBPixel(5, 5)), 0u) << "cleared";
    const auto next = Solid(c.size, c.size);
    ASSERT_TRUE(atlas->ImageToAtlas(*next)->Valid);
    const bool atSpace = PlaceOf(*next).x == 0 && PlaceOf(*next).y == 0;
    EXPECT_EQ(atSpace, c.intoSpace) << c.size;
    EXPECT_EQ(atlas->GetSpaces().empty(), c.intoSpace) << c.size;
  }
}

// The widths 20 + 1 margin + 43 fill all 64 columns at full height, so the skyline has no room
// left. Only then is a badly fitting space accepted: the 10 x 10 image takes the 20 x 32 one.
TEST_F(ImageAtlasPacking, AFullSkylineFallsBackToTheBestFreedSpace) {
  const auto atlas = NewAtlas(64, 32);
  const auto left = Solid(20, 32);
  const auto right = Solid(43, 32);
  atlas->ImageToAtlas(*left);
  atlas->ImageToAtlas(*right);
  atlas->RemoveAtlas(*left);
  const auto small = Solid(10, 10);
  ASSERT_TRUE(atlas->ImageToAtlas(*small)->Valid) << "waste 10 x 22 x 1001, yet the only room";
  EXPECT_EQ(PlaceOf(*small).x, 0);
  EXPECT_TRUE(atlas->GetSpaces().empty()) << "the rest of a larger space is not kept";
}

TEST_F(ImageAtlasPacking, HintsPlaceImagesOrKeepThemOut) {
  const auto atlas = NewAtlas(128, 128);
  const auto placed = Solid(10, 10);
  placed->SetName(u"a.png");
  const auto outside = Solid(12, 12);
  outside->SetName(u"b.png");
  // A hint is text in lines: the number of skyline points, the points as x,y, the number of
  // regions, then for each region its name, x, y, width, height and alpha type. A position of
  // -1,-1 means the image is to stay out of the atlas.
  atlas->SetHint(u"2\n0,0\n1,0\n2\na.png,40,30,10,10,1\nb.png,-1,-1,12,12,0");
  EXPECT_EQ(atlas->GetHintRegions().size(), 2u);
  EXPECT_EQ(atlas->GetHeightMap()[1].X, 1);
  const auto hinted = atlas->ImageToAtlas(*placed);
  EXPECT_TRUE(hinted->Valid);
  EXPECT_TRUE(hinted->Hint);
  EXPECT_EQ(PlaceOf(*placed).x, 40);
  EXPECT_EQ(PlaceOf(*placed).y, 30);
  const auto kept = atlas->ImageToAtlas(*outside);
  EXPECT_FALSE(kept->Valid);
  // Hint tells a region that the hint decided from one that merely found no room; both can have
  // Valid false.
  EXPECT_TRUE(kept->Hint);
  EXPECT_TRUE(outside->IsLoaded());
  // The hinted place is an obstacle for the skyline.
  const auto free = Solid(50, 50);
  ASSERT_TRUE(atlas->ImageToAtlas(*free)->Valid);
  const Place p = PlaceOf(*free);
  // The rectangle is the hinted place at 40,30 of 10 x 10 grown by one pixel on each side: 40 - 1
  // = 39, 30 - 1 = 29 and 10 + 2 = 12. The skyline image must keep clear of the margin too.
  EXPECT_FALSE(ImageAtlas::CheckHitRect(p.x, p.y, 50, 50, 39, 29, 12, 12));
}

// Compaction lays all regions out anew and clears the changed flag, so a second call without new
// work has nothing to do. Positions move: the 20 wide image goes from x = 11 to 0 and the 10 wide
// one from 0 to 20 + 1 = 21. A position read before the call is stale after it.
TEST_F(ImageAtlasPacking, CompactionRepacksLargestFirstOnlyAfterAChange) {
  const auto atlas = NewAtlas(64, 64);
  EXPECT_FALSE(atlas->IsChanged());
  atlas->Compaction();  // nothing changed: nothing happens
  EXPECT_TRUE(atlas->GetRegions().empty());
  const auto small = Solid(10, 10, 0xFF0000FFu);
  const auto tall = Solid(20, 40, 0xFF00FF00u);
  atlas->ImageToAtlas(*small);
  atlas->ImageToAtlas(*tall);
  EXPECT_EQ(PlaceOf(*tall).x, 11);
  atlas->Compaction();
  EXPECT_FALSE(atlas->IsChanged());
  EXPECT_EQ(PlaceOf(*tall).x, 0) << "the taller image goes first";
  EXPECT_EQ(PlaceOf(*small).x, 21);
  // Pixels are read through the image with its own coordinates, which shows that the region and
  // the copied pixels moved together.
  EXPECT_EQ(static_cast<uint32_t>(small->GetARGBPixel(9, 9)), 0xFF0000FFu);
  EXPECT_EQ(static_cast<uint32_t>(tall->GetARGBPixel(19, 39)), 0xFF00FF00u);
  // A hint resets the layout and detaches the regions.
  small->SetName(u"s");
  atlas->SetHint(u"0\n1\ns,2,2,10,10,0");
  EXPECT_TRUE(atlas->GetRegions().empty());
  EXPECT_EQ(small->GetAtlasRegion(), nullptr);
}

// The image gets back a texture in its own format and filter, although the atlas was made with the
// defaults. The place it leaves is recorded as a free space, just as after a removal.
TEST_F(ImageAtlasPacking, AtlasToImageGivesTheTextureBack) {
  const auto atlas = NewAtlas(64, 64);
  const auto image = Solid(8, 8, 0xFF123456u);
  atlas->ImageToAtlas(*image);
  ASSERT_FALSE(image->IsLoaded());
  atlas->AtlasToImage(*image);
  ASSERT_TRUE(image->IsLoaded());
  EXPECT_EQ(image->GetTexture2D()->GetFormat(), engine::TextureFormat::ARGB32);
  EXPECT_EQ(image->GetTexture2D()->GetFilterMode(), engine::FilterMode::Point);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(7, 7)), 0xFF123456u);
  EXPECT_TRUE(atlas->GetRegions().empty());
  EXPECT_EQ(atlas->GetSpaces().size(), 1u);
}

// Height decides first, so 3 x 9 comes before 12 x 5; width breaks the tie between 12 x 5 and 10 x
// 5. A null entry and an image with atlas id -1 both get the key 0 and keep their order at the
// end.
TEST_F(ImageAtlasPacking, SortingPutsTallerThenWiderImagesFirst) {
  Array<std::shared_ptr<Image>> images(5);
  images[0] = Solid(10, 5);
  images[1] = Solid(3, 9);
  images[2] = nullptr;
  images[3] = Solid(12, 5);
  images[4] = Solid(50, 50, 0xFF000000u, -1);  // no atlas id: last
  // The sort gets a clone, so `images` keeps its order and its indexes still name the expected
  // entries.
  const auto sorted = ImageAtlas::SortForAtlas(images.Clone());
  EXPECT_EQ(sorted[0], images[1]);
  EXPECT_EQ(sorted[1], images[3]);
  EXPECT_EQ(sorted[2], images[0]);
  EXPECT_EQ(sorted[3], images[2]) << "stable among the keys of 0";
  EXPECT_EQ(sorted[4], images[4]);
}

// Maps a pixel rectangle to grid cells with inclusive bounds. The left side includes the margin
// pixel: (32 - 1) / 32 = 0. The far sides round up: an end at pixel 63 gives column 2 and one at
// 10 gives row 1. The 128 x 64 atlas has 4 x 2 cells, so an end at 128 would give column 4 and is
// lowered to 3, and an end at 64 would give row 2 and is lowered to 1.
TEST_F(ImageAtlasPacking, TheGridCoversTheMargin) {
  const auto atlas = NewAtlas(128, 64);
  const Rectangle r = atlas->GetBspRect(32, 0, 31, 10);
  EXPECT_EQ(r.left, 0) << "x - 1 reaches the cell before";
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 2);
  EXPECT_EQ(r.bottom, 1);
  const Rectangle edge = atlas->GetBspRect(100, 40, 28, 24);
  EXPECT_EQ(edge.right, 3) << "lowered to the last column";
  EXPECT_EQ(edge.bottom, 1);
  // Rectangles that share a pixel hit each other, those that only touch do not: a 10 wide one
  // covers x = 0 to 9, so a neighbour at x = 10 is clear.
  EXPECT_TRUE(ImageAtlas::CheckHitRect(0, 0, 10, 10, 9, 9, 5, 5));
  EXPECT_FALSE(ImageAtlas::CheckHitRect(0, 0, 10, 10, 10, 0, 5, 5));
}

// ---- the manager ----

TEST_F(ImageAtlasBatches, ABatchOverflowsIntoTheNextAtlasOnlyWithinMax) {
  // A 30 x 30 image takes 31 pixels with its margin, so a 64 x 64 atlas holds two by two, which is
  // 4, and the fifth is left over. With max 1 it keeps its own texture; with max 2 it goes to the
  // atlas at index 3 + 1 = 4.
  for (const int32_t max : {1, 2}) {
    // The manager is a singleton, so without the reset the second round would find the atlases of
    // the first. The reference is fetched again after the reset.
    ImageAtlasManager::ResetForTest();
    auto& manager = *ImageAtlasManager::GetInstance();
    Array<std::shared_ptr<Image>> images(5);
    for (int32_t i = 0; i < 5; ++i) images[i] = Solid(30, 30, 0xFF000000u | static_cast<uint32_t>(i));
    manager.ImageToAtlas(3, max, 64, images, String());
    EXPECT_FALSE(manager.LockApply());
    int32_t inFirst = 0, inSecond = 0, own = 0;
    for (const auto& image : images) {
      const auto& region = image->GetAtlasRegion();
      if (region && region->Valid && region->Atlas == manager.GetAtlas(3).get()) ++inFirst;
      // The test of `max` has to come before GetAtlas(4): with max 1 the list ends at index 3, and
      // an index past the end throws.
      if (region && region->Valid && max == 2 && region->Atlas == manager.GetAtlas(4).get()) ++inSecond;
      if (image->IsLoaded()) ++own;
    }
    EXPECT_EQ(inFirst, 4) << max;
    EXPECT_EQ(inSecond, max == 2 ? 1 : 0) << max;
    EXPECT_EQ(own, max == 2 ? 0 : 1) << max;
    if (max == 2) {
      EXPECT_EQ(manager.GetAtlas(4)->GetWidth(), 64) << "made at the batch size";
    } else {
      EXPECT_EQ(manager.GetAtlasCount(), 4);
    }
    EXPECT_FALSE(manager.GetAtlas(3)->IsReservedApply());
  }
}

// CheckAtlas fills one slot and grows the list up to it, so index 1 gives a count of 2 with slot 0
// null. A size of -1 accepts whatever atlas is there, or makes one of 512. A size that matches
// keeps the atlas, while 128 against 512 replaces it. GetAtlas gives null for an empty slot but
// throws for an index past the end.
TEST_F(ImageAtlasBatches, CheckAtlasKeepsOrMakesAtlases) {
  auto& manager = *ImageAtlasManager::GetInstance();
  manager.CheckAtlas(1, -1);
  EXPECT_EQ(manager.GetAtlasCount(), 2);
  EXPECT_EQ(manager.GetAtlas(0), nullptr);
  const auto made = manager.GetAtlas(1);
  EXPECT_EQ(made->GetWidth(), 512);
  manager.CheckAtlas(1, -1);
  EXPECT_EQ(manager.GetAtlas(1), made);
  manager.CheckAtlas(1, 512);
  EXPECT_EQ(manager.GetAtlas(1), made);
  manager.CheckAtlas(1, 128);
  EXPECT_EQ(manager.GetAtlas(1)->GetWidth(), 128);
  EXPECT_THROW(manager.GetAtlas(2), sys::ArgumentOutOfRangeException);
}

// Setting an id of 0 or more moves the pixels into that atlas, and -1 brings them back into a
// texture of the image's own. A failed move leaves the image as it was, with its texture still
// loaded.
TEST_F(ImageAtlasBatches, AtlasIdsMoveImagesInAndOut) {
  auto& manager = *ImageAtlasManager::GetInstance();
  const auto image = Solid(16, 16, 0xFF0F0F0Fu, -1);
  EXPECT_EQ(image->SetImageAtlasId(0), Image::Result::Success);
  EXPECT_EQ(manager.GetAtlas(0)->GetWidth(), 512) << "a missing atlas is made at 512 x 512";
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_EQ(image->SetImageAtlasId(-1), Image::Result::Success);
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(15, 15)), 0xFF0F0F0Fu);
  EXPECT_EQ(image->ImageAtlasId(), -1);
  Image empty;
  EXPECT_EQ(empty.SetImageAtlasId(0), Image::Result::Failure) << "no texture";
  manager.SetEnable(false);
  EXPECT_EQ(image->SetImageAtlasId(0), Image::Result::Failure);
  EXPECT_TRUE(image->IsLoaded());
  // Enabling again is needed before the next step; while the manager is disabled the image would
  // not enter the atlas, and the replacement below would have nothing to hand back.
  manager.SetEnable(true);
  // Replacing an atlas gives its images their own textures back.
  image->SetImageAtlasId(0);
  manager.CreateImageAtlas(0, 64, 64, Image::Format::Default, Image::Filter::Default);
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_EQ(image->GetAtlasRegion(), nullptr);
}

// Dispose and destruction both free the place at once here, since the image ends on the same
// thread that works with the atlas.
TEST_F(ImageAtlasBatches, DisposingAnImageFreesItsPlace) {
  const auto image = Solid(16, 16);
  image->SetImageAtlasId(0);
  const auto atlas = ImageAtlasManager::GetInstance()->GetAtlas(0);
  image->Dispose();
  EXPECT_TRUE(atlas->GetRegions().empty());
  EXPECT_EQ(atlas->GetSpaces().size(), 1u);
  {
    const auto gone = Solid(8, 8);
    gone->SetImageAtlasId(0);
    EXPECT_EQ(atlas->GetRegions().size(), 1u);
  }
  EXPECT_TRUE(atlas->GetRegions().empty()) << "a destroyed image leaves its atlas";
}

// The hint text must survive a round trip. A 32 wide atlas writes 32 skyline points. The 40 wide
// image cannot fit and is written at -1,-1, so a reader keeps it out again. The unnamed image is
// left out, because a hint finds images by name, which makes the region count 2 and not 3.
TEST_F(ImageAtlasBatches, HintsAreWrittenAndReadBack) {
  auto& manager = *ImageAtlasManager::GetInstance();
  manager.CreateImageAtlas(0, 32, 32, Image::Format::Default, Image::Filter::Default);
  const auto atlas = manager.GetAtlas(0);
  const auto placed = Solid(4, 3);
  placed->SetName(u"menu/btn.png");
  const auto over = Solid(40, 2);
  over->SetName(u"big.png");
  const auto unnamed = Solid(2, 2);
  manager.ImageToAtlas(0, *placed);
  manager.ImageToAtlas(0, *over);
  manager.ImageToAtlas(0, *unnamed);
  const String hint = atlas->GetHint();
  EXPECT_TRUE(hint.StartsWith(u"32\n"));
  EXPECT_TRUE(hint.EndsWith(u"\n2\nmenu/btn.png,0,0,4,3,0\nbig.png,-1,-1,40,2,0")) << hint.ToUtf8();
  // Read back: the places are hinted, the exclusion drops btn.
  atlas->SetHint(hint, StringArray());
  EXPECT_EQ(atlas->GetHintRegions().size(), 2u);
  // An exclusion matches part of a name: "btn" drops "menu/btn.png".
  atlas->SetHint(hint, StringArray::From(std::vector<String>{u"btn"}));
  EXPECT_EQ(atlas->GetHintRegions().size(), 1u);
  // Hints are keyed by name, width and height, so an image whose size has changed does not match
  // its old hint.
  EXPECT_EQ(atlas->GetHintRegions().count(u"big.png,40,2"), 1u);
  // No skyline points: the region count is on line 2.
  atlas->SetHint(u"0\n1\nx.png,1,2,3,4");
  ASSERT_EQ(atlas->GetHintRegions().size(), 1u);
  // The line has no sixth field, and the alpha type then reads as -1.
  EXPECT_EQ(atlas->GetHintRegions().begin()->second->AlphaType, -1);
  // A malformed hint is forgotten.
  atlas->SetHint(u"2\n0,0");
  // The header promises two points but the text ends after one. The hint is dropped whole, with no
  // regions kept and nothing thrown; a field that is not a number, as in the next case, has the
  // same result.
  EXPECT_TRUE(atlas->GetHintRegions().empty());
  atlas->SetHint(u"1\n0,zero\n0");
  EXPECT_TRUE(atlas->GetHintRegions().empty());
}

// A ready sheet becomes atlas 2 and takes its size from the texture, 64 x 32. An image is then
// served by name and size: the given data has to be 10 x 8 to match the hint.
TEST_F(ImageAtlasBatches, PreBuiltAtlasesServeHintedImages) {
  auto& manager = *ImageAtlasManager::GetInstance();
  const auto sheet = Image::Load(PngOf(64, 32, [](int32_t x, int32_t) { return x < 10 ? 0xFF102030u : 0xFF405060u; }),
                                 Image::Format::ARGB32, Image::Filter::Point);
  manager.LoadImageAtlas(2, sheet, u"0\n2\nicons/a.png,0,0,10,8,1\nb.png,-1,-1,5,5,0", StringArray());
  ASSERT_TRUE(manager.IsLoadAtlas());
  EXPECT_FALSE(manager.IsAtlasLoading());
  const auto atlas = manager.GetAtlas(2);
  EXPECT_EQ(atlas->GetType(), ImageAtlas::Types::Load);
  EXPECT_EQ(atlas->GetWidth(), 64);
  EXPECT_EQ(sheet->GetName(), String(u"ImageAtlas2"));
  const auto served = manager.LoadImageFromAtlas(u"icons/a.png", Gradient(10, 8));
  ASSERT_NE(served, nullptr);
  EXPECT_EQ(served->GetName(), String(u"icons/a.png"));
  EXPECT_EQ(served->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
  EXPECT_EQ(served->ImageAtlasId(), 2);
  EXPECT_EQ(served->GetWidth(), 10);
  // The colour is that of the sheet's first 10 columns and not of the gradient passed in, so the
  // pixels really come from the atlas.
  EXPECT_EQ(static_cast<uint32_t>(served->GetARGBPixel(9, 7)), 0xFF102030u);
  EXPECT_EQ(manager.LoadImageFromAtlas(u"icons/a.png", Gradient(10, 9)), nullptr) << "another size";
  EXPECT_EQ(manager.LoadImageFromAtlas(u"b.png", Gradient(5, 5)), nullptr) << "hinted outside";
  served->Release();
  EXPECT_NE(sheet->GetTexture2D(), nullptr) << "the shared texture survives";
}

}  // namespace
}  // namespace orvel

namespace orvel {
namespace {

using namespace graphicstest;

// An atlas member whose last holder lets go on a worker: the atlas and its
// texture are edited on the UI thread only, when it serves its queue or
// starts atlas work.
using ImageAtlasThreads = ImageStateTest;

// Reads the atlas texture itself, so a place can still be checked after its image has been
// destroyed.
uint32_t AtlasPixel(const ImageAtlas& atlas, Place at) {
  return static_cast<uint32_t>(atlas.GetImage()->GetARGBPixel(at.x, at.y));
}

// The worker destroys 24 members while the UI thread places new images in the same atlas. Until
// the queue is served, the regions, spaces and pixels of the ended members must stay as they were;
// placing an image does not take them out either. Serving the queue then frees all 24 places and
// leaves the newly packed images untouched.
TEST_F(ImageAtlasThreads, MembersDroppedOnAWorkerWhileTheUiThreadPacksLeaveOnTheUiThread) {
  testsupport::TestApplication app;  // the test's thread is the UI thread
  const auto atlas = NewAtlas(512, 512);
  std::vector<std::shared_ptr<Image>> members;
  std::vector<Place> places;
  for (int32_t i = 0; i < 24; ++i) {
    members.push_back(Solid(16, 16, 0xFFFF0000u));
    ASSERT_TRUE(atlas->ImageToAtlas(*members.back())->Valid);
    places.push_back(PlaceOf(*members.back()));
  }
  // The weak pointers and the count are taken before the vector is moved into the worker;
  // afterwards `members` no longer holds the images.
  std::vector<std::weak_ptr<Image>> weak(members.begin(), members.end());
  std::atomic<int32_t> left{static_cast<int32_t>(members.size())};
  std::thread worker([&left, images = std::move(members)]() mutable {
    for (auto& image : images) {
      image.reset();
      left.fetch_sub(1);
    }
  });
  // The UI thread packs while the worker lets go.
  std::vector<std::shared_ptr<Image>> packed;
  // Packs for as long as the worker is busy so that the two overlap, with at least 4 images in
  // case the worker finishes first. The cap of 400 bounds the loop and what has to fit: with
  // margins, 8 x 8 images go 56 to a row of 512, so 400 need 8 rows.
  while ((left.load() > 0 || packed.size() < 4) && packed.size() < 400) {
    packed.push_back(Solid(8, 8, 0xFF00FF00u));
    ASSERT_TRUE(atlas->ImageToAtlas(*packed.back())->Valid);
  }
  worker.join();
  for (const auto& w : weak) ASSERT_TRUE(w.expired());

  // Nothing of the atlas moved on the worker.
  EXPECT_EQ(atlas->GetRegions().size(), places.size() + packed.size());
  EXPECT_TRUE(atlas->GetSpaces().empty());
  for (const Place& at : places) EXPECT_EQ(AtlasPixel(*atlas, at), 0xFFFF0000u);

  // Only a lower bound, since the test does not fix how many queued tasks the 24 removals are
  // spread over.
  EXPECT_GE(app.ExecuteUIMethods(), 1);
  EXPECT_EQ(atlas->GetRegions().size(), packed.size());
  EXPECT_EQ(atlas->GetSpaces().size(), places.size());
  for (const Place& at : places) EXPECT_EQ(AtlasPixel(*atlas, at), 0u) << "cleared where a member was";
  for (const auto& image : packed) {
    ASSERT_TRUE(image->HasValidAtlasRegion());
    EXPECT_EQ(AtlasPixel(*atlas, PlaceOf(*image)), 0xFF00FF00u);
  }
}

TEST_F(ImageAtlasThreads, AtlasWorkTakesOutAMemberThatEndedBeforeItsRemovalRuns) {
  testsupport::TestApplication app;
  const auto atlas = NewAtlas(128, 128);
  auto member = Solid(16, 16, 0xFFFF0000u);
  member->SetName(u"gone.png");
  const auto kept = Solid(16, 16, 0xFF0000FFu);
  kept->SetName(u"kept.png");
  ASSERT_TRUE(atlas->ImageToAtlas(*member)->Valid);
  ASSERT_TRUE(atlas->ImageToAtlas(*kept)->Valid);
  // Joining at once ends the member before the next line runs, while its removal still waits in
  // the queue.
  std::thread([image = std::move(member)]() mutable { image.reset(); }).join();
  // The hint reads the members' names: the ended one is left out unread
  // (the sanitizer sees a read of it).
  const String hint = atlas->GetHint();
  EXPECT_FALSE(hint.Contains(u"gone.png"));
  EXPECT_TRUE(hint.Contains(u"kept.png"));
  EXPECT_EQ(atlas->GetRegions().size(), 1u);
  EXPECT_EQ(atlas->GetSpaces().size(), 1u);
  // The handed-over removal finds nothing left to do.
  app.ExecuteUIMethods();
  // The counts are the same as before the queue ran: a removal already applied by atlas work must
  // not free the place twice.
  EXPECT_EQ(atlas->GetRegions().size(), 1u);
  EXPECT_EQ(atlas->GetSpaces().size(), 1u);
  EXPECT_EQ(kept->GetAtlasRegion()->Atlas, atlas.get());
}

// Covers both orders of shutdown: the application ending before the atlas, and the atlas before
// the application. A waiting removal must neither get lost in the first case nor touch a destroyed
// atlas in the second.
TEST_F(ImageAtlasThreads, RemovalsQueuedAtShutdownAreKeptForTheirAtlasAndDroppedWithIt) {
  const auto dropOnWorker = [](std::shared_ptr<Image> image) {
    std::thread([held = std::move(image)]() mutable { held.reset(); }).join();
  };
  {
    // The application goes with its queue unserved; the atlas's next work
    // applies the removal.
    auto app = std::make_unique<testsupport::TestApplication>();
    const auto atlas = NewAtlas(64, 64);
    auto member = Solid(8, 8);
    ASSERT_TRUE(atlas->ImageToAtlas(*member)->Valid);
    const Place at = PlaceOf(*member);
    dropOnWorker(std::move(member));
    // The member has ended but its region is still there, which proves that the removal is waiting
    // when the application goes.
    EXPECT_EQ(atlas->GetRegions().size(), 1u);
    app.reset();
    atlas->Compaction();
    EXPECT_TRUE(atlas->GetRegions().empty());
    EXPECT_EQ(AtlasPixel(*atlas, at), 0u);
  }
  {
    // An atlas that goes first applies what is queued for it, and the
    // queued task then finds nothing.
    testsupport::TestApplication app;
    auto atlas = NewAtlas(64, 64);
    std::weak_ptr<ImageAtlas> weak = atlas;
    auto member = Solid(8, 8);
    ASSERT_TRUE(atlas->ImageToAtlas(*member)->Valid);
    // This copy of the pointer keeps the region alive after both the image and the atlas are gone,
    // so its back pointers can be checked for null.
    const auto region = member->GetAtlasRegion();
    dropOnWorker(std::move(member));
    EXPECT_EQ(region->Atlas, atlas.get());
    atlas.reset();
    // The queued task must not own the atlas; if it did, the atlas would live on until the queue
    // is served.
    ASSERT_TRUE(weak.expired());
    EXPECT_EQ(region->Atlas, nullptr);
    EXPECT_EQ(region->Image, nullptr);
    EXPECT_EQ(app.ExecuteUIMethods(), 1);
  }
}

using ImageAtlasDump = ImageStateTest;

std::string FileText(const std::filesystem::path& path) {
  const auto bytes = testsupport::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// SavePng empties the dump folder and writes the files of each atlas that has regions: the full
// picture, a trimmed one and text lists. The name a.png is placed twice at 20 x 10 and appears
// once in the list of repeated names, while b.png is not in it.
TEST_F(ImageAtlasDump, TheDumpWritesEachAtlasWithRegionsAndItsNamesMetTwice) {
  testsupport::TempFolder temp;
  testsupport::TestApplication app;
  IApplication::SetDataPath(String::FromUtf8(temp.Path().string()));
  const auto stale = temp.Path() / "files" / "atlas" / "old.txt";
  std::filesystem::create_directories(stale.parent_path());
  testsupport::WriteFileBytes(stale, testsupport::VectorOf("old"));

  auto& manager = *ImageAtlasManager::GetInstance();
  manager.CreateImageAtlas(0, 256, 256, Image::Format::Default, Image::Filter::Default);
  manager.CreateImageAtlas(1, 256, 256, Image::Format::Default, Image::Filter::Default);  // stays empty
  std::vector<std::shared_ptr<Image>> images;
  for (const char16_t* name : {u"a.png", u"a.png", u"b.png"}) {
    images.push_back(Solid(20, 10));
    images.back()->SetName(name);
    ASSERT_EQ(manager.ImageToAtlas(0, *images.back()), Image::Result::Success) << String(name).ToUtf8();
  }
  manager.SavePng();

  const auto folder = temp.Path() / "files" / "atlas";
  EXPECT_FALSE(std::filesystem::exists(stale)) << "the folder is made afresh";
  const std::string name = manager.GetAtlas(0)->GetImage()->GetName().ToUtf8();
  EXPECT_EQ(engine::ReadPng((folder / (name + "_check.png")).string()).Width(), 256);
  EXPECT_LT(engine::ReadPng((folder / (name + ".png")).string()).Width(), 256) << "trimmed to the placed regions";
  EXPECT_TRUE(std::filesystem::exists(folder / (name + ".txt")));
  EXPECT_EQ(FileText(folder / (name + "_重複.txt")), "a.png (20x10)\n");
  EXPECT_FALSE(std::filesystem::exists(folder / (name + "_over.txt"))) << "every region is placed";
  const std::string empty = manager.GetAtlas(1)->GetImage()->GetName().ToUtf8();
  EXPECT_FALSE(std::filesystem::exists(folder / (empty + ".png"))) << "an atlas without regions is skipped";
  // The data path is static state that outlives this test, so it must not go on naming the
  // temporary folder, which is removed with `temp`.
  IApplication::SetDataPath(String());
}

}  // namespace
}  // namespace orvel

namespace orvel {
namespace {

using namespace graphicstest;

// An atlas made before any other image lives in a singleton made before the
// image lists; leaving the process destroys the atlas's image after the
// point where the lists' own statics would go. The child is a fresh process,
// so the singleton really comes first.
TEST(ImageAtlasAtExit, AnAtlasMadeFirstLeavesTheProcessCleanly) {
  // The threadsafe style runs the child by starting the test program anew, so its statics are
  // built from scratch. std::exit then runs their destructors, and a crash in one of them would
  // change the exit status that is checked here.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ImageAtlasManager::GetInstance()->CreateImageAtlas(0, 64, 64, Image::Format::ARGB32, Image::Filter::Default);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvel
