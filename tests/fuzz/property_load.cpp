// Feeds arbitrary bytes to Property::Load and Load_iOS_OLD. They must never
// crash, hang or allocate beyond the data. A record that loads writes a
// canonical form that loads back to the same bytes (texts aside, whose
// decoding detects the encoding), and Property::Loads answers exactly
// whether Load succeeds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/io/serial/Property.h"

namespace {

using namespace orvel;

void DropTexts(Property& p) {
  p.strs = StringArray();
  if (p.pros.IsNull()) return;
  for (const auto& child : p.pros) {
    if (child) DropTexts(*child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const auto input = ByteArray::From(data, data + size);
  for (const bool old : {false, true}) {
    Property p;
    try {
      if (old) {
        p.Load_iOS_OLD(input);
      } else {
        p.Load(input);
      }
    } catch (const sys::Exception&) {
      if (!old && Property::Loads(input.Span())) std::abort();
      continue;
    }
    if (!old && !Property::Loads(input.Span())) std::abort();
    DropTexts(p);
    const ByteArray once = p.ToByteArray();
    Property q;
    q.Load(once);
    if (!SequenceEqual(q.ToByteArray(), once)) std::abort();
  }
  return 0;
}
