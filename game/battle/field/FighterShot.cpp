// Shot scripts and shots of a battle unit: the choreography of one attack
// (waits, charge, set and shot effects, recoil, bullets, a creature's action
// animation), its run frame by frame, and firing one bullet with its fan,
// scatter, muzzle offset, loads and attack information.

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/OrvelMath.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using IntArray = sys::Array<int32_t>;
float F(int32_t v) { return static_cast<float>(v); }

// Cells of a shot-script command row.
constexpr int32_t CMD_KIND = 0;
constexpr int32_t CMD_POS = 1;
// WAIT
constexpr int32_t WAIT_FRAMES = 2;
// EFFECT
constexpr int32_t EFF_INDEX = 2;
// 0 lets the lane go on at once and 1 holds it after the effect has started. The runner then
// overwrites the 1 with LOCK_WAITING, so the cell doubles as the state of the command.
constexpr int32_t EFF_LOCK = 3;
// Built as -1 and filled in by the runner with the id of the effect it started, so that later
// frames can ask whether that effect still exists.
constexpr int32_t EFF_ID = 4;
constexpr int32_t EFF_SPTYPE = 6;
constexpr int32_t EFF_SPSET = 7;
// Index of the bullet whose muzzle the effect sits on; -1 places it at the mean of the bullet
// points.
constexpr int32_t EFF_BULLET = 8;
constexpr int32_t LOCK_WAITING = 2;
// Muzzle offsets of a creature action that are not given.
constexpr int32_t OFFSET_NONE = 999;
constexpr int32_t RELOAD_FRAMES = 8;

// A null row, a short row and a cell holding -1 all read as -1, so callers treat a missing cell
// just like a value that is not given.
int32_t Cell(const IntArray& row, int32_t i) { return !row.IsNull() && i >= 0 && i < row.Length() ? row[i] : -1; }

bool Falls(int32_t traject) {
  return traject == BulletData::TRAJECT_FALL || traject == BulletData::TRAJECT_VERTICAL_FALL;
}

// Gives null for a missing, null or empty script, so callers need a single test. The result points
// at the array's element, so the array has to stay alive while it is used.
const EffectScript* EffectOf(const sys::Array<EffectScript>& effects, int32_t index) {
  if (effects.IsNull() || index < 0 || index >= effects.Length()) return nullptr;
  const EffectScript& e = effects[index];
  return e.IsNull() || e.Length() == 0 ? nullptr : &e;
}

}  // namespace

// --- builders ---------------------------------------------------------------

void Fighter::AddShotScript(ShotScriptLane& list, const IntArray& ints, std::shared_ptr<FieldUnit> target) {
  // A lane is a queue and the runner works from its front, so the order of the Add calls is the
  // order of play.
  list.push_back({ints, std::move(target)});
}

void Fighter::AddShotScriptWait(ShotScriptLane& list, int32_t pos, int32_t wait) {
  // The runner counts the third cell down in place; the position cell has no influence on the
  // wait.
  AddShotScript(list, IntArray{SHOTSCR_WAIT, pos, wait}, nullptr);
}

void Fighter::AddShotScriptEffect(ShotScriptLane& list, int32_t pos, int32_t effect, std::shared_ptr<FieldUnit> target,
                                  int32_t spType, int32_t spSet, int32_t bulletIndex, int32_t lock) {
  // The cell order must match the EFF_ constants. The first -1 is the place for the running
  // effect's id.
  AddShotScript(list, IntArray{SHOTSCR_EFFECT, pos, effect, lock, -1, -1, spType, spSet, bulletIndex},
                std::move(target));
}

void Fighter::AddShotScriptShot(ShotScriptLane& list, int32_t pos, std::shared_ptr<FieldUnit> target, int32_t spType,
                                int32_t spSet, int32_t shotSet, int32_t shotCount, int32_t bulletIndex,
                                int32_t bulletNum, int32_t spBulletNumber, int32_t fullautoInterval) {
  // ShotEntry reads cells 3 to 10 by bare number and passes them on to Shot, so a cell added or
  // moved here has to be changed there too.
  AddShotScript(list,
                IntArray{SHOTSCR_SHOT, pos, -1, spType, spSet, shotSet, shotCount, bulletIndex, bulletNum,
                         spBulletNumber, fullautoInterval},
                std::move(target));
}

void Fighter::AddShotScriptAction(ShotScriptLane& list, int32_t on, int32_t frame) {
  // on = 1 enters STATE_ACTION and on = 0 leaves it. A frame of -1 keeps the current animation
  // frame.
  AddShotScript(list, IntArray{SHOTSCR_ACTION, on, frame}, nullptr);
}

void Fighter::AddShotScriptReaction(ShotScriptLane& list, int32_t scale) {
  AddShotScript(list, IntArray{SHOTSCR_REACTION, scale}, nullptr);
}

void Fighter::AddShotScriptSe(ShotScriptLane& list, int32_t se, int32_t wait) {
  AddShotScript(list, IntArray{SHOTSCR_SE, se, wait}, nullptr);
}

// --- building ---------------------------------------------------------------

