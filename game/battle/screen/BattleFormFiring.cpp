// The action scene's firing, bullet camera, dive and pull-up commands: a
// fighter plays its shot script (or fires it all at once in the short form)
// and may call out a speech bubble, and a camera rides with the last shot.

#include <algorithm>
#include <array>

#include "framework/runtime/math/Graph.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/SceneTelling.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Weapon categories by the bubbles they suggest: guns, cannons and bombs.
constexpr int32_t kCategoryGun = 20;
constexpr int32_t kCategoryGun2 = 21;
constexpr int32_t kCategoryMissile = 22;
constexpr int32_t kCategoryBomb = 23;
constexpr int32_t kCategoryMissile2 = 24;
// Hit ratios below which a shot hopes to hit, and above which the target
// seems slow.
constexpr int32_t kLowRatio = 49;
constexpr int32_t kHighRatio = 81;
// A fired-at-once bullet lands this much later than its own frame.
constexpr int32_t kFastHitDelay = 100;
// The bullet camera's length by trajectory (index 0 the straight shot).
constexpr std::array<int32_t, 7> kFollowLength = {15, 20, 30, 20, 20, 15, 20};
// A dive turns the nose this far below the flight line.
constexpr int32_t kDiveAngle = 25;
// A laser's camera holds this many frames.
constexpr int32_t kLaserHold = 5;

float F(int32_t v) { return static_cast<float>(v); }

// Passes whole-number lengths and frames to the float form of Easing, so that angles and camera
// steps keep their fractions.
float Ease(float from, float to, int32_t length, int32_t frame, int32_t edging) {
  return orvel::Graph::Easing(from, to, F(length), F(frame), F(edging));
}

bool InTheAir(const Fighter* f) { return f && f->GetArea() == CreatureData::AREA_SKY; }

// The creature action row `no` of the fighter's creature; none without.
sys::Array<int32_t> ActionRow(const Fighter& f, std::optional<int32_t> no) {
  if (!no || !f.creature_) return {};
  const auto& rows = f.creature_->actionData_;
  // A null table or a number outside it gives the same empty row as no number at all, so callers
  // need no range check of their own.
  if (rows.IsNull() || *no < 0 || *no >= rows.Length()) return {};
  return rows[*no];
}

// What remains of a target and of what it can take, by the measure a
// finishing shot is judged on; none when it is never weakened.
std::optional<std::array<int32_t, 2>> Remaining(const Fighter& t) {
  if (!t.airplane_) return std::array<int32_t, 2>{t.GetStatus(Fighter::STATUS_AP), t.GetStatusLimit(0)[1]};
  // An airplane with AP left gives none, so the finishing bubble gains no weight against it; once
  // its AP is gone, its durability is the measure.
  if (t.GetStatus(Fighter::STATUS_AP) > 0) return std::nullopt;
  return std::array<int32_t, 2>{t.airplane_->durability_, t.airplane_->GetDurabilityMax(false)};
}

}  // namespace

// Ratios from 50 to 80 add nothing. A ratio of 0 adds the full 300 to one bubble, fading towards
// 100 as it nears 50; a ratio of 100 is step 20 of 20 for the other and adds the full 150.
void AddRatioFukidashi(std::vector<int32_t>& weights, int32_t ratio) {
  if (weights.size() < static_cast<size_t>(AppData::FUKIDASHI_END)) return;
  if (ratio <= kLowRatio) weights[AppData::FUKIDASHI_ATATTE] += orvel::Graph::Easing(300, 100, 50, ratio, 0);
  if (ratio >= kHighRatio) weights[AppData::FUKIDASHI_OSOI] += orvel::Graph::Easing(50, 150, 20, ratio - 80, 0);
}

