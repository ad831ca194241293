#include "framework/io/serial/EncodeUtil.h"

#include <algorithm>
#include <bit>

namespace orvel {

namespace {

void CheckLength(const ByteArray& data, int32_t width, const char16_t* what) {
  if (data.IsNull()) throw sys::ArgumentNullException(String(u"Value cannot be null. (Parameter '") + what + u"')");
  if (data.Length() < width) {
    throw sys::ArgumentException(String(u"Destination array is not long enough to hold the value. (Parameter '") +
                                 what + u"')");
  }
}

ByteArray Store(uint64_t v, int32_t width, const ByteArray& buffer, bool endian) {
  CheckLength(buffer, width, u"buffer");
  for (int32_t i = 0; i < width; ++i, v >>= 8) {
    buffer[endian ? width - 1 - i : i] = static_cast<uint8_t>(v);
  }
  return buffer;
}

ByteArray Make(uint64_t v, int32_t width, bool endian) { return Store(v, width, ByteArray(width), endian); }

uint64_t Load(const ByteArray& data, int32_t width, bool endian) {
  CheckLength(data, width, u"data");
  const ByteArray le = endian ? EncodeUtil::ConvertEndian(data, width) : data;
  uint64_t v = 0;
  for (int32_t i = width; i-- > 0;) v = (v << 8) | le[i];
  return v;
}

}  // namespace

ByteArray EncodeUtil::ConvertEndian(const ByteArray& data, int32_t length) {
  if (length < 0) sys::ThrowArgumentOutOfRange("length");
  CheckLength(data, length, u"data");
  if (length == data.Length()) {
    std::reverse(data.begin(), data.end());
    return data;
  }
  ByteArray copy(length);
  std::reverse_copy(data.begin(), data.begin() + length, copy.begin());
  return copy;
}

ByteArray EncodeUtil::ShortToByteAry(int16_t d, bool e) { return Make(static_cast<uint16_t>(d), 2, e); }
ByteArray EncodeUtil::ShortToByteAry(uint16_t d, bool e) { return Make(d, 2, e); }
ByteArray EncodeUtil::IntToByteAry(int32_t d, bool e) { return Make(static_cast<uint32_t>(d), 4, e); }
ByteArray EncodeUtil::IntToByteAry(uint32_t d, bool e) { return Make(d, 4, e); }
ByteArray EncodeUtil::LongToByteAry(int64_t d, bool e) { return Make(static_cast<uint64_t>(d), 8, e); }
ByteArray EncodeUtil::LongToByteAry(uint64_t d, bool e) { return Make(d, 8, e); }
ByteArray EncodeUtil::FloatToByteAry(float d, bool e) { return Make(std::bit_cast<uint32_t>(d), 4, e); }
ByteArray EncodeUtil::DoubleToByteAry(double d, bool e) { return Make(std::bit_cast<uint64_t>(d), 8, e); }

ByteArray EncodeUtil::ShortToByteAry(int16_t d, const ByteArray& b, bool e) { return Store(static_cast<uint16_t>(d), 2, b, e); }
ByteArray EncodeUtil::ShortToByteAry(uint16_t d, const ByteArray& b, bool e) { return Store(d, 2, b, e); }
ByteArray EncodeUtil::IntToByteAry(int32_t d, const ByteArray& b, bool e) { return Store(static_cast<uint32_t>(d), 4, b, e); }
ByteArray EncodeUtil::IntToByteAry(uint32_t d, const ByteArray& b, bool e) { return Store(d, 4, b, e); }
ByteArray EncodeUtil::LongToByteAry(int64_t d, const ByteArray& b, bool e) { return Store(static_cast<uint64_t>(d), 8, b, e); }
ByteArray EncodeUtil::LongToByteAry(uint64_t d, const ByteArray& b, bool e) { return Store(d, 8, b, e); }
ByteArray EncodeUtil::FloatToByteAry(float d, const ByteArray& b, bool e) { return Store(std::bit_cast<uint32_t>(d), 4, b, e); }
ByteArray EncodeUtil::DoubleToByteAry(double d, const ByteArray& b, bool e) { return Store(std::bit_cast<uint64_t>(d), 8, b, e); }

int16_t EncodeUtil::ByteAryToShort(const ByteArray& d, bool e) { return static_cast<int16_t>(Load(d, 2, e)); }
uint16_t EncodeUtil::ByteAryToUShort(const ByteArray& d, bool e) { return static_cast<uint16_t>(Load(d, 2, e)); }
int32_t EncodeUtil::ByteAryToInt(const ByteArray& d, bool e) { return static_cast<int32_t>(Load(d, 4, e)); }
uint32_t EncodeUtil::ByteAryToUInt(const ByteArray& d, bool e) { return static_cast<uint32_t>(Load(d, 4, e)); }
int64_t EncodeUtil::ByteAryToLong(const ByteArray& d, bool e) { return static_cast<int64_t>(Load(d, 8, e)); }
uint64_t EncodeUtil::ByteAryToULong(const ByteArray& d, bool e) { return Load(d, 8, e); }
float EncodeUtil::ByteAryToFloat(const ByteArray& d, bool e) { return std::bit_cast<float>(static_cast<uint32_t>(Load(d, 4, e))); }
double EncodeUtil::ByteAryToDouble(const ByteArray& d, bool e) { return std::bit_cast<double>(Load(d, 8, e)); }

}  // namespace orvel
