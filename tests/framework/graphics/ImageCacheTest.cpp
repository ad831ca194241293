/*
 * Checks the list of images that can be loaded again and the rules by which they lose their
 * textures. An image is listed when it is used or created, and its age is the current frame
 * counter minus the frame of its last use. Repaints unload images whose age exceeds the allowed
 * number of frames, while limits on count and pixels are applied when a further image is loaded.
 * An unloaded image keeps its source and comes back at the next use; one without a source is
 * disposed instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Config.h"
#include "framework/graphics/Image.h"
#include "tests/framework/graphics/ImageFixture.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

using namespace graphicstest;

using ImageCache = ImageStateTest;

// Keeps the encoded data as its source and decodes nothing until Use, so tests decide in which
// frame it loads. The seed varies the picture.
std::shared_ptr<Image> Source(int32_t width, int32_t height, uint32_t seed = 7) {
  return std::make_shared<Image>(Gradient(width, height, seed), Image::Format::Default, Image::Filter::Default);
}

// Runs the repaints of frames from .. to (each one counted, then expired).
void Repaints(int32_t from, int32_t to) {
  // The counter is set before the pass because ages are measured against it. Both ends are
  // included, and from == to runs a single repaint.
  for (int32_t f = from; f <= to; ++f) {
    Config::checkCount_ = f;
    Image::UnuseExpirationImages();
  }
}

TEST_F(ImageCache, AnImageDrawnInFrame100ExpiresAfterTheRepaintOf121) {
  Image::SetSourceImageValidateFrames(20);
  const auto image = Source(4, 4);
  Frame(90);
  image->Use();
  ASSERT_TRUE(image->IsLoaded());
  EXPECT_TRUE(ImageTestPeer::Listed(*image));
  Frame(100);
  // This restarts the age. Counted from the load in frame 90, the image would already go at 111;
  // from 100 it has an age of 20 at 120, which is allowed, and 21 at 121, which is not.
  image->MarkUsed();
  EXPECT_EQ(image->GetCheckCount(), 100);
  Repaints(101, 120);
  EXPECT_TRUE(image->IsLoaded()) << "20 frames without use are allowed";
  Repaints(121, 121);
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_FALSE(ImageTestPeer::Listed(*image));
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 0);
  EXPECT_EQ(image->GetWidth(), 4) << "an unloaded image keeps its size";
  // Drawing loads it again.
  image->CheckUse();
  EXPECT_TRUE(image->IsLoaded());
}

// All cases are last used in frame 100. With -1 the global 20 applies and 120 is the last good
// frame, with 40 it is 140, and with 0 the image does not expire at all, shown up to frame 301.
TEST_F(ImageCache, OwnExpiryOverridesTheGlobalOneAndOnlyMinusOneMeansGlobal) {
  Image::SetSourceImageValidateFrames(20);
  struct Case {
    int32_t local;
    int32_t lastLoadedFrame;  // the last repaint after which it is still loaded
    bool expiresAfter;
  };
  const Case cases[] = {{-1, 120, true}, {40, 140, true}, {0, 300, false}};
  for (const Case& c : cases) {
    const auto image = Source(2, 2);
    Frame(100);
    image->Use();
    image->SetExpiration(true, c.local);
    EXPECT_EQ(ImageTestPeer::LocalFrames(*image), c.local);
    Repaints(101, c.lastLoadedFrame);
    EXPECT_TRUE(image->IsLoaded()) << c.local;
    Repaints(c.lastLoadedFrame + 1, c.lastLoadedFrame + 1);
    EXPECT_EQ(!image->IsLoaded(), c.expiresAfter) << c.local;
    image->Dispose();
  }
}

TEST_F(ImageCache, CreatedImagesAreLockedUntilSetExpirationAndThenDisposed) {
  Image::SetSourceImageValidateFrames(5);
  Frame(10);
  const auto made = Image::CreateImage(3, 3, Image::Format::Default, Image::Filter::Default);
  EXPECT_TRUE(ImageTestPeer::Listed(*made));
  EXPECT_FALSE(made->IsExpiration());
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 9);
  Repaints(11, 100);
  EXPECT_TRUE(made->IsLoaded());
  made->SetExpiration(true, -1);
  EXPECT_TRUE(made->IsExpiration());
  // The repaints left the counter at 100, so the age starts there: with 5 frames allowed, the
  // image is still loaded at 105 and goes at 106.
  made->MarkUsed();
  Repaints(101, 105);
  EXPECT_TRUE(made->IsLoaded());
  Repaints(106, 106);
  EXPECT_TRUE(made->IsDisposed()) << "a created image cannot be reloaded, so it is disposed";
  EXPECT_EQ(ImageTestPeer::SourceCount(), 0);
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 0);
}

TEST_F(ImageCache, AnImageWithoutSourceUnderForcedExpiryIsDisposed) {
  Image::SetSourceImageValidateFrames(3);
  auto tex = std::make_shared<engine::Texture2D>(2, 2);
  const auto wrapped = std::make_shared<Image>(tex);
  EXPECT_FALSE(ImageTestPeer::Listed(*wrapped)) << "a wrapped texture is outside the cache";
  Frame(1);
  wrapped->SetExpiration(true, -1);
  // Forced expiry is what puts the wrapped image on the list; turning it off takes it out again,
  // as `kept` shows below.
  EXPECT_TRUE(ImageTestPeer::Listed(*wrapped));
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 0) << "its pixels are not counted";
  Repaints(2, 5);
  EXPECT_TRUE(wrapped->IsDisposed());
  // Taken out again before it expires, it stays.
  const auto kept = std::make_shared<Image>(std::make_shared<engine::Texture2D>(2, 2));
  kept->SetExpiration(true, -1);
  kept->SetExpiration(false, -1);
  EXPECT_FALSE(ImageTestPeer::Listed(*kept));
  Repaints(6, 50);
  EXPECT_FALSE(kept->IsDisposed());
}

// The score grows with age, and size lowers it. In the last case the ages at frame 10 are 6, 5 and
// 1. The 512 x 512 image counts as about 6 - 2.6 = 3.4, which is less than 5, so image 1 goes
// although image 0 is older.
TEST_F(ImageCache, TheCountLimitUnloadsTheImageWithTheGreatestScore) {
  struct Case {
    const char* name;
    int32_t sizes[3];
    int32_t frames[3];
    int32_t unloaded;
  };
  const Case cases[] = {
      {"the oldest goes", {10, 10, 10}, {5, 3, 8}, 1},
      {"same frame: the smaller goes", {40, 10, 40}, {5, 5, 5}, 1},
      {"a full tie: the earlier goes", {10, 10, 10}, {5, 5, 5}, 0},
      // 512 x 512 counts about 2.6 frames younger: one frame older is not enough.
      {"size outweighs one frame", {512, 8, 8}, {4, 5, 9}, 1},
  };
  for (const Case& c : cases) {
    Image::ResetForTest();
    Image::SetSourceImageMaxCount(3);
    std::vector<std::shared_ptr<Image>> images;
    for (int32_t i = 0; i < 3; ++i) {
      images.push_back(Source(c.sizes[i], c.sizes[i], static_cast<uint32_t>(i)));
      Frame(c.frames[i]);
      images.back()->Use();
    }
    Frame(10);
    const auto fourth = Source(2, 2);
    // Loading the fourth image exceeds the limit of 3 and forces exactly one of the others out.
    fourth->Use();
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(images[static_cast<std::size_t>(i)]->IsLoaded(), i != c.unloaded) << c.name << " image " << i;
    }
    EXPECT_TRUE(fourth->IsLoaded()) << c.name;
    EXPECT_EQ(ImageTestPeer::SourceCount(), 3) << c.name;
  }
}

// 10 x 10 = 100 pixels exceed the limit of 50, yet unloading the only image would leave nothing to
// draw. When the 3 x 3 image joins, the total of 109 is too much, and the older one goes, leaving
// 9.
TEST_F(ImageCache, APixelLimitNeverUnloadsTheOnlyOrTheNewestImage) {
  Image::SetSourceImageMaxPixels(50);
  const auto big = Source(10, 10);
  big->Use();
  EXPECT_TRUE(big->IsLoaded()) << "alone in the list, even over the limit";
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 100);
  const auto next = Source(3, 3);
  next->Use();
  EXPECT_FALSE(big->IsLoaded());
  EXPECT_TRUE(next->IsLoaded());
  EXPECT_EQ(ImageTestPeer::SourcePixels(), 9);
}

TEST_F(ImageCache, UseDoesNothingForLoadedDisposedOrSourcelessImages) {
  const auto image = Source(2, 2);
  image->Use();
  const auto texture = image->GetTexture2D();
  image->Use();
  // An unchanged texture pointer shows that a second Use neither decodes again nor lists the image
  // twice.
  EXPECT_EQ(image->GetTexture2D(), texture);
  EXPECT_EQ(ImageTestPeer::SourceCount(), 1);
  image->Dispose();
  image->Use();
  EXPECT_FALSE(image->IsLoaded());
  Image empty;
  empty.Use();
  EXPECT_FALSE(empty.IsLoaded());
  EXPECT_EQ(ImageTestPeer::SourceCount(), 0);
}

TEST_F(ImageCache, AMissingFileIsLoggedAndDrawsAsNothing) {
  // Turned on so that the messages reach the console capture checked below.
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  Image image(String(u"no/such/picture.png"), Image::Format::Default, Image::Filter::Default);
  image.SetName(u"ship");
  EXPECT_NO_THROW(image.CheckUse());
  EXPECT_FALSE(image.IsLoaded());
  EXPECT_TRUE(console.Contains(u"Image.use() 失敗 [ship] file=no/such/picture.png"));
  // Bytes that do not decode: CheckUse swallows the error and logs it.
  Image broken(ByteArray::From(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2}),
               Image::Format::Default, Image::Filter::Default);
  EXPECT_NO_THROW(broken.CheckUse());
  EXPECT_FALSE(broken.IsLoaded());
  EXPECT_TRUE(console.Contains(u"imageCheckUse"));
}

// The counter starts again near zero after its largest values, so the age of `old` at frame 101 is
// 101 - 2147483646, far below zero. It never passes the 20 allowed frames, and its score is the
// lowest, so the count limit picks `a` with its age of 51.
TEST_F(ImageCache, ImagesUsedBeforeTheCounterWrapsNeitherExpireNorGoFirst) {
  Image::SetSourceImageValidateFrames(20);
  const auto old = Source(2, 2);
  Frame(2147483646);
  old->Use();
  Repaints(0, 100);
  EXPECT_TRUE(old->IsLoaded()) << "a negative age never expires";
  Image::SetSourceImageMaxCount(2);
  const auto a = Source(2, 2, 1);
  Frame(50);
  a->Use();
  Frame(101);
  const auto b = Source(2, 2, 2);
  b->Use();
  EXPECT_TRUE(old->IsLoaded());
  EXPECT_FALSE(a->IsLoaded());
}

TEST_F(ImageCache, TheLimitPassEndsWhenItsChoiceLivesInAnAtlas) {
  Image::SetSourceImageMaxCount(2);
  const auto inAtlas = Source(4, 4, 1);
  // With the id set before the first Use, loading puts the pixels straight into atlas 0. The image
  // is then listed and drawable although IsLoaded is false.
  ImageTestPeer::SetAtlasId(*inAtlas, 0);
  Frame(1);
  inAtlas->Use();
  ASSERT_TRUE(inAtlas->HasValidAtlasRegion()) << "placed at load";
  EXPECT_FALSE(inAtlas->IsLoaded());
  const auto b = Source(4, 4, 2);
  Frame(2);
  b->Use();
  const auto c = Source(4, 4, 3);
  Frame(3);
  // Three images are now listed against a limit of 2, with ages 2, 1 and 0, so the atlas image is
  // the first choice.
  c->Use();
  // The oldest cannot leave (its texture is the atlas's): the next one goes.
  EXPECT_TRUE(ImageTestPeer::Listed(*inAtlas));
  EXPECT_TRUE(inAtlas->HasValidAtlasRegion());
  EXPECT_FALSE(b->IsLoaded());
  EXPECT_TRUE(c->IsLoaded());
}

// The list does not keep images alive, so each one has to take itself out when it is destroyed;
// otherwise the repaints at the end would reach freed memory.
TEST_F(ImageCache, DestroyedImagesLeaveTheList) {
  {
    const auto image = Source(2, 2);
    image->Use();
    EXPECT_EQ(ImageTestPeer::SourceCount(), 1);
  }
  EXPECT_EQ(ImageTestPeer::SourceCount(), 0);
  Image::SetSourceImageValidateFrames(1);
  Repaints(1, 10);  // nothing dangling is visited
}

}  // namespace
}  // namespace orvel
