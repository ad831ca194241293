// Fuzz target: the start-up batch's recording as the preference
// "BATCH_CONNECTION" keeps it. Any bytes either raise one of the stream's
// errors for damaged data or give requests, each with an address and its
// readable form made from it; written again and read back they give the
// same addresses and bodies, and the text written holds no readable form.
//
// Input: the recording's bytes (the preference is their Base64 text).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/io/serial/Base64.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/service/OrvelBase.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using Command = orvel::OrvelBase::ConnectCommand;

bool SameBody(const orvel::ByteArray& a, const orvel::ByteArray& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  return a.ToVector() == b.ToVector();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool keyed = [] {
    orvel::ScrambleSettings::SetQueryKey(orvel::ByteArray{0x5A, 0xC3, 0x17});
    return true;
  }();
  (void)keyed;
  const orvel::ByteArray bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  std::vector<Command> commands;
  try {
    commands = orvel::OrvelBase::ReadConnectBatching(orvel::Base64::Encode(bytes));
  } catch (const sys::IOException&) {
    return 0;  // the end of the data, a bad count or bytes left over
  } catch (const sys::OverflowException&) {
    return 0;  // a length below -1
  }
  fuzz::Check(commands.size() * 12 + 4 <= size);
  for (const Command& c : commands) {
    fuzz::Check(!c.url_.IsNull());
    fuzz::Check(c.decodeUrl_ == orvel::OrvelBase::DecodeUrl(c.url_));
    fuzz::Check(c.result_.IsNull());
  }
  const orvel::String written = orvel::OrvelBase::WriteConnectBatching(commands);
  const std::vector<Command> again = orvel::OrvelBase::ReadConnectBatching(written);
  fuzz::Check(again.size() == commands.size());
  for (size_t i = 0; i < again.size(); ++i) {
    fuzz::Check(again[i].url_ == commands[i].url_);
    fuzz::Check(SameBody(again[i].send_, commands[i].send_));
  }
  fuzz::Check(orvel::OrvelBase::WriteConnectBatching(again) == written);
  return 0;
}
