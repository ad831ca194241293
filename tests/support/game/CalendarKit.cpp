/*
 * Sets up a script world whose clock and saved time zone agree, so that tests can state dates in
 * the player's local time.
 */
#include "tests/support/game/CalendarKit.h"

namespace gametest {

const char16_t* ZoneId(int64_t offset) { return offset == kTokyo ? u"Asia/Tokyo" : u"America/New_York"; }

void CalendarWorld::SetUp() {
  ScriptWorld::SetUp();
  // The zone comes first because SetLocal converts with offset_.
  UseZone(kTokyo);
  SetLocal(2026, 6, 10, 9, 0);
}

void CalendarWorld::UseZone(int64_t offset) {
  offset_ = offset;
  // The new system save drops whatever was set in the previous one.
  App().sysSave_ = game::AppData::NewSystemSave();
  App().sysSave_->strs[game::AppData::SYSSAVES_TIMEZONE] = orvel::String(ZoneId(offset));
}

int64_t CalendarWorld::SetLocal(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi) {
  const int64_t t = game::detail::LocalCalendarTime(y, mo, d, h, mi, 0, 0, offset_);
  clock_->Set(t);
  return t;
}

int64_t CalendarWorld::Local(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi) const {
  return game::detail::LocalCalendarTime(y, mo, d, h, mi, 0, 0, offset_);
}

}  // namespace gametest
