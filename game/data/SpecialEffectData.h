#pragma once
// A special effect of "specialEffects.txt" that a part or an aircraft can
// carry: a passive ability for the battle unit's potence code or a speck
// bonus, with the found state the part collection shows. Columns: 0 id,
// 1 name, 2 icon, 3 potence timing, 4 and 5 the two term lists, 6 potence
// formulas, 7 enchantment skill, 8 aircraft speck, 9 part speck,
// 10 explanation, 11 flag.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class SpecialEffectData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 12;

  static constexpr int32_t FLAG_NUMBER = 2;
  static constexpr int32_t FLAG_BAD = 4;
  static constexpr int32_t FLAG_SHOW = 8;

  using IntTable = sys::Array<sys::Array<int32_t>>;

  SpecialEffectData() = default;
  explicit SpecialEffectData(const String& src);

  // A short row or a bad number fails.
  void Load(const String& src);

  // Found marks the effect new when it was unfound.
  void ChangeState(int32_t state) {
    if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
    state_ = state;
  }
  // Unfound, or found and new with FLAG_INIT_FIND; a second call changes
  // nothing more.
  void NewGame() override;
  // state_ as a byte, new_ as a boolean.
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  String name_;
  int32_t icon_ = 0;
  int32_t potentTiming_ = 0;
  sys::Array<sys::Array<IntTable>> potentTerms_ = sys::Array<sys::Array<IntTable>>(2);
  sys::Array<sys::Array<IntTable>> potence_;
  int32_t enchantSkill_ = -1;
  int32_t airplaneSpeck_ = -1;
  int32_t partsSpeck_ = -1;
  String explain_;

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  bool read_ = false;
};

using SpecialEffectDataPtr = std::shared_ptr<SpecialEffectData>;

}  // namespace game
