#pragma once
// A person of "charas.txt": the leader, hireable pilots, guests and story
// characters, and the pilots added at run time (network pilots, pupils).
// The id is the line number. The record keeps the row's fixed data and the
// person's state in the game.
//
// Columns 0-29: name, short name, gender, head, body list, talk sprite,
// head height, motions, motion act type, group bits, resident talk script,
// first job, first skills, first level, first status, plane model, plane
// name, plane colour, plane parts, timing, terms, execs, employ comment,
// employ script, layoff comment, layoff script, talk character, talk lines
// ("|" between them), explanation, flag. A shorter row fails.
//
// The bodies that handle owned objects live beside them: the equipment and
// the statuses it adds, the aircraft a pilot brings, the escort and the
// upload forms in game/model/; the aura, which counts hangar floors, and the
// saved record, which finds the pilot's floor, in game/base/.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/BaseData.h"

namespace game {

// owned objects: the aircraft, the team, the floor lodged on, the equipment
// and the quest
class Airplane;
class ArenaTeam;
class HangarFloor;
class Item;
class Quest;
// saved record, jobs and skills
class JobData;
class SkillData;

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;
using ShortArray = sys::Array<int16_t>;
using AirplanePtr = std::shared_ptr<Airplane>;

class Character : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 30;

  static constexpr int32_t TYPE_SPECIAL = 0;
  static constexpr int32_t TYPE_NPC_PILOT = 1;
  static constexpr int32_t TYPE_NETWORK = 2;
  static constexpr int32_t TYPE_PC = 3;
  static constexpr int32_t TYPE_PUPIL = 4;
  static constexpr int32_t STATE_MEMBER = 2;
  static constexpr int32_t STATE_REMOVE = 3;
  // The record of the player's leader.
  static constexpr int32_t ID_LEADER = 8;

  static constexpr int32_t FLAG_SPECIAL = 2;
  static constexpr int32_t FLAG_MERCENARY_LOCK = 4;
  static constexpr int32_t FLAG_EMPHASIS = 8;
  static constexpr int32_t FLAG_MERCENARY_RECRUIT = 16;

  static constexpr int32_t GENDER_MALE = 0;
  static constexpr int32_t GENDER_FEMALE = 1;
  static constexpr int32_t GENDER_END = 2;

  static constexpr int32_t STATUS_TOUGH = 0;
  static constexpr int32_t STATUS_IQ = 1;
  static constexpr int32_t STATUS_SPEED = 2;
  static constexpr int32_t STATUS_AIM = 3;
  static constexpr int32_t STATUS_REACT = 4;
  static constexpr int32_t STATUS_LUCK = 5;
  static constexpr int32_t STATUS_ATK_TEC = 6;
  static constexpr int32_t STATUS_DEF_TEC = 7;
  static constexpr int32_t STATUS_END = 8;

  static constexpr int32_t MOTION_SIT = 0;
  static constexpr int32_t MOTION_DRINK = 1;
  static constexpr int32_t MOTION_SIT_ACT = 2;
  static constexpr int32_t MOTION_WALK = 3;
  static constexpr int32_t EQUIPSKILL_MAX = 4;
  static constexpr int32_t NAMECHARAS = 12;
  static constexpr int32_t EQUIP_END = 4;
  static constexpr int32_t MERCENARY_SORTIE_MAX = 16;
  static constexpr int32_t GIFTMEDAL_MAX = 50;
  static constexpr int32_t UPLOAD_CODE = 3;

  static const std::array<const char16_t*, 8> STATUSNAME;
  static const std::array<int32_t, 8> STATUSICONS;
  static const std::array<int32_t, 4> EQUIP_TO_CATEGORY;
  static const std::array<const char16_t*, 2> GENDERNAMES;
  static const std::array<const char16_t*, 2> GENDERNAMES_OMIT;
  static const std::array<std::array<int32_t, 4>, 10> AURAPARAM;
  static const std::array<const char16_t*, 16> LAYOFF_COMMENTS;

