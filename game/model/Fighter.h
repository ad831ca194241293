#pragma once
// A unit on a field or in a battle, built from an aircraft with its pilot or
// from a creature: where it stands, how it is drawn (coordinate type, shape
// pattern, scale, direction) and the animation state of its propeller and
// tyres. It draws by queueing records into depth list 0 of AppData, which
// finds it again through AppData::fighters_; effects and effect records
// placed for a fighter keep their position relative to it and find it again
// by its id.

#include <array>
#include <deque>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/String.h"
#include "game/data/PotentValue.h"
#include "game/model/Airplane.h"
#include "game/model/GameObject.h"
#include "game/model/ShapeData.h"

namespace game {

class BattleTarget;
class Bullet;
class BulletData;
class Card;
class Character;
class CreatureData;
class Effect;
class FieldUnit;
class Fighter;
class ItemData;
class Parts;
class PartsData;
class SkillData;
class Viewport;

// One enchantment on a unit (Fighter::Enchant): a skill's lasting effect (a
// buff or a bad status) or an item's (a packed lunch).
class FighterEnchant : public sys::Object {
 public:
  FighterEnchant() = default;
  // The skill's name, or the item's for an item enchantment.
  String GetName() const;
  // The skill's explanation at the level; for an item its enchantment
  // text, or its explanation when that is empty.
  String GetExplain() const;
  // Null for id -1 or an id outside the table.
  std::shared_ptr<SkillData> GetSkill() const;
  std::shared_ptr<ItemData> GetItem() const;

  // --- lists of enchantments ---
  // A unit and the field keep their enchantments alike: searched from the
  // end, ordered by the skills' enchant order (item enchantments first,
  // equal keys in the order they came).
  using List = std::vector<std::shared_ptr<FighterEnchant>>;
  static std::shared_ptr<FighterEnchant> SearchIn(const List& list, int32_t skillId);
  // Item enchantments belong to no group.
  static std::shared_ptr<FighterEnchant> SearchGroupIn(const List& list, int32_t skillGroupId);
  static void SortByOrder(List& list);
  // --- end of lists of enchantments ---

  // The unit that put it on; empty for system enchantments or once that
  // unit is gone. Weak, so units that enchant each other do not keep each
  // other alive.
  std::weak_ptr<Fighter> from_;
  // -1 for an item enchantment.
  int32_t skillId_ = 0;
  // The item that gave it, or through which the skill was used; -1 none.
  int32_t itemId_ = 0;
  int32_t level_ = 0;
  // The effect value; 2147483647 until set.
  int32_t value_ = 2147483647;
  // The IQ status of the giver when it was put on.
  int32_t iq_ = 0;
  // Turns left; -1 permanent.
  int32_t turn_ = 0;
  int32_t useAuraLevel_ = 0;
  std::shared_ptr<sys::Object> arg_;
};

class Fighter : public GameObject, public PotentUnit, public std::enable_shared_from_this<Fighter> {
 public:
  static constexpr int32_t COORDTYPE_LAND = 0;
  static constexpr int32_t COORDTYPE_FLY = 1;
  static constexpr int32_t COORDTYPE_CENTER = 2;
  static constexpr int32_t COORDTYPE_TOKEN = 3;
  static constexpr int32_t COORDTYPE_PILOT = 4;
  static constexpr int32_t COORDTYPE_FACE = 5;
  // The side the fighter faces. Its values differ from Viewport's
  // directions, so the two are separate types.
  enum Direction : int32_t { DIR_RIGHT = 0, DIR_LEFT = 1 };
  // What the unit is built for; USETYPE_HANGAR is an aircraft standing in
  // the hangar.
  static constexpr int32_t USETYPE_HANGAR = 0;

  // A blank unit with the next unit number; its body comes from Init.
  Fighter();
  explicit Fighter(int32_t useType);
  // A blank unit that takes over the body and status of copy, keeping its
  // unit number (the passive battle scene shows a second body of a unit).
  // Enchantments, potence state, resistances, abilities, card, area, action
  // info, damage log and crash state are not taken over.
  explicit Fighter(const Fighter& copy);
  Fighter& operator=(const Fighter&) = delete;
  // Moving hands the whole unit over, number included.
  Fighter(Fighter&&) = default;
  Fighter& operator=(Fighter&&) = default;

  // --- drawing ---
  // Appends the unit's draw records (shadow, body depth groups, parts,
  // loaded bullets, emblems, nozzles, scorch marks, aura) to depth list
  // zlist, moved by (ofsX, ofsY); nothing while it is not visible. The
  // records name the unit by its index in AppData::fighters_, where it is
  // appended when missing. In a perspective view the unit is projected
  // first; its position and scale are restored afterwards.
  void Render(int32_t ofsX, int32_t ofsY) { Render(ofsX, ofsY, 0); }
  void Render(int32_t ofsX, int32_t ofsY, int32_t zlist);
  bool IsVisible() const;
  // {body, wing} emblem image ids; none for a creature or without a pilot
  // (a registered aircraft with no pilot or a special pilot shows the
  // leader's).
  std::optional<std::array<int32_t, 2>> GetEmblem() const;
  // Emblems a preview paints in place of the pilot's while it is set.
  std::optional<std::array<int32_t, 2>> emblemPreview_;
  // The pilot's aura level when its aura is of that type, else -1.
  int32_t GetUseAuraLevel(int32_t useAuraType) const;
  // 128 on the ground fading to 0 at height 200.
  int32_t GetShadowAlpha() const { return GetShadowAlpha(static_cast<int32_t>(h_)); }
  static int32_t GetShadowAlpha(int32_t h);
  // A colour flash over the whole unit for length frames; alpha holds one
  // to three strength steps (none: 255).
  void SetSilhouette(int32_t color) { SetSilhouette(color, 2, sys::Array<int32_t>(), false); }
  void SetSilhouette(int32_t color, int32_t length) { SetSilhouette(color, length, sys::Array<int32_t>(), false); }
  void SetSilhouette(int32_t color, int32_t length, const sys::Array<int32_t>& alpha) {
    SetSilhouette(color, length, alpha, false);
  }
  void SetSilhouette(int32_t color, int32_t length, const sys::Array<int32_t>& alpha, bool blend);
  // The blend colour every record carries at the flash's current frame; 0
  // without a flash.
  int32_t GetSilhouetteBlendColor() const;
  // The projected render rectangle in a perspective view; none when the
  // projection is too small to draw. The unit is not changed.
  std::optional<std::array<int32_t, 4>> GetPerspectiveRect();
  // {x, y, h} of the speech balloon's anchor.
  std::array<int32_t, 3> GetFukidashiPosition();

