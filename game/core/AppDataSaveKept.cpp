// Blocks 27, 33 and 41 of the game save: the research bonuses, the pupils'
// login information and the play points, written from the game state and
// read back into it.

#include <algorithm>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

using In = std::shared_ptr<orvel::ByteArrayInputStream>;

// An index past the end of bins or a null entry gives a stream over zero bytes, so ReadKeptBlocks
// needs no separate case for a record without the block. Only the upper bound is tested here;
// index must not be negative.
In Open(const Array<ByteArray>& bins, int32_t index) {
  const ByteArray block = index < bins.Length() && !bins[index].IsNull() ? bins[index] : ByteArray(0);
  return std::make_shared<orvel::ByteArrayInputStream>(block);
}

// A list behind a count byte that the loader reads as signed.
uint8_t CountByte(int32_t count, const char16_t* what) {
  // ReadInts casts the byte to int8_t, so 127 is the largest count that survives the round trip:
  // 128 would come back as -128 and its ints would be left unread, shifting whatever follows in
  // the block.
  if (count < 0 || count > 127) {
    throw sys::InvalidOperationException(String(what) + u": " + JString::ValueOf(count) +
                                         u" entries do not fit the one-byte count");
  }
  return static_cast<uint8_t>(count);
}

// A null array is written like an empty one, as a single 0 byte. The count is checked before this
// list puts anything into the stream, but a list written earlier to the same stream stays there if
// this one throws.
void WriteInts(const std::shared_ptr<orvel::OutputStream>& os, const IntArray& values, const char16_t* what) {
  const int32_t n = values.IsNull() ? 0 : values.Length();
  StreamUtil::WriteByte(os, CountByte(n, what));
  for (int32_t i = 0; i < n; ++i) StreamUtil::WriteInt(os, values[i]);
}

// Fills values from the front with a signed count byte of ints; a count
// above 127 reads as negative and fills nothing, one beyond the array fails.
void ReadInts(const In& is, IntArray& values, const char16_t* what) {
  const int32_t n = static_cast<int8_t>(StreamUtil::ReadByte(is));
  // Checked before the loop, so a list that is too long throws with values still untouched. A
  // shorter list fills only the front: 8 entries for 10 places leave the last two as they were.
  if (n > values.Length()) {
    throw orvel::IllegalFileException(String(what) + u": " + JString::ValueOf(n) + u" entries for " +
                                      JString::ValueOf(values.Length()) + u" places");
  }
  for (int32_t i = 0; i < n; ++i) values[i] = StreamUtil::ReadInt(is);
}

}  // namespace

// Neither list carries a tag, so ReadKeptBlocks can tell them apart only by this order, aircraft
// first.
void AppData::WriteResearchBonus(const std::shared_ptr<orvel::OutputStream>& os) const {
  WriteInts(os, researchAirplaneBonus_, u"aircraft research bonuses");
  WriteInts(os, researchPartsBonus_, u"part research bonuses");
}

void AppData::WritePupilLogin(const std::shared_ptr<orvel::OutputStream>& os) const {
  // Five ints go out whatever the array holds, with 0 for a missing place, because the reader
  // takes five without a count. The item count therefore starts at byte 20 of the block.
  for (int32_t i = 0; i < 5; ++i) {
    StreamUtil::WriteInt(os, !pupilLoginInfo_.IsNull() && i < pupilLoginInfo_.Length() ? pupilLoginInfo_[i] : 0);
  }
  StreamUtil::WriteInt(os, static_cast<int32_t>(pupilLoginItems_.size()));
  for (const auto& [element, count] : pupilLoginItems_) {
    StreamUtil::WriteInt(os, element);
    StreamUtil::WriteInt(os, count);
  }
}

