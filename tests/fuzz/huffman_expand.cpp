// Feeds arbitrary blocks to the Huffman expander. It must never crash, hang or
// allocate without bound: it either raises one of the system's errors, gives
// null, or gives bytes that cannot outnumber the bits of the block. Whatever
// it gives must survive a compress and expand round trip unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/io/store/Compressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const auto input = orvel::ByteArray::From(data, data + size);
  orvel::ByteArray out;
  try {
    out = orvel::Compressor::Expand(input);
  } catch (const sys::Exception&) {
    return 0;
  }
  if (out.IsNull()) return 0;
  if (size == 0) {
    if (!ReferenceEquals(out, input)) std::abort();
    return 0;
  }
  if (static_cast<size_t>(out.Length()) > size * 8) std::abort();
  if (out.Length() == 0) return 0;
  const orvel::ByteArray again = orvel::Compressor::Expand(orvel::Compressor::Compress(out));
  if (!SequenceEqual(again, out)) std::abort();
  return 0;
}