  // An empty person with this id.
  explicit Character(int32_t id);
  // A row of the table.
  Character(int32_t id, const String& src);

  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  // The terms hold: the person is found.
  bool CheckTerm() override;
  // Found, then the person's script runs with pop-ups.
  void Find();
  // To member: unlocked and without aircraft; to found: new, and a special
  // or hireable person is marked met in the system save.
  void ChangeState(int32_t state);
  // The first status values of 1000 and more rolled from the id, so every
  // roll of one record gives the same values; the shared generator is
  // reseeded from the clock afterwards.
  void RollFirstStatus();
  // A status roll of first value v (1000 and more) at the first level with
  // the draw b (0 to 20) before its floor of 1 to 5; in 64 bits.
  static int64_t FirstStatusRoll(int32_t v, int32_t firstLevel, int32_t b);
  bool IsMercenary() const { return type_ != TYPE_PC && type_ != TYPE_PUPIL; }
  int32_t GetEquipSkillMax() const { return type_ == TYPE_PC ? 4 : 2; }
  bool CheckEquipSkill(int32_t skillId) const;
  // 26 at level 1, one more a level up to 86 at level 61, then one more
  // every two levels; at most 99.
  int32_t GetEnergyMax() const;

  // The saved state (the save's pilot block, without a length in front):
  // type and state bytes; a removed pilot and a network pilot that is not a
  // member stop there; a special character adds its room appearance and
  // absence count; any other adds its mercenary lock.
  void Serialize(const orvel::OutputStreamPtr& os) override;
  // Fields the record does not store keep the new-game values of the stored
  // type (a network pilot starts from Init); an equipment slot stored empty
  // stays empty.
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  String name_;
  String omit_;
  int32_t gender_ = -1;
  int32_t head_ = 0;
  IntArray body_ = IntArray{0};
  int32_t talk_ = -1;
  int32_t headHeight_ = 0;
  sys::Array<uint8_t> motions_ = sys::Array<uint8_t>(0);
  int32_t motionActType_ = 0;
  int32_t groupBits_ = 0;
  IntTable residentTalkScript_;
  int32_t firstJob_ = -1;
  sys::Array<ShortArray> firstSkill_ = sys::Array<ShortArray>(0);
  int32_t firstLevel_ = 1;
  ShortArray firstStatus_ = ShortArray(STATUS_END);
  int32_t planeModel_ = -1;
  String planeName_;
  int32_t planeColor_ = -1;
  IntArray planeParts_ = IntArray(0);
  int32_t timing_ = -1;
  IntTable termsScript_ = IntTable(0);
  IntTable execsScript_ = IntTable(0);
  String employComment_;
  IntTable employScript_ = IntTable(0);
  String layoffComment_;
  IntTable layoffScript_ = IntTable(0);
  int32_t execTalkChara_ = 0;
  sys::Array<String> execTalkText_;
  String explain_;

  int32_t type_ = TYPE_NPC_PILOT;
  int32_t state_ = STATE_UNFINDED;
  int32_t level_ = 1;
  int32_t energy_ = 0;
  bool new_ = false;
  ShortArray status_ = ShortArray(STATUS_END);
  ShortArray equipSkill_ = ShortArray{-1, -1, -1, -1};
  bool mercenaryLock_ = false;
  // A wait counter the game core keeps for a mercenary.
  int32_t mercenaryExpireWait_ = 0;
  AirplanePtr plane_;
  int32_t drink_ = -1;
  int32_t teamRank_ = -1;

