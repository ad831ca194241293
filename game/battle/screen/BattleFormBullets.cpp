// The bullet pass of the two attack states: every step each live bullet
// moves, and at its hit frame it shows the targets' evasion or surprise,
// explodes and strikes the targets it hits: damage after barriers, the log
// and records, the speech bubble, the number, the shake, the bad enchants
// and the shoot-down. Lost bullets leave the list at the end of the pass.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The effects of a nullified hit, of a surprise, of an absorbing barrier.
constexpr int32_t kEffectInvalid = 148;
constexpr int32_t kEffectSurprise = 346;
constexpr int32_t kEffectBarrier = 313;
// The short form lines a bullet up this far before its target.
constexpr float kApproach = 70.0f;
// Creatures and a weapon category whose resistance is not capped.
constexpr int32_t kUncappedCreatureA = 231;
constexpr int32_t kUncappedCreatureB = 258;
constexpr int32_t kUncappedCategory = 20;
// The bad enchant that keeps a struck unit quiet.
constexpr int32_t kQuietEnchant = 8;
// The event of the first light hit.
constexpr int32_t kEventLightHit = 480;
// Action timings of being struck and of its end.
constexpr int32_t kTimingStruck = 3;
constexpr int32_t kTimingStruckEnd = 2;

// Gives null for a null fighter and for one whose unit is gone, so callers have to expect a
// fighter without a unit.
std::shared_ptr<FieldUnit> UnitOf(const std::shared_ptr<Fighter>& fighter) {
  return fighter ? fighter->unit_.lock() : nullptr;
}

// Accepts a null unit and then records nothing, which spares the callers a test for shooters or
// targets without one.
void Count(const std::shared_ptr<FieldUnit>& unit, int32_t record, int32_t add = 1) {
  if (unit) unit->records_[static_cast<size_t>(record)] += add;
}

// The enchant's skill acts by command; with items, an item enchant's item
// counts too.
bool EnchantHolds(const FighterEnchant& enchant, int32_t command, bool items) {
  // A skill id of -1 marks an enchant that comes from an item. Unless the caller asks for items,
  // it does not hold the command.
  if (enchant.skillId_ == -1) {
    const auto item = items ? enchant.GetItem() : nullptr;
    return item && SkillData::CheckContainsPotence(item->lunchPotence_, command);
  }
  const auto skill = enchant.GetSkill();
  return skill && SkillData::CheckContainsPotence(skill->enchantPotence_, command);
}

// The hit work of one pass on behalf of the battle.
class Strike {
 public:
  explicit Strike(BattleForm& form) : form_(form) {}
  // The short form lines a hidden bullet up for the last stretch.
  void approach(Bullet& bullet);
  void hit(Bullet& bullet);
  void explode(Bullet& bullet);

 private:
  // The body a struck fighter is drawn with: its unit's, else itself.
  std::shared_ptr<Fighter> drawnBody(const std::shared_ptr<Fighter>& fighter) const;
  // The once-per-attack show of a nullified hit and of a surprise.
  void showInvalid(const std::shared_ptr<Fighter>& fighter);
  void showSurprise(const std::shared_ptr<Fighter>& fighter);
  // The short form's miss of the fighter at impact point row, counted for
  // both sides.
  void showMiss(Bullet& bullet, const std::shared_ptr<Fighter>& fighter, size_t row);
  // Target i of the bullet takes its hit.
  void strike(Bullet& bullet, size_t i);
  // The damage left once the fighter's best barrier took its share.
  int32_t absorbByBarrier(const std::shared_ptr<Fighter>& fighter, int32_t dmg, int32_t x, int32_t y, int32_t h);
  // The struck unit's speech bubble, drawn by weight.
  void bubble(const std::shared_ptr<Fighter>& fighter, int32_t dmg, int32_t resist, int32_t defense);
  // A hit left the fighter without durability: it crashes, is shot down,
  // logged, and the damage total, a wait of 20 and the kill are announced.
  void shootDown(const std::shared_ptr<Fighter>& fighter, const std::shared_ptr<FieldUnit>& from,
                 const std::shared_ptr<FieldUnit>& unit);

  // Borrowed, not owned: passBullets() creates a Strike for the length of one pass.
  BattleForm& form_;
};

