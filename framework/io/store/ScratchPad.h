#pragma once
// The scratch pad of the older phone storage interface: numbered byte areas
// addressed by position. Only platform type 0 (Config::APPLI_TYPE 0) has
// them; on every other type each member is inert: opens and reads of arrays
// give none, number reads and the size give 0, writes keep nothing.
//
// On platform type 0 the byte-array members and the size keep their data:
// pad n is the file "sp<n>.bin" of the application's files folder
// (Storage::MEDIA_DATAFOLDER), replaced whole and atomically on each write.
// A write overwrites the bytes from its position and grows the pad as
// needed (a gap before the position reads as zeros); it never shortens the
// pad. Pads are at most PAD_MAX bytes; a negative number, position or
// length, or a range past PAD_MAX, raises sys::ArgumentOutOfRangeException,
// and a read past the pad's end sys::IOException. The streams and the
// number members stay inert on every type: nothing of this system uses
// them. Writers of the pads take one lock, so two writes never lose each
// other's bytes.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class DataInputStream;
class DataOutputStream;

class ScratchPad {
 public:
  ScratchPad() = delete;

  static constexpr int32_t PAD_MAX = 16 * 1024 * 1024;

  static std::shared_ptr<DataInputStream> OpenDataInputStream(int32_t /*no*/, int32_t /*pos*/) { return nullptr; }
  static std::shared_ptr<DataOutputStream> OpenDataOutputStream(int32_t /*no*/, int32_t /*pos*/) { return nullptr; }
  static sys::ObjectPtr Open(int32_t /*no*/, int32_t /*pos*/, int32_t /*mode*/) { return nullptr; }

  // length bytes of pad no from pos.
  static ByteArray ReadByteArray(int32_t no, int32_t pos, int32_t length);
  // Writes data into pad no from pos (null writes nothing).
  static void WriteByteArray(int32_t no, int32_t pos, const ByteArray& data);
  static int32_t ReadInt(int32_t /*no*/, int32_t /*pos*/) { return 0; }
  static void WriteInt(int32_t /*no*/, int32_t /*pos*/, int32_t /*value*/) {}
  static int64_t ReadLong(int32_t /*no*/, int32_t /*pos*/) { return 0; }
  static void WriteLong(int32_t /*no*/, int32_t /*pos*/, int64_t /*value*/) {}
  // The bytes of pad no from pos to its end (0 for a pad never written).
  static int32_t GetSPSize(int32_t no, int32_t pos);

  // The file of pad no.
  static String FileName(int32_t no);
};

}  // namespace orvel
