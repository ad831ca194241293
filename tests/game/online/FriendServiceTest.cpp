// The friend service against a loopback friend server: the requests and
// their queries, the lists and their refresh, the random player, the play
// time, the record in the hub's system-save tail and the screen choice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/OrvelException.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/online/CoinManager.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace {

using game::Friend;
using game::FriendData;
using game::FriendForm;
using game::MyFriend;
using gametest::Answer;
using gametest::Requests;
using orvel::ByteArray;
using orvel::String;

// Runs the friend service singleton against a loopback server: Answer prepares the reply for a
// script, a call on the service follows, and Requests shows what went out. A reply is a status
// line and then entries of id|name|state|minutes|updated, joined by commas. Refresh is the usual
// driver, as it turns one such list into friends, requests, history, new friends and saved integer
// slots. Register must come before most calls, because without a nickname they throw or do
// nothing. A second fixture runs the hub's start-up work in a full game world, and the last test
// counts bonus screens on the form stack.
constexpr const char* kGet = "friend/friend_get.php";

class FriendService : public gametest::OnlineTest {
 protected:
  MyFriend& Friends() { return MyFriend::GetInstance(); }
  void Register() { Friends().SetFriendName(u"Ace"); }
  // Answers the list fetch and refreshes.
  void Refresh(const std::string& entries) {
    // The answer has to be in place before the refresh, which sends its request within the call.
    Answer(kGet, "OK\n" + entries);
    Friends().RefreshFriendList();
  }
  int32_t Slot(int32_t slot) { return Friends().GetSaveInt(slot); }
  std::vector<std::string> NewFriendIds() {
    std::vector<std::string> ids;
    // Keeps the list's order, so the tests that compare whole vectors check the order of new
    // friends as well.
    for (const Friend& f : Friends().GetNewFriendList()) ids.push_back(f.GetFriendId().ToUtf8());
    return ids;
  }
  int32_t HistoryState(const std::string& id) {
    for (const auto& h : Friends().GetFriendHistory()) {
      if (h.friendId_.ToUtf8() == id) return h.state_;
    }
    // Must differ from every state the history can hold: a friend who left is kept there as -1, so
    // -1 could not also stand for "no such entry".
    return -99;
  }
};