// Separates rules from show: damage, enchants and tallies go to the struck fighter, while
// silhouettes, shakes and effects go to the body returned here.
std::shared_ptr<Fighter> Strike::drawnBody(const std::shared_ptr<Fighter>& fighter) const {
  const auto unit = UnitOf(fighter);
  if (!unit) return fighter;
  const auto body = form_.GetRenderFighter(unit);
  return body ? body : fighter;
}

// Counts down a hidden bullet and places it when its last stretch begins. At speed 20 the 70 units
// take 3.5 steps: the shot sounds from hitFrame_ 5 on, and the bullet is placed at hitFrame_ 3,
// the first whole count below 3.5.
void Strike::approach(Bullet& bullet) {
  bullet.hitFrame_ -= 1;
  const float steps = kApproach / bullet.speed_;
  const float soundAt = std::max(std::trunc(steps) + 2, 0.0f);
  if (!bullet.isPlayedShotSe_ && static_cast<float>(bullet.hitFrame_) <= soundAt) {
    if (bullet.data_ && bullet.data_->shotSe_ != -1) AppData::GetInstance().PlaySe(bullet.data_->shotSe_);
    // Set even when the bullet has no shot sound, so the question is settled once.
    bullet.isPlayedShotSe_ = true;
  }
  if (!(steps > static_cast<float>(bullet.hitFrame_))) return;
  // Back along its flight by the steps still to go: it reaches this point
  // exactly at its hit frame.
  const auto move = bullet.GetMoveVector();
  const auto n = static_cast<float>(bullet.hitFrame_);
  // Set back by 3 moves in the example above. This pass's Move() is already over, so the next
  // three passes each move the bullet once, and the third finds hitFrame_ at 0.
  bullet.x_ -= move[0] * n;
  bullet.y_ -= move[1] * n;
  bullet.h_ -= move[2] * n;
  bullet.baseH_ -= move[2] * n;
  bullet.ChangeState(Bullet::STATE_FOLLOW);
}

// Shows a nullified attack and spends one use of the enchant behind it. hit() calls it once per
// fighter and attack, guarded by defenseEffectFrame_.
void Strike::showInvalid(const std::shared_ptr<Fighter>& fighter) {
  AppData& app = AppData::GetInstance();
  const auto unit = UnitOf(fighter);
  // Walks over a copy, since DelEnchant() may change the fighter's own list during the loop.
  for (const auto& enchant : std::vector<std::shared_ptr<FighterEnchant>>(fighter->enchants_)) {
    if (!enchant || !EnchantHolds(*enchant, SkillData::CMDID_INVALID_DAMAGE, false)) continue;
    const int32_t value = enchant->value_;
    // One use is paid by the first matching enchant: a value of 3 becomes 2 and stays, while a
    // value of 1 becomes 0 and the enchant is removed. The name is fetched before that for the
    // message.
    enchant->value_ = value - 1;
    const sys::String name = BattleForm::MasterName(enchant->GetName());
    if (value <= 1) app.DelEnchant(*fighter, enchant->skillId_);
    CommandBox::GetInstance().AddScriptMessage(BattleForm::MessageText(u"<0>が発動!!", {name}));
    break;
  }
  fighter->SetVapour(false);
  if (unit) unit->InitFukidashi();
  const bool scene = form_.state_ == BattleForm::STATE_BATTLE;
  if (const auto p = form_.GetEffectPosition(unit, false)) {
    app.AddEffectObject(form_.GetRenderView(unit), nullptr, kEffectInvalid, (*p)[0], (*p)[1], (*p)[2], (*p)[3],
                        scene ? 0 : 4);
  }
  drawnBody(fighter)->SetSilhouette(orvel::Graphics::GetColorOfRGB(255, 255, 255), 7, sys::Array<int32_t>{255, 0});
  app.PlaySe(AppData::RESSOUND_SE01);
  // This runs once per attack and not per bullet, so the misses and evasions of all bullets aimed
  // at the fighter are counted here in one go.
  for (const auto& other : app.bullets_) {
    if (!other || !other->IsTarget(fighter)) continue;
    Count(UnitOf(other->from_), FieldUnit::RECORD_MISS);
    Count(unit, FieldUnit::RECORD_EVADE);
  }
}

