#pragma once
// The byte conventions of every stored record and payload, and the readers
// and writers of its primitives: big-endian numbers without padding, booleans
// as one byte, byte arrays and texts behind a signed 32-bit length with -1 for
// a missing one. A reader that meets the end of the data raises EOFException
// ("request[n] read[k]"); nothing is filled in by default.

#include <atomic>
#include <cstdint>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {

class StreamUtil {
 public:
  // Marks of an empty geometry value.
  static constexpr int32_t INT_NULL = 123456789;
  static const float FLOAT_NULL;   // bit pattern 0x4CEB79A3 (123456792.0f)
  static constexpr double DOUBLE_NULL = 123456789.0;

  // Readers.
  // Exactly `size` bytes: -1 gives a missing array, 0 an empty one; any other
  // negative size is damaged data (sys::OverflowException).
  static ByteArray Read(const InputStreamPtr& stream, int32_t size);
  // The same into buf from index 0; returns buf (untouched for size < 1, a
  // missing array for -1).
  static ByteArray Read(const InputStreamPtr& stream, const ByteArray& buf, int32_t size);
  // Everything up to the end of the data.
  static ByteArray Read(const InputStreamPtr& stream);
  // size true: a 32-bit length, then that many bytes; false: Read(stream).
  static ByteArray Read(const InputStreamPtr& stream, bool size);
  static int8_t ReadByte(const InputStreamPtr& stream);
  static uint8_t ReadUnsignedByte(const InputStreamPtr& stream);
  // True only for the byte 1.
  static bool ReadBoolean(const InputStreamPtr& stream);
  static int16_t ReadShort(const InputStreamPtr& stream);
  static int16_t ReadShortLE(const InputStreamPtr& stream);
  static uint16_t ReadUnsignedShort(const InputStreamPtr& stream);
  static int32_t ReadInt(const InputStreamPtr& stream);
  static int32_t ReadIntLE(const InputStreamPtr& stream);
  static uint32_t ReadUnsignedInt(const InputStreamPtr& stream);
  static int64_t ReadLong(const InputStreamPtr& stream);
  static int64_t ReadLongLE(const InputStreamPtr& stream);
  static uint64_t ReadUnsignedLong(const InputStreamPtr& stream);
  static float ReadFloat(const InputStreamPtr& stream);
  // A 32-bit integer holding the value times 10000.
  static float ReadFloat_iOS_OLD(const InputStreamPtr& stream);
  static double ReadDouble(const InputStreamPtr& stream);
  // A length-prefixed text decoded with detection (UTF-8, else Shift_JIS).
  static String ReadString(const InputStreamPtr& stream);

  // Writers.
  static void Write(const OutputStreamPtr& os, const ByteArray& data, bool size);
  static void Write(const OutputStreamPtr& os, const ByteArray& data);
  static void WriteByte(const OutputStreamPtr& os, int8_t data);
  static void WriteByte(const OutputStreamPtr& os, uint8_t data);
  static void WriteBoolean(const OutputStreamPtr& os, bool data);
  static void WriteShort(const OutputStreamPtr& os, int16_t data);
  static void WriteShort(const OutputStreamPtr& os, uint16_t data);
  static void WriteInt(const OutputStreamPtr& os, int32_t data);
  static void WriteInt(const OutputStreamPtr& os, uint32_t data);
  static void WriteLong(const OutputStreamPtr& os, int64_t data);
  static void WriteLong(const OutputStreamPtr& os, uint64_t data);
  static void WriteFloat(const OutputStreamPtr& os, float data);
  static void WriteDouble(const OutputStreamPtr& os, double data);
  // UTF-8 behind a 32-bit length; a missing text is written as -1.
  static void WriteString(const OutputStreamPtr& os, const String& data);

  // Save-text translation, consulted by the text readers and writers while
  // Config::SAVEDATA_LOCALIZE is on.
  static inline std::atomic<bool> TranslateEnable{true};
  // The text to show for a text read from a save.
  static String ReadTranslate(const String& s);
  // Collects a text written to a save (development builds with the editor only).
  static void WriteTranslate(const String& s);

  // Tests: forget the translation table, then, unless `table` is missing,
  // load it from the bytes of a table file.
  static void ResetTranslationForTest(const ByteArray& table);

 private:
  static void _WriteBytes(const OutputStreamPtr& os, const ByteArray& bytes);
};

}  // namespace orvel
