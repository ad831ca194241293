// Reads arbitrary bytes as the bonus the companion app hands over, as the
// install bonus's helper reads it once unpacked. Properties: damage gives
// the system's errors only; an item that reads holds no more app states
// than the bytes after its head could carry, and its fields written again
// in the wire form are the bytes it read; lowering its value never raises
// it and leaves it at most the maximum.
//
// Input: the bonus's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/online/IbHelper.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// The head: gid, value, time, state, install-data id and the count.
constexpr size_t kHead = 4 + 4 + 8 + 4 + 4 + 4;

orvel::ByteArray Wire(const game::BonusItem& item) {
  using orvel::StreamUtil;
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, item.GetGid());
  StreamUtil::WriteInt(os, item.GetBonusValue());
  StreamUtil::WriteLong(os, item.GetReceivedTimeMillis());
  StreamUtil::WriteInt(os, item.GetState());
  StreamUtil::WriteInt(os, item.GetInstallDataGid());
  StreamUtil::WriteInt(os, static_cast<int32_t>(item.GetGameAppliStateList().size()));
  for (const game::GameAppliState& s : item.GetGameAppliStateList()) s.Write(os);
  return os->ToByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const auto bytes = orvel::ByteArray::From(data, data + size);
  std::unique_ptr<game::BonusItem> item;
  try {
    item = std::make_unique<game::BonusItem>(bytes);
  } catch (const std::exception&) {
    return 0;
  }
  fuzz::Check(size >= kHead);
  fuzz::Check(item->GetGameAppliStateList().size() <= (size - kHead) / 8);
  const orvel::ByteArray wire = Wire(*item);
  fuzz::Check(static_cast<size_t>(wire.Length()) <= size);
  for (int32_t i = 0; i < wire.Length(); ++i) fuzz::Check(wire[i] == data[i]);
  game::BonusItem lowered = *item;
  lowered.ClampBonusValue(9999);
  fuzz::Check(lowered.GetBonusValue() <= 9999 && lowered.GetBonusValue() <= item->GetBonusValue());
  fuzz::Check(item->GetBonusValue() > 9999 || lowered.GetBonusValue() == item->GetBonusValue());
  return 0;
}
