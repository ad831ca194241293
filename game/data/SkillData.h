#pragma once
// A skill of "skills.txt": a pilot's ability (type 0) or an active skill used
// as a command (type 1). The record holds per-level tables (value, shots,
// fuel, uses, the skill points and IQ to learn a level), targeting, aura and
// IQ revision, its enchantment, its potence tables and terms, the display
// texts and the found state. The pilot records size their skill rows by the
// table and check the skill ids they read against it.
//
// The potence operations shared by skills, items and special effects are
// static members here (SkillPotence.cpp): the command table, formulas, the
// evaluation of a table entry and the term check. Formulas come from tables,
// so a formula that runs its 32-slot stack under or over gives 0 and logs
// one line instead of reading outside the stack.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/data/BaseData.h"
#include "game/data/PotentValue.h"

namespace game {

class ItemData;

class SkillData : public BaseData {
 public:
  using PotentValue = game::PotentValue;
  using IntArray = sys::Array<int32_t>;
  using Int2 = sys::Array<IntArray>;
  using Int3 = sys::Array<Int2>;
  using Int4 = sys::Array<Int3>;
  using Pair = std::array<int32_t, 2>;

  static constexpr int32_t COLUMNS = 70;

  static constexpr int32_t TYPE_PASSIVE = 0;
  static constexpr int32_t TYPE_ACTIVE = 1;
  static constexpr int32_t TYPE_END = 2;
  static const std::array<const char16_t*, 2> TYPENAMES;
  static const std::array<const char16_t*, 2> TYPENAMES_LONG;

  static constexpr int32_t FLAG_BAD = 2;
  static constexpr int32_t FLAG_POTENCE_NOTICE = 4;
  static constexpr int32_t FLAG_IMPACT_POINT = 8;
  static constexpr int32_t FLAG_CONTINUE = 16;
  static constexpr int32_t FLAG_SELF_FUEL_HEAL = 32;
  static constexpr int32_t FLAG_AI_NG = 64;
  static constexpr int32_t FLAG_USE_SKIP = 128;
  static constexpr int32_t FLAG_HIDE = 256;
  static constexpr int32_t FLAG_SING_LIVE = 512;
  static constexpr int32_t FLAG_SHOW_VALUE = 1024;
  static constexpr int32_t FLAG_BUFF = 2048;
  static constexpr int32_t FLAG_LOCKON = 4096;
  static constexpr int32_t FLAG_AURA = 8192;

  static constexpr int32_t AURAREVTYPE_VALUE = 0;
  static constexpr int32_t AURAREVTYPE_SHOTS = 1;
  static constexpr int32_t AURAREVTYPE_TIME = 2;
  static constexpr int32_t IQREVTYPE_COMMAND = 0;
  static constexpr int32_t IQREVTYPE_VALUE = 1;

  static constexpr int32_t BADENCHANT_MAX = 10;
  static constexpr int32_t AURAGROUP_MAX = 3;

  static constexpr int32_t ID_BURN = 0;
  static constexpr int32_t ID_SHORT = 1;
  static constexpr int32_t ID_PARALYSIS = 3;
  static constexpr int32_t ID_BREAK = 4;
  static constexpr int32_t ID_FUEL_LEAK = 5;
  static constexpr int32_t ID_STALL = 6;
  static constexpr int32_t ID_BLIND = 7;
  static constexpr int32_t ID_FAINT = 8;
  static constexpr int32_t ID_CARD_HEAL = 20;
  static constexpr int32_t ID_CARD_TROUBLE = 21;
  static constexpr int32_t ID_CARDCHANGE = 120;
  static constexpr int32_t ID_REPAINT = 121;
  static constexpr int32_t ID_FREE_STOP = 123;
  static constexpr int32_t ID_WHITE_AREA = 125;
  static constexpr int32_t ID_BLUE_AREA = 126;
  static constexpr int32_t ID_PHOTO = 153;

  // The level value when the level lies outside the table.
  static constexpr int32_t NO_VALUE = -2147483647 - 1;
  // A formula argument that carries no value.
  static constexpr int32_t NO_ARGUMENT = 2147483647;

