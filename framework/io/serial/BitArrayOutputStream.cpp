#include "framework/io/serial/BitArrayOutputStream.h"

namespace orvel {

BitArrayOutputStream::BitArrayOutputStream() : blos_(std::in_place) {}

ByteListOutputStream& BitArrayOutputStream::_Bytes() {
  if (!blos_) throw sys::ObjectDisposedException(u"The stream is closed.");
  return *blos_;
}

const ByteListOutputStream& BitArrayOutputStream::_Bytes() const {
  if (!blos_) throw sys::ObjectDisposedException(u"The stream is closed.");
  return *blos_;
}

void BitArrayOutputStream::Write(int32_t b) {
  ByteListOutputStream& bytes = _Bytes();
  buf_ |= (b & 1) << len_;
  ++count_;
  if (++len_ == 8) {
    bytes.Write(buf_);
    buf_ = 0;
    len_ = 0;
  }
}

void BitArrayOutputStream::_CompletePending() {
  ByteListOutputStream& bytes = _Bytes();
  if (len_ == 0) return;
  bytes.Write(buf_);
  buf_ = 0;
  len_ = 0;
}

ByteArray BitArrayOutputStream::ToByteArray() {
  _CompletePending();
  return _Bytes().ToByteArray();
}

ByteArray BitArrayOutputStream::ToByteArray(int32_t index, int32_t length, ByteArray dst) {
  _CompletePending();
  return _Bytes().ToByteArray(index, length, std::move(dst));
}

int32_t BitArrayOutputStream::Size() const { return _Bytes().Size(); }

void BitArrayOutputStream::Reset() { _Bytes().Reset(); }

void BitArrayOutputStream::Close() {
  if (blos_) blos_->Close();
  blos_.reset();
}

}  // namespace orvel
