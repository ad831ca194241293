#pragma once
// An aircraft the player owns (or one the game builds for a moment: an
// escort, a plane read from another player's upload code): an instance of
// an aircraft model with its own name, colour, quality, level, durability
// and shoot-down history, six part slots and three weapon slots, special
// effects and scorch marks. Every figure the menus show and a battle unit
// starts from comes out of here: the specs with quality, level, parts and
// special effects folded in, the prices, the costs of salvage, repair and
// composing, and the balance of the weapon magazines against the payload.
// Kept in the owned, salvage or trunk lists of AppData.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "game/model/Parts.h"

namespace orvel {
class Seb;
}

namespace game {

using sys::String;

class AirplaneData;
class Character;
class DataPack;
class HangarFloor;
class ShapeData;
class ShapePattern;

class Airplane : public sys::Object {
 public:
  // Format code of the plane upload code.
  static constexpr int32_t UPLOAD_CODE = 3;
  // Slot groups of fitted parts; row PARTS_ARMS holds the weapons.
  static constexpr int32_t PARTS_ARMS = 1;
  static constexpr int32_t PARTS_ROWS = 2;
  static constexpr int32_t PARTS_MAX = 6;
  static constexpr int32_t ARMS_MAX = 3;
  static constexpr int32_t QUALITY_MAX = 3;
  // Longest name in characters (the renaming screen).
  static constexpr int32_t NAMECHARAS = 12;
  // The most code units a name read from another player's upload code may
  // hold, as for the pilot form's names (a default name is the model's name
  // and a number, so it may pass NAMECHARAS); a longer one is refused.
  static constexpr int32_t WIRE_NAME_MAX = 64;
  static constexpr int32_t STATE_NORMAL = 0;
  static constexpr int32_t STATE_FALL = 1;
  static constexpr int32_t STATE_LOST = 2;
  // How long a shot-down aircraft waits for salvage, in ms (72 hours).
  static constexpr int64_t SALVAGE_TIME = 259200000;
  // Columns of a special effect {id, value, 1 = percent, 1 = fixed}.
  static constexpr int32_t SE_ID = 0;
  static constexpr int32_t SE_VALUE = 1;
  static constexpr int32_t SE_ISMUL = 2;
  static constexpr int32_t SE_FIX = 3;
  static constexpr int32_t SE_END = 4;
  // Floors of the maximum durability in percent of the full durability.
  static constexpr int32_t SHOOTDOWN_DURABILITY_MIN = 5;
  static constexpr int32_t SHOOTDOWN_DURABILITY_MIN2 = 30;
  static constexpr int32_t LEVEL_MAX = 99;
  static constexpr int32_t LEVEL_HIGH = 30;
  // Save versions from which the record holds the durability fields and the
  // sort number.
  static constexpr int32_t VERSION_DURABILITY = 8;
  static constexpr int32_t VERSION_SORT = 10;
  // The workshop floor model.
  static constexpr int32_t FLOOR_WORKSHOP = 2;

  // Per quality 1..3, rows {speck id, amount}: a percent of the model's
  // speck, or (specks 10 and 11) an amount taken as it stands.
  static const std::array<std::vector<std::array<int32_t, 2>>, 3> QUALITY_BONUS;
  // Percent of the full durability left after n shoot-downs (old saves);
  // the second table under the game flag FLAG_DURABILITY_UP.
  static const std::array<int32_t, 7> SHOOTDOWN_DURABILITY;
  static const std::array<int32_t, 8> SHOOTDOWN_DURABILITY2;
  // Percent of the full durability one more shoot-down takes off.
  static const std::array<int32_t, 3> SHOOTDOWN_DURABILITY_DOWN;
  static const std::array<int32_t, 1> SHOOTDOWN_DURABILITY_DOWN2;

  using SpecialEffect = std::array<int32_t, SE_END>;
  // A scorch mark {index in the shape's scorch list, frame, x, y}.
  using Scorch = std::array<int32_t, 4>;
  // Per special-effect record, [0] the plane's own {flat, percent} sums and
  // [1] those its parts give.
  using SpecialEffectTable = std::vector<std::array<std::array<int32_t, 2>, 2>>;

  // Empty rows of 6 and 3 slots, no model.
  Airplane();
  // Init with the model's own colour, then (second form) SetQuality.
  explicit Airplane(const std::shared_ptr<AirplaneData>& model);
  Airplane(const std::shared_ptr<AirplaneData>& model, int32_t quality);