  // --- potence constants ---
  static constexpr int32_t SYMBOLTYPE_NUMBER = 0;
  static constexpr int32_t SYMBOLTYPE_OPERATOR = 1;
  static constexpr int32_t SYMBOLTYPE_ARGUMENT = 2;
  static constexpr int32_t SYMBOLTYPE_STATUS = 3;
  static constexpr int32_t SYMBOLTYPE_RSTATUS = 4;
  static constexpr int32_t SYMBOL_OP_ADD = 0;
  static constexpr int32_t SYMBOL_OP_SUB = 1;
  static constexpr int32_t SYMBOL_OP_MUL = 2;
  static constexpr int32_t SYMBOL_OP_DIV = 3;
  static constexpr int32_t SYMBOL_ST_TOUGH = 0;
  static constexpr int32_t SYMBOL_ST_IQ = 1;
  static constexpr int32_t SYMBOL_ST_SPEED = 2;
  static constexpr int32_t SYMBOL_ST_AIM = 3;
  static constexpr int32_t SYMBOL_ST_REACT = 4;
  static constexpr int32_t SYMBOL_ST_LUCK = 5;
  static constexpr int32_t SYMBOL_RST_TOUGH = 0;
  static constexpr int32_t SYMBOL_RST_IQ = 1;
  static constexpr int32_t SYMBOL_RST_SPEED = 2;
  static constexpr int32_t SYMBOL_RST_AIM = 3;
  static constexpr int32_t SYMBOL_RST_REACT = 4;
  static constexpr int32_t SYMBOL_RST_LUCK = 5;
  // Slots of the formula stack.
  static constexpr int32_t FOMULA_STACK = 32;

  static constexpr int32_t TERMID_HP = 0;
  static constexpr int32_t TERMID_FP = 1;
  static constexpr int32_t TERMID_STEALTH = 2;
  static constexpr int32_t TERMID_SPEED = 3;
  static constexpr int32_t TERMID_MOBIL = 4;
  static constexpr int32_t TERMID_ATTRIBUTE = 5;
  static constexpr int32_t TERMID_ARMS = 6;
  static constexpr int32_t TERMID_RANDOM = 7;
  static constexpr int32_t TERMID_ENCHANT = 8;
  static constexpr int32_t TERMID_MACHINE = 9;
  static constexpr std::array<int32_t, 10> TERMIDSTATUS = {0, 1, 2, 3, 4, -1, -1, -1, -1, -1};

  static constexpr int32_t OP_NOT_EQUAL = 0;
  static constexpr int32_t OP_GREATER_EQUAL = 1;
  static constexpr int32_t OP_LESS_EQUAL = 2;
  static constexpr int32_t OP_EQUAL = 3;
  static constexpr int32_t OP_GREATER = 4;
  static constexpr int32_t OP_LESS = 5;

  static constexpr int32_t TIMING_ALWAYS = 0;
  static constexpr int32_t TIMING_OFFENSE = 1;
  static constexpr int32_t TIMING_DEFENSE = 2;
  static constexpr int32_t TIMING_HIT = 3;
  static constexpr int32_t TIMING_TURN = 4;

  static constexpr int32_t CPSTYPE_FIGHTER = 0;
  static constexpr int32_t CPSTYPE_PARTS = 100;
  static constexpr int32_t CPSTYPE_CHARA = 200;
  static constexpr int32_t CPSTYPE_RESIST_EN = 300;
  static constexpr int32_t CPSTYPE_BADEN_RATIO = 400;

  static constexpr int32_t CMDFLAG_DOUBLE = 1;
  static constexpr int32_t CMDFLAG_ADDITION = 2;
  static constexpr int32_t CMDFLAG_ACTION = 4;
  static constexpr int32_t CMDFLAG_VALUE_ONLY = 8;
  static constexpr int32_t CMDPARAM_FLAG = 0;
  static constexpr int32_t CMDPARAM_VALUE_INDEX = 1;
  static constexpr int32_t CMDPARAM_STATUS = 2;

