// The drops of a shot-down enemy: a creature's silver tool or its drop
// list, an aircraft's mounted part and its points. They collect in the
// enemy group and go to the result screen with the battle's outcome.

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/BaseData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The potence that raises the drop ratios.
constexpr int32_t kPotenceDrop = 40;

// Percent more drops for the stage's bells used.
int32_t BellBonus(int32_t used) {
  // The bonus goes 0, 20, 30, then 5 per bell from 35 at three bells up to 100 at sixteen. Beyond
  // that it grows at half the pace, 102 at seventeen, and stays at 200 from 56 bells on.
  if (used < 1) return 0;
  if (used == 1) return 20;
  if (used == 2) return 30;
  const int32_t b = 5 * used + 20;
  if (b <= 100) return b;
  return 5 * used > 281 ? 200 : (5 * used - 80) / 2 + 100;
}

// The pack's item or part is rare.
bool IsRarePack(const DataPack& pack) {
  // Item data is asked for first, and a pack that has it is judged by that alone.
  if (const auto data = pack.GetItemData(true)) return data->rare_ > 0;
  if (const auto data = pack.GetPartsData(true)) return data->rare_ > 0;
  return false;
}

// The item id of a drop row's element: the item it unpacks to, else the
// element itself.
int32_t RowItemId(const AppData& app, int32_t element) {
  // Negative elements are the codes that rollCreatureDrops hands to MakeRandomItem. They name no
  // fixed item, so they are returned unchanged and are matched as they are.
  if (element < 0) return element;
  const auto pack = app.UnpackElements(element);
  const auto data = pack ? pack->GetItemData(true) : nullptr;
  return data ? data->id_ : element;
}

}  // namespace

// The target must not be null. The result tells whether an item or part drop was rolled; the
// points of an aircraft do not count towards it.
bool BattleForm::rollDrops(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to) {
  if (to->fighter_ && to->fighter_->creature_) return rollCreatureDrops(from, to);
  return rollAircraftDrops(to);
}

