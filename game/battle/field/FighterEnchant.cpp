// The enchantments of a battle unit: the record, putting on, refreshing,
// replacing by group, taking off, searching and ordering, the chance that
// an enchantment takes, the bad-status queries and the icon lanes and
// balloon counters the drawing reads.

#include <algorithm>
#include <cstdint>

#include "framework/runtime/math/Graph.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Keeps the enchantments of a fighter as one list sorted by skill order, with item enchantments in
// front. AddEnchant checks whether an enchantment may take, clears a rival of the same group, then
// refreshes a held record or adds a new one; DelEnchant undoes this. Adding a new record and
// taking one off also bring the aura slots, the status values and the icon lanes into line with
// the list. Skill and item records are looked up by id at each use, and a missing one yields null
// or a neutral value.
template <class T>
std::shared_ptr<T> TableRecord(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  return !table.IsNull() && id >= 0 && id < table.Length() ? table[id] : nullptr;
}

// An id of -1 gives null, which AddEnchant relies on to tell item enchantments from skills.
std::shared_ptr<SkillData> SkillAt(int32_t id) {
  const AppData* app = AppData::Current();
  return app ? TableRecord(app->skillData_, id) : nullptr;
}

// Item enchantments sort before every skill enchantment.
int32_t SortKey(const Fighter::Enchant& enchant) {
  if (enchant.skillId_ == -1) return -1000;
  const auto skill = enchant.GetSkill();
  return skill ? skill->enchantOrder_ * 10 : 0;
}

// A missing giver counts as IQ 0.
int32_t IqOf(const Fighter* unit) { return unit ? unit->GetStatus(Fighter::STATUS_IQ) : 0; }

}  // namespace

// --- the record ----------------------------------------------------------------------

std::shared_ptr<SkillData> Fighter::Enchant::GetSkill() const { return SkillAt(skillId_); }

std::shared_ptr<ItemData> Fighter::Enchant::GetItem() const {
  const AppData* app = AppData::Current();
  return app ? TableRecord(app->itemData_, itemId_) : nullptr;
}

String Fighter::Enchant::GetName() const {
  // The item comes first here, while GetExplain prefers the skill: a skill given through an item
  // carries the item's name but the skill's explanation.
  if (itemId_ != -1) {
    const auto item = GetItem();
    return item ? item->name_ : String();
  }
  const auto skill = GetSkill();
  return skill ? skill->name_ : String();
}

String Fighter::Enchant::GetExplain() const {
  if (skillId_ != -1) {
    const auto skill = GetSkill();
    return skill ? skill->GetExplain(level_, nullptr) : String();
  }
  const auto item = GetItem();
  if (!item) return String();
  // Falls back to the item's general text when it has none for the enchantment.
  return !item->enchantExplain_.IsNull() && item->enchantExplain_.Length() > 0 ? item->enchantExplain_ : item->explain_;
}

// --- lists -----------------------------------------------------------------------------

std::shared_ptr<FighterEnchant> FighterEnchant::SearchIn(const List& list, int32_t skillId) {
  // Searched from the back, so of several matches the last in sort order is returned.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->skillId_ == skillId) return *it;
  }
  return nullptr;
}

std::shared_ptr<FighterEnchant> FighterEnchant::SearchGroupIn(const List& list, int32_t skillGroupId) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    // Item enchantments have no skill and so belong to no group.
    if ((*it)->skillId_ == -1) continue;
    const auto skill = (*it)->GetSkill();
    if (skill && skill->groupId_ == skillGroupId) return *it;
  }
  return nullptr;
}

void FighterEnchant::SortByOrder(List& list) {
  // The stable sort keeps enchantments with equal keys in the order they were put on.
  std::stable_sort(list.begin(), list.end(), [](const std::shared_ptr<FighterEnchant>& a,
                                                const std::shared_ptr<FighterEnchant>& b) {
    return SortKey(*a) < SortKey(*b);
  });
}

// --- searching -------------------------------------------------------------------------

Fighter::EnchantPtr Fighter::SearchEnchant(int32_t skillId) const { return Enchant::SearchIn(enchants_, skillId); }

