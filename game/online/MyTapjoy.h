#pragma once
// The game's offer wall: the wrapper with the game's settings (the SDK key
// of MyConfig::TAPJOY_KEY, the placements "GetFreeMedal", "PlayAd" and
// "FreeAd", logging on). The application puts one on its scene object
// "Main" at creation; the offer-wall screen reaches it only through
// GetInstance. UI thread.

#include <memory>

#include "framework/service/Tapjoy.h"

namespace game {

class MyTapjoy : public orvel::Tapjoy {
 public:
  static constexpr const char16_t* OFFERWALL_NAME = u"GetFreeMedal";
  static constexpr const char16_t* MOVIE_NAME = u"PlayAd";
  static constexpr const char16_t* FREE_MOVIE_NAME = u"FreeAd";

  MyTapjoy();

  // The registered wrapper while it is a MyTapjoy; otherwise one made (and
  // kept) here, which receives no start or quit of the application.
  static MyTapjoy& GetInstance();
  // Forgets the wrapper made here and the registration.
  static void ResetForTest();

 private:
  static inline std::unique_ptr<MyTapjoy> owned_;
};

}  // namespace game