  static constexpr int32_t CMDID_DUMMY = 0;
  static constexpr int32_t CMDID_FP = 1;
  static constexpr int32_t CMDID_STEALTH = 2;
  static constexpr int32_t CMDID_AP_MAX = 3;
  static constexpr int32_t CMDID_FP_MAX = 4;
  static constexpr int32_t CMDID_SPEED = 5;
  static constexpr int32_t CMDID_MOBIL = 6;
  static constexpr int32_t CMDID_HIT = 7;
  static constexpr int32_t CMDID_DEFENSE = 8;
  static constexpr int32_t CMDID_OFFENSE = 9;
  static constexpr int32_t CMDID_HEAL_AP = 10;
  static constexpr int32_t CMDID_HEAL_FP = 11;
  static constexpr int32_t CMDID_DAMAGE = 12;
  static constexpr int32_t CMDID_RESIST_ENCHANT = 13;
  static constexpr int32_t CMDID_ATTR_GUARD = 14;
  static constexpr int32_t CMDID_DMG_RECV = 15;
  static constexpr int32_t CMDID_HOMING = 16;
  static constexpr int32_t CMDID_ENCHANT = 17;
  static constexpr int32_t CMDID_REMOVE_ENCHANT = 18;
  static constexpr int32_t CMDID_BADENCHANT_RATIO = 19;
  static constexpr int32_t CMDID_SKIP = 20;
  static constexpr int32_t CMDID_TO_AIR = 21;
  static constexpr int32_t CMDID_TO_GROUND = 22;
  static constexpr int32_t CMDID_CRITICAL = 23;
  static constexpr int32_t CMDID_STATUS_TOUGH = 24;
  static constexpr int32_t CMDID_STATUS_IQ = 25;
  static constexpr int32_t CMDID_STATUS_SPEED = 26;
  static constexpr int32_t CMDID_STATUS_AIM = 27;
  static constexpr int32_t CMDID_STATUS_REACT = 28;
  static constexpr int32_t CMDID_STATUS_LUCK = 29;
  static constexpr int32_t CMDID_STATUS_ATK_TEC = 30;
  static constexpr int32_t CMDID_STATUS_DEF_TEC = 31;
  static constexpr int32_t CMDID_ARMS_MASTERY = 32;
  static constexpr int32_t CMDID_ATTR_DEFENSE = 33;
  static constexpr int32_t CMDID_ATTR_EVADE = 34;
  static constexpr int32_t CMDID_ATTR_OFFENSE = 35;
  static constexpr int32_t CMDID_SIZE_OFFENSE = 36;
  static constexpr int32_t CMDID_SIZE_HIT = 37;
  static constexpr int32_t CMDID_REVISE_EXP = 38;
  static constexpr int32_t CMDID_REVISE_MONEY = 39;
  static constexpr int32_t CMDID_REVISE_DROP = 40;
  static constexpr int32_t CMDID_PICKING = 41;
  static constexpr int32_t CMDID_SCOUTING = 42;
  static constexpr int32_t CMDID_MILEAGE = 43;
  static constexpr int32_t CMDID_ACTIVEGAUGE = 44;
  static constexpr int32_t CMDID_SLIPDAMAGE = 45;
  static constexpr int32_t CMDID_LEADOFF = 46;
  static constexpr int32_t CMDID_CRITICAL_RECV = 47;
  static constexpr int32_t CMDID_TROUBLE = 48;
  static constexpr int32_t CMDID_INVALID_DAMAGE = 49;
  static constexpr int32_t CMDID_MULTI_LOCKON = 50;
  static constexpr int32_t CMDID_HATE = 51;
  static constexpr int32_t CMDID_ATTENTION = 52;
  static constexpr int32_t CMDID_COVER = 53;
  static constexpr int32_t CMDID_BARRIER = 54;
  static constexpr int32_t CMDID_ARMS_REPLENISH = 55;
  static constexpr int32_t CMDID_AUTO_HEAL_AP = 56;
  static constexpr int32_t CMDID_AUTO_HEAL_FP = 57;
  static constexpr int32_t CMDID_LEAVE = 58;
  static constexpr int32_t CMDID_INDUSTRY = 59;
  static constexpr int32_t CMDID_STRENGTH = 60;
  static constexpr int32_t CMDID_AURA = 61;
  static constexpr int32_t CMDID_AURA_SPEED = 62;
  static constexpr int32_t CMDID_TALISMAN = 63;
  static constexpr int32_t CMDID_TIMELIMIT = 64;
  static constexpr int32_t CMDID_SALVAGE = 65;
  static constexpr int32_t CMDID_ENEMY_INCREASE = 66;
  static constexpr int32_t CMDID_RANKPOINT_BONUS = 67;
  static constexpr int32_t CMDID_CARD_VALUE = 68;
  static constexpr int32_t CMDID_ANTI_MATERIAL = 69;
  static constexpr int32_t CMDID_ANTI_PERSONAL = 70;
  static constexpr int32_t CMDID_GUNS_REPLENISH = 71;
  static constexpr int32_t CMDID_BEEM_ENERGY = 72;
  static constexpr int32_t CMDID_PHOTO = 73;
  static constexpr int32_t CMDID_END = 74;
  // {flags, value block, status source} by command id.
  static const std::array<std::array<int32_t, 3>, CMDID_END> CMDPARAMLIST;

