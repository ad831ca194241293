// A pilot's job progress and the chance of learning a skill's next level.

#include <algorithm>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"

namespace game {

using orvel::Graph;

namespace {

// Missing data never has to be checked by callers: a null array and an index outside it, such as
// the -1 of a pilot without a job, both give def.
template <typename T>
T At(const sys::Array<T>& a, int32_t i, T def) {
  return a.IsNull() || i < 0 || i >= a.Length() ? def : a[i];
}

std::shared_ptr<JobData> JobOf(int32_t job) {
  const AppData* app = AppData::Current();
  return app ? At(app->jobData_, job, std::shared_ptr<JobData>()) : nullptr;
}

}  // namespace

void Character::LevelUp() {
  if (level_ >= GetLevelMax()) return;
  // The level rises before the job is looked up, so a pilot without a job still gains it, but no
  // status.
  ++level_;
  const auto job = JobOf(job_);
  if (!job) return;
  for (int32_t i = 0; i <= STATUS_LUCK; ++i) {
    const int32_t v = At(job->levelupStatus_, i, 0);
    // A 0 leaves the status alone without a draw, while -1 still gets the random part.
    if (v == 0) continue;
    const int32_t gain = (v == -1 ? 0 : v) + Util::Random(3);
    status_[i] = static_cast<int16_t>(status_[i] + gain);
  }
}

int32_t Character::GetNextJobLevel() const {
  if (type_ != TYPE_PC && type_ != TYPE_PUPIL) return -1;
  const auto job = JobOf(job_);
  if (!job) return -1;
  const int32_t next = job->grade_ + 1;
  if (next < 0 || static_cast<size_t>(next) >= JobData::JOBGRADE_LEVEL.size()) return -1;
  return JobData::JOBGRADE_LEVEL[static_cast<size_t>(next)];
}

bool Character::CheckJobChange() const {
  const int32_t level = GetNextJobLevel();
  return level != -1 && level_ >= level;
}

std::vector<int32_t> Character::GetNextJobs() const {
  std::vector<int32_t> out;
  const auto current = JobOf(job_);
  // Without a job g is 0, so the jobs of the first grade are offered. Unlike GetNextJobLevel, this
  // has no check of the pilot's type.
  const int32_t g = (current ? current->grade_ : -1) + 1;
  if (g < 0 || static_cast<size_t>(g) >= JobData::JOBGRADE_LEVEL.size()) return out;
  if (level_ < JobData::JOBGRADE_LEVEL[static_cast<size_t>(g)]) return out;
  const AppData* app = AppData::Current();
  if (!app || app->jobData_.IsNull()) return out;
  const auto rank = [this](int32_t job) { return At(jobRank_, job, int16_t{0}); };
  for (int32_t id = 0; id < app->jobData_.Length(); ++id) {
    const auto& job = app->jobData_[id];
    if (!job || job->grade_ != g) continue;
    const auto& terms = job->termJobs_;
    const int32_t n = terms.IsNull() ? 0 : terms.Length();
    bool ok = true;
    // With an empty list OR never opens the job and AND always does; a job of neither type needs
    // only the grade's level.
    if (job->termJobType_ == JobData::TERMJOBTYPE_OR) {
      ok = false;
      for (int32_t i = 0; i < n; ++i) ok = ok || rank(terms[i]) >= 1;
    } else if (job->termJobType_ == JobData::TERMJOBTYPE_AND) {
      for (int32_t i = 0; i < n; ++i) ok = ok && rank(terms[i]) != 0;
    }
    if (ok) out.push_back(id);
  }
  return out;
}

std::array<int32_t, 2> Character::GetAcquireSkillRatio(int32_t skillId, int32_t medal) {
  const AppData& app = AppData::GetInstance();
  const auto skill = At(app.skillData_, skillId, std::shared_ptr<SkillData>());
  const int32_t level = At(skillLevel_, skillId, int8_t{0});
  const int64_t a = skill ? skill->GetAcquireIq(level + 1) : -1;
  int64_t q = GetStatus(STATUS_IQ);
  // Only half of a shortfall below 50 counts: 30 becomes 40.
  if (q <= 49) q = (q - 50) / 2 + 50;
  int64_t m1 = 0;
  int64_t m2 = 0;
  // Medals and earlier failures build up two bonuses: m1 is added to the IQ as points, m2 as a
  // percentage of it.
  for (int32_t i = 0; i < medal; ++i) {
    m1 += Graph::Easing(5, 2, 5, i, 0);
    m2 += Graph::Easing(5, 1, 5, i, 0);
  }
  const int32_t failed = At(failedAcquireSkill_, skillId, int8_t{0});
  if (failed > 0) {
    m1 += Graph::Easing(10, 20, 3, failed - 1, 0);
    m2 += Graph::Easing(5, 10, 3, failed - 1, 0);
  }
  // The chance is where the boosted IQ lies between low and high. For a = 100 they are 70 and 130,
  // so 100 gives 50. The 10 on each side keeps the divisor above 0 when a is 0 or -1.
  const int64_t low = a * 80 / 100 - 10;
  const int64_t high = a * 120 / 100 + 10;
  int64_t r = sys::Div((q + m1 + q * m2 / 100 - low) * 100, high - low);
  // Low results fade out slowly: -8 still gives 1, and 0 is reached at -10.
  if (r <= 9) r = (r - 10) / 2 + 10;
  // Above 80 (plus 5 per medal) and again 10 further on, half counts.
  for (int64_t t = 80 + int64_t{5} * medal, k = 0; k < 2; ++k, t += 10) {
    // Without medals 120 becomes 100 at the first step and 95 at the second, which is returned as
    // {95, 100}.
    if (r > t) r = t + (r - t) / 2;
  }
  const auto chance = static_cast<int32_t>(std::clamp<int64_t>(r, 0, 100));
  const auto shown = static_cast<int32_t>(std::clamp<int64_t>(r < 95 ? r : 100, 0, 100));
  return {chance, shown};
}

}  // namespace game