// The text depends on the side of the surprised fighter, and one without a unit is treated as the
// player's. Units of neither side get the effect and sound but no text.
void Strike::showSurprise(const std::shared_ptr<Fighter>& fighter) {
  AppData& app = AppData::GetInstance();
  const auto unit = UnitOf(fighter);
  const int32_t side = unit ? unit->GetGroupType() : FieldGroup::TYPE_MY;
  const sys::String name = unit ? BattleForm::MessageName(unit, false) : fighter->GetName();
  if (side == FieldGroup::TYPE_MY) {
    CommandBox::GetInstance().AddScriptMessage(BattleForm::MessageText(u"<0>は不意をつかれた!!", {name}));
  } else if (side == FieldGroup::TYPE_ENEMY) {
    CommandBox::GetInstance().AddScriptMessage(BattleForm::MessageText(u"<0>の不意をついた!!", {name}));
  }
  if (const auto p = form_.GetEffectPosition(unit, false)) {
    app.AddEffectObject(form_.GetEffectView(unit, false), nullptr, kEffectSurprise, (*p)[0], (*p)[1], (*p)[2], (*p)[3],
                        form_.state_ == BattleForm::STATE_BATTLE ? 0 : 4);
  }
  app.PlaySe(AppData::RESSOUND_SE02);
}

void Strike::showMiss(Bullet& bullet, const std::shared_ptr<Fighter>& fighter, size_t row) {
  // A row without an impact point is neither shown nor counted.
  if (!fighter || row >= bullet.hitStruckOffset_.size()) return;
  const auto unit = UnitOf(fighter);
  const auto& at = bullet.hitStruckOffset_[row];
  AppData::GetInstance().AddEffectMiss(form_.GetRenderView(unit), drawnBody(fighter), sys::ToInt(at[0]),
                                       sys::ToInt(at[1]), sys::ToInt(at[2]), sys::ToInt(at[3]));
  Count(UnitOf(bullet.from_), FieldUnit::RECORD_MISS);
  Count(unit, FieldUnit::RECORD_EVADE);
}

// Runs once per bullet, at its hit frame. It shows pending defences first, then either sends the
// bullet into its explosion or, in the short form, shows the main target's miss.
void Strike::hit(Bullet& bullet) {
  AppData& app = AppData::GetInstance();
  const bool fast = form_.state_ == BattleForm::STATE_BATTLE_FAST;
  bool hitNormal = false;
  for (size_t i = 0; i < bullet.targets_.size(); ++i) {
    const auto& f = bullet.targets_[i];
    // One struck target in the normal state is enough to make the bullet explode for all of them.
    if (f && i < bullet.hit_.size() && bullet.hit_[i] && f->state_ == Fighter::STATE_NORMAL) hitNormal = true;
  }
  for (const auto& f : bullet.targets_) {
    // A value of -1 means the defence has not been shown in this attack. It is set to 0 before the
    // show, so the next bullets aimed at the same fighter pass over it.
    if (!f || f->defenseEffectFrame_ != -1) continue;
    if (f->defenseMode_ == Fighter::DEFENSEMODE_INVALID) {
      f->defenseEffectFrame_ = 0;
      showInvalid(f);
    } else if (f->defenseMode_ == Fighter::DEFENSEMODE_SURPRISE) {
      f->defenseEffectFrame_ = 0;
      showSurprise(f);
    }
  }
  const auto& main = bullet.target_;
  // The bullet flies on past a target that nullifies it.
  if (main && main->defenseMode_ == Fighter::DEFENSEMODE_INVALID) return;
  if (hitNormal) {
    std::array<int32_t, 4> p{};
    if (!fast) {
      const int32_t y = sys::ToInt(bullet.hitPoint_[1]);
      // In the close-up scene the explosion stands at the bullet's hit point, with 200 of depth
      // per unit of y: depth 1000 at y 3 gives 1600. The short form takes the first impact point,
      // or zeros when there is none.
      p = {sys::ToInt(bullet.hitPoint_[0]), y, sys::ToInt(bullet.hitPoint_[2]), bullet.depth_ + 200 * y};
    } else if (!bullet.hitStruckOffset_.empty()) {
      const auto& at = bullet.hitStruckOffset_.front();
      p = {sys::ToInt(at[0]), sys::ToInt(at[1]), sys::ToInt(at[2]), sys::ToInt(at[3])};
    }
    const auto& data = bullet.data_;
    if (data && data->hitExplodeSe_ != -1) app.PlaySe(data->hitExplodeSe_);
    if (data && !data->hitExplodeEffect_.IsNull() && data->hitExplodeEffect_.Length() > 0) {
      app.AddEffectObject(bullet.view_, main, data->hitExplodeEffect_, static_cast<float>(p[0]),
                          static_cast<float>(p[1]), static_cast<float>(p[2]), p[3], 4,
                          sys::Array<float>{bullet.rotate_, static_cast<float>(data->baseAngle_)});
    }
    // passBullets() tests for this state right after hit() returns, so explode() begins in the
    // same pass.
    bullet.ChangeState(Bullet::STATE_EXPLODE);
    return;
  }
  // The short form's miss shows at the first impact point.
  if (fast && main && main->state_ == Fighter::STATE_NORMAL) showMiss(bullet, main, 0);
}

