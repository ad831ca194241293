// Jobs and skills of a person: job changes, skill maxima, the equipped
// skills' order and the skill lists a screen shows.

#include <algorithm>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"

namespace game {

namespace {

std::shared_ptr<SkillData> Skill(int32_t id) {
  const AppData* app = AppData::Current();
  return app ? RecordAt(app->skillData_, id) : nullptr;
}

// Raises an 8-bit entry to at least value.
void AtLeast(sys::Array<int8_t>& row, int32_t index, int32_t value) {
  // Indices come straight from table rows; one outside the array is ignored.
  if (index < 0 || index >= row.Length()) return;
  if (row[index] < value) row[index] = static_cast<int8_t>(value);
}

}  // namespace

std::shared_ptr<JobData> Character::GetJob() const {
  const AppData* app = AppData::Current();
  return app ? RecordAt(app->jobData_, job_) : nullptr;
}

std::shared_ptr<SkillData> Character::GetEquipSkill(int32_t index) const {
  if (index < 0 || index >= equipSkill_.Length()) return nullptr;
  return Skill(equipSkill_[index]);
}

// Takes the old job's native skill away, enters the new job, and then raises maxima and grants
// skills in an order where later steps build on earlier ones.
void Character::ChangeJob(int32_t job, bool bonus) {
  // GetJob reads job_, so the old job must be looked up before job_ changes.
  if (const auto old = GetJob(); old && old->nativeSkill_ != -1) {
    const int32_t s = old->nativeSkill_;
    if (s >= 0 && s < skillLevel_.Length()) skillLevel_[s] = 0;
    if (s >= 0 && s < skillLevelMax_.Length()) skillLevelMax_[s] = 0;
  }
  job_ = job;
  const auto data = GetJob();
  // Coming back to a job keeps the rank already reached.
  if (job >= 0 && job < jobRank_.Length() && jobRank_[job] == 0) jobRank_[job] = 1;
  // An id without a record still becomes the current job, but grants nothing.
  if (!data) return;
  if (bonus) {
    for (int32_t i = 0; i < STATUS_END && i < data->status_.Length(); ++i) {
      // A penalty cannot push a status below 1: 3 with a change of -5 becomes 1.
      status_[i] = static_cast<int16_t>(std::max(status_[i] + data->status_[i], 1));
    }
  }
  // The ordinary maxima must be in place first, because the raises below are added on top of them.
  UpdateSkillLevelMax();
  for (int32_t r = 0; !data->learnSkills_.IsNull() && r < data->learnSkills_.Length(); ++r) {
    const IntArray& row = data->learnSkills_[r];
    // Values from 1000 on are raises, not levels: 1003 adds 3 to the maximum. UpdateSkillLevelMax
    // passes over them.
    if (row.IsNull() || row.Length() < 2 || row[1] < 1000) continue;
    const int32_t s = row[0];
    // 8-bit arithmetic: every change into the job adds the raise again.
    if (s >= 0 && s < skillLevelMax_.Length()) {
      skillLevelMax_[s] = static_cast<int8_t>(skillLevelMax_[s] + (row[1] - 1000));
    }
  }
  // Granted skills reach at least level 1 and keep a higher level. Active ones that are not yet
  // equipped take the first free slot, if there is one.
  for (int32_t s : data->skill_) {
    AtLeast(skillLevel_, s, 1);
    AtLeast(skillLevelMax_, s, 1);
    const auto skill = Skill(s);
    if (!skill || skill->GetSkillType() != SkillData::TYPE_ACTIVE || CheckEquipSkill(s)) continue;
    for (int32_t i = 0; i < GetEquipSkillMax(); ++i) {
      if (equipSkill_[i] == -1) {
        equipSkill_[i] = static_cast<int16_t>(s);
        break;
      }
    }
  }
  // The native skill is written last and directly, so its level replaces whatever the steps above
  // have set. A level of -1 stands for the skill's own maximum.
  if (data->nativeSkill_ != -1) {
    const int32_t s = data->nativeSkill_;
    int32_t level = data->nativeSkillLevel_;
    if (level == -1) {
      const auto skill = Skill(s);
      level = skill ? skill->GetLevelMax() : 0;
    }
    if (s >= 0 && s < skillLevel_.Length()) skillLevel_[s] = static_cast<int8_t>(level);
    if (s >= 0 && s < skillLevelMax_.Length()) skillLevelMax_[s] = static_cast<int8_t>(level);
  }
}

// Raises maxima from three sources: the job's learnable skills, the person's first skills and the
// skills open to the job's grade. Nothing is lowered here, so maxima from earlier jobs stay.
void Character::UpdateSkillLevelMax() {
  const AppData* app = AppData::Current();
  const auto job = GetJob();
  if (job) {
    for (int32_t r = 0; !job->learnSkills_.IsNull() && r < job->learnSkills_.Length(); ++r) {
      const IntArray& row = job->learnSkills_[r];
      if (row.IsNull() || row.Length() < 2) continue;
      int32_t level = row[1];
      if (level == -1) {
        const auto skill = Skill(row[0]);
        level = skill ? skill->GetLevelMax() : 0;
      }
      // Larger values are raises that ChangeJob adds itself.
      if (level <= 999) AtLeast(skillLevelMax_, row[0], level);
    }
  }
  // First skills count even without a job; the step after this one needs both a job and the game
  // state.
  for (int32_t r = 0; !firstSkill_.IsNull() && r < firstSkill_.Length(); ++r) {
    const ShortArray& row = firstSkill_[r];
    if (!row.IsNull() && row.Length() >= 2) AtLeast(skillLevelMax_, row[0], row[1]);
  }
  if (!job || !app) return;
  const int32_t grade = job->grade_;
  for (int32_t s = 0; !app->skillData_.IsNull() && s < app->skillData_.Length(); ++s) {
    const auto& skill = app->skillData_[s];
    if (!skill || skill->commonOpenLevel_.IsNull() || grade < 0 || grade >= skill->commonOpenLevel_.Length()) continue;
    // One entry per job grade, where -1 leaves the skill closed for that grade.
    const int32_t open = skill->commonOpenLevel_[grade];
    if (open != -1) AtLeast(skillLevelMax_, s, open);
  }
}

void Character::SortSkill() {
  const int32_t n = std::min(GetEquipSkillMax(), equipSkill_.Length());
  // Smaller keys come first. The steps of 1000 separate the groups and the id orders skills within
  // one, which holds while ids stay below 1000. Skill 5 in the second group gets 1005, and an
  // empty slot gets 10000 and moves to the end.
  auto key = [](int32_t id) {
    if (id == -1) return 10000;
    const auto skill = Skill(id);
    if (!skill) return id + 3000;
    if (skill->IsSing() && !skill->IsField()) return id + (skill->armsSelect_ ? 0 : 1000);
    return id + (skill->IsSing() ? 2000 : 3000);
  };
  // Swaps of neighbours keep equal keys in their order.
  for (int32_t pass = 0; pass < n; ++pass) {
    for (int32_t i = 0; i + 1 < n; ++i) {
      if (key(equipSkill_[i]) > key(equipSkill_[i + 1])) std::swap(equipSkill_[i], equipSkill_[i + 1]);
    }
  }
}

// List 1 holds the active skills and list 0 the rest. The two passes put new skills first and keep
// the sorted order within both halves.
std::array<std::vector<int32_t>, 2> Character::GetSkillTable() const {
  std::array<std::vector<int32_t>, 2> out;
  const AppData* app = AppData::Current();
  if (!app || app->sortedSkillData_.IsNull()) return out;
  std::vector<std::shared_ptr<SkillData>> order;
  for (const auto& skill : app->sortedSkillData_) {
    if (skill && skill->new_) order.push_back(skill);
  }
  for (const auto& skill : app->sortedSkillData_) {
    if (skill && !skill->new_) order.push_back(skill);
  }
  for (const auto& skill : order) {
    const int32_t id = skill->id_;
    // A maximum of 0 means this person cannot learn the skill, so it is not listed.
    if (id < 0 || id >= skillLevelMax_.Length() || skillLevelMax_[id] <= 0) continue;
    out[skill->GetSkillType() == SkillData::TYPE_ACTIVE ? 1 : 0].push_back(id);
  }
  return out;
}

}  // namespace game
