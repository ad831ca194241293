#pragma once
// The platform's reader of primitive values over a byte stream. Values are
// little-endian, as on the platform; a value that the data ends inside raises
// EndOfStreamException. Closing the reader closes its stream.

#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/Stream.h"

namespace sys {

class BinaryReader {
 public:
  explicit BinaryReader(std::shared_ptr<Stream> input);

  const std::shared_ptr<Stream>& BaseStream() const { return input_; }

  uint8_t ReadByte();
  int8_t ReadSByte() { return static_cast<int8_t>(ReadByte()); }
  bool ReadBoolean() { return ReadByte() != 0; }
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
  uint16_t ReadUInt16();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  uint32_t ReadUInt32();
  int64_t ReadInt64() { return static_cast<int64_t>(ReadUInt64()); }
  uint64_t ReadUInt64();
  float ReadSingle();
  double ReadDouble();
  // One block read of the stream (may store fewer than `count` bytes).
  int32_t Read(const ByteArray& buffer, int32_t index, int32_t count);
  // Exactly `count` bytes into buffer[index...], or EndOfStreamException.
  void ReadExactly(const ByteArray& buffer, int32_t index, int32_t count);

  void Close();

 private:
  void Fill(int32_t count);

  std::shared_ptr<Stream> input_;
  ByteArray scratch_{ByteArray(8)};
};

}  // namespace sys