TEST_F(FriendService, RequestsNameTheirScriptAndQuery) {
  Register();
  struct Case {
    const char* what;
    std::function<void(MyFriend&)> call;
    const char* script;
    std::vector<std::pair<std::string, std::string>> values;  // "" : left out
  };
  const Case cases[] = {
      {"register", [](MyFriend& f) { f.CgiRegistFriend(u"Ace\u0008", 12); }, "friend/regist_friend.php",
       {{"name", "Ace"}, {"m", "12"}}},
      {"register without minutes", [](MyFriend& f) { f.CgiRegistFriend(u"Ace", -1); }, "friend/regist_friend.php",
       {{"name", "Ace"}, {"m", ""}}},
      {"register minutes only", [](MyFriend& f) { f.CgiRegistFriend(String(), 7); }, "friend/regist_friend.php",
       {{"name", ""}, {"m", "7"}}},
      {"search trims the id", [](MyFriend& f) { f.CgiSearchFriend(u"  123 \t"); }, "friend/friend_search.php",
       {{"friendid", "123"}}},
      {"apply", [](MyFriend& f) { f.CgiApplyFriend(u"55"); }, "friend/friend_apply.php",
       {{"friendid", "55"}, {"max", "10"}}},
      {"approve", [](MyFriend& f) { f.CgiApproveFriend(u"56"); }, "friend/friend_approve.php",
       {{"friendid", "56"}, {"max", "10"}}},
      {"refuse", [](MyFriend& f) { f.CgiRefuseFriend(u"57"); }, "friend/friend_refuse.php",
       {{"friendid", "57"}, {"max", ""}}},
      {"count of all", [](MyFriend& f) { f.CgiFriendNum(u"58", true); }, "friend/friend_num.php",
       {{"friendid", "58"}, {"all", "1"}}},
      {"count", [](MyFriend& f) { f.CgiFriendNum(u"58", false); }, "friend/friend_num.php", {{"all", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log gathers requests over the whole test, so it is emptied for each row; otherwise the
    // count of one below would fail from the second row on.
    gametest::Log().Clear();
    c.call(Friends());
    const auto sent = Requests();
    // Stops here when nothing was sent, since the lines below index the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].script, c.script);
    for (const auto& [key, value] : c.values) {
      EXPECT_EQ(servicetest::PlainValue(sent[0].query, key), value) << key;
    }
  }
}

TEST_F(FriendService, AnswersBecomePlayersAndCounts) {
  Register();
  // A good status with an empty body means that nobody was found. It yields no value and is not an
  // error, unlike an NG status.
  Answer("friend/friend_search.php", "OK\n");
  EXPECT_FALSE(Friends().CgiSearchFriend(u"1").has_value());
  Answer("friend/friend_search.php", "OK\n77|%E3%83%9F%E3%82%AB|3|120|4");
  const auto found = Friends().CgiSearchFriend(u"77");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->GetFriendId(), String(u"77"));
  EXPECT_EQ(found->GetName(), String(u"ミカ\u0008"));
  EXPECT_EQ(found->GetState(), Friend::STATE_FRIEND);
  EXPECT_EQ(found->GetMinute(), 120);
  EXPECT_EQ(found->GetUpdated(), 4);
  // An empty body counts as zero here, where the search reads it as no player.
  Answer("friend/friend_num.php", "OK\n");
  EXPECT_EQ(Friends().CgiFriendNum(u"1", true), 0);
  Answer("friend/friend_num.php", "OK\n8");
  EXPECT_EQ(Friends().CgiFriendNum(u"1", true), 8);
}

TEST_F(FriendService, WithoutNicknameOnlyTheListCountAndRegistrationAreSent) {
  using Call = std::function<void(MyFriend&)>;
  // These four throw when no nickname is set, before anything reaches the server. The random
  // player and the refresh below meet the same condition quietly, with no value and no request.
  const Call refused[] = {[](MyFriend& f) { f.CgiSearchFriend(u"1"); },
                          [](MyFriend& f) { f.CgiApplyFriend(u"1"); },
                          [](MyFriend& f) { f.CgiApproveFriend(u"1"); },
                          [](MyFriend& f) { f.CgiRefuseFriend(u"1"); }};
  for (const Call& call : refused) {
    try {
      call(Friends());
      ADD_FAILURE() << "no failure";
    } catch (const orvel::OrvelException& e) {
      // The exception carries an empty display message, so a screen that shows it has no text to
      // present.
      EXPECT_EQ(e.DisplayMessage(), String(u""));
    }
  }
  EXPECT_FALSE(Friends().CgiRandomFriend().has_value());
  Friends().RefreshFriendList();
  // Covers everything above at once: neither the four that threw nor the two quiet calls reached
  // the server. It must stay ahead of the next three calls, which do send.
  EXPECT_TRUE(Requests().empty());
  Friends().CgiGetFriendList();
  Friends().CgiFriendNum(u"1", false);
  Friends().CgiRegistFriend(u"A", 0);
  EXPECT_EQ(Requests().size(), 3u);
}

// The game run without the service: a registration (the team screen's, the
// nickname page's) sends nothing and does not fail, so the screen that
// asked for it closes; the next start with the service registers the name.
TEST_F(FriendService, OfflineARegistrationSendsNothingAndSucceeds) {
  Register();
  orvel::OrvelBase::SetOfflineMode(true);
  // Offline mode is static and would outlive this test. The guard switches it off on leaving, also
  // when an expectation ends the test early.
  const auto online = sys::ScopeGuard([] { orvel::OrvelBase::SetOfflineMode(false); });
  EXPECT_NO_THROW(Friends().CgiRegistFriend(u"Ace", 12));
  // A call with neither name nor minutes succeeds as well, so offline the arguments make no
  // difference.
  EXPECT_NO_THROW(Friends().CgiRegistFriend(String(), -1));
  EXPECT_TRUE(Requests().empty());
}

TEST_F(FriendService, FetchSortsEntriesByState) {
  // State 3 goes to the friend list and state 1 to the apply list, while the entry with state 2
  // lands in neither. Server order is kept, so ids 1 and 4 stay in sequence, and the comma at the
  // end adds no empty entry.
  Answer(kGet, "OK\n1|a|3|10|0,2|b|1|0|0,3|c|2|0|0,4|d|3|5|0,");
  const auto friends = Friends().CgiGetFriendList();
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0].GetFriendId(), String(u"1"));
  EXPECT_EQ(friends[1].GetFriendId(), String(u"4"));
  ASSERT_EQ(Friends().GetApplyList().size(), 1u);
  EXPECT_EQ(Friends().GetApplyList()[0].GetFriendId(), String(u"2"));
}

