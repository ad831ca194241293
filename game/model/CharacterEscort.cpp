// The escorted person of a quest: the client's name, short name and talk,
// flying an escort aircraft made for the quest's level.

#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/model/Airplane.h"
#include "game/model/Quest.h"

namespace game {

using orvel::Graph;

// A client missing from the table leaves name, short name and talk as they were, while a missing
// escort model throws.
void Character::SetEscort(const Quest& quest) {
  const auto client = RecordAt(AppData::GetInstance().characters_, quest.client_);
  if (client) {
    name_ = client->name_;
    omit_ = client->omit_;
    talk_ = client->talk_;
  }
  plane_ = CreateEscortPlane(quest);
}

AirplanePtr Character::CreateEscortPlane(const Quest& quest) {
  const auto model = RecordAt(AppData::GetInstance().airplaneData_, ESCORT_PLANE_MODEL);
  if (!model) throw sys::InvalidOperationException(u"The aircraft table lacks the escort model");
  auto plane = std::make_shared<Airplane>();
  plane->Init(model);
  const int32_t level = quest.level_;
  // Starts from the model's own values, so those not set below stay as the model has them.
  std::vector<int32_t> speck(AirplaneData::SPECK_END);
  for (int32_t i = 0; i < AirplaneData::SPECK_END; ++i) speck[static_cast<size_t>(i)] = plane->GetSpeck(i);
  int64_t ap = CreatureData::GetStatusValueFromRank(0, 9, level);
  speck[AirplaneData::SPECK_FUEL] = 30;
  // The product is taken in 64 bits before the division. A rank value of 40 becomes 60 for
  // mobility, and below it doubles to 80 for defense.
  speck[AirplaneData::SPECK_MOBILITY] =
      static_cast<int32_t>(int64_t{CreatureData::GetStatusValueFromRank(3, 9, level)} * 150 / 100);
  speck[AirplaneData::SPECK_DEFENSE] =
      static_cast<int32_t>(int64_t{CreatureData::GetStatusValueFromRank(2, 9, level)} * 200 / 100);
  // Luck belongs to the pilot, so making the plane also changes this character.
  status_[STATUS_LUCK] = static_cast<int16_t>(CreatureData::GetStatusValueFromRank(4, 5, level));
  const int64_t e = Graph::Easing(0, 150, 50, level, -80);
  // The eased value is a percentage on top: with e = 50, 200 becomes 300.
  ap += e * ap / 100;
  speck[AirplaneData::SPECK_AP] = static_cast<int32_t>(ap);
  plane->overloadSpeck_ = std::move(speck);
  // The maximum is asked for once the replaced values are in place, and the plane then starts at
  // full durability.
  plane->durabilityMax_ = plane->GetDurabilityMax(false);
  plane->durability_ = plane->durabilityMax_;
  return plane;
}

}  // namespace game
