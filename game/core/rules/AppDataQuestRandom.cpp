// Random quests: a generated template (stage and enemies, or an item to
// collect, with level and prize) posted through a template record that fits
// it.

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// Items whose stacks stand for money and research points.
constexpr int32_t kMoneyItem = 0;
constexpr int32_t kPointItem = 10;
// The largest money prize.
constexpr int64_t kMoneyPrizeMax = 1073741823;
// The weakest and strongest enemies of a random sortie quest.
constexpr int32_t kStrengthMin = 4;
constexpr int32_t kStrengthMax = 10;
// The boss row of the i-th enemy drawn.
constexpr std::array<int32_t, 4> kBossRows{2, 0, 3, 1};

// The values are the indices into the weight lists of MakeRandomQuest, so the order here and there
// must stay the same.
enum PrizeKind { PRIZE_MONEY = 0, PRIZE_POINT = 1, PRIZE_MATERIAL = 2, PRIZE_PARTS = 3 };

// The second place holds the attribute for parts; items have none and pass -1.
int32_t ItemPack(int32_t id, int32_t quality) {
  return AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, quality, id});
}

// Research points r held near cap: halved beyond cap, halved again beyond
// three times cap.
int32_t SoftPoints(int32_t r, int32_t cap) {
  // With a cap of 100, 80 stays, 200 becomes 150, and 700 becomes 400 and then 350. The second
  // step tests the already halved value, so it starts to matter above five times the cap.
  if (r > cap) r = cap + (r - cap) / 2;
  if (r > 3 * cap) r = 3 * cap + (r - 3 * cap) / 2;
  return r;
}

bool IsSortie(int32_t type) {
  return type == QuestData::QUESTTYPE_ADVENTURE || type == QuestData::QUESTTYPE_ESCORT;
}

}  // namespace

// Tries up to five times to generate a template and post it through a fitting record. The caller
// gets no result, so it cannot tell whether a quest was added.
void AppDataEvents::AddRandomQuest(int64_t date) {
  // Quests on the list make their own kind less likely. One collecting quest lowers its weight
  // from 100 to 25, and a fourth brings it to 0 by integer division. An escort halves both the
  // sortie weight and its own type weight.
  int32_t collectWeight = 100;
  int32_t sortieWeight = 100;
  std::array<int32_t, 2> typeWeights{100, 100};
  for (const auto& quest : questList_) {
    if (IsSortie(quest->questType_)) sortieWeight /= 2;
    if (quest->questType_ == QuestData::QUESTTYPE_COLLECT) collectWeight /= 4;
    if (quest->questType_ == QuestData::QUESTTYPE_ADVENTURE) typeWeights[0] /= 2;
    if (quest->questType_ == QuestData::QUESTTYPE_ESCORT) typeWeights[1] /= 2;
  }
  // A land of -2 turns the landform test off, and a record with randomLand_ of -1 fits any land.
  // With a land of -1 only those unrestricted records pass.
  auto templatesOf = [this](int32_t type, int32_t land) {
    std::vector<std::shared_ptr<QuestData>> records;
    for (int32_t i = 0; i < questData_.Length(); ++i) {
      const auto& d = questData_[i];
      if (!d || !d->randomEnable_ || d->questType_ != type) continue;
      if (land != -2 && d->randomLand_ != -1 && d->randomLand_ != land) continue;
      records.push_back(d);
    }
    return records;
  };
  // The list must not be empty; both callers test that first.
  auto pick = [](const std::vector<std::shared_ptr<QuestData>>& records) {
    return records[static_cast<size_t>(Util::Random(static_cast<int32_t>(records.size())))];
  };

  for (int32_t attempt = 0; attempt < 5; ++attempt) {
    const int32_t kind = RandomChoice(IntArray{collectWeight, sortieWeight});
    if (kind < 0) return;
    int32_t type = QuestData::QUESTTYPE_COLLECT;
    if (kind == 1) {
      const int32_t t = RandomChoice(IntArray{typeWeights[0], typeWeights[1]});
      if (t >= 0) type = t == 0 ? QuestData::QUESTTYPE_ADVENTURE : QuestData::QUESTTYPE_ESCORT;
    }
    std::shared_ptr<Quest> templ;
    std::shared_ptr<QuestData> record;
    // A sortie is generated first because the landform of its area decides which records fit. A
    // collecting quest has no area, so its records are looked up first. No fitting record ends the
    // whole search, while a failed generation only costs one attempt.
    if (type != QuestData::QUESTTYPE_COLLECT) {
      templ = MakeRandomQuest(type);
      if (!templ) continue;
      const auto area = templ->GetField();
      const auto records = templatesOf(type, area ? area->baseLandform_ : -1);
      if (records.empty()) return;
      record = pick(records);
    } else {
      const auto records = templatesOf(type, -2);
      if (records.empty()) return;
      record = pick(records);
      templ = MakeRandomQuest(type);
      if (!templ) continue;
    }
    // The template lends its target, level and prize to a new quest made from the record, and is
    // then dropped. A refused posting moves on to the next attempt.
    const auto quest = MakeQuest(record.get(), date, true, templ.get());
    if (!quest) continue;
    if (IsSortie(record->questType_)) {
      // A clear value of 10 gives 20 points for an escort and 15 for an adventure. The product is
      // 64-bit and capped before it is narrowed.
      const int64_t b = StageData::GetPrizeClearPoint(quest->level_);
      if (b > 0) {
        const int64_t points = record->questType_ == QuestData::QUESTTYPE_ESCORT ? b * 200 / 100 : b * 150 / 100;
        quest->rankPoint_ = static_cast<int32_t>(std::min<int64_t>(points, INT32_MAX));
      }
    }
    return;
  }
}