TEST_F(FriendService, AFailedFetchLeavesBothListsEmpty) {
  // Fills both lists first. Without this the first bad answer would find them empty already, and
  // the test could not tell a cleared list from one never filled.
  Answer(kGet, "OK\n1|a|3|10|0,2|b|1|0|0");
  Friends().CgiGetFriendList();
  // One answer has a good status but minutes that are no number, the other a failing status. Both
  // must throw, so a parse error is treated like a refusal by the server.
  const char* bad[] = {"OK\n1|a|3|ten|0", "NG\n500\nerror"};
  for (const char* answer : bad) {
    SCOPED_TRACE(answer);
    Answer(kGet, answer);
    EXPECT_ANY_THROW(Friends().CgiGetFriendList());
    EXPECT_TRUE(Friends().GetFriendList().empty());
    EXPECT_TRUE(Friends().GetApplyList().empty());
  }
}

TEST_F(FriendService, RefreshGathersTheFriendsMinutesOnce) {
  Register();
  Refresh("1|a|3|30|0,2|b|3|50|0");
  // Both friends are unknown to the history, so their whole counts are gained: 30 + 50 = 80, added
  // to the difference and to the total alike.
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_DIFF), 80);
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_TOTAL), 80);
  EXPECT_EQ(NewFriendIds(), (std::vector<std::string>{"1", "2"}));
  // The mark is set because the refresh brought new friends. The same ids bring none the second
  // time, which is why it is off further down.
  EXPECT_TRUE(Friends().IsFriendDataUpdated());
  EXPECT_EQ(Hub().saves, 1);

  // A gain counts, a drop adds nothing and the history takes the lower count.
  Refresh("1|a|3|45|0,2|b|3|20|0");
  // Friend 1 rose from 30 to 45 and adds 15, friend 2 fell from 50 to 20 and adds nothing: 80 + 15
  // = 95.
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_DIFF), 95);
  EXPECT_EQ(NewFriendIds(), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(Friends().IsFriendDataUpdated());
  Refresh("1|a|3|45|0,2|b|3|26|0");
  // Friend 2 now gains 6, measured from the stored 20, and 95 + 6 = 101. Had the history kept the
  // old 50, a count of 26 would add nothing and the slot would stay at 95.
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_DIFF), 101);
}

TEST_F(FriendService, AFriendWhoLeftAndCameBackIsNotNewAgain) {
  Register();
  Refresh("1|a|3|30|0");
  // Takes the friend off the new list by hand, so that an entry found there at the end could only
  // come from the return.
  Friends().RemoveNewFriend(u"1");
  Refresh("");
  // Leaving does not delete the history entry; it only sets its state to -1. That kept entry is
  // what makes the friend known on return.
  EXPECT_EQ(HistoryState("1"), -1);
  Refresh("1|a|3|40|0");
  EXPECT_EQ(HistoryState("1"), Friend::STATE_FRIEND);
  // The kept entry still holds 30 minutes, so the return adds only 10 and the total is 40. Were
  // the entry dropped on leaving, all 40 would count again and give 70.
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_TOTAL), 40);
  EXPECT_TRUE(NewFriendIds().empty());
  EXPECT_FALSE(Friends().IsFriendDataUpdated());
}

