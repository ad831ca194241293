#pragma once
// A creature of "creatures.txt": an enemy met on the field maps and in
// battle. The record holds its looks, element, habitat and movement, its
// status as ranks in thirds, its action patterns and drop tables, and the
// player's progress with it (found, photographs, drops obtained).
//
// Status values come from shared rank tables built once from a compact
// notation: a rank text is a run of "[level:value,easing]" segments, where
// the value may be "xF" (F times the first value) or "N%"; a rank text with
// one segment borrows the later segments of the last richer rank text of
// its row. Between segments the value eases; past the last it goes on
// linearly with the last step.
//
// Columns 0-3 are not read; 4 id to 37 flag. The id comes from column 4.

#include <array>
#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace orvel {
class Seb;
}

namespace game {

class ShapeData;
class AreaData;

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class CreatureData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 38;

  static constexpr int32_t AREA_LAND = 0;
  static constexpr int32_t AREA_MARINE = 1;
  static constexpr int32_t AREA_SKY = 2;
  static constexpr int32_t AREA_END = 3;
  static const std::array<const char16_t*, 3> AREANAMES;

  static constexpr int32_t FLAG_STAND_ATTACK = 2;
  static constexpr int32_t FLAG_NORMAL_ANIM_LOOP = 4;
  static constexpr int32_t FLAG_ATTACK_ANIM_LOOP = 8;
  static constexpr int32_t FLAG_STARTING_CAMERA = 16;
  static constexpr int32_t FLAG_RANDOM_QUEST = 32;
  static constexpr int32_t FLAG_MACHINE = 64;
  static constexpr int32_t FLAG_MATERIAL = 128;
  static constexpr int32_t FLAG_WAIRO = 256;
  static constexpr int32_t FLAG_HIDE = 512;

  static constexpr int32_t ACTPAT_NORMAL = 0;
  static constexpr int32_t ACTPAT_ESCAPE = 1;
  static constexpr int32_t ACTPAT_SEED = 2;
  static constexpr int32_t DROPTABLETYPE_ITEM = 0;
  static constexpr int32_t DROPTABLETYPE_PARTS = 1;
  static constexpr int32_t ACTEFFECT_CHARGE = 0;
  static constexpr int32_t ACTEFFECT_SET = 1;
  static constexpr int32_t ACTEFFECT_SHOT = 2;

  static constexpr int32_t PHOTORANK_C = 0;
  static constexpr int32_t PHOTORANK_B = 1;
  static constexpr int32_t PHOTORANK_A = 2;
  static constexpr int32_t PHOTORANK_S = 3;
  static constexpr int32_t PHOTORANK_END = 4;
  static constexpr std::array<int32_t, 4> PHOTORANKPOINT = {3, 8, 20, 40};
  static constexpr int32_t PHOTOBONUS_DAMAGE = 10;
  static constexpr int32_t PHOTOBONUS_DROP = 5;

  static constexpr int32_t ID_WAIRO_DX = 30;
  static constexpr int32_t ID_SEED = 186;
  static constexpr int32_t ID_METALBOC = 231;
  static constexpr int32_t ID_MEDALBOC = 258;

  static constexpr int32_t STATUS_HP = 0;
  static constexpr int32_t STATUS_SPEED = 1;
  static constexpr int32_t STATUS_DEFENSE = 2;
  static constexpr int32_t STATUS_MOBILITY = 3;
  static constexpr int32_t STATUS_LUCK = 4;
  static constexpr int32_t STATUS_ATK_TEC = 5;
  static constexpr int32_t STATUS_DEF_TEC = 6;
  static constexpr int32_t STATUS_STEALTH = 7;
  static constexpr int32_t STATUS_END = 8;

  static constexpr int32_t STRANKPARAM_HP = 0;
  static constexpr int32_t STRANKPARAM_OFFENSE = 1;
  static constexpr int32_t STRANKPARAM_DEFENSE = 2;
  static constexpr int32_t STRANKPARAM_SPEED = 3;
  static constexpr int32_t STRANKPARAM_MOBIL = 4;
  static constexpr int32_t STRANKPARAM_HIT = 5;
  static constexpr int32_t STRANKPARAM_LUCK = 6;
  static constexpr int32_t STRANKPARAM_ATK_TEC = 7;
  static constexpr int32_t STRANKPARAM_DEF_TEC = 8;
  static constexpr int32_t STRANKPARAM_EXP = 9;
  static constexpr int32_t STRANKPARAM_END = 10;

