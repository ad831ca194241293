#pragma once
// Writes big-endian primitive values to any framework output stream, through
// views of it (see DataInputStream).

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/OutputStream.h"

namespace sys {
class BinaryWriter;
}

namespace orvel {

class DataOutputStream : public OutputStream {
 public:
  explicit DataOutputStream(const std::shared_ptr<OutputStream>& stream);
  ~DataOutputStream() override;

  void WriteBoolean(bool v);
  void WriteByte(int32_t v);
  void WriteShort(int32_t v);
  void WriteUnsignedShort(int32_t v);
  void WriteChar(int32_t v);
  void WriteInt(int32_t v);
  void WriteLong(int64_t v);
  void WriteFloat(float v);
  void WriteDouble(double v);
  // The UTF-8 byte count as an unsigned 16-bit value, then the bytes. A text
  // of more than 65535 UTF-8 bytes cannot be written: sys::IOException, and
  // nothing is written.
  void WriteUTF(const String& str);

  void Close() override;

  static void Reverse(const ByteArray& data);

 private:
  sys::BinaryWriter& Writer();

  std::unique_ptr<sys::BinaryWriter> bw_;
};

}  // namespace orvel
