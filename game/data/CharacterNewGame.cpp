// A person's state at the start of a game: the run-time state reset, the
// rolled first status values, and for a hireable pilot the job chain below
// its first job, the skills its level has learnt and the equipment of its
// level. A loaded record starts from the same state before its stored fields
// are read.

#include <algorithm>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/lang/JSystem.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"

namespace game {

namespace {

// Without the game state there is no job table and the result is null, so callers test it before
// use.
std::shared_ptr<JobData> Job(int32_t id) {
  const AppData* app = AppData::Current();
  return app ? RecordAt(app->jobData_, id) : nullptr;
}

std::shared_ptr<SkillData> Skill(int32_t id) {
  const AppData* app = AppData::Current();
  return app ? RecordAt(app->skillData_, id) : nullptr;
}

// An id without a skill record counts as not active.
bool IsActive(int32_t id) {
  const auto skill = Skill(id);
  return skill && skill->GetSkillType() == SkillData::TYPE_ACTIVE;
}

// Takes a random entry out of the list.
int32_t TakeRandom(std::vector<int32_t>& list) {
  // The list must not be empty. The entry leaves the list with the draw, so repeated calls cannot
  // pick the same entry twice.
  const auto at = list.begin() + Util::Random(static_cast<int32_t>(list.size()));
  const int32_t value = *at;
  list.erase(at);
  return value;
}

}  // namespace

// Init has to come first, because it sizes the arrays that the later steps fill. Level and job are
// set before the chain, and the skills before the equipped ones are sorted.
void Character::NewGame() {
  Init();
  RollFirstStatus();
  for (int32_t i = 0; i < STATUS_END && i < firstStatus_.Length(); ++i) status_[i] = firstStatus_[i];
  exp_ = 0;
  job_ = firstJob_;
  // A record with a first level of 0 or less still starts at level 1.
  level_ = std::max(firstLevel_, 1);
  unGuestCount_ = 0;

  // The chain ends with a change into firstJob_, so job_ has the same value afterwards.
  if (type_ == TYPE_NPC_PILOT) climbJobChain();

  // A person without a first job gets one of the jobs 0 to 2.
  if (job_ == -1) job_ = Util::Random(3);
  // Only an unset rank takes the level. A pilot whose chain has just ranked this job at 1 keeps
  // that 1.
  if (job_ >= 0 && job_ < jobRank_.Length() && jobRank_[job_] == 0) jobRank_[job_] = static_cast<int16_t>(level_);

  state_ = STATE_UNFINDED;
  if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
  mercenaryLock_ = Check(FLAG_MERCENARY_LOCK);

  // Each row is a skill and its level; short rows and ids outside the skill table are skipped.
  for (int32_t r = 0; !firstSkill_.IsNull() && r < firstSkill_.Length(); ++r) {
    const ShortArray& row = firstSkill_[r];
    if (row.IsNull() || row.Length() < 2) continue;
    const int32_t skill = row[0];
    if (skill < 0 || skill >= skillLevel_.Length()) continue;
    skillLevel_[skill] = static_cast<int8_t>(row[1]);
    if (!IsActive(skill)) continue;
    // An active skill takes the first free slot. With no slot free it stays learnt but not
    // equipped.
    for (int32_t i = 0; i < EQUIPSKILL_MAX; ++i) {
      if (equipSkill_[i] == -1) {
        equipSkill_[i] = static_cast<int16_t>(skill);
        break;
      }
    }
  }

  if (type_ == TYPE_NPC_PILOT) {
    // The chain does nothing for a first job of grade 1, so the maxima are raised here.
    // learnFirstSkills only picks skills that are still below their maximum.
    UpdateSkillLevelMax();
    // Leaving the block seeds the generator from the clock again, so later rolls do not follow
    // from this pilot's id.
    const sys::ScopeGuard reseed([] { Util::Randomize(orvel::JSystem::CurrentTimeMillis()); });
    // With the id as seed, the same starting state rolls the same skills and equipment in each new
    // game. The OR choices in climbJobChain are drawn earlier, before this seed is set.
    Util::Randomize(id_);
    learnFirstSkills();
    SortSkill();
    takeFirstEquipment();
  }

  failedAcquireSkill_ = sys::Array<int8_t>(skillLevel_.Length());
  failedAcquireBonus_ = 0;
  energy_ = GetEnergyMax();
  isRoomAppearance_ = false;
}

// Fills one job per grade downwards from the first job, then enters them upwards. If a grade 3
// first job needs jobs 4 (grade 1) and 7 (grade 2), and job 7 names no others, the changes run 4,
// 7, first job.
void Character::climbJobChain() {
  const auto first = Job(firstJob_);
  if (!first || first->grade_ <= 1) return;
  const int32_t top = first->grade_;
  // slots[g] holds the job of grade g (1 to top), -1 none.
  std::vector<int32_t> slots(static_cast<size_t>(top) + 1, -1);
  slots[static_cast<size_t>(top)] = firstJob_;
  // A later job of the same grade replaces the earlier one, and a job outside grades 1 to top is
  // ignored.
  auto place = [&](int32_t jobId) {
    const auto job = Job(jobId);
    if (job && job->grade_ >= 1 && job->grade_ <= top) slots[static_cast<size_t>(job->grade_)] = jobId;
  };
  // The walk stops at the first grade that no term has filled.
  for (int32_t g = top; g >= 1 && slots[static_cast<size_t>(g)] != -1; --g) {
    const auto job = Job(slots[static_cast<size_t>(g)]);
    if (!job || job->termJobs_.IsNull()) continue;
    const IntArray& terms = job->termJobs_;
    if (job->termJobType_ == JobData::TERMJOBTYPE_AND) {
      for (int32_t t : terms) place(t);
    } else if (job->termJobType_ == JobData::TERMJOBTYPE_OR && terms.Length() > 0) {
      place(terms[Util::Random(terms.Length())]);
    }
  }
  // Rising order matters: each change clears the previous job's native skill, so only the first
  // job's remains, while the other granted skills stay. Passing false leaves out the status
  // bonuses.
  for (int32_t g = 1; g <= top; ++g) {
    if (slots[static_cast<size_t>(g)] != -1) ChangeJob(slots[static_cast<size_t>(g)], false);
  }
}

void Character::learnFirstSkills() {
  // Five points per level above the first: level 11 gives 50. A first level of 0 gives -5, and the
  // loop below does not run.
  int64_t points = int64_t{5} * firstLevel_ - 5;
  std::vector<int32_t> candidates;
  for (int32_t s = 0; s < skillLevel_.Length() && s < skillLevelMax_.Length(); ++s) {
    if (skillLevel_[s] < skillLevelMax_[s]) candidates.push_back(s);
  }
  // Each round either raises a random skill by one level or drops it from the list, so the loop
  // ends.
  while (points >= 1 && !candidates.empty()) {
    const auto at = candidates.begin() + Util::Random(static_cast<int32_t>(candidates.size()));
    const int32_t s = *at;
    const auto skill = Skill(s);
    const int32_t cost = skill ? skill->GetAcquirePoint(skillLevel_[s] + 1) : -1;
    // A level without a cost cannot be learnt.
    if (cost < 0 || points < cost) {
      candidates.erase(at);
      continue;
    }
    skillLevel_[s] = static_cast<int8_t>(skillLevel_[s] + 1);
    if (skillLevel_[s] >= skillLevelMax_[s]) candidates.erase(at);
    points -= cost;
  }

  std::vector<int32_t> active;
  for (int32_t s = 0; s < skillLevel_.Length(); ++s) {
    if (skillLevel_[s] > 0 && IsActive(s)) active.push_back(s);
  }
  // Only the first two slots are filled here, and a slot that already holds a skill keeps it.
  for (int32_t i = 0; i < 2; ++i) {
    while (!active.empty() && equipSkill_[i] == -1) {
      const int32_t s = TakeRandom(active);
      if (equipSkill_[0] == s || equipSkill_[1] == s) continue;
      equipSkill_[i] = static_cast<int16_t>(s);
    }
  }
}

void Character::takeFirstEquipment() {
  const AppData* app = AppData::Current();
  if (!app) return;
  // Level 40 gives 360 / 80 = 4, so items of value 4 and 5 qualify. Levels below 9 are lifted to
  // band 1, and levels from 89 on reach band 10.
  const int32_t band = std::clamp(level_ * 9 / 80, 1, 10);
  for (int32_t slot : {EQUIP_ARMS, EQUIP_HEAD, EQUIP_BODY}) {
    const int32_t category = EQUIP_TO_CATEGORY[static_cast<size_t>(slot)];
    if (app->itemDataTable_.IsNull() || category >= app->itemDataTable_.Length()) continue;
    const auto& row = app->itemDataTable_[category];
    if (row.IsNull() || row.Length() == 0) continue;
    std::vector<std::shared_ptr<ItemData>> candidates;
    for (const auto& item : row) {
      if (item && item->value_ >= band && item->value_ <= band + 1) candidates.push_back(item);
    }
    // With band 4 and item values 1, 3 and 7, nothing matches 4 or 5, and the search below ends at
    // the item of value 3.
    if (candidates.empty()) {
      // The best item not above the band, starting from the first.
      std::shared_ptr<ItemData> taken = row[0];
      for (int32_t i = 1; i < row.Length(); ++i) {
        const auto& item = row[i];
        if (item && (!taken || (item->value_ > taken->value_ && item->value_ <= band))) taken = item;
      }
      if (taken) candidates.push_back(taken);
    }
    if (candidates.empty()) continue;
    const auto& chosen = candidates[static_cast<size_t>(Util::Random(static_cast<int32_t>(candidates.size())))];
    equips_[slot] = app->GetItem(chosen->id_, 0);
  }
}

}  // namespace game
