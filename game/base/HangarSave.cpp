// The hangar's part of the game save: the grid, each floor and the work
// order of a workshop or laboratory. Every count read is checked against
// the bytes the stream still holds before anything is allocated, so a
// damaged record fails with IllegalFileException instead of reading
// garbage.

#include <algorithm>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

// A count of elements of at least elementBytes bytes each that the stream
// can still hold.
int32_t CheckCount(const orvel::InputStreamPtr& stream, int32_t n, int32_t elementBytes, const char16_t* what) {
  // A negative remaining count is taken as unknown, and then only negative counts are refused. The
  // product is formed in 64 bits so that a huge count cannot wrap round to a small one. With 100
  // bytes left and 32 bytes an element, 3 passes and 4 throws.
  const int64_t remaining = stream->Remaining();
  if (n < 0 || (remaining >= 0 && int64_t{n} * elementBytes > remaining)) {
    throw orvel::IllegalFileException(u"hangar " + sys::String(what) + u": count " + JInteger::ToString(n));
  }
  return n;
}
// The count is read before CheckCount asks what remains, so its own four bytes are not counted as
// room for elements.
int32_t ReadCount(const orvel::InputStreamPtr& stream, int32_t elementBytes, const char16_t* what) {
  return CheckCount(stream, StreamUtil::ReadInt(stream), elementBytes, what);
}

// Compares pointers, not contents. Null and an object absent from the list both give -1, which
// DeserializeFinal turns into an empty slot.
template <typename T>
int32_t IndexIn(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& object) {
  if (!object) return -1;
  const auto it = std::find(list.begin(), list.end(), object);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// A null entry is written as a default pack, so the count and the positions of later packs hold.
// Read back, that entry is a pack object and no longer null.
void WritePacks(const orvel::OutputStreamPtr& os, const std::vector<DataPackPtr>& packs) {
  StreamUtil::WriteInt(os, static_cast<int32_t>(packs.size()));
  for (const auto& pack : packs) (pack ? *pack : DataPack()).Serialize(os);
}

// A pack has no fixed size here, so the count is checked at one byte a pack. This bounds the loop,
// and the vector grows only as packs are really read.
std::vector<DataPackPtr> ReadPacks(const orvel::InputStreamPtr& stream, const char16_t* what) {
  const int32_t n = ReadCount(stream, 1, what);
  std::vector<DataPackPtr> packs;
  for (int32_t i = 0; i < n; ++i) {
    auto pack = std::make_shared<DataPack>();
    pack->Deserialize(stream);
    packs.push_back(std::move(pack));
  }
  return packs;
}

}  // namespace

// --- LaboTask ---

void LaboTask::Serialize(const orvel::OutputStreamPtr& os) const {
  // Lists behind a one-byte count: a longer list fails the write before its
  // first byte, rather than store a count the reader takes for another.
  if (type_ == TYPE_ANALYZE && analyzeResult_.size() > static_cast<size_t>(ANALYZE_MAX)) {
    throw sys::InvalidOperationException(u"hangar work order: " +
                                         JInteger::ToString(static_cast<int32_t>(analyzeResult_.size())) +
                                         u" analysis results do not fit the one-byte count");
  }
  // The limit is 254 slots, one less than a byte could count, because 0xFF is kept to mark a null
  // array.
  if (type_ == TYPE_PARTS_REINFORCE && !materialSlot_.IsNull() && materialSlot_.Length() >= 0xFF) {
    throw sys::InvalidOperationException(u"hangar work order: " + JInteger::ToString(materialSlot_.Length()) +
                                         u" material slots do not fit the one-byte count");
  }
  StreamUtil::WriteByte(os, static_cast<int8_t>(type_));
  // An idle order is the type byte alone. The reader stops at the same point, after resetting its
  // other fields to their defaults.
  if (type_ == TYPE_NONE) return;
  target_.Serialize(os);
  // These fields carry no tags, so their order is the format: the reader takes passage, total,
  // last and work time in exactly this sequence.
  for (const int64_t v : {passageTime_, totalTime_, lastTime_, workTime_}) StreamUtil::WriteLong(os, v);
  StreamUtil::WriteBoolean(os, end_);
  StreamUtil::WriteInt(os, endFrame_);
  StreamUtil::WriteInt(os, endLength_);
  StreamUtil::WriteBoolean(os, endEvent_);
  StreamUtil::WriteBoolean(os, start_);
  // The reader counts 32 bytes, or eight ints, for each of these rows. A change to the row's width
  // must change that figure too.
  StreamUtil::WriteInt(os, static_cast<int32_t>(workTask_.size()));
  for (const auto& row : workTask_) {
    for (const int32_t v : row) StreamUtil::WriteInt(os, v);
  }
  WritePacks(os, workData_);
  WritePacks(os, insertData_);
  WritePacks(os, removeData_);
  // Only these two types have a tail after the packs. The reader chooses its branch by the type
  // byte read at the start, so both sides must test the same types.
  if (type_ == TYPE_ANALYZE) {
    StreamUtil::WriteByte(os, static_cast<uint8_t>(analyzeResult_.size()));
    for (const auto& row : analyzeResult_) {
      for (const int32_t v : row) StreamUtil::WriteInt(os, v);
    }
  } else if (type_ == TYPE_PARTS_REINFORCE) {
    // Null and empty are kept apart: null is stored as 0xFF and an empty array as 0.
    if (materialSlot_.IsNull()) {
      StreamUtil::WriteByte(os, static_cast<uint8_t>(0xFF));
    } else {
      StreamUtil::WriteByte(os, static_cast<uint8_t>(materialSlot_.Length()));
      for (int32_t i = 0; i < materialSlot_.Length(); ++i) {
        for (const int32_t v : materialSlot_[i]) StreamUtil::WriteInt(os, v);
      }
    }
  }
}