 private:
  void renderFlat(int32_t ofsX, int32_t ofsY, int32_t zlist);
  // The records of the shape points: emblems, nozzles, parts and their
  // loaded bullets.
  void renderAircraftPoints(int32_t zlist, int32_t id, int32_t d, int32_t x, int32_t y, int32_t scaleX,
                            int32_t scaleY, int32_t blend);
  // --- end of drawing ---

 public:
  // --- shot scripts and shots ---
  // An entry of a shot script: its command row (cell 0 the SHOTSCR_ kind)
  // and the target unit of EFFECT and SHOT entries.
  struct ShotScriptEntry {
    sys::Array<int32_t> command;
    std::shared_ptr<FieldUnit> target;
  };
  // A lane runs its entries in order; the lanes of a group run side by side
  // and the groups one after the other.
  using ShotScriptLane = std::deque<ShotScriptEntry>;
  using ShotScriptGroup = std::vector<ShotScriptLane>;
  std::vector<ShotScriptGroup> shotScriptGroup_;

  static void AddShotScript(ShotScriptLane& list, const sys::Array<int32_t>& ints, std::shared_ptr<FieldUnit> target);
  static void AddShotScriptWait(ShotScriptLane& list, int32_t pos, int32_t wait);
  // lock 1: the lane waits for the effect; bulletIndex -1: all bullet
  // points.
  static void AddShotScriptEffect(ShotScriptLane& list, int32_t pos, int32_t effect, std::shared_ptr<FieldUnit> target,
                                  int32_t spType, int32_t spSet, int32_t bulletIndex, int32_t lock);
  static void AddShotScriptShot(ShotScriptLane& list, int32_t pos, std::shared_ptr<FieldUnit> target, int32_t spType,
                                int32_t spSet, int32_t shotSet, int32_t shotCount, int32_t bulletIndex,
                                int32_t bulletNum, int32_t spBulletNumber, int32_t fullautoInterval);
  static void AddShotScriptAction(ShotScriptLane& list, int32_t on, int32_t frame);
  static void AddShotScriptReaction(ShotScriptLane& list, int32_t scale);
  static void AddShotScriptSe(ShotScriptLane& list, int32_t se) { AddShotScriptSe(list, se, 0); }
  static void AddShotScriptSe(ShotScriptLane& list, int32_t se, int32_t wait);

  // Replaces the script with the one of an attack by the fitted part or the
  // creature action cact, with an optional skill. Without a part or an
  // action, shape points or bullets the script stays empty (logged).
  void MakeShotScript(const std::vector<std::shared_ptr<FieldUnit>>& targets, const std::shared_ptr<SkillData>& skill,
                      const std::shared_ptr<Parts>& parts, const sys::Array<int32_t>& cact);
  // Runs the script for one frame; frame is the battle's frame number
  // handed to the bullets. True once no group is left. SHOT entries fire
  // Bullets, which stay in AppData::bullets_ until the battle's bullet pass
  // removes them.
  bool ExecuteShotScript(const std::shared_ptr<SkillData>& skill, const std::shared_ptr<Parts>& parts,
                         const sys::Array<int32_t>& cact, int32_t frame);
  // Fires one bullet of a volley; spType -1 is a creature action point
  // (spSet the action's index).
  std::shared_ptr<Bullet> Shot(const std::shared_ptr<Fighter>& target,
                               const std::vector<std::shared_ptr<Fighter>>& targets,
                               const std::shared_ptr<SkillData>& skill, const std::shared_ptr<Parts>& parts,
                               int32_t spType, int32_t spSet, int32_t spIndex, int32_t shotSet, int32_t shotCount,
                               int32_t bulleIndex, int32_t bulletNum, int32_t spBulletNumber, int32_t shotFrame,
                               int32_t fullautoInterval);
  // Fires the bullet of a SHOT entry of the script.
  std::shared_ptr<Bullet> ShotEntry(const ShotScriptEntry& entry, const std::shared_ptr<SkillData>& skill,
                                    const std::shared_ptr<Parts>& parts, int32_t shotFrame);
  // The aim in degrees.
  float GetShotRotate(const Fighter* target, const Parts* parts, int32_t spType, int32_t spSet) const;
  std::array<int32_t, 2> GetAttackScope(const Parts* parts, const sys::Array<int32_t>& cact,
                                        const SkillData* skill) const {
    return GetAttackScope(this, parts, cact, skill);
  }
  // Starts a recoil unless one runs.
  void Reaction(int32_t scale);
  // Attack power, hit power, homing, critical power and technique against
  // the bullet's target index t, and the aircraft's bonus for the weapon.
  void SetBulletAttackInfo(int32_t target, Bullet& bullet, const std::shared_ptr<Parts>& parts,
                           const sys::Array<int32_t>& cact);

 private:
  std::shared_ptr<BulletData> actionBullet(int32_t actionIndex) const;
  // --- end of shot scripts and shots ---

 public:

  int32_t id_ = -1;
  int32_t useType_ = -1;
  AirplanePtr airplane_;
  std::shared_ptr<Character> pilot_;
  bool pilotVisible_ = true;
  int32_t coordType_ = COORDTYPE_LAND;
  int32_t pattern_ = 0;
  int32_t propeller_ = 0;
  int32_t propellerSpeed_ = 0;
  // 0 tyres up, 100 fully down.
  int32_t tireDownRaio_ = 0;
  int32_t tireRoll_ = 0;
  // How far the unit sinks, in pixels.
  int32_t subduction_ = 0;
  int32_t scale_ = 100;
  bool shadow_ = false;
  // -1 until the unit is turned.
  Direction dir_ = static_cast<Direction>(-1);