  // --- looks: body, head, aura and equipment ---------------------------------
  // Equipment slots, null when empty.
  static constexpr int32_t EQUIP_ARMS = 0;
  static constexpr int32_t EQUIP_HEAD = 1;
  static constexpr int32_t EQUIP_BODY = 2;
  static constexpr int32_t EQUIP_ACS = 3;
  // Body image number of body slot index; -1 for index -1 and for a slot
  // the row does not list.
  int32_t GetBody(int32_t index) const;
  // Pixels the head sits lower: headHeight_ when set, else the lowest bit of
  // a first body image from 0 to 39, else 0.
  int32_t GetHeadOffset() const;
  // Aura level 0 to 9, -1 none; the aura in use (-1 none) and its level.
  int32_t auraLevel_ = -1;
  int32_t useAuraType_ = -1;
  int32_t useAuraLevel_ = -1;
  sys::Array<std::shared_ptr<Item>> equips_ = sys::Array<std::shared_ptr<Item>>(EQUIP_END);
  bool isRoomAppearance_ = false;
  int32_t unGuestCount_ = 0;

  // --- aura (base/CharacterAura.cpp) ---------------------------------------
  // Rolls an aura level from the pilot's chance points (bonus adds 50) and
  // applies it as PutAura(level, bonus, delay).
  void PutAura(bool bonus, bool delay);
  // A pilot with an aura, or without delay: the level becomes the larger of
  // level and the old level + 1 (at most 9), the aura explanation event runs
  // once per game and the aura sound plays. A pilot without an aura and with
  // delay (and no aura in use) gets it 40 to 79 frames later.
  void PutAura(int32_t level, bool bonus, bool delay);
  void PutAura(int32_t level, bool bonus) { PutAura(level, bonus, true); }
 private:
  // The chance points with the aura potence of the pilot's passive skills
  // and equipped skills without limited uses, in skill order.
  int32_t addAuraPotence(int32_t chance) const;

 public:
  static constexpr int32_t EVENT_AURA_EXPLAIN = 368;
  // A delayed aura level (-1 none) and the frames it still waits.
  int32_t delayAuraLevel_ = -1;
  int32_t delayAuraWait_ = 0;

  // Crew: sorties a mercenary may still fly, the pupil number, the friend's
  // team, pilot number and character a friend's pilot belongs to, and the
  // floor it lodges on.
  int32_t mercenarySortieMax_ = 0;
  int32_t pupilNumber_ = -1;
  int64_t belongTeamId_ = -1;
  int32_t belongNumber_ = -1;
  int32_t belongCharaId_ = -1;
  std::weak_ptr<HangarFloor> room_;
  // --- pilot rules and wire forms (CharacterRules.cpp, model/CharacterUpload.cpp) ---
  static constexpr int32_t USEAURA_TRAINING = 0;
  static constexpr int32_t USEAURA_POWERUP = 1;
  static constexpr int32_t USEAURA_BATTLE = 2;
  static constexpr int32_t USEAURA_END = 3;
  // Milliseconds one energy point takes to come back.
  static constexpr int64_t ENERGY_HEAL_TIME = 480000;
  // The most code units a name or a short name read from another player may
  // hold; a longer one is refused.
  static constexpr int32_t WIRE_NAME_MAX = 64;
  // Per status: base, divisor and factor of the power-up cost.
  static const std::array<std::array<int32_t, 3>, 8> STATUSCOST;

  // Resets the run-time state: zero status, training and power-up rows,
  // job ranks and skill rows sized by the job and skill tables, no
  // equipment, skills, team, aura or delay.
  void Init();

  // The save's level cap, at least 99.
  int32_t GetLevelMax() const;
  // Experience the next level asks for: -1 at the cap; past the end of
  // AppData's nextExpTable_ its last step repeats.
  int64_t GetNextExp() const;
  // The floor model whose finished floors raise the aura chance.
  static constexpr int32_t FLOOR_MODEL_AURA = 5;
  // This pilot's share of exp won against an enemy of level (-1: any) by num
  // pilots.
  int64_t GetExp(int64_t exp, int32_t level, int32_t num) const;

  int64_t GetEnergyHealTime() const { return ENERGY_HEAL_TIME; }
  // Energy comes back one point per ENERGY_HEAL_TIME since energyHealTime_;
  // a clock set back restarts the count at the present time.
  void UpdateEnergy();

