// Fuzz target: Base64 decoding of arbitrary bytes and texts never crashes,
// never allocates beyond three quarters of its input, and whatever it decodes
// encodes back to a text that decodes to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/io/serial/Base64.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckDecoded(const orvel::ByteArray& decoded, size_t inputUnits) {
  if (decoded.IsNull()) return;
  Check(static_cast<size_t>(decoded.Length()) <= inputUnits / 4 * 3);
  const orvel::String again = orvel::Base64::Encode(decoded);
  const orvel::ByteArray round = orvel::Base64::Decode(again);
  Check(!round.IsNull() && SequenceEqual(round, decoded));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs are capped so that one run stays small whatever the fuzzer's
  // length limit is.
  if (size > (1u << 16)) return 0;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  CheckDecoded(orvel::Base64::Decode(bytes), size);

  const orvel::String text =
      orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckDecoded(orvel::Base64::Decode(text), static_cast<size_t>(text.Length()));
  return 0;
}
