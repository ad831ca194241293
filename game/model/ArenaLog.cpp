/*
 * Stores one arena battle as a save record and turns teams into and out of the text they travel
 * as. MakeInfo builds the text of a team; UnpackInfo takes the opponent's text in vsInfo_ apart,
 * reading the head itself and leaving the pilots to MakeMembers. Serialize and Deserialize have to
 * name the same fields in the same order, since the record carries no tags. The unpacked name,
 * rank, score and members are not saved, so a loaded entry needs UnpackInfo before they are used.
 */
#include "game/model/ArenaLog.h"

#include <algorithm>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"

namespace game {

using orvel::StreamUtil;
using orvel::String;

namespace {

// Empty parts are kept and there is at least one part: "a||b" gives "a", "" and "b", and an empty
// text gives one empty part. MakeMembers and UnpackInfo count on this when they use element 0 or
// subtract one from the size.
std::vector<std::u16string> SplitAt(std::u16string_view text, char16_t mark) {
  std::vector<std::u16string> parts;
  for (size_t from = 0;;) {
    const size_t at = text.find(mark, from);
    parts.emplace_back(text.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from));
    if (at == std::u16string_view::npos) return parts;
    from = at + 1;
  }
}

}  // namespace

void ArenaLog::Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const {
  StreamUtil::WriteInt(stream, vsFriendid_);
  StreamUtil::WriteString(stream, vsInfo_);
  StreamUtil::WriteString(stream, myInfo_);
  // The count -1 keeps a null array apart from an empty one, which is written as 0.
  StreamUtil::WriteInt(stream, data_.IsNull() ? -1 : data_.Length());
  for (uint8_t b : data_) StreamUtil::WriteByte(stream, b);
  StreamUtil::WriteInt(stream, result_);
  StreamUtil::WriteInt(stream, myScore_);
  StreamUtil::WriteInt(stream, vsScore_);
  StreamUtil::WriteInt(stream, revengeScore_);
  StreamUtil::WriteBoolean(stream, isRevenge_);
  StreamUtil::WriteLong(stream, timestamp_);
  StreamUtil::WriteBoolean(stream, decision_);
  StreamUtil::WriteBoolean(stream, sendScore_);
  StreamUtil::WriteBoolean(stream, sendLog_);
  StreamUtil::WriteInt(stream, key_);
  StreamUtil::WriteInt(stream, type_);
  StreamUtil::WriteBoolean(stream, new_);
}

void ArenaLog::Deserialize(const std::shared_ptr<orvel::InputStream>& stream) {
  vsFriendid_ = StreamUtil::ReadInt(stream);
  vsInfo_ = StreamUtil::ReadString(stream);
  myInfo_ = StreamUtil::ReadString(stream);
  const int32_t n = StreamUtil::ReadInt(stream);
  const int64_t remaining = stream->Remaining();
  // The count is checked before the array is allocated, so a damaged one cannot ask for a huge
  // block. A negative Remaining() gives no bound, and then just the lower limit applies.
  if (n < -1 || (remaining >= 0 && n > remaining)) throw orvel::IllegalFileException(u"arena log: bad data length");
  data_ = n == -1 ? sys::Array<uint8_t>() : sys::Array<uint8_t>(n);
  for (int32_t i = 0; i < n; ++i) data_[i] = static_cast<uint8_t>(StreamUtil::ReadByte(stream));
  result_ = StreamUtil::ReadInt(stream);
  myScore_ = StreamUtil::ReadInt(stream);
  vsScore_ = StreamUtil::ReadInt(stream);
  revengeScore_ = StreamUtil::ReadInt(stream);
  isRevenge_ = StreamUtil::ReadBoolean(stream);
  timestamp_ = StreamUtil::ReadLong(stream);
  decision_ = StreamUtil::ReadBoolean(stream);
  sendScore_ = StreamUtil::ReadBoolean(stream);
  sendLog_ = StreamUtil::ReadBoolean(stream);
  key_ = StreamUtil::ReadInt(stream);
  type_ = StreamUtil::ReadInt(stream);
  if (type_ != Offence && type_ != Defence) throw orvel::IllegalFileException(u"arena log: bad type");
  new_ = StreamUtil::ReadBoolean(stream);
  // read_ is not part of the record, so a loaded entry starts as unread.
  read_ = false;
}