void Fighter::MakeShotScript(const std::vector<std::shared_ptr<FieldUnit>>& targets,
                             const std::shared_ptr<SkillData>& skill, const std::shared_ptr<Parts>& parts,
                             const IntArray& cact) {
  // Cleared before the checks, so a build that gives up leaves no old commands behind, and
  // ExecuteShotScript then reports an empty script as finished at once.
  shotScriptGroup_.clear();
  const bool creature = !cact.IsNull();
  const auto record = parts ? parts->GetData() : nullptr;
  if ((!creature && !record) || (creature && !creature_) || targets.empty()) {
    orvel::Log::DebugLog(String(u"MakeShotScript: no part, action or target; the script is empty"));
    return;
  }
  const auto scope = GetAttackScope(parts.get(), cact, skill.get());
  std::shared_ptr<BulletData> bullet;
  int32_t spType = -1, spSet = 0, pointNum = 0, bulletNum = 0, shots = 0;
  sys::Array<EffectScript> effects;
  bool machineGun = false;
  // The values without an initializer are set in both branches below; a new branch must set them
  // all. From there on -1 means not given, until the defaults are applied.
  int32_t chargeBeginWait = 0, chargeWait, setWait, setReload, setShot, shotWait, shotNext, shotReload, bulletWait;
  if (!creature) {
    bullet = record->GetBullet();
    // Without a shape point pointNum stays 0, and the build stops further down before it has used
    // up any of the part's uses.
    const auto at = GetShapePoint(parts);
    if (at) {
      spType = (*at)[0];
      spSet = (*at)[1];
      pointNum = GetShapePointNum(spType, spSet);
    }
    const auto& d = record->shotData_;
    chargeWait = Cell(d, PartsData::SHTDATA_CHARGE_WAIT);
    setWait = Cell(d, PartsData::SHTDATA_SET_WAIT);
    setReload = Cell(d, PartsData::SHTDATA_SET_RELOAD);
    setShot = Cell(d, PartsData::SHTDATA_SET_SHOT);
    shotWait = Cell(d, PartsData::SHTDATA_SHOT_WAIT);
    shotNext = Cell(d, PartsData::SHTDATA_SHOT_NEXT);
    shotReload = Cell(d, PartsData::SHTDATA_SHOT_RELOAD);
    bulletNum = Cell(d, PartsData::SHTDATA_SHOT_BULLETS);
    bulletWait = Cell(d, PartsData::SHTDATA_SHOT_BULLET_WAIT);
    // Not given means one bullet for each bullet point of the part, and 0 without a list, which
    // also ends the build below.
    if (bulletNum == -1) bulletNum = record->bulletPoints_.IsNull() ? 0 : record->bulletPoints_.Length();
    shots = record->GetSpeck(PartsData::SPECK_SHOT);
    effects = record->shotEffect_;
    machineGun = record->category_ == PartsCategoryData::ID_GUN;
  } else {
    // For a creature spSet carries the action index while spType stays -1. That pair travels
    // through the script rows and tells GetShotRotate and Shot that an action is firing, not a
    // part.
    spSet = creature_->GetActionDataIndex(cact);
    bullet = actionBullet(spSet);
    pointNum = creature_->GetActionPointNum(Cell(cact, CreatureData::ACTDATA_FRAME));
    chargeBeginWait = Cell(cact, CreatureData::ACTDATA_CHARGE_BEGIN_WAIT);
    chargeWait = Cell(cact, CreatureData::ACTDATA_CHARGE_LAST_WAIT);
    setWait = Cell(cact, CreatureData::ACTDATA_SET_WAIT);
    setReload = Cell(cact, CreatureData::ACTDATA_SET_RELOAD);
    setShot = Cell(cact, CreatureData::ACTDATA_SET_SHOT);
    shotWait = Cell(cact, CreatureData::ACTDATA_SHOT_WAIT);
    shotNext = Cell(cact, CreatureData::ACTDATA_SHOT_NEXT);
    shotReload = Cell(cact, CreatureData::ACTDATA_SHOT_RELOAD);
    bulletNum = Cell(cact, CreatureData::ACTDATA_SHOT_BULLETS);
    bulletWait = Cell(cact, CreatureData::ACTDATA_SHOT_BULLET_WAIT);
    if (bulletNum == -1) bulletNum = 1;
    shots = Cell(cact, CreatureData::ACTDATA_SHOT);
    const auto& all = creature_->actionEffect_;
    if (!all.IsNull() && spSet >= 0 && spSet < all.Length()) effects = all[spSet];
    // An action counts as rapid fire from six volleys on: 12 shots at 2 bullets each make 6. This
    // picks the other set of defaults below.
    machineGun = sys::Div(shots, bulletNum) >= 6;
  }
  if (pointNum < 1 || bulletNum < 1) {
    // The build below needs a firing point and a bullet per shot.
    orvel::Log::DebugLog(String(u"MakeShotScript: no firing point or no bullets per shot; the script is empty"));
    return;
  }
  // setShot has to end up at 1 or more in both branches. With 0 no lane could ever take a volley,
  // so the build loop would add groups without end while shots stayed the same.
  if (!machineGun) {
    if (setReload == -1) setReload = 10;
    setShot = std::max(setShot, 1);
  } else {
    if (shotReload == -1) shotReload = 2;
    // A set this long in effect never closes, so the lanes fire on without a set reload between
    // volleys.
    if (setShot < 1) setShot = 999;
    if (setReload == -1) setReload = 0;
    if (shotNext == -1) shotNext = 1;
  }
  if (bulletWait == -1) bulletWait = 3;
  if (shotReload == -1) shotReload = 3;
  if (shotNext == -1) {
    // By default the next firing point starts after the whole volley plus a gap. With 4 bullets
    // and a bulletWait of 3 that is 9 + 10 = 19 frames, or 9 + 3 = 12 for falling bullets.
    shotNext = std::max(bulletWait * (bulletNum - 1), 0) + (bullet && Falls(bullet->trajectory_) ? 3 : 10);
  }
  const EffectScript* chargeEffect = EffectOf(effects, PartsData::SHTEFFECT_CHARGE);
  const EffectScript* setEffect = EffectOf(effects, PartsData::SHTEFFECT_SET);
  const EffectScript* shotEffect = EffectOf(effects, PartsData::SHTEFFECT_SHOT);
  int32_t fullauto = -1;
  // Only single bullets in very long sets, flying straight or homing, get an interval; -1 marks
  // the rest. It follows shotReload but not below 4, or 10 for homing: a reload of 2 gives 4.
  if (bulletNum == 1 && setShot >= 99 && bullet &&
      (bullet->trajectory_ == BulletData::TRAJECT_STRAIGHT || bullet->trajectory_ == BulletData::TRAJECT_HOMING)) {
    fullauto = std::max(shotReload, bullet->trajectory_ == BulletData::TRAJECT_HOMING ? 10 : 4);
  }
  const auto targetCount = static_cast<int32_t>(targets.size());
  int32_t use = 1;
  if (skill) {
    if (const int32_t n = skill->GetShotNum(this); n != -1) {
      // The skill's number is in tenths. With n = 25, 4 shots become 10 and the part is charged 2
      // uses, since the division drops the half.
      shots = shots * n / 10;
      use = n / 10;
    }
  }
  // Outside the random scope the full count goes to each target, so 4 shots at 3 targets become 12
  // and the uses triple as well. A random scope shares out one count among the targets.
  if (scope[0] != PartsData::SCOPE_RANDOM) {
    use *= targetCount;
    shots *= targetCount;
  }
  // The uses are paid here, when the script is built and not as bullets leave, so building twice
  // charges twice. The count stops at 0.
  if (parts) parts->useNum_ = std::max(parts->useNum_ - use, 0);
  if (skill && pilot_ && pilot_->useAuraType_ == Character::USEAURA_BATTLE) {
    // The aura factor is a percentage and its remainder becomes a chance of one more shot. 3 shots
    // at 150 give 450: 4 shots, and a 50 in 100 chance of a fifth.
    shots *= skill->GetAuraRevShot(pilot_->useAuraLevel_);
    const int32_t rest = shots % 100;
    shots /= 100;
    if (Util::Random(100) < rest) ++shots;
  }
  // With several targets the waits shrink to about a quarter, to make up for the larger shot
  // count: 10 becomes 2 and 20 becomes 5. Values not above the limit stay as they are, which keeps
  // 0 and the -1 mark intact. It must come after the defaults, since those still test for -1.
  if (scope[0] != PartsData::SCOPE_RANDOM && targetCount > 1) {
    auto quarter = [](int32_t& v, int32_t above, int32_t least) {
      if (v > above) v = std::max(v * 25 / 100, least);
    };
    quarter(setReload, 0, 1);
    quarter(shotWait, 0, 1);
    quarter(shotNext, 0, 1);
    quarter(fullauto, 0, 1);
    quarter(shotReload, 1, 2);
    quarter(bulletWait, 1, 2);
  }
  const auto& first = targets[0];
  bool chargeDone = false;
  if (creature) {
    const int32_t chargeFrame = Cell(cact, CreatureData::ACTDATA_CHARGE_FRAME);
    const int32_t actFrame = Cell(cact, CreatureData::ACTDATA_FRAME);
    // The animation starts at the charge frame if there is one, else at the action frame. A
    // looping attack animation passes -1 and so keeps its current frame.
    int32_t f = chargeFrame != -1 ? chargeFrame : actFrame;
    if (creature_->Check(CreatureData::FLAG_ATTACK_ANIM_LOOP)) f = -1;
    // The action switch gets a group of its own. Groups run one after another, so it takes effect
    // before any lane of the next group starts.
    AddShotScriptAction(shotScriptGroup_.emplace_back(1)[0], 1, f);
    // With both a charge frame and an action frame, charging becomes a separate group with one
    // lane per point of the charge frame. Only when all those lanes are done does the next group
    // jump to the action frame. chargeDone then keeps the firing lanes from charging again.
    if (shots >= 1 && chargeFrame != -1 && actFrame != -1) {
      const int32_t points = creature_->GetActionPointNum(chargeFrame);
      ShotScriptGroup charge(static_cast<size_t>(std::max(points, 1)));
      for (size_t p = 0; p < charge.size(); ++p) {
        // A charge frame without points still gets one lane, at position -1, so that its waits and
        // effect are not lost.
        const auto pos = points < 1 ? -1 : static_cast<int32_t>(p);
        if (chargeBeginWait > 0) AddShotScriptWait(charge[p], pos, chargeBeginWait);
        if (chargeEffect) AddShotScriptEffect(charge[p], pos, 0, first, spType, spSet, -1, 1);
        if (chargeWait > 0) AddShotScriptWait(charge[p], pos, chargeWait);
      }
      shotScriptGroup_.push_back(std::move(charge));
      AddShotScriptAction(shotScriptGroup_.emplace_back(1)[0], 1, actFrame);
      chargeDone = true;
    }
  }
  // Every target takes a near-even share of the shots, in a shuffled order.
  std::vector<int32_t> order(static_cast<size_t>(std::max(shots, 0)));
  {
    // The share is rounded up, so there are enough places for all shots: 7 shots at 3 targets give
    // 3 each.
    std::vector<int32_t> quota(static_cast<size_t>(targetCount), (shots + targetCount - 1) / targetCount);
    std::vector<int32_t> candidates;
    for (auto& slot : order) {
      const int32_t top = *std::max_element(quota.begin(), quota.end());
      candidates.clear();
      for (int32_t t = 0; t < targetCount; ++t) {
        // Only targets within one of the largest remaining share can be drawn. From 3, 3, 3 one
        // target may be hit twice running, which leaves 1, 3, 3, and is then out until the others
        // have dropped to 2.
        if (quota[static_cast<size_t>(t)] >= top - 1) candidates.push_back(t);
      }
      slot = candidates[static_cast<size_t>(Util::Random(static_cast<int32_t>(candidates.size())))];
      --quota[static_cast<size_t>(slot)];
    }
  }
  const bool reaction = bullet && bullet->reaction_ > 0 && GetSpeedRank() != SPEEDRANK_STOP;
  // An effect with events holds its lane until it unlocks it; one without events would have
  // nothing to send, so it gets lock 0.
  const int32_t setEvents = setEffect ? EffectData::GetEventNum(*setEffect) : 0;
  const int32_t shotEvents = shotEffect ? EffectData::GetEventNum(*shotEffect) : 0;
  struct Counters {
    // made counts the volleys of the current set, perSet is their limit, set is the number of the
    // set and bullets runs on over all sets. started marks that the opening stagger and charge are
    // already in the lane.
    int32_t made = 0, perSet = 0, started = 0, set = 0, bullets = 0;
  };
  std::vector<Counters> lanes(static_cast<size_t>(pointNum));
  for (auto& c : lanes) c.perSet = setShot;
  // The group is kept as an index because emplace_back may move the groups, which would leave a
  // stored reference dangling.
  size_t groupIndex = shotScriptGroup_.size();
  shotScriptGroup_.emplace_back(static_cast<size_t>(pointNum));
  int32_t index = 0;
  // Each pass gives one volley to every lane whose set is still open, until the shots run out. A
  // pass that finds no open lane closes the set and starts a new group.
  while (shots > 0) {
    bool setOpen = false;
    for (int32_t pos = 0; pos < pointNum && shots > 0; ++pos) {
      Counters& c = lanes[static_cast<size_t>(pos)];
      if (c.made >= c.perSet) continue;
      setOpen = true;
      ShotScriptLane& lane = shotScriptGroup_[groupIndex][static_cast<size_t>(pos)];
      // The lanes of a group run side by side, so each is delayed by its position: with shotNext
      // 10 they start at 0, 10 and 20. A new set starts all lanes together again, so the delay is
      // repeated there.
      const int32_t m = shotNext * pos;
      if (c.started == 0) {
        if (m > 0) AddShotScriptWait(lane, pos, m);
        if (!chargeDone) {
          if (chargeBeginWait > 0) AddShotScriptWait(lane, pos, chargeBeginWait);
          if (chargeEffect) AddShotScriptEffect(lane, pos, 0, first, spType, spSet, -1, 1);
          if (chargeWait > 0) AddShotScriptWait(lane, pos, chargeWait);
        }
        c.started = 1;
      }
      if (c.made == 0) {
        if (c.set > 0 && m > 0) AddShotScriptWait(lane, pos, m);
        if (setEffect) AddShotScriptEffect(lane, pos, 1, first, spType, spSet, -1, setEvents > 0 ? 1 : 0);
        if (setWait > 0) AddShotScriptWait(lane, pos, setWait);
      } else if (shotReload > 0) {
        AddShotScriptWait(lane, pos, shotReload);
      }
      // The last volley may be short: 7 shots at 3 bullets go out as 3, 3 and 1. The shot row
      // still carries the full bulletNum, so Shot lays out a short volley as the first part of a
      // full one.
      const int32_t count = std::min(shots, bulletNum);
      for (int32_t b = 0; b < count; ++b) {
        if (b > 0 && bulletWait > 0) AddShotScriptWait(lane, pos, bulletWait);
        const auto& target = targets[static_cast<size_t>(order[static_cast<size_t>(index + b)])];
        // With no wait between bullets the volley leaves in one frame, so effect, recoil and shot
        // wait are added once, for its first bullet. Otherwise each bullet gets its own.
        if (b == 0 || bulletWait > 0) {
          if (shotEffect) AddShotScriptEffect(lane, pos, 2, target, spType, spSet, b, shotEvents > 0 ? 1 : 0);
          if (reaction) AddShotScriptReaction(lane, bullet->reaction_);
          if (shotWait > 0) AddShotScriptWait(lane, pos, shotWait);
        }
        // An attack without bullet data still plays its effects and waits and uses up its shots;
        // only the firing command is left out, since Shot throws without a bullet.
        if (bullet) {
          AddShotScriptShot(lane, pos, target, spType, spSet, c.set, c.made, b, bulletNum, c.bullets, fullauto);
        }
        ++c.bullets;
      }
      shots -= count;
      index += count;
      ++c.made;
    }
    if (shots > 0 && !setOpen) {
      // The reload stands in a group of its own, so it begins only after the slowest lane of the
      // set has finished.
      if (setReload > 0) AddShotScriptWait(shotScriptGroup_.emplace_back(1)[0], -1, setReload);
      // Only the volley count starts afresh. started stays, so the charge is not played again, and
      // bullets stays, so the alternation of single homing bullets carries on over the set change.
      for (auto& c : lanes) c = {0, setShot, c.started, c.set + 1, c.bullets};
      groupIndex = shotScriptGroup_.size();
      shotScriptGroup_.emplace_back(static_cast<size_t>(pointNum));
    }
  }
  if (creature) {
    // The opening action is closed here even if no shot was made, after 8 more frames; otherwise
    // the creature would stay in its action state.
    auto& close = shotScriptGroup_.emplace_back(1)[0];
    AddShotScriptWait(close, -1, 8);
    AddShotScriptAction(close, 0, -1);
  }
}

