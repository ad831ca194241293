#pragma once
// A part or weapon the player owns: an instance of a part model with its
// quality grade, attribute, level and experience, quality bonuses, special
// effects, four reinforcement slots filled with material items and, for a
// counted weapon, its magazine. Fitted in an aircraft's slots or kept spare
// in AppData::parts_; aircraft tell their fitted parts apart by the objects
// themselves.
//
// Two byte forms, big-endian: the save record (Serialize) and the upload
// record that travels inside a plane upload code (SerializeUpload). The
// upload record comes from other players, so its reader checks every id and
// count against the tables and the bytes left and refuses a bad record whole.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

class PartsData;
class PartsCategoryData;
class BulletData;
class ItemData;
class Item;
class Airplane;
class HangarFloor;
class DataPack;
class RecordCursor;

// The empty table that fresh slots and parts share for their speck rows and
// special effects: an empty array has nothing to change, and sharing it
// spares every part of a loaded squadron five allocations.
sys::Array<sys::Array<int32_t>> EmptyPartsTable();

// One reinforcement slot of a part (Parts::ReinforceSlot): the material item
// in it and the speck changes it gives, as computed when the item went in.
class PartsReinforceSlot {
 public:
  static constexpr int32_t TYPE_MAIN = 0;
  static constexpr int32_t TYPE_SUB = 1;
  // The share of the model's speck above which a flat change counts half.
  static constexpr int32_t ATTENUATION_SPECK_RETIO = 50;
  // Percent per combining pair.
  static constexpr int32_t COMBINATION_BONUS = 20;
  // A slot record holds at most this many speck rows (its count is a byte).
  static constexpr int32_t SPECKS_MAX = 127;

  PartsReinforceSlot() : PartsReinforceSlot(TYPE_MAIN) {}
  explicit PartsReinforceSlot(int32_t type) : type_(type) {}

  // 100 for a main slot, 30 for a sub slot.
  static int32_t GetSlotTypeRatio(int32_t slotType) { return slotType == TYPE_MAIN ? 100 : 30; }

  // More than SPECKS_MAX rows, or a value outside its field, raises an
  // error naming the record before anything is written.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  // Overwrites this slot.
  void Deserialize(const orvel::InputStreamPtr& stream);
  void Deserialize(RecordCursor& in);

  int32_t type_ = TYPE_MAIN;
  int32_t itemId_ = -1;
  int32_t quality_ = 0;
  int32_t bonus_ = 0;
  // Rows {parts speck id, value}; empty for an empty slot.
  sys::Array<sys::Array<int32_t>> specks_ = EmptyPartsTable();
};

class Parts : public sys::Object {
 public:
  using IntArray = sys::Array<int32_t>;
  using IntTable = sys::Array<sys::Array<int32_t>>;

  static constexpr int32_t REINFORCE_SLOT_MAX = 4;
  static constexpr int32_t SE_ID = 0;
  static constexpr int32_t SE_VALUE = 1;
  static constexpr int32_t SE_ISMUL = 2;
  static constexpr int32_t SE_FIX = 3;
  static constexpr int32_t SE_END = 4;
  static constexpr int32_t LEVEL_MAX = 99;
  static constexpr int32_t LEVEL_HIGH = 30;
  static constexpr int32_t QUALITY_MAX = 3;
  // Most rows one material gives one part.
  static constexpr int32_t REINFORCE_ROWS_MAX = 5;
  // The largest magnitude a record read from bytes may give a bonus speck, a
  // slot's speck change, a special effect's value or a speck they sum to.
  // The game's own values stay far below it (the largest it sets is an
  // aircraft's payload bonus of 100000); a record beyond it is damaged or
  // forged, and values within it keep every sum of specks inside an int.
  static constexpr int32_t RECORD_VALUE_MAX = 1000000;

  using ReinforceSlot = PartsReinforceSlot;

  // Empty: no model, zero bonuses, four empty slots (slot 0 main).
  Parts();
  explicit Parts(const std::shared_ptr<PartsData>& model);
  // The model's capacity, attribute, fixed special effects and fresh slots.
  Parts& Init(const std::shared_ptr<PartsData>& model);

