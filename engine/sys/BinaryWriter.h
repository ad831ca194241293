#pragma once
// The platform's writer of primitive values over a byte stream, little-endian
// as on the platform and unbuffered. Closing the writer closes its stream.

#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/Stream.h"

namespace sys {

class BinaryWriter {
 public:
  explicit BinaryWriter(std::shared_ptr<Stream> output);

  const std::shared_ptr<Stream>& BaseStream() const { return output_; }

  void WriteByte(uint8_t v);
  void WriteBoolean(bool v) { WriteByte(v ? 1 : 0); }
  void WriteUInt16(uint16_t v) { Put(v, 2); }
  void WriteInt16(int16_t v) { Put(static_cast<uint16_t>(v), 2); }
  void WriteUInt32(uint32_t v) { Put(v, 4); }
  void WriteInt32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
  void WriteUInt64(uint64_t v) { Put(v, 8); }
  void WriteInt64(int64_t v) { Put(static_cast<uint64_t>(v), 8); }
  void WriteSingle(float v);
  void WriteDouble(double v);
  void Write(const ByteArray& buffer, int32_t index, int32_t count);

  void Flush();
  void Close();

 private:
  void Put(uint64_t v, int32_t width);

  std::shared_ptr<Stream> output_;
  ByteArray scratch_{ByteArray(8)};
};

}  // namespace sys
