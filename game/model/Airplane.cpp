#include "game/model/Airplane.h"

#include <algorithm>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/StreamUtil.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"

namespace game {

void Airplane::Init(const std::shared_ptr<AirplaneData>& model, int32_t color) {
  data_ = model;
  SetColor(color);
  parts_ = sys::Array<sys::Array<PartsPtr>>(PARTS_ROWS);
  for (int32_t r = 0; r < PARTS_ROWS; ++r) parts_[r] = sys::Array<PartsPtr>(0);
}

void Airplane::Init(const std::shared_ptr<AirplaneData>& model) { Init(model, model ? model->color_ : 0); }

void Airplane::SetColor(int32_t color) {
  color_ = data_ && data_->colorPattern_ == AirplaneData::COLORPAT_NONE ? 0 : color;
}

std::shared_ptr<orvel::Seb> Airplane::GetSeb() const {
  if (!data_) return nullptr;
  const auto& res = AppData::GetInstance().resAirplane_;
  const int32_t bank = data_->GetShapeIndex();
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length()) return nullptr;
  return res->seb[bank];
}

void Airplane::Serialize(const orvel::OutputStreamPtr& os) const { orvel::StreamUtil::WriteInt(os, id_); }

void Airplane::Deserialize(const orvel::InputStreamPtr& stream) { id_ = orvel::StreamUtil::ReadInt(stream); }

std::shared_ptr<HangarFloor> Airplane::GetWorkshop() const {
  const auto& hangar = AppData::GetInstance().hangar_;
  if (!hangar || hangar->floors_.IsNull()) return nullptr;
  for (int32_t row = 0; row < hangar->floors_.Length(); ++row) {
    const auto& places = hangar->floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (floor && floor->laboTask_.type_ != -1 && floor->laboTask_.target_.data_.get() == this) return floor;
    }
  }
  return nullptr;
}

bool Airplane::IsWorking() const { return GetWorkshop() != nullptr; }

int64_t Airplane::GetSalvageTimeLimit() const {
  return std::max<int64_t>(fallTime_ + SALVAGE_TIME - AppData::GetTimeMillis(), 0);
}

}  // namespace game
