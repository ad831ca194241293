/*
 * Draws the game's one shared banner strip in isolation. The constructor and the destructor both
 * reset that strip, so only one BannerShot should be alive at a time.
 */
#include "tests/support/game/BannerKit.h"

#include "tests/support/game/DrawKit.h"

namespace game {

void GameBannerTestPeer::Seed(GameBanner& banner, int64_t seed) { banner.random_.SetSeed(seed); }

void GameBannerTestPeer::Age(GameBanner& banner, int64_t ms) {
  // Both times move by the same amount, so the gap between them is kept.
  banner.currentBeginTime_ -= ms;
  banner.showBeginTime_ -= ms;
}

}  // namespace game

namespace gametest {

namespace {

game::GameBanner& FreshStrip() {
  game::GameBanner::ResetForTest();
  return game::GameBanner::GetInstance();
}

}  // namespace

BannerShot::BannerShot(int32_t width, int32_t height) : width_(width), height_(height), banner_(FreshStrip()) {
  banner_.SetLocation(0, 0);
  banner_.SetSize(width, height);
  game::GameBannerTestPeer::Seed(banner_, SEED);
}

BannerShot::~BannerShot() { game::GameBanner::ResetForTest(); }

// Touch registration is on only around Draw, after the old areas are dropped, so repeated shots do
// not pile up areas.
engine::FrameImage BannerShot::Shot(orvel::Graphics& g) {
  ClearScreen();
  g.Init();
  banner_.ClearTouchComponent();
  banner_.SetTouchRegistEnable(true);
  banner_.Draw(g);
  banner_.SetTouchRegistEnable(false);
  return CaptureScreen(width_, height_);
}

void BannerShot::Press() { banner_.TouchDown(game::GameBanner::COMPONENT_BANNER); }

// One millisecond past the limit, so the change is due whether the limit itself counts or not.
void BannerShot::Change() { game::GameBannerTestPeer::Age(banner_, game::GameBanner::CHANGE_MILLIS + 1); }

}  // namespace gametest