// Lets the bullet's delay pass, one frame per call, then strikes its targets. The delay is
// compared for equality, so frame_ must not start beyond it.
void Strike::explode(Bullet& bullet) {
  const int32_t delay = bullet.data_ ? bullet.data_->hitStruckDelay_ : 0;
  if (bullet.frame_ != delay) {
    bullet.frame_ += 1;
    return;
  }
  const bool pierce = bullet.data_ && bullet.data_->hitStruckPierce_;
  // A piercing bullet flies on. It does not strike again, because hitFrame_ has gone below 0 by
  // now and hit() runs at exactly 0.
  bullet.ChangeState(pierce ? Bullet::STATE_FOLLOW : Bullet::STATE_LOST);
  const bool fast = form_.state_ == BattleForm::STATE_BATTLE_FAST;
  for (size_t i = 0; i < bullet.targets_.size(); ++i) {
    const auto f = bullet.targets_[i];
    // A target that an earlier bullet already took from the front is passed over.
    if (!f || !f->IsExistFront()) continue;
    const bool hit = i < bullet.hit_.size() && bullet.hit_[i];
    // A target that nullifies the attack gets neither damage nor a miss here, since showInvalid()
    // has already counted for it.
    if (hit && f->defenseMode_ != Fighter::DEFENSEMODE_INVALID) {
      strike(bullet, i);
    } else if (!hit && fast) {
      showMiss(bullet, f, i);
    }
  }
}

