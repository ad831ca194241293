// A shoot-down: the shooter's credit and, for an enemy, the experience
// shared out, the drops (a creature's silver tool or drop list, an
// aircraft's mounted part and its points), the casket and the call-up of
// the next reserve. Drops and experience collect in the enemy group and go
// to the result screen with the battle's outcome.

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/StageData.h"
#include "game/data/WappenData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The potences that raise the experience and the drop ratios.
constexpr int32_t kPotenceExp = 38;
constexpr int32_t kPotenceDrop = 40;
// The effect shown with a casket.
constexpr int32_t kEffectCasketShine = 85;

// Percent more drops for the stage's bells used.
int32_t BellBonus(int32_t used) {
  // The bonus runs 20, 30, 35 and then 5 more per bell, reaching 100 at 16 bells. Zero or a
  // negative count gives nothing.
  if (used < 1) return 0;
  if (used == 1) return 20;
  if (used == 2) return 30;
  const int32_t b = 5 * used + 20;
  if (b <= 100) return b;
  // Past 100 a bell is worth half as much: 17 bells give (85 - 80) / 2 + 100 = 102 and 56 give
  // exactly 200. From 57 on the result stays at 200, so the curve meets its cap without a jump.
  return 5 * used > 281 ? 200 : (5 * used - 80) / 2 + 100;
}

// The pack's item or part is rare.
bool IsRarePack(const DataPack& pack) {
  // Item data, when there is any, decides alone; part data is read just for a pack without it. A
  // pack with neither counts as common.
  if (const auto data = pack.GetItemData(true)) return data->rare_ > 0;
  if (const auto data = pack.GetPartsData(true)) return data->rare_ > 0;
  return false;
}

// The enemy group of the battle, or none.
std::shared_ptr<FieldGroup> EnemyGroup(const BattleForm& form) {
  // The size is tested before indexing, since the group list may be too short to hold an enemy.
  // Callers have to cope with a null group.
  return form.groups_.size() > BattleForm::GROUP_ENEMY ? form.groups_[BattleForm::GROUP_ENEMY] : nullptr;
}

// The item id of a drop row's element: the item it unpacks to, else the
// element itself.
int32_t RowItemId(const AppData& app, int32_t element) {
  // A negative element stands for a random draw, which RollCreatureDrops makes later, so there is
  // nothing to unpack yet and the raw value serves as the id.
  if (element < 0) return element;
  const auto pack = app.UnpackElements(element);
  const auto data = pack ? pack->GetItemData(true) : nullptr;
  return data ? data->id_ : element;
}

// The experience the enemy unit gives, raised by the shooter's potence and
// the player's wappens, into the enemy group; its share goes to every
// member still in front.
void GiveShootDownExp(BattleForm& form, const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to) {
  AppData& app = AppData::GetInstance();
  int32_t exp = to->GetAcquireExp();
  if (form.field_) form.field_->defeatEnemies_ += 1;
  // Integer arithmetic drops fractions at each step. With 100 experience and a potence of 20 this
  // gives 120; two wappens of 10 percent then make it 132 and 145, not 144 as adding both
  // percentages at once would.
  if (from && from->fighter_) exp += exp * from->fighter_->PotentNumber(kPotenceExp) / 100;
  // Each wappen raises what the ones before it gave.
  for (const auto& wappen : app.wappenData_) {
    if (wappen && wappen->HasGet()) exp += exp * wappen->exp_ / 100;
  }
  const auto enemy = EnemyGroup(form);
  // The group collects the whole amount, before any pilot's share is worked out.
  if (enemy) enemy->dropExp_ += exp;
  // Companions are left out of the head count handed to GetExp, though the loop below still gives
  // them experience when they stand in the front.
  const auto members = std::count_if(form.beginMembers_.begin(), form.beginMembers_.end(),
                                     [](const auto& unit) { return unit && !unit->IsCompanion(); });
  // At least one member is assumed, so GetExp is never handed a count of zero.
  const auto n = static_cast<int32_t>(std::max<std::ptrdiff_t>(members, 1));
  const int32_t level = to->fighter_ ? to->fighter_->GetLevel() : 0;
  const auto mine = form.groups_.empty() ? nullptr : form.groups_[BattleForm::GROUP_MY];
  if (!mine) return;
  for (const auto& unit : mine->unitList_) {
    if (!unit || !unit->IsExistFront()) continue;
    const auto& pilot = unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
    // GetExp works out a pilot's share from the amount, the enemy's level and the head count. A
    // unit without a pilot is credited with the full amount.
    unit->acquireExp_ += pilot ? static_cast<int32_t>(pilot->GetExp(exp, level, n)) : exp;
  }
}