TEST_F(FriendService, APendingRequestMarksEveryRefresh) {
  Register();
  // Two rounds, because a new friend marks only the refresh that brings them, whereas a request
  // still waiting must set the mark again each time.
  for (int i = 0; i < 2; ++i) {
    Refresh("9|z|1|0|0");
    EXPECT_TRUE(Friends().IsFriendDataUpdated()) << i;
  }
  // The history is for friends alone. A person who has only applied gets no entry, so they still
  // count as new once approved.
  EXPECT_TRUE(Friends().GetFriendHistory().empty());
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_TOTAL), 0);
}

TEST_F(FriendService, AFailedRefreshClearsTheMarkAndKeepsTheHistory) {
  Register();
  // Sets the mark through a new friend, so finding it off after the failure shows that the failed
  // refresh cleared it.
  Refresh("1|a|3|30|0");
  Answer(kGet, "NG\n500\nerror");
  EXPECT_ANY_THROW(Friends().RefreshFriendList());
  EXPECT_FALSE(Friends().IsFriendDataUpdated());
  // The fetch empties the friend list on failure, but the history must survive. If it were lost,
  // the next good refresh would take every friend for a new one and count their minutes again.
  EXPECT_EQ(Friends().GetFriendHistory().size(), 1u);
  EXPECT_EQ(NewFriendIds(), std::vector<std::string>{"1"});
}

TEST_F(FriendService, ARandomPlayerWhoIsAFriendIsNotShown) {
  Register();
  Refresh("12|a|3|0|0");
  // The row that shows player 13 comes before the last three on purpose: each of those must leave
  // nobody, so an earlier player may not linger after an empty answer or a failure.
  struct Case {
    const char* answer;
    bool shown;
  } cases[] = {
      {"OK\n0012|b|1|0|0", false},  // the same id as a number
      {"OK\n13|c|1|0|0", true},
      {"OK\n", false},
      {"NG\n500\nerror", false},  // a failure counts as nobody
      {"OK\nx9|d|1|0|0", false},    // an id that is no number fails the same way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Answer("friend/friend_random.php", c.answer);
    // The return value and the stored player must agree, and failures stay inside the call, so a
    // caller needs no handler of its own.
    EXPECT_EQ(Friends().UpdateRandomFriend(), c.shown);
    EXPECT_EQ(Friends().ExistRandomFriend(), c.shown);
  }
}

TEST_F(FriendService, PlayTimeCountsOneSecondPerGap) {
  int64_t now = 1000000;
  Friends().UpdatePlayTime(now);
  // The pause counts as a single second, however long it was; time spent away from the game is not
  // play time.
  now += 10000;  // a pause of ten seconds
  Friends().UpdatePlayTime(now);
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_MY), 0);
  for (int i = 0; i < 59; ++i) {
    // The step is 1001 because a gap counts only when it exceeds 1000 milliseconds. The 59 steps
    // and the one second from the pause make sixty, which turns the slot to one minute.
    now += 1001;
    Friends().UpdatePlayTime(now);
  }
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_MY), 1);
  now += 1000;  // not more than a second: nothing counts
  Friends().UpdatePlayTime(now);
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_MY), 1);
}

TEST_F(FriendService, PlayBonusIsCapped) {
  // The rows fit one medal per 40 minutes, rounded down: 39 gives 0 and 1000 gives 25. 2000
  // minutes would give 50 and is held at 40.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {39, 0}, {1000, 25}, {2000, 40}};
  for (const auto& [minutes, bonus] : cases) {
    Friends().SetSaveInt(FriendData::FRISAVEI_MINUTE_DIFF, minutes);
    EXPECT_EQ(Friends().GetPlayBonus(), bonus) << minutes;
  }
  // The interval divides the minutes, so zero needs its own answer: no bonus instead of a division
  // by zero.
  Friends().PLAY_BONUS_INTERVAL_MINUTE = 0;
  EXPECT_EQ(Friends().GetPlayBonus(), 0);
}