// Carries one hit through from the impact effects to a possible crash. Index i must name a target
// that is not null. Several steps depend on their order: the tally before barrier and bubble, the
// log before the bubble, the bubble before the AP loss.
void Strike::strike(Bullet& bullet, size_t i) {
  AppData& app = AppData::GetInstance();
  const bool scene = form_.state_ == BattleForm::STATE_BATTLE;
  const auto fighter = bullet.targets_[i];
  Fighter& f = *fighter;
  const auto unit = UnitOf(fighter);
  const auto body = drawnBody(fighter);
  const auto& shooter = bullet.from_;
  const auto shooterUnit = UnitOf(shooter);
  const auto& data = bullet.data_;
  const auto view = form_.GetRenderView(unit);

  const auto hitInfo = bullet.GetHitInfo(fighter);
  const int32_t se = data && data->hitStruckSe_ != -1 ? data->hitStruckSe_ : hitInfo[0][2];
  // A fighter without an airplane, or an attribute outside the table, counts as 100. The value
  // serves the choice of speech bubble and does not change the damage.
  int32_t defense = 100;
  if (f.airplane_ && bullet.attribute_ >= 0 &&
      bullet.attribute_ < static_cast<int32_t>(AttributeData::AIRPLANE_DEFENSE_SPECK.size())) {
    defense = f.airplane_->GetSpeck(AttributeData::AIRPLANE_DEFENSE_SPECK[static_cast<size_t>(bullet.attribute_)]);
  }
  std::array<float, 4> at{};
  if (i < bullet.hitStruckOffset_.size()) at = bullet.hitStruckOffset_[i];
  int32_t x, y, h, depth;
  if (scene) {
    // In the close-up scene the impact point is an offset from the body; in the short form it is
    // already a position, with its own depth.
    x = sys::ToInt(body->x_ + at[0]);
    y = sys::ToInt(body->y_ + at[1]);
    h = sys::ToInt(body->h_ + at[2]);
    depth = body->GetDepth();
  } else {
    x = sys::ToInt(at[0]);
    y = sys::ToInt(at[1]);
    h = sys::ToInt(at[2]);
    depth = sys::ToInt(at[3]);
  }
  // Held only while this strike runs: the skill's effect on the target may use it as its place,
  // and it is emptied again at the end.
  body->enchantPotenceImpactPoint_ = sys::Array<int32_t>{x, y, h};
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fh = static_cast<float>(h);
  const float baseAngle = data ? static_cast<float>(data->baseAngle_) : 0.0f;
  if (data && !data->hitStruckEffect_.IsNull() && data->hitStruckEffect_.Length() > 0) {
    app.AddEffectObject(view, body, data->hitStruckEffect_, fx, fy, fh, depth + 200, 0,
                        sys::Array<float>{bullet.rotate_, baseAngle});
  } else {
    // Used when the bullet has no struck effect of its own. The rows are layered by depth, the
    // first at +200, the next at +190, then +180, and rows with -1 are left out.
    for (size_t k = 0; k < hitInfo.size(); ++k) {
      const auto& row = hitInfo[k];
      if (row[0] == -1) continue;
      const auto effect =
          app.AddEffectObject(view, body, row[0], fx, fy, fh, depth + 200 - 10 * static_cast<int32_t>(k), 0,
                              sys::Array<float>{bullet.rotate_, baseAngle}, 100, row[1]);
      if (effect) effect->wait_ = row[1];
    }
  }
  const int32_t armsCategory = bullet.GetArmsCategory();
  f.SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, -1, shooter, armsCategory, kTimingStruck);

  const int32_t nominal = i < bullet.damage_.size() ? bullet.damage_[i] : 0;
  const bool critical = i < bullet.critical_.size() && bullet.critical_[i];
  const int32_t technique = i < bullet.attackTechnique_.size() ? bullet.attackTechnique_[i] : 0;
  int32_t dmg = f.GetAttackDamage(shooter.get(), nominal, bullet.attribute_, technique, bullet.armsBonus_, critical);
  // Resistance compares the damage with half of the nominal value: nominal 200 and damage 30 give
  // 100 - 30 = 70, and damage of 100 or more gives 0. A nominal below 2 has no usable half and
  // counts as 100.
  int32_t resist = nominal >= 2 ? std::clamp(100 - sys::Div(dmg * 100, nominal / 2), 0, 100) : 100;
  const int32_t creatureId = f.creature_ ? f.creature_->id_ : -1;
  const bool uncapped = creatureId == kUncappedCreatureA || creatureId == kUncappedCreatureB ||
                        (bullet.parts_ && bullet.parts_->GetCategoryId() == kUncappedCategory);
  // The cap still lets a bubble for a light hit through, which asks for more than 89. Resistance
  // steers sound and bubble; the damage is already worked out.
  if (!uncapped) resist = std::min(resist, f.airplane_ ? 95 : 90);
  if ((resist >= 90 || se != -1) && hitInfo[0][2] != -1) app.PlaySe(hitInfo[0][2]);
  if (dmg > 0) {
    const int32_t influence = !bullet.influence_.IsNull() && static_cast<int32_t>(i) < bullet.influence_.Length()
                                  ? bullet.influence_[static_cast<int32_t>(i)]
                                  : 100;
    // The bullet's influence on this target is a percentage, and a hit that did damage keeps at
    // least 1: 3 at 20 percent comes to 0 and is raised to 1. Damage of 0 stays 0.
    dmg = std::max(dmg * influence / 100, 1);
  }
  // Raised before the barrier and the bubble, since both test for a count of 1 to recognise the
  // first hit of the attack.
  f.hitCount_ += 1;
  dmg = absorbByBarrier(fighter, dmg, x, y, h);

  // Logged after the barrier, so ScriptPassiveMessage() adds up what got through. A fully absorbed
  // hit is logged with 0 and still counts as a hit and a defence.
  form_.AddPassiveUnitLog(unit, BattleForm::PUNITLOGTYPE_DAMAGE, dmg, critical,
                          f.GetAttributeDamageRatio(bullet.attribute_));
  Count(shooterUnit, FieldUnit::RECORD_HIT);
  if (critical) Count(shooterUnit, FieldUnit::RECORD_CRITICAL);
  Count(shooterUnit, FieldUnit::RECORD_DAMAGE, dmg);
  Count(unit, FieldUnit::RECORD_DEFENSE);

  if (dmg > 0) {
    if (unit && f.GetBadEnchant() != kQuietEnchant && f.defenseMode_ != Fighter::DEFENSEMODE_SURPRISE) {
      // Must come before the AP is lowered: bubble() works out the state before and after the hit
      // from the current AP and dmg.
      bubble(fighter, dmg, resist, defense);
    }
    body->SetSilhouette(bullet.GetAttributeColor());
    f.SubStatus(Fighter::STATUS_AP, dmg, false);
    app.AddEffectDamage(view, body, dmg, critical, x, y, h + 10, depth + 20000,
                        static_cast<float>(Util::Random(10) - 5), 0.0f, 10.0f);
    if (unit) unit->accumulatedDamage_ += dmg;
    const int32_t shake = bullet.GetShakeScale();
    if (scene) {
      // The close-up scene shakes the whole view. The short form shakes the body by at most 1 and
      // gives the full strength to the panel.
      if (shake > 0 && view) view->SetShake(shake);
    } else {
      body->Shake(std::min(shake, 1));
      if (const auto panel = unit ? unit->GetStatusBox() : nullptr) panel->Shock(shake);
    }
    // Only hits that did damage enter the average that ScriptAfterEnchant() takes, so the number
    // and the sums below must grow together.
    f.badEnchantRatioNum_ += 1;
    for (size_t k = 0; k < f.badEnchantRatio_.size(); ++k) {
      const int32_t base = static_cast<int32_t>(k) < bullet.badEnchantRatio_.Length()
                               ? bullet.badEnchantRatio_[static_cast<int32_t>(k)]
                               : 0;
      f.badEnchantRatio_[k] += f.GetEnchantRatio(static_cast<int32_t>(k), 0, base, shooter.get());
    }
  }
  if (form_.battleTarget_ && form_.battleTarget_->skill_) {
    const auto& skill = form_.battleTarget_->skill_;
    if (skill->seTarget_ != -1) app.PlaySe(skill->seTarget_);
    if (skill->effectTarget_ != -1) {
      if (auto p = form_.GetEffectPosition(unit, false)) {
        const auto& impact = body->enchantPotenceImpactPoint_;
        if (skill->Check(SkillData::FLAG_IMPACT_POINT) && !impact.IsNull() && impact.Length() >= 3) {
          // The impact point replaces the place while the unit's own depth stays.
          p = std::array<int32_t, 4>{impact[0], impact[1], impact[2], (*p)[3]};
        }
        const auto effect = app.AddEffectObject(view, body, skill->effectTarget_, (*p)[0], (*p)[1], (*p)[2], (*p)[3]);
        if (effect) effect->arg_ = skill->name_;
      }
    }
  }
  body->Shock(bullet.shockVector_[0], bullet.shockVector_[1], bullet.shockVector_[2]);
  f.SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, f.GetUseAuraLevel(2), shooter, armsCategory,
                  kTimingStruckEnd);
  body->enchantPotenceImpactPoint_ = sys::Array<int32_t>();
  // Checked last, so that the log and the accumulated damage already hold this hit when the crash
  // is announced.
  if (f.GetDurability() < 1) shootDown(fighter, shooterUnit, unit);
}

