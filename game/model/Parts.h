#pragma once
// A part or weapon the player owns: an instance of a part model with its
// quality, attribute and the special effects it carries, fitted to an
// aircraft's slots. Aircraft tell their fitted weapons apart by the part
// objects themselves.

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

  // The grade, between the model's rarity and 3.
  void SetQuality(int32_t quality);
  void SetRandomQuality() { SetRandomQuality(0); }
  // Draws from the parts row of the quality-ratio table in every case; the
  // draw is used only with the game flag FLAG_RANDOM_PARAM (else grade 0).
  void SetRandomQuality(int32_t bonus);
  // Nothing for a model with a fixed attribute, or for another attribute
  // when the model allows no change.
  void SetAttribute(int32_t attribute, bool isDefault);
  void SetRandomAttribute() { SetRandomAttribute(-1, 15); }
  void SetRandomAttribute(int32_t priorityAttribute) { SetRandomAttribute(priorityAttribute, 15); }
  // With FLAG_RANDOM_PARAM and a model that allows change, a chance of
  // attributeRatio in 100 to draw a new default attribute among those the
  // weapon may carry, favouring priorityAttribute (-1 none).
  void SetRandomAttribute(int32_t priorityAttribute, int32_t attributeRatio);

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
  int32_t level_ = 1;
  // Uses left in this battle.
  int32_t useNum_ = 0;
  int32_t defaultAttribute_ = 0;
  // Each entry an effect id first, then its values.
  sys::Array<sys::Array<int32_t>> specialEffects_ = sys::Array<sys::Array<int32_t>>(0);
};

using PartsPtr = std::shared_ptr<Parts>;

}  // namespace game