// A creature's drops: the silver tool of a challenge area, else one of
// the entries of its drop list that came out; true when a casket shows.
bool RollCreatureDrops(BattleForm& form, const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to) {
  AppData& app = AppData::GetInstance();
  // The caller must have checked that the target has a fighter with a creature, because both are
  // dereferenced here without a test.
  const auto& fighter = to->fighter_;
  CreatureData& creature = *fighter->creature_;
  const auto enemy = EnemyGroup(form);
  const auto addDrop = [&](const std::shared_ptr<DataPack>& pack) {
    if (!pack) return;
    // The rare mark is set on the unit even if there is no enemy group to collect the pack, as
    // ShootDown reads it to choose the casket.
    if (IsRarePack(*pack)) to->isDropedRare_ = true;
    if (enemy) enemy->AddDropItem(pack);
  };
  if (form.field_ && creature.id_ >= 0) {
    auto& defeated = form.field_->creaturesDefeat_;
    // The tally is indexed by creature id and grows on demand: id 7 needs a size of at least 8.
    // Negative ids are not counted.
    if (defeated.size() <= static_cast<size_t>(creature.id_)) defeated.resize(static_cast<size_t>(creature.id_) + 1);
    defeated[static_cast<size_t>(creature.id_)] += 1;
  }
  const auto area = form.field_ ? form.field_->area_ : nullptr;
  const auto stage = form.field_ ? form.field_->stage_ : nullptr;
  // The silver tool is tried before the drop list and replaces it when it comes out. The form's
  // flag ends further tries after the first success, and the chance depends on the stock already
  // held, limited to 0 to 3.
  if (area && area->IsChallenge() && !form.dropedSilverTool_) {
    const auto stock = static_cast<int32_t>(std::clamp<int64_t>(app.GetStockItem(ItemData::ID_SILVER_TOOL), 0, 3));
    if (Util::Random(100) < orvel::Graph::Easing(6, 1, 3, stock, 0)) {
      if (const auto data = RecordAt(app.itemData_, ItemData::ID_SILVER_TOOL)) {
        addDrop(std::make_shared<DataPack>(std::make_shared<Item>(data, 0)));
      }
      form.dropedSilverTool_ = true;
      to->isDropedItem_ = true;
      return true;
    }
  }

  const std::shared_ptr<Fighter> shooter = from ? from->fighter_ : nullptr;
  // Without a shooter there is no luck bonus, and the potence bonus further down is skipped as
  // well.
  const int32_t luck = shooter ? orvel::Graph::Easing(0, 50, 999, shooter->GetStatus(Fighter::STATUS_LUCK), 80) : 0;
  const int32_t bell = BellBonus(stage ? stage->bellUseNum_ : 0);
  const int32_t photo = orvel::Graph::Easing(0, 5, creature.GetPhotoPointMax(), creature.photoPoint_, 0) + 1;
  const int32_t revise = app.GetReviseDropRatio();
  const auto& ratios = creature.dropRatios_;
  // Ratios and drop rows are parallel arrays, so the shorter one sets how many entries can be
  // rolled.
  const int32_t entries = ratios.IsNull() ? 0 : std::min(ratios.Length(), creature.dropItems_.Length());
  std::vector<int32_t> candidates;
  float first = -1;
  for (int32_t i = 0; i < entries; ++i) {
    float r = ratios[i];
    // Once one entry came out, only entries of about its ratio can follow.
    if (r <= 0 || (first > 0 && std::abs(r - first) >= 0.01f)) continue;
    // The bonuses compound, each working on the ratio the previous one left. A ratio of 2 with
    // luck 10 becomes 2.2, and a bell bonus of 20 then makes it 2.64.
    r += static_cast<float>(luck) * r / 100;
    r += r * static_cast<float>(bell) / 100;
    r += r * static_cast<float>(revise - 100) / 100;
    r += static_cast<float>(photo) * r / 100;
    if (shooter) {
      r = r + r * static_cast<float>(shooter->PotentPercent(kPotenceDrop)) / 100 +
          static_cast<float>(shooter->PotentNumber(kPotenceDrop));
    }
    // Ratios are percentages compared in hundredths: 2.64 wins when the roll out of 10000 is below
    // 264.
    if (static_cast<float>(Util::Random(10000)) < r * 100) {
      if (candidates.empty()) first = r;
      candidates.push_back(i);
    }
  }
  if (candidates.empty()) return false;
  // However many entries came out, one is picked with equal chances, and all the rows of that
  // entry are then handed out.
  const auto& rows =
      creature.dropItems_[candidates[static_cast<size_t>(Util::Random(static_cast<int32_t>(candidates.size())))]];
  const int32_t stageAttribute = stage ? stage->GetAttribute() : 0;
  // The creature's own attribute wins when it is positive; otherwise the drops take the stage's,
  // or 0 without a stage.
  const int32_t attribute = creature.attribute_ > 0 ? creature.attribute_ : stageAttribute;
  const bool medalBoss = area && area->id_ == AreaData::ID_MEDAL && enemy && enemy->IsBoss();
  for (int32_t k = 0; !rows.IsNull() && k < rows.Length(); ++k) {
    const auto& row = rows[k];
    if (row.IsNull() || row.Length() < 2) continue;
    int32_t element = row[0];
    int32_t count = row[1];
    // The id is looked up before a random draw replaces the element, so the found marks refer to
    // what the drop list names and not to what was drawn.
    const int32_t itemId = RowItemId(app, element);
    for (int32_t j = 0; j < creature.dropItemList_.Length() && j < creature.findDropItems_.Length(); ++j) {
      if (creature.dropItemList_[j] == itemId) creature.findDropItems_[j] = true;
    }
    if (element < 0) {
      // A failed draw skips this row alone. A successful one replaces both element and count, the
      // count coming from the pack's first option, or 0 if it has none, in which case the row
      // drops nothing.
      const std::optional<DataPack> made = app.MakeRandomItem(element, count, stageAttribute, false, stage.get());
      if (!made) continue;
      element = AppData::PackElements(*made);
      count = made->opt_.size() > 0 ? made->opt_[0] : 0;
      const auto data = made->GetItemData(true);
      if (medalBoss && data && data->id_ == ItemData::ID_MEDAL && app.save_) {
        int32_t& given = app.save_->ints[AppData::SAVEI_MEDALBOSS_DROP_COUNT];
        // Each earlier medal boss drop in the save takes one medal off, down to a minimum of one:
        // a draw of 5 with 3 given leaves 2, with 7 given it leaves 1. The counter is a reference
        // into the save, so raising it afterwards affects the next boss.
        count = std::max(count - given, 1);
        given += 1;
      }
    }
    // The element is unpacked again for every piece, so a count of 3 adds three drops to the
    // group.
    for (int32_t n = 0; n < count; ++n) addDrop(app.UnpackElements(element, 0, attribute));
  }
  to->isDropedItem_ = true;
  return true;
}

