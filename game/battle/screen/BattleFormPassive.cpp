// The passive scene: the targets' half of an attack. It is built in one go
// before it plays: which bullet hits which target, who is surprised, when
// every target moves and every shot arrives, and how every target weaves,
// simulated frame by frame so that each bullet's path can be fitted to meet
// (or pass) its target at its impact frame.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/core/AppData.h"
#include "game/core/GameConstants.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graph;
using BulletPtrs = std::vector<std::shared_ptr<Bullet>>;

// _initPassiveScene walks the areas from 0 up to and including this one, so it has to stay the
// highest.
constexpr int32_t kSky = FieldUnit::AREA_SKY;

// Tests the field that PrepareBullet rewrites, so a missile it has turned into a homing shot no
// longer counts as a missile.
bool IsTraject(const Bullet& b, int32_t traject) { return b.followTraject_ == traject; }

// Valid only after _initPassiveScene has rolled the defence modes, which it does before it builds
// the groups.
bool IsSurprised(const Fighter& f) { return f.defenseMode_ == Fighter::DEFENSEMODE_SURPRISE; }

// A bad status that keeps the unit from weaving: short, paralysis, faint.
bool IsHeldBack(const Fighter& f) {
  const int32_t bad = f.GetBadEnchant();
  return bad == SkillData::ID_SHORT || bad == SkillData::ID_PARALYSIS || bad == SkillData::ID_FAINT;
}

// Only a fighter with an airplane can run dry; others are not held to their fuel.
bool IsOutOfFuel(const Fighter& f) { return f.airplane_ && f.GetStatus(Fighter::STATUS_FUEL) <= 0; }

// Reads 0 for a command beyond the table or an empty slot. cmd must not be negative, as only the
// upper end is checked.
int32_t PotenceNumber(const Fighter& f, int32_t cmd) {
  return cmd < f.enchantPotence_.Length() && f.enchantPotence_[cmd] ? f.enchantPotence_[cmd]->GetNumber() : 0;
}

// The chance in percent that a target whose stealth is d below the
// attacker's is taken by surprise.
int32_t SurpriseChance(int32_t d) {
  // The chance rises more slowly as the gap grows: d of 0 gives 1, 18 gives 10, 100 gives 30 and
  // 200 gives 42. The pieces meet at their borders, 19 giving 10 and 101 giving 30. The caller
  // rules out a negative d.
  const int32_t s = (d + 1) / 2;
  if (d + 1 < 20) return s + 1;
  if (d + 1 < 102) return (s - 9) / 2 + 10;
  return ((s - 9) / 2 - 20) / 2 + 30;
}

// The bullets of the list aimed at the fighter, in list order.
BulletPtrs BulletsAt(const BulletPtrs& bullets, const Fighter* target) {
  BulletPtrs out;
  for (const auto& b : bullets) {
    if (b && b->target_.get() == target) out.push_back(b);
  }
  return out;
}

// The grid walk of a group's shots: set, shape point, count, bullet.
bool VolleyLess(const std::shared_ptr<Bullet>& a, const std::shared_ptr<Bullet>& b) {
  // Arrays compare place by place, so the set weighs most and the bullet number least.
  const std::array<int32_t, 4> ka = {a->shotSet_, a->shotShapePoint_, a->shotCount_, a->shotBullet_};
  const std::array<int32_t, 4> kb = {b->shotSet_, b->shotShapePoint_, b->shotCount_, b->shotBullet_};
  return ka < kb;
}

// The bullet number is left out on purpose: shots that differ only in it belong together.
bool SameVolley(const Bullet& a, const Bullet& b) {
  return a.shotSet_ == b.shotSet_ && a.shotShapePoint_ == b.shotShapePoint_ && a.shotCount_ == b.shotCount_;
}

// The group's volleys in grid order: every cell [set][shape point][count]
// is one (volleys), or everything is one (full automatic). Bullets that
// share all four grid places all stay in their volley.
std::vector<BulletPtrs> MakeVolleys(const BulletPtrs& bullets, bool fullAuto) {
  // Sorting first puts the shots of a cell side by side, so comparing each with the first of the
  // latest volley is enough to split them. No volley is ever empty, so front() is valid on each
  // one; an empty input gives no volleys.
  BulletPtrs order = bullets;
  std::stable_sort(order.begin(), order.end(), VolleyLess);
  std::vector<BulletPtrs> volleys;
  for (const auto& b : order) {
    if (volleys.empty() || (!fullAuto && !SameVolley(*volleys.back().front(), *b))) volleys.emplace_back();
    volleys.back().push_back(b);
  }
  return volleys;
}

