#pragma once
// A world for challenge stages: the challenge area (id 50), and per landform
// L a normal area (id 10 + L) whose one stage (id L) lends its chips; plus
// creatures built field by field.

#include <memory>
#include <string>

#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "tests/support/game/DataKit.h"

namespace gametest {

constexpr int32_t kChallengeAreaId = 50;

// The template stage of landform L: ground chips with lines {0, 2, 4} and
// {1, 9}, scenery chips with lines {0, 3, 6}.
inline std::shared_ptr<game::StageData> ChallengeTemplate(int32_t landform) {
  return std::make_shared<game::StageData>(landform, StageRow()
                                                         .Set(0, std::to_string(10 + landform))
                                                         .Set(20, "1&2&0,2,4&5@1&2&1,9&5")
                                                         .Set(21, "1&2&0,3,6&5")
                                                         .Set(22, "7,8")
                                                         .Line());
}

// Installs the areas and template stages; returns the challenge area.
inline std::shared_ptr<game::AreaData> PutChallengeWorld(game::AppData& app) {
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>(kChallengeAreaId + 1);
  app.stageData_ = sys::Array<std::shared_ptr<game::StageData>>(game::AreaData::LANDFORM_END);
  for (int32_t land = 0; land < game::AreaData::LANDFORM_END; ++land) {
    auto area = std::make_shared<game::AreaData>(
        AreaRow().Set(0, std::to_string(10 + land)).Set(7, std::to_string(land)).Set(6, std::to_string(land)).Line());
    area->stages_ = game::IntArray{land};
    app.areaData_[10 + land] = area;
    app.stageData_[land] = ChallengeTemplate(land);
  }
  auto challenge = std::make_shared<game::AreaData>(AreaRow().Set(0, std::to_string(kChallengeAreaId)).Set(3, "1").Line());
  app.areaData_[kChallengeAreaId] = challenge;
  app.challengeArea_ = challenge;
  return challenge;
}

// A creature living on every landform at the habitat ratio.
inline std::shared_ptr<game::CreatureData> PutCreature(game::AppData& app, int32_t id, int32_t strength, int32_t flag,
                                                       int32_t habitat = 100, int32_t rare = 0) {
  auto c = std::make_shared<game::CreatureData>();
  c->id_ = id;
  c->strength_ = strength;
  c->rare_ = rare;
  c->flag_ = flag;
  c->habitats_ = game::IntArray(game::AreaData::LANDFORM_END);
  for (int32_t i = 0; i < c->habitats_.Length(); ++i) c->habitats_[i] = habitat;
  if (id >= app.creatureData_.Length()) {
    sys::Array<std::shared_ptr<game::CreatureData>> grown(id + 1);
    for (int32_t i = 0; i < app.creatureData_.Length(); ++i) grown[i] = app.creatureData_[i];
    app.creatureData_ = grown;
  }
  app.creatureData_[id] = c;
  return c;
}

// Checkpoint enemies of strengths 3 to 10 (ids 303 to 310), always kept.
inline void PutCheckpointCreatures(game::AppData& app) {
  for (int32_t s = 3; s <= 10; ++s) PutCreature(app, 300 + s, s, game::CreatureData::FLAG_RANDOM_QUEST);
}

}  // namespace gametest
