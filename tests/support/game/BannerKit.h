#pragma once
// The banner strip drawn on its own, for a picture of it or a cell of a
// contact sheet: BannerShot makes a fresh strip of the given size at the
// top left of the software screen. It reads "banner.dat" of the packaged
// assets in use (the demo content's once LoadPicturePacks has pointed them
// there) with the keys the game state's start installs, so the game state
// must be made first; its generator is seeded, so its banners come in one
// order on every run. The first Shot shows the friend banner; Change makes
// the strip's banner as old as a change needs, so the next Shot shows
// another. The canvas should hold no banner-ad view (Config::ADMOB_ENABLE
// off), or the strip stops changing once it starts that view. The strip is
// forgotten when the shot ends.
//
//   BannerShot shot(240, 32);
//   cells.push_back(Labelled("friend banner", shot.Shot(g_)));

#include <cstdint>

#include "engine/host/Frame.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameBanner.h"

namespace game {

// Reaches into the strip for the kit: its generator and its times.
class GameBannerTestPeer {
 public:
  static void Seed(GameBanner& banner, int64_t seed);
  // Moves the strip's recorded times back by ms, as if that much had passed.
  static void Age(GameBanner& banner, int64_t ms);
};

}  // namespace game

namespace gametest {

class BannerShot {
 public:
  static constexpr int64_t SEED = 7;

  BannerShot(int32_t width, int32_t height);
  ~BannerShot();
  BannerShot(const BannerShot&) = delete;
  BannerShot& operator=(const BannerShot&) = delete;

  // One repaint of the strip (its touch area registered afresh) on a
  // cleared screen; the strip's pixels.
  engine::FrameImage Shot(orvel::Graphics& g);
  // A finger rests on the banner of the last shot from then on, so later
  // shots draw it plainly.
  void Press();
  // A change time passes.
  void Change();
  game::GameBanner& Strip() { return banner_; }

 private:
  int32_t width_, height_;
  game::GameBanner& banner_;
};

}  // namespace gametest
