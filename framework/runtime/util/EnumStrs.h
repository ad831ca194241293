#pragma once
// An enum-indexed array of text slots that reads and writes itself in the
// record byte format: the slot count as a big-endian int32, then every slot
// as a StreamUtil text (an int32 byte count, -1 for no text, then UTF-8).
//
// Reading follows EnumInts: slots past the stored count keep what they held,
// extra stored texts are read and dropped, a negative count changes nothing,
// and a record that ends early raises EOFException.

#include <cstdint>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/util/EnumArray.h"

namespace orvel {

template <class T>
class EnumStrs : public EnumArray<T, String> {
 public:
  using EnumArray<T, String>::EnumArray;

  // The slots themselves, shared, not a copy.
  StringArray ToArray() const { return this->ary_; }

  void Serialize(const OutputStreamPtr& stream) const {
    StreamUtil::WriteInt(stream, this->ary_.Length());
    for (const String& s : this->ary_) StreamUtil::WriteString(stream, s);
  }

  void Deserialize(const InputStreamPtr& stream) {
    const int32_t count = StreamUtil::ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
      String s = StreamUtil::ReadString(stream);
      if (i < this->ary_.Length()) this->ary_[i] = std::move(s);
    }
  }
};

}  // namespace orvel
