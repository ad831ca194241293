#pragma once
// Numbers to and from byte arrays in either byte order. `endian` true means
// big-endian (most significant byte first, the order of every stored
// record), false little-endian. Arrays shorter than the width raise
// sys::ArgumentException.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class EncodeUtil {
 public:
  EncodeUtil() = delete;

  // Reverses `length` bytes: in place when `length` is the array's length,
  // otherwise in a new array holding the first `length` bytes.
  static ByteArray ConvertEndian(const ByteArray& data, int32_t length);

  static ByteArray ShortToByteAry(int16_t data, bool endian);
  static ByteArray ShortToByteAry(uint16_t data, bool endian);
  static ByteArray IntToByteAry(int32_t data, bool endian);
  static ByteArray IntToByteAry(uint32_t data, bool endian);
  static ByteArray LongToByteAry(int64_t data, bool endian);
  static ByteArray LongToByteAry(uint64_t data, bool endian);
  static ByteArray FloatToByteAry(float data, bool endian);
  static ByteArray DoubleToByteAry(double data, bool endian);

  // The same bytes stored into `buffer` from index 0; returns `buffer`.
  static ByteArray ShortToByteAry(int16_t data, const ByteArray& buffer, bool endian);
  static ByteArray ShortToByteAry(uint16_t data, const ByteArray& buffer, bool endian);
  static ByteArray IntToByteAry(int32_t data, const ByteArray& buffer, bool endian);
  static ByteArray IntToByteAry(uint32_t data, const ByteArray& buffer, bool endian);
  static ByteArray LongToByteAry(int64_t data, const ByteArray& buffer, bool endian);
  static ByteArray LongToByteAry(uint64_t data, const ByteArray& buffer, bool endian);
  static ByteArray FloatToByteAry(float data, const ByteArray& buffer, bool endian);
  static ByteArray DoubleToByteAry(double data, const ByteArray& buffer, bool endian);

  // The value in the first bytes of `data`. With `endian` true an array of
  // exactly the width is reversed in place on the way (ConvertEndian).
  static int16_t ByteAryToShort(const ByteArray& data, bool endian);
  static uint16_t ByteAryToUShort(const ByteArray& data, bool endian);
  static int32_t ByteAryToInt(const ByteArray& data, bool endian);
  static uint32_t ByteAryToUInt(const ByteArray& data, bool endian);
  static int64_t ByteAryToLong(const ByteArray& data, bool endian);
  static uint64_t ByteAryToULong(const ByteArray& data, bool endian);
  static float ByteAryToFloat(const ByteArray& data, bool endian);
  static double ByteAryToDouble(const ByteArray& data, bool endian);
};

}  // namespace orvel