// A maximum of -1 means no length limit: thirteen letters pass with it and fail at 12, while
// exactly twelve pass. Null, empty and blank names are refused whatever the limit. The check is
// static and needs no service, hence no fixture.
TEST(FriendName, RegistrableNames) {
  struct Case {
    String name;
    int32_t max;
    bool ok;
  } cases[] = {
      {String(), -1, false},          {u"", -1, false},
      {u"   ", -1, false},            {u"エース", -1, true},
      {u"abcdefghijkl", 12, true},    {u"abcdefghijklm", 12, false},
      {u"abcdefghijklm", -1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(FriendData::IsEffectiveRegistName(c.name, c.max), c.ok) << c.name.ToUtf8();
}

TEST_F(FriendService, EntryOpensTheNicknamePageUntilANameIsRegistered) {
  const Friend card(u"5", u"b", Friend::STATE_APPLY, 0, 0);
  auto page = Friends().GetCurrentForm(card);
  EXPECT_EQ(page->GetType(), FriendForm::TYPE_INPUT_NAME);
  // The nickname page keeps the card it was opened with, so the request to that player is not lost
  // while a name is still being entered.
  ASSERT_TRUE(page->GetTargetFriend().has_value());
  EXPECT_EQ(page->GetTargetFriend()->GetFriendId(), String(u"5"));
  Register();
  // With a name set, the card's state picks the page; a call without a card leads to the friend
  // list.
  EXPECT_EQ(Friends().GetCurrentForm(card)->GetType(), FriendForm::TYPE_APPLY);
  EXPECT_EQ(Friends().GetCurrentForm()->GetType(), FriendForm::TYPE_FRIEND_LIST);
  EXPECT_EQ(Friends().GetCurrentForm()->ToString(), String(u"FriendForm:2"));
}

TEST_F(FriendService, InvitationTextsCarryTheIdAndTheStoreLink) {
  // The title is set before the reset, so that the service asked for its texts below starts out
  // with this title already in place.
  MyFriend::INVITATION_TITLE = u"Sky";
  MyFriend::ResetForTest();
  const String text = Friends().INTRODUCTION_TEXT();
  EXPECT_TRUE(text.StartsWith(u"Skyfor Androidをインストールして")) << text.ToUtf8();
  EXPECT_TRUE(text.Contains(u"ID：「1234567」")) << text.ToUtf8();
  EXPECT_TRUE(text.Contains(u"/store/apps/details?id=")) << text.ToUtf8();
  EXPECT_TRUE(Friends().INTRODUCTION_APPLY_TEXT().Contains(u"for Androidで")) << text.ToUtf8();
  EXPECT_EQ(Friends().INTRODUCTION_SUBJECT(), String(u"フレンド申請 Sky"));
  EXPECT_EQ(Friends().INTRODUCTION_APPLY_SUBJECT(), Friends().INTRODUCTION_SUBJECT());
}

// --- the record ---------------------------------------------------------------------------

TEST_F(FriendService, RecordCarriesNameMinutesHistoryAndNewFriends) {
  Register();
  Refresh("1|a|3|30|0,2|b|3|5|0");
  // Makes the two lists differ, with two entries in the history and one new friend, so the checks
  // after loading can tell that each list is written on its own.
  Friends().RemoveNewFriend(u"2");
  Friends().SetSaveInt(FriendData::FRISAVEI_MINUTE_MY, 77);
  Friends().SetSaveInt(FriendData::FRISAVEI_FLAG, FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
  const ByteArray record = Friends().Write();

  // Discards the running state; whatever the checks below find must have come from the record.
  MyFriend::ResetForTest();
  Friends().Load(record);
  EXPECT_EQ(Friends().GetFriendName(), String(u"Ace"));
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_MY), 77);
  EXPECT_EQ(Slot(FriendData::FRISAVEI_FLAG), FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_TOTAL), 35);
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_PREVIOUS), 35);  // set from the total on load
  EXPECT_EQ(Friends().GetFriendHistory().size(), 2u);
  EXPECT_EQ(NewFriendIds(), std::vector<std::string>{"1"});
  EXPECT_EQ(Friends().GetNewFriendList()[0].GetName(), String(u"a\u0008"));
}

