#pragma once
// The friend service: the player's friends on the studio's service as the
// friend server last reported them. A player with a registered nickname
// looks other players up by friend id, sends and answers friend requests and
// removes friends; the service keeps the friend and request lists, one
// random other player for the title screen, the player's own play minutes,
// the minutes the friends report, and the friends new since the last look.
//
// Its state lives in the friend record, a Property of the system save (the
// friend sub-record of the service hub's tail):
//   ints  FRISAVEI_FLAG, FRISAVEI_MINUTE_MY, FRISAVEI_MINUTE_PREVIOUS,
//         FRISAVEI_MINUTE_DIFF, FRISAVEI_MINUTE_TOTAL, FRISAVEI_SAVE_VERSION
//   text  FRISAVES_FRIEND_NAME (empty: no nickname registered)
//   bytes FRISAVEB_FRIEND_HISTORY (int32 count, then FriendPlayTimeData),
//         FRISAVEB_NEW_FRIEND (int32 count, then Friend)
// The game save's friend piece is always empty.
//
// Requests block and run on workers (the boot worker, the friend screen's
// and the menu's workers); the play-time count and the screens' reads run on
// the UI thread. The lists, the record and the flags are guarded by one lock
// that is never held across a request, and readers get copies.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class FriendForm;

using orvel::ByteArray;
using orvel::String;

// One other player as the friend server reports it.
class Friend {
 public:
  static constexpr int32_t STATE_APPLY = 1;       // a request received from this player
  static constexpr int32_t STATE_APPLY_WAIT = 2;  // a request sent to this player
  static constexpr int32_t STATE_FRIEND = 3;

  // No id, an empty name, STATE_APPLY, minute 0, updated 0.
  Friend() = default;
  // A server entry "id|url-encoded name|state|minute|updated"; missing
  // trailing fields keep the fresh values. A number field that is no
  // decimal raises FormatException.
  explicit Friend(const String& entry);
  explicit Friend(const ByteArray& entry);
  Friend(const String& friendId, const String& name, int32_t state, int32_t minute, int32_t updated);

  const String& GetFriendId() const { return friendId_; }
  // Ends with U+0008 (player-entered text) for an entry from the server or
  // from values.
  const String& GetName() const { return name_; }
  int32_t GetState() const { return state_; }
  int32_t GetMinute() const { return minute_; }
  int32_t GetUpdated() const { return updated_; }
  bool IsFriend() const { return state_ == STATE_FRIEND; }

  // String id, int32 state, minute and updated, string name.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& in);

 private:
  void setName(const String& name);

  String friendId_;
  String name_{u""};
  int32_t state_ = STATE_APPLY;
  int32_t minute_ = 0;
  int32_t updated_ = 0;
};

// One friend ever seen, with its minutes and state when last seen (-1: it
// has left the friend list).
struct FriendPlayTimeData {
  String friendId_;
  int32_t minute_ = 0;
  int32_t state_ = 0;

  // String id, int32 minute, int32 state.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& in);
};

class FriendData {
 public:
  // The friend record's slots.
  static constexpr int32_t FRISAVEI_FLAG = 0;
  static constexpr int32_t FRISAVEI_MINUTE_MY = 1;
  static constexpr int32_t FRISAVEI_MINUTE_PREVIOUS = 2;
  static constexpr int32_t FRISAVEI_MINUTE_DIFF = 3;
  static constexpr int32_t FRISAVEI_MINUTE_TOTAL = 4;
  static constexpr int32_t FRISAVEI_SAVE_VERSION = 5;
  static constexpr int32_t FRISAVES_FRIEND_NAME = 0;
  static constexpr int32_t FRISAVEB_FRIEND_HISTORY = 0;
  static constexpr int32_t FRISAVEB_NEW_FRIEND = 1;
  static constexpr int32_t FRISAVEP_END = 0;
  static constexpr int32_t FRISAVEI_END = 6;
  static constexpr int32_t FRISAVEL_END = 0;
  static constexpr int32_t FRISAVES_END = 1;
  static constexpr int32_t FRISAVEB_END = 2;
  // Bit of FRISAVEI_FLAG: the friend explanation page was shown once.
  static constexpr int32_t FRISAVE_FLAG_ABOUT_FRIEND = 1;

