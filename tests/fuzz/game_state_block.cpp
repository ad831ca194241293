// The state blocks of master-data tables. Records read as many ints as their
// id says; properties: damage gives the system's errors only, and a block
// written from the records reads back into equal records.
#include <cstdint>
#include <cstdlib>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/BaseData.h"

namespace {

class Record final : public game::BaseData {
 public:
  explicit Record(int32_t id) { id_ = id; }
  void Serialize(const orvel::OutputStreamPtr& os) override {
    for (int32_t i = 0; i < id_ % 3; ++i) orvel::StreamUtil::WriteInt(os, values[i]);
  }
  void Deserialize(const orvel::InputStreamPtr& stream) override {
    for (int32_t i = 0; i < id_ % 3; ++i) values[i] = orvel::StreamUtil::ReadInt(stream);
  }
  int32_t values[2] = {0, 0};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  sys::Array<std::shared_ptr<game::BaseData>> table(8);
  for (int32_t i = 0; i < table.Length(); ++i) {
    if (i != 5) table[i] = std::make_shared<Record>(i);
  }
  try {
    game::BaseData::ReadStateBlock(table, bytes);
  } catch (const sys::Exception&) {
    // damaged blocks
  }
  const game::ByteArray written = game::BaseData::WriteStateBlock(table);
  sys::Array<std::shared_ptr<game::BaseData>> copy(8);
  for (int32_t i = 0; i < copy.Length(); ++i) {
    if (i != 5) copy[i] = std::make_shared<Record>(i);
  }
  game::BaseData::ReadStateBlock(copy, written);
  for (int32_t i = 0; i < table.Length(); ++i) {
    if (!table[i]) continue;
    const auto* a = static_cast<Record*>(table[i].get());
    const auto* b = static_cast<Record*>(copy[i].get());
    if (a->values[0] != b->values[0] || a->values[1] != b->values[1]) std::abort();
  }
  return 0;
}
