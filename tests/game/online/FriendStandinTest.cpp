// Two players befriend each other on the service stand-in through the
// game's own friend service: A registers a nickname, B finds A by its id
// and sends a request, A approves, and each list then holds the other.
//
// Two identities in one process: each player is a service hub of its own
// (its user and friend id are the hub's, from its login), and the one
// friend service takes the player's friend record (Write and Load, as the
// system save would carry it) whenever the test turns to that player.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"

namespace {

using game::Friend;
using game::MyFriend;
using orvel::ByteArray;
using orvel::String;

// A player's hub with the stand-in as its host; its saves keep nothing.
class StandinHub : public game::OrvelService {
 public:
  explicit StandinHub(const standin::Profile& profile) {
    host_ = String::FromUtf8(profile.address);
    appliVersion_ = 211;
  }
  void Save() override {}
  void SaveAll() override {}
};

struct Side {
  std::shared_ptr<StandinHub> hub;
  ByteArray friendRecord;
};

class FriendStandinTest : public standintest::StandinFixture<StandinHub> {
 protected:
  FriendStandinTest() {
    Start("friend_e2e", standin::ServiceScripts());
    MyFriend::ResetForTest();
    a_ = Join();
    b_ = Join();
  }
  ~FriendStandinTest() override {
    game::OrvelService::InstallForTest(nullptr);
    MyFriend::ResetForTest();
  }

  Side Join() {
    Side s;
    s.hub = MakeClient();
    game::OrvelService::InstallForTest(s.hub);
    EXPECT_TRUE(s.hub->ConnectLogin(true, false));
    return s;
  }
  // The game now runs as side s: its hub is the service, its friend record
  // the friend service's; the side left keeps its record.
  MyFriend& Become(Side& s) {
    if (current_) current_->friendRecord = MyFriend::GetInstance().Write();
    game::OrvelService::InstallForTest(s.hub);
    orvel::OrvelBase::SetInstance(s.hub);
    MyFriend::GetInstance().Load(s.friendRecord);
    current_ = &s;
    return MyFriend::GetInstance();
  }
  static std::vector<std::string> Ids(const std::vector<Friend>& list) {
    std::vector<std::string> ids;
    for (const Friend& f : list) ids.push_back(f.GetFriendId().ToUtf8());
    return ids;
  }
  // The nickname as the friend screen registers it.
  static void Register(MyFriend& friends, const String& name) {
    friends.CgiRegistFriend(name, friends.GetSaveInt(game::FriendData::FRISAVEI_MINUTE_MY));
    friends.SetFriendName(name);
  }

  Side a_, b_;
  Side* current_ = nullptr;
};

TEST_F(FriendStandinTest, ARequestFoundByIdAndApprovedPutsEachOnTheOthersList) {
  const String aId = a_.hub->GetFriendId();
  const String bId = b_.hub->GetFriendId();
  ASSERT_NE(aId, bId);

  MyFriend& asA = Become(a_);
  asA.SetSaveInt(game::FriendData::FRISAVEI_MINUTE_MY, 42);
  Register(asA, u"エース\u0008");

  MyFriend& asB = Become(b_);
  Register(asB, u"Bee");
  const std::optional<Friend> found = asB.CgiSearchFriend(String(u" ") + aId + u" ");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->GetFriendId(), aId);
  EXPECT_EQ(found->GetName(), String(u"エース\u0008")) << "the name comes back marked as typed by a player";
  EXPECT_EQ(found->GetMinute(), 42);
  asB.CgiApplyFriend(found->GetFriendId());
  EXPECT_FALSE(asB.CgiSearchFriend(u"100000000").has_value()) << "nobody is none, not a failure";

  MyFriend& asA2 = Become(a_);
  asA2.RefreshFriendList();
  EXPECT_TRUE(asA2.GetFriendList().empty());
  ASSERT_EQ(Ids(asA2.GetApplyList()), std::vector<std::string>{bId.ToUtf8()});
  EXPECT_TRUE(asA2.IsFriendDataUpdated()) << "a pending request is news";
  asA2.CgiApproveFriend(asA2.GetApplyList().front().GetFriendId());
  asA2.RefreshFriendList();
  EXPECT_EQ(Ids(asA2.GetFriendList()), std::vector<std::string>{bId.ToUtf8()});
  EXPECT_TRUE(asA2.GetApplyList().empty());
  EXPECT_EQ(Ids(asA2.GetNewFriendList()), std::vector<std::string>{bId.ToUtf8()});

  MyFriend& asB2 = Become(b_);
  asB2.RefreshFriendList();
  ASSERT_EQ(Ids(asB2.GetFriendList()), std::vector<std::string>{aId.ToUtf8()});
  EXPECT_EQ(asB2.GetFriendList().front().GetMinute(), 42);
  EXPECT_EQ(Ids(asB2.GetNewFriendList()), std::vector<std::string>{aId.ToUtf8()});
  EXPECT_EQ(asB2.GetSaveInt(game::FriendData::FRISAVEI_MINUTE_TOTAL), 42) << "the new friend's minutes, once";
  EXPECT_EQ(asB2.CgiFriendNum(aId, false), 1);
}

}  // namespace