// --- running ----------------------------------------------------------------

bool Fighter::ExecuteShotScript(const std::shared_ptr<SkillData>& skill, const std::shared_ptr<Parts>& parts,
                                const IntArray& cact, int32_t frame) {
  AppData& app = AppData::GetInstance();
  const auto record = parts ? parts->GetData() : nullptr;
  sys::Array<EffectScript> effects;
  if (record) {
    effects = record->shotEffect_;
  } else if (creature_ && !cact.IsNull()) {
    const int32_t a = creature_->GetActionDataIndex(cact);
    const auto& all = creature_->actionEffect_;
    if (!all.IsNull() && a >= 0 && a < all.Length()) effects = all[a];
  }
  const auto self = weak_from_this().lock();
  // Meant to be called once per frame. Only the first group runs; each of its lanes works through
  // its commands until one holds it, so several commands can take effect in one frame. The result
  // is true once no group is left.
  while (!shotScriptGroup_.empty()) {
    for (ShotScriptLane& lane : shotScriptGroup_.front()) {
      while (!lane.empty()) {
        ShotScriptEntry& entry = lane.front();
        IntArray& cmd = entry.command;
        const int32_t kind = cmd[CMD_KIND];
        if (kind == SHOTSCR_WAIT) {
          // The count is lowered inside the stored row, so running uses the script up. A wait of 3
          // holds its lane for three calls, and the next command runs in the fourth.
          if (cmd[WAIT_FRAMES] < 1) {
            lane.pop_front();
            continue;
          }
          --cmd[WAIT_FRAMES];
          break;
        }
        if (kind == SHOTSCR_EFFECT && cmd[EFF_LOCK] == LOCK_WAITING) {
          // The event is looked up by unit, not by effect, and removed once used, so one unlock
          // frees one lane.
          if (const auto evt = app.SearchEffectEvents(self, EffectEvent::ID_UNLOCK)) {
            app.RemoveEffectEvents(evt);
            lane.pop_front();
            continue;
          }
          // The second way out: an effect that has ended without an unlock event also frees the
          // lane, which would otherwise hang for good.
          if (app.GetEffectObject(cmd[EFF_ID])) break;
          lane.pop_front();
          continue;
        }
        if (kind == SHOTSCR_EFFECT) {
          const auto targetFighter = entry.target ? entry.target->fighter_ : nullptr;
          const int32_t spType = cmd[EFF_SPTYPE], spSet = cmd[EFF_SPSET], pos = cmd[CMD_POS];
          const float rotate = GetShotRotate(targetFighter.get(), parts.get(), spType, spSet);
          std::array<int32_t, 4> at{};
          // Effects not tied to a bullet sit at the mean of the part's bullet points; an action
          // counts as having one point. The sums are 64 bits wide so that adding cannot overflow
          // before the division.
          if (cmd[EFF_BULLET] == -1) {
            const int32_t n = record ? (record->bulletPoints_.IsNull() ? 0 : record->bulletPoints_.Length()) : 1;
            if (n > 0) {
              std::array<int64_t, 4> sum{};
              // A point without a depth leaves the effect without one: the
              // mark is never averaged or shifted.
              bool noDepth = false;
              for (int32_t b = 0; b < n; ++b) {
                const auto p = GetShapePosition(spType, spSet, pos, record.get(), b);
                for (size_t i = 0; i < 3; ++i) sum[i] += p[i];
                if (p[3] == NO_VALUE) noDepth = true;
                sum[3] += p[3];
              }
              at = {sys::Narrow32(sum[0] / n), sys::Narrow32(sum[1] / n), sys::Narrow32(sum[2] / n),
                    noDepth ? NO_VALUE : sys::Narrow32((100 + sum[3]) / n)};
            }
          } else {
            at = GetShapePosition(spType, spSet, pos, record.get(), cmd[EFF_BULLET]);
            if (at[3] != NO_VALUE) at[3] += 100;
          }
          const EffectScript* script = EffectOf(effects, cmd[EFF_INDEX]);
          EffectPtr effect;
          if (script) {
            effect = app.AddEffectObject(GetViewport(), self, *script, F(at[0]), F(at[1]), F(at[2]), at[3], 0,
                                         sys::Array<float>{rotate, creature_ && !airplane_ ? -90.0f : 90.0f},
                                         scale_);
          }
          cmd[EFF_ID] = effect ? effect->id_ : -1;
          if (cmd[EFF_LOCK] == 1) {
            // The same entry stays at the front in its waiting form. The lane stops here for this
            // frame, so the earliest release is the next call.
            cmd[EFF_LOCK] = LOCK_WAITING;
            break;
          }
          lane.pop_front();
          continue;
        }
        if (kind == SHOTSCR_SHOT) {
          // entry refers into the lane and dies with pop_front, so the shot is copied first.
          // Popping before firing also means that a shot which throws is not tried again on the
          // next call.
          const ShotScriptEntry shot = entry;
          lane.pop_front();
          ShotEntry(shot, skill, parts, frame);
          continue;
        }
        if (kind == SHOTSCR_ACTION) {
          if (cmd[1] == 1) {
            ChangeState(STATE_ACTION);
          } else if (cmd[1] == 0 && state_ == STATE_ACTION) {
            ChangeState(STATE_NORMAL);
          }
          // Set after the state change, so the given frame wins over whatever ChangeState leaves
          // in frame_.
          if (cmd[2] != -1) frame_ = cmd[2];
          lane.pop_front();
          continue;
        }
        if (kind == SHOTSCR_REACTION) {
          if (shotReactionScale_ < 0.1f) Reaction(cmd[1]);
          lane.pop_front();
          continue;
        }
        if (kind == SHOTSCR_SE) {
          app.PlaySe(cmd[1]);
          lane.pop_front();
          continue;
        }
        // Any other kind holds its lane.
        break;
      }
    }
    const auto& group = shotScriptGroup_.front();
    // A finished lane waits here for the others; this is what keeps sets, charge and reload apart.
    // If all are empty, the next group starts within the same call.
    if (!std::all_of(group.begin(), group.end(), [](const ShotScriptLane& l) { return l.empty(); })) return false;
    shotScriptGroup_.erase(shotScriptGroup_.begin());
  }
  return true;
}

