/*
 * Turns a friend's stage index into a stage record and an area through the current AppData.
 * GetArea builds on GetStage, and both return null when there is no AppData.
 */
#include "game/online/FriendInfo.h"

#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"

namespace game {

std::shared_ptr<StageData> FriendInfo::GetStage() const {
  const AppData* app = AppData::Current();
  if (app == nullptr || Stage < 0) return nullptr;
  const auto& stages = app->stageData_;
  return !stages.IsNull() && Stage < stages.Length() ? stages[Stage] : nullptr;
}

std::shared_ptr<AreaData> FriendInfo::GetArea() const {
  // Only -1 stops here; another negative index finds no stage and ends at the challenge area.
  if (Stage == -1) return nullptr;
  const std::shared_ptr<StageData> stage = GetStage();
  std::shared_ptr<AreaData> area = stage ? stage->GetArea() : nullptr;
  if (area) return area;
  const AppData* app = AppData::Current();
  return app ? app->challengeArea_ : nullptr;
}

}  // namespace game