  void UseAura(int32_t type);
  // Raises the aura by add levels, at most to 9.
  void AddAura(int32_t add);
  // Counts a delayed aura down; it appears when the wait runs out.
  void UpdateAura();
  // The aura chance bonus of the emblems: the player's own for the leader
  // and pupils, else those named in the pilot's team name (halved while it
  // has an aura).
  int32_t GetSpiritAuraRatio();

  // Costs: worked in 64 bits and held within the int range.
  int32_t GetPowerupCost(int32_t statusId) const;
  int32_t GetPowerupCost(int32_t statusId, int32_t count) const;
  int32_t GetMercenaryCost() const;
  int32_t GetSortieMax() const { return mercenarySortieMax_; }
  int32_t GetSortieRemain() const;
  int32_t GetHelperRank() const;
  // 0 to 300 from the star counts of estimation_.
  int32_t GetEstimateRating() const;
  // The pilot's role, translated: leader, pupil or mercenary. The role is
  // the pilot's type name, so it also names the record in logs.
  String GetTypeName() const override;

  // The team shown for the pilot; "無所属" (translated) for none.
  String GetBelongTeamName() const;
  String GetBelongTeamId() const { return GetBelongTeamId(false); }
  // Null when the pilot belongs to no team.
  String GetBelongTeamId(bool comma) const;
  // {body, wing} emblem ids, -1 for none.
  std::array<int32_t, 2> GetEmblem() const;

  // Pilots travel between players as the upload form and the challenge
  // info text; their layout is what other installations speak, so it stays
  // as it is.
  // The upload form: version, code, names, looks, job ranks, level,
  // experience, statuses, energy, skills, equipment and the player's
  // emblems. A pilot with more skills than one signed byte counts is
  // refused before anything is written.
  void SerializeUpload(const orvel::OutputStreamPtr& os) const;
  // Becomes a network pilot read from an upload form; team (may be null)
  // names its squad. It starts from a network pilot's new-game state, so
  // what the form does not carry keeps that state's values. Forms that cannot come from a writer of this layout
  // (a wrong code, a job, skill or item id outside the tables, a name over
  // WIRE_NAME_MAX, a status outside 16 bits, a negative skill count, a head
  // below -1, a level below 1, a negative experience, power-up steps
  // outside 0 to 32767, an energy outside 0 to GetEnergyMax()) are refused
  // with IllegalFileException.
  void DeserializeUpload(const orvel::InputStreamPtr& stream, const ArenaTeam* team);
  // name,gender,head,job,level,skill@level&...,item&item&item&item
  String ToChallengeInfo() const;
  // Fills the pilot from a challenge info, checked whole before the pilot
  // changes; 5 or 6 fields leave the rest as they were. Fewer than 5 or
  // more than 7 fields, more than 4 entries of a list, a skill without a
  // level, ids outside the tables and a head or level the upload form
  // refuses are refused with IllegalFileException.
  void FromChallengeInfo(const String& src);

  // --- jobs, skill learning and escorts (CharacterJobs.cpp, model/CharacterEscort.cpp) ---
  // The escorted person's aircraft model.
  static constexpr int32_t ESCORT_PLANE_MODEL = 154;
  // One level more (nothing at the level cap); each main status the job's
  // levelupStatus_ names gains its value (0 for -1) plus a random 0 to 2.
  void LevelUp();
  // The level at which the leader's or a pupil's next job grade opens; -1
  // for anyone else, without a job or at the last grade.
  int32_t GetNextJobLevel() const;
  bool CheckJobChange() const;
  // Ids of the jobs of the next grade the pilot qualifies for, in id order;
  // empty until that grade opens.
  std::vector<int32_t> GetNextJobs() const;
  // {chance, shown chance} in percent of learning the next level of the
  // skill with medal medals offered; the second rounds 95 and above up to
  // 100.
  std::array<int32_t, 2> GetAcquireSkillRatio(int32_t skillId, int32_t medal);
  // This record becomes the escorted person of the quest: the client's name,
  // short name and talk, and an escort aircraft.
  void SetEscort(const Quest& quest);
  // The escort aircraft of a quest of its level; the pilot's luck follows
  // the level too. A table without the escort model raises
  // InvalidOperationException.
  AirplanePtr CreateEscortPlane(const Quest& quest);
  // --- end of jobs, skill learning and escorts ---

