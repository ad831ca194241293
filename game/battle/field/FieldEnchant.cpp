// The field enchants: adding, refreshing and replacing them, the event they
// paint over the map's cells and the turns they add to the time limit.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Null stands for every failed lookup: no current AppData, no skill table, or an id outside it,
// which includes the -1 of enchants that carry no skill.
std::shared_ptr<SkillData> SkillAt(int32_t id) {
  const AppData* app = AppData::Current();
  if (!app || app->skillData_.IsNull() || id < 0 || id >= app->skillData_.Length()) return nullptr;
  return app->skillData_[id];
}

// The caster's pilot's level in the skill; 1 without caster or pilot.
int32_t CasterLevel(const Fighter* from, int32_t skillId) {
  const auto& pilot = from ? from->pilot_ : nullptr;
  if (!pilot) return 1;
  const auto& levels = pilot->skillLevel_;
  // A pilot whose level table is missing or too short for the skill counts as level 0, unlike the
  // 1 given without a pilot. The id is not checked for being negative, so look the skill up with
  // SkillAt first, as AddEnchant does.
  return !levels.IsNull() && skillId < levels.Length() ? levels[skillId] : 0;
}

// The skill's first duration, plus a draw up to its second when it has one.
int32_t DrawDuration(const SkillData& skill) {
  const auto& turns = skill.enchantTurn_;
  if (turns.IsNull() || turns.Length() == 0) return 0;
  int32_t t = turns[0];
  // The draw covers both ends: turns of 3 and 5 call Random(3), which adds 0 to 2 and gives 3 to
  // 5.
  if (turns.Length() >= 2) t += Util::Random(turns[1] - turns[0] + 1);
  return t;
}

}  // namespace

// Returns false, with the list unchanged, for an unknown skill or one outranked within its group.
// Otherwise a new entry is appended or the entry already held is refreshed.
bool Field::AddEnchant(const std::shared_ptr<Fighter>& from, int32_t skillId, const ItemData* item) {
  const int32_t itemId = item ? item->id_ : -1;
  // New entries enter the list only through here, so that the order and the event painted over the
  // cells are brought up to date together.
  const auto append = [&](int32_t level, int32_t turns) {
    auto enchant = std::make_shared<FighterEnchant>();
    enchant->from_ = from;
    enchant->skillId_ = skillId;
    enchant->itemId_ = itemId;
    enchant->level_ = level;
    enchant->turn_ = turns;
    enchants_.push_back(std::move(enchant));
    FighterEnchant::SortByOrder(enchants_);
    UpdateOverwriteCell();
    return true;
  };
  // An enchant without a skill has no group or duplicate rule, so several can be held side by
  // side.
  if (skillId == -1) return append(1, -1);
  const auto skill = SkillAt(skillId);
  if (!skill) return false;
  const int32_t level = CasterLevel(from.get(), skillId);
  // This has to come before the group's holder is deleted, or a refused enchant would still cost
  // the field the one it has.
  if (!CheckEnchantPossible(skillId)) return false;
  if (skill->groupId_ != -1) {
    if (const auto held = SearchEnchantGroup(skill->groupId_)) DelEnchant(held->skillId_);
  }
  if (const auto same = SearchEnchant(skillId)) {
    // A refresh never weakens what is held: level 2 with 4 turns, met by level 5 with 3 turns,
    // becomes level 5 with 4 turns. The entry keeps its first caster and item.
    same->level_ = std::max(same->level_, level);
    same->turn_ = std::max(same->turn_, DrawDuration(*skill));
    return true;
  }
  return append(level, DrawDuration(*skill));
}

// Within a group an equal priority is enough to replace the holder, and only a lower one is
// refused. A skill without a group always passes.
bool Field::CheckEnchantPossible(int32_t skillId) const {
  const auto skill = SkillAt(skillId);
  if (!skill || skill->groupId_ == -1) return true;
  const auto held = SearchEnchantGroup(skill->groupId_);
  const auto heldSkill = held ? held->GetSkill() : nullptr;
  return !heldSkill || skill->priority_ >= heldSkill->priority_;
}

std::shared_ptr<FighterEnchant> Field::SearchEnchant(int32_t skillId) const {
  return FighterEnchant::SearchIn(enchants_, skillId);
}

std::shared_ptr<FighterEnchant> Field::SearchEnchantGroup(int32_t skillGroupId) const {
  return FighterEnchant::SearchGroupIn(enchants_, skillGroupId);
}

bool Field::DelEnchant(int32_t skillId) {
  const auto before = enchants_.size();
  // Every entry with the id goes, so passing -1 would clear all enchants that have no skill.
  std::erase_if(enchants_, [skillId](const std::shared_ptr<FighterEnchant>& e) { return e->skillId_ == skillId; });
  UpdateOverwriteCell();
  return enchants_.size() != before;
}

void Field::UpdateOverwriteCell() {
  // The value -99 means that no area enchant is held, which keeps it apart from -1, where the
  // white area paints cells as having no event. With both areas held, the later entry in the list
  // wins.
  int32_t event = -99;
  for (const auto& enchant : enchants_) {
    if (enchant->skillId_ == SkillData::ID_WHITE_AREA) event = -1;
    if (enchant->skillId_ == SkillData::ID_BLUE_AREA) event = StageData::EVENT_BLUE;
  }
  // Without a change the cells must be left alone, or erased events would reappear on every
  // refresh.
  if (event == overwriteCell_) return;
  overwriteCell_ = event;
  // A change of the field-wide event shows again on the cells whose own
  // event was erased.
  for (const auto& row : mapchips_) {
    for (const auto& chip : row) {
      if (chip) chip->overwritable_ = true;
    }
  }
}

// Flat turns are added first and the summed percentages then apply to the result: a limit of 20
// with 5 flat turns and two bonuses of 10 percent gives 25 + 5 = 30.
int32_t Field::GetTimeLimit() const {
  int64_t flat = 0;
  int64_t percent = 0;
  for (const auto& enchant : enchants_) {
    const auto item = enchant->GetItem();
    const auto skill = enchant->skillId_ == -1 ? nullptr : enchant->GetSkill();
    const SkillData::Int4* table = nullptr;
    // An enchant without a skill takes its potence from its item, any other from its skill; when
    // that source is missing, the enchant adds nothing.
    if (enchant->skillId_ == -1) {
      if (item) table = &item->lunchPotence_;
    } else if (skill) {
      table = &skill->enchantPotence_;
    }
    if (!table) continue;
    const auto value =
        SkillData::GetPotentValue(nullptr, 0, *table, SkillData::CMDID_TIMELIMIT, 1, skill.get(), 1, -1, item.get());
    if (!value) continue;
    flat += (*value)[0];
    percent += (*value)[1];
  }
  // Bonuses of any size keep the limit a 32-bit turn count.
  const int64_t t = timeLimit_ + flat;
  const int64_t limit = t + t * percent / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(limit, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace game