  static constexpr int32_t STRANK_E = 0;
  static constexpr int32_t STRANK_D = 1;
  static constexpr int32_t STRANK_C = 2;
  static constexpr int32_t STRANK_B = 3;
  static constexpr int32_t STRANK_A = 4;
  static constexpr int32_t STRANK_S = 5;
  static constexpr int32_t STRANK_SS = 6;
  static constexpr int32_t STRANK_SSS = 7;
  static constexpr int32_t STRANK_END = 8;

  static constexpr int32_t ACTDATA_FRAME = 0;
  static constexpr int32_t ACTDATA_SKILL = 1;
  static constexpr int32_t ACTDATA_POWER = 2;
  static constexpr int32_t ACTDATA_HIT = 3;
  static constexpr int32_t ACTDATA_HOMING = 4;
  static constexpr int32_t ACTDATA_SHOT = 5;
  static constexpr int32_t ACTDATA_TARGET = 6;
  static constexpr int32_t ACTDATA_SCOPE = 7;
  static constexpr int32_t ACTDATA_INFLUENCE = 8;
  static constexpr int32_t ACTDATA_TARGETS_LIMIT = 9;
  static constexpr int32_t ACTDATA_BULLET = 10;
  static constexpr int32_t ACTDATA_OFFSET_X = 11;
  static constexpr int32_t ACTDATA_OFFSET_H = 12;
  static constexpr int32_t ACTDATA_CHARGE_FRAME = 13;
  static constexpr int32_t ACTDATA_CHARGE_BEGIN_WAIT = 14;
  static constexpr int32_t ACTDATA_CHARGE_LAST_WAIT = 15;
  static constexpr int32_t ACTDATA_SET_WAIT = 16;
  static constexpr int32_t ACTDATA_SET_RELOAD = 17;
  static constexpr int32_t ACTDATA_SET_SHOT = 18;
  static constexpr int32_t ACTDATA_SHOT_WAIT = 19;
  static constexpr int32_t ACTDATA_SHOT_NEXT = 20;
  static constexpr int32_t ACTDATA_SHOT_RELOAD = 21;
  static constexpr int32_t ACTDATA_SHOT_BULLETS = 22;
  static constexpr int32_t ACTDATA_SHOT_BULLET_WAIT = 23;
  static constexpr int32_t ACTDATA_SHOT_RANDOM = 24;
  static constexpr int32_t ACTDATA_SHOT_THRUST_DELAY = 25;
  static constexpr int32_t ACTDATA_SHOT_AIR_ANGLE = 26;

  // The rank notation: per table the soft limits, then the ranks E to SSS.
  static const std::array<std::array<const char*, 9>, 10> STRANKPARAMATER_SOURCE;
  // Built from the notation on first use: per table the limits, and per
  // table and rank the triplets level, value, easing of its segments.
  static const sys::Array<IntArray>& STRANKPARAM_LIMITS();
  static const sys::Array<IntTable>& STRANKPARAM_TABLE();

  CreatureData();
  // One line of "creatures.txt"; the line number is not used.
  CreatureData(int32_t no, const String& src);

  void Load(const String& src);

  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  void ChangeState(int32_t state);
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // Status ids 0 to 7; others raise ArgumentOutOfRangeException.
  int32_t GetStatus(int32_t statusId, int32_t level) const;
  static int32_t GetStatusValueFromRank(int32_t statusId, int32_t rank3, int32_t level);
  // The rank table of a status; -1 for stealth and unknown ids.
  static int32_t GetParamIdFromRank(int32_t statusId);
  // rank3 0 to 23 (rank * 3 + step); others raise ArgumentOutOfRangeException.
  static int32_t GetValueFromRank(int32_t tableId, int32_t rank3, int32_t level);
  static int32_t GetStatusValueFromRank(const IntArray& table, int32_t level);
  int32_t GetDropExp(int32_t level) const { return GetValueFromRank(STRANKPARAM_EXP, dropExp_, level); }