  FriendData();
  virtual ~FriendData() = default;
  FriendData(const FriendData&) = delete;
  FriendData& operator=(const FriendData&) = delete;

  // The registered service, or null before MyFriend::GetInstance.
  static FriendData* GetInstance() { return instance_.load(); }

  int32_t FRIEND_MAX = 5;
  int32_t FRIEND_FREE_MAX = 5;
  int32_t PLAY_BONUS_INTERVAL_MINUTE = 40;
  int32_t PLAY_BONUS_MAX = 20;
  int32_t PLAY_NEW_FRIEND_BONUS = 7;

  // --- look-ups -----------------------------------------------------------------
  // The first friend with that id; none for a null or empty id.
  std::optional<Friend> GetFriend(const String& friendId) const;
  // The player's own friend id from the client's login; empty without one.
  String GetFriendID() const;
  String GetFriendName() const;
  void SetFriendName(const String& name);
  // A nickname is registered.
  bool CheckRegistFriend() const;
  bool ExistRandomFriend() const;
  std::optional<Friend> GetRandomFriend() const;
  bool IsFriendDataUpdated() const { return friendDataUpdated_.load(); }
  std::vector<Friend> GetFriendList() const;
  std::vector<Friend> GetApplyList() const;
  std::vector<Friend> GetNewFriendList() const;
  // Takes the first entry with that id out of the new-friend list.
  void RemoveNewFriend(const String& friendId);
  std::vector<FriendPlayTimeData> GetFriendHistory() const;
  // An int slot of the friend record; a slot outside it raises
  // IndexOutOfRangeException.
  int32_t GetSaveInt(int32_t slot) const;
  void SetSaveInt(int32_t slot, int32_t value);
  int32_t GetPreviousUpdateMinute() const { return previousUpdateMinute_.load(); }
  void SetPreviousUpdateMinute(int32_t minute) { previousUpdateMinute_.store(minute); }
  bool IsAlreadyCheckNewFriendBonus() const { return alreadyCheckNewFriendBonus_.load(); }
  void SetAlreadyCheckNewFriendBonus(bool on) { alreadyCheckNewFriendBonus_.store(on); }
  bool IsAlreadyCheckPlayTimeBonus() const { return alreadyCheckPlayTimeBonus_.load(); }
  // The friend screen to open: the nickname entry while no nickname is
  // registered (keeping `target`), else the request page for `target`, else
  // the friend list. The caller pushes it.
  std::shared_ptr<FriendForm> GetCurrentForm();
  std::shared_ptr<FriendForm> GetCurrentForm(const std::optional<Friend>& target);

  // --- requests (workers; failures go to the caller) ------------------------------
  // Registers the nickname (null: left out) and the own minutes (-1: left out).
  // Offline it sends nothing.
  void CgiRegistFriend(const String& name, int32_t minute);
  // Fetches both lists; on a failure both are left empty.
  virtual std::vector<Friend> CgiGetFriendList();
  // The player with that id, none for an empty answer.
  std::optional<Friend> CgiSearchFriend(const String& friendId);
  void CgiApplyFriend(const String& friendId);
  void CgiApproveFriend(const String& friendId);
  // Refuses a received request or removes a friend.
  void CgiRefuseFriend(const String& friendId);
  int32_t CgiFriendNum(const String& friendId, bool all);
  // One random other player; none without a nickname (nothing is sent).
  std::optional<Friend> CgiRandomFriend();
  // The readers of the answers, as the requests read them.
  // "friend_get.php": entries split at ",", empty pieces skipped; the
  // received requests (STATE_APPLY) and the friends (STATE_FRIEND), each in
  // the answer's order, other states dropped. An entry that does not read
  // fails the whole answer.
  struct FriendLists {
    std::vector<Friend> friends;
    std::vector<Friend> applies;
  };
  static FriendLists ReadFriendList(const String& answer);
  // "friend_search.php" and "friend_random.php": one entry, none when empty.
  static std::optional<Friend> ReadFriendEntry(const String& answer);
  // "friend_num.php": the count, 0 when empty; FormatException for a text
  // that is no decimal.
  static int32_t ReadFriendNum(const String& answer);
  // Fetches the lists and gathers the friends' minutes, the history and the
  // new friends; then saves the system save. Nothing without a nickname.
  void RefreshFriendList();
  // A random player who is no friend yet; failures count as none. True when
  // one is set.
  bool UpdateRandomFriend();

