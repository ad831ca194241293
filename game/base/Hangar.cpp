#include "game/base/Hangar.h"

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/data/FloorData.h"

namespace game {

void Hangar::NewGame() {
  floors_ = sys::Array<sys::Array<HangarFloorPtr>>{sys::Array<HangarFloorPtr>(2)};
  roomObjects_.clear();
  for (size_t i = 0; i < NEWGAME_FLOORS.size(); ++i) ExpandFloor();
  for (int32_t model : NEWGAME_FLOORS) {
    if (model != -1) BuildFloor(model, nullptr, true, 0);
  }
  expandFloorNum_ = 0;
}

int32_t Hangar::GetFloorNum(int32_t modelId, bool excludeConstruction) const {
  int32_t num = 0;
  for (int32_t row = 0; row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (!floor || floor->modelId_ != modelId) continue;
      if (excludeConstruction && floor->state_ != HangarFloor::STATE_BUILT) continue;
      ++num;
    }
  }
  return num;
}

HangarFloorPtr Hangar::SearchFloor(int32_t modelId, int32_t number) const {
  for (int32_t row = 0; !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (floor && floor->modelId_ == modelId && floor->number_ == number) return floor;
    }
  }
  return nullptr;
}

RoomObjectPtr Hangar::SearchRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data) const {
  for (const auto& obj : roomObjects_) {
    if (obj && obj->type_ == type && obj->data_ && obj->data_->data_ == data) return obj;
  }
  return nullptr;
}

HangarFloorPtr Hangar::ExpandFloor() {
  int32_t xi = -1;
  int32_t yi = -1;
  for (int32_t row = 0; xi == -1 && !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      if (!places[i]) {
        xi = i;
        yi = row;
        break;
      }
    }
  }
  if (xi == -1) {
    const int32_t rows = floors_.IsNull() ? 0 : floors_.Length();
    sys::Array<sys::Array<HangarFloorPtr>> grown(rows + 1);
    for (int32_t row = 0; row < rows; ++row) {
      grown[row] = sys::Array<HangarFloorPtr>(2);
      const auto& places = floors_[row];
      for (int32_t i = 0; !places.IsNull() && i < places.Length() && i < 2; ++i) grown[row][i] = places[i];
    }
    grown[rows] = sys::Array<HangarFloorPtr>(2);
    floors_ = grown;
    xi = 0;
    yi = rows;
  }
  auto floor = std::make_shared<HangarFloor>();
  floors_[yi][xi] = floor;
  floor->Init(HangarFloor::MODEL_EMPTY);
  const auto place = GetFloorPosition(xi, yi);
  floor->xi_ = xi;
  floor->yi_ = yi;
  floor->x_ = place[0];
  floor->h_ = place[1] + 72;
  return floor;
}

HangarFloorPtr Hangar::BuildFloor(int32_t modelId, HangarFloorPtr floor, bool buildSkip, int32_t medal) {
  AppData& app = AppData::GetInstance();
  const auto model = RecordAt(app.floorData_, modelId);
  if (!model) throw sys::ArgumentOutOfRangeException(u"no floor model " + orvel::JInteger::ToString(modelId));
  for (int32_t row = 0; !floor && !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !floor && !places.IsNull() && i < places.Length(); ++i) {
      if (places[i] && places[i]->modelId_ == HangarFloor::MODEL_EMPTY) floor = places[i];
    }
  }
  if (!floor) floor = ExpandFloor();
  if (buildSkip) {
    floor->Init(modelId);
  } else {
    const int64_t time = model->GetBuildTimeLength(medal);
    floor->Init(modelId);
    if (time > 0) {
      floor->state_ = HangarFloor::STATE_BUILD;
      floor->buildTimeBegin_ = AppData::GetTimeMillis();
      floor->buildTimeLength_ = time;
    }
  }
  if (model->Check(FloorData::FLAG_IS_BUILD)) floor->number_ = model->buildCount_++;
  app.UpdateStore();
  return floor;
}

}  // namespace game
