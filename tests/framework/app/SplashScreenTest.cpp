// The desktop splash: its layout, its fade, its three seconds and how the
// application component runs while it shows.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SplashScreen.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

using Blit = SplashScreen::Blit;

// One layout: the sizes of image, canvas and screen, whether the image counts as a logo, and the
// expected blits in drawing order. A blit is the target x, y, width, height followed by the same
// four for the source.
struct PlaceCase {
  const char* name;
  int32_t imageW, imageH, canvasW, canvasH, screenW, screenH;
  bool logo;
  std::vector<Blit> draws;
};

// A 1920 x 1080 image is a picture and fills the canvas width. On a 1080 x 1920 canvas its height
// is 1080 * 1080 / 1920 = 607, placed at 960 - 303 = 657. Any other size is a logo, half the
// canvas wide: 400 x 200 on 1000 x 800 becomes 500 x 250 at (250, 275).
TEST(SplashScreenTest, PlacesPicturesAndLogos) {
  // Bands stretch the picture's outermost row or column over the free space. They come before the
  // picture, which covers the pixel where they overlap: the upper band is 658 high while the
  // picture starts at 657.
  const PlaceCase cases[] = {
      {"a picture on a portrait canvas: bands above and below, none at the sides", 1920, 1080, 1080, 1920, 1080,
       1920, false,
       {{0, 0, 1080, 658, 0, 0, 1920, 1}, {0, 1263, 1080, 657, 0, 1079, 1920, 1}, {0, 657, 1080, 607, 0, 0, 1920, 1080}}},
      {"a picture filling its canvas exactly has no bands", 1920, 1080, 1920, 1080, 1920, 1080, false,
       {{0, 0, 1920, 1080, 0, 0, 1920, 1080}}},
      {"a half-size canvas centred in a larger screen: bands on all four sides", 1920, 1080, 960, 540, 1000, 600,
       false,
       {{20, 0, 960, 31, 0, 0, 1920, 1},
        {20, 569, 960, 31, 0, 1079, 1920, 1},
        {0, 30, 20, 540, 0, 0, 1, 1080},
        {979, 30, 21, 540, 1919, 0, 1, 1080},
        {20, 30, 960, 540, 0, 0, 1920, 1080}}},
      {"a logo is half the canvas wide, centred", 400, 200, 1000, 800, 1000, 800, true,
       {{250, 275, 500, 250, 0, 0, 400, 200}}},
      {"a logo on a canvas inside a larger screen moves by the margins", 400, 200, 1000, 800, 1200, 1000, true,
       {{350, 375, 500, 250, 0, 0, 400, 200}}},
      {"a picture one pixel off the full size is a logo", 1920, 1081, 960, 540, 960, 540, true,
       {{240, 135, 480, 270, 0, 0, 1920, 1081}}},
      {"an image without width draws nothing high", 0, 10, 100, 100, 100, 100, true, {{25, 50, 50, 0, 0, 0, 0, 10}}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = SplashScreen::Place(c.imageW, c.imageH, c.canvasW, c.canvasH, c.screenW, c.screenH);
    EXPECT_EQ(layout.logo, c.logo);
    // The comparison covers the order of the blits as well as their numbers, since bands drawn
    // last would cover the picture's edge.
    EXPECT_EQ(layout.draws, c.draws);
  }
}

// The alpha rises between 300 and 800 ms, stays at 255 until 2000 ms, and falls to 0 by 2500 ms.
// The last half second shows the background alone.
TEST(SplashScreenTest, LogoFadesInAndOut) {
  struct Case {
    int64_t t;
    int32_t lo, hi;
  };
  // Both ramps are tested at their middle, 250 ms in, with a range of 100 to 155 around half of
  // 255, so that rounding does not matter. The ends of the ramps must be exact.
  const Case cases[] = {{0, 0, 0},       {299, 0, 0},     {300, 0, 0},     {550, 100, 155}, {800, 255, 255},
                        {1999, 255, 255}, {2000, 255, 255}, {2250, 100, 155}, {2500, 0, 0},    {2999, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const int32_t a = SplashScreen::Alpha(c.t);
    EXPECT_GE(a, c.lo);
    EXPECT_LE(a, c.hi);
  }
}

class SplashTimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTest();
    SplashScreen::ResetForTest();
    Orvellib::ResetForTest();
    // These two values differ from the 0 and 60 that the splash sets while it runs, so the tests
    // can tell whether it puts the old ones back.
    engine::Engine::SetVSyncCount(2);
    engine::Engine::SetTargetFrameRate(30);
    SplashScreen::SetOnFinishedMethod([this] { ++finished; });
  }
  void TearDown() override {
    SplashScreen::ResetForTest();
    engine::Engine::ResetForTest();
  }
  std::shared_ptr<sys::VirtualClock> clock = std::make_shared<sys::VirtualClock>(10'000);
  // Declared after `clock`, because members are built in order and this one needs the finished
  // clock.
  sys::ScopedClock scoped{clock};
  int finished = 0;
};

TEST_F(SplashTimingTest, EndsAtTheFirstDrawAfterThreeSecondsAndRestoresTheEngine) {
  const auto splash = SplashScreen::Start();
  EXPECT_EQ(engine::Engine::GetVSyncCount(), 0);
  EXPECT_EQ(engine::Engine::GetTargetFrameRate(), 60);
  clock->Advance(5000);  // the time before the first draw does not count
  struct Step {
    int64_t advance;
    bool disposed;
  };
  // The first step draws without advancing and starts the count. The next draws come at 1000 and
  // 2999 ms, still inside, and the last at exactly 3000 ms, which ends the splash.
  const Step steps[] = {{0, false}, {1000, false}, {1999, false}, {1, true}};
  for (const Step& s : steps) {
    clock->Advance(s.advance);
    splash->Draw();
    EXPECT_EQ(splash->IsDisposed(), s.disposed) << s.advance;
  }
  // The finish callback must have run once, not once per draw.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(engine::Engine::GetVSyncCount(), 2);
  EXPECT_EQ(engine::Engine::GetTargetFrameRate(), 30);
}

// The first draw is at 10000 and the clock later falls from 12500 to 8500, before that start.
// Counting begins again at 8500, so the draw at 11499 is still inside and the one at 11500 ends
// the splash. Without the restart a clock set back would keep the splash up longer than three
// seconds.
TEST_F(SplashTimingTest, AClockMovedBackRestartsTheThreeSeconds) {
  const auto splash = SplashScreen::Start();
  splash->Draw();
  clock->Advance(2500);
  splash->Draw();
  clock->Advance(-4000);  // back before the first draw
  splash->Draw();
  clock->Advance(2999);
  splash->Draw();
  EXPECT_FALSE(splash->IsDisposed());
  EXPECT_EQ(finished, 0);
  clock->Advance(1);
  splash->Draw();
  EXPECT_TRUE(splash->IsDisposed());
  EXPECT_EQ(finished, 1);
}

// The logo on the software screen: a 40 x 20 image, its top-left pixel blue
// (the background) and the rest red.
class SplashDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTest();
    engine::RenderDevice::ResetForTest();
    // The device's screen is given the engine's size, so that canvas coordinates and pixels agree
    // in Pixel().
    engine::RenderDevice::Instance().SetScreenSize(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight());
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    Orvellib::ResetForTest();
    SplashScreen::ResetForTest();
    Graphics::InitGUIGroup();
    auto texture = std::make_shared<engine::Texture2D>(40, 20);
    std::vector<engine::Color32> px(40 * 20, engine::Color32{255, 0, 0, 255});
    px[static_cast<size_t>(19 * 40)] = engine::Color32{0, 0, 255, 255};  // (0, 0): bottom-up rows
    texture->SetPixels32(px);
    // Point sampling keeps red and blue from mixing when the small logo is enlarged, so the test
    // can compare exact colours.
    texture->SetFilterMode(engine::FilterMode::Point);
    auto image = std::make_shared<Image>(texture);
    image->SetAlphaType(Image::ALPHATYPE_OPAQUE);
    pack->img = Array<std::shared_ptr<Image>>(1);
    pack->img[0] = image;
    // The array is just long enough for SPLASH to be its last valid index; the other banks stay
    // null.
    pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::SPLASH + 1);
    // A bank with one drawing that shows the whole 40 x 20 image 0. It gets the pack before the
    // pack is handed to Orvellib, so the library receives it complete.
    auto bank = std::make_shared<Seb>(democontent::bank::Bank(1, 1, {{democontent::bank::Img(0, 0, 0, 40, 20)}}));
    bank->SetResource(pack);
    pack->seb[Orvellib::SPLASH] = bank;
    Orvellib::SetResource(pack);
  }
  void TearDown() override {
    Orvellib::ResetForTest();
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    engine::Engine::ResetForTest();
  }
  // Reads the screen with y counted from the top, while the stored rows run from the bottom: y = 0
  // reads row height - 1.
  static engine::Color32 Pixel(int32_t x, int32_t y) {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    return s->Data()[static_cast<size_t>(s->GetHeight() - 1 - y) * static_cast<size_t>(s->GetWidth()) +
                     static_cast<size_t>(x)];
  }
  std::shared_ptr<sys::VirtualClock> clock = std::make_shared<sys::VirtualClock>(10'000);
  sys::ScopedClock scoped{clock};
  testsupport::TestApplication app;
  std::shared_ptr<ResourceManager> pack = std::make_shared<ResourceManager>();
};