String ArenaLog::MakeInfo(const String& teamName, int32_t rank, int32_t score,
                          const sys::Array<std::shared_ptr<Character>>& members) {
  // A null name is written as an empty field, which keeps rank and score in place: ",3,1200".
  std::u16string text = std::u16string(teamName.IsNull() ? std::u16string_view() : teamName.View()) + u"," + std::u16string(orvel::JInteger::ToString(rank).View()) + u"," +
                        std::u16string(orvel::JInteger::ToString(score).View());
  std::vector<std::shared_ptr<Character>> chosen;
  const std::shared_ptr<Character> leader = AppData::GetInstance().GetLeader();
  for (const auto& c : members) {
    if (!c || !c->plane_) continue;
    // The leader goes to the front because MakeMembers makes the first member field the TYPE_PC
    // pilot. If the leader is not among the members with a plane, the first of the others takes
    // that place.
    if (c == leader) {
      chosen.insert(chosen.begin(), c);
    } else {
      chosen.push_back(c);
    }
  }
  for (const auto& c : chosen) text += u"|" + std::u16string(c->ToChallengeInfo().View());
  return String(text);
}

sys::Array<std::shared_ptr<Character>> ArenaLog::MakeMembers(const String& info, const String& teamName,
                                                             int32_t friendId) {
  if (info.IsNull()) return sys::Array<std::shared_ptr<Character>>(0);
  const std::vector<std::u16string> fields = SplitAt(info.View(), u'|');
  // Field 0 is the head, so three fields make two members and a text without "|" makes an empty
  // array.
  sys::Array<std::shared_ptr<Character>> members(static_cast<int32_t>(fields.size() - 1));
  for (size_t i = 1; i < fields.size(); ++i) {
    auto c = std::make_shared<Character>(-1);
    c->FromChallengeInfo(String(fields[i]));
    c->belongTeam_ = teamName;
    c->belongTeamId_ = friendId;
    if (i == 1) c->type_ = Character::TYPE_PC;
    members[static_cast<int32_t>(i - 1)] = std::move(c);
  }
  return members;
}

int64_t ArenaLog::GetRevangeRemainTime() const {
  if (decision_) return 0;
  // The window is 24 * 3600000 = 86400000 ms, computed in 64 bits. Ten hours after the battle
  // 50400000 ms remain.
  const int64_t end = timestamp_ + REVANGE_HOUR * 3600000;
  return std::max<int64_t>(end - orvel::ClockTime::GetTime(), 0);
}

void ArenaLog::UnpackInfo() {
  if (vsInfo_.IsNull()) throw orvel::IllegalFileException(u"arena log: no team text");
  const std::u16string_view text = vsInfo_.View();
  // Without a "|" the find returns npos and substr takes the whole text, so a team without members
  // still reads.
  const std::vector<std::u16string> head = SplitAt(text.substr(0, text.find(u'|')), u',');
  // The head is "name,rank" or "name,rank,score"; any other count of
  // fields (a name holding "," among them) does not read.
  if (head.size() < 2) throw orvel::IllegalFileException(u"arena log: team text without rank");
  if (head.size() > 3) throw orvel::IllegalFileException(u"arena log: team text head of more than three fields");
  const int32_t rank = orvel::JInteger::ParseInt(String(head[1]));
  int32_t score = score_;
  // A score outside the range is pulled in rather than refused: 7200 becomes 5000 and -5 becomes
  // 0.
  if (head.size() == 3) score = std::clamp(orvel::JInteger::ParseInt(String(head[2])), 0, SCORE_MAX);
  const String teamName(head[0]);
  // The last step that can refuse the text runs before the first field is assigned. It gets the
  // local name because teamName_ still holds the earlier value here.
  auto members = MakeMembers(vsInfo_, teamName, vsFriendid_);
  teamName_ = teamName;
  teamRank_ = rank;
  score_ = score;
  members_ = std::move(members);
}

}  // namespace game
