// The pilot upload form, as other players send it. Properties: damage gives
// the system's errors only; a form that reads writes itself again, and that
// writing reads back into the same bytes; names stay within their cap.
#include <cstdint>
#include <cstdlib>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/Item.h"

namespace {

// Three jobs, twenty skills, fifty item ids of which 40 holds a record and a
// stack of quality 0.
void Tables(game::AppData& app) {
  app.save_.reset();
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

game::ByteArray Upload(const game::Character& c) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  c.SerializeUpload(os);
  return os->ToByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (Tables(app), true);
  (void)ready;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  game::Character got(-1);
  try {
    got.DeserializeUpload(std::make_shared<orvel::ByteArrayInputStream>(bytes), nullptr);
  } catch (const sys::Exception&) {
    return 0;
  }
  if (!got.name_.IsNull() && got.name_.Length() > game::Character::WIRE_NAME_MAX) std::abort();
  if (!got.omit_.IsNull() && got.omit_.Length() > game::Character::WIRE_NAME_MAX) std::abort();
  const game::ByteArray once = Upload(got);
  game::Character again(-1);
  again.DeserializeUpload(std::make_shared<orvel::ByteArrayInputStream>(once), nullptr);
  if (Upload(again).ToVector() != once.ToVector()) std::abort();
  return 0;
}