TEST_F(SplashDrawTest, TheLogoFadesOnItsBackgroundColour) {
  // Checks the flipped row index in SetUp: if the blue pixel were not at the top left, the
  // background colour would be wrong and the checks below would mislead.
  ASSERT_EQ(static_cast<uint32_t>(pack->img[0]->GetRGBPixel(0, 0)), 0xFF0000FFu);
  const int32_t w = Canvas::GetInstance().GetWidth(), h = Canvas::GetInstance().GetHeight();
  const auto splash = SplashScreen::Start();
  struct Step {
    int64_t advance;
    uint8_t centreRed, centreBlue;
  };
  // Invisible at first, whole from 800 ms on; the corner is always the background.
  const Step steps[] = {{0, 0, 255}, {1000, 255, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.advance);
    clock->Advance(s.advance);
    splash->Draw();
    const engine::Color32 centre = Pixel(w / 2, h / 2);
    EXPECT_EQ(centre.r, s.centreRed);
    EXPECT_EQ(centre.b, s.centreBlue);
    const engine::Color32 corner = Pixel(3, 3);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(corner.r, 0);
    // Outside the logo's box (half the canvas wide) the background shows.
    EXPECT_EQ(Pixel(w / 4 - 3, h / 2).b, 255);
    // The logo covers half the canvas and is centred, so its left edge is at w / 4. Three pixels
    // to either side of it must show background and logo.
    EXPECT_EQ(Pixel(w / 4 + 3, h / 2).r, s.centreRed);
  }
}