// --- one bullet -------------------------------------------------------------

std::shared_ptr<Bullet> Fighter::ShotEntry(const ShotScriptEntry& entry, const std::shared_ptr<SkillData>& skill,
                                           const std::shared_ptr<Parts>& parts, int32_t shotFrame) {
  const auto target = entry.target ? entry.target->fighter_ : nullptr;
  std::vector<std::shared_ptr<Fighter>> targets;
  // An entry without a target still fires, with an empty target list.
  if (target) targets.push_back(target);
  const IntArray& c = entry.command;
  return Shot(target, targets, skill, parts, c[3], c[4], c[CMD_POS], c[5], c[6], c[7], c[8], c[9], shotFrame,
              c[10]);
}

std::shared_ptr<BulletData> Fighter::actionBullet(int32_t actionIndex) const {
  if (!creature_) return nullptr;
  const auto& rows = creature_->actionData_;
  if (rows.IsNull() || actionIndex < 0 || actionIndex >= rows.Length()) return nullptr;
  const int32_t id = Cell(rows[actionIndex], CreatureData::ACTDATA_BULLET);
  const auto& table = AppData::GetInstance().bulletData_;
  // A missing bullet cell arrives as -1 from Cell and ends here as null. MakeShotScript then adds
  // no shot commands, while Shot throws.
  if (id < 0 || table.IsNull() || id >= table.Length()) return nullptr;
  return table[id];
}

