/*
 * Answers the framework's stream calls from one wrapped platform stream. When that stream is a
 * view of another framework stream, view_ is set and most calls are forwarded to the viewed
 * stream, so that its overrides count. Otherwise the platform stream is asked directly. A subclass
 * that wraps nothing must supply Read() itself; the block reads and Skip are then built on it.
 */
#include "framework/runtime/lang/InputStream.h"

#include <cstdint>
#include <cstring>

#include "engine/sys/ScopeGuard.h"

#include "engine/sys/Stream.h"
#include "framework/runtime/lang/WrappedSystemStream.h"

namespace orvel {

InputStream::~InputStream() = default;

std::shared_ptr<InputStream> InputStream::Wrap(std::shared_ptr<sys::Stream> s) {
  auto in = std::make_shared<InputStream>();
  in->SetWrapped(std::move(s));
  return in;
}

void InputStream::SetWrapped(std::shared_ptr<sys::Stream> s) {
  wrapped_ = std::move(s);
  // view_ is a borrowed pointer into wrapped_, so the two must change together; replacing wrapped_
  // elsewhere would leave view_ dangling.
  view_ = dynamic_cast<WrappedSystemStream*>(wrapped_.get());
}

std::shared_ptr<WrappedSystemStream> InputStream::GetWrappedStream() {
  // shared_from_this() throws std::bad_weak_ptr unless a shared_ptr owns this stream, so this
  // cannot be called from a constructor.
  return std::make_shared<WrappedSystemStream>(shared_from_this());
}

int32_t InputStream::Available() {
  if (view_ && view_->GetInputStream()) return view_->GetInputStream()->Available();
  const int64_t left = Remaining();
  if (left <= 0) return 0;
  // Capped because the result is 32 bits wide: 3 GB left would otherwise turn negative.
  return left > INT32_MAX ? INT32_MAX : static_cast<int32_t>(left);
}

int64_t InputStream::Remaining() {
  if (view_) return view_->GetInputStream() ? view_->GetInputStream()->Remaining() : 0;
  if (!wrapped_ || !wrapped_->CanSeek()) return -1;
  try {
    const int64_t left = wrapped_->Length() - wrapped_->Position();
    // The position may lie past the end; that counts as nothing left, since -1 is kept for
    // "unknown".
    return left < 0 ? 0 : left;
  } catch (const sys::NotSupportedException&) {
    return -1;
  } catch (const sys::ObjectDisposedException&) {
    // A closed stream has nothing more to give, which is a known answer and so 0 instead of -1.
    return 0;
  }
}

void InputStream::Close() {
  if (wrapped_) wrapped_->Close();
}

void InputStream::Mark(int32_t readlimit) {
  if (view_) {
    if (view_->GetInputStream()) view_->GetInputStream()->Mark(readlimit);
    return;
  }
  // The base stream is told first, before the position is remembered for Reset.
  if (auto* base = dynamic_cast<WrappedSystemStream*>(baseStream_.get())) base->OnMark(readlimit);
  if (wrapped_) mark_ = wrapped_->Position();
}

bool InputStream::MarkSupported() {
  if (!wrapped_) return false;
  if (view_) return view_->GetInputStream() && view_->GetInputStream()->MarkSupported();
  return wrapped_->CanSeek();
}

int32_t InputStream::Read() {
  if (!wrapped_) throw sys::NotImplementedException();
  return wrapped_->ReadByte();
}

int32_t InputStream::Read(const ByteArray& buf) { return Read(buf, 0, buf.Length()); }

int32_t InputStream::Read(const ByteArray& b, int32_t off, int32_t len) {
  if (view_ && view_->GetInputStream()) return view_->GetInputStream()->Read(b, off, len);
  if (wrapped_) {
    const int32_t n = wrapped_->Read(b, off, len);
    return n < 1 ? -1 : n;
  }
  // With nothing wrapped, the bytes come one at a time from the subclass's own Read().
  for (int32_t i = 0; i < len; ++i) {
    const int32_t c = Read();
    if (c == -1) return -1;
    b[off + i] = static_cast<uint8_t>(c);
  }
  return len;
}

int32_t InputStream::ReadBytes(std::span<uint8_t> out) {
  constexpr std::size_t kScratch = 16;
  thread_local const ByteArray scratch(static_cast<int32_t>(kScratch));
  thread_local bool scratchBusy = false;
  // A Read override may itself call ReadBytes on this thread; the busy flag makes that inner call
  // take a fresh array, so it cannot overwrite the bytes of the outer one.
  const bool useScratch = out.size() <= kScratch && !scratchBusy;
  const ByteArray buffer = useScratch ? scratch : ByteArray(static_cast<int32_t>(out.size()));
  if (useScratch) scratchBusy = true;
  // The guard also runs when Read throws. It clears the flag only for the call that set it, so an
  // inner call leaves the outer one's claim in place.
  const sys::ScopeGuard release([&] {
    if (useScratch) scratchBusy = false;
  });
  const int32_t n = Read(buffer, 0, static_cast<int32_t>(out.size()));
  // The test matters: -1 cast to size_t would be an enormous length.
  if (n > 0) std::memcpy(out.data(), buffer.Data(), static_cast<std::size_t>(n));
  return n;
}

void InputStream::Reset() {
  if (!wrapped_) throw sys::IOException(u"mark/reset not supported");
  if (view_) {
    if (view_->GetInputStream()) view_->GetInputStream()->Reset();
    return;
  }
  // Without an earlier Mark this goes to position 0, the initial value of mark_.
  wrapped_->SetPosition(mark_);
}

int64_t InputStream::Skip(int64_t cnt) {
  if (view_ && view_->GetInputStream()) return view_->GetInputStream()->Skip(cnt);
  if (cnt < 1) return 0;
  int64_t done = 0;
  while (done < cnt && Read() != -1) ++done;
  // At the end of the data this is less than cnt: with 3 bytes left, Skip(10) gives 3.
  return done;
}

bool InputStream::CanSeek() const { return wrapped_ && wrapped_->CanSeek(); }

int64_t InputStream::Position() {
  if (!wrapped_) throw sys::NotSupportedException();
  return wrapped_->Position();
}

void InputStream::SetPosition(int64_t value) {
  if (!wrapped_) throw sys::NotSupportedException();
  wrapped_->SetPosition(value);
}

void InputStream::PushVersion(int32_t version) {
  versionStack_.push_back(version);
  version_ = version;
}

void InputStream::PopVersion() {
  if (versionStack_.empty()) return;
  versionStack_.pop_back();
  // version_ mirrors the top of the stack: after pushes of 2 and 5, one pop gives 2 and the next
  // gives 0.
  version_ = versionStack_.empty() ? 0 : versionStack_.back();
}

}  // namespace orvel