void AppData::WritePlayPoints(const std::shared_ptr<orvel::OutputStream>& os) const {
  StreamUtil::WriteLong(os, lastPlayPoint_);
  // No row or value count is stored, so the dimensions of lastPlayPointDetails_ are part of the
  // format. Changing them shifts the fields that follow for records already saved.
  for (const auto& row : lastPlayPointDetails_) {
    for (int64_t v : row) StreamUtil::WriteLong(os, v);
  }
  StreamUtil::WriteInt(os, playPointDecoId_);
  StreamUtil::WriteInt(os, playPointDecoRank_);
  StreamUtil::WriteInt(os, playPointClearArea_);
  StreamUtil::WriteInt(os, playPointClearStage_);
  StreamUtil::WriteLong(os, playPointHighScore_);
}

// Fills a local result and leaves the members alone, so a throw part-way changes nothing in the
// game. LoadGame holds the result until the other blocks are read, then passes it to
// TakeKeptBlocks.
AppData::KeptBlocks AppData::ReadKeptBlocks(const Array<ByteArray>& bins) const {
  KeptBlocks kept;
  {
    const In is = Open(bins, SAVEB_RESEARCH_BONUS);
    kept.researchAirplaneBonus = IntArray(RESEARCH_AIRPLANE_KINDS);
    // Sized by the current category table, not by the record: a record with more part bonuses than
    // there are categories fails the load in ReadInts.
    kept.researchPartsBonus = IntArray(partsCategoryData_.IsNull() ? 0 : partsCategoryData_.Length());
    ReadInts(is, kept.researchAirplaneBonus, u"aircraft research bonuses");
    ReadInts(is, kept.researchPartsBonus, u"part research bonuses");
  }
  {
    const In is = Open(bins, SAVEB_PUPIL_LOGIN);
    kept.pupilLoginInfo = IntArray(5);
    for (int32_t i = 0; i < 5; ++i) kept.pupilLoginInfo[i] = StreamUtil::ReadInt(is);
    const int32_t n = StreamUtil::ReadInt(is);
    // Each item takes 8 bytes, two ints, so a count of 3 needs 24 bytes left. The product is
    // widened first: 536870912 * 8 would wrap to 0 in 32 bits and pass.
    if (n < 0 || static_cast<int64_t>(n) * 8 > is->Remaining()) {
      throw orvel::IllegalFileException(u"pupil login items: count " + JString::ValueOf(n) + u" with " +
                                        JString::ValueOf(is->Remaining()) + u" bytes left");
    }
    for (int32_t i = 0; i < n; ++i) {
      const int32_t element = StreamUtil::ReadInt(is);
      kept.pupilLoginItems.push_back({element, StreamUtil::ReadInt(is)});
    }
  }
  {
    const In is = Open(bins, SAVEB_PLAYPOINT);
    kept.lastPlayPoint = StreamUtil::ReadLong(is);
    for (auto& row : kept.lastPlayPointDetails) {
      for (int64_t& v : row) v = StreamUtil::ReadLong(is);
    }
    kept.playPointDecoId = StreamUtil::ReadInt(is);
    kept.playPointDecoRank = StreamUtil::ReadInt(is);
    kept.playPointClearArea = StreamUtil::ReadInt(is);
    kept.playPointClearStage = StreamUtil::ReadInt(is);
    kept.playPointHighScore = StreamUtil::ReadLong(is);
  }
  return kept;
}

// Overwrites all ten members together, so blocks must come from a completed ReadKeptBlocks. The
// item list is moved out, and the caller should not use blocks afterwards.
void AppData::TakeKeptBlocks(KeptBlocks&& blocks) {
  researchAirplaneBonus_ = blocks.researchAirplaneBonus;
  researchPartsBonus_ = blocks.researchPartsBonus;
  pupilLoginInfo_ = blocks.pupilLoginInfo;
  pupilLoginItems_ = std::move(blocks.pupilLoginItems);
  lastPlayPoint_ = blocks.lastPlayPoint;
  lastPlayPointDetails_ = blocks.lastPlayPointDetails;
  playPointDecoId_ = blocks.playPointDecoId;
  playPointDecoRank_ = blocks.playPointDecoRank;
  playPointClearArea_ = blocks.playPointClearArea;
  playPointClearStage_ = blocks.playPointClearStage;
  playPointHighScore_ = blocks.playPointHighScore;
}

}  // namespace game