bool BattleForm::rollCreatureDrops(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to) {
  AppData& app = AppData::GetInstance();
  const auto& fighter = to->fighter_;
  CreatureData& creature = *fighter->creature_;
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  // The rare mark is set on the unit even when there is no enemy group to collect the pack.
  const auto addDrop = [&](const std::shared_ptr<DataPack>& pack) {
    if (!pack) return;
    if (IsRarePack(*pack)) to->isDropedRare_ = true;
    if (enemy) enemy->AddDropItem(pack);
  };
  // The defeat is counted before any roll, so it stands whether or not something drops. The list
  // grows to fit the id: id 7 in a list of 5 makes it 8 long, with zeros in the new places.
  if (field_ && creature.id_ >= 0) {
    auto& defeated = field_->creaturesDefeat_;
    if (defeated.size() <= static_cast<size_t>(creature.id_)) defeated.resize(static_cast<size_t>(creature.id_) + 1);
    defeated[static_cast<size_t>(creature.id_)] += 1;
  }
  const auto area = field_ ? field_->area_ : nullptr;
  const auto stage = field_ ? field_->stage_ : nullptr;
  if (area && area->IsChallenge() && !dropedSilverTool_) {
    // The chance in 100 falls from 6 with no silver tool in stock to 1 with three or more. The
    // clamp keeps larger stocks within the easing's length of 3.
    const auto stock = static_cast<int32_t>(std::clamp<int64_t>(app.GetStockItem(ItemData::ID_SILVER_TOOL), 0, 3));
    if (Util::Random(100) < orvel::Graph::Easing(6, 1, 3, stock, 0)) {
      if (const auto data = RecordAt(app.itemData_, ItemData::ID_SILVER_TOOL)) {
        addDrop(std::make_shared<DataPack>(std::make_shared<Item>(data, 0)));
      }
      // This flag stops further silver tool rolls, and the early return means the tool replaces
      // the creature's own drop list for this defeat.
      dropedSilverTool_ = true;
      to->isDropedItem_ = true;
      return true;
    }
  }

  const std::shared_ptr<Fighter> shooter = from ? from->fighter_ : nullptr;
  const int32_t luck = shooter ? orvel::Graph::Easing(0, 50, 999, shooter->GetStatus(Fighter::STATUS_LUCK), 80) : 0;
  const int32_t bell = BellBonus(stage ? stage->bellUseNum_ : 0);
  // Photo points add between 1 and 6 percent, the 1 applying even with no points at all.
  const int32_t photo = orvel::Graph::Easing(0, 5, creature.GetPhotoPointMax(), creature.photoPoint_, 0) + 1;
  const int32_t revise = app.GetReviseDropRatio();
  const auto& ratios = creature.dropRatios_;
  // The shorter of the two lists sets the limit, so an index kept as a candidate is valid in
  // dropItems_ too.
  const int32_t entries = ratios.IsNull() ? 0 : std::min(ratios.Length(), creature.dropItems_.Length());
  std::vector<int32_t> candidates;
  float first = -1;
  for (int32_t i = 0; i < entries; ++i) {
    float r = ratios[i];
    // Once one entry came out, only entries of about its ratio can follow.
    if (r <= 0 || (first > 0 && std::abs(r - first) >= 0.01f)) continue;
    // The bonuses compound, as each works on the ratio already raised. A ratio of 10 with luck 20,
    // bell 30, revise 100 and photo 1 goes to 12, 15.6, 15.6 and 15.756. A revise of 100 is
    // neutral, and a lower one reduces the ratio. The potence's flat number comes last so that no
    // percentage enlarges it.
    r += static_cast<float>(luck) * r / 100;
    r += r * static_cast<float>(bell) / 100;
    r += r * static_cast<float>(revise - 100) / 100;
    r += static_cast<float>(photo) * r / 100;
    if (shooter) {
      r = r + r * static_cast<float>(shooter->PotentPercent(kPotenceDrop)) / 100 +
          static_cast<float>(shooter->PotentNumber(kPotenceDrop));
    }
    // The ratio is a percentage rolled in hundredths: 15.756 is compared as 1575.6 out of 10000.
    if (static_cast<float>(Util::Random(10000)) < r * 100) {
      if (candidates.empty()) first = r;
      candidates.push_back(i);
    }
  }
  if (candidates.empty()) return false;
  // One candidate is picked with equal chances, and then all of its rows are handed out, not just
  // one.
  const auto& rows = creature.dropItems_[candidates[static_cast<size_t>(Util::Random(static_cast<int32_t>(candidates.size())))]];
  const int32_t stageAttribute = stage ? stage->GetAttribute() : 0;
  // The creature's own attribute wins over the stage's for the packs handed out. MakeRandomItem
  // below is still given the stage's.
  const int32_t attribute = creature.attribute_ > 0 ? creature.attribute_ : stageAttribute;
  const bool medalBoss = area && area->id_ == AreaData::ID_MEDAL && enemy && enemy->IsBoss();
  for (int32_t k = 0; !rows.IsNull() && k < rows.Length(); ++k) {
    const auto& row = rows[k];
    if (row.IsNull() || row.Length() < 2) continue;
    int32_t element = row[0];
    int32_t count = row[1];
    // Taken before element may be replaced by a random result, so the found marks below follow the
    // row as listed and not what it turned into.
    const int32_t itemId = RowItemId(app, element);
    for (int32_t j = 0; j < creature.dropItemList_.Length() && j < creature.findDropItems_.Length(); ++j) {
      if (creature.dropItemList_[j] == itemId) creature.findDropItems_[j] = true;
    }
    if (element < 0) {
      const std::optional<DataPack> made = app.MakeRandomItem(element, count, stageAttribute, false, stage.get());
      if (!made) continue;
      element = AppData::PackElements(*made);
      // From here the made pack decides the number through its first option. A pack without
      // options gives 0, and the loop below then adds nothing.
      count = made->opt_.size() > 0 ? made->opt_[0] : 0;
      const auto data = made->GetItemData(true);
      if (medalBoss && data && data->id_ == ItemData::ID_MEDAL && app.save_) {
        int32_t& given = app.save_->ints[AppData::SAVEI_MEDALBOSS_DROP_COUNT];
        // The medals shrink by one for each such drop already recorded in the save, down to a
        // minimum of 1: a count of 5 with 2 given becomes 3, and with 9 given it becomes 1.
        count = std::max(count - given, 1);
        given += 1;
      }
    }
    for (int32_t n = 0; n < count; ++n) addDrop(app.UnpackElements(element, 0, attribute));
  }
  to->isDropedItem_ = true;
  return true;
}

// Rolls for one mounted part and, whatever the outcome, adds the point item if its record exists.
// The return value speaks for the part alone.
bool BattleForm::rollAircraftDrops(const std::shared_ptr<FieldUnit>& to) {
  AppData& app = AppData::GetInstance();
  const auto& fighter = to->fighter_;
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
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
        // A part above the category's high value loses half its weight per point, one below it a
        // fifth: 3 over gives 50, 25, 12, and 2 under gives 80, 64. Whole number division brings
        // the weight to 0 after enough steps, 7 over for instance, and the loops end there.
        for (int32_t n = 0; n < over && w > 0; ++n) w /= 2;
        for (int32_t n = 0; n < -over && w > 0; ++n) w = w * 80 / 100;
        const int32_t rarity = part->GetData() ? part->GetData()->rare_ : 0;
        if (rarity == 1) w = w * 80 / 100;
        if (rarity >= 2) w = w * 40 / 100;
        // Both lists grow together, so the index chosen from the weights also finds the part.
        mounted.push_back(part);
        weights.push_back(w);
      }
    }
    if (!mounted.empty()) {
      sys::Array<int32_t> ratio(static_cast<int32_t>(weights.size()));
      for (size_t i = 0; i < weights.size(); ++i) ratio[static_cast<int32_t>(i)] = weights[i];
      const int32_t pick = Util::RandomChoice(ratio);
      if (pick >= 0 && static_cast<size_t>(pick) < mounted.size()) {
        const auto& source = mounted[static_cast<size_t>(pick)];
        // The drop is a new part with the same data, attribute and quality, so the pack does not
        // share the object mounted on the plane.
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
    // At level 45 this gives 7 points, or 4 in the arena. A unit without a fighter counts as level
    // 0 and gives 3 or 2.
    pack->SetOption(arena ? level / 20 + 2 : level / 10 + 3);
    if (enemy) enemy->AddDropItem(pack);
  }
  return dropped;
}

}  // namespace game
