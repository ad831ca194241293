/*
 * Resets a floor to a given model and works out its title and its worker's place from that model.
 * Init runs when a floor is created, built, cleared or finished, and it leaves the grid cell and
 * position untouched.
 */
#include "game/base/HangarFloor.h"

#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/data/BaseData.h"
#include "game/data/FloorData.h"

namespace game {

std::shared_ptr<FloorData> HangarFloor::GetData() const { return RecordAt(AppData::GetInstance().floorData_, modelId_); }

sys::String HangarFloor::GetName() const {
  if (modelId_ == MODEL_LABORATORY) return MyFormBase::LT(u"ﾄﾌﾞﾙ博士の研究室");
  const auto model = GetData();
  const sys::String name = model ? model->name_ : sys::String(u"");
  if (modelId_ == MODEL_EMPTY) return name;
  // number_ counts from 0, so the first floor shows 1.
  return MyFormBase::LT(u"<0> その<1>", name + u"\t" + orvel::JInteger::ToString(number_ + 1));
}

void HangarFloor::FinishConstruction() {
  // Init zeroes the number, so it is saved and put back; otherwise a lookup by model and number
  // would lose the floor.
  const int32_t number = number_;
  Init(modelId_);
  number_ = number;
}

void HangarFloor::Init(int32_t modelId) {
  modelId_ = modelId;
  number_ = 0;
  loop_ = 0;
  state_ = STATE_NORMAL;
  buildTimeBegin_ = 0;
  buildTimeLength_ = 0;
  laboTask_ = LaboTask();
  speed_ = 0;
  param_.clear();
  paramL_.clear();
  if (modelId == MODEL_PARKING || modelId == MODEL_WORKSHOP || modelId == MODEL_LABORATORY) {
    planes_ = sys::Array<std::shared_ptr<Airplane>>(1);
  }
  if (modelId == MODEL_WORKSHOP || modelId == MODEL_LABORATORY) {
    parts_ = sys::Array<std::shared_ptr<Parts>>(1);
    param_.assign(10, 0);
  }
  if (modelId == MODEL_GOLDTREE || modelId == MODEL_POINTTREE) {
    // Planted now, without fruit.
    param_.assign(10, 0);
    // -1 stands for no fruit, as 0 is what the other entries start with.
    param_[0] = -1;
    paramL_.assign(1, AppData::GetInstance().GetTimeMillis());
  }
}

std::array<int32_t, 3> HangarFloor::GetWorkerOffset(int32_t workType) const {
  if (modelId_ == MODEL_LABORATORY) return {40, -5, 0};
  if (modelId_ != MODEL_WORKSHOP) return {0, 0, 0};
  switch (workType) {
    case LaboTask::TYPE_PARTS_REINFORCE:
      return {20, -5, 0};
    case LaboTask::TYPE_IMPROVE:
      return {12, 1, 0};
    case LaboTask::TYPE_REPAIR:
      return {20, -3, 0};
    case LaboTask::TYPE_NONE:
      return {40, -5, 0};
    default:
      return {0, 0, 0};
  }
}

std::array<int32_t, 3> HangarFloor::GetWorkerPosition() const {
  const auto pos = GetRenderPosition();
  // For a repair in a workshop with x_ 95 and h_ -71, {95, 0, -131} plus {20, -3, 0} gives {115,
  // -3, -131}.
  const auto offset = GetWorkerOffset(laboTask_.type_);
  return {pos[0] + offset[0], pos[1] + offset[1], pos[2] + offset[2]};
}

}  // namespace game
