// The game's friend check over the friend lists a loopback friend server
// sent: only accepted friends count, and an id that is no number matches
// nothing.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "game/online/MyFriend.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

class FriendCheck : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
  }
  void TearDown() override {
    online_.reset();
    GameWorld::TearDown();
  }
  std::unique_ptr<gametest::OnlineScope> online_;
};

TEST_F(FriendCheck, OnlyAcceptedFriendsWithThatIdCount) {
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  gametest::Answer("friend/friend_get.php", "OK\n0042|Bo|3|5|0,77|Cy|1|0|0,x9|Di|3|0|0,9000000000|Ed|3|0|0");
  game::MyFriend::GetInstance().CgiGetFriendList();
  struct Case {
    int64_t id;
    bool friendOf;
  } cases[] = {
      {42, true},           // "0042" reads as 42
      {77, false},          // a request, not a friend
      {9, false},           // "x9" is no number
      {9000000000, true},   // ids beyond 32 bits
      {0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(App().CheckFriend(c.id), c.friendOf) << c.id;
}

TEST_F(FriendCheck, NoFriendsMatchNothing) { EXPECT_FALSE(App().CheckFriend(42)); }

}  // namespace
}  // namespace gametest