  SkillData() = default;
  // One row of the table.
  explicit SkillData(const String& src);

  // A short row or a bad number fails naming the skill.
  void Load(const String& src);

  // --- state ---
  // Found marks the skill new when it was unfound.
  void ChangeState(int32_t state);
  void NewGame() override;
  // state_ as a byte, new_ as a boolean.
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // --- level look-ups ---
  // Between two levels of the table a value runs on the straight line
  // between their entries.
  // Skill points to learn the level (-1 outside the table), revised by the
  // game's skill-point ratio and never below 1.
  int32_t GetAcquirePoint(int32_t level) const;
  // IQ to learn the level (-1 outside the table); half as much again at 1.
  int32_t GetAcquireIq(int32_t level) const;
  int32_t GetValue(const ItemData* item, int32_t level, int32_t useAuraLevel) const {
    return GetValue(nullptr, item, level, useAuraLevel, 0);
  }
  // A tool item gives its tool value; otherwise the level value with the IQ
  // revision (iq -1: the unit's IQ), then the aura percent. NO_VALUE
  // outside the table.
  int32_t GetValue(const PotentUnit* from, const ItemData* item, int32_t level, int32_t useAuraLevel,
                   int32_t iq) const;
  // At the pilot's level of this skill (at least 1), or level 1.
  int32_t GetShotNum(const PotentUnit* unit) const { return GetShotNum(PilotLevel(unit)); }
  int32_t GetFuel(const PotentUnit* unit) const { return GetFuel(PilotLevel(unit)); }
  int32_t GetCountMax(const PotentUnit* unit) const { return GetCountMax(PilotLevel(unit)); }
  // Outside the table these give their first entry.
  int32_t GetShotNum(int32_t level) const;
  int32_t GetFuel(int32_t level) const;
  int32_t GetCountMax(int32_t level) const;
  int32_t GetAuraRevValue(int32_t auraLevel) const;
  int32_t GetAuraRevShot(int32_t auraLevel) const;

  // --- enchantment ---
  int32_t GetEnchantTurn(int32_t index, bool toEnemy) const { return GetEnchantTurn(index, toEnemy, -1); }
  int32_t GetEnchantTurn(int32_t index, bool toEnemy, int32_t auraLevel) const;
  int32_t GetEnchantTurn(bool toEnemy) const { return GetEnchantTurn(toEnemy, -1); }
  // A random duration between the table's minimum and maximum.
  int32_t GetEnchantTurn(bool toEnemy, int32_t auraLevel) const;
  // {skill id, level, ratio} of the enchantment using the skill gives.
  std::optional<std::array<int32_t, 3>> GetEnchant(const PotentUnit* from, int32_t level, int32_t useAuraLevel,
                                                   const ItemData* item) const {
    return GetEnchant(from, from ? from->PotentIq() : 0, level, useAuraLevel, item);
  }
  std::optional<std::array<int32_t, 3>> GetEnchant(const PotentUnit* from, int32_t iq, int32_t level,
                                                   int32_t useAuraLevel, const ItemData* item) const;
  String GetExplain(int32_t level, const ItemData* item) const;
  // Each row {index, mode, value}: mode -1 subtracts, 0 sets, 1 adds. Rows
  // that name no entry of dest or are short are skipped.
  static void CalcBadEnchantRatio(const IntArray& dest, const Int2& data);

