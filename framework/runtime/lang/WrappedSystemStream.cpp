/*
 * Presents a framework stream as a platform stream: reads go to the input side and writes to the
 * output side, and using the side that was not given to the constructor throws. Bytes moved in
 * either direction add to position_, which OnMark records for SetPosition to compare with. Length
 * always throws, so Seek from the end does too.
 */
#include "framework/runtime/lang/WrappedSystemStream.h"

namespace orvel {

namespace {
[[noreturn]] void ThrowNotSupported() { throw sys::NotSupportedException(); }
}  // namespace

int64_t WrappedSystemStream::Length() { ThrowNotSupported(); }
void WrappedSystemStream::SetLength(int64_t) { ThrowNotSupported(); }

int64_t WrappedSystemStream::Position() {
  // A seekable input reports its own position; otherwise the count kept here is the answer.
  if (ist_ && ist_->CanSeek()) return ist_->Position();
  return position_;
}

void WrappedSystemStream::SetPosition(int64_t value) {
  if (value == position_) return;
  // Tested before seeking, so a return to the mark goes through Reset even on an input that cannot
  // seek.
  if (value == markedPosition_ && ist_) {
    ist_->Reset();
    return;
  }
  if (ist_ && ist_->CanSeek()) {
    ist_->SetPosition(value);
    return;
  }
  ThrowNotSupported();
}

int64_t WrappedSystemStream::Seek(int64_t offset, sys::SeekOrigin origin) {
  switch (origin) {
    case sys::SeekOrigin::Begin: SetPosition(offset); break;
    case sys::SeekOrigin::Current: SetPosition(offset + Position()); break;
    case sys::SeekOrigin::End: SetPosition(offset + Length()); break;
    default: break;
  }
  return Position();
}

void WrappedSystemStream::Close() {
  if (ist_) ist_->Close();
  if (ost_) ost_->Close();
}

void WrappedSystemStream::Flush() {
  if (ost_) ost_->Flush();
}

int32_t WrappedSystemStream::Read(const ByteArray& buffer, int32_t offset, int32_t count) {
  if (!ist_) throw sys::NotSupportedException(u"Stream does not support reading.");
  const int32_t n = ist_->Read(buffer, offset, count);
  // The end marker must not be added to position_, or the count would step back by one.
  if (n == -1) return 0;
  position_ += n;
  return n;
}

int32_t WrappedSystemStream::ReadByte() {
  if (!ist_) throw sys::NotSupportedException(u"Stream does not support reading.");
  const int32_t b = ist_->Read();
  if (b != -1) ++position_;
  // Unlike the array Read, this passes -1 on, since 0 is a valid byte value.
  return b;
}

void WrappedSystemStream::Write(const ByteArray& buffer, int32_t offset, int32_t count) {
  if (!ost_) throw sys::NotSupportedException(u"Stream does not support writing.");
  ost_->Write(buffer, offset, count);
  // Counted after the write, so one that throws leaves the position unchanged.
  position_ += count;
}

void WrappedSystemStream::WriteByte(uint8_t value) {
  if (!ost_) throw sys::NotSupportedException(u"Stream does not support writing.");
  ost_->Write(value);
  position_ += 1;
}

void WrappedSystemStream::OnMark(int32_t nb) {
  markedPosition_ = position_;
  if (ist_) ist_->Mark(nb);
}

}  // namespace orvel
