#include "game/model/Parts.h"

#include "game/core/AppData.h"
#include "game/data/PartsData.h"

namespace game {

Parts::Parts(const std::shared_ptr<PartsData>& model) : modelId_(model->id_) {}

std::shared_ptr<PartsData> Parts::GetData() const {
  const auto& table = AppData::GetInstance().partsData_;
  if (table.IsNull() || modelId_ < 0 || modelId_ >= table.Length()) return nullptr;
  return table[modelId_];
}

bool Parts::IsArms() const {
  const auto data = GetData();
  return data && data->IsArms();
}

int32_t Parts::GetValue() const {
  const auto data = GetData();
  return data ? data->GetValue() : -1;
}

int64_t Parts::GetPurchasePrice() const {
  const auto data = GetData();
  return data ? data->price_ : 0;
}

sys::String Parts::GetName() const {
  const auto data = GetData();
  return data ? data->name_ : sys::String(u"");
}

}  // namespace game
