#pragma once
// A part model of the parts table: what the store and the shop read of it.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class PartsData : public BaseData {
 public:
  static constexpr int32_t HAVE_COUNT_MAX = 999;

  PartsData() = default;

  // A weapon: its category is a weapon category.
  bool IsArms() const { return isArms_; }
  // Value level 0..10, -1 when it needs no technology.
  int32_t GetValue() const { return value_; }
  // A weapon, or the factory (game flag FLAG_FACTORY) is open.
  bool CheckAcquirePossible() const;

  String name_;
  int32_t category_ = 0;
  bool isArms_ = false;
  int32_t value_ = -1;
  int64_t price_ = 0;
  int32_t state_ = STATE_UNFINDED;
  // The model's own attribute; 1 or more is fixed.
  int32_t attribute_ = 0;
  // A weapon that can take other attributes, with its weight per attribute
  // id (rows of one int; 0 not offered).
  bool isAttributeChange_ = false;
  sys::Array<sys::Array<int32_t>> attrArmsInfo_;
  bool isEnable_ = true;
  bool isLottery_ = false;
  bool isSaleTansel_ = false;
  int32_t rare_ = 0;
  // How many of this model the player has ever acquired, at most 999.
  int32_t haveCount_ = 0;
};

using PartsDataPtr = std::shared_ptr<PartsData>;

}  // namespace game