// The first case that applies decides: no target keeps the unit's own angle, a high trajectory
// gives 0, then comes the action's air angle, then the 45 degrees from area 0 or 1 to a target in
// area 2.
float Fighter::GetShotRotate(const Fighter* target, const Parts* parts, int32_t spType, int32_t spSet) const {
  std::shared_ptr<BulletData> bullet;
  IntArray cact;
  if (spType == -1) {
    bullet = actionBullet(spSet);
    if (creature_ && !creature_->actionData_.IsNull() && spSet >= 0 && spSet < creature_->actionData_.Length()) {
      cact = creature_->actionData_[spSet];
    }
  } else if (parts) {
    if (const auto record = parts->GetData()) bullet = record->GetBullet();
  }
  if (!target) return rotate_;
  if (bullet && bullet->trajectory_ == BulletData::TRAJECT_HIGH) return 0;
  if (const int32_t air = Cell(cact, CreatureData::ACTDATA_SHOT_AIR_ANGLE); air != -1) {
    // The angle is given for the creature's own facing and is mirrored when the unit faces the
    // other way: 30 becomes -30. cact is filled only when creature_ is set, so it can be read
    // here.
    return F(creature_->dir_ != dir_ ? -air : air);
  }
  const int32_t area = GetArea();
  if ((area == 0 || area == 1) && target->GetArea() == 2) return dir_ == DIR_LEFT ? -45.0f : 45.0f;
  return rotate_;
}