  int32_t job_ = -1;
  ShortArray jobRank_ = ShortArray(0);
  int64_t exp_ = 0;
  ShortArray trainingStatus_ = ShortArray(STATUS_END);
  IntArray powerupStatus_ = IntArray(STATUS_END);
  IntArray powerupGauge_ = IntArray(STATUS_END);
  sys::Array<int8_t> skillLevel_ = sys::Array<int8_t>(0);
  sys::Array<int8_t> skillLevelMax_ = sys::Array<int8_t>(0);
  sys::Array<int8_t> failedAcquireSkill_ = sys::Array<int8_t>(0);
  int64_t energyHealTime_ = 0;
  int32_t lastPlaneId_ = -1;
  int32_t sortieCount_ = 0;
  String belongTeam_;
  int32_t bodyEmbelm_ = -1;
  int32_t wingEmbelm_ = -1;
  std::array<int32_t, 3> estimation_{};
  int32_t useAuraFrame_ = 0;
  // --- end of pilot rules and wire forms --------------------------------------
  // --- saved record, jobs and skills (base/CharacterSave.cpp, CharacterSkills.cpp) ---
  static constexpr std::array<int32_t, 6> MAIN_STATUS = {0, 1, 2, 3, 4, 5};
  static constexpr std::array<int32_t, 2> SUB_STATUS = {6, 7};
  // Aura colours: the aura level is the colour index.
  static constexpr int32_t AURA_BLUE = 0;
  static constexpr int32_t AURA_BLUE2 = 1;
  static constexpr int32_t AURA_RED = 2;
  static constexpr int32_t AURA_RED2 = 3;
  static constexpr int32_t AURA_SILVER = 4;
  static constexpr int32_t AURA_SILVER2 = 5;
  static constexpr int32_t AURA_GOLD = 6;
  static constexpr int32_t AURA_GOLD2 = 7;
  static constexpr int32_t AURA_RAINBOW = 8;
  static constexpr int32_t AURA_RAINBOW2 = 9;
  static constexpr int32_t AURA_END = 10;
  // Columns of AURAPARAM.
  static constexpr int32_t AURAP_TRAINING_UP = 0;
  static constexpr int32_t AURAP_TRAINING_MAX = 1;
  static constexpr int32_t AURAP_ARBEIT = 2;
  static constexpr int32_t AURAP_POWERUP = 3;

  // Contract renewals of a hired pilot; the learning bonus the game core
  // keeps; a pupil's counters.
  int32_t contractContinue_ = 0;
  int8_t failedAcquireBonus_ = 0;
  int32_t giftMedal_ = 0;
  int32_t helperCount_ = 0;
  int32_t mercenaryCount_ = 0;
  // The index in AppData::airplanes_ of the aircraft a loaded pilot flies,
  // until DeserializeFinal links it; -1 none.
  int32_t deserialize_plane_ = -1;
  // The stored floor (column, row) of a loaded member, until DeserializeFinal
  // finds it in the loaded hangar; {-1, -1} none.
  std::array<int32_t, 2> deserialize_room_{-1, -1};

  // After the save's aircraft are in AppData::airplanes_ and its hangar in
  // AppData::hangar_: plane_ becomes the aircraft at deserialize_plane_,
  // null for -1 or an index past the list, and room_ the floor at
  // deserialize_room_ when the hangar has it.
  void DeserializeFinal();