// Gives one weight per bubble id: each target adds its share by weapon category, hit ratio and the
// chance of a finishing shot, and the sums are averaged at the end. All weights stay zero when no
// bubble is wanted.
std::vector<int32_t> BattleForm::GetShotFukidashiRatio(const std::shared_ptr<FieldUnit>& unit,
                                                       const std::shared_ptr<SkillData>& skill,
                                                       const std::shared_ptr<Parts>& parts,
                                                       const sys::Array<int32_t>& cact) {
  std::vector<int32_t> weights(static_cast<size_t>(AppData::FUKIDASHI_END), 0);
  AppData& app = AppData::GetInstance();
  // A creature action is fired without parts, so it leaves here with zero weights.
  if (!unit || !unit->fighter_ || !parts) return weights;
  if (unit->GetGroupType() != FieldGroup::TYPE_MY && !app.battleArenaTeam_) return weights;
  const auto& from = unit->fighter_;
  const auto add = [&weights](int32_t id, int32_t v) { weights[static_cast<size_t>(id)] += v; };
  const int32_t cat = parts->GetCategoryId();
  for (const auto& target : actTarget_) {
    if (!target || !target->fighter_) continue;
    const auto& t = target->fighter_;
    const int32_t armsBonus = from->airplane_ ? from->airplane_->GetArmsBonus(parts) : 0;
    // Both fighters are told of the pairing before any hit or damage figure is asked of them. It
    // is done again for each target because the opponent changes.
    t->SetActionInfo(nullptr, -1, {}, nullptr, -1, from, cat, SkillData::TIMING_DEFENSE);
    from->SetActionInfo(parts, cat, cact, skill, from->GetUseAuraLevel(Character::USEAURA_BATTLE), t, -1,
                        SkillData::TIMING_OFFENSE);
    switch (cat) {
      case kCategoryGun:
      case kCategoryGun2:
        add(AppData::FUKIDASHI_HASSYA, 100);
        add(AppData::FUKIDASHI_ATARE, 100);
        break;
      case kCategoryMissile:
      case kCategoryMissile2:
        add(AppData::FUKIDASHI_HASSYA, 100);
        add(AppData::FUKIDASHI_ATARE, 25);
        add(AppData::FUKIDASHI_FIRE, 100);
        add(AppData::FUKIDASHI_POCHI, 50);
        break;
      case kCategoryBomb:
        add(AppData::FUKIDASHI_ATARE, 50);
        add(AppData::FUKIDASHI_TOUKA, 100);
        add(AppData::FUKIDASHI_POCHI, 100);
        break;
      default: break;
    }
    const int32_t attr = Fighter::GetAttackAttribute(parts.get(), cact, skill.get());
    const auto hp = from->GetHitPower(t.get(), parts.get(), cact, card_.get());
    const int32_t ratio = t->GetHitRatio(from.get(), hp[0], hp[1], attr, battleTarget_.get());
    AddRatioFukidashi(weights, ratio);
    const auto left = Remaining(*t);
    // Strictly under half: 40 left of 100 counts, 50 left of 100 does not.
    if (left && (*left)[0] < (*left)[1] * 50 / 100) {
      const int32_t power = from->GetAttackPower(t.get(), parts.get(), cact, nullptr);
      const int32_t damage =
          t->GetAttackDamage(from.get(), power, attr, from->GetStatus(Fighter::STATUS_ATK_TEC), armsBonus, false);
      int32_t n = parts->GetData() ? parts->GetData()->GetBulletTotal() : 0;
      // The skill's shot number is in tenths, and -1 leaves the count alone: 8 bullets with a shot
      // number of 15 make 12.
      if (skill && skill->GetShotNum(from.get()) != -1) n = n * skill->GetShotNum(from.get()) / 10;
      // The weight grows as a third of the full volley's damage nears what the target has left.
      // With 30 damage and 10 bullets that is 100, so a target with 100 left brings the full 400.
      add(AppData::FUKIDASHI_TODOME, orvel::Graph::Easing(0, 400, (*left)[0], damage * n / 3, 0));
    }
  }
  // Averaging keeps a shot at many targets from outweighing a shot at one. The divisor is the
  // length of the whole list, and the division drops fractions.
  const auto count = static_cast<int32_t>(actTarget_.size());
  if (count > 0) {
    for (auto& w : weights) w /= count;
  }
  return weights;
}