  // --- status, construction and names ---
  static constexpr int32_t STATE_NORMAL = 0;
  static constexpr int32_t STATE_ACTION = 1;
  static constexpr int32_t STATE_CRASH = 2;
  static constexpr int32_t STATE_DEAD = 3;
  static constexpr int32_t STATE_LEAVE = 4;
  static constexpr int32_t STATE_ESCAPE = 5;
  static constexpr int32_t STATUS_AP = 0;
  static constexpr int32_t STATUS_FUEL = 1;
  static constexpr int32_t STATUS_STEALTH = 2;
  static constexpr int32_t STATUS_SPEED = 3;
  static constexpr int32_t STATUS_MOBILITY = 4;
  static constexpr int32_t STATUS_AIMING = 5;
  static constexpr int32_t STATUS_DEFENSE = 6;
  static constexpr int32_t STATUS_IQ = 7;
  static constexpr int32_t STATUS_LUCK = 8;
  static constexpr int32_t STATUS_ATK_TEC = 9;
  static constexpr int32_t STATUS_DEF_TEC = 10;
  static constexpr int32_t STATUS_TO_AIR = 11;
  static constexpr int32_t STATUS_TO_GROUND = 12;
  static constexpr int32_t STATUS_HATE = 13;
  static constexpr int32_t STATUS_END = 14;
  static constexpr int32_t CRASHEFF_NORMAL = 0;
  static constexpr int32_t CRASHEFF_FALL = 1;
  static constexpr int32_t CRASHEFF_EXPLOSION = 2;
  static constexpr int32_t CRASHFLAG_DISABLE_SHOCK = 1;
  static constexpr int32_t SPEEDRANK_FAST = 0;
  static constexpr int32_t SPEEDRANK_NORMAL = 1;
  static constexpr int32_t SPEEDRANK_SLOW = 2;
  static constexpr int32_t SPEEDRANK_HEAVY = 3;
  static constexpr int32_t SPEEDRANK_STOP = 4;
  static constexpr int32_t BODYSIZE_SMALL = 0;
  static constexpr int32_t BODYSIZE_BIG = 1;
  static constexpr int32_t SHOTSCR_WAIT = 0;
  static constexpr int32_t SHOTSCR_EFFECT = 1;
  static constexpr int32_t SHOTSCR_SHOT = 2;
  static constexpr int32_t SHOTSCR_ACTION = 3;
  static constexpr int32_t SHOTSCR_REACTION = 4;
  static constexpr int32_t SHOTSCR_SE = 5;
  static constexpr int32_t DEFENSEMODE_NORMAL = 0;
  static constexpr int32_t DEFENSEMODE_INVALID = 1;
  static constexpr int32_t DEFENSEMODE_SURPRISE = 2;
  // Columns of STATUSTABLE.
  static constexpr int32_t STATUSTABLE_SPECK = 0;
  static constexpr int32_t STATUSTABLE_CREATURE = 1;
  static constexpr int32_t STATUSTABLE_DEFAULT = 2;
  static constexpr int32_t STATUSTABLE_POTENCE = 3;
  static constexpr int32_t STATUSTABLE_CARRY = 4;
  // "None" for the min and max of AddStatus and SubStatus: the status limit.
  static constexpr int32_t LIMIT_DEFAULT = 2147483647;
  // The pilot whose aircraft's lost durability raises no story event.
  static constexpr int32_t EVENT_DURABILITY_LOST = 398;
  static constexpr int32_t EVENT_SILENT_PILOT = 1;

  // Per status: aircraft speck (-1 none), creature status (-1 none),
  // default maximum, potence command raising the maximum (-1 none) and
  // carry-over (1: the current value survives a recomputation).
  static const std::array<std::array<int32_t, 5>, STATUS_END> STATUSTABLE;
  static const std::array<String, STATUS_END> STATUS_NAMES;
  static const std::array<int32_t, 3> CRASHFLAGS;
  // Battle move-speed percent by speed rank.
  static const std::array<int32_t, 5> SPEEDTANKREVICE;
  static const std::array<String, 2> BODYSIZENAMES;
  // The number the next constructed unit takes.
  static int32_t NUMBER;

  // Sets the pilot and lists its passive abilities: the passive skills it
  // has learnt, ascending, then its equipped skills that are not sung.
  void SetPilot(std::shared_ptr<Character> chara);
  void SetShockRange() { shockRange_ = {60, 30, 30}; }
  void SetCard(std::shared_ptr<Card> card) { card_ = std::move(card); }

  // The value a status acts with: an aircraft without FUEL keeps 50 % of
  // its SPEED, 10 % of its MOBILITY and 25 % of its AIMING.
  int32_t GetStatus(int32_t statusId) const;
  // {min, max} of a status.
  std::array<int32_t, 2> GetStatusLimit(int32_t statusId) const;
  // Raises a status up to max (LIMIT_DEFAULT: its limit); a status already
  // at or above it is left alone. A negative add subtracts.
  void AddStatus(int32_t statusId, int32_t add) { AddStatus(statusId, add, true); }
  void AddStatus(int32_t statusId, int32_t add, bool update) {
    AddStatus(statusId, add, update, LIMIT_DEFAULT, LIMIT_DEFAULT);
  }
  void AddStatus(int32_t statusId, int32_t add, bool update, int32_t min, int32_t max);
  // Lowers a status down to min (LIMIT_DEFAULT: its limit). Damage to an
  // aircraft beyond its AP wears its durability. A negative sub adds.
  void SubStatus(int32_t statusId, int32_t sub) { SubStatus(statusId, sub, true); }
  void SubStatus(int32_t statusId, int32_t sub, bool update) {
    SubStatus(statusId, sub, update, LIMIT_DEFAULT, LIMIT_DEFAULT);
  }
  void SubStatus(int32_t statusId, int32_t sub, bool update, int32_t min, int32_t max);
  // Collects fractions of FUEL and moves each whole unit into the status.
  void AddFuel(float value);
  void SubFuel(float value) { AddFuel(-value); }
  // Recomputes the maxima from the aircraft or creature, the pilot and the
  // load, and resets every status that does not carry over. The
  // CMDID_END potence accumulators (enchantPotence_) are rebuilt from the
  // sources (FighterPotence.cpp) in two stages, before and after the
  // pilot's statuses are added: enchantments, abilities, the pilot's
  // equipment, the special effects of the aircraft and the weapon and the
  // skill in use, each while its terms hold for the action SetActionInfo
  // recorded. Returns the skills whose passive effect took effect in this
  // recomputation and not in the previous one; unless test, they are
  // announced to the bottom screen (BattleForm or FieldForm OnPutPotence)
  // and counted.
  std::vector<std::shared_ptr<SkillData>> UpdateStatus() { return UpdateStatus(false); }
  std::vector<std::shared_ptr<SkillData>> UpdateStatus(bool test);
  // Records the action being executed, then recomputes the status.
  // useAuraLevel is not kept.
  void SetActionInfo(std::shared_ptr<Parts> arms, int32_t armsCategory, sys::Array<int32_t> cact,
                     std::shared_ptr<SkillData> useSkill, int32_t useAuraLevel, std::shared_ptr<Fighter> target,
                     int32_t targetArmsCategory, int32_t timing);
  void SetActionInfo();
  // The aircraft's durability, or a creature's AP.
  int32_t GetDurability() const;
  int32_t GetLevel() const;

