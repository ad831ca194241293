// The banner strip: the fourth surface, where the layout places it with the
// banner ad on and off, which banner of "banner.dat" it shows and when it
// changes, the drawn banner's touch area and what a tap opens; and the
// strip as drawn with the demo content's banners, kept on one sheet
// (golden/banner_sheet.png beside this file, by the golden rule;
// SKYBASE_WRITE_GOLDEN, scripts/golden.sh, writes it).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Image.h"
#include "framework/platform/AdMobView.h"
#include "game/core/FormManager.h"
#include "game/core/GameBanner.h"
#include "game/core/MyFormBase.h"
#include "game/core/SurfaceManager.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/BannerKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/Picture.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {
namespace {

using game::GameBanner;
using game::SurfaceManager;
using orvel::String;

class AnyScreen final : public game::MyFormBase {
 public:
  AnyScreen() : MyFormBase(game::AppData::FORMID_RANK) {}
};

class BannerStrip : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    GameBanner::ResetForTest();
    orvel::AdMobView::ResetForTest();
    engine::Engine::ResetForTest();
  }
  void TearDown() override {
    GameBanner::ResetForTest();
    SurfaceManager::ResetForTest();
    game::FormManager::ResetForTest();
    orvel::AdMobView::ResetForTest();
    SceneWorld::TearDown();
  }
  // "banner.dat" with the named pictures (each 40 by 20 pixels) and the
  // friend text.
  void WriteArchive(const std::vector<std::string>& names) {
    std::vector<jarpack::JarEntry> entries;
    for (const auto& name : names) {
      entries.push_back({name, democontent::CoordinateSheet(40, 20, 0x99).Png(), 0, std::nullopt});
    }
    const std::string text = "come fly";
    entries.push_back({"friend_banner.txt", {text.begin(), text.end()}, 0, std::nullopt});
    std::filesystem::create_directories(temp_.Path() / "assets" / "Data");
    testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / "banner.dat", jarpack::WriteJar(entries).bytes);
  }
  // A strip 200 by 50 on the screen, as the layout leaves it with the
  // banner ad on.
  static GameBanner& Strip() {
    GameBanner& banner = GameBanner::GetInstance();
    banner.SetLocation(0, 100);
    banner.SetSize(200, 50);
    return banner;
  }
  // One repaint with the registration open; the banner's area, if any.
  orvel::TouchComponentPtr Repaint(GameBanner& banner) {
    banner.ClearTouchComponent();
    banner.SetTouchRegistEnable(true);
    banner.Draw(g);
    banner.SetTouchRegistEnable(false);
    return banner.GetComponentId(GameBanner::COMPONENT_BANNER);
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
};

TEST_F(BannerStrip, ItIsTheFourthSurfaceAndStandsAtTheScreensBottomOnlyWhileTheBannerIsOn) {
  auto& forms = game::FormManager::GetInstance();
  forms.Push(std::make_shared<AnyScreen>());
  forms.ExecuteInitAndFinish();
  SurfaceManager::Setup();
  SurfaceManager* manager = SurfaceManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  const auto& list = manager->GetSurfaceList();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3], SurfaceManager::gban_);
  EXPECT_EQ(list[3].get(), &GameBanner::GetInstance());
  EXPECT_FALSE(GameBanner::GetInstance().IsGameSurface());

  // The test screen is 960 by 540 and not turned: the game's vertical is
  // its short side, so the banner stands at the bottom only when the game
  // runs sideways (the long side vertical). Otherwise, and while the banner
  // is off, the strip waits just below the screen.
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  ASSERT_GT(app->GetWidth(), app->GetHeight());
  const auto& canvas = orvel::Canvas::GetInstance();
  const int32_t adHeight = orvel::AdMobView::GetAdHeight();
  ASSERT_GT(adHeight, 0);
  const struct {
    const char* what;
    bool on, sideways;
    bool atBottom;
    int32_t width;
  } cases[] = {
      {"off", false, false, false, app->GetWidth()},
      {"off, sideways", false, true, false, app->GetHeight()},
      {"on, short vertical", true, false, false, app->GetWidth()},
      {"on, sideways", true, true, true, app->GetHeight()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    orvel::Config::ADMOB_ENABLE = c.on;
    orvel::Config::LANDSCAPE_GAME = c.sideways;
    manager->AdjustSurfaceLayout();
    const GameBanner& banner = GameBanner::GetInstance();
    EXPECT_EQ(banner.GetX(), 0);
    EXPECT_EQ(banner.GetY(), canvas.GetHeight2() - (c.atBottom ? adHeight : 0));
    EXPECT_EQ(banner.GetWidth(), c.width);
    EXPECT_EQ(banner.GetHeight(), adHeight);
    EXPECT_EQ(banner.Visible(), c.atBottom);
    // The pad and the view share what the strip leaves.
    EXPECT_EQ(SurfaceManager::gpad_->GetHeight(), banner.GetY());
  }
}

