#pragma once
// The scratch pad of the older phone storage interface. This program keeps
// its data through Storage and RecordStore, so every member is inert: opens
// and reads of arrays give none, number reads and the size give 0, writes
// keep nothing. Each takes a scratch-pad number and a position.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class DataInputStream;
class DataOutputStream;

class ScratchPad {
 public:
  ScratchPad() = delete;

  static std::shared_ptr<DataInputStream> OpenDataInputStream(int32_t /*no*/, int32_t /*pos*/) { return nullptr; }
  static std::shared_ptr<DataOutputStream> OpenDataOutputStream(int32_t /*no*/, int32_t /*pos*/) { return nullptr; }
  static sys::ObjectPtr Open(int32_t /*no*/, int32_t /*pos*/, int32_t /*mode*/) { return nullptr; }

  static ByteArray ReadByteArray(int32_t /*no*/, int32_t /*pos*/, int32_t /*length*/) { return ByteArray(); }
  static void WriteByteArray(int32_t /*no*/, int32_t /*pos*/, const ByteArray& /*data*/) {}
  static int32_t ReadInt(int32_t /*no*/, int32_t /*pos*/) { return 0; }
  static void WriteInt(int32_t /*no*/, int32_t /*pos*/, int32_t /*value*/) {}
  static int64_t ReadLong(int32_t /*no*/, int32_t /*pos*/) { return 0; }
  static void WriteLong(int32_t /*no*/, int32_t /*pos*/, int64_t /*value*/) {}
  static int32_t GetSPSize(int32_t /*no*/, int32_t /*pos*/) { return 0; }
};

}  // namespace orvel