  String GetName() const;
  // The name used in battle messages ("<0>機" after the pilot's short name).
  String GetNameP() const;
  String GetNameLong() const;
  bool IsExistField() const {
    return state_ == STATE_NORMAL || state_ == STATE_ACTION || state_ == STATE_LEAVE;
  }
  // An aircraft, or a creature marked as a machine.
  bool CheckMachine() const;
  int32_t GetUpDownSpeed() const;
  int32_t GetUpDownScale() const;
  // Clears the last turn's shake, flash, defence and recoil and faces the
  // unit by its side.
  void Ready();
  void AddDamageLog(int32_t damage, bool critical) { damageLog_.push_back({damage, critical ? 1 : 0, 0}); }
  // The view of the unit's field slot.
  std::shared_ptr<Viewport> GetViewport() const override;

  // The field or battle slot holding the unit; empty for display units.
  std::weak_ptr<FieldUnit> unit_;
  std::shared_ptr<CreatureData> creature_;
  // Overrides the pilot, aircraft and creature names; null by default.
  String name_;
  int32_t frame_ = 0;
  float rotate_ = 0;
  bool flip_ = false;
  bool interpolation_ = false;
  bool silhouette_ = false;
  int32_t silhouetteColor_ = 0;
  int32_t silhouetteFrame_ = 0;
  int32_t silhouetteLength_ = 0;
  sys::Array<int32_t> silhouetteAlpha_;
  bool silhouetteBlend_ = false;
  int32_t alpha_ = 255;
  bool token_ = false;
  std::array<int32_t, 10> perspectiveLast_ = {21474836, 21474836, 21474836, 21474836, 21474836,
                                              21474836, 21474836, 21474836, 21474836, 21474836};
  int32_t upDownAngle_ = 0;
  int32_t upDownAngleOld_ = 0;
  bool upDownEnable_ = true;
  bool visible_ = true;
  int32_t depthOffset_ = 0;
  bool shake_ = false;
  int32_t shakeFrame_ = 0;
  int32_t shakeScale_ = 0;
  // The altitude of a standing aircraft's shadow, which the hangar floors
  // set while they draw it and put back to 0; the drawing does not read it.
  // Nothing sets shadowMode_; it stays 0.
  int32_t shadowAltitude_ = 0;
  int32_t shadowMode_ = 0;
  // Percent; 0 cannot move.
  int32_t moveSpeedRevise_ = 100;
  std::shared_ptr<Card> card_;
  // 0 land, 1 sea, 2 sky; -1 by kind.
  int32_t area_ = -1;
  // The weapon that last hit the unit.
  std::shared_ptr<Parts> lastArms_;
  int32_t badEnchantRatioNum_ = 0;
  std::array<int32_t, 10> badEnchantRatio_{};
  int32_t depthBack_ = 2147483647;
  int32_t depthFront_ = 2147483647;
  int32_t enchantFrame_ = 0;
  int32_t enchantSlideFrame_ = 0;
  // {damage, critical flag, 0} per damage number to show.
  std::vector<std::array<int32_t, 3>> damageLog_;
  int32_t state_ = STATE_NORMAL;
  std::array<float, 3> shockVector_{};
  std::array<float, 3> shockReaction_{};
  int32_t shockReactionFrame_ = 0;
  std::array<float, 3> shockMove_{};
  std::array<float, 3> shockRange_ = {60, 30, 30};
  std::array<int32_t, STATUS_END> status_{};
  std::array<int32_t, STATUS_END> statusMax_{};
  // Percent of resistance per skill id.
  std::vector<int32_t> resistEnchant_;
  // How often each enchant skill was put on the unit; wraps at 256.
  std::vector<uint8_t> enchantCount_;
  // The part of FUEL not yet moved into the status.
  float fuelDecimal_ = 0;
  bool crashBattleScene_ = false;
  int32_t crashEffect_ = 0;
  int32_t crashFrame_ = 0;
  float shotReactionBegin_ = 0;
  float shotReactionScale_ = 0;
  int32_t shotReactionFrame_ = 0;
  std::vector<bool> enchantPotenceCheck_;
  std::vector<bool> enchantPotenceCheckBuffer_;
  std::vector<int32_t> enchantPotenceCount_;
  // Set while an attack is worked out in advance: recomputations neither
  // count nor end enchantments.
  bool stopEnchantPotentCountUp_ = false;
  // Where the hit being resolved lands, for the battle screen's notice of
  // passive effects; null otherwise.
  sys::Array<int32_t> enchantPotenceImpactPoint_;
  std::shared_ptr<Parts> actInfoArms_;
  int32_t actInfoArmsCategory_ = -1;
  sys::Array<int32_t> actInfoCAction_;
  std::weak_ptr<Fighter> actInfoTarget_;
  // Nothing reads or writes it.
  std::shared_ptr<Parts> actInfoTargetArms_;
  int32_t actInfoTargetArmsCategory_ = -1;
  int32_t actInfoTiming_ = 0;
  std::shared_ptr<SkillData> actInfoUseSkill_;
  int32_t actInfoUseAuraLevel_ = -1;
  // Skill ids of the pilot's passive abilities.
  std::vector<int32_t> abilities_;
  // Per aura group the skill whose aura shows and its effect object. The
  // effect list owns the effect, which holds its fighter: the slot only
  // refers to it, so that the two never keep each other alive.
  std::array<std::shared_ptr<SkillData>, 3> auraSkill_{};
  std::array<std::weak_ptr<Effect>, 3> auraEffect_{};

  // --- enchantments, passive effects and combat formulas ---
  using Enchant = FighterEnchant;
  using EnchantPtr = std::shared_ptr<Enchant>;
  using PotentTerms = sys::Array<sys::Array<sys::Array<int32_t>>>;
  using PotentTable = sys::Array<PotentTerms>;
  using PotentValues = sys::Array<std::shared_ptr<PotentValue>>;