TEST_F(BannerStrip, TheFriendBannerComesFirstThenAnotherEveryTwentySeconds) {
  WriteArchive({"friend_banner_00.png", "park_banner_02.png"});
  GameBanner& banner = Strip();
  ASSERT_TRUE(banner.Visible());
  Repaint(banner);
  EXPECT_EQ(banner.Current(), 0);
  ASSERT_NE(GameBanner::GetImage(), nullptr);
  EXPECT_EQ(GameBanner::GetImage()->GetWidth(), 40);
  EXPECT_EQ(banner.FriendBanner(), String(u"come fly"));
  clock_->Advance(GameBanner::CHANGE_MILLIS);
  Repaint(banner);
  EXPECT_EQ(banner.Current(), 0) << "20 s are not past yet";
  clock_->Advance(1);
  Repaint(banner);
  EXPECT_EQ(banner.Current(), 3) << "the only other banner";
  clock_->Advance(GameBanner::CHANGE_MILLIS + 1);
  Repaint(banner);
  EXPECT_EQ(banner.Current(), 0) << "never the banner shown";
}

TEST_F(BannerStrip, WhatTheArchiveHoldsDecidesTheCandidates) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    bool archive;
    std::vector<int32_t> shown;  // Current() after each load
  } cases[] = {
      {"no friend banner: nothing while none is shown", {"park_banner_00.png", "park_banner_01.png"}, true,
       {-1, -1}},
      {"a single banner: shown, then none, then again", {"friend_banner_00.png"}, true, {0, -1, 0}},
      {"no archive", {}, false, {-1, -1}},
      {"a broken picture", {}, true, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameBanner::ResetForTest();
    std::filesystem::remove(temp_.Path() / "assets" / "Data" / "banner.dat");
    if (c.archive) WriteArchive(c.entries);
    if (std::string(c.what) == "a broken picture") {
      std::vector<jarpack::JarEntry> entries{{"friend_banner_00.png", {1, 2, 3}, 0, std::nullopt}};
      testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / "banner.dat",
                                  jarpack::WriteJar(entries).bytes);
    }
    GameBanner& banner = Strip();
    for (const int32_t want : c.shown) {
      banner.Load();
      EXPECT_EQ(banner.Current(), want);
      EXPECT_EQ(GameBanner::GetImage() != nullptr, want != -1);
    }
  }
}