// The heading and speed a shot arrives with.
void PrepareBullet(Bullet& b, int32_t area, size_t unitNum) {
  // Against three or more targets outside the sky, missiles fly as homing shots. This must come
  // before the speeds below, because a missile keeps its full speed and starts at a y of -600,
  // while the changed shot takes the other branch.
  if (area != kSky && IsTraject(b, BulletData::TRAJECT_MISSILE) && unitNum >= 3) {
    b.followTraject_ = BulletData::TRAJECT_HOMING;
    b.rotateZ_ = 0;
    b.y_ = 0;
  }
  float base = b.speesMaxOrg_;
  switch (b.GetTraject()) {
    case BulletData::TRAJECT_FALL:
    case BulletData::TRAJECT_VERTICAL_FALL:
      // Falling shots come in on one of two diagonals, chosen by the side they were fired from, at
      // a fixed speed instead of their own.
      b.rotate_ = b.shotDirection_ == 0 ? 135.0f : 225.0f;
      base = 40;
      break;
    case BulletData::TRAJECT_HIGH:
      b.rotate_ = 180;
      base = 40;
      break;
    case BulletData::TRAJECT_HOMING:
      b.rotate_ = b.rotateFirst_ + orvel::FastMath::Sin(b.homingAngle_) * b.homingScale_;
      break;
    default:
      break;
  }
  b.speedMax_ = base;
  if (IsTraject(b, BulletData::TRAJECT_MISSILE)) {
    b.speed_ = base;
    b.y_ = -600;
  } else {
    // The speed is taken relative to the target, as the scene moves with it: a base of 40 against
    // a target of speed 6 leaves 34. A target faster than the shot gives 0, not a shot flying
    // backwards.
    const float targetSpeed = b.target_ ? b.target_->speed_ : 0.0f;
    b.speed_ = b.speedMax_ = std::max(base - targetSpeed, 0.0f);
  }
}