  void ChangeJob(int32_t job) { ChangeJob(job, true); }
  // Leaves the old job's native skill, takes the job (rank 1 at least),
  // with bonus adds its status row (each status at least 1), opens and
  // equips the job's skills and sets its native skill's level.
  void ChangeJob(int32_t job, bool bonus);
  // Raises skill maxima from the job's learn rows, the first skills and the
  // skills open to the job's grade; never lowers one.
  void UpdateSkillLevelMax();
  // Orders the usable equipped slots: weapon-selecting limited skills, other
  // limited skills, limited field skills, the rest, each by id; empty last.
  void SortSkill();
  // The skill record in equipped slot index, null for an empty slot.
  std::shared_ptr<SkillData> GetEquipSkill(int32_t index) const;
  // Ids of the skills the pilot may learn (maximum above 0), in the game's
  // skill order with the skills marked new first: [0] passive, [1] active.
  std::array<std::vector<int32_t>, 2> GetSkillTable() const;
  // The job record of job_, null when the table holds none.
  std::shared_ptr<JobData> GetJob() const;
  // The pilot's own aircraft: MakeDefaultAirplane(planeModel_, boostPayload).
  AirplanePtr MakeDefaultAirplane(bool boostPayload) { return MakeDefaultAirplane(planeModel_, boostPayload); }
  // A new aircraft of the model in the pilot's colour (the model's when the
  // row sets none), payload bonus 100000 when boosted, the row's parts
  // fitted over parts of their category or into the first empty slot, the
  // magazines filled and each weapon's uses set to its record's count; null
  // for model -1. A model or part the tables do not hold raises
  // InvalidOperationException (model/CharacterPlane.cpp).
  AirplanePtr MakeDefaultAirplane(int32_t planeModel, bool boostPayload);
 private:
  void readState(const orvel::InputStreamPtr& stream);
 public:
  // --- end of saved record, jobs and skills ---
  // --- new-game state (CharacterNewGame.cpp) ---
  // The person as a new game (and every loaded record) starts it: the run-time
  // state reset, the first status values rolled, the first job, level and
  // skills; a hireable pilot also climbs its job chain, spends its learning
  // points, equips two active skills and takes the equipment of its level.
  // The shared generator is seeded with the id for the rolls and reseeded
  // from the clock afterwards.
  void NewGame() override;
 private:
  // The first status values of the table row, which every roll starts from,
  // so a value rolled to 1000 or more is not rolled again; null for a person
  // made without a row.
  ShortArray rowFirstStatus_;
  void climbJobChain();
  void learnFirstSkills();
  void takeFirstEquipment();
 public:
  // --- end of new-game state ---
  // --- equipment and the leader's choices (model/CharacterEquip.cpp) ---
  // The aura's speeds of moving and of turning.
  static constexpr int32_t AURASPEED_MOVE = 2;
  static constexpr int32_t AURASPEED_TURN = 2;
  // What each status does, by status id.
  static const std::array<const char16_t*, 8> STATUSEXPLAIN;
  // The head numbers the leader may choose, by gender.
  static const std::array<std::vector<int32_t>, GENDER_END> PC_HEADS;
  // Puts item on in its equipment slot, or with no item empties slot index.
  // A slot that already holds that item stays as it is; otherwise the item
  // taken off goes back to stock and the one put on leaves it. A slot
  // outside the four changes nothing.
  void Equip(const std::shared_ptr<Item>& item, int32_t index);
  // Effective value of a status: base plus training and power-up, the
  // technique statuses from the others, then the equipment's additions and
  // percentage; never below 0. A special person keeps its base value.
  int32_t GetStatus(int32_t status);
  // The change of statusId if item were worn (null: slot index emptied).
  int32_t EquipTestStatus(int32_t statusId, const std::shared_ptr<Item>& item, int32_t index);
  std::array<int32_t, STATUS_END> EquipTest(const std::shared_ptr<Item>& item, int32_t index);
  // --- end of equipment and the leader's choices ---
};

using CharacterPtr = std::shared_ptr<Character>;

}  // namespace game