TEST_F(BannerStrip, TheDrawnBannerCarriesItsIndexAndATapOnAParkBannerOpensTheSite) {
  orvel::Config::URL_SITE = String(u"https://www.example.test/site");
  WriteArchive({"friend_banner_00.png", "park_banner_00.png"});
  GameBanner& banner = Strip();
  auto area = Repaint(banner);
  ASSERT_NE(area, nullptr);
  // 40 by 20 scaled to the strip's height: 100 wide, centred in 200.
  EXPECT_EQ(area->x, 50);
  EXPECT_EQ(area->y, 0);
  EXPECT_EQ(area->width, 100);
  EXPECT_EQ(area->height, 50);
  EXPECT_EQ(area->value, 0);
  orvel::TouchEvent friendTap(orvel::TouchEvent::TYPE_CLICK, area);
  banner.OnTouchEvent(friendTap);
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty()) << "the friend banner opens nothing";

  clock_->Advance(GameBanner::CHANGE_MILLIS + 1);
  area = Repaint(banner);
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->value, 1);
  for (const int32_t type : {orvel::TouchEvent::TYPE_DOWN, orvel::TouchEvent::TYPE_MOVE, orvel::TouchEvent::TYPE_UP}) {
    orvel::TouchEvent evt(type, area);
    banner.OnTouchEvent(evt);
  }
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty()) << "only a click counts";
  orvel::TouchEvent tap(orvel::TouchEvent::TYPE_CLICK, area);
  banner.OnTouchEvent(tap);
  const auto opened = engine::Engine::GetOpenedUrls();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("https://www.example.test/site", 0), 0u) << opened[0];
}

TEST_F(BannerStrip, BelowTheScreenTheStripLetsItsBannerGo) {
  WriteArchive({"friend_banner_00.png"});
  GameBanner& banner = Strip();
  Repaint(banner);
  ASSERT_EQ(banner.Current(), 0);
  banner.SetLocation(0, orvel::IApplication::GetCurrentApp()->GetHeight());
  EXPECT_FALSE(banner.Visible());
  EXPECT_EQ(Repaint(banner), nullptr);
  EXPECT_EQ(banner.Current(), -1);
  EXPECT_EQ(GameBanner::GetImage(), nullptr);
}

// The demo content's strip on the software screen, 240 by 32 as on a phone
// of that width: the banner scaled to the strip's height and centred
// between black sides, slightly darker until a finger rests on it.
class BannerSheet : public PackedBench<SceneWorld> {
 protected:
  void SetUp() override {
    PackedBench<SceneWorld>::SetUp();
    orvel::Config::ADMOB_ENABLE = false;
  }
  testsupport::ConfigSnapshot config_;
};

TEST_F(BannerSheet, TheStripsBannersAreKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/core/golden", TestOutput("banner_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  constexpr int32_t kWidth = 240;
  constexpr int32_t kHeight = 32;
  // The demo banners are 240 by 40: 192 wide at this height.
  constexpr int32_t kSide = (kWidth - kHeight * 240 / 40) / 2;
  const auto black = [](engine::Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0; };
  std::vector<engine::FrameImage> cells;
  BannerShot shot(kWidth, kHeight);

  const engine::FrameImage friendBanner = shot.Shot(g_);
  ASSERT_EQ(shot.Strip().Current(), 0) << "the friend banner comes first";
  EXPECT_EQ(CountPixels(0, 0, kSide, kHeight, black), kSide * kHeight) << "black beside the banner";
  EXPECT_LT(CountPixels(kSide, 0, kWidth - 2 * kSide, kHeight, black), (kWidth - 2 * kSide) * kHeight / 2);
  cells.push_back(Labelled("friend banner", friendBanner));

  shot.Change();
  const engine::FrameImage park = shot.Shot(g_);
  ASSERT_GT(shot.Strip().Current(), 0) << "a park banner after the change";
  cells.push_back(Labelled("park banner " + std::to_string(shot.Strip().Current() - 1), park));

  shot.Press();
  const engine::FrameImage pressed = shot.Shot(g_);
  EXPECT_GT(Compare(pressed, park).offPixels, 0) << "a pressed banner is drawn plainly";
  cells.push_back(Labelled("park banner pressed", pressed));

  EXPECT_EQ(golden.Check("banner_sheet", Tile(cells, 1)), "");
}

}  // namespace
}  // namespace gametest