// Returns the damage that is left. One barrier takes part per hit, so what exceeds its value goes
// through even if the fighter holds another.
int32_t Strike::absorbByBarrier(const std::shared_ptr<Fighter>& fighter, int32_t dmg, int32_t x, int32_t y, int32_t h) {
  Fighter& f = *fighter;
  if (f.PotentNumber(SkillData::CMDID_BARRIER) <= 0) return dmg;
  std::shared_ptr<FighterEnchant> barrier;
  int32_t best = 0;
  for (size_t k = f.enchants_.size(); k-- > 0;) {
    const auto& enchant = f.enchants_[k];
    if (!enchant || !EnchantHolds(*enchant, SkillData::CMDID_BARRIER, true)) continue;
    // Damage let through counts against a barrier, and one that runs out by turns gets a point
    // more. For 50 damage, a timed one of 30 scores 1 - 20 = -19, a lasting one of 80 scores 0 and
    // a timed one of 60 scores 1 and wins.
    const int32_t score = (enchant->turn_ != -1 ? 1 : 0) - std::max(dmg - enchant->value_, 0);
    // The first candidate is taken whatever its score, because scores can lie below the starting
    // 0. On a tie the one later in the list stays, as the walk goes backwards.
    if (!barrier || score > best) {
      barrier = enchant;
      best = score;
    }
  }
  if (!barrier) return dmg;
  AppData& app = AppData::GetInstance();
  const auto unit = UnitOf(fighter);
  // A barrier of 30 against 50 damage absorbs 30, is used up and lets 20 through.
  const int32_t absorbed = std::min(barrier->value_, dmg);
  barrier->value_ -= absorbed;
  const bool item = barrier->skillId_ == -1;
  const sys::String name = BattleForm::MasterName(barrier->GetName());
  CommandBox& box = CommandBox::GetInstance();
  if (barrier->value_ <= 0) {
    app.DelEnchant(f, barrier);
    // The end of a barrier is told whenever it happens, its working only on the first hit of the
    // attack, so a volley does not repeat the text.
    box.AddScriptMessage(BattleForm::MessageText(item ? u"<0>の効果が消えた!!" : u"<0>が消えた!!", {name}));
  } else if (f.hitCount_ == 1) {
    box.AddScriptMessage(BattleForm::MessageText(item ? u"<0>の効果発生!!" : u"<0>が発動!!", {name}));
  }
  const auto p = form_.GetEffectPosition(unit, false);
  app.AddEffectObject(form_.GetRenderView(unit), fighter, kEffectBarrier, x, y, h, p ? (*p)[3] : 0, 4);
  return dmg - absorbed;
}