// Returns an unposted template that is not in questList_, or null when the type is unsupported or
// the data offers no prize, stage, enemy or item for it.
std::shared_ptr<Quest> AppDataEvents::MakeRandomQuest(int32_t questType) {
  auto quest = std::make_shared<Quest>();
  quest->Init();
  quest->questType_ = questType;

  // The prize candidates.
  std::shared_ptr<Parts> parts;
  int32_t partsLevel = 0;
  if (const auto model = RandomChoiceParts(-1, false, false)) {
    parts = std::make_shared<Parts>(model);
    parts->SetRandomQuality();
    parts->SetRandomAttribute(-1, 75);
    partsLevel = model->GetValue();
  }
  std::shared_ptr<Item> material;
  int32_t materialLevel = 0;
  if (const auto record = RandomChoiceMaterial(false, false)) {
    material = std::make_shared<Item>(record);
    material->SetRandomQuality(0);
    materialLevel = record->GetValue(true);
  }
  IntArray weights;
  if (IsSortie(questType)) {
    // The places are money, points, material and parts. Collecting gives money a weight of 0, and
    // its branch below sets no money prize.
    weights = IntArray{20, 40, 20, 20};
  } else if (questType == QuestData::QUESTTYPE_COLLECT) {
    weights = IntArray{0, 40, 20, 20};
  } else {
    return nullptr;
  }
  if (!parts) weights[PRIZE_PARTS] = 0;
  // Money and points need the material too: its value sets the level for them, and a sortie's
  // point prize reads it again for its cap. Every use of material below relies on these zeros.
  if (!material) weights[PRIZE_MONEY] = weights[PRIZE_POINT] = weights[PRIZE_MATERIAL] = 0;
  const int32_t kind = RandomChoice(weights);
  if (kind < 0) return nullptr;
  // The level comes from the rolled item even when the prize is money or points; it steers the
  // enemies' strength or the choice of the item to collect.
  const int32_t level = kind == PRIZE_PARTS ? partsLevel : materialLevel;

  int32_t prize = -1;
  int32_t count = 1;
  if (kind == PRIZE_PARTS) prize = PackElementsInfo({ELEMENT_PARTS, parts->attribute_, parts->quality_, parts->modelId_});
  if (kind == PRIZE_MATERIAL) prize = ItemPack(material->itemId_, material->quality_);

  if (IsSortie(questType)) {
    // The stage: cleared, in an area open to random quests; an escort goes
    // to an area without one.
    IntArray stageWeights(stageData_.Length());
    for (int32_t i = 0; i < stageData_.Length(); ++i) {
      const auto& stage = stageData_[i];
      if (!stage || !stage->CheckRandomQuestPossible()) continue;
      bool taken = false;
      // An area already used by a listed escort gets weight 0, so two escorts are not drawn for
      // the same one.
      if (questType == QuestData::QUESTTYPE_ESCORT) {
        for (const auto& other : questList_) {
          taken = taken || (other->questType_ == QuestData::QUESTTYPE_ESCORT && other->GetField() &&
                            other->GetField() == stage->GetArea());
        }
      }
      stageWeights[i] = taken ? 0 : 100;
    }
    int32_t stageIndex = RandomChoice(stageWeights);
    // When no stage can be drawn, the first filled slot of the table is taken without the checks
    // above; a table with no stage at all gives null.
    if (stageIndex < 0) {
      for (stageIndex = 0; stageIndex < stageData_.Length() && !stageData_[stageIndex]; ++stageIndex) {
      }
    }
    if (stageIndex >= stageData_.Length()) return nullptr;
    const auto stage = stageData_[stageIndex];
    const auto area = stage->GetArea();
    if (!area) return nullptr;

    // The enemies living in the area's landform, rarer ones taken less often.
    struct Candidate {
      std::shared_ptr<CreatureData> creature;
      int32_t weight;
    };
    std::vector<Candidate> candidates;
    for (int32_t i = 0; i < creatureData_.Length(); ++i) {
      const auto& c = creatureData_[i];
      if (!c || c->Check(CreatureData::FLAG_HIDE) || !c->Check(CreatureData::FLAG_RANDOM_QUEST)) continue;
      int32_t w = c->GetHabitatRatio(area->baseLandform_);
      if (w < 1) continue;
      // Whole-number division can reach 0: a ratio of 10 at rarity 3 gives 0. Such an enemy stays
      // a candidate, but the chance test below cannot pass for it.
      if (c->rare_ == 1) w = w * 50 / 100;
      if (c->rare_ == 2) w = w * 25 / 100;
      if (c->rare_ == 3) w = w * 5 / 100;
      candidates.push_back({c, w});
    }
    const int32_t top = orvel::Graph::Easing(kStrengthMin, kStrengthMax, 9, level - 1, 0);
    // The band spans at most three strengths: a top of 7 gives 5 to 7, while a top of 4 gives only
    // 4.
    const int32_t lo = std::max(kStrengthMin, top - 2);
    std::vector<std::shared_ptr<CreatureData>> enemies;
    // Every group of the band gives an enemy, within a bounded number of
    // tries: data without an enemy of some strength gives fewer enemies.
    for (int32_t tries = 0; tries < RANDOM_QUEST_ENEMY_TRIES; ++tries) {
      const int32_t strength = lo + Util::Random(top - lo + 1);
      // A weaker leading strength brings more enemies. With a top of 7, strength 7 gives one group
      // and strength 6 gives groups of 6 and 5. Strength 5 asks for three but stops after 4, the
      // minimum.
      const int32_t groups = top - strength + 1;
      // Each try starts afresh. If none is complete, the enemies of the last try are used, however
      // few they are.
      enemies.clear();
      bool all = true;
      for (int32_t k = 0; k < groups && strength - k >= kStrengthMin; ++k) {
        std::vector<const Candidate*> group;
        for (const Candidate& c : candidates) {
          if (c.creature->strength_ != strength - k) continue;
          // Only the leading group leaves out enemies that already lead another listed adventure;
          // they may still appear in the weaker groups.
          if (k == 0 && questType == QuestData::QUESTTYPE_ADVENTURE) {
            bool leader = false;
            for (const auto& other : questList_) {
              leader = leader ||
                       (other->questType_ == QuestData::QUESTTYPE_ADVENTURE && other->bossLeader_ == c.creature->id_);
            }
            if (leader) continue;
          }
          group.push_back(&c);
        }
        if (group.empty()) {
          all = false;
          continue;
        }
        const Candidate* chosen = group[static_cast<size_t>(Util::Random(static_cast<int32_t>(group.size())))];
        // The pick within the group is even, and the weight then decides whether it counts: 25
        // passes about one time in four, 100 or more passes every time.
        if (Util::Random(100) < chosen->weight) {
          enemies.push_back(chosen->creature);
        } else {
          all = false;
        }
      }
      if (all) break;
    }
    if (enemies.empty()) return nullptr;
    quest->questData_ = IntArray{stage->id_};
    quest->boss_ = IntTable(4);
    // Rows without an enemy keep -1. Two enemies fill rows 2 and 0 and leave 1 and 3 empty; a band
    // gives at most three, so the four rows suffice.
    for (int32_t r = 0; r < 4; ++r) quest->boss_[r] = IntArray{-1, -1};
    for (size_t i = 0; i < enemies.size() && i < kBossRows.size(); ++i) quest->boss_[kBossRows[i]][0] = enemies[i]->id_;
    quest->bossLeader_ = enemies[0]->id_;

    const int32_t rank = save_ ? save_->ints[SAVEI_RANK] : 0;
    // Takes 90 to 120 percent of the rank and shifts it by -3 to 2, so rank 50 gives levels 42 to
    // 62. Results of 2 or less are drawn again from 1 to 3.
    int32_t questLevel = rank * (90 + Util::Random(31)) / 100 + Util::Random(6) - 3;
    if (questLevel <= 2) questLevel = 1 + Util::Random(3);
    quest->level_ = questLevel;

    if (kind == PRIZE_MONEY) {
      const int64_t m = RandomChoiceMoney();
      // Ten percent is added or taken for each level above or below the rank, with the excess
      // halved outside 50 to 200. Twelve above gives 220, cut to 210; eight below gives 20, raised
      // to 35.
      int64_t p = 100 + 10 * (int64_t{questLevel} - rank);
      if (p < 50) p = 50 + (p - 50) / 2;
      if (p > 200) p = 200 + (p - 200) / 2;
      p = std::max<int64_t>(p, 20);
      // The amount is rounded down to a multiple of 50: 1234 at 110 percent is 1357, which pays
      // 1350. The cap comes before the narrowing, so the count fits in 32 bits.
      count = static_cast<int32_t>(std::min(m * p / 100, kMoneyPrizeMax) / 50 * 50);
      prize = ItemPack(kMoneyItem, 0);
    } else if (kind == PRIZE_POINT) {
      count = SoftPoints(RandomChoicePoint(), material->GetValue() + 1);
      prize = ItemPack(kPointItem, 0);
    }
  } else {
    // The item to collect: a material marked for random quests, sorted by
    // its lottery value level.
    std::array<std::vector<std::shared_ptr<ItemData>>, 15> buckets;
    int32_t targets = 0;
    const auto row = ItemData::CATEGORY_MATERIAL < itemDataTable_.Length()
                         ? itemDataTable_[ItemData::CATEGORY_MATERIAL]
                         : Array<std::shared_ptr<ItemData>>(0);
    for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) {
      const auto& d = row[i];
      if (!d || !d->isCollectRandomQuest_ || !d->Check(ItemData::FLAG_COLLECT_QUEST)) continue;
      // The quest must not ask for the same item it pays out.
      if (kind == PRIZE_MATERIAL && material->GetData() == d) continue;
      bool wanted = false;
      for (const auto& other : questList_) {
        wanted = wanted || (other->questType_ == QuestData::QUESTTYPE_COLLECT && !other->questData_.IsNull() &&
                            other->questData_.Length() > 0 && other->questData_[0] == d->id_);
      }
      if (wanted) continue;
      const int32_t v = d->GetValue(true);
      // Values outside the buckets, below 0 or above 14, are left out and do not count as targets.
      if (v < 0 || v >= static_cast<int32_t>(buckets.size())) continue;
      buckets[static_cast<size_t>(v)].push_back(d);
      ++targets;
    }
    if (targets < 4) return nullptr;
    std::vector<std::shared_ptr<ItemData>> held;
    // Whole buckets are added from the prize's level downwards until at least four items are held.
    // With two items at level 6, one at 5 and three at 4, all six are held.
    for (int32_t b = std::min(level, 14); b >= 0 && held.size() < 4; --b) {
      held.insert(held.end(), buckets[static_cast<size_t>(b)].begin(), buckets[static_cast<size_t>(b)].end());
    }
    // Used only when nothing lies at or below the level: the first filled bucket above it is
    // taken, searching no higher than 9.
    for (int32_t b = std::max(level + 1, 0); b <= 9 && held.empty(); ++b) {
      held.insert(held.end(), buckets[static_cast<size_t>(b)].begin(), buckets[static_cast<size_t>(b)].end());
    }
    if (held.empty()) return nullptr;
    const auto target = held[static_cast<size_t>(Util::Random(static_cast<int32_t>(held.size())))];
    const int32_t v = target->GetValue(false);
    // Each level the item lies below the prize adds 0.75 to the number asked. Level 5 against
    // value 3 gives x of 150, so two are asked and half the time three. An item of equal or higher
    // value is asked for once.
    const int32_t x = std::max(0, (level - v) * 75);
    int32_t asked = (x + 100) / 100;
    if (Util::Random(100) < (x + 100) % 100) ++asked;
    quest->questData_ = IntArray{target->id_, asked};

    if (kind == PRIZE_MATERIAL) {
      const int32_t w = orvel::Graph::Easing(300, 150, 10, material->GetValue(), 0);
      // A material with raise_ set is paid out singly. Otherwise a w of 300 gives one to three,
      // and 150 gives one or two.
      count = material->GetData()->raise_ != 0 ? 1 : Util::Random(w) / 100 + 1;
    } else if (kind == PRIZE_POINT) {
      // The cap grows with the work asked: for a value of 4, one item gives 5 and three items give
      // 7. The added 1 keeps it above 0 for a value of 0.
      count = SoftPoints(RandomChoicePoint(), v * (asked * 25 + 75) / 100 + 1);
      prize = ItemPack(kPointItem, 0);
    }
  }
  // Parts, and a material won on a sortie, keep the count of 1 set at the start.
  quest->prizeItems_ = IntArray{prize, count};
  return quest;
}

}  // namespace game