  // --- set-up -----------------------------------------------------------
  // Sets up a plane of the model: its name, special effects and standard
  // equipment, balanced magazines, full durability, level 1.
  void Init(const std::shared_ptr<AirplaneData>& model, int32_t color);
  void Init(const std::shared_ptr<AirplaneData>& model);
  // The grade clamped to [model rarity, 3] with its speck bonuses.
  void SetQuality(int32_t quality);
  void SetRandomQuality() { SetRandomQuality(0); }
  // Draws from the aircraft row of the quality-ratio table in every case;
  // the draw is used only with the game flag FLAG_RANDOM_PARAM (else 0).
  void SetRandomQuality(int32_t bonus);
  // color_ = color, or 0 when the model is painted one way only.
  void SetColor(int32_t color);
  // A paint of the paint shop in the model's colour pattern.
  void SetPaint(int32_t paint);
  void ChangeState(int32_t state) { state_ = state; }
  void LevelUp() { ++level_; }
  // Gives the plane its id and a "#n" name when it first joins the hangar.
  void Regist();
  bool IsRegist() const { return id_ != -1; }

  // --- master data ------------------------------------------------------
  const std::shared_ptr<AirplaneData>& GetData() const { return data_; }
  const std::shared_ptr<AirplaneData>& GetRenderData() const { return data_; }
  String GetModelNumber() const;
  String GetNameShort() const { return name_; }
  // Model number, " ", the name and the quality stars.
  String GetName() const;
  int32_t GetRenderColor() const { return color_; }
  int32_t GetDrive() const;
  int32_t GetPlaneType() const;
  String GetExplain() const;
  // The model's bank (image_ + 100) of AppData's resAirplane_; -1 / null
  // when the set does not hold it.
  int32_t GetSebId() const;
  std::shared_ptr<orvel::Seb> GetSeb() const;
  // The model's index in the shape list (image_ + 100).
  int32_t GetShapeIndex() const;
  int32_t GetShadowFrame() const { return 2; }
  // --- shape queries (AirplaneShape.cpp) ---
  // The model's loaded shape (AppData::airplaneShape_ at the shape index),
  // or null when it is not loaded.
  std::shared_ptr<ShapeData> GetShape() const;
  // Pose 0 land, 1 flight, 2 inverted of the shape; null without one.
  std::shared_ptr<ShapePattern> GetShapePattern(int32_t pattern) const;
  // -1 for a pose the shape lacks; 2 for land and flight; else the pose's
  // frame.
  int32_t GetShadowFrame(int32_t pattern) const;
  // The icon of the engine part category (0), whatever the model; -1
  // without that category.
  int32_t GetDriveIcon() const;
  // How many of the shape's scorch points show at the plane's wear: within
  // 0 and the number of points, so a durability above the lowered maximum
  // shows none.
  int32_t GetRequestScorchingNum() const;
  // The scorch marks shown, grown or thinned at random (Util::Random) to
  // the requested number; rebuilt when the model changed.
  const std::vector<Scorch>& GetScorchingList();
  // --- end of shape queries ---

  // --- specks -----------------------------------------------------------
  int32_t GetSpeck(int32_t speckId) const { return GetSpeckMax(speckId, false); }
  int32_t GetSpeck(int32_t speckId, bool includeArmsWeight) const { return GetSpeckMax(speckId, includeArmsWeight); }
  int32_t GetSpeckMax(int32_t speckId) const { return GetSpeckMax(speckId, true); }
  // The model's speck with quality, level, special effects and parts; the
  // weapons' weight counts only with includeArmsWeight.
  int32_t GetSpeckMax(int32_t speckId, bool includeArmsWeight) const;
  int32_t GetWeightParts() const;
  int32_t GetWeightArms() const;
  bool IsWeightOver() const { return IsWeightOver(true); }
  bool IsWeightOver(bool includeArms) const;
  SpecialEffectTable GetSpecialEffect() const { return GetSpecialEffect(false); }
  SpecialEffectTable GetSpecialEffect(bool parts) const;
  // Rows {record id, total} of the shown effects with a non-zero total.
  std::vector<std::pair<int32_t, int32_t>> GetSpecialEffectRenderTable() const;
  String GetSpeckText(int32_t speckId) const { return GetSpeckText(speckId, GetSpeckMax(speckId, false)); }
  static String GetSpeckText(int32_t speckId, int32_t value);
  // The full durability from the model, or (reviseShootDown, after a
  // shoot-down) what the losses left.
  int32_t GetDurabilityMax(bool reviseShootDown) const;