  // --- simple getters ---
  int32_t GetSkillType() const { return type_; }
  bool IsEnchant() const { return First(enchantTurn_, 0) > 0; }
  bool IsBadEnchant() const { return Check(FLAG_BAD); }
  bool IsUseAura() const { return auraRevType_ != -1; }
  // Used as a command: it has a fuel cost or a use limit at its first level
  // (-1 for none). A missing or empty list counts as none.
  bool IsSing() const { return First(fuels_, -1) >= 0 || First(countsMax_, -1) >= 0; }
  bool IsIqRevise() const { return iqRevRatio_ > 0; }
  int32_t GetLevelMax() const { return levels_.IsNull() || levels_.Length() == 0 ? 0 : levels_[levels_.Length() - 1]; }
  bool CheckTransitionBattle() const { return armsSelect_; }
  bool IsField() const { return usableScene_[0]; }
  bool IsBattle() const { return usableScene_[1]; }

  // --- potence (SkillPotence.cpp) ---
  // Rows of the accumulator of a command: one per attribute or part
  // category record of the game state for those commands.
  static int32_t GetPotentRows(int32_t cmdId);
  static sys::Array<std::shared_ptr<PotentValue>> CreatePotentValues();
  static void InitPotentValues(const sys::Array<std::shared_ptr<PotentValue>>& values);
  // The command id of a potence entry: its block 0's first integer; -1
  // without one.
  static int32_t CommandOf(const Int3& entry);
  // False for an id outside the command table.
  static bool CheckCommand(int32_t commandId, int32_t flag);
  // The first entry of the table for the command; null when there is none.
  static Int3 GetPotentParam(const Int4& data, int32_t cmdId);
  static bool CheckContainsPotence(const Int4& potence, int32_t commandId) {
    return !GetPotentParam(potence, commandId).IsNull();
  }
  // Block `index` of an entry as {number, percent}; none when the entry has
  // no such block. With a unit and a skill, the command's value block gets
  // the skill's IQ revision.
  static std::optional<Pair> GetPotentValue(const PotentUnit* unit, int32_t iq, const Int3& param, int32_t index,
                                            const SkillData* skill, int32_t value, const ItemData* item);
  static std::optional<Pair> GetPotentValue(const PotentUnit* unit, int32_t iq, const Int3& param, int32_t index,
                                            const SkillData& skill, int32_t skillLevel, int32_t useAuraLevel,
                                            const ItemData* item);
  static std::optional<Pair> GetPotentValue(const PotentUnit* unit, const Int3& param, int32_t index,
                                            const SkillData& skill, int32_t skillLevel, int32_t useAuraLevel,
                                            const ItemData* item);
  static std::optional<Pair> GetPotentValue(const PotentUnit* unit, int32_t iq, const Int3& param, int32_t index,
                                            int32_t value, const ItemData* item) {
    return GetPotentValue(unit, iq, param, index, nullptr, value, item);
  }
  static std::optional<Pair> GetPotentValue(const PotentUnit* unit, const Int3& param, int32_t index, int32_t value,
                                            const ItemData* item) {
    return GetPotentValue(unit, unit ? unit->PotentIq() : 0, param, index, nullptr, value, item);
  }
  // The entry of cmdId in the table (none without one); the value is the
  // skill's level value, or 1 without a skill; no IQ revision.
  static std::optional<Pair> GetPotentValue(const PotentUnit* unit, int32_t iq, const Int4& table, int32_t cmdId,
                                            int32_t index, const SkillData* skill, int32_t skillLevel,
                                            int32_t useAuraLevel, const ItemData* item);
  static std::optional<Pair> GetPotentValue(const PotentUnit* unit, const Int4& table, int32_t cmdId, int32_t index,
                                            const SkillData* skill, int32_t skillLevel, int32_t useAuraLevel,
                                            const ItemData* item) {
    return GetPotentValue(unit, unit ? unit->PotentIq() : 0, table, cmdId, index, skill, skillLevel, useAuraLevel,
                          item);
  }
  // One formula: empty 0, one integer that integer, else pairs (symbol
  // type, argument) run as a postfix program; the top of the stack is the
  // result. A stack under- or overflow gives 0 and one log line.
  static int32_t GetPotentFomulaValue(const PotentUnit* unit, const IntArray& fomula, int32_t value,
                                      const ItemData* item);
  // -1: the term timing does not fit the timing; 0: a term failed; 1: every
  // term of both units holds.
  static int32_t CheckTermPotence(const PotentUnit* unit, const Int3& unitPotentTerms, int32_t armsCategory,
                                  const PotentUnit* target, const Int3& targetPotentTerms, int32_t targetArmsCategory,
                                  int32_t timing, int32_t termTiming);
  // The skill revises the command by IQ.
  bool IsIqRevCmdId(int32_t commandId) const;

