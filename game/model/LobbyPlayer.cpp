/*
 * Turns a lobby row into a player's fields and writes the row back out. Init does the parsing, and
 * the row constructor, MakePlayer and Deserialize lead to it. Serialize stores only the kept row,
 * so the derived fields are worked out again by Init when a save is read.
 */
#include "game/model/LobbyPlayer.h"

#include <string>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "game/data/Character.h"

namespace game {

using orvel::String;

namespace {

std::u16string Trim(std::u16string_view s) {
  // The wide blank U+3000 counts too, so a member padded with it alone trims to nothing and stays
  // null.
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000'; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

}  // namespace

void LobbyPlayer::Init(const orvel::GameDataRecord& record) {
  const String teamName = record.GetString(String(u"t_user.name"));
  const String info = record.GetString(String(u"s_info"));
  int32_t signal = 0;
  record.TryGetInteger(String(u"signal_state"), signal, 0);
  int32_t rank = 1;
  record.TryGetInteger(String(u"rank"), rank, 1);
  int32_t emblem = 0;
  sys::Array<std::shared_ptr<Character>> members(0);
  if (!info.IsNull()) {
    std::vector<std::u16string> fields;
    const std::u16string_view text = info.View();
    // An empty stretch between bars still makes a field: "7|a||b" gives "7", "a", "" and "b", so
    // members_ has three places and the middle one is null. Positions are kept, not closed up.
    for (size_t from = 0;;) {
      const size_t bar = text.find(u'|', from);
      fields.emplace_back(text.substr(from, bar == std::u16string_view::npos ? std::u16string_view::npos : bar - from));
      if (bar == std::u16string_view::npos) break;
      from = bar + 1;
    }
    const std::u16string& head = fields.front();
    // The emblem number ends at the first comma, so a head of "12,3" gives 12; without a comma the
    // whole head is parsed.
    emblem = orvel::JInteger::ParseInt(String(head.substr(0, head.find(u','))));
    members = sys::Array<std::shared_ptr<Character>>(static_cast<int32_t>(fields.size() - 1));
    for (size_t i = 1; i < fields.size(); ++i) {
      const std::u16string member = Trim(fields[i]);
      if (member.empty()) continue;
      auto c = std::make_shared<Character>(-1);
      c->FromChallengeInfo(String(member));
      members[static_cast<int32_t>(i - 1)] = std::move(c);
    }
  }
  // The parsing above works on locals because it can throw; the fields are assigned only once it
  // has succeeded.
  record_ = record;
  friendId_ = record.GetFriendId();
  number_ = record.GetNumber();
  teamName_ = teamName.IsNull() ? String(u"(no name)") : teamName;
  info_ = info;
  signal_ = signal;
  rank_ = rank;
  emblem_ = emblem;
  members_ = std::move(members);
}

void LobbyPlayer::Serialize(const orvel::OutputStreamPtr& os) const { record_.Serialize(os); }

void LobbyPlayer::Deserialize(const orvel::InputStreamPtr& stream) {
  orvel::GameDataRecord record;
  record.Deserialize(stream);
  Init(record);
}

sys::Array<std::shared_ptr<LobbyPlayer>> LobbyPlayer::MakePlayer(
    const sys::Array<std::shared_ptr<orvel::GameDataRecord>>& records) {
  if (records.IsNull()) return sys::Array<std::shared_ptr<LobbyPlayer>>();
  sys::Array<std::shared_ptr<LobbyPlayer>> players(records.Length());
  for (int32_t i = 0; i < records.Length(); ++i) players[i] = MakePlayer(records[i]);
  return players;
}

std::shared_ptr<LobbyPlayer> LobbyPlayer::MakePlayer(const std::shared_ptr<orvel::GameDataRecord>& record) {
  return record ? std::make_shared<LobbyPlayer>(*record) : nullptr;
}

}  // namespace game