// Mirrors Serialize field by field. The reset comes first, so nothing of an earlier order survives
// in fields the new record does not store. The holder is handed on to the target's own reading.
void LaboTask::Deserialize(const orvel::InputStreamPtr& stream, const std::shared_ptr<const void>& holder) {
  *this = LaboTask();
  type_ = StreamUtil::ReadByte(stream);
  if (type_ == TYPE_NONE) return;
  // The type decides which tail follows, so an unknown one is refused before anything more of the
  // record is read.
  if (type_ < TYPE_PARTS_REINFORCE || type_ > TYPE_TECHNOLOGY) {
    throw orvel::IllegalFileException(u"hangar work order: type " + JInteger::ToString(type_));
  }
  target_.Deserialize(stream, holder);
  passageTime_ = StreamUtil::ReadLong(stream);
  totalTime_ = StreamUtil::ReadLong(stream);
  lastTime_ = StreamUtil::ReadLong(stream);
  workTime_ = StreamUtil::ReadLong(stream);
  end_ = StreamUtil::ReadBoolean(stream);
  endFrame_ = StreamUtil::ReadInt(stream);
  endLength_ = StreamUtil::ReadInt(stream);
  endEvent_ = StreamUtil::ReadBoolean(stream);
  start_ = StreamUtil::ReadBoolean(stream);
  // The count is checked before the resize, so a damaged one cannot force a huge allocation.
  const int32_t rows = ReadCount(stream, 32, u"work rows");
  workTask_.resize(static_cast<size_t>(rows));
  for (auto& row : workTask_) {
    for (int32_t& v : row) v = StreamUtil::ReadInt(stream);
  }
  workData_ = ReadPacks(stream, u"work data");
  insertData_ = ReadPacks(stream, u"inserted data");
  removeData_ = ReadPacks(stream, u"removed data");
  if (type_ == TYPE_ANALYZE) {
    // A result takes 24 bytes, six ints. The count goes through the same check as the four-byte
    // counts, so it too must fit what is left in the stream.
    const int32_t n = CheckCount(stream, StreamUtil::ReadByte(stream), 24, u"analysis results");
    analyzeResult_.resize(static_cast<size_t>(n));
    for (auto& row : analyzeResult_) {
      for (int32_t& v : row) v = StreamUtil::ReadInt(stream);
    }
  } else if (type_ == TYPE_PARTS_REINFORCE) {
    // Read unsigned so that the null mark arrives as 255 and can be compared with 0xFF. In that
    // case materialSlot_ stays as the reset left it.
    const int32_t stored = StreamUtil::ReadUnsignedByte(stream);
    if (stored != 0xFF) {
      const int32_t n = CheckCount(stream, stored, 8, u"material slots");
      materialSlot_ = sys::Array<std::array<int32_t, 2>>(n);
      for (int32_t i = 0; i < n; ++i) {
        for (int32_t& v : materialSlot_[i]) v = StreamUtil::ReadInt(stream);
      }
    }
  }
}

// --- HangarFloor ---