// An aircraft's drops: at times a part it mounts, always its points;
// true when a part dropped.
bool RollAircraftDrops(BattleForm& form, const std::shared_ptr<FieldUnit>& to) {
  AppData& app = AppData::GetInstance();
  const auto& fighter = to->fighter_;
  const auto enemy = EnemyGroup(form);
  const bool arena = app.battleArenaTeam_ != nullptr;
  bool dropped = false;
  const auto plane = fighter ? fighter->airplane_ : nullptr;
  // The chance is 5 percent, or 0.5 percent in the arena.
  if (Util::Random(10000) < (arena ? 50 : 500) && plane) {
    std::vector<std::shared_ptr<Parts>> mounted;
    std::vector<int32_t> weights;
    for (const auto& slot : plane->parts_) {
      for (const auto& part : slot) {
        if (!part) continue;
        int32_t w = 100;
        const int32_t over = part->GetValue() - app.GetHighValueFromPartsOfCategory(part->GetCategoryId());
        // Each point of value above the category's high mark halves the weight, and each point
        // below takes a fifth off: 2 above gives 25, 2 below gives 64. Seven above brings it to 0
        // through integer division.
        for (int32_t n = 0; n < over && w > 0; ++n) w /= 2;
        for (int32_t n = 0; n < -over && w > 0; ++n) w = w * 80 / 100;
        const int32_t rarity = part->GetData() ? part->GetData()->rare_ : 0;
        if (rarity == 1) w = w * 80 / 100;
        if (rarity >= 2) w = w * 40 / 100;
        mounted.push_back(part);
        weights.push_back(w);
      }
    }
    if (!mounted.empty()) {
      // The weights keep the order of the mounted list, so the chosen index can be used on it
      // directly. The range test on the pick covers a choice that yields no valid index.
      sys::Array<int32_t> ratio(static_cast<int32_t>(weights.size()));
      for (size_t i = 0; i < weights.size(); ++i) ratio[static_cast<int32_t>(i)] = weights[i];
      const int32_t pick = Util::RandomChoice(ratio);
      if (pick >= 0 && static_cast<size_t>(pick) < mounted.size()) {
        const auto& source = mounted[static_cast<size_t>(pick)];
        // A new part is built from the same data with the attribute and quality carried over, so
        // the drop does not share an object with the aircraft.
        auto part = std::make_shared<Parts>(source->GetData());
        part->SetAttribute(source->GetAttribute());
        part->SetQuality(source->quality_);
        if (enemy) enemy->AddDropItem(std::make_shared<DataPack>(part));
        const int32_t rarity = source->GetData() ? source->GetData()->rare_ : 0;
        to->isDropedItem_ = true;
        to->isDropedRare_ = rarity > 0;
        dropped = true;
      }
    }
  }
  const int32_t level = fighter ? fighter->GetLevel() : 0;
  if (const auto data = RecordAt(app.itemData_, ItemData::ID_POINT)) {
    auto pack = std::make_shared<DataPack>(std::make_shared<Item>(data, 0));
    // At level 45 this is 45 / 10 + 3 = 7 points, or 45 / 20 + 2 = 4 in the arena. The points do
    // not affect the return value, so they bring no casket by themselves.
    pack->SetOption(arena ? level / 20 + 2 : level / 10 + 3);
    if (enemy) enemy->AddDropItem(pack);
  }
  return dropped;
}

}  // namespace

