/*
 * Reads the version header during construction, which leaves the read position on the first
 * content byte. From then until disposal the version sits on the shared stack, and popped_ tells
 * whether this stream still owes a pop. A pop removes whatever is on top, so nested streams must
 * be disposed innermost first.
 */
#include "framework/io/serial/VersionInputStream.h"

#include <string>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/EOFException.h"

namespace orvel {

namespace {

String Decimal(int64_t v) { return String(std::to_string(v)); }

}  // namespace

VersionInputStream::VersionInputStream(const ByteArray& data, const VersionCode& version)
    : ByteArrayInputStream(data), version_(version.SharedState()) {
  // Mark as popped until the version is really pushed, so that a failed
  // constructor never pops an enclosing file's version.
  popped_ = true;
  ByteArray head(4);
  int32_t got = 0;
  while (got < 4) {
    const int32_t n = Read(head, got, 4 - got);
    if (n <= 0) break;
    got += n;
  }
  if (got < 4) {
    throw EOFException(String("request[4] read[") + Decimal(got) + u"]");
  }
  // The bytes are combined as unsigned values, so a high first byte is not shifted into a sign
  // bit; 00 00 01 02 gives 258.
  dataVersion_ = static_cast<int32_t>((static_cast<uint32_t>(head[0]) << 24) | (static_cast<uint32_t>(head[1]) << 16) |
                                      (static_cast<uint32_t>(head[2]) << 8) | static_cast<uint32_t>(head[3]));
  if (dataVersion_ > version_->latest) {
    throw sys::Exception(String("書き込まれているバージョンが新しすぎるため読み込めません。アップデートが必要です。データバージョン[") +
                         Decimal(dataVersion_) + u"] > アプリバージョン[" + Decimal(version_->latest) + u"]");
  }
  version_->queue.push_back(dataVersion_);
  popped_ = false;
}

VersionInputStream::~VersionInputStream() {
  if (!popped_) {
    popped_ = true;
    if (!version_->queue.empty()) version_->queue.pop_back();
  }
}

void VersionInputStream::Dispose() {
  if (!popped_) {
    popped_ = true;
    if (!version_->queue.empty()) version_->queue.pop_back();
  }
  Close();
}

}  // namespace orvel
