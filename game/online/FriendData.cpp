/*
 * Keeps the player's friend lists, play time and registered name, and talks to the friend server.
 * The Cgi methods send a request and, where an answer matters, turn its text into values;
 * RefreshFriendList compares the fetched lists with the stored history to credit friends' new
 * minutes, and UpdatePlayTime counts the player's own. lock_ guards the lists and the record and
 * is released before a request or a form push. The history and the new friends live in vectors;
 * Write packs them into the record's byte slots and Load unpacks them.
 */
#include "game/online/FriendData.h"

#include <algorithm>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppPlugin.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/FriendForm.h"
#include "game/online/OrvelService.h"

namespace game {

using orvel::OrvelBase;
using orvel::StreamUtil;

namespace {

// The unit that setName puts at the end of a name.
constexpr char16_t kPlayerText = u'\u0008';

// Units of 32 and below off both ends, as the platform's trim.
String Trim(const String& s) {
  // The second loop stops at from, so a string of nothing but blanks gives an empty result.
  const std::u16string_view v = s.View();
  size_t from = 0, to = v.size();
  while (from < to && v[from] <= u' ') ++from;
  while (to > from && v[to - 1] <= u' ') --to;
  return String(v.substr(from, to - from));
}

int32_t Decimal(const String& text) { return orvel::JInteger::ParseInt(text); }

String Text(const ByteArray& bytes) {
  return bytes.IsNull() ? String(u"") : orvel::JString::New(bytes, u"UTF-8");
}

// A list in a byte slot: int32 count, then the elements. The count is
// checked against the bytes left (each element takes at least minBytes).
template <typename T>
std::vector<T> ReadList(const ByteArray& bytes, int32_t minBytes, const char16_t* what) {
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(bytes);
  const int32_t n = StreamUtil::ReadInt(in);
  // Tested before the vector is allocated, so a damaged count cannot ask for a huge list. With 40
  // bytes left and minBytes 12 at most 3 elements fit, and a count of 4 throws. Dividing, rather
  // than multiplying n, avoids an overflow.
  if (n < 0 || n > in->Remaining() / minBytes) {
    throw orvel::IllegalFileException(String(what) + u" count " + String(std::to_string(n)));
  }
  std::vector<T> list(static_cast<size_t>(n));
  for (T& e : list) e.Deserialize(in);
  return list;
}

template <typename T>
ByteArray WriteList(const std::vector<T>& list) {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // Writes the layout ReadList expects: the count first, then the elements in order.
  StreamUtil::WriteInt(os, static_cast<int32_t>(list.size()));
  for (const T& e : list) e.Serialize(os);
  return os->ToByteArray();
}

}  // namespace

// --- Friend ---------------------------------------------------------------------------

Friend::Friend(const String& entry) {
  // An entry reads id|name|state|minute|updated. "77|A%20B|1|30|5" gives id 77, the name "A B"
  // plus its end mark, state 1, 30 minutes and updated 5. The name is URL-encoded, so a "|" or ","
  // inside it does not split the entry. Missing trailing fields keep their defaults.
  const orvel::StringArray f = orvel::StringUtil::Split(entry, u"|", false, false, false);
  String name(u"");
  if (f.Length() > 0) friendId_ = f[0];
  if (f.Length() > 1) name = orvel::URLDecoder::Decode(f[1], u"UTF-8");
  if (f.Length() > 2) state_ = Decimal(f[2]);
  if (f.Length() > 3) minute_ = Decimal(f[3]);
  if (f.Length() > 4) updated_ = Decimal(f[4]);
  setName(name);
}

Friend::Friend(const ByteArray& entry) : Friend(Text(entry)) {}

Friend::Friend(const String& friendId, const String& name, int32_t state, int32_t minute, int32_t updated)
    : friendId_(friendId), state_(state), minute_(minute), updated_(updated) {
  setName(name.IsNull() ? String(u"") : name);
}

void Friend::setName(const String& name) {
  // Adds the mark when the name does not end in it yet, so a name that passes through here twice
  // is not marked twice. "Bob" becomes 4 units long, and an empty name becomes the mark alone.
  name_ = name.Length() > 0 && name[name.Length() - 1] == kPlayerText ? name : name + String(u"\u0008");
}

// The field order is the saved format and must match Deserialize. Three ints take 12 bytes and two
// strings at least 4 each, which gives the 20 bytes that UnpackFriendBinalyData passes as the
// minimum.
void Friend::Serialize(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteString(os, friendId_);
  StreamUtil::WriteInt(os, state_);
  StreamUtil::WriteInt(os, minute_);
  StreamUtil::WriteInt(os, updated_);
  StreamUtil::WriteString(os, name_);
}

void Friend::Deserialize(const orvel::InputStreamPtr& in) {
  // Read into a temporary, so a stream that ends early throws and leaves this friend unchanged.
  Friend read;
  read.friendId_ = StreamUtil::ReadString(in);
  read.state_ = StreamUtil::ReadInt(in);
  read.minute_ = StreamUtil::ReadInt(in);
  read.updated_ = StreamUtil::ReadInt(in);
  // Assigned without setName, since the name was saved with its mark already on.
  read.name_ = StreamUtil::ReadString(in);
  *this = std::move(read);
}

// Here the minutes come before the state, the reverse of Friend's order. The two formats are not
// interchangeable.
void FriendPlayTimeData::Serialize(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteString(os, friendId_);
  StreamUtil::WriteInt(os, minute_);
  StreamUtil::WriteInt(os, state_);
}

void FriendPlayTimeData::Deserialize(const orvel::InputStreamPtr& in) {
  FriendPlayTimeData read;
  read.friendId_ = StreamUtil::ReadString(in);
  read.minute_ = StreamUtil::ReadInt(in);
  read.state_ = StreamUtil::ReadInt(in);
  *this = std::move(read);
}

// --- the service -------------------------------------------------------------------------

FriendData::FriendData() : friSave_(NewRecord()) {}

// Builds the empty record: every int is 0 and the name is "" rather than null. The constructor
// starts with it, and Load reads saved data over a fresh one.
orvel::Property FriendData::NewRecord() {
  orvel::IntArray ints(FRISAVEI_END);
  for (int32_t i = 0; i < ints.Length(); ++i) ints[i] = 0;
  orvel::StringArray strs(FRISAVES_END);
  strs[FRISAVES_FRIEND_NAME] = String(u"");
  orvel::Array<ByteArray> bins(FRISAVEB_END);
  return orvel::Property(orvel::Property::PropertyArray(FRISAVEP_END), ints, orvel::LongArray(FRISAVEL_END), strs,
                         bins);
}

std::optional<Friend> FriendData::GetFriend(const String& friendId) const {
  // A null or empty id finds nobody, even if a list entry has an empty id. The result is a copy,
  // usable after the lock is released.
  if (String::IsNullOrEmpty(friendId)) return std::nullopt;
  std::lock_guard lock(lock_);
  for (const Friend& f : friendList_) {
    if (f.GetFriendId() == friendId) return f;
  }
  return std::nullopt;
}

String FriendData::GetFriendID() const {
  const String id = OrvelBase::GetInstance().GetFriendId();
  return id.IsNull() ? String(u"") : id;
}

String FriendData::GetFriendName() const {
  std::lock_guard lock(lock_);
  return friSave_.strs[FRISAVES_FRIEND_NAME];
}

void FriendData::SetFriendName(const String& name) {
  std::lock_guard lock(lock_);
  friSave_.strs[FRISAVES_FRIEND_NAME] = name.IsNull() ? String(u"") : name;
}

// A non-empty stored name is what counts as being registered; the server is not asked.
bool FriendData::CheckRegistFriend() const { return !String::IsNullOrEmpty(GetFriendName()); }

bool FriendData::ExistRandomFriend() const {
  std::lock_guard lock(lock_);
  return randomFriend_.has_value();
}

std::optional<Friend> FriendData::GetRandomFriend() const {
  std::lock_guard lock(lock_);
  return randomFriend_;
}

std::vector<Friend> FriendData::GetFriendList() const {
  std::lock_guard lock(lock_);
  return friendList_;
}

std::vector<Friend> FriendData::GetApplyList() const {
  std::lock_guard lock(lock_);
  return applyList_;
}

std::vector<Friend> FriendData::GetNewFriendList() const {
  std::lock_guard lock(lock_);
  return newFriendList_;
}

void FriendData::RemoveNewFriend(const String& friendId) {
  std::lock_guard lock(lock_);
  auto it = std::find_if(newFriendList_.begin(), newFriendList_.end(),
                         [&](const Friend& f) { return f.GetFriendId() == friendId; });
  // Removes the first match; an unknown id changes nothing.
  if (it != newFriendList_.end()) newFriendList_.erase(it);
}

std::vector<FriendPlayTimeData> FriendData::GetFriendHistory() const {
  std::lock_guard lock(lock_);
  return friendHistory_;
}

int32_t FriendData::GetSaveInt(int32_t slot) const {
  std::lock_guard lock(lock_);
  return friSave_.ints[slot];
}

// Changes the record in memory; the new value reaches saved data at the next Write.
void FriendData::SetSaveInt(int32_t slot, int32_t value) {
  std::lock_guard lock(lock_);
  friSave_.ints[slot] = value;
}

std::shared_ptr<FriendForm> FriendData::GetCurrentForm() { return GetCurrentForm(std::nullopt); }

std::shared_ptr<FriendForm> FriendData::GetCurrentForm(const std::optional<Friend>& target) {
  // The name comes first: an unregistered player gets the name form even when there is a target,
  // which is passed along to it.
  if (!CheckRegistFriend()) return std::make_shared<FriendForm>(FriendForm::TYPE_INPUT_NAME, target);
  if (target) return std::make_shared<FriendForm>(FriendForm::TYPE_APPLY, target);
  return std::make_shared<FriendForm>(FriendForm::TYPE_FRIEND_LIST);
}

// --- requests ------------------------------------------------------------------------------

String FriendData::request(const String& cgi) { return Text(OrvelBase::Connect(cgi)); }

// Guards the search, apply, approve and refuse requests: it throws with an empty text before
// anything is sent.
void FriendData::requireRegistered() const {
  if (!CheckRegistFriend()) throw orvel::OrvelException(String(u""));
}

void FriendData::CgiRegistFriend(const String& name, int32_t minute) {
  // Offline there is nobody to tell, and a failed request would keep the
  // team registration from ever closing; the service hub's start step
  // registers the nickname again at the next start with the service.
  if (OrvelBase::OfflineMode()) return;
  String cgi = String(u"friend/regist_friend.php") + OrvelBase::MakeQuery(u"name", name);
  // A minute of -1 means not given, and the parameter is left out.
  if (minute != -1) cgi = cgi + OrvelBase::MakeQuery(u"m", minute);
  request(cgi);
}

std::vector<Friend> FriendData::CgiGetFriendList() {
  {
    // The old lists go before the request starts, so a reader sees empty lists meanwhile, not
    // outdated ones. The lock is let go at the end of this block because the request may take
    // long.
    std::lock_guard lock(lock_);
    friendList_.clear();
    applyList_.clear();
  }
  FriendLists lists;
  {
    // If the request or the parsing throws, both lists end up empty and the exception goes on to
    // the caller.
    auto clearing = sys::ScopeFailGuard([this] {
      std::lock_guard lock(lock_);
      friendList_.clear();
      applyList_.clear();
    });
    // Parsed into a local first; the members are replaced together under one lock, so friends and
    // applications always come from the same answer.
    lists = ReadFriendList(request(u"friend/friend_get.php"));
  }
  std::lock_guard lock(lock_);
  friendList_ = std::move(lists.friends);
  applyList_ = std::move(lists.applies);
  return friendList_;
}

FriendData::FriendLists FriendData::ReadFriendList(const String& answer) {
  FriendLists lists;
  // An empty piece (a trailing ",") is no entry.
  for (const String& piece : orvel::StringUtil::Split(answer, u",", false, true, false)) {
    Friend f(piece);
    // An entry in any other state is dropped from both lists.
    if (f.GetState() == Friend::STATE_APPLY) lists.applies.push_back(std::move(f));
    else if (f.GetState() == Friend::STATE_FRIEND) lists.friends.push_back(std::move(f));
  }
  return lists;
}

std::optional<Friend> FriendData::ReadFriendEntry(const String& answer) {
  // An empty answer means nobody was found. It has to be caught here, as Friend would otherwise
  // build an entry with an empty id.
  if (answer.IsEmpty()) return std::nullopt;
  return Friend(answer);
}

int32_t FriendData::ReadFriendNum(const String& answer) { return answer.IsEmpty() ? 0 : Decimal(answer); }

std::optional<Friend> FriendData::CgiSearchFriend(const String& friendId) {
  requireRegistered();
  return ReadFriendEntry(
      request(String(u"friend/friend_search.php") + OrvelBase::MakeQuery(u"friendid", Trim(friendId))));
}

void FriendData::CgiApplyFriend(const String& friendId) {
  requireRegistered();
  request(String(u"friend/friend_apply.php") + OrvelBase::MakeQuery(u"friendid", friendId) +
          OrvelBase::MakeQuery(u"max", FRIEND_MAX));
}

void FriendData::CgiApproveFriend(const String& friendId) {
  requireRegistered();
  request(String(u"friend/friend_approve.php") + OrvelBase::MakeQuery(u"friendid", friendId) +
          OrvelBase::MakeQuery(u"max", FRIEND_MAX));
}

void FriendData::CgiRefuseFriend(const String& friendId) {
  requireRegistered();
  request(String(u"friend/friend_refuse.php") + OrvelBase::MakeQuery(u"friendid", friendId));
}

int32_t FriendData::CgiFriendNum(const String& friendId, bool all) {
  return ReadFriendNum(request(String(u"friend/friend_num.php") + OrvelBase::MakeQuery(u"friendid", friendId) +
                               OrvelBase::MakeQuery(u"all", all ? u"1" : u"0")));
}

std::optional<Friend> FriendData::CgiRandomFriend() {
  // Unlike the search, a player without a name gets an empty result here and no exception.
  if (!CheckRegistFriend()) return std::nullopt;
  return ReadFriendEntry(request(u"friend/friend_random.php"));
}

// Fetches the lists, credits the minutes friends have gained since the last refresh, marks friends
// who are gone, then saves. Without a registered name it does nothing. A failure is logged, clears
// the updated flag and is thrown on to the caller.
void FriendData::RefreshFriendList() {
  if (!CheckRegistFriend()) return;
  try {
    friendDataUpdated_.store(false);
    CgiGetFriendList();
    bool updated = false;
    {
      std::lock_guard lock(lock_);
      // Summed in 64 bits, so many large gains cannot overflow before the clamp below.
      int64_t sum = 0;
      auto walk = [&](const Friend& f) {
        auto h = std::find_if(friendHistory_.begin(), friendHistory_.end(),
                              [&](const FriendPlayTimeData& d) { return d.friendId_ == f.GetFriendId(); });
        if (h == friendHistory_.end()) {
          // A friend seen for the first time counts with all their minutes and joins the new
          // friends that UpdatePlayTime offers a bonus for. An entry that is no friend yet gets no
          // history, so it sets updated again at each refresh while it is listed.
          if (f.IsFriend()) {
            friendHistory_.push_back({f.GetFriendId(), f.GetMinute(), f.GetState()});
            newFriendList_.push_back(f);
            sum += f.GetMinute();
          }
          updated = true;
          return;
        }
        if (f.IsFriend()) {
          // Going from 120 to 150 minutes adds 30. A fall from 150 to 40 adds nothing, but 40
          // becomes the new base, so a later 60 adds 20.
          const int64_t gain = int64_t{f.GetMinute()} - h->minute_;
          if (gain >= 0) sum += gain;
          h->minute_ = f.GetMinute();
        }
        h->state_ = f.GetState();
      };
      for (const Friend& f : friendList_) walk(f);
      for (const Friend& f : applyList_) walk(f);
      auto add = [&](int32_t slot) {
        // The slot plus the sum is computed in 64 bits and held within the int32 range, so a full
        // counter stays at INT32_MAX and does not turn negative.
        friSave_.ints[slot] = static_cast<int32_t>(std::clamp<int64_t>(friSave_.ints[slot] + sum, INT32_MIN, INT32_MAX));
      };
      add(FRISAVEI_MINUTE_DIFF);
      add(FRISAVEI_MINUTE_TOTAL);
      // Runs after both walks have updated the states. A friend missing from the new list is
      // marked -1 but keeps the history entry, so if they return they are not taken for a new
      // friend and only minutes beyond the stored ones count.
      for (FriendPlayTimeData& h : friendHistory_) {
        if (h.state_ != Friend::STATE_FRIEND) continue;
        const bool held = std::any_of(friendList_.begin(), friendList_.end(),
                                      [&](const Friend& f) { return f.GetFriendId() == h.friendId_; });
        if (!held) h.state_ = -1;
      }
    }
    if (updated) friendDataUpdated_.store(true);
    // lock_ is free again by now, so a save that comes back through Write can take it.
    OrvelService::GetInstance().Save();
  } catch (const std::exception& e) {
    orvel::Log::Info(u"RefreshFriendList", e);
    friendDataUpdated_.store(false);
    throw;
  }
}

bool FriendData::UpdateRandomFriend() {
  std::optional<Friend> found;
  try {
    found = CgiRandomFriend();
    if (found) {
      // Ids compare as numbers; one that is no number fails like the request.
      const int32_t foundId = Decimal(found->GetFriendId());
      for (const Friend& f : GetFriendList()) {
        // Comparing numbers makes "007" and "7" the same friend. Entries with an empty id are
        // skipped, since parsing one would fail the whole search.
        if (!String::IsNullOrEmpty(f.GetFriendId()) && Decimal(f.GetFriendId()) == foundId) {
          found.reset();
          break;
        }
      }
    }
  } catch (const std::exception& e) {
    orvel::Log::Info(u"UpdateRandomFriend", e);
    // A failure is not passed on: it counts as nobody found, and the assignment below then also
    // drops the random friend kept from before.
    found.reset();
  }
  std::lock_guard lock(lock_);
  randomFriend_ = std::move(found);
  return randomFriend_.has_value();
}

// --- play time and bonuses ----------------------------------------------------------------

void FriendData::UpdatePlayTime(int64_t nowMillis) {
  bool newFriends = false;
  {
    std::lock_guard lock(lock_);
    // -1 means the clock has not started; the first call sets the starting point and counts
    // nothing.
    if (playTimeBegin_ == -1) {
      playTimeBegin_ = nowMillis;
      playTimeSec_ = 0;
    }
    // Adds at most one second a call, however long the gap: going from 1000 to 61000 adds 1, not
    // 60. Time during which this method is not called is therefore not counted as play.
    if (nowMillis - playTimeBegin_ > 1000) {
      ++playTimeSec_;
      playTimeBegin_ = nowMillis;
    }
    if (playTimeSec_ >= 60) {
      int32_t& minutes = friSave_.ints[FRISAVEI_MINUTE_MY];
      // Stops at INT32_MAX, where another increment would overflow.
      if (minutes < INT32_MAX) ++minutes;
      playTimeSec_ = 0;
    }
    newFriends = !newFriendList_.empty();
  }
  // The bonus screen clears the list friend by friend or sets the declined
  // flag; while it is up the base screen is not updated, so it opens once.
  if (newFriends && !alreadyCheckNewFriendBonus_.load() && PLAY_NEW_FRIEND_BONUS > 0) {
    // Pushed after the lock is released, so the form can call this service's locking getters.
    FormManager::GetInstance().Push(std::make_shared<FriendForm>(FriendForm::TYPE_NEW_FRIEND_BONUS1));
  }
}

int32_t FriendData::GetPlayBonus() const {
  // Keeps the division below from dividing by zero; a zero in either constant switches the bonus
  // off.
  if (PLAY_BONUS_MAX == 0 || PLAY_BONUS_INTERVAL_MINUTE == 0) return 0;
  // Whole intervals count: with an interval of 60, 150 minutes would give 2. The result is capped
  // at PLAY_BONUS_MAX.
  return std::min(PLAY_BONUS_MAX, GetSaveInt(FRISAVEI_MINUTE_DIFF) / PLAY_BONUS_INTERVAL_MINUTE);
}

void FriendData::ActionSendMail(const String& subject, const String& text) { AppPlugin::LaunchMailer(subject, text); }

void FriendData::DrawGradation(orvel::Graphics& g, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h,
                               int32_t sr, int32_t sg, int32_t sb, int32_t dr, int32_t dg, int32_t db) {
  FriendForm::DrawGradation(g, dx, dy, sx, sy, w, h, sr, sg, sb, dr, dg, db);
}

bool FriendData::IsEffectiveRegistName(const String& name, int32_t max) {
  if (String::IsNullOrEmpty(name) || Trim(name).IsEmpty()) return false;
  // The limit counts UTF-16 units of the name as typed, outer blanks included; a max of -1 means
  // no limit.
  if (max != -1 && name.Length() > max) return false;
  try {
    // The name travels URL-encoded, so one that cannot be encoded, or encodes to nothing, is
    // refused here before a request is built.
    const String encoded = orvel::URLEncoder::Encode(name, u"UTF-8");
    return !String::IsNullOrEmpty(encoded) && !Trim(encoded).IsEmpty();
  } catch (const std::exception&) {
    return false;
  }
}

// --- the record ----------------------------------------------------------------------------

void FriendData::Load(const ByteArray& data) {
  orvel::Property record = NewRecord();
  // Null or empty data is no error: the fresh record stays and the service starts with defaults.
  if (!data.IsNull() && data.Length() > 0) record.Load(data);
  if (record.strs[FRISAVES_FRIEND_NAME].IsNull()) record.strs[FRISAVES_FRIEND_NAME] = String(u"");
  std::lock_guard lock(lock_);
  // A record whose lists do not read leaves the service as it was.
  orvel::Property previous = std::exchange(friSave_, std::move(record));
  {
    // UnpackFriendBinalyData reads from friSave_, so the new record has to be in place first. If
    // unpacking throws, this puts the previous one back.
    const sys::ScopeFailGuard restore([&] { friSave_ = std::move(previous); });
    UnpackFriendBinalyData();
  }
  // Remembers the total as of this load, so later growth can be measured against it.
  friSave_.ints[FRISAVEI_MINUTE_PREVIOUS] = friSave_.ints[FRISAVEI_MINUTE_TOTAL];
}

ByteArray FriendData::Write() {
  std::lock_guard lock(lock_);
  // The byte slots are brought up to date here and not at each list change, so this must come
  // before the record is turned into bytes.
  PackFriendBinalyData();
  return friSave_.ToByteArray();
}

void FriendData::PackFriendBinalyData() {
  friSave_.bins[FRISAVEB_FRIEND_HISTORY] = WriteList(friendHistory_);
  friSave_.bins[FRISAVEB_NEW_FRIEND] = WriteList(newFriendList_);
}

// Takes no lock itself: the caller must hold lock_, as Load does. The same goes for
// PackFriendBinalyData.
void FriendData::UnpackFriendBinalyData() {
  const ByteArray history = friSave_.bins[FRISAVEB_FRIEND_HISTORY];
  if (history.IsNull() || history.Length() == 0) return;
  const ByteArray added = friSave_.bins[FRISAVEB_NEW_FRIEND];
  // A history entry takes at least 12 bytes, a friend at least 20.
  std::vector<FriendPlayTimeData> historyList = ReadList<FriendPlayTimeData>(history, 12, u"friend history");
  // Both lists are read into locals before either member is assigned, so an error in the second
  // leaves the first untouched too.
  std::vector<Friend> newList;
  if (!added.IsNull() && added.Length() > 0) newList = ReadList<Friend>(added, 20, u"new friend");
  friendHistory_ = std::move(historyList);
  newFriendList_ = std::move(newList);
}

// Starting or loading a game resets the two bonus flags and nothing else: the lists, name and
// minutes do not belong to a single game, and the argument is ignored.
void FriendData::NewGame(bool /*take*/) { InitializeData(); }

void FriendData::LoadGame(const ByteArray& /*data*/) { InitializeData(); }

void FriendData::InitializeData() {
  alreadyCheckPlayTimeBonus_.store(false);
  // With this flag down, UpdatePlayTime may open the new-friend bonus again if friends are still
  // waiting in the list.
  alreadyCheckNewFriendBonus_.store(false);
}

}  // namespace game