TEST_F(FriendService, RecordWithoutHistoryBytesKeepsTheLists) {
  Register();
  Refresh("1|a|3|30|0");
  // Integer slot 1 holds the player's own minutes and string slot 0 the nickname. Both byte slots,
  // for the history and the new friends, are left null.
  const orvel::Property bare(orvel::Property::PropertyArray(0), orvel::IntArray{0, 9, 0, 0, 0, 0},
                             orvel::LongArray(0), orvel::StringArray{String(u"Bo")}, orvel::Array<ByteArray>(2));
  Friends().Load(bare.ToByteArray());
  EXPECT_EQ(Friends().GetFriendName(), String(u"Bo"));
  EXPECT_EQ(Slot(FriendData::FRISAVEI_MINUTE_MY), 9);
  // Name and minutes were replaced, yet missing list bytes mean "keep what is there" and not
  // "empty the lists".
  EXPECT_EQ(Friends().GetFriendHistory().size(), 1u);
  EXPECT_EQ(NewFriendIds(), std::vector<std::string>{"1"});
}

TEST_F(FriendService, ADamagedRecordChangesNothing) {
  Register();
  Refresh("1|a|3|30|0");
  // A history whose count promises more entries than its bytes hold.
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(os, 1000);
  const orvel::Property bad(orvel::Property::PropertyArray(0), orvel::IntArray{0, 9, 0, 0, 0, 0},
                            orvel::LongArray(0), orvel::StringArray{String(u"Bo")},
                            orvel::Array<ByteArray>{os->ToByteArray(), ByteArray()});
  EXPECT_ANY_THROW(Friends().Load(bad.ToByteArray()));
  // The second kind of damage is a valid record cut to half its length, so the container itself
  // cannot be read.
  ByteArray cut = Friends().Write();
  ByteArray half(cut.Length() / 2);
  for (int32_t i = 0; i < half.Length(); ++i) half[i] = cut[i];
  EXPECT_ANY_THROW(Friends().Load(half));
  // The first bad record had a readable name, "Bo". Finding "Ace" still in place shows that a load
  // which fails on the history takes over nothing, not even the parts that were fine.
  EXPECT_EQ(Friends().GetFriendName(), String(u"Ace"));
  EXPECT_EQ(Friends().GetFriendHistory().size(), 1u);
}

TEST_F(FriendService, NewGameAndLoadGameClearTheBonusChecks) {
  Friends().SetAlreadyCheckNewFriendBonus(true);
  Friends().NewGame(false);
  EXPECT_FALSE(Friends().IsAlreadyCheckNewFriendBonus());
  // Set again, since the new game has just cleared it and loading must be seen to clear it by
  // itself.
  Friends().SetAlreadyCheckNewFriendBonus(true);
  Friends().LoadGame(ByteArray(0));
  EXPECT_FALSE(Friends().IsAlreadyCheckNewFriendBonus());
  // The service puts nothing into the game save, which is why loading a game with empty bytes is
  // normal. Its data travels in the record from Write.
  EXPECT_EQ(Friends().WriteGame().Length(), 0);
}

// --- the hub's start-up work and the bonus ---------------------------------------------

class FriendStart : public gametest::ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // The start-up work stores the sent team name in the system save, so that data must exist
    // before the hub goes to work.
    App().InitSystemSaveData();
    online_ = std::make_unique<gametest::OnlineScope>();
  }
  void TearDown() override {
    // The hub goes first, while the wallet and the game world it works with are still there.
    online_.reset();
    game::MyCoin::ResetForTest();
    ScriptWorld::TearDown();
  }
  std::unique_ptr<gametest::OnlineScope> online_;
};

