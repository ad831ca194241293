// The challenge info text of a rival's pilot. Properties: damage gives the
// system's errors only; a text that reads gives a challenge info that reads
// into a fresh pilot with the same text again; names stay within their cap.
#include <cstdint>
#include <cstdlib>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/Item.h"

namespace {

void Tables(game::AppData& app) {
  app.jobData_ = sys::Array<std::shared_ptr<game::JobData>>(3);
  for (int32_t i = 0; i < 3; ++i) app.jobData_[i] = std::make_shared<game::JobData>();
  app.skillData_ = sys::Array<std::shared_ptr<game::SkillData>>(20);
  for (int32_t i = 0; i < 20; ++i) app.skillData_[i] = std::make_shared<game::SkillData>();
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(50);
  app.itemData_[40] = std::make_shared<game::ItemData>();
  app.itemData_[40]->id_ = 40;
  app.itemIndexTable_ = sys::Array<game::IntArray>(50);
  app.itemIndexTable_[40] = game::IntArray{0};
  app.items_ = {std::make_shared<game::Item>(app.itemData_[40], 0)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (Tables(app), true);
  (void)ready;
  const orvel::String text = orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  game::Character got(-1);
  try {
    got.FromChallengeInfo(text);
  } catch (const sys::Exception&) {
    return 0;
  }
  if (!got.name_.IsNull() && got.name_.Length() > game::Character::WIRE_NAME_MAX) std::abort();
  const orvel::String once = got.ToChallengeInfo();
  game::Character again(-1);
  again.FromChallengeInfo(once);
  if (again.ToChallengeInfo() != once) std::abort();
  return 0;
}
