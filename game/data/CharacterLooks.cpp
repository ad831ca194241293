// How a person looks: the body images of its body slots and the height of
// its head.

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"

namespace game {

int32_t Character::GetBody(int32_t index) const {
  if (index < 0 || body_.IsNull() || index >= body_.Length()) return -1;
  // A person in a plain body (sprites up to 39) wears the clothes of its
  // job, chosen by gender.
  if (index == 0 && gender_ != -1 && body_[0] <= 39) {
    const AppData* app = AppData::Current();
    if (app && !app->jobData_.IsNull() && job_ >= 0 && job_ < app->jobData_.Length()) {
      if (const auto& job = app->jobData_[job_]; job && !job->body_.IsNull() && gender_ >= 0 &&
                                                 gender_ < job->body_.Length() && job->body_[gender_] != -1) {
        return job->body_[gender_];
      }
    }
  }
  return body_[index];
}

int32_t Character::GetHeadOffset() const {
  if (headHeight_ != 0) return headHeight_;
  const int32_t body = GetBody(0);
  return body >= 0 && body <= 39 ? (body & 1) : 0;
}

}  // namespace game