  // --- columns ---
  String name_;
  int32_t type_ = TYPE_PASSIVE;
  // Frame of the common set's skill icon bank.
  int32_t icon_ = 0;
  int32_t attribute_ = -1;
  int32_t groupId_ = -1;
  int32_t priority_ = 0;
  IntArray commonOpenLevel_;
  IntArray levels_;
  IntArray acquirePoints_;
  IntArray acquireIqs_;
  IntArray values_;
  // Positive entries are read times 10.
  IntArray shotNums_;
  // {on the field map, in battle}.
  sys::Array<bool> usableScene_ = sys::Array<bool>(2);
  // FUEL cost and uses per sortie at each table level.
  IntArray fuels_;
  IntArray countsMax_;
  int32_t target_ = -1;
  int32_t scope_ = -1;
  int32_t targetsLimit_ = -1;
  IntArray targetArea_;
  bool armsSelect_ = false;
  IntArray armsCategories_;
  bool cardSelect_ = false;
  int32_t movementPer_ = 0;
  int32_t auraRevType_ = -1;
  IntArray auraRevValues_;
  int32_t iqRevType_ = IQREVTYPE_COMMAND;
  int32_t iqRevMin_ = 0;
  int32_t iqRevRatio_ = 0;
  int32_t iqRevStep_ = 0;
  IntArray iqRevCmdIds_;
  int32_t statusBoxType_ = 0;
  int32_t statusBoxEffect_ = 0;
  int32_t effectUser_ = -1;
  int32_t effectTarget_ = -1;
  int32_t seUser_ = -1;
  int32_t seTarget_ = -1;
  // {on the user, on the target}.
  sys::Array<Int3> usePotentTerms_ = sys::Array<Int3>(2);
  Int4 usePotence_;
  int32_t enchantRatio_ = 0;
  Int2 enchantResist_;
  int32_t enchantEnemyTimeRevise_ = -1;
  int32_t enchantPotentTiming_ = 0;
  int32_t enchantOrder_ = 0;
  int32_t enchantStatusBoxGive_ = 0;
  int32_t enchantEffectGive_ = -1;
  int32_t enchantStatusBoxApply_ = 0;
  int32_t enchantEffectApply_ = -1;
  int32_t enchantSeGive_ = -1;
  int32_t enchantSeApply_ = -1;
  // {on the bearer, on its target}.
  sys::Array<Int3> enchantPotentTerms_ = sys::Array<Int3>(2);
  Int4 enchantPotence_;
  int32_t enchantPotentMax_ = -1;
  int32_t enchantTurnMin_ = -1;
  IntArray enchantTurn_ = IntArray{0};
  int32_t auraEffect_ = -1;
  int32_t auraGroup_ = 0;
  int32_t auraPriority_ = 0;
  bool auraAlways_ = false;
  Int2 badEnchantRatio_;
  sys::Array<String> textUse_;
  sys::Array<String> textUsePotence_;
  sys::Array<String> textEnchant_;
  sys::Array<String> textEnchantPotence_;
  sys::Array<String> textEnchantLost_;
  String comment_;
  // "<0>" stands for the value.
  String explain_;

  // --- run-time state ---
  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  bool read_ = false;
  int32_t sort_ = 0;

 private:
  static int32_t First(const IntArray& list, int32_t none) {
    return !list.IsNull() && list.Length() > 0 ? list[0] : none;
  }
  int32_t PilotLevel(const PotentUnit* unit) const;
  // The table value at the level; `outside` when the level is not in it.
  int32_t LookUp(const IntArray& table, int32_t level, int32_t outside) const;
  // IQ bonus of a value a with the skill's revision and the unit's iq.
  int32_t IqBonus(int32_t a, int32_t iq) const;
  int32_t AuraPercent(int32_t auraLevel) const;
};

using SkillDataPtr = std::shared_ptr<SkillData>;

}  // namespace game
