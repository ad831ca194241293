/*
 * Builds the single-byte calls on the block Read and Write that a derived stream supplies, and
 * holds the shared range check.
 */
#include "engine/sys/Stream.h"

namespace sys {

int32_t Stream::ReadByte() {
  ByteArray one(1);
  return Read(one, 0, 1) == 0 ? -1 : one[0];
}

void Stream::WriteByte(uint8_t value) {
  ByteArray one{value};
  Write(one, 0, 1);
}

void Stream::CheckRange(const ByteArray& buffer, int32_t offset, int32_t count) {
  if (buffer.IsNull()) throw ArgumentNullException(u"Value cannot be null. (Parameter 'buffer')");
  if (offset < 0) ThrowArgumentOutOfRange("offset");
  if (count < 0) ThrowArgumentOutOfRange("count");
  // Subtracting cannot overflow as offset + count could: length 10 with offset 8 leaves 2, so
  // count 3 raises.
  if (buffer.Length() - offset < count) {
    throw ArgumentException(
        u"Offset and length were out of bounds for the array or count is greater than the number "
        u"of elements from index to the end of the source collection.");
  }
}

}  // namespace sys
