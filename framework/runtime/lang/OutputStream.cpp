/*
 * Forwards writes, flushes and closes to one wrapped platform stream. When that stream is itself a
 * view of a framework output stream, writes skip the view and go straight to the stream behind it.
 * SetWrapped sets both pointers, and the write methods test the view first. With nothing wrapped,
 * Close and Flush do nothing and a single-byte write throws.
 */
#include "framework/runtime/lang/OutputStream.h"

#include <cstring>

#include "engine/sys/Stream.h"
#include "framework/runtime/lang/WrappedSystemStream.h"

namespace orvel {

OutputStream::~OutputStream() = default;

std::shared_ptr<OutputStream> OutputStream::Wrap(std::shared_ptr<sys::Stream> s) {
  auto out = std::make_shared<OutputStream>();
  out->SetWrapped(std::move(s));
  return out;
}

void OutputStream::SetWrapped(std::shared_ptr<sys::Stream> s) {
  wrapped_ = std::move(s);
  // Non-owning: wrapped_ keeps the object alive, so the two pointers must change together. Null
  // when the stream is no view.
  view_ = dynamic_cast<WrappedSystemStream*>(wrapped_.get());
}

std::shared_ptr<WrappedSystemStream> OutputStream::GetWrappedStream() {
  return std::make_shared<WrappedSystemStream>(shared_from_this());
}

void OutputStream::Close() {
  if (wrapped_) wrapped_->Close();
}

void OutputStream::Flush() {
  if (wrapped_) wrapped_->Flush();
}

void OutputStream::Write(int32_t b) {
  if (view_ && view_->GetOutputStream()) return view_->GetOutputStream()->Write(b);
  if (!wrapped_) throw sys::NotImplementedException();
  wrapped_->WriteByte(static_cast<uint8_t>(b));
}

void OutputStream::Write(const ByteArray& b) { Write(b, 0, b.Length()); }

void OutputStream::WriteBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  constexpr std::size_t kScratch = 16;
  if (bytes.size() > kScratch) {
    const ByteArray copy = ByteArray::From(bytes);
    Write(copy, 0, copy.Length());
    return;
  }
  // Up to 16 bytes reuse one array per thread, which saves an allocation for each short write.
  thread_local const ByteArray scratch(static_cast<int32_t>(kScratch));
  std::memcpy(scratch.Data(), bytes.data(), bytes.size());
  Write(scratch, 0, static_cast<int32_t>(bytes.size()));
}

void OutputStream::Write(const ByteArray& b, int32_t offset, int32_t len) {
  if (view_ && view_->GetOutputStream()) return view_->GetOutputStream()->Write(b, offset, len);
  if (wrapped_) return wrapped_->Write(b, offset, len);
  // Without a wrapped stream each byte goes through the virtual single-byte Write, so a subclass
  // that overrides only that one still handles whole arrays.
  for (int32_t i = 0; i < len; ++i) Write(b[offset + i]);
}

}  // namespace orvel
