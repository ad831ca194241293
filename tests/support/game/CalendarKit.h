#pragma once
// A game world on a held clock in a chosen fixed-offset zone, for the rules
// that follow the player's calendar: set the local date and time, move it on.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/core/PlayerCalendar.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

constexpr int64_t kTokyo = 9 * game::detail::HOUR_MS;
constexpr int64_t kNewYork = -5 * game::detail::HOUR_MS;
const char16_t* ZoneId(int64_t offset);

class CalendarWorld : public ScriptWorld {
 protected:
  void SetUp() override;

  void UseZone(int64_t offset);
  // The clock at that local time of the zone in use.
  int64_t SetLocal(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi);
  int64_t Now() const { return clock_->NowMillis(); }
  void Advance(int64_t ms) { clock_->Advance(ms); }
  int64_t Local(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0) const;

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  int64_t offset_ = kTokyo;
};

}  // namespace gametest
