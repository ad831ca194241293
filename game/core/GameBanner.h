#pragma once
// The banner strip, the fourth touch surface: it shows the maker's own
// banners (house ads) from the packaged archive "banner.dat" where the
// platform's banner ad stands, below the screen the pad and the game view
// share (the surface manager places it). The friend banner comes first,
// then every CHANGE_MILLIS another banner than the one shown; a tap on a
// banner other than the friend banner opens the maker's site (URL_SITE).
// ADMOB_DELAY_MILLIS after the strip is made it starts the canvas's banner-ad
// view, when there is one; while that view is started the banner is not
// changed, and once it has an ad the strip hides and lets its banner go.
//
// An archive or an entry that cannot be read leaves the strip black; the
// next draw tries again. Each change reads the archive anew, so only the
// banner shown stays in memory. UI thread.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/app/SurfaceBase.h"
#include "framework/runtime/lang/JRandom.h"

namespace orvel {
class Image;
}  // namespace orvel

namespace game {

class GameBanner : public orvel::SurfaceBase {
 public:
  // The banner entries of the archive; index 0 is the friend banner.
  static constexpr std::array<const char16_t*, 6> FILENAMES = {
      u"friend_banner_00.png", u"park_banner_00.png", u"park_banner_01.png",
      u"park_banner_02.png",   u"park_banner_03.png", u"park_banner_04.png"};
  static constexpr const char16_t* ARCHIVE = u"banner.dat";
  static constexpr const char16_t* FRIEND_TEXT = u"friend_banner.txt";
  static constexpr int64_t CHANGE_MILLIS = 20000;
  static constexpr int64_t ADMOB_DELAY_MILLIS = 10000;
  // The touch component over the banner; its value is the banner's index.
  static constexpr int32_t COMPONENT_BANNER = 0;

  GameBanner();
  ~GameBanner() override;

  static GameBanner& GetInstance();
  static std::shared_ptr<GameBanner> GetShared();
  // Forgets the strip and its banner (tests only).
  static void ResetForTest();

  // The strip's top is above the application's bottom and no banner ad is
  // loaded.
  bool Visible() const;
  // Picks and loads a banner: the friend banner while none is shown, else
  // any entry of FILENAMES in the archive but the one shown, drawn from
  // random_ (a generator of its own, so the choice never moves the game's
  // shared one). Without a candidate, or when reading fails, no banner is
  // loaded.
  void Load();
  void Unload();

  // Black strip with the banner scaled to its height, centred across,
  // slightly darker unless a touch rests on it; its touch component
  // carries the banner's index.
  void Draw(orvel::Graphics& g) override;
  // A click on a banner other than the friend banner opens the site.
  void OnTouchEvent(orvel::TouchEvent& evt) override;
  bool IsGameSurface() override { return false; }
  void RotateClear() override {}

  // The index of the banner shown; -1 when none.
  int32_t Current() const { return current_; }
  static const std::shared_ptr<orvel::Image>& GetImage() { return image_; }
  // The text of the archive's FRIEND_TEXT entry at the last load.
  const orvel::String& FriendBanner() const { return friendBanner_; }

 private:
  friend class GameBannerTestPeer;
  static int64_t now();

  static inline std::shared_ptr<orvel::Image> image_;
  int32_t current_ = -1;
  int64_t currentBeginTime_ = 0;
  int64_t showBeginTime_ = 0;
  orvel::JRandom random_;
  bool useAdmob_ = true;
  orvel::String friendBanner_;
};

}  // namespace game