void HangarFloor::Serialize(const orvel::OutputStreamPtr& os) const {
  // The model comes first because the reader passes it to Init before it takes any other field.
  // state_ must come before the build times, whose presence depends on it.
  for (const int32_t v : {modelId_, number_, xi_, yi_, x_, h_, state_, speed_}) StreamUtil::WriteInt(os, v);
  if (state_ == STATE_BUILD) {
    StreamUtil::WriteLong(os, buildTimeBegin_);
    StreamUtil::WriteLong(os, buildTimeLength_);
  }
  StreamUtil::WriteInt(os, static_cast<int32_t>(param_.size()));
  for (const int32_t v : param_) StreamUtil::WriteInt(os, v);
  StreamUtil::WriteInt(os, static_cast<int32_t>(paramL_.size()));
  for (const int64_t v : paramL_) StreamUtil::WriteLong(os, v);
  const AppData& app = AppData::GetInstance();
  // A null slot array is written as a count of 0, so it comes back as an array of length zero and
  // not as null.
  StreamUtil::WriteInt(os, planes_.IsNull() ? 0 : planes_.Length());
  for (int32_t i = 0; !planes_.IsNull() && i < planes_.Length(); ++i) {
    // Aircraft and parts are saved as positions in the game's lists. The slots come back right
    // only if those lists are restored in the same order.
    StreamUtil::WriteInt(os, IndexIn(app.airplanes_, planes_[i]));
  }
  StreamUtil::WriteInt(os, parts_.IsNull() ? 0 : parts_.Length());
  for (int32_t i = 0; !parts_.IsNull() && i < parts_.Length(); ++i) {
    StreamUtil::WriteInt(os, IndexIn(app.parts_, parts_[i]));
  }
  StreamUtil::WriteInt(os, charas_.IsNull() ? 0 : charas_.Length());
  for (int32_t i = 0; !charas_.IsNull() && i < charas_.Length(); ++i) {
    // Characters are saved by id_, but DeserializeFinal uses the number as a position in
    // characters_, so a character's id_ has to equal its index there.
    StreamUtil::WriteInt(os, charas_[i] ? charas_[i]->id_ : -1);
  }
  if (modelId_ == MODEL_WORKSHOP || modelId_ == MODEL_LABORATORY) laboTask_.Serialize(os);
}

// First of two passes: it reads the numbers and sizes the slot arrays, but leaves the slots empty
// and only collects their indices. DeserializeFinal fills them once the lists they point into are
// there.
void HangarFloor::Deserialize(const orvel::InputStreamPtr& stream) {
  Init(StreamUtil::ReadInt(stream));
  number_ = StreamUtil::ReadInt(stream);
  xi_ = StreamUtil::ReadInt(stream);
  yi_ = StreamUtil::ReadInt(stream);
  x_ = StreamUtil::ReadInt(stream);
  h_ = StreamUtil::ReadInt(stream);
  state_ = StreamUtil::ReadInt(stream);
  speed_ = StreamUtil::ReadInt(stream);
  if (state_ == STATE_BUILD) {
    buildTimeBegin_ = StreamUtil::ReadLong(stream);
    buildTimeLength_ = StreamUtil::ReadLong(stream);
  }
  // A longer stored list replaces Init's; a shorter one overwrites its front.
  const int32_t params = ReadCount(stream, 4, u"floor params");
  // If Init makes four params and two are stored, entries 0 and 1 are replaced while 2 and 3 keep
  // Init's values. If six are stored, the list grows to six.
  if (params > static_cast<int32_t>(param_.size())) param_.resize(static_cast<size_t>(params));
  for (int32_t i = 0; i < params; ++i) param_[static_cast<size_t>(i)] = StreamUtil::ReadInt(stream);
  const int32_t longs = ReadCount(stream, 8, u"floor long params");
  if (longs > static_cast<int32_t>(paramL_.size())) paramL_.resize(static_cast<size_t>(longs));
  for (int32_t i = 0; i < longs; ++i) paramL_[static_cast<size_t>(i)] = StreamUtil::ReadLong(stream);
  deserializeIndicies_.clear();
  const int32_t planes = ReadCount(stream, 4, u"aircraft slots");
  // The array lengths are what later splits the single index list. One aircraft, two part and
  // three character slots give six entries: 0 for the aircraft, 1 and 2 for the parts, 3 to 5 for
  // the characters.
  planes_ = sys::Array<std::shared_ptr<Airplane>>(planes);
  for (int32_t i = 0; i < planes; ++i) deserializeIndicies_.push_back(StreamUtil::ReadInt(stream));
  const int32_t parts = ReadCount(stream, 4, u"part slots");
  parts_ = sys::Array<std::shared_ptr<Parts>>(parts);
  for (int32_t i = 0; i < parts; ++i) deserializeIndicies_.push_back(StreamUtil::ReadInt(stream));
  const int32_t charas = ReadCount(stream, 4, u"character slots");
  charas_ = sys::Array<std::shared_ptr<Character>>(charas);
  for (int32_t i = 0; i < charas; ++i) deserializeIndicies_.push_back(StreamUtil::ReadInt(stream));
  if (modelId_ == MODEL_WORKSHOP || modelId_ == MODEL_LABORATORY) {
    // The floor passes itself as the holder. The lock succeeds because Hangar::Deserialize creates
    // its floors with make_shared.
    laboTask_.Deserialize(stream, weak_from_this().lock());
  }
}