  // The last enchantment of the skill (searched from the end), or null.
  EnchantPtr SearchEnchant(int32_t skillId) const;
  bool CheckEnchant(int32_t skillId) const { return SearchEnchant(skillId) != nullptr; }
  // The last skill enchantment of the skill group, or null.
  EnchantPtr SearchEnchantGroup(int32_t skillGroupId) const;
  bool CheckEnchantGroup(int32_t skillGroupId) const { return SearchEnchantGroup(skillGroupId) != nullptr; }
  // Whether an enchantment of the skill may be put on now: the unit stands
  // on the field, the skill exists, and no enchantment of its group has a
  // higher priority. item is not used.
  bool CheckEnchantPossible(int32_t skillId, const ItemData* item) const;
  // Puts an enchantment on (or refreshes the one of the same skill) and
  // returns it; null when it may not be put on. Item enchantments (skill
  // -1) need only a unit on the field and add a record each. A skill
  // without duration acts at once: its enchant potence is executed on this
  // unit with from as the user, and a record that is not on the unit is
  // returned.
  EnchantPtr AddEnchant(const std::shared_ptr<Fighter>& from, int32_t skillId, int32_t level, int32_t useAuraLevel,
                        const ItemData* item, int32_t value);
  // value: 1 for skill -1, else the skill's value for the giver.
  EnchantPtr AddEnchant(const std::shared_ptr<Fighter>& from, int32_t skillId, int32_t level, int32_t useAuraLevel,
                        const ItemData* item);
  // An item's lunch enchantment (skill -1). The check whether an
  // enchantment may be put on asks for a skill that exists, and an item
  // enchantment has none: taken word for word that check would refuse every
  // lunch, so for an item it holds only its first condition, a unit that
  // stands on the field.
  EnchantPtr AddEnchant(const std::shared_ptr<Fighter>& from, const ItemData& item);
  // Removes the first enchantment of the skill; false when there is none.
  bool DelEnchant(int32_t skillId);
  // False when the record was not on the unit; the icon lanes are rebuilt
  // and a matching aura slot is cleared either way.
  bool DelEnchant(const EnchantPtr& enchant);
  // The chance in percent that an enchantment of the skill takes on this
  // unit when from puts it on; skillLv is not used.
  int32_t GetEnchantRatio(int32_t skillId, int32_t skillLv, int32_t baseRatio, const Fighter* from) const;
  // The skill id of the first bad status in list order, or -1.
  int32_t GetBadEnchant() const;
  // ID_PARALYSIS, else ID_SHORT when one is on, else -1.
  int32_t GetParalysisEnchant() const;
  // One chance in four while paralysed or short-circuited.
  bool ExecuteCheckParalysis() const;
  // Rebuilds the four icon lanes of the enchantments that are no bad status.
  void UpdateEnchantTable();
  // Advances the balloon counters; once per frame.
  void UpdateEnchantFukidashi();