void Fighter::Reaction(int32_t scale) {
  // A recoil still under way is left alone, so rapid fire does not pile up recoil or restart it
  // with every bullet.
  if (shotReactionScale_ >= 0.1f) return;
  shotReactionBegin_ = shotReactionScale_ = shotReactionScale_ + F(scale);
  shotReactionFrame_ = 0;
}

// Fills the slot of one target in the bullet's per-target lists. An index beyond targets_ works
// with a null opponent, which is how a bullet without a target gets its values.
void Fighter::SetBulletAttackInfo(int32_t target, Bullet& bullet, const std::shared_ptr<Parts>& parts,
                                  const IntArray& cact) {
  const auto t = static_cast<size_t>(target);
  const Fighter* to = t < bullet.targets_.size() ? bullet.targets_[t].get() : nullptr;
  bullet.damage_.at(t) = GetAttackPower(to, parts.get(), cact, card_.get());
  const auto hit = GetHitPower(to, parts.get(), cact, card_.get());
  bullet.hitPower_.at(t) = hit[0];
  // There is one homing power per bullet, not per target. Shot calls this in rising order, so the
  // value of the last target remains.
  bullet.homingPower_ = hit[1];
  bullet.criticalPower_.at(t) = GetCriticalPower(to);
  bullet.attackTechnique_.at(t) = GetStatus(STATUS_ATK_TEC);
  if (parts && airplane_) bullet.armsBonus_ = airplane_->GetArmsBonus(parts);
}

