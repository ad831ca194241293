#pragma once
// Reads big-endian primitive values (and ReadIntLE) from any framework input
// stream. It reaches that stream only through views, so Available, Mark and
// Reset still answer for the stream underneath; values read through the
// primitive reader and blocks read through Read share one position.
// Every value raises sys::EndOfStreamException when the data ends inside it.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/InputStream.h"

namespace sys {
class BinaryReader;
}

namespace orvel {

class DataInputStream : public InputStream {
 public:
  explicit DataInputStream(const std::shared_ptr<InputStream>& stream);
  ~DataInputStream() override;

  bool ReadBoolean();
  int8_t ReadByte();
  int32_t ReadUnsignedByte();
  int16_t ReadShort();
  int32_t ReadUnsignedShort();
  char16_t ReadChar();
  int32_t ReadInt();
  int32_t ReadIntLE();
  int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  // An unsigned 16-bit byte count, then that many bytes of plain UTF-8.
  String ReadUTF();
  int32_t SkipBytes(int32_t n);
  // One block read each; they do not loop until the range is full.
  int32_t ReadFully(const ByteArray& b);
  int32_t ReadFully(const ByteArray& b, int32_t off, int32_t len);

  void Close() override;

  // Reverses a byte array in place (arrays shorter than 2 stay as they are).
  static void Reverse(const ByteArray& data);

 private:
  sys::BinaryReader& Reader();

  std::unique_ptr<sys::BinaryReader> br_;
};

}  // namespace orvel
