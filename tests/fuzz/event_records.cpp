// The delayed-event and trial-event records of the game save. Properties:
// damage gives the system's errors only; a record that reads writes again
// and reads back to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/model/DelayEvent.h"
#include "game/model/TrialEvent.h"

namespace {

template <class T>
void RoundTrip(const orvel::ByteArray& bytes) {
  T record;
  try {
    record.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  } catch (const sys::Exception&) {
    return;
  }
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  try {
    record.Serialize(os);
  } catch (const sys::InvalidOperationException&) {
    return;  // an inline script beyond what its byte counts hold
  }
  const orvel::ByteArray once = os->ToByteArray();
  T again;
  again.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(once));
  auto os2 = std::make_shared<orvel::ByteArrayOutputStream>();
  again.Serialize(os2);
  const orvel::ByteArray twice = os2->ToByteArray();
  if (twice.Length() != once.Length()) std::abort();
  for (int32_t i = 0; i < once.Length(); ++i) {
    if (twice[i] != once[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  game::AppData::GetInstance();
  orvel::ByteArray bytes(static_cast<int32_t>(size - 1));
  for (size_t i = 1; i < size; ++i) bytes[static_cast<int32_t>(i - 1)] = data[i];
  if (data[0] & 1) {
    RoundTrip<game::TrialEvent>(bytes);
  } else {
    RoundTrip<game::DelayEvent>(bytes);
  }
  return 0;
}
