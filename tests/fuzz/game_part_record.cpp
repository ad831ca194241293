// The save record and the upload record of an owned part, against small
// tables (a weapon category, attributes 0 to 3, part model 5, material 12,
// special effect 4). The first byte picks the record. Properties: damage
// gives the system's errors only; a record that reads writes bytes that read
// back and write the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Parts.h"

namespace {

// Fills the shared AppData once per process: later inputs find partsData_ non-empty and return at
// once, so the tables must not be changed by a run.
void Tables() {
  game::AppData& app = game::AppData::GetInstance();
  if (app.partsData_.Length() > 0) return;
  app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(2);
  for (int32_t c = 0; c < 2; ++c) {
    auto category = std::make_shared<game::PartsCategoryData>();
    category->materialSlot_ = 2;
    category->magazine_ = 6;
    // Category 1 carries the arms flag and category 0 does not, so a part can meet either kind.
    category->flag_ = c == 1 ? game::PartsCategoryData::FLAG_ARMS : 0;
    app.partsCategoryData_[c] = category;
  }
  app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>(4);
  for (int32_t a = 0; a < 4; ++a) {
    app.attributeData_[a] = std::make_shared<game::AttributeData>();
    // Attribute 2 alone lacks the attack flag; 0, 1 and 3 have it.
    app.attributeData_[a]->flag_ = a == 2 ? 0 : game::AttributeData::FLAG_ATTACK;
  }
  // Tables are indexed by id, so the length is the highest id plus one: 6 slots for model 5, with
  // 0 to 4 left unfilled.
  app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(6);
  app.partsData_[5] = std::make_shared<game::PartsData>(orvel::String::FromUtf8(
      "5\tGun\t1\t0\t1\t\t0\t-1\t\t-1\t0\t0\t0\t1\t-1\t-1\t\t\t0\t1000\t\t-1\t0\t\t\t2\t0\t0\t1\t"
      "1,0,0,0,0,0,0,0,0,0,6,1,40,1,100,0,1,0\t1\t\t\t-1\t\t0\t\t\t\tA gun.\t0"));
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(13);
  app.itemData_[12] = std::make_shared<game::ItemData>();
  app.itemData_[12]->id_ = 12;
  app.specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>(5);
  app.specialEffectData_[4] = std::make_shared<game::SpecialEffectData>();
}

// The flag must match the one given to Read, since each record has its own pair of methods.
game::ByteArray Write(const game::Parts& p, bool upload) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  if (upload) {
    p.SerializeUpload(os);
  } else {
    p.Serialize(os);
  }
  return os->ToByteArray();
}

// Starts from a new part each time, so nothing from an earlier read can hide a field the record
// failed to restore.
game::Parts Read(const game::ByteArray& bytes, bool upload) {
  game::Parts p;
  auto in = std::make_shared<orvel::ByteArrayInputStream>(bytes);
  if (upload) {
    p.DeserializeUpload(in);
  } else {
    p.Deserialize(in);
  }
  return p;
}

// Lengths are compared first, which keeps the index within b; two empty arrays are equal.
bool Same(const game::ByteArray& a, const game::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no record to pick, and size - 1 below would wrap around.
  if (size == 0) return 0;
  Tables();
  // Only the lowest bit counts: 2 picks the save record, 3 the upload record.
  const bool upload = (data[0] & 1) != 0;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data + 1, size - 1));
  game::Parts first;
  try {
    first = Read(bytes, upload);
  } catch (const sys::Exception&) {
    return 0;
  }
  // Outside the try on purpose: an exception from here on escapes and ends the run as a failure.
  // The comparison is between the two written forms, not with the input, whose bytes may differ
  // from what is written.
  const game::ByteArray written = Write(first, upload);
  const game::ByteArray again = Write(Read(written, upload), upload);
  if (!Same(written, again)) std::abort();
  return 0;
}