// --- the application component while the splash shows -------------------------------

class SplashApp final : public IApplication {
 public:
  // The old thread and engine state is cleared before this object becomes the application; the
  // destructor first withdraws it and then clears in the same order.
  SplashApp() {
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  ~SplashApp() override {
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  // A form keeps the application from ending.
  void OnCreate() override { fm.Push(std::make_shared<FormBase>(1)); }
  // Notes the frame number of the first game step only; -1 means that none has run. OnDraw does
  // the same for drawing.
  void OnUpdate() override {
    if (firstUpdate < 0) firstUpdate = GetTotalFrames();
  }
  void OnDraw() override {
    if (firstDraw < 0) firstDraw = GetTotalFrames();
  }
  int32_t firstUpdate = -1, firstDraw = -1;
  FormManagerBase fm;
};

TEST(SplashHostTest, OnlyDesktopBuildsShowTheSplash) {
  struct Case {
    int32_t appliType, splash;
    bool shows;
  };
  // On the desktop type, settings -1 and 1 show the splash, 0 and 2 do not. The Android type shows
  // none even with -1.
  const Case cases[] = {{Config::APPLITYPE_STEAM, -1, true},
                        {Config::APPLITYPE_STEAM, 1, true},
                        {Config::APPLITYPE_STEAM, 0, false},
                        {Config::APPLITYPE_STEAM, 2, false},
                        {Config::APPLITYPE_ANDROID, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.appliType << "/" << c.splash);
    testsupport::ConfigSnapshot config;
    Config::APPLI_TYPE.store(c.appliType);
    Config::SPLASH.store(c.splash);
    SplashApp app;
    engine::Host host(app);
    engine::HeadlessOptions options;
    // One frame is enough: either the splash is up and the game has not drawn, or the game draws
    // in that very frame.
    options.frames = 1;
    options.clock = std::make_shared<sys::VirtualClock>(1000);
    host.RunHeadless(options);
    EXPECT_FALSE(app.HasBootError()) << app.GetBootErrorText().ToUtf8();
    EXPECT_EQ(app.IsSplashShowing(), c.shows);
    EXPECT_EQ(app.firstDraw >= 0, !c.shows);
  }
}

// While the splash shows, the updated event goes on every frame, but the game step, the drawing
// and work posted from other threads are held back. All three must start together in the first
// frame after it.
TEST(SplashHostTest, TheGameWaitsForTheSplashWhileUpdatedStillRuns) {
  testsupport::ConfigSnapshot config;
  Config::APPLI_TYPE.store(Config::APPLITYPE_STEAM);
  Config::SPLASH.store(-1);
  SplashApp app;
  int32_t updatedFrames = 0;
  int32_t queuedAt = -1, ranAt = -1, splashEndedAt = -1;
  app.AddUpdatedEvent(&app, "test", [&](IApplication& a) {
    ++updatedFrames;
    // Frame 3 lies well inside the splash, so the posted work has a long wait before it.
    if (a.GetTotalFrames() == 3) {
      queuedAt = a.GetTotalFrames();
      // A worker's work waits until the splash has gone.
      std::thread([&] { IApplication::RunOnUiThread([&] { ranAt = app.GetTotalFrames(); }, false); }).join();
    }
    // Keeps the first frame in which the splash is gone; later frames leave the value alone.
    if (splashEndedAt < 0 && !a.IsSplashShowing()) splashEndedAt = a.GetTotalFrames();
  });
  engine::Host host(app);
  engine::HeadlessOptions options;
  options.frames = 240;  // four seconds at 60 frames a second
  options.clock = std::make_shared<sys::VirtualClock>(1000);
  host.RunHeadless(options);
  ASSERT_FALSE(app.HasBootError()) << app.GetBootErrorText().ToUtf8();
  // The splash must have lasted a good while, or the equal frame numbers below would prove little.
  ASSERT_GT(splashEndedAt, 100);
  // The event ran once per frame, with no gap during the splash or at its end.
  EXPECT_EQ(updatedFrames, app.GetTotalFrames());
  EXPECT_EQ(queuedAt, 3);
  // The first frame after the splash's last repaint drains the queue, runs
  // the game step and draws the game.
  EXPECT_EQ(ranAt, splashEndedAt);
  EXPECT_EQ(app.firstUpdate, splashEndedAt);
  EXPECT_EQ(app.firstDraw, splashEndedAt);
  EXPECT_FALSE(app.IsSplashShowing());
}

}  // namespace
}  // namespace orvel
