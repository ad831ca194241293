// Fuzz target: URL decoding of arbitrary texts never crashes, fails only with
// the two documented errors, never yields more than three units per input
// unit, and a decoded text without surrogates survives encoding and decoding
// again unchanged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "framework/runtime/lang/URLEncoder.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool HasSurrogate(const sys::String& s) {
  for (char16_t c : s.View()) {
    if (c >= 0xD800 && c <= 0xDFFF) return true;
  }
  return false;
}

void DecodeOnce(const sys::String& text, const sys::String& enc, bool roundTrip) {
  sys::String decoded;
  try {
    decoded = orvel::URLDecoder::Decode(text, enc);
  } catch (const sys::FormatException&) {
    return;
  } catch (const sys::ArgumentOutOfRangeException&) {
    return;
  }
  // Every unit brings at most three bytes ("+" and "%XX" one each), and no
  // byte decodes to more than one unit.
  Check(static_cast<size_t>(decoded.Length()) <= static_cast<size_t>(text.Length()) * 3);
  if (roundTrip && !HasSurrogate(decoded)) {
    const sys::String again = orvel::URLDecoder::Decode(orvel::URLEncoder::Encode(decoded, enc), enc);
    Check(again == decoded);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs are capped so that one run stays small whatever the fuzzer's
  // length limit is.
  if (size > (1u << 14)) return 0;
  const sys::String text = sys::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  DecodeOnce(text, sys::String(u"UTF-8"), true);
  // Shift_JIS does not round-trip every text (unmapped characters), so only
  // the bounds are checked there.
  DecodeOnce(text, sys::String(u"Shift_JIS"), false);
  return 0;
}