// The hit and critical marks of one target's shots; every miss is logged as
// an evasion of the target it passes.
void DecideHits(BattleForm& form, const BulletPtrs& mine) {
  // Settles the number of hits first and then which shots they are. The first shot's values give
  // the hit ratio for all of them, so the list should come from one attack. Targets are handled
  // one by one, each with its own column of marks.
  if (mine.empty()) return;
  const Bullet& lead = *mine.front();
  const int32_t c = static_cast<int32_t>(mine.size());
  std::vector<std::vector<bool>> marks(mine.size(), std::vector<bool>(lead.targets_.size(), false));
  for (size_t j = 0; j < lead.targets_.size(); ++j) {
    const auto& t = lead.targets_[j];
    if (!t) continue;
    const int32_t power = j < lead.hitPower_.size() ? lead.hitPower_[j] : 0;
    const int32_t h = t->GetHitRatio(lead.from_.get(), power, lead.homingPower_, lead.attribute_, form.battleTarget_.get());
    // Seven shots at a ratio of 45 give 315: three sure hits and a 15 percent chance of a fourth.
    // The count so stays close to the average instead of being rolled shot by shot. A surprised
    // target is hit by all, and the clamp catches ratios outside 0 to 100.
    int32_t n = c * h / 100;
    if (Util::Random(100) < c * h % 100) n += 1;
    if (IsSurprised(*t)) n = c;
    n = std::clamp(n, 0, c);
    // free holds the shots not yet marked. Removing each pick keeps a shot from being chosen
    // twice, so exactly n of them hit.
    std::vector<size_t> free(mine.size());
    for (size_t i = 0; i < free.size(); ++i) free[i] = i;
    for (int32_t k = 0; k < n; ++k) {
      const auto pick = static_cast<size_t>(Util::Random(static_cast<int32_t>(free.size())));
      marks[free[pick]][j] = true;
      free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  for (size_t i = 0; i < mine.size(); ++i) {
    Bullet& b = *mine[i];
    b.hit_.assign(b.targets_.size(), false);
    b.critical_.assign(b.targets_.size(), false);
    for (size_t j = 0; j < b.targets_.size(); ++j) {
      const auto& t = b.targets_[j];
      if (!t) continue;
      // The marks have the width of the first shot's target list; a shot with more targets misses
      // the extra ones.
      b.hit_[j] = j < marks[i].size() && marks[i][j];
      if (b.hit_[j]) {
        // The critical roll is made only for a hit, so a miss is never critical.
        const int32_t power = j < b.criticalPower_.size() ? b.criticalPower_[j] : 0;
        b.critical_[j] = Util::Random(100) < t->GetCriticalRatio(b.from_.get(), power);
      } else {
        // The log must already hold this unit, or the record is dropped; _initPassiveScene sets
        // the logs up before it builds the groups.
        form.AddPassiveUnitLog(t->unit_.lock(), BattleForm::PUNITLOGTYPE_EVADE, 0, false, 100);
      }
    }
  }
}

// Plays the target's copy through its action, struck by its shots (sorted
// by impact frame); its pose at every frame.
BattleForm::PassiveFrameList Simulate(BattleForm& form, const BattleForm::PassiveAction& action, Fighter& copy,
                                      const BulletPtrs& byHit) {
  // Each frame goes motion, shocks, then position, and the pose is stored after the step, so entry
  // i is where the target stands at the end of frame i. A negative length counts as 0 and gives no
  // frames.
  BattleForm::PassiveFrameList frames;
  const bool sky = action.group_->area_ == kSky;
  const int32_t total = std::max(action.GetTotalLength(), 0);
  frames.reserve(static_cast<size_t>(total));
  // Sorted anew because byHit goes by impact alone, while a bullet's data can delay the blow: an
  // impact at 14 with a delay of 3 strikes at 17.
  BulletPtrs strikes = byHit;
  const auto strikeFrame = [](const Bullet& b) { return b.hitFrame_ + (b.data_ ? b.data_->hitStruckDelay_ : 0); };
  std::stable_sort(strikes.begin(), strikes.end(),
                   [&](const auto& a, const auto& b) { return strikeFrame(*a) < strikeFrame(*b); });
  for (int32_t frame = 0; frame < total; ++frame) {
    // PassiveUpdate leaves the speeds untouched for a fighter not in the normal state, so without
    // this reset the last frame's speeds would be added again.
    copy.vx_ = copy.vy_ = copy.vh_ = 0;
    form.PassiveUpdate(copy, action, frame);
    for (const auto& b : strikes) {
      if (strikeFrame(*b) != frame || !b->IsHit(&copy)) continue;
      const int32_t shock = copy.GetReviseShock(b->GetStruckShock(b->IsCriticalHit(&copy)));
      if (shock < 1) continue;
      std::array<float, 3> v{};
      // A missile pushes along a direction taken from the target's own rotation, other shots along
      // their flight. The vector is brought to length 1 and scaled, so its length is the shock
      // itself; the bullet keeps it in shockVector_.
      if (IsTraject(*b, BulletData::TRAJECT_MISSILE)) {
        v = {-orvel::FastMath::Sin(copy.rotate_), 0, -orvel::FastMath::Cos(copy.rotate_)};
      } else {
        v = b->GetMoveVector();
      }
      v = detail::UnitVector(v);
      const float s = static_cast<float>(shock);
      b->shockVector_ = {v[0] * s, v[1] * s, v[2] * s};
      copy.Shock(v[0] * s, v[1] * s, v[2] * s);
    }
    copy.UpdateShock();
    const auto move = copy.GetMoveVector();
    copy.vx_ += move[0];
    copy.vy_ += move[1];
    copy.vh_ += move[2];
    // UpdateUpDown runs only while the body lies level with its base rotation, equal to it or
    // turned by exactly 180 degrees, and is skipped on the angles between.
    if (std::fmod(static_cast<float>(copy.GetBaseRotate()) - copy.rotate_, 180.0f) == 0) copy.UpdateUpDown();
    copy.x_ += copy.vx_;
    copy.y_ += copy.vy_;
    copy.h_ += copy.vh_;
    copy.baseH_ += copy.vh_;
    // Outside the sky a target stays on the ground, whatever height its motion or a shock gave it.
    if (!sky) copy.h_ = copy.baseH_ = 0;
    copy.qvx_ = copy.vx_;
    copy.qvy_ = copy.vy_;
    copy.qvh_ = copy.vh_;
    frames.push_back({copy.x_, copy.y_, copy.h_, copy.rotate_, 0});
  }
  return frames;
}

// One area's group: its motion, hits, timing, simulation and paths; false
// when a path could not be fitted.
bool BuildGroup(BattleForm& form, int32_t area, const std::vector<std::shared_ptr<FieldUnit>>& units,
                const BulletPtrs& areaBullets, bool cluster, bool skip) {
  using Group = BattleForm::PassiveActionGroup;
  // Held by pointer because each action keeps the group's address, which must not change when
  // further groups are added to the list.
  form.passiveActionGroups_.push_back(std::make_unique<Group>());
  Group& group = *form.passiveActionGroups_.back();
  group.area_ = area;
  group.units_ = units;
  group.bullets_ = areaBullets;
  const size_t unitNum = units.size();
  // One unit that is not surprised is enough to make the whole group react.
  bool groupSurprised = true;
  for (const auto& unit : units) groupSurprised = groupSurprised && IsSurprised(*unit->fighter_);
  if (unitNum >= 2) {
    // With two or more targets the shots are spread over twice the time, before the volleys and
    // the pool are worked out from these frames.
    for (const auto& b : group.bullets_) b->shotFrame_ = b->shotFrame_ * 200 / 100;
  }

  // Has to come before the simulation, which starts from the fighters as they stand. A result of 0
  // keeps the whole group from moving.
  const int32_t revise = form.ResetActionSceneUnit(units, false);
  group.actions_.reserve(unitNum);
  for (const auto& unit : units) group.actions_.emplace_back(&group, unit);

  // The group's motion.
  const Bullet& first = *group.bullets_.front();
  if (revise == 0) {
    group.action_ = BattleForm::ACTION_STANDHILL;
  } else if (area == kSky) {
    group.action_ = -1;
    // Each unit proposes a motion and the one of highest priority wins, an equal one leaving the
    // earlier choice. Being held back or out of fuel comes before surprise. If every unit proposes
    // nothing, the action stays -1, which PassiveUpdate plays as no motion.
    for (const auto& unit : units) {
      const Fighter& f = *unit->fighter_;
      int32_t proposal = BattleForm::ACTION_MANEUVER;
      if (IsHeldBack(f) || IsOutOfFuel(f)) {
        proposal = BattleForm::ACTION_ADVANCE_LONG;
      } else if (groupSurprised) {
        proposal = -1;
      } else if (IsTraject(first, BulletData::TRAJECT_HIGH)) {
        proposal = BattleForm::ACTION_ADVANCE_LONG;
      }
      if (proposal == -1) continue;
      if (group.action_ == -1 || BattleForm::ACTIONPRIORITY[static_cast<size_t>(proposal)] >
                                     BattleForm::ACTIONPRIORITY[static_cast<size_t>(group.action_)]) {
        group.action_ = proposal;
      }
    }
  } else {
    // Outside the sky a surprised group or one under missiles only runs ahead; otherwise it also
    // weaves in depth. The trajectory is read here before PrepareBullet can change it.
    group.action_ = BattleForm::ACTION_ADVANCE;
    if (!groupSurprised && !IsTraject(first, BulletData::TRAJECT_MISSILE)) {
      group.action_ = unitNum >= 3 ? BattleForm::ACTION_PARALLEL2 : BattleForm::ACTION_PARALLEL;
    }
  }

  // Hits and the bullets' flight values, per unit.
  std::vector<BulletPtrs> unitBullets(unitNum);
  // Hits are decided before the shots are prepared, and the missile test comes after, so missiles
  // turned into homing shots get the short wait of 10. Each further unit starts two frames later:
  // without missiles the third one begins at 14.
  for (size_t u = 0; u < unitNum; ++u) {
    const auto& unit = units[u];
    unitBullets[u] = BulletsAt(group.bullets_, unit->fighter_.get());
    const BulletPtrs& mine = unitBullets[u];
    DecideHits(form, mine);
    for (const auto& b : mine) PrepareBullet(*b, area, unitNum);
    BattleForm::PassiveAction& action = group.actions_[u];
    const bool missile = !mine.empty() && IsTraject(*mine.front(), BulletData::TRAJECT_MISSILE);
    action.beginWait_ = (missile ? (groupSurprised && area == kSky ? 45 : 30) : 10) + 2 * static_cast<int32_t>(u);
    action.endWait_ = 0;
    action.cycleLength_ = 20;
  }

  // The shot structure of the group's bullets.
  auto& list = group.bullets_;
  // Flechettes are numbered one after another and given an interval, which makes them one
  // full-automatic burst in list order for the code below.
  if (first.data_ && first.data_->Check(BulletData::FLAG_FLECHETTE)) {
    for (size_t i = 0; i < list.size(); ++i) {
      Bullet& b = *list[i];
      b.shotCount_ = static_cast<int32_t>(i);
      b.shotBullet_ = b.shotShapePoint_ = b.shotSet_ = 0;
      b.fullautoInterval_ = 2;
    }
  }
  // All sub-bullets go into one grid cell and so form one volley, each with a random delay.
  // Sorting by that delay and renumbering keeps the grid order, which MakeVolleys sorts by, the
  // same as the order in time.
  if (cluster) {
    for (size_t i = 0; i < list.size(); ++i) {
      Bullet& b = *list[i];
      b.shotShapePoint_ = b.shotSet_ = b.shotCount_ = 0;
      b.shotBullet_ = static_cast<int32_t>(i);
      b.shotFrame_ = static_cast<int32_t>(i) + b.shotFrame_ + Util::Random(20);
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->shotFrame_ < b->shotFrame_; });
    for (size_t i = 0; i < list.size(); ++i) list[i]->shotBullet_ = static_cast<int32_t>(i);
  }
  // Read after the flechettes have been given theirs; the last bullet decides for the group, and a
  // negative interval means separate volleys.
  const int32_t interval = list.back()->fullautoInterval_;
  const bool fullAuto = interval >= 0;
  const std::vector<BulletPtrs> volleys = MakeVolleys(list, fullAuto);
  std::vector<int32_t> pool;
  if (!fullAuto) {
    for (const auto& volley : volleys) {
      // Frames become relative to the first shot of their volley: 30 and 34 turn into 0 and 4. The
      // pool gathers these from the whole group, so that several targets can share one rhythm.
      const int32_t base = volley.front()->shotFrame_;
      for (const auto& b : volley) {
        b->shotFrame_ -= base;
        pool.push_back(b->shotFrame_);
      }
    }
    std::sort(pool.begin(), pool.end());
  } else if (unitNum == 1) {
    // A single target gets the burst evenly spaced: an interval of 3 gives 0, 3, 6 and so on. The
    // list is not empty here, so there is one volley.
    int32_t placed = 0;
    for (const auto& b : volleys.front()) b->shotFrame_ = interval * placed++;
  }

  // Impact frames and the motion windows, per unit.
  for (size_t u = 0; u < unitNum; ++u) {
    BattleForm::PassiveAction& action = group.actions_[u];
    const Fighter* target = units[u]->fighter_.get();
    // The unit's share of each volley. Volleys without a shot for it are dropped, so v below
    // counts only those that reach this unit and leaves no gaps in its timing.
    std::vector<BulletPtrs> mine;
    for (const auto& volley : volleys) {
      BulletPtrs part = BulletsAt(volley, target);
      if (!part.empty()) mine.push_back(std::move(part));
    }
    BulletPtrs inOrder;
    for (const auto& part : mine) inOrder.insert(inOrder.end(), part.begin(), part.end());
    // Each unit draws from the start of the pool and is shifted against the others. With a cycle
    // of 20, two units are 10 frames apart and three units 6; cluster shots shift by one frame per
    // unit.
    if (!fullAuto && unitNum >= 2) {
      int32_t offset = 0;
      if (cluster) {
        offset = static_cast<int32_t>(u);
      } else if (pool.size() >= 2) {
        offset = action.cycleLength_ / static_cast<int32_t>(unitNum) * static_cast<int32_t>(u);
      }
      for (size_t k = 0; k < inOrder.size() && k < pool.size(); ++k) inOrder[k]->shotFrame_ = pool[k] + offset;
    }
    for (size_t v = 0; v < mine.size(); ++v) {
      int32_t latest = 0;
      for (const auto& b : mine[v]) latest = std::max(latest, b->shotFrame_);
      // g is the span of the volley, and half of it is taken off to centre the volley on its beat.
      // With a cycle of 20 the beats lie at 4, 14, 24. If volley 1 has its latest shot at 6, g is
      // 7 and the impacts run from 11 to 17. The lower bound of 0 holds the first volley inside
      // the window.
      const int32_t g = 1 + latest;
      for (const auto& b : mine[v]) {
        if (fullAuto) {
          b->hitFrame_ = b->shotFrame_ + 5;
        } else {
          const int32_t c = action.cycleLength_;
          b->hitFrame_ = std::max(c / 5 + c / 2 * static_cast<int32_t>(v) - g / 2, 0) + b->shotFrame_;
        }
      }
    }
    // Worked out while the impact frames still count from the start of the motion, ten frames
    // beyond the last shot in order; the wait is added to them only below.
    action.length_ = (inOrder.empty() ? 0 : inOrder.back()->hitFrame_) + 10;
    BulletPtrs byHit = inOrder;
    std::stable_sort(byHit.begin(), byHit.end(), [](const auto& a, const auto& b) { return a->hitFrame_ < b->hitFrame_; });
    // All units use the first one's wait, not their own, so their impacts stay on a common clock.
    const int32_t firstWait = group.actions_.front().beginWait_;
    for (const auto& b : byHit) b->hitFrame_ += firstWait;
    // A unit struck before its own start begins earlier: with a wait of 12 and a first impact at
    // 11, the wait becomes 11 and the length grows by 1, so the end stays where it was.
    if (!byHit.empty() && byHit.front()->hitFrame_ < action.beginWait_) {
      action.length_ += action.beginWait_ - byHit.front()->hitFrame_;
      action.beginWait_ = byHit.front()->hitFrame_;
    }
    // Units that begin before the last one are lengthened by the difference. Units are handled in
    // order, so the last one's wait is still untouched when the others read it.
    action.length_ += group.actions_.back().beginWait_ - action.beginWait_;

    // The simulation moves and shakes a copy; the real fighter stays where it is for the scene
    // itself.
    const Fighter& real = *units[u]->fighter_;
    Fighter copy(real);
    // The copy plays the target as the scene will, with the defence it takes.
    copy.defenseMode_ = real.defenseMode_;
    const BattleForm::PassiveFrameList frames = Simulate(form, action, copy, byHit);
    // Skipping leaves out only the path fitting. The simulation above has still run and stored the
    // shock vectors in the bullets.
    if (skip) continue;
    const int32_t num = static_cast<int32_t>(inOrder.size());
    for (int32_t i = 0; i < num; ++i) {
      Bullet& b = *inOrder[static_cast<size_t>(i)];
      // The frames must be complete before this, as the path is fitted to where the target will be
      // at the impact. One failure ends the whole build.
      if (!form.FollowBullet(action, copy, b, i, num, b.hitFrame_, frames)) return false;
    }
  }
  return true;
}

}  // namespace