namespace {

// With its chance, the shot's bubble by weight (those under half the
// strongest left out).
void ChooseShotFukidashi(BattleForm& battle, const std::shared_ptr<FieldUnit>& unit,
                         const std::shared_ptr<SkillData>& skill, const std::shared_ptr<Parts>& parts,
                         const sys::Array<int32_t>& cact) {
  auto weights = battle.GetShotFukidashiRatio(unit, skill, parts, cact);
  const int32_t most = std::max(0, *std::max_element(weights.begin(), weights.end()));
  // The chance is a percentage that follows the strongest weight: 100 gives 60 and 200 gives 100.
  const int32_t chance = orvel::Graph::Easing(60, 100, 100, most - 100, 0);
  if (Util::Random(100) >= chance) return;
  sys::Array<int32_t> ratio(static_cast<int32_t>(weights.size()));
  // With a strongest weight of 300, a 100 becomes 0 and a 150 stays. Dropped entries keep their
  // place as zeros because the index chosen below is the bubble id itself.
  for (size_t i = 0; i < weights.size(); ++i) ratio[static_cast<int32_t>(i)] = weights[i] < most / 2 ? 0 : weights[i];
  const int32_t id = Util::RandomChoice(ratio);
  if (id != -1) unit->SetFukidashi(id);
}

// The short form: every shot of the script at once, each bullet made to
// land at its target's body or at the first status panel.
void FireAtOnce(BattleForm& battle, Fighter& f, const std::shared_ptr<SkillData>& skill,
                const std::shared_ptr<Parts>& parts) {
  // The script is moved out before it is fired, and the clear that follows makes the member
  // certainly empty, as a moved-from container need not be. Nothing is then left in it to be
  // played again.
  const auto groups = std::move(f.shotScriptGroup_);
  f.shotScriptGroup_.clear();
  for (const auto& group : groups) {
    for (const auto& lane : group) {
      for (const auto& entry : lane) {
        // Script commands other than shots are passed over, since the short form shows only the
        // hits.
        if (entry.command[0] == Fighter::SHOTSCR_SHOT) f.ShotEntry(entry, skill, parts, 0);
      }
    }
  }
  AppData& app = AppData::GetInstance();
  const auto& panel = app.statusBox_[0];
  // This goes over the whole shared bullet list, not just what this fighter has added.
  for (const auto& bullet : app.bullets_) {
    bullet->hitFrame_ += kFastHitDelay;
    bullet->collisionLand_ = false;
    // Without a view the bullet is no match for ScriptCameraFollowBullet, so that step ends at
    // once if no other bullet flies in its view.
    bullet->view_.reset();
    bullet->ChangeState(Bullet::STATE_FOLLOW_READY);
    // One row per target, in the same order as targets_; the loop below fills row j for target j.
    bullet->hitStruckOffset_.assign(bullet->targets_.size(), {});
    for (size_t j = 0; j < bullet->targets_.size(); ++j) {
      const auto& target = bullet->targets_[j];
      const auto unit = target ? target->unit_.lock() : nullptr;
      // A target without a position falls back to zeros, and the scatter is added on top.
      const auto at = battle.GetEffectPosition(unit, false).value_or(std::array<int32_t, 4>{});
      auto& row = bullet->hitStruckOffset_[j];
      row = {F(at[0]), F(at[1]), F(at[2]), F(at[3])};
      int32_t w = 0, v = 0;
      // A drawn target is hit within a quarter of its body's size either way: a body 200 wide
      // gives w = 50. One that is not drawn is hit at the panel, with the point first moved by a
      // quarter of the panel's height.
      if (battle.CheckRenderUnit(unit)) {
        if (const auto body = battle.GetRenderFighter(unit)) {
          const auto rect = body->GetRenderRect();
          w = rect[2] / 4;
          v = rect[3] / 4;
        }
      } else if (panel) {
        v = panel->GetHeight() / 4;
        row[2] -= F(v);
        w = panel->GetWidth() / 3;
      }
      // A spread of zero, as when there is neither body nor panel, leaves the point exact and
      // never asks Random for an empty range.
      if (w > 0) row[0] += F(Util::Random(2 * w) - w);
      if (v > 0) row[2] += F(Util::Random(2 * v) - v);
    }
  }
}

// Shared by the three firing commands, which differ in what they hand over. It returns true when
// the command is finished, and a missing fighter counts as finished so that the scene goes on.
bool RunFiring(BattleForm& battle, ScriptObject& s, const std::shared_ptr<SkillData>& skill,
               const std::shared_ptr<Parts>& parts, const sys::Array<int32_t>& cact) {
  const auto& f = s.unit_ ? s.unit_->fighter_ : nullptr;
  if (!f) return true;
  // The script is built and the bubble drawn once, on the first frame; later frames only play what
  // was built.
  if (s.frame_ == 0) {
    f->MakeShotScript(battle.actTarget_, skill, parts, cact);
    ChooseShotFukidashi(battle, s.unit_, skill, parts, cact);
  }
  // The short form must come after the script is made, since it fires from that script. It ends
  // the command in the same frame.
  if (s.Value(3) == 1) {
    FireAtOnce(battle, *f, skill, parts);
    return true;
  }
  return f->ExecuteShotScript(skill, parts, cact, s.frame_);
}

// A dive below the flight line, or the pull-up back onto it.
bool RunTurn(ScriptObject& s, bool dive) {
  Fighter* f = s.unit_ ? s.unit_->fighter_.get() : nullptr;
  if (f) {
    // The turn is eased in two halves that meet at the middle angle. From 0 to a goal of 25 over
    // 10 frames, frames 0 to 4 lead to 12.5 and the rest lead on to 25.
    const int32_t half = s.length_ / 2;
    const int32_t base = f->GetBaseRotate();
    // The sign follows the facing, so the nose drops on either side: a base of 0 gives 25 facing
    // right and -25 otherwise.
    const int32_t goal = !dive ? base : (f->dir_ == Fighter::DIR_RIGHT ? base + kDiveAngle : base - kDiveAngle);
    const float mid = s.beginRotate_ + (F(goal) - s.beginRotate_) / 2;
    f->rotate_ = s.frame_ < half ? Ease(s.beginRotate_, mid, half, s.frame_, -80)
                                 : Ease(mid, F(goal), half, s.frame_ - half, 80);
    // The factor climbs from 0.7 to 1.0 over ten frames and is applied to the current speed, not
    // to a saved one.
    if (!dive) f->speed_ *= Ease(0.7f, 1.0f, 10, s.frame_, 0);
  }
  return s.TimeUp();
}

}  // namespace

