// The aircraft a pilot brings: its own model with the row's parts.

#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/data/PartsData.h"
#include "game/model/Parts.h"

namespace game {

namespace {

constexpr int32_t kBoostedPayload = 100000;

}  // namespace

// A model of -1 means a pilot without a plane and gives null. A model or part number without a
// record is an error in the tables and throws, naming the character.
AirplanePtr Character::MakeDefaultAirplane(int32_t planeModel, bool boostPayload) {
  if (planeModel == -1) return nullptr;
  const AppData& app = AppData::GetInstance();
  const auto model = RecordAt(app.airplaneData_, planeModel);
  if (!model) {
    throw sys::InvalidOperationException(u"character " + orvel::JInteger::ToString(id_) + u": no aircraft model " +
                                         orvel::JInteger::ToString(planeModel));
  }
  auto plane = std::make_shared<Airplane>();
  // The pilot's own colour wins; -1 falls back to the model's.
  plane->Init(model, planeColor_ != -1 ? planeColor_ : model->color_);
  if (boostPayload) plane->bonusSpeck_[AirplaneData::SPECK_PAYLOAD] = kBoostedPayload;
  for (int32_t i = 0; !planeParts_.IsNull() && i < planeParts_.Length(); ++i) {
    const auto part = RecordAt(app.partsData_, planeParts_[i]);
    if (!part) {
      throw sys::InvalidOperationException(u"character " + orvel::JInteger::ToString(id_) + u": no part record " +
                                           orvel::JInteger::ToString(planeParts_[i]));
    }
    auto& slots = plane->parts_[part->GetTypeA() ? Airplane::PARTS_ARMS : 0];
    int32_t slot = -1;
    // A part first looks for a fitted one of its category and replaces it, then for the first
    // empty slot. With categories 3, empty, 5 in the slots, a part of category 5 goes to slot 2
    // and one of category 7 to slot 1. A part that finds neither is left off.
    for (int32_t s = 0; s < slots.Length() && slot == -1; ++s) {
      const auto fitted = slots[s] ? slots[s]->GetData() : nullptr;
      if (fitted && fitted->category_ == part->category_) slot = s;
    }
    for (int32_t s = 0; s < slots.Length() && slot == -1; ++s) {
      if (!slots[s]) slot = s;
    }
    if (slot != -1) slots[slot] = std::make_shared<Parts>(part);
  }
  // Runs after the last part is in place, since later parts may replace weapons fitted earlier.
  // Each weapon's use limit then comes from its own record.
  plane->AdjustAllMagazines();
  const auto& weapons = plane->parts_[Airplane::PARTS_ARMS];
  for (int32_t s = 0; s < weapons.Length(); ++s) {
    if (weapons[s] && weapons[s]->GetData()) weapons[s]->SetUseMax(weapons[s]->GetData()->GetSpeck(PartsData::SPECK_COUNT));
  }
  return plane;
}

}  // namespace game