  // Model forwarders; the model is null when its id names none.
  std::shared_ptr<PartsData> GetData() const;
  bool GetTypeA() const { return IsArms(); }
  sys::String GetName() const;
  std::shared_ptr<BulletData> GetBullet() const;
  bool IsUsable() const;
  bool IsArms() const;
  bool IsParts() const { return !IsArms(); }
  bool IsNum() const;
  int32_t GetIcon() const;
  int32_t GetIconBg() const;
  int32_t GetImage() const;
  int32_t GetCategoryId() const;
  std::shared_ptr<PartsCategoryData> GetCategory() const;
  bool Check(int32_t bit) const;
  sys::String GetExplain() const;
  int32_t GetSpecialEffectSlot() const;
  int64_t GetImproveCost() const;
  int32_t GetHitRank() const;
  bool HasLevel() const;
  int32_t GetAttribute() const { return attribute_; }
  int32_t GetValue() const;

  // The speck with quality bonus, level growth, reinforcement and special
  // effects; REINFORCE at most 4, WEIGHT at least 1.
  int32_t GetSpeck(int32_t speckId) const;
  // The most level growth adds to a speck by level 30.
  int32_t GetBonusSpeckMax(int32_t speckId) const;
  sys::String GetSpeckText(int32_t speckId) const { return GetSpeckText(speckId, GetSpeck(speckId)); }
  static sys::String GetSpeckText(int32_t speckId, int32_t value);
  int32_t GetToAreaIcon() const;
  bool IsReinforce() const;
  int32_t GetBulletTotal() const;
  // 1 for a part that is not counted; else the sortie's magazine when set.
  int32_t GetUseMax() const;
  // Counted parts: fills the magazine to max, at most the COUNT speck.
  void SetUseMax(int32_t max);

  // The grade, between the model's rarity and 3, with its bonuses; 0 for a
  // category without material slots. Given once, right after Init.
  void SetQuality(int32_t quality);
  void SetRandomQuality() { SetRandomQuality(0); }
  // Draws from the parts row of the quality-ratio table in every case; the
  // draw is used only with the game flag FLAG_RANDOM_PARAM (else grade 0).
  void SetRandomQuality(int32_t bonus);
  void SetAttribute(int32_t attribute) { SetAttribute(attribute, false); }
  // Nothing for a model with a fixed attribute, or for another attribute
  // when the model allows no change.
  void SetAttribute(int32_t attribute, bool isDefault);
  void SetRandomAttribute() { SetRandomAttribute(-1, 15); }
  void SetRandomAttribute(int32_t priorityAttribute) { SetRandomAttribute(priorityAttribute, 15); }
  // With FLAG_RANDOM_PARAM and a model that allows change, a chance of
  // attributeRatio in 100 to draw a new default attribute among those the
  // weapon may carry, favouring priorityAttribute (-1 none).
  void SetRandomAttribute(int32_t priorityAttribute, int32_t attributeRatio);
  bool IsFixedAttribute() const;
  bool IsFixedSpecialEffect() const;

  // The rows a material gives this part in a slot: {effect, value} for a
  // speck change, {12, id, percent, value} and {13, attribute} as the table
  // has them; empty without an item or group.
  std::vector<std::array<int32_t, 4>> GetReinforce(int32_t slot) const;
  std::vector<std::array<int32_t, 4>> GetReinforce(int32_t slotType, const std::shared_ptr<Item>& item,
                                                   int32_t bonus) const;
  std::vector<std::array<int32_t, 4>> GetReinforce(int32_t slotType, const std::shared_ptr<ItemData>& item,
                                                   int32_t quality, int32_t bonus) const;
  // The speck rows of GetReinforce as {parts speck id, value}; null without
  // an item.
  IntTable GetReinforceSpeck(int32_t slotType, const std::shared_ptr<Item>& item, int32_t bonus) const;
  IntTable GetReinforceSpeck(int32_t slotType, const std::shared_ptr<ItemData>& item, int32_t quality,
                             int32_t bonus) const;
  void SetReinforceSlot(int32_t slot, const std::shared_ptr<Item>& item) { SetReinforceSlot(slot, item, true); }
  void SetReinforceSlot(int32_t slot, const std::shared_ptr<Item>& item, bool updateBonus);
  void SetReinforceSlot(int32_t slot, const std::shared_ptr<ItemData>& item, int32_t quality) {
    SetReinforceSlot(slot, item, quality, true);
  }
  void SetReinforceSlot(int32_t slot, const std::shared_ptr<ItemData>& item, int32_t quality, bool updateBonus);
  void UpdateRainforseSlots();
  void UpdateRainforseSlot(int32_t slot);
  void CheckAndResetAttribute();
  void CheckAndResetSe();