  // --- play time and bonuses ------------------------------------------------------
  // Counts the playing seconds on the wall clock: a gap of any length counts
  // one second, 60 seconds one minute of FRISAVEI_MINUTE_MY. While friends
  // new since the last look wait for their bonus (and it was not declined),
  // pushes the new-friend bonus screen on the form stack.
  void UpdatePlayTime(int64_t nowMillis);
  // min(PLAY_BONUS_MAX, FRISAVEI_MINUTE_DIFF / PLAY_BONUS_INTERVAL_MINUTE);
  // 0 when either setting is 0.
  int32_t GetPlayBonus() const;
  virtual void PlayBonus(int32_t value) = 0;

  // --- invitation mail ------------------------------------------------------------
  static void ActionSendMail(const String& subject, const String& text);

  // The friend pages' vertical gradient (FriendForm::DrawGradation).
  static void DrawGradation(orvel::Graphics& g, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h,
                            int32_t sr, int32_t sg, int32_t sb, int32_t dr, int32_t dg, int32_t db);

  // A name that can be registered: present, not empty, not only white space,
  // at most `max` units (-1: no limit), and URL-encoding to text that is
  // neither empty nor only white space.
  static bool IsEffectiveRegistName(const String& name) { return IsEffectiveRegistName(name, -1); }
  static bool IsEffectiveRegistName(const String& name, int32_t max);

  // --- the record (the service hub) -----------------------------------------------
  // Reads the whole record before anything changes: a damaged record raises
  // its read error and leaves the service as it was. Null or empty data is a
  // record of defaults. Missing history bytes leave both lists as they are.
  void Load(const ByteArray& data);
  // Packs the history and the new friends into the record, then returns
  // the record's stored form.
  ByteArray Write();
  ByteArray WriteGame() const { return ByteArray(0); }
  void NewGame(bool take);
  void LoadGame(const ByteArray& data);
  void InitializeData();

 protected:
  // Stores this service as the registered one.
  static void Register(FriendData* service) { instance_.store(service); }

 private:
  static orvel::Property NewRecord();
  // Sends a request and reads its answer as UTF-8 text (empty for none).
  static String request(const String& cgi);
  // Fails at once, with no text, while no nickname is registered.
  void requireRegistered() const;
  // With lock_ held. Packing writes friendHistory_ and newFriendList_ into
  // the record's two byte slots (int32 count, then the entries). Unpacking
  // reads them back from the record: missing or empty history bytes leave
  // both lists as they are; else both lists are read whole before either
  // changes, so damaged bytes raise their read error and change nothing.
  void PackFriendBinalyData();
  void UnpackFriendBinalyData();

  static inline std::atomic<FriendData*> instance_{nullptr};

  mutable std::mutex lock_;  // guards everything below but the atomics
  orvel::Property friSave_;
  std::vector<Friend> friendList_;
  std::vector<Friend> applyList_;
  std::vector<Friend> newFriendList_;
  std::optional<Friend> randomFriend_;
  std::vector<FriendPlayTimeData> friendHistory_;
  int64_t playTimeBegin_ = -1;
  int64_t playTimeSec_ = 0;

  std::atomic<bool> friendDataUpdated_{false};
  std::atomic<bool> alreadyCheckPlayTimeBonus_{false};
  std::atomic<bool> alreadyCheckNewFriendBonus_{false};
  std::atomic<int32_t> previousUpdateMinute_{-1};
};

}  // namespace game