Fighter::EnchantPtr Fighter::SearchEnchantGroup(int32_t skillGroupId) const {
  return Enchant::SearchGroupIn(enchants_, skillGroupId);
}

bool Fighter::CheckEnchantPossible(int32_t skillId, const ItemData* /*item*/) const {
  // Relies on the state numbers: STATE_CRASH and those above it refuse enchantments.
  if (state_ >= STATE_CRASH) return false;
  const auto skill = SkillAt(skillId);
  if (!skill) return false;
  if (skill->groupId_ == -1) return true;
  const auto held = SearchEnchantGroup(skill->groupId_);
  const auto heldSkill = held ? held->GetSkill() : nullptr;
  // Equal priority is enough to replace, so a skill can be put on again over itself; only a held
  // skill of higher priority blocks.
  return !heldSkill || heldSkill->priority_ <= skill->priority_;
}

int32_t Fighter::groupType() const {
  const auto unit = unit_.lock();
  // A fighter without a field slot counts as one of the player's side.
  return unit ? unit->GetGroupType() : FieldGroup::TYPE_MY;
}

// --- putting on and taking off ---------------------------------------------------------

Fighter::EnchantPtr Fighter::AddEnchant(const std::shared_ptr<Fighter>& from, int32_t skillId, int32_t level,
                                        int32_t useAuraLevel, const ItemData* item) {
  const auto skill = SkillAt(skillId);
  // The value is worked out once from the giver and then stored in the record; 1 stands in when
  // the skill is unknown.
  const int32_t value = skill ? skill->GetValue(from.get(), item, level, useAuraLevel, -1) : 1;
  return AddEnchant(from, skillId, level, useAuraLevel, item, value);
}

Fighter::EnchantPtr Fighter::AddEnchant(const std::shared_ptr<Fighter>& from, const ItemData& item) {
  // The three -1 values mark a record without skill, level or aura; value and turns come from the
  // item.
  return AddEnchant(from, -1, -1, -1, &item, item.lunchPotentValue_);
}

