/*
 * Answers what a unit is called and a few traits that depend on its body. A name set on the unit
 * wins, then the aircraft with its pilot, then the creature; a unit with none of these makes the
 * name getters throw.
 */
#include "engine/sys/Exception.h"
#include "framework/lang/Language.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

[[noreturn]] void ThrowNoBody() {
  throw sys::InvalidOperationException(u"the unit has neither aircraft nor creature");
}

}  // namespace

String Fighter::GetName() const {
  if (!name_.IsNull()) return name_;
  if (airplane_) return pilot_ ? pilot_->omit_ : airplane_->name_;
  if (creature_) return creature_->name_;
  ThrowNoBody();
}

String Fighter::GetNameP() const {
  if (!name_.IsNull()) return name_;
  // With a pilot the short name is put into a translatable pattern; an aircraft without one shows
  // its own name unchanged.
  if (airplane_) return pilot_ ? orvel::Language::LT(u"<0>機", pilot_->omit_) : airplane_->name_;
  if (creature_) return creature_->name_;
  ThrowNoBody();
}

String Fighter::GetNameLong() const {
  if (!name_.IsNull()) return name_;
  if (airplane_) return pilot_ ? pilot_->name_ : airplane_->GetName();
  if (creature_) return creature_->name_;
  ThrowNoBody();
}

bool Fighter::CheckMachine() const {
  if (airplane_) return true;
  return creature_ && creature_->Check(CreatureData::FLAG_MACHINE);
}

int32_t Fighter::GetUpDownSpeed() const {
  // Missing aircraft data counts as not a jet, so creatures get 10 too.
  const bool jet = airplane_ && airplane_->GetData() && airplane_->GetData()->drive_ == AirplaneData::DRIVE_JET;
  return jet ? 6 : 10;
}

int32_t Fighter::GetUpDownScale() const {
  // The token test comes first and overrides the body: even an aircraft yields 0.
  if (token_) return 0;
  if (airplane_) {
    const bool jet = airplane_->GetData() && airplane_->GetData()->drive_ == AirplaneData::DRIVE_JET;
    return jet ? 2 : 3;
  }
  return creature_ && creature_->baseArea_ == CreatureData::AREA_SKY ? 3 : 0;
}

}  // namespace game