  // --- slots ------------------------------------------------------------
  // Fits parts into the first empty slot of row type (0 parts, 1 weapons).
  void Equip(const PartsPtr& parts, int32_t type);
  // Fits parts (or null) into a slot; the old occupant goes back to the
  // spare parts and the fitted one leaves them.
  void Equip(const PartsPtr& parts, int32_t type, int32_t index);
  bool CheckEquipPossible(const PartsPtr& parts) const;
  int32_t GetPartsNum(int32_t category) const;
  int32_t GetPartsMax(int32_t category) const;
  // Groups each row by category in its old order, empty slots last.
  void PartsSort();
  void AdjustAllMagazines();
  void AdjustMagazines(const PartsPtr& arms);
  // How many pieces of the weapon the spare payload takes.
  int32_t GetUseMax(const PartsPtr& arms) const;
  bool IsArmsBonus(const PartsPtr& arms) const;
  // +40 a suited gun, +20 another suited weapon, -20 an unsuited one.
  int32_t GetArmsBonus(const PartsPtr& arms) const;

  // --- economy and progress ---------------------------------------------
  int64_t GetBasePrice() const;
  int64_t GetPrice() const;
  int64_t GetPurchasePrice() const;
  int64_t GetSalvageCost() const;
  // fallTime_ + SALVAGE_TIME - now, at least 0 (ms).
  int64_t GetSalvageTimeLimit() const;
  int64_t GetSalvageMedal() const;
  String GetSalvageTimeLimitDate() const;
  int32_t GetRepairCost() const;
  int32_t GetNextExp() const { return GetNextExp(level_); }
  // -1 from level 99 on.
  int32_t GetNextExp(int32_t level) const;
  // {levels gained, experience left} for exp more experience.
  std::array<int32_t, 2> GetLevelUpInfo(int32_t exp) const;
  int32_t GetComposeCost(const DataPack* data) const;

  // --- relations --------------------------------------------------------
  // The floor whose running workshop task works on this aircraft, or null.
  std::shared_ptr<HangarFloor> GetWorkshop() const;
  bool IsWorking() const { return GetWorkshop() != nullptr; }
  // The pilot who flew it in the last sortie while still a member, or null.
  std::shared_ptr<Character> GetLastPilot() const;

  // --- records ----------------------------------------------------------
  // Both writers refuse a count or value that would not fit its byte or
  // short field with InvalidOperationException naming the record, before
  // their first byte.
  // The save record of the game save's aircraft blocks.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  // Reads a save record into a fresh plane; the game-save version and the
  // hangar must have been read.
  void Deserialize(const orvel::InputStreamPtr& stream);
  // The upload code another player's game reads.
  void SerializeUpload(const orvel::OutputStreamPtr& os) const;
  // Reads an upload code into a fresh plane; anything that does not fit the
  // tables or the bytes is refused whole with LT("機体のﾃﾞｰﾀｺｰﾄﾞが不正").
  void DeserializeUpload(const orvel::InputStreamPtr& stream);

  // The aircraft's id; -1 until Regist (or AppData::PatchAirplaneIds).
  int32_t id_ = -1;
  int32_t modelId_ = -1;
  String name_;
  // Row 0 the part slots, row 1 the weapon slots; an empty slot is null.
  sys::Array<sys::Array<PartsPtr>> parts_;
  int32_t color_ = 0;
  int32_t quality_ = 0;
  std::array<int32_t, 22> bonusSpeck_{};
  // When set, the specks are exactly these (escort planes).
  std::vector<int32_t> overloadSpeck_;
  int32_t durabilityMax_ = 0;
  int32_t shootDownDamageCount_ = 0;
  int32_t durability_ = 0;
  int32_t shootDownCount_ = 0;
  int32_t state_ = STATE_NORMAL;
  int32_t fallField_ = -1;
  int32_t fallStage_ = -1;
  // When it was shot down (ms).
  int64_t fallTime_ = 0;
  // The floor it is parked on (the floor owns the aircraft's place).
  std::weak_ptr<HangarFloor> hangar_;
  std::vector<SpecialEffect> specialEffects_;
  int32_t scorchingModel_ = -1;
  std::vector<Scorch> scorchingList_;
  int32_t level_ = 1;
  int32_t exp_ = 0;
  int32_t sort_ = -1;

 private:
  void newSlots();
  // Both rows of slots at their lengths, nothing fitted, and no array of
  // them shared with another holder.
  bool slotsEmpty() const;
  void writeTail(const orvel::OutputStreamPtr& os, bool upload) const;
  // The parking place as the save record keeps it: the grid cell {column,
  // row} of the floor the plane is parked on, none when it is not parked.
  std::optional<std::array<int32_t, 2>> parkingCell() const;
  // The floor at a grid cell of the hangar of the game being read, or null
  // when that hangar has none there.
  static std::shared_ptr<HangarFloor> readingFloorAt(uint8_t column, uint8_t row);
  // Parts sums of the speck over both rows (the weapons skipped for the
  // weight unless includeArmsWeight).
  int64_t partsTotal(int32_t pspeck, bool includeArmsWeight) const;
  void balanceMagazines();

  std::shared_ptr<AirplaneData> data_;
};

using AirplanePtr = std::shared_ptr<Airplane>;

}  // namespace game
