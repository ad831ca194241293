#pragma once
// The phone platform's system calls: array copying, the wall clock, exit,
// garbage collection and one device property.

#include <algorithm>
#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JSystem {
 public:
  // Copies `length` elements; when src and dst are the same array and the
  // ranges overlap, the result is as if the source range had been copied to
  // a temporary array first. A null array raises ArgumentNullException, a
  // negative position or length ArgumentOutOfRangeException, and a range
  // beyond either array ArgumentException; nothing is copied then.
  template <class T>
  static void Arraycopy(const Array<T>& src, int32_t src_position, const Array<T>& dst, int32_t dst_position,
                        int32_t length) {
    CheckCopy(src.IsNull(), dst.IsNull(), src_position, dst_position, length,
              src.IsNull() ? 0 : src.Length(), dst.IsNull() ? 0 : dst.Length());
    if (length <= 0) return;
    T* from = src.Data() + src_position;
    T* to = dst.Data() + dst_position;
    if (from == to) return;
    if (to > from && to < from + length) {
      std::copy_backward(from, from + length, to + length);
    } else {
      std::copy(from, from + length, to);
    }
  }

  // UTC milliseconds since 1970-01-01, from the installed clock.
  static int64_t CurrentTimeMillis();
  [[noreturn]] static void Exit(int32_t status);
  static void Gc();
  // "microedition.platform" and "Platform": the device model; null otherwise.
  static String GetProperty(const String& key);

 private:
  static void CheckCopy(bool srcNull, bool dstNull, int32_t srcPos, int32_t dstPos, int32_t length, int32_t srcLen,
                        int32_t dstLen);
};

}  // namespace orvel
