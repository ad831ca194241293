#include "game/model/Parts.h"

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/PartsData.h"

namespace game {

Parts::Parts(const std::shared_ptr<PartsData>& model)
    : modelId_(model->id_), attribute_(model->attribute_), defaultAttribute_(model->attribute_) {}

void Parts::SetQuality(int32_t quality) {
  const auto data = GetData();
  quality_ = std::clamp(quality, data ? data->rare_ : 0, 3);
}

void Parts::SetRandomQuality(int32_t bonus) {
  const int32_t choice = Util::RandomChoice(AppData::QUALITY_RATIOS[AppData::QUALITYRATIO_PARTS][bonus]);
  SetQuality(AppData::GetInstance().Check(AppData::FLAG_RANDOM_PARAM) ? std::max(choice, 0) : 0);
}

void Parts::SetAttribute(int32_t attribute, bool isDefault) {
  const auto data = GetData();
  if (!data || data->attribute_ >= 1) return;
  if (attribute != data->attribute_ && !data->isAttributeChange_) return;
  attribute_ = attribute;
  if (isDefault) defaultAttribute_ = attribute;
}

void Parts::SetRandomAttribute(int32_t priorityAttribute, int32_t attributeRatio) {
  AppData& app = AppData::GetInstance();
  if (!app.Check(AppData::FLAG_RANDOM_PARAM)) return;
  const auto data = GetData();
  const auto& attributes = app.attributeData_;
  IntArray weights(attributes.Length());
  for (int32_t i = 0; i < weights.Length(); ++i) weights[i] = 100;
  if (!data || data->attribute_ >= 1 || !data->isAttributeChange_) return;
  if (Util::Random(100) >= attributeRatio) return;
  for (int32_t i = 0; i < weights.Length(); ++i) {
    const bool attack = attributes[i] && attributes[i]->Check(AttributeData::FLAG_ATTACK);
    const auto& info = data->attrArmsInfo_;
    if (attack && !info.IsNull() && i < info.Length() && !info[i].IsNull() && info[i].Length() > 0) {
      weights[i] = info[i][0];
    }
    if (!attack) weights[i] = 0;
  }
  if (priorityAttribute == -1) {
    if (attribute_ >= 0 && attribute_ < weights.Length()) weights[attribute_] = 0;
  } else {
    if (priorityAttribute >= 0 && priorityAttribute < attributes.Length() && attributes[priorityAttribute]) {
      const int32_t contrary = attributes[priorityAttribute]->contrary_;
      if (contrary >= 0 && contrary < weights.Length()) weights[contrary] = 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < weights.Length(); ++i) n += weights[i] > 0 ? 1 : 0;
    for (int32_t i = 0; i < weights.Length(); ++i) {
      weights[i] = i == priorityAttribute ? weights[i] * 5 : sys::Div(weights[i], n);
    }
  }
  const int32_t choice = Util::RandomChoice(weights);
  if (choice != -1) {
    SetAttribute(choice, true);
    defaultAttribute_ = attribute_;
  }
}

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
