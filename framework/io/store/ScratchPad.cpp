/*
 * Keeps each numbered pad as one file in the data folder, reached through Storage. Each access
 * checks its range against PAD_MAX first, and a write loads the whole pad, overlays the new bytes
 * and stores it again. While APPLI_TYPE is not 0 there are no pads: reads give null, writes do
 * nothing and sizes are 0.
 */
#include "framework/io/store/ScratchPad.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "framework/app/Config.h"
#include "framework/io/store/Storage.h"

namespace orvel {

namespace {

bool HasPads() { return Config::APPLI_TYPE.load() == 0; }

std::mutex& PadLock() {
  static std::mutex lock;
  return lock;
}

// The sum is taken in 64 bits because position 2147483647 plus length 1 would overflow 32. A range
// ending exactly at PAD_MAX passes.
void CheckRange(int32_t no, int32_t pos, int64_t length) {
  if (no < 0 || pos < 0 || length < 0 || int64_t{pos} + length > ScratchPad::PAD_MAX) {
    throw sys::ArgumentOutOfRangeException(u"No scratch-pad range: pad " + String::FromUtf8(std::to_string(no)) +
                                           u", position " + String::FromUtf8(std::to_string(pos)) + u", length " +
                                           String::FromUtf8(std::to_string(length)));
  }
}

// The pad's bytes; empty for a pad never written.
ByteArray ReadPad(int32_t no) {
  const ByteArray stored = Storage::Read(Storage::MEDIA_DATAFOLDER, false, ScratchPad::FileName(no));
  return stored.IsNull() ? ByteArray(0) : stored;
}

}  // namespace

String ScratchPad::FileName(int32_t no) { return String::FromUtf8("sp" + std::to_string(no) + ".bin"); }

ByteArray ScratchPad::ReadByteArray(int32_t no, int32_t pos, int32_t length) {
  if (!HasPads()) return ByteArray();
  CheckRange(no, pos, length);
  const ByteArray pad = ReadPad(no);
  // A read beyond the stored bytes raises instead of returning fewer, so a pad never written
  // allows only a zero-length read at position 0.
  if (int64_t{pos} + length > pad.Length()) {
    throw sys::IOException(u"The scratch pad " + String::FromUtf8(std::to_string(no)) + u" holds " +
                           String::FromUtf8(std::to_string(pad.Length())) + u" bytes.");
  }
  ByteArray out(length);
  if (length > 0) std::memcpy(out.Data(), pad.Data() + pos, static_cast<size_t>(length));
  return out;
}

void ScratchPad::WriteByteArray(int32_t no, int32_t pos, const ByteArray& data) {
  if (!HasPads() || data.IsNull()) return;
  CheckRange(no, pos, data.Length());
  // Held from the read to the write: two writers working from the same old content would otherwise
  // lose one of the changes.
  std::lock_guard lock(PadLock());
  const ByteArray pad = ReadPad(no);
  // A write can grow a pad but not shrink it: with 10 bytes stored, 4 bytes at position 8 make 12,
  // while 4 at position 2 leave 10.
  ByteArray out(std::max(pad.Length(), pos + data.Length()));
  if (pad.Length() > 0) std::memcpy(out.Data(), pad.Data(), static_cast<size_t>(pad.Length()));
  if (data.Length() > 0) std::memcpy(out.Data() + pos, data.Data(), static_cast<size_t>(data.Length()));
  Storage::Write(Storage::MEDIA_DATAFOLDER, false, FileName(no), out);
}

int32_t ScratchPad::GetSPSize(int32_t no, int32_t pos) {
  if (!HasPads()) return 0;
  CheckRange(no, pos, 0);
  const auto storage = Storage::Open(Storage::MEDIA_DATAFOLDER, false);
  const int32_t size = storage ? storage->GetSize(FileName(no)) : -1;
  // Counts the bytes from pos to the end: 10 stored bytes give 6 at position 4. The clamp turns a
  // position past the end, or the -1 for no storage, into 0.
  return std::max(size - pos, 0);
}

}  // namespace orvel