  // Passive effects. fighter is the unit the source comes from (its pilot
  // and IQ feed the formulas); this unit's accumulators are built and its
  // state, terms and action decide. A source without skill, the IQ being
  // fighter's IQ status.
  bool CalcPotence(const Fighter* fighter, const PotentValues& values, int32_t termTiming, const PotentTerms& termsUnit,
                   const PotentTerms& termsTarget, const PotentTable& potence, int32_t value, bool use,
                   const ItemData* item);
  bool CalcPotence(const Fighter* fighter, const PotentValues& values, int32_t termTiming, const PotentTerms& termsUnit,
                   const PotentTerms& termsTarget, const PotentTable& potence, int32_t value, int32_t iq, bool use,
                   const ItemData* item) {
    return CalcPotence(fighter, values, nullptr, termTiming, termsUnit, termsTarget, potence, value, iq, use, item);
  }
  // Checks the terms for this unit, its target and the action timing, then
  // applies.
  bool CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData* skill, int32_t termTiming,
                   const PotentTerms& termsUnit, const PotentTerms& termsTarget, const PotentTable& potence,
                   int32_t value, int32_t iq, bool use, const ItemData* item);
  // A skill source: its use potence with use, else its enchant potence
  // (refused once the enchantment fired its maximum).
  bool CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData& skill, int32_t skillLevel,
                   int32_t useAuraLevel, int32_t iq, bool use, const ItemData* item);
  bool CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData& skill, int32_t skillLevel,
                   int32_t useAuraLevel, bool use, const ItemData* item);
  // Applies without terms: each entry's pair is added to (addition
  // commands) or set on (the others) its accumulator row.
  bool CalcPotence(const Fighter* fighter, const PotentValues& values, const SkillData* skill,
                   const PotentTable& potence, int32_t value, int32_t iq, bool use, const ItemData* item);
  // The skill's potence took effect in the current recomputation.
  bool CheckSkillPotence(const SkillData& skill) const;
  // Row 0 of command cmdId's accumulator.
  int32_t PotentNumber(int32_t cmdId) const { return PotentNumber(cmdId, 0); }
  int32_t PotentPercent(int32_t cmdId) const { return PotentPercent(cmdId, 0); }
  // 0 for a row the command does not have.
  int32_t PotentNumber(int32_t cmdId, int32_t row) const;
  int32_t PotentPercent(int32_t cmdId, int32_t row) const;

  // What potence reads of the unit.
  std::shared_ptr<Character> PotentPilot() const override { return pilot_; }
  int32_t PotentIq() const override;
  int32_t PotentStatus(int32_t statusId) const override;
  int32_t PotentStatusMax(int32_t statusId) const override;
  int32_t PotentAttribute() const override { return GetAttribute(); }
  bool PotentMachine() const override { return CheckMachine(); }
  bool PotentHasEnchant(int32_t skillId) const override { return CheckEnchant(skillId); }
  std::optional<int32_t> PotentArmsSpeck(int32_t speckId) const override;
  int32_t PotentResistEnchant(int32_t index) const override;
  int32_t PotentBadEnchantRatio(int32_t index) const override;

  // Attack side. parts is the weapon (null for a creature action), cact the
  // creature action row (null without), card the command card (null
  // without).
  int32_t GetAttackPower(const Fighter* target, const Parts* parts, const sys::Array<int32_t>& cact,
                         const Card* card) const;
  // {hit power, homing}.
  std::array<int32_t, 2> GetHitPower(const Fighter* target, const Parts* parts, const sys::Array<int32_t>& cact,
                                     const Card* card) const;
  // The unit's LUCK.
  int32_t GetCriticalPower(const Fighter* target) const;
  // 0 for an aircraft.
  int32_t GetCreatureActionPower(const sys::Array<int32_t>& actData) const;
  int32_t GetCreatureActionPower(int32_t actIndex) const;
  // The highest weight among the action's entries without terms; 0 for an
  // aircraft.
  int32_t GetCreatureActionRatio(int32_t cactNo) const;
  // The element of an attack: the skill's, else the weapon's (or its
  // bullet's), else the action's bullet; none counts as 0.
  static int32_t GetAttackAttribute(const Parts* parts, const sys::Array<int32_t>& cact, const SkillData* skill);
  // {scope, target limit}; the limit never exceeds 4.
  static std::array<int32_t, 2> GetAttackScope(const Fighter* from, const Parts* parts, const sys::Array<int32_t>& cact,
                                               const SkillData* skill);
  // 0 for an aircraft, the creature's element otherwise.
  int32_t GetAttribute() const;
  int32_t GetBodySize() const;

  // Defence side; from is not used.
  int32_t GetAttackDamage(const Fighter* from, int32_t attackPower, int32_t attribute, int32_t attackTechnique,
                          int32_t armsBonusRatio, bool critical) const {
    (void)from;
    return GetDefenseDamage(attribute, attackPower, attackTechnique, armsBonusRatio, critical);
  }
  // The damage this unit takes; draws the spread from Util::Random.
  int32_t GetDefenseDamage(int32_t attribute, int32_t damage, int32_t attackTechnique, int32_t armsBonus,
                           bool critical) const;
  int32_t GetDefensePower(int32_t attribute) const;
  // 0 to 3; 2 is neutral.
  int32_t GetAttributAffinity(int32_t offenseAttribute) const;
  int32_t GetAttributeDamageRatio(int32_t offenseAttribute) const;
  // attribute is not used.
  int32_t GetDefenseSlipDamage(int32_t attribute, int32_t damage) const;
  int32_t GetAccidentDamage(int32_t attribute, float damage) const;
  // Percent 0 to 100 that from's hit is critical on this unit.
  int32_t GetCriticalRatio(const Fighter* from, int32_t criticalPower) const {
    return GetCriticalRatio(from, criticalPower, DEFENSEMODE_NORMAL);
  }
  int32_t GetCriticalRatio(const Fighter* from, int32_t criticalPower, int32_t defenseMode) const;
  // Percent 0 to 100 that from hits this unit.
  int32_t GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute) const {
    return GetHitRatio(from, hitPower, homing, attribute, DEFENSEMODE_NORMAL);
  }
  int32_t GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute,
                      int32_t defenseMode) const;
  // Shared out over random targets: the ratio times targetNum over
  // randomTargetNum.
  int32_t GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute, int32_t randomTargetNum,
                      int32_t targetNum) const {
    return GetHitRatio(from, hitPower, homing, attribute, randomTargetNum, targetNum, DEFENSEMODE_NORMAL);
  }
  int32_t GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute, int32_t randomTargetNum,
                      int32_t targetNum, int32_t defenseMode) const;
  // Against targets drawn at random the ratio is shared out over the units
  // chosen within the target limit; bt may be null.
  int32_t GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute,
                      const BattleTarget* bt) const {
    return GetHitRatio(from, hitPower, homing, attribute, bt, DEFENSEMODE_NORMAL);
  }
  int32_t GetHitRatio(const Fighter* from, int32_t hitPower, int32_t homing, int32_t attribute, const BattleTarget* bt,
                      int32_t defenseMode) const;
  // How strongly this unit draws from's attacks.
  int32_t GetTargetRatio(const Fighter* from) const;

  // Movement.
  int32_t GetSpeedRank() const;
  int32_t GetWeightRank() const;
  bool IsMovable() const { return GetSpeedRank() != SPEEDRANK_STOP && moveSpeedRevise_ != 0; }
  // A knock-back scaled by weight; 0 when the unit cannot move.
  int32_t GetReviseShock(int32_t shock) const;
  // Percent by speed rank; 0 off the sky while shorted, paralysed or
  // fainted.
  int32_t GetBattleMoveSpeedRevise() const;
  float ReviseMoveSpeed(float speed) const { return ReviseMoveSpeed(speed, static_cast<float>(moveSpeedRevise_)); }
  float ReviseMoveSpeed(float speed, float revise) const { return speed * revise / 100; }

  // Kept sorted: item enchantments first, then by the skill's order.
  std::vector<EnchantPtr> enchants_;
  // Four lanes of enchantment icons; empty until the first
  // UpdateEnchantTable.
  std::vector<std::vector<EnchantPtr>> enchantTable_;
  // One accumulator per potence command id.
  PotentValues enchantPotence_;

 private:
  // One pass over the potence sources; how many applied. enchants is the
  // update's one copy of enchants_.
  int32_t updatePotence(bool all, int32_t timing, const std::vector<EnchantPtr>& enchants);
  // The stages of UpdateStatus: a pass with every source, then passes
  // without items and special effects while one applies, at most 5.
  void runPotenceStage(int32_t timing, const std::vector<EnchantPtr>& enchants);
  // The buffer of the enchantments a recomputation walks, kept between
  // updates so that only the result list is allocated.
  std::vector<EnchantPtr> potenceEnchants_;
  bool canTakePotence() const { return state_ == STATE_NORMAL || state_ == STATE_ACTION || state_ == STATE_LEAVE; }
  int32_t groupType() const;
  // 0 land, 1 sea, 2 sky: area_, or by kind when it is -1.
  int32_t currentArea() const;
  // The parts of UpdateStatus after the maxima: the resistance of repeated
  // enchantments, the screens' notice of newly effective skills, and their
  // counts, ends and aura slots.
  void addRepeatResistance();
  void announcePotence(const std::vector<std::shared_ptr<SkillData>>& skills);
  void countUpPotence(const std::vector<std::shared_ptr<SkillData>>& skills);
  // --- end of enchantments, passive effects and combat formulas ---

 public:
  // --- skill execution ---
  // One record per effect of a skill, in the order they happened; the first
  // value of each is the command id ({17, skill, level} asks the caller to
  // put that enchantment on).
  using SkillRecords = sys::Array<sys::Array<int32_t>>;
  // Applies the skill to this unit, from's fighter being the user (the
  // IQ is the user's IQ status, 0 without from). enchant takes the skill's
  // enchant potence instead of its use potence. Null when the terms do not
  // fit the moment or the enchant potence has no action command; empty when
  // a term fails. A damage command needs a user.
  SkillRecords ExecuteSkill(const FieldUnit* from, const SkillData& skill, int32_t level, int32_t useAuraLevel,
                            bool enchant, const ItemData* item);
  SkillRecords ExecuteSkill(const FieldUnit* from, int32_t iq, const SkillData& skill, int32_t level,
                            int32_t useAuraLevel, bool enchant, const ItemData* item);
  // The table the skill would act with when it had any effect on this unit;
  // null otherwise. Nothing changes.
  PotentTable VerifySkill(const FieldUnit* from, const SkillData& skill, int32_t level, bool enchant,
                          const ItemData* item) const;
  // Whether the unit may use the skill at this moment, on the field map or
  // in battle; card and item are not used.
  bool CheckUsableSkill(const SkillData* skill, bool isField, const Card* card, const ItemData* item) const;
  // FUEL a use of the skill costs after the unit's fuel saving, at least 1
  // (a first fuel entry below 1 is returned as it stands).
  int32_t GetFuelConsumeSkill(const SkillData& skill) const;
  // FUEL per move step on the field map and per action turn in battle.
  float GetFuelConsumeMove() const;
  float GetFuelConsumeActionTurn() const;
  // The automatic AP and FUEL recovery of the passive effects, once per
  // turn; a loss never takes a status below 1.
  void AutoHeal();

 private:
  SkillRecords executeSkill(const FieldUnit* fromUnit, const Fighter* user, int32_t iq, const SkillData& skill,
                            int32_t level, int32_t useAuraLevel, bool enchant, const ItemData* item);
  // Moves this unit's active gauge by the entry; the change made.
  int32_t moveActiveGauge(const Fighter* user, int32_t number, int32_t percent);
  // A random bad status of strength n: {skill id, strength value} when it
  // takes.
  std::optional<std::array<int32_t, 2>> causeTrouble(int32_t n) const;
  // --- end of skill execution ---

 public:
  int32_t defenseMode_ = DEFENSEMODE_NORMAL;
  int32_t defenseEffectFrame_ = 0;
  int32_t hitCount_ = 0;
  int32_t enchantTableFrame_ = 0;
  float vx_ = 0;
  float vy_ = 0;
  float vh_ = 0;
  float qvx_ = 0;
  float qvy_ = 0;
  float qvh_ = 0;
  float speed_ = 0;
  std::array<int32_t, 2> coordOffset_{};
  std::array<int32_t, 4> renderRect_{};
  std::array<int32_t, 4> domainRect_{};
  bool isRotatePropeller_ = false;
  int32_t propellerWait_ = 0;
  int32_t tireUpDownState_ = 0;
  // The aircraft under escort in an escort quest, and whether its loss was
  // reported.
  bool escort_ = false;
  bool escortDown_ = false;
  // A creature's level; an aircraft counts its pilot's.
  int32_t level_ = 1;

  // --- body, motion, shape geometry and vapour trails ---
  // The geometry (FighterShape.cpp) reads the model's shape from AppData's
  // shape lists and answers in values, never in shared buffers.
  static constexpr int32_t NO_VALUE = 2147483647;
  static constexpr int32_t VAPOUR_POINTS = 7;
  using Outline = std::vector<std::array<float, 6>>;
  // An aircraft body: shape pattern 0 land, 1 flight, 2 inverted; scale in
  // percent; dir DIR_RIGHT or DIR_LEFT. Sizes the shape points, sets the
  // pilot, puts on the permanent enchantments and fills the status.
  Fighter& Init(int32_t coordType, std::shared_ptr<Airplane> airplane, int32_t pattern,
                std::shared_ptr<Character> pilot, int32_t tireDownRaio, int32_t propellerSpeed, int32_t scale,
                bool shadow, Direction dir);
  // Whether a body on `airplane` without a pilot reaches nothing outside
  // itself but the unit number it takes and its model's shape, loaded on
  // demand: no part gives it an enchantment (whose turns are drawn at
  // random) and no special effect of the aircraft gives it a potence
  // (whose terms may draw). Such a body built only to be dropped again can
  // stand in by TakeNumberAndShape.
  static bool IsQuietBody(const Airplane& airplane);
  // What constructing a unit and Init on `airplane` without a pilot leave
  // behind when IsQuietBody holds: the next unit number and the model's
  // shape loaded.
  static void TakeNumberAndShape(const Airplane& airplane);
  // A creature body, in the flight pattern.
  Fighter& Init(int32_t coordType, std::shared_ptr<CreatureData> creature, int32_t level, int32_t scale, bool shadow,
                Direction dir);

  void SetPosition(float x, float y, float h) {
    x_ = x;
    y_ = y;
    SetH(h);
  }
  // Heights with and without the idle bob.
  void SetH(float h);
  float GetH() const;
  void AddH(float add) {
    h_ += add;
    baseH_ += add;
  }
  void SetUpdownAngle(int32_t angle) { upDownAngle_ = upDownAngleOld_ = angle; }
  void UpdateUpDown();
  void SetDirection(Direction dir) { SetDirection(dir, false); }
  // A turn without init mirrors the tilt about the base angle turned to.
  void SetDirection(Direction dir, bool init);
  int32_t GetBaseRotate() const { return dir_ == DIR_LEFT ? 270 : 90; }
  int32_t GetRotateSign() const { return dir_ == DIR_LEFT ? -1 : 1; }
  void SetArea(int32_t area) { area_ = area; }
  // area_, or by kind: 2 for an aircraft, a creature's home area.
  int32_t GetArea() const;
  bool IsFlying() const;
  void ChangePattern(int32_t pattern) { pattern_ = pattern; }

  void ChangeState(int32_t state);
  bool IsExistFront() const { return state_ == STATE_NORMAL || state_ == STATE_ACTION; }
  bool IsLoopNormalAnimation() const;
  bool IsLoopAttackAnimation() const;

  void Update() { Update(true); }
  // One logic frame: counters, propeller, undercarriage, knock-back, then
  // the move vector gathered and applied.
  void Update(bool move);
  void Move();
  std::array<float, 3> GetFrontVector() const;
  // The perpendicular of the heading that points upwards.
  std::array<float, 3> GetUpVector() const;
  std::array<float, 3> GetMoveVectorSpeed() const;
  std::array<float, 3> GetMoveVectorBase() const;
  std::array<float, 3> GetMoveVector() const;
  // A knock-back; a unit already moving that way is pushed by the excess.
  void Shock(float vx, float vy, float vh);
  // The same, scaled to length scale; nothing for a zero vector.
  void Shock(float vx, float vy, float vh, float scale);
  void UpdateShock();
  void SetShockRange(float x, float y, float h) { shockRange_ = {x, y, h}; }
  void Shake() { Shake(1); }
  void Shake(int32_t scale);
  std::array<int32_t, 3> GetShakeOffset() const;
  void RotatePropeller(int32_t speed) {
    isRotatePropeller_ = true;
    propellerSpeed_ = speed;
  }
  void StopPropeller() { StopPropeller(false); }
  void StopPropeller(bool immediate);
  // 1 lowers, -1 raises, 0 stops the undercarriage.
  void SetTireState(int32_t state);
  void SetNozzle(bool on);
  bool IsNozzle() const;
  void SetVapour(bool on);
  bool IsVapour() const;
  // Extends or starts the trail of every vapour point; the segments it
  // started, or none when the unit leaves no trail.
  std::optional<std::vector<sys::Array<int32_t>>> AddVapour();
  // Forgets the last vapour points and the open segments, so the next trail
  // starts afresh instead of joining the old one.
  void InitVapour();
  // Lays the trail of the last 30 frames of flight at the current speed.
  void MakeInitialVapour();

  // The model's shape and the pose of pattern_; null without them.
  std::shared_ptr<ShapeData> GetShape() const;
  std::shared_ptr<ShapePattern> GetShapePattern() const;
  // Points of one set of a shape-point type; -1 for a type outside 0..6.
  int32_t GetShapePointNum(int32_t spType, int32_t spSet) const;
  // Sizes the shape-point arrays for the model's poses (aircraft only).
  void ResetShapeParts();
  // Places every fitted part in use at the model's shape points.
  void SetShapeParts();
  // Places one part and loads its bullets; the shape-point type used, -1
  // when it fits nowhere.
  int32_t SetShapeParts(const std::shared_ptr<Parts>& parts);
  // {type, set} of the first set whose first point holds the part.
  std::optional<std::array<int32_t, 2>> GetShapePoint(const std::shared_ptr<Parts>& parts) const;

  static std::array<int32_t, 2> GetCoordOffset(const ShapePattern* pattern, int32_t coordType, float scale,
                                               bool flip);
  std::array<int32_t, 2> GetCoordOffset();
  // The upright box around the turned rectangle src, relative to the
  // unit's position; zero without a pattern.
  static std::array<int32_t, 4> TransformRect(const ShapePattern* pattern, int32_t coordType, float scale,
                                              float renderRotate, bool flip, const std::array<int32_t, 4>& src);
  std::array<int32_t, 4> TransformRect(const std::array<int32_t, 4>& src) const;
  static std::array<int32_t, 4> GetRenderRect(const ShapePattern* pattern, int32_t coordType, float scale,
                                              float renderRotate, bool flip);
  // scale in percent.
  std::array<int32_t, 4> GetRenderRect(int32_t scale);
  std::array<int32_t, 4> GetRenderRect() { return GetRenderRect(scale_); }
  std::array<int32_t, 4> GetDomainRect();
  // The hit outline {x1, y1, x2, y2, nx, ny} relative to the position,
  // recomputed only when the pose changed; null without a pattern.
  const Outline* GetDomain();
  static std::array<int32_t, 2> GetLocalPoint(const ShapePattern* pattern, int32_t coordType, float scale,
                                              float renderRotate, bool flip, int32_t x, int32_t y);
  std::array<int32_t, 2> GetLocalPoint(int32_t x, int32_t y) const;
  // {x, y, h, depth} of a shape point (type -1: a creature action point);
  // the middle of the body at the front depth for a point the pose lacks.
  std::array<int32_t, 4> GetShapePosition(int32_t type, int32_t set, int32_t index, const PartsData* parts,
                                          int32_t bulletIndex);
  std::array<int32_t, 4> GetShapePosition(int32_t type, int32_t set, int32_t index, const PartsData* parts) {
    return GetShapePosition(type, set, index, parts, -1);
  }
  std::array<int32_t, 4> GetShapePosition(int32_t type, int32_t set, int32_t index) {
    return GetShapePosition(type, set, index, nullptr, -1);
  }
  // {x, y} of each tyre layer; none without an aircraft, a pose or lowered
  // tyres.
  std::optional<std::vector<std::array<int32_t, 2>>> GetTirePositions();
  static std::optional<std::array<int32_t, 2>> GetHeadPosition(const Airplane* plane, const ShapePattern* pattern,
                                                               int32_t coordType, float scale, float renderRotate,
                                                               bool flip);
  std::optional<std::array<int32_t, 2>> GetHeadPosition() const;
  // {left, right}.
  std::array<int32_t, 2> GetWide() const;
  // The sprite frame the body shows.
  int32_t GetRenderFrame() const;

  float GetRenderRotate() const { return GetRenderRotate(rotate_); }
  float GetRenderRotate(float rotate) const { return rotate - static_cast<float>(dir_ != DIR_RIGHT ? 270 : 90); }
  float GetPartsRenderRotate() const;
  float GetPartsRotate() const;
  int32_t GetDepth() const;
  int32_t GetFrontDepth() const;
  int32_t GetFrontDepth(int32_t offset) const;
  int32_t GetBackDepth() const;

  // Starts the crash of a shot-down unit: its animation by kind and side,
  // STATE_CRASH, the balloon and the sound.
  void CrashMode() { CrashMode(true); }
  void CrashMode(bool isBattleScene);
  // One frame of the crash; true on the frame it ends, when the unit is
  // dead and an enemy has left its group.
  bool Crash();
  bool IsShootDown() const { return state_ == STATE_CRASH || state_ == STATE_DEAD; }
  int32_t GetCrashEffect() const { return crashEffect_; }
  // Percent size of the explosion.
  int32_t GetCrashScale() const;

  // By shape-point type, set and point.
  std::array<std::vector<std::vector<std::shared_ptr<Parts>>>, ShapePoint::TYPE_END> shapeParts_;
  // Animation frame per point, -1 off.
  std::array<std::vector<std::vector<int32_t>>, ShapePoint::TYPE_END> shapeFrame_;
  // Per point, bullets loaded and reload frames left per bullet point.
  std::array<std::vector<std::vector<std::vector<int32_t>>>, ShapePoint::TYPE_END> shapeLoaded_;
  std::array<std::vector<std::vector<std::vector<int32_t>>>, ShapePoint::TYPE_END> shapeReload_;
  Outline domainCache_;
  // The pose of domainCache_ {sx, sy, rotate, offset x, offset y}.
  std::optional<std::array<float, 5>> domainCacheInfo_;
  // Effects that follow this frame's movement of the unit.
  std::vector<std::shared_ptr<Effect>> effectMoveBuffer_;
  // Per vapour point the x, y, h where its trail last ended; NO_VALUE in the
  // first cell: none yet.
  std::array<std::array<int32_t, 3>, VAPOUR_POINTS> lastVapour_ = NoVapour();
  // The segment each vapour point stretches.
  std::array<sys::Array<int32_t>, VAPOUR_POINTS> lastVapourObj_{};

 private:
  static std::array<std::array<int32_t, 3>, VAPOUR_POINTS> NoVapour();
  void clearShapeParts();
  void removeShapeParts(const std::shared_ptr<Parts>& parts);
  void setNozzleSet(int32_t type, bool on);
  bool isPointOn(int32_t type) const;
  void countShootDown();
  void reportEscortDown();
  // The story event told when a hit wears away the durability of an
  // aircraft of the player's group, unless it has run or the pilot is the
  // silent one; a failure in it is swallowed.
  void reportDurabilityLost();
  int32_t crashEndFrame() const;
  void crashExplosion(Fighter& rf, const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& self);
  void crashFall(Fighter& rf, const std::shared_ptr<Viewport>& view, const std::shared_ptr<FieldUnit>& unit);
  void crashFade(int32_t frame);
  void dropCasket(const std::shared_ptr<FieldUnit>& unit);
  // The enchantment steps of the body: the permanent enchantments of the
  // parts and the pilot's skills (set-up), the sung enchantments this unit
  // gave to the units of its group and the opposing one (leaving the field,
  // only for a unit in a group) and the unit's own enchantments (a crash,
  // death or escape).
  void putPermanentEnchants();
  void dropGivenEnchants();
  void dropOwnEnchants();
};

using FighterPtr = std::shared_ptr<Fighter>;

}  // namespace game
