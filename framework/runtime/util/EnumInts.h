#pragma once
// An enum-indexed array of int32 slots that reads and writes itself in the
// record byte format: the slot count, then every slot, each a big-endian
// int32 (StreamUtil::WriteInt).
//
// Reading is tolerant of records written while the enumeration had fewer or
// more values: slots past the stored count keep what they held, stored values
// past the last slot are read and dropped. A negative count reads nothing
// more and changes no slot; a record that ends early raises EOFException after
// the slots read so far took their new values.

#include <cstdint>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/util/EnumArray.h"

namespace orvel {

template <class T>
class EnumInts : public EnumArray<T, int32_t> {
 public:
  using EnumArray<T, int32_t>::EnumArray;

  void Serialize(const OutputStreamPtr& stream) const {
    StreamUtil::WriteInt(stream, this->ary_.Length());
    for (const int32_t v : this->ary_) StreamUtil::WriteInt(stream, v);
  }

  void Deserialize(const InputStreamPtr& stream) {
    const int32_t count = StreamUtil::ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t v = StreamUtil::ReadInt(stream);
      if (i < this->ary_.Length()) this->ary_[i] = v;
    }
  }
};

}  // namespace orvel
