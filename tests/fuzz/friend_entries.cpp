// Reads arbitrary bytes as the friend server's answers, through the friend
// service's readers: the friend list, one entry (a search or the random
// player) and a friend count. Properties: damage gives the system's errors
// only; an entry's id is its text up to the first "|" and its name ends with
// the player-text mark U+0008; an entry kept in the friend record reads back
// whole; an entry or a list written again from what was read (names of the
// basic plane, which the encoder takes unit by unit) reads to the same
// players; a list holds only requests and friends, never more than its
// pieces.
//
// Input: the first byte picks the reader (0: list, 1: entry, 2: count); the
// rest is the answer, decoded as the requests decode it (UTF-8).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/online/FriendData.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using game::Friend;
using game::FriendData;
using orvel::String;

bool SameFriend(const Friend& a, const Friend& b) {
  return a.GetFriendId() == b.GetFriendId() && a.GetName() == b.GetName() && a.GetState() == b.GetState() &&
         a.GetMinute() == b.GetMinute() && a.GetUpdated() == b.GetUpdated();
}

bool SameList(const std::vector<Friend>& a, const std::vector<Friend>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SameFriend(a[i], b[i])) return false;
  }
  return true;
}

bool BasicPlane(const String& s) {
  for (const char16_t c : s.View()) {
    if (c >= 0xD800 && c <= 0xDFFF) return false;
  }
  return true;
}

// The entry as the server writes it from the player's fields.
String Entry(const Friend& f) {
  return f.GetFriendId() + u"|" + orvel::URLEncoder::Encode(f.GetName(), u"UTF-8") + u"|" +
         orvel::JInteger::ToString(f.GetState()) + u"|" + orvel::JInteger::ToString(f.GetMinute()) + u"|" +
         orvel::JInteger::ToString(f.GetUpdated());
}

// What every read entry holds, and that the friend record keeps it whole.
void CheckEntry(const Friend& f) {
  const String& id = f.GetFriendId();
  fuzz::Check(!id.IsNull() && !id.Contains(u"|"));
  const String& name = f.GetName();
  fuzz::Check(name.Length() > 0 && name[name.Length() - 1] == u'\u0008');
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  f.Serialize(os);
  Friend kept;
  kept.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(os->ToByteArray()));
  fuzz::Check(SameFriend(kept, f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  orvel::ByteArray bytes(static_cast<int32_t>(size - 1));
  for (size_t i = 1; i < size; ++i) bytes[static_cast<int32_t>(i - 1)] = data[i];
  const String answer = orvel::JString::New(bytes, u"UTF-8");

  switch (data[0] % 3) {
    case 0: {
      FriendData::FriendLists lists;
      try {
        lists = FriendData::ReadFriendList(answer);
      } catch (const sys::Exception&) {
        return 0;  // an entry's number that is no decimal, a broken "%" escape
      }
      const auto pieces = orvel::StringUtil::Split(answer, u",", false, true, false);
      fuzz::Check(lists.friends.size() + lists.applies.size() <= static_cast<size_t>(pieces.Length()));
      bool plain = true;
      std::vector<String> again;
      for (const Friend& f : lists.friends) {
        fuzz::Check(f.GetState() == Friend::STATE_FRIEND);
        CheckEntry(f);
        plain = plain && BasicPlane(f.GetName());
        again.push_back(Entry(f));
      }
      for (const Friend& f : lists.applies) {
        fuzz::Check(f.GetState() == Friend::STATE_APPLY);
        CheckEntry(f);
        plain = plain && BasicPlane(f.GetName());
        again.push_back(Entry(f));
      }
      if (!plain) break;
      String joined(u"");
      for (const String& e : again) joined = joined + e + u",";
      const FriendData::FriendLists reread = FriendData::ReadFriendList(joined);
      fuzz::Check(SameList(reread.friends, lists.friends) && SameList(reread.applies, lists.applies));
      break;
    }
    case 1: {
      std::optional<Friend> entry;
      try {
        entry = FriendData::ReadFriendEntry(answer);
      } catch (const sys::Exception&) {
        return 0;
      }
      fuzz::Check(entry.has_value() == !answer.IsEmpty());
      if (!entry) break;
      CheckEntry(*entry);
      const int32_t bar = answer.IndexOf(u'|');
      fuzz::Check(entry->GetFriendId() == (bar < 0 ? answer : answer.Substring(0, bar)));
      if (!BasicPlane(entry->GetName())) break;
      const std::optional<Friend> reread = FriendData::ReadFriendEntry(Entry(*entry));
      fuzz::Check(reread && SameFriend(*reread, *entry));
      break;
    }
    default: {
      int32_t count = 0;
      try {
        count = FriendData::ReadFriendNum(answer);
      } catch (const sys::Exception&) {
        fuzz::Check(!answer.IsEmpty());
        return 0;
      }
      if (answer.IsEmpty()) fuzz::Check(count == 0);
      fuzz::Check(FriendData::ReadFriendNum(orvel::JInteger::ToString(count)) == count);
      break;
    }
  }
  return 0;
}
