#pragma once
// An owned part: an instance of a part model with its quality, attribute
// and the special effects it carries.

#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"

namespace game {

class PartsData;

class Parts : public sys::Object {
 public:
  Parts() = default;
  explicit Parts(const std::shared_ptr<PartsData>& model);

  // The model, or null when the model id names none.
  std::shared_ptr<PartsData> GetData() const;
  bool IsArms() const;
  bool IsParts() const { return !IsArms(); }
  int32_t GetValue() const;
  int64_t GetPurchasePrice() const;
  sys::String GetName() const;

  int32_t modelId_ = -1;
  int32_t quality_ = 0;
  int32_t attribute_ = 0;
  // Each entry an effect id first, then its values.
  sys::Array<sys::Array<int32_t>> specialEffects_ = sys::Array<sys::Array<int32_t>>(0);
};

using PartsPtr = std::shared_ptr<Parts>;

}  // namespace game
