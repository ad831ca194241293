#include "framework/io/serial/BitArrayOutputStream.h"

namespace orvel {

BitArrayOutputStream::BitArrayOutputStream() : blos_(std::in_place) {}

ByteListOutputStream& BitArrayOutputStream::byteList() {
  if (!blos_) throw sys::ObjectDisposedException(u"The stream is closed.");
  return *blos_;
}

const ByteListOutputStream& BitArrayOutputStream::byteList() const {
  if (!blos_) throw sys::ObjectDisposedException(u"The stream is closed.");
  return *blos_;
}

void BitArrayOutputStream::Write(int32_t b) {
  ByteListOutputStream& bytes = byteList();
  buf_ |= (b & 1) << len_;
  ++count_;
  if (++len_ == 8) {
    bytes.Write(buf_);
    buf_ = 0;
    len_ = 0;
  }
}

void BitArrayOutputStream::completePending() {
  ByteListOutputStream& bytes = byteList();
  if (len_ == 0) return;
  bytes.Write(buf_);
  buf_ = 0;
  len_ = 0;
}

ByteArray BitArrayOutputStream::ToByteArray() {
  completePending();
  return byteList().ToByteArray();
}

ByteArray BitArrayOutputStream::ToByteArray(int32_t index, int32_t length, ByteArray dst) {
  completePending();
  return byteList().ToByteArray(index, length, std::move(dst));
}

int32_t BitArrayOutputStream::Size() const { return byteList().Size(); }

void BitArrayOutputStream::Reset() { byteList().Reset(); }

void BitArrayOutputStream::Close() {
  if (blos_) blos_->Close();
  blos_.reset();
}

}  // namespace orvel