// Second pass: turns the collected indices into pointers, so the aircraft, part and character
// lists must already be filled. Run it once per Deserialize: the index list is cleared at the end,
// and a second run would read -1 for every slot and empty them all.
void HangarFloor::DeserializeFinal() {
  // The lists of the game being read, while a load reads one.
  const PlayState& app = AppData::GetInstance().ReadingState();
  size_t next = 0;
  // The index waiting for slot of the list named what, checked against the
  // list's size; a stale one names this floor's cell, the slot and itself.
  auto take = [&](const auto& list, int32_t size, const char16_t* what, int32_t slot) {
    const int32_t index = next < deserializeIndicies_.size() ? deserializeIndicies_[next] : -1;
    ++next;
    // The decltype only names the pointer type and never calls the accessor, so an empty list is
    // not touched. It also gives both return statements the same type, which the lambda's deduced
    // return needs.
    if (index == -1) return decltype(list(0))();
    // With a list of five, indices 0 to 4 pass and 5 throws, as does any negative number other
    // than -1.
    if (index < 0 || index >= size) {
      throw orvel::IllegalFileException(u"hangar floor (" + JInteger::ToString(xi_) + u"," + JInteger::ToString(yi_) +
                                        u") " + sys::String(what) + u" slot " + JInteger::ToString(slot) +
                                        u": index " + JInteger::ToString(index) + u" of " +
                                        JInteger::ToString(size));
    }
    return list(index);
  };
  const auto planeAt = [&](int32_t i) { return app.airplanes_[static_cast<size_t>(i)]; };
  const auto partAt = [&](int32_t i) { return app.parts_[static_cast<size_t>(i)]; };
  const auto charaAt = [&](int32_t i) { return app.characters_[i]; };
  const int32_t charaCount = app.characters_.IsNull() ? 0 : app.characters_.Length();
  // The three loops draw on one running position, so they must go in the order Deserialize
  // collected: aircraft, parts, characters.
  for (int32_t i = 0; i < planes_.Length(); ++i) {
    planes_[i] = take(planeAt, static_cast<int32_t>(app.airplanes_.size()), u"aircraft", i);
  }
  for (int32_t i = 0; i < parts_.Length(); ++i) {
    parts_[i] = take(partAt, static_cast<int32_t>(app.parts_.size()), u"part", i);
  }
  for (int32_t i = 0; i < charas_.Length(); ++i) charas_[i] = take(charaAt, charaCount, u"character", i);
  deserializeIndicies_.clear();
}

// --- Hangar ---

void Hangar::Serialize(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, expandFloorNum_);
  const int32_t rows = floors_.IsNull() ? 0 : floors_.Length();
  StreamUtil::WriteInt(os, rows);
  for (int32_t row = 0; row < rows; ++row) {
    const auto& places = floors_[row];
    // Two places are written for each row whatever the row's real length, a missing one as a false
    // flag. The reader therefore needs no count per row.
    for (int32_t i = 0; i < 2; ++i) {
      const HangarFloorPtr floor = !places.IsNull() && i < places.Length() ? places[i] : nullptr;
      StreamUtil::WriteBoolean(os, floor != nullptr);
      if (floor) floor->Serialize(os);
    }
  }
}

void Hangar::Deserialize(const orvel::InputStreamPtr& stream) {
  expandFloorNum_ = StreamUtil::ReadInt(stream);
  // A row takes at least two bytes, its two presence flags, so ten remaining bytes allow five rows
  // at most.
  const int32_t rows = ReadCount(stream, 2, u"rows");
  // The grid is built aside and moved into floors_ after the last floor is read, so a throw on the
  // way leaves the former floors in place.
  sys::Array<sys::Array<HangarFloorPtr>> floors(rows);
  for (int32_t row = 0; row < rows; ++row) {
    floors[row] = sys::Array<HangarFloorPtr>(2);
    for (int32_t i = 0; i < 2; ++i) {
      if (!StreamUtil::ReadBoolean(stream)) continue;
      auto floor = std::make_shared<HangarFloor>(*this);
      floor->Deserialize(stream);
      floors[row][i] = std::move(floor);
    }
  }
  floors_ = std::move(floors);
  // Room objects are looked up by the floor they belong to, and the old ones belong to the floors
  // just replaced.
  roomObjects_.clear();
}

// Runs the second pass on each floor present. Call it after Deserialize and after the game's
// aircraft, parts and characters have been read.
void Hangar::DeserializeFinal() {
  for (int32_t row = 0; row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      if (places[i]) places[i]->DeserializeFinal();
    }
  }
}

}  // namespace game