Fighter::EnchantPtr Fighter::AddEnchant(const std::shared_ptr<Fighter>& from, int32_t skillId, int32_t level,
                                        int32_t useAuraLevel, const ItemData* item, int32_t value) {
  const auto skill = SkillAt(skillId);
  const int32_t itemId = item ? item->id_ : -1;
  if (skill && !skill->IsEnchant()) {
    // A skill without duration acts at once; the record tells the caller
    // who gave what, but the unit does not carry it.
    const auto fromUnit = from ? from->unit_.lock() : nullptr;
    executeSkill(fromUnit.get(), from.get(), IqOf(from.get()), *skill, level, useAuraLevel, true, item);
    // The skill was found, so skillId is not negative and the cast cannot wrap.
    if (static_cast<size_t>(skillId) < enchantCount_.size()) ++enchantCount_[static_cast<size_t>(skillId)];
    auto detached = std::make_shared<Enchant>();
    detached->skillId_ = skillId;
    detached->iq_ = IqOf(from.get());
    detached->itemId_ = itemId;
    return detached;
  }
  // An item enchantment has no skill record to check; it needs only a unit
  // that stands on the field.
  if (skill ? !CheckEnchantPossible(skillId, item) : (skillId != -1 || state_ >= STATE_CRASH)) return nullptr;

  if (skill && skill->groupId_ != -1) {
    // A group holds one skill at a time. A repeat of the same skill is taken off directly and
    // built anew below, so level 1 over level 3 leaves level 1; a different skill goes through the
    // app's removal.
    if (const auto held = SearchEnchantGroup(skill->groupId_)) {
      if (held->skillId_ == skillId) {
        DelEnchant(skillId);
      } else {
        AppData::GetInstance().DelEnchant(*this, held->skillId_);
      }
    }
  }
  const auto countUp = [this](int32_t id) {
    if (id >= 0 && static_cast<size_t>(id) < enchantCount_.size()) ++enchantCount_[static_cast<size_t>(id)];
  };
  // The duration depends on the side of the unit that bears the enchantment, not on the giver's.
  const bool toEnemy = groupType() == FieldGroup::TYPE_ENEMY;
  if (skill) {
    if (static_cast<size_t>(skillId) < enchantPotenceCount_.size())
      enchantPotenceCount_[static_cast<size_t>(skillId)] = 0;
    const auto same = std::find_if(enchants_.begin(), enchants_.end(),
                                   [skillId](const EnchantPtr& e) { return e->skillId_ == skillId; });
    // Serves mainly skills without a group, as a grouped one was removed above. The held record
    // stays in its place: it keeps the higher level, so level 1 over level 3 stays 3, and gets its
    // full turns again.
    if (same != enchants_.end()) {
      Enchant& e = **same;
      e.level_ = std::max(level, e.level_);
      e.turn_ = skill->GetEnchantTurn(toEnemy);
      e.itemId_ = itemId;
      if (from) e.iq_ = IqOf(from.get());
      countUp(skillId);
      return *same;
    }
  }

  auto enchant = std::make_shared<Enchant>();
  // Only a weak link, so the record does not keep the giver alive. dropGivenEnchants compares it
  // to find what a leaving fighter gave.
  enchant->from_ = from;
  enchant->useAuraLevel_ = useAuraLevel;
  enchant->skillId_ = skillId;
  enchant->itemId_ = itemId;
  enchant->level_ = level;
  enchant->value_ = value;
  enchant->iq_ = IqOf(from.get());
  enchant->turn_ = skill ? skill->GetEnchantTurn(toEnemy) : (item ? item->lunchPotentTurn_ : 0);
  enchants_.push_back(enchant);
  if (skill) countUp(skillId);
  // Must follow the insertion, since searches and GetBadEnchant depend on the order.
  Enchant::SortByOrder(enchants_);

  if (skill && skill->auraEffect_ != -1 && skill->auraGroup_ >= 0 && skill->auraGroup_ < SkillData::AURAGROUP_MAX) {
    auto& slot = auraSkill_[static_cast<size_t>(skill->auraGroup_)];
    // One aura is kept per aura group; at equal priority the newer one wins.
    if (!slot || skill->auraPriority_ >= slot->auraPriority_) slot = skill;
  }
  UpdateStatus(false);
  UpdateEnchantTable();
  return enchant;
}

bool Fighter::DelEnchant(int32_t skillId) {
  // Takes the first match from the front. An id of -1 would match the first item enchantment.
  const auto it = std::find_if(enchants_.begin(), enchants_.end(),
                               [skillId](const EnchantPtr& e) { return e->skillId_ == skillId; });
  if (it == enchants_.end()) return false;
  const EnchantPtr enchant = *it;
  return DelEnchant(enchant);
}

bool Fighter::DelEnchant(const EnchantPtr& enchant) {
  // The caller's reference may be an element of the list.
  const EnchantPtr record = enchant;
  const auto it = std::find(enchants_.begin(), enchants_.end(), record);
  const bool inList = it != enchants_.end();
  if (inList) enchants_.erase(it);
  if (record && record->skillId_ != -1) {
    const auto skill = record->GetSkill();
    if (skill && skill->auraEffect_ != -1 && skill->auraGroup_ >= 0 && skill->auraGroup_ < SkillData::AURAGROUP_MAX) {
      auto& slot = auraSkill_[static_cast<size_t>(skill->auraGroup_)];
      // Only the skill that occupies the slot clears it; one that had lost the slot to a higher
      // priority leaves that aura in place.
      if (slot == skill) slot = nullptr;
    }
    // A record that is not in the list changes no counter or status, but the icon lanes are still
    // rebuilt below.
    if (inList) {
      const int32_t id = record->skillId_;
      if (id >= 0 && static_cast<size_t>(id) < enchantPotenceCount_.size())
        enchantPotenceCount_[static_cast<size_t>(id)] = 0;
      UpdateStatus(false);
    }
  } else if (record && inList) {
    UpdateStatus(false);
  }
  UpdateEnchantTable();
  return inList;
}