bool BattleForm::ScriptUseParts(ScriptObject& s) { return RunFiring(*this, s, nullptr, s.objects_.parts, {}); }

bool BattleForm::ScriptUseSkill(ScriptObject& s) {
  const auto& f = s.unit_ ? s.unit_->fighter_ : nullptr;
  const auto cact = f ? ActionRow(*f, s.objects_.cactNo) : sys::Array<int32_t>();
  return RunFiring(*this, s, s.objects_.skill, s.objects_.parts, cact);
}

// The creature's action row alone drives the shot; neither skill nor parts is passed on.
bool BattleForm::ScriptUseCreatureAction(ScriptObject& s) {
  const auto& f = s.unit_ ? s.unit_->fighter_ : nullptr;
  const auto cact = f ? ActionRow(*f, s.objects_.cactNo) : sys::Array<int32_t>();
  return RunFiring(*this, s, nullptr, nullptr, cact);
}

bool BattleForm::ScriptCameraFollowBullet(ScriptObject& s) {
  const auto& view = s.objects_.view;
  std::shared_ptr<Bullet> bullet;
  // The search does not stop at the first match, so the last bullet in the list with this view is
  // the one followed.
  for (const auto& b : AppData::GetInstance().bullets_) {
    if (b && view && b->view_ == view) bullet = b;
  }
  // Nothing of its view is flying: there is nothing to ride with.
  if (!bullet) return true;
  if (bullet->data_ && bullet->data_->Check(BulletData::FLAG_LASER)) return s.frame_ >= kLaserHold;
  const int32_t t = bullet->GetTraject();
  const bool air = InTheAir(bullet->from_.get());
  // A length of -1 means not yet chosen. It is set once from the trajectory, with the straight
  // shot's value for numbers outside the table, and halved if the shooter is not in the sky: 15
  // becomes 7.
  if (s.length_ == -1) {
    s.length_ = t >= 1 && t < static_cast<int32_t>(kFollowLength.size()) ? kFollowLength[static_cast<size_t>(t)]
                                                                          : kFollowLength[0];
    if (!air) s.length_ /= 2;
  }
  // For falling shots the camera is left where it is, and the step just runs out its length.
  if (t != BulletData::TRAJECT_FALL && t != BulletData::TRAJECT_VERTICAL_FALL) {
    // This divides the sideways gap between bullet and camera, so the camera closes all of it at 1
    // but only an eighth at 8. A missile starts at 2 and is followed ever more loosely.
    const float e = t == BulletData::TRAJECT_MISSILE ? Ease(2, 20, s.length_, s.frame_, -80)
                                                     : Ease(1, 8, s.length_, s.frame_, -40);
    const auto& adv = bullet->advanceVector_;
    const float least = F(view->GetAltitudeMin());
    // A zero in value 0 means the ride has not begun: the camera waits until the bullet draws
    // level.
    if (s.Value(0) == 0) {
      auto p = view->GetNextCameraPosition();
      p[Viewport::CAM_H] = std::max(p[Viewport::CAM_H], least);
      // This measures how far the bullet is ahead of the camera along its flight. Flying along +x,
      // a bullet at 300 with the camera at 320 gives -20 and waits; at 330 it gives 10 and the
      // ride begins.
      const float reach = adv[0] * (bullet->x_ - p[Viewport::CAM_X]) + adv[2] * (bullet->baseH_ - p[Viewport::CAM_H]);
      if (reach >= 0) {
        s.values_.resize(std::max<size_t>(s.values_.size(), 1));
        // The bullet's top speed, cut to a whole number, is both the mark that the ride has begun
        // and the speed it begins with.
        s.values_[0] = static_cast<int32_t>(bullet->speedMax_);
        if (view->camera_[Viewport::CAM_H] < least) view->camera_[Viewport::CAM_H] = least;
      }
    }
    // Read again rather than joined with an else, so that the ride starts in the very frame the
    // bullet draws level.
    if (const int32_t v = s.Value(0); v != 0) {
      // The camera slows towards 10 but is never sped up to it: a speed of 30 eases down to 10,
      // while 8 stays 8.
      float a = Ease(F(v), F(std::min(10, v)), s.length_, s.frame_, -40);
      if (t == BulletData::TRAJECT_HIGH) {
        a /= 2.5f;
      } else if (!air) {
        a /= 2;
      }
      view->AddCamera(a * adv[0], (bullet->y_ - view->GetCamera()[Viewport::CAM_Y]) / e, a * adv[2]);
    }
  }
  // A length of 0 sets no time limit; the step then ends when no bullet of the view is left.
  return s.length_ != 0 && s.frame_ >= s.length_;
}

bool BattleForm::ScriptDive(ScriptObject& s) { return RunTurn(s, true); }

bool BattleForm::ScriptSurge(ScriptObject& s) { return RunTurn(s, false); }

}  // namespace game
