// What a pilot's fields add up to: experience shares, energy, the aura's
// later steps, costs, ranks, the team and emblems shown.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>

#include "framework/io/serial/Property.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/math/Graph.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/data/WappenData.h"

namespace game {

using orvel::Graph;
using orvel::Language;

// Each row holds the base cost, the number of powerups per price step and the rise per step.
// GetPowerupCost reads them in this order.
const std::array<std::array<int32_t, 3>, 8> Character::STATUSCOST = {
    {{1, 10, 1}, {1, 10, 1}, {1, 10, 1}, {1, 10, 1}, {1, 10, 1}, {1, 10, 1}, {1, 10, 1}, {1, 10, 1}}};

namespace {

// Values beyond 32 bits stop at the nearest limit instead of wrapping around.
int32_t ToIntRange(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t TableLength(const auto& table) { return table.IsNull() ? 0 : table.Length(); }

// The int slot of the game save, def without a save.
int32_t SaveInt(int32_t slot, int32_t def) {
  // A save with too few ints also gives def. The slot itself must not be negative.
  const auto& save = AppData::GetInstance().save_;
  if (!save || save->ints.IsNull() || slot >= save->ints.Length()) return def;
  return save->ints[slot];
}

}  // namespace

// Resets the run-time fields only; the first job, first level and first skills of the record are
// left alone. The skill and job arrays take their length from the loaded tables, so those must be
// loaded before a person is initialised for play.
void Character::Init() {
  // Without the game state (a record read on its own) the table rows are
  // empty.
  const AppData* app = AppData::Current();
  status_ = ShortArray(STATUS_END);
  trainingStatus_ = ShortArray(STATUS_END);
  powerupStatus_ = IntArray(STATUS_END);
  powerupGauge_ = IntArray(STATUS_END);
  room_.reset();
  const int32_t skills = app ? TableLength(app->skillData_) : 0;
  skillLevel_ = sys::Array<int8_t>(skills);
  skillLevelMax_ = sys::Array<int8_t>(skills);
  failedAcquireSkill_ = sys::Array<int8_t>(skills);
  // -1 marks a free slot, which is what the code that equips skills looks for.
  equipSkill_ = ShortArray{-1, -1, -1, -1};
  // Rank 0 means the job has not been held yet; ChangeJob raises it to 1 on the first entry.
  jobRank_ = ShortArray(app ? TableLength(app->jobData_) : 0);
  lastPlaneId_ = -1;
  equips_ = sys::Array<std::shared_ptr<Item>>(EQUIP_END);
  pupilNumber_ = -1;
  sortieCount_ = 0;
  belongTeam_ = String();
  belongTeamId_ = -1;
  belongNumber_ = -1;
  belongCharaId_ = -1;
  bodyEmbelm_ = -1;
  wingEmbelm_ = -1;
  delayAuraLevel_ = -1;
  delayAuraWait_ = 0;
  useAuraType_ = -1;
  useAuraLevel_ = -1;
  useAuraFrame_ = 0;
  auraLevel_ = -1;
  estimation_ = {};
  giftMedal_ = 0;
  helperCount_ = 0;
  mercenaryCount_ = 0;
}

// The saved cap can lift the limit above 99 but not lower it.
int32_t Character::GetLevelMax() const { return std::max(SaveInt(AppData::SAVEI_LEVELCAP, 99), 99); }

// Returns -1 at the level cap or without a table. Level 1 reads the first entry.
int64_t Character::GetNextExp() const {
  if (level_ >= GetLevelMax()) return -1;
  const IntArray& table = AppData::GetInstance().nextExpTable_;
  const int32_t n = TableLength(table);
  if (n == 0) return -1;
  const int32_t index = std::max(level_ - 1, 0);
  if (index < n) return table[index];
  // Past the table the last difference repeats. With 50 entries ending in 900 and 1000, level 52
  // needs 1000 + 2 * 100 = 1200. A single entry has no difference and stays flat.
  const int64_t last = table[n - 1];
  const int64_t step = n >= 2 ? last - table[n - 2] : 0;
  return last + (int64_t{level_} - n) * step;
}

// Both factors are percentages, hence the division by 10000 at the end. The share falls to 80 for
// two people and 60 for more, and the gap falls from 100 towards 25 as this person's level rises
// to 10 above the given one. A level of -1 switches the gap off: 1000 points for two give 800.
int64_t Character::GetExp(int64_t exp, int32_t level, int32_t num) const {
  const int64_t share = num <= 1 ? 100 : num == 2 ? 80 : 60;
  const int64_t gap =
      level == -1 ? 100 : Graph::Easing(int64_t{100}, int64_t{25}, int64_t{10}, int64_t{level_} - level, 0);
  return share * exp * gap / 10000;
}

// Nothing ticks in the background: each call works out from the clock how many heal intervals have
// passed since energyHealTime_.
void Character::UpdateEnergy() {
  const int64_t now = AppData::GetTimeMillis();
  // After the clock has been set back, healing counts from now instead of from a time in the
  // future.
  if (now < energyHealTime_) energyHealTime_ = now;
  const int32_t max = GetEnergyMax();
  if (energy_ < max) {
    const int64_t n = (now - energyHealTime_) / ENERGY_HEAL_TIME;
    const int64_t add = std::min<int64_t>(n, max - energy_);
    if (add > 0) energy_ += static_cast<int32_t>(add);
    // Only whole intervals are used up. After two and a half intervals, two are paid out and the
    // half counts towards the next point.
    energyHealTime_ += n * ENERGY_HEAL_TIME;
  }
  // While energy is full the start time moves along, so no intervals pile up for later.
  if (energy_ >= max) energyHealTime_ = now;
}

void Character::UseAura(int32_t type) {
  useAuraType_ = type;
  // The level must be copied before auraLevel_ is cleared below.
  useAuraLevel_ = auraLevel_;
  useAuraFrame_ = 0;
  auraLevel_ = -1;
}

// The aura has the levels 0 to 9, with -1 for none. Adding 5 at level 7 adds only 2, and at level
// 9 nothing happens, not even the sound.
void Character::AddAura(int32_t add) {
  add = std::min(add, 9 - auraLevel_);
  if (add <= 0) return;
  auraLevel_ = std::min(auraLevel_ + add, 9);
  AppData::GetInstance().PlaySe(AppData::RESSOUND_AURA);
}

void Character::UpdateAura() {
  if (delayAuraLevel_ == -1) return;
  // The wait counts calls, not time; a wait of 0 or 1 is over at the next call.
  if (--delayAuraWait_ > 0) return;
  auraLevel_ = delayAuraLevel_;
  // The pending level is cleared before the event runs, so a failing event cannot make the aura
  // arrive a second time.
  delayAuraLevel_ = -1;
  delayAuraWait_ = 0;
  AppData& app = AppData::GetInstance();
  if (!app.CheckAlreadyEvent(EVENT_AURA_EXPLAIN)) {
    try {
      app.ExecEvent(EVENT_AURA_EXPLAIN, name_ + u"\t" + omit_);
    } catch (const std::exception&) {
      // The explanation is a courtesy; the aura stands without it.
    }
  }
  app.PlaySe(AppData::RESSOUND_AURA);
}

// The player's own leader and pupils add up the emblems obtained. Anyone else adds up the emblems
// whose code occurs in the team name shown.
int32_t Character::GetSpiritAuraRatio() {
  const auto& wappens = AppData::GetInstance().wappenData_;
  const int32_t n = TableLength(wappens);
  int64_t sum = 0;
  if (type_ == TYPE_PC || type_ == TYPE_PUPIL) {
    for (int32_t i = 0; i < n; ++i) {
      if (wappens[i] && wappens[i]->HasGet()) sum += wappens[i]->auraRatio_;
    }
    return ToIntRange(sum);
  }
  if (belongTeam_.IsNull()) return 0;
  try {
    const String team = GetBelongTeamName();
    for (int32_t i = 0; i < n; ++i) {
      if (wappens[i] && team.IndexOf(wappens[i]->GetPhotoGraphCode()) >= 0) sum += wappens[i]->auraRatio_;
    }
  } catch (const std::exception&) {
    // A team name that cannot be built counts as no emblems at all.
    return 0;
  }
  const int32_t ratio = ToIntRange(sum);
  // For these others the ratio is halved while an aura is present.
  return auraLevel_ != -1 ? ratio / 2 : ratio;
}

int32_t Character::GetPowerupCost(int32_t statusId) const {
  // The price asked is that of the next powerup, hence the count of one more than already done.
  return GetPowerupCost(statusId, powerupStatus_[statusId] + 1);
}

int32_t Character::GetPowerupCost(int32_t statusId, int32_t count) const {
  const auto& row = STATUSCOST.at(static_cast<size_t>(statusId));
  // With the row 1, 10, 1 the 25th powerup costs 1 + 25 / 10 * 1 = 3. A status id outside the
  // table throws in at() above.
  return ToIntRange(int64_t{row[0]} + int64_t{sys::Div(count, row[1])} * row[2]);
}

int32_t Character::GetMercenaryCost() const {
  const int64_t l = int64_t{level_} - 1;
  // A level far past the cap would overflow even 64 bits when squared.
  const int64_t cost = std::abs(l) > 10000000 ? std::numeric_limits<int64_t>::max() : l * l * 75 + 1000;
  // Prices are cut down to a multiple of 50: level 2 gives 75 + 1000 = 1075, so 1050. The upper
  // bound is the largest multiple of 50 that fits 32 bits.
  return static_cast<int32_t>(std::min<int64_t>(cost / 50 * 50, 2147483600));
}

int32_t Character::GetSortieRemain() const {
  // Only a member's sorties are counted down; others show the full number.
  return state_ == STATE_MEMBER ? mercenarySortieMax_ - sortieCount_ : MERCENARY_SORTIE_MAX;
}

int32_t Character::GetHelperRank() const {
  const auto& tech = AppData::GetInstance().technologyData_;
  int32_t techLevel = 0;
  // The search runs from the end, so the last record present sets the level. Level 30 with
  // technology level 5 gives rank 40.
  for (int32_t i = TableLength(tech) - 1; i >= 0; --i) {
    if (tech[i]) {
      techLevel = tech[i]->level_;
      break;
    }
  }
  return ToIntRange(int64_t{level_} + 2 * int64_t{techLevel});
}

int32_t Character::GetEstimateRating() const {
  const int64_t c1 = estimation_[0];
  const int64_t c2 = estimation_[1];
  const int64_t c3 = estimation_[2];
  const int64_t all = c1 + c2 + c3;
  if (all <= 0) return 0;
  // A weighted mean of the three counts times 100. Counts of 1, 1 and 2 give 9 * 300 / 12 = 225;
  // with no counts the method has already returned 0.
  return static_cast<int32_t>(std::clamp<int64_t>((c1 + 2 * c2 + 3 * c3) * 300 / (3 * all), 0, 300));
}

String Character::GetTypeName() const {
  const char16_t* text = type_ == TYPE_PC ? u"ﾘｰﾀﾞｰ" : type_ == TYPE_PUPIL ? u"弟子" : u"傭兵";
  return Language::LT(String(text), String());
}

String Character::GetBelongTeamName() const {
  const AppData& app = AppData::GetInstance();
  String name;
  // Network people, and a leader who is not a member, show the team name they carry. Other members
  // show the player's team, and the rest fall through to the text for no team.
  if (type_ == TYPE_NETWORK || (type_ == TYPE_PC && state_ != STATE_MEMBER)) {
    name = app.RemoveDoubleWappenPhotoGraph(belongTeam_);
  } else if (state_ == STATE_MEMBER) {
    name = app.GetTeamName(String());
  }
  if (String::IsNullOrEmpty(name)) return Language::LT(String(u"無所属"), String());
  return name;
}

String Character::GetBelongTeamId(bool comma) const {
  if (belongTeamId_ == -1) return String();
  int64_t id = belongTeamId_;
  // The same split as in GetBelongTeamName: a member shows the player's own friend id, or -1 if
  // there is none, and the rest keep the stored id. A stored id of -1 has already given an empty
  // text, even for members.
  if (!(type_ == TYPE_NETWORK || (type_ == TYPE_PC && state_ != STATE_MEMBER)) && state_ == STATE_MEMBER) {
    const String own = orvel::OrvelBase::GetInstance().GetFriendId();
    id = String::IsNullOrEmpty(own) ? -1 : orvel::JLong::ParseLong(own);
  }
  return comma ? AppData::CommaSeparate(id) : orvel::JLong::ToString(id);
}

std::array<int32_t, 2> Character::GetEmblem() const {
  // Members wear the emblems chosen in the save, network people and non-members their own.
  if (type_ == TYPE_NETWORK || state_ != STATE_MEMBER) return {bodyEmbelm_, wingEmbelm_};
  return {SaveInt(AppData::SAVEI_BODY_EMBELM, -1), SaveInt(AppData::SAVEI_WING_EMBELM, -1)};
}

}  // namespace game