// Defined here, where PassiveAction.h is included: destroying the groups held by unique_ptr needs
// their full type.
BattleForm::~BattleForm() = default;

// The order matters: the logs first, since misses are written to them; then the cluster split,
// which settles the targets; then surprise, which decides hits and motion; the groups last.
// Returns false if a path could not be fitted, with the groups built so far still in the list.
bool BattleForm::_initPassiveScene(bool skip) {
  AppData& app = AppData::GetInstance();
  passiveActionGroups_.clear();
  std::vector<std::shared_ptr<FieldUnit>> targets;
  for (const auto& unit : actTarget_) {
    if (unit && unit->fighter_) targets.push_back(unit);
  }
  // The two lists are parallel, log i belonging to unit i. Units without a fighter were left out
  // above and so have no log.
  passiveUnit_ = targets;
  passiveUnitLog_.assign(passiveUnit_.size(), {});
  for (const auto& b : app.bullets_) {
    if (b) b->ClearScript();
  }
  const std::shared_ptr<Fighter> actor = actUnit_ ? actUnit_->fighter_ : nullptr;
  const int32_t armsCategory = battleTarget_ ? battleTarget_->GetArmsCategory() : -1;

  // These stops are set here and not lifted again in this function.
  stopOnPutPotence_ = true;
  if (actor) actor->stopEnchantPotentCountUp_ = true;
  for (const auto& unit : targets) {
    Fighter& f = *unit->fighter_;
    f.stopEnchantPotentCountUp_ = true;
    f.SetActionInfo(nullptr, -1, {}, nullptr, -1, actor, armsCategory, SkillData::TIMING_DEFENSE);
  }

  // Cluster shots split into their sub-bullets, each at a random target.
  auto& bullets = app.bullets_;
  // The first bullet decides for the whole list.
  const bool cluster =
      !bullets.empty() && bullets.front() && bullets.front()->data_ && bullets.front()->data_->Check(BulletData::FLAG_CLUSTER);
  if (cluster) {
    // Walked from the back, so the sub-bullets put in at i only shift entries that are already
    // done. The local source keeps the bullet alive after its erase. A bullet without a usable
    // first data row is removed and leaves nothing in its place.
    for (size_t i = bullets.size(); i-- > 0;) {
      const auto source = bullets[i];
      bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
      if (!source || !source->data_) continue;
      const auto& rows = source->data_->data_;
      if (rows.IsNull() || rows.Length() == 0 || rows[0].IsNull() || rows[0].Length() < 2) continue;
      const int32_t subId = rows[0][0];
      const int32_t count = rows[0][1];
      std::shared_ptr<BulletData> sub;
      if (subId >= 0 && subId < app.bulletData_.Length()) sub = app.bulletData_[subId];
      BulletPtrs made;
      for (int32_t k = 0; k < count && !actTarget_.empty(); ++k) {
        // Each sub-bullet starts as a copy of its source and takes other data and another target;
        // only the first place of its target list changes.
        auto b = std::make_shared<Bullet>(*source);
        b->data_ = sub;
        const auto& unit = actTarget_[static_cast<size_t>(Util::Random(static_cast<int32_t>(actTarget_.size())))];
        const auto target = unit ? unit->fighter_ : nullptr;
        b->target_ = target;
        if (b->targets_.empty()) b->targets_.push_back(target);
        b->targets_[0] = target;
        if (actor) {
          // The actor's action info names the target, so it is set anew for each sub-bullet before
          // the attack values are stored in it.
          actor->SetActionInfo(b->parts_, b->GetArmsCategory(), b->cact_, b->skill_,
                               actor->GetUseAuraLevel(Character::USEAURA_BATTLE), target, -1,
                               SkillData::TIMING_OFFENSE);
          for (size_t j = 0; j < b->targets_.size(); ++j) {
            actor->SetBulletAttackInfo(static_cast<int32_t>(j), *b, b->parts_, b->cact_);
          }
        }
        made.push_back(std::move(b));
      }
      bullets.insert(bullets.begin() + static_cast<std::ptrdiff_t>(i), made.begin(), made.end());
    }
  }

  // Who is taken by surprise.
  const int32_t actorStealth = actor ? actor->GetStatus(Fighter::STATUS_STEALTH) : 0;
  for (const auto& unit : targets) {
    Fighter& f = *unit->fighter_;
    f.defenseMode_ = Fighter::DEFENSEMODE_NORMAL;
    f.defenseEffectFrame_ = -1;
    // A target that voids damage is settled here and makes no surprise roll.
    if (PotenceNumber(f, SkillData::CMDID_INVALID_DAMAGE) > 0) {
      f.defenseMode_ = Fighter::DEFENSEMODE_INVALID;
      continue;
    }
    const int32_t d = actorStealth - f.GetStatus(Fighter::STATUS_STEALTH);
    // A target with the better stealth gives a negative d and cannot be surprised; at equal
    // stealth the chance is 1 percent.
    if (d >= 0 && Util::Random(100) < SurpriseChance(d)) f.defenseMode_ = Fighter::DEFENSEMODE_SURPRISE;
  }
  bool allSurprised = !targets.empty();
  for (const auto& unit : targets) {
    // Outside STATE_BATTLE a single enemy among the targets rules out the turn below, however
    // surprised it is.
    const bool ownFighter = state_ == STATE_BATTLE || unit->GetGroupType() != FieldGroup::TYPE_ENEMY;
    if (!ownFighter || !IsSurprised(*unit->fighter_)) allSurprised = false;
  }
  if (allSurprised) {
    // Only when all of them are surprised are they turned: enemies to the right, the others to the
    // left.
    for (const auto& unit : targets) {
      unit->fighter_->SetDirection(unit->GetGroupType() == FieldGroup::TYPE_ENEMY ? Fighter::DIR_RIGHT
                                                                                    : Fighter::DIR_LEFT);
    }
  }

  for (int32_t area = 0; area <= kSky; ++area) {
    std::vector<std::shared_ptr<FieldUnit>> units;
    for (const auto& unit : targets) {
      if (unit->fighter_->GetArea() == area) units.push_back(unit);
    }
    BulletPtrs areaBullets;
    for (const auto& b : bullets) {
      if (b && b->target_ && b->target_->GetArea() == area) areaBullets.push_back(b);
    }
    // An area needs both targets and shots; BuildGroup reads the first bullet and the first action
    // without checking.
    if (units.empty() || areaBullets.empty()) continue;
    if (!BuildGroup(*this, area, units, areaBullets, cluster, skip)) return false;
  }
  return true;
}

