// The battle hand and the mercenary advertisement in the game save: their
// blocks written from the game and read back into values that the loader
// hands over once the whole record has been read.

#include <utility>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/battle/Card.h"
#include "game/core/AppData.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

// A count of elements of at least elementBytes bytes each that the stream
// can still hold.
int32_t Count(const std::shared_ptr<orvel::InputStream>& is, int32_t elementBytes, const char16_t* what) {
  // Checks the count before a caller reserves or allocates by it, so a damaged record raises
  // IllegalFileException instead of asking for a huge block.
  const int32_t count = StreamUtil::ReadInt(is);
  const int64_t remaining = is->Remaining();
  // A negative remaining skips the size test. The product is taken in 64 bits so that a large
  // count cannot wrap: 3 elements of 8 bytes need 24, so 20 bytes left throws.
  if (count < 0 || (remaining >= 0 && static_cast<int64_t>(count) * elementBytes > remaining)) {
    throw orvel::IllegalFileException(String(what) + u": count " + JString::ValueOf(count) + u" with " +
                                      JString::ValueOf(remaining) + u" bytes left");
  }
  return count;
}

}  // namespace

void AppData::WriteCards(const std::shared_ptr<orvel::OutputStream>& os) const {
  StreamUtil::WriteInt(os, static_cast<int32_t>(cards_.size()));
  for (const auto& card : cards_) {
    // The count and any earlier cards are already in the stream when this throws, so the output is
    // then incomplete.
    if (!card) throw sys::InvalidOperationException(u"cards: an empty place in the hand");
    card->Serialize(os);
  }
}

// Builds a separate list and touches no member, so a throw part way leaves the current hand as it
// was.
std::vector<std::shared_ptr<Card>> AppData::ReadCards(const std::shared_ptr<orvel::InputStream>& is) {
  const int32_t n = Count(is, 8, u"cards");
  std::vector<std::shared_ptr<Card>> cards;
  cards.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    auto card = std::make_shared<Card>();
    card->Deserialize(is);
    cards.push_back(std::move(card));
  }
  return cards;
}

// The field order and the true flag of the entries must stay in step with ReadRecruit. Without a
// running advertisement the block is the single false flag.
void AppData::WriteRecruit(const std::shared_ptr<orvel::OutputStream>& os) const {
  StreamUtil::WriteBoolean(os, recruitRun_);
  if (!recruitRun_) return;
  // A null array is written as count 0 and so comes back as an empty array.
  const int32_t n = recruitRequire_.IsNull() ? 0 : recruitRequire_.Length();
  StreamUtil::WriteInt(os, n);
  for (int32_t i = 0; i < n; ++i) StreamUtil::WriteInt(os, recruitRequire_[i]);
  StreamUtil::WriteString(os, recruitUser_);
  StreamUtil::WriteInt(os, static_cast<int32_t>(recruitEntry_.size()));
  for (const ByteArray& entry : recruitEntry_) StreamUtil::Write(os, entry, true);
  StreamUtil::WriteLong(os, recruitTimeMax_);
  StreamUtil::WriteLong(os, recruitBegin_);
}

AppData::RecruitState AppData::ReadRecruit(const std::shared_ptr<orvel::InputStream>& is) {
  RecruitState state;
  state.run = StreamUtil::ReadBoolean(is);
  // Nothing follows a false flag, so reading on would consume the next block's bytes.
  if (!state.run) return state;
  const int32_t n = Count(is, 4, u"recruitment kind");
  state.require = IntArray(n);
  for (int32_t i = 0; i < n; ++i) state.require[i] = StreamUtil::ReadInt(is);
  state.user = StreamUtil::ReadString(is);
  const int32_t m = Count(is, 4, u"recruitment candidates");
  for (int32_t i = 0; i < m; ++i) state.entry.push_back(StreamUtil::Read(is, true));
  state.timeMax = StreamUtil::ReadLong(is);
  state.begin = StreamUtil::ReadLong(is);
  return state;
}

// All six members are replaced even when run is false, so nothing of an earlier advertisement
// remains. A null require becomes an empty array.
void AppData::SetRecruit(RecruitState state) {
  recruitRun_ = state.run;
  recruitRequire_ = state.require.IsNull() ? IntArray(0) : state.require;
  recruitUser_ = state.user;
  recruitEntry_ = std::move(state.entry);
  recruitTimeMax_ = state.timeMax;
  recruitBegin_ = state.begin;
}

}  // namespace game