// Collects weights for the possible bubbles, decides whether one shows at all, then draws one. The
// fighter must have a unit and its AP must not be lowered yet.
void Strike::bubble(const std::shared_ptr<Fighter>& fighter, int32_t dmg, int32_t resist, int32_t defense) {
  Fighter& f = *fighter;
  const auto unit = UnitOf(fighter);
  sys::Array<int32_t> w(AppData::FUKIDASHI_END);
  if (f.hitCount_ == 1) {
    // The light hit's weight outranks the others so far that the halving below removes them. It is
    // given to enemies alone, and just on the first hit.
    if (resist > 89 && unit->GetGroupType() == FieldGroup::TYPE_ENEMY) w[AppData::FUKIDASHI_KARUI] = 1000;
    // A defence of 125 or more, 75 to 124, or less picks one of three reactions to a first hit.
    if (defense > 124) {
      w[AppData::FUKIDASHI_ITE] = 100;
    } else if (defense > 74) {
      w[AppData::FUKIDASHI_ITETE] = 100;
    } else {
      w[AppData::FUKIDASHI_GYAA] = 100;
    }
  }
  const int32_t ap = f.status_[Fighter::STATUS_AP];
  const int32_t limit = f.GetStatusLimit(Fighter::STATUS_AP)[1];
  // AP as a percentage of its limit: 40 of 100 with 15 damage gives 40 before and 25 after.
  const int32_t before = sys::Div(ap * 100, limit);
  const int32_t after = sys::Div((ap - dmg) * 100, limit);
  if (f.airplane_) {
    if (before > 0 && after <= 0) w[AppData::FUKIDASHI_MAZUI] = 300;
  } else if (before <= 29 && after <= 30) {
    w[AppData::FUKIDASHI_YABAI] = 300;
  }
  int32_t top = 0;
  for (const int32_t v : w) top = std::max(top, v);
  // The heaviest weight sets the chance of a bubble, easing from 60 towards 100 as it rises from
  // 100 to 200.
  if (Util::Random(100) >= orvel::Graph::Easing(60, 100, 100, top - 100, 0)) return;
  for (auto& v : w) {
    // Weights below half of the heaviest are dropped: next to 300 a 100 falls under 150 and goes,
    // so the more pressing reaction is not drowned out.
    if (v < top / 2) v = 0;
  }
  // Without any weight the draw gives -1: no bubble.
  const int32_t id = Util::RandomChoice(w);
  unit->SetFukidashi(id);
  // What follows belongs to the light hit alone: a remark on the lack of power and an event.
  if (id != AppData::FUKIDASHI_KARUI) return;
  AppData& app = AppData::GetInstance();
  if (const auto* log = form_.GetPassiveUnitLog(unit)) {
    // Looks for a damage record already shown as a message with an effectiveness above 110. The
    // remark answers that message, so without it nothing is added.
    const bool weakShown = std::any_of(log->begin(), log->end(), [](const BattleForm::PassiveUnitLogRecord& r) {
      return r[BattleForm::PUNITLOG_TYPE] == BattleForm::PUNITLOGTYPE_DAMAGE && r[BattleForm::PUNITLOG_SHOWMSG] == 1 &&
             r[BattleForm::PUNITLOG_EFFECTIVE] > 110;
    });
    if (weakShown) {
      CommandBox::GetInstance().AddScriptMessage(
          BattleForm::MessageText(u"<co=255,0,0>しかし、威力が足りなかった…</co>", {}));
    }
  }
  if (!app.CheckAlreadyEvent(kEventLightHit)) app.ExecEvent(kEventLightHit, f.GetName());
}