// A target's velocity at frame (0 at the start of its group's play), by its
// group's motion; only while it stands normally.
void BattleForm::PassiveUpdate(Fighter& fighter, const PassiveAction& passive, int32_t frame) {
  // Serves both the simulation and real fighters. The two must get the same motion for the same
  // frame, or the fitted paths would miss, so nothing random belongs in here.
  if (fighter.state_ != Fighter::STATE_NORMAL) return;
  const PassiveActionGroup& group = *passive.group_;
  const int32_t cycle = passive.cycleLength_;
  const int32_t half = cycle / 2;
  // Both ends belong to the window. The phase p repeats every cycle from the unit's own start, so
  // units with different waits weave out of step.
  const bool inside = passive.beginWait_ <= frame && frame <= passive.beginWait_ + passive.length_;
  const int32_t p = sys::Mod(frame - passive.beginWait_, cycle);
  const auto fp = static_cast<float>(p);
  const auto fhalf = static_cast<float>(half);
  float forward = 0, side = 0, depth = 0;
  switch (group.action_) {
    case ACTION_MANEUVER:
      // One half of the cycle drives the unit along its up vector, the other against it by the
      // same amounts, so a full cycle brings it back to its line.
      if (inside) side = p < half ? Util::Easing2(0.0f, 6.5f, fhalf, fp, 80.0f)
                                  : Util::Easing2(0.0f, -6.5f, fhalf, fp - fhalf, 80.0f);
      break;
    case ACTION_PARALLEL:
    case ACTION_PARALLEL2:
      // The run forward fades over the first 20 frames of the group's play, whatever the unit's
      // own wait; only the weave depends on the window. At p of 0 and at the half the depth speed
      // is 0.
      forward = Graph::Easing(4.0f, 0.0f, 20.0f, static_cast<float>(frame), 0.0f);
      if (inside && 0 < p && p < half) {
        depth = static_cast<float>(Util::Easing2(0, 5, half, p, 50));
      } else if (inside && half < p && p < 2 * half) {
        depth = static_cast<float>(Util::Easing2(0, -5, half, p - half, 50));
      }
      break;
    case ACTION_ADVANCE:
      forward = Graph::Easing(4.0f, 0.0f, 20.0f, static_cast<float>(frame), 0.0f);
      break;
    case ACTION_ADVANCE_LONG:
      forward = Graph::Easing(3.5f, 0.0f, 50.0f, static_cast<float>(frame), 0.0f);
      break;
    default:
      break;
  }
  // A surprised target loses its weave but keeps the forward run.
  if (IsSurprised(fighter)) side = depth = 0;
  const auto front = fighter.GetFrontVector();
  const auto up = fighter.GetUpVector();
  // Forward and side speed are turned into x and height by the fighter's own vectors, while depth
  // goes straight to y.
  fighter.vx_ = fighter.ReviseMoveSpeed(forward * front[0] + side * up[0]);
  fighter.vh_ = fighter.ReviseMoveSpeed(forward * front[2] + side * up[2]);
  int32_t r = fighter.moveSpeedRevise_;
  // Targets side by side outside the sky weave at half strength at most: a depth of 5 with a
  // revise of 80 gives 2.5, with 30 it gives 1.5.
  if (group.area_ != kSky && group.units_.size() > 1) r = std::min(r, 50);
  fighter.vy_ = depth * static_cast<float>(r) / 100;
  if (!fighter.IsLoopNormalAnimation()) {
    if (fighter.vh_ < -1) fighter.frame_ = 5;
    if (fighter.vh_ > 1) fighter.frame_ = 15;
  }
  // The balloons show on the unit's own body, not on a simulated copy.
  const auto& unit = passive.unit_;
  if (frame == 0 && unit && unit->fighter_.get() == &fighter &&
      fighter.defenseMode_ == Fighter::DEFENSEMODE_NORMAL) {
    if (fighter.GetBadEnchant() == SkillData::ID_FAINT) {
      unit->SetFukidashi(GameConstants::FUKIDASHI_DOT3);
    } else if (IsHeldBack(fighter) || IsOutOfFuel(fighter)) {
      unit->SetFukidashi(GameConstants::FUKIDASHI_UGOKIGA);
    }
  }
}

