/*
 * Passes the game's settings to the base wrapper and hands out a MyTapjoy: the registered one, or
 * one held in owned_ when the registration is null or of another type.
 */
#include "game/online/MyTapjoy.h"

#include "game/core/MyConfig.h"

namespace game {

MyTapjoy::MyTapjoy()
    : orvel::Tapjoy(MyConfig::TAPJOY_KEY.Get(), String(OFFERWALL_NAME), String(MOVIE_NAME), String(FREE_MOVIE_NAME),
                    true) {}

MyTapjoy& MyTapjoy::GetInstance() {
  if (auto* registered = dynamic_cast<MyTapjoy*>(orvel::Tapjoy::GetInstance())) return *registered;
  owned_ = std::make_unique<MyTapjoy>();
  return *owned_;
}

void MyTapjoy::ResetForTest() {
  owned_.reset();
  orvel::Tapjoy::ResetForTest();
}

}  // namespace game
