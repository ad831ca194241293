#include "framework/service/LineupManager.h"

#include <memory>
#include <utility>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

void LineupManager::Load(const ByteArray& data) {
  if (data.IsNull()) return;
  try {
    const auto in = std::make_shared<ByteArrayInputStream>(data);
    const int32_t n = StreamUtil::ReadShort(in);
    if (n < 0) throw sys::FormatException(u"line-up record: negative count");
    std::vector<int32_t> counts(static_cast<size_t>(n), 0);
    {
      std::lock_guard lock(lock_);
      showCount_ = counts;
    }
    for (int32_t i = 0; i < n; ++i) {
      const int8_t c = StreamUtil::ReadByte(in);
      std::lock_guard lock(lock_);
      showCount_[static_cast<size_t>(i)] = c;
    }
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager record", e);
  }
}

ByteArray LineupManager::Write() const {
  std::lock_guard lock(lock_);
  if (showCount_.size() > static_cast<size_t>(INT16_MAX)) return ByteArray();
  const auto os = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteShort(os, static_cast<int16_t>(showCount_.size()));
  for (int32_t c : showCount_) StreamUtil::WriteByte(os, static_cast<int8_t>(c & 0xFF));
  return os->ToByteArray();
}

std::vector<int32_t> LineupManager::GetShowCount() const {
  std::lock_guard lock(lock_);
  return showCount_;
}

void LineupManager::SetShowCount(std::vector<int32_t> counts) {
  std::lock_guard lock(lock_);
  showCount_ = std::move(counts);
}

}  // namespace orvel