// The view's camera drifts with its first unit that has a fighter; a view
// without one is left alone.
void BattleForm::PassiveCamera(const std::shared_ptr<Viewport>& view, int32_t frame) {
  // The speed is measured once, on frame 1, and held from then on; frame 0 stands still.
  if (!view) return;
  std::shared_ptr<Fighter> fighter;
  for (const auto& unit : view->units_) {
    if (unit && unit->fighter_) {
      fighter = unit->fighter_;
      break;
    }
  }
  if (!fighter) return;
  if (frame == 0) {
    view->cameraSpeed_ = {0, 0, 0};
    view->cameraSpeedOrigin_ = view->cameraSpeed_;
  } else if (frame == 1) {
    view->cameraSpeed_ = fighter->GetMoveVectorBase();
    view->cameraSpeedOrigin_ = view->cameraSpeed_;
    if (IsSurprised(*fighter)) {
      for (const auto& b : AppData::GetInstance().bullets_) {
        // For a surprised target the shots of this view are set back by the drift of hitFrame_ + 1
        // frames: a drift of 4 and an impact at 14 move the start by 60. Missiles get the vector
        // but keep their place.
        if (!b || b->view_ != view) continue;
        b->targetVector_ = view->cameraSpeed_;
        const int32_t traject = b->GetTraject();
        if (traject == BulletData::TRAJECT_FALL || traject == BulletData::TRAJECT_VERTICAL_FALL) {
          // Falling shots give up half their own x speed in the vector, which changes how far they
          // are set back below.
          b->targetVector_[0] -= b->GetMoveVector()[0] / 2;
        }
        if (traject == BulletData::TRAJECT_MISSILE) continue;
        const auto n = static_cast<float>(b->hitFrame_ + 1);
        b->x_ -= b->targetVector_[0] * n;
        b->y_ -= b->targetVector_[1] * n;
        b->h_ -= b->targetVector_[2] * n;
        b->baseH_ -= b->targetVector_[2] * n;
      }
    }
  }
  // Restored on each call, so a change made to the speed in between does not last.
  view->cameraSpeed_ = view->cameraSpeedOrigin_;
}

}  // namespace game