TEST_F(FriendStart, WithoutNicknameTheStartSendsNothing) {
  online_->hub->StartFriends();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(FriendStart, TheStartRegistersTheTeamNameAndRefreshes) {
  MyFriend& friends = MyFriend::GetInstance();
  friends.SetFriendName(u"Ace");
  friends.SetSaveInt(FriendData::FRISAVEI_MINUTE_MY, 15);
  Answer(kGet, "OK\n1|a|3|30|0");
  Answer("friend/friend_random.php", "OK\n8|r|1|0|0");
  online_->hub->StartFriends();
  const auto sent = Requests();
  // The order is part of the contract: registration, then the friend list, then the random player.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].script, "friend/regist_friend.php");
  // The name sent is what GetTeamName makes of the nickname, so the expected value is computed the
  // same way here instead of being written out.
  const String team = App().GetTeamName(u"Ace");
  EXPECT_EQ(servicetest::PlainValue(sent[0].query, "name"), team.ToUtf8());
  EXPECT_EQ(servicetest::PlainValue(sent[0].query, "m"), "15");
  EXPECT_EQ(sent[1].script, kGet);
  EXPECT_EQ(sent[2].script, "friend/friend_random.php");
  // The start also remembers the name it sent in the system save.
  EXPECT_EQ(App().sysSave_->strs[game::AppData::SYSSAVES_SEND_TEAMNAME], team);
  EXPECT_EQ(friends.GetFriendList().size(), 1u);
  EXPECT_TRUE(friends.ExistRandomFriend());
  EXPECT_EQ(online_->hub->saves, 1);  // the refresh saved the system save
}

TEST_F(FriendStart, AFailedRegistrationEndsTheStartQuietly) {
  MyFriend::GetInstance().SetFriendName(u"Ace");
  Answer("friend/regist_friend.php", "NG\n500\nerror");
  EXPECT_NO_THROW(online_->hub->StartFriends());
  // Only the registration went out. Its failure stops the list and the random player from being
  // asked for, and the caller sees no exception.
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(FriendStart, ThePlayBonusAddsMedalsAsNetMedals) {
  game::MyCoin::ResetForTest();
  // Starts the wallet at zero, so the balance below is the bonus alone.
  game::MyCoin::GetInstance().NewGame(0);
  MyFriend::GetInstance().PlayBonus(10);
  EXPECT_EQ(game::MyCoin::GetInstance().GetCoin(), 10);
  EXPECT_EQ(game::MyCoin::GetInstance().GetLog().back().Type, game::MyCoin::LOGTYPE_NET);
}

}  // namespace

// --- the new-friend bonus screen from the play-time count ----------------------------------

namespace {

int32_t NewFriendBonusScreens() {
  int32_t n = 0;
  for (const auto& form : game::FormManager::GetInstance().GetForms()) {
    // Forms of other kinds give a null pointer and are passed over, so the whole stack can be
    // scanned whatever lies on it.
    const auto page = std::dynamic_pointer_cast<FriendForm>(form);
    if (page && page->GetType() == FriendForm::TYPE_NEW_FRIEND_BONUS1) ++n;
  }
  return n;
}

TEST_F(FriendService, PlayTimeOpensTheNewFriendBonusWhileNewFriendsWaitForIt) {
  Register();
  struct Case {
    const char* what;
    const char* friends;  // the list the server reports
    bool declined;
    int32_t bonus;
    // Each friend has an id of its own, because one already in the history would not be new in a
    // later row. The last two rows have a new friend and differ from the opening row in a single
    // condition each.
    int32_t opened;
  } cases[] = {
      {"no new friend", "", false, 7, 0},
      {"a new friend", "1|a|3|30|0", false, 7, 1},
      {"the bonus was declined", "2|b|3|30|0", true, 7, 0},
      {"no bonus to pay", "3|c|3|30|0", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Friend& f : Friends().GetNewFriendList()) Friends().RemoveNewFriend(f.GetFriendId());
    Refresh(c.friends);
    // Checks the starting point of the row; without it, a row expecting no screen could pass
    // merely because the new friend never arrived.
    ASSERT_EQ(NewFriendIds().size(), std::string(c.friends).empty() ? 0u : 1u);
    Friends().SetAlreadyCheckNewFriendBonus(c.declined);
    Friends().PLAY_NEW_FRIEND_BONUS = c.bonus;
    // Clears the stack, or the screen opened by an earlier row would be counted again.
    game::FormManager::ResetForTest();
    // Each row passes the same time. The second row still opens its screen with no time gone since
    // the first, so this check does not wait for a counted second.
    Friends().UpdatePlayTime(5'000'000);
    EXPECT_EQ(NewFriendBonusScreens(), c.opened);
  }
}

}  // namespace