// Fires a single bullet of a volley. With spType -1, spSet is an action index and the data come
// from the creature; otherwise they come from the part. bulleIndex is the place in the volley,
// while spBulletNumber counts on over the whole lane.
std::shared_ptr<Bullet> Fighter::Shot(const std::shared_ptr<Fighter>& target,
                                      const std::vector<std::shared_ptr<Fighter>>& targets,
                                      const std::shared_ptr<SkillData>& skill, const std::shared_ptr<Parts>& parts,
                                      int32_t spType, int32_t spSet, int32_t spIndex, int32_t shotSet,
                                      int32_t shotCount, int32_t bulleIndex, int32_t bulletNum,
                                      int32_t spBulletNumber, int32_t shotFrame, int32_t fullautoInterval) {
  AppData& app = AppData::GetInstance();
  IntArray cact;
  std::shared_ptr<PartsData> record;
  std::shared_ptr<BulletData> bullet;
  int32_t v = 0;
  if (spType == -1) {
    if (creature_ && !creature_->actionData_.IsNull() && spSet >= 0 && spSet < creature_->actionData_.Length()) {
      cact = creature_->actionData_[spSet];
    }
    bullet = actionBullet(spSet);
    if (parts) record = parts->GetData();
    v = bulletNum;
  } else if (parts) {
    record = parts->GetData();
    if (record) bullet = record->GetBullet();
    const int32_t n = record && !record->bulletPoints_.IsNull() && record->bulletPoints_.Length() > 0
                          ? record->bulletPoints_.Length()
                          : 1;
    // Bullets per muzzle, rounded up. 5 bullets on 2 points give v = 3: bullets 0 to 2 leave point
    // 0 with a = 3, and bullets 3 and 4 leave point 1 with a = 2. An action fires its whole volley
    // from one point.
    v = (bulletNum + n - 1) / n;
  }
  if (!bullet) throw sys::InvalidOperationException(u"the shot has no bullet");
  const float shotRotate = GetShotRotate(target.get(), parts.get(), spType, spSet);
  int32_t p = 0, a = 0, i = bulleIndex;
  if (v != 0) {
    p = bulleIndex / v;
    a = std::min(v, bulletNum - v * p);
    i = bulleIndex % v;
  }
  float rotate = shotRotate;
  int32_t homing = 0, turn = 0;
  if (bullet->trajectory_ == BulletData::TRAJECT_HOMING) {
    if (a >= 2) {
      // Homing bullets start spread from -90 to 90, so three get -90, 0 and 90. A single one
      // changes side with the lane's bullet count. turn has the opposite sign and so bends the
      // path back towards the middle.
      homing = i * 180 / (a - 1) - 90;
    } else {
      homing = spBulletNumber % 2 != 0 ? -90 : 90;
    }
    turn = homing < 0 ? 9 : (homing > 0 ? -9 : 0);
  } else if (a >= 2) {
    // The fan has steps of 12 degrees centred on the aim, not fired from edge to edge: three
    // bullets get +12, -12 and 0, two get -6 and +6.
    rotate = shotRotate + F(12 * ((i + a / 2 + 1) % a) - 6 * (a - 1));
  }
  const auto pos = GetShapePosition(spType, spSet, spIndex, record.get(), p);
  int32_t s = -1;
  // The scatter comes from the action's cell if given, else from the part's, else from the
  // bullet's flag as 100. -1 means no scatter, and 1 is read as 100.
  if (!cact.IsNull() && Cell(cact, CreatureData::ACTDATA_SHOT_RANDOM) != -1) {
    s = Cell(cact, CreatureData::ACTDATA_SHOT_RANDOM);
  } else {
    s = bullet->hitRandomShot_ ? 100 : -1;
    if (record && Cell(record->shotData_, PartsData::SHTDATA_SHOT_RANDOM) != -1) {
      s = Cell(record->shotData_, PartsData::SHTDATA_SHOT_RANDOM);
    }
  }
  if (s != -1) {
    if (s == 1) s = 100;
    if (rotate == shotRotate || s == 100) {
      // Bullets on the aim line, and all bullets at s = 100, get a free random angle: s = 100
      // gives -2 to 2.99 degrees.
      rotate += F(Util::Random(5 * s) - 2 * s) / 100.0f;
    } else {
      const int32_t r = Util::Random(71);
      // Other fan bullets keep their side and only have their distance from the aim scaled. s =
      // 150 adds 15 to 50 percent, so 12 degrees become 13.8 to 18; a value below 100 narrows the
      // fan instead.
      rotate += (rotate - shotRotate) * F((s - 100) * (r + 30) / 100) / 100.0f;
    }
  }
  int32_t h = pos[2];
  // Such bullets leave 2 higher on even volleys and 2 lower on odd ones.
  if (bullet->Check(BulletData::FLAG_FLECHETTE)) h += 2 - (shotCount % 2) * 4;
  const auto self = weak_from_this().lock();
  // The bullet is handed its shooter as a shared pointer, so a fighter not owned by one cannot
  // fire. ExecuteShotScript takes the same pointer without this check.
  if (!self) throw sys::InvalidOperationException(u"the fighter is not held by a shared pointer");
  sys::Array<int32_t> influence(static_cast<int32_t>(targets.size()));
  for (int32_t t = 0; t < influence.Length(); ++t) influence[t] = 100;
  const bool action = spType == -1;
  // An action shot passes its row and no part, even if a part was given; a part shot passes the
  // part and an empty row.
  auto b = Bullet::Shot(self, target, targets, influence, skill, action ? nullptr : parts, action ? cact : IntArray(),
                        bullet, pos[0], pos[1], h, pos[3], dir_, rotate);
  b->homingAngle_ = b->homingAngleFirst_ = F(homing);
  b->homingAdd_ = F(turn);
  if (turn != 0) b->homingScale_ = 12;
  b->shotFrame_ = shotFrame;
  b->shotShapePoint_ = spIndex;
  b->shotSet_ = shotSet;
  b->shotCount_ = shotCount;
  b->shotBullet_ = bulleIndex;
  if (bullet->shotSe_ != -1) {
    b->shotSe_ = bullet->shotSe_;
    b->shotSeWait_ = bullet->shotSeDelay_;
  }
  if (const int32_t delay = Cell(cact, CreatureData::ACTDATA_SHOT_THRUST_DELAY); delay > 0) b->thrustDelay_ = delay;
  b->fullautoInterval_ = fullautoInterval;

  // The muzzle: the bullet leaves the front of its own picture.
  if ((action && !parts) || (record && !record->showBulletAlways_)) {
    const float base = F(bullet->baseAngle_) * 3.14159265f / 180.0f;
    const float e = std::sin(base), f = std::cos(base);
    const auto& rc = bullet->rect_;
    float least = 0;
    if (!rc.IsNull() && rc.Length() >= 4) {
      const float x0 = F(rc[0]), y0 = F(rc[1]), x1 = F(rc[0] + rc[2]), y1 = F(rc[1] + rc[3]);
      least = std::min({orvel::OrvelMath::DotProduct(0.0f, 0.0f, e, f, 0.0f, 0.0f, x0, y0),
                        orvel::OrvelMath::DotProduct(0.0f, 0.0f, e, f, 0.0f, 0.0f, x1, y0),
                        orvel::OrvelMath::DotProduct(0.0f, 0.0f, e, f, 0.0f, 0.0f, x0, y1),
                        orvel::OrvelMath::DotProduct(0.0f, 0.0f, e, f, 0.0f, 0.0f, x1, y1)});
    }
    // least is the smallest projection of the picture's corners on the base direction, so this is
    // the distance from its origin to its front. With base angle 90 and a picture from x -10, 20
    // wide, least is -10 and ox is 10.
    float ox = -e * least, oy = f * least, baseAngle = F(bullet->baseAngle_);
    const int32_t offX = Cell(cact, CreatureData::ACTDATA_OFFSET_X);
    const int32_t offH = Cell(cact, CreatureData::ACTDATA_OFFSET_H);
    // Offsets given by an action replace the computed front, and one given alone sets the other to
    // 0. They are laid out for a bullet at 90 degrees, hence the new baseAngle.
    if (action && !parts && offX != OFFSET_NONE) {
      ox = F(offX);
      oy = offH != OFFSET_NONE ? F(offH) : 0.0f;
      baseAngle = 90;
    } else if (action && !parts && offH != OFFSET_NONE) {
      ox = 0;
      oy = F(offH);
      baseAngle = 90;
    }
    const auto turned = Util::RotatePoint(ox, oy, b->rotate_ - baseAngle);
    b->x_ += turned[0];
    // Picture y runs downwards while height runs upwards, so the turned y is subtracted. h_ and
    // baseH_ move together here and below, which keeps their difference.
    b->h_ -= turned[1];
    b->baseH_ -= turned[1];
    const auto mv = b->GetMoveVector();
    const float length = std::sqrt(mv[0] * mv[0] + mv[1] * mv[1] + mv[2] * mv[2]);
    // The bullet is then pushed along its flight by offset_, by half a move step if that is -1,
    // and not at all for lasers. Without movement there is no direction, and the division would
    // fail.
    if (length > 0) {
      float push = F(bullet->offset_);
      if (bullet->Check(BulletData::FLAG_LASER)) {
        push = 0;
      } else if (bullet->offset_ == -1) {
        push = length / 2;
      }
      b->x_ += mv[0] / length * push;
      b->y_ += mv[1] / length * push;
      b->h_ += mv[2] / length * push;
      b->baseH_ += mv[2] / length * push;
    }
  }
  // The shot uses up a load shown at its bullet point; the next slides in.
  if (record && record->Check(BaseData::FLAG_INIT_FIND) && spType >= 0 && spType < ShapePoint::TYPE_END) {
    auto& loads = shapeLoaded_[static_cast<size_t>(spType)];
    auto& reloads = shapeReload_[static_cast<size_t>(spType)];
    const auto j = static_cast<size_t>(spSet), k = static_cast<size_t>(spIndex), q = static_cast<size_t>(p);
    if (spSet >= 0 && spIndex >= 0 && j < loads.size() && k < loads[j].size() && q < loads[j][k].size() &&
        loads[j][k][q] > 0) {
      // The slide-in timer starts only if a load is left to take the place; using up the last one
      // sets none.
      if (--loads[j][k][q] > 0 && j < reloads.size() && k < reloads[j].size() && q < reloads[j][k].size()) {
        reloads[j][k][q] = RELOAD_FRAMES;
      }
    }
  }
  const int32_t category = parts ? parts->GetCategoryId() : -1;
  // This call covers the first target; the loop at the end repeats it only for the later ones.
  SetActionInfo(parts, category, cact, skill, -1, b->target_, -1, 1);
  // The skill's element beats the part's, which beats the bullet's own. It has to be settled here,
  // since the chances below depend on it.
  if (parts && parts->GetAttribute() != -1) b->attribute_ = parts->GetAttribute();
  if (skill && skill->attribute_ != -1) b->attribute_ = skill->attribute_;

  // Bad-enchant chances: the bullet's own list for its own element, else
  // the element's, then the part, the action and the skill, then potence.
  auto& ratio = b->badEnchantRatio_;
  const auto& attributes = app.attributeData_;
  const auto attr = !attributes.IsNull() && b->attribute_ >= 0 && b->attribute_ < attributes.Length()
                        ? attributes[b->attribute_]
                        : nullptr;
  if (b->attribute_ == bullet->attribute_ && !bullet->enchantRatio_.IsNull() && bullet->enchantRatio_.Length() > 0) {
    // The bullet's list holds pairs of index and chance and may name only a few, so the rest are
    // cleared first. Pairs that are too short or out of range are skipped.
    for (int32_t c = 0; c < ratio.Length(); ++c) ratio[c] = 0;
    for (int32_t r = 0; r < bullet->enchantRatio_.Length(); ++r) {
      const auto& row = bullet->enchantRatio_[r];
      if (row.IsNull() || row.Length() < 2 || row[0] < 0 || row[0] >= ratio.Length()) continue;
      ratio[row[0]] = row[1];
    }
  } else if (attr && !attr->enchantRatio_.IsNull()) {
    // The element's list is indexed directly; entries past its end become 0. If neither list
    // applies, the chances stay as the new bullet brought them.
    for (int32_t c = 0; c < ratio.Length(); ++c) ratio[c] = c < attr->enchantRatio_.Length() ? attr->enchantRatio_[c] : 0;
  }
  if (record && !record->badEnchantRatio_.IsNull()) SkillData::CalcBadEnchantRatio(ratio, record->badEnchantRatio_);
  if (action && creature_ && !creature_->actionBadRatio_.IsNull() && spSet >= 0 &&
      spSet < creature_->actionBadRatio_.Length() && !creature_->actionBadRatio_[spSet].IsNull()) {
    SkillData::CalcBadEnchantRatio(ratio, creature_->actionBadRatio_[spSet]);
  }
  if (skill && !skill->badEnchantRatio_.IsNull()) SkillData::CalcBadEnchantRatio(ratio, skill->badEnchantRatio_);
  for (int32_t c = 0; c < ratio.Length(); ++c) {
    const int32_t raised = ratio[c] + PotentNumber(19, c);
    // The flat bonus goes in before the percentage, so it is raised too: 20 plus 5 gives 25, and
    // 20 percent on top makes 30.
    ratio[c] = raised + raised * PotentPercent(19, c) / 100;
  }
  for (size_t t = 0; t < b->damage_.size(); ++t) {
    if (t > 0) SetActionInfo(parts, category, cact, skill, -1, b->targets_[t], -1, 1);
    SetBulletAttackInfo(static_cast<int32_t>(t), *b, parts, cact);
  }
  return b;
}

}  // namespace game