// The body crashes in any case, but without a unit there is nothing to log or announce.
void Strike::shootDown(const std::shared_ptr<Fighter>& fighter, const std::shared_ptr<FieldUnit>& from,
                       const std::shared_ptr<FieldUnit>& unit) {
  fighter->CrashMode(form_.state_ == BattleForm::STATE_BATTLE);
  if (!unit) return;
  form_.ShootDown(from, unit);
  // The crash is logged under its own type, which ScriptPassiveMessage() counts neither as damage
  // nor as evasion.
  form_.AddPassiveUnitLog(unit, BattleForm::PUNITLOGTYPE_CRASH, 0, false, 100);
  CommandBox& box = CommandBox::GetInstance();
  // Announces the unit's total damage, not that of the last hit.
  box.AddScriptMessage(BattleForm::MessageText(
      u"<0>に<co=255,0,0><1></co>のダメージ",
      {BattleForm::MessageName(unit, false), orvel::JString::ValueOf(form_.GetTotalDamage(unit))}));
  box.AddScriptMessageWait(20);
  const bool enemy = unit->type_ == FieldUnit::TYPE_ENEMY;
  box.AddScriptMessage(
      BattleForm::MessageText(enemy ? u"<0>を撃破!!" : u"<co=0,112,192><0></co>は<co=255,0,0>墜落</co>した…",
                              {BattleForm::MessageName(unit, true)}));
}

}  // namespace

// One step for all bullets. Update and movement come first, then lining up, hit and explosion, so
// a bullet can go through several of these states in a single pass.
void BattleForm::passBullets() {
  AppData& app = AppData::GetInstance();
  const bool fast = state_ == STATE_BATTLE_FAST;
  Strike strike(*this);
  // By index: bullets fired during the pass are reached in the same pass.
  for (size_t b = 0; b < app.bullets_.size(); ++b) {
    // Holds its own reference, because bullets fired during the pass may make the list move its
    // entries.
    const std::shared_ptr<Bullet> bullet = app.bullets_[b];
    if (!bullet) continue;
    bullet->Update();
    bullet->Move();
    // approach() may switch the bullet to following, and the next test then handles it in the same
    // pass.
    if (fast && bullet->state_ == Bullet::STATE_FOLLOW_READY) strike.approach(*bullet);
    if (bullet->state_ == Bullet::STATE_FOLLOW) {
      // The old value is tested, so the hit falls exactly once, at 0, and hitFrame_ stands at -1
      // afterwards.
      const int32_t left = bullet->hitFrame_;
      bullet->hitFrame_ = left - 1;
      if (left == 0) {
        strike.hit(*bullet);
      } else if (fast && static_cast<float>(bullet->hitFrame_) < -kApproach / bullet->speed_ - 1) {
        // In the short form a bullet that flew past its target is dropped after the same stretch
        // behind it: at speed 20 the limit is -3.5 - 1 = -4.5, reached at hitFrame_ -5.
        bullet->ChangeState(Bullet::STATE_LOST);
      }
    }
    if (bullet->state_ == Bullet::STATE_EXPLODE) strike.explode(*bullet);
  }
  auto& bullets = app.bullets_;
  // Lost bullets are removed after the main loop, which would otherwise skip the entry behind each
  // one. Going backwards keeps the indices still to visit unchanged.
  for (size_t b = bullets.size(); b-- > 0;) {
    if (!bullets[b] || bullets[b]->state_ == Bullet::STATE_LOST)
      bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(b));
  }
}

void BattleForm::moveFreeCameras() {
  for (const auto& view : AppData::GetInstance().viewportList_) {
    // A camera that follows something is left alone, as are hidden views; the others drift by
    // their own speed on each call.
    if (view && view->visible_ && !view->isCameraFollow_) {
      view->AddCamera(view->cameraSpeed_[0], view->cameraSpeed_[1], view->cameraSpeed_[2]);
    }
  }
}

}  // namespace game