// --- chances and bad statuses ----------------------------------------------------------

int32_t Fighter::GetEnchantRatio(int32_t skillId, int32_t /*skillLv*/, int32_t baseRatio, const Fighter* from) const {
  // Also guarantees that the skill exists, so it is used below without a null test.
  if (!CheckEnchantPossible(skillId, nullptr)) return 0;
  const auto skill = SkillAt(skillId);
  int64_t ratio = baseRatio;
  if (from) {
    if (from->groupType() == FieldGroup::TYPE_ENEMY && skill->IsBadEnchant()) {
      // For an enemy giver the chance of a bad status grows with its level, from nothing at level
      // 3 to the full ratio at level 5.
      ratio = ratio * orvel::Graph::Easing(0, 100, 2, from->level_ - 3, 0) / 100;
    }
    const int64_t d = int64_t{IqOf(from)} - IqOf(this);
    const int64_t h = d / 2;
    // Two points of IQ difference are worth one percent: 40 points ahead gives 120. From 102
    // points on either side the slope is halved: 200 ahead gives (100 - 50) / 2 + 150 = 175, and
    // 200 behind gives 25.
    int64_t factor = h + 100;
    if (d <= -102) factor = (h + 50) / 2 + 50;
    if (d >= 102) factor = (h - 50) / 2 + 150;
    ratio = ratio * factor / 100;
  }
  if (static_cast<size_t>(skillId) < resistEnchant_.size()) {
    // Resistance is a percentage of the ratio reached so far: 80 with a resistance of 25 becomes
    // 60.
    ratio -= ratio * resistEnchant_[static_cast<size_t>(skillId)] / 100;
  }
  // A very large IQ gap or a resistance above 100 makes the ratio negative.
  ratio = std::max<int64_t>(ratio, 0);
  // A unit whose first bad status is already a faint cannot be made to faint again.
  if (skillId == SkillData::ID_FAINT && GetBadEnchant() == SkillData::ID_FAINT) return 0;
  return sys::Narrow32(std::min<int64_t>(ratio, INT32_MAX));
}

int32_t Fighter::GetBadEnchant() const {
  for (const auto& enchant : enchants_) {
    if (enchant->skillId_ == -1) continue;
    const auto skill = enchant->GetSkill();
    // The list is sorted, so with several bad statuses the one with the lowest order is reported.
    if (skill && skill->IsBadEnchant()) return enchant->skillId_;
  }
  return -1;
}

int32_t Fighter::GetParalysisEnchant() const {
  if (CheckEnchant(SkillData::ID_PARALYSIS)) return SkillData::ID_PARALYSIS;
  if (CheckEnchant(SkillData::ID_SHORT)) return SkillData::ID_SHORT;
  return -1;
}

// One chance in four, and the random number is drawn only when such a status is held.
bool Fighter::ExecuteCheckParalysis() const { return GetParalysisEnchant() != -1 && Util::Random(4) == 0; }

// --- what the drawing reads ---------------------------------------------------------------

void Fighter::UpdateEnchantTable() {
  enchantTable_.assign(4, {});
  size_t count = 0;
  for (const auto& enchant : enchants_) {
    if (enchant->skillId_ != -1) {
      const auto skill = enchant->GetSkill();
      if (skill && skill->IsBadEnchant()) continue;
    }
    // Deals the enchantments out in turn: six of them fill the four lanes with 2, 2, 1 and 1. Bad
    // statuses were skipped without using up a place.
    enchantTable_[count % 4].push_back(enchant);
    ++count;
  }
  enchantTableFrame_ = 0;
}

void Fighter::UpdateEnchantFukidashi() {
  if (enchants_.size() <= 1) enchantSlideFrame_ = 0;
  enchantFrame_ = enchants_.empty() ? 0 : enchantFrame_ + 1;
  // With two or more enchantments the balloon rests first; counting from 0, the slide starts on
  // the eighth call.
  if (enchants_.size() > 1 && enchantFrame_ > 7) enchantSlideFrame_ += 1;
}

}  // namespace game