  // Builds and releases the battle data: action points per sprite frame and
  // the drop tables ordered by ratio, smallest first.
  void Use();
  void Unuse();
  // The action points [x, y, order] of a sprite frame; null for none.
  sys::Array<IntArray> GetActionPoints(int32_t frame) const;
  int32_t GetActionPointNum(int32_t frame) const;
  // The index of that very row in actionData_, or -1.
  int32_t GetActionDataIndex(const IntArray& act) const;

  sys::Array<float> CalcDropRatio() const;
  // -1 for an index past the last table or a table that cannot drop.
  float CalcDropRatio(int32_t tableIndex) const;

  String GetActionText(int32_t actNo) const;
  // Null when the action has no own text or no effect.
  String GetActionTextAfter(int32_t actNo) const;

  bool IsArea(int32_t area) const { return baseArea_ == area || shadowImage_ != -1; }
  bool IsFlying() const { return baseArea_ == AREA_SKY; }
  int32_t GetAnimationSpeed() const { return animationSpeed_ == -1 ? 10 : animationSpeed_; }
  // 0 for a landform the habitat list does not reach.
  int32_t GetHabitatRatio(int32_t landform) const;
  // The ratio for the area's base landform.
  int32_t GetHabitatRatio(const AreaData& field) const;
  std::shared_ptr<orvel::Seb> GetSeb() const;
  int32_t GetShapeIndex() const { return seb_ + 100; }
  // The creature's shape among AppData's creature shapes, loaded on first
  // use; null when the index lies past the shape table or nothing could be
  // loaded.
  std::shared_ptr<ShapeData> GetShape() const;
  int32_t GetPhotoPointMax() const;

  String name_;
  int32_t seb_ = 0;
  int32_t image_ = 0;
  int32_t animationSpeed_ = -1;
  int32_t shadowImage_ = -1;
  int32_t shadowWidth_ = 0;
  int32_t attribute_ = 0;
  int32_t baseArea_ = AREA_LAND;
  int32_t dir_ = 0;
  int32_t actionPattern_ = ACTPAT_NORMAL;
  int32_t strength_ = 0;
  int32_t rare_ = 0;
  IntArray habitats_ = IntArray(0);
  int32_t crashEffect_ = 0;
  int32_t crashScale_ = 0;
  int32_t weightRank_ = 0;
  int32_t bodySize_ = 0;
  int32_t speedRank_ = 0;
  IntArray wide_ = IntArray(0);
  IntArray status_ = IntArray(0);
  IntArray resist_ = IntArray(10);
  IntArray abilities_ = IntArray(0);
  sys::Array<sys::Array<IntTable>> actionTerm_ = sys::Array<sys::Array<IntTable>>(0);
  IntTable actionRatio_ = IntTable(0);
  IntTable actionData_ = IntTable(0);
  sys::Array<sys::Array<sys::Array<IntTable>>> actionEffect_ = sys::Array<sys::Array<sys::Array<IntTable>>>(0);
  sys::Array<IntTable> actionBadRatio_ = sys::Array<IntTable>(0);
  sys::Array<String> actionText_ = sys::Array<String>(0);
  int32_t dropExp_ = 0;
  IntTable dropItemTable_ = IntTable(0);
  IntArray dropItemList_ = IntArray(0);
  IntTable data_ = IntTable(0);
  String explain_;

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  bool lockRandomAppear_ = false;
  int32_t photoCount_ = 0;
  int32_t photoPoint_ = 0;
  int32_t photoBestStage_ = -1;
  int32_t photoBestChara_ = -1;
  int32_t photoBestRank_ = -1;
  bool photoNew_ = false;
  sys::Array<bool> findDropItems_ = sys::Array<bool>(0);
  bool photoRead_ = false;
  int32_t sort_ = 0;
  int32_t testOrder_ = 0;

  IntArray actionFrames_;
  sys::Array<sys::Array<IntArray>> actionPoints_;
  sys::Array<float> dropRatios_;
  sys::Array<IntTable> dropItems_;

 private:
  bool HasEffect(int32_t actNo) const;
};

using CreatureDataPtr = std::shared_ptr<CreatureData>;

}  // namespace game
