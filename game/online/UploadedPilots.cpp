/*
 * Turns the raw bytes of uploaded records into pilots with aircraft, or throws
 * IllegalFileException. ReadTeam and ReadPilot both run inside Guarded, which folds a parser's
 * std::exception into that one type, and both build their pilots through ReadOne. A team passes
 * one stream as both arguments, so pilot and aircraft are read in turn from a single position,
 * while a lone pilot passes two separate streams. OwnerOf supplies the Owner that ReadOne stamps
 * on each pilot.
 */
#include "game/online/UploadedPilots.h"

#include <exception>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/GameDataRecord.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"

namespace game::uploaded {

namespace {

using orvel::IllegalFileException;
using orvel::StreamUtil;

[[noreturn]] void Refuse(const String& what) { throw IllegalFileException(u"uploaded pilots: " + what); }

// Reads one pilot and the aircraft that follows it in the stream, then gives
// them the owner and a ready aircraft.
std::shared_ptr<Character> ReadOne(const orvel::InputStreamPtr& pilotIn, const orvel::InputStreamPtr& planeIn,
                                   const Owner& owner) {
  auto pilot = std::make_shared<Character>(-1);
  pilot->DeserializeUpload(pilotIn, nullptr);
  auto plane = std::make_shared<Airplane>();
  plane->DeserializeUpload(planeIn);
  plane->AdjustAllMagazines();
  // Whatever durability the read left is replaced by the maximum.
  plane->durability_ = plane->GetDurabilityMax(true);
  pilot->plane_ = std::move(plane);
  pilot->belongTeamId_ = owner.friendId;
  pilot->belongTeam_ = owner.teamName;
  pilot->belongNumber_ = owner.number;
  pilot->belongCharaId_ = owner.charaId;
  pilot->teamRank_ = owner.teamRank;
  return pilot;
}

orvel::InputStreamPtr Stream(const ByteArray& bytes, const char16_t* what) {
  if (bytes.IsNull() || bytes.Length() == 0) Refuse(String(what) + u" is empty");
  return std::make_shared<orvel::ByteArrayInputStream>(bytes);
}

// Every failure of a reader, whatever its kind, refuses the record.
template <typename Read>
auto Guarded(Read read) {
  try {
    return read();
  } catch (const IllegalFileException&) {
    // Rethrown as it is, so a refusal made inside keeps its message and does not get the prefix
    // twice.
    throw;
  } catch (const std::exception& e) {
    Refuse(sys::ExceptionText(e));
  }
}

}  // namespace

Owner OwnerOf(const orvel::GameDataRecord& record) {
  Owner owner;
  owner.friendId = record.GetFriendId();
  owner.number = record.GetNumber();
  record.TryGetString(u"t_user.name", owner.teamName, String());
  record.TryGetInteger(u"chara_id", owner.charaId, -1);
  record.TryGetInteger(u"rank", owner.teamRank, -1);
  return owner;
}

std::vector<std::shared_ptr<Character>> ReadTeam(const ByteArray& d0, int32_t maxPilots, const Owner& owner) {
  return Guarded([&] {
    const auto in = Stream(d0, u"the team");
    const int32_t count = StreamUtil::ReadInt(in);
    // Checked before the first pilot is read, so the record's count cannot drive more than
    // maxPilots reads: with a maximum of 2, a count of 0 gives an empty team and 3 is refused.
    if (count < 0 || count > maxPilots) {
      Refuse(u"a team of " + orvel::JLong::ToString(count) + u" pilots, at most " +
             orvel::JLong::ToString(maxPilots));
    }
    std::vector<std::shared_ptr<Character>> pilots;
    for (int32_t i = 0; i < count; ++i) pilots.push_back(ReadOne(in, in, owner));
    return pilots;
  });
}

std::shared_ptr<Character> ReadPilot(const ByteArray& d0, const ByteArray& d1, const Owner& owner) {
  // C++ leaves the order of the two Stream calls open, so when both arrays are empty the message
  // may name either.
  return Guarded([&] { return ReadOne(Stream(d0, u"the pilot"), Stream(d1, u"the aircraft"), owner); });
}

}  // namespace game::uploaded
