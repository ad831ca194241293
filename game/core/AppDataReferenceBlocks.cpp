// The game-save blocks whose entries are object references: the shop's and
// the store's goods, the lottery gifts and the room-object emphasis marks.
// Their packs are read in the first pass of a load and resolved once every
// owner list is in place.

#include <memory>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/model/DataPack.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

// The smallest reference record: its type byte.
constexpr int64_t kSmallestPack = 1;

// Checks a stored count before anything is allocated or read for it. entryBytes is the smallest
// size of an entry, so passing means the count is possible, not that the data is complete. The
// product is 64-bit: 10 entries of 3 bytes with 20 left raise the exception.
int32_t CheckedCount(const std::shared_ptr<orvel::InputStream>& stream, int32_t n, int64_t entryBytes,
                     const char16_t* what) {
  const int64_t remaining = stream->Remaining();
  if (n < 0 || n * entryBytes > remaining) {
    throw orvel::IllegalFileException(String(what) + u": count " + JString::ValueOf(n) + u" with " +
                                      JString::ValueOf(remaining) + u" bytes left");
  }
  return n;
}

}  // namespace

// Writes the count, then the packs back to back without lengths, in the order ReadPacks takes them
// in again.
void AppData::WritePacks(const std::shared_ptr<orvel::OutputStream>& os, const std::vector<DataPack>& packs) {
  StreamUtil::WriteInt(os, static_cast<int32_t>(packs.size()));
  for (const DataPack& pack : packs) pack.Serialize(os);
}

std::vector<std::shared_ptr<DataPack>> AppData::ReadPacks(const std::shared_ptr<orvel::InputStream>& stream,
                                                          const char16_t* what) {
  // The count is read before CheckedCount asks for the remaining bytes, so its own four bytes are
  // not included.
  const int32_t n = CheckedCount(stream, StreamUtil::ReadInt(stream), kSmallestPack, what);
  std::vector<std::shared_ptr<DataPack>> packs;
  packs.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    auto pack = std::make_shared<DataPack>();
    pack->Deserialize(stream);
    packs.push_back(std::move(pack));
  }
  return packs;
}

// Copies each pack out of its pointer into the value list that WritePacks takes; no pointer may be
// null.
std::vector<DataPack> AppData::PackValues(const std::vector<std::shared_ptr<DataPack>>& packs) {
  std::vector<DataPack> values;
  values.reserve(packs.size());
  for (const auto& pack : packs) values.push_back(*pack);
  return values;
}

void AppData::WriteRoomObjectEmphasis(const std::shared_ptr<orvel::OutputStream>& os) const {
  if (roomObjectEmphasis_.size() > ROOM_OBJECT_EMPHASIS_MAX) {
    throw sys::InvalidOperationException(u"room-object emphasis: " + JString::ValueOf(static_cast<int64_t>(roomObjectEmphasis_.size())) +
                                         u" entries do not fit the count byte");
  }
  // Every entry is checked before the first byte is written, so a refused list leaves nothing
  // half-written in the stream.
  for (const auto& e : roomObjectEmphasis_) {
    if (e.scene < 0 || e.scene > 255 || e.type < 0 || e.type > 255) {
      throw sys::InvalidOperationException(u"room-object emphasis: scene " + JString::ValueOf(e.scene) + u", type " +
                                           JString::ValueOf(e.type) + u" do not fit their bytes");
    }
  }
  StreamUtil::WriteByte(os, static_cast<uint8_t>(roomObjectEmphasis_.size()));
  for (const auto& e : roomObjectEmphasis_) {
    StreamUtil::WriteByte(os, static_cast<uint8_t>(e.scene));
    StreamUtil::WriteByte(os, static_cast<uint8_t>(e.type));
    // The flag tells the reader whether a pack follows; without it an entry ends after these three
    // bytes.
    StreamUtil::WriteBoolean(os, e.data != nullptr);
    if (e.data) e.data->Serialize(os);
  }
}

std::vector<AppData::RoomObjectEmphasis> AppData::ReadRoomObjectEmphasis(const std::shared_ptr<orvel::InputStream>& stream) {
  // The count is a signed byte: a stored count above 127 reads as negative
  // and gives an empty list.
  const int32_t stored = static_cast<int8_t>(StreamUtil::ReadByte(stream));
  // 3 is the smallest entry: scene, type and the flag, with no pack behind them.
  const int32_t n = stored < 0 ? 0 : CheckedCount(stream, stored, 3, u"room-object emphasis");
  std::vector<RoomObjectEmphasis> entries;
  for (int32_t i = 0; i < n; ++i) {
    RoomObjectEmphasis e;
    // The cast to an unsigned byte brings back the range 0 to 255 that the writer accepts, so a
    // stored 200 stays 200.
    e.scene = static_cast<uint8_t>(StreamUtil::ReadByte(stream));
    e.type = static_cast<uint8_t>(StreamUtil::ReadByte(stream));
    // With the flag off, data stays null, matching what was written for an entry without a pack.
    if (StreamUtil::ReadBoolean(stream)) {
      e.data = std::make_shared<DataPack>();
      e.data->Deserialize(stream);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace game