void BattleForm::ShootDown(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to) {
  // The shooter's record rises before the target is looked at, so it also counts targets that are
  // not enemies.
  if (from) from->records_[FieldUnit::RECORD_DEFEAT] += 1;
  if (!to || to->type_ != FieldUnit::TYPE_ENEMY) return;
  GiveShootDownExp(*this, from, to);
  AppData& app = AppData::GetInstance();
  if (app.Check(AppData::FLAG_DROP)) {
    // A unit already marked as having dropped is not rolled again but still counts for a casket.
    // Anything without a creature, even a unit with no fighter, takes the aircraft path.
    const bool casket =
        to->isDropedItem_ ||
        (to->fighter_ && to->fighter_->creature_ ? RollCreatureDrops(*this, from, to) : RollAircraftDrops(*this, to));
    const bool falls = to->fighter_ && to->fighter_->GetCrashEffect() == Fighter::CRASHEFF_FALL;
    // A falling unit gets its casket from its crash animation.
    if (casket && !falls) DropCasket(to, to->isDropedRare_);
  }
  const auto enemy = EnemyGroup(*this);
  // One reserve is called per enemy shot down, whether or not drops are enabled. It moves from the
  // head of the rear list to the end of the reinforcements; an empty slot is removed and calls
  // nobody.
  if (enemy && !enemy->rear_.empty()) {
    auto next = enemy->rear_.front();
    enemy->rear_.erase(enemy->rear_.begin());
    if (next) {
      next->importantReinforce_ = true;
      enemy->reinforce_.push_back(next);
    }
  }
}

void BattleForm::DropCasket(const std::shared_ptr<FieldUnit>& unit, bool rare) {
  if (!unit) return;
  const bool scene = state_ == STATE_BATTLE;
  const bool fast = state_ == STATE_BATTLE_FAST;
  // The body being drawn is preferred for the position, with the unit's own fighter as the
  // fallback.
  auto body = GetRenderFighter(unit);
  if (!body) body = unit->fighter_;
  if (!body) return;
  const auto view = GetEffectView(unit, false);
  std::array<int32_t, 4> p{};
  if (scene) {
    // In the battle scene the casket starts 10 above the body itself. In other states it uses the
    // effect position, and without one no casket appears.
    p = {sys::ToInt(body->x_), sys::ToInt(body->y_), sys::ToInt(body->h_) + 10, body->GetFrontDepth()};
  } else {
    const auto at = GetEffectPosition(unit, false);
    if (!at) return;
    p = *at;
  }
  const bool right = view && view->dir_ == Viewport::DIR_RIGHT;
  // The casket moves 8 faster than the camera in the direction the view faces. In fast battle, or
  // without a view, it has no sideways speed.
  const float vx = fast || !view ? 0.0f : view->cameraSpeed_[0] + (right ? 8.0f : -8.0f);
  const auto group = unit->group_.lock();
  const int32_t flag = !scene && group && group->area_ == FieldUnit::AREA_SKY ? 1 : 0;
  AppData& app = AppData::GetInstance();
  app.AddEffectCasket(view, nullptr, p[0], p[1], p[2], p[3] + 200, vx, 0.0f, 16.0f, flag, rare);
  const float turn = fast ? 0.0f : (right ? 45.0f : -45.0f);
  // The shine takes the casket's position but a depth offset of 400 against 200, which keeps the
  // two apart in drawing order.
  app.AddEffectObject(view, body, kEffectCasketShine, static_cast<float>(p[0]), static_cast<float>(p[1]),
                      static_cast<float>(p[2]), p[3] + 400, scene ? 0 : 4, sys::Array<float>{turn});
}

}  // namespace game