  // The model's price by quality, cut to a multiple of 50.
  int64_t GetBasePrice() const;
  int64_t GetPrice() const;
  // What the shop pays: at least 50, at most the base price.
  int64_t GetPurchasePrice() const;
  int32_t GetNextExp() const { return GetNextExp(level_); }
  // -1 from the top level on.
  int32_t GetNextExp(int32_t level) const;
  // {levels gained, experience} after adding exp; experience beyond the top
  // level is dropped.
  std::array<int32_t, 2> GetLevelUpInfo(int32_t exp) const;
  void LevelUp() { ++level_; }
  // The money a material (null: none) costs to compose into this part.
  int32_t GetComposeCost(const DataPack* data) const;

  // The owned aircraft this very part is fitted to, or null.
  std::shared_ptr<Airplane> GetEquipAirplane() const;
  // The built workshop floor (floor model 2) whose running task works on
  // this part; both names ask the same scan.
  std::shared_ptr<HangarFloor> GetLaboratory() const;
  std::shared_ptr<HangarFloor> GetWorkshop() const { return GetLaboratory(); }
  bool IsWorking() const { return GetWorkshop() != nullptr; }

  // The save record (PartsRecord.cpp). A value outside its one- or two-byte
  // field raises InvalidOperationException naming the record before
  // anything is written; the upload writer does the same.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  // Fills this freshly constructed part; refills the magazine and repairs
  // attributes the table no longer marks as attack attributes. Every count
  // is checked against the bytes left before anything is allocated; a part
  // model the table lacks or a level outside 1 to LEVEL_MAX raises
  // IllegalFileException.
  void Deserialize(const orvel::InputStreamPtr& stream);
  // The same from a cursor over the stream (the record of a fitted part
  // inside its aircraft's).
  void Deserialize(RecordCursor& in);
  void SerializeUpload(const orvel::OutputStreamPtr& os) const;
  // Fills this freshly constructed part from another player's record: the
  // model, attribute, item and special-effect ids must name records, the
  // level and the magazine must fit, counts must fit the bytes left;
  // anything else raises IllegalFileException.
  void DeserializeUpload(const orvel::InputStreamPtr& stream);

  int32_t modelId_ = -1;
  int32_t quality_ = 0;
  // Pieces left in the magazine of a counted weapon.
  int32_t useNum_ = 0;
  int32_t useMax_ = 0;
  // The magazine in force during a sortie; 0 none.
  int32_t advUseMax_ = 0;
  int32_t attribute_ = 0;
  IntArray bonusSpeck_;
  int32_t autoReload_ = 0;
  int32_t defaultAttribute_ = 0;
  std::array<ReinforceSlot, REINFORCE_SLOT_MAX> reinforceSlot_;
  // Each {SE_ID, SE_VALUE, SE_ISMUL, SE_FIX}.
  sys::Array<IntArray> specialEffects_ = EmptyPartsTable();
  int32_t level_ = 1;
  int32_t exp_ = 0;

 private:
  void resetSlots();
  void readBody(RecordCursor& in, bool upload);
  // Refuses, naming the record, a value read that passes RECORD_VALUE_MAX.
  void checkValues(const char16_t* record) const;
};

using PartsPtr = std::shared_ptr<Parts>;

}  // namespace game
