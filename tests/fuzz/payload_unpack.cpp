// Feeds arbitrary input to the payload unpacker twice: once as a payload text,
// and once as the compressed part of a payload whose checksum is made to match
// (so the expander behind the checksum is reached too, as it is by anyone who
// holds the key). It must never crash, hang or allocate without bound: it
// raises one of the system's errors, gives null, or gives a block that packs
// and unpacks back to itself; a block from the forged path can never outnumber
// the bits it was made from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/io/store/IntentUtil.h"
#include "framework/io/store/ScrambleSettings.h"

namespace {

constexpr std::array<int32_t, 11> kKeyWords = {0x12345678, -0x0F0E0D0C, 0x0BADF00D, 0x7F000001, -1, 0,
                                               0x01020304, 0x55AA55AA, -0x6789ABCD, 0x00FF00FF, 0x13579BDF};

void CheckRoundTrip(const orvel::ByteArray& block) {
  const orvel::ByteArray again = orvel::IntentUtil::UnpackReceivedData(orvel::IntentUtil::PackSendData(block));
  if (!SequenceEqual(again, block)) std::abort();
}

orvel::ByteArray Unpack(const orvel::String& text) {
  try {
    return orvel::IntentUtil::UnpackReceivedData(text);
  } catch (const sys::Exception&) {
    return {};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static const bool keyed = [] {
    orvel::ScrambleSettings::SetPayloadKeyWords(kKeyWords);
    return true;
  }();
  (void)keyed;

  // As a payload text (each byte one character, so every value is reachable).
  std::u16string chars(data, data + size);
  const orvel::ByteArray fromText = Unpack(orvel::String(chars));
  if (!fromText.IsNull()) CheckRoundTrip(fromText);

  // As the compressed part behind a matching checksum.
  const auto body = orvel::ByteArray::From(data, data + size);
  const orvel::ByteArray plain = orvel::IntentUtil::AddCrcTo(body);
  if (orvel::IntentUtil::RemoveCrcFrom(plain.Clone()).Length() != body.Length()) std::abort();
  const orvel::ByteArray fromBody = Unpack(orvel::IntentUtil::EncodeSendData(plain));
  if (fromBody.IsNull()) return 0;
  if (static_cast<size_t>(fromBody.Length()) > size * 8) std::abort();
  CheckRoundTrip(fromBody);
  return 0;
}
